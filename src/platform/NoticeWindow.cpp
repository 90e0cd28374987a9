/*
 * Shows a short-lived, self-deleting notice: showNotice builds a frameless tool-tip label, places
 * it at the bottom right of the active window, or else of the primary screen's free area, and
 * shows it without taking the focus. A single-shot timer then closes it.
 */
#include "platform/NoticeWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

NoticeWindow::NoticeWindow(const QString &text)
    : QLabel(text, nullptr,
             Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Deleting on close lets the timer's close free the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setMargin(14);
    setStyleSheet(QStringLiteral("QLabel { background: #ffffc0; color: #202020; "
                                 "border: 1px solid #a0a060; font-weight: bold; }"));
    adjustSize();
}

void NoticeWindow::showNotice(const QString &text, int milliseconds)
{
    auto *w = new NoticeWindow(text);
    QRect area;
    if (QWidget *active = QApplication::activeWindow())
        area = active->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // The window is at least 220 by 48.
    const QSize size = w->sizeHint().expandedTo(QSize(220, 48));
    w->resize(size);
    if (area.isValid())
        w->move(area.right() - size.width() - 24, area.bottom() - size.height() - 40);
    w->show();
    // Durations of zero or less still go through the timer, at 1 ms; tying the timer to w drops it
    // if w is gone.
    QTimer::singleShot(qMax(milliseconds, 1), w, &QWidget::close);
}
