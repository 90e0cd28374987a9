#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// A pop-up menu built from coded captions: the first two characters of an
// item are its command number, the rest its caption; "-" alone is a
// separator; "X" alone greys and disables the next captioned item. Shown at
// the mouse pointer; returns the chosen command, 0 when the menu was closed
// without a choice (an item numbered 00 also gives 0).
int ShowPopupMenu(QWidget *frm, const QStringList &colItems);

// Who picks an item of a pop-up menu: the user (the default), or a test.
using PopupMenuChooser = std::function<QAction *(QMenu &menu)>;
void SetPopupMenuChooser(PopupMenuChooser chooser);

// Closes every open window whose name differs, without regard to case, from
// sFormName. A window's name is its objectName(), else its class name.
void UnloadFormsExcept(const QString &sFormName);
