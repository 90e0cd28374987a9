/*
 * A single window for issuing tax invoices by hand and for finding them again. In entry mode the
 * customer is picked by pressing Enter in the name box, and each grid row is one line of the
 * invoice. The grid always ends with an empty entry row, and typing an item there turns it into a
 * line. Saving stores the lines as one invoice marked immd = 1, then hands it to the FrmTax work
 * list for printing. With btnReList pressed, the grid becomes a read-only list of this customer's
 * stored invoices in a date range, where invoices can be deleted or handed on again. The customer
 * code lives in htData's tag, and the exact stored amounts of listed rows live in the row tags.
 */
#include "invoices/FrmTaxTemp.h"

#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/KeyCodes.h"
#include "controls/modDate.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/modSpreadMenu.h"
#include "controls/SingleInstance.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Money.h"
#include "data/Recordset.h"
#include "invoices/FrmTax.h"
#include "invoices/modTaxInvoice.h"
#include "invoices/modTaxPrint.h"
#include "invoices/TaxSerialBoxes.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Box texts for the entry checks: no lines when saving, no customer before an item or a save, and
// no product before the other cells of the entry row.
const QString kNoLines = QStringLiteral("품목을 입력하여 주십시요.   ");
const QString kCustomerFirst = QStringLiteral("거래처를 먼저 선택하여 주십시요.   ");
const QString kProductFirst = QStringLiteral("상품을 먼저 입력하여 주십시요.   ");

// Today as yyyy-MM-dd, the form every date field and date cell of this window takes.
QString today()
{
    return Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
}

// Clamps the workstation's amount decimals into 0..Money::MaxDecimals. For example, a negative
// setting gives 0. Prices are rounded to this and amount cells show this many decimals.
int amountDecimals()
{
    return int(qBound(0L, long(g_lAmountDecimals), long(Money::MaxDecimals)));
}

// A raised caption label with a minimum width of 1000 twips, converted to pixels for the parent's
// screen.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setMinimumWidth(TwipsToPixelsX(1000, parent));
    return l;
}

// A sunken panel for a shown value. Its alignment is always combined with vertical centring, and
// its width is fixed from twips.
QLabel *valuePanel(const char *name, QWidget *parent, int widthTwips, Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFixedWidth(TwipsToPixelsX(widthTwips, parent));
    return l;
}

// Auto-default is off, so none of the bar buttons becomes a default button that Enter would press.
QPushButton *barButton(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(TwipsToPixelsX(1125, parent));
    return b;
}
} // namespace

// Builds the window on the first call only; later calls return the same one until the destructor
// releases it.
FrmTaxTemp *FrmTaxTemp::instance()
{
    return SingleInstance<FrmTaxTemp>::get([] { return new FrmTaxTemp; });
}

// Asks without creating the window.
bool FrmTaxTemp::exists()
{
    return SingleInstance<FrmTaxTemp>::exists();
}

// The controls must exist before FormInit and the grid setup that follow.
FrmTaxTemp::FrmTaxTemp()
{
    setObjectName(QStringLiteral("FrmTaxTemp"));
    // Closing deletes the window, and the destructor then frees the single-instance slot.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("세금계산서 임의발행"));
    buildControls();
    setFixedSize(TwipsToPixelsX(12600, this), TwipsToPixelsY(7800, this));
    FormInit(this, true);

    // The grid starts in entry mode, so the reissue date range stays hidden. New invoices default
    // to receipt (영수) and VAT included.
    InitEntryGrid();
    htDate->setText1(today());
    htDate->setText2(today());
    lblDate->hide();
    htDate->hide();
    htPDate->setText(today());
    optKind[1]->setChecked(true);
    optTax[0]->setChecked(true);
    SetSerialNum();
    // The query only lists stored invoices, so it stays off until reissue mode turns it on.
    btnQuery->setEnabled(false);
    ClearInvoiceHead();
    // The first entry row is dated today because it is row 1.
    AddEntryRow();
    // An application-wide filter, so F4/F5/F7 reach this window before the focused control (see
    // eventFilter).
    qApp->installEventFilter(this);
}

FrmTaxTemp::~FrmTaxTemp()
{
    // Removed first, so no key event reaches a half-destroyed window.
    qApp->removeEventFilter(this);
    SingleInstance<FrmTaxTemp>::release();
}

void FrmTaxTemp::buildControls()
{
    auto *top = new QHBoxLayout;
    btnReList = barButton("btnReList", QStringLiteral("재발행(&L)"), this);
    // Its checked state is the mode of the whole window: reissueMode() reads nothing else.
    btnReList->setCheckable(true);
    QFont bold = btnReList->font();
    bold.setBold(true);
    btnReList->setFont(bold);
    top->addWidget(btnReList);
    lblDate = new QLabel(QStringLiteral("발행일자:"), this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    top->addWidget(lblDate);
    htDate = new HCTerm(this);
    htDate->setObjectName(QStringLiteral("htDate"));
    htDate->setMinimumWidth(TwipsToPixelsX(3900, this));
    top->addWidget(htDate);
    top->addStretch();
    btnQuery = barButton("btnQuery", QStringLiteral("조회 F5"), this);
    btnNew = barButton("btnNew", QStringLiteral("새계산서(&N)"), this);
    btnPrint = barButton("btnPrint", QStringLiteral("발행 F7"), this);
    btnRecDel = barButton("btnRecDel", QStringLiteral("삭제 F4"), this);
    btnRecDel->setStyleSheet(QStringLiteral("color: red;"));
    btnClose = barButton("btnClose", QStringLiteral("닫기 &C"), this);
    for (QPushButton *b : {btnQuery, btnNew, btnPrint, btnRecDel, btnClose})
        top->addWidget(b);

    auto *second = new QHBoxLayout;
    btnRePrint = barButton("btnRePrint", QStringLiteral("재발행넘김"), this);
    second->addWidget(btnRePrint);
    second->addSpacing(TwipsToPixelsX(150, this));
    second->addWidget(caption(QStringLiteral(" 발행일자"), this));
    htPDate = new HCDate(this);
    htPDate->setObjectName(QStringLiteral("htPDate"));
    second->addWidget(htPDate);
    second->addSpacing(TwipsToPixelsX(150, this));
    auto *kindGroup = new QButtonGroup(this);
    const QString kinds[2] = {QStringLiteral("청구"), QStringLiteral("영수")};
    for (int i = 0; i < 2; ++i) {
        optKind[i] = new QRadioButton(kinds[i], this);
        optKind[i]->setObjectName(QStringLiteral("optKind_%1").arg(i));
        kindGroup->addButton(optKind[i]);
        second->addWidget(optKind[i]);
    }
    second->addStretch();
    // The serial number boxes are added to the second row through htSerial (the tab chain uses
    // three of them). m_serialBoxes then proposes and checks their numbers.
    m_serialBoxes = TaxSerialBoxes::AddTo(second, htSerial, this);

    auto *third = new QHBoxLayout;
    third->addWidget(caption(QStringLiteral(" 거래처명"), this));
    pnlCode = valuePanel("pnlCode", this, 1100, Qt::AlignHCenter);
    third->addWidget(pnlCode);
    htData = new HCText(this);
    htData->setObjectName(QStringLiteral("htData"));
    htData->setIMEMode(10);
    htData->setFixedWidth(TwipsToPixelsX(2800, this));
    third->addWidget(htData);
    third->addSpacing(TwipsToPixelsX(150, this));
    third->addWidget(caption(QStringLiteral(" 비      고"), this));
    htBigo = new HCText(this);
    htBigo->setObjectName(QStringLiteral("htBigo"));
    third->addWidget(htBigo, 1);

    auto *fourth = new QHBoxLayout;
    const QString costs[3] = {QStringLiteral(" 공급가액"), QStringLiteral(" 세     액"),
                              QStringLiteral(" 합계금액")};
    const char *costNames[3] = {"pnlCost_0", "pnlCost_1", "pnlCost_2"};
    for (int i = 0; i < 3; ++i) {
        fourth->addWidget(caption(costs[i], this));
        pnlCost[i] = valuePanel(costNames[i], this, 1700, Qt::AlignRight);
        fourth->addWidget(pnlCost[i]);
    }
    fourth->addStretch();
    auto *taxGroup = new QButtonGroup(this);
    const QString taxes[2] = {QStringLiteral("부가세포함"), QStringLiteral("부가세별도")};
    for (int i = 0; i < 2; ++i) {
        optTax[i] = new QRadioButton(taxes[i], this);
        optTax[i]->setObjectName(QStringLiteral("optTax_%1").arg(i));
        taxGroup->addButton(optTax[i]);
        fourth->addWidget(optTax[i]);
    }

    spList = new SpreadGrid(this);
    spList->setObjectName(QStringLiteral("spList"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(second);
    layout->addLayout(third);
    layout->addLayout(fourth);
    layout->addWidget(spList, 1);

    connect(btnReList, &QPushButton::clicked, this, &FrmTaxTemp::btnReList_Click);
    connect(btnQuery, &QPushButton::clicked, this, &FrmTaxTemp::ListFreeInvoices);
    connect(btnNew, &QPushButton::clicked, this, &FrmTaxTemp::btnNew_Click);
    connect(btnPrint, &QPushButton::clicked, this, &FrmTaxTemp::btnPrint_Click);
    connect(btnRePrint, &QPushButton::clicked, this, &FrmTaxTemp::btnRePrint_Click);
    connect(btnRecDel, &QPushButton::clicked, this, &FrmTaxTemp::btnRecDel_Click);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    connect(htData, &HCText::KeyPress, this, &FrmTaxTemp::htData_KeyPress);
    // Each toggle also fires for the button being turned off; only the one turned on redoes the
    // split. So, in entry mode, every line's supply/VAT is recalculated once for the new option
    // and the sums are rebuilt.
    for (QRadioButton *b : optTax)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !reissueMode()) {
                SplitAllLines();
                RebuildSums();
            }
        });

    connect(spList, &SpreadGrid::EditModeChanged, this, &FrmTaxTemp::spList_EditMode);
    connect(spList, &SpreadGrid::KeyDown, this, &FrmTaxTemp::spList_KeyDown);
    // Button 2 (right) opens the grid's context menu.
    connect(spList, &SpreadGrid::MouseDown, this, [this](int button, int, int, int) {
        if (button == 2)
            ShowSpreadMenu(this, spList, false, QString(), false, true);
    });
    // A drag can change several columns; each one from col1 to col2 has its width saved.
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });
    // The entry row stays out of a sort by a column header and comes back
    // at the bottom.
    connect(spList, &SpreadGrid::BeforeUserSort, this, [this](int) {
        if (!reissueMode() && spList->MaxRows() > 0)
            spList->SetMaxRows(spList->MaxRows() - 1);
    });
    // The new entry row takes its date from whatever row ends up last after the sort.
    connect(spList, &SpreadGrid::AfterUserSort, this, [this](int) {
        if (!reissueMode())
            AddEntryRow();
    });

    // Reading order.
    QWidget *chain[] = {btnReList,  htDate,      btnQuery,    btnNew,      btnPrint,
                        btnRecDel,  btnClose,    btnRePrint,  htPDate,     optKind[0],
                        optKind[1], htSerial[0], htSerial[1], htSerial[2], htData,
                        htBigo,     optTax[0],   optTax[1],   spList};
    // Each widget is chained to the one before it, giving the tab order listed above.
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// --- grid -----------------------------------------------------------------------------------

void FrmTaxTemp::InitEntryGrid()
{
    // Sets up the columns for both modes; SetGridMode switches between them later.
    SpreadGrid *g = spList;
    CommonSpreadDesign(g, true, true, true, false, true);
    g->SetMaxCols(kCols);
    static const char *const heads[] = {
        "일자",     "일련번호",        "품목/규격", "단위", "수량",         "단가",
        "공급가액", "부가세",          "코드",      "합계", "공급가액합계", "세액합계",
        "총합계",   "과세인지면세인지"};
    static const double widths[] = {11, 8, 30, 6, 6, 10, 11, 10, 12, 10, 10, 10, 10, 4};
    for (int c = 1; c <= kCols; ++c) {
        g->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        g->SetColWidth(c, widths[c - 1]);
    }
    // Quantities are whole numbers; every money column uses the workstation's amount decimals.
    SetNumberCell(g, colQty, 0, true, -1, true);
    for (int c : {int(colPrice), int(colSupply), int(colVat), int(colTotal), int(colSupplySum),
                  int(colVatSum), int(colTotalSum)})
        SetNumberCell(g, c, amountDecimals(), true, -1, true);
    // Every column from colCode through colTaxKind is hidden. These columns carry the stored code,
    // exact totals and tax kind behind the shown cells.
    for (int c = colCode; c <= colTaxKind; ++c)
        g->SetColHidden(c, true);
    // Date and serial cells may merge with equal neighbours, so a run of lines from one listed
    // invoice can show them once.
    for (int c : {int(colDate), int(colSerial)}) {
        g->SetCol(c);
        g->SetRow(-1);
        g->SetTypeVAlign(VAlignCenter);
        g->SetColMerge(c, MergeRestricted);
    }
    g->SetUserResizeCol(true);
    // Saved column widths override the defaults above. The item width is read after loading, so
    // m_itemWidth is its width beside a visible serial column.
    LoadSpreadIni(g, FormIniFile(FormIniName(this)), -1);
    m_itemWidth = g->ColWidth(colItem);
    SetGridMode(true);
}

// The serial column is only shown in the list. In entry mode its width goes to the item column, so
// the grid keeps its width. For example, item 30 plus serial 8 gives an item column of 38 while
// entering.
void FrmTaxTemp::SetGridMode(bool entry)
{
    SpreadGrid *g = spList;
    if (entry) {
        g->SetOperationMode(OperationModeNormal);
        g->SetEditModePermanent(true);
        g->SetEditModeReplace(true);
        g->SetColHidden(colSerial, true);
        g->SetColWidth(colItem, m_itemWidth + g->ColWidth(colSerial));
        g->SetBlockMode(false);
        g->SetCol(-1);
        g->SetRow(-1);
        // Only supply and VAT stay locked in entry mode, because SplitLine derives them from the
        // total.
        g->SetLock(false);
        for (int c : {int(colSupply), int(colVat)})
            g->SetLock(c, -1, true);
    } else {
        g->SetOperationMode(OperationModeSingle);
        g->SetEditModePermanent(false);
        g->SetEditModeReplace(false);
        g->SetColHidden(colSerial, false);
        g->SetColWidth(colItem, m_itemWidth);
        g->SetBlockMode(false);
        g->SetCol(-1);
        g->SetRow(-1);
        // In the list every cell is locked; rows are only selected, read or deleted.
        g->SetLock(true);
    }
}

// Appends the empty entry row. Its date comes from the last line, so consecutive lines keep one
// day unless changed; the first row gets today.
void FrmTaxTemp::AddEntryRow()
{
    const int row = spList->MaxRows() + 1;
    spList->SetMaxRows(row);
    spList->SetText(colDate, row, row == 1 ? today() : spList->GetText(colDate, row - 1));
}

// Every row but the last is a line. An empty grid gives 0, not -1.
int FrmTaxTemp::lineCount() const
{
    return qMax(0, spList->MaxRows() - 1);
}

// Focus already on the grid or inside it, such as its cell editor, is left alone.
void FrmTaxTemp::focusGrid()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == spList || spList->isAncestorOf(focus)))
        return;
    SafeSetFocus(spList);
}

void FrmTaxTemp::GoItemCell(int row, bool stay)
{
    const int target = stay ? row : row + 1;
    if (target >= 1 && target <= spList->MaxRows())
        spList->SetActiveCell(colItem, target);
}

// Clears the cell just typed in the entry row and sends the user back to its item cell.
void FrmTaxTemp::RequireProduct(int col, int row)
{
    MsgInfo(kProductFirst);
    spList->SetText(col, row, QString());
    focusGrid();
    spList->SetActiveCell(colItem, row);
}

// Recomputes one line's supply and VAT from its total cell. An empty or zero tax kind, as on
// free-text lines, passes false. The parts are kept at full precision, not at the shown decimals.
void FrmTaxTemp::SplitLine(int row)
{
    const Money total = Money::fromText(spList->GetText(colTotal, row));
    const QString kind = spList->GetText(colTaxKind, row);
    const TaxLineAmounts a = FreeLineAmounts(total, !kind.isEmpty() && kind.toInt() != 0,
                                             optTax[1]->isChecked(), g_iVatMath);
    spList->SetText(colSupply, row, a.amount.toText(Money::MaxDecimals));
    spList->SetText(colVat, row, a.tax.toText(Money::MaxDecimals));
}

void FrmTaxTemp::SplitAllLines()
{
    for (int row = 1; row <= lineCount(); ++row)
        SplitLine(row);
}

void FrmTaxTemp::RebuildSums()
{
    // An empty grid can hold no sum; the panels show 0.
    if (spList->MaxRows() == 0) {
        for (QLabel *p : pnlCost)
            p->setText(QStringLiteral("0"));
        return;
    }
    // The sums of what is stored (or would be): the exact amounts, not the
    // cells' shown decimals.
    Money supply, vat, total;
    // Listed rows carry "price/amount/tax" in their tags; a tag that does not split into three
    // parts adds nothing.
    if (reissueMode()) {
        for (int row = 1; row <= spList->MaxRows(); ++row) {
            const QString tag = spList->RowTag(row);
            const QStringList parts = tag.split(QLatin1Char('/'));
            if (parts.size() != 3)
                continue;
            total += Money::fromText(parts[0]);
            supply += Money::fromText(parts[1]);
            vat += Money::fromText(parts[2]);
        }
    } else {
        // In entry mode the sums come from the same invoice InvoiceOfGrid would store, so the
        // panels match what a save would write.
        const TaxInvoice invoice = InvoiceOfGrid();
        for (const TaxInvoiceLine &line : invoice.lines) {
            total += line.amounts.price;
            supply += line.amounts.amount;
            vat += line.amounts.tax;
        }
    }
    // Only row 1 keeps the grand sums in the hidden sum columns; every other row's sum cells are
    // emptied.
    for (int c : {int(colSupplySum), int(colVatSum), int(colTotalSum)})
        for (int r = 1; r <= spList->MaxRows(); ++r)
            spList->SetText(c, r, QString());
    spList->SetText(colSupplySum, 1, supply.toText(Money::MaxDecimals));
    spList->SetText(colVatSum, 1, vat.toText(Money::MaxDecimals));
    spList->SetText(colTotalSum, 1, total.toText(Money::MaxDecimals));
    // The panels show the sums grouped and with no decimals.
    pnlCost[0]->setText(supply.toGrouped(0));
    pnlCost[1]->setText(vat.toGrouped(0));
    pnlCost[2]->setText(total.toGrouped(0));
}

// Down goes to the item cell of the active row. Return is not passed on; it only marks that the
// coming edit end came from Enter.
void FrmTaxTemp::spList_KeyDown(int &keyCode, int shift)
{
    if (keyCode == vbKeyDown)
        GoItemCell(spList->ActiveRow(), true);
    else if (keyCode == vbKeyReturn)
        m_bEnterKey = true;
    else
        SpreadKeyDown(spList, keyCode, shift);
}

// Mode 1 starts an edit: the old text is kept for undoing refused input, and the Enter flag is
// reset. Any other mode ends the edit.
void FrmTaxTemp::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (reissueMode())
        return;
    if (mode == 1) {
        m_sOldText = spList->GetText(col, row);
        m_bEnterKey = false;
        return;
    }
    QString text = spList->GetText(col, row);
    // Enter on an empty item cell still goes on, so a product search can run with no text.
    const bool enterOnEmptyItem = text.isEmpty() && m_bEnterKey && col == colItem;
    if (!changeMade && !enterOnEmptyItem)
        return;
    const bool entryRow = row == spList->MaxRows();
    const int decimals = amountDecimals();
    // Prices are rounded to the amount decimals and quantities to whole units before multiplying.
    auto price = [&] { return Money::fromText(spList->GetText(colPrice, row)).rounded(decimals); };
    auto quantity = [&] { return Money::fromText(spList->GetText(colQty, row)).rounded(0); };
    // A total beyond what is stored exactly is refused; the cell gets its
    // old text back.
    auto setTotal = [&](Money total) {
        if (!total.inRange()) {
            spList->SetText(col, row, m_sOldText);
            MsgInfo(Money::limitText());
            return false;
        }
        spList->SetText(colTotal, row, total.toText(Money::MaxDecimals));
        return true;
    };

    switch (col) {
    case colDate: {
        // An emptied date becomes today. A bad date gets its old text back; a good one is written
        // back in the form CheckDateText leaves it.
        if (text.isEmpty()) {
            spList->SetText(col, row, today());
        } else {
            QString date = text;
            if (!CheckDateText(date)) {
                spList->SetText(col, row, m_sOldText);
                focusGrid();
                return;
            }
            spList->SetText(col, row, date);
        }
        // A date in the entry row belongs to no line yet, so there is nothing to split or sum.
        if (entryRow)
            return;
        break;
    }
    case colItem: {
        // A product can only be chosen once a customer is chosen; the typed text is dropped.
        if (customerCode() == 0) {
            MsgInfo(kCustomerFirst);
            spList->SetText(col, row, QString());
            SafeSetFocus(htData);
            return;
        }
        // Products that could not be read are no choice (its box said why).
        const Read<QString> found = SearchMaster(QString(), text, SearchProduct, row, true);
        const QString name = found.ok() ? found.value() : QString();
        // The picked product's details are copied from the search result right after the search.
        const SearchResultData picked = SearchResult;
        focusGrid();
        // A picked product fills the line as one unit at its price. For example, a price of 1,500
        // gives quantity 1, price 1,500 and total 1,500.
        if (!name.isEmpty()) {
            const Money unitPrice = Money::fromDouble(picked.SelProdPrice).rounded(decimals);
            spList->SetText(colItem, row, name);
            spList->SetText(colUnit, row, picked.SelProdUnit);
            spList->SetText(colPrice, row, unitPrice.toText(decimals));
            spList->SetText(colQty, row, QStringLiteral("1"));
            spList->SetText(colTotal, row, unitPrice.toText(Money::MaxDecimals));
            spList->SetText(colTaxKind, row, QString::number(picked.SelProdTax));
        } else if (!text.isEmpty()) {
            // Free text: the line carries no tax kind.
            spList->SetText(colTaxKind, row, QString());
        } else {
            spList->SetActiveCell(colItem, row);
            return;
        }
        // An item in the entry row makes it a line, so a new entry row follows below.
        if (entryRow)
            AddEntryRow();
        break;
    }
    case colUnit:
    case colQty:
    case colPrice:
        if (entryRow) {
            RequireProduct(col, row);
            return;
        }
        if (col == colQty) {
            Money qty = quantity();
            // A quantity of zero becomes 1. For example, a price of 1,500 with quantity 3 gives a
            // total of 4,500; with quantity 0 the total is 1,500.
            if (qty.isZero()) {
                qty = Money::fromWon(1);
                spList->SetText(colQty, row, QStringLiteral("1"));
            }
            if (!setTotal(price() * qty))
                return;
        } else if (col == colPrice) {
            // An emptied price counts as 0, so the total becomes 0. The cursor then moves on to
            // the next row's item cell.
            if (text.isEmpty())
                spList->SetText(colPrice, row, QStringLiteral("0"));
            if (!setTotal(price() * quantity()))
                return;
            GoItemCell(row, false);
        }
        break;
    default:
        break;
    }
    // Every accepted change ends by splitting the edited line's total and rebuilding the sums.
    SplitLine(row);
    RebuildSums();
}

// --- customer and head -------------------------------------------------------------------------

qint64 FrmTaxTemp::customerCode() const
{
    // The tag holds the chosen customer's code; an empty tag or "0" gives 0, meaning no customer.
    return qint64(htData->Tag().toDouble());
}

bool FrmTaxTemp::reissueMode() const
{
    return btnReList->isChecked();
}

void FrmTaxTemp::htData_KeyPress(int &key)
{
    // Only Enter runs the search, and it is swallowed so the box does not see it.
    if (key != 13)
        return;
    key = 0;
    const QString oldText = htData->Text();
    const QString oldTag = htData->Tag();
    const QString oldMCode = pnlCode->text();
    htData->setTag(QStringLiteral("0"));
    // A list that could not be read chooses nothing: the box keeps its text.
    const Read<QString> found =
        SearchMaster(QStringLiteral("custom"), oldText, SearchPartner, -1, true);
    const QString name = found.ok() ? found.value() : QString();
    const SearchResultData picked = SearchResult;
    // A failed search or one with no pick puts back the text, tag and code shown before.
    if (found.failed() || picked.SelCode == 0) {
        htData->setText(oldText);
        htData->setTag(oldTag);
        pnlCode->setText(oldMCode);
    } else {
        htData->setText(name);
        htData->setTag(QString::number(picked.SelCode));
        pnlCode->setText(picked.SelMCode);
    }
    // Only another customer starts the grid again: lines typed for one
    // customer never go on another's invoice.
    if (htData->Tag() != oldTag) {
        // The old lines are dropped. Reissue mode lists the new customer's invoices instead; entry
        // mode starts over with one entry row.
        spList->SetMaxRows(0);
        if (reissueMode())
            ListFreeInvoices();
        else
            AddEntryRow();
        RebuildSums();
    }
    focusGrid();
    // The cursor lands on the item cell of the last row: the entry row in entry mode, the last
    // listed row otherwise.
    if (spList->MaxRows() > 0)
        spList->SetActiveCell(colItem, spList->MaxRows());
}

void FrmTaxTemp::ClearInvoiceHead()
{
    htBigo->setText(QString());
    htData->setText(QString());
    // Tag "0" marks that no customer is chosen (see customerCode).
    htData->setTag(QStringLiteral("0"));
    pnlCode->setText(QString());
    for (QLabel *p : pnlCost)
        p->setText(QStringLiteral("0"));
}

void FrmTaxTemp::SetSerialNum()
{
    m_serialBoxes->propose();
}

bool FrmTaxTemp::CheckSerialUnique()
{
    return m_serialBoxes->checkUnique(true);
}

// An empty grid with just the entry row, dated today, and zero sums.
void FrmTaxTemp::StartEntry()
{
    spList->SetMaxRows(0);
    AddEntryRow();
    RebuildSums();
}

// Starts a fresh invoice with a new serial proposal. The issue date and the kind and tax options
// are kept.
void FrmTaxTemp::btnNew_Click()
{
    ClearInvoiceHead();
    StartEntry();
    SetSerialNum();
}

// --- issue and save ------------------------------------------------------------------------------

TaxInvoice FrmTaxTemp::InvoiceOfGrid() const
{
    TaxInvoice invoice;
    qint64 numbers[3] = {0, 0, 0};
    // The serial boxes' numbers fill the array here; CanSave has already refused any box that is
    // not a number.
    m_serialBoxes->firstNotNumber(numbers);
    invoice.taxsn = numbers[0];
    invoice.bookno = numbers[1];
    invoice.issueno = numbers[2];
    // immd = 1 marks the invoice as issued here; the reissue list only reads invoices with this
    // mark.
    invoice.immd = 1;
    invoice.ccode = pnlCode->text();
    // Both issue dates take the print date shown in htPDate.
    invoice.issuedate = htPDate->Text();
    invoice.issfdate = htPDate->Text();
    invoice.bigo = htBigo->Text();
    invoice.receipt = optKind[1]->isChecked();
    const bool excluded = optTax[1]->isChecked();
    // Every line's amounts are split again from its total, as SplitLine does. So the stored
    // amounts never rest on the cells' shown decimals.
    for (int row = 1; row <= lineCount(); ++row) {
        TaxInvoiceLine line;
        line.dealdate = spList->GetText(colDate, row);
        line.pname = spList->GetText(colItem, row);
        line.unit = spList->GetText(colUnit, row);
        line.qnt = Money::fromText(spList->GetText(colQty, row));
        const QString kind = spList->GetText(colTaxKind, row);
        line.amounts = FreeLineAmounts(Money::fromText(spList->GetText(colTotal, row)),
                                       !kind.isEmpty() && kind.toInt() != 0, excluded, g_iVatMath);
        invoice.lines << line;
    }
    return invoice;
}

bool FrmTaxTemp::CanSave()
{
    // An open cell edit is ended first, so its end handler applies the last typed value before the
    // checks.
    if (spList->EditMode())
        spList->SetEditMode(false);
    // The checks run in this order: lines, customer, line count, serial proposal, numeric serials,
    // then a unique serial. The first failure shows its box and stops.
    if (lineCount() == 0) {
        MsgInfo(kNoLines);
        SafeSetFocus(spList);
        if (spList->MaxRows() > 0)
            spList->SetActiveCell(colItem, 1);
        return false;
    }
    if (customerCode() == 0) {
        MsgInfo(kCustomerFirst);
        SafeSetFocus(htData);
        return false;
    }
    // One sheet of the form holds five lines.
    if (lineCount() > kTaxSheetLines) {
        MsgInfo(kFiveLinesText);
        return false;
    }
    if (!m_serialBoxes->ensureProposal())
        return false;
    qint64 numbers[3];
    if (HCText *box = m_serialBoxes->firstNotNumber(numbers)) {
        MsgInfo(kSerialNotNumberText);
        SafeSetFocus(box);
        return false;
    }
    return CheckSerialUnique();
}

bool FrmTaxTemp::SaveFreeInvoice()
{
    QString code;
    // The invoice is built again from the grid here, after CanSave has passed.
    switch (StoreTaxInvoice(InvoiceOfGrid(), code)) {
    case TaxStoreResult::Stored:
        m_sSavedCode = code;
        return true;
    case TaxStoreResult::NumberTaken:
        // Taken by another workstation since the check.
        MsgInfo(TaxSerialTakenText(true));
        // A new serial is proposed, so a retry can save under a free number.
        SetSerialNum();
        return false;
    default:
        // The day's counter used up or a failed statement: its box was shown
        // and nothing was written.
        return false;
    }
}

void FrmTaxTemp::HandToWorkList(const QString &from, const QString &to, const QString &sCode)
{
    // Brings the work list forward and shows this customer's free-issued invoices for the dates
    // and the code given.
    FrmTax *list = FrmTax::instance();
    FormFocus(list);
    list->ShowFreeForm(htData->Text(), customerCode(), from, to, sCode);
}

void FrmTaxTemp::btnPrint_Click()
{
    if (reissueMode()) {
        // In reissue mode nothing is saved; the work list gets the listed date range and no code.
        HandToWorkList(htDate->Text1(), htDate->Text2(), QString());
        return;
    }
    // Saving succeeds only after every check; the work list then shows just the new invoice, on
    // its print day.
    if (!CanSave() || !SaveFreeInvoice())
        return;
    const QString day = htPDate->Text();
    HandToWorkList(day, day, m_sSavedCode);
    // The window is reset for the next invoice only after a successful save.
    btnNew_Click();
}

void FrmTaxTemp::btnRePrint_Click()
{
    // Saves and resets like Print, but does not open the work list.
    if (reissueMode() || !CanSave() || !SaveFreeInvoice())
        return;
    btnNew_Click();
}

// --- re-issue mode -------------------------------------------------------------------------------

void FrmTaxTemp::btnReList_Click(bool down)
{
    // An open cell edit is closed before the grid switches mode.
    if (spList->EditMode())
        spList->SetEditMode(false);
    for (QLabel *p : pnlCost)
        p->setText(QStringLiteral("0"));
    // The head of a stored invoice cannot be changed in the list, so the serials, kind, remark and
    // tax options are disabled while it is down.
    for (HCText *box : htSerial)
        box->setEnabled(!down);
    btnNew->setEnabled(!down);
    for (QRadioButton *b : optKind)
        b->setEnabled(!down);
    htBigo->setEnabled(!down);
    for (QRadioButton *b : optTax)
        b->setEnabled(!down);
    lblDate->setVisible(down);
    htDate->setVisible(down);
    btnQuery->setEnabled(down);
    btnRePrint->setEnabled(!down);
    SetGridMode(!down);
    // Going down lists the stored invoices. Coming back up discards the list and starts a new
    // invoice with a fresh serial.
    if (down) {
        ListFreeInvoices();
        return;
    }
    StartEntry();
    SetSerialNum();
    SafeSetFocus(spList);
    spList->SetActiveCell(colItem, spList->MaxRows());
}

void FrmTaxTemp::ListFreeInvoices()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    spList->SetReDraw(false);
    spList->SetMaxRows(0);
    Recordset rs;
    // One result row per invoice line, limited to free-issued invoices (immd = 1) of this customer
    // with an issue date in the range. Rows are ordered by invoice, then by line order.
    const Read<int> rows = OpenRecordset(
        rs,
        QStringLiteral("SELECT m.taxsn, m.bookno, m.issueno, m.taxtype, m.ccode, m.issuedate, "
                       "m.blank, m.bigo, m.recved, d.code, d.dealdate, d.pname, d.unit, d.qnt, "
                       "d.price, d.amount, d.tax FROM taxlist_m m JOIN taxlist_d d ON m.code = "
                       "d.code JOIN custom c ON m.ccode = c.mcode WHERE m.immd = 1 AND "
                       "m.issuedate BETWEEN ? AND ? AND c.code = ? ORDER BY m.code, d.seq"),
        {htDate->Text1(), htDate->Text2(), customerCode()});
    // Invoices that could not be read (its box said why) are listed as none.
    const int count = rows.ok() ? rows.value() : 0;
    if (count > 0) {
        spList->SetMaxRows(count);
        for (int r = 0; r < count; ++r) {
            const int row = r + 1;
            auto v = [&](const char *name) {
                return rs.value(r, rs.FieldIndex(QString::fromLatin1(name)));
            };
            auto money = [&](const char *name) { return Money::fromDouble(v(name).toDouble()); };
            const Money qnt = money("qnt");
            const Money price = money("price");
            const Money amount = money("amount");
            const Money tax = money("tax");
            spList->SetText(colCode, row, v("code").toString());
            // The serial is zero-padded to six digits. For example, 42 is shown as 000042.
            spList->SetText(
                colSerial, row,
                QStringLiteral("%1").arg(v("taxsn").toLongLong(), 6, 10, QLatin1Char('0')));
            spList->SetText(colDate, row, v("dealdate").toString());
            spList->SetText(colItem, row, v("pname").toString());
            spList->SetText(colUnit, row, v("unit").toString());
            // The stored price is the line total, so the unit price is derived from it. For
            // example, 4,500 over a quantity of 3 shows 1,500. A zero quantity leaves both cells
            // empty.
            if (!qnt.isZero()) {
                spList->SetText(colQty, row, qnt.toText(Money::MaxDecimals));
                spList->SetFloat(colPrice, row, price.toDouble() / qnt.toDouble());
            }
            spList->SetText(colTotal, row, price.toText(Money::MaxDecimals));
            spList->SetText(colSupply, row, amount.toText(Money::MaxDecimals));
            spList->SetText(colVat, row, tax.toText(Money::MaxDecimals));
            // The stored amounts exactly, for the sums.
            spList->SetRowTag(row, price.toText(Money::MaxDecimals) + QLatin1Char('/') +
                                       amount.toText(Money::MaxDecimals) + QLatin1Char('/') +
                                       tax.toText(Money::MaxDecimals));
            // These head fields are overwritten on every row, so they end up showing the last
            // listed invoice.
            htPDate->setText(v("issuedate").toString());
            htBigo->setText(v("bigo").toString());
        }
    }
    // Drawing resumes once all rows are filled, and only then are the sums rebuilt from the row
    // tags.
    spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    RebuildSums();
}

void FrmTaxTemp::btnRecDel_Click()
{
    if (spList->MaxRows() == 0)
        return;
    if (spList->EditMode())
        spList->SetEditMode(false);
    int row = spList->ActiveRow();
    // In the list, the active row's invoice is deleted by its code, then the list is read again. A
    // row with no code only relists.
    if (reissueMode()) {
        const QString code = spList->GetText(colCode, row);
        // An invoice that could not be deleted stays listed as it is.
        if (!code.isEmpty() && !DeleteTaxInvoice(code))
            return;
        ListFreeInvoices();
        return;
    }
    // The entry row and rows outside the grid cannot be deleted.
    if (row < 1 || row >= spList->MaxRows())
        return;
    SpreadDeleteRow(spList, row, false, false);
    // The count shrinks with the row, so the entry row stays last; the sums are then rebuilt
    // without the removed line.
    spList->SetMaxRows(spList->MaxRows() - 1);
    RebuildSums();
}

bool FrmTaxTemp::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: the window sees its F-keys before the focused control.
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        // The filter is application-wide and sees a key on each widget it passes through. A key
        // counts only on the focused widget of this window, or on the window itself when nothing
        // has focus, so it is handled once.
        const bool mine = w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this);
        if (mine) {
            QPushButton *target = nullptr;
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_F4:
                target = btnRecDel;
                break;
            case Qt::Key_F5:
                // F5 only runs the query when it is enabled, which is in reissue mode.
                target = btnQuery->isEnabled() ? btnQuery : nullptr;
                break;
            case Qt::Key_F7:
                target = btnPrint;
                break;
            default:
                break;
            }
            if (target) {
                // A handled F-key is consumed, so the focused control never sees it.
                target->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
