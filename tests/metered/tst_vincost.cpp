// "체적수금": the unpaid list, collections typed in the panel, corrected and
// deleted, the period list, and a second workstation collecting meanwhile;
// the window laid out whole in the main window and stretched with it.
#include "MeteredFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "data/modVolumeBalance.h"
#include "data/SqlStatements.h"
#include "metered/FrmVInCost.h"
#include "shell/FrmMain.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the test
// of the same name. init runs before every test row and cleanup after it, so every row gets a
// fresh environment and a fresh window.
class TestVInCost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unpaidList_data();
    void unpaidList();
    void choosingProposesTheBalance();
    void collect_data();
    void collect();
    void f2InTheAmountBox();
    void collectedElsewhere();
    void editAndDelete();
    void listAfterASave_data();
    void listAfterASave();
    void goneCollectorKept_data();
    void goneCollectorKept();
    void panelAfterDeleteAndSave_data();
    void panelAfterDeleteAndSave();
    void periodListAndCustomerFilter();
    void openedFromTheReadingWindow();
    void datesShowWhole();
    void amountsAtTheLimit_data();
    void amountsAtTheLimit();
    void emptyPeriodListsNone_data();
    void emptyPeriodListsNone();
    void amountBoxSelects_data();
    void amountBoxSelects();
    void laidOutWhole();

private:
    // Runs the main-menu action named mnuVInCost and returns the window it opened, or null when
    // the menu run fails or no instance exists; every caller QVERIFYs the result before using it.
    FrmVInCost *open();
    // Recreated in init and destroyed last in cleanup. Its prompt member records shown messages
    // and notices, and it hands out queued Yes/No answers in order.
    std::unique_ptr<TestEnv> m_env;
    // Created after the environment and reset before it in cleanup, the reverse of creation order.
    std::unique_ptr<MainCloser> m_closer;
};

void TestVInCost::init()
{
    m_env = std::make_unique<TestEnv>();
    m_closer = std::make_unique<MainCloser>();
    // Fills the environment's database. Every expected customer, balance and collection in the
    // tests below comes from this data plus each test's own SQL.
    loadMeteredFixture(*m_env);
    // Set before any window opens, so amounts are expected as whole numbers, such as "10000" in
    // the boxes and "10,000" in the panel.
    g_lAmountDecimals = 0;
    // Stubs the partner search. "1002" resolves to customer 12 with SelStruct 2, and "10" resolves
    // to customer 10 with SelStruct 1. The unpaid-list and period-list tests reach it by typing
    // into htData and pressing Return.
    SetSearchMasterHandler(SearchPartner, [](const SearchMasterRequest &r) {
        if (r.text == QLatin1String("1002")) {
            SearchResult.SelCode = 12;
            SearchResult.SelStruct = 2;
            return QStringLiteral("행복아파트 101 1002");
        }
        if (r.text == QLatin1String("10")) {
            SearchResult.SelCode = 10;
            SearchResult.SelStruct = 1;
            return QStringLiteral("가나식당");
        }
        // Any other text finds nothing, which the stub reports with an empty name.
        return QString();
    });
}

void TestVInCost::cleanup()
{
    // The closer goes first, while the environment it may rely on still exists.
    m_closer.reset();
    // Removes the stub so a later test's lookups never reach this lambda.
    SetSearchMasterHandler(SearchPartner, nullptr);
    m_env.reset();
}

// Chooses a row of the unpaid list with the keys, as a user moves to it.
static void pickRow(FrmVInCost *w, int row)
{
    // The unpaid list is spList[0]; the collections list is spList[1].
    SpreadGrid *u = w->spList[0];
    u->setFocus();
    // Row 1 is reached from row 2, and every other row from row 1. The final call therefore always
    // changes the active row, even when the wanted row was already active.
    u->SetActiveCell(1, row == 1 ? 2 : 1);
    u->SetActiveCell(1, row);
}

FrmVInCost *TestVInCost::open()
{
    // runMainMenu failing and the window not existing afterwards are both treated as "not opened".
    if (!runMainMenu(QStringLiteral("mnuVInCost")) || !FrmVInCost::exists())
        return nullptr;
    return FrmVInCost::instance();
}

void TestVInCost::unpaidList_data()
{
    // kind is the index of the option button clicked. Index 2 is never clicked, so the "all" rows
    // depend on the window opening with that option chosen.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("lookup");
    // The expected ucCustomer column from top to bottom, so the row order is checked as well.
    QTest::addColumn<QStringList>("customers");

    // 13 has no balance; 14 is not metered; 16 stands for the building.
    QTest::newRow("all") << 2 << QString()
                         << QStringList{QStringLiteral("10"), QStringLiteral("11"),
                                        QStringLiteral("12"), QStringLiteral("15")};
    // Customers 11 and 12 are missing here and are the only ones in the next row, so option 0 and
    // option 1 split the "all" list between them.
    QTest::newRow("ordinary") << 0 << QString()
                              << QStringList{QStringLiteral("10"), QStringLiteral("15")};
    QTest::newRow("first building")
        << 1 << QString() << QStringList{QStringLiteral("11"), QStringLiteral("12")};
    // The stub resolves "1002" to customer 12 with SelStruct 2. The list then shows 11 and 12
    // together, the same set as option 1.
    QTest::newRow("a looked-up flat lists its building")
        << 2 << QStringLiteral("1002") << QStringList{QStringLiteral("11"), QStringLiteral("12")};
    // The stub resolves "10" with SelStruct 1, and only that customer is listed.
    QTest::newRow("a customer in no building alone")
        << 2 << QStringLiteral("10") << QStringList{QStringLiteral("10")};
}

void TestVInCost::unpaidList()
{
    QFETCH(int, kind);
    QFETCH(QString, lookup);
    QFETCH(QStringList, customers);
    // A stopped customer with a balance is listed too.
    QVERIFY(ExecSQL(QStringLiteral("UPDATE custom SET volbasecost = 700 WHERE code = 15")) > 0);
    FrmVInCost *w = open();
    QVERIFY(w);
    if (kind != 2)
        w->optKind[kind]->click();
    if (!lookup.isEmpty()) {
        // The typed text goes through the search stub once Return is pressed.
        typeOver(w->htData, lookup);
        QTest::keyClick(w->htData, Qt::Key_Return);
    }
    QCOMPARE(gridColumn(w->spList[0], ucCustomer), customers);
    // Each listed balance must equal GetVolumeUnCost for that customer. Both sides pass through
    // Money at four decimals, so a grouped cell text compares equal to the computed balance.
    for (int r = 1; r <= w->spList[0]->MaxRows(); ++r) {
        const qint64 code = SpreadGetText(w->spList[0], ucCustomer, r).toLongLong();
        QCOMPARE(Money::fromText(SpreadGetText(w->spList[0], ucBalance, r)).toText(4),
                 GetVolumeUnCost(code).value().balance.toText(4));
    }
    // Row positions are known only in the unfiltered "all" list: 10, 11, 12, 15. Row 3 is customer
    // 12, which shows no last reading date.
    if (kind == 2 && lookup.isEmpty()) {
        QCOMPARE(SpreadGetText(w->spList[0], ucName, 2), QStringLiteral("행복아파트 101 1001"));
        QCOMPARE(SpreadGetText(w->spList[0], ucLastRead, 1), QStringLiteral("2026-11-20"));
        QCOMPARE(SpreadGetText(w->spList[0], ucLastRead, 3), QString());
        QCOMPARE(SpreadGetText(w->spList[0], ucStaff, 2), QStringLiteral("박수금"));
    }
}

void TestVInCost::choosingProposesTheBalance()
{
    FrmVInCost *w = open();
    QVERIFY(w);
    SpreadGrid *u = w->spList[0];
    // By mouse, keys and the previous and next buttons.
    u->setFocus();
    // Row 2 is customer 11. The panel shows its name and grouped balance, and the amount box
    // proposes the whole balance, 10000, with a DC of 0. The bill kind and collector boxes are
    // filled from the customer.
    u->SetActiveCell(1, 2);
    QCOMPARE(w->pnlValue[0]->text(), QStringLiteral("행복아파트 101 1001"));
    QCOMPARE(w->pnlValue[1]->text(), QStringLiteral("10,000"));
    QCOMPARE(w->htField[0]->Text(), QStringLiteral("10000"));
    QCOMPARE(w->htField[1]->Text(), QStringLiteral("0"));
    QCOMPARE(w->cmbBill->Text(), QStringLiteral("지로"));
    QCOMPARE(w->cmbStaff->Text(), QStringLiteral("박수금"));
    // Mode 1 follows a choice in the unpaid list. editAndDelete expects mode 2 after Edit.
    QCOMPARE(w->entryMode(), 1);
    u->setFocus();
    QTest::keyClick(u, Qt::Key_Down);
    QCOMPARE(w->entryCustomer(), qint64(12));
    // Customer 12 owes a negative balance, and the panel shows it with its sign and grouping.
    QCOMPARE(w->pnlValue[1]->text(), QStringLiteral("-3,000"));
    // Pressing one arrow button and then the other comes back to customer 12, and its bill kind is
    // loaded again rather than kept from customer 10.
    w->btnVector[1]->click();
    QCOMPARE(w->entryCustomer(), qint64(10));
    w->btnVector[0]->click();
    QCOMPARE(w->entryCustomer(), qint64(12));
    QCOMPARE(w->cmbBill->Text(), QStringLiteral("현금"));
}

void TestVInCost::collect_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("storedAmount");
    // All four rows pick customer 10, who owes 16000 before the save; atuncost records that same
    // 16000 in every row.
    QTest::addColumn<QString>("left"); // balance of 10 after; "" = row removed

    // Partial payment: 16000 − 6000 leaves 10000, and the row stays.
    QTest::newRow("partial") << "6000"
                             << ""
                             << "6000"
                             << "10000";
    // An empty amount keeps the proposed 16000. The balance reaches 0 and the row leaves the
    // unpaid list.
    QTest::newRow("whole") << ""
                           << ""
                           << "16000"
                           << "";
    // A DC while nothing is left lowers the amount by it.
    QTest::newRow("discount alone lowers the amount") << ""
                                                      << "1000"
                                                      << "15000"
                                                      << "";
    // Overpayment: 16000 − 20000 = −4000. The row stays, showing the negative balance.
    QTest::newRow("more than owed") << "20000"
                                    << ""
                                    << "20000"
                                    << "-4000";
}

void TestVInCost::collect()
{
    QFETCH(QString, amount);
    QFETCH(QString, discount);
    QFETCH(QString, storedAmount);
    QFETCH(QString, left);
    FrmVInCost *w = open();
    QVERIFY(w);
    SpreadGrid *u = w->spList[0];
    pickRow(w, 1);
    // The window is activated before typing so the typed keys reach its boxes.
    QVERIFY(showActive(w->window()));
    // An empty amount or DC leaves the panel's proposal untouched.
    if (!amount.isEmpty())
        typeInto(w->htField[0], amount);
    if (!discount.isEmpty())
        typeInto(w->htField[1], discount);
    w->btnSave->click();
    Recordset rs;
    // Exactly one collection must exist for customer 10 on 2026-12-14, the date the new collection
    // is booked under.
    QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT * FROM vincost WHERE f_custom = 10 AND "
                                              "sdate = '2026-12-14'"))
                 .value(),
             1);
    QCOMPARE(rs.Text(QStringLiteral("incost")), storedAmount);
    QCOMPARE(rs.Text(QStringLiteral("idc")), discount.isEmpty() ? QStringLiteral("0") : discount);
    QCOMPARE(rs.Text(QStringLiteral("atuncost")), QStringLiteral("16000"));
    // The collector code and bill kind are the ones the panel proposed for customer 10; nothing
    // was chosen.
    QCOMPARE(rs.Text(QStringLiteral("f_staff")), QStringLiteral("01"));
    QCOMPARE(rs.Text(QStringLiteral("ikname")), QStringLiteral("현금"));
    // Added above the total row of the collections list, and summed there.
    const int last = w->spList[1]->MaxRows();
    QCOMPARE(SpreadGetText(w->spList[1], icCustomer, last - 1), QStringLiteral("10"));
    QCOMPARE(SpreadGetText(w->spList[1], icDate, last), QStringLiteral("[합 계]"));
    QCOMPARE(SpreadGetText(w->spList[1], icAmount, last), storedAmount);
    if (left.isEmpty()) {
        QVERIFY(!gridColumn(u, ucCustomer).contains(QStringLiteral("10")));
        // A row that reaches zero balance is removed from the unpaid list, and a notice is shown.
        QCOMPARE(m_env->prompt.notices.last(), QStringLiteral("자료를 삭제하였습니다."));
        // The customer now standing in the row is loaded.
        QCOMPARE(w->entryCustomer(), SpreadGetText(u, ucCustomer, u->ActiveRow()).toLongLong());
    } else {
        QCOMPARE(SpreadGetText(u, ucBalance, 1), left);
        QCOMPARE(w->entryCustomer(), qint64(10));
        // The amount box proposes the remaining balance again, ready for the next collection.
        QCOMPARE(w->htField[0]->Text(), left);
    }
}

void TestVInCost::f2InTheAmountBox()
{
    FrmVInCost *w = open();
    QVERIFY(w);
    pickRow(w, 1);
    QVERIFY(showActive(w->window()));
    // F2 pressed while still typing: the row follows the typed amount.
    typeOver(w->htField[0], QStringLiteral("16000"));
    QTest::keyClick(w->htField[0], Qt::Key_F2);
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("0"));
    QVERIFY(!gridColumn(w->spList[0], ucCustomer).contains(QStringLiteral("10")));
    // Nothing typed: refused.
    w->spList[0]->SetActiveCell(1, 1);
    typeOver(w->htField[0], QStringLiteral("0"));
    QTest::keyClick(w->htField[0], Qt::Key_F2);
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("수금액 또는  DC금액을 입력 하여 주십시요.   "));
}

void TestVInCost::collectedElsewhere()
{
    FrmVInCost *w = open();
    QVERIFY(w);
    pickRow(w, 1);
    // A second connection books 5000 for customer 10 while the window still shows the 16000
    // balance it loaded.
    meteredElsewhere(m_env->dbFile(),
                     QStringLiteral("INSERT INTO vincost (sdate, f_custom, incost, f_staff) "
                                    "VALUES ('2026-12-14', 10, 5000, '02')"));
    QVERIFY(showActive(w->window()));
    typeInto(w->htField[0], QStringLiteral("6000"));
    w->btnSave->click();
    // The save reads the balance as it stands now: atuncost is 16000 − 5000 = 11000, not the 16000
    // shown when the row was chosen.
    QCOMPARE(GetValue(QStringLiteral("SELECT atuncost FROM vincost WHERE f_custom = 10 AND "
                                     "incost = 6000"))
                 .value()
                 .toString(),
             QStringLiteral("11000"));
    // 11000 − 6000 = 5000, both in the list and in the computed balance.
    QCOMPARE(SpreadGetText(w->spList[0], ucBalance, 1), QStringLiteral("5000"));
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("5000"));
}

void TestVInCost::editAndDelete()
{
    FrmVInCost *w = open();
    QVERIFY(w);
    // Period from 2026-12-01. btnQuery[1] fills the collections list.
    w->htTerm->setText1(QStringLiteral("2026-12-01"));
    w->btnQuery[1]->click();
    SpreadGrid *l = w->spList[1];
    // Two collections of two customers: no subtotals for single rows.
    QCOMPARE(gridColumn(l, icName),
             (QStringList{QStringLiteral("가나식당"), QStringLiteral("행복아파트 101 1002"),
                          QString()}));
    QCOMPARE(SpreadGetText(l, icDate, 3), QStringLiteral("[합 계]"));
    // 20000 for customer 10 plus 3000 for customer 12 gives 23000.
    QCOMPARE(SpreadGetText(l, icAmount, 3), QStringLiteral("23000"));
    // Nothing chosen: refused.
    l->SetActiveCell(1, 3);
    w->btnRecEdit->click();
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("수정할 수금내역을 선택하여 주십시요.   "));
    // Corrected: amount, DC and collector; customer and balance before stay.
    l->SetActiveCell(1, 1);
    w->btnRecEdit->click();
    // Collection 200 of customer 10 is loaded in mode 2, with its amount of 20000.
    QCOMPARE(w->entryMode(), 2);
    QCOMPARE(w->htField[0]->Text(), QStringLiteral("20000"));
    QVERIFY(showActive(w->window()));
    typeInto(w->htField[0], QStringLiteral("18000"));
    // The collector chosen by name is stored by its code, 01.
    w->cmbStaff->setText(QStringLiteral("김검침"));
    w->btnSave->click();
    Recordset rs;
    QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT * FROM vincost WHERE code = 200")).value(),
             1);
    QCOMPARE(rs.Text(QStringLiteral("incost")), QStringLiteral("18000"));
    QCOMPARE(rs.Text(QStringLiteral("f_staff")), QStringLiteral("01"));
    QCOMPARE(rs.Text(QStringLiteral("f_custom")), QStringLiteral("10"));
    QCOMPARE(SpreadGetText(l, icAmount, 1), QStringLiteral("18000"));
    // Collecting 2000 less raises the balance: 16000 + (20000 − 18000) = 18000.
    QCOMPARE(SpreadGetText(w->spList[0], ucBalance, 1), QStringLiteral("18000"));
    // Deleted after Yes; No keeps it.
    l->SetActiveCell(1, 1);
    // Answers are consumed in order by the confirmation prompts. The first delete is answered No
    // and must keep collection 200.
    m_env->prompt.answers.enqueue(vbNo);
    w->btnRecDel->click();
    QCOMPARE(CountRows(QStringLiteral("vincost"), QStringLiteral("code = 200")).value(), 1L);
    l->SetActiveCell(1, 1);
    m_env->prompt.answers.enqueue(vbYes);
    w->btnRecDel->click();
    QCOMPARE(m_env->prompt.lastTitle(), QStringLiteral("삭제"));
    QCOMPARE(CountRows(QStringLiteral("vincost"), QStringLiteral("code = 200")).value(), 0L);
    // The 18000 collection is gone, so the balance becomes 18000 + 18000 = 36000.
    QCOMPARE(SpreadGetText(w->spList[0], ucBalance, 1), QStringLiteral("36000"));
}

void TestVInCost::listAfterASave_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("dates");   // the list's first column, split by '|'
    QTest::addColumn<QString>("amounts"); // its amounts
    // The row of the saved collection is 1-based in the list and is used to read its collector.
    QTest::addColumn<int>("saved");       // the row of the saved collection

    // The period list of 2026-12-01 on: two collections of 가나식당 with
    // their subtotal, one of 101 1002, and the total.
    QTest::newRow("a correction") << "correct"
                                  << "2026-12-01|2026-12-03|[소 계]|2026-12-02|[합 계]"
                                  << "18000|5000|23000|3000|26000" << 1;
    // New collection: 20000 + 5000 = 25000 subtotal. Then 25000 + 3000 + 4000 = 32000 total, with
    // the new row fifth.
    QTest::newRow("a new collection")
        << "new"
        << "2026-12-01|2026-12-03|[소 계]|2026-12-02|2026-12-14|[합 계]"
        << "20000|5000|25000|3000|4000|32000" << 5;
}

// After a save the total stands under every collection of the list and
// sums them, and the saved row names its collector as stored now (renamed
// on another workstation since the window opened).
void TestVInCost::listAfterASave()
{
    QFETCH(QString, step);
    QFETCH(QString, dates);
    QFETCH(QString, amounts);
    QFETCH(int, saved);
    // A second collection of customer 10 in the period, so that customer gets a subtotal row.
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO vincost (code, sdate, f_custom, incost, f_staff) "
                                   "VALUES (202, '2026-12-03', 10, 5000, '01')")) > 0);
    FrmVInCost *w = open();
    QVERIFY(w);
    QVERIFY(showActive(w->window()));
    w->htTerm->setText1(QStringLiteral("2026-12-01"));
    w->btnQuery[1]->click();
    SpreadGrid *l = w->spList[1];
    if (step == QLatin1String("correct")) {
        l->SetActiveCell(1, 1);
        w->btnRecEdit->click();
        typeInto(w->htField[0], QStringLiteral("18000"));
    } else {
        // 행복아파트 101 1001, collected by 박수금.
        pickRow(w, 2);
        typeInto(w->htField[0], QStringLiteral("4000"));
    }
    // The box still shows the name loaded when the window opened.
    QCOMPARE(w->cmbStaff->Text(), QStringLiteral("박수금"));
    // The collector is renamed on another connection. The list built after the save must show the
    // new name, so it re-reads the staff rather than reusing the box text.
    meteredElsewhere(m_env->dbFile(),
                     QStringLiteral("UPDATE local_user SET name = '박수납' WHERE code = '02'"));
    w->btnSave->click();
    QCOMPARE(gridColumn(l, icDate).join(QLatin1Char('|')), dates);
    QCOMPARE(gridColumn(l, icAmount).join(QLatin1Char('|')), amounts);
    QCOMPARE(SpreadGetText(l, icStaff, saved), QStringLiteral("박수납"));
}

void TestVInCost::goneCollectorKept_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("chosen"); // collector the clerk chooses; "" none
    QTest::addColumn<QString>("stored"); // f_staff of the saved collection

    QTest::newRow("a correction of the amount alone") << "correct"
                                                      << ""
                                                      << "09";
    QTest::newRow("a correction with a collector chosen") << "correct"
                                                          << "김검침"
                                                          << "01";
    QTest::newRow("a new collection") << "new"
                                      << ""
                                      << "09";
    QTest::newRow("a new collection with a collector chosen") << "new"
                                                              << "박수금"
                                                              << "02";
}

// Collector '09' is gone from the staff: the collection of 2026-12-01 and
// 가나식당 itself still name it. The box cannot show it and shows nothing;
// the save keeps it unless the clerk chooses another.
void TestVInCost::goneCollectorKept()
{
    QFETCH(QString, step);
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    // Collection 200 and customer 10 both point at collector 09, which the staff list no longer
    // holds.
    QVERIFY(ExecSQL(QStringLiteral("UPDATE vincost SET f_staff = '09' WHERE code = 200")) > 0);
    QVERIFY(ExecSQL(QStringLiteral("UPDATE custom SET f_staff = '09' WHERE code = 10")) > 0);
    FrmVInCost *w = open();
    QVERIFY(w);
    QVERIFY(showActive(w->window()));
    // The box first shows another customer's collector.
    pickRow(w, 2);
    QCOMPARE(w->cmbStaff->Text(), QStringLiteral("박수금"));
    SpreadGrid *l = w->spList[1];
    if (step == QLatin1String("correct")) {
        w->htTerm->setText1(QStringLiteral("2026-12-01"));
        w->btnQuery[1]->click();
        l->SetActiveCell(1, 1);
        w->btnRecEdit->click();
        // The edited collection is 200, shown in htCode.
        QCOMPARE(w->htCode->Text(), QStringLiteral("200"));
    } else {
        pickRow(w, 1);
        QCOMPARE(w->entryCustomer(), qint64(10));
    }
    QCOMPARE(w->cmbStaff->Text(), QString());
    typeInto(w->htField[0], QStringLiteral("6000"));
    // setText must succeed for a listed collector, or the row fails.
    if (!chosen.isEmpty())
        QVERIFY(w->cmbStaff->setText(chosen));
    w->btnSave->click();
    const QString sql = step == QLatin1String("correct")
                            ? QStringLiteral("SELECT f_staff FROM vincost WHERE code = 200")
                            : QStringLiteral("SELECT f_staff FROM vincost WHERE f_custom = 10 AND "
                                             "sdate = '2026-12-14'");
    // With nothing chosen, 09 is written back; a chosen collector replaces it with its own code.
    QCOMPARE(GetValue(sql).value().toString(), stored);
    // A correction rewrites 200's amount to 6000. A new collection leaves 200 at 20000.
    QCOMPARE(
        GetValue(QStringLiteral("SELECT incost FROM vincost WHERE code = 200")).value().toString(),
        step == QLatin1String("correct") ? QStringLiteral("6000") : QStringLiteral("20000"));
}

void TestVInCost::panelAfterDeleteAndSave_data()
{
    QTest::addColumn<QString>("step"); // after a collection of 20,000 was saved
    QTest::addColumn<QString>("owed"); // "총미수금" then; "" = panel empty
    // The new 20000 is deleted: −4000 + 20000 = 16000 owed again.
    QTest::newRow("the collection deleted") << "delete"
                                            << "16,000";
    // Collection 200 (20000) is deleted instead: −4000 + 20000 also gives 16000.
    QTest::newRow("the customer's older collection deleted") << "delete older"
                                                             << "16,000";
    // Collection 200 is raised to 36000 elsewhere, so deleting the new 20000 brings the balance to
    // 0, and the panel empties.
    QTest::newRow("the balance settled elsewhere, then deleted") << "settled"
                                                                 << "";
    // The unpaid list still shows the balance from before the delete.
    QTest::newRow("the collection deleted, the list then unreadable") << "delete unread"
                                                                      << "";
}

namespace
{
// Refuses every read of the customer table (the unpaid list reads it).
int refuseCustomerReads(void *, int action, const char *table, const char *, const char *,
                        const char *)
{
    // The sqlite authorizer callback. Returning SQLITE_DENY for a read of any column of custom
    // makes the statement being prepared fail with an authorization error. Everything else is
    // allowed.
    return action == SQLITE_READ && qstrcmp(table, "custom") == 0 ? SQLITE_DENY : SQLITE_OK;
}
} // namespace

// 가나식당 owes 16,000; 20,000 is collected, which leaves -4,000 in the panel.
// After a delete the panel shows the balance as it now stands, or nothing
// when the customer owes nothing; F2 books only that. (A correction keeps
// the corrected collection in the panel: tst_meteredlock.)
void TestVInCost::panelAfterDeleteAndSave()
{
    QFETCH(QString, step);
    QFETCH(QString, owed);
    FrmVInCost *w = open();
    QVERIFY(w);
    pickRow(w, 1);
    QVERIFY(showActive(w->window()));
    typeInto(w->htField[0], QStringLiteral("20000"));
    w->btnSave->click();
    // 16000 − 20000 = −4000, shown grouped in the panel and plain in the amount box.
    QCOMPARE(w->pnlValue[1]->text(), QStringLiteral("-4,000"));
    QCOMPARE(w->htField[0]->Text(), QStringLiteral("-4000"));
    SpreadGrid *l = w->spList[1];
    // The saved collection sits just above the total row, and its code is read from there.
    const int saved = l->MaxRows() - 1;
    const qint64 code = SpreadGetText(l, icCode, saved).toLongLong();
    QVERIFY(code > 0);
    if (step == QLatin1String("settled"))
        meteredElsewhere(m_env->dbFile(),
                         QStringLiteral("UPDATE vincost SET incost = 36000 WHERE code = 200"));
    {
        // The period list, then the collection deleted with F4.
        w->htTerm->setText1(QStringLiteral("2026-12-01"));
        w->btnQuery[1]->click();
        const qint64 deleted = step == QLatin1String("delete older") ? 200 : code;
        int row = 0;
        // Rows are found by collection code, because the period list places the two collections in
        // different rows.
        for (int r = 1; r <= l->MaxRows() && row == 0; ++r) {
            if (SpreadGetText(l, icCode, r).toLongLong() == deleted)
                row = r;
        }
        QVERIFY(row > 0);
        l->setFocus();
        l->SetActiveCell(1, row);
        // Answers the delete confirmation with Yes.
        m_env->prompt.answers.enqueue(vbYes);
        if (step == QLatin1String("delete unread")) {
            // Once the delete is confirmed, reads of the customers fail.
            m_env->prompt.onMessage = [](const PromptRequest &) {
                sqlite3_set_authorizer(SqlStatements::handle(), refuseCustomerReads, nullptr);
            };
        }
        QTest::keyClick(l, Qt::Key_F4);
        // The hook and authorizer are removed at once, so the checks below can read the customers
        // again.
        m_env->prompt.onMessage = nullptr;
        sqlite3_set_authorizer(SqlStatements::handle(), nullptr, nullptr);
        // The deleted code is bound as a parameter, covering both the new collection and 200.
        QCOMPARE(
            CountRows(QStringLiteral("vincost"), QStringLiteral("code = ?"), {deleted}).value(),
            0L);
    }
    QCOMPARE(w->pnlValue[1]->text(), owed);
    const QString balance = GetVolumeUnCost(10).value().balance.toText(0);
    if (owed.isEmpty()) {
        // In the settled row the balance truly is 0. In the unreadable row it is still 16000, yet
        // the panel shows nothing.
        QCOMPARE(balance, step == QLatin1String("delete unread") ? QStringLiteral("16000")
                                                                 : QStringLiteral("0"));
        QCOMPARE(w->entryCustomer(), qint64(0));
        QCOMPARE(w->htField[0]->Text(), QString());
    } else {
        QCOMPARE(w->entryCustomer(), qint64(10));
        QCOMPARE(Money::fromText(owed).toText(0), balance);
        // The amount box proposes exactly the balance now owed.
        QCOMPARE(w->htField[0]->Text(), balance);
    }
    // F2 books what the panel shows now, or nothing.
    const long before = CountRows(QStringLiteral("vincost")).value();
    w->htField[0]->setFocus();
    QTest::keyClick(w->htField[0], Qt::Key_F2);
    if (owed.isEmpty()) {
        QCOMPARE(CountRows(QStringLiteral("vincost")).value(), before);
    } else {
        QCOMPARE(CountRows(QStringLiteral("vincost")).value(), before + 1);
        // F2 booked the whole proposal, so nothing is left owed.
        QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("0"));
    }
}

void TestVInCost::periodListAndCustomerFilter()
{
    // A second collection of customer 10 in the period: 1000 with a DC of 100.
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO vincost (sdate, f_custom, incost, idc, f_staff) "
                                   "VALUES ('2026-12-05', 10, 1000, 100, '01')")) > 0);
    FrmVInCost *w = open();
    QVERIFY(w);
    // Ticking without a customer is refused and lists unfiltered.
    w->chkCusTogether->click();
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("체적미수현황 위의 거래처를 입력하여 주십시요.   "));
    QVERIFY(!w->chkCusTogether->isChecked());
    w->htTerm->setText1(QStringLiteral("2026-12-01"));
    w->btnQuery[1]->click();
    SpreadGrid *l = w->spList[1];
    // Two rows of one customer get a subtotal.
    QCOMPARE(gridColumn(l, icDate),
             (QStringList{QStringLiteral("2026-12-01"), QStringLiteral("2026-12-05"),
                          QStringLiteral("[소 계]"), QStringLiteral("2026-12-02"),
                          QStringLiteral("[합 계]")}));
    // Subtotal of customer 10: 20000 + 1000 = 21000.
    QCOMPARE(SpreadGetText(l, icAmount, 3), QStringLiteral("21000"));
    // Row 5 is the total. Its DC sums the single 100 in the period.
    QCOMPARE(SpreadGetText(l, icDiscount, 5), QStringLiteral("100"));
    typeOver(w->htData, QStringLiteral("1002"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    // Ticked after the lookup resolved customer 12, the list holds only that customer's collection
    // and the total row, whose customer cell is empty.
    w->chkCusTogether->click();
    QCOMPARE(gridColumn(l, icCustomer), (QStringList{QStringLiteral("12"), QString()}));
}

void TestVInCost::openedFromTheReadingWindow()
{
    FrmTradeV *reading = openReadingWindow();
    QVERIFY(reading);
    // The reading window's button must be enabled and must open this window, titled as in the main
    // menu.
    QVERIFY(reading->btnInCost->isEnabled());
    reading->btnInCost->click();
    QVERIFY(FrmVInCost::exists());
    QCOMPARE(FrmVInCost::instance()->windowTitle(), QStringLiteral("체적수금"));
}

void TestVInCost::datesShowWhole()
{
    FrmVInCost *w = open();
    QVERIFY(w);
    w->htTerm->setText1(QStringLiteral("2026-12-01"));
    w->btnQuery[1]->click();
    // The last reading date of the unpaid list and the date of the
    // collections each fit their column with the cell's margins.
    const struct {
        SpreadGrid *grid;
        int col;
    } columns[] = {{w->spList[0], ucLastRead}, {w->spList[1], icDate}};
    for (const auto &c : columns) {
        const int width = c.grid->horizontalHeader()->sectionSize(c.col - 1);
        int dates = 0;
        for (int r = 1; r <= c.grid->MaxRows(); ++r) {
            const QString text = SpreadGetText(c.grid, c.col, r);
            // Only cells that parse as ISO dates are measured; subtotal and total labels are
            // skipped.
            if (QDate::fromString(text, Qt::ISODate).isValid()) {
                ++dates;
                // A 5-pixel allowance stands for the cell's margins.
                QVERIFY2(c.grid->fontMetrics().horizontalAdvance(text) + 5 <= width,
                         qPrintable(text + QStringLiteral(" in %1 pixels").arg(width)));
            }
        }
        // Fails if a column held no date, so a test that measured nothing cannot pass.
        QVERIFY(dates > 0);
    }
}

void TestVInCost::amountsAtTheLimit_data()
{
    QTest::addColumn<int>("box"); // 0 amount, 1 DC
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    // Eleven nines is accepted and stored as typed. Anything from 100000000000 up is refused.
    QTest::newRow("amount at the limit") << 0 << "99999999999" << true;
    QTest::newRow("amount one won above") << 0 << "100000000000" << false;
    QTest::newRow("amount five times the limit") << 0 << "500000000000" << false;
    // The DC box is held to the same limit as the amount.
    QTest::newRow("DC one won above") << 1 << "100000000000" << false;
}

void TestVInCost::amountsAtTheLimit()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    FrmVInCost *w = open();
    QVERIFY(w);
    pickRow(w, 1);
    QVERIFY(showActive(w->window()));
    typeInto(w->htField[box], typed);
    w->btnSave->click();
    const long rows = CountRows(QStringLiteral("vincost"),
                                QStringLiteral("f_custom = 10 AND sdate = '2026-12-14'"))
                          .value();
    if (stored) {
        QCOMPARE(rows, 1L);
        QCOMPARE(GetValue(QStringLiteral("SELECT incost FROM vincost WHERE f_custom = 10 AND "
                                         "sdate = '2026-12-14'"))
                     .value()
                     .toString(),
                 typed);
    } else {
        QCOMPARE(rows, 0L);
        // A refusal shows Money's limit message, returns focus to the offending box, and leaves
        // the collections list empty.
        QCOMPARE(m_env->prompt.lastText(), Money::limitText());
        QVERIFY(w->htField[box]->hasFocus());
        QCOMPARE(w->spList[1]->MaxRows(), 0);
    }
}

void TestVInCost::emptyPeriodListsNone_data()
{
    QTest::addColumn<int>("emptied"); // 0 from, 1 to
    QTest::newRow("no first date") << 0;
    QTest::newRow("no last date") << 1;
}

void TestVInCost::emptyPeriodListsNone()
{
    QFETCH(int, emptied);
    FrmVInCost *w = open();
    QVERIFY(w);
    w->htTerm->setText1(QStringLiteral("2026-12-01"));
    w->btnQuery[1]->click();
    QVERIFY(w->spList[1]->MaxRows() > 0);
    // Emptying either end of the period must list nothing, rather than an open-ended range.
    if (emptied == 0)
        w->htTerm->setText1(QString());
    else
        w->htTerm->setText2(QString());
    w->btnQuery[1]->click();
    QCOMPARE(w->spList[1]->MaxRows(), 0);
}

void TestVInCost::amountBoxSelects_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("clicked from another box") << "click";
    // The click comes straight after the row choice, with no focus change in between.
    QTest::newRow("clicked right after the customer was chosen") << "click again";
    QTest::newRow("clicked after the next customer button") << "next";
    QTest::newRow("tabbed into") << "tab";
}

void TestVInCost::amountBoxSelects()
{
    QFETCH(QString, how);
    FrmVInCost *w = open();
    QVERIFY(w);
    QVERIFY(showActive(w->window()));
    // The customer's row clicked: 10,000 is proposed.
    SpreadGrid *u = w->spList[0];
    // Model row 1 is the second row, customer 11, clicked with the mouse as a user would.
    QTest::mouseClick(u->viewport(), Qt::LeftButton, {},
                      u->visualRect(u->model()->index(1, 0)).center());
    QCOMPARE(w->entryCustomer(), qint64(11));
    // Out of editing, the box shows the proposal grouped.
    QCOMPARE(w->htField[0]->text(), QStringLiteral("10,000"));
    HCText *box = w->htField[0];
    if (how == QLatin1String("click")) {
        // Focus moves away first, so the click below brings it back into the amount box.
        w->htDate->setFocus();
    } else if (how == QLatin1String("next")) {
        w->btnVector[1]->click();
        w->btnVector[0]->click();
        QCOMPARE(w->entryCustomer(), qint64(11));
    } else if (how == QLatin1String("tab")) {
        // Tabbing from the amount box lands in the DC box, which is the one checked.
        box = w->htField[1];
        w->htField[0]->setFocus();
        QTest::keyClick(w->htField[0], Qt::Key_Tab);
    }
    if (how != QLatin1String("tab")) {
        // At the end of the text, where a click leaves the cursor.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    }
    // Lets queued focus and selection handling run before checking focus and typing.
    QCoreApplication::processEvents();
    QVERIFY(box->hasFocus());
    typeText(box, QStringLiteral("5000"));
    // 5000 shows as "5,000" only if the earlier text was selected and replaced, not extended.
    QCOMPARE(box->text(), QStringLiteral("5,000"));
}

void TestVInCost::laidOutWhole()
{
    FrmMain *main = FrmMain::instance();
    // The main window is fixed at 1366×768 so the window's opening size is measured in a known
    // space.
    main->resize(1366, 768);
    FrmVInCost *w = open();
    QVERIFY(w);
    // The window sits in an MDI sub-window, which is the widget resized later.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // Opened at a size that shows every control whole.
    auto allShown = [w](QStringList &cut) {
        const QRect room = w->rect();
        // Visible named children are checked. Qt's own "qt_" widgets and unnamed ones are skipped,
        // and any child not wholly inside the window's rectangle is collected by name.
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (!c->isVisibleTo(w) || c->objectName().isEmpty() ||
                c->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            if (!room.contains(r))
                cut << c->objectName();
        }
    };
    QStringList cut;
    allShown(cut);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    QVERIFY(w->width() >= w->minimumSizeHint().width());
    QVERIFY(w->height() >= w->minimumSizeHint().height());
    // Stretched, as when maximised, the lists take the room.
    const QSize lists[2] = {w->spList[0]->size(), w->spList[1]->size()};
    const QSize before = w->size();
    // The sub-window grows by 300×200. The window must grow by the same amount, both lists must
    // widen by the full 300, and the two lists together must take all 200 of the extra height.
    sub->resize(sub->size() + QSize(300, 200));
    QCoreApplication::processEvents();
    QCOMPARE(w->size(), before + QSize(300, 200));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(w->spList[i]->width(), lists[i].width() + 300);
    QCOMPARE(w->spList[0]->height() + w->spList[1]->height(),
             lists[0].height() + lists[1].height() + 200);
    cut.clear();
    allShown(cut);
    // After stretching, every named control must still lie wholly inside the window.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestVInCost)
#include "tst_vincost.moc"
