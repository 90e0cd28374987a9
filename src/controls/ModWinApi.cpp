/*
 * Shows the coded pop-up menus and closes all windows but one. ShowPopupMenu builds a QMenu whose
 * actions carry their command numbers, then asks the chooser (a test hook held in a function-local
 * static) or else the user for the pick. UnloadFormsExcept collects MDI child windows before their
 * top-level frame and closes them through guarded pointers.
 */
#include "controls/ModWinApi.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace
{

PopupMenuChooser &chooser()
{
    static PopupMenuChooser c;
    return c;
}

QString windowName(const QWidget *w)
{
    const QString name = w->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

} // namespace

void SetPopupMenuChooser(PopupMenuChooser c)
{
    chooser() = std::move(c);
}

int ShowPopupMenu(QWidget *frm, const QStringList &colItems)
{
    QMenu menu(frm);
    bool grey = false;
    for (const QString &item : colItems) {
        if (item == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        if (item == QLatin1String("X")) {
            grey = true;
            continue;
        }
        // "12Save" gives the caption "Save" and the number 12; " 5Print" is trimmed to 5 before
        // toInt, and a non-number gives 0.
        QAction *action = menu.addAction(item.mid(2));
        action->setData(item.left(2).trimmed().toInt());
        if (grey) {
            action->setEnabled(false);
            grey = false;
        }
    }
    QAction *chosen = chooser() ? chooser()(menu) : menu.exec(QCursor::pos());
    // Closing the menu, or a pick of a greyed item, both count as no choice.
    if (!chosen || !chosen->isEnabled())
        return 0;
    return chosen->data().toInt();
}

void UnloadFormsExcept(const QString &sFormName)
{
    // QPointer turns null when a window is deleted while earlier ones close, so a form already
    // deleted with its frame is skipped.
    QList<QPointer<QWidget>> toClose;
    const QList<QWidget *> tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop ||
            type == Qt::SplashScreen)
            continue;
        for (QMdiArea *area : w->findChildren<QMdiArea *>()) {
            for (QMdiSubWindow *sub : area->subWindowList()) {
                QWidget *form = sub->widget() ? sub->widget() : sub;
                if (windowName(form).compare(sFormName, Qt::CaseInsensitive) != 0)
                    toClose.append(sub);
            }
        }
        if (windowName(w).compare(sFormName, Qt::CaseInsensitive) != 0)
            toClose.append(w);
    }
    // Child windows first, so that each can save its layout while its frame
    // still stands.
    for (const QPointer<QWidget> &w : toClose) {
        if (w)
            w->close();
    }
}
