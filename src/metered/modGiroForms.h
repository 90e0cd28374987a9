#pragma once

#include "data/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The giro bills of a billing month on three kinds of pre-printed paper,
// drawn as values only through the print layer: one function per paper kind,
// the same for the preview page, the printer and a PDF file.

// Paper kinds ("GIROKIND").
enum GiroPaperKind { GiroMicrA4 = 0, GiroOcrA4 = 1, GiroPlain = 2 };

// One ticked bill as the reading list shows it.
struct GiroBill {
    QString name;
    Money previous, current, usage;
    Money charge, arrears, delay, manage, total;
    QString start, end; // "YY-MM-DD"
    QString customer;   // customer code as shown
    qint64 billCode = 0;
    QString address;
    Money rate;  // the bill's late-fee rate (the business rate when its own is 0)
    int row = 0; // list row
};

// What every bill of a run shares.
struct GiroRun {
    QString month;     // "YYYY-MM"
    QString dueDate;   // "YYYY-MM-DD"
    QString message;   // the saved message of the A4 kinds
    QStringList banks; // up to three "bank account holder" lines
    QString businessName;
    QString ocrNo;
    int delayMethod = 0;
    int volumeMath = 1;
    double ocrRowOffset = 0; // print-layer rows and columns
    double ocrColOffset = 0;
    bool preview = false; // the preview draws the first page, the OCR zone in the normal font
};

// Weighted digit sum of a customer code: weights 2, 1, 2, 1 ... from the
// right, products added whole.
int OcrPayerSum(const QString &code);
// "+" + code + (sum mod 10) + "+".
QString OcrPayerField(const QString &code);
// "+" + text + check + "<": weights 7, 3, 1 ... over the digits from the
// right, check (10 − sum mod 10) mod 10; other characters are skipped.
QString OcrAmountField(const QString &text);

// The late fee after the due date: none under method 0, the rate on the
// total (1) or on the usage charge (2), brought to 10 won by the mode.
Money GiroDelayAfterDue(const GiroBill &bill, int method, int mathMode);

// Draws the bills; newPage turns to the next page (print pass). Returns the
// bills drawn (the preview draws the first page only).
int PrintPlainGiro(const QList<GiroBill> &bills, const GiroRun &run,
                   const std::function<void()> &newPage);
int PrintOcrGiro(const QList<GiroBill> &bills, const GiroRun &run,
                 const std::function<void()> &newPage);
int PrintMicrGiro(const QList<GiroBill> &bills, const GiroRun &run,
                  const std::function<void()> &newPage);
// The bills on the form of the paper kind.
int PrintGiroBills(GiroPaperKind kind, const QList<GiroBill> &bills, const GiroRun &run,
                   const std::function<void()> &newPage);
