#pragma once

#include <QString>

struct PromptRequest;

// Every box of the program: shown through the prompt service; the answer as
// the service gives it. The other functions here are its usual forms.
int ShowBox(const PromptRequest &request);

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

// True when an SQLite result code (an extended code too) means another
// workstation holds the database (busy or locked). The one test of it: every
// error box and the backup tool ask it.
bool IsBusyError(int code);
// The same for an error number as text.
bool IsBusyError(const QString &number);
// What the user is told when another workstation holds the database.
QString BusyDatabaseText();
// The busy message, once per action: an action (opening a window, a save, a
// delete) that meets the lock several times tells the user once, also when it
// asks a question in between. The action is over when control is back in the
// event loop with no box open.
void TellBusy();
