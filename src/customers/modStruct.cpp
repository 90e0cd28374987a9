/*
 * Writes apartment buildings and the customer rows generated for them. FlatNumbers and
 * FlatCountProblem share floorSequence and unitNumber, so the check and the numbering skip floor 4
 * and unit 4 by the same rules. InsertBuilding, UpdateBuilding and DeleteBuilding each open a
 * TransGuard, run every statement on DBConn(), and reach guard.commit() only when every step
 * succeeded. Statement errors go through run, which shows the database error before the caller
 * adds its own message.
 */
#include "customers/modStruct.h"

#include "data/modDBMS_comn.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "frames/RegisterList.h"

#include <QSqlError>
#include <QSqlQuery>

namespace
{
const QString kSaveFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

void reportError(const QSqlQuery &q)
{
    const QSqlError e = q.lastError();
    // The driver's native error code is passed as a number (0 when it is not numeric), together
    // with the database text.
    ReportExecError(e.nativeErrorCode().toInt(), e.databaseText());
}

// Runs a prepared statement; false after the error box.
bool run(QSqlQuery &q)
{
    if (q.exec())
        return true;
    reportError(q);
    return false;
}

// Text columns are NOT NULL: an empty box binds "" rather than Null.
QVariant text(const QString &value)
{
    // Only a null QString becomes ""; a non-null empty string is already bound as empty text.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

int unitNumber(int k, int units, bool unit4)
{
    // From the fourth unit up, numbers shift by one when unit 4 is left out and a floor has at
    // least four units. Four units without unit4 give 1, 2, 3, 5; with fewer than four units the
    // numbers stay as they are.
    return (units >= 4 && !unit4 && k >= 4) ? k + 1 : k;
}

QList<int> floorSequence(int floors, bool floor4)
{
    QList<int> result;
    for (int c = 1; c <= floors; ++c) {
        // Floor 4 is skipped by jumping the counter to 5, and the loop still ends at floors. Five
        // floors without floor4 therefore give 1, 2, 3, 5, four floors in all.
        if (c == 4 && floors >= 4 && !floor4)
            c = 5;
        result << c;
    }
    return result;
}
} // namespace

QList<int> FlatNumbers(int floors, int units, bool stair, bool floor4, bool unit4)
{
    QList<int> result;
    if (floors < 1 || units < 1)
        return result;
    const QList<int> floorList = floorSequence(floors, floor4);
    if (!stair) {
        // In the corridor layout each floor takes its units in order: 2 floors of 2 units give
        // 101, 102, 201, 202.
        for (int f : floorList)
            for (int k = 1; k <= units; ++k)
                result << f * 100 + unitNumber(k, units, unit4);
        return result;
    }
    // Stair layout: both units of a pair go up every floor before the next pair.
    for (int k = 1; k <= units; k += 2)
        for (int f : floorList) {
            result << f * 100 + unitNumber(k, units, unit4);
            // k + 1 is written even when it passes units. Three units over 2 floors give 101, 102,
            // 201, 202, 103, 104, 203, 204.
            result << f * 100 + unitNumber(k + 1, units, unit4);
        }
    return result;
}

QString FlatCountProblem(int floors, int units, bool stair, bool unit4)
{
    if (floors > kMaxFloors)
        return QStringLiteral("층수는 ") + QString::number(kMaxFloors) +
               QStringLiteral(" 이하이어야 합니다. ");
    if (units < 1)
        return QString();
    // The stair layout always writes both units of its last pair.
    const int lastK = (stair && units % 2 == 1) ? units + 1 : units;
    // The highest unit number written may be at most 100. In the corridor layout, 99 units without
    // unit 4 end at 100 and pass, while 100 units end at 101 and are refused.
    if (unitNumber(lastK, units, unit4) > 100)
        return QStringLiteral("층당세대수가 너무 많습니다. 호수가 100을 넘지 않도록 "
                              "입력하여 주십시요. ");
    return QString();
}

QString CustomerDisplayName(int hstyle, const QString &company, const QString &aptname,
                            const QString &dong, const QString &ho)
{
    if (hstyle == 0)
        return company;
    return aptname + QLatin1Char(' ') + dong + QLatin1Char(' ') + ho;
}

Read<long> SameBuildings(const QString &sname, const QString &dong, qint64 except)
{
    // Strings go through text, so a null name or dong is compared as "". The building whose code
    // is except is left out of the count.
    return CountRows(QStringLiteral("struct"),
                     QStringLiteral("sname = ? AND dong = ? AND code <> ?"),
                     {text(sname), text(dong), except});
}

bool InsertBuilding(const BuildingInput &b, qint64 *structCode, QList<GeneratedFlat> *flats)
{
    if (flats)
        flats->clear();
    // A layout of 0 is the stair layout. The counts are checked before the transaction opens, so a
    // bad count writes nothing.
    const QString problem = FlatCountProblem(b.floors, b.units, b.layout == 0, b.unit4);
    if (!problem.isEmpty()) {
        MsgInfo(problem);
        return false;
    }
    TransGuard guard;
    if (!guard.ok())
        return false;

    QSqlQuery q(DBConn());
    q.prepare(QStringLiteral(
        "INSERT INTO struct (sname, dong, zipcode, add1, add2, struct, iheight, iwidth,"
        " saheight, sawidth, f_staff, volume, f_volume, idelay, imanage, billway, inday, bigo)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &v :
         QVariantList{text(b.sname), text(b.dong), text(b.zipcode), text(b.add1), text(b.add2),
                      b.layout == 1 ? 1 : 0, b.floors, b.units, b.floor4 ? 1 : 0, b.unit4 ? 1 : 0,
                      text(b.staffCode), b.volume, b.regulator, b.idelay, b.imanage, b.billway,
                      text(b.inday), text(b.bigo)})
        q.addBindValue(v);
    // A statement that ran but inserted no row also counts as a failure. The new building's code,
    // taken from lastInsertId, becomes every customer row's f_struct.
    if (!run(q) || q.numRowsAffected() < 1) {
        MsgInfo(kSaveFailed);
        return false;
    }
    const qint64 building = q.lastInsertId().toLongLong();

    const QList<int> numbers = FlatNumbers(b.floors, b.units, b.layout == 0, b.floor4, b.unit4);
    // One proposal for the whole building: the write lock is held, so the
    // codes after it stay free until the commit.
    const Read<QString> first = NextCode(QStringLiteral("custom"), QStringLiteral("mcode"), 6);
    if (first.failed())
        return false;
    const qint64 firstNumber = first.value().toLongLong();
    // Codes run from firstNumber, the building's own row, to firstNumber plus the flat count, and
    // that last code must fit six digits. A first code of 999990 with 12 flats would need 1000002
    // and is refused.
    if (firstNumber + numbers.size() > 999999) {
        MsgInfo(QStringLiteral(
            "해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.(custom.mcode)"));
        return false;
    }

    QSqlQuery ins(DBConn());
    ins.prepare(QStringLiteral(
        "INSERT INTO custom (mcode, aptname, dong, ho, zipcode, add1, add2, inday, f_staff,"
        " volume, f_volume, idelay, imanage, billway, bigo, hstyle, f_struct, iselect)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 1, ?, ?)"));
    QList<GeneratedFlat> written;
    written.reserve(numbers.size());
    // The loop writes numbers.size() + 1 rows. At i = 0 it writes the building's row with an empty
    // ho and iselect 0; each later i writes flat numbers[i - 1] under code firstNumber + i,
    // zero-padded to six digits.
    for (int i = 0; i <= numbers.size(); ++i) {
        const bool own = i == 0; // the building's own row comes first
        const QString mcode = QStringLiteral("%1").arg(firstNumber + i, 6, 10, QLatin1Char('0'));
        const QString ho = own ? QString() : QString::number(numbers[i - 1]) + QStringLiteral("호");
        ins.bindValue(0, mcode);
        ins.bindValue(1, text(b.sname));
        ins.bindValue(2, text(b.dong));
        ins.bindValue(3, text(ho));
        ins.bindValue(4, text(b.zipcode));
        ins.bindValue(5, text(b.add1));
        ins.bindValue(6, text(b.add2));
        ins.bindValue(7, text(b.inday));
        ins.bindValue(8, text(b.staffCode));
        ins.bindValue(9, b.volume);
        ins.bindValue(10, b.regulator);
        ins.bindValue(11, b.idelay);
        ins.bindValue(12, b.imanage);
        ins.bindValue(13, b.billway);
        ins.bindValue(14, building);
        ins.bindValue(15, own ? 0 : 1);
        if (!run(ins) || ins.numRowsAffected() < 1) {
            MsgInfo(kSaveFailed);
            return false;
        }
        // Only flats are handed back, in writing order, each with the row code from lastInsertId.
        if (!own)
            written.append({mcode, ho, ins.lastInsertId().toLongLong()});
    }
    if (!guard.commit()) {
        MsgInfo(kSaveFailed);
        return false;
    }
    // The out-parameters are filled only after a successful commit; flats was cleared at the
    // start, so any failure leaves it empty.
    if (structCode)
        *structCode = building;
    if (flats)
        *flats = written;
    return true;
}

bool UpdateBuilding(qint64 code, const BuildingInput &b)
{
    TransGuard guard;
    if (!guard.ok())
        return false;
    // Only these values change. Layout, floor and unit counts, the floor-4 and unit-4 flags and
    // inday keep their inserted values, and bigo goes to struct alone.
    const QVariantList common{text(b.sname), text(b.dong),      text(b.zipcode), text(b.add1),
                              text(b.add2),  text(b.staffCode), b.volume,        b.regulator,
                              b.idelay,      b.imanage,         b.billway};
    QSqlQuery q(DBConn());
    q.prepare(QStringLiteral("UPDATE struct SET sname = ?, dong = ?, zipcode = ?, add1 = ?,"
                             " add2 = ?, f_staff = ?, volume = ?, f_volume = ?, idelay = ?,"
                             " imanage = ?, billway = ?, bigo = ? WHERE code = ?"));
    for (const QVariant &v : common)
        q.addBindValue(v);
    q.addBindValue(text(b.bigo));
    q.addBindValue(code);
    // The building row itself must exist; an update that changes no row fails.
    if (!run(q) || q.numRowsAffected() < 1) {
        MsgInfo(kSaveFailed);
        return false;
    }
    // The same values reach every customer row of the building; none left is
    // no failure.
    QSqlQuery copy(DBConn());
    copy.prepare(QStringLiteral("UPDATE custom SET aptname = ?, dong = ?, zipcode = ?, add1 = ?,"
                                " add2 = ?, f_staff = ?, volume = ?, f_volume = ?, idelay = ?,"
                                " imanage = ?, billway = ? WHERE f_struct = ?"));
    for (const QVariant &v : common)
        copy.addBindValue(v);
    copy.addBindValue(code);
    if (!run(copy)) {
        MsgInfo(kSaveFailed);
        return false;
    }
    if (!guard.commit()) {
        MsgInfo(kSaveFailed);
        return false;
    }
    return true;
}

Read<int> BuildingCustomerRows(qint64 code, QList<qint64> *rows)
{
    // rows must not be null, and it is emptied even when the query fails.
    rows->clear();
    Recordset rs;
    const Read<int> n =
        OpenRecordset(rs,
                      QStringLiteral("SELECT c.code FROM custom AS c WHERE c.f_struct = ?"
                                     " ORDER BY c.code"),
                      {code});
    if (n.failed())
        return ReadFailed;
    for (int r = 0; r < n.value(); ++r)
        rows->append(rs.value(r, 0).toLongLong());
    CloseObject(rs);
    return int(rows->size());
}

bool BuildingRowsInUse(const QList<qint64> &rows)
{
    static const struct {
        const char *table;
        const char *what;
    } kUses[] = {{"sale", "판매내역"}, {"salevolume", "체적검침"}, {"vincost", "체적수금"}};
    // Checking stops at the first row and table that refer to a customer row, through the f_custom
    // columns of sale, salevolume and vincost.
    for (qint64 row : rows)
        for (const auto &use : kUses)
            // A check that could not run counts as a use: nothing is deleted.
            if (!ReferenceFree(QLatin1String(use.table), QStringLiteral("f_custom"), row,
                               QString::fromUtf8(use.what)))
                return true;
    return false;
}

bool DeleteBuilding(qint64 code)
{
    TransGuard guard;
    if (!guard.ok())
        return false;
    // Checked again under the write lock: nothing may have started to refer
    // to a flat since the question.
    QList<qint64> rows;
    if (BuildingCustomerRows(code, &rows).failed() || BuildingRowsInUse(rows))
        return false;
    // With no customer rows this delete is skipped, because a DELETE that touches no row would
    // count as a failure.
    if (!rows.isEmpty()) {
        QSqlQuery q(DBConn());
        q.prepare(QStringLiteral("DELETE FROM custom WHERE f_struct = ?"));
        q.addBindValue(code);
        if (!run(q) || q.numRowsAffected() < 1)
            return false;
    }
    QSqlQuery q(DBConn());
    q.prepare(QStringLiteral("DELETE FROM struct WHERE code = ?"));
    q.addBindValue(code);
    // Every failure returns before guard.commit(), so the two deletions are committed only
    // together.
    if (!run(q) || q.numRowsAffected() < 1)
        return false;
    return guard.commit();
}
