// Giro files and giro bills on the metered database (20,000 metered
// customers), each against a baseline run beside it in the same process:
//  - reading payment files: "체적수금"'s import of a folder of "GR15" files
//    of 5,000 payments each, 10,000 and 100,000 payments in all, against the
//    C API doing the same file checks, backup copies, customer look-ups,
//    inserts and marks in one transaction with a fixed-column parse of its
//    own; the unpaid list the window reads again afterwards is timed apart,
//    against the same statements read through the C API;
//  - marking the bills of a month printed (20,000 UPDATEs in one guard)
//    against the same UPDATE through the C API;
//  - writing giro bills: each paper kind's print pass to PDF for the bills of
//    a month, against a bare QPainter loop drawing the same texts, lines and
//    boxes at the same places into a PDF (recorded once from the pass).

#include "BenchSupport.h"

#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "data/modMDB_Func.h"
#include "data/Recordset.h"
#include "ListDriver.h"
#include "metered/FrmTGiro.h"
#include "metered/FrmTradeV.h"
#include "metered/FrmVInCost.h"
#include "metered/modGiroForms.h"
#include "platform/MemoryRetention.h"
#include "printing/Printer.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// The file count is payments / kPayments, so 10,000 payments make 2 files and 100,000 make 20.
constexpr int kPayments = 5000; // per file
const char *const kPrinter = "벤치프린터";

// A payment record: kind, date at 10-17, customer at 50-68, amount at 70-82.
QByteArray payment(const QByteArray &date, qint64 customer, qint64 amount)
{
    // Each record is 88 bytes before CRLF: 2 + 7 + 8 + 32 + 19 + 1 + 13 + 6. rightJustified pads
    // without truncating, so a longer number would shift the later fields.
    return "22" + QByteArray(7, 'x') + date + QByteArray(32, '0') +
           QByteArray::number(customer).rightJustified(19, ' ') + ' ' +
           QByteArray::number(amount).rightJustified(13, '0') + "      ";
}

// Files are named GR150001, GR150002 and so on, each holding an "11" header, kPayments "22"
// records and a "33" trailer. Customer codes run from 2 to 20001; for file 1, record 0 the
// customer is 5002 and the amount is 10000 + 2 * 1000 = 12000. The function returns false at the
// first file it cannot open.
bool writePaymentFiles(const QString &folder, int files)
{
    for (int f = 0; f < files; ++f) {
        QFile file(
            QDir(folder).filePath(QStringLiteral("GR15%1").arg(f + 1, 4, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write("11HEADER\r\n");
        for (int i = 0; i < kPayments; ++i) {
            const qint64 customer = 2 + (qint64(f) * kPayments + i) % 20000;
            file.write(payment("20270205", customer, 10000 + (customer % 50) * 1000) + "\r\n");
        }
        file.write("33\r\n");
    }
    return true;
}

// Back to the folder as the office receives it: no bookings, copies or log.
bool resetImport(sqlite3 *db, const QString &folder)
{
    // Both sides need this clean start. The backup copy fails on an existing file, and the echeck
    // check rejects a file name that is already booked.
    QDir(QDir(folder).filePath(QStringLiteral("수납파일백업"))).removeRecursively();
    QFile::remove(QDir(folder).filePath(QStringLiteral("수납파일로그.txt")));
    QFile::remove(QDir(folder).filePath(QStringLiteral("수납파일로그0.txt")));
    return sqlite3_exec(db, "DELETE FROM vincost WHERE echeck <> ''", nullptr, nullptr, nullptr) ==
           SQLITE_OK;
}

// The window's import alone: from its transaction to its rows listed and its
// log written, without the question and the unpaid list read afterwards.
double importThroughWindow(FrmVInCost *w, const QString &folder, long expected)
{
    // The path is set before the clock starts, so it is not part of the timed import.
    w->htPath->setText(QDir::toNativeSeparators(folder));
    QElapsedTimer t;
    t.start();
    const FrmVInCost::GiroImportResult result = w->ImportGiroFiles(folder);
    const double ms = elapsedMs(t);
    // The row count is taken after the clock stops. The time counts only if the import ran, wrote
    // its log, booked exactly the expected rows and listed them all in spList[1]; otherwise the
    // function returns -1.
    const long booked =
        CountRows(QStringLiteral("vincost"), QStringLiteral("echeck <> ''")).value();
    return result.ran && result.logWritten && booked == expected &&
                   w->spList[1]->MaxRows() == expected
               ? ms
               : -1;
}

// The digits of a fixed-width field, blanks skipped; -1 for anything else.
qint64 fieldNumber(const char *p, int width)
{
    // Blanks are skipped wherever they appear: "1 2" reads as 12 and an all-blank field reads as
    // 0, which the caller rejects with customer > 0.
    qint64 v = 0;
    for (int i = 0; i < width; ++i) {
        if (p[i] == ' ')
            continue;
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// The baseline of an import: the same file checks, backup copies, look-ups,
// inserts and marks in one transaction, with a bare fixed-column parse of
// the records.
double importThroughCApi(sqlite3 *db, const QString &folder, long expected)
{
    const QDir dir(folder);
    QElapsedTimer t;
    t.start();
    dir.mkpath(QStringLiteral("수납파일백업"));
    // BEGIN IMMEDIATE takes the write lock up front. Failures build up in ok through &= while
    // processing carries on, so any failure makes the result -1.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *count = nullptr, *look = nullptr, *ins = nullptr, *mark = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM vincost WHERE echeck = ?", -1, &count, nullptr);
    sqlite3_prepare_v2(db, "SELECT company, aptname, dong, ho, hstyle FROM custom WHERE code = ?",
                       -1, &look, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO vincost (sdate, f_custom, ikind, ikname, incost, f_staff, "
                       "echeck) VALUES (?, ?, 1, '지로', ?, ?, ?)",
                       -1, &ins, nullptr);
    sqlite3_prepare_v2(db, "UPDATE vincost SET perfect = 1 WHERE echeck = ?", -1, &mark, nullptr);
    long booked = 0;
    // Files are taken in name order, GR150001 before GR150002.
    for (const QString &name : dir.entryList({QStringLiteral("GR15*")}, QDir::Files, QDir::Name)) {
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(count, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        // A file whose name is already in vincost.echeck makes the run fail.
        ok &= sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int64(count, 0) == 0;
        sqlite3_reset(count);
        // QFile::copy returns false when the destination exists, which is why resetImport removes
        // the backup folder first.
        ok &= QFile::copy(dir.filePath(name), dir.filePath(QStringLiteral("수납파일백업/") + name));
        QFile in(dir.filePath(name));
        ok &= in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        const char *p = bytes.constData();
        const char *end = p + bytes.size();
        bool complete = false;
        while (p < end) {
            // Lines split at '\n', and len leaves out a trailing '\r'. On a last line with no
            // newline, stop is end, so p moves past end and the loop ends.
            const char *eol = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
            const char *stop = eol ? eol : end;
            const qsizetype len = stop - p - (stop > p && stop[-1] == '\r' ? 1 : 0);
            // Only a "33" trailer marks the file complete; without it the file's rows are not
            // marked perfect.
            if (len >= 2 && p[0] == '3' && p[1] == '3')
                complete = true;
            // A record must reach through the amount field, byte 82. Date bytes 9–16 "20270205"
            // become "2027-02-05".
            if (len >= 82 && p[0] == '2' && p[1] == '2') {
                char date[10] = {p[9], p[10], p[11], p[12], '-', p[13], p[14], '-', p[15], p[16]};
                const qint64 customer = fieldNumber(p + 49, 19);
                // The amount is truncated to tens: 12345 becomes 12340.
                const qint64 won = fieldNumber(p + 69, 13) / 10 * 10;
                sqlite3_bind_int64(look, 1, customer);
                // Customers not found in custom are skipped and not counted, so booked falls short
                // of expected and the result is -1.
                if (customer > 0 && won >= 0 && sqlite3_step(look) == SQLITE_ROW) {
                    // These values are read and thrown away, so the cost of fetching them is in
                    // the timing.
                    for (int c = 0; c < 4; ++c)
                        sqlite3_column_text(look, c);
                    sqlite3_column_int(look, 4);
                    sqlite3_bind_text(ins, 1, date, 10, SQLITE_TRANSIENT);
                    sqlite3_bind_int64(ins, 2, customer);
                    sqlite3_bind_double(ins, 3, double(won));
                    sqlite3_bind_text(ins, 4, "00", -1, SQLITE_STATIC);
                    sqlite3_bind_text(ins, 5, n.constData(), int(n.size()), SQLITE_TRANSIENT);
                    ok &= sqlite3_step(ins) == SQLITE_DONE;
                    sqlite3_last_insert_rowid(db);
                    sqlite3_reset(ins);
                    ++booked;
                }
                sqlite3_reset(look);
            }
            p = stop + 1;
        }
        if (complete) {
            sqlite3_bind_text(mark, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            ok &= sqlite3_step(mark) == SQLITE_DONE;
            sqlite3_reset(mark);
        }
    }
    for (sqlite3_stmt *s : {count, look, ins, mark})
        sqlite3_finalize(s);
    ok &= sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok && booked == expected ? elapsedMs(t) : -1;
}

// The vector is taken by value and sorted. With an even count the two middle values are averaged:
// {3, 1, 4, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double markThroughCApi(sqlite3 *db, const QList<qint64> &codes)
{
    QElapsedTimer t;
    t.start();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "UPDATE salevolume SET zdate = ?, indate = ?, prnt = 1 WHERE code = ?",
                       -1, &s, nullptr);
    for (qint64 code : codes) {
        sqlite3_bind_text(s, 1, "2027-02-20", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, "2027-02-28", -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 3, code);
        // Each code must change exactly one row, or the result is -1.
        ok &= sqlite3_step(s) == SQLITE_DONE && sqlite3_changes(db) == 1;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    ok &= sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok ? elapsedMs(t) : -1;
}

bool unmark(sqlite3 *db)
{
    // This clears every salevolume row, not only the month's, so each side starts with nothing
    // marked.
    return sqlite3_exec(db, "UPDATE salevolume SET zdate = '', indate = '', prnt = 0", nullptr,
                        nullptr, nullptr) == SQLITE_OK;
}

// The bills of a month as the giro window hands them to the forms.
QList<GiroBill> monthBills(const QString &month)
{
    QList<GiroBill> bills;
    Recordset rs;
    OpenRecordset(rs,
                  QStringLiteral("SELECT t.code, t.fregage, t.ngage, t.usegage, t.usebill, "
                                 "t.uncost, t.delay, t.manage, t.total, t.sdate, t.edate, "
                                 "c.code AS ccode, c.company, c.add1, c.add2 FROM salevolume t "
                                 "INNER JOIN custom c ON t.f_custom = c.code WHERE t.imon = ? "
                                 "ORDER BY c.code"),
                  {month})
        .value();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Recordset::Row v = rs.row(r);
        GiroBill b;
        // Bill rows are 1-based, in customer code order.
        b.row = r + 1;
        b.billCode = v[0].toLongLong();
        b.previous = Money::fromDouble(v[1].toDouble());
        b.current = Money::fromDouble(v[2].toDouble());
        b.usage = Money::fromDouble(v[3].toDouble());
        b.charge = Money::fromDouble(v[4].toDouble());
        b.arrears = Money::fromDouble(v[5].toDouble());
        b.delay = Money::fromDouble(v[6].toDouble());
        b.manage = Money::fromDouble(v[7].toDouble());
        b.total = Money::fromDouble(v[8].toDouble());
        // Dropping the first two characters shortens the year: "2026-12-01" becomes "26-12-01".
        b.start = v[9].toString().mid(2);
        b.end = v[10].toString().mid(2);
        b.customer = v[11].toString();
        b.name = v[12].toString();
        b.address = v[13].toString() + QLatin1Char(' ') + v[14].toString();
        b.rate = Money::fromDouble(2);
        bills << b;
    }
    return bills;
}

int printPass(GiroPaperKind kind, const QList<GiroBill> &bills, const GiroRun &run)
{
    return PrintGiroBills(kind, bills, run, [] { Printer().NewPage(); });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepFreedMemory();
    QApplication app(argc, argv);
    TestEnv env(false, false);
    if (!UseMeteredCopy(env))
        return 1;
    // The fixed date equals the zdate that markThroughCApi writes.
    env.setToday(QDate(2027, 2, 20));
    if (!env.connect())
        return 1;
    MainCloser closer;
    sqlite3 *raw = OpenRaw(env.dbFile(), true);
    // A BENCH_RUNS value that is unset, zero or negative means 3 runs.
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0
                         ? qEnvironmentVariableIntValue("BENCH_RUNS")
                         : 3;

    // Reading payment files, at two sizes 10x apart.
    if (!runMainMenu(QStringLiteral("mnuVInCost")) || !FrmVInCost::exists())
        return 1;
    FrmVInCost *collect = FrmVInCost::instance();
    QList<QByteArray> unpaidList;
    {
        // Only the statements issued while the recorder is alive, during this one refresh, are
        // kept and later replayed through the C API.
        StatementRecorder recorder;
        collect->RefreshUnCostList();
        unpaidList = recorder.statements;
    }
    bool importFailed = false;
    // The first index is the size (10,000 or 100,000) and the second is the side (0 for the
    // window, 1 for the C API).
    double medians[2][2] = {};
    const int sizes[2] = {10000, 100000};
    for (int s = 0; s < 2; ++s) {
        const int records = sizes[s];
        QTemporaryDir folder;
        if (!writePaymentFiles(folder.path(), records / kPayments))
            return 1;
        PairedTimes import;
        std::vector<double> ours, base;
        for (int run = 0; run < runs; ++run) {
            // The folder and bookings are reset before each side, so the window and the C API
            // start from the same state.
            if (!resetImport(raw, folder.path()))
                return 1;
            const double o = importThroughWindow(collect, folder.path(), records);
            if (!resetImport(raw, folder.path()))
                return 1;
            const double b = importThroughCApi(raw, folder.path(), records);
            import.add(o, b);
            ours.push_back(o);
            base.push_back(b);
        }
        // The last reset leaves no bookings behind for the marking and printing parts.
        resetImport(raw, folder.path());
        const QByteArray what = "giro payment files, " + QByteArray::number(records) +
                                " payments booked in one transaction (import alone)";
        import.print(what.constData(), 2);
        importFailed |= import.failed();
        medians[s][0] = median(ours);
        medians[s][1] = median(base);
    }
    // Growth is the median at 100,000 divided by the median at 10,000. Scaling linearly would give
    // about 10.0x: 200 ms rising to 2,000 ms prints 10.0x. The growth line is skipped after a
    // failure because -1 times would distort it.
    if (!importFailed)
        std::printf("giro import growth from 10,000 to 100,000 payments: program %.1fx, baseline "
                    "%.1fx\n",
                    medians[1][0] / medians[0][0], medians[1][1] / medians[0][1]);
    // The unpaid list read again after an import, apart.
    PairedTimes unpaid;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        collect->RefreshUnCostList();
        const double o = elapsedMs(t);
        unpaid.add(o, ReplayReads(raw, unpaidList));
    }
    unpaid.print("unpaid list of 20,000 customers read again after an import", 2);
    collect->close();
    flushDeletes();

    // Marking a month's bills printed.
    if (!runMainMenu(QStringLiteral("mnuTradeV")) || !FrmTradeV::exists())
        return 1;
    FrmTradeV *reading = FrmTradeV::instance();
    const QList<GiroBill> bills = monthBills(QStringLiteral("2026-12"));
    QList<qint64> codes;
    for (const GiroBill &b : bills)
        codes << b.billCode;
    PairedTimes marking;
    {
        FrmTGiro giro(reading);
        // The date matches the indate the C API baseline writes.
        giro.htDate->setText(QStringLiteral("2027-02-28"));
        for (int run = 0; run < runs; ++run) {
            unmark(raw);
            QElapsedTimer t;
            t.start();
            QList<qint64> marked;
            const bool stored = giro.MarkGiroPrinted(codes, marked);
            // The time counts only if the marks were stored and every code was marked; otherwise
            // it is -1.
            const double ours = stored && marked.size() == codes.size() ? elapsedMs(t) : -1;
            unmark(raw);
            marking.add(ours, markThroughCApi(raw, codes));
        }
    }
    const QByteArray what =
        "giro bills marked printed, " + QByteArray::number(int(codes.size())) + " in one guard";
    marking.print(what.constData(), 2);

    // Writing giro bills.
    FakePrinterService printers({QString::fromUtf8(kPrinter)}, QString::fromUtf8(kPrinter));
    QTemporaryDir pdfs;
    CapturePrintTarget capture(pdfs.path());
    GiroRun run;
    run.month = QStringLiteral("2026-12");
    run.dueDate = QStringLiteral("2027-01-31");
    run.message = QStringLiteral("기한 내에 납부하여 주십시오.");
    run.banks = {QStringLiteral("국민은행 123-456-789 한빛가스")};
    run.businessName = QStringLiteral("한빛가스");
    run.ocrNo = QStringLiteral("1234567");
    const struct {
        GiroPaperKind kind;
        const char *name;
    } kinds[] = {{GiroMicrA4, "MICR_A4"}, {GiroOcrA4, "OCR_A4"}, {GiroPlain, "일반지로"}};
    // Print passes run once fewer than the other parts, but at least once: 3 runs give 2 passes
    // and 1 run gives 1.
    const int printRuns = qMax(1, runs - 1);
    for (const auto &k : kinds) {
        const QByteArray label = QByteArray("giro print pass ") + k.name + " to PDF, " +
                                 QByteArray::number(int(bills.size())) + " bills";
        ComparePrintPass(
            label.constData(), 1.5, QString::fromUtf8(kPrinter), capture,
            [&] { printPass(k.kind, bills, run); }, printRuns);
    }
    reading->close();
    flushDeletes();
    sqlite3_close(raw);
    // Only the import, unpaid-list and marking results set the exit status; ComparePrintPass's
    // return is not checked here.
    return importFailed || unpaid.failed() || marking.failed() ? 1 : 0;
}
