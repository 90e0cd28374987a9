#pragma once

#include <QDialog>

// The period of a partner's trade history listed in the trade window.
class FrmTradeTerm : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTradeTerm(QWidget *parent = nullptr);
};
