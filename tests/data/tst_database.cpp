// The query API against a real database file.
#include "data/modDBMS_comn.h"
#include "data/modMDB_Func.h"
#include "data/modOptions.h"
#include "platform/AppContext.h"
#include "TestEnv.h"

#include <limits>
#include <QProcess>
#include <QtTest>

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void connectMissingFile();
    void connectNotADatabase();
    void connectMendsOptionsWithoutIndex();
    void connectWaitsForAWriter();
    void errorBoxText_data();
    void errorBoxText();
    void scalarQueries();
    void nextCode_data();
    void nextCode();
    void nextCodeOverflow();
    void openRecordset();
    void openRecordsetErrors_data();
    void openRecordsetErrors();
    void execSqlError();
    void sqlQuote_data();
    void sqlQuote();
    void boundLoneSurrogate();
    void isDuplicate();
    void isDataUsed();
    void lastIdentity();
};

// A missing file must fail cleanly: DBConnect returns false, exactly one error box is shown, and
// no connection stays open.
void TestDatabase::connectMissingFile()
{
    TestEnv env(false, false);
    // The Korean file name also sends a non-ASCII path through DBConnect.
    const QString path = env.appPath() + QStringLiteral("/DBS/없는 파일.mdb");
    // DBConnect is called directly here rather than through env.connect(), so its own return value
    // and box are what get checked.
    QVERIFY(!DBConnect(path, QStringLiteral("qx4182"), false));
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("오류"));
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("DB 연결 실패\r\n")));
    // Connection failures use the exclamation icon; query failures in openRecordsetErrors use the
    // information icon.
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Exclamation);
    // Opening must never create an empty database.
    QVERIFY(!QFile::exists(path));
    // A failed connect leaves DBIsOpen false, so later calls see no half-open database.
    QVERIFY(!DBIsOpen());
}

void TestDatabase::connectNotADatabase()
{
    TestEnv env(false, false);
    const QString path = env.appPath() + QStringLiteral("/DBS/dbMain.mdb");
    // The test writes 4096 bytes of 'x' under the main database name, so a file exists but holds
    // no database.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    // Even with an empty password, a file that is not a database gives the same connect-failure
    // text as a missing one.
    QVERIFY(!DBConnect(path, QString(), false));
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("DB 연결 실패")));
}

// A database from before the options index: names stored twice stop the
// upsert of every option. Connecting keeps the latest row of each name and
// makes the index, so start-up reads and saves options again.
void TestDatabase::connectMendsOptionsWithoutIndex()
{
    TestEnv env(true, false);
    // ExecScriptOnFile works on the file before any connection exists. It drops the index and
    // stores the same option name twice, and the later row holds '2'.
    QVERIFY(ExecScriptOnFile(env.dbFile(),
                             QStringLiteral("DROP INDEX ux_options_optname;"
                                            "INSERT INTO options VALUES ('금액소수점수', '0');"
                                            "INSERT INTO options VALUES ('금액소수점수', '2');")));
    // QVERIFY2 prints the last box text if the connect fails, so the reason shows in the test log.
    QVERIFY2(env.connect(), qPrintable(env.prompt.lastText()));
    // The mending happens silently, with no box at start-up.
    QVERIFY(env.prompt.shown.isEmpty());
    // A count of 1 shows that the duplicate rows were reduced to one.
    QCOMPARE(GetValue(QStringLiteral("SELECT count(*) FROM options WHERE optname = ?"),
                      {QStringLiteral("금액소수점수")})
                 .value()
                 .toInt(),
             1);
    // '9' is only the fallback. Getting '2' proves the later of the two rows was the one kept.
    QCOMPARE(GetOption(QStringLiteral("금액소수점수"), QStringLiteral("9")).value(),
             QStringLiteral("2"));
    // The save must succeed, and the read after it must see '1'. That is the upsert working again
    // on the restored index.
    QVERIFY(SaveOption(QStringLiteral("금액소수점수"), QStringLiteral("1")));
    QCOMPARE(GetOption(QStringLiteral("금액소수점수"), QStringLiteral("9")).value(),
             QStringLiteral("1"));
}

// Another workstation holds the file longer than one busy timeout: start-up
// waits for it as a save does, and connects once it is free.
void TestDatabase::connectWaitsForAWriter()
{
    TestEnv env(true, false);
    QProcess writer;
    // The writer is the sqlite3 command-line shell, which must be on PATH. It opens the same file
    // as a second client.
    writer.start(QStringLiteral("sqlite3"), {env.dbFile()});
    QVERIFY(writer.waitForStarted());
    // BEGIN EXCLUSIVE plus an UPDATE holds the write lock. SELECT 'locked' prints a line once the
    // lock is held, and the shell sleeps about 6 seconds before COMMIT releases it.
    writer.write("BEGIN EXCLUSIVE;\nUPDATE options SET optvalue = optvalue;\n"
                 "SELECT 'locked';\n.system sleep 6\nCOMMIT;\n");
    writer.closeWriteChannel();
    // Waiting for the 'locked' output, up to 5 seconds, makes sure connect starts only while the
    // lock is really held.
    QVERIFY(writer.waitForReadyRead(5000));
    // Connect must keep waiting through the rest of the sleep and then succeed, rather than fail
    // on the first busy reply.
    QVERIFY(env.connect());
    QVERIFY(env.prompt.shown.isEmpty());
    // The 10-second limit covers the 6-second sleep plus the commit, so the shell exits before the
    // test ends.
    QVERIFY(writer.waitForFinished(10000));
}

// Codes are SQLite result codes: 5 is busy, 6 is locked, 19 is constraint. 261 is 256 + 5, an
// extended code whose low byte is the busy code, so it must get the same friendly text.
void TestDatabase::errorBoxText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("starts");
    QTest::newRow("busy") << 5 << QStringLiteral("다른 컴퓨터에서 자료를 저장하고 있어");
    QTest::newRow("busy, extended")
        << 261 << QStringLiteral("다른 컴퓨터에서 자료를 저장하고 있어");
    QTest::newRow("locked") << 6 << QStringLiteral("다른 컴퓨터에서 자료를 저장하고 있어");
    // A code outside the busy group is shown as "Error <code>: " followed by the raw message, here
    // "원문".
    QTest::newRow("constraint") << 19 << QStringLiteral("Error 19: 원문");
}

void TestDatabase::errorBoxText()
{
    QFETCH(int, code);
    QFETCH(QString, starts);
    // Only the start is compared, because the busy text goes on after the part checked here.
    QVERIFY(ErrorBoxText(code, QStringLiteral("원문")).startsWith(starts));
}

void TestDatabase::scalarQueries()
{
    // The default TestEnv is already connected to a seeded database: local_user has code '00',
    // progas has two rows, and bank starts empty.
    TestEnv env;
    QCOMPARE(GetValue(QStringLiteral("SELECT loginid FROM local_user WHERE code = '00'"))
                 .value()
                 .toString(),
             QStringLiteral("ADMIN"));
    // No row and a Null field both give an empty text.
    QCOMPARE(GetValue(QStringLiteral("SELECT code FROM bank")).value().toString(), QString());
    QCOMPARE(GetValue(QStringLiteral("SELECT NULL")).value().toString(), QString());
    // On an empty table MaxValue is 0, so NextNumber starts at 1.
    QCOMPARE(MaxValue(QStringLiteral("bank"), QStringLiteral("code")).value(), 0);
    QCOMPARE(NextNumber(QStringLiteral("bank"), QStringLiteral("code")).value(), 1);
    ExecSQL(QStringLiteral("INSERT INTO bank (bname) VALUES ('국민')"));
    ExecSQL(QStringLiteral("INSERT INTO bank (bname) VALUES ('농협')"));
    QCOMPARE(CountRows(QStringLiteral("bank")).value(), 2);
    QCOMPARE(CountRows(QStringLiteral("bank"), QStringLiteral("bname = '농협'")).value(), 1);
    // After two inserts, NextNumber must still equal MaxValue plus one.
    QCOMPARE(NextNumber(QStringLiteral("bank"), QStringLiteral("code")).value(),
             MaxValue(QStringLiteral("bank"), QStringLiteral("code")).value() + 1);
    // ExecSQL returns the number of rows changed as a long: both bank rows here, so 2L.
    QCOMPARE(ExecSQL(QStringLiteral("UPDATE bank SET bno = '1'")), 2L);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestDatabase::nextCode_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected");

    // Results are zero-padded to the width: an empty table at width 6 gives "000001".
    QTest::newRow("empty") << QStringList() << 6 << QString() << "000001";
    // The highest code wins whatever its insert order: 000123 and 000007 give 000124.
    QTest::newRow("next") << QStringList{QStringLiteral("000123"), QStringLiteral("000007")} << 6
                          << QString() << "000124";
    // Only codes of exactly the width made of digits alone count. 9999999 (7 characters), 12345
    // (5), 00A999 and 1.2345 are all skipped, so 000123 stays the highest.
    QTest::newRow("ignores other widths and letters")
        << QStringList{QStringLiteral("000123"), QStringLiteral("9999999"), QStringLiteral("12345"),
                       QStringLiteral("00A999"), QStringLiteral("1.2345")}
        << 6 << QString() << "000124";
    // Only codes starting with the prefix count. 231231000005 does not start with 240101, so
    // counting restarts at 1, padded to 12 minus 6 prefix characters, giving 6 digits.
    QTest::newRow("prefix new day") << QStringList{QStringLiteral("231231000005")} << 12 << "240101"
                                    << "240101000001";
    // 240102000099 belongs to another prefix and is ignored, so 240101000041 is followed by
    // 240101000042.
    QTest::newRow("prefix next") << QStringList{QStringLiteral("240101000041"),
                                                QStringLiteral("240102000099")}
                                 << 12 << "240101"
                                 << "240101000042";
    // When the prefix fills the whole width, no digits are left, and the result is the prefix
    // alone even though "AB" already exists.
    QTest::newRow("prefix as long as width")
        << QStringList{QStringLiteral("AB")} << 2 << QStringLiteral("AB") << QStringLiteral("AB");
    // Tails that are not all digits sort above the numbers but are no codes.
    QTest::newRow("prefix among non-digit tails")
        << QStringList{QStringLiteral("C0007"), QStringLiteral("C01.5"), QStringLiteral("C00A9"),
                       QStringLiteral("C00-1"), QStringLiteral("C 999")}
        << 5 << QStringLiteral("C") << QStringLiteral("C0008");
    // C00999 is 6 characters, not 5, so it is ignored and C0007 gives C0008.
    QTest::newRow("prefix of other width ignored")
        << QStringList{QStringLiteral("C0007"), QStringLiteral("C00999")} << 5
        << QStringLiteral("C") << QStringLiteral("C0008");
    // The prefix matches stored codes regardless of case, but the result uses the prefix as given:
    // stored c0007 gives C0008.
    QTest::newRow("prefix letters without case") << QStringList{QStringLiteral("c0007")} << 5
                                                 << QStringLiteral("C") << QStringLiteral("C0008");
    // "_" and "%" in a prefix are characters, not wildcards.
    QTest::newRow("prefix with underscore")
        << QStringList{QStringLiteral("A_0003"), QStringLiteral("AB0042"), QStringLiteral("AX0099")}
        << 6 << QStringLiteral("A_") << QStringLiteral("A_0004");
    // 9A0042 would be counted if '%' matched anything. It is left out, so the next code follows
    // 9%0003.
    QTest::newRow("prefix with percent")
        << QStringList{QStringLiteral("9%0003"), QStringLiteral("9A0042")} << 6
        << QStringLiteral("9%") << QStringLiteral("9%0004");
}

void TestDatabase::nextCode()
{
    QFETCH(QStringList, codes);
    QFETCH(int, width);
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    TestEnv env;
    for (const QString &c : codes)
        QVERIFY(ExecSQLBind(QStringLiteral("INSERT INTO custom (mcode) VALUES (?)"), {c}) == 1);
    QCOMPARE(NextCode(QStringLiteral("custom"), QStringLiteral("mcode"), width, prefix).value(),
             expected);
    // None of the normal cases shows a box; only running out of codes does, as nextCodeOverflow
    // shows.
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestDatabase::nextCodeOverflow()
{
    TestEnv env;
    // 999999 is the highest 6-digit value, so no next code of width 6 exists.
    ExecSQL(QStringLiteral("INSERT INTO custom (mcode) VALUES ('999999')"));
    // When no code is left, NextCode gives an empty string and one box naming table.column, under
    // the application title.
    QCOMPARE(NextCode(QStringLiteral("custom"), QStringLiteral("mcode"), 6).value(), QString());
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral(
                 "해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.(custom.mcode)"));
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("FlamoraII"));
}

void TestDatabase::openRecordset()
{
    TestEnv env;
    Recordset rs;
    // OpenRecordset returns the row count. An empty result gives 0 and is at end of file at once.
    QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT * FROM bank")).value(), 0);
    QVERIFY(rs.Eof());
    QCOMPARE(
        OpenRecordset(rs, QStringLiteral("SELECT code, sname FROM progas ORDER BY code")).value(),
        2);
    // The field name is matched regardless of case: the column is selected as sname and asked for
    // as SNAME.
    QCOMPARE(rs.Fields(QStringLiteral("SNAME")).toString(), QStringLiteral("[입금]"));
    rs.MoveNext();
    // Fields also takes a column index; 0 is code, and the second row ordered by code has code 2.
    QCOMPARE(rs.Fields(0).toInt(), 2);
    rs.MoveNext();
    QVERIFY(rs.Eof());
    CloseObject(rs);
    // After CloseObject the recordset reports the Closed state.
    QCOMPARE(rs.State(), int(Recordset::Closed));
    CloseObject(rs); // closing twice is harmless
}

void TestDatabase::openRecordsetErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstLine");
    // An unknown table shows the engine's own message under "ERROR".
    QTest::newRow("misspelt table") << "SELECT * FROM custommm"
                                    << "ERROR"
                                    << "no such table: custommm";
    // A syntax error does not show the engine message; it is replaced by a fixed hint under
    // "Query".
    QTest::newRow("syntax") << "SELEC * FROM custom"
                            << "Query"
                            << "Jet Data Base Engine의 식을 확인하세요.";
}

void TestDatabase::openRecordsetErrors()
{
    QFETCH(QString, sql);
    QFETCH(QString, title);
    QFETCH(QString, firstLine);
    TestEnv env;
    Recordset rs;
    QVERIFY(OpenRecordset(rs, sql).failed());
    QCOMPARE(env.prompt.lastTitle(), title);
    // In both cases the box text is the first line, a carriage return, then the failing SQL
    // exactly as given.
    QCOMPARE(env.prompt.lastText(), firstLine + QStringLiteral("\r") + sql);
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Information);
}

void TestDatabase::execSqlError()
{
    TestEnv env;
    // A failed ExecSQL returns 0 rows. Its box starts "Error 1: ", taken from the generic SQLite
    // error code 1.
    QCOMPARE(ExecSQL(QStringLiteral("UPDATE nosuch SET a = 1")), 0L);
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("Error 1: no such table")));
    // After DBTerminate no database is open, so the next query must fail with the not-declared box
    // under "MDB 오류".
    DBTerminate();
    Recordset rs;
    QVERIFY(OpenRecordset(rs, QStringLiteral("SELECT 1")).failed());
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("MDB 오류"));
    QVERIFY(
        env.prompt.lastText().startsWith(QStringLiteral("Data Base MDB가 선언되지 않았습니다.\r")));
}

void TestDatabase::sqlQuote_data()
{
    // Each row gives the input, the text SqlQuote must return, and what reads back after the
    // quoted text is inserted.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "가스"
                           << "가스"
                           << "가스";
    // Each single quote is doubled, and the stored value keeps one.
    QTest::newRow("quote") << "O'Neil"
                           << "O''Neil"
                           << "O'Neil";
    QTest::newRow("two quotes") << "'a'"
                                << "''a''"
                                << "'a'";
    // Everything from a NUL character on is dropped, including the quote after it, so only "ab"
    // survives.
    QTest::newRow("nul cuts") << QString(QStringLiteral("ab") + QChar(0) + QStringLiteral("c'd"))
                              << "ab"
                              << "ab";
    // Half of a surrogate pair would take the quote after it along.
    const QString high(QChar(0xD83D));
    // 0xD83D and 0xDE00 are the high and low halves of one surrogate pair; alone, each is invalid
    // UTF-16.
    const QString low(QChar(0xDE00));
    const QString fffd(QChar(QChar::ReplacementCharacter));
    // The lone half becomes U+FFFD, and the quote after it is still doubled.
    QTest::newRow("lone high surrogate before quote")
        << QString(QStringLiteral("a") + high + QStringLiteral("'b"))
        << QString(QStringLiteral("a") + fffd + QStringLiteral("''b"))
        << QString(QStringLiteral("a") + fffd + QStringLiteral("'b"));
    QTest::newRow("lone high surrogate at the end")
        << QString(QStringLiteral("가") + high) << QString(QStringLiteral("가") + fffd)
        << QString(QStringLiteral("가") + fffd);
    QTest::newRow("lone low surrogate")
        << QString(low + QStringLiteral("'")) << QString(fffd + QStringLiteral("''"))
        << QString(fffd + QStringLiteral("'"));
    // A complete pair is left as it is; only unpaired halves are replaced.
    QTest::newRow("pair kept") << QString(high + low + QStringLiteral("'"))
                               << QString(high + low + QStringLiteral("''"))
                               << QString(high + low + QStringLiteral("'"));
}

void TestDatabase::sqlQuote()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QString, stored);
    // The quoting is first checked alone, then through a real insert and read.
    QCOMPARE(SqlQuote(input), expected);
    // What is quoted is stored and found unchanged.
    TestEnv env;
    // The quoted text goes into a literal SQL string, which is the use SqlQuote serves.
    ExecSQL(QStringLiteral("INSERT INTO bank (bname) VALUES ('") + SqlQuote(input) +
            QStringLiteral("')"));
    // bank starts empty in each new TestEnv, as scalarQueries shows, so the one row read back is
    // this data row's.
    QCOMPARE(GetValue(QStringLiteral("SELECT bname FROM bank")).value().toString(), stored);
}

void TestDatabase::boundLoneSurrogate()
{
    // A bound text with half a surrogate pair is stored and found with a
    // replacement character in its place.
    TestEnv env;
    // 0xDC00 is a low surrogate with no high half before it, followed by a quote that binding must
    // keep as it is.
    const QString broken = QStringLiteral("농협") + QChar(0xDC00) + QStringLiteral("'");
    const QString stored =
        QStringLiteral("농협") + QChar(QChar::ReplacementCharacter) + QStringLiteral("'");
    QCOMPARE(ExecSQLBind(QStringLiteral("INSERT INTO bank (bname) VALUES (?)"), {broken}), 1L);
    QCOMPARE(GetValue(QStringLiteral("SELECT bname FROM bank")).value().toString(), stored);
    // A lookup bound with the same broken text must match the stored row, so both paths replace
    // the lone half the same way.
    QCOMPARE(CountRows(QStringLiteral("bank"), QStringLiteral("bname = ?"), {broken}).value(), 1L);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestDatabase::isDuplicate()
{
    TestEnv env;
    // The doubled quote in the literal stores 농협's, so the check below must handle a quote in the
    // value.
    ExecSQL(QStringLiteral("INSERT INTO bank (bname) VALUES ('농협''s')"));
    QCOMPARE(
        CheckDuplicate(QStringLiteral("bank"), QStringLiteral("bname"), QStringLiteral("국민")),
        Duplicate::Free);
    QCOMPARE(
        CheckDuplicate(QStringLiteral("bank"), QStringLiteral("bname"), QStringLiteral("농협's")),
        Duplicate::Taken);
    QVERIFY(env.prompt.shown.isEmpty());

    // Asked: Yes registers the duplicate anyway, No (the default) stops.
    env.prompt.answers.enqueue(vbYes);
    // With asking on, a taken name turns Free when the user answers Yes. The label '은행' fills both
    // the message and the title.
    QCOMPARE(CheckDuplicate(QStringLiteral("bank"), QStringLiteral("bname"),
                            QStringLiteral("농협's"), QString(), true, QStringLiteral("은행")),
             Duplicate::Free);
    QCOMPARE(
        env.prompt.lastText(),
        QStringLiteral("『농협's』는 이미 등록된 은행입니다.\r\n\r\n그래도, 등록하시겠습니까?"));
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("동일 은행 발견"));
    QCOMPARE(env.prompt.shown.last().request.defaultAnswer, int(vbNo));
    // No answer is queued here, and the result is Taken. The seventh argument replaces the value
    // in the message.
    QCOMPARE(CheckDuplicate(QStringLiteral("bank"), QStringLiteral("bname"),
                            QStringLiteral("농협's"), QString(), true, QStringLiteral("은행"),
                            QStringLiteral("농협 본점")),
             Duplicate::Taken);
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("『농협 본점』")));
}

void TestDatabase::isDataUsed()
{
    TestEnv env;
    // The sale row has f_custom 5 and f_staff stored as 0'1; the doubled quote in the literal
    // keeps a single one.
    ExecSQL(QStringLiteral(
        "INSERT INTO sale (f_custom, f_staff, sdate) VALUES (5, '0''1', '2026-12-14')"));
    // Value 6 is in no row, so the result is false and no box appears.
    QVERIFY(!IsDataUsed(QStringLiteral("sale"), QStringLiteral("f_custom"), 6, false,
                        QStringLiteral("판매내역")));
    QVERIFY(env.prompt.shown.isEmpty());
    // With the last argument false, a found use returns true without a box.
    QVERIFY(IsDataUsed(QStringLiteral("sale"), QStringLiteral("f_custom"), 5, false,
                       QStringLiteral("판매내역"), false));
    QVERIFY(env.prompt.shown.isEmpty());
    // With the fourth argument true the value is matched as text, quote included, and the box
    // names where the value is used.
    QVERIFY(IsDataUsed(QStringLiteral("sale"), QStringLiteral("f_staff"), QStringLiteral("0'1"),
                       true, QStringLiteral("판매내역")));
    QCOMPARE(
        env.prompt.lastText(),
        QStringLiteral("해당 데이터가 「판매내역」에서 사용중이기 때문에 삭제할 수 없습니다."));
    // A bare value that is not a finite number cannot reach the SQL text.
    const int boxes = env.prompt.shown.size();
    // Text that is not a finite number, including an injection attempt and inf or nan spellings,
    // returns false with no box.
    for (const QString &bad : {QStringLiteral("5 OR 1=1"), QStringLiteral("inf"),
                               QStringLiteral("-inf"), QStringLiteral("nan")})
        QVERIFY(!IsDataUsed(QStringLiteral("sale"), QStringLiteral("f_custom"), bad, false,
                            QStringLiteral("판매내역")));
    // A double infinity is refused the same way as its text forms.
    QVERIFY(!IsDataUsed(QStringLiteral("sale"), QStringLiteral("f_custom"),
                        std::numeric_limits<double>::infinity(), false,
                        QStringLiteral("판매내역")));
    QCOMPARE(env.prompt.shown.size(), boxes);

    // A check that cannot run counts as a use, so no delete goes ahead on it.
    QVERIFY(IsDataUsed(QStringLiteral("no_such_table"), QStringLiteral("f_custom"), 5, false,
                       QStringLiteral("판매내역")));
    // A missing table makes the query fail. The result is true, with its own box saying the check
    // could not run.
    QVERIFY(env.prompt.lastText().startsWith(
        QStringLiteral("자료 사용여부를 확인하지 못해 삭제할 수 없습니다.")));
}

void TestDatabase::lastIdentity()
{
    TestEnv env;
    ExecSQL(QStringLiteral("INSERT INTO bank (bname) VALUES ('a')"));
    const qint64 first = LastIdentity();
    // Emptying the table is the case where the old code could be handed out again.
    ExecSQL(QStringLiteral("DELETE FROM bank"));
    ExecSQL(QStringLiteral("INSERT INTO bank (bname) VALUES ('b')"));
    // Codes of deleted rows never come back.
    QCOMPARE(LastIdentity(), first + 1);
}

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
