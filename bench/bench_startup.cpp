// Start-up work (InitApp + DBVerUp) on a large database against opening the
// bare SQLite file and reading one row, measured in the same run.
#include "data/modMain_dbPatch.h"
#include "data/modMDB_Func.h"
#include "LargeDatabase.h"
#include "shell/modMain.h"
#include "TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <sqlite3.h>

static double bareOpen(const QString &file)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT optvalue FROM options WHERE optname = 'DBVer'", -1, &s, nullptr);
    sqlite3_step(s);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return t.nsecsElapsed() / 1e6;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestEnv env(false, false);
    QString error;
    QElapsedTimer gen;
    gen.start();
    if (!CreateLargeDatabase(env.dbFile(), {}, &error)) {
        fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    printf("large database made in %lld ms\n", gen.elapsed());

    const int rounds = 20;
    double base = 0, ours = 0;
    for (int i = 0; i < rounds; ++i) {
        base += bareOpen(env.dbFile());
        QElapsedTimer t;
        t.start();
        const bool ok = InitApp() && DBVerUp();
        ours += t.nsecsElapsed() / 1e6;
        DestroyApp();
        if (!ok) {
            fprintf(stderr, "start-up failed\n");
            return 1;
        }
    }
    printf("start-up (InitApp + DBVerUp): %.2f ms, bare open: %.2f ms, ratio %.1f\n", ours / rounds,
           base / rounds, ours / base);
    return 0;
}
