/*
 * Runs the login and start-up notice windows modally and hands the client database folder step to
 * InitClientDBPath.
 */
#include "shell/StartupHooks.h"

#include "platform/SettingsStore.h"
#include "shell/frmIntroMsg.h"
#include "shell/FrmLogin.h"
#include "shell/modMain.h"

#include <QDir>

namespace StartupHooks
{
bool login()
{
    FrmLogin window;
    window.exec();
    return window.bSucc();
}

void introNotice()
{
    frmIntroMsg window;
    window.exec();
}

bool clientDBPath(const QString &)
{
    return InitClientDBPath();
}
} // namespace StartupHooks
