#include "shell/modWeb.h"

#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "platform/Launcher.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"

namespace
{
QString address(const QString &key, const QString &defaultValue)
{
    // A stored value is trimmed, and one that is blank after trimming falls back to the default,
    // so "   " does not open an empty page.
    const QString value =
        GetSetting(g_sAppTitle, QStringLiteral("URL"), key, defaultValue).trimmed();
    return value.isEmpty() ? defaultValue : value;
}
} // namespace

QString HomePageURL()
{
    return address(QStringLiteral("홈페이지"), QStringLiteral("www.velkasoft.example"));
}

QString RemoteSupportURL()
{
    return address(QStringLiteral("원격지원"),
                   QStringLiteral("https://www.velkasoft.example/remote"));
}

QString Velka119DownloadURL()
{
    return address(QStringLiteral("벨카119설치"),
                   QStringLiteral("https://www.velkasoft.example/download/velka119"));
}

QString Velka119InfoURL()
{
    return address(QStringLiteral("벨카119안내"),
                   QStringLiteral("https://www.velkasoft.example/velka119"));
}

void OpenRemoteSupport()
{
    GoURL(RemoteSupportURL(), QStringLiteral("원격지원서비스를 실행하시겠습니까?"), false);
}

void GoURL(const QString &addr, const QString &prompt, bool noPrompt)
{
    // Any answer other than Yes ends here without opening anything.
    if (!noPrompt && MsgYesNo(prompt, QString(), true) != vbYes)
        return;
    OpenURL(addr);
}

void OpenURL(const QString &addr)
{
    QString target = addr.trimmed();
    if (target.isEmpty())
        return;
    // A bare host name is a web page, not a file.
    if (!target.contains(QStringLiteral("://")))
        target.prepend(QStringLiteral("http://"));
    Launch().open(target);
}
