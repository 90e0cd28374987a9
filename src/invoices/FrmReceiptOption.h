#pragma once

#include "invoices/IssueDialog.h"
#include "invoices/modStatementPrint.h"

class FrmReceipt;
class HCDate;
class QGroupBox;
class QRadioButton;

// "거래명세표 환경설정": issues the ticked rows of the statement work list as
// one numbered statement and prints it, or prints the ticked issued
// statements again, with the options of the workstation.
class FrmReceiptOption : public IssueDialog
{
    Q_OBJECT
public:
    explicit FrmReceiptOption(FrmReceipt *list);
    ~FrmReceiptOption() override;

    QCheckBox *chkCount = nullptr;
    QGroupBox *FraTax = nullptr;
    QRadioButton *optTax[3] = {nullptr, nullptr, nullptr};
    QCheckBox *chkPDatePrint = nullptr;
    QCheckBox *chkPDate = nullptr;
    HCDate *htPDate = nullptr;
    QCheckBox *chkTotal = nullptr;
    HCCombo *cmbTotal = nullptr;

    QString m_sListKey;
    QString m_sIsuDate;
    QString m_sListNo;

    bool IssueStatement();
    void CancelStatement();

protected:
    bool IssueDocument() override { return IssueStatement(); }
    void CancelDocument() override { CancelStatement(); }
    void AfterIssue() override;
    void DrawBlankForm() override;
    void DrawDocument() override;

private:
    int vatMode() const;
    // The sheet of the rows with both parties; false when a party could not
    // be read (its box said why): nothing is printed with blanks in its place.
    [[nodiscard]] bool sheetOf(const QList<int> &rows, StatementPrintSheet &sheet) const;
    void printSheet(const StatementPrintSheet &sheet, bool &first);

    FrmReceipt *m_list = nullptr;
    Money m_prevBalance;
};
