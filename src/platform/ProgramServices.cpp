/*
 * Makes static widget-based prompt and system printer services each slot's own implementation.
 */
#include "platform/ProgramServices.h"

#include "platform/PrinterService.h"
#include "platform/WidgetPromptService.h"

void InstallProgramServices()
{
    static WidgetPromptService prompt;
    static SystemPrinterService printers;
    PromptSlot().setOwn(&prompt);
    PrinterSlot().setOwn(&printers);
}
