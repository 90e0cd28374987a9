#pragma once

#include <QDialog>

class QCalendarWidget;

// "날짜 선택": a month calendar that hands back the day the user picks. The
// opener makes one for each use, writes Text, places and shows it modally
// and reads Text afterwards.
class FrmCalendar : public QDialog
{
    Q_OBJECT
public:
    explicit FrmCalendar(QWidget *parent = nullptr);

    // After a pick the day "YYYY-MM-DD"; after Esc or the close box what was
    // handed in; empty when nothing was.
    QString Text() const { return m_text; }
    // Taken only when it is a date (kept as written, "2026-12" included); the
    // calendar then shows that day. Anything else is ignored.
    void setText(const QString &text);

    QCalendarWidget *MonthView1() const { return m_calendar; }

    // The opener's steps in one call: the calendar opens with text just below
    // field (its top-left corner lowered by drop pixels) and the answer is
    // returned.
    static QString Pick(QWidget *field, int drop, const QString &text);

private:
    void pick(const QDate &date);

    QCalendarWidget *m_calendar;
    QString m_text;
};
