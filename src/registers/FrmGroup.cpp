/*
 * Keeps the product groups of one section (0 or 1) editable straight in the grid, writing each
 * finished cell to table groups as soon as its edit ends. setSection picks the section and
 * Refresh_Sheet reloads its groups, always followed by one blank entry row whose hidden code
 * column (3) is empty. onEditMode reacts when a cell leaves edit mode: it checks names through
 * nameIsFree and SameNames, then saves through SaveGroupCell, which inserts for the entry row
 * (after which a fresh blank row is appended) and updates one column otherwise. m_remembered holds
 * a cell's text from when its edit began and is what a refused or erased name falls back to; an
 * application-wide event filter records Enter in m_enterFlag for the next edit end and turns F4
 * into RecDelete.
 */
#include "registers/FrmGroup.h"

#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "frames/RegisterList.h"
#include "frames/RegisterWidgets.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

FrmGroup::FrmGroup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmGroup"));
    setWindowTitle(QStringLiteral("그룹관리"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(5460), TwipsRect(0, 0, 0, 5550).height());

    auto *label = new QLabel(QStringLiteral("구분 : "), this);
    label->setGeometry(TwipsRect(90, 90, 600, 300));
    const char *kinds[] = {"가스", "시설/자재"};
    for (int i = 0; i < 2; ++i) {
        optKind[i] = new QRadioButton(QString::fromUtf8(kinds[i]), this);
        optKind[i]->setObjectName(QStringLiteral("optKind_%1").arg(i));
        optKind[i]->setGeometry(TwipsRect(700 + i * 900, 75, i ? 1300 : 850, 330));
        // Picking a kind reloads the grid with that section's groups.
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { setSection(i); });
    }
    btnRecDel =
        stripButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), this, 3015, 45);
    btnRecDel->setStyleSheet(QStringLiteral("color: red;"));
    btnClose =
        stripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this, 4185, 45);
    spList = new SpreadGrid(this);
    spList->setObjectName(QStringLiteral("spList"));
    spList->setGeometry(TwipsRect(0, 480, 5460, 5010));

    connect(btnRecDel, &QPushButton::clicked, this, &FrmGroup::RecDelete);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(spList, &SpreadGrid::EditModeChanged, this, &FrmGroup::onEditMode);
    connect(spList, &SpreadGrid::KeyDown, this, [this](int &keyCode, int) {
        // Down lands in the name column of the next row.
        if (keyCode == 40 && spList->ActiveRow() > 0)
            spList->SetActiveCell(1, spList->ActiveRow());
    });
    // A sort never moves the blank entry row.
    connect(spList, &SpreadGrid::BeforeUserSort, this, [this](int) {
        // This assumes the last row is the blank entry row; AfterUserSort appends a new one, so
        // the sort only reorders stored groups.
        if (spList->MaxRows() > 0)
            spList->SetMaxRows(spList->MaxRows() - 1);
    });
    connect(spList, &SpreadGrid::AfterUserSort, this, [this](int) { AddBlankRow(); });

    // The filter sits on the application, so it also sees keys sent to the grid's editor and other
    // child widgets; eventFilter keeps only those whose window is this dialog.
    qApp->installEventFilter(this);
    FormInit(this, true);
    // Columns are set up before setSection fills the first rows.
    InitSheet();
    setSection(0);
}

FrmGroup::~FrmGroup()
{
    qApp->removeEventFilter(this);
}

void FrmGroup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A name typed at once goes into the entry row.
    if (!event->spontaneous())
        SafeSetFocus(spList);
}

void FrmGroup::InitSheet()
{
    CommonSpreadDesign(spList, false, true, true, true, true);
    SetHanModeWnd(true, spList);
    spList->SetMaxCols(3);
    spList->SetText(1, 0, QStringLiteral("그룹명"));
    spList->SetText(2, 0, QStringLiteral("메모"));
    spList->SetText(3, 0, QStringLiteral("그룹코드"));
    spList->SetColWidth(1, 16);
    spList->SetColWidth(2, 20);
    spList->SetColHidden(3, true);
}

void FrmGroup::setSection(int section)
{
    // Any value other than 1 is treated as section 0.
    m_section = section == 1 ? 1 : 0;
    optKind[m_section]->setChecked(true);
    Refresh_Sheet();
}

void FrmGroup::Refresh_Sheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Recordset rs;
    const Read<int> count = OpenRecordset(
        rs,
        QStringLiteral(
            "SELECT code, sgroup, bigo FROM groups WHERE code <> 1 AND isection = ? ORDER BY code"),
        {m_section});
    // When the grid is already empty, a failed read falls through and shows no groups, just the
    // entry row.
    if (count.failed() && spList->MaxRows() > 0) {
        // The groups listed stay, with the row being typed: nothing is
        // renamed or added from a read that failed.
        QApplication::restoreOverrideCursor();
        return;
    }
    spList->SetReDraw(false);
    // Shrinking to zero first drops every old row, so no text from the previous section is left in
    // rows that are reused.
    spList->SetMaxRows(0);
    spList->SetMaxRows(count.ok() ? count.value() : 0);
    for (int r = 0; r < spList->MaxRows(); ++r) {
        // The hidden code goes in column 3 and the name in column 1; RowCode later reads column 3
        // to tell stored groups from the entry row.
        spList->SetText(3, r + 1, rs.value(r, 0).toString());
        spList->SetText(1, r + 1, rs.value(r, 1).toString());
        spList->SetText(2, r + 1, rs.value(r, 2).toString());
    }
    CloseObject(rs);
    AddBlankRow();
    spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    // The cursor starts on the name cell of the blank entry row, ready for a new group.
    spList->SetActiveCell(1, spList->MaxRows());
}

Read<long> FrmGroup::SameNames(const QString &sName, qint64 exceptCode) const
{
    // Leaving out exceptCode lets a stored group keep its own name: renaming group 7 to its
    // current name counts no other rows and passes.
    return CountRows(QStringLiteral("groups"),
                     QStringLiteral("sgroup = ? AND isection = ? AND code <> ?"),
                     {sName, m_section, exceptCode});
}

void FrmGroup::AddBlankRow()
{
    spList->SetMaxRows(spList->MaxRows() + 1);
    // The new entry row is empty, so there is no unchecked name left.
    m_entryUnchecked = false;
}

void FrmGroup::GoNameCell(int row, bool sameRow)
{
    // After the grid's own move for the key that ended the edit.
    const int target = sameRow ? row : row + 1;
    // A zero-delay timer runs after the grid has finished handling the key that ended the edit;
    // moving the cell sooner would be undone by that move.
    QTimer::singleShot(0, this, [this, target] {
        // The row below may not exist, for example after Enter on the last row.
        if (target <= spList->MaxRows())
            spList->SetActiveCell(1, target);
        SafeSetFocus(spList);
    });
}

qint64 FrmGroup::RowCode(int row) const
{
    if (spList->MaxRows() < 1 || row < 1)
        return 0;
    // An empty code cell gives 0, which every caller reads as the entry row.
    return qint64(spList->GetText(3, row).toDouble());
}

bool FrmGroup::nameIsFree(int row)
{
    // Both the check and the save treat a row without a code as the entry row.
    const bool entryRow = RowCode(row) == 0;
    const Read<long> same = SameNames(SpreadGetText(spList, 1, row), RowCode(row));
    if (same.ok() && same.value() == 0) {
        if (entryRow)
            m_entryUnchecked = false;
        return true;
    }
    if (same.ok()) {
        MsgPlain(QStringLiteral("같은 그룹명이 존재합니다.   "));
        // A stored group keeps its name; the entry row is emptied.
        spList->SetText(1, row, entryRow ? QString() : m_remembered);
        if (entryRow)
            m_entryUnchecked = false;
    } else if (entryRow) {
        // The check could not run (its box said why): the typed name stays,
        // unsaved, and is checked again when the row is next left.
        m_entryUnchecked = true;
    } else {
        // A stored group shows the name it has.
        spList->SetText(1, row, m_remembered);
    }
    // Focus goes back to the same row's name cell so the name can be typed again.
    GoNameCell(row, true);
    return false;
}

void FrmGroup::onEditMode(int col, int row, int mode, bool changed)
{
    // Mode 1 is the start of an edit: the text from before the edit is kept for restoring, and the
    // Enter flag is reset so only an Enter pressed during this edit counts.
    if (mode == 1) {
        m_remembered = spList->GetText(col, row);
        m_enterFlag = false;
        return;
    }
    const QString text = SpreadGetText(spList, col, row);
    // The entry row holds a name that could not be checked: leaving its cell
    // again, changed or not, checks it again, and a memo typed beside it
    // waits for that check.
    const bool entryRow = row == spList->MaxRows() && RowCode(row) == 0;
    const bool unchecked = m_entryUnchecked && entryRow && !spList->GetText(1, row).isEmpty();
    // Example: leaving a stored name unchanged with Tab returns here; pressing Enter on an empty
    // memo cell goes on even though nothing changed.
    if (!changed && !(text.isEmpty() && m_enterFlag) && !(unchecked && col == 1))
        return;
    if (col == 1) {
        // A name cannot be erased.
        if (text.isEmpty()) {
            spList->SetText(col, row, m_remembered);
            return;
        }
        if (!nameIsFree(row))
            return;
    } else if (col == 2) {
        if (spList->GetText(1, row).isEmpty()) {
            MsgInfo(QStringLiteral("우선 그룹명을 입력하셔야 합니다."));
            spList->SetText(2, row, QString());
            GoNameCell(row, true);
            return;
        }
        if (m_enterFlag)
            GoNameCell(row, false);
    } else {
        return;
    }
    // Nothing to write when the cell is empty now and was empty before the edit.
    if (text.isEmpty() && m_remembered.isEmpty() && !(unchecked && col == 1))
        return;
    // A memo on an entry row whose name check could not run waits for that check to pass before
    // the row is inserted.
    if (col == 2 && unchecked && !nameIsFree(row))
        return;
    if (entryRow) {
        qint64 code = 0;
        // mode 1 inserts name, memo and section together; the returned code marks the row as
        // stored, and a new blank row takes over as the entry row.
        if (SaveGroupCell(code, col, row, 1)) {
            spList->SetText(3, row, QString::number(code));
            AddBlankRow();
        }
    } else {
        // Stored rows update only the column that was edited, keyed by their hidden code.
        qint64 code = RowCode(row);
        SaveGroupCell(code, col, row, 2);
    }
}

bool FrmGroup::SaveGroupCell(qint64 &code, int col, int row, int mode)
{
    // Both cells are read in every mode, because an insert writes the name and the memo at once.
    const QString name = boundText(spList->GetText(1, row));
    const QString memo = boundText(spList->GetText(2, row));
    TransGuard guard;
    // A transaction that cannot begin has said why (the busy message while
    // another workstation holds the database).
    if (!guard.ok()) {
        SafeSetFocus(spList);
        return false;
    }
    long n;
    if (mode == 1) {
        n = ExecSQLBind(QStringLiteral("INSERT INTO groups (sgroup, isection, bigo) "
                                       "VALUES (?, ?, ?)"),
                        {name, m_section, memo});
    } else if (col == 1) {
        n = ExecSQLBind(QStringLiteral("UPDATE groups SET sgroup = ? WHERE code = ?"),
                        {name, code});
    } else {
        n = ExecSQLBind(QStringLiteral("UPDATE groups SET bigo = ? WHERE code = ?"), {memo, code});
    }
    if (n <= 0) {
        MsgInfo(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        SafeSetFocus(spList);
        return false;
    }
    // The new identity is taken inside the transaction, before the commit.
    const qint64 newCode = mode == 1 ? LastIdentity() : code;
    // A commit that failed has said why in its own box.
    if (!guard.commit()) {
        SafeSetFocus(spList);
        return false;
    }
    // The caller's code changes only after a successful commit, so a failed save leaves the row
    // without a code and still the entry row.
    code = newCode;
    SafeSetFocus(spList);
    return true;
}

void FrmGroup::RecDelete()
{
    // The blank entry row, or an empty grid, gives code 0 and nothing to delete.
    const qint64 code = RowCode(spList->ActiveRow());
    if (code == 0) {
        MsgInfo(QStringLiteral("삭제할 자료를 선택하세요."));
        return;
    }
    const QString what = QStringLiteral("가스/시설/자재");
    // References are checked before the question, so nobody is asked to confirm a group that
    // cannot be deleted.
    if (!ReferenceFree(QStringLiteral("progas"), QStringLiteral("f_group"), code, what))
        return;
    if (MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"),
                 false) != vbYes) {
        SafeSetFocus(spList);
        return;
    }
    long deleted = 0;
    {
        // A product may have been given this group meanwhile.
        TransGuard guard;
        if (!guard.ok() ||
            !ReferenceFree(QStringLiteral("progas"), QStringLiteral("f_group"), code, what))
            return;
        deleted = ExecSQLBind(QStringLiteral("DELETE FROM groups WHERE code = ?"), {code});
        // -1 marks a failed commit, which skips both the grid change and the warning below.
        if (deleted > 0 && !guard.commit())
            deleted = -1;
    }
    // The grid row is removed only after a delete that reported rows and was committed.
    if (deleted > 0) {
        SpreadDeleteRow(spList, -2, true, true);
        AddBlankRow();
    } else if (deleted == 0) {
        MsgWarn(QStringLiteral("코드[") + QString::number(code) +
                QStringLiteral("]에 해당하는 자료를 삭제 할 수 없습니다."));
    }
    SafeSetFocus(spList);
}

bool FrmGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses bound for a widget of this visible dialog are handled; everything else
    // passes on.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this && isVisible()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter is not consumed: the grid still handles it, and onEditMode reads the flag when
            // the edit ends.
            m_enterFlag = true;
        } else if (key->key() == Qt::Key_F4) {
            RecDelete();
            // F4 is consumed so no widget acts on it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGroup::keyPressEvent(QKeyEvent *event)
{
    // Swallowing these keys keeps QDialog from closing on Escape or on Enter, which the grid uses
    // to move between cells.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
