/*
 * Sets up the shared edit dialog for settlement types: the "stltypes" table, the three sections
 * "현금", "통장" and "카드", the detail label and its messages. The constructor then preselects one of
 * the three sections.
 */
#include "office/frmCashEditSTL.h"

#include <QComboBox>

frmCashEditSTL::frmCashEditSTL(QWidget *parent)
    : CashEditDialog({QStringLiteral("frmCashEditSTL"),
                      QStringLiteral("결제구분 등록 및 수정"),
                      QStringLiteral("stltypes"),
                      QStringLiteral("구    분"),
                      {QStringLiteral("현금"), QStringLiteral("통장"), QStringLiteral("카드")},
                      1,
                      QStringLiteral("상세구분"),
                      QStringLiteral("다른 구분 계속 등록하기"),
                      QStringLiteral("새 결제구분 등록"),
                      QStringLiteral("기존 결제구분 수정"),
                      QStringLiteral("결제구분코드 생성 및 정의 오류입니다."),
                      5115,
                      1515},
                     parent)
{
    // The index counts from 0 within the three names passed above, so 1 is the second choice.
    setSectionIndex(1); // "통장"
}
