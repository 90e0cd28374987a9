// The progress window's two bars over jobs of any length.
#include "controls/FrmProgress.h"

#include <QProgressBar>
#include <QtTest>

// Drives FrmProgress through SetFormMode and repeated ProgInc calls and checks its two bars: the
// fine bar counts steps inside the current block and the coarse bar counts blocks. Each table row
// announces a total, makes some calls on a fresh window, then reads each bar's maximum and value;
// a second test checks that a new job resets both bars and the title.
class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void setFormModeShowsAndResets();
};

void TestProgress::steps_data()
{
    QTest::addColumn<int>("total"); // steps announced
    QTest::addColumn<int>("calls"); // ProgInc calls made
    QTest::addColumn<int>("fineMax");
    QTest::addColumn<int>("fineValue");
    QTest::addColumn<int>("coarseMax");
    QTest::addColumn<int>("coarseValue");

    // Up to 3276700 steps the fine bar holds blocks of 100, and the coarse bar shows the current
    // block, starting at 1 before any step.
    QTest::newRow("100 announced, none done") << 100 << 0 << 100 << 0 << 1 << 1;
    QTest::newRow("100 done") << 100 << 100 << 100 << 100 << 1 << 1;
    QTest::newRow("101 after 100") << 101 << 100 << 100 << 100 << 2 << 1;
    QTest::newRow("101 done: last block of one") << 101 << 101 << 1 << 1 << 2 << 2;
    QTest::newRow("250 done: blocks 100, 100, 50") << 250 << 250 << 50 << 50 << 3 << 3;
    QTest::newRow("250 midway") << 250 << 150 << 100 << 50 << 3 << 2;
    QTest::newRow("200 done ends full") << 200 << 200 << 100 << 100 << 2 << 2;
    QTest::newRow("7 done") << 7 << 7 << 7 << 7 << 1 << 1;
    // Once every announced step is done, the next call starts over at block 1, while the fine
    // maximum keeps the last block's size of 1.
    QTest::newRow("calls beyond start over") << 101 << 102 << 1 << 1 << 2 << 1;
    QTest::newRow("beyond a single block") << 5 << 6 << 5 << 1 << 1 << 1;
    QTest::newRow("none announced keeps 100") << 0 << 100 << 100 << 100 << 1 << 1;
    QTest::newRow("none announced restarts") << 0 << 101 << 100 << 1 << 1 << 1;
    QTest::newRow("negative counts as none") << -5 << 3 << 100 << 3 << 1 << 1;
    // Past 3276700 the block grows to 32767 steps, and 3276701 / 32767 rounds up to 101 blocks.
    QTest::newRow("3276701: blocks of 32767") << 3276701 << 0 << 32767 << 0 << 101 << 1;
    QTest::newRow("3276701 after one block") << 3276701 << 32768 << 32767 << 1 << 101 << 2;
    QTest::newRow("3276700 stays in blocks of 100") << 3276700 << 0 << 100 << 0 << 32767 << 1;
    QTest::newRow("beyond both bars") << 1073676290 << 0 << 32767 << 0 << 32767 << 1;
}

void TestProgress::steps()
{
    QFETCH(int, total);
    QFETCH(int, calls);
    FrmProgress window;
    window.SetFormMode(QStringLiteral("자료 처리중"), total);
    for (int i = 0; i < calls; ++i)
        window.ProgInc();
    QTEST(window.fineBar()->maximum(), "fineMax");
    QTEST(window.fineBar()->value(), "fineValue");
    QTEST(window.coarseBar()->maximum(), "coarseMax");
    QTEST(window.coarseBar()->value(), "coarseValue");
}

void TestProgress::setFormModeShowsAndResets()
{
    FrmProgress window;
    window.SetFormMode(QStringLiteral("첫 작업"), 250);
    for (int i = 0; i < 120; ++i)
        window.ProgInc();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("첫 작업"));

    // A second job starts from the beginning with its own sizes.
    window.SetFormMode(QStringLiteral("둘째 작업"), 30);
    QCOMPARE(window.windowTitle(), QStringLiteral("둘째 작업"));
    QCOMPARE(window.fineBar()->maximum(), 30);
    QCOMPARE(window.fineBar()->value(), 0);
    QCOMPARE(window.coarseBar()->maximum(), 1);
    QCOMPARE(window.coarseBar()->value(), 1);
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
