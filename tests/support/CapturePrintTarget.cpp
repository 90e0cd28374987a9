/*
 * Gives print and printer-list tests fakes that install themselves over the program's own and
 * restore them on destruction. Each prepared print job is recorded in jobs and, unless a recording
 * device is set, sent to its own numbered A4 PDF in the folder.
 */
#include "CapturePrintTarget.h"

#include "RecordingPaintDevice.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>

// The target in place is captured before SetPrintTarget installs this one, so the destructor can
// put it back.
CapturePrintTarget::CapturePrintTarget(const QString &folder)
    : m_folder(folder), m_replaced(PrintTargetSlot().installed())
{
    QDir().mkpath(folder);
    SetPrintTarget(this);
}

CapturePrintTarget::~CapturePrintTarget()
{
    SetPrintTarget(m_replaced);
}

bool CapturePrintTarget::prepare(QPrinter &printer, const QString &deviceName, QString *error)
{
    // A listed device fails the job with a message in *error, and nothing is appended to jobs.
    if (unavailable.contains(deviceName)) {
        if (error)
            *error = QStringLiteral("설치되지 않은 프린터입니다: ") + deviceName;
        return false;
    }
    Job job{deviceName, printer.copyCount(), QString()};
    if (!device) {
        // Numbering follows jobs.size() + 1, so the first job writes job1.pdf and the third writes
        // job3.pdf.
        job.file = QDir(m_folder).filePath(QStringLiteral("job%1.pdf").arg(jobs.size() + 1));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.file);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    jobs.append(job);
    return true;
}

QPaintDevice *CapturePrintTarget::standIn(const QString &)
{
    // This is nullptr while no recording device is set.
    return device;
}

void CapturePrintTarget::newPage(QPaintDevice *)
{
    if (device)
        device->newPage();
}

// Same capture-then-install order as the print target.
FakePrinterService::FakePrinterService(const QStringList &installed, const QString &systemDefault)
    : names(installed), defaultName(systemDefault), m_replaced(PrinterSlot().installed())
{
    SetPrinterService(this);
}

FakePrinterService::~FakePrinterService()
{
    SetPrinterService(m_replaced);
}
