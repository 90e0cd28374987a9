#pragma once

#include "data/Money.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

class SpreadGrid;
struct VolumeBillInput;
class HCCombo;
class HCDate;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// Columns of the meter-reading grid.
enum ReadingGridColumn {
    rgTick = 1,        // "1" ticked for a giro bill
    rgName = 2,        // display name
    rgPrevious = 3,    // previous reading
    rgCurrent = 4,     // current reading
    rgUsage = 5,       // locked
    rgCharge = 6,      // locked
    rgArrears = 7,     // locked
    rgDelay = 8,       // late fee
    rgManage = 9,      // management fee
    rgTotal = 10,      // locked
    rgReader = 11,     // reader's name
    rgStart = 12,      // usage start "YY-MM-DD"
    rgEnd = 13,        // usage end
    rgReadDate = 14,   // reading date
    rgCustomer = 15,   // hidden from here on: custom.code
    rgGover = 16,      // regulator kind
    rgUnitPrice = 17,  // unit price (the bill's vcost on a billed row)
    rgBillCode = 18,   // salevolume.code, empty without a bill
    rgPrinted = 19,    // prnt
    rgCustManage = 20, // custom.imanage (rows without a bill)
    rgTel1 = 21,
    rgTel2 = 22,
    rgAddress = 23,
    rgMemo = 24,
    rgCustRate = 25,  // custom.idelay
    rgStaffName = 26, // custom's staff (rows without a bill)
    rgStaffCode = 27, // custom's staff, or the bill's reader
    rgMCode = 28,
    rgColumnCount = 28
};

// "체적검침": the metered customers of one billing month, each with the
// month's bill or last month's reading. Typing the current reading bills the
// customer; edits of a bill's cells recompute it and store what they change.
class FrmTradeV : public QWidget
{
    Q_OBJECT
public:
    static FrmTradeV *instance();
    static bool exists();

    // Late-fee options cached while the window is open.
    Money g_iDelayRate;     // "연체료", percent
    int g_iDelayMethod = 0; // "연체료적용방법"
    int g_iVolumeMath = 1;  // "연체료사사오입"

    void RefreshReadings();
    // The building list and the late-fee options; each that could not be
    // read (its box has said why) is read again before it is next used.
    void LoadVolumeOptions();
    // Bill code in column 18 of row (-2 the active row); 0 without a bill.
    qint64 GetBillCode(int row) const;
    void RecDelete();
    void ClearInfoPanels();
    // Puts the cursor on "당월" of the active row.
    void MoveToReadingCell();
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    // mode 1 inserts (code returns the new bill's code), 2 updates the
    // fields of the edited column; true when a row was written.
    bool SaveReadingRow(qint64 &code, int col, int row, int mode);
    // flag -1 paints the active row as a question is open, else white.
    void ChBackColor(int flag);
    // The billing month "YYYY-MM".
    QString BillingMonth() const;
    // The building choice (list index, shown text).
    int cmbStructIndex() const;
    QString cmbStructText() const;
    // Unticks "전체선택" as its user would, unticking every billed row when
    // it was ticked.
    void UntickAll();

    QString m_sNextStartDate;
    QString m_sOldText;
    bool m_bEnterKey = false;

    // --- controls ----------------------------------------------------------
    QFrame *pnlTop = nullptr;
    QLabel *lblField[3] = {};
    HCDate *htDate = nullptr;
    QPushButton *btnVolumOption = nullptr;
    QPushButton *btnMove = nullptr;
    QPushButton *btnInCost = nullptr;
    QPushButton *btnGiro = nullptr;
    QPushButton *btnRecDel = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnClose = nullptr;
    QFrame *SSPanel1 = nullptr;
    QPushButton *btnVector[2] = {};
    QPushButton *btnDate = nullptr;
    QCheckBox *chkAllSel = nullptr;
    QPushButton *btnQuery = nullptr;
    QFrame *pnlBottom1 = nullptr;
    QRadioButton *optKind[3] = {};
    HCCombo *cmbStruct = nullptr;
    QFrame *pnlBottom = nullptr;
    QLabel *pnlSelect[5] = {}; // 1 to 4
    QLabel *pnlName[6] = {};   // 1 to 5
    QFrame *pnlMain = nullptr;
    SpreadGrid *spList = nullptr;

    // Ends the grid's active edit, so that what was typed is stored first.
    void EndGridEdit();
    // Enables the buttons whose windows are installed (MeteredHooks).
    void UpdateCommandButtons();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    FrmTradeV();
    ~FrmTradeV() override;

    void buildControls();
    void InitReadingGrid();
    void optKind_Click(int index);
    void chkAllSel_Click();
    void btnVector_Click(int index);
    void btnDate_Click();
    void btnGiro_Click();
    void btnMove_Click();
    void btnInCost_Click();
    void btnVolumOption_Click();
    void btnPrint_Click();
    void btnExcel_Click();
    void runCommand(QPushButton *button);
    void spList_LeaveCell(int col, int row, int newCol, int newRow, bool &cancel);
    void spList_KeyDown(int &keyCode, int shift);
    void spList_ColWidthChange(int col1, int col2);
    void focusGrid();
    void showInfo(int row);

    // Builds the list query; customer > 0 narrows it to one customer.
    QString readingSql(QVariantList &values, qint64 customer) const;
    // Reads row `row` of the grid again from the database.
    void reloadRow(int row);
    // The texts of a row, and the row put back to them.
    QStringList rowTexts(int row) const;
    void restoreRow(int row, const QStringList &texts);
    // The buildings of cmbStruct, the choice set by the kind chosen; false
    // after the box of a failed read ("전체" alone).
    bool loadBuildings();
    // The late-fee options; false after the box of a failed read.
    bool loadLateFeeOptions();
    int checkedKind() const;
    // Works out a row's bill from its readings, unit price and rate, with
    // the arrears, management fee and last month's charge given, and shows
    // it; false (nothing shown) when one of its amounts is beyond the limit.
    bool showBill(int row, const VolumeBillInput &given);
    // How the store of a new bill ended.
    enum class NewBillEnd {
        Stored,
        StoredEndCorrected, // its end date was before its start and became the start
        BeyondLimit,        // an amount worked out was beyond the limit; nothing said yet
        NoRow,              // no row was written; nothing said yet
        Told,               // a read or the write failed and its box has said why
    };
    // Works out the bill of a row without one from the balance, the options
    // and last month's charge as stored, shows it in the row and stores it,
    // in one transaction.
    NewBillEnd storeNewBill(int row);
    // The bill stored, or the row as it was with what went wrong said.
    bool newBill(int row);
    bool readingEdit(int row);
    // The usage charge of the customer's bill of the month before the
    // billing month (0 without one); false after the box of a failed read.
    bool lastMonthCharge(qint64 customer, Money &charge) const;
    bool refusedWithoutBill(int col, int row);
    void restoreCell(int col, int row);
    Money cellMoney(int col, int row) const;
    void putMoney(int col, int row, Money value);
    void moveToNextReading(int row);

    QRect m_loadGeometry;
    // The row being edited as it was before the edit: what it shows again
    // when its save fails.
    QStringList m_rowBefore;
    // Month, kind and building of the rows the grid shows.
    QString m_shownContext;
    bool m_buildingsRead = false;
    bool m_optionsRead = false;
    bool m_endCorrected = false;
    int m_editEndDepth = 0;
    bool m_ready = false;
};
