#pragma once

#include "data/ReadResult.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <functional>

class HCCombo;
class HCText;
class QCheckBox;
class QLabel;
class QPushButton;
class RegisterDialog;
class TransGuard;

// A window that opens a register edit dialog and takes the saved record back.
// The dialogs tell their openers apart by window name: their own list window
// gets its row patched through UpdateFromDialog, the trade entry and the giro
// printing window get the record in SearchResult.
class RegisterOpener
{
public:
    virtual ~RegisterOpener() = default;
    // The opener's window name ("FrmBank", "FrmTrade", "FrmCusSerch", ...).
    virtual QString openerName() const = 0;
    // After each successful save: eUpdateMode 1 a record was added (append a
    // row), any other value the active row was edited; iTom the record's code.
    // dlg is the dialog, whose boxes hold the saved values.
    virtual void UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom)
    {
        Q_UNUSED(dlg);
        Q_UNUSED(eUpdateMode);
        Q_UNUSED(iTom);
    }
    // The supplier kind of the partner on grid row vRow of the opener (0 gas,
    // 1 facility/material, 2 both or unknown): a purchase lookup offers only
    // the products of that kind.
    virtual int partnerKindOfRow(int vRow) const
    {
        Q_UNUSED(vRow);
        return 2;
    }
};

// The opener of that window name, for the lookups made on behalf of the trade
// entry ("FrmTrade") and the giro printing window ("FrmTGiro"): the window's
// own opener while it has installed one, else one that knows only the name.
RegisterOpener *OpenerByName(const QString &name);
// An open window offers itself as the opener of its name until it removes
// itself (at the latest when it closes).
void InstallOpener(RegisterOpener *opener);
void RemoveOpener(RegisterOpener *opener);

// The frame of the register edit dialogs: new and edit mode, the opener, the
// record code, the remembered switches "자동", "계속 등록하기" and "저장후
// 닫기", F2, and the save flow ending in the hand-back to the opener.
// A member builds its boxes, then calls finishSetup(); it supplies DispRec,
// its save and its clear step.
class RegisterDialog : public QDialog
{
    Q_OBJECT
public:
    // windowName is the dialog's name ("FrmBank_sub"); the switch settings
    // are kept under its fourth character on, in upper case.
    RegisterDialog(const QString &windowName, QWidget *parent = nullptr);
    ~RegisterDialog() override;

    int mode() const { return m_mode; }
    RegisterOpener *opener() const { return m_opener; }
    qint64 recordCode() const { return m_recordCode; }

    QCheckBox *chkAuto = nullptr; // supplier and staff only
    QCheckBox *chkCun = nullptr;
    QCheckBox *chkClose = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;

    // The save flow of the save button and F2.
    void Save();

    // The settings key prefix ("BANK_SUB").
    QString settingsPrefix() const { return m_prefix; }

protected:
    enum class SaveOutcome { Saved, NothingWritten, Stopped };

    // --- filled in by the members ---------------------------------------------------
    // Loads record m_recordCode (or the member's own key): true when loaded,
    // false when no such record exists, failed when it could not be read (the
    // read's box has said why).
    virtual Read<bool> DispRec() = 0;
    // Writes the record: an INSERT in new mode (setting m_recordCode to the
    // new code where the table has an autonumber), an UPDATE in edit mode.
    // Stopped when the user has been told why already: by the member, or by
    // the query layer's box of a transaction that could not begin or commit
    // (the busy message while another workstation holds the database).
    virtual SaveOutcome SaveRecord() = 0;
    // Empties the boxes for the next record.
    virtual void ClearFields() = 0;
    // Fills SearchResult for a lookup opener (trade entry, giro printing).
    virtual void HandBackToLookup() {}
    // The opener names that take the record in SearchResult.
    virtual bool isLookupOpener(const QString &name) const;
    // The list window whose edits show "저장후 닫기".
    virtual QString listWindowName() const = 0;
    virtual QString newCaption() const = 0;
    virtual QString editCaption() const = 0;
    // Box focused when an edit opens (also the one a lookup fills), and after
    // "계속 등록하기" cleared the dialog.
    virtual QWidget *firstNameBox() const = 0;
    virtual QWidget *clearFocusBox() const { return firstNameBox(); }
    // Checks that run when a box loses the focus; F2 runs them for the focused
    // box first. Return false to refuse (after telling the user).
    virtual bool leaveCheck(QWidget *box)
    {
        Q_UNUSED(box);
        return true;
    }
    // Where the focus goes when "자동" is ticked.
    virtual QWidget *autoNextBox() const { return nullptr; }

    // --- frame services for the members ---------------------------------------------
    // Builds the switches and buttons at their places (twips).
    void addSwitches(int switchLeft, int switchTop, int saveLeft, int closeLeft, int buttonTop);
    // "자동" beside the code box.
    void addAutoSwitch(HCText *codeBox, int left, int top);
    // Required fields in check order; active (may be empty) says whether the
    // field is required right now.
    void addRequired(QWidget *box, const QString &caption,
                     std::function<bool()> active = std::function<bool()>());
    // A list the dialog reads when it opens (staff, regulators, groups, the
    // office): fill empties and fills it, choosing the row a new record
    // starts with, and answers false when its read failed (the read's box
    // has said why). addList only registers it, readList fills it (when the
    // dialog opens, and after a choice it depends on). A list whose read
    // failed is read again at the save, before any field is checked: an
    // edited record keeps its own code, a new one takes the fill's choice.
    // While it still fails the save stops without another word, so nothing
    // a failed read left in the list is ever stored.
    void addList(HCCombo *list, std::function<bool()> fill);
    bool readList(HCCombo *list);
    // The staff list of every staff member by code, the first chosen, as
    // addList registers it.
    void addStaffList(HCCombo *list);
    // The regulator list ("없음_0", then each regulator as "<pressure>_<price>"
    // by pressure), starting on row startIndex when it has one, as addList
    // registers it.
    void addRegulatorList(HCCombo *list, int startIndex);
    // Shows the row of code in list; a code no row holds (a staff member
    // who is gone, a list that could not be read) shows no row and stays the
    // list's code, so a save keeps it unless the user chooses another row.
    static void showCode(HCCombo *list, const QString &code);
    // The write of SaveRecord inside the member's open guard: insertSql with
    // insertValues in new mode (the record code becoming the new row's),
    // updateSql with updateValues and the record code for its last "?" in
    // edit mode. Saved once a row was written and the guard committed.
    SaveOutcome writeRecord(TransGuard &guard, const QString &insertSql,
                            const QVariantList &insertValues, const QString &updateSql,
                            const QVariantList &updateValues);
    // A management code of 1 to 5 characters in codeBox: offers to complete
    // it to the next free 6-character code of table.
    void offerCodeCompletion(HCText *codeBox, const QString &table);
    // Refuses the name in box when another row of table holds it in column
    // (the edited row itself excepted, by otherRows when given, else by the
    // record code; the user asked, as CheckDuplicate does): the box is emptied
    // and takes the focus back. A check that could not run refuses too, after
    // the read's box, and keeps the name; the save runs it again first. True
    // when refused.
    bool refuseTakenName(HCText *box, const QString &table, const QString &column,
                         const QString &caption, const QString &otherRows = QString());
    // An amount box: a number with separators at the office's amount
    // decimals; the save refuses an amount beyond what is stored exactly.
    void addAmountBox(HCText *box);
    // A late-fee rate box: a number in percent with two decimals, as the
    // business-wide rate keeps it; the save refuses a rate outside 0-100.
    void addRateBox(HCText *box);
    // Connects a box's LostFocus to leaveCheck.
    void watchLeave(HCText *box);
    // The postal-code lookup of an address: a "…" button at (left, top) twips
    // looks the code in zip up into addr and moves on to addr2; a changed code
    // empties both address boxes. With enterNext, Enter in zip looks the code
    // up while the address is empty and otherwise moves on to enterNext.
    QPushButton *addPostalLookup(HCText *zip, HCText *addr, HCText *addr2, int left, int top,
                                 QWidget *enterNext = nullptr);
    // The common part of SetFormMode; members call it first, then load.
    void setFormModeBase(int mode, RegisterOpener *opener);
    // Runs the edit part of SetFormMode once the member stored its key.
    void loadForEdit();
    // The whole SetFormMode of a member keyed by its row code: the common part,
    // then in edit mode (2) the row with that code loaded.
    void openForCode(int mode, RegisterOpener *opener, qint64 code);
    // Reads the switches from the settings store (after the member's setup).
    void finishSetup();
    void setRecordCode(qint64 code) { m_recordCode = code; }
    bool isAuto() const;
    HCText *codeBox() const { return m_codeBox; }

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onAutoClicked();
    void storeSwitch(const QString &suffix, bool on);
    bool runLeaveCheck(QWidget *box);

    // Reads again the lists whose read failed; false while one still fails.
    bool rereadFailedLists();

    struct Required {
        QPointer<QWidget> box;
        QString caption;
        std::function<bool()> active;
    };
    struct ReadList {
        QPointer<HCCombo> list;
        std::function<bool()> fill;
        bool failed = false;
    };

    QString m_windowName;
    QString m_prefix;
    int m_mode = 1;
    RegisterOpener *m_opener = nullptr;
    qint64 m_recordCode = 0;
    HCText *m_codeBox = nullptr;
    QList<Required> m_required;
    QList<ReadList> m_lists;
    QList<QPointer<HCText>> m_amountBoxes;
    // Name boxes whose duplicate check could not run when they were left.
    QList<QPointer<HCText>> m_unchecked;
    QList<QPointer<HCText>> m_rateBoxes;
    bool m_refused = false;
    bool m_loadFailed = false;
    bool m_focusFirstOnShow = false;
    bool m_saving = false;
    bool m_inLeave = false;
};
