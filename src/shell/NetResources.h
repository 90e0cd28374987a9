#pragma once

#include <memory>
#include <QList>
#include <QString>
#include <QVariant>

class NetResource;
struct NetResourceRecord;

// Network resources keyed by their remote names (compared without case, as
// network names are), in the order they were added. Owns its entries.
class NetResources
{
public:
    NetResources();
    ~NetResources();
    NetResources(const NetResources &) = delete;
    NetResources &operator=(const NetResources &) = delete;

    // The entry at a 1-based index (a number) or under a key (a text); nullptr
    // when there is no such entry.
    NetResource *Item(const QVariant &indexOrKey) const;
    int Count() const;
    void Remove(const QVariant &indexOrKey);
    // The entries in order, for walking the collection member by member.
    QList<NetResource *> NewEnum() const;

private:
    friend class NetResource;
    // Adds resource under its remote name and returns it. When the name is
    // already taken the first entry stays and the new one is dropped (nullptr).
    NetResource *add(std::unique_ptr<NetResource> resource);
    int indexOf(const QVariant &indexOrKey) const;

    std::vector<std::unique_ptr<NetResource>> m_items;
};
