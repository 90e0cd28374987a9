#pragma once

#include <QMainWindow>

class QMdiArea;

// The main frame window with its child windows.
class FrmMain : public QMainWindow
{
    Q_OBJECT
public:
    static FrmMain *instance();
    static bool exists();

    QMdiArea *mdiArea() const { return m_mdi; }
    // Shows a child window inside the frame (one instance each).
    void showChild(QWidget *child);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    FrmMain();
    ~FrmMain() override;
    QMdiArea *m_mdi = nullptr;
};
