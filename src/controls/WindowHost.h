#pragma once

#include "platform/ServiceSlot.h"

class QWidget;

// Where the windows of the program go: child windows into the main window's
// frame, set up with the program's look. The shell installs its host at
// start; without one (no shell, as in a test of a lone window) there is no
// frame, windows are shown on their own and keep the place they were given.
class WindowHost
{
public:
    virtual ~WindowHost() = default;
    // True while there is a frame for child windows (the main window is open).
    virtual bool hasFrame() const = 0;
    // Shows child inside the frame, loading it on first use, and brings it to
    // the front.
    virtual void showChild(QWidget *child) = 0;
    // Places a window just built and gives it the program's look.
    virtual void setupWindow(QWidget *window, bool setIcon) = 0;
};

// The host in use.
WindowHost &Windows();
ServiceSlot<WindowHost> &WindowHostSlot();
