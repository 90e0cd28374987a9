#pragma once

class QEvent;
class QObject;
class QWidget;

// Enter (Return or the keypad's Enter) on a focused push button presses that
// button, in every push button of window created so far, also where the
// button is not an auto-default one. Without it Enter on such a button goes
// to the dialog, which presses its default button instead: a user's "no"
// could do the opposite. Call it once the window's buttons exist.
void EnterPressesFocusedButton(QWidget *window);

// For a window's key filter: Enter (Return or the keypad's Enter, no other
// modifier) on a check box or an option button moves the focus on to the next
// control, as from a text box, and leaves the box as it was. True when the
// event was such a key and the focus moved on.
bool EnterMovesOnFromTickBox(QObject *watched, QEvent *event);
