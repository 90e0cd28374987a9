/*
 * Tests the grid helper routines by driving a SpreadGrid inside a small list window, the way the
 * program's own windows use it. The areas covered are the standard and tick-list designs, text and
 * row deletion, locking and colouring, number cells, total and subtotal rows, the right-click
 * menu, Ctrl shortcuts, the find dialog and closing forms. Most tests first build a TestEnv, whose
 * prompt object records every message shown and hands out queued answers and inputs, so no real
 * dialog blocks. Menu tests install a chooser with SetPopupMenuChooser that picks an action by its
 * data number, and cleanup removes it after each test. Layout values written by menu commands are
 * read back from the form's ini file.
 */
#include "controls/FrmFindInSpread.h"
#include "controls/modFormIni.h"
#include "controls/modSpread60.h"
#include "controls/modSpreadMenu.h"
#include "controls/ModWinApi.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "TestEnv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// A list window as the program's windows wire their grid: right button opens
// the context menu, keys the grid does not use go to SpreadKeyDown.
class FrmTestList : public QWidget
{
public:
    // rptCol and shortcuts go straight to ShowSpreadMenu, so the menu tests can vary which
    // optional items appear. The object names matter, because layoutValue reads the ini file named
    // after "FrmTestList" under keys that start with "spList".
    explicit FrmTestList(bool rptCol = false, bool shortcuts = false)
    {
        setObjectName(QStringLiteral("FrmTestList"));
        auto *layout = new QVBoxLayout(this);
        grid = new SpreadGrid(this);
        grid->setObjectName(QStringLiteral("spList"));
        layout->addWidget(grid);
        resize(800, 500);
        // Only button 2 opens the menu. rightClick sends Qt::RightButton and expects the menu, so
        // 2 is the right button in this signal's numbering; other buttons are ignored here.
        QObject::connect(grid, &SpreadGrid::MouseDown, this,
                         [this, rptCol, shortcuts](int button, int, int, int) {
                             if (button == 2)
                                 ShowSpreadMenu(this, grid, rptCol, QString(), shortcuts, true);
                         });
        // The key is passed by reference, so SpreadKeyDown sees the same variable the grid raised.
        QObject::connect(grid, &SpreadGrid::KeyDown, this,
                         [this](int &key, int shift) { SpreadKeyDown(grid, key, shift); });
    }
    SpreadGrid *grid;
};

// QTest runs each private slot as a test function. A slot named with _data supplies the rows for
// the slot of the same name, which then runs once per row.
class TstSpreadHelpers : public QObject
{
    Q_OBJECT

private:
    // Picks menu command `command` (-1: closes the menu) and records the captions.
    void chooseMenu(int command)
    {
        // The chooser runs whenever a menu would open, and it stays installed until cleanup. Later
        // right clicks therefore repeat the same command, which the toggle tests rely on. The
        // captions list is rebuilt on every opening, so it always holds the most recent menu.
        SetPopupMenuChooser([this, command](QMenu &menu) -> QAction * {
            m_menuCaptions.clear();
            QAction *pick = nullptr;
            for (QAction *a : menu.actions()) {
                m_menuCaptions << (a->isSeparator() ? QStringLiteral("-") : a->text());
                // Separators are never picked, even when their empty data would read as the
                // requested number. If no action carries the number, as with -1, the chooser
                // returns nullptr and the menu closes without running a command.
                if (!a->isSeparator() && a->data().toInt() == command)
                    pick = a;
            }
            return pick;
        });
    }
    // A right click on the grid, below its rows.
    void rightClick(SpreadGrid *g)
    {
        // Subtracting 10 from the viewport height keeps the point inside the viewport. In the
        // few-row grids these tests use, it lands below the last row rather than on a data cell.
        QTest::mouseClick(g->viewport(), Qt::RightButton, {},
                          QPoint(10, g->viewport()->height() - 10));
    }
    // Reads rows 1 to MaxRows and skips header row 0, so an empty grid gives an empty list.
    static QStringList column(SpreadGrid *g, int col)
    {
        QStringList out;
        for (int r = 1; r <= g->MaxRows(); ++r)
            out << g->GetText(col, r);
        return out;
    }
    static QVariant layoutValue(const QString &key)
    {
        // A fresh QSettings is opened on each call, so it sees what the menu command wrote. A
        // missing key gives an invalid QVariant, which rowHeightFromMenu expects when nothing was
        // stored.
        QSettings ini(FormIniFile(QStringLiteral("FrmTestList")), QSettings::IniFormat);
        return ini.value(key);
    }
    // A list of 4 columns and 4 rows for the find tests.
    static void fillFindGrid(SpreadGrid *g)
    {
        // The design comes first because with clearRows set it drops all rows (standardLook checks
        // MaxRows 0). Sizing afterwards is what gives the grid its four rows.
        CommonSpreadDesign(g, true, true, false, false, false);
        g->SetMaxCols(4);
        g->SetMaxRows(4);
        const QStringList cells = {
            QStringLiteral("사과"), QStringLiteral("배"),   QStringLiteral("감"),
            QStringLiteral("사과"), QStringLiteral("포도"), QStringLiteral("사과나무"),
            QStringLiteral(""),     QStringLiteral("배"),   QStringLiteral(""),
            QStringLiteral(""),     QStringLiteral("사과"), QStringLiteral(""),
            QStringLiteral("배"),   QStringLiteral(""),     QStringLiteral(""),
            QStringLiteral("사과")};
        // Cells are laid out row by row: index i goes to column i % 4 + 1 and row i / 4 + 1, so
        // index 5 lands at (2, 2). The first word then sits whole at (1,1), (4,1), (3,3) and
        // (4,4), and only inside a longer text at (2,2). The second word sits at (2,1), (4,2) and
        // (1,4).
        for (int i = 0; i < cells.size(); ++i)
            g->SetText(i % 4 + 1, i / 4 + 1, cells[i]);
    }

    QStringList m_menuCaptions;

private slots:
    void cleanup() { SetPopupMenuChooser({}); }

    void standardLook_data();
    void standardLook();
    void tickListLook();
    void spreadGetTextAndDeleteRow();
    void lockHelpers();
    void numberCellsTyped_data();
    void numberCellsTyped();
    void totalsFollowEdits();
    void totalsGridAndColumnSum();
    void insertSubTotal_data();
    void insertSubTotal();
    void subtotalRowLook();
    void menuItems_data();
    void menuItems();
    void subtotalViewsFromMenu();
    void rowHeightFromMenu_data();
    void rowHeightFromMenu();
    void fontSizeFromMenu();
    void resetFromMenu();
    void ctrlKeys();
    void find_data();
    void find();
    void findRemembersAndScrolls();
    void unloadFormsExcept();
};

void TstSpreadHelpers::standardLook_data()
{
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<bool>("clearRows");
    QTest::addColumn<bool>("rowSelect");
    QTest::addColumn<bool>("oddEven");
    QTest::addColumn<bool>("theme");

    // The five flags map in order onto listMode, clearRows, rowSelect, oddEven and theme.
    QTest::newRow("list, all on") << true << true << true << true << true;
    QTest::newRow("list, cells, keep rows") << true << false << false << false << false;
    QTest::newRow("entry, row select ignored") << false << true << true << true << false;
    QTest::newRow("entry, keep rows") << false << false << false << false << true;
}

void TstSpreadHelpers::standardLook()
{
    QFETCH(bool, listMode);
    QFETCH(bool, clearRows);
    QFETCH(bool, rowSelect);
    QFETCH(bool, oddEven);
    QFETCH(bool, theme);

    TestEnv env;
    // The theme flag is set before CommonSpreadDesign because the shadow colours checked below
    // depend on it.
    g_bSprTheme = theme;
    SpreadGrid g;
    g.SetMaxCols(3);
    g.SetMaxRows(4);
    g.SetText(1, 1, QStringLiteral("kept"));
    // The third argument is fixed at true in every row, and only the other four flags vary.
    CommonSpreadDesign(&g, listMode, clearRows, true, rowSelect, oddEven);

    // Only a design that clears rows also sets the row header caption at (0, 0). When rows are
    // kept, the four rows and their text stay.
    QCOMPARE(g.MaxRows(), clearRows ? 0 : 4);
    QCOMPARE(g.GetText(0, 0), clearRows ? QStringLiteral("No") : QString());
    // Row selection takes effect only in list mode: the operation mode is 3 only when listMode and
    // rowSelect are both set. The entry row that asks for row select still gets 0.
    QCOMPARE(g.OperationMode(), listMode && rowSelect ? 3 : 0);
    QCOMPARE(g.EditModePermanent(), !listMode);
    QCOMPARE(g.EditModeReplace(), !listMode);
    QCOMPARE(g.UserColAction(), 1);
    QCOMPARE(g.SelBackColor(), QColor(254, 254, 186));
    QCOMPARE(g.TextTip(), 1);
    QCOMPARE(g.ShadowColor() == QColor(185, 220, 185), theme);
    if (theme)
        QCOMPARE(g.ShadowText(), QColor(3, 55, 6));
    // Rows are added again after the design, so the checks below see how new rows are dressed.
    // They are locked only in list mode, and with oddEven row 2 is shaded while row 3 stays white.
    g.SetMaxRows(4);
    QCOMPARE(g.IsLocked(2, 3), listMode);
    QCOMPARE(g.BackColorAt(1, 2), oddEven ? QColor(243, 249, 251) : QColor(Qt::white));
    QCOMPARE(g.BackColorAt(1, 3), QColor(Qt::white));
    QVERIFY(env.prompt.shown.isEmpty());
}

void TstSpreadHelpers::tickListLook()
{
    TestEnv env;
    FrmTestList w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(3);
    g->SetMaxRows(5);
    // Column 1 becomes a checkbox column before the design. After CheckListSpreadDesign clears the
    // rows, the three new rows come back with column 1 open and every other column locked.
    g->SetCol(1);
    g->SetRow(-1);
    g->SetCellType(CellTypeCheckBox);
    CheckListSpreadDesign(g, 1, false, true);
    QCOMPARE(g->MaxRows(), 0);
    QCOMPARE(g->GetText(0, 0), QStringLiteral("No"));
    QCOMPARE(g->SelBackColor(), QColor(0, 80, 250));
    QCOMPARE(g->UserColAction(), 0);

    g->SetMaxRows(3);
    QVERIFY(!g->IsLocked(1, 2));
    QVERIFY(g->IsLocked(2, 2));
    QVERIFY(g->IsLocked(3, 1));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Ticking by click works; typing into a locked column does not.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(1, 0)).center());
    QCOMPARE(g->GetText(1, 2), QStringLiteral("1"));
    g->SetActiveCell(2, 2);
    QTest::keyClicks(g, QStringLiteral("abc"));
    // Typing into a locked cell leaves it empty, unlike the tick column.
    QCOMPARE(g->GetText(2, 2), QString());

    // Dragging over rows selects a block.
    QList<QList<int>> blocks;
    connect(g, &SpreadGrid::BlockSelected, this, [&](int c, int r, int c2, int r2) {
        blocks.append({c, r, c2, r2});
    });
    const QPoint from = g->visualRect(g->model()->index(0, 1)).center();
    const QPoint to = g->visualRect(g->model()->index(2, 2)).center();
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, from);
    // QTest::mouseMove carries no held button, so this move event is built by hand with LeftButton
    // in the buttons mask, which a drag needs.
    QMouseEvent move(QEvent::MouseMove, to, g->viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g->viewport(), &move);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, to);
    // The block is reported in grid numbering. Model index (0, 1) is column 2, row 1, and (2, 2)
    // is column 3, row 3, which gives {2, 1, 3, 3}. The selected rows cover 1 to 3.
    QCOMPARE(blocks, QList<QList<int>>({{2, 1, 3, 3}}));
    QCOMPARE(g->SelectedRows(), QList<int>({1, 2, 3}));
}

void TstSpreadHelpers::spreadGetTextAndDeleteRow()
{
    TestEnv env;
    SpreadGrid g;
    g.SetMaxCols(2);
    g.SetMaxRows(4);
    for (int r = 1; r <= 3; ++r)
        g.SetText(1, r, QStringLiteral("row%1").arg(r));
    g.SetActiveCell(1, 2);
    // -2 for both column and row reads the active cell, here (1, 2), which holds "row2".
    QCOMPARE(SpreadGetText(&g, -2, -2), QStringLiteral("row2"));
    QCOMPARE(SpreadGetText(&g, 2, 1), QString(QStringLiteral("")));
    // An empty cell comes back as an empty string that is not null. A caller testing isNull would
    // not mistake a blank cell for a failure.
    QVERIFY(!SpreadGetText(&g, 2, 1).isNull());

    // The active row goes; the caller's variable learns its number.
    int row = -2;
    SpreadDeleteRow(&g, row, false, false);
    QCOMPARE(row, 2);
    // With both flags false the row count stays 4. The rows below move up and a blank row fills
    // the end, and no notice is shown.
    QCOMPARE(g.MaxRows(), 4);
    QCOMPARE(column(&g, 1), QStringList({QStringLiteral("row1"), QStringLiteral("row3"),
                                         QStringLiteral(""), QStringLiteral("")}));
    QVERIFY(env.prompt.notices.isEmpty());

    // With both flags true the count falls from 4 to 1: row 1 goes, and the two blank rows at the
    // end go as well. Exactly one notice is recorded.
    SpreadDeleteRow(&g, 1, true, true);
    QCOMPARE(g.MaxRows(), 1);
    QCOMPARE(g.GetText(1, 1), QStringLiteral("row3"));
    QCOMPARE(env.prompt.notices, QStringList({QStringLiteral("자료를 삭제하였습니다.")}));
}

void TstSpreadHelpers::lockHelpers()
{
    SpreadGrid g;
    g.SetMaxCols(3);
    g.SetMaxRows(3);
    // With the last argument true, the column is locked and turned grey. Calling it again with
    // false unlocks it and restores white.
    LockColumn(&g, 2, true, true);
    QVERIFY(g.IsLocked(2, 3));
    QCOMPARE(g.BackColorAt(2, 3), QColor(225, 225, 225));
    LockColumn(&g, 2, true, false);
    QVERIFY(!g.IsLocked(2, 3));
    QCOMPARE(g.BackColorAt(2, 3), QColor(Qt::white));

    LockRow(&g, 1, true, true);
    QVERIFY(g.IsLocked(3, 1));
    QCOMPARE(g.BackColorAt(3, 1), QColor(225, 225, 225));
    // Unlocking leaves the colour as it was.
    LockRow(&g, 1, true, false);
    QVERIFY(!g.IsLocked(3, 1));
    QCOMPARE(g.BackColorAt(3, 1), QColor(225, 225, 225));
    LockRow(&g, 2, false, true);
    QCOMPARE(g.BackColorAt(3, 2), QColor(Qt::white));

    // The block runs from column 1, row 2 to column 2, row 3. Cell (2, 3) is inside it and (3, 3)
    // just outside, and the call leaves block mode off.
    SetBlockBackColor(&g, 1, 2, 2, 3, QColor(192, 192, 255));
    QCOMPARE(g.BackColorAt(2, 3), QColor(192, 192, 255));
    QCOMPARE(g.BackColorAt(3, 3), QColor(Qt::white));
    QVERIFY(!g.BlockMode());
}

void TstSpreadHelpers::numberCellsTyped_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Each row gives the decimals, the keys typed, the stored text, and the text shown with
    // thousands separators. Missing decimals are padded: 1234.5 with two decimals is stored as
    // 1234.50.
    QTest::newRow("whole") << 0 << "1234567"
                           << "1234567"
                           << "1,234,567";
    QTest::newRow("two decimals") << 2 << "1234.5"
                                  << "1234.50"
                                  << "1,234.50";
    // Letters are refused while typing, so "12ab3" stores "123".
    QTest::newRow("letters are not typed") << 0 << "12ab3"
                                           << "123"
                                           << "123";
    QTest::newRow("negative") << 0 << "-45000"
                              << "-45000"
                              << "-45,000";
    // A 13-digit value is rejected when the edit ends, and the cell keeps its earlier 5.
    QTest::newRow("out of range kept old") << 0 << "1000000000000"
                                           << "5"
                                           << "5";
}

void TstSpreadHelpers::numberCellsTyped()
{
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    TestEnv env;
    FrmTestList w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(2);
    CommonSpreadDesign(g, false, true, false, false, true);
    g->SetMaxRows(3);
    SetNumberCell(g, 2, decimals, true, -1, true, false);
    g->SetText(2, 1, QStringLiteral("5"));
    w.show();
    // Key clicks reach the grid only when its window is active and it has focus. That is why the
    // test waits for activation rather than mere exposure.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    g->setFocus();
    g->SetActiveCell(2, 1);
    QTest::keyClicks(g, typed);
    // Moving down ends the edit, and only then does the stored text take its final form.
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(SpreadGetText(g, 2, 1), text);
    QCOMPARE(g->DisplayText(2, 1), shown);
}

void TstSpreadHelpers::totalsFollowEdits()
{
    TestEnv env;
    FrmTestList w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(3);
    CommonSpreadDesign(g, false, true, false, false, true);
    SetNumberCell(g, 3, 0, true, -1, true, false);
    g->SetMaxRows(3);
    // Row 3 is the last data row. The total row added after it copies its height of 25.
    g->SetRowHeight(3, 25);
    for (int r = 1; r <= 3; ++r)
        g->SetText(3, r, QString::number(r * 1000));
    // The caption goes in column 1. SetSumFormula then sums column 3 over rows 1 to 3, leaving out
    // the total row itself: 1000 + 2000 + 3000 = 6000.
    AddTotalRow(g, 1, true, QStringLiteral("[합 계]"), QColor(224, 240, 224));
    SetSumFormula(g, 3);
    QCOMPARE(g->MaxRows(), 4);
    QCOMPARE(g->FormulaAt(3, 4), QStringLiteral("SUM(R1C3:R3C3)"));
    QCOMPARE(g->GetText(1, 4), QStringLiteral("[합 계]"));
    QCOMPARE(g->GetText(3, 4), QStringLiteral("6000"));
    QCOMPARE(g->DisplayText(3, 4), QStringLiteral("6,000"));
    // The total row is locked and bold in every column except the row header, column 0.
    QVERIFY(g->IsLocked(2, 4));
    QVERIFY(g->FontBoldAt(2, 4));
    QVERIFY(!g->FontBoldAt(0, 4));
    QCOMPARE(g->BackColorAt(3, 4), QColor(224, 240, 224));
    QCOMPARE(g->RowHeight(4), 25.0);

    // The user edits an amount: the total follows.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    g->setFocus();
    g->SetActiveCell(3, 2);
    QTest::keyClicks(g, QStringLiteral("2500"));
    QTest::keyClick(g, Qt::Key_Return);
    // Editing row 2 to 2500 recalculates the formula at once: 1000 + 2500 + 3000 = 6500.
    QCOMPARE(g->GetText(3, 4), QStringLiteral("6500"));
    // The total row itself takes no typing.
    g->SetActiveCell(3, 4);
    QVERIFY(!g->EditMode());
    QTest::keyClicks(g, QStringLiteral("9"));
    QCOMPARE(g->GetText(3, 4), QStringLiteral("6500"));

    // On an empty grid the total row is row 1.
    SpreadGrid empty;
    empty.SetMaxCols(3);
    // With no data rows, the total row becomes row 1 and takes the default row height of 14 set
    // through row -1.
    empty.SetRowHeight(-1, 14);
    AddTotalRow(&empty, 2, true, QStringLiteral("[합 계]"), QColor(224, 240, 224));
    QCOMPARE(empty.MaxRows(), 1);
    QCOMPARE(empty.GetText(2, 1), QStringLiteral("[합 계]"));
    QCOMPARE(empty.RowHeight(1), 14.0);

    SpreadGrid eleven;
    eleven.SetMaxCols(5);
    eleven.SetMaxRows(11);
    // SetSumFormula treats the last row as the total row. On 11 rows it writes into row 11 and
    // sums rows 1 to 10.
    SetSumFormula(&eleven, 5);
    QCOMPARE(eleven.FormulaAt(5, 11), QStringLiteral("SUM(R1C5:R10C5)"));
}

void TstSpreadHelpers::totalsGridAndColumnSum()
{
    TestEnv env;
    SpreadGrid list;
    list.SetMaxCols(4);
    list.SetColWidth(2, 14);
    list.SetColHidden(3, true);
    list.SetColWidth(0, 7);
    SpreadGrid totals;
    totals.SetMaxRows(1);
    // The totals grid copies the list's column count, widths, hidden columns and row-header width.
    // It puts its caption in column 2, the third argument, leaves the row header as a single
    // space, and keeps one row with operation mode 0.
    MakeTotalSpread(&totals, &list, 2);
    QCOMPARE(totals.MaxCols(), 4);
    QCOMPARE(totals.ColWidth(2), 14.0);
    QVERIFY(totals.ColHidden(3));
    QCOMPARE(totals.ColWidth(0), 7.0);
    QCOMPARE(totals.GetText(2, 1), QStringLiteral("[합 계]"));
    QCOMPARE(totals.GetText(0, 1), QStringLiteral(" "));
    QCOMPARE(totals.BackColorAt(4, 1), QColor(224, 240, 224));
    QCOMPARE(totals.OperationMode(), 0);
    QCOMPARE(totals.MaxRows(), 1);

    // A whole-column sum in row 1 of another column, recalculated on change.
    SpreadGrid g;
    g.SetMaxCols(3);
    g.SetMaxRows(4);
    for (int r = 1; r <= 4; ++r) {
        g.SetText(1, r, QString::number(r));
        g.SetText(3, r, QStringLiteral("x"));
    }
    // The sum of column 1 over all four rows goes into row 1 of column 3, and the other "x" cells
    // in that column are cleared. 1 + 2 + 3 + 4 = 10, and after row 4 becomes 40 the result is 1 +
    // 2 + 3 + 40 = 46.
    SetColumnSum(&g, 1, 3);
    QCOMPARE(g.FormulaAt(3, 1), QStringLiteral("SUM(R1C1:R4C1)"));
    QCOMPARE(column(&g, 3), QStringList({QStringLiteral("10"), QStringLiteral(""),
                                         QStringLiteral(""), QStringLiteral("")}));
    g.SetText(1, 4, QStringLiteral("40"));
    QCOMPARE(g.GetText(3, 1), QStringLiteral("46"));
}

void TstSpreadHelpers::insertSubTotal_data()
{
    // Rows as "key|amount"; a key starting with "*" marks a row already
    // tagged as a subtotal. Results as "key|label|amount".
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("hasTotal");
    QTest::addColumn<QStringList>("expected");

    // The labels are wrapped in pipes so an expected subtotal or total row reads as empty key,
    // label, amount.
    const QString sub = QStringLiteral("|[소 계]|");
    const QString total = QStringLiteral("|[합 계]|");
    // A subtotal follows each group: 10 + 20 = 30 and 1 + 2 + 3 = 6. The grand total is 36, taken
    // from the data rows and not doubled by the subtotals.
    QTest::newRow("two groups") << QStringList{QStringLiteral("A|10"), QStringLiteral("A|20"),
                                               QStringLiteral("B|1"), QStringLiteral("B|2"),
                                               QStringLiteral("B|3")}
                                << true
                                << QStringList{
                                       QStringLiteral("A||10"),    QStringLiteral("A||20"),
                                       sub + QStringLiteral("30"), QStringLiteral("B||1"),
                                       QStringLiteral("B||2"),     QStringLiteral("B||3"),
                                       sub + QStringLiteral("6"),  total + QStringLiteral("36")};
    // With a single group no subtotal is inserted, and only the grand total follows.
    QTest::newRow("one group only")
        << QStringList{QStringLiteral("A|1"), QStringLiteral("A|2"), QStringLiteral("A|3")} << true
        << QStringList{QStringLiteral("A||1"), QStringLiteral("A||2"), QStringLiteral("A||3"),
                       total + QStringLiteral("6")};
    // A group of one row gets no subtotal of its own. B gets 2 + 3 = 5, and the total still counts
    // every row: 6.
    QTest::newRow("group of one row")
        << QStringList{QStringLiteral("A|1"), QStringLiteral("B|2"), QStringLiteral("B|3")} << true
        << QStringList{QStringLiteral("A||1"), QStringLiteral("B||2"), QStringLiteral("B||3"),
                       sub + QStringLiteral("5"), total + QStringLiteral("6")};
    // Rows with the key used in this row form no group and get no subtotal. They still count in
    // the grand total: 5 + 6 + 1 + 2 = 14.
    QTest::newRow("brought forward")
        << QStringList{QStringLiteral("[전기이월]|5"), QStringLiteral("[전기이월]|6"),
                       QStringLiteral("A|1"), QStringLiteral("A|2")}
        << true << QStringList{QStringLiteral("[전기이월]||5"), QStringLiteral("[전기이월]||6"),
                               QStringLiteral("A||1"),          QStringLiteral("A||2"),
                               sub + QStringLiteral("3"),       total + QStringLiteral("14")};
    // Keys are compared exactly, so "A" and "A " are two groups with subtotals 3 and 7.
    QTest::newRow("trailing blank is another key")
        << QStringList{QStringLiteral("A|1"), QStringLiteral("A|2"), QStringLiteral("A |3"),
                       QStringLiteral("A |4")}
        << true << QStringList{QStringLiteral("A||1"),      QStringLiteral("A||2"),
                               sub + QStringLiteral("3"),   QStringLiteral("A ||3"),
                               QStringLiteral("A ||4"),     sub + QStringLiteral("7"),
                               total + QStringLiteral("10")};
    QTest::newRow("one data row") << QStringList{QStringLiteral("A|7")} << true
                                  << QStringList{QStringLiteral("A||7"),
                                                 total + QStringLiteral("7")};
    QTest::newRow("no total row") << QStringList{QStringLiteral("A|1"), QStringLiteral("A|2"),
                                                 QStringLiteral("B|3"), QStringLiteral("B|4")}
                                  << false
                                  << QStringList{
                                         QStringLiteral("A||1"),    QStringLiteral("A||2"),
                                         sub + QStringLiteral("3"), QStringLiteral("B||3"),
                                         QStringLiteral("B||4"),    sub + QStringLiteral("7")};
    // The tagged row is left out of its group's subtotal, which is 10, yet counted in the grand
    // total: 10 + 100 + 1 + 2 = 113.
    QTest::newRow("tagged row not summed")
        << QStringList{QStringLiteral("A|10"), QStringLiteral("*A|100"), QStringLiteral("B|1"),
                       QStringLiteral("B|2")}
        << true << QStringList{QStringLiteral("A||10"),      QStringLiteral("A||100"),
                               sub + QStringLiteral("10"),   QStringLiteral("B||1"),
                               QStringLiteral("B||2"),       sub + QStringLiteral("3"),
                               total + QStringLiteral("113")};
}

void TstSpreadHelpers::insertSubTotal()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, hasTotal);
    QFETCH(QStringList, expected);

    TestEnv env;
    SpreadGrid g;
    g.SetMaxCols(3);
    CommonSpreadDesign(&g, true, true, false, true, true);
    SetNumberCell(&g, 3, 0, true, -1, true, false);
    // The cast is needed because size() returns qsizetype while SetMaxRows takes int.
    g.SetMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r) {
        QString key = rows[r - 1].section(QLatin1Char('|'), 0, 0);
        // A leading '*' is removed from the key, and the row header is tagged kSubTotalTag
        // instead, as if the row were an earlier subtotal.
        if (key.startsWith(QLatin1Char('*'))) {
            key.remove(0, 1);
            g.SetCellTag(0, r, kSubTotalTag);
        }
        g.SetText(1, r, key);
        g.SetText(3, r, rows[r - 1].section(QLatin1Char('|'), 1, 1));
    }
    if (hasTotal) {
        AddTotalRow(&g, 2, true, QStringLiteral("[합 계]"), QColor(224, 240, 224));
        SetSumFormula(&g, 3);
    }
    // Column 1 holds the group key, the amounts to sum are in column 3, and the labels land in
    // column 2, as the expected rows show.
    InsertSubTotal(&g, 1, {3}, 0, 2, 0, 1, hasTotal);

    QStringList result;
    for (int r = 1; r <= g.MaxRows(); ++r)
        result << g.GetText(1, r) + QLatin1Char('|') + g.GetText(2, r) + QLatin1Char('|') +
                      g.GetText(3, r);
    QCOMPARE(result, expected);
    if (hasTotal)
        QCOMPARE(g.FormulaAt(3, g.MaxRows()), QString()); // the grand total is a value now
    QVERIFY(env.prompt.shown.isEmpty());
}

void TstSpreadHelpers::subtotalRowLook()
{
    TestEnv env;
    SpreadGrid g;
    g.SetMaxCols(3);
    CommonSpreadDesign(&g, true, true, false, true, true);
    g.SetMaxRows(4);
    g.SetRowHeight(3, 22);
    const QStringList keys = {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"),
                              QStringLiteral("B")};
    for (int r = 1; r <= 4; ++r) {
        g.SetText(1, r, keys[r - 1]);
        g.SetText(3, r, QStringLiteral("1"));
    }
    // Four rows in two groups become six: A, A, subtotal, B, B, subtotal.
    InsertSubTotal(&g, 1, {3, 0}, 1, 2, 0, 1, false);
    QCOMPARE(g.MaxRows(), 6);
    // Each subtotal row has the tag in its row header, is locked, is bold in the amount column but
    // not in the header, and is coloured light green.
    for (int r : {3, 6}) {
        QCOMPARE(g.CellTagAt(0, r), kSubTotalTag);
        QVERIFY(g.IsLocked(1, r));
        QVERIFY(g.FontBoldAt(3, r));
        QVERIFY(!g.FontBoldAt(0, r));
        QCOMPARE(g.BackColorAt(3, r), QColor(224, 255, 224));
    }
    // A subtotal row takes the height of the row that stood at its place.
    QCOMPARE(g.RowHeight(3), 22.0);
    // The data rows around the subtotals keep no tag and no bold.
    QCOMPARE(g.CellTagAt(0, 2), QString());
    QVERIFY(!g.FontBoldAt(3, 4));
}

void TstSpreadHelpers::menuItems_data()
{
    QTest::addColumn<bool>("rptCol");
    QTest::addColumn<bool>("shortcuts");
    QTest::addColumn<QStringList>("captions");

    // The optional report-column item comes with its own separator and appears only when rptCol is
    // set. The shortcut-list item appears only when both flags are set, so the first row, with
    // shortcuts alone, has no shortcut item. The subtotal items and the close item always come
    // last.
    const QStringList head = {QStringLiteral("그리드 【줄높이】변경"),
                              QStringLiteral("【글자크기】       변경"), QStringLiteral("-"),
                              QStringLiteral("폼 및 그리드 설정【초기화】")};
    const QStringList subs = {QStringLiteral("-"), QStringLiteral("【소계】숨김/보기"),
                              QStringLiteral("【소계만】보기/해제")};
    const QStringList close = {QStringLiteral("-"), QStringLiteral("메    뉴      닫    기")};
    QTest::newRow("as the windows open it") << false << true << head + subs + close;
    QTest::newRow("report columns")
        << true << false
        << head + QStringList{QStringLiteral("-"), QStringLiteral("【보고서】용 칼럼 설정")} +
               subs + close;
    QTest::newRow("report columns and keys")
        << true << true
        << head +
               QStringList{QStringLiteral("-"), QStringLiteral("【보고서】용 칼럼 설정"),
                           QStringLiteral("-"), QStringLiteral("시트내 【단축키】 목록")} +
               subs + close;
}

void TstSpreadHelpers::menuItems()
{
    QFETCH(bool, rptCol);
    QFETCH(bool, shortcuts);
    QFETCH(QStringList, captions);

    TestEnv env;
    FrmTestList w(rptCol, shortcuts);
    w.grid->SetMaxCols(2);
    w.grid->SetMaxRows(2);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Closing with -1 records the captions without running any command.
    chooseMenu(-1);
    rightClick(w.grid);
    QCOMPARE(m_menuCaptions, captions);
    QVERIFY(env.prompt.shown.isEmpty());

    // The greying mark applies to the next captioned item only.
    QMenu *seen = nullptr;
    SetPopupMenuChooser([&](QMenu &menu) -> QAction * {
        seen = &menu;
        const auto actions = menu.actions();
        // QCOMPARE and QVERIFY return on failure. Wrapping them in a void lambda lets them be used
        // inside a chooser that must return a QAction pointer.
        [&] {
            QCOMPARE(actions.size(), 3);
            QVERIFY(actions[0]->isSeparator());
            QCOMPARE(actions[1]->text(), QStringLiteral("첫째"));
            QVERIFY(!actions[1]->isEnabled());
            QVERIFY(actions[2]->isEnabled());
        }();
        return actions.value(1);
    });
    // The leading "X" produces no item of its own and greys the next captioned item, after the
    // separator. That item shows its caption without the "01" in front, and picking it returns 0.
    QCOMPARE(ShowPopupMenu(&w, {QStringLiteral("X"), QStringLiteral("-"), QStringLiteral("01첫째"),
                                QStringLiteral("02둘째")}),
             0);
    QVERIFY(seen);
}

void TstSpreadHelpers::subtotalViewsFromMenu()
{
    TestEnv env;
    FrmTestList w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(3);
    CommonSpreadDesign(g, true, true, false, true, true);
    g->SetMaxRows(4);
    const QStringList keys = {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"),
                              QStringLiteral("B")};
    for (int r = 1; r <= 4; ++r) {
        g->SetText(1, r, keys[r - 1]);
        g->SetText(3, r, QStringLiteral("1"));
    }
    AddTotalRow(g, 2, true, QStringLiteral("[합 계]"), QColor(224, 240, 224));
    SetSumFormula(g, 3);
    // With a total row present, the grid ends as seven rows: two data, subtotal, two data,
    // subtotal, total.
    InsertSubTotal(g, 1, {3}, 0, 2);
    QCOMPARE(g->MaxRows(), 7); // A A s B B s total
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto hidden = [&] {
        QString s;
        for (int r = 1; r <= g->MaxRows(); ++r)
            s += g->RowHidden(r) ? QLatin1Char('h') : QLatin1Char('.');
        return s;
    };

    // Command 6 hides the subtotal rows, 3 and 6, and a second choice shows them again.
    chooseMenu(6);
    rightClick(g);
    QCOMPARE(hidden(), QStringLiteral("..h..h."));
    rightClick(g);
    QCOMPARE(hidden(), QStringLiteral("......."));

    // Command 7 hides every row that is not a subtotal, including the grand total, and a second
    // choice shows them again.
    chooseMenu(7);
    rightClick(g);
    QCOMPARE(hidden(), QStringLiteral("hh.hh.h"));
    rightClick(g);
    QCOMPARE(hidden(), QStringLiteral("......."));

    // Each item inverts its own rows: subtotals only, then subtotals hidden.
    rightClick(g);
    chooseMenu(6);
    rightClick(g);
    QCOMPARE(hidden(), QStringLiteral("hhhhhhh"));
}

void TstSpreadHelpers::rowHeightFromMenu_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<double>("height");
    QTest::addColumn<QVariant>("stored");

    // 7 and 101 are refused and asked again, so the accepted range in these rows runs from 8 to
    // 100. Every answer queued must be used up.
    QTest::newRow("out of range asked again")
        << QStringList{QStringLiteral("7"), QStringLiteral("101"), QStringLiteral("8")} << 8.0
        << QVariant(QStringLiteral("8"));
    QTest::newRow("upper limit") << QStringList{QStringLiteral("100")} << 100.0
                                 << QVariant(QStringLiteral("100"));
    // An empty input queue acts as a cancel: the height stays 15 and nothing is stored.
    QTest::newRow("cancelled") << QStringList{} << 15.0 << QVariant();
    // Giving the current height changes nothing and writes no key.
    QTest::newRow("unchanged") << QStringList{QStringLiteral("15")} << 15.0 << QVariant();
    // 0 stores "0" without changing the height. Text with no number reads as 0, and "20px" takes
    // its leading 20.
    QTest::newRow("default") << QStringList{QStringLiteral("0")} << 15.0
                             << QVariant(QStringLiteral("0"));
    QTest::newRow("no number reads 0")
        << QStringList{QStringLiteral("abc")} << 15.0 << QVariant(QStringLiteral("0"));
    QTest::newRow("leading number")
        << QStringList{QStringLiteral("20px")} << 20.0 << QVariant(QStringLiteral("20"));
}

void TstSpreadHelpers::rowHeightFromMenu()
{
    QFETCH(QStringList, answers);
    QFETCH(double, height);
    QFETCH(QVariant, stored);

    TestEnv env;
    FrmTestList w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(2);
    g->SetMaxRows(3);
    // The default row height is 15 and the header is 17. The header check below expects the new
    // height plus 2 whenever the height changed.
    g->SetRowHeight(-1, 15);
    g->SetRowHeight(0, 17);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const QString &a : answers)
        env.prompt.inputs.enqueue(a);
    chooseMenu(1);
    rightClick(g);

    QVERIFY(env.prompt.inputs.isEmpty());
    QCOMPARE(g->RowHeight(-1), height);
    QCOMPARE(g->RowHeight(2), height);
    QCOMPARE(g->RowHeight(0), height == 15.0 ? 17.0 : height + 2);
    // The view's own pixel height is compared with the conversion, which proves the view was
    // resized and not just the stored value.
    QCOMPARE(g->rowHeight(1), g->RowHeightToPixels(height));
    QCOMPARE(layoutValue(QStringLiteral("spList_General/RowHeight")), stored);
}

void TstSpreadHelpers::fontSizeFromMenu()
{
    TestEnv env;
    FrmTestList w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(2);
    g->SetMaxRows(3);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // 61 and 7 are refused and asked again, and 12 is applied to data cells, the header row and
    // the cell style.
    env.prompt.inputs << QStringLiteral("61") << QStringLiteral("7") << QStringLiteral("12");
    chooseMenu(2);
    rightClick(g);
    QVERIFY(env.prompt.inputs.isEmpty());
    QCOMPARE(g->FontSizeAt(1, 1), 12.0);
    QCOMPARE(g->FontSizeAt(2, 3), 12.0);
    QCOMPARE(g->FontSizeAt(1, 0), 12.0);
    QCOMPARE(g->CellStyleAt(2, 2).font.pointSizeF(), 12.0);
    QCOMPARE(layoutValue(QStringLiteral("spList_General/FontSize")).toString(),
             QStringLiteral("12"));

    // 0 changes nothing now and is stored as the default.
    env.prompt.inputs << QStringLiteral("0");
    rightClick(g);
    QCOMPARE(g->FontSizeAt(1, 1), 12.0);
    QCOMPARE(layoutValue(QStringLiteral("spList_General/FontSize")).toString(),
             QStringLiteral("0"));
}

void TstSpreadHelpers::resetFromMenu()
{
    TestEnv env;
    FrmTestList w;
    w.grid->SetMaxCols(2);
    w.grid->SetMaxRows(2);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Writing one value creates the form's ini file, so the reset has something to delete.
    SaveSpreadIni_Gn(&w, w.grid, QStringLiteral("RowHeight"), QStringLiteral("20"), QString());
    const QString file = FormIniFile(QStringLiteral("FrmTestList"));
    QVERIFY(QFile::exists(file));
    chooseMenu(3);

    // Answering No keeps the file. The single question shown has Yes as its default answer.
    env.prompt.answers.enqueue(vbNo);
    rightClick(w.grid);
    QVERIFY(QFile::exists(file));
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.shown[0].request.defaultAnswer, int(vbYes));
    QCOMPARE(env.prompt.shown[0].request.text,
             QStringLiteral("해당폼의 폼의 위치 및 크기, 그리드의 각 칸의 넓이\r\n\r\n, 줄높이, "
                            "글자크기등이 모두 초기화 됩니다.\r\n\r\n초기화 하시겠습니까?"));

    // Answering Yes deletes the ini file and ends with an information message.
    env.prompt.answers.enqueue(vbYes);
    rightClick(w.grid);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("초기화를 완료하였습니다.\r\n\r\n현재창을 닫고 다시 열어 주셔야 "
                            "초기화된 형태가 제대로 보여집니다."));
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Information);
}

void TstSpreadHelpers::ctrlKeys()
{
    TestEnv env;
    FrmTestList w;
    SpreadGrid *g = w.grid;
    g->SetMaxCols(2);
    CommonSpreadDesign(g, true, true, false, true, true);
    g->SetMaxRows(4);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    g->SetActiveCell(1, 1);
    // A dialog opened by a key would block: note and close it instead.
    QStringList dialogs;
    auto watchDialogs = [&] {
        // A single-shot timer with zero delay fires inside the event loop of any modal dialog a
        // key opens. It notes the dialog's title and closes it so the key click returns.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                dialogs << m->windowTitle();
                m->close();
            }
        });
    };

    // Ctrl+E hides the active row, row 1.
    QTest::keyClick(g, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(g->RowHidden(1));
    g->SetRowHidden(2, true);
    // Ctrl+W shows the rows directly above and below the active row. Row 1 has no data row above
    // it, so only row 2 reappears while row 1 stays hidden.
    QTest::keyClick(g, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(g->RowHidden(1));
    QVERIFY(!g->RowHidden(2));

    g->SetRowHidden(2, true);
    g->SetRowHidden(4, true);
    g->SetActiveCell(1, 3);
    // From row 3, the hidden neighbours 2 and 4 both reappear.
    QTest::keyClick(g, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!g->RowHidden(2));
    QVERIFY(!g->RowHidden(4));

    // Only Ctrl alone counts.
    QTest::keyClick(g, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!g->RowHidden(3));
    watchDialogs();
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // The wait gives the timer a chance to run, which proves Ctrl+Shift+F opened no dialog.
    QTest::qWait(10);
    QVERIFY(dialogs.isEmpty());

    // Ctrl+H lists the shortcuts through the prompt with an information icon.
    QTest::keyClick(g, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("시트내 단축키 목록"));
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral(" - Ctrl + H : 단축키 목록보기\r\n\r\n - Ctrl + F : 찾기\r\n\r\n"
                            " - Ctrl + E : 행숨김\r\n\r\n - Ctrl + W : 행숨김 취소(아래/위행)"));
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Information);

    watchDialogs();
    // Ctrl+F opens the find dialog, whose title matches the one findRemembersAndScrolls checks.
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(dialogs, QStringList({QStringLiteral("찾기")}));
}

void TstSpreadHelpers::find_data()
{
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("hiddenCol");
    QTest::addColumn<QPoint>("found"); // (col, row); (0, 0) = nothing found

    // Direction 0 searches along rows and 1 down columns. The search starts after the active cell,
    // and the first match in that order wins, using the cell layout in fillFindGrid.
    QTest::newRow("rows whole") << 1 << 1 << "사과" << 0 << true << 0 << QPoint(4, 1);
    // Whole-cell matching skips (2, 2), where the word is only part of the text, and reaches (3,
    // 3).
    QTest::newRow("rows whole next row") << 4 << 1 << "사과" << 0 << true << 0 << QPoint(3, 3);
    QTest::newRow("rows partial") << 4 << 1 << "사과" << 0 << false << 0 << QPoint(2, 2);
    // Past the last cell the search wraps to the top. Here it finds (1, 1) from (4, 4).
    QTest::newRow("rows wrap to top") << 4 << 4 << "사과" << 0 << true << 0 << QPoint(1, 1);
    QTest::newRow("rows left in same row") << 4 << 1 << "감" << 0 << true << 0 << QPoint(3, 1);
    // The active cell is not tested, so a word found only there gives "nothing found".
    QTest::newRow("rows only the active cell") << 3 << 1 << "감" << 0 << true << 0 << QPoint();
    QTest::newRow("rows none") << 1 << 1 << "수박" << 0 << false << 0 << QPoint();
    // A hidden column is skipped: (3, 3) is passed and (4, 4) is found.
    QTest::newRow("rows hidden column passed")
        << 4 << 1 << "사과" << 0 << true << 3 << QPoint(4, 4);
    // Searching down columns from (1, 1), column 1 has no whole match, column 2 only the partial
    // one, and column 3 gives (3, 3).
    QTest::newRow("columns whole") << 1 << 1 << "사과" << 1 << true << 0 << QPoint(3, 3);
    QTest::newRow("columns partial") << 1 << 1 << "사과" << 1 << false << 0 << QPoint(2, 2);
    QTest::newRow("columns hidden column passed")
        << 1 << 1 << "사과" << 1 << true << 3 << QPoint(4, 1);
    // Past the last column the search wraps to column 1 and finds (1, 4).
    QTest::newRow("columns wrap to left") << 4 << 4 << "배" << 1 << true << 0 << QPoint(1, 4);
    // The start cell may sit in a hidden column. The search goes on through row 2 and finds (3,
    // 3).
    QTest::newRow("hidden column only") << 1 << 2 << "사과" << 0 << true << 1 << QPoint(3, 3);
}

void TstSpreadHelpers::find()
{
    QFETCH(int, startCol);
    QFETCH(int, startRow);
    QFETCH(QString, text);
    QFETCH(int, direction);
    QFETCH(bool, whole);
    QFETCH(int, hiddenCol);
    QFETCH(QPoint, found);

    TestEnv env;
    FrmTestList w;
    fillFindGrid(w.grid);
    if (hiddenCol)
        w.grid->SetColHidden(hiddenCol, true);
    w.show();
    w.grid->SetActiveCell(startCol, startRow);

    FrmFindInSpread dlg(&w);
    dlg.SetFormInit(w.grid, -1, -1);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.txtFindWd->setText(text);
    dlg.cboFindDir->setCurrentIndex(direction);
    dlg.chkSameAll->setChecked(whole);
    QTest::mouseClick(dlg.cmdFind, Qt::LeftButton);

    // A null QPoint is the (0, 0) marker for nothing found. In that case a failure message is
    // shown and the active cell stays where it was.
    if (found.isNull()) {
        QCOMPARE(env.prompt.lastTitle(), QStringLiteral("검색실패"));
        QCOMPARE(env.prompt.lastText(), QStringLiteral("일치하는 데이터가 없습니다."));
        QCOMPARE(w.grid->ActiveCol(), startCol);
        QCOMPARE(w.grid->ActiveRow(), startRow);
    } else {
        QVERIFY(env.prompt.shown.isEmpty());
        QCOMPARE(QPoint(w.grid->ActiveCol(), w.grid->ActiveRow()), found);
        QVERIFY(dlg.isVisible()); // stays open for the next search
    }
}

void TstSpreadHelpers::findRemembersAndScrolls()
{
    TestEnv env;
    FrmTestList w;
    SpreadGrid *g = w.grid;
    CommonSpreadDesign(g, true, true, false, true, false);
    g->SetMaxCols(2);
    // Column 2 holds a different text in each of the 300 rows, and column 1 is empty. A
    // column-wise search from (1, 1) therefore has to run down to row 250.
    g->SetMaxRows(300);
    for (int r = 1; r <= 300; ++r)
        g->SetText(2, r, QStringLiteral("행%1").arg(r));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    g->SetActiveCell(1, 1);
    {
        FrmFindInSpread dlg(&w);
        dlg.SetFormInit(g, -1, -1);
        dlg.show();
        dlg.txtFindWd->setText(QStringLiteral("행250"));
        dlg.cboFindDir->setCurrentIndex(1);
        dlg.chkSameAll->setChecked(true);
        // Enter runs the default button.
        QTest::keyClick(dlg.txtFindWd, Qt::Key_Return);
        QCOMPARE(g->ActiveRow(), 250);
        // The found row is scrolled to the top of the view.
        QCOMPARE(g->TopRow(), 250);
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
    }
    // The first dialog was destroyed at the end of its block, yet a new one opens with the last
    // search text, direction and whole-match setting.
    FrmFindInSpread again(&w);
    QCOMPARE(again.txtFindWd->text(), QStringLiteral("행250"));
    QCOMPARE(again.cboFindDir->currentIndex(), 1);
    QVERIFY(again.chkSameAll->isChecked());
    QCOMPARE(again.windowTitle(), QStringLiteral("찾기"));
    QVERIFY(again.cmdFind->isDefault());
}

void TstSpreadHelpers::unloadFormsExcept()
{
    QWidget main;
    main.setObjectName(QStringLiteral("FrmMain"));
    auto *area = new QMdiArea(&main);
    auto *layout = new QVBoxLayout(&main);
    layout->addWidget(area);
    auto *child = new QWidget;
    child->setObjectName(QStringLiteral("FrmCustom"));
    QMdiSubWindow *sub = area->addSubWindow(child);
    QWidget other;
    other.setObjectName(QStringLiteral("FrmCalendar"));
    main.show();
    sub->show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // The name is matched without regard to case, so "frmmain" keeps "FrmMain". Both the separate
    // top-level window and the MDI subwindow are hidden.
    UnloadFormsExcept(QStringLiteral("frmmain"));
    QVERIFY(main.isVisible());
    QVERIFY(!other.isVisible());
    QVERIFY(!sub->isVisible());
}

// QTEST_MAIN creates the application object the widgets need. The moc include is required because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstSpreadHelpers)
#include "tst_spreadhelpers.moc"
