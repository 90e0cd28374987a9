#include "data/modString.h"

#include "data/modMsgBox.h"

#include <QStringEncoder>

namespace
{
// Bytes of one character (a Unicode code point) in code page 949.
int charBytes(char32_t c)
{
    if (c < 0x80)
        return 1;
    // Every modern Hangul syllable is in the code page; they are most of what
    // is measured, so they skip the encoder.
    if (c >= 0xAC00 && c <= 0xD7A3)
        return 2;
    // Jamo, CJK ideographs and symbols of the code page are two bytes; anything
    // else is written as "?".
    static QStringEncoder enc("windows-949", QStringEncoder::Flag::Stateless);
    const QByteArray b = enc.encode(QString::fromUcs4(&c, 1));
    if (enc.hasError()) {
        enc.resetState();
        return 1;
    }
    return b.size() == 2 ? 2 : 1;
}

// Length in UTF-16 units of the character that starts at i.
qsizetype charUnits(const QString &text, qsizetype i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return 2;
    return 1;
}

char32_t codeAt(const QString &text, qsizetype i, qsizetype units)
{
    if (units == 2)
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    return text.at(i).unicode();
}
} // namespace

QString NullToStr(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // Numbers read as text keep 15 significant digits, so that 0.1 + 0.2
    // reads 0.3 and not its binary noise.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

int LenB(const QString &text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype u = charUnits(text, i);
        n += charBytes(codeAt(text, i, u));
        i += u;
    }
    return n;
}

QString LeftB(const QString &text, int bytes, bool noPad)
{
    if (bytes <= 0)
        return QString();
    int n = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype u = charUnits(text, i);
        const int b = charBytes(codeAt(text, i, u));
        if (n + b > bytes) {
            // A cut inside this double-byte character leaves its first byte
            // to a space unless told not to pad.
            if (noPad || n == bytes)
                return text.left(i);
            return text.left(i) + QLatin1Char(' ');
        }
        n += b;
        i += u;
    }
    return text;
}

QString LPad(const QString &text, int width, const QString &fill)
{
    const int b = LenB(text);
    if (width < b)
        return LeftB(text, width, false);
    if (width == b)
        return text;
    if (fill.isEmpty()) {
        MsgPlain(QStringLiteral("Error 5 (프로시저 호출 또는 인수가 잘못되었습니다.) in procedure "
                                "LPad of Class Module CKoreanString"));
        return QString();
    }
    return QString(width - b, fill.at(0)) + text;
}

int SplitByBytes(const QString &text, int bytes, QStringList &parts)
{
    parts.clear();
    QString rest = text;
    while (!rest.isEmpty()) {
        QString piece = LeftB(rest, bytes, true);
        // A width smaller than the next character: that character alone.
        if (piece.isEmpty())
            piece = rest.left(charUnits(rest, 0));
        parts.append(piece);
        rest.remove(0, piece.size());
    }
    if (parts.isEmpty())
        parts.append(QString());
    return int(parts.size());
}

QString FitWidth(const QString &text, int width)
{
    if (width <= 0)
        return QString();
    int columns = 0;
    qsizetype i = 0;
    while (i < text.size() && columns < width) {
        const qsizetype u = charUnits(text, i);
        columns += charBytes(codeAt(text, i, u));
        i += u;
    }
    if (columns < width)
        return text;
    if (columns == width)
        return text.left(i);
    // The last character is double-byte and ends one column past width.
    qsizetype last = i - 1;
    if (last > 0 && text.at(last).isLowSurrogate() && text.at(last - 1).isHighSurrogate())
        --last;
    return text.left(last) + QLatin1Char(' ');
}

QString FirstWord(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char(' '));
    if (at <= 0)
        return QString();
    return text.left(at);
}

QString AfterFirstWord(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char(' '));
    if (at < 0)
        return text;
    return text.mid(at + 1);
}

bool ContainsText(const QString &text, const QString &find)
{
    if (find.isEmpty())
        return false;
    return text.contains(find);
}
