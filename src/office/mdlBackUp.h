#pragma once

#include "data/AppState.h"

#include <QPixmap>
#include <QString>

// Backup and restore through the separate backup tool "다온채.EXE" in the
// program folder. The program only starts the tool with the argument of the
// job and then ends.

// True once the tool has been started in this run; nothing starts it again.
inline bool &g_bBackupStarted = g_appState.bBackupStarted;

// Argument word of a backup / restore mode ("" for none).
QString BackupArgs(int mode);
QString RestoreArgs(int mode);
// Full path of the backup tool.
QString BackupToolPath();

// Starts a backup: mode 0 local, 1 to the server, 2 data service request,
// 3 automatic local. Asks first unless noAsk. True when the tool was started;
// the caller then ends the program.
bool ExecBackUp(int mode, bool noAsk, const QString &keepForm, const QString &dbFolder);
// Starts a restore (mode 1 from the backup file). True when the tool was started.
bool ExecRestore(int mode, const QString &keepForm, const QString &dbFolder);
// The backup offered when the program closes. False when the user cancelled,
// so that the caller stays open.
bool ExecBackUpAuto(const QString &keepForm, const QString &dbFolder,
                    const QPixmap &picture = QPixmap());
