/*
 * Converts between text and the program's hex text form, and repairs unpaired surrogates.
 * TextToHexCodes writes four hex digits per UTF-16 unit. HexCodesToText reads groups of four back,
 * and readsAsItself decides how an ambiguous "00hh" group is read. ReplaceLoneSurrogates copies
 * the text only once it meets the first unpaired unit.
 */
#include "data/modUniCode.h"

namespace
{
const char hexDigits[] = "0123456789ABCDEF";

void appendByte(QString &out, int byte)
{
    out.append(QLatin1Char(hexDigits[(byte >> 4) & 0xF]));
    out.append(QLatin1Char(hexDigits[byte & 0xF]));
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// The value of two hex digits at i, or -1.
int byteAt(const QString &hex, qsizetype i)
{
    const int hi = hexValue(hex.at(i));
    const int lo = hexValue(hex.at(i + 1));
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Characters that a group "00hh" stands for when hh names one of them.
bool readsAsItself(char16_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    static const char16_t listed[] = u"-_=+\\|[]{}<>,./?~!@$#%^&*():;'\" ";
    for (const char16_t *p = listed; *p; ++p) {
        if (*p == c)
            return true;
    }
    return false;
}
} // namespace

QString TextToHexCodes(const QString &text)
{
    QString out;
    out.reserve(text.size() * 4);
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        // Codes 0x10 to 0xFF take the "00" prefix. Every other code goes low byte first, so U+0100
        // becomes "0001" and CR becomes "0D00".
        if (c >= 0x10 && c <= 0xFF) {
            out.append(QLatin1String("00"));
            appendByte(out, c);
        } else {
            appendByte(out, c & 0xFF);
            appendByte(out, c >> 8);
        }
    }
    return out;
}

QString HexCodesToText(const QString &hex)
{
    QString out;
    out.reserve(hex.size() / 4 + 1);
    // Steps four digits at a time. A final one to three digits never enter the loop.
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
        if (QStringView(hex).mid(i, 4) == QLatin1String("0D0A")) {
            out.append(QLatin1String("\r\n"));
            continue;
        }
        const int a = byteAt(hex, i);
        const int b = byteAt(hex, i + 2);
        if (a < 0 || b < 0) {
            out.append(QChar::ReplacementCharacter);
            continue;
        }
        // A nonzero first byte is the low byte of the unit. With a zero first byte the group is
        // ambiguous. For example, "00E9" reads back as U+E900, not é, because é is not in the
        // listed set.
        if (a != 0)
            out.append(QChar(char16_t(b << 8 | a)));
        else if (readsAsItself(char16_t(b)))
            out.append(QChar(char16_t(b)));
        else
            out.append(QChar(char16_t(b << 8)));
    }
    return out;
}

QString ReplaceLoneSurrogates(const QString &text)
{
    QString out;
    bool copying = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        bool lone = false;
        // A high half is lone when it is last or is not followed by a low half. A low half is lone
        // when it is first or does not follow a high half.
        if (c.isHighSurrogate())
            lone = i + 1 >= n || !text.at(i + 1).isLowSurrogate();
        else if (c.isLowSurrogate())
            lone = i == 0 || !text.at(i - 1).isHighSurrogate();
        // Copying starts at the first lone unit. Until then nothing is built, and a text without
        // lone units is returned as it came.
        if (lone && !copying) {
            out.reserve(n);
            out = text.left(i);
            copying = true;
        }
        if (copying)
            out.append(lone ? QChar(QChar::ReplacementCharacter) : c);
    }
    return copying ? out : text;
}
