#pragma once

#include <QString>

// One stored form for every password of the program (login, staff register,
// clearing of work data): PBKDF2-HMAC-SHA256 with a random salt, kept as one
// text "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>". A stored value
// that does not parse as that form is a legacy plain-text password.

// Iterations used for new hashes.
int PasswordIterations();

// A new salted hash of the password, in the stored form.
QString HashPassword(const QString &password);

// True when stored is a hash in the stored form (not legacy plain text).
bool IsPasswordHash(const QString &stored);

// True when the typed password matches the stored value: a hash is checked by
// hashing the typed text with its salt and iteration count; any other value is
// plain text and must equal the typed text exactly (case-sensitive). An empty
// stored value matches only an empty password.
bool VerifyPassword(const QString &typed, const QString &stored);

// True when a matching stored value should be replaced by a fresh hash: a
// non-empty plain-text value, or a hash made with fewer iterations than now.
// An empty value (no password set) stays empty.
bool PasswordNeedsUpgrade(const QString &stored);
