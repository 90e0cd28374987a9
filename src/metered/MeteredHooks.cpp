/*
 * Holds one process-wide set of hooks, filled with the metered windows on first use and
 * replaceable as a whole; the reading window reads them through GetMeteredHooks.
 */
#include "metered/MeteredHooks.h"

#include "controls/modFrmCtrl.h"
#include "metered/FrmMove.h"
#include "metered/FrmTGiro.h"
#include "metered/FrmTradeV.h"
#include "metered/FrmTVOption.h"
#include "metered/FrmVInCost.h"

namespace
{
// The metered windows, installed from the start.
MeteredHooks defaultHooks()
{
    MeteredHooks h;
    h.settings = [](FrmTradeV *reading) {
        FrmTVOption dialog(reading);
        dialog.exec();
    };
    h.tenantChange = [](FrmTradeV *reading, qint64 customer) {
        FrmMove dialog(reading);
        dialog.m_iCCode = customer;
        dialog.DispCustom(customer);
        dialog.exec();
    };
    h.collections = [] { FormFocus(FrmVInCost::instance()); };
    h.giroPrint = [](FrmTradeV *reading) {
        FrmTGiro dialog(reading);
        dialog.exec();
    };
    return h;
}

MeteredHooks &hooks()
{
    // Built once, on the first call to either accessor, so the defaults exist before any
    // replacement.
    static MeteredHooks h = defaultHooks();
    return h;
}
} // namespace

const MeteredHooks &GetMeteredHooks()
{
    return hooks();
}

void SetMeteredHooks(const MeteredHooks &h)
{
    hooks() = h;
    // Only an open reading window is told; none is created here.
    if (FrmTradeV::exists())
        FrmTradeV::instance()->UpdateCommandButtons();
}
