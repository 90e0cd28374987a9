#pragma once

#include "data/ReadResult.h"

#include <QDate>
#include <QString>

// Repetition codes of a schedule entry (schedules.cyclic).
enum SchedCycle { SchedOnce = 0, SchedMonthly = 1, SchedYearly = 2, SchedWeekly = 3 };

// Set when the day editor saved, deleted or concluded an entry; the
// calendar redraws its month then.
inline bool g_bSchedChanged = false;

// "없음", "매월", "매년", "매주"; "" for any other code.
QString GetCycleName(int code);
// The code of a name; 0 for any other text.
int GetCycleCode(const QString &name);

// The day of month year/month on which an entry is shown: a one-off entry on
// its own date (which may lie outside that month), a monthly one on its day
// of month, a yearly one in its month only; a day the month lacks (the 31st,
// 29 February) falls on the month's last day. Invalid when the entry is not
// shown in that month (and for codes other than 0 to 2).
QDate SchedPlacedDate(const QString &sdate, int cyclic, int year, int month);
// True when an entry is shown on day, by the same rule.
bool SchedDueOn(const QString &sdate, int cyclic, const QDate &day);

// Today's open entries of the current office, one after another: time line,
// note, empty line. "" when none is due; failed when they could not be read.
Read<QString> SchedReminderText(const QDate &today);

// The Korean locale, for weekday names, AM/PM and short dates whatever the
// system's locale is.
QLocale KoreanLocale();
