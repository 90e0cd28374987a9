/*
 * Runs the metered-volume collection window. A top bar chooses the customer kind, the building and
 * one customer. On the left, the customers whose metered balance is not zero are listed above the
 * collections booked in a date period. On the right sit a payment-file import and a panel that
 * books or corrects one collection. Moving to an unpaid row, or using the previous and next
 * buttons, fills the panel through fillFromCustomer. btnSave_Click then stores it through
 * SaveVolumeInCost, inserting in m_entryMode 1 or updating in mode 2, which btnRecEdit_Click sets.
 * Each write runs inside a TransGuard and ends in a WriteEnd that tells stored, no row, or already
 * explained by a box.
 */
#include "metered/FrmVInCost.h"

#include "controls/AmountBox.h"
#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/modDate.h"
#include "controls/modExcel_sp.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/OptionColour.h"
#include "controls/SingleInstance.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmHelp.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modVolumeBalance.h"
#include "data/modWriteEnd.h"
#include "data/Recordset.h"
#include "data/SqlStatements.h"
#include "metered/modGiroFile.h"
#include "metered/VolumeKindOptions.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"
#include "printing/cFpPreview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Shown when a write ended with no row changed, and when an import run stored nothing without a
// box of its own having been shown.
const QString kSaveFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
// The import log lives in the payment folder itself. Before each run, an existing log is copied to
// the second name and removed, so exactly one earlier run's log is kept beside the new one.
const QString kLogName = QStringLiteral("수납파일로그.txt");
const QString kOldLogName = QStringLiteral("수납파일로그0.txt");
// Subfolder of the payment folder that receives a copy of each new payment file before any of its
// rows is booked.
const QString kBackupFolder = QStringLiteral("수납파일백업");

// Makes a button placed in twips relative to its parent, 375 twips high unless given. With
// TabFocus a mouse click does not take the focus, so a money box being typed in keeps it and never
// gets its LostFocus. That is why btnSave_Click completes such a box itself.
QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top,
                    int width, int height = 375)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(TwipsRect(left, top, width, height, parent));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Plain caption placed in twips inside its parent, 270 twips high by default.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height = 270)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(left, top, width, height, parent));
    return l;
}

// Raised, centred caption panel that heads a row of the entry panel or the e-payment area.
QLabel *captionPanel(QWidget *parent, const QString &text, int left, int top, int width,
                     int height = 330)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setGeometry(TwipsRect(left, top, width, height, parent));
    return l;
}

// Sunken, right-aligned panel that shows a computed value (balance, balance after, import total).
// The user cannot type into it, so every value it shows is set by code.
QLabel *valuePanel(QWidget *parent, const char *name, int left, int top, int width,
                   int height = 330)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(TwipsRect(left, top, width, height, parent));
    return l;
}

// Bold 300-twip caption used above each grid and each right-hand area.
QLabel *gridTitle(QWidget *parent, const QString &text, int left, int top, int width)
{
    QLabel *l = captionPanel(parent, text, left, top, width, 300);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Both colour roles are set, so the colour holds whether the widget draws its text with Text or
// with WindowText.
void colourText(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}
} // namespace

// At most one window exists. SingleInstance builds it on the first call and returns the same
// window until the destructor releases it.
FrmVInCost *FrmVInCost::instance()
{
    return SingleInstance<FrmVInCost>::get([] { return new FrmVInCost; });
}

// Answers without creating the window.
bool FrmVInCost::exists()
{
    return SingleInstance<FrmVInCost>::exists();
}

// The order matters. Controls must exist before the grids and lists are prepared. m_ready is set
// only after LoadEntryLists, so the building box is first filled with kind -1 and the building
// Click handler cannot refresh the list half-built.
FrmVInCost::FrmVInCost()
{
    setObjectName(QStringLiteral("FrmVInCost"));
    // Closing deletes the window; its destructor releases the single instance, so the next
    // instance() builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("체적수금"));
    buildControls();
    // Designed size of 15300 by 9195 twips, turned into pixels for this screen.
    resize(TwipsToPixelsX(15300, this), TwipsToPixelsY(9195, this));
    FormInit(this, true);
    InitCollectGrids();
    LoadEntryLists();
    InitEntryFields();
    // The payment path is set only through btnPath_Click, which checks that a payment file was
    // chosen.
    htPath->setLocked(true);
    ClearEntryPanel();
    m_ready = true;
    // setChecked does not emit clicked, so the kind handler is called directly. It fills the
    // building box for the "all" option and reads the unpaid list.
    optKind[2]->setChecked(true);
    optKind_Click(2);
    // Reads the collections of today's period, which InitEntryFields has just set.
    RefreshInCostList();
    // Installed on the application, so key presses reach eventFilter whichever child has the
    // focus; eventFilter then keeps only those of this window.
    qApp->installEventFilter(this);
}

FrmVInCost::~FrmVInCost()
{
    // Removed before the instance is released, so no event reaches a window being destroyed.
    qApp->removeEventFilter(this);
    SingleInstance<FrmVInCost>::release();
}

// Creates every control at its designed twips position, relative to the panel it sits in. It then
// lays the panels out so the two grids stretch with the window, connects the handlers and sets the
// tab order.
void FrmVInCost::buildControls()
{
    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFrameShape(QFrame::StyledPanel);
    pnlTop->setGeometry(TwipsRect(0, 0, 15180, 480, this));
    label(pnlTop, QStringLiteral("거래처검색:"), 90, 100, 1050);
    const QString kinds[3] = {QStringLiteral("일반체적"), QStringLiteral("다세대체적"),
                              QStringLiteral("전체")};
    // The "all" option sits leftmost at 1150 twips, ahead of the two specific kinds; the tab order
    // below starts from it too.
    const int kindLeft[3] = {1950, 3150, 1150};
    const int kindWidth[3] = {1150, 1300, 750};
    // The group makes the three kind options exclusive of one another.
    auto *kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optKind[i] = new QRadioButton(kinds[i], pnlTop);
        optKind[i]->setObjectName(QStringLiteral("optKind%1").arg(i));
        optKind[i]->setGeometry(TwipsRect(kindLeft[i], 100, kindWidth[i], 270, pnlTop));
        kindGroup->addButton(optKind[i]);
        // clicked fires on user action only, so the constructor's setChecked does not trigger it.
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { optKind_Click(i); });
    }
    cmbStruct = new HCCombo(pnlTop);
    cmbStruct->setObjectName(QStringLiteral("cmbStruct"));
    cmbStruct->setGeometry(TwipsRect(4500, 60, 2300, 345, pnlTop));
    htData = new HCText(pnlTop);
    htData->setObjectName(QStringLiteral("htData"));
    htData->setGeometry(TwipsRect(6900, 60, 2300, 330, pnlTop));
    htData->setIMEMode(10);
    // The small button beside the search box runs the customer search, as Enter in that box does.
    btnCharge = button(pnlTop, "btnCharge", QStringLiteral("…"), 9230, 60, 330, 330);
    // The unpaid list's query button; F5 in eventFilter does the same.
    btnQuery[0] = button(pnlTop, "btnQuery0", QStringLiteral("조회 F5"), 10530, 45, 1125);
    btnPrint = button(pnlTop, "btnPrint", QStringLiteral("인쇄 F7"), 11685, 45, 1125);
    btnExcel = button(pnlTop, "btnExcel", QStringLiteral("엑셀 F8"), 12840, 45, 1125);
    btnClose = button(pnlTop, "btnClose", QStringLiteral("닫기 &C"), 13995, 45, 1125);

    // Left: the unpaid list above, the collections list below.
    QLabel *unpaidTitle = gridTitle(this, QStringLiteral("체적미수현황"), 0, 510, 10200);
    spList[0] = new SpreadGrid(this);
    spList[0]->setObjectName(QStringLiteral("spList0"));
    spList[0]->setGeometry(TwipsRect(0, 810, 10200, 3450, this));
    auto *bar = new QFrame(this);
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setGeometry(TwipsRect(0, 4290, 10200, 480, this));
    label(bar, QStringLiteral("기간검색:"), 90, 100, 900);
    htTerm = new HCTerm(bar);
    htTerm->setObjectName(QStringLiteral("htTerm"));
    htTerm->setGeometry(TwipsRect(1000, 60, 3400, 345, bar));
    // When ticked, the collections list is narrowed by the same customer or building filter as the
    // unpaid list.
    chkCusTogether = new QCheckBox(QStringLiteral("거래처 수금현황 검색"), bar);
    chkCusTogether->setObjectName(QStringLiteral("chkCusTogether"));
    chkCusTogether->setGeometry(TwipsRect(4500, 100, 2200, 270, bar));
    // Reads the collections list; F3 does the same.
    btnQuery[1] = button(bar, "btnQuery1", QStringLiteral("조회 F3"), 6750, 45, 1100);
    btnRecEdit = button(bar, "btnRecEdit", QStringLiteral("수정 &E"), 7880, 45, 1100);
    btnRecDel = button(bar, "btnRecDel", QStringLiteral("삭제 F4"), 9010, 45, 1100);
    {
        // The delete button's text is drawn red.
        QPalette p = btnRecDel->palette();
        p.setColor(QPalette::ButtonText, Qt::red);
        btnRecDel->setPalette(p);
    }
    QLabel *collectTitle = gridTitle(this, QStringLiteral("체적수금현황"), 0, 4800, 10200);
    spList[1] = new SpreadGrid(this);
    spList[1]->setObjectName(QStringLiteral("spList1"));
    spList[1]->setGeometry(TwipsRect(0, 5100, 10200, 4000, this));

    // Right, top: the e-payment area.
    auto *epay = new QFrame(this);
    epay->setObjectName(QStringLiteral("pnlEPay"));
    epay->setFrameShape(QFrame::StyledPanel);
    epay->setGeometry(TwipsRect(10260, 510, 4920, 2520, this));
    gridTitle(epay, QStringLiteral("전 자 수 납 처 리"), 60, 60, 4800);
    captionPanel(epay, QStringLiteral("총수금액"), 60, 450, 1100);
    // Total of the last payment-file import. refillEntryPanel keeps it when the panel empties;
    // btnPath_Click clears it when a new file is chosen.
    pnlValue[4] = valuePanel(epay, "pnlValue4", 1190, 450, 2200);
    // Starts the payment-file import of the folder in the path box.
    btnAutoIncost = button(epay, "btnAutoIncost", QStringLiteral("전자수납"), 3450, 430, 1400);
    captionPanel(epay, QStringLiteral("수 금 원"), 60, 870, 1100);
    cmbEStaff = new HCCombo(epay);
    cmbEStaff->setObjectName(QStringLiteral("cmbEStaff"));
    cmbEStaff->setGeometry(TwipsRect(1190, 860, 2200, 345, epay));
    btnHelp = button(epay, "btnHelp", QStringLiteral("도움말"), 3450, 850, 1400);
    auto *reminder = label(epay, QStringLiteral("*수납파일만 넣어주세요."), 60, 1300, 4700);
    colourText(reminder, QColor(0, 0, 255));
    // Picks a payment file; its folder becomes the import folder.
    btnPath = button(epay, "btnPath", QStringLiteral("수납파일경로"), 60, 1650, 1400);
    htPath = new HCText(epay);
    htPath->setObjectName(QStringLiteral("htPath"));
    htPath->setGeometry(TwipsRect(1490, 1670, 3370, 330, epay));

    // Right, below: one collection.
    auto *entry = new QFrame(this);
    entry->setObjectName(QStringLiteral("pnlEntry"));
    entry->setFrameShape(QFrame::StyledPanel);
    entry->setGeometry(TwipsRect(10260, 3060, 4920, 6040, this));
    gridTitle(entry, QStringLiteral("체 적 수 금 처 리"), 60, 60, 4800);
    // Nine caption rows, 450 twips apart from 480. The top lambda below puts each field beside its
    // caption: top(3) is 480 + 3 × 450 = 1830, the amount row.
    const QString captions[9] = {
        QStringLiteral("수금일자"), QStringLiteral("거 래 처"), QStringLiteral("총미수금"),
        QStringLiteral("수 금 액"), QStringLiteral("D      C"), QStringLiteral("잔     액"),
        QStringLiteral("수금구분"), QStringLiteral("수 금 원"), QStringLiteral("메     모")};
    for (int i = 0; i < 9; ++i)
        captionPanel(entry, captions[i], 60, 480 + i * 450, 1300);
    const int fieldLeft = 1390;
    const int fieldWidth = 3470;
    auto top = [](int i) { return 480 + i * 450; };
    htDate = new HCDate(entry);
    htDate->setObjectName(QStringLiteral("htDate"));
    htDate->setGeometry(TwipsRect(fieldLeft, top(0), 2000, 345, entry));
    pnlValue[0] = valuePanel(entry, "pnlValue0", fieldLeft, top(1), fieldWidth);
    pnlValue[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnlValue[1] = valuePanel(entry, "pnlValue1", fieldLeft, top(2), fieldWidth);
    colourText(pnlValue[1], QColor(128, 0, 128));
    // Box 0 is the amount collected, box 1 the DC amount, and box 2 the memo (rows 3, 4 and 8).
    for (int i = 0; i < 3; ++i) {
        htField[i] = new HCText(entry);
        htField[i]->setObjectName(QStringLiteral("htField%1").arg(i));
    }
    htField[0]->setGeometry(TwipsRect(fieldLeft, top(3), fieldWidth, 330, entry));
    htField[1]->setGeometry(TwipsRect(fieldLeft, top(4), fieldWidth, 330, entry));
    htField[2]->setGeometry(TwipsRect(fieldLeft, top(8), fieldWidth, 330, entry));
    // The two money boxes share one input type and show digit grouping.
    for (int i = 0; i < 2; ++i) {
        htField[i]->setAcceptType(1);
        htField[i]->setShowSeparate(true);
    }
    htField[0]->setForeColor(QColor(0, 0, 255));
    htField[2]->setMaxLength(100);
    // Invisible box holding the collection code: the row being edited, or the collection just
    // inserted.
    htCode = new HCText(entry);
    htCode->setObjectName(QStringLiteral("htCode"));
    htCode->setVisible(false);
    // Balance left after the amount and DC, worked out by amountLeft and by the save.
    pnlValue[2] = valuePanel(entry, "pnlValue2", fieldLeft, top(5), fieldWidth);
    cmbBill = new HCCombo(entry);
    cmbBill->setObjectName(QStringLiteral("cmbBill"));
    cmbBill->setGeometry(TwipsRect(fieldLeft, top(6), fieldWidth, 345, entry));
    cmbStaff = new HCCombo(entry);
    cmbStaff->setObjectName(QStringLiteral("cmbStaff"));
    cmbStaff->setGeometry(TwipsRect(fieldLeft, top(7), fieldWidth, 345, entry));
    // Previous and next step through the unpaid list, wrapping at both ends.
    btnVector[0] = button(entry, "btnVector0", QStringLiteral("◀"), 60, 5500, 500);
    btnVector[1] = button(entry, "btnVector1", QStringLiteral("▶"), 590, 5500, 500);
    // Stores the panel; F2 does the same.
    btnSave = button(entry, "btnSave", QStringLiteral("저장 F2"), 3560, 5500, 1300);

    // The panels keep their controls where they were designed; the window
    // lays the panels out so that the two lists take what room there is.
    auto designed = [this](QWidget *w, int twipsWidth, int twipsHeight) {
        w->setMinimumSize(TwipsToPixelsX(twipsWidth, this), TwipsToPixelsY(twipsHeight, this));
    };
    designed(pnlTop, 15180, 480);
    pnlTop->setFixedHeight(TwipsToPixelsY(480, this));
    designed(bar, 10200, 480);
    bar->setFixedHeight(TwipsToPixelsY(480, this));
    for (QLabel *title : {unpaidTitle, collectTitle}) {
        title->setMinimumWidth(TwipsToPixelsX(10200, this));
        title->setFixedHeight(TwipsToPixelsY(300, this));
    }
    // Each grid is at least 1800 twips high; the stretch factors below share the remaining height
    // equally between them.
    for (SpreadGrid *g : spList)
        designed(g, 10200, 1800);
    // The e-payment area never changes size. The entry panel keeps its width but takes the height
    // left below it.
    epay->setFixedSize(TwipsToPixelsX(4920, this), TwipsToPixelsY(2520, this));
    designed(entry, 4920, 6040);
    entry->setFixedWidth(TwipsToPixelsX(4920, this));
    const int gap = TwipsToPixelsY(30, this);
    auto *left = new QVBoxLayout;
    left->setSpacing(gap);
    left->addWidget(unpaidTitle);
    left->addWidget(spList[0], 1);
    left->addWidget(bar);
    left->addWidget(collectTitle);
    left->addWidget(spList[1], 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(gap);
    right->addWidget(epay);
    right->addWidget(entry, 1);
    auto *body = new QHBoxLayout;
    body->setSpacing(TwipsToPixelsX(60, this));
    // Only the left column stretches, so extra width goes to the grids and the right-hand panels
    // keep their designed width.
    body->addLayout(left, 1);
    body->addLayout(right);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(gap);
    outer->addWidget(pnlTop);
    outer->addLayout(body, 1);

    // A building choice refreshes the unpaid list, but not while the constructor is still filling
    // the box.
    connect(cmbStruct, &HCCombo::Click, this, [this] {
        if (m_ready)
            RefreshUnCostList();
    });
    connect(btnCharge, &QPushButton::clicked, this, [this] { btnCharge_Click(); });
    // Enter (key code 13) in the search box runs the same search as the button beside it.
    connect(htData, &HCText::KeyPress, this, [this](int &k) {
        if (k == 13) {
            k = 0;
            btnCharge_Click();
        }
    });
    // Typing forgets the customer or building kept by the last search. With text left in the box,
    // customerFilter then filters by customer code 0 until a new search keeps a customer. Text set
    // by the window itself is marked by m_settingText and keeps them.
    connect(htData, &HCText::Change, this, [this] {
        if (!m_settingText) {
            m_keptCustomer = 0;
            m_keptStruct = 1;
        }
    });
    connect(btnQuery[0], &QPushButton::clicked, this, [this] { RefreshUnCostList(); });
    connect(btnQuery[1], &QPushButton::clicked, this, [this] { RefreshInCostList(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { printList(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { exportList(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(chkCusTogether, &QCheckBox::clicked, this, [this] { chkCusTogether_Click(); });
    connect(btnRecEdit, &QPushButton::clicked, this, [this] { btnRecEdit_Click(); });
    connect(btnRecDel, &QPushButton::clicked, this, [this] { RecDelete(); });
    connect(btnAutoIncost, &QPushButton::clicked, this, [this] { btnAuto_Click(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelp_Click(); });
    connect(btnPath, &QPushButton::clicked, this, [this] { btnPath_Click(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    // Leaving the amount or DC box works out the balance after again.
    for (int i = 0; i < 2; ++i) {
        connect(btnVector[i], &QPushButton::clicked, this, [this, i] { btnVector_Click(i); });
        connect(htField[i], &HCText::LostFocus, this, [this, i] { amountLeft(i); });
    }
    // A cell move to a data row fills the panel from that customer. Code that moves the cell
    // itself blocks this signal and fills the panel explicitly.
    connect(spList[0], &SpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool &) {
        if (newRow >= 1)
            chooseCustomer(newRow);
    });

    // Tab runs from the "all" option across the top bar, down the left lists, then through the
    // right-hand areas to the save button.
    setTabOrder(optKind[2], optKind[0]);
    setTabOrder(optKind[0], optKind[1]);
    setTabOrder(optKind[1], cmbStruct);
    setTabOrder(cmbStruct, htData);
    setTabOrder(htData, btnCharge);
    setTabOrder(btnCharge, btnQuery[0]);
    setTabOrder(btnQuery[0], btnPrint);
    setTabOrder(btnPrint, btnExcel);
    setTabOrder(btnExcel, btnClose);
    setTabOrder(btnClose, spList[0]);
    setTabOrder(spList[0], htTerm);
    setTabOrder(htTerm, chkCusTogether);
    setTabOrder(chkCusTogether, btnQuery[1]);
    setTabOrder(btnQuery[1], btnRecEdit);
    setTabOrder(btnRecEdit, btnRecDel);
    setTabOrder(btnRecDel, spList[1]);
    setTabOrder(spList[1], btnAutoIncost);
    setTabOrder(btnAutoIncost, cmbEStaff);
    setTabOrder(cmbEStaff, btnHelp);
    setTabOrder(btnHelp, btnPath);
    setTabOrder(btnPath, htDate);
    setTabOrder(htDate, htField[0]);
    setTabOrder(htField[0], htField[1]);
    setTabOrder(htField[1], cmbBill);
    setTabOrder(cmbBill, cmbStaff);
    setTabOrder(cmbStaff, htField[2]);
    setTabOrder(htField[2], btnVector[0]);
    setTabOrder(btnVector[0], btnVector[1]);
    setTabOrder(btnVector[1], btnSave);
}

namespace
{
// Widens a date column, when its designed width is narrower, so that a whole
// "YYYY-MM-DD" shows in the grid's font with the cell's margins.
void fitDateColumn(SpreadGrid *g, int col)
{
    // Eight pixels are added for the cell margins. A designed width that is already wide enough is
    // left alone, so the column never narrows.
    const int needed = g->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 8;
    if (g->ColWidthToPixels(g->ColWidth(col)) < needed)
        g->SetColWidth(col, g->PixelsToColWidth(needed));
}
} // namespace

void FrmVInCost::InitCollectGrids()
{
    // The amount decimals setting is bounded to 0..Money::MaxDecimals, so an out-of-range setting
    // cannot give a negative or overlong decimals count.
    const int dec = int(qBound(0L, g_lAmountDecimals, long(Money::MaxDecimals)));
    SpreadGrid *u = spList[0];
    CommonSpreadDesign(u, true, true, true, true, true);
    u->SetMaxCols(ucColumnCount);
    // Index 0 stays empty, so each array index equals its 1-based grid column; column 0 is the row
    // header.
    const char *uHeads[ucColumnCount + 1] = {"",           "거래처명",  "전화번호", "총미수금액",
                                             "최종검침일", "담당자",    "메모",     "고객코드",
                                             "수금방법",   "담당자코드"};
    const double uWidths[ucColumnCount + 1] = {0,    21.87, 13.58, 13.75, 9.75,
                                               8.33, 13.33, 9,     9.25,  9};
    for (int c = 1; c <= ucColumnCount; ++c) {
        u->SetText(c, 0, QString::fromUtf8(uHeads[c]));
        u->SetColWidth(c, uWidths[c]);
    }
    // Hidden columns carry what the panel needs from a row: the customer code, the billing way and
    // the collector code.
    u->SetColHidden(ucCustomer, true);
    u->SetColHidden(ucBillWay, true);
    u->SetColHidden(ucStaffCode, true);
    SetNumberCell(u, ucBalance, dec, true, -1, true, false);
    // The last reading date must show whole.
    fitDateColumn(u, ucLastRead);

    SpreadGrid *l = spList[1];
    CommonSpreadDesign(l, true, true, true, true, true);
    l->SetMaxCols(icColumnCount);
    // The order of these heads is the order that retotalCollections' added list must follow, one
    // entry per column from 1 to 12.
    const char *lHeads[icColumnCount + 1] = {
        "",     "수금일자", "거래처명", "수금구분",     "입금액",           "DC",        "담당자",
        "메모", "수금코드", "고객코드", "수금구분코드", "수금당시총미수금", "담당자코드"};
    const double lWidths[icColumnCount + 1] = {0,     9.75, 21.87, 7.5,  9.83,  9.83, 8.33,
                                               13.33, 9,    9,     9.25, 17.12, 9};
    for (int c = 1; c <= icColumnCount; ++c) {
        l->SetText(c, 0, QString::fromUtf8(lHeads[c]));
        l->SetColWidth(c, lWidths[c]);
    }
    // Hidden keys: the collection code (0 on total rows), the customer code and the collector
    // code.
    l->SetColHidden(icCode, true);
    l->SetColHidden(icCustomer, true);
    l->SetColHidden(icStaffCode, true);
    fitDateColumn(l, icDate);
    // The three money columns share the amount decimals; the balance at collection time is among
    // them.
    for (int c : {icAmount, icDiscount, icBefore})
        SetNumberCell(l, c, dec, true, -1, true, false);
}

// The two billing kinds carry codes "0" and "1". The save stores the list index as ikind, and
// fillFromCustomer picks index 1 only for billing way 1.
void FrmVInCost::LoadEntryLists()
{
    cmbBill->Clear();
    cmbBill->AddItem(QStringLiteral("현금"), -1, QStringLiteral("0"));
    cmbBill->AddItem(QStringLiteral("지로"), -1, QStringLiteral("1"));
    cmbBill->setListIndex(0);
    // Read without a check here; staffListsReady reads again before any save or import when this
    // read failed.
    loadStaffLists();
    loadBuildings();
}

// Fills the collector boxes of the panel and of the e-payment area from one read. After a failed
// read both are empty with no selection, and m_staffRead stays false so a later save or import
// reads again.
bool FrmVInCost::loadStaffLists()
{
    Recordset rs;
    const Read<int> rows =
        OpenRecordset(rs, QStringLiteral("SELECT code, name FROM local_user ORDER BY code"));
    const int count = rows.ok() ? rows.value() : 0;
    cmbStaff->Clear();
    cmbEStaff->Clear();
    for (int r = 0; r < count; ++r) {
        cmbStaff->AddItem(rs.value(r, 1).toString(), -1, rs.value(r, 0).toString());
        cmbEStaff->AddItem(rs.value(r, 1).toString(), -1, rs.value(r, 0).toString());
    }
    CloseObject(rs);
    cmbStaff->setListIndex(cmbStaff->ListCount() > 0 ? 0 : -1);
    cmbEStaff->setListIndex(cmbEStaff->ListCount() > 0 ? 0 : -1);
    m_staffRead = rows.ok();
    return m_staffRead;
}

// When the code is in the list it is selected. Otherwise nothing is selected, but Text2 keeps the
// code, so a save writes the same collector code back.
void FrmVInCost::showCollector(const QString &code)
{
    if (cmbStaff->FindCODE(code, true) >= 0)
        return;
    cmbStaff->setListIndex(-1);
    cmbStaff->setText2(code);
}

// True at once when the lists were read. Otherwise it reads them again and, on success, selects
// the collector the panel was filled with.
bool FrmVInCost::staffListsReady()
{
    if (m_staffRead)
        return true;
    // Read again; a read that fails again has said why.
    if (!loadStaffLists())
        return false;
    // The collector the panel was filled with, now that it can be chosen.
    showCollector(m_panelStaff);
    return true;
}

// Before m_ready the loop does not run and kind stays -1. Afterwards kind is the checked option's
// index, or -1 when none is checked.
bool FrmVInCost::loadBuildings()
{
    int kind = -1;
    for (int i = 0; m_ready && i < 3; ++i) {
        if (optKind[i]->isChecked())
            kind = i;
    }
    // A failed read leaves m_buildingsRead false; RefreshUnCostList then retries it.
    m_buildingsRead = LoadBuildingBox(cmbStruct, kind);
    return m_buildingsRead;
}

// Empties the search box without the Change handler reacting. It drops the kept customer and sets
// the period and collection date to today.
void FrmVInCost::InitEntryFields()
{
    m_settingText = true;
    htData->setText(QString());
    m_settingText = false;
    m_keptCustomer = 0;
    m_keptStruct = 1;
    const QString today = DateText(Clock::today());
    htTerm->setText1(today);
    htTerm->setText2(today);
    htDate->setText(today);
}

// Empties the displays, the e-payment total included, and the three boxes. The customer, balance
// and mode fields are not touched; refillEntryPanel resets those itself.
void FrmVInCost::ClearEntryPanel()
{
    for (int i : {0, 1, 2, 4})
        pnlValue[i]->clear();
    for (int i = 0; i < 3; ++i)
        htField[i]->setText(QString());
}

// hstyle 0 shows the company name. Any other style joins building, dong and ho with spaces: "A",
// "101", "1203" gives "A 101 1203".
QString FrmVInCost::displayName(int hstyle, const QString &company, const QString &apt,
                                const QString &dong, const QString &ho) const
{
    return hstyle == 0 ? company : apt + QLatin1Char(' ') + dong + QLatin1Char(' ') + ho;
}

// Fills the building box for the chosen kind, colours the chosen option and reads the unpaid list
// again.
void FrmVInCost::optKind_Click(int index)
{
    SetBuildingBoxByKind(cmbStruct, index);
    ColourChosenOption(optKind, index, this);
    RefreshUnCostList();
}

// No filter when the search box is empty. A kept building of 1 is this window's value for "none
// kept", so the kept customer code is used. Any other value filters by that building: a search
// that kept building 7 appends 7 and " AND c.f_struct = ?". The value goes in the same order as
// the placeholder.
QString FrmVInCost::customerFilter(QVariantList &values) const
{
    if (htData->Text().isEmpty())
        return QString();
    if (m_keptStruct == 1) {
        values << m_keptCustomer;
        return QStringLiteral(" AND c.code = ?");
    }
    values << m_keptStruct;
    return QStringLiteral(" AND c.f_struct = ?");
}

namespace
{
// Reads a list's rows under the wait cursor before its grid is touched (no
// SQL reads no row). A read that failed has said why in its box: the grid
// keeps what it showed, the cursor is back and -1 comes back. Otherwise the
// grid is emptied for the rows with drawing held off, the cursor stays until
// the caller has filled it, and the active cell to return to is kept.
int readRows(SpreadGrid *g, Recordset &rs, const QString &sql, const QVariantList &values,
             int *activeCol, int *activeRow)
{
    // The wait cursor is set before the read and, on success, stays set; the caller restores it
    // after filling the grid.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty query reads nothing and counts 0 rows, so the grid is emptied without touching the
    // database.
    const Read<int> rows = sql.isEmpty() ? Read<int>(0) : OpenRecordset(rs, sql, values);
    if (rows.failed()) {
        QApplication::restoreOverrideCursor();
        return -1;
    }
    const int count = rows.value();
    g->SetReDraw(false);
    *activeCol = qMax(1, g->ActiveCol());
    *activeRow = g->ActiveRow();
    // Rows are dropped only after the read succeeded, so a failed read leaves the old rows on
    // screen.
    g->SetMaxRows(0);
    return count;
}
} // namespace

// Builds the unpaid list. Returns false only when the read failed; the old rows then stay.
// Otherwise it returns true, even when nothing is listed.
bool FrmVInCost::RefreshUnCostList()
{
    SpreadGrid *g = spList[0];
    // A building list that could not be read at opening is read again.
    if (!m_buildingsRead)
        loadBuildings();
    // Only customers with volume = 1 and iselect not 0.
    QString where = QStringLiteral("c.volume = 1 AND c.iselect <> 0");
    QVariantList values;
    // The first option keeps hstyle 0. The second keeps hstyle 1, narrowed to a building when one
    // past the first entry is chosen. "All" adds nothing.
    if (optKind[0]->isChecked()) {
        where += QStringLiteral(" AND c.hstyle = 0");
    } else if (optKind[1]->isChecked()) {
        where += QStringLiteral(" AND c.hstyle = 1");
        if (cmbStruct->ListIndex() > 0) {
            where += QStringLiteral(" AND c.f_struct = ?");
            values << cmbStruct->Text2().toLongLong();
        }
    }
    where += customerFilter(values);
    // One query in customer order; every balance is the metered balance
    // rule itself, worked out by the database for all customers at once.
    const QString sql =
        QStringLiteral(
            "SELECT c.code, c.company, c.aptname, c.dong, c.ho, c.hstyle, c.tel1, "
            "c.billway, c.bigo, COALESCE(s.name, ''), (SELECT MAX(vd.vdate) FROM "
            "salevolume vd WHERE vd.f_custom = c.code AND vd.vdate <> '') AS lastv, "
            "%1 AS units, c.f_staff FROM custom c LEFT JOIN local_user s ON c.f_staff = s.code "
            "WHERE %2 ORDER BY c.code")
            .arg(VolumeUnCostUnitsSql(QStringLiteral("c")), where);
    Recordset rs;
    int activeCol = 1, activeRow = 0;
    const int count = readRows(g, rs, sql, values, &activeCol, &activeRow);
    if (count < 0)
        return false;
    if (count > 0) {
        g->SetMaxRows(rs.RecordCount());
        int row = 0;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const Recordset::Row v = rs.row(r);
            // Rows with a zero balance are skipped, and negative balances are kept. With 5 records
            // of which 2 are zero, the grid is sized to 5 and then cut back to 3.
            const Money balance = Money::fromUnits(v[11].toLongLong());
            if (balance.isZero())
                continue;
            ++row;
            g->SetText(ucName, row,
                       displayName(v[5].toInt(), v[1].toString(), v[2].toString(), v[3].toString(),
                                   v[4].toString()));
            g->SetText(ucTel, row, v[6].toString());
            g->SetFloat(ucBalance, row, balance.toDouble());
            g->SetText(ucLastRead, row, v[10].toString());
            g->SetText(ucStaff, row, v[9].toString());
            g->SetText(ucMemo, row, v[8].toString());
            g->SetFloat(ucCustomer, row, double(v[0].toLongLong()));
            g->SetText(ucBillWay, row, v[7].toString());
            g->SetText(ucStaffCode, row, v[12].toString());
        }
        g->SetMaxRows(row);
    }
    CloseObject(rs);
    // The no-results note is only shown on a visible window, not during construction.
    if (g->MaxRows() == 0 && isVisible())
        ShowNimbel(QStringLiteral("검색된 결과가 없습니다."), 500);
    g->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    if (g->MaxRows() > 0) {
        // Blocked so restoring the active cell does not fire LeaveCell and refill the panel. A row
        // beyond the new count falls back to row 1.
        const QSignalBlocker block(g);
        g->SetActiveCell(activeCol, activeRow >= 1 && activeRow <= g->MaxRows() ? activeRow : 1);
    }
    return true;
}

// Lists the collections of the period in the term box; with the customer check ticked, only those
// of the searched customer or building. Returns false only when the read failed.
bool FrmVInCost::RefreshInCostList()
{
    SpreadGrid *g = spList[1];
    // A period with an empty date lists nothing.
    const bool period = !htTerm->Text1().isEmpty() && !htTerm->Text2().isEmpty();
    QVariantList values{htTerm->Text1(), htTerm->Text2()};
    QString sql = QStringLiteral(
        "SELECT i.code, i.sdate, i.ikind, i.ikname, i.incost, i.idc, i.bigo, i.atuncost, c.code "
        "AS ccode, c.company, c.aptname, c.dong, c.ho, c.hstyle, COALESCE(s.name, ''), i.f_staff "
        "FROM custom c INNER JOIN vincost i ON c.code = i.f_custom LEFT JOIN local_user s ON "
        "i.f_staff = s.code WHERE i.sdate BETWEEN ? AND ?");
    if (chkCusTogether->isChecked())
        sql += customerFilter(values);
    // Each customer's rows lie together, in date order, which the per-name subtotals rely on.
    sql += QStringLiteral(" ORDER BY c.code, i.sdate, i.code");
    // With a building chosen the building name is left out, giving "101 1203" instead of "A 101
    // 1203". This name differs from displayName, which always shows the building.
    const bool unitsOnly = cmbStruct->ListIndex() > 0;
    Recordset rs;
    int activeCol = 1, activeRow = 0;
    const int count = readRows(g, rs, period ? sql : QString(), values, &activeCol, &activeRow);
    if (count < 0)
        return false;
    if (count > 0) {
        g->SetMaxRows(rs.RecordCount());
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const Recordset::Row v = rs.row(r);
            const int row = r + 1;
            QString name = v[9].toString();
            if (v[13].toInt() != 0) {
                name = v[11].toString() + QLatin1Char(' ') + v[12].toString();
                if (!unitsOnly)
                    name = v[10].toString() + QLatin1Char(' ') + name;
            }
            g->SetText(icDate, row, v[1].toString());
            g->SetText(icName, row, name);
            g->SetText(icKindName, row, v[3].toString());
            // Amounts pass through Money so they show at money precision.
            g->SetFloat(icAmount, row, Money::fromDouble(v[4].toDouble()).toDouble());
            g->SetFloat(icDiscount, row, Money::fromDouble(v[5].toDouble()).toDouble());
            g->SetText(icStaff, row, v[14].toString());
            g->SetText(icMemo, row, v[6].toString());
            g->SetFloat(icCode, row, double(v[0].toLongLong()));
            g->SetFloat(icCustomer, row, double(v[8].toLongLong()));
            g->SetText(icKind, row, v[2].toString());
            g->SetFloat(icBefore, row, Money::fromDouble(v[7].toDouble()).toDouble());
            g->SetText(icStaffCode, row, v[15].toString());
        }
        // Totals are added only when data rows exist.
        AddCollectionTotals();
    } else if (isVisible()) {
        ShowNimbel(QStringLiteral("검색된 결과가 없습니다."), 500);
    }
    CloseObject(rs);
    g->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    // No signal blocker is needed here; only cell moves in the unpaid grid fill the panel.
    if (g->MaxRows() > 0)
        g->SetActiveCell(activeCol, activeRow >= 1 && activeRow <= g->MaxRows() ? activeRow : 1);
    return true;
}

// Adds the grand total row with sum formulas for the amount and DC columns, then a subtotal per
// customer name. None of these rows has a collection code, which is how stripCollectionTotals
// finds them.
void FrmVInCost::AddCollectionTotals()
{
    SpreadGrid *g = spList[1];
    AddTotalRow(g, icDate, true, QStringLiteral("[합 계]"), kSprTotalBack);
    SetSumFormula(g, icAmount);
    SetSumFormula(g, icDiscount);
    InsertSubTotal(g, icName, {icAmount, icDiscount}, 1, icDate, 0, 1, true, 0, false, 0, false, 0,
                   true, 0, QStringLiteral("[소 계]"), 0, false, 0);
}

// Fills the panel from an unpaid row and, when that worked, puts the focus on the proposed amount.
void FrmVInCost::chooseCustomer(int row)
{
    if (fillFromCustomer(row))
        proposeAmounts();
}

// Proposes collecting the whole balance: a balance of 35,000 fills the amount with 35000, the DC
// with 0 and the after-balance with 0. m_source 0 makes the save use the unpaid list's active row,
// and mode 1 makes it insert. Rows outside the grid change nothing and return false.
bool FrmVInCost::fillFromCustomer(int row)
{
    SpreadGrid *g = spList[0];
    if (row < 1 || row > g->MaxRows())
        return false;
    pnlValue[0]->setText(SpreadGetText(g, ucName, row));
    m_customer = SpreadGetText(g, ucCustomer, row).toLongLong();
    m_before = Money::fromText(SpreadGetText(g, ucBalance, row));
    pnlValue[1]->setText(m_before.toGrouped(0));
    htField[0]->setText(m_before.toText(0));
    htField[1]->setText(QStringLiteral("0"));
    pnlValue[2]->setText(QStringLiteral("0"));
    cmbBill->setListIndex(SpreadGetText(g, ucBillWay, row).toInt() == 1 ? 1 : 0);
    m_panelStaff = SpreadGetText(g, ucStaffCode, row);
    showCollector(m_panelStaff);
    m_source = 0;
    m_entryMode = 1;
    return true;
}

// Reads the unpaid list again and, when collections is true, the collections list too. It then
// refills the panel from the chosen customer's fresh balance.
void FrmVInCost::refreshAndRefill(bool collections)
{
    // A balance list that could not be read again (its box said why) still
    // shows the balances from before the change: the panel is emptied
    // rather than refilled from them.
    if (!RefreshUnCostList())
        m_customer = 0;
    else if (collections)
        RefreshInCostList();
    refillEntryPanel();
}

void FrmVInCost::refillEntryPanel()
{
    // After a collection is stored or deleted the panel shows the chosen
    // customer's balance as the unpaid list now has it; a customer no longer
    // listed (nothing owed) leaves the panel empty, so that F2 never books an
    // amount worked out from a balance that has gone.
    SpreadGrid *u = spList[0];
    int row = 0;
    // Stops at the first row whose hidden customer code matches; no customer chosen means no
    // search.
    for (int r = 1; m_customer != 0 && r <= u->MaxRows() && row == 0; ++r) {
        if (SpreadGetText(u, ucCustomer, r).toLongLong() == m_customer)
            row = r;
    }
    if (row > 0) {
        {
            // Blocked so the cell move does not fill the panel a second time and move the focus.
            const QSignalBlocker block(u);
            u->SetActiveCell(qMax(1, u->ActiveCol()), row);
        }
        fillFromCustomer(row);
        // Marks the boxes as proposed without taking the focus.
        m_proposed[0] = m_proposed[1] = true;
        return;
    }
    // The e-payment total beside the panel stays.
    const QString giroTotal = pnlValue[4]->text();
    ClearEntryPanel();
    pnlValue[4]->setText(giroTotal);
    htCode->setText(QString());
    m_customer = 0;
    m_before = Money();
    m_entryMode = 1;
    m_source = 0;
}

// Money read from a money box; not range-checked.
Money FrmVInCost::fieldMoney(int field) const
{
    return Money::fromText(htField[field]->Text());
}

// Leaving the DC box may adjust the amount. When the balance after shows zero (the whole balance
// was proposed), the amount becomes balance minus DC. With a balance of 35,000 and a DC of 5,000
// the amount becomes 30,000 and the balance after stays 0. A non-zero balance after leaves the
// amount as typed.
void FrmVInCost::amountLeft(int field)
{
    // Nothing is worked out from an amount beyond the limit (the save
    // refuses it): no figure that was never typed fills a box.
    const Money after0 = Money::fromText(pnlValue[2]->text());
    if (field == 1 && fieldMoney(1).inRange() && !fieldMoney(1).isZero() && after0.isZero())
        htField[0]->setText((m_before - fieldMoney(1)).toText(0));
    if (!fieldMoney(0).inRange() || !fieldMoney(1).inRange()) {
        pnlValue[2]->clear();
        return;
    }
    const Money after = m_before - fieldMoney(0) - fieldMoney(1);
    pnlValue[2]->setText(after.toGrouped(0));
}

// Completes a box still being typed in, refuses an empty or over-limit amount, makes sure a
// collector can be read, then saves. After an insert the panel shows whichever customer now stands
// in the active unpaid row.
void FrmVInCost::btnSave_Click()
{
    // A box still being typed in is completed as leaving it would.
    QWidget *focus = QApplication::focusWidget();
    for (int i = 0; i < 2; ++i) {
        if (focus == htField[i] || (focus && htField[i]->isAncestorOf(focus)))
            amountLeft(i);
    }
    // A collection needs an amount or a DC amount; both zero is refused.
    if (fieldMoney(0).isZero() && fieldMoney(1).isZero()) {
        MsgInfo(QStringLiteral("수금액 또는  DC금액을 입력 하여 주십시요.   "));
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (RefuseAmountBeyondLimit(htField[i]))
            return;
    }
    // No collection is stored without its collector: a list that could not
    // be read is read first.
    if (!staffListsReady())
        return;
    // In insert mode the active unpaid row is updated; in edit mode, the active collections row.
    SpreadGrid *source = spList[m_source];
    // Only an insert returns true; after an edit the panel keeps showing the corrected collection.
    if (SaveVolumeInCost(source->ActiveRow())) {
        // The customer now standing in the row, or none when the list ran out.
        const int row = spList[0]->ActiveRow();
        if (row >= 1 && row <= spList[0]->MaxRows())
            chooseCustomer(row);
        else
            refillEntryPanel();
    }
}

namespace
{
// The name of a collector, read inside the transaction that stores the
// collection: the list shows who is stored, as stored now. A collector who
// is gone has no name.
Read<QString> readCollectorName(const QString &code)
{
    Recordset rs;
    const Read<int> count =
        OpenRecordset(rs, QStringLiteral("SELECT name FROM local_user WHERE code = ?"), {code});
    if (count.failed())
        return ReadFailed;
    return count.value() > 0 ? rs.value(0, 0).toString() : QString();
}

// Ends the write of a collection: once its row is written, the collector's
// name is read in the same transaction; a name that could not be read
// stores nothing (its box has said why).
WriteEnd finishCollection(TransGuard &guard, long written, const QString &staff, QString &staffName)
{
    if (written > 0) {
        const Read<QString> name = readCollectorName(staff);
        if (name.failed())
            guard.rollback();
        else
            staffName = name.value();
    }
    return FinishWrite(guard, written);
}
} // namespace

// Stores the panel. Returns true after an insert that was stored. It returns false after any
// failure, and also after a stored edit, so the caller leaves the panel as it is.
bool FrmVInCost::SaveVolumeInCost(int row)
{
    const Money amount = fieldMoney(0);
    const Money discount = fieldMoney(1);
    const QString date = htDate->Text();
    // No billing kind chosen is stored as 0.
    const int kind = qMax(0, cmbBill->ListIndex());
    const QString kindName = cmbBill->Text();
    // The collector chosen, or the one stored that the box cannot show.
    const QString staff = cmbStaff->Text2();
    const QString memo = htField[2]->Text();
    QString staffName;
    if (m_entryMode == 1) {
        qint64 code = 0;
        Money before = m_before;
        WriteEnd end = WriteEnd::Told;
        {
            // The balance is read again with the insert: a collection stored
            // meanwhile on another workstation is not counted twice. A guard
            // that could not begin, or a balance that could not be read, has
            // said why, and nothing is stored.
            TransGuard guard;
            long written = 0;
            // With no guard the balance is not read and nothing is written; end stays Told.
            const Read<VolumeUnCost> balance =
                guard.ok() ? GetVolumeUnCost(m_customer) : Read<VolumeUnCost>(ReadFailed);
            if (guard.ok() && balance.ok()) {
                // The balance read inside the transaction is stored as atuncost, the balance at
                // collection time, and replaces the panel's figure.
                before = balance.value().balance;
                written = ExecSQLBind(
                    QStringLiteral("INSERT INTO vincost (sdate, f_custom, ikind, ikname, incost, "
                                   "idc, bigo, f_staff, atuncost) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?)"),
                    {date, m_customer, kind, kindName, amount.toDouble(), discount.toDouble(), memo,
                     staff, before.toDouble()});
                // Read at once, before any other statement can change the last identity.
                if (written > 0)
                    code = LastIdentity();
                end = finishCollection(guard, written, staff, staffName);
            }
        }
        // Told means a box has already explained the failure; only NoRow needs this message.
        if (end != WriteEnd::Stored) {
            if (end == WriteEnd::NoRow)
                MsgInfo(kSaveFailed);
            return false;
        }
        // When another workstation booked in the meantime, the panel's balance is corrected. If it
        // showed 35,000 but 25,000 is left and 35,000 is collected, the balance after becomes
        // -10,000 and the row stays listed with that.
        if (before != m_before) {
            m_before = before;
            pnlValue[1]->setText(before.toGrouped(0));
        }
        const Money after = m_before - amount - discount;
        pnlValue[2]->setText(after.toGrouped(0));
        htCode->setText(QString::number(code));
        // One entry per collections column, in column order from 1 to 12. Money goes as text with
        // 4 decimals; retotalCollections turns it back into numbers.
        retotalCollections({date, pnlValue[0]->text(), kindName, amount.toText(4),
                            discount.toText(4), staffName, memo, QString::number(code),
                            QString::number(m_customer), QString::number(kind), m_before.toText(4),
                            staff});
        SpreadGrid *u = spList[0];
        // The unpaid row shows the new balance. A zero balance deletes the row, and the row that
        // moves into its place, or the new last row, becomes active for btnSave_Click to show
        // next.
        if (row >= 1 && row <= u->MaxRows()) {
            if (!after.isZero()) {
                u->SetFloat(ucBalance, row, after.toDouble());
            } else {
                int deleted = row;
                SpreadDeleteRow(u, deleted, true, true);
                if (u->MaxRows() > 0)
                    u->SetActiveCell(qMax(1, u->ActiveCol()), qMin(row, u->MaxRows()));
            }
        }
        SafeSetFocus(u);
        // The panel empties; btnSave_Click then fills it from the active row.
        ClearEntryPanel();
        return true;
    }
    // Edit mode: the collection code comes from the invisible box, and atuncost keeps its stored
    // value.
    const qint64 code = htCode->Text().toLongLong();
    WriteEnd end = WriteEnd::Told;
    {
        TransGuard guard;
        const long written =
            guard.ok() ? ExecSQLBind(QStringLiteral("UPDATE vincost SET sdate = ?, ikind = ?, "
                                                    "ikname = ?, incost = ?, idc = ?, bigo = ?, "
                                                    "f_staff = ? WHERE code = ?"),
                                     {date, kind, kindName, amount.toDouble(), discount.toDouble(),
                                      memo, staff, code})
                       : 0;
        end = finishCollection(guard, written, staff, staffName);
    }
    if (end != WriteEnd::Stored) {
        if (end == WriteEnd::NoRow)
            MsgInfo(kSaveFailed);
        return false;
    }
    // The edited row is changed in place, then the totals and subtotals are built again.
    SpreadGrid *l = spList[1];
    if (row >= 1 && row <= l->MaxRows()) {
        l->SetText(icDate, row, date);
        l->SetText(icKindName, row, kindName);
        l->SetFloat(icAmount, row, amount.toDouble());
        l->SetFloat(icDiscount, row, discount.toDouble());
        l->SetText(icStaff, row, staffName);
        l->SetText(icMemo, row, memo);
        l->SetText(icKind, row, QString::number(kind));
        l->SetText(icStaffCode, row, staff);
        retotalCollections();
    }
    // The panel goes on showing the corrected collection, still in edit mode
    // with its code, so that a further save corrects the same collection
    // again; only the balances are read again.
    pnlValue[2]->setText((m_before - amount - discount).toGrouped(0));
    // Today's balances change with the corrected amount, so the unpaid list is read again.
    RefreshUnCostList();
    return false;
}

// Deletes every row without a collection code (the total and subtotal rows) and returns the count
// of data rows left. It walks upwards so a deletion never shifts a row still to be checked.
int FrmVInCost::stripCollectionTotals()
{
    SpreadGrid *l = spList[1];
    int rows = l->MaxRows();
    for (int r = rows; r >= 1; --r) {
        if (SpreadGetText(l, icCode, r).toLongLong() == 0) {
            l->DeleteRows(r, 1);
            --rows;
        }
    }
    l->SetMaxRows(rows);
    return rows;
}

// Rebuilds the totals, optionally after appending one collection. added holds one text per column;
// money, code and customer columns are turned into numbers. The collection that was active is
// found again by its code, since the total rows move the rows around.
void FrmVInCost::retotalCollections(const QStringList &added)
{
    SpreadGrid *l = spList[1];
    // The collection that was active stays active.
    const int active = l->ActiveRow();
    const QString activeCode =
        active >= 1 && active <= l->MaxRows() ? SpreadGetText(l, icCode, active) : QString();
    l->SetReDraw(false);
    const int rows = stripCollectionTotals();
    if (!added.isEmpty()) {
        // The new collection goes after the last data row, below which the totals are added again.
        const int row = rows + 1;
        l->SetMaxRows(row);
        for (int c = 1; c <= added.size(); ++c) {
            if (c == icAmount || c == icDiscount || c == icBefore || c == icCode || c == icCustomer)
                l->SetFloat(c, row, Money::fromText(added.at(c - 1)).toDouble());
            else
                l->SetText(c, row, added.at(c - 1));
        }
    }
    if (l->MaxRows() > 0)
        AddCollectionTotals();
    l->SetReDraw(true);
    for (int r = 1; !activeCode.isEmpty() && r <= l->MaxRows(); ++r) {
        if (SpreadGetText(l, icCode, r) == activeCode) {
            l->SetActiveCell(qMax(1, l->ActiveCol()), r);
            break;
        }
    }
}

// Loads the active collection into the panel in edit mode. Total and subtotal rows have code 0 and
// are refused like an empty selection. The balance shown is the one stored at collection time.
void FrmVInCost::btnRecEdit_Click()
{
    SpreadGrid *l = spList[1];
    const int row = l->ActiveRow();
    const qint64 code = row >= 1 ? SpreadGetText(l, icCode, row).toLongLong() : 0;
    if (code == 0) {
        MsgInfo(QStringLiteral("수정할 수금내역을 선택하여 주십시요.   "));
        return;
    }
    m_entryMode = 2;
    m_source = 1;
    pnlValue[0]->setText(SpreadGetText(l, icName, row));
    m_customer = SpreadGetText(l, icCustomer, row).toLongLong();
    htCode->setText(QString::number(code));
    htDate->setText(SpreadGetText(l, icDate, row));
    const Money amount = Money::fromText(SpreadGetText(l, icAmount, row));
    const Money discount = Money::fromText(SpreadGetText(l, icDiscount, row));
    htField[0]->setText(amount.toText(0));
    htField[1]->setText(discount.toText(0));
    htField[2]->setText(SpreadGetText(l, icMemo, row));
    m_before = Money::fromText(SpreadGetText(l, icBefore, row));
    pnlValue[1]->setText(m_before.toGrouped(0));
    pnlValue[2]->setText((m_before - amount - discount).toText(0));
    cmbBill->setListIndex(SpreadGetText(l, icKind, row).toInt() == 1 ? 1 : 0);
    m_panelStaff = SpreadGetText(l, icStaffCode, row);
    showCollector(m_panelStaff);
    proposeAmounts();
}

// Marks both money boxes so that the first click into each selects its amount, then puts the focus
// on the amount.
void FrmVInCost::proposeAmounts()
{
    m_proposed[0] = m_proposed[1] = true;
    SafeSetFocus(htField[0]);
    // Also when the box had the focus already (the previous and next
    // buttons leave it there).
    if (htField[0]->hasFocus())
        htField[0]->selectAll();
}

// Deletes the active collection after a confirmation that defaults to no. Total rows and an empty
// selection are refused.
void FrmVInCost::RecDelete()
{
    SpreadGrid *l = spList[1];
    const int row = l->ActiveRow();
    const qint64 code = row >= 1 ? SpreadGetText(l, icCode, row).toLongLong() : 0;
    if (code == 0) {
        MsgInfo(QStringLiteral("삭제할 자료를 선택하세요."));
        SafeSetFocus(l);
        return;
    }
    if (MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"),
                 false) != vbYes) {
        SafeSetFocus(l);
        return;
    }
    // Stored removes the grid row. NoRow warns that the code could not be deleted, and both lists
    // are read again either way.
    const WriteEnd end = WriteOne(QStringLiteral("DELETE FROM vincost WHERE code = ?"), {code});
    if (end == WriteEnd::Stored) {
        int deleted = row;
        SpreadDeleteRow(l, deleted, true, true);
    } else if (end == WriteEnd::NoRow) {
        MsgWarn(QStringLiteral("코드[") + QString::number(code) +
                QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
    }
    SafeSetFocus(l);
    // A delete that could not run (its box has said why) changed nothing:
    // the lists and the panel stay as they are.
    if (end != WriteEnd::Told)
        refreshAndRefill(true);
}

// Steps through the unpaid list and wraps around. In a 3-row list, next from row 3 gives 4, which
// wraps to 1; previous from row 1, or with no active row, gives the last row.
void FrmVInCost::btnVector_Click(int index)
{
    SpreadGrid *u = spList[0];
    const int rows = u->MaxRows();
    if (rows < 1)
        return;
    int row = u->ActiveRow() + (index == 0 ? -1 : 1);
    if (row < 1)
        row = rows;
    else if (row > rows)
        row = 1;
    {
        // Blocked because chooseCustomer is called directly below.
        const QSignalBlocker block(u);
        u->SetActiveCell(1, row);
    }
    chooseCustomer(row);
}

// Looks up a customer from the typed text. The kept customer and building are reset first, so a
// search that fails or finds nothing keeps none. A customer found sets the box to its name, keeps
// its code and building (1 when it has none) and reads the unpaid list.
void FrmVInCost::btnCharge_Click()
{
    const QString typed = htData->Text();
    m_keptCustomer = 0;
    m_keptStruct = 1;
    const Read<QString> found = SearchMaster(QStringLiteral("custom"), typed, 0, -1, true, 0);
    // Customers that could not be read are no answer (the busy message said
    // so): what was typed stays, and nothing is called unregistered.
    if (found.failed())
        return;
    const QString name = found.value();
    // SearchResult holds the chosen row of the search just run, and it is read only when a name
    // came back.
    const qint64 code = name.isEmpty() ? 0 : SearchResult.SelCode;
    const qint64 building = name.isEmpty() ? 1 : SearchResult.SelStruct;
    m_settingText = true;
    htData->setText(name);
    m_settingText = false;
    m_keptCustomer = code;
    m_keptStruct = building <= 0 ? 1 : building;
    if (code != 0) {
        RefreshUnCostList();
        return;
    }
    // An empty box that found nothing gets no message, only the focus.
    if (!typed.isEmpty())
        MsgPlain(QStringLiteral("등록된 거래처가 아닙니다.  "));
    SafeSetFocus(htData);
}

// Ticking with an empty search box is refused and the box unticked. The collections list is then
// read again in either case.
void FrmVInCost::chkCusTogether_Click()
{
    if (chkCusTogether->isChecked() && htData->Text().isEmpty()) {
        MsgInfo(QStringLiteral("체적미수현황 위의 거래처를 입력하여 주십시요.   "));
        chkCusTogether->setChecked(false);
    }
    RefreshInCostList();
}

// Previews the unpaid list only, and only when a preview object exists.
void FrmVInCost::printList()
{
    if (g_cFpPreview)
        g_cFpPreview->SpreadPreview(spList[0], objectName(), windowTitle(), g_sCompanyName,
                                    QString(), 1, 0.3, 0.2, 0.5, 0.5, false, 1, QString(), false);
}

// Exports the unpaid list only.
void FrmVInCost::exportList()
{
    ExportToExcelFile(spList[0], QStringLiteral("Sheet1"), true, false, false, true, true);
}

// Shows the payment-file help text in a modal window.
void FrmVInCost::btnHelp_Click()
{
    FrmHelp help(this);
    help.txtHelp->setPlainText(GiroHelpText());
    help.exec();
}

// Accepts only a file whose name starts with GR15, the same prefix the import reads. The file's
// folder becomes the import path, and the previous import's total is cleared.
void FrmVInCost::btnPath_Click()
{
    const QString start = htPath->Text().isEmpty() ? AppPath() : htPath->Text();
    const QString chosen =
        Prompt().openFileName(this, QStringLiteral("수납파일 선택"), start, QStringLiteral("*.*"));
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    if (!info.fileName().startsWith(QLatin1String("GR15"))) {
        MsgInfo(QStringLiteral("수납파일을 정확하게 선택하여 주십시요."));
        return;
    }
    pnlValue[4]->clear();
    htPath->setText(QDir::toNativeSeparators(info.absolutePath()));
}

void FrmVInCost::btnAuto_Click()
{
    // The stored path uses native separators and is turned back for QDir.
    const QString folder = QDir::fromNativeSeparators(htPath->Text());
    if (folder.isEmpty()) {
        MsgInfo(QStringLiteral("수납파일의 경로를 설정하여 주십시요.   "));
        return;
    }
    if (MsgYesNo(QStringLiteral("전자수납을 시작 하시겠습니까?"), QString(), false) != vbYes)
        return;
    // The collector of the imported payments is read first when its list
    // could not be read.
    if (!staffListsReady())
        return;
    const GiroImportResult result = ImportGiroFiles(folder);
    if (!result.ran)
        return;
    // The import empties the collections list and fills it with only the rows it booked, so zero
    // rows means nothing was booked.
    if (spList[1]->MaxRows() == 0) {
        ShowNimbel(QStringLiteral("수금처리된 파일이 없습니다. "), 500);
    } else {
        // The payments booked may have changed the chosen customer's balance.
        refreshAndRefill(false);
    }
    // Only a log this run wrote is opened: a folder of its name, or an older
    // log, would show what did not happen.
    if (result.logWritten)
        ShellOpen(this, result.logFile);
    else if (!result.logFile.isEmpty())
        MsgWarn(QStringLiteral("수납파일로그를 저장하지 못했습니다.\r\n") +
                QDir::toNativeSeparators(result.logFile));
}

namespace
{
// The log, in CP949 with CR LF; false when it could not be written whole.
bool writeImportLog(const QString &path, const QStringList &lines)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QStringEncoder encode("windows-949");
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encode(line + QStringLiteral("\r\n"));
    // False when fewer bytes were written than encoded or the flush failed.
    return out.write(bytes) == bytes.size() && out.flush();
}
} // namespace

// Books every new or unfinished payment file in the folder in one transaction. It writes a log,
// shows the booked rows in the collections list and the total in the e-payment panel. ran is false
// only when the transaction could not begin.
FrmVInCost::GiroImportResult FrmVInCost::ImportGiroFiles(const QString &folder)
{
    GiroImportResult result;
    // The whole run is one transaction, begun before anything else: every
    // file's state is read and its rows booked and marked together, so two
    // workstations importing one folder book every payment once. A run that
    // cannot begin (another workstation holds the database past the busy
    // timeout) changes nothing; the guard has said why. No box is shown while
    // it is open.
    TransGuard guard;
    if (!guard.ok())
        return result;
    result.ran = true;

    const QDir dir(folder);
    const QString logFile = dir.filePath(kLogName);
    // The previous log is moved aside before anything is booked.
    if (QFile::exists(logFile)) {
        QFile::remove(dir.filePath(kOldLogName));
        QFile::copy(logFile, dir.filePath(kOldLogName));
        QFile::remove(logFile);
    }
    spList[1]->SetMaxRows(0);
    // Made when missing; the backup copies below go into it.
    dir.mkpath(kBackupFolder);

    // Payment files in name order; dot files and other names are passed over.
    QStringList files;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        if (name.startsWith(QLatin1String("GR15")))
            files << name;
    }

    QStringList log;
    QStringList faults;
    // What the list shows of each booked payment, kept until the commit decides whether it stands.
    struct Booked {
        QString date, name;
        qint64 customer = 0, code = 0;
        Money amount;
    };
    QList<Booked> booked;
    Money total;
    // The run stops at the first statement that fails, or once the engine
    // has ended the transaction (a statement that made SQLite roll back):
    // nothing of the import runs outside it, where each statement would be
    // stored on its own. failure is what the log says.
    bool aborted = false;
    QString failure;
    // Stops the run and keeps what the log will give as its cause.
    auto abort = [&](const QString &why) {
        aborted = true;
        failure = why;
    };
    const QString staffCode = cmbEStaff->Text2();
    // Arguments: file name, line number, field name and raw value.
    const QString badRecord =
        QStringLiteral("[%1] %2번째 줄의 %3 [%4]을(를) 읽을 수 없어 처리가 안되었습니다.");
    bool stored = false;
    bool boxShown = false;
    for (const QString &name : files) {
        // The engine may have ended the transaction after a failed statement; from then on nothing
        // else runs.
        if (!guard.ok()) {
            abort(name);
            break;
        }
        qint64 rows = 0, complete = 0;
        {
            // The rows already booked from this file, and how many of them are marked complete.
            SqlRun state(QStringLiteral("SELECT COUNT(*), ifnull(SUM(perfect = 1), 0) FROM "
                                        "vincost WHERE echeck = ?"),
                         {name});
            if (!state.next()) {
                abort(state.errorText());
                break;
            }
            rows = state.value(0).toLongLong();
            complete = state.value(1).toLongLong();
        }
        // A file marked complete was booked in full by an earlier run and is passed over.
        if (complete > 0) {
            log << QStringLiteral("[") + name +
                       QStringLiteral("] 수납파일은 이미 처리된 수납파일입니다.");
            continue;
        }
        // Rows without the mark come from a run that stopped partway. They are deleted and the
        // whole file is booked again, so no payment is booked twice.
        if (rows > 0) {
            // An incomplete file: its earlier rows go, it is booked anew.
            SqlRun remove(QStringLiteral("DELETE FROM vincost WHERE echeck = ?"), {name});
            if (!remove.exec()) {
                abort(remove.errorText());
                break;
            }
        } else {
            // A file is booked only once its backup copy is made: a file
            // passed over stays new, and the next run copies it again.
            const QString copy = dir.filePath(kBackupFolder + QLatin1Char('/') + name);
            QFile::remove(copy);
            // When the copy fails the file is passed over and noted among the faults for
            // ReportProcError.
            if (!QFile::copy(dir.filePath(name), copy)) {
                faults << QStringLiteral("수납파일을 백업하지 못했습니다: ") +
                              QDir::toNativeSeparators(copy);
                log << QStringLiteral("[") + name +
                           QStringLiteral("] 수납파일을 백업하지 못해 처리가 안되었습니다.");
                continue;
            }
        }
        QFile in(dir.filePath(name));
        log << QStringLiteral("파일명 : ") + name
            << QStringLiteral("수금날짜       거래처코드                 수금액");
        // A file that cannot be opened is logged and passed over; it is not marked, so the next
        // run tries it again.
        if (!in.open(QIODevice::ReadOnly)) {
            faults << QStringLiteral("수납파일을 읽을 수 없습니다: ") +
                          QDir::toNativeSeparators(in.fileName());
            log << QStringLiteral("[") + name + QStringLiteral("] 파일을 읽을 수 없습니다.");
            continue;
        }
        const GiroPaymentFile file = ParseGiroPaymentFile(in.readAll());
        in.close();
        bool fault = false;
        for (const GiroPaymentRecord &p : file.payments) {
            if (!p.fault.isEmpty()) {
                fault = true;
                log << badRecord.arg(name, QString::number(p.line), p.fault, p.rawField) +
                           (p.reason.isEmpty() ? QString() : QLatin1Char(' ') + p.reason);
                continue;
            }
            // Rounded by the configured rounding mode before the range check.
            const Money amount = Money::fromDouble(RoundByMode(g_iVatMath, p.amount.toDouble()));
            if (!amount.inRange()) {
                fault = true;
                log << badRecord.arg(name, QString::number(p.line), QStringLiteral("수금액"),
                                     p.amount.toText(0)) +
                           QLatin1Char(' ') + Money::limitText();
                continue;
            }
            // A payment for customer code 0 is logged and skipped. Without setting fault it does
            // not stop the file from being marked complete.
            if (p.customer == 0) {
                log << QStringLiteral("코드가 0인 거래처에 의해 처리가 안되었습니다. 금액: ") +
                           amount.toText(0);
                continue;
            }
            QString display;
            {
                SqlRun look(QStringLiteral("SELECT company, aptname, dong, ho, hstyle FROM "
                                           "custom WHERE code = ?"),
                            {p.customer});
                // A failed read stops the run. A customer that does not exist is only logged and,
                // like code 0, does not stop the file from being marked.
                if (!look.next()) {
                    if (look.failed()) {
                        abort(look.errorText());
                        break;
                    }
                    log << QStringLiteral("[") + QString::number(p.customer) +
                               QStringLiteral("] 코드에 해당하는 거래처가 없습니다. ");
                    continue;
                }
                display = displayName(look.value(4).toInt(), look.value(0).toString(),
                                      look.value(1).toString(), look.value(2).toString(),
                                      look.value(3).toString());
            }
            if (!guard.ok()) {
                abort(name);
                break;
            }
            // Booked as billing kind 1, like the second billing choice, with the e-payment
            // collector. echeck holds the file name, which ties each row to its file for the state
            // query above.
            SqlRun insert(QStringLiteral("INSERT INTO vincost (sdate, f_custom, ikind, ikname, "
                                         "incost, f_staff, echeck) VALUES (?, ?, 1, '지로', ?, "
                                         "?, ?)"),
                          {p.date, p.customer, amount.toDouble(), staffCode, name});
            if (!insert.exec()) {
                abort(insert.errorText());
                break;
            }
            // The new collection code is read straight after its insert.
            booked << Booked{p.date, display, p.customer, LastIdentity(), amount};
            total += amount;
            log << GiroBookingLine(p.date, p.customer, display, amount);
        }
        if (aborted)
            break;
        // A file is marked only when its parser reports it complete and none of its records was
        // refused. An unmarked file is deleted and booked anew by the next run.
        if (file.complete && !fault) {
            if (!guard.ok()) {
                abort(name);
                break;
            }
            SqlRun mark(QStringLiteral("UPDATE vincost SET perfect = 1 WHERE echeck = ?"), {name});
            if (!mark.exec()) {
                abort(mark.errorText());
                break;
            }
        }
    }
    if (!aborted && guard.ok()) {
        // Nothing is stored until this commit; an aborted run rolls everything back.
        stored = guard.commit();
        // A commit that failed has shown its box.
        boxShown = !stored;
    } else {
        guard.rollback();
    }
    // Nothing stands: no booked rows, no total, and a log of one line giving the cause.
    if (!stored) {
        // Nothing of the run is booked; the log says so instead of listing
        // payments that are not there.
        booked.clear();
        total = Money();
        log = QStringList{QStringLiteral("전자수납 처리중 오류가 발생하여 처리된 자료가 모두 "
                                         "취소되었습니다. ") +
                          failure};
    }

    // The booked rows, the list sized once and drawn once.
    SpreadGrid *l = spList[1];
    l->SetReDraw(false);
    // Sized once for the booked rows; zero rows after a failed run.
    l->SetMaxRows(int(booked.size()));
    const QString staffName = cmbEStaff->Text();
    for (int i = 0; i < booked.size(); ++i) {
        const Booked &b = booked.at(i);
        const int row = i + 1;
        l->SetText(icDate, row, b.date);
        l->SetText(icName, row, b.name);
        l->SetText(icKindName, row, QStringLiteral("지로"));
        l->SetFloat(icAmount, row, b.amount.toDouble());
        l->SetFloat(icDiscount, row, 0);
        l->SetText(icStaff, row, staffName);
        l->SetFloat(icCode, row, double(b.code));
        l->SetFloat(icCustomer, row, double(b.customer));
        l->SetText(icKind, row, QStringLiteral("1"));
        l->SetText(icStaffCode, row, staffCode);
    }
    l->SetReDraw(true);
    // Zero after a run that stored nothing.
    pnlValue[4]->setText(total.toGrouped(0));

    // A run that wrote no line leaves no current log.
    if (!log.isEmpty()) {
        result.logFile = logFile;
        result.logWritten = writeImportLog(logFile, log);
    }
    // Backup and read failures are reported even when the run was stored.
    if (!faults.isEmpty())
        ReportProcError(QStringLiteral("75"), faults.join(QStringLiteral(" / ")),
                        QStringLiteral("btnAuto_Click"), objectName(), true);
    // Covers an aborted run, where no box has yet told the user that nothing was stored.
    if (!stored && !boxShown)
        MsgInfo(kSaveFailed);
    return result;
}

// Gives the money boxes their selection behaviour and turns F2, F3, F4, F5, F7 and F8 into the
// window's actions. Handled keys are consumed; everything else passes on.
bool FrmVInCost::eventFilter(QObject *watched, QEvent *event)
{
    // The amount boxes select their whole text when they take the focus,
    // also by a click, and the first click into an amount the window has just
    // proposed selects it too: typing replaces the amount, never adds to it.
    for (int i = 0; i < 2; ++i) {
        if (watched != htField[i])
            continue;
        const QEvent::Type type = event->type();
        // The selection waits for the event loop, after the click that gave the focus has placed
        // the cursor.
        if (type == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, htField[i], [] { SelectActiveText(); });
        } else if (type == QEvent::MouseButtonRelease && m_proposed[i]) {
            m_proposed[i] = false;
            QTimer::singleShot(0, htField[i], [box = htField[i]] { box->selectAll(); });
        } else if (type == QEvent::KeyPress) {
            m_proposed[i] = false;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        // A key press passes the application filter once for each widget it reaches. Acting only
        // when the watched widget is this window or a child, and is the focus widget, runs each
        // shortcut once. With no focus widget, the window itself is taken.
        const bool mine = w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this);
        if (mine) {
            auto *key = static_cast<QKeyEvent *>(event);
            switch (key->key()) {
            case Qt::Key_F2:
                btnSave_Click();
                return true;
            case Qt::Key_F3:
                RefreshInCostList();
                return true;
            case Qt::Key_F4:
                RecDelete();
                return true;
            case Qt::Key_F5:
                RefreshUnCostList();
                return true;
            case Qt::Key_F7:
                printList();
                return true;
            case Qt::Key_F8:
                exportList();
                return true;
            default:
                break;
            }
        }
    }
    // Keys of other windows and all other events go on as usual.
    return QWidget::eventFilter(watched, event);
}
