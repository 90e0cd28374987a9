// Metered gas over 20,000 metered customers with five years of bills and
// collections, each list against the sqlite3 C API reading the statements the
// window ran, in the same process:
//  - "체적검침": one month's reading list, half of the customers billed;
//  - a month's billing: 20,000 bills made by the reading grid's edit handler
//    (balance, computation, insert) in one transaction, against the same
//    balance query and insert prepared once through the C API, and its growth
//    from 2,000 customers with five years of bills (a child process);
//  - "체적현황" over a year;
//  - "체적수금"'s unpaid list.

#include "BenchSupport.h"

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMDB_Func.h"
#include "data/modVolumeBalance.h"
#include "ListDriver.h"
#include "metered/FrmTradeV.h"
#include "metered/FrmTradeVList.h"
#include "metered/FrmVInCost.h"
#include "metered/modVolumeCalc.h"
#include "platform/MemoryRetention.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>

namespace
{

// Times the metered-gas windows against the sqlite3 C API on one database copy seeded in run():
// January's reading list, the February billing, a year's status list and the unpaid list. The
// billing is the core of the file. listedReadings takes each customer's figures from the refreshed
// February grid. billThroughWindow then types a reading into every row inside one transaction, and
// billThroughCApi writes the same bills with one prepared balance query and one prepared insert.
// dropBillingMonth follows each of them, so the next run starts without February bills. A child
// process started with --billing-customers runs only the billing on a smaller copy and reports its
// median for the growth figure.
constexpr int kRuns = 5;
// The month being billed. The C API path binds it as imon, and dropBillingMonth deletes the
// literal '2027-02', so the two must change together.
const char *const kBillMonth = "2027-02";

// What the billing needs of a listed customer, as the list shows it.
struct Reading {
    qint64 customer;
    // current is not read from the grid; listedReadings makes it up. rate has already been passed
    // through VolumeRate with the window's delay rate.
    Money previous, unitPrice, manage, rate, current;
    QByteArray staff, gover; // UTF-8, as the baseline binds them
};

// Reads every row of the window's grid, so the window must already list the month to bill. Row r
// lands at index r - 1, which billThroughWindow relies on when it types the readings back by row.
std::vector<Reading> listedReadings(FrmTradeV *w)
{
    std::vector<Reading> out;
    SpreadGrid *g = w->spList;
    auto money = [g](int col, int row) { return Money::fromText(SpreadGetText(g, col, row)); };
    for (int r = 1; r <= g->MaxRows(); ++r) {
        Reading x;
        x.customer = SpreadGetText(g, rgCustomer, r).toLongLong();
        x.previous = money(rgPrevious, r);
        // The reading is made up: 5 to 44 units, chosen by customer code. For example, customer
        // 123 gives 123 % 40 = 3, so current = previous + 8.
        x.current = x.previous + Money::fromDouble(double(5 + x.customer % 40));
        x.unitPrice = money(rgUnitPrice, r);
        x.manage = money(rgCustManage, r);
        // The customer's rate column is combined with the window's g_iDelayRate, so both paths
        // compute the bill from this same rate.
        x.rate = VolumeRate(money(rgCustRate, r), w->g_iDelayRate);
        x.staff = SpreadGetText(g, rgStaffCode, r).toUtf8();
        x.gover = SpreadGetText(g, rgGover, r).toUtf8();
        out.push_back(x);
    }
    return out;
}

// The program: each reading typed into "당월" and its edit ended, as the grid
// does after Enter, all inside one transaction.
double billThroughWindow(FrmTradeV *w, const std::vector<Reading> &readings)
{
    // Relists the month so the grid again shows unbilled rows after the previous run's bills were
    // deleted. If the row count differs from the readings, the list has changed and the run counts
    // as failed with -1.
    w->RefreshReadings();
    SpreadGrid *g = w->spList;
    if (g->MaxRows() != int(readings.size()))
        return -1;
    QElapsedTimer t;
    t.start();
    bool ok = true;
    {
        TransGuard guard;
        // For each row, entering edit mode, setting the value and leaving edit mode with the last
        // argument true is the Enter path that makes the window compute and insert that row's
        // bill.
        for (int r = 1; r <= g->MaxRows(); ++r) {
            w->spList_EditMode(rgCurrent, r, 1, false);
            g->SetFloat(rgCurrent, r, readings[size_t(r - 1)].current.toDouble());
            w->spList_EditMode(rgCurrent, r, 0, true);
        }
        // The timed span ends once the guard's scope closes, so it includes the commit.
        ok = guard.commit();
    }
    const double ms = elapsedMs(t);
    // Checked outside the timing: every row must carry a nonzero bill code, otherwise not all
    // bills were made and the run returns -1.
    for (int r = 1; r <= g->MaxRows() && ok; ++r)
        ok = w->GetBillCode(r) != 0;
    return ok ? ms : -1;
}

// The baseline: the same balance query and insert, prepared once, values
// bound, the bill computed by the same function.
double billThroughCApi(sqlite3 *db, const std::vector<Reading> &readings, int method, int math)
{
    // For one customer, this returns the unpaid units from VolumeUnCostUnitsSql over alias c and
    // the latest non-empty reading date, which sets the new bill's start date.
    const QByteArray balanceSql =
        QStringLiteral("SELECT %1 AS units, (SELECT MAX(vd.vdate) FROM salevolume vd "
                       "WHERE vd.f_custom = c.code AND vd.vdate <> '') AS lastvdate "
                       "FROM custom c WHERE c.code = ?")
            .arg(VolumeUnCostUnitsSql(QStringLiteral("c")))
            .toUtf8();
    const char *insertSql =
        "INSERT OR IGNORE INTO salevolume (f_custom, imon, fregage, ngage, usegage, usebill, "
        "uncost, delay, manage, total, vdate, sdate, edate, f_staff, lastouch, vgover, vcost) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    QElapsedTimer t;
    t.start();
    // The timing covers the begin, both prepares, every customer and the commit, just as the
    // window's span covers its own statements and commit.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *bal = nullptr, *ins = nullptr;
    sqlite3_prepare_v2(db, balanceSql.constData(), -1, &bal, nullptr);
    sqlite3_prepare_v2(db, insertSql, -1, &ins, nullptr);
    const QByteArray readDate = "2027-02-20";
    for (const Reading &x : readings) {
        sqlite3_bind_int64(bal, 1, x.customer);
        VolumeBillInput in;
        QByteArray start;
        // A customer without a row keeps the default arrears and an empty start date. A last
        // reading of 2027-01-25 gives a start of 2027-01-26; a date that does not parse as ISO
        // also leaves start empty.
        if (sqlite3_step(bal) == SQLITE_ROW) {
            in.arrears = Money::fromUnits(sqlite3_column_int64(bal, 0));
            const QDate last = QDate::fromString(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(bal, 1))),
                Qt::ISODate);
            if (last.isValid())
                start = last.addDays(1).toString(Qt::ISODate).toUtf8();
        }
        // Reset before the next customer is bound, so the next bind and step start the query
        // afresh instead of acting on a statement still in progress.
        sqlite3_reset(bal);
        in.previous = x.previous;
        in.current = x.current;
        in.unitPrice = x.unitPrice;
        in.manage = x.manage;
        in.rate = x.rate;
        in.method = method;
        in.mathMode = math;
        // Uses the same ComputeVolumeBill as the window, with the delay method and math mode that
        // run() takes from the window's settings.
        const VolumeBillAmounts b = ComputeVolumeBill(in);
        sqlite3_bind_int64(ins, 1, x.customer);
        sqlite3_bind_text(ins, 2, kBillMonth, -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 3, in.previous.toDouble());
        sqlite3_bind_double(ins, 4, b.current.toDouble());
        sqlite3_bind_double(ins, 5, b.usage.toDouble());
        sqlite3_bind_double(ins, 6, b.charge.toDouble());
        sqlite3_bind_double(ins, 7, in.arrears.toDouble());
        sqlite3_bind_double(ins, 8, b.delay.toDouble());
        sqlite3_bind_double(ins, 9, in.manage.toDouble());
        sqlite3_bind_double(ins, 10, b.total.toDouble());
        sqlite3_bind_text(ins, 11, readDate.constData(), -1, SQLITE_STATIC);
        // start lives only for this iteration, so it is bound TRANSIENT and copied. The fixed
        // texts and each reading's staff and gover outlive the step, so they are bound STATIC.
        sqlite3_bind_text(ins, 12, start.constData(), int(start.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 13, readDate.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 14, x.staff.constData(), int(x.staff.size()), SQLITE_STATIC);
        sqlite3_bind_text(ins, 15, "2027-02-20 10:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 16, x.gover.constData(), int(x.gover.size()), SQLITE_STATIC);
        sqlite3_bind_double(ins, 17, x.unitPrice.toDouble());
        // INSERT OR IGNORE would quietly skip an existing bill, so exactly one changed row is
        // required. Any February bill still present makes the run fail.
        ok &= sqlite3_step(ins) == SQLITE_DONE && sqlite3_changes(db) == 1;
        sqlite3_reset(ins);
    }
    sqlite3_finalize(bal);
    sqlite3_finalize(ins);
    ok &= sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok ? elapsedMs(t) : -1;
}

// Deletes the billed month so that both paths, and every run, insert into the same starting state.
// The literal month must match kBillMonth.
bool dropBillingMonth(sqlite3 *db)
{
    return sqlite3_exec(db, "DELETE FROM salevolume WHERE imon = '2027-02'", nullptr, nullptr,
                        nullptr) == SQLITE_OK;
}

} // namespace

// The benchmark on a metered database of a size; with billingOnly (the child
// process of the growth figure) only the month's billing, its median printed
// for the parent.
static int run(const LargeDatabaseSize &size, bool billingOnly)
{
    TestEnv env(false, false);
    if (!UseMeteredCopy(env, size))
        return 1;
    // Half of the customers billed in January 2027, the month listed first.
    QString error;
    // Seeds January 2027 bills for the even customer codes from their December 2026 bills, reading
    // 20 units on. The January list then shows half of the customers billed, and February finds
    // those later reading dates.
    if (!ExecScriptOnFile(
            env.dbFile(),
            QStringLiteral(
                "INSERT INTO salevolume (f_custom, imon, fregage, ngage, usegage, usebill, "
                "uncost, delay, manage, total, vdate, sdate, edate, f_staff, vgover, vcost) "
                "SELECT f_custom, '2027-01', ngage, ngage + 20, 20, 30000, 0, 0, 1000, 31000, "
                "'2027-01-25', '2026-12-26', '2027-01-25', '00', vgover, vcost FROM salevolume "
                "WHERE imon = '2026-12' AND f_custom % 2 = 0"),
            &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The working date equals the reading date that billThroughCApi binds for its bills.
    env.setToday(QDate(2027, 2, 20));
    if (!env.connect())
        return 1;
    MainCloser closer;
    sqlite3 *raw = OpenRaw(env.dbFile(), true);

    if (!runMainMenu(QStringLiteral("mnuTradeV")) || !FrmTradeV::exists())
        return 1;
    FrmTradeV *w = FrmTradeV::instance();
    // The child process skips the January list and goes straight to the billing.
    if (!billingOnly) {
        w->btnDate->setText(QStringLiteral("2027-01"));
        CompareList("체적검침 list, one month of 20,000 customers, half billed", 2, raw, [w] {
            w->RefreshReadings();
            w->spList->repaint();
        });
    }

    w->btnDate->setText(QString::fromLatin1(kBillMonth));
    w->RefreshReadings();
    // Read once from the February list before any billing, so every run of both paths uses the
    // same readings.
    const std::vector<Reading> readings = listedReadings(w);
    PairedTimes billing;
    std::vector<double> oursMs;
    for (int i = 0; i < kRuns; ++i) {
        const double ours = billThroughWindow(w, readings);
        oursMs.push_back(ours);
        // Each path's bills are deleted right after it runs, so neither the C API nor the next
        // window run meets existing February bills.
        if (!dropBillingMonth(raw))
            return 1;
        // Passes the window's own delay method and math mode, so the baseline computes the same
        // amounts.
        const double base = billThroughCApi(raw, readings, w->g_iDelayMethod, w->g_iVolumeMath);
        if (!dropBillingMonth(raw))
            return 1;
        billing.add(ours, base);
    }
    const QByteArray what = "month billing, " + QByteArray::number(int(readings.size())) +
                            " bills through the reading grid's edit in one transaction";
    billing.print(what.constData(), 2);
    w->close();
    flushDeletes();
    // In the child, only the median of the window's runs goes to the parent. A failed pair makes
    // the child exit with 1 instead.
    if (billingOnly) {
        sqlite3_close(raw);
        if (billing.failed())
            return 1;
        ChildFigure(MedianMs(oursMs));
        return 0;
    }
    // The parent sets the child's 2,000-customer median against its own. A failed billing here
    // shows as -1.
    PrintGrowth("month billing, 2,000 customers with five years of bills",
                RunChildFigure({QStringLiteral("--billing-customers"), QStringLiteral("2000")}),
                billing.failed() ? -1 : MedianMs(oursMs));

    if (!runMainMenu(QStringLiteral("mnuTradeVList")) || !FrmTradeVList::exists())
        return 1;
    FrmTradeVList *list = FrmTradeVList::instance();
    list->btnDate[0]->setText(QStringLiteral("2026-01"));
    list->btnDate[1]->setText(QStringLiteral("2026-12"));
    CompareList("체적현황 by month, one year of 20,000 customers", 2, raw, [list] {
        list->RefreshVolumeList();
        list->spList->repaint();
    });
    list->close();
    flushDeletes();

    if (!runMainMenu(QStringLiteral("mnuVInCost")) || !FrmVInCost::exists())
        return 1;
    FrmVInCost *collect = FrmVInCost::instance();
    CompareList("체적미수현황, 20,000 metered customers", 2, raw, [collect] {
        collect->RefreshUnCostList();
        collect->spList[0]->repaint();
    });
    collect->close();
    flushDeletes();
    sqlite3_close(raw);
    return billing.failed() ? 1 : 0;
}

int main(int argc, char **argv)
{
    // Runs without a display unless a platform has already been set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepFreedMemory();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qsizetype child = args.indexOf(QStringLiteral("--billing-customers"));
    // child > 0 keeps the program name from matching, and the count must follow the flag. For
    // example, 2000 gives MeteredSize(2000, 30000).
    if (child > 0 && child + 1 < args.size()) {
        const int customers = args.at(child + 1).toInt();
        return run(MeteredSize(customers, customers * 15), true);
    }
    return run(MeteredSize(), false);
}
