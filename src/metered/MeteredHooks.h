#pragma once

#include <QtGlobal>

#include <functional>

class FrmTradeV;

// Windows the meter-reading window hands work to. While a hook is missing the
// reading window keeps its button disabled.
struct MeteredHooks {
    // "체적검침 환경 설정", modal.
    std::function<void(FrmTradeV *reading)> settings;
    // "세입자 변경" for one customer, modal.
    std::function<void(FrmTradeV *reading, qint64 customer)> tenantChange;
    // Giro bills of the ticked rows, modal.
    std::function<void(FrmTradeV *reading)> giroPrint;
    // The metered collections window, brought to the front.
    std::function<void()> collections;
};

const MeteredHooks &GetMeteredHooks();
// Replaces all hooks; an open reading window updates its buttons at once.
void SetMeteredHooks(const MeteredHooks &hooks);
