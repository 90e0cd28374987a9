#include "telephony/CallerIdDevice.h"

#include "data/AppState.h"
#include "platform/SettingsStore.h"
#include "telephony/SeeID4.h"

#include <QSerialPort>
#include <QTimer>

#include <algorithm>

namespace
{
CallerIdDeviceFactory &factory()
{
    static CallerIdDeviceFactory f;
    return f;
}

// The longest line a box of the line kinds sends; anything longer is noise.
constexpr int kMaxLine = 256;
// The most digits a telephone number has.
constexpr int kMaxDigits = 15;

// Digits, blanks and dashes only: the characters of a call line.
bool callCharactersOnly(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return (c >= '0' && c <= '9') || c == ' ' || c == '-'; });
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
    // A record or line cut short by the box is dropped once the line stays
    // quiet. When the dropped part ends where a number or a status field could
    // go on (a digit, blank or dash: "0212", "RING 2", "CONNECT 96"), the rest
    // of its line may still come: it is dropped up to the next line end, so
    // that no tail of a line becomes a call. A part that ends in a word
    // ("CONNE", "CONNECT") leaves the next line alone, which may well be a
    // whole call, unless that goes on with a blank: then it is the status's
    // figure (" 9600" of "CONNECT 9600", " 2" of "RING 2"), and its line goes
    // too.
    connect(m_silence, &QTimer::timeout, this, [this] {
        if (!m_records && !m_pending.isEmpty()) {
            if (callCharactersOnly(m_pending.right(1)))
                m_skipLine = true;
            else
                m_afterCutWord = true;
        }
        m_pending.clear();
    });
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
    m_skipLine = false;
    m_afterCutWord = false;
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
    if (m_records) {
        m_pending += bytes;
        for (int length = recordLength(m_pending); length > 0 && m_pending.size() >= length;
             length = recordLength(m_pending)) {
            const QByteArray one = m_pending.left(length);
            m_pending.remove(0, length);
            emit record(one);
        }
    } else {
        if (m_afterCutWord && !bytes.isEmpty()) {
            m_afterCutWord = false;
            if (bytes.at(0) == ' ')
                m_skipLine = true;
        }
        // Only the bytes of the line under way are kept, and no more than a
        // line can hold: a longer run is dropped up to its line end.
        qsizetype from = 0;
        while (from < bytes.size()) {
            qsizetype end = from;
            while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
                ++end;
            if (!m_skipLine) {
                if (m_pending.size() + (end - from) > kMaxLine) {
                    m_pending.clear();
                    m_skipLine = true;
                } else {
                    m_pending.append(bytes.constData() + from, end - from);
                }
            }
            if (end == bytes.size())
                break;
            if (!m_skipLine && !m_pending.isEmpty())
                takeLine(m_pending);
            m_pending.clear();
            m_skipLine = false;
            from = end + 1;
        }
    }
    if (m_pending.isEmpty())
        m_silence->stop();
    else
        m_silence->start();
}

void SerialCallerIdDevice::takeLine(const QByteArray &line)
{
    // A call is a line of digits, blanks and "-" with as many digits as a
    // telephone number has; other lines of those characters mean nothing.
    const QString text = QString::fromLatin1(line);
    if (!line.isEmpty() && callCharactersOnly(line)) {
        qsizetype digits = 0;
        for (const QChar c : text)
            digits += c.isDigit() ? 1 : 0;
        if (digits > 0 && digits <= kMaxDigits)
            emit number(text.trimmed(), QString::number(m_port));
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
