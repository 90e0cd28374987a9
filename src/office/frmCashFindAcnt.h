#pragma once

#include "office/CashFindDialog.h"

// Set each time the account pick window loads; false only when it closed
// itself because its list was empty and the user declined to register an
// account (the caller then keeps the typed text).
inline bool g_bAcntPickOK = true;

// "계정선택/관리": picks an account (result "code name", Section 0 income or
// 1 expense) and keeps the account list.
class frmCashFindAcnt : public CashFindDialog
{
    Q_OBJECT
public:
    explicit frmCashFindAcnt(QWidget *parent = nullptr);

    int Section() const { return m_section; }
    void ActionDelete() override;

protected:
    void InitSheet() override;
    void fillRow(int row, qint64 code, const QString &name, int section) override;
    int codeCol() const override { return 2; }
    int nameCol() const override { return 1; }
    void chooseRow(int row) override;
    void emptyList() override;
    CashEditDialog *newEditDialog() override;

private:
    int m_section = 0;
};
