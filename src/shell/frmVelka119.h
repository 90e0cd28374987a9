#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// The remote-support notice: explains the remote-support program and offers
// to download it.
class frmVelka119 : public QWidget
{
    Q_OBJECT
public:
    // The one notice window, created on first use.
    static frmVelka119 *instance(QWidget *parent = nullptr);
    static bool exists();

    QPushButton *btnInstall() const { return m_btnInstall; }
    QPushButton *btnClose() const { return m_btnClose; }
    QCheckBox *Check1() const { return m_check; }
    QLabel *Picture(int index) const { return m_picture[index]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit frmVelka119(QWidget *parent);
    ~frmVelka119() override;

    QPushButton *m_btnInstall = nullptr;
    QPushButton *m_btnClose = nullptr;
    QCheckBox *m_check = nullptr;
    QLabel *m_picture[2] = {};
};
