#pragma once

#include <QDialog>

class DateBox;
class DayUpDown;
class CalendarButton;
class QPushButton;

// "기간 간편설정": sets a period with one click. 27 presets counted from today
// fill both dates and close the dialog; 12 step buttons move the period shown
// by a day, week, month, year, quarter or half; the two date boxes may also
// be edited, and "확인(&O)" closes with them. The opener makes one for each
// use, writes Text1 and Text2, shows it modally and reads OK, Text1, Text2.
class FrmEasyDate : public QDialog
{
    Q_OBJECT
public:
    explicit FrmEasyDate(QWidget *parent = nullptr);

    // True when the user chose a period (a preset or "확인(&O)").
    bool OK() const { return m_ok; }
    // Start and end, "YYYY-MM-DD" ("" for an empty box). A text written that
    // is not a date is ignored and its box keeps today.
    QString Text1() const;
    void setText1(const QString &text);
    QString Text2() const;
    void setText2(const QString &text);

    DateBox *meDate(int index) const { return m_box[index]; }
    QPushButton *cmdTermCng(int index) const { return m_preset[index]; }
    QPushButton *cmdMvDate(int index) const { return m_step[index]; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool focusedBoxMayLeave();
    void choosePreset(int index);
    void step(int index);
    void stepDay(int index, int days);
    void openCalendar(int index);
    void confirm();

    DateBox *m_box[2];
    DayUpDown *m_upDown[2];
    CalendarButton *m_calendar[2];
    QPushButton *m_preset[27];
    QPushButton *m_step[12];
    QRect m_frame[2];
    bool m_ok = false;
    QString m_text1;
    QString m_text2;
};
