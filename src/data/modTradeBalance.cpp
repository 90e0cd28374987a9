/*
 * Builds the SQL for partner balances over sale or buy and reads single balances with it. The
 * three mode helpers choose the tables and the partner column. MoneyUnitsSql turns every money
 * column into an integer count of 1/10,000 won before any sum, so totals are exact, and results
 * come back through Money::fromUnits. PartnerBalance and PartnerBalanceBefore place these
 * expressions in a one-partner query run by GetValue.
 */
#include "data/modTradeBalance.h"

#include "data/modMDB_Func.h"

// Any mode other than TradeBuy, including values outside the enum, selects the sale side. The two
// helpers below use the same rule.
QString TradeTable(int tradeMode)
{
    return tradeMode != TradeBuy ? QStringLiteral("sale") : QStringLiteral("buy");
}

QString TradePartnerColumn(int tradeMode)
{
    return tradeMode != TradeBuy ? QStringLiteral("f_custom") : QStringLiteral("f_buystation");
}

QString PartnerTable(int tradeMode)
{
    return tradeMode != TradeBuy ? QStringLiteral("custom") : QStringLiteral("buystation");
}

QString MoneyUnitsSql(const QString &column)
{
    // Rounds to whole units after scaling, so binary noise is dropped. For example, 1234.56789
    // becomes 12345679 units.
    return QStringLiteral("CAST(ROUND(%1 * 10000) AS INTEGER)").arg(column);
}

QString PartnerMovementSql(int tradeMode)
{
    const QString partner = TradePartnerColumn(tradeMode);
    return QStringLiteral("SELECT %1 AS pcode, SUM(%2 - %3 - %4) AS movement_units FROM %5 "
                          "GROUP BY %1")
        .arg(partner, MoneyUnitsSql(QStringLiteral("tcost")), MoneyUnitsSql(QStringLiteral("idc")),
             MoneyUnitsSql(QStringLiteral("incost")), TradeTable(tradeMode));
}

Money MovementFromField(const QVariant &value)
{
    // A partner missing from the LEFT JOIN arrives as Null, which counts as 0 units.
    return Money::fromUnits(value.isNull() ? 0 : value.toLongLong());
}

QString PartnerBalanceUnitsSql(int tradeMode, const QString &alias)
{
    // The partner's rows are reached through the index that starts with the
    // partner column; each amount is summed as an integer of 1/10,000 won.
    return QStringLiteral("(%1 + COALESCE((SELECT SUM(%2 - %3 - %4) FROM %5 bt "
                          "WHERE bt.%6 = %7.code), 0))")
        .arg(MoneyUnitsSql(alias + QStringLiteral(".outcost")),
             MoneyUnitsSql(QStringLiteral("bt.tcost")), MoneyUnitsSql(QStringLiteral("bt.idc")),
             MoneyUnitsSql(QStringLiteral("bt.incost")), TradeTable(tradeMode),
             TradePartnerColumn(tradeMode), alias);
}

Read<Money> PartnerBalance(int tradeMode, qint64 partnerCode, bool *found)
{
    // The alias "c" ties the correlated subquery inside PartnerBalanceUnitsSql to the outer
    // partner row.
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 c WHERE c.code = ?")
            .arg(PartnerBalanceUnitsSql(tradeMode, QStringLiteral("c")), PartnerTable(tradeMode));
    // Cleared before the query so that a failed read leaves found false.
    if (found)
        *found = false;
    const Read<QVariant> v = GetValue(sql, {partnerCode});
    if (v.failed())
        return ReadFailed;
    // No partner row yields a Null or empty value. That is the only case reported as not found.
    const bool exists = !(v.value().isNull() || v.value().toString().isEmpty());
    if (found)
        *found = exists;
    return exists ? Money::fromUnits(v.value().toLongLong()) : Money();
}

Read<Money> PartnerBalanceBefore(int tradeMode, qint64 partnerCode, const QString &beforeDate)
{
    // The placeholder for beforeDate comes first in the text, so it binds first. The comparison
    // sdate < ? is a text comparison, which follows date order for "YYYY-MM-DD" values.
    const QString sql =
        QStringLiteral("SELECT %1 + COALESCE((SELECT SUM(%2 - %3 - %4) FROM %5 bt WHERE bt.%6 = "
                       "c.code AND bt.sdate < ?), 0) FROM %7 c WHERE c.code = ?")
            .arg(MoneyUnitsSql(QStringLiteral("c.outcost")),
                 MoneyUnitsSql(QStringLiteral("bt.tcost")), MoneyUnitsSql(QStringLiteral("bt.idc")),
                 MoneyUnitsSql(QStringLiteral("bt.incost")), TradeTable(tradeMode),
                 TradePartnerColumn(tradeMode), PartnerTable(tradeMode));
    const Read<QVariant> v = GetValue(sql, {beforeDate, partnerCode});
    if (v.failed())
        return ReadFailed;
    // A missing partner row gives Null here, and a Null QVariant converts to 0.
    return Money::fromUnits(v.value().toLongLong());
}
