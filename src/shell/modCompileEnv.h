#pragma once

#include <QColor>
#include <QString>

class FrmMain;
class QWidget;

// The main window's background: a colour and, optionally, a logo tiled over
// the area behind the child windows or drawn once in its centre. The choice
// is kept per user under "벨카공통" / "메인배경".

// Reads the colour and logo settings and loads the logo once.
void LoadMainBG(FrmMain *window);
// Composes the background for the current size and shows it.
void ReDrawMainBG(FrmMain *window);
// Drops the loaded logo; does nothing when none is loaded.
void ReleaseMainBG();
// 0 tiled, 1 centred; redraws when the window is visible.
void SetMainBGLayout(int layout, FrmMain *window);
// One item of the "바탕화면 설정" menu, action 1 to 7.
void RunMainBGMenu(int action, FrmMain *window);

// State read by the window and by tests.
bool MainBGLogoLoaded();
int MainBGLayout();
// The settings' colour as the decimal RGB number (red in the low byte).
long MainBGColour();
// The default logo: Image/mainbg.jpg in the program folder.
QString DefaultMainBGLogo();

// The file-open dialog shared by every caller: starts in the folder of the
// last chosen file (the program folder at first), returns the chosen path or
// "" when cancelled. An empty filter offers pictures. Filters are written as
// "description|patterns|description|patterns", patterns joined by ";".
QString ChooseOpenFile(QWidget *parent, const QString &title, const QString &fileName,
                       const QString &filter);
// The folder the next ChooseOpenFile starts in ("" before the first choice).
QString ChooseOpenFileFolder();
// The colour dialog: the chosen colour as a decimal RGB number, -1 when cancelled.
long ChooseColour(QWidget *parent, const QString &title, long colour);

// Decimal RGB numbers of the settings (red in the low byte) and QColor.
QColor ColorFromRGBNumber(long value);
long RGBNumberFromColor(const QColor &colour);
