#pragma once

#include "controls/InputControl.h"

#include <QColor>
#include <QLineEdit>
#include <QToolButton>

// The masked date box of the date and period controls and of the period
// presets dialog: "YYYY-MM-DD" typed digit by digit over the placeholders
// "____-__-__". Entering an empty box fills in today (unless empty is
// allowed); it cannot be left holding something that is not a date: Tab and
// the arrow moves are refused, a click elsewhere brings the focus back.
class DateBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // The box's own ten characters, placeholders included.
    QString rawText() const { return displayText(); }
    // Puts raw in unchanged, digit by digit.
    void setRawText(const QString &raw);
    bool isEmptyBox() const { return text() == QLatin1String("--"); }
    bool holdsDate() const;

    // "" for the empty box, else the raw text (a partly typed one included).
    QString Text() const;
    // A date is shown laid out "YYYY-MM-DD"; anything else empties the box.
    void setText(const QString &text);
    void ToDay();
    // Moves a date by days; a box without a date stays as it is.
    void addDays(int days);

    bool AllowEmpty() const { return m_allowEmpty; }
    void setAllowEmpty(bool on) { m_allowEmpty = on; }
    bool AutoTab() const { return m_autoTab; }
    void setAutoTab(bool on) { m_autoTab = on; }
    bool FocusEffect() const { return m_focus.effect; }
    void setFocusEffect(bool on) { m_focus.effect = on; }
    QColor FocusEffectParam() const { return m_focus.effectColour; }
    void setFocusEffectParam(const QColor &colour) { m_focus.effectColour = colour; }
    QColor BackColor() const;
    void setBackColor(const QColor &colour);

    // True when the box may be left; otherwise tells the user and keeps the
    // focus where it is.
    bool checkLeave();
    // Puts the focus back into the box as after a dialog, with the entering
    // rule (today into a box without a date).
    void focusBack();

signals:
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void enter();
    bool mayLeave() const;

    bool m_allowEmpty = false;
    bool m_autoTab = true;
    InputFocus m_focus{this};
};

// The small button with a calendar page beside a date box; never a tab stop.
class CalendarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CalendarButton(QWidget *parent = nullptr);
};

// An up and a down arrow that move a date by one day; never a tab stop.
class DayUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit DayUpDown(QWidget *parent = nullptr);
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    // +1 for the up arrow, -1 for the down arrow.
    void stepped(int days);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};
