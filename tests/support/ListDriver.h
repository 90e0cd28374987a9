#pragma once

// Drives list windows as a user reaches them: opened from the main window's
// menu, their grid read a column at a time, and the main window closed at the
// end of a test without the backup question.

#include "controls/SpreadGrid.h"
#include "office/mdlBackUp.h"
#include "shell/FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QStringList>
#include <QTest>

// Runs the deletions queued by closed windows, also those queued while the
// first ones ran.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Ends a main window left by a test without asking about a backup.
inline void closeMainQuietly()
{
    if (!FrmMain::exists())
        return;
    const bool started = g_bBackupStarted;
    g_bBackupStarted = true;
    FrmMain::instance()->close();
    flushDeletes();
    g_bBackupStarted = started;
}

// Closes the main window before the test's program folder goes away.
struct MainCloser {
    ~MainCloser() { closeMainQuietly(); }
};

// Shows the main window and makes it the active one; false when it did not
// become active.
inline bool showMainActive()
{
    FrmMain *main = FrmMain::instance();
    main->show();
    QApplication::setActiveWindow(main);
    return QTest::qWaitForWindowActive(main);
}

// Shows the main window, makes it the active one and runs its menu item;
// false when the window did not become active.
inline bool runMainMenu(const QString &item)
{
    if (!showMainActive())
        return false;
    FrmMain::instance()->menuItem(item)->trigger();
    return true;
}

// The texts of a grid column, rows 1 to the last.
inline QStringList gridColumn(SpreadGrid *grid, int col)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->GetText(col, r);
    return out;
}
