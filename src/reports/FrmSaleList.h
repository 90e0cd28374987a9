#pragma once

#include "data/Money.h"
#include "frames/RegisterList.h"

#include <QRect>

class HCTerm;
class QLabel;
class QRadioButton;

// "가스/시설 판매현황": the sale rows of a period summed per day, month or
// year and per customer, staff member or product, optionally for one of
// them. A child window of the main window, one instance; it only reads.
class FrmSaleList : public RegisterList
{
    Q_OBJECT
public:
    explicit FrmSaleList(QWidget *parent = nullptr);
    ~FrmSaleList() override;

    // The open window, or nullptr.
    static FrmSaleList *instance();

    void RefreshSaleList() { Refresh_Sheet(); }
    // Looks up the box's text as the grouping's kind and queries on a find.
    void LookupData();
    // Lays the grid out for grouping k (0 customer, 1 staff, 2 product) and
    // queries.
    void optKind_Click(int k);
    void optDate_Click(int k);
    int groupKind() const { return m_kind < 0 ? 0 : m_kind; }

    void AddRecord() override {}
    void EditRecord() override {}

    HCTerm *htDate = nullptr;
    QLabel *lblInfo[4] = {};
    QPushButton *btnCharge = nullptr;
    QRadioButton *optDate[3] = {};
    QRadioButton *optKind[3] = {};

protected:
    QString ListSql(QVariantList &values) const override;
    void FillRow(int row, const Recordset &rs, int r) override;
    void InitSheet() override;
    void AfterRefresh() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    int dateUnit() const;

    int m_kind = -1; // the grouping shown; -1 before the first
    QRect m_placed;  // the frame's geometry when first shown
    // Totals of the listed rows, exact.
    mutable Money m_total[5];
};
