#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>

// An exact amount of money: a 64-bit count of 1/10,000 won. Enough for the
// 0-4 decimals of "금액소수점수" and for ±999,999,999,999 won. Amounts are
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
    // ok is false for anything that is no number; the result is then 0.
    // Digits beyond the fourth decimal are rounded half away from zero.
    static Money fromText(const QString &text, bool *ok = nullptr);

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

    constexpr Money operator-() const { return fromUnits(-m_units); }
    constexpr Money operator+(Money o) const { return fromUnits(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return fromUnits(m_units - o.m_units); }
    Money &operator+=(Money o)
    {
        m_units += o.m_units;
        return *this;
    }
    Money &operator-=(Money o)
    {
        m_units -= o.m_units;
        return *this;
    }
    // Product of two amounts (price × quantity), kept at 1/10,000 (half away
    // from zero); computed in 128 bits so no intermediate overflows.
    Money operator*(Money o) const;

    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool operator==(const Money &) const = default;

private:
    qint64 m_units = 0;
};
