#pragma once

#include <QDialog>
#include <QString>

// Payment received from a customer (sale) or paid to a supplier (purchase).
class FrmInCost : public QDialog
{
    Q_OBJECT
public:
    explicit FrmInCost(QWidget *parent = nullptr);

    // tradeMode 1 sale, 0 purchase; caller is the window that opened the
    // dialog; partnerText the partner's name or management code to look up.
    void SetFormMode(int tradeMode, QWidget *caller, const QString &partnerText);

private:
    int m_iTradeMode = 1;
    QWidget *m_pCaller = nullptr;
};
