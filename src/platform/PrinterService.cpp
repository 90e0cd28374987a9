#include "platform/PrinterService.h"

#include <QPrinterInfo>

namespace
{
PrinterService *g_service = nullptr;
QString g_current;
} // namespace

PrinterService &Printers()
{
    static SystemPrinterService system;
    return g_service ? *g_service : system;
}

void SetPrinterService(PrinterService *service)
{
    g_service = service;
    g_current.clear();
}

QString CurrentPrinterName()
{
    return g_current.isEmpty() ? Printers().defaultPrinterName() : g_current;
}

void SetCurrentPrinterName(const QString &name)
{
    g_current = name;
}

QStringList SystemPrinterService::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinterService::defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}
