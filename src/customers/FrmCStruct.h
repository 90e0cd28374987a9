#pragma once

#include "frames/RegisterDialog.h"

#include <QDialog>

class QPushButton;
class SpreadGrid;

// The register of apartment buildings: buildings on the left, the flats of
// the chosen building on the right. Buildings are added and edited in the
// building dialog, flats in the customer dialog; a building is deleted with
// all its customer rows.
class FrmCStruct : public QDialog, public RegisterOpener
{
    Q_OBJECT
public:
    explicit FrmCStruct(QWidget *parent = nullptr);
    ~FrmCStruct() override;

    QString openerName() const override { return QStringLiteral("FrmCStruct"); }
    // Hand-backs of the building dialog and the customer dialog.
    void UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom) override;

    void Refresh_Sheet();
    // One row of the buildings grid from the building dialog: appended when
    // eUpdateMode is 1, else the active row.
    void UpdateCStruct(RegisterDialog *Frm, int eUpdateMode, qint64 iTom);
    // One row of the flats grid; it becomes the active row.
    void UpdatisCustom(RegisterDialog *Frm, int eUpdateMode, const QString &sMCode,
                       const QString &sHo, qint64 iTom);
    void ShowFlats(qint64 code);
    void RecDelete();

    void addBuilding();
    void editBuilding(int row = -1);
    void addFlat();
    void editFlat();
    void showHelp();

    // 0 buildings, 1 flats.
    SpreadGrid *spList[2] = {};
    QPushButton *btnHelp = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnRecEdit[2] = {};
    QPushButton *btnDelete = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnRecAdd = nullptr;

    // The 43 lines of the help text.
    static QString HelpText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitSheet();
    qint64 buildingCode(int row = -1) const;

    bool m_shown = false;
};
