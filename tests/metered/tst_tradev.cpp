// The meter-reading window used as the office uses it: the month's list by
// kind and building, bills made by typing the current reading, edits of a
// bill answered Yes and No, refusals, ticks, deletes and a second workstation.
#include "MeteredFixture.h"

#include "controls/FrmCalendar.h"
#include "controls/HCCombo.h"
#include "data/modVolumeBalance.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Each slot below runs against a fresh fixture built in init() and torn down in cleanup(), so no
// test sees bills, options or staff handlers left by another.
class TestTradeV : public QObject
{
    Q_OBJECT

private slots:
    // Builds the environment, then the main-window closer, then loads the metered fixture and the
    // staff lookup; g_lAmountDecimals is a global, so it is set back to 0 here for every test,
    // whatever the previous one left.
    void init();
    void cleanup();
    void listing_data();
    void listing();
    void monthsAndPanels();
    void newBill_data();
    void newBill();
    void readingBelowAndCredit();
    void rateOutsideRange_data();
    void rateOutsideRange();
    void edits_data();
    void edits();
    void refusedWithoutBill_data();
    void refusedWithoutBill();
    void readerLookup();
    void ticksAndDelete();
    void billedElsewhere();
    void arrearsAfterLaterBills();
    void billBeyondTheLimit_data();
    void billBeyondTheLimit();

private:
    FrmTradeV *open(int kind);
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<MainCloser> m_closer;
};

void TestTradeV::init()
{
    m_env = std::make_unique<TestEnv>();
    m_closer = std::make_unique<MainCloser>();
    loadMeteredFixture(*m_env);
    installStaffLookup();
    g_lAmountDecimals = 0;
}

// Tears down in the reverse of init(): the closer goes while the environment still exists, and the
// staff search handler is cleared because readerLookup installs one whose lambda captures a local
// of that test.
void TestTradeV::cleanup()
{
    m_closer.reset();
    SetSearchMasterHandler(SearchStaff, nullptr);
    m_env.reset();
}

// Kind 0 is the window's own starting choice, so only kinds 1 and 2 click a radio button; a null
// window from openReadingWindow is passed straight back for the caller's QVERIFY.
FrmTradeV *TestTradeV::open(int kind)
{
    FrmTradeV *w = openReadingWindow();
    if (w && kind != 0)
        w->optKind[kind]->click();
    return w;
}

// One row per way of filtering the list: kind 0 ordinary customers, 1 buildings, 2 all; building
// is a cmbStruct list index, or -1 to keep the one the window picks.
void TestTradeV::listing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("building"); // cmbStruct list index
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("previous");

    QTest::newRow("ordinary") << 0 << -1 << QStringList{QStringLiteral("가나식당")}
                              << QStringList{QStringLiteral("120")};
    // With the first building picked by default, units are named without the building; index 0 in
    // the next row lists every building and names each unit in full.
    QTest::newRow("first building, named by unit")
        << 1 << -1 << QStringList{QStringLiteral("101 1001"), QStringLiteral("101 1002")}
        << QStringList{QStringLiteral("50"), QStringLiteral("0")};
    QTest::newRow("every building, named in full")
        << 1 << 0
        << QStringList{QStringLiteral("행복아파트 101 1001"), QStringLiteral("행복아파트 101 1002"),
                       QStringLiteral("푸른빌라 A 201")}
        << QStringList{QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("0")};
    QTest::newRow("second building")
        << 1 << 2 << QStringList{QStringLiteral("A 201")} << QStringList{QStringLiteral("0")};
    // Kind 2 orders by building then code, so the ordinary customer comes first, then the two
    // units of the first building, then the second building's unit.
    QTest::newRow("all, by building then code")
        << 2 << -1
        << QStringList{QStringLiteral("가나식당"), QStringLiteral("행복아파트 101 1001"),
                       QStringLiteral("행복아파트 101 1002"), QStringLiteral("푸른빌라 A 201")}
        << QStringList{QStringLiteral("120"), QStringLiteral("50"), QStringLiteral("0"),
                       QStringLiteral("0")};
}

void TestTradeV::listing()
{
    QFETCH(int, kind);
    QFETCH(int, building);
    QFETCH(QStringList, names);
    QFETCH(QStringList, previous);
    FrmTradeV *w = open(kind);
    QVERIFY(w);
    QCOMPARE(w->btnDate->text(), QStringLiteral("2026-12"));
    // The building combo is only usable for the building kind; for the other two kinds it must be
    // disabled.
    QCOMPARE(w->cmbStruct->isEnabled(), kind == 1);
    // The chosen kind stands out in dark red.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w->optKind[i]->palette().color(QPalette::WindowText) == QColor(192, 0, 0),
                 i == kind);
    // A negative index leaves the combo on its starting entry, so rows without a building choice
    // test the window's default.
    if (building >= 0)
        w->cmbStruct->setListIndex(building);
    QCOMPARE(gridColumn(w->spList, rgName), names);
    // Without a bill both readings show last month's reading.
    QCOMPARE(gridColumn(w->spList, rgPrevious), previous);
    QCOMPARE(gridColumn(w->spList, rgCurrent), previous);
    // None of the fixture customers has a December bill yet, so every row's bill code cell must be
    // empty.
    for (int r = 1; r <= w->spList->MaxRows(); ++r)
        QCOMPARE(vcell(w, rgBillCode, r), QString());
    // After a listing the cursor rests on the current-reading cell of the first row, ready for
    // typing.
    QCOMPARE(w->spList->ActiveCol(), int(rgCurrent));
    QCOMPARE(w->spList->ActiveRow(), 1);
}

void TestTradeV::monthsAndPanels()
{
    // Kind 2 is used so that customers 10, 11 and 13 are all in the grid for the month and panel
    // checks.
    FrmTradeV *w = open(2);
    QVERIFY(w);
    // Last month: the stored bills, the bill's unit price and reader.
    w->btnVector[0]->click();
    // btnVector[0] steps one month back, from 2026-12 to 2026-11, where bill 100 of customer 10 is
    // stored.
    QCOMPARE(w->btnDate->text(), QStringLiteral("2026-11"));
    int row = rowOfCustomer(w, 10);
    QCOMPARE(vcell(w, rgBillCode, row), QStringLiteral("100"));
    QCOMPARE(vcell(w, rgPrevious, row), QStringLiteral("100"));
    QCOMPARE(vcell(w, rgCurrent, row), QStringLiteral("120"));
    QCOMPARE(vcell(w, rgTotal, row), QStringLiteral("31000"));
    QCOMPARE(vcell(w, rgReader, row), QStringLiteral("김검침"));
    QCOMPARE(vcell(w, rgStart, row), QStringLiteral("26-10-21"));
    QCOMPARE(vcell(w, rgReadDate, row), QStringLiteral("26-11-20"));
    // Without last month's bill a customer shows 0.
    QCOMPARE(vcell(w, rgPrevious, rowOfCustomer(w, 13)), QStringLiteral("0"));

    // The calendar sets the month from the day picked.
    // The calendar opens on the month's first day; a month on and Enter.
    QDate shown;
    // The handler has to be registered before btnDate is clicked, because the click runs the
    // calendar modally and would block until it closes; the lambda records the date the calendar
    // opened on, then picks the 3rd of December and activates it like Enter.
    onModal<FrmCalendar>(this, [&shown](FrmCalendar *calendar) {
        shown = calendar->MonthView1()->selectedDate();
        calendar->MonthView1()->setSelectedDate(QDate(2026, 12, 3));
        emit calendar->MonthView1()->activated(QDate(2026, 12, 3));
    });
    w->btnDate->click();
    // The calendar opened on November 1st, the first day of the month shown, and the pick moved
    // the window to December, where customer 10 has no bill.
    QCOMPARE(shown, QDate(2026, 11, 1));
    QCOMPARE(w->btnDate->text(), QStringLiteral("2026-12"));
    QCOMPARE(vcell(w, rgBillCode, rowOfCustomer(w, 10)), QString());

    // The panels follow the cursor.
    row = rowOfCustomer(w, 11);
    // Moving the cursor to customer 11's row must refresh the panels: its unit price 2,000, phone
    // and address; moving back to customer 10 shows 1,500 and its own phone and remark.
    w->spList->SetActiveCell(rgCurrent, row);
    QCOMPARE(w->pnlName[1]->text(), QStringLiteral("2,000"));
    QCOMPARE(w->pnlName[2]->text(), QStringLiteral("02-222-2222"));
    QCOMPARE(w->pnlName[4]->text(), QStringLiteral("행복로 1 101-1001"));
    w->spList->SetActiveCell(rgCurrent, rowOfCustomer(w, 10));
    QCOMPARE(w->pnlName[1]->text(), QStringLiteral("1,500"));
    QCOMPARE(w->pnlName[3]->text(), QStringLiteral("010-1111-1111"));
    QCOMPARE(w->pnlName[5]->text(), QStringLiteral("오전검침"));
}

// Each row stores the three late-fee options and the late fee expected on a bill of 30 units; the
// totals below are worked out from these.
void TestTradeV::newBill_data()
{
    QTest::addColumn<qint64>("customer");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("rounding");
    QTest::addColumn<QString>("delay");

    // Customer 10 owes 16,000; last month's charge 30,000.
    QTest::newRow("no late fee") << qint64(10) << "0"
                                 << "3"
                                 << "1"
                                 << "0";
    // 16,000 × 3.2 % = 512
    QTest::newRow("arrears, truncated") << qint64(10) << "1"
                                        << "3.2"
                                        << "0"
                                        << "510";
    // Same 512 as the row above, but rounding option "2" takes it up to 520 instead of down to
    // 510.
    QTest::newRow("arrears, up") << qint64(10) << "1"
                                 << "3.2"
                                 << "2"
                                 << "520";
    // Method "2" charges on last month's charge instead of the arrears: 3 % of 30,000 gives 900.
    QTest::newRow("last month's charge") << qint64(10) << "2"
                                         << "3"
                                         << "1"
                                         << "900";
    // Customer 11 has a rate of its own (5 %) on 10,000 owed.
    QTest::newRow("own rate") << qint64(11) << "1"
                              << "3"
                              << "1"
                              << "500";
}

// With price 1,500 and fee 1,000 for customer 10, the no-late-fee row stores 45,000 + 16,000 + 0 +
// 1,000 = 62,000; for customer 11 at 2,000 and fee 2,000 the total is 60,000 + 10,000 + 500 +
// 2,000 = 72,500.
void TestTradeV::newBill()
{
    QFETCH(qint64, customer);
    QFETCH(QString, method);
    QFETCH(QString, rate);
    QFETCH(QString, rounding);
    QFETCH(QString, delay);
    QVERIFY(
        ExecSQLBind(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES "
                                   "('연체료적용방법', ?), ('연체료', ?), ('연체료사사오입', ?)"),
                    {method, rate, rounding}) == 3);
    // Kind 2 lists both customers, so one window serves every row whichever customer it tests.
    FrmTradeV *w = open(2);
    QVERIFY(w);
    const int row = rowOfCustomer(w, customer);
    const Money previous = Money::fromText(vcell(w, rgPrevious, row));
    const Money balance = GetVolumeUnCost(customer).value().balance;
    // The typed reading is always 30 above the one shown as previous, e.g. 120 + 30 = "150" for
    // customer 10 and 50 + 30 = "80" for customer 11, so the stored use is 30 in each case.
    typeCell(w->spList, rgCurrent, row, QString::number(previous.toDouble() + 30));
    // A new bill asks no question; any box here would mean the bill was refused or questioned.
    QVERIFY(m_env->prompt.shown.isEmpty());

    const QString month = QStringLiteral("2026-12");
    const Money price = customer == 10 ? Money::fromWon(1500) : Money::fromWon(2000);
    const Money manage = customer == 10 ? Money::fromWon(1000) : Money::fromWon(2000);
    const Money charge = Money::fromWon(30) * price;
    // Stored fields come back as text; they go through double into Money so that toText(0) formats
    // them the same way as the expected values.
    auto stored = [&](const char *f) {
        return Money::fromDouble(billField(customer, month, QString::fromLatin1(f)).toDouble());
    };
    QCOMPARE(stored("usegage").toText(0), QStringLiteral("30"));
    QCOMPARE(stored("usebill").toText(0), charge.toText(0));
    // The arrears stored on the bill are the balance read before typing, 16,000 for customer 10
    // and 10,000 for customer 11.
    QCOMPARE(stored("uncost").toText(0), balance.toText(0));
    QCOMPARE(stored("delay").toText(0), delay);
    QCOMPARE(stored("manage").toText(0), manage.toText(0));
    QCOMPARE(stored("total").toText(0),
             (charge + balance + Money::fromText(delay) + manage).toText(0));
    // The start date is the day after the latest reading date of an earlier month, taken straight
    // from the table so the check holds for either customer.
    QCOMPARE(billField(customer, month, QStringLiteral("sdate")),
             GetValue(QStringLiteral("SELECT date(MAX(vdate), '+1 day') FROM salevolume WHERE "
                                     "f_custom = ? AND imon < '2026-12'"),
                      {customer})
                 .value()
                 .toString());
    // The end and reading dates are the fixture's today, 2026-12-14, and lastouch its clock time
    // of 10:00.
    QCOMPARE(billField(customer, month, QStringLiteral("edate")), QStringLiteral("2026-12-14"));
    QCOMPARE(billField(customer, month, QStringLiteral("vdate")), QStringLiteral("2026-12-14"));
    QCOMPARE(billField(customer, month, QStringLiteral("f_staff")),
             customer == 10 ? QStringLiteral("01") : QStringLiteral("02"));
    QCOMPARE(billField(customer, month, QStringLiteral("vcost")), price.toText(0));
    QCOMPARE(billField(customer, month, QStringLiteral("prnt")), QStringLiteral("0"));
    QCOMPARE(billField(customer, month, QStringLiteral("lastouch")),
             QStringLiteral("2026-12-14 10:00:00"));
    // The grid shows the bill and the cursor waits on the next reading.
    QCOMPARE(vcell(w, rgBillCode, row), billField(customer, month, QStringLiteral("code")));
    QCOMPARE(vcell(w, rgDelay, row), delay);
    // After a bill is stored the cursor moves down one row and stays in the current-reading
    // column.
    QCOMPARE(w->spList->ActiveRow(), row + 1);
    QCOMPARE(w->spList->ActiveCol(), int(rgCurrent));
}

// Each row stores a customer's own rate and a business rate, and says whether a bill of 150 is
// still made.
void TestTradeV::rateOutsideRange_data()
{
    QTest::addColumn<double>("ownRate");
    QTest::addColumn<QString>("optionRate");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("billed");
    // Rates stored before they were checked: no late fee is worked out from
    // them, so no wrapped or absurd figure is billed.
    QTest::newRow("own rate of 20 digits") << 12345678901234567890.0 << "3"
                                           << "1" << false;
    // A zero own rate leaves the business option rate in force, here 100 billion percent.
    QTest::newRow("business rate of 100 billion") << 0.0 << "100000000000"
                                                  << "1" << false;
    QTest::newRow("own rate above 100, last charge") << 150.0 << "3"
                                                     << "2" << false;
    // Method "0" charges no late fee, so the absurd own rate is never used and the bill is stored
    // with a late fee of 0.
    QTest::newRow("no late fee charged") << 12345678901234567890.0 << "3"
                                         << "0" << true;
}

void TestTradeV::rateOutsideRange()
{
    QFETCH(double, ownRate);
    QFETCH(QString, optionRate);
    QFETCH(QString, method);
    QFETCH(bool, billed);
    QVERIFY(ExecSQLBind(QStringLiteral("UPDATE custom SET idelay = ? WHERE code = 10"),
                        {ownRate}) == 1);
    QVERIFY(ExecSQLBind(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES "
                                       "('연체료적용방법', ?), ('연체료', ?)"),
                        {method, optionRate}) == 2);
    FrmTradeV *w = open(2);
    QVERIFY(w);
    const int row = rowOfCustomer(w, 10);
    QVERIFY(row > 0);
    // The current and total cells are joined so one comparison proves the row was left as it was
    // before typing.
    const QString shownBefore = vcell(w, rgCurrent, row) + u'|' + vcell(w, rgTotal, row);
    typeCell(w->spList, rgCurrent, row, QStringLiteral("150"));
    const QString month = QStringLiteral("2026-12");
    // A refused rate shows only the range message, stores no bill, keeps the row and leaves the
    // cursor on the same cell for another try.
    if (!billed) {
        QCOMPARE(m_env->prompt.texts(), QStringList{LateFeeRateRangeText()});
        QCOMPARE(billField(10, month, QStringLiteral("code")), QString());
        QCOMPARE(vcell(w, rgCurrent, row) + u'|' + vcell(w, rgTotal, row), shownBefore);
        QCOMPARE(w->spList->ActiveRow(), row);
        QCOMPARE(w->spList->ActiveCol(), int(rgCurrent));
        return;
    }
    QVERIFY(m_env->prompt.shown.isEmpty());
    QCOMPARE(billField(10, month, QStringLiteral("delay")), QStringLiteral("0"));
    // 30 m³ × 1,500 + 16,000 owed + 1,000 fee
    QCOMPARE(billField(10, month, QStringLiteral("total")), QStringLiteral("62000"));
}

// The business rate is 10 %, but the first check shows 500 on 10,000 owed, the customer's own 5 %
// taking its place.
void TestTradeV::readingBelowAndCredit()
{
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES "
                                   "('연체료적용방법', '1'), ('연체료', '10')")) == 2);
    FrmTradeV *w = open(1);
    QVERIFY(w);
    // 101 1001: a reading below last month's is raised to it.
    typeCell(w->spList, rgCurrent, 1, QStringLiteral("40"));
    // Typing 40 under last month's 50 stores 50 as this reading and a use of 0, and the cell is
    // raised to 50 too.
    QCOMPARE(billField(11, QStringLiteral("2026-12"), QStringLiteral("ngage")),
             QStringLiteral("50"));
    QCOMPARE(billField(11, QStringLiteral("2026-12"), QStringLiteral("usegage")),
             QStringLiteral("0"));
    QCOMPARE(billField(11, QStringLiteral("2026-12"), QStringLiteral("delay")),
             QStringLiteral("500")); // own rate 5 % of 10,000
    QCOMPARE(vcell(w, rgCurrent, 1), QStringLiteral("50"));
    // 101 1002 paid ahead: no late fee on a credit.
    typeCell(w->spList, rgCurrent, 2, QStringLiteral("7"));
    // Customer 12 has a balance of -3,000, a credit; the bill stores it as arrears but charges no
    // late fee on it.
    QCOMPARE(billField(12, QStringLiteral("2026-12"), QStringLiteral("uncost")),
             QStringLiteral("-3000"));
    QCOMPARE(billField(12, QStringLiteral("2026-12"), QStringLiteral("delay")),
             QStringLiteral("0"));
    // The first bill of a customer has no start date.
    QCOMPARE(billField(12, QStringLiteral("2026-12"), QStringLiteral("sdate")), QString());
}

// Each row edits one cell of an existing December bill of customer 10 (150, i.e. 30 units); answer
// 0 means the column asks no question, vbYes or vbNo answers the one asked.
void TestTradeV::edits_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");

    QTest::newRow("late fee, yes") << int(rgDelay) << "700" << int(vbYes) << "delay"
                                   << "700";
    QTest::newRow("late fee, no") << int(rgDelay) << "700" << int(vbNo) << "delay"
                                  << "0";
    QTest::newRow("fee, yes") << int(rgManage) << "1500" << int(vbYes) << "manage"
                              << "1500";
    QTest::newRow("fee, no") << int(rgManage) << "1500" << int(vbNo) << "manage"
                             << "1000";
    // Answering Yes to a reading of 160 bills 40 units × 1,500 = 60,000; No keeps the 45,000 of
    // the 30 units billed at 150.
    QTest::newRow("reading, yes") << int(rgCurrent) << "160" << int(vbYes) << "usebill"
                                  << "60000";
    QTest::newRow("reading, no") << int(rgCurrent) << "160" << int(vbNo) << "usebill"
                                 << "45000";
    // A previous reading of 170 above the current 150 is stored as the current reading, 170.
    QTest::newRow("previous raised above current") << int(rgPrevious) << "170" << 0 << "ngage"
                                                   << "170";
    QTest::newRow("start date") << int(rgStart) << "20261125" << 0 << "sdate"
                                << "2026-11-25";
    // A start after the end moves the end, stored with the start.
    QTest::newRow("start after end") << int(rgStart) << "20261220" << 0 << "edate"
                                     << "2026-12-20";
    // Four typed digits are a month and day of the bill's year: "1213" stores 2026-12-13.
    QTest::newRow("end date") << int(rgEnd) << "1213" << 0 << "edate"
                              << "2026-12-13";
}

void TestTradeV::edits()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    // Kind 0 lists only customer 10, so its bill is on row 1.
    FrmTradeV *w = open(0);
    QVERIFY(w);
    typeCell(w->spList, rgCurrent, 1, QStringLiteral("150"));
    const QString month = QStringLiteral("2026-12");
    QVERIFY(!billField(10, month, QStringLiteral("code")).isEmpty());
    // Another workstation changes the fee meanwhile; the total still
    // equals its parts after the edit.
    meteredElsewhere(m_env->dbFile(),
                     QStringLiteral("UPDATE salevolume SET manage = 1000 WHERE imon = '2026-12'"));
    // Moving today on to 15 December 09:30 makes a written lastouch differ from the one stored
    // when the bill was made.
    m_env->setToday(QDate(2026, 12, 15), QTime(9, 30));
    const QString before = GetValue(QStringLiteral("SELECT lastouch FROM salevolume WHERE "
                                                   "imon = '2026-12'"))
                               .value()
                               .toString();
    // The queued answer is taken by the question the edit asks; columns that ask none get nothing
    // queued.
    if (answer != 0)
        m_env->prompt.answers.enqueue(answer);
    typeCell(w->spList, col, 1, typed);
    QCOMPARE(billField(10, month, field), stored);
    Recordset rs;
    QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT * FROM salevolume WHERE imon = '2026-12'"))
                 .value(),
             1);
    // The total is checked against its four parts read back from the same row, including the fee
    // changed by the other workstation.
    const Money parts = Money::fromDouble(rs.Number(QStringLiteral("usebill"))) +
                        Money::fromDouble(rs.Number(QStringLiteral("uncost"))) +
                        Money::fromDouble(rs.Number(QStringLiteral("delay"))) +
                        Money::fromDouble(rs.Number(QStringLiteral("manage")));
    QCOMPARE(Money::fromDouble(rs.Number(QStringLiteral("total"))).toText(2), parts.toText(2));
    QCOMPARE(vcell(w, rgTotal, 1), parts.toText(0));
    // Edits that ask nothing (answer 0) are written like a Yes, so only a No keeps the old
    // lastouch.
    const bool written = answer != vbNo;
    QCOMPARE(rs.Text(QStringLiteral("lastouch")),
             written ? QStringLiteral("2026-12-15 09:30:00") : before);
    // Only the edited fields changed: the arrears and the reader stay.
    QCOMPARE(rs.Text(QStringLiteral("uncost")), QStringLiteral("16000"));
    QCOMPARE(rs.Text(QStringLiteral("f_staff")), QStringLiteral("01"));
    // Late fee, fee and reading edits each ask exactly one question, with Yes as the default
    // answer.
    if (col == rgDelay || col == rgManage || col == rgCurrent) {
        QCOMPARE(m_env->prompt.shown.size(), 1);
        QCOMPARE(m_env->prompt.shown.first().request.defaultAnswer, int(vbYes));
    }
    // After No on a reading edit, the cell shows the stored 150 again, not the 160 typed.
    if (col == rgCurrent && answer == vbNo)
        QCOMPARE(vcell(w, rgCurrent, 1), QStringLiteral("150"));
}

// Each row types into a cell that belongs to a bill, on a row that has none.
void TestTradeV::refusedWithoutBill_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::newRow("late fee") << int(rgDelay) << "100";
    QTest::newRow("fee") << int(rgManage) << "100";
    QTest::newRow("reader") << int(rgReader) << "박수금";
    QTest::newRow("reading date") << int(rgReadDate) << "1201";
}

void TestTradeV::refusedWithoutBill()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    // Kind 2 puts customer 11, who has no December bill, on row 2.
    FrmTradeV *w = open(2);
    QVERIFY(w);
    typeCell(w->spList, col, 2, typed);
    // The refusal leaves the cell empty, moves the cursor back to the current-reading cell of the
    // same row, and stores no bill: the count stays at the fixture's 2.
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("당월부터 입력하여 주십시요.   "));
    QCOMPARE(vcell(w, col, 2), QString());
    QCOMPARE(w->spList->ActiveRow(), 2);
    QCOMPARE(w->spList->ActiveCol(), int(rgCurrent));
    QCOMPARE(CountRows(QStringLiteral("salevolume")).value(), 2L);
}

void TestTradeV::readerLookup()
{
    FrmTradeV *w = open(0);
    QVERIFY(w);
    // A bill must exist first, since the reader cell is refused on a row without one.
    typeCell(w->spList, rgCurrent, 1, QStringLiteral("150"));
    // A typed name is looked up and stored as the reader.
    typeCell(w->spList, rgReader, 1, QStringLiteral("박수금"));
    // The typed name is matched through the staff lookup installed in init(), and its code "02" is
    // stored on the bill.
    QCOMPARE(billField(10, QStringLiteral("2026-12"), QStringLiteral("f_staff")),
             QStringLiteral("02"));
    QCOMPARE(vcell(w, rgReader, 1), QStringLiteral("박수금"));
    // Enter on an empty reader cell opens the lookup even though nothing was
    // typed; nothing chosen puts the name back.
    int asked = 0;
    // The handler counts its calls and returns an empty string, which stands for the user choosing
    // nothing.
    SetSearchMasterHandler(SearchStaff, [&asked](const SearchMasterRequest &) {
        ++asked;
        return QString();
    });
    w->spList->setFocus();
    w->spList->SetActiveCell(rgReader, 1);
    // Delete empties the cell, so the Return that follows opens the lookup with no typed name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(asked, 1);
    // Nothing was chosen, so the cell shows the stored reader again and the bill keeps code "02".
    QCOMPARE(vcell(w, rgReader, 1), QStringLiteral("박수금"));
    QCOMPARE(billField(10, QStringLiteral("2026-12"), QStringLiteral("f_staff")),
             QStringLiteral("02"));
}

void TestTradeV::ticksAndDelete()
{
    // Bill 300 of customer 10 is marked printed and bill 301 of customer 11 is not; customers 12
    // and 13 have no December bill.
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO salevolume (code, f_custom, imon, prnt) VALUES "
                                   "(300, 10, '2026-12', 1), (301, 11, '2026-12', 0)")) == 2);
    FrmTradeV *w = open(2);
    QVERIFY(w);
    // Ticked with No: only the unprinted bill; rows without a bill never.
    m_env->prompt.answers.enqueue(vbNo);
    // The tick-all box asks whether printed bills are ticked too; No ticks only row 2, the
    // unprinted bill 301.
    w->chkAllSel->click();
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("이미 지로가 출력된 자료도 선택 하시겠습니까?"));
    QCOMPARE(gridColumn(w->spList, rgTick),
             (QStringList{QString(), QStringLiteral("1"), QString(), QString()}));
    // Clicking again unticks: billed rows show "0", rows without a bill stay empty and ask
    // nothing.
    w->chkAllSel->click();
    QCOMPARE(gridColumn(w->spList, rgTick),
             (QStringList{QStringLiteral("0"), QStringLiteral("0"), QString(), QString()}));
    // With Yes both billed rows are ticked, the printed one included.
    m_env->prompt.answers.enqueue(vbYes);
    w->chkAllSel->click();
    QCOMPARE(gridColumn(w->spList, rgTick),
             (QStringList{QStringLiteral("1"), QStringLiteral("1"), QString(), QString()}));

    // F4 on a row without a bill asks nothing.
    m_env->prompt.clear();
    w->spList->setFocus();
    // Row 3 has no bill, so F4 there must show no box at all.
    w->spList->SetActiveCell(rgCurrent, 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QVERIFY(m_env->prompt.shown.isEmpty());
    // No keeps the bill, Yes deletes it and the row shows last month again.
    w->spList->SetActiveCell(rgCurrent, 1);
    // No answers the delete question, whose text and title are checked, and bill 300 is kept.
    m_env->prompt.answers.enqueue(vbNo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"));
    QCOMPARE(m_env->prompt.lastTitle(), QStringLiteral("삭제"));
    QCOMPARE(CountRows(QStringLiteral("salevolume"), QStringLiteral("code = 300")).value(), 1L);
    // Focus and cell are set again before the second F4, since the box just shown may have moved
    // them.
    w->spList->setFocus();
    w->spList->SetActiveCell(rgCurrent, 1);
    m_env->prompt.answers.enqueue(vbYes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QCOMPARE(CountRows(QStringLiteral("salevolume"), QStringLiteral("code = 300")).value(), 0L);
    // After the delete the row has no bill code and its current reading falls back to last month's
    // 120.
    QCOMPARE(vcell(w, rgBillCode, rowOfCustomer(w, 10)), QString());
    QCOMPARE(vcell(w, rgCurrent, rowOfCustomer(w, 10)), QStringLiteral("120"));
    QCOMPARE(m_env->prompt.notices, QStringList());
}

void TestTradeV::billedElsewhere()
{
    FrmTradeV *w = open(0);
    QVERIFY(w);
    // Another workstation stores customer 10's December bill after the window listed it, so the
    // row still shows no bill when 150 is typed.
    meteredElsewhere(m_env->dbFile(),
                     QStringLiteral("INSERT INTO salevolume (f_custom, imon, fregage, ngage, "
                                    "usegage, total) VALUES (10, '2026-12', 120, 125, 5, 7)"));
    typeCell(w->spList, rgCurrent, 1, QStringLiteral("150"));
    // The save fails with the nothing-changed-or-failed message, and the month still has one bill,
    // the other workstation's.
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    QCOMPARE(CountRows(QStringLiteral("salevolume"), QStringLiteral("imon = '2026-12'")).value(),
             1L);
    // The row shows the stored bill.
    QCOMPARE(vcell(w, rgCurrent, 1), QStringLiteral("125"));
    QCOMPARE(vcell(w, rgTotal, 1), QStringLiteral("7"));
    QVERIFY(!vcell(w, rgBillCode, 1).isEmpty());
}

void TestTradeV::arrearsAfterLaterBills()
{
    // A bill of a later month exists; November is entered again after its
    // bill was deleted: the arrears are the whole balance now, this bill not
    // included.
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO salevolume (f_custom, imon, usebill, manage, "
                                   "vdate) VALUES (10, '2027-01', 4000, 500, '2027-01-15')")) > 0);
    // Deleting bill 100 leaves November without a bill while January's bill of 4,000 + 500 stays.
    QVERIFY(ExecSQL(QStringLiteral("DELETE FROM salevolume WHERE code = 100")) > 0);
    const Money before = GetVolumeUnCost(10).value().balance; // 5,000 + 4,500 − 20,000
    QCOMPARE(before.toText(0), QStringLiteral("-10500"));
    FrmTradeV *w = open(0);
    QVERIFY(w);
    // One month back is November, where customer 10's row now has no bill; typing 10 makes a new
    // one.
    w->btnVector[0]->click();
    typeCell(w->spList, rgCurrent, 1, QStringLiteral("10"));
    // The arrears are the whole balance read before typing, -10,500, because the new bill was not
    // yet stored then.
    QCOMPARE(billField(10, QStringLiteral("2026-11"), QStringLiteral("uncost")), before.toText(0));
    // The next start follows the latest reading date, January's.
    QCOMPARE(billField(10, QStringLiteral("2026-11"), QStringLiteral("sdate")),
             QStringLiteral("2027-01-16"));
}

// A reading whose bill comes to more than the largest amount the program
// stores (99,999,999,999 m³ at 1,500 won): the limit message, no bill worked
// out shown or stored, and the row as it was.
void TestTradeV::billBeyondTheLimit_data()
{
    // billed false types the huge reading as a new bill; true first makes a bill of 150 and then
    // corrects its reading.
    QTest::addColumn<bool>("billed");
    QTest::newRow("new bill") << false;
    QTest::newRow("reading corrected") << true;
}

void TestTradeV::billBeyondTheLimit()
{
    QFETCH(bool, billed);
    FrmTradeV *w = open(0);
    QVERIFY(w);
    if (billed)
        typeCell(w->spList, rgCurrent, 1, QStringLiteral("150"));
    // For the new-bill row the month has no bill, so stored is empty and must stay empty.
    const QString stored = billField(10, QStringLiteral("2026-12"), QStringLiteral("total"));
    // Every cell of row 1 is kept, so the check below covers the whole row and not only the total.
    QStringList shown;
    for (int c = 1; c <= rgColumnCount; ++c)
        shown << vcell(w, c, 1);
    m_env->prompt.clear();
    // Correcting an existing reading asks a question first; Yes lets the edit go on until the
    // amount limit stops it.
    if (billed)
        m_env->prompt.answers.enqueue(vbYes);
    // 99,999,999,999 minus the 120 or 150 before it, times 1,500, is far above the limit the
    // program stores.
    typeCell(w->spList, rgCurrent, 1, QStringLiteral("99999999999"));
    QCOMPARE(m_env->prompt.lastText(), Money::limitText());
    QCOMPARE(billField(10, QStringLiteral("2026-12"), QStringLiteral("total")), stored);
    QStringList after;
    for (int c = 1; c <= rgColumnCount; ++c)
        after << vcell(w, c, 1);
    QCOMPARE(after, shown);
}

// QTEST_MAIN builds the application the windows need and runs every private slot of TestTradeV in
// order.
QTEST_MAIN(TestTradeV)
#include "tst_tradev.moc"
