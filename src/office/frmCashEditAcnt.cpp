/*
 * Sets up the shared edit dialog for accounts by handing CashEditDialog a fixed description: its
 * names, the "accounts" table, the two section choices "수입" and "지출", the field label and its
 * messages.
 */
#include "office/frmCashEditAcnt.h"

frmCashEditAcnt::frmCashEditAcnt(QWidget *parent)
    : CashEditDialog({QStringLiteral("frmCashEditAcnt"),
                      QStringLiteral("계정등록 및 수정"),
                      QStringLiteral("accounts"),
                      QStringLiteral("*구  분"),
                      {QStringLiteral("수입"), QStringLiteral("지출")},
                      0,
                      QStringLiteral("*계정명"),
                      QStringLiteral("다른 계정 계속 등록하기"),
                      QStringLiteral("새 계정 등록"),
                      QStringLiteral("기존계정 수정"),
                      QStringLiteral("계정코드 생성 및 정의 오류입니다."),
                      5115,
                      1560},
                     parent)
{
}
