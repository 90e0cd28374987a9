#pragma once

#include <QString>

class SpreadGrid;

// Writes a grid into a new workbook "Exp" + YYMMDD_HHMMSS + ".xlsx" in the
// folder ExpExcel under the program folder, with an export log beside it
// (same stem + "LOG.TXT"). Returns the workbook's full path, or "" when
// nothing was written.
//  sSheetName   name of the worksheet (bBook: the default name is used)
//  bUnlock      every cell editable in the spreadsheet program; otherwise the
//               grid's locked cells stay locked in a protected sheet
//  bNoAsk       export without asking first
//  bBook        whole-workbook export
//  bOpen        open the written file with the desktop's program
//  bHeaderRows  the column-header rows go on top, bold and centred
//  rowCount     the rows written (-1: all; an entry grid leaves out its
//               blank entry row)
// The grid itself is left exactly as it was, locks included. A floating
// notice says where the workbook went.
QString ExportToExcelFile(SpreadGrid *grid, const QString &sSheetName, bool bUnlock, bool bNoAsk,
                          bool bBook, bool bOpen, bool bHeaderRows, int rowCount = -1);
