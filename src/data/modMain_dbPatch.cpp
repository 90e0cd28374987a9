#include "data/modMain_dbPatch.h"

#include "data/modDBUpdate_ADO.h"
#include "data/modMDB_Func.h"
#include "data/modOptions.h"

namespace
{
// The schema version db/dbMain.sql makes and the patch brings older ones to.
constexpr int kSchemaVersion = 4;

// A column the patch adds to a database below a version. The patch steps
// and the restore's schema check both read this one list, so that a column
// added later never makes the backups of older versions refused.
struct AddedColumn {
    int before; // added to databases of a version below this
    const char *table;
    const char *column;
    long typeCode; // as AddColumn takes it
};
constexpr AddedColumn kAddedColumns[] = {
    // The metered-gas opening balance of a customer.
    {1, "custom", "volbasecost", 3},
};

// Adds every column a database of version ver lacks.
bool addMissingColumns(int ver)
{
    for (const AddedColumn &c : kAddedColumns) {
        if (ver < c.before &&
            !AddColumn(QString::fromLatin1(c.table), QString::fromLatin1(c.column), c.typeCode, 0,
                       0, QStringLiteral("DEF_UPDATE")))
            return false;
    }
    return true;
}
} // namespace

bool DBVerUp()
{
    // An unread version is no version 0: patching on a guess would run the
    // schema steps again; the start-up stops instead (the box has said why).
    const Read<QString> stored = GetOption(QStringLiteral("DBVer"), QStringLiteral("0"));
    if (stored.failed())
        return false;
    const int ver = stored.value().toInt();
    if (ver >= kSchemaVersion)
        return true;
    if (!ChkDBpatch_SUB(ver))
        return false;
    return SaveOption(QStringLiteral("DBVer"), QString::number(kSchemaVersion));
}

QStringList PatchedColumns()
{
    QStringList columns;
    for (const AddedColumn &c : kAddedColumns)
        columns << QString::fromLatin1(c.table) + QLatin1Char('.') + QString::fromLatin1(c.column);
    return columns;
}

bool ChkDBpatch_SUB(int ver)
{
    if (!addMissingColumns(ver))
        return false;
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
        // A step whose read fails is not recorded as done: the next start
        // runs it again.
        const Read<QVariant> doubled =
            GetValue(QStringLiteral("SELECT count(*) FROM (SELECT loginid FROM local_user "
                                    "WHERE loginid <> '' GROUP BY loginid HAVING count(*) > 1)"));
        if (doubled.failed())
            return false;
        if (doubled.value().toInt() == 0)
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
        const Read<QVariant> columns =
            GetValue(QStringLiteral("SELECT count(*) FROM pragma_index_info('ix_sale_balance')"));
        if (columns.failed())
            return false;
        if (columns.value().toInt() != 6) {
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
    if (ver <= 3) {
        // The customer indexes of sales and collections are left parts of the
        // balance indexes, which serve every lookup they served.
        TransGuard guard;
        ExecSQL(QStringLiteral("DROP INDEX IF EXISTS ix_sale_f_custom_sdate"));
        ExecSQL(QStringLiteral("DROP INDEX IF EXISTS ix_vincost_f_custom"));
        if (!guard.commit())
            return false;
    }
    return true;
}
