// The unpaid-balance report: each column against its rule for rows before,
// on both ends of and inside the period, metered and not, a building row and
// the reserved customer; zero balances hidden; no customers at all.
#include "ReportFixture.h"

#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "data/AppState.h"
#include "data/modTradeBalance.h"
#include "data/modVolumeBalance.h"
#include "data/SqlStatements.h"
#include "OlderSchema.h"
#include "reports/FrmListUnCost.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>
#include <sqlite3.h>

namespace
{
// The plans of the statements a piece of work runs on the program's
// connection, one line of EXPLAIN QUERY PLAN each.
QStringList plansOf(const std::function<void()> &work)
{
    // Gathers the expanded text of each SELECT the program's connection starts while work runs.
    // The filter in the callback drops every other statement, so no plan is asked for writes.
    QList<QByteArray> statements;
    // With SQLITE_TRACE_STMT, p is the statement being started and context is the pointer handed
    // to sqlite3_trace_v2, here the list above.
    auto trace = [](unsigned, void *context, void *p, void *) {
        // The expanded text has the bound values written in, so it can be prepared again on its
        // own below without rebinding. It is freed on every path, kept or not.
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
        if (sql && QByteArray(sql).trimmed().toUpper().startsWith("SELECT"))
            *static_cast<QList<QByteArray> *>(context) << QByteArray(sql);
        sqlite3_free(sql);
        return 0;
    };
    // The statements under test run on this connection, so tracing any other one would record
    // nothing.
    sqlite3 *db = SqlStatements::handle();
    // Tracing is on only while work runs and is turned off before the EXPLAIN statements are
    // prepared. Otherwise they would be recorded too, into the list being iterated.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, trace, &statements);
    work();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    QStringList lines;
    for (const QByteArray &sql : statements) {
        sqlite3_stmt *s = nullptr;
        // The prefix turns each statement into one row per plan step; column 3 holds the step's
        // detail text, e.g. a line beginning "SEARCH sale USING COVERING INDEX".
        sqlite3_prepare_v2(db, "EXPLAIN QUERY PLAN " + sql, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 3)));
        sqlite3_finalize(s);
    }
    return lines;
}

// Period 2026-03-01 to 2026-03-31.
const char *kRows = R"(
INSERT INTO custom (code, company, aptname, dong, ho, hstyle, tel1, outcost, volbasecost, volume,
                    iselect) VALUES
  (20, '선금상사', '', '', '', 0, '02-20', 1000, 0, 0, 2),
  (21, '체적가', '', '', '', 0, '02-21', 0, 500, 1, 2),
  (22, '해지가', '', '', '', 0, '02-22', 0, 700, 0, 2),
  (23, '빌딩', '', '', '', 0, '', 0, 0, 1, 0),
  (24, '', '한빛', '101', '1203', 1, '010-24', -5000, 0, 0, 2),
  (25, '소수점', '', '', '', 0, '', 0.1, 0, 0, 2);
INSERT INTO sale (sdate, f_custom, ikind, f_progas, tcost, idc, incost) VALUES
  ('2026-02-28', 20, 0, 5, 5000, 0, 2000),
  ('2026-02-27', 20, 9, 5, 100, 0, 0),
  ('2026-03-01', 20, 0, 5, 10000, 1000, 4000),
  ('2026-03-31', 20, 1, 6, 7000, 0, 0),
  ('2026-03-15', 20, 4, 1, 0, 0, 3000),
  ('2026-03-16', 20, 9, 5, 800, 0, 0),
  ('2026-04-01', 20, 0, 5, 9999, 0, 0),
  ('2026-03-10', 1, 0, 5, 50000, 0, 0),
  ('2026-03-10', 25, 0, 5, 0.2, 0, 0.3);
INSERT INTO salevolume (f_custom, imon, vdate, usebill, delay, manage) VALUES
  (21, '2026-02', '2026-02-15', 3000, 100, 200),
  (21, '2026-03', '2026-03-15', 4000, 0, 200),
  (22, '2026-03', '2026-03-15', 9999, 0, 0),
  (23, '2026-03', '2026-03-15', 8888, 0, 0);
INSERT INTO vincost (sdate, f_custom, incost, idc) VALUES
  ('2026-02-20', 21, 3000, 300),
  ('2026-03-20', 21, 1000, 200),
  ('2026-03-20', 23, 500, 0);
)";
} // namespace

// Opens the unpaid-balance window through its menu entry, over a fresh database for each test
// function.
class TestListUnCost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void columns();
    void hideZero_data();
    void hideZero();
    void noCustomers();
    void totalBeyondOneAmount();
    void sumsReadIndexesAlone_data();
    void sumsReadIndexesAlone();

private:
    // Loads rows unless null, opens the window through its menu entry, sets the period to March
    // 2026 and presses F5 on the grid to fill it. It returns null when the menu or the window
    // fails, so callers stop at QVERIFY(w).
    FrmListUnCost *open(const char *rows);
    TestEnv *m_env = nullptr;
    MainCloser *m_closer = nullptr;
};

void TestListUnCost::init()
{
    // Each test gets its own environment, so rows loaded by one test never reach the next.
    m_env = new TestEnv;
    // Amounts with one decimal, so that the crumbs of doubles would show.
    g_lAmountDecimals = 1;
    InstallCustomerLookups();
    m_closer = new MainCloser;
}

void TestListUnCost::cleanup()
{
    delete m_closer;
    delete m_env;
}

FrmListUnCost *TestListUnCost::open(const char *rows)
{
    if (rows)
        loadRows(*m_env, rows);
    if (!runMainMenu(QStringLiteral("mnuListUnCost")))
        return nullptr;
    FrmListUnCost *w = FrmListUnCost::instance();
    if (!w)
        return nullptr;
    // Both ends of the period are set before F5, so the grid holds the March rows when open
    // returns.
    w->htDate->setText1(QStringLiteral("2026-03-01"));
    w->htDate->setText2(QStringLiteral("2026-03-31"));
    QTest::keyClick(w->spList, Qt::Key_F5);
    return w;
}

// 선금상사: carried 4100 = outcost 1000 + (5000 − 2000) + the kind-9 100 before the period. Received
// 8000 = 4000 + 3000 + discount 1000. Balance 13100 = 4100 + 10000 + 7000 − 8000; the April sale
// is outside. 체적가: carried 500 is volbasecost, with February's 3300 billed and 3300 paid
// cancelling. Metered 4200 = 4000 + 200 and received 1200 = 1000 + 200, so 500 + 4200 − 1200 =
// 3500. 해지가 is not metered, so its 9999 is not counted. Customer 1's 50000 is absent from every
// total.
void TestListUnCost::columns()
{
    FrmListUnCost *w = open(kRows);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("고객미수조회"));
    const QStringList rows = gridRows(w->spList);
    QCOMPARE(rows.size(), 7);
    // carried | gas | facility | received | metered | metered received | balance
    QCOMPARE(
        rows.mid(0, 5),
        (QStringList{QStringLiteral("선금상사|02-20|4100.0|10000.0|7000.0|8000.0|0.0|0.0|13100.0"),
                     QStringLiteral("체적가|02-21|500.0|0.0|0.0|0.0|4200.0|1200.0|3500.0"),
                     QStringLiteral("해지가|02-22|700.0|0.0|0.0|0.0|0.0|0.0|700.0"),
                     QStringLiteral("빌딩||0.0|0.0|0.0|0.0|0.0|0.0|0.0"),
                     QStringLiteral("한빛 101 1203|010-24|-5000.0|0.0|0.0|0.0|0.0|0.0|-5000.0")}));
    QVERIFY(rows.at(5).startsWith(QStringLiteral("소수점|")));
    // Carried 300.1 = 4100 + 500 + 700 − 5000 + 0.1; balance 12300 = 13100 + 3500 + 700 − 5000,
    // with no double crumbs left from 소수점's 0.1 + 0.2 − 0.3.
    QCOMPARE(rows.at(6),
             QStringLiteral("[합 계]||300.1|10000.2|7000.0|8000.3|4200.0|1200.0|12300.0"));
    QVERIFY(m_env->prompt.shown.isEmpty());
}

void TestListUnCost::hideZero_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("totalBalance");
    // The balance of 소수점 is 0.1 + 0.2 - 0.3: exactly 0, so it is hidden.
    QTest::newRow("all customers")
        << QString()
        << QStringList{QStringLiteral("선금상사"), QStringLiteral("체적가"),
                       QStringLiteral("해지가"), QStringLiteral("한빛 101 1203"),
                       QStringLiteral("[합 계]")}
        << QStringLiteral("12300.0");
    // Looking up 빌딩 leaves its row and the total; hiding zeros then leaves the total alone, at
    // 0.0.
    QTest::newRow("only a zero balance")
        << QStringLiteral("빌딩") << QStringList{QStringLiteral("[합 계]")}
        << QStringLiteral("0.0");
}

void TestListUnCost::hideZero()
{
    QFETCH(QString, lookup);
    QFETCH(QStringList, names);
    QFETCH(QString, totalBalance);
    FrmListUnCost *w = open(kRows);
    QVERIFY(w);
    // Return in the lookup field lists only the matching customer; MaxRows 2 is that row plus the
    // total.
    if (!lookup.isEmpty()) {
        typeOver(w->htData, lookup);
        QTest::keyClick(w->htData, Qt::Key_Return);
        QCOMPARE(w->spList->MaxRows(), 2);
    }
    // The click alone re-lists the grid. It drops 빌딩 and 소수점, whose balances are 0, and the total
    // keeps 12300.0 because the hidden rows added nothing to it.
    QTest::mouseClick(w->chkZero, Qt::LeftButton);
    QVERIFY(w->chkZero->isChecked());
    QCOMPARE(gridColumn(w->spList, 1), names);
    QCOMPARE(SpreadGetText(w->spList, 9, w->spList->MaxRows()), totalBalance);
}

void TestListUnCost::noCustomers()
{
    // No rows are loaded, and the grid has no total row either. Toggling the check box keeps it
    // empty, with no prompt or notice.
    FrmListUnCost *w = open(nullptr);
    QVERIFY(w);
    QCOMPARE(w->spList->MaxRows(), 0);
    QTest::mouseClick(w->chkZero, Qt::LeftButton);
    QCOMPARE(w->spList->MaxRows(), 0);
    QVERIFY(m_env->prompt.shown.isEmpty());
    QVERIFY(m_env->prompt.notices.isEmpty());
}

// The total row adds the balances exactly and shows its sum also when it is
// beyond the largest amount one cell takes.
void TestListUnCost::totalBeyondOneAmount()
{
    QString rows = QStringLiteral("INSERT INTO custom (code, company, outcost, iselect) VALUES ");
    // Builds one INSERT of 11 customers, codes 30 to 40, each carrying 99999999999.9. The first
    // value gets no leading comma. Their sum is 11 × 99999999999.9 = 1099999999998.9.
    for (int i = 0; i < 11; ++i)
        rows += QStringLiteral("%1(%2, '거래처%2', 99999999999.9, 2)")
                    .arg(i ? QStringLiteral(", ") : QString())
                    .arg(30 + i);
    rows += QLatin1Char(';');
    // open takes a raw pointer, so the UTF-8 bytes are held in a named array that outlives the
    // call.
    const QByteArray sql = rows.toUtf8();
    FrmListUnCost *w = open(sql.constData());
    QVERIFY(w);
    SpreadGrid *g = w->spList;
    QCOMPARE(gridColumn(g, 1).last(), QStringLiteral("[합 계]"));
    const int total = g->MaxRows();
    // The outcost shows as carried (column 3) and as balance (column 9). The raw text keeps every
    // digit, and the shown text adds group separators.
    for (int col : {3, 9}) {
        QCOMPARE(SpreadGetText(g, col, total), QStringLiteral("1099999999998.9"));
        QCOMPARE(g->DisplayText(col, total), QStringLiteral("1,099,999,999,998.9"));
    }
}

void TestListUnCost::sumsReadIndexesAlone_data()
{
    QTest::addColumn<int>("work");
    QTest::addColumn<bool>("patched");
    // The numbers are the cases of the switch in the test below; works 3 and 4 differ only in the
    // two flags passed to UnCostReport.
    const std::pair<const char *, int> works[] = {{"partner balance", 0},
                                                  {"balance before a day", 1},
                                                  {"metered balance", 2},
                                                  {"unpaid report", 3},
                                                  {"unpaid report of one customer", 4}};
    // On a new database and on one of version 2 the start-up patch brought up.
    for (const bool patched : {false, true}) {
        // Each work runs once on each schema, making ten rows.
        for (const auto &[name, work] : works)
            QTest::addRow("%s%s", name, patched ? ", patched" : "") << work << patched;
    }
}

// Sums per customer read the customer's amounts from an index that holds
// them, never the rows themselves: a year's more data costs the report
// reading more index entries, not a row lookup for each.
void TestListUnCost::sumsReadIndexesAlone()
{
    QFETCH(int, work);
    QFETCH(bool, patched);
    loadRows(*m_env, kRows);
    if (patched) {
        // The schema goes back to version 2 and the upgrade must succeed, so the indexes checked
        // are the ones the upgrade path makes.
        takeSchemaBackTo(2);
        QVERIFY(DBVerUp());
    }
    const QString from = QStringLiteral("2026-03-01"), to = QStringLiteral("2026-03-31");
    const QStringList plan = plansOf([&] {
        switch (work) {
        case 0:
            PartnerBalance(1, 20).value();
            break;
        case 1:
            PartnerBalanceBefore(1, 20, from).value();
            break;
        case 2:
            GetVolumeUnCost(21).value();
            break;
        default:
            UnCostReport(from, to, work == 4, 21, work == 3).value();
        }
    });
    // Without a traced SELECT the loop below would pass with nothing checked.
    QVERIFY(!plan.isEmpty());
    // The tables summed, by name or by the aliases the statements give them.
    static const QRegularExpression summed(
        QStringLiteral("^(SCAN|SEARCH) (sale|buy|salevolume|vincost|bt|vb|vi|vd)\\b"));
    for (const QString &line : plan) {
        // A step fails when it scans or searches a summed table or alias without a covering index;
        // a plain index there still means reading rows. The whole plan is printed on failure.
        const bool readsRows = line.contains(summed) && !line.contains(QStringLiteral("COVERING"));
        QVERIFY2(!readsRows, qPrintable(plan.join(QStringLiteral("\n"))));
    }
}

QTEST_MAIN(TestListUnCost)
#include "tst_listuncost.moc"
