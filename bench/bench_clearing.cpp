// "자료 삭제" with every box ticked on the large database (20,000 customers,
// 300,000 sale rows, five years of metered bills): the clearing's statements
// in one transaction with the progress bar repainted after each, as the
// window runs them, against the same statements through the sqlite3 C API in
// one transaction. Each run starts from a fresh copy of the database.

#include "BenchSupport.h"

#include "data/modMDB_Func.h"
#include "office/FrmTool_ClearAll.h"
#include "platform/MemoryRetention.h"

#include <QApplication>
#include <QDate>
#include <QProgressBar>

namespace
{

constexpr int kRuns = 5;

double clearThroughProgram(const QString &file, const QList<ClearStep> &steps)
{
    if (!DBConnect(file, QString(), false))
        return -1;
    QProgressBar bar;
    bar.setMaximum(int(steps.size()));
    bar.show();
    QElapsedTimer t;
    t.start();
    const bool ok = RunClearAll(steps, [&bar](int done) {
        bar.setValue(done);
        bar.repaint();
    });
    const double ms = elapsedMs(t);
    DBTerminate();
    return ok ? ms : -1;
}

double clearThroughCApi(const QString &file, const QList<ClearStep> &steps)
{
    sqlite3 *db = OpenRaw(file, true);
    QElapsedTimer t;
    t.start();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const ClearStep &s : steps) {
        for (const QString &sql : s.sql.split(QLatin1Char(';'))) {
            if (!sql.trimmed().isEmpty())
                ok &= sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) ==
                      SQLITE_OK;
        }
    }
    ok &= sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double ms = elapsedMs(t);
    sqlite3_close(db);
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepFreedMemory();
    QApplication app(argc, argv);
    TestEnv env(false, false);
    QString error;
    const QString source = CachedLargeDatabase(&error);
    if (source.isEmpty()) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    const QList<ClearStep> steps = ClearAllSteps(true, true, true);
    const QString a = env.appPath() + QStringLiteral("/DBS/a.mdb");
    const QString b = env.appPath() + QStringLiteral("/DBS/b.mdb");
    PairedTimes times;
    for (int run = 0; run < kRuns; ++run) {
        if (!FreshCopy(source, a) || !FreshCopy(source, b))
            return 1;
        const double ours = clearThroughProgram(a, steps);
        times.add(ours, clearThroughCApi(b, steps));
    }
    const QByteArray what = "자료 삭제 with every box, " + QByteArray::number(int(steps.size())) +
                            " steps in one transaction";
    times.print(what.constData(), 2);
    return times.failed() ? 1 : 0;
}
