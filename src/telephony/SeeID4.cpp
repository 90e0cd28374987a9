/*
 * Routes caller-ID records from up to two devices into the user-interface event loop. Each record
 * a device emits is kept in a shared table under a new id. A queued call later reads it back by
 * that id and removes it, and for a call record passes the number and line to InputFromSeeID.
 * LoadSetDll must name the receiver and HookSeeID4 must be called before any records are kept;
 * unhooking drops those still waiting.
 */
#include "telephony/SeeID4.h"

#include "telephony/CallerIdDevice.h"
#include "telephony/modSeeID.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include <cstring>

namespace
{
struct Library {
    QPointer<QObject> receiver;
    QPointer<CallerIdDevice> box[2];
    QHash<quintptr, QByteArray> messages;
    quintptr next = 1;
    bool hooked = false;
};

Library &lib()
{
    static Library l;
    return l;
}

void post(const QByteArray &record)
{
    Library &l = lib();
    if (!l.hooked || !l.receiver)
        return;
    // Ids start at 1 and only grow, so each queued call finds its own record.
    const quintptr id = l.next++;
    l.messages.insert(id, record);
    QMetaObject::invokeMethod(
        l.receiver, [id] { ReadSeeID4Msg(id); }, Qt::QueuedConnection);
}
} // namespace

void LoadSetDll(QObject *receiver)
{
    lib().receiver = receiver;
}

int SeeID4Open(int port)
{
    Library &l = lib();
    int slot = 0;
    // Takes the first free slot; a slot becomes free again when its device is deleted, because the
    // QPointer clears itself.
    while (slot < 2 && l.box[slot])
        ++slot;
    if (slot == 2)
        return 0;
    CallerIdDevice *device = MakeCallerIdDevice(CallerIdRecord, slot);
    if (!device->open(port)) {
        delete device;
        return 0;
    }
    // The device is the connection's context, so the connection ends when the device is deleted.
    QObject::connect(device, &CallerIdDevice::record, device, &post);
    l.box[slot] = device;
    return 1;
}

int SeeID4Close(int slot)
{
    if (slot < 0 || slot > 1 || !lib().box[slot])
        return 0;
    CallerIdDevice *device = lib().box[slot];
    device->close();
    delete device;
    return 1;
}

int SeeID4GetMsg(quintptr wParam, SeeID4Msg &buffer)
{
    std::memset(buffer.bytes, 0, sizeof buffer.bytes);
    // take removes the record, so a second read of the same id, or an id dropped by UnhookSeeID4,
    // returns 0 and leaves the buffer zeroed.
    const QByteArray record = lib().messages.take(wParam);
    if (record.isEmpty())
        return 0;
    std::memcpy(buffer.bytes, record.constData(), size_t(qMin(record.size(), kSeeID4RecordSize)));
    return 1;
}

void HookSeeID4()
{
    lib().hooked = true;
}

void UnhookSeeID4()
{
    lib().hooked = false;
    lib().messages.clear();
}

void ReadSeeID4Msg(quintptr wParam)
{
    SeeID4Msg msg;
    if (!SeeID4GetMsg(wParam, msg))
        return;
    if (msg.bytes[2] != 'C')
        return;
    // Never past the record, whatever its length byte says.
    const int n = qMin(int(quint8(msg.bytes[14])), kSeeID4MaxNumber);
    if (n < 1)
        return;
    // Index 1 holds the line, passed on as a one-character port string.
    const QString port = QString(QLatin1Char(msg.bytes[1]));
    InputFromSeeID(QString::fromLatin1(msg.bytes + 15, n), port, true);
}

QByteArray SeeID4Record(char line, char kind, const QByteArray &number)
{
    // Fifteen spaces, then the number: line '1', kind 'C' and number "0101234" give a 22-byte
    // record with 7 at index 14.
    QByteArray record(15, ' ');
    record[1] = line;
    record[2] = kind;
    record[14] = char(number.size());
    return record + number;
}
