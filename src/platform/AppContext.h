#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The program folder (where the executable and its DBS, FormIni, ExpExcel and
// Image folders live) and the clock. Tests point both at fixtures.
QString AppPath();
void SetAppPath(const QString &folder);

// Joins the program folder and a relative path with the platform separator.
QString AppFile(const QString &relative);

// The lock file that lets one copy of the program run per user; the backup
// tool takes it too before it restores.
QString InstanceLockPath();

namespace Clock
{
QDate today();
QDateTime now();
// A fixed moment for tests; an invalid QDateTime returns to the system clock.
void setFixed(const QDateTime &moment);
// The fixed moment, invalid while the system clock runs.
QDateTime fixed();
} // namespace Clock
