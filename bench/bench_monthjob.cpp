// A month job on the large database: 20,000 customers updated and 20,000
// monthly bills inserted in one transaction through ExecSQLBind and the
// transaction guard, against the same statements through the sqlite3 C API
// (prepared once, values bound) in the same process. Each run starts from a
// fresh copy of the same database and ends with its commit.

#include "data/modMDB_Func.h"
#include "LargeDatabase.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace
{

// Builds one job per customer from the first kJobs codes. Each run then times the same custom
// update and salevolume insert per job twice: baseline uses the C API on one fresh copy, and
// throughQueryLayer uses DBConnect, ExecSQLBind and TransGuard on another. Separate copies keep
// either path from seeing the other's writes. Opening and closing stay outside both timings. The
// fastest of kRuns runs for each path is printed with their ratio.
constexpr int kJobs = 20000;
constexpr int kRuns = 3;

// Both paths run these exact texts, so the timings differ only in how the statements are executed.
const char *const kUpdate = "UPDATE custom SET outcost = ?, bigo = ? WHERE code = ?";
const char *const kInsert =
    "INSERT INTO salevolume (f_custom, imon, fregage, ngage, usegage, usebill, manage, total, "
    "vdate, f_staff, vgover, vcost) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

struct Job {
    qint64 code;
    // outcost and use are derived from the code in readJobs, so both paths bind identical values.
    double outcost;
    double use;
};

std::vector<Job> readJobs(const QString &file)
{
    std::vector<Job> jobs;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    // ORDER BY code fixes which customers are taken and in what order, and LIMIT caps the list at
    // kJobs.
    sqlite3_prepare_v2(db, "SELECT code FROM custom ORDER BY code LIMIT 20000", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const qint64 code = sqlite3_column_int64(s, 0);
        // For example, code 100 gives outcost 100 % 97 × 1000 = 3000 and use 5 + 100 % 40 = 25.
        jobs.push_back({code, double(code % 97) * 1000, double(5 + code % 40)});
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return jobs;
}

double baseline(const QString &file, const std::vector<Job> &jobs)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The busy timeout and journal mode are set before the clock starts, so they stay out of the
    // baseline's time.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    // The timed span covers BEGIN IMMEDIATE, both prepares, all 40,000 statements and the COMMIT.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *up = nullptr, *in = nullptr;
    sqlite3_prepare_v2(db, kUpdate, -1, &up, nullptr);
    sqlite3_prepare_v2(db, kInsert, -1, &in, nullptr);
    bool ok = true;
    for (const Job &j : jobs) {
        sqlite3_bind_double(up, 1, j.outcost);
        sqlite3_bind_text(up, 2, "2027-01 청구", -1, SQLITE_STATIC);
        sqlite3_bind_int64(up, 3, j.code);
        // The baseline requires each step to finish. The query-layer path also requires each call
        // to return 1.
        ok &= sqlite3_step(up) == SQLITE_DONE;
        sqlite3_reset(up);
        sqlite3_bind_int64(in, 1, j.code);
        sqlite3_bind_text(in, 2, "2027-01", -1, SQLITE_STATIC);
        sqlite3_bind_double(in, 3, 1000);
        sqlite3_bind_double(in, 4, 1000 + j.use);
        sqlite3_bind_double(in, 5, j.use);
        // With use 25, the usage charge is 25 × 1500 = 37500, and the total adds manage 1000 for
        // 38500.
        sqlite3_bind_double(in, 6, j.use * 1500);
        sqlite3_bind_double(in, 7, 1000);
        sqlite3_bind_double(in, 8, j.use * 1500 + 1000);
        sqlite3_bind_text(in, 9, "2027-01-25", -1, SQLITE_STATIC);
        sqlite3_bind_text(in, 10, "00", -1, SQLITE_STATIC);
        sqlite3_bind_text(in, 11, "2.8kg/h", -1, SQLITE_STATIC);
        sqlite3_bind_double(in, 12, 1500);
        ok &= sqlite3_step(in) == SQLITE_DONE;
        sqlite3_reset(in);
    }
    sqlite3_finalize(up);
    sqlite3_finalize(in);
    ok &= sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ok ? ms : -1;
}

double throughQueryLayer(const QString &file, const std::vector<Job> &jobs)
{
    // Connecting happens before the clock starts and DBTerminate after it stops, matching the
    // baseline's untimed open and close.
    if (!DBConnect(file, QString(), false))
        return -1;
    QElapsedTimer t;
    t.start();
    const QString update = QString::fromLatin1(kUpdate);
    const QString insert = QString::fromLatin1(kInsert);
    bool ok = true;
    {
        TransGuard guard;
        for (const Job &j : jobs) {
            // Every call must return 1; any other value fails the whole run with -1.
            ok &= ExecSQLBind(update, {j.outcost, QStringLiteral("2027-01 청구"), j.code}) == 1;
            ok &= ExecSQLBind(insert, {j.code, QStringLiteral("2027-01"), 1000.0, 1000 + j.use,
                                       j.use, j.use * 1500, 1000.0, j.use * 1500 + 1000,
                                       QStringLiteral("2027-01-25"), QStringLiteral("00"),
                                       QStringLiteral("2.8kg/h"), 1500.0}) == 1;
        }
        ok &= guard.commit();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    DBTerminate();
    return ok ? ms : -1;
}

bool freshCopy(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing file, so the previous run's copy is removed
    // first.
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestEnv env(false, false);
    QString error;
    const QString source = CachedLargeDatabase(&error);
    if (source.isEmpty()) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    const std::vector<Job> jobs = readJobs(source);
    // Exactly kJobs jobs are required, so the counts in the printed line hold.
    if (int(jobs.size()) != kJobs) {
        std::fprintf(stderr, "the large database has %d customers\n", int(jobs.size()));
        return 1;
    }
    // Two fresh copies per run: a for the baseline and b for the query layer.
    const QString a = env.appPath() + QStringLiteral("/DBS/a.mdb");
    const QString b = env.appPath() + QStringLiteral("/DBS/b.mdb");
    double best0 = 1e18, best1 = 1e18;
    for (int run = 0; run < kRuns; ++run) {
        if (!freshCopy(source, a) || !freshCopy(source, b))
            return 1;
        const double base = baseline(a, jobs);
        const double ours = throughQueryLayer(b, jobs);
        if (base < 0 || ours < 0) {
            std::fprintf(stderr, "the job failed\n");
            return 1;
        }
        // The minimum over kRuns is kept for each path. A printed ratio above 1 means ExecSQLBind
        // was slower.
        best0 = qMin(best0, base);
        best1 = qMin(best1, ours);
    }
    std::printf("month job %d UPDATE + %d INSERT in one transaction: ExecSQLBind %.1f ms, "
                "sqlite3 C API %.1f ms, ratio %.2f\n",
                kJobs, kJobs, best1, best0, best1 / best0);
    return 0;
}
