#pragma once

// Drives windows as a user does: shows them active, acts on a modal window
// while its exec() runs, lets queued work run.

#include <functional>
#include <QApplication>
#include <QTest>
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

// Shows a window and makes it the active one, so that the focus moves as typed.
inline bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Lets queued work run: focus moves queued by Enter and the arrows, a box
// taking the focus back after a refused leaving.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
