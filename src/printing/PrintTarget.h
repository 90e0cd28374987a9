#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

class QPaintDevice;
class QPrinter;

// Where a printer job goes. The program's own target sends a job to a print
// queue of the system's print service or, for the PDF writer, into a file the
// user names; tests install a target of their own that turns every job into a
// PDF file or a recorded page.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    // Points printer (already set to high resolution, full page and the copy
    // count, and to a PDF file already chosen) at the job's destination for
    // the named device. False when the
    // job cannot go there: *error then says why, and an empty *error means the
    // user cancelled.
    virtual bool prepare(QPrinter &printer, const QString &deviceName, QString *error) = 0;

    // A paint device that takes the job in place of printer; nullptr (the
    // program's own target) prints on printer. The job begins painting on it
    // and ends painting at the end of the document.
    virtual QPaintDevice *standIn(const QString &deviceName)
    {
        Q_UNUSED(deviceName);
        return nullptr;
    }
    // A new page of a job on a stand-in device.
    virtual void newPage(QPaintDevice *device) { Q_UNUSED(device); }
};

// The target in use: the program's own unless another is installed.
PrintTarget &PrintTargets();
// Installs another target (tests); nullptr restores the program's own.
void SetPrintTarget(PrintTarget *target);
ServiceSlot<PrintTarget> &PrintTargetSlot();

// The program's own target: the print queues of the system's print service,
// and "PDF 파일" into a file chosen in the prompt service's save dialog.
class SystemPrintTarget : public PrintTarget
{
public:
    bool prepare(QPrinter &printer, const QString &deviceName, QString *error) override;
};
