#include "controls/HCCombo.h"

#include "controls/KeyCodes.h"
#include "controls/modComboBox.h"
#include "controls/modFrmCtrl.h"

#include <cmath>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

namespace
{
// The item number a code stands for: a number within the range of a 32-bit
// value (either sign), rounded to a whole number, halves to the even
// neighbour; 0 for anything else.
int itemNumberOf(const QString &code)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    if (!re.match(code).hasMatch())
        return 0;
    const double v = code.trimmed().toDouble();
    if (std::fabs(v) > 2147483647.0)
        return 0;
    return int(std::nearbyint(v)); // the default rounding mode takes halves to even
}
} // namespace

HCCombo::HCCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    QFont f(QStringLiteral("굴림체"));
    f.setPointSizeF(9.75);
    setFont(f);
    connect(this, &QComboBox::currentIndexChanged, this, &HCCombo::onIndexChanged);
    view()->installEventFilter(this);
}

bool HCCombo::AddItem(const QString &item, int index, const QString &item2)
{
    const int pos = index < 0 ? count() : index;
    if (pos > count())
        return false;
    // A list that had no selection keeps none: a row added is not chosen.
    const int before = currentIndex();
    m_adding = true;
    insertItem(pos, item);
    QComboBox::setItemData(pos, itemNumberOf(item2), Qt::UserRole);
    m_codes.insert(pos, item2);
    if (before < 0)
        setCurrentIndex(-1);
    m_adding = false;
    m_newIndex = pos;
    return true;
}

void HCCombo::Clear()
{
    m_adding = true;
    clear();
    m_adding = false;
    m_codes.clear();
    m_currentCode.clear();
    m_newIndex = -1;
}

int HCCombo::FindCODE(const QString &code, bool moveListIndex)
{
    const int row = m_codes.indexOf(code);
    if (row >= 0 && moveListIndex)
        setListIndex(row);
    return row;
}

int HCCombo::FindItemData(int item) const
{
    for (int i = 0; i < count(); ++i) {
        if (ItemData(i) == item)
            return i;
    }
    return -1;
}

void HCCombo::SetListSize(int twipWidth, int twipHeight)
{
    CmbSetSize(this, twipWidth, twipHeight);
}

QString HCCombo::Text() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

bool HCCombo::setText(const QString &text)
{
    const int row = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0)
        return false;
    return setListIndex(row);
}

bool HCCombo::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return false;
    setCurrentIndex(index);
    m_currentCode = index >= 0 ? m_codes.value(index) : QString();
    return true;
}

void HCCombo::setList2(int index, const QString &code)
{
    if (index >= 0 && index < m_codes.size())
        m_codes[index] = code;
}

int HCCombo::ItemData(int index) const
{
    const int row = index == -2 ? currentIndex() : index;
    return QComboBox::itemData(row, Qt::UserRole).toInt();
}

void HCCombo::setItemData(int index, int item)
{
    QComboBox::setItemData(index, item, Qt::UserRole);
}

QColor HCCombo::BackColor() const
{
    return palette().color(QPalette::Base);
}

void HCCombo::setBackColor(const QColor &colour)
{
    SetInputBackground(this, colour);
}

QColor HCCombo::ForeColor() const
{
    return palette().color(QPalette::Text);
}

void HCCombo::setForeColor(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::ButtonText, colour);
    setPalette(pal);
}

void HCCombo::onIndexChanged(int index)
{
    if (m_adding)
        return;
    m_currentCode = index >= 0 ? m_codes.value(index) : QString();
    emit Click();
}

// Key-down handling shared by the closed box and its opened list; true when
// the key is used up.
bool HCCombo::handleKey(QKeyEvent *event)
{
    const int originalCode = VbKeyCodeOf(event);
    const int keyCode = RaiseKeyDown(event, [this](int &k, int &s) { emit KeyDown(k, s); });
    bool used = originalCode != 0 && keyCode == 0;
    if (m_autoTab && (keyCode == vbKeyReturn || keyCode == vbKeyRight || keyCode == vbKeyLeft)) {
        if (view()->isVisible()) {
            const int row = view()->currentIndex().row();
            hidePopup();
            if (row >= 0)
                setListIndex(row);
        }
        SendTabKey(keyCode == vbKeyLeft);
        used = true;
    }
    // The character stage comes after, as in the other input controls.
    const int typed = VbKeyAsciiOf(event);
    const int ascii = RaiseKeyPress(event, [this](int &a) { emit KeyPress(a); });
    if (typed != 0 && ascii == 0)
        used = true;
    return used;
}

void HCCombo::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void HCCombo::keyReleaseEvent(QKeyEvent *event)
{
    RaiseKeyUp(event, [this](int &k, int &s) { emit KeyUp(k, s); });
    QComboBox::keyReleaseEvent(event);
}

bool HCCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (handleKey(key))
            return true;
        // In the opened list the arrows choose the row at once, as in the
        // closed box.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            const int row =
                qBound(0, currentIndex() + (key->key() == Qt::Key_Up ? -1 : 1), count() - 1);
            if (count() > 0) {
                view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
                if (row != currentIndex())
                    setListIndex(row);
            }
            return true;
        }
    } else if (watched == view() && event->type() == QEvent::KeyRelease) {
        RaiseKeyUp(static_cast<QKeyEvent *>(event), [this](int &k, int &s) { emit KeyUp(k, s); });
    }
    return QComboBox::eventFilter(watched, event);
}

void HCCombo::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (!m_focus.enter())
        return;
    // A click opens the list by itself; by the keyboard it opens here. The
    // focus a window hands back to its control when it opens or becomes
    // active again is no entering: the list would drop down unasked.
    if (m_autoShowItem && event->reason() != Qt::MouseFocusReason &&
        event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && isVisible() && !view()->isVisible())
                showPopup();
        });
    }
}

void HCCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    m_focus.leave(event, view()->window()->isVisible());
}

void HCCombo::mouseDoubleClickEvent(QMouseEvent *event)
{
    QComboBox::mouseDoubleClickEvent(event);
    emit DblClick();
}
