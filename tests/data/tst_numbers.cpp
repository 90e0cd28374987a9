// Amount rounding to 10 won and the registration-number check digits.
#include "data/modMainFunction.h"
#include "data/modMath.h"

#include <QtTest>

// Each `_data` slot fills a table of rows, and QtTest runs the slot of the same name once per row,
// reading the columns with `QFETCH`.
class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void roundByMode_data();
    void roundByMode();
    void roundAtDigits_data();
    void roundAtDigits();
    void idNumber_data();
    void idNumber();
    void bizNumber_data();
    void bizNumber();
};

void TestNumbers::roundByMode_data()
{
    // The `down`, `half` and `up` columns hold what modes 0, 1 and 2 of `RoundByMode` give when
    // rounding to 10 won.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("down");
    QTest::addColumn<double>("half");
    QTest::addColumn<double>("up");
    QTest::newRow("12,345") << 12345.0 << 12340.0 << 12350.0 << 12350.0;
    // Rounding up lifts any remainder in the ones place: 12341 goes to 12350, while half keeps
    // 12340.
    QTest::newRow("12,341") << 12341.0 << 12340.0 << 12340.0 << 12350.0;
    // The fraction below one won is dropped before the 10-won step, so even rounding up leaves
    // 12340.5 at 12340.
    QTest::newRow("less than a won dropped") << 12340.5 << 12340.0 << 12340.0 << 12340.0;
    QTest::newRow("15") << 15.0 << 10.0 << 20.0 << 20.0;
    // For negative amounts, down goes toward zero and half and up go away from zero: -15 gives
    // -10, -20 and -20.
    QTest::newRow("-15") << -15.0 << -10.0 << -20.0 << -20.0;
    QTest::newRow("-12,341") << -12341.0 << -12340.0 << -12340.0 << -12350.0;
    // The 0.9 is dropped first, which leaves a 4 in the ones place, so half gives -12340 and not
    // -12350.
    QTest::newRow("-12,344.9") << -12344.9 << -12340.0 << -12340.0 << -12350.0;
    QTest::newRow("909.09") << 909.09 << 900.0 << 910.0 << 910.0;
    QTest::newRow("multiple of 10") << 12340.0 << 12340.0 << 12340.0 << 12340.0;
    QTest::newRow("negative multiple") << -12340.0 << -12340.0 << -12340.0 << -12340.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << 0.0;
    // 90,000 x 0.7 / 100 is 629.9999999999999 as a double: the 15-digit text
    // reads 630 before the cut.
    QTest::newRow("binary noise") << 90000 * 0.7 / 100 << 630.0 << 630.0 << 630.0;
    // VAT of a total: 11,000 x 10 / 11 is 10,000 exactly after the text step.
    QTest::newRow("supply value") << 11000.0 * 10 / 11 << 10000.0 << 10000.0 << 10000.0;
    // A 12-digit amount is still whole in a double, so the ones place decides: 9 rounds half to
    // ...010 and up to ...020.
    QTest::newRow("large amount") << 123456789012.0 << 123456789010.0 << 123456789010.0
                                  << 123456789020.0;
}

void TestNumbers::roundByMode()
{
    QFETCH(double, value);
    QFETCH(double, down);
    QFETCH(double, half);
    QFETCH(double, up);
    QCOMPARE(RoundByMode(0, value), down);
    QCOMPARE(RoundByMode(1, value), half);
    QCOMPARE(RoundByMode(2, value), up);
    // A mode outside 0 to 2 gives 0 whatever the amount.
    QCOMPARE(RoundByMode(3, value), 0.0);
    QCOMPARE(RoundByMode(-1, value), 0.0);
    // A small negative amount cut to zero reads "0", never "-0".
    QCOMPARE(QString::number(RoundByMode(0, -5)), QStringLiteral("0"));
    // Half of -4 also gives zero, and it prints as plain "0".
    QCOMPARE(QString::number(RoundByMode(1, -4)), QStringLiteral("0"));
}

void TestNumbers::roundAtDigits_data()
{
    QTest::addColumn<int>("rule"); // 0 down, 1 half, 2 up
    QTest::addColumn<double>("value");
    // `digits` is the number of decimal places kept, and a negative count rounds left of the
    // point: -2 rounds 12350 at hundreds to 12400.
    QTest::addColumn<double>("digits");
    QTest::addColumn<double>("result");
    // 1.005 is held in binary just under 1.005, yet half must give 1.01, as the decimal text
    // reads.
    QTest::newRow("half of 1.005 at cents") << 1 << 1.005 << 2.0 << 1.01;
    QTest::newRow("half of 2.5 at won") << 1 << 2.5 << 0.0 << 3.0;
    QTest::newRow("half of -2.5 at won") << 1 << -2.5 << 0.0 << -3.0;
    QTest::newRow("half at hundreds") << 1 << 12350.0 << -2.0 << 12400.0;
    QTest::newRow("down at tenths") << 0 << 7.99 << 1.0 << 7.9;
    QTest::newRow("up at won, 0.1 dropped") << 2 << 7.1 << 0.0 << 8.0;
    // Only the first digit past the kept place lifts the value: 7.1 rises to 8, but 7.05, whose
    // first dropped digit is 0, stays 7.
    QTest::newRow("up at won, 0.05 dropped") << 2 << 7.05 << 0.0 << 7.0;
}

void TestNumbers::roundAtDigits()
{
    QFETCH(int, rule);
    QFETCH(double, value);
    QFETCH(double, digits);
    QFETCH(double, result);
    // Any rule other than 0 or 1 falls to `RoundUp`.
    const double got = rule == 0   ? RoundDown(value, digits)
                       : rule == 1 ? RoundHalf(value, digits)
                                   : RoundUp(value, digits);
    QCOMPARE(got, result);
}

void TestNumbers::idNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("13 digits") << QStringLiteral("9001011234568") << true;
    QTest::newRow("with separator") << QStringLiteral("900101-1234568") << true;
    QTest::newRow("other valid") << QStringLiteral("850315-2345678") << true;
    // A computed check of 10 must be written as 0, and one of 11 as 1.
    QTest::newRow("check 10 becomes 0") << QStringLiteral("9001011234030") << true;
    QTest::newRow("check 11 becomes 1") << QStringLiteral("900101-1234051") << true;
    QTest::newRow("wrong check digit") << QStringLiteral("900101-1234567") << false;
    QTest::newRow("12 characters") << QStringLiteral("900101123456") << false;
    QTest::newRow("15 characters") << QStringLiteral("900101-12345680") << false;
    QTest::newRow("letter") << QStringLiteral("900101-123456A") << false;
    // A leading dash makes 13 characters but only 12 digits, so it fails.
    QTest::newRow("sign") << QStringLiteral("-900101123456") << false;
    QTest::newRow("blank inside") << QStringLiteral("900101 123456 ") << false;
    // Fourteen digits are not the written form with its separator.
    QTest::newRow("14 digits") << QStringLiteral("90010111234568") << false;
    // A null string is rejected.
    QTest::newRow("empty") << QString() << false;
}

void TestNumbers::idNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IDNo_Check(text), valid);
}

void TestNumbers::bizNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("dashed") << QStringLiteral("123-45-67891") << true;
    // The dashes in the 3-2-5 form are optional; ten plain digits are accepted too.
    QTest::newRow("digits only") << QStringLiteral("1234567891") << true;
    // Spaces around the number are ignored, but blanks inside it are not.
    QTest::newRow("surrounding spaces") << QStringLiteral("  220-81-12341 ") << true;
    QTest::newRow("ninth digit 0") << QStringLiteral("101-81-00001") << true;
    QTest::newRow("changed last digit") << QStringLiteral("123-45-67892") << false;
    QTest::newRow("nine digits") << QStringLiteral("123-45-6789") << false;
    QTest::newRow("eleven digits") << QStringLiteral("123-45-678910") << false;
    QTest::newRow("letters") << QStringLiteral("AAA-AA-AAAAA") << false;
    // The letter O in place of the digit 0 is rejected.
    QTest::newRow("one letter") << QStringLiteral("123-45-6789O") << false;
    QTest::newRow("blank inside") << QStringLiteral("123 45 6789") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestNumbers::bizNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(BizNo_Check(text), valid);
}

QTEST_MAIN(TestNumbers)
#include "tst_numbers.moc"
