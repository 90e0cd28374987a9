#pragma once

#include <QColor>
#include <QWidget>

class DateBox;
class CalendarButton;

// The input control for one date: a masked "YYYY-MM-DD" box and a button
// that opens the calendar. Entering an empty box fills in today unless
// AllowEmpty; the box cannot be left holding something that is not a date.
class HCDate : public QWidget
{
    Q_OBJECT
public:
    explicit HCDate(QWidget *parent = nullptr);

    // "" for the empty box, else the box's text as it stands.
    QString Text() const;
    // A date is shown laid out "YYYY-MM-DD" ("2026/1/5" too); anything else
    // empties the box, without a message.
    void setText(const QString &text);
    void ToDay();
    void Refresh() {}

    bool AllowEmpty() const;
    void setAllowEmpty(bool on);
    bool AutoTab() const;
    void setAutoTab(bool on);
    bool FocusEffect() const;
    void setFocusEffect(bool on);
    QColor FocusEffectParam() const;
    void setFocusEffectParam(const QColor &colour);
    QColor BackColor() const;
    void setBackColor(const QColor &colour);

    DateBox *meDate() const { return m_box; }
    CalendarButton *cmdCaln() const { return m_button; }

    QSize sizeHint() const override;

signals:
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void Change();
    // The calendar changed the box.
    void DateClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void openCalendar();

    DateBox *m_box;
    CalendarButton *m_button;
};
