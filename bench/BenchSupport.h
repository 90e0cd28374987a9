#pragma once

// What the benchmarks of the program's lists and jobs share: paired runs of
// the program's path and its baseline (minimum and median of each, and their
// ratio), the statements the program ran recorded from its own connection,
// and those statements read again through the sqlite3 C API.

#include "CapturePrintTarget.h"
#include "data/SqlStatements.h"
#include "LargeDatabase.h"
#include "printing/modVBPrint.h"
#include "printing/Printer.h"
#include "RecordingPaintDevice.h"
#include "TestEnv.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

// Times of the program's path and of its baseline, run one after the other
// (pairs interleaved). The figure is the ratio within each pair: its minimum
// and its median, beside the target.
class PairedTimes
{
public:
    void add(double oursMs, double baseMs)
    {
        m_ours.push_back(oursMs);
        m_base.push_back(baseMs);
    }
    bool failed() const
    {
        return std::any_of(m_ours.begin(), m_ours.end(), [](double v) { return v < 0; }) ||
               std::any_of(m_base.begin(), m_base.end(), [](double v) { return v <= 0; });
    }
    // "what: program min / median ms, baseline min / median ms, pair ratio
    // min / median (target)".
    void print(const char *what, double target) const
    {
        if (m_ours.empty() || failed()) {
            std::printf("%s: FAILED\n", what);
            return;
        }
        std::vector<double> ratios;
        for (size_t i = 0; i < m_ours.size(); ++i)
            ratios.push_back(m_ours[i] / m_base[i]);
        std::printf("%s: program %.1f / %.1f ms, baseline %.1f / %.1f ms (min / median of %d "
                    "pairs), pair ratio min %.2f / median %.2f (target <= %.1f)\n",
                    what, min(m_ours), median(m_ours), min(m_base), median(m_base),
                    int(m_ours.size()), min(ratios), median(ratios), target);
        std::fflush(stdout);
    }

private:
    static double min(const std::vector<double> &v)
    {
        return *std::min_element(v.begin(), v.end());
    }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::vector<double> m_ours, m_base;
};

inline double elapsedMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Records the statements run on the program's connection while it lives, with
// their bound values written in (sqlite3_expanded_sql). Without writes only
// statements that read and return rows are kept: they are what a list
// replays. Transaction statements are never kept.
class StatementRecorder
{
public:
    explicit StatementRecorder(bool writes = false) : m_writes(writes)
    {
        sqlite3_trace_v2(SqlStatements::handle(), SQLITE_TRACE_STMT, &StatementRecorder::trace,
                         this);
    }
    ~StatementRecorder() { sqlite3_trace_v2(SqlStatements::handle(), 0, nullptr, nullptr); }
    StatementRecorder(const StatementRecorder &) = delete;
    StatementRecorder &operator=(const StatementRecorder &) = delete;

    QList<QByteArray> statements;

private:
    static int trace(unsigned, void *context, void *p, void *)
    {
        auto *self = static_cast<StatementRecorder *>(context);
        auto *stmt = static_cast<sqlite3_stmt *>(p);
        const bool reads = sqlite3_stmt_readonly(stmt) && sqlite3_column_count(stmt) > 0;
        const QByteArray head = QByteArray(sqlite3_sql(stmt)).trimmed().left(8).toUpper();
        if (head.startsWith("BEGIN") || head.startsWith("COMMIT") || head.startsWith("ROLLBACK") ||
            head.startsWith("SAVEPOIN") || head.startsWith("RELEASE") ||
            (!reads && !self->m_writes))
            return 0;
        char *sql = sqlite3_expanded_sql(stmt);
        if (sql)
            self->statements << QByteArray(sql);
        sqlite3_free(sql);
        return 0;
    }
    bool m_writes = false;
};

// Runs recorded statements (writes among them) in one transaction on a
// connection of the C API, reading every row a statement returns.
// Milliseconds, -1 when a statement failed.
inline double ReplayInTransaction(sqlite3 *db, const QList<QByteArray> &statements)
{
    QElapsedTimer t;
    t.start();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QByteArray &sql : statements) {
        sqlite3_stmt *s = nullptr;
        ok &= sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) == SQLITE_OK;
        int rc = SQLITE_ROW;
        const int cols = sqlite3_column_count(s);
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c)
                sqlite3_column_text(s, c);
        }
        ok &= rc == SQLITE_DONE;
        sqlite3_finalize(s);
    }
    ok &= sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok ? elapsedMs(t) : -1;
}

// The tightest read of recorded statements through the C API: each
// statement prepared once on a connection already open, then on every run
// stepped to its end with every value read by its column's type into plain
// values (texts as UTF-8 bytes, numbers as int64 or double), no per-value type
// switch. A column's type is its declared type; an expression column takes
// the storage type of its first value.
class PreparedReads
{
public:
    PreparedReads(sqlite3 *db, const QList<QByteArray> &statements)
    {
        for (const QByteArray &sql : statements) {
            sqlite3_stmt *s = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) !=
                SQLITE_OK) {
                sqlite3_finalize(s);
                m_ok = false;
                continue;
            }
            Statement st{s, {}};
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                st.kinds.push_back(declaredKind(sqlite3_column_decltype(s, c)));
            m_statements.push_back(std::move(st));
        }
    }
    ~PreparedReads()
    {
        for (Statement &st : m_statements)
            sqlite3_finalize(st.stmt);
    }
    PreparedReads(const PreparedReads &) = delete;
    PreparedReads &operator=(const PreparedReads &) = delete;

    // Milliseconds; -1 when a statement failed. Rows read in *rows.
    double run(qint64 *rows = nullptr)
    {
        if (!m_ok)
            return -1;
        QElapsedTimer t;
        t.start();
        qint64 count = 0, whole = 0, bytes = 0;
        double sum = 0;
        bool ok = true;
        for (Statement &st : m_statements) {
            sqlite3_stmt *s = st.stmt;
            const int cols = int(st.kinds.size());
            const Kind *kinds = st.kinds.data();
            int rc;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                ++count;
                if (!st.typed) {
                    for (int c = 0; c < cols; ++c) {
                        if (st.kinds[size_t(c)] == Kind::Unknown)
                            st.kinds[size_t(c)] = storedKind(sqlite3_column_type(s, c));
                    }
                    st.typed = true;
                }
                for (int c = 0; c < cols; ++c) {
                    switch (kinds[c]) {
                    case Kind::Integer:
                        whole += sqlite3_column_int64(s, c);
                        break;
                    case Kind::Real:
                        sum += sqlite3_column_double(s, c);
                        break;
                    default:
                        sqlite3_column_text(s, c);
                        bytes += sqlite3_column_bytes(s, c);
                        break;
                    }
                }
            }
            ok &= rc == SQLITE_DONE;
            sqlite3_reset(s);
        }
        const double ms = elapsedMs(t);
        m_sink += sum + double(whole) + double(bytes);
        if (rows)
            *rows = count;
        return ok ? ms : -1;
    }

private:
    // Known per column before the rows are read; the switch above is on the
    // column, the same for every row.
    enum class Kind : char { Unknown, Integer, Real, Text };
    struct Statement {
        sqlite3_stmt *stmt;
        std::vector<Kind> kinds;
        bool typed = false;
    };
    static Kind declaredKind(const char *decl)
    {
        const QByteArray d = QByteArray(decl).toUpper();
        if (d.isEmpty())
            return Kind::Unknown;
        if (d.contains("INT"))
            return Kind::Integer;
        if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT"))
            return Kind::Text;
        if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB"))
            return Kind::Real;
        return Kind::Unknown;
    }
    static Kind storedKind(int type)
    {
        return type == SQLITE_INTEGER ? Kind::Integer
               : type == SQLITE_FLOAT ? Kind::Real
                                      : Kind::Text;
    }
    std::vector<Statement> m_statements;
    bool m_ok = true;
    double m_sink = 0;
};

// Runs the statements on a connection of the C API, as PreparedReads does
// (prepared once here, outside no timing of the caller's). Milliseconds;
// rows read in *rows.
inline double ReplayReads(sqlite3 *db, const QList<QByteArray> &statements, qint64 *rows = nullptr)
{
    PreparedReads reads(db, statements);
    return reads.run(rows);
}

// The program's way of showing a list (refresh) against the C API reading
// the statements that refresh ran: one recorded run first (warming both),
// then `runs` pairs, interleaved. baseDb is a connection of the C API on the
// same file, already open; the statements are prepared on it before the pairs.
// Rows the baseline reads per run.
inline qint64 CompareList(const char *what, double target, sqlite3 *baseDb,
                          const std::function<void()> &refresh, int runs = 7)
{
    QList<QByteArray> statements;
    {
        StatementRecorder recorder;
        refresh();
        statements = recorder.statements;
    }
    PreparedReads reads(baseDb, statements);
    qint64 rows = 0;
    reads.run(&rows);
    PairedTimes times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        refresh();
        QCoreApplication::processEvents();
        const double ours = elapsedMs(t);
        times.add(ours, reads.run());
    }
    const QByteArray label = QByteArray(what) + " (" + QByteArray::number(statements.size()) +
                             " statements, " + QByteArray::number(rows) + " rows)";
    times.print(label.constData(), target);
    return rows;
}

inline bool FreshCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

inline sqlite3 *OpenRaw(const QString &file, bool write = false)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db,
                    write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 5000);
    // The page cache the program's connection keeps.
    sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    return db;
}

// The size of the metered database: 20,000 customers, all metered, 300,000
// sale rows and five years of monthly bills.
inline LargeDatabaseSize MeteredSize(int customers = 20000, int saleRows = 300000)
{
    LargeDatabaseSize size;
    size.customers = customers;
    size.saleRows = saleRows;
    size.meteredCustomers = customers;
    return size;
}

// The large database with every customer metered (by default of MeteredSize()),
// with a collection for eleven bills of every twelve (some short by a little),
// so most customers owe something. Made once and kept beside the large
// database of the default size, named after the schema and the size; empty
// (with *error) when it could not be made.
inline QString CachedMeteredDatabase(QString *error = nullptr,
                                     const LargeDatabaseSize &size = MeteredSize())
{
    QFile schema(SourceFile(QStringLiteral("db/dbMain.sql")));
    if (!schema.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read db/dbMain.sql");
        return QString();
    }
    const QByteArray key =
        QCryptographicHash::hash(schema.readAll(), QCryptographicHash::Sha1).toHex().left(12);
    const QString folder = QDir::tempPath() + QStringLiteral("/flamora-bench");
    const QString file = folder + QStringLiteral("/metered-v1-%1-%2.db")
                                      .arg(QString::fromLatin1(key), LargeDatabaseSizeTag(size));
    if (QFile::exists(file))
        return file;
    QDir().mkpath(folder);
    const QString part = file + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    bool ok = CreateLargeDatabase(part, size, error);
    if (ok) {
        // Collections paid a few days into the next month.
        ok = ExecScriptOnFile(
            part,
            QStringLiteral(
                "INSERT INTO vincost (sdate, f_custom, ikind, ikname, incost, idc, f_staff, "
                "perfect) SELECT date(imon || '-01', '+1 month', '+4 days'), f_custom, 0, '현금', "
                "usebill + manage - (code % 3) * 500, 0, '00', 1 FROM salevolume "
                "WHERE code % 12 <> 0 ORDER BY imon, f_custom"),
            error);
    }
    if (!ok || (!QFile::rename(part, file) && !QFile::exists(file))) {
        QFile::remove(part);
        return QString();
    }
    QFile::remove(part);
    return file;
}

// What a print pass drew, drawn again with a bare QPainter into a PDF of the
// same resolution. Milliseconds.
inline double DrawRecorded(const QList<RecordingPaintDevice::Item> &items, const QString &file,
                           double dpi)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter pdf(file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(int(dpi));
    QPainter p(&pdf);
    int page = items.isEmpty() ? 0 : items.first().page;
    for (const RecordingPaintDevice::Item &it : items) {
        if (it.page != page) {
            pdf.newPage();
            page = it.page;
        }
        switch (it.kind) {
        case RecordingPaintDevice::Item::Line:
            p.setPen(QPen(it.colour, it.penWidth, it.penStyle));
            p.drawLine(it.line);
            break;
        case RecordingPaintDevice::Item::Rect:
            p.setPen(QPen(it.colour, it.penWidth, it.penStyle));
            p.drawRect(it.rect);
            break;
        case RecordingPaintDevice::Item::Text:
            p.setPen(it.colour);
            p.setFont(it.font);
            p.drawText(it.at, it.text);
            break;
        default:
            break;
        }
    }
    p.end();
    return elapsedMs(t);
}

// A print pass (drawing on the print layer's current target) as a printer
// job ended into a PDF, against a bare QPainter drawing the same texts, lines
// and boxes at the same places into a PDF. The pass is recorded once first.
// printer is a name the installed printer list holds.
inline void ComparePrintPass(const char *what, double target, const QString &printer,
                             CapturePrintTarget &capture, const std::function<void()> &pass,
                             int runs)
{
    const double dpi = 1200; // the printer's high resolution
    RecordingPaintDevice recorder(dpi);
    capture.device = &recorder;
    bool ok = PrnInit(nullptr, printer, 0, 0, 1, 5);
    pass();
    ok &= Printer().EndDoc();
    capture.device = nullptr;
    const QList<RecordingPaintDevice::Item> items = recorder.items;
    int pages = 0;
    for (const RecordingPaintDevice::Item &it : items)
        pages = std::max(pages, it.page + 1);
    const QString direct = QDir::temp().filePath(
        QStringLiteral("flamora-bench-direct-%1.pdf").arg(QCoreApplication::applicationPid()));
    PairedTimes times;
    for (int i = 0; i < runs && ok; ++i) {
        QElapsedTimer t;
        t.start();
        bool done = PrnInit(nullptr, printer, 0, 0, 1, 5);
        pass();
        done &= Printer().EndDoc();
        const double ours = done ? elapsedMs(t) : -1;
        times.add(ours, DrawRecorded(items, direct, dpi));
        for (const CapturePrintTarget::Job &job : std::as_const(capture.jobs)) {
            if (!job.file.isEmpty())
                QFile::remove(job.file);
        }
        QFile::remove(direct);
    }
    const QByteArray label = QByteArray(what) + " (" + QByteArray::number(pages) + " pages, " +
                             QByteArray::number(int(items.size())) + " items)";
    if (!ok)
        std::printf("%s: FAILED\n", label.constData());
    else
        times.print(label.constData(), target);
}

// Growth with the data: the benchmark runs itself again in a child process
// with childArgs (another database size, measured in a clean process) and
// takes the child's figure from the line "GROWTH_MS <ms>" that it prints
// (ChildFigure); -1 when the child failed.
inline double RunChildFigure(const QStringList &childArgs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), childArgs);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return -1;
    double ms = -1;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("GROWTH_MS "))
            ms = line.mid(10).toDouble();
        else if (!line.isEmpty())
            std::printf("%s\n", line.constData());
    }
    return ms;
}

inline void ChildFigure(double ms)
{
    std::printf("GROWTH_MS %.3f\n", ms);
    std::fflush(stdout);
}

// "what: x ms at the smaller size, y ms at 10 times the data, growth y / x
// (target <= 12)".
inline void PrintGrowth(const char *what, double smallMs, double largeMs)
{
    if (smallMs <= 0 || largeMs <= 0) {
        std::printf("%s growth: FAILED\n", what);
        return;
    }
    std::printf("%s growth: %.1f ms, at 10x the data %.1f ms: %.2fx (target <= 12)\n", what,
                smallMs, largeMs, largeMs / smallMs);
    std::fflush(stdout);
}

// The median of a list of times.
inline double MedianMs(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A fresh copy of the metered database as the environment's database file;
// false (with a message) when it could not be made or copied.
inline bool UseMeteredCopy(TestEnv &env, const LargeDatabaseSize &size = MeteredSize())
{
    QString error;
    const QString source = CachedMeteredDatabase(&error, size);
    if (source.isEmpty() || !FreshCopy(source, env.dbFile())) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return false;
    }
    return true;
}
