/*
 * Lists the products in table progas joined with their group, filtered by section (0, 1, or 2 for
 * all), by one group of that section and by part of a name; ListSql builds the query and FillRow
 * writes each row into eleven columns, the last three (code, kind, raw tax flag) hidden. The
 * RegisterList base is given the SQL, the row filler, the delete statement and the reference
 * checks through overrides. setKind and InitCmb keep the section, the group filter and the list in
 * step, and m_filling stops the filter's Click from reloading while the code changes it. Adding
 * and editing open FrmProGas_Sub modally, whose saved values return through UpdateFromDialog into
 * the same columns; SelectRow passes a chosen row back through SearchResult and closes.
 */
#include "registers/FrmProGas.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/Twips.h"
#include "registers/FrmGroup.h"
#include "registers/FrmProGas_Sub.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

FrmProGas::FrmProGas(QWidget *parent) : RegisterList(QStringLiteral("FrmProGas"), parent)
{
    setWindowTitle(QStringLiteral("가스/시설/자재"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(10695), TwipsRect(0, 0, 0, 7950).height());

    // Column 9 is the hidden product code.
    m_opt.keyColumn = 9;
    m_opt.focusGridAfterQuery = true;
    m_opt.dblClick = RowAction::SelectOrNone;
    m_opt.enterKey = RowAction::SelectOrNone;
    m_opt.deleteNoRowText = QStringLiteral("삭제할 자료를 선택하세요.   ");

    auto *label = new QLabel(QStringLiteral("검색조건:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(TwipsRect(225, 90, 900, 300));
    cmbGroup = new HCCombo(this);
    cmbGroup->setObjectName(QStringLiteral("cmbGroup"));
    cmbGroup->setGeometry(TwipsRect(1125, 45, 1590, 330));
    btnGroup = stripButton(QStringLiteral("btnGroup"), QStringLiteral("그룹설정    "), this, 2745,
                           45, 1035);
    QFont bold = btnGroup->font();
    bold.setBold(true);
    btnGroup->setFont(bold);
    htData->setGeometry(TwipsRect(3825, 45, 1995, 330));
    htData->setIMEMode(10);
    btnSel->setGeometry(TwipsRect(6075, 45, 1125, 375));
    btnPrint = stripButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "), this, 7245, 45);
    btnExcel = stripButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), this, 8415, 45);
    btnClose =
        stripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this, 9585, 45);
    auto *label2 = new QLabel(QStringLiteral("검색구분:"), this);
    label2->setGeometry(TwipsRect(225, 540, 900, 300));
    const char *kinds[] = {"가스", "시설/자재", "전체"};
    const int kindLeft[] = {1125, 2145, 3465};
    for (int i = 0; i < 3; ++i) {
        optKind[i] = new QRadioButton(QString::fromUtf8(kinds[i]), this);
        optKind[i]->setObjectName(QStringLiteral("optKind_%1").arg(i));
        optKind[i]->setGeometry(TwipsRect(kindLeft[i], 525, i == 1 ? 1300 : 1000, 330));
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { setKind(i); });
    }
    btnQuery =
        stripButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), this, 6075, 495);
    btnRecAdd =
        stripButton(QStringLiteral("btnRecAdd"), QStringLiteral("추가 F2  "), this, 7245, 495);
    btnRecEdit =
        stripButton(QStringLiteral("btnRecEdit"), QStringLiteral("수정 &E   "), this, 8415, 495);
    btnRecDel =
        stripButton(QStringLiteral("btnDelete"), QStringLiteral("삭제 F4  "), this, 9585, 495);
    btnRecDel->setStyleSheet(QStringLiteral("color: red;"));
    spList->setGeometry(TwipsRect(45, 990, 10605, 6915));

    connect(btnGroup, &QPushButton::clicked, this, [this] { GroupSetup(); });
    connect(cmbGroup, &HCCombo::Click, this, [this] {
        // Index changes made by InitCmb and setKind set m_filling, so they do not trigger a reload
        // here.
        if (m_filling)
            return;
        Refresh_Sheet();
        SafeSetFocus(htData);
    });
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        // Each column in the changed range has its width saved.
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });

    FormInit(this, true);
    LoadFormIni(this, false, QString());
    Form_Load(false);
    // m_section still starts at 0 here, so the gas groups are loaded and listed first; setKind(2)
    // then moves to all sections and lists again.
    InitCmb();
    optKind[2]->setChecked(true);
    setKind(2);
    btnSel->setEnabled(false);
    htData->clear();
}

void FrmProGas::InitSheet()
{
    spList->SetMaxCols(11);
    const char *heads[] = {"그룹", "품명", "용량/규격", "단위",         "매입가",          "매출가",
                           "과세", "메모", "code",      "가스자재구분", "과세인지면세인지"};
    const double widths[] = {9.58, 14, 7.75, 7.87, 10, 10.08, 4.87, 17.37, 8, 11.33, 8};
    for (int c = 1; c <= 11; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    for (int c : {9, 10, 11})
        spList->SetColHidden(c, true);
    // Neighbouring rows of the same group can merge their group cells, since the list is ordered
    // by group.
    spList->SetColMerge(1, MergeRestricted);
    for (int c : {5, 6})
        SetNumberCell(spList, c, int(g_lAmountDecimals), true, -1, true, false);
}

void FrmProGas::InitCmb()
{
    Recordset rs;
    // Groups that could not be read: the filter and the list stay as they
    // were, after the one box.
    if (OpenRecordset(rs,
                      QStringLiteral("SELECT sgroup, code FROM groups WHERE isection = ? AND "
                                     "code <> 1 ORDER BY code"),
                      {m_section})
            .failed())
        return;
    // The list is refreshed once, after filling, not on each index change.
    m_filling = true;
    cmbGroup->Clear();
    cmbGroup->AddItem(QStringLiteral("전체"));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        cmbGroup->AddItem(rs.Text(QStringLiteral("sgroup")), -1, rs.Text(QStringLiteral("code")));
    cmbGroup->setListIndex(0);
    m_filling = false;
    // A refilled filter stands on "전체": the list follows it.
    Refresh_Sheet();
    SafeSetFocus(htData);
}

void FrmProGas::setKind(int kind)
{
    m_section = kind;
    optKind[kind]->setChecked(true);
    // With all sections there is no single group to filter by, so the filter is reset to its first
    // entry and disabled.
    if (kind == 2) {
        m_filling = true;
        cmbGroup->setListIndex(0);
        m_filling = false;
        cmbGroup->setEnabled(false);
        Refresh_Sheet();
    } else {
        cmbGroup->setEnabled(true);
        // InitCmb reloads the groups of the chosen section and refreshes the list itself.
        InitCmb();
    }
}

QString FrmProGas::ListSql(QVariantList &values) const
{
    QString sql = QStringLiteral(
        "SELECT g.sgroup, p.sname, p.isize, p.iea, p.incost, p.outcost, p.staxlist, p.bigo, "
        "p.code, p.gubun FROM progas AS p JOIN groups AS g ON p.f_group = g.code "
        "WHERE p.gubun <> 2");
    // Example: section 0 with the third group chosen and "A" typed binds {0, code of that group,
    // "%A%"}.
    if (m_section != 2) {
        sql += QStringLiteral(" AND g.isection = ?");
        values << m_section;
    }
    if (cmbGroup->ListIndex() > 0) {
        sql += QStringLiteral(" AND p.f_group = ?");
        // Index 0 is the "all" entry; later entries carry the group code as their second value.
        values << qint64(cmbGroup->Text2().toDouble());
    }
    if (!htData->Text().isEmpty()) {
        sql += QStringLiteral(" AND p.sname LIKE ?");
        values << QStringLiteral("%") + htData->Text() + QStringLiteral("%");
    }
    // Rows with gubun 2 are always left out by the WHERE above.
    return sql + QStringLiteral(" ORDER BY g.isection, g.sgroup, p.code, p.sname");
}

void FrmProGas::FillRow(int row, const Recordset &rs, int r)
{
    // Query columns 0 to 5 (group, name, size, unit, purchase and sale price) go to grid columns 1
    // to 6.
    for (int c = 0; c < 6; ++c)
        spList->SetText(c + 1, row, rs.value(r, c).toString());
    const int tax = rs.value(r, 6).toInt();
    // The tax flag is shown as text in column 7 and kept raw in hidden column 11; 0 means
    // tax-exempt and any other value taxed.
    spList->SetText(7, row, tax == 0 ? QStringLiteral("면세") : QStringLiteral("과세"));
    spList->SetText(8, row, rs.value(r, 7).toString());
    spList->SetText(9, row, rs.value(r, 8).toString());
    spList->SetText(10, row, rs.value(r, 9).toString());
    spList->SetText(11, row, QString::number(tax));
}

QString FrmProGas::DeleteSql() const
{
    return QStringLiteral("DELETE FROM progas WHERE code = ?");
}

bool FrmProGas::CheckReferences(const QVariant &key)
{
    // The sale table is checked only after the purchase table passes.
    return ReferenceFree(QStringLiteral("buy"), QStringLiteral("f_progas"), key,
                         QStringLiteral("매입내역")) &&
           ReferenceFree(QStringLiteral("sale"), QStringLiteral("f_progas"), key,
                         QStringLiteral("매출내역"));
}

QString FrmProGas::deleteFailedText(const QVariant &key) const
{
    return QStringLiteral("코드[") + key.toString() +
           QStringLiteral("]에 해당하는 자료를 삭제 할 수 없습니다.");
}

void FrmProGas::AddRecord()
{
    FrmProGas_Sub dlg(this);
    // Section 2 is passed as it stands; SetFormMode treats any value other than 1 as gas.
    dlg.SetFormMode(1, this, 0, m_section);
    if (!optKind[0]->isEnabled() || !optKind[1]->isEnabled()) {
        dlg.optKind[0]->setEnabled(false);
        dlg.optKind[1]->setEnabled(false);
    }
    // The filter's first entry is "all", so its index is one more than the same group's index in
    // the dialog, whose list has no such entry.
    if (cmbGroup->ListIndex() > 0)
        dlg.cmbGroup->setListIndex(cmbGroup->ListIndex() - 1);
    else if (dlg.cmbGroup->ListCount() > 0)
        dlg.cmbGroup->setListIndex(0);
    dlg.exec();
}

void FrmProGas::EditRecord()
{
    const QVariant key = activeKey();
    if (keyMissing(key)) {
        MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        SafeSetFocus(spList);
        return;
    }
    FrmProGas_Sub dlg(this);
    // The product's kind comes from hidden column 10, so the dialog opens on the right section
    // even when all are listed.
    dlg.SetFormMode(2, this, key.toLongLong(), spList->GetText(10, spList->ActiveRow()).toInt());
    dlg.exec();
}

void FrmProGas::SelectRow()
{
    const int row = spList->ActiveRow();
    if (spList->MaxRows() < 1 || row < 1 || row > spList->MaxRows())
        return;
    SearchResult.SelProdName = spList->GetText(2, row) + QLatin1Char(' ') + spList->GetText(3, row);
    SearchResult.SelProdUnit = spList->GetText(4, row);
    // A nonzero g_FormValue hands back the sale price from column 6, otherwise the purchase price
    // from column 5.
    SearchResult.SelProdPrice = spList->GetText(g_FormValue != 0 ? 6 : 5, row).toDouble();
    SearchResult.SelProdCode = qint64(spList->GetText(9, row).toDouble());
    SearchResult.SelProdGubun = spList->GetText(10, row).toInt();
    SearchResult.SelProdTax = spList->GetText(11, row).toInt();
    // Accepting closes the list with SearchResult filled.
    accept();
}

void FrmProGas::GroupSetup()
{
    // Groups belong to one section, so the all-sections view has none to set up.
    if (m_section == 2) {
        MsgInfo(QStringLiteral("가스 혹은 시설/자재를 선택하여주십시요."));
        return;
    }
    FrmGroup groups(this);
    groups.setSection(m_section);
    groups.exec();
    // Groups may have been added, renamed or deleted, so the filter is rebuilt, which also resets
    // it to all and reloads the list.
    InitCmb();
}

void FrmProGas::UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom)
{
    if (auto *product = qobject_cast<FrmProGas_Sub *>(dlg))
        UpdatisProGas(product, eUpdateMode, iTom);
}

void FrmProGas::UpdatisProGas(FrmProGas_Sub *Frm, int eUpdateMode, qint64 iTom)
{
    // The returned row is where the dialog's values are written, in the column layout FillRow
    // uses.
    const int row = handBackRow(eUpdateMode, 1);
    spList->SetText(1, row, Frm->cmbGroup->Text());
    for (int c = 0; c < 5; ++c)
        spList->SetText(c + 2, row, Frm->htField[c]->Text());
    spList->SetText(7, row, Frm->cmbTax->Text());
    spList->SetText(8, row, Frm->htField[5]->Text());
    spList->SetText(9, row, QString::number(iTom));
    spList->SetText(10, row,
                    Frm->optKind[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // An unselected tax combo is stored as 0, matching the clamping used when saving.
    spList->SetText(11, row, QString::number(qMax(0, Frm->cmbTax->ListIndex())));
}
