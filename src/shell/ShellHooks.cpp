/*
 * Copies the current trade hooks, fills in the options window, the two work lists and the
 * caller-number hand-off, writes them back, then installs the report and telephony hooks.
 */
#include "shell/ShellHooks.h"

#include "invoices/FrmReceipt.h"
#include "invoices/FrmTax.h"
#include "reports/FrmSafeList.h"
#include "shell/FrmMain.h"
#include "shell/FrmOptions.h"
#include "telephony/modSeeID.h"
#include "trade/TradeHooks.h"

void InstallShellHooks()
{
    TradeHooks hooks = GetTradeHooks();
    hooks.optionsWindow = [](QWidget *parent) {
        FrmOptions options(parent);
        options.exec();
    };
    hooks.taxInvoiceList = OpenTaxInvoiceList;
    hooks.statementList = OpenStatementList;
    hooks.callerNumber = [](const QString &telNo) {
        // False while no main window exists, so a number that arrives before it is built is not
        // passed on.
        return FrmMain::exists() && FrmMain::instance()->InputFromSeeIDQue(telNo);
    };
    SetTradeHooks(hooks);
    InstallReportHooks();
    InstallTelephonyHooks();
}
