// Date completion for grid cells, the date test and the calendar dialog.
#include "controls/FrmCalendar.h"
#include "controls/modDate.h"
#include "controls/SpreadGrid.h"
#include "ControlsFixture.h"
#include "TestEnv.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QtTest>

// Each slot is one Qt Test case; a slot with a _data partner runs once per row added there and
// reads that row's columns by name with QFETCH.
class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void completion_data();
    void completion();
    void refusalMessage();
    void completionInGridCell_data();
    void completionInGridCell();
    void dateTest_data();
    void dateTest();
    void calendarPicksClickedDay();
    void calendarWeekendColours_data();
    void calendarWeekendColours();
    void calendarEnterTakesSelectedDay();
    void calendarEscKeepsTextHandedIn_data();
    void calendarEscKeepsTextHandedIn();
};

void TestDates::completion_data()
{
    // The table pins how CheckDateText completes short input against today. One or two digits give
    // a day of today's month, three digits are one month digit then a two-digit day, four are
    // MMDD, six are YYMMDD and eight are YYYYMMDD. Separated forms take a dash, slash or dot.
    // Refused input comes back unchanged, as the result column repeats it.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("result");

    const QDate dec(2026, 12, 14);
    QTest::newRow("day of this month") << dec << "5" << true << "2026-12-05";
    QTest::newRow("first of this month") << dec << "1" << true << "2026-12-01";
    QTest::newRow("two-digit day") << dec << "31" << true << "2026-12-31";
    // 31 is refused when today is in November, which has 30 days, so the day is checked against
    // today's month and not only against 31.
    QTest::newRow("31 in November") << QDate(2026, 11, 20) << "31" << false << "31";
    QTest::newRow("day 0") << dec << "0" << false << "0";
    // Three digits split as one month digit and two day digits, so 101 is January 1; October 1
    // needs four digits, 1001.
    QTest::newRow("month and day, three digits") << dec << "101" << true << "2026-01-01";
    QTest::newRow("month and day, four digits") << dec << "1001" << true << "2026-10-01";
    QTest::newRow("four digits with a leading zero") << dec << "0101" << true << "2026-01-01";
    QTest::newRow("31 September") << dec << "0931" << false << "0931";
    QTest::newRow("29 February, no leap year") << dec << "0229" << false << "0229";
    QTest::newRow("29 February, leap year") << QDate(2028, 5, 1) << "0229" << true << "2028-02-29";
    QTest::newRow("month 13") << dec << "1313" << false << "1313";
    // Six digits fix the century to 20, so 99 gives 2099 and never 1999.
    QTest::newRow("six digits") << dec << "040101" << true << "2004-01-01";
    QTest::newRow("six digits stay in 20xx") << dec << "991231" << true << "2099-12-31";
    QTest::newRow("eight digits") << dec << "20040101" << true << "2004-01-01";
    QTest::newRow("eight digits, no such day") << dec << "20040230" << false << "20040230";
    // Nine characters fit no digit-only form, yet they pass because the separated form takes a
    // one-digit day and pads it.
    QTest::newRow("nine characters tested as typed") << dec << "2004-01-1" << true << "2004-01-01";
    QTest::newRow("full date") << dec << "2004-01-01" << true << "2004-01-01";
    QTest::newRow("month given with one digit") << dec << "2004-1-10" << true << "2004-01-10";
    QTest::newRow("slashes") << dec << "2004/1/1" << true << "2004-01-01";
    QTest::newRow("dots") << dec << "2004.12.5" << true << "2004-12-05";
    // A year and month alone complete to the first of that month.
    QTest::newRow("year and month") << dec << "2026-3" << true << "2026-03-01";
    // A two-digit year is taken only in the six-digit form; with separators it is refused.
    QTest::newRow("two-digit year with dashes") << dec << "26-12-05" << false << "26-12-05";
    QTest::newRow("five digits") << dec << "12345" << false << "12345";
    QTest::newRow("letters") << dec << "ab" << false << "ab";
    QTest::newRow("empty") << dec << "" << false << "";
}

void TestDates::completion()
{
    QFETCH(QDate, today);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, result);

    // setToday fixes the day that completion reads, and prompt.shown collects each message asked
    // for, so a count of 0 or 1 tells whether a refusal was reported.
    TestEnv env(false, false);
    env.setToday(today);
    // CheckDateText rewrites its argument in place, so a copy is passed and compared afterwards.
    QString text = typed;
    QCOMPARE(CheckDateText(text), accepted);
    QCOMPARE(text, result);
    QCOMPARE(env.prompt.shown.size(), accepted ? 0 : 1);
    // The message starts with the typed text in brackets, also when that text is empty.
    if (!accepted)
        QVERIFY(
            env.prompt.lastText().startsWith(QStringLiteral("[") + typed + QStringLiteral("]")));
}

void TestDates::refusalMessage()
{
    // An empty text is the smallest refused input; the whole request is compared, so the icon, the
    // buttons, the wording, the format list and the line breaks must all stay as they are.
    TestEnv env(false, false);
    QString text;
    QVERIFY(!CheckDateText(text));
    QCOMPARE(env.prompt.shown.size(), 1);
    const PromptRequest &box = env.prompt.shown.first().request;
    QCOMPARE(box.icon, PromptIcon::Information);
    QCOMPARE(box.buttons, PromptButtons::Ok);
    QCOMPARE(box.title, QStringLiteral("FlamoraII"));
    QCOMPARE(box.text, QStringLiteral("[]는 날짜형식이 아닙니다.             \r\n\r\n"
                                      " 가능한 형식은 아래와 같습니다.\r\n\r\n"
                                      "   * 2004-01-01\r\n"
                                      "   * 20040101\r\n"
                                      "   * 040101\r\n"
                                      "   * 0101\r\n"
                                      "   * 101 (※10월1일은 1001)\r\n"
                                      "   * 1 (당월의 일자지정시)"));
}

void TestDates::completionInGridCell_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("messages");

    // No setToday is called here, so the default today of the environment applies; it lies in
    // December 2026, which is why 5 becomes 2026-12-05.
    QTest::newRow("day") << "5"
                         << "2026-12-05" << 0;
    QTest::newRow("month and day") << "101"
                                   << "2026-01-01" << 0;
    QTest::newRow("six digits") << "040101"
                                << "2004-01-01" << 0;
    // 1313 has month 13, so the handler puts back the text the cell held when the edit began, and
    // the refusal is the one message counted.
    QTest::newRow("no date: previous text back") << "1313"
                                                 << "2026-11-30" << 1;
}

void TestDates::completionInGridCell()
{
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(int, messages);

    TestEnv env(false, false);
    // A date column as the entry windows keep one: the typed text is
    // completed when the edit ends, or the previous text comes back.
    SpreadGrid grid;
    grid.SetMaxCols(2);
    grid.SetMaxRows(3);
    // Permanent edit mode with replace lets the typed keys take the place of the cell's text, as 5
    // over 2026-11-30 gives a plain day.
    grid.SetEditModePermanent(true);
    grid.SetEditModeReplace(true);
    grid.SetText(1, 1, QStringLiteral("2026-11-30"));
    QString oldText;
    // The handler sees two events per edit. Mode 1 is the start, where it saves the current text.
    // The end of an edit with a change has the text completed or replaced by the saved one.
    // Unchanged edits and other columns are left alone, so they raise no message.
    connect(&grid, &SpreadGrid::EditModeChanged, this,
            [&](int col, int row, int mode, bool changeMade) {
                if (col != 1)
                    return;
                if (mode == 1) {
                    oldText = grid.GetText(col, row);
                    return;
                }
                if (!changeMade)
                    return;
                QString text = grid.GetText(col, row);
                // CheckDateText rewrites text only when it accepts, so either the completed text
                // or oldText is written back.
                grid.SetText(col, row, CheckDateText(text) ? text : oldText);
            });
    QVERIFY(showActive(&grid));
    grid.setFocus();
    // Activating the cell puts the focus in the cell editor, which is why the keys go to the focus
    // widget rather than to the grid.
    grid.SetActiveCell(1, 1);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // settle lets the edit-end signal and its handler run before the cell is read.
    settle();
    QCOMPARE(grid.GetText(1, 1), cell);
    QCOMPARE(env.prompt.shown.size(), messages);
}

void TestDates::dateTest_data()
{
    // IsDateText and LayDateText must agree: a text that lays out to yyyy-MM-dd passes IsDateText,
    // and an empty result marks a refused text. Unlike CheckDateText, they need a four-digit year
    // and never read today.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("laidOut");

    QTest::newRow("full") << "2026-12-05"
                          << "2026-12-05";
    QTest::newRow("short month and day") << "2026-1-5"
                                         << "2026-01-05";
    QTest::newRow("year and month") << "2026-12"
                                    << "2026-12-01";
    QTest::newRow("slashes") << "2026/1/5"
                             << "2026-01-05";
    QTest::newRow("leap day") << "2028-02-29"
                              << "2028-02-29";
    // Day and month are checked against the calendar, so a 30th of February and a 29th in a common
    // year are refused.
    QTest::newRow("30 February") << "2026-02-30"
                                 << "";
    QTest::newRow("29 February, no leap year") << "2026-02-29"
                                               << "";
    // The mask's placeholder underscores count as not typed, whether they fill the whole mask or
    // only part of it.
    QTest::newRow("empty mask") << "____-__-__"
                                << "";
    QTest::newRow("partly typed") << "2026-1_-__"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    // Both separators must be the same character.
    QTest::newRow("mixed separators") << "2026-1/5"
                                      << "";
    QTest::newRow("two-digit year") << "26-01-05"
                                    << "";
    QTest::newRow("blank inside") << "2026-01- 5"
                                  << "";
    QTest::newRow("month 0") << "2026-00-10"
                             << "";
}

void TestDates::dateTest()
{
    QFETCH(QString, text);
    QFETCH(QString, laidOut);
    QCOMPARE(IsDateText(text), !laidOut.isEmpty());
    QCOMPARE(LayDateText(text), laidOut);
}

void TestDates::calendarPicksClickedDay()
{
    TestEnv env(false, false);
    FrmCalendar dialog;
    // Without setToday, an empty dialog selects the environment's default today.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("날짜 선택"));
    QCOMPARE(dialog.Text(), QString());
    QCOMPARE(dialog.MonthView1()->selectedDate(), QDate(2026, 12, 14));
    dialog.setText(QStringLiteral("2026-12-05"));
    // The lambda acts on the dialog while exec below runs; the click goes to the table view's
    // viewport, where item views receive their mouse events.
    onModal<FrmCalendar>(this, [](FrmCalendar *d) {
        auto *view = d->MonthView1()->findChild<QTableView *>();
        // dayCell skips the trailing days of the previous month, so day 9 is the one in the month
        // shown.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          dayCell(d->MonthView1(), 9).center());
    });
    // A click on a day accepts the dialog at once, and Text returns that day laid out.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.Text(), QStringLiteral("2026-12-09"));
}

void TestDates::calendarWeekendColours_data()
{
    QTest::addColumn<int>("day"); // of December 2026
    QTest::addColumn<QColor>("colour");
    // In December 2026 the 5th is a Saturday and the 6th a Sunday.
    QTest::newRow("Saturday blue") << 5 << QColor(0, 0, 255);
    QTest::newRow("Sunday red") << 6 << QColor(255, 0, 0);
}

void TestDates::calendarWeekendColours()
{
    QFETCH(int, day);
    QFETCH(QColor, colour);
    TestEnv env(false, false);
    FrmCalendar dialog;
    dialog.setText(QStringLiteral("2026-12-14"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QAbstractItemModel *model = dialog.MonthView1()->findChild<QTableView *>()->model();
    QColor shown;
    // Row 0 holds the day names; the first cell with the number after it is
    // the day of this month (the first row starts in late November).
    for (int r = 1; r < model->rowCount() && !shown.isValid(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex i = model->index(r, c);
            // The inner break stops at the first match and the outer condition then ends the loop,
            // so a same-numbered day of the next month in a later row is never read.
            if (model->data(i).toInt() == day) {
                const QVariant v = model->data(i, Qt::ForegroundRole);
                // The foreground data may hold a QBrush or a QColor; both are read, so the check
                // does not depend on which one the dialog sets.
                shown = v.canConvert<QBrush>() ? v.value<QBrush>().color() : v.value<QColor>();
                break;
            }
        }
    QCOMPARE(shown, colour);
}

void TestDates::calendarEnterTakesSelectedDay()
{
    TestEnv env(false, false);
    FrmCalendar dialog;
    // Starting on the last day of the year makes Right cross into the next month and the next
    // year.
    dialog.setText(QStringLiteral("2026-12-31"));
    onModal<FrmCalendar>(this, [](FrmCalendar *d) {
        auto *view = d->MonthView1()->findChild<QTableView *>();
        view->setFocus();
        // Moving to the next month changes nothing until Enter.
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(d->Text(), QStringLiteral("2026-12-31"));
        QTest::keyClick(view, Qt::Key_Return);
    });
    // Enter, pressed inside the lambda, accepts the day the selection had moved to.
    dialog.exec();
    QCOMPARE(dialog.Text(), QStringLiteral("2027-01-01"));
}

void TestDates::calendarEscKeepsTextHandedIn_data()
{
    QTest::addColumn<QString>("handedIn");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("answer");

    // A handed-in month selects its first day; a text that is no date selects today, and Text then
    // answers empty.
    QTest::newRow("a month") << "2026-12" << QDate(2026, 12, 1) << "2026-12";
    QTest::newRow("a day") << "2025-03-07" << QDate(2025, 3, 7) << "2025-03-07";
    QTest::newRow("empty mask") << "____-__-__" << QDate(2026, 12, 14) << "";
    QTest::newRow("no such day") << "2026-02-30" << QDate(2026, 12, 14) << "";
}

void TestDates::calendarEscKeepsTextHandedIn()
{
    QFETCH(QString, handedIn);
    QFETCH(QDate, shown);
    QFETCH(QString, answer);

    TestEnv env(false, false);
    FrmCalendar dialog;
    dialog.setText(handedIn);
    // setText sets the selection and the month shown before exec runs.
    QCOMPARE(dialog.MonthView1()->selectedDate(), shown);
    QCOMPARE(dialog.MonthView1()->monthShown(), shown.month());
    onModal<FrmCalendar>(this, [](FrmCalendar *d) {
        QTest::keyClick(d->MonthView1()->findChild<QTableView *>(), Qt::Key_Escape);
    });
    // Esc rejects the dialog; Text then keeps what was handed in when it was a date or a month,
    // and is empty otherwise.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(dialog.Text(), answer);
}

QTEST_MAIN(TestDates)
#include "tst_dates.moc"
