// The schedule book: where entries are shown, the month calendar opened from
// the menu and the day editor opened from it.
#include "controls/SpreadGrid.h"
#include "data/modMDB_Func.h"
#include "office/FrmTool_SCED.h"
#include "office/FrmTool_SCED_sub.h"
#include "office/modSched.h"
#include "platform/SettingsStore.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include "HeldLock.h"
#include "ListDriver.h"
#include "ModalDriver.h"
#include "Typing.h"

using namespace Qt::StringLiterals;

namespace
{
// Today is 2026-12-14 (a Monday).
const char *const kRows = R"(
INSERT INTO schedules (seq, ocode, sdate, stime, note, hidden, cyclic) VALUES
  (1, 1, '2026-12-14', '09:00', '가스 점검', 0, 0),
  (2, 1, '2026-12-14', '', '끝난 일', 1, 0),
  (3, 2, '2026-12-14', '', '다른 사무실', 0, 0),
  (4, 1, '2026-05-31', '', '월말 정산', 0, 1),
  (5, 1, '2024-02-29', '', '윤일 행사', 0, 2),
  (6, 1, '2026-11-30', '', '지난달 말일', 0, 0),
  (7, 1, '2026-12-03', '', '한글로 아주 긴 내용을 적은 메모', 0, 0),
  (8, 1, '2026-12-04', '', '첫 줄' || char(13, 10) || '둘째 줄', 0, 0),
  (9, 1, '2026-12-05', '', '열아홉바이트메모1', 0, 0),
  (10, 1, '2026-12-06', '', '코드 다섯', 0, 5);
)";

// Each test builds its own Fixture. Office code 1 leaves out the entry of office 2. A failed
// script only prints a warning, and the later comparisons then fail.
struct Fixture {
    TestEnv env;
    MainCloser closer;
    Fixture()
    {
        g_iOfficeCode = 1;
        QString error;
        if (!ExecScriptOnFile(env.dbFile(), QString::fromUtf8(kRows), &error))
            qWarning("%s", qPrintable(error));
    }
};

// Returns null if the menu item does not run or the window does not appear within qWaitFor's
// timeout. settle lets pending events run before the grid is read.
FrmTool_SCED *openCalendar()
{
    if (!runMainMenu(u"mnuSched"_s))
        return nullptr;
    if (!QTest::qWaitFor([] { return FrmTool_SCED::instance() != nullptr; }))
        return nullptr;
    settle();
    return FrmTool_SCED::instance();
}

// The entry cell of a day of the shown month.
QString entryCell(FrmTool_SCED *w, const QDate &day)
{
    // Odd rows 1 to 11 hold the day numbers and even rows 2 to 12 the entries of six weeks of
    // seven days. The "?" marks a day outside the grid, which differs from an empty cell.
    for (int r = 2; r <= 12; r += 2)
        for (int c = 1; c <= 7; ++c)
            if (w->CellDate(c, r) == day)
                return w->spList->GetText(c, r);
    return u"?"_s;
}

// The year changes one arrow click at a time, udYear[0] going up and udYear[1] going down, and the
// month is set by its index, month - 1.
void showMonth(FrmTool_SCED *w, int year, int month)
{
    // As the arrows and the month list do it.
    while (w->txtYear->text().toInt() < year)
        QTest::mouseClick(w->udYear[0], Qt::LeftButton);
    while (w->txtYear->text().toInt() > year)
        QTest::mouseClick(w->udYear[1], Qt::LeftButton);
    w->cmbMonth->setCurrentIndex(month - 1);
}
} // namespace

class TestSchedules : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { closeMainQuietly(); }
    void placement_data();
    void placement();
    void cycleNames();
    void monthShapes_data();
    void monthShapes();
    void entriesPlaced_data();
    void entriesPlaced();
    void concludedSwitch();
    void navigationLimits();
    void dayDelete_data();
    void dayDelete();
    void reminderSwitch();
    void editorNewSaveEditDelete();
    void concludeBesideAHeldLock();
    void calendarOpenedBesideAHeldLock();
    void editorOpenedByList();
    void editorTimeBoxes();
    void clockText();
};

void TestSchedules::placement_data()
{
    QTest::addColumn<QString>("sdate");
    QTest::addColumn<int>("cyclic");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("placed");
    // Cycle codes: 0 once, 1 monthly, 2 yearly, 3 weekly. A monthly entry on the 31st falls on the
    // month's last day, for example 30 in April, 29 in a leap February and 28 otherwise.
    QTest::newRow("once") << u"2026-11-30"_s << 0 << 2026 << 12 << QDate(2026, 11, 30);
    QTest::newRow("monthly 31st in April")
        << u"2026-05-31"_s << 1 << 2027 << 4 << QDate(2027, 4, 30);
    QTest::newRow("monthly 31st in a leap February")
        << u"2026-05-31"_s << 1 << 2028 << 2 << QDate(2028, 2, 29);
    QTest::newRow("monthly 31st in a common February")
        << u"2026-05-31"_s << 1 << 2027 << 2 << QDate(2027, 2, 28);
    // A monthly entry is placed even in months before its base date.
    QTest::newRow("monthly before its base date")
        << u"2026-05-10"_s << 1 << 1999 << 1 << QDate(1999, 1, 10);
    QTest::newRow("yearly 29 February, common year")
        << u"2024-02-29"_s << 2 << 2027 << 2 << QDate(2027, 2, 28);
    QTest::newRow("yearly 29 February, leap year")
        << u"2024-02-29"_s << 2 << 2028 << 2 << QDate(2028, 2, 29);
    QTest::newRow("yearly, another month") << u"2024-02-29"_s << 2 << 2027 << 3 << QDate();
    // A weekly entry gets no single placed date, so a null QDate is expected. An invalid placement
    // skips the due checks below.
    QTest::newRow("weekly placed nowhere") << u"2026-12-01"_s << 3 << 2026 << 12 << QDate();
}

void TestSchedules::placement()
{
    QFETCH(QString, sdate);
    QFETCH(int, cyclic);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, placed);
    // Returns the day the entry falls on in that month, or a null date.
    QCOMPARE(SchedPlacedDate(sdate, cyclic, year, month), placed);
    if (placed.isValid()) {
        QVERIFY(SchedDueOn(sdate, cyclic, placed));
        // Beside the placed day, an entry must not be due on a neighbour day. For one-off entries
        // the day after is checked, for cyclic ones the day before, for example 29 April when the
        // 31st is placed on 30 April.
        QVERIFY(!SchedDueOn(sdate, cyclic, placed.addDays(cyclic == 0 ? 1 : -1)));
    }
}

void TestSchedules::cycleNames()
{
    QCOMPARE(GetCycleName(1), u"매월"_s);
    QCOMPARE(GetCycleName(3), u"매주"_s);
    // An unknown code gives an empty name, and an unknown name gives code 0.
    QCOMPARE(GetCycleName(4), QString());
    QCOMPARE(GetCycleCode(u"매년"_s), 2);
    QCOMPARE(GetCycleCode(u"아무"_s), 0);
}

void TestSchedules::monthShapes_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("week6");
    QTest::addColumn<QString>("row1");
    QTest::addColumn<QString>("lastNumbers");
    // row1 holds the day numbers of the first week, and lastNumbers those of row 11 in six-week
    // months and row 9 otherwise. Five weeks always show: February 2026 fills rows 1 to 7, so row
    // 9 holds March's first week, 1 to 7.
    QTest::newRow("four weeks: February 2026")
        << 2026 << 2 << false << u"1 2 3 4 5 6 7"_s << u"1 2 3 4 5 6 7"_s;
    QTest::newRow("six weeks: August 2026")
        << 2026 << 8 << true << u"26 27 28 29 30 31 1"_s << u"30 31 1 2 3 4 5"_s;
    QTest::newRow("leap February 2028")
        << 2028 << 2 << false << u"30 31 1 2 3 4 5"_s << u"27 28 29 1 2 3 4"_s;
    QTest::newRow("December 2026 with today")
        << 2026 << 12 << false << u"29 30 1 2 3 4 5"_s << u"27 28 29 30 31 1 2"_s;
}

void TestSchedules::monthShapes()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, week6);
    QFETCH(QString, row1);
    QFETCH(QString, lastNumbers);
    Fixture f;
    FrmTool_SCED *w = openCalendar();
    QVERIFY(w);
    QCOMPARE(w->spList->GetText(6, 0), u"금요일(\uF90A)"_s);
    showMonth(w, year, month);
    // Keeps only the text before the first space in each cell, which drops the marker after
    // today's number.
    auto numbers = [w](int row) {
        QStringList out;
        for (int c = 1; c <= 7; ++c)
            out << w->spList->GetText(c, row).section(QLatin1Char(' '), 0, 0);
        return out.join(QLatin1Char(' '));
    };
    QCOMPARE(numbers(1), row1);
    // Row 11, the sixth week, is hidden unless the month needs six weeks.
    QCOMPARE(w->spList->RowHidden(11), !week6);
    QCOMPARE(numbers(week6 ? 11 : 9), lastNumbers);
    // The entry rows get shorter when six weeks must fit.
    QCOMPARE(w->spList->RowHeight(2), week6 ? 48.5 : 60.5);
    // Days of the neighbouring months are grey.
    QCOMPARE(w->spList->ForeColorAt(7, week6 ? 11 : 9), QColor(128, 128, 128));
    if (month == 12) {
        // The grid starts on Sunday, 29 November, so the 14th is cell 15: column 15 % 7 + 1 = 2
        // and day row 2 × (15 / 7) + 1 = 5.
        QCOMPARE(w->spList->GetText(2, 5), u"14   [오늘]"_s);
        QCOMPARE(w->spList->BackColorAt(2, 5), QColor(255, 210, 76));
        // Today's entry cell is the active one at opening.
        showMonth(w, 2026, 12);
    }
}

void TestSchedules::entriesPlaced_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("cell");
    // Each line of a cell starts with '-' or, when the note was cut, '+', then an optional time
    // and the note, ending in CRLF. Today's cell leaves out the concluded entry and the one of
    // office 2.
    QTest::newRow("today: open one-off and monthly none")
        << 2026 << 12 << QDate(2026, 12, 14) << u"-09:00 가스 점검\r\n"_s;
    QTest::newRow("one-off on a grey day")
        << 2026 << 12 << QDate(2026, 11, 30) << u"-지난달 말일\r\n"_s;
    QTest::newRow("monthly 31st") << 2026 << 12 << QDate(2026, 12, 31) << u"-월말 정산\r\n"_s;
    QTest::newRow("monthly 31st on 30 November")
        << 2026 << 11 << QDate(2026, 11, 30) << u"-지난달 말일\r\n-월말 정산\r\n"_s;
    // The 1st of December shows in grey in the November view, but the monthly 31st entry is placed
    // only on November 30.
    QTest::newRow("monthly not on a grey day") << 2026 << 11 << QDate(2026, 12, 1) << u""_s;
    QTest::newRow("yearly 29 February on the 28th")
        << 2027 << 2 << QDate(2027, 2, 28) << u"-월말 정산\r\n-윤일 행사\r\n"_s;
    QTest::newRow("long line cut")
        << 2026 << 12 << QDate(2026, 12, 3) << u"+한글로 아주 긴 내용\r\n"_s;
    QTest::newRow("first line only") << 2026 << 12 << QDate(2026, 12, 4) << u"+첫 줄\r\n"_s;
    // A note of exactly this length shows whole, marked '-'.
    QTest::newRow("exactly 19 bytes")
        << 2026 << 12 << QDate(2026, 12, 5) << u"-열아홉바이트메모1\r\n"_s;
    // Code 5 is no known cycle, so the entry shows on no day.
    QTest::newRow("unknown code nowhere") << 2026 << 12 << QDate(2026, 12, 6) << u""_s;
}

void TestSchedules::entriesPlaced()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, day);
    QFETCH(QString, cell);
    Fixture f;
    FrmTool_SCED *w = openCalendar();
    QVERIFY(w);
    showMonth(w, year, month);
    QCOMPARE(entryCell(w, day), cell);
    // The editor lists the same day by the same rule.
    FrmTool_SCED_sub editor;
    // The editor lists entries for the same day, so its rows follow the cell's emptiness.
    editor.SetDate(day, false);
    QCOMPARE(editor.spList->MaxRows() > 0, !cell.isEmpty() || day == QDate(2026, 12, 14));
}

void TestSchedules::concludedSwitch()
{
    Fixture f;
    FrmTool_SCED *w = openCalendar();
    QVERIFY(w);
    // Ticked at opening, which hides concluded entries. Unticking shows them, placed before the
    // open entry.
    QVERIFY(w->chkhide->isChecked());
    QTest::mouseClick(w->chkhide, Qt::LeftButton);
    QCOMPARE(entryCell(w, QDate(2026, 12, 14)), u"-끝난 일\r\n-09:00 가스 점검\r\n"_s);
    QTest::mouseClick(w->chkhide, Qt::LeftButton);
    QCOMPARE(entryCell(w, QDate(2026, 12, 14)), u"-09:00 가스 점검\r\n"_s);
}

void TestSchedules::navigationLimits()
{
    Fixture f;
    FrmTool_SCED *w = openCalendar();
    QVERIFY(w);
    // From December 2099 the month arrow reaches January 2100, but the year arrow stops at 2100.
    // The month arrow still goes on to 2101, and going down the year arrow stops at 1990.
    showMonth(w, 2099, 12);
    QTest::mouseClick(w->btnMoveMonth[1], Qt::LeftButton);
    QCOMPARE(w->txtYear->text(), u"2100"_s);
    QCOMPARE(w->cmbMonth->currentText(), u"01"_s);
    QTest::mouseClick(w->udYear[0], Qt::LeftButton);
    QCOMPARE(w->txtYear->text(), u"2100"_s);
    w->cmbMonth->setCurrentIndex(11);
    QTest::mouseClick(w->btnMoveMonth[1], Qt::LeftButton);
    QCOMPARE(w->txtYear->text(), u"2101"_s);
    showMonth(w, 1990, 1);
    QTest::mouseClick(w->udYear[1], Qt::LeftButton);
    QCOMPARE(w->txtYear->text(), u"1990"_s);
    // Today's button selects today's entry cell, column 2 and row 6, just below its day row 5.
    QTest::mouseClick(w->btnToday, Qt::LeftButton);
    QCOMPARE(w->txtYear->text(), u"2026"_s);
    QCOMPARE(w->spList->ActiveCol(), 2);
    QCOMPARE(w->spList->ActiveRow(), 6);
    // Up from the first week's entry row stays; Down goes a week on.
    w->spList->SetActiveCell(3, 2);
    QTest::keyClick(w->spList, Qt::Key_Up);
    QCOMPARE(w->spList->ActiveRow(), 2);
    QTest::keyClick(w->spList, Qt::Key_Down);
    QCOMPARE(w->spList->ActiveRow(), 4);
}

void TestSchedules::dayDelete_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<long>("left");
    // An answer of 0 queues nothing, because the empty-day message asks no question. The last
    // column is how many of the 10 fixture rows are left.
    QTest::newRow("empty day") << QDate(2026, 12, 9) << 0
                               << u"2026년 12월 09일에 등록된 스케줄이 없습니다."_s << 10L;
    // The 31st shows the monthly entry, but its stored date is another day, so nothing is deleted
    // and the failure message follows the Yes.
    QTest::newRow("monthly based elsewhere")
        << QDate(2026, 12, 31) << int(vbYes)
        << u"자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."_s
        << 10L;
    // Deletes both office-1 entries stored on today, the open one and the concluded one, and keeps
    // the entry of office 2: 10 - 2 = 8.
    QTest::newRow("today, concluded too, other office kept")
        << QDate(2026, 12, 14) << int(vbYes)
        << u"2026년 12월 14일의 전체 스케줄을 삭제하시겠습니까?"_s << 8L;
}

void TestSchedules::dayDelete()
{
    QFETCH(QDate, day);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(long, left);
    Fixture f;
    FrmTool_SCED *w = openCalendar();
    QVERIFY(w);
    if (answer)
        f.env.prompt.answers.enqueue(answer);
    // s is the day's offset from the first cell. The entry cell is column s % 7 + 1 and row 2 × (s
    // / 7) + 2, so today, 15 days in, is column 2 and row 6.
    const int s = int(w->CellDate(1, 2).daysTo(day));
    w->spList->setFocus();
    w->spList->SetActiveCell(s % 7 + 1, 2 * (s / 7) + 2);
    // Sent to whichever widget has focus, so the key reaches the grid wherever it routes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QVERIFY2(f.env.prompt.texts().contains(message), qPrintable(f.env.prompt.texts().join(u"|"_s)));
    QCOMPARE(CountRows(u"schedules"_s).value(), left);
    if (left == 8)
        QCOMPARE(entryCell(w, day), QString());
}

void TestSchedules::reminderSwitch()
{
    Fixture f;
    FrmTool_SCED *w = openCalendar();
    QVERIFY(w);
    QVERIFY(w->chkShowmsg->isChecked());
    QTest::mouseClick(w->chkShowmsg, Qt::LeftButton);
    // Unticking stores "0" at once under the reminder setting, whose default here is "1".
    QCOMPARE(GetSetting(u"FlamoraII"_s, u"Config"_s, u"스케줄알림"_s, u"1"_s), u"0"_s);
}

void TestSchedules::editorNewSaveEditDelete()
{
    Fixture f;
    FrmTool_SCED *w = openCalendar();
    QVERIFY(w);
    bool ran = false;
    // Registered before Return on the 31st opens the editor modally. The scope guard closes the
    // editor even when a failed check leaves the lambda early, so the calendar's call returns.
    onModal<FrmTool_SCED_sub>(this, [&](FrmTool_SCED_sub *ed) {
        const auto closeAnyway = qScopeGuard([ed] { ed->close(); });
        QVERIFY(ed->windowTitle().startsWith(u"스케줄 추가 및 수정 ( "_s));
        // Only the monthly 31st entry is listed.
        QCOMPARE(ed->spList->MaxRows(), 1); // the monthly entry of the 31st
        // A new entry is begun: the note box is enabled and focused.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ed->txtMemo));
        // A note of spaces alone is refused on F2. The typing below is appended, so the stored
        // note keeps the three leading spaces and the apostrophe.
        typeText(ed->txtMemo, u"   "_s);
        QTest::keyClick(ed->txtMemo, Qt::Key_F2);
        QCOMPARE(f.env.prompt.lastText(), u"내용이 입력되지 않았습니다."_s);
        typeText(ed->txtMemo, u"it's 회의"_s);
        // The second cycle option saves the entry with cyclic 1. It becomes seq 11, stored on the
        // 31st with no time and not concluded.
        QTest::mouseClick(ed->optCycle[1], Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(GetValue(u"SELECT ocode || '|' || sdate || '|' || stime || '|' || note || '|' || "
                          "hidden || '|' || cyclic FROM schedules WHERE seq = 11"_s)
                     .value()
                     .toString(),
                 u"1|2026-12-31||   it's 회의|0|1"_s);
        QCOMPARE(ed->spList->MaxRows(), 2);
        QCOMPARE(ed->entrySeq(), 0); // the next new entry is begun
        // Edit the first row: a click loads it.
        ed->spList->SetActiveCell(4, 2);
        ed->spList->SetActiveCell(4, 1);
        QCOMPARE(ed->txtMemo->toPlainText(), u"월말 정산"_s);
        // The tick enables the hour box. Return turns "7" into the two-digit "07".
        QTest::mouseClick(ed->chkDate, Qt::LeftButton);
        typeOver(ed->TxtTime[0], u"7"_s);
        QTest::keyClick(ed->TxtTime[0], Qt::Key_Return);
        QCOMPARE(ed->TxtTime[0]->text(), u"07"_s);
        QTest::mouseClick(ed->btnSave, Qt::LeftButton);
        // Only the hour is checked, through the stored time's prefix.
        QVERIFY(GetValue(u"SELECT stime FROM schedules WHERE seq = 4"_s)
                    .value()
                    .toString()
                    .startsWith(u"07:"_s));
        // Conclude by ticking, then delete it.
        ed->spList->setFocus();
        ed->spList->SetActiveCell(1, 1);
        // Space on the first column ticks the entry as concluded and stores hidden = 1 at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(GetValue(u"SELECT hidden FROM schedules WHERE seq = 4"_s).value().toInt(), 1);
        f.env.prompt.answers.enqueue(vbYes);
        // F4 with a Yes deletes the selected entry, leaving only the new one in the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QCOMPARE(CountRows(u"schedules"_s, u"seq = 4"_s).value(), 0L);
        QCOMPARE(ed->spList->MaxRows(), 1);
        ran = true;
    });
    const int s = int(w->CellDate(1, 2).daysTo(QDate(2026, 12, 31)));
    w->spList->setFocus();
    w->spList->SetActiveCell(s % 7 + 1, 2 * (s / 7) + 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(ran);
    // The calendar redraws: the new monthly entry shows, the deleted one not.
    QCOMPARE(entryCell(w, QDate(2026, 12, 31)), u"-   it's 회의\r\n"_s);
}

// An entry ticked as concluded while another workstation holds the database:
// the busy message alone, and the tick shows what is stored.
void TestSchedules::concludeBesideAHeldLock()
{
    Fixture f;
    FrmTool_SCED_sub editor;
    editor.SetDate(QDate(2026, 12, 14), false);
    QVERIFY(showActive(&editor));
    int row = 0;
    // Finds the row later checked through seq 1, today's open entry.
    for (int r = 1; r <= editor.spList->MaxRows(); ++r)
        if (editor.spList->GetText(5, r) == u"1"_s)
            row = r;
    QVERIFY(row > 0);
    QCOMPARE(editor.spList->GetText(1, row), u"0"_s);
    editor.spList->setFocus();
    editor.spList->SetActiveCell(1, row);
    f.env.prompt.clear();
    {
        HeldLock lock(f.env.dbFile());
        QVERIFY(lock.held());
        QTest::keyClick(editor.spList, Qt::Key_Space);
    }
    QCOMPARE(f.env.prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(GetValue(u"SELECT hidden FROM schedules WHERE seq = 1"_s).value().toInt(), 0);
    // The tick falls back to the stored value, 0.
    QCOMPARE(editor.spList->GetText(1, row), u"0"_s);
}

// The calendar opened from the menu while another workstation holds the
// database: the busy message alone, no error report, and no day shows a
// schedule it could not read.
void TestSchedules::calendarOpenedBesideAHeldLock()
{
    Fixture f;
    f.env.prompt.clear();
    FrmTool_SCED *w = nullptr;
    {
        HeldLock lock(f.env.dbFile());
        QVERIFY(lock.held());
        // The calendar is opened while the lock is held. The lock is released before the checks.
        w = openCalendar();
    }
    QVERIFY(w);
    QCOMPARE(f.env.prompt.texts(), QStringList{BusyDatabaseText()});
    QVERIFY(!entryCell(w, QDate(2026, 12, 14)).contains(u"가스 점검"_s));
}

void TestSchedules::editorOpenedByList()
{
    Fixture f;
    FrmTool_SCED *w = openCalendar();
    QVERIFY(w);
    bool ran = false;
    onModal<FrmTool_SCED_sub>(this, [&](FrmTool_SCED_sub *ed) {
        const auto closeAnyway = qScopeGuard([ed] { ed->close(); });
        // Concluded entries are listed, ticked; the other office's not.
        QCOMPARE(ed->spList->MaxRows(), 2);
        QCOMPARE(ed->spList->GetText(1, 1), u"1"_s);
        QCOMPARE(ed->spList->GetText(2, 2), u"09:00"_s);
        QVERIFY(!ed->txtMemo->isEnabled());
        QCOMPARE(ed->txtMemo->toPlainText(), u"끝난 일"_s);
        QVERIFY(!ed->chkDate->isChecked());
        // Another day without entries: what is saved next is a new entry.
        ed->DTPicker1->setDate(QDate(2026, 12, 10));
        QCOMPARE(ed->spList->MaxRows(), 0);
        // Keys count only in the focused box of the active dialog: on a busy
        // machine the dialog may not be active yet.
        QVERIFY(QTest::qWaitForWindowActive(ed));
        ed->txtMemo->setFocus();
        QTRY_VERIFY(ed->txtMemo->hasFocus());
        typeText(ed->txtMemo, u"새 메모"_s);
        QTest::keyClick(ed->txtMemo, Qt::Key_F2);
        QCOMPARE(
            GetValue(u"SELECT sdate FROM schedules WHERE note = '새 메모'"_s).value().toString(),
            u"2026-12-10"_s);
        // The entry of seq 1 keeps its note, so the save did not overwrite the loaded row.
        QCOMPARE(GetValue(u"SELECT note FROM schedules WHERE seq = 1"_s).value().toString(),
                 u"가스 점검"_s);
        ran = true;
    });
    // Today's entry cell. btnList opens the editor for the day of the active cell.
    w->spList->SetActiveCell(2, 6);
    QTest::mouseClick(w->btnList, Qt::LeftButton);
    QVERIFY(ran);
}

void TestSchedules::editorTimeBoxes()
{
    TestEnv env;
    FrmTool_SCED_sub ed;
    // With true, the hour box shows 10 and stays disabled until the date tick enables the time
    // boxes.
    ed.SetDate(QDate(2026, 12, 14), true);
    QCOMPARE(ed.TxtTime[0]->text(), u"10"_s);
    QVERIFY(!ed.TxtTime[0]->isEnabled());
    ed.chkDate->setChecked(true);
    QVERIFY(ed.UpDown1[0][0]->isEnabled());
    ed.TxtTime[0]->setText(u"23"_s);
    // Up wraps the hour from 23 to 00 and down wraps it back. The minute box wraps between 59 and
    // 00 the same way.
    QTest::mouseClick(ed.UpDown1[0][0], Qt::LeftButton);
    QCOMPARE(ed.TxtTime[0]->text(), u"00"_s);
    QTest::mouseClick(ed.UpDown1[0][1], Qt::LeftButton);
    QCOMPARE(ed.TxtTime[0]->text(), u"23"_s);
    ed.TxtTime[1]->setText(u"59"_s);
    QTest::mouseClick(ed.UpDown1[1][0], Qt::LeftButton);
    QCOMPARE(ed.TxtTime[1]->text(), u"00"_s);
    QTest::mouseClick(ed.UpDown1[1][1], Qt::LeftButton);
    QCOMPARE(ed.TxtTime[1]->text(), u"59"_s);
}

void TestSchedules::clockText()
{
    // A 12-hour clock with a morning or afternoon marker and the weekday in parentheses. So
    // 13:05:09 shows as 01:05:09, and 00:00:01 as 12:00:01.
    QCOMPARE(FrmTool_SCED::ClockText(QDateTime(QDate(2026, 12, 14), QTime(13, 5, 9))),
             u"2026.12.14(월) 오후 01:05:09"_s);
    QCOMPARE(FrmTool_SCED::ClockText(QDateTime(QDate(2026, 12, 13), QTime(0, 0, 1))),
             u"2026.12.13(일) 오전 12:00:01"_s);
}

QTEST_MAIN(TestSchedules)
#include "tst_schedules.moc"
