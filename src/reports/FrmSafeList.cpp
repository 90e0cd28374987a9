/*
 * Prints the safety-management register: one line for each kind-0 sale in a period or an
 * inspection month, drawn on A4 pages under a fixed header grid. SafeListRows reads the lines.
 * PaintSafeList draws them, calling PrintSafeHeader again on every new page. The dialog collects
 * the printer, two margins in millimetres kept in settings, the dates and the customer kind.
 * btnPrint_Click saves the margins, queries the lines, asks for confirmation, prints, and closes
 * the dialog only when the print succeeded. The constructor installs an application-wide event
 * filter and the destructor removes it; the filter prints on Enter and saves a margin when its box
 * loses focus.
 */
#include "reports/FrmSafeList.h"

#include "controls/FrmCalendar.h"
#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/modDate.h"
#include "controls/modFrmCtrl.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/AppContext.h"
#include "platform/PrinterService.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "printing/FrmPrn_selPRT.h"
#include "printing/modSpreadPrint.h"
#include "printing/modVBPrint.h"
#include "printing/Printer.h"
#include "trade/TradeHooks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Settings section and keys for the two margins. Index 0 is the top margin and index 1 the left,
// the same order as htPosition.
const QString kEnv = QStringLiteral("환경설정");
const QString kMarginKeys[2] = {QStringLiteral("SAFEUPPOSITION"),
                                QStringLiteral("SAFELEFTPOSITION")};

QString storedMargin(int index)
{
    return GetSetting(g_sAppTitle, kEnv, kMarginKeys[index], QStringLiteral("0"));
}

// A stored text that does not parse counts as 0, so printing goes ahead with no shift.
double marginOf(int index)
{
    double v = 0;
    return ReadMarginNumber(storedMargin(index), v) ? v : 0;
}

void headText(double row, double col, const QString &text, int size = 10)
{
    PrnText(row, col, text, size, true);
}
} // namespace

// One line per kind-0 sale joined to its customer, so a customer with several sales in the range
// is listed several times, in sale-date then sale-code order.
Read<QList<SafeLine>> SafeListRows(const SafeListQuery &query)
{
    QString sql =
        QStringLiteral("SELECT c.company, c.tel1, c.aptname, c.dong, c.volume FROM sale t "
                       "JOIN custom c ON t.f_custom = c.code WHERE t.ikind = 0");
    QVariantList values;
    // kind 1 keeps customers with volume 0 and kind 2 those with volume 1. Any other kind adds no
    // condition. These conditions add no placeholders, so the two dates are the only values.
    if (query.kind == 1)
        sql += QStringLiteral(" AND c.volume = 0");
    else if (query.kind == 2)
        sql += QStringLiteral(" AND c.volume = 1");
    sql += QStringLiteral(" AND t.sdate BETWEEN ? AND ? ORDER BY t.sdate, t.code");
    // In month mode the bounds are day 01 and day 31 of the yyyy-MM text. Compared as yyyy-MM-dd
    // text, day 31 sorts at or after every day of any month, so shorter months are fully covered.
    if (query.byPeriod)
        values << query.from << query.to;
    else
        values << query.month + QStringLiteral("-01") << query.month + QStringLiteral("-31");
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs, sql, values);
    if (rows.failed())
        return ReadFailed;
    const int n = rows.value();
    QList<SafeLine> lines;
    for (int r = 0; r < n; ++r) {
        // The row's values follow the SELECT order: company, tel1, aptname, dong, volume.
        auto v = rs.row(r);
        lines.append(
            {v[0].toString(), v[1].toString(), v[2].toString(), v[3].toString(), v[4].toInt()});
    }
    return lines;
}

void PrintSafeHeader(const QString &implDate, const QString &printDate, const QString &month)
{
    headText(1, 45, QStringLiteral("안전관리 실시대장"), 15);
    headText(3, 65, QStringLiteral("실시일자"));
    headText(3, 75, implDate);
    headText(3, 95, QStringLiteral("출력일자"));
    headText(3, 105, printDate);
    headText(5.5, 5, QStringLiteral("고객성명"));
    headText(5.5, 17.5, QStringLiteral("전화번호"));
    headText(5.5, 32, QStringLiteral("건물명"));
    headText(5.5, 43, QStringLiteral("동"));
    headText(5.5, 48, QStringLiteral("구분"));
    // Each of these headings stands on three lines. The middle word has its own column so that it
    // sits centred under the longer words.
    struct Three {
        double col;
        const char *top, *middle, *bottom;
        double middleCol;
    };
    const Three heads[] = {{54, "용기설치", "및", "누출여부", 57},
                           {64, "배관설치", "및", "누출여부", 67},
                           {74, "가스용품", "의", "설치상태", 77}};
    for (const Three &h : heads) {
        headText(4.4, h.col, QString::fromUtf8(h.top));
        headText(5.5, h.middleCol, QString::fromUtf8(h.middle));
        headText(6.6, h.col, QString::fromUtf8(h.bottom));
    }
    headText(4.4, 84, QStringLiteral("계도물"));
    headText(6.6, 84, QStringLiteral("배  포"));
    headText(4.4, 92, QStringLiteral("정기정검"));
    // right(2) takes the month digits from the yyyy-MM text.
    headText(5.5, 92, QStringLiteral("(") + month.right(2) + QStringLiteral(" 월)"));
    headText(6.6, 92, QStringLiteral("수시점검"));
    headText(5.5, 102, QStringLiteral("점검자"));
    headText(4.4, 110, QStringLiteral("수요자"));
    headText(6.6, 110, QStringLiteral("확  인"));
    headText(66, 3, QStringLiteral("구분 : "), 11);
    headText(66, 11, QStringLiteral("[O] 양호 ,    [X] 불량    [▲] 시정교체"), 11);

    const QColor black(0, 0, 0);
    // The outer frame runs from row 3.5 to 64 and columns 1 to 117. The rule at 6.9 closes the
    // heading, and the vertical rules split the columns.
    PrnBox(3.5, 1, 3.5, 117, 2, black, true);
    PrnBox(3.5, 1, 64, 1, 2, black, true);
    PrnBox(3.5, 117, 64, 117, 2, black, true);
    PrnBox(64, 1, 64, 117, 2, black, true);
    PrnBox(6.9, 1, 6.9, 117, 2, black, true);
    for (double c : {15.7, 29.4, 40.0, 46.7, 52.7, 62.7, 72.7, 82.7, 90.7, 100.7, 108.7})
        PrnBox(3.5, c, 64, c, 2, black, true);
}

void PaintSafeList(const QList<SafeLine> &lines, const QString &implDate, const QString &printDate,
                   const QString &month)
{
    PrintSafeHeader(implDate, printDate, month);
    // r starts at 6.5 and rises before each line, so the first line of each page prints at 7.5,
    // just under the heading rule at 6.9.
    double r = 6.5;
    int n = 0;
    for (const SafeLine &line : lines) {
        ++n;
        if (n > 1 && (n - 1) % kSafeLinesPerPage == 0) {
            Printer().NewPage();
            PrintSafeHeader(implDate, printDate, month);
            r = 6.5;
        }
        r += 1;
        // The name is cut to 7 characters and the building name to 5, to fit their columns.
        PrnText(r, 2, line.company.left(7), 10, false);
        PrnText(r, 16.3, line.tel1, 10, false);
        PrnText(r, 30, line.aptname.left(5), 10, false);
        PrnText(r, 41, line.dong, 10, false);
        PrnText(r, 48, line.volume == 0 ? QStringLiteral("일반") : QStringLiteral("체적"), 10,
                false);
        // Every line is pre-marked O, which the legend calls good, in the five check columns.
        for (double c : {58.0, 68.0, 78.0, 86.0, 96.0})
            PrnText(r, c, QStringLiteral("O"), 10, false);
    }
    // n counts the lines of all pages and is printed one row below the last line.
    PrnText(r + 1, 5, QStringLiteral("건  수 : "), 10, true);
    PrnText(r + 1, 19, QString::number(n), 10, true);
}

FrmSafeList::FrmSafeList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSafeList"));
    setWindowTitle(QStringLiteral("안전관리대장 출력"));
    // A fixed dialog: no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildControls();
    FormInit(this, true);
    ShowSafePrinter();
    // Both ends of the period and the inspection date start at today, and the month button at the
    // current yyyy-MM.
    const QDate today = Clock::today();
    htTDate->setText1(DateText(today));
    htTDate->setText2(DateText(today));
    htDate->setText(DateText(today));
    btnDate->setText(today.toString(QStringLiteral("yyyy-MM")));
    for (int i = 0; i < 2; ++i)
        htPosition[i]->setText(storedMargin(i));
    // An application-wide filter sees keys and focus changes of every child widget. The destructor
    // removes it again.
    qApp->installEventFilter(this);
}

FrmSafeList::~FrmSafeList()
{
    qApp->removeEventFilter(this);
}

void FrmSafeList::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *printerRow = new QHBoxLayout;
    btnPrinter = barButton(QStringLiteral("btnPrinter"), QStringLiteral("프린터선택"), this);
    printerRow->addWidget(btnPrinter);
    lblPrinter = new QLabel(this);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    printerRow->addWidget(lblPrinter, 1);
    layout->addLayout(printerRow);

    for (const char *note :
         {"* 위쪽여백 : 위로 이동      ->현재보다 작은값",
          "                 아래로 이동   ->현재보다 큰값",
          "* 왼쪽여백 : 좌로 이동      ->현재보다 작은값",
          "                 우로 이동      ->현재보다 큰값", "* 마이너스(-)와 소수점도 설정가능"}) {
        auto *label = new QLabel(QString::fromUtf8(note), this);
        label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160);"));
        layout->addWidget(label);
    }

    auto *margins = new QGroupBox(QStringLiteral(" 전체여백 "), this);
    auto *marginRow = new QHBoxLayout(margins);
    const QString captions[2] = {QStringLiteral("위쪽여백:"), QStringLiteral("왼쪽여백:")};
    for (int i = 0; i < 2; ++i) {
        marginRow->addWidget(new QLabel(captions[i], margins));
        // Number boxes with two decimals and no thousands separator.
        htPosition[i] = new HCText(HCText::Number, margins);
        htPosition[i]->setObjectName(QStringLiteral("htPosition_%1").arg(i));
        htPosition[i]->setShowSeparate(false);
        htPosition[i]->setDecPlace(2);
        htPosition[i]->setFixedWidth(TwipsToPixelsX(900, this));
        marginRow->addWidget(htPosition[i]);
        marginRow->addWidget(new QLabel(QStringLiteral("mm"), margins));
    }
    layout->addWidget(margins);

    auto *period = new QHBoxLayout;
    chkDate = new QCheckBox(QStringLiteral("기 간 출 력"), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    period->addWidget(chkDate);
    htTDate = new HCTerm(this);
    htTDate->setObjectName(QStringLiteral("htTDate"));
    period->addWidget(htTDate);
    period->addStretch();
    layout->addLayout(period);

    auto *impl = new QHBoxLayout;
    impl->addWidget(new QLabel(QStringLiteral("실시일자:"), this));
    htDate = new HCDate(this);
    htDate->setObjectName(QStringLiteral("htDate"));
    impl->addWidget(htDate);
    impl->addStretch();
    layout->addLayout(impl);

    auto *month = new QHBoxLayout;
    month->addWidget(new QLabel(QStringLiteral("정기점검월:"), this));
    for (int i = 0; i < 2; ++i) {
        btnVector[i] = new QPushButton(i == 0 ? QStringLiteral("◀") : QStringLiteral("▶"), this);
        btnVector[i]->setObjectName(QStringLiteral("btnVector_%1").arg(i));
        btnVector[i]->setAutoDefault(false);
        btnVector[i]->setFixedWidth(TwipsToPixelsX(375, this));
        // i is captured by value, so each arrow knows its own direction.
        connect(btnVector[i], &QPushButton::clicked, this, [this, i] { btnVector_Click(i); });
    }
    btnDate = new QPushButton(this);
    btnDate->setObjectName(QStringLiteral("btnDate"));
    btnDate->setAutoDefault(false);
    btnDate->setFixedWidth(TwipsToPixelsX(1200, this));
    month->addWidget(btnVector[0]);
    month->addWidget(btnDate);
    month->addWidget(btnVector[1]);
    month->addStretch();
    layout->addLayout(month);

    auto *kinds = new QGroupBox(QStringLiteral(" 구분 "), this);
    auto *kindRow = new QHBoxLayout(kinds);
    OptAll = new QRadioButton(QStringLiteral("전체"), kinds);
    OptGen = new QRadioButton(QStringLiteral("일반"), kinds);
    OptVol = new QRadioButton(QStringLiteral("체적"), kinds);
    OptAll->setObjectName(QStringLiteral("OptAll"));
    OptGen->setObjectName(QStringLiteral("OptGen"));
    OptVol->setObjectName(QStringLiteral("OptVol"));
    for (QRadioButton *o : {OptAll, OptGen, OptVol})
        kindRow->addWidget(o);
    OptAll->setChecked(true);
    layout->addWidget(kinds);

    auto *bar = new QHBoxLayout;
    bar->addStretch();
    btnPrint = barButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7"), this);
    btnClose = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this);
    bar->addWidget(btnPrint);
    bar->addWidget(btnClose);
    layout->addLayout(bar);

    tabChain({btnPrinter, htPosition[0], htPosition[1], chkDate, htTDate, htDate, btnVector[0],
              btnDate, btnVector[1], OptAll, OptGen, OptVol, btnPrint, btnClose});

    // After the printer choice the label is refreshed, since the configured printer may have
    // changed.
    connect(btnPrinter, &QPushButton::clicked, this, [this] {
        FrmPrn_selPRT choice(this);
        choice.InitForm(3, QString());
        choice.exec();
        ShowSafePrinter();
    });
    connect(btnDate, &QPushButton::clicked, this, &FrmSafeList::btnDate_Click);
    connect(btnPrint, &QPushButton::clicked, this, &FrmSafeList::btnPrint_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSafeList::ShowSafePrinter()
{
    // Shows the configured A4 printer. When none is configured and any printer exists, the current
    // printer's name is shown instead.
    QString name =
        GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("A4일반_Printer"))
            .trimmed();
    if (name.isEmpty() && !Printers().printerNames().isEmpty())
        name = CurrentPrinterName();
    lblPrinter->setText(QStringLiteral("프린터: ") + name);
}

void FrmSafeList::btnVector_Click(int index)
{
    // Index 0 steps back a month and index 1 forward; the first month of a year steps back to the
    // last month of the year before. Text that does not parse as yyyy-MM is left as it is.
    const QDate month = QDate::fromString(btnDate->text() + QStringLiteral("-01"), Qt::ISODate);
    if (month.isValid())
        btnDate->setText(month.addMonths(index == 0 ? -1 : 1).toString(QStringLiteral("yyyy-MM")));
}

void FrmSafeList::btnDate_Click()
{
    FrmCalendar calendar(this);
    calendar.setText(btnDate->text());
    PlaceFormAt(&calendar, btnDate, PlaceLeftAlign, PlaceBelow, 0, 0);
    calendar.exec();
    const QDate picked = ParseDateText(calendar.Text());
    // Only a full 10-character date is taken, and only its year and month are kept.
    if (picked.isValid() && calendar.Text().size() == 10)
        btnDate->setText(picked.toString(QStringLiteral("yyyy-MM")));
}

// A value that parses is saved in settings. Any other text is replaced by the stored value, so the
// box never keeps a margin that was not saved.
void FrmSafeList::commitMargin(int index)
{
    double v = 0;
    if (ReadMarginNumber(htPosition[index]->Text(), v))
        SaveSetting(g_sAppTitle, kEnv, kMarginKeys[index], QString::number(v, 'g', 10));
    else
        htPosition[index]->setText(storedMargin(index));
}

void FrmSafeList::btnPrint_Click()
{
    // The margins are saved first, so a value typed into a box that never lost focus still counts.
    for (int i = 0; i < 2; ++i)
        commitMargin(i);
    if (Printers().printerNames().isEmpty()) {
        MsgInfo(QStringLiteral("연결된 프린트기가 없습니다. 프린트 연결 후 재시도 하세요."));
        return;
    }
    SafeListQuery query;
    query.byPeriod = chkDate->isChecked();
    query.from = htTDate->Text1();
    query.to = htTDate->Text2();
    query.month = btnDate->text();
    // Radio buttons map to the query kind: general is 1, metered is 2, and all is 0.
    query.kind = OptGen->isChecked() ? 1 : OptVol->isChecked() ? 2 : 0;
    const Read<QList<SafeLine>> read = SafeListRows(query);
    if (read.failed())
        return;
    const QList<SafeLine> &lines = read.value();
    if (lines.isEmpty()) {
        MsgInfo(QStringLiteral("출력 할 자료가 없습니다. "));
        return;
    }
    if (MsgYesNo(QStringLiteral("정말 인쇄하시겠습니까?")) != vbYes)
        return;

    SelectPrinter(QStringLiteral("A4"));
    // The stored margins are millimetres; multiplying by 0.03937 gives inches.
    const double left = marginOf(1) * 0.03937;
    const double top = marginOf(0) * 0.03937;
    const QString device =
        GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("A4일반_Printer"))
            .trimmed();
    bool printed = false;
    // Only a successful PrnEndDoc counts as printed. When PrnInit fails with no error recorded,
    // the cancel message is shown.
    if (PrnInit(nullptr, device, left, top, 1, 5)) {
        PaintSafeList(lines, htDate->Text(), DateText(Clock::today()), btnDate->text());
        printed = PrnEndDoc();
    } else if (Printer().LastError().isEmpty()) {
        // The PDF file name was not given; a printer that failed has said why.
        MsgInfo(QStringLiteral("인쇄가 취소되었습니다."));
    }
    // The earlier printer is restored on every path after SelectPrinter.
    RestorePrinter();
    QCoreApplication::processEvents();
    // The dialog closes only after a finished print; otherwise it stays open for another try.
    if (printed)
        accept();
}

// The filter sees events of every object in the application, so it acts only on this dialog and
// its descendants. isAncestorOf is false for widgets in another window, so the printer and
// calendar dialogs keep their own Enter handling.
bool FrmSafeList::eventFilter(QObject *watched, QEvent *event)
{
    // Enter anywhere in the window prints; leaving a margin box keeps its value.
    if (watched->isWidgetType() &&
        (watched == this || isAncestorOf(static_cast<QWidget *>(watched)))) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Returning true consumes the key, so the focused widget never sees it.
                btnPrint_Click();
                return true;
            }
        }
        // Focus leaving a margin box saves or restores its value, through commitMargin.
        for (int i = 0; i < 2; ++i)
            if (watched == htPosition[i] && event->type() == QEvent::FocusOut)
                commitMargin(i);
    }
    return QDialog::eventFilter(watched, event);
}

void FrmSafeList::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the window.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event and returning skips QDialog's own Esc handling, which would reject
        // the dialog. The Close button still closes it.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InstallReportHooks()
{
    // A copy of all hooks is changed in one field and written back, so the other hooks are kept.
    TradeHooks hooks = GetTradeHooks();
    hooks.safetyRegister = [] {
        // A modal dialog over the active window, created and destroyed on each call.
        FrmSafeList window(QApplication::activeWindow());
        window.exec();
    };
    SetTradeHooks(hooks);
}
