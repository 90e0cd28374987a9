#include "registers/modRegisterLookup.h"

#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "platform/PromptService.h"
#include "registers/FrmBank.h"
#include "registers/FrmBank_sub.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

namespace
{
// No match: asks whether to register the typed text (Yes preselected), or
// says that nothing is registered at all. False when the user declines.
bool offerRegistration(const QString &text, const QString &notRegistered, const QString &question,
                       const QString &noneYet)
{
    if (text.isEmpty()) {
        MsgInfo(noneYet);
        return true;
    }
    return MsgYesNo(QStringLiteral("[") + text + notRegistered + QStringLiteral("\r\n") + question,
                    QString(), true) == vbYes;
}

QWidget *ownerWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString bankLookup(const SearchMasterRequest &req)
{
    FrmBank list(ownerWindow());
    list.btnSel->setEnabled(true);
    list.htData->setText(req.text);
    list.Refresh_Sheet();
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
        SearchResult.SelBankName = list.spList->GetText(1, 1);
        SearchResult.SelBankNo = list.spList->GetText(2, 1);
        SearchResult.SelBankUser = list.spList->GetText(3, 1);
    } else {
        list.exec();
    }
    return SearchResult.SelBankName;
}
} // namespace

void InstallRegisterLookups()
{
    SetSearchMasterHandler(SearchBank, bankLookup);
}
