#pragma once

#include <QString>

// The program's hex text form: every UTF-16 unit becomes four upper-case hex
// digits, low byte first ("가" is "00AC", TAB "0900"), except codes 10 to FF,
// which are written "00" and their two digits ("a" is "0061"). The form is not
// one-to-one: a group "00hh" is read back as the character hh when that is a
// letter, digit or one of the usual ASCII punctuation marks, else as hh00.
QString TextToHexCodes(const QString &text);
// Reads the hex text form back. A group "0D0A" reads as CR LF. A group that
// is not four hex digits reads as U+FFFD and a short tail is ignored, so a
// damaged text never reads back as the text it was made from.
QString HexCodesToText(const QString &hex);

// The text with every unpaired UTF-16 surrogate (half of a pair, as a broken
// paste or a cut in the middle of a pair leaves it) replaced by U+FFFD. Such a
// unit is no character: the database engine would read it together with the
// unit after it, swallowing a closing quote. Texts are passed through this
// before they reach SQL, spliced or bound.
QString ReplaceLoneSurrogates(const QString &text);
