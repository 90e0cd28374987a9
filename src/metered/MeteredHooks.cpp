#include "metered/MeteredHooks.h"

#include "metered/FrmTradeV.h"

namespace
{
MeteredHooks &hooks()
{
    static MeteredHooks h;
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
    if (FrmTradeV::exists())
        FrmTradeV::instance()->UpdateCommandButtons();
}
