// Options store, schema patch, start-up initialisation and the schedule reminder.
#include "data/modMain_dbPatch.h"
#include "data/modMDB_Func.h"
#include "OlderSchema.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "printing/cFpPreview.h"
#include "shell/modMain.h"
#include "TestEnv.h"

#include <memory>
#include <QtTest>
#include <unistd.h>

// Tests start-up against a temporary environment built by TestEnv. The cases cover the options
// table read and written by GetOption and SaveOption, DBVerUp bringing older databases to the
// current schema, InitApp and StartApp on good, missing and damaged databases, the daily schedule
// reminder CheckSched, and the single-instance lock. Most cases build a TestEnv, act on the
// database it opens, then check the result together with the prompts recorded in env.prompt, where
// an unexpected box counts as a failure. The lock case runs this same executable again with
// --probe-lock, so a real second process tries to take the lock.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void getOptionCreatesOnce();
    void getOptionStoredValues();
    void saveOption();
    void schemaPatch_data();
    void schemaPatch();
    void initAppFirstStart();
    void initAppTradeTerm_data();
    void initAppTradeTerm();
    void initAppMissingFolder();
    void initAppMissingFile();
    void startOnBadDatabase_data();
    void startOnBadDatabase();
    void checkSched_data();
    void checkSched();
    void checkSchedSwitchedOff();
    void secondInstanceRefused();
};

void TestStartup::getOptionCreatesOnce()
{
    TestEnv env;
    // Starting from an empty table makes the row count below exactly the one row that GetOption
    // inserts.
    ExecSQL(QStringLiteral("DELETE FROM options"));
    QCOMPARE(GetOption(QStringLiteral("거래내역기간"), QStringLiteral("12")).value(),
             QStringLiteral("12"));
    // The default is inserted only when the name is missing, so this call returns the stored "12",
    // not "6", and adds no row.
    QCOMPARE(GetOption(QStringLiteral("거래내역기간"), QStringLiteral("6")).value(),
             QStringLiteral("12"));
    QCOMPARE(CountRows(QStringLiteral("options")).value(), 1);
    // Names and defaults with apostrophes are stored and found unchanged.
    QCOMPARE(GetOption(QStringLiteral("it's"), QStringLiteral("a'b")).value(),
             QStringLiteral("a'b"));
    // A null default does not overwrite the value stored by the previous call.
    QCOMPARE(GetOption(QStringLiteral("it's"), QString()).value(), QStringLiteral("a'b"));
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestStartup::getOptionStoredValues()
{
    TestEnv env;
    ExecSQL(QStringLiteral("INSERT INTO options VALUES ('빈값', '')"));
    // An empty stored value is returned as it is rather than replaced by the default, and no
    // second row appears.
    QCOMPARE(GetOption(QStringLiteral("빈값"), QStringLiteral("x")).value(), QString());
    QCOMPARE(CountRows(QStringLiteral("options"), QStringLiteral("optname = '빈값'")).value(), 1);
}

void TestStartup::saveOption()
{
    TestEnv env;
    // Counting relative to the rows already present keeps the test independent of how many options
    // the environment starts with.
    const long before = CountRows(QStringLiteral("options")).value();
    QVERIFY(SaveOption(QStringLiteral("연체료"), QStringLiteral("2.5")));
    QCOMPARE(CountRows(QStringLiteral("options")).value(), before + 1);
    // Saving an existing name updates its row instead of adding one, so the count stays at before
    // + 1.
    QVERIFY(SaveOption(QStringLiteral("연체료"), QStringLiteral("3")));
    QCOMPARE(CountRows(QStringLiteral("options")).value(), before + 1);
    QCOMPARE(GetOption(QStringLiteral("연체료"), QStringLiteral("0")).value(), QStringLiteral("3"));
    // With the connection closed, SaveOption reports failure.
    DBTerminate();
    QVERIFY(!SaveOption(QStringLiteral("연체료"), QStringLiteral("4")));
}

void TestStartup::schemaPatch_data()
{
    QTest::addColumn<QString>("dbver"); // "" = no row
    QTest::addColumn<bool>("hasColumn");
    QTest::addColumn<bool>("patched");
    QTest::newRow("old database") << "" << false << true;
    QTest::newRow("version 0 without column") << "0" << false << true;
    // The schema is version 1's, which already has volbasecost, while DBVer says 0, so DBVerUp
    // must reach version 4 without failing on the existing column.
    QTest::newRow("restored copy with column") << "0" << true << true;
    QTest::newRow("version 1") << "1" << true << true;
    QTest::newRow("version 2") << "2" << true << true;
    QTest::newRow("version 3") << "3" << true << true;
    QTest::newRow("current") << "4" << false << false; // no probe, no change
    // For DBVer 4 and above nothing is patched, so the column dropped below stays missing and the
    // SELECT must fail.
    QTest::newRow("newer") << "7" << false << false;
}

// A database of an older version is brought to the schema a new database
// has: the same columns and the same indexes, by name and definition.
void TestStartup::schemaPatch()
{
    QFETCH(QString, dbver);
    QFETCH(bool, hasColumn);
    QFETCH(bool, patched);
    TestEnv env;
    // This row exists before the patch, so it shows what value older rows get in the added column.
    ExecSQL(QStringLiteral("INSERT INTO custom (company) VALUES ('기존고객')"));
    // Patched rows rebuild an older schema; with hasColumn a version 0 row uses version 1's
    // schema, via qMax. Unpatched rows only lose the column, so a later successful SELECT would
    // prove DBVerUp had added it back.
    if (patched)
        takeSchemaBackTo(hasColumn ? qMax(1, dbver.toInt()) : dbver.toInt());
    else if (!hasColumn)
        ExecSQL(QStringLiteral("ALTER TABLE custom DROP COLUMN volbasecost"));
    // Rewriting the version row by hand makes DBVerUp see exactly dbver, or no row at all when
    // dbver is empty.
    ExecSQL(QStringLiteral("DELETE FROM options WHERE optname = 'DBVer'"));
    if (!dbver.isEmpty())
        ExecSQL(QStringLiteral("INSERT INTO options VALUES ('DBVer', '") + dbver +
                QStringLiteral("')"));

    QVERIFY(DBVerUp());
    QVERIFY(env.prompt.shown.isEmpty());
    bool ok = false;
    const QVariant v = TryGetValue(
        QStringLiteral("SELECT volbasecost FROM custom WHERE company = '기존고객'"), &ok);
    QCOMPARE(ok, patched);
    if (patched) {
        // Existing rows must read 0 in the new column, not NULL.
        QCOMPARE(v.toDouble(), 0.0);
        QVERIFY(!v.isNull());
        QCOMPARE(GetValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = 'DBVer'"))
                     .value()
                     .toString(),
                 QStringLiteral("4"));
        // A database freshly built from the creation script is the reference; attaching it lets
        // indexDefinitions list its indexes for comparison with the patched main database.
        const QString fresh = env.appPath() + QStringLiteral("/fresh.mdb");
        QVERIFY(CreateDatabaseFromScript(fresh, SourceFile(QStringLiteral("db/dbMain.sql"))));
        QVERIFY(ExecSQLBind(QStringLiteral("ATTACH DATABASE ? AS fresh"), {fresh}) >= 0);
        const QString made = indexDefinitions(QStringLiteral("fresh"));
        ExecSQL(QStringLiteral("DETACH DATABASE fresh"));
        // Checking one known index keeps the comparison from passing when both lists are empty.
        QVERIFY(made.contains(QStringLiteral("ix_sale_balance")));
        QCOMPARE(indexDefinitions(), made);
    }
    QVERIFY(DBVerUp()); // a second start does nothing
    // The repeated DBVerUp must leave a single DBVer row.
    QCOMPARE(CountRows(QStringLiteral("options"), QStringLiteral("optname = 'DBVer'")).value(), 1);
}

void TestStartup::initAppFirstStart()
{
    TestEnv env(true, false);
    // Options are cleared directly in the file, so InitApp meets a database without options and
    // has to insert every default.
    ExecScriptOnFile(env.dbFile(), QStringLiteral("DELETE FROM options"));
    QVERIFY(InitApp());
    QVERIFY(DBIsOpen());
    QCOMPARE(QDir(g_sDBPath), QDir(env.appPath() + QStringLiteral("/DBS")));
    QCOMPARE(g_iCSType, 0);
    QVERIFY(g_cFpPreview);
    QCOMPARE(g_cFpPreview->AppName(), QStringLiteral("FlamoraII"));
    // The default period of "12" is held negated as -12.
    QCOMPARE(g_iTradeTerm, -12);
    QCOMPARE(g_iVatMath, 0);
    // The six options are inserted with their defaults.
    const QStringList names{QStringLiteral("부가세소수점이하"), QStringLiteral("거래내역기간"),
                            QStringLiteral("금액소수점수"),     QStringLiteral("다음커서위치"),
                            QStringLiteral("입금자동등록"),     QStringLiteral("인쇄1원단위")};
    for (const QString &n : names)
        QCOMPARE(CountRows(QStringLiteral("options"),
                           QStringLiteral("optname = '") + n + QStringLiteral("'"))
                     .value(),
                 1);
    // The database folder is written to two settings: the Backup one with a trailing separator,
    // the program's own one without.
    QCOMPARE(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")),
             QDir::toNativeSeparators(g_sDBPath) + QDir::separator());
    QCOMPARE(
        GetSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"), QStringLiteral("DB경로")),
        QDir::toNativeSeparators(g_sDBPath));
    QVERIFY(env.prompt.shown.isEmpty());
    // After DestroyApp the database is closed and g_cFpPreview is null again.
    DestroyApp();
    QVERIFY(!DBIsOpen());
    QVERIFY(!g_cFpPreview);
}

void TestStartup::initAppTradeTerm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("term");
    QTest::newRow("12") << "12" << -12;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("6 months") << "6" << -6;
    // Empty or non-numeric values read as 0, and numbers are negated, e.g. "6" gives -6.
    QTest::newRow("letters") << "abc" << 0;
}

void TestStartup::initAppTradeTerm()
{
    QFETCH(QString, stored);
    QFETCH(int, term);
    TestEnv env;
    QVERIFY(SaveOption(QStringLiteral("거래내역기간"), stored));
    QVERIFY(SaveOption(QStringLiteral("금액소수점수"), QStringLiteral("2")));
    // ReadOptions is called on its own, reading what SaveOption stored without a full InitApp.
    QVERIFY(ReadOptions());
    QCOMPARE(g_iTradeTerm, term);
    QCOMPARE(g_lAmountDecimals, 2L);
}

void TestStartup::initAppMissingFolder()
{
    TestEnv env(false, false);
    QDir(env.appPath() + QStringLiteral("/DBS")).removeRecursively();
    // With the DBS folder gone, InitApp fails after exactly one information box naming the folder
    // in native separators.
    QVERIFY(!InitApp());
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("데이터베이스 파일을 찾을수 없습니다.\r\n") +
                 QDir::toNativeSeparators(env.appPath() + QStringLiteral("/DBS")));
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Information);
    DestroyApp();
}

void TestStartup::initAppMissingFile()
{
    TestEnv env(false, false);
    // The folder exists but holds no database: InitApp fails with a connection error and must not
    // create the file.
    QVERIFY(!InitApp());
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("DB 연결 실패")));
    QVERIFY(!QFile::exists(env.dbFile()));
    DestroyApp();
}

namespace
{
// Makes a file or folder unwritable for the test's life. chmod does not stop
// root, so root marks it immutable instead; without that right the case is
// skipped.
class ReadOnlyGuard
{
public:
    explicit ReadOnlyGuard(const QString &path) : m_path(path)
    {
        if (::geteuid() != 0) {
            // The original permissions are kept so the destructor can put back exactly these.
            m_perms = QFile::permissions(path);
            const auto writes =
                QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
            m_done = QFile::setPermissions(path, m_perms & ~writes);
            m_chmod = true;
        } else {
            // done() stays false when chattr fails, and the calling test then skips.
            m_done = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
        }
    }
    ~ReadOnlyGuard()
    {
        if (!m_done)
            return;
        // Undoes the change by the same means that made it: saved permissions, or chattr -i.
        if (m_chmod)
            QFile::setPermissions(m_path, m_perms);
        else
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    }
    bool done() const { return m_done; }

private:
    QString m_path;
    // Set only on the chmod path and read only when m_chmod is true.
    QFile::Permissions m_perms;
    bool m_chmod = false;
    bool m_done = false;
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

void TestStartup::startOnBadDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // the one box, its start
    const QString readOnly =
        QStringLiteral("읽기전용으로 DB가 열렸기 때문에 쓰기를 할 수 없습니다.");
    QTest::newRow("read-only file") << "read-only file" << readOnly;
    QTest::newRow("read-only folder") << "read-only folder" << readOnly;
    // An empty file and a database holding other tables both fail at the first read of options.
    QTest::newRow("zero bytes") << "zero bytes"
                                << "DB 연결 실패\r\n1 : no such table: options";
    QTest::newRow("other database") << "other database"
                                    << "DB 연결 실패\r\n1 : no such table: options";
    // The real schema minus office gets past the options read and fails on office instead.
    QTest::newRow("office table missing") << "no office"
                                          << "DB 연결 실패\r\n1 : no such table: office";
}

void TestStartup::startOnBadDatabase()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TestEnv env(false, false);
    const QString file = env.dbFile();
    QString error;
    // The two read-only kinds and no office start from the real schema built in the last branch.
    if (kind == QLatin1String("zero bytes")) {
        QFile f(file);
        // Opening for writing creates the file, or truncates it, to zero bytes; it is closed when
        // f leaves the block.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("other database")) {
        QVERIFY(ExecScriptOnFile(file, QStringLiteral("CREATE TABLE notes (a TEXT)"), &error));
    } else {
        QVERIFY2(
            CreateDatabaseFromScript(file, SourceFile(QStringLiteral("db/dbMain.sql")), &error),
            qPrintable(error));
    }
    if (kind == QLatin1String("no office"))
        QVERIFY(ExecScriptOnFile(file, QStringLiteral("DROP TABLE office"), &error));
    // The guard lives until the test ends, so the path stays unwritable through StartApp and is
    // restored afterwards.
    std::unique_ptr<ReadOnlyGuard> guard;
    if (kind == QLatin1String("read-only file"))
        guard = std::make_unique<ReadOnlyGuard>(file);
    else if (kind == QLatin1String("read-only folder"))
        guard = std::make_unique<ReadOnlyGuard>(QFileInfo(file).absolutePath());
    if (guard && !guard->done())
        QSKIP("cannot make the database unwritable here");

    // Contents and modification time are captured so the test can show that the failed start left
    // the file untouched.
    const QByteArray before = fileBytes(file);
    const QDateTime modified = QFileInfo(file).lastModified();
    // A start that wrongly got as far as the login is ended there.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Polling every 200 ms keeps closing dialogs until StartApp returns; the timer stops when
    // closer is destroyed.
    closer.start(200);

    QVERIFY(!StartApp());
    QVERIFY(!DBIsOpen());
    QCOMPARE(env.prompt.shown.size(), 1);
    QVERIFY2(env.prompt.lastText().startsWith(message), qPrintable(env.prompt.lastText()));
    QCOMPARE(fileBytes(file), before);
    QCOMPARE(QFileInfo(file).lastModified(), modified);
    // With SQLite's rollback journal, a leftover -journal file would show a write was started on
    // the database.
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-journal")));
}

void TestStartup::checkSched_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected");
    // Fixture rows: see checkSched().
    QTest::newRow("one date and monthly")
        << QDate(2026, 12, 14) << "09:00\r\n오늘 점검\r\n\r\n\r\n매월 14일 검침\r\n\r\n";
    QTest::newRow("monthly 31st in a month with a 31st")
        << QDate(2027, 1, 31) << "\r\n월말 정산\r\n\r\n";
    // A monthly 31st falls on a shorter month's last day only, so 29 April gives no box.
    QTest::newRow("monthly 31st not before the last day") << QDate(2027, 4, 29) << "";
    // The yearly 29 February shows on 28 February of a common year, and the monthly 31st shows too
    // because the 28th is February's last day.
    QTest::newRow("yearly 02-29 on 28 February of a common year")
        << QDate(2027, 2, 28) << "\r\n월말 정산\r\n\r\n\r\n윤일 행사\r\n\r\n";
    QTest::newRow("yearly 02-29 and monthly 31st in a leap year")
        << QDate(2028, 2, 29) << "\r\n월말 정산\r\n\r\n\r\n윤일 행사\r\n\r\n";
    // A yearly entry is shown even in a year before its stored date.
    QTest::newRow("yearly before its start date") << QDate(2025, 3, 1) << "\r\n개업기념일\r\n\r\n";
}

void TestStartup::checkSched()
{
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    TestEnv env;
    env.setToday(today);
    // Columns are sdate, stime, note, hidden, ocode, cyclic. As the expected texts show, cyclic 0
    // is one date, 1 repeats monthly on sdate's day and 2 repeats yearly on its month and day.
    const char *rows[] = {
        "('2026-12-14','09:00','오늘 점검',0,1,0)",
        "('2026-12-14','','다른 사무실',0,2,0)", // another office
        "('2026-12-14','','끝난 일',1,1,0)",     // concluded
        "('2026-01-14','','매월 14일 검침',0,1,1)", "('2026-05-31','','월말 정산',0,1,1)",
        "('2024-02-29','','윤일 행사',0,1,2)",      "('2026-03-01','','개업기념일',0,1,2)",
    };
    for (const char *r : rows)
        QCOMPARE(
            ExecSQL(QStringLiteral("INSERT INTO schedules (sdate, stime, `note`, hidden, ocode, "
                                   "cyclic) VALUES ") +
                    QString::fromUtf8(r)),
            1L);
    // Only rows of this office are shown and hidden rows never are, so the ocode 2 and hidden 1
    // rows never appear.
    g_iOfficeCode = 1;
    CheckSched();
    // An empty expectation means no box at all, not an empty one.
    if (expected.isEmpty()) {
        QVERIFY(env.prompt.shown.isEmpty());
    } else {
        QCOMPARE(env.prompt.shown.size(), 1);
        QCOMPARE(env.prompt.lastTitle(), QStringLiteral("금일 스케줄"));
        // Each entry is its time, empty when there is none, CRLF, the note and two CRLFs, in
        // insertion order in these cases.
        QCOMPARE(env.prompt.lastText(), expected);
    }
}

void TestStartup::checkSchedSwitchedOff()
{
    TestEnv env;
    ExecSQL(QStringLiteral("INSERT INTO schedules (sdate, `note`, ocode) VALUES ('2026-12-14', "
                           "'x', 1)"));
    // A stored "0" switches the reminder off even though a row for office 1 exists.
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"), QStringLiteral("스케줄알림"),
                QStringLiteral("0"));
    CheckSched();
    QVERIFY(env.prompt.shown.isEmpty());
    DeleteSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"),
                  QStringLiteral("스케줄알림"));
    CheckSched(); // missing counts as switched on
    QCOMPARE(env.prompt.shown.size(), 1);
}

void TestStartup::secondInstanceRefused()
{
    TestEnv env(false, false);
    // This process holds the lock; the --probe-lock child exits 3 when it cannot take it and 0
    // when it can.
    QVERIFY(AcquireInstanceLock());
    // A second copy of the program (another process) finds the lock taken.
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe-lock")});
    // The 20 second limit makes a hung probe fail the test instead of blocking it.
    QVERIFY(other.waitForFinished(20000));
    QCOMPARE(other.exitCode(), 3);
    ReleaseInstanceLock();
    // After the release the same probe must succeed, which shows the lock is freed.
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe-lock")});
    QVERIFY(other.waitForFinished(20000));
    QCOMPARE(other.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    // Probe mode needs only a core application and returns before any test slot runs.
    if (argc > 1 && qstrcmp(argv[1], "--probe-lock") == 0) {
        QCoreApplication app(argc, argv);
        if (!AcquireInstanceLock())
            return 3;
        ReleaseInstanceLock();
        return 0;
    }
    // A full QApplication is needed because the tests create windows and close modal dialogs.
    QApplication app(argc, argv);
    TestStartup t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_startup.moc"
