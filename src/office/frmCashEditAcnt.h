#pragma once

#include "office/CashEditDialog.h"

// "계정등록 및 수정": accounts, section 0 "수입", 1 "지출".
class frmCashEditAcnt : public CashEditDialog
{
    Q_OBJECT
public:
    explicit frmCashEditAcnt(QWidget *parent = nullptr);
};
