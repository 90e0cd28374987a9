#pragma once

#include <QRect>
#include <QWidget>

class HCCombo;
class HCText;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// "체적검침 현황": per month or year and metered customer, what the readings
// billed beside what was collected, with a total row. Reads only.
class FrmTradeVList : public QWidget
{
    Q_OBJECT
public:
    static FrmTradeVList *instance();
    static bool exists();

    void RefreshVolumeList();

    QFrame *pnlTop = nullptr;
    QPushButton *btnVector[4] = {};
    QPushButton *btnDate[2] = {};
    HCText *htData = nullptr;
    QPushButton *btnCharge = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnClose = nullptr;
    QFrame *pnlBottom = nullptr;
    QRadioButton *optDate[2] = {};
    QRadioButton *optKind[3] = {};
    HCCombo *cmbStruct = nullptr;
    QPushButton *btnQuery = nullptr;
    QPushButton *btnPrint = nullptr;
    QFrame *pnlMain = nullptr;
    SpreadGrid *spList = nullptr;

    // The customer and building kept with the search box by this window's
    // own lookup (0 when none).
    qint64 keptCustomer() const { return m_keptCustomer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    FrmTradeVList();
    ~FrmTradeVList() override;

    void buildControls();
    void initGrid();
    void optKind_Click(int index);
    void btnVector_Click(int index);
    void btnDate_Click(int index);
    void btnCharge_Click();
    void monthsChanged();

    QRect m_loadGeometry;
    qint64 m_keptCustomer = 0;
    qint64 m_keptStruct = 1;
    bool m_ready = false;
    bool m_settingText = false;
};
