/*
 * A single-instance window for the metered-gas readings of one billing month, listing each active
 * metered customer with this month's bill or, if there is none, last month's reading.
 * RefreshReadings runs the query from readingSql and fills rows through fillReadingRow. Cell edits
 * come through spList_EditMode: it keeps the old text when an edit starts, and when the edit ends
 * it recalculates by column, asks for confirmation where needed, and stores through
 * SaveReadingRow. A first reading on an unbilled row goes through newBill and storeNewBill, which
 * read the balance and insert the bill in one transaction. A failed write puts the row back from
 * m_rowBefore, and when no row was touched it rereads the row from the database. Buttons and
 * F-keys both run through runCommand, and the other metered windows are reached through
 * MeteredHooks.
 */
#include "metered/FrmTradeV.h"

#include "controls/FrmCalendar.h"
#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/KeyCodes.h"
#include "controls/modDate.h"
#include "controls/modExcel_sp.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/modSpreadMenu.h"
#include "controls/OptionColour.h"
#include "controls/SingleInstance.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modOptions.h"
#include "data/modVolumeBalance.h"
#include "data/modWriteEnd.h"
#include "data/Recordset.h"
#include "metered/MeteredHooks.h"
#include "metered/modVolumeCalc.h"
#include "metered/VolumeKindOptions.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"
#include "printing/cFpPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace
{
// Background of the locked, calculated columns.
const QColor kLockedBack(224, 224, 224);
// Row colour while a confirmation question is open, set and cleared by ChBackColor.
const QColor kQuestionBack(255, 192, 192);
// Shown when a write ran but touched no row. A write that could not run has already shown its own
// box.
const QString kSaveFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
const QString kYearRange =
    QStringLiteral("거래일자는 2000년부터 2099년 사이의 날짜만 입력할 수 있습니다.");

// All geometry in this window is given in twips and converted for the parent through TwipsRect.
QFrame *panel(QWidget *parent, const char *name, const QRect &twips)
{
    auto *p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::StyledPanel);
    p->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height(), parent));
    return p;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top,
                    int width, int height)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(TwipsRect(left, top, width, height, parent));
    // Tab-only focus means a click on a button does not take the focus away from where it was.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLabel *valuePanel(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setGeometry(TwipsRect(left, top, width, height, parent));
    return l;
}

QLabel *captionPanel(QWidget *parent, const char *name, const QString &text, int left, int top,
                     int width, int height)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setGeometry(TwipsRect(left, top, width, height, parent));
    return l;
}

QString displayName(const Recordset::Row &v, int fHStyle, int fCompany, int fApt, int fDong,
                    int fHo, bool buildingChosen)
{
    // hstyle 0 rows show the company name. The other rows show "dong ho", prefixed with the
    // apartment name unless a building is chosen, in which case every listed row belongs to that
    // one building.
    if (v[fHStyle].toInt() == 0)
        return v[fCompany].toString();
    const QString unit = v[fDong].toString() + QLatin1Char(' ') + v[fHo].toString();
    return buildingChosen ? unit : v[fApt].toString() + QLatin1Char(' ') + unit;
}

QString nowText()
{
    // The timestamp stored in lastouch with every insert and update.
    return Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

FrmTradeV *FrmTradeV::instance()
{
    // The window is created on first use, and later calls return the same window.
    return SingleInstance<FrmTradeV>::get([] { return new FrmTradeV; });
}

bool FrmTradeV::exists()
{
    return SingleInstance<FrmTradeV>::exists();
}

FrmTradeV::FrmTradeV()
{
    setObjectName(QStringLiteral("FrmTradeV"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("체적검침"));
    buildControls();
    resize(TwipsToPixelsX(15300, this), TwipsToPixelsY(9195, this));
    // The size before LoadFormIni applies the stored layout. closeEvent saves the layout only when
    // the geometry differs from this.
    m_loadGeometry = QRect(0, 0, width(), height());
    FormInit(this, true);
    LoadFormIni(this, false, QString());
    InitReadingGrid();
    // Reads the building list and late-fee options before any reading is shown or billed.
    LoadVolumeOptions();
    ClearInfoPanels();
    htDate->setText(DateText(Clock::today()));
    btnDate->setText(Clock::today().toString(QStringLiteral("yyyy-MM")));
    UpdateCommandButtons();
    // Set before the first kind is chosen, so from here on building-box clicks refresh the grid
    // and loadBuildings filters by kind.
    m_ready = true;
    // setChecked does not emit clicked, so the kind's handler is called directly to fill the
    // building box and the grid.
    optKind[0]->setChecked(true);
    optKind_Click(0);
    // An application-wide filter, so F4/F5/F7/F8 work whichever child has the focus. The
    // destructor removes it.
    qApp->installEventFilter(this);
}

FrmTradeV::~FrmTradeV()
{
    qApp->removeEventFilter(this);
    // Frees the single-instance slot, so the next instance() call creates a new window.
    SingleInstance<FrmTradeV>::release();
}

void FrmTradeV::buildControls()
{
    pnlTop = panel(this, "pnlTop", QRect(0, 0, 15180, 480));
    lblField[0] = new QLabel(QStringLiteral("검침일자:"), pnlTop);
    lblField[0]->setGeometry(TwipsRect(90, 100, 900, 270, pnlTop));
    htDate = new HCDate(pnlTop);
    htDate->setObjectName(QStringLiteral("htDate"));
    htDate->setGeometry(TwipsRect(1000, 60, 1700, 345, pnlTop));
    btnVolumOption =
        button(pnlTop, "btnVolumOption", QStringLiteral("체적환경설정"), 6450, 45, 1530, 375);
    btnMove = button(pnlTop, "btnMove", QStringLiteral("세입자변경"), 8010, 45, 1230, 375);
    btnInCost = button(pnlTop, "btnInCost", QStringLiteral("체적수금"), 9270, 45, 1125, 375);
    btnGiro = button(pnlTop, "btnGiro", QStringLiteral("지로인쇄"), 10530, 45, 1125, 375);
    btnRecDel = button(pnlTop, "btnRecDel", QStringLiteral("삭제 F4"), 11685, 45, 1125, 375);
    {
        // The delete button's caption is drawn in red.
        QPalette p = btnRecDel->palette();
        p.setColor(QPalette::ButtonText, Qt::red);
        btnRecDel->setPalette(p);
    }
    btnPrint = button(pnlTop, "btnPrint", QStringLiteral("인쇄 F7"), 12840, 45, 1125, 375);
    btnExcel = button(pnlTop, "btnExcel", QStringLiteral("엑셀 F8"), 13995, 45, 1125, 375);
    btnClose = button(pnlTop, "btnClose", QStringLiteral("닫기 &C"), 15150, 45, 1125, 375);

    SSPanel1 = panel(this, "SSPanel1", QRect(0, 495, 7125, 480));
    lblField[1] = new QLabel(QStringLiteral("검침년월:"), SSPanel1);
    lblField[1]->setGeometry(TwipsRect(90, 100, 900, 270, SSPanel1));
    btnVector[0] = button(SSPanel1, "btnVector0", QStringLiteral("◀"), 1000, 45, 330, 375);
    btnDate = button(SSPanel1, "btnDate", QString(), 1360, 45, 1395, 375);
    btnDate->setFont(QFont(QStringLiteral("굴림체"), 11, QFont::Bold));
    btnVector[1] = button(SSPanel1, "btnVector1", QStringLiteral("▶"), 2785, 45, 330, 375);
    chkAllSel = new QCheckBox(QStringLiteral("전체선택"), SSPanel1);
    chkAllSel->setObjectName(QStringLiteral("chkAllSel"));
    chkAllSel->setGeometry(TwipsRect(3300, 105, 1300, 270, SSPanel1));
    btnQuery = button(SSPanel1, "btnQuery", QStringLiteral("조회 F5"), 5940, 45, 1125, 375);

    pnlBottom1 = panel(this, "pnlBottom1", QRect(0, 990, 7125, 480));
    lblField[2] = new QLabel(QStringLiteral("검침구분:"), pnlBottom1);
    lblField[2]->setGeometry(TwipsRect(90, 100, 900, 270, pnlBottom1));
    const QString kinds[3] = {QStringLiteral("일반체적"), QStringLiteral("다세대체적"),
                              QStringLiteral("전체")};
    // Left to right: 전체, 일반체적, 다세대체적.
    const int kindLeft[3] = {1750, 2950, 1000};
    const int kindWidth[3] = {1150, 1300, 720};
    for (int i = 0; i < 3; ++i) {
        optKind[i] = new QRadioButton(kinds[i], pnlBottom1);
        optKind[i]->setObjectName(QStringLiteral("optKind%1").arg(i));
        optKind[i]->setGeometry(TwipsRect(kindLeft[i], 100, kindWidth[i], 270, pnlBottom1));
        // Connected to clicked rather than toggled, so only a clerk's choice triggers a refresh,
        // not a programmatic check.
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { optKind_Click(i); });
    }
    cmbStruct = new HCCombo(pnlBottom1);
    cmbStruct->setObjectName(QStringLiteral("cmbStruct"));
    cmbStruct->setGeometry(TwipsRect(4350, 60, 2700, 345, pnlBottom1));
    // Clicks on the building box refresh the grid only once the window is ready.
    connect(cmbStruct, &HCCombo::Click, this, [this] {
        if (m_ready)
            RefreshReadings();
    });

    pnlBottom = panel(this, "pnlBottom", QRect(7155, 495, 8025, 960));
    pnlSelect[1] =
        captionPanel(pnlBottom, "pnlSelect1", QStringLiteral("압력조정기"), 45, 90, 1020, 330);
    pnlName[1] = valuePanel(pnlBottom, "pnlName1", 1080, 90, 1575, 330);
    pnlName[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlSelect[2] =
        captionPanel(pnlBottom, "pnlSelect2", QStringLiteral("전화번호"), 2700, 90, 1020, 330);
    pnlName[2] = valuePanel(pnlBottom, "pnlName2", 3735, 90, 1575, 330);
    pnlSelect[3] =
        captionPanel(pnlBottom, "pnlSelect3", QStringLiteral("전화번호"), 5355, 90, 1020, 330);
    pnlName[3] = valuePanel(pnlBottom, "pnlName3", 6390, 90, 1575, 330);
    pnlSelect[4] =
        captionPanel(pnlBottom, "pnlSelect4", QStringLiteral("주소/메모"), 45, 540, 1020, 330);
    pnlName[4] = valuePanel(pnlBottom, "pnlName4", 1080, 540, 4230, 330);
    pnlName[5] = valuePanel(pnlBottom, "pnlName5", 5355, 540, 2610, 330);

    pnlMain = panel(this, "pnlMain", QRect(0, 1485, 15180, 7185));
    spList = new SpreadGrid(pnlMain);
    spList->setObjectName(QStringLiteral("spList"));
    spList->setGeometry(TwipsRect(45, 45, 15075, 7080, pnlMain));

    // Every button goes through runCommand, which first ends any open grid edit.
    for (QPushButton *b : {btnVolumOption, btnMove, btnInCost, btnGiro, btnRecDel, btnPrint,
                           btnExcel, btnClose, btnVector[0], btnVector[1], btnDate, btnQuery})
        connect(b, &QPushButton::clicked, this, [this, b] { runCommand(b); });
    connect(chkAllSel, &QCheckBox::clicked, this, [this] { chkAllSel_Click(); });

    connect(spList, &SpreadGrid::EditModeChanged, this, &FrmTradeV::spList_EditMode);
    connect(spList, &SpreadGrid::LeaveCell, this, &FrmTradeV::spList_LeaveCell);
    connect(spList, &SpreadGrid::KeyDown, this, &FrmTradeV::spList_KeyDown);
    connect(spList, &SpreadGrid::ColWidthChange, this, &FrmTradeV::spList_ColWidthChange);
    connect(spList, &SpreadGrid::MouseDown, this, [this](int b, int, int, int) {
        // A right mouse button press opens the shared grid menu.
        if (b == 2)
            ShowSpreadMenu(this, spList, false, QString(), false, false);
    });

    // Reading order: date, month bar, kind bar, grid, then the top buttons.
    setTabOrder(htDate, btnVector[0]);
    setTabOrder(btnVector[0], btnDate);
    setTabOrder(btnDate, btnVector[1]);
    setTabOrder(btnVector[1], chkAllSel);
    setTabOrder(chkAllSel, btnQuery);
    setTabOrder(btnQuery, optKind[2]);
    setTabOrder(optKind[2], optKind[0]);
    setTabOrder(optKind[0], optKind[1]);
    setTabOrder(optKind[1], cmbStruct);
    setTabOrder(cmbStruct, spList);
    setTabOrder(spList, btnVolumOption);
    setTabOrder(btnVolumOption, btnMove);
    setTabOrder(btnMove, btnInCost);
    setTabOrder(btnInCost, btnGiro);
    setTabOrder(btnGiro, btnRecDel);
    setTabOrder(btnRecDel, btnPrint);
    setTabOrder(btnPrint, btnExcel);
    setTabOrder(btnExcel, btnClose);
}

void FrmTradeV::InitReadingGrid()
{
    SpreadGrid *g = spList;
    CommonSpreadDesign(g, false, true, true, true, true);
    g->SetMaxCols(rgColumnCount);
    // Headers are indexed by the rg column constants. Index 0 is a placeholder, so headers[c] is
    // column c.
    const char *headers[rgColumnCount + 1] = {
        "",           "발행",         "거래처명", "전월",       "당월",          "사용량",
        "사용금액",   "전미수",       "연체료",   "관리비",     "당월금액",      "검침원",
        "사용시작일", "사용종료일",   "검침일자", "거래처코드", "체적명칭",      "체적요금",
        "코드",       "지로발행여부", "관리비",   "전화1",      "전화2",         "주소",
        "비고",       "연체료",       "담당자명", "담당자코드", "거래처관리코드"};
    // Default widths cover only columns 1 through rgReadDate, which the loop below relies on. The
    // columns after rgReadDate are hidden.
    const double widths[15] = {0,    3.62, 16,   5.37, 5.37, 5.25, 9.25, 9.25,
                               9.25, 9.25, 9.25, 7.62, 9.33, 9.33, 9.33};
    for (int c = 1; c <= rgColumnCount; ++c) {
        g->SetText(c, 0, QString::fromUtf8(headers[c]));
        if (c <= rgReadDate)
            g->SetColWidth(c, widths[c]);
    }
    g->SetCol(rgTick);
    // Row -1 applies the cell type to the whole tick column.
    g->SetRow(-1);
    g->SetCellType(CellTypeCheckBox);
    // Amount decimals are clamped to 0 up to what Money can hold.
    const int dec = int(qBound(0L, g_lAmountDecimals, long(Money::MaxDecimals)));
    for (int c = rgPrevious; c <= rgTotal; ++c)
        SetNumberCell(g, c, dec, true, -1, true, false);
    SetNumberCell(g, rgUnitPrice, dec, true, -1, true, false);
    // Columns from rgCustomer on are hidden carriers of each row's customer code, regulator,
    // contact details, rates and codes. fillReadingRow fills them, and showInfo and the bill code
    // read them.
    for (int c = rgCustomer; c <= rgColumnCount; ++c)
        g->SetColHidden(c, true);
    // Usage, charge, arrears, total and the name are worked out or read, never typed, so they are
    // locked and greyed.
    for (int c : {rgName, rgUsage, rgCharge, rgArrears, rgTotal}) {
        g->SetLock(c, -1, true);
        g->SetBackColor(c, -1, kLockedBack);
    }
    g->SetForeColor(rgTotal, -1, QColor(0, 0, 255));
    g->SetForeColor(rgEnd, -1, QColor(0, 0, 255));
    g->SetForeColor(rgArrears, -1, QColor(128, 0, 128));
    g->SetUserColAction(0);
    g->SetUserResizeCol(true);
    // Column widths saved by spList_ColWidthChange replace the defaults set above.
    LoadSpreadIni(g, FormIniFile(FormIniName(this)), -1);
}

void FrmTradeV::LoadVolumeOptions()
{
    loadBuildings();
    loadLateFeeOptions();
}

bool FrmTradeV::loadBuildings()
{
    // Before the window is ready the box is filled for kind -1. The result is remembered so
    // RefreshReadings can retry a failed read.
    m_buildingsRead = LoadBuildingBox(cmbStruct, m_ready ? checkedKind() : -1);
    return m_buildingsRead;
}

bool FrmTradeV::loadLateFeeOptions()
{
    // A bill is worked out only with the options as stored: one that could
    // not be read leaves them all to be read again.
    const Read<QString> rate = GetOption(QStringLiteral("연체료"), QStringLiteral("0"));
    if (rate.failed())
        return m_optionsRead = false;
    const Read<QString> math = GetOption(QStringLiteral("연체료사사오입"), QStringLiteral("1"));
    if (math.failed())
        return m_optionsRead = false;
    const Read<QString> method = GetOption(QStringLiteral("연체료적용방법"), QStringLiteral("0"));
    if (method.failed())
        return m_optionsRead = false;
    g_iDelayRate = Money::fromText(rate.value());
    // A stored value that is not a number converts to 0.
    g_iVolumeMath = math.value().toInt();
    g_iDelayMethod = method.value().toInt();
    return m_optionsRead = true;
}

int FrmTradeV::checkedKind() const
{
    for (int i = 0; i < 3; ++i) {
        if (optKind[i]->isChecked())
            return i;
    }
    // Falls back to the first kind when none is checked.
    return 0;
}

void FrmTradeV::UpdateCommandButtons()
{
    const MeteredHooks &hooks = GetMeteredHooks();
    // A button whose hook is not set stays disabled, and its click handler does nothing.
    btnVolumOption->setEnabled(bool(hooks.settings));
    btnMove->setEnabled(bool(hooks.tenantChange));
    btnGiro->setEnabled(bool(hooks.giroPrint));
    btnInCost->setEnabled(bool(hooks.collections));
}

void FrmTradeV::ClearInfoPanels()
{
    for (int i = 1; i <= 5; ++i)
        pnlName[i]->clear();
}

QString FrmTradeV::BillingMonth() const
{
    // The month button's "yyyy-MM" text is the one source of the billing month for queries and
    // inserts.
    return btnDate->text();
}

int FrmTradeV::cmbStructIndex() const
{
    return cmbStruct->ListIndex();
}

QString FrmTradeV::cmbStructText() const
{
    return cmbStruct->Text();
}

void FrmTradeV::UntickAll()
{
    if (!chkAllSel->isChecked())
        return;
    chkAllSel->setChecked(false);
    chkAllSel_Click();
}

qint64 FrmTradeV::GetBillCode(int row) const
{
    // An empty grid gives 0 for any row.
    if (spList->MaxRows() < 1)
        return 0;
    // Row -2 stands for the active row.
    if (row == -2)
        row = spList->ActiveRow();
    // An unbilled row's bill code is empty and reads as 0. Callers use 0 to mean "no bill".
    return SpreadGetText(spList, rgBillCode, row).trimmed().toLongLong();
}

void FrmTradeV::optKind_Click(int index)
{
    SetBuildingBoxByKind(cmbStruct, index);
    ColourChosenOption(optKind, index, this);
    RefreshReadings();
}

QString FrmTradeV::readingSql(QVariantList &values, qint64 customer) const
{
    // A customer whose staff member is gone is listed with an empty name.
    QString sql = QStringLiteral(
        "SELECT t.code AS bcode, t.fregage, t.ngage, t.usegage, t.usebill, t.uncost, t.delay, "
        "t.manage, t.total, t.prnt, t.vdate, t.sdate, t.edate, t.vcost, t.f_staff AS bstaff, "
        "s.name AS bstaffname, c.code AS ccode, c.mcode, c.company, c.hstyle, c.aptname, c.dong, "
        "c.ho, c.imanage, c.idelay, c.add1, c.add2, c.tel1, c.tel2, c.bigo, c.f_staff AS cstaff, "
        "u.name AS cstaffname, v.gover, v.cost, p.ngage AS lastngage "
        "FROM custom c INNER JOIN volume v ON c.f_volume = v.code "
        "LEFT JOIN local_user u ON c.f_staff = u.code "
        "INNER JOIN struct r ON c.f_struct = r.code "
        "LEFT JOIN salevolume t ON t.f_custom = c.code AND t.imon = ? "
        "LEFT JOIN local_user s ON t.f_staff = s.code "
        "LEFT JOIN salevolume p ON p.f_custom = c.code AND p.imon = ? "
        "WHERE c.volume = 1 AND c.istate = 0 AND c.iselect <> 0");
    // The order of values must follow the placeholders: this month for the bill join t, the
    // previous month for p, which supplies last month's reading, and then the optional customer or
    // building.
    values << BillingMonth() << PreviousBillingMonth(BillingMonth());
    // A customer code reads that one customer regardless of the chosen kind. reloadRow relies on
    // this.
    if (customer > 0) {
        sql += QStringLiteral(" AND c.code = ?");
        values << customer;
    } else if (optKind[0]->isChecked()) {
        sql += QStringLiteral(" AND c.hstyle = 0");
    } else if (optKind[1]->isChecked()) {
        sql += QStringLiteral(" AND c.hstyle = 1");
        // The building filter applies only to the second kind and only when an entry past index 0
        // is chosen. The third kind adds no filter.
        if (cmbStruct->ListIndex() > 0) {
            sql += QStringLiteral(" AND c.f_struct = ?");
            values << cmbStruct->Text2().toLongLong();
        }
    }
    // The building and then customer order keeps the rows of one building together.
    return sql + QStringLiteral(" ORDER BY c.f_struct, c.code");
}

namespace
{
// Fills one grid row from one row of the reading query.
struct ReadingFields {
    int bcode, fregage, ngage, usegage, usebill, uncost, delay, manage, total, prnt, vdate, sdate,
        edate, vcost, bstaff, bstaffname, ccode, mcode, company, hstyle, aptname, dong, ho, imanage,
        idelay, add1, add2, tel1, tel2, bigo, cstaff, cstaffname, gover, cost, lastngage;
    // Column indexes are looked up by alias once per recordset instead of once per row.
    explicit ReadingFields(const Recordset &rs)
    {
        auto f = [&rs](const char *n) { return rs.FieldIndex(QString::fromLatin1(n)); };
        bcode = f("bcode");
        fregage = f("fregage");
        ngage = f("ngage");
        usegage = f("usegage");
        usebill = f("usebill");
        uncost = f("uncost");
        delay = f("delay");
        manage = f("manage");
        total = f("total");
        prnt = f("prnt");
        vdate = f("vdate");
        sdate = f("sdate");
        edate = f("edate");
        vcost = f("vcost");
        bstaff = f("bstaff");
        bstaffname = f("bstaffname");
        ccode = f("ccode");
        mcode = f("mcode");
        company = f("company");
        hstyle = f("hstyle");
        aptname = f("aptname");
        dong = f("dong");
        ho = f("ho");
        imanage = f("imanage");
        idelay = f("idelay");
        add1 = f("add1");
        add2 = f("add2");
        tel1 = f("tel1");
        tel2 = f("tel2");
        bigo = f("bigo");
        cstaff = f("cstaff");
        cstaffname = f("cstaffname");
        gover = f("gover");
        cost = f("cost");
        lastngage = f("lastngage");
    }
};

void fillReadingRow(SpreadGrid *g, int row, const Recordset::Row &v, const ReadingFields &f,
                    bool buildingChosen)
{
    auto put = [&](int col, const QString &text) { g->SetText(col, row, text); };
    auto num = [&](int col, const QVariant &value) {
        g->SetFloat(col, row, Money::fromDouble(value.toDouble()).toDouble());
    };
    // The bill join is a LEFT JOIN, so a customer with no bill this month has a null bill code.
    const bool billed = !v[f.bcode].isNull();
    // Every refresh or reload clears the row's tick.
    put(rgTick, QString());
    put(rgName, displayName(v, f.hstyle, f.company, f.aptname, f.dong, f.ho, buildingChosen));
    g->SetFloat(rgCustomer, row, double(v[f.ccode].toLongLong()));
    put(rgGover, v[f.gover].toString());
    put(rgTel1, v[f.tel1].toString());
    put(rgTel2, v[f.tel2].toString());
    put(rgAddress, v[f.add1].toString() + QLatin1Char(' ') + v[f.add2].toString());
    put(rgMemo, v[f.bigo].toString());
    num(rgCustRate, v[f.idelay]);
    put(rgMCode, v[f.mcode].toString());
    if (billed) {
        num(rgPrevious, v[f.fregage]);
        num(rgCurrent, v[f.ngage]);
        num(rgUsage, v[f.usegage]);
        num(rgCharge, v[f.usebill]);
        num(rgArrears, v[f.uncost]);
        num(rgDelay, v[f.delay]);
        num(rgManage, v[f.manage]);
        num(rgTotal, v[f.total]);
        put(rgReader, v[f.bstaffname].toString());
        put(rgStart, VolumeGridDate(v[f.sdate].toString()));
        put(rgEnd, VolumeGridDate(v[f.edate].toString()));
        put(rgReadDate, VolumeGridDate(v[f.vdate].toString()));
        num(rgUnitPrice, v[f.vcost]);
        g->SetFloat(rgBillCode, row, double(v[f.bcode].toLongLong()));
        put(rgPrinted, v[f.prnt].toString());
        // A billed row's amounts and staff come from the bill, so the customer's own management
        // fee and staff name are left empty.
        put(rgCustManage, QString());
        put(rgStaffName, QString());
        put(rgStaffCode, v[f.bstaff].toString());
    } else {
        // Last month's reading stands in both readings.
        num(rgPrevious, v[f.lastngage]);
        num(rgCurrent, v[f.lastngage]);
        // Clears every column from usage to the reading date, because an unbilled row has no
        // amounts or dates yet.
        for (int c = rgUsage; c <= rgReadDate; ++c)
            put(c, QString());
        // Without a bill, the price is the regulator's current one, and the management fee and
        // reader come from the customer.
        num(rgUnitPrice, v[f.cost]);
        put(rgBillCode, QString());
        put(rgPrinted, QString());
        num(rgCustManage, v[f.imanage]);
        put(rgStaffName, v[f.cstaffname].toString());
        put(rgStaffCode, v[f.cstaff].toString());
    }
}
} // namespace

void FrmTradeV::RefreshReadings()
{
    // Ends an open cell edit before its row is replaced.
    EndGridEdit();
    // A building list that could not be read at opening is read again, so
    // that the buildings can be chosen once the other workstation is done.
    if (!m_buildingsRead)
        loadBuildings();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVariantList values;
    const QString sql = readingSql(values, 0);
    // Identifies what the grid shows as month|kind|building code, for example "…-05|1|12". A
    // failed read compares against this.
    const QString context = BillingMonth() + QLatin1Char('|') + QString::number(checkedKind()) +
                            QLatin1Char('|') + cmbStruct->Text2();
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs, sql, values);
    if (rows.failed()) {
        // The read has said why. The rows shown stay only while they belong
        // to the month, kind and building chosen: a reading typed into a row
        // of another month would bill this one.
        if (context != m_shownContext) {
            spList->SetMaxRows(0);
            ClearInfoPanels();
        }
        QApplication::restoreOverrideCursor();
        return;
    }
    const int count = rows.value();
    // Drawing stays off while rows are filled and is turned on again below.
    spList->SetReDraw(false);
    spList->SetMaxRows(0);
    if (count > 0) {
        const ReadingFields f(rs);
        const bool buildingChosen = cmbStruct->ListIndex() > 0;
        spList->SetMaxRows(count);
        for (int r = 0; r < count; ++r)
            fillReadingRow(spList, r + 1, rs.row(r), f, buildingChosen);
    }
    // Updated only after a successful read, so it always names what the grid actually shows.
    m_shownContext = context;
    CloseObject(rs);
    spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    SafeSetFocus(spList);
    if (spList->MaxRows() > 0) {
        // Puts the cursor in row 1's reading column and shows that row's details.
        spList->SetActiveCell(rgCurrent, 1);
        showInfo(1);
    }
}

void FrmTradeV::reloadRow(int row)
{
    // Passes the customer code, so the query returns that customer's single row whatever kind or
    // building is chosen.
    const qint64 customer = SpreadGetText(spList, rgCustomer, row).toLongLong();
    QVariantList values;
    const QString sql = readingSql(values, customer);
    Recordset rs;
    // A row that could not be read keeps what it shows (its box said why).
    const Read<int> rows = OpenRecordset(rs, sql, values);
    if (rows.ok() && rows.value() > 0) {
        const ReadingFields f(rs);
        // Fills the row the same way RefreshReadings does, including how names are shown.
        fillReadingRow(spList, row, rs.row(0), f, cmbStruct->ListIndex() > 0);
    }
}

QStringList FrmTradeV::rowTexts(int row) const
{
    QStringList texts;
    // Element c-1 holds column c, which restoreRow and m_rowBefore both assume.
    for (int c = 1; c <= rgColumnCount; ++c)
        texts << SpreadGetText(spList, c, row);
    return texts;
}

void FrmTradeV::restoreRow(int row, const QStringList &texts)
{
    // Rows outside the grid, for example after a refresh shrank it, are left alone.
    if (row < 1 || row > spList->MaxRows())
        return;
    // Stops at whichever is shorter, the columns or the saved texts.
    for (int c = 1; c <= rgColumnCount && c <= texts.size(); ++c)
        spList->SetText(c, row, texts.at(c - 1));
}

void FrmTradeV::showInfo(int row)
{
    if (row < 1 || row > spList->MaxRows())
        return;
    // The unit price shows grouped with no decimals.
    pnlName[1]->setText(Money::fromText(SpreadGetText(spList, rgUnitPrice, row)).toGrouped(0));
    pnlName[2]->setText(SpreadGetText(spList, rgTel1, row));
    pnlName[3]->setText(SpreadGetText(spList, rgTel2, row));
    pnlName[4]->setText(SpreadGetText(spList, rgAddress, row));
    pnlName[5]->setText(SpreadGetText(spList, rgMemo, row));
}

void FrmTradeV::spList_LeaveCell(int, int, int, int newRow, bool &)
{
    // Moving to the header or to no row leaves the panels as they were.
    if (newRow >= 1)
        showInfo(newRow);
}

void FrmTradeV::spList_KeyDown(int &keyCode, int shift)
{
    // Down moves to the reading column of the same row.
    if (keyCode == vbKeyDown)
        MoveToReadingCell();
    else if (keyCode == vbKeyReturn)
        m_bEnterKey = true;
    else
        SpreadKeyDown(spList, keyCode, shift);
}

void FrmTradeV::MoveToReadingCell()
{
    const int row = spList->ActiveRow();
    if (row >= 1)
        spList->SetActiveCell(rgCurrent, row);
}

void FrmTradeV::spList_ColWidthChange(int col1, int col2)
{
    for (int c = col1; c <= col2; ++c)
        SaveSpreadColWidth(this, spList, c, QString(), -1);
}

void FrmTradeV::chkAllSel_Click()
{
    const bool ticked = chkAllSel->isChecked();
    // Unticking needs no question. Ticking asks whether bills already printed are included.
    bool all = true;
    if (ticked)
        all = MsgYesNo(QStringLiteral("이미 지로가 출력된 자료도 선택 하시겠습니까?"), QString(),
                       false) == vbYes;
    for (int r = 1; r <= spList->MaxRows(); ++r) {
        // Rows without a bill are never ticked or unticked.
        if (GetBillCode(r) == 0)
            continue;
        if (!ticked)
            spList->SetText(rgTick, r, QStringLiteral("0"));
        else if (all || SpreadGetText(spList, rgPrinted, r).toInt() == 0)
            spList->SetText(rgTick, r, QStringLiteral("1"));
    }
}

void FrmTradeV::runCommand(QPushButton *b)
{
    // Ends the open cell edit first, so a typed value is handled before any command runs.
    EndGridEdit();
    if (b == btnQuery)
        RefreshReadings();
    else if (b == btnVector[0])
        btnVector_Click(0);
    else if (b == btnVector[1])
        btnVector_Click(1);
    else if (b == btnDate)
        btnDate_Click();
    else if (b == btnRecDel)
        RecDelete();
    else if (b == btnGiro)
        btnGiro_Click();
    else if (b == btnMove)
        btnMove_Click();
    else if (b == btnInCost)
        btnInCost_Click();
    else if (b == btnVolumOption)
        btnVolumOption_Click();
    else if (b == btnPrint)
        btnPrint_Click();
    else if (b == btnExcel)
        btnExcel_Click();
    else if (b == btnClose)
        close();
}

void FrmTradeV::btnVector_Click(int index)
{
    // Steps the billing month back (index 0) or forward one month, then shows that month.
    btnDate->setText(StepBillingMonth(BillingMonth(), index == 0 ? -1 : 1));
    RefreshReadings();
}

void FrmTradeV::btnDate_Click()
{
    {
        // The calendar is scoped so it is gone before the grid is refreshed.
        FrmCalendar calendar(this);
        calendar.setText(BillingMonth() + QStringLiteral("-01"));
        PlaceFormAt(&calendar, btnDate, PlaceLeftAlign, PlaceBelow, 0, 0);
        calendar.exec();
        const QDate picked = ParseDateText(calendar.Text());
        // If the calendar gives no valid date, the month stays as it was. The grid is refreshed
        // either way.
        if (picked.isValid())
            btnDate->setText(picked.toString(QStringLiteral("yyyy-MM")));
    }
    RefreshReadings();
}

void FrmTradeV::btnGiro_Click()
{
    bool any = false;
    for (int r = 1; r <= spList->MaxRows(); ++r) {
        if (SpreadGetText(spList, rgTick, r) != QLatin1String("1"))
            continue;
        // Ticks on unbilled rows are cleared, so only billed rows reach the giro print.
        if (GetBillCode(r) == 0)
            spList->SetText(rgTick, r, QString());
        else
            any = true;
    }
    // Without at least one ticked bill, the hook is not called.
    if (!any) {
        MsgInfo(QStringLiteral("발행할 내역이 없거나 자료를 선택하여 주십시요.   "));
        return;
    }
    if (const auto &hook = GetMeteredHooks().giroPrint)
        hook(this);
}

void FrmTradeV::btnMove_Click()
{
    const int row = spList->ActiveRow();
    const qint64 customer =
        row >= 1 ? SpreadGetText(spList, rgCustomer, row).trimmed().toLongLong() : 0;
    if (customer == 0)
        return;
    if (const auto &hook = GetMeteredHooks().tenantChange)
        hook(this, customer);
}

void FrmTradeV::btnInCost_Click()
{
    if (const auto &hook = GetMeteredHooks().collections)
        hook();
}

void FrmTradeV::btnVolumOption_Click()
{
    if (const auto &hook = GetMeteredHooks().settings)
        hook(this);
}

void FrmTradeV::btnPrint_Click()
{
    // Previews the grid only when a preview object exists.
    if (g_cFpPreview)
        g_cFpPreview->SpreadPreview(spList, objectName(), windowTitle(), g_sCompanyName, QString(),
                                    1, 0.3, 0.2, 0.5, 0.5, false, 1, QString(), false);
}

void FrmTradeV::btnExcel_Click()
{
    ExportToExcelFile(spList, QStringLiteral("Sheet1"), false, false, false, true, true);
}

void FrmTradeV::RecDelete()
{
    // -2 takes the active row. An unbilled row has nothing to delete.
    const qint64 code = GetBillCode(-2);
    if (code == 0) {
        focusGrid();
        return;
    }
    if (MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"),
                 false) != vbYes) {
        focusGrid();
        return;
    }
    // A delete that could not run has said why in its box: nothing more.
    const WriteEnd end = WriteOne(QStringLiteral("DELETE FROM salevolume WHERE code = ?"), {code});
    if (end == WriteEnd::Stored) {
        // After a delete the grid is read again, so the customer shows last month's reading as
        // unbilled.
        RefreshReadings();
    } else if (end == WriteEnd::NoRow) {
        MsgWarn(QStringLiteral("코드[") + QString::number(code) +
                QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
    }
    focusGrid();
}

void FrmTradeV::focusGrid()
{
    QWidget *focus = QApplication::focusWidget();
    // The focus is left alone when it is already in the grid or inside it, for example in a cell
    // editor.
    if (focus && (focus == spList || spList->isAncestorOf(focus)))
        return;
    SafeSetFocus(spList);
}

void FrmTradeV::EndGridEdit()
{
    if (spList && spList->EditMode())
        spList->SetEditMode(false);
}

void FrmTradeV::ChBackColor(int flag)
{
    const int row = spList->ActiveRow();
    if (row < 1)
        return;
    // Colours the whole active row: -1 for a pending question, anything else white.
    SetBlockBackColor(spList, 1, row, spList->MaxCols(), row,
                      flag == -1 ? kQuestionBack : QColor(Qt::white));
}

// --- editing ----------------------------------------------------------------------------------

Money FrmTradeV::cellMoney(int col, int row) const
{
    return Money::fromText(SpreadGetText(spList, col, row));
}

void FrmTradeV::putMoney(int col, int row, Money value)
{
    spList->SetFloat(col, row, value.toDouble());
}

void FrmTradeV::restoreCell(int col, int row)
{
    // Puts back the text the cell had when its edit began.
    spList->SetText(col, row, m_sOldText);
}

void FrmTradeV::moveToNextReading(int row)
{
    focusGrid();
    // Moves to the next row's reading, or stays on the last row.
    spList->SetActiveCell(rgCurrent, qMin(row + 1, spList->MaxRows()));
}

bool FrmTradeV::refusedWithoutBill(int col, int row)
{
    // Only the reading column may be edited before a bill exists. The other columns send the clerk
    // back to it.
    if (GetBillCode(row) != 0)
        return false;
    restoreCell(col, row);
    MsgInfo(QStringLiteral("당월부터 입력하여 주십시요.   "));
    focusGrid();
    spList->SetActiveCell(rgCurrent, row);
    return true;
}

void FrmTradeV::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (mode == 1) {
        // Start of an edit: the old text is kept, and any earlier Enter no longer counts.
        m_sOldText = SpreadGetText(spList, col, row);
        m_bEnterKey = false;
        return;
    }
    // Counts the end-of-edit handling in progress. The scope guard lowers it again on every return
    // below.
    ++m_editEndDepth;
    const auto leave = qScopeGuard([this] { --m_editEndDepth; });
    QString text = SpreadGetText(spList, col, row);
    // An unchanged cell stores nothing, with one exception: Enter on an empty reader cell goes on
    // to the staff search.
    if (!changeMade && !(col == rgReader && text.isEmpty() && m_bEnterKey))
        return;
    const bool billed = GetBillCode(row) != 0;
    m_endCorrected = false;
    // The row as it showed before this edit.
    m_rowBefore = rowTexts(row);
    // The grid already shows the new text, so the edited cell's slot gets the old one.
    m_rowBefore[col - 1] = m_sOldText;

    switch (col) {
    case rgPrevious: {
        const Money p = cellMoney(rgPrevious, row);
        // A current reading below the previous one is raised to it.
        if (p > cellMoney(rgCurrent, row))
            putMoney(rgCurrent, row, p);
        // On an unbilled row the previous reading is only shown, not stored.
        if (!billed)
            return;
        // For example, previous 100, current 130 and unit price 2,000 give usage 30 and charge
        // 60,000. The late fee is kept as shown.
        const Money usage = cellMoney(rgCurrent, row) - p;
        const Money charge = usage * cellMoney(rgUnitPrice, row);
        const Money total = VolumeBillTotal(charge, cellMoney(rgArrears, row),
                                            cellMoney(rgDelay, row), cellMoney(rgManage, row));
        // All three amounts are checked before any is shown, so the row never shows part of a
        // calculation.
        if (!usage.inRange() || !charge.inRange() || !total.inRange()) {
            // Nothing worked out beyond the limit is shown or stored.
            MsgInfo(Money::limitText());
            restoreRow(row, m_rowBefore);
            return;
        }
        putMoney(rgUsage, row, usage);
        putMoney(rgCharge, row, charge);
        putMoney(rgTotal, row, total);
        break;
    }
    case rgCurrent: {
        // A rate outside 0-100 % (stored before rates were checked) works
        // out no bill: the clerk puts the rate right first.
        if (!VolumeRateUsable(g_iDelayMethod,
                              VolumeRate(cellMoney(rgCustRate, row), g_iDelayRate))) {
            MsgInfo(LateFeeRateRangeText());
            restoreCell(col, row);
            spList->SetActiveCell(col, row);
            return;
        }
        const Money p = cellMoney(rgPrevious, row);
        // A reading below the previous one is raised to the previous reading.
        if (cellMoney(rgCurrent, row) < p)
            putMoney(rgCurrent, row, p);
        if (!billed) {
            // The first reading of the month creates the bill and stores it by itself, so this
            // case returns here.
            newBill(row);
            return;
        }
        // On a bill that already exists, the reading is confirmed and worked out again before the
        // update below.
        if (!readingEdit(row))
            return;
        break;
    }
    case rgDelay:
    case rgManage: {
        if (refusedWithoutBill(col, row))
            return;
        // The row stays coloured while the question is open.
        ChBackColor(-1);
        const bool yes = MsgYesNo(col == rgDelay ? QStringLiteral("연체료를 수정하시겠습니까?   ")
                                                 : QStringLiteral("관리비를 수정하시겠습니까?   "),
                                  QString(), true) == vbYes;
        ChBackColor(0);
        if (!yes) {
            restoreCell(col, row);
            return;
        }
        // The total is rebuilt from charge, arrears, late fee and management fee. The update
        // stores it from the stored parts.
        putMoney(rgTotal, row,
                 VolumeBillTotal(cellMoney(rgCharge, row), cellMoney(rgArrears, row),
                                 cellMoney(rgDelay, row), cellMoney(rgManage, row)));
        break;
    }
    case rgReader: {
        if (refusedWithoutBill(col, row))
            return;
        // Staff that could not be read (its box said why) are no choice: the
        // cell goes back to what it held, as when nothing is chosen.
        const Read<QString> found = SearchMaster(QStringLiteral("local_user"), text, 2, row);
        const QString name = found.ok() ? found.value() : QString();
        focusGrid();
        if (name.isEmpty()) {
            restoreCell(col, row);
            spList->SetActiveCell(rgReader, row);
            return;
        }
        spList->SetText(rgReader, row, name);
        // The chosen staff code goes into the hidden column that the update stores.
        spList->SetText(rgStaffCode, row, SearchResult.SelUserCode);
        text = name;
        break;
    }
    case rgStart:
    case rgEnd:
    case rgReadDate: {
        if (refusedWithoutBill(col, row))
            return;
        QString date = text;
        // CheckDateText takes the text by reference, so date may come back normalised.
        if (!CheckDateText(date)) {
            restoreCell(col, row);
            focusGrid();
            return;
        }
        const int year = ParseDateText(date).year();
        if (year < 2000 || year > 2099) {
            // The bill keeps the year in two digits after "20".
            MsgInfo(kYearRange);
            restoreCell(col, row);
            focusGrid();
            return;
        }
        // Shows the accepted date in the grid's own format before it is stored.
        text = VolumeGridDate(date);
        spList->SetText(col, row, text);
        if (col == rgReadDate)
            moveToNextReading(row);
        break;
    }
    default:
        // Other columns are not stored.
        return;
    }

    // The usage period may not start after it ends.
    if (VolumeStartAfterEnd(SpreadGetText(spList, rgStart, row),
                            SpreadGetText(spList, rgEnd, row))) {
        MsgInfo(QStringLiteral("사용시작일이 종료일보다 클수 없습니다. \r\n\r\n"
                               "사용종료일을 재설정 합니다.   "));
        // The end date takes the start date. m_endCorrected makes the update store that end date
        // along with this edit.
        spList->SetText(rgEnd, row, SpreadGetText(spList, rgStart, row));
        m_endCorrected = true;
        moveToNextReading(row);
    }
    // Clearing an empty cell stores nothing.
    if (text.isEmpty() && m_sOldText.isEmpty())
        return;
    // A copy, because SaveReadingRow takes the code by reference.
    qint64 code = GetBillCode(row);
    SaveReadingRow(code, col, row, 2);
}

bool FrmTradeV::lastMonthCharge(qint64 customer, Money &charge) const
{
    // The previous month comes from the billing month, as in readingSql.
    const Read<QVariant> value =
        GetValue(QStringLiteral("SELECT usebill FROM salevolume WHERE f_custom = ? AND imon = ?"),
                 {customer, PreviousBillingMonth(BillingMonth())});
    if (value.failed())
        return false;
    // The charge is set only after a successful read.
    charge = Money::fromDouble(value.value().toDouble());
    return true;
}

bool FrmTradeV::showBill(int row, const VolumeBillInput &given)
{
    VolumeBillInput in = given;
    // The readings, price, rate and options come from the row and the window. Arrears, management
    // fee, method and last charge come from the caller.
    in.previous = cellMoney(rgPrevious, row);
    in.current = cellMoney(rgCurrent, row);
    in.unitPrice = cellMoney(rgUnitPrice, row);
    in.rate = VolumeRate(cellMoney(rgCustRate, row), g_iDelayRate);
    in.method = g_iDelayMethod;
    in.mathMode = g_iVolumeMath;
    // ComputeVolumeBill works out usage, charge, late fee and total from this input.
    const VolumeBillAmounts bill = ComputeVolumeBill(in);
    // A bill with an amount beyond the limit is neither shown nor stored.
    for (const Money m : {bill.usage, bill.charge, bill.delay, bill.total}) {
        if (!m.inRange())
            return false;
    }
    putMoney(rgUsage, row, bill.usage);
    putMoney(rgCharge, row, bill.charge);
    putMoney(rgArrears, row, in.arrears);
    putMoney(rgDelay, row, bill.delay);
    putMoney(rgManage, row, in.manage);
    putMoney(rgTotal, row, bill.total);
    return true;
}

FrmTradeV::NewBillEnd FrmTradeV::storeNewBill(int row)
{
    // A bill is worked out only from what could be read: the options, the
    // balance and last month's charge. The first read that fails has said
    // why.
    if (!m_optionsRead && !loadLateFeeOptions())
        return NewBillEnd::Told;
    const qint64 customer = SpreadGetText(spList, rgCustomer, row).toLongLong();
    // The balance that becomes the arrears and the insert that takes it are
    // one transaction: no collection or bill slips in between. Whatever
    // returns before the write is rolled back with the guard.
    TransGuard guard;
    if (!guard.ok())
        return NewBillEnd::Told;
    const Read<VolumeUnCost> balanceRead = GetVolumeUnCost(customer);
    if (balanceRead.failed())
        return NewBillEnd::Told;
    const VolumeUnCost &balance = balanceRead.value();
    VolumeBillInput in;
    in.method = g_iDelayMethod;
    // Only the method that charges the late fee on last month's bill needs last month's charge.
    if (in.method == DelayOnLastBill && !lastMonthCharge(customer, in.lastCharge))
        return NewBillEnd::Told;
    // The balance's next start date becomes this bill's usage start.
    m_sNextStartDate = balance.nextStartDate;
    in.arrears = balance.balance;
    in.manage = cellMoney(rgCustManage, row);
    if (!showBill(row, in))
        return NewBillEnd::BeyondLimit;

    // A new bill takes the customer's own staff as reader.
    spList->SetText(rgReader, row, SpreadGetText(spList, rgStaffName, row));
    spList->SetText(rgStart, row, VolumeGridDate(m_sNextStartDate));
    // The end and reading dates are the window's reading date.
    const QString readDate = VolumeGridDate(htDate->Text());
    spList->SetText(rgEnd, row, readDate);
    spList->SetText(rgReadDate, row, readDate);
    const bool startAfterEnd = VolumeStartAfterEnd(SpreadGetText(spList, rgStart, row), readDate);
    // A start after the reading date moves the end to the start. The caller says so once the
    // transaction is over.
    if (startAfterEnd)
        spList->SetText(rgEnd, row, SpreadGetText(spList, rgStart, row));

    qint64 code = 0;
    // SaveReadingRow inserts inside this transaction. Its result becomes the row count that
    // FinishWrite commits or rolls back.
    switch (FinishWrite(guard, SaveReadingRow(code, rgCurrent, row, 1) ? 1 : 0)) {
    case WriteEnd::Stored:
        return startAfterEnd ? NewBillEnd::StoredEndCorrected : NewBillEnd::Stored;
    case WriteEnd::NoRow:
        return NewBillEnd::NoRow;
    case WriteEnd::Told:
        break;
    }
    return NewBillEnd::Told;
}

bool FrmTradeV::newBill(int row)
{
    // The row as it was before the edit, put back if the bill is not stored.
    const QStringList before = m_rowBefore;
    const NewBillEnd end = storeNewBill(row);
    // Either stored result moves on to the next reading. A corrected end date is first reported.
    if (end == NewBillEnd::Stored || end == NewBillEnd::StoredEndCorrected) {
        if (end == NewBillEnd::StoredEndCorrected)
            MsgInfo(QStringLiteral("사용시작일이 종료일보다 클수 없습니다. \r\n\r\n"
                                   "사용종료일을 재설정 합니다.   "));
        moveToNextReading(row);
        return true;
    }
    // Said once the transaction is over; the row shows again what it showed.
    if (end == NewBillEnd::BeyondLimit)
        MsgInfo(Money::limitText());
    else if (end == NewBillEnd::NoRow)
        MsgInfo(kSaveFailed);
    restoreRow(row, before);
    // Another workstation may have billed the customer meanwhile: the row
    // shows what is stored.
    if (end == NewBillEnd::NoRow)
        reloadRow(row);
    focusGrid();
    spList->SetActiveCell(rgCurrent, row);
    return false;
}

bool FrmTradeV::readingEdit(int row)
{
    // The row stays coloured while the question is open.
    ChBackColor(-1);
    const bool yes =
        MsgYesNo(QStringLiteral("당월검침량을 수정하시겠습니까?   "), QString(), true) == vbYes;
    ChBackColor(0);
    if (!yes) {
        restoreCell(rgCurrent, row);
        return false;
    }
    const qint64 customer = SpreadGetText(spList, rgCustomer, row).toLongLong();
    VolumeBillInput in;
    // Worked out only from options and a charge that could be read.
    bool read = m_optionsRead || loadLateFeeOptions();
    in.method = g_iDelayMethod;
    if (read && in.method == DelayOnLastBill)
        read = lastMonthCharge(customer, in.lastCharge);
    if (!read) {
        restoreRow(row, m_rowBefore);
        focusGrid();
        spList->SetActiveCell(rgCurrent, row);
        return false;
    }
    // Unlike a new bill, the arrears and management fee are kept from the bill as shown, not read
    // again.
    in.arrears = cellMoney(rgArrears, row);
    in.manage = cellMoney(rgManage, row);
    if (!showBill(row, in)) {
        MsgInfo(Money::limitText());
        restoreRow(row, m_rowBefore);
        focusGrid();
        spList->SetActiveCell(rgCurrent, row);
        return false;
    }
    // A changed reading also moves the end and reading dates to the window's date.
    const QString readDate = VolumeGridDate(htDate->Text());
    spList->SetText(rgEnd, row, readDate);
    spList->SetText(rgReadDate, row, readDate);
    moveToNextReading(row);
    return true;
}

bool FrmTradeV::SaveReadingRow(qint64 &code, int col, int row, int mode)
{
    auto money = [&](int c) { return QVariant(cellMoney(c, row).toDouble()); };
    auto date = [&](int c) { return QVariant(VolumeDbDate(SpreadGetText(spList, c, row))); };
    const QString now = nowText();
    long written = 0;
    // Mode 1 inserts a new bill, and any other mode updates the column that was edited.
    if (mode == 1) {
        // A second bill of the customer and month is refused by the unique
        // index: no row is written then.
        written = ExecSQLBind(
            QStringLiteral("INSERT OR IGNORE INTO salevolume (f_custom, imon, fregage, ngage, "
                           "usegage, usebill, uncost, delay, manage, total, vdate, sdate, edate, "
                           "f_staff, lastouch, vgover, vcost) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {SpreadGetText(spList, rgCustomer, row).toLongLong(), BillingMonth(), money(rgPrevious),
             money(rgCurrent), money(rgUsage), money(rgCharge), money(rgArrears), money(rgDelay),
             money(rgManage), money(rgTotal), date(rgReadDate), date(rgStart), date(rgEnd),
             SpreadGetText(spList, rgStaffCode, row), now, SpreadGetText(spList, rgGover, row),
             money(rgUnitPrice)});
        if (written > 0) {
            code = LastIdentity();
            // The new code and a "0" printed flag turn the row into a billed one, so GetBillCode
            // finds it.
            spList->SetFloat(rgBillCode, row, double(code));
            spList->SetText(rgPrinted, row, QStringLiteral("0"));
        }
        // The caller tells the failure once its transaction is over.
        return written > 0;
    }

    QStringList sets;
    QVariantList values;
    switch (col) {
    case rgPrevious:
    case rgCurrent:
        // A reading edit stores the total from the new charge and late fee plus the stored arrears
        // and management fee. For example, a charge of 60,000, a late fee of 0, stored arrears of
        // 10,000 and a management fee of 5,000 give 75,000.
        sets << QStringLiteral("fregage = ?") << QStringLiteral("ngage = ?")
             << QStringLiteral("usegage = ?") << QStringLiteral("usebill = ?")
             << QStringLiteral("delay = ?") << QStringLiteral("total = ? + uncost + ? + manage")
             << QStringLiteral("edate = ?") << QStringLiteral("vdate = ?");
        // money(rgCharge) and money(rgDelay) appear twice, once for their own columns and once for
        // the total expression.
        values << money(rgPrevious) << money(rgCurrent) << money(rgUsage) << money(rgCharge)
               << money(rgDelay) << money(rgCharge) << money(rgDelay) << date(rgEnd)
               << date(rgReadDate);
        break;
    case rgDelay:
        // A late-fee or management-fee edit rebuilds the total from the other stored parts.
        sets << QStringLiteral("delay = ?")
             << QStringLiteral("total = usebill + uncost + ? + manage");
        values << money(rgDelay) << money(rgDelay);
        break;
    case rgManage:
        sets << QStringLiteral("manage = ?")
             << QStringLiteral("total = usebill + uncost + delay + ?");
        values << money(rgManage) << money(rgManage);
        break;
    case rgReader:
        sets << QStringLiteral("f_staff = ?");
        values << SpreadGetText(spList, rgStaffCode, row);
        break;
    case rgStart:
        sets << QStringLiteral("sdate = ?");
        values << date(rgStart);
        break;
    case rgEnd:
        sets << QStringLiteral("edate = ?");
        values << date(rgEnd);
        break;
    case rgReadDate:
        sets << QStringLiteral("vdate = ?");
        values << date(rgReadDate);
        break;
    default:
        return false;
    }
    // An end date put right by the date-order check goes with this edit.
    if (m_endCorrected && col != rgPrevious && col != rgCurrent && col != rgEnd) {
        sets << QStringLiteral("edate = ?");
        values << date(rgEnd);
    }
    sets << QStringLiteral("lastouch = ?");
    // The bill code is the last value, for the WHERE clause.
    values << now << code;
    const WriteEnd end =
        WriteOne(QStringLiteral("UPDATE salevolume SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE code = ?"),
                 values);
    if (end == WriteEnd::Stored) {
        // The stored total, worked out from the stored parts.
        // One that could not be read leaves the total as worked out.
        const Read<QVariant> total =
            GetValue(QStringLiteral("SELECT total FROM salevolume WHERE code = ?"), {code});
        // The grid shows the total as the database worked it out from its own parts.
        if (total.ok())
            putMoney(rgTotal, row, Money::fromDouble(total.value().toDouble()));
        return true;
    }
    // The row shows what is stored: as it was before the edit when the
    // write could not run (its box has said why), else as read again.
    restoreRow(row, m_rowBefore);
    if (end == WriteEnd::NoRow) {
        MsgInfo(kSaveFailed);
        reloadRow(row);
    }
    focusGrid();
    return false;
}

bool FrmTradeV::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        // Handles only a key press sent to this window, or to one of its children, that is the
        // focus widget. The application filter also sees the event when it goes on to parents, so
        // one key press runs its command once.
        const bool mine = w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this);
        if (mine) {
            auto *key = static_cast<QKeyEvent *>(event);
            QPushButton *target = nullptr;
            switch (key->key()) {
            case Qt::Key_F4:
                target = btnRecDel;
                break;
            case Qt::Key_F5:
                target = btnQuery;
                break;
            case Qt::Key_F7:
                target = btnPrint;
                break;
            case Qt::Key_F8:
                target = btnExcel;
                break;
            default:
                break;
            }
            if (target) {
                runCommand(target);
                // A handled key is consumed, so the focused widget never sees it.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmTradeV::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Below the minimum size nothing is laid out again.
    if (!FormMinSize(this, int(PixelsToTwipsX(SSPanel1->width(), this)) + 700, 5000))
        return;
    const double w = PixelsToTwipsX(width(), this);
    const double h = PixelsToTwipsY(height(), this);
    pnlTop->resize(width(), pnlTop->height());
    QPushButton *right[6] = {btnClose, btnExcel, btnPrint, btnRecDel, btnGiro, btnInCost};
    for (int n = 1; n <= 6; ++n)
        AlignButtonRight(right[n - 1], w, n);
    btnMove->move(btnInCost->x() - btnMove->width() - TwipsToPixelsX(30, this), btnMove->y());
    btnVolumOption->move(btnMove->x() - btnVolumOption->width() - TwipsToPixelsX(30, this),
                         btnVolumOption->y());
    pnlMain->resize(width(), pnlMain->height());
    // The grid stays 105 twips narrower than the window, the same margin used for its height
    // below.
    spList->resize(TwipsToPixelsX(w - 105, this), spList->height());
    pnlBottom->resize(pnlMain->width() - pnlBottom->x(), pnlBottom->height());
    const double mainTop = PixelsToTwipsY(pnlMain->y(), this);
    // The main panel and grid are stretched to the bottom only when more than the margin is left
    // below the panel's top.
    if (h - mainTop > 105) {
        pnlMain->resize(pnlMain->width(), TwipsToPixelsY(h - mainTop, this));
        spList->resize(spList->width(), TwipsToPixelsY(h - mainTop - 105, this));
    }
}

void FrmTradeV::closeEvent(QCloseEvent *event)
{
    // Ends an open cell edit, so a typed value is handled before the window closes.
    EndGridEdit();
    // The layout is saved only when it differs from the default size set before the stored layout
    // was applied.
    if (QRect(x(), y(), width(), height()) != m_loadGeometry)
        SaveFormIni(this, QString());
    QWidget::closeEvent(event);
}
