/*
 * Maps schedule repeat cycles to their names and codes, and works out on which day a schedule
 * falls in a given month. SchedReminderText reads today's one-off items and every repeating item
 * of the current office, keeps those that SchedDueOn places on today, and joins them into reminder
 * text.
 */
#include "office/modSched.h"

#include "data/AppState.h"
#include "data/modMDB_Func.h"

#include <QLocale>

QString GetCycleName(int code)
{
    switch (code) {
    case SchedOnce:
        return QStringLiteral("없음");
    case SchedMonthly:
        return QStringLiteral("매월");
    case SchedYearly:
        return QStringLiteral("매년");
    case SchedWeekly:
        return QStringLiteral("매주");
    default:
        return QString();
    }
}

int GetCycleCode(const QString &name)
{
    // Tries each code from SchedOnce to SchedWeekly in turn; an unknown name gives 0.
    for (int code = SchedOnce; code <= SchedWeekly; ++code) {
        if (name == GetCycleName(code))
            return code;
    }
    return 0;
}

QDate SchedPlacedDate(const QString &sdate, int cyclic, int year, int month)
{
    const QDate base = QDate::fromString(sdate, QStringLiteral("yyyy-MM-dd"));
    switch (cyclic) {
    case SchedOnce:
        return base;
    case SchedMonthly: {
        // The day of the month is taken from the last two characters and clamped to the month's
        // length, so day 31 falls on day 30 in a 30-day month.
        const int day = sdate.right(2).toInt();
        const QDate first(year, month, 1);
        if (!first.isValid() || day < 1)
            return QDate();
        return QDate(year, month, qMin(day, first.daysInMonth()));
    }
    case SchedYearly: {
        // A yearly item falls only in its own month, clamped the same way, so a 29 February item
        // falls on 28 February in other years.
        if (!base.isValid() || base.month() != month)
            return QDate();
        const QDate first(year, month, 1);
        if (!first.isValid())
            return QDate();
        return QDate(year, month, qMin(base.day(), first.daysInMonth()));
    }
    // Weekly and any other cycle give no date, so SchedDueOn is false for them.
    default:
        return QDate();
    }
}

bool SchedDueOn(const QString &sdate, int cyclic, const QDate &day)
{
    const QDate placed = SchedPlacedDate(sdate, cyclic, day.year(), day.month());
    return placed.isValid() && placed == day;
}

Read<QString> SchedReminderText(const QDate &today)
{
    Recordset rs;
    const Read<int> n =
        OpenRecordset(rs,
                      QStringLiteral("SELECT sdate, stime, `note`, cyclic FROM schedules "
                                     "WHERE (sdate = ? OR cyclic > 0) AND ocode = ? AND "
                                     "hidden = 0 ORDER BY cyclic, sdate, stime, seq"),
                      {today.toString(QStringLiteral("yyyy-MM-dd")), g_iOfficeCode});
    if (n.failed())
        return ReadFailed;
    QString text;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (!SchedDueOn(rs.Text(QStringLiteral("sdate")),
                        rs.Fields(QStringLiteral("cyclic")).toInt(), today))
            continue;
        // Each due item adds its time, its note and a blank line.
        text += rs.Text(QStringLiteral("stime")) + QStringLiteral("\r\n") +
                rs.Text(QStringLiteral("note")) + QStringLiteral("\r\n\r\n");
    }
    return text;
}

QLocale KoreanLocale()
{
    return QLocale(QLocale::Korean, QLocale::SouthKorea);
}
