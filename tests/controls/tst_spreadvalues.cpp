// Values from a query in the grid: numbers stay numbers, formatted only when
// shown or read as text; totals and sorting work on the numbers.
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/Recordset.h"
#include "TestEnv.h"

#include <QTest>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Each private slot runs as one Qt Test function, and a slot ending in _data supplies the rows for
// the slot of the same name without the suffix.
class TstSpreadValues : public QObject
{
    Q_OBJECT

private slots:
    void setValue_data();
    void setValue();
    void listFillFromQuery();
    void totalsAndSortUseTheNumbers();
    void manyEmptyRowsHoldNothing();
};

// Each row gives whether the cell is made a number cell, the value written, whether SetValue
// accepts it, the text GetText returns and the text DisplayText shows.
void TstSpreadValues::setValue_data()
{
    QTest::addColumn<bool>("numberCell");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // In these number cells the text has two decimals and no grouping, while the shown form adds
    // thousands separators: 1234.567 reads "1234.57" and shows "1,234.57"; -0.004 rounds to "0.00"
    // with no minus sign.
    QTest::newRow("real in number cell") << true << QVariant(1234.567) << true << "1234.57"
                                         << "1,234.57";
    QTest::newRow("integer in number cell")
        << true << QVariant(qint64(-1234567)) << true << "-1234567.00"
        << "-1,234,567.00";
    QTest::newRow("tiny negative shows zero") << true << QVariant(-0.004) << true << "0.00"
                                              << "0.00";
    // A refused value leaves the 77 written just before it, so both texts stay "77.00".
    QTest::newRow("outside the range") << true << QVariant(1e13) << false << "77.00"
                                       << "77.00";
    // Grouped number text is read as the number 1500 and is then formatted like any other number.
    QTest::newRow("number text in number cell")
        << true << QVariant(QStringLiteral("1,500")) << true << "1500.00"
        << "1,500.00";
    // A null string variant is accepted and empties the cell, so GetFloat on it must fail.
    QTest::newRow("Null empties") << true << QVariant(QMetaType::fromType<QString>()) << true << ""
                                  << "";
    // In a text cell integers keep every digit, even past 2^53 where a double would lose them, up
    // to the unsigned maximum; the sum 0.1 + 0.2, which is not exactly 0.3 as a double, still
    // reads "0.3".
    QTest::newRow("code in text cell") << false << QVariant(qint64(12)) << true << "12"
                                       << "12";
    QTest::newRow("real in text cell") << false << QVariant(0.1 + 0.2) << true << "0.3"
                                       << "0.3";
    QTest::newRow("integer beyond 2^53 in text cell")
        << false << QVariant(qint64(9007199254740993)) << true << "9007199254740993"
        << "9007199254740993";
    QTest::newRow("negative integer beyond 2^53 in text cell")
        << false << QVariant(qint64(-9007199254740995)) << true << "-9007199254740995"
        << "-9007199254740995";
    QTest::newRow("largest unsigned integer in text cell")
        << false << QVariant(qulonglong(18446744073709551615ULL)) << true << "18446744073709551615"
        << "18446744073709551615";
    QTest::newRow("text keeps its zeros")
        << false << QVariant(QStringLiteral("00123")) << true << "00123"
        << "00123";
}

void TstSpreadValues::setValue()
{
    QFETCH(bool, numberCell);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    SpreadGrid g;
    g.SetMaxCols(1);
    g.SetMaxRows(1);
    if (numberCell)
        SetNumberCell(&g, 1, 2);
    // Writing 77 first gives the cell a known earlier value, so a refused write can be seen to
    // leave it unchanged.
    QVERIFY(g.SetValue(1, 1, 77));
    QCOMPARE(g.SetValue(1, 1, value), accepted);
    QCOMPARE(g.GetText(1, 1), text);
    QCOMPARE(g.DisplayText(1, 1), shown);
    // GetFloat must succeed exactly when the cell holds text, and its number must match that text
    // read as a double, e.g. "-1234567.00" gives -1234567.
    double v = -1;
    QCOMPARE(g.GetFloat(1, 1, v), !text.isEmpty());
    if (!text.isEmpty())
        QCOMPARE(v, text.toDouble());
}

// A list filled from a query's values: integers stay exact whatever their
// size, and a field the query does not have (index -1) leaves the cell empty.
void TstSpreadValues::listFillFromQuery()
{
    Recordset rs;
    // One in-memory row holding an integer past 2^53, a real and a text.
    rs.assign(
        {QStringLiteral("code"), QStringLiteral("amount"), QStringLiteral("name")},
        {QVariant(qint64(9007199254740993)), QVariant(1234.5), QVariant(QStringLiteral("가"))});
    // Reading field -1 through text, value, number or row gives an empty string, a null, 0.0 and a
    // null string variant rather than failing.
    QCOMPARE(rs.text(0, -1), QString());
    QVERIFY(rs.value(0, -1).isNull());
    QCOMPARE(rs.number(0, -1), 0.0);
    QCOMPARE(rs.row(0)[-1], QVariant(QMetaType::fromType<QString>()));
    SpreadGrid g;
    g.SetMaxCols(4);
    g.SetMaxRows(1);
    SetNumberCell(&g, 2, 1);
    // Column 4 starts with a text, so the later write from a missing field is seen to clear it.
    g.SetText(4, 1, QStringLiteral("이전"));
    // Grid columns count from 1 and recordset fields from 0, hence c + 1.
    for (int c = 0; c < 3; ++c)
        QVERIFY(g.SetValue(c + 1, 1, rs, 0, c));
    QVERIFY(g.SetValue(4, 1, rs, 0, rs.FieldIndex(QStringLiteral("없는열"))));
    QCOMPARE(g.GetText(1, 1), QStringLiteral("9007199254740993"));
    // With SetNumberCell(&g, 2, 1) the real shows one decimal, where the setValue rows, made with
    // (&g, 1, 2), show two.
    QCOMPARE(g.DisplayText(2, 1), QStringLiteral("1,234.5"));
    QCOMPARE(g.GetText(3, 1), QStringLiteral("가"));
    QCOMPARE(g.GetText(4, 1), QString());
}

void TstSpreadValues::totalsAndSortUseTheNumbers()
{
    SpreadGrid g;
    g.SetMaxCols(2);
    CommonSpreadDesign(&g, true, true, true, true, true);
    SetNumberCell(&g, 2, 0);
    g.SetReDraw(false);
    const QList<double> amounts{9, 10.4, 100, 0.4, 2.4};
    // AddTotalRow later appends one row, so MaxRows() afterwards is 6, the total row's number.
    g.SetMaxRows(int(amounts.size()));
    for (int r = 1; r <= amounts.size(); ++r) {
        // The names in column 1 are what the sort check reads back to see where each amount went.
        g.SetValue(1, r, QStringLiteral("거래처%1").arg(r));
        g.SetValue(2, r, amounts[r - 1]);
    }
    AddTotalRow(&g, 1, true, QStringLiteral("[합 계]"), QColor(224, 240, 224));
    SetSumFormula(&g, 2);
    g.SetReDraw(true);
    const int total = g.MaxRows();
    // The total adds the numbers kept (122.2), not the rounded texts shown
    // (9 + 10 + 100 + 0 + 2 = 121).
    QCOMPARE(g.GetText(2, 2), QStringLiteral("10"));
    QCOMPARE(g.DisplayText(2, total), QStringLiteral("122"));

    // Sorting orders by value (9 before 10.4 before 100), not by text.
    g.SortRows(2, true, 1, total - 1);
    QStringList order;
    for (int r = 1; r < total; ++r)
        order << g.GetText(1, r);
    QCOMPARE(order, QStringList({QStringLiteral("거래처4"), QStringLiteral("거래처5"),
                                 QStringLiteral("거래처1"), QStringLiteral("거래처2"),
                                 QStringLiteral("거래처3")}));
}

void TstSpreadValues::manyEmptyRowsHoldNothing()
{
    TestEnv env;
    SpreadGrid grid;
    grid.SetMaxCols(15);
#if defined(__GLIBC__)
    // uordblks is glibc's count of bytes currently allocated by malloc; only the growth caused by
    // SetMaxRows is measured, and the failure message prints that growth.
    const size_t before = mallinfo2().uordblks;
#endif
    grid.SetMaxRows(1000000);
#if defined(__GLIBC__)
    // A cell per row and column would be hundreds of megabytes; the view's
    // own row bookkeeping is all that is allowed.
    QVERIFY2(mallinfo2().uordblks - before < 64u << 20,
             qPrintable(QString::number(mallinfo2().uordblks - before)));
#endif
    QCOMPARE(grid.MaxRows(), 1000000);
    // A cell that was never written, in the last column and near the last row, reads as empty.
    QCOMPARE(grid.GetText(15, 999999), QString());
    // Values far apart keep their places through inserts, deletes and
    // column changes around rows that hold nothing; the sheet keeps its size.
    QVERIFY(grid.SetValue(2, 999990, QStringLiteral("끝")));
    QVERIFY(grid.SetValue(1, 3, QVariant(12.5)));
    // Values at or below row 2 move down by three: row 3 becomes 6 and row 999990 becomes 999993.
    grid.InsertRows(2, 3);
    QCOMPARE(grid.MaxRows(), 1000000);
    QCOMPARE(grid.GetText(1, 6), QStringLiteral("12.5"));
    QCOMPARE(grid.GetText(2, 999993), QStringLiteral("끝"));
    grid.InsertCols(1, 1);
    QCOMPARE(grid.GetText(3, 999993), QStringLiteral("끝"));
    // After InsertCols(1, 1) the 12.5 sat in column 2, so deleting columns 1 and 2 removes it,
    // while the value in column 3 moves to column 1.
    grid.DeleteCols(1, 2);
    QCOMPARE(grid.GetText(1, 999993), QStringLiteral("끝"));
    QCOMPARE(grid.GetText(1, 6), QString());
    // Removing 999983 rows from row 10 brings row 999993 up to row 10 (999993 - 999983).
    grid.DeleteRows(10, 999983);
    QCOMPARE(grid.GetText(1, 10), QStringLiteral("끝"));
    // The counts follow the last row that holds a value: shrinking MaxRows to 12 keeps 10, and
    // writing row 12 raises it to 12.
    QCOMPARE(grid.DataRowCnt(), 10);
    grid.SetMaxRows(12);
    QCOMPARE(grid.DataRowCnt(), 10);
    QVERIFY(grid.SetValue(1, 12, QStringLiteral("가")));
    QCOMPARE(grid.DataRowCnt(), 12);
}

QTEST_MAIN(TstSpreadValues)
#include "tst_spreadvalues.moc"
