/*
 * Owns an ordered set of NetResource objects, reached by a 1-based index or by remote name
 * compared without case. add refuses a name that is already present, so each key stays unique.
 * Item and NewEnum hand out pointers the collection still owns; Remove destroys the item.
 */
#include "shell/NetResources.h"

#include "shell/NetResource.h"

NetResources::NetResources() = default;
NetResources::~NetResources() = default;

int NetResources::indexOf(const QVariant &indexOrKey) const
{
    if (indexOrKey.typeId() == QMetaType::QString) {
        const QString key = indexOrKey.toString();
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i]->RemoteName().compare(key, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    bool ok = false;
    const int index = indexOrKey.toInt(&ok);
    // Indexes are 1-based: with three items, 1 to 3 give positions 0 to 2, while 0, 4 or a
    // non-number give -1.
    if (!ok || index < 1 || index > int(m_items.size()))
        return -1;
    return index - 1;
}

NetResource *NetResources::Item(const QVariant &indexOrKey) const
{
    const int i = indexOf(indexOrKey);
    return i < 0 ? nullptr : m_items[size_t(i)].get();
}

int NetResources::Count() const
{
    return int(m_items.size());
}

void NetResources::Remove(const QVariant &indexOrKey)
{
    const int i = indexOf(indexOrKey);
    if (i >= 0)
        m_items.erase(m_items.begin() + i);
}

QList<NetResource *> NetResources::NewEnum() const
{
    QList<NetResource *> out;
    out.reserve(qsizetype(m_items.size()));
    for (const auto &item : m_items)
        out.append(item.get());
    return out;
}

NetResource *NetResources::add(std::unique_ptr<NetResource> resource)
{
    // A duplicate returns null, and the passed resource is destroyed along with its parameter.
    if (indexOf(resource->RemoteName()) >= 0)
        return nullptr;
    m_items.push_back(std::move(resource));
    return m_items.back().get();
}
