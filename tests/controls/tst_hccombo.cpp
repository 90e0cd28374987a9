// The code list: hidden codes beside the shown rows, finding by code, the
// selection and its Click, the keys and the focus colour.
#include "controls/HCCombo.h"
#include "controls/modComboBox.h"
#include "ControlsFixture.h"
#include "TestEnv.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QtTest>

// Each slot builds an HCCombo. It keeps a hidden code (List2, Text2) beside each shown row (List,
// Text), and a number derived from that code (ItemData).
class TestHCCombo : public QObject
{
    Q_OBJECT

private slots:
    void itemNumbers_data();
    void itemNumbers();
    void rowsAddedUnselected();
    void insertAtIndex();
    void findCode();
    void currentCode();
    void writeTextAndListIndex();
    void clear();
    void autoTabKeys_data();
    void autoTabKeys();
    void keyDownHandlerKeepsFocus();
    void listOpensOnEntering();
    void listStaysClosedAsTheWindowOpens();
    void focusColour();
    void listSize();
};

namespace
{
// Three rows with codes 12, 7 and A01. The last is not numeric, so its ItemData is 0.
void fill(HCCombo *combo)
{
    combo->AddItem(QStringLiteral("김철수"), -1, QStringLiteral("12"));
    combo->AddItem(QStringLiteral("이영희"), -1, QStringLiteral("7"));
    combo->AddItem(QStringLiteral("박민수"), -1, QStringLiteral("A01"));
}
} // namespace

// ItemData reads the code as a number. Leading zeros and surrounding blanks are ignored, an
// exponent is read, and halves round to even (12.5 to 12, 13.5 to 14). Anything non-numeric, empty
// or outside the int range gives 0. -2147483648 also gives 0, while -2147483647 is kept.
void TestHCCombo::itemNumbers_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("number");

    QTest::newRow("plain") << "12" << 12;
    QTest::newRow("leading zero") << "012" << 12;
    QTest::newRow("letters") << "A01" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("too large") << "3000000000" << 0;
    QTest::newRow("lowest not taken") << "-2147483648" << 0;
    QTest::newRow("lowest taken") << "-2147483647" << -2147483647;
    QTest::newRow("highest") << "2147483647" << 2147483647;
    QTest::newRow("half to even, down") << "12.5" << 12;
    QTest::newRow("half to even, up") << "13.5" << 14;
    QTest::newRow("blanks around") << " 42 " << 42;
    QTest::newRow("exponent") << "1e3" << 1000;
}

void TestHCCombo::itemNumbers()
{
    QFETCH(QString, code);
    QFETCH(int, number);

    HCCombo combo;
    combo.AddItem(QStringLiteral("50kg"), -1, code);
    QCOMPARE(combo.List(0), QStringLiteral("50kg"));
    QCOMPARE(combo.List2(0), code);
    QCOMPARE(combo.ItemData(0), number);
    // FindItemData finds the row by that number. For codes that give 0, it still finds row 0, the
    // only row.
    QCOMPARE(combo.FindItemData(number), 0);
}

// Adding rows leaves nothing chosen and fires no Click. NewIndex holds the index of the last row
// added, and -1 before any.
void TestHCCombo::rowsAddedUnselected()
{
    HCCombo combo;
    QSignalSpy clicks(&combo, &HCCombo::Click);
    QCOMPARE(combo.NewIndex(), -1);
    fill(&combo);
    QCOMPARE(combo.ListCount(), 3);
    QCOMPARE(combo.ListIndex(), -1);
    QCOMPARE(combo.Text(), QString());
    QCOMPARE(combo.Text2(), QString());
    QCOMPARE(combo.NewIndex(), 2);
    QCOMPARE(clicks.count(), 0);
}

// AddItem with an index inserts at that place. The chosen row moves with the insert, from 1 to 2,
// keeping its text and code, and no Click fires.
void TestHCCombo::insertAtIndex()
{
    HCCombo combo;
    fill(&combo);
    combo.setListIndex(1);
    QSignalSpy clicks(&combo, &HCCombo::Click);
    QVERIFY(combo.AddItem(QStringLiteral("전체"), 0, QStringLiteral("0")));
    QCOMPARE(combo.List(0), QStringLiteral("전체"));
    QCOMPARE(combo.List2(0), QStringLiteral("0"));
    QCOMPARE(combo.List2(1), QStringLiteral("12"));
    QCOMPARE(combo.NewIndex(), 0);
    // The chosen row stays chosen, one place further down.
    QCOMPARE(combo.ListIndex(), 2);
    QCOMPARE(combo.Text(), QStringLiteral("이영희"));
    QCOMPARE(combo.Text2(), QStringLiteral("7"));
    QCOMPARE(clicks.count(), 0);

    // An index beyond the end is refused and changes nothing.
    QVERIFY(!combo.AddItem(QStringLiteral("x"), 9, QStringLiteral("9")));
    // Count and NewIndex are as before the refused call, so no partial row was added.
    QCOMPARE(combo.ListCount(), 4);
    QCOMPARE(combo.NewIndex(), 0);
}

// FindCODE returns the matching row's index. Without the second argument it only looks; with true
// it also chooses the row and fires Click once.
void TestHCCombo::findCode()
{
    HCCombo combo;
    fill(&combo);
    QSignalSpy clicks(&combo, &HCCombo::Click);
    QCOMPARE(combo.FindCODE(QStringLiteral("7")), 1);
    QCOMPARE(combo.ListIndex(), -1);
    QCOMPARE(clicks.count(), 0);

    QCOMPARE(combo.FindCODE(QStringLiteral("7"), true), 1);
    QCOMPARE(combo.ListIndex(), 1);
    QCOMPARE(combo.Text(), QStringLiteral("이영희"));
    QCOMPARE(combo.Text2(), QStringLiteral("7"));
    QCOMPARE(clicks.count(), 1);

    // Codes are compared as written, letter case included.
    QCOMPARE(combo.FindCODE(QStringLiteral("012"), true), -1);
    QCOMPARE(combo.FindCODE(QStringLiteral("a01")), -1);
    QCOMPARE(combo.FindCODE(QStringLiteral("A01")), 2);
    QCOMPARE(combo.ListIndex(), 1);
    QCOMPARE(clicks.count(), 1);
}

// setText2 overwrites only the current code. The row and its text stay, and no Click fires.
void TestHCCombo::currentCode()
{
    HCCombo combo;
    fill(&combo);
    combo.setListIndex(0);
    QSignalSpy clicks(&combo, &HCCombo::Click);
    combo.setText2(QStringLiteral("99"));
    QCOMPARE(combo.Text2(), QStringLiteral("99"));
    QCOMPARE(combo.ListIndex(), 0);
    QCOMPARE(combo.Text(), QStringLiteral("김철수"));
    QCOMPARE(clicks.count(), 0);
    // The next choice replaces it with the chosen row's code.
    combo.setListIndex(2);
    QCOMPARE(combo.Text2(), QStringLiteral("A01"));
    QCOMPARE(clicks.count(), 1);
    // Choosing the row already chosen also brings its code back.
    combo.setText2(QStringLiteral("99"));
    combo.setListIndex(2);
    QCOMPARE(combo.Text2(), QStringLiteral("A01"));
    // ItemData with no argument reads the chosen row's number: 0 for A01, 12 for the first row.
    QCOMPARE(combo.ItemData(), 0);
    combo.setListIndex(0);
    QCOMPARE(combo.ItemData(), 12);
}

// setText chooses the row showing that text and fires Click. A text not in the list, or an index
// past the end, is refused with false.
void TestHCCombo::writeTextAndListIndex()
{
    HCCombo combo;
    fill(&combo);
    QSignalSpy clicks(&combo, &HCCombo::Click);
    QVERIFY(combo.setText(QStringLiteral("박민수")));
    QCOMPARE(combo.ListIndex(), 2);
    QCOMPARE(combo.Text2(), QStringLiteral("A01"));
    QCOMPARE(clicks.count(), 1);
    // A text no row shows, or a row that does not exist: refused, unchanged.
    QVERIFY(!combo.setText(QStringLiteral("없는 사람")));
    QVERIFY(!combo.setListIndex(3));
    QCOMPARE(combo.ListIndex(), 2);
    QCOMPARE(combo.Text2(), QStringLiteral("A01"));
    // -1 is accepted and clears the choice, the text and the code. This counts as the second
    // Click.
    QVERIFY(combo.setListIndex(-1));
    QCOMPARE(combo.Text(), QString());
    QCOMPARE(combo.Text2(), QString());
    QCOMPARE(clicks.count(), 2);
}

// Clear empties both the rows and the codes and resets NewIndex to -1.
void TestHCCombo::clear()
{
    HCCombo combo;
    fill(&combo);
    combo.setListIndex(1);
    combo.Clear();
    QCOMPARE(combo.ListCount(), 0);
    QCOMPARE(combo.ListIndex(), -1);
    QCOMPARE(combo.Text(), QString());
    QCOMPARE(combo.Text2(), QString());
    QCOMPARE(combo.NewIndex(), -1);
    // Both lists stay in step after refilling.
    fill(&combo);
    combo.setListIndex(2);
    QCOMPARE(combo.Text2(), QStringLiteral("A01"));
}

// With AutoTab on, Enter and Right go to the next control and Left to the previous one. Down
// chooses the next row and keeps the focus. Without AutoTab, Right stays on the combo. Click fires
// only when the row changes.
void TestHCCombo::autoTabKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoTab");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("row");

    QTest::newRow("Enter moves on") << int(Qt::Key_Return) << true << "after" << 0;
    QTest::newRow("Right moves on") << int(Qt::Key_Right) << true << "after" << 0;
    QTest::newRow("Left moves back") << int(Qt::Key_Left) << true << "before" << 0;
    QTest::newRow("Down chooses the next row") << int(Qt::Key_Down) << true << "combo" << 1;
    QTest::newRow("Right without AutoTab stays") << int(Qt::Key_Right) << false << "combo" << 0;
}

void TestHCCombo::autoTabKeys()
{
    QFETCH(int, key);
    QFETCH(bool, autoTab);
    QFETCH(QString, focused);
    QFETCH(int, row);

    TestEnv env(false, false);
    Form<HCCombo> form;
    form.control->setObjectName(QStringLiteral("combo"));
    // AutoShowItem is turned off so that the list stays closed on entry and the keys reach the
    // closed box.
    form.control->setAutoShowItem(false);
    form.control->setAutoTab(autoTab);
    fill(form.control);
    form.control->setListIndex(0);
    QVERIFY(form.open());
    form.tabIn();
    QVERIFY(form.control->hasFocus());
    QSignalSpy clicks(form.control, &HCCombo::Click);
    QTest::keyClick(form.control, Qt::Key(key));
    settle();
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(form.control->ListIndex(), row);
    QCOMPARE(clicks.count(), row == 0 ? 0 : 1);
}

// A KeyDown handler receives the key code by reference. Setting it to 0 for Enter (13) stops the
// move to the next control.
void TestHCCombo::keyDownHandlerKeepsFocus()
{
    TestEnv env(false, false);
    Form<HCCombo> form;
    form.control->setAutoShowItem(false);
    fill(form.control);
    connect(form.control, &HCCombo::KeyDown, this, [](int &keyCode, int &) {
        if (keyCode == 13)
            keyCode = 0;
    });
    QVERIFY(form.open());
    form.tabIn();
    QTest::keyClick(form.control, Qt::Key_Return);
    settle();
    QVERIFY(form.control->hasFocus());
}

// With AutoShowItem left as it is, the list drops down when the combo is entered by Tab.
void TestHCCombo::listOpensOnEntering()
{
    TestEnv env(false, false);
    Form<HCCombo> form;
    fill(form.control);
    form.control->setListIndex(0);
    QVERIFY(form.open());
    form.tabIn();
    QTRY_VERIFY(form.control->view()->isVisible());
    QSignalSpy clicks(form.control, &HCCombo::Click);
    // In the opened list the arrows choose at once; Enter closes it and moves on.
    QTest::keyClick(form.control->view(), Qt::Key_Down);
    QCOMPARE(form.control->ListIndex(), 1);
    QCOMPARE(form.control->Text2(), QStringLiteral("7"));
    QCOMPARE(clicks.count(), 1);
    QTest::keyClick(form.control->view(), Qt::Key_Return);
    settle();

    // After Enter, the list closes, the focus moves on, and the chosen text remains.
    QTRY_VERIFY(!form.control->view()->isVisible());
    QTRY_VERIFY(form.after->hasFocus());
    QCOMPARE(form.control->Text(), QStringLiteral("이영희"));
}

// The first control of a window takes the focus as the window opens, and
// again when it becomes active after a message: no list drops down then.
void TestHCCombo::listStaysClosedAsTheWindowOpens()
{
    TestEnv env(false, false);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new HCCombo(&window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(combo);
    layout->addWidget(after);
    fill(combo);
    QVERIFY(showActive(&window));
    QTRY_VERIFY(combo->hasFocus());
    // The 50 ms wait gives a delayed drop-down time to appear before the check that it stayed
    // closed.
    QTest::qWait(50);
    QVERIFY(!combo->view()->isVisible());

    QWidget other;
    // Activating another window and then this one again makes the combo regain the focus by
    // activation only.
    QVERIFY(showActive(&other));
    QVERIFY(showActive(&window));
    QTRY_VERIFY(combo->hasFocus());
    QTest::qWait(50);
    QVERIFY(!combo->view()->isVisible());

    // Entered by the keyboard, it opens.
    after->setFocus(Qt::OtherFocusReason);
    QVERIFY(after->hasFocus());
    // Shift+Backtab from the following box is keyboard entry, and that opens the list.
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(combo->view()->isVisible());
}

// With FocusEffect on, the back colour changes while the combo is focused. After it loses the
// focus the colour becomes white, not the colour set before.
void TestHCCombo::focusColour()
{
    TestEnv env(false, false);
    Form<HCCombo> form;
    form.control->setAutoShowItem(false);
    form.control->setFocusEffect(true);
    form.control->setBackColor(QColor(255, 255, 0));
    QVERIFY(form.open());
    form.tabIn();
    QCOMPARE(form.control->BackColor(), QColor(255, 224, 192));
    QTest::keyClick(form.control, Qt::Key_Tab);
    QVERIFY(form.after->hasFocus());
    QCOMPARE(form.control->BackColor(), QColor(255, 255, 255));
}

void TestHCCombo::listSize()
{
    TestEnv env(false, false);
    HCCombo combo;
    // Forty rows make the visible count depend on the height, not on how many items there are.
    for (int i = 0; i < 40; ++i)
        combo.AddItem(QStringLiteral("항목 %1").arg(i), -1, QString::number(i));
    // 3000 twips are 200 pixels at 15 twips a pixel: the opened list is at
    // least that wide, and the closed box and the rows shown fit in that height.
    combo.SetListSize(3000, 3000);
    QCOMPARE(combo.view()->minimumWidth(), 200);
    const int row = combo.view()->sizeHintForRow(0);
    // The closed box's height is taken from the 200 pixels, and the rest is divided by one row's
    // height.
    QCOMPARE(combo.maxVisibleItems(), (200 - combo.sizeHint().height()) / row);
}

QTEST_MAIN(TestHCCombo)
#include "tst_hccombo.moc"
