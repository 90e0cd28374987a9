// Filling and showing a list of 20,000 rows x 15 columns, with number formats
// and a total row, against reading the same rows from SQLite.

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

constexpr int kRows = 20000;
constexpr int kTextCols = 5;
constexpr int kCols = 15;

bool makeDatabase(const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(file);
    if (!db.open())
        return false;
    QSqlQuery q(db);
    QStringList cols;
    for (int c = 1; c <= kCols; ++c)
        cols << (c <= kTextCols ? QStringLiteral("t%1 TEXT").arg(c)
                                : QStringLiteral("n%1 REAL").arg(c));
    q.exec(QStringLiteral("CREATE TABLE list (id INTEGER PRIMARY KEY, %1)")
               .arg(cols.join(QStringLiteral(", "))));
    db.transaction();
    QStringList marks;
    for (int c = 1; c <= kCols; ++c)
        marks << QStringLiteral("?");
    q.prepare(
        QStringLiteral("INSERT INTO list VALUES (NULL, %1)").arg(marks.join(QStringLiteral(", "))));
    const QStringList names = {QStringLiteral("가스상회"), QStringLiteral("한빛아파트 101동"),
                               QStringLiteral("대성식당"), QStringLiteral("서울시 강남구 역삼동"),
                               QStringLiteral("010-1234-5678")};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (c < kTextCols)
                q.bindValue(c, names[c] + QString::number(r % 977));
            else
                q.bindValue(c, double((r * 7919 + c * 104729) % 5000000));
        }
        q.exec();
    }
    db.commit();
    db.close();
    return true;
}

// The baseline: read every value as a list window reads it.
qint64 rawRead(QSqlDatabase &db, qint64 *checksum)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM list ORDER BY id"));
    qint64 sum = 0;
    while (q.next()) {
        for (int c = 1; c <= kCols; ++c)
            sum += q.value(c).toString().size();
    }
    *checksum = sum;
    return t.nsecsElapsed();
}

qint64 gridFill(QSqlDatabase &db, int *rowsShown)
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
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM list ORDER BY id"));
    int row = 0;
    grid.SetMaxRows(kRows);
    while (q.next()) {
        ++row;
        if (row > grid.MaxRows())
            grid.SetMaxRows(row);
        for (int c = 1; c <= kCols; ++c)
            grid.SetText(c, row, q.value(c).toString());
    }
    grid.SetMaxRows(row);
    AddTotalRow(&grid, 1, true, QStringLiteral("[합 계]"), QColor(224, 240, 224));
    for (int c = kTextCols + 1; c <= kCols; ++c)
        SetSumFormula(&grid, c);
    grid.SetReDraw(true);
    const QPixmap shot = grid.grab();
    *rowsShown = shot.isNull() ? 0 : grid.MaxRows();
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    if (!makeDatabase(file)) {
        std::fprintf(stderr, "cannot create the database\n");
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    db.open();

    // Warm up caches and fonts once, then take the best of a few runs each.
    qint64 checksum = 0;
    int shown = 0;
    rawRead(db, &checksum);
    gridFill(db, &shown);
    qint64 raw = -1, grid = -1;
    for (int i = 0; i < 5; ++i) {
        const qint64 r = rawRead(db, &checksum);
        const qint64 g = gridFill(db, &shown);
        raw = raw < 0 ? r : std::min(raw, r);
        grid = grid < 0 ? g : std::min(grid, g);
    }
    std::printf("grid fill %dx%d: %.1f ms, raw query: %.1f ms, ratio %.2f\n", kRows, kCols,
                grid / 1e6, raw / 1e6, double(grid) / double(raw));
    return shown == kRows + 1 ? 0 : 1;
}
