// Opening a list of 15 columns: the query read through Recordset, the grid
// filled as the list frame fills it (numbers kept as numbers), a total row added and the
// grid painted, against the sqlite3 C API reading the same rows. Paired runs,
// the minimum and the median of each:
//  - the first fill in a fresh process (a child process per sample, for the
//    list as for the C API's first read), 20,000 rows;
//  - warm fills of 2,000, 20,000 and 200,000 rows in one process;
// each with the program's memory setting (KeepFreedMemory) and without it.

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMDB_Func.h"
#include "platform/MemoryRetention.h"
#include "TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace
{

constexpr int kMaxRows = 200000;
constexpr int kTextCols = 5;
constexpr int kCols = 15;
constexpr int kFreshPairs = 7;

QStringList columnNames()
{
    QStringList names;
    for (int c = 1; c <= kCols; ++c)
        names << (c <= kTextCols ? QStringLiteral("t%1").arg(c) : QStringLiteral("n%1").arg(c));
    return names;
}

// The fifteen columns of the first rows of the list, as a list window
// selects them.
QByteArray selectSql(int rows)
{
    return (QStringLiteral("SELECT ") + columnNames().join(u", ") +
            QStringLiteral(" FROM list WHERE id <= %1 ORDER BY id").arg(rows))
        .toUtf8();
}

bool makeDatabase(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    QStringList cols;
    for (const QString &name : columnNames())
        cols << name + (name.startsWith(QLatin1Char('t')) ? QStringLiteral(" TEXT")
                                                          : QStringLiteral(" REAL"));
    const QByteArray create = QStringLiteral("CREATE TABLE list (id INTEGER PRIMARY KEY, %1)")
                                  .arg(cols.join(u", "))
                                  .toUtf8();
    bool ok = sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO list VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &s,
        nullptr);
    const QStringList names = {QStringLiteral("가스상회"), QStringLiteral("한빛아파트 101동"),
                               QStringLiteral("대성식당"), QStringLiteral("서울시 강남구 역삼동"),
                               QStringLiteral("010-1234-5678")};
    for (int r = 0; r < kMaxRows && ok; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (c < kTextCols) {
                const QByteArray t = (names[c] + QString::number(r % 977)).toUtf8();
                sqlite3_bind_text(s, c + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_double(s, c + 1, double((r * 7919 + c * 104729) % 5000000));
            }
        }
        ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The baseline: the same rows read with the C API through one statement
// prepared on a connection already open, every value read by its declared
// type into plain values (texts as their UTF-8 bytes, numbers as doubles).
// Only the stepping and reading are timed.
class RawRead
{
public:
    RawRead(sqlite3 *db, int rows)
    {
        sqlite3_prepare_v2(db, selectSql(rows).constData(), -1, &m_stmt, nullptr);
    }
    ~RawRead() { sqlite3_finalize(m_stmt); }
    RawRead(const RawRead &) = delete;
    RawRead &operator=(const RawRead &) = delete;
    bool ok() const { return m_stmt != nullptr; }

    // ns; rows read in *rows.
    qint64 run(int *rows)
    {
        QElapsedTimer t;
        t.start();
        int n = 0;
        qint64 bytes = 0;
        double sum = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < kTextCols; ++c) {
                sqlite3_column_text(m_stmt, c);
                bytes += sqlite3_column_bytes(m_stmt, c);
            }
            for (int c = kTextCols; c < kCols; ++c)
                sum += sqlite3_column_double(m_stmt, c);
        }
        sqlite3_reset(m_stmt);
        const qint64 ns = t.nsecsElapsed();
        m_sink += sum + double(bytes);
        *rows = n;
        return ns;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
    double m_sink = 0;
};

// Counts the paint events that reach a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Shows the grid and runs the event loop until its cells have been painted
// (a paint event of its viewport has been handled), as a list window's grid
// is when it opens; false when none was painted within ten seconds.
bool showPainted(SpreadGrid &grid)
{
    PaintCounter counter(grid.viewport());
    grid.show();
    QElapsedTimer wait;
    wait.start();
    while (counter.count == 0 && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The paint event is handled before control comes back here.
    QCoreApplication::processEvents();
    return counter.count > 0;
}

// The list window's way: query, grid filled as the list frame fills it,
// totals, shown and painted.
qint64 gridFill(int rows, int *rowsShown)
{
    QElapsedTimer t;
    t.start();
    SpreadGrid grid;
    grid.resize(1000, 700);
    grid.SetMaxCols(kCols);
    CommonSpreadDesign(&grid, true, true, true, true, true);
    for (int c = kTextCols + 1; c <= kCols; ++c)
        SetNumberCell(&grid, c, 0, true, -1, true, false);
    grid.SetReDraw(false);
    Recordset rs;
    const int count = OpenRecordset(rs, QString::fromUtf8(selectSql(rows))).value();
    grid.SetMaxRows(count);
    // As the list frame fills a list: each field into its column.
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < kCols; ++c)
            grid.SetValue(c + 1, r + 1, rs, r, c);
    }
    CloseObject(rs);
    AddTotalRow(&grid, 1, true, QStringLiteral("[합 계]"), QColor(224, 240, 224));
    for (int c = kTextCols + 1; c <= kCols; ++c)
        SetSumFormula(&grid, c);
    grid.SetReDraw(true);
    const bool painted = showPainted(grid);
    const qint64 elapsed = t.nsecsElapsed();
    *rowsShown = painted ? grid.MaxRows() : 0;
    return elapsed;
}

struct Figures {
    std::vector<double> ours, base; // ms, pair by pair
};

double minOf(std::vector<double> v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char *what, const Figures &f)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < f.ours.size() && i < f.base.size(); ++i)
        ratios.push_back(f.ours[i] / f.base[i]);
    std::printf("%s, %zu pairs: list min %.1f / median %.1f ms, C API min %.1f / median %.1f ms,"
                " pair ratio min %.2f / median %.2f (target <= 2)\n",
                what, ratios.size(), minOf(f.ours), medianOf(f.ours), minOf(f.base),
                medianOf(f.base), minOf(ratios), medianOf(ratios));
    std::fflush(stdout);
}

// Child process: the GUI and the connection are up as in the program when a
// list opens (a grid already painted), then one measured read or fill; its
// time in ns on stdout.
int child(const QString &mode, const QString &file, bool keep)
{
    if (keep)
        KeepFreedMemory();
    int argc = 1;
    char name[] = "bench_grid";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TestEnv env(false, false);
    {
        SpreadGrid warm;
        warm.resize(400, 300);
        warm.SetMaxCols(2);
        warm.SetMaxRows(2);
        if (!showPainted(warm))
            return 1;
    }
    qint64 ns = 0;
    bool ok = false;
    if (mode == QLatin1String("raw")) {
        // The connection is open and its schema read before the timing, as
        // the program's is when a list opens.
        sqlite3 *raw = nullptr;
        ok = sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) ==
             SQLITE_OK;
        sqlite3_exec(raw, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
        {
            RawRead read(raw, 20000);
            int rows = 0;
            ok = ok && read.ok();
            if (ok)
                ns = read.run(&rows);
            ok = ok && rows == 20000;
        }
        sqlite3_close(raw);
    } else if (DBConnect(file, QString(), false)) {
        int shown = 0;
        ns = gridFill(20000, &shown);
        ok = shown == 20000 + 1;
    }
    std::printf("%lld\n", static_cast<long long>(ns));
    return ok ? 0 : 1;
}

double runChild(const QString &mode, const QString &file, bool keep)
{
    QProcess p;
    p.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--child"), mode, file, keep ? QStringLiteral("1") : QStringLiteral("0")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed: %s\n", qPrintable(mode),
                     p.readAllStandardError().constData());
        return 0;
    }
    return p.readAllStandardOutput().trimmed().toLongLong() / 1e6;
}

// Warm fills: one untimed round, then pairs.
Figures warm(sqlite3 *raw, int rows, int pairs, bool *ok)
{
    Figures f;
    RawRead read(raw, rows);
    int shown = 0, got = 0;
    read.run(&got);
    gridFill(rows, &shown);
    for (int i = 0; i < pairs; ++i) {
        f.base.push_back(read.run(&got) / 1e6);
        f.ours.push_back(gridFill(rows, &shown) / 1e6);
        *ok = *ok && read.ok() && got == rows && shown == rows + 1;
    }
    return f;
}

// Child process of the warm figures, with or without the memory setting.
int warmChild(const QString &file, bool keep)
{
    if (keep)
        KeepFreedMemory();
    int argc = 1;
    char name[] = "bench_grid";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TestEnv env(false, false);
    if (!DBConnect(file, QString(), false))
        return 1;
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The page cache the program's connection keeps.
    sqlite3_exec(raw, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    bool ok = true;
    const QByteArray tail = keep ? QByteArray() : QByteArray(", without KeepFreedMemory");
    report(("warm fill 2000x15" + tail).constData(), warm(raw, 2000, 15, &ok));
    report(("warm fill 20000x15" + tail).constData(), warm(raw, 20000, 7, &ok));
    report(("warm fill 200000x15" + tail).constData(), warm(raw, 200000, 5, &ok));
    sqlite3_close(raw);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && qstrcmp(argv[1], "--child") == 0)
        return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     qstrcmp(argv[4], "1") == 0);
    if (argc == 4 && qstrcmp(argv[1], "--warm") == 0)
        return warmChild(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "1") == 0);

    QApplication app(argc, argv);
    // The list table goes into a program database: the connection refuses a
    // file without the program's tables.
    TestEnv env(true, false);
    const QString file = env.dbFile();
    if (!makeDatabase(file)) {
        std::fprintf(stderr, "cannot create the database\n");
        return 1;
    }

    bool ok = true;
    for (const bool keep : {true, false}) {
        Figures fresh;
        for (int i = 0; i < kFreshPairs; ++i) {
            fresh.base.push_back(runChild(QStringLiteral("raw"), file, keep));
            fresh.ours.push_back(runChild(QStringLiteral("grid"), file, keep));
        }
        ok = ok && minOf(fresh.base) > 0 && minOf(fresh.ours) > 0;
        report(keep ? "first fill 20000x15 in a fresh process"
                    : "first fill 20000x15 in a fresh process, without KeepFreedMemory",
               fresh);
        std::fflush(stdout);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--warm"), file, keep ? QStringLiteral("1") : QStringLiteral("0")});
        ok = p.waitForFinished(600000) && p.exitCode() == 0 && ok;
    }
    return ok ? 0 : 1;
}
