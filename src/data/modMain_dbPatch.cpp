#include "data/modMain_dbPatch.h"

#include "data/modDBUpdate_ADO.h"
#include "data/modOptions.h"

bool DBVerUp()
{
    const int ver = GetOption(QStringLiteral("DBVer"), QStringLiteral("0")).toInt();
    if (ver >= 1)
        return true;
    if (!ChkDBpatch_SUB(ver))
        return false;
    return SaveOption(QStringLiteral("DBVer"), QStringLiteral("1"));
}

bool ChkDBpatch_SUB(int ver)
{
    if (ver <= 0) {
        // The metered-gas opening balance of a customer.
        if (!AddColumn(QStringLiteral("custom"), QStringLiteral("volbasecost"), 3, 0, 0,
                       QStringLiteral("DEF_UPDATE")))
            return false;
    }
    return true;
}
