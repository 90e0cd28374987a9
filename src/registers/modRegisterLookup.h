#pragma once

// Installs the product, staff and bank lookups of SearchMaster (kinds 1 to 3),
// served by the register list windows and edit dialogs.
void InstallRegisterLookups();
