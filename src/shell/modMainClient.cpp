// The database folder of a network client at start-up.
#include "shell/modMain.h"

#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "shell/modNTDrv.h"

#include <QDir>
#include <QStringList>

namespace
{
QString serverNotFoundText()
{
    const QStringList rows = {
        QStringLiteral("서버 컴퓨터를 찾을 수 없습니다."),
        QStringLiteral("다음 사항을 확인바랍니다."),
        QString(),
        QStringLiteral("1. 서버컴퓨터가 켜져 있는지 확인하세요."),
        QString(),
        QStringLiteral("2. 서버컴퓨터를 현 컴퓨터보다 늦게 켰는지 확인하세요."),
        QStringLiteral("   서버컴퓨터는 항상 제일 먼저 켜야 하며,"),
        QStringLiteral("   완전히 부팅후 다른 컴퓨터를 켜야 합니다."),
        QString(),
        QStringLiteral("3. 서버컴퓨터의 이름이 바뀌었는지 확인하세요."),
        QString(),
        QStringLiteral("4. 서버컴퓨터를 다른 컴퓨터로 이전 했는지 확인하세요."),
        QString(),
        QStringLiteral("5. 위 모든 사항이 아니라면 윈도우탐색기에서"),
        QStringLiteral("   서버컴퓨터에 접근이 가능한지 확인하세요."),
        QStringLiteral("   서버컴퓨터를 찾을수 없거나 접근이 불가능하다면"),
        QStringLiteral("   네트워크 장애이므로 컴퓨터를 구매한 곳이나"),
        QStringLiteral("   네트워크 공사를 한 업체에 문의하셔서 장애를 복구하시면 됩니다."),
        QString(),
        QString(),
        QStringLiteral("※ 만약, 현 컴퓨터의 DB로 연결하고자 할 경우"),
        QStringLiteral("[루미엘]프로그램 창에서 [레지스트리 삭제]버튼을 클릭하시면 됩니다."),
    };
    return rows.join(QStringLiteral("\r\n"));
}
} // namespace

bool InitClientDBPath()
{
    const QString localFolder = AppFile(QStringLiteral("DBS"));
    const QString stored =
        GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("DB경로"), localFolder);
    if (stored.isEmpty())
        SetDBPath(localFolder);
    else
        g_sDBPath = QDir::cleanPath(QDir::fromNativeSeparators(stored));

    if (QDir(g_sDBPath).exists())
        return true;

    const QString env = QStringLiteral("환경설정");
    const QString share = GetSetting(g_sAppTitle, env, QStringLiteral("네트웍경로"), QString());
    const QString drive = GetSetting(g_sAppTitle, env, QStringLiteral("네트웍드라이브"), QString());
    // Nothing to reconnect: opening the database reports the missing folder.
    if (share.isEmpty() || drive.isEmpty())
        return true;

    // The share was lost: connect it again where the database folder was.
    DisconnectNetworkDrive(DrivePart(g_sDBPath));
    const QString mapped = ConnectNetworkDrive(share, QString(), g_sDBPath, false);
    if (mapped.isEmpty()) {
        MsgInfo(serverNotFoundText());
        return false;
    }
    // The share came back under another drive: follow it.
    if (QDir::cleanPath(mapped) != QDir::cleanPath(QDir::fromNativeSeparators(drive))) {
        SetDBPath(DriveDBFolder(mapped));
        SaveSetting(g_sAppTitle, env, QStringLiteral("네트웍드라이브"), mapped);
    }
    return true;
}
