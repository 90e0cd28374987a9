/*
 * Builds the unpaid-balance report as one SQL statement and shows it in a read-only grid window
 * with a total row. UnCostReportSql left-joins per-customer sums from sale, salevolume and vincost
 * onto custom, and appends each bind value to the caller's list in the order its placeholder
 * appears. UnCostReport runs that statement and turns the rows into UnCostRecord values.
 * FrmListUnCost feeds the same builder from its period, customer box and zero-hiding checkbox
 * through ListSql, writes each row and its balance in FillRow, and appends the totals in
 * AfterRefresh. ListSql resets m_total and FillRow adds to it, so the totals rely on the statement
 * being built before any row is filled.
 */
#include "reports/FrmListUnCost.h"

#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/modFormIni.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modTradeBalance.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/Twips.h"
#include "reports/modReportSql.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Set by the constructor and read by instance(). Being a QPointer, it reads null once the window
// has been destroyed.
QPointer<FrmListUnCost> g_instance;

// Grid columns count from 1. colCarried through colBalance are the seven money columns, in the
// same order as m_total and as the statement's fields from fCarried on, so one offset steps
// through all three.
enum Col {
    colName = 1,
    colTel,
    colCarried,
    colGas,
    colFacility,
    colReceived,
    colMetered,
    colMeteredIn,
    colBalance,
    kCols = colBalance
};

// Fields of the statement after name and telephone.
enum Field { fName, fTel, fCarried, fGas, fFacility, fReceived, fMetered, fMeteredIn, fCode };

QString units(const QString &column)
{
    return MoneyUnitsSql(column);
}
} // namespace

// values is only appended to, in the exact order the ? placeholders occur in the returned text, so
// it must reach the query unchanged and must not hold values of its own beforehand.
QString UnCostReportSql(const QString &from, const QString &to, bool onlyCode, qint64 code,
                        bool hideZero, QVariantList &values)
{
    // Each table is read once, in customer order, from its balance index (it
    // holds the customer, the date and every amount summed), and summed per
    // customer into what came before the period and what fell in it. A
    // customer filter goes into every part so that only that customer's
    // entries are read.
    const QString only = onlyCode ? QStringLiteral(" WHERE f_custom = ?") : QString();
    // Each call appends its dates at the moment the sum text is made. Because a part's sums are
    // made before part() adds the customer code, their values come first, matching the SELECT list
    // placed ahead of the subquery's WHERE.
    auto before = [&](const QString &dateColumn, const QString &amount, const QString &name) {
        values << from;
        return QStringLiteral("SUM(CASE WHEN %1 < ? THEN %2 ELSE 0 END) AS %3")
            .arg(dateColumn, amount, name);
    };
    auto during = [&](const QString &dateColumn, const QString &amount, const QString &name) {
        values << from << to;
        return QStringLiteral("SUM(CASE WHEN %1 BETWEEN ? AND ? THEN %2 ELSE 0 END) AS %3")
            .arg(dateColumn, amount, name);
    };
    // With onlyCode set, the sale part leaves from; from, to; from, to; from, to; code in values:
    // one value for the before sum, two for each during sum, then the filter.
    auto part = [&](const QStringList &sums, const QString &table) {
        if (onlyCode)
            values << code;
        return QStringLiteral("(SELECT f_custom, %1 FROM %2%3 GROUP BY f_custom)")
            .arg(sums.join(QStringLiteral(", ")), table, only);
    };
    // move is what a sale row adds to the debt: its total less DC and less what was received with
    // it.
    const QString move = QStringLiteral("%1 - %2 - %3")
                             .arg(units(QStringLiteral("tcost")), units(QStringLiteral("idc")),
                                  units(QStringLiteral("incost")));
    const QString bill = QStringLiteral("%1 + %2 + %3")
                             .arg(units(QStringLiteral("usebill")), units(QStringLiteral("delay")),
                                  units(QStringLiteral("manage")));
    const QString paid = QStringLiteral("%1 + %2").arg(units(QStringLiteral("incost")),
                                                       units(QStringLiteral("idc")));
    // tcost is split by ikind: kind 0 counts as gas sales and kind 1 as facilities. Receipts with
    // DC are taken from kinds 0, 1 and 4.
    const QString gas = QStringLiteral("CASE WHEN ikind = 0 THEN %1 ELSE 0 END")
                            .arg(units(QStringLiteral("tcost")));
    const QString facility = QStringLiteral("CASE WHEN ikind = 1 THEN %1 ELSE 0 END")
                                 .arg(units(QStringLiteral("tcost")));
    const QString received =
        QStringLiteral("CASE WHEN ikind IN (0, 1, 4) THEN %1 ELSE 0 END").arg(paid);
    // This text is appended to the ON clause of the salevolume and vincost joins, not to WHERE. A
    // customer that fails it keeps its row, those sums come back null, and IFNULL turns them into
    // 0.
    const QString metered = QStringLiteral(" AND c.volume = 1 AND c.iselect <> 0");
    const QString sdate = QStringLiteral("sdate"), vdate = QStringLiteral("vdate");

    // carried adds c.outcost and c.volbasecost to what sales and metered bills added before from,
    // less metered collections before from. For example, 10,000 outcost, a sale moving 40,000 and
    // a bill of 5,000 before the period, with no collections, give 55,000.
    QString sql =
        QStringLiteral("SELECT %1 AS name, c.tel1, "
                       "%2 + %3 + IFNULL(s.before, 0) + IFNULL(v.before, 0) - IFNULL(i.before, 0) "
                       "AS carried, IFNULL(s.gas, 0) AS gas, IFNULL(s.fac, 0) AS fac, "
                       "IFNULL(s.rec, 0) AS rec, IFNULL(v.period, 0) AS vbill, "
                       "IFNULL(i.period, 0) AS vpaid, c.code FROM custom c ")
            .arg(CustomerNameSql(QStringLiteral("c")), units(QStringLiteral("c.outcost")),
                 units(QStringLiteral("c.volbasecost")));
    // A braced list evaluates its elements left to right, so the four sums append their dates in
    // the same order as their placeholders in the joined text.
    QStringList sums{before(sdate, move, QStringLiteral("before")),
                     during(sdate, gas, QStringLiteral("gas")),
                     during(sdate, facility, QStringLiteral("fac")),
                     during(sdate, received, QStringLiteral("rec"))};
    sql += QStringLiteral("LEFT JOIN ") + part(sums, QStringLiteral("sale")) +
           QStringLiteral(" s ON s.f_custom = c.code ");
    sums = QStringList{before(vdate, bill, QStringLiteral("before")),
                       during(vdate, bill, QStringLiteral("period"))};
    sql += QStringLiteral("LEFT JOIN ") + part(sums, QStringLiteral("salevolume")) +
           QStringLiteral(" v ON v.f_custom = c.code") + metered;
    sums = QStringList{before(sdate, paid, QStringLiteral("before")),
                       during(sdate, paid, QStringLiteral("period"))};
    sql += QStringLiteral(" LEFT JOIN ") + part(sums, QStringLiteral("vincost")) +
           QStringLiteral(" i ON i.f_custom = c.code") + metered;
    // Customer code 1 is never listed.
    sql += QStringLiteral(" WHERE c.code <> 1");
    // The outer customer filter comes last in the text, so its value is appended last, after all
    // three parts.
    if (onlyCode) {
        sql += QStringLiteral(" AND c.code = ?");
        values << code;
    }
    // The wrapper adds no placeholders, so values stays aligned. Its filter uses the same sum as
    // FillRow's balance, and the ORDER BY appended after it sorts by the inner query's code
    // column.
    if (hideZero)
        sql = QStringLiteral("SELECT * FROM (") + sql +
              QStringLiteral(") WHERE carried + gas + fac - rec + vbill - vpaid <> 0");
    return sql + QStringLiteral(" ORDER BY code");
}

// Builds its own empty value list, so the statement and its values always match.
Read<QList<UnCostRecord>> UnCostReport(const QString &from, const QString &to, bool onlyCode,
                                       qint64 code, bool hideZero)
{
    QVariantList values;
    const QString sql = UnCostReportSql(from, to, onlyCode, code, hideZero, values);
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs, sql, values);
    if (rows.failed())
        return ReadFailed;
    // The fields are read by position, and the Field enum follows the SELECT list: name, tel1,
    // carried, gas, fac, rec, vbill, vpaid, code.
    const int n = rows.value();
    QList<UnCostRecord> out;
    for (int r = 0; r < n; ++r) {
        UnCostRecord rec;
        rec.name = rs.value(r, fName).toString();
        rec.telephone = rs.value(r, fTel).toString();
        rec.carried = MoneyField(rs, r, fCarried);
        rec.gasSales = MoneyField(rs, r, fGas);
        rec.facilities = MoneyField(rs, r, fFacility);
        rec.received = MoneyField(rs, r, fReceived);
        rec.metered = MoneyField(rs, r, fMetered);
        rec.meteredIn = MoneyField(rs, r, fMeteredIn);
        rec.code = rs.value(r, fCode).toLongLong();
        out << rec;
    }
    return out;
}

FrmListUnCost *FrmListUnCost::instance()
{
    return g_instance.data();
}

// The widgets are built before Form_Load, tabChain and LoadFormIni use them. The first refresh
// runs only after the period is set and the customer box is emptied, so it reads every customer.
FrmListUnCost::FrmListUnCost(QWidget *parent)
    : RegisterList(QStringLiteral("FrmListUnCost"), parent)
{
    g_instance = this;
    setWindowTitle(QStringLiteral("고객미수조회"));
    // The window only reads: no delete key, no notice on an empty list, and no row action on
    // double-click or Enter.
    m_opt.keyDelete = false;
    m_opt.notifyEmpty = false;
    m_opt.enterInSearchQueries = false;
    m_opt.dblClick = RowAction::None;
    m_opt.enterKey = RowAction::None;
    m_opt.userColAction = true;
    buildControls();
    resize(TwipsToPixelsX(15300, this), TwipsToPixelsY(9195, this));
    setMinimumSize(TwipsToPixelsX(4635, this), TwipsToPixelsY(5000, this));
    Form_Load(false);
    tabChain({htDate, btnExcel, btnClose, htData, btnCharge, chkZero, btnQuery, btnPrint, spList});
    LoadFormIni(this, false, QString());
    htDate->ThisYear();
    htData->setText(QString());
    RefreshUnCostReport();
}

FrmListUnCost::~FrmListUnCost() = default;

void FrmListUnCost::buildControls()
{
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("조 회 기 간 : "), this));
    htDate = new HCTerm(this);
    htDate->setObjectName(QStringLiteral("htDate"));
    top->addWidget(htDate);
    top->addStretch();
    btnExcel = barButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), this);
    btnClose = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this);
    top->addWidget(btnExcel);
    top->addWidget(btnClose);
    btnSel->hide();

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("거래처검색 : "), this));
    htData->setIMEMode(10);
    htData->setFixedWidth(TwipsToPixelsX(2100, this));
    bottom->addWidget(htData);
    btnCharge = new QPushButton(QStringLiteral("…"), this);
    btnCharge->setObjectName(QStringLiteral("btnCharge"));
    btnCharge->setAutoDefault(false);
    btnCharge->setFixedSize(TwipsToPixelsX(330, this), TwipsToPixelsY(330, this));
    bottom->addWidget(btnCharge);
    bottom->addSpacing(TwipsToPixelsX(200, this));
    chkZero = new QCheckBox(QStringLiteral("총미수가 0인고객 안보기"), this);
    chkZero->setObjectName(QStringLiteral("chkZero"));
    bottom->addWidget(chkZero);
    bottom->addStretch();
    btnQuery = barButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), this);
    btnPrint = barButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "), this);
    bottom->addWidget(btnQuery);
    bottom->addWidget(btnPrint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->addWidget(spList, 1);

    connect(btnCharge, &QPushButton::clicked, this, &FrmListUnCost::LookupCustomer);
    // Key 13 (Enter) in the customer box starts a lookup. Setting key to 0 keeps the box from
    // handling it any further.
    connect(htData, &HCText::KeyPress, this, [this](int &key) {
        if (key == 13) {
            key = 0;
            LookupCustomer();
        }
    });
    // The zero filter lives in the SQL, so toggling the box must re-run the query.
    connect(chkZero, &QCheckBox::clicked, this, [this] { RefreshUnCostReport(); });
    // Saves the width of every column in the reported range, col1 through col2 inclusive.
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });
}

void FrmListUnCost::InitSpread()
{
    // Both tables are indexed by column minus 1, because grid columns start at 1.
    static const char *const headers[] = {"고객명",   "전화",     "전기이월", "통판매", "시설자재",
                                          "일반수금", "체적판매", "체적수금", "현미수"};
    static const double widths[] = {22.25, 12.83, 11.83, 11.83, 11.83, 11.83, 11.83, 11.83, 11.83};
    spList->SetMaxCols(kCols);
    for (int c = 1; c <= kCols; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    // Only the seven money columns get number formatting with the amount decimals.
    for (int c = colCarried; c <= colBalance; ++c)
        SetNumberCell(spList, c, int(g_lAmountDecimals), true, -1, true, false);
    spList->SetCol(colCarried);
    spList->SetRow(-1);
    spList->SetForeColor(QColor(0, 0, 255));
}

QString FrmListUnCost::ListSql(QVariantList &values) const
{
    // The totals are cleared at the start of each refresh. m_total is mutable because this
    // override is const.
    for (Money &m : m_total)
        m = Money();
    // The list is filtered by customer only when the box has text. The code comes from the tag
    // that LookupCustomer sets.
    const bool onlyCode = !htData->Text().isEmpty();
    return UnCostReportSql(htDate->Text1(), htDate->Text2(), onlyCode, htData->Tag().toLongLong(),
                           chkZero->isChecked(), values);
}

void FrmListUnCost::FillRow(int row, const Recordset &rs, int r)
{
    spList->SetText(colName, row, rs.value(r, fName).toString());
    spList->SetText(colTel, row, rs.value(r, fTel).toString());
    // v[0] to v[5] follow fCarried to fMeteredIn, and v[6] is the balance. For example, carried
    // 50,000, gas 30,000, facilities 0, received 20,000, metered 10,000 and metered collections
    // 10,000 give 60,000.
    Money v[7];
    for (int i = 0; i < 6; ++i)
        v[i] = MoneyField(rs, r, fCarried + i);
    v[6] = v[0] + v[1] + v[2] - v[3] + v[4] - v[5];
    for (int i = 0; i < 7; ++i) {
        PutMoney(spList, colCarried + i, row, v[i]);
        m_total[i] += v[i];
    }
}

void FrmListUnCost::AfterRefresh()
{
    int rows = spList->MaxRows();
    // An empty grid can mean the zero filter removed every row. In that case a total row of zeros
    // is still wanted.
    if (rows == 0) {
        // With zero balances hidden the total row still stands when there
        // are customers at all; without customers the grid stays empty.
        if (!chkZero->isChecked())
            return;
        const bool onlyCode = !htData->Text().isEmpty();
        QVariantList values;
        QString sql = QStringLiteral("SELECT COUNT(*) FROM custom WHERE code <> 1");
        if (onlyCode) {
            sql += QStringLiteral(" AND code = ?");
            values << htData->Tag().toLongLong();
        }
        // Customers that could not be counted get no total row.
        const Read<QVariant> customers = GetValue(sql, values);
        if (customers.failed() || customers.value().toLongLong() == 0)
            return;
    }
    // The total row goes below the data rows. MaxRows is read again to get its row number. When no
    // data rows were filled, m_total still holds the zeros set in ListSql.
    AddTotalRow(spList, colName, true, QStringLiteral("[합 계]"), kSprTotalBack);
    rows = spList->MaxRows();
    for (int i = 0; i < 7; ++i)
        PutMoney(spList, colCarried + i, rows, m_total[i]);
}

void FrmListUnCost::LookupCustomer()
{
    // The tag is cleared before the search, so a failed lookup leaves no earlier customer code
    // attached to the box.
    htData->setTag(QString());
    const QString typed = htData->Text();
    const Read<QString> found =
        SearchMaster(QStringLiteral("custom"), typed, SearchPartner, -1, true, 0);
    // Customers that could not be read are no answer (the busy message said
    // so): what was typed stays, and nothing is called unregistered.
    if (found.failed())
        return;
    htData->setText(found.value());
    htData->setTag(QString::number(SearchResult.SelCode));
    // A SelCode of 0 means nothing was chosen. An empty box then ends silently, and only typed
    // text gets the not-registered message.
    if (SearchResult.SelCode != 0) {
        RefreshUnCostReport();
        return;
    }
    if (!typed.isEmpty())
        MsgPlain(QStringLiteral("등록된 거래처가 아닙니다.  "));
}

void FrmListUnCost::closeEvent(QCloseEvent *event)
{
    // Saves the form settings before the base class handles the close.
    SaveFormIni(this, QString());
    RegisterList::closeEvent(event);
}
