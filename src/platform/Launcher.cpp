/*
 * Holds the launcher in a ServiceSlot whose default is DesktopLauncher, which starts detached
 * processes and opens files or URLs through the desktop.
 */
#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

ServiceSlot<Launcher> &LauncherSlot()
{
    // Both statics are built on the first call; the slot starts out holding the desktop launcher.
    static DesktopLauncher own;
    static ServiceSlot<Launcher> slot(own);
    return slot;
}

Launcher &Launch()
{
    return LauncherSlot().get();
}

void SetLauncher(Launcher *launcher)
{
    LauncherSlot().install(launcher);
}

bool DesktopLauncher::start(const QString &program, const QStringList &arguments,
                            const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool DesktopLauncher::open(const QString &fileOrUrl)
{
    QUrl url(fileOrUrl);
    // A text naming an existing file, or with a scheme of at most one letter, is treated as a
    // local path: "C:/a.pdf" parses with scheme "c".
    if (QFileInfo::exists(fileOrUrl) || url.scheme().size() <= 1)
        url = QUrl::fromLocalFile(fileOrUrl);
    return QDesktopServices::openUrl(url);
}
