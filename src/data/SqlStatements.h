#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;
class RecordsetCells;

// The query layer talks to SQLite through the handle of the one Qt SQL
// connection: the connection, its transactions and its busy timeout stay the
// ones Qt opened, but statements are prepared once per SQL text and values
// are read without Qt SQL's per-value cost.
namespace SqlStatements
{
// Takes the handle of a freshly opened connection; every earlier statement is
// finalized first.
void attach(sqlite3 *db);
// Finalizes every cached statement and forgets the handle; called before the
// connection closes.
void detach();
sqlite3 *handle();
// Number of statements kept prepared (for tests).
int cachedCount();
} // namespace SqlStatements

// One run of one statement: prepared (or taken from the cache), values bound
// to its "?" placeholders in order, stepped by the caller, and reset for the
// next run when it goes out of scope.
class SqlRun
{
public:
    // cache false prepares a statement of its own and finalizes it afterwards
    // (SQL text that is assembled with literals and unlikely to come again).
    SqlRun(const QString &sql, const QVariantList &values, bool cache = true);
    ~SqlRun();
    SqlRun(const SqlRun &) = delete;
    SqlRun &operator=(const SqlRun &) = delete;

    // False when the statement could not be prepared or bound.
    bool ok() const { return m_stmt != nullptr && !failed(); }
    // Steps once: true while a row is there. Afterwards failed() tells an
    // error from the end of the rows.
    bool next();
    // Steps to the end (an action statement); false on an error.
    bool exec();
    bool failed() const { return m_rc != 0 && m_rc != 100 && m_rc != 101; }

    // Primary SQLite result code of the failure and the engine's message.
    int errorCode() const { return m_rc & 0xff; }
    QString errorText() const { return m_error; }

    sqlite3_stmt *statement() const { return m_stmt; }
    int columnCount() const;
    QString columnName(int column) const;
    // The value of a column of the current row: qint64, double, QString,
    // QByteArray, or a null QString variant for Null.
    QVariant value(int column) const;
    // Appends the values of columns 0..columns-1 of the current row.
    void appendRow(RecordsetCells &cells, int columns) const;
    // Rows changed by the statement.
    long changes() const;

    // A statement kept prepared (defined where the cache lives).
    struct Entry;

private:
    void fail(int rc, const QString &text);

    Entry *m_entry = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = 0;
    bool m_bound = false;
    qint64 m_totalBefore = -1;
    QString m_error;
};
