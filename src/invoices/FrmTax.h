#pragma once

#include "frames/RegisterList.h"
#include "invoices/ListFields.h"

#include <QList>
#include <QStringList>

class HCTerm;
class QCheckBox;
class QLabel;
class QRadioButton;
class TaxSerialBoxes;

// "세금계산서": the work list of a customer's sales that no tax invoice covers
// yet, from which the ticked lines are issued as one invoice, and, while
// "재발행" is down, the list of the customer's issued invoices to print again
// or delete. The free-form invoice window prints its invoices through the
// same list of issued invoices.
class FrmTax : public RegisterList
{
    Q_OBJECT
public:
    static FrmTax *instance();
    static bool exists();

    FrmTax();
    ~FrmTax() override;

    // Grid columns.
    enum Col {
        colTick = 1,
        colMCode = 2,
        colName = 3,
        colIssueDate = 4,
        colSerial = 5,
        colDate = 6,
        colItem = 7,
        colUnit = 8,
        colQty = 9,
        colPrice = 10,
        colSupply = 11,
        colVat = 12,
        colAmount = 13,
        colCode = 14,     // sale row, or the invoice in the issued list
        colCustomer = 15, // the customer's code
        colProduct = 16,
        colStaff = 17,
        colNewSupply = 18,
        colNewVat = 19,
        kCols = 19
    };

    QPushButton *btnReList = nullptr;
    QPushButton *btnCharge = nullptr;
    QLabel *lblDate = nullptr;
    HCTerm *htDate = nullptr;
    QCheckBox *chkExceptionZero = nullptr;
    QRadioButton *optKind[3] = {nullptr, nullptr, nullptr};
    QRadioButton *optValue[3] = {nullptr, nullptr, nullptr};
    HCText *htSerial[3] = {nullptr, nullptr, nullptr};
    HCText *htBigo = nullptr;

    // 0 lists invoices issued from sales, 1 free-form invoices.
    int g_immValue = 0;

    // Lists the uninvoiced sales of the customer in the box; a window in the
    // issued list (or printing free-form invoices) first returns to the work
    // list.
    void Refresh_Sheet();
    // Lists the issued invoices of the customer (only the one of sCode when
    // it is not empty).
    void Refresh_TaxList(const QString &sCode);
    // Proposes the next serial, book and number.
    void SetSerialNum();
    // False, after the message and a new proposal, when an invoice carries
    // the numbers of the boxes.
    bool CheckSerialUnique();
    // The issued list of free-form invoices of a customer and period, for
    // printing from the free-form window.
    void ShowFreeForm(const QString &name, qint64 code, const QString &from, const QString &to,
                      const QString &sCode);

    bool reissueMode() const;
    // The sale rows a work-list line stands for.
    QList<qint64> rowSaleCodes(int row) const;
    qint64 customerCode() const;

    void AddRecord() override {}
    void EditRecord() override {}
    void RecDelete() override;
    void Query() override;
    void Print() override;

protected:
    QString ListSql(QVariantList &values) const override;
    void FillRow(int row, const Recordset &rs, int r) override;
    void InitSheet() override;
    void AfterRefresh() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void ResetTaxSearch();
    // Into the issued list (reissue) or back to the work list; false, with
    // the mode as before, when the new list cannot be read.
    bool switchMode(bool reissue);
    void showListMode(bool reissue);
    bool listWork();
    bool listIssued(const QString &sCode);
    void leaveFreeForm();
    void listByMode();
    void lookupCustomer();
    void emptyList();
    // Fills the work list (issued false) or the issued invoices; false when
    // they could not be read (the rows shown stay).
    bool listRows(bool issued);

    QStringList m_rowCodes; // per work-list row: the sale codes it stands for
    bool m_listingIssued = false;
    bool m_freeForm = false;
    QString m_onlyCode;
    TaxSerialBoxes *m_serialBoxes = nullptr;
    ListFields m_fields;
};

// Opens the work list for a customer (display name and code; "" and 0 for
// none) and lists the customer's uninvoiced sales.
void OpenTaxInvoiceList(const QString &name, qint64 code);
