#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The work of the backup and restore tool started by the program: copies of
// the database made with SQLite's online backup API, which are consistent
// even while the program or another workstation writes, and a restore that
// takes only a valid database of this program.

enum class BackupJob { Local, Server, Restore };

// The job of an argument word: none, "AS" and "HDDAUTO" back up locally,
// "SERVERUP" to the server's folder, "UNZIP" restores.
BackupJob JobOfWord(const QString &word);
// Where backups of a job go: "Backup" under the program folder, or under the
// database folder for the server.
QString BackupFolder(BackupJob job, const QString &programFolder, const QString &dbFolder);

// Progress of a copy: pages done of all pages.
using BackupProgress = std::function<void(int done, int total)>;

// Copies the live database into a new file in folder, named by date and time
// ("dbMain_YYYYMMDD_HHMMSS.mdb"); the copy is checked with quick_check. No
// partial file (nor its journal) is left after a failure. The written path
// in *written.
bool MakeBackup(const QString &dbFile, const QString &folder, QString *written, QString *error,
                const BackupProgress &progress = BackupProgress());
// True when file is a sound database of this program: SQLite, integrity_check
// ok, and every table of the program's schema with its columns (a database
// of an older version may lack the columns the start-up patch adds). The
// reason names what is missing. While the file is read, progress is called
// now and then with (0, 0): the length of the check is not known.
bool IsValidBackup(const QString &file, QString *reason = nullptr,
                   const BackupProgress &progress = BackupProgress());
// Replaces the content of the live database by a valid backup: a copy of the
// current database is kept in safetyFolder first. The live file is written
// through the backup API, so other connections see the old or the new
// database, never a mix. Nothing changes when the backup is refused.
bool RestoreBackup(const QString &backupFile, const QString &dbFile, const QString &safetyFolder,
                   QString *safetyCopy, QString *error,
                   const BackupProgress &progress = BackupProgress());
// The same for a backup the caller has checked with IsValidBackup already,
// so that one restore reads the chosen file through once. The live file is
// judged by SQLite's quick check: one that SQLite reads is kept by copy, one
// it reports corrupt or no database is set aside whole ("dbMain_손상_..."),
// and one another workstation holds locked past the busy timeout refuses the
// restore with the busy message, nothing changed.
bool RestoreCheckedBackup(const QString &backupFile, const QString &dbFile,
                          const QString &safetyFolder, QString *safetyCopy, QString *error,
                          const BackupProgress &progress = BackupProgress());
