/*
 * Turns database paths into drive names and uses the NetworkDrives service to connect or cancel a
 * server share. ConnectNetworkDrive picks the drive: the drive part of a given path, or else the
 * first name from driveNames() that is not in use. It then makes one AddNetworkConnection attempt;
 * with retry it cancels that drive through DisconnectNetworkDrive and tries once more. DrivePart
 * and DriveDBFolder undo each other for letter drives: DriveDBFolder("K:") gives "K:/DBS", and
 * DrivePart of that gives "K:" again. A message is shown when no drive is free and when the
 * connection fails.
 */
#include "shell/modNTDrv.h"

#include "data/modMsgBox.h"
#include "platform/NetworkDrives.h"

#include <QDir>
#include <QRegularExpression>

namespace
{
// Anchored at the start, so only the first two characters count: "k:\x" and "K:" match, "\\srv\x"
// and "/mnt/k:" do not.
bool isLetterDrive(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]:"));
    return re.match(text).hasMatch();
}
} // namespace

// Examples: "  K:\DBS " gives "K:"; "/mnt/srv/DBS" gives "/mnt/srv"; "/mnt/srv/data" gives the
// whole cleaned path; blank text gives an empty text.
QString DrivePart(const QString &path)
{
    const QString text = path.trimmed();
    if (isLetterDrive(text))
        return text.left(2);
    if (text.isEmpty())
        return QString();
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(text));
    // The slash must lie past position 0, so "/DBS" has nothing above it and is returned whole.
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && clean.mid(slash + 1).compare(QLatin1String("DBS"), Qt::CaseInsensitive) == 0)
        return clean.left(slash);
    return clean;
}

QString DriveDBFolder(const QString &drive)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(drive) + QStringLiteral("/DBS"));
}

bool AddNetworkConnection(const QString &drive, const QString &remotePath, const QString &password,
                          const QString &user, QString *connectedAs)
{
    // A letter drive becomes its letter and colon with any path after it dropped ("k:\DBS" gives
    // "k:"), and the case is kept. Other names pass as they are.
    const QString name = isLetterDrive(drive) ? drive.left(1) + QLatin1Char(':') : drive;
    const QString reached = NetDrives().addConnection(name, remotePath, password, user);
    if (connectedAs)
        *connectedAs = reached;
    // Success is judged only by a non-empty reached name, and connectedAs receives that name even
    // when it is empty.
    return !reached.isEmpty();
}

bool DisconnectNetworkDrive(const QString &drive)
{
    const QString name = isLetterDrive(drive) ? drive.left(1) + QLatin1Char(':') : drive;
    // An empty name is refused without calling the service.
    if (name.isEmpty())
        return false;
    return NetDrives().cancelConnection(name);
}

QString ConnectNetworkDrive(const QString &remotePath, const QString &password,
                            const QString &drive, bool retry)
{
    NetworkDrives &drives = NetDrives();
    QString letter;
    if (!drive.isEmpty()) {
        letter = DrivePart(drive);
    } else {
        // The first free drive in the order that driveNames() lists them is taken.
        for (const QString &candidate : drives.driveNames()) {
            if (!drives.isDriveInUse(candidate)) {
                letter = candidate;
                break;
            }
        }
        if (letter.isEmpty()) {
            MsgPlain(QStringLiteral("연결할 수 있는 빈 드라이브가 없습니다."));
            return QString();
        }
    }

    QString reached;
    if (AddNetworkConnection(letter, remotePath, password, QString(), &reached))
        return reached;
    if (retry) {
        // The cancel's result is not checked: the second attempt alone decides.
        DisconnectNetworkDrive(letter);
        if (AddNetworkConnection(letter, remotePath, password, QString(), &reached))
            return reached;
    }
    MsgPlain(letter + QStringLiteral("드라이브 연결이 실패되었습니다."));
    return QString();
}
