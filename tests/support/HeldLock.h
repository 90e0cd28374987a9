#pragma once

// Another workstation holding the database: the sqlite3 program in a process
// of its own, inside BEGIN EXCLUSIVE (as while it commits) until released.
// The program's connection waits a short busy timeout meanwhile, so that each
// read meets the lock at once; both go back when the lock goes.

#include "data/SqlStatements.h"

#include <QProcess>
#include <QString>
#include <sqlite3.h>

class HeldLock
{
public:
    explicit HeldLock(const QString &dbFile)
    {
        m_process.start(QStringLiteral("sqlite3"), {dbFile});
        if (!m_process.waitForStarted())
            return;
        m_process.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
        m_held =
            m_process.waitForReadyRead(5000) && m_process.readAllStandardOutput().contains("held");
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
    QProcess m_process;
    bool m_held = false;
};
