// Save and delete paths of sales, purchases, payments and tax invoices.
#include "../trade/TradeFixture.h"

#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "invoices/FrmReceipt.h"
#include "invoices/FrmReceiptOption.h"
#include "invoices/FrmTax.h"
#include "invoices/FrmTaxOption.h"
#include "trade/FrmInCost.h"

#include <memory>

#include <QPushButton>

#include "HeldSaves.h"
#include "ListDriver.h"

namespace
{
const QString kDeleteQuestion = QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?");

QString saleRows()
{
    return RowsText(QStringLiteral("SELECT code, sdate, f_custom, f_progas, icount, basecost, "
                                   "tcost, bigo FROM sale ORDER BY code"));
}

QString tradeRows()
{
    return saleRows() + QLatin1Char('\n') +
           RowsText(QStringLiteral("SELECT code, sdate, f_buystation, f_progas, icount, basecost, "
                                   "tcost, bigo FROM buy ORDER BY code"));
}

QString invoiceRows()
{
    return RowsText(QStringLiteral("SELECT code, taxsn, bookno, issueno, ccode FROM taxlist_m "
                                   "ORDER BY code")) +
           QLatin1Char('\n') +
           RowsText(QStringLiteral("SELECT code, seq, pname, price FROM taxlist_d ORDER BY code, "
                                   "seq")) +
           QLatin1Char('\n') +
           RowsText(QStringLiteral("SELECT code, taxlist FROM sale ORDER BY code"));
}

// The payment dialog of the trade window, open while its path runs.
std::unique_ptr<FrmInCost> g_payment;

QString statementRows()
{
    return RowsText(QStringLiteral("SELECT code, salelist, saleisudate, saletax, salelistno, "
                                   "resalecost FROM sale ORDER BY code"));
}

// The statement list of 가스마트 for December, or its issued statements,
// with the first line ticked.
FrmReceipt *statementListTicked(bool issued)
{
    if (!runMainMenu(QStringLiteral("mnuReceipt")) || !FrmReceipt::exists())
        return nullptr;
    FrmReceipt *w = FrmReceipt::instance();
    w->htDate->setText1(QStringLiteral("2026-12-01"));
    w->htDate->setText2(QStringLiteral("2026-12-31"));
    OpenStatementList(QStringLiteral("가스마트"), 10);
    if (issued)
        QTest::mouseClick(w->btnReList, Qt::LeftButton);
    if (w->spList->MaxRows() < 2)
        return nullptr;
    w->spList->setFocus();
    w->spList->SetActiveCell(1, 1);
    QTest::keyClick(w->spList, Qt::Key_Space);
    return w->IsTicked(1) ? w : nullptr;
}

// The trade window in a mode with the cursor in a column of a listed row.
bool tradeRowAt(int mode, qint64 code, int col)
{
    FrmTrade *w = openTradeWindow(mode, false);
    const int row = w ? rowOf(w, code) : -1;
    if (row < 0)
        return false;
    w->spList->setFocus();
    w->spList->SetActiveCell(col, row);
    return true;
}

// The tax-invoice work list of 가스마트 for December, or its issued
// invoices, with the first line ticked.
FrmTax *taxListTicked(bool issued)
{
    if (!runMainMenu(QStringLiteral("mnuTax")) || !FrmTax::exists())
        return nullptr;
    FrmTax *w = FrmTax::instance();
    w->htDate->setText1(QStringLiteral("2026-12-01"));
    w->htDate->setText2(QStringLiteral("2026-12-31"));
    typeOver(w->htData, QStringLiteral("가스마트"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QTest::keyClick(w->htData, Qt::Key_F5);
    if (issued)
        QTest::mouseClick(w->btnReList, Qt::LeftButton);
    if (w->spList->MaxRows() < 2)
        return nullptr;
    w->spList->setFocus();
    w->spList->SetActiveCell(1, 1);
    QTest::keyClick(w->spList, Qt::Key_Space);
    return w->IsTicked(1) ? w : nullptr;
}
} // namespace

QList<SavePath> tradeSavePaths()
{
    QList<SavePath> paths;

    SavePath saleDelete;
    saleDelete.name = QStringLiteral("판매등록, row delete");
    saleDelete.prepare = [](TestEnv &) {
        FrmTrade *w = openTradeWindow(1, false);
        const int row = w ? rowOf(w, 102) : -1;
        if (row < 0)
            return false;
        w->spList->SetActiveCell(3, row);
        return true;
    };
    saleDelete.act = [](TestEnv &) {
        QTest::mouseClick(FrmTrade::instance()->btnRecDel, Qt::LeftButton);
    };
    saleDelete.state = saleRows;
    saleDelete.answers = {vbYes};
    saleDelete.beforeReader = QStringList{kDeleteQuestion};
    paths << saleDelete;

    SavePath buyDelete;
    buyDelete.name = QStringLiteral("구매등록, row delete");
    buyDelete.prepare = [](TestEnv &) { return tradeRowAt(0, 200, 3); };
    buyDelete.act = [](TestEnv &) {
        QTest::mouseClick(FrmTrade::instance()->btnRecDel, Qt::LeftButton);
    };
    buyDelete.state = tradeRows;
    buyDelete.answers = {vbYes};
    buyDelete.before = {kDeleteQuestion};
    paths << buyDelete;

    // A cell of a listed row typed and left: one UPDATE of the row.
    for (int mode : {1, 0}) {
        SavePath save;
        save.name = mode ? QStringLiteral("판매등록, remark of a row")
                         : QStringLiteral("구매등록, remark of a row");
        save.prepare = [mode](TestEnv &) { return tradeRowAt(mode, mode ? 102 : 200, 12); };
        save.act = [](TestEnv &) {
            typeHere(QStringLiteral("오후 배달"));
            key(Qt::Key_Return);
        };
        save.state = tradeRows;
        paths << save;
    }

    // A partner typed into the entry row: the lookup, the listing and the
    // INSERT of the new row.
    SavePath newRow;
    newRow.name = QStringLiteral("판매등록, new row by its partner");
    newRow.prepare = [](TestEnv &) { return openTradeWindow(1) != nullptr; };
    newRow.act = [](TestEnv &) {
        typeHere(QStringLiteral("가스마트"));
        key(Qt::Key_Return);
    };
    newRow.state = saleRows;
    paths << newRow;

    // The menu switches the sale list to purchases and the user deletes the
    // first purchase listed; a sale left listed under "구매등록" would take
    // the purchase of its code (102, of last month) with it.
    SavePath switchDelete;
    switchDelete.name = QStringLiteral("판매등록 switched to 구매등록, first row delete");
    switchDelete.rows =
        QStringLiteral("INSERT INTO buy (code, sdate, f_buystation, f_progas, tcost) VALUES "
                       "(102, '2026-11-10', 20, 5, 5000)");
    switchDelete.prepare = [](TestEnv &) { return tradeRowAt(1, 102, 3); };
    switchDelete.act = [](TestEnv &) {
        FrmTrade *w = FrmTrade::instance();
        w->InitControl(0);
        if (w->g_FormValue != 0)
            return; // still "판매등록": no purchase to delete
        w->spList->setFocus();
        w->spList->SetActiveCell(3, 1);
        QTest::mouseClick(w->btnRecDel, Qt::LeftButton);
    };
    switchDelete.state = tradeRows;
    switchDelete.answers = {vbYes};
    switchDelete.beforeReader = QStringList{kDeleteQuestion};
    paths << switchDelete;

    // A payment of 10,000 from 가스마트, typed into the payment dialog and
    // saved with F2.
    SavePath payment;
    payment.name = QStringLiteral("입금 F2, payment");
    payment.prepare = [](TestEnv &) {
        FrmTrade *w = openTradeWindow(1, false);
        if (!w)
            return false;
        g_payment = std::make_unique<FrmInCost>(w);
        g_payment->SetFormMode(1, w, QStringLiteral("C010"));
        if (!showActive(g_payment.get()))
            return false;
        settle();
        typeOver(g_payment->htField[2], QStringLiteral("10000"));
        QTest::keyClick(g_payment->htField[2], Qt::Key_Return);
        settle();
        return g_payment->htField[0]->Text() == QStringLiteral("가스마트");
    };
    payment.act = [](TestEnv &) {
        typeOver(g_payment->htField[6], QStringLiteral("현금"));
        QTest::keyClick(g_payment->htField[6], Qt::Key_F2);
    };
    payment.state = saleRows;
    payment.close = [] { g_payment.reset(); };
    paths << payment;

    // The ticked line issued as an invoice without printing ("재발행넘김").
    SavePath issue;
    issue.name = QStringLiteral("세금계산서, issue");
    issue.prepare = [](TestEnv &) { return taxListTicked(false) != nullptr; };
    issue.act = [](TestEnv &) {
        QObject context;
        onModal<FrmTaxOption>(
            &context, [](FrmTaxOption *d) { QTest::mouseClick(d->btnRePrint, Qt::LeftButton); });
        QTest::keyClick(FrmTax::instance()->spList, Qt::Key_F7);
    };
    issue.state = invoiceRows;
    paths << issue;

    // The issued invoice of sale 101 deleted from the issued list.
    SavePath invoiceDelete;
    invoiceDelete.name = QStringLiteral("세금계산서, issued invoice delete");
    invoiceDelete.rows = QStringLiteral(
        "INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, immd, taxtype, ccode, "
        "issuedate, issfdate, blank, bigo, recved) VALUES ('261210000001', 1, 1, 1, 1, 1, 0, 1, "
        "'C010', '2026-12-10', '2026-12-10', 6, '', 1);"
        "INSERT INTO taxlist_d (code, seq, dealdate, pname, unit, qnt, price, amount, tax) "
        "VALUES ('261210000001', 1, '2026-12-01', 'LPG 20kg', '통', 2, 11000, 10000, 1000);"
        "UPDATE sale SET taxlist = '261210000001' WHERE code = 101");
    invoiceDelete.prepare = [](TestEnv &) { return taxListTicked(true) != nullptr; };
    invoiceDelete.act = [](TestEnv &) { QTest::keyClick(FrmTax::instance()->spList, Qt::Key_F4); };
    invoiceDelete.state = invoiceRows;
    paths << invoiceDelete;

    // The ticked sale marked as a statement without printing ("재발행넘김").
    SavePath statement;
    statement.name = QStringLiteral("거래명세표, issue");
    statement.prepare = [](TestEnv &) { return statementListTicked(false) != nullptr; };
    statement.act = [](TestEnv &) {
        QObject context;
        onModal<FrmReceiptOption>(&context, [](FrmReceiptOption *d) {
            QTest::mouseClick(d->btnRePrint, Qt::LeftButton);
            if (d->isVisible())
                QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        });
        QTest::keyClick(FrmReceipt::instance()->spList, Qt::Key_F7);
    };
    statement.state = statementRows;
    paths << statement;

    // The issued statement of sale 101 deleted from the issued list.
    SavePath statementDelete;
    statementDelete.name = QStringLiteral("거래명세표, issued statement delete");
    statementDelete.rows = QStringLiteral(
        "UPDATE sale SET salelist = '261210000001', saleisudate = '2026-12-10', saletax = 0, "
        "salelistno = '000001', resalecost = 0 WHERE code = 101");
    statementDelete.prepare = [](TestEnv &) { return statementListTicked(true) != nullptr; };
    statementDelete.act = [](TestEnv &) {
        QTest::keyClick(FrmReceipt::instance()->spList, Qt::Key_F4);
    };
    statementDelete.state = statementRows;
    paths << statementDelete;

    return paths;
}
