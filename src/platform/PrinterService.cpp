/*
 * Printer queries go through a ServiceSlot whose fallback lists no printers until the program's
 * own service is set. A current printer name chosen by the program overrides the service's
 * default.
 */
#include "platform/PrinterService.h"

namespace
{
QString g_current;

// Until the program's own service is installed: no printers.
class NoPrinters : public PrinterService
{
public:
    QStringList printerNames() override { return {}; }
    QString defaultPrinterName() override { return {}; }
};
} // namespace

ServiceSlot<PrinterService> &PrinterSlot()
{
    static NoPrinters none;
    static ServiceSlot<PrinterService> slot(none);
    return slot;
}

PrinterService &Printers()
{
    return PrinterSlot().get();
}

void SetPrinterService(PrinterService *service)
{
    PrinterSlot().install(service);
    // Clearing here keeps a name picked from the old service's list from being carried over to the
    // new one.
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

QString PdfPrinterName()
{
    return QStringLiteral("PDF 파일");
}
