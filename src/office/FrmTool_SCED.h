#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class SpreadGrid;

// "스케줄": a month of the schedule book as six weeks, each day a number
// cell over a cell listing its entries.
class FrmTool_SCED : public QWidget
{
    Q_OBJECT
public:
    static FrmTool_SCED *instance();
    FrmTool_SCED();
    ~FrmTool_SCED() override;

    void ShowMonth(int year, int month);
    void RefreshSheet(const QString &from, const QString &to);
    // The date of a cell (both cells of a day give it).
    QDate CellDate(int col, int row) const;
    void OpenDayEditor(const QDate &date, bool autoNew);
    void btnRecDel_Click();
    void btnToday_Click();
    void moveMonth(int step);
    // The clock label's text for a moment.
    static QString ClockText(const QDateTime &moment);

    QPushButton *btnMoveMonth[2] = {};
    QLineEdit *txtYear = nullptr;
    QToolButton *udYear[2] = {}; // up, down
    QComboBox *cmbMonth = nullptr;
    QCheckBox *chkhide = nullptr;
    QCheckBox *chkShowmsg = nullptr;
    QLabel *lblToday = nullptr;
    QPushButton *btnToday = nullptr;
    QPushButton *btnList = nullptr;
    QPushButton *btnRecDel = nullptr;
    QPushButton *btnClose = nullptr;
    QTimer *Timer1 = nullptr;
    SpreadGrid *spList = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void setYearMonth(int year, int month);
    void tick();

    int m_fw = 1; // weekday of the 1st, Sunday 1
    bool m_lastKeyUp = false;
    bool m_week6Hidden = false;
    bool m_settingMonth = false;
};
