/*
 * Shows a month as six weeks of seven days, each week a day-number row over an entry row, from
 * which a day's editor opens or its schedules are deleted. redraw passes the year box and month
 * combo to ShowMonth, which writes the day numbers, stores the 1st's weekday in m_fw and has
 * RefreshSheet list stored schedules in the entry cells. CellDate and every day-to-cell step rely
 * on that m_fw, so they hold only after ShowMonth has run for the shown month. A one-second timer
 * drives the clock label, and an application-wide event filter adds F4.
 */
#include "office/FrmTool_SCED.h"

#include "controls/KeyCodes.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modString.h"
#include "data/modWriteEnd.h"
#include "office/FrmTool_SCED_sub.h"
#include "office/modSched.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// QPointer clears itself when the window is destroyed (it deletes itself on close), so instance()
// gives null once the form is gone; each construction replaces it.
QPointer<FrmTool_SCED> g_instance;

// Background of the day-number rows; the Sunday and Saturday colours also tint the first and last
// columns of those rows and of the header.
const QColor kNumberBack(192, 255, 192);
const QColor kSunday(255, 0, 0);
const QColor kSaturday(0, 0, 255);
const QColor kGrey(128, 128, 128);
const QColor kToday(255, 210, 76);
const QColor kHasEntries(255, 255, 192);

// Sunday 1 to Saturday 7.
int weekdayOf(const QDate &d)
{
    // QDate counts Monday 1 to Sunday 7; modulo 7 turns Sunday into 0, so Wednesday 3 becomes 4
    // and Sunday 7 becomes 1.
    return d.dayOfWeek() % 7 + 1;
}

QString longDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy년 MM월 dd일"));
}

// Settings key for the remind-at-start checkbox, read in the constructor and written when the box
// is toggled while the window shows.
const QString kReminderKey = QStringLiteral("스케줄알림");
} // namespace

// Null when no calendar window exists.
FrmTool_SCED *FrmTool_SCED::instance()
{
    return g_instance.data();
}

// Builds the toolbar and grid, wires the signals, then loads the saved reminder choice and opens
// on today's month with the cursor on today's entry cell.
FrmTool_SCED::FrmTool_SCED()
{
    g_instance = this;
    setObjectName(QStringLiteral("FrmTool_SCED"));
    setWindowTitle(QStringLiteral("스케줄"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TwipsToPixelsX(13575), TwipsToPixelsY(8790));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    auto *bar = new QHBoxLayout;
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    btnMoveMonth[0] = button("btnMoveMonth0", QStringLiteral("◀ "));
    btnMoveMonth[1] = button("btnMoveMonth1", QStringLiteral("▶ "));
    txtYear = new QLineEdit(this);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setReadOnly(true);
    txtYear->setMaxLength(4);
    txtYear->setFont(bold);
    txtYear->setAlignment(Qt::AlignCenter);
    txtYear->setFixedWidth(TwipsToPixelsX(700, this));
    // Its Return, arrow and focus-in handling is done in eventFilter.
    txtYear->installEventFilter(this);
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (int d = 0; d < 2; ++d) {
        udYear[d] = new QToolButton(this);
        udYear[d]->setObjectName(QStringLiteral("udYear%1").arg(d));
        udYear[d]->setArrowType(d == 0 ? Qt::UpArrow : Qt::DownArrow);
        udYear[d]->setFixedSize(16, 11);
        udYear[d]->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(udYear[d]);
    }
    cmbMonth = new QComboBox(this);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbMonth->setFont(bold);
    for (int m = 1; m <= 12; ++m)
        cmbMonth->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    auto *checks = new QVBoxLayout;
    chkhide = new QCheckBox(QStringLiteral("종결숨김"), this);
    chkhide->setObjectName(QStringLiteral("chkhide"));
    chkhide->setChecked(true);
    chkShowmsg = new QCheckBox(QStringLiteral("시작시 알림"), this);
    chkShowmsg->setObjectName(QStringLiteral("chkShowmsg"));
    checks->addWidget(chkhide);
    checks->addWidget(chkShowmsg);
    lblToday = new QLabel(this);
    lblToday->setObjectName(QStringLiteral("lblToday"));
    lblToday->setAlignment(Qt::AlignCenter);
    lblToday->setFont(bold);
    {
        QPalette p = lblToday->palette();
        p.setColor(QPalette::WindowText, QColor(0, 128, 128));
        lblToday->setPalette(p);
    }
    // The clock never shows cut: room for its widest time.
    lblToday->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(
                                  ClockText(QDateTime(QDate(2026, 12, 28), QTime(12, 58, 58)))) +
                              8);
    btnToday = button("btnToday", QStringLiteral("오늘(&T)"));
    btnList = button("btnList", QStringLiteral("목록(&L)"));
    btnRecDel = button("btnRecDel", QStringLiteral("삭제 F4"));
    {
        QPalette p = btnRecDel->palette();
        p.setColor(QPalette::ButtonText, Qt::red);
        btnRecDel->setPalette(p);
    }
    btnClose = button("btnClose", QStringLiteral("닫기 &C"));
    bar->addWidget(btnMoveMonth[0]);
    bar->addWidget(txtYear);
    bar->addLayout(arrows);
    bar->addWidget(new QLabel(QStringLiteral("년"), this));
    bar->addWidget(cmbMonth);
    bar->addWidget(new QLabel(QStringLiteral("월"), this));
    bar->addWidget(btnMoveMonth[1]);
    bar->addLayout(checks);
    bar->addWidget(lblToday, 1);
    for (QPushButton *b : {btnToday, btnList, btnRecDel, btnClose})
        bar->addWidget(b);
    layout->addLayout(bar);

    spList = new SpreadGrid(this);
    spList->setObjectName(QStringLiteral("spList"));
    layout->addWidget(spList, 1);
    SpreadGrid *g = spList;
    CommonSpreadDesign(g, false, true, false, false, false);
    // Columns 1 to 7 are Sunday to Saturday; week w uses row 2w-1 for its day numbers and row 2w
    // for its entries, so six weeks need 12 rows.
    g->SetMaxCols(7);
    g->SetMaxRows(12);
    const char *days[7] = {"일요일(日)", "월요일(月)",           "화요일(火)", "수요일(水)",
                           "목요일(木)", "금요일(\xef\xa4\x8a)", "토요일(土)"};
    for (int c = 1; c <= 7; ++c) {
        g->SetText(c, 0, QString::fromUtf8(days[c - 1]));
        g->SetColWidth(c, 16);
    }
    LockColumn(g, -1, false, true);
    g->SetRowHeadersShow(false);
    g->SetRowHeight(0, 13.64);
    // With SetCol(-1) the styling applies to the whole row picked by SetRow: number rows are bold,
    // entry rows multi-line and top-aligned so appended lines read downward.
    for (int w = 1; w <= 6; ++w) {
        g->SetRowHeight(2 * w - 1, 10.23);
        g->SetRowHeight(2 * w, 48.41);
        g->SetBlockMode(false);
        g->SetRow(2 * w - 1);
        g->SetCol(-1);
        g->SetFontBold(true);
        g->SetFontSize(10);
        g->SetCol(-1);
        g->SetRow(2 * w);
        g->SetTypeEditMultiLine(true);
        g->SetTypeVAlign(VAlignTop);
    }
    g->SetFontBold(1, 0, true);
    g->SetForeColor(1, 0, kSunday);
    g->SetForeColor(7, 0, kSaturday);

    // Ticks each second only to refresh the clock label through tick().
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FrmTool_SCED::tick);

    connect(btnMoveMonth[0], &QPushButton::clicked, this, [this] { moveMonth(-1); });
    connect(btnMoveMonth[1], &QPushButton::clicked, this, [this] { moveMonth(1); });
    // The year arrows stop at 2100 upward and 1990 downward; the month buttons go through
    // moveMonth, which has no such bound.
    connect(udYear[0], &QToolButton::clicked, this, [this] {
        const int y = txtYear->text().toInt();
        if (y < 2100)
            setYearMonth(y + 1, cmbMonth->currentIndex() + 1);
    });
    connect(udYear[1], &QToolButton::clicked, this, [this] {
        const int y = txtYear->text().toInt();
        if (y > 1990)
            setYearMonth(y - 1, cmbMonth->currentIndex() + 1);
    });
    // setYearMonth raises this flag while it sets the combo, so one change of month draws the grid
    // once, by its own redraw call, rather than twice.
    connect(cmbMonth, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_settingMonth)
            redraw();
    });
    // RefreshSheet filters on hidden = 0 only while this box is ticked, so a toggle re-reads the
    // month.
    connect(chkhide, &QCheckBox::toggled, this, [this] {
        if (isVisible())
            redraw();
    });
    // Loading the saved value in the constructor toggles this box before the window shows; the
    // isVisible check keeps that load from writing the setting back.
    connect(chkShowmsg, &QCheckBox::toggled, this, [this](bool on) {
        if (isVisible())
            SaveSetting(g_sAppTitle, QStringLiteral("Config"), kReminderKey,
                        on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(btnToday, &QPushButton::clicked, this, &FrmTool_SCED::btnToday_Click);
    // List opens the active day's editor without starting a new entry; double-click, Return and
    // Space open it ready for a new one.
    connect(btnList, &QPushButton::clicked, this,
            [this] { OpenDayEditor(CellDate(spList->ActiveCol(), spList->ActiveRow()), false); });
    connect(btnRecDel, &QPushButton::clicked, this, &FrmTool_SCED::btnRecDel_Click);
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    });
    // Row 0 is the weekday header, so only day cells open the editor; the number cell and the
    // entry cell of a day give the same date.
    connect(g, &SpreadGrid::DblClick, this, [this](int col, int row) {
        if (row >= 1 && col >= 1)
            OpenDayEditor(CellDate(col, row), true);
    });
    // Setting keyCode to 0 consumes the key so the grid does not act on it as well; m_lastKeyUp
    // records an upward move for the LeaveCell handler below.
    connect(g, &SpreadGrid::KeyDown, this, [this](int &keyCode, int) {
        m_lastKeyUp = keyCode == vbKeyUp;
        if (keyCode == vbKeyDelete) {
            keyCode = 0;
            btnRecDel_Click();
        } else if (keyCode == vbKeyReturn || keyCode == vbKeySpace) {
            keyCode = 0;
            OpenDayEditor(CellDate(spList->ActiveCol(), spList->ActiveRow()), true);
        }
    });
    // A mouse move counts as downward, so clicking a number row lands on the entry row beneath it.
    connect(g, &SpreadGrid::MouseDown, this, [this](int, int, int, int) { m_lastKeyUp = false; });
    connect(g, &SpreadGrid::LeaveCell, this,
            [this](int, int row, int newCol, int newRow, bool &cancel) {
                // The header and even entry rows are entered normally. A move onto an odd row is
                // cancelled and sent one row further the same way: down from row 2 onto 3 goes to
                // 4, up from 4 onto 3 goes to 2. Up from row 2 gives target 0, and a hidden row 12
                // is refused, so the cursor stays put.
                if (newRow < 1 || newRow % 2 == 0)
                    return;
                // Day-number rows are passed over: the cursor stays on entry rows.
                cancel = true;
                const int target = m_lastKeyUp ? newRow - 1 : newRow + 1;
                if (target >= 2 && target != row && !spList->RowHidden(target))
                    spList->SetActiveCell(newCol, target);
            });

    setTabOrder(btnMoveMonth[0], txtYear);
    setTabOrder(txtYear, cmbMonth);
    setTabOrder(cmbMonth, btnMoveMonth[1]);
    setTabOrder(btnMoveMonth[1], chkhide);
    setTabOrder(chkhide, chkShowmsg);
    setTabOrder(chkShowmsg, btnToday);
    setTabOrder(btnToday, btnList);
    setTabOrder(btnList, btnRecDel);
    setTabOrder(btnRecDel, btnClose);
    setTabOrder(btnClose, spList);

    // Load.
    chkShowmsg->setChecked(
        GetSetting(g_sAppTitle, QStringLiteral("Config"), kReminderKey, QStringLiteral("1"))
            .trimmed()
            .toInt() == 1);
    Timer1->start();
    // Fills the clock at once instead of a second later at the first timeout.
    tick();
    const QDate today = Clock::today();
    setYearMonth(today.year(), today.month());
    // Zero-based cell index of today: with the 1st on a Wednesday (m_fw 4), the 10th gives s = 12,
    // column 6 (Friday) and entry row 4.
    const int s = today.day() + m_fw - 2;
    spList->SetActiveCell(s % 7 + 1, 2 * (s / 7) + 2);
    // Sees every application event so F4 works wherever focus sits inside this window; the
    // destructor removes it.
    qApp->installEventFilter(this);
}

FrmTool_SCED::~FrmTool_SCED()
{
    qApp->removeEventFilter(this);
    Timer1->stop();
}

QString FrmTool_SCED::ClockText(const QDateTime &moment)
{
    const QLocale ko = KoreanLocale();
    const QTime t = moment.time();
    // Noon and midnight show as 12: hour 0 gives 12, 13 gives 1, 12 stays 12. The AM/PM text and
    // short weekday name come from the Korean locale.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return moment.date().toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('(') +
           ko.dayName(moment.date().dayOfWeek(), QLocale::ShortFormat) + QStringLiteral(") ") +
           (t.hour() < 12 ? ko.amText() : ko.pmText()) + QLatin1Char(' ') +
           QStringLiteral("%1:%2:%3")
               .arg(h12, 2, 10, QLatin1Char('0'))
               .arg(t.minute(), 2, 10, QLatin1Char('0'))
               .arg(t.second(), 2, 10, QLatin1Char('0'));
}

void FrmTool_SCED::tick()
{
    lblToday->setText(ClockText(Clock::now()));
}

void FrmTool_SCED::setYearMonth(int year, int month)
{
    // No signal is tied to the year box, so setting it first lets the single redraw below read
    // both the new year and the new month.
    txtYear->setText(QString::number(year));
    m_settingMonth = true;
    cmbMonth->setCurrentIndex(month - 1);
    m_settingMonth = false;
    redraw();
}

void FrmTool_SCED::redraw()
{
    ShowMonth(txtYear->text().toInt(), cmbMonth->currentIndex() + 1);
}

void FrmTool_SCED::moveMonth(int step)
{
    // Stepping from the 1st keeps addMonths from clamping a day; December plus one gives January
    // of the next year.
    const QDate d = QDate(txtYear->text().toInt(), cmbMonth->currentIndex() + 1, 1).addMonths(step);
    setYearMonth(d.year(), d.month());
}

QDate FrmTool_SCED::CellDate(int col, int row) const
{
    // Rows 1 and 2 are week 1, rows 3 and 4 week 2, and so on. With m_fw 4, column 1 row 1 gives
    // the 1st minus 3 days, a date of the previous month, and column 4 row 2 gives the 1st itself.
    const int week = (row + 1) / 2;
    const QDate first(txtYear->text().toInt(), cmbMonth->currentIndex() + 1, 1);
    return first.addDays(7 * (week - 1) + col - m_fw);
}

void FrmTool_SCED::ShowMonth(int year, int month)
{
    SpreadGrid *g = spList;
    g->SetReDraw(false);
    // Every cell is cleared and uncoloured first because RefreshSheet appends to what a cell holds
    // and the today highlight moves from month to month.
    for (int r = 1; r <= 12; ++r) {
        for (int c = 1; c <= 7; ++c) {
            g->SetText(c, r, QString());
            g->SetBackColor(c, r, QColor());
            g->SetForeColor(c, r, QColor());
        }
    }
    for (int w = 1; w <= 6; ++w) {
        for (int c = 1; c <= 7; ++c)
            g->SetBackColor(c, 2 * w - 1, kNumberBack);
        g->SetForeColor(1, 2 * w - 1, kSunday);
        g->SetForeColor(7, 2 * w - 1, kSaturday);
    }
    const QDate first(year, month, 1);
    m_fw = weekdayOf(first);
    const int n = first.daysInMonth();
    // Day d sits at cell index m_fw + d - 2 from the top-left cell: with m_fw 4, the 1st lands in
    // column 4 row 1 and the 5th in column 1 row 3.
    for (int d = 1; d <= n; ++d)
        g->SetText((m_fw + d - 2) % 7 + 1, 2 * ((m_fw + d - 2) / 7) + 1, QString::number(d));
    // Cells left after the month: 42 minus m_fw - 1 leading days minus n. A 31-day month starting
    // Saturday leaves 43 - 31 - 7 = 5, so week six is needed; a 30-day month starting Sunday
    // leaves 12, a spare week, so rows 11 and 12 hide and the other entry rows grow. m_week6Hidden
    // limits this to changes of state.
    const int t = 43 - n - m_fw;
    if (t >= 7 && !m_week6Hidden) {
        g->SetRowHidden(11, true);
        g->SetRowHidden(12, true);
        for (int r : {2, 4, 6, 8, 10})
            g->SetRowHeight(r, 60.5);
        m_week6Hidden = true;
    } else if (t <= 6 && m_week6Hidden) {
        g->SetRowHidden(11, false);
        g->SetRowHidden(12, false);
        for (int r = 2; r <= 12; r += 2)
            g->SetRowHeight(r, 48.5);
        m_week6Hidden = false;
    }
    // The next month's days fill the remaining cells in grey, numbered from 1 at the cell just
    // past the last day; they are written even into hidden rows.
    for (int d = 1; d <= t; ++d) {
        const int s = n + m_fw - 2 + d;
        g->SetText(s % 7 + 1, 2 * (s / 7) + 1, QString::number(d));
        g->SetForeColor(s % 7 + 1, 2 * (s / 7) + 1, kGrey);
    }
    // The leading cells of week one count back from the previous month's last day: with m_fw 4
    // after a 31-day month, columns 3, 2 and 1 show 31, 30 and 29.
    const QDate last = first.addDays(-1);
    for (int i = 1; i <= m_fw - 1; ++i) {
        g->SetText(m_fw - i, 1, QString::number(last.addDays(1 - i).day()));
        g->SetForeColor(m_fw - i, 1, kGrey);
    }
    const QDate today = Clock::today();
    // Today's number cell is recoloured and gains the "[오늘]" marker only when the shown month is
    // the current one.
    if (today.year() == year && today.month() == month) {
        const int s = today.day() + m_fw - 2;
        g->SetBackColor(s % 7 + 1, 2 * (s / 7) + 1, kToday);
        g->SetText(s % 7 + 1, 2 * (s / 7) + 1,
                   QString::number(today.day()) + QStringLiteral("   [오늘]"));
    }
    // The 42 cells run from the Sunday on or before the 1st to 41 days later; RefreshSheet reads
    // that span.
    const QDate firstCell = first.addDays(1 - m_fw);
    RefreshSheet(firstCell.toString(QStringLiteral("yyyy-MM-dd")),
                 firstCell.addDays(41).toString(QStringLiteral("yyyy-MM-dd")));
    g->SetReDraw(true);
}

void FrmTool_SCED::RefreshSheet(const QString &from, const QString &to)
{
    SpreadGrid *g = spList;
    // Cyclic rows are fetched whatever their date and placed later by SchedPlacedDate. Non-cyclic
    // rows sort first, then date, time and seq, which is the order lines are appended to a cell.
    QString sql = QStringLiteral("SELECT sdate, stime, `note`, cyclic FROM schedules WHERE "
                                 "((sdate >= ? AND sdate <= ?) OR cyclic > 0) AND ocode = ?");
    if (chkhide->isChecked())
        sql += QStringLiteral(" AND hidden = 0");
    sql += QStringLiteral(" ORDER BY cyclic, sdate, stime, seq");
    Recordset rs;
    // A read that failed has had its box (the busy message alone while
    // another workstation holds the database): the days show no schedules.
    if (OpenRecordset(rs, sql, {from, to, g_iOfficeCode}).failed())
        return;
    const QDate firstCell = QDate::fromString(from, QStringLiteral("yyyy-MM-dd"));
    const int year = txtYear->text().toInt();
    const int month = cmbMonth->currentIndex() + 1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int cyclic = rs.Fields(QStringLiteral("cyclic")).toInt();
        // SchedPlacedDate gives the date the entry takes in the shown year and month, or an
        // invalid date to drop it; dates outside the 42 cells are dropped too.
        const QDate date = SchedPlacedDate(rs.Text(QStringLiteral("sdate")), cyclic, year, month);
        if (!date.isValid())
            continue;
        const int s = int(firstCell.daysTo(date));
        if (s < 0 || s > 41)
            continue;
        const QString time = rs.Text(QStringLiteral("stime"));
        QString text = rs.Text(QStringLiteral("note"));
        if (!time.isEmpty())
            text = time + QLatin1Char(' ') + text;
        // Only the note's first line is shown: a CR at index 1 or later ends it and marks it cut.
        // Cut lines, or lines whose LenB exceeds 19, start with "+" and are passed through
        // FitWidth with 19; the rest start with "-".
        const int cr = text.indexOf(QLatin1Char('\r'), 1);
        bool cut = false;
        if (cr > 0) {
            text = text.left(cr);
            cut = true;
        }
        const QString line = cut || LenB(text) > 19 ? QStringLiteral("+") + FitWidth(text, 19)
                                                    : QStringLiteral("-") + text;
        // Index s maps to column s % 7 + 1 and the entry row 2*(s/7)+2, the row under that day's
        // number.
        const int col = s % 7 + 1;
        const int row = 2 * (s / 7) + 2;
        QString cellText = g->GetText(col, row);
        // The first entry of a cell sets its background; later ones only append, each line ended
        // by CR LF.
        if (cellText.isEmpty())
            g->SetBackColor(col, row, kHasEntries);
        g->SetText(col, row, cellText + line + QStringLiteral("\r\n"));
    }
}

void FrmTool_SCED::OpenDayEditor(const QDate &date, bool autoNew)
{
    if (!date.isValid())
        return;
    bool changed = false;
    {
        // The dialog is scoped so it and its application-wide event filter are gone before the
        // grid redraws. Its constructor clears g_bSchedChanged and its writes set it, so only a
        // day whose schedules changed causes a re-read.
        FrmTool_SCED_sub editor(this);
        editor.SetDate(date, autoNew);
        editor.exec();
        changed = g_bSchedChanged;
    }
    if (changed)
        redraw();
    spList->setFocus();
}

void FrmTool_SCED::btnRecDel_Click()
{
    // The active cell is normally an entry row, so empty text means the day lists nothing.
    const int col = spList->ActiveCol();
    const int row = spList->ActiveRow();
    const QDate date = CellDate(col, row);
    if (spList->GetText(col, row).isEmpty()) {
        MsgInfo(longDate(date) + QStringLiteral("에 등록된 스케줄이 없습니다."),
                QStringLiteral("삭제"));
        return;
    }
    if (MsgYesNo(longDate(date) + QStringLiteral("의 전체 스케줄을 삭제하시겠습니까?")) != vbYes)
        return;
    // Deletes every row of this office whose sdate is exactly this day. On Stored the cell is
    // emptied and set white; NoRow means nothing was deleted.
    switch (WriteOne(QStringLiteral("DELETE FROM schedules WHERE ocode = ? AND sdate = ?"),
                     {g_iOfficeCode, date.toString(QStringLiteral("yyyy-MM-dd"))})) {
    case WriteEnd::Stored:
        spList->SetText(col, row, QString());
        spList->SetBackColor(col, row, Qt::white);
        break;
    case WriteEnd::NoRow:
        MsgInfo(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 "
                               "없는 경우가 발생했습니다."));
        break;
    case WriteEnd::Told:
        // Its box has said why (the busy message while another workstation
        // holds the database).
        break;
    }
    spList->setFocus();
}

void FrmTool_SCED::btnToday_Click()
{
    const QDate today = Clock::today();
    setYearMonth(today.year(), today.month());
    // Same cursor placement as the constructor, using the m_fw that setYearMonth has just set for
    // today's month.
    const int s = today.day() + m_fw - 2;
    spList->SetActiveCell(s % 7 + 1, 2 * (s / 7) + 2);
    spList->setFocus();
}

bool FrmTool_SCED::eventFilter(QObject *watched, QEvent *event)
{
    // Return, Enter and Down leave the year box forward and Up backward; the key is consumed.
    if (watched == txtYear && event->type() == QEvent::KeyPress) {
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
    if (watched == txtYear && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtYear, &QLineEdit::selectAll);
    // The filter sees a key once for each object it travels to; requiring the watched widget to be
    // the focused one, or this window when nothing has focus, makes F4 act once. It is ignored
    // while any modal dialog, such as the day editor, is open.
    if (event->type() == QEvent::KeyPress && !QApplication::activeModalWidget()) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        if (w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this) &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4) {
            btnRecDel_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
