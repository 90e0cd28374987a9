#pragma once

#include "controls/KeyCodes.h"

#include <QColor>
#include <QKeyEvent>

class QFocusEvent;
class QWidget;

// What the typed input controls (HCText, HCCombo and the date box) share, so
// that they behave alike: which focus changes enter and leave a control, its
// background while it has the focus, and the key codes handed to the
// window's key events.

// The background of a focused control unless the window chose another.
inline const QColor kInputFocusColour(255, 224, 192);
inline const QColor kInputWhite(255, 255, 255);

// Sets the background of an input control: its text area, its own surface
// and the face of a drop-down list alike.
void SetInputBackground(QWidget *control, const QColor &colour);

// Entering and leaving a control, with the focus colour (FocusEffect).
class InputFocus
{
public:
    explicit InputFocus(QWidget *control) : m_control(control) {}

    bool effect = false;                     // FocusEffect
    QColor effectColour = kInputFocusColour; // FocusEffectParam

    // From focusInEvent: true when the control is being entered, not just
    // getting the focus back from a message box, a menu or its own opened
    // list. The focus colour is shown then.
    bool enter();
    // From focusOutEvent: true when the control is being left. A message box,
    // a menu or the control's own opened list (ownPopup) taking the focus is
    // no leaving, nor is the control going out of sight with its window (a
    // window closing, also a child window inside the main window): a window
    // that goes away gets no leaving steps (messages, rewrites) from it. The
    // background is white again after a leaving, whatever it was before.
    bool leave(const QFocusEvent *event, bool ownPopup = false);
    // A leaving refused by the control: it stays entered, in its focus colour.
    void stay();
    bool inside() const { return m_inside; }

private:
    QWidget *m_control;
    bool m_inside = false;
};

// The window's key events get the codes by reference; a handler may change a
// code, and 0 cancels that stage of the key. The key-down stage (KeyDown, the
// code of any key) and the character stage (KeyPress, the code of a typed
// character, Enter 13, Backspace 8 and Esc 27 included) are separate: a
// cancelled key-down stops what the key does at key-down (focus moves, caret
// and list keys), but the window still hears the character, and a box still
// types it unless KeyPress cancels it.
//
// Raises KeyDown for a key that has a code; answers the code as the handler
// left it (0 for a key without a code).
template <class Emit> int RaiseKeyDown(const QKeyEvent *event, Emit emitKeyDown)
{
    int keyCode = VbKeyCodeOf(event);
    int shift = VbShiftOf(event->modifiers());
    if (keyCode != 0)
        emitKeyDown(keyCode, shift);
    return keyCode;
}

// Raises KeyPress for a key that types a character; answers the character
// code as the handler left it (0 for a key that types nothing).
template <class Emit> int RaiseKeyPress(const QKeyEvent *event, Emit emitKeyPress)
{
    int ascii = VbKeyAsciiOf(event);
    if (ascii != 0)
        emitKeyPress(ascii);
    return ascii;
}

// Raises KeyUp for a released key that has a code.
template <class Emit> void RaiseKeyUp(const QKeyEvent *event, Emit emitKeyUp)
{
    int keyCode = VbKeyCodeOf(event);
    int shift = VbShiftOf(event->modifiers());
    if (keyCode != 0)
        emitKeyUp(keyCode, shift);
}
