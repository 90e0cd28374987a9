// The backup and restore tool: consistent copies through the online backup
// API, each argument word's folder, and restores of valid databases only.
#include "data/modMain_dbPatch.h"
#include "data/modMDB_Func.h"
#include "office/BackupTool.h"
#include "platform/SettingsStore.h"
#include "SmallDisk.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace
{
// Yields an empty array when the file cannot be opened, so a missing file compares as empty
// content.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One statement on a file through a connection of its own; "" when it ran.
QString execOn(const QString &file, const QString &sql, QString *value = nullptr)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The five-second wait lets a statement ride out another connection's lock instead of failing
    // at once as busy.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *st = nullptr;
    QString error;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        // Only the first step runs, so a query yields just column 0 of its first row.
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && value)
            *value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return error;
}

// Returns that first value, or "error: " plus the message, so a QCOMPARE against an expected value
// fails with the reason shown.
QString valueOn(const QString &file, const QString &sql)
{
    QString v;
    const QString error = execOn(file, sql, &v);
    return error.isEmpty() ? v : u"error: "_s + error;
}

// The built tool lies one folder above the test binary, under its own folder.
QString toolPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"../FlamoraII/다온채.EXE"_s);
}
} // namespace

class TestBackupTool : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void backupWhileAnotherWrites();
    void backupOntoFullDisk();
    void restoreRefuses_data();
    void restoreRefuses();
    void restoreValidBackup();
    void restoreOlderVersion();
    void restoreJudgesTheLiveFile_data();
    void restoreJudgesTheLiveFile();
    void checkedBackupIsNotReadAgain();
};

// server tells whether the backup must land beside the database (true) or in the program's own
// Backup folder.
void TestBackupTool::words_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("server");
    QTest::newRow("local") << QString() << false;
    QTest::newRow("service request") << u"AS"_s << false;
    QTest::newRow("automatic") << u"HDDAUTO"_s << false;
    QTest::newRow("server") << u"SERVERUP"_s << true;
}

// Runs the real tool as a child process against a private program folder, database folder and
// settings root, then checks where its single backup copy landed.
void TestBackupTool::words()
{
    QFETCH(QString, word);
    QFETCH(bool, server);
    QVERIFY2(QFileInfo(toolPath()).isFile(), qPrintable(toolPath()));
    QTemporaryDir tmp;
    const QString program = tmp.filePath(u"prog"_s);
    // The server's database folder stands apart from the program folder.
    const QString dbFolder = tmp.filePath(u"server/DBS"_s);
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(dbFolder));
    QVERIFY(QFile::copy(toolPath(), program + u"/다온채.EXE"_s));
    const QString dbFile = dbFolder + u"/dbMain.mdb"_s;
    QVERIFY(CreateDatabaseFromScript(dbFile, SourceFile(u"db/dbMain.sql"_s)));
    QVERIFY(execOn(dbFile, u"INSERT INTO accounts (name) VALUES ('백업')"_s).isEmpty());

    const QString savedRoot = SettingsRoot();
    // The settings root sits under the folder later given to the tool as XDG_CONFIG_HOME, so the
    // child reads this database path.
    SetSettingsRoot(tmp.filePath(u"cfg/FlamoraII/ProgramSettings"_s));
    SaveSetting(u"Backup"_s, u"DB경로"_s, u"경로"_s,
                QDir::toNativeSeparators(dbFolder) + QDir::separator());
    // Resetting the root keeps this test's setting out of later tests in the same process.
    SetSettingsRoot(savedRoot);

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, tmp.filePath(u"cfg"_s));
    // The offscreen platform lets the tool run with no display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    tool.setProcessEnvironment(env);
    tool.start(program + u"/다온채.EXE"_s, word.isEmpty() ? QStringList() : QStringList{word});
    QVERIFY(tool.waitForFinished(30000));
    const QString folder = server ? dbFolder + u"/Backup"_s : program + u"/Backup"_s;
    const QStringList files = QDir(folder).entryList({u"dbMain_*.mdb"_s}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QCOMPARE(valueOn(QDir(folder).filePath(files.first()), u"SELECT name FROM accounts"_s),
             u"백업"_s);
    // The backup must appear only in the chosen folder, not also in the other one.
    QVERIFY(!QDir(server ? program + u"/Backup"_s : dbFolder + u"/Backup"_s).exists());
}

// A second connection keeps committing pairs of rows during the backup. An even count, with
// exactly half named 'in', shows the copy holds only whole transactions.
void TestBackupTool::backupWhileAnotherWrites()
{
    TestEnv env(true, false);
    const QString db = env.dbFile();
    // Enough pages that the copy takes a while.
    QVERIFY(execOn(db,
                   u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                   "i < 30000) INSERT INTO schedules (note) SELECT printf('%0200d', i) FROM n"_s)
                .isEmpty());
    std::atomic<bool> stop = false;
    std::atomic<int> pairs = 0;
    // Each pair is one immediate transaction. A failed attempt is rolled back so the next BEGIN
    // can start cleanly.
    QThread *writer = QThread::create([&] {
        sqlite3 *h = nullptr;
        sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 5000);
        while (!stop) {
            if (sqlite3_exec(h,
                             "BEGIN IMMEDIATE; INSERT INTO accounts (name, section) VALUES "
                             "('in', 0); INSERT INTO accounts (name, section) VALUES ('out', 1); "
                             "COMMIT;",
                             nullptr, nullptr, nullptr) == SQLITE_OK)
                ++pairs;
            else
                sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(h);
    });
    writer->start();
    // The backup starts only after the writer has proved it is committing.
    QTRY_VERIFY(pairs > 5);
    QString written, error;
    const bool ok = MakeBackup(db, env.appPath() + u"/Backup"_s, &written, &error);
    const int before = pairs;
    // More commits after the copy show the backup did not leave the database locked.
    QTRY_VERIFY(pairs > before + 5); // the writer went on after the copy
    // The thread is stopped and joined before the verdicts, because a failing QVERIFY returns
    // early and would leave it running.
    stop = true;
    writer->wait();
    delete writer;
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(valueOn(written, u"PRAGMA quick_check"_s), u"ok"_s);
    const int copied = valueOn(written, u"SELECT COUNT(*) FROM accounts"_s).toInt();
    QVERIFY(copied > 0);
    QCOMPARE(copied % 2, 0);
    QCOMPARE(valueOn(written, u"SELECT COUNT(*) FROM accounts WHERE name = 'in'"_s).toInt(),
             copied / 2);
    // No leftover file ending in .part may remain beside the finished copy.
    QVERIFY(QDir(env.appPath() + u"/Backup"_s).entryList({u"*.part"_s}, QDir::Files).isEmpty());
}

// A disk that runs full during the copy of a database larger than the
// engine's page cache (pages are written out before the end): the backup
// fails and leaves no file behind, neither the partial copy nor its journal.
void TestBackupTool::backupOntoFullDisk()
{
    SmallDisk disk(1024);
    if (!disk.ok())
        QSKIP("a small file system cannot be mounted here");
    TestEnv env(true, false);
    const QString live = env.dbFile();
    QVERIFY(execOn(live, u"CREATE TABLE pad (x)"_s).isEmpty());
    // 800 random blobs of 4,000 bytes come to about 3.2 MB. Random data keeps the pages from
    // shrinking, and the size check below confirms they landed.
    QVERIFY(execOn(live, u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < 800) INSERT INTO pad SELECT randomblob(4000) FROM n"_s)
                .isEmpty());
    QVERIFY(QFileInfo(live).size() > 3 * 1024 * 1024);
    const QString folder = disk.filePath(u"Backup"_s);
    QString written, error;
    QVERIFY(!MakeBackup(live, folder, &written, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(written.isEmpty());
    // Hidden files are listed too, so a journal left behind would also be caught.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestBackupTool::restoreRefuses_data()
{
    // reason is matched with contains, so only a leading part of a longer list needs to be given.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // a part of the reason given
    QTest::newRow("zero bytes") << u"empty"_s << u"빈 파일"_s;
    QTest::newRow("text file") << u"text"_s << u"데이터베이스 파일이 아닙니다"_s;
    QTest::newRow("truncated copy") << u"truncated"_s << u"손상된 데이터베이스"_s;
    QTest::newRow("another database") << u"foreign"_s << u"없는 테이블: office"_s;
    QTest::newRow("only options and office")
        << u"twoTables"_s << u"없는 테이블: accounts, bank, buy, buystation, cashbook"_s;
    QTest::newRow("one table missing") << u"noCashbook"_s << u"없는 테이블: cashbook"_s;
    QTest::newRow("one column missing") << u"noColumn"_s << u"없는 열: custom.bigo"_s;
}

// Each bad file must be refused with the same reason by IsValidBackup and RestoreBackup, leaving
// the live file's bytes untouched and no safety copy made.
void TestBackupTool::restoreRefuses()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestEnv env(true, false);
    const QString live = env.dbFile();
    QVERIFY(execOn(live, u"INSERT INTO accounts (name) VALUES ('현재')"_s).isEmpty());
    const QString bad = env.appPath() + u"/bad.mdb"_s;
    {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == u"text"_s)
            f.write("백업이 아닌 글\n");
        else if (kind == u"truncated"_s)
            f.write(bytesOf(live).left(int(QFileInfo(live).size() / 2)));
    }
    const QMap<QString, QString> changes = {
        {u"foreign"_s, u"DROP TABLE office"_s},
        {u"noCashbook"_s, u"DROP TABLE cashbook"_s},
        {u"noColumn"_s, u"ALTER TABLE custom DROP COLUMN bigo"_s}};
    // These kinds replace the file with a full database and then make one change to it.
    if (changes.contains(kind)) {
        QFile::remove(bad);
        QVERIFY(CreateDatabaseFromScript(bad, SourceFile(u"db/dbMain.sql"_s)));
        QVERIFY(execOn(bad, changes.value(kind)).isEmpty());
    } else if (kind == u"twoTables"_s) {
        QVERIFY(execOn(bad, u"CREATE TABLE options (optname TEXT, optvalue TEXT)"_s).isEmpty());
        QVERIFY(execOn(bad, u"CREATE TABLE office (code INTEGER, compname TEXT)"_s).isEmpty());
    }
    const QByteArray before = bytesOf(live);
    QString safety, error, why;
    QVERIFY(!IsValidBackup(bad, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
    QVERIFY(!RestoreBackup(bad, live, env.appPath() + u"/Backup"_s, &safety, &error));
    QCOMPARE(error, why);
    QCOMPARE(bytesOf(live), before);
    QVERIFY(safety.isEmpty());
}

// A good backup passes the check, reporting progress on the way, and the restore puts its data
// back while keeping the replaced live state as a safety copy.
void TestBackupTool::restoreValidBackup()
{
    TestEnv env(true, false);
    const QString live = env.dbFile();
    QVERIFY(execOn(live, u"INSERT INTO accounts (name) VALUES ('예전')"_s).isEmpty());
    QString backup, error;
    QVERIFY(MakeBackup(live, env.appPath() + u"/Backup"_s, &backup, &error));
    // The check of every page tells the window it is still at work.
    int ticks = 0;
    // The callback must run at least once, and every call must pass done and total that sum to
    // zero.
    QVERIFY(IsValidBackup(backup, nullptr, [&ticks](int done, int total) {
        QCOMPARE(done + total, 0);
        ++ticks;
    }));
    QVERIFY(ticks > 0);
    // The live file now differs from the backup, so the safety copy can be told apart from it.
    QVERIFY(execOn(live, u"UPDATE accounts SET name = '지금'"_s).isEmpty());
    QString safety;
    QVERIFY2(RestoreBackup(backup, live, env.appPath() + u"/Backup"_s, &safety, &error),
             qPrintable(error));
    QCOMPARE(valueOn(live, u"SELECT name FROM accounts"_s), u"예전"_s);
    QVERIFY(QFileInfo(safety).isFile());
    QCOMPARE(valueOn(safety, u"SELECT name FROM accounts"_s), u"지금"_s);
    QCOMPARE(valueOn(live, u"PRAGMA quick_check"_s), u"ok"_s);
}

// A backup of an older version lacks the columns the start-up patch adds; it
// is restored, and the program brings it up to date when it starts.
void TestBackupTool::restoreOlderVersion()
{
    TestEnv env(true, false);
    const QString live = env.dbFile();
    const QString older = env.appPath() + u"/older.mdb"_s;
    QVERIFY(CreateDatabaseFromScript(older, SourceFile(u"db/dbMain.sql"_s)));
    // Without every column the start-up patch adds.
    const QStringList patched = PatchedColumns();
    // Checking one known entry guards against an empty list, which would make the loop test
    // nothing.
    QVERIFY(patched.contains(u"custom.volbasecost"_s));
    for (const QString &column : patched)
        QVERIFY(execOn(older, u"ALTER TABLE "_s + column.section(u'.', 0, 0) + u" DROP COLUMN "_s +
                                  column.section(u'.', 1))
                    .isEmpty());
    QVERIFY(execOn(older, u"INSERT INTO accounts (name) VALUES ('예전')"_s).isEmpty());
    QString why;
    // Unlike the custom.bigo case in restoreRefuses, a file lacking only patched columns is
    // accepted.
    QVERIFY2(IsValidBackup(older, &why), qPrintable(why));
    QString safety, error;
    QVERIFY2(RestoreBackup(older, live, env.appPath() + u"/Backup"_s, &safety, &error),
             qPrintable(error));
    QCOMPARE(valueOn(live, u"SELECT name FROM accounts"_s), u"예전"_s);
}

void TestBackupTool::restoreJudgesTheLiveFile_data()
{
    QTest::addColumn<QString>("live");
    QTest::addColumn<QString>("outcome"); // "kept", "set aside" or "busy"
    // SQLite reads it well: kept by copy, whatever the program's schema.
    QTest::newRow("lacks a column") << u"noColumn"_s << u"kept"_s;
    QTest::newRow("no database") << u"text"_s << u"set aside"_s;
    QTest::newRow("cut short") << u"truncated"_s << u"set aside"_s;
    // SQLite cannot open it, or cannot read its pages: set aside as well.
    QTest::newRow("cannot be opened") << u"socket"_s << u"set aside"_s;
    QTest::newRow("pages fail to read") << u"folder"_s << u"set aside"_s;
    // Another workstation holds it past the busy timeout.
    QTest::newRow("read locked") << u"exclusive"_s << u"busy"_s;
    QTest::newRow("write locked") << u"reserved"_s << u"busy"_s;
}

// The live file is judged by SQLite alone: a file it reports corrupt or no
// database, or cannot open or read, is renamed; one another workstation holds
// stays as it is and the restore is refused with the busy message.
void TestBackupTool::restoreJudgesTheLiveFile()
{
    // The backup goes to "chosen", apart from the safety folder, so the listing below finds only
    // what the restore set aside.
    QFETCH(QString, live);
    QFETCH(QString, outcome);
    TestEnv env(true, false);
    const QString db = env.dbFile();
    const QString safetyFolder = env.appPath() + u"/Backup"_s;
    QVERIFY(execOn(db, u"INSERT INTO accounts (name) VALUES ('예전')"_s).isEmpty());
    QString backup, error;
    QVERIFY(MakeBackup(db, env.appPath() + u"/chosen"_s, &backup, &error));
    QVERIFY(execOn(db, u"UPDATE accounts SET name = '지금'"_s).isEmpty());
    int socketFd = -1;
    // The guard closes the socket on every exit, including a failed QVERIFY.
    const auto closeSocket = qScopeGuard([&] {
        if (socketFd >= 0)
            ::close(socketFd);
    });
    if (live == u"noColumn"_s) {
        QVERIFY(execOn(db, u"ALTER TABLE custom DROP COLUMN bigo"_s).isEmpty());
    } else if (live == u"text"_s || live == u"truncated"_s) {
        const QByteArray whole = bytesOf(db);
        QFile f(db);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(live == u"text"_s ? QByteArray("백업이 아닌 글\n") : whole.left(whole.size() / 2));
    } else if (live == u"socket"_s || live == u"folder"_s) {
        // What SQLite meets in a file it may not open (a socket: "unable to
        // open") or whose pages it cannot read (a folder: "disk I/O error").
        QVERIFY(QFile::remove(db));
        if (live == u"folder"_s) {
            QVERIFY(QDir().mkdir(db));
        } else {
            // Binding creates a socket file at the database's path. The path must fit sun_path,
            // and the zeroed address supplies its terminator.
            socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(db);
            QVERIFY(path.size() < qsizetype(sizeof address.sun_path));
            memcpy(address.sun_path, path.constData(), size_t(path.size()));
            QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        }
    }
    sqlite3 *holder = nullptr;
    // The holder keeps its exclusive or reserved lock across the restore and releases it only
    // after RestoreBackup returns.
    if (outcome == u"busy"_s) {
        sqlite3_open_v2(QFile::encodeName(db).constData(), &holder, SQLITE_OPEN_READWRITE, nullptr);
        QCOMPARE(sqlite3_exec(holder,
                              live == u"exclusive"_s
                                  ? "BEGIN EXCLUSIVE"
                                  : "BEGIN IMMEDIATE; UPDATE accounts SET name = '쓰는 중'",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
    }
    // For a socket or a folder, bytesOf gives an empty array, as does a set-aside copy of one.
    const QByteArray before = bytesOf(db);
    QString safety;
    const bool restored = RestoreBackup(backup, db, safetyFolder, &safety, &error);
    if (holder) {
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(holder);
    }
    // Dirs and System are listed so that a renamed folder or socket counts as set aside.
    const QStringList setAside =
        QDir(safetyFolder)
            .entryList({u"dbMain_손상_*"_s},
                       QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    if (outcome == u"busy"_s) {
        QVERIFY(!restored);
        QCOMPARE(error, BusyDatabaseText());
        QCOMPARE(bytesOf(db), before);
        QVERIFY(setAside.isEmpty());
        QCOMPARE(valueOn(db, u"SELECT name FROM accounts"_s), u"지금"_s);
        return;
    }
    QVERIFY2(restored, qPrintable(error));
    QCOMPARE(valueOn(db, u"SELECT name FROM accounts"_s), u"예전"_s);
    // A readable live file is copied rather than renamed, and the safety copy holds the
    // pre-restore name.
    if (outcome == u"kept"_s) {
        QVERIFY(setAside.isEmpty());
        QCOMPARE(valueOn(safety, u"SELECT name FROM accounts"_s), u"지금"_s);
    } else {
        // Exactly one entry is set aside. The safety path names it, and its bytes are the damaged
        // live file's own.
        QCOMPARE(setAside.size(), 1);
        QCOMPARE(QFileInfo(safety).fileName(), setAside.first());
        QCOMPARE(bytesOf(safety), before);
    }
}

// The tool checks the chosen file as it is picked; the restore that follows
// does not read it through again.
void TestBackupTool::checkedBackupIsNotReadAgain()
{
    // RestoreCheckedBackup trusts an earlier IsValidBackup, while RestoreBackup checks the file
    // again. The same altered file therefore goes through one and is refused by the other.
    TestEnv env(true, false);
    const QString db = env.dbFile();
    QString backup, error, safety;
    QVERIFY(MakeBackup(db, env.appPath() + u"/chosen"_s, &backup, &error));
    QVERIFY(IsValidBackup(backup));
    // Changed after its check: the restore takes it as it was judged.
    QVERIFY(execOn(backup, u"DROP TABLE schedules"_s).isEmpty());
    QVERIFY2(RestoreCheckedBackup(backup, db, env.appPath() + u"/Backup"_s, &safety, &error),
             qPrintable(error));
    // The dropped table is missing from the live file, so the restore copied the file as it now
    // stands.
    QCOMPARE(valueOn(db, u"SELECT count(*) FROM sqlite_master WHERE name = 'schedules'"_s), u"0"_s);
    // The recheck finds schedules missing and refuses.
    QVERIFY(!RestoreBackup(backup, db, env.appPath() + u"/Backup"_s, &safety, &error));
}

QTEST_MAIN(TestBackupTool)
#include "tst_backuptool.moc"
