#pragma once

#include "data/ReadResult.h"

#include "data/Money.h"

#include <QImage>
#include <QList>
#include <QString>

// The data of one printed tax invoice, as it goes into both copies of the
// form, and the drawing of it on the print layer's current target.

struct TaxPrintParty {
    QString bizNo;
    QString name;
    QString ceo;
    QString address;
    QString type; // business type
    QString item; // business item
};

// The business place (office row 1) and a customer as the forms print them;
// a missing row gives empty fields, a read that failed no party at all.
Read<TaxPrintParty> OfficeParty();
Read<TaxPrintParty> CustomerParty(qint64 code);

struct TaxPrintLine {
    QString date; // as printed: "MM-DD", "MM월" or ""
    QString item;
    QString unit;
    QString qty;       // "" when the line has none
    QString unitPrice; // "" when the line has none
    Money supply;
    Money vat;
};

struct TaxPrintSheet {
    QList<TaxPrintLine> lines; // the first five are printed
    Money supplySum;           // totals of the whole invoice
    Money vatSum;
    int blank = 11;
    QString serial; // "" = not printed
    QString book;   // "" = not printed
    QString number;
    QString year; // issue date parts; "" = not printed
    QString month;
    QString day;
    QString bigo;
    bool receipt = true;
    TaxPrintParty supplier;
    TaxPrintParty customer;
    QImage seal; // null = no seal
};

// Lines of one sheet of the form.
constexpr int kTaxSheetLines = 5;

// Draws the data of sheet into both copies of the form on the current
// target (the blank form itself is drawn by the caller when the paper needs
// it).
void PrintTaxSheet(const TaxPrintSheet &sheet);

// A trade date as the date option prints it: 0 nothing, 1 "MM-DD", 2 "MM"
// and "월"; a line without a date prints nothing.
QString TaxLineDate(const QString &date, int dateOption);
// A grand total as printed: "#,##0" with the won sign, right-aligned in 12
// bytes.
QString TaxGrandTotal(Money total);
