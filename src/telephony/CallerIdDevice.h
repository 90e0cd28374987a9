#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QSerialPort;
class QTimer;

// One caller-ID box on one serial port. A box of the line kinds reports one
// ASCII line per event, ended by CR or LF: a line of digits, blanks and "-"
// with 1 to 15 digits is a call (the number trimmed), another line of those
// characters is ignored, any other line is a status ("CONNECT" means
// connected). A line cut short by half a second of quiet is dropped whole. A box of the record kind
// sends records in the message-record layout instead (see SeeID4.h), which the device hands on
// whole.
class CallerIdDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~CallerIdDevice() override = default;

    // Opens COM port `port`; false when it cannot be opened.
    virtual bool open(int port) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

signals:
    void number(const QString &text, const QString &port);
    void status(const QString &text);
    // A whole record of the record kind.
    void record(const QByteArray &bytes);
};

// Kinds of box ("SeeIDType").
enum CallerIdKind { CallerIdLine = 0, CallerIdRecord = 1, CallerIdLineStatus = 2 };

// The device of COM port n: the setting "SerialPorts" / "COM" + n of the
// program, /dev/ttyS(n - 1) when it is not set.
QString SerialDeviceName(int port);

// A box on a serial port at 19200 baud, no parity, 8 data bits, 1 stop bit.
class SerialCallerIdDevice : public CallerIdDevice
{
    Q_OBJECT
public:
    explicit SerialCallerIdDevice(bool records, QObject *parent = nullptr);
    ~SerialCallerIdDevice() override;

    bool open(int port) override;
    void close() override;
    bool isOpen() const override;

    // What a line of the line kinds means; the number or status comes back
    // through the signals.
    void takeLine(const QByteArray &line);
    // Bytes as read from the port.
    void takeBytes(const QByteArray &bytes);

private:
    void readPort();

    bool m_records;
    int m_port = 0;
    QSerialPort *m_serial = nullptr;
    QByteArray m_pending;
    // The rest of a dropped line is being skipped up to its line end.
    bool m_skipLine = false;
    // A line was dropped behind a word; what comes next may be its rest.
    bool m_afterCutWord = false;
    QTimer *m_silence = nullptr;
};

// Makes the device of a kind for slot 0 or 1; tests put fakes in its place.
using CallerIdDeviceFactory = std::function<CallerIdDevice *(int kind, int slot)>;
void SetCallerIdDeviceFactory(CallerIdDeviceFactory factory);
CallerIdDevice *MakeCallerIdDevice(int kind, int slot);
