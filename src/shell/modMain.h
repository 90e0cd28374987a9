#pragma once

#include "data/AppState.h"
#include "data/modOptions.h"

#include <QString>

class QWidget;

// Entry of the program: refuses a second running copy, records the program
// number, and walks the start-up road. False: the program ends.
bool Main();
bool StartApp();
bool InitApp();
// Database folder of a network client; reconnects a lost share. False ends the program.
bool InitClientDBPath();
void SetDBPath(const QString &folder);
bool LoadOptions();
// Reads the business options into the running program; false when one could
// not be read: those read are taken, the others keep the values in use.
bool ReadOptions();
void DestroyApp();
void CheckSched();
void FormSetup(QWidget *window, bool setIcon = true);
// Makes the main window the host of the child windows (controls/WindowHost.h):
// FormFocus and FormInit reach the frame and FormSetup through it.
void InstallShellWindowHost();

// The database password setting (SQLite ignores it; kept for the connection call).
QString DatabasePassword();
// Path of the main database file in the database folder.
QString DBFilePath();

// Holds the one-instance lock of this user; false when another copy runs.
bool AcquireInstanceLock();
void ReleaseInstanceLock();

// Reads a number from the leading characters of a text, as the options are
// stored ("12abc" gives 12, "abc" gives 0), rounded to a whole number.
long LeadingNumber(const QString &text);
