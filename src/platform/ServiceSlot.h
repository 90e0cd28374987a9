#pragma once

// One replaceable program-wide service (prompts, launcher, printers, network):
// the program's own implementation unless another one, a test's fake for
// instance, is installed in its place.
//
// The own implementation is given when the slot is made, or installed later
// by the layer that can build it (the prompt service on Qt's dialogs lives
// above this layer); until then the fallback given at construction serves.
template <class Service> class ServiceSlot
{
public:
    explicit ServiceSlot(Service &fallback) : m_fallback(fallback) {}
    ServiceSlot(const ServiceSlot &) = delete;
    ServiceSlot &operator=(const ServiceSlot &) = delete;

    // The service in use.
    Service &get() const
    {
        if (m_installed)
            return *m_installed;
        return m_own ? *m_own : m_fallback;
    }
    // Installs another service; nullptr returns to the program's own.
    void install(Service *service) { m_installed = service; }
    // The service installed in place of the program's own, nullptr when none.
    Service *installed() const { return m_installed; }
    Service *own() const { return m_own; }
    // Sets the program's own service (nullptr: the fallback).
    void setOwn(Service *service) { m_own = service; }

private:
    Service &m_fallback;
    Service *m_own = nullptr;
    Service *m_installed = nullptr;
};
