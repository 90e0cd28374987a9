/*
 * Fits the shared pick-and-manage window to settlement types. The list shows the section name and
 * the type name, with the section number and the code in hidden columns, ordered by section, name
 * and code. A chosen row becomes "code section name", which callers split word by word. Edits go
 * through frmCashEditSTL. Deletion refuses the basic code and any type the cash book still uses.
 */
#include "office/frmCashFindSTL.h"

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modDBMS_comn.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "office/frmCashEditSTL.h"
#include "office/modCashBook.h"
#include "platform/PromptService.h"

frmCashFindSTL::frmCashFindSTL(QWidget *parent)
    : CashFindDialog({QStringLiteral("frmCashFindSTL"),
                      QStringLiteral("결제구분 선택/관리"),
                      QStringLiteral("stltypes"),
                      {QStringLiteral("현금(&1)"), QStringLiteral("통장(&2)"),
                       QStringLiteral("카드(&3)"), QStringLiteral("전체(&A)")},
                      {1, 2, 3},
                      QStringLiteral("section, name, code"),
                      QStringLiteral("리스트에서 결제구분을 선택하세요."),
                      QStringLiteral("수정할 결제구분을 선택하세요."),
                      QStringLiteral("삭제할 결제구분을 선택하세요."),
                      QStringLiteral("결제구분삭제"),
                      5400,
                      8895},
                     parent)
{
    InitSheet();
}

void frmCashFindSTL::InitSheet()
{
    CommonSpreadDesign(spList, true, true, true, true, true);
    spList->SetMaxCols(4);
    spList->SetText(1, 0, QStringLiteral("구분코드"));
    spList->SetText(2, 0, QStringLiteral("구분"));
    spList->SetText(3, 0, QStringLiteral("상세 구분 "));
    spList->SetText(4, 0, QStringLiteral("Code"));
    spList->SetColHidden(1, true);
    spList->SetColWidth(2, 5);
    spList->SetColWidth(3, 33.75);
    spList->SetColHidden(4, true);
    // Both section columns merge, so a run of rows in one section shows its section once; the
    // ordering keeps each section's rows together.
    spList->SetColMerge(1, MergeAlways);
    spList->SetColMerge(2, MergeAlways);
}

void frmCashFindSTL::fillRow(int row, qint64 code, const QString &name, int section)
{
    spList->SetText(1, row, QString::number(section));
    spList->SetText(2, row, GetSectionName(section));
    spList->SetText(3, row, name);
    spList->SetText(4, row, QString::number(code));
}

void frmCashFindSTL::chooseRow(int row)
{
    // The section number sits between the code and the name, so a name with spaces still ends up
    // whole after two splits at the first word.
    m_result = spList->GetText(4, row) + QLatin1Char(' ') + spList->GetText(1, row) +
               QLatin1Char(' ') + spList->GetText(3, row);
}

void frmCashFindSTL::emptyList()
{
    MsgInfo(QStringLiteral(" 등록된 구분상세가 없습니다."));
    // A search word may be what emptied the list, so it is dropped and the full list is read
    // again. If that list is empty too, this runs again with no word and stops after the message.
    if (!m_findWord.isEmpty()) {
        m_findWord.clear();
        RefreshSheet();
    }
}

CashEditDialog *frmCashFindSTL::newEditDialog()
{
    return new frmCashEditSTL(this);
}

void frmCashFindSTL::ActionDelete()
{
    const int row = spList->ActiveRow();
    if (spList->MaxRows() == 0 || row <= 0) {
        MsgInfo(QStringLiteral("삭제할 결제구분을 선택하세요."));
        return;
    }
    const qint64 code = spList->GetText(4, row).toLongLong();
    // Code 1 is the basic cash type, the one a new cash book input row starts with.
    if (code == 1) {
        MsgInfo(QStringLiteral("기본코드 '현금'은 삭제 할 수 없습니다."));
        return;
    }
    // Refused while any cashbook row's ctype holds this code; the list keeps focus.
    if (IsDataUsed(QStringLiteral("cashbook"), QStringLiteral("ctype"), QString::number(code),
                   false, QStringLiteral("현금출납장"), true)) {
        spList->setFocus();
        return;
    }
    deleteRow(row, code, spList->GetText(3, row));
}
