/*
 * Draws a tax invoice's data into both copies of the form, and reads the two parties from the
 * database. PrintTaxSheet places the seal twice and prints up to five lines in each copy, with an
 * end marker when there are fewer. It then calls printCopy at bases 1.5 and 36.3 for the parties,
 * serial, book, number, date, the one-digit-per-cell supply and VAT, and the grand total.
 * sheet.blank shifts the supply digits, so it should come from TaxBlankCount over the same supply
 * total. OfficeParty and CustomerParty return ReadFailed only when the read fails.
 */
#include "invoices/modTaxPrint.h"

#include "data/modMDB_Func.h"
#include "data/modString.h"
#include "data/Recordset.h"
#include "invoices/modTaxInvoice.h"
#include "printing/modVBPrint.h"

namespace
{
// The won sign: padded as the one-byte backslash the form's fonts on the
// original system showed as the sign, and drawn as the sign itself, since the
// fonts here show a backslash.
const QString kWonPad = QStringLiteral("\\");
const QString kWonSign = QString(QChar(0x20A9));

// Right-aligns in eleven characters, the width of the amount and quantity columns.
QString padded(const QString &text)
{
    return LPad(text, 11, QStringLiteral(" "));
}

void printLine(const TaxPrintLine &line, double row)
{
    // Each line is drawn a hundredth of a row below its nominal row.
    const double r = row + 0.01;
    PrnText(r, 9.8, line.date, 10, false);
    PrnText(r, 17, line.item, 10, false);
    PrnText(r, 47, line.unit, 10, false);
    PrnText(r, 49, padded(line.qty), 10, false);
    PrnText(r, 64.5, padded(line.unitPrice), 10, false);
    PrnText(r, 81.2, padded(line.supply.toGrouped()), 10, false);
    PrnText(r, 99, padded(line.vat.toGrouped()), 10, false);
}

void printCopy(const TaxPrintSheet &sheet, double B)
{
    const TaxPrintParty &s = sheet.supplier;
    const TaxPrintParty &c = sheet.customer;
    PrnText(B + 3.3, 23, s.bizNo, 15, true);
    PrnText(B + 3.3, 73, c.bizNo, 15, true);
    PrnText(B + 5.5, 47.5, s.ceo, 10, false);
    PrnText(B + 5.5, 98, c.ceo, 10, false);
    PrnText2Line(s.name, 17, B + 5.2, 23);
    PrnText2Line(c.name, 17, B + 5.2, 73);
    PrnText2Line(s.address, 32, B + 7.2, 23);
    PrnText2Line(c.address, 32, B + 7.2, 73);
    PrnText(B + 9.3, 23, s.type, 10, false);
    PrnText(B + 9.3, 73, c.type, 10, false);
    PrnText(B + 9.3, 41.7, s.item, 10, false);
    PrnText(B + 9.3, 92, c.item, 10, false);

    if (!sheet.book.isEmpty())
        PrnText(B + 0.01, 97, sheet.book, 11, true);
    if (!sheet.number.isEmpty())
        PrnText(B + 0.01, 105, sheet.number, 11, true);
    // The serial is printed one character per cell, 2.47 apart; only its first seven characters
    // are printed.
    for (int j = 0; j <= 6 && j < sheet.serial.size(); ++j)
        PrnText(B + 1.51, 97 + 2.47 * j, sheet.serial.mid(j, 1), 11, true);

    const double dateRow = B + 13.31;
    if (!sheet.year.isEmpty())
        PrnText(dateRow, 10, sheet.year, 11, true);
    if (!sheet.month.isEmpty())
        PrnText(dateRow, 17, sheet.month, 11, true);
    if (!sheet.day.isEmpty())
        PrnText(dateRow, 21.5, sheet.day, 11, true);
    // The blank count prints with a leading space.
    PrnText(dateRow, 26.5, QStringLiteral(" ") + QString::number(sheet.blank), 11, true);

    const QString supply = PlainNumber(sheet.supplySum);
    // The supply digits go one per cell, shifted right by blank + 2 cells. For example, blank 4
    // with "1234560" puts the first digit in cell 6 from column 28.
    for (int k = 0; k < supply.size(); ++k)
        PrnText(dateRow, 28 + 2.47 * (k + sheet.blank + 2), supply.mid(k, 1), 11, true);
    const QString vat = PlainNumber(sheet.vatSum);
    // The VAT's blank count is worked out here from ten. For example, "123456" leaves 4 blanks, so
    // its first digit sits in cell 11 from column 43.
    const int vatBlank = 10 - int(vat.size());
    for (int k = 0; k < vat.size(); ++k)
        PrnText(dateRow, 43 + 2.47 * (k + vatBlank + 7), vat.mid(k, 1), 11, true);

    PrnText2Line(sheet.bigo, 22, B + 12.31, 85);
    // The receipt flag chooses between the two printed words.
    PrnText(B + 26.51, 100, sheet.receipt ? QStringLiteral("영수") : QStringLiteral("청구"), 11,
            true);
    PrnText(B + 27.21, 9, TaxGrandTotal(sheet.supplySum + sheet.vatSum), 11, true);
}
} // namespace

QString TaxLineDate(const QString &date, int dateOption)
{
    // "YYYY-MM-DD": the month at 5, the day at 8.
    if (date.size() < 10 || dateOption == 0)
        return QString();
    // Option 2 prints the two month digits and the month suffix. Option 1, and any other option,
    // prints the "MM-DD" slice.
    if (dateOption == 2)
        return date.mid(5, 2) + QStringLiteral("월");
    return date.mid(5, 5);
}

QString TaxGrandTotal(Money total)
{
    // Unlike the statement's amount, the sign follows the figure. For example, 1234 becomes
    // "1,234\", is padded to twelve characters, and the sign takes the backslash's place.
    QString text = LPad(total.toGrouped() + kWonPad, 12, QStringLiteral(" "));
    return text.replace(kWonPad, kWonSign);
}

void PrintTaxSheet(const TaxPrintSheet &sheet)
{
    if (!sheet.seal.isNull()) {
        PrnPicture(sheet.seal, 5, 53, 0.7, 0.7);
        PrnPicture(sheet.seal, 40, 53, 0.7, 0.7);
    }
    // Lines past the fifth are never printed; each line takes two rows.
    const int printed = int(qMin<qsizetype>(sheet.lines.size(), kTaxSheetLines));
    for (int n = 1; n <= printed; ++n) {
        // The same line goes into both copies, 34.9 rows apart.
        printLine(sheet.lines.at(n - 1), 17.8 + 2 * (n - 1));
        printLine(sheet.lines.at(n - 1), 52.7 + 2 * (n - 1));
    }
    // With fewer than five lines, the marker takes the row after the last printed line in each
    // copy.
    if (printed < kTaxSheetLines) {
        const QString marker = QStringLiteral("==== 이 하 여 백 ====");
        PrnText(17.8 + 2 * printed, 17, marker, 10, false);
        PrnText(52.7 + 2 * printed, 17, marker, 10, false);
    }
    printCopy(sheet, 1.5);
    printCopy(sheet, 36.3);
}

Read<TaxPrintParty> OfficeParty()
{
    TaxPrintParty s;
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs, QStringLiteral("SELECT compname, ceoname, compsn, "
                                                            "addr1, addr2, status, item FROM "
                                                            "office WHERE code = 1"));
    if (rows.failed())
        return ReadFailed;
    // A missing office row still gives a party, with empty fields.
    if (rows.value() > 0) {
        s.bizNo = rs.Text(QStringLiteral("compsn"));
        s.name = rs.Text(QStringLiteral("compname"));
        s.ceo = rs.Text(QStringLiteral("ceoname"));
        s.address =
            rs.Text(QStringLiteral("addr1")) + QLatin1Char(' ') + rs.Text(QStringLiteral("addr2"));
        s.type = rs.Text(QStringLiteral("status"));
        s.item = rs.Text(QStringLiteral("item"));
    }
    return s;
}

Read<TaxPrintParty> CustomerParty(qint64 code)
{
    TaxPrintParty c;
    Recordset rs;
    const Read<int> rows =
        OpenRecordset(rs,
                      QStringLiteral("SELECT company, aptname, dong, ho, comnum, sname, add1, "
                                     "add2, comkind, comkind2, hstyle FROM custom WHERE code = ?"),
                      {code});
    if (rows.failed())
        return ReadFailed;
    if (rows.value() > 0) {
        c.bizNo = rs.Text(QStringLiteral("comnum"));
        // hstyle 0 prints the company name; any other value joins aptname, dong and ho with
        // spaces.
        c.name = rs.Fields(QStringLiteral("hstyle")).toInt() == 0
                     ? rs.Text(QStringLiteral("company"))
                     : rs.Text(QStringLiteral("aptname")) + QLatin1Char(' ') +
                           rs.Text(QStringLiteral("dong")) + QLatin1Char(' ') +
                           rs.Text(QStringLiteral("ho"));
        c.ceo = rs.Text(QStringLiteral("sname"));
        c.address =
            rs.Text(QStringLiteral("add1")) + QLatin1Char(' ') + rs.Text(QStringLiteral("add2"));
        c.type = rs.Text(QStringLiteral("comkind"));
        c.item = rs.Text(QStringLiteral("comkind2"));
    }
    return c;
}
