#pragma once

#include <QLabel>

// A floating notice: a small frameless window near the bottom right of the
// active window that shows a text for a moment and never takes the focus.
class NoticeWindow : public QLabel
{
    Q_OBJECT
public:
    static void showNotice(const QString &text, int milliseconds);

private:
    explicit NoticeWindow(const QString &text);
};
