#pragma once

#include <QDialog>

class PreviewPage;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

// "인쇄 미리보기": shows a form the print layer drew on the page picPaper
// and tells the opener whether the user chose to print it (F7 or the print
// button). The page, 8.25 x 12 in, is centred on a board that clips it at
// both sides and is moved up and down by a scroll bar in steps of 1000
// twips. The window sees every key before its controls.
class FrmPrintPreview : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPrintPreview(QWidget *parent = nullptr);
    ~FrmPrintPreview() override;

    // True only when the user closed the window to print.
    bool PrnOK() const { return m_bPrnOK; }
    bool m_bPrnOK = false;

    // A positive delta scrolls one step up, a negative one step down.
    void MouseWheel(int keys, int delta, int x, int y);

    QFrame *pnlTop = nullptr;
    QFrame *pnlList = nullptr;
    QWidget *picBoard = nullptr;
    PreviewPage *picPaper = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void print();
    void stepUp();
    void stepDown();
    void layoutWindow();
    void VScroll1_Change(int value);
    bool ownsEvent(QObject *watched) const;

    QLabel *m_note1 = nullptr;
    QLabel *m_note2 = nullptr;
    bool m_filtering = false;
};
