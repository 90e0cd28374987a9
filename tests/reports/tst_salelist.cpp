// The period sales report as the office uses it: opened from the main menu,
// summed by day, month or year and by customer, staff or product, the column
// widths handed between the groupings, the lookups, print and export.
#include "ReportFixture.h"

#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "customers/FrmCusSerch.h"
#include "data/AppState.h"
#include "printing/cFpPreview.h"
#include "printing/FrmSPPrint_Preview.h"
#include "reports/FrmSaleList.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Each test slot gets a fresh environment: init builds it before the slot and cleanup destroys it
// after, so no grid, prompt log or lookup carries over between slots or data rows.
class TestSaleList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnToday();
    void sums_data();
    void sums();
    void widthsRoundTrip();
    void lookups_data();
    void lookups();
    void groupingChangeDropsCode();
    void printAndExport();

private:
    // Opens the report through its main-menu entry and returns the window, or nullptr when the
    // menu item could not run, so callers fail on QVERIFY(w) instead of dereferencing null.
    FrmSaleList *open();
    // Sets only the two ends of the date-range control; the grouping clicks that follow in each
    // test come after it, so the range is in place before they run.
    void setPeriod(FrmSaleList *w, const QString &from, const QString &to);

    // Created in init and deleted in cleanup; holds the database rows and the recorded prompts,
    // notices and launched files that the tests inspect.
    TestEnv *m_env = nullptr;
    MainCloser *m_closer = nullptr;
};

// Order matters: the environment must exist before rows are loaded into it, and the closer is
// created last so that cleanup can delete it first, before the preview and the environment it may
// still reach.
void TestSaleList::init()
{
    m_env = new TestEnv;
    loadRows(*m_env, kReportRows);
    InstallCustomerLookups();
    InstallRegisterLookups();
    // The preview object is a global that the print path uses, so every test gets a new one
    // carrying the application title.
    g_cFpPreview = new cFpPreview;
    g_cFpPreview->SetAppName(g_sAppTitle);
    m_closer = new MainCloser;
}

void TestSaleList::cleanup()
{
    delete m_closer;
    delete g_cFpPreview;
    // The global is reset after deletion so that nothing running between tests sees a dangling
    // preview pointer.
    g_cFpPreview = nullptr;
    delete m_env;
}

FrmSaleList *TestSaleList::open()
{
    // A failed menu run yields nullptr; the caller's QVERIFY reports the failure.
    if (!runMainMenu(QStringLiteral("mnuSaleList")))
        return nullptr;
    FrmSaleList *w = FrmSaleList::instance();
    // The result of the wait is discarded: a window that is not exposed in time is still returned,
    // and the assertions that follow decide the test.
    if (w)
        (void)QTest::qWaitForWindowExposed(w);
    return w;
}

void TestSaleList::setPeriod(FrmSaleList *w, const QString &from, const QString &to)
{
    w->htDate->setText1(from);
    w->htDate->setText2(to);
}

// With no period set, the report opens on today, grouped by day and customer. In the total row,
// pieces are 3+1+2+1=7 and the amount is 52000+20000+40000+20000=132000. Unpaid is amount - DC -
// received, so 132000-2500-45000=84500, and for 가나상사 52000-2500-40000=9500.
void TestSaleList::opensOnToday()
{
    FrmSaleList *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("가스/시설 판매현황"));
    // Today, by day and customer: product 2 and the stopped customer stay
    // out; the sale of the deleted staff member is listed; the look-alikes
    // keep two rows; the payment row adds to DC and received.
    QCOMPARE(
        gridRows(w->spList),
        (QStringList{
            QStringLiteral("2026-12-14|가나상사|02-111-2222|일반|3|52000|2500|40000|9500|첫메모"),
            QStringLiteral("2026-12-14|마바상회|031-1|일반|1|20000|0|0|20000|"),
            QStringLiteral("2026-12-14|마바상회|031-1|일반|2|40000|0|0|40000|"),
            QStringLiteral("2026-12-14|한빛 101 1203|010-9|일반|1|20000|0|5000|15000|"),
            QStringLiteral("[합 계]||||7|132000|2500|45000|84500|")}));
    // Opening must neither post a notice nor show any prompt.
    QVERIFY(m_env->prompt.notices.isEmpty());
    QVERIFY(m_env->prompt.shown.isEmpty());
}

// unit indexes optDate (0 day, 1 month, 2 year) and kind indexes optKind (0 customer, 1 staff, 2
// product), as the row names pair them. Every grouping of the whole year has the same total row:
// 11 pieces, 212000 amount, 2500 DC, 65000 received, and 212000-2500-65000=144500 unpaid.
void TestSaleList::sums_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("month, customer")
        << 1 << 0
        << QStringList{
               QStringLiteral("2026-11|다라식당|02-555-6666|체적|3|60000|0|0|60000|"),
               QStringLiteral("2026-12|가나상사|02-111-2222|일반|3|52000|2500|40000|9500|첫메모"),
               QStringLiteral("2026-12|다라식당|02-555-6666|체적|1|20000|0|20000|0|B"),
               QStringLiteral("2026-12|마바상회|031-1|일반|1|20000|0|0|20000|"),
               QStringLiteral("2026-12|마바상회|031-1|일반|2|40000|0|0|40000|"),
               QStringLiteral("2026-12|한빛 101 1203|010-9|일반|1|20000|0|5000|15000|"),
               QStringLiteral("[합 계]||||11|212000|2500|65000|144500|")};
    // By year, 다라식당's November and December rows merge: 3+1=4 pieces, 60000+20000=80000, unpaid
    // 60000+0=60000, and the memo B stays. The two 마바상회 rows stay separate because they are
    // different customers.
    QTest::newRow("year, customer")
        << 2 << 0
        << QStringList{
               QStringLiteral("2026|가나상사|02-111-2222|일반|3|52000|2500|40000|9500|첫메모"),
               QStringLiteral("2026|다라식당|02-555-6666|체적|4|80000|0|20000|60000|B"),
               QStringLiteral("2026|마바상회|031-1|일반|1|20000|0|0|20000|"),
               QStringLiteral("2026|마바상회|031-1|일반|2|40000|0|0|40000|"),
               QStringLiteral("2026|한빛 101 1203|010-9|일반|1|20000|0|5000|15000|"),
               QStringLiteral("[합 계]||||11|212000|2500|65000|144500|")};
    // Staff adds a column after the period, so the total row has one more empty field; the empty
    // staff name sorts before the named ones.
    QTest::newRow("year, staff")
        << 2 << 1
        << QStringList{
               // The sale of the deleted staff member under an empty name.
               QStringLiteral("2026||한빛 101 1203|010-9|일반|1|20000|0|5000|15000|"),
               QStringLiteral(
                   "2026|김철수|가나상사|02-111-2222|일반|3|52000|2500|40000|9500|첫메모"),
               QStringLiteral("2026|이영희|다라식당|02-555-6666|체적|4|80000|0|20000|60000|B"),
               QStringLiteral("2026|이영희|마바상회|031-1|일반|1|20000|0|0|20000|"),
               QStringLiteral("2026|이영희|마바상회|031-1|일반|2|40000|0|0|40000|"),
               QStringLiteral("[합 계]|||||11|212000|2500|65000|144500|")};
    // The payment row has no pieces or amount, so its unpaid value is 0-500-10000=-10500. The
    // totals add up across rows: pieces 3+1+0+6+1=11, DC 500+2000=2500.
    QTest::newRow("day, product")
        << 0 << 2
        << QStringList{QStringLiteral("2026-11-02|LPG 20kg|3|60000|0|0|60000|"),
                       QStringLiteral("2026-12-13|LPG 20kg|1|20000|0|20000|0|B"),
                       QStringLiteral("2026-12-14|[입금] |0|0|500|10000|-10500|"),
                       QStringLiteral("2026-12-14|LPG 20kg|6|120000|0|35000|85000|첫메모"),
                       QStringLiteral("2026-12-14|조정기 |1|12000|2000|0|10000|둘째"),
                       QStringLiteral("[합 계]||11|212000|2500|65000|144500|")};
}

void TestSaleList::sums()
{
    QFETCH(int, unit);
    QFETCH(int, kind);
    QFETCH(QStringList, rows);
    FrmSaleList *w = open();
    QVERIFY(w);
    setPeriod(w, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
    QTest::mouseClick(w->optKind[kind], Qt::LeftButton);
    QTest::mouseClick(w->optDate[unit], Qt::LeftButton);
    QCOMPARE(gridRows(w->spList), rows);
    // Sums are exact: the total row's unpaid equals amount - DC - received.
    const int total = w->spList->MaxRows();
    QCOMPARE(SpreadGetText(w->spList, 1, total), QStringLiteral("[합 계]"));
}

// With staff, nothing is hidden and column 2 is 8.25 wide. The customer and product groupings each
// widen column 2 by the widths the assertions add for the columns they hide. Returning to customer
// gives exactly 8.25+14.75 again, so switching back and forth must not keep adding widths.
// QCOMPARE on doubles is a fuzzy comparison.
void TestSaleList::widthsRoundTrip()
{
    FrmSaleList *w = open();
    QVERIFY(w);
    SpreadGrid *g = w->spList;
    QCOMPARE(g->ColWidth(2), 8.25 + 14.75);
    QVERIFY(g->ColHidden(3) && !g->ColHidden(4) && !g->ColHidden(5));
    QTest::mouseClick(w->optKind[2], Qt::LeftButton);
    QCOMPARE(g->ColWidth(2), 8.25 + 14.75 + 12.83 + 7.25);
    QVERIFY(g->ColHidden(3) && g->ColHidden(4) && g->ColHidden(5));
    // The lookup label follows the grouping; the customer text keeps its trailing colon while the
    // other two have none.
    QCOMPARE(w->lblInfo[1]->text(), QStringLiteral("상품검색"));
    QTest::mouseClick(w->optKind[1], Qt::LeftButton);
    QCOMPARE(g->ColWidth(2), 8.25);
    QVERIFY(!g->ColHidden(3) && !g->ColHidden(4) && !g->ColHidden(5));
    QCOMPARE(w->lblInfo[1]->text(), QStringLiteral("담당자검색"));
    QTest::mouseClick(w->optKind[0], Qt::LeftButton);
    QCOMPARE(g->ColWidth(2), 8.25 + 14.75);
    QCOMPARE(w->lblInfo[1]->text(), QStringLiteral("고객검색:"));
}

// typed is entered in the lookup field, and picker says whether the picker list must open. shown
// is the field's text afterwards, groups lists the column-2 values of the data rows, and message
// is the last prompt text, empty when none.
void TestSaleList::lookups_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("message");
    QTest::newRow("one customer") << 0 << QStringLiteral("가나상사") << false
                                  << QStringLiteral("가나상사")
                                  << QStringList{QStringLiteral("가나상사")} << QString();
    // Two customers share the name 마바상회, so a picker lists both and the test picks the second.
    QTest::newRow("several customers, the second picked")
        << 0 << QStringLiteral("마바상회") << true << QStringLiteral("마바상회")
        << QStringList{QStringLiteral("마바상회")} << QString();
    // The expected text, trailing spaces included, is compared exactly; the field is left empty.
    QTest::newRow("no customer") << 0 << QStringLiteral("없는상사") << false << QString()
                                 << QStringList{} << QStringLiteral("등록된 거래처가 아닙니다.  ");
    // In the year and staff grouping, 이영희 has three rows (다라식당 and the two 마바상회), so the name
    // appears three times.
    QTest::newRow("one staff member")
        << 1 << QStringLiteral("이영희") << false << QStringLiteral("이영희")
        << QStringList{QStringLiteral("이영희"), QStringLiteral("이영희"), QStringLiteral("이영희")}
        << QString();
}

void TestSaleList::lookups()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(bool, picker);
    QFETCH(QString, shown);
    QFETCH(QStringList, groups);
    QFETCH(QString, message);
    FrmSaleList *w = open();
    QVERIFY(w);
    setPeriod(w, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
    QTest::mouseClick(w->optKind[kind], Qt::LeftButton);
    // Year grouping keeps one row per customer across the whole period, which is what the groups
    // column expects.
    QTest::mouseClick(w->optDate[2], Qt::LeftButton);
    bool pickerShown = false;
    // The handler must be armed before Return, because the picker runs modally inside the key
    // handling and blocks until it closes; the timer polls for it in the meantime.
    if (picker) {
        onModal<FrmCusSerch>(this, [&](FrmCusSerch *list) {
            // pickerShown stays false unless the list held exactly the two look-alikes, so a
            // picker with the wrong rows fails the check below.
            pickerShown = list->spList->MaxRows() == 2;
            // Column 1, row 2 selects the second look-alike before SelectRow confirms it.
            list->spList->SetActiveCell(1, 2);
            list->SelectRow();
        });
    }
    typeOver(w->htData, typed);
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(pickerShown, picker);
    QCOMPARE(w->htData->Text(), shown);
    QCOMPARE(m_env->prompt.lastText(), message);
    if (!message.isEmpty())
        return; // no query ran: the grid is as before
    QStringList listed;
    // The loop stops before MaxRows so that the total row is not counted as a group.
    for (int r = 1; r < w->spList->MaxRows(); ++r)
        listed << SpreadGetText(w->spList, 2, r);
    QCOMPARE(listed, groups);
    // The first look-alike sold one piece and the second two, so the count column of the only row
    // tells which customer was picked.
    if (picker) // the second of the two look-alikes: two pieces
        QCOMPARE(SpreadGetText(w->spList, 6, 1), QStringLiteral("2"));
}

void TestSaleList::groupingChangeDropsCode()
{
    FrmSaleList *w = open();
    QVERIFY(w);
    setPeriod(w, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
    typeOver(w->htData, QStringLiteral("가나상사"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    // A successful lookup stores the customer's code in the field's Tag, beside the displayed
    // name.
    QCOMPARE(w->htData->Tag(), QStringLiteral("10"));
    // By product the customer's code 10 is no product code: text typed
    // without a lookup filters on nothing.
    QTest::mouseClick(w->optKind[2], Qt::LeftButton);
    QCOMPARE(w->htData->Text(), QString());
    typeOver(w->htData, QStringLiteral("LPG"));
    // F5 on the grid runs the query with the typed text but no looked-up code.
    QTest::keyClick(w->spList, Qt::Key_F5);
    // Not even a total row is shown when nothing matches.
    QCOMPARE(w->spList->MaxRows(), 0);
    QCOMPARE(m_env->prompt.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
}

void TestSaleList::printAndExport()
{
    FrmSaleList *w = open();
    QVERIFY(w);
    bool previewed = false;
    // The preview is modal, so the handler is armed before F7. It records that a titled preview
    // appeared and closes it so that the key press returns.
    onModal<FrmSPPrint_Preview>(this, [&](FrmSPPrint_Preview *preview) {
        previewed = preview->windowTitle().size() > 0;
        preview->close();
    });
    QTest::keyClick(w->spList, Qt::Key_F7);
    QVERIFY(previewed);
    // F8 exports, and the environment's launcher records the file it is asked to open; exactly one
    // non-empty file is expected.
    QTest::keyClick(w->spList, Qt::Key_F8);
    QCOMPARE(m_env->launcher.opened.size(), 1);
    QVERIFY(QFileInfo(m_env->launcher.opened.first()).size() > 0);
}

QTEST_MAIN(TestSaleList)
#include "tst_salelist.moc"
