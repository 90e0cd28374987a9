#pragma once

#include "data/Money.h"
#include "office/modCashBook.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;
class QToolButton;
class SpreadGrid;

// Columns of the cash-book grid.
enum CashBookColumn {
    cbCode = 1,
    cbDate,
    cbType,
    cbSection,
    cbTypeName,
    cbAcnt,
    cbDetail,
    cbIncome,
    cbOutlay,
    cbBalance,
    cbIncomeSum,
    cbOutlaySum,
    cbColumnCount = cbOutlaySum
};

// The cash book of a period: the balance carried into it, one row per entry
// with its running balance, and an input row at the end in which a new entry
// is typed. Every cell is saved as it is left; the closing balances of past
// months move with it.
class frmCashbook : public QWidget
{
    Q_OBJECT
public:
    static frmCashbook *instance();
    frmCashbook();
    ~frmCashbook() override;

    // Writes one column of an entry (and the closing balances it moves).
    bool RecordEditCol(qint64 code, const QString &sColName, const QVariant &vNewValue);

    void RefreshSheet();
    void ActionDelete();
    // "잔액정리": rebuilds the closing balances after a question.
    void mnuTool_ReBaln_Click();

    QDateEdit *DTPicker[2] = {};
    QToolButton *cmdAdvn = nullptr;
    QPushButton *btnAccount = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnClose = nullptr;
    QComboBox *cmbStlSec = nullptr;
    QComboBox *cmbStlDtl = nullptr;
    QPushButton *btnView = nullptr;
    QPushButton *btnSel = nullptr;
    QPushButton *btnRecCal = nullptr;
    SpreadGrid *spList = nullptr;
    SpreadGrid *spTotal = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void InitSheet();
    void AddInputRow();
    void CalcBalance(int fromRow);
    void SetTotalFormulas();
    // The totals grid keeps the list's column widths, each at least as wide
    // as its sum needs.
    void fitTotals();
    void followListWidths();
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    void spList_LeaveCell(int col, int row, int newCol, int newRow, bool &cancel);
    void spList_KeyDown(int &keyCode, int shift);
    void saveCell(int col, int row, const QString &text);
    void restoreCell(int col, int row);
    void fitAmounts(int row, int section);
    // An entry row whose income cell is locked (an expense account) and whose
    // outlay cell is open.
    bool lockedIncome(int row) const;
    void btnAccount_Click();
    void btnPrint_Click();
    void btnExcel_Click();
    void btnSel_Click();
    void cmdAdvn_Click();
    void closeWindow();
    void runCommand(void (frmCashbook::*command)());
    Money cellMoney(int col, int row) const;
    QString moneyText(Money m) const;
    int decimals() const;
    // Writes an amount into an amount cell, rounded to the decimals shown.
    void putMoney(int col, int row, Money m);
    void focusGrid();
    // Where the window stands (its frame inside the main window).
    QRect placement() const;

    CashBookLedger m_ledger;
    QString m_lastDate;
    QString m_oldText;
    QString m_caption;
    bool m_pick = false;
    bool m_enter = false;
    bool m_firstActivation = true;
    QRect m_openGeometry;
    // The cell whose typed amount the grid has just refused (null when none).
    QPoint m_refusedCell;
};
