/*
 * The masked date box and its two helper buttons. DateBox keeps the focus while its text is not a
 * date: focusNextPrevChild refuses Tab, and focusOutEvent shows the error and sets the focus back
 * after the event loop turns. After a mouse click elsewhere, it also uses a ClickSwallower to eat
 * that click. Key handling first passes keys through the KeyDown/KeyPress signals, whose handlers
 * may change or cancel them. DayUpDown turns its arrows into stepped(+1/-1).
 */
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

// After a refused leaving by a mouse click, the click itself must not go on
// to press the button or pick the row it landed on. This filter swallows the
// press that is being delivered and lets go once the event loop is back.
class ClickSwallower : public QObject
{
public:
    // Filters every event of the application until the next turn of the event loop, when
    // deleteLater removes it. Only the press already in flight is affected.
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
        // Swallows a press on any widget other than the box or its children. Once the box is gone,
        // the QPointer is null and nothing is swallowed.
        return w && m_box && w != m_box && !m_box->isAncestorOf(w);
    }

private:
    QPointer<QWidget> m_box;
};
} // namespace

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    // Mask digits are required and '_' marks an unfilled place, so the box always shows ten
    // characters.
    setInputMask(QStringLiteral("0000-00-00;_"));
    SetInputBackground(this, kInputWhite);
    connect(this, &QLineEdit::textChanged, this, &DateBox::Change);
}

void DateBox::setRawText(const QString &raw)
{
    // Both the all-placeholder text and an empty string clear the box rather than being typed in.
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
    // With the mask, text() drops the blanks, so an empty box reads as just the two separators
    // "--".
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
    // A partly typed text does not parse as a valid date, so nothing moves.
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
    SetInputBackground(this, colour);
}

bool DateBox::mayLeave() const
{
    // Leaving is allowed when the box is empty and empty is allowed, or when it holds a full date.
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
    // An empty or partly typed box is replaced by today, unless empty is allowed.
    if (!holdsDate() && !m_allowEmpty)
        ToDay();
    // Digits typed now overwrite the date from its first place on.
    setCursorPosition(0);
}

void DateBox::focusBack()
{
    // Read before setFocus, because the focus-in that setFocus triggers goes through
    // m_focus.enter().
    const bool wasInside = m_focus.inside();
    // The window may not be active again yet after the dialog closed.
    if (!window()->isActiveWindow())
        window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    if (wasInside) {
        m_focus.stay();
        enter();
    }
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_focus.enter())
        enter();
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Nothing happens when m_focus does not count this as leaving or the content may be left.
    if (!m_focus.leave(event) || mayLeave())
        return;
    ShowDateInputError();
    m_focus.stay();
    // Only a mouse click needs swallowing; keyboard moves were already refused.
    if (event->reason() == Qt::MouseFocusReason)
        new ClickSwallower(this);
    // Still inside: coming back does not fill in today over the typed text.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Returning true claims the move was handled, so a refused Tab keeps the focus in the box.
    if (hasFocus() && isVisible() && !checkLeave())
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const int originalCode = VbKeyCodeOf(event);
    // Handlers may change the key code or set it to 0 to cancel it.
    const int keyCode = RaiseKeyDown(event, [this](int &k, int &s) { emit KeyDown(k, s); });
    // With AutoTab, Up and Down act as Shift+Tab and Tab.
    if (m_autoTab && (keyCode == vbKeyDown || keyCode == vbKeyUp)) {
        SendTabKey(keyCode == vbKeyUp);
        event->accept();
        return;
    }
    // Down was cancelled by a handler, not by the key having no code.
    const bool downCancelled = originalCode != 0 && keyCode == 0;
    const int originalAscii = VbKeyAsciiOf(event);
    const int ascii = RaiseKeyPress(event, [this](int &a) { emit KeyPress(a); });
    if (originalAscii != 0) {
        if (ascii == 0) {
            event->accept();
            return;
        }
        if (ascii == vbKeyReturn && m_autoTab) {
            SendTabKey(false);
            event->accept();
            return;
        }
        // A handler turned the key into a digit, or cancelled its down but kept its character. The
        // digit is inserted directly, since QLineEdit would type the original key.
        if ((ascii != originalAscii || downCancelled) && ascii >= '0' && ascii <= '9') {
            // The box works in overtype: the digit replaces the one at the caret.
            insert(QString(QChar(ascii)));
            event->accept();
            return;
        }
    }
    if (downCancelled) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::keyReleaseEvent(QKeyEvent *event)
{
    RaiseKeyUp(event, [this](int &k, int &s) { emit KeyUp(k, s); });
    QLineEdit::keyReleaseEvent(event);
}

namespace
{
QIcon calendarIcon()
{
    // A 15x17 pixmap: a white page with a red top band, three grey lines and two binder rings.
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
    // Auto-repeat makes a held arrow keep stepping days.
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
    // An odd height gives the extra pixel to the down arrow; for example, 21 gives up 10 and down
    // 11.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}
