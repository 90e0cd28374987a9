/*
 * Draws a trade statement onto the print layer's current target, one page per call.
 * PrintStatementPage works out which slice of the lines falls on the requested page. It then draws
 * the header, those lines, the end marker and the totals twice, once for each copy of the form, at
 * base rows 3 and 38. The end marker and the totals are tested against the last page that
 * StatementPages reports, so callers should ask for pages 0 to StatementPages − 1.
 */
#include "invoices/modStatementPrint.h"

#include "data/modString.h"
#include "printing/modVBPrint.h"

namespace
{
const QString kWonPad = QStringLiteral("\\");
const QString kWonSign = QString(QChar(0x20A9));

// Right-aligns the grouped figure in eleven characters so the columns of every line end at the
// same place.
QString padded(Money value)
{
    return LPad(value.toGrouped(), 11, QStringLiteral(" "));
}

void printHeader(const StatementPrintSheet &sheet, double R)
{
    const TaxPrintParty &s = sheet.supplier;
    const TaxPrintParty &c = sheet.customer;
    if (!sheet.isuDate.isEmpty())
        PrnText(R, 15, sheet.isuDate, 11, true);
    if (!sheet.number.isEmpty())
        PrnText(R, 35, sheet.number, 11, true);
    PrnText(R + 2, 15, s.bizNo, 15, true);
    PrnText(R + 2, 65.5, c.bizNo, 15, true);
    PrnSetFont(10, -1);
    PrnText2Line(s.name, 24, R + 3.9, 15);
    PrnText2Line(c.name, 24, R + 3.9, 65.5);
    PrnText(R + 4.1, 46, s.ceo, 10, false);
    PrnText(R + 4.1, 96.5, c.ceo, 10, false);
    PrnText2Line(s.address, 45, R + 5.8, 15);
    PrnText2Line(c.address, 45, R + 5.8, 65.5);
    PrnText(R + 8, 15, s.type, 10, false);
    PrnText(R + 8, 34.5, s.item, 10, false);
    PrnText(R + 8, 65.5, c.type, 10, false);
    PrnText(R + 8, 87, c.item, 10, false);
}

void printLine(const StatementPrintLine &line, double row)
{
    // Only a date of ten characters or more prints, as its "MM-DD" slice; a shorter string leaves
    // the cell empty.
    PrnText(row, 9, line.date.size() >= 10 ? line.date.mid(5, 5) : QString(), 10, false);
    PrnText(row, 18, line.item, 10, false);
    PrnText(row, 55, line.unit, 10, false);
    PrnText(row, 60, padded(line.qty), 10, false);
    PrnText(row, 74, padded(line.unitPrice), 10, false);
    PrnText(row, 89, padded(line.supply), 10, false);
    PrnText(row, 104, padded(line.vat), 10, false);
}

// Sums every line of the sheet, not just this page's lines, so the totals are those of the whole
// statement.
void printTotals(const StatementPrintSheet &sheet, double row)
{
    Money supply, vat;
    for (const StatementPrintLine &line : sheet.lines) {
        supply += line.supply;
        vat += line.vat;
    }
    PrnText(row, 18.6, StatementAmount(supply), 11, true);
    PrnText(row, 39.1, StatementAmount(vat), 11, true);
    PrnText(row, 59.6, StatementAmount(supply + vat), 11, true);
    PrnText(row, 80.1, StatementAmount(sheet.prevBalance), 11, true);
}
} // namespace

QString StatementAmount(Money value)
{
    // The one-character backslash is padded in front of the grouped figure and then replaced by
    // the won sign. For example, 1234 becomes "\1,234", is padded to twelve characters, and the
    // sign takes the backslash's place.
    QString text = LPad(kWonPad + value.toGrouped(), 12, QStringLiteral(" "));
    return text.replace(kWonPad, kWonSign);
}

int StatementPages(const StatementPrintSheet &sheet)
{
    // Ceiling division with a floor of one page. Zero lines still give 1 page, 14 lines give 1,
    // and 15 give 2.
    return qMax(1, int((sheet.lines.size() + kStatementPageLines - 1) / kStatementPageLines));
}

void PrintStatementPage(const StatementPrintSheet &sheet, int page)
{
    const int pages = StatementPages(sheet);
    const int first = page * kStatementPageLines;
    // The last page takes the remainder. For example, 20 lines give 14 lines on page 0 and 6 on
    // page 1.
    const int count = int(qMin<qsizetype>(kStatementPageLines, sheet.lines.size() - first));
    // Each page carries both copies of the form; the second copy's rows lie 35 below the first
    // copy's.
    for (const double R : {3.0, 38.0}) {
        printHeader(sheet, R);
        const double lineRow = R == 3.0 ? 14 : 49;
        for (int n = 1; n <= count; ++n)
            printLine(sheet.lines.at(first + n - 1), lineRow + n);
        // The fifteenth row of the form always stays empty.
        if (page == pages - 1 && count < kStatementPageLines)
            PrnText(lineRow + count + 1, 17, QStringLiteral("==== 이 하 여 백 ===="), 10, false);
        // The totals stand once: on the first or on the last page.
        if (sheet.totals && page == (sheet.totalsOnLast ? pages - 1 : 0))
            printTotals(sheet, R == 3.0 ? 30.3 : 65.3);
    }
}
