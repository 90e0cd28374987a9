/*
 * Builds and runs the program's main MDI window. It has a menu bar whose actions open child
 * windows or modal dialogs, and a toolbar whose buttons mirror chosen menu items. A status bar
 * shows date, weekday, time, database path, user id and caller-ID state, using a set of drawn
 * icons. The window exists once through SingleInstance; the constructor must build the menus
 * before the toolbar, which looks items up by name, and the status bar before the first caller-ID
 * picture is set. Closing runs the automatic backup first, which may refuse it, then shuts down
 * caller ID and closes the other windows.
 */
#include "shell/FrmMain.h"

#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/ModWinApi.h"
#include "controls/SingleInstance.h"
#include "customers/FrmCustom.h"
#include "data/modRegedit.h"
#include "invoices/FrmReceipt.h"
#include "invoices/FrmTax.h"
#include "invoices/FrmTaxTemp.h"
#include "metered/FrmTradeV.h"
#include "metered/FrmTradeVList.h"
#include "metered/FrmTVOption.h"
#include "metered/FrmVInCost.h"
#include "office/frmCashbook.h"
#include "office/FrmTool_ClearAll.h"
#include "office/FrmTool_SCED.h"
#include "office/mdlBackUp.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "registers/FrmBank.h"
#include "registers/FrmBStation.h"
#include "registers/FrmGroup.h"
#include "registers/FrmProGas.h"
#include "registers/FrmStaff.h"
#include "reports/FrmListUnCost.h"
#include "reports/FrmSaleList.h"
#include "reports/FrmVCycle.h"
#include "shell/FrmLogin.h"
#include "shell/FrmOptions.h"
#include "shell/FrmTool_NTSetup.h"
#include "shell/frmVelka119.h"
#include "shell/modASKey.h"
#include "shell/modCompileEnv.h"
#include "shell/modMain.h"
#include "shell/modReInst.h"
#include "shell/modWeb.h"
#include "shell/ShellHooks.h"
#include "telephony/FrmSeeIDStanbyList.h"
#include "telephony/FrmSMS.h"
#include "telephony/modSeeID.h"
#include "trade/FrmTrade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace
{
// While a child window is active its own mnemonics ("수정 &E") go before the
// main menu's ("보조관리(&E)"): Alt + letter presses the child's button, as the
// menu would otherwise take the key for itself.
class ChildMnemonics : public QObject
{
public:
    ChildMnemonics(QMdiArea *area, QObject *parent) : QObject(parent), m_area(area) {}

protected:
    // Installed on the application, so it sees key events for every widget before they arrive; it
    // acts only when target finds a button, and lets everything else through by returning false.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        QAbstractButton *button = target(static_cast<QKeyEvent *>(event));
        if (!button)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The key comes as a key press to the focused control instead
            // of going to a shortcut.
            event->accept();
            return true;
        }
        Q_UNUSED(watched);
        if (button->focusPolicy() & Qt::TabFocus)
            button->setFocus(Qt::ShortcutFocusReason);
        // Focus moves first only to buttons that take tab focus; the click then runs the button's
        // own handler.
        button->click();
        return true;
    }

private:
    // Returns the button the key should press, or null to leave the key alone.
    QAbstractButton *target(const QKeyEvent *key) const
    {
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // Only a plain Alt combination is taken, with the keypad flag ignored; a held key presses
        // nothing again, and while a modal window is open the key is left to it.
        if (mods != Qt::AltModifier || key->isAutoRepeat() || QApplication::activeModalWidget())
            return nullptr;
        QMdiSubWindow *sub = m_area->activeSubWindow();
        QWidget *focus = QApplication::focusWidget();
        // The focused widget must lie inside the active child, so Alt keys typed in the main
        // window's own parts still reach the menu.
        if (!sub || !sub->widget() || !focus || !sub->isAncestorOf(focus))
            return nullptr;
        // Example: Alt+E is compared with each button's mnemonic, so a button whose text holds &E
        // matches; the first visible, enabled match in child order wins.
        const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
        for (QAbstractButton *b : sub->widget()->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == wanted)
                return b;
        }
        return nullptr;
    }

    QMdiArea *m_area;
};

// The program's version, shown in the caption.
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 0;

// Draws in the 32 by 32 frame of ImageList1: a rounded body, a handset bar above it and a 2 by 3
// grid of white keys 5.5 pixels apart.
void drawPhone(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(colour.darker(140), 1.5));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(4, 13, 24, 14), 4, 4);
    p.drawRoundedRect(QRectF(6, 6, 20, 6), 3, 3);
    p.setBrush(Qt::white);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(9 + c * 5.5, 16 + r * 5, 3, 3));
}
} // namespace

// Paints each picture on demand rather than loading one. Any index without a case, such as 0, 1, 7
// or 9, gets the grey rounded square of the default branch. The window icon, the toolbar and the
// caller-ID panel all draw from here.
QPixmap FrmMain::ImageList1(int index)
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(44, 102, 160), green(60, 150, 90), orange(214, 120, 40), teal(87, 159, 174),
        red(190, 60, 60), grey(140, 140, 140), purple(120, 90, 170);
    switch (index) {
    case 2: // reports: a bar chart
        p.setPen(QPen(grey.darker(150), 1.5));
        p.drawLine(4, 28, 28, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRect(QRectF(6, 16, 5, 12));
        p.setBrush(green);
        p.drawRect(QRectF(13, 9, 5, 19));
        p.setBrush(orange);
        p.drawRect(QRectF(20, 4, 5, 24));
        break;
    case 3:
        drawPhone(p, grey);
        break;
    case 4:
        drawPhone(p, green);
        break;
    case 5: // text messages: an envelope
        p.setPen(QPen(blue.darker(130), 1.5));
        p.setBrush(QColor(235, 242, 250));
        p.drawRect(QRectF(3, 8, 26, 17));
        p.drawLine(QPointF(3, 8), QPointF(16, 18));
        p.drawLine(QPointF(29, 8), QPointF(16, 18));
        break;
    case 6: // schedules: a calendar
        p.setPen(QPen(red.darker(130), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 6, 24, 22));
        p.setBrush(red);
        p.drawRect(QRectF(4, 6, 24, 6));
        p.setPen(QPen(grey, 1));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawPoint(QPointF(8 + c * 5.5, 16 + r * 4));
        break;
    case 8: // meter reading: a gauge
        p.setPen(QPen(teal.darker(140), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.setPen(QPen(red, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 16), QPointF(23, 9));
        p.setBrush(teal);
        p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
        break;
    case 10: { // collections: a coin
        p.setPen(QPen(QColor(170, 130, 20), 2));
        p.setBrush(QColor(240, 200, 70));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        QFont f(QStringLiteral("굴림"));
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("₩"));
        break;
    }
    case 11: // quit: a power sign
        p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt angles are in sixteenths of a degree: the arc starts at 120 degrees (1920) and runs
        // 240 degrees clockwise (-3840), leaving a 120 degree gap at the top where the line is
        // drawn.
        p.drawArc(QRectF(6, 7, 20, 20), 120 * 16, -240 * 16);
        p.drawLine(QPointF(16, 4), QPointF(16, 15));
        break;
    case 12: // data keeping: an archive box
        p.setPen(QPen(orange.darker(140), 1.5));
        p.setBrush(orange.lighter(130));
        p.drawRect(QRectF(4, 12, 24, 16));
        p.setBrush(orange);
        p.drawRect(QRectF(3, 6, 26, 6));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(12, 18, 20, 18);
        break;
    case 13: // expenses: a ledger
        p.setPen(QPen(purple.darker(130), 1.5));
        p.setBrush(purple);
        p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(11, 10, 22, 10);
        p.drawLine(11, 15, 22, 15);
        p.drawLine(11, 20, 19, 20);
        break;
    case 14: // customers: a person
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QRectF(10, 3, 12, 12));
        p.drawRoundedRect(QRectF(5, 17, 22, 12), 6, 6);
        break;
    case 15:   // sale: a box going out
    case 16: { // purchase: a box coming in
        // One drawing serves both: only the colour and the arrow's direction differ, out of the
        // box for 15 and into it for 16.
        const QColor c = index == 15 ? green : teal;
        p.setPen(QPen(c.darker(140), 1.5));
        p.setBrush(c.lighter(150));
        p.drawRect(QRectF(3, 14, 18, 14));
        p.setPen(QPen(c.darker(120), 3, Qt::SolidLine, Qt::RoundCap));
        QPainterPath arrow;
        if (index == 15) {
            arrow.moveTo(18, 10);
            arrow.lineTo(28, 4);
            p.drawPath(arrow);
            p.drawLine(QPointF(28, 4), QPointF(22, 4));
            p.drawLine(QPointF(28, 4), QPointF(28, 10));
        } else {
            arrow.moveTo(28, 4);
            arrow.lineTo(18, 12);
            p.drawPath(arrow);
            p.drawLine(QPointF(18, 12), QPointF(24, 12));
            p.drawLine(QPointF(18, 12), QPointF(18, 6));
        }
        break;
    }
    default:
        p.setPen(QPen(grey, 1.5));
        p.setBrush(grey.lighter(150));
        p.drawRoundedRect(QRectF(5, 5, 22, 22), 4, 4);
        break;
    }
    return pix;
}

FrmMain *FrmMain::instance()
{
    // Hands SingleInstance a factory that builds the window; exists() asks the same holder without
    // building one.
    return SingleInstance<FrmMain>::get([] { return new FrmMain; });
}

bool FrmMain::exists()
{
    return SingleInstance<FrmMain>::exists();
}

FrmMain::FrmMain()
{
    setObjectName(QStringLiteral("FrmMain"));
    InstallShellWindowHost();
    InstallShellHooks();
    // Deleted when closed, so the destructor runs its shutdown steps and releases the single
    // instance.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TwipsToPixelsX(15540), TwipsToPixelsY(11100));
    // Example: with the constants above the caption carries v1.0.0 after the program title.
    setWindowTitle(QStringLiteral("벨카Soft - ") + g_sAppTitle + QStringLiteral(" v") +
                   QString::number(kVersionMajor) + QLatin1Char('.') +
                   QString::number(kVersionMinor) + QLatin1Char('.') +
                   QString::number(kVersionRevision) + QStringLiteral(" 홈페이지 - ") +
                   HomePageURL());
    setWindowIcon(QIcon(ImageList1(14)));

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // Resizes of the area's viewport reach eventFilter, which redraws the background at the new
    // size.
    m_mdi->viewport()->installEventFilter(this);
    // Parented to this window, so the filter object is destroyed with it.
    qApp->installEventFilter(new ChildMnemonics(m_mdi, this));

    // Order matters: buildToolbar finds menu actions by name, and SetSeeIDStateImage writes to the
    // sixth status panel, so each follows the builder it depends on.
    buildMenus();
    buildStatusBar();
    LoadMainBG(this);
    buildToolbar();
    SetSeeIDStateImage(3);
    // The caller-ID code changes the panel picture through this handler; the destructor sets it
    // back to null so no call reaches a destroyed window.
    SetSeeIDImageHandler([this](int image) { SetSeeIDStateImage(image); });
    m_bSkipExitBackup = false;
    setWindowState(windowState() | Qt::WindowMaximized);
}

FrmMain::~FrmMain()
{
    // Closing down runs without a main window.
    SingleInstance<FrmMain>::release();
    // Empty menu items leave the caller-ID code holding no actions of this window; DestroyApp runs
    // last, after both are cleared.
    SetSeeIDImageHandler(nullptr);
    SetSeeIDMenuItems({});
    DestroyApp();
}

// Adds a named action so that menuItem and the toolbar can find it by object name; with no slot,
// the caller connects the returned action itself, as the lambdas in buildMenus do.
QAction *FrmMain::addItem(QMenu *menu, const QString &name, const QString &text, bool enabled,
                          void (FrmMain::*slot)())
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    action->setEnabled(enabled);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

// Puts an action directly on the menu bar rather than in a drop-down menu.
QAction *FrmMain::addBarItem(const QString &name, const QString &text, void (FrmMain::*slot)())
{
    QAction *action = menuBar()->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void FrmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    // The menu and its menu-bar action share a name, so a findChild search by that name finds the
    // action.
    auto menu = [bar](const QString &name, const QString &title) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    // Items whose windows are not part of this program yet stay visible but
    // disabled (false below).

    QMenu *basic = menu(QStringLiteral("mnuBasic"), QStringLiteral("기초관리(&B)"));
    addItem(basic, QStringLiteral("mnuBStation"), QStringLiteral("구매처        등록 (&S)"), true,
            &FrmMain::mnuBStation_Click);
    addItem(basic, QStringLiteral("mnuCustom"), QStringLiteral("판매처        등록 (&C)"), true,
            &FrmMain::mnuCustom_Click);
    addItem(basic, QStringLiteral("mnuGroup"), QStringLiteral("그   룹        등록 (&G)"), true,
            &FrmMain::mnuGroup_Click);
    addItem(basic, QStringLiteral("mnuStaff"), QStringLiteral("담당자        등록 (&F)"), true,
            &FrmMain::mnuStaff_Click);
    addItem(basic, QStringLiteral("mnuProGas"), QStringLiteral("가스/시설   등록 (&P)"), true,
            &FrmMain::mnuProGas_Click);
    addItem(basic, QStringLiteral("mnuBank"), QStringLiteral("수납은행     등록 (&B)"), true,
            &FrmMain::mnuBank_Click);
    basic->addSeparator();
    addItem(basic, QStringLiteral("mnuOptions"), QStringLiteral("사용자등록/환경설정 (&O)"), true,
            &FrmMain::mnuOptions_Click);
    basic->addSeparator();
    addItem(basic, QStringLiteral("mnuExit"), QStringLiteral("종                 료 (&X)"), true,
            &FrmMain::mnuExit_Click);

    QMenu *trade = menu(QStringLiteral("mnuTradeMenu"), QStringLiteral("구매판매(&T)"));
    addItem(trade, QStringLiteral("mnuBuy"), QStringLiteral("구매           등록 (&B)"), true,
            &FrmMain::mnuBuy_Click);
    addItem(trade, QStringLiteral("mnuSale"), QStringLiteral("판매           등록 (&S)"), true,
            &FrmMain::mnuSale_Click);
    trade->addSeparator();
    // Forms opened through FormFocus are taken from their instance() and focused; showChild is not
    // involved.
    connect(
        addItem(trade, QStringLiteral("mnuTax"), QStringLiteral("세금계산서         (&T)"), true),
        &QAction::triggered, this, [] { FormFocus(FrmTax::instance()); });
    connect(
        addItem(trade, QStringLiteral("mnuTaxTemp"), QStringLiteral("임의세금계산서   (&P)"), true),
        &QAction::triggered, this, [] { FormFocus(FrmTaxTemp::instance()); });
    connect(addItem(trade, QStringLiteral("mnuReceipt"), QStringLiteral("거래명세표         (&R)"),
                    true),
            &QAction::triggered, this, [] { FormFocus(FrmReceipt::instance()); });
    trade->addSeparator();
    addItem(trade, QStringLiteral("mnuSaleList"), QStringLiteral("기간판매     현황 (&L)"), true,
            &FrmMain::mnuSaleList_Click);

    QMenu *volume = menu(QStringLiteral("mnuVolume"), QStringLiteral("체적관리(&V)"));
    connect(addItem(volume, QStringLiteral("mnuTVOption"), QStringLiteral("체적환경설정    (&V)"),
                    true),
            &QAction::triggered, this, [this] {
                // A modal dialog on the stack: exec() blocks until it closes, and the dialog is
                // destroyed when the lambda returns.
                FrmTVOption settings(this);
                settings.exec();
            });
    volume->addSeparator();
    connect(addItem(volume, QStringLiteral("mnuTradeV"), QStringLiteral("체적검침          (&T)"),
                    true),
            &QAction::triggered, this, [] { FormFocus(FrmTradeV::instance()); });
    connect(
        addItem(volume, QStringLiteral("mnuVInCost"), QStringLiteral("체적수금관리    (&I)"), true),
        &QAction::triggered, this, [] { FormFocus(FrmVInCost::instance()); });
    volume->addSeparator();
    connect(addItem(volume, QStringLiteral("mnuTradeVList"),
                    QStringLiteral("체적현황          (&L)"), true),
            &QAction::triggered, this, [] { FormFocus(FrmTradeVList::instance()); });

    QMenu *report = menu(QStringLiteral("mnuReport"), QStringLiteral("현황조회(&R)"));
    addItem(report, QStringLiteral("mnuListUnCost"), QStringLiteral("고객미수     조회 (&U)"), true,
            &FrmMain::mnuListUnCost_Click);
    addItem(report, QStringLiteral("mnuVCycle"), QStringLiteral("판매주기     조회 (&R)"), true,
            &FrmMain::mnuVCycle_Click);

    QMenu *tool = menu(QStringLiteral("mnuTool"), QStringLiteral("보조관리(&E)"));
    connect(
        addItem(tool, QStringLiteral("mnuSched"), QStringLiteral("스케쥴관리       (&P)"), true),
        &QAction::triggered, this, [this] {
            FrmTool_SCED *calendar = FrmTool_SCED::instance();
            // An existing instance is reused; otherwise a new window is created and added to the
            // area by showChild.
            showChild(calendar ? calendar : new FrmTool_SCED);
        });
    connect(
        addItem(tool, QStringLiteral("mnuCashbook"), QStringLiteral("현금출납장       (&C)"), true),
        &QAction::triggered, this, [this] {
            frmCashbook *book = frmCashbook::instance();
            showChild(book ? book : new frmCashbook);
        });
    addItem(tool, QStringLiteral("mnuSMS"), QStringLiteral("문 자 전 송       (&S)"), true,
            &FrmMain::mnuSMS_Click);
    tool->addSeparator();
    addItem(tool, QStringLiteral("mnuBackup"), QStringLiteral("데이터백업        (&B)"), true,
            &FrmMain::mnuBackup_Click);
    addItem(tool, QStringLiteral("mnuRestore"), QStringLiteral("데이터가져오기  (&R)"), true,
            &FrmMain::mnuRestore_Click);
    addItem(tool, QStringLiteral("mnuASBackup"), QStringLiteral("데이터 A/S접수  (&A)"), true,
            &FrmMain::mnuASBackup_Click);
    tool->addSeparator();
    connect(addItem(tool, QStringLiteral("mnuClearAll"), QStringLiteral("자료  삭제         (&D)"),
                    true),
            &QAction::triggered, this, [] {
                FrmTool_ClearAll *clearing = FrmTool_ClearAll::instance();
                FormFocus(clearing ? clearing : new FrmTool_ClearAll);
            });
    tool->addSeparator();
    QMenu *bg = tool->addMenu(QStringLiteral("바탕화면 설정"));
    bg->setObjectName(QStringLiteral("mnuMainBG"));
    bg->menuAction()->setObjectName(QStringLiteral("mnuMainBG"));
    const QStringList bgTexts = {
        QStringLiteral("Logo 타일형 배치"), QStringLiteral("Logo 가운데 배치"),
        QStringLiteral("Logo 이미지 변경"), QStringLiteral("Logo 없애기"),
        QStringLiteral("Logo 기본 이미지"), QStringLiteral("배경색 변경"),
        QStringLiteral("기본 배경색")};
    // Example: the loop makes mnuBG1 to mnuBG7 from bgTexts[action - 1], with separators before 3
    // and 6, grouping 1-2, 3-5 and 6-7; each item passes its number to RunMainBGMenu.
    for (int action = 1; action <= 7; ++action) {
        if (action == 3 || action == 6)
            bg->addSeparator();
        QAction *item =
            addItem(bg, QStringLiteral("mnuBG%1").arg(action), bgTexts.at(action - 1), true);
        connect(item, &QAction::triggered, this, [this, action] { RunMainBGMenu(action, this); });
    }

    QMenu *setup = menu(QStringLiteral("mnuSetup"), QStringLiteral("설정(&E)"));
    addItem(setup, QStringLiteral("mnuNTSetup"), QStringLiteral("네트워크 설정"), true,
            &FrmMain::mnuNTSetup_Click);
    setup->addSeparator();
    QMenu *seeID = setup->addMenu(QStringLiteral("발신번호 환경설정(&S)"));
    seeID->setObjectName(QStringLiteral("mnu_SeeIDSetUp"));
    seeID->menuAction()->setObjectName(QStringLiteral("mnu_SeeIDSetUp"));
    // The actions collected here are handed to the caller-ID code by SetSeeIDMenuItems. The enable
    // toggle starts disabled and checkable; the phone-format and standby items start disabled and
    // hidden.
    SeeIDMenuItems seeIDItems;
    seeIDItems.mainWindow = this;
    seeIDItems.enabled = addItem(seeID, QStringLiteral("mnu_SeeIDEnabled"),
                                 QStringLiteral("자동 발신번호 사용"), false);
    seeIDItems.enabled->setCheckable(true);
    connect(seeIDItems.enabled, &QAction::triggered, this, [] { mnu_SeeIDEnabled_Click(); });
    connect(addItem(seeID, QStringLiteral("mnu_SeeIDComPort"), QStringLiteral("사용 COM포트 설정"),
                    true),
            &QAction::triggered, this, [this] { mnu_SeeIDComPort_Click(this); });
    // Built but hidden, with no handler connected.
    addItem(setup, QStringLiteral("mnuSeeIDTest"), QStringLiteral("발신번호 표시기 테스트"), true)
        ->setVisible(false);
    seeIDItems.telFormat = addItem(setup, QStringLiteral("mnuTelFormat"),
                                   QStringLiteral("고객 전화번호 형식 자동 변경"), false);
    seeIDItems.telFormat->setVisible(false);
    seeIDItems.standby = addItem(setup, QStringLiteral("mnuSeeIDStandby"),
                                 QStringLiteral("발신번호 처리 대기 목록"), false);
    seeIDItems.standby->setVisible(false);
    connect(seeIDItems.standby, &QAction::triggered, this,
            [] { FormFocus(FrmSeeIDStanbyList::instance()); });
    SetSeeIDMenuItems(seeIDItems);
    setup->addSeparator();
    addItem(setup, QStringLiteral("mnuUpdate"), QStringLiteral("최신버전 업데이트"), true,
            &FrmMain::mnuUpdate_Click);

    addBarItem(QStringLiteral("mnuRemote"), QStringLiteral("원격지원(&R)"),
               &FrmMain::mnuRemote_Click);

    QMenu *help = menu(QStringLiteral("mnuHelp"), QStringLiteral("루미엘(&H)"));
    addItem(help, QStringLiteral("mnuRunHelpDesk"), QStringLiteral("루미엘 실행"), true,
            &FrmMain::mnuRunHelpDesk_Click)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    addItem(help, QStringLiteral("mnuASCenter"), QStringLiteral("A/S센터"), true,
            &FrmMain::mnuASCenter_Click);

    // Runs the same slot as the Exit item, so both go through closeEvent and its backup check.
    addBarItem(QStringLiteral("mnuQuit"), QStringLiteral("종료(&X)"), &FrmMain::mnuExit_Click);
}

void FrmMain::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(24, 24));

    // index sets both the button's place and its object name tbr<index>; gaps between indexes
    // become separators.
    struct Button {
        int index;
        const char *caption;
        const char *item; // the menu item whose action the button runs
        int image;
    };
    const Button buttons[] = {
        {1, "고객관리", "mnuCustom", 14},    {3, "구매등록", "mnuBuy", 16},
        {4, "판매등록", "mnuSale", 15},      {5, "판매현황", "mnuSaleList", 2},
        {7, "체적검침", "mnuTradeV", 8},     {8, "체적수금", "mnuVInCost", 10},
        {9, "체적현황", "mnuTradeVList", 2}, {11, "문자전송", "mnuSMS", 5},
        {12, "스케쥴", "mnuSched", 6},       {13, "경비관리", "mnuCashbook", 13},
        {15, "자료보관", "mnuBackup", 12},   {17, "종료", "mnuExit", 11},
    };
    // Example: after button 1, next is 2, so button 3 makes a separator tbr2 first. The jumps 5 to
    // 7, 9 to 11, 13 to 15 and 15 to 17 likewise leave separators tbr6, tbr10, tbr14 and tbr16.
    int next = 1;
    for (const Button &b : buttons) {
        while (next < b.index) {
            m_toolbar->addSeparator()->setObjectName(QStringLiteral("tbr%1").arg(next));
            ++next;
        }
        // The name must match an action made in buildMenus. The button copies that action's
        // enabled state, follows its later changes and triggers it, so menu and button run one
        // handler.
        QAction *item = menuItem(QString::fromLatin1(b.item));
        QAction *button =
            m_toolbar->addAction(QIcon(ImageList1(b.image)), QString::fromUtf8(b.caption));
        button->setObjectName(QStringLiteral("tbr%1").arg(b.index));
        button->setEnabled(item->isEnabled());
        connect(item, &QAction::enabledChanged, button, &QAction::setEnabled);
        connect(button, &QAction::triggered, item, &QAction::trigger);
        ++next;
    }

    // The business name, kept at the right end of the toolbar.
    auto *spacer = new QWidget(m_toolbar);
    // The expanding spacer takes the free width and pushes the label to the right end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    m_pnlUserName = new QLabel(m_toolbar);
    m_pnlUserName->setObjectName(QStringLiteral("pnlUserName"));
    m_pnlUserName->setFixedSize(TwipsToPixelsX(3300), TwipsToPixelsY(540));
    m_pnlUserName->setAlignment(Qt::AlignCenter);
    m_pnlUserName->setFrameShape(QFrame::Panel);
    m_pnlUserName->setFrameShadow(QFrame::Sunken);
    // The banner look of the user panel.
    m_pnlUserName->setAutoFillBackground(true);
    QPalette pal = m_pnlUserName->palette();
    pal.setColor(QPalette::Window, QColor(234, 233, 233));
    pal.setColor(QPalette::WindowText, QColor(87, 159, 174));
    m_pnlUserName->setPalette(pal);
    QFont f = m_pnlUserName->font();
    f.setBold(true);
    f.setPointSize(16);
    m_pnlUserName->setFont(f);
    m_toolbar->addWidget(m_pnlUserName);
    // A double click types a caller's number as a test.
    m_pnlUserName->installEventFilter(this);
}

void FrmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // Panels in order: date, weekday, time, database path, user id, caller-ID picture. Widths are
    // minimums, 0 means none, and the fourth panel gets stretch 1 so it takes the spare width.
    const int widths[6] = {90, 50, 70, 0, 170, 28};
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment(Qt::AlignCenter);
        if (widths[i] > 0)
            panel->setMinimumWidth(widths[i]);
        bar->addPermanentWidget(panel, i == 3 ? 1 : 0);
        m_panels[i] = panel;
    }
    m_panels[3]->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    // The weekday is written once here, as the Korean short day name in parentheses.
    const QDate today = Clock::today();
    m_panels[1]->setText(QStringLiteral("(") +
                         QLocale(QLocale::Korean, QLocale::SouthKorea)
                             .dayName(today.dayOfWeek(), QLocale::ShortFormat) +
                         QStringLiteral(")"));
    // The user id saved by the login dialog, with ADMIN when none is stored, matching the fallback
    // of GetLastUserID.
    m_panels[4]->setText(QStringLiteral("사용자ID :") +
                         GetSetting(g_sAppTitle, QStringLiteral("Registration"),
                                    QStringLiteral("UserID"), QStringLiteral("ADMIN")));
    m_panels[3]->setText(QStringLiteral("DBName: ") + QDir::toNativeSeparators(g_sDBPath));

    // Date and time panels keep themselves current.
    updateClock();
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &FrmMain::updateClock);
    m_clock->start();
}

void FrmMain::updateClock()
{
    const QDateTime now = Clock::now();
    // With a one-second tick and only minutes shown, a new minute appears within a second.
    m_panels[0]->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    m_panels[2]->setText(now.time().toString(QStringLiteral("HH:mm")));
}

QLabel *FrmMain::statusPanel(int index) const
{
    // One-based to match the panel names panel1 to panel6: statusPanel(6) is the caller-ID
    // picture, and 0 or 7 give null.
    return (index >= 1 && index <= 6) ? m_panels[index - 1] : nullptr;
}

QAction *FrmMain::menuItem(const QString &name) const
{
    return menuBar()->findChild<QAction *>(name);
}

void FrmMain::SetSeeIDStateImage(int image)
{
    m_seeIDImage = image;
    // Shown at 18 by 18, scaled down from the 32 by 32 picture with its shape kept.
    m_panels[5]->setPixmap(
        ImageList1(image).scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FrmMain::showChild(QWidget *child)
{
    // A window already in the area is restored if minimised, brought forward and focused, without
    // a new frame.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->widget() == child) {
            if (sub->isMinimized())
                sub->showNormal();
            sub->show();
            m_mdi->setActiveSubWindow(sub);
            child->setFocus();
            return;
        }
    }
    // A window opened while another one fills the area fills it too.
    bool fillArea = false;
    // True when any visible child is maximised.
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        fillArea = fillArea || (sub->isVisible() && sub->isMaximized());

    // The window keeps the size it was built with, never less than its layout
    // needs; the frame is laid around it and then takes the stored layout.
    child->setWindowState(child->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // Example: a form designed at 600 by 400 whose layout needs 620 by 380 gets 620 by 400.
    const QSize designed = FormDesignSize(child).expandedTo(child->minimumSizeHint());
    QMdiSubWindow *sub = m_mdi->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window of fixed size has no minimise and maximise buttons.
    const bool fixedSize = child->minimumSize() == child->maximumSize();
    // Fixed when its minimum and maximum sizes are equal; such a frame keeps only the title,
    // system menu and close button, and never fills the area.
    if (fixedSize)
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    CloseFrameWithContent(sub);
    if (fixedSize) {
        fillArea = false;
    } else if (fillArea) {
        // As the area does when the user switches windows: the window in
        // front fills the area, the one beneath goes back to its normal size.
        for (QMdiSubWindow *other : m_mdi->subWindowList()) {
            if (other != sub && other->isMaximized())
                other->showNormal();
        }
    }

    // Shown in its normal place first, so that restoring it after a maximise
    // brings that place back.
    const bool keepNormal = m_mdi->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // With the option on, showing this child does not maximise it even while a maximised window is
    // active, so its normal geometry is set first and can be restored later; the previous setting
    // is put back afterwards.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    child->show();
    // The frame's extra size is the difference between frame and content, added to the design
    // size: a frame 8 wider and 30 taller than its content, around a 620 by 400 form, becomes 628
    // by 430.
    sub->resize(designed + sub->size() - child->size());
    FormSetup(child, true);
    // The stored layout is applied after the size, so it can replace the design size.
    LoadFormFrameIni(child);
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keepNormal);
    // Maximised only after its normal size and place were set.
    if (fillArea && !sub->isMaximized())
        sub->showMaximized();
    m_mdi->setActiveSubWindow(sub);
}

void FrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The company name and background are set on the first show only.
    if (m_shown)
        return;
    m_shown = true;
    // A name that could not be read leaves the panel as it is.
    const Read<QString> company = GetCompanyName();
    if (company.ok())
        g_sCompanyName = company.value();
    m_pnlUserName->setText(g_sCompanyName);
    ReDrawMainBG(this);
    // The caller-ID menus, and the box when it is switched on, once shown.
    SetSeeIDMenus(true);
}

bool FrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pnlUserName && event->type() == QEvent::MouseButtonDblClick) {
        // Handled here and not passed on.
        AskTestTelNo(this);
        return true;
    }
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize)
        ReDrawMainBG(this);
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Redrawn on every state change except one into minimised, when nothing is visible.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        ReDrawMainBG(this);
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // A failed or refused automatic backup keeps the window open; m_bSkipExitBackup, set by the
    // update item, skips the backup altogether.
    if (!m_bSkipExitBackup && !ExecBackUpAuto(QString(), QString())) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

// Reached only from closeEvent, after the backup check has passed.
void FrmMain::Form_Unload()
{
    // Stopped first, so no tick writes to the panels during shutdown.
    m_clock->stop();
    ShutdownSeeID();
    // Every other window closes (each saves its own layout as it goes).
    UnloadFormsExcept(objectName());
    ReleaseMainBG();
    RegBackUP(QString(), g_bInIDE);
}

bool FrmMain::InputFromSeeIDQue(const QString &Telno)
{
    // The leading :: calls the free function of the same name, not this member.
    return ::InputFromSeeIDQue(Telno);
}

// One trade window serves both items: mode 0 comes from buy and 1 from sale; InitControl runs
// before the window is focused.
void FrmMain::openTrade(int mode)
{
    FrmTrade *trade = FrmTrade::instance();
    trade->InitControl(mode);
    FormFocus(trade);
}

// Reuses the one list window when it exists, else creates it; showChild adds it to the area only
// the first time.
void FrmMain::mnuCustom_Click()
{
    FrmCustom *list = FrmCustom::instance();
    if (!list)
        list = new FrmCustom;
    showChild(list);
}

void FrmMain::mnuSaleList_Click()
{
    FrmSaleList *report = FrmSaleList::instance();
    showChild(report ? report : new FrmSaleList);
}

void FrmMain::mnuListUnCost_Click()
{
    FrmListUnCost *report = FrmListUnCost::instance();
    showChild(report ? report : new FrmListUnCost);
}

void FrmMain::mnuVCycle_Click()
{
    FrmVCycle *report = FrmVCycle::instance();
    showChild(report ? report : new FrmVCycle);
}

void FrmMain::mnuSMS_Click()
{
    // Opened modally; the main window stays blocked until it closes.
    FrmSMS recipients(this);
    recipients.exec();
}

void FrmMain::mnuBStation_Click()
{
    FrmBStation *list = FrmBStation::instance();
    if (!list)
        list = new FrmBStation;
    showChild(list);
}

void FrmMain::mnuOptions_Click()
{
    FrmOptions options(this);
    options.exec();
}

void FrmMain::mnuNTSetup_Click()
{
    FrmTool_NTSetup setup(this);
    setup.exec();
}

void FrmMain::mnuExit_Click()
{
    // close() runs closeEvent, so the menu item, the toolbar button and the bar item all meet the
    // backup check.
    close();
}

void FrmMain::mnuGroup_Click()
{
    FrmGroup groups(this);
    groups.exec();
}

void FrmMain::mnuStaff_Click()
{
    FrmStaff staff(this);
    staff.exec();
}

void FrmMain::mnuProGas_Click()
{
    FrmProGas products(this);
    products.exec();
}

void FrmMain::mnuBank_Click()
{
    FrmBank bank(this);
    bank.exec();
}

void FrmMain::mnuBuy_Click()
{
    openTrade(0);
}

void FrmMain::mnuSale_Click()
{
    openTrade(1);
}

void FrmMain::mnuBackup_Click()
{
    // A completed backup closes the main window, which still goes through closeEvent and its
    // automatic backup.
    if (ExecBackUp(0, false, QString(), QString()))
        close();
}

void FrmMain::mnuRestore_Click()
{
    // As with backup, a successful restore closes the window.
    if (ExecRestore(1, QString(), QString()))
        close();
}

void FrmMain::mnuASBackup_Click()
{
    if (ExecBackUp(2, false, QString(), QString()))
        close();
}

void FrmMain::mnuUpdate_Click()
{
    // On success the exit backup is skipped and the window closes.
    if (GoReInst(QStringLiteral("DBS"), QStringLiteral("flamora.exe"))) {
        m_bSkipExitBackup = true;
        close();
    }
}

void FrmMain::mnuRemote_Click()
{
    OpenRemoteSupport();
}

void FrmMain::mnuRunHelpDesk_Click()
{
    // The service keys are stored before the help desk is started.
    SaveServiceKeys(QStringLiteral("플라모II"), QStringLiteral("플라모II"), QString(),
                    QStringLiteral("Config;DB경로"), QStringLiteral("Post"), QStringLiteral("DBS"),
                    QStringLiteral("dbPost.mdb"));
    RunHelpDesk();
}

void FrmMain::mnuASCenter_Click()
{
    // Created with the main window as parent, then focused.
    FormFocus(frmVelka119::instance(this));
}
