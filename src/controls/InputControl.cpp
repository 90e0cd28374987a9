/*
 * Carries out the focus bookkeeping the input controls share: enter, leave and stay all set one
 * inside flag, so a second focus-in is not a new entering, and each repaints through
 * SetInputBackground when the effect is on.
 */
#include "controls/InputControl.h"

#include <QFocusEvent>
#include <QWidget>

void SetInputBackground(QWidget *control, const QColor &colour)
{
    QPalette pal = control->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Button, colour);
    control->setPalette(pal);
}

bool InputFocus::enter()
{
    if (m_inside)
        return false;
    m_inside = true;
    if (effect)
        SetInputBackground(m_control, effectColour);
    return true;
}

bool InputFocus::leave(const QFocusEvent *event, bool ownPopup)
{
    // Refusing here leaves m_inside set, so when the focus comes back from a message box or a
    // popup, enter returns false.
    if (!m_inside || ownPopup || event->reason() == Qt::ActiveWindowFocusReason ||
        event->reason() == Qt::PopupFocusReason)
        return false;
    m_inside = false;
    if (!m_control->isVisible()) {
        // Shown again later, the control is entered anew.
        if (effect)
            SetInputBackground(m_control, kInputWhite);
        return false;
    }
    if (effect)
        SetInputBackground(m_control, kInputWhite);
    return true;
}

void InputFocus::stay()
{
    m_inside = true;
    if (effect)
        SetInputBackground(m_control, effectColour);
}
