/*
 * Runs the trade window: one shared form that lists sale or purchase rows of one day or one
 * partner in a grid whose last row is a blank entry row. Buttons and F-keys go through runCommand,
 * which ends any cell edit first. LoadTradeList reads the rows, records what they were listed for
 * so a failed read can go back to it, and fills m_stored with each row's stored money keyed by row
 * code. A cell edit ends in spList_EditMode, which checks the cell and works out the row's money
 * through partnerPick and moneyStep. saveStep then inserts the entry row or updates a listed row
 * through SaveTradeRow, which shows the stored values again when the save fails. g_FormValue holds
 * the mode (nonzero sale, 0 purchase) and steers tables, captions and queries throughout.
 */
#include "trade/FrmTrade.h"

#include "frames/RegisterDialog.h"

#include "controls/FrmCalendar.h"
#include "controls/HCText.h"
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
#include "data/modTradeBalance.h"
#include "data/Recordset.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"
#include "trade/FrmInCost.h"
#include "trade/FrmMemo.h"
#include "trade/FrmTradeTerm.h"
#include "trade/TradeHooks.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace
{
// Header shade in sale mode; kBuyHeader is the purchase mode's, and applyMode sets one or the
// other.
const QColor kSaleHeader(185, 220, 185);
const QColor kBuyHeader(242, 201, 195);
// Back colour of the locked unit, unpaid and amount columns.
const QColor kLockedBack(224, 224, 224);

const QString kSaveFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
const QString kPaymentProductMsg =
    QStringLiteral("입금 혹은 출금내역은 DC금액과 입금액 , 담당자만 수정할수 있습니다'   ");
const QString kPaymentAmountMsg =
    QStringLiteral("입금 혹은 출금내역은 DC금액과 입금액만 수정할수 있습니다'   ");
const QString kDiscountCut = QStringLiteral("DC금액이 합계금액보다 클 수 없습니다. ");
const QString kYearRange =
    QStringLiteral("거래일자는 2000년부터 2099년 사이의 날짜만 입력할 수 있습니다.");

// "YYYY-MM-DD" as the grid shows it.
QString gridDate(const QString &dbDate)
{
    // Takes eight characters starting at the third, so a ten-character "YYYY-MM-DD" becomes
    // "YY-MM-DD" and anything after the day is dropped.
    return dbDate.mid(2, 8);
}

QFrame *panel(QWidget *parent, const QRect &twips)
{
    auto *p = new QFrame(parent);
    p->setFrameShape(QFrame::StyledPanel);
    // Positions are given in twips and converted for the parent widget.
    p->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height(), parent));
    return p;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top,
                    int width, int height, bool bold = false)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(TwipsRect(left, top, width, height, parent));
    // Tab reaches the button, but a click does not move the focus to it.
    b->setFocusPolicy(Qt::TabFocus);
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

QLabel *valuePanel(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setGeometry(TwipsRect(left, top, width, height, parent));
    // The panels show partner details the user may select with the mouse; they are not edited.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
// The trade window as the opener of lookups and register dialogs: a purchase
// lookup reads the supplier kind of the row it was made for (column 20).
class TradeOpener : public RegisterOpener
{
public:
    explicit TradeOpener(const FrmTrade *trade) : m_trade(trade) {}
    QString openerName() const override { return QStringLiteral("FrmTrade"); }
    int partnerKindOfRow(int vRow) const override
    {
        const SpreadGrid *grid = m_trade->spList;
        // No grid, the header row or a row past the end gives kind 2. Otherwise column 20's text
        // is read as a number and truncated, so an empty cell gives 0.
        if (!grid || vRow < 1 || vRow > grid->MaxRows())
            return 2;
        return int(grid->GetText(20, vRow).toDouble());
    }

private:
    const FrmTrade *m_trade;
};
} // namespace

FrmTrade *FrmTrade::instance()
{
    // The first call builds the window; exists() asks without building one.
    return SingleInstance<FrmTrade>::get([] { return new FrmTrade; });
}

bool FrmTrade::exists()
{
    return SingleInstance<FrmTrade>::exists();
}

FrmTrade::FrmTrade()
{
    setObjectName(QStringLiteral("FrmTrade"));
    // The window is deleted when it closes. Its destructor releases the single instance, so the
    // next instance() builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("판매관리"));
    buildControls();

    // Load sequence: the designed place and size, the common placement, the
    // saved layout, the grid, an empty form.
    resize(TwipsToPixelsX(15300, this), TwipsToPixelsY(9195, this));
    // The designed size at the origin, recorded before the saved layout is loaded. closeEvent
    // saves the layout whenever the window is anywhere else or any other size.
    m_loadGeometry = QRect(0, 0, width(), height());
    FormInit(this, true);
    LoadFormIni(this, false, QString());
    InitSheet();
    ResetTradeForm();
    m_lPartnerCode = 0;
    m_opener = std::make_unique<TradeOpener>(this);
    // Lookups and register dialogs ask this opener for a row's partner kind; the destructor
    // removes it before the window goes.
    InstallOpener(m_opener.get());
    // An application-wide filter gives the window its key preview in eventFilter; the destructor
    // removes it.
    qApp->installEventFilter(this);
}

FrmTrade::~FrmTrade()
{
    qApp->removeEventFilter(this);
    RemoveOpener(m_opener.get());
    SingleInstance<FrmTrade>::release();
}

void FrmTrade::buildControls()
{
    pnlTop = panel(this, QRect(0, 0, 15180, 480));
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    // The period button gives the kind options some of its room: four
    // captions need more than the panel's design width.
    btnTerm = button(pnlTop, "btnTerm", QStringLiteral("조회기간설정"), 45, 45, 1230, 375, true);
    pnlSection = panel(pnlTop, QRect(1320, 45, 4185, 375));
    pnlSection->setObjectName(QStringLiteral("pnlSection"));
    const QString kinds[4] = {QStringLiteral("전체"), QStringLiteral("일반판매"),
                              QStringLiteral("체적판매"), QStringLiteral("시설판매")};
    for (int i = 0; i < 4; ++i) {
        optKind[i] = new QRadioButton(kinds[i], pnlSection);
        optKind[i]->setObjectName(QStringLiteral("optKind%1").arg(i));
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { optKind_Click(i); });
    }
    {
        // Each option as wide as its caption in the program's font, the room
        // left over shared out as equal gaps, so no two captions touch.
        const int left = TwipsToPixelsX(45, pnlSection);
        int used = 0;
        for (QRadioButton *o : optKind)
            used += o->sizeHint().width();
        // Example: a panel 280 pixels wide with 3 pixels of margin and captions of 270 pixels in
        // all leaves (280 − 6 − 270) / 3 = 1 pixel between options. Too little room gives 0, and
        // the last caption then runs past the panel.
        const int gap = std::max(0, (pnlSection->width() - 2 * left - used) / 3);
        int x = left;
        for (QRadioButton *o : optKind) {
            const int w = o->sizeHint().width();
            o->setGeometry(x, TwipsToPixelsY(60, pnlSection), w, TwipsToPixelsY(270, pnlSection));
            x += w + gap;
        }
    }
    btnSafeList =
        button(pnlTop, "btnSafeList", QStringLiteral("안전관리대장"), 5535, 45, 1485, 375, true);
    btnOption = button(pnlTop, "btnOption", QStringLiteral("환경설정"), 7065, 45, 1125, 375, true);
    btnCost = button(pnlTop, "btnCost", QStringLiteral("입금 F2"), 8220, 45, 1125, 375, true);
    btnReceipt = button(pnlTop, "btnReceipt", QStringLiteral("명세서 F10"), 9375, 45, 1125, 375);
    btnCount = button(pnlTop, "btnCount", QStringLiteral("계산서 F7"), 10530, 45, 1125, 375);
    btnRecDel = button(pnlTop, "btnRecDel", QStringLiteral("삭제 F4"), 11685, 45, 1125, 375);
    {
        // The delete button shows red text.
        QPalette p = btnRecDel->palette();
        p.setColor(QPalette::ButtonText, Qt::red);
        btnRecDel->setPalette(p);
    }
    btnExcel = button(pnlTop, "btnExcel", QStringLiteral("엑셀 F8"), 12840, 45, 1125, 375);
    btnClose = button(pnlTop, "btnClose", QStringLiteral("닫기 &C"), 13995, 45, 1125, 375);

    SSPanel1 = panel(this, QRect(0, 495, 7125, 480));
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    lblField[0] = new QLabel(QStringLiteral("판매일자:"), SSPanel1);
    lblField[0]->setGeometry(TwipsRect(90, 100, 850, 270, SSPanel1));
    btnVector[0] = button(SSPanel1, "btnVector0", QStringLiteral("◀"), 945, 45, 330, 375);
    btnDate = button(SSPanel1, "btnDate", QString(), 1305, 45, 1395, 375, true);
    btnDate->setFont(QFont(QStringLiteral("굴림체"), btnDate->font().pointSize(), QFont::Bold));
    btnVector[1] = button(SSPanel1, "btnVector1", QStringLiteral("▶"), 2730, 45, 330, 375);
    btnCIDList = button(SSPanel1, "btnCIDList", QStringLiteral("수신목록 F2"), 5940, 45, 1125, 375);

    SSPanel3 = panel(this, QRect(0, 990, 7125, 480));
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    lblField[1] = new QLabel(QStringLiteral("거래처:"), SSPanel3);
    lblField[1]->setGeometry(TwipsRect(90, 100, 850, 270, SSPanel3));
    htData = new HCText(SSPanel3);
    htData->setObjectName(QStringLiteral("htData"));
    htData->setGeometry(TwipsRect(945, 60, 2985, 330, SSPanel3));
    htData->setIMEMode(10);
    btnCharge = button(SSPanel3, "btnCharge", QStringLiteral("…"), 3960, 60, 330, 330);
    chkInCost = new QCheckBox(QStringLiteral("입금만 보기"), SSPanel3);
    chkInCost->setObjectName(QStringLiteral("chkInCost"));
    chkInCost->setGeometry(TwipsRect(4365, 105, 1500, 270, SSPanel3));
    btnQuery = button(SSPanel3, "btnQuery", QStringLiteral("조회 F5"), 5940, 45, 1125, 375);

    pnlBottom = panel(this, QRect(7155, 495, 8025, 960));
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlSelect[5] =
        captionPanel(pnlBottom, "pnlSelect5", QStringLiteral("미 수 금"), 45, 90, 1020, 330);
    pnlName[1] = valuePanel(pnlBottom, "pnlName1", 1080, 90, 1575, 330);
    // Panel 1 shows the partner's balance, right-aligned.
    pnlName[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlSelect[6] =
        captionPanel(pnlBottom, "pnlSelect6", QStringLiteral("전화번호"), 2700, 90, 1020, 330);
    pnlName[2] = valuePanel(pnlBottom, "pnlName2", 3735, 90, 1575, 330);
    pnlSelect[7] =
        captionPanel(pnlBottom, "pnlSelect7", QStringLiteral("전화번호"), 5355, 90, 1020, 330);
    pnlName[3] = valuePanel(pnlBottom, "pnlName3", 6390, 90, 1575, 330);
    pnlSelect[4] =
        captionPanel(pnlBottom, "pnlSelect4", QStringLiteral("주소/메모"), 45, 540, 1020, 330);
    pnlName[5] = valuePanel(pnlBottom, "pnlName5", 1080, 540, 4230, 330);
    // Panel 6 shows the partner's memo; btnShow beside it opens FrmMemo on it.
    pnlName[6] = valuePanel(pnlBottom, "pnlName6", 5355, 540, 2295, 330);
    btnShow = button(pnlBottom, "btnShow", QStringLiteral("…"), 7670, 540, 285, 330);

    pnlMain = panel(this, QRect(0, 1485, 15180, 7185));
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    spList = new SpreadGrid(pnlMain);
    spList->setObjectName(QStringLiteral("spList"));
    spList->setGeometry(TwipsRect(45, 45, 15075, 7080, pnlMain));

    // The sixteen command buttons; their commands belong to the trade
    // commands and end the active edit first.
    for (QPushButton *b :
         {btnTerm, btnSafeList, btnOption, btnCost, btnReceipt, btnCount, btnRecDel, btnExcel,
          btnClose, btnVector[0], btnVector[1], btnDate, btnCIDList, btnCharge, btnQuery, btnShow})
        connect(b, &QPushButton::clicked, this, [this, b] { runCommand(b); });

    connect(chkInCost, &QCheckBox::clicked, this, [this] { chkInCost_Click(); });
    // The key comes by reference, so htData_KeyPress can swallow Enter.
    connect(htData, &HCText::KeyPress, this, [this](int &k) { htData_KeyPress(k); });
    connect(htData, &HCText::LostFocus, this, [this] { htData_LostFocus(); });

    connect(spList, &SpreadGrid::EditModeChanged, this,
            [this](int col, int row, int mode, bool changed) {
                // CallMe sets the flag while it ends the edit itself, then runs the end-of-edit
                // handling once on its own. Without the flag the same cell would be handled twice.
                if (m_ignoreEditEnd && mode == 0)
                    return;
                spList_EditMode(col, row, mode, changed);
            });
    connect(spList, &SpreadGrid::LeaveCell, this, &FrmTrade::spList_LeaveCell);
    connect(spList, &SpreadGrid::KeyDown, this, &FrmTrade::spList_KeyDown);
    connect(spList, &SpreadGrid::MouseDown, this, &FrmTrade::spList_MouseDown);
    connect(spList, &SpreadGrid::ColWidthChange, this, &FrmTrade::spList_ColWidthChange);
    connect(spList, &SpreadGrid::BeforeUserSort, this, &FrmTrade::spList_BeforeUserSort);
    connect(spList, &SpreadGrid::AfterUserSort, this, &FrmTrade::spList_AfterUserSort);

    // Reading order: day bar, partner bar, the memo button beside them, grid,
    // then the top buttons.
    setTabOrder(btnVector[0], btnDate);
    setTabOrder(btnDate, btnVector[1]);
    setTabOrder(btnVector[1], btnCIDList);
    setTabOrder(btnCIDList, htData);
    setTabOrder(htData, btnCharge);
    setTabOrder(btnCharge, chkInCost);
    setTabOrder(chkInCost, btnQuery);
    setTabOrder(btnQuery, btnShow);
    setTabOrder(btnShow, spList);
}

void FrmTrade::InitSheet()
{
    SpreadGrid *g = spList;
    CommonSpreadDesign(g, false, true, false, true, true);
    g->SetMaxCols(tgColumnCount);
    // Index 0 is unused, so each header and width sits at its column number.
    const char *headers[tgColumnCount + 1] = {"",         "날짜",           "고객명",
                                              "상품명",   "단위 ",          "단가",
                                              "수량",     "합계금액",       "D/C",
                                              "입금액",   "미수금",         "담당자",
                                              "비고",     "매입출코드",     "거래처코드",
                                              "상품코드", "담당자코드",     "판매구분",
                                              "미수총합", "거래처관리코드", "일반인지체적인지"};
    const double widths[tgColumnCount + 1] = {0,    9.25,  16.62, 13.83, 4.37, 10.25, 4.12,
                                              9.83, 9.83,  9.83,  9.83,  6.75, 13.08, 9.0,
                                              8.75, 10.25, 9.0,   9.25,  9.0,  9.0,   15.58};
    for (int c = 1; c <= tgColumnCount; ++c) {
        g->SetText(c, 0, QString::fromUtf8(headers[c]));
        g->SetColWidth(c, widths[c]);
    }
    // Money columns show the decimals of the program-wide setting; quantity shows none.
    const int amountDecimals = int(g_lAmountDecimals);
    SetNumberCell(g, tgQuantity, 0, true, -1, true, false);
    for (int c : {tgPrice, tgDiscount, tgAmount, tgReceived, tgUnpaid, tgBalance})
        SetNumberCell(g, c, amountDecimals, true, -1, true, false);
    // The columns from the row code on hold codes and other values that the code reads back; the
    // user never sees them.
    for (int c = tgCode; c <= tgColumnCount; ++c)
        g->SetColHidden(c, true);
    g->SetBlockMode(false);
    g->SetCol(tgDate);
    g->SetRow(-1);
    g->SetTypeHAlign(HAlignCenter);
    g->SetForeColor(tgAmount, -1, QColor(0, 0, 255));
    g->SetForeColor(tgUnpaid, -1, QColor(128, 0, 128));
    // These three are filled by a pick or worked out by the money steps, so they cannot be typed.
    for (int c : {tgUnit, tgUnpaid, tgAmount}) {
        g->SetLock(c, -1, true);
        g->SetBackColor(c, -1, kLockedBack);
    }
    // Widths may be dragged (and are kept); rows are never sorted by a click.
    g->SetUserColAction(0);
    g->SetUserResizeCol(true);
    // Reload the saved widths over the designed ones.
    LoadSpreadIni(g, FormIniFile(FormIniName(this)), -1);
}

void FrmTrade::ResetTradeForm()
{
    // Empties the partner box and its code, sets today as the day to list and blanks the partner
    // panels; the grid is left as it is.
    htData->setText(QString());
    htData->setTag(QString());
    btnDate->setText(DateText(Clock::today()));
    clearPartnerSummary();
}

void FrmTrade::ShowClearedData()
{
    // The edit is ended before the form is cleared, so a typed cell is saved against its own row.
    // The listing then shows today's rows of all partners, because the box is empty.
    EndGridEdit();
    ResetTradeForm();
    listAgain();
}

void FrmTrade::clearPartnerSummary()
{
    // Panels 1, 2, 3, 5 and 6 are the ones built. m_balanceTag goes with panel 1.
    for (int i : {1, 2, 3, 5, 6})
        pnlName[i]->clear();
    m_balanceTag.clear();
}

void FrmTrade::InitControl(int mode)
{
    EndGridEdit();
    const bool sale = mode != 0;
    // What the summary and the partner box hold now is kept, so a listing that fails can have it
    // back below.
    QString summary[7];
    for (int i : {1, 2, 3, 5, 6})
        summary[i] = pnlName[i]->text();
    const QString balanceTag = m_balanceTag;
    const QString partnerText = htData->Text();
    const QString partnerTag = htData->Tag();
    // The partner box names a customer or a supplier: a new mode must not
    // take the other mode's partner code for one of its own.
    if (m_modeSet && (g_FormValue != 0) != sale) {
        htData->setText(QString());
        htData->setTag(QString());
        clearPartnerSummary();
    }
    m_modeSet = true;
    applyMode(sale ? 1 : 0);
    // Each mode starts with the first kind option, which filters nothing.
    chooseKind(0);
    // Partner 0 lists the day on the date button for all partners. On failure LoadTradeList has
    // already gone back to the mode and options of the rows shown.
    if (LoadTradeList(0, false))
        return;
    if (!m_hasListed) {
        // Nothing listed yet: the window is in the mode asked for, with its
        // entry row alone.
        if (spList->MaxRows() == 0)
            AddEntryRow();
        return;
    }
    // The rows of the mode before stay, and with them its partner summary
    // and the partner box as it was, also a name typed and not looked up.
    for (int i : {1, 2, 3, 5, 6})
        pnlName[i]->setText(summary[i]);
    m_balanceTag = balanceTag;
    htData->setText(partnerText);
    htData->setTag(partnerTag);
}

void FrmTrade::applyMode(int mode)
{
    const bool sale = mode != 0;
    // The kind options filter sale rows only, so they are hidden in purchase mode.
    pnlSection->setVisible(sale);
    spList->SetText(tgPartner, 0, sale ? QStringLiteral("고객명") : QStringLiteral("구매처명"));
    spList->SetText(tgKind, 0, sale ? QStringLiteral("판매구분") : QStringLiteral("구매구분"));
    spList->SetText(tgReceived, 0, sale ? QStringLiteral("입금액") : QStringLiteral("출금액"));
    spList->SetText(tgUnpaid, 0, sale ? QStringLiteral("미수금") : QStringLiteral("미불금"));
    spList->SetShadowColor(sale ? kSaleHeader : kBuyHeader);
    lblField[1]->setText(sale ? QStringLiteral("고객명:") : QStringLiteral("구매처:"));
    lblField[0]->setText(sale ? QStringLiteral("판매일자:") : QStringLiteral("구매일자:"));
    pnlSelect[5]->setText(sale ? QStringLiteral("총미수금") : QStringLiteral("총미불금"));
    btnCost->setText(sale ? QStringLiteral("입금 F2") : QStringLiteral("출금 F2"));
    setWindowTitle(sale ? QStringLiteral("판매등록") : QStringLiteral("구매등록"));
    chkInCost->setText(sale ? QStringLiteral("입금만 보기") : QStringLiteral("출금만 보기"));
    // The mode is program-wide and is passed to the payment and memo dialogs. UpdateCommandButtons
    // reads it, so it must be set first.
    g_FormValue = sale ? 1 : 0;
    UpdateCommandButtons();
}

void FrmTrade::chooseKind(int index)
{
    // setChecked emits no clicked signal, so choosing a kind here does not list again.
    optKind[index]->setChecked(true);
    ColourChosenOption(optKind, index, this);
}

FrmTrade::ListContext FrmTrade::listContext() const
{
    ListContext c;
    c.mode = g_FormValue;
    c.partnerName = htData->Text();
    c.partnerTag = htData->Tag();
    c.day = btnDate->text();
    for (int i = 0; i < 4; ++i) {
        if (optKind[i]->isChecked())
            c.kind = i;
    }
    c.paymentsOnly = chkInCost->isChecked();
    return c;
}

void FrmTrade::restoreContext(const ListContext &c)
{
    // Captions and colours are redone only when the mode changes. The setChecked calls below emit
    // no click, so nothing is listed again.
    if (c.mode != g_FormValue)
        applyMode(c.mode);
    htData->setText(c.partnerName);
    htData->setTag(c.partnerTag);
    btnDate->setText(c.day);
    chooseKind(c.kind);
    chkInCost->setChecked(c.paymentsOnly);
}

qint64 FrmTrade::partnerOfBox() const
{
    // An empty box counts as no partner even if its code is left over. A code that is not a number
    // also gives 0, which lists by day.
    return htData->Text().isEmpty() ? 0 : htData->Tag().trimmed().toLongLong();
}

void FrmTrade::optKind_Click(int index)
{
    ColourChosenOption(optKind, index, this);
    // Only sale mode filters by kind, and an empty grid has nothing to list again.
    if (spList->MaxRows() >= 1 && g_FormValue != 0)
        LoadTradeList(partnerOfBox(), false);
}

void FrmTrade::chkInCost_Click()
{
    LoadTradeList(partnerOfBox(), false);
}

void FrmTrade::htData_KeyPress(int &keyAscii)
{
    // Enter (13) is swallowed and runs the partner lookup, as btnCharge does.
    if (keyAscii == 13) {
        keyAscii = 0;
        runCommand(btnCharge);
    }
}

void FrmTrade::htData_LostFocus()
{
    // Emptying the box also drops its code, so the next listing is by day.
    if (htData->Text().isEmpty())
        htData->setTag(QString());
}

void FrmTrade::runCommand(QPushButton *b)
{
    // Whatever is being typed is saved before the command acts.
    EndGridEdit();
    if (b == btnQuery)
        btnQuery_Click();
    else if (b == btnVector[0])
        btnVector_Click(0);
    else if (b == btnVector[1])
        btnVector_Click(1);
    else if (b == btnDate)
        btnDate_Click();
    else if (b == btnCharge)
        btnCharge_Click();
    else if (b == btnCost)
        btnCost_Click();
    else if (b == btnRecDel)
        btnRecDel_Click();
    else if (b == btnCount)
        btnCount_Click();
    else if (b == btnReceipt)
        btnReceipt_Click();
    else if (b == btnExcel)
        btnExcel_Click();
    else if (b == btnOption)
        btnOption_Click();
    else if (b == btnSafeList)
        btnSafeList_Click();
    else if (b == btnCIDList)
        btnCIDList_Click();
    else if (b == btnShow)
        btnShow_Click();
    else if (b == btnTerm)
        btnTerm_Click();
    else if (b == btnClose)
        CloseWindowFrame(this);
}

// --- commands ---------------------------------------------------------------------------------

bool FrmTrade::listAgain()
{
    return LoadTradeList(partnerOfBox(), false);
}

void FrmTrade::listDay(const QString &day)
{
    // The day whose rows are shown comes back when the new one cannot be
    // read (LoadTradeList).
    btnDate->setText(day);
    listAgain();
}

void FrmTrade::rowPartner(QString &name, qint64 &code) const
{
    name.clear();
    code = 0;
    int row = spList->ActiveRow();
    // The entry row names no partner, so the active row moves up to the last listed row. With rows
    // 1 to 4 listed and entry row 5 active, row 4 is read; with only the entry row, row 0 gives an
    // empty name and code 0.
    if (row >= spList->MaxRows())
        row = spList->MaxRows() - 1;
    if (row < 1)
        return;
    name = SpreadGetText(spList, tgPartner, row);
    code = SpreadGetText(spList, tgPartnerCode, row).trimmed().toLongLong();
}

void FrmTrade::UpdateCommandButtons()
{
    const bool sale = g_FormValue != 0;
    const TradeHooks &hooks = GetTradeHooks();
    // A hook that is not set leaves its button disabled. The tax invoice, statement and caller
    // lists work in sale mode only.
    btnCount->setEnabled(sale && bool(hooks.taxInvoiceList));
    btnReceipt->setEnabled(sale && bool(hooks.statementList));
    btnSafeList->setEnabled(bool(hooks.safetyRegister));
    btnCIDList->setVisible(sale);
    btnCIDList->setEnabled(sale && g_bSeeIDEnabled && bool(hooks.callerWaitingList));
}

void FrmTrade::btnQuery_Click()
{
    listAgain();
}

void FrmTrade::btnVector_Click(int index)
{
    // A date that cannot be read steps from today; index 0 goes back a day and 1 goes forward.
    QDate day = ParseDateText(btnDate->text());
    if (!day.isValid())
        day = Clock::today();
    listDay(DateText(day.addDays(index == 0 ? -1 : 1)));
}

void FrmTrade::btnDate_Click()
{
    QString day = btnDate->text();
    {
        FrmCalendar calendar(this);
        calendar.setText(day);
        PlaceFormAt(&calendar, btnDate, PlaceLeftAlign, PlaceBelow, 0, 0);
        // The calendar is destroyed at the end of this block, before the listing runs.
        calendar.exec();
        const QString picked = calendar.Text();
        // A picked text is parsed and written back in the button's own format; anything unreadable
        // keeps the old day.
        if (ParseDateText(picked).isValid())
            day = DateText(ParseDateText(picked));
    }
    // Also without a choice: the day is listed anew.
    listDay(day);
}

void FrmTrade::btnCharge_Click()
{
    const QString typed = htData->Text();
    const QString typedTag = htData->Tag();
    // The box's code is dropped before the lookup and put back only when the partners could not be
    // read.
    htData->setTag(QString());
    // Only a chosen partner: no offer to register a name that is not found.
    const Read<QString> found =
        SearchMaster(PartnerTable(g_FormValue), typed, SearchPartner, -1, g_FormValue != 0);
    if (found.failed()) {
        // Not "no such partner": the partners could not be read, and the
        // box keeps what it held.
        htData->setTag(typedTag);
        return;
    }
    const QString name = found.value();
    // SearchResult holds the last lookup's choice. With no name the code stays 0, the box is
    // empty, and partnerOfBox then lists by day.
    const qint64 code = name.isEmpty() ? 0 : SearchResult.SelCode;
    htData->setText(name);
    htData->setTag(QString::number(code));
    if (code != 0)
        LoadTradeList(code, false); // the partner whose rows are shown comes back when it fails
    else if (!typed.isEmpty())
        MsgPlain(QStringLiteral("등록된 거래처가 아닙니다.  "));
}

void FrmTrade::btnCost_Click()
{
    const int row = spList->ActiveRow();
    // Reads the management code of the active row. On the empty entry row it takes the row above:
    // with row 6 of 6 active, row 5 is read.
    QString partner = SpreadGetText(spList, tgPartnerMCode, row);
    if (partner.isEmpty() && row > 1)
        partner = SpreadGetText(spList, tgPartnerMCode, row - 1);
    {
        FrmInCost dlg(this);
        dlg.SetFormMode(g_FormValue, this, partner);
        dlg.exec();
    }
    focusGrid();
    // The dialog may have appended a payment row through AppendPaymentRow, so the cursor goes to
    // the partner cell of the last row.
    spList->SetActiveCell(tgPartner, spList->MaxRows());
}

void FrmTrade::btnRecDel_Click()
{
    const QString procedure = QStringLiteral("RecDelete");
    const QString form = objectName();
    const bool sale = g_FormValue != 0;
    const int row = spList->ActiveRow();
    const qint64 code = SpreadGetText(spList, tgCode, row).trimmed().toLongLong();
    const qint64 partner = SpreadGetText(spList, tgPartnerCode, row).trimmed().toLongLong();
    // Code 0 is the entry row or a row with no saved code, so there is nothing to delete.
    if (code == 0) {
        MsgInfo(QStringLiteral("삭제할 자료를 선택하세요."));
        return;
    }

    // A sale row on a tax invoice or trade statement asks the stronger
    // question; a mark that can not be read counts as one.
    bool marked = false;
    if (sale) {
        for (const QString &column : {QStringLiteral("taxlist"), QStringLiteral("salelist")}) {
            bool ok = false;
            QString number, text;
            // Each of the two mark columns is counted for this row; a count above 0 makes the row
            // marked.
            const QVariant count = TryGetValue(
                QStringLiteral("SELECT COUNT(*) FROM sale WHERE %1 <> '' AND code = ?").arg(column),
                &ok, &number, &text, {code});
            if (!ok && IsBusyError(number)) {
                // Another workstation holds the database: the delete could
                // not run either.
                ReportReadError(number, text, procedure);
                return;
            }
            if (!ok)
                ReportProcError(number, text, procedure, form, true);
            if (!ok || count.toLongLong() > 0) {
                marked = true;
                break;
            }
        }
    }
    const QString question =
        marked ? QStringLiteral("선택된 자료에 거래명세표 또는 세금계산서 발행내역이 있습니다.   "
                                "\r\n\r\n 그래도 삭제 하시겠습니까?   ")
               : QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?");
    if (MsgYesNo(question, QStringLiteral("삭제"), false) != vbYes)
        return;

    long deleted = 0;
    {
        // A row marked on another workstation after the plain question stays:
        // only the stronger question may delete it.
        TransGuard guard;
        // In sale mode an unmarked row is deleted only while both marks are still empty. A marked
        // row, or any purchase row, is deleted by code alone.
        const QString sql =
            sale && !marked
                ? QStringLiteral(
                      "DELETE FROM sale WHERE code = ? AND taxlist = '' AND salelist = ''")
                : QStringLiteral("DELETE FROM %1 WHERE code = ?").arg(TradeTable(g_FormValue));
        deleted = ExecSQLBind(sql, {code});
        // A failed commit has shown its own box; the grid and m_stored keep the row.
        if (!guard.commit()) {
            // Its box has said why (the busy message while another
            // workstation holds the database); the row stays as shown.
            focusGrid();
            return;
        }
    }
    // deleted is 0 when no row matched, for example when the row was marked or removed elsewhere
    // after the question.
    if (deleted > 0) {
        m_stored.remove(code);
        int deleteRow = row;
        // SpreadDeleteRow takes the row by reference, so a copy is passed.
        SpreadDeleteRow(spList, deleteRow, true, true);
    } else {
        MsgWarn(QStringLiteral("코드[") + QString::number(code) +
                QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
    }
    // The partner panels are read again, since the balance may have changed; partner 0 leaves them
    // as they were.
    ShowPartnerBalance(partner);
    focusGrid();
}

void FrmTrade::handRowPartnerTo(const TradeWorkList &workList) const
{
    // Purchase mode has no such lists, and a hook that is not set is not called.
    if (g_FormValue == 0 || !workList)
        return;
    QString name;
    qint64 code = 0;
    rowPartner(name, code);
    workList(name, code);
}

void FrmTrade::btnCount_Click()
{
    handRowPartnerTo(GetTradeHooks().taxInvoiceList);
}

void FrmTrade::btnReceipt_Click()
{
    handRowPartnerTo(GetTradeHooks().statementList);
}

void FrmTrade::btnExcel_Click()
{
    // The blank entry row at the end is no trade: it stays out of the workbook.
    ExportToExcelFile(spList, QStringLiteral("Sheet1"), false, false, false, true, true,
                      spList->MaxRows() - 1);
}

void FrmTrade::btnOption_Click()
{
    if (const auto &hook = GetTradeHooks().optionsWindow)
        hook(this);
}

void FrmTrade::btnSafeList_Click()
{
    if (const auto &hook = GetTradeHooks().safetyRegister)
        hook();
}

void FrmTrade::btnCIDList_Click()
{
    if (const auto &hook = GetTradeHooks().callerWaitingList)
        hook();
}

void FrmTrade::btnShow_Click()
{
    QString name;
    qint64 code = 0;
    rowPartner(name, code);
    // The memo dialog gets the active row's partner (the row above when on the entry row), the
    // mode that picks its table, and the memo the panel shows. With code 0 its save changes
    // nothing and says so.
    FrmMemo memo(this);
    memo.m_iCCode = code;
    memo.m_iTradeMode = g_FormValue;
    memo.txtBigo->setPlainText(pnlName[6]->text());
    PlaceFormAt(&memo, btnShow, PlaceLeftAlign, PlaceBelow, -3900, 0);
    memo.exec();
}

void FrmTrade::btnTerm_Click()
{
    // A changed period takes effect at the next listing.
    FrmTradeTerm term(this);
    PlaceFormAt(&term, btnTerm, PlaceLeftAlign, PlaceBelow, 0, 0);
    term.exec();
}

void FrmTrade::focusGrid()
{
    // A cell being edited keeps the focus in its editor.
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == spList || spList->isAncestorOf(focus)))
        return;
    SafeSetFocus(spList);
}

void FrmTrade::EndGridEdit()
{
    // Leaving edit mode ends the cell's edit, which spList_EditMode handles as a save.
    if (spList && spList->EditMode())
        spList->SetEditMode(false);
}

bool FrmTrade::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: the window sees its F-keys before the focused control.
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        // The filter sees a key once for each object it is sent to as it climbs from the focused
        // control to its parents. Only the focused control, or the window when nothing has focus,
        // counts, so each key acts once.
        const bool mine = w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this);
        if (mine) {
            auto *key = static_cast<QKeyEvent *>(event);
            QPushButton *target = nullptr;
            switch (key->key()) {
            case Qt::Key_F2:
                target = btnCost;
                break;
            case Qt::Key_F4:
                target = btnRecDel;
                break;
            case Qt::Key_F5:
                target = btnQuery;
                break;
            case Qt::Key_F7:
                // F7 and F10 pass on unhandled while their buttons are disabled (purchase mode, or
                // no hook).
                target = btnCount->isEnabled() ? btnCount : nullptr;
                break;
            case Qt::Key_F8:
                target = btnExcel;
                break;
            case Qt::Key_F10:
                target = btnReceipt->isEnabled() ? btnReceipt : nullptr;
                break;
            default:
                break;
            }
            if (target) {
                runCommand(target);
                // Ending the edit moves the focus to the grid, which the key
                // would reach next and run the command again; no control of
                // the window acts on these keys.
                return true;
            }
            // Other F-keys go on to the focused control, but any open cell edit is ended first.
            if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12)
                EndGridEdit();
        }
    }
    // Every other event, and every key not taken, goes on as usual.
    return QWidget::eventFilter(watched, event);
}

void FrmTrade::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window must stay 700 twips wider than the day bar. When FormMinSize returns false,
    // nothing below is laid out.
    const double minWidth = PixelsToTwipsX(SSPanel1->width(), this) + 700;
    if (!FormMinSize(this, int(minWidth), -1))
        return;
    const double w = PixelsToTwipsX(width(), this);
    const double h = PixelsToTwipsY(height(), this);
    pnlTop->resize(width(), pnlTop->height());
    QPushButton *right[8] = {btnClose,   btnExcel, btnRecDel, btnCount,
                             btnReceipt, btnCost,  btnOption, btnSafeList};
    for (int n = 1; n <= 8; ++n)
        AlignButtonRight(right[n - 1], w, n, n == 8 ? 360 : 0);
    pnlMain->resize(width(), pnlMain->height());
    spList->resize(TwipsToPixelsX(w - 105, this), spList->height());
    pnlBottom->resize(pnlMain->width() - pnlBottom->x(), pnlBottom->height());
    const double mainTop = PixelsToTwipsY(pnlMain->y(), this);
    // The grid fills the height below pnlMain's top, less 105 twips. A window 9195 twips high with
    // pnlMain at 1485 gives a 7710-twip panel and a 7605-twip grid; with 105 twips or less the
    // heights are kept.
    if (h - mainTop > 105) {
        pnlMain->resize(pnlMain->width(), TwipsToPixelsY(h - mainTop, this));
        spList->resize(spList->width(), TwipsToPixelsY(h - mainTop - 105, this));
    }
}

void FrmTrade::closeEvent(QCloseEvent *event)
{
    // An open cell edit is saved before the window closes.
    EndGridEdit();
    if (QRect(x(), y(), width(), height()) != m_loadGeometry)
        SaveFormIni(this, QString());
    QWidget::closeEvent(event);
}

// --- listing ----------------------------------------------------------------------------------

bool FrmTrade::LoadTradeList(qint64 partnerCode, bool skipKindFilter)
{
    EndGridEdit();
    const bool sale = g_FormValue != 0;

    const QString partnerCol = QStringLiteral("t.") + TradePartnerColumn(g_FormValue);
    QString sql;
    if (sale) {
        sql = QStringLiteral(
            "SELECT t.code, t.sdate, t.icount, t.basecost, t.ikind AS tik, c.mcode, t.idc, "
            "t.tcost, t.incost, t.uncost, t.bigo, t.f_staff, t.f_custom AS pcode, t.f_progas, "
            "c.company, c.aptname, c.dong, c.ho, c.volume AS pkind, c.hstyle, p.sname, p.isize, "
            "p.gubun, p.iea, s.name "
            "FROM sale t INNER JOIN custom c ON t.f_custom = c.code "
            "INNER JOIN progas p ON t.f_progas = p.code "
            "LEFT JOIN local_user s ON t.f_staff = s.code");
    } else {
        // The purchase query gives the same column names, with blank aptname, dong and ho and
        // hstyle 0, so one loop reads both. Fields are found by name, so their order may differ.
        sql = QStringLiteral(
            "SELECT t.code, t.sdate, t.icount, t.basecost, c.mcode, t.ikind AS tik, t.idc, "
            "t.tcost, t.incost, t.uncost, t.bigo, t.f_staff, t.f_buystation AS pcode, t.f_progas, "
            "c.company, '' AS aptname, '' AS dong, '' AS ho, c.ikind AS pkind, 0 AS hstyle, "
            "p.sname, p.gubun, p.isize, p.iea, s.name "
            "FROM buy t INNER JOIN buystation c ON t.f_buystation = c.code "
            "INNER JOIN progas p ON t.f_progas = p.code "
            "LEFT JOIN local_user s ON t.f_staff = s.code");
    }
    QStringList where;
    QVariantList values;
    // Kind 0 adds no filter, and purchase mode or a partner pick (skipKindFilter) ignores the
    // options.
    if (sale && !skipKindFilter) {
        if (optKind[1]->isChecked())
            where << QStringLiteral("(t.ikind = 0 OR t.ikind = 4) AND c.volume = 0");
        else if (optKind[2]->isChecked())
            where << QStringLiteral("(t.ikind = 0 OR t.ikind = 4) AND c.volume = 1");
        else if (optKind[3]->isChecked())
            where << QStringLiteral("t.ikind = 1");
    }
    if (partnerCode != 0) {
        where << partnerCol + QStringLiteral(" = ?");
        values << partnerCode;
        // With a period set, only rows from today moved by g_iTradeTerm months up to today are
        // listed; with 0 the partner's whole history is.
        if (g_iTradeTerm != 0) {
            const QDate today = Clock::today();
            where << QStringLiteral("t.sdate BETWEEN ? AND ?");
            values << DateText(today.addMonths(g_iTradeTerm)) << DateText(today);
        }
    } else {
        where << QStringLiteral("t.sdate = ?");
        // Without a partner, the rows of the day on the date button are listed, all partners
        // together.
        values << btnDate->text();
    }
    // Product 1 marks payment rows, which alone are shown while the box is checked.
    if (chkInCost->isChecked())
        where << QStringLiteral("t.f_progas = 1");
    // Ordering by day and partner keeps one partner's rows together, so the loop below builds each
    // partner's name once per run of rows.
    sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) +
           QStringLiteral(" ORDER BY t.sdate, c.code, t.code");

    Recordset rs;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Read<int> rows = OpenRecordset(rs, sql, values);
    if (rows.failed()) {
        // Said in its box; the rows shown, with the entry row, stay, and the
        // window goes back to what they were read for.
        QApplication::restoreOverrideCursor();
        // The grid is left untouched, and the options and box go back to the listing it shows, so
        // they never describe rows that are not shown.
        if (m_hasListed)
            restoreContext(m_listed);
        return false;
    }
    const int count = rows.value();
    // Recorded only after a good read; restoreContext brings this back after a later failure.
    m_listed = listContext();
    m_hasListed = true;
    m_lPartnerCode = partnerCode;
    spList->SetReDraw(false);
    // SetMaxRows(0) empties the grid, and m_stored is rebuilt with it, so each stored code matches
    // a shown row.
    spList->SetMaxRows(0);
    m_stored.clear();
    if (count > 0) {
        spList->SetMaxRows(count);
        // All amounts use the amount column's decimals.
        const int dec = decimalsOf(tgAmount);
        const int fCode = rs.FieldIndex(QStringLiteral("code"));
        const int fDate = rs.FieldIndex(QStringLiteral("sdate"));
        const int fCount = rs.FieldIndex(QStringLiteral("icount"));
        const int fPrice = rs.FieldIndex(QStringLiteral("basecost"));
        const int fKind = rs.FieldIndex(QStringLiteral("tik"));
        const int fMCode = rs.FieldIndex(QStringLiteral("mcode"));
        const int fDc = rs.FieldIndex(QStringLiteral("idc"));
        const int fTcost = rs.FieldIndex(QStringLiteral("tcost"));
        const int fIn = rs.FieldIndex(QStringLiteral("incost"));
        const int fUn = rs.FieldIndex(QStringLiteral("uncost"));
        const int fBigo = rs.FieldIndex(QStringLiteral("bigo"));
        const int fStaff = rs.FieldIndex(QStringLiteral("f_staff"));
        const int fPartner = rs.FieldIndex(QStringLiteral("pcode"));
        const int fProduct = rs.FieldIndex(QStringLiteral("f_progas"));
        const int fCompany = rs.FieldIndex(QStringLiteral("company"));
        const int fApt = rs.FieldIndex(QStringLiteral("aptname"));
        const int fDong = rs.FieldIndex(QStringLiteral("dong"));
        const int fHo = rs.FieldIndex(QStringLiteral("ho"));
        const int fPKind = rs.FieldIndex(QStringLiteral("pkind"));
        const int fHStyle = rs.FieldIndex(QStringLiteral("hstyle"));
        const int fSName = rs.FieldIndex(QStringLiteral("sname"));
        const int fSize = rs.FieldIndex(QStringLiteral("isize"));
        const int fUnit = rs.FieldIndex(QStringLiteral("iea"));
        const int fName = rs.FieldIndex(QStringLiteral("name"));
        const QString paymentName = QStringLiteral("[입금]");
        const QString paidName = QStringLiteral("[출금]");
        const QLatin1Char blank(' ');
        m_stored.reserve(count);
        // One pass: every cell written once, numbers (codes too) kept as
        // numbers, the shown unpaid worked out on the way. What repeats from
        // the row before (the day, the partner, the product, the staff) shares
        // that row's text, so a long history holds few copies.
        QString date, dateRaw, partner, partnerKind, mcode, product, unit, staff, staffCode;
        // -1 matches no code, so the first row always fills partner and product.
        qint64 lastPartner = -1;
        qint64 lastProduct = -1;
        for (int r = 0; r < count; ++r) {
            const Recordset::Row v = rs.row(r);
            const int row = r + 1;
            auto money = [&](int f) { return Money::fromDouble(v[f].toDouble()); };
            auto put = [&](int col, const QString &text) { spList->SetText(col, row, text); };
            auto putMoney = [&](int col, Money m, int decimals) {
                spList->SetFloat(col, row, m.rounded(decimals).toDouble());
            };
            // Assigning only on a change keeps the earlier string, so equal cells share one copy.
            auto shared = [](QString &last, const QVariant &value) -> const QString & {
                const QString text = value.toString();
                if (text != last)
                    last = text;
                return last;
            };
            // The day is reformatted only when it differs from the row before.
            if (const QString raw = v[fDate].toString(); raw != dateRaw) {
                dateRaw = raw;
                date = gridDate(raw);
            }
            put(tgDate, date);
            const qint64 rowPartnerCode = v[fPartner].toLongLong();
            if (rowPartnerCode != lastPartner) {
                lastPartner = rowPartnerCode;
                // hstyle 0 shows the company; any other value shows aptname, dong and ho joined by
                // spaces.
                if (v[fHStyle].toInt() == 0)
                    partner = v[fCompany].toString();
                else
                    partner = v[fApt].toString() + blank + v[fDong].toString() + blank +
                              v[fHo].toString();
                partnerKind = v[fPKind].toString();
                mcode = v[fMCode].toString();
            }
            put(tgPartner, partner);
            spList->SetFloat(tgPartnerCode, row, double(rowPartnerCode));
            put(tgPartnerKind, partnerKind);
            put(tgPartnerMCode, mcode);
            TradeStoredRow stored;
            stored.product = v[fProduct].toLongLong();
            if (stored.product != lastProduct) {
                lastProduct = stored.product;
                QString name = v[fSName].toString();
                // In purchase mode the payment product is shown under the paid-out name.
                if (!sale && name == paymentName)
                    name = paidName;
                // Trimmed, so an empty size leaves no trailing blank.
                product = (name + blank + v[fSize].toString()).trimmed();
                unit = v[fUnit].toString();
            }
            put(tgProduct, product);
            put(tgUnit, unit);
            stored.kind = v[fKind].toInt();
            stored.basecost = money(fPrice);
            stored.icount = money(fCount);
            stored.idc = money(fDc);
            stored.tcost = money(fTcost);
            stored.incost = money(fIn);
            stored.uncost = money(fUn);
            // Quantity shows whole numbers.
            putMoney(tgQuantity, stored.icount, 0);
            putMoney(tgPrice, stored.basecost, dec);
            putMoney(tgDiscount, stored.idc, dec);
            putMoney(tgReceived, stored.incost, dec);
            spList->SetFloat(tgKind, row, stored.kind);
            put(tgRemark, v[fBigo].toString());
            // A payment row shows what was owed before it as its amount. Unpaid 19,000 after a
            // payment of 30,000 and a D/C of 1,000 shows 50,000, and unpaid shows the 19,000 left.
            if (stored.kind == TradeKindPayment) {
                putMoney(tgUnpaid, stored.uncost, dec);
                putMoney(tgAmount, stored.uncost + stored.incost + stored.idc, dec);
            } else {
                // A sale or buy row's unpaid is its total less D/C and the amount received: 20,000
                // − 1,000 − 15,000 shows 4,000.
                putMoney(tgAmount, stored.tcost, dec);
                putMoney(tgUnpaid, stored.tcost - stored.idc - stored.incost, dec);
            }
            put(tgStaff, shared(staff, v[fName]));
            put(tgStaffCode, shared(staffCode, v[fStaff]));
            const qint64 code = v[fCode].toLongLong();
            spList->SetFloat(tgCode, row, double(code));
            spList->SetFloat(tgProductCode, row, double(stored.product));
            // m_stored keeps the row's money as read, by code. A failed edit can be shown back
            // from it (showStoredRow), and an update is built with it.
            m_stored.insert(code, stored);
        }
    }
    // The recordset is released once its rows are copied into the grid.
    CloseObject(rs);
    spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    // Every good listing ends with the blank entry row, also when no rows were found.
    AddEntryRow();
    // Listed from within a cell's edit (the partner pick), the edit handler
    // places the cursor itself: a cell edit begun here could not be ended
    // before its next move.
    if (m_editEndDepth == 0) {
        spList->SetActiveCell(tgPartner, spList->MaxRows());
        focusGrid();
    }
    return true;
}

void FrmTrade::AddEntryRow()
{
    // The new last row is the entry row; it starts with the listed day, in the grid's form.
    const int row = spList->MaxRows() + 1;
    spList->SetMaxRows(row);
    spList->SetText(tgDate, row, gridDate(btnDate->text()));
}

void FrmTrade::ShowPartnerBalance(qint64 partnerCode)
{
    // Partner 0 (no partner) leaves the panels as they are.
    if (partnerCode == 0)
        return;
    Recordset rs;
    const QString sql =
        QStringLiteral("SELECT c.tel1, c.tel2, c.add1, c.add2, c.bigo, %1 AS balance_units "
                       "FROM %2 c WHERE c.code = ?")
            .arg(PartnerBalanceUnitsSql(g_FormValue, QStringLiteral("c")),
                 PartnerTable(g_FormValue));
    // A summary that could not be read stays as it was shown.
    const Read<int> rows = OpenRecordset(rs, sql, {partnerCode});
    if (rows.failed() || rows.value() == 0)
        return;
    // The balance comes as whole units of Money, read exactly. The panel shows it without
    // decimals, and m_balanceTag keeps full precision for the hidden balance column.
    const Money balance = Money::fromUnits(rs.Fields(QStringLiteral("balance_units")).toLongLong());
    pnlName[1]->setText(balance.toGrouped(0));
    m_balanceTag = balance.toText(Money::MaxDecimals);
    pnlName[2]->setText(rs.Text(QStringLiteral("tel1")));
    pnlName[3]->setText(rs.Text(QStringLiteral("tel2")));
    pnlName[5]->setText(rs.Text(QStringLiteral("add1")) + QLatin1Char(' ') +
                        rs.Text(QStringLiteral("add2")));
    pnlName[6]->setText(rs.Text(QStringLiteral("bigo")));
}

void FrmTrade::ShowBalanceCaption(int row)
{
    // Shows the row's hidden balance, rounded to a whole number with grouping.
    pnlName[1]->setText(Money::fromText(SpreadGetText(spList, tgBalance, row)).toGrouped(0));
}

void FrmTrade::AskPartnerFirst(int col, int row)
{
    MsgInfo(g_FormValue != 0 ? QStringLiteral("거래처명을 입력하여주십시요.")
                             : QStringLiteral("매입처명을 입력하여주십시요."));
    // Whatever was typed is dropped, and the cursor goes back to the partner cell of the same row.
    spList->SetText(col, row, QString());
    focusGrid();
    spList->SetActiveCell(tgPartner, row);
}

void FrmTrade::MoveToPartnerColumn(int row, bool sameRow)
{
    // With sameRow false the cursor moves to the next row's partner cell.
    spList->SetActiveCell(tgPartner, sameRow ? row : row + 1);
}

void FrmTrade::spList_LeaveCell(int, int row, int, int newRow, bool &)
{
    // Moving within a row, or onto the header, changes nothing.
    if (row == newRow || newRow < 1)
        return;
    const qint64 oldPartner = SpreadGetText(spList, tgPartnerCode, row).toLongLong();
    const qint64 newPartner = SpreadGetText(spList, tgPartnerCode, newRow).toLongLong();
    if (newPartner == 0)
        return; // e.g. the entry row: the panels keep the last partner
    // Along one partner's rows the balance is carried without a query; a row
    // left without one (the cursor placed by a new listing) has none to give.
    if (newPartner == oldPartner) {
        // The balance belongs to the partner, not the row, so it is copied: leaving row 3 for row
        // 4 of the same partner gives row 4 the text of row 3.
        const QString carried = SpreadGetText(spList, tgBalance, row);
        if (!carried.isEmpty()) {
            spList->SetText(tgBalance, newRow, carried);
            return;
        }
        if (!SpreadGetText(spList, tgBalance, newRow).isEmpty())
            return;
    }
    // Otherwise it is read from the table and written to the new row for later moves.
    ShowPartnerBalance(newPartner);
    spList->SetText(tgBalance, newRow, m_balanceTag);
}

void FrmTrade::spList_KeyDown(int &keyCode, int shift)
{
    if (keyCode == vbKeyDown) {
        // Down puts the cursor in the partner column of the active row.
        MoveToPartnerColumn(spList->ActiveRow(), true);
    } else if (keyCode == vbKeyReturn) {
        // Enter is remembered for spList_EditMode: on an empty lookup cell it opens the lookup,
        // and on a remark it moves on.
        m_bEnterKey = true;
    } else {
        SpreadKeyDown(spList, keyCode, shift);
    }
}

void FrmTrade::spList_MouseDown(int button, int, int, int)
{
    // Button 2, the right one, opens the grid's menu.
    if (button == 2)
        ShowSpreadMenu(this, spList, false, QString(), false, true);
}

void FrmTrade::spList_ColWidthChange(int col1, int col2)
{
    // Each column of the dragged range keeps its width in the form's settings.
    for (int c = col1; c <= col2; ++c)
        SaveSpreadColWidth(this, spList, c, QString(), -1);
}

void FrmTrade::spList_BeforeUserSort(int)
{
    // The blank entry row is taken off before a sort so it is not sorted among the trades;
    // spList_AfterUserSort adds a fresh one.
    if (spList->MaxRows() > 0)
        spList->SetMaxRows(spList->MaxRows() - 1);
}

void FrmTrade::spList_AfterUserSort(int)
{
    AddEntryRow();
}

// --- editing ----------------------------------------------------------------------------------

int FrmTrade::decimalsOf(int col) const
{
    // Quantity takes no decimals. Every other column takes the program's decimals, held between 0
    // and Money::MaxDecimals, so −1 gives 0.
    return col == tgQuantity ? 0 : int(qBound(0L, g_lAmountDecimals, long(Money::MaxDecimals)));
}

Money FrmTrade::cellMoney(int col, int row) const
{
    // The cell's text is rounded to its column's decimals, so values compare as shown.
    return Money::fromText(SpreadGetText(spList, col, row)).rounded(decimalsOf(col));
}

TradeRowMoney FrmTrade::readMoney(int row) const
{
    TradeRowMoney m;
    m.price = cellMoney(tgPrice, row);
    m.quantity = cellMoney(tgQuantity, row);
    m.amount = cellMoney(tgAmount, row);
    m.discount = cellMoney(tgDiscount, row);
    m.received = cellMoney(tgReceived, row);
    m.unpaid = cellMoney(tgUnpaid, row);
    // The hidden balance is kept at full precision, not rounded.
    m.balance = Money::fromText(SpreadGetText(spList, tgBalance, row));
    // A payment row is recognised by its product code.
    m.paymentRow =
        SpreadGetText(spList, tgProductCode, row).trimmed().toLongLong() == PaymentProductCode;
    return m;
}

void FrmTrade::writeMoney(int row, const TradeRowMoney &m)
{
    // Each column is written at its own decimals, and the balance at full precision.
    auto put = [&](int col, Money v) { spList->SetText(col, row, v.toText(decimalsOf(col))); };
    put(tgPrice, m.price);
    put(tgQuantity, m.quantity);
    put(tgAmount, m.amount);
    put(tgDiscount, m.discount);
    put(tgReceived, m.received);
    put(tgUnpaid, m.unpaid);
    spList->SetText(tgBalance, row, m.balance.toText(Money::MaxDecimals));
}

TradeCells FrmTrade::rowCells(int row) const
{
    TradeCells cells;
    // Slot 0 stays empty, so each cell is found by its column number.
    for (int c = 1; c <= tgColumnCount; ++c)
        cells[size_t(c)] = SpreadGetText(spList, c, row);
    return cells;
}

void FrmTrade::restoreCell(int col, int row)
{
    // m_sOldText is the cell's text from when its edit began.
    spList->SetText(col, row, m_sOldText);
}

void FrmTrade::showStoredRow(qint64 code, int col, int row)
{
    // The edited cell's own text from before its edit: a step may have moved
    // the cursor on (and begun another cell's edit) before the save.
    const QString before = m_editedOldText;
    const auto it = m_stored.constFind(code);
    // A row not in m_stored, or a column outside the span from product to unpaid, only gets the
    // edited cell's old text back.
    if (it == m_stored.constEnd() || col < tgProduct || col > tgUnpaid) {
        spList->SetText(col, row, before);
        return;
    }
    // The money columns as stored; the running balance moves back by the
    // change of unpaid that was not stored.
    const TradeStoredRow &stored = it.value();
    TradeRowMoney m = readMoney(row);
    // Example: stored unpaid 4,000, shown unpaid 6,000 and balance 56,000 give a balance of 54,000
    // again.
    m.balance -= m.unpaid - stored.uncost;
    m.price = stored.basecost;
    m.quantity = stored.icount;
    m.amount = stored.tcost;
    m.discount = stored.idc;
    m.received = stored.incost;
    m.unpaid = stored.uncost;
    writeMoney(row, m);
    // The product pick also changed the product code and kind, so they go back with the name.
    if (col == tgProduct) {
        spList->SetText(col, row, before);
        spList->SetText(tgProductCode, row, QString::number(stored.product));
        spList->SetText(tgKind, row, QString::number(stored.kind));
    }
}

bool FrmTrade::paymentRowRefused(int col, int row, const QString &message)
{
    // Only payment rows refuse; they may change only their D/C and amount, so the cursor goes to
    // the amount.
    if (SpreadGetText(spList, tgProductCode, row).trimmed().toLongLong() != PaymentProductCode)
        return false;
    restoreCell(col, row);
    MsgInfo(message);
    spList->SetActiveCell(tgReceived, row);
    return true;
}

void FrmTrade::CallMe()
{
    const int col = spList->ActiveCol();
    const int row = spList->ActiveRow();
    if (col < 1 || row < 1)
        return;
    // The text written into the cell is the one that counts, also while the
    // cell is being edited.
    const QString text = SpreadGetText(spList, col, row);
    if (spList->EditMode()) {
        // The flag keeps the connected handler out while the edit ends; the handling runs once,
        // below.
        m_ignoreEditEnd = true;
        spList->SetEditMode(false);
        m_ignoreEditEnd = false;
        spList->SetText(col, row, text);
    }
    // Always treated as changed, so the cell is checked and saved even when it was not edited.
    spList_EditMode(col, row, 0, true);
    // A partner pick leaves the cursor on the partner cell, so it moves on to the product.
    if (spList->ActiveCol() == tgPartner)
        spList->SetActiveCell(tgProduct, spList->ActiveRow());
}

void FrmTrade::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    if (mode == 1) {
        // Kept for restoreCell when the edit ends.
        m_sOldText = SpreadGetText(spList, col, row);
        if (m_sOldText.isEmpty() && col == tgPartner) {
            if (const auto &hook = GetTradeHooks().callerNumber)
                hook(QString());
        }
        m_bEnterKey = false;
        return;
    }

    // The depth tells LoadTradeList that it runs inside an edit's end, where this handler places
    // the cursor itself. The guard lowers the depth on every return.
    ++m_editEndDepth;
    const auto leave = qScopeGuard([this] { --m_editEndDepth; });
    // Copied because a step may begin another cell's edit, which overwrites m_sOldText before the
    // save.
    m_editedOldText = m_sOldText;
    QString text = SpreadGetText(spList, col, row);
    // Enter on an empty lookup or remark cell counts as a change, so its lookup opens with nothing
    // typed.
    const bool enterOnEmpty =
        text.isEmpty() && m_bEnterKey &&
        (col == tgPartner || col == tgProduct || col == tgStaff || col == tgRemark);
    if (!changeMade && !enterOnEmpty)
        return;
    // The last row is the blank entry row: a change there inserts a new row, and anywhere else it
    // updates the listed one.
    const bool entryRow = row == spList->MaxRows();

    switch (col) {
    case tgDate: {
        if (text.isEmpty()) {
            // The old date comes back; there is nothing new to save.
            restoreCell(col, row);
            return;
        }
        QString date = text;
        // CheckDateText may rewrite the text into a full date; an unreadable one restores the old
        // date.
        if (!CheckDateText(date)) {
            restoreCell(col, row);
            focusGrid();
            return;
        }
        const int year = ParseDateText(date).year();
        if (year < 2000 || year > 2099) {
            // The table keeps the year in two digits after "20".
            MsgInfo(kYearRange);
            restoreCell(col, row);
            focusGrid();
            return;
        }
        // Written back in the grid's short form.
        text = gridDate(date);
        spList->SetText(col, row, text);
        if (entryRow)
            return; // saved with the row at the partner pick
        break;
    }
    case tgPartner: {
        // A listed row keeps its partner.
        if (!entryRow) {
            MsgInfo(QStringLiteral("상호명은 수정할수 없습니다. "));
            restoreCell(col, row);
            spList->SetActiveCell(col, row);
            return;
        }
        bool goOn = false;
        partnerPick(row, text, goOn);
        if (!goOn)
            return;
        // The pick may have listed the partner's rows anew, so the entry row is the last row
        // again.
        row = spList->MaxRows();
        break;
    }
    case tgProduct:
    case tgPrice:
    case tgQuantity:
    case tgDiscount:
    case tgReceived: {
        bool goOn = false;
        moneyStep(col, row, text, goOn);
        if (!goOn)
            return;
        break;
    }
    case tgStaff: {
        if (entryRow) {
            AskPartnerFirst(col, row);
            return;
        }
        // Staff that could not be read (its box said why) are no choice: the
        // cell goes back to what it held, as when nothing is chosen.
        const Read<QString> found = SearchMaster(QString(), text, 2, row, g_FormValue != 0);
        const QString name = found.ok() ? found.value() : QString();
        focusGrid();
        if (name.isEmpty()) {
            restoreCell(col, row);
            spList->SetActiveCell(tgStaff, row);
            return;
        }
        spList->SetText(tgStaff, row, name);
        spList->SetText(tgStaffCode, row, SearchResult.SelUserCode);
        text = name;
        break;
    }
    case tgRemark:
        if (entryRow) {
            AskPartnerFirst(col, row);
            return;
        }
        // Enter on a remark moves the cursor to the next row's partner cell.
        if (m_bEnterKey)
            MoveToPartnerColumn(row, false);
        break;
    default:
        // Other columns are not saved.
        return;
    }
    saveStep(col, row, text);
}

void FrmTrade::partnerPick(int row, QString &text, bool &goOn)
{
    goOn = false;
    const QString typed = text;
    // Used when the pick cannot go on: the typed name stays in the cell for another try.
    auto keepTyped = [&] {
        spList->SetText(tgPartner, row, typed);
        focusGrid();
        spList->SetActiveCell(tgPartner, row);
    };
    const Read<QString> found = SearchMaster(QString(), text, 0, row, g_FormValue != 0);
    if (found.failed()) {
        // The partners could not be read (the busy message said so): the
        // typed name stays for another try, and nothing is offered.
        keepTyped();
        return;
    }
    const QString name = found.value();
    // Nothing chosen: the cell is emptied and the cursor stays for a new name.
    if (name.isEmpty()) {
        spList->SetText(tgPartner, row, QString());
        focusGrid();
        spList->SetActiveCell(tgPartner, row);
        return;
    }
    // The lookup's result is copied: a later lookup clears it.
    const SearchResultData picked = SearchResult;
    // Read before a listing rebuilds the grid, since the new entry row would take the date
    // button's day.
    const QString date = SpreadGetText(spList, tgDate, row);
    // The partner's rows are listed only when another partner is picked, and with every kind,
    // because skipKindFilter is set.
    if (m_lPartnerCode != picked.SelCode && !LoadTradeList(picked.SelCode, true)) {
        // The rows shown stay those of the partner (or day) before, and so
        // do its summary and code: no row of the new partner goes below
        // them.
        keepTyped();
        return;
    }
    text = name;
    m_lPartnerCode = picked.SelCode;
    row = spList->MaxRows();

    const Money balance = Money::fromDouble(picked.SelBalance);
    // Balances of 1000 or more are shown grouped; below that toText is used without grouping.
    pnlName[1]->setText(balance >= Money::fromWon(1000) ? balance.toGrouped(0) : balance.toText(0));
    spList->SetText(tgDate, row, date);
    pnlName[2]->setText(picked.SelTel1);
    pnlName[3]->setText(picked.SelTel2);
    pnlName[5]->setText(picked.SelAddress);
    pnlName[6]->setText(picked.SelMemo);

    spList->SetText(tgPartner, row, name);
    spList->SetText(tgStaff, row, picked.SelStaffName);
    spList->SetText(tgPartnerCode, row, QString::number(picked.SelCode));
    spList->SetText(tgStaffCode, row, picked.SelStaffCode);
    spList->SetText(tgBalance, row, balance.toText(Money::MaxDecimals));
    spList->SetText(tgPartnerMCode, row, picked.SelMCode);
    spList->SetText(tgPartnerKind, row, QString::number(picked.SelKind));
    // A new row starts with the default product and gas kind until a product is picked.
    spList->SetText(tgProductCode, row, QString::number(DefaultProductCode));
    spList->SetText(tgKind, row, QString::number(TradeKindGas));
    // goOn lets spList_EditMode save the entry row as a new trade.
    goOn = true;
}

void FrmTrade::moneyStep(int col, int row, QString &text, bool &goOn)
{
    goOn = false;
    const bool entryRow = row == spList->MaxRows();
    // The automatic receipt is on when g_iAutoInCost is 0, and each step is told so.
    const bool autoReceipt = g_iAutoInCost == 0;
    const bool sale = g_FormValue != 0;
    auto askPartner = [&] {
        if (!entryRow)
            return false;
        AskPartnerFirst(col, row);
        return true;
    };
    // The typed value, rounded to the column's decimals. In the product column the text is a name,
    // so this value is not used there.
    const Money typed = Money::fromText(text).rounded(decimalsOf(col));
    TradeRowMoney m = readMoney(row);
    // An amount beyond what is stored exactly is refused before anything of
    // the row changes, whether typed or worked out (price × quantity).
    auto refuseOutOfRange = [&] {
        restoreCell(col, row);
        MsgInfo(Money::limitText());
        spList->SetActiveCell(col, row);
    };
    // The product column holds a name, so only the money columns check the typed value here.
    if (col != tgProduct && !typed.inRange()) {
        refuseOutOfRange();
        return;
    }
    // After a step, every money value is checked before any is written, so a result out of range
    // leaves the money cells as they were.
    auto writeChecked = [&]() {
        for (Money v : {m.price, m.quantity, m.amount, m.discount, m.received, m.unpaid}) {
            if (!v.inRange()) {
                refuseOutOfRange();
                return false;
            }
        }
        writeMoney(row, m);
        return true;
    };

    switch (col) {
    case tgProduct: {
        // The entry row has no partner yet, and a payment row keeps its product.
        if (askPartner() || paymentRowRefused(col, row, kPaymentProductMsg))
            return;
        // Products that could not be read (its box said why) are no choice:
        // the cell goes back to what it held, as when nothing is chosen.
        const Read<QString> found = SearchMaster(QString(), text, 1, row, sale);
        const QString name = found.ok() ? found.value() : QString();
        focusGrid();
        if (name.isEmpty()) {
            restoreCell(col, row);
            spList->SetActiveCell(tgProduct, row);
            return;
        }
        // Copied before another lookup can replace SearchResult.
        const SearchResultData picked = SearchResult;
        spList->SetText(tgProduct, row, name);
        spList->SetText(tgUnit, row, picked.SelProdUnit);
        spList->SetText(tgProductCode, row, QString::number(picked.SelProdCode));
        spList->SetText(tgKind, row, QString::number(picked.SelProdGubun));
        TradeProductPick pick;
        pick.price = Money::fromDouble(picked.SelProdPrice).rounded(decimalsOf(tgPrice));
        pick.section = picked.SelProdGubun;
        // The step gets the product's price and section, the mode, the partner kind and the
        // receipt setting, and changes m.
        TradeProductStep(m, pick, sale, SpreadGetText(spList, tgPartnerKind, row).toInt(),
                         autoReceipt);
        if (!writeChecked())
            return;
        text = name;
        // The cursor goes on to the amount received.
        spList->SetActiveCell(tgReceived, row);
        break;
    }
    case tgPrice:
        if (paymentRowRefused(col, row, kPaymentAmountMsg) || askPartner())
            return;
        TradePriceStep(m, typed, autoReceipt);
        if (!writeChecked())
            return;
        break;
    case tgQuantity:
        if (paymentRowRefused(col, row, kPaymentAmountMsg) || askPartner())
            return;
        TradeQuantityStep(m, typed, autoReceipt);
        if (!writeChecked())
            return;
        break;
    case tgDiscount: {
        if (askPartner())
            return;
        const int kind = SpreadGetText(spList, tgKind, row).toInt();
        // cut reports that the typed D/C was not taken as typed. The values are still written, and
        // after the message the cursor stays on D/C.
        const bool cut = TradeDiscountStep(m, typed, kind, autoReceipt);
        if (!writeChecked())
            return;
        if (cut) {
            MsgInfo(kDiscountCut);
            spList->SetActiveCell(tgDiscount, row);
        }
        break;
    }
    case tgReceived:
        if (askPartner())
            return;
        TradeReceivedStep(m, typed);
        if (!writeChecked())
            return;
        // After the amount, the cursor goes on to the staff.
        spList->SetActiveCell(tgStaff, row);
        break;
    default:
        return;
    }
    goOn = true;
}

void FrmTrade::saveStep(int col, int row, const QString &text)
{
    // A cell that was empty and stays empty saves nothing.
    if (text == m_sOldText && text.isEmpty())
        return;
    if (row == spList->MaxRows()) {
        qint64 code = 0;
        // A failed insert keeps the row as the entry row, with the cursor on its partner cell.
        if (!SaveTradeRow(code, col, row, 1)) {
            spList->SetActiveCell(tgPartner, row);
            return;
        }
        AddEntryRow();
        // With g_iNextCursor 0 the cursor stays on the saved row's product; otherwise it goes to
        // the new entry row's partner.
        if (g_iNextCursor == 0)
            spList->SetActiveCell(tgProduct, row);
        else
            spList->SetActiveCell(tgPartner, row + 1);
        return;
    }
    // A listed row is updated by its code.
    qint64 code = SpreadGetText(spList, tgCode, row).toLongLong();
    SaveTradeRow(code, col, row, 2);
}

bool FrmTrade::SaveTradeRow(qint64 &code, int col, int row, int action)
{
    const TradeCells cells = rowCells(row);
    TradeStatement st;
    if (action == 1) {
        // Action 1 inserts the row. Action 2 updates column col of the row with this code, given
        // its stored money when known.
        st = TradeInsertStatement(g_FormValue, cells);
    } else {
        const auto it = m_stored.constFind(code);
        st = TradeUpdateStatement(g_FormValue, col, code, cells,
                                  it == m_stored.constEnd() ? nullptr : &it.value());
    }
    bool ok = false;
    bool told = false; // a failed statement has shown its own box
    // An empty statement runs nothing and counts as a failed save.
    if (!st.sql.isEmpty()) {
        // One statement, and with an insert its new code, inside one guard:
        // a failure has its box, a row that is gone changes nothing.
        TransGuard guard;
        const long n = ExecSQLBind(st.sql, st.values);
        // The new code is read inside the guard, right after the insert.
        const qint64 newCode = n > 0 && action == 1 ? LastIdentity() : 0;
        told = !guard.commit();
        ok = n > 0 && !told;
        if (ok && action == 1) {
            code = newCode;
            spList->SetText(tgCode, row, QString::number(code));
            // m_stored[code] creates the new row's entry, filled from the cells written, so its
            // first edit is handled like a listed row.
            TradeStoreWritten(m_stored[code], 0, cells);
        } else if (ok) {
            auto it = m_stored.find(code);
            if (it != m_stored.end())
                TradeStoreWritten(it.value(), col, cells);
        }
    }
    if (!ok) {
        if (!told)
            MsgInfo(kSaveFailed);
        // A failed update shows the row as stored again.
        if (action == 2)
            showStoredRow(code, col, row);
        focusGrid();
    }
    // A change in the money columns may have moved the balance, so the caption shows this row's
    // balance, also after a failure.
    if (col >= tgProduct && col <= tgUnpaid)
        ShowBalanceCaption(row);
    focusGrid();
    return ok;
}

// --- payment write-back -----------------------------------------------------------------------

void FrmTrade::AppendPaymentRow(const TradePaymentRow &payment)
{
    EndGridEdit();
    // An empty grid gets an entry row first, so the payment has a row to fill.
    if (spList->MaxRows() < 1)
        AddEntryRow();
    // The payment fills the entry row, and a new entry row follows at the end.
    const int row = spList->MaxRows();
    const bool sale = g_FormValue != 0;
    const int dec = decimalsOf(tgAmount);
    auto put = [&](int col, const QString &text) { spList->SetText(col, row, text); };
    put(tgDate, gridDate(payment.date));
    put(tgPartner, payment.partnerName);
    put(tgProduct, sale ? QStringLiteral("[입금]") : QStringLiteral("[출금]"));
    // As in a listing, a payment row shows the balance before it as its amount and the balance
    // after it as its unpaid.
    put(tgAmount, payment.balanceBefore.toText(dec));
    put(tgDiscount, payment.discount.toText(dec));
    put(tgReceived, payment.amount.toText(dec));
    put(tgUnpaid, payment.balanceAfter.toText(dec));
    put(tgStaff, payment.staffName);
    put(tgCode, QString::number(payment.code));
    put(tgPartnerCode, QString::number(payment.partnerCode));
    put(tgProductCode, QString::number(PaymentProductCode));
    put(tgStaffCode, payment.staffCode);
    put(tgKind, QString::number(TradeKindPayment));
    put(tgBalance, payment.balanceAfter.toText(Money::MaxDecimals));

    // The row as stored, so that a later edit of its D/C or amount is checked
    // against it like any listed row.
    TradeStoredRow stored;
    // Price, quantity and total keep their defaults; a payment row refuses those edits.
    stored.product = PaymentProductCode;
    stored.kind = TradeKindPayment;
    stored.idc = payment.discount;
    stored.incost = payment.amount;
    stored.uncost = payment.balanceAfter;
    m_stored.insert(payment.code, stored);

    const Money balance = payment.balanceAfter;
    // The balance panel and m_balanceTag take the balance after the payment.
    pnlName[1]->setText(balance >= Money::fromWon(1000) ? balance.toGrouped(0) : balance.toText(0));
    m_balanceTag = balance.toText(Money::MaxDecimals);
    AddEntryRow();
}
