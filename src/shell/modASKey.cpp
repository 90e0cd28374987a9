/*
 * SaveServiceKeys writes the running program's file name and the caller's program and database
 * details into a settings section that the help-desk program reads. RunHelpDesk starts that
 * program from the program folder.
 */
#include "shell/modASKey.h"

#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/Launcher.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>

void SaveServiceKeys(const QString &program, const QString &regiProgram, const QString &setupFile,
                     const QString &dbPath, const QString &dbTable, const QString &dbFold,
                     const QString &dbName)
{
    const QString app = QStringLiteral("PelnorKeep");
    const QString section = QStringLiteral("ASKey");
    // completeBaseName drops only the last suffix, so "app.exe" is stored as "app".
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    SaveSetting(app, section, QStringLiteral("Exefile"), exe);
    SaveSetting(app, section, QStringLiteral("SetupFile"), setupFile);
    SaveSetting(app, section, QStringLiteral("DBPath"), dbPath);
    SaveSetting(app, section, QStringLiteral("Program"), program);
    SaveSetting(app, section, QStringLiteral("RegiProgram"), regiProgram);
    SaveSetting(app, section, QStringLiteral("DBTable"), dbTable);
    SaveSetting(app, section, QStringLiteral("DBFold"), dbFold);
    SaveSetting(app, section, QStringLiteral("DBName"), dbName);
}

void RunHelpDesk()
{
    const QString path = AppFile(QStringLiteral("루미엘.exe"));
    // A missing file gives a message box instead of a failed launch. When the file exists, it
    // starts with the program folder as its working folder.
    if (!QFileInfo(path).isFile()) {
        MsgPlain(QStringLiteral("루미엘(루미엘.exe)를 찾을 수 없습니다."));
        return;
    }
    Launch().start(path, {}, AppPath());
}
