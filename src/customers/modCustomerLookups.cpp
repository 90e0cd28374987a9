/*
 * Connects the customer windows to the lower layers' lookup hooks. InstallCustomerLookups
 * registers the postal-code finder and searchPartner, which runs the partner search window and,
 * when nothing is found, offers to register the typed name. The hooks reach these windows only
 * after InstallCustomerLookups has run.
 */
#include "customers/modCustomerLookups.h"

#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCusSerch.h"
#include "customers/FrmCustom_sub.h"
#include "customers/frmZipcode.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "platform/PromptService.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace
{
// Customers (isSale) or suppliers: one match is taken silently, several are
// picked in the partner search, none may be registered and handed back.
Read<QString> searchPartner(const SearchMasterRequest &request)
{
    const bool customers = request.isSale;
    {
        // Mode 1 is for customers and 0 for suppliers. The block scope destroys the search window
        // before any registration dialog opens.
        FrmCusSerch window(customers ? 1 : 0, QApplication::activeWindow());
        window.setWindowTitle(customers ? QStringLiteral("거래처검색")
                                        : QStringLiteral("매입처검색"));
        window.htData->setText(request.text);
        if (!window.Refresh_Sheet()) {
            // A list that could not be read finds nothing and registers
            // nothing: the busy message alone.
            return ReadFailed;
        }
        // The row count decides the path: two or more rows need the user's pick in the modal
        // window, exactly one is copied without showing the window, and none falls through to
        // registration.
        const int rows = window.spList->MaxRows();
        if (rows >= 2) {
            window.exec();
            return SearchResult.SelName;
        }
        if (rows == 1) {
            window.CopyRow(1);
            return SearchResult.SelName;
        }
    }
    // A vRow of -1 ends the lookup with an empty name, with no question and no registration.
    if (request.vRow == -1)
        return QString();

    const QString what = customers ? QStringLiteral("고객명") : QStringLiteral("매입처");
    // Typed text is asked about before registering; empty text only reports that nothing is
    // registered, then still opens the registration dialog.
    if (!request.text.isEmpty()) {
        const QString question =
            QStringLiteral("[") + request.text +
            (customers ? QStringLiteral("]은(는) 등록된 고객명이 아닙니다.\r\n"
                                        "입력하신 고객명을 추가하시겠습니까?")
                       : QStringLiteral("]은(는) 등록된 매입처가 아닙니다.\r\n"
                                        "입력하신 매입처를 추가하시겠습니까?"));
        if (MsgYesNo(question, QString(), true) != vbYes)
            return QString();
    } else {
        MsgInfo(customers ? QStringLiteral("등록된 고객명이 없습니다.")
                          : QStringLiteral("등록된 매입처가 없습니다."));
    }

    RegisterOpener *trade = OpenerByName(QStringLiteral("FrmTrade"));
    // Suppliers go through FrmCusSerch's supplier dialog with the typed name. Either way the
    // result is whatever SearchResult.SelName holds once the dialog returns.
    if (!customers) {
        FrmCusSerch::OpenSupplierDialog(QApplication::activeWindow(), trade, request.text, true);
        return SearchResult.SelName;
    }
    FrmCustom_sub dlg(QApplication::activeWindow());
    dlg.g_iSelect = 2;
    dlg.SetFormMode(1, trade, 0, 0);
    dlg.chkCun->hide();
    dlg.lblMsg->show();
    dlg.btnStruct->setEnabled(false);
    if (!request.text.isEmpty())
        dlg.htField[1]->setText(request.text);
    dlg.exec();
    return SearchResult.SelName;
}
} // namespace

void InstallCustomerLookups()
{
    SetZipcodeSearch(&frmZipcode::Find);
    SetSearchMasterHandler(SearchPartner, &searchPartner);
}
