#include "data/modMath.h"

#include <QString>

#include <cmath>

namespace
{
double cut(double value, double digits, double adjust)
{
    const double p = digits == 0 ? 1.0 : std::pow(10.0, digits);
    double s = value * p;
    // The sign of the value, not of the scaled value, picks the direction.
    s += value >= 0 ? adjust : -adjust;
    const double whole = std::trunc(QString::number(s, 'g', 15).toDouble());
    // Adding 0.0 turns a negative zero into zero, so it never shows as "-0".
    return whole / p + 0.0;
}
} // namespace

double RoundHalf(double value, double digits)
{
    return cut(value, digits, 0.5);
}

double RoundUp(double value, double digits)
{
    return cut(value, digits, 0.9);
}

double RoundDown(double value, double digits)
{
    return cut(value, digits, 0.0);
}
