// The cash book over a generated book of 20,000 entries in five years, each
// against the sqlite3 C API running the statements the program ran, in the
// same process:
//  - "현금출납장" over one year: carried balance, filled grid, running
//    balance and totals;
//  - "계정현황" over one year, by account with subtotals;
//  - "잔액정리": every closing balance rebuilt, in one transaction;
//  - one amount edit of an entry in a past month (the entry and the closing
//    balances of the months after it), in one transaction.

#include "BenchSupport.h"

#include "controls/SpreadGrid.h"
#include "data/modMDB_Func.h"
#include "ListDriver.h"
#include "office/frmCashbook.h"
#include "office/frmCashbookList.h"
#include "office/modCashBook.h"
#include "platform/MemoryRetention.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>

namespace
{

constexpr int kRuns = 5;

// Twenty accounts, a bank and a card type beside cash, and 20,000 entries
// spread evenly over 2022 to 2026, a third of them income.
const char *const kBook = R"(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19)
INSERT INTO accounts (name, section) SELECT '계정' || i, i % 2 FROM n;
INSERT INTO stltypes (code, section, name) VALUES (38, 2, '국민은행'), (39, 3, '법인카드');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)
INSERT INTO cashbook (sDate, ctype, AcntName, detail, income, outlay)
SELECT date('2022-01-01', '+' || (i * 1826 / 20000) || ' days'),
       CASE i % 4 WHEN 0 THEN 38 WHEN 1 THEN 39 ELSE 1 END, '계정' || (i % 20), '내역 ' || i,
       CASE WHEN i % 3 = 0 THEN (i % 97) * 1000 + 0.5 ELSE 0 END,
       CASE WHEN i % 3 <> 0 THEN (i % 89) * 500 ELSE 0 END FROM n;
)";

// Statements of one run of a job recorded from the program, then the job and
// the recorded statements through the C API in turn.
void compareJob(const char *what, double target, sqlite3 *raw, const std::function<bool(int)> &job)
{
    QList<QByteArray> statements;
    {
        StatementRecorder recorder(true);
        if (!job(0)) {
            std::printf("%s: FAILED\n", what);
            return;
        }
        statements = recorder.statements;
    }
    PairedTimes times;
    for (int i = 1; i <= kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        const bool ok = job(i);
        const double ours = ok ? elapsedMs(t) : -1;
        times.add(ours, ReplayInTransaction(raw, statements));
    }
    const QByteArray label =
        QByteArray(what) + " (" + QByteArray::number(statements.size()) + " statements)";
    times.print(label.constData(), target);
}

void setPeriod(QDateEdit *const pickers[2], const QDate &from, const QDate &to)
{
    pickers[0]->setDate(from);
    pickers[1]->setDate(to);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepFreedMemory();
    QApplication app(argc, argv);
    TestEnv env(true, false);
    QString error;
    if (!ExecScriptOnFile(env.dbFile(), QString::fromUtf8(kBook), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    env.setToday(QDate(2027, 1, 5));
    if (!env.connect())
        return 1;
    MainCloser closer;
    sqlite3 *raw = OpenRaw(env.dbFile(), true);
    CashBookLedger ledger;
    if (!ledger.RebuildBalances())
        return 1;

    if (!runMainMenu(QStringLiteral("mnuCashbook")) || !frmCashbook::instance())
        return 1;
    frmCashbook *book = frmCashbook::instance();
    setPeriod(book->DTPicker, QDate(2026, 1, 1), QDate(2026, 12, 31));
    CompareList("현금출납장, one year of 4,000 entries under the carried balance", 2, raw, [book] {
        book->RefreshSheet();
        book->spList->repaint();
    });
    {
        frmCashbookList list(book);
        list.show();
        setPeriod(list.DTPicker, QDate(2026, 1, 1), QDate(2026, 12, 31));
        CompareList("계정현황, one year by account with subtotals", 2, raw, [&list] {
            list.RefreshSheet();
            list.spList->repaint();
        });
        list.close();
    }

    compareJob("잔액정리, 60 months of 20,000 entries", 2, raw,
               [&ledger](int) { return ledger.RebuildBalances(); });

    // An income entry of March 2022: 58 closing balances after it move.
    const qint64 code =
        GetValue(QStringLiteral("SELECT MIN(code) FROM cashbook WHERE sDate >= '2022-03-01' AND "
                                "income > 0"))
            .value()
            .toLongLong();
    compareJob("one amount edit in a past month", 2, raw, [book, code](int run) {
        return book->RecordEditCol(code, QStringLiteral("INCOME"), 1000.0 + run);
    });
    book->close();
    flushDeletes();
    sqlite3_close(raw);
    return 0;
}
