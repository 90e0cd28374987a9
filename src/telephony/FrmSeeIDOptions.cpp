/*
 * Builds the caller-ID port dialog, fills it from stored settings and writes them back when
 * confirmed. The constructor lays out three device kinds, each with a drawn picture, two editable
 * port combos offering "사용안함" and then 1 to 20, and two remote checkboxes, and then reads the
 * settings. Settings are stored as text, and leadingNumber turns both stored values and combo text
 * into numbers. cmdOK_Click closes any open boxes through the main window before it saves, so
 * SetMainForm must be called first for that to happen.
 */
#include "telephony/FrmSeeIDOptions.h"

#include "controls/HCCombo.h"
#include "controls/modFrmCtrl.h"
#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "telephony/modSeeID.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Section names under the application title: ports and kind are stored under kEnv, the remote
// flags under kConfig.
const QString kEnv = QStringLiteral("환경설정");
const QString kConfig = QStringLiteral("Config");

// Reads the run of digits at the start of the trimmed text, so " 7 " gives 7 and "12abc" gives 12.
// "사용안함", an empty string and a leading sign all give 0. A run too long for int also gives 0,
// because toInt fails.
int leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return t.left(end).toInt();
}

// A small picture of a box of the kind.
QPixmap boxPicture(int kind)
{
    QPixmap pix(96, 56);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // kind indexes this three-colour table and must be 0 to 2; the constructor passes only 0, 1
    // and 2.
    const QColor body[3] = {QColor(70, 110, 160), QColor(80, 140, 90), QColor(150, 100, 60)};
    p.setPen(QPen(body[kind].darker(150), 2));
    p.setBrush(body[kind].lighter(130));
    p.drawRoundedRect(QRectF(6, 10, 84, 38), 6, 6);
    p.setBrush(QColor(220, 240, 220));
    p.drawRect(QRectF(14, 17, 48, 14));
    p.setBrush(Qt::white);
    // Kind 0 draws one circle, kind 1 four and kind 2 two. i % 2 picks the column and i / 2 the
    // row, so the fourth circle (i = 3) sits at x 77, y 29 and completes a 2 by 2 block.
    for (int i = 0; i < (kind == 0 ? 1 : kind == 1 ? 4 : 2); ++i)
        p.drawEllipse(QRectF(68 + (i % 2) * 9, 17 + (i / 2) * 12, 6, 6));
    return pix;
}
} // namespace

FrmSeeIDOptions::FrmSeeIDOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSeeIDOptions"));
    setWindowTitle(QStringLiteral("발신번호 표시기 포트설정"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_main = nullptr;

    auto *kinds = new QGroupBox(this);
    auto *kindGrid = new QGridLayout(kinds);
    kindGrid->addWidget(new QLabel(QStringLiteral("장치종류:"), kinds), 0, 0, 1, 3);
    const QString captions[3] = {QStringLiteral("배달정보(1회선, B05)"),
                                 QStringLiteral("배달정보(2,4회선)"),
                                 QStringLiteral("포스피아(일체)")};
    // The group makes the three kind buttons mutually exclusive and gives each an id equal to its
    // index.
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *picture = new QLabel(kinds);
        picture->setPixmap(boxPicture(i));
        picture->setAlignment(Qt::AlignCenter);
        kindGrid->addWidget(picture, 1, i);
        optPort[i] = new QRadioButton(captions[i], kinds);
        optPort[i]->setObjectName(QStringLiteral("optPort_%1").arg(i));
        group->addButton(optPort[i], i);
        kindGrid->addWidget(optPort[i], 2, i);
    }

    auto *ports = new QGridLayout;
    const QString portCaptions[2] = {QStringLiteral("- 기본CID장치의 사용포트:"),
                                     QStringLiteral("- 확장CID장치의 사용포트:")};
    for (int i = 0; i < 2; ++i) {
        ports->addWidget(new QLabel(portCaptions[i], this), i, 0);
        ports->addWidget(new QLabel(QStringLiteral("COM"), this), i, 1);
        cmbCIDPortNo[i] = new HCCombo(this);
        cmbCIDPortNo[i]->setObjectName(QStringLiteral("cmbCIDPortNo_%1").arg(i));
        // Editable, so a port beyond the listed 1 to 20 can be typed in; cmdOK_Click stores
        // whatever leading number the text holds.
        cmbCIDPortNo[i]->setEditable(true);
        cmbCIDPortNo[i]->setFixedWidth(TwipsToPixelsX(1300, this));
        // Item 0 is the "not used" entry. Its text has no leading digits, so it saves as 0, and a
        // stored 0 selects it again.
        cmbCIDPortNo[i]->AddItem(QStringLiteral("사용안함"));
        for (int n = 1; n <= 20; ++n)
            cmbCIDPortNo[i]->AddItem(QString::number(n));
        ports->addWidget(cmbCIDPortNo[i], i, 2);
        // Both the combo and its line edit are filtered, because the key and focus events of an
        // editable combo reach the line edit.
        cmbCIDPortNo[i]->installEventFilter(this);
        if (cmbCIDPortNo[i]->lineEdit())
            cmbCIDPortNo[i]->lineEdit()->installEventFilter(this);
    }
    ports->addWidget(new QLabel(QStringLiteral("(CID장치 2개 사용시)"), this), 2, 0, 1, 3);

    FrmCID = new QGroupBox(QStringLiteral("원격설정"), this);
    FrmCID->setObjectName(QStringLiteral("FrmCID"));
    auto *remote = new QHBoxLayout(FrmCID);
    const QString remoteCaptions[2] = {QStringLiteral("서버용"), QStringLiteral("클라이언트용")};
    for (int i = 0; i < 2; ++i) {
        chkRemoteCID[i] = new QCheckBox(remoteCaptions[i], FrmCID);
        chkRemoteCID[i]->setObjectName(QStringLiteral("chkRemoteCID_%1").arg(i));
        remote->addWidget(chkRemoteCID[i]);
    }

    cmdOK = new QPushButton(QStringLiteral("확인(&O)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("취소(&C)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(cmdOK);
    bar->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addLayout(ports);
    layout->addWidget(FrmCID);
    layout->addLayout(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &FrmSeeIDOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    for (int i = 0; i < 2; ++i) {
        // The default for port i is i + 1, so with nothing stored the basic box uses COM1 and the
        // extension box COM2.
        const QString stored =
            GetSetting(g_sAppTitle, kEnv, QStringLiteral("OpenSeeIDPort") + QString::number(i + 1),
                       QString::number(i + 1));
        // A stored 0, or any text without leading digits, selects "사용안함". Otherwise setText is
        // tried first, and when it returns false the trimmed text goes straight into the edit
        // field.
        if (leadingNumber(stored) == 0)
            cmbCIDPortNo[i]->setListIndex(0);
        else if (!cmbCIDPortNo[i]->setText(stored.trimmed()))
            cmbCIDPortNo[i]->setEditText(stored.trimmed());
    }
    // Any nonzero leading number counts as ticked; cmdOK_Click writes back only "1" or "0".
    chkRemoteCID[0]->setChecked(
        leadingNumber(GetSetting(g_sAppTitle, kConfig, QStringLiteral("RemoteCIDSvr"),
                                 QStringLiteral("0"))) != 0);
    chkRemoteCID[1]->setChecked(
        leadingNumber(GetSetting(g_sAppTitle, kConfig, QStringLiteral("RemoteCIDCli"),
                                 QStringLiteral("0"))) != 0);
    const int kind = leadingNumber(
        GetSetting(g_sAppTitle, kEnv, QStringLiteral("SeeIDType"), QStringLiteral("0")));
    // leadingNumber never yields a negative, but a stored kind above 2 would index past optPort,
    // so anything outside 0 to 2 falls back to the first kind.
    optPort[kind >= 0 && kind <= 2 ? kind : 0]->setChecked(true);
    // Runs after every control holds its stored value.
    FormInit(this, true);
}

FrmSeeIDOptions::~FrmSeeIDOptions() = default;

void FrmSeeIDOptions::cmdOK_Click()
{
    // The open boxes are closed before the new ports are stored only when a main window was given
    // and still exists; the QPointer clears itself when that window is destroyed.
    if (m_main)
        CloseSeeID();
    // Each port is saved as its leading number: "사용안함" saves 0, "7" saves 7, and hand-typed text
    // such as "3x" saves 3.
    for (int i = 0; i < 2; ++i)
        SaveSetting(g_sAppTitle, kEnv, QStringLiteral("OpenSeeIDPort") + QString::number(i + 1),
                    QString::number(leadingNumber(cmbCIDPortNo[i]->currentText())));
    SaveSetting(g_sAppTitle, kConfig, QStringLiteral("RemoteCIDSvr"),
                chkRemoteCID[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SaveSetting(g_sAppTitle, kConfig, QStringLiteral("RemoteCIDCli"),
                chkRemoteCID[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    int kind = 0;
    // The last checked button wins. The constructor checks one and the exclusive group keeps
    // exactly one checked, so kind is that button's index.
    for (int i = 0; i < 3; ++i)
        if (optPort[i]->isChecked())
            kind = i;
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("SeeIDType"), QString::number(kind));
    // The kind is only saved here and is not applied, hence the request to restart.
    MsgPlain(QStringLiteral("발신기TYPE을 바꾸셨다면 프로그램을 다시 시작해 주십시요"));
    accept();
}

void FrmSeeIDOptions::closeEvent(QCloseEvent *event)
{
    // With the main window cleared, a later cmdOK_Click on the same dialog saves without closing
    // any boxes.
    m_main = nullptr;
    QDialog::closeEvent(event);
}

bool FrmSeeIDOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Only events of the two port combos or their line edits are handled; everything else falls
    // through to the base filter.
    for (HCCombo *combo : cmbCIDPortNo) {
        if (watched != combo && watched != combo->lineEdit())
            continue;
        if (event->type() == QEvent::FocusIn && combo->lineEdit())
            QTimer::singleShot(0, combo->lineEdit(), &QLineEdit::selectAll);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Return, Enter and Down move focus to the next control and Up to the previous one.
            // Returning true keeps the combo from acting on the key itself, so Down does not
            // change the chosen port.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (key == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
