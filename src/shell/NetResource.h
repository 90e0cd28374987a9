#pragma once

#include "platform/NetworkDrives.h"
#include "shell/NetResources.h"

#include <memory>
#include <QString>

// One resource of the network (a provider, a workgroup or domain, a computer,
// a share or a shared printer) whose children are enumerated on first use. A
// new object stands for the top of the network until a record is given to it.
class NetResource
{
public:
    NetResource();
    ~NetResource();
    NetResource(const NetResource &) = delete;
    NetResource &operator=(const NetResource &) = delete;

    // Loads the children on first use and returns them.
    NetResources &Children();
    QString Comment() const { return m_record.comment; }
    QString LocalName() const { return m_record.localName; }
    QString Provider() const { return m_record.provider; }
    // Also the resource's key in its parent's collection.
    QString RemoteName() const { return m_record.remoteName; }
    // 255 for a printer, otherwise the display type.
    int ResourceType() const;
    QString ResourceTypeName() const;
    // The part of the remote name after its last "\".
    QString ShortName() const;

    bool isRoot() const { return m_root; }
    bool isEnumerated() const { return m_enumerated; }

    static constexpr int PrinterType = 255;

private:
    void setRecord(const NetResourceRecord &record);
    void markPrinter() { m_printer = true; }
    void loadChildren();

    NetResourceRecord m_record;
    bool m_enumerated = false;
    std::unique_ptr<NetResources> m_children;
    bool m_root = true;
    bool m_printer = false;
};
