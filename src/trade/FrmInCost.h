#pragma once

#include "data/Money.h"

#include <QDialog>
#include <QString>

class HCDate;
class HCText;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// A payment as the trade window shows it: the last row of its grid.
struct TradePaymentRow {
    qint64 code = 0;     // the new sale/buy row
    QString date;        // "YYYY-MM-DD"
    QString partnerName; // as the partner box shows it
    qint64 partnerCode = 0;
    Money balanceBefore;
    Money discount;
    Money amount;
    Money balanceAfter; // balanceBefore − amount − discount
    QString staffName;
    QString staffCode;
};

// Payment received from a customer (sale) or paid to a supplier (purchase).
// The saved payment becomes a row of sale or buy (kind 4, product 1) and, when
// the trade window opened the dialog, the last row of its grid.
class FrmInCost : public QDialog
{
    Q_OBJECT
public:
    explicit FrmInCost(QWidget *parent = nullptr);
    ~FrmInCost() override;

    // tradeMode 1 sale, 0 purchase (any other value counts as sale); caller
    // the window that opened the dialog; partnerText the management code (or
    // name) of the partner to look up, "" for none.
    void SetFormMode(int tradeMode, QWidget *caller, const QString &partnerText);

    // Looks the partner up with text (the partner box's own text when empty)
    // and fills the partner, its balance and its staff member.
    void SearchPayParty(const QString &text);
    // Empties the name and memo boxes and sets the amounts to 0; the codes
    // stay with their boxes.
    void ClearPayFields();
    // Balance after = balance before − amount − D/C, as the boxes show them.
    void ShowBalanceAfter();
    // The save of btnSave and F2; true when the payment was stored.
    bool SavePayment();

    HCDate *htDate = nullptr;
    // 0 partner, 1 balance before, 2 amount, 3 D/C, 4 balance after, 5 staff,
    // 6 memo.
    HCText *htField[7] = {};
    // Label panels 0 to 7.
    QLabel *pnlSelect[8] = {};
    QPushButton *btnCharge = nullptr;
    QPushButton *btnStaff = nullptr;
    QCheckBox *chkCun = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;

    int m_iMode = 1;
    QWidget *m_frmCaller = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void searchStaff();
    // True (after the box's message) when the box names nobody: empty, or
    // a name typed without a lookup.
    bool codeMissing(HCText *box, const QString &caption, bool staff);
    Money boxMoney(int index) const;
    void setBoxMoney(int index, Money value);
    int amountDecimals() const;

    QWidget *m_focusOnShow = nullptr;
    bool m_saving = false;
};
