#pragma once

// Installs the customer register's windows behind the lookups of the lower
// layers (the postal-code search and the partner search). The program does it
// at start-up; tests that reach those windows through the lookups do it too.
void InstallCustomerLookups();
