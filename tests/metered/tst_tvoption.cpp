// "체적검침 환경 설정" and "세입자 변경", opened from the reading window and
// used with the keys: options with their defaults and checks, the regulator
// prices cell by cell, and a tenant change with its settlement.
#include "MeteredFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "data/modMainFunction.h"
#include "data/modOptions.h"
#include "data/modVolumeBalance.h"
#include "metered/FrmMove.h"
#include "metered/FrmTVOption.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "HeldLock.h"

// Each private slot runs as one Qt Test case, with init before it and cleanup after it; a slot
// ending in _data supplies the rows that the slot of the same name runs once per row.
class TestTVOption : public QObject
{
    Q_OBJECT

private slots:
    // Every case starts from a fresh environment and the metered fixture with no extra rows, so
    // database changes never carry from one case to the next.
    void init();
    void cleanup();
    void defaultsAndSave();
    void saveAllOrNone();
    void dueDayCheck();
    void rateRange_data();
    void rateRange();
    void regulators();
    void regulatorDelete();
    void regulatorsBesideAHeldLock_data();
    void regulatorsBesideAHeldLock();
    void openedBesideAHeldLock_data();
    void openedBesideAHeldLock();
    void dueDates_data();
    void dueDates();
    void tenantPanels();
    void tenantChoices_data();
    void tenantChoices();
    void tenantCollectedElsewhere();
    void tenantSettlementLimit_data();
    void tenantSettlementLimit();

private:
    // Holds the recorded prompts (texts, notices and queued answers) and the database file that
    // HeldLock and meteredElsewhere open.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<MainCloser> m_closer;
};

void TestTVOption::init()
{
    // Zero amount decimals make money show as whole won, which is why the expected texts read
    // "16,000" rather than with a fraction.
    m_env = std::make_unique<TestEnv>();
    m_closer = std::make_unique<MainCloser>();
    loadMeteredFixture(*m_env);
    g_lAmountDecimals = 0;
}

void TestTVOption::cleanup()
{
    // Released in reverse order of creation in init.
    m_closer.reset();
    m_env.reset();
}

void TestTVOption::defaultsAndSave()
{
    // The options dialog is reachable here only through the reading window's button, so that
    // window is opened first.
    FrmTradeV *reading = openReadingWindow();
    QVERIFY(reading);
    QVERIFY(reading->btnVolumOption->isEnabled());
    // The handler is registered before the click that opens the dialog; its lambda works on the
    // dialog while it is open, and F2 at the end saves it.
    onModal<FrmTVOption>(this, [](FrmTVOption *d) {
        // The defaults of an empty options table.
        QCOMPARE(d->cmbDelay->Text(), QStringLiteral("적용안함"));
        QVERIFY(d->optMath[1]->isChecked());
        QCOMPARE(d->htDRate->Text(), QStringLiteral("0"));
        QVERIFY(d->optEndGiro[0]->isChecked());
        QCOMPARE(d->htGiroEnd->Text(), QStringLiteral("1"));
        QVERIFY(!d->htGiroEnd->isEnabled());
        // List index 2 and radio index 2 are stored as "2", and optEndGiro[1] as "1", matching the
        // option values checked after the click.
        d->cmbDelay->setListIndex(2);
        d->optMath[2]->click();
        d->htDRate->setText(QStringLiteral("2.5"));
        d->optEndGiro[1]->click();
        // The due-day box is enabled only after optEndGiro[1] is chosen, which the defaults show
        // disabled.
        typeInto(d->htGiroEnd, QStringLiteral("15"));
        QTest::keyClick(d->htGiroEnd, Qt::Key_F2);
    });
    reading->btnVolumOption->click();
    QCOMPARE(GetOption(QStringLiteral("연체료적용방법"), QString()).value(), QStringLiteral("2"));
    QCOMPARE(GetOption(QStringLiteral("연체료사사오입"), QString()).value(), QStringLiteral("2"));
    QCOMPARE(GetOption(QStringLiteral("연체료"), QString()).value(), QStringLiteral("2.5"));
    QCOMPARE(GetOption(QStringLiteral("납부마감선택"), QString()).value(), QStringLiteral("1"));
    QCOMPARE(GetOption(QStringLiteral("납부마감일"), QString()).value(), QStringLiteral("15"));
    QCOMPARE(m_env->prompt.notices.last(), QStringLiteral("저장되었습니다."));
    // The open reading window bills with the new values at once.
    QCOMPARE(reading->g_iDelayMethod, 2);
    QCOMPARE(reading->g_iVolumeMath, 2);
    QCOMPARE(reading->g_iDelayRate.toText(1), QStringLiteral("2.5"));

    // Values this window never writes open as the defaults.
    QVERIFY(SaveOption(QStringLiteral("연체료적용방법"), QStringLiteral("7")));
    QVERIFY(SaveOption(QStringLiteral("연체료"), QStringLiteral("abc")));
    const Read<VolumeOptions> o = ReadVolumeOptions();
    QVERIFY(o.ok());
    QCOMPARE(o.value().delayMethod, 0);
    QCOMPARE(o.value().delayRate, QStringLiteral("0"));
}

// The options of one save are stored together or not at all: when one
// cannot be stored, its box is the only one, none of them changes (not even
// those before it), "저장되었습니다." is not shown and the window stays open.
void TestTVOption::saveAllOrNone()
{
    // Shown directly rather than modally, so the dialog is still there to test for visibility
    // after the refused save.
    FrmTVOption d;
    QVERIFY(showActive(&d));
    const QString rateBefore = GetOption(QStringLiteral("연체료"), QString()).value();
    // RAISE(ABORT) fails the statement with SQLite result code 19, which is the number the error
    // text below carries.
    QVERIFY(ExecSQL(QStringLiteral(
                "CREATE TRIGGER math_refused BEFORE UPDATE ON options "
                "WHEN new.optname = '연체료사사오입' BEGIN SELECT RAISE(ABORT, 'refused'); END")) >=
            0);
    // Cleared so that texts() holds only what the save itself shows.
    m_env->prompt.clear();
    d.htDRate->setText(QStringLiteral("2.5"));
    d.optMath[0]->click();
    QTest::mouseClick(d.btnSave, Qt::LeftButton);
    QCOMPARE(m_env->prompt.texts(),
             QStringList{QStringLiteral("프로그램 수행도중 오류가 발생했습니다.\r\n오류번호 : "
                                        "19\r\n오류내용 : refused")});
    QVERIFY(m_env->prompt.notices.isEmpty());
    QVERIFY(d.isVisible());
    // The rate is checked because 2.5 was typed for it; it must still read as it did before the
    // save.
    QCOMPARE(GetOption(QStringLiteral("연체료"), QString()).value(), rateBefore);
}

void TestTVOption::dueDayCheck()
{
    FrmTVOption d;
    QVERIFY(showActive(&d));
    // Typing 28 triggers the check at once, before any save: a message, the box back to 1 and the
    // rule back to optEndGiro[0].
    d.optEndGiro[1]->click();
    typeInto(d.htGiroEnd, QStringLiteral("28"));
    QCOMPARE(
        m_env->prompt.lastText(),
        QStringLiteral("설정일이 당월 말일보다 큽니다. 납부마감일은 당월 말일로 선택 됩니다.   "));
    QCOMPARE(d.htGiroEnd->Text(), QStringLiteral("1"));
    QVERIFY(d.optEndGiro[0]->isChecked());
    d.optEndGiro[1]->click();
    // A day of 0 gets its own message, but unlike 28 it leaves optEndGiro[1] chosen.
    typeInto(d.htGiroEnd, QStringLiteral("0"));
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("1보다 작은 수를 넣을 수 없습니다. "));
    QVERIFY(d.optEndGiro[1]->isChecked());
    // F2 while the box still holds a day beyond 27 checks it first.
    typeOver(d.htGiroEnd, QStringLiteral("30"));
    // The save goes through with the corrected values: rule "0" and day "1", not 30.
    QTest::keyClick(d.htGiroEnd, Qt::Key_F2);
    QCOMPARE(GetOption(QStringLiteral("납부마감선택"), QString()).value(), QStringLiteral("0"));
    QCOMPARE(GetOption(QStringLiteral("납부마감일"), QStringLiteral("1")).value(),
             QStringLiteral("1"));
}

void TestTVOption::rateRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // "" when refused
    // Each refused entry leaves stored empty; the large and 20-digit values are far beyond 100 and
    // must be refused like 101.
    QTest::newRow("above 100") << "101"
                               << "";
    QTest::newRow("100 billion") << "100000000000"
                                 << "";
    QTest::newRow("20 digits") << "12345678901234567890"
                               << "";
    QTest::newRow("negative") << "-1"
                              << "";
    QTest::newRow("100") << "100"
                         << "100";
    // Both ends, 0 and 100, are accepted.
    QTest::newRow("0") << "0"
                       << "0";
    // The point typed goes in where the caret is, not before the first digit.
    QTest::newRow("with decimals") << "3.5"
                                   << "3.5";
}

// The business's late-fee rate is a percentage: outside 0-100 it is refused
// with the range named, and no option of the dialog is stored.
void TestTVOption::rateRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // A known rate of 3 lets the refused cases show that nothing was overwritten.
    QVERIFY(SaveOption(QStringLiteral("연체료"), QStringLiteral("3")));
    FrmTVOption d;
    QVERIFY(showActive(&d));
    // Method 1 is chosen so that an accepted save stores "1", while a refused one leaves the
    // method absent and read with its default "0".
    d.cmbDelay->setListIndex(1);
    typeOver(d.htDRate, typed);
    QTest::keyClick(d.htDRate, Qt::Key_F2);
    if (stored.isEmpty()) {
        QCOMPARE(m_env->prompt.texts(), QStringList{LateFeeRateRangeText()});
        QVERIFY(d.isVisible());
        // After the message, focus returns to the rate box so the clerk can correct it.
        QCOMPARE(QApplication::focusWidget(), d.htDRate);
        QCOMPARE(GetOption(QStringLiteral("연체료"), QString()).value(), QStringLiteral("3"));
        QCOMPARE(GetOption(QStringLiteral("연체료적용방법"), QStringLiteral("0")).value(),
                 QStringLiteral("0"));
    } else {
        QVERIFY(m_env->prompt.texts().isEmpty());
        QCOMPARE(GetOption(QStringLiteral("연체료"), QString()).value(), stored);
        QCOMPARE(GetOption(QStringLiteral("연체료적용방법"), QString()).value(),
                 QStringLiteral("1"));
    }
}

void TestTVOption::regulators()
{
    // A second row with pressure 280 makes the grid list 280 twice, which the rename below relies
    // on.
    QVERIFY(ExecSQL(QStringLiteral(
                "INSERT INTO volume (code, gover, cost) VALUES (4, '280', 1600)")) > 0);
    FrmTVOption d;
    QVERIFY(showActive(&d));
    SpreadGrid *g = d.spList;
    QCOMPARE(gridColumn(g, 1), (QStringList{QStringLiteral("280"), QStringLiteral("280"),
                                            QStringLiteral("300"), QString()}));
    QCOMPARE(SpreadGetText(g, 2, 1), QStringLiteral("mmH20"));
    // A rename changes every row of that pressure.
    typeCell(g, 1, 1, QStringLiteral("290"));
    QCOMPARE(CountRows(QStringLiteral("volume"), QStringLiteral("gover = '290'")).value(), 2L);
    QCOMPARE(SpreadGetText(g, 1, 2), QStringLiteral("290"));
    // A price after Yes, kept after No.
    m_env->prompt.answers.enqueue(vbYes);
    typeCell(g, 3, 3, QStringLiteral("2100"));
    QCOMPARE(GetValue(QStringLiteral("SELECT cost FROM volume WHERE code = 3")).value().toString(),
             QStringLiteral("2100"));
    m_env->prompt.answers.enqueue(vbNo);
    typeCell(g, 3, 3, QStringLiteral("9999"));
    QCOMPARE(GetValue(QStringLiteral("SELECT cost FROM volume WHERE code = 3")).value().toString(),
             QStringLiteral("2100"));
    QCOMPARE(SpreadGetText(g, 3, 3), QStringLiteral("2100"));
    // A price on the blank row is refused; a name there inserts a row.
    typeCell(g, 3, 4, QStringLiteral("500"));
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("압력조정기를 입력하여주십시요."));
    QCOMPARE(CountRows(QStringLiteral("volume")).value(), 4L);
    // A name on the blank row inserts a regulator with price 0; the grid grows to five rows to
    // keep a blank one at the end.
    typeCell(g, 1, 4, QStringLiteral("350"));
    QCOMPARE(
        GetValue(QStringLiteral("SELECT cost FROM volume WHERE gover = '350'")).value().toString(),
        QStringLiteral("0"));
    QCOMPARE(g->MaxRows(), 5);
    QVERIFY(!SpreadGetText(g, 4, 4).isEmpty());

    // A rename failing half-way leaves every row as before.
    QVERIFY(ExecSQL(QStringLiteral("CREATE TRIGGER refuse_code4 BEFORE UPDATE ON volume WHEN "
                                   "OLD.code = 4 BEGIN SELECT RAISE(ABORT, 'refused'); END")) >= 0);
    typeCell(g, 1, 1, QStringLiteral("295"));
    QCOMPARE(CountRows(QStringLiteral("volume"), QStringLiteral("gover = '290'")).value(), 2L);
    QCOMPARE(SpreadGetText(g, 1, 1), QStringLiteral("290"));
}

void TestTVOption::regulatorDelete()
{
    // Pressure 400 with code 5 is assigned to no customer, so it is the one row that can be
    // deleted.
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO volume (code, gover, cost) VALUES (5, '400', 0)")) >
            0);
    FrmTVOption d;
    QVERIFY(showActive(&d));
    SpreadGrid *g = d.spList;
    // Used by customers: refused without a question.
    g->SetActiveCell(1, 1);
    QTest::keyClick(g, Qt::Key_F4);
    QVERIFY(m_env->prompt.lastText().contains(QStringLiteral("거래처")));
    QCOMPARE(CountRows(QStringLiteral("volume")).value(), 4L);
    // Unused: asked, deleted, a blank row again at the end.
    g->SetActiveCell(1, 3);
    m_env->prompt.answers.enqueue(vbYes);
    d.btnRecDel->click();
    QCOMPARE(CountRows(QStringLiteral("volume"), QStringLiteral("code = 5")).value(), 0L);
    QCOMPARE(gridColumn(g, 1),
             (QStringList{QStringLiteral("280"), QStringLiteral("300"), QString()}));
}

void TestTVOption::regulatorsBesideAHeldLock_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the column afterwards, split by '|'
    // With two regulators the grid has three rows, so row 3 is the blank row and typing a name
    // there would insert.
    QTest::newRow("a new regulator") << 1 << 3 << "320"
                                     << "280|300|";
    // The expected column is the one in the table (1500 and 2000); the typed 1800 must not stay in
    // the grid.
    QTest::newRow("a price") << 3 << 1 << "1800"
                             << "1500|2000|";
    QTest::newRow("a name") << 1 << 2 << "310"
                            << "280|300|";
}

// A regulator typed while another workstation holds the database: the busy
// message alone (no question, no "not saved" after it), nothing stored, and
// the list shows what is stored: never a price of 0 from a stored price
// that could not be read.
void TestTVOption::regulatorsBesideAHeldLock()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    FrmTVOption d;
    QVERIFY(showActive(&d));
    SpreadGrid *g = d.spList;
    QCOMPARE(g->MaxRows(), 3);
    // A single string built from every volume row, compared after the lock to prove that nothing
    // was written.
    const QString stored = GetValue(QStringLiteral("SELECT group_concat(code || gover || cost) "
                                                   "FROM volume"))
                               .value()
                               .toString();
    m_env->prompt.clear();
    // Queued in case the edit asks for confirmation; the check of texts() below still requires
    // that only the busy message was shown.
    m_env->prompt.answers.enqueue(vbNo);
    {
        // The edit and settle both run inside this block, while the lock object lives; the checks
        // follow once it is out of scope.
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        typeCell(g, col, row, typed);
        settle();
    }
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(GetValue(QStringLiteral("SELECT group_concat(code || gover || cost) FROM volume"))
                 .value()
                 .toString(),
             stored);
    QCOMPARE(gridColumn(g, col).join(QLatin1Char('|')), shown);
    // Neither a stored insert nor a stray blank row may add a row to the grid.
    QCOMPARE(g->MaxRows(), 3);
}

void TestTVOption::openedBesideAHeldLock_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("stored"); // the options afterwards
    // The five options inserted by the test, joined in name order in the form that the options
    // lambda returns.
    const QString asStored = QStringLiteral("납부마감선택=1|납부마감일=15|연체료=3|"
                                            "연체료사사오입=2|연체료적용방법=1");
    QTest::newRow("saved as it opened") << "" << asStored;
    QTest::newRow("the rate typed") << "rate"
                                    << "납부마감선택=1|납부마감일=15|연체료=4.5|"
                                       "연체료사사오입=2|연체료적용방법=1";
    QTest::newRow("the method chosen") << "method"
                                       << "납부마감선택=1|납부마감일=15|연체료=3|"
                                          "연체료사사오입=2|연체료적용방법=2";
    // Choosing optEndGiro[0] changes only the rule to "0"; the day stays 15 even though that rule
    // does not use it.
    QTest::newRow("the due rule chosen") << "rule"
                                         << "납부마감선택=0|납부마감일=15|연체료=3|"
                                            "연체료사사오입=2|연체료적용방법=1";
}

// Opened while another workstation holds the database: one busy message,
// and every option box empty, nothing chosen (no default stands for a value
// that was never read). Saved once the lock is gone, the boxes the clerk
// left take the stored values; only what the clerk changed changes.
void TestTVOption::openedBesideAHeldLock()
{
    QFETCH(QString, change);
    QFETCH(QString, stored);
    // ExecSQL returns the number of rows inserted, five here.
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES "
                                   "('연체료', '3'), ('연체료적용방법', '1'), "
                                   "('연체료사사오입', '2'), ('납부마감선택', '1'), "
                                   "('납부마감일', '15')")) == 5);
    // Reads the five options in name order as "name=value" pairs joined by '|', the format of the
    // stored column.
    auto options = [] {
        return GetValue(QStringLiteral("SELECT group_concat(optname || '=' || optvalue, '|') FROM "
                                       "(SELECT * FROM options WHERE optname IN ('연체료', "
                                       "'연체료적용방법', '연체료사사오입', '납부마감선택', "
                                       "'납부마감일') ORDER BY optname)"))
            .value()
            .toString();
    };
    m_env->prompt.clear();
    std::unique_ptr<FrmTVOption> d;
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        // Constructed while the lock is held, so its load fails; the checks below require every
        // control left empty rather than set to a default.
        d = std::make_unique<FrmTVOption>();
    }
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(d->cmbDelay->ListIndex(), -1);
    QCOMPARE(d->htDRate->Text(), QString());
    QCOMPARE(d->htGiroEnd->Text(), QString());
    for (QRadioButton *b :
         {d->optMath[0], d->optMath[1], d->optMath[2], d->optEndGiro[0], d->optEndGiro[1]})
        QVERIFY(!b->isChecked());
    // Shown only after the lock is gone, so the save below can write.
    QVERIFY(showActive(d.get()));
    if (change == QLatin1String("rate"))
        typeInto(d->htDRate, QStringLiteral("4.5"));
    else if (change == QLatin1String("method"))
        d->cmbDelay->setListIndex(2);
    else if (change == QLatin1String("rule"))
        d->optEndGiro[0]->click();
    // Cleared so that the save must add no text and exactly one notice.
    m_env->prompt.clear();
    QTest::mouseClick(d->btnSave, Qt::LeftButton);
    QCOMPARE(m_env->prompt.texts(), QStringList());
    QCOMPARE(m_env->prompt.notices, QStringList{QStringLiteral("저장되었습니다.")});
    QCOMPARE(options(), stored);
}

void TestTVOption::dueDates_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("due");
    // Rule 0 gives the last day of the month itself, with the day ignored: February 2012 ends on
    // the 29th, February 2026 on the 28th.
    QTest::newRow("leap February") << "2012-02" << 0 << 1 << "2012-02-29";
    QTest::newRow("February") << "2026-02" << 0 << 1 << "2026-02-28";
    QTest::newRow("April") << "2026-04" << 0 << 1 << "2026-04-30";
    // Rule 1 gives the chosen day of the next month: 2026-12 with day 7 becomes 2027-01-07,
    // crossing the year and padding the day to two digits.
    QTest::newRow("next month") << "2012-02" << 1 << 25 << "2012-03-25";
    QTest::newRow("two-digit day") << "2026-12" << 1 << 7 << "2027-01-07";
}

void TestTVOption::dueDates()
{
    QFETCH(QString, month);
    QFETCH(int, rule);
    QFETCH(int, day);
    QFETCH(QString, due);
    QCOMPARE(GiroDueDate(month, rule, day), due);
}

void TestTVOption::tenantPanels()
{
    FrmTradeV *reading = openReadingWindow();
    QVERIFY(reading);
    // Row 1 of the reading grid is the customer the move window opens for.
    reading->spList->SetActiveCell(rgCurrent, 1);
    QString name, balance, regulator, price;
    onModal<FrmMove>(this, [&](FrmMove *d) {
        name = d->pnlName[0]->text();
        balance = d->pnlName[1]->text();
        regulator = d->pnlName[2]->text();
        price = d->pnlName[3]->text();
        d->btnClose->click();
    });
    // The click opens FrmMove modally; the handler above copies its panels and closes it.
    reading->btnMove->click();
    QCOMPARE(name, QStringLiteral("가나식당"));
    QCOMPARE(balance, QStringLiteral("16,000"));
    // The regulator panel joins the pressure and the unit with a trailing space, and money shows
    // with grouping: 1,500.
    QCOMPARE(regulator, QStringLiteral("280 mmH20 "));
    QCOMPARE(price, QStringLiteral("1,500"));
    // Closing writes nothing.
    QCOMPARE(CountRows(QStringLiteral("vincost")).value(), 2L);

    // A customer whose regulator row is missing still shows its balance.
    QVERIFY(ExecSQL(QStringLiteral("UPDATE custom SET f_volume = 77 WHERE code = 11")) > 0);
    FrmMove d;
    d.m_iCCode = 11;
    d.DispCustom(11);
    QCOMPARE(d.pnlName[1]->text(), QStringLiteral("10,000"));
    QCOMPARE(d.pnlName[2]->text(), QString());
    QCOMPARE(d.htField[0]->Text(), QStringLiteral("10000"));
}

void TestTVOption::tenantChoices_data()
{
    QTest::addColumn<bool>("changeRegulator");
    QTest::addColumn<bool>("settle");
    // An empty typedPaid keeps the paid box as proposed, which is the whole balance.
    QTest::addColumn<QString>("typedPaid"); // "" = the proposed balance
    QTest::addColumn<QString>("dc");

    QTest::newRow("nothing") << false << false << ""
                             << "0";
    QTest::newRow("regulator only") << true << false << ""
                                    << "0";
    QTest::newRow("settled in full") << false << true << ""
                                     << "0";
    // With a balance of 16000 and 9000 paid, the remaining 7000 goes into the DC box: 9000 + 7000
    // = 16000.
    QTest::newRow("paid less, the rest as DC") << true << true << "9000"
                                               << "7000";
}

void TestTVOption::tenantChoices()
{
    QFETCH(bool, changeRegulator);
    QFETCH(bool, settle);
    QFETCH(QString, typedPaid);
    QFETCH(QString, dc);
    FrmMove d;
    d.m_iCCode = 10;
    d.DispCustom(10);
    QVERIFY(showActive(&d));
    // Each combo entry joins the pressure and the price with '_'.
    QCOMPARE(d.cmbVolume->List(0), QStringLiteral("280_1,500"));
    if (changeRegulator) {
        // optVolume[1] allows a new regulator; list entry 1 is pressure 300 at 2,000, stored below
        // as code 3.
        d.optVolume[1]->click();
        d.cmbVolume->setListIndex(1);
        QCOMPARE(d.pnlName[4]->text(), QStringLiteral("2,000"));
    }
    if (settle) {
        d.optUnCost[0]->click();
        if (!typedPaid.isEmpty())
            typeInto(d.htField[0], typedPaid);
        QCOMPARE(d.htField[1]->Text(), dc);
    }
    // Process stores everything at once; a settlement adds one collection row with staff '00',
    // cash, the balance before settling (16000) and the DC, after which the balance is 0.
    QVERIFY(d.Process());
    QCOMPARE(
        GetValue(QStringLiteral("SELECT f_volume FROM custom WHERE code = 10")).value().toString(),
        changeRegulator ? QStringLiteral("3") : QStringLiteral("2"));
    QCOMPARE(CountRows(QStringLiteral("vincost"), QStringLiteral("f_custom = 10")).value(),
             settle ? 2L : 1L);
    if (settle) {
        Recordset rs;
        QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT * FROM vincost WHERE f_custom = 10 AND "
                                                  "f_staff = '00'"))
                     .value(),
                 1);
        QCOMPARE(rs.Text(QStringLiteral("sdate")), QStringLiteral("2026-12-14"));
        QCOMPARE(rs.Text(QStringLiteral("ikname")), QStringLiteral("현금"));
        QCOMPARE(rs.Text(QStringLiteral("atuncost")), QStringLiteral("16000"));
        QCOMPARE(rs.Text(QStringLiteral("idc")), dc);
        QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("0"));
    }
}

void TestTVOption::tenantCollectedElsewhere()
{
    FrmMove d;
    d.m_iCCode = 10;
    d.DispCustom(10);
    d.optUnCost[0]->click();
    d.optVolume[1]->click();
    // Another connection adds a 4000 collection after the form read a balance of 16000.
    meteredElsewhere(m_env->dbFile(),
                     QStringLiteral("INSERT INTO vincost (sdate, f_custom, incost, f_staff) "
                                    "VALUES ('2026-12-14', 10, 4000, '02')"));
    // Process sees that the balance has changed and stores nothing, neither the settlement nor the
    // regulator change.
    QVERIFY(!d.Process());
    // Nothing written; the boxes show the fresh balance.
    QCOMPARE(CountRows(QStringLiteral("vincost"), QStringLiteral("f_staff = '00'")).value(), 0L);
    QCOMPARE(
        GetValue(QStringLiteral("SELECT f_volume FROM custom WHERE code = 10")).value().toString(),
        QStringLiteral("2"));
    // The form reloads the new balance, 16000 - 4000 = 12000, so a second Process settles exactly
    // that and leaves 0.
    QCOMPARE(d.pnlName[1]->text(), QStringLiteral("12,000"));
    QCOMPARE(d.htField[0]->Text(), QStringLiteral("12000"));
    QVERIFY(d.Process());
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("0"));
}

void TestTVOption::tenantSettlementLimit_data()
{
    QTest::addColumn<int>("box"); // 0 paid, 1 DC
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    // 99,999,999,999 is accepted; 100,000,000,000 and above are refused, in the paid box and in
    // the DC box alike.
    QTest::newRow("paid at the limit") << 0 << "99999999999" << true;
    QTest::newRow("paid one won above") << 0 << "100000000000" << false;
    QTest::newRow("paid five times the limit") << 0 << "500000000000" << false;
    QTest::newRow("DC one won above") << 1 << "100000000000" << false;
}

void TestTVOption::tenantSettlementLimit()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    FrmMove d;
    d.m_iCCode = 10;
    d.DispCustom(10);
    QVERIFY(showActive(&d));
    d.optUnCost[0]->click();
    typeInto(d.htField[box], typed);
    // F2 on the form saves as Process does; a refusal shows the money limit message and keeps the
    // form open with nothing stored.
    QTest::keyClick(&d, Qt::Key_F2);
    QCOMPARE(CountRows(QStringLiteral("vincost"), QStringLiteral("f_staff = '00'")).value(),
             stored ? 1L : 0L);
    if (stored) {
        QCOMPARE(GetValue(QStringLiteral("SELECT incost FROM vincost WHERE f_staff = '00'"))
                     .value()
                     .toString(),
                 typed);
    } else {
        QCOMPARE(m_env->prompt.lastText(), Money::limitText());
        QVERIFY(d.isVisible());
    }
}

// QTEST_MAIN supplies main, and the moc include is needed because a Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestTVOption)
#include "tst_tvoption.moc"
