/*
 * Keeps a cash book over a date range. The grid shows a carried-balance row first, then one row
 * per entry read from cashbook joined with stltypes, then an empty input row last, with running
 * balances and a one-row totals grid below. Edits are saved cell by cell through m_ledger as each
 * cell's edit ends; giving the input row an account inserts the entry and appends a fresh input
 * row. Settlement types and accounts are picked in frmCashFindSTL and frmCashFindAcnt, and
 * function keys reach the window through an application-wide event filter.
 */
#include "office/frmCashbook.h"

#include "controls/FrmEasyDate.h"
#include "controls/KeyCodes.h"
#include "controls/modDate.h"
#include "controls/modExcel_sp.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "controls/SpreadModel.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modString.h"
#include "data/modTradeBalance.h"
#include "office/frmCashbookList.h"
#include "office/frmCashFindAcnt.h"
#include "office/frmCashFindSTL.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "printing/cFpPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// Cleared by QPointer when the window is destroyed, so instance() returns null once a closed
// window has been deleted.
QPointer<frmCashbook> g_instance;

const QColor kCarriedText(0, 80, 250);
const QString kCarriedLabel = QStringLiteral("[전기이월]");

QString dateText(const QDateEdit *box)
{
    return box->date().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

// Returns the most recently constructed window, or null after it is gone.
frmCashbook *frmCashbook::instance()
{
    return g_instance.data();
}

frmCashbook::frmCashbook()
{
    g_instance = this;
    setObjectName(QStringLiteral("frmCashbook"));
    // Closing deletes the window, and the destructor then removes the application event filter.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TwipsToPixelsX(15300), TwipsToPixelsY(9195));
    m_caption = GetSetting(g_sAppTitle, QStringLiteral("General"), QStringLiteral("PGName"),
                           QStringLiteral("현금출납장"));
    setWindowTitle(m_caption);
    buildControls();
    InitSheet();
    // Section starts at "전체" (all), and the detail list is filled to match before any refresh
    // reads it.
    cmbStlSec->setCurrentIndex(0);
    FillSTLDtl(cmbStlDtl, 0);
    // The input row takes this date until the clerk types another one into a date cell.
    m_lastDate = Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
    const QDate today = Clock::today();
    // The range runs from the first of the current month to today; on the 20th, for example, it
    // spans the 1st to the 20th.
    DTPicker[0]->setDate(QDate(today.year(), today.month(), 1));
    DTPicker[1]->setDate(today);
    // Saved settings are applied after the defaults, and the totals copy the list's widths
    // afterwards so both grids agree.
    LoadFormIni(this, false, QString());
    followListWidths();
    // Installed on the whole application so that key presses sent to any child pass through
    // eventFilter; it is removed in the destructor.
    qApp->installEventFilter(this);
}

frmCashbook::~frmCashbook()
{
    qApp->removeEventFilter(this);
}

void frmCashbook::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);

    // All command buttons share one fixed size and never become the default button, so Enter in
    // the grid does not click them.
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFixedSize(TwipsToPixelsX(1125, this), TwipsToPixelsY(375, this));
        return b;
    };

    auto *row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("검색일자 : "), this));
    for (int i = 0; i < 2; ++i) {
        DTPicker[i] = new QDateEdit(this);
        DTPicker[i]->setObjectName(QStringLiteral("DTPicker%1").arg(i));
        DTPicker[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        DTPicker[i]->setCalendarPopup(true);
        DTPicker[i]->setMinimumWidth(TwipsToPixelsX(1500, this));
    }
    cmdAdvn = new QToolButton(this);
    cmdAdvn->setObjectName(QStringLiteral("cmdAdvn"));
    cmdAdvn->setText(QStringLiteral("…"));
    cmdAdvn->setToolTip(QStringLiteral("기간 간편설정"));
    row1->addWidget(DTPicker[0]);
    row1->addWidget(cmdAdvn);
    row1->addWidget(DTPicker[1]);
    row1->addStretch();
    btnAccount = button("btnAccount", QStringLiteral("계정 F6"));
    btnPrint = button("btnPrint", QStringLiteral("인쇄 F7"));
    btnExcel = button("btnExcel", QStringLiteral("엑셀 F8"));
    btnClose = button("btnClose", QStringLiteral("닫기 &C"));
    for (QPushButton *b : {btnAccount, btnPrint, btnExcel, btnClose})
        row1->addWidget(b);
    layout->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("검색조건 : "), this));
    cmbStlSec = new QComboBox(this);
    cmbStlSec->setObjectName(QStringLiteral("cmbStlSec"));
    cmbStlSec->addItems({QStringLiteral("전체"), QStringLiteral("현금"), QStringLiteral("통장"),
                         QStringLiteral("카드")});
    cmbStlSec->setMinimumWidth(TwipsToPixelsX(1200, this));
    cmbStlDtl = new QComboBox(this);
    cmbStlDtl->setObjectName(QStringLiteral("cmbStlDtl"));
    cmbStlDtl->setMinimumWidth(TwipsToPixelsX(2400, this));
    row2->addWidget(cmbStlSec);
    row2->addWidget(cmbStlDtl);
    row2->addStretch();
    btnView = button("btnView", QStringLiteral("조회 F5"));
    btnSel = button("btnSel", QStringLiteral("계정현황"));
    btnRecCal = button("btnRecCal", QStringLiteral("잔액정리"));
    {
        QPalette p = btnRecCal->palette();
        p.setColor(QPalette::ButtonText, Qt::red);
        btnRecCal->setPalette(p);
    }
    for (QPushButton *b : {btnView, btnSel, btnRecCal})
        row2->addWidget(b);
    layout->addLayout(row2);

    spList = new SpreadGrid(this);
    spList->setObjectName(QStringLiteral("spList"));
    layout->addWidget(spList, 1);
    spTotal = new SpreadGrid(this);
    spTotal->setObjectName(QStringLiteral("spTotal"));
    spTotal->setFocusPolicy(Qt::NoFocus);
    // The totals stand under the list's columns: they scroll with the list
    // and end where its cells end, beside its vertical scroll bar.
    spTotal->SetScrollBars(0);
    // The spacer takes the list's vertical scroll bar width only while that bar can scroll, so the
    // totals stop where the list's cells stop.
    auto *totalRow = new QHBoxLayout;
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalRow->setSpacing(0);
    totalRow->addWidget(spTotal);
    auto *besideScrollBar = new QWidget(this);
    besideScrollBar->setFixedWidth(0);
    totalRow->addWidget(besideScrollBar);
    layout->addLayout(totalRow);
    // The totals grid has no scroll bars of its own and follows the list's horizontal position.
    connect(spList->horizontalScrollBar(), &QScrollBar::valueChanged,
            spTotal->horizontalScrollBar(), &QScrollBar::setValue);
    // A range maximum above 0 means the list can scroll vertically, so its bar is shown.
    connect(spList->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this, besideScrollBar](int, int max) {
                besideScrollBar->setFixedWidth(
                    max > 0 ? spList->verticalScrollBar()->sizeHint().width() : 0);
            });

    // activated fires only for a user's choice, so setting the index in code does not refill the
    // detail list twice.
    connect(cmbStlSec, &QComboBox::activated, this,
            [this](int index) { FillSTLDtl(cmbStlDtl, index); });
    // Each button goes through runCommand, so a cell still being edited is saved before the
    // command acts.
    connect(btnView, &QPushButton::clicked, this,
            [this] { runCommand(&frmCashbook::RefreshSheet); });
    connect(btnAccount, &QPushButton::clicked, this,
            [this] { runCommand(&frmCashbook::btnAccount_Click); });
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { runCommand(&frmCashbook::btnPrint_Click); });
    connect(btnExcel, &QPushButton::clicked, this,
            [this] { runCommand(&frmCashbook::btnExcel_Click); });
    connect(btnClose, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(btnSel, &QPushButton::clicked, this,
            [this] { runCommand(&frmCashbook::btnSel_Click); });
    connect(btnRecCal, &QPushButton::clicked, this,
            [this] { runCommand(&frmCashbook::mnuTool_ReBaln_Click); });
    connect(cmdAdvn, &QToolButton::clicked, this, [this] { cmdAdvn_Click(); });

    connect(spList, &SpreadGrid::EditModeChanged, this, &frmCashbook::spList_EditMode);
    // A refused amount keeps the cursor: what is typed next is still meant
    // for that cell, not for the one the key would have moved to. The mark
    // lasts for the key that ended the edit.
    connect(spList, &SpreadGrid::EditRefused, this, [this](int col, int row, const QString &) {
        m_refusedCell = QPoint(col, row);
        // A zero-delay timer clears the mark once the current key has been handled, so a later
        // move out of the cell is not blocked.
        QTimer::singleShot(0, this, [this] { m_refusedCell = QPoint(); });
    });
    connect(spList, &SpreadGrid::LeaveCell, this, &frmCashbook::spList_LeaveCell);
    connect(spList, &SpreadGrid::KeyDown, this, &frmCashbook::spList_KeyDown);
    // Code 13 is Enter; spList_LeaveCell reads the flag, and each new edit resets it.
    connect(spList, &SpreadGrid::KeyPress, this, [this](int &key) {
        if (key == 13)
            m_enter = true;
    });
    // A resized list column may need widening for its sum; each changed column's width is then
    // saved.
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        fitTotals();
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });

    // Tab runs along the top row, then the filter row, and ends in the grid.
    setTabOrder(DTPicker[0], cmdAdvn);
    setTabOrder(cmdAdvn, DTPicker[1]);
    setTabOrder(DTPicker[1], btnAccount);
    setTabOrder(btnAccount, btnPrint);
    setTabOrder(btnPrint, btnExcel);
    setTabOrder(btnExcel, btnClose);
    setTabOrder(btnClose, cmbStlSec);
    setTabOrder(cmbStlSec, cmbStlDtl);
    setTabOrder(cmbStlDtl, btnView);
    setTabOrder(btnView, btnSel);
    setTabOrder(btnSel, btnRecCal);
    setTabOrder(btnRecCal, spList);
}

int frmCashbook::decimals() const
{
    // Clamps the amount decimals into 0 to Money::MaxDecimals; a negative setting gives 0, for
    // example.
    return int(qBound(0L, g_lAmountDecimals, long(Money::MaxDecimals)));
}

void frmCashbook::InitSheet()
{
    SpreadGrid *g = spList;
    CommonSpreadDesign(g, false, true, true, true, true);
    // No sort by a header click: the carried row must stay first and the
    // input row last.
    g->SetUserColAction(0);
    // Titles and widths are listed in column order, so column c reads entry c - 1.
    g->SetMaxCols(cbColumnCount);
    const char *titles[cbColumnCount] = {
        "Key",  "일자", "구분코드", "구분", "상세 구분", "계정(조회:Enter)",
        "내역", "수입", "지출",     "잔액", "수입합계",  "지출합계"};
    const double widths[cbColumnCount] = {8,     9.5,   8,     4.5,   15.08, 19.87,
                                          33.75, 12.13, 12.08, 12.08, 12,    12};
    for (int c = 1; c <= cbColumnCount; ++c) {
        g->SetText(c, 0, QString::fromUtf8(titles[c - 1]));
        g->SetColWidth(c, widths[c - 1]);
    }
    // The key, type code and both sum columns are kept for the code but never shown.
    for (int c : {cbCode, cbType, cbIncomeSum, cbOutlaySum})
        g->SetColHidden(c, true);
    for (int c : {cbIncome, cbOutlay, cbBalance, cbIncomeSum, cbOutlaySum})
        SetNumberCell(g, c, decimals(), true, -1, true, false);
    // Section and balance are derived, never typed.
    LockColumn(g, cbSection, false, true);
    LockColumn(g, cbBalance, false, true);
    // Only the first nine columns get IDs; the section and type-name columns get none because they
    // are shown from the type code.
    const char *ids[] = {"CODE",     "SDATE",  "ctype",  "",      "",
                         "ACNTNAME", "DETAIL", "INCOME", "OUTLAY"};
    for (int c = 1; c <= 9; ++c)
        g->SetColID(c, QString::fromLatin1(ids[c - 1]));
    g->SetUserResizeCol(true);

    // The totals grid is one row with the list's columns and no header, and its height is one row
    // plus 6 pixels.
    spTotal->SetMaxRows(1);
    MakeTotalSpread(spTotal, g, cbDate);
    spTotal->SetColHeadersShow(false);
    for (int c : {cbIncome, cbOutlay})
        SetNumberCell(spTotal, c, decimals(), true, -1, true, false);
    spTotal->setFixedHeight(spTotal->RowHeightToPixels(spTotal->RowHeight(1)) + 6);
}

Money frmCashbook::cellMoney(int col, int row) const
{
    // A whole amount kept as a number is read as it is shown (its text would
    // read the same); any other through its text.
    const SpreadModel *model = spList->spreadModel();
    double v = 0;
    // For example, a two-decimal cell holding 1500.004 rounds to 1500 and is read as 1500 won,
    // while 1234.5 is not whole and goes through its text. The 1e14 bound keeps the conversion to
    // qint64 exact.
    if (model->keepsNumber(col, row) && model->numberAt(col, row, v)) {
        const SpreadModel::TypeInfo &t = model->typeAt(col, row);
        if (t.type == CellTypeNumber)
            v = SpreadModel::roundNumber(v, t.decimals);
        if (std::abs(v) < 1e14 && v == std::trunc(v))
            return Money::fromWon(qint64(v));
    }
    return Money::fromText(spList->GetText(col, row));
}

QString frmCashbook::moneyText(Money m) const
{
    return m.toText(decimals());
}

// A rounded amount is stored so that sums and balances read back exactly what is shown.
void frmCashbook::putMoney(int col, int row, Money m)
{
    // An amount cell keeps the amount exactly, rounded as its text would
    // have been; a running balance beyond one entry's limit shows too.
    spList->SetAmount(col, row, m.rounded(decimals()));
}

void frmCashbook::focusGrid()
{
    if (spList->isVisible())
        spList->setFocus();
}

void frmCashbook::RefreshSheet()
{
    SpreadGrid *g = spList;
    const int section = cmbStlSec->currentIndex();
    const qint64 type = cmbStlDtl->currentData().toLongLong();
    const QString from = dateText(DTPicker[0]);
    const QString to = dateText(DTPicker[1]);
    // The balances run on from the carried balance: when it or the entries
    // cannot be read (its box said why) the grid keeps what it showed.
    const Read<Money> carriedRead = GetCashBookPrevBaln(from, section, type);
    if (carriedRead.failed())
        return;
    const Money carried = carriedRead.value();

    // Amounts come back as whole units through MoneyUnitsSql and are turned back by
    // Money::fromUnits, so no floating value enters the balances.
    QString sql = QStringLiteral("SELECT c.code, c.sDate, c.ctype, s.section, s.name AS stlname, "
                                 "c.AcntName, c.detail, ") +
                  MoneyUnitsSql(QStringLiteral("c.income")) + QStringLiteral(" AS iu, ") +
                  MoneyUnitsSql(QStringLiteral("c.outlay")) +
                  QStringLiteral(" AS ou FROM cashbook c JOIN stltypes s ON c.ctype = s.code "
                                 "WHERE c.sDate >= ? AND c.sDate <= ?");
    QVariantList values{from, to};
    // A chosen type wins over the section; for example, section 2 with type 7 filters on ctype 7
    // alone. Type 0 with section 0 lists every entry.
    if (type > 0) {
        sql += QStringLiteral(" AND c.ctype = ?");
        values << type;
    } else if (section > 0) {
        sql += QStringLiteral(" AND s.section = ?");
        values << section;
    }
    // Date then code is the order the running balance is added up in.
    sql += QStringLiteral(" ORDER BY c.sDate, c.code");
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs, sql, values);
    if (rows.failed())
        return;
    const int n = rows.value();

    // Clearing to 0 rows first drops the old rows' text, colours and locks. Then there is one
    // carried row plus n entries; drawing stays off until the end.
    g->SetReDraw(false);
    g->SetMaxRows(0);
    g->SetMaxRows(1 + n);
    g->SetText(cbDate, 1, kCarriedLabel);
    putMoney(cbBalance, 1, carried);
    // The carried row is shown but never edited.
    LockRow(g, 1, false, true);
    for (int c = 1; c <= cbColumnCount; ++c)
        g->SetForeColor(c, 1, kCarriedText);
    // The fields by index, each name resolved once; codes stay numbers.
    const int fCode = rs.FieldIndex(QStringLiteral("code"));
    const int fDate = rs.FieldIndex(QStringLiteral("sDate"));
    const int fType = rs.FieldIndex(QStringLiteral("ctype"));
    const int fSection = rs.FieldIndex(QStringLiteral("section"));
    const int fTypeName = rs.FieldIndex(QStringLiteral("stlname"));
    const int fAcnt = rs.FieldIndex(QStringLiteral("AcntName"));
    const int fDetail = rs.FieldIndex(QStringLiteral("detail"));
    const int fIncome = rs.FieldIndex(QStringLiteral("iu"));
    const int fOutlay = rs.FieldIndex(QStringLiteral("ou"));
    int row = 2;
    // Entry r goes to grid row r + 2, below the carried row.
    for (int r = 0; r < n; ++r, ++row) {
        g->SetValue(cbCode, row, rs, r, fCode);
        g->SetText(cbDate, row, rs.text(r, fDate));
        g->SetValue(cbType, row, rs, r, fType);
        g->SetText(cbSection, row, GetSectionName(int(rs.number(r, fSection))));
        g->SetText(cbTypeName, row, rs.text(r, fTypeName));
        g->SetText(cbAcnt, row, rs.text(r, fAcnt));
        g->SetText(cbDetail, row, rs.text(r, fDetail));
        const Money income = Money::fromUnits(rs.value(r, fIncome).toLongLong());
        const Money outlay = Money::fromUnits(rs.value(r, fOutlay).toLongLong());
        // Zero amounts stay empty, so a row shows only the side it uses.
        if (!income.isZero())
            putMoney(cbIncome, row, income);
        if (!outlay.isZero())
            putMoney(cbOutlay, row, outlay);
    }
    // The input row is added before the balances so that CalcBalance stops just above it.
    AddInputRow();
    CalcBalance(2);
    g->SetReDraw(true);
    // The cursor starts on the input row's account cell, ready for a new entry.
    g->SetActiveCell(cbAcnt, g->MaxRows());
    focusGrid();
}

// Appends an empty row dated with the last typed date and settlement type 1, then refreshes the
// sums.
void frmCashbook::AddInputRow()
{
    SpreadGrid *g = spList;
    g->SetMaxRows(g->MaxRows() + 1);
    const int row = g->MaxRows();
    g->SetText(cbDate, row, m_lastDate);
    g->SetText(cbType, row, QStringLiteral("1"));
    QString sectionName;
    // Only shown: the row stores type 1 whatever its name. A name that could
    // not be read is shown as none.
    const Read<QString> name = GetStlName(1, &sectionName);
    g->SetText(cbSection, row, sectionName);
    g->SetText(cbTypeName, row, name.ok() ? name.value() : QString());
    SetTotalFormulas();
}

// Runs the balance down from the row above fromRow to the row before the input row. For example,
// carried 1000, then income 500, then outlay 200 gives 1500 and 1300. A start below 2 is raised to
// 2, so the carried row itself is never recomputed.
void frmCashbook::CalcBalance(int fromRow)
{
    SpreadGrid *g = spList;
    if (fromRow < 2)
        fromRow = 2;
    Money b = cellMoney(cbBalance, fromRow - 1);
    for (int r = fromRow; r < g->MaxRows(); ++r) {
        b += cellMoney(cbIncome, r) - cellMoney(cbOutlay, r);
        putMoney(cbBalance, r, b);
    }
    // The input row has no entry, so it shows no balance.
    if (g->MaxRows() >= 2)
        g->SetText(cbBalance, g->MaxRows(), QString());
    SetTotalFormulas();
}

void frmCashbook::SetTotalFormulas()
{
    // The sums are taken exactly from the cells after every change and shown
    // in the totals grid.
    SpreadGrid *g = spList;
    if (g->MaxRows() < 1)
        return;
    // The carried row and the input row hold no amounts, so they add nothing.
    Money income, outlay;
    for (int r = 1; r <= g->MaxRows(); ++r) {
        income += cellMoney(cbIncome, r);
        outlay += cellMoney(cbOutlay, r);
        if (r > 1) {
            g->SetText(cbIncomeSum, r, QString());
            g->SetText(cbOutlaySum, r, QString());
        }
    }
    // The totals sit in the hidden sum columns of row 1 only; the loop above empties them on every
    // other row.
    g->SetAmount(cbIncomeSum, 1, income);
    g->SetAmount(cbOutlaySum, 1, outlay);
    spTotal->SetAmount(cbIncome, 1, income);
    spTotal->SetAmount(cbOutlay, 1, outlay);
    fitTotals();
}

void frmCashbook::fitTotals()
{
    // A sum wider than its column widens the column of the list, so that it
    // is read whole and stays under its column.
    for (int c : {cbIncome, cbOutlay}) {
        // TextColWidth is the width the sum's text needs in that column.
        const double needed = spTotal->TextColWidth(c, 1);
        if (spList->ColWidth(c) < needed)
            spList->SetColWidth(c, needed);
    }
    followListWidths();
}

void frmCashbook::followListWidths()
{
    // Column 0 is the row header. Hidden list columns are not copied.
    for (int c = 0; c <= spList->MaxCols(); ++c) {
        if (c == 0 || !spList->ColHidden(c))
            spTotal->SetColWidth(c, spList->ColWidth(c));
    }
    spTotal->horizontalScrollBar()->setValue(spList->horizontalScrollBar()->value());
}

// m_oldText was taken when the edit began, or set by btnAccount_Click.
void frmCashbook::restoreCell(int col, int row)
{
    spList->SetText(col, row, m_oldText);
}

// Enter on an account cell, or F12 anywhere, marks the ending edit as a request to open a picker;
// spList_EditMode reads and clears the mark.
void frmCashbook::spList_KeyDown(int &keyCode, int)
{
    if ((keyCode == vbKeyReturn && spList->ActiveCol() == cbAcnt) || keyCode == vbKeyF12)
        m_pick = true;
}

void frmCashbook::spList_LeaveCell(int col, int row, int newCol, int newRow, bool &cancel)
{
    SpreadGrid *g = spList;
    // The move out of a cell whose value was refused is cancelled once, and the mark is cleared.
    if (m_refusedCell == QPoint(col, row)) {
        m_refusedCell = QPoint();
        cancel = true;
        return;
    }
    const int input = g->MaxRows();
    // An income typed into the newest entry skips its outlay cell.
    if (row == input - 1 && newRow == row && col == cbIncome && newCol == cbOutlay && m_enter &&
        !cellMoney(cbIncome, row).isZero()) {
        g->SetActiveCell(cbAcnt, input);
        return;
    }
    // The input row is entered at its account cell while it has none.
    if (newRow == input && row != input && newCol != cbAcnt &&
        g->GetText(cbAcnt, input).isEmpty()) {
        g->SetActiveCell(cbAcnt, input);
        return;
    }
    // An expense entry's income cell is locked: going on from the
    // description, the cursor passes it for the outlay.
    if (newRow == row && col < cbIncome && newCol == cbIncome && lockedIncome(newRow))
        g->SetActiveCell(cbOutlay, newRow);
}

// Only entry rows count, not the carried row or the input row. It holds for a row whose income is
// locked and whose outlay is open, which is what fitAmounts sets for an expense account.
bool frmCashbook::lockedIncome(int row) const
{
    return row >= 2 && row < spList->MaxRows() && spList->IsLocked(cbIncome, row) &&
           !spList->IsLocked(cbOutlay, row);
}

void frmCashbook::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    SpreadGrid *g = spList;
    // Mode 1 is the start of an edit: the text is kept for restoring, and the flags are reset for
    // the keys that end this edit.
    if (mode == 1) {
        m_oldText = g->GetText(col, row);
        m_pick = false;
        m_enter = false;
        return;
    }
    // An edit ending with no change is ignored unless a picker was asked for.
    if (!changeMade && !m_pick)
        return;
    const bool pick = m_pick;
    m_pick = false;
    const bool inputRow = row == g->MaxRows();
    // The carried row and the header are never saved.
    if (row <= 1)
        return;
    QString text = g->GetText(col, row);

    switch (col) {
    case cbDate: {
        QString date = text;
        // CheckDateText may rewrite the text in place; a rejected date brings back the old one. On
        // the input row the date is only remembered, because no record exists until an account is
        // given.
        if (!CheckDateText(date)) {
            restoreCell(col, row);
            focusGrid();
            return;
        }
        g->SetText(col, row, date);
        m_lastDate = date;
        text = date;
        if (inputRow)
            return;
        break;
    }
    case cbTypeName: {
        frmCashFindSTL pickWindow(this);
        pickWindow.setFindWord(text);
        PlaceFormAt(&pickWindow, spList, PlaceHCenter, PlaceTopAlign, 0, 0);
        pickWindow.exec();
        const QString result = pickWindow.result();
        focusGrid();
        if (result.isEmpty()) {
            restoreCell(col, row);
            return;
        }
        // The result is "code section name"; for example, "5 2 Main" sets type 5, the name of
        // section 2, and "Main".
        const QString code = FirstWord(result);
        const QString rest = AfterFirstWord(result);
        g->SetText(cbType, row, code);
        g->SetText(cbSection, row, GetSectionName(FirstWord(rest).toInt()));
        g->SetText(cbTypeName, row, AfterFirstWord(rest));
        if (inputRow)
            return;
        break;
    }
    case cbAcnt: {
        // Both amount columns are unlocked first; fitAmounts then locks only this row's unused
        // side again.
        LockColumn(g, cbIncome, false, false);
        LockColumn(g, cbOutlay, false, false);
        if (pick) {
            int section = -1;
            QString result;
            {
                // Scoped so the picker is destroyed before focus returns to the grid.
                frmCashFindAcnt pickWindow(this);
                pickWindow.setFindWord(text);
                pickWindow.exec();
                result = pickWindow.result();
                section = pickWindow.Section();
            }
            focusGrid();
            // Nothing chosen, or no account and the clerk declined to
            // register the typed name: the cell keeps what it held.
            if (!g_bAcntPickOK || result.isEmpty()) {
                restoreCell(col, row);
                g->SetActiveCell(cbAcnt, row);
                return;
            }
            // The result is "code name", and the code is dropped; for example, "12 Food" leaves
            // "Food".
            text = AfterFirstWord(result);
            g->SetText(cbAcnt, row, text);
            fitAmounts(row, section);
            // On the input row, saveCell inserts the entry and appends a new input row, so the
            // cursor then moves to the description of the row just saved.
            saveCell(col, row, text);
            g->SetActiveCell(cbDetail, row);
            return;
        }
        // Clearing an existing entry's account is undone; an empty account on the input row just
        // leaves the row unsaved.
        if (text.isEmpty() && !inputRow) {
            restoreCell(col, row);
            return;
        }
        if (text.isEmpty())
            return;
        break;
    }
    case cbDetail:
    case cbIncome:
    case cbOutlay:
        // Description and amounts need an account first, because only the account inserts the
        // record.
        if (inputRow) {
            MsgInfo(QStringLiteral("계정을 먼저 입력하세요."));
            restoreCell(col, row);
            g->SetActiveCell(cbAcnt, row);
            return;
        }
        break;
    default:
        return;
    }
    saveCell(col, row, text);
}

// Puts an amount on the side the account's section uses; for example, an income account on a row
// with outlay 3000 moves 3000 to income, clears outlay and locks it.
void frmCashbook::fitAmounts(int row, int section)
{
    SpreadGrid *g = spList;
    // Only a non-zero amount moves across; it never puts an empty amount
    // over one already there.
    const int keep = section == AcntIncome ? cbIncome : cbOutlay;
    const int other = section == AcntIncome ? cbOutlay : cbIncome;
    const Money moved = cellMoney(other, row);
    if (!moved.isZero()) {
        g->SetText(keep, row, moneyText(moved));
        g->SetText(other, row, QString());
    }
    g->SetLock(other, row, true);
}

void frmCashbook::saveCell(int col, int row, const QString &text)
{
    SpreadGrid *g = spList;
    // On the input row only the account saves anything: it inserts the record with the row's date
    // and type, writes the new code into the hidden key column and adds the next input row.
    if (row == g->MaxRows()) {
        if (col != cbAcnt)
            return;
        qint64 code = 0;
        if (!m_ledger.RecordInsert(g->GetText(cbDate, row), text,
                                   g->GetText(cbType, row).toLongLong(), code)) {
            restoreCell(col, row);
            return;
        }
        g->SetText(cbCode, row, QString::number(code));
        AddInputRow();
        CalcBalance(row);
        // The new entry goes on at its description.
        g->SetActiveCell(cbDetail, row);
        return;
    }
    const qint64 code = g->GetText(cbCode, row).toLongLong();
    // A row without a positive code, such as the carried row, has no record to change.
    if (code <= 0)
        return;
    // An empty amount is saved as 0.
    auto amount = [&](int c) {
        const QString t = g->GetText(c, row);
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    bool ok = true;
    switch (col) {
    case cbDate:
        ok = RecordEditCol(code, QStringLiteral("SDATE"), text);
        break;
    case cbTypeName:
        ok = RecordEditCol(code, QStringLiteral("ctype"), g->GetText(cbType, row));
        break;
    // Both amounts are saved along with the account, because fitAmounts may have moved one of
    // them.
    case cbAcnt:
        ok = RecordEditCol(code, QStringLiteral("ACNTNAME"), text) &&
             RecordEditCol(code, QStringLiteral("INCOME"), amount(cbIncome)) &&
             RecordEditCol(code, QStringLiteral("OUTLAY"), amount(cbOutlay));
        break;
    case cbDetail:
        ok = RecordEditCol(code, QStringLiteral("DETAIL"), text);
        break;
    case cbIncome:
        ok = RecordEditCol(code, QStringLiteral("INCOME"), amount(cbIncome));
        break;
    case cbOutlay:
        ok = RecordEditCol(code, QStringLiteral("OUTLAY"), amount(cbOutlay));
        break;
    default:
        return;
    }
    // Any failed save puts back the cell's old text, so the grid does not show what the store
    // refused.
    if (!ok) {
        restoreCell(col, row);
        return;
    }
    // Only an account or amount change affects balances; they are recomputed from this row down.
    if (col == cbAcnt || col == cbIncome || col == cbOutlay)
        CalcBalance(row);
}

bool frmCashbook::RecordEditCol(qint64 code, const QString &sColName, const QVariant &vNewValue)
{
    return m_ledger.RecordEditCol(code, sColName, vNewValue);
}

void frmCashbook::ActionDelete()
{
    SpreadGrid *g = spList;
    const int row = g->ActiveRow();
    // A row outside the grid, or one without a code such as the carried or input row, reads as 0
    // and is refused.
    const qint64 code = row >= 1 && row <= g->MaxRows() ? g->GetText(cbCode, row).toLongLong() : 0;
    if (code <= 0) {
        MsgInfo(QStringLiteral("삭제할 자료를 선택하세요."));
        focusGrid();
        return;
    }
    // The row stays highlighted while the question is shown, and the normal mode and selection are
    // restored afterwards in every case.
    g->SetOperationMode(OperationModeSingle);
    g->SetRowSelected(row, true);
    const bool yes = MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"),
                              QStringLiteral("삭제"), true) == vbYes;
    if (yes && m_ledger.RecordDelete(code)) {
        int deleted = row;
        SpreadDeleteRow(g, deleted, true, true);
        // The balance runs again from the row that is now active; a value below 2 is raised to 2
        // inside CalcBalance.
        CalcBalance(g->ActiveRow());
    }
    g->ClearSelection();
    g->SetOperationMode(OperationModeNormal);
    focusGrid();
}

void frmCashbook::mnuTool_ReBaln_Click()
{
    const QString question =
        QStringLiteral("                    [잔액 재정리]\r\n\r\n"
                       "이월금액이 맞지 않는 경우 재계산을 통하여 자동으로 맞춥니다.\r\n"
                       "자료의 양에 따라 다소 시간이 걸릴 수도 있습니다.\r\n\r\n"
                       "진행하시겠습니까?");
    if (MsgYesNo(question) != vbYes)
        return;
    // The wait cursor covers the whole rebuild, and it is restored before the result is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_ledger.RebuildBalances();
    QApplication::restoreOverrideCursor();
    if (ok)
        MsgInfo(QStringLiteral("잔액 재정리를 완료 하였습니다."));
}

void frmCashbook::btnAccount_Click()
{
    QString result;
    {
        // No search word is passed, so the picker opens on the full list.
        frmCashFindAcnt pickWindow(this);
        pickWindow.exec();
        result = pickWindow.result();
    }
    focusGrid();
    if (result.isEmpty())
        return;
    SpreadGrid *g = spList;
    const int row = g->ActiveRow();
    // The header and carried row take no account.
    if (row <= 1)
        return;
    // Setting the old text first lets saveCell restore it if the save fails.
    m_oldText = g->GetText(cbAcnt, row);
    const QString name = AfterFirstWord(result);
    g->SetText(cbAcnt, row, name);
    saveCell(cbAcnt, row, name);
    g->SetActiveCell(cbDetail, row);
}

void frmCashbook::btnPrint_Click()
{
    // Without the shared preview object, printing does nothing.
    if (!g_cFpPreview)
        return;
    g_cFpPreview->SpreadPreview(spList, QStringLiteral("frmCashbook"), m_caption, QString(),
                                QStringLiteral("( 검색기간: ") + dateText(DTPicker[0]) +
                                    QStringLiteral(" - ") + dateText(DTPicker[1]) +
                                    QStringLiteral(" )"),
                                2, 0.8, 0.25, 0.5, 0.5, true, 1, QString(), false);
}

void frmCashbook::btnExcel_Click()
{
    ExportToExcelFile(spList, QStringLiteral("Sheet1"), true, false, false, true, true);
}

void frmCashbook::btnSel_Click()
{
    frmCashbookList list(this);
    list.exec();
}

void frmCashbook::cmdAdvn_Click()
{
    FrmEasyDate dlg(this);
    dlg.setText1(dateText(DTPicker[0]));
    dlg.setText2(dateText(DTPicker[1]));
    dlg.exec();
    // The dates change only when the dialog was confirmed.
    if (!dlg.OK())
        return;
    DTPicker[0]->setDate(QDate::fromString(dlg.Text1(), QStringLiteral("yyyy-MM-dd")));
    DTPicker[1]->setDate(QDate::fromString(dlg.Text2(), QStringLiteral("yyyy-MM-dd")));
}

void frmCashbook::runCommand(void (frmCashbook::*command)())
{
    // What is being typed is saved before the command runs.
    if (spList->EditMode())
        spList->SetEditMode(false);
    (this->*command)();
}

void frmCashbook::closeWindow()
{
    if (spList->EditMode())
        spList->SetEditMode(false);
    // Inside an MDI area the frame is closed, so the frame closes together with this widget.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

QRect frmCashbook::placement() const
{
    // The frame's geometry is what the clerk moves and resizes when the window sits in an MDI
    // area.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return frame->geometry();
    return geometry();
}

void frmCashbook::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // Deferred until the window is shown, so the recorded placement is the settled one and the
    // first refresh runs on a visible grid.
    QTimer::singleShot(0, this, [this] {
        m_openGeometry = placement();
        RefreshSheet();
        SetHanMode(true);
    });
}

void frmCashbook::closeEvent(QCloseEvent *event)
{
    // Settings are saved only when the window was moved or resized since it first appeared.
    if (placement() != m_openGeometry)
        SaveFormIni(this, QString());
    QWidget::closeEvent(event);
}

bool frmCashbook::eventFilter(QObject *watched, QEvent *event)
{
    // Keys are ignored while any modal dialog is open, such as a picker.
    if (event->type() == QEvent::KeyPress && !QApplication::activeModalWidget()) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        // Handled only at the widget that has focus, or at this window when nothing has focus, so
        // a key passing through to parent widgets is not acted on twice.
        if (w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this)) {
            void (frmCashbook::*command)() = nullptr;
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_F4:
                command = &frmCashbook::ActionDelete;
                break;
            case Qt::Key_F5:
                command = &frmCashbook::RefreshSheet;
                break;
            case Qt::Key_F6:
                command = &frmCashbook::btnAccount_Click;
                break;
            case Qt::Key_F7:
                command = &frmCashbook::btnPrint_Click;
                break;
            case Qt::Key_F8:
                command = &frmCashbook::btnExcel_Click;
                break;
            case Qt::Key_Escape:
                return true; // Esc does nothing here
            default:
                break;
            }
            // An amount typed on an expense entry's locked income cell is its
            // outlay: the cursor moves there and the grid takes the key.
            const auto *key = static_cast<QKeyEvent *>(event);
            // Printable keys only, with no Ctrl or Alt held.
            if (!command && w == spList && !key->text().isEmpty() && key->text().at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                spList->ActiveCol() == cbIncome && lockedIncome(spList->ActiveRow()))
                spList->SetActiveCell(cbOutlay, spList->ActiveRow());
            // A function key's command ends any edit first and is consumed so the grid never sees
            // it.
            if (command) {
                runCommand(command);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
