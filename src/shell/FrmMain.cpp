#include "shell/FrmMain.h"

#include "shell/modMain.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
FrmMain *g_instance = nullptr;
}

FrmMain *FrmMain::instance()
{
    if (!g_instance)
        g_instance = new FrmMain;
    return g_instance;
}

bool FrmMain::exists()
{
    return g_instance != nullptr;
}

FrmMain::FrmMain()
{
    setObjectName(QStringLiteral("FrmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(g_sAppTitle);
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    resize(1200, 800);
}

FrmMain::~FrmMain()
{
    g_instance = nullptr;
    DestroyApp();
}

void FrmMain::showChild(QWidget *child)
{
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->widget() == child) {
            sub->showNormal();
            m_mdi->setActiveSubWindow(sub);
            return;
        }
    }
    QMdiSubWindow *sub = m_mdi->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    FormSetup(child, true);
    m_mdi->setActiveSubWindow(sub);
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    m_mdi->closeAllSubWindows();
    event->accept();
}
