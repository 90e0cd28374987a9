#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace
{
Launcher *g_launcher = nullptr;
} // namespace

Launcher &Launch()
{
    static DesktopLauncher own;
    return g_launcher ? *g_launcher : own;
}

void SetLauncher(Launcher *launcher)
{
    g_launcher = launcher;
}

bool DesktopLauncher::start(const QString &program, const QStringList &arguments,
                            const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool DesktopLauncher::open(const QString &fileOrUrl)
{
    QUrl url(fileOrUrl);
    if (QFileInfo::exists(fileOrUrl) || url.scheme().size() <= 1)
        url = QUrl::fromLocalFile(fileOrUrl);
    return QDesktopServices::openUrl(url);
}
