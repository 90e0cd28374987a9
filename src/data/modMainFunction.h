#pragma once

#include <QString>

// Shared business procedures: amount rounding by the business's mode,
// registration-number checks and the printer of each document kind.

// value brought to a multiple of 10 won: mode 0 truncates toward zero, 1
// rounds half away from zero, 2 rounds up whenever at least one won is
// dropped; any other mode gives 0.
double RoundByMode(int mode, double value);

// A resident registration number: 13 digits, or 14 characters with a
// separator after the sixth digit, whose last digit is the check digit.
bool IDNo_Check(const QString &text);
// A business registration number: ten digits once dashes and surrounding
// spaces are removed, the last one the check digit.
bool BizNo_Check(const QString &text);

// Position in the printer list of the printer that was current at the last
// SelectPrinter; -1 when it was not in the list.
extern int PrevPrinterIdx;

// Makes the printer stored for the document kind ("세금계산서", "거래명세표";
// anything else reads the A4 printer) the program's current printer and
// remembers the one that was current. No stored printer, or one that is no
// longer installed, leaves the current printer as it is.
void SelectPrinter(const QString &docKind);
// Makes the printer remembered by the last SelectPrinter current again.
void RestorePrinter();
