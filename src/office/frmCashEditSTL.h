#pragma once

#include "office/CashEditDialog.h"

// "결제구분 등록 및 수정": settlement types, sections 1 "현금" to 3 "카드".
class frmCashEditSTL : public CashEditDialog
{
    Q_OBJECT
public:
    explicit frmCashEditSTL(QWidget *parent = nullptr);
};
