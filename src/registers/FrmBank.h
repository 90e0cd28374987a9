#pragma once

#include "frames/RegisterList.h"

class FrmBank_sub;

// The receiving banks of table bank: list, add, edit, delete, and the bank
// picker of the lookup.
class FrmBank : public RegisterList
{
    Q_OBJECT
public:
    explicit FrmBank(QWidget *parent = nullptr);

    // Patches the grid after the bank dialog saved: eUpdateMode 1 appends a
    // row, else the active row is rewritten; iTom is the bank's code.
    void UpdateBank(FrmBank_sub *Frm, int eUpdateMode, qint64 iTom);
    void UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom) override;

    void AddRecord() override;
    void EditRecord() override;
    void SelectRow() override;

protected:
    QString ListSql(QVariantList &values) const override;
    void InitSheet() override;
    QString DeleteSql() const override;
};
