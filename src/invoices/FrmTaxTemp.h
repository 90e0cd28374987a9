#pragma once

#include <QString>
#include <QWidget>

class HCDate;
class HCTerm;
class HCText;
class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;
class TaxSerialBoxes;
struct TaxInvoice;

// "세금계산서 임의발행": a tax invoice typed line by line for one customer,
// stored as a free-form invoice and printed through the tax-invoice work
// list; while "재발행" is down, the customer's free-form invoices of a period
// to delete or to hand to the work list for printing again.
class FrmTaxTemp : public QWidget
{
    Q_OBJECT
public:
    static FrmTaxTemp *instance();
    static bool exists();

    FrmTaxTemp();
    ~FrmTaxTemp() override;

    // Grid columns.
    enum Col {
        colDate = 1,
        colSerial = 2, // the invoice's serial, in the list only
        colItem = 3,
        colUnit = 4,
        colQty = 5,
        colPrice = 6,
        colSupply = 7,
        colVat = 8,
        colCode = 9,   // the invoice, in the list only
        colTotal = 10, // unit price x quantity (the list: the stored total)
        colSupplySum = 11,
        colVatSum = 12,
        colTotalSum = 13,
        colTaxKind = 14, // 1 taxable, 0 exempt, "" free text
        kCols = 14
    };

    QPushButton *btnReList = nullptr;
    QLabel *lblDate = nullptr;
    HCTerm *htDate = nullptr;
    QPushButton *btnQuery = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnRecDel = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnRePrint = nullptr;
    HCDate *htPDate = nullptr;
    QRadioButton *optKind[2] = {nullptr, nullptr};
    HCText *htSerial[3] = {nullptr, nullptr, nullptr};
    QLabel *pnlCode = nullptr;
    HCText *htData = nullptr;
    HCText *htBigo = nullptr;
    QLabel *pnlCost[3] = {nullptr, nullptr, nullptr};
    QRadioButton *optTax[2] = {nullptr, nullptr};
    SpreadGrid *spList = nullptr;

    // The code of the invoice the last save wrote.
    QString m_sSavedCode;

    // Proposes the next serial, book and number.
    void SetSerialNum();
    bool reissueMode() const;
    qint64 customerCode() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void InitEntryGrid();
    void SetGridMode(bool entry);
    void AddEntryRow();
    void RebuildSums();
    void RequireProduct(int col, int row);
    void GoItemCell(int row, bool stay);
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    void spList_KeyDown(int &keyCode, int shift);
    // Supply value and VAT of a line from its total, tax kind and the VAT
    // option.
    void SplitLine(int row);
    void SplitAllLines();

    void htData_KeyPress(int &key);
    void ClearInvoiceHead();
    void StartEntry();
    void btnNew_Click();
    void btnPrint_Click();
    void btnRePrint_Click();
    void btnReList_Click(bool down);
    void btnRecDel_Click();
    void ListFreeInvoices();
    // The checks before a save: lines, their number, the serial boxes and the
    // numbers not yet taken. False after the message.
    bool CanSave();
    bool CheckSerialUnique();
    // Writes the invoice; false (nothing written) after the message.
    bool SaveFreeInvoice();
    TaxInvoice InvoiceOfGrid() const;
    // Hands the customer and the period to the work list in its state for
    // free-form invoices, listing only sCode when it is not empty.
    void HandToWorkList(const QString &from, const QString &to, const QString &sCode);
    int lineCount() const;
    void focusGrid();

    TaxSerialBoxes *m_serialBoxes = nullptr;
    QString m_sOldText;
    bool m_bEnterKey = false;
    double m_itemWidth = 0;
};
