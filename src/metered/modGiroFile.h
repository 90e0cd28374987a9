#pragma once

#include "data/Money.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A bank giro payment result file ("GR15..."): fixed-column text records in
// CP949, one per line (CR LF, CR or LF). Kind "22" is a payment, kind "33"
// the end record that tells the file is complete; any other record is read
// past. Positions count characters of the record from 1.

struct GiroPaymentRecord {
    int line = 0;        // record number in the file, from 1
    QString date;        // "YYYY-MM-DD" from positions 10-17
    qint64 customer = 0; // positions 50-68
    Money amount;        // positions 70-82, whole won as paid
    // Empty when the record can be booked; otherwise why not, and the raw
    // field that could not be read.
    QString fault;
    QString rawField;
    // What the clerk is told beside the fault: the limit for an amount
    // beyond it, else empty.
    QString reason;
};

struct GiroPaymentFile {
    QList<GiroPaymentRecord> payments; // every "22" record, in file order
    bool complete = false;             // an end record "33" was read
};

// Reads the records of a file. A payment record that cannot be read for
// sure (too short, a payment date that is no calendar date, an amount or a
// customer number that holds anything but digits and blanks, an amount beyond
// Money::MaxUnits, bytes that are no CP949) comes back with its fault and is
// never booked to a guess.
GiroPaymentFile ParseGiroPaymentFile(const QByteArray &bytes);

// One line of the import log for a booked payment: the date, four blanks,
// the customer code right-aligned in 5 bytes within "[]", the name, twelve
// blanks and the amount "#,##0" right-aligned in 8 bytes.
QString GiroBookingLine(const QString &date, qint64 customer, const QString &name, Money amount);

// The help text of the e-payment area.
QString GiroHelpText();
