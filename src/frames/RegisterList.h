#pragma once

#include "frames/RegisterDialog.h"

#include <QDialog>
#include <QVariant>

class HCCombo;
class HCText;
class QCheckBox;
class QPushButton;
class Recordset;
class SpreadGrid;

// True when no row of table refers to value in field. Otherwise, or when the
// count itself failed, the user is told why and false comes back, so a
// delete stops.
bool ReferenceFree(const QString &table, const QString &field, const QVariant &value,
                   const QString &description);

// The frame of the register list windows: one grid of records with a search
// box, the query, add, edit, delete, print and export buttons with their F
// keys, and the picker mode that a lookup switches on through btnSel. It
// serves as a modal dialog (shown with exec) and as a child window of the
// main window alike. A member builds its controls, sets its options and
// supplies its SQL, its row filling and its delete.
class RegisterList : public QDialog, public RegisterOpener
{
    Q_OBJECT
public:
    RegisterList(const QString &windowName, QWidget *parent = nullptr);
    ~RegisterList() override;

    QString openerName() const override { return objectName(); }

    SpreadGrid *spList = nullptr;
    HCText *htData = nullptr;
    HCCombo *cmbMenu = nullptr;
    QPushButton *btnQuery = nullptr;
    QPushButton *btnRecAdd = nullptr;
    QPushButton *btnRecEdit = nullptr;
    QPushButton *btnRecDel = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnSel = nullptr;
    // Tick lists: "전체선택(&A)", made by EnableTickMode.
    QCheckBox *chkAllSel = nullptr;

    // Runs the query with the current search controls and fills the grid;
    // false after the box of a failed read, the grid as it was.
    bool Refresh_Sheet();
    // True while a lookup uses the window as its picker.
    bool isPicker() const;

    // The buttons' actions, also reached by the keys.
    virtual void AddRecord() = 0;
    virtual void EditRecord() = 0;
    virtual void RecDelete();
    // The query button and F5.
    virtual void Query() { Refresh_Sheet(); }
    // The print button and F7.
    virtual void Print() { PrintSheet(); }
    // Picker: copies the active row into SearchResult and closes.
    virtual void SelectRow() {}
    void PrintSheet();
    void ExportSheet();
    // The close button: a modal list closes, a child window of the main
    // window closes with its frame.
    void closeWindow();

    // --- tick lists ----------------------------------------------------------------------
    // A row the user can tick: a data row, not the total row at the end nor a
    // subtotal row.
    virtual bool IsTickRow(int row) const;
    bool IsTicked(int row) const;
    // Ticks or unticks a row as a click does: the tick, the row's colour and
    // TickChanged.
    void SetTick(int row, bool on);
    int TickedCount() const;

protected:
    enum class RowAction { None, Edit, SelectOrEdit, SelectOrNone };
    struct Options {
        int keyColumn = 1;
        bool keyIsText = false;     // the key is a text code (staff)
        bool keyQuery = true;       // F5 handled
        bool keyPrintExport = true; // F7, F8 handled
        bool keyDelete = true;      // F4 handled
        bool closeOnEsc = false;    // the register windows stay open on Esc
        bool notifyEmpty = false;   // "검색된 결과가 없습니다." while visible
        bool restoreActiveCell = true;
        bool focusGridAfterQuery = false;
        bool focusGridAfterEdit = false;
        bool enterInSearchQueries = true;
        RowAction dblClick = RowAction::Edit;
        RowAction enterKey = RowAction::Edit;
        bool userColAction = true;
        QString deleteNoRowText = QStringLiteral("삭제할 자료를 선택하세요.");
    };
    Options m_opt;

    // --- filled in by the members ---------------------------------------------------
    // The SELECT of the list with its bound values, from the search controls.
    virtual QString ListSql(QVariantList &values) const = 0;
    // Writes record r of rs into grid row `row`; the default copies the fields
    // into columns 1, 2, ... in order (SpreadGrid::SetValue: numbers as
    // numbers, texts as texts).
    virtual void FillRow(int row, const Recordset &rs, int r);
    // Hidden columns, number columns, headings; run once by Form_Load.
    virtual void InitSheet() = 0;
    // Reference checks before a delete (each tells the user when it refuses);
    // run once before the question and again inside the delete transaction.
    virtual bool CheckReferences(const QVariant &key)
    {
        Q_UNUSED(key);
        return true;
    }
    // The DELETE with one "?" for the key; none for a window that deletes
    // nothing.
    virtual QString DeleteSql() const { return QString(); }
    // Warning when the DELETE removed no row.
    virtual QString deleteFailedText(const QVariant &key) const
    {
        return QStringLiteral("코드[") + key.toString() +
               QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다.");
    }
    // After each query that was read (the supplier detail panel, totals).
    virtual void AfterRefresh() {}
    // Tick lists: after a row's tick changed, whatever changed it.
    virtual void TickChanged(int row, bool on)
    {
        Q_UNUSED(row);
        Q_UNUSED(on);
    }
    // Makes the window a tick list: column `column` holds a check box ("1"
    // ticked) and is the only one the user edits; a ticked row is coloured;
    // "전체선택" ticks every row, and selecting a block of cells toggles the
    // rows of the block. Members call it first in their constructor.
    void EnableTickMode(int column);

    // --- frame services ------------------------------------------------------------------
    // Key of the active row: "" (text keys) or 0 when there is none.
    QVariant activeKey() const;
    bool keyMissing(const QVariant &key) const;
    // Runs the opening steps common to every member: the grid look, the
    // member's sheet, the first query (unless the member runs it itself) and
    // list mode. Members call it at the end of their constructor.
    void Form_Load(bool firstQuery = true);
    // Writes row values into the grid for a hand-back: eUpdateMode 1 appends,
    // else the active row; the active cell then moves to it.
    int handBackRow(int eUpdateMode, int activeCol = -1);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A list opens with the keyboard on its search box (the grid where it has
    // none), so that F-keys and typing work before any click.
    void showEvent(QShowEvent *event) override;

private:
    void rowAction(RowAction action);
    void colourTickRow(int row, bool on);
    void toggleBlock(int col, int row, int col2, int row2);

    int m_tickColumn = 0;
};
