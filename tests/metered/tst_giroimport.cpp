// The giro payment-file import of "체적수금": files written here in CP949 with
// every kind of line end, booked once and only once (also with a second
// process holding the database or importing the same file meanwhile), bad
// records logged and never booked to a guess, a failing insert rolling the
// whole run back, a backup copy or a log that cannot be written said.
#include "MeteredFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "customers/FrmHelp.h"
#include "data/AppState.h"
#include "data/modVolumeBalance.h"
#include "data/SqlStatements.h"
#include "metered/FrmVInCost.h"
#include "metered/modGiroFile.h"
#include "shell/modMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

namespace
{
// A payment record: kind, date at 10-17, customer at 50-68, amount at 70-82.
QString payment(const QString &date, const QString &customer, const QString &amount)
{
    // Builds an 88-character record: 2 kind + 7 filler + 8 date + 32 zeros + 19 customer + 1 space
    // + 13 amount + 6 blanks. The date therefore begins at character 10, the customer at 50 and
    // the amount at 70.
    return QStringLiteral("22") + QString(7, QLatin1Char('x')) + date +
           QString(32, QLatin1Char('0')) + customer.rightJustified(19, QLatin1Char(' ')) +
           QLatin1Char(' ') + amount.rightJustified(13, QLatin1Char('0')) +
           QStringLiteral("      ");
}

// Encodes text as CP949 through Qt's string encoder, the encoding the import reads.
QByteArray cp949(const QString &text)
{
    QStringEncoder encode("windows-949");
    return encode(text);
}

// Writes each record encoded and followed by the given line end, then the raw bytes unchanged.
// This lets a test leave the last record without an end or add broken bytes.
void writeFile(const QString &path, const QStringList &records, const QByteArray &end,
               const QByteArray &raw = QByteArray())
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString &r : records)
        f.write(cp949(r) + end);
    f.write(raw);
}

// Decodes the whole log as CP949. A missing or unreadable log reads as empty text.
QString readLog(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder decode("windows-949");
    return decode(f.readAll());
}
} // namespace

// Drives the giro import through the window opened from the main menu, with payment files written
// into a temporary folder per test. The one exception is parse, which calls the parser directly.
class TestGiroImport : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh environment, main-window closer and folder, with the metered fixture
    // loaded. g_iVatMath 0 truncates booked amounts to 10 won, as 12345 becomes 12340 below.
    void init();
    void cleanup();
    void parse_data();
    void parse();
    void importOnceAndOnlyOnce();
    void badRecords_data();
    void badRecords();
    void amountsAtTheLimit_data();
    void amountsAtTheLimit();
    void cutBeforeTheEnd();
    void failingInsertRollsBack_data();
    void failingInsertRollsBack();
    void twoWorkstations_data();
    void twoWorkstations();
    void fileFaults_data();
    void fileFaults();
    void folderChoiceAndHelp();
    void panelAfterImport_data();
    void panelAfterImport();

private:
    FrmVInCost *openAndChoose(const QString &file);
    long rows(const QString &where = QString()) const
    {
        return CountRows(QStringLiteral("vincost"), where).value();
    }
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<MainCloser> m_closer;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestGiroImport::init()
{
    m_env = std::make_unique<TestEnv>();
    m_closer = std::make_unique<MainCloser>();
    m_dir = std::make_unique<QTemporaryDir>();
    loadMeteredFixture(*m_env);
    g_iVatMath = 0;
}

void TestGiroImport::cleanup()
{
    m_closer.reset();
    m_env.reset();
    m_dir.reset();
}

// Opens the window from the main menu and answers its file dialog with the given file in the test
// folder. It then picks staff member 박수금, whose code '02' later appears as f_staff on the
// bookings. Returns null when the window does not open.
FrmVInCost *TestGiroImport::openAndChoose(const QString &file)
{
    if (!runMainMenu(QStringLiteral("mnuVInCost")) || !FrmVInCost::exists())
        return nullptr;
    FrmVInCost *w = FrmVInCost::instance();
    m_env->prompt.files.enqueue(QDir(m_dir->path()).filePath(file));
    w->btnPath->click();
    w->cmbEStaff->setText(QStringLiteral("박수금"));
    return w;
}

// Each row is one record followed by the end record 33, so the file counts as complete. fault is
// empty for a good record and otherwise names the field that was refused.
void TestGiroImport::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<qint64>("customer");
    QTest::addColumn<QString>("amount");

    auto rec = [](const QString &r) { return cp949(r) + QByteArray("\r\n33\r\n"); };
    QTest::newRow("good") << rec(payment(QStringLiteral("20261214"), QStringLiteral("10"),
                                         QStringLiteral("12345")))
                          << QString() << qint64(10) << "12345";
    // Blanks inside the customer field are dropped, so "1 0" reads as customer 10.
    QTest::newRow("blanks inside the customer field")
        << rec(payment(QStringLiteral("20261214"), QStringLiteral("1 0"), QStringLiteral("5")))
        << QString() << qint64(10) << "5";
    // Cut at 75 characters, the record ends inside the amount field and is refused for its length.
    QTest::newRow("short") << rec(payment(QStringLiteral("20261214"), QStringLiteral("10"),
                                          QStringLiteral("5"))
                                      .left(75))
                           << "길이" << qint64(0) << "0";
    QTest::newRow("no calendar date")
        << rec(payment(QStringLiteral("20260230"), QStringLiteral("10"), QStringLiteral("5")))
        << "수금날짜" << qint64(0) << "0";
    QTest::newRow("letters in the amount")
        << rec(payment(QStringLiteral("20261214"), QStringLiteral("10"), QStringLiteral("12O45")))
        << "수금액" << qint64(0) << "0";
    QTest::newRow("a letter in the customer")
        << rec(payment(QStringLiteral("20261214"), QStringLiteral("1A0"), QStringLiteral("5")))
        << "거래처코드" << qint64(0) << "0";
    // The bytes 0xFF 0xFE cannot be decoded at all.
    QTest::newRow("not CP949")
        << QByteArray("22\xff\xfe").append(QByteArray(80, '0')).append("\n33\n") << "문자"
        << qint64(0) << "0";
    // Bytes the decoder reads without an error, yet no CP949.
    const QByteArray good =
        cp949(payment(QStringLiteral("20261214"), QStringLiteral("456"), QStringLiteral("1000")));
    // Byte 2 lies in the filler, so only the character check can refuse these records.
    QTest::newRow("0xFF") << QByteArray(good).replace(2, 1, "\xff").append("\n33\n") << "문자"
                          << qint64(0) << "0";
    QTest::newRow("0x80 alone") << QByteArray(good).replace(2, 1, "\x80").append("\n33\n") << "문자"
                                << qint64(0) << "0";
    // 0xB0 needs a trail byte, but the line end follows at once.
    QTest::newRow("a lead byte at the end of the record")
        << QByteArray(good).append("\xb0\n33\n") << "문자" << qint64(0) << "0";
    // The two Hangul syllables take four bytes but only two characters, so nine characters still
    // come before the date. That customer 456 and the date read correctly shows the columns count
    // decoded characters, not bytes.
    QTest::newRow("a Hangul name is read")
        << rec(QStringLiteral("22가나xxxxx") +
               payment(QStringLiteral("20261214"), QStringLiteral("456"), QStringLiteral("1000"))
                   .mid(9))
        << QString() << qint64(456) << "1000";
    // Eleven nines is the largest amount accepted. One won more is refused, and so is any longer
    // amount.
    QTest::newRow("amount at the limit")
        << rec(payment(QStringLiteral("20261214"), QStringLiteral("10"),
                       QStringLiteral("99999999999")))
        << QString() << qint64(10) << "99999999999";
    QTest::newRow("amount one won above the limit")
        << rec(payment(QStringLiteral("20261214"), QStringLiteral("10"),
                       QStringLiteral("100000000000")))
        << "수금액" << qint64(0) << "0";
    QTest::newRow("thirteen digits, far above the limit")
        << rec(payment(QStringLiteral("20261214"), QStringLiteral("10"),
                       QStringLiteral("9999999999999")))
        << "수금액" << qint64(0) << "0";
}

void TestGiroImport::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    QFETCH(qint64, customer);
    QFETCH(QString, amount);
    const GiroPaymentFile file = ParseGiroPaymentFile(bytes);
    // The end record marks the file complete even when its one payment is refused.
    QVERIFY(file.complete);
    QCOMPARE(file.payments.size(), 1);
    const GiroPaymentRecord &p = file.payments.first();
    QCOMPARE(p.fault, fault);
    QCOMPARE(p.line, 1);
    // Only an amount read whole and beyond the limit names the limit.
    QCOMPARE(p.reason, QByteArray(QTest::currentDataTag()).contains("above the limit")
                           ? Money::limitText()
                           : QString());
    if (fault.isEmpty()) {
        QCOMPARE(p.customer, customer);
        QCOMPARE(p.amount.toText(0), amount);
        QCOMPARE(p.date, QStringLiteral("2026-12-14"));
    } else {
        // A refused record keeps the text of the field it was refused for.
        QVERIFY(!p.rawField.isEmpty());
    }
}

// Imports three payment files of one folder, each with different line ends, and checks the
// bookings, log, backups and balance. It then imports again and expects nothing new.
void TestGiroImport::importOnceAndOnlyOnce()
{
    const QDir dir(m_dir->path());
    const QString d = QStringLiteral("20261213");
    // Three files, each with its own line ends; another file and a dot file
    // are passed over.
    writeFile(dir.filePath(QStringLiteral("GR15A")),
              {QStringLiteral("11HEADER 가나"),
               payment(d, QStringLiteral("10"), QStringLiteral("12345")),
               payment(d, QStringLiteral("0"), QStringLiteral("500")),
               payment(d, QStringLiteral("999"), QStringLiteral("700")), QStringLiteral("33")},
              "\r\n");
    writeFile(dir.filePath(QStringLiteral("GR15B")),
              {payment(d, QStringLiteral("11"), QStringLiteral("10000")), QStringLiteral("33")},
              "\n");
    writeFile(dir.filePath(QStringLiteral("GR15C")),
              {payment(d, QStringLiteral("12"), QStringLiteral("3000")), QStringLiteral("33")},
              "\r");
    writeFile(dir.filePath(QStringLiteral("other.txt")),
              {payment(d, QStringLiteral("10"), QStringLiteral("1"))}, "\n");
    writeFile(dir.filePath(QStringLiteral(".GR15hidden")),
              {payment(d, QStringLiteral("10"), QStringLiteral("1"))}, "\n");
    // Choosing one file sets the folder to import. The run reads every GR15 file in it, but not
    // other.txt or the dot file.
    FrmVInCost *w = openAndChoose(QStringLiteral("GR15A"));
    QVERIFY(w);
    QCOMPARE(QDir::fromNativeSeparators(w->htPath->Text()), m_dir->path());
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    // The confirming question defaults to No.
    QCOMPARE(m_env->prompt.shown.last().request.defaultAnswer, int(vbNo));

    // Brought to 10 won by the VAT rounding (truncation here).
    QCOMPARE(rows(QStringLiteral("echeck <> ''")), 3L);
    // Only customers 10, 11 and 12 are booked, while 0 and 999 go to the log. Every booking is
    // complete, of the giro kind, by staff 02, and dated from the file.
    QCOMPARE(rows(QStringLiteral("echeck <> '' AND perfect = 1 AND ikind = 1 AND ikname = '지로' "
                                 "AND f_staff = '02' AND sdate = '2026-12-13'")),
             3L);
    QCOMPARE(GetValue(QStringLiteral("SELECT incost FROM vincost WHERE echeck = 'GR15A'"))
                 .value()
                 .toString(),
             QStringLiteral("12340"));
    // 12340 + 10000 + 3000 = 25340 booked in all, and customer 10's balance falls from 16,000 to
    // 3,660.
    QCOMPARE(w->pnlValue[4]->text(), QStringLiteral("25,340"));
    QCOMPARE(gridColumn(w->spList[1], icCustomer),
             (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}));
    for (const char *name : {"GR15A", "GR15B", "GR15C"})
        QVERIFY(QFile::exists(
            dir.filePath(QStringLiteral("수납파일백업/") + QString::fromLatin1(name))));
    const QString logFile = dir.filePath(QStringLiteral("수납파일로그.txt"));
    const QString log = readLog(logFile);
    QVERIFY(
        log.contains(QStringLiteral("파일명 : GR15A\r\n수금날짜       거래처코드                 "
                                    "수금액\r\n")));
    QVERIFY2(log.contains(QStringLiteral("2026-12-13    [   10]가나식당              12,340\r\n")),
             qPrintable(log));
    QVERIFY(
        log.contains(QStringLiteral("코드가 0인 거래처에 의해 처리가 안되었습니다. 금액: 500")));
    QVERIFY(log.contains(QStringLiteral("[999] 코드에 해당하는 거래처가 없습니다. ")));
    QVERIFY(!log.contains(QStringLiteral("other")));
    // The log is opened once for the user after the run.
    QCOMPARE(m_env->launcher.opened.size(), 1);
    // The unpaid list follows.
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("3660"));

    // A second run books nothing and says so; the first log is kept aside.
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    // Files already booked as complete are passed over, so the count stays at three and the grid
    // and sum are cleared.
    QCOMPARE(rows(QStringLiteral("echeck <> ''")), 3L);
    QCOMPARE(w->spList[1]->MaxRows(), 0);
    QCOMPARE(w->pnlValue[4]->text(), QStringLiteral("0"));
    QCOMPARE(m_env->prompt.notices.last(), QStringLiteral("수금처리된 파일이 없습니다. "));
    QVERIFY(readLog(logFile).contains(
        QStringLiteral("[GR15B] 수납파일은 이미 처리된 수납파일입니다.")));
    // The first log was renamed with a 0 before the new log was written.
    QCOMPARE(readLog(dir.filePath(QStringLiteral("수납파일로그0.txt"))), log);
}

// Each row gives one faulty record, placed between two good ones, and the text the log must show
// for it: either the field's raw characters or the name of the check.
void TestGiroImport::badRecords_data()
{
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QString>("field");
    const QString d = QStringLiteral("20261213");
    QTest::newRow("short") << cp949(
                                  payment(d, QStringLiteral("11"), QStringLiteral("100")).left(60))
                           << "길이";
    QTest::newRow("impossible date")
        << cp949(payment(QStringLiteral("20261332"), QStringLiteral("11"), QStringLiteral("100")))
        << "20261332";
    QTest::newRow("letters in the amount")
        << cp949(payment(d, QStringLiteral("11"), QStringLiteral("1O0"))) << "00000000001O0";
    QTest::newRow("a letter in the customer")
        << cp949(payment(d, QStringLiteral("1l"), QStringLiteral("100"))) << "1l";
    const QByteArray good = cp949(payment(d, QStringLiteral("11"), QStringLiteral("100")));
    QTest::newRow("0xFF") << QByteArray(good).replace(3, 1, "\xff") << "문자";
    QTest::newRow("0x80 alone") << QByteArray(good).replace(3, 1, "\x80") << "문자";
    QTest::newRow("a lead byte at the end") << QByteArray(good).append('\xb0') << "문자";
    QTest::newRow("one won above the limit")
        << cp949(payment(d, QStringLiteral("11"), QStringLiteral("100000000000")))
        << "0100000000000";
}

// Books the records around the bad one and leaves the file incomplete. Once the record is
// corrected, it books only what was missing.
void TestGiroImport::badRecords()
{
    QFETCH(QByteArray, bad);
    QFETCH(QString, field);
    const QDir dir(m_dir->path());
    const QString d = QStringLiteral("20261213");
    const QString path = dir.filePath(QStringLiteral("GR15X"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cp949(payment(d, QStringLiteral("10"), QStringLiteral("1000"))) + "\r\n" + bad +
                "\r\n" + cp949(payment(d, QStringLiteral("12"), QStringLiteral("2000"))) +
                "\r\n33\r\n");
    }
    FrmVInCost *w = openAndChoose(QStringLiteral("GR15X"));
    QVERIFY(w);
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    // The good records beside it are booked; the file stays incomplete.
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15X'")), 2L);
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15X' AND perfect = 1")), 0L);
    // Customer 11's refused record is never booked to a guess.
    QCOMPARE(rows(QStringLiteral("f_custom = 11")), 0L);
    const QString log = readLog(dir.filePath(QStringLiteral("수납파일로그.txt")));
    QVERIFY2(log.contains(QStringLiteral("[GR15X] 2번째 줄")), qPrintable(log));
    QVERIFY2(log.contains(field), qPrintable(log));
    // Corrected, it is booked again, once.
    writeFile(path,
              {payment(d, QStringLiteral("10"), QStringLiteral("1000")),
               payment(d, QStringLiteral("11"), QStringLiteral("100")),
               payment(d, QStringLiteral("12"), QStringLiteral("2000")), QStringLiteral("33")},
              "\r\n");
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15X' AND perfect = 1")), 3L);
    // Customer 10 was booked on the first run and is not booked again.
    QCOMPARE(rows(QStringLiteral("f_custom = 10 AND echeck = 'GR15X'")), 1L);
}

// Rounding 0 truncates and 1 rounds half up. The amount after rounding must still be within the
// limit.
void TestGiroImport::amountsAtTheLimit_data()
{
    QTest::addColumn<int>("rounding");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("booked"); // "" = refused and logged
    QTest::newRow("at the limit, cut to 10 won") << 0 << "99999999999"
                                                 << "99999999990";
    // 99999999999 rounded half to 10 won becomes 100000000000, one won over the limit, so it is
    // refused after rounding.
    QTest::newRow("at the limit, rounded up beyond it") << 1 << "99999999999"
                                                        << "";
    QTest::newRow("one won above") << 0 << "100000000000"
                                   << "";
    QTest::newRow("five times the limit") << 0 << "500000000000"
                                          << "";
    QTest::newRow("thirteen digits") << 0 << "9999999999999"
                                     << "";
}

void TestGiroImport::amountsAtTheLimit()
{
    QFETCH(int, rounding);
    QFETCH(QString, amount);
    QFETCH(QString, booked);
    // Sets the VAT rounding for this test only; init sets it back to 0 for the next.
    g_iVatMath = rounding;
    const QDir dir(m_dir->path());
    writeFile(
        dir.filePath(QStringLiteral("GR15L")),
        {payment(QStringLiteral("20261213"), QStringLiteral("10"), amount), QStringLiteral("33")},
        "\r\n");
    FrmVInCost *w = openAndChoose(QStringLiteral("GR15L"));
    QVERIFY(w);
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    const QString log = readLog(dir.filePath(QStringLiteral("수납파일로그.txt")));
    if (booked.isEmpty()) {
        QCOMPARE(rows(QStringLiteral("echeck = 'GR15L'")), 0L);
        QVERIFY2(log.contains(QStringLiteral("[GR15L] 1번째 줄의 수금액")), qPrintable(log));
        QVERIFY2(log.contains(Money::limitText()), qPrintable(log));
    } else {
        QCOMPARE(GetValue(QStringLiteral("SELECT incost FROM vincost WHERE echeck = 'GR15L' AND "
                                         "perfect = 1"))
                     .value()
                     .toString(),
                 booked);
    }
}

// A file without its end record 33 is booked but left incomplete. Once the end record is there,
// the same payment is not booked again, only marked complete. The balance becomes 16000 − 1000 =
// 15000.
void TestGiroImport::cutBeforeTheEnd()
{
    const QDir dir(m_dir->path());
    const QString path = dir.filePath(QStringLiteral("GR15CUT"));
    const QString rec =
        payment(QStringLiteral("20261213"), QStringLiteral("10"), QStringLiteral("1000"));
    writeFile(path, {rec}, "\n");
    FrmVInCost *w = openAndChoose(QStringLiteral("GR15CUT"));
    QVERIFY(w);
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15CUT' AND perfect = 0")), 1L);
    writeFile(path, {rec, QStringLiteral("33")}, "\n");
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15CUT'")), 1L);
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15CUT' AND perfect = 1")), 1L);
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("15000"));
}

// Each row creates a trigger that makes the run fail in the second file, after the first file has
// already been booked.
void TestGiroImport::failingInsertRollsBack_data()
{
    // A trigger refuses a statement of the second file; ROLLBACK makes the
    // engine end the import's transaction itself, with the first file's
    // bookings and mark in it.
    QTest::addColumn<QString>("trigger");
    // The second payment of GR15B, 777, is truncated to 770 before it is inserted, so the trigger
    // fires on it.
    QTest::newRow("an insert refused")
        << "BEFORE INSERT ON vincost WHEN NEW.incost = 770 BEGIN SELECT RAISE(ABORT, 'refused')";
    QTest::newRow("an insert rolls the transaction back")
        << "BEFORE INSERT ON vincost WHEN NEW.incost = 770 BEGIN SELECT RAISE(ROLLBACK, 'gone')";
    // Here the insert passes, and marking GR15B complete is the step that fails.
    QTest::newRow("the mark rolls the transaction back")
        << "BEFORE UPDATE OF perfect ON vincost WHEN NEW.echeck = 'GR15B' BEGIN "
           "SELECT RAISE(ROLLBACK, 'gone')";
}

void TestGiroImport::failingInsertRollsBack()
{
    QFETCH(QString, trigger);
    const QDir dir(m_dir->path());
    const QString d = QStringLiteral("20261213");
    writeFile(dir.filePath(QStringLiteral("GR15A")),
              {payment(d, QStringLiteral("10"), QStringLiteral("1000")), QStringLiteral("33")},
              "\n");
    writeFile(dir.filePath(QStringLiteral("GR15B")),
              {payment(d, QStringLiteral("11"), QStringLiteral("1000")),
               payment(d, QStringLiteral("12"), QStringLiteral("777")), QStringLiteral("33")},
              "\n");
    // ExecSQL returns a negative value on failure. The trigger text is closed here with END.
    QVERIFY(ExecSQL(QStringLiteral("CREATE TRIGGER refuse ") + trigger + QStringLiteral("; END")) >=
            0);
    const long before = rows();
    FrmVInCost *w = openAndChoose(QStringLiteral("GR15A"));
    QVERIFY(w);
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    // Nothing of either file stays: the row count is unchanged, the grid is empty and the log
    // lacks the customer's name.
    QCOMPARE(rows(), before);
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    QCOMPARE(w->spList[1]->MaxRows(), 0);
    const QString log = readLog(dir.filePath(QStringLiteral("수납파일로그.txt")));
    QVERIFY(log.contains(QStringLiteral("취소")));
    QVERIFY(!log.contains(QStringLiteral("가나식당")));
}

// Another workstation holds the database for three seconds: "hold" through
// the sqlite3 shell; "import" runs this program's import of the same folder in
// a process of its own, held up inside its transaction after its first
// booking. Here the busy timeout is two seconds (shorter than the hold, while
// a statement run on after the failed begin would land once the other is
// done), or the usual five.
void TestGiroImport::twoWorkstations_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("timeoutMs");
    // The shell holds the lock for 3 s, so with a 2 s busy timeout the import gives up.
    QTest::newRow("lock held past the busy timeout") << "hold" << 2000;
    QTest::newRow("same file imported meanwhile, given up") << "import" << 2000;
    // With 5 s the import waits until the other process commits, then finds the file already
    // complete.
    QTest::newRow("same file imported meanwhile, waited for") << "import" << 5000;
}

void TestGiroImport::twoWorkstations()
{
    QFETCH(QString, other);
    QFETCH(int, timeoutMs);
    const QDir dir(m_dir->path());
    const QString d = QStringLiteral("20261213");
    writeFile(dir.filePath(QStringLiteral("GR15A")),
              {payment(d, QStringLiteral("10"), QStringLiteral("6000")),
               payment(d, QStringLiteral("11"), QStringLiteral("4000")), QStringLiteral("33")},
              "\r\n");
    FrmVInCost *w = openAndChoose(QStringLiteral("GR15A"));
    QVERIFY(w);
    QVERIFY(GetValue(QStringLiteral("PRAGMA busy_timeout = %1").arg(timeoutMs)).value().toInt() ==
            timeoutMs);

    QProcess process;
    const QString began = dir.filePath(QStringLiteral("other-began"));
    // The shell takes a write lock with BEGIN IMMEDIATE, prints 'held' and sleeps 3 s before
    // committing. Waiting for that output makes sure the lock is taken before the click.
    if (other == QLatin1String("hold")) {
        process.start(QStringLiteral("sqlite3"), {m_env->dbFile()});
        QVERIFY(process.waitForStarted());
        process.write("BEGIN IMMEDIATE;\nSELECT 'held';\n.system sleep 3\nCOMMIT;\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForReadyRead(5000));
    } else {
        // Runs this test program again in its import mode. The marker file appears once that
        // process has booked its first payment and is paused inside its transaction.
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--import"), m_env->dbFile(), m_dir->path(), began});
        QVERIFY(process.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(began) && t.elapsed() < 20000)
            QThread::msleep(10);
        QVERIFY2(QFile::exists(began), process.readAllStandardError().constData());
    }
    // Clears earlier prompts, so boxes holds only this run's.
    m_env->prompt.shown.clear();
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    const QStringList boxes = m_env->prompt.texts();
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);

    // Nothing booked here; the other workstation's import booked the file
    // once and marked it complete.
    const long booked = other == QLatin1String("hold") ? 0L : 2L;
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15A'")), booked);
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15A' AND perfect = 1")), booked);
    QCOMPARE(w->spList[1]->MaxRows(), 0);
    // A 2 s timeout is shorter than either hold, so the begin fails once and the run stops there.
    if (timeoutMs < 5000) {
        // Said once, and nothing else happened: no log, no backup copy here.
        QCOMPARE(boxes.size(), 2); // the question, then the busy database
        QCOMPARE(boxes.last(), BusyDatabaseText());
        QVERIFY(m_env->launcher.opened.isEmpty());
        if (other == QLatin1String("hold")) {
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("수납파일로그.txt"))));
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("수납파일백업/GR15A"))));
        }
    } else {
        // When it waits long enough, only the question is shown, and the log says GR15A was
        // already booked.
        QCOMPARE(boxes.size(), 1);
        QVERIFY(readLog(dir.filePath(QStringLiteral("수납파일로그.txt")))
                    .contains(QStringLiteral("[GR15A] 수납파일은 이미 처리된 수납파일입니다.")));
    }
    // Once the database is free, the same run books what is still to book.
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    // In the hold case this run books both payments. Either way customer 10's balance is 16000 −
    // 6000 = 10000.
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15A' AND perfect = 1")), 2L);
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("10000"));
}

// Each row blocks one path the import writes to. It puts a file where the backup folder goes, or a
// folder where the backup copy or the log goes. booked and said give the expected outcome.
void TestGiroImport::fileFaults_data()
{
    QTest::addColumn<QString>("blocked"); // made a file (backup folder) or a folder (log)
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<long>("booked");
    QTest::addColumn<QString>("said");
    QTest::newRow("backup folder's name taken by a file")
        << "수납파일백업" << false << 0L << "btnAuto_Click";
    QTest::newRow("backup copy's name taken by a folder")
        << "수납파일백업/GR15A" << true << 0L << "btnAuto_Click";
    QTest::newRow("log's name taken by a folder")
        << "수납파일로그.txt" << true << 1L << "수납파일로그를 저장하지 못했습니다.";
}

void TestGiroImport::fileFaults()
{
    QFETCH(QString, blocked);
    QFETCH(bool, asFolder);
    QFETCH(long, booked);
    QFETCH(QString, said);
    const QDir dir(m_dir->path());
    writeFile(dir.filePath(QStringLiteral("GR15A")),
              {payment(QStringLiteral("20261213"), QStringLiteral("10"), QStringLiteral("6000")),
               QStringLiteral("33")},
              "\r\n");
    const QString path = dir.filePath(blocked);
    if (asFolder) {
        QVERIFY(dir.mkpath(blocked));
        // Something in it, so that nothing removes it on the way.
        writeFile(QDir(path).filePath(QStringLiteral("x")), {QStringLiteral("x")}, "\n");
    } else {
        writeFile(path, {QStringLiteral("x")}, "\n");
    }
    FrmVInCost *w = openAndChoose(QStringLiteral("GR15A"));
    QVERIFY(w);
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    // A failed backup stops the file before any booking, while a failed log leaves the booking in
    // place.
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15A'")), booked);
    // Complete only when booked.
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15A' AND perfect = 1")), booked);
    QCOMPARE(w->spList[1]->MaxRows(), int(booked));
    const QStringList boxes = m_env->prompt.texts();
    // The boxes are the question, then the error.
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.last().contains(said), qPrintable(boxes.last()));
    const QString logFile = dir.filePath(QStringLiteral("수납파일로그.txt"));
    if (blocked == QStringLiteral("수납파일로그.txt")) {
        // Said with its path, and no folder opened in its place.
        QVERIFY2(boxes.last().contains(QDir::toNativeSeparators(logFile)),
                 qPrintable(boxes.last()));
        QVERIFY(m_env->launcher.opened.isEmpty());
    } else {
        QVERIFY(boxes.last().contains(QStringLiteral("FrmVInCost")));
        QVERIFY(readLog(logFile).contains(
            QStringLiteral("[GR15A] 수납파일을 백업하지 못해 처리가 안되었습니다.")));
        // The log is still written and opened, naming the file that could not be backed up.
        QCOMPARE(m_env->launcher.opened, QStringList{logFile});
        // Cleared, the next run copies the file and books it.
        QVERIFY(asFolder ? QDir(path).removeRecursively() : QFile::remove(path));
        m_env->prompt.answers.enqueue(vbYes);
        w->btnAutoIncost->click();
        QCOMPARE(rows(QStringLiteral("echeck = 'GR15A' AND perfect = 1")), 1L);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("수납파일백업/GR15A"))));
    }
}

// Checks the refusals before any import: first no folder, then a file whose name is no payment
// file, then No at the question, and finally the help text.
void TestGiroImport::folderChoiceAndHelp()
{
    if (!runMainMenu(QStringLiteral("mnuVInCost")))
        QFAIL("no window");
    FrmVInCost *w = FrmVInCost::instance();
    // Without a folder; then a file that is no payment file.
    w->btnAutoIncost->click();
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("수납파일의 경로를 설정하여 주십시요.   "));
    m_env->prompt.files.enqueue(QDir(m_dir->path()).filePath(QStringLiteral("x.txt")));
    w->btnPath->click();
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("수납파일을 정확하게 선택하여 주십시요."));
    // A refused choice leaves the path empty.
    QCOMPARE(w->htPath->Text(), QString());
    // No at the question does nothing.
    m_env->prompt.files.enqueue(QDir(m_dir->path()).filePath(QStringLiteral("GR15Q")));
    w->btnPath->click();
    m_env->prompt.answers.enqueue(vbNo);
    w->btnAutoIncost->click();
    // Answering No creates no backup folder, so the import never started.
    QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("수납파일백업"))));

    QString help;
    // onModal answers the help dialog when it opens, copying its text and closing it, so the click
    // returns.
    onModal<FrmHelp>(this, [&help](FrmHelp *d) {
        help = d->txtHelp->toPlainText();
        d->btnClose->click();
    });
    w->btnHelp->click();
    QVERIFY(help.contains(QStringLiteral("◈◈◈ 전자수납 도움말 ◈◈◈")));
    QVERIFY(help.contains(QStringLiteral("◈3.수금원을 선택 후 전자수납을 클릭 하여 주십시요.")));
}

namespace
{
// Makes the first payment booked wait inside the transaction: writes the
// marker file named by the user data, then sleeps.
void pauseOnce(sqlite3_context *context, int, sqlite3_value **)
{
    // The flag is static, so only the first booking in the process pauses and later inserts pass
    // straight through.
    static bool paused = false;
    if (!paused) {
        paused = true;
        // The user data is the QString whose address was passed to sqlite3_create_function.
        QFile marker(*static_cast<QString *>(sqlite3_user_data(context)));
        marker.open(QIODevice::WriteOnly);
        marker.close();
        // The 3 s pause keeps the transaction open while the test's own import runs.
        QThread::msleep(3000);
    }
    // Returns SQL NULL, since the trigger needs only the side effect.
    sqlite3_result_null(context);
}

// Another workstation: the window's import of a folder on the same database,
// held up after its first booking.
int importElsewhere(const QString &dbFile, const QString &folder, QString began)
{
    TestEnv env(false, false);
    // Points the data path at the database's folder before connecting.
    g_sDBPath = QFileInfo(dbFile).absolutePath();
    // Exit codes 2 and 3 tell which setup step failed. The test accepts only 0.
    if (!DBConnect(dbFile, QString(), false) || !ReadOptions())
        return 2;
    g_iVatMath = 0;
    // began is this function's own parameter, so its address stays valid while the import below
    // runs.
    sqlite3_create_function(SqlStatements::handle(), "pause_once", 0, SQLITE_UTF8, &began,
                            pauseOnce, nullptr, nullptr);
    // A temporary trigger calls pause_once after each vincost insert on this connection only, so
    // this process pauses after its first booking.
    if (ExecSQL(QStringLiteral("CREATE TEMP TRIGGER held AFTER INSERT ON main.vincost BEGIN "
                               "SELECT pause_once(); END")) < 0)
        return 3;
    FrmVInCost *w = FrmVInCost::instance();
    w->htPath->setText(QDir::toNativeSeparators(folder));
    env.prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    // The prompt texts go to stderr, which the test prints when the marker never appears.
    std::fprintf(stderr, "%s\n", qPrintable(env.prompt.texts().join(QLatin1Char('|'))));
    w->close();
    // Ends this process's connection after the window is closed, before the process exits.
    DBTerminate();
    return 0;
}
} // namespace

// owed is what the panel's total-owed field shows after the import. Empty means the panel was
// cleared.
void TestGiroImport::panelAfterImport_data()
{
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("owed"); // "총미수금" after; "" = panel empty
    QTest::newRow("part of the balance") << "6000"
                                         << "10,000";
    QTest::newRow("the whole balance") << "16000"
                                       << "";
}

// 가나식당 (16,000 owed) stands in the panel while its giro payment is
// booked: the panel then shows what is still owed, or nothing, and F2 does
// not book the balance a second time.
void TestGiroImport::panelAfterImport()
{
    QFETCH(QString, paid);
    QFETCH(QString, owed);
    const QDir dir(m_dir->path());
    writeFile(
        dir.filePath(QStringLiteral("GR15P")),
        {payment(QStringLiteral("20261213"), QStringLiteral("10"), paid), QStringLiteral("33")},
        "\r\n");
    FrmVInCost *w = openAndChoose(QStringLiteral("GR15P"));
    QVERIFY(w);
    SpreadGrid *u = w->spList[0];
    u->setFocus();
    // Moving from row 2 back to row 1 selects the first listed customer, 10, as the checks below
    // confirm.
    u->SetActiveCell(1, 2);
    u->SetActiveCell(1, 1);
    QCOMPARE(w->entryCustomer(), qint64(10));
    QCOMPARE(w->htField[0]->Text(), QStringLiteral("16000"));
    m_env->prompt.answers.enqueue(vbYes);
    w->btnAutoIncost->click();
    QCOMPARE(rows(QStringLiteral("echeck = 'GR15P' AND perfect = 1")), 1L);
    QCOMPARE(w->pnlValue[1]->text(), owed);
    const long before = rows();
    // Saving adds one collection only while something is still owed. At 6000 paid it books the
    // 10000 left, so the balance ends at 0 in both rows.
    w->btnSave->click();
    QCOMPARE(rows(), owed.isEmpty() ? before : before + 1);
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("0"));
}

int main(int argc, char *argv[])
{
    // With --import and three paths, the program acts as the second workstation for
    // twoWorkstations; otherwise it runs the tests.
    if (argc == 5 && qstrcmp(argv[1], "--import") == 0) {
        QApplication app(argc, argv);
        return importElsewhere(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                               QString::fromLocal8Bit(argv[4]));
    }
    QApplication app(argc, argv);
    TestGiroImport t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_giroimport.moc"
