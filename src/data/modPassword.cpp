/*
 * Hashes and checks passwords with PBKDF2-HMAC-SHA256, stored as "pbkdf2-sha256$count$salt$hash"
 * with Base64 salt and hash. parseHash sorts a stored text into a hash, a hash whose count is
 * refused, or anything else, which is handled as a plain-text password. VerifyPassword derives
 * with the stored salt and count and compares. PasswordNeedsUpgrade flags plain texts and hashes
 * made with fewer rounds than the current setting, so that a login can store a fresh HashPassword
 * result. The count for new hashes is module state set through SetPasswordIterations.
 */
#include "data/modPassword.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

namespace
{
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 600000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored count above this would freeze the login for seconds or minutes; such
// a value comes from a damaged or planted row and is refused.
constexpr int kMaxIterations = 2000000;

// Used for new hashes and as the bar in PasswordNeedsUpgrade; SetPasswordIterations keeps it
// within 1 to kMaxIterations.
int g_iterations = kIterations;

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

enum class Form { Plain, Hash, Refused };

Form parseHash(const QString &stored, ParsedHash *out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return Form::Plain;
    bool ok = false;
    // Read as a 64-bit number so that a huge count is caught by the range check below instead of
    // wrapping in int.
    const qlonglong iterations = parts.at(1).toLongLong(&ok);
    if (!ok || iterations < 1)
        return Form::Plain;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // Malformed Base64, an empty salt or a hash other than 32 bytes makes the text count as plain.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return Form::Plain;
    // Checked only after the shape is valid, so an oversized count on a malformed text still falls
    // to Plain.
    if (iterations > kMaxIterations)
        return Form::Refused;
    if (out) {
        out->iterations = int(iterations);
        out->salt = salt.decoded;
        out->hash = hash.decoded;
    }
    return Form::Hash;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char *>(key.data())) != 1)
        return QByteArray(); // never equal to a stored hash of 32 bytes
    return key;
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
    return g_iterations;
}

void SetPasswordIterations(int iterations)
{
    // Zero or negative restores the default; larger values are capped at kMaxIterations.
    g_iterations = iterations > 0 ? qMin(iterations, kMaxIterations) : kIterations;
}

int MaxPasswordIterations()
{
    return kMaxIterations;
}

QString HashPassword(const QString &password)
{
    // Four 32-bit words from the system generator make the 16-byte salt.
    quint32 words[kSaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), kSaltBytes);
    const QByteArray hash = derive(password, salt, g_iterations);
    return kScheme + QLatin1Char('$') + QString::number(g_iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(hash.toBase64());
}

bool IsPasswordHash(const QString &stored)
{
    return parseHash(stored, nullptr) != Form::Plain;
}

bool VerifyPassword(const QString &typed, const QString &stored)
{
    ParsedHash parsed;
    switch (parseHash(stored, &parsed)) {
    case Form::Hash:
        return sameBytes(derive(typed, parsed.salt, parsed.iterations), parsed.hash);
    case Form::Refused:
        return false;
    case Form::Plain:
        break;
    }
    // A stored text that is not a hash is compared directly as a plain-text password.
    return typed == stored;
}

bool PasswordNeedsUpgrade(const QString &stored)
{
    if (stored.isEmpty())
        return false;
    ParsedHash parsed;
    switch (parseHash(stored, &parsed)) {
    case Form::Hash:
        return parsed.iterations < g_iterations;
    case Form::Refused:
        return false; // it never matches, so it is never replaced at login
    case Form::Plain:
        break;
    }
    // Any non-empty plain text needs upgrading; an empty stored text never does.
    return true;
}
