#pragma once

#include "frames/RegisterDialog.h"

class HCCombo;
class HCText;
class QPushButton;

// Adds or edits one staff member, who is also a user of the program: one row
// of local_user with login id and the stored form of the password.
class FrmStaff_sub : public RegisterDialog
{
    Q_OBJECT
public:
    explicit FrmStaff_sub(QWidget *parent = nullptr);

    // Mode 1 new, 2 edit of the staff member with code iParam.
    void SetFormMode(int Mode, RegisterOpener *Frm, const QString &iParam);

    // 0 code, 1 login id, 2 password, 3 name, 4 telephone, 5 mobile,
    // 6 resident number, 7 postal code, 8 address 1, 9 address 2, 10 memo.
    HCText *htField[11] = {};
    HCCombo *cmbOffice = nullptr;
    QPushButton *btnCharge = nullptr;

protected:
    Read<bool> DispRec() override;
    SaveOutcome SaveRecord() override;
    void ClearFields() override;
    void HandBackToLookup() override;
    bool leaveCheck(QWidget *box) override;
    QString listWindowName() const override { return QStringLiteral("FrmStaff"); }
    QString newCaption() const override { return QStringLiteral("사용자 - 『신규등록』"); }
    QString editCaption() const override { return QStringLiteral("사용자 - 『수정』"); }
    QWidget *firstNameBox() const override;
    QWidget *clearFocusBox() const override;
    QWidget *autoNextBox() const override;

private:
    bool refuseTaken(HCText *box, const QString &column, const QString &what);
    QString m_editCode;
};
