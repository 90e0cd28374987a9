// The partner balance and the per-partner movement that list queries join.
#include "TestEnv.h"

#include "data/modMDB_Func.h"
#include "data/modTradeBalance.h"
#include "data/Recordset.h"

#include <QtTest>

class TestTradeBalance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void balance_data();
    void balance();
    void movementMatchesBalance();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestTradeBalance::init()
{
    m_env = std::make_unique<TestEnv>();
    // Customers 10 (opening 1,000.5), 11 (no rows), 12 (rows only);
    // suppliers 20 and 21.
    const QStringList sql = {
        QStringLiteral("INSERT INTO custom (code, company, outcost) VALUES (10, 'A', 1000.5), "
                       "(11, 'B', 7000), (12, 'C', 0)"),
        QStringLiteral("INSERT INTO buystation (code, company, outcost) VALUES (20, 'S', -300), "
                       "(21, 'T', 0)"),
        // Customer 10: a gas row, a facility row of another year, a payment
        // row (uncost as a payment row stores it, never counted) and a new
        // row with product 2.
        QStringLiteral("INSERT INTO sale (sdate, f_custom, ikind, f_progas, tcost, idc, incost, "
                       "uncost) VALUES "
                       "('2026-12-14', 10, 0, 5, 20000, 500, 10000, 9500), "
                       "('2019-01-02', 10, 1, 6, 0.1, 0, 0.2, -0.1), "
                       "('2026-12-01', 10, 4, 1, 0, 1000, 50000, 999999), "
                       "('2026-12-14', 10, 0, 2, 0, 0, 0, 0), "
                       "('2026-12-14', 12, 0, 5, 0.7, 0.1, 0.2, 123)"),
        QStringLiteral("INSERT INTO buy (sdate, f_buystation, ikind, f_progas, tcost, idc, incost, "
                       "uncost) VALUES ('2026-11-30', 20, 0, 5, 3000, 0, 1000, 77), "
                       "('2026-12-14', 20, 4, 1, 0, 0, 500, 5)"),
    };
    for (const QString &s : sql)
        QVERIFY2(ExecSQL(s) > 0, qPrintable(s));
}

void TestTradeBalance::cleanup()
{
    m_env.reset();
}

void TestTradeBalance::balance_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("partner");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");
    // 1000.5 + 20000 - 500 - 10000 + 0.1 - 0.2 - 1000 - 50000
    QTest::newRow("customer with rows of every kind")
        << 1 << qint64(10) << true << QStringLiteral("-40499.6");
    QTest::newRow("customer without rows: opening balance")
        << 1 << qint64(11) << true << QStringLiteral("7000");
    QTest::newRow("decimals sum exactly") << 1 << qint64(12) << true << QStringLiteral("0.4");
    QTest::newRow("missing customer") << 1 << qint64(99) << false << QStringLiteral("0");
    QTest::newRow("supplier") << 0 << qint64(20) << true << QStringLiteral("1200");
    QTest::newRow("supplier without rows") << 0 << qint64(21) << true << QStringLiteral("0");
    // A customer code is no supplier code.
    QTest::newRow("customer code in purchase mode")
        << 0 << qint64(10) << false << QStringLiteral("0");
}

void TestTradeBalance::balance()
{
    QFETCH(int, mode);
    QFETCH(qint64, partner);
    QFETCH(bool, found);
    QFETCH(QString, expected);
    bool wasFound = !found;
    QCOMPARE(PartnerBalance(mode, partner, &wasFound).value().toText(4),
             Money::fromText(expected).toText(4));
    QCOMPARE(wasFound, found);
}

void TestTradeBalance::movementMatchesBalance()
{
    // A list query joins the movement to the partner table; opening balance
    // plus movement is the balance for every partner, with or without rows.
    for (int mode : {1, 0}) {
        Recordset rs;
        const QString sql = QStringLiteral("SELECT c.code, c.outcost, m.movement_units FROM %1 c "
                                           "LEFT JOIN (%2) m ON m.pcode = c.code ORDER BY c.code")
                                .arg(PartnerTable(mode), PartnerMovementSql(mode));
        QVERIFY(OpenRecordset(rs, sql).value() > 0);
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint64 code = rs.Fields(0).toLongLong();
            const Money balance =
                Money::fromDouble(rs.Fields(1).toDouble()) + MovementFromField(rs.Fields(2));
            QCOMPARE(balance, PartnerBalance(mode, code).value());
        }
    }
}

QTEST_GUILESS_MAIN(TestTradeBalance)
#include "tst_tradebalance.moc"
