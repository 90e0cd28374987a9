#pragma once

#include <QString>

class QWidget;
class SpreadGrid;

// The grids' context menu, their Ctrl keys and the find dialog.

// Shows the context menu at the mouse pointer and carries out the chosen
// item: row height, font size, layout reset, report columns (bRptCol), the
// key list (bRptCol and bShortcuts) and the subtotal views (bSubTotal).
void ShowSpreadMenu(QWidget *frm, SpreadGrid *grid, bool bRptCol, const QString &sIniSuffix,
                    bool bShortcuts, bool bSubTotal);
// The grid keys, acting only with Ctrl alone: F find, E hide the active row,
// W show the rows above and below it again, H the key list.
void SpreadKeyDown(SpreadGrid *grid, int KeyCode, int Shift);
// The key list "시트내 단축키 목록".
void ShowSpreadShortcuts(SpreadGrid *grid);
// Opens the find dialog "찾기" over columns lMinCol..lMaxCol (-1 = the first /
// the last column) and returns when it closes.
void ShowFindInSpread(SpreadGrid *grid, int lMinCol, int lMaxCol);
