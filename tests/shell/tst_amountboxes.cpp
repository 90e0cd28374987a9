// Every box and cell that takes an amount, typed as a clerk types: a number
// beyond the largest stored amount, however long and however written, is
// refused with the limit named, and nothing is stored; a point typed where
// the office keeps no decimals rounds the amount, never shifts the digits
// after it into the whole number.
#include "../metered/MeteredFixture.h"
#include "../trade/TradeFixture.h"

#include "controls/HCText.h"
#include "customers/FrmCustom.h"
#include "customers/FrmCustom_sub.h"
#include "data/Money.h"
#include "metered/FrmMove.h"
#include "metered/FrmVInCost.h"
#include "office/frmCashbook.h"
#include "registers/FrmBStation_sub.h"
#include "registers/FrmProGas.h"
#include "registers/FrmProGas_Sub.h"
#include "shell/FrmMain.h"
#include "telephony/FrmSMS.h"
#include "trade/FrmInCost.h"

#include <QPushButton>
#include <QRadioButton>

#include "../registers/ProductDriver.h"
#include "ListDriver.h"

namespace
{
// Each value is stored as an int in the data rows and switched on in both tests; SupplierOpening
// is used only by pointWithoutDecimals, and the other ten appear in both.
enum Box {
    TenantPaid,      // "세입자 변경": the settlement paid
    TenantDiscount,  // "세입자 변경": its DC
    Collection,      // "체적수금": the amount collected
    CollectionDc,    // "체적수금": its DC
    Payment,         // the payment dialog of the trade window
    ProductPrice,    // a product's selling price (and every register dialog)
    OpeningBalance,  // a customer's opening balance
    TradePrice,      // a price cell of the trade grid
    CashIncome,      // an income cell of the cash book
    MessageBalance,  // the balance the message lists start at
    SupplierOpening, // a supplier's opening balance
};

} // namespace

class TestAmountBoxes : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every row, pass or fail, so the next row does not find the trade window, the fake
    // lookups or the main window left over from this one.
    void cleanup();
    void beyondTheLimit_data();
    void beyondTheLimit();
    void pointWithoutDecimals_data();
    void pointWithoutDecimals();
};

void TestAmountBoxes::cleanup()
{
    closeTradeWindow();
    removeFakeLookups();
    closeMainQuietly();
}

// Builds the cross product of the ten boxes and the three texts, giving 30 rows named like
// "payment, 30 digits", and then adds one collection row, for 31 in all.
void TestAmountBoxes::beyondTheLimit_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    const std::pair<const char *, Box> boxes[] = {
        {"tenant change paid", TenantPaid},
        {"tenant change DC", TenantDiscount},
        {"collection", Collection},
        {"collection DC", CollectionDc},
        {"payment", Payment},
        {"product price", ProductPrice},
        {"customer opening balance", OpeningBalance},
        {"trade price cell", TradePrice},
        {"cash book income cell", CashIncome},
        {"message list balance", MessageBalance},
    };
    // All three texts are too large, each written differently: plain, grouped with commas and a
    // fraction, and so long (30 digits) that it exceeds what a 64-bit integer can hold.
    const std::pair<const char *, const char *> texts[] = {
        {"15 digits", "999999999999999"},
        {"grouped with decimals", "1,234,567,890,123,456.78"},
        {"30 digits", "123456789012345678901234567890"},
    };
    for (const auto &[boxName, box] : boxes) {
        for (const auto &[textName, text] : texts)
            QTest::addRow("%s, %s", boxName, textName) << int(box) << QString::fromLatin1(text);
    }
    // 100000000000 is 10^11, only twelve digits long, far shorter than the other texts; this row
    // expects the collection box to refuse even this value.
    QTest::newRow("collection, one won above") << int(Collection) << "100000000000";
}

// Each case drives one box as a user would, typing and then saving. It captures the rows the save
// would touch before and after and requires them to be equal. After the switch, the last prompt
// must name the limit.
void TestAmountBoxes::beyondTheLimit()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    TestEnv env;
    // Sets whole-number amounts for every row, so the limit applies to offices without decimals.
    g_lAmountDecimals = 0;
    // What a refused amount would have changed.
    QString stored;
    switch (box) {
    case TenantPaid:
    case TenantDiscount: {
        loadMeteredFixture(env);
        // SQLite's total() gives 0.0 rather than NULL when there are no rows, so the joined text
        // is always comparable even on an empty table.
        stored = QStringLiteral("SELECT count(*) || '|' || total(incost) || '|' || total(idc) "
                                "FROM vincost");
        const QString before = GetValue(stored).value().toString();
        FrmMove d;
        d.m_iCCode = 10;
        d.DispCustom(10);
        QVERIFY(showActive(&d));
        d.optUnCost[0]->click();
        typeInto(d.htField[box == TenantPaid ? 0 : 1], typed);
        // F2 saves. A refused amount has to leave the dialog open, which the next check confirms.
        QTest::keyClick(&d, Qt::Key_F2);
        QVERIFY(d.isVisible());
        QCOMPARE(GetValue(stored).value().toString(), before);
        break;
    }
    case Collection:
    case CollectionDc: {
        loadMeteredFixture(env);
        stored = QStringLiteral("SELECT count(*) || '|' || total(incost) || '|' || total(idc) "
                                "FROM vincost");
        const QString before = GetValue(stored).value().toString();
        QVERIFY(runMainMenu(QStringLiteral("mnuVInCost")) && FrmVInCost::exists());
        FrmVInCost *w = FrmVInCost::instance();
        // Moving the first row's active cell away to column 2 and then back to column 1 selects
        // that cell afresh before the window is activated and the amount typed.
        w->spList[0]->setFocus();
        w->spList[0]->SetActiveCell(1, 2);
        w->spList[0]->SetActiveCell(1, 1);
        QVERIFY(showActive(w->window()));
        typeInto(w->htField[box == Collection ? 0 : 1], typed);
        w->btnSave->click();
        QCOMPARE(GetValue(stored).value().toString(), before);
        break;
    }
    case Payment: {
        // The customer starts with an outcost of 50000, so the payment dialog opens on a customer
        // that has a balance.
        loadTradeFixture(env, "INSERT INTO custom (code, mcode, company, outcost, f_staff) "
                              "VALUES (10, 'A001', '가나상사', 50000, '01');");
        installFakeLookups();
        stored = QStringLiteral("SELECT count(*) || '|' || total(incost) FROM sale");
        const QString before = GetValue(stored).value().toString();
        FrmTrade *w = openTradeWindow(1, false);
        QVERIFY(w);
        FrmInCost d(w);
        d.SetFormMode(w->g_FormValue, w, QStringLiteral("A001"));
        QVERIFY(showActive(&d));
        // Lets pending events finish, so the keys typed next land in the dialog that has just been
        // shown.
        settle();
        // typeOver replaces whatever the field already shows, rather than adding to it.
        typeOver(d.htField[2], typed);
        QTest::keyClick(d.htField[2], Qt::Key_F2);
        QCOMPARE(GetValue(stored).value().toString(), before);
        break;
    }
    case ProductPrice: {
        // A group row is inserted before the product is saved. The check then requires that no
        // product named LPG20 exists afterwards.
        ExecSQL(QStringLiteral("INSERT INTO groups (sgroup, isection, bigo) "
                               "VALUES ('프로판', 0, '')"));
        stored = QStringLiteral("SELECT count(*) FROM progas WHERE sname = 'LPG20'");
        saveNewProduct(this, QStringLiteral("LPG20"), typed);
        QCOMPARE(GetValue(stored).value().toString(), QStringLiteral("0"));
        break;
    }
    case OpeningBalance: {
        stored = QStringLiteral("SELECT count(*) FROM custom WHERE company = '김밥천국'");
        QVERIFY(runMainMenu(QStringLiteral("mnuCustom")));
        FrmCustom *list = FrmCustom::instance();
        // Registers the handler before F2 on the list opens the dialog, so it runs while the
        // dialog is modal. reject() then closes the dialog, so the list's keyClick can return.
        onDialog<FrmCustom_sub>(this, [&](FrmCustom_sub *dlg) {
            typeInto(dlg->htField[1], QStringLiteral("김밥천국"));
            typeOver(dlg->htField[12], typed);
            QTest::keyClick(dlg->htField[12], Qt::Key_F2);
            dlg->reject();
        });
        QTest::keyClick(list->spList, Qt::Key_F2);
        QCOMPARE(GetValue(stored).value().toString(), QStringLiteral("0"));
        break;
    }
    case TradePrice: {
        // The sale row has basecost 20000, icount 2 and tcost 40000, where 20000 × 2 = 40000. All
        // three must still read "20000|2|40000" after the refused entry.
        loadTradeFixture(env, R"(
INSERT INTO custom (code, mcode, company, outcost, f_staff) VALUES (10, 'A001', '가나상사', 0, '01');
INSERT INTO sale (code, sdate, f_custom, ikind, f_progas, basecost, icount, tcost, incost, f_staff)
  VALUES (100, '2026-12-14', 10, 0, 5, 20000, 2, 40000, 0, '01');)");
        installFakeLookups();
        stored = QStringLiteral("SELECT basecost || '|' || icount || '|' || tcost FROM sale");
        const QString before = GetValue(stored).value().toString();
        FrmTrade *w = openTradeWindow(1);
        QVERIFY(w);
        typeCell(w->spList, 5, 1, typed);
        QCOMPARE(GetValue(stored).value().toString(), before);
        // Besides leaving the table unchanged, the grid cell must show the old price again, not
        // the refused text.
        QCOMPARE(cell(w, 5, 1), QStringLiteral("20000"));
        break;
    }
    case CashIncome: {
        QVERIFY(ExecSQL(QStringLiteral(
                    "INSERT INTO cashbook (code, sDate, ctype, AcntName, detail, income, outlay) "
                    "VALUES (1, '2026-12-10', 1, '매출', '', 30000, 0)")) > 0);
        stored = QStringLiteral("SELECT income || '|' || outlay FROM cashbook");
        QVERIFY(runMainMenu(QStringLiteral("mnuCashbook")));
        // Waits until the cash book grid holds at least three rows. Row 2 is then checked to be
        // code 1, so the typed cell is that entry's income.
        QVERIFY(QTest::qWaitFor([] {
            return frmCashbook::instance() && frmCashbook::instance()->spList->MaxRows() >= 3;
        }));
        settle();
        frmCashbook *w = frmCashbook::instance();
        QCOMPARE(w->spList->GetText(cbCode, 2), QStringLiteral("1"));
        typeCell(w->spList, cbIncome, 2, typed);
        // The columns read back as reals, which is why the unchanged state is "30000.0|0.0" and
        // not "30000|0".
        QCOMPARE(GetValue(stored).value().toString(), QStringLiteral("30000.0|0.0"));
        QCOMPARE(w->spList->GetText(cbIncome, 2), QStringLiteral("30000"));
        break;
    }
    case MessageBalance: {
        FrmSMS w;
        QVERIFY(showActive(&w));
        typeOver(w.htUncost, typed);
        // Clicking another option tries to move focus out of the box. Focus staying in htUncost
        // shows the amount was refused; nothing is stored, so no query is set.
        w.optSale[0]->click();
        QVERIFY(w.htUncost->hasFocus());
        break;
    }
    default:
        QFAIL("no such box");
    }
    // A grid's number cell names the limit of any number it holds.
    const bool gridCell = box == TradePrice || box == CashIncome;
    // The two grid cells report the general number limit, while every other box reports the amount
    // limit.
    QCOMPARE(env.prompt.lastText(), gridCell ? Money::numberLimitText() : Money::limitText());
}

// Each row gives the typed text and the text expected in storage. Half rounds up and less than
// half rounds down: 5000.5 gives 5001 and 5000.4 gives 5000. Commas are ignored, so 1,234.5 gives
// 1235. The fraction never becomes whole digits, so 5000.5 must not become 50005.
void TestAmountBoxes::pointWithoutDecimals_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("payment") << int(Payment) << "5000.5"
                             << "5001";
    QTest::newRow("payment, below a half") << int(Payment) << "5000.4"
                                           << "5000";
    QTest::newRow("supplier opening balance") << int(SupplierOpening) << "1,234.5"
                                              << "1235";
    QTest::newRow("customer opening balance") << int(OpeningBalance) << "1234.5"
                                              << "1235";
    QTest::newRow("product price") << int(ProductPrice) << "20000.75"
                                   << "20001";
    QTest::newRow("collection") << int(Collection) << "5000.5"
                                << "5001";
    QTest::newRow("message list balance") << int(MessageBalance) << "5000.5"
                                          << "5001";
    // The grids already round what is typed; the boxes follow them.
    QTest::newRow("trade price cell") << int(TradePrice) << "10000.5"
                                      << "10001";
    QTest::newRow("cash book income cell") << int(CashIncome) << "5000.5"
                                           << "5001";
}

// Each case types the amount and saves it, and sets sql to read back the single stored value.
// After the switch, that value must equal the row's expectation and no prompt may have been shown.
void TestAmountBoxes::pointWithoutDecimals()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestEnv env;
    g_lAmountDecimals = 0;
    QString sql;
    switch (box) {
    case Payment: {
        loadTradeFixture(env, "INSERT INTO custom (code, mcode, company, outcost, f_staff) "
                              "VALUES (10, 'A001', '가나상사', 50000, '01');");
        installFakeLookups();
        FrmTrade *w = openTradeWindow(1, false);
        QVERIFY(w);
        FrmInCost d(w);
        d.SetFormMode(w->g_FormValue, w, QStringLiteral("A001"));
        QVERIFY(showActive(&d));
        settle();
        typeOver(d.htField[2], typed);
        QTest::keyClick(d.htField[2], Qt::Key_F2);
        sql = QStringLiteral("SELECT incost FROM sale WHERE ikind = 4");
        break;
    }
    case SupplierOpening: {
        FrmBStation_sub d;
        d.SetFormMode(1, nullptr, 0);
        QVERIFY(showActive(&d));
        typeInto(d.htField[1], QStringLiteral("대한가스"));
        typeInto(d.htField[2], QStringLiteral("대한"));
        typeOver(d.htField[12], typed);
        QTest::keyClick(d.htField[12], Qt::Key_F2);
        sql = QStringLiteral("SELECT outcost FROM buystation WHERE company = '대한가스'");
        break;
    }
    case OpeningBalance: {
        QVERIFY(runMainMenu(QStringLiteral("mnuCustom")));
        FrmCustom *list = FrmCustom::instance();
        onDialog<FrmCustom_sub>(this, [&](FrmCustom_sub *dlg) {
            typeInto(dlg->htField[1], QStringLiteral("김밥천국"));
            typeOver(dlg->htField[12], typed);
            QTest::keyClick(dlg->htField[12], Qt::Key_F2);
            dlg->reject();
        });
        QTest::keyClick(list->spList, Qt::Key_F2);
        sql = QStringLiteral("SELECT outcost FROM custom WHERE company = '김밥천국'");
        break;
    }
    case ProductPrice:
        ExecSQL(QStringLiteral("INSERT INTO groups (sgroup, isection, bigo) "
                               "VALUES ('프로판', 0, '')"));
        saveNewProduct(this, QStringLiteral("LPG20"), typed);
        sql = QStringLiteral("SELECT outcost FROM progas WHERE sname = 'LPG20'");
        break;
    case Collection: {
        loadMeteredFixture(env);
        // Counting the rows before the save lets the test require that exactly one row was added.
        // The newest row by code is then read back.
        const qint64 before = CountRows(QStringLiteral("vincost")).value();
        QVERIFY(runMainMenu(QStringLiteral("mnuVInCost")) && FrmVInCost::exists());
        FrmVInCost *w = FrmVInCost::instance();
        w->spList[0]->setFocus();
        w->spList[0]->SetActiveCell(1, 2);
        w->spList[0]->SetActiveCell(1, 1);
        QVERIFY(showActive(w->window()));
        typeInto(w->htField[0], typed);
        w->btnSave->click();
        sql = QStringLiteral("SELECT incost FROM vincost ORDER BY code DESC LIMIT 1");
        QCOMPARE(CountRows(QStringLiteral("vincost")).value(), before + 1);
        break;
    }
    case MessageBalance: {
        FrmSMS w;
        QVERIFY(showActive(&w));
        typeInto(w.htUncost, typed);
        // The message box has no table behind it. Text() must give the plain rounded value "5001",
        // while text() shows it grouped as "5,001". The return ends the row here, before the
        // prompt check at the end.
        QCOMPARE(w.htUncost->Text(), stored);
        QCOMPARE(w.htUncost->text(), QStringLiteral("5,001"));
        return;
    }
    case TradePrice: {
        loadTradeFixture(env, R"(
INSERT INTO custom (code, mcode, company, outcost, f_staff) VALUES (10, 'A001', '가나상사', 0, '01');
INSERT INTO sale (code, sdate, f_custom, ikind, f_progas, basecost, icount, tcost, incost, f_staff)
  VALUES (100, '2026-12-14', 10, 0, 5, 20000, 1, 20000, 0, '01');)");
        installFakeLookups();
        FrmTrade *w = openTradeWindow(1);
        QVERIFY(w);
        typeCell(w->spList, 5, 1, typed);
        sql = QStringLiteral("SELECT basecost FROM sale WHERE code = 100");
        break;
    }
    case CashIncome: {
        QVERIFY(ExecSQL(QStringLiteral(
                    "INSERT INTO cashbook (code, sDate, ctype, AcntName, detail, income, outlay) "
                    "VALUES (1, '2026-12-10', 1, '매출', '', 30000, 0)")) > 0);
        QVERIFY(runMainMenu(QStringLiteral("mnuCashbook")));
        QVERIFY(QTest::qWaitFor([] {
            return frmCashbook::instance() && frmCashbook::instance()->spList->MaxRows() >= 3;
        }));
        settle();
        frmCashbook *w = frmCashbook::instance();
        typeCell(w->spList, cbIncome, 2, typed);
        sql = QStringLiteral("SELECT income FROM cashbook WHERE code = 1");
        break;
    }
    default:
        QFAIL("no such box");
    }
    QCOMPARE(GetValue(sql).value().toString(), stored);
    // On failure, every prompt text shown is joined with '|' and printed.
    QVERIFY2(env.prompt.texts().isEmpty(), qPrintable(env.prompt.texts().join(u'|')));
}

QTEST_MAIN(TestAmountBoxes)
#include "tst_amountboxes.moc"
