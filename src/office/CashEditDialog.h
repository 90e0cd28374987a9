#pragma once

#include <QDialog>
#include <QString>

class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// A window whose list takes a record saved by a cash-book edit dialog: a new
// one (bAdd) as a row of its own at the end, an edited one into its active row.
class CashListLink
{
public:
    virtual ~CashListLink() = default;
    virtual void LinkUpdateRecord(qint64 code, const QString &name, int section, bool bAdd) = 0;
};

// The small dialog that adds or renames an account or a settlement type: a
// section list, a name, the continue box, save (F2) and close.
class CashEditDialog : public QDialog
{
    Q_OBJECT
public:
    // 1 new, 2 edit; sets the caption.
    void setMode(int mode);
    int Mode() const { return m_mode; }
    // Edit set-up: loads the row with that code; false when it could not be
    // read (its box said why): the dialog is not to be shown then, as saving
    // its unloaded boxes would overwrite the row.
    [[nodiscard]] bool setCCode(qint64 code);
    qint64 CCode() const { return m_code; }
    void setCallForm(CashListLink *form) { m_callForm = form; }
    // The list index of the section chosen at first.
    void setSectionIndex(int index);

    QComboBox *cmbGubun = nullptr;
    HCText *htField = nullptr;
    QCheckBox *ChkContinueAdd = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;

    // The save of "저장 F2".
    void Save();

protected:
    struct Kind {
        QString windowName;
        QString caption;
        QString table;
        QString sectionLabel;
        QStringList sections;
        int sectionBase; // stored section of list index 0
        QString nameLabel;
        QString continueText;
        QString newCaption;
        QString editCaption;
        QString codeError;
        int widthTwips;
        int heightTwips;
    };
    CashEditDialog(const Kind &kind, QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Kind m_kind;
    int m_mode = 0;
    qint64 m_code = 0;
    CashListLink *m_callForm = nullptr;
};
