// The cash-book window as the office uses it: opened from the menu, typed
// into cell by cell, accounts and types picked, entries deleted, printed.
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/Money.h"
#include "data/Recordset.h"
#include "office/frmCashbook.h"
#include "office/frmCashbookList.h"
#include "office/frmCashEditAcnt.h"
#include "office/frmCashEditSTL.h"
#include "office/frmCashFindAcnt.h"
#include "office/frmCashFindSTL.h"
#include "printing/cFpPreview.h"
#include "printing/FrmSPPrint_Preview.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ListDriver.h"
#include "ModalDriver.h"
#include "Typing.h"

using namespace Qt::StringLiterals;

namespace
{
// Today is 2010-07-20.
const char *const kRows = R"(
INSERT INTO stltypes (code, section, name) VALUES (2, 2, '국민통장'), (3, 3, '비씨카드');
INSERT INTO accounts (code, name, section) VALUES (1, '매출', 0), (2, '식대', 1), (3, '주유비', 1);
INSERT INTO cashbook (code, sDate, ctype, AcntName, detail, income, outlay) VALUES
  (1, '2010-05-10', 2, '매출', '5월분', 50000, 0),
  (2, '2010-06-30', 1, '식대', '점심', 0, 12000),
  (3, '2010-07-01', 1, '매출', '', 30000, 0),
  (4, '2010-07-05', 3, '주유비', '', 0, 45000),
  (5, '2010-07-10', 1, '식대', '', 5000, 0);
)";

// Each test builds one: its own TestEnv with today pinned to 2010-07-20 and the rows above. A
// failing script only warns, so the test goes on and fails on its own checks. Members are
// destroyed in reverse order, closer before env.
struct Fixture {
    TestEnv env;
    MainCloser closer;
    Fixture()
    {
        env.setToday(QDate(2010, 7, 20));
        QString error;
        if (!ExecScriptOnFile(env.dbFile(), QString::fromUtf8(kRows), &error))
            qWarning("%s", qPrintable(error));
    }
};

frmCashbook *openBook()
{
    // Opens the cash book through the main menu and returns nullptr if the menu item does not run.
    if (!runMainMenu(u"mnuCashbook"_s))
        return nullptr;
    // Waits until the grid holds at least the carried row and the input row, which means the first
    // query has filled it. Returning earlier would let checks read an empty grid.
    if (!QTest::qWaitFor([] {
            return frmCashbook::instance() && frmCashbook::instance()->spList->MaxRows() >= 2;
        }))
        return nullptr;
    settle();
    return frmCashbook::instance();
}

QString cell(frmCashbook *w, int col, int row)
{
    // Grid columns and rows count from 1. In the cash book, row 1 is the carried-balance row and
    // the last row is the input row.
    return w->spList->GetText(col, row);
}

// After a modal window has closed, the main window is the active one again.
void backToMain()
{
    // Nothing is done while some widget has focus or no main window exists. Otherwise the main
    // window is activated and awaited, so keys sent after a modal closes have a target.
    if (QApplication::focusWidget() || !FrmMain::exists())
        return;
    QApplication::setActiveWindow(FrmMain::instance());
    QVERIFY(QTest::qWaitForWindowActive(FrmMain::instance()));
}

// Sends the key to whichever widget has focus, as a user's keystroke would.
void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    backToMain();
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, k, mods);
}

void typeHere(const QString &text)
{
    // Text goes to the focused widget, like typing; the grid decides what the keystrokes do.
    backToMain();
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    typeText(focus, text);
}

// Types the first letter of an account where the cursor stands and takes
// the one account the pick window lists.
void pickOnlyAccount(QObject *context, const QString &letter)
{
    // Set up before the typing, because the pick window is opened by the Return below. The handler
    // waits until the filter leaves exactly one row and takes it with Return.
    onModal<frmCashFindAcnt>(context, [](frmCashFindAcnt *pick) {
        QTRY_COMPARE(pick->spList->MaxRows(), 1);
        QTest::keyClick(pick->spList, Qt::Key_Return);
    });
    typeHere(letter);
    key(Qt::Key_Return);
}

void goTo(frmCashbook *w, int col, int row)
{
    // Focus comes first so later keys reach the grid. SetActiveCell may still move the cursor
    // elsewhere, as the input-row test shows.
    w->spList->setFocus();
    w->spList->SetActiveCell(col, row);
}

QString entry(qint64 code)
{
    // The stored fields are joined with '|'. Amounts come back as SQLite reals, so 5000 reads
    // "5000.0", and an empty description leaves "||".
    return GetValue(u"SELECT sDate || '|' || ctype || '|' || AcntName || '|' || detail || '|' || "
                    "income || '|' || outlay FROM cashbook WHERE code = ?"_s,
                    {code})
        .value()
        .toString();
}

// Rows of a grid, the cells of each joined by "|".
QStringList gridRows(SpreadGrid *g, int cols)
{
    QStringList rows;
    // Rows 1 to MaxRows and columns 1 to cols, so an empty grid gives an empty list.
    for (int r = 1; r <= g->MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= cols; ++c)
            cells << g->GetText(c, r);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString transferMismatches()
{
    Recordset rs;
    // The same check as in the ledger tests: each closing row against all entries up to its month,
    // in integer units of 1/10,000.
    OpenRecordset(rs, u"SELECT t.sMonth, CAST(ROUND(t.amount * 10000) AS INTEGER) AS a, "
                      "(SELECT ifnull(SUM(CAST(ROUND(income * 10000) AS INTEGER) - "
                      "CAST(ROUND(outlay * 10000) AS INTEGER)), 0) FROM cashbook "
                      "WHERE substr(sDate, 1, 7) <= t.sMonth) AS s FROM transfer t"_s)
        .value();
    QStringList bad;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (rs.Fields(u"a"_s).toLongLong() != rs.Fields(u"s"_s).toLongLong())
            bad << rs.Text(u"sMonth"_s);
    }
    return bad.join(QLatin1Char(' '));
}
} // namespace

class TestCashBookWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and closes the main window without questions, so the next
    // test opens the cash book afresh.
    void cleanup() { closeMainQuietly(); }
    void openingPeriodAndRunningBalance();
    void filters_data();
    void filters();
    void typedAccountCreatesEntry();
    void inputRowRefusals_data();
    void inputRowRefusals();
    void dateTyped_data();
    void dateTyped();
    void newestRowEnterPaths_data();
    void newestRowEnterPaths();
    void expenseEntryTypesTheOutlay();
    void pastMonthEditsKeepClosingBalances();
    void pickedAccountFitsAmounts_data();
    void pickedAccountFitsAmounts();
    void accountDeclinedStoresNothing();
    void refusedAmountKeepsTheCursor_data();
    void refusedAmountKeepsTheCursor();
    void typePick();
    void typeWindowDelete_data();
    void typeWindowDelete();
    void typeWindowAddsAtBottom();
    void accountList_data();
    void accountList();
    void accountListChoices();
    void totalsExactAndNeverBlank_data();
    void totalsExactAndNeverBlank();
    void noSortOnHeaderClick();
    void totalRowFollowsTheList();
    void deleteKey_data();
    void deleteKey();
    void rebuildButton();
    void printAndExport();
};

void TestCashBookWindow::openingPeriodAndRunningBalance()
{
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"현금출납장"_s);
    QCOMPARE(w->DTPicker[0]->date(), QDate(2010, 7, 1));
    QCOMPARE(w->DTPicker[1]->date(), QDate(2010, 7, 20));
    SpreadGrid *g = w->spList;
    QCOMPARE(g->MaxRows(), 5);
    // The carried row sums the entries before 2010-07-01: 50000 − 12000 = 38000.
    QCOMPARE(cell(w, cbDate, 1), u"[전기이월]"_s);
    QCOMPARE(cell(w, cbBalance, 1), u"38000"_s);
    QVERIFY(g->IsLocked(cbAcnt, 1));
    // The rows are the carried row, the three July entries by date, and the input row.
    QCOMPARE(gridColumn(g, cbAcnt), (QStringList{u""_s, u"매출"_s, u"주유비"_s, u"식대"_s, u""_s}));
    QCOMPARE(gridColumn(g, cbTypeName),
             (QStringList{u""_s, u"현금"_s, u"비씨카드"_s, u"현금"_s, u"현금"_s}));
    // Running balances: 38000 + 30000 = 68000, then − 45000 = 23000, then + 5000 = 28000. The
    // input row has none.
    QCOMPARE(gridColumn(g, cbBalance),
             (QStringList{u"38000"_s, u"68000"_s, u"23000"_s, u"28000"_s, u""_s}));
    QCOMPARE(cell(w, cbOutlay, 2), QString());
    // The total counts only the listed entries, 30000 + 5000. The carried amount is not included.
    QCOMPARE(w->spTotal->GetText(cbIncome, 1), u"35000"_s);
    QCOMPARE(w->spTotal->GetText(cbDate, 1), u"[합 계]"_s);
    // The input row: today's date and type 1; the cursor on its account cell.
    QCOMPARE(cell(w, cbDate, 5), u"2010-07-20"_s);
    QCOMPARE(cell(w, cbType, 5), u"1"_s);
    QCOMPARE(cell(w, cbSection, 5), u"현금"_s);
    QCOMPARE(g->ActiveCol(), int(cbAcnt));
    QCOMPARE(g->ActiveRow(), 5);
}

void TestCashBookWindow::filters_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // carried is the balance before "from". In the type-over-section row, starting at 2010-05-11
    // carries entry 1's 50000 alone, and no entry falls in the period.
    QTest::addColumn<QString>("carried");
    QTest::addColumn<QStringList>("accounts");
    // Entry 2 is the only cash entry before July, giving −12000, because entry 1 uses a bank type.
    QTest::newRow("cash section") << 1 << 0 << QDate(2010, 7, 1) << QDate(2010, 7, 20)
                                  << u"-12000"_s << QStringList{u""_s, u"매출"_s, u"식대"_s, u""_s};
    // The type 국민통장 wins over the section 카드.
    QTest::newRow("type over section") << 3 << -2 << QDate(2010, 5, 11) << QDate(2010, 7, 20)
                                       << u"50000"_s << QStringList{u""_s, u""_s};
    // With the dates reversed nothing is listed. The carried balance covers everything before
    // 07-20: 50000 − 12000 + 30000 − 45000 + 5000 = 28000.
    QTest::newRow("reversed period") << 0 << 0 << QDate(2010, 7, 20) << QDate(2010, 7, 1)
                                     << u"28000"_s << QStringList{u""_s, u""_s};
}

void TestCashBookWindow::filters()
{
    QFETCH(int, section);
    QFETCH(int, typeIndex);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, carried);
    QFETCH(QStringList, accounts);
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    w->cmbStlSec->setCurrentIndex(section);
    // setCurrentIndex does not emit activated, which QComboBox sends only for a user's choice, so
    // it is emitted by hand.
    emit w->cmbStlSec->activated(section);
    if (typeIndex == -2) {
        // A type of another section chosen by its list.
        w->cmbStlDtl->addItem(u"국민통장"_s, 2);
        w->cmbStlDtl->setCurrentIndex(w->cmbStlDtl->count() - 1);
    } else {
        w->cmbStlDtl->setCurrentIndex(typeIndex);
    }
    // Changing the section alone does not query.
    QCOMPARE(w->spList->MaxRows(), 5);
    w->DTPicker[0]->setDate(from);
    w->DTPicker[1]->setDate(to);
    goTo(w, cbAcnt, w->spList->MaxRows());
    // F5 runs the query with the section, type and dates set above. It is pressed from the input
    // row's account cell.
    key(Qt::Key_F5);
    QCOMPARE(cell(w, cbBalance, 1), carried);
    QCOMPARE(gridColumn(w->spList, cbAcnt), accounts);
}

void TestCashBookWindow::typedAccountCreatesEntry()
{
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // Left without Enter the typed name is the account, unasked.
    typeHere(u"O'Brien 식대"_s);
    key(Qt::Key_Tab);
    QVERIFY(f.env.prompt.shown.isEmpty());
    // Code 6 follows the five loaded entries. The entry takes the input row's date and type 1,
    // with an empty description and zero amounts.
    QCOMPARE(entry(6), u"2010-07-20|1|O'Brien 식대||0.0|0.0"_s);
    // The input row becomes entry 6 in row 5, and a new empty input row 6 appears. The cursor
    // stays on row 5, at the description.
    QCOMPARE(cell(w, cbCode, 5), u"6"_s);
    QCOMPARE(w->spList->MaxRows(), 6);
    QCOMPARE(w->spList->ActiveRow(), 5);
    QCOMPARE(w->spList->ActiveCol(), int(cbDetail));
    QCOMPARE(cell(w, cbAcnt, 6), QString());
    // Tab has left the grid; back in it the description is typed.
    w->spList->setFocus();
    typeHere(u"it's"_s);
    key(Qt::Key_Return);
    // Return stores the description and moves to the income cell. Without an amount, the balance
    // is still 28000.
    QCOMPARE(entry(6), u"2010-07-20|1|O'Brien 식대|it's|0.0|0.0"_s);
    QCOMPARE(w->spList->ActiveCol(), int(cbIncome));
    QCOMPARE(cell(w, cbBalance, 5), u"28000"_s);
}

void TestCashBookWindow::inputRowRefusals_data()
{
    QTest::addColumn<int>("col");
    QTest::newRow("description") << int(cbDetail);
    QTest::newRow("income") << int(cbIncome);
    QTest::newRow("outlay") << int(cbOutlay);
}

void TestCashBookWindow::inputRowRefusals()
{
    QFETCH(int, col);
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // The input row is the last row, here row 5.
    const int input = w->spList->MaxRows();
    // Into the input row from above: the cursor goes to its account cell.
    goTo(w, col, 2);
    w->spList->SetActiveCell(col, input);
    QCOMPARE(w->spList->ActiveCol(), int(cbAcnt));
    // Along the input row itself the cells can be reached, but not saved.
    w->spList->SetActiveCell(col, input);
    QCOMPARE(w->spList->ActiveCol(), col);
    typeHere(u"700"_s);
    key(Qt::Key_Return);
    // Typing there is refused with the enter-account-first message: the cell is cleared, the
    // cursor returns to the account, and the five entries stay five.
    QCOMPARE(f.env.prompt.lastText(), u"계정을 먼저 입력하세요."_s);
    QCOMPARE(cell(w, col, input), QString());
    QCOMPARE(w->spList->ActiveCol(), int(cbAcnt));
    QCOMPARE(CountRows(u"cashbook"_s).value(), 5L);
}

void TestCashBookWindow::dateTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("one digit") << u"5"_s << u"2010-07-05"_s;
    QTest::newRow("two digits") << u"15"_s << u"2010-07-15"_s;
    // Four digits are month and day, with the year 2010.
    QTest::newRow("month and day") << u"0228"_s << u"2010-02-28"_s;
    // 0231 is no date: the entry keeps 2010-07-01 and a message is shown.
    QTest::newRow("not a date") << u"0231"_s << u""_s;
}

void TestCashBookWindow::dateTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // An entry's date, then the input row's date that follows the last one typed.
    goTo(w, cbDate, 2);
    typeHere(typed);
    key(Qt::Key_Return);
    if (stored.isEmpty()) {
        QCOMPARE(entry(3).left(10), u"2010-07-01"_s);
        QCOMPARE(cell(w, cbDate, 2), u"2010-07-01"_s);
        QVERIFY(!f.env.prompt.shown.isEmpty());
        return;
    }
    QCOMPARE(entry(3).left(10), stored);
    QCOMPARE(cell(w, cbDate, 2), stored);
    // 0228 moves the entry into a past month, so the closing rows must match afterwards.
    QCOMPARE(transferMismatches(), QString());
    // The input row keeps its date; the one after the next entry takes it.
    goTo(w, cbAcnt, w->spList->MaxRows());
    typeHere(u"잡비"_s);
    key(Qt::Key_Tab);
    // The new entry is dated today. After typing "15", for example, the input row that follows it
    // shows 2010-07-15.
    QCOMPARE(entry(6).left(10), u"2010-07-20"_s);
    QCOMPARE(cell(w, cbDate, w->spList->MaxRows()), stored);
}

void TestCashBookWindow::newestRowEnterPaths_data()
{
    QTest::addColumn<QString>("income");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("inputRow");
    QTest::newRow("income skips the outlay") << u"5000"_s << int(cbAcnt) << true;
    QTest::newRow("no income goes on to the outlay") << u""_s << int(cbOutlay) << false;
}

void TestCashBookWindow::newestRowEnterPaths()
{
    QFETCH(QString, income);
    QFETCH(int, col);
    QFETCH(bool, inputRow);
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // Of the three accounts, only 매출 starts with this letter, so the pick window lists one.
    pickOnlyAccount(this, u"매"_s);
    QCOMPARE(w->spList->ActiveCol(), int(cbDetail));
    typeHere(u"고철"_s);
    key(Qt::Key_Return);
    QCOMPARE(w->spList->ActiveCol(), int(cbIncome));
    typeHere(income);
    key(Qt::Key_Return);
    // With an income, Return skips the outlay and lands on the input row's account cell. With
    // none, it stops on the outlay of the same entry, one row above the input row.
    QCOMPARE(w->spList->ActiveCol(), col);
    QCOMPARE(w->spList->ActiveRow(), inputRow ? w->spList->MaxRows() : w->spList->MaxRows() - 1);
    // An empty income is stored as 0, read back as "0.0".
    QCOMPARE(entry(6),
             u"2010-07-20|1|매출|고철|"_s + (income.isEmpty() ? u"0"_s : income) + u".0|0.0"_s);
}

// With an expense account the income cell is locked: Enter passes it on to
// the outlay, and what is typed there is the outlay, also when the cursor
// stands on the locked income cell.
void TestCashBookWindow::expenseEntryTypesTheOutlay()
{
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // The new entry sits just above the input row, and with 식대 its income cell is locked.
    pickOnlyAccount(this, u"식"_s);
    const int row = w->spList->MaxRows() - 1;
    QCOMPARE(w->spList->ActiveCol(), int(cbDetail));
    QVERIFY(w->spList->IsLocked(cbIncome, row));
    typeHere(u"점심"_s);
    key(Qt::Key_Return);
    QCOMPARE(w->spList->ActiveCol(), int(cbOutlay));
    QCOMPARE(w->spList->ActiveRow(), row);
    typeHere(u"7000"_s);
    key(Qt::Key_Return);
    // 7000 is stored as the outlay, and the income stays 0.
    QCOMPARE(entry(6), u"2010-07-20|1|식대|점심|0.0|7000.0"_s);

    // On the locked income cell itself: Enter moves on, typing goes there.
    goTo(w, cbIncome, row);
    key(Qt::Key_Return);
    QCOMPARE(w->spList->ActiveCol(), int(cbOutlay));
    QCOMPARE(w->spList->ActiveRow(), row);
    goTo(w, cbIncome, row);
    // With the locked income cell current, 8000 replaces the outlay and the income cell stays
    // blank.
    typeHere(u"8000"_s);
    key(Qt::Key_Return);
    QCOMPARE(entry(6), u"2010-07-20|1|식대|점심|0.0|8000.0"_s);
    QCOMPARE(cell(w, cbIncome, row), QString());
}

void TestCashBookWindow::pastMonthEditsKeepClosingBalances()
{
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // Starting in May adds entries 1 and 2 to the list, so past months can be edited from the
    // grid.
    w->DTPicker[0]->setDate(QDate(2010, 5, 1));
    goTo(w, cbAcnt, w->spList->MaxRows());
    key(Qt::Key_F5);
    // Rows: carried, 05-10, 06-30, three of July, input.
    QCOMPARE(cell(w, cbCode, 2), u"1"_s);
    // Entry 1's income in May, a past month, goes from 50000 to 80000.
    goTo(w, cbIncome, 2);
    typeHere(u"80000"_s);
    key(Qt::Key_Return);
    goTo(w, cbDate, 3);
    // An eight-digit date is read as year, month and day, so entry 2 moves from June 30 to
    // 2010-04-02.
    typeHere(u"20100402"_s);
    key(Qt::Key_Return);
    QVERIFY(CountRows(u"transfer"_s).value() >= 2);
    QCOMPARE(transferMismatches(), QString());
    // The entries up to May are now 80000 from entry 1 and −12000 from entry 2, now in April:
    // 68000.
    QCOMPARE(GetValue(u"SELECT amount FROM transfer WHERE sMonth = '2010-05'"_s).value().toDouble(),
             68000.0);
    // The moved row stays where it was until the next query, its balance too.
    QCOMPARE(cell(w, cbDate, 3), u"2010-04-02"_s);
    // The 68000 is the running balance after the income edit: 80000 − 12000.
    QCOMPARE(cell(w, cbBalance, 3), u"68000"_s);
}

void TestCashBookWindow::pickedAccountFitsAmounts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("lockedCol");
    // 07-10 식대 holds an income of 5000; an expense account moves it across.
    QTest::newRow("expense account")
        << 4 << u"주유"_s << u"주유비"_s << u"주유비|0.0|5000.0"_s << int(cbIncome);
    // 07-05 주유비 holds an outlay: Enter on its own name picks it again and
    // keeps the outlay.
    QTest::newRow("same account again")
        << 3 << u""_s << u"주유비"_s << u"주유비|0.0|45000.0"_s << int(cbIncome);
    // 매출 is a section 0 account. Picking it moves entry 4's 45000 outlay to income and locks the
    // outlay cell.
    QTest::newRow("income account")
        << 3 << u"매출"_s << u"매출"_s << u"매출|45000.0|0.0"_s << int(cbOutlay);
}

void TestCashBookWindow::pickedAccountFitsAmounts()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, account);
    QFETCH(QString, stored);
    QFETCH(int, lockedCol);
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // The entry code is read from the grid first, so the database check follows the same entry
    // whatever the grid shows later.
    const qint64 code = cell(w, cbCode, row).toLongLong();
    goTo(w, cbAcnt, row);
    bool picked = false;
    onModal<frmCashFindAcnt>(this, [&](frmCashFindAcnt *pick) {
        // If a check fails, the pick window is rejected, so no modal is left open to stall the
        // test.
        const auto closeAnyway = qScopeGuard([pick] {
            if (pick->isVisible())
                pick->reject();
        });
        QTRY_COMPARE(pick->spList->MaxRows(), 1);
        QCOMPARE(pick->spList->GetText(1, 1), account);
        picked = true;
        QTest::keyClick(pick->spList, Qt::Key_Return);
    });
    if (!typed.isEmpty()) {
        // Ctrl+A selects the current account text so the typed word replaces it. With nothing
        // typed, Return searches on the name already there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeHere(typed);
    }
    key(Qt::Key_Return);
    QVERIFY(picked);
    QCOMPARE(GetValue(u"SELECT AcntName || '|' || income || '|' || outlay FROM cashbook WHERE "
                      "code = ?"_s,
                      {code})
                 .value()
                 .toString(),
             stored);
    QCOMPARE(cell(w, cbAcnt, row), account);
    QVERIFY(w->spList->IsLocked(lockedCol, row));
    // After the pick, the cursor moves on to the description of the same row.
    QCOMPARE(w->spList->ActiveCol(), int(cbDetail));
    QCOMPARE(w->spList->ActiveRow(), row);
}

void TestCashBookWindow::accountDeclinedStoresNothing()
{
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // Nothing matches: the registration question, answered No. The name the
    // clerk declined to register is not taken: no entry, the cell as it was,
    // the cursor still on it.
    f.env.prompt.answers.enqueue(vbNo);
    typeHere(u"없는계정"_s);
    key(Qt::Key_Return);
    QCOMPARE(f.env.prompt.lastTitle(), u"계정등록"_s);
    // g_bAcntPickOK is false after No, and true further down after a new account is saved.
    QVERIFY(!g_bAcntPickOK);
    QCOMPARE(CountRows(u"cashbook"_s).value(), 5L);
    QCOMPARE(cell(w, cbAcnt, w->spList->MaxRows()), QString());
    QCOMPARE(w->spList->ActiveCol(), int(cbAcnt));
    QCOMPARE(w->spList->ActiveRow(), w->spList->MaxRows());

    // On an entry, the declined name leaves its account as it was.
    f.env.prompt.answers.enqueue(vbNo);
    goTo(w, cbAcnt, 4);
    // Ctrl+A selects 식대 in row 4, entry 5, so the unknown name replaces it.
    key(Qt::Key_A, Qt::ControlModifier);
    typeHere(u"없는계정"_s);
    key(Qt::Key_Return);
    QCOMPARE(f.env.prompt.lastTitle(), u"계정등록"_s);
    QCOMPARE(entry(5), u"2010-07-10|1|식대||5000.0|0.0"_s);
    QCOMPARE(cell(w, cbAcnt, 4), u"식대"_s);
    QCOMPARE(w->spList->ActiveCol(), int(cbAcnt));
    QCOMPARE(w->spList->ActiveRow(), 4);

    // Yes: the new-account dialog starts with the typed name; saved, it is
    // handed back at once.
    goTo(w, cbAcnt, w->spList->MaxRows());
    // The answer is queued before the question comes, and the prompt takes queued answers in
    // order.
    f.env.prompt.answers.enqueue(vbYes);
    onModal<frmCashEditAcnt>(this, [&](frmCashEditAcnt *dlg) {
        QCOMPARE(dlg->htField->Text(), u"새계정"_s);
        QCOMPARE(dlg->windowTitle(), u"새 계정 등록"_s);
        // F2 saves the dialog, and the saved name goes straight into the entry.
        QTest::keyClick(dlg->htField, Qt::Key_F2);
    });
    typeHere(u"새계정"_s);
    key(Qt::Key_Return);
    QVERIFY(g_bAcntPickOK);
    QCOMPARE(entry(6), u"2010-07-20|1|새계정||0.0|0.0"_s);
    // The new account gets code 4, after the three loaded, in section 0.
    QCOMPARE(GetValue(u"SELECT name || '|' || section FROM accounts WHERE code = 4"_s)
                 .value()
                 .toString(),
             u"새계정|0"_s);
}

void TestCashBookWindow::refusedAmountKeepsTheCursor_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("stored");
    // Rows: carried, 07-01 매출 30000, 07-05 주유비 45000 outlay, 07-10 식대
    // 5000 (the newest entry), input.
    QTest::newRow("income of an entry") << int(cbIncome) << 2 << u"60000000.0|0.0"_s;
    QTest::newRow("outlay of an entry") << int(cbOutlay) << 3 << u"0.0|60000000.0"_s;
    // Row 4 is the newest entry, where Return after an income would otherwise jump to the input
    // row.
    QTest::newRow("income of the newest entry") << int(cbIncome) << 4 << u"60000000.0|0.0"_s;
}

// An amount beyond the limit is refused in its cell, and the cursor stays
// there: the amount typed again is stored where it was meant to go, never as
// the outlay beside it or as the account of a new entry.
void TestCashBookWindow::refusedAmountKeepsTheCursor()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, stored);
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // The code and the stored entry are read before typing, so both checks follow the same entry.
    const qint64 code = cell(w, cbCode, row).toLongLong();
    const QString before = entry(code);
    goTo(w, col, row);
    key(Qt::Key_A, Qt::ControlModifier);
    // Fifteen nines exceed the amount limit, and Money::numberLimitText is the message expected.
    typeHere(u"999999999999999"_s);
    key(Qt::Key_Return);
    QCOMPARE(f.env.prompt.lastText(), Money::numberLimitText());
    QCOMPARE(entry(code), before);
    QCOMPARE(w->spList->ActiveCol(), col);
    QCOMPARE(w->spList->ActiveRow(), row);

    // The cursor is still on the refused cell, so typing again replaces its text.
    key(Qt::Key_A, Qt::ControlModifier);
    typeHere(u"60000000"_s);
    key(Qt::Key_Return);
    QCOMPARE(GetValue(u"SELECT income || '|' || outlay FROM cashbook WHERE code = ?"_s, {code})
                 .value()
                 .toString(),
             stored);
    // Still five entries: the retyped amount did not become the account of a new entry.
    QCOMPARE(CountRows(u"cashbook"_s).value(), 5L);
}

void TestCashBookWindow::typePick()
{
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    // Row 2 is entry 3, paid in cash.
    goTo(w, cbTypeName, 2);
    onModal<frmCashFindSTL>(this, [&](frmCashFindSTL *pick) {
        // The typed word filters; 카드 types only.
        QTRY_COMPARE(pick->spList->MaxRows(), 1);
        // Column 3 of the pick window holds the type name.
        QCOMPARE(pick->spList->GetText(3, 1), u"비씨카드"_s);
        QTest::keyClick(pick->spList, Qt::Key_Return);
    });
    typeHere(u"비씨"_s);
    key(Qt::Key_Return);
    // ctype is the second field of entry(), and it is 3 after the pick.
    QCOMPARE(entry(3).section(QLatin1Char('|'), 1, 1), u"3"_s);
    QCOMPARE(cell(w, cbSection, 2), u"카드"_s);
    QCOMPARE(cell(w, cbTypeName, 2), u"비씨카드"_s);
}

namespace
{
// A key pressed as a user does: once the window is active, into the box
// that holds its keyboard.
void pressInWindow(QWidget *window, Qt::Key key)
{
    // Waits until the window is active and holds focus. A key sent earlier could reach the window
    // below it.
    QTRY_VERIFY(window->isActiveWindow() && window->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), key);
}
} // namespace

void TestCashBookWindow::typeWindowDelete_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    // The cash type is refused as a built-in code, and the card type because entry 4 uses it. Only
    // the added unused type asks Yes or No, and only Yes deletes it.
    QTest::newRow("cash, the delivered type")
        << u"현금"_s << 0 << u"기본코드 '현금'은 삭제 할 수 없습니다."_s << false;
    QTest::newRow("a type entries use")
        << u"비씨"_s << 0 << u"「현금출납장」에서 사용중"_s << false;
    QTest::newRow("an unused type, Yes")
        << u"신한"_s << int(vbYes) << u"[신한통장]를 정말로 삭제 하시겠습니까?"_s << true;
    QTest::newRow("an unused type, No")
        << u"신한"_s << int(vbNo) << u"[신한통장]를 정말로 삭제 하시겠습니까?"_s << false;
}

void TestCashBookWindow::typeWindowDelete()
{
    QFETCH(QString, word);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    Fixture f;
    // Type 38 is in section 2 and used by no entry.
    QVERIFY(ExecScriptOnFile(
        f.env.dbFile(),
        u"INSERT INTO stltypes (code, section, name) VALUES (38, 2, '신한통장')"_s));
    frmCashbook *w = openBook();
    QVERIFY(w);
    // Entry 4, paid by card.
    const QString typeBefore = cell(w, cbTypeName, 3);
    const long typesBefore = CountRows(u"stltypes"_s, QString()).value();
    // No answer is queued when no question is expected.
    if (answer)
        f.env.prompt.answers.enqueue(answer);
    goTo(w, cbTypeName, 3);
    bool shown = false;
    onModal<frmCashFindSTL>(this, [&](frmCashFindSTL *pick) {
        const auto closeAnyway = qScopeGuard([pick] {
            if (pick->isVisible())
                pick->btnClose->click();
        });
        QTRY_COMPARE(pick->spList->MaxRows(), 1);
        const int promptsBefore = int(f.env.prompt.shown.size());
        // F4 deletes the listed type, and exactly one message must follow.
        pressInWindow(pick, Qt::Key_F4);
        QCOMPARE(int(f.env.prompt.shown.size()), promptsBefore + 1);
        QVERIFY2(f.env.prompt.lastText().contains(message), qPrintable(f.env.prompt.lastText()));
        // The buttons are Yes/No exactly when an answer was queued.
        QCOMPARE(f.env.prompt.shown.last().request.buttons == PromptButtons::YesNo, answer != 0);
        QCOMPARE(pick->spList->MaxRows(), deleted ? 0 : 1);
        shown = true;
    });
    typeHere(word);
    key(Qt::Key_Return);
    QVERIFY(shown);
    // Only the Yes case removes a stltypes row.
    QCOMPARE(CountRows(u"stltypes"_s, QString()).value(), typesBefore - (deleted ? 1 : 0));
    // Closed without a choice: the entry keeps its type.
    QCOMPARE(cell(w, cbTypeName, 3), typeBefore);
    QCOMPARE(entry(4).section(QLatin1Char('|'), 1, 1), u"3"_s);
}

void TestCashBookWindow::typeWindowAddsAtBottom()
{
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    goTo(w, cbTypeName, 2);
    bool added = false;
    onModal<frmCashFindSTL>(this, [&](frmCashFindSTL *pick) {
        const auto closeAnyway = qScopeGuard([pick] {
            if (pick->isVisible())
                pick->btnClose->click();
        });
        QTRY_COMPARE(pick->spList->MaxRows(), 1);
        // Two types in a row with the continue box; the dialog stays open
        // and empties its name after each.
        onModal<frmCashEditSTL>(this, [&](frmCashEditSTL *dlg) {
            // The edit dialog opens with the 통장 section already chosen.
            QCOMPARE(dlg->cmbGubun->currentText(), u"통장"_s);
            QVERIFY(dlg->ChkContinueAdd->isVisible());
            dlg->ChkContinueAdd->setChecked(true);
            // Each F2 saves one name. With the continue box ticked, the dialog stays open and its
            // field is emptied after each save.
            for (const QString &name : {u"농협통장"_s, u"우리통장"_s}) {
                typeOver(dlg->htField, name);
                QTest::keyClick(dlg->htField, Qt::Key_F2);
                QVERIFY(dlg->isVisible());
                QCOMPARE(dlg->htField->Text(), QString());
            }
            dlg->btnClose->click();
        });
        pressInWindow(pick, Qt::Key_F2);
        // The new types follow the existing one in the order added, and the cursor sits on the
        // last.
        QCOMPARE(gridColumn(pick->spList, 3),
                 (QStringList{u"국민통장"_s, u"농협통장"_s, u"우리통장"_s}));
        QCOMPARE(pick->spList->ActiveRow(), 3);
        added = true;
        // The added row is handed back like any other.
        QTest::keyClick(pick->spList, Qt::Key_Return);
    });
    typeHere(u"통장"_s);
    key(Qt::Key_Return);
    QVERIFY(added);
    const qint64 code =
        GetValue(u"SELECT code FROM stltypes WHERE name = '우리통장' AND section = 2"_s)
            .value()
            .toLongLong();
    QVERIFY(code >= 38);
    // 농협통장 is saved exactly once; saving the second name did not repeat the first.
    QCOMPARE(CountRows(u"stltypes"_s, u"name = '농협통장' AND section = 2"_s).value(), 1L);
    QCOMPARE(cell(w, cbTypeName, 2), u"우리통장"_s);
    // Entry 3 now carries the code of 우리통장, looked up by name and section 2.
    QCOMPARE(entry(3).section(QLatin1Char('|'), 1, 1), QString::number(code));
}

void TestCashBookWindow::accountList_data()
{
    QTest::addColumn<int>("gubun");   // 0 income, 1 outlay, 2 all
    QTest::addColumn<int>("section"); // "구분" index, 0 all
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("rows");
    // A subtotal follows each account of two or more rows, unless it is the
    // only one listed.
    const QString sub = u"[소 계]"_s, total = u"[합 계]"_s;
    // By account: 매출 50000 + 30000 = 80000. 식대 gives income 5000 and outlay 12000. 주유비 has one row
    // and no subtotal. Totals are 85000 and 57000. Empty amounts stay blank in entry rows, but
    // show 0 in subtotals.
    QTest::newRow("all, by account with subtotals")
        << 2 << 0 << QString() << QString()
        << QStringList{u"매출|2010-05-10|국민통장|5월분|50000|"_s,
                       u"매출|2010-07-01|현금||30000|"_s,
                       sub + u"||||80000|0"_s,
                       u"식대|2010-06-30|현금|점심||12000"_s,
                       u"식대|2010-07-10|현금||5000|"_s,
                       sub + u"||||5000|12000"_s,
                       u"주유비|2010-07-05|비씨카드|||45000"_s,
                       total + u"||||85000|57000"_s};
    // With income only, 식대 has a single row, so no subtotal follows it, and the outlay total is 0.
    QTest::newRow("income only") << 0 << 0 << QString() << QString()
                                 << QStringList{
                                        u"매출|2010-05-10|국민통장|5월분|50000|"_s,
                                        u"매출|2010-07-01|현금||30000|"_s, sub + u"||||80000|0"_s,
                                        u"식대|2010-07-10|현금||5000|"_s, total + u"||||85000|0"_s};
    QTest::newRow("outlay of cards")
        << 1 << 3 << QString() << QString()
        << QStringList{u"주유비|2010-07-05|비씨카드|||45000"_s, total + u"||||0|45000"_s};
    QTest::newRow("one type over the section")
        << 2 << 2 << u"국민통장"_s << QString()
        << QStringList{u"매출|2010-05-10|국민통장|5월분|50000|"_s, total + u"||||50000|0"_s};
    // Only 식대 matches "식". Its subtotal is left out as the only account listed, and the total
    // follows.
    QTest::newRow("a typed account")
        << 2 << 0 << QString() << u"식"_s
        << QStringList{u"식대|2010-06-30|현금|점심||12000"_s, u"식대|2010-07-10|현금||5000|"_s,
                       total + u"||||5000|12000"_s};
}

void TestCashBookWindow::accountList()
{
    QFETCH(int, gubun);
    QFETCH(int, section);
    QFETCH(QString, type);
    QFETCH(QString, account);
    QFETCH(QStringList, rows);
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    bool listed = false;
    // The handler runs when btnSel opens the list window below.
    onModal<frmCashbookList>(this, [&](frmCashbookList *list) {
        const auto closeAnyway = qScopeGuard([list] {
            if (list->isVisible())
                list->btnClose->click();
        });
        QCOMPARE(list->windowTitle(), u"현금출납 조회"_s);
        // Opens on this month.
        QCOMPARE(list->DTPicker[0]->date(), QDate(2010, 7, 1));
        QCOMPARE(list->DTPicker[1]->date(), QDate(2010, 7, 20));
        // The list opens on this month and starts from May here, so entry 1 is included.
        list->DTPicker[0]->setDate(QDate(2010, 5, 1));
        list->optGubun[gubun]->click();
        if (section > 0) {
            // Focus plus an emitted activated imitates a user's choice of the section, which
            // refills the type list.
            list->cmbStlSec->setFocus();
            list->cmbStlSec->setCurrentIndex(section);
            emit list->cmbStlSec->activated(section);
        }
        if (!type.isEmpty())
            list->cmbStlDtl->setCurrentIndex(list->cmbStlDtl->findText(type));
        if (!account.isEmpty())
            typeOver(list->cmbAcnt->lineEdit(), account);
        list->btnView->click();
        // The six columns are account, date, type, description, income and outlay.
        QCOMPARE(gridRows(list->spList, 6), rows);
        listed = true;
    });
    QTest::mouseClick(w->btnSel, Qt::LeftButton);
    QVERIFY(listed);
}

void TestCashBookWindow::accountListChoices()
{
    Fixture f;
    // An account of the entries that the account list lacks, and one the
    // entries never use.
    QVERIFY(ExecScriptOnFile(f.env.dbFile(),
                             u"INSERT INTO cashbook (sDate, ctype, AcntName, income) VALUES "
                             u"('2010-07-11', 1, '잡수입', 700);"
                             "INSERT INTO accounts (name, section) VALUES ('미사용', 1);"_s));
    frmCashbook *w = openBook();
    QVERIFY(w);
    bool listed = false;
    onModal<frmCashbookList>(this, [&](frmCashbookList *list) {
        const auto closeAnyway = qScopeGuard([list] {
            if (list->isVisible())
                list->btnClose->click();
        });
        QStringList items;
        for (int i = 0; i < list->cmbAcnt->count(); ++i)
            items << list->cmbAcnt->itemText(i);
        // The combo lists a blank first, then the names the entries use. 잡수입 appears though it is
        // missing from accounts; 미사용 is left out though registered, because no entry uses it.
        QCOMPARE(items, (QStringList{QString(), u"매출"_s, u"식대"_s, u"잡수입"_s, u"주유비"_s}));
        listed = true;
    });
    QTest::mouseClick(w->btnSel, Qt::LeftButton);
    QVERIFY(listed);
}

void TestCashBookWindow::totalsExactAndNeverBlank_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("entries"); // income amounts of 매출, then 식대
    QTest::addColumn<QString>("subtotal");
    // total is the exact sum. In the first case, 94428377282.1961 + 98929138194.8831 =
    // 193357515477.0792, and adding 92071041954.3807 gives 285428557431.4599.
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("shownTotal");
    // Added as doubles these three come to ….4600.
    QTest::newRow("four decimals, to the 1/10,000")
        << 4 << u"94428377282.1961 98929138194.8831 | 92071041954.3807"_s << u"193357515477.0792"_s
        << u"285428557431.4599"_s << u"285,428,557,431.4599"_s;
    // Amounts at the limit round past it when shown without decimals: they
    // are still shown and summed.
    QTest::newRow("amounts at the limit shown whole")
        << 0 << u"99999999999.9999 99999999999.9999 | 13333434457"_s << u"200000000000"_s
        << u"213333434457"_s << u"213,333,434,457"_s;
    // 11 × 99999999999 = 1099999999989 for 매출, plus 5 for 식대. In the case above, two
    // 99999999999.9999 sum to 199999999999.9998, shown whole as 200000000000; adding 13333434457
    // gives 213333434456.9998, shown as 213333434457.
    QTest::newRow("sums beyond one amount's limit")
        << 0
        << u"99999999999 99999999999 99999999999 99999999999 99999999999 99999999999 "
           "99999999999 99999999999 99999999999 99999999999 99999999999 | 5"_s
        << u"1099999999989"_s << u"1099999999994"_s << u"1,099,999,999,994"_s;
}

// The cash book's totals and the list's subtotals and totals add the
// entries exactly and always show their sum, also beyond the largest amount
// one entry may hold.
void TestCashBookWindow::totalsExactAndNeverBlank()
{
    QFETCH(int, decimals);
    QFETCH(QString, entries);
    QFETCH(QString, subtotal);
    QFETCH(QString, total);
    QFETCH(QString, shownTotal);
    Fixture f;
    // The guard sets 0 back even when a check fails, so later tests are not run with these
    // decimals.
    g_lAmountDecimals = decimals;
    const auto keepDecimals = qScopeGuard([] { g_lAmountDecimals = 0; });
    // The loaded entries are deleted first, so the sums cover only the amounts below. All are
    // dated 2010-07-02, inside the default period.
    QString sql = u"DELETE FROM cashbook;"_s;
    // " | " separates the 매출 amounts from the 식대 ones; within each part, amounts are separated by
    // single spaces.
    const QStringList accounts = entries.split(u" | "_s);
    for (int a = 0; a < accounts.size(); ++a) {
        for (const QString &amount : accounts[a].split(QLatin1Char(' ')))
            sql += u"INSERT INTO cashbook (sDate, ctype, AcntName, income) VALUES "
                   "('2010-07-02', 1, '%1', %2);"_s.arg(a == 0 ? u"매출"_s : u"식대"_s, amount);
    }
    QVERIFY(ExecScriptOnFile(f.env.dbFile(), sql));
    frmCashbook *w = openBook();
    QVERIFY(w);
    // GetText is the exact stored sum, and DisplayText is the same number with grouping.
    QCOMPARE(w->spTotal->GetText(cbIncome, 1), total);
    QCOMPARE(w->spTotal->DisplayText(cbIncome, 1), shownTotal);
    bool listed = false;
    onModal<frmCashbookList>(this, [&](frmCashbookList *list) {
        const auto closeAnyway = qScopeGuard([list] {
            if (list->isVisible())
                list->btnClose->click();
        });
        SpreadGrid *g = list->spList;
        const int rows = g->MaxRows();
        QCOMPARE(g->GetText(1, rows), u"[합 계]"_s);
        QCOMPARE(g->GetText(5, rows), total);
        QCOMPARE(g->DisplayText(5, rows), shownTotal);
        // For n 매출 amounts there are n − 1 spaces, so its entries fill rows 1 to n and its
        // subtotal is row n + 1. With two amounts, that is row 3. Every row above it must show
        // something.
        const int sub = accounts[0].count(QLatin1Char(' ')) + 2;
        for (int r = 1; r < sub; ++r)
            QVERIFY2(!g->DisplayText(5, r).isEmpty(), qPrintable(QString::number(r)));
        QCOMPARE(g->GetText(1, sub), u"[소 계]"_s);
        QCOMPARE(g->GetText(5, sub), subtotal);
        listed = true;
    });
    QTest::mouseClick(w->btnSel, Qt::LeftButton);
    QVERIFY(listed);
}

void TestCashBookWindow::noSortOnHeaderClick()
{
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    const QStringList before = gridColumn(w->spList, cbAcnt);
    QHeaderView *header = w->spList->horizontalHeader();
    // Header sections count from 0 while grid columns count from 1. 5 pixels into the section
    // falls on the account header.
    const int x = header->sectionViewportPosition(cbAcnt - 1) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QCOMPARE(gridColumn(w->spList, cbAcnt), before);
}

namespace
{
// Every column of the totals stands under the list's column of that number
// and shows its sum whole, never "#" in place of the digits.
void checkTotalsUnderList(frmCashbook *w)
{
    for (int c = 1; c <= w->spList->MaxCols(); ++c) {
        // Hidden columns are skipped, and every shown column of the totals must match the list's
        // width.
        if (!w->spList->ColHidden(c))
            QCOMPARE(w->spTotal->ColWidth(c), w->spList->ColWidth(c));
    }
    for (int c : {cbIncome, cbOutlay})
        QCOMPARE(w->spTotal->ShownText(c, 1), w->spTotal->DisplayText(c, 1));
    QCOMPARE(w->spTotal->ShownText(cbDate, 1), u"[합 계]"_s);
}
} // namespace

// The total row stays readable and under the list's columns: a sum wider
// than its column widens it, a column widened in the list widens the total
// too, a column cannot be narrowed below its sum, and the widths kept in the
// layout file are the total's as well when the window opens again.
void TestCashBookWindow::totalRowFollowsTheList()
{
    Fixture f;
    // Ten entries of the largest amount, each in both columns.
    QVERIFY(ExecScriptOnFile(f.env.dbFile(),
                             u"INSERT INTO cashbook (sDate, ctype, AcntName, income, outlay)"
                             " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                             " WHERE i < 10) SELECT '2010-07-02', 1, '매출', 99999999999,"
                             " 99999999999 FROM n;"_s));
    frmCashbook *w = openBook();
    QVERIFY(w);
    // 10 × 99999999999 = 999999999990, plus the July incomes 30000 + 5000, gives 1000000034990.
    QCOMPARE(w->spTotal->DisplayText(cbIncome, 1), u"1,000,000,034,990"_s);
    checkTotalsUnderList(w);

    QHeaderView *header = w->spList->horizontalHeader();
    // The income column is widened by 80 pixels in the list, and the total must follow.
    const int wide = header->sectionSize(cbIncome - 1) + 80;
    header->resizeSection(cbIncome - 1, wide);
    QCOMPARE(header->sectionSize(cbIncome - 1), wide);
    checkTotalsUnderList(w);
    // Asking for 10 pixels is refused down to the pixel width of the outlay total's text.
    header->resizeSection(cbOutlay - 1, 10);
    QCOMPARE(header->sectionSize(cbOutlay - 1),
             w->spList->ColWidthToPixels(w->spTotal->TextColWidth(cbOutlay, 1)));
    checkTotalsUnderList(w);

    // Closing and reopening reads the widths back from the layout file, so the widened income
    // column must return.
    w->btnClose->click();
    QTRY_VERIFY(!frmCashbook::instance());
    w = openBook();
    QVERIFY(w);
    QCOMPARE(w->spList->horizontalHeader()->sectionSize(cbIncome - 1), wide);
    checkTotalsUnderList(w);
}

void TestCashBookWindow::deleteKey_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rowsAfter");
    // Neither the carried row nor the input row is an entry, so F4 only shows the select message.
    // The carried row is reached at its date cell.
    QTest::newRow("carried row") << 1 << 0 << u"삭제할 자료를 선택하세요."_s << 5;
    QTest::newRow("input row") << 5 << 0 << u"삭제할 자료를 선택하세요."_s << 5;
    QTest::newRow("entry, no") << 3 << int(vbNo) << u"선택된 자료를 정말로 삭제 하시겠습니까?"_s
                               << 5;
    // Row 3 is entry 4, the 45000 outlay. Deleting it leaves balances of 38000, 68000 and 68000 +
    // 5000 = 73000, and an outlay total of 0.
    QTest::newRow("entry, yes") << 3 << int(vbYes) << u"선택된 자료를 정말로 삭제 하시겠습니까?"_s
                                << 4;
}

void TestCashBookWindow::deleteKey()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(int, rowsAfter);
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    if (answer)
        f.env.prompt.answers.enqueue(answer);
    goTo(w, row == 1 ? cbDate : cbDetail, row);
    key(Qt::Key_F4);
    // The first message shown is checked, whether or not a question followed.
    QCOMPARE(f.env.prompt.shown.first().request.text, message);
    QCOMPARE(w->spList->MaxRows(), rowsAfter);
    // The database loses a row only in the Yes case.
    QCOMPARE(CountRows(u"cashbook"_s).value(), rowsAfter == 4 ? 4L : 5L);
    if (rowsAfter == 4) {
        QCOMPARE(gridColumn(w->spList, cbBalance),
                 (QStringList{u"38000"_s, u"68000"_s, u"73000"_s, u""_s}));
        QCOMPARE(w->spTotal->GetText(cbOutlay, 1), u"0"_s);
    }
}

void TestCashBookWindow::rebuildButton()
{
    Fixture f;
    frmCashbook *w = openBook();
    QVERIFY(w);
    f.env.prompt.answers.enqueue(vbYes);
    // btnRecCal asks before rebuilding, and the queued Yes confirms.
    QTest::mouseClick(w->btnRecCal, Qt::LeftButton);
    QVERIFY(
        f.env.prompt.shown.first().request.text.startsWith(u"                    [잔액 재정리]"_s));
    QCOMPARE(f.env.prompt.lastText(), u"잔액 재정리를 완료 하였습니다."_s);
    // Two rows: 2010-05 and 2010-06, the past months from the first entry's on, with July being
    // the current month.
    QCOMPARE(CountRows(u"transfer"_s).value(), 2L);
    QCOMPARE(transferMismatches(), QString());
}

void TestCashBookWindow::printAndExport()
{
    Fixture f;
    // The preview object is global. The guard deletes it and clears the pointer even if a check
    // fails.
    g_cFpPreview = new cFpPreview;
    g_cFpPreview->SetAppName(g_sAppTitle);
    const auto dropPreview = qScopeGuard([] {
        delete g_cFpPreview;
        g_cFpPreview = nullptr;
    });
    frmCashbook *w = openBook();
    QVERIFY(w);
    bool previewed = false;
    onModal<FrmSPPrint_Preview>(this, [&](FrmSPPrint_Preview *preview) {
        previewed = true;
        // The print settings are checked while the preview is open; the header must carry the
        // query period.
        QCOMPARE(w->spList->PrintSettings().orientation, 2);
        QVERIFY(
            w->spList->PrintSettings().header.contains(u"( 검색기간: 2010-07-01 - 2010-07-20 )"_s));
        preview->close();
    });
    // F7 opens the print preview, and the handler closes it.
    key(Qt::Key_F7);
    QVERIFY(previewed);
    // F8 exports. The launcher records the one file opened, which must not be empty.
    key(Qt::Key_F8);
    QCOMPARE(f.env.launcher.opened.size(), 1);
    QVERIFY(QFileInfo(f.env.launcher.opened.first()).size() > 0);
}

QTEST_MAIN(TestCashBookWindow)
#include "tst_cashbookwindow.moc"
