#pragma once

#include "data/Money.h"

#include <QDialog>

class HCCombo;
class HCText;
class QLabel;
class QPushButton;
class QRadioButton;

// "세입자 변경": a metered customer's new tenant; the regulator may change,
// and the old tenant's balance is settled by a cash collection or left for
// the new one.
class FrmMove : public QDialog
{
    Q_OBJECT
public:
    explicit FrmMove(QWidget *parent = nullptr);

    qint64 m_iCCode = 0;
    void DispCustom(qint64 code);
    // Writes the choices; true when done (the window then closes).
    bool Process();

    QLabel *pnlName[5] = {};
    QRadioButton *optVolume[2] = {};
    HCCombo *cmbVolume = nullptr;
    QRadioButton *optUnCost[2] = {};
    HCText *htField[2] = {};
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;

    Money reference() const { return m_reference; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showBalance(Money balance);
    void choicesChanged();
    // The regulator list; false after the box of a failed read.
    bool loadVolumes();

    Money m_reference;
    // False while the customer or the regulator list could not be read: the
    // processing reads them first.
    bool m_customerRead = false;
    bool m_volumesRead = false;
};
