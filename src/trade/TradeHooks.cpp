/*
 * Keeps the installed trade hooks in one function-local static; replacing them refreshes an open
 * trade window's buttons.
 */
#include "trade/TradeHooks.h"

#include "trade/FrmTrade.h"

namespace
{
TradeHooks &hooks()
{
    static TradeHooks installed;
    return installed;
}
} // namespace

const TradeHooks &GetTradeHooks()
{
    return hooks();
}

void SetTradeHooks(const TradeHooks &newHooks)
{
    hooks() = newHooks;
    if (FrmTrade::exists())
        FrmTrade::instance()->UpdateCommandButtons();
}
