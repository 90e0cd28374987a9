#pragma once

// Acts on a modal window of the shell while its exec() runs, as a user would.

#include <functional>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Runs action once a modal window of type T is shown. The watch ends with
// context, so a window that never comes does not leak into later tests.
template <typename T> void onModal(QObject *context, std::function<void(T *)> action)
{
    auto *timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(window);
        }
    });
    timer->start();
}

// Shows a window and makes it the active one, so that focus moves as typed.
inline bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}
