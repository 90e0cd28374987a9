#include "telephony/CallerIdDevice.h"

#include "data/AppState.h"
#include "platform/SettingsStore.h"
#include "telephony/SeeID4.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QTimer>

namespace
{
CallerIdDeviceFactory &factory()
{
    static CallerIdDeviceFactory f;
    return f;
}

// A record frames itself: 15 bytes, then the number of the length byte 15.
int recordLength(const QByteArray &bytes)
{
    if (bytes.size() < 15)
        return -1;
    return 15 + qMin(int(quint8(bytes.at(14))), kSeeID4MaxNumber);
}
} // namespace

QString SerialDeviceName(int port)
{
    return GetSetting(g_sAppTitle, QStringLiteral("SerialPorts"),
                      QStringLiteral("COM") + QString::number(port),
                      QStringLiteral("/dev/ttyS") + QString::number(port - 1));
}

SerialCallerIdDevice::SerialCallerIdDevice(bool records, QObject *parent)
    : CallerIdDevice(parent), m_records(records)
{
    m_silence = new QTimer(this);
    m_silence->setSingleShot(true);
    m_silence->setInterval(500);
    // A record cut short by the box is dropped once the line stays quiet.
    connect(m_silence, &QTimer::timeout, this, [this] { m_pending.clear(); });
}

SerialCallerIdDevice::~SerialCallerIdDevice()
{
    close();
}

bool SerialCallerIdDevice::open(int port)
{
    close();
    m_port = port;
    m_serial = new QSerialPort(this);
    m_serial->setPortName(SerialDeviceName(port));
    m_serial->setBaudRate(19200);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setStopBits(QSerialPort::OneStop);
    if (!m_serial->open(QIODevice::ReadOnly)) {
        delete m_serial;
        m_serial = nullptr;
        return false;
    }
    connect(m_serial, &QSerialPort::readyRead, this, &SerialCallerIdDevice::readPort);
    return true;
}

void SerialCallerIdDevice::close()
{
    if (m_serial) {
        m_serial->close();
        delete m_serial;
        m_serial = nullptr;
    }
    m_pending.clear();
    m_silence->stop();
}

bool SerialCallerIdDevice::isOpen() const
{
    return m_serial && m_serial->isOpen();
}

void SerialCallerIdDevice::readPort()
{
    if (m_serial)
        takeBytes(m_serial->readAll());
}

void SerialCallerIdDevice::takeBytes(const QByteArray &bytes)
{
    m_pending += bytes;
    if (m_records) {
        for (int length = recordLength(m_pending); length > 0 && m_pending.size() >= length;
             length = recordLength(m_pending)) {
            const QByteArray one = m_pending.left(length);
            m_pending.remove(0, length);
            emit record(one);
        }
    } else {
        for (;;) {
            int end = -1;
            for (int i = 0; i < m_pending.size() && end < 0; ++i) {
                if (m_pending.at(i) == '\r' || m_pending.at(i) == '\n')
                    end = i;
            }
            if (end < 0)
                break;
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            if (!line.isEmpty())
                takeLine(line);
        }
    }
    if (m_pending.isEmpty())
        m_silence->stop();
    else
        m_silence->start();
}

void SerialCallerIdDevice::takeLine(const QByteArray &line)
{
    static const QRegularExpression callRe(QStringLiteral("^[0-9 \\-]+$"));
    const QString text = QString::fromLatin1(line);
    if (callRe.match(text).hasMatch()) {
        const QString numberText = text.trimmed();
        emit number(numberText, QString::number(m_port));
    } else {
        emit status(text);
    }
}

void SetCallerIdDeviceFactory(CallerIdDeviceFactory f)
{
    factory() = std::move(f);
}

CallerIdDevice *MakeCallerIdDevice(int kind, int slot)
{
    if (factory())
        return factory()(kind, slot);
    return new SerialCallerIdDevice(kind == CallerIdRecord);
}
