// Cash-book entries and the closing balances of past months kept in step
// with them.
#include "data/modMDB_Func.h"
#include "data/Recordset.h"
#include "office/modCashBook.h"
#include "TestEnv.h"

#include <QComboBox>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{
// Today is 2010-07-20: months up to 2010-06 are past.
const char *const kRows = R"(
INSERT INTO stltypes (code, section, name) VALUES (2, 2, '국민통장'), (3, 3, '비씨카드'),
  (4, 2, '농협통장');
INSERT INTO cashbook (code, sDate, ctype, AcntName, income, outlay) VALUES
  (1, '2010-03-10', 1, '매출', 10000, 0),
  (2, '2010-05-10', 2, '매출', 50000, 0),
  (3, '2010-05-31', 1, '식대', 0, 20000.25),
  (4, '2010-06-15', 3, '주유', 7000.5, 0),
  (5, '2010-07-02', 1, '식대', 3000, 0),
  (6, '2010-04-05', 99, '잡비', 1000, 0);
)";

// Loads the shared rows into the test database file. A script that fails records a test failure
// with the engine's error text. Types 2 and 4 both sit in section 2, and entry 6 uses type 99,
// which has no stltypes row.
void loadRows(const TestEnv &env)
{
    QString error;
    QVERIFY2(ExecScriptOnFile(env.dbFile(), QString::fromUtf8(kRows), &error), qPrintable(error));
}

// Every closing row against the sum of all entries up to its month, in
// exact counts of 1/10,000.
QString transferMismatches()
{
    Recordset rs;
    // Both sides are scaled by 10,000 and rounded to integers before comparing, so 20000.25
    // compares as 200002500 and float noise cannot hide or fake a difference. The subquery sums
    // every cashbook entry whose month, the first seven characters of sDate, is at or before the
    // row's month, whatever its type. ifnull turns a month with no earlier entries into 0.
    OpenRecordset(rs,
                  QStringLiteral("SELECT t.sMonth, CAST(ROUND(t.amount * 10000) AS INTEGER) AS a, "
                                 "(SELECT ifnull(SUM(CAST(ROUND(income * 10000) AS INTEGER) - "
                                 "CAST(ROUND(outlay * 10000) AS INTEGER)), 0) FROM cashbook "
                                 "WHERE substr(sDate, 1, 7) <= t.sMonth) AS s FROM transfer t"))
        .value();
    QStringList bad;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (rs.Fields(QStringLiteral("a")).toLongLong() !=
            rs.Fields(QStringLiteral("s")).toLongLong())
            bad << rs.Text(QStringLiteral("sMonth"));
    }
    // Returns the months whose stored amount differs, separated by spaces. An empty string means
    // every closing row matches.
    return bad.join(QLatin1Char(' '));
}

// Lists the closing rows in month order as "month=amount", with the amount formatted by Money to
// four decimals, for example "2010-05=40999.7500".
QStringList transferRows()
{
    Recordset rs;
    OpenRecordset(rs, QStringLiteral("SELECT sMonth, amount FROM transfer ORDER BY sMonth"))
        .value();
    QStringList out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("sMonth")) + QLatin1Char('=') +
                   Money::fromDouble(rs.Number(QStringLiteral("amount"))).toText(4);
    return out;
}

// Snapshots every column of every entry, ordered by code. A failed operation can then be checked
// to have left the entries exactly as they were, not just their sums.
QStringList cashbookRows()
{
    Recordset rs;
    OpenRecordset(rs, QStringLiteral("SELECT code, sDate, ctype, AcntName, detail, income, outlay "
                                     "FROM cashbook ORDER BY code"))
        .value();
    QStringList out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i)
            f << rs.Fields(i).toString();
        out << f.join(QLatin1Char('|'));
    }
    return out;
}
} // namespace

class TestCashBook : public QObject
{
    Q_OBJECT

private slots:
    void names();
    void carriedBalance_data();
    void carriedBalance();
    void previousMonth_data();
    void previousMonth();
    void operationsKeepClosingBalances_data();
    void operationsKeepClosingBalances();
    void movedEntryNotCountedInNewMonthRow();
    void insertMakesMonthRowOnlyForPastMonths_data();
    void insertMakesMonthRowOnlyForPastMonths();
    void failureInsideOperationChangesNothing_data();
    void failureInsideOperationChangesNothing();
    void amountThatIsNoNumber();
    void rebuild_data();
    void rebuild();
    void exactOverManyEntries();
};

void TestCashBook::names()
{
    TestEnv env;
    loadRows(env);
    // Sections 1 and 3 have names of their own, while 0 and 4 give an empty string rather than an
    // error.
    QCOMPARE(GetSectionName(1), QStringLiteral("현금"));
    QCOMPARE(GetSectionName(3), QStringLiteral("카드"));
    QCOMPARE(GetSectionName(0), QString());
    QCOMPARE(GetSectionName(4), QString());
    QString section;
    // GetStlName returns the type name and fills section with the name of its section. The unknown
    // code 77 below empties both, instead of leaving the earlier section text in place.
    QCOMPARE(GetStlName(2, &section).value(), QStringLiteral("국민통장"));
    QCOMPARE(section, QStringLiteral("통장"));
    QCOMPARE(GetStlName(77, &section).value(), QString());
    QCOMPARE(section, QString());
    QComboBox combo;
    // For section 2 the combo gets a leading all-types item plus the two section-2 types, codes 2
    // and 4, with code 4 as the third item's data. For section 0 only the leading item remains.
    FillSTLDtl(&combo, 2);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QStringLiteral("전체"));
    QCOMPARE(combo.itemData(2).toInt(), 4);
    FillSTLDtl(&combo, 0);
    QCOMPARE(combo.count(), 1);
}

void TestCashBook::carriedBalance_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    // Entry 6 has a deleted type and never counts here.
    QTest::newRow("all") << u"2010-07-01"_s << 0 << 0 << u"47000.2500"_s;
    // Entry 1 falls on 2010-03-10 itself and only earlier days count, so nothing is summed.
    QTest::newRow("before the first") << u"2010-03-10"_s << 0 << 0 << u"0.0000"_s;
    // Entry 3, dated 2010-05-31, is left out: 10000 + 50000.
    QTest::newRow("the day itself not counted") << u"2010-05-31"_s << 0 << 0 << u"60000.0000"_s;
    // Section 2 takes types 2 and 4, and only entry 2 uses either of them.
    QTest::newRow("section bank") << u"2010-12-31"_s << 2 << 0 << u"50000.0000"_s;
    // With type 3 given, section 2 is ignored and only entry 4 counts.
    QTest::newRow("type wins over section") << u"2010-12-31"_s << 2 << 3 << u"7000.5000"_s;
    // Type 1 has no stltypes row yet counts as section 1. Entries 1, 3 and 5 give 10000 − 20000.25
    // + 3000 = −7000.25.
    QTest::newRow("cash") << u"2010-12-31"_s << 1 << 0 << u"-7000.2500"_s;
}

void TestCashBook::carriedBalance()
{
    QFETCH(QString, date);
    QFETCH(int, section);
    QFETCH(int, type);
    QFETCH(QString, expected);
    TestEnv env;
    loadRows(env);
    // toText(4) fixes four decimals, so the expected strings also check the sign and the fraction.
    QCOMPARE(GetCashBookPrevBaln(date, section, type).value().toText(4), expected);
}

void TestCashBook::previousMonth_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("month");
    // Each date is a day the previous month lacks (February 31, April 31, and 30 in a leap
    // February), so the month has to be stepped without keeping the day. January wraps to December
    // of the year before.
    QTest::newRow("31st") << u"2010-03-31"_s << u"2010-02"_s;
    QTest::newRow("31st of May") << u"2010-05-31"_s << u"2010-04"_s;
    QTest::newRow("leap March") << u"2012-03-30"_s << u"2012-02"_s;
    QTest::newRow("January") << u"2010-01-15"_s << u"2009-12"_s;
}

void TestCashBook::previousMonth()
{
    QFETCH(QString, date);
    QFETCH(QString, month);
    QCOMPARE(PreviousMonthOf(date), month);
}

void TestCashBook::operationsKeepClosingBalances_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("column"); // "" deletes the entry
    QTest::addColumn<QString>("value");
    QTest::newRow("income of a past month") << qint64(3) << u"INCOME"_s << u"70000"_s;
    QTest::newRow("outlay of a past month") << qint64(2) << u"OUTLAY"_s << u"1234.5678"_s;
    QTest::newRow("amount cleared") << qint64(4) << u"income"_s << u"0"_s;
    QTest::newRow("date within its month") << qint64(2) << u"SDATE"_s << u"2010-05-28"_s;
    QTest::newRow("date to a later month") << qint64(2) << u"SDATE"_s << u"2010-06-02"_s;
    QTest::newRow("date to an earlier year") << qint64(4) << u"SDATE"_s << u"2009-11-30"_s;
    QTest::newRow("date into this month") << qint64(1) << u"SDATE"_s << u"2010-07-05"_s;
    QTest::newRow("date out of this month") << qint64(5) << u"SDATE"_s << u"2010-02-01"_s;
    QTest::newRow("type") << qint64(3) << u"ctype"_s << u"4"_s;
    QTest::newRow("account") << qint64(3) << u"ACNTNAME"_s << u"it's"_s;
    QTest::newRow("amount of this month") << qint64(5) << u"INCOME"_s << u"9000"_s;
    QTest::newRow("delete a past entry") << qint64(2) << u""_s << u""_s;
    QTest::newRow("delete an entry of a deleted type") << qint64(6) << u""_s << u""_s;
}

void TestCashBook::operationsKeepClosingBalances()
{
    QFETCH(qint64, code);
    QFETCH(QString, column);
    QFETCH(QString, value);
    TestEnv env;
    // Pinning today makes 2010-06 the last past month. Closing rows are checked only for months
    // before the current one.
    env.setToday(QDate(2010, 7, 20));
    loadRows(env);
    CashBookLedger ledger;
    // Rebuild first, so every month from the first entry's has a row. March holds 10000. April
    // adds 1000 from entry 6, whose deleted type still counts here. May adds 50000 − 20000.25 to
    // reach 40999.75, and June adds 7000.5 to reach 48000.25.
    QVERIFY(ledger.RebuildBalances());
    QCOMPARE(transferRows(), (QStringList{u"2010-03=10000.0000"_s, u"2010-04=11000.0000"_s,
                                          u"2010-05=40999.7500"_s, u"2010-06=48000.2500"_s}));
    // An empty column means delete. Column names come in mixed case ("INCOME", "income", "ctype",
    // "ACNTNAME"), and each must be accepted.
    QVERIFY(column.isEmpty() ? ledger.RecordDelete(code)
                             : ledger.RecordEditCol(code, column, value));
    // Whatever the change, each closing row must still equal the sum of all entries up to its
    // month, with no message shown.
    QCOMPARE(transferMismatches(), QString());
    QCOMPARE(env.prompt.shown.size(), 0);
    // No row for the current month or later.
    QCOMPARE(CountRows(QStringLiteral("transfer"), QStringLiteral("sMonth >= '2010-07'")).value(),
             0L);
    // For columns other than the amounts, the stored value must read back as the text passed, so
    // the quote in "it's" must arrive unchanged. SDATE is mapped to sDate; the other names are
    // used as given, since SQLite column names ignore case.
    if (!column.isEmpty() && column.toUpper() != QLatin1String("INCOME") &&
        column.toUpper() != QLatin1String("OUTLAY"))
        QCOMPARE(GetValue(QStringLiteral("SELECT ") +
                              (column.toUpper() == QLatin1String("SDATE") ? QStringLiteral("sDate")
                                                                          : column) +
                              QStringLiteral(" FROM cashbook WHERE code = ?"),
                          {code})
                     .value()
                     .toString(),
                 value);
}

void TestCashBook::movedEntryNotCountedInNewMonthRow()
{
    // Only 2010-01 has a row: moving the March entry to June makes the May
    // row, which must not hold the moved entry.
    TestEnv env;
    env.setToday(QDate(2010, 7, 20));
    loadRows(env);
    QVERIFY(ExecScriptOnFile(env.dbFile(),
                             QStringLiteral("INSERT INTO transfer VALUES ('2010-01', 0);")));
    CashBookLedger ledger;
    QVERIFY(ledger.RecordEditCol(1, QStringLiteral("SDATE"), QStringLiteral("2010-06-03")));
    QCOMPARE(transferMismatches(), QString());
    // The edit adds 2010-02, the month before the entry's old date, at 0. It also adds 2010-05,
    // the month before its new date, at 1000 + 50000 − 20000.25 = 30999.75, without the 10000 now
    // dated in June.
    QCOMPARE(transferRows(),
             (QStringList{u"2010-01=0.0000"_s, u"2010-02=0.0000"_s, u"2010-05=30999.7500"_s}));
}

void TestCashBook::insertMakesMonthRowOnlyForPastMonths_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rows");
    // Each date makes at most one row, for the month before it, and only when that month is past.
    // 2010-06-15 gives 2010-05 at 40999.75. 2010-08-01 points at the current month, so it gives
    // none. 2010-01-31 gives 2009-12 at 0.
    QTest::newRow("past month") << u"2010-06-15"_s << u"2010-05=40999.7500"_s;
    QTest::newRow("first of this month") << u"2010-07-01"_s << u"2010-06=48000.2500"_s;
    QTest::newRow("next month") << u"2010-08-01"_s << u""_s;
    QTest::newRow("January") << u"2010-01-31"_s << u"2009-12=0.0000"_s;
}

void TestCashBook::insertMakesMonthRowOnlyForPastMonths()
{
    QFETCH(QString, date);
    QFETCH(QString, rows);
    TestEnv env;
    env.setToday(QDate(2010, 7, 20));
    loadRows(env);
    CashBookLedger ledger;
    qint64 code = 0;
    // The account name carries a quote. The new entry takes code 7, after the six loaded, and
    // starts with zero income and outlay.
    QVERIFY(ledger.RecordInsert(date, QStringLiteral("O'Neil"), 1, code));
    QCOMPARE(code, qint64(7));
    QCOMPARE(GetValue(QStringLiteral("SELECT AcntName || '|' || income || '|' || outlay FROM "
                                     "cashbook WHERE code = 7"))
                 .value()
                 .toString(),
             QStringLiteral("O'Neil|0.0|0.0"));
    // The rows are joined with spaces, so the next-month case can expect an empty string.
    QCOMPARE(transferRows().join(QLatin1Char(' ')), rows);
    QCOMPARE(transferMismatches(), QString());
}

void TestCashBook::failureInsideOperationChangesNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message");
    // Each trigger aborts the named statement on cashbook. Closing rows written earlier in the
    // same operation must be undone with it.
    const QString update = QStringLiteral("BEFORE UPDATE ON cashbook");
    QTest::newRow("amount") << update << u"INCOME"_s
                            << u"자료를 수정하는 중 오류가 발생했습니다."_s;
    QTest::newRow("date") << update << u"SDATE"_s << u"자료를 수정하는 중 오류가 발생했습니다."_s;
    QTest::newRow("delete") << u"BEFORE DELETE ON cashbook"_s << u"delete"_s
                            << u"자료를 삭제하는 중 오류가 발생했습니다."_s;
    QTest::newRow("insert") << u"BEFORE INSERT ON cashbook"_s << u"insert"_s
                            << u"수정된 내용이 없거나, 자료저장을 실패하였습니다."_s;
}

void TestCashBook::failureInsideOperationChangesNothing()
{
    QFETCH(QString, trigger);
    QFETCH(QString, operation);
    QFETCH(QString, message);
    TestEnv env;
    env.setToday(QDate(2010, 7, 20));
    loadRows(env);
    // Closing rows stop at March, so every operation below would add rows
    // and move balances before the failing statement.
    QVERIFY(ExecScriptOnFile(env.dbFile(),
                             QStringLiteral("INSERT INTO transfer VALUES ('2010-02', 0);"
                                            "CREATE TRIGGER boom ") +
                                 trigger +
                                 QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'injected'); END;")));
    // Both snapshots are taken after the trigger exists and before the operation, so they are the
    // state the failure must leave.
    const QStringList before = transferRows();
    const QStringList entries = cashbookRows();
    CashBookLedger ledger;
    bool ok = true;
    qint64 code = 0;
    if (operation == QLatin1String("INCOME"))
        ok = ledger.RecordEditCol(2, operation, QStringLiteral("99"));
    else if (operation == QLatin1String("SDATE"))
        ok = ledger.RecordEditCol(1, operation, QStringLiteral("2010-06-01"));
    else if (operation == QLatin1String("delete"))
        ok = ledger.RecordDelete(2);
    else
        ok = ledger.RecordInsert(QStringLiteral("2010-06-05"), QStringLiteral("x"), 1, code);
    // Every variant must report failure, and neither the closing rows nor the entries may differ
    // from the snapshots.
    QVERIFY(!ok);
    QCOMPARE(transferRows(), before);
    QCOMPARE(cashbookRows(), entries);
    // One box says it, with the engine's error.
    QVERIFY2(env.prompt.texts() ==
                 QStringList{message + QStringLiteral("\r\n오류번호 : 19\r\n오류내용 : injected")},
             qPrintable(env.prompt.texts().join(QLatin1Char('\n'))));
    // The month is not taken as done: once the fault is gone, the row comes.
    QVERIFY(ExecScriptOnFile(env.dbFile(), QStringLiteral("DROP TRIGGER boom;")));
    // This is the same insert as the failing case. This time exactly one 2010-05 row must appear
    // and match the entries.
    QVERIFY(ledger.RecordInsert(QStringLiteral("2010-06-05"), QStringLiteral("x"), 1, code));
    QCOMPARE(CountRows(QStringLiteral("transfer"), QStringLiteral("sMonth = '2010-05'")).value(),
             1L);
    QCOMPARE(transferMismatches(), QString());
}

void TestCashBook::amountThatIsNoNumber()
{
    TestEnv env;
    env.setToday(QDate(2010, 7, 20));
    loadRows(env);
    CashBookLedger ledger;
    // "12a" is refused with the edit error. Transfer stays empty: no row existed and no rebuild
    // ran.
    QVERIFY(!ledger.RecordEditCol(3, QStringLiteral("OUTLAY"), QStringLiteral("12a")));
    QCOMPARE(CountRows(QStringLiteral("transfer")).value(), 0L);
    QVERIFY(env.prompt.lastText().startsWith(
        QStringLiteral("자료를 수정하는 중 오류가 발생했습니다.")));
    // Code 42 does not exist, and the message names it.
    QVERIFY(!ledger.RecordEditCol(42, QStringLiteral("OUTLAY"), QStringLiteral("1")));
    QCOMPARE(env.prompt.lastText(), QStringLiteral("코드[42]에 해당하는 자료를 찾을 수 없습니다."));
    // Code 0 is refused with the code-definition message.
    QVERIFY(!ledger.RecordDelete(0));
    QCOMPARE(env.prompt.lastText(), QStringLiteral("코드 정의 오류입니다."));
}

void TestCashBook::rebuild_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("entries before this month")
        << QDate(2010, 7, 20)
        << QStringList{u"2010-03=10000.0000"_s, u"2010-04=11000.0000"_s, u"2010-05=40999.7500"_s,
                       u"2010-06=48000.2500"_s};
    // With today 2010-03-05 no earlier month holds an entry (the earliest is 2010-03-10), so the
    // rebuild must leave transfer empty.
    QTest::newRow("none before this month") << QDate(2010, 3, 5) << QStringList();
}

void TestCashBook::rebuild()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, rows);
    TestEnv env;
    env.setToday(today);
    loadRows(env);
    // A stale 2001-01 row with a wrong amount must be dropped by the rebuild, in both cases.
    QVERIFY(ExecScriptOnFile(env.dbFile(),
                             QStringLiteral("INSERT INTO transfer VALUES ('2001-01', 5);")));
    CashBookLedger ledger;
    QVERIFY(ledger.RebuildBalances());
    QCOMPARE(transferRows(), rows);
}

void TestCashBook::exactOverManyEntries()
{
    // A thousand entries of 0.1 in a past month: the closing balance is 100
    // to the last 1/10,000, as every later edit keeps it.
    TestEnv env;
    env.setToday(QDate(2010, 7, 20));
    // code is left out, so the entries get codes 1 to 1000 in insert order, which the edit loop
    // below relies on.
    QString sql = QStringLiteral("INSERT INTO cashbook (sDate, ctype, AcntName, income) VALUES ");
    // The day cycles through 01 to 28 of May, padded to two digits with '0'. The last tuple ends
    // the statement with ';'.
    for (int i = 0; i < 1000; ++i)
        sql += QStringLiteral("('2010-05-%1', 1, 'a', 0.1)%2")
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                   .arg(i < 999 ? QLatin1Char(',') : QLatin1Char(';'));
    QVERIFY(ExecScriptOnFile(env.dbFile(), sql));
    CashBookLedger ledger;
    QVERIFY(ledger.RebuildBalances());
    // Each of the first 200 entries goes from 0.1 to 0.3.
    for (qint64 code = 1; code <= 200; ++code)
        QVERIFY(ledger.RecordEditCol(code, QStringLiteral("INCOME"), QStringLiteral("0.3")));
    // 1000 × 0.1 = 100, plus 200 × 0.2 = 40, gives exactly 140. The zero 2010-04 row is the month
    // before May.
    QCOMPARE(transferRows(), (QStringList{u"2010-04=0.0000"_s, u"2010-05=140.0000"_s}));
    QCOMPARE(transferMismatches(), QString());
}

QTEST_MAIN(TestCashBook)
#include "tst_cashbook.moc"
