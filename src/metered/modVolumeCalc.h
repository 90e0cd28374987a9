#pragma once

#include "data/Money.h"

#include <QString>

// The arithmetic of a monthly metered bill, free of any window: the reading
// grid, the billing benchmark and the tests call the same functions.

// Late-fee methods (option "연체료적용방법").
enum VolumeDelayMethod {
    DelayNone = 0,       // no late fee
    DelayOnArrears = 1,  // rate on the customer's whole arrears
    DelayOnLastBill = 2, // rate on last month's usage charge, while in arrears
};

// value brought to a multiple of 10 won by the rounding mode of late fees
// (0 truncate, 1 half away from zero, 2 up when at least one won is dropped;
// any other mode gives 0), applied to the exact product amount × percent /
// 100, so no binary noise decides a cut. A fee beyond 64 bits of units stays
// at the end of the range (never inRange), never wraps.
Money RoundPercentByMode(int mode, Money amount, Money percent);

// The rate of a customer: its own rate, or the business rate when its own
// is 0.
Money VolumeRate(Money customerRate, Money optionRate);

// A bill may be worked out with this rate: a percentage of 0-100
// (LateFeeRateInRange), or any rate while the method charges no late fee.
bool VolumeRateUsable(int method, Money rate);

// The late fee of a bill. Only arrears above 0 bear a late fee: a customer
// in credit, or with nothing owed, pays none under any method.
Money VolumeLateFee(int method, int mathMode, Money rate, Money arrears, Money lastMonthCharge);

struct VolumeBillInput {
    Money previous;   // previous reading (m³)
    Money current;    // current reading (m³)
    Money unitPrice;  // won per m³
    Money arrears;    // balance before this bill
    Money manage;     // management fee of the month
    Money rate;       // late-fee rate in percent (VolumeRate)
    Money lastCharge; // usage charge of last month's bill (0 without one)
    int method = DelayNone;
    int mathMode = 1;
};

struct VolumeBillAmounts {
    Money current; // the current reading, never below the previous one
    Money usage;
    Money charge; // usage × unit price, not rounded
    Money delay;
    Money total; // charge + arrears + delay + manage
};

// Usage, charge, late fee and total of a bill. A current reading below the
// previous one is raised to it.
VolumeBillAmounts ComputeVolumeBill(const VolumeBillInput &in);

// Total of a bill from its four parts.
Money VolumeBillTotal(Money charge, Money arrears, Money delay, Money manage);

// "YYYY-MM" of the month before a billing month "YYYY-MM"; "" for no month.
QString PreviousBillingMonth(const QString &month);
// "YYYY-MM" one month back (-1) or forward (+1); the text as is when it is
// no month.
QString StepBillingMonth(const QString &month, int months);

// Grid dates are "YY-MM-DD", stored as "20" + that text.
QString VolumeGridDate(const QString &dbDate);
QString VolumeDbDate(const QString &gridDate);

// True when a usage period starts after it ends (texts "YY-MM-DD"; an empty
// start is never after the end).
bool VolumeStartAfterEnd(const QString &start, const QString &end);
