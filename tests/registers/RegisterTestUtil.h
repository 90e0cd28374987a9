#pragma once

// Typing helpers shared by the register tests.

#include <QApplication>
#include <QInputMethodEvent>
#include <QtTest>

#include "ModalDriver.h"

// Types text as a user does: Latin keys as key presses, Hangul as the input
// method commits it.
inline void typeText(QWidget *box, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(box, ch.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QApplication::sendEvent(box, &commit);
        }
    }
}

// Focuses a box, replaces its text by typing, and stays in it.
inline void typeOver(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

// Replaces the text of a box by typing, then leaves it with Tab.
inline void typeInto(QWidget *box, const QString &text)
{
    typeOver(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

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
