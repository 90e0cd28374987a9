#include "office/BackupTool.h"

#include "data/modMain_dbPatch.h"
#include "data/modMDB_Func.h"
#include "platform/AppContext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace
{
constexpr int kBusyTimeoutMs = 5000;

struct Db {
    sqlite3 *handle = nullptr;
    ~Db() { sqlite3_close_v2(handle); }
};

bool openDb(Db &db, const QString &file, int flags, QString *error)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db.handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(db.handle ? sqlite3_errmsg(db.handle) : sqlite3_errstr(rc));
        return false;
    }
    sqlite3_busy_timeout(db.handle, kBusyTimeoutMs);
    return true;
}

// "ok" from the check (quick_check or integrity_check), else its first
// complaint.
QString checkDatabase(sqlite3 *db, const char *pragma = "PRAGMA quick_check")
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    QString result;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        result = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return result;
}

// Every column name of a table, in lower case; empty when there is no such
// table.
QStringList columnsOf(sqlite3 *db, const QString &table)
{
    QStringList columns;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT lower(name) FROM pragma_table_info(?1)", -1, &st, nullptr) !=
        SQLITE_OK)
        return columns;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return columns;
}

struct SchemaTable {
    QString name;
    QStringList columns;
};

// The tables and columns every database of this program holds: those the
// schema script makes, less the columns the start-up patch adds to a
// database of an older version. Read once from the script itself, so the
// check follows the schema.
const QList<SchemaTable> &programSchema()
{
    static const QList<SchemaTable> schema = [] {
        initResources();
        QList<SchemaTable> tables;
        QFile script(QStringLiteral(":/dbMain.sql"));
        Db db;
        if (!script.open(QIODevice::ReadOnly) ||
            !openDb(db, QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE, nullptr) ||
            sqlite3_exec(db.handle, script.readAll().constData(), nullptr, nullptr, nullptr) !=
                SQLITE_OK)
            return tables;
        QStringList names;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db.handle,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                           "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        const QStringList patched = PatchedColumns();
        for (const QString &name : names) {
            SchemaTable table{name, {}};
            for (const QString &column : columnsOf(db.handle, name)) {
                if (!patched.contains(name + QLatin1Char('.') + column, Qt::CaseInsensitive))
                    table.columns << column;
            }
            tables << table;
        }
        return tables;
    }();
    return schema;
}

// What a database lacks of the program's schema: "" when nothing.
QString missingSchema(sqlite3 *db)
{
    const QList<SchemaTable> &schema = programSchema();
    if (schema.isEmpty())
        return QStringLiteral("프로그램의 테이블 정의를 읽을 수 없습니다.");
    QStringList tables, columns;
    for (const SchemaTable &table : schema) {
        const QStringList present = columnsOf(db, table.name);
        if (present.isEmpty()) {
            tables << table.name;
            continue;
        }
        for (const QString &column : table.columns) {
            if (!present.contains(column))
                columns << table.name + QLatin1Char('.') + column;
        }
    }
    QStringList lines;
    if (!tables.isEmpty())
        lines << QStringLiteral("없는 테이블: ") + tables.join(QStringLiteral(", "));
    if (!columns.isEmpty())
        lines << QStringLiteral("없는 열: ") + columns.join(QStringLiteral(", "));
    return lines.join(QLatin1Char('\n'));
}

enum class LiveFile { Sound, Missing, Damaged, Busy };

// How the live database stands before a restore, by SQLite's quick check
// (the schema is no concern: the restore replaces it). A file another
// workstation holds locked past the busy timeout is Busy; one SQLite reports
// corrupt or no database, or cannot open or read, is Damaged.
LiveFile judgeLiveFile(const QString &file)
{
    if (!QFileInfo::exists(file))
        return LiveFile::Missing;
    Db db;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db.handle,
                                   SQLITE_OPEN_READONLY, nullptr);
    auto judged = [](int code) { return IsBusyError(code) ? LiveFile::Busy : LiveFile::Damaged; };
    if (rc != SQLITE_OK)
        return judged(rc);
    sqlite3_busy_timeout(db.handle, kBusyTimeoutMs);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db.handle, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        return judged(sqlite3_extended_errcode(db.handle));
    const int step = sqlite3_step(st);
    QString result;
    if (step == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (step != SQLITE_ROW)
        return judged(sqlite3_extended_errcode(db.handle));
    if (result == QLatin1String("ok"))
        return LiveFile::Sound;
    // The check's own findings: pages or indexes SQLite reads as corrupt.
    return LiveFile::Damaged;
}

// The files SQLite keeps beside a database while it writes.
QStringList withCompanions(const QString &file)
{
    return {file, file + QStringLiteral("-journal"), file + QStringLiteral("-wal"),
            file + QStringLiteral("-shm")};
}

// Copies every page of from into to. In one step the source stays under one
// read lock, so the copy is one consistent state even while others write
// (they wait the moment it takes); in smaller steps a writer would make it
// start over again and again.
bool copyPages(sqlite3 *from, sqlite3 *to, QString *error, const BackupProgress &progress,
               int pagesPerStep = -1)
{
    sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(to));
        return false;
    }
    // Each step has waited the busy timeout already; a lock another
    // workstation keeps beyond a few more tries ends the copy.
    QElapsedTimer busyFor;
    int rc;
    do {
        rc = sqlite3_backup_step(b, pagesPerStep);
        if (progress)
            progress(sqlite3_backup_pagecount(b) - sqlite3_backup_remaining(b),
                     sqlite3_backup_pagecount(b));
        if (IsBusyError(rc)) {
            if (!busyFor.isValid())
                busyFor.start();
            else if (busyFor.elapsed() > kBusyTimeoutMs)
                break;
            QThread::msleep(20);
        } else {
            busyFor.invalidate();
        }
    } while (rc == SQLITE_OK || IsBusyError(rc));
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = IsBusyError(rc) ? BusyDatabaseText() : QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

QString stamp()
{
    return Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

// A name in folder not taken yet.
QString freeName(const QString &folder, const QString &stem)
{
    QString path = QDir(folder).filePath(stem + QStringLiteral(".mdb"));
    for (int i = 2; QFileInfo::exists(path); ++i)
        path = QDir(folder).filePath(stem + QStringLiteral("_%1.mdb").arg(i));
    return path;
}
} // namespace

BackupJob JobOfWord(const QString &word)
{
    const QString w = word.trimmed().toUpper();
    if (w == QLatin1String("SERVERUP"))
        return BackupJob::Server;
    if (w == QLatin1String("UNZIP"))
        return BackupJob::Restore;
    return BackupJob::Local;
}

QString BackupFolder(BackupJob job, const QString &programFolder, const QString &dbFolder)
{
    return QDir(job == BackupJob::Server ? dbFolder : programFolder)
        .filePath(QStringLiteral("Backup"));
}

bool MakeBackup(const QString &dbFile, const QString &folder, QString *written, QString *error,
                const BackupProgress &progress)
{
    if (!QFileInfo(dbFile).isFile()) {
        if (error)
            *error = QStringLiteral("데이터베이스 파일을 찾을 수 없습니다: ") +
                     QDir::toNativeSeparators(dbFile);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        if (error)
            *error =
                QStringLiteral("백업 폴더를 만들 수 없습니다: ") + QDir::toNativeSeparators(folder);
        return false;
    }
    const QString target = freeName(folder, QStringLiteral("dbMain_") + stamp());
    const QString partial = target + QStringLiteral(".part");
    bool ok = false;
    {
        Db from, to;
        ok = openDb(from, dbFile, SQLITE_OPEN_READONLY, error) &&
             openDb(to, partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error) &&
             copyPages(from.handle, to.handle, error, progress);
        if (ok) {
            const QString check = checkDatabase(to.handle);
            if (check != QLatin1String("ok")) {
                ok = false;
                if (error)
                    *error = QStringLiteral("백업본 검사 실패: ") + check;
            }
        }
    }
    if (ok && !QFile::rename(partial, target)) {
        ok = false;
        if (error)
            *error = QStringLiteral("백업 파일을 저장할 수 없습니다: ") +
                     QDir::toNativeSeparators(target);
    }
    if (!ok) {
        // Nothing of a failed copy stays, its journal included.
        for (const QString &file : withCompanions(partial))
            QFile::remove(file);
        return false;
    }
    if (written)
        *written = target;
    return true;
}

bool IsValidBackup(const QString &file, QString *reason, const BackupProgress &progress)
{
    auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QFileInfo info(file);
    if (!info.isFile() || info.size() == 0)
        return refuse(QStringLiteral("빈 파일이거나 파일이 없습니다."));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.read(16) != QByteArray("SQLite format 3\0", 16))
        return refuse(QStringLiteral("데이터베이스 파일이 아닙니다."));
    f.close();
    Db db;
    QString error;
    if (!openDb(db, file, SQLITE_OPEN_READONLY, &error))
        return refuse(QStringLiteral("데이터베이스를 열 수 없습니다: ") + error);
    // The check reads every page; a long one keeps the caller's window alive,
    // told at the start and then about ten times a second.
    struct Ticker {
        const BackupProgress &progress;
        QElapsedTimer since;
    } ticker{progress, {}};
    if (progress)
        sqlite3_progress_handler(
            db.handle, 1000,
            [](void *p) {
                auto *t = static_cast<Ticker *>(p);
                if (!t->since.isValid() || t->since.elapsed() >= 100) {
                    t->since.start();
                    t->progress(0, 0);
                }
                return 0;
            },
            &ticker);
    const QString check = checkDatabase(db.handle, "PRAGMA integrity_check");
    sqlite3_progress_handler(db.handle, 0, nullptr, nullptr);
    if (check != QLatin1String("ok"))
        return refuse(QStringLiteral("손상된 데이터베이스입니다: ") + check);
    // Every table and column of the program's schema.
    const QString missing = missingSchema(db.handle);
    if (!missing.isEmpty())
        return refuse(QStringLiteral("이 프로그램의 데이터베이스가 아닙니다.\n") + missing);
    return true;
}

bool RestoreBackup(const QString &backupFile, const QString &dbFile, const QString &safetyFolder,
                   QString *safetyCopy, QString *error, const BackupProgress &progress)
{
    QString reason;
    if (!IsValidBackup(backupFile, &reason, progress)) {
        if (error)
            *error = reason;
        return false;
    }
    return RestoreCheckedBackup(backupFile, dbFile, safetyFolder, safetyCopy, error, progress);
}

bool RestoreCheckedBackup(const QString &backupFile, const QString &dbFile,
                          const QString &safetyFolder, QString *safetyCopy, QString *error,
                          const BackupProgress &progress)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // The current database is kept first: a file SQLite reads is copied; one
    // it reports corrupt or no database, or cannot open or read at all, is
    // set aside whole instead (renamed, its bytes as they were): that is when
    // the office needs its backup most. A file another workstation holds is
    // left as it is, and nothing is restored.
    QString kept;
    switch (judgeLiveFile(dbFile)) {
    case LiveFile::Busy:
        return fail(BusyDatabaseText());
    case LiveFile::Sound:
        if (!MakeBackup(dbFile, safetyFolder, &kept, error))
            return false;
        break;
    case LiveFile::Damaged:
        QDir().mkpath(safetyFolder);
        kept = freeName(safetyFolder, QStringLiteral("dbMain_손상_") + stamp());
        if (!QFile::rename(dbFile, kept) && !QFile::copy(dbFile, kept))
            return fail(QStringLiteral("현재 데이터베이스를 보관할 수 없습니다."));
        QFile::remove(dbFile);
        break;
    case LiveFile::Missing:
        break;
    }
    if (safetyCopy)
        *safetyCopy = kept;
    Db from, to;
    if (!openDb(from, backupFile, SQLITE_OPEN_READONLY, error) ||
        !openDb(to, dbFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error))
        return false;
    // All pages in one step: the live file is written under one lock.
    return copyPages(from.handle, to.handle, error, progress);
}
