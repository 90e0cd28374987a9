// Tax invoices and trade statements on a large distributor's database plus one
// customer with a year of several thousand sales: the tax-invoice work list,
// the statement work list and, after one statement has taken the whole year,
// the issued-statement list, each against the same query read through the
// sqlite3 C API; and that statement issued (key, number, previous balance and
// the marks in one transaction) against the same statements run raw, and
// printed (hundreds of pages) to PDF against a bare QPainter drawing the same
// texts and rules. Prints both times and their ratio.

#include "BenchSupport.h"
#include "TestEnv.h"

#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "data/modTradeBalance.h"
#include "invoices/FrmReceipt.h"
#include "invoices/FrmTax.h"
#include "invoices/modStatement.h"
#include "invoices/modStatementPrint.h"
#include "LargeDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{
constexpr qint64 kCustomer = 2;
constexpr int kYearSales = 6000;
const char *kFrom = "2026-01-01";
const char *kTo = "2026-12-31";

// The work lists' queries, as the windows run them (detail view, all tax
// kinds, zero amounts listed).
const char *kTaxListSql =
    "SELECT t.icount AS qty, t.tcost AS amount, 1 AS cnt, CASE WHEN p.staxlist = 0 THEN t.tcost "
    "ELSE 0 END AS exempt, t.code, t.sdate, p.sname, p.isize, p.iea, t.f_progas, t.f_custom, "
    "c.mcode, c.company, c.aptname, c.dong, c.ho, c.hstyle, t.code AS codes FROM sale t JOIN "
    "custom c ON t.f_custom = c.code JOIN progas p ON t.f_progas = p.code WHERE t.taxlist = '' "
    "AND t.f_progas <> 1 AND t.f_progas <> 2 AND t.sdate BETWEEN ? AND ? AND t.f_custom = ? "
    "ORDER BY c.code, t.sdate, t.code";
const char *kStatementColumns =
    "SELECT t.code, t.sdate, t.f_custom, t.f_progas, t.icount, t.basecost, t.idc, t.tcost, "
    "t.incost, t.bigo, t.salelist, t.saleisudate, t.saletax, t.salelistno, c.company, c.aptname, "
    "c.dong, c.ho, c.hstyle, p.sname, p.isize, p.iea, p.staxlist FROM sale t JOIN custom c ON "
    "t.f_custom = c.code JOIN progas p ON t.f_progas = p.code";
const char *kStatementWhere =
    " WHERE t.f_progas <> 1 AND t.f_progas <> 2 AND t.salelist = '' AND t.sdate BETWEEN ? AND ? "
    "AND t.f_custom = ? ORDER BY t.code";
const char *kIssuedWhere =
    " WHERE t.f_progas <> 1 AND t.salelist <> '' AND (t.saleisudate BETWEEN ? AND ? OR "
    "(t.saleisudate = '' AND ('20' || substr(t.salelist, 1, 2) || '-' || substr(t.salelist, 3, "
    "2) || '-' || substr(t.salelist, 5, 2)) BETWEEN ? AND ?)) AND t.f_custom = ? ORDER BY "
    "t.salelist, t.code";

// A year of sales of the customer: gas (taxable) and, every fifth, a product
// made exempt.
bool addYear(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN; UPDATE progas SET staxlist = 0 WHERE code = 6", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO sale (sdate, f_custom, ikind, f_progas, basecost, icount, "
                       "tcost, incost, uncost, f_staff) VALUES (?, ?, 0, ?, 30000, 2, 60000, "
                       "0, 60000, '00')",
                       -1, &s, nullptr);
    const QDate first(2026, 1, 1);
    for (int i = 0; i < kYearSales; ++i) {
        const QByteArray d =
            first.addDays(i * 365 / kYearSales).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        sqlite3_bind_text(s, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 2, kCustomer);
        sqlite3_bind_int64(s, 3, i % 5 == 0 ? 6 : 3);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql, const QList<QVariant> &args)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(s, i + 1, args[i].toLongLong());
        } else {
            const QByteArray t = args[i].toString().toUtf8();
            sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    return s;
}

// The baseline of a list: every column of every row read raw.
double rawList(const QString &file, const QByteArray &sql, const QList<QVariant> &args, int *rows)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = prepare(db, sql, args);
    int n = 0;
    qint64 sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++n;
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

// The baseline of an issue: the same statements (the day's highest key, the
// highest number, the balance before the period, one mark per row) in one
// transaction through the C API; the marks taken off again afterwards.
double rawIssue(const QString &file, const QList<qint64> &codes)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const QList<QByteArray> reads = {
        "SELECT MAX(salelist) FROM sale WHERE substr(salelist, 1, 6) = '261214' COLLATE NOCASE "
        "AND length(salelist) = 12 AND substr(salelist, 7) NOT GLOB '*[^0-9]*'",
        "SELECT MAX(CAST(salelistno AS INTEGER)) FROM sale WHERE salelistno <> ''",
        "SELECT CAST(ROUND(c.outcost * 10000) AS INTEGER) + COALESCE((SELECT "
        "SUM(CAST(ROUND(bt.tcost * 10000) AS INTEGER) - CAST(ROUND(bt.idc * 10000) AS INTEGER) - "
        "CAST(ROUND(bt.incost * 10000) AS INTEGER)) FROM sale bt WHERE bt.f_custom = c.code AND "
        "bt.sdate < '2026-01-01'), 0) FROM custom c WHERE c.code = 2"};
    qint64 sum = 0;
    for (const QByteArray &sql : reads) {
        sqlite3_stmt *s = prepare(db, sql, {});
        if (sqlite3_step(s) == SQLITE_ROW)
            sum += sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_stmt *mark = prepare(db,
                                 "UPDATE sale SET salelist = '261214999999', saleisudate = "
                                 "'2026-12-14', saletax = 0, salelistno = '000002', resalecost "
                                 "= ? WHERE code = ? AND salelist = ''",
                                 {});
    for (qint64 code : codes) {
        sqlite3_bind_double(mark, 1, double(sum % 1000));
        sqlite3_bind_int64(mark, 2, code);
        sqlite3_step(mark);
        sqlite3_reset(mark);
    }
    sqlite3_finalize(mark);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_exec(db,
                 "UPDATE sale SET salelist = '', saleisudate = '', saletax = 0, salelistno = '', "
                 "resalecost = 0 WHERE salelist = '261214999999'",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ms;
}

double timed(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e6;
}

void report(const char *what, int rows, double ours, double raw)
{
    std::printf("%s (%d rows): %.1f ms, sqlite3 C API %.1f ms, ratio %.2f\n", what, rows, ours, raw,
                ours / raw);
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv env(false, false);
    env.setToday(QDate(2026, 12, 14));
    QString error;
    if (!CreateLargeDatabase(env.dbFile(), {}, &error) || !addYear(env.dbFile())) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    if (!env.connect()) {
        std::fprintf(stderr, "cannot open the database\n");
        return 1;
    }
    const QString file = env.dbFile();
    const QString from = QString::fromLatin1(kFrom);
    const QString to = QString::fromLatin1(kTo);
    const QList<QVariant> args = {from, to, kCustomer};

    FrmTax *tax = FrmTax::instance();
    tax->show();
    tax->htData->setText(QStringLiteral("benchmark"));
    tax->htData->setTag(QString::number(kCustomer));
    tax->htDate->setText1(from);
    tax->htDate->setText2(to);
    FrmReceipt *statements = FrmReceipt::instance();
    statements->show();
    statements->htData->setText(QStringLiteral("benchmark"));
    statements->htData->setTag(QString::number(kCustomer));
    statements->htDate->setText1(from);
    statements->htDate->setText2(to);

    const int rounds = 5;
    double taxOurs = 1e18, taxRaw = 1e18, stOurs = 1e18, stRaw = 1e18;
    int taxRows = 0, stRows = 0;
    const QByteArray stSql = QByteArray(kStatementColumns) + kStatementWhere;
    for (int i = 0; i < rounds; ++i) {
        taxOurs = std::min(taxOurs, timed([&] { tax->Refresh_Sheet(); }));
        taxRaw = std::min(taxRaw, rawList(file, kTaxListSql, args, &taxRows));
        stOurs = std::min(stOurs, timed([&] { statements->Refresh_Sheet(); }));
        stRaw = std::min(stRaw, rawList(file, stSql, args, &stRows));
    }
    // Both lists end in their total row.
    if (tax->spList->MaxRows() != taxRows + 1 || statements->spList->MaxRows() != stRows + 1) {
        std::fprintf(stderr, "lists show %d and %d rows, raw reads %d and %d\n",
                     tax->spList->MaxRows() - 1, statements->spList->MaxRows() - 1, taxRows,
                     stRows);
        return 1;
    }
    report("tax-invoice work list, one customer's year", taxRows, taxOurs, taxRaw);
    report("statement work list, one customer's year", stRows, stOurs, stRaw);

    // One statement over the whole year, issued and taken back each round.
    QList<qint64> codes;
    for (int row = 1; row < statements->spList->MaxRows(); ++row)
        codes << statements->spList->GetText(FrmReceipt::colSale, row).toLongLong();
    double issueOurs = 1e18, issueRaw = 1e18;
    StatementMarks marks;
    for (int i = 0; i < rounds; ++i) {
        marks = StatementMarks();
        marks.isuDate = QStringLiteral("2026-12-14");
        StatementResult result = StatementResult::Failed;
        issueOurs = std::min(
            issueOurs, timed([&] { result = IssueStatementRows(codes, kCustomer, from, marks); }));
        if (result != StatementResult::Stored || !ClearStatement(marks.key)) {
            std::fprintf(stderr, "issue failed\n");
            return 1;
        }
        issueRaw = std::min(issueRaw, rawIssue(file, codes));
    }
    IssueStatementRows(codes, kCustomer, from, marks);
    report("one statement issued over the year", int(codes.size()), issueOurs, issueRaw);

    const QByteArray issuedSql = QByteArray(kStatementColumns) + kIssuedWhere;
    const QList<QVariant> issuedArgs = {from, to, from, to, kCustomer};
    double issuedOurs = 1e18, issuedRaw = 1e18;
    int issuedRows = 0;
    for (int i = 0; i < rounds; ++i) {
        issuedOurs = std::min(issuedOurs, timed([&] { statements->Refresh_IssuedList(); }));
        issuedRaw = std::min(issuedRaw, rawList(file, issuedSql, issuedArgs, &issuedRows));
    }
    if (issuedRows != int(codes.size())) {
        std::fprintf(stderr, "issued list read %d rows of %lld\n", issuedRows,
                     qint64(codes.size()));
        return 1;
    }
    report("issued-statement list of that statement", issuedRows, issuedOurs, issuedRaw);

    // The issued statement printed whole, as the issue dialog prints it.
    StatementPrintSheet sheet;
    SpreadGrid *grid = statements->spList;
    for (int row = 1; row <= grid->MaxRows(); ++row) {
        if (grid->GetText(FrmReceipt::colCustomer, row).isEmpty())
            continue; // a subtotal row
        sheet.lines << statements->printLine(row);
    }
    sheet.supplier = OfficeParty();
    sheet.customer = CustomerParty(kCustomer);
    const QString printer = QStringLiteral("벤치프린터");
    FakePrinterService printers({printer}, printer);
    QTemporaryDir pdfs;
    CapturePrintTarget capture(pdfs.path());
    ComparePrintPass(
        "that statement printed to PDF", 1.5, printer, capture,
        [&] {
            for (int page = 0; page < StatementPages(sheet); ++page) {
                if (page > 0)
                    Printer().NewPage();
                PrintStatementPage(sheet, page);
            }
        },
        3);
    tax->close();
    statements->close();
    return 0;
}
