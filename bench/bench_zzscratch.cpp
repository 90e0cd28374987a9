/*
 * Builds one themed SpreadGrid offscreen: a two-row header whose first row spans all five columns,
 * then amount and quantity number columns, a check box column and a button column. It fills five
 * sample rows, adds a total row with sum formulas, inserts subtotals on column 1 and merges that
 * column. The grid is then shown and grabbed as an image file. Each grid call runs once, in order,
 * with no checks on the results.
 */
#include "controls/SpreadGrid.h"
#include "controls/modSpread60.h"
#include "shell/AppState.h"
#include <QApplication>
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_bSprTheme = true;
    SpreadGrid g;
    g.resize(700, 300);
    g.SetMaxCols(5);
    CommonSpreadDesign(&g, true, true, true, true, true);
    g.SetColHeaderRows(2);
    g.SetText(1, SpreadGrid::SpreadHeader, "체적수금현황");
    g.AddCellSpan(1, SpreadGrid::SpreadHeader, 5, 1);
    g.SetText(1, 0, "거래처명"); g.SetText(2, 0, "금액"); g.SetText(3, 0, "수량"); g.SetText(4,0,"선택"); g.SetText(5,0,"버튼");
    SetNumberCell(&g, 2, 0, true, -1, true, false);
    SetNumberCell(&g, 3, 2, true, -1, false, false);
    g.SetCol(4); g.SetRow(-1); g.SetCellType(CellTypeCheckBox);
    g.SetCol(5); g.SetRow(-1); g.SetCellType(CellTypeButton); g.SetTypeButtonText("...");
    g.SetMaxRows(6);
    const char *n[] = {"가스상회", "가스상회", "대성식당", "대성식당", "대성식당", ""};
    // Amounts are r * 123456 - 300000, so row 1 is -176544 and row 3 is 70368, giving negative and
    // positive numbers. Odd rows get a ticked box.
    for (int r = 1; r <= 5; ++r) { g.SetText(1, r, n[r-1]); g.SetText(2, r, QString::number(r * 123456 - 300000)); g.SetText(3, r, "1.5"); g.SetText(4, r, r % 2 ? "1" : "0"); }
    // Rows are cut back to the five filled ones before the total row is added.
    g.SetMaxRows(5);
    AddTotalRow(&g, 1, true, "[합 계]", QColor(224, 240, 224));
    SetSumFormula(&g, 2); SetSumFormula(&g, 3);
    InsertSubTotal(&g, 1, {2, 3}, 1, 1);
    g.SetColMerge(1, MergeAlways);
    g.SetActiveCell(2, 2);
    g.show();
    g.grab().save("/tmp/grid.png");
    return 0;
}
