/*
 * Turns Qt key events into the codes the forms' key events use: VbKeyCodeOf feeds KeyDown and
 * KeyUp, VbKeyAsciiOf feeds KeyPress, and VbShiftOf adds up the modifier bits.
 */
#include "controls/KeyCodes.h"

#include <QKeyEvent>

int VbKeyCodeOf(const QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // This is checked before the plain digit range because keypad digits report the same Qt keys:
    // keypad 3 gives 96+3 = 99, while the main-row 3 gives 51.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return vbKeyNumpad0 + (key - Qt::Key_0);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return vbKey0 + (key - Qt::Key_0);
    // Qt reports letter keys as upper-case codes whatever the Shift state, so both 'a' and 'A'
    // give 65.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return vbKeyA + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Shift:
        return vbKeyShift;
    case Qt::Key_Control:
        return vbKeyControl;
    case Qt::Key_Alt:
        return vbKeyMenu;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    case Qt::Key_Asterisk:
        // Only the keypad asterisk has a code, so the main-block one raises no KeyDown; the
        // main-block plus, minus and slash get the fixed codes shown.
        return keypad ? vbKeyMultiply : 0;
    case Qt::Key_Plus:
        return keypad ? vbKeyAdd : 187;
    case Qt::Key_Minus:
        return keypad ? vbKeySubtract : 189;
    case Qt::Key_Slash:
        return keypad ? vbKeyDivide : 191;
    case Qt::Key_Period:
        return keypad ? vbKeyDecimal : vbKeyPeriod;
    case Qt::Key_Comma:
        return 188;
    default:
        return 0;
    }
}

int VbShiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

int VbKeyAsciiOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Escape:
        return vbKeyEscape;
    default:
        break;
    }
    // Enter, Backspace and Esc were answered above, so Ctrl+Enter still types 13, but Ctrl+C
    // raises KeyDown without KeyPress.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return 0;
    // This takes the first code point, so a character outside the basic plane gives one code and
    // not a surrogate half.
    return int(text.toUcs4().value(0));
}
