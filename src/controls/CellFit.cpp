/*
 * Decides whether a cell's text must be shown whole: only non-empty, right-aligned, one-line text
 * qualifies. Number cells always qualify; others only if their text matches the number pattern.
 */
#include "controls/CellFit.h"

#include <QRegularExpression>

bool IsWholeNumberText(const QString &text, bool numberCell, bool rightAligned, bool oneLine)
{
    if (!rightAligned || !oneLine || text.isEmpty())
        return false;
    if (numberCell)
        return true;
    static const QRegularExpression number(
        QStringLiteral("^\\s*[-+]?(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)\\s*%?\\s*$"));
    return number.match(text).hasMatch();
}
