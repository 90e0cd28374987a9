/*
 * A window that lists customers with their telephone numbers, so that the ticked rows can be
 * handed to the text-message sender. The user picks one of two modes. By customer lists all,
 * general or metered customers, optionally narrowed to one customer chosen in the search box. By
 * balance lists the sale or metered customers whose unpaid amount is at least the amount entered.
 * RunQuery picks one of three Refresh functions, and each sets m_list to 0, 1 or 2 before calling
 * Refresh_Sheet. For that list, ListSql builds the query, FillRow writes each row and AfterRefresh
 * places the cursor. A tick is the text "1" in column 1, and every change to a tick recounts the
 * ticked rows into lblCountRec.
 */
#include "telephony/FrmSMS.h"

#include "controls/AmountBox.h"
#include "controls/HCText.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMainFunction.h"
#include "data/modTradeBalance.h"
#include "data/modVolumeBalance.h"
#include "data/Money.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/Twips.h"
#include "telephony/modSMSLink.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Sheet columns start at 1 because row 0 holds the headers; kCols is 4.
enum Col { colTick = 1, colName, colTel, colMemo, kCols = colMemo };
// Positions of the columns in every SELECT of ListSql: name, tel1, bigo, balance.
enum Field { fName, fTel, fMemo, fBalance };

const QColor kTicked(254, 254, 186);

// The display name is the company when hstyle is 0; otherwise it is the apartment name, dong and
// ho joined by blanks. It needs the custom table aliased as c.
QString name()
{
    return QStringLiteral("(CASE WHEN c.hstyle = 0 THEN c.company ELSE c.aptname || ' ' || "
                          "c.dong || ' ' || c.ho END)");
}

} // namespace

FrmSMS::FrmSMS(QWidget *parent) : RegisterList(QStringLiteral("FrmSMS"), parent)
{
    setWindowTitle(QStringLiteral("문자전송"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Switches off the base window's query, print, delete and row actions; this window only ticks
    // rows and sends.
    m_opt.keyQuery = false;
    m_opt.keyPrintExport = false;
    m_opt.keyDelete = false;
    m_opt.notifyEmpty = false;
    m_opt.restoreActiveCell = false;
    m_opt.enterInSearchQueries = false;
    m_opt.dblClick = RowAction::None;
    m_opt.enterKey = RowAction::None;
    buildControls();
    resize(TwipsToPixelsX(9600, this), TwipsToPixelsY(8400, this));
    Form_Load(false);
    // The tab order names widgets made in buildControls, so it must follow that call.
    tabChain({optSelect[0], optCus[0], optCus[1], optCus[2], htData, btnCharge, optSelect[1],
              optSale[0], optSale[1], htUncost, chkAllSel, btnQuery, btnSMS, btnClose, spList});
    lblCountRec->setText(QStringLiteral("0"));
    htData->setText(QString());
    htData->setTag(QString());
    htUncost->setText(QStringLiteral("0"));
    // setChecked does not emit clicked, so these two lines start no query; the single load happens
    // in RunQuery below.
    optSelect[0]->setChecked(true);
    optCus[0]->setChecked(true);
    RunQuery();
}

FrmSMS::~FrmSMS() = default;

void FrmSMS::buildControls()
{
    auto *title = new QLabel(QStringLiteral("문  자  전  송"), this);
    title->setObjectName(QStringLiteral("pnlLabel_0"));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameShape(QFrame::Panel);
    title->setFrameShadow(QFrame::Raised);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    title->setMinimumHeight(TwipsToPixelsY(500, this));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnQuery = barButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5"), this);
    btnSMS = barButton(QStringLiteral("btnSMS"), QStringLiteral("전송 &S"), this);
    btnSMS->setToolTip(QStringLiteral("문자전송"));
    btnClose = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this);
    for (QPushButton *b : {btnQuery, btnSMS, btnClose})
        buttons->addWidget(b);
    // The base's selection button is hidden; rows here are ticked instead of picked.
    btnSel->hide();

    auto *choice = new QGroupBox(this);
    auto *grid = new QVBoxLayout(choice);
    auto *selectGroup = new QButtonGroup(this);
    auto *cusGroup = new QButtonGroup(this);
    auto *saleGroup = new QButtonGroup(this);
    // Each radio joins a group, so only one choice per group is on: the two list modes, the three
    // customer filters, the two balance kinds.
    auto radio = [this](QButtonGroup *group, const QString &name, const QString &caption) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(name);
        group->addButton(r);
        return r;
    };
    optSelect[0] = radio(selectGroup, QStringLiteral("optSelect_0"), QStringLiteral(" 거래처별 :"));
    optCus[0] = radio(cusGroup, QStringLiteral("optCus_0"), QStringLiteral("전체"));
    optCus[1] = radio(cusGroup, QStringLiteral("optCus_1"), QStringLiteral("일반거래처"));
    optCus[2] = radio(cusGroup, QStringLiteral("optCus_2"), QStringLiteral("체적거래처"));
    auto *row1 = new QHBoxLayout;
    row1->addWidget(optSelect[0]);
    for (QRadioButton *r : optCus)
        row1->addWidget(r);
    row1->addSpacing(TwipsToPixelsX(200, this));
    row1->addWidget(new QLabel(QStringLiteral("거래처:"), this));
    htData->setIMEMode(10);
    htData->setFixedWidth(TwipsToPixelsX(1900, this));
    row1->addWidget(htData);
    btnCharge = new QPushButton(QStringLiteral("…"), this);
    btnCharge->setObjectName(QStringLiteral("btnCharge"));
    btnCharge->setAutoDefault(false);
    btnCharge->setFixedSize(TwipsToPixelsX(330, this), TwipsToPixelsY(330, this));
    row1->addWidget(btnCharge);
    row1->addStretch();
    optSelect[1] = radio(selectGroup, QStringLiteral("optSelect_1"), QStringLiteral(" 미수금별 :"));
    optSale[0] = radio(saleGroup, QStringLiteral("optSale_0"), QStringLiteral("판매미수금"));
    optSale[1] = radio(saleGroup, QStringLiteral("optSale_1"), QStringLiteral("체적미수금"));
    // A balance kind is preset, so the balance mode always has one.
    optSale[0]->setChecked(true);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(optSelect[1]);
    row2->addWidget(optSale[0]);
    row2->addWidget(optSale[1]);
    row2->addSpacing(TwipsToPixelsX(200, this));
    row2->addWidget(new QLabel(QStringLiteral("미수금:"), this));
    // A number box with thousands separators; ListSql reads its text as a Money amount.
    htUncost = new HCText(HCText::Number, this);
    htUncost->setObjectName(QStringLiteral("htUncost"));
    htUncost->setShowSeparate(true);
    htUncost->setFixedWidth(TwipsToPixelsX(1500, this));
    row2->addWidget(htUncost);
    row2->addWidget(new QLabel(QStringLiteral("원 이상"), this));
    row2->addStretch();
    grid->addLayout(row1);
    grid->addLayout(row2);

    auto *ticks = new QHBoxLayout;
    chkAllSel = new QCheckBox(QStringLiteral("전체선택 &A"), this);
    chkAllSel->setObjectName(QStringLiteral("chkAllSel"));
    ticks->addWidget(chkAllSel);
    ticks->addStretch();
    auto *countLabel = new QLabel(QStringLiteral("선택수 :"), this);
    countLabel->setObjectName(QStringLiteral("Label1"));
    ticks->addWidget(countLabel);
    lblCountRec = new QLabel(this);
    lblCountRec->setObjectName(QStringLiteral("lblCountRec"));
    lblCountRec->setMinimumWidth(TwipsToPixelsX(600, this));
    ticks->addWidget(lblCountRec);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(buttons);
    layout->addWidget(choice);
    layout->addLayout(ticks);
    layout->addWidget(spList, 1);

    connect(btnQuery, &QPushButton::clicked, this, &FrmSMS::RunQuery);
    connect(btnSMS, &QPushButton::clicked, this, &FrmSMS::btnSMS_Click);
    connect(btnCharge, &QPushButton::clicked, this, &FrmSMS::LookupCustomer);
    connect(htData, &HCText::KeyPress, this, [this](int &key) {
        // Enter (13) is cleared to 0 and runs the customer search instead.
        if (key == 13) {
            key = 0;
            LookupCustomer();
        }
    });
    for (QRadioButton *r : optCus) {
        connect(r, &QRadioButton::clicked, this, [this] {
            // The metered-balance choice is disabled while general customers are chosen. The
            // reload follows the mode radio, so in balance mode a filter click reloads the balance
            // list.
            optSale[1]->setEnabled(!optCus[1]->isChecked());
            RunQuery();
        });
    }
    connect(optSelect[0], &QRadioButton::clicked, this, &FrmSMS::RunQuery);
    connect(optSelect[1], &QRadioButton::clicked, this, &FrmSMS::RunQuery);
    for (int i = 0; i < 2; ++i) {
        connect(optSale[i], &QRadioButton::clicked, this, [this, i] {
            // Clicking a balance kind also switches to balance mode. setChecked emits no clicked,
            // so only the refresh below runs.
            optSelect[1]->setChecked(true);
            if (i == 0)
                RefreshSaleUnCostList();
            else
                RefreshVolumeUnCostList();
        });
    }
    connect(chkAllSel, &QCheckBox::clicked, this, &FrmSMS::setAllTicks);
    connect(spList, &SpreadGrid::ButtonClicked, this, &FrmSMS::tickClicked);
    // The grid's arguments are reordered: its second, fourth and third values become the first
    // row, last row and last column of blockSelected.
    connect(spList, &SpreadGrid::BlockSelected, this,
            [this](int, int top, int lastCol, int bottom) { blockSelected(top, bottom, lastCol); });
}

void FrmSMS::InitSheet()
{
    CheckListSpreadDesign(spList, colTick, true, false);
    spList->SetOperationMode(OperationModeNormal);
    // Widths and headers line up with Col: an empty header over a narrow tick column, then name,
    // telephone and memo.
    static const char *const headers[] = {"", "거래처", "전화번호", "비고"};
    static const double widths[] = {3, 24, 24, 24};
    spList->SetMaxCols(kCols);
    for (int c = 1; c <= kCols; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    spList->SetCol(colTick);
    // Row -1 addresses the whole tick column, so every row of it becomes an unlocked checkbox
    // cell.
    spList->SetRow(-1);
    spList->SetCellType(CellTypeCheckBox);
    spList->SetLock(false);
}

void FrmSMS::RunQuery()
{
    // The mode radio decides first; the balance kind matters only when the by-balance mode is on.
    if (optSelect[0]->isChecked())
        RefreshCustomerList();
    else if (optSale[0]->isChecked())
        RefreshSaleUnCostList();
    else
        RefreshVolumeUnCostList();
}

void FrmSMS::RefreshCustomerList()
{
    m_list = 0;
    Refresh_Sheet();
}

void FrmSMS::RefreshSaleUnCostList()
{
    // The balance the list starts at is an amount: one beyond the limit is
    // refused rather than read as nothing.
    if (RefuseAmountBeyondLimit(htUncost))
        return;
    // m_list changes only after the amount check passes, so a refused amount leaves the previous
    // list and its kind.
    m_list = 1;
    Refresh_Sheet();
}

void FrmSMS::RefreshVolumeUnCostList()
{
    if (RefuseAmountBeyondLimit(htUncost))
        return;
    m_list = 2;
    Refresh_Sheet();
}

// Values are bound in the order of the "?" marks. The customer code comes first when one is
// chosen, then the threshold for the balance lists. Lists 1 and 2 open "SELECT * FROM (" and close
// it with ") WHERE balance >= ?". The computed balance can then be filtered by its alias, and the
// inner code column serves the outer ORDER BY. Example: list 1, customer tag "37", amount
// "50,000". The values are [37, the units of 50,000], and the SQL ends "AND c.code = ? ) WHERE
// balance >= ? ORDER BY code".
QString FrmSMS::ListSql(QVariantList &values) const
{
    QString sql;
    // Computed for every list but bound only for lists 1 and 2.
    const qint64 threshold = Money::fromText(htUncost->Text()).units();
    switch (m_list) {
    case 1:
        // The balance as the trade window and the partner search count it.
        sql = QStringLiteral("SELECT * FROM (SELECT %1 AS name, c.tel1, c.bigo, %2 AS balance, "
                             "c.code FROM custom c WHERE c.code <> 1")
                  .arg(name(), PartnerBalanceUnitsSql(TradeSale, QStringLiteral("c")));
        break;
    // Metered customers whose f_struct matches a row of struct.
    case 2:
        // The metered balance as every window counts it, opening balance in.
        sql = QStringLiteral("SELECT * FROM (SELECT %1 AS name, c.tel1, c.bigo, %2 AS balance, "
                             "c.code FROM custom c WHERE c.volume = 1 AND EXISTS (SELECT 1 FROM "
                             "struct s WHERE s.code = c.f_struct)")
                  .arg(name(), VolumeUnCostUnitsSql(QStringLiteral("c")));
        break;
    default:
        // List 0 has no subquery and a constant 0 balance, so it binds no threshold.
        sql = QStringLiteral("SELECT %1 AS name, c.tel1, c.bigo, 0 AS balance FROM custom c "
                             "WHERE c.code <> 1")
                  .arg(name());
        if (optCus[1]->isChecked())
            sql += QStringLiteral(" AND c.volume = 0");
        else if (optCus[2]->isChecked())
            sql += QStringLiteral(" AND c.volume = 1");
        break;
    }
    // The filter applies when the box has text, but it binds the box's tag; LookupCustomer sets or
    // restores the two together.
    if (!htData->Text().isEmpty()) {
        sql += QStringLiteral(" AND c.code = ?");
        values << htData->Tag().toLongLong();
    }
    if (m_list == 0)
        return sql + QStringLiteral(" ORDER BY c.code");
    values << threshold;
    return sql + QStringLiteral(") WHERE balance >= ? ORDER BY code");
}

void FrmSMS::FillRow(int row, const Recordset &rs, int r)
{
    spList->SetText(colName, row, rs.value(r, fName).toString());
    spList->SetText(colTel, row, rs.value(r, fTel).toString());
    // Only the sale-balance list shows the balance, grouped with no decimals plus " 원"; the other
    // lists show the memo column.
    if (m_list == 1)
        spList->SetText(colMemo, row,
                        Money::fromUnits(rs.value(r, fBalance).toLongLong()).toGrouped(0) +
                            QStringLiteral(" 원"));
    else
        spList->SetText(colMemo, row, rs.value(r, fMemo).toString());
}

void FrmSMS::AfterRefresh()
{
    // The cursor goes to the first name cell only when rows exist; the count is always redone,
    // since the list was refilled.
    if (spList->MaxRows() > 0)
        spList->SetActiveCell(colName, 1);
    updateCount();
}

int FrmSMS::tickedRows() const
{
    int n = 0;
    // Only the text "1" counts as ticked, so both "0" and an empty cell count as unticked.
    for (int row = 1; row <= spList->MaxRows(); ++row)
        if (SpreadGetText(spList, colTick, row) == QLatin1String("1"))
            ++n;
    return n;
}

void FrmSMS::updateCount()
{
    lblCountRec->setText(QString::number(tickedRows()));
}

void FrmSMS::tickClicked(int col, int row, int ticked)
{
    // Only clicks in the tick column on data rows count. A ticked row turns yellow across all four
    // columns, an unticked one white.
    if (col != colTick || row < 1)
        return;
    SetBlockBackColor(spList, 1, row, kCols, row, ticked ? kTicked : QColor(Qt::white));
    updateCount();
}

void FrmSMS::blockSelected(int row, int row2, int col2)
{
    // The range may run either way (rows 3 to 1 flip rows 1, 2 and 3), and header rows below 1 are
    // skipped. Each row's tick is flipped: "1" is cleared and anything else becomes "1".
    for (int r = qMin(row, row2); r <= qMax(row, row2); ++r) {
        if (r < 1)
            continue;
        const bool ticked = SpreadGetText(spList, colTick, r) == QLatin1String("1");
        spList->SetText(colTick, r, ticked ? QString() : QStringLiteral("1"));
    }
    // Row and column are kept at 1 or more, so the cursor stays in the data.
    spList->SetActiveCell(qMax(1, col2), qMax(1, row2));
    updateCount();
}

void FrmSMS::setAllTicks()
{
    // An untick writes "0" here, while blockSelected clears the cell instead; both count as
    // unticked.
    const QString tick = chkAllSel->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    for (int row = 1; row <= spList->MaxRows(); ++row) {
        // Only cells that differ are rewritten.
        if (SpreadGetText(spList, colTick, row) != tick)
            spList->SetText(colTick, row, tick);
    }
    updateCount();
}

void FrmSMS::LookupCustomer()
{
    const QString oldText = htData->Text();
    const QString oldCode = htData->Tag();
    // The tag is cleared during the search and restored below if it fails.
    htData->setTag(QString());
    const Read<QString> found =
        SearchMaster(QStringLiteral("custom"), oldText, SearchPartner, -1, true, 0);
    // A code of 0 counts as no choice, like a cancelled search; either way the earlier text and
    // tag come back.
    if (found.ok() && SearchResult.SelCode != 0) {
        htData->setText(found.value());
        htData->setTag(QString::number(SearchResult.SelCode));
        // The list reloads only when a different name was chosen.
        if (found.value() != oldText)
            RefreshCustomerList();
        return;
    }
    htData->setText(oldText);
    htData->setTag(oldCode);
}

void FrmSMS::btnSMS_Click()
{
    // Hands the sheet to the sender with its tick, name and telephone columns.
    TransFromSpread(spList, colTick, colName, colTel);
}

bool FrmSMS::eventFilter(QObject *watched, QEvent *event)
{
    // F5 in this window or any of its children reloads the current list while the window is shown;
    // the key goes no further.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible() &&
        (watched == this || isAncestorOf(static_cast<QWidget *>(watched))) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        RunQuery();
        return true;
    }
    return RegisterList::eventFilter(watched, event);
}
