#pragma once

#include <QString>

// One stored form for every password of the program (login, staff register,
// clearing of work data): PBKDF2-HMAC-SHA256 (OpenSSL) with a random salt, kept as one
// text "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>". A stored value
// that does not parse as that form is a legacy plain-text password.

// Iterations used for new hashes: 600,000 in the program.
int PasswordIterations();
// Changes the count for new hashes; 0 restores the program's count. Lets test
// fixtures hash many passwords cheaply: the count is part of the stored form,
// and a hash made with fewer iterations is redone at the next login.
void SetPasswordIterations(int iterations);
// The highest stored count that is still checked; a hash that names more
// never matches.
int MaxPasswordIterations();

// A new salted hash of the password, in the stored form.
QString HashPassword(const QString &password);

// True when stored is in the stored form (not legacy plain text), also when its
// iteration count is above MaxPasswordIterations().
bool IsPasswordHash(const QString &stored);

// True when the typed password matches the stored value: a hash is checked by
// hashing the typed text with its salt and iteration count; any other value is
// plain text and must equal the typed text exactly (case-sensitive). An empty
// stored value matches only an empty password; a hash with an iteration count
// above MaxPasswordIterations() matches nothing.
bool VerifyPassword(const QString &typed, const QString &stored);

// True when a matching stored value should be replaced by a fresh hash: a
// non-empty plain-text value, or a hash made with fewer iterations than now.
// An empty value (no password set) stays empty.
bool PasswordNeedsUpgrade(const QString &stored);
