#pragma once

#include <QDate>
#include <QString>

// What a masked date box shows when it holds no date.
inline const QString kEmptyDateMask = QStringLiteral("____-__-__");

// The date test: year, month and day with "-" between them (a four-digit year,
// month and day of one or two digits), or year and month only, which stands
// for the first of that month. "/" and "." are accepted as separators too.
// The day must exist. Returns an invalid date when text is no date.
QDate ParseDateText(const QString &text);
bool IsDateText(const QString &text);
// "YYYY-MM-DD".
QString DateText(const QDate &date);
// A text that passes the date test laid out "YYYY-MM-DD"; empty otherwise.
QString LayDateText(const QString &text);

// Completes a date typed in short into a grid cell, counted from today:
// "5" the 5th of this month, "101" 1 January of this year, "040101" 2004-01-01,
// "20040101" 2004-01-01; other lengths are tested as typed. On success text
// holds the date laid out "YYYY-MM-DD" and true is returned; otherwise the
// forms that may be typed are shown and text is left as it was.
bool CheckDateText(QString &text);

// The box shown when a date box is left holding no date.
void ShowDateInputError();
