#include "data/modMain_dbPatch.h"

#include "data/modDBUpdate_ADO.h"
#include "data/modMDB_Func.h"
#include "data/modOptions.h"

bool DBVerUp()
{
    const int ver = GetOption(QStringLiteral("DBVer"), QStringLiteral("0")).toInt();
    if (ver >= 2)
        return true;
    if (!ChkDBpatch_SUB(ver))
        return false;
    return SaveOption(QStringLiteral("DBVer"), QStringLiteral("2"));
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
        // with balances read them without the rows.
        // A failed statement shows its box and keeps the guard from committing.
        TransGuard guard;
        ExecSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sale_balance "
                               "ON sale (f_custom, tcost, idc, incost)"));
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
    return true;
}
