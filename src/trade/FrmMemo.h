#pragma once

#include <QDialog>

class QPlainTextEdit;

// The memo of the trade window's partner, edited in a small popup.
class FrmMemo : public QDialog
{
    Q_OBJECT
public:
    explicit FrmMemo(QWidget *parent = nullptr);

    // Partner whose memo is edited; 1 sale (customer), 0 purchase (supplier).
    qint64 m_iCCode = 0;
    int m_iTradeMode = 1;
    QPlainTextEdit *txtBigo = nullptr;
};
