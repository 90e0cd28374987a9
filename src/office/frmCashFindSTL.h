#pragma once

#include "office/CashFindDialog.h"

// "결제구분 선택/관리": picks a settlement type (result "code section name")
// and keeps the list of types.
class frmCashFindSTL : public CashFindDialog
{
    Q_OBJECT
public:
    explicit frmCashFindSTL(QWidget *parent = nullptr);

    void ActionDelete() override;

protected:
    void InitSheet() override;
    void fillRow(int row, qint64 code, const QString &name, int section) override;
    int codeCol() const override { return 4; }
    int nameCol() const override { return 3; }
    void chooseRow(int row) override;
    void emptyList() override;
    CashEditDialog *newEditDialog() override;
};
