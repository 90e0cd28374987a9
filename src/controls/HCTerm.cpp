/*
 * Builds a period input from two DateBox instances, each with DayUpDown arrows and a
 * CalendarButton, and a presets button between the two halves. The constructor builds both halves
 * in one loop and connects the key and Change signals of both boxes to the same HCTerm signals.
 * resizeEvent computes the layout in twips and stores the two frame rectangles that paintEvent
 * outlines. ToDay, ThisMonth, ThisYear and the presets dialog write both boxes, and each property
 * setter keeps its own copy of the value and passes it on to both boxes.
 */
#include "controls/HCTerm.h"

#include "controls/DateBox.h"
#include "controls/FrmCalendar.h"
#include "controls/FrmEasyDate.h"
#include "controls/modDate.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

HCTerm::HCTerm(QWidget *parent) : QWidget(parent)
{
    for (int i = 0; i < 2; ++i) {
        m_box[i] = new DateBox(this);
        m_box[i]->setObjectName(QStringLiteral("meDate_%1").arg(i));
        // Both boxes start out at today.
        m_box[i]->ToDay();
        connect(m_box[i], &DateBox::KeyDown, this, &HCTerm::KeyDown);
        connect(m_box[i], &DateBox::KeyPress, this, &HCTerm::KeyPress);
        connect(m_box[i], &DateBox::KeyUp, this, &HCTerm::KeyUp);
        connect(m_box[i], &DateBox::Change, this, &HCTerm::Change);

        m_upDown[i] = new DayUpDown(this);
        m_upDown[i]->setObjectName(QStringLiteral("udMvDay_%1").arg(i));
        // i is captured by value, so each pair of arrows steps only its own box.
        connect(m_upDown[i], &DayUpDown::stepped, this, [this, i](int days) {
            // An empty or partly typed box stays as it is.
            m_box[i]->addDays(days);
        });

        m_calendar[i] = new CalendarButton(this);
        m_calendar[i]->setObjectName(QStringLiteral("cmdCaln_%1").arg(i));
        connect(m_calendar[i], &QToolButton::clicked, this, [this, i] { openCalendar(i); });
    }
    m_presets = new QToolButton(this);
    m_presets->setObjectName(QStringLiteral("cmdAdvn"));
    m_presets->setText(QStringLiteral("▼"));
    m_presets->setFocusPolicy(Qt::NoFocus);
    m_presets->setAutoFillBackground(true);
    QPalette pal = m_presets->palette();
    pal.setColor(QPalette::Button, QColor(192, 255, 192));
    m_presets->setPalette(pal);
    connect(m_presets, &QToolButton::clicked, this, &HCTerm::openPresets);

    // The boxes are the only tab stops; a click on an arrow or a button leaves
    // the focus where it is.
    setFocusProxy(m_box[0]);
    setFocusPolicy(Qt::TabFocus);
    // Tab goes from the start box to the end box.
    setTabOrder(m_box[0], m_box[1]);
    resize(sizeHint());
}

QSize HCTerm::sizeHint() const
{
    // Designed at 3960 twips wide; the height is at least 390 twips, or the box height plus 4
    // pixels when that is more.
    return QSize(TwipsToPixelsX(3960, this),
                 qMax(TwipsToPixelsY(390, this), m_box[0]->sizeHint().height() + 4));
}

void HCTerm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double w = PixelsToTwipsX(width(), this);
    const double h = PixelsToTwipsY(height(), this);
    const double advance = 240;
    // The total width is half + 240 + half + 60, so at 3960 twips each half is 1830 and the
    // designed box width is 1830 - 240 - 285 - 120 = 1185; the 120 is four 30-twip insets.
    const double half = (w - advance - 60) / 2;
    // The dates are never cut: a narrower control than designed takes the
    // room from the arrows and the calendar button.
    double boxWidth = half - 240 - 285 - 120;
    double arrowsWidth = 240;
    double calendarWidth = 285;
    const QFontMetrics fm(m_box[0]->font());
    const int frame =
        m_box[0]->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_box[0]);
    const QMargins margins = m_box[0]->textMargins();
    // The smallest box that still shows "0000-00-00" whole: the text width in the box font, plus
    // both frames, 6 pixels and the text margins, converted to twips.
    const double need = PixelsToTwipsX(fm.horizontalAdvance(QStringLiteral("0000-00-00")) +
                                           2 * frame + 6 + margins.left() + margins.right(),
                                       this);
    if (boxWidth < need) {
        // The arrows and the calendar button share what is left in their designed 240:525 ratio;
        // with half 1000 and need 700, buttons is 180, the arrows get about 82 and the button
        // about 98, and the box keeps exactly 700; once buttons reaches 0, the box gets the whole
        // half - 120.
        const double buttons = std::max(0.0, half - 120 - need);
        arrowsWidth = buttons * 240 / 525;
        calendarWidth = buttons - arrowsWidth;
        boxWidth = half - 120 - buttons;
    }
    for (int i = 0; i < 2; ++i) {
        // The second frame starts after the presets button and a 30-twip gap on each side of it.
        const double frameLeft = i == 0 ? 0 : advance + half + 60;
        m_frame[i] = TwipsRect(frameLeft, 0, half, h, this);
        const double boxLeft = frameLeft + 30;
        const double boxHeight = h - 60;
        m_box[i]->setGeometry(TwipsRect(boxLeft, 30, boxWidth, boxHeight, this));
        const double arrowsLeft = boxLeft + boxWidth + 30;
        m_upDown[i]->setGeometry(TwipsRect(arrowsLeft, 30, arrowsWidth, boxHeight, this));
        m_calendar[i]->setGeometry(
            TwipsRect(arrowsLeft + arrowsWidth + 30, 30, calendarWidth, boxHeight, this));
    }
    // The presets button fills the full height, 30 twips to the right of the first frame.
    m_presets->setGeometry(TwipsRect(half + 30, 0, advance, h, this));
}

void HCTerm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    for (const QRect &r : m_frame)
        p.drawRect(r.adjusted(0, 0, -1, -1));
}

QString HCTerm::Text1() const
{
    return m_box[0]->Text();
}

void HCTerm::setText1(const QString &text)
{
    m_box[0]->setText(text);
}

QString HCTerm::Text2() const
{
    return m_box[1]->Text();
}

void HCTerm::setText2(const QString &text)
{
    m_box[1]->setText(text);
}

void HCTerm::ToDay()
{
    m_box[0]->ToDay();
    // The end box copies the start box's raw text, so both show the same text.
    m_box[1]->setRawText(m_box[0]->rawText());
}

void HCTerm::ThisMonth()
{
    const QDate today = Clock::today();
    m_box[0]->setText(DateText(QDate(today.year(), today.month(), 1)));
    m_box[1]->setText(DateText(today));
}

void HCTerm::ThisYear()
{
    const QDate today = Clock::today();
    m_box[0]->setText(DateText(QDate(today.year(), 1, 1)));
    m_box[1]->setText(DateText(today));
}

void HCTerm::setAllowEmpty(bool on)
{
    m_allowEmpty = on;
    for (DateBox *b : m_box)
        b->setAllowEmpty(on);
}

void HCTerm::setAutoTab(bool on)
{
    m_autoTab = on;
    for (DateBox *b : m_box)
        b->setAutoTab(on);
}

void HCTerm::setFocusEffect(bool on)
{
    m_focusEffect = on;
    for (DateBox *b : m_box)
        b->setFocusEffect(on);
}

void HCTerm::setFocusEffectParam(const QColor &colour)
{
    m_focusEffectParam = colour;
    for (DateBox *b : m_box)
        b->setFocusEffectParam(colour);
}

void HCTerm::openCalendar(int index)
{
    DateBox *box = m_box[index];
    // Compared with the answer below, so DateClick fires only when the calendar changed this box.
    const QString before = box->rawText();
    const QString answer = FrmCalendar::Pick(box, m_calendar[index]->height(), before);
    box->setRawText(answer);
    box->focusBack();
    if (answer != before)
        emit DateClick();
}

void HCTerm::openPresets()
{
    FrmEasyDate dialog(window());
    dialog.setText1(m_box[0]->rawText());
    dialog.setText2(m_box[1]->rawText());
    // The dialog covers the control rather than opening below it.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // spare is how much wider the dialog is than the control; with a 400-pixel dialog and a
    // 300-pixel control, case 1 moves it 100 pixels left and case 2 moves it 50.
    const int spare = dialog.width() - width();
    switch (m_easyDateShowPos) {
    case 0:
        dialog.move(origin);
        break;
    case 1:
        dialog.move(origin.x() - spare, origin.y());
        break;
    case 2:
        dialog.move(origin.x() - spare / 2, origin.y());
        break;
    default:
        break;
    }
    dialog.exec();
    // Both boxes are overwritten only when the dialog reports OK, and this path emits no
    // DateClick; in every case the start box is called to take the focus back afterwards.
    if (dialog.OK()) {
        m_box[0]->setRawText(dialog.Text1());
        m_box[1]->setRawText(dialog.Text2());
    }
    m_box[0]->focusBack();
}
