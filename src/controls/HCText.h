#pragma once

#include "controls/InputControl.h"

#include <QColor>
#include <QLineEdit>

// The typed single-line input box of the entry windows. Beside any text it
// takes numbers (live thousands separators, fixed decimals), letters,
// telephone numbers, times and dashed ten-digit numbers; it limits its length
// in CP949 bytes, colours itself while focused, moves the focus on Enter and
// the vertical arrows, and tells whether its text changed since it got the
// focus. Key events carry their codes by reference: a handler may change a
// code or set it to 0 to cancel the key.
class HCText : public QLineEdit
{
    Q_OBJECT
public:
    enum AcceptKind { AnyText = 0, Number = 1, Letters = 2, TelNo = 3, Time = 4, DashedTen = 5 };
    enum CaseKind { NoCase = 0, UpperCase = 1, LowerCase = 2 };

    explicit HCText(QWidget *parent = nullptr);
    explicit HCText(int acceptType, QWidget *parent = nullptr);

    // A number box with separators reads as the plain number ("1,234.50"
    // reads 1234.50) and shows a number written to it with separators,
    // rounded to its decimals; any other box reads and takes its text as is.
    QString Text() const;
    void setText(const QString &text);

    int AcceptType() const { return m_acceptType; }
    // Also aligns the box (numbers to the right) and shows "0" in an empty
    // number box, as the box is set up.
    void setAcceptType(int type);
    int ConvertCase() const { return m_convertCase; }
    void setConvertCase(int mode) { m_convertCase = mode; }
    bool ShowSeparate() const { return m_showSeparate; }
    void setShowSeparate(bool on);
    int DecPlace() const { return m_decPlace; }
    // A negative count is refused with a message and stored as 0.
    void setDecPlace(int places);
    // Limit in CP949 bytes (a Hangul syllable counts 2); 0 = none.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int bytes);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    // The text changed since the box last got the focus.
    bool bChanged() const { return m_bChanged; }
    // Input-method mode: 0 no control, 10 Hangul, 8 alphanumeric, 3 disabled.
    int IMEMode() const { return m_imeMode; }
    void setIMEMode(int mode);
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString &ch);
    bool AutoTab() const { return m_autoTab; }
    void setAutoTab(bool on) { m_autoTab = on; }
    int Appearance() const { return m_appearance; }
    void setAppearance(int appearance);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    bool FocusEffect() const { return m_focus.effect; }
    void setFocusEffect(bool on) { m_focus.effect = on; }
    QColor FocusEffectParam() const { return m_focus.effectColour; }
    void setFocusEffectParam(const QColor &colour) { m_focus.effectColour = colour; }
    // The background shown now.
    QColor BackColor() const;
    void setBackColor(const QColor &colour);
    QColor ForeColor() const;
    void setForeColor(const QColor &colour);
    // Vertical inset of the text, in twips.
    int TopMagin() const { return m_topMagin; }
    void setTopMagin(int twips);
    int SelStart() const { return cursorPosition(); }
    void setSelStart(int pos) { setCursorPosition(pos); }
    // The flat frame drawn when the box has neither border nor 3-D look.
    int EdgeWidth() const { return m_edgeWidth; }
    void setEdgeWidth(int pixels);
    QColor EdgeColor() const { return m_edgeColor; }
    void setEdgeColor(const QColor &colour);
    bool EdgeFocus() const { return m_edgeFocus; }
    void setEdgeFocus(bool on) { m_edgeFocus = on; }
    QColor EdgeFocusColor() const { return m_edgeFocusColor; }
    void setEdgeFocusColor(const QColor &colour) { m_edgeFocusColor = colour; }
    // Free text the window keeps with the box (the code of what it names).
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // "9" → "09:00", "1425" → "14:25", "14:25" kept; an impossible time is
    // reported and gives "", as does any other length (without a message).
    QString FormatTime(const QString &sTime);

signals:
    void KeyPress(int &KeyAscii);
    void KeyDown(int &KeyCode, int &Shift);
    void KeyUp(int &KeyCode, int &Shift);
    void Change();
    void Click();
    void DblClick();
    void GotFocus();
    // After the box's own leaving step, so the text is already reformatted.
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init();
    void onTextChanged();
    void cutToByteLimit();
    int filterKey(int keyAscii) const;
    void writeRaw(const QString &text);
    void relayout();
    bool edgesShown() const;
    static QString FormatTelNo(const QString &text);
    static QString FormatDashedTen(const QString &text);

    int m_acceptType = AnyText;
    int m_convertCase = NoCase;
    bool m_showSeparate = false;
    int m_decPlace = 0;
    int m_maxLength = 0;
    bool m_bChanged = false;
    int m_imeMode = 0;
    QString m_passwordChar;
    bool m_autoTab = true;
    int m_appearance = 1;
    int m_borderStyle = 1;
    int m_topMagin = 0;
    int m_edgeWidth = 1;
    QColor m_edgeColor = Qt::white;
    bool m_edgeFocus = false;
    QColor m_edgeFocusColor = Qt::white;
    QString m_tag;

    bool m_formatting = false; // the box rewrites its own text
    bool m_typingKey = false;  // the text changes by one typed character
    InputFocus m_focus{this};
};
