#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <limits>

// An exact amount of money: a 64-bit count of 1/10,000 won, for the 0-4
// decimals of "금액소수점수"; stored amounts stay within ±MaxUnits. Amounts are
// read from decimal text (cells, sums brought back from SQL) and written back
// as decimal text, so adding and subtracting never meets binary noise. The
// database columns stay REAL: a value is bound as the double of the exact
// decimal.
class Money
{
public:
    static constexpr qint64 Scale = 10000;
    static constexpr int MaxDecimals = 4;

    constexpr Money() = default;

    static constexpr Money fromUnits(qint64 units)
    {
        Money m;
        m.m_units = units;
        return m;
    }
    static constexpr Money fromWon(qint64 won) { return fromUnits(won * Scale); }
    // The double as decimal text of 15 significant digits, read back at
    // 1/10,000 (half away from zero): 0.1 + 0.2 read from a column is 0.3.
    static Money fromDouble(double value);
    // Plain or grouped decimal text ("1234.5", "-1,234", " 12 "); "" is 0.
    // ok is false for anything that is no number; the result is then 0. A
    // number too large for 64 bits of units reads as the end of the range
    // (never inRange), whatever its length.
    // Digits beyond the fourth decimal are rounded half away from zero.
    static Money fromText(const QString &text, bool *ok = nullptr);
    // Plain decimal text ("-1234.005": a sign, digits, a point and digits)
    // rounded to the given decimals on its digits, half away from zero, as
    // amounts are rounded: "1.005" at 2 is "1.01", never the "1.00" of the
    // nearest double. Of any length; written with exactly that many
    // decimals, without leading zeros and without a sign for zero.
    static QString roundedText(const QString &plain, int decimals);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const;
    // Plain decimal text at the given decimals (0-4; half away from zero), no
    // separators: what is bound or written into a number cell.
    QString toText(int decimals = 0) const;
    // The same with thousands separators ("#,##0" for 0 decimals).
    QString toGrouped(int decimals = 0) const;

    // The amount as shown at the given decimals (half away from zero).
    Money rounded(int decimals) const;

    constexpr bool isZero() const { return m_units == 0; }

    // The largest amount the program stores: 99,999,999,999.9999 won. A REAL
    // column keeps every amount up to it exact to 1/10,000 won; every amount
    // typed or worked out is checked against it before it is stored.
    static constexpr qint64 MaxUnits = 999'999'999'999'999;
    constexpr bool inRange() const { return m_units >= -MaxUnits && m_units <= MaxUnits; }
    // The refusal shown for an amount beyond it.
    static QString limitText();
    // The same for a number that need not be an amount (a grid's number
    // cell: a quantity, a volume or an amount).
    static QString numberLimitText();

    // Sums and differences never wrap: a result beyond 64 bits stays at the
    // end of the range, far outside the amounts a row may hold (inRange).
    constexpr Money operator-() const { return fromUnits(saturated(-__int128(m_units))); }
    constexpr Money operator+(Money o) const
    {
        return fromUnits(saturated(__int128(m_units) + o.m_units));
    }
    constexpr Money operator-(Money o) const
    {
        return fromUnits(saturated(__int128(m_units) - o.m_units));
    }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    // Product of two amounts (price × quantity), kept at 1/10,000 (half away
    // from zero); computed in 128 bits so no intermediate overflows.
    Money operator*(Money o) const;

    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool operator==(const Money &) const = default;

private:
    static constexpr qint64 saturated(__int128 v)
    {
        constexpr qint64 hi = std::numeric_limits<qint64>::max();
        constexpr qint64 lo = std::numeric_limits<qint64>::min();
        return v > hi ? hi : v < lo ? lo : qint64(v);
    }

    qint64 m_units = 0;
};
