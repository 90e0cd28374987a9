#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// How many months back the trade window lists one partner's rows: option
// "거래내역기간" and g_iTradeTerm. A changed period takes effect at the trade
// window's next listing.
class FrmTradeTerm : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTradeTerm(QWidget *parent = nullptr);

    // Fills the list and shows the stored period.
    void LoadTradeTerm();
    // Labels for a period of months months back from today (0: the whole
    // history).
    void ShowTradeTerm(int months);
    // Stores the period; true when stored (the dialog then closes).
    bool SaveTradeTerm();

    // The months a period text stands for, as g_iTradeTerm takes it: the
    // whole number the text starts with, 0 when it starts with none. ok is
    // false for a text the dialog does not store: a fraction, or more than
    // 1200 months.
    static int TermMonths(const QString &text, bool *ok = nullptr);

    QLabel *lblDate = nullptr;
    QLabel *lblNowDate = nullptr;
    QLabel *lblTerm = nullptr;
    QComboBox *cmbDate = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followBox();

    // The stored period is in the box. Until then the box shows the period
    // the program runs with (m_shownText), and a save reads it again first.
    bool m_termRead = false;
    QString m_shownText;
};
