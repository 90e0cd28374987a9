#pragma once

#include <QSize>
#include <QString>

class QWidget;
class SpreadGrid;

// Layout files: one INI file per window in the folder FormIni under the program
// folder, named window name + suffix + ".ini". Section "FormPosition" keeps the
// window's Left, Top, Width, Height (twips) and WindowState (0 normal,
// 2 maximised); each grid keeps its column widths in <prefix>_ColsWidth and its
// font size and row height in <prefix>_General, where the prefix is the grid's
// name, followed by "_" + index for a member of a control array. The
// report-column choice lives in <grid name>_RPTCOL of window name + ".ini".
//
// A window's name is its objectName(); a grid that is a member of a control
// array carries its index in the property "Index".

// The name a window's layout file is called by: its objectName(), or its
// class name when it has none.
QString FormIniName(const QWidget *frm);
// Full path of the layout file of a layout name (window name + suffix).
QString FormIniFile(const QString &layoutName);
// Section prefix of a grid: its name, + "_" + index when index >= 0.
QString SpreadIniPrefix(const SpreadGrid *grid, int index);
// The grid's control-array index, or -1.
int SpreadArrayIndex(const SpreadGrid *grid);

// Restores position, size, state and every grid's settings; nothing when the
// window has no layout file.
void LoadFormIni(QWidget *frm, bool keepSize, const QString &suffix);
// Applies the column widths, font size and row height kept for one grid.
void LoadSpreadIni(SpreadGrid *grid, const QString &iniFile, int index);
// Writes the window state and, unless maximised, position and size. A hidden
// or minimised window writes nothing.
void SaveFormIni(QWidget *frm, const QString &suffix);
// Writes the current width of one column; nothing while the grid is hidden.
void SaveSpreadColWidth(QWidget *frm, SpreadGrid *grid, long col, const QString &suffix, int index);
// Writes "FontSize" or "RowHeight" of a grid as the user typed it.
void SaveSpreadIni_Gn(QWidget *frm, SpreadGrid *grid, const QString &key, const QString &value,
                      const QString &suffix);
// Deletes the layout file layoutName + ".ini" when it exists.
void DelFormIni(const QString &layoutName);

// A child window loads its layout as it is built, before the main window's
// frame takes it; the frame then gets the stored place, size and state (the
// window itself keeps the size it was built with, for the frame to be laid
// around). The size the window had before LoadFormIni changed it (its
// current size when no layout was loaded):
QSize FormDesignSize(const QWidget *frm);
// Gives the frame of a child window the place, size and state LoadFormIni
// read for it; nothing when the window is in no frame or loaded no layout.
void LoadFormFrameIni(QWidget *frm);

// Geometry of a window as the layout file keeps it: the MDI frame of a child
// window, else the window itself. Exposed for windows that compare their
// geometry with the design values before saving.
QWidget *FormIniFrame(QWidget *frm);
