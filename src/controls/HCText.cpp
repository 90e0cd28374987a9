#include "controls/HCText.h"

#include "controls/KeyCodes.h"
#include "controls/modFrmCtrl.h"
#include "data/modMsgBox.h"
#include "data/modString.h"
#include "data/Money.h"
#include "platform/Twips.h"

#include <cmath>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTime>

namespace
{
const QColor kDisabledBack(224, 224, 224);

// A number as the user may type it: optional blanks and sign, digits with
// optional thousands separators, an optional decimal part. plain gets it as
// plain decimal text ("-1234.5").
bool readNumber(const QString &text, QString *plain)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*([-+]?)((?:\\d|,)*)(?:\\.(\\d*))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    QString whole = m.captured(2);
    whole.remove(QLatin1Char(','));
    const QString frac = m.captured(3);
    if (whole.isEmpty() && frac.isEmpty())
        return false;
    *plain = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') +
             (frac.isEmpty() ? QStringLiteral("0") : frac);
    return true;
}

// The number at the start of a text, 0 when there is none.
double leadingNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?[\\d,]*(?:\\.\\d*)?"));
    QString s = re.match(text).captured(0);
    s.remove(QLatin1Char(','));
    QString plain;
    return readNumber(s, &plain) ? plain.toDouble() : 0;
}

// "#,##0.00"-style text of a plain number: rounded on its decimal digits to
// places decimals as amounts are (Money::roundedText), with or without
// thousands separators.
QString formatNumber(const QString &plain, int places, bool separators)
{
    QString s = Money::roundedText(plain, places);
    if (separators) {
        const int sign = s.startsWith(QLatin1Char('-')) ? 1 : 0;
        int dot = s.indexOf(QLatin1Char('.'));
        if (dot < 0)
            dot = s.size();
        for (int i = dot - 3; i > sign; i -= 3)
            s.insert(i, QLatin1Char(','));
    }
    return s;
}

// A number box's text with its minus sign anywhere read as plain number text
// with the sign in front; false when the rest is no number.
bool readSignedNumber(const QString &text, QString *plain)
{
    QString body = text;
    const bool negative = body.contains(QLatin1Char('-'));
    body.remove(QLatin1Char('-'));
    if (!readNumber(body, plain))
        return false;
    if (negative)
        plain->prepend(QLatin1Char('-'));
    return true;
}

QString withoutTrailingSpaces(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A number box keeping no decimals that holds a typed point.
bool typedFraction(const HCText *box)
{
    return box->AcceptType() == HCText::Number && box->DecPlace() == 0 &&
           box->text().contains(QLatin1Char('.'));
}

bool isDigitCode(int code)
{
    return code >= '0' && code <= '9';
}
} // namespace

HCText::HCText(QWidget *parent) : QLineEdit(parent)
{
    init();
}

HCText::HCText(int acceptType, QWidget *parent) : QLineEdit(parent)
{
    init();
    setAcceptType(acceptType);
}

void HCText::init()
{
    SetInputBackground(this, kInputWhite);
    connect(this, &QLineEdit::textChanged, this, &HCText::onTextChanged);
}

QString HCText::Text() const
{
    // A number box keeping no decimals reads a typed fraction rounded to the
    // whole number, as a number cell of the grids does.
    QString plain;
    if (m_acceptType == Number && (m_showSeparate || typedFraction(this)) &&
        readSignedNumber(text(), &plain))
        return formatNumber(plain, m_decPlace, false);
    return text();
}

void HCText::setText(const QString &text)
{
    QString plain;
    if (m_acceptType == Number && m_showSeparate && readSignedNumber(text, &plain)) {
        // Rounded here rather than cut by the live formatting.
        QLineEdit::setText(formatNumber(plain, m_decPlace, true));
        return;
    }
    QLineEdit::setText(text);
}

void HCText::setAcceptType(int type)
{
    m_acceptType = type;
    setAlignment(type == Number ? Qt::AlignRight | Qt::AlignVCenter
                                : Qt::AlignLeft | Qt::AlignVCenter);
    if (type == Number && text().isEmpty()) {
        setText(QStringLiteral("0"));
        m_bChanged = false;
    }
}

void HCText::setShowSeparate(bool on)
{
    m_showSeparate = on;
    QString plain;
    if (m_acceptType == Number && readNumber(text(), &plain))
        writeRaw(formatNumber(plain, 0, on));
}

void HCText::setDecPlace(int places)
{
    if (places < 0) {
        MsgPlain(QStringLiteral("음수는 설정할 수 없습니다."));
        places = 0;
    }
    m_decPlace = places;
}

void HCText::setMaxLength(int bytes)
{
    m_maxLength = qMax(0, bytes);
    QLineEdit::setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
}

void HCText::setIMEMode(int mode)
{
    m_imeMode = mode;
    setAttribute(Qt::WA_InputMethodEnabled, mode != 3);
    if (mode == 9 || mode == 10)
        SetHanModeWnd(true, this);
    else if (mode == 2 || mode == 7 || mode == 8)
        SetHanModeWnd(false, this);
}

void HCText::setPasswordChar(const QString &ch)
{
    m_passwordChar = ch.left(1);
    setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void HCText::setAppearance(int appearance)
{
    m_appearance = appearance;
    relayout();
}

void HCText::setBorderStyle(int style)
{
    m_borderStyle = style;
    setFrame(style != 0);
    relayout();
}

QColor HCText::BackColor() const
{
    return palette().color(QPalette::Base);
}

void HCText::setBackColor(const QColor &colour)
{
    SetInputBackground(this, colour);
}

QColor HCText::ForeColor() const
{
    return palette().color(QPalette::Text);
}

void HCText::setForeColor(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, colour);
    setPalette(pal);
}

void HCText::setTopMagin(int twips)
{
    m_topMagin = twips;
    relayout();
}

void HCText::setEdgeWidth(int pixels)
{
    m_edgeWidth = pixels;
    relayout();
}

void HCText::setEdgeColor(const QColor &colour)
{
    m_edgeColor = colour;
    update();
}

bool HCText::edgesShown() const
{
    return m_borderStyle == 0 && m_appearance == 0;
}

void HCText::relayout()
{
    const int w = edgesShown() ? m_edgeWidth + ((m_focus.inside() && m_edgeFocus) ? 1 : 0) : 0;
    int top = 0;
    const int heightTwips = int(PixelsToTwipsY(height(), this));
    if (heightTwips >= 2 * m_topMagin)
        top = TwipsToPixelsY(m_topMagin, this);
    setTextMargins(w, w + top, w, w + top);
    update();
}

void HCText::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!edgesShown() || m_edgeWidth <= 0)
        return;
    const bool focused = m_focus.inside() && m_edgeFocus;
    const int w = m_edgeWidth + (focused ? 1 : 0);
    QPainter p(this);
    const QColor c = focused ? m_edgeFocusColor : m_edgeColor;
    p.fillRect(0, 0, width(), w, c);
    p.fillRect(0, height() - w, width(), w, c);
    p.fillRect(0, 0, w, height(), c);
    p.fillRect(width() - w, 0, w, height(), c);
}

void HCText::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        SetInputBackground(this, isEnabled() ? kInputWhite : kDisabledBack);
}

void HCText::writeRaw(const QString &text)
{
    QLineEdit::setText(text);
}

// Typed characters pass this filter after the window has seen them; a
// refused key beeps and comes back as 0.
int HCText::filterKey(int code) const
{
    // A number box takes one point: what follows it is a fraction (rounded
    // away where the box keeps no decimals), never more whole digits. Where
    // the box shows its point already, the point key has only moved the
    // caret behind it.
    const bool point =
        code == '.' && m_acceptType == Number &&
        (!text().contains(QLatin1Char('.')) || selectedText().contains(QLatin1Char('.')));
    const bool always = code == vbKeyBack || code == vbKeyReturn ||
                        (code == '-' && m_acceptType == Number) || point;
    switch (m_acceptType) {
    case Letters:
        if (!always && !((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))) {
            QApplication::beep();
            return 0;
        }
        break;
    case Number:
    case TelNo:
    case Time:
    case DashedTen:
        if (!always && !isDigitCode(code)) {
            QApplication::beep();
            return 0;
        }
        return code;
    default:
        break;
    }
    if (m_convertCase == UpperCase || m_convertCase == LowerCase) {
        const char32_t c = char32_t(code);
        const QString s = QString::fromUcs4(&c, 1);
        const QString t = m_convertCase == UpperCase ? s.toUpper() : s.toLower();
        if (t.size() == 1)
            return t.at(0).unicode();
    }
    return code;
}

void HCText::keyPressEvent(QKeyEvent *event)
{
    // The arrows and the decimal key act before the window hears the key.
    const int originalCode = VbKeyCodeOf(event);
    bool swallow = false;
    if (originalCode == vbKeyDown || originalCode == vbKeyUp) {
        if (m_autoTab)
            SendTabKey(originalCode == vbKeyUp);
        swallow = true; // a single-line box has no use for them
    } else if ((originalCode == vbKeyDecimal || originalCode == vbKeyPeriod) && m_decPlace > 0) {
        // Behind the point shown; a box showing none takes the point typed.
        const int dot = text().indexOf(QLatin1Char('.'));
        if (dot >= 0)
            setCursorPosition(dot + 1);
    }
    if (RaiseKeyDown(event, [this](int &k, int &s) { emit KeyDown(k, s); }) == 0 &&
        originalCode != 0)
        swallow = true;

    const int typed = VbKeyAsciiOf(event);
    int ascii = RaiseKeyPress(event, [this](int &a) { emit KeyPress(a); });
    if (typed == vbKeyEscape) {
        if (ascii == 0)
            event->accept();
        else
            QLineEdit::keyPressEvent(event); // the window may close on Esc
        return;
    }
    if (typed != 0) {
        ascii = filterKey(ascii);
        event->accept();
        if (ascii == 0)
            return;
        if (ascii == vbKeyReturn) {
            // Enter never reaches the box itself.
            if (m_autoTab)
                SendTabKey(false);
            return;
        }
        if (ascii == vbKeyBack) {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QLineEdit::keyPressEvent(&back);
            return;
        }
        if (isReadOnly())
            return;
        const char32_t c = char32_t(ascii);
        m_typingKey = true;
        insert(QString::fromUcs4(&c, 1));
        m_typingKey = false;
        return;
    }
    if (swallow) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void HCText::keyReleaseEvent(QKeyEvent *event)
{
    RaiseKeyUp(event, [this](int &k, int &s) { emit KeyUp(k, s); });
    QLineEdit::keyReleaseEvent(event);
    cutToByteLimit();
}

void HCText::inputMethodEvent(QInputMethodEvent *event)
{
    QLineEdit::inputMethodEvent(event);
    // Composed Hangul arrives without key releases; it is held to the limit
    // as typed keys are.
    if (!event->commitString().isEmpty())
        cutToByteLimit();
}

void HCText::cutToByteLimit()
{
    const QString t = text();
    if (m_maxLength > 0 && !t.isEmpty() && LenB(t) > m_maxLength) {
        writeRaw(LeftB(t, m_maxLength));
        setCursorPosition(text().size());
    }
}

void HCText::onTextChanged()
{
    if (m_formatting)
        return;
    if (m_acceptType == Number && m_showSeparate) {
        const QString current = text();
        const int caret = cursorPosition();
        int excess = 0;
        if (m_decPlace > 0) {
            const int dot = current.indexOf(QLatin1Char('.'));
            if (dot >= 0)
                excess = current.size() - (dot + 1) - m_decPlace;
        }
        // A digit typed past the last decimal place is cut off; more decimals
        // pasted or dropped in are rounded, as the number they write.
        const QString work =
            excess > 0 && m_typingKey ? current.left(current.size() - excess) : current;
        // A minus sign anywhere makes the number negative, shown once in front.
        const bool negative = work.contains(QLatin1Char('-'));
        QString body = work;
        body.remove(QLatin1Char('-'));
        QString next;
        QString plain;
        const qsizetype point = m_decPlace == 0 ? body.indexOf(QLatin1Char('.')) : -1;
        if (negative && body.isEmpty())
            next = QStringLiteral("-");
        else if (point >= 0 && readNumber(body, &plain))
            // The fraction typed behind a point stays as typed until the box
            // is left; only the whole part gets its separators.
            next = (negative ? QStringLiteral("-") : QString()) +
                   formatNumber(readNumber(body.left(point), &plain) ? plain : QStringLiteral("0"),
                                0, true) +
                   body.mid(point);
        else if (readNumber(body, &plain))
            next = (negative ? QStringLiteral("-") : QString()) +
                   formatNumber(plain, m_decPlace, true);
        else
            next = (negative ? QStringLiteral("-") : QString()) + body;
        if (next != current) {
            int pos;
            if (next.size() > current.size())
                pos = (!current.contains(QLatin1Char('.')) && m_decPlace > 0) ? caret : caret + 1;
            else if (next.size() == current.size())
                pos = caret;
            else
                pos = excess > 0 ? caret : qMax(0, caret - 1);
            m_formatting = true;
            writeRaw(next);
            m_formatting = false;
            setCursorPosition(qBound(0, pos, next.size()));
        }
    }
    m_bChanged = true;
    emit Change();
}

void HCText::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!m_focus.enter())
        return;
    m_bChanged = false;
    if (m_edgeFocus)
        relayout();
    selectAll();
    if (m_imeMode != 0)
        setIMEMode(m_imeMode);
    emit GotFocus();
}

void HCText::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_focus.leave(event)) {
        if (!m_focus.inside() && m_edgeFocus)
            relayout();
        return;
    }
    if (m_edgeFocus)
        relayout();

    QString t = withoutTrailingSpaces(text());
    if (t != text())
        writeRaw(t);
    if (m_acceptType == Number) {
        // A typed fraction is shown rounded, as it is read.
        if (typedFraction(this)) {
            const QString read = Text();
            if (read != text())
                setText(read);
        }
        if (leadingNumber(text()) == 0 && text() != QLatin1String("0"))
            writeRaw(QStringLiteral("0"));
    } else {
        if (!text().isEmpty()) {
            QString formatted = text();
            if (m_acceptType == TelNo)
                formatted = FormatTelNo(formatted);
            else if (m_acceptType == Time)
                formatted = FormatTime(formatted);
            else if (m_acceptType == DashedTen)
                formatted = FormatDashedTen(formatted);
            if (formatted != text())
                writeRaw(formatted);
        }
        const int bytes = LenB(text());
        if (m_maxLength > 0 && !text().isEmpty() && bytes > m_maxLength) {
            MsgInfo(QStringLiteral("최대 입력 길이를 초과하였습니다. 입력된 자료는 길이에 맞게 "
                                   "자동으로 짤립니다.\r\n\r\n현재 입력된 길이는 ") +
                        QString::number(bytes) + QStringLiteral(" 이며, 최대입력 길이는 ") +
                        QString::number(m_maxLength) +
                        QStringLiteral(" 입니다.\r\n(한글은 한 글자당 길이가 2입니다.)"),
                    QStringLiteral("입력길이 초과"));
            writeRaw(LeftB(text(), m_maxLength));
        }
    }
    emit LostFocus();
}

void HCText::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void HCText::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit DblClick();
}

QString HCText::FormatTime(const QString &sTime)
{
    QString result;
    switch (sTime.size()) {
    case 1:
    case 2: {
        bool ok = false;
        const int v = sTime.trimmed().toInt(&ok);
        result = (ok ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : sTime) +
                 QStringLiteral(":00");
        break;
    }
    case 4:
        result = sTime.left(2) + QLatin1Char(':') + sTime.right(2);
        break;
    case 5:
        result = sTime.at(2) == QLatin1Char(':')
                     ? sTime
                     : sTime.left(2) + QLatin1Char(':') + sTime.right(2);
        break;
    default:
        return QString();
    }
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const auto m = re.match(result);
    if (m.hasMatch()) {
        const int h = m.captured(1).toInt();
        const int min = m.captured(2).toInt();
        if (h < 24 && min < 60)
            return QTime(h, min).toString(QStringLiteral("HH:mm"));
    }
    MsgInfo(QStringLiteral("[") + result +
            QStringLiteral("]는 시간형식이 아닙니다.(00:00~23:59)\r\n시:분 방식으로 "
                           "입력하세요.\r\n예) 14:25 또는 1425\r\n     01:05 또는 0105"));
    return QString();
}

// Telephone numbers grouped by their area code: "02" 2-3/4-4, "0505" 4-3-4,
// other numbers beginning with 0 of 9 or more digits 3-3/4-4, the rest with
// the last four digits apart. Dashes and brackets typed in are dropped first.
QString HCText::FormatTelNo(const QString &text)
{
    if (text.size() <= 5)
        return text;
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    }
    if (digits.size() <= 4)
        return digits;
    int area = 0;
    if (digits.startsWith(QLatin1String("02")))
        area = 2;
    else if (digits.startsWith(QLatin1String("0505")))
        area = 4;
    else if (digits.startsWith(QLatin1Char('0')) && digits.size() >= 9)
        area = 3;
    if (area == 0)
        return digits.left(digits.size() - 4) + QLatin1Char('-') + digits.right(4);
    const int middle = digits.size() - area - 4;
    // Too short for a middle group: the digits stay as typed.
    if (middle <= 0)
        return digits;
    return digits.left(area) + QLatin1Char('-') + digits.mid(area, middle) + QLatin1Char('-') +
           digits.right(4);
}

// "000-000-0000": zero-padded to ten digits, extra digits in the first group.
QString HCText::FormatDashedTen(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('-'));
    static const QRegularExpression digitsOnly(QStringLiteral("^\\s*\\d+\\s*$"));
    if (!digitsOnly.match(digits).hasMatch())
        return text;
    digits = digits.trimmed();
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    digits = digits.rightJustified(10, QLatin1Char('0'));
    const int n = digits.size();
    return digits.left(n - 7) + QLatin1Char('-') + digits.mid(n - 7, 3) + QLatin1Char('-') +
           digits.right(4);
}
