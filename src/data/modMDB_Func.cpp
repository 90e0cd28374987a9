#include "data/modMDB_Func.h"

#include "data/AppState.h"
#include "data/modAdoDB.h"
#include "data/modDBMS_comn.h"
#include "data/modMsgBox.h"
#include "data/modUniCode.h"
#include "data/SqlStatements.h"
#include "platform/PromptService.h"

#include <cmath>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>

namespace
{
const QString kConnection = QStringLiteral("dbMain");
bool g_readOnly = false;

QString errNumberOf(const QSqlError &e)
{
    const QString n = e.nativeErrorCode();
    return n.isEmpty() ? QString::number(int(e.type())) : n;
}

// The primary result code of an error (extended codes such as 1544, a
// read-only folder, carry the primary code in their low byte).
int primaryCodeOf(const QSqlError &e)
{
    return e.nativeErrorCode().toInt() & 0xff;
}

QString errTextOf(const QSqlError &e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.driverText();
    return t;
}

// Transaction guards in scope, the outermost included. A doomed transaction
// has been rolled back already (an inner guard rolled back, a statement in it
// failed, or it never began): nothing more is written until the outermost
// guard ends, so a caller that goes on after a failure cannot store half of
// its work statement by statement.
int g_guards = 0;
bool g_doomed = false;

// The driver of the open connection; the statements run on its handle.
QPointer<QSqlDriver> g_driver;

bool connected()
{
    return g_driver && g_driver->isOpen() && SqlStatements::handle();
}

// The box of a failed action statement; SQLITE_READONLY (8) on a read-only
// connection gets its own wording. A failed statement inside a transaction
// guard keeps the guard from committing: the statements of a guard are
// stored all together or not at all.
void rollbackNow()
{
    sqlite3 *db = SqlStatements::handle();
    if (db && !sqlite3_get_autocommit(db)) {
        SqlRun run(QStringLiteral("ROLLBACK"), {});
        run.exec();
    }
}

void doomTransaction()
{
    if (g_guards == 0 || g_doomed)
        return;
    g_doomed = true;
    rollbackNow();
}

const QString &noConnectionText()
{
    static const QString text = QStringLiteral("Data Base MDB가 선언되지 않았습니다.");
    return text;
}

// True while the guards in scope still have their transaction: not doomed,
// and not ended by the engine itself (a statement that made SQLite roll back,
// or a ROLLBACK run past the guards). A transaction found ended is doomed, so
// that nothing more of it runs outside it, statement by statement.
bool guardsOpen()
{
    if (g_doomed)
        return false;
    sqlite3 *db = SqlStatements::handle();
    if (!db || sqlite3_get_autocommit(db)) {
        g_doomed = true;
        return false;
    }
    return true;
}

sqlite3 *driverHandle(const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}
} // namespace

QStringList ProgramSchemaProbes()
{
    return {QStringLiteral("SELECT optname, optvalue FROM options LIMIT 0"),
            QStringLiteral("SELECT code, compname FROM office LIMIT 0")};
}

namespace
{
// The program's own tables: a file without them (an empty file, another
// database) is refused at once rather than failing at every later query.
bool hasProgramSchema(QSqlDatabase &db, QString *number, QString *text)
{
    QSqlQuery q(db);
    for (const QString &probe : ProgramSchemaProbes()) {
        if (!q.exec(probe)) {
            *number = errNumberOf(q.lastError());
            *text = errTextOf(q.lastError());
            return false;
        }
    }
    return true;
}

// SQLite opens a file it may not write (the file or its folder read-only)
// silently for reading only, and every later save would fail. A write that is
// rolled back tells: changing the header needs the file and, for the journal,
// the folder. Nothing reaches the file. A busy file (another workstation
// writing) is no proof either way and counts as writable.
bool isWritable(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return primaryCodeOf(q.lastError()) != SQLITE_READONLY;
    bool writable = true;
    if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) {
        const QString version = QString::number(q.value(0).toLongLong());
        if (!q.exec(QStringLiteral("PRAGMA user_version = ") + version)) {
            const int code = primaryCodeOf(q.lastError());
            writable = code != SQLITE_READONLY && code != SQLITE_CANTOPEN;
        }
    }
    q.exec(QStringLiteral("ROLLBACK"));
    return writable;
}

// A statement of the start-up: while another workstation holds the file it
// waits as a save does, several busy timeouts in a row, instead of failing
// after the first.
bool execWaiting(QSqlQuery &q, const QString &sql)
{
    for (int attempt = 0;; ++attempt) {
        if (q.exec(sql))
            return true;
        if (!IsBusyError(primaryCodeOf(q.lastError())) || attempt >= 5)
            return false;
    }
}

// Options are kept one row per name, and the upsert of SaveOption needs the
// unique index. A database made before the index existed may hold a name
// twice: the latest row of each name stays, then the index is made.
bool ensureOptionsIndex(QSqlDatabase &db, QString *number, QString *text)
{
    QSqlQuery q(db);
    if (!execWaiting(q, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                       "AND name = 'ux_options_optname'")) ||
        !q.next()) {
        *number = errNumberOf(q.lastError());
        *text = errTextOf(q.lastError());
        return false;
    }
    const bool present = q.value(0).toInt() > 0;
    q.finish();
    if (present)
        return true;
    const bool ok =
        execWaiting(q, QStringLiteral("BEGIN IMMEDIATE")) &&
        q.exec(QStringLiteral("DELETE FROM options WHERE rowid NOT IN "
                              "(SELECT max(rowid) FROM options GROUP BY optname)")) &&
        q.exec(QStringLiteral(
            "CREATE UNIQUE INDEX IF NOT EXISTS ux_options_optname ON options (optname)")) &&
        q.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        *number = errNumberOf(q.lastError());
        *text = errTextOf(q.lastError());
        q.exec(QStringLiteral("ROLLBACK"));
    }
    return ok;
}
} // namespace

QString ErrorBoxText(int code, const QString &text)
{
    if (IsBusyError(code))
        return BusyDatabaseText();
    code &= 0xff;
    if (g_readOnly && code == SQLITE_READONLY)
        return QStringLiteral("읽기전용으로 DB가 열렸기 때문에 쓰기를 할 수 없습니다.");
    return QStringLiteral("Error ") + QString::number(code) + QStringLiteral(": ") + text;
}

QSqlDatabase DBConn()
{
    return QSqlDatabase::database(kConnection, false);
}

bool DBIsOpen()
{
    return connected();
}

bool DBConnect(const QString &path, const QString &password, bool readOnly)
{
    // SQLite files carry no password; the setting is accepted and not used.
    Q_UNUSED(password);
    DBTerminate();
    g_readOnly = readOnly;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        // mode=rw: a missing file is an error, never a new empty database.
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                           (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000") +
                             (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        QString number, text;
        bool writeRefused = false;
        bool ok = db.open();
        if (ok) {
            QSqlQuery q(db);
            // The first read proves the file is a database; DELETE journal
            // works on a shared network folder, WAL does not.
            if (!execWaiting(q, QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                ok = false;
                number = errNumberOf(q.lastError());
                text = errTextOf(q.lastError());
            } else if (!hasProgramSchema(db, &number, &text)) {
                ok = false;
            } else if (!readOnly && !isWritable(db)) {
                // Asked for a writable connection on a file that takes no
                // writes: said once, and the program does not start.
                ok = false;
                writeRefused = true;
            } else if (!readOnly && !execWaiting(q, QStringLiteral("PRAGMA journal_mode=DELETE"))) {
                ok = false;
                number = errNumberOf(q.lastError());
                text = errTextOf(q.lastError());
            } else if (q.finish(), !readOnly && !ensureOptionsIndex(db, &number, &text)) {
                ok = false;
            } else {
                // Room for the pages a month's billing or a giro import
                // changes in its one transaction (the default 2 MB spills them
                // to the file midway, with a sync of the journal first).
                execWaiting(q, QStringLiteral("PRAGMA cache_size = -32768"));
                q.finish();
            }
        } else {
            number = errNumberOf(db.lastError());
            text = errTextOf(db.lastError());
        }
        if (ok && driverHandle(db)) {
            SqlStatements::attach(driverHandle(db));
            g_driver = db.driver();
            return true;
        }
        db.close();
        if (writeRefused) {
            MsgPlain(QStringLiteral("읽기전용으로 DB가 열렸기 때문에 쓰기를 할 수 없습니다."));
        } else {
            PromptRequest r;
            r.icon = PromptIcon::Exclamation;
            r.title = QStringLiteral("오류");
            r.text = QStringLiteral("DB 연결 실패\r\n") + number + QStringLiteral(" : ") + text;
            ShowBox(r);
        }
    }
    QSqlDatabase::removeDatabase(kConnection);
    return false;
}

void DBTerminate()
{
    // Prepared statements keep the engine from closing the file.
    SqlStatements::detach();
    g_driver = nullptr;
    if (g_guards > 0)
        g_doomed = true;
    if (!QSqlDatabase::contains(kConnection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
}

QVariant TryGetValue(const QString &sql, bool *ok, QString *errNumber, QString *errText,
                     const QVariantList &values)
{
    if (!connected()) {
        *ok = false;
        if (errNumber)
            *errNumber = QStringLiteral("91");
        if (errText)
            *errText = noConnectionText();
        return {};
    }
    SqlRun run(sql, values);
    const bool row = run.next();
    if (run.failed()) {
        *ok = false;
        if (errNumber)
            *errNumber = QString::number(run.errorCode());
        if (errText)
            *errText = run.errorText();
        return {};
    }
    *ok = true;
    if (!row || sqlite3_column_type(run.statement(), 0) == SQLITE_NULL)
        return QString();
    return run.value(0);
}

void ReportExecError(int code, const QString &text)
{
    if (IsBusyError(code))
        TellBusy();
    else
        MsgPlain(ErrorBoxText(code, text));
}

long TryExecSQLBind(const QString &sql, const QVariantList &values, QString *errNumber,
                    QString *errText, bool keepPrepared)
{
    auto failed = [&](const QString &number, const QString &text) {
        if (errNumber)
            *errNumber = number;
        if (errText)
            *errText = text;
        return -1L;
    };
    // A guard whose transaction has failed runs nothing more; its failure
    // has been told.
    if (g_guards > 0 && !guardsOpen())
        return failed(QString(), QString());
    if (!connected()) {
        doomTransaction();
        return failed(QStringLiteral("91"), noConnectionText());
    }
    int code = 0;
    QString text;
    {
        SqlRun run(sql, values, keepPrepared);
        if (run.exec())
            return run.changes();
        code = run.errorCode();
        text = run.errorText();
    } // the failed statement is reset before the transaction may roll back
    // The transaction ends before any box: other workstations are not kept
    // waiting for the lock while it is open.
    doomTransaction();
    return failed(QString::number(code), text);
}

namespace
{
// Runs an action statement: the rows it changed, 0 after its error box.
long runAction(const QString &sql, const QVariantList &values, bool cache)
{
    QString number, text;
    const long n = TryExecSQLBind(sql, values, &number, &text, cache);
    if (n >= 0)
        return n;
    if (!number.isEmpty())
        ReportExecError(number.toInt(), text);
    return 0;
}
} // namespace

void ReportReadError(const QString &number, const QString &text, const QString &procedure)
{
    // The procedure's error box gives the busy message alone while another
    // workstation holds the database.
    ReportProcError(number, text, procedure, QStringLiteral("modMDB_Func"));
}

Read<QVariant> GetValue(const QString &sql, const QVariantList &values)
{
    bool ok = false;
    QString number, text;
    const QVariant v = TryGetValue(sql, &ok, &number, &text, values);
    if (!ok) {
        ReportReadError(number, text + QStringLiteral(" / ") + sql, QStringLiteral("GetValue"));
        return ReadFailed;
    }
    return v;
}

long ExecSQL(const QString &sql)
{
    // Text with spliced values rarely comes twice: not kept prepared.
    return runAction(sql, {}, false);
}

long ExecSQLBind(const QString &sql, const QVariantList &values)
{
    return runAction(sql, values, true);
}

Read<long> CountRows(const QString &table, const QString &where, const QVariantList &values)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const Read<QVariant> v = GetValue(sql, values);
    if (v.failed())
        return ReadFailed;
    return long(v.value().toLongLong());
}

Read<qint64> MaxValue(const QString &table, const QString &field, const QString &where)
{
    QString sql = QStringLiteral("SELECT MAX(") + field + QStringLiteral(") FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const Read<QVariant> v = GetValue(sql);
    if (v.failed())
        return ReadFailed;
    return v.value().toString().isEmpty() ? qint64(0) : qint64(v.value().toDouble());
}

Read<qint64> NextNumber(const QString &table, const QString &field, const QString &where)
{
    const Read<qint64> max = MaxValue(table, field, where);
    if (max.failed())
        return max;
    return max.value() + 1;
}

Read<QString> NextCode(const QString &table, const QString &field, int width, const QString &prefix,
                       const QString &extraWhere)
{
    if (prefix.size() >= width)
        return prefix;
    const int n = width - prefix.size();
    const QString zeros(n, QLatin1Char('0'));
    const QString nines(n, QLatin1Char('9'));
    QString cond;
    if (!prefix.isEmpty()) {
        // Codes of exactly the width that begin with the prefix itself (a "_"
        // or "%" in it is no wildcard; letters compared without case, as the
        // code columns are) and end in n digits: a tail
        // such as "1.5" or "0A9" would sort among the numbers and propose a
        // code that exists.
        const QString tail = QStringLiteral("substr(") + field + QStringLiteral(", ") +
                             QString::number(prefix.size() + 1) + QStringLiteral(")");
        cond = QStringLiteral("substr(") + field + QStringLiteral(", 1, ") +
               QString::number(prefix.size()) + QStringLiteral(") = '") + SqlQuote(prefix) +
               QStringLiteral("' COLLATE NOCASE AND length(") + field + QStringLiteral(") = ") +
               QString::number(width) + QStringLiteral(" AND ") + tail +
               QStringLiteral(" NOT GLOB '*[^0-9]*'");
    } else {
        // Only codes of exactly n digits count.
        cond = field + QStringLiteral(" BETWEEN '") + zeros + QStringLiteral("' AND '") + nines +
               QStringLiteral("' AND length(") + field + QStringLiteral(") = ") +
               QString::number(n) + QStringLiteral(" AND ") + field +
               QStringLiteral(" NOT GLOB '*[^0-9]*'");
    }
    if (!extraWhere.isEmpty())
        cond += QStringLiteral(" AND ") + extraWhere;
    const Read<QVariant> maxCode =
        GetValue(QStringLiteral("SELECT MAX(") + field + QStringLiteral(") FROM ") + table +
                 QStringLiteral(" WHERE ") + cond);
    if (maxCode.failed())
        return ReadFailed;
    QString result;
    const QString maxText = maxCode.value().toString();
    if (maxText.isEmpty()) {
        result = prefix + QStringLiteral("%1").arg(1, n, 10, QLatin1Char('0'));
    } else {
        const qint64 next = maxText.right(n).toLongLong() + 1;
        result = prefix + QStringLiteral("%1").arg(next, n, 10, QLatin1Char('0'));
    }
    if (result.size() > width) {
        MsgInfo(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.(") +
                table + QStringLiteral(".") + field + QStringLiteral(")"));
        return ReadFailed;
    }
    return result;
}

bool FillRecordset(Recordset &rs, const QString &sql, const QVariantList &values,
                   QString *errNumber, QString *errText)
{
    rs.Close();
    if (!connected()) {
        if (errNumber)
            *errNumber = QStringLiteral("91");
        if (errText)
            *errText = QString();
        return false;
    }
    SqlRun run(sql, values);
    // The columns are counted after the first step: a statement kept prepared
    // is prepared again there when the table has changed since ("SELECT *"
    // after a column was added).
    bool row = run.next();
    const int columns = run.ok() ? run.columnCount() : 0;
    auto cells = std::make_shared<RecordsetCells>(columns);
    for (; row; row = run.next())
        run.appendRow(*cells, columns);
    if (run.failed()) {
        if (errNumber)
            *errNumber = QString::number(run.errorCode());
        if (errText)
            *errText = run.errorText();
        return false;
    }
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names.append(run.columnName(i));
    rs.assign(names, std::move(cells));
    return true;
}

Read<int> OpenRecordset(Recordset &rs, const QString &sql, int cursorType, int lockType,
                        int options)
{
    Q_UNUSED(cursorType);
    Q_UNUSED(lockType);
    Q_UNUSED(options);
    return OpenRecordset(rs, sql, QVariantList());
}

Read<int> OpenRecordset(Recordset &rs, const QString &sql, const QVariantList &values)
{
    QString number, text;
    if (FillRecordset(rs, sql, values, &number, &text))
        return rs.RecordCount();

    PromptRequest r;
    r.icon = PromptIcon::Information;
    if (number == QLatin1String("91")) {
        r.title = QStringLiteral("MDB 오류");
        r.text = QStringLiteral("Data Base MDB가 선언되지 않았습니다.\r") + sql;
    } else if (text.contains(QLatin1String("syntax error"), Qt::CaseInsensitive) ||
               text.contains(QLatin1String("incomplete input"), Qt::CaseInsensitive)) {
        r.title = QStringLiteral("Query");
        r.text = QStringLiteral("Jet Data Base Engine의 식을 확인하세요.\r") + sql;
    } else if (IsBusyError(number)) {
        // Another workstation holds the database: the one busy message, no
        // engine text.
        TellBusy();
        return ReadFailed;
    } else {
        r.title = QStringLiteral("ERROR");
        r.text = text + QStringLiteral("\r") + sql;
    }
    ShowBox(r);
    return ReadFailed;
}

Duplicate CheckDuplicate(const QString &table, const QString &field, const QString &value,
                         const QString &extraWhere, bool ask, const QString &label,
                         const QString &shown)
{
    QString cond = field + QStringLiteral(" = ?");
    if (!extraWhere.isEmpty())
        cond += QStringLiteral(" AND ") + extraWhere;
    const Read<long> found = CountRows(table, cond, {value});
    if (found.failed())
        return Duplicate::Unchecked;
    if (found.value() == 0)
        return Duplicate::Free;
    if (!ask)
        return Duplicate::Taken;
    const QString name = shown.isEmpty() ? value : shown;
    const int answer =
        MsgYesNo(QStringLiteral("『") + name + QStringLiteral("』는 이미 등록된 ") + label +
                     QStringLiteral("입니다.\r\n\r\n그래도, 등록하시겠습니까?"),
                 QStringLiteral("동일 ") + label + QStringLiteral(" 발견"), false);
    return answer == vbYes ? Duplicate::Free : Duplicate::Taken;
}

QString SqlQuote(const QString &text)
{
    QString s = ReplaceLoneSurrogates(text);
    const int nul = s.indexOf(QChar(0));
    if (nul >= 0)
        s.truncate(nul);
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return s;
}

void CloseObject(Recordset &rs)
{
    rs.Close();
}

void CloseRecordset(Recordset &rs)
{
    CloseObject(rs);
}

qint64 LastIdentity()
{
    return connected() ? sqlite3_last_insert_rowid(SqlStatements::handle()) : 0;
}

namespace
{
// BEGIN or COMMIT; false with the engine's result code and text (the
// statement is reset before anything else runs).
bool runTransactionStatement(const QString &sql, int *code, QString *text)
{
    SqlRun run(sql, {});
    if (run.exec())
        return true;
    *code = run.errorCode();
    *text = run.errorText();
    return false;
}
} // namespace

bool BeginTrans()
{
    if (!connected()) {
        MsgPlain(QStringLiteral("Error 91: ") + noConnectionText());
        return false;
    }
    int code = 0;
    QString text;
    if (runTransactionStatement(QStringLiteral("BEGIN IMMEDIATE"), &code, &text))
        return true;
    ReportExecError(code, text);
    return false;
}

bool CommitTrans()
{
    if (!connected()) {
        MsgPlain(QStringLiteral("Error 91: ") + noConnectionText());
        return false;
    }
    int code = 0;
    QString text;
    if (runTransactionStatement(QStringLiteral("COMMIT"), &code, &text))
        return true;
    // Nothing stays half-stored or locked while the box is open.
    RollbackTrans();
    ReportExecError(code, text);
    return false;
}

void RollbackTrans()
{
    // Nothing to undo when the engine already ended the transaction itself.
    if (!connected() || sqlite3_get_autocommit(SqlStatements::handle()))
        return;
    SqlRun run(QStringLiteral("ROLLBACK"), {});
    run.exec();
}

bool IsDataUsed(const QString &table, const QString &field, const QVariant &value, bool quote,
                const QString &description, bool showMsg, const QString &extraWhere)
{
    QVariant bound = value.toString();
    if (!quote) {
        // A bare value must be a finite number ("inf" and "nan" read as
        // numbers); anything else cannot match a numeric code.
        bool isNumber = false;
        const double d = value.toString().trimmed().toDouble(&isNumber);
        bound = isNumber && std::isfinite(d) ? QVariant(d) : QVariant();
    }
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                  field + QStringLiteral(" = ?");
    if (!extraWhere.isEmpty())
        sql += QStringLiteral(" AND ") + extraWhere;
    bool ok = false;
    QString errNumber, errText;
    const QVariant count = TryGetValue(sql, &ok, &errNumber, &errText, {bound});
    // A check that cannot run counts as a use: deleting on a guess could
    // leave other records pointing at nothing.
    if (!ok) {
        if (showMsg)
            MsgError(QStringLiteral("자료 사용여부를 확인하지 못해 삭제할 수 없습니다."), errNumber,
                     errText);
        return true;
    }
    if (count.toLongLong() <= 0)
        return false;
    if (showMsg)
        MsgInfo(QStringLiteral("해당 데이터가 「") + description +
                QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다."));
    return true;
}

TransGuard::TransGuard()
{
    m_open = true;
    if (g_guards++ > 0)
        return;
    m_outer = true;
    g_doomed = !BeginTrans();
}

TransGuard::~TransGuard()
{
    if (m_open)
        rollback();
}

bool TransGuard::ok() const
{
    return m_open && guardsOpen();
}

bool TransGuard::commit()
{
    if (!m_open)
        return false;
    m_open = false;
    const bool open = guardsOpen();
    if (!m_outer) {
        --g_guards;
        return open;
    }
    g_guards = 0;
    g_doomed = false;
    return open && CommitTrans();
}

void TransGuard::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (!m_outer) {
        doomTransaction();
        --g_guards;
        return;
    }
    if (!g_doomed)
        rollbackNow();
    g_guards = 0;
    g_doomed = false;
}
