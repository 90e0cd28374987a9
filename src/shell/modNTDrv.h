#pragma once

#include <QString>

// Connecting and disconnecting the server's shared folder as a network drive,
// through the installed NetworkDrives service.

// Connects remotePath and returns the drive it is reachable under, or an empty
// text after a message. A non-empty drive names the drive to use (its drive
// part: "K:\DBS" uses K:); an empty one takes the first free drive. With
// retry a failed attempt is followed by cancelling that drive and one more try.
QString ConnectNetworkDrive(const QString &remotePath, const QString &password,
                            const QString &drive, bool retry);

// One attempt at a remembered connection; an empty password sends none and an
// empty user is the current user. connectedAs receives the drive the share is
// reachable under (it may differ from drive where the system picks it).
bool AddNetworkConnection(const QString &drive, const QString &remotePath, const QString &password,
                          const QString &user, QString *connectedAs = nullptr);

// Cancels the connection of the drive (also the remembered one), not forced.
bool DisconnectNetworkDrive(const QString &drive);

// The drive part of a path: the letter and colon of "K:\DBS", or for a
// database folder below a mount point the folder above "DBS".
QString DrivePart(const QString &path);

// The database folder on a drive: drive + separator + "DBS".
QString DriveDBFolder(const QString &drive);
