#pragma once

#include <QDialog>
#include <QPixmap>

class QPushButton;

// The choice offered when the program closes: back up to the server, back up
// locally, end without a backup, or cancel.
class frmMsgBackUp : public QDialog
{
    Q_OBJECT
public:
    enum Choice { ServerBackup = 0, LocalBackup = 1, ExitWithoutBackup = 2, Cancel = 3 };

    explicit frmMsgBackUp(QWidget *parent = nullptr);

    // Replaces the drawn background.
    void setPicture(const QPixmap &picture);
    // The choice made; Cancel until a button is clicked.
    int result() const { return m_result; }
    QPushButton *cmdResult(int index) const { return m_buttons[index]; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void choose(int index);

    int m_result = Cancel;
    QPixmap m_picture;
    QPushButton *m_buttons[4] = {};
};
