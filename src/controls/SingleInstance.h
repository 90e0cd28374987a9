#pragma once

#include <QPointer>

// The one window of a kind that the program keeps open at a time: made on
// first use, forgotten when it is deleted (a window that deletes itself on
// closing is made anew next time).
//
//     FrmTrade *FrmTrade::instance()
//     {
//         return SingleInstance<FrmTrade>::get([] { return new FrmTrade; });
//     }
//
// A window class may also derive from SingleInstance<Window> and so get
// instance() and exists() without writing them (a private constructor then
// needs "friend class SingleInstance<Window>;").
template <class Window> class SingleInstance
{
public:
    // The window, made by make() when there is none.
    template <class Make> static Window *get(Make make)
    {
        if (!s_window)
            s_window = make();
        return s_window;
    }
    static Window *instance()
    {
        return get([] { return new Window; });
    }
    static bool exists() { return !s_window.isNull(); }
    // Forgets the window at once. Its destructor calls this first where the
    // code the destructor runs must no longer find the window.
    static void release() { s_window = nullptr; }

private:
    static inline QPointer<Window> s_window;
};
