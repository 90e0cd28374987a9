// The small window helpers: required fields, Enter and the arrows as Tab,
// selecting the focused text, placing and sizing windows, option groups,
// opening files and bringing windows up.
#include "controls/DateBox.h"
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/KeyCodes.h"
#include "controls/modComboBox.h"
#include "controls/modFrmCtrl.h"
#include "controls/modOptionBtn.h"
#include "ControlsFixture.h"
#include "data/AppState.h"
#include "shell/FrmMain.h"
#include "TestEnv.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

// Each slot checks one free helper from the controls modules against real widgets. Data-driven
// slots take their rows from the matching _data slot.
class TestFrmCtrl : public QObject
{
    Q_OBJECT

private slots:
    void checkRequired_data();
    void checkRequired();
    void checkRequiredOnHiddenOrDisabled_data();
    void checkRequiredOnHiddenOrDisabled();
    void checkRequiredOnControls();
    void arrowsAsTab_data();
    void arrowsAsTab();
    void selectActiveText_data();
    void selectActiveText();
    void placeFormAt_data();
    void placeFormAt();
    void formMinSize();
    void buttonsAndPanels();
    void selectedOption_data();
    void selectedOption();
    void comboListSize();
    void shellOpen();
    void inIDE();
    void formFocusOwnWindow();
    void formFocusChildOfMainWindow();
};

// Each row gives the text in a required box, whether the check should report it missing, and the
// message expected. A blank caption gives the generic message. zeroIsEmpty decides whether "0"
// counts as empty. A single space with zeroIsEmpty off still counts as text.
void TestFrmCtrl::checkRequired_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("zeroIsEmpty");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("message");

    QTest::newRow("filled") << "홍길동"
                            << "상호" << false << false << "";
    QTest::newRow("empty") << ""
                           << "상호" << false << true << "[상호]은(는) 필수 입력 사항입니다.";
    QTest::newRow("empty without caption")
        << ""
        << "" << false << true << "필수 입력사항을 입력하지 않았습니다.";
    QTest::newRow("zero counts") << "0"
                                 << "관리코드" << false << false << "";
    QTest::newRow("zero is empty")
        << "0"
        << "관리코드" << true << true << "[관리코드]은(는) 필수 입력 사항입니다.";
    QTest::newRow("blank is text") << " "
                                   << "상호" << false << false << "";
}

void TestFrmCtrl::checkRequired()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(bool, zeroIsEmpty);
    QFETCH(bool, missing);
    QFETCH(QString, message);

    // TestEnv collects the prompts shown, so their title, text and icon can be read back from
    // env.prompt.
    TestEnv env(false, false);
    Form<QLineEdit> form;
    QVERIFY(form.open());
    form.control->setText(text);
    // CheckRequired returns true when the value is missing. In that case it also moves the focus
    // into the control, which the next check relies on.
    QCOMPARE(CheckRequired(form.control, caption, zeroIsEmpty), missing);
    QCOMPARE(form.control->hasFocus(), missing);
    // When the value counts as filled, no prompt may appear at all.
    if (!missing) {
        QVERIFY(env.prompt.shown.isEmpty());
        return;
    }
    // A missing value gives exactly one prompt, titled 필수입력, with the information icon.
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("필수입력"));
    QCOMPARE(env.prompt.lastText(), message);
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Information);
}

void TestFrmCtrl::checkRequiredOnHiddenOrDisabled_data()
{
    // hidden true hides the control and false disables it; either way it cannot take the focus.
    QTest::addColumn<bool>("hidden");
    QTest::newRow("hidden") << true;
    QTest::newRow("disabled") << false;
}

void TestFrmCtrl::checkRequiredOnHiddenOrDisabled()
{
    QFETCH(bool, hidden);

    TestEnv env(false, false);
    Form<QLineEdit> form;
    QVERIFY(form.open());
    if (hidden)
        form.control->hide();
    else
        form.control->setEnabled(false);
    // The hidden or disabled control is still reported missing and prompted once. The focus stays
    // on the neighbour before it, because the control cannot receive it.
    QVERIFY(CheckRequired(form.control, QStringLiteral("상호"), false));
    QCOMPARE(env.prompt.shown.size(), 1);
    QVERIFY(form.before->hasFocus());
}

// The check reads each custom control's own value rather than its raw text. A number box showing
// separators treats "0" as empty when zeroIsEmpty is set. A code list is missing until a row is
// chosen, and a date box is missing until a date is set.
void TestFrmCtrl::checkRequiredOnControls()
{
    TestEnv env(false, false);
    HCText amount(HCText::Number);
    amount.setShowSeparate(true);
    amount.setText(QStringLiteral("0"));
    QVERIFY(CheckRequired(&amount, QStringLiteral("금액"), true));
    amount.setText(QStringLiteral("1234"));
    QVERIFY(!CheckRequired(&amount, QStringLiteral("금액"), true));

    HCCombo staff;
    staff.AddItem(QStringLiteral("김철수"), -1, QStringLiteral("1"));
    QVERIFY(CheckRequired(&staff, QStringLiteral("담당자"), false));
    staff.setListIndex(0);
    QVERIFY(!CheckRequired(&staff, QStringLiteral("담당자"), false));

    DateBox date;
    QVERIFY(CheckRequired(&date, QStringLiteral("일자"), false));
    date.ToDay();
    QVERIFY(!CheckRequired(&date, QStringLiteral("일자"), false));
}

// In vertical mode, Enter and Down go to the next control and Up to the previous one. Horizontal
// mode uses Enter, Right and Left instead. A key outside the mode leaves the focus on the box
// named "box".
void TestFrmCtrl::arrowsAsTab_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<QString>("focused");

    QTest::newRow("Enter") << false << int(vbKeyReturn) << "after";
    QTest::newRow("Down") << false << int(vbKeyDown) << "after";
    QTest::newRow("Up") << false << int(vbKeyUp) << "before";
    QTest::newRow("Right does nothing") << false << int(vbKeyRight) << "box";
    QTest::newRow("horizontal Enter") << true << int(vbKeyReturn) << "after";
    QTest::newRow("horizontal Right") << true << int(vbKeyRight) << "after";
    QTest::newRow("horizontal Left") << true << int(vbKeyLeft) << "before";
    QTest::newRow("horizontal Down does nothing") << true << int(vbKeyDown) << "box";
}

void TestFrmCtrl::arrowsAsTab()
{
    QFETCH(bool, horizontal);
    QFETCH(int, keyCode);
    QFETCH(QString, focused);

    TestEnv env(false, false);
    Form<QLineEdit> form;
    form.control->setObjectName(QStringLiteral("box"));
    QVERIFY(form.open());
    // The helpers take only a key code, not a widget, so the box is focused first for them to act
    // on.
    form.control->setFocus(Qt::OtherFocusReason);
    if (horizontal)
        HorzArrowToTab(keyCode);
    else
        ArrowToTab(keyCode);
    // The focus is read only after settle(), so the move has been handled.
    settle();
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

// A plain box and a masked box holding a date both get their whole text selected. An empty masked
// box selects nothing, and its cursor goes back to 0 instead of staying at 3 among the mask
// blanks.
void TestFrmCtrl::selectActiveText_data()
{
    QTest::addColumn<bool>("masked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");

    QTest::newRow("plain box") << false << "홍길동"
                               << "홍길동";
    QTest::newRow("masked box with a date") << true << "2026-12-05"
                                            << "2026-12-05";
    QTest::newRow("empty masked box") << true << ""
                                      << "";
}

void TestFrmCtrl::selectActiveText()
{
    QFETCH(bool, masked);
    QFETCH(QString, text);
    QFETCH(QString, selected);

    TestEnv env(false, false);
    Form<QLineEdit> form;
    if (masked)
        form.control->setInputMask(QStringLiteral("0000-00-00;_"));
    QVERIFY(form.open());
    form.control->setText(text);
    form.control->setFocus(Qt::OtherFocusReason);
    // The caret is put mid-text to show that SelectActiveText selects from the start regardless of
    // where the caret sits.
    form.control->setCursorPosition(3);
    SelectActiveText();
    QCOMPARE(form.control->selectedText(), selected);
    if (selected.isEmpty())
        QCOMPARE(form.control->cursorPosition(), 0);
}

// horz 0, 1 and 2 align left edges, right edges or centres. vert 3 places the pop-up below, 4
// above, 5 centred and 6 with top edges aligned. Centred example: (120 - 200) / 2 = -40 across and
// (30 - 100) / 2 = -35 down, each plus its offset.
void TestFrmCtrl::placeFormAt_data()
{
    QTest::addColumn<bool>("anchored");
    QTest::addColumn<int>("horz");
    QTest::addColumn<int>("vert");
    QTest::addColumn<QPoint>("expected"); // relative to the anchor's corner

    // The pop-up is 200 x 100 pixels, the anchor 120 x 30; offsets 10 and 5 pixels.
    QTest::newRow("below, left edges") << true << 0 << 3 << QPoint(0 + 10, 30 + 5);
    QTest::newRow("above, right edges") << true << 1 << 4 << QPoint(120 - 200 + 10, -100 + 5);
    QTest::newRow("centred both ways") << true << 2 << 5 << QPoint(-40 + 10, -35 + 5);
    QTest::newRow("top edges") << true << 0 << 6 << QPoint(10, 5);
    QTest::newRow("no anchor: screen centre") << false << 0 << 3 << QPoint();
}

void TestFrmCtrl::placeFormAt()
{
    QFETCH(bool, anchored);
    QFETCH(int, horz);
    QFETCH(int, vert);
    QFETCH(QPoint, expected);

    TestEnv env(false, false);
    Form<QLineEdit> form;
    // A fixed size makes the anchor exactly 120 x 30, so the expected offsets hold whatever the
    // layout does.
    form.control->setFixedSize(120, 30);
    QVERIFY(form.open());
    QWidget popup(nullptr, Qt::Tool);
    popup.resize(200, 100);
    // The offsets 150 and 75 twips are 10 and 5 pixels. Without an anchor, the pop-up is centred
    // on its screen and the same offsets are still added.
    PlaceFormAt(&popup, anchored ? form.control : nullptr, horz, vert, 150, 75);
    if (anchored) {
        QCOMPARE(popup.pos(), form.control->mapToGlobal(QPoint(0, 0)) + expected);
    } else {
        const QRect screen = popup.screen()->geometry();
        QCOMPARE(popup.pos(), QPoint(screen.x() + (screen.width() - 200) / 2 + 10,
                                     screen.y() + (screen.height() - 100) / 2 + 5));
    }
}

// At 15 twips a pixel, 4635 x 5000 twips become 309 x 333 pixels (5000 / 15 = 333.3, cut to 333).
void TestFrmCtrl::formMinSize()
{
    TestEnv env(false, false);
    QWidget window;
    window.resize(100, 100);
    QVERIFY(showActive(&window));
    // Negative minimums stand for 4635 x 5000 twips.
    QVERIFY(FormMinSize(&window, -1, -1));
    QCOMPARE(window.size(), QSize(309, 333));
    // A larger window is left alone.
    window.resize(500, 400);
    // Only a window smaller than the minimum is enlarged. 3000 twips is 200 pixels, which is under
    // 500 x 400.
    QVERIFY(FormMinSize(&window, 3000, 3000));
    QCOMPARE(window.size(), QSize(500, 400));

    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    // A minimized window is not resized, and the call returns false.
    QVERIFY(!FormMinSize(&window, 9000, 9000));
    QCOMPARE(window.size(), QSize(500, 400));

    window.showMaximized();
    QTRY_VERIFY(window.isMaximized());
    const QSize maximised = window.size();
    // A maximised window keeps its size even when the minimum is far larger, and the call still
    // returns true.
    QVERIFY(FormMinSize(&window, 90000, 90000));
    QCOMPARE(window.size(), maximised);
}

void TestFrmCtrl::buttonsAndPanels()
{
    // Positions are given in twips and turned into pixels at 15 a pixel: 8505 / 15 = 567 and 10665
    // / 15 = 711. Only x changes; y stays 40.
    QWidget window;
    auto *button = new QWidget(&window);
    button->move(0, 40);
    // Position 3 from a right edge of 12000 twips: 8505 twips.
    AlignButtonRight(button, 12000, 3);
    QCOMPARE(button->pos(), QPoint(567, 40));
    // With a fourth argument of 150 and position 1, the button lands at 10665 twips from the same
    // 12000 twip edge.
    AlignButtonRight(button, 12000, 1, 150);
    QCOMPARE(button->pos(), QPoint(711, 40)); // 10665 twips

    auto *panel = new QWidget(&window);
    auto *first = new QWidget(panel);
    auto *second = new QWidget(panel);
    // The panel becomes 3000 / 15 = 200 pixels wide, and both children become 193, a little
    // narrower than the panel.
    SetPanelWidth(panel, 3000, first, second);
    QCOMPARE(panel->width(), 200);
    QCOMPARE(first->width(), 193);
    QCOMPARE(second->width(), 193);

    // A container from 600 twips down to 6000, its grid above a bottom bar.
    auto *container = new QWidget(&window);
    container->move(0, 40);
    auto *grid = new QWidget(container);
    grid->move(0, 10);
    auto *bar = new QWidget(container);
    bar->resize(100, 30);
    // The container starts at y 40, which is 600 twips, and must end at 6000 twips. Its height is
    // therefore (6000 - 600) / 15 = 360. The grid is sized to leave a gap of 2 pixels above the
    // bar.
    StretchToBottom(container, 6000, grid, bar);
    QCOMPARE(container->height(), 360);
    QCOMPARE(bar->y() - (grid->y() + grid->height()), 2); // 30 twips
    // With no bar passed, the grid alone stretches down, to a height of 353.
    StretchToBottom(container, 6000, grid);
    QCOMPARE(grid->height(), 353);
}

// GetSelOptionIdx returns the index of the checked button, and 0 when none is checked, without
// prompting.
void TestFrmCtrl::selectedOption_data()
{
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("index");
    QTest::newRow("none chosen") << -1 << 0;
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("third") << 2 << 2;
}

void TestFrmCtrl::selectedOption()
{
    QFETCH(int, checked);
    QFETCH(int, index);

    TestEnv env(false, false);
    QWidget window;
    QList<QAbstractButton *> group;
    for (int i = 0; i < 3; ++i)
        group.append(new QRadioButton(&window));
    if (checked >= 0)
        group.at(checked)->setChecked(true);
    QCOMPARE(GetSelOptionIdx(group), index);
    QVERIFY(env.prompt.shown.isEmpty());
}

// 1500 twips make the opened list at least 100 pixels wide. 2800 twips are 186 pixels; the closed
// box's height is taken from that, and the rest is divided by the row height to get the visible
// row count.
void TestFrmCtrl::comboListSize()
{
    TestEnv env(false, false);
    QComboBox months;
    for (int m = 1; m <= 12; ++m)
        months.addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    CmbSetSize(&months, 1500, 2800);
    QCOMPARE(months.view()->minimumWidth(), 100);
    const int row = months.view()->sizeHintForRow(0);
    QCOMPARE(months.maxVisibleItems(), (186 - months.sizeHint().height()) / row);

    // With a null combo the helper does not throw. It reports error 91 through a prompt that names
    // the procedure and its module.
    CmbSetSize(nullptr, 1500, 2800);
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("Error 91 (Object variable or With block variable not set) in "
                            "procedure CmbSetSize of Module modComboBox"));
}

// ShellOpen accepts a null owner and passes the path, unchanged, to the launcher that TestEnv
// records.
void TestFrmCtrl::shellOpen()
{
    TestEnv env(false, false);
    ShellOpen(nullptr, QStringLiteral("/tmp/도움말.chm"));
    QCOMPARE(env.launcher.opened, QStringList{QStringLiteral("/tmp/도움말.chm")});
}

void TestFrmCtrl::inIDE()
{
    // IsInIDE returns false for this name and clears the g_bInIDE flag that was set just before.
    g_bInIDE = true;
    QVERIFY(!IsInIDE(QStringLiteral("FlamoraII_MDB")));
    QVERIFY(!g_bInIDE);
}

// A window without a parent is shown modeless, and its focus proxy receives the focus.
void TestFrmCtrl::formFocusOwnWindow()
{
    TestEnv env(false, false);
    QDialog tool;
    auto *box = new QLineEdit(&tool);
    tool.setFocusProxy(box);
    FormFocus(&tool);
    QVERIFY(tool.isVisible());
    QVERIFY(!tool.isModal());
    QTRY_VERIFY(box->hasFocus());

    tool.showMinimized();
    QTRY_VERIFY(tool.isMinimized());
    // Calling FormFocus again on a minimized window restores it.
    FormFocus(&tool);
    QTRY_VERIFY(!tool.isMinimized());

    // A null window gives the error 91 prompt naming FormFocus and its module.
    FormFocus(nullptr);
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("Error 91 (Object variable or With block variable not set) in "
                            "procedure FormFocus of Module modFrmCtrl"));
}

// With the main window up, a parentless widget is wrapped in an MDI sub-window of the main area,
// and that sub-window becomes the active one.
void TestFrmCtrl::formFocusChildOfMainWindow()
{
    TestEnv env(false, false);
    FrmMain *main = FrmMain::instance();
    QVERIFY(showActive(main));
    auto *child = new QWidget;
    auto *box = new QLineEdit(child);
    child->setFocusProxy(box);
    FormFocus(child);
    QMdiArea *area = main->mdiArea();
    auto *frame = qobject_cast<QMdiSubWindow *>(child->parentWidget());
    QVERIFY(frame);
    QCOMPARE(area->activeSubWindow(), frame);
    QTRY_VERIFY(box->hasFocus());

    // Opened again: the same window, restored and in front.
    auto *other = new QWidget;
    // Another window is opened, and the child's frame is minimized, so that the child is neither
    // active nor shown when FormFocus is called on it again.
    FormFocus(other);
    frame->showMinimized();
    FormFocus(child);
    QVERIFY(!frame->isMinimized());
    QCOMPARE(area->activeSubWindow(), frame);
    // Counting the frames that hold child shows that the second call reused the existing
    // sub-window rather than adding one.
    int frames = 0;
    for (QMdiSubWindow *sub : area->subWindowList())
        frames += sub->widget() == child ? 1 : 0;
    QCOMPARE(frames, 1);
}

QTEST_MAIN(TestFrmCtrl)
#include "tst_frmctrl.moc"
