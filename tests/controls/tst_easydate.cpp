// The period presets dialog: the periods of its presets for a fixed today,
// its steps, its date boxes and how it closes.
#include "controls/DateBox.h"
#include "controls/FrmCalendar.h"
#include "controls/FrmEasyDate.h"
#include "ControlsFixture.h"
#include "TestEnv.h"

#include <QPushButton>
#include <QtTest>

// The slots drive FrmEasyDate through its widgets: a cmdTermCng(i) preset closes the dialog with a
// period, a cmdMvDate(i) step moves the dates and keeps it open, and meDate(0) and meDate(1) are
// the start and end boxes.
class TestEasyDate : public QObject
{
    Q_OBJECT

private slots:
    void presets_data();
    void presets();
    void emphasis_data();
    void emphasis();
    void steps_data();
    void steps();
    void stepsRefusedWithoutDate_data();
    void stepsRefusedWithoutDate();
    void boxWithoutDateElsewhere();
    void editedDatesConfirmed();
    void presetAfterEditing();
    void closedWithoutChoice();
    void textsHandedIn();
    void dayArrows();
    void boxKeys();
    void calendarEscEmptiesThenToday();
};

namespace
{
// The dialog shown on its own, as its opener shows it, ready for clicks.
struct Dialog {
    FrmEasyDate dialog;
    // The texts are handed in before the dialog is shown, so they are already laid into the boxes
    // when open runs; the dialog is shown without exec, so clicks run in the test's own flow.
    Dialog(const QString &start = QString(), const QString &end = QString())
    {
        dialog.setText1(start);
        dialog.setText2(end);
    }
    bool open() { return showActive(&dialog); }
    // rawText keeps the mask's placeholders, so a partly typed date shows its underscores.
    QString shown(int i) const { return dialog.meDate(i)->rawText(); }
};

QString day(int y, int m, int d)
{
    // Builds expected texts in the yyyy-MM-dd layout that the boxes and Text1/Text2 use.
    return QDate(y, m, d).toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

void TestEasyDate::presets_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    // Presets are numbered in groups: 0–3 single days, 4–7 weeks, 8–11 months, 12–15 years, 16–19
    // quarters, 20–21 halves, and 22–26 recent periods that end today.
    const QDate wed(2026, 12, 16);
    QTest::newRow("그제") << wed << 0 << day(2026, 12, 14) << day(2026, 12, 14);
    QTest::newRow("어제") << wed << 1 << day(2026, 12, 15) << day(2026, 12, 15);
    QTest::newRow("오늘") << wed << 2 << day(2026, 12, 16) << day(2026, 12, 16);
    QTest::newRow("내일 at year end")
        << QDate(2026, 12, 31) << 3 << day(2027, 1, 1) << day(2027, 1, 1);
    QTest::newRow("지지난주") << wed << 4 << day(2026, 11, 29) << day(2026, 12, 5);
    QTest::newRow("지난주") << wed << 5 << day(2026, 12, 6) << day(2026, 12, 12);
    // Weeks run Sunday to Saturday: from Wednesday the 16th, this week is the 13th to the 19th,
    // and a Sunday or Saturday today stays in its own week.
    QTest::newRow("이번주") << wed << 6 << day(2026, 12, 13) << day(2026, 12, 19);
    QTest::newRow("다음주") << wed << 7 << day(2026, 12, 20) << day(2026, 12, 26);
    QTest::newRow("이번주 on a Sunday")
        << QDate(2026, 12, 13) << 6 << day(2026, 12, 13) << day(2026, 12, 19);
    QTest::newRow("이번주 on a Saturday")
        << QDate(2026, 12, 19) << 6 << day(2026, 12, 13) << day(2026, 12, 19);
    const QDate mar31(2026, 3, 31);
    // Month presets give whole months, so from March 31 the month before is February 1 to 28,
    // never a clamped day.
    QTest::newRow("지지난달 from 31 March") << mar31 << 8 << day(2026, 1, 1) << day(2026, 1, 31);
    QTest::newRow("지난달 from 31 March") << mar31 << 9 << day(2026, 2, 1) << day(2026, 2, 28);
    QTest::newRow("이번달") << mar31 << 10 << day(2026, 3, 1) << day(2026, 3, 31);
    QTest::newRow("다음달 from 31 March") << mar31 << 11 << day(2026, 4, 1) << day(2026, 4, 30);
    QTest::newRow("지난달 in January")
        << QDate(2026, 1, 15) << 9 << day(2025, 12, 1) << day(2025, 12, 31);
    QTest::newRow("지지난달 in January")
        << QDate(2026, 1, 15) << 8 << day(2025, 11, 1) << day(2025, 11, 30);
    QTest::newRow("지난달 in a leap year")
        << QDate(2028, 3, 15) << 9 << day(2028, 2, 1) << day(2028, 2, 29);
    QTest::newRow("다음달 in December") << wed << 11 << day(2027, 1, 1) << day(2027, 1, 31);
    QTest::newRow("지지난해") << wed << 12 << day(2024, 1, 1) << day(2024, 12, 31);
    QTest::newRow("지난해") << wed << 13 << day(2025, 1, 1) << day(2025, 12, 31);
    QTest::newRow("올해") << wed << 14 << day(2026, 1, 1) << day(2026, 12, 31);
    QTest::newRow("다음해") << wed << 15 << day(2027, 1, 1) << day(2027, 12, 31);
    QTest::newRow("1분기") << wed << 16 << day(2026, 1, 1) << day(2026, 3, 31);
    QTest::newRow("2분기") << wed << 17 << day(2026, 4, 1) << day(2026, 6, 30);
    QTest::newRow("3분기") << wed << 18 << day(2026, 7, 1) << day(2026, 9, 30);
    QTest::newRow("4분기") << wed << 19 << day(2026, 10, 1) << day(2026, 12, 31);
    QTest::newRow("전반기") << wed << 20 << day(2026, 1, 1) << day(2026, 6, 30);
    QTest::newRow("후반기") << wed << 21 << day(2026, 7, 1) << day(2026, 12, 31);
    // Recent periods count days back from today, not calendar months: 1 March less 30 days is 30
    // January. Preset 23 takes 60 days (to 17 October), 24 takes 90 and 25 takes 180 (to 19 June).
    QTest::newRow("최근1개월 counts 30 days")
        << QDate(2026, 3, 1) << 22 << day(2026, 1, 30) << day(2026, 3, 1);
    QTest::newRow("최근2개월") << wed << 23 << day(2026, 10, 17) << day(2026, 12, 16);
    QTest::newRow("최근3개월") << wed << 24 << day(2026, 9, 17) << day(2026, 12, 16);
    QTest::newRow("최근6개월") << wed << 25 << day(2026, 6, 19) << day(2026, 12, 16);
    QTest::newRow("최근1년") << wed << 26 << day(2025, 12, 16) << day(2026, 12, 16);
    // Preset 26 is 365 days and not a calendar year: counting back from 10 March 2028 passes 29
    // February, so the start is 11 March 2027 rather than the 10th.
    QTest::newRow("최근1년 in a leap year's March")
        << QDate(2028, 3, 10) << 26 << day(2027, 3, 11) << day(2028, 3, 10);
}

void TestEasyDate::presets()
{
    QFETCH(QDate, today);
    QFETCH(int, preset);
    QFETCH(QString, start);
    QFETCH(QString, end);

    TestEnv env(false, false);
    env.setToday(today);
    // The handed-in dates lie years away, so a passing row shows that the preset replaced them
    // rather than adjusting them.
    Dialog d(QStringLiteral("2020-01-01"), QStringLiteral("2020-01-31"));
    QVERIFY(d.open());
    QTest::mouseClick(d.dialog.cmdTermCng(preset), Qt::LeftButton);
    // A preset closes the dialog at once with the period chosen.
    QVERIFY(!d.dialog.isVisible());
    // OK() reports that the dialog closed with a choice, and Text1 and Text2 carry the period.
    QVERIFY(d.dialog.OK());
    QCOMPARE(d.dialog.Text1(), start);
    QCOMPARE(d.dialog.Text2(), end);
}

void TestEasyDate::emphasis_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<int>("half");

    // The quarter and half of today are bold: June 30 is still quarter 2 (17) and half 1 (20), and
    // July 1 switches to 18 and 21.
    QTest::newRow("May") << QDate(2026, 5, 20) << 17 << 20;
    QTest::newRow("June") << QDate(2026, 6, 30) << 17 << 20;
    QTest::newRow("July") << QDate(2026, 7, 1) << 18 << 21;
    QTest::newRow("December") << QDate(2026, 12, 14) << 19 << 21;
}

void TestEasyDate::emphasis()
{
    QFETCH(QDate, today);
    QFETCH(int, quarter);
    QFETCH(int, half);

    TestEnv env(false, false);
    env.setToday(today);
    FrmEasyDate dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("기간 간편설정"));
    for (int i = 16; i <= 21; ++i)
        QCOMPARE(dialog.cmdTermCng(i)->font().bold(), i == quarter || i == half);
    // Buttons 2, 6, 10 and 14, the current day, week, month and year, are bold whatever today is.
    for (int i : {2, 6, 10, 14})
        QVERIFY(dialog.cmdTermCng(i)->font().bold());
    QCOMPARE(dialog.cmdTermCng(2)->text(), QStringLiteral("오늘   日"));
    QCOMPARE(dialog.cmdTermCng(6)->text(), QStringLiteral("이번주   "));
    QCOMPARE(dialog.cmdTermCng(10)->text(), QStringLiteral("이번달 月"));
    QCOMPARE(dialog.cmdTermCng(2)->palette().color(QPalette::Button), QColor(0, 255, 0));
    // Both boxes start on today.
    QCOMPARE(dialog.meDate(0)->rawText(), today.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(dialog.meDate(1)->rawText(), today.toString(QStringLiteral("yyyy-MM-dd")));
}

void TestEasyDate::steps_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("newStart");
    QTest::addColumn<QString>("newEnd");

    // Buttons come in back/on pairs: 0–1 a day, 2–3 a week, 4–5 a month, 6–7 a year, 8–9 a
    // quarter, 10–11 a half. Day and week steps move both ends by 1 or 7 days.
    QTest::newRow("day back over the year")
        << day(2026, 1, 1) << day(2026, 1, 31) << 0 << day(2025, 12, 31) << day(2026, 1, 30);
    QTest::newRow("day on") << day(2026, 2, 28) << day(2026, 2, 28) << 1 << day(2026, 3, 1)
                            << day(2026, 3, 1);
    QTest::newRow("week back") << day(2026, 12, 13) << day(2026, 12, 19) << 2 << day(2026, 12, 6)
                               << day(2026, 12, 12);
    QTest::newRow("week on") << day(2026, 12, 27) << day(2026, 12, 31) << 3 << day(2027, 1, 3)
                             << day(2027, 1, 7);
    // Month, quarter and half steps shift both ends by 1, 3 or 6 months and snap to whole months:
    // the start goes to the first of its new month and the end to the last, so March 15 to May 10
    // stepped back becomes February 1 to April 30.
    QTest::newRow("month back") << day(2026, 3, 15) << day(2026, 5, 10) << 4 << day(2026, 2, 1)
                                << day(2026, 4, 30);
    QTest::newRow("month on") << day(2026, 3, 15) << day(2026, 5, 10) << 5 << day(2026, 4, 1)
                              << day(2026, 6, 30);
    QTest::newRow("month back over the year")
        << day(2026, 1, 10) << day(2026, 1, 20) << 4 << day(2025, 12, 1) << day(2025, 12, 31);
    QTest::newRow("month on into a leap February")
        << day(2028, 1, 31) << day(2028, 1, 31) << 5 << day(2028, 2, 1) << day(2028, 2, 29);
    // Year steps keep the day of the month and clamp only 29 February to the 28th in a common
    // year.
    QTest::newRow("year back") << day(2026, 3, 15) << day(2026, 5, 10) << 6 << day(2025, 3, 15)
                               << day(2025, 5, 10);
    QTest::newRow("year back from 29 February")
        << day(2028, 2, 29) << day(2028, 3, 31) << 6 << day(2027, 2, 28) << day(2027, 3, 31);
    QTest::newRow("year on from 29 February")
        << day(2028, 1, 1) << day(2028, 2, 29) << 7 << day(2029, 1, 1) << day(2029, 2, 28);
    QTest::newRow("quarter back") << day(2026, 4, 1) << day(2026, 6, 30) << 8 << day(2026, 1, 1)
                                  << day(2026, 3, 31);
    QTest::newRow("quarter on over the year")
        << day(2026, 10, 1) << day(2026, 12, 31) << 9 << day(2027, 1, 1) << day(2027, 3, 31);
    // A half step is six months with the same snapping: March 15–20 stepped back becomes September
    // 1–30 of the year before.
    QTest::newRow("half back") << day(2026, 3, 15) << day(2026, 3, 20) << 10 << day(2025, 9, 1)
                               << day(2025, 9, 30);
    QTest::newRow("half on") << day(2026, 4, 1) << day(2026, 6, 30) << 11 << day(2026, 10, 1)
                             << day(2026, 12, 31);
}

void TestEasyDate::steps()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, button);
    QFETCH(QString, newStart);
    QFETCH(QString, newEnd);

    TestEnv env(false, false);
    Dialog d(start, end);
    QVERIFY(d.open());
    QTest::mouseClick(d.dialog.cmdMvDate(button), Qt::LeftButton);
    QCOMPARE(d.shown(0), newStart);
    QCOMPARE(d.shown(1), newEnd);
    // Steps never close the dialog.
    QVERIFY(d.dialog.isVisible());
    QVERIFY(!d.dialog.OK());
    // No message is raised, since both boxes hold dates.
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestEasyDate::stepsRefusedWithoutDate_data()
{
    QTest::addColumn<QString>("button");
    // A step, a preset and the confirm button each check the boxes first; one button of each kind,
    // found by object name, covers them.
    QTest::newRow("step") << "cmdMvDate_5";
    QTest::newRow("preset") << "cmdTermCng_10";
    QTest::newRow("confirm") << "cmdOK";
}

void TestEasyDate::stepsRefusedWithoutDate()
{
    QFETCH(QString, button);

    TestEnv env(false, false);
    Dialog d(day(2026, 3, 10), day(2026, 3, 20));
    QVERIFY(d.open());
    DateBox *box = d.dialog.meDate(0);
    box->setFocus(Qt::OtherFocusReason);
    // Position 5 is the first month digit; Delete turns it into a placeholder and leaves a partial
    // date.
    box->setCursorPosition(5);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(d.shown(0), QStringLiteral("2026-_3-10"));
    QTest::mouseClick(d.dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    // settle lets the message and the focus change finish before the checks.
    settle();
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("날짜입력 확인"));
    // The press did not happen: nothing moved, the dialog is open, the box
    // keeps the focus and its text.
    QVERIFY(d.dialog.isVisible());
    QVERIFY(!d.dialog.OK());
    QVERIFY(box->hasFocus());
    QCOMPARE(d.shown(0), QStringLiteral("2026-_3-10"));
    QCOMPARE(d.shown(1), day(2026, 3, 20));
}

void TestEasyDate::boxWithoutDateElsewhere()
{
    TestEnv env(false, false);
    Dialog d(day(2026, 3, 10), day(2026, 3, 20));
    QVERIFY(d.open());
    d.dialog.meDate(0)->setFocus(Qt::OtherFocusReason);
    // Here the box without a date is not the focused one, yet the check finds box 1 and moves the
    // focus there.
    d.dialog.meDate(1)->setRawText(QStringLiteral("2026-0_-__"));
    QTest::mouseClick(d.dialog.cmdMvDate(1), Qt::LeftButton);
    settle();
    QCOMPARE(env.prompt.shown.size(), 1);
    QVERIFY(d.dialog.meDate(1)->hasFocus());
    // Entered, the box shows today; the start did not move.
    QCOMPARE(d.shown(1), day(2026, 12, 14));
    QCOMPARE(d.shown(0), day(2026, 3, 10));
}

void TestEasyDate::editedDatesConfirmed()
{
    TestEnv env(false, false);
    Dialog d(day(2026, 3, 10), day(2026, 3, 20));
    QVERIFY(d.open());
    DateBox *end = d.dialog.meDate(1);
    end->setFocus(Qt::OtherFocusReason);
    end->setCursorPosition(0);
    // Typing from position 0 overwrites the old date in the mask; eight digits make a full date
    // without typed separators.
    QTest::keyClicks(end, QStringLiteral("20260101"));
    QTest::mouseClick(d.dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QVERIFY(d.dialog.OK());
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.dialog.Text1(), day(2026, 3, 10));
    // No order of the two dates is enforced.
    QCOMPARE(d.dialog.Text2(), day(2026, 1, 1));
}

void TestEasyDate::presetAfterEditing()
{
    TestEnv env(false, false);
    Dialog d(day(2026, 3, 10), day(2026, 3, 20));
    QVERIFY(d.open());
    // Button 3 moves both dates a week on first; the preset must ignore that move.
    QTest::mouseClick(d.dialog.cmdMvDate(3), Qt::LeftButton);
    QTest::mouseClick(d.dialog.cmdTermCng(2), Qt::LeftButton);
    QVERIFY(d.dialog.OK());
    // No setToday is called, so the preset uses the environment's default today, 14 December 2026.
    QCOMPARE(d.dialog.Text1(), day(2026, 12, 14));
    QCOMPARE(d.dialog.Text2(), day(2026, 12, 14));
}

void TestEasyDate::closedWithoutChoice()
{
    TestEnv env(false, false);
    {
        Dialog d(day(2026, 3, 10), day(2026, 3, 20));
        QVERIFY(d.open());
        // A step before closing shows that a moved period alone does not count as a choice.
        QTest::mouseClick(d.dialog.cmdMvDate(5), Qt::LeftButton);
        QTest::keyClick(&d.dialog, Qt::Key_Escape);
        QVERIFY(!d.dialog.isVisible());
        QVERIFY(!d.dialog.OK());
    }
    {
        Dialog d(day(2026, 3, 10), day(2026, 3, 20));
        QVERIFY(d.open());
        // Esc on the dialog and the close button both hide it with OK() false.
        QTest::mouseClick(d.dialog.findChild<QPushButton *>(QStringLiteral("cmdClose")),
                          Qt::LeftButton);
        QVERIFY(!d.dialog.isVisible());
        QVERIFY(!d.dialog.OK());
    }
}

void TestEasyDate::textsHandedIn()
{
    TestEnv env(false, false);
    FrmEasyDate dialog;
    // No show is needed, since the texts are laid into the boxes as they are handed in. A text
    // that is no date leaves today in its box, and a slash form is laid out with dashes and a
    // two-digit month and day.
    dialog.setText1(QStringLiteral("abc"));
    dialog.setText2(QStringLiteral("2026/2/3"));
    QCOMPARE(dialog.meDate(0)->rawText(), day(2026, 12, 14));
    QCOMPARE(dialog.meDate(1)->rawText(), day(2026, 2, 3));
}

void TestEasyDate::dayArrows()
{
    TestEnv env(false, false);
    Dialog d(day(2026, 12, 31), day(2026, 12, 31));
    QVERIFY(d.open());
    // udMvDay_0 belongs to the start box; its arrows step only that box by one day, across the
    // year end in both directions.
    auto *up = d.dialog.findChild<DayUpDown *>(QStringLiteral("udMvDay_0"));
    QTest::mouseClick(up->upButton(), Qt::LeftButton);
    QCOMPARE(d.shown(0), day(2027, 1, 1));
    QTest::mouseClick(up->downButton(), Qt::LeftButton);
    QTest::mouseClick(up->downButton(), Qt::LeftButton);
    QCOMPARE(d.shown(0), day(2026, 12, 30));
    QCOMPARE(d.shown(1), day(2026, 12, 31));
}

void TestEasyDate::boxKeys()
{
    TestEnv env(false, false);
    Dialog d(day(2026, 3, 10), day(2026, 3, 20));
    QVERIFY(d.open());
    d.dialog.meDate(0)->setFocus(Qt::OtherFocusReason);
    // Down and Up move the focus between the two boxes; settle lets each change land before it is
    // checked.
    QTest::keyClick(d.dialog.meDate(0), Qt::Key_Down);
    settle();
    QVERIFY(d.dialog.meDate(1)->hasFocus());
    QTest::keyClick(d.dialog.meDate(1), Qt::Key_Up);
    settle();
    QVERIFY(d.dialog.meDate(0)->hasFocus());
    QTest::keyClick(d.dialog.meDate(0), Qt::Key_Return);
    settle();
    QVERIFY(d.dialog.meDate(1)->hasFocus());
    // Enter moves on; it does not confirm the dialog.
    QVERIFY(d.dialog.isVisible());
}

void TestEasyDate::calendarEscEmptiesThenToday()
{
    TestEnv env(false, false);
    Dialog d(day(2026, 3, 10), day(2026, 3, 20));
    QVERIFY(d.open());
    // onModal is set before each click, because each click opens a new calendar; rejecting it acts
    // as Esc does.
    onModal<FrmCalendar>(this, [](FrmCalendar *c) { c->reject(); });
    // cmdCaln_1 is the calendar button of the end box.
    auto *calendar = d.dialog.findChild<CalendarButton *>(QStringLiteral("cmdCaln_1"));
    // The box held a date: Esc hands it back unchanged.
    QTest::mouseClick(calendar, Qt::LeftButton);
    // QTRY_VERIFY polls, because the focus returns only after the modal calendar has closed.
    QTRY_VERIFY(d.dialog.meDate(1)->hasFocus());
    QCOMPARE(d.shown(1), day(2026, 3, 20));

    // A box without a date is emptied, then shows today as it takes the focus.
    d.dialog.meDate(0)->setFocus(Qt::OtherFocusReason);
    // The focus goes to box 0 first, so the later focus on box 1 can only come from the calendar's
    // return.
    d.dialog.meDate(1)->setRawText(QStringLiteral("____-__-__"));
    onModal<FrmCalendar>(this, [](FrmCalendar *c) { c->reject(); });
    QTest::mouseClick(calendar, Qt::LeftButton);
    QTRY_VERIFY(d.dialog.meDate(1)->hasFocus());
    // The rejected calendar answered empty, and the box shows today once it takes the focus.
    QCOMPARE(d.shown(1), day(2026, 12, 14));
}

QTEST_MAIN(TestEasyDate)
#include "tst_easydate.moc"
