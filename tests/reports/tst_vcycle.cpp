// The sale-cycle report: one to five sales, two on one day, halves rounded
// to even, the kind filter, rows that never count, stopped customers and
// flats named without their ho.
#include "ReportFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCTerm.h"
#include "reports/FrmVCycle.h"

namespace
{
// Customers 30 to 34 have one, two, three, three and five ordinary sales. 세엣 is the only metered
// customer (volume 1), and 네엣 has istate 1 but is still expected in the report. 35 and 36 are
// flats of the same building and dong that differ only in ho. 37 has two sales on one day. 다섯's
// last three rows (ikind 4, ikind 1, product 2) must never count; if they did, its newest dates
// would move to late March.
const char *kRows = R"(
INSERT INTO custom (code, company, aptname, dong, ho, hstyle, tel1, volume, istate) VALUES
  (30, '하나', '', '', '', 0, '1', 0, 0),
  (31, '두울', '', '', '', 0, '2', 0, 0),
  (32, '세엣', '', '', '', 0, '3', 1, 0),
  (33, '네엣', '', '', '', 0, '4', 0, 1),
  (34, '다섯', '', '', '', 0, '5', 0, 0),
  (35, '', '한빛', '101', '1203', 1, '010-35', 0, 0),
  (36, '', '한빛', '101', '1204', 1, '010-36', 0, 0),
  (37, '같은날', '', '', '', 0, '7', 0, 0);
INSERT INTO sale (sdate, f_custom, ikind, f_progas) VALUES
  ('2026-03-01', 30, 0, 5),
  ('2026-03-01', 31, 0, 5), ('2026-03-11', 31, 0, 5),
  ('2026-03-01', 32, 0, 5), ('2026-03-04', 32, 0, 5), ('2026-03-08', 32, 0, 5),
  ('2026-03-01', 33, 0, 5), ('2026-03-03', 33, 0, 5), ('2026-03-06', 33, 0, 5),
  ('2026-01-01', 34, 0, 5), ('2026-02-01', 34, 0, 5), ('2026-03-01', 34, 0, 5),
  ('2026-03-05', 34, 0, 5), ('2026-03-09', 34, 0, 5),
  ('2026-03-20', 34, 4, 1), ('2026-03-21', 34, 1, 6), ('2026-03-22', 34, 0, 2),
  ('2026-03-02', 35, 0, 5), ('2026-03-03', 36, 0, 5),
  ('2026-03-05', 37, 0, 5), ('2026-03-05', 37, 0, 5);
)";
} // namespace

class TestVCycle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cycles_data();
    void cycles();
    void intervalRounding_data();
    void intervalRounding();

private:
    TestEnv *m_env = nullptr;
    MainCloser *m_closer = nullptr;
};

void TestVCycle::init()
{
    m_env = new TestEnv;
    // A fixed today makes the default period and the dates the report derives from it
    // reproducible.
    m_env->setToday(QDate(2026, 12, 14));
    loadRows(*m_env, kRows);
    m_closer = new MainCloser;
}

void TestVCycle::cleanup()
{
    delete m_closer;
    delete m_env;
}

void TestVCycle::cycles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("rows");
    // Fields are name, phone, up to the three newest sale dates oldest first, the expected next
    // date and the rounded interval. 네엣's gaps of 2 and 3 average 2.5, which rounds to even 2, so
    // 03-06+2 gives 03-08. 다섯 shows only its three newest March dates, with gaps of 4. Flats are
    // named by building and dong alone, and the phone tells them apart.
    const QStringList ordinary = {
        QStringLiteral("하나|1|2026-03-01||||"),
        QStringLiteral("두울|2|2026-03-01|2026-03-11||2026-03-21|10"),
        QStringLiteral("네엣|4|2026-03-01|2026-03-03|2026-03-06|2026-03-08|2"),
        QStringLiteral("다섯|5|2026-03-01|2026-03-05|2026-03-09|2026-03-13|4"),
        QStringLiteral("한빛 101|010-35|2026-03-02||||"),
        QStringLiteral("한빛 101|010-36|2026-03-03||||"),
        QStringLiteral("같은날|7|2026-03-05|2026-03-05||2026-03-05|0")};
    const QString metered = QStringLiteral("세엣|3|2026-03-01|2026-03-04|2026-03-08|2026-03-12|4");
    QStringList all = ordinary;
    // The metered row goes at index 2 so that rows stay in customer-code order (31, 32, 33).
    all.insert(2, metered);
    QTest::newRow("전체") << QStringLiteral("전체") << all;
    QTest::newRow("일반") << QStringLiteral("일반") << ordinary;
    QTest::newRow("체적") << QStringLiteral("체적") << QStringList{metered};
}

void TestVCycle::cycles()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, rows);
    QVERIFY(runMainMenu(QStringLiteral("mnuVCycle")));
    FrmVCycle *w = FrmVCycle::instance();
    QVERIFY(w);
    // The default period runs from one year before today up to today.
    QCOMPARE(w->htDate->Text1(), QStringLiteral("2025-12-14"));
    QCOMPARE(w->htDate->Text2(), QStringLiteral("2026-12-14"));
    // Opening listed the last twelve months without a notice.
    QVERIFY(m_env->prompt.notices.isEmpty());
    // The combo gets focus before its text is set; F5 on the grid then reruns the query with that
    // kind filter.
    w->cmbSelect->setFocus();
    w->cmbSelect->setText(kind);
    QTest::keyClick(w->spList, Qt::Key_F5);
    QCOMPARE(gridRows(w->spList), rows);
}

void TestVCycle::intervalRounding_data()
{
    // The dates are newest first, and the expected date is the newest date plus the interval,
    // which is the mean gap rounded half to even.
    QTest::addColumn<QStringList>("dates"); // newest first
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("expected");
    QTest::newRow("gaps 3 and 4: 3.5 gives 4")
        << QStringList{QStringLiteral("2010-03-08"), QStringLiteral("2010-03-04"),
                       QStringLiteral("2010-03-01")}
        << 4 << QStringLiteral("2010-03-12");
    QTest::newRow("gaps 2 and 3: 2.5 gives 2")
        << QStringList{QStringLiteral("2010-03-06"), QStringLiteral("2010-03-03"),
                       QStringLiteral("2010-03-01")}
        << 2 << QStringLiteral("2010-03-08");
    // 2012 is a leap year, so 02-28 to 03-01 is a 2-day gap and 03-01+2 is 03-03.
    QTest::newRow("over the end of February")
        << QStringList{QStringLiteral("2012-03-01"), QStringLiteral("2012-02-28")} << 2
        << QStringLiteral("2012-03-03");
    // With a single date there is no gap: the interval is 0 and the expected date is invalid,
    // which compares as an empty string.
    QTest::newRow("one date") << QStringList{QStringLiteral("2010-03-01")} << 0 << QString();
}

void TestVCycle::intervalRounding()
{
    QFETCH(QStringList, dates);
    QFETCH(int, interval);
    QFETCH(QString, expected);
    CycleEntry e;
    // Only the first count entries of dates are filled; the rest stay default-constructed.
    e.count = int(dates.size());
    for (int i = 0; i < e.count; ++i)
        e.dates[i] = QDate::fromString(dates.at(i), Qt::ISODate);
    QCOMPARE(e.interval(), interval);
    QCOMPARE(e.expected().isValid() ? e.expected().toString(Qt::ISODate) : QString(), expected);
}

QTEST_MAIN(TestVCycle)
#include "tst_vcycle.moc"
