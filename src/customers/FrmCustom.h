#pragma once

#include "frames/RegisterList.h"

#include <QRect>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The customer list "판매처관리": ordinary customers or the flats of
// apartment buildings, filtered by state, building, supply kind and a search
// text, with the selected customer's details below the grid. A child window
// of the main window, one instance.
class FrmCustom : public RegisterList
{
    Q_OBJECT
public:
    explicit FrmCustom(QWidget *parent = nullptr);
    ~FrmCustom() override;

    // The open window, or nullptr.
    static FrmCustom *instance();

    void RefreshCustomList() { Refresh_Sheet(); }
    void ShowCustomDetail(qint64 code);
    void ClearCustomDetail();
    // Refills the building filter with "전체" and every building's name.
    void InitStruct();
    // Patches a row after the customer dialog saved.
    void UpdatisCustom(RegisterDialog *Frm, int eUpdateMode, qint64 iTom);
    void UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom) override;

    void AddRecord() override;
    void EditRecord() override;

    // Switches between ordinary customers (0) and flats (1) and queries.
    void selectKind(int kind);
    // 0 collapsed, 1 expanded.
    void ArrangeDetailPanel(int state);

    HCCombo *cmbStruct = nullptr;
    QCheckBox *chkCusStop = nullptr;
    QRadioButton *optKind[2] = {};
    QRadioButton *OptChe[3] = {};
    QPushButton *btnUpDown[2] = {};
    QWidget *pnlSub = nullptr;
    QLabel *labContent = nullptr;
    QLabel *pnlName[12] = {};
    int m_iUpDown = 1;

protected:
    QString ListSql(QVariantList &values) const override;
    void FillRow(int row, const Recordset &rs, int r) override;
    void InitSheet() override;
    bool CheckReferences(const QVariant &key) override;
    QString DeleteSql() const override
    {
        return QStringLiteral("DELETE FROM custom WHERE code = ?");
    }
    void AfterRefresh() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void SetKindHeaders();
    void FillSearchMenu();
    qint64 rowCode(int row) const;

    int m_kind = -1;
    bool m_switching = false;
    QRect m_placed;
};
