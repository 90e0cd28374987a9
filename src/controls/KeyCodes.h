#pragma once

#include <Qt>

class QKeyEvent;

// Key codes as the key events of the forms report them: virtual-key codes for
// key down and up, character codes for typed characters.
enum VbKeyCode {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKeyA = 65,
    vbKeyNumpad0 = 96,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF12 = 123,
    vbKeyPeriod = 190, // the full stop key of the main block
};

// Shift state of key events: 1 Shift, 2 Ctrl, 4 Alt, added.
enum VbShiftMask { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The virtual-key code of a Qt key event, 0 for keys without one.
int VbKeyCodeOf(const QKeyEvent *event);
int VbShiftOf(Qt::KeyboardModifiers modifiers);
// The character code of a typed key: the character, 13 for Enter, 8 for
// Backspace, 27 for Esc; 0 when the key types nothing.
int VbKeyAsciiOf(const QKeyEvent *event);
