// The text-message window: its three lists with thresholds at their edges,
// the kind and balance choices, the lookup, ticks and their count, and the
// hand-off to a stand-in sender: the list file's bytes, split numbers, names
// cleaned, the duplicate question's answers, nothing ticked, a sender
// missing, a folder with a blank.
#include "ListDriver.h"
#include "ModalDriver.h"
#include "TestEnv.h"
#include "Typing.h"

#include "controls/HCText.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "customers/modCustomerLookups.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "telephony/FrmSMS.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QtTest>

namespace
{
// Fixture customers 50 to 57. Row 52 is hidden, rows 53 to 56 are metered (volume 1), row 56 has
// f_struct 999 and row 57 a negative outcost. The thresholds in lists_data sit on either side of
// these balances: 9,999 and 10,000 around the 10,000 bound, 40,000 opening metered balance for row
// 54 against 40,001, and row 55's 30,000 bill less 9,000 and 1,000 in vincost, which fits its
// listing at 10,000 and its absence at 20,001.
const char *kRows = R"(
INSERT INTO custom (code, company, tel1, bigo, volume, f_struct, outcost, volbasecost, hidden)
VALUES
  (50, 'A상사', '010-1111-1111', 'A메모', 0, 1, 9999, 0, 0),
  (51, 'B상사', '010-2222-2222, 02-333-3333', '', 0, 1, 10000, 0, 0),
  (52, 'C;상:사,', '010-1111-1111', '', 0, 1, 10001, 0, 1),
  (53, 'D체적', '010-4444', 'D메모', 1, 1, 0, 0, 0),
  (54, 'E체적', '010-5555', '', 1, 1, 0, 40000, 0),
  (55, 'F체적', '010-6666', 'F메모', 1, 1, 0, 0, 0),
  (56, 'G체적', '010-7777', '', 1, 999, 0, 0, 0),
  (57, '선납', '010-8888', '', 0, 1, -100, 0, 0);
INSERT INTO sale (sdate, f_custom, ikind, f_progas, tcost, idc, incost) VALUES
  ('2026-12-01', 53, 0, 5, 5000, 0, 5000);
INSERT INTO salevolume (f_custom, imon, usebill, delay, manage) VALUES
  (53, '2026-11', 45000, 1000, 4000), (55, '2026-11', 30000, 0, 0), (56, '2026-11', 50000, 0, 0);
INSERT INTO vincost (sdate, f_custom, incost, idc) VALUES ('2026-11-20', 55, 9000, 1000);
)";

// Column 2 of the window's grid holds the customer name, so this gives the listed names in grid
// order.
QStringList names(FrmSMS *w)
{
    return gridColumn(w->spList, 2);
}

// Row is 1-based like the grid's rows, so it maps to model row row - 1; column 0 is the tick cell,
// clicked at its centre.
void tick(FrmSMS *w, int row)
{
    SpreadGrid *g = w->spList;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(row - 1, 0)).center());
}
} // namespace

class TestSMS : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lists_data();
    void lists();
    void kindDisablesMetered();
    void lookupUnderBalances();
    void ticks();
    void handOff_data();
    void handOff();
    void senderMissing_data();
    void senderMissing();

private:
    FrmSMS *open();
    TestEnv *m_env = nullptr;
    FrmSMS *m_window = nullptr;
};

// The fixture rows go into the environment's database file before any window opens, and a script
// error becomes the failure text.
void TestSMS::init()
{
    m_env = new TestEnv;
    QString error;
    QVERIFY2(ExecScriptOnFile(m_env->dbFile(), QString::fromUtf8(kRows), &error),
             qPrintable(error));
    InstallCustomerLookups();
}

// Setting m_window back to null lets a later test that never calls open() pass through cleanup
// without deleting the same window twice.
void TestSMS::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_env;
}

FrmSMS *TestSMS::open()
{
    // The window is kept in m_window before showActive, so cleanup deletes it even when this
    // returns null.
    m_window = new FrmSMS;
    if (!showActive(m_window))
        return nullptr;
    return m_window;
}

void TestSMS::lists_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("all customers, hidden ones too")
        << QStringLiteral("all") << QString()
        << QStringList{QStringLiteral("A상사"), QStringLiteral("B상사"), QStringLiteral("C;상:사,"),
                       QStringLiteral("D체적"), QStringLiteral("E체적"), QStringLiteral("F체적"),
                       QStringLiteral("G체적"), QStringLiteral("선납")};
    QTest::newRow("ordinary") << QStringLiteral("ordinary") << QString()
                              << QStringList{QStringLiteral("A상사"), QStringLiteral("B상사"),
                                             QStringLiteral("C;상:사,"), QStringLiteral("선납")};
    QTest::newRow("sales balance from 0: no credit")
        << QStringLiteral("sale") << QStringLiteral("0")
        << QStringList{QStringLiteral("A상사"), QStringLiteral("B상사"), QStringLiteral("C;상:사,"),
                       QStringLiteral("D체적"), QStringLiteral("E체적"), QStringLiteral("F체적"),
                       QStringLiteral("G체적")};
    QTest::newRow("sales balance from 10,000")
        << QStringLiteral("sale") << QStringLiteral("10000")
        << QStringList{QStringLiteral("B상사"), QStringLiteral("C;상:사,")};
    // E체적 owes only its opening metered balance.
    QTest::newRow("metered balance from 10,000, a building that is gone left out")
        << QStringLiteral("metered") << QStringLiteral("10000")
        << QStringList{QStringLiteral("D체적"), QStringLiteral("E체적"), QStringLiteral("F체적")};
    QTest::newRow("metered balance from 20,001")
        << QStringLiteral("metered") << QStringLiteral("20001")
        << QStringList{QStringLiteral("D체적"), QStringLiteral("E체적")};
    QTest::newRow("metered balance from 40,001")
        << QStringLiteral("metered") << QStringLiteral("40001")
        << QStringList{QStringLiteral("D체적")};
}

void TestSMS::lists()
{
    QFETCH(QString, choice);
    QFETCH(QString, threshold);
    QFETCH(QStringList, rows);
    FrmSMS *w = open();
    QVERIFY(w);
    // The threshold is typed before an option is clicked, because the click is what builds the
    // list. "all" clicks nothing and relies on the list shown on opening.
    if (!threshold.isEmpty())
        typeOver(w->htUncost, threshold);
    if (choice == QLatin1String("ordinary"))
        w->optCus[1]->click();
    else if (choice == QLatin1String("sale"))
        w->optSale[0]->click();
    else if (choice == QLatin1String("metered"))
        w->optSale[1]->click();
    QCOMPARE(names(w), rows);
    // In the sales balance list column 4 holds the balance with thousands separators and the unit
    // suffix: 10,000 and 10,001 for rows 51 and 52.
    if (choice == QLatin1String("sale") && threshold == QLatin1String("10000"))
        QCOMPARE(gridColumn(w->spList, 4),
                 (QStringList{QStringLiteral("10,000 원"), QStringLiteral("10,001 원")}));
    // In the metered list column 4 of row 1 shows row 53's memo rather than an amount.
    if (choice == QLatin1String("metered"))
        QCOMPARE(SpreadGetText(w->spList, 4, 1), QStringLiteral("D메모"));
}

void TestSMS::kindDisablesMetered()
{
    FrmSMS *w = open();
    QVERIFY(w);
    // Same threshold and metered choice as the "metered balance from 10,000" case, so F5 should
    // give the same three rows.
    typeOver(w->htUncost, QStringLiteral("10000"));
    w->optSale[1]->click();
    w->optCus[1]->click();
    // Choosing ordinary customers disables the metered option without clearing its check.
    QVERIFY(!w->optSale[1]->isEnabled());
    QVERIFY(w->optSale[1]->isChecked());
    // The choice still names the metered list.
    QTest::keyClick(w->spList, Qt::Key_F5);
    QCOMPARE(names(w), (QStringList{QStringLiteral("D체적"), QStringLiteral("E체적"),
                                    QStringLiteral("F체적")}));
    w->optCus[0]->click();
    // Going back to all customers enables the metered option again.
    QVERIFY(w->optSale[1]->isEnabled());
}

void TestSMS::lookupUnderBalances()
{
    FrmSMS *w = open();
    QVERIFY(w);
    w->optSale[0]->click();
    // The sales list from an empty threshold lists the seven customers whose balance is not below
    // 0.
    QCOMPARE(names(w).size(), 7);
    // The customer found is listed plainly; the balance choice stays.
    typeOver(w->htData, QStringLiteral("B상"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    // A partial name plus Return completes the box to the one matching customer's full name.
    QCOMPARE(w->htData->Text(), QStringLiteral("B상사"));
    QCOMPARE(names(w), QStringList{QStringLiteral("B상사")});
    // The plain listing leaves column 4 empty, and optSelect[1] shows that a single customer is
    // now chosen.
    QCOMPARE(SpreadGetText(w->spList, 4, 1), QString());
    QVERIFY(w->optSelect[1]->isChecked());
    // F5 runs the balance list for that customer.
    QTest::keyClick(w->spList, Qt::Key_F5);
    QCOMPARE(names(w), QStringList{QStringLiteral("B상사")});
    QCOMPARE(SpreadGetText(w->spList, 4, 1), QStringLiteral("10,000 원"));
    // A lookup that finds nothing leaves the box as it was.
    typeOver(w->htData, QStringLiteral("없는상사"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(w->htData->Text(), QStringLiteral("없는상사"));
    QCOMPARE(names(w), QStringList{QStringLiteral("B상사")});
}

void TestSMS::ticks()
{
    FrmSMS *w = open();
    QVERIFY(w);
    // Ticking rows 1, 2 and 3 and then row 2 again leaves rows 1 and 3 ticked: count 2, row 2 back
    // to white.
    tick(w, 1);
    tick(w, 2);
    tick(w, 3);
    tick(w, 2);
    QCOMPARE(w->lblCountRec->text(), QStringLiteral("2"));
    QCOMPARE(w->spList->BackColorAt(2, 1), QColor(254, 254, 186));
    QCOMPARE(w->spList->BackColorAt(2, 2), QColor(Qt::white));
    // The click lands at x = 5 so it hits the check box itself. Checking it ticks all eight listed
    // rows.
    QTest::mouseClick(w->chkAllSel, Qt::LeftButton, {}, QPoint(5, w->chkAllSel->height() / 2));
    QCOMPARE(w->lblCountRec->text(), QStringLiteral("8"));
    // Rebuilding the list as ordinary customers drops every tick, so the count returns to 0.
    w->optCus[1]->click();
    QCOMPARE(w->lblCountRec->text(), QStringLiteral("0"));
}

void TestSMS::handOff_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("argument"); // "list" for the list's path
    QTest::addColumn<QStringList>("lines");
    // Row 51's two comma-separated numbers become two lines. Row 52's name loses its ';', ':' and
    // ',' so the name cannot break the comma-separated line.
    QTest::newRow("split numbers, cleaned name")
        << QList<int>{2, 3} << 0 << QStringLiteral("list")
        << QStringList{QStringLiteral("B상사,010-2222-2222"), QStringLiteral("B상사,02-333-3333"),
                       QStringLiteral("C상사,010-1111-1111")};
    // Rows 50 and 52 share 010-1111-1111, which raises the duplicate question. Yes leaves row 52's
    // line out, and No writes both lines.
    QTest::newRow("duplicate: leave out")
        << QList<int>{1, 3, 2} << int(vbYes) << QStringLiteral("list")
        << QStringList{QStringLiteral("A상사,010-1111-1111"), QStringLiteral("B상사,010-2222-2222"),
                       QStringLiteral("B상사,02-333-3333")};
    QTest::newRow("duplicate: send twice")
        << QList<int>{1, 3} << int(vbNo) << QStringLiteral("list")
        << QStringList{QStringLiteral("A상사,010-1111-1111"),
                       QStringLiteral("C상사,010-1111-1111")};
    // Cancel still starts the sender, with "0" as its argument, and the file keeps only the line
    // written before the duplicate.
    QTest::newRow("duplicate: cancel") << QList<int>{1, 3} << int(vbCancel) << QStringLiteral("0")
                                       << QStringList{QStringLiteral("A상사,010-1111-1111")};
    QTest::newRow("nothing ticked, start anyway")
        << QList<int>{} << int(vbYes) << QStringLiteral("0") << QStringList{};
    // A null argument marks the case where nothing may be started at all.
    QTest::newRow("nothing ticked, No") << QList<int>{} << int(vbNo) << QString() << QStringList{};
}

void TestSMS::handOff()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, answer);
    QFETCH(QString, argument);
    QFETCH(QStringList, lines);
    // The sender kept in a folder with a blank in its name.
    const QString folder = AppPath() + QStringLiteral("/문자 전송");
    QVERIFY(QDir().mkpath(folder));
    QFile exe(folder + QStringLiteral("/VelkaSMS.exe"));
    QVERIFY(exe.open(QIODevice::WriteOnly));
    exe.close();
    SaveSetting(QStringLiteral("벨카SMS"), QStringLiteral("환경설정"), QStringLiteral("AppPath"),
                folder);
    FrmSMS *w = open();
    QVERIFY(w);
    for (int r : rows)
        tick(w, r);
    // An answer of 0 queues nothing, for the case where no question is expected.
    if (answer)
        m_env->prompt.answers.enqueue(answer);
    w->btnSMS->click();
    if (argument.isNull()) {
        QVERIFY(m_env->launcher.started.isEmpty());
        return;
    }
    QCOMPARE(m_env->launcher.started.size(), 1);
    const auto started = m_env->launcher.started.first();
    QCOMPARE(started.program, folder + QStringLiteral("/VelkaSMS.exe"));
    const QString list = folder + QStringLiteral("/ExternTelNo.txt");
    // "list" stands for the native-separator path of ExternTelNo.txt in the sender's folder; any
    // other value is the literal argument expected.
    QCOMPARE(
        started.arguments,
        QStringList{argument == QLatin1String("list") ? QDir::toNativeSeparators(list) : argument});
    QFile file(list);
    if (lines.isEmpty()) {
        QVERIFY(!file.exists());
        return;
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The list file is expected in the Windows Korean code page, one "name,number" line per entry,
    // each ended by CRLF, and without a UTF-8 byte-order mark.
    QStringDecoder decode("windows-949");
    QCOMPARE(QString(decode(bytes)), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
}

void TestSMS::senderMissing_data()
{
    QTest::addColumn<QString>("appPath");
    QTest::addColumn<QString>("message");
    // With no AppPath saved the shorter message appears. With a folder that lacks VelkaSMS.exe,
    // the message names the full expected path in native separators.
    QTest::newRow("nowhere") << QString()
                             << QStringLiteral("문자전송 실행파일을 찾을 수 없습니다.");
    QTest::newRow("not in its folder")
        << QStringLiteral("/없는/폴더")
        << QStringLiteral("문자전송 프로그램을 찾을 수 없습니다.\r\n파일명:") +
               QDir::toNativeSeparators(QStringLiteral("/없는/폴더/VelkaSMS.exe")) +
               QStringLiteral(
                   "\r\n벨카소프트 홈페이지에서 문자전송 프로그램을 다운받아 설치하세요.");
}

void TestSMS::senderMissing()
{
    QFETCH(QString, appPath);
    QFETCH(QString, message);
    if (!appPath.isEmpty())
        SaveSetting(QStringLiteral("벨카SMS"), QStringLiteral("환경설정"),
                    QStringLiteral("AppPath"), appPath);
    FrmSMS *w = open();
    QVERIFY(w);
    tick(w, 1);
    w->btnSMS->click();
    QCOMPARE(m_env->prompt.lastText(), message);
    // After either message nothing is launched and the window stays open.
    QVERIFY(m_env->launcher.started.isEmpty());
    QVERIFY(w->isVisible());
}

QTEST_MAIN(TestSMS)
#include "tst_sms.moc"
