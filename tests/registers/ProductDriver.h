#pragma once

// A new product typed into the product dialog as a clerk does: name and sale
// price, then F2; the dialog is closed whatever the save did.

#include "registers/FrmProGas.h"
#include "registers/FrmProGas_Sub.h"

#include "RegisterTestUtil.h"

inline void saveNewProduct(QObject *context, const QString &name, const QString &price)
{
    FrmProGas list;
    QVERIFY(showActive(&list));
    onDialog<FrmProGas_Sub>(context, [&](FrmProGas_Sub *dlg) {
        typeInto(dlg->htField[0], name);
        typeOver(dlg->htField[4], price);
        QTest::keyClick(dlg->htField[4], Qt::Key_F2);
        dlg->reject();
    });
    QTest::keyClick(list.spList, Qt::Key_F2);
}
