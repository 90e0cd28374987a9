#include "data/modPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace
{
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMaxIterations = 10000000; // refuses absurd values from a damaged row

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parseHash(const QString &stored, ParsedHash *out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return false;
    if (out) {
        out->iterations = iterations;
        out->salt = salt.decoded;
        out->hash = hash.decoded;
    }
    return true;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kHashBytes);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}
} // namespace

int PasswordIterations()
{
    return kIterations;
}

QString HashPassword(const QString &password)
{
    quint32 words[kSaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), kSaltBytes);
    const QByteArray hash = derive(password, salt, kIterations);
    return kScheme + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(hash.toBase64());
}

bool IsPasswordHash(const QString &stored)
{
    return parseHash(stored, nullptr);
}

bool VerifyPassword(const QString &typed, const QString &stored)
{
    ParsedHash parsed;
    if (parseHash(stored, &parsed))
        return sameBytes(derive(typed, parsed.salt, parsed.iterations), parsed.hash);
    return typed == stored;
}

bool PasswordNeedsUpgrade(const QString &stored)
{
    if (stored.isEmpty())
        return false;
    ParsedHash parsed;
    if (!parseHash(stored, &parsed))
        return true;
    return parsed.iterations < kIterations;
}
