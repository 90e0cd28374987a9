#pragma once

#include "data/ReadResult.h"

#include "data/Money.h"
#include "frames/RegisterList.h"

class HCTerm;
class QCheckBox;
class QLabel;

// One customer's account over a period, as the unpaid-balance report shows it.
struct UnCostRecord {
    QString name;
    QString telephone;
    Money carried;    // owed before the period
    Money gasSales;   // kind 0 amounts in the period
    Money facilities; // kind 1 amounts in the period
    Money received;   // received + DC of kinds 0, 1 and 4 in the period
    Money metered;    // metered bills in the period
    Money meteredIn;  // metered collections + DC in the period
    qint64 code = 0;
    Money balance() const
    {
        return carried + gasSales + facilities - received + metered - meteredIn;
    }
};

// The report's statement: one row per customer (every customer but the
// reserved one, stopped and hidden ones included; only customer code when
// onlyCode is set), in code order, with the seven amounts as exact counts of
// 1/10,000 won. Metered bills and collections count only for a metered
// customer that is no building row. The whole report is one statement, so
// it reads one state of the database. hideZero leaves out balances of exactly
// 0.
QString UnCostReportSql(const QString &from, const QString &to, bool onlyCode, qint64 code,
                        bool hideZero, QVariantList &values);
// The records of the report; failed after a failed query (its box shown).
Read<QList<UnCostRecord>> UnCostReport(const QString &from, const QString &to, bool onlyCode,
                                       qint64 code, bool hideZero);

// "고객미수조회": every customer's carried balance, sales, receipts, metered
// charges and collections of a period and the balance at its end. A child
// window of the main window, one instance; it only reads.
class FrmListUnCost : public RegisterList
{
    Q_OBJECT
public:
    explicit FrmListUnCost(QWidget *parent = nullptr);
    ~FrmListUnCost() override;

    static FrmListUnCost *instance();

    void RefreshUnCostReport() { Refresh_Sheet(); }
    void InitSpread();
    void LookupCustomer();

    void AddRecord() override {}
    void EditRecord() override {}

    HCTerm *htDate = nullptr;
    QPushButton *btnCharge = nullptr;
    QCheckBox *chkZero = nullptr;

protected:
    QString ListSql(QVariantList &values) const override;
    void FillRow(int row, const Recordset &rs, int r) override;
    void InitSheet() override { InitSpread(); }
    void AfterRefresh() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();

    mutable Money m_total[7];
};
