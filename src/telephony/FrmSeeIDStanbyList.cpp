/*
 * Keeps two parentless windows for incoming calls, each created on demand: a waiting list of
 * numbers and a read-only call log. Each is reached through instance(), which creates it hidden on
 * first use, while exists() reports whether it is alive without creating it. Their close boxes
 * only hide them, so the contents survive. At shutdown, closeForGood sets a flag that lets the
 * close through and then deletes them; the waiting list stores its position in twips first. Both
 * windows restore themselves from minimised when activated.
 */
#include "telephony/FrmSeeIDStanbyList.h"

#include "controls/modFrmCtrl.h"
#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace
{
// QPointer clears itself when the window is deleted, so instance() builds a fresh one after
// closeForGood.
QPointer<FrmSeeIDStanbyList> g_standby;
QPointer<FrmSeeidList> g_log;

const QString kEnv = QStringLiteral("환경설정");
const QString kPosX = QStringLiteral("발신번호대기창x");
const QString kPosY = QStringLiteral("발신번호대기창y");

// A window that is activated while minimised is shown normal again.
void restoreWhenMinimised(QWidget *w, QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && w->isActiveWindow() && w->isMinimized())
        w->showNormal();
}
} // namespace

FrmSeeIDStanbyList *FrmSeeIDStanbyList::instance()
{
    if (!g_standby)
        g_standby = new FrmSeeIDStanbyList;
    return g_standby;
}

bool FrmSeeIDStanbyList::exists()
{
    return !g_standby.isNull();
}

FrmSeeIDStanbyList::FrmSeeIDStanbyList() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("FrmSeeIDStanbyList"));
    setWindowTitle(QStringLiteral("수신전화 처리대기"));
    // No maximise button, unlike the call log.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    pnlCaption = new QLabel(QStringLiteral("수신전화 처리대기 목록"), this);
    pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
    pnlCaption->setAlignment(Qt::AlignCenter);
    pnlCaption->setFrameShape(QFrame::Panel);
    pnlCaption->setFrameShadow(QFrame::Raised);
    // Twips are converted to pixels for this widget; 375 twips is a quarter inch at 1440 twips per
    // inch.
    pnlCaption->setMinimumHeight(TwipsToPixelsY(375, this));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Extended selection lets btnDel remove several entries at once.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(12);
    List1->setFont(f);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btnAllList = button("btnAllList", QStringLiteral("전체수신List"));
    cmdHelp = button("cmdHelp", QStringLiteral("?"));
    cmdHelp->setFixedWidth(TwipsToPixelsX(375, this));
    btnDel = button("btnDel", QStringLiteral("삭제(&E)"));
    btnAllDel = button("btnAllDel", QStringLiteral("전체삭제(&A)"));
    auto *bar = new QHBoxLayout;
    for (QPushButton *b : {btnAllList, cmdHelp, btnDel, btnAllDel})
        bar->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlCaption);
    layout->addWidget(List1, 1);
    layout->addLayout(bar);
    resize(TwipsToPixelsX(4800, this), TwipsToPixelsY(5400, this));

    // Brings up the call log, creating it on first use.
    connect(btnAllList, &QPushButton::clicked, this, [] { FormFocus(FrmSeeidList::instance()); });
    connect(cmdHelp, &QPushButton::clicked, this, &FrmSeeIDStanbyList::cmdHelp_Click);
    connect(btnDel, &QPushButton::clicked, this, &FrmSeeIDStanbyList::btnDel_Click);
    connect(btnAllDel, &QPushButton::clicked, this, &FrmSeeIDStanbyList::btnAllDel_Click);

    // The stored position is in twips and defaults to -1. It is applied only when both coordinates
    // are positive, so on the first run, or with a stored 0 or less, placement is left to the
    // window system.
    const int x = GetSetting(g_sAppTitle, kEnv, kPosX, QStringLiteral("-1")).toInt();
    const int y = GetSetting(g_sAppTitle, kEnv, kPosY, QStringLiteral("-1")).toInt();
    if (x > 0 && y > 0)
        move(TwipsToPixelsX(x, this), TwipsToPixelsY(y, this));
    m_helpPath = AppFile(QStringLiteral("doc/발신번호안내.txt"));
    // The help button is shown only if the help file exists when the window is built;
    // cmdHelp_Click checks again on each click.
    cmdHelp->setVisible(QFileInfo::exists(m_helpPath));
}

FrmSeeIDStanbyList::~FrmSeeIDStanbyList() = default;

void FrmSeeIDStanbyList::btnDel_Click()
{
    if (List1->selectedItems().isEmpty()) {
        MsgInfo(QStringLiteral("삭제할 항목을 선택해 주세요."));
        return;
    }
    // Walks from the end so that taking an item does not shift the indexes still to be visited.
    // takeItem gives up ownership, so the item is deleted here.
    for (int i = List1->count() - 1; i >= 0; --i) {
        if (List1->item(i)->isSelected())
            delete List1->takeItem(i);
    }
}

void FrmSeeIDStanbyList::btnAllDel_Click()
{
    List1->clear();
}

void FrmSeeIDStanbyList::cmdHelp_Click()
{
    if (QFileInfo::exists(m_helpPath))
        ShellOpen(this, m_helpPath);
    else
        MsgInfo(QStringLiteral("도움말 파일을 찾을 수 없습니다.") + QStringLiteral("\r\n") +
                QDir::toNativeSeparators(m_helpPath));
}

// The position is stored only when the window is not minimised and both coordinates are positive,
// the same rule the constructor uses when reading it back.
void FrmSeeIDStanbyList::closeForGood()
{
    if (g_standby) {
        FrmSeeIDStanbyList *w = g_standby;
        const int x = PixelsToTwipsX(w->x(), w);
        const int y = PixelsToTwipsY(w->y(), w);
        if (!w->isMinimized() && x > 0 && y > 0) {
            SaveSetting(g_sAppTitle, kEnv, kPosX, QString::number(x));
            SaveSetting(g_sAppTitle, kEnv, kPosY, QString::number(y));
        }
        // Set before close so that closeEvent lets the close through instead of hiding.
        w->m_forGood = true;
        w->close();
        delete w;
    }
    // The call log is closed as well, even when the waiting list never existed.
    FrmSeeidList::closeForGood();
}

void FrmSeeIDStanbyList::closeEvent(QCloseEvent *event)
{
    // Only closeForGood sets the flag, and then the close is accepted normally.
    if (m_forGood) {
        QDialog::closeEvent(event);
        return;
    }
    // The list keeps its entries; the window only hides.
    event->ignore();
    hide();
}

void FrmSeeIDStanbyList::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    restoreWhenMinimised(this, event);
}

FrmSeeidList *FrmSeeidList::instance()
{
    if (!g_log)
        g_log = new FrmSeeidList;
    return g_log;
}

bool FrmSeeidList::exists()
{
    return !g_log.isNull();
}

FrmSeeidList::FrmSeeidList() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("FrmSeeidList"));
    setWindowTitle(QStringLiteral("수신번호 내역"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    txtMsg = new QPlainTextEdit(this);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setReadOnly(true);
    // The scroll bar is always shown, so the text width stays fixed as lines are added.
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtMsg);
    resize(TwipsToPixelsX(6000, this), TwipsToPixelsY(4500, this));
}

FrmSeeidList::~FrmSeeidList() = default;

void FrmSeeidList::AddMsg(const QString &sMsg)
{
    // A cursor of its own: the user's caret and selection stay where they are.
    QTextCursor end(txtMsg->document());
    end.movePosition(QTextCursor::End);
    // Each message ends with a line feed, so the next one starts on a new line.
    end.insertText(sMsg + QLatin1Char('\n'));
}

QString FrmSeeidList::text() const
{
    return txtMsg->toPlainText();
}

// Does nothing when the log was never created or is already gone.
void FrmSeeidList::closeForGood()
{
    if (!g_log)
        return;
    FrmSeeidList *w = g_log;
    w->m_forGood = true;
    // Hidden, then closed with the flag set, then deleted; being parentless, it has no owner that
    // would delete it.
    w->hide();
    w->close();
    delete w;
}

void FrmSeeidList::closeEvent(QCloseEvent *event)
{
    if (m_forGood) {
        QDialog::closeEvent(event);
        return;
    }
    // Ignoring the event keeps the window alive, so the log keeps its text until closeForGood.
    event->ignore();
    hide();
}

void FrmSeeidList::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    restoreWhenMinimised(this, event);
}
