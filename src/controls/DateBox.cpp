#include "controls/DateBox.h"

#include "controls/KeyCodes.h"
#include "controls/modDate.h"
#include "controls/modFrmCtrl.h"
#include "platform/AppContext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace
{
const QColor kWhite(255, 255, 255);

// After a refused leaving by a mouse click, the click itself must not go on
// to press the button or pick the row it landed on. This filter swallows the
// press that is being delivered and lets go once the event loop is back.
class ClickSwallower : public QObject
{
public:
    explicit ClickSwallower(QWidget *box) : m_box(box)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        return w && m_box && w != m_box && !m_box->isAncestorOf(w);
    }

private:
    QPointer<QWidget> m_box;
};
} // namespace

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("0000-00-00;_"));
    applyBackground(kWhite);
    connect(this, &QLineEdit::textChanged, this, &DateBox::Change);
}

void DateBox::setRawText(const QString &raw)
{
    if (raw == kEmptyDateMask || raw.isEmpty())
        clear();
    else
        QLineEdit::setText(raw);
}

bool DateBox::holdsDate() const
{
    return IsDateText(rawText());
}

QString DateBox::Text() const
{
    return isEmptyBox() ? QString() : rawText();
}

void DateBox::setText(const QString &text)
{
    const QString laid = LayDateText(text);
    if (laid.isEmpty())
        clear();
    else
        QLineEdit::setText(laid);
}

void DateBox::ToDay()
{
    QLineEdit::setText(DateText(Clock::today()));
}

void DateBox::addDays(int days)
{
    const QDate d = ParseDateText(rawText());
    if (d.isValid())
        QLineEdit::setText(DateText(d.addDays(days)));
}

QColor DateBox::BackColor() const
{
    return palette().color(QPalette::Base);
}

void DateBox::setBackColor(const QColor &colour)
{
    applyBackground(colour);
}

void DateBox::applyBackground(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour);
    setPalette(pal);
}

bool DateBox::mayLeave() const
{
    return (isEmptyBox() && m_allowEmpty) || holdsDate();
}

bool DateBox::checkLeave()
{
    if (mayLeave())
        return true;
    ShowDateInputError();
    return false;
}

void DateBox::enter()
{
    if (m_focusEffect)
        applyBackground(m_focusEffectParam);
    if (!holdsDate() && !m_allowEmpty)
        ToDay();
    // Digits typed now overwrite the date from its first place on.
    setCursorPosition(0);
}

void DateBox::focusBack()
{
    const bool wasInside = m_inside;
    // The window may not be active again yet after the dialog closed.
    if (!window()->isActiveWindow())
        window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    if (wasInside)
        enter();
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_inside)
        return;
    m_inside = true;
    enter();
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A message or menu coming up, or the window going away, is no leaving.
    if (!m_inside || event->reason() == Qt::ActiveWindowFocusReason ||
        event->reason() == Qt::PopupFocusReason || !window()->isVisible())
        return;
    if (m_focusEffect)
        applyBackground(kWhite);
    if (mayLeave()) {
        m_inside = false;
        return;
    }
    ShowDateInputError();
    if (m_focusEffect)
        applyBackground(m_focusEffectParam);
    if (event->reason() == Qt::MouseFocusReason)
        new ClickSwallower(this);
    // Still inside: coming back does not fill in today over the typed text.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

bool DateBox::focusNextPrevChild(bool next)
{
    if (hasFocus() && isVisible() && !checkLeave())
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const int originalCode = VbKeyCodeOf(event);
    int keyCode = originalCode;
    int shift = VbShiftOf(event->modifiers());
    if (keyCode != 0)
        emit KeyDown(keyCode, shift);
    if (originalCode != 0 && keyCode == 0) {
        event->accept();
        return;
    }
    if (m_autoTab && (keyCode == vbKeyDown || keyCode == vbKeyUp)) {
        SendTabKey(keyCode == vbKeyUp);
        event->accept();
        return;
    }
    const int originalAscii = VbKeyAsciiOf(event);
    int ascii = originalAscii;
    if (ascii != 0) {
        emit KeyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
        if (ascii == vbKeyReturn && m_autoTab) {
            SendTabKey(false);
            event->accept();
            return;
        }
        if (ascii != originalAscii && ascii >= '0' && ascii <= '9') {
            // The box works in overtype: the digit replaces the one at the caret.
            insert(QString(QChar(ascii)));
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::keyReleaseEvent(QKeyEvent *event)
{
    int keyCode = VbKeyCodeOf(event);
    int shift = VbShiftOf(event->modifiers());
    if (keyCode != 0)
        emit KeyUp(keyCode, shift);
    QLineEdit::keyReleaseEvent(event);
}

namespace
{
QIcon calendarIcon()
{
    QPixmap pm(15, 17);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(0, 2, 14, 14);
    p.fillRect(1, 3, 13, 4, QColor(200, 40, 40));
    p.setPen(QColor(150, 150, 150));
    for (int y = 9; y < 16; y += 3)
        p.drawLine(2, y, 12, y);
    p.setPen(QColor(60, 60, 60));
    p.drawLine(4, 0, 4, 3);
    p.drawLine(10, 0, 10, 3);
    return QIcon(pm);
}
} // namespace

CalendarButton::CalendarButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setIcon(calendarIcon());
    setIconSize(QSize(15, 17));
    setToolTip(QStringLiteral("날짜 선택"));
}

DayUpDown::DayUpDown(QWidget *parent) : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    for (QToolButton *b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

void DayUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}
