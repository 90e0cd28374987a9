// The customer register on the large database, each against the bare sqlite3
// C API doing the same reads or writes in the same process:
//  - the customer list of 20,000 against reading its rows;
//  - the partner search with balances (15,000 customers listed), paired with
//    the fastest query of the C API that gives the same balances;
//  - a building of 600 flats saved against inserting the same rows in one
//    transaction.

#include "controls/SpreadGrid.h"
#include "customers/FrmCusSerch.h"
#include "customers/FrmCustom.h"
#include "customers/modStruct.h"
#include "data/modMDB_Func.h"
#include "LargeDatabase.h"
#include "platform/MemoryRetention.h"
#include "TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace
{
// Every single-figure measure below takes the fastest of this many rounds. The paired measures
// interleave this many program and C API runs instead.
constexpr int kRounds = 5;
constexpr int kPairs = 7;
qint64 g_sink = 0; // keeps the reads from being optimised away

// Best time of a few rounds, in milliseconds.
double best(const std::function<void()> &work)
{
    // Starting this high lets the first round's time always become the minimum.
    double result = 1e300;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        // nsecsElapsed is in nanoseconds, so dividing by 1e6 gives milliseconds with fractions
        // kept.
        result = std::min(result, t.nsecsElapsed() / 1e6);
    }
    return result;
}

// Reads every column of every row of sql; returns the rows read.
int bareRead(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    // A length of -1 makes SQLite read the SQL up to its terminating zero.
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int rows = 0;
    qint64 bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // The column count is asked again for every column of every row. That cost stays inside
        // the bare timing.
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // A text column adds its byte length. Any other column is read as a double and adds 1
            // only when nonzero, so NULL adds 0. For example, a row of "abc" and 5 adds 3 + 1 = 4.
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                bytes +=
                    qint64(qstrlen(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))));
            } else {
                bytes += qint64(sqlite3_column_double(stmt, c) != 0);
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    // Adding to the global keeps the byte count in use, so the reads are not dropped.
    g_sink += bytes;
    return rows;
}

// Times one call with no repeats, unlike best(). The paired measures use it so that each pair
// holds one run of each side.
double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// The faster of two queries, after a first read of each.
const char *best_of(sqlite3 *db, const char *a, const char *b)
{
    // A first untimed read of each query warms the page cache, so neither query gains from running
    // second.
    bareRead(db, a);
    bareRead(db, b);
    double ta = 1e300, tb = 1e300;
    // Three rounds each, alternating a and b, and each side keeps its minimum.
    for (int i = 0; i < 3; ++i) {
        ta = std::min(ta, timed([db, a] { bareRead(db, a); }));
        tb = std::min(tb, timed([db, b] { bareRead(db, b); }));
    }
    // On a tie the first query, a, is chosen.
    return ta <= tb ? a : b;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An empty list gives 0. An even count averages the middle two: {1, 2, 3, 9} gives (2 + 3) / 2
    // = 2.5.
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Prints two ratios. One is the minimum of ours over the minimum of bare. The other is the median
// of the per-pair ratios, so pair i must be measured together on both sides. Both vectors need the
// same length and at least one element.
void reportPairs(const char *what, const std::vector<double> &ours, const std::vector<double> &bare,
                 const char *goal)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size(); ++i)
        ratios.push_back(ours[i] / bare[i]);
    // These dereference the minimum element, so an empty vector here has no element to read.
    const double minOurs = *std::min_element(ours.begin(), ours.end());
    const double minBare = *std::min_element(bare.begin(), bare.end());
    printf("%s, %zu pairs: min %.1f / median %.1f ms, C API min %.1f / median %.1f ms,"
           " ratio of minima %.2f, median ratio %.2f (aim %s)\n",
           what, ours.size(), minOurs, median(ours), minBare, median(bare), minOurs / minBare,
           median(ratios), goal);
}

// Both figures come from best(), so the ratio compares two minima.
void report(const char *what, double ours, double bare, const char *goal)
{
    printf("%s: %.1f ms, bare %.1f ms, ratio %.2f (aim %s)\n", what, ours, bare, ours / bare, goal);
}
} // namespace

int main(int argc, char *argv[])
{
    KeepFreedMemory(); // as the program does at start
    QApplication app(argc, argv);
    TestEnv env(false, false);
    QString error;
    // An empty size, {}, is passed as the database size to build.
    if (!CreateLargeDatabase(env.dbFile(), {}, &error)) {
        fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    if (!env.connect()) {
        fprintf(stderr, "cannot open the database\n");
        return 1;
    }
    // A second connection on the same file, read-write, kept apart from the program's own
    // connection. The bare side of every measure runs on it.
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(env.dbFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        fprintf(stderr, "cannot open the database bare\n");
        return 1;
    }
    // Waits up to 5000 ms for a lock held by the program's connection instead of failing at once
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);

    // Customer list.
    {
        FrmCustom list;
        const double ours = best([&list] { list.RefreshCustomList(); });
        const double bare = best([db] {
            bareRead(db,
                     "SELECT mcode, company, nickname, sname, aptname, dong, ho, volume, istate,"
                     " tel1, tel2, outcost, bigo, code, hstyle FROM custom WHERE code <> 1"
                     " AND iselect <> 0 AND istate = 0 AND hstyle = 0"
                     " ORDER BY company, mcode, code");
        });
        // The row count is printed so the bare query's work can be checked against what the list
        // showed.
        printf("customer list rows: %d\n", list.spList->MaxRows());
        report("customer list", ours, bare, "within 2x");
    }

    // Partner search with balances, paired with the C API running the
    // fastest of two queries that give the same figures: the balance per
    // customer through the covering index, or all balances grouped first.
    {
        const char *perCustomer =
            "SELECT c.mcode, c.company, c.sname, c.tel1, s.name, c.bigo, c.code, s.code,"
            " c.add1 || ' ' || c.add2, c.tel2, CAST(ROUND(c.outcost * 10000) AS INTEGER) +"
            " COALESCE((SELECT SUM(CAST(ROUND(t.tcost * 10000) AS INTEGER) -"
            " CAST(ROUND(t.idc * 10000) AS INTEGER) - CAST(ROUND(t.incost * 10000) AS INTEGER))"
            " FROM sale AS t WHERE t.f_custom = c.code), 0), c.volume, c.f_struct, c.hstyle,"
            " c.aptname, c.dong, c.ho"
            " FROM custom AS c LEFT JOIN local_user AS s ON s.code = c.f_staff"
            " WHERE c.code <> 1 AND c.hidden = 0 AND c.istate = 0 AND c.iselect <> 1"
            " ORDER BY c.company, c.aptname, c.code";
        const char *grouped =
            "SELECT c.mcode, c.company, c.sname, c.tel1, s.name, c.bigo, c.code, s.code,"
            " c.add1 || ' ' || c.add2, c.tel2, CAST(ROUND(c.outcost * 10000) AS INTEGER) +"
            " COALESCE(b.units, 0), c.volume, c.f_struct, c.hstyle, c.aptname, c.dong, c.ho"
            " FROM custom AS c LEFT JOIN local_user AS s ON s.code = c.f_staff"
            " LEFT JOIN (SELECT f_custom, SUM(CAST(ROUND(tcost * 10000) AS INTEGER) -"
            " CAST(ROUND(idc * 10000) AS INTEGER) - CAST(ROUND(incost * 10000) AS INTEGER))"
            " AS units FROM sale GROUP BY f_custom) AS b ON b.f_custom = c.code"
            " WHERE c.code <> 1 AND c.hidden = 0 AND c.istate = 0 AND c.iselect <> 1"
            " ORDER BY c.company, c.aptname, c.code";
        // The faster query is picked once, before the pairs are timed. Inside this block the name
        // best is this query, not the function.
        const char *best = best_of(db, perCustomer, grouped);
        FrmCusSerch search(1);
        std::vector<double> ours, bare;
        for (int i = 0; i < kPairs; ++i) {
            // Each pair runs the bare query first, then the program's refresh, so both sides see
            // the same cache state.
            bare.push_back(timed([db, best] { bareRead(db, best); }));
            ours.push_back(timed([&search] { search.Refresh_Sheet(); }));
        }
        printf("partner search rows: %d (C API query: %s)\n", search.spList->MaxRows(),
               best == grouped ? "grouped balances" : "balance per customer");
        reportPairs("partner search with balances", ours, bare, "<= 250 ms and within 2x");
    }

    // A building of 600 flats (30 floors of 20).
    {
        // Both lambdas share this counter, so every saved building gets a new name. With 5 rounds
        // each, the program saves 벤치아파트1 to 5 and the bare side saves 기준아파트6 to 10.
        int n = 0;
        BuildingInput b;
        b.dong = QStringLiteral("101동");
        b.layout = 1;
        b.floors = 30;
        b.units = 20;
        b.floor4 = true;
        b.unit4 = true;
        b.staffCode = QStringLiteral("00");
        b.volume = 0;
        b.regulator = 1;
        b.inday = QStringLiteral("2026-12-14");
        const double ours = best([&] {
            b.sname = QStringLiteral("벤치아파트") + QString::number(++n);
            QList<GeneratedFlat> flats;
            qint64 code = 0;
            // A failed save is only reported. Its round is still timed and can become the minimum.
            if (!InsertBuilding(b, &code, &flats) || flats.size() != 600)
                fprintf(stderr, "building not saved\n");
        });
        const double bare = best([&] {
            const QByteArray name = QStringLiteral("기준아파트%1").arg(++n).toUtf8();
            // The building row and all its customer rows share one transaction, so there is a
            // single commit per round.
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT INTO struct (sname, dong, iheight, iwidth, f_staff, inday)"
                               " VALUES (?, '101동', 30, 20, '00', '2026-12-14')",
                               -1, &st, nullptr);
            sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_finalize(st);
            // The new building's rowid is bound as f_struct on every customer row below.
            const sqlite3_int64 building = sqlite3_last_insert_rowid(db);
            sqlite3_prepare_v2(db,
                               "INSERT INTO custom (mcode, aptname, dong, ho, inday, f_staff,"
                               " volume, f_volume, hstyle, f_struct, iselect)"
                               " VALUES (?, ?, '101동', ?, '2026-12-14', '00', 0, 1, 1, ?, ?)",
                               -1, &st, nullptr);
            // Runs from 0 to 600 inclusive, which gives 601 rows. Row 0 has an empty ho and
            // iselect 0. Rows 1 to 600 are flats with iselect 1.
            for (int i = 0; i <= 600; ++i) {
                const QByteArray mcode = QByteArray::number(900000 + i);
                // Flat i is on floor (i-1)/20+1 and is unit (i-1)%20+1 on that floor. So i=1 gives
                // 101호, i=21 gives 201호, and i=600 gives 3020호.
                const QByteArray ho =
                    i == 0 ? QByteArray()
                           : QByteArray::number(((i - 1) / 20 + 1) * 100 + (i - 1) % 20 + 1) + "호";
                sqlite3_bind_text(st, 1, mcode.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 3, ho.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(st, 4, building);
                sqlite3_bind_int(st, 5, i == 0 ? 0 : 1);
                sqlite3_step(st);
                // Reset lets the one prepared insert run again. All five parameters are bound
                // again on the next row.
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        });
        // Both times are the best of kRounds rounds, and the aim here is looser than for the
        // lists.
        report("600 flats saved", ours, bare, "within 5x");
    }
    sqlite3_close(db);
    return 0;
}
