#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Print": the print range and the nine print options of the grid print
// under way. Each option click is put on the grid and kept for the calling
// window at once; "인쇄" prints and closes the preview behind.
class FrmSPPrint_PrintDlg : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSPPrint_PrintDlg(QWidget *parent = nullptr);

    QRadioButton *optAll = nullptr;     // "전체"
    QRadioButton *optCells = nullptr;   // "선택된 셀들"
    QRadioButton *optCurrent = nullptr; // "현재 페이지"
    QRadioButton *optPages = nullptr;   // "Pages"
    QLineEdit *txtFrom = nullptr;
    QLineEdit *txtTo = nullptr;
    QCheckBox *chkOption[9] = {};
    QPushButton *cmdPrint = nullptr;   // "인쇄"
    QPushButton *cmdPrinter = nullptr; // "프린터 설정"
    QPushButton *cmdSetup = nullptr;   // "세부설정"
    QPushButton *cmdClose = nullptr;   // "닫기"

    // Prints the chosen range; true when the job was sent.
    bool PrintSpread();

private:
    void onOption(int index, bool on);
    void onPrint();
    void refreshPreview();
};
