#pragma once

#include "data/ReadResult.h"

#include "data/Money.h"
#include "invoices/modTaxInvoice.h"

#include <QList>
#include <QString>

// The rules of trade statements that need no window: the VAT split of a sale
// row by the statement's VAT mode, and the writing, taking back and deleting
// of one statement's marks on its sale rows.

// Supply value and VAT of a sale row: VAT mode 0 splits by the product's tax
// kind (exempt: supply only), 1 splits every row as VAT-included, 2 takes the
// amount as supply value and adds a tenth with its decimals.
VatSplit StatementSplit(int vatMode, bool exempt, Money amount, int roundMode);

struct StatementMarks {
    QString key;     // today's date "YYMMDD" and the day's counter
    QString number;  // over all statements, six digits or more
    QString isuDate; // "" when no issue date prints
    int vatMode = 0;
    Money prevBalance; // the customer's balance before the period
};

enum class StatementResult { Stored, NoCode, SalesChanged, Failed };

// Puts the sale rows on one new statement in one transaction: a new key and
// number, the issue date, the VAT mode and the customer's previous balance
// (as of the day before periodFrom, opening balance included) on every row.
// marks.isuDate and marks.vatMode are given; key, number and prevBalance
// come back.
StatementResult IssueStatementRows(const QList<qint64> &saleCodes, qint64 customer,
                                   const QString &periodFrom, StatementMarks &marks);
// Takes every row of a statement off it again, in one transaction.
bool ClearStatement(const QString &key);
// The previous balance stored with a statement; failed when it could not be
// read.
Read<Money> StatementPrevBalance(const QString &key);
