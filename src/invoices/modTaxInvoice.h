#pragma once

#include "data/ReadResult.h"

#include "data/Money.h"

#include <QDate>
#include <QList>
#include <QString>

// The rules of tax invoices that need no window: the VAT split of a work-list
// line and of an invoice line, the blank count, the proposal and the check of
// the invoice number (serial, book and number in the book) and the writing
// and removal of one invoice with its lines and marked sales.

// Supply value and VAT of an amount.
struct VatSplit {
    Money supply;
    Money vat;
};

// Splits an amount that includes VAT: the supply value is amount x 10 / 11
// brought to 10 won by the rounding mode, the VAT the rest.
VatSplit SplitIncludedVat(Money amount, int roundMode);
// Split of a work-list line: taxable is split as above, exempt is supply
// value with VAT 0.
VatSplit SplitWorkLine(Money taxable, Money exempt, int roundMode);

// Amounts of one invoice line by the VAT mode of the issue: 0 keeps the work
// list's split, 1 splits the total again as VAT-included, 2 takes it as the
// supply value and adds a tenth (brought to 10 won) on top.
struct TaxLineAmounts {
    Money price; // line total with VAT
    Money amount;
    Money tax;
};
TaxLineAmounts TaxLineByMode(int vatMode, Money total, Money listSupply, int roundMode);

// Amounts of a line typed on a free-form invoice, from its total (unit price
// x quantity): a line of an exempt product or of free text is supply value
// only; a taxable line is split as VAT-included, or with vatExcluded the
// total is the supply value and a tenth, decimals kept, comes on top. The
// window shows what is stored.
TaxLineAmounts FreeLineAmounts(Money total, bool taxable, bool vatExcluded, int roundMode);

// A number as plain decimal text without separators or trailing zeros
// ("1234560", "1234.5", "-10").
QString PlainNumber(Money value);
// Blank fields in front of the supply value on the form: 11 less the length
// of the supply total as plain decimal text.
int TaxBlankCount(Money supplyTotal);

// A box's text as a whole number (digits only, leading zeros allowed).
bool WholeNumberText(const QString &text, qint64 &value);

// The proposal of the next invoice number, formatted as the boxes show it;
// failed when the numbers it is worked out from could not be read (the read's
// box said so): never a number of its own then.
struct TaxSerial {
    QString serial; // six digits or more
    QString book;   // three digits or more
    QString number; // three digits
};
Read<TaxSerial> ProposeTaxSerial();
// Whether an invoice already carries the three numbers; Unread after the box
// of a read that failed.
enum class TaxSerialUse { Free, Taken, Unread };
TaxSerialUse TaxSerialInUse(qint64 serial, qint64 book, qint64 number);

// Issue date as stored and printed by the issue-date option: 0 none (the full
// date is today), 1 the date, 2 year and month. day is the chosen date.
void TaxIssueDates(int dateOption, const QDate &day, QString &issuedate, QString &issfdate);

// One invoice to be stored.
struct TaxInvoiceLine {
    QString dealdate;
    QString pname;
    QString unit;
    Money qnt;
    TaxLineAmounts amounts;
    // The sale rows that the line covers; none on a free-form invoice.
    QList<qint64> saleCodes;
};

struct TaxInvoice {
    qint64 taxsn = 0;
    qint64 bookno = 0;
    qint64 issueno = 0;
    int immd = 0; // 0 from sales, 1 free-form
    QString ccode;
    QString issuedate;
    QString issfdate;
    QString bigo;
    bool receipt = true;
    QList<TaxInvoiceLine> lines;

    Money supplyTotal() const;
    // 1 when any line carries VAT.
    int taxtype() const;
};

enum class TaxStoreResult {
    Stored,
    NoCode,       // the day's counter is used up (its box was shown)
    NumberTaken,  // another invoice took the serial, book and number
    SalesChanged, // a sale was invoiced or deleted elsewhere since listing
    Failed,       // a statement failed (its box was shown)
};

// Stores the invoice, its lines and the marks on its sales in one
// transaction with a new code of today's counter; nothing is written unless
// all of it is. code receives the new code.
TaxStoreResult StoreTaxInvoice(const TaxInvoice &invoice, QString &code);

// Removes an invoice with its lines and frees its sales, in one transaction.
// Warns for each of the lines and the header when none was removed; false
// when nothing could be written.
bool DeleteTaxInvoice(const QString &code);

// The message of a refused number, the work list's and the free-form
// window's wording.
QString TaxSerialTakenText(bool freeForm);
inline const QString kSalesChangedText =
    QStringLiteral("다른 곳에서 거래내역이 변경되었습니다. 다시 조회 후 발행하여 주십시요.");
inline const QString kFiveLinesText =
    QStringLiteral("세금계산서 한 장에는 5건까지 발행할 수 있습니다. 집계로 발행하거나 나누어 "
                   "발행하여 주십시요.");
inline const QString kSerialNotNumberText =
    QStringLiteral("일련번호, 권, 호를 숫자로 입력하여 주십시요.");
