// The sales reports on the metered database (20,000 customers, 300,000 sale
// rows, five years of bills and collections of every customer), each from
// its query to the filled and painted grid, over one year and over all five,
// against the sqlite3 C API running the statements the report ran and
// reading their rows in the same process; the unpaid-balance report at a
// tenth of the data and at all of it (its growth); and the safety-management
// register of a month to PDF against a bare QPainter drawing the same texts
// and rules.

#include "BenchSupport.h"

#include "controls/HCTerm.h"
#include "controls/SpreadGrid.h"
#include "ListDriver.h"
#include "platform/MemoryRetention.h"
#include "reports/FrmListUnCost.h"
#include "reports/FrmSafeList.h"
#include "reports/FrmSaleList.h"
#include "reports/FrmVCycle.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

namespace
{

struct Period {
    const char *name;
    const char *from;
    const char *to;
};
const Period kPeriods[] = {{"one year", "2026-01-01", "2026-12-31"},
                           {"five years", "2022-01-01", "2026-12-31"}};

template <typename Report>
void compareReport(const char *name, sqlite3 *raw, Report *report,
                   const std::function<void()> &refresh)
{
    for (const Period &p : kPeriods) {
        report->htDate->setText1(QString::fromLatin1(p.from));
        report->htDate->setText2(QString::fromLatin1(p.to));
        const QByteArray what = QByteArray(name) + ", " + p.name;
        CompareList(what.constData(), 2, raw, [&] {
            refresh();
            report->spList->repaint();
        });
    }
}

// "고객미수" over one year on a database of the default proportions, at a
// tenth of the size or the full size (customers, sales, metered customers
// with five years of bills): the median of five refreshes, printed for the
// parent process.
int unpaidGrowthChild(bool large)
{
    LargeDatabaseSize size;
    size.customers = large ? 20000 : 2000;
    size.saleRows = large ? 200000 : 20000;
    size.meteredCustomers = large ? 5000 : 500;
    TestEnv env(false, false);
    QString error;
    const QString source = CachedLargeDatabase(&error, size);
    if (source.isEmpty() || !FreshCopy(source, env.dbFile())) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    env.setToday(QDate(2027, 1, 5));
    if (!env.connect())
        return 1;
    MainCloser closer;
    if (!runMainMenu(QStringLiteral("mnuListUnCost")) || !FrmListUnCost::instance())
        return 1;
    FrmListUnCost *unpaid = FrmListUnCost::instance();
    unpaid->htDate->setText1(QStringLiteral("2026-01-01"));
    unpaid->htDate->setText2(QStringLiteral("2026-12-31"));
    unpaid->RefreshUnCostReport();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        unpaid->RefreshUnCostReport();
        unpaid->spList->repaint();
        QCoreApplication::processEvents();
        times.push_back(elapsedMs(t));
    }
    ChildFigure(MedianMs(times));
    unpaid->close();
    flushDeletes();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepFreedMemory();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qsizetype growth = args.indexOf(QStringLiteral("--unpaid-growth"));
    if (growth > 0 && growth + 1 < args.size())
        return unpaidGrowthChild(args.at(growth + 1) == QStringLiteral("large"));
    TestEnv env(false, false);
    if (!UseMeteredCopy(env))
        return 1;
    env.setToday(QDate(2027, 1, 5));
    if (!env.connect())
        return 1;
    MainCloser closer;
    sqlite3 *raw = OpenRaw(env.dbFile());

    if (!runMainMenu(QStringLiteral("mnuSaleList")) || !FrmSaleList::instance())
        return 1;
    FrmSaleList *sales = FrmSaleList::instance();
    compareReport("기간판매 by day and customer", raw, sales,
                  [sales] { sales->RefreshSaleList(); });
    sales->close();
    flushDeletes();

    if (!runMainMenu(QStringLiteral("mnuListUnCost")) || !FrmListUnCost::instance())
        return 1;
    FrmListUnCost *unpaid = FrmListUnCost::instance();
    compareReport("고객미수", raw, unpaid, [unpaid] { unpaid->RefreshUnCostReport(); });
    unpaid->close();
    flushDeletes();

    if (!runMainMenu(QStringLiteral("mnuVCycle")) || !FrmVCycle::instance())
        return 1;
    FrmVCycle *cycle = FrmVCycle::instance();
    compareReport("판매주기", raw, cycle, [cycle] { cycle->RefreshCycleList(); });
    cycle->close();
    flushDeletes();

    PrintGrowth("고객미수 over a year, 2,000 customers with 20,000 sales and 500 metered",
                RunChildFigure({QStringLiteral("--unpaid-growth"), QStringLiteral("small")}),
                RunChildFigure({QStringLiteral("--unpaid-growth"), QStringLiteral("large")}));

    // The register of a month: every month holds about as many deliveries.
    const char *const printer = "벤치프린터";
    FakePrinterService printers({QString::fromUtf8(printer)}, QString::fromUtf8(printer));
    QTemporaryDir pdfs;
    CapturePrintTarget capture(pdfs.path());
    SafeListQuery query;
    query.month = QStringLiteral("2026-03");
    const QList<SafeLine> lines = SafeListRows(query).value();
    const QByteArray what =
        "안전관리대장 of a month to PDF, " + QByteArray::number(int(lines.size())) + " lines";
    ComparePrintPass(
        what.constData(), 1.5, QString::fromUtf8(printer), capture,
        [&] {
            PaintSafeList(lines, QStringLiteral("2026-03-31"), QStringLiteral("2027-01-05"),
                          query.month);
        },
        5);
    sqlite3_close(raw);
    return 0;
}
