/*
 * Hands the program folder over to an external reinstall manager. GoReInst first checks that the
 * manager and the database library are files in the program folder. When the program is not on
 * drive C:, it asks for confirmation. It then copies both files into the copy folder and writes
 * the manager's settings: what to fetch, where to install and the database folder name. After a
 * one-second pause it starts the copied manager from that folder. Each failure returns false after
 * a message or a reported error.
 */
#include "shell/modReInst.h"

#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/Launcher.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace
{
// The file names the two files have in the program folder; the copies keep the same names.
const QString kManager = QStringLiteral("PelNorKeep.exe");
const QString kLibrary = QStringLiteral("libmySQL.dll");

// Reports under this module and GoReInst, with the error number text the caller passes.
void reportError(const QString &number, const QString &description)
{
    ReportProcError(number, description, QStringLiteral("GoReInst"), QStringLiteral("modReInst"));
}

bool copyReplacing(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing file, so the old copy is removed first; a copy
    // that cannot be removed fails the whole step.
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}
} // namespace

// "D:/prog" gives "D:"; a program path without a drive letter, such as "/opt/prog", gives the home
// folder.
QString ReInstDrive()
{
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    const QString folder = AppPath();
    if (driveLetter.match(folder).hasMatch())
        return folder.left(2);
    return QDir::homePath();
}

QString ReInstCopyFolder()
{
    return QDir(ReInstDrive() + QLatin1Char('/')).filePath(QStringLiteral("VelkaSoft"));
}

bool GoReInst(const QString &dbFolderName, const QString &exeFileName)
{
    const QString manager = AppFile(kManager);
    const QString library = AppFile(kLibrary);
    if (!QFileInfo(manager).isFile()) {
        MsgPlain(QStringLiteral("재설치관리자(PelNorKeep.exe)를 찾을 수 없습니다."));
        return false;
    }
    if (!QFileInfo(library).isFile()) {
        MsgPlain(QStringLiteral("DB라이브러리(libmySQL.dll)를 찾을 수 없습니다."));
        return false;
    }
    const QString drive = ReInstDrive();
    // The comparison ignores case ("c:" counts as C:). A home-folder result never equals "C:", so
    // the question is always asked there.
    if (drive.toUpper() != QLatin1String("C:")) {
        const QString question = QStringLiteral("정말 재설치 하시겠습니까?\r\n[") +
                                 QDir::toNativeSeparators(AppPath()) +
                                 QStringLiteral("]경로내 모든 파일 삭제됨(DB제외)\r\n\r\n"
                                                "※ 개발자는 소스삭제 주의요함");
        if (MsgYesNo(question) != vbYes)
            return false;
    }

    // A manager that was not copied or did not start must not let the program
    // close as if the update were under way.
    const QString folder = ReInstCopyFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        reportError(QStringLiteral("75"),
                    QStringLiteral("폴더를 만들 수 없습니다: ") + QDir::toNativeSeparators(folder));
        return false;
    }
    const QString copiedManager = QDir(folder).filePath(kManager);
    // The first file that fails stops the loop, so a manager copied before a failed library copy
    // stays in the folder.
    for (const QString &file : {manager, library}) {
        const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
        if (!copyReplacing(file, target)) {
            reportError(QStringLiteral("75"), QStringLiteral("파일을 복사할 수 없습니다: ") +
                                                  QDir::toNativeSeparators(target));
            return false;
        }
    }

    const QString app = QStringLiteral("PelNorKeep");
    const QString config = QStringLiteral("Config");
    // Written under the manager's own application name before it starts; the install path is
    // written with native separators.
    SaveSetting(app, config, QStringLiteral("FileURL"), exeFileName);
    SaveSetting(app, config, QStringLiteral("DestAppPath"), QDir::toNativeSeparators(AppPath()));
    SaveSetting(app, config, QStringLiteral("DBFoldName"), dbFolderName);

    // Gives the copies a moment before the manager starts from them.
    QEventLoop pause;
    QTimer::singleShot(1000, &pause, &QEventLoop::quit);
    // Keys and clicks are held back for the second while other events are still handled.
    pause.exec(QEventLoop::ExcludeUserInputEvents);

    // Started with no arguments and with the copy folder as its working folder.
    if (!Launch().start(copiedManager, {}, folder)) {
        reportError(QStringLiteral("53"), QStringLiteral("파일을 실행할 수 없습니다: ") +
                                              QDir::toNativeSeparators(copiedManager));
        return false;
    }
    return true;
}
