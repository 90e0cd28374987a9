#pragma once

// Rounding of amounts at 10^-digits (digits 0 = whole won, -1 = tens of won).
// Each rule scales the value, writes it as decimal text of 15 significant
// digits and reads it back before cutting the fraction, so that the binary
// noise of a double (1.005 * 100 = 100.49999999999999) never decides a cut.

// Half away from zero.
double RoundHalf(double value, double digits);
// Away from zero when the dropped part is at least 0.1 of a unit.
double RoundUp(double value, double digits);
// Toward zero.
double RoundDown(double value, double digits);
