/*
 * Runs SQL on the process-wide SQLite connection handle, keeping prepared statements in a cache
 * keyed by the exact SQL text. An SqlRun takes an idle cached statement or prepares one, marks it
 * in use and binds its values. The caller then steps it with next or exec and reads columns
 * through value or appendRow. The destructor resets the statement and returns it to the cache, or
 * finalizes it if it was never cached. attach and detach finalize the whole cache; an entry still
 * held by a run is kept with a null statement, and that run's destructor frees it.
 */
#include "data/SqlStatements.h"

#include "data/modUniCode.h"
#include "data/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <sqlite3.h>

// inUse keeps two live runs from sharing one statement. lastUse is a stamp from g_tick that picks
// which idle entry makeRoom evicts.
struct SqlRun::Entry {
    QString sql;
    sqlite3_stmt *stmt = nullptr;
    bool inUse = false;
    quint64 lastUse = 0;
};

namespace
{
// Statements kept prepared. A window has a handful of statements; text with
// spliced literals comes and goes, so the oldest idle one makes room.
constexpr int kMaxCached = 128;

sqlite3 *g_db = nullptr;
QHash<QString, SqlRun::Entry *> g_cache;
quint64 g_tick = 0;

// Each statement is finalized here. Idle entries are freed at once, while busy ones are only
// marked with a null stmt so that their run can tell.
void finalizeAll()
{
    for (SqlRun::Entry *e : std::as_const(g_cache)) {
        sqlite3_finalize(e->stmt);
        // A run still holding it drops it on its own (it sees the handle gone).
        if (e->inUse)
            e->stmt = nullptr;
        else
            delete e;
    }
    g_cache.clear();
}

// Only idle entries are evicted, and the one with the smallest lastUse goes. For example, with 128
// entries whose idle stamps are 5, 9 and 40, the entry stamped 5 goes. If every entry is in use,
// nothing is removed and the insert that follows grows the cache past the limit.
void makeRoom()
{
    if (g_cache.size() < kMaxCached)
        return;
    auto oldest = g_cache.end();
    for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
        if (!it.value()->inUse &&
            (oldest == g_cache.end() || it.value()->lastUse < oldest.value()->lastUse))
            oldest = it;
    }
    if (oldest == g_cache.end())
        return;
    sqlite3_finalize(oldest.value()->stmt);
    delete oldest.value();
    g_cache.erase(oldest);
}

// The tail is what SQLite leaves after the first statement. "SELECT 1; " passes, but "SELECT 1;
// SELECT 2" or a trailing "-- note" fails.
bool onlyBlanks(const char *tail)
{
    if (!tail)
        return true;
    for (; *tail; ++tail) {
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';')
            return false;
    }
    return true;
}

// Text and blobs are bound with SQLITE_STATIC, so SQLite reads the variant's own data in place.
// The caller's values list must therefore stay alive and unchanged while the run is stepped.
int bindValue(sqlite3_stmt *s, int index, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return sqlite3_bind_null(s, index);
    case QMetaType::QString: {
        // An empty box gives a null QString; it is stored as empty text, as
        // the text columns expect.
        const QString &t = *static_cast<const QString *>(v.constData());
        // A null QString points at a static empty literal of length 0, so it binds as empty text
        // rather than as NULL.
        const void *chars = t.isNull() ? static_cast<const void *>(u"") : t.utf16();
        // A lone surrogate cannot be stored as text: it becomes U+FFFD.
        const QString clean = ReplaceLoneSurrogates(t);
        if (clean != t)
            return sqlite3_bind_text16(s, index, clean.utf16(), int(clean.size() * sizeof(QChar)),
                                       SQLITE_TRANSIENT);
        return sqlite3_bind_text16(s, index, chars, int(t.size() * sizeof(QChar)), SQLITE_STATIC);
    }
    case QMetaType::Bool:
        return sqlite3_bind_int(s, index, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(s, index, b.constData(), int(b.size()), SQLITE_STATIC);
    }
    // A non-null date or date-time falls through to the text binding below, as the variant's
    // string form.
    case QMetaType::QDate:
        if (v.toDate().isNull())
            return sqlite3_bind_null(s, index);
        break;
    case QMetaType::QDateTime:
        if (v.toDateTime().isNull())
            return sqlite3_bind_null(s, index);
        break;
    default:
        break;
    }
    // Any other type is bound as its UTF-8 text. SQLITE_TRANSIENT makes SQLite copy it, because
    // the local array dies on return.
    const QByteArray text = v.toString().toUtf8();
    return sqlite3_bind_text(s, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}
} // namespace

// Statements belong to the old connection, so they are finalized before the handle changes.
void SqlStatements::attach(sqlite3 *db)
{
    finalizeAll();
    g_db = db;
}

void SqlStatements::detach()
{
    finalizeAll();
    g_db = nullptr;
}

sqlite3 *SqlStatements::handle()
{
    return g_db;
}

int SqlStatements::cachedCount()
{
    return int(g_cache.size());
}

// A cached entry that is busy is not shared. The text is prepared again and, since the cache
// already holds that SQL, the new statement stays private and is finalized in the destructor.
SqlRun::SqlRun(const QString &sql, const QVariantList &values, bool cache)
{
    if (!g_db) {
        fail(SQLITE_MISUSE, QStringLiteral("no open connection"));
        return;
    }
    if (cache) {
        auto it = g_cache.constFind(sql);
        if (it != g_cache.constEnd() && !it.value()->inUse) {
            m_entry = it.value();
            m_stmt = m_entry->stmt;
        }
    }
    if (!m_stmt) {
        const QByteArray text = sql.toUtf8();
        const char *tail = nullptr;
        // The byte count includes the terminating zero of the UTF-8 text.
        const int rc =
            sqlite3_prepare_v2(g_db, text.constData(), int(text.size()) + 1, &m_stmt, &tail);
        if (rc != SQLITE_OK) {
            fail(rc, QString::fromUtf8(sqlite3_errmsg(g_db)));
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            return;
        }
        // Empty or comment-only SQL prepares with SQLITE_OK but yields no statement.
        if (!m_stmt) {
            fail(SQLITE_MISUSE, QStringLiteral("No query"));
            return;
        }
        if (!onlyBlanks(tail)) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            fail(SQLITE_MISUSE, QStringLiteral("Unable to execute multiple statements at a time"));
            return;
        }
        if (cache && !g_cache.contains(sql)) {
            makeRoom();
            m_entry = new Entry;
            m_entry->sql = sql;
            m_entry->stmt = m_stmt;
            g_cache.insert(sql, m_entry);
        }
    }
    if (m_entry) {
        m_entry->inUse = true;
        m_entry->lastUse = ++g_tick;
    }
    // With no values, binding is skipped. Any placeholders then stay NULL, because a reused
    // statement had its bindings cleared by its previous run.
    if (values.isEmpty())
        return;
    // For example, SQL with two "?" and one value fails with SQLITE_RANGE. m_stmt is kept, and the
    // cached entry is still marked in use until the destructor.
    if (sqlite3_bind_parameter_count(m_stmt) != values.size()) {
        fail(SQLITE_RANGE, QStringLiteral("Parameter count mismatch"));
        return;
    }
    // m_bound is set before binding, so a bind that fails partway is still cleared by the
    // destructor.
    m_bound = true;
    for (int i = 0; i < values.size(); ++i) {
        const int rc = bindValue(m_stmt, i + 1, values[i]);
        if (rc != SQLITE_OK) {
            fail(rc, QString::fromUtf8(sqlite3_errmsg(g_db)));
            return;
        }
    }
}

// The null-stmt check comes first, because finalizeAll has already finalized that statement.
SqlRun::~SqlRun()
{
    if (m_entry) {
        m_entry->inUse = false;
        if (!m_entry->stmt) {
            // The connection went away while this run held the statement.
            delete m_entry;
            return;
        }
    }
    if (!m_stmt)
        return;
    if (!m_entry) {
        sqlite3_finalize(m_stmt);
        return;
    }
    sqlite3_reset(m_stmt);
    if (m_bound)
        sqlite3_clear_bindings(m_stmt);
}

void SqlRun::fail(int rc, const QString &text)
{
    m_rc = rc;
    m_error = text;
}

bool SqlRun::next()
{
    // Stepping a finished statement would run it again.
    if (!ok() || m_rc == SQLITE_DONE)
        return false;
    // m_rc records each step's result, which lets the check above refuse another step after
    // SQLITE_DONE.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_rc = SQLITE_ROW;
        return true;
    }
    if (rc == SQLITE_DONE) {
        m_rc = SQLITE_DONE;
        return false;
    }
    // The message belongs to the statement's connection, read it before the
    // reset that the destructor does.
    fail(rc, QString::fromUtf8(sqlite3_errmsg(g_db)));
    return false;
}

bool SqlRun::exec()
{
    if (!ok())
        return false;
    // The connection's total change count is taken before stepping, so changes() can tell whether
    // this run changed anything. Runs stepped only with next keep -1.
    m_totalBefore = sqlite3_total_changes64(g_db);
    while (next()) {
    }
    return !failed();
}

int SqlRun::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString SqlRun::columnName(int column) const
{
    // As the engine names it, without quotes.
    QString name = QString::fromUtf8(sqlite3_column_name(m_stmt, column));
    // Every double quote is removed, not just the outer pair: a column named "Total" with quotes
    // comes back as Total.
    name.remove(QLatin1Char('"'));
    return name;
}

namespace
{
// Hands the value of a column of the current row to sink by the class SQLite
// stored it in; the one place that tells them apart.
template <typename Sink> void readStored(sqlite3_stmt *s, int column, Sink &sink)
{
    // For text and blobs, sqlite3_column_bytes is called after the pointer is fetched, so it gives
    // the length in that same form (UTF-8 bytes for text).
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        sink.appendInteger(sqlite3_column_int64(s, column));
        break;
    case SQLITE_FLOAT:
        sink.appendReal(sqlite3_column_double(s, column));
        break;
    case SQLITE_NULL:
        sink.appendNull();
        break;
    case SQLITE_BLOB: {
        const char *p = static_cast<const char *>(sqlite3_column_blob(s, column));
        sink.appendBlob(QByteArray(p, sqlite3_column_bytes(s, column)));
        break;
    }
    // The default branch covers SQLITE_TEXT.
    default: {
        const char *p = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
        sink.appendUtf8(p, sqlite3_column_bytes(s, column));
        break;
    }
    }
}

// One value as a QVariant.
struct VariantSink {
    QVariant value;
    void appendInteger(qint64 v) { value = QVariant(v); }
    void appendReal(double v) { value = QVariant(v); }
    // Null becomes a variant typed QString with no value, not an invalid QVariant.
    void appendNull() { value = QVariant(QMetaType::fromType<QString>()); }
    void appendBlob(const QByteArray &bytes) { value = QVariant(bytes); }
    void appendUtf8(const char *utf8, int bytes)
    {
        value = QVariant(QString::fromUtf8(utf8, bytes));
    }
};
} // namespace

QVariant SqlRun::value(int column) const
{
    VariantSink sink;
    readStored(m_stmt, column, sink);
    return sink.value;
}

// RecordsetCells is the sink here and takes each value through its own append methods, with no
// QVariant made per value.
void SqlRun::appendRow(RecordsetCells &cells, int columns) const
{
    for (int i = 0; i < columns; ++i)
        readStored(m_stmt, i, cells);
}

// For example, if the total is 10 both before and after a CREATE, the result is 0, even though
// sqlite3_changes64 still holds the count of an earlier UPDATE.
long SqlRun::changes() const
{
    // sqlite3_changes() keeps the count of the last INSERT, UPDATE or DELETE,
    // so a statement that changed nothing (ALTER, CREATE) reports 0 itself.
    if (m_totalBefore < 0 || sqlite3_total_changes64(g_db) == m_totalBefore)
        return 0;
    return long(sqlite3_changes64(g_db));
}
