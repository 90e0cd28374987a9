#pragma once

#include <QString>

#include <functional>

class QWidget;

// Windows of other parts of the program that the trade window hands work to.
// The part that owns a window installs its hook; while a hook is missing, the
// trade window keeps its button disabled and its key does nothing.
// A customer work list: the customer (display name, code; "" and 0 for none)
// goes into the list's customer box, the list shows the customer's sales not
// yet covered and comes to the front.
using TradeWorkList = std::function<void(const QString &name, qint64 code)>;

struct TradeHooks {
    // The tax-invoice and trade-statement work lists.
    TradeWorkList taxInvoiceList;
    TradeWorkList statementList;
    // The safety-management register dialog, shown modally.
    std::function<void()> safetyRegister;
    // The waiting list of caller numbers, brought to the front.
    std::function<void()> callerWaitingList;
    // The options window, shown modally over parent.
    std::function<void(QWidget *parent)> optionsWindow;
    // Hands a caller's number (an empty one: the oldest waiting number) to the
    // sale entry's empty partner cell; false while nothing took it.
    std::function<bool(const QString &telNo)> callerNumber;
};

const TradeHooks &GetTradeHooks();
// Replaces all hooks; an open trade window updates its buttons at once.
void SetTradeHooks(const TradeHooks &hooks);
