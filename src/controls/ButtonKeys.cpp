#include "controls/ButtonKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace
{
// The per-window filter that turns Enter on a push button into a click of that button.
class EnterFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // The keypad flag is masked out, so keypad Enter counts as plain Enter, while Shift, Ctrl
        // or Alt with it leave the key alone.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (mods != Qt::NoModifier || !button || !button->isEnabled() || !button->isVisible())
            return false;
        // Returning true consumes the key, so the dialog never sees it and cannot press its
        // default button.
        button->click();
        return true;
    }
};
} // namespace

void EnterPressesFocusedButton(QWidget *window)
{
    if (!window)
        return;
    // One filter per window, found by this name among direct children, so repeated calls reuse it.
    // It is parented to the window and dies with it.
    const QString name = QStringLiteral("enterPressesFocusedButton");
    QObject *filter = window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new EnterFilter(window);
        filter->setObjectName(name);
    }
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        // Removing the filter before installing it leaves each button with it once, even for
        // buttons covered by an earlier call.
        b->removeEventFilter(filter);
        b->installEventFilter(filter);
    }
}

bool EnterMovesOnFromTickBox(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress ||
        !(qobject_cast<QCheckBox *>(watched) || qobject_cast<QRadioButton *>(watched)))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // As a Tab on the box: the window's own focus chain.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers the Tab synchronously to the box, which then moves the focus through the
    // window's own focus chain. The Enter itself is consumed.
    QApplication::sendEvent(watched, &tab);
    return true;
}
