#pragma once

#include "frames/RegisterList.h"

#include <functional>

class HCCombo;
class QRadioButton;

// The partner picker of the trade lookups: customers (g_FormValue 1) or
// suppliers (0) with their balances, narrowed by a search field, a text and
// (for customers) the supply kind; a pick fills SearchResult, and a partner
// registered here stands in the list ready to be picked. It lists, queries
// and keys as the register lists do, always picking.
class FrmCusSerch : public RegisterList
{
    Q_OBJECT
public:
    // mode 1 customers, 0 suppliers; the window's look follows it.
    explicit FrmCusSerch(int mode, QWidget *parent = nullptr);

    void UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom) override;

    int g_FormValue = 1;

    void InitCmb();
    // Copies grid row `row` into SearchResult.
    void CopyRow(int row);
    void UpdateCus(RegisterDialog *Frm, int eUpdateMode, qint64 iTom, int iHouse);
    void UpdateBuy(RegisterDialog *Frm, int eUpdateMode, qint64 iTom);
    void AddPartner();
    void AddRecord() override { AddPartner(); }
    // Nothing is edited here.
    void EditRecord() override {}
    void SelectRow() override;

    // The supplier dialog for a new supplier with the given opener; false
    // when there is none to open.
    static bool OpenSupplierDialog(QWidget *parent, RegisterOpener *opener, const QString &name,
                                   bool hideContinue);

    // SQL of the list with its bound values, as Refresh_Sheet runs it.
    QString ListSql(QVariantList &values) const override;

    QRadioButton *optKind[3] = {};

protected:
    void InitSheet() override;
    void FillRow(int row, const Recordset &rs, int r) override;

private:
    // Writes what a partner dialog handed back into columns 1 to 11 of the
    // target row (appended for a new partner), which becomes active.
    int writeHandBack(int eUpdateMode, const std::function<QString(int)> &box, HCCombo *staff,
                      qint64 iTom, const QString &name);
};
