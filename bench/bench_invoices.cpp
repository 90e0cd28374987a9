// Tax invoices and trade statements on a large distributor's database plus
// two customers with a year of 2,000 and of 20,000 sales: for each, the
// tax-invoice work list, the statement work list and, after one statement
// has taken the whole year, the issued-statement list, each against the
// statements the window ran read through the sqlite3 C API (prepared once on
// a connection already open, values read by their declared types); that
// statement issued (key, number, previous balance and the marks in one
// transaction) against the same statements run raw; and the smaller
// customer's statement printed (hundreds of pages) to PDF against a bare
// QPainter drawing the same texts and rules. Pairs interleaved; each figure is
// the minimum and the median of the pair ratios.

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
#include "platform/MemoryRetention.h"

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
struct YearCustomer {
    qint64 code;
    int sales;
};
const YearCustomer kCustomers[] = {{2, 2000}, {3, 20000}};
const char *kFrom = "2026-01-01";
const char *kTo = "2026-12-31";
constexpr int kPairs = 7;

// A year of sales of each customer: gas (taxable) and, every fifth, a
// product made exempt.
bool addYears(const QString &file)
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
    for (const YearCustomer &c : kCustomers) {
        for (int i = 0; i < c.sales; ++i) {
            const QByteArray d =
                first.addDays(i * 365 / c.sales).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            sqlite3_bind_text(s, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 2, c.code);
            sqlite3_bind_int64(s, 3, i % 5 == 0 ? 6 : 3);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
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

// The baseline of an issue: the same statements (the day's highest key, the
// highest number, the balance before the period, one mark per row) in one
// transaction through the C API on a connection already open; the marks
// taken off again afterwards, outside the timing.
double rawIssue(sqlite3 *db, qint64 customer, const QList<qint64> &codes)
{
    const QByteArray balance =
        "SELECT CAST(ROUND(c.outcost * 10000) AS INTEGER) + COALESCE((SELECT "
        "SUM(CAST(ROUND(bt.tcost * 10000) AS INTEGER) - CAST(ROUND(bt.idc * 10000) AS INTEGER) - "
        "CAST(ROUND(bt.incost * 10000) AS INTEGER)) FROM sale bt WHERE bt.f_custom = c.code AND "
        "bt.sdate < '2026-01-01'), 0) FROM custom c WHERE c.code = " +
        QByteArray::number(customer);
    const QList<QByteArray> reads = {
        "SELECT MAX(salelist) FROM sale WHERE substr(salelist, 1, 6) = '261214' COLLATE NOCASE "
        "AND length(salelist) = 12 AND substr(salelist, 7) NOT GLOB '*[^0-9]*'",
        "SELECT MAX(CAST(salelistno AS INTEGER)) FROM sale WHERE salelistno <> ''", balance};
    QElapsedTimer t;
    t.start();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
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
        ok &= sqlite3_step(mark) == SQLITE_DONE;
        sqlite3_reset(mark);
    }
    sqlite3_finalize(mark);
    ok &= sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_exec(db,
                 "UPDATE sale SET salelist = '', saleisudate = '', saletax = 0, salelistno = '', "
                 "resalecost = 0 WHERE salelist = '261214999999'",
                 nullptr, nullptr, nullptr);
    return ok ? ms : -1;
}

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
    KeepFreedMemory(); // as the program does at start
    QApplication app(argc, argv);
    TestEnv env(false, false);
    env.setToday(QDate(2026, 12, 14));
    QString error;
    if (!CreateLargeDatabase(env.dbFile(), {}, &error) || !addYears(env.dbFile())) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    if (!env.connect()) {
        std::fprintf(stderr, "cannot open the database\n");
        return 1;
    }
    sqlite3 *raw = OpenRaw(env.dbFile(), true);
    const QString from = QString::fromLatin1(kFrom);
    const QString to = QString::fromLatin1(kTo);

    FrmTax *tax = FrmTax::instance();
    tax->show();
    FrmReceipt *statements = FrmReceipt::instance();
    statements->show();
    tax->htDate->setText1(from);
    tax->htDate->setText2(to);
    statements->htDate->setText1(from);
    statements->htDate->setText2(to);

    for (const YearCustomer &c : kCustomers) {
        const QByteArray sales = QByteArray::number(c.sales) + " sales";
        tax->htData->setText(QStringLiteral("benchmark"));
        tax->htData->setTag(QString::number(c.code));
        statements->htData->setText(QStringLiteral("benchmark"));
        statements->htData->setTag(QString::number(c.code));
        // Both lists end in their total row.
        qint64 rows = CompareList(
            ("tax-invoice work list, one customer's year of " + sales).constData(), 2, raw, [tax] {
                tax->Refresh_Sheet();
                tax->spList->repaint();
            });
        if (tax->spList->MaxRows() != rows + 1) {
            std::fprintf(stderr, "the tax list shows %d rows, the C API read %lld\n",
                         tax->spList->MaxRows() - 1, rows);
            return 1;
        }
        rows = CompareList(("statement work list, one customer's year of " + sales).constData(), 2,
                           raw, [statements] {
                               statements->Refresh_Sheet();
                               statements->spList->repaint();
                           });
        if (statements->spList->MaxRows() != rows + 1) {
            std::fprintf(stderr, "the statement list shows %d rows, the C API read %lld\n",
                         statements->spList->MaxRows() - 1, rows);
            return 1;
        }

        // One statement over the whole year, issued and taken back each round.
        QList<qint64> codes;
        for (int row = 1; row < statements->spList->MaxRows(); ++row)
            codes << statements->spList->GetText(FrmReceipt::colSale, row).toLongLong();
        PairedTimes issue;
        StatementMarks marks;
        for (int i = 0; i < kPairs; ++i) {
            marks = StatementMarks();
            marks.isuDate = QStringLiteral("2026-12-14");
            StatementResult result = StatementResult::Failed;
            const double ours =
                timed([&] { result = IssueStatementRows(codes, c.code, from, marks); });
            if (result != StatementResult::Stored || !ClearStatement(marks.key)) {
                std::fprintf(stderr, "issue failed\n");
                return 1;
            }
            issue.add(ours, rawIssue(raw, c.code, codes));
        }
        issue.print(("one statement issued over the year of " + sales).constData(), 2);
        marks = StatementMarks();
        marks.isuDate = QStringLiteral("2026-12-14");
        IssueStatementRows(codes, c.code, from, marks);

        rows = CompareList(("issued-statement list of that statement, " + sales).constData(), 2,
                           raw, [statements] {
                               statements->Refresh_IssuedList();
                               statements->spList->repaint();
                           });
        if (rows != codes.size()) {
            std::fprintf(stderr, "issued list read %lld rows of %lld\n", rows,
                         qint64(codes.size()));
            return 1;
        }
    }
    // The smaller customer's statement is printed: its issued list is shown
    // again.
    statements->htData->setTag(QString::number(kCustomers[0].code));
    statements->Refresh_IssuedList();

    // The issued statement printed whole, as the issue dialog prints it.
    StatementPrintSheet sheet;
    SpreadGrid *grid = statements->spList;
    for (int row = 1; row <= grid->MaxRows(); ++row) {
        if (grid->GetText(FrmReceipt::colCustomer, row).isEmpty())
            continue; // a subtotal row
        sheet.lines << statements->printLine(row);
    }
    sheet.supplier = OfficeParty().value();
    sheet.customer = CustomerParty(kCustomers[0].code).value();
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
    sqlite3_close(raw);
    return 0;
}
