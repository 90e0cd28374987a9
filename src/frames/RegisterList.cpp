/*
 * Shared behaviour of the register list windows: a SpreadGrid of records, a search box, and
 * buttons and F keys that run the member's query, add, edit, delete, print and export. Members
 * call EnableTickMode first when they need tick boxes, then build their controls, set m_opt and
 * call Form_Load last, which designs the grid, wires whatever buttons exist and may run the first
 * query. Refresh_Sheet turns ListSql into grid rows through FillRow and ends with AfterRefresh. An
 * application-wide event filter routes the F keys of this window and its children to those
 * actions.
 */
#include "frames/RegisterList.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modExcel_sp.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modDBMS_comn.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "platform/PromptService.h"
#include "printing/cFpPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

// Used inside CheckReferences overrides: IsDataUsed does the count and tells the user, and its
// answer is negated, so "used" becomes false here.
bool ReferenceFree(const QString &table, const QString &field, const QVariant &value,
                   const QString &description)
{
    // The value's own type chooses text or numeric matching, so a key held as a QString is
    // compared as text even if it holds digits.
    const bool text = value.typeId() == QMetaType::QString;
    return !IsDataUsed(table, field, value, text, description, true);
}

RegisterList::RegisterList(const QString &windowName, QWidget *parent) : QDialog(parent)
{
    setObjectName(windowName);
    spList = new SpreadGrid(this);
    spList->setObjectName(QStringLiteral("spList"));
    htData = new HCText(this);
    htData->setObjectName(QStringLiteral("htData"));
    btnSel = new QPushButton(QStringLiteral("선택 &S   "), this);
    btnSel->setObjectName(QStringLiteral("btnSel"));
    btnSel->setAutoDefault(false);

    connect(btnSel, &QPushButton::clicked, this, [this] { SelectRow(); });
    // Row 0 is the heading row, so a double click on a heading does nothing.
    connect(spList, &SpreadGrid::DblClick, this, [this](int, int row) {
        if (row > 0)
            rowAction(m_opt.dblClick);
    });
    connect(spList, &SpreadGrid::KeyDown, this, [this](int &keyCode, int) {
        // Setting keyCode to 0 consumes the Enter so the grid does not also act on it after
        // rowAction.
        if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter || keyCode == 13) {
            keyCode = 0;
            rowAction(m_opt.enterKey);
        }
    });
    connect(htData, &HCText::KeyPress, this, [this](int &key) {
        // The key is consumed only when the option applies; otherwise Enter reaches the box and
        // any other KeyPress handler connected to it.
        if (key == 13 && m_opt.enterInSearchQueries) {
            key = 0;
            Refresh_Sheet();
        }
    });
    // The window sees every key first.
    qApp->installEventFilter(this);
}

RegisterList::~RegisterList()
{
    // Pairs with the constructor's installEventFilter on qApp, which outlives every list window.
    qApp->removeEventFilter(this);
}

bool RegisterList::isPicker() const
{
    // Form_Load disables btnSel, so a list stays in list mode until a lookup enables the button.
    return btnSel->isEnabled();
}

void RegisterList::EnableTickMode(int column)
{
    m_tickColumn = column;
    chkAllSel = new QCheckBox(QStringLiteral("전체선택(&A)"), this);
    chkAllSel->setObjectName(QStringLiteral("chkAllSel"));
    // Only rows whose state differs are set, so TickChanged fires once per row that actually
    // changes, and total or subtotal rows are skipped.
    connect(chkAllSel, &QCheckBox::clicked, this, [this](bool on) {
        for (int row = 1; row <= spList->MaxRows(); ++row)
            if (IsTickRow(row) && IsTicked(row) != on)
                SetTick(row, on);
    });
    connect(spList, &SpreadGrid::ButtonClicked, this, [this](int col, int row, int down) {
        if (col != m_tickColumn)
            return;
        // A click on the total row or a subtotal row leaves a mark in the tick column; blanking
        // the cell undoes it without calling TickChanged.
        if (!IsTickRow(row)) {
            spList->SetText(col, row, QStringLiteral(""));
            return;
        }
        colourTickRow(row, down == 1);
        TickChanged(row, down == 1);
    });
    connect(spList, &SpreadGrid::BlockSelected, this, &RegisterList::toggleBlock);
}

bool RegisterList::IsTickRow(int row) const
{
    // The row below MaxRows is the total row: with MaxRows 5 only rows 1 to 4 qualify, minus any
    // whose row-header tag is kSubTotalTag.
    return row >= 1 && row < spList->MaxRows() && spList->CellTagAt(0, row) != kSubTotalTag;
}

bool RegisterList::IsTicked(int row) const
{
    // Outside tick mode m_tickColumn is 0, so no row ever counts as ticked.
    return m_tickColumn > 0 && spList->GetText(m_tickColumn, row) == QLatin1String("1");
}

void RegisterList::SetTick(int row, bool on)
{
    // Does in code what a click does, so a member's TickChanged cannot tell the two apart.
    spList->SetText(m_tickColumn, row, on ? QStringLiteral("1") : QStringLiteral("0"));
    colourTickRow(row, on);
    TickChanged(row, on);
}

int RegisterList::TickedCount() const
{
    int count = 0;
    for (int row = 1; row <= spList->MaxRows(); ++row)
        if (IsTickRow(row) && IsTicked(row))
            ++count;
    return count;
}

void RegisterList::colourTickRow(int row, bool on)
{
    // A ticked row turns pale yellow across every column; unticked rows go back to the banding,
    // grey on even rows and white on odd ones.
    static const QColor ticked(254, 254, 186);
    static const QColor evenRow(245, 245, 245);
    SetBlockBackColor(spList, 1, row, spList->MaxCols(), row,
                      on ? ticked : (row % 2 == 0 ? evenRow : QColor(Qt::white)));
}

void RegisterList::toggleBlock(int col, int row, int col2, int row2)
{
    // The block may be dragged in either direction, so the rows are walked from the smaller to the
    // larger; each tick row flips on its own, so a mixed block stays mixed.
    for (int r = qMin(row, row2); r <= qMax(row, row2); ++r)
        if (IsTickRow(r))
            SetTick(r, !IsTicked(r));
    // The total row is never ticked.
    if (spList->MaxRows() > 0 && !IsTickRow(spList->MaxRows()))
        spList->SetText(m_tickColumn, spList->MaxRows(), QStringLiteral(""));
    // The active cell lands on the block's bottom-right corner.
    spList->SetActiveCell(qMax(col, col2), qMax(row, row2));
}

void RegisterList::Form_Load(bool firstQuery)
{
    if (m_tickColumn > 0) {
        // The tick look locks every column but the tick column, so the
        // columns are made first.
        InitSheet();
        CheckListSpreadDesign(spList, m_tickColumn, m_opt.userColAction, false);
    } else {
        CommonSpreadDesign(spList, true, true, m_opt.userColAction, true, true);
        InitSheet();
    }
    if (m_tickColumn > 0) {
        // Selects the tick column with row -1 before setting the check-box cell type.
        spList->SetCol(m_tickColumn);
        spList->SetRow(-1);
        spList->SetCellType(CellTypeCheckBox);
    }
    // Auto-default buttons in a QDialog take Enter when focused; turning that off leaves Enter to
    // the grid and search box handlers.
    for (QPushButton *b :
         {btnQuery, btnRecAdd, btnRecEdit, btnRecDel, btnPrint, btnExcel, btnClose}) {
        if (b)
            b->setAutoDefault(false);
    }
    // Each button present is wired here, so Form_Load must run only once or every click would run
    // its action twice.
    if (btnQuery)
        connect(btnQuery, &QPushButton::clicked, this, [this] { Query(); });
    if (btnRecAdd)
        connect(btnRecAdd, &QPushButton::clicked, this, [this] { AddRecord(); });
    if (btnRecEdit)
        connect(btnRecEdit, &QPushButton::clicked, this, [this] { EditRecord(); });
    if (btnRecDel)
        connect(btnRecDel, &QPushButton::clicked, this, [this] { RecDelete(); });
    if (btnPrint)
        connect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
    if (btnExcel)
        connect(btnExcel, &QPushButton::clicked, this, [this] { ExportSheet(); });
    if (btnClose)
        connect(btnClose, &QPushButton::clicked, this, &RegisterList::closeWindow);
    // With firstQuery false the member runs its own first query after setting its search controls.
    if (firstQuery)
        Refresh_Sheet();
    // List mode is set after the query, and the search box is emptied after it too, so the first
    // query still sees any search text set beforehand.
    btnSel->setEnabled(false);
    htData->clear();
}

void RegisterList::FillRow(int row, const Recordset &rs, int r)
{
    // Field c goes to column c + 1, because column 0 is the row header.
    for (int c = 0; c < rs.FieldCount(); ++c)
        spList->SetValue(c + 1, row, rs, r, c);
}

bool RegisterList::Refresh_Sheet()
{
    // Every return path below restores this cursor, the failure path included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVariantList values;
    const QString sql = ListSql(values);
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs, sql, values);
    if (rows.failed()) {
        // Reported where it failed (the busy message while another
        // workstation holds the database): the grid keeps what it showed,
        // with its totals, and nothing is worked out from the failed read.
        QApplication::restoreOverrideCursor();
        return false;
    }
    const int count = rows.value();
    spList->SetReDraw(false);
    const int oldRow = spList->ActiveRow();
    const int oldCol = spList->ActiveCol();
    // Shrinking to 0 first discards the old rows' contents, so no cell of the previous result
    // survives into the new rows.
    spList->SetMaxRows(0);
    spList->SetMaxRows(count);
    for (int r = 0; r < spList->MaxRows(); ++r)
        FillRow(r + 1, rs, r);
    // The check on isVisible keeps the query run during construction silent.
    if (count == 0 && m_opt.notifyEmpty && isVisible())
        ShowNimbel(QStringLiteral("검색된 결과가 없습니다."), 500, 1, 0xFFFF00);
    CloseObject(rs);

    if (m_opt.restoreActiveCell && spList->MaxRows() > 0) {
        // The old active row is kept when it still exists; with old row 7 and only 3 rows now the
        // cell goes to row 1, and a column below 1 becomes 1.
        if (spList->MaxRows() < oldRow || oldRow < 1)
            spList->SetActiveCell(qMax(1, oldCol), 1);
        else
            spList->SetActiveCell(qMax(1, oldCol), oldRow);
    }
    spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    if (m_opt.focusGridAfterQuery)
        SafeSetFocus(spList);
    // Runs after redraw is back on, so a member may switch redraw off and on again around its own
    // additions.
    AfterRefresh();
    return true;
}

QVariant RegisterList::activeKey() const
{
    const int row = spList->ActiveRow();
    // With no active data row the result is the empty key, which keyMissing reports as missing.
    if (row < 1 || row > spList->MaxRows())
        return m_opt.keyIsText ? QVariant(QString()) : QVariant(qint64(0));
    const QString text = spList->GetText(m_opt.keyColumn, row);
    if (m_opt.keyIsText)
        return text;
    return qint64(text.toDouble());
}

bool RegisterList::keyMissing(const QVariant &key) const
{
    return m_opt.keyIsText ? key.toString().isEmpty() : key.toLongLong() == 0;
}

void RegisterList::RecDelete()
{
    // An empty DeleteSql makes the delete button and F4 do nothing at all.
    if (DeleteSql().isEmpty())
        return;
    const QVariant key = activeKey();
    if (keyMissing(key)) {
        MsgInfo(m_opt.deleteNoRowText);
        SafeSetFocus(spList);
        return;
    }
    if (!CheckReferences(key)) {
        SafeSetFocus(spList);
        return;
    }
    if (MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"),
                 false) != vbYes) {
        SafeSetFocus(spList);
        return;
    }
    // The checks run again inside the delete's transaction: another workstation
    // may have added a reference while the question was open.
    long deleted = 0;
    {
        // When the transaction cannot start, or a recheck refuses, nothing is deleted and no
        // further message is shown here.
        TransGuard guard;
        if (!guard.ok() || !CheckReferences(key)) {
            SafeSetFocus(spList);
            return;
        }
        deleted = ExecSQLBind(DeleteSql(), {key});
        // A failed commit sets the count to -1, so the row stays in the grid and the "not deleted"
        // warning is not shown either.
        if (deleted > 0 && !guard.commit())
            deleted = -1;
    }
    // Only a positive count removes the grid row; 0 means the key matched no row, and a negative
    // count leaves both the grid and the messages alone.
    if (deleted > 0) {
        SpreadDeleteRow(spList, -2, true, true);
    } else if (deleted == 0) {
        MsgWarn(deleteFailedText(key));
    }
    SafeSetFocus(spList);
}

void RegisterList::PrintSheet()
{
    // The grid goes through the program's one grid-print object, its page
    // settings kept under the window's name.
    if (!g_cFpPreview)
        return;
    g_cFpPreview->SpreadPreview(spList, objectName(), windowTitle(), g_sCompanyName, QString(), 1,
                                0.3, 0.2, 0.5, 0.5, false, 1, QString(), false);
}

void RegisterList::ExportSheet()
{
    ExportToExcelFile(spList, QStringLiteral("Sheet1"), true, false, false, true, true);
}

void RegisterList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Recorded as the window's focus when it has none yet: the box gets the
    // keyboard as soon as the window (or its frame) is active.
    if (event->spontaneous() || focusWidget())
        return;
    if (htData && htData->isEnabled())
        htData->setFocus();
    else
        spList->setFocus();
}

void RegisterList::closeWindow()
{
    // A child window of the main window closes with its frame.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        reject();
}

int RegisterList::handBackRow(int eUpdateMode, int activeCol)
{
    int row;
    // Mode 1 grows the grid by one row and returns it; any other mode returns the active row. Only
    // the active cell moves, and the caller writes the values into the returned row.
    if (eUpdateMode == 1) {
        spList->SetMaxRows(spList->MaxRows() + 1);
        row = spList->MaxRows();
    } else {
        row = spList->ActiveRow();
    }
    // The given column is used when positive; otherwise the current column is kept, at least 1.
    spList->SetActiveCell(activeCol > 0 ? activeCol : qMax(1, spList->ActiveCol()), row);
    return row;
}

void RegisterList::rowAction(RowAction action)
{
    // SelectOrEdit and SelectOrNone depend on isPicker, so the same double click picks a row in a
    // lookup and edits it, or does nothing, in a plain list.
    switch (action) {
    case RowAction::None:
        break;
    case RowAction::Edit:
        EditRecord();
        break;
    case RowAction::SelectOrEdit:
        if (isPicker())
            SelectRow();
        else
            EditRecord();
        break;
    case RowAction::SelectOrNone:
        if (isPicker())
            SelectRow();
        break;
    }
}

bool RegisterList::eventFilter(QObject *watched, QEvent *event)
{
    // The keys of the window's own controls, also while it is framed inside
    // the main window; a dialog it opened has keys of its own.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible() &&
        (watched == this || isAncestorOf(static_cast<QWidget *>(watched)))) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shift states make no difference.
        switch (key->key()) {
        // F2 is always handled; the other keys can be turned off through m_opt.
        case Qt::Key_F2:
            AddRecord();
            return true;
        case Qt::Key_F4:
            if (!m_opt.keyDelete)
                break;
            RecDelete();
            return true;
        case Qt::Key_F5:
            if (!m_opt.keyQuery)
                break;
            Query();
            return true;
        case Qt::Key_F7:
            if (!m_opt.keyPrintExport)
                break;
            Print();
            return true;
        case Qt::Key_F8:
            if (!m_opt.keyPrintExport)
                break;
            ExportSheet();
            return true;
        case Qt::Key_Escape:
            if (!m_opt.closeOnEsc)
                break;
            closeWindow();
            return true;
        default:
            break;
        }
    }
    // Keys that are switched off, other keys, and keys of other windows continue to their normal
    // targets.
    return QDialog::eventFilter(watched, event);
}

void RegisterList::keyPressEvent(QKeyEvent *event)
{
    // The register windows do not close on Esc.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would otherwise reject on Esc; when closeOnEsc is set the event filter has
        // already taken the key before it gets here.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
