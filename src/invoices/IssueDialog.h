#pragma once

#include <QDialog>
#include <QString>

class HCCombo;
class HCText;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The frame of the dialogs that issue and print a document of a work list
// (tax invoice, trade statement): a button bar, the margin panel, the printer
// and paper panel and the document's own options below. "발행" writes a new
// document, shows it in the preview and prints it when the user prints from
// there; a preview closed without printing, or a print job that could not be
// sent, takes the new document back. The printer of the document kind is
// current while it prints and the one before is current again afterwards, on
// every path. Every option is stored as soon as it changes.
class IssueDialog : public QDialog
{
    Q_OBJECT
public:
    struct Keys {
        int printerKind = 0; // for the printer choice
        QString printerName; // document kind: "세금계산서", "거래명세표"
        QString paperKey;    // settings key of the paper kind
        bool paperAsText = false;
        QString upKey; // margins in millimetres
        QString leftKey;
    };

    IssueDialog(const Keys &keys, QWidget *parent);
    ~IssueDialog() override;

    QFrame *pnlTop = nullptr;
    QFrame *pnlPosition = nullptr;
    QFrame *pnlPrint = nullptr;
    QFrame *pnlMain = nullptr;
    QPushButton *btnRePrint = nullptr;
    QPushButton *btnPosition = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnPrinter = nullptr;
    QLabel *lblPrinter = nullptr;
    HCCombo *cmbPaper = nullptr;
    HCText *htPosition[2] = {nullptr, nullptr};
    QCheckBox *chkShow = nullptr; // "미리보기생략"

    bool m_bNewIssue = true;
    bool m_bPreview = false;
    double m_dTopMargin = 0; // inches
    double m_dLeftMargin = 0;

    void ShowPrinterName();
    void ShowMarginPanel(bool show);
    // Plain paper: the form is drawn with the data.
    bool plainPaper() const;

    // The buttons' actions.
    void IssueAndPrint();
    void IssueWithoutPrint();

protected:
    // Writes the new document; false when nothing was written.
    virtual bool IssueDocument() = 0;
    // Takes the new document back.
    virtual void CancelDocument() = 0;
    // After a new document was written for good: the work list lists again.
    virtual void AfterIssue() = 0;
    // Before each issue (the seal picture).
    virtual void BeforeIssue() {}
    // The blank form, at the page's origin.
    virtual void DrawBlankForm() = 0;
    // The document's data on the open target; a preview shows the first
    // sheet only, the printer gets every sheet (NextSheet between them).
    virtual void DrawDocument() = 0;
    // A new page for the next sheet, with its form on plain paper.
    void NextSheet();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Places the panels and reads the stored paper, margins and panel state;
    // members call it at the end of their constructor.
    void LoadStoredOptions();

private:
    bool printPass();
    void choosePrinter();
    void leaveMargin(int index);
    QString storedMargin(int index) const;

    Keys m_keys;
    QString m_leftText[2];
    bool m_loading = false;
};
