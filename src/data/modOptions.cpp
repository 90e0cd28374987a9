#include "data/modOptions.h"

#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modUniCode.h"

#include <QSqlError>
#include <QSqlQuery>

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
    QSqlQuery q(DBConn());
    // A statement that cannot be prepared (a damaged options table) reports
    // the engine's own number and text, as a failed run does.
    bool ok = q.prepare(
        QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?) "
                       "ON CONFLICT(optname) DO UPDATE SET optvalue = excluded.optvalue"));
    if (ok) {
        q.addBindValue(ReplaceLoneSurrogates(optname));
        q.addBindValue(ReplaceLoneSurrogates(optvalue));
        ok = q.exec();
    }
    if (!ok) {
        MsgError(QStringLiteral("프로그램 수행도중 오류가 발생했습니다."),
                 q.lastError().nativeErrorCode(), q.lastError().databaseText());
        return false;
    }
    return true;
}
