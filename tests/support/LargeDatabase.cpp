/*
 * Builds a large benchmark database and caches it in the system temporary folder. The schema
 * script makes the tables, then a fixed-seed generator fills them through reusable prepared
 * statements in one transaction. The file is kept under a name built from the generator version, a
 * hash of the schema and the size, so later runs reuse it.
 */
#include "LargeDatabase.h"

#include "TestEnv.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <sqlite3.h>

namespace
{
// Raise whenever the generator makes different rows.
constexpr int kGeneratorVersion = 1;

// Each Stmt owns one prepared statement for the whole loop. step() resets it so the next row can
// bind new values, and it returns true only on SQLITE_DONE, which lets callers collect failures
// with ok &=.
struct Stmt {
    sqlite3_stmt *s = nullptr;
    Stmt(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    void text(int i, const QByteArray &v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the QByteArray
        // arguments are temporaries.
        sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    void num(int i, double v) { sqlite3_bind_double(s, i, v); }
    void integer(int i, qint64 v) { sqlite3_bind_int64(s, i, v); }
    bool step()
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    }
};

const char *kFamily[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
const char *kGiven[] = {"민준", "서연", "도윤", "지우", "하준",
                        "서윤", "시우", "하은", "주원", "지민"};
const char *kTown[] = {"중앙동", "신흥동", "대명동", "산격동", "복현동", "침산동"};
} // namespace

bool CreateLargeDatabase(const QString &dbFile, const LargeDatabaseSize &size, QString *error)
{
    // The file is removed first so the script always starts from an empty file.
    QFile::remove(dbFile);
    if (!CreateDatabaseFromScript(dbFile, SourceFile(QStringLiteral("db/dbMain.sql")), error))
        return false;
    sqlite3 *db = nullptr;
    if (sqlite3_open(dbFile.toUtf8().constData(), &db) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    // With no journal, no sync and a single transaction, hundreds of thousands of inserts commit
    // together at the end. A failed row does not stop the run; it only clears ok.
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr,
                 nullptr);
    // The fixed seed gives the same rows on every run, as long as the order of bounded() calls
    // stays the same.
    QRandomGenerator rng(20261214);
    bool ok = true;
    {
        Stmt vol(db, "INSERT INTO volume (gover, cost, sname) VALUES ('2.8kg/h', 1500, '조정기A')");
        ok &= vol.step();
        Stmt prod(db, "INSERT INTO progas (sname, isize, iea, incost, outcost, gubun, staxlist) "
                      "VALUES (?, ?, '통', ?, ?, 0, 1)");
        const char *sizes[] = {"20kg", "50kg", "13kg", "10kg"};
        for (int i = 0; i < 4; ++i) {
            prod.text(1, QByteArray("LPG ") + sizes[i]);
            prod.text(2, sizes[i]);
            prod.num(3, 20000 + i * 5000);
            prod.num(4, 30000 + i * 7000);
            ok &= prod.step();
        }
        Stmt cust(db, "INSERT INTO custom (mcode, company, sname, tel1, tel2, zipcode, add1, add2, "
                      "outcost, f_staff, volume, f_volume, f_struct, iselect, inday) "
                      "VALUES (?, ?, ?, ?, ?, '702-010', ?, ?, ?, '00', ?, ?, 1, ?, '2021-01-04')");
        // Customer i takes the first metered flags while i ≤ meteredCustomers. For i = 42, mcode
        // is "000042" and tel1 is "053-342-1042".
        for (int i = 1; i <= size.customers; ++i) {
            const QByteArray name = QByteArray(kFamily[rng.bounded(10)]) + kGiven[rng.bounded(10)];
            const bool metered = i <= size.meteredCustomers;
            cust.text(1, QByteArray::number(i).rightJustified(6, '0'));
            cust.text(2, name + QByteArray(" 가스") + QByteArray::number(i));
            cust.text(3, name);
            cust.text(4, "053-" + QByteArray::number(300 + i % 600) + "-" +
                             QByteArray::number(1000 + i % 9000));
            cust.text(5, "010-" + QByteArray::number(2000 + i % 8000) + "-" +
                             QByteArray::number(1000 + (i * 7) % 9000));
            cust.text(6, QByteArray("대구시 북구 ") + kTown[i % 6]);
            cust.text(7, QByteArray::number(i % 300) + "-" + QByteArray::number(i % 17));
            cust.num(8, (i % 10) * 1000);
            cust.integer(9, metered ? 1 : 0);
            cust.integer(10, metered ? 2 : 1);
            cust.integer(11, metered ? 1 : 2);
            ok &= cust.step();
        }
        const QDate first(2022, 1, 1);
        Stmt sale(db, "INSERT INTO sale (sdate, f_custom, ikind, f_progas, basecost, icount, idc, "
                      "tcost, incost, uncost, f_staff, ocode) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, "
                      "?, '00', 1)");
        for (int i = 0; i < size.saleRows; ++i) {
            // Dates are spread evenly over 1826 days from the first day. For 300000 rows, row
            // 150000 falls on day 913.
            const QDate d = first.addDays(qint64(i) * 1826 / size.saleRows);
            // Customer references run from 2 to customers + 1.
            const int customer = 2 + int(rng.bounded(size.customers));
            // One row in five, on average, is a payment. A payment has kind 4, product 1, zero
            // price and count, and receives 10000 to 90000, so its uncost (amount - received) is
            // negative.
            const bool payment = rng.bounded(5) == 0;
            const int product = payment ? 1 : 3 + int(rng.bounded(4));
            // The price follows the outcost formula of the inserted products with i = product - 3.
            // For example, product 5 with count 2 gives 44000 per unit and an amount of 88000.
            const double price = payment ? 0 : 30000 + (product - 3) * 7000;
            const double count = payment ? 0 : 1 + rng.bounded(3);
            const double amount = price * count;
            const double received = payment ? 10000 * (1 + rng.bounded(9)) : amount;
            sale.text(1, d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8());
            sale.integer(2, customer);
            sale.integer(3, payment ? 4 : 0);
            sale.integer(4, product);
            sale.num(5, price);
            sale.num(6, count);
            sale.num(7, amount);
            sale.num(8, received);
            sale.num(9, amount - received);
            ok &= sale.step();
        }
        Stmt bill(db, "INSERT INTO salevolume (f_custom, imon, fregage, ngage, usegage, usebill, "
                      "uncost, delay, manage, total, vdate, f_staff, vgover, vcost) VALUES (?, ?, "
                      "?, ?, ?, ?, 0, 0, 1000, ?, ?, '00', '2.8kg/h', 1500)");
        // Each metered customer's gauge starts between 0 and 999 and rises by the month's use, 5
        // to 44. A reading of 100 with a use of 20 gives ngage 120, usebill 30000 and total 31000,
        // which is the bill plus the 1000 manage fee.
        for (int c = 0; c < size.meteredCustomers; ++c) {
            double gauge = rng.bounded(1000);
            for (int m = 0; m < size.meteredMonths; ++m) {
                const QDate month = first.addMonths(m);
                const double use = 5 + rng.bounded(40);
                bill.integer(1, 2 + c);
                bill.text(2, month.toString(QStringLiteral("yyyy-MM")).toUtf8());
                bill.num(3, gauge);
                bill.num(4, gauge + use);
                bill.num(5, use);
                bill.num(6, use * 1500);
                bill.num(7, use * 1500 + 1000);
                // The bill date is the 25th of the billed month.
                bill.text(8, month.addDays(24).toString(QStringLiteral("yyyy-MM-dd")).toUtf8());
                ok &= bill.step();
                gauge += use;
            }
        }
    }
    char *msg = nullptr;
    // The commit and the return to DELETE journaling leave the file in a normal state for later
    // readers. If only an insert failed, msg stays null and SQLite's last error is reported
    // instead.
    if (sqlite3_exec(db, "COMMIT; PRAGMA journal_mode=DELETE", nullptr, nullptr, &msg) != SQLITE_OK)
        ok = false;
    if (!ok && error)
        *error = QString::fromUtf8(msg ? msg : sqlite3_errmsg(db));
    sqlite3_free(msg);
    sqlite3_close(db);
    return ok;
}

QString LargeDatabaseSizeTag(const LargeDatabaseSize &size)
{
    // The default size gives "c20000-s300000-m5000-n60".
    return QStringLiteral("c%1-s%2-m%3-n%4")
        .arg(size.customers)
        .arg(size.saleRows)
        .arg(size.meteredCustomers)
        .arg(size.meteredMonths);
}

QString CachedLargeDatabase(QString *error, const LargeDatabaseSize &size)
{
    QFile schema(SourceFile(QStringLiteral("db/dbMain.sql")));
    if (!schema.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read db/dbMain.sql");
        return QString();
    }
    // The key is the first 12 hex digits of the SHA-1 of the schema, so an edited schema gets a
    // new file instead of a stale one.
    const QByteArray key =
        QCryptographicHash::hash(schema.readAll(), QCryptographicHash::Sha1).toHex().left(12);
    const QString folder = QDir::tempPath() + QStringLiteral("/flamora-bench");
    const QString file = folder + QStringLiteral("/large-v%1-%2-%3.db")
                                      .arg(kGeneratorVersion)
                                      .arg(QString::fromLatin1(key), LargeDatabaseSizeTag(size));
    if (QFile::exists(file))
        return file;
    QDir().mkpath(folder);
    // Made under a name of its own and renamed when complete, so that a
    // benchmark started at the same time never reads half a database.
    const QString part = file + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    // If the rename fails but the file now exists, another process finished first, and its file is
    // used. In every case the part file is removed.
    if (!CreateLargeDatabase(part, size, error) ||
        (!QFile::rename(part, file) && !QFile::exists(file))) {
        QFile::remove(part);
        return QString();
    }
    QFile::remove(part);
    return file;
}
