/*
 * Exercises SpreadGrid through its own API and through real key, mouse and input-method events:
 * sizing, number cells, header addressing, how later settings override earlier ones, row and
 * column insertion, editing, signals, sorting, tick boxes, search, recalculation and painting.
 * HostWindow holds one grid, and its keysReached list records the keys the grid lets pass to the
 * window. makeEntryGrid builds the editing grid that most key tests start from; those tests expect
 * it to leave cell 1,1 active and editing. SpreadGrid calls take 1-based (col, row), while Qt view
 * calls take 0-based (row, col), so cell c,r is model()->index(r - 1, c - 1). Each test builds its
 * own grid, and each _data table runs its test once per row.
 */
#include "controls/SpreadGrid.h"
#include "controls/SpreadModel.h"
#include "platform/Fonts.h"
#include "RecordingPaintDevice.h"
#include "TestEnv.h"

#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// A window holding one grid, as the list and entry windows do; it records
// the keys that reach it past the grid.
class HostWindow : public QWidget
{
public:
    // Builds a window whose only content is the grid, in a vertical layout, so the grid fills a
    // fixed 800 x 500 window.
    HostWindow()
    {
        auto *layout = new QVBoxLayout(this);
        grid = new SpreadGrid(this);
        layout->addWidget(grid);
        resize(800, 500);
    }
    // Owned by the window through Qt parenting; the tests never delete it.
    SpreadGrid *grid;
    // Qt passes a key event the focused grid ignores on to its parent, so this list holds exactly
    // the keys the grid did not take, in the order they arrived.
    QList<int> keysReached;

protected:
    // Records the key without calling the base handler, so these keys go no further.
    void keyPressEvent(QKeyEvent *event) override { keysReached.append(event->key()); }
};

// QTest runs each private slot below as a test, and runs each slot with a matching _data slot once
// per row of that table.
class TstSpreadGrid : public QObject
{
    Q_OBJECT

private:
    // An entry grid: 3 columns (text, number, number), 5 rows, the active cell
    // always editing and typing replacing the text.
    void makeEntryGrid(HostWindow &w)
    {
        // Five rows by three columns. Column 1 keeps the default cell type, and columns 2 and 3
        // become numbers.
        SpreadGrid *g = w.grid;
        g->SetMaxCols(3);
        g->SetMaxRows(5);
        // Column 2 to column 3 with row -1 is the block of every row in those columns; the number
        // settings below go to that block while block mode is on.
        g->SetCol(2);
        g->SetCol2(3);
        g->SetRow(-1);
        g->SetRow2(-1);
        g->SetBlockMode(true);
        g->SetCellType(CellTypeNumber);
        g->SetTypeNumberShowSep(true);
        // Block mode ends after the block's own settings. The edit settings that follow, permanent
        // editing and replace-on-type, are made with block mode off.
        g->SetBlockMode(false);
        g->SetEditModePermanent(true);
        g->SetEditModeReplace(true);
        w.show();
        // Keyboard focus and edit mode need an active window, so showing and waiting come before
        // setFocus and SetActiveCell.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        g->setFocus();
        // Puts the cursor on the top-left text cell. With permanent edit mode the cell is then in
        // edit mode, which focusLeavingEndsEdit relies on when it types without moving first.
        g->SetActiveCell(1, 1);
    }

private slots:
    void columnWidthFollowsTheFont_data();
    void columnWidthFollowsTheFont();
    void numberCells_data();
    void numberCells();
    void headerAddressing();
    void lastAssignmentWins();
    void insertDeleteKeepSheetSize();
    void insertDeleteColsMoveSpans_data();
    void insertDeleteColsMoveSpans();
    void typingReplacesAndEnterMoves();
    void lockedCellCannotBeEdited();
    void escapeRestoresText();
    void keyDownComesFirst();
    void fKeysReachTheWindow();
    void handlerMovesWinOverGridMove();
    void leaveCellCancel();
    void sortByHeaderClick();
    void checkBoxCells();
    void search_data();
    void search();
    void redrawOffFillsAndRecalculates();
    void columnWidthChangeByUser();
    void mouseEvents();
    void hangulTyping();
    void otherCellTypes();
    void focusLeavingEndsEdit();
    void arrowsPassHiddenRows();
    void extendedRowSelection();
    void formulaChangeIsReported();
    void numbersNeverCut_data();
    void numbersNeverCut();
};

// The width column is in the grid's own width units, not pixels. With the 9-point program font,
// 9.25 is the width given to a ten-character date and 11.83 the width given to a
// thirteen-character mobile number.
void TstSpreadGrid::columnWidthFollowsTheFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("fontLast"); // the font set after the widths
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("text");
    // The family the program's windows use; font substitutions are installed before any font is
    // built from it.
    const QString program = QStringLiteral("굴림");
    QTest::newRow("date in the building list")
        << program << 9 << false << 9.25 << QStringLiteral("2026-12-15");
    QTest::newRow("mobile number in the customer list")
        << program << 9 << false << 11.83 << QStringLiteral("010-9876-5432");
    QTest::newRow("larger font") << program << 12 << false << 11.83
                                 << QStringLiteral("010-9876-5432");
    // The font here is set after SetColWidth, so the pixel width must be worked out again when the
    // font changes, not only when the width is set.
    QTest::newRow("wider font, set after the widths")
        << QStringLiteral("DejaVu Sans") << 10 << true << 9.25 << QStringLiteral("2026-12-15");
}

// A column holds the digits and hyphens it is sized for in whatever font the
// grid shows, with the cell's inner spacing (2 px left, 3 px right).
void TstSpreadGrid::columnWidthFollowsTheFont()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, fontLast);
    QFETCH(double, width);
    QFETCH(QString, text);
    // Runs before any QFont is made, so every font below uses the substitutions.
    InstallFontSubstitutions();
    SpreadGrid g;
    // With fontLast false the font is already set when SetColWidth converts units to pixels.
    if (!fontLast)
        g.setFont(QFont(family, points));
    g.SetMaxCols(2);
    g.SetMaxRows(1);
    g.SetColWidth(1, width);
    g.SetText(1, 1, text);
    // Setting the font after the width and text makes the column follow a later font change.
    if (fontLast)
        g.setFont(QFont(family, points));
    // The pixel width the text needs plus 5 px of inner spacing (2 left, 3 right). For example, a
    // 70 px advance needs 75 px. Grid column 1 is view column 0.
    const int need = QFontMetrics(g.font()).horizontalAdvance(text) + 5;
    QVERIFY2(need <= g.columnWidth(0),
             qPrintable(QStringLiteral("%1 > %2").arg(need).arg(g.columnWidth(0))));
}

void TstSpreadGrid::numberCells_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << 0 << "1234" << true << "1234"
                           << "1,234";
    QTest::newRow("separators typed") << 0 << "1,234,567" << true << "1234567"
                                      << "1,234,567";
    QTest::newRow("negative decimals") << 2 << "-1234.5" << true << "-1234.50"
                                       << "-1,234.50";
    QTest::newRow("half rounds up") << 0 << "1234.5" << true << "1235"
                                    << "1,235";
    QTest::newRow("largest") << 0 << "999999999999" << true << "999999999999"
                             << "999,999,999,999";
    QTest::newRow("smallest") << 0 << "-999999999999" << true << "-999999999999"
                              << "-999,999,999,999";
    QTest::newRow("too large") << 0 << "1000000000000" << false << "77"
                               << "77";
    QTest::newRow("not a number") << 0 << "abc" << false << "77"
                                  << "77";
    QTest::newRow("empty") << 0 << "" << true << ""
                           << "";
}

void TstSpreadGrid::numberCells()
{
    QFETCH(int, decimals);
    QFETCH(QString, input);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    // A 2 x 2 grid. Only column 2 (row -1 means all its rows) is a number column.
    SpreadGrid g;
    g.SetMaxCols(2);
    g.SetMaxRows(2);
    g.SetCol(2);
    g.SetRow(-1);
    g.SetCellType(CellTypeNumber);
    g.SetTypeNumberDecPlaces(decimals);
    g.SetTypeNumberShowSep(true);
    // The limits are twelve nines, the largest and smallest rows of the table, so one more digit
    // is outside.
    g.SetTypeNumberMin(-999999999999.0);
    g.SetTypeNumberMax(999999999999.0);
    // Seeds the cell, so a refused input can be seen to leave the earlier value in place.
    QVERIFY(g.SetText(2, 1, QStringLiteral("77")));

    // SetText reports whether the cell took the input.
    QCOMPARE(g.SetText(2, 1, input), accepted);
    // GetText gives the stored plain value, and DisplayText gives the formatted one with
    // separators and fixed decimals.
    QCOMPARE(g.GetText(2, 1), text);
    QCOMPARE(g.DisplayText(2, 1), shown);
    // A text cell beside it keeps what it was given.
    g.SetText(1, 1, QStringLiteral("1,234"));
    QCOMPARE(g.GetText(1, 1), QStringLiteral("1,234"));
}

// With two header rows, SpreadGrid::SpreadHeader names the top header row and SpreadHeader + 1
// names the next one, which is also row 0. Column 0 is the row-header column, and (0, 0) is the
// corner.
void TstSpreadGrid::headerAddressing()
{
    SpreadGrid g;
    g.SetMaxCols(3);
    g.SetMaxRows(2);
    g.SetColHeaderRows(2);
    g.SetText(0, 0, QStringLiteral("No"));
    // Top header row of column 1.
    g.SetText(1, SpreadGrid::SpreadHeader, QStringLiteral("체적수금현황"));
    g.SetText(1, 0, QStringLiteral("거래처"));
    // Written through SpreadHeader + 1 and read back through row 0: both names reach the same row
    // while there are two header rows.
    g.SetText(2, SpreadGrid::SpreadHeader + 1, QStringLiteral("금액"));

    QCOMPARE(g.GetText(0, 0), QStringLiteral("No"));
    QCOMPARE(g.GetText(1, SpreadGrid::SpreadHeader), QStringLiteral("체적수금현황"));
    // Row 0 is the header row right above the data.
    QCOMPARE(g.GetText(1, SpreadGrid::SpreadHeader + 1), QStringLiteral("거래처"));
    QCOMPARE(g.GetText(2, 0), QStringLiteral("금액"));
    // A row-header cell not given a text shows its row number; data row 2 shows "2" until text is
    // set.
    QCOMPARE(g.GetText(0, 2), QStringLiteral("2"));
    g.SetText(0, 2, QStringLiteral("Line 2"));
    QCOMPARE(g.GetText(0, 2), QStringLiteral("Line 2"));

    // Growing the header keeps row 0 where it is.
    g.SetColHeaderRows(3);
    // The new header row is added at the top. The text written to row 0 stays there, and the old
    // top row becomes SpreadHeader + 1.
    QCOMPARE(g.GetText(1, 0), QStringLiteral("거래처"));
    QCOMPARE(g.GetText(1, SpreadGrid::SpreadHeader + 1), QStringLiteral("체적수금현황"));

    QString text;
    // Row 3 is past MaxRows (2), so the out-parameter form of GetText returns false and leaves the
    // string empty.
    QVERIFY(!g.GetText(3, 1, text));
    QCOMPARE(text, QString());
}

// Lock and back-colour settings stack in the order they are made. The later setting wins for the
// cells it covers, whether it is a column, a row or the whole sheet.
void TstSpreadGrid::lastAssignmentWins()
{
    SpreadGrid g;
    g.SetMaxCols(3);
    g.SetMaxRows(4);
    // Whole sheet locked, then one column opened, as the tick-list look does.
    g.SetCol(-1);
    g.SetRow(-1);
    g.SetLock(true);
    g.SetCol(2);
    g.SetLock(false);
    QVERIFY(g.IsLocked(1, 3));
    QVERIFY(!g.IsLocked(2, 3));

    // A row set afterwards wins over the column in that row only.
    g.SetCol(-1);
    g.SetRow(3);
    g.SetLock(true);
    // Applies to row 3 as a whole, including column 2.
    g.SetBackColor(QColor(225, 225, 225));
    QVERIFY(g.IsLocked(2, 3));
    QVERIFY(!g.IsLocked(2, 2));
    QCOMPARE(g.BackColorAt(2, 3), QColor(225, 225, 225));

    // The column set again wins over the row.
    g.SetCol(2);
    g.SetRow(-1);
    g.SetLock(false);
    QVERIFY(!g.IsLocked(2, 3));

    // A block colours its cells only.
    g.SetCol(1);
    g.SetRow(1);
    g.SetCol2(2);
    g.SetRow2(2);
    // Cells (1,1) to (2,2) as one block. Block mode is turned off right after, so later calls
    // address single columns and rows again.
    g.SetBlockMode(true);
    g.SetBackColor(QColor(0, 0, 255));
    g.SetBlockMode(false);
    QCOMPARE(g.BackColorAt(2, 2), QColor(0, 0, 255));
    // Column 3 lies outside the block and keeps the default white.
    QCOMPARE(g.BackColorAt(3, 2), QColor(Qt::white));

    // Rows added later take the sheet and column settings.
    g.SetMaxRows(6);
    QVERIFY(g.IsLocked(1, 6));
    QVERIFY(!g.IsLocked(2, 6));
}

// Rows 1 to 4 hold r1 to r4 and 10 to 40, and row 5 sums column 2 (100). Row and column moves are
// checked against this layout.
void TstSpreadGrid::insertDeleteKeepSheetSize()
{
    SpreadGrid g;
    g.SetMaxCols(2);
    g.SetMaxRows(5);
    for (int r = 1; r <= 4; ++r) {
        g.SetText(1, r, QStringLiteral("r%1").arg(r));
        g.SetText(2, r, QString::number(r * 10));
    }
    // R1C2:R4C2 means rows 1 to 4 of column 2.
    g.SetFormula(2, 5, QStringLiteral("SUM(R1C2:R4C2)"));
    QCOMPARE(g.GetText(2, 5), QStringLiteral("100"));
    g.SetRowHeight(2, 30);

    // Growing first keeps every row; the sum's range grows with the rows.
    g.SetMaxRows(6);
    // Rows 3 to 5 move down one. The sum moves to row 6, and its range grows to R5 because the new
    // row is inside it. Row 2's height of 30 stays with row 2.
    g.InsertRows(3, 1);
    QCOMPARE(g.MaxRows(), 6);
    QCOMPARE(g.GetText(1, 4), QStringLiteral("r3"));
    QCOMPARE(g.FormulaAt(2, 6), QStringLiteral("SUM(R1C2:R5C2)"));
    QCOMPARE(g.RowHeight(2), 30.0);
    g.SetText(2, 3, QStringLiteral("5"));
    // 10 + 20 + 5 + 30 + 40 = 105, which shows the new row is inside the grown range.
    QCOMPARE(g.GetText(2, 6), QStringLiteral("105"));

    // Without growing, the last row falls off.
    g.InsertRows(1, 1);
    QCOMPARE(g.MaxRows(), 6);
    QCOMPARE(g.GetText(1, 2), QStringLiteral("r1"));
    QCOMPARE(g.GetText(1, 6), QStringLiteral("r4"));

    // Deleting leaves an empty row at the end.
    g.DeleteRows(1, 2);
    QCOMPARE(g.MaxRows(), 6);
    QCOMPARE(g.GetText(1, 1), QStringLiteral("r2"));
    QCOMPARE(g.GetText(1, 6), QString());
    QCOMPARE(g.DataRowCnt(), 4);

    // A sum over another sum's cell, further down, waits for that sum.
    g.SetFormula(1, 1, QStringLiteral("SUM(R1C2:R5C2)"));
    g.SetFormula(2, 5, QStringLiteral("SUM(R1C2:R4C2)"));
    QCOMPARE(g.GetText(2, 5), QStringLiteral("95"));
    QCOMPARE(g.GetText(1, 1), QStringLiteral("190"));
}

using SpanList = QList<QList<int>>; // {col, row, cols, rows} each

// Each span is {col, row, cols, rows} on a six-column sheet. For example, inserting one column at
// 1 without growing moves {5,1,2,1} to columns 6 to 7, past the edge, so that span disappears.
// {4,2,3,2} covers 4 to 6, moves to 5 to 7 and is cut to {5,2,2,2}. Row 0 spans are column-header
// spans.
void TstSpreadGrid::insertDeleteColsMoveSpans_data()
{
    QTest::addColumn<SpanList>("before");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("grow"); // one more column first, as the print preview does
    QTest::addColumn<SpanList>("after");

    QTest::newRow("insert at a span's first column moves it")
        << SpanList{{3, 1, 2, 2}} << true << 3 << 1 << true << SpanList{{4, 1, 2, 2}};
    QTest::newRow("insert left of every span, header span too")
        << SpanList{{1, 2, 2, 1}, {2, 0, 3, 1}} << true << 1 << 1 << true
        << SpanList{{2, 2, 2, 1}, {3, 0, 3, 1}};
    // Columns 2 to 4 gain two columns inserted at 3, so the span becomes five wide.
    QTest::newRow("insert inside a span widens it")
        << SpanList{{2, 1, 3, 1}} << true << 3 << 2 << false << SpanList{{2, 1, 5, 1}};
    QTest::newRow("insert right of a span leaves it")
        << SpanList{{1, 1, 2, 1}} << true << 3 << 1 << false << SpanList{{1, 1, 2, 1}};
    QTest::newRow("insert pushes a span off the sheet's edge")
        << SpanList{{5, 1, 2, 1}, {4, 2, 3, 2}} << true << 1 << 1 << false
        << SpanList{{5, 2, 2, 2}};
    QTest::newRow("delete left of a span moves it")
        << SpanList{{4, 1, 2, 1}} << false << 2 << 1 << false << SpanList{{3, 1, 2, 1}};
    QTest::newRow("delete inside a span narrows it")
        << SpanList{{2, 1, 3, 1}} << false << 3 << 1 << false << SpanList{{2, 1, 2, 1}};
    QTest::newRow("delete a span's first column")
        << SpanList{{2, 3, 3, 1}} << false << 2 << 1 << false << SpanList{{2, 3, 2, 1}};
    // Cols 2 to 3 are deleted with the whole first span. The span at 5 moves left two, to 3.
    QTest::newRow("delete every column of a span") << SpanList{{2, 1, 2, 2}, {5, 1, 2, 1}} << false
                                                   << 2 << 2 << false << SpanList{{3, 1, 2, 1}};
}

void TstSpreadGrid::insertDeleteColsMoveSpans()
{
    QFETCH(SpanList, before);
    QFETCH(bool, insert);
    QFETCH(int, col);
    QFETCH(int, count);
    QFETCH(bool, grow);
    QFETCH(SpanList, after);

    HostWindow w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(6);
    g->SetMaxRows(4);
    for (int c = 1; c <= 6; ++c) {
        // Each column gets an ID c1 to c6 and each cell the text "col-row", so moved columns can
        // be recognised afterwards.
        g->SetColID(c, QStringLiteral("c%1").arg(c));
        for (int r = 1; r <= 4; ++r)
            g->SetText(c, r, QStringLiteral("%1-%2").arg(c).arg(r));
    }
    for (const auto &s : before)
        g->AddCellSpan(s[0], s[1], s[2], s[3]);
    // Column 0 is the row-header column; its colour must not move when data columns do.
    g->SetBackColor(0, 2, QColor(Qt::red)); // a row header cell's own look
    if (grow)
        g->SetMaxCols(7);
    // Read after the optional growth. Inserting or deleting must not change the column count.
    const int cols = g->MaxCols();
    if (insert)
        g->InsertCols(col, count);
    else
        g->DeleteCols(col, count);

    SpanList got;
    // The spans are read straight from the model, in the order it keeps them.
    for (const auto &s : g->spreadModel()->spans())
        got.append(QList<int>{s.col, s.row, s.cols, s.rows});
    QCOMPARE(got, after);
    // The view merges the same cells.
    for (const auto &s : after) {
        // Header-row spans (row 0) have no view cell; view merges are checked for data spans only,
        // at 0-based (row - 1, col - 1).
        if (s[1] < 1)
            continue;
        QCOMPARE(g->columnSpan(s[1] - 1, s[0] - 1), s[2]);
        QCOMPARE(g->rowSpan(s[1] - 1, s[0] - 1), s[3]);
    }
    // Texts and column identifiers moved with their columns.
    QCOMPARE(g->MaxCols(), cols);
    // Insert at 3, count 1: column 4 now holds what column 3 held, and column 3 is the new empty
    // one. Delete at 2, count 1: column 2 holds column 3's content, and the last column (6) is
    // left empty.
    const int moved = insert ? col + count : col;
    const int from = insert ? col : col + count;
    QCOMPARE(g->ColID(moved), QStringLiteral("c%1").arg(from));
    QCOMPARE(g->GetText(moved, 2), QStringLiteral("%1-2").arg(from));
    const int empty = insert ? col : cols;
    QCOMPARE(g->GetText(empty, 2), QString());
    QCOMPARE(g->ColID(empty), QString());
    // The row header column stays with what it was given.
    QCOMPARE(g->BackColorAt(0, 2), QColor(Qt::red));
}

// Records edit-mode and leave-cell events as strings so their order can be compared.
// EditModeChanged gives col, row, mode (1 entering, 0 leaving) and whether the text changed.
void TstSpreadGrid::typingReplacesAndEnterMoves()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    g->SetText(1, 1, QStringLiteral("old"));
    // Moves away and back, so the cell re-enters edit mode holding "old" before typing starts.
    g->SetActiveCell(2, 1);
    g->SetActiveCell(1, 1);

    QStringList events;
    connect(g, &SpreadGrid::EditModeChanged, this, [&](int c, int r, int mode, bool changed) {
        events << QStringLiteral("edit %1,%2 %3 %4").arg(c).arg(r).arg(mode).arg(changed);
    });
    connect(g, &SpreadGrid::LeaveCell, this, [&](int c, int r, int nc, int nr, bool &) {
        events << QStringLiteral("leave %1,%2>%3,%4").arg(c).arg(r).arg(nc).arg(nr);
    });
    QSignalSpy changes(g, &SpreadGrid::Change);

    QVERIFY(g->EditMode());
    QTest::keyClicks(g, QStringLiteral("new"));
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->GetText(1, 1), QStringLiteral("new"));
    // Enter ends the edit of 1,1 with a change, reports leaving for 2,1, then starts editing 2,1
    // with no change yet. Enter moves right, not down.
    QCOMPARE(events, QStringList({QStringLiteral("edit 1,1 0 1"), QStringLiteral("leave 1,1>2,1"),
                                  QStringLiteral("edit 2,1 1 0")}));
    QCOMPARE(changes.count(), 1);

    // A number typed with the keyboard is kept as its plain value.
    events.clear();
    QTest::keyClicks(g, QStringLiteral("1234567"));
    // Down commits the number cell and moves to 2,2. The value is stored without separators and
    // shown with them.
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->GetText(2, 1), QStringLiteral("1234567"));
    QCOMPARE(g->DisplayText(2, 1), QStringLiteral("1,234,567"));
    QCOMPARE(g->ActiveRow(), 2);
    QCOMPARE(g->ActiveCol(), 2);

    // Leaving a cell without typing reports no change.
    events.clear();
    QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Left);
    // Up from 2,2 ends its edit unchanged (changed 0), and Left then lands on 1,1, so the last
    // event is the edit start there.
    QCOMPARE(events.at(0), QStringLiteral("edit 2,2 0 0"));
    QCOMPARE(g->ActiveCol(), 1);
    QCOMPARE(g->ActiveRow(), 1);
    QCOMPARE(events.last(), QStringLiteral("edit 1,1 1 0"));
    QCOMPARE(g->GetText(2, 1), QStringLiteral("1234567"));

    // Enter in the last column goes on to the first column of the next row.
    g->SetActiveCell(3, 1);
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->ActiveCol(), 1);
    QCOMPARE(g->ActiveRow(), 2);
}

void TstSpreadGrid::lockedCellCannotBeEdited()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    g->SetText(1, 2, QStringLiteral("fixed"));
    // Locking only cell 1,2 keeps it out of edit mode even though edit mode is permanent for the
    // grid.
    g->SetLock(1, 2, true);
    QSignalSpy edits(g, &SpreadGrid::EditModeChanged);

    g->SetActiveCell(1, 2);
    QVERIFY(!g->EditMode());
    QTest::keyClicks(g, QStringLiteral("xyz"));
    QTest::keyClick(g, Qt::Key_F2);
    // View index (1, 0) is cell 1,2. Typing, F2 and a double-click are each tried, and none may
    // start an edit there.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {},
                       g->visualRect(g->model()->index(1, 0)).center());
    QCOMPARE(g->GetText(1, 2), QStringLiteral("fixed"));
    // Each recorded EditModeChanged is checked; none may name column 1, row 2.
    for (const auto &e : edits)
        QVERIFY(!(e.at(0).toInt() == 1 && e.at(1).toInt() == 2));

    // A static text cell is as closed as a locked one.
    g->SetCellType(1, 3, CellTypeStaticText);
    g->SetText(1, 3, QStringLiteral("label"));
    g->SetActiveCell(1, 3);
    QTest::keyClicks(g, QStringLiteral("q"));
    QCOMPARE(g->GetText(1, 3), QStringLiteral("label"));
}

void TstSpreadGrid::escapeRestoresText()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    g->SetText(1, 1, QStringLiteral("keep"));
    // Moves away and back, so cell 1,1 starts editing with "keep" loaded.
    g->SetActiveCell(1, 2);
    g->SetActiveCell(1, 1);
    QTest::keyClicks(g, QStringLiteral("gone"));
    QTest::keyClick(g, Qt::Key_Escape);
    // Escape drops the typed text, but edit mode stays on because it is permanent. Down then
    // leaves with the old text kept.
    QVERIFY(g->EditMode());
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->GetText(1, 1), QStringLiteral("keep"));
}

void TstSpreadGrid::keyDownComesFirst()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    QList<QPair<int, int>> keys;
    // KeyDown passes the key code by reference together with a shift state. From the checks below,
    // Ctrl gives 2 and Ctrl+Shift gives 3. Setting the key to 0 stops the grid's own action for
    // that key; 40 is the code compared for the down arrow.
    connect(g, &SpreadGrid::KeyDown, this, [&](int &key, int shift) {
        keys.append({key, shift});
        if (key == 40 && shift == 0 && g->ActiveRow() == 3)
            key = 0; // the window takes this one
    });
    g->SetActiveCell(2, 2);
    QTest::keyClick(g, Qt::Key_Down);
    // The handler sees row 2 on the first Down and lets it move. On row 3 it zeroes the code, so
    // the second Down stays on row 3.
    QCOMPARE(g->ActiveRow(), 3);
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->ActiveRow(), 3);
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    // 70 is the code delivered for the F key.
    QCOMPARE(keys.last(), qMakePair(70, 2));
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(keys.last(), qMakePair(70, 3));
    // Ctrl + letter types nothing into the cell.
    QCOMPARE(g->GetText(2, 3), QString());
}

void TstSpreadGrid::fKeysReachTheWindow()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    QList<int> keyDowns;
    // Lists every key code KeyDown reports; the last check expects 119 after F8.
    connect(g, &SpreadGrid::KeyDown, this, [&](int &key, int) { keyDowns.append(key); });
    QVERIFY(g->EditMode());
    QTest::keyClicks(g, QStringLiteral("ab"));
    QTest::keyClick(g, Qt::Key_F5);
    QTest::keyClick(g, Qt::Key_F8);
    // Only the two function keys reach the window; the typed letters stay in the grid.
    QCOMPARE(w.keysReached, QList<int>({Qt::Key_F5, Qt::Key_F8}));
    QCOMPARE(keyDowns.last(), 119);

    // The same without a cell in edit mode.
    g->SetLock(1, 4, true);
    g->SetActiveCell(1, 4);
    // The locked cell keeps the grid out of edit mode, so F3 is tried without an editor open.
    QVERIFY(!g->EditMode());
    QTest::keyClick(g, Qt::Key_F3);
    QCOMPARE(w.keysReached.last(), int(Qt::Key_F3));
}

void TstSpreadGrid::handlerMovesWinOverGridMove()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    // Down first puts the cursor on column 2 of the row; the grid then moves
    // down from there.
    auto keyConn = connect(g, &SpreadGrid::KeyDown, this, [&](int &key, int) {
        if (key == 40)
            g->SetActiveCell(2, g->ActiveRow());
    });
    g->SetActiveCell(3, 1);
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->ActiveCol(), 2);
    QCOMPARE(g->ActiveRow(), 2);
    // Disconnected, so the second handler below is seen alone.
    disconnect(keyConn);

    // An end-of-edit handler that moves the cursor itself overrides the
    // grid's own move.
    connect(g, &SpreadGrid::EditModeChanged, this, [&](int c, int r, int mode, bool changed) {
        // Runs only when editing in column 1 ends with a change. It moves to column 3, two rows
        // down: from 1,1 this is 3,3, not the 2,1 that Enter would give.
        if (mode == 0 && changed && c == 1)
            g->SetActiveCell(3, r + 2);
    });
    g->SetActiveCell(1, 1);
    QTest::keyClicks(g, QStringLiteral("x"));
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->ActiveCol(), 3);
    QCOMPARE(g->ActiveRow(), 3);
    // The cell the handler chose is in edit mode, because edit mode is permanent.
    QVERIFY(g->EditMode());
}

void TstSpreadGrid::leaveCellCancel()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    // Cancels any move whose new row is 4; other moves go ahead.
    connect(g, &SpreadGrid::LeaveCell, this,
            [&](int, int, int, int newRow, bool &cancel) { cancel = newRow == 4; });
    g->SetActiveCell(1, 3);
    // From row 3, Down would go to row 4 and is cancelled; the cell stays in edit mode. Up to row
    // 2 is allowed.
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->ActiveRow(), 3);
    QVERIFY(g->EditMode());
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->ActiveRow(), 2);
}

// Rows 1 to 4 hold names and numbers, and row 5 holds a total. Row 2 ("d") is hidden, to see that
// the hidden state moves with its row.
void TstSpreadGrid::sortByHeaderClick()
{
    HostWindow w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(2);
    g->SetMaxRows(5);
    g->SetCol(2);
    g->SetRow(-1);
    g->SetCellType(CellTypeNumber);
    const QStringList names = {QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("a"),
                               QStringLiteral("c")};
    const QStringList values = {QStringLiteral("20"), QStringLiteral("1000"), QStringLiteral("300"),
                                QStringLiteral("4")};
    for (int r = 1; r <= 4; ++r) {
        g->SetText(1, r, names[r - 1]);
        g->SetText(2, r, values[r - 1]);
    }
    g->SetText(1, 5, QStringLiteral("[합 계]"));
    g->SetFormula(2, 5, QStringLiteral("SUM(R1C2:R4C2)"));
    g->SetRowHidden(2, true); // "d"
    // 1 lets a header click sort by that column; 0 turns this off.
    g->SetUserColAction(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy before(g, &SpreadGrid::BeforeUserSort);
    QSignalSpy after(g, &SpreadGrid::AfterUserSort);

    QHeaderView *header = g->horizontalHeader();
    // View section 1 is grid column 2; the point is 5 px inside the header.
    const QPoint col2(header->sectionViewportPosition(1) + 5, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, col2);
    auto column = [&](int c) {
        QStringList out;
        for (int r = 1; r <= g->MaxRows(); ++r)
            out << g->GetText(c, r);
        return out;
    };
    // Numbers sort by value; the total row stays last.
    QCOMPARE(column(2),
             QStringList({QStringLiteral("4"), QStringLiteral("20"), QStringLiteral("300"),
                          QStringLiteral("1000"), QStringLiteral("1324")}));
    // Names move with their numbers, and "d" (1000) lands on row 4, which now is the hidden row.
    QCOMPARE(column(1), QStringList({QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a"),
                                     QStringLiteral("d"), QStringLiteral("[합 계]")}));
    QVERIFY(g->RowHidden(4));
    QVERIFY(!g->RowHidden(2));
    QCOMPARE(before.count(), 1);
    QCOMPARE(after.count(), 1);

    // A second click on the same header sorts descending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, col2);
    QCOMPARE(column(2),
             QStringList({QStringLiteral("1000"), QStringLiteral("300"), QStringLiteral("20"),
                          QStringLiteral("4"), QStringLiteral("1324")}));

    // Without the user column action a click does not sort.
    g->SetUserColAction(0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, 5));
    // With sorting off, the click on column 1 changes nothing, and column 1 keeps the descending
    // order from before: d, a, b, c.
    QCOMPARE(column(1), QStringList({QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("b"),
                                     QStringLiteral("c"), QStringLiteral("[합 계]")}));
}

void TstSpreadGrid::checkBoxCells()
{
    HostWindow w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(2);
    g->SetMaxRows(3);
    g->SetCol(1);
    g->SetRow(-1);
    // Column 1 becomes tick boxes, and cell 1,3 is locked.
    g->SetCellType(CellTypeCheckBox);
    g->SetLock(1, 3, true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QList<QList<int>> clicks;
    // ButtonClicked gives col, row and the new state: 1 when ticked, 0 when cleared.
    connect(g, &SpreadGrid::ButtonClicked, this, [&](int c, int r, int down) {
        clicks.append({c, r, down});
    });

    auto cellCenter = [&](int c, int r) {
        return g->visualRect(g->model()->index(r - 1, c - 1)).center();
    };
    // Each click flips the stored text between "1" and "0".
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCenter(1, 1));
    QCOMPARE(g->GetText(1, 1), QStringLiteral("1"));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCenter(1, 1));
    QCOMPARE(g->GetText(1, 1), QStringLiteral("0"));
    QCOMPARE(clicks, QList<QList<int>>({{1, 1, 1}, {1, 1, 0}}));

    // Space ticks the active cell; a locked tick box does not change.
    g->SetActiveCell(1, 2);
    // Space ticks the active box and also emits ButtonClicked; it makes the third entry counted
    // below.
    QTest::keyClick(g, Qt::Key_Space);
    QCOMPARE(g->GetText(1, 2), QStringLiteral("1"));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCenter(1, 3));
    // The locked box stays empty and emits nothing, so the count is still 3.
    QCOMPARE(g->GetText(1, 3), QString());
    QCOMPARE(clicks.size(), 3);

    // Ticks set by the program read back the same way.
    g->SetText(1, 3, QStringLiteral("1"));
    QCOMPARE(g->GetText(1, 3), QStringLiteral("1"));
}

// SearchRow returns the column of the first match in the given row after column 'after', and
// SearchCol returns a row; -1 means no match. Flags 0 needs the whole cell to match, ignoring
// case; 2 accepts part of a cell. In row 1, "가스" whole is only column 3, while "스" partly matches
// column 1 first.
void TstSpreadGrid::search_data()
{
    QTest::addColumn<bool>("byRow");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("found");

    QTest::newRow("row whole") << true << 1 << 0 << "가스" << 0 << 3;
    QTest::newRow("row whole ignores case") << true << 1 << 0 << "GAS" << 0 << 2;
    QTest::newRow("row partial") << true << 1 << 0 << "스" << 2 << 1;
    QTest::newRow("row after the match") << true << 1 << 3 << "가스" << 0 << -1;
    QTest::newRow("row whole no partial hit") << true << 1 << 0 << "가" << 0 << -1;
    // Number cell 2,2 holds 1234 and shows 1,234; both forms find it.
    QTest::newRow("number as shown") << true << 2 << 0 << "1,234" << 0 << 2;
    QTest::newRow("number as value") << true << 2 << 0 << "1234" << 0 << 2;
    QTest::newRow("column") << false << 3 << 0 << "가스" << 0 << 1;
    // Column 3 has "가스" in row 1 and "대성가스" in row 3. After row 1, a partial search finds row 3.
    QTest::newRow("column after") << false << 3 << 1 << "가스" << 2 << 3;
}

void TstSpreadGrid::search()
{
    QFETCH(bool, byRow);
    QFETCH(int, line);
    QFETCH(int, after);
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(int, found);

    SpreadGrid g;
    g.SetMaxCols(3);
    g.SetMaxRows(3);
    // Only cell 2,2 is a number cell, because both column and row are set.
    g.SetCol(2);
    g.SetRow(2);
    g.SetCellType(CellTypeNumber);
    g.SetTypeNumberShowSep(true);
    g.SetText(1, 1, QStringLiteral("한가스상회"));
    g.SetText(2, 1, QStringLiteral("gas"));
    g.SetText(3, 1, QStringLiteral("가스"));
    g.SetText(2, 2, QStringLiteral("1234"));
    g.SetText(3, 3, QStringLiteral("대성가스"));
    const int result = byRow ? g.SearchRow(line, after, -1, text, flags)
                             : g.SearchCol(line, after, -1, text, flags);
    QCOMPARE(result, found);
}

void TstSpreadGrid::redrawOffFillsAndRecalculates()
{
    HostWindow w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(2);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Drawing is off while a thousand rows and the sum are filled in. Turning it back on must
    // still leave the formula worked out.
    g->SetReDraw(false);
    g->SetMaxRows(1000);
    for (int r = 1; r <= 1000; ++r)
        g->SetText(2, r, QString::number(r));
    g->SetMaxRows(1001);
    g->SetFormula(2, 1001, QStringLiteral("SUM(R1C2:R1000C2)"));
    g->SetReDraw(true);
    // 1 + 2 + … + 1000 = 1000 × 1001 / 2 = 500500.
    QCOMPARE(g->GetText(2, 1001), QStringLiteral("500500"));
    QCOMPARE(g->DataRowCnt(), 1001);

    // Removing a formula keeps its last value.
    g->SetFormula(2, 1001, QString());
    g->SetText(2, 1, QStringLiteral("0"));
    QCOMPARE(g->GetText(2, 1001), QStringLiteral("500500"));
    QCOMPARE(g->FormulaAt(2, 1001), QString());

    // Zero rows leaves no data rows and no active row (0).
    g->SetMaxRows(0);
    QCOMPARE(g->DataRowCnt(), 0);
    QCOMPARE(g->ActiveRow(), 0);
}

void TstSpreadGrid::columnWidthChangeByUser()
{
    HostWindow w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(3);
    g->SetMaxRows(2);
    QSignalSpy widths(g, &SpreadGrid::ColWidthChange);
    // A width set by code emits no ColWidthChange. Grid column 2 is view column 1, and its pixel
    // width is ColWidthToPixels of the units.
    g->SetColWidth(2, 12.5);
    QCOMPARE(g->ColWidth(2), 12.5);
    QCOMPARE(g->columnWidth(1), g->ColWidthToPixels(12.5));
    QCOMPARE(widths.count(), 0);

    // The user drags the edge of column 3.
    g->horizontalHeader()->resizeSection(2, g->ColWidthToPixels(20));
    QCOMPARE(widths.count(), 1);
    QCOMPARE(widths.at(0).at(0).toInt(), 3);
    QCOMPARE(widths.at(0).at(1).toInt(), 3);
    QCOMPARE(qRound(g->ColWidth(3) * 100), 2000);

    // Hiding hides view column 0 and emits no width change.
    g->SetColHidden(1, true);
    QVERIFY(g->ColHidden(1));
    QVERIFY(g->isColumnHidden(0));
    QCOMPARE(widths.count(), 1);
}

void TstSpreadGrid::mouseEvents()
{
    HostWindow w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(3);
    g->SetMaxRows(3);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QList<QList<int>> seen;
    connect(g, &SpreadGrid::Click, this, [&](int c, int r) { seen.append({1, c, r}); });
    connect(g, &SpreadGrid::DblClick, this, [&](int c, int r) { seen.append({2, c, r}); });
    connect(g, &SpreadGrid::RightClick, this, [&](int c, int r, const QPoint &) {
        seen.append({3, c, r});
    });
    // View index (1, 2) is cell 3,2. The seen entries are {1 click, 2 double-click, 3 right-click;
    // col; row}.
    const QPoint cell = g->visualRect(g->model()->index(1, 2)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(g->ActiveCol(), 3);
    QCOMPARE(g->ActiveRow(), 2);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseClick(g->viewport(), Qt::RightButton, {},
                      g->visualRect(g->model()->index(0, 0)).center());
    QHeaderView *header = g->horizontalHeader();
    // Double-clicking the header of view section 1 reports DblClick for column 2, row 0.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       QPoint(header->sectionViewportPosition(1) + 5, 5));
    QVERIFY(seen.contains(QList<int>({1, 3, 2})));
    QVERIFY(seen.contains(QList<int>({2, 3, 2})));
    QVERIFY(seen.contains(QList<int>({3, 1, 1})));
    QVERIFY(seen.contains(QList<int>({2, 2, 0})));
    // The right button leaves the active cell where it was.
    QCOMPARE(g->ActiveCol(), 3);
    QCOMPARE(g->ActiveRow(), 2);
}

void TstSpreadGrid::hangulTyping()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    g->SetText(1, 2, QStringLiteral("기존"));
    g->SetActiveCell(1, 2);
    // The input method commits syllables into the cell in edit mode.
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    // A composing syllable first, then the committed text, which replaces "기존" since typing
    // replaces.
    QInputMethodEvent compose(QStringLiteral("가"), {});
    QCoreApplication::sendEvent(target, &compose);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("가스"));
    QCoreApplication::sendEvent(target, &commit);
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->GetText(1, 2), QStringLiteral("가스"));

    // Without a cell in edit mode the grid itself starts the edit.
    g->SetEditModePermanent(false);
    g->SetActiveCell(1, 3);
    QVERIFY(!g->EditMode());
    QInputMethodEvent direct;
    direct.setCommitString(QStringLiteral("상회"));
    QCoreApplication::sendEvent(g, &direct);
    QVERIFY(g->EditMode());
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->GetText(1, 3), QStringLiteral("상회"));
}

void TstSpreadGrid::otherCellTypes()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    g->SetCol(1);
    g->SetRow(3);
    g->SetCellType(CellTypeComboBox);
    // Combo items are separated by tabs, so the list has three items. The chosen item's text is
    // what the cell stores.
    g->SetTypeComboBoxList(QStringLiteral("일반\t체적\t기타"));
    g->SetActiveCell(1, 3);
    QVERIFY(g->EditMode());
    auto *combo = g->findChild<QComboBox *>();
    QVERIFY(combo && combo->isVisible());
    QCOMPARE(combo->count(), 3);
    combo->setCurrentIndex(1);
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->GetText(1, 3), QStringLiteral("체적"));

    // Cell 3,4 alone becomes a button showing "...".
    g->SetCol(3);
    g->SetRow(4);
    g->SetCellType(CellTypeButton);
    g->SetTypeButtonText(QStringLiteral("..."));
    QList<QList<int>> clicks;
    connect(g, &SpreadGrid::ButtonClicked, this, [&](int c, int r, int down) {
        clicks.append({c, r, down});
    });
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(3, 2)).center());
    // A click on the button reports down as 0.
    QCOMPARE(clicks, QList<QList<int>>({{3, 4, 0}}));
    QCOMPARE(g->DisplayText(3, 4), QStringLiteral("..."));
    // Once locked, a button click emits nothing.
    g->SetLock(3, 4, true);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(3, 2)).center());
    QCOMPARE(clicks.size(), 1);

    // A date cell refuses a day that does not exist.
    g->SetCellType(1, 5, CellTypeDate);
    g->SetText(1, 5, QStringLiteral("2026-12-01"));
    g->SetActiveCell(1, 5);
    QTest::keyClicks(g, QStringLiteral("2026-13-01"));
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->GetText(1, 5), QStringLiteral("2026-12-01"));
    g->SetActiveCell(1, 5);
    QTest::keyClicks(g, QStringLiteral("2026-12-14"));
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->GetText(1, 5), QStringLiteral("2026-12-14"));
}

void TstSpreadGrid::focusLeavingEndsEdit()
{
    HostWindow w;
    // A second focusable widget lets focus leave the grid. It is added before makeEntryGrid shows
    // the window.
    auto *other = new QLineEdit(&w);
    w.layout()->addWidget(other);
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    QStringList events;
    connect(g, &SpreadGrid::EditModeChanged, this, [&](int c, int r, int mode, bool changed) {
        events << QStringLiteral("edit %1,%2 %3 %4").arg(c).arg(r).arg(mode).arg(changed);
    });
    connect(g, &SpreadGrid::LeaveCell, this,
            [&](int, int, int, int, bool &) { events << QStringLiteral("leave"); });
    QTest::keyClicks(g, QStringLiteral("typed"));
    other->setFocus();
    // Losing focus ends the edit of 1,1 with a change, and reports no LeaveCell, since the active
    // cell does not change.
    QCOMPARE(events, QStringList({QStringLiteral("edit 1,1 0 1")}));
    QCOMPARE(g->GetText(1, 1), QStringLiteral("typed"));
    QVERIFY(!g->EditMode());
    // Coming back resumes editing the same cell.
    g->setFocus();
    QVERIFY(g->EditMode());
    QCOMPARE(events.last(), QStringLiteral("edit 1,1 1 0"));
}

void TstSpreadGrid::arrowsPassHiddenRows()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    // Down from row 1 skips hidden rows 2 and 3 to row 4. Right skips hidden column 2 to column 3,
    // and Up goes back to row 1.
    g->SetRowHidden(2, true);
    g->SetRowHidden(3, true);
    g->SetColHidden(2, true);
    g->SetActiveCell(1, 1);
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->ActiveRow(), 4);
    QTest::keyClick(g, Qt::Key_Right);
    QCOMPARE(g->ActiveCol(), 3);
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->ActiveRow(), 1);
}

void TstSpreadGrid::extendedRowSelection()
{
    HostWindow w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(2);
    g->SetMaxRows(6);
    // Extended mode selects whole rows with Shift and Ctrl as in list views.
    g->SetOperationMode(OperationModeExtended);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Centre of row r in view column 0.
    auto rowPoint = [&](int r) { return g->visualRect(g->model()->index(r - 1, 0)).center(); };
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rowPoint(2));
    // Shift extends from row 2 to row 4, and Ctrl adds row 6, giving 2, 3, 4, 6.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(4));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(6));
    QCOMPARE(g->SelectedRows(), QList<int>({2, 3, 4, 6}));
    // Ctrl on a selected row drops it, and a plain click selects only that row.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(3));
    QCOMPARE(g->SelectedRows(), QList<int>({2, 4, 6}));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rowPoint(5));
    QCOMPARE(g->SelectedRows(), QList<int>({5}));
    // Typing never edits in a row-selecting mode.
    QTest::keyClicks(g, QStringLiteral("x"));
    QCOMPARE(g->GetText(1, 5), QString());
}

void TstSpreadGrid::formulaChangeIsReported()
{
    HostWindow w;
    makeEntryGrid(w);
    SpreadGrid *g = w.grid;
    g->SetText(2, 1, QStringLiteral("10"));
    // Sum of column 2 over rows 1 to 4; only row 1 holds 10, so it shows 10.
    g->SetFormula(3, 5, QStringLiteral("SUM(R1C2:R4C2)"));
    QCOMPARE(g->GetText(3, 5), QStringLiteral("10"));
    QList<QList<int>> changed;
    connect(g, &SpreadGrid::CellValueChanged, this, [&](int c, int r) { changed.append({c, r}); });
    g->SetActiveCell(2, 2);
    QTest::keyClicks(g, QStringLiteral("5"));
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->GetText(3, 5), QStringLiteral("15"));
    // Typing reports the edited cell first and then the formula cell, now 10 + 5 = 15.
    QCOMPARE(changed, QList<QList<int>>({{2, 2}, {3, 5}}));

    // A change made by the program is reported once the event loop runs.
    changed.clear();
    // Two changes by code give one report for the formula cell, not one per change, and only after
    // the event loop runs. QTRY_COMPARE keeps the loop running until the list matches.
    g->SetText(2, 3, QStringLiteral("100"));
    g->SetText(2, 4, QStringLiteral("1000"));
    QTRY_COMPARE(changed, QList<QList<int>>({{3, 5}}));
    // 10 + 5 + 100 + 1000 = 1115.
    QCOMPARE(g->GetText(3, 5), QStringLiteral("1115"));
}

// Width is in grid units. Rows cover number cells, right-aligned text cells holding numbers or
// percentages, right-aligned words and left-aligned numbers, so only the right-aligned numeric
// cases turn to hash signs.
void TstSpreadGrid::numbersNeverCut_data()
{
    QTest::addColumn<int>("cellType");
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // "#" = only hash signs
    const QString amount = QStringLiteral("4,500,045,000");
    // 4,500,045,000 cannot fit six units and must show only hashes; at fourteen units it fits and
    // shows as is.
    QTest::newRow("number too wide")
        << int(CellTypeNumber) << int(HAlignDefault) << 6.0 << amount << "#";
    QTest::newRow("number that fits")
        << int(CellTypeNumber) << int(HAlignDefault) << 14.0 << amount << amount;
    QTest::newRow("right-aligned amount text too wide")
        << int(CellTypeEdit) << int(HAlignRight) << 6.0 << amount << "#";
    QTest::newRow("negative per cent too wide")
        << int(CellTypeEdit) << int(HAlignRight) << 3.0 << QStringLiteral("-12.5%") << "#";
    QTest::newRow("right-aligned words stay as they are")
        << int(CellTypeEdit) << int(HAlignRight) << 3.0 << QStringLiteral("가스나라 상사")
        << QStringLiteral("가스나라 상사");
    QTest::newRow("left-aligned number stays as it is")
        << int(CellTypeEdit) << int(HAlignLeft) << 3.0 << amount << amount;
}

// A right-aligned number wider than its column shows "#" across the cell, as
// spreadsheets do, never its last digits alone.
void TstSpreadGrid::numbersNeverCut()
{
    QFETCH(int, cellType);
    QFETCH(int, align);
    QFETCH(double, width);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    InstallFontSubstitutions();
    HostWindow w;
    SpreadGrid *g = w.grid;
    // The same 9-point program font the widths are measured against.
    g->setFont(QFont(QStringLiteral("굴림"), 9));
    g->SetMaxCols(2);
    g->SetMaxRows(1);
    g->SetCol(1);
    g->SetRow(-1);
    g->SetCellType(cellType);
    // Separators are turned on for number cells only, so the amount shows with its commas.
    if (cellType == CellTypeNumber)
        g->SetTypeNumberShowSep(true);
    // The default alignment is left to the cell type, not set.
    if (align != HAlignDefault)
        g->SetTypeHAlign(align);
    g->SetColWidth(1, width);
    g->SetText(1, 1, text);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    RecordingPaintDevice page(g->viewport()->logicalDpiX(), 20, 10);
    // Paints the viewport onto a device that records each text drawn.
    g->viewport()->render(&page);
    QStringList texts;
    for (const RecordingPaintDevice::Item &item : page.texts())
        texts << item.text;
    // A single cell has text, so exactly one string must be drawn.
    QCOMPARE(texts.size(), 1);
    if (shown == QLatin1String("#")) {
        // A string of '#' only, not empty, that fits in the column's pixel width.
        QVERIFY2(!texts.first().isEmpty() &&
                     texts.first() == QString(texts.first().size(), QLatin1Char('#')),
                 qPrintable(texts.first()));
        QVERIFY(QFontMetrics(g->font()).horizontalAdvance(texts.first()) <= g->columnWidth(0));
    } else {
        QCOMPARE(texts.first(), shown);
    }
}

// Generates main(), which creates the application and runs every private slot of TstSpreadGrid.
QTEST_MAIN(TstSpreadGrid)
#include "tst_spreadgrid.moc"
