#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// "찾기": finds a text in a grid along the rows or down the columns, from the
// active cell on, wrapping round; hidden columns are passed over. The last
// text, direction and whole-cell choice are remembered while the program runs.
class FrmFindInSpread : public QDialog
{
    Q_OBJECT
public:
    explicit FrmFindInSpread(QWidget *parent = nullptr);

    // Binds the grid; the row search starts after column lMinCol - 1 (after
    // column 0 for -1) and ends at lMaxCol (MaxCols for -1).
    void SetFormInit(SpreadGrid *grid, int lMinCol, int lMaxCol);

    QLabel *Label1[2] = {nullptr, nullptr};
    QLineEdit *txtFindWd = nullptr;
    QComboBox *cboFindDir = nullptr;
    QCheckBox *chkSameAll = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdClose = nullptr;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdFind_Click();
    // Column of the first match in row after column after, up to m_lastCol,
    // passing over hidden columns; -1 when none.
    int searchRowVisible(int row, int after, const QString &text, int flags) const;

    QPointer<SpreadGrid> m_grid;
    int m_startAfterCol = 0;
    int m_lastCol = 0;

    static QString s_lastText;
    static int s_lastDir;
    static bool s_lastSameAll;
};
