#pragma once

// A database of the program's connection taken back to the schema an older
// version of the program left, as the start-up patch finds it: the columns
// the patch adds are dropped (version 0), the balance indexes are missing
// (before version 2: all of them; version 2: the sale index lacks the date
// and kind) and the customer indexes of sales and collections are there
// (before version 4).

#include "data/modMain_dbPatch.h"
#include "data/modMDB_Func.h"

#include <QString>

inline void takeSchemaBackTo(int version)
{
    if (version <= 0) {
        for (const QString &column : PatchedColumns()) {
            const QString table = column.section(QLatin1Char('.'), 0, 0);
            ExecSQL(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP COLUMN ") +
                    column.section(QLatin1Char('.'), 1));
        }
    }
    if (version <= 2) {
        ExecSQL(QStringLiteral("DROP INDEX ix_sale_balance"));
        ExecSQL(QStringLiteral("DROP INDEX ix_salevolume_balance"));
        ExecSQL(QStringLiteral("DROP INDEX ix_vincost_balance"));
    }
    if (version == 2)
        ExecSQL(
            QStringLiteral("CREATE INDEX ix_sale_balance ON sale (f_custom, tcost, idc, incost)"));
    if (version <= 1)
        ExecSQL(QStringLiteral("DROP INDEX ix_buy_balance"));
    if (version <= 3) {
        ExecSQL(QStringLiteral("CREATE INDEX ix_sale_f_custom_sdate ON sale (f_custom, sdate)"));
        ExecSQL(QStringLiteral("CREATE INDEX ix_vincost_f_custom ON vincost (f_custom)"));
    }
    ExecSQL(QStringLiteral("DELETE FROM options WHERE optname = 'DBVer'"));
    if (version > 0)
        ExecSQLBind(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('DBVer', ?)"),
                    {QString::number(version)});
}

// Every index of the program's connection (or of an attached database) by
// name and definition, one line each in name order.
inline QString indexDefinitions(const QString &schema = QStringLiteral("main"))
{
    return GetValue(QStringLiteral("SELECT group_concat(name || ': ' || ifnull(sql, ''), char(10)) "
                                   "FROM (SELECT name, sql FROM ") +
                    schema + QStringLiteral(".sqlite_master WHERE type = 'index' ORDER BY name)"))
        .value()
        .toString();
}
