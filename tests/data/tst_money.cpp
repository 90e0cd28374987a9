// Exact money: reading decimal text and doubles, writing text, arithmetic.
#include "data/Money.h"

#include <QtTest>

#include <limits>

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void fromText_data();
    void fromText();
    void beyondTheLimit_data();
    void beyondTheLimit();
    void toText_data();
    void toText();
    void arithmetic();
    void limit_data();
    void limit();
    void doublesAsThroughText();
};

// Units are 1/10,000 of a won: 20000 reads as 200000000, and 0.0001 as 1.
void TestMoney::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("units");
    QTest::newRow("empty is zero") << QString() << true << qint64(0);
    QTest::newRow("blank is zero") << QStringLiteral("  ") << true << qint64(0);
    QTest::newRow("whole") << QStringLiteral("20000") << true << qint64(200000000);
    // Group commas are skipped and the sign kept: -1,234 gives -12340000.
    QTest::newRow("grouped negative") << QStringLiteral("-1,234") << true << qint64(-12340000);
    QTest::newRow("decimals") << QStringLiteral("0.0001") << true << qint64(1);
    // 1.23455 is 12345.5 units, rounded half away from zero to 12346; the negative form goes to
    // -12346.
    QTest::newRow("fifth decimal rounds") << QStringLiteral("1.23455") << true << qint64(12346);
    QTest::newRow("negative rounds away") << QStringLiteral("-1.23455") << true << qint64(-12346);
    QTest::newRow("leading dot") << QStringLiteral(".5") << true << qint64(5000);
    QTest::newRow("plus sign") << QStringLiteral("+7") << true << qint64(70000);
    // Twelve nines times 10,000 is 9999999999990000, which still fits in 64 bits and reads
    // exactly.
    QTest::newRow("largest amount")
        << QStringLiteral("999999999999") << true << qint64(9999999999990000);
    // Exponents are accepted: 1.5e+3 is 1500 won, or 15000000 units.
    QTest::newRow("exponent") << QStringLiteral("1.5e+3") << true << qint64(15000000);
    // 5e-05 is half a unit, rounded up to 1.
    QTest::newRow("small exponent") << QStringLiteral("5e-05") << true << qint64(1);
    // Unreadable text gives 0 with ok set to false.
    QTest::newRow("letters") << QStringLiteral("12a") << false << qint64(0);
    QTest::newRow("sign only") << QStringLiteral("-") << false << qint64(0);
    QTest::newRow("two dots") << QStringLiteral("1.2.3") << false << qint64(0);
    // Leading zeros do not count towards the length, so these 19 characters read as 1 won.
    QTest::newRow("leading zeros are no magnitude")
        << QStringLiteral("0000000000000000001") << true << qint64(10000);
}

void TestMoney::beyondTheLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("negative");
    // "100000000000" is beyond the limit, while 999999999999 in fromText_data only checks its
    // units.
    QTest::newRow("12 digits") << QStringLiteral("100000000000") << false;
    QTest::newRow("14 digits and decimals") << QStringLiteral("99999999999999.9999") << false;
    QTest::newRow("15 digits") << QStringLiteral("999999999999999") << false;
    QTest::newRow("15 digits grouped") << QStringLiteral("999,999,999,999,999") << false;
    QTest::newRow("15 digits negative") << QStringLiteral("-999999999999999") << true;
    QTest::newRow("grouped with decimals") << QStringLiteral("1,234,567,890,123,456.78") << false;
    // Twenty digits cannot fit in 64-bit units, yet they must still read as beyond the limit with
    // the right sign.
    QTest::newRow("past 64 bits") << QStringLiteral("99999999999999999999") << false;
    QTest::newRow("40 digits negative grouped")
        << QStringLiteral("-1,000,000,000,000,000,000,000,000,000,000,000,000,000.5") << true;
    QTest::newRow("exponent") << QStringLiteral("1e+20") << false;
}

// A number beyond the limit reads as a number beyond it, whatever its length,
// never as 0 or as a failure a box might pass over.
void TestMoney::beyondTheLimit()
{
    QFETCH(QString, text);
    QFETCH(bool, negative);
    bool ok = false;
    const Money m = Money::fromText(text, &ok);
    QVERIFY(ok);
    QVERIFY(!m.inRange());
    QCOMPARE(m.units() < 0, negative);
    // Shown at the box's decimals it stays beyond, on its side of zero.
    const Money shown = m.rounded(0);
    QVERIFY(!shown.inRange());
    QCOMPARE(shown.units() < 0, negative);
}

void TestMoney::fromText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, units);
    // readOk starts as the opposite of the expected value, so the test proves fromText really sets
    // it.
    bool readOk = !ok;
    QCOMPARE(Money::fromText(text, &readOk).units(), units);
    QCOMPARE(readOk, ok);
}

void TestMoney::toText_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("zero") << qint64(0) << 0 << QStringLiteral("0") << QStringLiteral("0");
    // 12345670000 units is 1234567 won; the grouped form puts commas every three digits.
    QTest::newRow("million") << qint64(12345670000) << 0 << QStringLiteral("1234567")
                             << QStringLiteral("1,234,567");
    QTest::newRow("negative") << qint64(-25000000) << 0 << QStringLiteral("-2500")
                              << QStringLiteral("-2,500");
    // -5000 units is -0.5 won, rounded away from zero to -1.
    QTest::newRow("half won rounds away")
        << qint64(-5000) << 0 << QStringLiteral("-1") << QStringLiteral("-1");
    // -0.4999 won rounds to zero and is written "0", with no minus sign.
    QTest::newRow("small negative cut to zero")
        << qint64(-4999) << 0 << QStringLiteral("0") << QStringLiteral("0");
    // 1234.5678 at two decimals rounds to 1234.57.
    QTest::newRow("two decimals") << qint64(12345678) << 2 << QStringLiteral("1234.57")
                                  << QStringLiteral("1,234.57");
    QTest::newRow("four decimals")
        << qint64(-1) << 4 << QStringLiteral("-0.0001") << QStringLiteral("-0.0001");
    QTest::newRow("hundred") << qint64(1000000) << 0 << QStringLiteral("100")
                             << QStringLiteral("100");
}

void TestMoney::toText()
{
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(QString, plain);
    QFETCH(QString, grouped);
    const Money m = Money::fromUnits(units);
    QCOMPARE(m.toText(decimals), plain);
    QCOMPARE(m.toGrouped(decimals), grouped);
    // What is written reads back as the same amount at those decimals.
    QCOMPARE(Money::fromText(grouped).toText(decimals), plain);
}

void TestMoney::arithmetic()
{
    // Doubles read back through their decimal text: the binary noise of a
    // stored sum is gone.
    QCOMPARE(Money::fromDouble(0.1 + 0.2), Money::fromText(QStringLiteral("0.3")));
    // -1234.5678 keeps all four decimals as -12345678 units.
    QCOMPARE(Money::fromDouble(-1234.5678).units(), qint64(-12345678));
    QCOMPARE(Money::fromDouble(999999999999.0).toText(), QStringLiteral("999999999999"));
    QCOMPARE(Money::fromText(QStringLiteral("1234.5678")).toDouble(), 1234.5678);

    // Ten thousand additions of 0.1 stay exact.
    Money sum;
    for (int i = 0; i < 10000; ++i)
        sum += Money::fromText(QStringLiteral("0.1"));
    // 10,000 additions of 1,000 units make 10,000,000 units, exactly 1000 won.
    QCOMPARE(sum, Money::fromWon(1000));

    // Price times quantity, also at the edge of the range.
    QCOMPARE((Money::fromWon(1200) * Money::fromWon(3)).toText(), QStringLiteral("3600"));
    QCOMPARE((Money::fromText(QStringLiteral("0.0001")) * Money::fromText(QStringLiteral("0.5")))
                 .units(),
             qint64(1)); // 0.00005 kept at 1/10,000, half away from zero
    QCOMPARE((Money::fromWon(999999999999) * Money::fromWon(1)).toText(),
             QStringLiteral("999999999999"));
    // -1500 times 2.5 is -3750; the sign follows the usual rule for products.
    QCOMPARE((Money::fromWon(-1500) * Money::fromText(QStringLiteral("2.5"))).toText(),
             QStringLiteral("-3750"));

    // A default Money is zero.
    QVERIFY(Money::fromWon(1) > Money());
    QVERIFY(-Money::fromWon(1) < Money());
    QCOMPARE(Money::fromWon(5) - Money::fromWon(8), Money::fromWon(-3));
}

// Reading and writing doubles takes shortcuts for the common cases; each must
// give exactly what the way through decimal text gives.
void TestMoney::doublesAsThroughText()
{
    // The values cover negative zero, the 1e14 and 1e15 boundaries, a sum with binary noise, and
    // 4503599627370496, which is 2^52.
    const double values[] = {0,
                             -0.0,
                             1,
                             -1,
                             20000,
                             99999999999999.0,
                             1e14,
                             -1e14,
                             1e15,
                             0.5,
                             1234.5,
                             -0.0001,
                             1e-5,
                             0.1 + 0.2,
                             123456789012.3456,
                             4503599627370496.0};
    for (double v : values) {
        // The reference path is the double written with 15 significant digits and read as text.
        QCOMPARE(Money::fromDouble(v), Money::fromText(QString::number(v, 'g', 15)));
    }
    // The units sit around 2^53, beyond which a double no longer holds every integer.
    const qint64 units[] = {0,
                            1,
                            -1,
                            12345678,
                            -99999,
                            (qint64(1) << 53) - 1,
                            -((qint64(1) << 53) - 1),
                            qint64(1) << 53,
                            (qint64(1) << 53) + 1,
                            9999999999999999LL};
    for (qint64 u : units) {
        const Money m = Money::fromUnits(u);
        // The direct double must equal the text written at MaxDecimals and parsed.
        QCOMPARE(m.toDouble(), m.toText(Money::MaxDecimals).toDouble());
    }
}

void TestMoney::limit_data()
{
    // The column holds Money itself, so Money must be a type QMetaType knows.
    QTest::addColumn<Money>("value");
    QTest::addColumn<bool>("inRange");
    const Money max = Money::fromUnits(Money::MaxUnits);
    // big is one below the qint64 maximum, so adding, subtracting or multiplying it overflows 64
    // bits.
    const Money big = Money::fromUnits(std::numeric_limits<qint64>::max() - 1);
    QTest::newRow("largest amount") << max << true;
    QTest::newRow("largest negative amount") << -max << true;
    QTest::newRow("one unit beyond") << max + Money::fromUnits(1) << false;
    QTest::newRow("typed 12 digits") << Money::fromText(QStringLiteral("100000000000")) << false;
    // 5,000,000 times 20,000 won is 100,000,000,000 won, the same amount as the typed 12-digit
    // row.
    QTest::newRow("product beyond") << Money::fromWon(5000000) * Money::fromWon(20000) << false;
    // Beyond 64 bits nothing wraps round into a small or negative amount.
    QTest::newRow("sum past 64 bits") << big + big << false;
    QTest::newRow("difference past 64 bits") << -big - big << false;
    QTest::newRow("product past 64 bits") << big * Money::fromWon(1000) << false;
    // Negating the qint64 minimum has no 64-bit result; it must still read as out of range.
    QTest::newRow("negated smallest")
        << -Money::fromUnits(std::numeric_limits<qint64>::min()) << false;
}

void TestMoney::limit()
{
    QFETCH(Money, value);
    QFETCH(bool, inRange);
    QCOMPARE(value.inRange(), inRange);
    // An out-of-range value must still have units beyond ±MaxUnits, proving it never wrapped into
    // a small amount.
    if (!inRange)
        QVERIFY(value.units() > Money::MaxUnits || value.units() < -Money::MaxUnits);
}

// The money tests need no GUI, so the guiless main, with its core application object, is enough.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
