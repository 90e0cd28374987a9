#include "controls/modDate.h"

#include "data/modMsgBox.h"
#include "platform/AppContext.h"

#include <QRegularExpression>

namespace
{
// The digits of a whole number written into the "0" places of pattern from
// the right; places without a digit get 0, other characters stay. A text that
// is not a run of digits comes back unchanged.
QString numberPattern(const QString &text, const QString &pattern)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    const QString trimmed = text.trimmed();
    if (!digitsOnly.match(trimmed).hasMatch())
        return text;
    QString digits = trimmed;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    QString out = pattern;
    int next = digits.size() - 1;
    for (int i = out.size() - 1; i >= 0; --i) {
        if (out.at(i) != QLatin1Char('0'))
            continue;
        if (next >= 0)
            out[i] = digits.at(next--);
    }
    // Digits beyond the pattern's places go in front, as a number would.
    if (next >= 0)
        out.prepend(digits.left(next + 1));
    return out;
}
} // namespace

QDate ParseDateText(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})([-/.])(\\d{1,2})(?:\\2(\\d{1,2}))?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QDate();
    const int year = m.captured(1).toInt();
    const int month = m.captured(3).toInt();
    const int day = m.captured(4).isEmpty() ? 1 : m.captured(4).toInt();
    if (year < 1)
        return QDate();
    return QDate(year, month, day); // invalid when the day does not exist
}

bool IsDateText(const QString &text)
{
    return ParseDateText(text).isValid();
}

QString DateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString LayDateText(const QString &text)
{
    const QDate d = ParseDateText(text);
    return d.isValid() ? DateText(d) : QString();
}

bool CheckDateText(QString &text)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    const QDate today = Clock::today();
    QString completed;
    // Short forms are runs of digits; anything else is tested as typed.
    switch (digitsOnly.match(text).hasMatch() ? text.size() : 0) {
    case 1:
    case 2:
        completed =
            today.toString(QStringLiteral("yyyy-MM-")) + numberPattern(text, QStringLiteral("00"));
        break;
    case 3:
    case 4:
        completed =
            today.toString(QStringLiteral("yyyy")) + numberPattern(text, QStringLiteral("-00-00"));
        break;
    case 6:
        completed = QStringLiteral("20") + numberPattern(text, QStringLiteral("00-00-00"));
        break;
    case 8:
        completed = numberPattern(text, QStringLiteral("0000-00-00"));
        break;
    default:
        completed = text;
        break;
    }
    const QDate d = ParseDateText(completed);
    if (d.isValid()) {
        text = DateText(d);
        return true;
    }
    MsgInfo(QStringLiteral("[") + text + QStringLiteral("]는 날짜형식이 아닙니다.") +
            QString(13, QLatin1Char(' ')) + QStringLiteral("\r\n\r\n") +
            QStringLiteral(" 가능한 형식은 아래와 같습니다.") + QStringLiteral("\r\n\r\n") +
            QStringLiteral("   * 2004-01-01\r\n") + QStringLiteral("   * 20040101\r\n") +
            QStringLiteral("   * 040101\r\n") + QStringLiteral("   * 0101\r\n") +
            QStringLiteral("   * 101 (※10월1일은 1001)\r\n") +
            QStringLiteral("   * 1 (당월의 일자지정시)"));
    return false;
}

void ShowDateInputError()
{
    MsgInfo(QStringLiteral("날짜의 입력형식이 잘못 되었거나,") + QString(10, QLatin1Char(' ')) +
                QStringLiteral("\r\n존재하지 않는 날짜입니다."),
            QStringLiteral("날짜입력 확인"));
}
