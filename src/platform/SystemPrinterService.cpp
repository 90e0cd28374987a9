/*
 * Lists Qt's available print queues followed by the PDF writer's name, which also stands in as the
 * default when the system has none.
 */
#include "platform/PrinterService.h"

#include <QPrinterInfo>

QStringList SystemPrinterService::printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(PdfPrinterName());
    return names;
}

QString SystemPrinterService::defaultPrinterName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? PdfPrinterName() : name;
}
