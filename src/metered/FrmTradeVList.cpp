/*
 * Shows the metered customers' bills and collections summed per month or per year over a range of
 * months, filtered by kind, building and customer. The constructor builds the controls, sets both
 * months to the current month, fills the building box and then calls optKind_Click(2), which makes
 * the first refresh once m_ready is true. Every month arrow, calendar pick, option, building
 * choice and the query button leads to RefreshVolumeList. That method runs two grouped queries,
 * one over salevolume bills and one over vincost collections, and merges them into one grid row
 * per period and customer, followed by a total row. A customer lookup keeps the found code or
 * building in m_keptCustomer and m_keptStruct, and typing in the box resets them. An
 * application-wide event filter turns F5, F7 and F8 into clicks on the query, print and Excel
 * buttons.
 */
#include "metered/FrmTradeVList.h"

#include "controls/FrmCalendar.h"
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modDate.h"
#include "controls/modExcel_sp.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/OptionColour.h"
#include "controls/SingleInstance.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modString.h"
#include "data/modTradeBalance.h"
#include "data/modVolumeBalance.h"
#include "data/Recordset.h"
#include "metered/modVolumeCalc.h"
#include "metered/VolumeKindOptions.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"
#include "printing/cFpPreview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace
{

// Builds a styled frame whose rectangle is given in twips and converted to pixels relative to the
// parent.
QFrame *panel(QWidget *parent, const char *name, const QRect &twips)
{
    auto *p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::StyledPanel);
    p->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height(), parent));
    return p;
}

// Position and size are in twips; Qt::TabFocus lets the button take focus from the Tab key but not
// from a mouse click.
QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top,
                    int width, int height)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(TwipsRect(left, top, width, height, parent));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Labels are one line high, 270 twips, with only the left, top and width given.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(left, top, width, 270, parent));
    return l;
}

// One report row: a period and a customer.
struct ReportRow {
    // Each field holds display text and stays empty when no bill or collection filled it.
    QString name;
    QString usage, price, charge, arrears, delay, manage, total, reader;
    QString collected, discount, collector;
    bool hasReading = false;
};

// A null sum gives an empty text; otherwise the integer units are turned into Money and shown with
// the most decimals.
QString unitsText(const QVariant &v)
{
    return v.isNull() ? QString() : Money::fromUnits(v.toLongLong()).toText(Money::MaxDecimals);
}
} // namespace

FrmTradeVList *FrmTradeVList::instance()
{
    // One window at a time; the lambda builds it when SingleInstance has none.
    return SingleInstance<FrmTradeVList>::get([] { return new FrmTradeVList; });
}

bool FrmTradeVList::exists()
{
    return SingleInstance<FrmTradeVList>::exists();
}

FrmTradeVList::FrmTradeVList()
{
    setObjectName(QStringLiteral("FrmTradeVList"));
    // Closing deletes the window, and the destructor releases the single instance so the next
    // instance() builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("체적검침 현황"));
    buildControls();
    resize(TwipsToPixelsX(15300, this), TwipsToPixelsY(9195, this));
    // The default size at the origin, taken before LoadFormIni applies stored settings; closeEvent
    // saves only when the window no longer matches it.
    m_loadGeometry = QRect(0, 0, width(), height());
    FormInit(this, true);
    LoadFormIni(this, false, QString());
    initGrid();
    const QString month = Clock::today().toString(QStringLiteral("yyyy-MM"));
    btnDate[0]->setText(month);
    btnDate[1]->setText(month);
    cmbStruct->Clear();
    // "전체" carries an empty second text, so it names no building code.
    cmbStruct->AddItem(QStringLiteral("전체"), -1, QString());
    Recordset rs;
    // Buildings that could not be read leave "전체" alone, which filters
    // nothing.
    const Read<int> buildings = OpenRecordset(
        rs, QStringLiteral("SELECT code, sname FROM struct WHERE code <> 1 ORDER BY code, sname"));
    if (buildings.ok()) {
        for (int r = 0; r < buildings.value(); ++r)
            cmbStruct->AddItem(rs.value(r, 1).toString(), -1, rs.value(r, 0).toString());
    }
    // Picks the first building when at least one was read, otherwise "전체".
    cmbStruct->setListIndex(cmbStruct->ListCount() > 1 ? 1 : 0);
    optDate[0]->setChecked(true);
    optKind[2]->setChecked(true);
    // Set before optKind_Click(2) so that call makes the first refresh; the combo clicks and
    // refresh calls made earlier are ignored while m_ready is false.
    m_ready = true;
    optKind_Click(2);
    // Installed on the application, so it sees key presses sent to every widget; eventFilter keeps
    // only those aimed at this window.
    qApp->installEventFilter(this);
}

FrmTradeVList::~FrmTradeVList()
{
    // The filter is removed before the instance is released, so no key event reaches a window
    // being destroyed.
    qApp->removeEventFilter(this);
    SingleInstance<FrmTradeVList>::release();
}

void FrmTradeVList::buildControls()
{
    pnlTop = panel(this, "pnlTop", QRect(0, 0, 15180, 480));
    label(pnlTop, QStringLiteral("날짜검색:"), 90, 100, 900);
    btnVector[0] = button(pnlTop, "btnVector0", QStringLiteral("◀"), 1000, 45, 330, 375);
    btnDate[0] = button(pnlTop, "btnDate0", QString(), 1360, 45, 1100, 375);
    btnVector[1] = button(pnlTop, "btnVector1", QStringLiteral("▶"), 2490, 45, 330, 375);
    label(pnlTop, QStringLiteral("~"), 2880, 100, 200);
    // Indices 0 and 1 step the from-month and indices 2 and 3 step the to-month; even indices step
    // back and odd ones step forward.
    btnVector[2] = button(pnlTop, "btnVector2", QStringLiteral("◀"), 3120, 45, 330, 375);
    btnDate[1] = button(pnlTop, "btnDate1", QString(), 3480, 45, 1100, 375);
    btnVector[3] = button(pnlTop, "btnVector3", QStringLiteral("▶"), 4610, 45, 330, 375);
    label(pnlTop, QStringLiteral("거래처검색:"), 5100, 100, 1050);
    htData = new HCText(pnlTop);
    htData->setObjectName(QStringLiteral("htData"));
    htData->setGeometry(TwipsRect(6180, 60, 2600, 330, pnlTop));
    htData->setIMEMode(10);
    btnCharge = button(pnlTop, "btnCharge", QStringLiteral("…"), 8810, 60, 330, 330);
    btnExcel = button(pnlTop, "btnExcel", QStringLiteral("엑셀 F8"), 12840, 45, 1125, 375);
    btnClose = button(pnlTop, "btnClose", QStringLiteral("닫기 &C"), 13995, 45, 1125, 375);

    pnlBottom = panel(this, "pnlBottom", QRect(0, 495, 15180, 480));
    label(pnlBottom, QStringLiteral("집계방법:"), 90, 100, 900);
    optDate[0] = new QRadioButton(QStringLiteral("월별"), pnlBottom);
    optDate[0]->setGeometry(TwipsRect(1000, 100, 800, 270, pnlBottom));
    optDate[1] = new QRadioButton(QStringLiteral("년별"), pnlBottom);
    optDate[1]->setGeometry(TwipsRect(1850, 100, 800, 270, pnlBottom));
    // Groups the two period options so that only one can be checked.
    auto *dateGroup = new QButtonGroup(this);
    dateGroup->addButton(optDate[0]);
    dateGroup->addButton(optDate[1]);
    label(pnlBottom, QStringLiteral("검침구분:"), 2900, 100, 900);
    const QString kinds[3] = {QStringLiteral("일반체적"), QStringLiteral("다세대체적"),
                              QStringLiteral("전체")};
    // "전체" is index 2 but is placed leftmost at 3850 twips; the tab order below also visits it
    // first.
    const int kindLeft[3] = {4650, 5850, 3850};
    const int kindWidth[3] = {1150, 1300, 750};
    auto *kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optKind[i] = new QRadioButton(kinds[i], pnlBottom);
        optKind[i]->setObjectName(QStringLiteral("optKind%1").arg(i));
        optKind[i]->setGeometry(TwipsRect(kindLeft[i], 100, kindWidth[i], 270, pnlBottom));
        kindGroup->addButton(optKind[i]);
        // clicked fires only on user action, which is why the constructor calls optKind_Click(2)
        // itself after setChecked.
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { optKind_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        optDate[i]->setObjectName(QStringLiteral("optDate%1").arg(i));
        connect(optDate[i], &QRadioButton::clicked, this, [this] { RefreshVolumeList(); });
    }
    cmbStruct = new HCCombo(pnlBottom);
    cmbStruct->setObjectName(QStringLiteral("cmbStruct"));
    cmbStruct->setGeometry(TwipsRect(7250, 60, 2700, 345, pnlBottom));
    // Filling the box in the constructor can emit Click before the window is ready; m_ready skips
    // those refreshes.
    connect(cmbStruct, &HCCombo::Click, this, [this] {
        if (m_ready)
            RefreshVolumeList();
    });
    btnQuery = button(pnlBottom, "btnQuery", QStringLiteral("조회 F5"), 12840, 45, 1125, 375);
    btnPrint = button(pnlBottom, "btnPrint", QStringLiteral("인쇄 F7"), 13995, 45, 1125, 375);

    pnlMain = panel(this, "pnlMain", QRect(0, 990, 15180, 7680));
    spList = new SpreadGrid(pnlMain);
    spList->setObjectName(QStringLiteral("spList"));
    spList->setGeometry(TwipsRect(45, 45, 15075, 7575, pnlMain));

    for (int i = 0; i < 4; ++i)
        connect(btnVector[i], &QPushButton::clicked, this, [this, i] { btnVector_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(btnDate[i], &QPushButton::clicked, this, [this, i] { btnDate_Click(i); });
    connect(btnCharge, &QPushButton::clicked, this, [this] { btnCharge_Click(); });
    connect(btnQuery, &QPushButton::clicked, this, [this] { RefreshVolumeList(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        // Without a preview object, the print button does nothing.
        if (g_cFpPreview)
            g_cFpPreview->SpreadPreview(spList, objectName(), windowTitle(), g_sCompanyName,
                                        QString(), 1, 0.3, 0.2, 0.5, 0.5, false, 1, QString(),
                                        false);
    });
    connect(btnExcel, &QPushButton::clicked, this, [this] {
        ExportToExcelFile(spList, QStringLiteral("Sheet1"), true, false, false, true, true);
    });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(htData, &HCText::KeyPress, this, [this](int &k) {
        // Enter (13) is consumed by setting it to 0 and runs the customer lookup instead.
        if (k == 13) {
            k = 0;
            btnCharge_Click();
        }
    });
    // A typed text is no longer the customer the lookup found.
    connect(htData, &HCText::Change, this, [this] {
        // m_settingText is true while btnCharge_Click writes the found name, so that write does
        // not clear the customer just found.
        if (!m_settingText) {
            m_keptCustomer = 0;
            m_keptStruct = 1;
        }
    });
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int c1, int c2) {
        // Every column in the changed range has its width stored.
        for (int c = c1; c <= c2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });

    // The chain runs across the top panel, then the bottom panel, and ends at the grid.
    setTabOrder(btnVector[0], btnDate[0]);
    setTabOrder(btnDate[0], btnVector[1]);
    setTabOrder(btnVector[1], btnVector[2]);
    setTabOrder(btnVector[2], btnDate[1]);
    setTabOrder(btnDate[1], btnVector[3]);
    setTabOrder(btnVector[3], htData);
    setTabOrder(htData, btnCharge);
    setTabOrder(btnCharge, btnExcel);
    setTabOrder(btnExcel, btnClose);
    setTabOrder(btnClose, optDate[0]);
    setTabOrder(optDate[0], optDate[1]);
    setTabOrder(optDate[1], optKind[2]);
    setTabOrder(optKind[2], optKind[0]);
    setTabOrder(optKind[0], optKind[1]);
    setTabOrder(optKind[1], cmbStruct);
    setTabOrder(cmbStruct, btnQuery);
    setTabOrder(btnQuery, btnPrint);
    setTabOrder(btnPrint, spList);
}

void FrmTradeVList::initGrid()
{
    SpreadGrid *g = spList;
    CommonSpreadDesign(g, true, true, true, true, true);
    // Thirteen columns; the 14-entry arrays below leave index 0 unused so each index matches its
    // column number.
    g->SetMaxCols(13);
    const char *headers[14] = {"",         "검침월",   "거래처명", "사용량", "압력기",
                               "사용금액", "전미수",   "연체료",   "관리비", "당월금액",
                               "검침원",   "수금금액", "수금DC",   "수금원"};
    const double widths[14] = {0,    6.75, 19.12, 5.62, 7.62, 9.33, 9.33,
                               9.33, 9.33, 9.33,  6.37, 9.58, 9.58, 6.12};
    for (int c = 1; c <= 13; ++c) {
        g->SetText(c, 0, QString::fromUtf8(headers[c]));
        g->SetColWidth(c, widths[c]);
    }
    // The amount decimals from the settings are clamped to 0 through Money::MaxDecimals before
    // being used as the cell format.
    const int dec = int(qBound(0L, g_lAmountDecimals, long(Money::MaxDecimals)));
    // The numeric columns; column 1 is the period, 2 the name, and 10 and 13 the staff names.
    for (int c : {3, 4, 5, 6, 7, 8, 9, 11, 12})
        SetNumberCell(g, c, dec, true, -1, true, false);
    // Loaded after the defaults, so stored column settings override the widths set above.
    LoadSpreadIni(g, FormIniFile(FormIniName(this)), -1);
}

void FrmTradeVList::optKind_Click(int index)
{
    // The building box follows the chosen kind before the refresh reads it.
    SetBuildingBoxByKind(cmbStruct, index);
    ColourChosenOption(optKind, index, this);
    RefreshVolumeList();
}

void FrmTradeVList::monthsChanged()
{
    // "yyyy-MM" texts have a fixed width, so comparing the strings orders the months; for example
    // "2024-03" > "2023-12" pulls the to-month up to "2024-03".
    if (btnDate[0]->text() > btnDate[1]->text())
        btnDate[1]->setText(btnDate[0]->text());
    RefreshVolumeList();
}

void FrmTradeVList::btnVector_Click(int index)
{
    // index / 2 picks the date button and index % 2 the direction; for example index 3 moves
    // btnDate[1] forward one month.
    QPushButton *date = btnDate[index / 2];
    date->setText(StepBillingMonth(date->text(), index % 2 == 0 ? -1 : 1));
    // Moving the to-month before the from-month pulls it back to it.
    if (index >= 2 && btnDate[1]->text() < btnDate[0]->text())
        btnDate[1]->setText(btnDate[0]->text());
    monthsChanged();
}

void FrmTradeVList::btnDate_Click(int index)
{
    {
        // Scoped so the calendar is destroyed before the refresh runs.
        FrmCalendar calendar(this);
        // "-01" turns the month into a full date for the calendar.
        calendar.setText(btnDate[index]->text() + QStringLiteral("-01"));
        PlaceFormAt(&calendar, btnDate[index], PlaceLeftAlign, PlaceBelow, 0, 0);
        calendar.exec();
        const QDate picked = ParseDateText(calendar.Text());
        // A text that does not parse leaves the month unchanged.
        if (picked.isValid())
            btnDate[index]->setText(picked.toString(QStringLiteral("yyyy-MM")));
    }
    if (index == 1 && btnDate[1]->text() < btnDate[0]->text())
        btnDate[1]->setText(btnDate[0]->text());
    monthsChanged();
}

void FrmTradeVList::btnCharge_Click()
{
    const QString typed = htData->Text();
    // The kept customer is cleared before the search, so a failed or empty search filters by
    // nothing stale.
    m_keptCustomer = 0;
    m_keptStruct = 1;
    QString text = typed;
    // For multi-family customers with a building chosen, the search uses the building's name
    // instead of the typed text.
    if (optKind[1]->isChecked() && cmbStruct->ListIndex() > 0)
        text = cmbStruct->Text();
    const Read<QString> found = SearchMaster(QStringLiteral("custom"), text, 0, -1, true, 0);
    // Customers that could not be read are no answer (the busy message said
    // so): what was typed stays, and nothing is called unregistered.
    if (found.failed())
        return;
    const QString name = found.value();
    // An empty name means nothing was picked; then the code is 0 and the building is 1.
    const qint64 code = name.isEmpty() ? 0 : SearchResult.SelCode;
    const qint64 building = name.isEmpty() ? 1 : SearchResult.SelStruct;
    m_settingText = true;
    htData->setText(name);
    m_settingText = false;
    m_keptCustomer = code;
    // m_keptStruct 1 tells RefreshVolumeList to filter by customer code; any other value filters
    // by that building.
    m_keptStruct = building <= 0 ? 1 : building;
    // The list refreshes only for a found customer; an empty box with no pick stays silent.
    if (code != 0)
        RefreshVolumeList();
    else if (!typed.isEmpty())
        MsgPlain(QStringLiteral("등록된 거래처가 아닙니다.  "));
}

void FrmTradeVList::RefreshVolumeList()
{
    // Skips calls made before the constructor has finished.
    if (!m_ready)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    spList->SetReDraw(false);

    const bool byYear = optDate[1]->isChecked();
    // Length of the period prefix: 4 for "yyyy" or 7 for "yyyy-MM", so "2024-03" becomes "2024" by
    // year.
    const int n = byYear ? 4 : 7;
    QString where = QStringLiteral("c.volume = 1");
    QVariantList filter;
    // "전체" adds no kind filter; only multi-family customers can be narrowed to one building.
    if (optKind[0]->isChecked()) {
        where += QStringLiteral(" AND c.hstyle = 0 AND c.f_struct = 1");
    } else if (optKind[1]->isChecked()) {
        where += QStringLiteral(" AND c.hstyle = 1");
        if (cmbStruct->ListIndex() > 0) {
            where += QStringLiteral(" AND c.f_struct = ?");
            filter << cmbStruct->Text2().toLongLong();
        }
    }
    QString customer;
    QVariantList customerValues;
    // The customer filter applies only while the box has text, using the code or building kept by
    // the last lookup.
    if (!htData->Text().isEmpty()) {
        if (m_keptStruct == 1) {
            customer = QStringLiteral(" AND c.code = ?");
            customerValues << m_keptCustomer;
        } else {
            customer = QStringLiteral(" AND c.f_struct = ?");
            customerValues << m_keptStruct;
        }
    }
    // Cut to the same prefix length as the grouped period, so BETWEEN compares like with like.
    const QString from = btnDate[0]->text().left(n);
    const QString to = btnDate[1]->text().left(n);
    const QString names = QStringLiteral("c.code AS ccode, c.company, c.aptname, c.dong, c.ho, "
                                         "c.hstyle");
    // The group's first bill or collection (by month or date, then code)
    // gives the unit price, arrears and staff: SQLite takes the bare columns
    // from the row of the one MIN().
    const QString readings =
        QStringLiteral(
            "SELECT substr(t.imon, 1, %1) AS per, %2, SUM(%3) AS tus, SUM(%4) AS tub, SUM(%5) AS "
            "tde, SUM(%6) AS tma, SUM(%7) AS tto, MIN(t.imon || substr('000000000000' || t.code, "
            "-12)) AS "
            "firstkey, t.vcost AS tvc, t.uncost AS tun, s.name AS sna "
            "FROM custom c INNER JOIN struct r ON c.f_struct = r.code "
            "INNER JOIN salevolume t ON c.code = t.f_custom "
            "LEFT JOIN local_user s ON t.f_staff = s.code "
            "WHERE %8 AND substr(t.imon, 1, %1) BETWEEN ? AND ?%9 GROUP BY per, c.code")
            .arg(QString::number(n), names, MoneyUnitsSql(QStringLiteral("t.usegage")),
                 MoneyUnitsSql(QStringLiteral("t.usebill")),
                 MoneyUnitsSql(QStringLiteral("t.delay")),
                 MoneyUnitsSql(QStringLiteral("t.manage")),
                 MoneyUnitsSql(QStringLiteral("t.total")), where, customer);
    // Built like the bill query, with the same placeholders in the same order: kind and building,
    // months, then customer.
    const QString collections =
        QStringLiteral(
            "SELECT substr(i.sdate, 1, %1) AS per, %2, SUM(%3) AS inc, SUM(%4) AS idc, "
            "MIN(i.sdate || substr('000000000000' || i.code, -12)) AS firstkey, u.name AS sna "
            "FROM custom c INNER JOIN struct r ON c.f_struct = r.code "
            "INNER JOIN vincost i ON c.code = i.f_custom "
            "LEFT JOIN local_user u ON i.f_staff = u.code "
            "WHERE %5 AND substr(i.sdate, 1, %1) BETWEEN ? AND ?%6 GROUP BY per, c.code")
            .arg(QString::number(n), names, MoneyUnitsSql(QStringLiteral("i.incost")),
                 MoneyUnitsSql(QStringLiteral("i.idc")), where, customer);
    // One parameter list serves both queries because their placeholders appear in the same order.
    QVariantList values = filter;
    values << from << to;
    values += customerValues;

    // Rows ordered by period, then customer code.
    std::map<std::pair<QString, qint64>, ReportRow> rows;
    // Customers with hstyle 0 show the company name; the others show building, dong and ho joined
    // by spaces.
    auto nameOf = [](const Recordset &rs, int r) {
        if (rs.value(r, rs.FieldIndex(QStringLiteral("hstyle"))).toInt() == 0)
            return rs.value(r, rs.FieldIndex(QStringLiteral("company"))).toString();
        return rs.value(r, rs.FieldIndex(QStringLiteral("aptname"))).toString() + QLatin1Char(' ') +
               rs.value(r, rs.FieldIndex(QStringLiteral("dong"))).toString() + QLatin1Char(' ') +
               rs.value(r, rs.FieldIndex(QStringLiteral("ho"))).toString();
    };
    // A read that fails (another workstation holds the database) leaves the
    // report as it was shown: no figures from half the data, no notice.
    Recordset rs;
    const Read<int> readingRows = OpenRecordset(rs, readings, values);
    if (readingRows.ok() && readingRows.value() > 0) {
        auto f = [&rs](const char *name) { return rs.FieldIndex(QString::fromLatin1(name)); };
        const int fPer = f("per"), fCode = f("ccode"), fTus = f("tus"), fTub = f("tub"),
                  fTde = f("tde"), fTma = f("tma"), fTto = f("tto"), fTvc = f("tvc"),
                  fTun = f("tun"), fSna = f("sna");
        for (int r = 0; r < rs.RecordCount(); ++r) {
            // Rows without a period are skipped.
            if (rs.value(r, fPer).isNull())
                continue;
            // operator[] creates the row on first sight of its period and customer.
            ReportRow &row = rows[{rs.value(r, fPer).toString(), rs.value(r, fCode).toLongLong()}];
            row.name = nameOf(rs, r);
            row.hasReading = true;
            row.usage = unitsText(rs.value(r, fTus));
            row.price = NullToStr(rs.value(r, fTvc));
            row.charge = unitsText(rs.value(r, fTub));
            // By year the arrears column stays empty: the value read comes from a single bill, not
            // from a sum.
            row.arrears = byYear ? QString() : NullToStr(rs.value(r, fTun));
            row.delay = unitsText(rs.value(r, fTde));
            row.manage = unitsText(rs.value(r, fTma));
            row.total = unitsText(rs.value(r, fTto));
            row.reader = NullToStr(rs.value(r, fSna));
        }
    }
    // Closed before the recordset is reused for the collection query.
    CloseObject(rs);
    const Read<int> collectionRows =
        readingRows.failed() ? Read<int>(ReadFailed) : OpenRecordset(rs, collections, values);
    if (collectionRows.ok() && collectionRows.value() > 0) {
        auto f = [&rs](const char *name) { return rs.FieldIndex(QString::fromLatin1(name)); };
        const int fPer = f("per"), fCode = f("ccode"), fInc = f("inc"), fIdc = f("idc"),
                  fSna = f("sna");
        for (int r = 0; r < rs.RecordCount(); ++r) {
            if (rs.value(r, fPer).isNull())
                continue;
            // A period with collections but no bill still gets a row, named from the collection
            // query.
            ReportRow &row = rows[{rs.value(r, fPer).toString(), rs.value(r, fCode).toLongLong()}];
            row.name = nameOf(rs, r);
            row.collected = unitsText(rs.value(r, fInc));
            row.discount = unitsText(rs.value(r, fIdc));
            row.collector = NullToStr(rs.value(r, fSna));
        }
    }
    CloseObject(rs);
    // On failure the drawing and cursor are restored and the grid keeps what it showed.
    if (collectionRows.failed()) {
        spList->SetReDraw(true);
        QApplication::restoreOverrideCursor();
        return;
    }

    // Clears the grid before the empty-result notice and the new row count.
    spList->SetMaxRows(0);
    // The notice is skipped while the window is hidden, as during the constructor's first refresh.
    if (rows.empty() && isVisible())
        ShowNimbel(QStringLiteral("검색된 결과가 없습니다."), 500);
    spList->SetMaxRows(int(rows.size()));
    int r = 0;
    auto num = [this](int col, int row, const QString &text) {
        spList->SetFloat(col, row, Money::fromText(text).toDouble());
    };
    for (const auto &[key, row] : rows) {
        ++r;
        spList->SetText(1, r, key.first);
        spList->SetText(2, r, row.name);
        num(3, r, row.usage);
        // A row with no bill leaves the unit price blank instead of writing a number.
        if (row.price.isEmpty())
            spList->SetText(4, r, QString());
        else
            num(4, r, row.price);
        num(5, r, row.charge);
        num(6, r, row.arrears);
        num(7, r, row.delay);
        num(8, r, row.manage);
        num(9, r, row.total);
        spList->SetText(10, r, row.reader);
        num(11, r, row.collected);
        num(12, r, row.discount);
        spList->SetText(13, r, row.collector);
    }
    AddTotalRow(spList, 1, true, QStringLiteral("[합 계]"), kSprTotalBack);
    // Every numeric column gets a sum except the unit price, column 4.
    for (int c : {3, 5, 6, 7, 8, 9, 11, 12})
        SetSumFormula(spList, c);
    spList->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

bool FrmTradeVList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        // The application filter sees a key press at each widget it passes through; accepting it
        // only at the focus widget, or at this window when nothing has focus, handles each press
        // once.
        const bool mine = w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this);
        if (mine) {
            auto *key = static_cast<QKeyEvent *>(event);
            QPushButton *target = nullptr;
            if (key->key() == Qt::Key_F5)
                target = btnQuery;
            else if (key->key() == Qt::Key_F7)
                target = btnPrint;
            else if (key->key() == Qt::Key_F8)
                target = btnExcel;
            if (target) {
                target->click();
                // Returning true consumes the key, so the focused control never sees it.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmTradeVList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // When FormMinSize returns false, the layout below is skipped.
    if (!FormMinSize(this, 4635, 5000))
        return;
    const double w = PixelsToTwipsX(width(), this);
    const double h = PixelsToTwipsY(height(), this);
    pnlTop->resize(width(), pnlTop->height());
    pnlBottom->resize(width(), pnlBottom->height());
    // The last argument is the button's slot from the right edge, so close and print share one
    // slot and Excel and query share the next.
    AlignButtonRight(btnClose, w, 1);
    AlignButtonRight(btnPrint, w, 1);
    AlignButtonRight(btnExcel, w, 2);
    AlignButtonRight(btnQuery, w, 2);
    const double mainTop = PixelsToTwipsY(pnlMain->y(), this);
    pnlMain->resize(width(), pnlMain->height());
    spList->resize(TwipsToPixelsX(w - 105, this), spList->height());
    // The height changes only when more than the 105-twip margin is left below the grid's top.
    if (h - mainTop > 105) {
        pnlMain->resize(pnlMain->width(), TwipsToPixelsY(h - mainTop, this));
        spList->resize(spList->width(), TwipsToPixelsY(h - mainTop - 105, this));
    }
}

void FrmTradeVList::closeEvent(QCloseEvent *event)
{
    // Settings are saved only when the geometry differs from the default recorded in the
    // constructor.
    if (QRect(x(), y(), width(), height()) != m_loadGeometry)
        SaveFormIni(this, QString());
    QWidget::closeEvent(event);
}
