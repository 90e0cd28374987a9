// The sales reports on the metered database (20,000 customers, 300,000 sale
// rows, five years of bills and collections of every customer), each from
// its query to the filled and painted grid, over one year and over all five,
// against the sqlite3 C API running the statements the report ran and
// reading their rows in the same process; and the safety-management register
// of a month to PDF against a bare QPainter drawing the same texts and rules.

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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepFreedMemory();
    QApplication app(argc, argv);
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

    // The register of a month: every month holds about as many deliveries.
    const char *const printer = "벤치프린터";
    FakePrinterService printers({QString::fromUtf8(printer)}, QString::fromUtf8(printer));
    QTemporaryDir pdfs;
    CapturePrintTarget capture(pdfs.path());
    SafeListQuery query;
    query.month = QStringLiteral("2026-03");
    const QList<SafeLine> lines = SafeListRows(query);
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
