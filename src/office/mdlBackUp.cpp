/*
 * Starts the external backup tool in the program folder, passing the mode's word as its only
 * argument. ExecBackUp and ExecRestore ask the user, call prepare (which unloads every form except
 * keepForm and stores the database folder), then launch the tool with the program folder as its
 * working directory. Both refuse to run while g_bBackupStarted is set, and set it only after a
 * successful start. ExecBackUpAuto shows frmMsgBackUp and maps its choice onto ExecBackUp, or onto
 * a plain answer telling the caller whether to close.
 */
#include "office/mdlBackUp.h"

#include "controls/ModWinApi.h"

#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "office/frmMsgBackUp.h"
#include "platform/AppContext.h"
#include "platform/Launcher.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
const QString kToolName = QStringLiteral("다온채.EXE");

// Word in the question's title: mode 1 and mode 2 have their own words, and every other mode uses
// the default.
QString titleWord(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("서버");
    case 2:
        return QStringLiteral("AS");
    default:
        return QStringLiteral("하드");
    }
}

// Work common to backup and restore before the tool starts.
void prepare(const QString &keepForm, const QString &dbFolder)
{
    // An empty keepForm skips unloading.
    if (!keepForm.isEmpty())
        UnloadFormsExcept(keepForm);
    // An empty folder leaves the stored setting unchanged.
    if (!dbFolder.isEmpty())
        SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                    dbFolder);
}

QStringList argumentsOf(const QString &word)
{
    // The mode words start with a space; trimming turns " SERVERUP" into the single argument
    // "SERVERUP", and an empty word into no argument at all.
    const QString trimmed = word.trimmed();
    return trimmed.isEmpty() ? QStringList() : QStringList{trimmed};
}

void reportStartFailure(const QString &procedure)
{
    ReportProcError(QStringLiteral("53"),
                    QStringLiteral("파일을 실행할 수 없습니다: ") +
                        QDir::toNativeSeparators(BackupToolPath()),
                    procedure, QStringLiteral("mdlBackUp"));
}
} // namespace

QString BackupArgs(int mode)
{
    // Mode 0 and any unknown mode give an empty word, so the tool starts with no argument.
    switch (mode) {
    case 1:
        return QStringLiteral(" SERVERUP");
    case 2:
        return QStringLiteral(" AS");
    case 3:
        return QStringLiteral(" HDDAUTO");
    default:
        return QString();
    }
}

QString RestoreArgs(int mode)
{
    // Restore knows only modes 1 and 3; every other mode starts the tool bare.
    switch (mode) {
    case 1:
        return QStringLiteral(" UNZIP");
    case 3:
        return QStringLiteral(" HDDAUTO");
    default:
        return QString();
    }
}

QString BackupToolPath()
{
    return AppFile(kToolName);
}

bool ExecBackUp(int mode, bool noAsk, const QString &keepForm, const QString &dbFolder)
{
    // A second call in the same run does nothing once the tool has started.
    if (g_bBackupStarted)
        return false;
    const QString tool = BackupToolPath();
    // Existence is checked before the question, so the user is never asked to close for a tool
    // that is absent.
    if (!QFileInfo(tool).isFile()) {
        MsgPlain(QStringLiteral("데이터백업 프로그램을 찾을 수 없습니다.\r\n경로) ") +
                 QDir::toNativeSeparators(tool));
        return false;
    }
    // noAsk skips the question; any answer other than vbYes returns before a single form is
    // unloaded.
    if (!noAsk && MsgYesNo(QStringLiteral("안전한 백업을 위하여 현재 사용중인 ") + g_sAppTitle +
                               QStringLiteral(" 프로그램을 종료합니다.\r\n계속하시겠습니까?"),
                           QStringLiteral("데이터 백업(") + titleWord(mode) + QLatin1Char(')'),
                           true) != vbYes)
        return false;
    prepare(keepForm, dbFolder);
    // A tool that does not start must not end the program as if a backup ran.
    if (!Launch().start(tool, argumentsOf(BackupArgs(mode)), AppPath())) {
        reportStartFailure(QStringLiteral("ExecBackUp"));
        return false;
    }
    // Set only after a successful start, so a failed launch can be retried.
    g_bBackupStarted = true;
    return true;
}

bool ExecRestore(int mode, const QString &keepForm, const QString &dbFolder)
{
    if (g_bBackupStarted)
        return false;
    // Unlike ExecBackUp, restore asks first and reports a missing tool the same way as a failed
    // start.
    if (MsgYesNo(QStringLiteral("안전한 복구를 위하여 현재 사용중인 ") + g_sAppTitle +
                     QStringLiteral(" 프로그램을 종료합니다.\r\n계속하시겠습니까?"),
                 QStringLiteral("데이터 내려받기"), true) != vbYes)
        return false;
    prepare(keepForm, dbFolder);
    const QString tool = BackupToolPath();
    if (!QFileInfo(tool).isFile() ||
        !Launch().start(tool, argumentsOf(RestoreArgs(mode)), AppPath())) {
        reportStartFailure(QStringLiteral("ExecRestore"));
        return false;
    }
    g_bBackupStarted = true;
    return true;
}

bool ExecBackUpAuto(const QString &keepForm, const QString &dbFolder, const QPixmap &picture)
{
    // Already started: true, so the caller goes on to close.
    if (g_bBackupStarted)
        return true;
    int choice = frmMsgBackUp::Cancel;
    {
        // The window exists only in this block, so it is destroyed before any backup work begins.
        frmMsgBackUp window(QApplication::activeWindow());
        if (!picture.isNull())
            window.setPicture(picture);
        window.exec();
        // Cancel when the window was closed without clicking a button.
        choice = window.result();
    }
    // A backup that could not start has shown why; the program stays open
    // rather than closing without the backup the user asked for.
    switch (choice) {
    case frmMsgBackUp::ServerBackup:
        // Server backup runs with noAsk, since the dialog itself was the question.
        return ExecBackUp(1, true, keepForm, dbFolder);
    case frmMsgBackUp::LocalBackup:
        return ExecBackUp(0, true, keepForm, dbFolder);
    case frmMsgBackUp::ExitWithoutBackup:
        // Ending without a backup needs no tool; true tells the caller to close.
        return true;
    default:
        // Cancel, or a closed window: false keeps the program open.
        return false;
    }
}
