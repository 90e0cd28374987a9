/*
 * The single customer-statement window, listing one customer's sales over a date range in two
 * modes chosen by the checkable btnReList. In the work list it shows sales not yet on a statement;
 * in the issued list it shows printed statements grouped by statement key with subtotals. The
 * search box's text is the customer name and its Tag the customer code; the code and the date
 * range feed ListSql, and FillRow and AfterRefresh shape the rows. Rows are ticked for printing
 * through FrmReceiptOption, or for deleting whole statements in the issued list. The ticked count
 * is shown in lblCount.
 */
#include "invoices/FrmReceipt.h"

#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SingleInstance.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "invoices/FrmReceiptOption.h"
#include "invoices/modStatement.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
QString today()
{
    // Uses the same yyyy-MM-dd form that ListSql builds from a statement key, so its BETWEEN text
    // comparisons line up.
    return Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

FrmReceipt *FrmReceipt::instance()
{
    // The destructor's release pairs with this, so one window exists at a time and a new one can
    // be made after it closes.
    return SingleInstance<FrmReceipt>::get([] { return new FrmReceipt; });
}

bool FrmReceipt::exists()
{
    return SingleInstance<FrmReceipt>::exists();
}

FrmReceipt::FrmReceipt() : RegisterList(QStringLiteral("FrmReceipt"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("거래명세표"));
    // Must come before buildControls, which places chkAllSel in the bottom bar.
    EnableTickMode(colTick);
    m_opt.keyColumn = colKey;
    m_opt.keyIsText = true;
    m_opt.userColAction = false;
    m_opt.restoreActiveCell = false;
    m_opt.enterInSearchQueries = false;
    m_opt.dblClick = RowAction::None;
    m_opt.enterKey = RowAction::None;
    buildControls();
    resize(TwipsToPixelsX(15300, this), TwipsToPixelsY(9195, this));
    setMinimumSize(TwipsToPixelsX(4635, this), TwipsToPixelsY(5000, this));
    // No first query here, because the customer box and the dates are not set yet.
    Form_Load(false);
    LoadFormIni(this, false, QString());
    htData->setText(QString());
    // Tag "0" means no customer chosen.
    htData->setTag(QStringLiteral("0"));
    htDate->setText1(today());
    htDate->setText2(today());
    // Deleting belongs to the issued list only; switchMode turns it back on.
    btnRecDel->setEnabled(false);
    // With the box empty this writes a prompt into the box and empties the grid instead of
    // querying.
    Refresh_Sheet();
    tabChain({btnReList, htDate, btnExcel, btnClose, chkAllSel, htData, btnCharge, btnQuery,
              btnPrint, btnRecDel, spList});
}

FrmReceipt::~FrmReceipt()
{
    SingleInstance<FrmReceipt>::release();
}

StatementPrintLine FrmReceipt::printLine(int row) const
{
    StatementPrintLine line;
    line.date = spList->GetText(colDate, row);
    line.item = spList->GetText(colItem, row);
    line.unit = spList->GetText(colUnit, row);
    line.qty = Money::fromText(spList->GetText(colQty, row));
    line.unitPrice = Money::fromText(spList->GetText(colPrice, row));
    // Supply and VAT come from the changed-amount columns, not the displayed ones; FillRow fills
    // both sets from the same split.
    line.supply = Money::fromText(spList->GetText(colNewSupply, row));
    line.vat = Money::fromText(spList->GetText(colNewVat, row));
    return line;
}

void FrmReceipt::buildControls()
{
    auto *top = new QHBoxLayout;
    btnReList = barButton(QStringLiteral("btnReList"), QStringLiteral("재발행(&L)"), this);
    // Its checked state is the mode itself: issuedMode reads it.
    btnReList->setCheckable(true);
    QFont bold = btnReList->font();
    bold.setBold(true);
    btnReList->setFont(bold);
    top->addWidget(btnReList);
    lblDate = new QLabel(QStringLiteral("거래기간:"), this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    top->addWidget(lblDate);
    htDate = new HCTerm(this);
    htDate->setObjectName(QStringLiteral("htDate"));
    top->addWidget(htDate);
    top->addStretch();
    btnExcel = barButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8"), this);
    btnClose = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this);
    top->addWidget(btnExcel);
    top->addWidget(btnClose);
    // Form_Load also disables btnSel, so isPicker stays false for this window.
    btnSel->hide();

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkAllSel);
    bottom->addWidget(new QLabel(QStringLiteral("선택수 : "), this));
    lblCount = new QLabel(QStringLiteral("0"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCount->setMinimumWidth(TwipsToPixelsX(450, this));
    bottom->addWidget(lblCount);
    bottom->addSpacing(TwipsToPixelsX(200, this));
    bottom->addWidget(new QLabel(QStringLiteral("거래처검색:"), this));
    htData->setIMEMode(10);
    htData->setFixedWidth(TwipsToPixelsX(2400, this));
    bottom->addWidget(htData);
    btnCharge = new QPushButton(QStringLiteral("…"), this);
    btnCharge->setObjectName(QStringLiteral("btnCharge"));
    btnCharge->setAutoDefault(false);
    btnCharge->setFixedWidth(TwipsToPixelsX(330, this));
    bottom->addWidget(btnCharge);
    bottom->addStretch();
    btnQuery = barButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5"), this);
    btnPrint = barButton(QStringLiteral("btnPrint"), QStringLiteral("발행 F7"), this);
    btnRecDel = barButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4"), this);
    btnRecDel->setStyleSheet(QStringLiteral("color: red;"));
    bottom->addWidget(btnQuery);
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnRecDel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->addWidget(spList, 1);

    connect(btnReList, &QPushButton::clicked, this, [this](bool down) { switchMode(down); });
    connect(btnCharge, &QPushButton::clicked, this, &FrmReceipt::lookupCustomer);
    // With enterInSearchQueries off, the base handler leaves the key alone and Enter starts the
    // customer lookup instead of a query.
    connect(htData, &HCText::KeyPress, this, [this](int &key) {
        if (key == 13) {
            key = 0;
            lookupCustomer();
        }
    });
    // Clearing the box forgets the customer and empties the grid, so no rows of the previous
    // customer stay on screen.
    connect(htData, &HCText::LostFocus, this, [this] {
        if (htData->Text().isEmpty()) {
            htData->setTag(QStringLiteral("0"));
            emptyList();
        }
    });
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });
}

void FrmReceipt::InitSheet()
{
    static const char *const heads[] = {
        "선택",       "거래처",     "거래번호",   "거래일자",     "상품명/규격", "단위",    "수량",
        "단가",       "공급가액",   "부가세",     "합계액",       "DC",          "비고",    "미수",
        "명세표코드", "매입출코드", "거래처코드", "바뀐공급가액", "바뀐세액",    "발행일자"};
    static const double widths[] = {4.12, 14,   9.5,  11,   10.25, 4.62, 4.5, 9.75, 9.75, 9.75,
                                    9.75, 9.75, 12.5, 7.37, 10.25, 9,    9,   9,    9,    8.83};
    // heads and widths are indexed from c - 1, so each must hold kCols entries.
    spList->SetMaxCols(kCols);
    for (int c = 1; c <= kCols; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    // Quantities get no decimals; the money columns use the program's amount decimals.
    SetNumberCell(spList, colQty, 0, true, -1, true);
    for (int c : {int(colPrice), int(colSupply), int(colVat), int(colAmount), int(colDC),
                  int(colNewSupply), int(colNewVat)})
        SetNumberCell(spList, c, int(g_lAmountDecimals), true, -1, true);
    // Hides every column from colUnpaid through colIsuDate in column order.
    for (int c = colUnpaid; c <= colIsuDate; ++c)
        spList->SetColHidden(c, true);
    // Name cells merge whenever they repeat; number cells merge in restricted mode.
    spList->SetColMerge(colName, MergeAlways);
    spList->SetColMerge(colNumber, MergeRestricted);
    spList->SetCol(colNumber);
    spList->SetRow(-1);
    spList->SetTypeVAlign(VAlignCenter);
}

qint64 FrmReceipt::customerCode() const
{
    // A Tag that is empty or not a number gives 0, the same as no customer.
    return qint64(htData->Tag().toDouble());
}

bool FrmReceipt::issuedMode() const
{
    return btnReList->isChecked();
}

// Unlike the base test this admits the last row; the total and subtotal rows are kept out because
// their customer cell reads as 0.
bool FrmReceipt::IsTickRow(int row) const
{
    // A data row carries its customer; the total and subtotal rows do not.
    return row >= 1 && row <= spList->MaxRows() &&
           qint64(spList->GetText(colCustomer, row).toDouble()) != 0;
}

void FrmReceipt::TickChanged(int row, bool on)
{
    Q_UNUSED(row);
    Q_UNUSED(on);
    // The whole grid is recounted on each change, once per row for a "select all".
    lblCount->setText(QString::number(TickedCount()));
}

void FrmReceipt::emptyList()
{
    spList->SetMaxRows(0);
    lblCount->setText(QStringLiteral("0"));
}

void FrmReceipt::listByMode()
{
    if (issuedMode())
        Refresh_IssuedList();
    else
        Refresh_Sheet();
}

void FrmReceipt::Query()
{
    listByMode();
}

void FrmReceipt::Refresh_Sheet()
{
    // Asked from outside the window shows its work list.
    if (issuedMode()) {
        btnReList->setChecked(false);
        switchMode(false);
        return;
    }
    if (htData->Text().isEmpty()) {
        htData->setText(QStringLiteral("거래처를 입력하여 주십시요.   "));
        emptyList();
        return;
    }
    // m_listingIssued decides the SQL in ListSql and the row layout in FillRow for the query that
    // follows.
    m_listingIssued = false;
    lblCount->setText(QStringLiteral("0"));
    RegisterList::Refresh_Sheet();
}

void FrmReceipt::Refresh_IssuedList()
{
    if (htData->Text().isEmpty()) {
        htData->setText(QStringLiteral("거래처를 입력하여 주십시요."));
        emptyList();
        return;
    }
    m_listingIssued = true;
    lblCount->setText(QStringLiteral("0"));
    RegisterList::Refresh_Sheet();
}

QString FrmReceipt::ListSql(QVariantList &values) const
{
    const QString from = htDate->Text1();
    const QString to = htDate->Text2();
    const QString columns = QStringLiteral(
        "SELECT t.code, t.sdate, t.f_custom, t.f_progas, t.icount, t.basecost, t.idc, t.tcost, "
        "t.incost, t.bigo, t.salelist, t.saleisudate, t.saletax, t.salelistno, c.company, "
        "c.aptname, c.dong, c.ho, c.hstyle, p.sname, p.isize, p.iea, p.staxlist FROM sale t JOIN "
        "custom c ON t.f_custom = c.code JOIN progas p ON t.f_progas = p.code");
    // The values are bound in the order the "?" appear: from, to, from, to, customer.
    if (m_listingIssued) {
        // A statement printed without an issue date is found by the day in
        // its key.
        values << from << to << from << to << customerCode();
        return columns +
               QStringLiteral(" WHERE t.f_progas <> 1 AND t.salelist <> '' AND (t.saleisudate "
                              "BETWEEN ? AND ? OR (t.saleisudate = '' AND ('20' || "
                              "substr(t.salelist, 1, 2) || '-' || substr(t.salelist, 3, 2) || '-' "
                              "|| substr(t.salelist, 5, 2)) BETWEEN ? AND ?)) AND t.f_custom = ? "
                              "ORDER BY t.salelist, t.code");
    }
    // The work list takes sales with no statement key (salelist empty), bound as from, to,
    // customer.
    values << from << to << customerCode();
    return columns + QStringLiteral(" WHERE t.f_progas <> 1 AND t.f_progas <> 2 AND t.salelist = "
                                    "'' AND t.sdate BETWEEN ? AND ? AND t.f_custom = ? ORDER BY "
                                    "t.code");
}

void FrmReceipt::FillRow(int row, const Recordset &rs, int r)
{
    // Reset at the first record of each fill, so nothing held from the previous recordset carries
    // over.
    if (r == 0)
        m_fields.reset();
    auto t = [&](const char *name) { return m_fields.text(rs, r, name); };
    auto number = [&](const char *name) { return m_fields.number(rs, r, name); };
    auto money = [&](const char *name) { return Money::fromDouble(number(name)); };
    // A field as the query gives it (a code stays a number, shown as its digits).
    auto copy = [&](int col, const char *name) {
        spList->SetValue(col, row, rs, r, m_fields.index(rs, name));
    };
    // Amounts go into their number cells as numbers.
    auto put = [&](int col, Money m) { spList->SetFloat(col, row, m.toDouble()); };

    spList->SetText(colName, row, m_fields.partnerName(rs, r));
    spList->SetText(colDate, row, t("sdate"));
    // Joined in one exact block (see FrmTax::FillRow).
    spList->SetText(colItem, row, t("sname") % QLatin1Char(' ') % t("isize"));
    spList->SetText(colUnit, row, t("iea"));
    put(colQty, money("icount"));
    put(colPrice, money("basecost"));
    put(colDC, money("idc"));
    spList->SetText(colMemo, row, t("bigo"));
    copy(colSale, "code");
    copy(colCustomer, "f_custom");
    const Money amount = money("tcost");
    // A product whose staxlist is 0 is tax exempt.
    const bool exempt = int(number("staxlist")) == 0;
    if (m_listingIssued) {
        // Issued rows split by the statement's own tax setting, and their changed amounts start
        // equal to that split.
        const VatSplit split = StatementSplit(int(number("saletax")), exempt, amount, g_iVatMath);
        spList->SetText(colNumber, row, t("salelistno"));
        put(colSupply, split.supply);
        put(colVat, split.vat);
        put(colAmount, split.supply + split.vat);
        // Only issued rows carry a statement key, so RecDelete finds nothing to delete in
        // work-list rows.
        spList->SetText(colKey, row, t("salelist"));
        put(colNewSupply, split.supply);
        put(colNewVat, split.vat);
        spList->SetText(colIsuDate, row, t("saleisudate"));
        return;
    }
    const VatSplit split = StatementSplit(0, exempt, amount, g_iVatMath);
    spList->SetText(colNumber, row, QStringLiteral("미발행"));
    put(colSupply, split.supply);
    put(colVat, split.vat);
    // Work rows show the raw tcost as the total, not supply plus VAT.
    put(colAmount, amount);
    // A hidden text column.
    spList->SetText(colUnpaid, row,
                    (amount - money("idc") - money("incost")).toText(Money::MaxDecimals));
}

void FrmReceipt::AfterRefresh()
{
    if (spList->MaxRows() == 0)
        return;
    spList->SetReDraw(false);
    // Product names and sizes are shown whole: the column widens to the
    // longest one listed.
    const QFontMetrics fm(spList->font());
    int widest = 0;
    // The item column only ever widens, by its widest text plus 6 pixels.
    for (int r = 1; r <= spList->MaxRows(); ++r)
        widest = std::max(widest, fm.horizontalAdvance(spList->GetText(colItem, r)));
    const double need = spList->PixelsToColWidth(widest + 6);
    if (need > spList->ColWidth(colItem))
        spList->SetColWidth(colItem, need);
    // The total row is added before the subtotals, and sums run on quantity, supply, VAT and
    // total.
    AddTotalRow(spList, colName, true, QStringLiteral("[합 계]"), kSprTotalBack);
    for (int c : {int(colQty), int(colSupply), int(colVat), int(colAmount)})
        SetSumFormula(spList, c);
    // Subtotals break on the statement number, which the issued query's ORDER BY keeps together.
    if (m_listingIssued)
        InsertSubTotal(spList, colNumber, {colQty, colSupply, colVat, colAmount}, 3, colNumber, 0,
                       1, true, 0, false, 0, false, 0, true, 0, QStringLiteral("[소 계]"), 0, false,
                       0);
    spList->SetReDraw(true);
}

void FrmReceipt::switchMode(bool issued)
{
    // Delete is live only in the issued list, and the date label follows the mode.
    btnRecDel->setEnabled(issued);
    lblDate->setText(issued ? QStringLiteral("발행일자") : QStringLiteral("거래일자"));
    if (issued)
        Refresh_IssuedList();
    else
        Refresh_Sheet();
}

void FrmReceipt::lookupCustomer()
{
    // The lookup starts from an empty box.
    if (!htData->Text().isEmpty()) {
        MsgInfo(QStringLiteral("텍스트박스의 내용을 삭제 후 클릭 하여 주십시요.   "));
        return;
    }
    const QString oldText = htData->Text();
    const QString oldTag = htData->Tag();
    htData->setTag(QString());
    // A list that could not be read chooses nothing: the box keeps its text.
    const Read<QString> found =
        SearchMaster(QStringLiteral("custom"), htData->Text(), SearchPartner, 1, true, 0);
    const QString name = found.ok() ? found.value() : QString();
    const qint64 code = found.ok() ? SearchResult.SelCode : 0;
    // Code 0 covers both a cancelled lookup and a failed read; the box gets its text and Tag back.
    if (code == 0) {
        htData->setText(oldText);
        htData->setTag(oldTag);
        return;
    }
    htData->setText(name);
    htData->setTag(QString::number(code));
    // Since the old text was empty, any non-empty name found lists in the current mode.
    if (htData->Text() != oldText)
        listByMode();
}

void FrmReceipt::Print()
{
    bool any = false;
    // The last row, the total row, is not searched, and the loop stops at the first tick found.
    for (int row = 1; row < spList->MaxRows() && !any; ++row)
        any = IsTicked(row);
    if (!any) {
        MsgInfo(QStringLiteral("발행할 내역을 선택하여 주십시요.   "));
        return;
    }
    FrmReceiptOption dialog(this);
    const bool fresh = !issuedMode();
    // Controls meaningful only for a first issue are live only in the work list; chkPDate also
    // needs chkPDatePrint checked when the dialog opens.
    dialog.btnRePrint->setEnabled(fresh);
    dialog.FraTax->setVisible(fresh);
    dialog.chkCount->setEnabled(fresh);
    dialog.chkPDate->setEnabled(fresh && dialog.chkPDatePrint->isChecked());
    dialog.chkPDatePrint->setEnabled(fresh);
    dialog.exec();
}

void FrmReceipt::RecDelete()
{
    // F4 reaches here in the work list as well; the disabled button stops it there.
    if (!btnRecDel->isEnabled())
        return;
    QStringList keys;
    // Statement keys repeat over a statement's rows, so each key is collected once; the total row
    // is excluded.
    for (int row = 1; row < spList->MaxRows(); ++row) {
        const QString key = spList->GetText(colKey, row);
        if (IsTicked(row) && !key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    if (keys.isEmpty()) {
        MsgInfo(QStringLiteral("삭제 할 내역을 선택하여 주십시요.   "));
        return;
    }
    // Every row of a ticked statement leaves it, also rows not ticked. One
    // that could not be cleared (its box said why) stops the rest, and only
    // what was cleared is said to be deleted.
    int cleared = 0;
    for (const QString &key : keys) {
        if (!ClearStatement(key))
            break;
        ++cleared;
    }
    if (cleared == 0)
        return;
    ShowNimbel(QStringLiteral("자료를 삭제하였습니다."), 500, 1, 0xFFFF00);
    // The issued list is read again only after at least one statement was cleared.
    Refresh_IssuedList();
}

void FrmReceipt::closeEvent(QCloseEvent *event)
{
    // Settings are saved before the base close handling; the window is deleted after closing
    // (WA_DeleteOnClose).
    SaveFormIni(this, QString());
    RegisterList::closeEvent(event);
}

void OpenStatementList(const QString &name, qint64 code)
{
    FrmReceipt *list = FrmReceipt::instance();
    list->htData->setText(name);
    list->htData->setTag(QString::number(code));
    // If the window was showing the issued list, this call switches it back to the work list.
    list->Refresh_Sheet();
    FormFocus(list);
}
