#include "data/modOptions.h"

#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"

Read<QString> GetOption(const QString &optname, const QString &defaultValue)
{
    Recordset rs;
    const Read<int> rows = OpenRecordset(
        rs, QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"), {optname});
    if (rows.failed())
        return ReadFailed;
    if (rows.value() == 0) {
        // Stored for the next reader; the unique name keeps two workstations
        // from adding it twice. Whether it could be stored changes nothing
        // for this answer: the option is absent, so the default holds.
        TryExecSQLBind(
            QStringLiteral("INSERT OR IGNORE INTO options (optname, optvalue) VALUES (?, ?)"),
            {optname, defaultValue});
        return defaultValue;
    }
    return rs.Fields(0).toString();
}

bool SaveOption(const QString &optname, const QString &optvalue)
{
    if (!DBIsOpen())
        return false;
    // Inside a TransGuard the option is stored with the guard's other
    // statements or not at all.
    QString number, text;
    if (TryExecSQLBind(
            QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?) "
                           "ON CONFLICT(optname) DO UPDATE SET optvalue = excluded.optvalue"),
            {optname, optvalue}, &number, &text) > 0)
        return true;
    // An empty number: the guard's failure has been told already.
    if (!number.isEmpty())
        MsgError(QStringLiteral("프로그램 수행도중 오류가 발생했습니다."), number, text);
    return false;
}
