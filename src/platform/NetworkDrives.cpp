/*
 * Supplies the Linux services behind network drives and network browsing. LinuxNetworkDrives reads
 * /proc/self/mounts to find SMB shares that are already mounted, otherwise mounts them for the
 * user with gio, and reports the mount point as the drive. LinuxNetworkBrowser runs smbtree and
 * smbclient and turns their text output into records, one level of network, domain, computer or
 * share per call. Both services are reached through ServiceSlot singletons that can be replaced.
 * Each outside program runs through runTool with an argument list and a timeout; the parsers are
 * static and take plain text.
 */
#include "platform/NetworkDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

namespace
{
// Mounting and unmounting get a minute; gio info, smbtree and smbclient listings get half that.
const int kMountTimeoutMs = 60000;
const int kBrowseTimeoutMs = 30000;

// Only kernel SMB mounts match these types; shares the desktop mounts are recognised under
// gvfsRoot by gvfsShareFolder instead.
bool isSmbFileSystem(const QString &fsType)
{
    return fsType == QLatin1String("cifs") || fsType == QLatin1String("smb3") ||
           fsType == QLatin1String("smbfs");
}

// Where the desktop mounts shares for the user.
QString gvfsRoot()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR the usual per-user runtime folder is built from the uid.
    if (runtime.isEmpty())
        runtime = QStringLiteral("/run/user/") + QString::number(getuid());
    return QDir::cleanPath(runtime + QStringLiteral("/gvfs"));
}

// The share folder under the desktop's mount root that holds path; empty when
// path is not below one.
QString gvfsShareFolder(const QString &path)
{
    // The trailing slash keeps the root itself and sibling names from matching:
    // ".../gvfs/smb-share:X/docs" yields ".../gvfs/smb-share:X", while ".../gvfs" alone yields "".
    const QString root = gvfsRoot() + QLatin1Char('/');
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(root))
        return QString();
    const QString first = clean.mid(root.size()).section(QLatin1Char('/'), 0, 0);
    if (!first.startsWith(QLatin1String("smb-share:")))
        return QString();
    return root + first;
}

QList<LinuxNetworkDrives::Mount> currentMounts()
{
    QFile f(QStringLiteral("/proc/self/mounts"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The file reports a size of 0; read until the end.
    return LinuxNetworkDrives::parseMounts(f.readAll());
}

// Runs a program with an argument list (never through a shell) and returns
// its standard output; false when it cannot start, times out or fails.
bool runTool(const QString &program, const QStringList &arguments, int timeoutMs, QString *out,
             const QByteArray &input = QByteArray())
{
    QProcess p;
    // Separate channels keep error messages out of the output that callers parse.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(5000))
        return false;
    if (!input.isEmpty())
        p.write(input);
    // Closing input after any answers means a tool that prompts reads end of input instead of
    // waiting for the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        // A tool that overruns is killed and briefly awaited so it does not linger.
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    // The output is filled even when the tool failed; only a normal exit with code 0 counts as
    // success.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString decodeMountField(const QByteArray &field)
{
    // Blanks, tabs, new lines and backslashes are written as octal escapes.
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        // Needs three characters after the backslash: "my\040share" becomes "my share", while a
        // backslash near the end is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray oct = field.mid(i + 1, 3);
            bool ok = false;
            const int v = oct.toInt(&ok, 8);
            if (ok && oct.size() == 3) {
                out.append(char(v));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    // Bytes are reassembled first and decoded as UTF-8 once, so multibyte names survive.
    return QString::fromUtf8(out);
}
} // namespace

ServiceSlot<NetworkDrives> &NetworkDrivesSlot()
{
    // Built on first use; the slot starts on the Linux implementation.
    static LinuxNetworkDrives own;
    static ServiceSlot<NetworkDrives> slot(own);
    return slot;
}

ServiceSlot<NetworkBrowser> &NetworkBrowserSlot()
{
    static LinuxNetworkBrowser own;
    static ServiceSlot<NetworkBrowser> slot(own);
    return slot;
}

NetworkDrives &NetDrives()
{
    return NetworkDrivesSlot().get();
}

void SetNetworkDrives(NetworkDrives *drives)
{
    NetworkDrivesSlot().install(drives);
}

NetworkBrowser &NetBrowser()
{
    return NetworkBrowserSlot().get();
}

void SetNetworkBrowser(NetworkBrowser *browser)
{
    NetworkBrowserSlot().install(browser);
}

QList<LinuxNetworkDrives::Mount> LinuxNetworkDrives::parseMounts(const QByteArray &table)
{
    QList<Mount> mounts;
    for (const QByteArray &line : table.split('\n')) {
        // simplified collapses runs of blanks; because blanks inside fields are escaped, the first
        // three fields are source, mount point and type. Shorter lines, such as the empty one
        // after the final newline, are skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        mounts.append({decodeMountField(fields[0]), decodeMountField(fields[1]),
                       QString::fromLatin1(fields[2])});
    }
    return mounts;
}

bool LinuxNetworkDrives::splitSharePath(const QString &path, QString *server, QString *share,
                                        QString *subPath)
{
    // Both separators are accepted: "\\srv\data\a\b" gives server "srv", share "data" and subpath
    // "a/b". Empty parts are skipped, so "//srv//data" equals "//srv/data".
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(QLatin1String("//")))
        return false;
    const QStringList parts = p.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A server starting with '-' would read as an option to the command-line tools it is handed
    // to.
    if (parts.size() < 2 || parts[0].startsWith(QLatin1Char('-')))
        return false;
    // "." and ".." are refused so the subpath cannot leave the share.
    for (const QString &part : parts)
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    if (server)
        *server = parts[0];
    if (share)
        *share = parts[1];
    if (subPath)
        *subPath = parts.mid(2).join(QLatin1Char('/'));
    return true;
}

QString LinuxNetworkDrives::findSmbMount(const QList<Mount> &mounts, const QString &server,
                                         const QString &share)
{
    for (const Mount &m : mounts) {
        if (!isSmbFileSystem(m.fsType))
            continue;
        QString s, sh, sub;
        // Only mounts of a whole share count; a mount of //srv/data/sub is skipped, since its root
        // is not the share's root.
        if (!splitSharePath(m.source, &s, &sh, &sub) || !sub.isEmpty())
            continue;
        // Computer and share names of SMB are not case-sensitive.
        if (s.compare(server, Qt::CaseInsensitive) == 0 &&
            sh.compare(share, Qt::CaseInsensitive) == 0)
            return QDir::cleanPath(m.mountPoint);
    }
    return QString();
}

QStringList LinuxNetworkDrives::driveNames()
{
    // The desktop chooses the mount point itself; its mount root stands for
    // "wherever the share lands".
    return {gvfsRoot()};
}

bool LinuxNetworkDrives::isDriveInUse(const QString &drive)
{
    // The empty name and the desktop mount root itself are never in use. Otherwise a matching
    // mount point, or an existing folder under a desktop share, counts.
    const QString clean = QDir::cleanPath(drive);
    if (clean.isEmpty() || clean == gvfsRoot())
        return false;
    for (const Mount &m : currentMounts())
        if (QDir::cleanPath(m.mountPoint) == clean)
            return true;
    return !gvfsShareFolder(clean).isEmpty() && QFileInfo(clean).isDir();
}

QString LinuxNetworkDrives::addConnection(const QString &drive, const QString &remotePath,
                                          const QString &password, const QString &user)
{
    // The name asked for plays no part; the result is wherever the share is found or mounted.
    Q_UNUSED(drive);
    const QString remote = remotePath.trimmed();

    // A folder chosen on a share that is already mounted.
    if (remote.startsWith(QLatin1Char('/')) && !remote.startsWith(QLatin1String("//"))) {
        const QString folder = QDir::cleanPath(remote);
        if (!QFileInfo(folder).isDir())
            return QString();
        // A folder is accepted when it lies below a desktop share folder, or when it equals or
        // lies below an SMB mount point.
        if (!gvfsShareFolder(folder).isEmpty())
            return folder;
        for (const Mount &m : currentMounts()) {
            const QString mp = QDir::cleanPath(m.mountPoint);
            // The added '/' keeps /mnt/data from matching /mnt/database.
            if (isSmbFileSystem(m.fsType) &&
                (folder == mp || folder.startsWith(mp + QLatin1Char('/'))))
                return folder;
        }
        return QString();
    }

    QString server, share, sub;
    if (!splitSharePath(remote, &server, &share, &sub))
        return QString();
    // An existing mount of the share is reused before gio is asked to mount it again.
    QString mountPoint = findSmbMount(currentMounts(), server, share);
    if (mountPoint.isEmpty())
        mountPoint = mountWithGio(server, share, password, user);
    if (mountPoint.isEmpty())
        return QString();
    // "//srv/data/a/b" with data mounted at /mnt/d gives "/mnt/d/a/b"; the subfolder's existence
    // is not checked here.
    return sub.isEmpty() ? mountPoint : QDir::cleanPath(mountPoint + QLatin1Char('/') + sub);
}

QString LinuxNetworkDrives::mountWithGio(const QString &server, const QString &share,
                                         const QString &password, const QString &user)
{
    // Without gio nothing can be mounted, and the call fails.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return QString();
    QUrl url;
    url.setScheme(QStringLiteral("smb"));
    url.setHost(server);
    url.setPath(QLatin1Char('/') + share);
    if (!url.isValid())
        return QString();
    const QString location = url.toString(QUrl::FullyEncoded);

    // gio asks for user, domain and password on its input when the share wants
    // them; with no password nothing is answered and the mount fails.
    QByteArray answers;
    if (!password.isEmpty())
        answers = user.toUtf8() + "\n\n" + password.toUtf8() + "\n";
    // The exit status is ignored; the info query below alone decides whether the share is
    // reachable.
    runTool(gio, {QStringLiteral("mount"), location}, kMountTimeoutMs, nullptr, answers);

    // Already mounted or just mounted: ask where it is.
    QString info;
    if (!runTool(gio, {QStringLiteral("info"), location}, kBrowseTimeoutMs, &info))
        return QString();
    // Multiline mode lets ^ and $ match each line of the info output; the captured path must exist
    // as a folder.
    static const QRegularExpression re(QStringLiteral("^local path: (.+)$"),
                                       QRegularExpression::MultilineOption);
    const auto m = re.match(info);
    if (!m.hasMatch())
        return QString();
    const QString path = QDir::cleanPath(m.captured(1).trimmed());
    return QFileInfo(path).isDir() ? path : QString();
}

bool LinuxNetworkDrives::cancelConnection(const QString &drive)
{
    // Only mounts made for the user can be undone without privileges.
    const QString folder = gvfsShareFolder(drive);
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (folder.isEmpty() || gio.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    return runTool(gio, {QStringLiteral("mount"), QStringLiteral("-u"), folder}, kMountTimeoutMs,
                   nullptr);
}

QStringList LinuxNetworkBrowser::parseDomains(const QString &smbtreeDomains)
{
    QStringList out;
    for (const QString &line : smbtreeDomains.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('\t')) || line.startsWith(QLatin1Char(' ')))
            continue;
        const QString name = line.trimmed();
        if (!name.isEmpty() && !out.contains(name, Qt::CaseInsensitive))
            out.append(name);
    }
    return out;
}

QList<QPair<QString, QString>> LinuxNetworkBrowser::parseServers(const QString &smbtreeServers,
                                                                 const QString &domain)
{
    QList<QPair<QString, QString>> out;
    // Each unindented line opens a domain section; only indented lines inside the section matching
    // domain, ignoring case, are read.
    bool inDomain = false;
    for (const QString &line : smbtreeServers.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        const bool indented =
            line.startsWith(QLatin1Char('\t')) || line.startsWith(QLatin1Char(' '));
        const QString text = line.trimmed();
        if (!indented) {
            inDomain = text.compare(domain, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inDomain || !text.startsWith(QLatin1String("\\\\")))
            continue;
        // The name runs to the first whitespace and the rest is the comment: "\\SRV1   File
        // server" gives ("\\SRV1", "File server").
        const int gap = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString name = gap < 0 ? text : text.left(gap);
        // A computer name alone: "\\NAME" without a share part.
        if (name.size() <= 2 || name.indexOf(QLatin1Char('\\'), 2) >= 0)
            continue;
        out.append({name, gap < 0 ? QString() : text.mid(gap).trimmed()});
    }
    return out;
}

QList<LinuxNetworkBrowser::Share> LinuxNetworkBrowser::parseShares(const QString &smbclientGrepable)
{
    QList<Share> out;
    for (const QString &line : smbclientGrepable.split(QLatin1Char('\n'))) {
        // Lines of smbclient -g have the form kind|name|comment; a comment containing '|' is
        // joined back: "Printer|lp|a|b" gives comment "a|b".
        const QStringList f = line.trimmed().split(QLatin1Char('|'));
        if (f.size() < 2 || f[1].isEmpty())
            continue;
        // Other kinds, such as the workgroup and server lines of the same output, are skipped.
        if (f[0] != QLatin1String("Disk") && f[0] != QLatin1String("Printer") &&
            f[0] != QLatin1String("IPC"))
            continue;
        out.append({f[0], f[1], f.size() > 2 ? f.mid(2).join(QLatin1Char('|')) : QString()});
    }
    return out;
}

// Walks one level per call: a null container yields the single network record, a network yields
// domains, a domain or group yields computers, and a computer yields shares. Printers appear only
// at the share level; upper levels return no children when printers are asked for.
bool LinuxNetworkBrowser::enumerate(const NetResourceRecord &container, int resourceType, int usage,
                                    QList<NetResourceRecord> *children)
{
    Q_UNUSED(usage);
    const QString smbtree = QStandardPaths::findExecutable(QStringLiteral("smbtree"));
    const QString smbclient = QStandardPaths::findExecutable(QStringLiteral("smbclient"));
    // Only TypePrint asks for printers; TypeAny and TypeDisk both list disks.
    const bool printers = resourceType == NetRes::TypePrint;

    // rec is reused for every child; each branch sets the fields that vary, and scope and provider
    // stay the same for all children.
    NetResourceRecord rec;
    rec.scope = NetRes::ScopeGlobalNet;
    rec.provider = kWindowsNetworkProvider;

    if (container.isNull()) {
        // The only provider we know: the network of Windows file sharing.
        if (smbtree.isEmpty() && smbclient.isEmpty())
            return true;
        if (printers)
            return true;
        rec.displayType = NetRes::DisplayNetwork;
        rec.usage = NetRes::UsageContainer;
        rec.remoteName = kWindowsNetworkProvider;
        children->append(rec);
        return true;
    }

    QString out;
    switch (container.displayType) {
    case NetRes::DisplayNetwork:
        // Only the network record made at the top level can be opened.
        if (smbtree.isEmpty() || container.remoteName != kWindowsNetworkProvider)
            return false;
        if (printers)
            return true;
        if (!runTool(smbtree, {QStringLiteral("-N"), QStringLiteral("-D")}, kBrowseTimeoutMs, &out))
            return false;
        for (const QString &domain : parseDomains(out)) {
            rec.displayType = NetRes::DisplayDomain;
            rec.usage = NetRes::UsageContainer;
            rec.remoteName = domain;
            children->append(rec);
        }
        return true;
    case NetRes::DisplayDomain:
    case NetRes::DisplayGroup:
        if (smbtree.isEmpty())
            return false;
        if (printers)
            return true;
        if (!runTool(smbtree, {QStringLiteral("-N"), QStringLiteral("-S")}, kBrowseTimeoutMs, &out))
            return false;
        for (const auto &server : parseServers(out, container.remoteName)) {
            rec.displayType = NetRes::DisplayServer;
            rec.usage = NetRes::UsageContainer;
            rec.remoteName = server.first;
            rec.comment = server.second;
            children->append(rec);
        }
        return true;
    case NetRes::DisplayServer: {
        if (smbclient.isEmpty())
            return false;
        // "\\SRV" becomes "SRV"; an empty name, or one starting with '-', is refused before it
        // reaches smbclient.
        const QString server = container.remoteName.mid(2);
        if (server.isEmpty() || server.startsWith(QLatin1Char('-')))
            return false;
        if (!runTool(smbclient,
                     {QStringLiteral("-N"), QStringLiteral("-g"), QStringLiteral("-L"), server},
                     kBrowseTimeoutMs, &out))
            return false;
        for (const Share &s : parseShares(out)) {
            const bool isPrinter = s.kind == QLatin1String("Printer");
            // IPC shares are never listed; printers are listed only when asked for, and disks only
            // when they are not.
            if (s.kind == QLatin1String("IPC") || isPrinter != printers)
                continue;
            rec.type = isPrinter ? NetRes::TypePrint : NetRes::TypeDisk;
            // Disk names ending in '$', such as "C$", are marked as administrative shares.
            rec.displayType = (!isPrinter && s.name.endsWith(QLatin1Char('$')))
                                  ? NetRes::DisplayAdminShare
                                  : NetRes::DisplayShare;
            rec.usage = NetRes::UsageConnectable;
            // Children are named by extending the computer name: "\\SRV" and share "data" give
            // "\\SRV\data".
            rec.remoteName = container.remoteName + QLatin1Char('\\') + s.name;
            rec.comment = s.comment;
            children->append(rec);
        }
        return true;
    }
    default:
        // Shares and any other display type have no children here.
        return false;
    }
}
