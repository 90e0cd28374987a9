#pragma once

#include <QColor>
#include <QList>
#include <QString>

class SpreadGrid;

// The grids' standard look and the cell helpers every window shares, and the
// total and subtotal rows built on them.

// Colours of the standard look.
inline const QColor kSprHeaderBack(185, 220, 185);
inline const QColor kSprHeaderText(3, 55, 6);
inline const QColor kSprSelBack(254, 254, 186);
inline const QColor kSprCheckSelBack(0, 80, 250);
inline const QColor kSprEvenBack(243, 249, 251);
inline const QColor kSprLockedBack(225, 225, 225);
inline const QColor kSprTotalBack(224, 240, 224);
inline const QColor kSprSubTotalBack(224, 255, 224);

// The text that marks a subtotal row in the CellTag of its row-header cell.
inline const QString kSubTotalTag = QStringLiteral("subtot");

// The standard look of a list grid (bListMode) or an entry grid.
void CommonSpreadDesign(SpreadGrid *grid, bool bListMode, bool bClearRows, bool bUserColAction,
                        bool bRowSelect, bool bOddEven);
// The tick-list look: every cell locked except column lEditCol; emptied.
void CheckListSpreadDesign(SpreadGrid *grid, int lEditCol, bool bUserColAction, bool bOddEven);

// The cell's text ("" when it holds nothing); -2 = the active column / row.
// A number cell gives its plain number.
QString SpreadGetText(SpreadGrid *grid, int lCol, int lRow);

// Number cells with thousands separators and the range +-999,999,999,999 at
// column lCol, row lRow (-1 = the whole column).
void SetNumberCell(SpreadGrid *grid, int lCol, int iDecPlaces, bool bVCenter = false, int lRow = -1,
                   bool bNegRed = false, bool bHCenter = false);

// Deletes row lRow (-2 = the active row; the caller's variable then holds its
// number); bFitMaxRows drops the empty rows at the end; bShowMsg shows the
// notice "자료를 삭제하였습니다.".
void SpreadDeleteRow(SpreadGrid *grid, int &lRow, bool bShowMsg = true, bool bFitMaxRows = false);
void SpreadDeleteRow(SpreadGrid *grid, int &&lRow, bool bShowMsg = true, bool bFitMaxRows = false);

void LockColumn(SpreadGrid *grid, int lCol, bool bColor, bool bLock);
void LockRow(SpreadGrid *grid, int lRow, bool bColor, bool bLock);
void SetBlockBackColor(SpreadGrid *grid, int lCol, int lRow, int lCol2, int lRow2,
                       const QColor &lColor);

// --- totals and subtotals ---------------------------------------------------------

// Appends the total row: label, back colour, locked, bold but its row header.
void AddTotalRow(SpreadGrid *grid, int lLabelCol, bool bBold, const QString &vLabel,
                 const QColor &lBackColor);
// The last row's cell of column lCol sums the rows above it.
void SetSumFormula(SpreadGrid *grid, int lCol);
// Prepares a one-row totals grid to match a list grid.
void MakeTotalSpread(SpreadGrid *totals, SpreadGrid *list, int lLabelCol);
// Row 1 of column lTargetCol sums the whole of column lSumCol.
void SetColumnSum(SpreadGrid *grid, int lSumCol, int lTargetCol);

// Inserts a subtotal row "[소 계]" under every group of two or more rows
// with the same key in column lKeyCol; lSumCols[0..iSumUB] are summed.
void InsertSubTotal(SpreadGrid *grid, int lKeyCol, const QList<int> &lSumCols, int iSumUB,
                    int lLabelCol, int lCopyCol1 = 0, int lFirstRow = 1, bool bHasTotal = true,
                    int lEndRow = 0, bool bTwoKeyCols = false, int lCopyCol2 = 0,
                    bool bWriteKey = false, int lCopyFrom = 0, bool bBold = true, int lCopyTo = 0,
                    const QString &vLabel = QStringLiteral("[소 계]"), int iSpacer = 0,
                    bool bPageBreak = false, int iCum = 0);
// Inserts (unless bNoInsert) and formats the subtotal block at lRow.
void FormatSubTotalRows(SpreadGrid *grid, int lRow, bool bBold, bool bNoInsert, bool bColor,
                        int iExtra);
