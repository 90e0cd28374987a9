#pragma once

#include <QString>

// Steps of the start-up road that belong to windows built separately.
namespace StartupHooks {
// The modal login; false ends the program.
bool login();
// The start-up notice.
void introNotice();
// Database folder of a network client; false ends the program.
bool clientDBPath(const QString &localFolder);
} // namespace StartupHooks
