// Opening a list of 20,000 rows x 15 columns: the query read through
// Recordset by field name, the grid filled (numbers kept as numbers), a total
// row added and the grid painted, against the sqlite3 C API reading the same
// rows in the same process. Prints both times and their ratio.

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMDB_Func.h"
#include "platform/MemoryRetention.h"
#include "TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <sqlite3.h>

namespace
{

constexpr int kRows = 20000;
constexpr int kTextCols = 5;
constexpr int kCols = 15;

// The fifteen columns of the list, as a list window selects them.
QByteArray selectSql();

QStringList columnNames()
{
    QStringList names;
    for (int c = 1; c <= kCols; ++c)
        names << (c <= kTextCols ? QStringLiteral("t%1").arg(c) : QStringLiteral("n%1").arg(c));
    return names;
}

QByteArray selectSql()
{
    return (QStringLiteral("SELECT ") + columnNames().join(u", ") +
            QStringLiteral(" FROM list ORDER BY id"))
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
    for (int r = 0; r < kRows && ok; ++r) {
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

// The baseline: every value of the same rows read with the C API, each by
// its own type, on a connection of its own.
qint64 rawRead(sqlite3 *db, double *checksum)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, selectSql().constData(), -1, &s, nullptr);
    double sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < kCols; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                sum += double(sqlite3_column_int64(s, c));
                break;
            case SQLITE_FLOAT:
                sum += sqlite3_column_double(s, c);
                break;
            case SQLITE_NULL:
                break;
            default:
                sqlite3_column_text(s, c);
                sum += sqlite3_column_bytes(s, c);
                break;
            }
        }
    }
    sqlite3_finalize(s);
    *checksum = sum;
    return t.nsecsElapsed();
}

// The list window's way: query, grid filled by field name, totals, shown and
// painted.
qint64 gridFill(int *rowsShown)
{
    QElapsedTimer t;
    t.start();
    const QStringList names = columnNames();
    SpreadGrid grid;
    grid.resize(1000, 700);
    grid.SetMaxCols(kCols);
    CommonSpreadDesign(&grid, true, true, true, true, true);
    for (int c = kTextCols + 1; c <= kCols; ++c)
        SetNumberCell(&grid, c, 0, true, -1, true, false);
    grid.SetReDraw(false);
    Recordset rs;
    const int count = OpenRecordset(rs, QString::fromUtf8(selectSql()));
    grid.SetMaxRows(count);
    for (int row = 1; !rs.Eof(); ++row, rs.MoveNext()) {
        for (int c = 1; c <= kCols; ++c)
            grid.SetValue(c, row, rs.Fields(names[c - 1]));
    }
    CloseObject(rs);
    AddTotalRow(&grid, 1, true, QStringLiteral("[합 계]"), QColor(224, 240, 224));
    for (int c = kTextCols + 1; c <= kCols; ++c)
        SetSumFormula(&grid, c);
    grid.SetReDraw(true);
    grid.show();
    grid.repaint();
    const qint64 elapsed = t.nsecsElapsed();
    *rowsShown = grid.isVisible() ? grid.MaxRows() : 0;
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepFreedMemory(); // as the program does at start
    QApplication app(argc, argv);
    // The list table goes into a program database: the connection refuses a
    // file without the program's tables.
    TestEnv env(true, false);
    const QString file = env.dbFile();
    if (!makeDatabase(file) || !DBConnect(file, QString(), false)) {
        std::fprintf(stderr, "cannot create the database\n");
        return 1;
    }
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);

    // The first run of each (cold: fonts, the file and fresh memory), then
    // the best of a few.
    double checksum = 0;
    int shown = 0;
    const qint64 firstBase = rawRead(raw, &checksum);
    const qint64 firstGrid = gridFill(&shown);
    qint64 base = -1, grid = -1;
    for (int i = 0; i < 7; ++i) {
        const qint64 r = rawRead(raw, &checksum);
        const qint64 g = gridFill(&shown);
        base = base < 0 ? r : std::min(base, r);
        grid = grid < 0 ? g : std::min(grid, g);
    }
    sqlite3_close(raw);
    std::printf("grid fill %dx%d through Recordset by field name: %.1f ms, "
                "sqlite3 C API read: %.1f ms, ratio %.2f (first run %.1f / %.1f ms, %.2f)\n",
                kRows, kCols, grid / 1e6, base / 1e6, double(grid) / double(base), firstGrid / 1e6,
                firstBase / 1e6, double(firstGrid) / double(firstBase));
    return shown == kRows + 1 ? 0 : 1;
}
