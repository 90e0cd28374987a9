/*
 * Helpers for schema patches. DBChkExistence probes a table or column with a SELECT and reads the
 * error text to decide. AddColumn runs ALTER TABLE only when the column is absent, confirms that
 * the column now exists, and then runs a follow-up fill or the given SQL.
 */
#include "data/modDBUpdate_ADO.h"

#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"

// Mode 1 probes the whole table; any other mode probes one column. An error other than "no such"
// is reported and counted as existing, so AddColumn leaves the table alone.
bool DBChkExistence(long mode, const QString &table, const QString &column)
{
    const QString probe =
        mode == 1 ? QStringLiteral("SELECT * FROM ") + table
                  : QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table;
    bool ok = false;
    QString number, text;
    TryGetValue(probe, &ok, &number, &text);
    if (ok)
        return true;
    // "no such table" / "no such column": the probe answered no.
    if (text.contains(QLatin1String("no such"), Qt::CaseInsensitive))
        return false;
    ReportProcError(number, text, QStringLiteral("DBChkExistence"),
                    QStringLiteral("modDBUpdate_ADO"));
    // A probe that cannot be trusted adds nothing.
    return true;
}

bool AddColumn(const QString &table, const QString &column, long typeCode, long size,
               const QVariant &defaultValue, const QString &post)
{
    if (DBChkExistence(2, table, column))
        return true;

    const bool isNull = !defaultValue.isValid() || defaultValue.isNull();
    const QString defText = isNull ? QStringLiteral("NULL") : defaultValue.toString();
    QString typeText;
    QString fill = defText;
    QString defClause = defText;
    // An empty default, or one made only of double quotes (such as `""`), becomes `""`. Any other
    // text is spliced in unquoted, so "abc" stays abc.
    auto textDefault = [&]() {
        if (isNull)
            return QStringLiteral("NULL");
        QString d = defaultValue.toString();
        if (d.isEmpty() || d.count(QLatin1Char('"')) == d.size())
            return QStringLiteral("\"\"");
        return d;
    };
    switch (typeCode) {
    case 1:
        typeText = QStringLiteral("SMALLINT");
        break;
    case 2:
        typeText = QStringLiteral("LONG");
        break;
    case 3:
        typeText = QStringLiteral("DOUBLE");
        break;
    case 4:
        // A size of 0 gives VARCHAR(255).
        typeText = QStringLiteral("VARCHAR(%1)").arg(size == 0 ? 255 : size);
        fill = QStringLiteral("''");
        defClause = textDefault();
        break;
    case 5:
        typeText = QStringLiteral("TEXT");
        fill = QStringLiteral("''");
        defClause = textDefault();
        break;
    case 6:
        typeText = QStringLiteral("DATE");
        fill = QStringLiteral("''");
        break;
    case 7:
        typeText = QStringLiteral("TINYINT");
        break;
    default:
        typeText = QStringLiteral("TEXT");
        break;
    }

    const QString bq = QStringLiteral("`");
    ExecSQL(QStringLiteral("ALTER TABLE ") + bq + table + bq + QStringLiteral("  ADD COLUMN ") +
            bq + column + bq + QStringLiteral(" ") + typeText + QStringLiteral(" DEFAULT ") +
            defClause + QStringLiteral(" NOT NULL"));
    // The version is raised only once the column really exists, so that a
    // failed patch is tried again at the next start.
    bool ok = false;
    TryGetValue(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table, &ok);
    if (!ok)
        return false;

    // DEF_UPDATE sets NULLs to fill: '' for the VARCHAR, TEXT and DATE types, otherwise the
    // default's text or NULL.
    if (post == QLatin1String("DEF_UPDATE")) {
        ExecSQL(QStringLiteral("UPDATE ") + bq + table + bq + QStringLiteral(" SET ") + bq +
                column + bq + QStringLiteral(" = ") + fill + QStringLiteral(" WHERE ") + bq +
                column + bq + QStringLiteral(" IS NULL"));
    } else if (!post.isEmpty()) {
        ExecSQL(post);
    }
    return true;
}
