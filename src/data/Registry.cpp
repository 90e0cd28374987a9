/*
 * Maps registry-style key paths onto the settings store, so callers can address settings as if
 * they sat in the registry. nodeOf sorts a path into a fixed level (root, "Software",
 * "ProgramSettings") or a store application or section, and each Registry method classifies its
 * path first and then calls the store. Opening a key only checks that the key exists and takes a
 * counter value as its handle; the store itself is read and written through the application and
 * section names. Values live only in sections. Deleting a key removes its sub-keys depth-first
 * before the key itself.
 */
#include "data/Registry.h"

#include "platform/SettingsStore.h"

namespace
{
const QString softwareName = QStringLiteral("Software");
const QString containerName = QStringLiteral("ProgramSettings");

// Where a path lands in the settings tree.
struct Node {
    enum Kind { None, Root, Software, Container, Application, Section };
    Kind kind = None;
    QString app;
    QString section;
};

// Any root but HKEY_CURRENT_USER gives None. Empty segments are dropped, so a leading, doubled or
// trailing "\" changes nothing. The two fixed names match without case, while application and
// section names are kept as written. For example, "software\programsettings\App\Main" gives
// Section with app "App" and section "Main". Five or more parts give None.
Node nodeOf(quint32 root, const QString &path)
{
    Node node;
    if (root != HKEY_CURRENT_USER)
        return node;
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.size() >= 1 && parts.at(0).compare(softwareName, Qt::CaseInsensitive) != 0)
        return node;
    if (parts.size() >= 2 && parts.at(1).compare(containerName, Qt::CaseInsensitive) != 0)
        return node;
    switch (parts.size()) {
    case 0:
        node.kind = Node::Root;
        break;
    case 1:
        node.kind = Node::Software;
        break;
    case 2:
        node.kind = Node::Container;
        break;
    case 3:
        node.kind = Node::Application;
        node.app = parts.at(2);
        break;
    case 4:
        node.kind = Node::Section;
        node.app = parts.at(2);
        node.section = parts.at(3);
        break;
    default:
        break; // the store has nothing below a section
    }
    return node;
}

// The fixed levels exist without asking the store. A section exists only while its application
// exists and the store lists it; QStringList::contains here uses its default case-sensitive match.
bool exists(const Node &node)
{
    switch (node.kind) {
    case Node::None:
        return false;
    case Node::Root:
    case Node::Software:
    case Node::Container:
        return true;
    case Node::Application:
        return SettingApplicationExists(node.app);
    case Node::Section:
        return SettingApplicationExists(node.app) &&
               SettingSections(node.app).contains(node.section);
    }
    return false;
}

// Handles count up from 1. If the counter wraps, 0 is skipped, because a handle of 0 is what
// IsOpened reads as closed.
quint32 nextHandle()
{
    static quint32 last = 0;
    if (++last == 0)
        ++last;
    return last;
}

// The inner block scopes the temporary key so that it is gone before the key itself is deleted.
// Sub-keys are deleted first, and a failure stops the loop but still lets the key be tried. Only
// applications and sections can be removed. A section has no sub-keys, so the recursion ends
// there.
bool deleteTree(quint32 root, const QString &path)
{
    {
        Registry key;
        key.setRootKey(root);
        if (!key.OpenKey(path))
            return false;
        // SubKeys returns a list by value, so deleting entries does not disturb this loop.
        for (const QString &sub : key.SubKeys()) {
            if (!deleteTree(root, path + QLatin1Char('\\') + sub))
                break;
        }
    }
    const Node node = nodeOf(root, path);
    switch (node.kind) {
    case Node::Application:
        DeleteSetting(node.app);
        return !SettingApplicationExists(node.app);
    case Node::Section:
        DeleteSetting(node.app, node.section);
        return !exists(node);
    default:
        return false; // the fixed keys above the applications stay
    }
}
} // namespace

// Gives a path such as "Software\ProgramSettings\App", with no leading "\". OpenKey takes that as
// starting from the root.
QString SettingsKeyPath(const QString &appName)
{
    return softwareName + QLatin1Char('\\') + containerName + QLatin1Char('\\') + appName;
}

Registry::~Registry()
{
    CloseKey();
}

// The existence check runs before CloseKey, which is why a failed open leaves the earlier key
// open. The path is used as given, not through resolvePath.
bool Registry::OpenKey(const QString &path)
{
    if (!exists(nodeOf(m_rootKey, path)))
        return false;
    CloseKey();
    m_handle = nextHandle();
    m_path = path;
    return true;
}

// The path is resolved against this key, and the new object opens it independently, so closing
// either object leaves the other open.
std::unique_ptr<Registry> Registry::OpenKeyNew(const QString &path) const
{
    auto key = std::make_unique<Registry>();
    key->setRootKey(m_rootKey);
    if (!key->OpenKey(resolvePath(path)))
        return nullptr;
    return key;
}

void Registry::CloseKey()
{
    m_handle = 0;
}

// The path is resolved and written back into the caller's string even when nullptr is returned.
// Only application and section paths touch the store, and for a section only the application is
// created. A fixed level just gets an object opened on it.
std::unique_ptr<Registry> Registry::CreateKey(QString &path)
{
    path = resolvePath(path);
    const Node node = nodeOf(m_rootKey, path);
    if (node.kind == Node::None)
        return nullptr;
    if (node.kind == Node::Application || node.kind == Node::Section) {
        if (!CreateSettingApplication(node.app))
            return nullptr;
    }
    auto key = std::make_unique<Registry>();
    key->setRootKey(m_rootKey);
    // A new section exists in the store once it holds a value; the object is
    // open on it already so that values can be written.
    key->m_handle = nextHandle();
    key->m_path = path;
    return key;
}

bool Registry::SubKeyExists(const QString &path) const
{
    return exists(nodeOf(m_rootKey, resolvePath(path)));
}

// Only an open key on a section can hold values.
bool Registry::ValueExists(const QString &name) const
{
    if (!IsOpened() || name.isEmpty())
        return false;
    const Node node = nodeOf(m_rootKey, m_path);
    return node.kind == Node::Section && SettingExists(node.app, node.section, name);
}

QVariant Registry::Value(const QString &name) const
{
    if (!ValueExists(name))
        return QVariant();
    const Node node = nodeOf(m_rootKey, m_path);
    return GetSetting(node.app, node.section, name);
}

void Registry::setValue(const QString &name, const QVariant &value)
{
    if (!IsOpened() || name.isEmpty())
        return;
    const Node node = nodeOf(m_rootKey, m_path);
    if (node.kind != Node::Section)
        return;
    // Only these four type ids are written. A qint64, uint, double or any other variant falls to
    // default and is dropped without notice.
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UChar:
        SaveSetting(node.app, node.section, name, value.toString());
        break;
    default:
        break;
    }
}

int Registry::ValueType(const QString &name) const
{
    return ValueExists(name) ? 1 : 0;
}

// Each fixed level reports its single fixed child name.
QStringList Registry::SubKeys() const
{
    if (!IsOpened())
        return {};
    const Node node = nodeOf(m_rootKey, m_path);
    switch (node.kind) {
    case Node::Root:
        return {softwareName};
    case Node::Software:
        return {containerName};
    case Node::Container:
        return SettingApplications();
    case Node::Application:
        return SettingSections(node.app);
    default:
        return {};
    }
}

QStringList Registry::ValueNames() const
{
    if (!IsOpened())
        return {};
    const Node node = nodeOf(m_rootKey, m_path);
    QStringList names;
    if (node.kind == Node::Section) {
        for (const auto &entry : GetAllSettings(node.app, node.section))
            names.append(entry.first);
    }
    return names;
}

// The result comes from checking again after the delete, not from DeleteSetting.
bool Registry::DeleteValue(const QString &name)
{
    if (!ValueExists(name))
        return false;
    const Node node = nodeOf(m_rootKey, m_path);
    DeleteSetting(node.app, node.section, name);
    return !SettingExists(node.app, node.section, name);
}

// CloseKey only zeroes the handle and keeps m_path, so the target is read first. deleteTree opens
// its own keys.
bool Registry::DeleteKey(const QString &path)
{
    QString target;
    if (path.isEmpty()) {
        // Without an open key there is nothing to delete; never fall back to
        // the root, which would take every application with it.
        if (!IsOpened())
            return false;
        target = m_path;
        CloseKey();
    } else {
        target = resolvePath(path);
    }
    return deleteTree(m_rootKey, target);
}

// For example, with m_path "Software\ProgramSettings", "App" gives "Software\ProgramSettings\App"
// and "\Software" gives "Software". An empty m_path returns path unchanged. A closed key still
// resolves against its last path.
QString Registry::resolvePath(const QString &path) const
{
    if (path.startsWith(QLatin1Char('\\')))
        return path.mid(1);
    if (m_path.isEmpty() || m_path.endsWith(QLatin1Char('\\')))
        return m_path + path;
    return m_path + QLatin1Char('\\') + path;
}
