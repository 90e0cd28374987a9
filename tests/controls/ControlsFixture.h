#pragma once

// Small helpers for driving the input controls as a user does.

#include <functional>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

// Lets queued work run: focus moves queued by Enter and the arrows, a box
// taking the focus back after a refused leaving.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Shows a window and makes it the active one, so that the focus moves as typed.
inline bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Runs action on the modal dialog of type T once its exec() has started.
template <typename T> void whenModal(QObject *context, std::function<void(T *)> action)
{
    auto *timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

// A window holding a plain box, the control under test and another plain
// box, in this tab order.
template <typename Control> struct Form {
    QWidget window;
    QLineEdit *before;
    Control *control;
    QLineEdit *after;

    template <typename... Args> explicit Form(Args... args)
    {
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        control = new Control(args..., &window);
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addWidget(after);
        window.resize(400, 160);
    }
    bool open()
    {
        if (!showActive(&window))
            return false;
        before->setFocus(Qt::OtherFocusReason);
        return before->hasFocus();
    }
    // Enters the control as the user does, with Tab from the box before it.
    void tabIn()
    {
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
    }
};

// The cell of the calendar's day grid that shows the given day of the month shown.
inline QRect dayCell(QCalendarWidget *calendar, int day)
{
    auto *view = calendar->findChild<QTableView *>();
    QAbstractItemModel *model = view->model();
    bool inMonth = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int col = 0; col < model->columnCount(); ++col) {
            const int shown = model->index(row, col).data().toInt();
            if (shown == 1)
                inMonth = true;
            if (inMonth && shown == day)
                return view->visualRect(model->index(row, col));
        }
    }
    return QRect();
}
