#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The memo of the trade window's partner, edited in a small popup: the
// customer's memo in sale mode, the supplier's in purchase mode (each in its
// own table, so one partner's memo never lands on the other kind's partner of
// the same code).
class FrmMemo : public QDialog
{
    Q_OBJECT
public:
    explicit FrmMemo(QWidget *parent = nullptr);

    // The partner whose memo is edited, and the trade mode that says which
    // kind it is: 1 sale (custom), 0 purchase (buystation).
    qint64 m_iCCode = 0;
    int m_iTradeMode = 1;
    // The memo; typing stops at 90 bytes (CP949), a longer memo put in by
    // the opener is kept whole.
    QPlainTextEdit *txtBigo = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;

    // Stores the memo as one line; true when the partner's row took it (the
    // popup then closes and the trade window's memo panel shows it).
    bool SaveMemo();

protected:
    void showEvent(QShowEvent *event) override;
};
