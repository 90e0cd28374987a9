#pragma once

#include <QString>

#include <algorithm>

// How a number fits its cell, on screen and on paper alike.

// True when a cell breaks its text into lines: the text holds a line break,
// or the cell is one that wraps its text.
inline bool WrapsCellText(const QString &text, bool multiLineCell)
{
    return multiLineCell || text.contains(QLatin1Char('\n'));
}

// True for a text that is shown whole or not at all: a number (a number
// cell's text, or a text that reads as a number: sign, digits with thousands
// separators, decimals, a trailing per cent sign) on one right-aligned line.
bool IsWholeNumberText(const QString &text, bool numberCell, bool rightAligned, bool oneLine);

// What a cell shows of its text in room (the width inside the cell): such a
// number itself when it fits, otherwise "#" across the cell as spreadsheets
// do, never the number with its leading digits cut off; any other text as it
// is. width(text) measures a text in the units of room.
template <typename Width>
QString FitCellText(const QString &text, bool numberCell, bool rightAligned, bool multiLineCell,
                    double room, Width &&width)
{
    if (!IsWholeNumberText(text, numberCell, rightAligned, !WrapsCellText(text, multiLineCell)) ||
        width(text) <= room)
        return text;
    const double hash = std::max(1.0, double(width(QStringLiteral("#"))));
    return QString(std::max(1, int(room / hash)), QLatin1Char('#'));
}
