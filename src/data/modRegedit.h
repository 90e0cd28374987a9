#pragma once

#include <QString>

// The settings backup written when the program closes: a copy of the settings
// of the program, its grid print settings, the settings shared with the
// maker's other programs and the text-message sender's, kept as files
// "환경설정_YYYYMMDD_HHMM.mdb" in DBS under the program folder. A copy is
// written only when the settings differ from the newest one, and no more than
// five are kept.

// The whole backup. extraApps (names separated by ";") are dumped before the
// fixed applications; skip (running from the development environment) does
// nothing at all. Failures are reported in a box and the program goes on
// closing.
void RegBackUP(const QString &extraApps, bool skip);

// The settings dump of the applications in list (names separated by ";"):
// for each one that has a store, CR LF + "&" TAB name, then per section CR LF
// + "#" TAB section followed by CR LF + key TAB value for each of its values.
// Empty when none of them has a store.
QString RegLogWrite(const QString &list);
// One line body of the dump: a TAB b.
QString RegLogItem(const QString &a, const QString &b);
// The sort key of a copy's file name: the date and time digits from the
// second digit of the year on (1007261530 for 환경설정_20100726_1530.mdb);
// larger is newer, 0 for a name without them.
qint64 BackupFileKey(const QString &fileName);
