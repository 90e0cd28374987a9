/*
 * Builds a one-date input from a DateBox and a CalendarButton placed side by side. Nearly every
 * property and the key and Change signals are passed straight through to the box, which also
 * serves as the focus proxy. The button opens the calendar, whose answer replaces the box's raw
 * text, and DateClick is emitted only when that text actually changed. resizeEvent lays out the
 * two parts in twips.
 */
#include "controls/HCDate.h"

#include "controls/DateBox.h"
#include "controls/FrmCalendar.h"
#include "platform/Twips.h"

HCDate::HCDate(QWidget *parent) : QWidget(parent)
{
    m_box = new DateBox(this);
    m_box->setObjectName(QStringLiteral("meDate"));
    m_button = new CalendarButton(this);
    m_button->setObjectName(QStringLiteral("cmdCaln"));
    setFocusProxy(m_box);
    // The box is the only tab stop; a click on the button leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
    connect(m_box, &DateBox::KeyDown, this, &HCDate::KeyDown);
    connect(m_box, &DateBox::KeyPress, this, &HCDate::KeyPress);
    connect(m_box, &DateBox::KeyUp, this, &HCDate::KeyUp);
    connect(m_box, &DateBox::Change, this, &HCDate::Change);
    connect(m_button, &QToolButton::clicked, this, &HCDate::openCalendar);
    resize(sizeHint());
}

QSize HCDate::sizeHint() const
{
    // Designed at 1500 twips wide; the height is 330 twips, or the box's own preferred height when
    // that is taller.
    return QSize(TwipsToPixelsX(1500, this),
                 qMax(TwipsToPixelsY(330, this), m_box->sizeHint().height()));
}

void HCDate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The button keeps 285 twips on the right after a 30-twip gap, and the box takes the rest;
    // qMax keeps the box width at 0 rather than negative when the control is narrower than button
    // plus gap.
    const int buttonWidth = TwipsToPixelsX(285, this);
    const int gap = TwipsToPixelsX(30, this);
    const int boxWidth = qMax(0, width() - buttonWidth - gap);
    m_box->setGeometry(0, 0, boxWidth, height());
    m_button->setGeometry(boxWidth + gap, 0, buttonWidth, height());
}

QString HCDate::Text() const
{
    return m_box->Text();
}

void HCDate::setText(const QString &text)
{
    m_box->setText(text);
}

void HCDate::ToDay()
{
    m_box->ToDay();
}

bool HCDate::AllowEmpty() const
{
    return m_box->AllowEmpty();
}

void HCDate::setAllowEmpty(bool on)
{
    m_box->setAllowEmpty(on);
}

bool HCDate::AutoTab() const
{
    return m_box->AutoTab();
}

void HCDate::setAutoTab(bool on)
{
    m_box->setAutoTab(on);
}

bool HCDate::FocusEffect() const
{
    return m_box->FocusEffect();
}

void HCDate::setFocusEffect(bool on)
{
    m_box->setFocusEffect(on);
}

QColor HCDate::FocusEffectParam() const
{
    return m_box->FocusEffectParam();
}

void HCDate::setFocusEffectParam(const QColor &colour)
{
    m_box->setFocusEffectParam(colour);
}

QColor HCDate::BackColor() const
{
    return m_box->BackColor();
}

void HCDate::setBackColor(const QColor &colour)
{
    m_box->setBackColor(colour);
}

void HCDate::openCalendar()
{
    // The raw text before the calendar opens is kept so DateClick fires only when the pick
    // actually changed it.
    const QString before = m_box->rawText();
    const QString answer = FrmCalendar::Pick(m_box, m_button->height(), before);
    // An empty answer leaves the box empty.
    if (answer.isEmpty())
        m_box->setRawText(QString());
    else
        m_box->setRawText(answer);
    // focusBack runs on the box after the calendar has closed and before DateClick is emitted.
    m_box->focusBack();
    if (answer != before)
        emit DateClick();
}
