#pragma once

#include "data/Money.h"

#include <QStringList>
#include <QWidget>

class HCCombo;
class HCDate;
class HCTerm;
class HCText;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// Columns of the unpaid list.
enum UnCostGridColumn {
    ucName = 1,
    ucTel = 2,
    ucBalance = 3,
    ucLastRead = 4,
    ucStaff = 5,
    ucMemo = 6,
    ucCustomer = 7,  // hidden
    ucBillWay = 8,   // hidden
    ucStaffCode = 9, // hidden
    ucColumnCount = 9
};

// Columns of the collections list.
enum InCostGridColumn {
    icDate = 1,
    icName = 2,
    icKindName = 3,
    icAmount = 4,
    icDiscount = 5,
    icStaff = 6,
    icMemo = 7,
    icCode = 8,     // hidden
    icCustomer = 9, // hidden
    icKind = 10,
    icBefore = 11,
    icStaffCode = 12, // hidden
    icColumnCount = 12
};

// "체적수금": the metered customers with a balance (upper list), the
// collections of a period (lower list), the entry of one collection and the
// import of bank giro payment files.
class FrmVInCost : public QWidget
{
    Q_OBJECT
public:
    static FrmVInCost *instance();
    static bool exists();

    // Each false after the box of a failed read, its list as it was.
    bool RefreshUnCostList();
    bool RefreshInCostList();
    void AddCollectionTotals();
    // True only after a new collection was stored.
    bool SaveVolumeInCost(int row);
    void RecDelete();
    void ClearEntryPanel();

    // The giro payment-file import and its folder choice.
    void btnAuto_Click();
    void btnPath_Click();
    // What one import of a folder did: whether it ran at all (its
    // transaction could begin), and its log file when it wrote lines, with
    // whether the log could be written.
    struct GiroImportResult {
        bool ran = false;
        bool logWritten = false;
        QString logFile;
    };
    // The import itself, without its question and without the unpaid list
    // read again afterwards: every payment file of the folder booked, its
    // rows listed below and its log written.
    GiroImportResult ImportGiroFiles(const QString &folder);

    // --- controls ----------------------------------------------------------
    QFrame *pnlTop = nullptr;
    QRadioButton *optKind[3] = {};
    HCCombo *cmbStruct = nullptr;
    HCText *htData = nullptr;
    QPushButton *btnCharge = nullptr;
    QPushButton *btnQuery[2] = {};
    QPushButton *btnPrint = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnClose = nullptr;
    SpreadGrid *spList[2] = {};
    HCTerm *htTerm = nullptr;
    QCheckBox *chkCusTogether = nullptr;
    QPushButton *btnRecEdit = nullptr;
    QPushButton *btnRecDel = nullptr;
    // e-payment area
    QLabel *pnlValue[5] = {};
    QPushButton *btnAutoIncost = nullptr;
    HCCombo *cmbEStaff = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnPath = nullptr;
    HCText *htPath = nullptr;
    // entry panel
    HCDate *htDate = nullptr;
    HCText *htField[3] = {};
    HCText *htCode = nullptr;
    HCCombo *cmbBill = nullptr;
    HCCombo *cmbStaff = nullptr;
    QPushButton *btnVector[2] = {};
    QPushButton *btnSave = nullptr;

    int entryMode() const { return m_entryMode; }
    qint64 entryCustomer() const { return m_customer; }
    Money balanceBefore() const { return m_before; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrmVInCost();
    ~FrmVInCost() override;

    void buildControls();
    void InitCollectGrids();
    void LoadEntryLists();
    // The collector lists; false after the box of a failed read (both then
    // empty).
    bool loadStaffLists();
    // True once the collector lists hold what is stored: read again here
    // when they could not be read before (false after that read's box).
    bool staffListsReady();
    // The building list; false after the box of a failed read ("전체"
    // alone).
    bool loadBuildings();
    // The collector list shows the collector of that code; a code it does
    // not hold (a staff member who is gone) is kept as the box's code with
    // nothing shown, until the clerk chooses another.
    void showCollector(const QString &code);
    void InitEntryFields();
    void optKind_Click(int index);
    void chooseCustomer(int row);
    // Loads the panel from a row of the unpaid list; false for no row.
    bool fillFromCustomer(int row);
    void refillEntryPanel();
    // After a save or delete: the unpaid list (and with collections the
    // collected list) read again, then the panel refilled from it.
    void refreshAndRefill(bool collections);
    // The amount and DC boxes were just filled by the window: the amount box
    // takes the focus with its text selected.
    void proposeAmounts();
    void amountLeft(int field);
    void btnSave_Click();
    void btnRecEdit_Click();
    void btnVector_Click(int index);
    void btnCharge_Click();
    void chkCusTogether_Click();
    void btnHelp_Click();
    void printList();
    void exportList();
    // The customer filter of both lists: "" when none.
    QString customerFilter(QVariantList &values) const;
    QString displayName(int hstyle, const QString &company, const QString &apt, const QString &dong,
                        const QString &ho) const;
    Money fieldMoney(int field) const;
    // The total and subtotal rows of the collections list worked out again
    // from the collections they stand under, after the cells of a new
    // collection (when given) were added below the last collection.
    void retotalCollections(const QStringList &added = {});
    // Removes the total and subtotal rows of the collections list; the number
    // of collections comes back.
    int stripCollectionTotals();

    int m_entryMode = 0;
    int m_source = 0;
    qint64 m_customer = 0;
    Money m_before;
    qint64 m_keptCustomer = 0;
    qint64 m_keptStruct = 1;
    bool m_settingText = false;
    bool m_staffRead = false;
    bool m_buildingsRead = false;
    // The code of the collector shown when the panel was filled.
    QString m_panelStaff;
    // An amount box holds what the window proposed, not yet clicked or typed in.
    bool m_proposed[2] = {};
    bool m_ready = false;
};
