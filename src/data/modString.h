#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Korean text measured in CP949 (code page 949) bytes, the way printed forms
// and database field limits count it: a Hangul syllable or other double-byte
// character counts 2, ASCII 1; a character the code page cannot hold counts 1
// (it would be written as "?"). No function here ever splits a character.

// A field value as text: empty for Null, else the value's text.
QString NullToStr(const QVariant &value);

int LenB(const QString &text);

// The longest leading part of text within bytes. When the cut falls inside a
// double-byte character, that character is left out and, unless noPad, one
// space takes its place so that the result is exactly bytes long.
QString LeftB(const QString &text, int bytes, bool noPad = true);

// text right-aligned in width bytes, filled in front with the first character
// of fill; a longer text is cut to width bytes with LeftB (padding a split
// character with a space). An empty fill that is needed reports an error and
// gives an empty text.
QString LPad(const QString &text, int width, const QString &fill);

// Cuts text into consecutive pieces of at most bytes each (a double-byte
// character that does not fit starts the next piece) and returns how many.
// An empty text gives one empty piece. A width too small for the next
// character still puts that character in a piece of its own, so the text is
// never lost and the split always ends.
int SplitByBytes(const QString &text, int bytes, QStringList &parts);

// text cut to width display columns (one per single-byte character, two per
// double-byte one); a double-byte character that would end one column past
// width is replaced by one space. A narrower text comes back whole.
QString FitWidth(const QString &text, int width);

// The part before the first space, trimmed; empty when text is blank, holds no
// space or starts with a space.
QString FirstWord(const QString &text);
// Everything after the first space; the whole text when it holds no space.
QString AfterFirstWord(const QString &text);
// True when find occurs in text; false for an empty find.
bool ContainsText(const QString &text, const QString &find);
