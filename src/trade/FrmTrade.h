#pragma once

#include "trade/modTradeCalc.h"
#include "trade/TradeHooks.h"

#include <QHash>
#include <QRect>
#include <QWidget>

#include <memory>

class RegisterOpener;
class SpreadGrid;
class HCText;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
struct TradePaymentRow;

// Sale and purchase entry, one instance as a child of the main window. The
// grid lists one day or one partner's history and ends in a blank entry row;
// choosing a partner there inserts a row, and every cell left afterwards is
// worked out and saved at once.
class FrmTrade : public QWidget
{
    Q_OBJECT
public:
    static FrmTrade *instance();
    static bool exists();

    // 1 sale, 0 purchase: switches the window to the mode and lists the day.
    // When the day cannot be read the window stays in the mode whose rows it
    // shows.
    void InitControl(int mode);
    // Finishes the active cell as if its text had been typed and left (the
    // caller-ID service writes a number into the partner cell first).
    void CallMe();
    // The current TradeMode.
    int g_FormValue = 1;
    // The trade grid (TradeGrid); other windows read and write its active cell.
    SpreadGrid *spList = nullptr;

    // --- listing and partner summary ---------------------------------------
    // False after the box of a failed read: the rows shown stay, and so does
    // the context they were read in (mode, partner box, day, filters).
    bool LoadTradeList(qint64 partnerCode, bool skipKindFilter);
    void ShowPartnerBalance(qint64 partnerCode);
    void ShowBalanceCaption(int row);
    void AskPartnerFirst(int col, int row);
    void MoveToPartnerColumn(int row, bool sameRow);
    void AddEntryRow();

    // --- editing and saving ------------------------------------------------
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    // action 1 inserts (code returns the new code), 2 updates the columns of
    // the edited column; true when a row was changed.
    bool SaveTradeRow(qint64 &code, int col, int row, int action);
    // Ends the grid's active edit, so that what was typed is saved before a
    // command, a new listing or closing.
    void EndGridEdit();
    // A payment saved by the payment dialog: the entry row becomes its row,
    // the balance panel shows the balance after it and a new entry row
    // follows.
    void AppendPaymentRow(const TradePaymentRow &row);
    // Enables the buttons by the mode and by the hooks installed for the
    // windows of other parts (TradeHooks).
    void UpdateCommandButtons();
    // Shows the data as it is after the work data was cleared elsewhere: no
    // partner chosen, the day listed again.
    void ShowClearedData();

    qint64 m_lPartnerCode = 0;
    bool m_bEnterKey = false;
    QString m_sOldText;

    // --- controls ----------------------------------------------------------
    QFrame *pnlTop = nullptr;
    QPushButton *btnTerm = nullptr;
    QFrame *pnlSection = nullptr;
    QRadioButton *optKind[4] = {};
    QPushButton *btnSafeList = nullptr;
    QPushButton *btnOption = nullptr;
    QPushButton *btnCost = nullptr;
    QPushButton *btnReceipt = nullptr;
    QPushButton *btnCount = nullptr;
    QPushButton *btnRecDel = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnClose = nullptr;
    QFrame *SSPanel1 = nullptr;
    QLabel *lblField[2] = {};
    QPushButton *btnVector[2] = {};
    QPushButton *btnDate = nullptr;
    QPushButton *btnCIDList = nullptr;
    QFrame *SSPanel3 = nullptr;
    HCText *htData = nullptr;
    QPushButton *btnCharge = nullptr;
    QCheckBox *chkInCost = nullptr;
    QPushButton *btnQuery = nullptr;
    QFrame *pnlBottom = nullptr;
    QLabel *pnlSelect[8] = {}; // 4 to 7
    QLabel *pnlName[7] = {};   // 1, 2, 3, 5, 6
    QPushButton *btnShow = nullptr;
    QFrame *pnlMain = nullptr;

    // The plain balance that pnlName(1) shows (its Tag).
    QString balanceTag() const { return m_balanceTag; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<RegisterOpener> m_opener;
    FrmTrade();
    ~FrmTrade() override;

    // What the listed rows belong to: the mode, the partner box, the day and
    // the filters. A listing that cannot be read keeps the rows shown, so the
    // window goes back to the context they were read in: a row is never
    // taken for one of another mode, partner or day.
    struct ListContext {
        int mode = 1;
        QString partnerName;
        QString partnerTag;
        QString day;
        int kind = 0;
        bool paymentsOnly = false;
    };
    ListContext listContext() const;
    void restoreContext(const ListContext &context);
    // Captions, title, colours and buttons of a mode, g_FormValue with them.
    void applyMode(int mode);
    void chooseKind(int index);

    void buildControls();
    void InitSheet();
    void ResetTradeForm();
    void optKind_Click(int index);
    void chkInCost_Click();
    void htData_KeyPress(int &keyAscii);
    void htData_LostFocus();
    void spList_LeaveCell(int col, int row, int newCol, int newRow, bool &cancel);
    void spList_KeyDown(int &keyCode, int shift);
    void spList_MouseDown(int button, int shift, int x, int y);
    void spList_ColWidthChange(int col1, int col2);
    void spList_BeforeUserSort(int col);
    void spList_AfterUserSort(int col);
    // Commands of the buttons: each first ends the active edit.
    void runCommand(QPushButton *button);
    void btnQuery_Click();
    void btnVector_Click(int index);
    void btnDate_Click();
    void btnCharge_Click();
    void btnCost_Click();
    void btnRecDel_Click();
    void btnCount_Click();
    void btnReceipt_Click();
    void btnExcel_Click();
    void btnOption_Click();
    void btnSafeList_Click();
    void btnCIDList_Click();
    void btnShow_Click();
    void btnTerm_Click();
    // The rows of the partner in the partner box, or of the listed day.
    bool listAgain();
    // Lists the day; the day shown before stays when it cannot be read.
    void listDay(const QString &day);
    // The partner of the active row, or of the row above on the entry row;
    // none ("" and 0) while the grid holds only the entry row.
    void rowPartner(QString &name, qint64 &code) const;
    // Hands the row partner to a customer work list (tax invoices,
    // statements); nothing in purchase mode or without the list.
    void handRowPartnerTo(const TradeWorkList &workList) const;
    void clearPartnerSummary();
    // Gives the grid the focus unless it (or its cell editor) has it.
    void focusGrid();
    qint64 partnerOfBox() const;

    // Steps of the edit handler.
    void partnerPick(int row, QString &text, bool &goOn);
    void moneyStep(int col, int row, QString &text, bool &goOn);
    void saveStep(int col, int row, const QString &text);
    void restoreCell(int col, int row);
    // After a failed update: the row shows what is stored again.
    void showStoredRow(qint64 code, int col, int row);
    bool paymentRowRefused(int col, int row, const QString &message);
    TradeRowMoney readMoney(int row) const;
    void writeMoney(int row, const TradeRowMoney &money);
    Money cellMoney(int col, int row) const;
    int decimalsOf(int col) const;
    TradeCells rowCells(int row) const;

    QHash<qint64, TradeStoredRow> m_stored; // by row code, as last read or written
    QString m_editedOldText;                // m_sOldText of the cell whose edit is being ended
    QString m_balanceTag;
    QRect m_loadGeometry;
    bool m_ignoreEditEnd = false;
    int m_editEndDepth = 0; // > 0 while a cell's end of edit is handled
    bool m_modeSet = false;
    ListContext m_listed; // of the rows shown, once a listing was read
    bool m_hasListed = false;
};
