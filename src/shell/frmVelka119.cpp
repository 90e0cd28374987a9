/*
 * A modeless window, held as a single instance, explains remote support and offers the download.
 * instance builds the window through SingleInstance on first use. With WA_DeleteOnClose, a closed
 * window is deleted and its destructor frees the slot, so the next instance call builds a fresh
 * one. One rich-text label carries the text, two painted pictures act as links through an event
 * filter, and the bottom panel holds the install button, the opt-out box and the close button.
 */
#include "shell/frmVelka119.h"

#include "controls/SingleInstance.h"
#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "shell/modWeb.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace
{
// A picture of a helper at a screen, drawn for the two clickable pictures.
QPixmap helperPicture(const QColor &colour, const QString &caption)
{
    // The pixmap matches the 220 by 120 label it goes on. A rounded card, a small screen on a
    // stand and a coloured circle are drawn on the left, and the caption is word-wrapped in the
    // box from x 100.
    QPixmap pix(220, 120);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(120), 2));
    p.setBrush(colour.lighter(170));
    p.drawRoundedRect(QRectF(4, 4, 212, 112), 10, 10);
    p.setBrush(QColor(60, 70, 90));
    p.drawRoundedRect(QRectF(20, 20, 70, 48), 4, 4);
    p.drawRect(QRectF(48, 68, 14, 10));
    p.setBrush(colour);
    p.drawEllipse(QPointF(55, 44), 10, 10);
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour.darker(160));
    p.drawText(QRect(100, 12, 110, 96), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return pix;
}
} // namespace

frmVelka119 *frmVelka119::instance(QWidget *parent)
{
    // The parent counts only on the first call; later calls return the existing window whatever
    // parent they pass.
    return SingleInstance<frmVelka119>::get([parent] { return new frmVelka119(parent); });
}

bool frmVelka119::exists()
{
    return SingleInstance<frmVelka119>::exists();
}

frmVelka119::frmVelka119(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmVelka119"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("벨카119"));
    setFixedSize(TwipsToPixelsX(7890), TwipsToPixelsY(8385));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(16, 16, 494, 250);
    image1->setWordWrap(true);
    image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1->setTextFormat(Qt::RichText);
    image1->setText(QStringLiteral(
        "<div style='font-size:17pt; font-weight:bold; color:#2c66a0;'>벨카119 원격지원</div>"
        "<p style='font-size:10pt; color:#333;'>벨카119를 설치하시면 프로그램 사용 중 "
        "궁금한 점이나 문제가 생겼을 때 상담원이 인터넷을 통해 고객님의 화면을 함께 보며 "
        "바로 도와드립니다.</p>"
        "<p style='font-size:10pt; color:#333;'>1. 아래 [벨카119 지금 설치하기]를 눌러 "
        "프로그램을 내려받아 설치합니다.<br>"
        "2. 도움이 필요할 때 바탕화면의 벨카119를 실행하고 상담원에게 연락합니다.<br>"
        "3. 상담원이 알려주는 접속 번호를 입력하면 원격지원이 시작됩니다.</p>"
        "<p style='font-size:9pt; color:#777;'>원격지원은 고객님이 허락한 동안에만 "
        "연결되며, 언제든지 끊을 수 있습니다.</p>"));

    const QColor colours[2] = {QColor(44, 102, 160), QColor(60, 150, 90)};
    const QString captions[2] = {QStringLiteral("벨카119\n자세히 보기"),
                                 QStringLiteral("원격지원\n이용 안내")};
    for (int i = 0; i < 2; ++i) {
        m_picture[i] = new QLabel(this);
        m_picture[i]->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        m_picture[i]->setPixmap(helperPicture(colours[i], captions[i]));
        // Picture1 sits at x 24 and Picture2 at x 274, 250 pixels apart, both at y 290.
        m_picture[i]->setGeometry(24 + i * 250, 290, 220, 120);
        m_picture[i]->setCursor(Qt::WhatsThisCursor);
        // A label gives no click signal, so eventFilter turns a mouse release on either picture
        // into opening the info address.
        m_picture[i]->installEventFilter(this);
    }

    auto *pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop_0"));
    pnlTop->setFrameShape(QFrame::StyledPanel);
    pnlTop->setGeometry(0, 470, 526, 89);

    m_btnInstall = new QPushButton(QStringLiteral("벨카119 지금 설치하기"), pnlTop);
    m_btnInstall->setObjectName(QStringLiteral("btnInstall"));
    QFont bold(QStringLiteral("굴림"));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    m_btnInstall->setFont(bold);
    m_btnInstall->setStyleSheet(QStringLiteral("QPushButton { background: rgb(206,249,243); }"));
    m_btnInstall->setGeometry(16, 16, 200, 40);

    m_check = new QCheckBox(QStringLiteral("더이상 보지않기"), pnlTop);
    m_check->setObjectName(QStringLiteral("Check1"));
    m_check->setGeometry(232, 24, 150, 24);

    m_btnClose = new QPushButton(QStringLiteral("닫 기(&C)"), pnlTop);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setGeometry(414, 20, 96, 32);

    // Asks first; only a Yes answer opens the download address through OpenURL.
    connect(m_btnInstall, &QPushButton::clicked, this, [] {
        if (MsgYesNo(QStringLiteral("'벨카119'를 설치 하시겠습니까?")) == vbNo)
            return;
        OpenURL(Velka119DownloadURL());
    });
    // Saves under its own key, separate from the start-up notice's NoMsg, so opting out here
    // leaves that notice unchanged.
    connect(m_check, &QCheckBox::clicked, this, [this] {
        SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("NoMsg벨카119"),
                    QStringLiteral("1"));
        close();
    });
    connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);

    // Moves the window so its centre meets the centre of the primary screen's available area. With
    // no primary screen, the window keeps its default place.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

frmVelka119::~frmVelka119()
{
    // Frees the slot, so exists returns false and instance builds a new window once this one is
    // gone.
    SingleInstance<frmVelka119>::release();
}

bool frmVelka119::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == m_picture[0] || watched == m_picture[1])) {
        OpenURL(Velka119InfoURL());
        // Returning true consumes the release. Other events and other watched objects go to the
        // base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmVelka119::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window just as the close button does; other keys go to the base handler.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
