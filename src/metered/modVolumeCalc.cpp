/*
 * Works out the amounts of a metered bill and moves between billing months and date formats, with
 * no shared state. ComputeVolumeBill clamps the current reading, derives usage and the unrounded
 * charge, then asks VolumeLateFee for the fee (rounded through RoundPercentByMode) and adds the
 * four parts with VolumeBillTotal.
 */
#include "metered/modVolumeCalc.h"

#include "data/modMainFunction.h"

#include <QDate>

Money RoundPercentByMode(int mode, Money amount, Money percent)
{
    // amount × percent / 100, the percent counted in 1/10,000.
    return RoundByMode(mode, amount, percent.units(), 100 * Money::Scale);
}

Money VolumeRate(Money customerRate, Money optionRate)
{
    return customerRate.isZero() ? optionRate : customerRate;
}

bool VolumeRateUsable(int method, Money rate)
{
    return method == DelayNone || LateFeeRateInRange(rate);
}

Money VolumeLateFee(int method, int mathMode, Money rate, Money arrears, Money lastMonthCharge)
{
    if (arrears <= Money())
        return Money();
    switch (method) {
    case DelayOnArrears:
        // Arrears 12,345 at rate 2 is exactly 246.9, brought to 240 by mode 0 and to 250 by mode
        // 1.
        return RoundPercentByMode(mathMode, arrears, rate);
    case DelayOnLastBill:
        return RoundPercentByMode(mathMode, lastMonthCharge, rate);
    // DelayNone and any unknown method both fall here and charge nothing.
    default:
        return Money();
    }
}

Money VolumeBillTotal(Money charge, Money arrears, Money delay, Money manage)
{
    return charge + arrears + delay + manage;
}

VolumeBillAmounts ComputeVolumeBill(const VolumeBillInput &in)
{
    VolumeBillAmounts out;
    // Previous 120 and current 115 give current 120 and usage 0, so usage and charge never go
    // negative.
    out.current = in.current < in.previous ? in.previous : in.current;
    out.usage = out.current - in.previous;
    out.charge = out.usage * in.unitPrice;
    // The fee depends only on the arrears carried in and last month's charge, never on this
    // month's charge.
    out.delay = VolumeLateFee(in.method, in.mathMode, in.rate, in.arrears, in.lastCharge);
    out.total = VolumeBillTotal(out.charge, in.arrears, out.delay, in.manage);
    return out;
}

QString StepBillingMonth(const QString &month, int months)
{
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    // An unreadable month comes back unchanged, where PreviousBillingMonth gives "" instead.
    if (!first.isValid())
        return month;
    return first.addMonths(months).toString(QStringLiteral("yyyy-MM"));
}

QString PreviousBillingMonth(const QString &month)
{
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    return first.isValid() ? first.addMonths(-1).toString(QStringLiteral("yyyy-MM")) : QString();
}

QString VolumeGridDate(const QString &dbDate)
{
    // "2024-03-05" becomes "24-03-05"; any text shorter than ten characters gives "".
    return dbDate.size() >= 10 ? dbDate.mid(2, 8) : QString();
}

QString VolumeDbDate(const QString &gridDate)
{
    // An empty grid date stays empty rather than becoming "20".
    return gridDate.isEmpty() ? QString() : QStringLiteral("20") + gridDate;
}

bool VolumeStartAfterEnd(const QString &start, const QString &end)
{
    // Fixed-width "YY-MM-DD" texts compare as dates; a set start with an empty end counts as after
    // it.
    return !start.isEmpty() && start > end;
}
