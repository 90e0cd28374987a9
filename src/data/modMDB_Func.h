#pragma once

#include "data/modMsgBox.h"
#include "data/ReadResult.h"
#include "data/Recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Cursor and lock arguments of OpenRecordset, as the windows pass them.
enum {
    adOpenForwardOnly = 0,
    adOpenStatic = 3,
    adLockReadOnly = 1,
    adLockOptimistic = 3,
    adCmdText = 1
};

// Statements that prepare only on a database with the program's own tables
// (the connection refuses any other file, as the backup tool does).
QStringList ProgramSchemaProbes();

// The one connection to the main database.
bool DBConnect(const QString &path, const QString &password, bool readOnly);
void DBTerminate();
bool DBIsOpen();
QSqlDatabase DBConn();

// The box text of a failed statement by its SQLite result code: another
// workstation holding the file (busy, locked) and a read-only connection get
// Korean wordings, anything else "Error <code>: <text>".
QString ErrorBoxText(int code, const QString &text);
// The box of a failed action statement: the busy message (TellBusy) while
// another workstation holds the database, else ErrorBoxText.
void ReportExecError(int code, const QString &text);

// The box of a read that failed: the busy message while another workstation
// holds the database (no engine text, no SQL), else the usual report of an
// error in procedure.
void ReportReadError(const QString &number, const QString &text, const QString &procedure);

// First field of the first row: "" when there is no row or it is Null;
// failed after the box of a failed read (ReportReadError). Values are bound
// to the "?" placeholders of sql in order.
Read<QVariant> GetValue(const QString &sql, const QVariantList &values = {});
// Action statement; rows affected, 0 after its error box. A statement that
// fails inside a TransGuard also keeps the guard from committing.
long ExecSQL(const QString &sql);
// Action statement with values bound to its "?" placeholders in order (a
// QString as text, also when empty; an invalid QVariant as Null); rows
// affected, 0 after its error box, as ExecSQL. Kept prepared for the next
// call with the same SQL text.
long ExecSQLBind(const QString &sql, const QVariantList &values);
// An action statement with bound values that shows no box: the rows
// affected, or -1 with the engine's error number and text. Inside a
// TransGuard a failure keeps the guard from committing, as ExecSQLBind's
// does; a statement of a guard that has failed already is not run, and the
// number is then empty (that failure has been told).
long TryExecSQLBind(const QString &sql, const QVariantList &values, QString *errNumber = nullptr,
                    QString *errText = nullptr, bool keepPrepared = true);
// The typed reads fail after the box of a failed read.
Read<long> CountRows(const QString &table, const QString &where = QString(),
                     const QVariantList &values = {});
// 0 when no row has a value (the codes these serve are never negative).
Read<qint64> MaxValue(const QString &table, const QString &field, const QString &where = QString());
Read<qint64> NextNumber(const QString &table, const QString &field,
                        const QString &where = QString());
// Next zero-padded numeric code of the given width; failed also after the
// box saying the codes of that width are used up.
Read<QString> NextCode(const QString &table, const QString &field, int width,
                       const QString &prefix = QString(), const QString &extraWhere = QString());
// Row count of the opened recordset; failed after its error box (the busy
// message while another workstation holds the database). Values are bound to
// the "?" placeholders of sql in order.
Read<int> OpenRecordset(Recordset &rs, const QString &sql, const QVariantList &values = {});
// The form the older windows call; cursor and lock types change nothing.
Read<int> OpenRecordset(Recordset &rs, const QString &sql, int cursorType, int lockType,
                        int options);
// Reads all rows of sql; false with the engine's error number and text.
bool FillRecordset(Recordset &rs, const QString &sql, const QVariantList &values = {},
                   QString *errNumber = nullptr, QString *errText = nullptr);
// The duplicate check: Free when no row of table (under extraWhere) holds
// value in field, or one does and the user, asked (ask true), registers it
// anyway; Taken when one does and it stands; Unchecked when the count could
// not be read (its box has been shown; a typed value stays, and what it
// guards waits until the check has run).
enum class Duplicate { Free, Taken, Unchecked };
Duplicate CheckDuplicate(const QString &table, const QString &field, const QString &value,
                         const QString &extraWhere = QString(), bool ask = false,
                         const QString &label = QString(), const QString &shown = QString());
QString SqlQuote(const QString &text);
void CloseObject(Recordset &rs);
// The row id of the last INSERT on the connection (0 without one).
qint64 LastIdentity();

// Runs a scalar query without any box: ok tells whether it ran.
QVariant TryGetValue(const QString &sql, bool *ok, QString *errNumber = nullptr,
                     QString *errText = nullptr, const QVariantList &values = {});

// Multi-statement writes run inside one immediate transaction.
bool BeginTrans();
bool CommitTrans();
void RollbackTrans();

// One scoped write transaction (BEGIN IMMEDIATE): rolled back when it goes out
// of scope uncommitted, also on an early return. A code proposed by NextCode
// and the INSERT that uses it belong inside one guard, so two workstations
// never propose the same code. A guard opened while another is active joins
// it: only the outermost one commits.
//
// The statements of a guard are stored all together or not at all: when one
// of them fails (ExecSQL/ExecSQLBind show their box), when an inner guard
// rolls back, or when the transaction cannot begin, the transaction is rolled
// back at once (before the box, so that no other workstation waits while it
// is open), later action statements in it are not run, and commit() returns
// false.
class TransGuard
{
public:
    TransGuard();
    ~TransGuard();
    TransGuard(const TransGuard &) = delete;
    TransGuard &operator=(const TransGuard &) = delete;

    // False when the transaction could not begin (its box was shown), has
    // already been rolled back, or was ended by the engine (a statement that
    // made SQLite roll back, a ROLLBACK run past the guard): its work is then
    // lost, and later statements of the guard are not run on their own.
    bool ok() const;
    // True when the work is stored (the outermost guard committed, or an
    // inner guard handed it on).
    bool commit();
    void rollback();

private:
    bool m_open = false;
    bool m_outer = false;
};
