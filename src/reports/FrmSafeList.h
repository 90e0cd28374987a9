#pragma once

#include "data/ReadResult.h"

#include <QDialog>
#include <QList>
#include <QString>

class HCDate;
class HCTerm;
class HCText;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// One line of the safety-management register: a gas delivery and its
// customer.
struct SafeLine {
    QString company;
    QString tel1;
    QString aptname;
    QString dong;
    int volume = 0; // 0 cylinder gas, 1 metered
};

// Which deliveries the register lists.
struct SafeListQuery {
    bool byPeriod = false;
    QString from, to; // with byPeriod
    QString month;    // "YYYY-MM" otherwise
    int kind = 0;     // 0 all, 1 cylinder gas customers, 2 metered customers
};

// The gas deliveries of the query in date order; failed after a failed query
// (its box shown).
Read<QList<SafeLine>> SafeListRows(const SafeListQuery &query);

// Lines a register page holds.
constexpr int kSafeLinesPerPage = 57;

// The page head of the register on the print layer's current target.
// implDate follows "실시일자", printDate "출력일자"; month ("YYYY-MM") names
// the inspection month.
void PrintSafeHeader(const QString &implDate, const QString &printDate, const QString &month);
// The whole register: page heads, one line per delivery, a new page after
// every 57 lines and the closing count.
void PaintSafeList(const QList<SafeLine> &lines, const QString &implDate, const QString &printDate,
                   const QString &month);

// "안전관리대장 출력": prints the register of a month's or a period's gas
// deliveries straight on the "A4일반" printer. Modal, opened by the sale
// entry.
class FrmSafeList : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSafeList(QWidget *parent = nullptr);
    ~FrmSafeList() override;

    void ShowSafePrinter();
    // Prints; the window closes after a finished job.
    void btnPrint_Click();
    void btnVector_Click(int index);
    void btnDate_Click();

    QPushButton *btnPrinter = nullptr;
    QLabel *lblPrinter = nullptr;
    HCText *htPosition[2] = {};
    QCheckBox *chkDate = nullptr;
    HCTerm *htTDate = nullptr;
    HCDate *htDate = nullptr;
    QPushButton *btnVector[2] = {};
    QPushButton *btnDate = nullptr;
    QRadioButton *OptAll = nullptr;
    QRadioButton *OptGen = nullptr;
    QRadioButton *OptVol = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    // Stores a margin box's number, or puts the stored value back.
    void commitMargin(int index);
};

// Installs the register behind the sale entry's button.
void InstallReportHooks();
