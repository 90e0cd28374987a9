/*
 * Runs the tax invoice window, one shared instance that lists a customer's rows for a chosen
 * period. It shows either the sales not yet on an invoice (the work list) or the invoices already
 * issued, and hands the ticked rows to the option dialog to issue or print again. The re-issue
 * button picks the list. ListSql and FillRow follow m_listingIssued, which listRows sets before
 * the base refresh and restores, together with m_rowCodes, when the read fails. Each work row
 * keeps, at its index in m_rowCodes, the comma-joined sale codes it stands for, read back by
 * rowSaleCodes. ShowFreeForm sets the global g_immValue to 1, so the issued list reads invoices of
 * that flag, and keeps the mode button disabled until listWork leaves that state.
 */
#include "invoices/FrmTax.h"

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
#include "data/modTradeBalance.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "invoices/FrmTaxOption.h"
#include "invoices/ListFields.h"
#include "invoices/modTaxInvoice.h"
#include "invoices/modTaxPrint.h"
#include "invoices/TaxSerialBoxes.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringBuilder>
#include <QVBoxLayout>

namespace
{
// Shown in the customer box whenever no customer is chosen.
const QString kPrompt = QStringLiteral("거래처를 입력하여 주십시요.");

QString today()
{
    return Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

FrmTax *FrmTax::instance()
{
    // Creates the window on the first call and returns that same window afterwards.
    return SingleInstance<FrmTax>::get([] { return new FrmTax; });
}

bool FrmTax::exists()
{
    return SingleInstance<FrmTax>::exists();
}

FrmTax::FrmTax() : RegisterList(QStringLiteral("FrmTax"))
{
    // The window is deleted when it closes; the destructor then releases the single instance, so
    // the next call creates a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("세금계산서"));
    EnableTickMode(colTick);
    // Rows are keyed by the hidden code column as text, and neither a double-click nor Enter acts
    // on a row.
    m_opt.keyColumn = colCode;
    m_opt.keyIsText = true;
    m_opt.userColAction = false;
    m_opt.restoreActiveCell = false;
    m_opt.enterInSearchQueries = false;
    m_opt.dblClick = RowAction::None;
    m_opt.enterKey = RowAction::None;
    buildControls();
    resize(TwipsToPixelsX(15300, this), TwipsToPixelsY(9195, this));
    setMinimumSize(TwipsToPixelsX(4635, this), TwipsToPixelsY(5000, this));
    Form_Load(false);
    LoadFormIni(this, false, QString());
    ResetTaxSearch();
    SetSerialNum();
    // Starts in normal mode: the issued list reads invoices whose immd is 0.
    g_immValue = 0;
    tabChain({btnReList,   htData,      btnCharge,        htDate,      btnQuery,    btnExcel,
              btnClose,    chkAllSel,   chkExceptionZero, optKind[0],  optKind[1],  optKind[2],
              optValue[0], optValue[1], optValue[2],      htSerial[0], htSerial[1], htSerial[2],
              btnPrint,    btnRecDel,   spList,           htBigo});
}

FrmTax::~FrmTax()
{
    SingleInstance<FrmTax>::release();
}

void FrmTax::buildControls()
{
    auto *top = new QHBoxLayout;
    // A checkable button: down shows the issued invoices, up shows the work list.
    btnReList = barButton(QStringLiteral("btnReList"), QStringLiteral("재발행(&L)   "), this);
    btnReList->setCheckable(true);
    QFont bold = btnReList->font();
    bold.setBold(true);
    btnReList->setFont(bold);
    top->addWidget(btnReList);
    top->addWidget(new QLabel(QStringLiteral("거래처검색:"), this));
    htData->setIMEMode(10);
    htData->setFixedWidth(TwipsToPixelsX(2400, this));
    top->addWidget(htData);
    btnCharge = new QPushButton(QStringLiteral("…"), this);
    btnCharge->setObjectName(QStringLiteral("btnCharge"));
    btnCharge->setAutoDefault(false);
    btnCharge->setFixedWidth(TwipsToPixelsX(330, this));
    top->addWidget(btnCharge);
    lblDate = new QLabel(QStringLiteral("거래기간:"), this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    top->addWidget(lblDate);
    htDate = new HCTerm(this);
    htDate->setObjectName(QStringLiteral("htDate"));
    top->addWidget(htDate);
    top->addStretch();
    btnQuery = barButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), this);
    btnExcel = barButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), this);
    btnClose = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this);
    top->addWidget(btnQuery);
    top->addWidget(btnExcel);
    top->addWidget(btnClose);
    // The base list's btnSel is hidden in this window.
    btnSel->hide();

    auto *second = new QHBoxLayout;
    second->addWidget(chkAllSel);
    chkExceptionZero = new QCheckBox(QStringLiteral("거래금액0제외"), this);
    chkExceptionZero->setObjectName(QStringLiteral("chkExceptionZero"));
    second->addWidget(chkExceptionZero);
    second->addSpacing(TwipsToPixelsX(150, this));
    // Builds three radio buttons named name_0 to name_2 in one exclusive group, so index i matches
    // captions[i].
    auto addGroup = [this, second](QRadioButton **buttons, const QString &name,
                                   const QStringList &captions) {
        auto *box = new QWidget(this);
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *group = new QButtonGroup(box);
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new QRadioButton(captions[i], box);
            buttons[i]->setObjectName(name + QStringLiteral("_%1").arg(i));
            group->addButton(buttons[i]);
            layout->addWidget(buttons[i]);
        }
        second->addWidget(box);
        second->addSpacing(TwipsToPixelsX(150, this));
    };
    addGroup(optKind, QStringLiteral("optKind"),
             {QStringLiteral("전체"), QStringLiteral("과세"), QStringLiteral("면세")});
    addGroup(optValue, QStringLiteral("optValue"),
             {QStringLiteral("집계"), QStringLiteral("상세"), QStringLiteral("상품별")});
    m_serialBoxes = TaxSerialBoxes::AddTo(second, htSerial, this);
    second->addStretch();
    btnPrint = barButton(QStringLiteral("btnPrint"), QStringLiteral("발행 F7  "), this);
    btnRecDel = barButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), this);
    btnRecDel->setStyleSheet(QStringLiteral("color: red;"));
    second->addWidget(btnPrint);
    second->addWidget(btnRecDel);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *memoLabel = new QLabel(QStringLiteral(" 비고입력"), this);
    memoLabel->setObjectName(QStringLiteral("pnlLabel_13"));
    memoLabel->setFrameShape(QFrame::Panel);
    memoLabel->setFrameShadow(QFrame::Raised);
    bottom->addWidget(memoLabel);
    htBigo = new HCText(this);
    htBigo->setObjectName(QStringLiteral("htBigo"));
    htBigo->setFixedWidth(TwipsToPixelsX(3600, this));
    bottom->addWidget(htBigo);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(second);
    layout->addWidget(spList, 1);
    layout->addLayout(bottom);

    // The button's new state is passed as the mode; switchMode sets the button back when the list
    // cannot be read.
    connect(btnReList, &QPushButton::clicked, this, [this](bool down) { switchMode(down); });
    connect(btnCharge, &QPushButton::clicked, this, &FrmTax::lookupCustomer);
    connect(htData, &HCText::KeyPress, this, [this](int &key) {
        // Enter (13) is swallowed and starts the customer lookup instead.
        if (key == 13) {
            key = 0;
            lookupCustomer();
        }
    });
    connect(htData, &HCText::LostFocus, this, [this] {
        // Leaving the box empty forgets the customer (tag "0") and clears the rows.
        if (htData->Text().isEmpty()) {
            htData->setTag(QStringLiteral("0"));
            emptyList();
        }
    });
    connect(chkExceptionZero, &QCheckBox::clicked, this, [this](bool on) {
        // Stored at once. The list is read again only while the window is visible, so setting the
        // box during construction lists nothing.
        SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("ExceptionZero"),
                    on ? QStringLiteral("1") : QStringLiteral("0"));
        if (isVisible())
            listByMode();
    });
    for (QRadioButton *b : optKind)
        connect(b, &QRadioButton::clicked, this, [this] {
            // The kind filter applies to both lists; the issued list is read again with no
            // single-invoice limit.
            if (reissueMode())
                Refresh_TaxList(QString());
            else if (isVisible())
                listByMode();
        });
    for (QRadioButton *b : optValue)
        connect(b, &QRadioButton::clicked, this, [this] {
            if (isVisible())
                listByMode();
        });
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        // Saves the width of every column in the changed range.
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });
}

void FrmTax::InitSheet()
{
    // heads[c - 1] and widths[c - 1] are read for every column up to kCols, so both arrays need
    // kCols entries, which here is 19.
    static const char *const heads[] = {
        "선택",       "관리코드", "거래처",   "발행일",       "일련번호", "거래일자", "상품명/규격",
        "단위",       "수량",     "단가",     "공급가액",     "부가세",   "합계액",   "매입출코드",
        "거래처코드", "상품코드", "담당자명", "바뀐공급가액", "바뀐세액"};
    static const double widths[] = {4.12, 8, 14, 9, 8, 11, 18, 5,  6, 9,
                                    10,   9, 10, 8, 8, 8,  8,  10, 10};
    spList->SetMaxCols(kCols);
    for (int c = 1; c <= kCols; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    SetNumberCell(spList, colQty, 0, true, -1, true);
    // Money columns use the amount decimals setting; quantity has none.
    for (int c : {int(colPrice), int(colSupply), int(colVat), int(colAmount), int(colNewSupply),
                  int(colNewVat)})
        SetNumberCell(spList, c, int(g_lAmountDecimals), true, -1, true);
    // Every column from colCode to colNewVat is hidden; these hold codes and the recalculated
    // split.
    for (int c = colCode; c <= colNewVat; ++c)
        spList->SetColHidden(c, true);
    // The management code merges over all rows, while the columns from name to serial merge only
    // in restricted mode, so an invoice's repeated date and serial can show once.
    spList->SetColMerge(colMCode, MergeAlways);
    for (int c = colName; c <= colSerial; ++c)
        spList->SetColMerge(c, MergeRestricted);
    for (int c : {int(colMCode), int(colIssueDate), int(colSerial)}) {
        spList->SetCol(c);
        spList->SetRow(-1);
        spList->SetTypeVAlign(VAlignCenter);
    }
}

void FrmTax::ResetTaxSearch()
{
    htData->setText(QString());
    htData->setTag(QStringLiteral("0"));
    // Both ends of the period start at today. All kinds and the detail view are chosen, and delete
    // is disabled because the work list comes first.
    htDate->setText1(today());
    htDate->setText2(today());
    chkExceptionZero->setChecked(GetSetting(g_sAppTitle, QStringLiteral("Config"),
                                            QStringLiteral("ExceptionZero"),
                                            QStringLiteral("0")) == QLatin1String("1"));
    optKind[0]->setChecked(true);
    optValue[1]->setChecked(true);
    htBigo->setText(QString());
    btnRecDel->setEnabled(false);
}

qint64 FrmTax::customerCode() const
{
    // The customer code is kept as text in the box's tag; an empty or non-numeric tag gives 0,
    // which means no customer.
    return qint64(htData->Tag().toDouble());
}

bool FrmTax::reissueMode() const
{
    return btnReList->isChecked();
}

void FrmTax::emptyList()
{
    // m_rowCodes is cleared together with the rows, so its entries keep matching the grid rows.
    spList->SetMaxRows(0);
    m_rowCodes.clear();
}

void FrmTax::listByMode()
{
    if (reissueMode())
        Refresh_TaxList(QString());
    else
        Refresh_Sheet();
}

void FrmTax::Query()
{
    listByMode();
}

void FrmTax::Refresh_Sheet()
{
    listWork();
}

bool FrmTax::listWork()
{
    // Asked from outside (the trade window, the issue dialog) the window
    // shows its work list, whatever it showed before.
    if (m_freeForm)
        leaveFreeForm();
    // From the issued list, the button is raised and switchMode does the listing, putting the mode
    // back if the listing fails.
    if (reissueMode()) {
        btnReList->setChecked(false);
        return switchMode(false);
    }
    // With no customer code, the prompt is shown and the list emptied; this counts as success.
    if (customerCode() == 0) {
        SafeSetFocus(htData);
        htData->setText(kPrompt);
        emptyList();
        return true;
    }
    return listRows(false);
}

bool FrmTax::listRows(bool issued)
{
    // A list that could not be read leaves the rows shown, and with them the
    // sale codes they stand for.
    const bool wasIssued = m_listingIssued;
    // The codes are taken out before the refresh because FillRow appends one entry per filled row;
    // after a failed read the old ones go back.
    QStringList shownCodes;
    shownCodes.swap(m_rowCodes);
    m_listingIssued = issued;
    if (RegisterList::Refresh_Sheet())
        return true;
    m_listingIssued = wasIssued;
    m_rowCodes.swap(shownCodes);
    return false;
}

void FrmTax::Refresh_TaxList(const QString &sCode)
{
    listIssued(sCode);
}

bool FrmTax::listIssued(const QString &sCode)
{
    // Unlike listWork, this checks the box's text rather than the code.
    if (htData->Text().isEmpty()) {
        htData->setText(kPrompt);
        emptyList();
        return true;
    }
    // m_onlyCode limits the list to one invoice code until the next call sets it again; an empty
    // value lists them all.
    m_onlyCode = sCode;
    return listRows(true);
}

QString FrmTax::ListSql(QVariantList &values) const
{
    // Parameters are appended to values in the same order as the ?s in the text.
    const QString from = htDate->Text1();
    const QString to = htDate->Text2();
    QString kindCond;
    if (m_listingIssued) {
        // Issued list: kind 1 keeps taxable invoices (taxtype 1) and kind 2 keeps exempt ones
        // (taxtype 0).
        if (optKind[1]->isChecked())
            kindCond = QStringLiteral(" AND m.taxtype = 1");
        else if (optKind[2]->isChecked())
            kindCond = QStringLiteral(" AND m.taxtype = 0");
        // Invoices of the current free-form flag, issued in the period, for the chosen customer.
        values << g_immValue << from << to << customerCode();
        QString sql = QStringLiteral(
            "SELECT m.taxsn, m.bookno, m.issueno, m.taxtype, m.ccode, m.issuedate, m.blank, "
            "m.bigo, m.recved, d.code, d.dealdate, d.pname, d.unit, d.qnt, d.price, d.amount, "
            "d.tax, c.code AS ccustom, c.mcode, c.company, c.aptname, c.dong, c.ho, c.hstyle "
            "FROM taxlist_m m JOIN taxlist_d d ON m.code = d.code JOIN custom c ON m.ccode = "
            "c.mcode WHERE m.immd = ? AND m.issfdate BETWEEN ? AND ? AND c.code = ?");
        if (!m_onlyCode.isEmpty()) {
            sql += QStringLiteral(" AND m.code = ?");
            values << m_onlyCode;
        }
        // Ordered by invoice and then by line, so each invoice's lines sit together for the
        // subtotals.
        return sql + kindCond + QStringLiteral(" ORDER BY m.code, d.seq");
    }

    if (optKind[1]->isChecked())
        kindCond = QStringLiteral(" AND p.staxlist = 1");
    else if (optKind[2]->isChecked())
        kindCond = QStringLiteral(" AND p.staxlist = 0");
    // Sales that are on no invoice (empty taxlist), other than product codes 1 and 2, in the trade
    // period for the chosen customer.
    const QString where =
        QStringLiteral(" FROM sale t JOIN custom c ON t.f_custom = c.code JOIN progas p ON "
                       "t.f_progas = p.code WHERE t.taxlist = '' AND t.f_progas <> 1 AND "
                       "t.f_progas <> 2 AND t.sdate BETWEEN ? AND ? AND t.f_custom = ?") +
        kindCond;
    values << from << to << customerCode();
    const bool zero = chkExceptionZero->isChecked();
    // Amounts and quantities as exact counts of 1/10,000 won, so that a sum
    // of 0.10 + 0.20 - 0.30 is 0 and the zero filter leaves it out.
    const QString qty = MoneyUnitsSql(QStringLiteral("t.icount"));
    const QString amount = MoneyUnitsSql(QStringLiteral("t.tcost"));
    // The exempt part of a line is its whole amount when its product is exempt, and 0 otherwise.
    const QString exempt =
        QStringLiteral("CASE WHEN p.staxlist = 0 THEN %1 ELSE 0 END").arg(amount);
    if (optValue[0]->isChecked()) {
        // One line for the customer; the lowest sale code gives the row whose
        // product and date it shows, and the codes it sums are kept with it.
        return QStringLiteral("SELECT SUM(%1) AS qty, SUM(%2) AS amount, COUNT(t.code) AS cnt, "
                              "SUM(%3) AS exempt, "
                              "MIN(t.code) AS code, t.sdate, p.sname, p.isize, p.iea, t.f_progas, "
                              "t.f_custom, c.mcode, c.company, c.aptname, c.dong, c.ho, c.hstyle, "
                              "GROUP_CONCAT(t.code) AS codes")
                   .arg(qty, amount, exempt) +
               where + QStringLiteral(" GROUP BY c.code") +
               (zero ? QStringLiteral(" HAVING SUM(%1) <> 0").arg(amount) : QString()) +
               QStringLiteral(" ORDER BY c.code");
    }
    // Detail and by-product views give one row per sale; the zero filter drops single sales whose
    // amount is exactly 0, and the by-product view sorts by product name before date.
    return QStringLiteral("SELECT %1 AS qty, %2 AS amount, 1 AS cnt, %3 AS exempt, t.code, "
                          "t.sdate, p.sname, p.isize, p.iea, t.f_progas, t.f_custom, c.mcode, "
                          "c.company, c.aptname, c.dong, c.ho, c.hstyle, t.code AS codes")
               .arg(qty, amount, exempt) +
           where + (zero ? QStringLiteral(" AND %1 <> 0").arg(amount) : QString()) +
           (optValue[2]->isChecked() ? QStringLiteral(" ORDER BY c.code, p.sname, t.sdate, t.code")
                                     : QStringLiteral(" ORDER BY c.code, t.sdate, t.code"));
}

void FrmTax::FillRow(int row, const Recordset &rs, int r)
{
    // r is 0 when a new result begins, so the cached field lookups are reset there.
    if (r == 0)
        m_fields.reset();
    auto v = [&](const char *name) { return m_fields.value(rs, r, name); };
    auto t = [&](const char *name) { return m_fields.text(rs, r, name); };
    auto money = [&](const char *name) { return Money::fromDouble(m_fields.number(rs, r, name)); };
    // The work list's sums come as exact counts of 1/10,000 won.
    auto units = [&](const char *name) { return MovementFromField(v(name)); };
    // A field as the query gives it (a code stays a number, shown as its digits).
    auto copy = [&](int col, const char *name) {
        spList->SetValue(col, row, rs, r, m_fields.index(rs, name));
    };
    // Amounts go into their number cells as numbers.
    auto put = [&](int col, Money m) { spList->SetFloat(col, row, m.toDouble()); };

    spList->SetText(colMCode, row, t("mcode"));
    spList->SetText(colName, row, m_fields.partnerName(rs, r));
    if (m_listingIssued) {
        const Money qnt = money("qnt");
        const Money price = money("price");
        spList->SetText(colIssueDate, row, t("issuedate"));
        // The serial is padded to six digits; for example, 42 is shown as 000042.
        spList->SetText(colSerial, row,
                        QStringLiteral("%1").arg(v("taxsn").toLongLong(), 6, 10, QLatin1Char('0')));
        spList->SetText(colDate, row, t("dealdate"));
        spList->SetText(colItem, row, t("pname"));
        spList->SetText(colUnit, row, t("unit"));
        // The query's price field is the line total and fills the amount column. The unit price is
        // derived as total over quantity; for example, 30000 over 3 gives 10000. A zero quantity
        // leaves both the quantity and price cells empty.
        if (!qnt.isZero()) {
            put(colQty, qnt);
            spList->SetFloat(colPrice, row, price.toDouble() / qnt.toDouble());
        }
        put(colSupply, money("amount"));
        put(colVat, money("tax"));
        put(colAmount, price);
        copy(colCode, "code");
        copy(colCustomer, "ccustom");
        put(colNewSupply, money("amount"));
        put(colNewVat, money("tax"));
        // The memo box is set on every issued row, so it ends up showing the memo of the last row
        // filled.
        htBigo->setText(t("bigo"));
        return;
    }

    spList->SetText(colIssueDate, row, QStringLiteral("미발행"));
    spList->SetText(colSerial, row, QStringLiteral("미발행"));
    const int count = int(m_fields.number(rs, r, "cnt"));
    const Money amount = units("amount");
    // Joined in one exact block (a text read from the query shares its
    // buffer, and growing it in place would copy that buffer's room).
    const QString product = t("sname") % QLatin1Char(' ') % t("isize");
    // A summed line shows its first product followed by the count of the others. For example, 4
    // sales give "… 외 3건"; date, unit, price, quantity, sale code and product code are then left
    // empty.
    if (count != 1) {
        spList->SetText(colItem, row,
                        product + QStringLiteral("외 ") + QString::number(count - 1) +
                            QStringLiteral("건"));
    } else {
        Money qty = units("qty");
        spList->SetText(colDate, row, t("sdate"));
        spList->SetText(colItem, row, product);
        spList->SetText(colUnit, row, t("iea"));
        // A zero quantity divides by 1, so the price shows the whole amount.
        const double divisor = qty.isZero() ? 1.0 : qty.toDouble();
        spList->SetFloat(colPrice, row, amount.toDouble() / divisor);
        copy(colCode, "code");
        copy(colProduct, "f_progas");
        put(colQty, qty);
    }
    copy(colCustomer, "f_custom");
    const Money exempt = units("exempt");
    // The split is computed from the taxable part (amount minus exempt) together with the exempt
    // part, using the global VAT rounding setting.
    const VatSplit split = SplitWorkLine(amount - exempt, exempt, g_iVatMath);
    put(colSupply, split.supply);
    put(colVat, split.vat);
    put(colAmount, amount);
    put(colNewSupply, split.supply);
    put(colNewVat, split.vat);
    // One entry is added per filled row, in row order, so entry row - 1 belongs to grid row row.
    m_rowCodes.append(t("codes"));
}

void FrmTax::AfterRefresh()
{
    if (spList->MaxRows() == 0)
        return;
    spList->SetReDraw(false);
    // The total's label goes in the issue date column for the issued list and in the management
    // code column for the work list.
    AddTotalRow(spList, m_listingIssued ? colIssueDate : colMCode, true, QStringLiteral("[합 계]"),
                kSprTotalBack);
    for (int c : {int(colQty), int(colSupply), int(colVat), int(colAmount)})
        SetSumFormula(spList, c);
    // Each invoice of several lines gets its subtotal (all lines are of one
    // customer, so the invoice is the group that tells something).
    if (m_listingIssued)
        InsertSubTotal(spList, colCode, {colQty, colSupply, colVat, colAmount}, 3, colSerial, 0, 1,
                       true, 0, false, 0, false, 0, true, 0, QStringLiteral("[소 계]"), 0, false,
                       0);
    spList->SetReDraw(true);
}

QList<qint64> FrmTax::rowSaleCodes(int row) const
{
    QList<qint64> codes;
    // Outside 1 to the number of stored entries, for example on a total row or an empty list, the
    // result is empty. Otherwise "12,15,20" gives 12, 15 and 20, and empty pieces are skipped.
    if (row < 1 || row > m_rowCodes.size())
        return codes;
    for (const QString &c : m_rowCodes.at(row - 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        codes.append(c.toLongLong());
    return codes;
}

bool FrmTax::switchMode(bool reissue)
{
    // The controls switch to the new mode before the listing, and both are set back below when the
    // listing fails.
    showListMode(reissue);
    if (reissue ? listIssued(QString()) : listWork()) {
        // Returning to the work list clears the memo and proposes new serial numbers.
        if (!reissue) {
            htBigo->setText(QString());
            SetSerialNum();
        }
        return true;
    }
    // The rows shown are still those of the other list: the window stays
    // in its mode, so that neither F4 nor F7 takes them for the new one's.
    btnReList->setChecked(!reissue);
    showListMode(!reissue);
    return false;
}

void FrmTax::showListMode(bool reissue)
{
    // Re-issue mode enables delete and locks the serial boxes, the views, the memo and the zero
    // filter.
    btnRecDel->setEnabled(reissue);
    lblDate->setText(reissue ? QStringLiteral("발행일자") : QStringLiteral("거래일자"));
    for (HCText *box : htSerial)
        box->setEnabled(!reissue);
    for (QRadioButton *b : optValue)
        b->setEnabled(!reissue);
    htBigo->setLocked(reissue);
    chkExceptionZero->setEnabled(!reissue);
}

void FrmTax::ShowFreeForm(const QString &name, qint64 code, const QString &from, const QString &to,
                          const QString &sCode)
{
    // Shows one customer's issued invoices for an issue period, limited to sCode when that is not
    // empty. The flag stays set and the mode button disabled until listWork calls leaveFreeForm.
    m_freeForm = true;
    setWindowTitle(QStringLiteral("세금게산서 임의발행"));
    g_immValue = 1;
    btnReList->setEnabled(false);
    htData->setText(name);
    htData->setTag(QString::number(code));
    // Switches only when the button is up. The switch reads the issued list once, and it is read
    // again below with the given period and code.
    if (!btnReList->isChecked()) {
        btnReList->setChecked(true);
        switchMode(true);
    }
    htBigo->setEnabled(false);
    for (QRadioButton *b : optValue)
        b->setEnabled(false);
    for (HCText *box : htSerial)
        box->setEnabled(false);
    lblDate->setText(QStringLiteral("발행기간"));
    htDate->setText1(from);
    htDate->setText2(to);
    Refresh_TaxList(sCode);
}

void FrmTax::leaveFreeForm()
{
    // Undoes the title, flag and enabled states that ShowFreeForm set; listWork's switch back to
    // the work list then enables the serial boxes and views again.
    m_freeForm = false;
    setWindowTitle(QStringLiteral("세금계산서"));
    g_immValue = 0;
    btnReList->setEnabled(true);
    htBigo->setEnabled(true);
}

void FrmTax::lookupCustomer()
{
    const QString oldText = htData->Text();
    const QString oldTag = htData->Tag();
    // The tag is cleared for the search. The old text and tag are restored when nothing is chosen
    // or the search fails.
    htData->setTag(QString());
    // A list that could not be read chooses nothing: the box keeps its text.
    const Read<QString> found =
        SearchMaster(QStringLiteral("custom"), htData->Text(), SearchPartner, -1, true, 0);
    const QString name = found.ok() ? found.value() : QString();
    const qint64 code = found.ok() ? SearchResult.SelCode : 0;
    if (code == 0) {
        htData->setText(oldText);
        htData->setTag(oldTag);
        return;
    }
    htData->setText(name);
    htData->setTag(QString::number(code));
    // Another customer is listed at once, also one whose full name was typed
    // (the box shows what was typed); the one listed already is not listed
    // again.
    if (htData->Text() != oldText || htData->Tag() != oldTag)
        listByMode();
}

void FrmTax::SetSerialNum()
{
    m_serialBoxes->propose();
}

bool FrmTax::CheckSerialUnique()
{
    return m_serialBoxes->checkUnique(false);
}

void FrmTax::Print()
{
    // Counts ticked rows whose customer cell reads as a nonzero code; an empty cell reads as 0 and
    // is not counted.
    int usable = 0;
    for (int row = 1; row <= spList->MaxRows(); ++row)
        if (IsTicked(row) && qint64(spList->GetText(colCustomer, row).toDouble()) != 0)
            ++usable;
    if (usable == 0) {
        MsgInfo(QStringLiteral("발행 할 내역이 없거나 자료를 선택하여 주십시요.   "));
        return;
    }
    // A new issue first checks the line count, the serial numbers and their uniqueness; a reprint
    // goes straight to the dialog.
    if (!reissueMode()) {
        // One sheet of the form holds five lines.
        if (usable > kTaxSheetLines) {
            MsgInfo(kFiveLinesText);
            return;
        }
        // A number that could not be read is read now; without one nothing
        // is issued.
        if (!m_serialBoxes->ensureProposal())
            return;
        qint64 numbers[3];
        if (HCText *box = m_serialBoxes->firstNotNumber(numbers)) {
            MsgInfo(kSerialNotNumberText);
            SafeSetFocus(box);
            return;
        }
        if (!CheckSerialUnique())
            return;
    }
    FrmTaxOption dialog(this);
    if (reissueMode()) {
        // For a reprint, the dialog's reprint button and custom date are disabled, and its FraTax
        // and FraRec frames are hidden.
        dialog.btnRePrint->setEnabled(false);
        dialog.FraTax->hide();
        dialog.FraRec->hide();
        dialog.chkPDate->setEnabled(false);
    }
    dialog.exec();
}

void FrmTax::RecDelete()
{
    // Guarded by the button's state, so the delete key does nothing in the work list.
    if (!btnRecDel->isEnabled())
        return;
    QStringList codes;
    bool any = false;
    for (int row = 1; row < spList->MaxRows(); ++row) {
        if (!IsTicked(row))
            continue;
        any = true;
        const QString code = spList->GetText(colCode, row);
        // A ticked row without an invoice code ends the gathering with a message; codes gathered
        // before it are still deleted.
        if (code.isEmpty()) {
            MsgInfo(QStringLiteral("삭제 할 자료를 선택하여 주십시요."));
            break;
        }
        // The lines of one invoice share its code: the invoice goes once.
        if (!codes.contains(code))
            codes << code;
    }
    int deleted = 0;
    for (const QString &code : codes) {
        // One that could not be deleted (its box said why) stops the rest:
        // the next would only meet the same lock.
        if (!DeleteTaxInvoice(code))
            break;
        ++deleted;
    }
    // After any deletion the issued list is read again with no single-invoice limit. The message
    // asking for a choice shows only when no row was ticked at all.
    if (deleted > 0) {
        ShowNimbel(QStringLiteral("자료를 삭제하였습니다."), 500, 1, 0xFFFF00);
        Refresh_TaxList(QString());
    } else if (!any) {
        MsgInfo(QStringLiteral("삭제 할 내역을 선택하여 주십시요.   "));
    }
}

void FrmTax::closeEvent(QCloseEvent *event)
{
    // The form's settings are saved before the base close handling runs.
    SaveFormIni(this, QString());
    RegisterList::closeEvent(event);
}

void OpenTaxInvoiceList(const QString &name, qint64 code)
{
    // Creates or brings up the window for the customer and lists its work list; Refresh_Sheet
    // first leaves the free form or the issued list if the window was showing one.
    FrmTax *list = FrmTax::instance();
    list->htData->setText(name);
    list->htData->setTag(QString::number(code));
    list->Refresh_Sheet();
    FormFocus(list);
}
