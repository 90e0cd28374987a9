#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "수신전화 처리대기": the numbers that have not reached the sale entry yet,
// oldest first. Created hidden on first use and kept until shutdown; the
// close box hides it.
class FrmSeeIDStanbyList : public QDialog
{
    Q_OBJECT
public:
    // The window, created hidden on first use.
    static FrmSeeIDStanbyList *instance();
    static bool exists();
    // Closes the window for good (shutdown): stores its position when it is
    // neither minimised nor at a position of 0 or less, and closes the call
    // log too.
    static void closeForGood();

    QString helpPath() const { return m_helpPath; }
    void btnDel_Click();
    void btnAllDel_Click();
    void cmdHelp_Click();

    QLabel *pnlCaption = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *btnAllList = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *btnDel = nullptr;
    QPushButton *btnAllDel = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    FrmSeeIDStanbyList();
    ~FrmSeeIDStanbyList() override;

    QString m_helpPath;
    bool m_forGood = false;
};

// "수신번호 내역": one line for every number routed since the start.
class QPlainTextEdit;
class FrmSeeidList : public QDialog
{
    Q_OBJECT
public:
    static FrmSeeidList *instance();
    static bool exists();
    static void closeForGood();

    // Appends sMsg and CR LF at the very end, wherever the caret stands.
    void AddMsg(const QString &sMsg);
    QString text() const;

    QPlainTextEdit *txtMsg = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    FrmSeeidList();
    ~FrmSeeidList() override;

    bool m_forGood = false;
};
