#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpreadGrid;

// "스케줄 추가 및 수정": the entries of one day, listed, added, changed,
// concluded and deleted.
class FrmTool_SCED_sub : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTool_SCED_sub(QWidget *parent = nullptr);
    ~FrmTool_SCED_sub() override;

    // The day to list; with bAutoNewRec a new entry is begun at once.
    void SetDate(const QDate &wDate, bool bAutoNewRec);
    // Lists the picked day's entries.
    void RefreshSheet();
    void LoadEntryRow(int row);
    void btnNew_Click();
    void btnSave_Click();
    void btnRecDel_Click();
    // seq of the entry in the editor, 0 for a new one.
    qint64 entrySeq() const { return m_seq; }

    QCheckBox *chkDate = nullptr;
    QLineEdit *TxtTime[2] = {};
    QToolButton *UpDown1[2][2] = {}; // [box][0 up, 1 down]
    QPushButton *btnNew = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnRecDel = nullptr;
    QPushButton *btnClose = nullptr;
    QPlainTextEdit *txtMemo = nullptr;
    QRadioButton *optCycle[3] = {};
    QDateEdit *DTPicker1 = nullptr;
    SpreadGrid *spList = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void stepTime(int box, int step);
    void fixTime(int box);
    void conclude(int row, bool ticked);
    int cycleChosen() const;

    QString m_caption;
    qint64 m_seq = 0;
    bool m_firstActivation = true;
    bool m_filling = false;
};
