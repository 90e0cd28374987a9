#pragma once

#include "registers/RegisterDialog.h"

#include <QDialog>

class HCCombo;
class HCText;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// The partner picker of the trade lookups: customers (g_FormValue 1) or
// suppliers (0) with their balances, narrowed by a search field, a text and
// (for customers) the supply kind; a pick fills SearchResult, and a partner
// registered here stands in the list ready to be picked.
class FrmCusSerch : public QDialog, public RegisterOpener
{
    Q_OBJECT
public:
    // mode 1 customers, 0 suppliers; the window's look follows it.
    explicit FrmCusSerch(int mode, QWidget *parent = nullptr);
    ~FrmCusSerch() override;

    QString openerName() const override { return QStringLiteral("FrmCusSerch"); }
    void UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom) override;

    int g_FormValue = 1;

    void InitCmb();
    void Refresh_Sheet();
    // Copies grid row `row` into SearchResult.
    void CopyRow(int row);
    void UpdateCus(RegisterDialog *Frm, int eUpdateMode, qint64 iTom, int iHouse);
    void UpdateBuy(RegisterDialog *Frm, int eUpdateMode, qint64 iTom);
    void AddPartner();
    void SelectRow();

    // The supplier dialog for a new supplier with the given opener; false
    // when there is none to open.
    static bool OpenSupplierDialog(QWidget *parent, RegisterOpener *opener, const QString &name,
                                   bool hideContinue);

    // SQL of the list with its bound values, as Refresh_Sheet runs it.
    QString ListSql(QVariantList &values) const;

    HCCombo *cmbMenu = nullptr;
    HCText *htData = nullptr;
    QRadioButton *optKind[3] = {};
    QPushButton *btnRecAdd = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnQuery = nullptr;
    QPushButton *btnSel = nullptr;
    SpreadGrid *spList = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addHandBackRow(int eUpdateMode, int &row);
};
