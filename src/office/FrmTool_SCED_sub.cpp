/*
 * A modal dialog to add, edit, delete and conclude one day's schedules, each a memo with an
 * optional time and a repeat choice. SetDate picks the day and RefreshSheet fills the grid, where
 * a hidden seq column keys each row; LoadEntryRow copies a row into the editors and sets m_seq. An
 * m_seq of 0 makes the next save an insert, any other value an update of that row; btnNew_Click
 * sets it to 0. Successful writes set g_bSchedChanged, which the constructor clears and the
 * calendar reads after exec.
 */
#include "office/FrmTool_SCED_sub.h"

#include "controls/ButtonKeys.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modWriteEnd.h"
#include "office/modSched.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Shown when a delete reports that no row was removed.
const QString kCannotDelete =
    QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, "
                   "삭제할 수 없는 경우가 발생했습니다.");
// Grid columns; colSeq holds the row's stored seq and is hidden.
enum { colDone = 1, colTime, colCycle, colNote, colSeq };
} // namespace

FrmTool_SCED_sub::FrmTool_SCED_sub(QWidget *parent) : QDialog(parent)
{
    // Cleared here so the caller sees only this dialog's changes.
    g_bSchedChanged = false;
    setObjectName(QStringLiteral("FrmTool_SCED_sub"));
    m_caption = QStringLiteral("스케줄 추가 및 수정");
    setWindowTitle(m_caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(TwipsToPixelsX(8430), TwipsToPixelsY(7170));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    chkDate = new QCheckBox(QStringLiteral("Time(&T)"), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    {
        QPalette p = chkDate->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        chkDate->setPalette(p);
    }
    top->addWidget(chkDate);
    // Both boxes start at the current hour and minute, two digits each, disabled until the Time
    // box is ticked.
    const QTime now = Clock::now().time();
    const QString units[2] = {QStringLiteral("시"), QStringLiteral("분")};
    for (int i = 0; i < 2; ++i) {
        TxtTime[i] = new QLineEdit(this);
        TxtTime[i]->setObjectName(QStringLiteral("TxtTime%1").arg(i));
        TxtTime[i]->setMaxLength(2);
        TxtTime[i]->setAlignment(Qt::AlignRight);
        TxtTime[i]->setFixedWidth(TwipsToPixelsX(450, this));
        // The validator admits at most two digits but no range; stepTime and fixTime keep the
        // two-digit form.
        TxtTime[i]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,2}")), TxtTime[i]));
        TxtTime[i]->setText(
            QStringLiteral("%1").arg(i == 0 ? now.hour() : now.minute(), 2, 10, QLatin1Char('0')));
        TxtTime[i]->setEnabled(false);
        TxtTime[i]->installEventFilter(this);
        top->addWidget(TxtTime[i]);
        auto *arrows = new QVBoxLayout;
        arrows->setSpacing(0);
        for (int d = 0; d < 2; ++d) {
            UpDown1[i][d] = new QToolButton(this);
            UpDown1[i][d]->setObjectName(QStringLiteral("UpDown1_%1_%2").arg(i).arg(d));
            UpDown1[i][d]->setArrowType(d == 0 ? Qt::UpArrow : Qt::DownArrow);
            UpDown1[i][d]->setFixedSize(16, 11);
            UpDown1[i][d]->setEnabled(false);
            UpDown1[i][d]->setFocusPolicy(Qt::NoFocus);
            arrows->addWidget(UpDown1[i][d]);
            // Up adds 1 and down subtracts 1, wrapping as stepTime does.
            connect(UpDown1[i][d], &QToolButton::clicked, this,
                    [this, i, d] { stepTime(i, d == 0 ? 1 : -1); });
        }
        top->addLayout(arrows);
        top->addWidget(new QLabel(units[i], this));
    }
    top->addStretch();
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btnNew = button("btnNew", QStringLiteral("신규(&N)"));
    btnSave = button("btnSave", QStringLiteral("저장 F2"));
    btnRecDel = button("btnRecDel", QStringLiteral("삭제 F4"));
    {
        QPalette p = btnRecDel->palette();
        p.setColor(QPalette::ButtonText, Qt::red);
        btnRecDel->setPalette(p);
    }
    btnClose = button("btnClose", QStringLiteral("닫기 &C"));
    for (QPushButton *b : {btnNew, btnSave, btnRecDel, btnClose})
        top->addWidget(b);
    layout->addLayout(top);

    txtMemo = new QPlainTextEdit(this);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    txtMemo->setEnabled(false);
    txtMemo->setTabChangesFocus(true);
    layout->addWidget(txtMemo, 2);

    auto *middle = new QHBoxLayout;
    auto *frame = new QGroupBox(QStringLiteral("반복주기:"), this);
    auto *cycles = new QHBoxLayout(frame);
    const QString names[3] = {QStringLiteral("없음"), QStringLiteral("매월"),
                              QStringLiteral("매년")};
    // A radio's index is the cyclic value btnSave_Click stores and the code GetCycleCode returns
    // in LoadEntryRow.
    for (int i = 0; i < 3; ++i) {
        optCycle[i] = new QRadioButton(names[i], frame);
        optCycle[i]->setObjectName(QStringLiteral("optCycle%1").arg(i));
        cycles->addWidget(optCycle[i]);
    }
    optCycle[0]->setChecked(true);
    middle->addWidget(frame);
    middle->addStretch();
    auto *dayLabel = new QLabel(QStringLiteral("검색일:"), this);
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setLocale(KoreanLocale());
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy.MM.dd (ddd)"));
    DTPicker1->setCalendarPopup(true);
    dayLabel->setBuddy(DTPicker1);
    middle->addWidget(dayLabel);
    middle->addWidget(DTPicker1);
    layout->addLayout(middle);

    spList = new SpreadGrid(this);
    spList->setObjectName(QStringLiteral("spList"));
    layout->addWidget(spList, 3);
    spList->SetMaxCols(colSeq);
    CheckListSpreadDesign(spList, colDone, false, true);
    const char *titles[colSeq] = {"종결", "Time", "반복", "내용", "seq"};
    const double widths[colSeq] = {4.75, 8.12, 4.87, 45.35, 5};
    for (int c = 1; c <= colSeq; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(titles[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    spList->SetColHidden(colSeq, true);
    // A ticked colDone cell holds "1" and an unticked one "0", mirroring the stored hidden column.
    spList->SetCellType(colDone, -1, CellTypeCheckBox);
    spList->SetRowHeight(-1, 28 * 0.75);

    connect(chkDate, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < 2; ++i) {
            TxtTime[i]->setEnabled(on);
            UpDown1[i][0]->setEnabled(on);
            UpDown1[i][1]->setEnabled(on);
        }
    });
    connect(btnNew, &QPushButton::clicked, this, &FrmTool_SCED_sub::btnNew_Click);
    connect(btnSave, &QPushButton::clicked, this, &FrmTool_SCED_sub::btnSave_Click);
    connect(btnRecDel, &QPushButton::clicked, this, &FrmTool_SCED_sub::btnRecDel_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // SetDate raises m_filling while it sets the date so its own RefreshSheet runs once; a date
    // the user picks refreshes here.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] {
        if (!m_filling)
            RefreshSheet();
    });
    // Moving to another row loads it into the editors; row 0 is the header.
    connect(spList, &SpreadGrid::LeaveCell, this, [this](int, int row, int, int newRow, bool &) {
        if (newRow != row && newRow > 0)
            LoadEntryRow(newRow);
    });
    // A click on row 1 while it is already active raises no LeaveCell, so an emptied editor
    // reloads that row here.
    connect(spList, &SpreadGrid::Click, this, [this](int, int row) {
        if (row == 1 && spList->ActiveRow() == 1 && txtMemo->toPlainText().isEmpty())
            LoadEntryRow(1);
    });
    // down is the new tick state, passed on as a bool.
    connect(spList, &SpreadGrid::ButtonClicked, this, [this](int col, int row, int down) {
        if (col == colDone)
            conclude(row, down != 0);
    });
    // The app-wide filter gives F2, F4 and the time boxes' keys; the destructor removes it.
    qApp->installEventFilter(this);
    EnterPressesFocusedButton(this);
}

FrmTool_SCED_sub::~FrmTool_SCED_sub()
{
    qApp->removeEventFilter(this);
}

void FrmTool_SCED_sub::SetDate(const QDate &wDate, bool bAutoNewRec)
{
    const QLocale ko = KoreanLocale();
    // The title gains the day in short locale form and its short weekday name.
    setWindowTitle(m_caption + QStringLiteral(" ( ") + ko.toString(wDate, QLocale::ShortFormat) +
                   QLatin1Char(' ') + ko.dayName(wDate.dayOfWeek(), QLocale::ShortFormat) +
                   QStringLiteral(" )"));
    m_filling = true;
    DTPicker1->setDate(wDate);
    m_filling = false;
    RefreshSheet();
    // Clears the editor for a new entry even when the day already has rows.
    if (bAutoNewRec)
        btnNew_Click();
}

void FrmTool_SCED_sub::RefreshSheet()
{
    // MaxRows 0 empties the grid before each read.
    spList->SetMaxRows(0);
    const QDate day = DTPicker1->date();
    Recordset rs;
    const Read<int> rows =
        OpenRecordset(rs,
                      QStringLiteral("SELECT seq, sdate, stime, `note`, hidden, cyclic "
                                     "FROM schedules WHERE (sdate = ? OR cyclic > 0) "
                                     "AND ocode = ? ORDER BY cyclic, sdate, stime, seq"),
                      {day.toString(QStringLiteral("yyyy-MM-dd")), g_iOfficeCode});
    // A day that could not be read shows no schedules (its box said why).
    const int n = rows.ok() ? rows.value() : 0;
    int row = 0;
    if (n > 0) {
        // The grid is sized for every record read, then cut to the rows kept: 5 records of which 2
        // cyclic ones are not due on this day leave 3 rows.
        spList->SetMaxRows(n);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const int cyclic = rs.Fields(QStringLiteral("cyclic")).toInt();
            if (!SchedDueOn(rs.Text(QStringLiteral("sdate")), cyclic, day))
                continue;
            ++row;
            spList->SetText(colDone, row,
                            rs.Fields(QStringLiteral("hidden")).toInt() == 1 ? QStringLiteral("1")
                                                                             : QStringLiteral("0"));
            spList->SetText(colTime, row, rs.Text(QStringLiteral("stime")));
            spList->SetText(colCycle, row, GetCycleName(cyclic));
            spList->SetText(colNote, row, rs.Text(QStringLiteral("note")));
            spList->SetText(colSeq, row, rs.Text(QStringLiteral("seq")));
        }
        spList->SetMaxRows(row);
    } else if (n == 0 && isVisible()) {
        ShowNimbel(QStringLiteral("검색된 결과가 없습니다."), 500);
    }
    // With rows, the first is selected and loaded; with none, the editor is cleared for a new
    // entry.
    if (row > 0) {
        spList->SetActiveCell(colDone, 1);
        LoadEntryRow(1);
    } else {
        // Nothing listed: what is typed next is a new entry of this day.
        btnNew_Click();
    }
}

void FrmTool_SCED_sub::LoadEntryRow(int row)
{
    // The memo is emptied first, so a row without seq leaves a blank editor with m_seq 0 and the
    // next save inserts.
    txtMemo->setPlainText(QString());
    const qint64 seq = spList->GetText(colSeq, row).toLongLong();
    m_seq = seq;
    if (seq == 0)
        return;
    const QString time = spList->GetText(colTime, row);
    // A stored time such as "09:30" splits into "09" and "30"; an empty time unticks the Time box,
    // whose toggled handler disables the boxes.
    if (!time.isEmpty()) {
        chkDate->setChecked(true);
        TxtTime[0]->setText(time.left(2));
        TxtTime[1]->setText(time.right(2));
    } else {
        chkDate->setChecked(false);
    }
    // A code outside 0 to 2 leaves the radios as they were.
    const int code = GetCycleCode(spList->GetText(colCycle, row));
    if (code >= 0 && code < 3)
        optCycle[code]->setChecked(true);
    txtMemo->setPlainText(spList->GetText(colNote, row));
    btnNew->setEnabled(true);
    btnSave->setEnabled(true);
    btnRecDel->setEnabled(true);
}

void FrmTool_SCED_sub::btnNew_Click()
{
    // New and Delete stay disabled until this entry is saved. Focus is set only when visible
    // because SetDate runs before exec; showEvent focuses the memo on the first show.
    m_seq = 0;
    btnNew->setEnabled(false);
    btnRecDel->setEnabled(false);
    btnSave->setEnabled(true);
    txtMemo->setEnabled(true);
    txtMemo->setPlainText(QString());
    if (txtMemo->isVisible())
        txtMemo->setFocus();
}

int FrmTool_SCED_sub::cycleChosen() const
{
    // Falls back to 0 when no radio is checked.
    for (int i = 0; i < 3; ++i) {
        if (optCycle[i]->isChecked())
            return i;
    }
    return 0;
}

void FrmTool_SCED_sub::btnSave_Click()
{
    const QString note = txtMemo->toPlainText();
    // A note of only whitespace is refused.
    if (note.trimmed().isEmpty()) {
        MsgInfo(QStringLiteral("내용이 입력되지 않았습니다."));
        txtMemo->setFocus();
        return;
    }
    // Pads both boxes so the time reads "HH:MM": "7" and "5" give "07:05".
    fixTime(0);
    fixTime(1);
    const QString date = DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = chkDate->isChecked()
                             ? TxtTime[0]->text() + QLatin1Char(':') + TxtTime[1]->text()
                             : QString();
    const int cycle = cycleChosen();
    // Line breaks are stored as CR LF, as the note has them elsewhere.
    const QString stored = QString(note)
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                               .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Reducing CR LF to LF first keeps it from doubling: "a\r\nb\nc" is stored as "a\r\nb\r\nc".
    // This message is for a write that reports NoRow.
    const QString failed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    int row;
    const bool inserted = m_seq == 0;
    // A failed begin, statement or commit has said why in its own box (the
    // busy message while another workstation holds the database): only a
    // write that changed nothing is told here.
    if (!inserted) {
        // Updates by seq; the grid row written back is the active one, from which LoadEntryRow
        // loaded this entry.
        const WriteEnd end = WriteOne(QStringLiteral("UPDATE schedules SET sdate = ?, stime = ?, "
                                                     "`note` = ?, cyclic = ? WHERE seq = ?"),
                                      {date, time, stored, cycle, m_seq});
        if (end != WriteEnd::Stored) {
            if (end == WriteEnd::NoRow)
                MsgInfo(failed);
            return;
        }
        row = spList->ActiveRow();
    } else {
        qint64 seq = 0;
        WriteEnd end = WriteEnd::Told;
        {
            // The insert and the read of its new identity run within the guard's scope, which
            // closes before any message shows; an insert that yields no seq reaches FinishWrite as
            // zero rows written.
            TransGuard guard;
            const long written =
                guard.ok() ? ExecSQLBind(QStringLiteral(
                                             "INSERT INTO schedules (ocode, sdate, stime, "
                                             "`note`, hidden, cyclic) VALUES (?, ?, ?, ?, 0, ?)"),
                                         {g_iOfficeCode, date, time, stored, cycle})
                           : 0;
            seq = written > 0 ? LastIdentity() : 0;
            end = FinishWrite(guard, seq > 0 ? written : 0);
        }
        if (end != WriteEnd::Stored) {
            if (end == WriteEnd::NoRow)
                MsgInfo(failed);
            return;
        }
        m_seq = seq;
        // A new entry is appended as the last grid row, unticked.
        spList->SetMaxRows(spList->MaxRows() + 1);
        row = spList->MaxRows();
        spList->SetText(colDone, row, QStringLiteral("0"));
    }
    btnNew->setEnabled(true);
    btnRecDel->setEnabled(true);
    // The saved values are written back in stored form and the cursor moves to that row.
    if (row >= 1) {
        spList->SetText(colTime, row, time);
        spList->SetText(colNote, row, stored);
        spList->SetText(colCycle, row, GetCycleName(cycle));
        spList->SetText(colSeq, row, QString::number(m_seq));
        m_filling = true;
        spList->SetActiveCell(colDone, row);
        m_filling = false;
    }
    ShowNimbel(QStringLiteral("자료가 저장되었습니다."), 500);
    // Makes the calendar re-read its month once the dialog closes.
    g_bSchedChanged = true;
    // After an insert the editor is cleared for the next new entry; after an update focus goes to
    // New.
    if (inserted)
        btnNew_Click();
    else
        btnNew->setFocus();
}

void FrmTool_SCED_sub::btnRecDel_Click()
{
    if (MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")) != vbYes)
        return;
    // Deletes the entry in m_seq, the one last loaded or saved.
    const WriteEnd end = WriteOne(QStringLiteral("DELETE FROM schedules WHERE seq = ?"), {m_seq});
    if (end != WriteEnd::Stored) {
        // A failed delete has said why in its own box.
        if (end == WriteEnd::NoRow)
            MsgInfo(kCannotDelete);
        return;
    }
    int row = spList->ActiveRow();
    // After the grid row goes, the row now active is loaded, or the editor is cleared when none
    // remains.
    SpreadDeleteRow(spList, row, true, true);
    g_bSchedChanged = true;
    if (spList->MaxRows() > 0 && spList->ActiveRow() >= 1 &&
        spList->ActiveRow() <= spList->MaxRows())
        LoadEntryRow(spList->ActiveRow());
    else
        btnNew_Click();
}

// Writes the tick to the hidden column, the one the calendar's chkhide filter tests.
void FrmTool_SCED_sub::conclude(int row, bool ticked)
{
    const qint64 seq = spList->GetText(colSeq, row).toLongLong();
    const WriteEnd end = WriteOne(QStringLiteral("UPDATE schedules SET hidden = ? WHERE seq = ?"),
                                  {ticked ? 1 : 0, seq});
    if (end == WriteEnd::Stored) {
        g_bSchedChanged = true;
        return;
    }
    // The tick shows what is stored; a failed write has said why in its box.
    spList->SetText(colDone, row, ticked ? QStringLiteral("0") : QStringLiteral("1"));
    if (end == WriteEnd::NoRow)
        MsgInfo(QStringLiteral("종결처리도중 오류가 발생하였습니다."));
}

void FrmTool_SCED_sub::stepTime(int box, int step)
{
    // Wraps around: hour 23 up gives 00, minute 00 down gives 59.
    const int max = box == 0 ? 23 : 59;
    int v = TxtTime[box]->text().toInt();
    if (step > 0)
        v = v >= max ? 0 : v + 1;
    else
        v = v > 0 ? v - 1 : max;
    TxtTime[box]->setText(QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')));
}

void FrmTool_SCED_sub::fixTime(int box)
{
    const QString t = TxtTime[box]->text().trimmed();
    // Empty becomes "00" and one digit gains a leading zero: "7" gives "07".
    TxtTime[box]->setText(t.isEmpty()
                              ? QStringLiteral("00")
                              : QStringLiteral("%1").arg(t.toInt(), 2, 10, QLatin1Char('0')));
}

void FrmTool_SCED_sub::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show moves focus, deferred so it runs after the dialog's own initial focus;
    // the memo is focused only if enabled, which btnNew_Click does.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    QTimer::singleShot(0, this, [this] {
        if (txtMemo->isEnabled())
            txtMemo->setFocus();
    });
}

bool FrmTool_SCED_sub::eventFilter(QObject *watched, QEvent *event)
{
    // For the time boxes, focus-out pads the value, focus-in selects all after the event, and
    // Return, Enter and the arrows move focus as in the calendar's year box.
    for (int i = 0; i < 2; ++i) {
        if (watched != TxtTime[i])
            continue;
        if (event->type() == QEvent::FocusOut)
            fixTime(i);
        else if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, TxtTime[i], &QLineEdit::selectAll);
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (key == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    // Acts only while this dialog is the active modal window, and once per key: the watched widget
    // must be the focused one, or the dialog when nothing has focus, since the filter sees each
    // object the key travels to.
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == this) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        if (w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this)) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_F2) {
                btnSave_Click();
                return true;
            }
            if (key == Qt::Key_F4) {
                btnRecDel_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmTool_SCED_sub::keyPressEvent(QKeyEvent *event)
{
    // Escape is swallowed so it does not reject the dialog; Close or the title bar close it.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
