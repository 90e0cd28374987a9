#include "platform/PrinterService.h"

#include <QPrinterInfo>

QStringList SystemPrinterService::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinterService::defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}
