#include "trade/FrmTradeTerm.h"

FrmTradeTerm::FrmTradeTerm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("거래내역 기간"));
}
