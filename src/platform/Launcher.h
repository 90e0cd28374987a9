#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>

// Starts the companion programs and opens documents and web pages. Tests
// install a recorder in its place.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts program with arguments; true when it started.
    virtual bool start(const QString &program, const QStringList &arguments,
                       const QString &workingFolder = QString()) = 0;
    // Opens a file or web page with the desktop's own program for it.
    virtual bool open(const QString &fileOrUrl) = 0;
};

// The launcher in use; the desktop's own unless another is installed.
Launcher &Launch();
// Installs another launcher (tests); nullptr restores the desktop's own.
void SetLauncher(Launcher *launcher);
ServiceSlot<Launcher> &LauncherSlot();

class DesktopLauncher : public Launcher
{
public:
    bool start(const QString &program, const QStringList &arguments,
               const QString &workingFolder) override;
    bool open(const QString &fileOrUrl) override;
};
