/*
 * Builds the dialog shown when the program closes: four picture buttons along its bottom edge and
 * a painted background that shows either a supplied picture or a bold two-line question. Each
 * button draws its own picture from choicePicture above its caption. A click stores the button's
 * index, which follows the frmMsgBackUp::Choice order, in m_result through choose and then accepts
 * the dialog. The local-backup button is the default and takes focus on every show, so Enter picks
 * it unless the user moves focus first.
 */
#include "office/frmMsgBackUp.h"

#include "controls/ButtonKeys.h"
#include "platform/Twips.h"

#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace
{
// A small picture of the button's job, drawn so that no image file is needed.
QPixmap choicePicture(int index)
{
    // A transparent 28×28 canvas, so only the drawn shape covers the button face.
    QPixmap pix(28, 28);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Indexed by the choice index, so index must lie in 0..3, the range of the four buttons.
    const QColor colours[4] = {QColor(40, 110, 200), QColor(40, 150, 80), QColor(200, 120, 30),
                               QColor(150, 150, 150)};
    // The outline is the fill colour darkened by a factor of 1.3.
    p.setPen(QPen(colours[index].darker(130), 2));
    p.setBrush(colours[index]);
    switch (index) {
    case 0: // server: a tower
        p.drawRoundedRect(7, 2, 14, 24, 2, 2);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(10, 8, 18, 8);
        p.drawLine(10, 13, 18, 13);
        break;
    case 1: // local disk
        p.drawRoundedRect(2, 8, 24, 13, 3, 3);
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(20, 15), 2, 2);
        break;
    case 2: // leave: an arrow out of a door
        p.drawRect(3, 3, 12, 22);
        p.setPen(QPen(colours[index].darker(150), 3));
        p.drawLine(12, 14, 25, 14);
        p.drawLine(20, 9, 25, 14);
        p.drawLine(20, 19, 25, 14);
        break;
    default: // cancel: a cross
        p.setPen(QPen(colours[index].darker(130), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(6, 6, 22, 22);
        p.drawLine(22, 6, 6, 22);
        break;
    }
    return pix;
}
// A push button with its picture above its caption, so that the caption has
// the button's whole width.
class PictureButton : public QPushButton
{
public:
    PictureButton(const QPixmap &picture, const QString &caption, QWidget *parent)
        : QPushButton(caption, parent), m_picture(picture)
    {
    }

    QSize sizeHint() const override
    {
        const QFontMetrics fm = fontMetrics();
        // The wider of the picture and the caption, plus padding on both sides; a 28-pixel picture
        // and a 60-pixel caption give 60 + 8 = 68.
        const int w = qMax(m_picture.width(), fm.horizontalAdvance(text())) + 2 * kPad;
        // Picture, gap and one text line stacked, plus padding above and below: 28 + 2 + line
        // height + 8.
        const int h = m_picture.height() + kGap + fm.height() + 2 * kPad;
        return {w, h};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Text and icon are cleared so that the style draws only the button face; picture and
        // caption are painted by hand below it.
        option.text.clear();
        option.icon = QIcon();
        p.drawControl(QStyle::CE_PushButton, option);
        const int textHeight = fontMetrics().height();
        // Centres the block of picture, gap and text line vertically; with height 53 and a
        // 15-pixel line, top = (53 − 28 − 2 − 15) / 2 = 4.
        const int top = (height() - m_picture.height() - kGap - textHeight) / 2;
        p.drawPixmap((width() - m_picture.width()) / 2, top, m_picture);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        // TextShowMnemonic makes an '&' in a caption show as an underlined access key instead of a
        // literal character.
        p.drawText(QRect(0, top + m_picture.height() + kGap, width(), textHeight),
                   Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    }

private:
    static constexpr int kPad = 4;
    static constexpr int kGap = 2;
    QPixmap m_picture;
};
} // namespace

frmMsgBackUp::frmMsgBackUp(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMsgBackUp"));
    setWindowTitle(QStringLiteral("데이터 백업"));
    // The size must be fixed before the loop, because each button's top is computed from height().
    setFixedSize(TwipsToPixelsX(6510), TwipsToPixelsY(3450));
    const char *captions[4] = {"서버 백업", "로컬 백업", "백업 없이 종료", "취소"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new PictureButton(choicePicture(i), QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdResult_%1").arg(i));
        const int w = TwipsToPixelsX(1620);
        const int h = TwipsToPixelsY(795);
        // Buttons sit edge to edge from x = 1, each w wide, with their bottoms one pixel above the
        // dialog's bottom edge.
        b->setGeometry(1 + i * w, height() - h - 1, w, h);
        // With autoDefault off, a button does not become the default merely by taking focus; the
        // default set below stays put.
        b->setAutoDefault(false);
        // i is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [this, i] { choose(i); });
        m_buttons[i] = b;
    }
    m_buttons[LocalBackup]->setDefault(true);
    // Enter presses the focused button; the window opens on the default one.
    EnterPressesFocusedButton(this);
}

void frmMsgBackUp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base handler so that focus lands on the local-backup button each time the
    // window appears.
    m_buttons[LocalBackup]->setFocus(Qt::ActiveWindowFocusReason);
}

void frmMsgBackUp::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void frmMsgBackUp::choose(int index)
{
    // Set before accept(), so result() read after exec() returns sees it; closing the window
    // another way leaves Cancel.
    m_result = index;
    accept();
}

void frmMsgBackUp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Dark grey first, so any area a smaller picture does not cover stays dark.
    p.fillRect(rect(), QColor(64, 64, 64));
    if (!m_picture.isNull()) {
        // The picture is drawn unscaled at the top left and replaces the question text entirely.
        p.drawPixmap(0, 0, m_picture);
        return;
    }
    p.setPen(Qt::white);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    p.setFont(f);
    p.drawText(QRect(16, 24, width() - 32, 120), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("프로그램을 종료합니다.\n종료하기 전에 데이터를 백업하시겠습니까?"));
}
