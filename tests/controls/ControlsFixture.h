#pragma once

// Small helpers for driving the input controls as a user does.

#include "ModalDriver.h"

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
