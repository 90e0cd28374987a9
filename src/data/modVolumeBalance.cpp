/*
 * Computes a customer's volume balance, that is, the base amount plus usage, delay and management
 * bills, minus collections and discounts, all in integer 1/10,000 won units. GetVolumeUnCost reads
 * this with the latest non-blank bill date and derives the date the next bill period starts from.
 */
#include "data/modVolumeBalance.h"

#include "data/modMDB_Func.h"
#include "data/modTradeBalance.h"

#include <QDate>

QString VolumeUnCostUnitsSql(const QString &alias)
{
    // The bills are reached through the (f_custom, imon) index, the
    // collections through the f_custom index.
    return QStringLiteral(
               "(%1 + COALESCE((SELECT SUM(%2 + %3 + %4) FROM salevolume vb "
               "WHERE vb.f_custom = %7.code), 0) - COALESCE((SELECT SUM(%5 + %6) FROM vincost vi "
               "WHERE vi.f_custom = %7.code), 0))")
        .arg(MoneyUnitsSql(alias + QStringLiteral(".volbasecost")),
             MoneyUnitsSql(QStringLiteral("vb.usebill")), MoneyUnitsSql(QStringLiteral("vb.delay")),
             MoneyUnitsSql(QStringLiteral("vb.manage")), MoneyUnitsSql(QStringLiteral("vi.incost")),
             MoneyUnitsSql(QStringLiteral("vi.idc")), alias);
}

Read<VolumeUnCost> GetVolumeUnCost(qint64 customerCode)
{
    VolumeUnCost result;
    Recordset rs;
    const QString sql =
        QStringLiteral("SELECT %1 AS units, (SELECT MAX(vd.vdate) FROM salevolume vd "
                       "WHERE vd.f_custom = c.code AND vd.vdate <> '') AS lastvdate "
                       "FROM custom c WHERE c.code = ?")
            .arg(VolumeUnCostUnitsSql(QStringLiteral("c")));
    // The returned value is the number of rows read. The custom row is matched by code.
    const Read<int> rows = OpenRecordset(rs, sql, {customerCode});
    if (rows.failed())
        return ReadFailed;
    // With no customer row, found stays false and the result keeps its defaults.
    if (rows.value() < 1)
        return result;
    result.found = true;
    result.balance = Money::fromUnits(rs.Fields(0).toLongLong());
    // The next period starts the day after the last bill date, so the last day of a month rolls to
    // the first of the next. A customer with no dated bill gets Null here, the date is invalid,
    // and nextStartDate is left unset.
    const QDate last = QDate::fromString(rs.Text(QStringLiteral("lastvdate")), Qt::ISODate);
    if (last.isValid())
        result.nextStartDate = last.addDays(1).toString(Qt::ISODate);
    return result;
}
