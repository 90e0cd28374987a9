#pragma once

#include "metered/FrmTVOption.h"
#include "metered/modGiroForms.h"

#include <QDialog>

class FrmTradeV;
class HCDate;
class HCText;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// "지로출력 환경설정": prints the ticked bills of the reading window as giro
// bills on the chosen paper, previewed first; only bills of a job that the
// printer or the PDF file accepted are marked printed.
class FrmTGiro : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTGiro(FrmTradeV *reading, QWidget *parent = nullptr);

    void LayoutGiroForm();
    void LoadGiroSettings();
    void ShowGiroPrinter();
    // Marks the bills printed in one transaction; marked gets the codes whose
    // rows were there. False when the marks could not be stored (the box of
    // the failed write said why): nothing is marked then.
    [[nodiscard]] bool MarkGiroPrinted(const QList<qint64> &codes, QList<qint64> &marked);
    void Print();

    // The ticked bills of the reading window.
    QList<GiroBill> TickedBills() const;
    int PaperKind() const;

    QPushButton *btnPrinter = nullptr;
    QLabel *lblPrinter = nullptr;
    HCText *htPosition[2] = {};
    HCText *htOcr[2] = {};
    HCDate *htDate = nullptr;
    QPushButton *btnPrint = nullptr;
    QRadioButton *optKind[3] = {};
    HCText *htBank[3] = {};
    QCheckBox *chkBank = nullptr;
    QPushButton *btnFind = nullptr;
    SpreadGrid *spList = nullptr;
    HCText *txtOffice = nullptr;
    QPlainTextEdit *txtMsg = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;
    QWidget *pnlBank = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paperChanged();
    void marginLeft(HCText *box, const QString &key);
    void bankSearch();
    void saveMessage();
    // The giro text as stored into m_message; false after the box of a
    // failed read.
    bool readMessage();
    // True once the giro text was read: read here when it could not be
    // before (false after that read's box), and shown when its box was left
    // empty.
    bool messageReady();
    // The due date the stored rule gives for the billing month.
    QString dueDate(const VolumeOptions &o) const;
    // What the bills are drawn with, from the boxes and what was read.
    GiroRun giroRun(const VolumeOptions &o, const QString &ocrNo) const;
    // Draws the bills on the current target.
    int paint(const QList<GiroBill> &bills, GiroRun run, bool preview);

    FrmTradeV *m_reading;
    QString m_message;
    // False while the giro text, or the due rule that proposes the due
    // date, could not be read.
    bool m_messageRead = false;
    bool m_dueRead = false;
    bool m_loading = true;
};
