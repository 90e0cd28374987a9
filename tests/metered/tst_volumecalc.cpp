// The metered balance and the arithmetic of a monthly bill, without windows.
#include "MeteredFixture.h"

#include "data/modVolumeBalance.h"
#include "metered/modVolumeCalc.h"

// Runs the volume-billing arithmetic as a Qt test with no windows: each slot ending in _data
// supplies rows to the slot of the same name, and the plain slots (bill, months) check fixed cases
// directly.
class TestVolumeCalc : public QObject
{
    Q_OBJECT

private slots:
    void lateFee_data();
    void lateFee();
    void bill();
    void months();
    void balance_data();
    void balance();
};

// Columns, as the rows use them: method 0 charges nothing, 1 charges on the arrears and 2 charges
// on the last charge. mode 0 truncates to tens of won, 1 rounds half up and 2 rounds up. Any other
// mode gives 0. rate is a percentage and fee is the expected result.
void TestVolumeCalc::lateFee_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("arrears");
    QTest::addColumn<QString>("lastCharge");
    QTest::addColumn<QString>("fee");

    // Method 0 gives no fee, even with both arrears and a last charge on hand.
    QTest::newRow("none") << 0 << 1 << "3"
                          << "16000"
                          << "30000"
                          << "0";
    // 16,000 × 3.13 % = 500.8
    QTest::newRow("arrears truncated") << 1 << 0 << "3.13"
                                       << "16000"
                                       << "0"
                                       << "500";
    // 500.8 rounded half up at the tens is still 500, because the 0.8 won is far from the 5-won
    // halfway mark.
    QTest::newRow("arrears half up") << 1 << 1 << "3.13"
                                     << "16000"
                                     << "0"
                                     << "500";
    // Rounding up would give 510, but only 0.8 won falls below the tens, so the fee stays 500.
    QTest::newRow("arrears up, less than a won dropped") << 1 << 2 << "3.13"
                                                         << "16000"
                                                         << "0"
                                                         << "500";
    // 16,000 × 3.2 % = 512. Two whole won are cut off, so mode 2 raises it to 520.
    QTest::newRow("arrears up") << 1 << 2 << "3.2"
                                << "16000"
                                << "0"
                                << "520";
    // 12,345 × 2 % = 246.9; exactly 245 won rounds half up to 250
    QTest::newRow("half up at 246.9") << 1 << 1 << "2"
                                      << "12345"
                                      << "0"
                                      << "250";
    // 24,500 × 1 % = 245 exactly, which rounds half up to 250.
    QTest::newRow("exact half") << 1 << 1 << "1"
                                << "24500"
                                << "0"
                                << "250";
    // The same 245 truncated drops to 240.
    QTest::newRow("exact half truncated") << 1 << 0 << "1"
                                          << "24500"
                                          << "0"
                                          << "240";
    // Less than one won dropped is no reason to round up.
    QTest::newRow("up keeps a half won") << 1 << 2 << "1"
                                         << "101050"
                                         << "0"
                                         << "1010";
    // 101,100 × 1 % = 1,011. One whole won lies past the tens, so it rounds up to 1,020.
    QTest::newRow("up on one won") << 1 << 2 << "1"
                                   << "101100"
                                   << "0"
                                   << "1020";
    // Method 2 takes the rate of the last charge: 30,000 × 3 % = 900. The arrears only have to be
    // positive.
    QTest::newRow("last charge") << 2 << 1 << "3"
                                 << "16000"
                                 << "30000"
                                 << "900";
    // With no last charge there is nothing to take a percentage of, so the fee is 0.
    QTest::newRow("last charge, no last bill") << 2 << 1 << "3"
                                               << "16000"
                                               << "0"
                                               << "0";
    // Negative arrears (a credit) never draw a fee, with either method.
    QTest::newRow("credit pays nothing, arrears") << 1 << 1 << "3"
                                                  << "-3000"
                                                  << "0"
                                                  << "0";
    QTest::newRow("credit pays nothing, last charge") << 2 << 1 << "3"
                                                      << "-3000"
                                                      << "30000"
                                                      << "0";
    // Zero arrears also stop a method-2 fee, although a last charge exists.
    QTest::newRow("nothing owed") << 2 << 1 << "3"
                                  << "0"
                                  << "30000"
                                  << "0";
    // An unrecognised rounding mode yields 0 rather than an unrounded figure.
    QTest::newRow("unknown mode") << 1 << 7 << "3"
                                  << "16000"
                                  << "0"
                                  << "0";
    // A rate far beyond any percentage gives a fee at the end of the range,
    // which no bill may hold, never a wrapped figure.
    QTest::newRow("20-digit rate") << 1 << 1 << "12345678901234567890"
                                   << "16000"
                                   << "0"
                                   << "922337203685477.5807";
    // Saturation also holds for method 2 with truncation.
    QTest::newRow("20-digit rate, last charge") << 2 << 0 << "99999999999999999999"
                                                << "16000"
                                                << "30000"
                                                << "922337203685477.5807";
    // 16,000 × 100,000,000,000 / 100 = 16,000,000,000,000. This is large but still inside the
    // range, so it comes out exact rather than capped.
    QTest::newRow("100 billion percent") << 1 << 1 << "100000000000"
                                         << "16000"
                                         << "0"
                                         << "16000000000000";
}

// Both sides go through Money and toText(4), so the expected "500" and a computed 500.0000 compare
// as equal text.
void TestVolumeCalc::lateFee()
{
    QFETCH(int, method);
    QFETCH(int, mode);
    QFETCH(QString, rate);
    QFETCH(QString, arrears);
    QFETCH(QString, lastCharge);
    QFETCH(QString, fee);
    QCOMPARE(VolumeLateFee(method, mode, Money::fromText(rate), Money::fromText(arrears),
                           Money::fromText(lastCharge))
                 .toText(4),
             Money::fromText(fee).toText(4));
}

// Traces one whole bill. Usage is 150.5 − 120 = 30.5. The charge is 30.5 × 1,500 = 45,750. The
// late fee on 16,000 arrears at 3 % is 480. The total is 45,750 + 16,000 + 1,000 + 480 = 63,230.
void TestVolumeCalc::bill()
{
    VolumeBillInput in;
    in.previous = Money::fromText(QStringLiteral("120"));
    in.current = Money::fromText(QStringLiteral("150.5"));
    in.unitPrice = Money::fromText(QStringLiteral("1500"));
    in.arrears = Money::fromWon(16000);
    in.manage = Money::fromWon(1000);
    // An empty customer rate (Money()) falls back to the business rate of 3.
    in.rate = VolumeRate(Money(), Money::fromText(QStringLiteral("3")));
    in.method = DelayOnArrears;
    in.mathMode = 1;
    VolumeBillAmounts out = ComputeVolumeBill(in);
    QCOMPARE(out.usage.toText(1), QStringLiteral("30.5"));
    QCOMPARE(out.charge.toText(0), QStringLiteral("45750"));
    QCOMPARE(out.delay.toText(0), QStringLiteral("480"));
    QCOMPARE(out.total.toText(0), QStringLiteral("63230"));

    // A current reading below the previous one is raised to it: no usage,
    // but arrears, late fee and fee still stand.
    in.current = Money::fromWon(100);
    out = ComputeVolumeBill(in);
    // The current reading of 100 comes back as 120, the previous reading.
    QCOMPARE(out.current.toText(0), QStringLiteral("120"));
    QVERIFY(out.usage.isZero() && out.charge.isZero());
    // With no usage, 16,000 arrears + 1,000 fee + 480 late fee = 17,480.
    QCOMPARE(out.total.toText(0), QStringLiteral("17480"));

    // The customer's own rate wins over the business rate.
    QCOMPARE(VolumeRate(Money::fromWon(5), Money::fromWon(3)).toText(0), QStringLiteral("5"));
}

// Month steps wrap across the year in both directions, and malformed text gives an empty string.
// Dates convert between the four-digit-year form and the two-digit-year grid form. An empty start
// date is never judged to be after the end.
void TestVolumeCalc::months()
{
    QCOMPARE(PreviousBillingMonth(QStringLiteral("2026-01")), QStringLiteral("2025-12"));
    QCOMPARE(StepBillingMonth(QStringLiteral("2026-12"), 1), QStringLiteral("2027-01"));
    QCOMPARE(PreviousBillingMonth(QStringLiteral("x")), QString());
    QCOMPARE(VolumeGridDate(QStringLiteral("2026-11-21")), QStringLiteral("26-11-21"));
    QCOMPARE(VolumeDbDate(QStringLiteral("26-11-21")), QStringLiteral("2026-11-21"));
    QVERIFY(VolumeStartAfterEnd(QStringLiteral("26-12-20"), QStringLiteral("26-12-14")));
    QVERIFY(!VolumeStartAfterEnd(QString(), QStringLiteral("26-12-14")));
}

// Customers 10 to 13 come from the metered fixture, and 999 has no row. An empty nextStart means
// no next reading date is expected.
void TestVolumeCalc::balance_data()
{
    QTest::addColumn<qint64>("customer");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("nextStart");

    QTest::newRow("bills, collection and opening balance") << qint64(10) << "16000"
                                                           << "2026-11-21";
    QTest::newRow("bills only") << qint64(11) << "10000"
                                << "2026-11-19";
    QTest::newRow("paid ahead stays negative") << qint64(12) << "-3000"
                                               << "";
    QTest::newRow("nothing at all") << qint64(13) << "0"
                                    << "";
    QTest::newRow("no such customer") << qint64(999) << "0"
                                      << "";
}

// The extra row for customer 13 sums to 0.1 + 0.2 − 0.3 = 0, so any rounding drift would show in
// the "0" balance. found must be false only for the absent customer.
void TestVolumeCalc::balance()
{
    QFETCH(qint64, customer);
    QFETCH(QString, balance);
    QFETCH(QString, nextStart);
    TestEnv env;
    loadMeteredFixture(env,
                       // A later month counts too, and a bill without a
                       // reading date gives none; an odd decimal sums exactly.
                       "INSERT INTO salevolume (f_custom, imon, usebill, delay, manage, vdate) "
                       "VALUES (13, '2027-02', 0.1, 0.2, -0.3, '');");
    const VolumeUnCost got = GetVolumeUnCost(customer).value();
    QCOMPARE(got.balance.toText(4), Money::fromText(balance).toText(4));
    QCOMPARE(got.nextStartDate, nextStart);
    QCOMPARE(got.found, customer != 999);
}

QTEST_MAIN(TestVolumeCalc)
#include "tst_volumecalc.moc"
