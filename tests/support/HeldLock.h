#pragma once

// Another workstation holding the database: the sqlite3 program in a process
// of its own, until released. Two kinds:
// - a writer inside BEGIN EXCLUSIVE (as while it commits): every statement of
//   the program, a read or a BEGIN IMMEDIATE, meets the lock;
// - a reader inside a read transaction that has read a page (a long report):
//   it holds a shared lock, so the program's reads and BEGIN IMMEDIATE pass,
//   its writes go on in its own cache, and the COMMIT (an action statement's
//   own commit too) meets the lock.
// The program's connection waits a short busy timeout meanwhile, so that each
// statement meets the lock at once; both go back when the lock goes.

#include "data/SqlStatements.h"

#include <QProcess>
#include <QString>
#include <sqlite3.h>

class HeldLock
{
public:
    enum class Kind { Writer, Reader };

    explicit HeldLock(const QString &dbFile, Kind kind = Kind::Writer)
    {
        m_process.start(QStringLiteral("sqlite3"), {dbFile});
        if (!m_process.waitForStarted())
            return;
        if (kind == Kind::Writer)
            m_process.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
        else
            m_process.write("PRAGMA journal_mode=DELETE;\nBEGIN;\n"
                            "SELECT 'held', count(*) FROM options;\n");
        m_held = waitForHeld();
        sqlite3_busy_timeout(SqlStatements::handle(), 50);
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

    // True once the other process holds the lock.
    bool held() const { return m_held; }

    // Commits in the other process and waits until it has ended.
    void release()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("COMMIT;\n");
            m_process.closeWriteChannel();
            m_process.waitForFinished(10000);
        }
        m_held = false;
        if (SqlStatements::handle())
            sqlite3_busy_timeout(SqlStatements::handle(), 5000);
    }

private:
    bool waitForHeld()
    {
        QByteArray out;
        while (!out.contains("held") && m_process.waitForReadyRead(5000))
            out += m_process.readAllStandardOutput();
        return out.contains("held");
    }

    QProcess m_process;
    bool m_held = false;
};
