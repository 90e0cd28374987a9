#pragma once

// Installs the program's own services that need the widget layer: boxes and
// dialogs on Qt's widgets, the printer list on the system's print queues.
// The program calls it once at start, before anything may ask the user.
void InstallProgramServices();
