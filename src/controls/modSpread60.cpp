/*
 * Applies the standard look and behaviour to SpreadGrid sheets and offers helpers for typing,
 * locking and colouring cells, adding total rows and inserting subtotal groups. Most grid setters
 * act on the range chosen beforehand with SetCol/SetRow (and SetCol2/SetRow2 in block mode), so
 * every helper sets block mode and that range right before the setter it means; the helpers pass
 * -1 to cover a whole column, row or, with both, the sheet. CommonSpreadDesign and InsertSubTotal
 * run each step through guarded, so a failing step is reported and the rest still run. Subtotals
 * are summed as Money, not as doubles.
 */
#include "controls/modSpread60.h"

#include "data/Money.h"

#include "controls/SpreadGrid.h"
#include "controls/SpreadModel.h"
#include "data/AppState.h"
#include "data/modMsgBox.h"

#include <exception>
#include <functional>
#include <vector>

namespace
{

// Runs one step of a procedure that reports a failing step and goes on.
void guarded(const QString &procedure, const QString &group, const std::function<void()> &step)
{
    // Only std::exception is caught; anything else propagates to the caller. The message is
    // reported with code "0" and the procedure and group names.
    try {
        step();
    } catch (const std::exception &e) {
        ReportProcError(QStringLiteral("0"), QString::fromLocal8Bit(e.what()), procedure, group);
    }
}

void setWholeSheet(SpreadGrid *grid)
{
    // Block mode goes off first so that Col/Row, not a stale block, pick the range.
    grid->SetBlockMode(false);
    grid->SetCol(-1);
    grid->SetRow(-1);
}

} // namespace

void CommonSpreadDesign(SpreadGrid *grid, bool bListMode, bool bClearRows, bool bUserColAction,
                        bool bRowSelect, bool bOddEven)
{
    const QString proc = QStringLiteral("CommonSpreadDesign");
    const QString group = QStringLiteral("MduSpread");
    auto step = [&](const std::function<void()> &fn) { guarded(proc, group, fn); };

    // Each setter is its own guarded step, so one that throws does not skip the settings after it.
    step([&] { grid->SetAppearanceStyle(0); });
    if (bListMode && bRowSelect)
        step([&] { grid->SetOperationMode(OperationModeSingle); });
    // List mode makes a locked, read-only sheet with a row cursor; otherwise cells stay in
    // permanent edit mode and typing replaces their content.
    if (bListMode) {
        step([&] {
            grid->SetCursorType(0);
            grid->SetCursorStyle(2);
        });
        step([&] { grid->SetSelectBlockOptions(0); });
        step([&] {
            setWholeSheet(grid);
            grid->SetLock(true);
        });
    } else {
        step([&] {
            grid->SetEditModePermanent(true);
            grid->SetEditModeReplace(true);
        });
    }
    step([&] { grid->SetNoBeep(true); });
    if (bUserColAction)
        step([&] { grid->SetUserColAction(1); });
    if (g_bSprTheme) {
        step([&] {
            grid->SetShadowColor(kSprHeaderBack);
            grid->SetShadowText(kSprHeaderText);
        });
    }
    step([&] { grid->SetDAutoCellTypes(true); });
    step([&] { grid->SetBackColorStyle(1); });
    step([&] { grid->SetSelBackColor(kSprSelBack); });
    step([&] { grid->SetTextTip(1); });
    // Clearing the rows also writes "No" into the corner cell at the end, when row headers are
    // shown.
    if (bClearRows)
        step([&] { grid->SetMaxRows(0); });
    step([&] { grid->SetRefStyle(2); });
    if (bOddEven)
        step([&] { grid->SetOddEvenRowColor(Qt::white, Qt::black, kSprEvenBack, Qt::black); });
    // Action keys 0, 1 and 2 are all cleared the same way.
    step([&] {
        for (int action = 0; action <= 2; ++action)
            grid->SetActionKey(action, false, false, 0);
    });
    if (bClearRows && grid->RowHeadersShow())
        step([&] { grid->SetText(0, 0, QStringLiteral("No")); });
}

// Unguarded, unlike CommonSpreadDesign: a throwing setter ends the whole design. The rows are
// always cleared.
void CheckListSpreadDesign(SpreadGrid *grid, int lEditCol, bool bUserColAction, bool bOddEven)
{
    grid->SetAppearanceStyle(0);
    grid->SetNoBeep(true);
    grid->SetCursorType(0);
    grid->SetCursorStyle(2);
    // The whole sheet is locked first and the edit column unlocked after; in the other order the
    // column would end up locked. Example: lEditCol 1 leaves only column 1 editable.
    setWholeSheet(grid);
    grid->SetLock(true);
    grid->SetCol(lEditCol);
    grid->SetRow(-1);
    grid->SetLock(false);
    grid->SetBackColorStyle(1);
    grid->SetSelBackColor(kSprCheckSelBack);
    grid->SetSelectBlockOptions(SelectBlockBlocks);
    grid->SetMaxRows(0);
    grid->SetRefStyle(2);
    if (g_bSprTheme) {
        grid->SetShadowColor(kSprHeaderBack);
        grid->SetShadowText(kSprHeaderText);
    }
    if (grid->RowHeadersShow())
        grid->SetText(0, 0, QStringLiteral("No"));
    grid->SetTextTip(1);
    if (bUserColAction)
        grid->SetUserColAction(1);
    if (bOddEven)
        grid->SetOddEvenRowColor(Qt::white, Qt::black, kSprEvenBack, Qt::black);
    for (int action = 0; action <= 2; ++action)
        grid->SetActionKey(action, false, false, 0);
}

QString SpreadGetText(SpreadGrid *grid, int lCol, int lRow)
{
    // -2 stands for the active column or row; a cell that cannot be read gives an empty string.
    if (lCol == -2)
        lCol = grid->ActiveCol();
    if (lRow == -2)
        lRow = grid->ActiveRow();
    QString text;
    if (!grid->GetText(lCol, lRow, text))
        return QString(QLatin1String(""));
    return text;
}

void SetNumberCell(SpreadGrid *grid, int lCol, int iDecPlaces, bool bVCenter, int lRow,
                   bool bNegRed, bool bHCenter)
{
    // The range is one cell, a whole column or a whole row depending on lCol and lRow as passed.
    grid->SetBlockMode(false);
    grid->SetCol(lCol);
    grid->SetRow(lRow);
    grid->SetCellType(CellTypeNumber);
    grid->SetTypeNumberDecPlaces(iDecPlaces);
    grid->SetTypeNumberShowSep(true);
    // The range of every amount the program stores.
    grid->SetTypeNumberMax(Money::fromUnits(Money::MaxUnits).toDouble());
    // The limits are symmetric around zero, so any stored amount, positive or negative, fits the
    // cell.
    grid->SetTypeNumberMin(-Money::fromUnits(Money::MaxUnits).toDouble());
    // Alignment and red negatives are only switched on; false leaves what the cell type already
    // has.
    if (bVCenter)
        grid->SetTypeVAlign(VAlignCenter);
    if (bHCenter)
        grid->SetTypeHAlign(HAlignCenter);
    if (bNegRed)
        grid->SetTypeNegRed(true);
}

void SpreadDeleteRow(SpreadGrid *grid, int &lRow, bool bShowMsg, bool bFitMaxRows)
{
    // lRow is passed by reference, so a -2 comes back as the row that was deleted.
    if (lRow == -2)
        lRow = grid->ActiveRow();
    grid->DeleteRows(lRow, 1);
    // MaxRows then shrinks to the rows that hold data, dropping empty rows at the end.
    if (bFitMaxRows)
        grid->SetMaxRows(grid->DataRowCnt());
    grid->Refresh();
    if (bShowMsg)
        ShowNimbel(QStringLiteral("자료를 삭제하였습니다."), 500);
}

// Lets a literal such as -2 be passed; the resolved row goes into a local and is not returned.
void SpreadDeleteRow(SpreadGrid *grid, int &&lRow, bool bShowMsg, bool bFitMaxRows)
{
    int row = lRow;
    SpreadDeleteRow(grid, row, bShowMsg, bFitMaxRows);
}

void LockColumn(SpreadGrid *grid, int lCol, bool bColor, bool bLock)
{
    grid->SetBlockMode(false);
    grid->SetCol(lCol);
    grid->SetRow(-1);
    grid->SetLock(bLock);
    // Unlocking with bColor resets the column to white.
    if (bColor)
        grid->SetBackColor(bLock ? kSprLockedBack : QColor(Qt::white));
}

void LockRow(SpreadGrid *grid, int lRow, bool bColor, bool bLock)
{
    grid->SetBlockMode(false);
    grid->SetCol(-1);
    grid->SetRow(lRow);
    grid->SetLock(bLock);
    // Colour is only set when locking; unlocking leaves the row's colour as it is.
    if (bColor && bLock)
        grid->SetBackColor(kSprLockedBack);
}

void SetBlockBackColor(SpreadGrid *grid, int lCol, int lRow, int lCol2, int lRow2,
                       const QColor &lColor)
{
    grid->SetCol(lCol);
    grid->SetRow(lRow);
    grid->SetCol2(lCol2);
    grid->SetRow2(lRow2);
    // Block mode is switched off again so that later setters act on Col/Row alone.
    grid->SetBlockMode(true);
    grid->SetBackColor(lColor);
    grid->SetBlockMode(false);
}

// --- totals and subtotals -------------------------------------------------------------

void AddTotalRow(SpreadGrid *grid, int lLabelCol, bool bBold, const QString &vLabel,
                 const QColor &lBackColor)
{
    // Appends one row: with MaxRows 10 the total row is 11. The label goes into lLabelCol, columns
    // 1 to MaxCols get the colour and are locked.
    grid->SetMaxRows(grid->MaxRows() + 1);
    const int row = grid->MaxRows();
    grid->SetText(lLabelCol, row, vLabel);
    grid->SetCol(1);
    grid->SetCol2(grid->MaxCols());
    grid->SetRow(row);
    grid->SetRow2(row);
    grid->SetBlockMode(true);
    grid->SetBackColor(lBackColor);
    grid->SetLock(true);
    grid->SetBlockMode(false);
    // Bold covers the whole row, then the row header cell (column 0) is set back to normal.
    if (bBold) {
        grid->SetCol(-1);
        grid->SetRow(row);
        grid->SetFontBold(true);
        if (grid->RowHeadersShow()) {
            grid->SetCol(0);
            grid->SetFontBold(false);
        }
    }
    // The new row takes the height of the row above it, when there is one.
    if (row > 1)
        grid->SetRowHeight(row, grid->RowHeight(row - 1));
}

void SetSumFormula(SpreadGrid *grid, int lCol)
{
    const int row = grid->MaxRows();
    // The last row sums rows 1 to MaxRows − 1 of the column: lCol 5 with MaxRows 21 gives
    // "SUM(R1C5:R20C5)". Meant for after AddTotalRow has appended that row.
    grid->SetFormula(lCol, row, QStringLiteral("SUM(R1C%1:R%2C%1)").arg(lCol).arg(row - 1));
}

void MakeTotalSpread(SpreadGrid *totals, SpreadGrid *list, int lLabelCol)
{
    totals->SetAppearanceStyle(0);
    // The totals grid copies the list's column count, hidden columns and widths so its cells line
    // up under the list.
    totals->SetMaxCols(list->MaxCols());
    for (int c = 1; c <= list->MaxCols(); ++c) {
        if (list->ColHidden(c)) {
            totals->SetColHidden(c, true);
        } else {
            totals->SetColHidden(c, false);
            totals->SetColWidth(c, list->ColWidth(c));
        }
    }
    // The common design in list mode without clearing rows, then normal operation mode and no
    // block selection override it.
    CommonSpreadDesign(totals, true, false, true, true, true);
    totals->SetOperationMode(OperationModeNormal);
    totals->SetSelectBlockOptions(0);
    totals->SetText(lLabelCol, 1, QStringLiteral("[합 계]"));
    totals->SetActiveCell(0, 0);
    totals->SetBlockMode(false);
    totals->SetCol(-1);
    // The colour goes to the last row of the totals grid and its grey area.
    totals->SetRow(totals->MaxRows());
    totals->SetBackColor(kSprTotalBack);
    totals->SetGrayAreaBackColor(kSprTotalBack);
    // With row headers in the list, the totals grid shows them too, at the list's header width,
    // with a blank static corner.
    if (list->RowHeadersShow()) {
        totals->SetRowHeadersShow(true);
        totals->SetColWidth(0, list->ColWidth(0));
        totals->SetCellType(0, 1, CellTypeStaticText);
        totals->SetText(0, 1, QStringLiteral(" "));
    }
}

void SetColumnSum(SpreadGrid *grid, int lSumCol, int lTargetCol)
{
    // Every row of the target column loses its formula and text first.
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        grid->SetFormula(lTargetCol, r, QString());
        grid->SetText(lTargetCol, r, QString());
    }
    // Row 1 then sums the whole source column: lSumCol 3 with MaxRows 50 gives "SUM(R1C3:R50C3)".
    grid->SetFormula(lTargetCol, 1,
                     QStringLiteral("SUM(R1C%1:R%2C%1)").arg(lSumCol).arg(grid->MaxRows()));
}

void FormatSubTotalRows(SpreadGrid *grid, int lRow, bool bBold, bool bNoInsert, bool bColor,
                        int iExtra)
{
    // The height is read before rows are inserted, from lRow or from the last row when lRow lies
    // past the end.
    const double h = grid->RowHeight(lRow > grid->MaxRows() ? grid->MaxRows() : lRow);
    if (!bNoInsert) {
        // MaxRows is raised before InsertRows adds iExtra + 1 rows at lRow; with bNoInsert the
        // rows already there are formatted.
        grid->SetMaxRows(grid->MaxRows() + 1 + iExtra);
        grid->InsertRows(lRow, iExtra + 1);
    }
    for (int x = lRow; x <= lRow + iExtra; ++x) {
        grid->SetBlockMode(false);
        grid->SetCol(0);
        grid->SetRow(x);
        // The column-0 tag marks the row as a subtotal, which InsertSubTotal uses to leave it out
        // of its sums.
        grid->SetCellTag(kSubTotalTag);
        LockRow(grid, x, true, true);
        if (bBold) {
            grid->SetCol(-1);
            grid->SetRow(x);
            grid->SetFontBold(true);
            if (grid->RowHeadersShow()) {
                grid->SetCol(0);
                grid->SetFontBold(false);
            }
            // The height is only applied on the bold path.
            grid->SetRowHeight(x, h);
        }
    }
    if (bColor)
        SetBlockBackColor(grid, 1, lRow, grid->MaxCols(), lRow + iExtra, kSprSubTotalBack);
}

namespace
{
// What a subtotal counts of a cell: the amount a number cell shows (rounded
// to its decimals), otherwise the leading number of its text.
Money summedValue(SpreadGrid *grid, int col, int row)
{
    const SpreadModel *model = grid->spreadModel();
    // Only a cell that keeps a number and is a number cell gives its exact amount, rounded to the
    // cell's decimals; every other cell gives the leading number of its text.
    if (model->keepsNumber(col, row)) {
        const SpreadModel::TypeInfo &t = model->typeAt(col, row);
        if (t.type == CellTypeNumber)
            return model->amountAt(col, row).rounded(t.decimals);
    }
    return Money::fromDouble(SpreadModel::leadingNumber(SpreadGetText(grid, col, row)));
}
} // namespace

void InsertSubTotal(SpreadGrid *grid, int lKeyCol, const QList<int> &lSumCols, int iSumUB,
                    int lLabelCol, int lCopyCol1, int lFirstRow, bool bHasTotal, int lEndRow,
                    bool bTwoKeyCols, int lCopyCol2, bool bWriteKey, int lCopyFrom, bool bBold,
                    int lCopyTo, const QString &vLabel, int iSpacer, bool bPageBreak, int iCum)
{
    const QString proc = QStringLiteral("InsertSubTotal");
    const QString group = QStringLiteral("modMain");
    auto step = [&](const std::function<void()> &fn) { guarded(proc, group, fn); };

    // C is the number of cumulative rows (0 or 1) under each subtotal, P the number of spacer rows
    // (0 or 1); E is where the data ends and grows with every row inserted.
    const int K = lKeyCol, B = lLabelCol, C = iCum, P = iSpacer;
    int E = lEndRow;
    // The last sum index is clipped to the list, so lSumCols is never read past its end.
    const int ub = std::min(iSumUB, int(lSumCols.size()) - 1);
    // With bTwoKeyCols the key is the text of the column before K followed by K's text.
    auto keyOf = [&](int row) {
        if (bTwoKeyCols)
            return SpreadGetText(grid, K - 1, row) + SpreadGetText(grid, K, row);
        return SpreadGetText(grid, K, row);
    };

    // 1. The total row keeps its values but loses its formulas, so that the
    //    subtotal rows inserted above do not count twice.
    int h0 = 0;
    // Without cumulative rows the total row keeps its values, and h0 counts it among the rows of
    // data.
    if (bHasTotal && C == 0) {
        step([&] {
            grid->SetBlockMode(false);
            grid->SetCol(-1);
            grid->SetRow(grid->MaxRows());
            grid->SetFormula(QString());
        });
        h0 = 1;
    }
    // 2. Fewer than two rows besides a total row: nothing to group.
    if (grid->DataRowCnt() < h0 + 2)
        return;
    // Sums are exact amounts, kept whatever the range of a number cell.
    std::vector<Money> groupSum(size_t(std::max(0, ub + 1)));
    // groupSum is reset at every key change; runningSum carries on across groups for the
    // cumulative row.
    std::vector<Money> runningSum(groupSum.size());
    int r = lFirstRow;
    QString g = keyOf(r);
    int groupsSeen = 0;
    // An extra empty row is added for the run and removed at the end.
    if (!bHasTotal || C > 0)
        step([&] { grid->SetMaxRows(grid->MaxRows() + 1); });
    // E = 0 means up to the last row, counting the extra row.
    if (E == 0)
        E = grid->MaxRows();
    // A copy range with only a start covers that one column.
    if (lCopyFrom != 0 && lCopyTo == 0)
        lCopyTo = lCopyFrom;
    int n = 0;

    // Inserts C + 1 rows at r through FormatSubTotalRows, so r − 1 is the group's last data row,
    // the source of copied key and columns. Example: C 0, P 1: subtotal at r, spacer at r + 1,
    // next data at r + 2, and E grows by 2.
    auto closeGroup = [&] {
        E += 1 + C;
        step([&] { FormatSubTotalRows(grid, r, bBold, false, true, C); });
        // No page break goes after subtotal rows at the end of the sheet.
        if (bPageBreak && r < grid->MaxRows() - 1 - C)
            step([&] { grid->SetRowPageBreak(r + 1 + C, true); });
        const double h = grid->RowHeight(r);
        if (bWriteKey) {
            step([&] {
                for (int x = r; x <= r + C; ++x) {
                    grid->SetText(K, x, g);
                    if (lCopyFrom != 0) {
                        for (int c = lCopyFrom; c <= lCopyTo; ++c)
                            grid->SetText(c, x, SpreadGetText(grid, c, r - 1));
                    }
                }
            });
        }
        step([&] {
            grid->SetText(B, r, vLabel);
            if (C == 1)
                grid->SetText(B, r + 1, QStringLiteral("[누 계]"));
        });
        if (P == 1) {
            step([&] {
                grid->SetMaxRows(grid->MaxRows() + 1);
                grid->InsertRows(r + C + 1, 1);
                grid->SetRowHeight(r + C + 1, h * 1.5);
                // The spacer row is 1.5 times the subtotal row's height and one span over every
                // column.
                grid->AddCellSpan(1, r + C + 1, grid->MaxCols(), 1);
            });
            E += 1;
        }
        step([&] {
            for (int i = 0; i <= ub; ++i) {
                if (lSumCols[i] < 1)
                    continue;
                // Sum columns below 1 are skipped; amounts are written as exact Money values.
                grid->SetAmount(lSumCols[i], r, groupSum[size_t(i)]);
                runningSum[size_t(i)] += groupSum[size_t(i)];
                if (C == 1)
                    grid->SetAmount(lSumCols[i], r + 1, runningSum[size_t(i)]);
            }
        });
        step([&] {
            if (lCopyCol1 > 0)
                grid->SetText(lCopyCol1, r, SpreadGetText(grid, lCopyCol1, r - 1));
            if (lCopyCol2 > 0)
                grid->SetText(lCopyCol2, r, SpreadGetText(grid, lCopyCol2, r - 1));
        });
        r = r + 1 + C + P;
    };

    for (;;) {
        QString k;
        if (r < E) {
            k = keyOf(r);
        } else {
            // The data is exhausted: close the last group unless it is the
            // only one above a total row, or too small.
            if (n <= 1 || (bHasTotal && groupsSeen == 0 && C == 0))
                break;
            // A key one space longer than g always differs, forcing the last group to close.
            k = g + QLatin1Char(' ');
        }
        if (k != g) {
            // Groups of one row get no subtotal, nor does a group whose key contains the marker
            // text; sums are reset either way.
            if (n >= 2 && !g.contains(QStringLiteral("[전기이월]")))
                closeGroup();
            std::fill(groupSum.begin(), groupSum.end(), Money());
            ++groupsSeen;
            g = k;
            n = 0;
        }
        if (r >= E)
            break;
        // Rows tagged as subtotals are left out of the sums but still count towards n.
        if (grid->CellTagAt(0, r) != kSubTotalTag) {
            for (int i = 0; i <= ub; ++i) {
                if (lSumCols[i] >= 1)
                    groupSum[size_t(i)] += summedValue(grid, lSumCols[i], r);
            }
        }
        ++n;
        ++r;
    }
    // Removes the extra row added before the loop.
    if (!bHasTotal || C > 0)
        step([&] { grid->SetMaxRows(grid->MaxRows() - 1); });
}
