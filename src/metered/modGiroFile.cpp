/*
 * Turns the bytes of a giro payment file into payment records, and builds the log line and help
 * text of the import. ParseGiroPaymentFile cuts the bytes at line ends, keeps only "22" records,
 * checks each for CP949 and decodes it. readPayment then checks length, date, customer and amount
 * in that order through paymentDate and digitsOnly, stopping at the first fault. A record that
 * fails any step comes back with its fault and raw field instead of values.
 */
#include "metered/modGiroFile.h"

#include "data/modString.h"

#include <QDate>
#include <QStringDecoder>

#include <limits>

namespace
{
// The record's bytes are CP949: ASCII below 0x80, or a lead byte 0x81-0xFE
// followed by a trail byte 0x41-0x5A, 0x61-0x7A or 0x81-0xFE. Checked here
// byte by byte: the decoder reads some bytes outside the code page (0xFF) as
// private-use characters without reporting an error.
bool isCp949(QByteArrayView bytes, bool *ascii)
{
    *ascii = true;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto lead = uchar(bytes[i]);
        if (lead < 0x80)
            continue;
        *ascii = false;
        if (lead < 0x81 || lead > 0xFE || i + 1 >= n)
            return false;
        const auto trail = uchar(bytes[++i]);
        const bool trailOk = (trail >= 0x41 && trail <= 0x5A) || (trail >= 0x61 && trail <= 0x7A) ||
                             (trail >= 0x81 && trail <= 0xFE);
        if (!trailOk)
            return false;
    }
    return true;
}

// The digits of a field that may hold blanks between them; false when
// anything else is in it.
bool digitsOnly(QStringView field, qint64 *value, int *count)
{
    qint64 v = 0;
    int digits = 0;
    for (const QChar ch : field) {
        // Blanks anywhere are skipped, so an empty or all-blank field passes with value 0 and a
        // count of 0; readPayment rejects that only for the amount.
        if (ch == QLatin1Char(' '))
            continue;
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        // 19 digits may pass the range of a 64-bit number.
        if (v > (std::numeric_limits<qint64>::max() - 9) / 10)
            return false;
        v = v * 10 + (ch.unicode() - '0');
        ++digits;
    }
    *value = v;
    *count = digits;
    return true;
}

// "YYYYMMDD" as a calendar date, "YYYY-MM-DD"; "" when it is none.
QString paymentDate(QStringView field)
{
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    int at = 0;
    // The field is read as groups of 4, 2 and 2 digits, and any non-digit ends it with "". QDate
    // then rejects a month of 00 or 13, or a day past the month's end.
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < widths[p]; ++i, ++at) {
            const QChar ch = field[at];
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return QString();
            parts[p] = parts[p] * 10 + (ch.unicode() - '0');
        }
    }
    if (!QDate(parts[0], parts[1], parts[2]).isValid())
        return QString();
    QString text;
    text.reserve(10);
    text.append(field.left(4)).append(QLatin1Char('-')).append(field.mid(4, 2));
    text.append(QLatin1Char('-')).append(field.mid(6, 2));
    return text;
}

GiroPaymentRecord readPayment(QStringView record, int line)
{
    GiroPaymentRecord p;
    p.line = line;
    // 82 is where the amount field, the last one read, ends: mid(69, 13) covers positions 70-82.
    if (record.size() < 82) {
        p.fault = QStringLiteral("길이");
        p.rawField = record.toString();
        return p;
    }
    const QStringView dateField = record.mid(9, 8);
    p.date = paymentDate(dateField);
    if (p.date.isEmpty()) {
        p.fault = QStringLiteral("수금날짜");
        p.rawField = dateField.toString();
        return p;
    }
    qint64 value = 0;
    int digits = 0;
    const QStringView customerField = record.mid(49, 19);
    if (!digitsOnly(customerField, &value, &digits)) {
        p.fault = QStringLiteral("거래처코드");
        p.rawField = customerField.toString();
        return p;
    }
    p.customer = value;
    // No amount beyond the largest the program stores is booked.
    const QStringView amountField = record.mid(69, 13);
    const bool read = digitsOnly(amountField, &value, &digits) && digits > 0;
    // The limit is in whole won, MaxUnits divided by Scale, and is compared before fromWon scales
    // the value.
    if (!read || value > Money::MaxUnits / Money::Scale) {
        p.fault = QStringLiteral("수금액");
        p.rawField = amountField.toString();
        // Only an amount that read cleanly but is too large gets the limit text as its reason.
        if (read)
            p.reason = Money::limitText();
        return p;
    }
    p.amount = Money::fromWon(value);
    return p;
}
} // namespace

GiroPaymentFile ParseGiroPaymentFile(const QByteArray &bytes)
{
    GiroPaymentFile file;
    // Line ends are single bytes that CP949 never uses inside a character,
    // so the records are cut before they are decoded.
    int line = 0;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    const char *data = bytes.constData();
    QStringDecoder decode("windows-949", QStringDecoder::Flag::Stateless);
    QString record;
    // The loop runs up to start == size so that a last line with no line end is still read; the
    // break stops an empty record after a final line end.
    while (start <= size) {
        qsizetype end = start;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        if (end == size && start == size)
            break;
        const QByteArrayView raw(data + start, end - start);
        // Every line cut here is counted, skipped kinds and empty lines too.
        ++line;
        start = end + 1;
        // CR LF counts as one end; LF CR counts as two, and the second gives an empty line.
        if (end < size && data[end] == '\r' && start < size && data[start] == '\n')
            ++start;
        // An end record sets complete, but reading goes on, so records after it are still taken.
        if (raw.startsWith("33")) {
            file.complete = true;
            continue;
        }
        if (!raw.startsWith("22"))
            continue;
        bool ascii = true;
        bool readable = isCp949(raw, &ascii);
        if (readable) {
            if (ascii) {
                // Pure ASCII maps one byte to one character, which the Latin-1 route gives
                // directly.
                record = QString::fromLatin1(raw);
            } else {
                // A pair in the ranges that the code page leaves unassigned.
                record = decode(raw);
                readable = !decode.hasError();
                // Reset after every record so that one record's state or error never carries into
                // the next.
                decode.resetState();
            }
        }
        if (!readable) {
            GiroPaymentRecord p;
            p.line = line;
            p.fault = QStringLiteral("문자");
            // Bytes that cannot be decoded are shown as spaced hex, since no text can stand for
            // them.
            p.rawField = QString::fromLatin1(raw.toByteArray().toHex(' '));
            file.payments << p;
            continue;
        }
        file.payments << readPayment(record, line);
    }
    return file;
}

QString GiroBookingLine(const QString &date, qint64 customer, const QString &name, Money amount)
{
    // A negative code keeps its minus sign in place of the leading blank: 42 gives " 42", padded
    // to "   42".
    const QString code =
        customer < 0 ? QString::number(customer) : QLatin1Char(' ') + QString::number(customer);
    // An amount of 15000 becomes "15,000", padded to "  15,000".
    return date + QStringLiteral("    [") + LPad(code, 5, QStringLiteral(" ")) + QLatin1Char(']') +
           name + QString(12, QLatin1Char(' ')) + LPad(amount.toGrouped(0), 8, QStringLiteral(" "));
}

QString GiroHelpText()
{
    const QString crlf = QStringLiteral("\r\n");
    const QStringList lines = {
        QStringLiteral("◈1.우선 화면의 수납파일 경로 버튼을 클릭 하십시요."),
        QStringLiteral("◈2.수납파일이 있는 폴더의 수납파일을 더블클릭 혹은 열기를 클릭 합니다. "),
        QStringLiteral("   1)하나의 수납파일을 선택 하셔도 그 폴더에 있는 모든 수납파일이 "
                       "선택되어 집니다."),
        QStringLiteral("   2)수납 폴더내에 다른 파일이 있으면 그파일은 자동으로 선택되어 지지 "
                       "않습니다. "),
        QStringLiteral("◈3.수금원을 선택 후 전자수납을 클릭 하여 주십시요."),
        QString(55, QLatin1Char(' ')) + QStringLiteral("◈◈알아둘점◈◈"),
        QStringLiteral("◈1.전자수납이 일어나는 동안 아래 수금 그리드에서 그 내역을 확인 하실 수 "
                       "있습니다. "),
        QStringLiteral("◈2.수금파일내에 거래처코드가 0으로 판별된 자료는 수금처리 되지 "
                       "않습니다. "),
        QStringLiteral("   또한 거래처가 없는 코드가 발견시 도 수금처리 되지 않습니다. "),
        QStringLiteral("◈3.전자수납이 끝나면 메모장에 모든 처리 내역을 보여 줍니다. "),
        QStringLiteral("   1)메모장의 위치는 수납파일을 선택한 폴더에 저장되어 있습니다. "),
        QString(44, QLatin1Char(' ')) + QStringLiteral("◈◈전자수납도중 오류가 났을 시◈◈ "),
        QStringLiteral("◈1.전자수납 버튼을 한번더 클릭 하십시요."),
        QStringLiteral("   1)이미 저리된 자료는 중복으로 저장 되지 않습니다. "),
        QStringLiteral("   2)처리 도중 오류난 자료에 대해서만 자료를 처리 합니다. "),
        QStringLiteral("   3)같은오류가 2회 이상 일어난다면 고객님의 DB와 수납파일을 "
                       "압축하셔셔"),
        QStringLiteral("     저희 회사 홈페이지 계시판에 글을 올려 주십시요."),
    };
    // The title sits behind 47 blanks, over a rule of 47 heavy horizontal line characters; each
    // help line then follows an empty line, with every line ended by CR LF.
    QString text = crlf + QString(47, QLatin1Char(' ')) +
                   QStringLiteral("◈◈◈ 전자수납 도움말 ◈◈◈ ") + crlf + QLatin1Char(' ') +
                   QString(47, QChar(0x2501)) + QStringLiteral("  ");
    for (const QString &l : lines)
        text += crlf + crlf + l;
    return text;
}
