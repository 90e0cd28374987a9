#pragma once

#include "frames/RegisterList.h"

class QCheckBox;
class QLabel;
class QRadioButton;

// "문자전송": customers chosen by kind, by lookup or by unpaid balance are
// ticked in a list and handed to the text-message sender. Modal; it writes
// nothing to the database.
class FrmSMS : public RegisterList
{
    Q_OBJECT
public:
    explicit FrmSMS(QWidget *parent = nullptr);
    ~FrmSMS() override;

    // Every customer but the reserved one (only ordinary or metered ones by
    // the kind choice), with the lookup's customer filter.
    void RefreshCustomerList();
    // Customers whose balance from sales reaches the amount box.
    void RefreshSaleUnCostList();
    // Metered customers whose balance of bills less collections reaches it.
    void RefreshVolumeUnCostList();
    // The list the choice names (F5, "조회 F5", a kind choice).
    void RunQuery();
    void LookupCustomer();
    void btnSMS_Click();
    // Ticked rows, as "선택수 :" shows them.
    int tickedRows() const;

    void AddRecord() override {}
    void EditRecord() override {}

    QRadioButton *optSelect[2] = {};
    QRadioButton *optCus[3] = {};
    QRadioButton *optSale[2] = {};
    QPushButton *btnCharge = nullptr;
    HCText *htUncost = nullptr;
    QCheckBox *chkAllSel = nullptr;
    QLabel *lblCountRec = nullptr;
    QPushButton *btnSMS = nullptr;

protected:
    QString ListSql(QVariantList &values) const override;
    void FillRow(int row, const Recordset &rs, int r) override;
    void InitSheet() override;
    void AfterRefresh() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void updateCount();
    void tickClicked(int col, int row, int ticked);
    void blockSelected(int row, int row2, int col2);
    void setAllTicks();
    // 0 customers, 1 sales balance, 2 metered balance.
    int m_list = 0;
};
