#pragma once

#include "frames/RegisterList.h"

class FrmProGas_Sub;
class QRadioButton;

// The products, gas and facility/material: list, filter by section, group
// and name, add, edit, delete, print, export, and the product picker of the
// lookup.
class FrmProGas : public RegisterList
{
    Q_OBJECT
public:
    explicit FrmProGas(QWidget *parent = nullptr);

    // Trade mode of the lookup: 1 sale, 0 purchase (0 from the menu); picks
    // the price the select hands back.
    int g_FormValue = 0;

    HCCombo *cmbGroup = nullptr;
    QPushButton *btnGroup = nullptr;
    QRadioButton *optKind[3] = {};

    // Refills the group filter for the current section.
    void InitCmb();
    // Section filter: 0 gas, 1 facility/material, 2 all.
    void setKind(int kind);
    int section() const { return m_section; }

    void UpdatisProGas(FrmProGas_Sub *Frm, int eUpdateMode, qint64 iTom);
    void UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom) override;

    void AddRecord() override;
    void EditRecord() override;
    void SelectRow() override;
    void GroupSetup();

protected:
    QString ListSql(QVariantList &values) const override;
    void FillRow(int row, const Recordset &rs, int r) override;
    void InitSheet() override;
    QString DeleteSql() const override;
    bool CheckReferences(const QVariant &key) override;
    QString deleteFailedText(const QVariant &key) const override;

private:
    int m_section = 0;
    bool m_filling = false;
};
