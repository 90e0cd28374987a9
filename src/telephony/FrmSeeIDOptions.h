#pragma once

#include <QDialog>
#include <QPointer>

class HCCombo;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// "발신번호 표시기 포트설정": the kind of caller-ID box and the ports of the
// basic and the extension box. "확인(&O)" closes the open boxes first; the new
// settings apply at the next opening.
class FrmSeeIDOptions : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSeeIDOptions(QWidget *parent = nullptr);
    ~FrmSeeIDOptions() override;

    // The main window whose boxes "확인(&O)" closes.
    void SetMainForm(QWidget *main) { m_main = main; }

    void cmdOK_Click();

    QRadioButton *optPort[3] = {};
    HCCombo *cmbCIDPortNo[2] = {};
    QGroupBox *FrmCID = nullptr;
    QCheckBox *chkRemoteCID[2] = {};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_main;
};
