/*
 * Lists the bank table in a four-column grid, with add and edit opening FrmBank_sub modally and a
 * picker mode that hands the chosen bank back through SearchResult. The constructor sets list
 * options and twips geometry, then calls FormInit and Form_Load before hiding the search box
 * htData, whose text still filters ListSql. After a dialog saves, UpdateFromDialog routes to
 * UpdateBank, which patches one grid row in place.
 */
#include "registers/FrmBank.h"

#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "frames/RegisterWidgets.h"
#include "platform/Twips.h"
#include "registers/FrmBank_sub.h"

#include <QPushButton>

FrmBank::FrmBank(QWidget *parent) : RegisterList(QStringLiteral("FrmBank"), parent)
{
    setWindowTitle(QStringLiteral("은행관리"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(6390), TwipsRect(0, 0, 0, 5640).height());

    // Key column 4 is the hidden code column set up by InitSheet, so the key EditRecord reads is
    // the bank code.
    m_opt.keyColumn = 4;
    m_opt.keyQuery = false;
    m_opt.keyPrintExport = false;
    m_opt.notifyEmpty = true;
    m_opt.restoreActiveCell = false;
    m_opt.focusGridAfterEdit = true;
    m_opt.enterInSearchQueries = false;
    m_opt.dblClick = RowAction::SelectOrEdit;
    m_opt.enterKey = RowAction::SelectOrNone;

    htData->setGeometry(TwipsRect(45, 45, 450, 330));
    btnSel->setGeometry(TwipsRect(540, 45, 1125, 375));
    btnRecAdd =
        stripButton(QStringLiteral("btnRecAdd"), QStringLiteral("추가 F2  "), this, 1710, 45);
    btnRecEdit =
        stripButton(QStringLiteral("btnRecEdit"), QStringLiteral("수정 &E   "), this, 2880, 45);
    btnRecDel =
        stripButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), this, 4050, 45);
    btnRecDel->setStyleSheet(QStringLiteral("color: red;"));
    btnClose =
        stripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this, 5220, 45);
    spList->setGeometry(TwipsRect(45, 495, 6300, 5100));

    FormInit(this, true);
    Form_Load();
    htData->hide();
}

void FrmBank::InitSheet()
{
    spList->SetMaxCols(4);
    const char *heads[] = {"은행명", "계좌번호", "사용자명", "코드"};
    for (int c = 1; c <= 4; ++c)
        spList->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    spList->SetColWidth(1, 14);
    spList->SetColWidth(2, 20);
    spList->SetColWidth(3, 12);
    spList->SetColHidden(4, true);
}

QString FrmBank::ListSql(QVariantList &values) const
{
    QString sql = QStringLiteral("SELECT bname, bno, buser, code FROM bank");
    // A non-empty search text filters bank names by substring, e.g. abc binds %abc%; otherwise all
    // banks are listed, in both cases ordered by code.
    if (!htData->Text().isEmpty()) {
        sql += QStringLiteral(" WHERE bname LIKE ?");
        values << QStringLiteral("%") + htData->Text() + QStringLiteral("%");
    }
    return sql + QStringLiteral(" ORDER BY code");
}

QString FrmBank::DeleteSql() const
{
    return QStringLiteral("DELETE FROM bank WHERE code = ?");
}

void FrmBank::AddRecord()
{
    FrmBank_sub dlg(this);
    dlg.SetFormMode(1, this, 0);
    dlg.exec();
}

void FrmBank::EditRecord()
{
    const QVariant key = activeKey();
    if (keyMissing(key)) {
        MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
    } else {
        FrmBank_sub dlg(this);
        dlg.SetFormMode(2, this, key.toLongLong());
        dlg.exec();
    }
    // Focus returns to the grid whether the edit dialog ran or no row was selected.
    SafeSetFocus(spList);
}

void FrmBank::SelectRow()
{
    const int row = spList->ActiveRow();
    // Outside picker mode, or on the header row 0 or past the last row, nothing is handed back and
    // the window stays open.
    if (row < 1 || row > spList->MaxRows() || !isPicker())
        return;
    SearchResult.SelBankName = spList->GetText(1, row);
    SearchResult.SelBankNo = spList->GetText(2, row);
    SearchResult.SelBankUser = spList->GetText(3, row);
    accept();
}

void FrmBank::UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom)
{
    if (auto *bank = qobject_cast<FrmBank_sub *>(dlg))
        UpdateBank(bank, eUpdateMode, iTom);
}

void FrmBank::UpdateBank(FrmBank_sub *Frm, int eUpdateMode, qint64 iTom)
{
    const int row = handBackRow(eUpdateMode);
    // Grid columns 1 to 3 take boxes 0 to 2 in the order of InitSheet's headers, and the hidden
    // column 4 takes the code.
    for (int c = 0; c < 3; ++c)
        spList->SetText(c + 1, row, Frm->htField[c]->Text());
    spList->SetText(4, row, QString::number(iTom));
}
