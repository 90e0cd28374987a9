#pragma once

#include <QString>

class QKeyEvent;
class QMdiSubWindow;
class QWidget;
class QObject;

// Small helpers the windows call from their event handlers. Sizes and
// positions are in twips unless pixels are named.

// Brings a window up: a child window of the main window is shown inside it
// (created on first use, restored when minimised, brought to the front); a
// dialog, or any window while there is no main window, is shown on its own,
// not modal. The window gets the focus.
void FormFocus(QWidget *window);
// Closes a window: a child window of the main window closes with its frame,
// so no empty frame stays behind; any other window closes itself.
void CloseWindowFrame(QWidget *window);
// Makes a child window's frame close with the window in it, however the
// window is closed (its own close button or keys, the frame's close button,
// the frame's menu) or when it is deleted: no empty frame stays behind. The
// window is asked once, as by its own close.
void CloseFrameWithContent(QMdiSubWindow *frame);
// Gives control the focus only when it is enabled and visible.
void SafeSetFocus(QWidget *control);
// True, after telling the user and putting the focus into control, when its
// text is empty (or "0" with zeroIsEmpty). Callers stop saving then.
bool CheckRequired(QWidget *control, const QString &caption, bool zeroIsEmpty);

// The text a control holds, as CheckRequired reads it.
QString ControlText(const QWidget *control);

// Moves the focus as Tab (or Shift+Tab) would, once the current key event is
// over.
void SendTabKey(bool backward = false);
// Enter and Down move on, Up moves back (key codes as KeyCodes.h).
void ArrowToTab(int keyCode);
// Enter and Right move on, Left moves back.
void HorzArrowToTab(int keyCode);
// Selects the whole text of the focused control of the active window.
void SelectActiveText();

// Horizontal modes of PlaceFormAt.
enum { PlaceLeftAlign = 0, PlaceRightAlign = 1, PlaceHCenter = 2 };
// Vertical modes of PlaceFormAt.
enum { PlaceBelow = 3, PlaceAbove = 4, PlaceVCenter = 5, PlaceTopAlign = 6 };
// Moves a pop-up window beside anchor (centred on the screen without one),
// then by the offsets (twips).
void PlaceFormAt(QWidget *popup, QWidget *anchor, int horzMode, int vertMode, int horzOffset,
                 int vertOffset);
// False when the window is minimised or has no inner area; otherwise true,
// after enlarging a window that is not maximised to at least the minimum
// size (a negative minimum stands for 4635 wide, 5000 high).
bool FormMinSize(QWidget *window, int minWidth, int minHeight);
// Places a button position steps of 1155 twips left of rightEdge.
void AlignButtonRight(QWidget *control, double rightEdge, int position, double extraShift = 0);
// Container as wide as width, the inner controls 105 twips narrower.
void SetPanelWidth(QWidget *container, double width, QWidget *inner1 = nullptr,
                   QWidget *inner2 = nullptr);
// Stretches a container down to bottom; its inner control fills it, leaving
// room for a lower control below it.
void StretchToBottom(QWidget *container, double bottom, QWidget *inner = nullptr,
                     QWidget *lower = nullptr);

// Places and sets up a window as FormSetup does.
void FormInit(QWidget *window, bool setIcon);
// Opens a file or web page with the program the desktop uses for it.
void ShellOpen(QWidget *owner, const QString &path);
// Asks the input method of the focused control (or of window) for Hangul or
// for alphanumeric input. Only a hint: the platform's input method decides.
void SetHanMode(bool hangul);
void SetHanModeWnd(bool hangul, QWidget *window);

// Members of a control array carry their index in the property "Index".
bool IsControlArrayMember(const QObject *control);

// Sets and returns g_bInIDE: true only in a build made for the development
// environment (FLAMORA_IN_IDE), never in the shipped program.
bool IsInIDE(const QString &projectName);

// Runs the postal-code lookup with the text of ctlZip; a found code goes into
// ctlZip, its address into ctlAddr and the focus to ctlNext, otherwise the
// focus returns to ctlZip. True when an address was found.
bool FillZipAddress(QWidget *ctlZip, QWidget *ctlAddr, QWidget *ctlNext);
