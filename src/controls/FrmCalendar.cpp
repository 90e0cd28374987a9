/*
 * A modal calendar picker shown exactly at the calendar's size, with Korean locale, weeks starting
 * on Sunday, Saturday in blue and Sunday in red. setText preselects a parsable date. A click or
 * activation stores the date through DateText and accepts the dialog. Pick builds, places and runs
 * the dialog and returns its text.
 */
#include "controls/FrmCalendar.h"

#include "controls/modDate.h"
#include "platform/AppContext.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QTextCharFormat>

FrmCalendar::FrmCalendar(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmCalendar"));
    setWindowTitle(QStringLiteral("날짜 선택"));
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthView1"));
    m_calendar->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Saturday blue and Sunday red, as Korean calendars show them.
    QTextCharFormat saturday = m_calendar->weekdayTextFormat(Qt::Saturday);
    saturday.setForeground(QColor(0, 0, 255));
    m_calendar->setWeekdayTextFormat(Qt::Saturday, saturday);
    QTextCharFormat sunday = m_calendar->weekdayTextFormat(Qt::Sunday);
    sunday.setForeground(QColor(255, 0, 0));
    m_calendar->setWeekdayTextFormat(Qt::Sunday, sunday);
    // Today is preselected first, so the calendar opens on today when setText gets no valid date.
    m_calendar->setSelectedDate(Clock::today());
    // The window is exactly the calendar.
    m_calendar->move(0, 0);
    m_calendar->resize(m_calendar->sizeHint());
    setFixedSize(m_calendar->size());
    connect(m_calendar, &QCalendarWidget::clicked, this, &FrmCalendar::pick);
    connect(m_calendar, &QCalendarWidget::activated, this, &FrmCalendar::pick);
}

void FrmCalendar::setText(const QString &text)
{
    // Text that does not parse is ignored, leaving both m_text and the selection as they were.
    const QDate d = ParseDateText(text);
    if (!d.isValid())
        return;
    m_text = text;
    m_calendar->setSelectedDate(d);
}

void FrmCalendar::pick(const QDate &date)
{
    m_text = DateText(date);
    accept();
}

QString FrmCalendar::Pick(QWidget *field, int drop, const QString &text)
{
    // Parented to the field's window, so the dialog stays with that window; a null field gives a
    // parentless dialog.
    FrmCalendar dialog(field ? field->window() : nullptr);
    dialog.setText(text);
    // The dialog opens at the field's top-left corner in screen coordinates, moved down by drop
    // pixels.
    if (field)
        dialog.move(field->mapToGlobal(QPoint(0, 0)) + QPoint(0, drop));
    dialog.exec();
    // When the dialog is closed without a pick, pick never ran, so the result is whatever setText
    // stored.
    return dialog.Text();
}
