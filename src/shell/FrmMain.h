#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

// The main frame window: every working window of the daily work opens inside
// it, and its menus and toolbar open every window of the program. Closing it
// offers the exit backup and then ends the program in order.
class FrmMain : public QMainWindow
{
    Q_OBJECT
public:
    static FrmMain *instance();
    static bool exists();

    QMdiArea *mdiArea() const { return m_mdi; }
    // Shows a child window inside the frame (one instance each): loads it on
    // first use, restores it when minimised and brings it to the front.
    void showChild(QWidget *child);

    // Status bar panel 1 to 6.
    QLabel *statusPanel(int index) const;
    // The business name panel at the right end of the toolbar.
    QLabel *pnlUserName() const { return m_pnlUserName; }
    QToolBar *Toolbar1() const { return m_toolbar; }
    // A menu item by its name (objectName, e.g. "mnuOptions").
    QAction *menuItem(const QString &name) const;

    // Status panel 6: image 3 of the image list while the caller-ID box is
    // idle, image 4 while it is open.
    void SetSeeIDStateImage(int image);
    int seeIDStateImage() const { return m_seeIDImage; }
    // Hands a caller's number (an empty one: the oldest waiting number) to
    // the sale entry's empty partner cell; false while nothing took it.
    bool InputFromSeeIDQue(const QString &Telno);

    // Set only by the update item: the close then skips the exit backup.
    bool skipExitBackup() const { return m_bSkipExitBackup; }

    // Pictures of the toolbar and the status bar, by their number.
    static QPixmap ImageList1(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrmMain();
    ~FrmMain() override;

    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void updateClock();
    QAction *addItem(QMenu *menu, const QString &name, const QString &text, bool enabled,
                     void (FrmMain::*slot)() = nullptr);
    QAction *addBarItem(const QString &name, const QString &text, void (FrmMain::*slot)());
    void Form_Unload();

    // Menu handlers.
    void mnuOptions_Click();
    void mnuCustom_Click();
    void mnuBStation_Click();
    void mnuSaleList_Click();
    void mnuListUnCost_Click();
    void mnuVCycle_Click();
    void mnuSMS_Click();
    void mnuNTSetup_Click();
    void mnuExit_Click();
    void mnuBuy_Click();
    void mnuBank_Click();
    void mnuGroup_Click();
    void mnuStaff_Click();
    void mnuProGas_Click();
    void mnuSale_Click();
    void mnuBackup_Click();
    void mnuRestore_Click();
    void mnuASBackup_Click();
    void mnuUpdate_Click();
    void mnuRemote_Click();
    void mnuRunHelpDesk_Click();
    void mnuASCenter_Click();
    void openTrade(int mode);

    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLabel *m_pnlUserName = nullptr;
    QLabel *m_panels[6] = {};
    QTimer *m_clock = nullptr;
    int m_seeIDImage = 3;
    bool m_bSkipExitBackup = false;
    bool m_shown = false;
};
