#include "metered/modGiroFile.h"

#include "data/modString.h"

#include <QDate>
#include <QStringDecoder>

namespace
{
// The characters of a field that may hold blanks between its digits; false
// when anything else is in it.
bool digitsOnly(const QString &field, QString &digits)
{
    digits.clear();
    for (const QChar ch : field) {
        if (ch == QLatin1Char(' '))
            continue;
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        digits += ch;
    }
    return true;
}

GiroPaymentRecord readPayment(const QString &record, int line)
{
    GiroPaymentRecord p;
    p.line = line;
    if (record.size() < 82) {
        p.fault = QStringLiteral("길이");
        p.rawField = record;
        return p;
    }
    const QString dateField = record.mid(9, 8);
    const QDate date = QDate::fromString(dateField, QStringLiteral("yyyyMMdd"));
    bool digitsOk = true;
    for (const QChar ch : dateField)
        digitsOk = digitsOk && ch.isDigit() && ch.unicode() < 0x80;
    if (!digitsOk || !date.isValid()) {
        p.fault = QStringLiteral("수금날짜");
        p.rawField = dateField;
        return p;
    }
    p.date = date.toString(Qt::ISODate);
    QString digits;
    const QString customerField = record.mid(49, 19);
    bool ok = false;
    if (!digitsOnly(customerField, digits)) {
        p.fault = QStringLiteral("거래처코드");
        p.rawField = customerField;
        return p;
    }
    p.customer = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
    if (!digits.isEmpty() && !ok) {
        p.fault = QStringLiteral("거래처코드");
        p.rawField = customerField;
        return p;
    }
    const QString amountField = record.mid(69, 13);
    if (!digitsOnly(amountField, digits) || digits.isEmpty()) {
        p.fault = QStringLiteral("수금액");
        p.rawField = amountField;
        return p;
    }
    const qint64 won = digits.toLongLong(&ok);
    if (!ok || won > 999999999999LL) {
        p.fault = QStringLiteral("수금액");
        p.rawField = amountField;
        return p;
    }
    p.amount = Money::fromWon(won);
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
    while (start <= size) {
        qsizetype end = start;
        while (end < size && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        if (end == size && start == size)
            break;
        const QByteArray raw = bytes.mid(start, end - start);
        ++line;
        start = end + 1;
        if (end < size && bytes.at(end) == '\r' && start < size && bytes.at(start) == '\n')
            ++start;
        if (raw.startsWith("33")) {
            file.complete = true;
            continue;
        }
        if (!raw.startsWith("22"))
            continue;
        QStringDecoder decode("windows-949", QStringDecoder::Flag::Stateless);
        const QString record = decode(raw);
        if (decode.hasError()) {
            GiroPaymentRecord p;
            p.line = line;
            p.fault = QStringLiteral("문자");
            p.rawField = QString::fromLatin1(raw.toHex(' '));
            file.payments << p;
            continue;
        }
        file.payments << readPayment(record, line);
    }
    return file;
}

QString GiroBookingLine(const QString &date, qint64 customer, const QString &name, Money amount)
{
    const QString code =
        customer < 0 ? QString::number(customer) : QLatin1Char(' ') + QString::number(customer);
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
    QString text = crlf + QString(47, QLatin1Char(' ')) +
                   QStringLiteral("◈◈◈ 전자수납 도움말 ◈◈◈ ") + crlf + QLatin1Char(' ') +
                   QString(47, QChar(0x2501)) + QStringLiteral("  ");
    for (const QString &l : lines)
        text += crlf + crlf + l;
    return text;
}
