// The transaction guard, bound values, kept statements and recordset field
// names, against a real database file.
#include "data/modDBMS_comn.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modOptions.h"
#include "data/SqlStatements.h"
#include "shell/FrmLogin.h"
#include "TestEnv.h"

#include <QtTest>
#include <sqlite3.h>

namespace
{
long bankRows()
{
    return CountRows(QStringLiteral("bank")).value();
}

bool insertBank(const QString &name)
{
    return ExecSQLBind(QStringLiteral("INSERT INTO bank (bname) VALUES (?)"), {name}) == 1;
}

// A second workstation on the same file.
class OtherConnection
{
public:
    explicit OtherConnection(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherConnection() { sqlite3_close(m_db); }
    int exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    int bankRows()
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT COUNT(*) FROM bank", -1, &s, nullptr);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

private:
    sqlite3 *m_db = nullptr;
};
} // namespace

class TestQueryLayer : public QObject
{
    Q_OBJECT

private slots:
    void guardRollsBackUnlessCommitted();
    void guardFailedStatementStoresNothing();
    void guardNested();
    void guardCannotBegin();
    void guardEndedByTheEngine_data();
    void guardEndedByTheEngine();
    void readsBesideAHeldLock_data();
    void readsBesideAHeldLock();
    void actionErrorsReturnZero_data();
    void actionErrorsReturnZero();
    void busyErrorNumbers_data();
    void busyErrorNumbers();
    void errorBoxesBesideAHeldLock_data();
    void errorBoxesBesideAHeldLock();
    void duplicateCheckBesideAHeldLock();
    void busyToldOnceAcrossAQuestion();
    void optionsSavedTogether();
    void boundValues();
    void boundReadsOfTypedText();
    void statementsKeptPerConnection();
    void keptStatementSeesNewColumns();
    void recordsetFieldNames();
    void recordsetRows_data();
    void recordsetRows();
    void recordsetTextsOutliveIt();
    void recordsetTextsDecodeAsFromUtf8_data();
    void recordsetTextsDecodeAsFromUtf8();
};

void TestQueryLayer::guardRollsBackUnlessCommitted()
{
    TestEnv env;
    auto saveAndLeaveEarly = [] {
        TransGuard guard;
        insertBank(QStringLiteral("국민"));
        return; // no commit
    };
    saveAndLeaveEarly();
    QCOMPARE(bankRows(), 0L);

    {
        TransGuard guard;
        QVERIFY(guard.ok());
        insertBank(QStringLiteral("국민"));
        insertBank(QStringLiteral("농협"));
        QVERIFY(guard.commit());
        QVERIFY(!guard.commit()); // once only
    }
    QCOMPARE(bankRows(), 2L);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestQueryLayer::guardFailedStatementStoresNothing()
{
    TestEnv env;
    OtherConnection other(env.dbFile());
    int otherBegin = -1, otherSees = -1;
    env.prompt.onMessage = [&](const PromptRequest &) {
        // While the error box is open the lock is already given back and the
        // first row is gone.
        otherBegin = other.exec("BEGIN IMMEDIATE");
        otherSees = other.bankRows();
        other.exec("ROLLBACK");
    };
    {
        TransGuard guard;
        QVERIFY(insertBank(QStringLiteral("국민")));
        QCOMPARE(ExecSQLBind(QStringLiteral("INSERT INTO nosuch (a) VALUES (?)"), {1}), 0L);
        QCOMPARE(env.prompt.shown.size(), 1);
        QVERIFY(!guard.ok());
        // Going on regardless stores nothing more, and no second box.
        QVERIFY(!insertBank(QStringLiteral("농협")));
        QCOMPARE(env.prompt.shown.size(), 1);
        QVERIFY(!guard.commit());
    }
    QCOMPARE(otherBegin, SQLITE_OK);
    QCOMPARE(otherSees, 0);
    QCOMPARE(bankRows(), 0L);
    // After the guard the connection writes as usual.
    QVERIFY(insertBank(QStringLiteral("신한")));
    QCOMPARE(bankRows(), 1L);
}

void TestQueryLayer::guardNested()
{
    TestEnv env;
    {
        TransGuard outer;
        insertBank(QStringLiteral("a"));
        {
            TransGuard inner;
            insertBank(QStringLiteral("b"));
            QVERIFY(inner.commit()); // handed on to the outer guard
        }
        QVERIFY(outer.commit());
    }
    QCOMPARE(bankRows(), 2L);

    {
        TransGuard outer;
        insertBank(QStringLiteral("c"));
        {
            TransGuard inner;
            insertBank(QStringLiteral("d"));
        } // rolled back: the whole transaction goes
        QVERIFY(!outer.ok());
        QVERIFY(!outer.commit());
    }
    QCOMPARE(bankRows(), 2L);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestQueryLayer::guardCannotBegin()
{
    TestEnv env;
    OtherConnection other(env.dbFile());
    QCOMPARE(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    sqlite3_busy_timeout(SqlStatements::handle(), 50);
    {
        TransGuard guard;
        QVERIFY(!guard.ok());
        QCOMPARE(env.prompt.shown.size(), 1);
        QCOMPARE(env.prompt.lastText(), BusyDatabaseText());
        other.exec("COMMIT");
        // A caller that does not look at ok() still writes nothing.
        QVERIFY(!insertBank(QStringLiteral("국민")));
        QVERIFY(!guard.commit());
    }
    QCOMPARE(bankRows(), 0L);
    TransGuard again;
    QVERIFY(again.ok());
    QVERIFY(insertBank(QStringLiteral("국민")));
    QVERIFY(again.commit());
    QCOMPARE(bankRows(), 1L);
}

void TestQueryLayer::guardEndedByTheEngine_data()
{
    QTest::addColumn<QString>("ending"); // run on the guard's connection past it
    QTest::newRow("ROLLBACK past the guard") << "ROLLBACK";
    QTest::newRow("a trigger that rolls back") << "INSERT INTO bank (bname) VALUES ('rollback')";
}

// The engine ends the guard's transaction: the guard says so, the statements
// after it are not stored one by one, and the commit stores nothing.
void TestQueryLayer::guardEndedByTheEngine()
{
    QFETCH(QString, ending);
    TestEnv env;
    QVERIFY(ExecSQL(QStringLiteral(
                "CREATE TRIGGER bank_rollback BEFORE INSERT ON bank WHEN new.bname = 'rollback' "
                "BEGIN SELECT RAISE(ROLLBACK, 'rolled back'); END")) >= 0);
    {
        TransGuard guard;
        QVERIFY(insertBank(QStringLiteral("국민")));
        {
            SqlRun run(ending, {});
            run.exec();
        }
        QVERIFY(!guard.ok());
        QVERIFY(!insertBank(QStringLiteral("농협")));
        QVERIFY(!guard.commit());
    }
    QCOMPARE(bankRows(), 0L);
    QVERIFY(env.prompt.shown.isEmpty());
    // The next guard works as usual, and the row id comes through the layer.
    TransGuard again;
    QVERIFY(insertBank(QStringLiteral("신한")));
    const qint64 id = LastIdentity();
    QVERIFY(again.commit());
    QCOMPARE(
        GetValue(QStringLiteral("SELECT code FROM bank WHERE bname = ?"), {QStringLiteral("신한")})
            .value()
            .toLongLong(),
        id);
}

void TestQueryLayer::readsBesideAHeldLock_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("failed"); // the read's answer while the lock is held
    QTest::addColumn<QString>("empty");  // its answer on an empty table
    QTest::newRow("GetValue") << "GetValue"
                              << "failed"
                              << "";
    QTest::newRow("CountRows") << "CountRows"
                               << "failed"
                               << "0";
    QTest::newRow("MaxValue") << "MaxValue"
                              << "failed"
                              << "0";
    QTest::newRow("NextNumber") << "NextNumber"
                                << "failed"
                                << "1";
    QTest::newRow("NextCode") << "NextCode"
                              << "failed"
                              << "0001";
    // An option absent from the database is its default; one that could not
    // be read is no value.
    QTest::newRow("GetOption") << "GetOption"
                               << "failed"
                               << "7";
    QTest::newRow("OpenRecordset") << "OpenRecordset"
                                   << "failed"
                                   << "0";
}

// Another workstation commits (holds the file past the busy timeout): every
// read answers its failure value after the one busy message, never the
// answer of an empty table, and without engine text or SQL.
void TestQueryLayer::readsBesideAHeldLock()
{
    QFETCH(QString, read);
    QFETCH(QString, failed);
    QFETCH(QString, empty);
    TestEnv env;
    // What a read answers as text: its value, or "failed", which no read
    // that ran can answer.
    const auto text = [](const auto &r, const auto &toText) {
        return r.ok() ? toText(r.value()) : QStringLiteral("failed");
    };
    const auto number = [](auto v) { return QString::number(v); };
    auto run = [&] {
        const QString where = QStringLiteral("code > 0");
        if (read == QLatin1String("GetValue"))
            return text(GetValue(QStringLiteral("SELECT bname FROM bank")),
                        [](const QVariant &v) { return v.toString(); });
        if (read == QLatin1String("CountRows"))
            return text(CountRows(QStringLiteral("bank"), where), number);
        if (read == QLatin1String("MaxValue"))
            return text(MaxValue(QStringLiteral("bank"), QStringLiteral("code"), where), number);
        if (read == QLatin1String("NextNumber"))
            return text(NextNumber(QStringLiteral("bank"), QStringLiteral("code"), where), number);
        if (read == QLatin1String("NextCode"))
            return text(NextCode(QStringLiteral("bank"), QStringLiteral("bname"), 4),
                        [](const QString &v) { return v; });
        if (read == QLatin1String("GetOption"))
            return text(GetOption(QStringLiteral("없는옵션"), QStringLiteral("7")),
                        [](const QString &v) { return v; });
        Recordset rs;
        return text(OpenRecordset(rs, QStringLiteral("SELECT * FROM bank")), number);
    };
    QCOMPARE(run(), empty);
    OtherConnection other(env.dbFile());
    QCOMPARE(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    sqlite3_busy_timeout(SqlStatements::handle(), 50);
    // Each row is an action of its own: the event loop has run since the last.
    QCoreApplication::processEvents();
    QCOMPARE(run(), failed);
    QCOMPARE(env.prompt.texts(), QStringList{BusyDatabaseText()});
    other.exec("COMMIT");
    sqlite3_busy_timeout(SqlStatements::handle(), 5000);
    QCOMPARE(run(), empty);
    QCOMPARE(env.prompt.shown.size(), 1);
}

void TestQueryLayer::actionErrorsReturnZero_data()
{
    QTest::addColumn<bool>("bind");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("box");
    QTest::newRow("ExecSQL") << false << "UPDATE nosuch SET a = 1" << QVariantList()
                             << "Error 1: no such table: nosuch";
    QTest::newRow("ExecSQLBind") << true << "UPDATE nosuch SET a = ?" << QVariantList{1}
                                 << "Error 1: no such table: nosuch";
    QTest::newRow("too few values")
        << true << "UPDATE bank SET bname = ? WHERE code = ?" << QVariantList{QStringLiteral("x")}
        << "Error 25: Parameter count mismatch";
    QTest::newRow("constraint") << true << "INSERT INTO options (optname) VALUES (?)"
                                << QVariantList{QStringLiteral("DBVer")}
                                << "Error 19: UNIQUE constraint failed: options.optname";
}

void TestQueryLayer::actionErrorsReturnZero()
{
    QFETCH(bool, bind);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, box);
    TestEnv env;
    ExecSQL(
        QStringLiteral("INSERT OR IGNORE INTO options (optname, optvalue) VALUES ('DBVer', '1')"));
    QCOMPARE(bind ? ExecSQLBind(sql, values) : ExecSQL(sql), 0L);
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastText(), box);
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("FlamoraII"));
}

void TestQueryLayer::busyErrorNumbers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("busy");
    QTest::newRow("SQLITE_BUSY") << 5 << true;
    QTest::newRow("SQLITE_LOCKED") << 6 << true;
    QTest::newRow("SQLITE_BUSY_RECOVERY") << (5 | (1 << 8)) << true;
    QTest::newRow("SQLITE_BUSY_SNAPSHOT") << (5 | (2 << 8)) << true;
    QTest::newRow("SQLITE_BUSY_TIMEOUT") << (5 | (3 << 8)) << true;
    QTest::newRow("SQLITE_LOCKED_SHAREDCACHE") << (6 | (1 << 8)) << true;
    QTest::newRow("SQLITE_ERROR") << 1 << false;
    QTest::newRow("SQLITE_READONLY_DIRECTORY") << (8 | (6 << 8)) << false;
    QTest::newRow("none") << 0 << false;
}

// One test of "another workstation holds the database", for a result code
// and for the same number as text, extended codes included.
void TestQueryLayer::busyErrorNumbers()
{
    QFETCH(int, code);
    QFETCH(bool, busy);
    QCOMPARE(IsBusyError(code), busy);
    QCOMPARE(IsBusyError(QString::number(code)), busy);
}

void TestQueryLayer::errorBoxesBesideAHeldLock_data()
{
    QTest::addColumn<QString>("box"); // the procedure that makes the box
    QTest::newRow("IsDataUsed") << "IsDataUsed";
    QTest::newRow("SaveOption") << "SaveOption";
    QTest::newRow("MsgError") << "MsgError";
    QTest::newRow("ReportProcError") << "ReportProcError";
    QTest::newRow("TransGuard, begin") << "TransGuard";
}

// Every error box that meets another workstation's lock says so with the
// busy message alone, never the engine's English, and once per action: the
// delete check refuses, the option is not stored, a transaction does not begin.
void TestQueryLayer::errorBoxesBesideAHeldLock()
{
    QFETCH(QString, box);
    TestEnv env;
    insertBank(QStringLiteral("국민"));
    const QString before = GetValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = "
                                                   "'DBVer'"))
                               .value()
                               .toString();
    OtherConnection other(env.dbFile());
    QCOMPARE(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    sqlite3_busy_timeout(SqlStatements::handle(), 50);
    QCoreApplication::processEvents();
    for (int twice = 0; twice < 2; ++twice) {
        if (box == QLatin1String("IsDataUsed")) {
            QVERIFY(IsDataUsed(QStringLiteral("bank"), QStringLiteral("bname"),
                               QStringLiteral("국민"), true, QStringLiteral("은행"), true));
        } else if (box == QLatin1String("SaveOption")) {
            QVERIFY(!SaveOption(QStringLiteral("DBVer"), QStringLiteral("9")));
        } else if (box == QLatin1String("TransGuard")) {
            TransGuard guard;
            QVERIFY(!guard.ok());
            QVERIFY(!guard.commit());
        } else if (box == QLatin1String("MsgError")) {
            MsgError(QStringLiteral("자료를 저장하는 중 오류가 발생했습니다."),
                     QString::number(5 | (3 << 8)), QStringLiteral("database is locked"));
        } else {
            ReportProcError(QStringLiteral("6"), QStringLiteral("database table is locked"),
                            QStringLiteral("Save"), QStringLiteral("modTest"));
        }
    }
    QCOMPARE(env.prompt.texts(), QStringList{BusyDatabaseText()});
    other.exec("COMMIT");
    sqlite3_busy_timeout(SqlStatements::handle(), 5000);
    QCOMPARE(GetValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = 'DBVer'"))
                 .value()
                 .toString(),
             before);
    // The next action is told again; other errors keep their own box.
    QCoreApplication::processEvents();
    env.prompt.clear();
    MsgError(QStringLiteral("오류"), QStringLiteral("1"), QStringLiteral("no such table: x"));
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("오류\r\n오류번호 : 1\r\n오류내용 : no such table: x")});
}

// A duplicate check whose count cannot be read is no duplicate and no free
// name: it says so apart from both, after the busy message alone.
void TestQueryLayer::duplicateCheckBesideAHeldLock()
{
    TestEnv env;
    insertBank(QStringLiteral("국민"));
    OtherConnection other(env.dbFile());
    QCOMPARE(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    sqlite3_busy_timeout(SqlStatements::handle(), 50);
    QCoreApplication::processEvents();
    QCOMPARE(CheckDuplicate(QStringLiteral("bank"), QStringLiteral("bname"), QStringLiteral("농협"),
                            QString(), true, QStringLiteral("은행명")),
             Duplicate::Unchecked);
    QCOMPARE(env.prompt.texts(), QStringList{BusyDatabaseText()});
    other.exec("COMMIT");
    sqlite3_busy_timeout(SqlStatements::handle(), 5000);
    QCOMPARE(
        CheckDuplicate(QStringLiteral("bank"), QStringLiteral("bname"), QStringLiteral("농협")),
        Duplicate::Free);
    QCOMPARE(
        CheckDuplicate(QStringLiteral("bank"), QStringLiteral("bname"), QStringLiteral("국민")),
        Duplicate::Taken);
}

// An action that meets the lock, asks a question (whose box runs an event
// loop of its own) and meets the lock again tells the busy message once; the
// next action is told again.
void TestQueryLayer::busyToldOnceAcrossAQuestion()
{
    TestEnv env;
    OtherConnection other(env.dbFile());
    QCOMPARE(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    sqlite3_busy_timeout(SqlStatements::handle(), 50);
    QCoreApplication::processEvents();
    const QString sql = QStringLiteral("SELECT count(*) FROM bank");
    QVERIFY(GetValue(sql).failed());
    MsgYesNo(QStringLiteral("계속 하시겠습니까?"));
    QVERIFY(GetValue(sql).failed());
    QCOMPARE(env.prompt.texts(),
             (QStringList{BusyDatabaseText(), QStringLiteral("계속 하시겠습니까?")}));
    QCoreApplication::processEvents();
    QVERIFY(GetValue(sql).failed());
    QCOMPARE(env.prompt.texts().size(), 3);
    QCOMPARE(env.prompt.texts().last(), BusyDatabaseText());
    other.exec("COMMIT");
    sqlite3_busy_timeout(SqlStatements::handle(), 5000);
}

// Options saved inside one guard are stored together or not at all: the
// first that fails stops the rest with its own box, and nothing of the
// guard is stored, not even the options before it.
void TestQueryLayer::optionsSavedTogether()
{
    TestEnv env;
    QVERIFY(ExecSQL(QStringLiteral(
                "CREATE TRIGGER options_refused BEFORE UPDATE ON options WHEN new.optname = '셋' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END")) >= 0);
    QVERIFY(SaveOption(QStringLiteral("셋"), QStringLiteral("0")));
    {
        TransGuard guard;
        QVERIFY(SaveOption(QStringLiteral("하나"), QStringLiteral("1")));
        QVERIFY(!SaveOption(QStringLiteral("셋"), QStringLiteral("3")));
        QVERIFY(!SaveOption(QStringLiteral("넷"), QStringLiteral("4")));
        QVERIFY(!guard.commit());
    }
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("프로그램 수행도중 오류가 발생했습니다.\r\n오류번호 : "
                                        "19\r\n오류내용 : refused")});
    QCOMPARE(CountRows(QStringLiteral("options"),
                       QStringLiteral("optname IN ('하나', '넷') OR optvalue = '3'"))
                 .value(),
             0L);
}

void TestQueryLayer::boundValues()
{
    TestEnv env;
    // Text goes in as it was typed; an empty box (a null text) is stored as
    // empty text in a column that takes no Null.
    QCOMPARE(ExecSQLBind(QStringLiteral("INSERT INTO bank (bname, bno, buser) VALUES (?, ?, ?)"),
                         {QStringLiteral("O'Neil; DROP TABLE bank"), QString(), 12}),
             1L);
    Recordset rs;
    QCOMPARE(OpenRecordset(rs,
                           QStringLiteral("SELECT code, bname, bno, buser, NULL AS missing, "
                                          "1.5 AS half FROM bank WHERE bname = ?"),
                           {QStringLiteral("O'Neil; DROP TABLE bank")})
                 .value(),
             1);
    QCOMPARE(rs.Fields(QStringLiteral("bname")).toString(),
             QStringLiteral("O'Neil; DROP TABLE bank"));
    QCOMPARE(rs.Fields(QStringLiteral("bno")).toString(), QString(QLatin1String("")));
    QCOMPARE(rs.Fields(QStringLiteral("buser")).toString(), QStringLiteral("12"));
    QCOMPARE(rs.Fields(QStringLiteral("code")).typeId(), int(QMetaType::LongLong));
    QCOMPARE(rs.Fields(QStringLiteral("half")).typeId(), int(QMetaType::Double));
    QVERIFY(rs.Fields(QStringLiteral("missing")).isNull());
    QCOMPARE(rs.Fields(QStringLiteral("missing")).toString(), QString());
    // An invalid value is Null.
    QCOMPARE(GetValue(QStringLiteral("SELECT ? IS NULL"), {QVariant()}).value().toInt(), 1);
    QCOMPARE(GetValue(QStringLiteral("SELECT typeof(?)"), {2.5}).value().toString(),
             QStringLiteral("real"));
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestQueryLayer::boundReadsOfTypedText()
{
    TestEnv env;
    // Login ids are read with the typed text bound, never spliced.
    QVERIFY(IsLoginUser(QStringLiteral("ADMIN")).value());
    QVERIFY(!IsLoginUser(QStringLiteral("x' OR '1'='1")).value());
    QCOMPARE(GetLoginPassword(QStringLiteral("x' OR '1'='1")).value(), QString());
    insertBank(QStringLiteral("농협's"));
    QCOMPARE(
        CheckDuplicate(QStringLiteral("bank"), QStringLiteral("bname"), QStringLiteral("농협's")),
        Duplicate::Taken);
    QCOMPARE(
        CountRows(QStringLiteral("bank"), QStringLiteral("bname LIKE ?"), {QStringLiteral("%'s")})
            .value(),
        1L);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestQueryLayer::statementsKeptPerConnection()
{
    TestEnv env;
    const int before = SqlStatements::cachedCount();
    for (int i = 0; i < 3; ++i)
        insertBank(QStringLiteral("은행%1").arg(i));
    QCOMPARE(SqlStatements::cachedCount(), before + 1);
    // Text with spliced values is not kept.
    ExecSQL(QStringLiteral("UPDATE bank SET bno = '1' WHERE code = 1"));
    QCOMPARE(SqlStatements::cachedCount(), before + 1);

    // A new connection starts without statements and works at once.
    DBTerminate();
    QCOMPARE(SqlStatements::cachedCount(), 0);
    QVERIFY(env.connect());
    QVERIFY(insertBank(QStringLiteral("국민")));
    QCOMPARE(bankRows(), 4L);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestQueryLayer::keptStatementSeesNewColumns()
{
    TestEnv env;
    insertBank(QStringLiteral("국민"));
    Recordset rs;
    const QString sql = QStringLiteral("SELECT * FROM bank");
    QCOMPARE(OpenRecordset(rs, sql, {}).value(), 1);
    const int fields = rs.FieldCount();
    QVERIFY(ExecSQL(QStringLiteral(
                "ALTER TABLE bank ADD COLUMN memo TEXT NOT NULL DEFAULT '메모'")) == 0);
    QVERIFY(env.prompt.shown.isEmpty());
    QCOMPARE(OpenRecordset(rs, sql, {}).value(), 1);
    QCOMPARE(rs.FieldCount(), fields + 1);
    QCOMPARE(rs.Fields(QStringLiteral("memo")).toString(), QStringLiteral("메모"));
}

void TestQueryLayer::recordsetFieldNames()
{
    TestEnv env;
    insertBank(QStringLiteral("국민"));
    insertBank(QStringLiteral("농협"));
    Recordset rs;
    QCOMPARE(
        OpenRecordset(rs, QStringLiteral("SELECT code, bname AS Name FROM bank ORDER BY code"), {})
            .value(),
        2);
    QCOMPARE(rs.FieldIndex(QStringLiteral("NAME")), 1);
    QCOMPARE(rs.FieldIndex(QStringLiteral("nosuch")), -1);
    QVERIFY(!rs.Fields(QStringLiteral("nosuch")).isValid());
    // Names built at run time come and go between calls; each still finds
    // its own field, row after row.
    QStringList seen;
    for (; !rs.Eof(); rs.MoveNext()) {
        for (int k = 0; k < 3; ++k) {
            seen << rs.Fields(QString::fromLatin1("name")).toString() +
                        rs.Fields(QString::fromLatin1("CODE")).toString() +
                        rs.Fields(QStringLiteral("Name")).toString();
        }
    }
    QCOMPARE(seen.size(), 6);
    QCOMPARE(seen.first(), QStringLiteral("국민1국민"));
    QCOMPARE(seen.last(), QStringLiteral("농협2농협"));
    QVERIFY(!rs.Fields(QStringLiteral("name")).isValid()); // after the last row
}

void TestQueryLayer::recordsetRows_data()
{
    QTest::addColumn<int>("rows");
    // Around the ends of the first blocks and of the last growing block.
    for (int n : {0, 1, 32, 33, 95, 96, 8159, 8160, 8161, 20000})
        QTest::addRow("%d rows", n) << n;
}

void TestQueryLayer::recordsetRows()
{
    QFETCH(int, rows);
    TestEnv env;
    // A list whose texts repeat (a handful of names), with Nulls, empty
    // texts, numbers and a long text among them.
    Recordset rs;
    QCOMPARE(OpenRecordset(rs,
                           QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL"
                                          " SELECT i + 1 FROM n WHERE i + 1 < ?)"
                                          " SELECT i, CASE WHEN i % 5 = 0 THEN NULL"
                                          " WHEN i % 5 = 1 THEN '' ELSE '상회' || (i % 7) END"
                                          " AS name, i * 0.5 AS half,"
                                          " CASE WHEN i % 1000 = 7 THEN printf('%.*c', 9000, 'ㄱ')"
                                          " END AS memo FROM n WHERE ? > 0"),
                           {rows, rows})
                 .value(),
             rows);
    QCOMPARE(rs.RecordCount(), rows);
    QCOMPARE(rs.FieldCount(), 4);
    QCOMPARE(rs.FieldName(1), QStringLiteral("name"));
    QCOMPARE(rs.Eof(), rows == 0);
    int seen = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++seen) {
        const int i = seen;
        QCOMPARE(rs.Fields(0).toLongLong(), qint64(i));
        const QVariant name = rs.Fields(QStringLiteral("name"));
        if (i % 5 == 0) {
            QVERIFY(name.isNull());
            QCOMPARE(name.typeId(), int(QMetaType::QString));
        } else {
            QCOMPARE(name.toString(), i % 5 == 1 ? QString() : QStringLiteral("상회%1").arg(i % 7));
        }
        QCOMPARE(rs.Fields(2).toDouble(), i * 0.5);
        QCOMPARE(rs.Fields(3).toString().size(), i % 1000 == 7 ? 9000 : 0);
        QCOMPARE(rs.Fields(3).isNull(), i % 1000 != 7);
        const Recordset::Row row = rs.row(i);
        QCOMPARE(row[1], rs.value(i, 1));
        QCOMPARE(row.size(), 4);
        // The typed reads give what the values give.
        QCOMPARE(rs.text(i, 1), name.toString());
        QCOMPARE(rs.number(i, 2), i * 0.5);
        QCOMPARE(rs.isNumber(i, 0), true);
        QCOMPARE(rs.isNumber(i, 1), false);
    }
    QCOMPARE(seen, rows);
    QVERIFY(!rs.Fields(0).isValid());
    if (rows > 0) {
        rs.MoveLast();
        QCOMPARE(rs.Fields(0).toInt(), rows - 1);
    }
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestQueryLayer::recordsetTextsOutliveIt()
{
    TestEnv env;
    // Texts taken from a recordset stay whole after it closes and change
    // on their own, also when they were read side by side; texts that are
    // not valid UTF-8 read as the usual decoding reads them.
    Recordset rs;
    QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT '가스' UNION ALL SELECT '상회'"
                                              " UNION ALL SELECT CAST(x'EFBBBF41FF42' AS TEXT)"))
                 .value(),
             3);
    QString first = rs.value(0, 0).toString();
    const QString second = rs.value(1, 0).toString();
    const QString odd = rs.value(2, 0).toString();
    Recordset copy = rs;
    rs.Close();
    QCOMPARE(copy.value(1, 0).toString(), QStringLiteral("상회"));
    copy.Close();
    first += QStringLiteral("상회상회");
    first[0] = QLatin1Char('x');
    QCOMPARE(first, QStringLiteral("x스상회상회"));
    QCOMPARE(second, QStringLiteral("상회"));
    QCOMPARE(odd, QString::fromUtf8("\xEF\xBB\xBF"
                                    "A\xFF"
                                    "B"));
    QString alone = second;
    alone.append(QStringLiteral("들"));
    QCOMPARE(alone, QStringLiteral("상회들"));
    QCOMPARE(second, QStringLiteral("상회"));

    // A text grown after many others were read (a name and its dong joined
    // for a grid cell) takes room for itself, not for the texts read before.
    QCOMPARE(OpenRecordset(rs, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL"
                                              " SELECT i + 1 FROM n WHERE i < 4999)"
                                              " SELECT '한빛아파트' || i FROM n"))
                 .value(),
             5000);
    const QString joined = rs.value(4999, 0).toString() + QLatin1Char(' ');
    QCOMPARE(joined, QStringLiteral("한빛아파트4999 "));
    QVERIFY2(joined.capacity() < 1024, qPrintable(QString::number(joined.capacity())));
}

void TestQueryLayer::recordsetTextsDecodeAsFromUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QByteArray("Gas 12-34");
    QTest::newRow("korean") << QByteArray("\xea\xb0\x80\xec\x8a\xa4\xec\x83\x81\xed\x9a\x8c 3");
    QTest::newRow("two bytes") << QByteArray("caf\xc3\xa9");
    QTest::newRow("four bytes") << QByteArray("a\xf0\x9f\x94\xa5"
                                              "b");
    QTest::newRow("mark at the start") << QByteArray("\xef\xbb\xbf"
                                                     "A");
    QTest::newRow("mark inside") << QByteArray("A\xef\xbb\xbf"
                                               "B");
    QTest::newRow("noncharacters") << QByteArray("\xef\xbf\xbe\xef\xb7\x90x");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80z");
    QTest::newRow("overlong") << QByteArray("\xc0\x80\xe0\x80\x80");
    QTest::newRow("cut short") << QByteArray("ab\xe2\x82");
    QTest::newRow("lone continuation") << QByteArray("\x80\xbf-");
    QTest::newRow("largest three bytes") << QByteArray("\xef\xbf\xbd\xee\x80\x80");
}

void TestQueryLayer::recordsetTextsDecodeAsFromUtf8()
{
    QFETCH(QByteArray, bytes);
    TestEnv env;
    Recordset rs;
    QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT CAST(? AS TEXT)"), {bytes}).value(), 1);
    QCOMPARE(rs.text(0, 0), QString::fromUtf8(bytes));
    QCOMPARE(rs.value(0, 0).toString(), QString::fromUtf8(bytes));
}

QTEST_MAIN(TestQueryLayer)
#include "tst_querylayer.moc"
