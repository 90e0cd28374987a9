#pragma once

#include "platform/ServiceSlot.h"

#include <QList>
#include <QString>
#include <QStringList>

// Connecting the server's shared folder and browsing the network for it.
//
// A "drive" is the name under which a share is reachable: a letter with a
// colon where the system has drive letters, the mount point of the share on
// Linux. The settings keep whatever name the connection reported.
class NetworkDrives
{
public:
    virtual ~NetworkDrives() = default;

    // Names a share can be connected under when the caller names none, in the
    // order they are tried.
    virtual QStringList driveNames() = 0;
    // True when the name is taken (a root or mount point exists there).
    virtual bool isDriveInUse(const QString &drive) = 0;
    // One attempt at a remembered connection of remotePath under drive. An
    // empty password sends none. On success returns the drive under which the
    // share is now reachable, which may differ from the one asked for where the
    // system chooses the mount point; an empty text on failure.
    virtual QString addConnection(const QString &drive, const QString &remotePath,
                                  const QString &password, const QString &user) = 0;
    // Ends the connection of drive without forcing it when files are open.
    virtual bool cancelConnection(const QString &drive) = 0;
};

// One entry of a network enumeration: the container it came from is walked
// level by level (network, workgroup or domain, computer, share).
struct NetResourceRecord {
    int scope = 0;
    int type = 0;
    int displayType = 0;
    int usage = 0;
    QString localName;
    QString remoteName;
    QString comment;
    QString provider;

    bool isNull() const
    {
        return scope == 0 && type == 0 && displayType == 0 && usage == 0 && localName.isEmpty() &&
               remoteName.isEmpty() && comment.isEmpty() && provider.isEmpty();
    }
};

namespace NetRes
{
enum { ScopeGlobalNet = 2 };
enum { TypeAny = 0, TypeDisk = 1, TypePrint = 2 };
enum { UsageAll = 0, UsageConnectable = 1, UsageContainer = 2 };
enum {
    DisplayGeneric = 0,
    DisplayDomain = 1,
    DisplayServer = 2,
    DisplayShare = 3,
    DisplayFile = 4,
    DisplayGroup = 5,
    DisplayNetwork = 6,
    DisplayRoot = 7,
    DisplayAdminShare = 8,
    DisplayDirectory = 9,
    DisplayTree = 10,
    DisplayNdsContainer = 11
};
} // namespace NetRes

// The name of the provider of shared folders of Windows computers, as the
// network enumeration reports it.
inline const QString kWindowsNetworkProvider = QStringLiteral("Microsoft Windows 네트워크");

class NetworkBrowser
{
public:
    virtual ~NetworkBrowser() = default;
    // Appends the children of container (a null record stands for the top of
    // the network) of the given resource type and usage to children. False when
    // the container cannot be opened.
    virtual bool enumerate(const NetResourceRecord &container, int resourceType, int usage,
                           QList<NetResourceRecord> *children) = 0;
};

// The services in use; the Linux ones unless others are installed (tests;
// nullptr restores the Linux ones).
NetworkDrives &NetDrives();
void SetNetworkDrives(NetworkDrives *drives);
NetworkBrowser &NetBrowser();
void SetNetworkBrowser(NetworkBrowser *browser);
ServiceSlot<NetworkDrives> &NetworkDrivesSlot();
ServiceSlot<NetworkBrowser> &NetworkBrowserSlot();

// Shares as Linux offers them: SMB file systems already mounted
// (/proc/self/mounts), or mounted for the user with "gio mount" when GIO is
// installed. The drive is the mount point of the share (or the folder inside
// it that the remote path names).
class LinuxNetworkDrives : public NetworkDrives
{
public:
    QStringList driveNames() override;
    bool isDriveInUse(const QString &drive) override;
    QString addConnection(const QString &drive, const QString &remotePath, const QString &password,
                          const QString &user) override;
    bool cancelConnection(const QString &drive) override;

    struct Mount {
        QString source; // e.g. //server/share
        QString mountPoint;
        QString fsType;
    };
    // The entries of a mounts table (the format of /proc/self/mounts).
    static QList<Mount> parseMounts(const QByteArray &table);
    // Splits "\\server\share\sub" or "//server/share/sub"; false when it is not
    // of that form.
    static bool splitSharePath(const QString &path, QString *server, QString *share,
                               QString *subPath);
    // Where server/share is mounted among the SMB entries of mounts; empty when
    // it is not.
    static QString findSmbMount(const QList<Mount> &mounts, const QString &server,
                                const QString &share);

private:
    QString mountWithGio(const QString &server, const QString &share, const QString &password,
                         const QString &user);
};

// Browses the SMB network with samba's client tools when they are installed:
// "smbtree" for workgroups and computers, "smbclient -L" for the shares of one
// computer. Without them the network has no entries.
class LinuxNetworkBrowser : public NetworkBrowser
{
public:
    bool enumerate(const NetResourceRecord &container, int resourceType, int usage,
                   QList<NetResourceRecord> *children) override;

    // Parsers of the tools' output.
    static QStringList parseDomains(const QString &smbtreeDomains);
    // Computers listed under domain in the output of "smbtree -S", as
    // (\\NAME, comment).
    static QList<QPair<QString, QString>> parseServers(const QString &smbtreeServers,
                                                       const QString &domain);
    struct Share {
        QString kind; // "Disk", "Printer", "IPC"
        QString name;
        QString comment;
    };
    static QList<Share> parseShares(const QString &smbclientGrepable);
};
