#include "data/Money.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

namespace
{
// Units of the value rounded to the given decimals, half away from zero.
qint64 roundedUnits(qint64 units, int decimals)
{
    qint64 step = 1;
    for (int i = decimals; i < Money::MaxDecimals; ++i)
        step *= 10;
    if (step == 1)
        return units;
    // In 128 bits: the ends of the range round without wrapping, and stay
    // at the end.
    const __int128 magnitude = units < 0 ? -__int128(units) : __int128(units);
    const __int128 cut = (magnitude + step / 2) / step * step;
    constexpr __int128 end = std::numeric_limits<qint64>::max();
    const qint64 bounded = qint64(cut > end ? end : cut);
    return units < 0 ? -bounded : bounded;
}

QString unitsText(qint64 units, int decimals, bool grouped)
{
    decimals = qBound(0, decimals, Money::MaxDecimals);
    const qint64 value = roundedUnits(units, decimals);
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString whole = QString::number(magnitude / quint64(Money::Scale));
    if (grouped) {
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    QString text = negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0) {
        QString frac = QStringLiteral("%1").arg(magnitude % quint64(Money::Scale),
                                                Money::MaxDecimals, 10, QLatin1Char('0'));
        text += QLatin1Char('.') + frac.left(decimals);
    }
    return text;
}
} // namespace

Money Money::fromDouble(double value)
{
    if (!qIsFinite(value))
        return Money();
    // Whole amounts, what columns mostly hold, read the same without the
    // detour through text (15 digits show any of them exactly).
    if (std::abs(value) < 1e14 && value == std::trunc(value))
        return fromWon(qint64(value));
    // So are amounts within a quarter unit of a whole 1/10,000 (what a sum
    // meets in every cell of 1 to 4 decimals): the text below gives the same
    // unit, since its 15 digits hold every such amount below 2^46 units.
    const double units = value * double(Scale);
    if (std::abs(units) < 0x1p46) {
        const double nearest = std::round(units);
        if (std::abs(units - nearest) < 0.25)
            return fromUnits(qint64(nearest));
    }
    return fromText(QString::number(value, 'g', 15));
}

Money Money::fromText(const QString &text, bool *ok)
{
    if (ok)
        *ok = true;
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    if (s.isEmpty())
        return Money();

    auto fail = [ok]() {
        if (ok)
            *ok = false;
        return Money();
    };

    // Exponent forms come from the 15-digit text of a double.
    int exponent = 0;
    const qsizetype e = s.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool expOk = false;
        exponent = s.mid(e + 1).toInt(&expOk);
        if (!expOk || exponent > 30 || exponent < -30)
            return fail();
        s.truncate(e);
    }

    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.at(0) == QLatin1Char('-');
        s.remove(0, 1);
    }
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? s : s.left(dot);
    QString fracPart = dot < 0 ? QString() : s.mid(dot + 1);
    if (intPart.isEmpty() && fracPart.isEmpty())
        return fail();
    for (const QString *part : {&intPart, &fracPart}) {
        for (QChar c : *part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return fail();
        }
    }
    // Shift the decimal point by the exponent.
    QString digits = intPart + fracPart;
    qsizetype point = intPart.size() + exponent;
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (point > digits.size())
        digits.append(QString(point - digits.size(), QLatin1Char('0')));

    QString whole = digits.left(point);
    QString frac = digits.mid(point);
    if (frac.size() > MaxDecimals) {
        // Digits beyond the fourth decimal round as every entered number does.
        const QString rounded = roundedText(whole + QLatin1Char('.') + frac, MaxDecimals);
        const qsizetype roundedPoint = rounded.indexOf(QLatin1Char('.'));
        whole = rounded.left(roundedPoint);
        frac = rounded.mid(roundedPoint + 1);
    }
    // Strip leading zeros so the length check below means magnitude. A
    // number of more whole digits than 64 bits of units hold is still a
    // number: it reads as the end of the range, which no stored amount
    // reaches (inRange), so the box that took it names the limit.
    qsizetype firstNonZero = 0;
    while (firstNonZero < whole.size() && whole.at(firstNonZero) == QLatin1Char('0'))
        ++firstNonZero;
    if (whole.size() - firstNonZero > 14) {
        constexpr qint64 end = std::numeric_limits<qint64>::max();
        return fromUnits(negative ? -end : end);
    }

    qint64 units = 0;
    for (QChar c : whole)
        units = units * 10 + (c.unicode() - '0');
    for (int i = 0; i < MaxDecimals; ++i)
        units = units * 10 + (i < frac.size() ? frac.at(i).unicode() - '0' : 0);
    return fromUnits(negative ? -units : units);
}

QString Money::roundedText(const QString &plain, int decimals)
{
    decimals = qMax(0, decimals);
    QStringView s = QStringView(plain).trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.front() == QLatin1Char('-');
        s = s.mid(1);
    }
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const QStringView frac = dot < 0 ? QStringView() : s.mid(dot + 1);
    QString digits = (dot < 0 ? s : s.left(dot)).toString();
    const bool up = frac.size() > decimals && frac.at(decimals) >= QLatin1Char('5');
    digits += frac.left(decimals);
    digits += QString(qMax(qsizetype(0), decimals - frac.size()), QLatin1Char('0'));
    if (up) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    QString whole = digits.left(digits.size() - decimals);
    qsizetype lead = 0;
    while (lead < whole.size() - 1 && whole.at(lead) == QLatin1Char('0'))
        ++lead;
    whole = whole.isEmpty() ? QStringLiteral("0") : whole.mid(lead);
    const bool zero =
        std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    QString text = negative && !zero ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        text += QLatin1Char('.') + digits.right(decimals);
    return text;
}

double Money::toDouble() const
{
    // The nearest double to the exact decimal. While the count of units is
    // itself exact as a double, one correctly rounded division gives it.
    constexpr qint64 exactLimit = qint64(1) << 53;
    if (m_units > -exactLimit && m_units < exactLimit)
        return double(m_units) / double(Scale);
    return unitsText(m_units, MaxDecimals, false).toDouble();
}

Money Money::rounded(int decimals) const
{
    return fromUnits(roundedUnits(m_units, qBound(0, decimals, MaxDecimals)));
}

QString Money::toText(int decimals) const
{
    return unitsText(m_units, decimals, false);
}

QString Money::toGrouped(int decimals) const
{
    return unitsText(m_units, decimals, true);
}

Money Money::operator*(Money o) const
{
    // Both factors fit 64 bits, so the product fits 128; the quotient is
    // brought back to 64 bits without wrapping.
    const __int128 product = static_cast<__int128>(m_units) * o.m_units;
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 q = (magnitude + Scale / 2) / Scale;
    return fromUnits(saturated(product < 0 ? -q : q));
}

QString Money::limitText()
{
    return QStringLiteral("금액은 99,999,999,999 원(소수점 이하 4자리)을 넘을 수 없습니다.");
}

QString Money::numberLimitText()
{
    return QStringLiteral("숫자는 99,999,999,999(소수점 이하 4자리)를 넘을 수 없습니다.");
}
