#pragma once

#include <QString>

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) over texts
// whose characters each stand for one byte.

// Encodes text of single-byte (ASCII) characters. A character outside ASCII
// fails: *ok becomes false and the result is empty.
QString Base64Encode(const QString &text, bool *ok = nullptr);
// Decodes Base64 text into characters with the codes of the decoded bytes. A
// character outside the alphabet, or "=" anywhere but at the end of the last
// group, fails: *ok becomes false and the result is empty. A final group of
// fewer than four characters is ignored.
QString Base64Decode(const QString &text, bool *ok = nullptr);
