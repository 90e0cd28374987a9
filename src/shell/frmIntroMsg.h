#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// The start-up notice, shown while "Config" / "NoMsg" is "0". Its
// "더이상 보지않기" switches it off for later starts.
class frmIntroMsg : public QDialog
{
    Q_OBJECT
public:
    explicit frmIntroMsg(QWidget *parent = nullptr);

    QPushButton *btnClose() const { return m_btnClose; }
    QCheckBox *Check1() const { return m_check; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_btnClose = nullptr;
    QCheckBox *m_check = nullptr;
};
