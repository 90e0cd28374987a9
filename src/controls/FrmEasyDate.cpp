/*
 * Builds the period dialog and turns its clicks into dates for two DateBox fields. Presets and
 * step buttons compute a Period with presetPeriod or stepPeriod and write its start and end into
 * the boxes as text. A preset then closes the dialog through confirm, while a step leaves it open.
 * Every action first lets the date box holding the focus check its own input, which works because
 * buttons never take the focus on a click. confirm copies the boxes' raw text into m_text1 and
 * m_text2, which Text1 and Text2 report once the dialog has closed.
 */
#include "controls/FrmEasyDate.h"

#include "controls/ButtonKeys.h"
#include "controls/DateBox.h"
#include "controls/FrmCalendar.h"
#include "controls/modDate.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace
{
// Start and end of a period, both counted as inside it.
struct Period {
    QDate start;
    QDate end;
};

// The day of d plays no part, so a 31st steps to the first of the target month without running
// over.
QDate firstOfMonth(const QDate &d, int monthOffset)
{
    return QDate(d.year(), d.month(), 1).addMonths(monthOffset);
}

// Found as the day before the first of the following month, so offset 0 in a February gives the
// 28th or 29th as the year has it.
QDate lastOfMonth(const QDate &d, int monthOffset)
{
    return firstOfMonth(d, monthOffset + 1).addDays(-1);
}

// The presets, all counted from today. Weeks run Sunday to Saturday; the
// recent spans count days back and end today.
Period presetPeriod(int index, const QDate &t)
{
    // Qt numbers Monday 1 to Sunday 7, so the modulo makes t - w this week's Sunday; on a
    // Wednesday w is 3 and this week runs from t - 3 to t + 3.
    const int w = t.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    const int y = t.year();
    switch (index) {
    case 0:
        return {t.addDays(-2), t.addDays(-2)};
    case 1:
        return {t.addDays(-1), t.addDays(-1)};
    case 2:
        return {t, t};
    case 3:
        return {t.addDays(1), t.addDays(1)};
    case 4:
        // Two weeks back: the Sunday 14 days before this week's Sunday through the Saturday 8 days
        // before it.
        return {t.addDays(-w - 14), t.addDays(-w - 8)};
    case 5:
        return {t.addDays(-w - 7), t.addDays(-w - 1)};
    case 6:
        return {t.addDays(-w), t.addDays(-w + 6)};
    case 7:
        return {t.addDays(-w + 7), t.addDays(-w + 13)};
    case 8:
    case 9:
    case 10:
    case 11:
        // Indices 8 to 11 give month offsets -2, -1, 0 and +1.
        return {firstOfMonth(t, index - 10), lastOfMonth(t, index - 10)};
    case 12:
    case 13:
    case 14:
    case 15:
        // Indices 12 to 15 give the years y - 2 through y + 1.
        return {QDate(y + index - 14, 1, 1), QDate(y + index - 14, 12, 31)};
    case 16:
    case 17:
    case 18:
    case 19: {
        // Index 16 starts in month 1, 17 in 4, 18 in 7 and 19 in 10; the end is the day before the
        // next quarter begins.
        const int firstMonth = (index - 16) * 3 + 1;
        const QDate start(y, firstMonth, 1);
        return {start, start.addMonths(3).addDays(-1)};
    }
    case 20:
        return {QDate(y, 1, 1), QDate(y, 6, 30)};
    case 21:
        return {QDate(y, 7, 1), QDate(y, 12, 31)};
    // Each recent span includes today, so {t - 30, t} covers 31 days counting both ends.
    case 22:
        return {t.addDays(-30), t};
    case 23:
        return {t.addDays(-60), t};
    case 24:
        return {t.addDays(-90), t};
    case 25:
        return {t.addDays(-180), t};
    default:
        // Index 26, and any index outside 0 to 25, gives the last year.
        return {t.addDays(-365), t};
    }
}

// The steps move the period shown. Month, quarter and half steps take whole
// months; a year step from 29 February lands on the last day of February.
Period stepPeriod(int index, const QDate &s, const QDate &e)
{
    // Odd indices move forward and even ones back, matching the ◀ ▶ pair laid out in each row.
    const int forward = index % 2 == 1 ? 1 : -1;
    // index / 2 picks the unit in row order: day, week, month, year, quarter, half.
    switch (index / 2) {
    case 0:
        return {s.addDays(forward), e.addDays(forward)};
    case 1:
        return {s.addDays(7 * forward), e.addDays(7 * forward)};
    case 2:
        // The start snaps to the first of its shifted month and the end to the last of its, so the
        // 15th to the 20th of one month steps forward to the whole of the next month.
        return {firstOfMonth(s, forward), lastOfMonth(e, forward)};
    case 3:
        return {s.addYears(forward), e.addYears(forward)};
    case 4:
        return {firstOfMonth(s, 3 * forward), lastOfMonth(e, 3 * forward)};
    default:
        return {firstOfMonth(s, 6 * forward), lastOfMonth(e, 6 * forward)};
    }
}

// Indexed like presetPeriod; the order also fixes each button's row and column in the constructor.
const char *const kPresetCaptions[27] = {
    "그제",      "어제",      "오늘   日", "내일",      "지지난주",  "지난주",   "이번주   ",
    "다음주",    "지지난달",  "지난달",    "이번달 月", "다음달",    "지지난해", "지난해",
    "올해   年", "다음해",    "1분기",     "2분기",     "3분기",     "4분기",    "전반기",
    "후반기",    "최근1개월", "최근2개월", "최근3개월", "최근6개월", "최근1년"};
} // namespace

FrmEasyDate::FrmEasyDate(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmEasyDate"));
    setWindowTitle(QStringLiteral("기간 간편설정"));
    // Sizes are given in twips and turned into pixels for this widget.
    setFixedSize(TwipsToPixelsX(5955, this), TwipsToPixelsY(3495, this));

    const QFont buttonFont(QStringLiteral("굴림체"), 9);
    QFont labelFont(QStringLiteral("굴림"), 9);
    labelFont.setBold(true);

    // The two date trios, each in its frame.
    for (int i = 0; i < 2; ++i) {
        // Each frame is 1800 twips wide and is kept for paintEvent to draw.
        m_frame[i] = TwipsRect(i == 0 ? 90 : 1935, 90, 1800, 390, this);
        const double frameLeft = i == 0 ? 90 : 1935;
        const double boxLeft = frameLeft + 30;
        // The frame width less the up-down (240), the calendar button (285) and 120 of gaps gives
        // 1155 twips, so the three controls end 30 twips inside the frame.
        const double boxWidth = 1800 - 240 - 285 - 120;
        m_box[i] = new DateBox(this);
        m_box[i]->setObjectName(QStringLiteral("meDate_%1").arg(i));
        QFont boxFont(QStringLiteral("굴림체"));
        boxFont.setPointSizeF(9.75);
        m_box[i]->setFont(boxFont);
        m_box[i]->setGeometry(TwipsRect(boxLeft, 120, boxWidth, 330, this));
        // Both boxes start at today; setText1 and setText2 replace this only with a date.
        m_box[i]->ToDay();
        m_upDown[i] = new DayUpDown(this);
        m_upDown[i]->setObjectName(QStringLiteral("udMvDay_%1").arg(i));
        m_upDown[i]->setGeometry(TwipsRect(boxLeft + boxWidth + 30, 120, 240, 330, this));
        // The up-down moves only its own box, through stepDay.
        connect(m_upDown[i], &DayUpDown::stepped, this, [this, i](int days) { stepDay(i, days); });
        m_calendar[i] = new CalendarButton(this);
        m_calendar[i]->setObjectName(QStringLiteral("cmdCaln_%1").arg(i));
        m_calendar[i]->setGeometry(TwipsRect(boxLeft + boxWidth + 300, 120, 285, 330, this));
        connect(m_calendar[i], &QToolButton::clicked, this, [this, i] { openCalendar(i); });
    }

    auto *ok = new QPushButton(QStringLiteral("확인(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(TwipsRect(3780, 75, 1005, 420, this));
    connect(ok, &QPushButton::clicked, this, [this] {
        // The focused box must accept its input before its text is taken; otherwise the dialog
        // stays open.
        if (focusedBoxMayLeave())
            confirm();
    });
    auto *close = new QPushButton(QStringLiteral("닫기(&C)"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setGeometry(TwipsRect(4815, 75, 1050, 420, this));
    // Closing this way leaves m_ok false.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {ok, close})
        b->setAutoDefault(false);

    const char *const rowCaptions[7] = {"일", "주", "월", "년", "분기", "반기", "최근"};
    const int labelTops[7] = {750, 1155, 1560, 1965, 2340, 2745, 3150};
    for (int r = 0; r < 7; ++r) {
        auto *label = new QLabel(QString::fromUtf8(rowCaptions[r]), this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(r));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(labelFont);
        label->setGeometry(TwipsRect(45, labelTops[r], 420, 240, this));
    }

    const int rowTops[7] = {630, 1035, 1440, 1845, 2250, 2655, 3060};
    const int columns[5] = {495, 1575, 2655, 3735, 4815};
    for (int i = 0; i < 27; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(kPresetCaptions[i]), this);
        b->setObjectName(QStringLiteral("cmdTermCng_%1").arg(i));
        b->setFont(buttonFont);
        if (i < 20) {
            // Presets 0 to 19 fill four columns of rows 0 to 4: day, week, month, year, quarter.
            b->setGeometry(TwipsRect(columns[i % 4], rowTops[i / 4], 1050, 375, this));
        } else if (i < 22) {
            // The two halves each span two columns of row 5.
            b->setGeometry(TwipsRect(i == 20 ? 495 : 2655, rowTops[5], 2130, 375, this));
        } else {
            // The five recent spans use all five columns of row 6, including 4815, which the step
            // buttons occupy only in rows 0 to 5.
            b->setGeometry(TwipsRect(columns[i - 22], rowTops[6], 1050, 375, this));
        }
        connect(b, &QPushButton::clicked, this, [this, i] { choosePreset(i); });
        m_preset[i] = b;
    }
    for (int i = 0; i < 12; ++i) {
        auto *b = new QPushButton(i % 2 == 0 ? QStringLiteral("◀") : QStringLiteral("▶"), this);
        b->setObjectName(QStringLiteral("cmdMvDate_%1").arg(i));
        b->setFont(buttonFont);
        // Step button i sits in row i / 2, back at 4815 and forward at 5355.
        b->setGeometry(TwipsRect(i % 2 == 0 ? 4815 : 5355, rowTops[i / 2], 510, 375, this));
        connect(b, &QPushButton::clicked, this, [this, i] { step(i); });
        m_step[i] = b;
    }

    // A click on a button leaves the focus in the date box, so that the box is
    // checked before the button acts.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(false);
    }

    auto emphasise = [](QPushButton *b, const QColor &back) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        if (back.isValid()) {
            QPalette pal = b->palette();
            pal.setColor(QPalette::Button, back);
            b->setPalette(pal);
            b->setAutoFillBackground(true);
        }
    };
    // Today is marked green, this month yellow and this year cyan; this week, the quarter and the
    // half are only made bold.
    emphasise(m_preset[2], QColor(0, 255, 0));
    emphasise(m_preset[10], QColor(255, 255, 0));
    emphasise(m_preset[14], QColor(0, 255, 255));
    emphasise(m_preset[6], QColor());
    const QDate today = Clock::today();
    // In month 5, for example, 4 / 3 = 1 gives index 17. All these marks are set once, at
    // construction.
    emphasise(m_preset[(today.month() - 1) / 3 + 16], QColor());
    emphasise(m_preset[today.month() <= 6 ? 20 : 21], QColor());

    setTabOrder(m_box[0], m_box[1]);
    EnterPressesFocusedButton(this);
}

void FrmEasyDate::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    // Each rectangle is shrunk by one pixel so that its right and bottom edges stay inside r.
    for (const QRect &r : m_frame)
        p.drawRect(r.adjusted(0, 0, -1, -1));
    const int x1 = TwipsToPixelsX(90, this);
    const int x2 = TwipsToPixelsX(5900, this);
    const int y = TwipsToPixelsY(540, this);
    p.drawLine(x1, y, x2, y);
    p.setPen(Qt::white);
    // The gray line with a white one just below it forms the separator under the date frames.
    p.drawLine(x1, y + 1, x2, y + 1);
}

QString FrmEasyDate::Text1() const
{
    // A stored text equal to kEmptyDateMask reads back as an empty string. A text written by
    // setText1 stays here if the dialog closes without confirming.
    return m_text1 == kEmptyDateMask ? QString() : m_text1;
}

void FrmEasyDate::setText1(const QString &text)
{
    // A rejected text leaves both the box and m_text1 unchanged.
    if (!IsDateText(text))
        return;
    m_text1 = text;
    m_box[0]->setText(text);
}

QString FrmEasyDate::Text2() const
{
    return m_text2 == kEmptyDateMask ? QString() : m_text2;
}

void FrmEasyDate::setText2(const QString &text)
{
    if (!IsDateText(text))
        return;
    m_text2 = text;
    m_box[1]->setText(text);
}

bool FrmEasyDate::focusedBoxMayLeave()
{
    // Only the box holding the focus is checked; with neither box focused, every action goes
    // ahead.
    for (DateBox *box : m_box) {
        if (box->hasFocus())
            return box->checkLeave();
    }
    return true;
}

void FrmEasyDate::choosePreset(int index)
{
    if (!focusedBoxMayLeave())
        return;
    // Today is read at the click, not when the dialog was built.
    const Period p = presetPeriod(index, Clock::today());
    m_box[0]->setText(DateText(p.start));
    m_box[1]->setText(DateText(p.end));
    // A preset closes the dialog at once as accepted.
    confirm();
}

void FrmEasyDate::step(int index)
{
    if (!focusedBoxMayLeave())
        return;
    for (DateBox *box : m_box) {
        // Both boxes must hold a date. The first that does not gets the error and the focus, and
        // the period stays as it is.
        if (!box->holdsDate()) {
            ShowDateInputError();
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The period is computed from the raw texts and written back, and the dialog stays open.
    const Period p =
        stepPeriod(index, ParseDateText(m_box[0]->rawText()), ParseDateText(m_box[1]->rawText()));
    m_box[0]->setText(DateText(p.start));
    m_box[1]->setText(DateText(p.end));
}

void FrmEasyDate::stepDay(int index, int days)
{
    if (!focusedBoxMayLeave())
        return;
    m_box[index]->addDays(days);
}

void FrmEasyDate::openCalendar(int index)
{
    if (!focusedBoxMayLeave())
        return;
    DateBox *box = m_box[index];
    // The calendar opens below the box, lowered by the calendar button's height. Per
    // FrmCalendar::Text, the box gets the picked day, or on Esc its own text when that was a date,
    // or else an empty string.
    box->setRawText(FrmCalendar::Pick(box, m_calendar[index]->height(), box->rawText()));
    box->focusBack();
}

void FrmEasyDate::confirm()
{
    // m_ok is set only here, so OK is true only after a preset or 확인.
    m_ok = true;
    m_text1 = m_box[0]->rawText();
    m_text2 = m_box[1]->rawText();
    accept();
}
