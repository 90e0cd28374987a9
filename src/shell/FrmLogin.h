#pragma once

#include "data/ReadResult.h"

#include <QDialog>
#include <QPixmap>

class QLineEdit;
class QPushButton;

// The login before the main window opens: checks the user id and password
// against local_user, remembers the last user id, and lets the built-in
// administrator with no password in with a plain Enter. Three failed attempts
// or Esc confirmed end the program.
class FrmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit FrmLogin(QWidget *parent = nullptr);

    // True only after a successful check.
    bool bSucc() const { return m_bSucc; }
    int attempts() const { return m_attempts; }

    QLineEdit *txtUser() const { return m_txtUser; }
    QLineEdit *txtPass() const { return m_txtPass; }
    QPushButton *btnLogin() const { return m_btnLogin; }
    // True while the password box hides what is typed.
    bool passwordMasked() const;

    void setBackgroundPicture(const QPixmap &picture);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SetUpLogin();
    void CheckLogin();
    void setPasswordMasked(bool masked);

    QLineEdit *m_txtUser = nullptr;
    QLineEdit *m_txtPass = nullptr;
    QPushButton *m_btnLogin = nullptr;
    QPixmap m_background;
    bool m_bSucc = false;
    int m_attempts = 0;
    bool m_firstActivation = true;
};

// True when an active (not hidden) user with this login id exists; failed
// when it could not be read.
Read<bool> IsLoginUser(const QString &loginid);
// The stored password of the login id, active or not; "" when none; failed
// when it could not be read.
Read<QString> GetLoginPassword(const QString &loginid);
// The last user id that logged in; "ADMIN" when none is stored.
QString GetLastUserID();
// The business name of office row 1; "" when there is none; failed when it
// could not be read.
Read<QString> GetCompanyName();
// Gives the window Image/loginbg.jpg of the program folder as background
// when that file exists.
void LoadLoginBG(FrmLogin *window);
