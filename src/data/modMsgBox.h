#pragma once

#include <QString>

// The program's message boxes. An empty title is replaced by the program title.
void MsgInfo(const QString &prompt, const QString &title = QString());
void MsgWarn(const QString &prompt, const QString &title = QString());
// Returns vbYes (6) or vbNo (7).
int MsgYesNo(const QString &prompt, const QString &title = QString(), bool defaultYes = false);
// Returns vbYes (6), vbNo (7) or vbCancel (2); Yes is the default button.
int MsgYesNoCancel(const QString &prompt, const QString &title = QString());
// Error box titled "오류" with the error's number and description below the text.
// An error number that means another workstation holds the database (an
// SQLite busy or locked code) shows the busy message instead (TellBusy), as
// ReportProcError does.
void MsgError(const QString &text, const QString &errNumber, const QString &errDescription);
// A plain box with only an OK button and the program title (error reports).
void MsgPlain(const QString &prompt, const QString &title = QString());
// The usual report of an unexpected error inside a procedure.
void ReportProcError(const QString &errNumber, const QString &errDescription,
                     const QString &procedure, const QString &group, bool isForm = false);

// A short floating notice that leaves the focus where it is.
void ShowNimbel(const QString &text, int ms = 500, int style = 1, long colour = 0xFFFF00);
