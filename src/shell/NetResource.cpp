/*
 * Wraps one network resource record and loads its children lazily: Children calls loadChildren
 * until an enumeration succeeds. loadChildren lists the disk resources below this record, or below
 * the top of the network for a root object. It then lists connectable printers, keeping only
 * shared ones and flagging them as printers. setRecord turns a new root object into an ordinary
 * resource. The type accessors report printers as type 255 and map other display types to names.
 */
#include "shell/NetResource.h"

namespace
{
// Longest text kept of an enumerated entry.
const int kMaxText = 255;
} // namespace

NetResource::NetResource() = default;
NetResource::~NetResource() = default;

void NetResource::setRecord(const NetResourceRecord &record)
{
    m_record = record;
    // Texts are cut to kMaxText characters, so a longer remote name, which is also the key in the
    // parent's collection, is shortened.
    m_record.localName.truncate(kMaxText);
    m_record.remoteName.truncate(kMaxText);
    m_record.comment.truncate(kMaxText);
    m_record.provider.truncate(kMaxText);
    m_root = false;
}

NetResources &NetResource::Children()
{
    if (!m_enumerated)
        loadChildren();
    return *m_children;
}

void NetResource::loadChildren()
{
    // A new collection on each attempt means a retry after a failed enumeration starts empty, and
    // Children always has a collection to return.
    m_children = std::make_unique<NetResources>();
    // A root object enumerates from the top of the network.
    const NetResourceRecord container = m_root ? NetResourceRecord() : m_record;

    QList<NetResourceRecord> disks;
    if (!NetBrowser().enumerate(container, NetRes::TypeDisk, NetRes::UsageAll, &disks))
        return; // tried again on the next use
    for (const NetResourceRecord &r : disks) {
        auto child = std::make_unique<NetResource>();
        child->setRecord(r);
        m_children->add(std::move(child));
    }

    QList<NetResourceRecord> printers;
    // A failed printer listing keeps the disks, and the object still counts as enumerated.
    if (NetBrowser().enumerate(container, NetRes::TypePrint, NetRes::UsageConnectable, &printers)) {
        for (const NetResourceRecord &r : printers) {
            if (r.displayType != NetRes::DisplayShare)
                continue;
            auto child = std::make_unique<NetResource>();
            child->setRecord(r);
            child->markPrinter();
            m_children->add(std::move(child));
        }
    }
    m_enumerated = true;
}

int NetResource::ResourceType() const
{
    return m_printer ? PrinterType : m_record.displayType;
}

QString NetResource::ResourceTypeName() const
{
    if (m_printer)
        return QStringLiteral("Printer");
    static const char *const names[] = {"Generic",    "Domain",    "Server",  "Share",
                                        "File",       "Group",     "Network", "Root",
                                        "AdminShare", "Directory", "Tree",    "NDSContainer"};
    const int t = m_record.displayType;
    // A display type outside the table gives an empty name.
    if (t < 0 || t >= int(std::size(names)))
        return QString();
    return QString::fromLatin1(names[t]);
}

QString NetResource::ShortName() const
{
    const QString name = m_record.remoteName;
    const int slash = name.lastIndexOf(QLatin1Char('\\'));
    // \\PC1\Ledger gives Ledger; a name without a backslash is returned whole.
    return slash < 0 ? name : name.mid(slash + 1);
}
