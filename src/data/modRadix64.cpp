/*
 * Encodes and decodes standard Base64 between QStrings whose characters each hold one byte value.
 * Encoding first rejects any non-ASCII character, then turns each run of three characters into
 * four alphabet characters with encodeBlock and pads a short tail with "=". Decoding maps every
 * character through a 256-entry table built on first use, rejects misplaced padding, and writes
 * three characters per group, dropping one for each "=".
 */
#include "data/modRadix64.h"

#include <array>

namespace
{
const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int padValue = 64;

// Splits the 24 bits of b0, b1 and b2 into four 6-bit alphabet indexes. For example, "Man" (77,
// 97, 110) gives 19, 22, 5 and 46, which is "TWFu".
void encodeBlock(QChar *out, int b0, int b1, int b2)
{
    out[0] = QLatin1Char(alphabet[b0 >> 2]);
    out[1] = QLatin1Char(alphabet[(b0 & 0x3) << 4 | b1 >> 4]);
    out[2] = QLatin1Char(alphabet[(b1 & 0xF) << 2 | b2 >> 6]);
    out[3] = QLatin1Char(alphabet[b2 & 0x3F]);
}

// Character code to 6-bit value; 64 for "=", -1 for anything else.
const std::array<int, 256> &decodeTable()
{
    // The static is filled once, on the first call, and every later call reuses it.
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t;
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = i;
        t['='] = padValue;
        return t;
    }();
    return table;
}

void setOk(bool *ok, bool value)
{
    if (ok)
        *ok = value;
}
} // namespace

QString Base64Encode(const QString &text, bool *ok)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7F) {
            setOk(ok, false);
            return QString();
        }
    }
    const qsizetype n = text.size();
    const qsizetype full = n / 3;
    const qsizetype rest = n % 3;
    // Every started group of three takes four characters. For example, 5 characters give one full
    // group plus a rest of 2, so the output is 8 long.
    QString out(4 * full + (rest ? 4 : 0), Qt::Uninitialized);
    QChar *dst = out.data();
    const QChar *src = text.constData();
    for (qsizetype i = 0; i < full; ++i, src += 3, dst += 4)
        encodeBlock(dst, src[0].unicode(), src[1].unicode(), src[2].unicode());
    if (rest == 1) {
        encodeBlock(dst, src[0].unicode(), 0, 0);
        dst[2] = dst[3] = QLatin1Char('=');
    } else if (rest == 2) {
        encodeBlock(dst, src[0].unicode(), src[1].unicode(), 0);
        dst[3] = QLatin1Char('=');
    }
    setOk(ok, true);
    return out;
}

QString Base64Decode(const QString &text, bool *ok)
{
    const std::array<int, 256> &table = decodeTable();
    const qsizetype groups = text.size() / 4;
    QString out(3 * groups, Qt::Uninitialized);
    QChar *dst = out.data();
    qsizetype written = 0;
    for (qsizetype g = 0; g < groups; ++g) {
        int d[4];
        for (int k = 0; k < 4; ++k) {
            const char16_t c = text.at(4 * g + k).unicode();
            // Codes of 256 and above would index past the table, so they count as invalid without
            // a lookup.
            d[k] = c < 256 ? table[c] : -1;
            if (d[k] < 0) {
                setOk(ok, false);
                return QString();
            }
        }
        // Padding belongs only at the end of the last group: "x=" or "==".
        const bool last = g == groups - 1;
        if (d[0] == padValue || d[1] == padValue || (d[2] == padValue && d[3] != padValue) ||
            (!last && d[3] == padValue)) {
            setOk(ok, false);
            return QString();
        }
        // A padded position adds no bits, so it reads as 0. The characters it would have produced
        // are taken back just below.
        const int v2 = d[2] == padValue ? 0 : d[2];
        const int v3 = d[3] == padValue ? 0 : d[3];
        dst[written++] = QChar(char16_t((d[0] << 2 | d[1] >> 4) & 0xFF));
        dst[written++] = QChar(char16_t((d[1] & 0xF) << 4 | (v2 >> 2 & 0xF)));
        dst[written++] = QChar(char16_t((v2 & 0x3) << 6 | v3));
        // Each "=" removes one of the three characters just written. For example, "TQ==" keeps
        // only 'M' (19 << 2 | 16 >> 4 = 77), and "TWE=" keeps two.
        if (d[3] == padValue)
            --written;
        if (d[2] == padValue)
            --written;
    }
    out.truncate(written);
    setOk(ok, true);
    return out;
}
