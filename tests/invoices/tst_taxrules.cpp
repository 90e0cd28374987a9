// The tax-invoice rules without a window: exact VAT rounding, the amounts of
// a line per VAT mode, the blank count and the printed won amounts, and the
// numbering and storing of invoices on the database.
#include "data/modMainFunction.h"
#include "invoices/modTaxInvoice.h"
#include "invoices/modTaxPrint.h"
#include "TestEnv.h"

#include "../trade/TradeFixture.h"

#include <QtTest>

// Checks the tax-invoice rules through their free functions and the database, with no window. Each
// data-driven slot pairs with its _data table, and the database slots each build a fresh TestEnv.
class TestTaxRules : public QObject
{
    Q_OBJECT
private slots:
    void roundByMode_data();
    void roundByMode();
    void lineByMode_data();
    void lineByMode();
    void blankAndTotal_data();
    void blankAndTotal();
    void proposal_data();
    void proposal();
    void storeAndDelete();
    void storeRefusals_data();
    void storeRefusals();
};

// Each row rounds value × num / den to a multiple of 10 won by mode: 0 cuts toward zero, 1 rounds
// half away from zero, 2 rounds up. For example 12345 × 10/11 = 11222.72…, which gives 11220 cut
// or half and 11230 up.
void TestTaxRules::roundByMode_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("11000 x10/11 cut") << "11000" << 10 << 11 << 0 << "10000";
    QTest::newRow("1005 x10/11 cut") << "1005" << 10 << 11 << 0 << "910";
    QTest::newRow("12345 x10/11 half") << "12345" << 10 << 11 << 1 << "11220";
    QTest::newRow("12345 x10/11 up") << "12345" << 10 << 11 << 2 << "11230";
    QTest::newRow("12345 /10 cut") << "12345" << 1 << 10 << 0 << "1230";
    QTest::newRow("12345 /10 half") << "12345" << 1 << 10 << 1 << "1230";
    // Rounding up only lifts a whole won beyond the tens. 10000.5 keeps 10000, while 10001 goes to
    // 10010.
    QTest::newRow("up needs a whole won") << "10000.5" << 1 << 1 << 2 << "10000";
    QTest::newRow("up from one won") << "10001" << 1 << 1 << 2 << "10010";
    QTest::newRow("half of 15 up") << "15" << 1 << 1 << 1 << "20";
    // The sign is kept and rounding works on the magnitude: -15 rounded half goes to -20, and -19
    // cut goes to -10.
    QTest::newRow("negative half away") << "-15" << 1 << 1 << 1 << "-20";
    QTest::newRow("negative cut toward zero") << "-19" << 1 << 1 << 0 << "-10";
    // 0.1 + 0.2 in double lands just below 0.3; the exact amount does not.
    QTest::newRow("exact tenth") << "110" << 10 << 11 << 0 << "100";
    // A mode outside 0 to 2 yields zero, not a rounded amount.
    QTest::newRow("unknown mode") << "12345" << 1 << 1 << 3 << "0";
}

// Amounts go in and come out as text through Money, so the comparison is on the exact decimal and
// never on a double.
void TestTaxRules::roundByMode()
{
    QFETCH(QString, value);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QCOMPARE(RoundByMode(mode, Money::fromText(value), num, den).toText(), expected);
}

// Each row gives a VAT mode, a rounding mode, the line total and the listed supply. expected holds
// price, amount and tax joined by spaces.
void TestTaxRules::lineByMode_data()
{
    QTest::addColumn<int>("vatMode");
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("listSupply");
    QTest::addColumn<QString>("expected"); // price amount tax
    QTest::newRow("as listed, exempt") << 0 << 0 << "1005"
                                       << "1005"
                                       << "1005 1005 0";
    // Mode 0 takes the listed supply as the amount and the rest of the total as tax: 1005 − 910 =
    // 95. When the supply equals the total, the tax is 0.
    QTest::newRow("as listed, taxable") << 0 << 0 << "1005"
                                        << "910"
                                        << "1005 910 95";
    // Mode 1 splits the total itself: 11000 × 10/11 = 10000 supply, which leaves 1000 tax.
    QTest::newRow("split again") << 1 << 0 << "11000"
                                 << "11000"
                                 << "11000 10000 1000";
    // Mode 2 treats the total as the supply and adds a tenth on top. 12345 / 10 = 1234.5 is cut to
    // 1230, giving a price of 13575. Rounded up, the tax is 1240 and the price 13585.
    QTest::newRow("added on top") << 2 << 0 << "12345"
                                  << "11220"
                                  << "13575 12345 1230";
    QTest::newRow("added on top, up") << 2 << 2 << "12345"
                                      << "11230"
                                      << "13585 12345 1240";
}

void TestTaxRules::lineByMode()
{
    QFETCH(int, vatMode);
    QFETCH(int, round);
    QFETCH(QString, total);
    QFETCH(QString, listSupply);
    QFETCH(QString, expected);
    const TaxLineAmounts a =
        TaxLineByMode(vatMode, Money::fromText(total), Money::fromText(listSupply), round);
    QCOMPARE(QStringList({a.price.toText(), a.amount.toText(), a.tax.toText()}).join(u' '),
             expected);
}

// The blank count is eleven less the characters of the supply text. 1234560 has seven characters
// and leaves 4. 0 leaves 10. 12345.5 also has seven characters with its point and leaves 4.
void TestTaxRules::blankAndTotal_data()
{
    QTest::addColumn<QString>("supply");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<int>("blank");
    QTest::addColumn<QString>("total");
    // 1234560 + 123456 = 1358016, printed with group commas and the won sign.
    QTest::newRow("seven digits") << "1234560"
                                  << "123456" << 4 << "  1,358,016₩";
    QTest::newRow("zero") << "0"
                          << "0" << 10 << "          0₩";
    // 12345.5 + 1234.5 = 13580, so the decimals are gone in the sum before it is printed.
    QTest::newRow("decimals count") << "12345.5"
                                    << "1234.5" << 4 << "     13,580₩";
}

void TestTaxRules::blankAndTotal()
{
    QFETCH(QString, supply);
    QFETCH(QString, vat);
    QFETCH(int, blank);
    QFETCH(QString, total);
    QCOMPARE(TaxBlankCount(Money::fromText(supply)), blank);
    // Right-aligned in twelve bytes, the sign counted as one.
    QCOMPARE(TaxGrandTotal(Money::fromText(supply) + Money::fromText(vat)), total);
}

// Each row lists existing taxlist_m rows as serial, book and issue number. expected is the
// proposed next serial, book and issue, zero-padded to six and three digits.
void TestTaxRules::proposal_data()
{
    QTest::addColumn<QString>("rows"); // taxsn bookno issueno; ...
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "000001 001 001";
    QTest::newRow("serial 41") << "41 1 5"
                               << "000042 001 006";
    // Issue 999 fills a book, so the next proposal opens book 4 at issue 001.
    QTest::newRow("book full") << "7 3 998; 8 3 999"
                               << "000009 004 001";
    // The highest book decides the issue number. Book 3 holds issue 1, so the proposal is 002
    // although book 2 went up to 50.
    QTest::newRow("book 3 started") << "1 2 50; 2 3 1"
                                    << "000003 003 002";
    // Book 0 counts as no book yet, which gives book 001 at issue 001.
    QTest::newRow("book 0") << "5 0 0"
                            << "000006 001 001";
    // Padding only widens a number, so serial 1000000 and book 1000 print whole.
    QTest::newRow("past six digits") << "999999 1000 1"
                                     << "1000000 1000 002";
}

// A fresh TestEnv starts with an empty taxlist_m. Rows are inserted with codes 1, 2, … so that
// each has its own key.
void TestTaxRules::proposal()
{
    QFETCH(QString, rows);
    QFETCH(QString, expected);
    TestEnv env;
    int n = 0;
    for (const QString &row : rows.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = row.split(u' ', Qt::SkipEmptyParts);
        QVERIFY(ExecSQLBind(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno) "
                                           "VALUES (?, ?, ?, ?)"),
                            {QString::number(++n), f[0].toInt(), f[1].toInt(), f[2].toInt()}) == 1);
    }
    // ProposeTaxSerial reads the table as the inserts left it, and value() unwraps its result.
    const TaxSerial s = ProposeTaxSerial().value();
    QCOMPARE(QStringList({s.serial, s.book, s.number}).join(u' '), expected);
}

namespace
{
// Builds an invoice for the given sales with one line of 11000, split by mode 1 into 10000 supply
// and 1000 tax. The serial and the issue number take the same value, with book 1 and customer
// C010.
TaxInvoice invoiceOf(qint64 serial, const QList<qint64> &sales)
{
    TaxInvoice inv;
    inv.taxsn = serial;
    inv.bookno = 1;
    inv.issueno = serial;
    inv.ccode = QStringLiteral("C010");
    inv.issuedate = QStringLiteral("2026-12-14");
    inv.issfdate = QStringLiteral("2026-12-14");
    TaxInvoiceLine line;
    line.pname = QStringLiteral("LPG 20kg");
    line.amounts = TaxLineByMode(1, Money::fromWon(11000), Money(), 0);
    line.saleCodes = sales;
    inv.lines << line;
    return inv;
}
} // namespace

// Stores two invoices over three sales, then deletes the first. It checks the returned codes, the
// marks on the sales and the stored header.
void TestTaxRules::storeAndDelete()
{
    TestEnv env;
    loadTradeFixture(env, "INSERT INTO sale (code, sdate, f_custom, f_progas, tcost) VALUES "
                          "(1, '2026-12-01', 10, 5, 11000), (2, '2026-12-02', 10, 5, 11000), "
                          "(3, '2026-12-03', 10, 5, 11000);");
    QString first, second;
    // On success the new invoice code comes back through the string argument. storeRefusals shows
    // that it stays empty on a refusal.
    QCOMPARE(StoreTaxInvoice(invoiceOf(1, {1, 2}), first), TaxStoreResult::Stored);
    QCOMPARE(StoreTaxInvoice(invoiceOf(2, {3}), second), TaxStoreResult::Stored);
    // The day's counter goes on; both codes carry today's date.
    QCOMPARE(first, QStringLiteral("261214000001"));
    QCOMPARE(second, QStringLiteral("261214000002"));
    // Each sale is marked with the code of the invoice that holds it: sales 1 and 2 with the
    // first, sale 3 with the second.
    QCOMPARE(GetValue(QStringLiteral("SELECT group_concat(taxlist, ' ') FROM (SELECT taxlist "
                                     "FROM sale ORDER BY code)"))
                 .value()
                 .toString(),
             first + u' ' + first + u' ' + second);
    // Blank 6 follows from the supply 10000: five digits under eleven.
    QCOMPARE(
        GetValue(QStringLiteral("SELECT taxtype || ' ' || blank FROM taxlist_m WHERE code = ?"),
                 {first})
            .value()
            .toString(),
        QStringLiteral("1 6"));

    // A delete frees exactly its sales.
    QVERIFY(DeleteTaxInvoice(first));
    // group_concat joins the two freed, empty marks and the second code with single spaces, hence
    // the two leading spaces.
    QCOMPARE(GetValue(QStringLiteral("SELECT group_concat(taxlist, ' ') FROM (SELECT taxlist "
                                     "FROM sale ORDER BY code)"))
                 .value()
                 .toString(),
             QStringLiteral("  ") + second);
    QCOMPARE(CountRows(QStringLiteral("taxlist_d"), QStringLiteral("code = ?"), {first}).value(),
             0L);
    QCOMPARE(CountRows(QStringLiteral("taxlist_m"), QStringLiteral("code = ?"), {first}).value(),
             0L);
    // No prompt was shown while storing or deleting.
    QVERIFY(env.prompt.shown.isEmpty());
}

// Each row changes the database through a separate connection before storing, as another
// workstation would, and names the refusal expected.
void TestTaxRules::storeRefusals_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<int>("result");
    QTest::newRow("sale invoiced elsewhere")
        << "UPDATE sale SET taxlist = 'X' WHERE code = 2" << int(TaxStoreResult::SalesChanged);
    QTest::newRow("sale deleted elsewhere")
        << "DELETE FROM sale WHERE code = 2" << int(TaxStoreResult::SalesChanged);
    QTest::newRow("number taken elsewhere")
        << "INSERT INTO taxlist_m (code, taxsn, bookno, issueno) VALUES ('X', 7, 1, 7)"
        << int(TaxStoreResult::NumberTaken);
    // A stored code carrying the day's last counter leaves no counter for a new code today.
    QTest::newRow("counter used up")
        << "INSERT INTO taxlist_m (code, taxsn) VALUES ('261214999999', 99)"
        << int(TaxStoreResult::NoCode);
}

void TestTaxRules::storeRefusals()
{
    QFETCH(QString, elsewhere);
    QFETCH(int, result);
    TestEnv env;
    loadTradeFixture(env, "INSERT INTO sale (code, sdate, f_custom, f_progas, tcost) VALUES "
                          "(1, '2026-12-01', 10, 5, 11000), (2, '2026-12-02', 10, 5, 11000);");
    // The statement runs on its own connection, so the store sees the change only through the
    // database file.
    execElsewhere(env.dbFile(), elsewhere);
    QString code;
    QCOMPARE(int(StoreTaxInvoice(invoiceOf(7, {1, 2}), code)), result);
    // A refused store returns no code.
    QVERIFY(code.isEmpty());
    // Nothing of the refused invoice stays: no line, no mark.
    QCOMPARE(CountRows(QStringLiteral("taxlist_d")).value(), 0L);
    // No row touches sale 1, so any mark on it could only come from the refused invoice.
    QCOMPARE(
        CountRows(QStringLiteral("sale"), QStringLiteral("code = 1 AND taxlist <> ''")).value(),
        0L);
}

QTEST_MAIN(TestTaxRules)
#include "tst_taxrules.moc"
