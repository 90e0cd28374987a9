// Trade row arithmetic and the save map, without the window.
#include "TestEnv.h"

#include "data/modMDB_Func.h"
#include "data/modTradeBalance.h"
#include "trade/modTradeCalc.h"

#include <QtTest>

// Registering the type lets QTest::addColumn and QFETCH carry a whole row of money values as one
// data column.
Q_DECLARE_METATYPE(TradeRowMoney)

namespace
{
// Wraps Money::fromWon, so each money value in the tables below can be written as a plain integer.
Money won(qint64 w)
{
    return Money::fromWon(w);
}

// Fills a TradeRowMoney in the order price, quantity, amount, discount, received, unpaid, balance.
// Quantity also goes through won, so a count of 3 is the Money value 3. Only payment-row cases
// pass payment as true.
TradeRowMoney row(qint64 price, qint64 qty, qint64 amount, qint64 dc, qint64 received,
                  qint64 unpaid, qint64 balance, bool payment = false)
{
    TradeRowMoney r;
    r.price = won(price);
    r.quantity = won(qty);
    r.amount = won(amount);
    r.discount = won(dc);
    r.received = won(received);
    r.unpaid = won(unpaid);
    r.balance = won(balance);
    r.paymentRow = payment;
    return r;
}

// Joins the seven money fields at four decimals with '|', so a failing QCOMPARE prints every field
// side by side. paymentRow is left out of the text and so is never compared.
QString show(const TradeRowMoney &r)
{
    return QStringList{r.price.toText(4),    r.quantity.toText(4), r.amount.toText(4),
                       r.discount.toText(4), r.received.toText(4), r.unpaid.toText(4),
                       r.balance.toText(4)}
        .join(QLatin1Char('|'));
}
} // namespace

class TestTradeCalc : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void saveMap_data();
    void saveMap();
    void staleRowIsNotOverwritten();
};

// Every step ends with unpaid = amount − discount − received and moves the
// running balance by the change of unpaid.
void TestTradeCalc::steps_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<TradeRowMoney>("before");
    QTest::addColumn<qint64>("value"); // typed value or product price
    QTest::addColumn<int>("extra");    // product: section*10 + partner kind; discount: kind
    QTest::addColumn<bool>("sale");
    QTest::addColumn<bool>("autoReceipt");
    QTest::addColumn<TradeRowMoney>("after");
    // cut is what TradeDiscountStep is expected to return; the other steps leave wasCut false.
    QTest::addColumn<bool>("cut");

    // An empty row with a running balance of 50,000, so each product case shows how far the
    // balance moves from that base.
    const TradeRowMoney fresh = row(0, 0, 0, 0, 0, 0, 50000);
    QTest::newRow("product on a new row, automatic receipt")
        << "product" << fresh << qint64(20000) << 0 << true << true
        << row(20000, 1, 20000, 0, 20000, 0, 50000) << false;
    // Without automatic receipt, unpaid takes the whole 20,000 and the balance goes from 50,000 to
    // 70,000.
    QTest::newRow("product on a new row, receipt by hand")
        << "product" << fresh << qint64(20000) << 0 << true << false
        << row(20000, 1, 20000, 0, 0, 20000, 70000) << false;
    // extra 1 is section 0 and partner kind 1: a gas product leaves price and amount at 0, while
    // quantity still becomes 1.
    QTest::newRow("metered customer keeps the price of gas")
        << "product" << fresh << qint64(20000) << 1 << true << true << row(0, 1, 0, 0, 0, 0, 50000)
        << false;
    // extra 11 is section 1 and kind 1: a facility product takes its price of 20,000 even for this
    // customer.
    QTest::newRow("metered customer takes a facility price")
        << "product" << fresh << qint64(20000) << 11 << true << true
        << row(20000, 1, 20000, 0, 20000, 0, 50000) << false;
    // With sale false and kind 1, the price is taken, so the kind-1 rule shown above holds for
    // sales only.
    QTest::newRow("supplier of kind 1 takes the price of gas")
        << "product" << fresh << qint64(20000) << 1 << false << false
        << row(20000, 1, 20000, 0, 0, 20000, 70000) << false;
    // Chosen again: the balance moves by the change only, not by the whole
    // new unpaid amount.
    QTest::newRow("product chosen again, receipt by hand")
        << "product" << row(20000, 2, 40000, 0, 0, 40000, 90000) << qint64(25000) << 0 << true
        << false << row(25000, 2, 50000, 0, 0, 50000, 100000) << false;
    // Unpaid goes from 40,000 to 0, so the balance falls by 40,000 from 90,000 to 50,000, and
    // received takes the whole new amount of 50,000.
    QTest::newRow("product chosen again after receipt by hand, automatic receipt")
        << "product" << row(20000, 2, 40000, 0, 0, 40000, 90000) << qint64(25000) << 0 << true
        << true << row(25000, 2, 50000, 0, 50000, 0, 50000) << false;
    // Amount = 1,200 × 3 = 3,600; unpaid rises by 600, so the balance goes from 10,000 to 10,600.
    QTest::newRow("price of a row of three")
        << "price" << row(1000, 3, 3000, 0, 0, 3000, 10000) << qint64(1200) << 0 << true << false
        << row(1200, 3, 3600, 0, 0, 3600, 10600) << false;
    // Amount = 1,200 × 5 = 6,000; unpaid rises by 2,400, so the balance goes from 10,600 to
    // 13,000.
    QTest::newRow("quantity three to five")
        << "quantity" << row(1200, 3, 3600, 0, 0, 3600, 10600) << qint64(5) << 0 << true << false
        << row(1200, 5, 6000, 0, 0, 6000, 13000) << false;
    // The quantity 0 is stored as 1, so the amount becomes 1,500, automatic receipt takes all of
    // it, and the balance stays 0.
    QTest::newRow("quantity 0 becomes 1")
        << "quantity" << row(1500, 4, 6000, 0, 6000, 0, 0) << qint64(0) << 0 << true << true
        << row(1500, 1, 1500, 0, 1500, 0, 0) << false;
    // The typed 15,000 is cut to the amount of 10,000. Unpaid drops from 9,500 to 0, the balance
    // falls by the same 9,500, and the step reports the cut.
    QTest::newRow("discount above the amount is cut")
        << "discount" << row(10000, 1, 10000, 500, 0, 9500, 9500) << qint64(15000) << 0 << true
        << false << row(10000, 1, 10000, 10000, 0, 0, 0) << true;
    // Under automatic receipt, received follows amount minus discount (10,000 − 1,000 = 9,000), so
    // unpaid stays 0.
    QTest::newRow("discount under automatic receipt")
        << "discount" << row(10000, 1, 10000, 0, 10000, 0, 0) << qint64(1000) << 0 << true << true
        << row(10000, 1, 10000, 1000, 9000, 0, 0) << false;
    // Emptying received leaves unpaid at 5,000, which moves the balance up by 5,000. This step
    // takes no automatic-receipt flag.
    QTest::newRow("received emptied")
        << "received" << row(5000, 1, 5000, 0, 5000, 0, 0) << qint64(0) << 0 << true << true
        << row(5000, 1, 5000, 0, 0, 5000, 5000) << false;
    // A typed received value of 3,000 is kept even under automatic receipt, which leaves 2,000
    // unpaid.
    QTest::newRow("received typed under automatic receipt")
        << "received" << row(5000, 1, 5000, 0, 5000, 0, 0) << qint64(3000) << 0 << true << true
        << row(5000, 1, 5000, 0, 3000, 2000, 2000) << false;
    // A payment row: amount = balance before (120,000), unpaid = balance
    // after. Its received amount is never filled in automatically, and its
    // discount may exceed the amount column.
    QTest::newRow("payment row discount, automatic receipt")
        << "discount" << row(0, 0, 120000, 1000, 50000, 69000, 69000, true) << qint64(2000) << 4
        << true << true << row(0, 0, 120000, 2000, 50000, 68000, 68000, true) << false;
    // Kind 4 marks the payment row. A discount of 5,000 on an amount of 1,000 is not cut, so
    // unpaid becomes −4,000 and cut stays false.
    QTest::newRow("payment row discount above the balance")
        << "discount" << row(0, 0, 1000, 0, 0, 1000, 1000, true) << qint64(5000) << 4 << true
        << true << row(0, 0, 1000, 5000, 0, -4000, -4000, true) << false;
    // Unpaid = 120,000 − 1,000 − 60,000 = 59,000; the balance moves down by the same 10,000.
    QTest::newRow("payment row received")
        << "received" << row(0, 0, 120000, 1000, 50000, 69000, 69000, true) << qint64(60000) << 4
        << true << true << row(0, 0, 120000, 1000, 60000, 59000, 59000, true) << false;
}

// Dispatches on the step name. For a product, extra is split into section = extra / 10 and partner
// kind = extra % 10, so 11 gives section 1 and kind 1. Any other name runs the received step.
void TestTradeCalc::steps()
{
    QFETCH(QString, step);
    QFETCH(TradeRowMoney, before);
    QFETCH(qint64, value);
    QFETCH(int, extra);
    QFETCH(bool, sale);
    QFETCH(bool, autoReceipt);
    QFETCH(TradeRowMoney, after);
    QFETCH(bool, cut);

    TradeRowMoney r = before;
    bool wasCut = false;
    if (step == QLatin1String("product"))
        TradeProductStep(r, TradeProductPick{won(value), extra / 10}, sale, extra % 10,
                         autoReceipt);
    else if (step == QLatin1String("price"))
        TradePriceStep(r, won(value), autoReceipt);
    else if (step == QLatin1String("quantity"))
        TradeQuantityStep(r, won(value), autoReceipt);
    else if (step == QLatin1String("discount"))
        wasCut = TradeDiscountStep(r, won(value), extra, autoReceipt);
    else
        TradeReceivedStep(r, won(value));
    // The rows are compared as text, so a mismatch shows all seven fields.
    QCOMPARE(show(r), show(after));
    QCOMPARE(wasCut, cut);
}

// For each grid column, lists the fields its update statement sets, in order. Column 7, the
// amount, builds no statement in either table.
void TestTradeCalc::saveMap_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("sets");
    const QString product =
        QStringLiteral("ikind, f_progas, basecost, tcost, uncost, icount, incost");
    for (int mode : {1, 0}) {
        const char *m = mode ? "sale" : "buy";
        // Purchases store their paid amount with every money edit, and a
        // discount never writes tcost (column 7 is a balance on payment rows).
        QTest::addRow("%s date", m) << mode << 1 << QStringLiteral("sdate");
        QTest::addRow("%s product", m) << mode << 3 << product;
        QTest::addRow("%s price", m)
            << mode << 5 << QStringLiteral("basecost, tcost, uncost, incost");
        QTest::addRow("%s quantity", m)
            << mode << 6 << QStringLiteral("icount, tcost, uncost, incost");
        QTest::addRow("%s discount", m) << mode << 8 << QStringLiteral("idc, uncost, incost");
        QTest::addRow("%s received", m) << mode << 9 << QStringLiteral("incost, uncost");
        QTest::addRow("%s staff", m) << mode << 11 << QStringLiteral("f_staff");
        QTest::addRow("%s remark", m) << mode << 12 << QStringLiteral("bigo");
        // An empty sets string means the statement's sql must be empty.
        QTest::addRow("%s amount never saved", m) << mode << 7 << QString();
    }
}

// Builds the expected "UPDATE table SET a = ?, b = ? WHERE code = ?" from sets. The values hold
// one bind per set field, with the row code 42 last.
void TestTradeCalc::saveMap()
{
    QFETCH(int, mode);
    QFETCH(int, col);
    QFETCH(QString, sets);
    TradeCells cells;
    // A two-digit-year date, so the date column case can check that it is stored as 2010-07-26.
    cells[tgDate] = QStringLiteral("10-07-26");
    // With no stored row passed, the WHERE clause holds only the code, as the comparison below
    // expects.
    const TradeStatement st = TradeUpdateStatement(mode, col, 42, cells, nullptr);
    if (sets.isEmpty()) {
        QVERIFY(st.sql.isEmpty());
        return;
    }
    QStringList expected;
    for (const QString &c : sets.split(QStringLiteral(", ")))
        expected << c + QStringLiteral(" = ?");
    QCOMPARE(st.sql, QStringLiteral("UPDATE %1 SET %2 WHERE code = ?")
                         .arg(mode ? QStringLiteral("sale") : QStringLiteral("buy"),
                              expected.join(QStringLiteral(", "))));
    QCOMPARE(st.values.size(), expected.size() + 1);
    QCOMPARE(st.values.last().toLongLong(), qint64(42));
    if (col == 1)
        QCOMPARE(st.values.first().toString(), QStringLiteral("2010-07-26"));
}

// A money edit goes through only while the row still holds what this window
// read; another workstation's change is kept.
void TestTradeCalc::staleRowIsNotOverwritten()
{
    // A local TestEnv, because this class has no init to make one.
    TestEnv env;
    TradeCells cells;
    cells[tgDate] = QStringLiteral("26-12-14");
    cells[tgPartnerCode] = QStringLiteral("1");
    cells[tgKind] = QStringLiteral("0");
    cells[tgProductCode] = QStringLiteral("2");
    cells[tgPrice] = QStringLiteral("1000.5");
    cells[tgQuantity] = QStringLiteral("2");
    cells[tgAmount] = QStringLiteral("2001");
    cells[tgUnpaid] = QStringLiteral("2001");
    cells[tgStaffCode] = QStringLiteral("00");
    cells[tgRemark] = QStringLiteral("it's");
    const TradeStatement ins = TradeInsertStatement(1, cells);
    QCOMPARE(ExecSQLBind(ins.sql, ins.values), 1L);
    const qint64 code = LastIdentity();
    // Read back as one text: the date 26-12-14 is stored as 2026-12-14, and the decimal price and
    // the quote in the remark survive binding.
    QCOMPARE(GetValue(QStringLiteral("SELECT sdate || '|' || basecost || '|' || bigo FROM sale "
                                     "WHERE code = ?"),
                      {code})
                 .value()
                 .toString(),
             QStringLiteral("2026-12-14|1000.5|it's"));
    TradeStoredRow stored;
    // Column 0 records every inserted value as the row this window read; later money edits are
    // checked against it.
    TradeStoreWritten(stored, 0, cells);

    cells[tgQuantity] = QStringLiteral("3");
    cells[tgAmount] = QStringLiteral("3001.5");
    cells[tgUnpaid] = QStringLiteral("3001.5");
    // Passing the stored row ties the update to it; one row changes because the row still holds
    // what was written.
    TradeStatement up = TradeUpdateStatement(1, tgQuantity, code, cells, &stored);
    QCOMPARE(ExecSQLBind(up.sql, up.values), 1L);
    // The stored copy must follow each write, so that it now holds quantity 3.
    TradeStoreWritten(stored, tgQuantity, cells);
    QCOMPARE(stored.icount, won(3));

    // Another workstation changes the price.
    QVERIFY(ExecSQL(QStringLiteral("UPDATE sale SET basecost = 900 WHERE code = %1").arg(code)) ==
            1);
    cells[tgQuantity] = QStringLiteral("4");
    up = TradeUpdateStatement(1, tgQuantity, code, cells, &stored);
    // The price no longer matches the stored copy, so no row changes and the database keeps
    // quantity 3 and price 900.
    QCOMPARE(ExecSQLBind(up.sql, up.values), 0L);
    QCOMPARE(GetValue(QStringLiteral("SELECT icount || '|' || basecost FROM sale WHERE code = ?"),
                      {code})
                 .value()
                 .toString(),
             QStringLiteral("3.0|900.0"));
    // Remark and staff write one column whatever the row holds.
    cells[tgRemark] = QStringLiteral("late");
    // A remark update writes even though the stored copy is now stale.
    up = TradeUpdateStatement(1, tgRemark, code, cells, &stored);
    QCOMPARE(ExecSQLBind(up.sql, up.values), 1L);
}

// Supplies main with an application object for this test class.
QTEST_MAIN(TestTradeCalc)
#include "tst_tradecalc.moc"
