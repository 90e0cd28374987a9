#pragma once

#include "frames/RegisterDialog.h"

class HCText;
class QLabel;

// Adds a receiving bank to table bank or changes one.
class FrmBank_sub : public RegisterDialog
{
    Q_OBJECT
public:
    explicit FrmBank_sub(QWidget *parent = nullptr);

    // Mode 1 new, 2 edit of the bank with code iParam; Frm is the opener.
    void SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam);

    // 0 bank name, 1 account number, 2 account holder.
    HCText *htField[3] = {};

protected:
    Read<bool> DispRec() override;
    SaveOutcome SaveRecord() override;
    void ClearFields() override;
    void HandBackToLookup() override;
    bool isLookupOpener(const QString &name) const override;
    bool leaveCheck(QWidget *box) override;
    QString listWindowName() const override { return QStringLiteral("FrmBank"); }
    QString newCaption() const override { return QStringLiteral("수납은행등록 - 『신규등록』"); }
    QString editCaption() const override { return QStringLiteral("수납은행수정 - 『수정』"); }
    QWidget *firstNameBox() const override;
};
