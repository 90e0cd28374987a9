#include "data/modString.h"

#include <QStringEncoder>

namespace {
// Bytes of one character in code page 949.
int charBytes(char32_t c)
{
    if (c < 0x80)
        return 1;
    // Hangul syllables, jamo, CJK ideographs and symbols of the code page are
    // two bytes; anything else is written as "?".
    static QStringEncoder *enc = nullptr;
    if (!enc)
        enc = new QStringEncoder("windows-949", QStringEncoder::Flag::Stateless);
    const QString s = QString::fromUcs4(&c, 1);
    const QByteArray b = enc->encode(s);
    if (enc->hasError()) {
        delete enc;
        enc = new QStringEncoder("windows-949", QStringEncoder::Flag::Stateless);
        return 1;
    }
    return b.size() == 2 ? 2 : 1;
}
} // namespace

int LenB(const QString &text)
{
    int n = 0;
    for (char32_t c : text.toUcs4())
        n += charBytes(c);
    return n;
}

QString LeftB(const QString &text, int bytes)
{
    if (bytes <= 0)
        return QString();
    int n = 0;
    QString out;
    for (char32_t c : text.toUcs4()) {
        const int b = charBytes(c);
        if (n + b > bytes)
            break;
        n += b;
        out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}
