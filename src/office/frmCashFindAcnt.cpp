/*
 * Fits the shared pick-and-manage window to accounts. The list shows the name, while the code and
 * section sit in hidden columns that chooseRow reads back. A chosen row becomes the result "code
 * name" plus its section. An empty list offers to register an account. Edits go through
 * frmCashEditAcnt, and deletion hands the row's code and name to the base.
 */
#include "office/frmCashFindAcnt.h"

#include "controls/HCText.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMsgBox.h"
#include "office/frmCashEditAcnt.h"
#include "platform/PromptService.h"

#include <QComboBox>
#include <QRadioButton>

frmCashFindAcnt::frmCashFindAcnt(QWidget *parent)
    : CashFindDialog(
          {QStringLiteral("frmCashFindAcnt"),
           QStringLiteral("계정선택/관리"),
           QStringLiteral("accounts"),
           {QStringLiteral("수입(&i)"), QStringLiteral("지출(&O)"), QStringLiteral("전체(&A)")},
           {0, 1},
           QStringLiteral("name, code"),
           QStringLiteral("리스트에서 계정을 선택하세요."),
           QStringLiteral("수정할 계정을 선택하세요."),
           QStringLiteral("삭제할 계정을 선택하세요."),
           QStringLiteral("계정삭제"),
           4530,
           8910},
          parent)
{
    // Reset on every construction, so a decline recorded by an earlier window does not carry over
    // into this one.
    g_bAcntPickOK = true;
    InitSheet();
}

void frmCashFindAcnt::InitSheet()
{
    CommonSpreadDesign(spList, true, true, true, true, true);
    spList->SetMaxCols(3);
    spList->SetText(1, 0, QStringLiteral("계정명"));
    spList->SetText(2, 0, QStringLiteral("Code"));
    spList->SetText(3, 0, QStringLiteral("섹션"));
    spList->SetColWidth(1, 31.37);
    spList->SetColHidden(2, true);
    spList->SetColHidden(3, true);
}

void frmCashFindAcnt::fillRow(int row, qint64 code, const QString &name, int section)
{
    spList->SetText(1, row, name);
    spList->SetText(2, row, QString::number(code));
    spList->SetText(3, row, QString::number(section));
}

void frmCashFindAcnt::chooseRow(int row)
{
    // Callers split this at the first space, so the name itself may hold spaces; for example, code
    // 12 and name "Food" give "12 Food".
    m_result = spList->GetText(2, row) + QLatin1Char(' ') + spList->GetText(1, row);
    m_section = spList->GetText(3, row).toInt();
}

void frmCashFindAcnt::emptyList()
{
    const int answer =
        MsgYesNo(QStringLiteral("등록된 계정이 없습니다.\r\n지금 계정을 등록하시겠습니까?"),
                 QStringLiteral("계정등록"), false);
    if (answer == vbYes) {
        ActionAdd();
        m_findWord.clear();
        // An account saved in the dialog is handed back at once; without one
        // the window closes with nothing chosen.
        if (spList->MaxRows() > 0) {
            choose(spList->ActiveRow());
        } else {
            reject();
        }
        return;
    }
    m_findWord.clear();
    g_bAcntPickOK = false;
    reject();
}

CashEditDialog *frmCashFindAcnt::newEditDialog()
{
    auto *dlg = new frmCashEditAcnt(this);
    // A new account starts on expense only when the expense filter is ticked; with income or all
    // ticked it starts on income.
    dlg->setSectionIndex(optGubun[1]->isChecked() ? 1 : 0);
    // A new account is prefilled with the search word that found nothing.
    if (dlg->Mode() == 0)
        dlg->htField->setText(m_findWord);
    return dlg;
}

void frmCashFindAcnt::ActionDelete()
{
    const int row = spList->ActiveRow();
    // Row 0 is the header, so a row below 1 means nothing is picked.
    if (spList->MaxRows() == 0 || row <= 0) {
        MsgInfo(QStringLiteral("삭제할 계정을 선택하세요."));
        return;
    }
    // Entries keep their account by name: a used account may go.
    deleteRow(row, spList->GetText(2, row).toLongLong(), spList->GetText(1, row));
}
