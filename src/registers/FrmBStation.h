#pragma once

#include "frames/RegisterList.h"

class FrmBStation_sub;
class QLabel;
class QFrame;

// The suppliers: a child window of the main window listing every supplier,
// with the further data of the selected one in a detail panel that the user
// can hide.
class FrmBStation : public RegisterList
{
    Q_OBJECT
public:
    explicit FrmBStation(QWidget *parent = nullptr);

    // The open window, or nullptr.
    static FrmBStation *instance();

    QLabel *pnlName[12] = {};
    QPushButton *btnUpDown[2] = {};
    QFrame *pnlSub = nullptr;

    void UpdateStation(FrmBStation_sub *Frm, int eUpdateMode, qint64 iTom);
    void UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom) override;

    void AddRecord() override;
    void EditRecord() override;
    // Shows the supplier's further data in the detail panel.
    void DispDetail(qint64 code);
    // 1 detail panel shown, 0 hidden.
    void SetSubPanel(int state);
    int upDown() const { return m_iUpDown; }

protected:
    QString ListSql(QVariantList &values) const override;
    void InitSheet() override;
    QString DeleteSql() const override;
    bool CheckReferences(const QVariant &key) override;
    void AfterRefresh() override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ClearDetail();
    void upDownClicked(int index);

    QWidget *pnlTop = nullptr;
    QWidget *pnlMain = nullptr;
    QLabel *labContent = nullptr;
    int m_iUpDown = 1;
    QRect m_openGeometry;
};
