#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class HCText;
class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// One statement of the clearing and the step it is named by when it fails.
struct ClearStep {
    QString name;
    QString sql;
};

// The statements that clear the work data: trades, invoices, the cash book
// with its accounts and user types, the closing balances (set to 0) and the
// schedules; customers, products and suppliers only when asked. Deleted
// reserved rows of customers and suppliers are put back as a new database
// has them.
QList<ClearStep> ClearAllSteps(bool customers, bool products, bool suppliers);
// Runs them in one transaction, calling progress after each; false (and
// nothing changed) when one failed, with its name in failedStep.
bool RunClearAll(const QList<ClearStep> &steps, const std::function<void(int)> &progress,
                 QString *failedStep = nullptr);
// The reserved-row statements of a table as a new database is made with them.
QStringList ReservedRowStatements(const QString &table);

// "작업전표 삭제": clears the work data after the administrator's password.
class FrmTool_ClearAll : public QDialog
{
    Q_OBJECT
public:
    static FrmTool_ClearAll *instance();
    explicit FrmTool_ClearAll(QWidget *parent = nullptr);
    ~FrmTool_ClearAll() override;

    QCheckBox *chkDelItem[3] = {};
    QPlainTextEdit *txtLog = nullptr;
    HCText *htPwd = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnClose = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    void btnDelete_Click();

private:
    int m_failures = 0;
};
