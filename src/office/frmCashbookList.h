#pragma once

#include <QDialog>
#include <QRect>

class HCText;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;

// "현금출납 조회": the entries of a period by account, each account with
// two or more entries followed by its subtotal, then the total.
class frmCashbookList : public QDialog
{
    Q_OBJECT
public:
    explicit frmCashbookList(QWidget *parent = nullptr);
    ~frmCashbookList() override;

    void RefreshSheet();

    QDateEdit *DTPicker[2] = {};
    QToolButton *cmdAdvn = nullptr;
    QComboBox *cmbAcnt = nullptr;
    HCText *htfield = nullptr;
    QPushButton *btnView = nullptr;
    QPushButton *btnClose = nullptr;
    QRadioButton *optGubun[3] = {};
    QComboBox *cmbStlSec = nullptr;
    QComboBox *cmbStlDtl = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnExcel = nullptr;
    SpreadGrid *spList = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillAccounts();
    void btnPrint_Click();
    void btnExcel_Click();
    void cmdAdvn_Click();

    QRect m_loaded;
    bool m_loadedKnown = false;
};
