// Save and delete paths of sales, purchases, payments and tax invoices.
#include "../trade/TradeFixture.h"

#include "HeldSaves.h"

#include <QPushButton>

namespace
{
QString saleRows()
{
    return RowsText(QStringLiteral("SELECT code, sdate, f_custom, f_progas, icount, basecost, "
                                   "tcost FROM sale ORDER BY code"));
}
} // namespace

QList<SavePath> tradeSavePaths()
{
    QList<SavePath> paths;

    SavePath saleDelete;
    saleDelete.name = QStringLiteral("판매등록, row delete");
    saleDelete.prepare = [](TestEnv &) {
        FrmTrade *w = openTradeWindow(1, false);
        const int row = w ? rowOf(w, 102) : -1;
        if (row < 0)
            return false;
        w->spList->SetActiveCell(3, row);
        return true;
    };
    saleDelete.act = [](TestEnv &) {
        QTest::mouseClick(FrmTrade::instance()->btnRecDel, Qt::LeftButton);
    };
    saleDelete.state = saleRows;
    saleDelete.answers = {vbYes};
    paths << saleDelete;

    return paths;
}
