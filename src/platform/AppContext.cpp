/*
 * Keeps the program folder and a test-settable clock as file-local state. AppPath falls back to
 * the executable's folder until SetAppPath sets one, AppFile resolves paths under it, and Clock
 * answers with the fixed moment while it is valid.
 */
#include "platform/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace
{
QString g_appPath;
QDateTime g_fixedNow;
} // namespace

QString AppPath()
{
    // An empty folder, the state before any SetAppPath, means the executable's own folder.
    if (g_appPath.isEmpty())
        return QCoreApplication::applicationDirPath();
    return g_appPath;
}

void SetAppPath(const QString &folder)
{
    g_appPath = QDir::cleanPath(folder);
}

QString InstanceLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/FlamoraII.lock");
}

QString AppFile(const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading slashes are stripped so the path stays under the program folder; "\Image\a.png"
    // becomes "<AppPath>/Image/a.png".
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return QDir::cleanPath(AppPath() + QLatin1Char('/') + rel);
}

namespace Clock
{
QDate today()
{
    return now().date();
}

QDateTime now()
{
    // An invalid fixed moment, the default, lets the system clock through.
    return g_fixedNow.isValid() ? g_fixedNow : QDateTime::currentDateTime();
}

void setFixed(const QDateTime &moment)
{
    g_fixedNow = moment;
}

QDateTime fixed()
{
    return g_fixedNow;
}
} // namespace Clock
