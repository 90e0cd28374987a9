/*
 * A fixed-size white dialog shows the start-up notice. Its heading band and text are painted in
 * paintEvent, and its only child widgets are the opt-out check box and the close button, placed
 * below the drawn divider. Ticking the box stores "1" under Config / NoMsg for the current program
 * title and closes the dialog. The close button closes it without saving. Both paths end in
 * reject, so exec returns Rejected either way.
 */
#include "shell/frmIntroMsg.h"

#include "data/AppState.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

frmIntroMsg::frmIntroMsg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmIntroMsg"));
    setWindowTitle(QStringLiteral("안내 메시지"));
    setFixedSize(TwipsToPixelsX(7710), TwipsToPixelsY(6390));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_check = new QCheckBox(QStringLiteral("더이상 보지않기"), this);
    m_check->setObjectName(QStringLiteral("Check1"));
    m_check->setStyleSheet(QStringLiteral("QCheckBox { color: black; background: white; }"));
    m_check->setGeometry(16, 388, 160, 24);

    m_btnClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setGeometry(414, 384, 84, 28);
    m_btnClose->setDefault(true);

    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The first click ticks the box and the dialog closes at once, so the setting is saved as soon
    // as the user opts out.
    connect(m_check, &QCheckBox::clicked, this, [this] {
        SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("NoMsg"),
                    QStringLiteral("1"));
        reject();
    });
}

void frmIntroMsg::paintEvent(QPaintEvent *)
{
    // The notice itself, drawn in place of a picture file.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    // The 84-pixel band at the top holds the welcome title, and the body text starts below it at y
    // 108.
    const QRect band(0, 0, width(), 84);
    QLinearGradient g(band.topLeft(), band.bottomRight());
    g.setColorAt(0, QColor(44, 102, 160));
    g.setColorAt(1, QColor(87, 159, 174));
    p.fillRect(band, g);

    QFont title(QStringLiteral("굴림"));
    title.setPointSize(17);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(band.adjusted(24, 0, -24, 0), Qt::AlignVCenter | Qt::AlignLeft,
               g_sAppTitle + QStringLiteral("에 오신 것을 환영합니다"));

    QFont body(QStringLiteral("굴림"));
    body.setPointSize(10);
    p.setFont(body);
    p.setPen(QColor(40, 40, 40));
    const QString text = QStringLiteral(
        "· 매일의 판매와 구매는 [구매판매] 메뉴나 도구모음의 [판매등록], [구매등록]에서 "
        "입력합니다.\n\n"
        "· 상호와 사업자번호, 금액 표시 방법은 [기초관리] - [사용자등록/환경설정]에서 "
        "정합니다.\n\n"
        "· 소중한 자료는 [보조관리] - [데이터백업]으로 자주 보관하십시오. 프로그램을 "
        "끝낼 때에도 백업할 수 있습니다.\n\n"
        "· 사용 중 궁금한 점은 F1 키로 [루미엘]을 실행하거나 [원격지원]을 요청하십시오.");
    // The text box runs from y 108 to 368. It ends just above the divider at y 372 and the widgets
    // at y 384 and 388.
    p.drawText(QRect(28, 108, width() - 56, 260), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               text);
    p.setPen(QColor(220, 220, 220));
    p.drawLine(16, 372, width() - 16, 372);
}
