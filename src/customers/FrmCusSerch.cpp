/*
 * Runs a picker list of trade partners: customers when g_FormValue is nonzero, suppliers when it
 * is zero. ListSql builds the query from the kind option, the search field and the search text,
 * and FillRow writes each result row into the grid. Choosing a row copies its columns into
 * SearchResult and accepts the dialog. The add button opens the customer or supplier dialog with
 * this list as opener, and UpdateFromDialog writes the saved record back into a row through
 * writeHandBack. The grid is queried by the opener, or when a kind option is clicked while the
 * list is shown.
 */
#include "customers/FrmCusSerch.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCustom_sub.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modTradeBalance.h"
#include "data/Money.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/Twips.h"
#include "registers/FrmBStation_sub.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Grid columns are 1-based, and kCols is 13. The columns from colCode on are hidden and carry the
// values CopyRow hands back.
enum Col {
    colMCode = 1,
    colName,
    colRep,
    colTel1,
    colStaff,
    colMemo,
    colCode,
    colStaffCode,
    colAddress,
    colTel2,
    colBalance,
    colKind,
    colStruct,
    kCols = colStruct
};

// Plain number text of a balance, without separators or trailing zeros.
QString balanceText(const Money &balance)
{
    // The dot test keeps integer zeros: a text such as 1234.5000 becomes 1234.5, 1200.0000 becomes
    // 1200, and 1200 stays as it is.
    QString text = balance.toText(4);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

FrmCusSerch::FrmCusSerch(int mode, QWidget *parent)
    : RegisterList(QStringLiteral("FrmCusSerch"), parent), g_FormValue(mode)
{
    setWindowTitle(QStringLiteral("판매처검색"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Rows are keyed by the hidden partner code. Enter and double-click both select a row.
    m_opt.keyColumn = colCode;
    m_opt.keyDelete = false;
    m_opt.keyPrintExport = false;
    m_opt.closeOnEsc = true;
    m_opt.dblClick = RowAction::SelectOrNone;
    m_opt.enterKey = RowAction::SelectOrNone;

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("검색조건:"), this));
    cmbMenu = new HCCombo(this);
    cmbMenu->setObjectName(QStringLiteral("cmbMenu"));
    cmbMenu->setFixedWidth(TwipsToPixelsX(1410, this));
    top->addWidget(cmbMenu);
    htData->setIMEMode(10);
    top->addWidget(htData, 1);
    btnRecAdd = barButton(QStringLiteral("btnRecAdd"), QStringLiteral("추가 F2"), this);
    btnClose = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this);
    top->addWidget(btnRecAdd);
    top->addWidget(btnClose);

    auto *second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("검색구분:"), this));
    const QString kinds[] = {QStringLiteral("전체"), QStringLiteral("일반판매"),
                             QStringLiteral("체적판매")};
    for (int i = 0; i < 3; ++i) {
        optKind[i] = new QRadioButton(kinds[i], this);
        optKind[i]->setObjectName(QStringLiteral("optKind_%1").arg(i));
        second->addWidget(optKind[i]);
        connect(optKind[i], &QRadioButton::clicked, this, [this] {
            // Clicking re-queries only while the list is shown, so kind changes made before
            // showing do not query.
            if (isVisible())
                Refresh_Sheet();
        });
    }
    second->addStretch();
    btnQuery = barButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5"), this);
    btnSel->setText(QStringLiteral("선택 &S"));
    btnSel->setFixedSize(btnQuery->size());
    second->addWidget(btnQuery);
    second->addWidget(btnSel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(second);
    layout->addWidget(spList, 1);
    resize(TwipsToPixelsX(10200, this), TwipsToPixelsY(6600, this));

    FormInit(this, true);
    LoadFormIni(this, false, QString());
    // The list is queried by its opener, never at loading.
    Form_Load(false);
    tabChain({cmbMenu, htData, btnRecAdd, btnClose, optKind[0], optKind[1], optKind[2], btnQuery,
              btnSel, spList});
    InitCmb();
    // The supplier query ignores the kind options, so they are disabled in supplier mode and stay
    // at "all".
    if (g_FormValue == 0) {
        optKind[1]->setEnabled(false);
        optKind[2]->setEnabled(false);
    }
    optKind[0]->setChecked(true);
    // Always a picker.
    btnSel->setEnabled(true);
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });
}

void FrmCusSerch::InitSheet()
{
    static const char *const headers[] = {
        "관리코드",   "상호", "대표자성명", "전화번호1",  "담당자명",     "메모",    "구매소코드",
        "담당자코드", "주소", "전화2",      "미수금합계", "일반체적여부", "건물코드"};
    // Widths are set only for the six visible columns.
    static const double widths[] = {9.58, 23.12, 8.75, 11.83, 12, 17.25};
    spList->SetMaxCols(kCols);
    for (int c = 1; c <= kCols; ++c)
        spList->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
    for (int c = 1; c <= 6; ++c)
        spList->SetColWidth(c, widths[c - 1]);
    for (int c = colCode; c <= kCols; ++c)
        spList->SetColHidden(c, true);
    // The shadow colour tells the customer mode from the supplier mode.
    spList->SetShadowColor(g_FormValue != 0 ? QColor(185, 220, 185) : QColor(242, 201, 195));
}

// The supplier dialog for a new supplier, with opener as its opener; its
// save tells the opener. False when there is no supplier dialog to open.
bool FrmCusSerch::OpenSupplierDialog(QWidget *parent, RegisterOpener *opener, const QString &name,
                                     bool hideContinue)
{
    // The dialog runs modally on the stack, and its save reaches the opener through
    // UpdateFromDialog. The function returns true in every case.
    FrmBStation_sub dlg(parent);
    dlg.SetFormMode(1, opener, 0);
    if (hideContinue)
        dlg.chkCun->hide();
    if (!name.isEmpty())
        dlg.htField[1]->setText(name);
    dlg.exec();
    return true;
}

void FrmCusSerch::InitCmb()
{
    cmbMenu->Clear();
    for (const char *field :
         {"전체", "거래처명", "대표자명", "관리코드", "전화번호", "담당자", "메모"})
        cmbMenu->AddItem(QString::fromUtf8(field));
    // Entry 0 is the "all" search, which ListSql takes for any field name it does not match.
    cmbMenu->setListIndex(0);
    htData->setText(QString());
}

QString FrmCusSerch::ListSql(QVariantList &values) const
{
    const bool customers = g_FormValue != 0;
    // Customers use the sale balance and suppliers the purchase balance.
    const int tradeMode = customers ? TradeSale : TradeBuy;
    // The balance sums only the listed partners' rows, each through the
    // index that starts with the partner column.
    const QString balance = PartnerBalanceUnitsSql(tradeMode, QStringLiteral("c"));
    QString sql;
    if (customers) {
        // The customer select returns 17 values: 0 to 10 match the grid columns, and 11 to 16 are
        // volume, building code, house style, apartment name, dong and ho. Code 1, hidden,
        // non-zero-state and iselect 1 rows are left out.
        sql = QStringLiteral("SELECT c.mcode, c.company, c.sname, c.tel1, s.name, c.bigo, c.code,"
                             " s.code, c.add1 || ' ' || c.add2, c.tel2, ") +
              balance +
              QStringLiteral(", c.volume, c.f_struct, c.hstyle, c.aptname, c.dong, c.ho"
                             " FROM custom AS c LEFT JOIN local_user AS s ON s.code = c.f_staff"
                             " WHERE c.code <> 1 AND c.hidden = 0 AND c.istate = 0"
                             " AND c.iselect <> 1");
        if (optKind[1]->isChecked())
            sql += QStringLiteral(" AND c.volume = 0");
        else if (optKind[2]->isChecked())
            sql += QStringLiteral(" AND c.volume = 1");
    } else {
        // The supplier select fills the same 17 positions, with ikind at 11 and fixed empty values
        // for the house fields, so FillRow reads both the same way. Style 0 keeps each row's
        // company name.
        sql = QStringLiteral("SELECT c.mcode, c.company, c.sname, c.tel1, s.name, c.bigo, c.code,"
                             " s.code, c.add1 || ' ' || c.add2, c.tel2, ") +
              balance +
              QStringLiteral(", c.ikind, '', 0, '', '', ''"
                             " FROM buystation AS c LEFT JOIN local_user AS s ON s.code = c.f_staff"
                             " WHERE c.code <> 1 AND c.hidden = 0");
    }

    const QString text = htData->Text();
    // Each contains column adds a LIKE test on %text% and each equals column an equality test, all
    // joined by OR. Values are appended in the same order as the placeholders: every LIKE first,
    // then every equality. The "all" search on customers binds 11 LIKE values plus the exact
    // management code, 12 in all.
    if (!text.isEmpty()) {
        const QString field = cmbMenu->Text();
        QStringList contains;
        QStringList equals;
        // A name search also matches a flat's apartment name, dong or ho, but only by exact
        // equality.
        if (field == QStringLiteral("거래처명")) {
            contains << QStringLiteral("c.company");
            if (customers)
                equals << QStringLiteral("c.aptname") << QStringLiteral("c.dong")
                       << QStringLiteral("c.ho");
        } else if (field == QStringLiteral("대표자명")) {
            contains << QStringLiteral("c.sname");
        } else if (field == QStringLiteral("관리코드")) {
            contains << QStringLiteral("c.mcode");
        } else if (field == QStringLiteral("전화번호")) {
            contains << QStringLiteral("c.tel1") << QStringLiteral("c.tel2")
                     << QStringLiteral("c.tel3") << QStringLiteral("c.tel4");
        } else if (field == QStringLiteral("담당자")) {
            contains << QStringLiteral("s.name");
        } else if (field == QStringLiteral("메모")) {
            contains << QStringLiteral("c.bigo");
        } else {
            contains << QStringLiteral("c.company") << QStringLiteral("c.sname");
            if (customers)
                contains << QStringLiteral("c.aptname") << QStringLiteral("c.dong")
                         << QStringLiteral("c.ho");
            equals << QStringLiteral("c.mcode");
            contains << QStringLiteral("c.tel1") << QStringLiteral("c.tel2")
                     << QStringLiteral("c.tel3") << QStringLiteral("c.tel4")
                     << QStringLiteral("c.bigo") << QStringLiteral("s.name");
        }
        QStringList parts;
        for (const QString &column : contains) {
            parts << column + QStringLiteral(" LIKE ?");
            values << QStringLiteral("%") + text + QStringLiteral("%");
        }
        for (const QString &column : equals) {
            parts << column + QStringLiteral(" = ?");
            values << text;
        }
        sql += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    sql += customers ? QStringLiteral(" ORDER BY c.company, c.aptname, c.code")
                     : QStringLiteral(" ORDER BY c.mcode, c.company, c.code");
    return sql;
}

void FrmCusSerch::FillRow(int row, const Recordset &rs, int r)
{
    const QVector<QVariant> &v = rs.row(r);
    // A nonzero house style shows the flat as apartment name, dong and ho joined by spaces, for
    // example "Hill 3 405", instead of the company name.
    const bool flat = v[13].toInt() != 0;
    spList->SetText(colMCode, row, v[0].toString());
    spList->SetText(colName, row,
                    flat ? v[14].toString() + QLatin1Char(' ') + v[15].toString() +
                               QLatin1Char(' ') + v[16].toString()
                         : v[1].toString());
    // Columns 3 to 10 take select values 2 to 9 in the same order: representative, phone 1, staff
    // name, memo, code, staff code, address, phone 2.
    for (int c = colRep; c <= colTel2; ++c)
        spList->SetText(c, row, v[c - 1].toString());
    spList->SetText(colBalance, row, balanceText(MovementFromField(v[10])));
    spList->SetText(colKind, row, v[11].toString());
    spList->SetText(colStruct, row, v[12].toString());
}

void FrmCusSerch::CopyRow(int row)
{
    const auto text = [this, row](int c) { return SpreadGetText(spList, c, row); };
    SearchResult.SelName = text(colName);
    SearchResult.SelCode = qint64(text(colCode).toDouble());
    SearchResult.SelMCode = text(colMCode);
    SearchResult.SelStaffName = text(colStaff);
    SearchResult.SelStaffCode = text(colStaffCode);
    SearchResult.SelAddress = text(colAddress);
    SearchResult.SelTel1 = text(colTel1);
    SearchResult.SelTel2 = text(colTel2);
    SearchResult.SelKind = int(text(colKind).toDouble());
    SearchResult.SelBalance = text(colBalance).toDouble();
    SearchResult.SelMemo = text(colMemo);
    SearchResult.SelStruct = qint64(text(colStruct).toDouble());
}

void FrmCusSerch::SelectRow()
{
    const int row = spList->ActiveRow();
    // Header row 0 and positions with no row are ignored, and the dialog stays open.
    if (row < 1 || row > spList->MaxRows())
        return;
    CopyRow(row);
    accept();
}

void FrmCusSerch::AddPartner()
{
    if (g_FormValue != 0) {
        FrmCustom_sub dlg(this);
        // The dialog's struct button is disabled, and this list is the opener, so a saved customer
        // comes back through UpdateFromDialog.
        dlg.g_iSelect = 2;
        dlg.lblMsg->show();
        dlg.btnStruct->setEnabled(false);
        dlg.SetFormMode(1, this, 0, 0);
        dlg.exec();
        return;
    }
    OpenSupplierDialog(this, this, QString(), false);
}

void FrmCusSerch::UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom)
{
    // The dialog's type decides the hand-back. Any dialog that is not a customer dialog goes to
    // UpdateBuy, which ignores dialogs that are not supplier dialogs.
    if (auto *customer = qobject_cast<FrmCustom_sub *>(dlg))
        UpdateCus(dlg, eUpdateMode, iTom, customer->kind());
    else
        UpdateBuy(dlg, eUpdateMode, iTom);
}

int FrmCusSerch::writeHandBack(int eUpdateMode, const std::function<QString(int)> &box,
                               HCCombo *staff, qint64 iTom, const QString &name)
{
    // When handBackRow gives no row, nothing is written and 0 is returned so the caller stops as
    // well.
    const int row = handBackRow(eUpdateMode);
    if (row < 1)
        return 0;
    // Both dialogs are read with the same box numbers: 0 code, 5 and 6 phones, 9 to 11 address, 12
    // balance, 19 memo.
    spList->SetText(colMCode, row, box(0));
    spList->SetText(colName, row, name);
    spList->SetText(colTel1, row, box(5));
    spList->SetText(colStaff, row, staff->Text());
    spList->SetText(colMemo, row, box(19));
    spList->SetText(colCode, row, QString::number(iTom));
    spList->SetText(colStaffCode, row, staff->Text2());
    // The address joins three boxes with spaces, like the query's add1 || ' ' || add2.
    spList->SetText(colAddress, row,
                    box(9) + QLatin1Char(' ') + box(10) + QLatin1Char(' ') + box(11));
    spList->SetText(colTel2, row, box(6));
    spList->SetText(colBalance, row, box(12));
    return row;
}

void FrmCusSerch::UpdateCus(RegisterDialog *Frm, int eUpdateMode, qint64 iTom, int iHouse)
{
    auto *dlg = qobject_cast<FrmCustom_sub *>(Frm);
    if (!dlg)
        return;
    const auto box = [dlg](int i) { return dlg->htField[i]->Text(); };
    // A house customer is named from boxes 1 to 3 joined by spaces, matching FillRow's flat name.
    // Only a non-house customer gets a representative from box 3.
    const QString name =
        iHouse != 0 ? box(1) + QLatin1Char(' ') + box(2) + QLatin1Char(' ') + box(3) : box(1);
    const int row = writeHandBack(eUpdateMode, box, dlg->cmbStaff, iTom, name);
    if (row < 1)
        return;
    if (iHouse == 0)
        spList->SetText(colRep, row, box(3));
    spList->SetText(colKind, row,
                    dlg->optVolume[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The building column is written as 1 for every customer hand-back.
    spList->SetText(colStruct, row, QStringLiteral("1"));
}

void FrmCusSerch::UpdateBuy(RegisterDialog *Frm, int eUpdateMode, qint64 iTom)
{
    auto *dlg = qobject_cast<FrmBStation_sub *>(Frm);
    if (!dlg)
        return;
    const auto box = [dlg](int i) { return dlg->htField[i]->Text(); };
    const int row = writeHandBack(eUpdateMode, box, dlg->cmbStaff, iTom, box(1));
    if (row < 1)
        return;
    spList->SetText(colRep, row, box(3));
    // The purchase kind chooses the products offered for the supplier: a new
    // one picked at once carries its own, as a queried row does.
    spList->SetText(colKind, row, QString::number(qMax(0, dlg->cmbKind->ListIndex())));
}
