// The trade window on a large distributor's database: one customer's long
// history (20,000 rows) and one busy day listed through LoadTradeList against
// the same query read through the sqlite3 C API, and cell saves through
// SaveTradeRow against the same UPDATE statements run raw. The day is listed
// right after the history, so its time includes clearing the long list.

#include "TestEnv.h"

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "LargeDatabase.h"
#include "trade/FrmTrade.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace
{
// The customer whose history addHistory lengthens; its code is bound as text for the raw history
// query and passed as a number to LoadTradeList.
constexpr qint64 kBusyCustomer = 2;
constexpr int kHistoryRows = 20000;
constexpr int kSaves = 300;

const char *kListSql =
    "SELECT t.code, t.sdate, t.icount, t.basecost, t.ikind AS tik, c.mcode, t.idc, "
    "t.tcost, t.incost, t.uncost, t.bigo, t.f_staff, t.f_custom AS pcode, t.f_progas, "
    "c.company, c.aptname, c.dong, c.ho, c.volume AS pkind, c.hstyle, p.sname, p.isize, "
    "p.gubun, p.iea, s.name "
    "FROM sale t INNER JOIN custom c ON t.f_custom = c.code "
    "INNER JOIN progas p ON t.f_progas = p.code "
    "LEFT JOIN local_user s ON t.f_staff = s.code WHERE %1 "
    "ORDER BY t.sdate, c.code, t.code";

// Appends kHistoryRows sales for kBusyCustomer, all with the same product, amounts and staff. It
// returns false only when the file cannot be opened.
bool addHistory(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return false;
    // One transaction around all the inserts, so SQLite does not commit each of the 20,000 rows on
    // its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO sale (sdate, f_custom, ikind, f_progas, basecost, icount, "
                       "tcost, incost, uncost, f_staff) VALUES (?, ?, 0, 3, 30000, 2, 60000, "
                       "60000, 0, '00')",
                       -1, &s, nullptr);
    const QDate first(2022, 1, 1);
    for (int i = 0; i < kHistoryRows; ++i) {
        // Dates spread evenly over 1800 days from 2022-01-01, about 11 rows a day. For example, i
        // = 10000 gives 10000 * 1800 / 20000 = day 900. The largest product, 19999 * 1800, still
        // fits in an int.
        const QByteArray d =
            first.addDays(i * 1800 / kHistoryRows).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because d is destroyed at the end of each
        // iteration.
        sqlite3_bind_text(s, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 2, kBusyCustomer);
        sqlite3_step(s);
        // Reset lets the one prepared statement run again with the next binding.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// The baseline of a listing: every column of every row read raw.
double rawList(const QString &file, const QByteArray &sql, const QList<QByteArray> &args, int *rows)
{
    // The timer starts before the open and the prepare, so the baseline includes them, as a fresh
    // listing would.
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    // Each argument is bound as text at parameter i + 1, in order.
    for (int i = 0; i < args.size(); ++i)
        sqlite3_bind_text(s, i + 1, args[i].constData(), int(args[i].size()), SQLITE_TRANSIENT);
    int n = 0;
    qint64 sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++n;
        // Every column is read: text by its byte length, anything else as a number. The values are
        // summed so that no read can be dropped.
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                sum += sqlite3_column_bytes(s, c);
            else
                sum += qint64(sqlite3_column_double(s, c));
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    *rows = n + int(sum % 1); // keep the reads
    return t.nsecsElapsed() / 1e6;
}

// The timer starts after the open and busy timeout and stops before the close, so only the
// prepared UPDATEs are counted. The busy timeout waits up to 5 s on a locked file instead of
// failing at once.
double rawSaves(const QString &file, const QList<qint64> &codes)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE sale SET icount = ?, tcost = ?, uncost = ?, incost = ? WHERE code "
                       "= ?",
                       -1, &s, nullptr);
    for (qint64 code : codes) {
        // The same values addHistory gave every row (count 2, totals 60000, unpaid 0), bound
        // afresh for each code.
        sqlite3_bind_double(s, 1, 2);
        sqlite3_bind_double(s, 2, 60000);
        sqlite3_bind_double(s, 3, 0);
        sqlite3_bind_double(s, 4, 60000);
        sqlite3_bind_int64(s, 5, code);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

// Wall-clock milliseconds of one call to fn.
double timed(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv env(false, false);
    QString error;
    if (!CreateLargeDatabase(env.dbFile(), {}, &error) || !addHistory(env.dbFile())) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    if (!env.connect()) {
        std::fprintf(stderr, "cannot open the database\n");
        return 1;
    }
    g_iTradeTerm = 0; // the whole history
    FrmTrade *w = FrmTrade::instance();
    w->InitControl(1);
    w->show();

    const QByteArray historySql =
        QString::fromLatin1(kListSql).arg(QStringLiteral("t.f_custom = ?")).toUtf8();
    const QByteArray daySql =
        QString::fromLatin1(kListSql).arg(QStringLiteral("t.sdate = ?")).toUtf8();
    // The date on the window's date button after InitControl, so the raw day query reads the same
    // day the window lists.
    const QByteArray day = w->btnDate->text().toUtf8();
    const QByteArray customer = QByteArray::number(kBusyCustomer);

    // Each measure keeps its best of five rounds. History and day alternate, so every day listing
    // follows a long history listing.
    const int rounds = 5;
    double history = 1e18, historyRaw = 1e18, dayOurs = 1e18, dayRaw = 1e18;
    int historyRows = 0, dayRows = 0;
    for (int i = 0; i < rounds; ++i) {
        history = std::min(history, timed([&] { w->LoadTradeList(kBusyCustomer, true); }));
        historyRaw =
            std::min(historyRaw, rawList(env.dbFile(), historySql, {customer}, &historyRows));
        dayOurs = std::min(dayOurs, timed([&] { w->LoadTradeList(0, false); }));
        dayRaw = std::min(dayRaw, rawList(env.dbFile(), daySql, {day}, &dayRows));
    }
    // The grid must hold exactly one row more than the raw read returned; for example, 40 raw rows
    // needs MaxRows() == 41. Otherwise the run ends with 1.
    if (w->spList->MaxRows() != dayRows + 1) {
        std::fprintf(stderr, "day listing shows %d rows, raw read %d\n", w->spList->MaxRows() - 1,
                     dayRows);
        return 1;
    }
    std::printf("partner history (%d rows): %.1f ms, raw read %.1f ms, ratio %.2f\n", historyRows,
                history, historyRaw, history / historyRaw);
    std::printf("day list (%d rows): %.1f ms, raw read %.1f ms, ratio %.2f\n", dayRows, dayOurs,
                dayRaw, dayOurs / dayRaw);

    // Cell saves: the quantity of listed history rows, as the edit handler
    // saves it (with the stale-row check), against the bare UPDATE.
    w->LoadTradeList(kBusyCustomer, true);
    // The codes saved, in order, so rawSaves repeats exactly the same rows.
    QList<qint64> codes;
    const double saves = timed([&] {
        // Rows run from 1 up to kSaves but stop before MaxRows(), so a short list saves fewer than
        // 300. Column 13 of the list holds the sale code.
        for (int row = 1; row <= kSaves && row < w->spList->MaxRows(); ++row) {
            qint64 code = SpreadGetText(w->spList, 13, row).toLongLong();
            codes << code;
            // A failed save ends the process from inside the timed lambda, so no timing is
            // printed.
            if (!w->SaveTradeRow(code, 6, row, 2)) {
                std::fprintf(stderr, "save of row %d failed\n", row);
                std::exit(1);
            }
        }
    });
    // The bare UPDATEs run after the program's saves, on the same codes.
    const double raw = rawSaves(env.dbFile(), codes);
    // Averages divide by the number of saves actually made, not by kSaves.
    std::printf("%lld cell saves: %.2f ms each, raw UPDATE %.2f ms each, ratio %.2f\n",
                qint64(codes.size()), saves / codes.size(), raw / codes.size(), saves / raw);
    w->close();
    return 0;
}
