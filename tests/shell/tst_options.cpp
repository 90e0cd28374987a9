// The options window edited as a user: the business record of office row 1,
// the business-wide options and the seal picture.
#include "../customers/PostFixture.h"
#include "controls/HCText.h"
#include "customers/modCustomerLookups.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "platform/SettingsStore.h"
#include "shell/FrmOptions.h"
#include "shell/modMain.h"
#include "TestEnv.h"
#include "Typing.h"

#include <memory>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "HeldLock.h"
#include "ModalDriver.h"

namespace
{
// Notice expected after a successful Apply.
const QString kSavedNotice = QStringLiteral("자료가 저장되었습니다.");
// Box shown when a save changes nothing or fails. missingOfficeRowKeepsWindow gets it when office
// row 1 is gone.
const QString kSaveFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

// Reads one column of office row 1 as text. The column name is pasted into the statement, so
// callers pass only fixed column names.
QString office(const QString &column)
{
    return GetValue(QStringLiteral("SELECT ") + column +
                    QStringLiteral(" FROM office WHERE code = 1"))
        .value()
        .toString();
}

// Reads one option value; the name goes through SqlQuote inside single quotes.
QString option(const QString &name)
{
    return GetValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = '") +
                    SqlQuote(name) + QStringLiteral("'"))
        .value()
        .toString();
}

// Every option row, to see what a save wrote.
QStringList optionRows()
{
    // Rows come ordered by name, so two snapshots compare as lists; each entry is "name=value".
    Recordset rs;
    OpenRecordset(rs, QStringLiteral("SELECT optname, optvalue FROM options ORDER BY optname"))
        .value();
    QStringList out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out.append(rs.Text(QStringLiteral("optname")) + QLatin1Char('=') +
                   rs.Text(QStringLiteral("optvalue")));
    return out;
}

// Builds a 24 by 24 solid picture, the size the seal test expects back in both picture labels.
// Returns an empty string when the image cannot be written, which the caller checks.
QString makePicture(const QString &path)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(QColor(200, 0, 0));
    return image.save(path) ? path : QString();
}
} // namespace

// Every slot opens the window on its own TestEnv.
class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void opensOnRecord();
    void firstFocusAndTabOrder();
    void loneSurrogateSaved();
    void okWithoutChangesWritesNothing();
    void businessRecordSaved();
    void byteLimits_data();
    void byteLimits();
    void businessNumber_data();
    void businessNumber();
    void missingOfficeRowKeepsWindow();
    void optionsSaved_data();
    void optionsSaved();
    void applyAllOrNone();
    void openedBesideAHeldLock();
    void amountDecimalsOnlyZeroToFour();
    void postalCode();
    void sealPicture();
    void sealPrintSavedAtOnce();
};

void TestOptions::firstFocusAndTabOrder()
{
    TestEnv env;
    FrmOptions window;
    // showActive makes the window active, so the first box gets focus.
    QVERIFY(showActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.htField(1));
    // Row by row, left to right; the postal-code button takes one stop of
    // its own beside its box.
    QList<int> visited;
    // Thirteen Tab presses visit twelve boxes, because the postal-code button takes one press and
    // matches no box. Only boxes 0 to 15 are recorded.
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int box = 0; box < 16; ++box)
            if (QApplication::focusWidget() == window.htField(box))
                visited << box;
    }
    // 6 comes before 5 and 11 before 10, because the order follows the screen rather than the box
    // numbers. Box 0 is locked and never reached.
    QCOMPARE(visited, (QList<int>{2, 3, 4, 6, 5, 7, 8, 9, 11, 10, 12, 13}));
    // Back from the trade name is the giro account number above it.
    window.htField(1)->setFocus();
    QTest::keyClick(window.htField(1), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window.htField(15));
}

void TestOptions::loneSurrogateSaved()
{
    // Half a surrogate pair (a broken paste) before an apostrophe: the name is
    // saved with a replacement character, not refused by a broken statement.
    TestEnv env;
    FrmOptions window;
    QVERIFY(showActive(&window));
    // QChar(0xD83D) is a high surrogate with no low half after it.
    typeInto(window.htField(1), QStringLiteral("가스") + QChar(0xD83D) + QStringLiteral("'s"));
    QTest::mouseClick(window.btnApply(), Qt::LeftButton);
    // No box at all: the save neither failed nor asked anything.
    QCOMPARE(env.prompt.shown.size(), 0);
    QCOMPARE(office(QStringLiteral("compname")),
             QStringLiteral("가스") + QChar(QChar::ReplacementCharacter) + QStringLiteral("'s"));
}

void TestOptions::opensOnRecord()
{
    TestEnv env;
    // Binds the values, so the test data needs no quoting.
    ExecSQLBind(
        QStringLiteral("UPDATE office SET compname = ?, compsn = ?, addr1 = ? WHERE code = 1"),
        {QStringLiteral("가스나라 상사"), QStringLiteral("123-45-67891"),
         QStringLiteral("서울 중구")});
    FrmOptions window;
    QVERIFY(showActive(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("환경설정"));
    QCOMPARE(window.tabs()->currentIndex(), 0);
    QCOMPARE(window.tabs()->tabText(0), QStringLiteral("     사용자 등록     "));
    QCOMPARE(window.tabs()->tabText(1), QStringLiteral("     환경설정     "));
    QCOMPARE(window.tabs()->tabText(2), QStringLiteral("     출력물     "));
    // Box 0 shows the office code and is locked against editing.
    QCOMPARE(window.htField(0)->text(), QStringLiteral("1"));
    QVERIFY(window.htField(0)->Locked());
    QCOMPARE(window.htField(1)->text(), QStringLiteral("가스나라 상사"));
    QCOMPARE(window.htField(3)->text(), QStringLiteral("123-45-67891"));
    QCOMPARE(window.htField(12)->text(), QStringLiteral("서울 중구"));
    // The giro box shows seven zeros on a record that never set it.
    QCOMPARE(window.htField(15)->text(), QStringLiteral("0000000"));
    // Apply stays off until something changes.
    QVERIFY(!window.btnApply()->isEnabled());
    // Defaults of the other two tabs: the first VAT choice, zero amount decimals and seal printing
    // ticked.
    QVERIFY(window.optMath(0)->isChecked());
    QCOMPARE(window.htQnt()->text(), QStringLiteral("0"));
    QVERIFY(window.chkSeal()->isChecked());
    QVERIFY(window.btnCharge()->isEnabled());
}

void TestOptions::okWithoutChangesWritesNothing()
{
    TestEnv env;
    FrmOptions window;
    QVERIFY(showActive(&window));
    const QStringList before = optionRows();
    // OK with nothing changed still accepts and closes the dialog.
    window.btnOK()->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // No option row was touched and no notice was given.
    QCOMPARE(optionRows(), before);
    QVERIFY(env.prompt.notices.isEmpty());
    // The business name stays as empty as the fixture left it.
    QCOMPARE(office(QStringLiteral("compname")), QString());
}

void TestOptions::businessRecordSaved()
{
    TestEnv env;
    FrmOptions window;
    QVERIFY(showActive(&window));
    const QStringList before = optionRows();
    // Apostrophes in the name and the memo must reach the table intact.
    typeInto(window.htField(1), QStringLiteral("가스나라's 상사"));
    typeInto(window.htField(2), QStringLiteral("홍길동"));
    typeInto(window.htField(8), QStringLiteral("도소매"));
    typeInto(window.htField(9), QStringLiteral("LPG"));
    typeInto(window.htField(14), QStringLiteral("메모 '따옴표'"));
    // Editing marks the office group as waiting and enables Apply.
    QVERIFY(window.isMarked(FrmOptions::OfficeGroup));
    QVERIFY(window.btnApply()->isEnabled());

    window.btnApply()->click();
    QCOMPARE(office(QStringLiteral("compname")), QStringLiteral("가스나라's 상사"));
    QCOMPARE(office(QStringLiteral("ceoname")), QStringLiteral("홍길동"));
    QCOMPARE(office(QStringLiteral("status")), QStringLiteral("도소매"));
    QCOMPARE(office(QStringLiteral("item")), QStringLiteral("LPG"));
    QCOMPARE(office(QStringLiteral("bigo")), QStringLiteral("메모 '따옴표'"));
    // The untouched giro box is stored with its seven zeros.
    QCOMPARE(office(QStringLiteral("ocrno")), QStringLiteral("0000000"));
    QCOMPARE(env.prompt.notices, QStringList{kSavedNotice});
    QVERIFY(!window.btnApply()->isEnabled());
    // A successful Apply clears the mark and disables Apply again.
    QVERIFY(!window.isMarked(FrmOptions::OfficeGroup));
    // Only the business record was waiting, so no option was written.
    QCOMPARE(optionRows(), before);

    // Shown again unchanged.
    FrmOptions again;
    QCOMPARE(again.htField(1)->text(), QStringLiteral("가스나라's 상사"));
    QCOMPARE(again.htField(14)->text(), QStringLiteral("메모 '따옴표'"));
}

// The limits count bytes, two per Hangul syllable. For example, twelve syllables typed into the
// 20-byte name keep ten.
void TestOptions::byteLimits_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("trade name 20 bytes")
        << 1 << QStringLiteral("compname") << QStringLiteral("가나다라마바사아자차카타")
        << QStringLiteral("가나다라마바사아자차");
    QTest::newRow("representative 10 bytes")
        << 2 << QStringLiteral("ceoname") << QStringLiteral("홍길동전우치")
        << QStringLiteral("홍길동전우");
    // "a" plus five syllables is 1 + 10 = 11 bytes. Cutting at 10 would split the last syllable,
    // so it is dropped and 9 bytes remain.
    QTest::newRow("mixed never splits a syllable")
        << 2 << QStringLiteral("ceoname") << QStringLiteral("a홍길동전우")
        << QStringLiteral("a홍길동전");
    QTest::newRow("postal code 7 bytes") << 11 << QStringLiteral("zipcode")
                                         << QStringLiteral("123-4567") << QStringLiteral("123-456");
    QTest::newRow("giro number 10 bytes")
        << 15 << QStringLiteral("ocrno") << QStringLiteral("12345678901")
        << QStringLiteral("1234567890");
    // 30 syllables are 60 bytes; the 50-byte memo keeps 25.
    QTest::newRow("memo 50 bytes")
        << 14 << QStringLiteral("bigo") << QString(30, QChar(0xAC00)) << QString(25, QChar(0xAC00));
    // Of the 22 characters typed, the e-mail keeps the first 20.
    QTest::newRow("e-mail 20 bytes")
        << 10 << QStringLiteral("email") << QStringLiteral("office@gasnara.example")
        << QStringLiteral("office@gasnara.examp");
}

void TestOptions::byteLimits()
{
    QFETCH(int, box);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestEnv env;
    FrmOptions window;
    QVERIFY(showActive(&window));
    typeInto(window.htField(box), typed);
    window.btnApply()->click();
    // Only the stored column is checked, whether the cut happens while typing or while saving.
    QCOMPARE(office(column), stored);
}

void TestOptions::businessNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");

    // Ten digits are grouped 3-2-5.
    QTest::newRow("digits only get dashes")
        << QStringLiteral("1234567891") << QStringLiteral("123-45-67891") << false;
    QTest::newRow("already dashed")
        << QStringLiteral("220-81-12341") << QStringLiteral("220-81-12341") << false;
    // A wrong check digit and a short number are both refused, which leaves the box empty.
    QTest::newRow("wrong check digit") << QStringLiteral("1234567890") << QString() << true;
    QTest::newRow("too short") << QStringLiteral("12345") << QString() << true;
}

void TestOptions::businessNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    TestEnv env;
    // The first row's number passes the checker itself, so that row tests the formatting, not the
    // check.
    QVERIFY(BizNo_Check(QStringLiteral("1234567891")));
    FrmOptions window;
    QVERIFY(showActive(&window));
    typeInto(window.htField(3), typed);
    // Lets the check that runs after typing finish before the box is read.
    QCoreApplication::processEvents();

    QCOMPARE(window.htField(3)->text(), shown);
    if (refused) {
        QCOMPARE(env.prompt.texts(),
                 QStringList{QStringLiteral("형식이 맞지않는 사업자 번호입니다   .\r\n"
                                            "다시 확인 하신 후 입력하여 주십시요.   ")});
        // The refusal box carries the information icon and hands focus back to the number box.
        QCOMPARE(env.prompt.shown.first().request.icon, PromptIcon::Information);
        QCOMPARE(QApplication::focusWidget(), window.htField(3));
    } else {
        QVERIFY(env.prompt.shown.isEmpty());
    }
    // Apply stores whatever the box shows, so a refused number is stored empty.
    window.btnApply()->click();
    QCOMPARE(office(QStringLiteral("compsn")), shown);
}

void TestOptions::missingOfficeRowKeepsWindow()
{
    TestEnv env;
    // With office row 1 gone, the update of the business record has no row to change.
    ExecSQL(QStringLiteral("DELETE FROM office"));
    FrmOptions window;
    QVERIFY(showActive(&window));
    const QStringList before = optionRows();
    typeInto(window.htField(1), QStringLiteral("새 상호"));
    window.tabs()->setCurrentIndex(1);
    // A second change in another group, so the failed save covers both groups.
    typeInto(window.htQnt(), QStringLiteral("2"));

    window.btnOK()->click();
    // One failure box; the window stays open, both groups stay marked and Apply stays on.
    QCOMPARE(env.prompt.texts(), QStringList{kSaveFailed});
    QVERIFY(window.isVisible());
    QVERIFY(window.btnApply()->isEnabled());
    QVERIFY(window.isMarked(FrmOptions::OfficeGroup));
    QVERIFY(window.isMarked(FrmOptions::DecimalsGroup));
    // The decimals change was not stored either, even though the options table was there.
    QCOMPARE(optionRows(), before);
    QVERIFY(env.prompt.notices.isEmpty());
    QCOMPARE(CountRows(QStringLiteral("office")).value(), 0);
}

// Opened while another workstation holds the database: after the one busy
// message the program keeps running with the options it had, and a save
// once the lock is gone changes only what was typed, never the business
// record into the empty boxes a failed read left.
void TestOptions::openedBesideAHeldLock()
{
    TestEnv env;
    QVERIFY(ExecSQL(QStringLiteral("UPDATE office SET compname = '가스나라', ceoname = '홍길동', "
                                   "telno1 = '02-111-2222', addr1 = '서울' WHERE code = 1")) > 0);
    // Five options stored with values other than the defaults. The globals after the failed read
    // then show whether they were kept or reset.
    const struct {
        const char *name;
        const char *value;
    } stored[] = {{"금액소수점수", "2"},
                  {"부가세소수점이하", "2"},
                  {"다음커서위치", "1"},
                  {"입금자동등록", "1"},
                  {"인쇄1원단위", "1"}};
    for (const auto &o : stored)
        QVERIFY(SaveOption(QString::fromUtf8(o.name), QString::fromUtf8(o.value)));
    // ReadOptions loads the options into the globals, as start-up does.
    QVERIFY(ReadOptions());
    QCOMPARE(g_lAmountDecimals, 2L);

    std::unique_ptr<FrmOptions> window;
    {
        // The lock is held only while the window is built. It is released at the closing brace,
        // before the save.
        HeldLock lock(env.dbFile());
        QVERIFY(lock.held());
        window = std::make_unique<FrmOptions>();
        QVERIFY(showActive(window.get()));
        // Exactly one busy-database box.
        QCOMPARE(env.prompt.texts(), QStringList{BusyDatabaseText()});
    }
    QCOMPARE(g_lAmountDecimals, 2L);
    QCOMPARE(g_iVatMath, 2);
    QCOMPARE(g_iNextCursor, 1);
    QCOMPARE(g_iAutoInCost, 1);
    QCOMPARE(g_iPrintWonUnit, 1);
    // The amount-decimals box shows the value held from before the lock.
    QCOMPARE(window->htQnt()->text(), QStringLiteral("2"));

    // Lets pending events run before the prompt record is cleared.
    QCoreApplication::processEvents();
    env.prompt.clear();
    typeInto(window->htField(6), QStringLiteral("02-333-4444"));
    window->btnApply()->click();
    // The fax, the only box typed, is stored.
    QCOMPARE(office(QStringLiteral("fax")), QStringLiteral("02-333-4444"));
    QCOMPARE(office(QStringLiteral("compname")), QStringLiteral("가스나라"));
    QCOMPARE(office(QStringLiteral("ceoname")), QStringLiteral("홍길동"));
    QCOMPARE(office(QStringLiteral("telno1")), QStringLiteral("02-111-2222"));
    QCOMPARE(office(QStringLiteral("addr1")), QStringLiteral("서울"));
    // After the Apply the name box shows the stored name.
    QCOMPARE(window->htField(1)->text(), QStringLiteral("가스나라"));
    // Every option keeps the value stored before the lock.
    for (const auto &o : stored)
        QCOMPARE(option(QString::fromUtf8(o.name)), QString::fromUtf8(o.value));
}

void TestOptions::optionsSaved_data()
{
    QTest::addColumn<QString>("control"); // what the user changes
    QTest::addColumn<QString>("optname");
    QTest::addColumn<QString>("value");

    // Each control name ends in the index the test uses: "optMath2" clicks optMath(2), and
    // "htQnt2" types "2".
    QTest::newRow("VAT rounds up")
        << QStringLiteral("optMath2") << QStringLiteral("부가세소수점이하") << QStringLiteral("2");
    QTest::newRow("VAT rounds half")
        << QStringLiteral("optMath1") << QStringLiteral("부가세소수점이하") << QStringLiteral("1");
    QTest::newRow("two decimals") << QStringLiteral("htQnt2") << QStringLiteral("금액소수점수")
                                  << QStringLiteral("2");
    QTest::newRow("cursor to next customer")
        << QStringLiteral("optCur1") << QStringLiteral("다음커서위치") << QStringLiteral("1");
    QTest::newRow("no automatic payment")
        << QStringLiteral("optAInCost1") << QStringLiteral("입금자동등록") << QStringLiteral("1");
}

void TestOptions::optionsSaved()
{
    QFETCH(QString, control);
    QFETCH(QString, optname);
    QFETCH(QString, value);
    TestEnv env;
    FrmOptions window;
    QVERIFY(showActive(&window));
    // The expected rows start as the current ones, and only the row for optname is rewritten
    // below. Each tested option must therefore already have a row.
    QStringList expected = optionRows();
    window.tabs()->setCurrentIndex(1);
    // Lets the second tab finish showing before its controls are clicked.
    QCoreApplication::processEvents();

    // The last character is the index: "optAInCost1" gives 1.
    const int index = control.right(1).toInt();
    if (control.startsWith(QStringLiteral("htQnt")))
        typeInto(window.htQnt(), QString::number(index));
    else if (control.startsWith(QStringLiteral("optMath")))
        QTest::mouseClick(window.optMath(index), Qt::LeftButton);
    else if (control.startsWith(QStringLiteral("optCur")))
        QTest::mouseClick(window.optCur(index), Qt::LeftButton);
    else
        QTest::mouseClick(window.optAInCost(index), Qt::LeftButton);
    QVERIFY(window.btnApply()->isEnabled());

    window.btnApply()->click();
    QCOMPARE(env.prompt.notices, QStringList{kSavedNotice});
    QVERIFY(!window.btnApply()->isEnabled());
    // Exactly this option changed.
    for (QString &row : expected)
        if (row.startsWith(optname + QLatin1Char('=')))
            row = optname + QLatin1Char('=') + value;
    QCOMPARE(optionRows(), expected);
    const long saved = value.toLong();
    // Picks the global for the option; the int globals widen to long for the comparison.
    const long inGlobal = optname == QStringLiteral("부가세소수점이하") ? g_iVatMath
                          : optname == QStringLiteral("금액소수점수")   ? g_lAmountDecimals
                          : optname == QStringLiteral("다음커서위치")   ? g_iNextCursor
                                                                        : g_iAutoInCost;
    QCOMPARE(inGlobal, saved);

    // Read back from the table into the globals as start-up does.
    g_iVatMath = g_iNextCursor = g_iAutoInCost = -9;
    g_lAmountDecimals = -9;
    QVERIFY(ReadOptions());
    const long reread = optname == QStringLiteral("부가세소수점이하") ? g_iVatMath
                        : optname == QStringLiteral("금액소수점수")   ? g_lAmountDecimals
                        : optname == QStringLiteral("다음커서위치")   ? g_iNextCursor
                                                                      : g_iAutoInCost;
    QCOMPARE(reread, saved);

    // The window opened again shows the saved choice.
    FrmOptions again;
    // The new window reads the stored option and shows it on the same control.
    if (control.startsWith(QStringLiteral("htQnt")))
        QCOMPARE(again.htQnt()->text(), value);
    else if (control.startsWith(QStringLiteral("optMath")))
        QVERIFY(again.optMath(index)->isChecked());
    else if (control.startsWith(QStringLiteral("optCur")))
        QVERIFY(again.optCur(index)->isChecked());
    else
        QVERIFY(again.optAInCost(index)->isChecked());
}

// The business place and the options of one Apply are stored together or
// not at all: the option that cannot be stored gives the only box, nothing
// else changes (neither what came before it nor the globals) and every
// change still waits, with Apply enabled.
void TestOptions::applyAllOrNone()
{
    TestEnv env;
    FrmOptions window;
    QVERIFY(showActive(&window));
    const QStringList before = optionRows();
    const QString nameBefore = office(QStringLiteral("compname"));
    const int vatBefore = g_iVatMath;
    // The trigger aborts every update of the cursor option's row, so that one write fails partway
    // through the save. ExecSQL only has to return a non-negative result here.
    QVERIFY(ExecSQL(QStringLiteral(
                "CREATE TRIGGER cursor_refused BEFORE UPDATE ON options "
                "WHEN new.optname = '다음커서위치' BEGIN SELECT RAISE(ABORT, 'refused'); END")) >=
            0);
    // Changes in three groups: the name, the VAT rounding and the cursor position.
    typeInto(window.htField(1), QStringLiteral("새 상호"));
    window.tabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QTest::mouseClick(window.optMath(2), Qt::LeftButton);
    QTest::mouseClick(window.optCur(1), Qt::LeftButton);

    window.btnOK()->click();
    // Error number 19 is SQLite's constraint code, which RAISE(ABORT) produces; the text after it
    // is the trigger's message.
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("프로그램 수행도중 오류가 발생했습니다.\r\n오류번호 : "
                                        "19\r\n오류내용 : refused")});
    QVERIFY(env.prompt.notices.isEmpty());
    QVERIFY(window.isVisible());
    QVERIFY(window.btnApply()->isEnabled());
    QVERIFY(window.isMarked(FrmOptions::OfficeGroup));
    QVERIFY(window.isMarked(FrmOptions::VatGroup));
    QVERIFY(window.isMarked(FrmOptions::CursorGroup));
    // The VAT option and the name, written in the same save, were not kept either.
    QCOMPARE(optionRows(), before);
    QCOMPARE(office(QStringLiteral("compname")), nameBefore);
    QCOMPARE(g_iVatMath, vatBefore);
}

void TestOptions::amountDecimalsOnlyZeroToFour()
{
    TestEnv env;
    FrmOptions window;
    QVERIFY(showActive(&window));
    window.tabs()->setCurrentIndex(1);
    // 7 is refused, so the box does not show it.
    typeInto(window.htQnt(), QStringLiteral("7"));
    QVERIFY(window.htQnt()->text() != QStringLiteral("7"));
    typeInto(window.htQnt(), QStringLiteral("12"));
    // From "12" the box keeps a number no greater than 4.
    QVERIFY(LeadingNumber(window.htQnt()->text()) <= 4);
    typeInto(window.htQnt(), QStringLiteral("4"));
    // 4 is accepted as typed.
    QCOMPARE(window.htQnt()->text(), QStringLiteral("4"));
    window.btnOK()->click();
    QCOMPARE(option(QStringLiteral("금액소수점수")), QStringLiteral("4"));
    // OK stores the option and sets the global.
    QCOMPARE(g_lAmountDecimals, 4L);
}

void TestOptions::postalCode()
{
    TestEnv env;
    // An address is set up so that changing the postal code has something to clear.
    ExecSQLBind(QStringLiteral("UPDATE office SET zipcode = '100-101', addr1 = ?, addr2 = ? "
                               "WHERE code = 1"),
                {QStringLiteral("서울 중구 을지로"), QStringLiteral("1층")});
    FrmOptions window;
    QVERIFY(showActive(&window));
    QCOMPARE(window.htField(12)->text(), QStringLiteral("서울 중구 을지로"));

    // A new postal code empties the address; Enter with an empty address
    // goes on to the second address line.
    window.htField(11)->setFocus();
    // Backspace followed by a digit changes the stored code.
    QTest::keyClick(window.htField(11), Qt::Key_Backspace);
    typeText(window.htField(11), QStringLiteral("2"));
    QCOMPARE(window.htField(12)->text(), QString());
    QCOMPARE(window.htField(13)->text(), QString());
    QTest::keyClick(window.htField(11), Qt::Key_Return);
    // With the address empty, Enter moves on to box 13.
    QCOMPARE(QApplication::focusWidget(), window.htField(13));

    // With an address already there, Enter goes to the memo.
    typeInto(window.htField(12), QStringLiteral("부산 동구"));
    window.htField(11)->setFocus();
    QTest::keyClick(window.htField(11), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window.htField(14));

    // The postal button finds the code and address of a town.
    InstallCustomerLookups();
    // The lookups and the post database give the postal button something to search.
    QVERIFY(MakePostDatabase());
    typeInto(window.htField(11), QStringLiteral("도룡"));
    window.btnCharge()->click();
    QCOMPARE(window.htField(11)->text(), QStringLiteral("305-340"));
    QCOMPARE(window.htField(12)->text(), QStringLiteral("대전 유성구 도룡동"));
    // After a match, focus goes to the second address line.
    QCOMPARE(QApplication::focusWidget(), window.htField(13));
    // Enter with an empty address searches too; nothing found keeps the code.
    typeInto(window.htField(11), QStringLiteral("없는동"));
    env.prompt.clear();
    window.htField(11)->setFocus();
    QTest::keyClick(window.htField(11), Qt::Key_Return);
    QCOMPARE(env.prompt.texts(), QStringList{QStringLiteral("해당 주소를 찾을 수 없습니다.")});
    // The text that found nothing stays in the code box, and the address stays empty.
    QCOMPARE(window.htField(11)->text(), QStringLiteral("없는동"));
    QCOMPARE(window.htField(12)->text(), QString());
}

void TestOptions::sealPicture()
{
    TestEnv env;
    // The seal file lies in the Image folder under the program path.
    const QString seal = makePicture(env.appPath() + QStringLiteral("/Image/seal.png"));
    QVERIFY(!seal.isEmpty());
    FrmOptions window;
    QVERIFY(showActive(&window));
    window.tabs()->setCurrentIndex(2);
    // The third tab shows no picture while no seal path is stored.
    QVERIFY(window.imgPic()->pixmap().isNull());

    // Cancelled: nothing stored, nothing shown.
    window.cmdSeal()->click();
    // No file is queued, so the dialog returns nothing and the click counts as a cancel.
    QVERIFY(!SettingExists(g_sAppTitle, QStringLiteral("Config"),
                           QStringLiteral("세금계산서_공급자도장경로")));
    QVERIFY(window.imgPic()->pixmap().isNull());

    // Chosen: stored at once and shown, even if the window is then cancelled.
    env.prompt.files.enqueue(seal);
    window.cmdSeal()->click();
    // The path is stored with native separators.
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Config"),
                        QStringLiteral("세금계산서_공급자도장경로")),
             QDir::toNativeSeparators(seal));
    QCOMPARE(window.imgPic()->pixmap().size(), QSize(24, 24));
    // The same picture also appears in a second label.
    QCOMPARE(window.picSign()->pixmap().size(), QSize(24, 24));
    window.btnCancel()->click();
    // Cancel does not remove the stored path.
    QVERIFY(SettingExists(g_sAppTitle, QStringLiteral("Config"),
                          QStringLiteral("세금계산서_공급자도장경로")));

    // A seal file that is gone shows nothing and says nothing.
    QVERIFY(QFile::remove(seal));
    FrmOptions again;
    // The missing file leaves the picture empty, with no box shown.
    QVERIFY(again.imgPic()->pixmap().isNull());
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestOptions::sealPrintSavedAtOnce()
{
    TestEnv env;
    FrmOptions window;
    QVERIFY(showActive(&window));
    window.tabs()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    // The box starts ticked, as opensOnRecord checks, so this click unticks it and writes "0" at
    // once.
    QTest::mouseClick(window.chkSeal(), Qt::LeftButton);
    QCOMPARE(
        GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("세금계산서_도장인쇄")),
        QStringLiteral("0"));
    // Cancel does not undo the stored "0".
    window.btnCancel()->click();
    QCOMPARE(
        GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("세금계산서_도장인쇄")),
        QStringLiteral("0"));
    FrmOptions again;
    // A new window reads the setting and shows the box unticked.
    QVERIFY(!again.chkSeal()->isChecked());
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
