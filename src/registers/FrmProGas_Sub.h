#pragma once

#include "frames/RegisterDialog.h"

class HCCombo;
class HCText;
class QRadioButton;

// Adds or edits one product of table progas: gas or facility/material, its
// group, both prices and its tax kind.
class FrmProGas_Sub : public RegisterDialog
{
    Q_OBJECT
public:
    explicit FrmProGas_Sub(QWidget *parent = nullptr);

    // Mode 1 new, 2 edit of product iParam; iSECTION 0 gas, 1
    // facility/material (2 is taken as 0).
    void SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam, int iSECTION);
    // The lookup tells which price it hands back: the sale price for a sale.
    void setLookupSale(bool isSale) { m_lookupSale = isSale; }

    int section() const { return m_section; }

    HCCombo *cmbGroup = nullptr;
    HCCombo *cmbTax = nullptr;
    QRadioButton *optKind[2] = {};
    // 0 name, 1 size, 2 unit, 3 purchase price, 4 sale price, 5 memo.
    HCText *htField[6] = {};

protected:
    Read<bool> DispRec() override;
    SaveOutcome SaveRecord() override;
    void ClearFields() override;
    void HandBackToLookup() override;
    bool leaveCheck(QWidget *box) override;
    QString listWindowName() const override { return QStringLiteral("FrmProGas"); }
    QString newCaption() const override;
    QString editCaption() const override;
    QWidget *firstNameBox() const override;

private:
    void kindSwitch(int kind);

    int m_section = 0;
    bool m_lookupSale = true;
};
