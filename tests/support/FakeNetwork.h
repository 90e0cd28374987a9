#pragma once

// A network of our own for the network-setting tests: drives are folders of a
// temporary directory (as mount points are on Linux), a connected drive is a
// symbolic link to the folder the share stands for, and the browsable network
// is a table of containers and their entries.

#include "platform/NetworkDrives.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

class FakeDrives : public NetworkDrives
{
public:
    FakeDrives()
    {
        for (char c = 'H'; c <= 'L'; ++c)
            names.append(drive(QChar::fromLatin1(c)));
    }

    // The drive named by a letter: a folder of the temporary directory.
    QString drive(QChar letter) const { return m_dir.path() + QLatin1Char('/') + letter; }

    QStringList names;                 // tried in this order when none is given
    QSet<QString> occupied;            // local disks: in use, never connectable
    QHash<QString, QString> shares;    // remote path (lower case) -> folder it stands for
    QHash<QString, QString> placedAt;  // remote path (lower case) -> drive the system picks
    QHash<QString, QString> connected; // drive -> remote path
    QStringList calls;                 // "add <drive> <remote>", "cancel <drive>"

    void addShare(const QString &remote, const QString &folder)
    {
        shares.insert(remote.toLower(), folder);
    }

    // Connects remote under drive as a user would have done before.
    bool connectNow(const QString &drive, const QString &remote)
    {
        const QString folder = shares.value(remote.toLower());
        if (folder.isEmpty())
            return false;
        // Only drives named by a folder get a link; letters stay names.
        if (QDir::isAbsolutePath(drive) && !QFile::link(folder, drive))
            return false;
        connected.insert(drive, remote);
        return true;
    }

    QStringList driveNames() override { return names; }
    bool isDriveInUse(const QString &d) override
    {
        return occupied.contains(d) || connected.contains(d);
    }
    QString addConnection(const QString &d, const QString &remote, const QString &,
                          const QString &) override
    {
        calls.append(QStringLiteral("add ") + d + QLatin1Char(' ') + remote);
        if (!shares.contains(remote.toLower()))
            return QString();
        const QString target = placedAt.value(remote.toLower(), d);
        if (occupied.contains(target))
            return QString();
        if (connected.contains(target))
            return connected.value(target).compare(remote, Qt::CaseInsensitive) == 0 ? target
                                                                                     : QString();
        return connectNow(target, remote) ? target : QString();
    }
    bool cancelConnection(const QString &d) override
    {
        calls.append(QStringLiteral("cancel ") + d);
        if (!connected.contains(d))
            return false;
        if (QDir::isAbsolutePath(d))
            QFile::remove(d);
        connected.remove(d);
        return true;
    }

private:
    QTemporaryDir m_dir;
};

class FakeBrowser : public NetworkBrowser
{
public:
    // Entries by the remote name of their container ("" is the top).
    QHash<QString, QList<NetResourceRecord>> disks;
    QHash<QString, QList<NetResourceRecord>> printers;
    QHash<QString, int> opened; // enumerations per container

    void add(const QString &container, const QString &remoteName, int displayType,
             bool printer = false)
    {
        NetResourceRecord r;
        r.scope = NetRes::ScopeGlobalNet;
        r.type = printer ? NetRes::TypePrint : NetRes::TypeDisk;
        r.displayType = displayType;
        r.remoteName = remoteName;
        (printer ? printers : disks)[container].append(r);
    }

    // One provider, one workgroup, and the given computers with their shares.
    void windowsNetwork(const QHash<QString, QStringList> &computers,
                        const QString &provider = kWindowsNetworkProvider)
    {
        add(QString(), provider, NetRes::DisplayNetwork);
        add(provider, QStringLiteral("WORKGROUP"), NetRes::DisplayGroup);
        for (auto it = computers.begin(); it != computers.end(); ++it) {
            const QString computer = QStringLiteral("\\\\") + it.key();
            add(QStringLiteral("WORKGROUP"), computer, NetRes::DisplayServer);
            for (const QString &share : it.value())
                add(computer, computer + QLatin1Char('\\') + share, NetRes::DisplayShare);
        }
    }

    bool enumerate(const NetResourceRecord &container, int resourceType, int,
                   QList<NetResourceRecord> *children) override
    {
        const QString key = container.isNull() ? QString() : container.remoteName;
        if (resourceType == NetRes::TypeDisk)
            ++opened[key];
        *children += (resourceType == NetRes::TypePrint ? printers : disks).value(key);
        return true;
    }
};

// Installs the fakes for its life, then puts back what was installed before.
struct FakeNetwork {
    FakeDrives drives;
    FakeBrowser browser;
    FakeNetwork()
        : m_drives(NetworkDrivesSlot().installed()), m_browser(NetworkBrowserSlot().installed())
    {
        SetNetworkDrives(&drives);
        SetNetworkBrowser(&browser);
    }
    ~FakeNetwork()
    {
        SetNetworkDrives(m_drives);
        SetNetworkBrowser(m_browser);
    }
    FakeNetwork(const FakeNetwork &) = delete;
    FakeNetwork &operator=(const FakeNetwork &) = delete;

private:
    NetworkDrives *m_drives;
    NetworkBrowser *m_browser;
};
