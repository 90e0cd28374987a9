// A restore of the large database as the backup tool runs it: the chosen
// backup checked once as it is picked, then the live database judged, kept by
// copy and replaced. The baseline is the one check of the chosen file that a
// restore cannot do without (SQLite's integrity check of every page).

#include "BenchSupport.h"
#include "office/BackupTool.h"

#include <QTemporaryDir>

namespace
{
constexpr int kRuns = 5;

double msOf(const std::function<bool()> &work)
{
    QElapsedTimer t;
    t.start();
    const bool ok = work();
    return ok ? t.nsecsElapsed() / 1e6 : -1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString error;
    const QString large = CachedLargeDatabase(&error);
    if (large.isEmpty()) {
        std::printf("restore: FAILED (%s)\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("chosen.mdb"));
    const QString live = dir.filePath(QStringLiteral("dbMain.mdb"));
    const QString safety = dir.filePath(QStringLiteral("Backup"));
    if (!QFile::copy(large, backup) || !QFile::copy(large, live)) {
        std::printf("restore: FAILED (no copy of the large database)\n");
        return 1;
    }
    std::printf("database: %.0f MB\n", QFileInfo(large).size() / 1e6);
    PairedTimes times;
    for (int i = 0; i < kRuns; ++i) {
        const double ours = msOf([&] {
            QString kept, why;
            const bool ok = IsValidBackup(backup, &why) &&
                            RestoreCheckedBackup(backup, live, safety, &kept, &why);
            if (!ok)
                std::fprintf(stderr, "restore: %s\n", qPrintable(why));
            QDir(safety).removeRecursively();
            return ok;
        });
        const double base = msOf([&] { return IsValidBackup(backup); });
        times.add(ours, base);
    }
    // The check, the copy kept of the live file and the copy into it.
    times.print("restore of the large database against one check of the backup", 2.0);
    return times.failed() ? 1 : 0;
}
