#pragma once

#include <QString>

// Prepares and starts the reinstall and update manager. True when it was
// started: the caller then closes the program without the exit backup.
bool GoReInst(const QString &dbFolderName, const QString &exeFileName);

// The drive part of the program folder ("D:") where there are drive letters;
// elsewhere the user's home folder, which holds the manager's copy folder.
QString ReInstDrive();
// Folder the manager is copied into and started from: drive + "VelkaSoft".
QString ReInstCopyFolder();
