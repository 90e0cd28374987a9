// The main window on a test database: caption, status bar, menus, toolbar,
// background, the start-up road and the close and unload order.
#include "data/modMDB_Func.h"
#include "office/frmMsgBackUp.h"
#include "office/mdlBackUp.h"
#include "platform/AppContext.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "shell/frmIntroMsg.h"
#include "shell/FrmLogin.h"
#include "shell/FrmMain.h"
#include "shell/FrmTool_NTSetup.h"
#include "shell/frmVelka119.h"
#include "shell/modCompileEnv.h"
#include "shell/modMain.h"
#include "shell/modReInst.h"
#include "shell/modWeb.h"
#include "TestEnv.h"
#include "trade/FrmTrade.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

#include "ListDriver.h"
#include "ModalDriver.h"

namespace
{
// The settings application and section holding the main background's layout, logo path and colour.
// background() reads and writes keys through these two.
const QString kBgApp = QStringLiteral("벨카공통");
const QString kBgSection = QStringLiteral("메인배경");

// Shows the shared main window instance and waits for it to be exposed. If it is not exposed, only
// a warning is logged and the test carries on.
FrmMain *openMain()
{
    FrmMain *main = FrmMain::instance();
    main->show();
    if (!QTest::qWaitForWindowExposed(main))
        qWarning("main window not exposed");
    return main;
}

// Flattens a menu into its item texts, with "-" for each separator: the form menus_data lists.
QStringList itemsOf(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Writes a solid-colour picture whose format follows the file suffix. Quality 100 keeps JPEG
// colours close to the fill. Returns an empty string when saving fails, so callers can check the
// result.
QString makePicture(const QString &path, const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(path, nullptr, 100))
        return QString();
    return path;
}

// Colours count as near when every channel differs by less than 12, which absorbs small shifts
// from JPEG saving and scaling. For example, (200,30,30) is near (205,26,33) but not (10,20,30).
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 &&
           qAbs(a.blue() - b.blue()) < 12;
}

// The texture of the MDI area's background brush. It is null when the area is painted with a plain
// colour only.
QImage backgroundImage(FrmMain *main)
{
    return main->mdiArea()->background().textureImage();
}

// Lists the settings backup files in the DBS folder. The wildcard matches any file starting with
// the settings prefix, so the count is the number of backups made.
QStringList settingsBackups(const TestEnv &env)
{
    return QDir(env.appPath() + QStringLiteral("/DBS"))
        .entryList({QStringLiteral("환경설정*.mdb")}, QDir::Files);
}

// A prompt that also records where file dialogs start.
class FolderRecordingPrompt : public ScriptedPrompt
{
public:
    // Each file dialog's start folder, in call order, so a test reads the latest one with last().
    QStringList startFolders;
    QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter) override
    {
        startFolders.append(folder);
        // Records the folder and then delegates, so answers queued in files still decide what the
        // dialog returns.
        return ScriptedPrompt::openFileName(parent, title, folder, filter);
    }
};
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void captionAndStatusBar();
    void businessNameMissing();
    void menus_data();
    void menus();
    void itemStates();
    void toolbar();
    void tradeEntryOneWindow();
    void childMnemonicsBeforeMenu();
    void closeCancelledKeepsEverything_data();
    void closeCancelledKeepsEverything();
    void closeUnloadsInOrder();
    void backupItems_data();
    void backupItems();
    void backupToolMissing();
    void updateClosesWithoutExitBackup();
    void updateRefused();
    void helpDeskAndNotices();
    void background_data();
    void background();
    void backgroundCentredLogo();
    void chooseOpenFileRemembersFolder();
    void startAppRunsEveryStep();
};

void TestMainWindow::initTestCase()
{
    // Font substitutions and a fixed 9-point application font give the windows a known font before
    // any test lays them out.
    InstallFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("굴림"), 9));
}

void TestMainWindow::cleanup()
{
    // Each test ends with the main window closed without its exit questions and the background
    // logo released, so no state from one test reaches the next.
    closeMainQuietly();
    ReleaseMainBG();
}

void TestMainWindow::captionAndStatusBar()
{
    TestEnv env;
    ExecSQLBind(QStringLiteral("UPDATE office SET compname = ? WHERE code = 1"),
                {QStringLiteral("가스나라 상사")});
    SaveSetting(g_sAppTitle, QStringLiteral("Registration"), QStringLiteral("UserID"),
                QStringLiteral("KIM"));
    FrmMain *main = openMain();

    // The caption joins the product name, version and home-page address into one string.
    QCOMPARE(main->windowTitle(),
             QStringLiteral("벨카Soft - FlamoraII v1.0.0 홈페이지 - ") + HomePageURL());
    // The date, weekday and time panels are compared against fixed texts, so the test environment
    // supplies a fixed moment.
    QCOMPARE(main->statusPanel(1)->text(), QStringLiteral("2026-12-14"));
    // The weekday is Korean whatever the system locale is.
    QCOMPARE(main->statusPanel(2)->text(), QStringLiteral("(월)"));
    QCOMPARE(main->statusPanel(3)->text(), QStringLiteral("10:00"));
    QCOMPARE(main->statusPanel(4)->text(),
             QStringLiteral("DBName: ") +
                 QDir::toNativeSeparators(env.appPath() + QStringLiteral("/DBS")));
    // The user panel shows the id remembered under Registration/UserID.
    QCOMPARE(main->statusPanel(5)->text(), QStringLiteral("사용자ID :KIM"));
    QCOMPARE(main->seeIDStateImage(), 3);
    QVERIFY(!main->statusPanel(6)->pixmap().isNull());

    QCOMPARE(main->pnlUserName()->text(), QStringLiteral("가스나라 상사"));
    QCOMPARE(g_sCompanyName, QStringLiteral("가스나라 상사"));
    // The panel stays flush with the right end of the toolbar.
    main->showNormal();
    // Restored and resized to a known width, so the right-edge check below does not depend on the
    // screen size.
    main->resize(1100, 700);
    QCoreApplication::processEvents();
    const QRect panel = main->pnlUserName()->geometry();
    // Being within 12 pixels of the toolbar's content edge counts as flush.
    QVERIFY(qAbs(main->Toolbar1()->contentsRect().right() - panel.right()) < 12);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestMainWindow::businessNameMissing()
{
    TestEnv env;
    // With no office row the company name is empty both on the panel and in g_sCompanyName, while
    // the user panel shows ADMIN.
    ExecSQL(QStringLiteral("DELETE FROM office"));
    FrmMain *main = openMain();
    QCOMPARE(main->pnlUserName()->text(), QString());
    QCOMPARE(g_sCompanyName, QString());
    QCOMPARE(main->statusPanel(5)->text(), QStringLiteral("사용자ID :ADMIN"));
}

void TestMainWindow::menus_data()
{
    // One row per menu, submenus included: its title, then its items in order with "-" for
    // separators.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("basic") << QStringLiteral("기초관리(&B)")
                           << QStringList{QStringLiteral("구매처        등록 (&S)"),
                                          QStringLiteral("판매처        등록 (&C)"),
                                          QStringLiteral("그   룹        등록 (&G)"),
                                          QStringLiteral("담당자        등록 (&F)"),
                                          QStringLiteral("가스/시설   등록 (&P)"),
                                          QStringLiteral("수납은행     등록 (&B)"),
                                          QStringLiteral("-"),
                                          QStringLiteral("사용자등록/환경설정 (&O)"),
                                          QStringLiteral("-"),
                                          QStringLiteral("종                 료 (&X)")};
    QTest::newRow("trade") << QStringLiteral("구매판매(&T)")
                           << QStringList{QStringLiteral("구매           등록 (&B)"),
                                          QStringLiteral("판매           등록 (&S)"),
                                          QStringLiteral("-"),
                                          QStringLiteral("세금계산서         (&T)"),
                                          QStringLiteral("임의세금계산서   (&P)"),
                                          QStringLiteral("거래명세표         (&R)"),
                                          QStringLiteral("-"),
                                          QStringLiteral("기간판매     현황 (&L)")};
    QTest::newRow("metered") << QStringLiteral("체적관리(&V)")
                             << QStringList{QStringLiteral("체적환경설정    (&V)"),
                                            QStringLiteral("-"),
                                            QStringLiteral("체적검침          (&T)"),
                                            QStringLiteral("체적수금관리    (&I)"),
                                            QStringLiteral("-"),
                                            QStringLiteral("체적현황          (&L)")};
    QTest::newRow("reports") << QStringLiteral("현황조회(&R)")
                             << QStringList{QStringLiteral("고객미수     조회 (&U)"),
                                            QStringLiteral("판매주기     조회 (&R)")};
    QTest::newRow("tools") << QStringLiteral("보조관리(&E)")
                           << QStringList{QStringLiteral("스케쥴관리       (&P)"),
                                          QStringLiteral("현금출납장       (&C)"),
                                          QStringLiteral("문 자 전 송       (&S)"),
                                          QStringLiteral("-"),
                                          QStringLiteral("데이터백업        (&B)"),
                                          QStringLiteral("데이터가져오기  (&R)"),
                                          QStringLiteral("데이터 A/S접수  (&A)"),
                                          QStringLiteral("-"),
                                          QStringLiteral("자료  삭제         (&D)"),
                                          QStringLiteral("-"),
                                          QStringLiteral("바탕화면 설정")};
    // The background and caller-id rows are submenus, found by the same title search as the
    // top-level menus.
    QTest::newRow("background") << QStringLiteral("바탕화면 설정")
                                << QStringList{QStringLiteral("Logo 타일형 배치"),
                                               QStringLiteral("Logo 가운데 배치"),
                                               QStringLiteral("-"),
                                               QStringLiteral("Logo 이미지 변경"),
                                               QStringLiteral("Logo 없애기"),
                                               QStringLiteral("Logo 기본 이미지"),
                                               QStringLiteral("-"),
                                               QStringLiteral("배경색 변경"),
                                               QStringLiteral("기본 배경색")};
    QTest::newRow("settings") << QStringLiteral("설정(&E)")
                              << QStringList{QStringLiteral("네트워크 설정"),
                                             QStringLiteral("-"),
                                             QStringLiteral("발신번호 환경설정(&S)"),
                                             QStringLiteral("발신번호 표시기 테스트"),
                                             QStringLiteral("고객 전화번호 형식 자동 변경"),
                                             QStringLiteral("발신번호 처리 대기 목록"),
                                             QStringLiteral("-"),
                                             QStringLiteral("최신버전 업데이트")};
    QTest::newRow("caller id") << QStringLiteral("발신번호 환경설정(&S)")
                               << QStringList{QStringLiteral("자동 발신번호 사용"),
                                              QStringLiteral("사용 COM포트 설정")};
    QTest::newRow("help desk") << QStringLiteral("루미엘(&H)")
                               << QStringList{QStringLiteral("루미엘 실행"),
                                              QStringLiteral("A/S센터")};
}

void TestMainWindow::menus()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    TestEnv env;
    FrmMain *main = openMain();
    QMenu *found = nullptr;
    // Searches every QMenu under the menu bar, submenus included. If a title repeats, the last
    // match is the one compared.
    for (QMenu *m : main->menuBar()->findChildren<QMenu *>())
        if (m->title() == menu)
            found = m;
    QVERIFY2(found, qPrintable(menu));
    QCOMPARE(itemsOf(found), items);

    // The menu bar in its order, with its two direct items.
    const QStringList bar = [main] {
        QStringList out;
        for (QAction *a : main->menuBar()->actions())
            out.append(a->text());
        return out;
    }();
    QCOMPARE(bar, (QStringList{QStringLiteral("기초관리(&B)"), QStringLiteral("구매판매(&T)"),
                               QStringLiteral("체적관리(&V)"), QStringLiteral("현황조회(&R)"),
                               QStringLiteral("보조관리(&E)"), QStringLiteral("설정(&E)"),
                               QStringLiteral("원격지원(&R)"), QStringLiteral("루미엘(&H)"),
                               QStringLiteral("종료(&X)")}));
    // The bar's two direct items, looked up by object name, carry no menu of their own.
    QVERIFY(!main->menuItem(QStringLiteral("mnuRemote"))->menu());
    QVERIFY(!main->menuItem(QStringLiteral("mnuQuit"))->menu());
}

void TestMainWindow::itemStates()
{
    TestEnv env;
    FrmMain *main = openMain();
    // What works now; every other item waits for its window and is disabled.
    const QStringList enabled = {QStringLiteral("사용자등록/환경설정 (&O)"),
                                 QStringLiteral("체적검침          (&T)"),
                                 QStringLiteral("체적현황          (&L)"),
                                 QStringLiteral("체적수금관리    (&I)"),
                                 QStringLiteral("체적환경설정    (&V)"),
                                 QStringLiteral("현금출납장       (&C)"),
                                 QStringLiteral("그   룹        등록 (&G)"),
                                 QStringLiteral("담당자        등록 (&F)"),
                                 QStringLiteral("가스/시설   등록 (&P)"),
                                 QStringLiteral("수납은행     등록 (&B)"),
                                 QStringLiteral("판매처        등록 (&C)"),
                                 QStringLiteral("구매처        등록 (&S)"),
                                 QStringLiteral("종                 료 (&X)"),
                                 QStringLiteral("구매           등록 (&B)"),
                                 QStringLiteral("판매           등록 (&S)"),
                                 QStringLiteral("기간판매     현황 (&L)"),
                                 QStringLiteral("고객미수     조회 (&U)"),
                                 QStringLiteral("판매주기     조회 (&R)"),
                                 QStringLiteral("문 자 전 송       (&S)"),
                                 QStringLiteral("자동 발신번호 사용"),
                                 QStringLiteral("사용 COM포트 설정"),
                                 QStringLiteral("스케쥴관리       (&P)"),
                                 QStringLiteral("자료  삭제         (&D)"),
                                 QStringLiteral("세금계산서         (&T)"),
                                 QStringLiteral("임의세금계산서   (&P)"),
                                 QStringLiteral("거래명세표         (&R)"),
                                 QStringLiteral("데이터백업        (&B)"),
                                 QStringLiteral("데이터가져오기  (&R)"),
                                 QStringLiteral("데이터 A/S접수  (&A)"),
                                 QStringLiteral("바탕화면 설정"),
                                 QStringLiteral("Logo 타일형 배치"),
                                 QStringLiteral("Logo 가운데 배치"),
                                 QStringLiteral("Logo 이미지 변경"),
                                 QStringLiteral("Logo 없애기"),
                                 QStringLiteral("Logo 기본 이미지"),
                                 QStringLiteral("배경색 변경"),
                                 QStringLiteral("기본 배경색"),
                                 QStringLiteral("발신번호 환경설정(&S)"),
                                 QStringLiteral("최신버전 업데이트"),
                                 QStringLiteral("네트워크 설정"),
                                 QStringLiteral("원격지원(&R)"),
                                 QStringLiteral("루미엘 실행"),
                                 QStringLiteral("A/S센터"),
                                 QStringLiteral("종료(&X)")};
    // These are present in the menu but hidden, and their enabled state is not checked.
    const QStringList hidden = {QStringLiteral("발신번호 표시기 테스트"),
                                QStringLiteral("고객 전화번호 형식 자동 변경"),
                                QStringLiteral("발신번호 처리 대기 목록")};
    // Top-level titles are skipped, since their actions open menus instead of running an item.
    const QStringList tops = {QStringLiteral("기초관리(&B)"), QStringLiteral("구매판매(&T)"),
                              QStringLiteral("체적관리(&V)"), QStringLiteral("현황조회(&R)"),
                              QStringLiteral("보조관리(&E)"), QStringLiteral("설정(&E)"),
                              QStringLiteral("루미엘(&H)")};
    // Counts the items checked. The enabled list has 44 names, and the floor of 44 stops the loop
    // from passing when it finds too few actions.
    int checked = 0;
    for (QAction *a : main->menuBar()->findChildren<QAction *>()) {
        if (a->isSeparator() || a->text().isEmpty() || tops.contains(a->text()))
            continue;
        // Exactly the three listed items are hidden; every other item must be visible.
        QVERIFY2(a->isVisible() == !hidden.contains(a->text()), qPrintable(a->text()));
        if (a->isVisible())
            QVERIFY2(a->isEnabled() == enabled.contains(a->text()), qPrintable(a->text()));
        ++checked;
    }
    QVERIFY(checked >= 44);
    // F1 runs the help desk item, and mnu_SeeIDEnabled is checkable.
    QCOMPARE(main->menuItem(QStringLiteral("mnuRunHelpDesk"))->shortcut(),
             QKeySequence(Qt::Key_F1));
    QVERIFY(main->menuItem(QStringLiteral("mnu_SeeIDEnabled"))->isCheckable());
}

void TestMainWindow::toolbar()
{
    TestEnv env;
    FrmMain *main = openMain();
    QList<QAction *> buttons;
    // Only actions whose object name starts with "tbr" count as buttons; any other action on the
    // toolbar is skipped.
    for (QAction *a : main->Toolbar1()->actions())
        if (a->objectName().startsWith(QStringLiteral("tbr")))
            buttons.append(a);
    QCOMPARE(buttons.size(), 17);

    // captions and sameAs are read in parallel by index. Each pair gives a button's text and the
    // menu item whose enabled state it must share. Separators appear as "-" and an empty name.
    const QStringList captions = {
        QStringLiteral("고객관리"), QStringLiteral("-"),        QStringLiteral("구매등록"),
        QStringLiteral("판매등록"), QStringLiteral("판매현황"), QStringLiteral("-"),
        QStringLiteral("체적검침"), QStringLiteral("체적수금"), QStringLiteral("체적현황"),
        QStringLiteral("-"),        QStringLiteral("문자전송"), QStringLiteral("스케쥴"),
        QStringLiteral("경비관리"), QStringLiteral("-"),        QStringLiteral("자료보관"),
        QStringLiteral("-"),        QStringLiteral("종료")};
    const QStringList sameAs = {QStringLiteral("mnuCustom"),     QString(),
                                QStringLiteral("mnuBuy"),        QStringLiteral("mnuSale"),
                                QStringLiteral("mnuSaleList"),   QString(),
                                QStringLiteral("mnuTradeV"),     QStringLiteral("mnuVInCost"),
                                QStringLiteral("mnuTradeVList"), QString(),
                                QStringLiteral("mnuSMS"),        QStringLiteral("mnuSched"),
                                QStringLiteral("mnuCashbook"),   QString(),
                                QStringLiteral("mnuBackup"),     QString(),
                                QStringLiteral("mnuExit")};
    for (int i = 0; i < 17; ++i) {
        QAction *b = buttons.at(i);
        QCOMPARE(b->isSeparator() ? QStringLiteral("-") : b->text(), captions.at(i));
        if (!b->isSeparator()) {
            // Each button follows its menu item's enabled state and carries an icon.
            QCOMPARE(b->isEnabled(), main->menuItem(sameAs.at(i))->isEnabled());
            QVERIFY(!b->icon().isNull());
        }
    }

    // "판매등록" opens the sale entry like its menu item.
    buttons.at(3)->trigger();
    // Button index 3 is the one paired with mnuSale.
    QVERIFY(FrmTrade::exists());
    // g_FormValue is 1 in sale mode and 0 in purchase mode, as tradeEntryOneWindow shows.
    QCOMPARE(FrmTrade::instance()->g_FormValue, 1);

    // "종료" asks for the exit backup; cancelling keeps the program open.
    bool asked = false;
    QObject guard;
    // When the exit-backup dialog opens, the handler notes it and clicks Cancel.
    onModal<frmMsgBackUp>(&guard, [&asked](frmMsgBackUp *w) {
        asked = true;
        w->cmdResult(frmMsgBackUp::Cancel)->click();
    });
    // Index 16 is the exit button, paired with mnuExit.
    buttons.at(16)->trigger();
    QVERIFY(asked);
    QVERIFY(FrmMain::exists());
    QVERIFY(main->isVisible());
}

// Alt + a letter that both the active child window ("수정 &E") and the main
// menu ("보조관리(&E)") use presses the child's button.
void TestMainWindow::childMnemonicsBeforeMenu()
{
    TestEnv env;
    FrmMain *main = openMain();
    // The main window is made active so the Alt key press goes through its key handling.
    QApplication::setActiveWindow(main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    // mnuCustom opens a child window whose edit button uses the same Alt letter as the tools menu.
    main->menuItem(QStringLiteral("mnuCustom"))->trigger();
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    QVERIFY(sub && sub->widget());
    auto *edit = sub->widget()->findChild<QPushButton *>(QStringLiteral("btnRecEdit"));
    QVERIFY(edit);
    int clicks = 0;
    // Counts clicks on the child's edit button. Exactly one means the shortcut reached it once.
    connect(edit, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && sub->isAncestorOf(focus));
    // The key goes to the focused widget inside the child, as a user typing in that window would
    // send it.
    QTest::keyClick(focus, Qt::Key_E, Qt::AltModifier);
    settle();
    QCOMPARE(clicks, 1);
    // No popup and no active bar action means the menu did not open as well.
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!main->menuBar()->activeAction());
}

void TestMainWindow::tradeEntryOneWindow()
{
    TestEnv env;
    FrmMain *main = openMain();
    main->menuItem(QStringLiteral("mnuBuy"))->trigger();
    QVERIFY(FrmTrade::exists());
    FrmTrade *trade = FrmTrade::instance();
    // mnuBuy opens the trade window in purchase mode, 0, as the only child frame.
    QCOMPARE(trade->g_FormValue, 0);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);

    // Sale while the purchase entry is open and minimised: the same window
    // switches mode, comes back and is in front.
    main->mdiArea()->subWindowList().first()->showMinimized();
    // The frame is minimised before switching, so the checks show the sale item brings it back.
    main->menuItem(QStringLiteral("mnuSale"))->trigger();
    // The same instance is reused; no second trade window is made.
    QCOMPARE(FrmTrade::instance(), trade);
    QCOMPARE(trade->g_FormValue, 1);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QVERIFY(!main->mdiArea()->subWindowList().first()->isMinimized());
    QCOMPARE(main->mdiArea()->activeSubWindow()->widget(), trade);

    // "닫기" (Alt+C) closes the window with its frame; opening it again makes
    // one frame, not a second one beside an empty one.
    QTest::keyClick(trade, Qt::Key_C, Qt::AltModifier);
    // QTRY waits because the window and its frame go away through the event loop.
    QTRY_VERIFY(!FrmTrade::exists());
    QTRY_COMPARE(main->mdiArea()->subWindowList().size(), 0);
    // Reopening after the close yields one frame holding the new instance.
    main->menuItem(QStringLiteral("mnuSale"))->trigger();
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(main->mdiArea()->subWindowList().first()->widget(), FrmTrade::instance());
}

void TestMainWindow::closeCancelledKeepsEverything_data()
{
    QTest::addColumn<int>("choice");     // button index; -1 = Esc
    QTest::addColumn<bool>("toolFails"); // the tool is there but does not start
    QTest::addColumn<int>("messages");
    // Cancel and Esc close nothing and show no message.
    QTest::newRow("cancel button") << int(frmMsgBackUp::Cancel) << false << 0;
    QTest::newRow("escape") << -1 << false << 0;
    // A backup the user asked for that cannot run: said, and nothing closes.
    QTest::newRow("local backup, tool missing") << int(frmMsgBackUp::LocalBackup) << false << 1;
    // In the local-backup row no tool file exists. In this row a file exists but the launcher
    // reports failure. Either way one message is shown and nothing closes.
    QTest::newRow("server backup, tool does not start")
        << int(frmMsgBackUp::ServerBackup) << true << 1;
}

void TestMainWindow::closeCancelledKeepsEverything()
{
    QFETCH(int, choice);
    QFETCH(bool, toolFails);
    QFETCH(int, messages);
    TestEnv env;
    // The file only needs to exist at the tool path; the launcher's false result makes starting it
    // fail.
    if (toolFails) {
        QFile tool(BackupToolPath());
        QVERIFY(tool.open(QIODevice::WriteOnly));
        env.launcher.result = false;
    }
    FrmMain *main = openMain();
    // A sale window is opened so the checks can show that child windows survive the refused close.
    main->menuItem(QStringLiteral("mnuSale"))->trigger();

    QObject guard;
    onModal<frmMsgBackUp>(&guard, [choice](frmMsgBackUp *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("데이터 백업"));
        if (choice < 0)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->cmdResult(choice)->click();
    });
    // close() returns false because the close was refused.
    QVERIFY(!main->close());
    QCOMPARE(env.prompt.shown.size(), messages);
    if (toolFails)
        env.launcher.started.clear(); // the attempt, which did not start
    flushDeletes();

    QVERIFY(FrmMain::exists());
    QVERIFY(main->isVisible());
    QVERIFY(FrmTrade::exists());
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QVERIFY(DBIsOpen());
    // No settings backup file was written, and no launcher start remains recorded.
    QVERIFY(settingsBackups(env).isEmpty());
    QVERIFY(env.launcher.started.isEmpty());
}

void TestMainWindow::closeUnloadsInOrder()
{
    TestEnv env;
    FrmMain *main = openMain();
    main->menuItem(QStringLiteral("mnuSale"))->trigger();
    // The notice window is opened so the close must also remove it.
    main->menuItem(QStringLiteral("mnuASCenter"))->trigger();
    QVERIFY(frmVelka119::exists());
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("NoMsg"),
                QStringLiteral("1"));
    // Starts with no settings backup, so the count after closing is exactly the one this close
    // made.
    QVERIFY(settingsBackups(env).isEmpty());

    QObject guard;
    // Choosing exit without backup lets the close go through without starting the tool.
    onModal<frmMsgBackUp>(
        &guard, [](frmMsgBackUp *w) { w->cmdResult(frmMsgBackUp::ExitWithoutBackup)->click(); });
    // close() returns true because the main window accepted the close.
    QVERIFY(main->close());
    flushDeletes();

    // Every other window is gone, the settings were backed up and the
    // database closed when the main window went.
    QVERIFY(!FrmMain::exists());
    QVERIFY(!FrmTrade::exists());
    QVERIFY(!frmVelka119::exists());
    // The database is closed and the background logo released as part of the same close.
    QVERIFY(!DBIsOpen());
    QCOMPARE(settingsBackups(env).size(), 1);
    QVERIFY(env.launcher.started.isEmpty());
    QVERIFY(!MainBGLogoLoaded());
}

void TestMainWindow::backupItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("arguments");
    // Each row gives the menu item, the title of its Yes/No question and the arguments the backup
    // tool receives. The plain backup passes none.
    QTest::newRow("backup") << QStringLiteral("mnuBackup") << QStringLiteral("데이터 백업(하드)")
                            << QStringList();
    QTest::newRow("service") << QStringLiteral("mnuASBackup") << QStringLiteral("데이터 백업(AS)")
                             << QStringList{QStringLiteral("AS")};
    QTest::newRow("restore") << QStringLiteral("mnuRestore") << QStringLiteral("데이터 내려받기")
                             << QStringList{QStringLiteral("UNZIP")};
}

void TestMainWindow::backupItems()
{
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QStringList, arguments);
    TestEnv env;
    // An empty file at the tool path lets the item find the tool and go on to ask its question.
    QFile tool(BackupToolPath());
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();
    FrmMain *main = openMain();

    // No: nothing starts and the program stays.
    env.prompt.answers.enqueue(vbNo);
    main->menuItem(item)->trigger();
    // The question's title shows which backup item asked.
    QCOMPARE(env.prompt.lastTitle(), title);
    QVERIFY(env.launcher.started.isEmpty());
    QVERIFY(FrmMain::exists());

    // Yes: the tool starts and the program ends without the exit choice.
    bool exitChoiceShown = false;
    QObject guard;
    // If the exit-backup dialog appears, the handler records that and rejects it.
    onModal<frmMsgBackUp>(&guard, [&exitChoiceShown](frmMsgBackUp *w) {
        exitChoiceShown = true;
        w->reject();
    });
    env.prompt.answers.enqueue(vbYes);
    main->menuItem(item)->trigger();
    flushDeletes();
    // Exactly one start, with the tool path and this row's arguments.
    QCOMPARE(env.launcher.started.size(), 1);
    QCOMPARE(env.launcher.started.first().program, BackupToolPath());
    QCOMPARE(env.launcher.started.first().arguments, arguments);
    QVERIFY(!exitChoiceShown);
    // Starting the tool ended the program without the exit-backup dialog: the main window is gone
    // and the database closed.
    QVERIFY(!FrmMain::exists());
    QVERIFY(!DBIsOpen());
}

void TestMainWindow::backupToolMissing()
{
    TestEnv env;
    FrmMain *main = openMain();
    main->menuItem(QStringLiteral("mnuBackup"))->trigger();
    // With no tool file, the item reports the native path it looked for and starts nothing.
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("데이터백업 프로그램을 찾을 수 없습니다.\r\n경로) ") +
                         QDir::toNativeSeparators(BackupToolPath())});
    QVERIFY(env.launcher.started.isEmpty());
    QVERIFY(FrmMain::exists());
    QVERIFY(main->isVisible());
}

void TestMainWindow::updateClosesWithoutExitBackup()
{
    TestEnv env;
    QTemporaryDir home;
    // HOME points at a temporary folder for the update item and is restored after the program has
    // closed.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // Both files are written into the application folder, each holding its own name as content.
    for (const QString &name : {QStringLiteral("PelNorKeep.exe"), QStringLiteral("libmySQL.dll")}) {
        QFile f(AppFile(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
    }
    FrmMain *main = openMain();

    bool exitChoiceShown = false;
    QObject guard;
    onModal<frmMsgBackUp>(&guard, [&exitChoiceShown](frmMsgBackUp *w) {
        exitChoiceShown = true;
        w->reject();
    });
    env.prompt.answers.enqueue(vbYes);
    main->menuItem(QStringLiteral("mnuUpdate"))->trigger();
    flushDeletes();
    qputenv("HOME", oldHome);

    QCOMPARE(env.launcher.started.size(), 1);
    // The program started lies under a folder of the redirected HOME, not at the file written into
    // the application folder.
    QCOMPARE(env.launcher.started.first().program,
             QDir(home.path()).filePath(QStringLiteral("VelkaSoft/PelNorKeep.exe")));
    // Like the backup items, an update ends the program without the exit-backup dialog.
    QVERIFY(!exitChoiceShown);
    QVERIFY(!FrmMain::exists());
}

void TestMainWindow::updateRefused()
{
    TestEnv env;
    FrmMain *main = openMain();
    main->menuItem(QStringLiteral("mnuUpdate"))->trigger();
    // With nothing in the application folder, the update item only reports the file missing.
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("재설치관리자(PelNorKeep.exe)를 찾을 수 없습니다.")});
    QVERIFY(FrmMain::exists());
    QVERIFY(main->isVisible());
    // The exit backup is still due, since no update started.
    QVERIFY(!main->skipExitBackup());
}

void TestMainWindow::helpDeskAndNotices()
{
    TestEnv env;
    FrmMain *main = openMain();

    // Help desk: the service record is written, then the missing program said.
    main->menuItem(QStringLiteral("mnuRunHelpDesk"))->trigger();
    // The help desk item writes the program name and database path settings under its own section
    // before it tries to start the program.
    QCOMPARE(GetSetting(QStringLiteral("PelnorKeep"), QStringLiteral("ASKey"),
                        QStringLiteral("Program")),
             QStringLiteral("플라모II"));
    QCOMPARE(
        GetSetting(QStringLiteral("PelnorKeep"), QStringLiteral("ASKey"), QStringLiteral("DBPath")),
        QStringLiteral("Config;DB경로"));
    // One message reports the program missing.
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("루미엘(루미엘.exe)를 찾을 수 없습니다.")});

    // Remote support asks first.
    env.prompt.clear();
    // The answer queue is set so the remote-support question is answered No and nothing opens.
    env.prompt.answers.enqueue(vbNo);
    main->menuItem(QStringLiteral("mnuRemote"))->trigger();
    QCOMPARE(env.prompt.texts(), QStringList{QStringLiteral("원격지원서비스를 실행하시겠습니까?")});
    QVERIFY(env.launcher.opened.isEmpty());
    env.prompt.answers.enqueue(vbYes);
    main->menuItem(QStringLiteral("mnuRemote"))->trigger();
    // Answered Yes, the item opens the remote-support address through the launcher.
    QCOMPARE(env.launcher.opened, QStringList{RemoteSupportURL()});

    // The remote-support notice opens once, however often it is asked for.
    main->menuItem(QStringLiteral("mnuASCenter"))->trigger();
    frmVelka119 *notice = frmVelka119::instance();
    main->menuItem(QStringLiteral("mnuASCenter"))->trigger();
    // A second trigger brings back the same notice instance.
    QCOMPARE(frmVelka119::instance(), notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->windowTitle(), QStringLiteral("벨카119"));

    // The network setup opens as a dialog of its own.
    bool setupShown = false;
    QObject guard;
    // The network setup runs modally. Rejecting it returns to the main window, which stays open.
    onModal<FrmTool_NTSetup>(&guard, [&setupShown](FrmTool_NTSetup *w) {
        setupShown = true;
        w->reject();
    });
    main->menuItem(QStringLiteral("mnuNTSetup"))->trigger();
    QVERIFY(setupShown);
    QVERIFY(FrmMain::exists());
}

void TestMainWindow::background_data()
{
    QTest::addColumn<QStringList>("settingsBefore"); // key=value pairs of 메인배경
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("chosenFile");        // "" = dialog cancelled; "blue" = a picture
    QTest::addColumn<QColor>("chosenColour");       // invalid = cancelled
    QTest::addColumn<QStringList>("settingsAfter"); // key=value; key=<absent>
    QTest::addColumn<bool>("logoLoaded");
    QTest::addColumn<bool>("notice");

    // An invalid colour means the colour dialog is cancelled.
    const QColor none;
    const QString absent = QStringLiteral("<absent>");
    // Action 0 opens the window with no menu item. Numbers 1 to 7 trigger mnuBG1 to mnuBG7, which
    // the row names use as tiled, centred, change logo, remove logo, default logo, change colour
    // and default colour.
    QTest::newRow("defaults: default logo tiled")
        << QStringList() << 0 << QString() << none
        << QStringList{QStringLiteral("로고배치형태=") + absent} << true << false;
    // Tiled is already the default, so choosing it stores no layout key.
    QTest::newRow("tiled again writes nothing")
        << QStringList() << 1 << QString() << none
        << QStringList{QStringLiteral("로고배치형태=") + absent} << true << false;
    QTest::newRow("centred") << QStringList() << 2 << QString() << none
                             << QStringList{QStringLiteral("로고배치형태=1")} << true << false;
    // Going from centred back to tiled stores the layout explicitly as 0.
    QTest::newRow("tiled from centred")
        << QStringList{QStringLiteral("로고배치형태=1")} << 1 << QString() << none
        << QStringList{QStringLiteral("로고배치형태=0")} << true << false;
    // Removing the logo stores an empty path and leaves nothing loaded.
    QTest::newRow("logo removed") << QStringList() << 4 << QString() << none
                                  << QStringList{QStringLiteral("로고파일경로=")} << false << false;
    QTest::newRow("no logo: removing again does nothing")
        << QStringList{QStringLiteral("로고파일경로=")} << 4 << QString() << none
        << QStringList{QStringLiteral("로고파일경로=")} << false << false;
    // Restoring the default stores the default logo's native path, which replaces <default> at
    // check time.
    QTest::newRow("default logo back")
        << QStringList{QStringLiteral("로고파일경로=")} << 5 << QString() << none
        << QStringList{QStringLiteral("로고파일경로=<default>")} << true << false;
    QTest::newRow("logo dialog cancelled")
        << QStringList{QStringLiteral("로고파일경로=")} << 3 << QString() << none
        << QStringList{QStringLiteral("로고파일경로=")} << false << false;
    // A chosen file is stored as its native path.
    QTest::newRow("logo chosen") << QStringList{QStringLiteral("로고파일경로=")} << 3
                                 << QStringLiteral("blue") << none
                                 << QStringList{QStringLiteral("로고파일경로=<blue>")} << true
                                 << false;
    // Colours are stored as red + green × 256 + blue × 65536, so (10, 20, 30) gives 10 + 5120 +
    // 1966080 = 1971210. With a tiled logo a notice is shown, but the value is still stored.
    QTest::newRow("colour in tiled layout: notice, still stored")
        << QStringList() << 6 << QString() << QColor(10, 20, 30)
        << QStringList{QStringLiteral("배경색상=") + QString::number(10 + 20 * 256 + 30 * 65536)}
        << true << true;
    QTest::newRow("colour dialog cancelled")
        << QStringList() << 6 << QString() << none
        << QStringList{QStringLiteral("배경색상=") + absent} << true << false;
    // Blue 255 alone packs as 255 × 65536 = 16711680. With a centred logo no notice is shown.
    QTest::newRow("colour when centred: no notice")
        << QStringList{QStringLiteral("로고배치형태=1")} << 6 << QString() << QColor(0, 0, 255)
        << QStringList{QStringLiteral("배경색상=16711680")} << true << false;
    // Going back from a stored colour to the default writes the default value and shows the same
    // notice as a colour change in tiled layout.
    QTest::newRow("default colour back")
        << QStringList{QStringLiteral("배경색상=255")} << 7 << QString() << none
        << QStringList{QStringLiteral("배경색상=15856113")} << true << true;
    // When the colour is already the default, nothing is written and no notice is shown.
    QTest::newRow("default colour already")
        << QStringList() << 7 << QString() << none
        << QStringList{QStringLiteral("배경색상=") + absent} << true << false;
}

void TestMainWindow::background()
{
    QFETCH(QStringList, settingsBefore);
    QFETCH(int, action);
    QFETCH(QString, chosenFile);
    QFETCH(QColor, chosenColour);
    QFETCH(QStringList, settingsAfter);
    QFETCH(bool, logoLoaded);
    QFETCH(bool, notice);

    TestEnv env;
    // The default logo is a reddish JPEG at the application's image path. blue is a PNG in a
    // pictures folder, so the two can be told apart by colour.
    const QString defaultLogo = makePicture(AppFile(QStringLiteral("Image/mainbg.jpg")),
                                            QColor(200, 30, 30), QSize(40, 30));
    QVERIFY(!defaultLogo.isEmpty());
    QVERIFY(QDir().mkpath(env.appPath() + QStringLiteral("/pictures")));
    const QString blue = makePicture(env.appPath() + QStringLiteral("/pictures/blue.png"),
                                     QColor(20, 40, 220), QSize(50, 20));
    // Each pair is split at its first '='. An empty value stores an empty string.
    for (const QString &pair : settingsBefore) {
        const int eq = pair.indexOf(QLatin1Char('='));
        SaveSetting(kBgApp, kBgSection, pair.left(eq), pair.mid(eq + 1));
    }
    // Answers are queued for the file and colour dialogs only in rows that choose something.
    // Otherwise the dialogs return nothing, which the row names treat as cancelled.
    if (chosenFile == QLatin1String("blue"))
        env.prompt.files.enqueue(blue);
    if (chosenColour.isValid())
        env.prompt.colors.enqueue(chosenColour);

    FrmMain *main = openMain();
    // With action 0 nothing is triggered, so the row checks the state right after start.
    if (action > 0)
        main->menuItem(QStringLiteral("mnuBG%1").arg(action))->trigger();

    for (const QString &pair : settingsAfter) {
        const int eq = pair.indexOf(QLatin1Char('='));
        const QString key = pair.left(eq);
        QString expected = pair.mid(eq + 1);
        // <absent> means the key must not exist at all, not merely be empty.
        if (expected == QLatin1String("<absent>")) {
            QVERIFY2(!SettingExists(kBgApp, kBgSection, key), qPrintable(key));
            continue;
        }
        expected.replace(QStringLiteral("<default>"), QDir::toNativeSeparators(defaultLogo));
        expected.replace(QStringLiteral("<blue>"), QDir::toNativeSeparators(blue));
        // Reading with "<absent>" as the default makes a missing key fail the comparison with a
        // readable value.
        QCOMPARE(GetSetting(kBgApp, kBgSection, key, QStringLiteral("<absent>")), expected);
    }
    QCOMPARE(MainBGLogoLoaded(), logoLoaded);
    const QString noticeText = QStringLiteral(
        "로고가 타일형으로 배치되어 있으면 배경색이 적용되지 않습니다.\r\n\r\n가운데 배치 또는 "
        "로고를 없앨 경우만 적용됩니다.");
    QCOMPARE(env.prompt.texts(), notice ? QStringList{noticeText} : QStringList());

    // What the area behind the child windows shows.
    const QColor colour = ColorFromRGBNumber(MainBGColour());
    // The stored number converts back to the colour the area shows where no logo covers it. With
    // no logo, the brush is that plain colour with no texture.
    if (!logoLoaded) {
        QCOMPARE(main->mdiArea()->background().color(), colour);
        QVERIFY(main->mdiArea()->background().textureImage().isNull());
    } else if (MainBGLayout() == 0) {
        // Tiles cover the whole area, the far corner included.
        const QImage image = backgroundImage(main);
        // Tiled: the texture fills the viewport exactly. The bottom-right pixel matches the
        // top-left one, so the tiles reach the far corner.
        QCOMPARE(image.size(), main->mdiArea()->viewport()->size());
        const QColor logo = image.pixelColor(0, 0);
        QVERIFY(!near(logo, colour));
        QVERIFY(near(image.pixelColor(image.width() - 1, image.height() - 1), logo));
    } else {
        const QImage image = backgroundImage(main);
        // Centred: the corner shows the background colour and the middle shows the logo.
        QVERIFY(near(image.pixelColor(0, 0), colour));
        QVERIFY(!near(image.pixelColor(image.width() / 2, image.height() / 2), colour));
    }
}

void TestMainWindow::backgroundCentredLogo()
{
    TestEnv env;
    // A logo larger than the area shows its middle part.
    QImage big(3000, 3000, QImage::Format_RGB32);
    // A 3000×3000 green picture with a yellow 200×200 square spanning 1400 to 1599 on both axes,
    // so only the very middle is yellow.
    big.fill(QColor(0, 160, 0));
    for (int y = 1400; y < 1600; ++y)
        for (int x = 1400; x < 1600; ++x)
            big.setPixelColor(x, y, QColor(250, 250, 0));
    QVERIFY(big.save(AppFile(QStringLiteral("Image/mainbg.jpg")), nullptr, 100));
    SaveSetting(kBgApp, kBgSection, QStringLiteral("로고배치형태"), QStringLiteral("1"));
    FrmMain *main = openMain();
    const QImage image = backgroundImage(main);
    // The area's centre is yellow and its corner green, so the picture's middle lines up with the
    // area's middle and the rest is cut off.
    QVERIFY(near(image.pixelColor(image.width() / 2, image.height() / 2), QColor(250, 250, 0)));
    QVERIFY(near(image.pixelColor(0, 0), QColor(0, 160, 0)));

    // Minimised, nothing is drawn; restored, the same picture comes back.
    main->showMinimized();
    QCoreApplication::processEvents();
    main->showNormal();
    QCoreApplication::processEvents();
    const QImage again = backgroundImage(main);
    QVERIFY(near(again.pixelColor(again.width() / 2, again.height() / 2), QColor(250, 250, 0)));
}

void TestMainWindow::chooseOpenFileRemembersFolder()
{
    TestEnv env;
    FolderRecordingPrompt prompt;
    // The recording prompt takes over the prompt service so the dialogs' start folders can be
    // read.
    SetPromptService(&prompt);
    QTemporaryDir other;
    const QString picture =
        makePicture(other.filePath(QStringLiteral("seal.png")), Qt::red, QSize(8, 8));

    // Cancelled with no default name, the dialog starts in the application folder.
    QCOMPARE(ChooseOpenFile(nullptr, QStringLiteral("선택"), QString(), QString()), QString());
    QCOMPARE(prompt.startFolders.last(), AppPath());
    // A cancelled dialog keeps the folder for the next caller.
    QCOMPARE(ChooseOpenFile(nullptr, QStringLiteral("선택"), QString(), QString()), QString());
    QCOMPARE(prompt.startFolders.last(), AppPath());

    prompt.files.enqueue(picture);
    // A chosen file is returned with native separators.
    QCOMPARE(ChooseOpenFile(nullptr, QStringLiteral("선택"), QString(), QStringLiteral("*.*")),
             QDir::toNativeSeparators(picture));
    QCOMPARE(ChooseOpenFile(nullptr, QStringLiteral("선택"), QStringLiteral("x.png"), QString()),
             QString());
    // The next dialog starts in the chosen file's folder joined with the default name "x.png". It
    // returns empty because nothing is queued.
    QCOMPARE(prompt.startFolders.last(), QDir(other.path()).filePath(QStringLiteral("x.png")));
}

void TestMainWindow::startAppRunsEveryStep()
{
    TestEnv env(true, false);
    // The company name is written straight into the database file before start-up, and the main
    // window is expected to show it.
    ExecScriptOnFile(env.dbFile(), QStringLiteral("UPDATE office SET compname = '가스나라 상사' "
                                                  "WHERE code = 1"));
    // Set to zero, so the check after start-up shows that the login set office 1.
    g_iOfficeCode = 0;
    // The pictures delivered with the program, as an installation has them.
    for (const QString &name : {QStringLiteral("loginbg.jpg"), QStringLiteral("mainbg.jpg")})
        QVERIFY(QFile::copy(SourceFile(QStringLiteral("resources/Image/") + name),
                            AppFile(QStringLiteral("Image/") + name)));
    // Screenshots go one folder above the test executable's folder.
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    bool loginShown = false;
    bool noticeShown = false;
    QObject guard;
    // The login dialog is answered with Enter on the hint, which logs in as ADMIN with no
    // password.
    onModal<FrmLogin>(&guard, [&loginShown, &shots](FrmLogin *login) {
        loginShown = true;
        QCOMPARE(login->txtPass()->text(), QStringLiteral("엔터를 치세요"));
        login->grab().save(shots.absoluteFilePath(QStringLiteral("login.png")));
        QTest::keyClick(login->txtPass(), Qt::Key_Return);
    });
    // The start-up notice is closed with its close button.
    onModal<frmIntroMsg>(&guard, [&noticeShown](frmIntroMsg *notice) {
        noticeShown = true;
        QCOMPARE(notice->windowTitle(), QStringLiteral("안내 메시지"));
        notice->btnClose()->click();
    });

    // StartApp must return true after the login, the notice and the main window, all checked
    // below.
    QVERIFY(StartApp());
    QVERIFY(loginShown);
    QVERIFY(noticeShown);
    QCOMPARE(g_iOfficeCode, 1);
    QVERIFY(FrmMain::exists());
    FrmMain *main = FrmMain::instance();
    QVERIFY(main->isVisible());
    QCOMPARE(main->pnlUserName()->text(), QStringLiteral("가스나라 상사"));
    QCOMPARE(main->statusPanel(5)->text(), QStringLiteral("사용자ID :ADMIN"));
    QVERIFY(FrmTrade::exists());
    // Start-up leaves the trade window open in sale mode, 1, as the active child.
    QCOMPARE(FrmTrade::instance()->g_FormValue, 1);
    QCOMPARE(main->mdiArea()->activeSubWindow()->widget(), FrmTrade::instance());

    // A picture of the window after login, to look at the Korean text.
    main->showNormal();
    // A fixed window size for the screenshot. The background logo must have loaded from the copied
    // picture.
    main->resize(1036, 740);
    QCoreApplication::processEvents();
    QVERIFY(MainBGLogoLoaded());
    QVERIFY(main->grab().save(shots.absoluteFilePath(QStringLiteral("mainwindow.png"))));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
