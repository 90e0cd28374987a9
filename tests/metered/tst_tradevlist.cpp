// "체적현황": readings beside collections per month or year, its filters and
// month controls, opened from the main menu.
#include "MeteredFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "metered/FrmTradeVList.h"

#include <QPushButton>
#include <QRadioButton>

class TestTradeVList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void report_data();
    void report();
    void monthControls();
    void lookupFilter();

private:
    FrmTradeVList *open();
    QStringList row(int r) const;
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<MainCloser> m_closer;
    FrmTradeVList *m_w = nullptr;
};

// A December bill of 10 beside its December collection; a 2025 bill.
static const char *kReportRows = R"(
INSERT INTO salevolume (code, f_custom, imon, fregage, ngage, usegage, usebill, uncost, delay,
                        manage, total, vdate, f_staff, vcost) VALUES
  (110, 10, '2026-12', 120, 130, 10, 15000, 16000, 480, 1000, 32480, '2026-12-14', '02', 1500),
  (111, 10, '2025-12', 90, 100, 10, 14000, 0, 0, 1000, 15000, '2025-12-14', '01', 1400);
)";

void TestTradeVList::init()
{
    m_env = std::make_unique<TestEnv>();
    m_closer = std::make_unique<MainCloser>();
    loadMeteredFixture(*m_env, kReportRows);
    g_lAmountDecimals = 0;
}

void TestTradeVList::cleanup()
{
    m_closer.reset();
    SetSearchMasterHandler(SearchPartner, nullptr);
    m_env.reset();
}

FrmTradeVList *TestTradeVList::open()
{
    if (!runMainMenu(QStringLiteral("mnuTradeVList")) || !FrmTradeVList::exists())
        return nullptr;
    m_w = FrmTradeVList::instance();
    return m_w;
}

QStringList TestTradeVList::row(int r) const
{
    QStringList out;
    for (int c = 1; c <= 13; ++c)
        out << SpreadGetText(m_w->spList, c, r);
    return out;
}

static QStringList texts(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

void TestTradeVList::report_data()
{
    QTest::addColumn<bool>("byYear");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("rows"); // "|"-joined columns 1 to 13
    QTest::addColumn<QString>("totals");   // columns 3, 5, 9, 11 of the total row

    QTest::newRow("months, all kinds")
        << false << 2
        << texts({// a reading only: collections 0 and no collector
                  "2026-11|가나식당|20|1500|30000|0|0|1000|31000|김검침|0|0|",
                  "2026-11|행복아파트 101 1001|5|2000|10000|0|0|0|10000|박수금|0|0|",
                  // a reading of the month beside a collection dated in it
                  "2026-12|가나식당|10|1500|15000|16000|480|1000|32480|박수금|20000|0|박수금",
                  // a collection only: readings 0, no price or reader
                  "2026-12|행복아파트 101 1002|0||0|0|0|0|0||3000|0|박수금"})
        << QStringLiteral("35|55000|73480|23000");
    QTest::newRow("years: arrears always 0")
        << true << 2
        << texts({"2026|가나식당|30|1500|45000|0|480|2000|63480|김검침|20000|0|박수금",
                  "2026|행복아파트 101 1001|5|2000|10000|0|0|0|10000|박수금|0|0|",
                  "2026|행복아파트 101 1002|0||0|0|0|0|0||3000|0|박수금"})
        << QStringLiteral("35|55000|73480|23000");
    QTest::newRow("ordinary only")
        << false << 0
        << texts({"2026-11|가나식당|20|1500|30000|0|0|1000|31000|김검침|0|0|",
                  "2026-12|가나식당|10|1500|15000|16000|480|1000|32480|박수금|20000|0|박수금"})
        << QStringLiteral("30|45000|63480|20000");
}

void TestTradeVList::report()
{
    QFETCH(bool, byYear);
    QFETCH(int, kind);
    QFETCH(QStringList, rows);
    QFETCH(QString, totals);
    QVERIFY(open());
    QCOMPARE(m_w->windowTitle(), QStringLiteral("체적검침 현황"));
    m_w->btnVector[0]->click();
    QCOMPARE(m_w->btnDate[0]->text(), QStringLiteral("2026-11"));
    if (byYear)
        m_w->optDate[1]->click();
    if (kind != 2)
        m_w->optKind[kind]->click();
    QStringList got;
    for (int r = 1; r < m_w->spList->MaxRows(); ++r)
        got << row(r).join(QLatin1Char('|'));
    QCOMPARE(got, rows);
    const QStringList total = row(m_w->spList->MaxRows());
    QCOMPARE(total.at(0), QStringLiteral("[합 계]"));
    QCOMPARE(
        (QStringList{total.at(2), total.at(4), total.at(8), total.at(10)}).join(QLatin1Char('|')),
        totals);
    QCOMPARE(total.at(5), byYear ? QStringLiteral("0") : QStringLiteral("16000"));
}

void TestTradeVList::monthControls()
{
    QVERIFY(open());
    // The to-month moved before the from-month is set to it; the from-month
    // moved past the to-month drags it along.
    m_w->btnVector[2]->click();
    QCOMPARE(m_w->btnDate[1]->text(), QStringLiteral("2026-12"));
    m_w->btnVector[1]->click();
    QCOMPARE(m_w->btnDate[0]->text(), QStringLiteral("2027-01"));
    QCOMPARE(m_w->btnDate[1]->text(), QStringLiteral("2027-01"));
    // Nothing then: the notice is shown only while the window is visible,
    // the total row stays.
    QCOMPARE(m_w->spList->MaxRows(), 1);
    QCOMPARE(m_env->prompt.notices.last(), QStringLiteral("검색된 결과가 없습니다."));
}

void TestTradeVList::lookupFilter()
{
    SetSearchMasterHandler(SearchPartner, [](const SearchMasterRequest &r) {
        if (r.text == QLatin1String("1001")) {
            SearchResult.SelCode = 11;
            SearchResult.SelStruct = 2;
            return QStringLiteral("행복아파트 101 1001");
        }
        if (r.text == QStringLiteral("가나")) {
            SearchResult.SelCode = 10;
            SearchResult.SelStruct = 1;
            return QStringLiteral("가나식당");
        }
        return QString();
    });
    QVERIFY(open());
    m_w->btnVector[0]->click();
    // A looked-up flat lists its whole building.
    typeOver(m_w->htData, QStringLiteral("1001"));
    QTest::keyClick(m_w->htData, Qt::Key_Return);
    QCOMPARE(gridColumn(m_w->spList, 2),
             (QStringList{QStringLiteral("행복아파트 101 1001"),
                          QStringLiteral("행복아파트 101 1002"), QString()}));
    // A lookup elsewhere in the program leaves this filter alone.
    SearchMaster(QStringLiteral("custom"), QStringLiteral("가나"), SearchPartner).value();
    m_w->btnQuery->click();
    QCOMPARE(m_w->spList->MaxRows(), 3);
    // A customer in no building alone.
    typeOver(m_w->htData, QStringLiteral("가나"));
    QTest::keyClick(m_w->htData, Qt::Key_Return);
    QCOMPARE(gridColumn(m_w->spList, 2),
             (QStringList{QStringLiteral("가나식당"), QStringLiteral("가나식당"), QString()}));
    // An unknown name: the message, and the rows stay.
    typeOver(m_w->htData, QStringLiteral("없음"));
    QTest::keyClick(m_w->htData, Qt::Key_Return);
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("등록된 거래처가 아닙니다.  "));
    QCOMPARE(m_w->spList->MaxRows(), 3);
}

QTEST_MAIN(TestTradeVList)
#include "tst_tradevlist.moc"
