/*
 * Shows sale totals of the htDate period, one grid row per date unit (day, month or year) and per
 * customer, staff member or product, optionally narrowed to the one code LookupData found. ListSql
 * builds the grouped query from the two option rows and the search box's tag. FillRow writes each
 * row and adds its sums into m_total, and AfterRefresh appends the total row from them.
 * optKind_Click hides or shows columns 3 to 5, moves their width onto column 2 and re-queries, as
 * optDate_Click and a successful lookup also re-query. The frame's geometry is saved on close only
 * when it changed since the window was first shown.
 */
#include "reports/FrmSaleList.h"

#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/modFormIni.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "data/modTradeBalance.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"
#include "reports/modReportSql.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// QPointer clears itself when the window is destroyed, so instance() then returns nullptr; each
// constructor overwrites it, so it names the newest window.
QPointer<FrmSaleList> g_instance;

// Grid columns are 1-based; kCols is the last column, 11, which is also the column count
// SetMaxCols receives.
enum Col {
    colDate = 1,
    colGroup,
    colPartner,
    colTel,
    colMetered,
    colCount,
    colAmount,
    colDC,
    colReceived,
    colUnpaid,
    colMemo,
    kCols = colMemo
};

// Fields of the query, in order.
enum Field { fUnit, fGroup, fPartner, fTel, fVolume, fCount, fAmount, fDC, fReceived, fMemo };

// Indexes optKind and the caption and message arrays indexed by the grouping; staff is the one
// grouping that hides no column.
enum Kind { KindCustomer = 0, KindStaff = 1, KindProduct = 2 };

// Columns 3 to 5 that a grouping hides.
QList<int> hiddenColumns(int kind)
{
    // Customer rows carry the customer's name in column 2, so column 3 would be empty; product
    // rows have no partner, phone or metered kind.
    switch (kind) {
    case KindCustomer:
        return {colPartner};
    case KindProduct:
        return {colPartner, colTel, colMetered};
    default:
        return {};
    }
}

const QColor kChosen(192, 0, 0);

// Marks the checked one of count options in red and removes the style from the rest; it is called
// after every change of a group's choice.
void colourOptions(QRadioButton *const *options, int count)
{
    for (int i = 0; i < count; ++i)
        options[i]->setStyleSheet(options[i]->isChecked() ? QStringLiteral("color: rgb(192, 0, 0);")
                                                          : QString());
}
} // namespace

FrmSaleList *FrmSaleList::instance()
{
    return g_instance.data();
}

FrmSaleList::FrmSaleList(QWidget *parent) : RegisterList(QStringLiteral("FrmSaleList"), parent)
{
    g_instance = this;
    setWindowTitle(QStringLiteral("가스/시설 판매현황"));
    m_opt.keyDelete = false;
    m_opt.notifyEmpty = true;
    m_opt.enterInSearchQueries = false;
    m_opt.dblClick = RowAction::None;
    m_opt.enterKey = RowAction::None;
    m_opt.userColAction = false;
    buildControls();
    resize(TwipsToPixelsX(15300, this), TwipsToPixelsY(9195, this));
    setMinimumSize(TwipsToPixelsX(4635, this), TwipsToPixelsY(5000, this));

    Form_Load(false);
    tabChain({htDate, htData, btnCharge, btnExcel, btnClose, optDate[0], optDate[1], optDate[2],
              optKind[0], optKind[1], optKind[2], btnQuery, btnPrint, spList});
    // The date, search box and options are set after LoadFormIni, so each opening starts from
    // today, an empty search and the daily customer view.
    LoadFormIni(this, false, QString());
    htDate->ToDay();
    htData->setText(QString());
    optDate[0]->setChecked(true);
    colourOptions(optDate, 3);
    // Checked before optKind_Click, whose RefreshSaleList runs the first query with the daily unit
    // and the customer grouping.
    optKind[KindCustomer]->setChecked(true);
    // With m_kind still -1 the previous grouping counts as staff, which hides nothing, so column 2
    // absorbs the now hidden partner column: with InitSheet's widths, 8.25 + 14.75 = 23.0.
    optKind_Click(KindCustomer);
}

FrmSaleList::~FrmSaleList() = default;

void FrmSaleList::buildControls()
{
    auto *top = new QHBoxLayout;
    lblInfo[0] = new QLabel(QStringLiteral("기간:"), this);
    top->addWidget(lblInfo[0]);
    htDate = new HCTerm(this);
    htDate->setObjectName(QStringLiteral("htDate"));
    top->addWidget(htDate);
    top->addSpacing(TwipsToPixelsX(200, this));
    lblInfo[1] = new QLabel(QStringLiteral("고객검색:"), this);
    lblInfo[1]->setObjectName(QStringLiteral("lblInfo_1"));
    top->addWidget(lblInfo[1]);
    htData->setIMEMode(10);
    htData->setFixedWidth(TwipsToPixelsX(2100, this));
    top->addWidget(htData);
    btnCharge = new QPushButton(QStringLiteral("…"), this);
    btnCharge->setObjectName(QStringLiteral("btnCharge"));
    btnCharge->setAutoDefault(false);
    btnCharge->setFixedSize(TwipsToPixelsX(330, this), TwipsToPixelsY(330, this));
    top->addWidget(btnCharge);
    top->addStretch();
    btnExcel = barButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), this);
    btnClose = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this);
    top->addWidget(btnExcel);
    top->addWidget(btnClose);
    btnSel->hide();

    auto *bottom = new QHBoxLayout;
    lblInfo[2] = new QLabel(QStringLiteral("집계방법:"), this);
    bottom->addWidget(lblInfo[2]);
    const QString dates[] = {QStringLiteral("일별"), QStringLiteral("월별"),
                             QStringLiteral("년별")};
    auto *dateGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optDate[i] = new QRadioButton(dates[i], this);
        optDate[i]->setObjectName(QStringLiteral("optDate_%1").arg(i));
        dateGroup->addButton(optDate[i]);
        bottom->addWidget(optDate[i]);
        connect(optDate[i], &QRadioButton::clicked, this, [this, i] { optDate_Click(i); });
    }
    bottom->addSpacing(TwipsToPixelsX(400, this));
    lblInfo[3] = new QLabel(QStringLiteral("구분:"), this);
    bottom->addWidget(lblInfo[3]);
    const QString kinds[] = {QStringLiteral("고객별"), QStringLiteral("담당자"),
                             QStringLiteral("상품별")};
    auto *kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optKind[i] = new QRadioButton(kinds[i], this);
        optKind[i]->setObjectName(QStringLiteral("optKind_%1").arg(i));
        kindGroup->addButton(optKind[i]);
        bottom->addWidget(optKind[i]);
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { optKind_Click(i); });
    }
    bottom->addStretch();
    btnQuery = barButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), this);
    btnPrint = barButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "), this);
    bottom->addWidget(btnQuery);
    bottom->addWidget(btnPrint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->addWidget(spList, 1);

    connect(btnCharge, &QPushButton::clicked, this, &FrmSaleList::LookupData);
    // Enter in the search box is consumed by setting key to 0 and runs the lookup instead.
    connect(htData, &HCText::KeyPress, this, [this](int &key) {
        if (key == 13) {
            key = 0;
            LookupData();
        }
    });
    // A change spanning several columns saves each of them, one call per column from col1 to col2.
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });
}

// Headers and widths are read at c - 1 because grid columns start at 1; both arrays hold kCols
// entries.
void FrmSaleList::InitSheet()
{
    static const char *const headers[] = {"날짜",     "구분",     "거래처명", "전화번호",
                                          "체적여부", "수량",     "판매금액", "DC",
                                          "수금액",   "미수금액", "메모"};
    static const double widths[] = {10.58, 8.25,  14.75, 12.83, 7.25, 6.25,
                                    11.08, 11.08, 11.08, 11.08, 13.5};
    spList->SetMaxCols(kCols);
    for (int c = 1; c <= kCols; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    spList->SetCol(colDate);
    spList->SetRow(-1);
    spList->SetTypeHAlign(HAlignCenter);
    // Lets equal neighbouring dates merge; rows are ordered by the unit first, so the rows of one
    // day, month or year are adjacent.
    spList->SetColMerge(colDate, MergeRestricted);
    // The count shows no decimals, while the four amount columns use the program's amount
    // decimals.
    SetNumberCell(spList, colCount, 0, true, -1, true, false);
    for (int c = colAmount; c <= colUnpaid; ++c)
        SetNumberCell(spList, c, int(g_lAmountDecimals), true, -1, true, false);
}

// Returns 0 for daily, 1 for monthly and 2 for yearly, and falls back to daily when no option is
// checked.
int FrmSaleList::dateUnit() const
{
    for (int i = 0; i < 3; ++i)
        if (optDate[i]->isChecked())
            return i;
    return 0;
}

// The values receive the two ends of the period and then, only when the search box holds text, the
// found code, matching the order of the placeholders in the SQL.
QString FrmSaleList::ListSql(QVariantList &values) const
{
    const int kind = groupKind();
    // sdate is ISO text, so its first 7 characters are YYYY-MM and its first 4 the year; the same
    // expression is selected, grouped by and ordered by.
    const QString unit = dateUnit() == 1   ? QStringLiteral("substr(t.sdate, 1, 7)")
                         : dateUnit() == 2 ? QStringLiteral("substr(t.sdate, 1, 4)")
                                           : QStringLiteral("t.sdate");
    const QString customer = CustomerNameSql(QStringLiteral("c"));
    QString group, partner, tel, volume, groupBy, orderBy;
    switch (kind) {
    // Staff rows group by staff member and customer, so a customer served by two staff members
    // appears under each of them, with the customer's name in column 3.
    case KindStaff:
        group = QStringLiteral("COALESCE(s.name, '')");
        partner = customer;
        tel = QStringLiteral("c.tel1");
        volume = QStringLiteral("c.volume");
        // A sale whose staff member is missing is listed under an empty name.
        groupBy = QStringLiteral("t.f_staff, c.code");
        orderBy = QStringLiteral("gname, t.f_staff, cname, c.code");
        break;
    case KindProduct:
        // Product rows are named by product name and size, with empty partner and phone and no
        // metered flag, which matches the columns this grouping hides.
        group = QStringLiteral("p.sname || ' ' || p.isize");
        partner = tel = QStringLiteral("''");
        volume = QStringLiteral("NULL");
        groupBy = QStringLiteral("p.code");
        orderBy = QStringLiteral("p.code");
        break;
    default:
        group = customer;
        partner = QStringLiteral("''");
        tel = QStringLiteral("c.tel1");
        volume = QStringLiteral("c.volume");
        // Two customers alike in every shown field are still two customers.
        groupBy = QStringLiteral("c.code");
        orderBy = QStringLiteral("gname, c.code");
        break;
    }
    // The memo of a group is the one of its first row: the bare column beside
    // the group's only MIN() comes from the row holding that minimum.
    QString sql =
        QStringLiteral("SELECT %1 AS sdate, %2 AS gname, %3 AS cname, %4 AS tel1, %5 AS volume, "
                       "SUM(%6) AS tic, SUM(%7) AS ttc, SUM(%8) AS tid, SUM(%9) AS tin, "
                       "t.bigo AS tbi, MIN(t.code) AS firstcode "
                       "FROM sale t LEFT JOIN local_user s ON t.f_staff = s.code "
                       "JOIN custom c ON t.f_custom = c.code JOIN progas p ON t.f_progas = p.code "
                       "WHERE c.istate = 0 AND p.code <> 2 AND t.sdate BETWEEN ? AND ?")
            .arg(unit, group, partner, tel, volume, MoneyUnitsSql(QStringLiteral("t.icount")),
                 MoneyUnitsSql(QStringLiteral("t.tcost")), MoneyUnitsSql(QStringLiteral("t.idc")),
                 MoneyUnitsSql(QStringLiteral("t.incost")));
    values << htDate->Text1() << htDate->Text2();
    // Whether the filter applies depends on the box's text, but its value is the tag stored by the
    // last lookup; staff codes are compared as text, customer and product codes as integers.
    if (!htData->Text().isEmpty()) {
        const QString code = htData->Tag();
        switch (kind) {
        case KindStaff:
            sql += QStringLiteral(" AND s.code = ?");
            values << code;
            break;
        case KindProduct:
            sql += QStringLiteral(" AND p.code = ?");
            values << code.toLongLong();
            break;
        default:
            sql += QStringLiteral(" AND c.code = ?");
            values << code.toLongLong();
            break;
        }
    }
    // Grouping by the unit first splits every group's sums per day, month or year: a monthly
    // customer query gives one row per customer and month.
    sql += QStringLiteral(" GROUP BY ") + unit + QStringLiteral(", ") + groupBy +
           QStringLiteral(" ORDER BY ") + unit + QStringLiteral(", ") + orderBy;
    // m_total is mutable, so this const method can clear it; clearing it here makes the sums
    // FillRow adds cover this query only.
    for (Money &m : m_total)
        m = Money();
    return sql;
}

// Columns the grouping hides are left unwritten: the partner is filled only for staff, and the
// phone and metered kind for every grouping except product.
void FrmSaleList::FillRow(int row, const Recordset &rs, int r)
{
    const int kind = groupKind();
    spList->SetText(colDate, row, rs.text(r, fUnit));
    spList->SetText(colGroup, row, rs.text(r, fGroup));
    if (kind == KindStaff)
        spList->SetText(colPartner, row, rs.text(r, fPartner));
    if (kind != KindProduct) {
        spList->SetText(colTel, row, rs.text(r, fTel));
        // A volume of 1 shows as metered; any other value, 0 included, shows as ordinary.
        spList->SetText(colMetered, row,
                        rs.number(r, fVolume) == 1 ? QStringLiteral("체적")
                                                   : QStringLiteral("일반"));
    }
    Money sums[4];
    // fCount to fReceived are consecutive fields, read in the order count, sales, DC, received.
    for (int i = 0; i < 4; ++i)
        sums[i] = MoneyField(rs, r, fCount + i);
    // Unpaid is sales less DC less received: 100,000 sold with 5,000 DC and 60,000 received leaves
    // 35,000.
    const Money unpaid = sums[1] - sums[2] - sums[3];
    PutMoney(spList, colCount, row, sums[0]);
    PutMoney(spList, colAmount, row, sums[1]);
    PutMoney(spList, colDC, row, sums[2]);
    PutMoney(spList, colReceived, row, sums[3]);
    PutMoney(spList, colUnpaid, row, unpaid);
    spList->SetText(colMemo, row, rs.text(r, fMemo));
    // m_total[0..3] follow the four sums and m_total[4] the unpaid amount, the same order as
    // columns colCount to colUnpaid.
    for (int i = 0; i < 4; ++i)
        m_total[i] += sums[i];
    m_total[4] += unpaid;
}

// An empty result gets no total row; otherwise total i goes to column colCount + i of the row
// after the data: with 20 rows, the totals land in row 21, columns 6 to 10.
void FrmSaleList::AfterRefresh()
{
    const int rows = spList->MaxRows();
    if (rows == 0)
        return;
    AddTotalRow(spList, colDate, true, QStringLiteral("[합 계]"), kSprTotalBack);
    for (int i = 0; i < 5; ++i)
        PutMoney(spList, colCount + i, rows + 1, m_total[i]);
}

void FrmSaleList::optDate_Click(int k)
{
    // Checking the option again lets this run from code as well as from a click; the colours are
    // updated before the re-query.
    optDate[k]->setChecked(true);
    colourOptions(optDate, 3);
    RefreshSaleList();
}

void FrmSaleList::optKind_Click(int k)
{
    optKind[k]->setChecked(true);
    // Before the first layout m_kind is -1, and the previous grouping is taken as staff, the one
    // that hides no column.
    const int previous = m_kind < 0 ? KindStaff : m_kind;
    if (previous != k) {
        // Column 2 takes over the width of the columns the grouping hides and
        // gives back that of those it shows, so the grid keeps its width.
        const QList<int> before = hiddenColumns(previous);
        const QList<int> after = hiddenColumns(k);
        double width = spList->ColWidth(colGroup);
        // Going from customer to product hides columns 4 and 5 as well, so column 2 gains 12.83 +
        // 7.25 at the default widths; going back from product to customer returns them.
        for (int c = colPartner; c <= colMetered; ++c) {
            if (after.contains(c) && !before.contains(c))
                width += spList->ColWidth(c);
            else if (before.contains(c) && !after.contains(c))
                width -= spList->ColWidth(c);
        }
        spList->SetColWidth(colGroup, width);
    }
    // Visibility is set for all three columns every time, so it matches k even when k repeats the
    // previous grouping.
    for (int c = colPartner; c <= colMetered; ++c)
        spList->SetColHidden(c, hiddenColumns(k).contains(c));
    static const char *const captions[] = {"고객검색:", "담당자검색", "상품검색"};
    // captions is indexed by k, which must be 0, 1 or 2.
    lblInfo[1]->setText(QString::fromUtf8(captions[k]));
    // The kept code belongs to the grouping it was found in.
    htData->setText(QString());
    htData->setTag(QString());
    colourOptions(optKind, 3);
    // m_kind is stored before the refresh because ListSql and FillRow read the grouping through
    // groupKind().
    m_kind = k;
    RefreshSaleList();
}

void FrmSaleList::LookupData()
{
    const int kind = groupKind();
    // The tag is cleared before the search and afterwards set to the code left in SearchResult,
    // which is "0" for a customer or product and empty for staff when nothing was chosen.
    htData->setTag(QString());
    const QString typed = htData->Text();
    QString code;
    bool found = false;
    Read<QString> name = QString();
    switch (kind) {
    case KindStaff:
        name = SearchMaster(QStringLiteral("local_user"), typed, SearchStaff, -1, true, 0);
        code = SearchResult.SelUserCode;
        found = !code.isEmpty();
        break;
    case KindProduct:
        name = SearchMaster(QStringLiteral("progas"), typed, SearchProduct, -1, true, 0);
        code = QString::number(SearchResult.SelProdCode);
        found = SearchResult.SelProdCode != 0;
        break;
    default:
        name = SearchMaster(QStringLiteral("custom"), typed, SearchPartner, -1, true, 0);
        code = QString::number(SearchResult.SelCode);
        found = SearchResult.SelCode != 0;
        break;
    }
    // A list that could not be read is no answer (the busy message said so):
    // what was typed stays, and nothing is called unregistered.
    if (name.failed())
        return;
    // The text and tag are replaced even without a find, by whatever name the search returned.
    htData->setText(name.value());
    htData->setTag(code);
    if (found) {
        RefreshSaleList();
        return;
    }
    // With nothing found and nothing typed, the box is updated silently and there is no re-query.
    if (!typed.isEmpty()) {
        static const char *const messages[] = {"등록된 거래처가 아닙니다.  ",
                                               "등록된 담당자가 아닙니다.  ",
                                               "등록된 상품이 아닙니다.  "};
        // messages is indexed by kind, in the order customer, staff, product.
        MsgPlain(QString::fromUtf8(messages[kind]));
    }
}

// Leaving an emptied search box clears its tag, so the box keeps no code its text no longer names;
// every event still reaches the base filter.
bool FrmSaleList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == htData && event->type() == QEvent::FocusOut && htData->Text().isEmpty())
        htData->setTag(QString());
    return RegisterList::eventFilter(watched, event);
}

void FrmSaleList::showEvent(QShowEvent *event)
{
    // The base handler runs first; the geometry is read one event-loop turn later through a
    // zero-delay timer, and only while m_placed is still null, so later shows keep the first
    // record.
    RegisterList::showEvent(event);
    // Once the main window has framed and placed it.
    if (m_placed.isNull())
        QTimer::singleShot(0, this, [this] { m_placed = FormIniFrame(this)->geometry(); });
}

// A window closed before that timer fired still has a null m_placed, which no real frame geometry
// equals, so its layout is written.
void FrmSaleList::closeEvent(QCloseEvent *event)
{
    // The layout is written only when the window was moved or resized.
    if (FormIniFrame(this)->geometry() != m_placed)
        SaveFormIni(this, QString());
    RegisterList::closeEvent(event);
}
