/*
 * Maps each application name to a lowercased INI file under a settings root, and reads or writes
 * text values in it through a QSettings opened for each call. The root is computed lazily from the
 * user's config location unless a folder has been set. Read-side functions first check that the
 * file exists, so asking about a missing application returns at once without opening anything.
 */
#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace
{
QString g_root;

// Lowercasing makes "App" and "app" the same file. Slashes become underscores so a name cannot
// reach into another folder, e.g. "a/B" gives "a_b.ini".
QString fileStem(const QString &appName)
{
    // Application names are compared without case; keep the file name safe.
    QString stem = appName.toLower();
    stem.replace(QLatin1Char('/'), QLatin1Char('_'));
    stem.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return stem;
}
} // namespace

QString SettingsRoot()
{
    // Setting an empty folder makes the next call recompute the default location.
    if (g_root.isEmpty())
        g_root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/FlamoraII/ProgramSettings");
    return g_root;
}

void SetSettingsRoot(const QString &folder)
{
    g_root = folder;
}

QString SettingsFile(const QString &appName)
{
    return SettingsRoot() + QLatin1Char('/') + fileStem(appName) + QStringLiteral(".ini");
}

// Callers own the returned QSettings through unique_ptr. The root is created first so that a save
// into a fresh root can write its file.
static QSettings *openStore(const QString &appName)
{
    QDir().mkpath(SettingsRoot());
    return new QSettings(SettingsFile(appName), QSettings::IniFormat);
}

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    if (!QFile::exists(SettingsFile(appName)))
        return defaultValue;
    std::unique_ptr<QSettings> s(openStore(appName));
    s->beginGroup(section);
    const QVariant v = s->value(key);
    // Only an absent key gives an invalid variant and the default; a stored empty string comes
    // back as empty.
    return v.isValid() ? v.toString() : defaultValue;
}

void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value)
{
    std::unique_ptr<QSettings> s(openStore(appName));
    s->beginGroup(section);
    s->setValue(key, value);
    s->endGroup();
    s->sync();
}

void DeleteSetting(const QString &appName, const QString &section, const QString &key)
{
    if (!QFile::exists(SettingsFile(appName)))
        return;
    // An empty section removes the whole file without opening it.
    if (section.isEmpty()) {
        QFile::remove(SettingsFile(appName));
        return;
    }
    std::unique_ptr<QSettings> s(openStore(appName));
    if (key.isEmpty()) {
        // Removing the group name drops the section with all its keys.
        s->remove(section);
    } else {
        s->beginGroup(section);
        s->remove(key);
        s->endGroup();
    }
    s->sync();
}

QList<QPair<QString, QString>> GetAllSettings(const QString &appName, const QString &section)
{
    QList<QPair<QString, QString>> out;
    if (!QFile::exists(SettingsFile(appName)))
        return out;
    std::unique_ptr<QSettings> s(openStore(appName));
    s->beginGroup(section);
    for (const QString &k : s->childKeys())
        out.append({k, s->value(k).toString()});
    return out;
}

QStringList SettingSections(const QString &appName)
{
    if (!QFile::exists(SettingsFile(appName)))
        return {};
    std::unique_ptr<QSettings> s(openStore(appName));
    QStringList sections = s->childGroups();
    // Values stored in the section "General" come back as top-level keys.
    if (!s->childKeys().isEmpty() && !sections.contains(QStringLiteral("General")))
        sections.append(QStringLiteral("General"));
    sections.sort();
    return sections;
}

QStringList SettingApplications()
{
    QStringList apps;
    const QDir dir(SettingsRoot());
    // Names come from the file names, so they are the lowercased stems, not the names callers
    // saved under; chopped(4) strips ".ini".
    for (const QString &f : dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        apps.append(f.chopped(4));
    return apps;
}

bool SettingExists(const QString &appName, const QString &section, const QString &key)
{
    if (!QFile::exists(SettingsFile(appName)))
        return false;
    std::unique_ptr<QSettings> s(openStore(appName));
    s->beginGroup(section);
    return s->contains(key);
}

bool SettingApplicationExists(const QString &appName)
{
    return QFile::exists(SettingsFile(appName));
}

bool CreateSettingApplication(const QString &appName)
{
    if (SettingApplicationExists(appName))
        return true;
    QDir().mkpath(SettingsRoot());
    QFile file(SettingsFile(appName));
    // Opening for writing creates the empty file, which closes when it leaves scope.
    return file.open(QIODevice::WriteOnly);
}
