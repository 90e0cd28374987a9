#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// The root the program's settings live under.
inline constexpr quint32 HKEY_CURRENT_USER = 0x80000001;

// Path, under HKEY_CURRENT_USER, of an application's key in the settings store.
QString SettingsKeyPath(const QString &appName);

// One open key of the settings tree, addressed like a registry path ("\"
// between names, names compared without case). Under HKEY_CURRENT_USER the
// tree is "Software" \ "ProgramSettings" \ application \ section, the
// applications and sections being those of the settings store; sections hold
// the values. The store keeps text only, and a section only while it holds a
// value: a section made by CreateKey is listed once a value is written in it.
class Registry
{
public:
    Registry() = default;
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    quint32 RootKey() const { return m_rootKey; }
    void setRootKey(quint32 root) { m_rootKey = root; }

    // Opens path under the root as given. On failure the key open so far
    // stays open.
    bool OpenKey(const QString &path);
    // A new object with the same root on path (see resolvePath), or nullptr.
    std::unique_ptr<Registry> OpenKeyNew(const QString &path) const;
    void CloseKey();
    // Creates the key at path (see resolvePath) unless it exists and returns a
    // new object opened on it, or nullptr; path receives the resolved path.
    std::unique_ptr<Registry> CreateKey(QString &path);

    quint32 handle() const { return m_handle; }
    QString path() const { return m_path; }
    bool IsOpened() const { return m_handle != 0; }

    bool SubKeyExists(const QString &path) const;
    // An empty name is the key's unnamed default value, which the store never
    // holds.
    bool ValueExists(const QString &name) const;
    // The value's text; an invalid QVariant when there is none.
    QVariant Value(const QString &name) const;
    // Writes a text, or an integer as its decimal text. Other kinds (numbers
    // with a fraction, dates, Booleans, lists, bytes) are not written.
    void setValue(const QString &name, const QVariant &value);
    // 1 (text) for a value that exists, 0 for none.
    int ValueType(const QString &name) const;
    // Direct sub-keys and value names in the store's order; empty when no key
    // is open or there are none.
    QStringList SubKeys() const;
    QStringList ValueNames() const;
    bool DeleteValue(const QString &name);
    // Deletes the key at path (the open key itself when path is empty, which
    // closes it) with all its sub-keys; true when the key itself went.
    bool DeleteKey(const QString &path);

    // The path rule of OpenKeyNew, CreateKey, SubKeyExists and DeleteKey: a
    // path that begins with "\" is taken from the root, any other is relative
    // to the open key.
    QString resolvePath(const QString &path) const;

private:
    quint32 m_rootKey = 0;
    quint32 m_handle = 0;
    QString m_path;
};
