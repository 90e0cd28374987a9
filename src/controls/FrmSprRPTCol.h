#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class SpreadGrid;

// "보고서용 컬럼설정": lets the user tick the grid columns wanted in reports
// and keeps the choice in the window's layout file (section <grid>_RPTCOL).
class FrmSprRPTCol : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSprRPTCol(QWidget *parent = nullptr);

    // Binds the window and its grid and lists the grid's visible columns.
    void SetParam(QWidget *frm, SpreadGrid *grid);

    QPushButton *cmdSave = nullptr;
    QCheckBox *chkAll = nullptr;
    QPushButton *cmdClose = nullptr;
    QListWidget *List1 = nullptr;
    QLabel *Label1 = nullptr;

    bool isModified() const { return m_bModified; }

public slots:
    void reject() override;

private:
    void cmdSave_Click();
    void chkAll_Click();
    void List1_ItemCheck(QListWidgetItem *item);
    // "전체" is ticked exactly while every column is.
    void showAllTicked();

    QPointer<QWidget> m_frm;
    QPointer<SpreadGrid> m_grid;
    bool m_bModified = false;
};
