#include "data/modOptions.h"

#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"

QString GetOption(const QString &optname, const QString &defaultValue)
{
    QString value = defaultValue;
    ReadOption(optname, defaultValue, value);
    return value;
}

bool ReadOption(const QString &optname, const QString &defaultValue, QString &value)
{
    Recordset rs;
    if (OpenRecordset(rs, QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"),
                      {optname}) < 0)
        return false;
    if (rs.RecordCount() == 0) {
        CloseObject(rs);
        // The unique name keeps two workstations from adding the option twice.
        ExecSQLBind(
            QStringLiteral("INSERT OR IGNORE INTO options (optname, optvalue) VALUES (?, ?)"),
            {optname, defaultValue});
        value = defaultValue;
        return true;
    }
    value = rs.Fields(0).toString();
    CloseObject(rs);
    return true;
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
