#pragma once

#include <QString>

// Web addresses of the maker, kept in the settings (program title / "URL") so
// that they can be changed without a new program; each has a default.
QString HomePageURL();
QString RemoteSupportURL();
QString Velka119DownloadURL();
QString Velka119InfoURL();

// Offers to open the remote-support service page.
void OpenRemoteSupport();
// Unless noPrompt, asks prompt first (Yes is the default); then opens address.
void GoURL(const QString &address, const QString &prompt, bool noPrompt = false);
// Opens address in the desktop's web browser.
void OpenURL(const QString &address);
