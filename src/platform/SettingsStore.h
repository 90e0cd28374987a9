#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The per-user settings store: text values addressed by application name,
// section and key. Each application is one INI file under the settings root;
// application names are compared without case, so "PelNorKeep" and
// "PelnorKeep" are one store.
QString SettingsRoot();
void SetSettingsRoot(const QString &folder);
QString SettingsFile(const QString &appName);

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value);
// An empty key deletes the whole section; an empty section the whole application.
void DeleteSetting(const QString &appName, const QString &section = QString(),
                   const QString &key = QString());
// Keys and values of one section, in the store's (stable, sorted) order.
QList<QPair<QString, QString>> GetAllSettings(const QString &appName, const QString &section);
QStringList SettingSections(const QString &appName);
// Application names that have a store, in the store's (stable, sorted) order.
QStringList SettingApplications();
bool SettingExists(const QString &appName, const QString &section, const QString &key);
// Whether an application has a store (it may hold no section yet).
bool SettingApplicationExists(const QString &appName);
// Creates an empty store for an application unless it has one; true when the
// store exists afterwards.
bool CreateSettingApplication(const QString &appName);
