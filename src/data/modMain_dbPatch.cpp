#include "data/modMain_dbPatch.h"

#include "data/modDBUpdate_ADO.h"
#include "data/modMDB_Func.h"
#include "data/modOptions.h"

bool DBVerUp()
{
    const int ver = GetOption(QStringLiteral("DBVer"), QStringLiteral("0")).toInt();
    if (ver >= 3)
        return true;
    if (!ChkDBpatch_SUB(ver))
        return false;
    return SaveOption(QStringLiteral("DBVer"), QStringLiteral("3"));
}

QStringList PatchedColumns()
{
    return {QStringLiteral("custom.volbasecost")};
}

bool ChkDBpatch_SUB(int ver)
{
    if (ver <= 0) {
        // The metered-gas opening balance of a customer.
        if (!AddColumn(QStringLiteral("custom"), QStringLiteral("volbasecost"), 3, 0, 0,
                       QStringLiteral("DEF_UPDATE")))
            return false;
    }
    if (ver <= 1) {
        // Indexes that hold every amount of a partner's balance, so that lists
        // with balances read them without the rows (the sale side is made
        // below, in its later form).
        // A failed statement shows its box and keeps the guard from committing.
        TransGuard guard;
        ExecSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_buy_balance "
                               "ON buy (f_buystation, tcost, idc, incost)"));
        // One user per login id, where the stored ids allow it (duplicates
        // from before are left to the staff register to mend).
        if (GetValue(QStringLiteral("SELECT count(*) FROM (SELECT loginid FROM local_user "
                                    "WHERE loginid <> '' GROUP BY loginid HAVING count(*) > 1)"))
                .toInt() == 0)
            ExecSQL(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_local_user_loginid "
                                   "ON local_user (loginid) WHERE loginid <> ''"));
        if (!guard.commit())
            return false;
    }
    if (ver <= 2) {
        // Balance indexes that also hold the dates and kinds of rows, so that
        // balances up to a date, the unpaid-balance report and a metered
        // customer's balance read the indexes alone. The sale index of
        // version 2 lacks the date and kind; it is made again.
        TransGuard guard;
        if (GetValue(QStringLiteral("SELECT count(*) FROM pragma_index_info('ix_sale_balance')"))
                .toInt() != 6) {
            ExecSQL(QStringLiteral("DROP INDEX IF EXISTS ix_sale_balance"));
            ExecSQL(QStringLiteral("CREATE INDEX ix_sale_balance "
                                   "ON sale (f_custom, sdate, ikind, tcost, idc, incost)"));
        }
        ExecSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_salevolume_balance "
                               "ON salevolume (f_custom, vdate, usebill, delay, manage)"));
        ExecSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_vincost_balance "
                               "ON vincost (f_custom, sdate, incost, idc)"));
        if (!guard.commit())
            return false;
    }
    return true;
}
