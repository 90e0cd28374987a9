#pragma once

#include "data/ReadResult.h"

#include <QDialog>

class HCCombo;
class HCText;
class QButtonGroup;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// The metered-gas options and their defaults, read the same way by the
// settings dialog, the reading window and the giro bills.
struct VolumeOptions {
    int delayMethod = 0;                     // "연체료적용방법" 0-2
    int volumeMath = 1;                      // "연체료사사오입" 0-2
    QString delayRate = QStringLiteral("0"); // "연체료", percent
    int giroEndRule = 0; // "납부마감선택" 0 last day of the month, 1 next month
    int giroEndDay = 1;  // "납부마감일" 1-27
    // "납부마감일" as stored (an older version or a hand may have stored 31),
    // 0 for no number: the giro bills propose their due date from it.
    int giroEndDayStored = 1;
};
// The stored options; a value out of range (or a rate that is no number)
// reads as its default. Missing rows are created with their defaults. Failed
// after the box of a read that could not run.
Read<VolumeOptions> ReadVolumeOptions();

// Due date of the giro bills of a billing month "YYYY-MM": the real last day
// of the month (rule 0), or the given day of the next month (rule 1);
// "YYYY-MM-DD", "" for no month and for a day the next month lacks.
QString GiroDueDate(const QString &month, int rule, int day);

// "체적검침 환경 설정": the late-fee and due-date options and the price table
// of the pressure regulators, saved cell by cell.
class FrmTVOption : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTVOption(QWidget *parent = nullptr);

    void LoadTVOption();
    // Stores one grid row: isNew inserts the blank last row, otherwise the
    // edited column (1 name, 3 price) of a stored row. True when written.
    bool SaveRegulator(int row, int col, bool isNew);
    void RecDelete();
    void Save();

    HCCombo *cmbDelay = nullptr;
    QRadioButton *optMath[3] = {};
    HCText *htDRate = nullptr;
    QRadioButton *optEndGiro[2] = {};
    HCText *htGiroEnd = nullptr;
    SpreadGrid *spList = nullptr;
    QPushButton *btnRecDel = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows the options; with onlyUnset only in the boxes left empty (with
    // nothing chosen).
    void showOptions(const VolumeOptions &o, bool onlyUnset);
    void checkDueDay();
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    void appendBlankRow();
    // Renames every stored row holding from to to, all or none.
    bool renameRegulator(const QString &from, const QString &to, int editedRow);

    QString m_oldText;
    QButtonGroup *m_mathGroup = nullptr;
    QButtonGroup *m_endGroup = nullptr;
    // False while the options shown were not read from the database.
    bool m_optionsRead = false;
};
