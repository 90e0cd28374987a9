#include "trade/FrmTrade.h"

namespace
{
FrmTrade *g_instance = nullptr;
}

FrmTrade *FrmTrade::instance()
{
    if (!g_instance)
        g_instance = new FrmTrade;
    return g_instance;
}

bool FrmTrade::exists()
{
    return g_instance != nullptr;
}

FrmTrade::FrmTrade()
{
    setObjectName(QStringLiteral("FrmTrade"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 560);
}

FrmTrade::~FrmTrade()
{
    g_instance = nullptr;
}

void FrmTrade::InitControl(int mode)
{
    g_FormValue = mode;
    setWindowTitle(mode == 1 ? QStringLiteral("판매 입력") : QStringLiteral("구매 입력"));
}
