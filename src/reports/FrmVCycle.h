#pragma once

#include "frames/RegisterList.h"

#include <QDate>

class HCCombo;
class HCTerm;
class QLabel;

// One customer's newest gas sales of the period, newest first, and what they
// say about the next delivery.
struct CycleEntry {
    QString code;
    QString name;
    QString tel1;
    QDate dates[3]; // newest, second, third
    int count = 0;  // dates kept, 1 to 3

    // Days between deliveries: the gap of two dates, the mean of the two gaps
    // of three rounded half to even; 0 with one date.
    int interval() const;
    // The newest date plus the interval; invalid with one date.
    QDate expected() const;
};

// "판매주기 조회": every customer's last three gas sales of a period with the
// average interval and the expected next delivery. A child window of the
// main window, one instance; it keeps no layout file and only reads.
class FrmVCycle : public RegisterList
{
    Q_OBJECT
public:
    explicit FrmVCycle(QWidget *parent = nullptr);
    ~FrmVCycle() override;

    static FrmVCycle *instance();

    void RefreshCycleList() { Refresh_Sheet(); }
    void LookupCustomer();

    void AddRecord() override {}
    void EditRecord() override {}

    QLabel *lblField = nullptr;
    QPushButton *btnCharge = nullptr;
    HCCombo *cmbSelect = nullptr;
    HCTerm *htDate = nullptr;

protected:
    QString ListSql(QVariantList &values) const override;
    void FillRow(int row, const Recordset &rs, int r) override;
    void InitSheet() override;

private:
    void buildControls();
    bool m_loading = true;
};
