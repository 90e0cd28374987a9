/*
 * Hands ticked grid rows to the external text-message sender. FindSenderFolder looks for the
 * sender program beside this application first and then in a folder taken from settings.
 * TransFromSpread checks for ticked rows and has CreateTelListFile write each ticked name and
 * number into a file in that folder, one "name,number" line each. It then starts the sender with
 * the file's path, or with "0" when there is no list. A set of numbers filled while the file is
 * written lets duplicates be found by hash.
 */
#include "telephony/modSMSLink.h"

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/Launcher.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringEncoder>
#include <QStringList>

namespace
{
// The numbers written so far by the list being written, looked up by hash:
// a list of many thousand numbers checks each one at once.
QSet<QString> &listed()
{
    static QSet<QString> numbers;
    return numbers;
}

QString senderFile(const QString &folder)
{
    return QDir(folder).filePath(SenderProgramName());
}

void startSender(const QString &folder, const QString &argument)
{
    Launch().start(senderFile(folder), {argument}, folder);
}

const QString kDuplicateQuestion =
    QStringLiteral("\r\n선택한 고객중에 핸드폰 번호가 중복 되어 있는 고객이 있습니다.  \r\n\r\n"
                   "  - 중복 제거 하시겠으면 [예]\r\n\r\n"
                   "  - 중복 전송 하시겠으면 [아니요]\r\n\r\n"
                   "  - 전송 취소 하시겠으면 [취소]\r\n\r\n"
                   "를 선택 하세요.\r\n");
} // namespace

QString SenderProgramName()
{
    return QStringLiteral("VelkaSMS.exe");
}

QString FindSenderFolder()
{
    // The application's own folder wins when it holds the sender; otherwise the folder comes from
    // the sender's own settings. Each failure shows a message and returns an empty string.
    if (QFileInfo::exists(senderFile(AppPath())))
        return AppPath();
    const QString folder = GetSetting(QStringLiteral("벨카SMS"), QStringLiteral("환경설정"),
                                      QStringLiteral("AppPath"), QString());
    if (folder.isEmpty()) {
        MsgInfo(QStringLiteral("문자전송 실행파일을 찾을 수 없습니다."));
        return QString();
    }
    if (!QFileInfo::exists(senderFile(folder))) {
        MsgInfo(QStringLiteral("문자전송 프로그램을 찾을 수 없습니다.\r\n파일명:") +
                QDir::toNativeSeparators(senderFile(folder)) +
                QStringLiteral("\r\n벨카소프트 홈페이지에서 문자전송 프로그램을 다운받아 "
                               "설치하세요."));
        return QString();
    }
    return folder;
}

bool IsTelListed(const QString &number)
{
    return listed().contains(number.trimmed());
}

bool CreateTelListFile(SpreadGrid *grid, const QString &path, int tickCol, int nameCol, int numCol)
{
    // The old file is removed and the set emptied, so a list never carries numbers or lines from
    // an earlier run.
    QFile::remove(path);
    listed().clear();
    listed().reserve(grid->MaxRows());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportProcError(QStringLiteral("75"), file.errorString(),
                        QStringLiteral("CreateTelListFile"), QStringLiteral("modSMSLink"));
        return false;
    }
    // Lines are encoded in the Korean code page windows-949, each ending in CR LF.
    QStringEncoder encoder("windows-949");
    bool checking = true;
    bool asking = true;
    auto write = [&](const QString &line) {
        file.write(encoder.encode(line + QStringLiteral("\r\n")));
    };
    // Rows count from 1, and a row is taken only when its tick cell reads exactly "1"; a row with
    // an empty number cell writes nothing.
    for (int row = 1; row <= grid->MaxRows(); ++row) {
        if (SpreadGetText(grid, tickCol, row) != QLatin1String("1"))
            continue;
        QString numbers = SpreadGetText(grid, numCol, row);
        QString name = SpreadGetText(grid, nameCol, row);
        // Separators are removed from the name so that it holds no comma and each line splits at
        // the comma written after it.
        name.remove(QLatin1Char(';'));
        name.remove(QLatin1Char(':'));
        name.remove(QLatin1Char(','));
        while (!numbers.isEmpty()) {
            // comma is the 1-based position of the next comma, or 0 when there is none. Below 2
            // (no comma, or a comma in first place) the whole rest is taken as one number. For
            // example, "010-1, 010-2" gives "010-1" and then "010-2".
            const int comma = int(numbers.indexOf(QLatin1Char(','))) + 1;
            QString number;
            if (comma < 2) {
                number = numbers;
                numbers.clear();
            } else {
                number = numbers.left(comma - 1).trimmed();
                numbers = numbers.mid(comma).trimmed();
            }
            const QString line = name + QLatin1Char(',') + number;
            // Handling of duplicates depends on the answer. Cancel returns false and leaves the
            // lines written so far. Yes drops this duplicate and every later one without asking
            // again. No writes this one and turns checking off, so every later number is written,
            // duplicate or not.
            if (!checking) {
                write(line);
            } else if (!IsTelListed(number)) {
                listed().insert(number);
                write(line);
            } else if (asking) {
                const int answer = MsgYesNoCancel(kDuplicateQuestion);
                if (answer == vbCancel) {
                    file.close();
                    return false;
                }
                if (answer == vbYes) {
                    asking = false;
                } else {
                    write(line);
                    checking = false;
                }
            }
        }
    }
    file.close();
    // True only when the file closed without an error.
    return file.error() == QFile::NoError;
}

bool TransFromSpread(SpreadGrid *grid, int tickCol, int nameCol, int numCol)
{
    const QString folder = FindSenderFolder();
    if (folder.isEmpty())
        return false;
    bool anyTicked = false;
    // Stops at the first ticked row.
    for (int row = 1; row <= grid->MaxRows() && !anyTicked; ++row)
        anyTicked = SpreadGetText(grid, tickCol, row) == QLatin1String("1");
    if (!anyTicked) {
        if (MsgYesNo(QStringLiteral("전송할 자료를 선택하지 않았습니다.\r\n그래도, 문자전송 "
                                    "프로그램을 실행할까요?"),
                     QStringLiteral("SMS")) != vbYes)
            return false;
        // With nothing ticked, the sender still starts with "0" if the user agrees.
        startSender(folder, QStringLiteral("0"));
        return true;
    }
    const QString path = QDir(folder).filePath(QStringLiteral("ExternTelNo.txt"));
    // When the list cannot be written, or the duplicate question was cancelled, the sender still
    // starts with "0" and the result is true.
    if (CreateTelListFile(grid, path, tickCol, nameCol, numCol))
        startSender(folder, QDir::toNativeSeparators(path));
    else
        startSender(folder, QStringLiteral("0"));
    return true;
}
