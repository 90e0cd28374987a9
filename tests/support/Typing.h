#pragma once

// Typing into boxes as a user does.

#include <QApplication>
#include <QInputMethodEvent>
#include <QtTest>

// Types text: Latin keys as key presses, Hangul syllables as the input
// method commits them.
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
