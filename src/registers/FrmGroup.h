#pragma once

#include "data/ReadResult.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class SpreadGrid;

// The product groups of one section, typed straight into the grid: each
// finished cell is saved at once, and the grid always ends in one blank row
// for the next group.
class FrmGroup : public QDialog
{
    Q_OBJECT
public:
    explicit FrmGroup(QWidget *parent = nullptr);
    ~FrmGroup() override;

    SpreadGrid *spList = nullptr;
    QRadioButton *optKind[2] = {};
    QPushButton *btnRecDel = nullptr;
    QPushButton *btnClose = nullptr;

    // Chooses the section (0 gas, 1 facility/material) and lists its groups.
    void setSection(int section);
    int section() const { return m_section; }
    void Refresh_Sheet();
    // True when no other group of the section is named sName; exceptCode is
    // the group being renamed (0 for a new one).
    // Groups of the section named sName, exceptCode left out; -1 after the box
    // of a failed read.
    Read<long> SameNames(const QString &sName, qint64 exceptCode = 0) const;
    void RecDelete();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitSheet();
    bool SaveGroupCell(qint64 &code, int col, int row, int mode);
    void AddBlankRow();
    void GoNameCell(int row, bool sameRow);
    qint64 RowCode(int row) const;
    void onEditMode(int col, int row, int mode, bool changed);
    // The name of grid row row checked against the section's other groups;
    // false after the box that refuses it (or of a failed read).
    bool nameIsFree(int row);

    int m_section = 0;
    QString m_remembered;
    bool m_enterFlag = false;
    // The entry row holds a name whose check could not run.
    bool m_entryUnchecked = false;
};
