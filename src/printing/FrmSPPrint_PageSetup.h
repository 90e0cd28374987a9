#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Setup": orientation, the four margins and the preview zoom of the grid
// print under way. OK puts them on the grid and the open preview and keeps
// them for the calling window.
class FrmSPPrint_PageSetup : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSPPrint_PageSetup(QWidget *parent = nullptr);

    QRadioButton *optPortrait = nullptr;  // "세로"
    QRadioButton *optLandscape = nullptr; // "가로"
    QLineEdit *txtLeft = nullptr;
    QLineEdit *txtRight = nullptr;
    QLineEdit *txtTop = nullptr;
    QLineEdit *txtBottom = nullptr;
    QPushButton *cmdHeaderFooter = nullptr; // "머릿말/꼬릿말 변경"
    QComboBox *cboZoom = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // A margin box as inches; its placeholders count as zeros.
    static double MarginOf(const QLineEdit *box);

private:
    void onOK();
};
