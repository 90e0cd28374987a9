#pragma once

#include <QString>

// Korean text measured in CP949 (code page 949) bytes: a Hangul syllable
// counts 2, ASCII 1; a character the code page cannot hold counts 1 ("?").
int LenB(const QString &text);
// The longest leading part of text that fits in bytes; never splits a
// double-byte character.
QString LeftB(const QString &text, int bytes);
