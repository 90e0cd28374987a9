#pragma once

#include <QColor>
#include <QWidget>

class DateBox;
class DayUpDown;
class CalendarButton;
class QToolButton;

// The input control for a period: a start and an end date box, each with
// one-day arrows and a calendar button, and between them a "▼" button that
// opens the period presets. Each box follows the rules of the date control.
// Whether the start lies before the end is the host's business.
class HCTerm : public QWidget
{
    Q_OBJECT
public:
    explicit HCTerm(QWidget *parent = nullptr);

    // Start and end: "" for an empty box, else the box's text as it stands;
    // a date written is laid out "YYYY-MM-DD", anything else empties the box.
    QString Text1() const;
    void setText1(const QString &text);
    QString Text2() const;
    void setText2(const QString &text);

    // Both today.
    void ToDay();
    // The first of this month to today.
    void ThisMonth();
    // 1 January of this year to today.
    void ThisYear();
    void Refresh() {}

    bool AllowEmpty() const { return m_allowEmpty; }
    void setAllowEmpty(bool on);
    bool AutoTab() const { return m_autoTab; }
    void setAutoTab(bool on);
    bool FocusEffect() const { return m_focusEffect; }
    void setFocusEffect(bool on);
    QColor FocusEffectParam() const { return m_focusEffectParam; }
    void setFocusEffectParam(const QColor &colour);
    // Where the presets open: 0 at the control's left edge, 1 right edges
    // aligned, 2 centred on the control; any other value where the dialog
    // places itself.
    int EasyDateShowPos() const { return m_easyDateShowPos; }
    void setEasyDateShowPos(int pos) { m_easyDateShowPos = pos; }

    DateBox *meDate(int index) const { return m_box[index]; }
    DayUpDown *udMvDay(int index) const { return m_upDown[index]; }
    CalendarButton *cmdCaln(int index) const { return m_calendar[index]; }
    QToolButton *cmdAdvn() const { return m_presets; }

    QSize sizeHint() const override;

signals:
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void Change();
    // A calendar changed one of the boxes.
    void DateClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void openCalendar(int index);
    void openPresets();

    DateBox *m_box[2];
    DayUpDown *m_upDown[2];
    CalendarButton *m_calendar[2];
    QToolButton *m_presets;
    QRect m_frame[2];
    bool m_allowEmpty = false;
    bool m_autoTab = true;
    bool m_focusEffect = false;
    QColor m_focusEffectParam = QColor(255, 224, 192);
    int m_easyDateShowPos = 0;
};
