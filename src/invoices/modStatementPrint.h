#pragma once

#include "data/Money.h"
#include "invoices/modTaxPrint.h"

#include <QList>
#include <QString>

// The data of one printed trade statement and its drawing, page by page,
// into both copies of the half-A4 form.

struct StatementPrintLine {
    QString date; // "YYYY-MM-DD"
    QString item;
    QString unit;
    Money qty;
    Money unitPrice;
    Money supply;
    Money vat;
};

struct StatementPrintSheet {
    QString isuDate; // "" prints nothing
    QString number;  // "" prints nothing
    TaxPrintParty supplier;
    TaxPrintParty customer;
    QList<StatementPrintLine> lines;
    Money prevBalance;
    bool totals = true;        // "합계금액 인쇄"
    bool totalsOnLast = false; // on the last page, else on the first
};

constexpr int kStatementPageLines = 14;

// Pages the statement needs.
int StatementPages(const StatementPrintSheet &sheet);
// Draws page `page` (from 0) of the statement on the current target.
void PrintStatementPage(const StatementPrintSheet &sheet, int page);
// A statement amount as printed: the won sign and "#,##0", right-aligned in
// twelve bytes.
QString StatementAmount(Money value);
