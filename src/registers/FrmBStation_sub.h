#pragma once

#include "frames/RegisterDialog.h"

class HCCombo;
class HCDate;
class HCText;
class QPushButton;

// Adds or edits one supplier of table buystation.
class FrmBStation_sub : public RegisterDialog
{
    Q_OBJECT
public:
    explicit FrmBStation_sub(QWidget *parent = nullptr);

    // Mode 1 new, 2 edit of the supplier with code iParam.
    void SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam);

    // 0 management code, 1 company, 2 short name, 3 representative,
    // 4 business number, 5-8 telephones, 9 postal code, 10-11 address,
    // 12 opening payable, 13 e-mail, 14 business type, 15 business item,
    // 16 bank, 17 account holder, 18 account number, 19 memo. Openers read
    // the saved values by these numbers.
    HCText *htField[20] = {};
    HCCombo *cmbKind = nullptr;
    HCCombo *cmbStaff = nullptr;
    HCDate *dtDay = nullptr;
    QPushButton *btnCharge = nullptr;

protected:
    Read<bool> DispRec() override;
    SaveOutcome SaveRecord() override;
    void ClearFields() override;
    void HandBackToLookup() override;
    bool leaveCheck(QWidget *box) override;
    QString listWindowName() const override { return QStringLiteral("FrmBStation"); }
    QString newCaption() const override { return QStringLiteral("매입처등록 - 『신규등록』"); }
    QString editCaption() const override { return QStringLiteral("매입처수정 - 『수정』"); }
    QWidget *firstNameBox() const override;
    QWidget *autoNextBox() const override;

private:
    void FillStationCombos();
    void ClearStationFields();
};
