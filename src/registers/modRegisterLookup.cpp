/*
 * Lookup handlers for products, staff and banks, installed by InstallRegisterLookups. Each handler
 * builds the matching list window without showing it, runs the typed text as its search, and acts
 * on the row count. With no rows it offers the add dialog, with one row it fills SearchResult
 * straight from the grid, and with more it shows the list modally so the user can pick. Each
 * returns SearchResult's name field as it stands afterwards. It returns an empty string when the
 * user declines registration, and ReadFailed when the list could not be read.
 */
#include "registers/modRegisterLookup.h"

#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "platform/PromptService.h"
#include "registers/FrmBank.h"
#include "registers/FrmBank_sub.h"
#include "registers/FrmProGas.h"
#include "registers/FrmProGas_Sub.h"
#include "registers/FrmStaff.h"
#include "registers/FrmStaff_sub.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace
{
// No match: asks whether to register the typed text (Yes preselected), or
// says that nothing is registered at all. False when the user declines.
bool offerRegistration(const QString &text, const QString &notRegistered, const QString &question,
                       const QString &noneYet)
{
    // With no typed text there is nothing to offer. The notice is shown and true is returned, so
    // the caller still opens an empty add dialog.
    if (text.isEmpty()) {
        MsgInfo(noneYet);
        return true;
    }
    return MsgYesNo(QStringLiteral("[") + text + notRegistered + QStringLiteral("\r\n") + question,
                    QString(), true) == vbYes;
}

QWidget *ownerWindow()
{
    // Parenting to the active modal widget keeps the lookup windows above the dialog that asked
    // for them.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

Read<QString> bankLookup(const SearchMasterRequest &req)
{
    FrmBank list(ownerWindow());
    // The select button is enabled so the list, if shown, can hand a row back.
    list.btnSel->setEnabled(true);
    list.htData->setText(req.text);
    // A list that could not be read is no proof that nothing is registered:
    // nothing is chosen and nothing offered for registration.
    if (!list.Refresh_Sheet())
        return ReadFailed;
    const int rows = list.spList->MaxRows();
    if (rows == 0) {
        if (!offerRegistration(req.text, QStringLiteral("]은(는) 등록된 은행이 아닙니다."),
                               QStringLiteral("입력하신 은행을 추가하시겠습니까?"),
                               QStringLiteral("등록된 수납은행이 없습니다.")))
            return QString();
        FrmBank_sub dlg(ownerWindow());
        dlg.SetFormMode(1, OpenerByName(QStringLiteral("FrmTGiro")), 0);
        dlg.chkCun->hide();
        if (!req.text.isEmpty())
            dlg.htField[0]->setText(req.text);
        dlg.exec();
    } else if (rows == 1) {
        // Bank name, account number and holder come from columns 1, 2 and 3 of the only row.
        SearchResult.SelBankName = list.spList->GetText(1, 1);
        SearchResult.SelBankNo = list.spList->GetText(2, 1);
        SearchResult.SelBankUser = list.spList->GetText(3, 1);
    } else {
        list.exec();
    }
    return SearchResult.SelBankName;
}
Read<QString> staffLookup(const SearchMasterRequest &req)
{
    FrmStaff list(ownerWindow());
    list.btnSel->setEnabled(true);
    list.htData->setText(req.text);
    // A list that could not be read is no proof that nothing is registered:
    // nothing is chosen and nothing offered for registration.
    if (!list.Refresh_Sheet())
        return ReadFailed;
    const int rows = list.spList->MaxRows();
    if (rows == 0) {
        if (!offerRegistration(req.text, QStringLiteral("]은(는) 등록된 사원이 아닙니다."),
                               QStringLiteral("입력하신 담당자를 추가하시겠습니까?"),
                               QStringLiteral("등록된 담당자가 없습니다.")))
            return QString();
        FrmStaff_sub dlg(ownerWindow());
        dlg.SetFormMode(1, OpenerByName(QStringLiteral("FrmTrade")), QString());
        dlg.chkCun->hide();
        if (!req.text.isEmpty())
            dlg.htField[3]->setText(req.text);
        dlg.exec();
    } else if (rows == 1) {
        // The staff name comes from column 3 and the code from column 1, as in
        // FrmStaff::SelectRow.
        SearchResult.SelUserName = list.spList->GetText(3, 1);
        SearchResult.SelUserCode = list.spList->GetText(1, 1);
    } else {
        list.exec();
    }
    return SearchResult.SelUserName;
}

// The purchase kind of the trade row's supplier: 0 gas, 1 facility/material,
// 2 both.
int purchaseRowKind(int vRow)
{
    // A row below 1 names no supplier, so both kinds are allowed.
    if (vRow < 1)
        return 2;
    const int kind = OpenerByName(QStringLiteral("FrmTrade"))->partnerKindOfRow(vRow);
    // A kind value other than 0 or 1 is treated as both.
    return kind == 0 || kind == 1 ? kind : 2;
}

Read<QString> productLookup(const SearchMasterRequest &req)
{
    FrmProGas list(ownerWindow());
    list.btnSel->setEnabled(true);
    list.g_FormValue = req.isSale ? 1 : 0;
    int kind = 2;
    if (!req.isSale) {
        kind = purchaseRowKind(req.vRow);
        list.setKind(kind);
        // A supplier of one kind locks the list's kind buttons to that kind.
        if (kind != 2) {
            for (QRadioButton *opt : list.optKind)
                opt->setEnabled(false);
        }
    }
    list.htData->setText(req.text);
    // A list that could not be read is no proof that nothing is registered:
    // nothing is chosen and nothing offered for registration.
    if (!list.Refresh_Sheet())
        return ReadFailed;
    const int rows = list.spList->MaxRows();
    if (rows == 0) {
        if (!offerRegistration(req.text, QStringLiteral("]은(는) 등록된 품목이 아닙니다."),
                               QStringLiteral("입력하신 품목를 추가하시겠습니까?"),
                               QStringLiteral("등록된 품목이 없습니다.")))
            return QString();
        FrmProGas_Sub dlg(ownerWindow());
        // The kind is fixed only for a purchase with prodMode 0 and a one-kind supplier; otherwise
        // the dialog starts in section 0. For example, a supplier of kind 1 with prodMode 0 gives
        // section 1 with both buttons disabled.
        const bool fixedKind = req.prodMode == 0 && !req.isSale && kind != 2;
        dlg.SetFormMode(1, OpenerByName(QStringLiteral("FrmTrade")), 0, fixedKind ? kind : 0);
        dlg.setLookupSale(req.isSale);
        if (fixedKind) {
            dlg.optKind[0]->setEnabled(false);
            dlg.optKind[1]->setEnabled(false);
        }
        dlg.chkCun->hide();
        if (!req.text.isEmpty())
            dlg.htField[0]->setText(req.text);
        dlg.exec();
    } else if (rows == 1) {
        // Exactly what the picker's select takes.
        SpreadGrid *grid = list.spList;
        // The product name joins columns 2 and 3 with a space. The price is column 6 for a sale
        // and column 5 for a purchase.
        SearchResult.SelProdName = grid->GetText(2, 1) + QLatin1Char(' ') + grid->GetText(3, 1);
        SearchResult.SelProdUnit = grid->GetText(4, 1);
        SearchResult.SelProdPrice = grid->GetText(req.isSale ? 6 : 5, 1).toDouble();
        SearchResult.SelProdCode = qint64(grid->GetText(9, 1).toDouble());
        SearchResult.SelProdGubun = grid->GetText(10, 1).toInt();
        SearchResult.SelProdTax = grid->GetText(11, 1).toInt();
    } else {
        list.exec();
    }
    return SearchResult.SelProdName;
}
} // namespace

void InstallRegisterLookups()
{
    // Each handler replaces whatever was registered for its search kind.
    SetSearchMasterHandler(SearchProduct, productLookup);
    SetSearchMasterHandler(SearchStaff, staffLookup);
    SetSearchMasterHandler(SearchBank, bankLookup);
}
