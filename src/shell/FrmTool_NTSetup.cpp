/*
 * Lets the user choose whether this computer is the server or a client, and stores that choice for
 * the next start. The constructor builds the window, then fills the path and drive boxes from the
 * settings and picks the role from g_iCSType. The option rule and the path box's signals keep the
 * auto-search box and the inputs in step. Saving as a client may first search the network: a
 * hidden tree is filled from a NetResource root and walked to find computers that share the
 * program folder, and a single match is mapped to a drive. The path, drive, database folder and
 * role are then written.
 */
#include "shell/FrmTool_NTSetup.h"

#include "controls/ButtonKeys.h"
#include "controls/KeyCodes.h"
#include "controls/modFrmCtrl.h"
#include "controls/modOptionBtn.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/NetworkDrives.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "shell/modMain.h"
#include "shell/modNTDrv.h"
#include "shell/NetResource.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
const QString kEnv = QStringLiteral("환경설정");
const QString kPathKey = QStringLiteral("네트웍경로");
const QString kDriveKey = QStringLiteral("네트웍드라이브");

// Data roles of the search tree's nodes.
enum { KeyRole = Qt::UserRole + 1, KindRole, MarkRole };

// The share searched for is named after the program folder. cleanPath drops a trailing separator
// first, so an application path such as C:/Apps/Ledger/ gives Ledger rather than an empty name.
QString programFolderName()
{
    return QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(AppPath()))).fileName();
}
} // namespace

FrmTool_NTSetup::FrmTool_NTSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTool_NTSetup"));
    setWindowTitle(QStringLiteral("네트워크 설정"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    buildWindow();
    // Comes after buildWindow because it fills the boxes and options that buildWindow creates.
    loadSettings();
    EnterPressesFocusedButton(this);
}

FrmTool_NTSetup::~FrmTool_NTSetup() = default;

void FrmTool_NTSetup::buildWindow()
{
    auto *top = new QVBoxLayout(this);
    // A fixed-size constraint makes the window shrink and grow with the frame when setExpanded
    // hides or shows it.
    top->setSizeConstraint(QLayout::SetFixedSize);
    // The window keeps its width when the frame is folded away.
    top->addSpacerItem(new QSpacerItem(473, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));

    auto *head = new QHBoxLayout;
    auto *roles = new QVBoxLayout;
    roles->addWidget(new QLabel(QStringLiteral("내 컴퓨터 종류:"), this));
    m_optCSType[0] =
        new QRadioButton(QStringLiteral("&1. 서 버 - 자료가 저장되는 메인 컴퓨터"), this);
    m_optCSType[1] =
        new QRadioButton(QStringLiteral("&2.클라이언트 - 서버에 접속하는 컴퓨터"), this);
    m_optCSType[0]->setObjectName(QStringLiteral("optCSType0"));
    m_optCSType[1]->setObjectName(QStringLiteral("optCSType1"));
    // The server role is the default until loadSettings applies the stored role.
    m_optCSType[0]->setChecked(true);
    roles->addWidget(m_optCSType[0]);
    roles->addWidget(m_optCSType[1]);
    roles->addWidget(new QLabel(QStringLiteral("여러대의 PC를 연결하여 자료를 공유합니다."), this));
    head->addLayout(roles, 1);

    auto *buttons = new QVBoxLayout;
    m_btnSave = new QPushButton(QStringLiteral("저장(&S)"), this);
    m_btnClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    m_chkAdven = new QPushButton(QStringLiteral("고급설정(▼)"), this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_chkAdven->setObjectName(QStringLiteral("chkAdven"));
    m_chkAdven->setCheckable(true);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnClose);
    buttons->addStretch();
    buttons->addWidget(m_chkAdven);
    head->addLayout(buttons);
    top->addLayout(head);

    m_fraSvrSetup = new QGroupBox(this);
    m_fraSvrSetup->setObjectName(QStringLiteral("FraSvrSetup"));
    auto *grid = new QGridLayout(m_fraSvrSetup);
    m_txtInput[0] = new QLineEdit(m_fraSvrSetup);
    m_txtInput[1] = new QLineEdit(m_fraSvrSetup);
    m_txtInput[0]->setObjectName(QStringLiteral("txtInput0"));
    m_txtInput[1]->setObjectName(QStringLiteral("txtInput1"));
    m_btnPath = new QPushButton(QStringLiteral("경로설정"), m_fraSvrSetup);
    m_btnPath->setObjectName(QStringLiteral("btnPath"));
    m_chkAutoFindSvr = new QCheckBox(QStringLiteral("네트워크에서 서버 자동검색"), m_fraSvrSetup);
    m_chkAutoFindSvr->setObjectName(QStringLiteral("chkAutoFindSvr"));
    // The box starts checked and disabled; applyOptionRule enables it only for the client role.
    m_chkAutoFindSvr->setChecked(true);
    m_chkAutoFindSvr->setEnabled(false);
    m_btnAutoNTDrv = new QPushButton(QStringLiteral("자동연결"), m_fraSvrSetup);
    m_btnAutoNTDrv->setObjectName(QStringLiteral("btnAutoNTDrv"));
    m_lblStatus = new QLabel(QStringLiteral("네트워크에서 서버 자동 검색중..."), m_fraSvrSetup);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->hide();

    grid->addWidget(new QLabel(QStringLiteral("서버 경로:"), m_fraSvrSetup), 0, 0);
    grid->addWidget(m_txtInput[0], 0, 1);
    grid->addWidget(m_btnPath, 0, 2);
    grid->addWidget(
        new QLabel(QStringLiteral("입력예)  \\\\서버컴퓨터\\누리장부II"), m_fraSvrSetup), 1, 1);
    grid->addWidget(m_chkAutoFindSvr, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("네트웍 Drive:"), m_fraSvrSetup), 3, 0);
    grid->addWidget(m_txtInput[1], 3, 1);
    grid->addWidget(m_btnAutoNTDrv, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("입력예)  H:"), m_fraSvrSetup), 4, 1);
    grid->addWidget(m_lblStatus, 5, 0, 1, 3);
    top->addWidget(m_fraSvrSetup);

    m_tvwNetwork = new QTreeWidget(this);
    m_tvwNetwork->setObjectName(QStringLiteral("tvwNetwork"));
    m_tvwNetwork->hide();

    // Only the buttons' own clicks act; Enter moves between the boxes.
    for (QPushButton *b : {m_btnSave, m_btnClose, m_chkAdven, m_btnPath, m_btnAutoNTDrv}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(m_txtInput[0], m_btnPath);
    setTabOrder(m_btnPath, m_chkAutoFindSvr);
    setTabOrder(m_chkAutoFindSvr, m_txtInput[1]);
    setTabOrder(m_txtInput[1], m_btnAutoNTDrv);
    // The filter selects a box's text when it gets the focus, and turns Enter and the arrow keys
    // into moves between the boxes.
    for (QLineEdit *box : m_txtInput)
        box->installEventFilter(this);

    for (QRadioButton *opt : m_optCSType)
        connect(opt, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyOptionRule();
        });
    connect(m_chkAdven, &QPushButton::toggled, this, &FrmTool_NTSetup::setExpanded);
    connect(m_chkAutoFindSvr, &QCheckBox::toggled, this, &FrmTool_NTSetup::onAutoFindToggled);
    connect(m_txtInput[0], &QLineEdit::textChanged, this, &FrmTool_NTSetup::onPathChanged);
    connect(m_btnPath, &QPushButton::clicked, this, &FrmTool_NTSetup::onBrowsePath);
    connect(m_btnAutoNTDrv, &QPushButton::clicked, this, &FrmTool_NTSetup::onAutoConnect);
    connect(m_btnSave, &QPushButton::clicked, this, &FrmTool_NTSetup::onSave);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmTool_NTSetup::loadSettings()
{
    setExpanded(false);

    // m_filling stops onPathChanged from treating the stored path as typed input and changing the
    // auto-search box.
    m_filling = true;
    m_txtInput[0]->setText(GetSetting(g_sAppTitle, kEnv, kPathKey, QString()));
    m_txtInput[1]->setText(GetSetting(g_sAppTitle, kEnv, kDriveKey, QString()));
    m_filling = false;

    // Any nonzero stored role means client.
    m_optCSType[g_iCSType != 0 ? 1 : 0]->setChecked(true);
    applyOptionRule();

    // With a drive already stored, auto-connect starts disabled; onBrowsePath enables it again.
    if (!m_txtInput[1]->text().isEmpty())
        m_btnAutoNTDrv->setEnabled(false);
}

void FrmTool_NTSetup::setExpanded(bool expanded)
{
    m_fraSvrSetup->setVisible(expanded);
}

void FrmTool_NTSetup::applyOptionRule()
{
    const bool client = m_optCSType[1]->isChecked();
    setInputsEnabled(client && m_chkAutoFindSvr->isChecked());
    // Runs on each role change and at load, so the server role always leaves the auto-search box
    // disabled.
    m_chkAutoFindSvr->setEnabled(client);
}

void FrmTool_NTSetup::setInputsEnabled(bool enabled)
{
    const QPalette app = QApplication::palette();
    for (QLineEdit *box : m_txtInput) {
        box->setEnabled(enabled);
        // The background is also set for the disabled state. A disabled box then shows the
        // application's button colour rather than the style's own disabled look, and an enabled
        // box shows the normal base colour.
        QPalette pal = box->palette();
        const QColor back = enabled ? app.color(QPalette::Active, QPalette::Base)
                                    : app.color(QPalette::Active, QPalette::Button);
        pal.setColor(QPalette::Base, back);
        pal.setColor(QPalette::Disabled, QPalette::Base, back);
        box->setPalette(pal);
    }
    m_fraSvrSetup->setEnabled(enabled);
}

void FrmTool_NTSetup::onPathChanged()
{
    // Ignored while loading or before the window is shown. After that, an empty path turns auto
    // search on and any typed path turns it off.
    if (m_filling || !isVisible())
        return;
    m_chkAutoFindSvr->setChecked(m_txtInput[0]->text().isEmpty());
}

void FrmTool_NTSetup::onAutoFindToggled(bool checked)
{
    // Clearing the path fires onPathChanged, which keeps the box checked because the path is now
    // empty.
    if (checked)
        m_txtInput[0]->clear();
}

void FrmTool_NTSetup::onBrowsePath()
{
    const QString title = QStringLiteral("서버 경로 설정(서버내『") + g_sAppTitle +
                          QStringLiteral("』폴더를 선택하세요.)");
    const QString folder = Prompt().folderName(this, title, QString());
    // A cancelled choice gives an empty name, which clears the path and so turns auto search on.
    // The drive box is emptied because it belonged to the previous path, and auto-connect is
    // offered again.
    m_txtInput[0]->setText(folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder));
    m_txtInput[1]->clear();
    m_btnAutoNTDrv->setEnabled(true);
}

void FrmTool_NTSetup::onAutoConnect()
{
    const QString path = m_txtInput[0]->text().trimmed();
    if (path.isEmpty()) {
        MsgInfo(QStringLiteral("서버경로를 먼저 입력하세요."));
        return;
    }
    const QString drive = ConnectNetworkDrive(path, QString(), QString(), true);
    // An empty drive means no mapping was made, and the drive box is left as it was.
    if (drive.isEmpty())
        return;
    ShowNimbel(drive + QDir::separator() +
               QStringLiteral(" 드라이브로 네트워크 드라이브 연결이 되었습니다."));
    m_txtInput[1]->setText(drive);
    m_btnAutoNTDrv->setEnabled(false);
}

void FrmTool_NTSetup::onSave()
{
    const QString shareName = programFolderName();
    QString dbFolder;

    if (m_optCSType[1]->isChecked()) {
        // With no path, or with auto search on, the path is found on the network instead of taken
        // from the box. Both boxes are cleared first, so a failed search leaves no stale values.
        if (m_txtInput[0]->text().isEmpty() || m_chkAutoFindSvr->isChecked()) {
            m_txtInput[0]->clear();
            m_txtInput[1]->clear();
            m_lblStatus->show();
            // Paints the status line now, because the search below runs before control returns to
            // the event loop.
            repaint();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const QString found = FindServerShare(shareName);
            QApplication::restoreOverrideCursor();
            m_txtInput[0]->setText(found);
            m_lblStatus->hide();
            // A single match is mapped through onAutoConnect. If no match was found or the mapping
            // failed, the drive box stays empty and the save stops with the dialog still open.
            if (!found.isEmpty())
                onAutoConnect();
            if (m_txtInput[1]->text().isEmpty())
                return;
        }
        // If either required box is reported, the save stops before any setting is written.
        if (CheckRequired(m_txtInput[0], QStringLiteral("서버경로"), false) ||
            CheckRequired(m_txtInput[1], QStringLiteral("네트웍 Drive"), false))
            return;
        // Stray blanks around a typed path would make the mapping fail at start.
        const QString path = m_txtInput[0]->text().trimmed();
        const QString drive = m_txtInput[1]->text().trimmed();
        SaveSetting(g_sAppTitle, kEnv, kPathKey, path);
        SaveSetting(g_sAppTitle, kEnv, kDriveKey, drive);
        // The database is under the mapped drive for a client, and in the program's DBS folder for
        // the server.
        dbFolder = DriveDBFolder(drive);
    } else {
        dbFolder = AppFile(QStringLiteral("DBS"));
    }

    SetDBPath(dbFolder);
    // The role is stored as the index of the chosen option, 0 for server and 1 for client, which
    // is how loadSettings reads g_iCSType back.
    g_iCSType = GetSelOptionIdx({m_optCSType[0], m_optCSType[1]});
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("CSType"), QString::number(g_iCSType));

    ShowNimbel(QStringLiteral("설정이 저장되었습니다."));
    MsgInfo(
        QStringLiteral("설정이 저장되었습니다.\r\n프로그램을 다시 시작해야 정상적으로 적용됩니다."
                       "\r\n\r\n프로그램을 종료후 다시 시작하세요."));
    // The message asks for a restart; accept only closes the dialog.
    accept();
}

bool FrmTool_NTSetup::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == m_txtInput[0] || box == m_txtInput[1])) {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, box, [] { SelectActiveText(); });
        } else if (event->type() == QEvent::KeyPress) {
            const int key = VbKeyCodeOf(static_cast<QKeyEvent *>(event));
            // These keys are consumed, and the buttons' auto-default is off, so Enter never
            // presses a button from the two boxes.
            if (key == vbKeyReturn || key == vbKeyDown || key == vbKeyUp) {
                ArrowToTab(key);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QTreeWidgetItem *FrmTool_NTSetup::addNode(QTreeWidgetItem *parent, const QString &key,
                                          const QString &text, const QString &kind,
                                          const QString &mark)
{
    // Keys are unique in the tree: a resource met twice keeps its first node.
    const QString lookup = key.toLower();
    if (m_nodeByKey.contains(lookup))
        return nullptr;
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tvwNetwork);
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    node->setData(0, KindRole, kind);
    node->setData(0, MarkRole, mark);
    m_nodes.append(node);
    m_nodeByKey.insert(lookup, node);
    return node;
}

QString FrmTool_NTSetup::FindServerShare(const QString &shareName)
{
    // All three structures are reset together, so no node from an earlier search stays in the
    // lookup or the walk list.
    m_tvwNetwork->clear();
    m_nodes.clear();
    m_nodeByKey.clear();
    // A new root each time, so the network is enumerated afresh.
    m_searchRoot = std::make_unique<NetResource>();
    // The top node is marked Y because its children, the providers, are added right here; the walk
    // only opens it.
    m_topNode = addNode(nullptr, QStringLiteral("_ROOT"), QStringLiteral("Entire Network"),
                        QStringLiteral("root"), QStringLiteral("Y"));
    // Enumerating the root's children performs the first network query.
    for (NetResource *provider : m_searchRoot->Children().NewEnum())
        addNode(m_topNode, provider->RemoteName(), provider->ShortName(),
                provider->ResourceTypeName().toLower(), QStringLiteral("N"));

    // Nodes added while walking are visited too.
    for (int i = 0; i < m_nodes.size(); ++i) {
        // Indexing on each pass stays valid while ExpandNetworkNode appends to m_nodes. The
        // appended nodes are reached later in this same loop, so the walk goes level by level.
        QTreeWidgetItem *node = m_nodes[i];
        const QString kind = node->data(0, KindRole).toString();
        // Shares, folders and printers are not enumerated further.
        if (kind == QLatin1String("share") || kind == QLatin1String("folder") ||
            kind == QLatin1String("printer"))
            continue;
        // Of the providers, only the one named kWindowsNetworkProvider is searched.
        if (kind == QLatin1String("network") && node->text(0) != kWindowsNetworkProvider)
            continue;
        // A node marked N has not been enumerated yet. Expanding it marks it Y, so it is never
        // queried twice.
        if (node->data(0, MarkRole).toString() == QLatin1String("N"))
            ExpandNetworkNode(node);
        node->setExpanded(true);
    }

    QStringList matches;
    for (QTreeWidgetItem *node : std::as_const(m_nodes)) {
        // A match is a share node under a parent node whose text equals shareName exactly, with
        // case compared.
        if (node->data(0, KindRole).toString() != QLatin1String("share") ||
            node->text(0) != shareName || !node->parent())
            continue;
        // For a share \\PC1\Ledger under the computer node PC1, this builds \\PC1\Ledger.
        matches.append(QStringLiteral("\\\\") + node->parent()->text(0) + QLatin1Char('\\') +
                       node->text(0));
    }

    // Exactly one match is returned. None or several give a message and an empty result, which
    // onSave treats as no server found.
    if (matches.size() == 1)
        return matches.first();
    if (matches.isEmpty()) {
        MsgInfo(QStringLiteral("네트워크상에서 서버를 찾을 수 없습니다.\r\n"
                               "먼저, 서버 컴퓨터의 해당 프로그램 폴더를 읽기/쓰기권한으로 "
                               "공유하세요.\r\n\r\n찾을 공유명:") +
                shareName);
    } else {
        MsgInfo(QStringLiteral("네트워크상에 서버가 2개이상 존재합니다.\r\n"
                               "사용하지 않는 서버는 공유를 제거해 주세요.\r\n\r\n서버목록\r\n") +
                QString(37, QLatin1Char('=')) + QStringLiteral("\r\n") +
                matches.join(QStringLiteral("\r\n")));
    }
    return QString();
}

void FrmTool_NTSetup::ExpandNetworkNode(QTreeWidgetItem *node)
{
    if (!node || !m_searchRoot)
        return;
    QStringList keys;
    // Collects keys from the node up to, but not including, the top node. Prepending puts them in
    // order from the provider down to this node, for example provider key, workgroup key, \\PC1.
    for (QTreeWidgetItem *n = node; n && n != m_topNode; n = n->parent())
        keys.prepend(n->data(0, KeyRole).toString());

    NetResource *resource = m_searchRoot.get();
    for (const QString &key : std::as_const(keys)) {
        // Each lookup by remote name enumerates that level on first use, so the walk reuses the
        // children NetResource has already loaded.
        resource = resource->Children().Item(key);
        if (!resource)
            break;
    }
    // When a key is not found, nothing is added, but the node is still marked Y below so it is not
    // tried again.
    if (resource) {
        for (NetResource *child : resource->Children().NewEnum()) {
            QTreeWidgetItem *added =
                addNode(node, child->RemoteName(), child->ShortName(),
                        child->ResourceTypeName().toLower(), QStringLiteral("N"));
            // A shared printer is a leaf.
            if (added && child->ResourceType() == NetResource::PrinterType)
                added->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        }
    }
    node->setData(0, MarkRole, QStringLiteral("Y"));
}
