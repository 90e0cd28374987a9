#pragma once

#include "invoices/IssueDialog.h"
#include "invoices/modTaxPrint.h"

#include <QImage>

class FrmTax;
class HCDate;
class QGroupBox;
class QRadioButton;

// "세금계산서 발행 환경설정": issues the ticked lines of the tax-invoice work
// list as one invoice and prints it, or prints the ticked issued invoices
// again, with the options of the workstation.
class FrmTaxOption : public IssueDialog
{
    Q_OBJECT
public:
    explicit FrmTaxOption(FrmTax *list);
    ~FrmTaxOption() override;

    QCheckBox *chkCount = nullptr;
    QCheckBox *chkBook = nullptr;
    QGroupBox *FraRec = nullptr;
    QRadioButton *optKind[2] = {nullptr, nullptr}; // 청구, 영수
    QGroupBox *FraTax = nullptr;
    QRadioButton *optTax[3] = {nullptr, nullptr, nullptr};
    QRadioButton *optPDate[3] = {nullptr, nullptr, nullptr};
    QCheckBox *chkPDate = nullptr;
    HCDate *htPDate = nullptr;
    QRadioButton *optTDate[3] = {nullptr, nullptr, nullptr};

    QString m_sTaxCode;
    QString m_sSealPath;
    int m_iSealPrint = 1;
    QImage picSign;

    // Writes the ticked lines as a new invoice; false when nothing was
    // written (the user has been told why).
    bool IssueTaxInvoice();
    void CancelTaxInvoice();
    void LoadSealImg();

protected:
    bool IssueDocument() override { return IssueTaxInvoice(); }
    void CancelDocument() override { CancelTaxInvoice(); }
    void AfterIssue() override;
    void BeforeIssue() override;
    void DrawBlankForm() override;
    void DrawDocument() override;

private:
    int checkedIndex(QRadioButton *const *buttons, int count) const;
    TaxPrintLine lineOfRow(int row) const;
    // False when a party could not be read (its box said why): the sheet is
    // not printed with blanks in its place.
    [[nodiscard]] bool fillParties(TaxPrintSheet &sheet) const;
    void fillIssueDate(TaxPrintSheet &sheet, const QString &stored) const;

    FrmTax *m_list = nullptr;
};
