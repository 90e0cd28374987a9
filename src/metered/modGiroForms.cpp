/*
 * Draws giro bills on the printer in three paper layouts, and builds the check-digit fields of the
 * OCR layout. PrintGiroBills picks the layout. Each layout draws its bills through PrnText at
 * fixed row and column positions, starts a new page through the caller's newPage when a sheet is
 * full, and returns how many bills it drew. In a preview each layout stops once the first sheet is
 * full, so the count can be smaller than the list. The amount due after the due date is worked out
 * per bill by GiroDelayAfterDue from the run's delay method.
 */
#include "metered/modGiroForms.h"

#include "data/modString.h"
#include "metered/modVolumeCalc.h"
#include "printing/modVBPrint.h"

#include <QRegularExpression>

namespace
{
QString padded(Money value, int width)
{
    // Whole won with grouping, right-aligned to the width.
    return LPad(value.toGrouped(0), width, QStringLiteral(" "));
}

QString period(const GiroBill &b)
{
    return b.start + QStringLiteral(" - ") + b.end;
}

// The message in at most 4 lines of 30 bytes, a new line at each break.
void message(double row, double col, const QString &text, int size)
{
    // Each line of the message is cut into 30-byte pieces, whatever its line end; only the first 4
    // pieces overall are printed.
    QStringList lines;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        QStringList pieces;
        SplitByBytes(part, 30, pieces);
        lines += pieces;
    }
    // 1.1 times the height of a line of the size, in rows of 1/6 inch.
    const double step = 1.1 * size / 72.0 * 6;
    // At size 10 the step is 1.1 × 10 / 72 × 6, about 0.92 rows.
    for (int i = 0; i < lines.size() && i < 4; ++i)
        PrnText(row + i * step, col, lines.at(i), size, false);
}
} // namespace

int OcrPayerSum(const QString &code)
{
    // Weights 2 and 1 alternate from the rightmost digit, non-digits are skipped, and the products
    // are added as they are: "123" gives 3×2 + 2×1 + 1×2 = 10.
    int sum = 0;
    int weight = 2;
    for (qsizetype i = code.size() - 1; i >= 0; --i) {
        if (!code.at(i).isDigit())
            continue;
        sum += code.at(i).digitValue() * weight;
        weight = weight == 2 ? 1 : 2;
    }
    return sum;
}

QString OcrPayerField(const QString &code)
{
    // The check digit is the last digit of the weighted sum: "123" sums to 10, so the field is
    // "+1230+".
    return QLatin1Char('+') + code + QString::number(OcrPayerSum(code) % 10) + QLatin1Char('+');
}

QString OcrAmountField(const QString &text)
{
    // Weights 7, 3 and 1 repeat from the rightmost digit, and the check digit brings the sum up to
    // a multiple of 10: "1500" sums to 0 + 0 + 5 + 7 = 12, its check digit is (10 − 2) % 10 = 8,
    // and the field is "+15008<".
    static const int weights[3] = {7, 3, 1};
    int sum = 0;
    int w = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar ch = text.at(i);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            continue;
        sum += ch.digitValue() * weights[w % 3];
        ++w;
    }
    return QLatin1Char('+') + text + QString::number((10 - sum % 10) % 10) + QLatin1Char('<');
}

Money GiroDelayAfterDue(const GiroBill &bill, int method, int mathMode)
{
    // Method 1 charges the rate on the bill's total and method 2 on its charge alone, each rounded
    // as the mode says; any other method adds nothing.
    if (method == 1)
        return RoundPercentByMode(mathMode, bill.total, bill.rate);
    if (method == 2)
        return RoundPercentByMode(mathMode, bill.charge, bill.rate);
    return Money();
}

int PrintPlainGiro(const QList<GiroBill> &bills, const GiroRun &run,
                   const std::function<void()> &newPage)
{
    static const double bases[3] = {0.1, 21.9, 43.8};
    int drawn = 0;
    // Characters 6-7 of the run's month text.
    const QString mm = run.month.mid(5, 2);
    for (const GiroBill &b : bills) {
        // Three bills fit on a sheet; in a preview the loop stops once the first sheet holds
        // three.
        if (drawn > 0 && drawn % 3 == 0) {
            if (run.preview)
                break;
            newPage();
        }
        // Each of the three slots starts this many rows down the sheet.
        const double B = bases[drawn % 3];
        const Money after = GiroDelayAfterDue(b, run.delayMethod, run.volumeMath);
        const Money amountAfter = b.total + after;
        QString name = b.name;
        // Every 호 character is dropped from the name before it is printed.
        name.remove(QStringLiteral("호"));
        // Each value repeats in the columns of the bill's parts, at the same rows.
        for (double c : {8.0, 51.0, 83.0})
            PrnText(B, c, mm, 12, true);
        for (double c : {16.0, 54.0, 90.0}) {
            PrnText(B + 1.7, c, period(b), 10, false);
            PrnText(B + 2.7, c, name, 10, false);
        }
        for (double c : {22.0, 96.0}) {
            PrnText(B + 5.6, c, LPad(b.current.toGrouped(0), 7, QStringLiteral(" ")), 10, false);
            PrnText(B + 6.6, c, LPad(b.previous.toGrouped(0), 7, QStringLiteral(" ")), 10, false);
            PrnText(B + 7.6, c, LPad(b.usage.toGrouped(0), 7, QStringLiteral(" ")), 10, false);
        }
        PrnText(B + 5.6, 64, padded(b.total, 10), 10, false);
        PrnText(B + 6.6, 64, padded(b.arrears, 10), 10, false);
        PrnText(B + 7.6, 64, padded(b.delay, 10), 10, false);
        PrnText(B + 8.85, 64, padded(b.total, 10), 10, false);
        // The delay charge after the due date, then the total with it added.
        PrnText(B + 10.6, 64, padded(after, 10), 10, false);
        PrnText(B + 11.6, 64, padded(amountAfter, 10), 10, false);
        for (double c : {33.0, 107.0}) {
            PrnText(B + 7.6, c, padded(b.charge, 10), 10, false);
            PrnText(B + 9.6, c, padded(b.arrears, 10), 10, false);
            PrnText(B + 10.6, c, padded(b.delay, 10), 10, false);
            PrnText(B + 11.6, c, padded(b.total, 10), 10, false);
            PrnText(B + 12.6, c, padded(after, 10), 10, false);
            PrnText(B + 13.6, c, padded(amountAfter, 10), 10, false);
        }
        PrnText(B + 14.9, 50, run.dueDate.left(4), 10, false);
        PrnText(B + 14.9, 60, run.dueDate.mid(5, 2), 10, false);
        PrnText(B + 14.9, 67, run.dueDate.mid(8, 2), 10, false);
        for (double c : {8.0, 83.0}) {
            // Up to three bank lines; value(i) gives an empty line when the run lists fewer.
            for (int i = 0; i < 3; ++i)
                PrnText(B + 14.9 + 0.7 * i, c, run.banks.value(i), 8, false);
            PrnText(B + 17.0, c, run.businessName, 8, false);
        }
        ++drawn;
    }
    return drawn;
}

int PrintOcrGiro(const QList<GiroBill> &bills, const GiroRun &run,
                 const std::function<void()> &newPage)
{
    int drawn = 0;
    const QString yyyy = run.month.left(4);
    const QString mm = run.month.mid(5, 2);
    const QString dy = run.dueDate.left(4), dm = run.dueDate.mid(5, 2), dd = run.dueDate.mid(8, 2);
    for (const GiroBill &b : bills) {
        // One bill per sheet, drawn twice at rows 1.0 and 22.3; a preview shows only the first
        // bill.
        if (drawn > 0) {
            if (run.preview)
                break;
            newPage();
        }
        const Money after = GiroDelayAfterDue(b, run.delayMethod, run.volumeMath);
        // With no delay method the stub shows the total alone; otherwise it shows the total plus
        // the delay charge after the due date.
        const Money stubAmount = run.delayMethod == 0 ? b.total : b.total + after;
        const QString totalText = b.total.toText(0);
        for (double B : {1.0, 22.3}) {
            // The font is set again for each copy because the previous copy ends in the OCR font
            // on paper.
            PrnState().fontName = QStringLiteral("굴림체");
            PrnText(B + 0.6, 4, yyyy, 9, true);
            PrnText(B + 0.6, 15, mm, 9, true);
            PrnText(B + 4.3, 18, padded(b.total, 10), 12, true);
            PrnText(B + 6.4, 6, b.name, 10, false);
            PrnText(B + 7.9, 6, b.customer, 10, false);
            PrnText(B + 9.4, 4, padded(b.current, 10), 9, false);
            PrnText(B + 9.4, 21, padded(b.manage, 10), 9, false);
            PrnText(B + 10.4, 4, padded(b.previous, 10), 9, false);
            PrnText(B + 10.9, 21, padded(b.arrears, 10), 9, false);
            PrnText(B + 11.4, 4, padded(b.usage, 10), 9, false);
            PrnText(B + 11.65, 21, padded(b.delay, 10), 9, false);
            PrnText(B + 12.4, 4, padded(b.charge, 10), 9, false);
            // Grouped when it is the total alone, ungrouped text otherwise.
            PrnText(B + 12.4, 21,
                    run.delayMethod == 0 ? padded(stubAmount, 10)
                                         : LPad(stubAmount.toText(0), 10, QStringLiteral(" ")),
                    9, false);
            PrnText(B + 13.4, 9, dy, 9, false);
            PrnText(B + 13.4, 16, dm, 9, false);
            PrnText(B + 13.4, 24, dd, 9, false);
            PrnText(B + 0.6, 38, yyyy, 10, true);
            PrnText(B + 0.6, 51, mm, 10, true);
            PrnText(B + 4.3, 52, padded(b.total, 10), 12, true);
            PrnText(B + 4.8, 65.5, dy, 6, false);
            PrnText(B + 4.8, 72.5, dm, 6, false);
            PrnText(B + 4.8, 77, dd, 6, false);
            PrnText(B + 6.4, 45, b.name, 10, false);
            PrnText(B + 7.9, 45, b.customer, 10, false);
            message(B + 10.1, 40, run.message, 10);
            PrnText(B + 8.8, 95, b.name, 11, false);
            PrnText(B + 8.8, 137, b.customer, 11, false);
            PrnText(B + 10.0, 95, b.address, 11, false);
            PrnText(B + 11.6, 99, dy, 11, false);
            PrnText(B + 11.6, 113, dm, 11, false);
            PrnText(B + 11.6, 125, dd, 11, false);
            // The machine-readable zone, last, in the OCR font on paper.
            if (!run.preview)
                PrnState().fontName = QStringLiteral("OCR-B-1");
            // The run's offsets shift the whole machine-readable zone, in rows and columns alike.
            const double T = run.ocrRowOffset, L = run.ocrColOffset;
            PrnText(B + 1.5 + T, 155 + L, LPad(totalText, 10, QStringLiteral(" ")), 12, false);
            PrnText(B + 5.5 + T, 93 + L, QLatin1Char('<') + run.ocrNo + QLatin1Char('+'), 12,
                    false);
            PrnText(B + 5.5 + T, 132 + L, OcrPayerField(b.customer), 12, false);
            // The amount field is built from the ungrouped total text, so its check digit covers
            // the same digits that are printed.
            PrnText(B + 5.5 + T, 145.8 + L, OcrAmountField(totalText), 12, false);
            PrnText(B + 5.5 + T, 161 + L, QStringLiteral("<11<"), 12, false);
        }
        // Restored so that whatever prints next is not left in the OCR font.
        PrnState().fontName = QStringLiteral("굴림체");
        ++drawn;
    }
    return drawn;
}

int PrintMicrGiro(const QList<GiroBill> &bills, const GiroRun &run,
                  const std::function<void()> &newPage)
{
    int drawn = 0;
    const QString dy = run.dueDate.left(4), dm = run.dueDate.mid(5, 2), dd = run.dueDate.mid(8, 2);
    for (const GiroBill &b : bills) {
        // Two bills per sheet, at rows 4.9 and 25.9 by the parity of the count.
        if (drawn > 0 && drawn % 2 == 0) {
            if (run.preview)
                break;
            newPage();
        }
        const double B = drawn % 2 == 0 ? 4.9 : 25.9;
        PrnText(B, 18, padded(b.total, 10), 12, true);
        PrnText(B + 2, 7, b.name, 10, false);
        PrnText(B + 3, 7, period(b), 10, false);
        PrnText(B + 4.4, 7, b.customer, 9, false);
        PrnText(B + 4.4, 27, padded(b.charge, 10), 9, false);
        PrnText(B + 5.4, 8, padded(b.previous, 10), 9, false);
        PrnText(B + 5.4, 27, padded(b.manage, 10), 9, false);
        PrnText(B + 6.4, 8, padded(b.current, 10), 9, false);
        PrnText(B + 6.4, 27, padded(b.arrears, 10), 9, false);
        PrnText(B + 7.4, 8, padded(b.usage, 10), 9, false);
        PrnText(B + 7.4, 27, padded(b.delay, 10), 9, false);
        PrnText(B + 8.4, 7, run.dueDate, 9, false);
        PrnText(B, 57, padded(b.total, 10), 12, true);
        PrnText(B + 2, 48, b.name, 10, false);
        PrnText(B + 3, 48, run.dueDate, 10, false);
        message(B + 5.2, 44, run.message, 10);
        // This total prints two rows above the slot's start.
        PrnText(B - 2, 154, padded(b.total, 10), 12, true);
        PrnText(B + 1.8, 97, b.name, 11, false);
        PrnText(B + 1.8, 136, b.customer, 11, false);
        PrnText(B + 2.8, 97, b.address, 11, false);
        PrnText(B + 4.3, 97, dy, 11, false);
        PrnText(B + 4.3, 106, dm, 11, false);
        PrnText(B + 4.3, 112, dd, 11, false);
        ++drawn;
    }
    return drawn;
}

int PrintGiroBills(GiroPaperKind kind, const QList<GiroBill> &bills, const GiroRun &run,
                   const std::function<void()> &newPage)
{
    // Any kind other than OCR A4 or plain falls to the MICR layout.
    switch (kind) {
    case GiroOcrA4:
        return PrintOcrGiro(bills, run, newPage);
    case GiroPlain:
        return PrintPlainGiro(bills, run, newPage);
    default:
        return PrintMicrGiro(bills, run, newPage);
    }
}
