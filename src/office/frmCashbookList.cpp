/*
 * A modal search window over the cash book: it lists the entries dated between two pickers,
 * narrowed by account text, detail text, an income/outlay/all choice and a section or settlement
 * type, sorted by account and date, with a subtotal per account and a grand total. The constructor
 * builds the controls, fills the filter lists and runs the first query, and Refresh (button or F5)
 * reruns it. Print preview (F7) and Excel export (F8) work from the grid as shown. F5, F7 and F8
 * reach the window through an application-wide event filter installed last and removed in the
 * destructor, and the window layout is saved on closing only when it was moved or resized.
 */
#include "office/frmCashbookList.h"

#include "controls/FrmEasyDate.h"
#include "controls/HCText.h"
#include "controls/modExcel_sp.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modTradeBalance.h"
#include "office/modCashBook.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"
#include "printing/cFpPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Dates go out as yyyy-MM-dd, the form the query compares sDate against and the form exchanged
// with the date-range dialog.
QString dateText(const QDateEdit *box)
{
    return box->date().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

frmCashbookList::frmCashbookList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCashbookList"));
    setWindowTitle(QStringLiteral("현금출납 조회"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);
    resize(TwipsToPixelsX(11175), TwipsToPixelsY(9765));
    setMinimumSize(TwipsToPixelsX(5000), TwipsToPixelsY(5000));

    auto *layout = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlSearch"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    // Buttons do not take Enter as their default action, so Enter in a filter field presses no
    // button by itself.
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFixedSize(TwipsToPixelsX(1125, this), TwipsToPixelsY(375, this));
        return b;
    };

    auto *dates = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        DTPicker[i] = new QDateEdit(panel);
        DTPicker[i]->setObjectName(QStringLiteral("DTPicker%1").arg(i));
        DTPicker[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        DTPicker[i]->setCalendarPopup(true);
    }
    cmdAdvn = new QToolButton(panel);
    cmdAdvn->setObjectName(QStringLiteral("cmdAdvn"));
    cmdAdvn->setText(QStringLiteral("…"));
    dates->addWidget(DTPicker[0]);
    dates->addWidget(cmdAdvn);
    dates->addWidget(DTPicker[1]);
    grid->addWidget(new QLabel(QStringLiteral("검색일자 : "), panel), 0, 0);
    grid->addLayout(dates, 0, 1);

    cmbAcnt = new QComboBox(panel);
    cmbAcnt->setObjectName(QStringLiteral("cmbAcnt"));
    cmbAcnt->setEditable(true);
    cmbAcnt->setInsertPolicy(QComboBox::NoInsert);
    cmbAcnt->setFont(QFont(QStringLiteral("굴림"), 11));
    cmbAcnt->setMinimumWidth(TwipsToPixelsX(2000, this));
    htfield = new HCText(panel);
    htfield->setObjectName(QStringLiteral("htfield"));
    htfield->setIMEMode(10);
    auto *words = new QHBoxLayout;
    words->addWidget(new QLabel(QStringLiteral("계정:"), panel));
    words->addWidget(cmbAcnt, 1);
    words->addWidget(new QLabel(QStringLiteral("내역:"), panel));
    words->addWidget(htfield, 1);
    grid->addLayout(words, 1, 0, 1, 2);

    auto *opts = new QHBoxLayout;
    const QString optText[3] = {QStringLiteral("수입(&i)"), QStringLiteral("지출(&O)"),
                                QStringLiteral("전체(&A)")};
    for (int i = 0; i < 3; ++i) {
        optGubun[i] = new QRadioButton(optText[i], panel);
        optGubun[i]->setObjectName(QStringLiteral("optGubun%1").arg(i));
        opts->addWidget(optGubun[i]);
    }
    // "All" is the default choice, which adds no income or outlay condition to the query.
    optGubun[2]->setChecked(true);
    opts->addSpacing(12);
    opts->addWidget(new QLabel(QStringLiteral("구분:"), panel));
    cmbStlSec = new QComboBox(panel);
    cmbStlSec->setObjectName(QStringLiteral("cmbStlSec"));
    cmbStlSec->addItems({QStringLiteral("전체"), QStringLiteral("현금"), QStringLiteral("통장"),
                         QStringLiteral("카드")});
    cmbStlDtl = new QComboBox(panel);
    cmbStlDtl->setObjectName(QStringLiteral("cmbStlDtl"));
    cmbStlDtl->setMinimumWidth(TwipsToPixelsX(2000, this));
    opts->addWidget(cmbStlSec);
    opts->addWidget(cmbStlDtl);
    opts->addStretch();
    grid->addLayout(opts, 2, 0, 1, 2);

    btnView = button("btnView", QStringLiteral("조회 F5"));
    btnClose = button("btnClose", QStringLiteral("닫기 &C"));
    btnPrint = button("btnPrint", QStringLiteral("인쇄 F7"));
    btnExcel = button("btnExcel", QStringLiteral("엑셀 F8"));
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(btnView);
    top->addWidget(btnClose);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnExcel);
    grid->addLayout(top, 0, 2);
    grid->addLayout(bottom, 2, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(panel);

    spList = new SpreadGrid(this);
    spList->setObjectName(QStringLiteral("spList"));
    layout->addWidget(spList, 1);

    CommonSpreadDesign(spList, true, true, false, true, true);
    spList->SetMaxCols(6);
    const char *titles[6] = {"계정명", "일자", "구분", "내역", "수입금액", "지출금액"};
    const double widths[6] = {18.62, 10.08, 12.25, 26.5, 11.5, 11.5};
    for (int c = 1; c <= 6; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(titles[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    spList->SetColMerge(1, MergeAlways);
    spList->SetColMerge(2, MergeRestricted);
    // The shown decimals are clamped to 0..4, so a setting of 6 shows 4 and a negative one shows
    // 0.
    const int decimals = int(qBound(0L, g_lAmountDecimals, 4L));
    SetNumberCell(spList, 5, decimals, true, -1, true, false);
    SetNumberCell(spList, 6, decimals, true, -1, true, false);
    spList->SetUserResizeCol(true);

    connect(btnView, &QPushButton::clicked, this, &frmCashbookList::RefreshSheet);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint, &QPushButton::clicked, this, &frmCashbookList::btnPrint_Click);
    connect(btnExcel, &QPushButton::clicked, this, &frmCashbookList::btnExcel_Click);
    connect(cmdAdvn, &QToolButton::clicked, this, &frmCashbookList::cmdAdvn_Click);
    connect(cmbStlSec, &QComboBox::activated, this,
            [this](int index) { FillSTLDtl(cmbStlDtl, index); });
    // Each column in the resized range col1..col2 has its width stored.
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });

    // The range starts on the first of the current month and ends today, e.g. opened on the 17th
    // it covers the 1st to the 17th; the section is set to its first entry and the detail list
    // filled for it before the first query runs.
    const QDate today = Clock::today();
    DTPicker[0]->setDate(QDate(today.year(), today.month(), 1));
    LoadFormIni(this, false, QString());
    cmbStlSec->setCurrentIndex(0);
    FillSTLDtl(cmbStlDtl, 0);
    fillAccounts();
    DTPicker[1]->setDate(today);
    RefreshSheet();
    // The filter is installed only after the first query, so the F-keys act only once the window
    // is fully built.
    qApp->installEventFilter(this);
}

frmCashbookList::~frmCashbookList()
{
    qApp->removeEventFilter(this);
}

void frmCashbookList::fillAccounts()
{
    cmbAcnt->clear();
    // The leading empty item stands for no account filter.
    cmbAcnt->addItem(QString());
    Recordset rs;
    // Accounts that could not be read leave the filter at "" (every account).
    const Read<int> rows = OpenRecordset(
        rs, QStringLiteral("SELECT DISTINCT AcntName FROM cashbook ORDER BY AcntName"));
    // A failed read or an empty table leaves only the empty item.
    if (rows.failed() || rows.value() == 0)
        return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        cmbAcnt->addItem(rs.Text(QStringLiteral("AcntName")));
}

void frmCashbookList::RefreshSheet()
{
    SpreadGrid *g = spList;
    g->SetReDraw(false);
    // Clearing the rows first means a failed query leaves an empty grid rather than the previous
    // result.
    g->SetMaxRows(0);
    const int section = cmbStlSec->currentIndex();
    // An entry in the detail combo without a numeric item datum gives 0, the same as no type
    // chosen.
    const qint64 type = cmbStlDtl->currentData().toLongLong();
    QString sql = QStringLiteral("SELECT c.AcntName, c.sDate, s.name AS stlname, c.detail, ") +
                  MoneyUnitsSql(QStringLiteral("c.income")) + QStringLiteral(" AS iu, ") +
                  MoneyUnitsSql(QStringLiteral("c.outlay")) +
                  QStringLiteral(" AS ou FROM cashbook c JOIN stltypes s ON c.ctype = s.code "
                                 "WHERE c.sDate >= ? AND c.sDate <= ?");
    // Values are appended in the same order as their placeholders are added to the SQL, which the
    // binding relies on.
    QVariantList values{dateText(DTPicker[0]), dateText(DTPicker[1])};
    const QString acnt = cmbAcnt->currentText();
    if (!acnt.isEmpty()) {
        sql += QStringLiteral(" AND c.AcntName LIKE ?");
        // The account text matches anywhere in the name: "bank" finds "bank fees" as well as "old
        // bank".
        values << QStringLiteral("%") + acnt + QStringLiteral("%");
    }
    if (!htfield->Text().isEmpty()) {
        sql += QStringLiteral(" AND c.detail LIKE ?");
        values << QStringLiteral("%") + htfield->Text() + QStringLiteral("%");
    }
    // Income restricts to entries with a non-zero income, outlay to a non-zero outlay; all adds
    // nothing.
    if (optGubun[0]->isChecked())
        sql += QStringLiteral(" AND c.income <> 0");
    else if (optGubun[1]->isChecked())
        sql += QStringLiteral(" AND c.outlay <> 0");
    // A chosen type overrides the section: type 7 with section 2 filters on ctype = 7 only, while
    // type 0 with section 2 filters on s.section = 2, and section 0 adds no condition at all.
    if (type > 0) {
        sql += QStringLiteral(" AND c.ctype = ?");
        values << type;
    } else if (section > 0) {
        sql += QStringLiteral(" AND s.section = ?");
        values << section;
    }
    // Sorting by account first keeps each account's rows together, which the merged first column
    // and the per-account subtotals depend on.
    sql += QStringLiteral(" ORDER BY c.AcntName, c.sDate, c.code");
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs, sql, values);
    if (rows.failed()) {
        g->SetReDraw(true);
        return;
    }
    const int n = rows.value();
    const int decimals = int(qBound(0L, g_lAmountDecimals, 4L));
    g->SetMaxRows(n);
    // The fields by index in the order of the SELECT; amounts go into their
    // number cells exactly, rounded as they are shown (an amount at the
    // limit may round past it, and is still shown and summed).
    for (int r = 0; r < n; ++r) {
        const int row = r + 1;
        // The first four SELECT fields fill grid columns 1 to 4 as text.
        for (int c = 0; c < 4; ++c)
            g->SetText(c + 1, row, rs.text(r, c));
        const Money income = Money::fromUnits(rs.value(r, 4).toLongLong());
        const Money outlay = Money::fromUnits(rs.value(r, 5).toLongLong());
        // A zero amount leaves its cell blank rather than showing 0.
        if (!income.isZero())
            g->SetAmount(5, row, income.rounded(decimals));
        if (!outlay.isZero())
            g->SetAmount(6, row, outlay.rounded(decimals));
    }
    // The total row and its sums are added before the subtotals are inserted, with the subtotal
    // step given column 1 and the amount columns 5 and 6.
    AddTotalRow(g, 1, true, QStringLiteral("[합 계]"), kSprTotalBack);
    SetSumFormula(g, 5);
    SetSumFormula(g, 6);
    InsertSubTotal(g, 1, {5, 6}, 1, 1, 0, 1, true, 0, false, 0, false, 0, true, 0,
                   QStringLiteral("[소 계]"));
    g->SetReDraw(true);
    // An empty result gets no active cell.
    if (g->MaxRows() > 0)
        g->SetActiveCell(1, 1);
    // During construction the grid is not yet visible, so focus is only taken on later refreshes.
    if (g->isVisible())
        g->setFocus();
}

void frmCashbookList::btnPrint_Click()
{
    // With no preview object set, printing does nothing.
    if (!g_cFpPreview)
        return;
    // The subtitle carries the searched period, e.g. "( 검색기간: 2024-03-01 - 2024-03-17 )" for a
    // range from March 1st to the 17th.
    g_cFpPreview->SpreadPreview(spList, QStringLiteral("frmCashbookList"), windowTitle(), QString(),
                                QStringLiteral("( 검색기간: ") + dateText(DTPicker[0]) +
                                    QStringLiteral(" - ") + dateText(DTPicker[1]) +
                                    QStringLiteral(" )"),
                                1, 0.2, 0.2, 0.5, 0.5, true, 1, QString(), false);
}

void frmCashbookList::btnExcel_Click()
{
    ExportToExcelFile(spList, QStringLiteral("Sheet1"), true, false, false, true, true);
}

void frmCashbookList::cmdAdvn_Click()
{
    // The range dialog opens with the current pickers' dates and changes them only when it reports
    // OK.
    FrmEasyDate dlg(this);
    dlg.setText1(dateText(DTPicker[0]));
    dlg.setText2(dateText(DTPicker[1]));
    dlg.exec();
    if (!dlg.OK())
        return;
    DTPicker[0]->setDate(QDate::fromString(dlg.Text1(), QStringLiteral("yyyy-MM-dd")));
    DTPicker[1]->setDate(QDate::fromString(dlg.Text2(), QStringLiteral("yyyy-MM-dd")));
}

void frmCashbookList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the geometry at the first showing is kept, as the baseline the closing compares
    // against.
    if (!m_loadedKnown) {
        m_loadedKnown = true;
        m_loaded = geometry();
    }
}

void frmCashbookList::done(int result)
{
    // The layout is written only when the window was moved or resized.
    if (m_loadedKnown && geometry() != m_loaded)
        SaveFormIni(this, QString());
    QDialog::done(result);
}

void frmCashbookList::keyPressEvent(QKeyEvent *event)
{
    // Escape is swallowed, so it never closes the dialog through QDialog's reject.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool frmCashbookList::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees key presses for the whole application, so it acts only while this dialog is
    // the active modal window.
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == this) {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        // A key press is delivered to the focus widget and can then travel up to its parents;
        // acting only when the watched object is the focus widget (or the dialog when nothing has
        // focus) runs each shortcut once.
        if (w && (w == this || isAncestorOf(w)) && (focus ? w == focus : w == this)) {
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_F5:
                RefreshSheet();
                // Returning true consumes the key so the focused control never sees F5, F7 or F8.
                return true;
            case Qt::Key_F7:
                btnPrint_Click();
                return true;
            case Qt::Key_F8:
                btnExcel_Click();
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
