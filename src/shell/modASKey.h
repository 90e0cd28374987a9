#pragma once

#include <QString>

// Writes the service record the help-desk program reads (PelnorKeep / ASKey).
void SaveServiceKeys(const QString &program, const QString &regiProgram, const QString &setupFile,
                     const QString &dbPath, const QString &dbTable, const QString &dbFold,
                     const QString &dbName);
// Starts the help-desk program "루미엘.exe" of the program folder.
void RunHelpDesk();
