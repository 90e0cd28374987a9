#pragma once

#include "customers/modStruct.h"
#include "frames/RegisterDialog.h"

class HCCombo;
class HCDate;
class HCText;
class QCheckBox;
class QRadioButton;

// The dialog in which an apartment building is registered (with its
// generated customer rows) or edited (the edit reaching every row).
class FrmCStruct_sub : public RegisterDialog
{
    Q_OBJECT
public:
    explicit FrmCStruct_sub(QWidget *parent = nullptr);

    // Mode 1 new, 2 edit of building iParam; Frm the opener.
    void SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam);

    // The dialog's current values as a building record.
    BuildingInput values() const;
    // The flats written by the last save of a new building, in order.
    const QList<GeneratedFlat> &generatedFlats() const { return m_flats; }

    bool SaveStruct();
    void chooseVolume(int index);

    // 0 name, 1 dong, 2 postal code, 3 address, 4 address detail, 5 floors,
    // 6 units per floor, 7 regulator price (shown only), 8 late fee,
    // 9 management fee, 10 memo.
    HCText *htField[11] = {};
    QRadioButton *optStruct[2] = {};
    QRadioButton *optVolume[2] = {};
    QRadioButton *optBill[2] = {};
    QCheckBox *chkHeight = nullptr;
    QCheckBox *chkWidth = nullptr;
    HCDate *htDate = nullptr;
    HCCombo *cmbStaff = nullptr;
    HCCombo *cmbVolume = nullptr;
    QPushButton *btnCharge = nullptr;

protected:
    Read<bool> DispRec() override;
    SaveOutcome SaveRecord() override;
    void ClearFields() override;
    QString listWindowName() const override { return QStringLiteral("FrmCStruct"); }
    QString newCaption() const override { return QStringLiteral("건물등록 - 『신규등록』"); }
    QString editCaption() const override { return QStringLiteral("건물수정 - 『수정』"); }
    QWidget *firstNameBox() const override;
    bool leaveCheck(QWidget *box) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFields();
    void resetFields();
    void showRegulatorPrice();
    // No other building has the name and dong (told when one has, or when the
    // check could not be read).
    bool buildingNameFree();

    QList<GeneratedFlat> m_flats;
};
