#pragma once

#include "frames/RegisterList.h"
#include "invoices/ListFields.h"
#include "invoices/modStatementPrint.h"

class HCTerm;
class QLabel;

// "거래명세표": the work list of a customer's sales that are on no trade
// statement yet, from which the ticked rows are issued as one statement,
// and, while "재발행" is down, the customer's issued statements to print
// again or to delete.
class FrmReceipt : public RegisterList
{
    Q_OBJECT
public:
    static FrmReceipt *instance();
    static bool exists();

    FrmReceipt();
    ~FrmReceipt() override;

    enum Col {
        colTick = 1,
        colName = 2,
        colNumber = 3,
        colDate = 4,
        colItem = 5,
        colUnit = 6,
        colQty = 7,
        colPrice = 8,
        colSupply = 9,
        colVat = 10,
        colAmount = 11,
        colDC = 12,
        colMemo = 13,
        colUnpaid = 14,
        colKey = 15,
        colSale = 16,
        colCustomer = 17,
        colNewSupply = 18,
        colNewVat = 19,
        colIsuDate = 20,
        kCols = 20
    };

    QPushButton *btnReList = nullptr;
    QPushButton *btnCharge = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblCount = nullptr;
    HCTerm *htDate = nullptr;

    // Lists the customer's sales on no statement; a window in the issued
    // list first returns to the work list.
    void Refresh_Sheet();
    // Lists the customer's issued statements.
    void Refresh_IssuedList();

    bool issuedMode() const;
    qint64 customerCode() const;
    // The printed statement line of a listed row.
    StatementPrintLine printLine(int row) const;
    bool IsTickRow(int row) const override;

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
    void TickChanged(int row, bool on) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void switchMode(bool issued);
    void listByMode();
    void lookupCustomer();
    void emptyList();

    bool m_listingIssued = false;
    ListFields m_fields;
};

// Opens the statement work list for a customer (display name and code; ""
// and 0 for none) and lists the customer's sales on no statement.
void OpenStatementList(const QString &name, qint64 code);
