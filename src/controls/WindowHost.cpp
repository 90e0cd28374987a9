/*
 * Provides a frameless fallback host that shows each child on its own and leaves new windows
 * untouched; Windows() returns whatever the slot's get() gives.
 */
#include "controls/WindowHost.h"

#include <QWidget>

namespace
{
class NoFrame : public WindowHost
{
public:
    bool hasFrame() const override { return false; }
    void showChild(QWidget *child) override { child->show(); }
    void setupWindow(QWidget *, bool) override {}
};
} // namespace

ServiceSlot<WindowHost> &WindowHostSlot()
{
    static NoFrame none;
    static ServiceSlot<WindowHost> slot(none);
    return slot;
}

WindowHost &Windows()
{
    return WindowHostSlot().get();
}
