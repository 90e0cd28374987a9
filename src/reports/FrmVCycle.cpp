/*
 * Lists each customer with gas sales in the htDate period, showing the three newest sale dates
 * oldest first, the average number of days between them and the expected next sale date. ListSql
 * ranks every customer's sales from the newest and pivots the top three into one row. FillRow
 * fills a CycleEntry from that row, and CycleEntry computes the interval and the expected date.
 * The search box narrows the list to the customer LookupCustomer found, and the combo narrows it
 * to ordinary or metered customers; both re-query.
 */
#include "reports/FrmVCycle.h"

#include "controls/HCCombo.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/modDate.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "data/modTradeBalance.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"
#include "reports/modReportSql.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QPointer<FrmVCycle> g_instance;

// kCols is one past the last column, 8, so the grid has kCols - 1 = 7 columns.
enum Col { colName = 1, colTel, colFirst, colSecond, colThird, colExpected, colInterval, kCols };
// fNewest, fSecond and fThird are consecutive, so fNewest + i reads the i-th newest date.
enum Field { fCode, fName, fTel, fCount, fNewest, fSecond, fThird };
} // namespace

int CycleEntry::interval() const
{
    // Dates run newest first, so daysTo from the older to the newer date is positive: two sales 30
    // days apart give 30.
    if (count == 2)
        return int(dates[1].daysTo(dates[0]));
    // One date, or none, gives no interval.
    if (count < 3)
        return 0;
    // The mean of the two gaps, a half going to the even neighbour.
    const qint64 sum = dates[2].daysTo(dates[0]);
    const qint64 half = sum / 2;
    if (sum % 2 == 0)
        return int(half);
    return int(half % 2 == 0 ? half : half + 1);
}

QDate CycleEntry::expected() const
{
    if (count < 2)
        return {};
    // An interval of 30 puts the expected date 30 days after the newest sale.
    return dates[0].addDays(interval());
}

FrmVCycle *FrmVCycle::instance()
{
    return g_instance.data();
}

FrmVCycle::FrmVCycle(QWidget *parent) : RegisterList(QStringLiteral("FrmVCycle"), parent)
{
    g_instance = this;
    setWindowTitle(QStringLiteral("판매주기 조회"));
    m_opt.keyDelete = false;
    m_opt.notifyEmpty = true;
    m_opt.enterInSearchQueries = false;
    m_opt.dblClick = RowAction::None;
    m_opt.enterKey = RowAction::None;
    m_opt.userColAction = true;
    buildControls();
    resize(TwipsToPixelsX(14190, this), TwipsToPixelsY(9195, this));
    setMinimumSize(TwipsToPixelsX(4635, this), TwipsToPixelsY(5000, this));
    Form_Load(false);
    tabChain(
        {htData, btnCharge, cmbSelect, htDate, btnQuery, btnPrint, btnExcel, btnClose, spList});
    htData->setText(QString());
    // The period defaults to the twelve months up to today; no form layout is loaded.
    const QDate today = Clock::today();
    htDate->setText1(DateText(today.addMonths(-12)));
    htDate->setText2(DateText(today));
    cmbSelect->setListIndex(0);
    // m_loading keeps the combo's Click handler from querying while the form is set up; the first
    // query is the refresh just below.
    m_loading = false;
    RefreshCycleList();
}

FrmVCycle::~FrmVCycle() = default;

void FrmVCycle::buildControls()
{
    auto *top = new QHBoxLayout;
    lblField = new QLabel(QStringLiteral("거래처검색:"), this);
    top->addWidget(lblField);
    htData->setIMEMode(10);
    htData->setFixedWidth(TwipsToPixelsX(2100, this));
    top->addWidget(htData);
    btnCharge = new QPushButton(QStringLiteral("…"), this);
    btnCharge->setObjectName(QStringLiteral("btnCharge"));
    btnCharge->setAutoDefault(false);
    btnCharge->setFixedSize(TwipsToPixelsX(330, this), TwipsToPixelsY(330, this));
    top->addWidget(btnCharge);
    cmbSelect = new HCCombo(this);
    cmbSelect->setObjectName(QStringLiteral("cmbSelect"));
    cmbSelect->setFixedWidth(TwipsToPixelsX(1000, this));
    // ListSql compares these item texts, so renaming one changes the filter.
    for (const QString &item :
         {QStringLiteral("전체"), QStringLiteral("일반"), QStringLiteral("체적")})
        cmbSelect->AddItem(item);
    top->addWidget(cmbSelect);
    htDate = new HCTerm(this);
    htDate->setObjectName(QStringLiteral("htDate"));
    top->addWidget(htDate);
    top->addStretch();
    btnQuery = barButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), this);
    btnPrint = barButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "), this);
    btnExcel = barButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), this);
    btnClose = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this);
    btnClose->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 255);"));
    for (QPushButton *b : {btnQuery, btnPrint, btnExcel, btnClose})
        top->addWidget(b);
    btnSel->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addWidget(spList, 1);

    connect(btnCharge, &QPushButton::clicked, this, &FrmVCycle::LookupCustomer);
    connect(htData, &HCText::KeyPress, this, [this](int &key) {
        if (key == 13) {
            key = 0;
            LookupCustomer();
        }
    });
    connect(cmbSelect, &HCCombo::Click, this, [this] {
        if (!m_loading)
            RefreshCycleList();
    });
}

void FrmVCycle::InitSheet()
{
    static const char *const headers[] = {"고객명", "전화",       "판매일",       "판매일",
                                          "판매일", "예상판매일", "평균 판매주기"};
    static const double widths[] = {25.87, 16.62, 13.5, 13.5, 13.5, 13.5, 12.58};
    spList->SetMaxCols(kCols - 1);
    for (int c = 1; c < kCols; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    // Only the interval column is numeric, with no decimals; the expected-date column, selected as
    // colExpected with row -1, is drawn in blue.
    SetNumberCell(spList, colInterval, 0, true, -1, true, false);
    spList->SetCol(colExpected);
    spList->SetRow(-1);
    spList->SetForeColor(QColor(0, 0, 255));
}

QString FrmVCycle::ListSql(QVariantList &values) const
{
    // A customer's gas sales of the period, newest first; the first three
    // are kept.
    QString where = QStringLiteral("t.ikind = 0");
    const QString kind = cmbSelect->Text();
    if (kind == QStringLiteral("일반"))
        where += QStringLiteral(" AND c.volume = 0");
    else if (kind == QStringLiteral("체적"))
        where += QStringLiteral(" AND c.volume = 1");
    where += QStringLiteral(" AND t.f_progas <> 1 AND t.f_progas <> 2");
    // Values are appended in the order their placeholders appear in the WHERE text: the optional
    // customer code first, then the two ends of the period.
    if (!htData->Text().isEmpty()) {
        where += QStringLiteral(" AND c.code = ?");
        values << htData->Tag().toLongLong();
    }
    where += QStringLiteral(" AND t.sdate BETWEEN ? AND ?");
    values << htDate->Text1() << htDate->Text2();
    // The inner query numbers each customer's sales 1, 2, 3 from the newest date, with ties taking
    // the higher sale code first. The outer query keeps numbers up to 3, turns them into three
    // columns, and gives COUNT(*) as the number kept, 1 to 3. The inner join leaves out customers
    // without a sale in the period.
    return QStringLiteral(
               "SELECT code, name, tel1, COUNT(*) AS n, "
               "MAX(CASE WHEN rn = 1 THEN sdate END), MAX(CASE WHEN rn = 2 THEN sdate END), "
               "MAX(CASE WHEN rn = 3 THEN sdate END) FROM (SELECT c.code, %1 AS name, c.tel1, "
               "t.sdate, ROW_NUMBER() OVER (PARTITION BY c.code ORDER BY t.sdate DESC, "
               "t.code DESC) AS rn FROM custom c JOIN sale t ON t.f_custom = c.code WHERE %2) "
               "WHERE rn <= 3 GROUP BY code ORDER BY code")
        .arg(CustomerNameSql(QStringLiteral("c"), false), where);
}

void FrmVCycle::FillRow(int row, const Recordset &rs, int r)
{
    CycleEntry e;
    e.code = rs.value(r, fCode).toString();
    e.name = rs.value(r, fName).toString();
    e.tel1 = rs.value(r, fTel).toString();
    e.count = rs.value(r, fCount).toInt();
    // The query keeps at most three rows per customer, so count never exceeds the three slots of
    // dates.
    for (int i = 0; i < e.count; ++i)
        e.dates[i] = QDate::fromString(rs.value(r, fNewest + i).toString(), Qt::ISODate);
    spList->SetText(colName, row, e.name);
    spList->SetText(colTel, row, e.tel1);
    // Oldest kept date first.
    for (int i = 0; i < e.count; ++i)
        spList->SetText(colFirst + i, row, rs.value(r, fNewest + e.count - 1 - i).toString());
    // The expected date and the interval are written only with two dates or more; a single sale
    // leaves both empty.
    if (e.count >= 2) {
        spList->SetText(colExpected, row, DateText(e.expected()));
        spList->SetText(colInterval, row, QString::number(e.interval()));
    }
}

void FrmVCycle::LookupCustomer()
{
    htData->setTag(QString());
    const QString typed = htData->Text();
    const Read<QString> found =
        SearchMaster(QStringLiteral("custom"), typed, SearchPartner, -1, true, 0);
    // Customers that could not be read are no answer (the busy message said
    // so): what was typed stays, and nothing is called unregistered.
    if (found.failed())
        return;
    htData->setText(found.value());
    // With no customer chosen the tag becomes "0" and the list is not re-queried.
    htData->setTag(QString::number(SearchResult.SelCode));
    if (SearchResult.SelCode != 0) {
        RefreshCycleList();
        return;
    }
    if (!typed.isEmpty())
        MsgPlain(QStringLiteral("등록된 고객이 아닙니다.  "));
    // Focus returns to the box after any search that chose no customer, whether or not a message
    // was shown.
    SafeSetFocus(htData);
}
