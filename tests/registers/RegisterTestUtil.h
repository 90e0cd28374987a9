#pragma once

// Typing helpers shared by the register tests.

#include <QApplication>
#include <QInputMethodEvent>
#include <QtTest>

#include "ModalDriver.h"
#include "Typing.h"

// Runs action on the modal dialog of type T once it shows, made the active
// window as a user's click would; a dialog the action left open is closed, so
// a failed check never leaves a test waiting.
template <typename T> void onDialog(QObject *context, std::function<void(T *)> action)
{
    onModal<T>(context, [action](T *dlg) {
        QApplication::setActiveWindow(dlg);
        dlg->activateWindow();
        QPointer<T> guard(dlg);
        action(dlg);
        if (guard && guard->isVisible())
            guard->reject();
    });
}
