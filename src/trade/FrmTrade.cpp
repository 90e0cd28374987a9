#include "trade/FrmTrade.h"

#include "controls/SingleInstance.h"

FrmTrade *FrmTrade::instance()
{
    return SingleInstance<FrmTrade>::get([] { return new FrmTrade; });
}

bool FrmTrade::exists()
{
    return SingleInstance<FrmTrade>::exists();
}

FrmTrade::FrmTrade()
{
    setObjectName(QStringLiteral("FrmTrade"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 560);
}

FrmTrade::~FrmTrade()
{
    SingleInstance<FrmTrade>::release();
}

void FrmTrade::InitControl(int mode)
{
    g_FormValue = mode;
    setWindowTitle(mode == 1 ? QStringLiteral("판매 입력") : QStringLiteral("구매 입력"));
}
