#pragma once

// Fills the seams through which windows of the lower folders open the
// windows of the folders above them (the trade window's work lists, the
// options window, the caller-ID hand-off). Called when the main window is
// built; the other hooks already installed stay as they are.
void InstallShellHooks();
