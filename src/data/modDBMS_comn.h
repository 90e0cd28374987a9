#pragma once

#include <QString>
#include <QVariant>

// True when a row of table still refers to value; tells the user why the
// delete is refused when showMsg is true.
bool IsDataUsed(const QString &table, const QString &field, const QVariant &value, bool quote,
                const QString &description, bool showMsg = true,
                const QString &extraWhere = QString());
