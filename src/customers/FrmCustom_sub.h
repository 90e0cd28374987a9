#pragma once

#include "frames/RegisterDialog.h"

class HCCombo;
class HCDate;
class HCText;
class QLabel;
class QPushButton;
class QRadioButton;

// The entry dialog of one customer: an ordinary customer (kind 0) or one flat
// of an apartment building (kind 1).
class FrmCustom_sub : public RegisterDialog
{
    Q_OBJECT
public:
    explicit FrmCustom_sub(QWidget *parent = nullptr);

    // Mode 1 new, 2 edit of customer iParam; Frm the opener; Index the kind.
    void SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam, int Index);

    // Written to iselect and f_struct of a new row; the opener sets them.
    qint16 g_iSelect = 2;
    qint32 g_iStruct = 1;

    int kind() const { return m_kind; }

    void LoadCustomerCombos();
    void ClearCustomerFields();
    bool SaveCustomer();
    // Chooses the supply kind (0 "일반", 1 "체적") or collection method
    // (0 "방문", 1 "지로") as a click does.
    void chooseVolume(int index);
    void chooseBill(int index);

    HCText *htField[21] = {};
    QLabel *lblField[4] = {};
    HCCombo *cmbState = nullptr;
    HCCombo *cmbStaff = nullptr;
    HCCombo *cmbVolume = nullptr;
    HCDate *htDate = nullptr;
    QRadioButton *optVolume[2] = {};
    QRadioButton *optBill[2] = {};
    QPushButton *btnCharge = nullptr;
    QPushButton *btnStruct = nullptr;
    QLabel *lblMsg = nullptr;

protected:
    Read<bool> DispRec() override;
    SaveOutcome SaveRecord() override;
    void ClearFields() override { ClearCustomerFields(); }
    void HandBackToLookup() override;
    QString listWindowName() const override;
    QString newCaption() const override;
    QString editCaption() const override;
    QWidget *firstNameBox() const override;
    bool leaveCheck(QWidget *box) override;
    QWidget *autoNextBox() const override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFields();
    QString kindWord() const;
    void showRegulatorPrice();

    int m_kind = 0;
    int m_volume = -1;
    bool m_loading = false;
};
