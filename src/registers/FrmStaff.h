#pragma once

#include "frames/RegisterList.h"

class FrmStaff_sub;

// The staff, who are also the program's users: list, search, add, edit,
// retire, delete, print, export, and the staff picker of the lookup.
class FrmStaff : public RegisterList
{
    Q_OBJECT
public:
    explicit FrmStaff(QWidget *parent = nullptr);

    QPushButton *btnOutStaff = nullptr;

    // Patches the grid after the staff dialog saved (1 append, else the
    // active row).
    void UpdatisStaff(FrmStaff_sub *Frm, int eUpdateMode);
    void UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom) override;

    void AddRecord() override;
    void EditRecord() override;
    void SelectRow() override;
    // Retires the staff member of the active row (hidden = 1).
    void OutStaff();

protected:
    QString ListSql(QVariantList &values) const override;
    void InitSheet() override;
    QString DeleteSql() const override;
    bool CheckReferences(const QVariant &key) override;
    QString deleteFailedText(const QVariant &key) const override;
};
