/*
 * Helpers shared by the report windows: SQL for a customer's shown name, and reading and writing
 * exact Money amounts.
 */
#include "reports/modReportSql.h"

#include "controls/SpreadGrid.h"
#include "data/Recordset.h"

QString CustomerNameSql(const QString &alias, bool withHo)
{
    const QString flat = withHo ? QStringLiteral("%1.aptname || ' ' || %1.dong || ' ' || %1.ho")
                                : QStringLiteral("%1.aptname || ' ' || %1.dong");
    return QStringLiteral("(CASE WHEN %1.hstyle <> 0 THEN %2 ELSE %1.company END)")
        .arg(alias, flat.arg(alias));
}

Money MoneyField(const Recordset &rs, int row, int column)
{
    const RecordsetCells::Value &cell = rs.cell(row, column);
    // An integer cell is taken directly as units; any other cell goes through QVariant, with Null
    // read as 0.
    if (cell.type == RecordsetCells::Integer)
        return Money::fromUnits(cell.integer);
    const QVariant v = rs.value(row, column);
    return Money::fromUnits(v.isNull() ? 0 : v.toLongLong());
}

void PutMoney(SpreadGrid *grid, int col, int row, const Money &amount)
{
    grid->SetAmount(col, row, amount);
}
