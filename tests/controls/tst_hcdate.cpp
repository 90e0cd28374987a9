// The date control and the period control, typed into and clicked as a user
// does: filling in today, refusing to be left without a date, the keys, the
// calendar and the period presets.
#include "controls/DateBox.h"
#include "controls/FrmCalendar.h"
#include "controls/FrmEasyDate.h"
#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "ControlsFixture.h"
#include "TestEnv.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

// Each slot is one Qt Test case; a slot ending in _data only builds rows for the slot of the same
// name, which reads them back with QFETCH. The expectations assume that the test environment's
// today is 2026-12-14 unless a case sets another day.
class TestHCDate : public QObject
{
    Q_OBJECT

private slots:
    // Cases for the single date control, HCDate. Each one is driven by real key and mouse events
    // sent to a shown Form, so focus moves and prompts run the way they do for a user.
    void enteringEmptyBoxFillsToday();
    void emptyAllowed();
    void cannotLeaveWithoutDate_data();
    void cannotLeaveWithoutDate();
    void clickElsewhereRefused();
    void writingText_data();
    void writingText();
    void autoTabKeys_data();
    void autoTabKeys();
    void enterCancelledByWindow();
    void digitsOvertype();
    void calendarPick();
    void calendarEscOnEmptyBox_data();
    void calendarEscOnEmptyBox();
    void focusColour();
    void disabling();

    // Cases for HCTerm, the start and end date pair. Index 0 is the start and index 1 is the end
    // in meDate, udMvDay and cmdCaln.
    void termStartsToday();
    void termMethods();
    void termDayArrows();
    void termWritingTexts();
    void termTabRefusedFromPartlyTypedStart();
    void termPresets();
    void termPresetsClosedWithoutChoice();
    void termPresetsPlacement_data();
    void termPresetsPlacement();
    void termCalendar();
};

namespace
{

// Clicks the cell of the given day in the dialog's month view. The click goes to the QTableView's
// viewport because that widget receives the mouse presses. The centre of the cell rectangle from
// dayCell is used as a position inside that viewport.
void clickDay(FrmCalendar *dialog, int day)
{
    auto *view = dialog->MonthView1()->findChild<QTableView *>();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      dayCell(dialog->MonthView1(), day).center());
}

// Sends Escape to the child that holds focus inside the dialog, or to the dialog itself when no
// child does. This way the key reaches the widget a real keystroke would reach.
void pressEsc(QWidget *dialog)
{
    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
}

// This is the prompt text expected whenever a box is left without a whole, existing date. The
// padding spaces and the CRLF are part of the comparison.
const QString kDateMessage = QStringLiteral("날짜의 입력형식이 잘못 되었거나,          \r\n"
                                            "존재하지 않는 날짜입니다.");
} // namespace

// Tabbing into an empty box fills in today and raises Change once. Clearing the box and tabbing
// out is then refused with an information prompt, and the focus stays in the box.
void TestHCDate::enteringEmptyBoxFillsToday()
{
    TestEnv env(false, false);
    Form<HCDate> form;
    QVERIFY(form.open());
    QCOMPARE(form.control->Text(), QString());
    QSignalSpy changes(form.control, &HCDate::Change);
    form.tabIn();
    QVERIFY(form.control->meDate()->hasFocus());
    QCOMPARE(form.control->Text(), QStringLiteral("2026-12-14"));
    // The fill happens on entry, so Change already counts 1 before any key is typed.
    QCOMPARE(changes.count(), 1);

    // Cleared and left: refused.
    form.control->meDate()->selectAll();
    QTest::keyClick(form.control->meDate(), Qt::Key_Delete);
    // Once cleared, rawText shows the whole mask of underscores, while Text reads empty.
    QCOMPARE(form.control->meDate()->rawText(), QStringLiteral("____-__-__"));
    QTest::keyClick(form.control->meDate(), Qt::Key_Tab);
    // settle lets the queued focus change and the prompt run before the checks below.
    settle();
    QVERIFY(form.control->meDate()->hasFocus());
    QCOMPARE(env.prompt.texts(), QStringList{kDateMessage});
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("날짜입력 확인"));
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Information);
}

// With AllowEmpty set, entering the box does not fill in today, and leaving it empty moves on
// without any prompt.
void TestHCDate::emptyAllowed()
{
    TestEnv env(false, false);
    Form<HCDate> form;
    form.control->setAllowEmpty(true);
    QVERIFY(form.open());
    form.tabIn();
    QCOMPARE(form.control->meDate()->rawText(), QStringLiteral("____-__-__"));
    QTest::keyClick(form.control->meDate(), Qt::Key_Tab);
    QVERIFY(form.after->hasFocus());
    QCOMPARE(form.control->Text(), QString());
    QVERIFY(env.prompt.shown.isEmpty());
}

// Each row types digits from the first mask position into a cleared box, and leaves tells whether
// Tab moves on. 20260230 fills the whole mask but names no real day. 20280229 exists because 2028
// is a leap year.
void TestHCDate::cannotLeaveWithoutDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leaves");

    QTest::newRow("partly typed") << "20261" << false;
    QTest::newRow("30 February") << "20260230" << false;
    QTest::newRow("29 February of a leap year") << "20280229" << true;
    QTest::newRow("a date") << "20261205" << true;
}

void TestHCDate::cannotLeaveWithoutDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leaves);

    TestEnv env(false, false);
    Form<HCDate> form;
    QVERIFY(form.open());
    form.tabIn();
    DateBox *box = form.control->meDate();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // The caret starts at 0 so the digits fill year, month and day in order: 20261205 becomes
    // 2026-12-05.
    box->setCursorPosition(0);
    QTest::keyClicks(box, typed);
    // The text is captured before Tab so the check below can show that a refused leave changes
    // nothing.
    const QString raw = box->rawText();
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    QCOMPARE(form.after->hasFocus(), leaves);
    QCOMPARE(box->hasFocus(), !leaves);
    QCOMPARE(env.prompt.shown.size(), leaves ? 0 : 1);
    // The text as typed stays, for the user to mend.
    QCOMPARE(box->rawText(), raw);
    // For the partial row, Text returns the masked text itself rather than an empty string. The
    // five digits fill 2026-1 and the rest stays underscores.
    if (!leaves && typed == QLatin1String("20261"))
        QCOMPARE(form.control->Text(), QStringLiteral("2026-1_-__"));
}

// While the box holds a partial date, a mouse click on another button is refused. The prompt
// shows, the button's clicked handler does not run, and the focus returns to the box.
void TestHCDate::clickElsewhereRefused()
{
    TestEnv env(false, false);
    Form<HCDate> form;
    auto *save = new QPushButton(QStringLiteral("저장"), &form.window);
    form.window.layout()->addWidget(save);
    int saved = 0;
    connect(save, &QPushButton::clicked, this, [&] { ++saved; });
    QVERIFY(form.open());
    form.tabIn();
    DateBox *box = form.control->meDate();
    // setRawText puts the partial text straight into the mask, without any typing.
    box->setRawText(QStringLiteral("2026-1_-__"));
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    QCOMPARE(env.prompt.texts(), QStringList{kDateMessage});
    QCOMPARE(saved, 0);
    QVERIFY(box->hasFocus());
    QCOMPARE(box->rawText(), QStringLiteral("2026-1_-__"));

    // Mended, the next click goes through.
    box->setText(QStringLiteral("2026-10-01"));
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(saved, 1);
}

// Each written value goes through setText. raw is the mask text afterwards and read is what Text
// returns. Slashes and one-digit parts are accepted and padded, and a missing day becomes 01. Text
// that is no date clears the box.
void TestHCDate::writingText_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("read");

    QTest::newRow("date") << "2026-12-05"
                          << "2026-12-05"
                          << "2026-12-05";
    QTest::newRow("slashes") << "2026/1/5"
                             << "2026-01-05"
                             << "2026-01-05";
    QTest::newRow("year and month") << "2026-3"
                                    << "2026-03-01"
                                    << "2026-03-01";
    QTest::newRow("letters") << "abc"
                             << "____-__-__"
                             << "";
    QTest::newRow("empty") << ""
                           << "____-__-__"
                           << "";
    QTest::newRow("no such day") << "2026-02-30"
                                 << "____-__-__"
                                 << "";
}

void TestHCDate::writingText()
{
    QFETCH(QString, written);
    QFETCH(QString, raw);
    QFETCH(QString, read);

    TestEnv env(false, false);
    HCDate date;
    // Writing a valid date first shows that the clearing rows really empty the box rather than
    // leave it untouched.
    date.setText(QStringLiteral("2020-01-01"));
    date.setText(written);
    QCOMPARE(date.meDate()->rawText(), raw);
    QCOMPARE(date.Text(), read);
    // Writing from code raises no prompt for any of these rows, even for text that is no date.
    QVERIFY(env.prompt.shown.isEmpty());
}

// focused is the objectName expected to hold focus after the key. before and after are the
// fixture's neighbours, and meDate is the box itself. Enter and Down move forward and Up moves
// back, but only with AutoTab on; Right only moves the caret.
void TestHCDate::autoTabKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoTab");
    QTest::addColumn<QString>("focused");

    QTest::newRow("Enter") << int(Qt::Key_Return) << true << "after";
    QTest::newRow("Down") << int(Qt::Key_Down) << true << "after";
    QTest::newRow("Up") << int(Qt::Key_Up) << true << "before";
    QTest::newRow("Right moves the caret") << int(Qt::Key_Right) << true << "meDate";
    QTest::newRow("Down without AutoTab") << int(Qt::Key_Down) << false << "meDate";
}

void TestHCDate::autoTabKeys()
{
    QFETCH(int, key);
    QFETCH(bool, autoTab);
    QFETCH(QString, focused);

    TestEnv env(false, false);
    Form<HCDate> form;
    form.control->setAutoTab(autoTab);
    QVERIFY(form.open());
    form.tabIn();
    QTest::keyClick(form.control->meDate(), Qt::Key(key));
    settle();
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

// KeyPress passes keyAscii by reference. A window handler that sets 13, the Enter code, to 0
// vetoes the move, so the focus stays in the box.
void TestHCDate::enterCancelledByWindow()
{
    TestEnv env(false, false);
    Form<HCDate> form;
    connect(form.control, &HCDate::KeyPress, this, [](int &keyAscii) {
        if (keyAscii == 13)
            keyAscii = 0;
    });
    QVERIFY(form.open());
    form.tabIn();
    QTest::keyClick(form.control->meDate(), Qt::Key_Return);
    settle();
    QVERIFY(form.control->meDate()->hasFocus());
}

// Digits overwrite the mask character under the caret rather than insert. Position 5 is the
// month's first digit, so 7 turns 2026-12-05 into 2026-72-05. That month does not exist, so Tab is
// refused with a single prompt.
void TestHCDate::digitsOvertype()
{
    TestEnv env(false, false);
    Form<HCDate> form;
    QVERIFY(form.open());
    form.control->setText(QStringLiteral("2026-12-05"));
    form.tabIn();
    DateBox *box = form.control->meDate();
    box->setCursorPosition(5);
    QTest::keyClick(box, Qt::Key_7);
    QCOMPARE(box->rawText(), QStringLiteral("2026-72-05"));
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    QVERIFY(box->hasFocus());
    QCOMPARE(env.prompt.shown.size(), 1);
}

// onModal is set up before the click, so its lambda can act on the FrmCalendar that the calendar
// button opens.
void TestHCDate::calendarPick()
{
    TestEnv env(false, false);
    Form<HCDate> form;
    QVERIFY(form.open());
    form.control->setText(QStringLiteral("2026-12-05"));
    QSignalSpy changes(form.control, &HCDate::Change);
    QSignalSpy dateClicks(form.control, &HCDate::DateClick);
    QPoint opened;
    onModal<FrmCalendar>(this, [&](FrmCalendar *d) {
        opened = d->pos();
        // The calendar opens on the date the box holds.
        QCOMPARE(d->MonthView1()->selectedDate(), QDate(2026, 12, 5));
        clickDay(d, 9);
    });
    QTest::mouseClick(form.control->cmdCaln(), Qt::LeftButton);
    // Picking day 9 writes 2026-12-09 and raises Change and DateClick once each.
    QCOMPARE(form.control->Text(), QStringLiteral("2026-12-09"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(dateClicks.count(), 1);
    // The focus may return to the box only after the dialog closes, so QTRY_VERIFY polls for it.
    QTRY_VERIFY(form.control->meDate()->hasFocus());
    // Just below the control, left edges aligned.
    const QPoint box = form.control->meDate()->mapToGlobal(QPoint(0, 0));
    // The vertical offset is the calendar button's height. The dialog's top-left is the box's
    // top-left moved down by cmdCaln's height.
    QCOMPARE(opened, box + QPoint(0, form.control->cmdCaln()->height()));

    // Esc: nothing changes, no DateClick.
    onModal<FrmCalendar>(this, [](FrmCalendar *d) { pressEsc(d); });
    QTest::mouseClick(form.control->cmdCaln(), Qt::LeftButton);
    QCOMPARE(form.control->Text(), QStringLiteral("2026-12-09"));
    QCOMPARE(dateClicks.count(), 1);
}

// Esc is pressed on a box that holds only a partial date. Without AllowEmpty the empty answer
// falls back to today; with AllowEmpty the box ends up empty.
void TestHCDate::calendarEscOnEmptyBox_data()
{
    QTest::addColumn<bool>("allowEmpty");
    QTest::addColumn<QString>("afterwards");

    QTest::newRow("empty not allowed: today") << false << "2026-12-14";
    QTest::newRow("empty allowed: stays empty") << true << "";
}

void TestHCDate::calendarEscOnEmptyBox()
{
    QFETCH(bool, allowEmpty);
    QFETCH(QString, afterwards);

    TestEnv env(false, false);
    Form<HCDate> form;
    form.control->setAllowEmpty(allowEmpty);
    QVERIFY(form.open());
    form.tabIn();
    // The partial text is set straight into the mask after entering the box, so the automatic fill
    // of today on entry does not hide it.
    form.control->meDate()->setRawText(QStringLiteral("2026-1_-__"));
    QSignalSpy dateClicks(form.control, &HCDate::DateClick);
    onModal<FrmCalendar>(this, [](FrmCalendar *d) {
        // A partly typed text is no date: the calendar shows today.
        QCOMPARE(d->MonthView1()->selectedDate(), QDate(2026, 12, 14));
        pressEsc(d);
    });
    QTest::mouseClick(form.control->cmdCaln(), Qt::LeftButton);
    settle();
    // The empty answer differs from what the box held.
    QCOMPARE(dateClicks.count(), 1);
    QTRY_VERIFY(form.control->meDate()->hasFocus());
    QCOMPARE(form.control->Text(), afterwards);
}

// With FocusEffect on, entering the box paints the focus colour (255, 224, 192) over the yellow
// that was set. Leaving paints white rather than restoring the yellow.
void TestHCDate::focusColour()
{
    TestEnv env(false, false);
    Form<HCDate> form;
    form.control->setFocusEffect(true);
    form.control->setBackColor(QColor(255, 255, 0));
    QVERIFY(form.open());
    form.tabIn();
    QCOMPARE(form.control->BackColor(), QColor(255, 224, 192));
    QTest::keyClick(form.control->meDate(), Qt::Key_Tab);
    QVERIFY(form.after->hasFocus());
    QCOMPARE(form.control->BackColor(), QColor(255, 255, 255));
}

// Disabling the control disables both the box and the calendar button. No Form is needed for this.
void TestHCDate::disabling()
{
    TestEnv env(false, false);
    HCDate date;
    date.setEnabled(false);
    QVERIFY(!date.meDate()->isEnabled());
    QVERIFY(!date.cmdCaln()->isEnabled());
    // Only the box is a tab stop.
    QCOMPARE(date.cmdCaln()->focusPolicy(), Qt::NoFocus);
}

// A freshly built HCTerm holds today in both ends without being shown or entered. Its presets
// button shows ▼.
void TestHCDate::termStartsToday()
{
    TestEnv env(false, false);
    HCTerm term;
    QCOMPARE(term.Text1(), QStringLiteral("2026-12-14"));
    QCOMPARE(term.Text2(), QStringLiteral("2026-12-14"));
    QCOMPARE(term.cmdAdvn()->text(), QStringLiteral("▼"));
}

// With today set to 15 December 2026, ThisMonth runs from the 1st of the month to today and
// ThisYear from 1 January to today. ToDay puts today in both ends.
void TestHCDate::termMethods()
{
    TestEnv env(false, false);
    env.setToday(QDate(2026, 12, 15));
    HCTerm term;
    term.ThisMonth();
    QCOMPARE(term.Text1(), QStringLiteral("2026-12-01"));
    QCOMPARE(term.Text2(), QStringLiteral("2026-12-15"));
    term.ThisYear();
    QCOMPARE(term.Text1(), QStringLiteral("2026-01-01"));
    QCOMPARE(term.Text2(), QStringLiteral("2026-12-15"));
    term.ToDay();
    QCOMPARE(term.Text1(), QStringLiteral("2026-12-15"));
    QCOMPARE(term.Text2(), QStringLiteral("2026-12-15"));
}

// Each click on udMvDay(i) moves that end by one day, across month and year ends: 2026-12-31 up
// gives 2027-01-01, and two downs then give 2026-12-30. Three clicks raise three Change signals.
void TestHCDate::termDayArrows()
{
    TestEnv env(false, false);
    Form<HCTerm> form;
    QVERIFY(form.open());
    HCTerm *term = form.control;
    term->setText1(QStringLiteral("2026-12-31"));
    QSignalSpy changes(term, &HCTerm::Change);
    QTest::mouseClick(term->udMvDay(0)->upButton(), Qt::LeftButton);
    QCOMPARE(term->Text1(), QStringLiteral("2027-01-01"));
    QTest::mouseClick(term->udMvDay(0)->downButton(), Qt::LeftButton);
    QTest::mouseClick(term->udMvDay(0)->downButton(), Qt::LeftButton);
    QCOMPARE(term->Text1(), QStringLiteral("2026-12-30"));
    QCOMPARE(changes.count(), 3);
    // The arrows do not take the focus.
    QVERIFY(form.before->hasFocus());

    // 2028 is a leap year, so one day before 1 March 2028 is 29 February.
    term->setText2(QStringLiteral("2028-03-01"));
    QTest::mouseClick(term->udMvDay(1)->downButton(), Qt::LeftButton);
    QCOMPARE(term->Text2(), QStringLiteral("2028-02-29"));

    // A box without a date stays as it is.
    term->meDate(1)->setRawText(QStringLiteral("2026-0_-__"));
    QTest::mouseClick(term->udMvDay(1)->upButton(), Qt::LeftButton);
    QCOMPARE(term->meDate(1)->rawText(), QStringLiteral("2026-0_-__"));
    // An empty end also stays empty after an arrow click, rather than being filled with today.
    term->setText2(QString());
    QTest::mouseClick(term->udMvDay(1)->upButton(), Qt::LeftButton);
    QCOMPARE(term->Text2(), QString());
}

// setText1 and setText2 normalise slashes and one-digit parts into the dash form. An empty string
// empties the end and leaves its mask showing.
void TestHCDate::termWritingTexts()
{
    TestEnv env(false, false);
    HCTerm term;
    term.setText1(QStringLiteral("2026/3/1"));
    QCOMPARE(term.Text1(), QStringLiteral("2026-03-01"));
    term.setText2(QString());
    QCOMPARE(term.Text2(), QString());
    QCOMPARE(term.meDate(1)->rawText(), QStringLiteral("____-__-__"));
    // An end before the start is the host's business.
    term.setText2(QStringLiteral("2026-01-01"));
    QCOMPARE(term.Text2(), QStringLiteral("2026-01-01"));
}

// A partial start date blocks Tab into the end box. Position 5 is the month's first digit: typing
// 0 there overwrites the 1, and Delete then blanks the 2 under the caret, so 2026-12-14 becomes
// 2026-0_-14.
void TestHCDate::termTabRefusedFromPartlyTypedStart()
{
    TestEnv env(false, false);
    Form<HCTerm> form;
    QVERIFY(form.open());
    HCTerm *term = form.control;
    // The end box is emptied first, so the check below can show it was not filled in.
    term->setText2(QString());
    form.tabIn();
    QVERIFY(term->meDate(0)->hasFocus());
    term->meDate(0)->setCursorPosition(5);
    QTest::keyClick(term->meDate(0), Qt::Key_0);
    QTest::keyClick(term->meDate(0), Qt::Key_Delete);
    QCOMPARE(term->meDate(0)->rawText(), QStringLiteral("2026-0_-14"));
    QTest::keyClick(term->meDate(0), Qt::Key_Tab);
    settle();
    QCOMPARE(env.prompt.texts(), QStringList{kDateMessage});
    QVERIFY(term->meDate(0)->hasFocus());
    // The end box was never entered, so it was not filled in.
    QCOMPARE(term->meDate(1)->rawText(), QStringLiteral("____-__-__"));

    // Typing 1 into the gap makes 2026-01-14, so Tab passes. Entering the empty end box then fills
    // it with today.
    QTest::keyClick(term->meDate(0), Qt::Key_1);
    QTest::keyClick(term->meDate(0), Qt::Key_Tab);
    QVERIFY(term->meDate(1)->hasFocus());
    QCOMPARE(term->Text1(), QStringLiteral("2026-01-14"));
    QCOMPARE(term->Text2(), QStringLiteral("2026-12-14"));
}

// The presets dialog, FrmEasyDate, starts from the period shown. With today set to 31 March 2026,
// the button at index 9 yields 1 to 28 February. The result is written back with focus on the
// start box and without raising DateClick.
void TestHCDate::termPresets()
{
    TestEnv env(false, false);
    env.setToday(QDate(2026, 3, 31));
    Form<HCTerm> form;
    QVERIFY(form.open());
    HCTerm *term = form.control;
    term->setText1(QStringLiteral("2026-03-10"));
    term->setText2(QStringLiteral("2026-03-20"));
    QSignalSpy dateClicks(term, &HCTerm::DateClick);
    onModal<FrmEasyDate>(this, [](FrmEasyDate *d) {
        // The dialog starts from the period shown.
        QCOMPARE(d->meDate(0)->rawText(), QStringLiteral("2026-03-10"));
        QCOMPARE(d->meDate(1)->rawText(), QStringLiteral("2026-03-20"));
        QTest::mouseClick(d->cmdTermCng(9), Qt::LeftButton); // "지난달"
    });
    QTest::mouseClick(term->cmdAdvn(), Qt::LeftButton);
    QCOMPARE(term->Text1(), QStringLiteral("2026-02-01"));
    QCOMPARE(term->Text2(), QStringLiteral("2026-02-28"));
    QTRY_VERIFY(term->meDate(0)->hasFocus());
    QCOMPARE(dateClicks.count(), 0);
}

// Moving the dialog's dates and then pressing Esc leaves the control's period as it was, and the
// focus returns to the start box.
void TestHCDate::termPresetsClosedWithoutChoice()
{
    TestEnv env(false, false);
    Form<HCTerm> form;
    QVERIFY(form.open());
    HCTerm *term = form.control;
    term->setText1(QStringLiteral("2026-03-10"));
    term->setText2(QStringLiteral("2026-03-20"));
    onModal<FrmEasyDate>(this, [](FrmEasyDate *d) {
        QTest::mouseClick(d->cmdMvDate(5), Qt::LeftButton); // a month on
        pressEsc(d);
    });
    QTest::mouseClick(term->cmdAdvn(), Qt::LeftButton);
    QCOMPARE(term->Text1(), QStringLiteral("2026-03-10"));
    QCOMPARE(term->Text2(), QStringLiteral("2026-03-20"));
    QTRY_VERIFY(term->meDate(0)->hasFocus());
}

// showPos selects how the presets dialog is placed against the control. leftShift encodes the
// expected outcome, using the codes listed in the column comment.
void TestHCDate::termPresetsPlacement_data()
{
    QTest::addColumn<int>("showPos");
    QTest::addColumn<int>("leftShift"); // 0 left, 1 right aligned, 2 centred, -1 not moved

    QTest::newRow("left edges") << 0 << 0;
    QTest::newRow("right edges") << 1 << 1;
    QTest::newRow("centred") << 2 << 2;
    QTest::newRow("where it places itself") << 5 << -1;
}

void TestHCDate::termPresetsPlacement()
{
    QFETCH(int, showPos);
    QFETCH(int, leftShift);

    TestEnv env(false, false);
    Form<HCTerm> form;
    form.control->setEasyDateShowPos(showPos);
    QVERIFY(form.open());
    QPoint opened;
    int dialogWidth = 0;
    onModal<FrmEasyDate>(this, [&](FrmEasyDate *d) {
        opened = d->pos();
        dialogWidth = d->width();
        pressEsc(d);
    });
    QTest::mouseClick(form.control->cmdAdvn(), Qt::LeftButton);
    // origin is the control's top-left on screen. spare is how much wider the dialog is than the
    // control, so right alignment shifts the dialog left by spare and centring shifts it by spare
    // / 2. The integer division rounds toward zero.
    const QPoint origin = form.control->mapToGlobal(QPoint(0, 0));
    const int spare = dialogWidth - form.control->width();
    switch (leftShift) {
    case 0:
        QCOMPARE(opened, origin);
        break;
    case 1:
        QCOMPARE(opened, QPoint(origin.x() - spare, origin.y()));
        break;
    case 2:
        QCOMPARE(opened, QPoint(origin.x() - spare / 2, origin.y()));
        break;
    default:
        // For showPos 5, the test asserts only that the dialog did not land on the control's
        // origin.
        QVERIFY(opened.y() != origin.y() || opened.x() != origin.x());
        break;
    }
}

// The end's calendar button writes only Text2, raising DateClick once. Text1 keeps today, and the
// focus returns to the end box.
void TestHCDate::termCalendar()
{
    TestEnv env(false, false);
    Form<HCTerm> form;
    QVERIFY(form.open());
    HCTerm *term = form.control;
    term->setText2(QStringLiteral("2026-12-05"));
    QSignalSpy dateClicks(term, &HCTerm::DateClick);
    onModal<FrmCalendar>(this, [](FrmCalendar *d) { clickDay(d, 20); });
    QTest::mouseClick(term->cmdCaln(1), Qt::LeftButton);
    QCOMPARE(term->Text2(), QStringLiteral("2026-12-20"));
    QCOMPARE(term->Text1(), QStringLiteral("2026-12-14"));
    QCOMPARE(dateClicks.count(), 1);
    QTRY_VERIFY(term->meDate(1)->hasFocus());
}

// QTEST_MAIN builds the application and runs each slot in turn. The moc include is needed because
// this Q_OBJECT class is declared in the .cpp.
QTEST_MAIN(TestHCDate)
#include "tst_hcdate.moc"
