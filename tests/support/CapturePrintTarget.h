#pragma once

#include "platform/PrinterService.h"
#include "printing/PrintTarget.h"

#include <QList>
#include <QString>
#include <QStringList>

class RecordingPaintDevice;

// A print target for tests: every printer job becomes a PDF file of its own
// in folder (job1.pdf, job2.pdf, ...) on A4, or, while device is set, is
// recorded on that device. Installs itself and restores the program's own
// target when it goes out of scope.
class CapturePrintTarget : public PrintTarget
{
public:
    struct Job {
        QString deviceName;
        int copies = 0;
        QString file; // empty for a job on the recording device
    };

    explicit CapturePrintTarget(const QString &folder);
    ~CapturePrintTarget() override;

    QList<Job> jobs;
    // Device names whose jobs cannot be opened (a queue that has gone).
    QStringList unavailable;
    RecordingPaintDevice *device = nullptr;

    bool prepare(QPrinter &printer, const QString &deviceName, QString *error) override;
    QPaintDevice *standIn(const QString &deviceName) override;
    void newPage(QPaintDevice *device) override;

private:
    QString m_folder;
    PrintTarget *m_replaced = nullptr;
};

// A printer list of the test's own; installs itself and puts the list it
// replaced back when it goes out of scope.
class FakePrinterService : public PrinterService
{
public:
    explicit FakePrinterService(const QStringList &installed = {},
                                const QString &systemDefault = QString());
    ~FakePrinterService() override;

    QStringList names;
    QString defaultName;
    QStringList printerNames() override { return names; }
    QString defaultPrinterName() override { return defaultName; }

private:
    PrinterService *m_replaced = nullptr;
};
