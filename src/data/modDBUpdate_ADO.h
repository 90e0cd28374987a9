#pragma once

#include <QString>
#include <QVariant>

// mode 1: does the table exist; mode 2: does the column exist.
bool DBChkExistence(long mode, const QString &table, const QString &column = QString());
// Adds a column unless it exists. typeCode: 1 SMALLINT, 2 LONG, 3 DOUBLE,
// 4 VARCHAR(size), 5 TEXT, 6 DATE, 7 TINYINT. post: "" nothing,
// "DEF_UPDATE" back-fill the default, other text runs as one statement.
// False when the column could not be added.
bool AddColumn(const QString &table, const QString &column, long typeCode, long size,
               const QVariant &defaultValue, const QString &post);
