#pragma once

#include "data/Money.h"
#include "data/ReadResult.h"

#include <QString>

// The metered-gas balance of a customer and the start of its next usage
// period. Every window that shows or uses what a metered customer owes (the
// meter readings, the metered collections and their unpaid list, the tenant
// change, the reports and the text-message recipients) counts it this way:
//
//   balance = Σ (usebill + delay + manage) over the customer's bills in
//             salevolume
//           − Σ (incost + idc) over the customer's collections in vincost
//           + custom.volbasecost (the opening metered balance).
//
// uncost and total of a bill take no part (they already hold earlier bills).
// Bills of every month count, also months after the one being billed: it is
// the balance at the moment of the call. Nothing is clamped, so a customer
// who paid too much has a negative balance. Each amount is summed as an
// integer count of 1/10,000 won, so the sum is exact.

struct VolumeUnCost {
    Money balance;
    // Day after the latest reading date (vdate) of the customer's bills,
    // "YYYY-MM-DD"; empty when no bill carries a reading date.
    QString nextStartDate;
    // False when the customer does not exist (balance 0, no start date).
    bool found = false;
};

// The balance and next start date of one customer; failed when they could
// not be read (the read's box has said why): nothing may be worked out then.
Read<VolumeUnCost> GetVolumeUnCost(qint64 customerCode);

// SQL expression of the balance of the custom row aliased alias, as an
// integer count of 1/10,000 won (read with Money::fromUnits). For list
// queries that show the balance of many customers in one statement.
QString VolumeUnCostUnitsSql(const QString &alias);
