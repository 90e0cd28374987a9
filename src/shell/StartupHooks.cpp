#include "shell/StartupHooks.h"

#include "platform/SettingsStore.h"
#include "shell/modMain.h"

#include <QDir>

namespace StartupHooks {
bool login()
{
    g_iOfficeCode = 1;
    return true;
}

void introNotice() {}

bool clientDBPath(const QString &localFolder)
{
    const QString stored = GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("DB경로"),
                                      localFolder);
    if (stored.isEmpty())
        SetDBPath(localFolder);
    else
        g_sDBPath = QDir::fromNativeSeparators(stored);
    return true;
}
} // namespace StartupHooks
