#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>

// The installed printers as the program sees them, behind one replaceable
// service so that tests can install a printer list of their own.
class PrinterService
{
public:
    virtual ~PrinterService() = default;

    // Device names of the installed printers, in the system's order.
    virtual QStringList printerNames() = 0;
    // The system's default printer; empty when there is none.
    virtual QString defaultPrinterName() = 0;
};

// The PDF writer the system lists after its print queues, as desktop systems
// do. A print queue can never carry this name (queue names have no blanks).
QString PdfPrinterName();

// The service in use: the program's own (the system's list, installed at
// start by InstallProgramServices) unless another is installed.
PrinterService &Printers();
// Installs another service (tests); nullptr restores the program's own.
// The program's current printer returns to the default either way.
void SetPrinterService(PrinterService *service);
ServiceSlot<PrinterService> &PrinterSlot();

// The program's current printer, the one printing goes to: the system's
// default printer until another is made current.
QString CurrentPrinterName();
// Makes a printer current; an empty name returns to the system's default.
void SetCurrentPrinterName(const QString &name);

// The program's own service on the system's printer list (built with the
// widget layer, as the print support needs it): the print queues, then the
// PDF writer, which is also the default when there is no queue.
class SystemPrinterService : public PrinterService
{
public:
    QStringList printerNames() override;
    QString defaultPrinterName() override;
};
