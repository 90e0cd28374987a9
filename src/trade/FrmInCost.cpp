#include "trade/FrmInCost.h"

FrmInCost::FrmInCost(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("입금 등록"));
}

void FrmInCost::SetFormMode(int tradeMode, QWidget *caller, const QString &partnerText)
{
    m_iTradeMode = tradeMode;
    m_pCaller = caller;
    Q_UNUSED(partnerText);
}
