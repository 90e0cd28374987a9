/*
 * Rules of tax invoices that need no window: VAT splits by mode, the plain-number text behind the
 * form's blank count, the proposal and check of the serial, book and number, the issue-date
 * fields, and the storing and deleting of one invoice. StoreTaxInvoice works inside one
 * TransGuard. It takes a new code, checks the number with TaxSerialInUse, inserts each line into
 * taxlist_d and marks that line's sales, and last writes the taxlist_m header. DeleteTaxInvoice
 * clears the same three tables in one transaction and shows its warnings only after the commit.
 */
#include "invoices/modTaxInvoice.h"

#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"

#include <QStringList>

VatSplit SplitIncludedVat(Money amount, int roundMode)
{
    // RoundByMode with 10 and 11 gives the supply value; for example, 11000 gives supply 10000 and
    // VAT 1000. Taking the VAT as the rest keeps supply plus VAT equal to the amount whatever the
    // rounding.
    const Money supply = RoundByMode(roundMode, amount, 10, 11);
    return {supply, amount - supply};
}

VatSplit SplitWorkLine(Money taxable, Money exempt, int roundMode)
{
    const VatSplit split = SplitIncludedVat(taxable, roundMode);
    // The exempt part adds to the supply only. For example, taxable 11000 and exempt 500 give
    // supply 10500 and VAT 1000.
    return {split.supply + exempt, split.vat};
}

TaxLineAmounts TaxLineByMode(int vatMode, Money total, Money listSupply, int roundMode)
{
    switch (vatMode) {
    case 1: {
        const VatSplit split = SplitIncludedVat(total, roundMode);
        return {total, split.supply, split.vat};
    }
    case 2: {
        // Mode 2 takes the total as supply and adds a tenth through RoundByMode. For example,
        // 10000 gives tax 1000 and price 11000.
        const Money tax = RoundByMode(roundMode, total, 1, 10);
        return {total + tax, total, tax};
    }
    default:
        // Mode 0, and any value other than 1 or 2, keeps the list's supply value; the tax is
        // whatever is left of the total.
        return {total, listSupply, total - listSupply};
    }
}

TaxLineAmounts FreeLineAmounts(Money total, bool taxable, bool vatExcluded, int roundMode)
{
    if (!taxable)
        return {total, total, Money()};
    if (vatExcluded) {
        // A tenth of the total's units by integer division, so the rounding mode plays no part in
        // this case.
        const Money tax = Money::fromUnits(total.units() / 10);
        return {total + tax, total, tax};
    }
    const VatSplit split = SplitIncludedVat(total, roundMode);
    return {total, split.supply, split.vat};
}

QString PlainNumber(Money value)
{
    // Writes the value with every decimal, then strips trailing zeros and a bare point: "1234.50"
    // becomes "1234.5" and "10.000" becomes "10". A negative zero left over becomes "0".
    QString text = value.toText(Money::MaxDecimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

int TaxBlankCount(Money supplyTotal)
{
    // For example, a supply total of 1234560 is seven characters long, which gives 4 blanks. A
    // total longer than eleven characters gives a negative count.
    return 11 - int(PlainNumber(supplyTotal).size());
}

bool WholeNumberText(const QString &text, qint64 &value)
{
    const QString t = text.trimmed();
    // Fifteen digits at most always fit in qint64, so toLongLong cannot overflow.
    if (t.isEmpty() || t.size() > 15)
        return false;
    // A sign, a point, an inner space or any character outside ASCII 0–9 refuses the text.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    value = t.toLongLong();
    return true;
}

Read<TaxSerial> ProposeTaxSerial()
{
    TaxSerial s;
    // A read that failed gives no number at all: a highest value read as
    // "none" would propose 000001/001/001 beside invoices that exist.
    const Read<QVariant> maxSerialRead =
        GetValue(QStringLiteral("SELECT MAX(taxsn) FROM taxlist_m"));
    if (maxSerialRead.failed())
        return ReadFailed;
    const Read<QVariant> maxBookRead =
        GetValue(QStringLiteral("SELECT MAX(bookno) FROM taxlist_m"));
    if (maxBookRead.failed())
        return ReadFailed;
    const QVariant &maxSerial = maxSerialRead.value();
    const QVariant &maxBook = maxBookRead.value();
    // An empty result (no invoices, or only NULL) starts at 000001. Otherwise the highest serial
    // plus one is zero-padded to six digits, and grows longer past 999999.
    s.serial = maxSerial.toString().isEmpty()
                   ? QStringLiteral("000001")
                   : QStringLiteral("%1").arg(maxSerial.toLongLong() + 1, 6, 10, QLatin1Char('0'));

    // A missing or zero book is taken as book 1.
    qint64 book = maxBook.toString().isEmpty() ? 0 : maxBook.toLongLong();
    if (book == 0)
        book = 1;
    qint64 number = 1;
    // With no book stored at all, the number stays 1 and no further read is made.
    if (!maxBook.toString().isEmpty()) {
        const Read<QVariant> maxNumber =
            GetValue(QStringLiteral("SELECT MAX(issueno) FROM taxlist_m WHERE bookno = ?"), {book});
        if (maxNumber.failed())
            return ReadFailed;
        // For example, book 3 with highest number 999 moves on to book 004, number 001.
        number = maxNumber.value().toString().isEmpty() ? 1 : maxNumber.value().toLongLong() + 1;
        // A book holds the numbers 001 to 999; the next book starts again.
        if (number > 999) {
            ++book;
            number = 1;
        }
    }
    s.book = QStringLiteral("%1").arg(book, 3, 10, QLatin1Char('0'));
    s.number = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    return s;
}

TaxSerialUse TaxSerialInUse(qint64 serial, qint64 book, qint64 number)
{
    // Counts the invoices that carry all three numbers together; a match on only one or two of
    // them does not count.
    const Read<long> count = CountRows(QStringLiteral("taxlist_m"),
                                       QStringLiteral("taxsn = ? AND bookno = ? AND issueno = ?"),
                                       {serial, book, number});
    if (count.failed())
        return TaxSerialUse::Unread;
    return count.value() > 0 ? TaxSerialUse::Taken : TaxSerialUse::Free;
}

// Option 0 leaves issuedate empty and fills issfdate with today's date rather than with day.
// Options 1 and 2 both use day.
void TaxIssueDates(int dateOption, const QDate &day, QString &issuedate, QString &issfdate)
{
    const QString full = day.toString(QStringLiteral("yyyy-MM-dd"));
    switch (dateOption) {
    case 0:
        issuedate = QStringLiteral("");
        issfdate = Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case 2:
        issuedate = day.toString(QStringLiteral("yyyy-MM"));
        issfdate = full;
        break;
    default:
        issuedate = full;
        issfdate = full;
        break;
    }
}

Money TaxInvoice::supplyTotal() const
{
    Money sum;
    for (const TaxInvoiceLine &line : lines)
        sum += line.amounts.amount;
    return sum;
}

// Answers 1 at the first line with nonzero tax; an invoice without lines answers 0.
int TaxInvoice::taxtype() const
{
    for (const TaxInvoiceLine &line : lines)
        if (!line.amounts.tax.isZero())
            return 1;
    return 0;
}

TaxStoreResult StoreTaxInvoice(const TaxInvoice &invoice, QString &code)
{
    // Cleared first, so that every failed store leaves code empty.
    code.clear();
    TransGuard guard;
    if (!guard.ok())
        return TaxStoreResult::Failed;
    // The code and the number are taken inside the transaction, so that no
    // other workstation can take them between the check and the insert.
    const Read<QString> newCodeRead =
        NextCode(QStringLiteral("taxlist_m"), QStringLiteral("code"), 12,
                 Clock::today().toString(QStringLiteral("yyMMdd")));
    // The new code is twelve characters with today's "yyMMdd" in front. If none can be had,
    // nothing has been written yet.
    if (newCodeRead.failed())
        return TaxStoreResult::NoCode;
    const QString newCode = newCodeRead.value();
    switch (TaxSerialInUse(invoice.taxsn, invoice.bookno, invoice.issueno)) {
    case TaxSerialUse::Free:
        break;
    case TaxSerialUse::Taken:
        // If the guard went bad during the count, the answer is Failed rather than NumberTaken.
        return guard.ok() ? TaxStoreResult::NumberTaken : TaxStoreResult::Failed;
    case TaxSerialUse::Unread:
        // No number is stored that could not be checked.
        return TaxStoreResult::Failed;
    }

    const QString insertLine = QStringLiteral(
        "INSERT INTO taxlist_d (code, seq, dealdate, pname, unit, qnt, price, amount, tax) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString markSale =
        QStringLiteral("UPDATE sale SET taxlist = ? WHERE code = ? AND taxlist = ''");
    // Lines are numbered from 1 in the order of invoice.lines.
    int seq = 0;
    for (const TaxInvoiceLine &line : invoice.lines) {
        ++seq;
        ExecSQLBind(insertLine, {newCode, seq, line.dealdate, line.pname, line.unit,
                                 line.qnt.toDouble(), line.amounts.price.toDouble(),
                                 line.amounts.amount.toDouble(), line.amounts.tax.toDouble()});
        // The insert's failure is seen through the guard's state, not through the returned count.
        if (!guard.ok())
            return TaxStoreResult::Failed;
        for (qint64 sale : line.saleCodes) {
            // A sale invoiced or deleted since it was listed is not marked
            // again: the whole issue is given up.
            if (ExecSQLBind(markSale, {newCode, sale}) != 1)
                return guard.ok() ? TaxStoreResult::SalesChanged : TaxStoreResult::Failed;
        }
    }
    // The header comes after the lines because taxtype() and TaxBlankCount need all of them; ocode
    // and part are always stored as 1.
    ExecSQLBind(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, "
                               "immd, taxtype, ccode, issuedate, issfdate, blank, bigo, recved) "
                               "VALUES (?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {newCode, invoice.taxsn, invoice.bookno, invoice.issueno, invoice.immd,
                 invoice.taxtype(), invoice.ccode, invoice.issuedate, invoice.issfdate,
                 TaxBlankCount(invoice.supplyTotal()), invoice.bigo, invoice.receipt ? 1 : 0});
    // Commits only if every statement so far has left the guard ok.
    if (!guard.ok() || !guard.commit())
        return TaxStoreResult::Failed;
    // The new code is handed back only after the commit has succeeded.
    code = newCode;
    return TaxStoreResult::Stored;
}

bool DeleteTaxInvoice(const QString &code)
{
    QStringList warnings;
    {
        TransGuard guard;
        if (!guard.ok())
            return false;
        const QString warning = QStringLiteral("코드[") + code +
                                QStringLiteral("]에 해당하는 자료를 삭제 할 수 없습니다.");
        // Each table that removes no row adds the same warning, so a code that is missing from
        // both tables warns twice.
        if (ExecSQLBind(QStringLiteral("DELETE FROM taxlist_d WHERE code = ?"), {code}) == 0)
            warnings << warning;
        if (ExecSQLBind(QStringLiteral("DELETE FROM taxlist_m WHERE code = ?"), {code}) == 0)
            warnings << warning;
        // The row count is not checked here, since an invoice without sales, such as a free-form
        // one, frees none.
        ExecSQLBind(QStringLiteral("UPDATE sale SET taxlist = '' WHERE taxlist = ?"), {code});
        if (!guard.ok() || !guard.commit())
            return false;
    }
    // The boxes come after the commit, so that no other workstation waits on
    // them.
    for (const QString &w : warnings)
        MsgWarn(w);
    return true;
}

QString TaxSerialTakenText(bool freeForm)
{
    // The free-form wording differs only by the trailing spaces on its first sentence; both
    // wordings end with the same second part.
    return (freeForm ? QStringLiteral("같은 일련번호, 권번호, 호번호가 있습니다.   ")
                     : QStringLiteral("같은 일련번호, 권번호, 호번호가 있습니다.")) +
           QStringLiteral("\r\n\r\n위 번호를 재설정 하겠습니다.");
}
