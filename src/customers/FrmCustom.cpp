/*
 * Runs the customer register window: a grid of customers narrowed by kind (ordinary or
 * multi-household building), building, volume-sale kind, stopped state and a search field with
 * text, plus a panel of details for the active customer below the grid. The constructor builds the
 * controls, restores the panel state and form layout, fills the building combo and then calls
 * selectKind(0), which sets headers, fills the search menu and refreshes once. A refresh takes its
 * query and bound values from ListSql and writes each record through FillRow; AfterRefresh and the
 * grid's LeaveCell then fill the detail panel from the database. Dialog results come back through
 * UpdateFromDialog into UpdatisCustom, which writes the grid row and the panel straight from the
 * dialog's fields. The m_switching flag keeps cmbStruct's Click from refreshing while the code
 * itself changes that combo.
 */
#include "customers/FrmCustom.h"

#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCStruct.h"
#include "customers/FrmCustom_sub.h"
#include "data/AppState.h"
#include "data/modDBMS_comn.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Set by the constructor; being a QPointer it turns null once the window is destroyed, so
// instance() then returns nullptr.
QPointer<FrmCustom> g_instance;

// Grid columns, numbered from 1 because row 0 is the header row. kCols equals colCode, so the
// hidden customer code is always the last of the 11 columns.
enum Col {
    colMCode = 1,
    colName,
    colShort,
    colRep,
    colVolume,
    colState,
    colTel1,
    colTel2,
    colOutcost,
    colMemo,
    colCode,
    kCols = colCode
};

// A framed label used for both halves of the detail panel: raised for a caption, sunken for its
// value, at least 330 twips high.
QLabel *panel(const QString &caption, QWidget *parent, bool raised)
{
    auto *label = new QLabel(caption, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(raised ? QFrame::Raised : QFrame::Sunken);
    label->setMinimumHeight(TwipsToPixelsY(330, parent));
    return label;
}
} // namespace

FrmCustom *FrmCustom::instance()
{
    return g_instance.data();
}

// The window keys its rows by the hidden code column; a double-click edits the row, Enter does
// nothing and Esc closes.
FrmCustom::FrmCustom(QWidget *parent) : RegisterList(QStringLiteral("FrmCustom"), parent)
{
    g_instance = this;
    setWindowTitle(QStringLiteral("판매처관리"));
    m_opt.keyColumn = colCode;
    m_opt.notifyEmpty = true;
    m_opt.dblClick = RowAction::Edit;
    m_opt.enterKey = RowAction::None;
    m_opt.closeOnEsc = true;
    buildControls();
    resize(TwipsToPixelsX(15300, this), TwipsToPixelsY(9195, this));
    setMinimumSize(TwipsToPixelsX(4635, this), TwipsToPixelsY(5000, this));

    // The stored setting "0" starts with the detail panel hidden; any other value, or no stored
    // value (default "1"), shows it.
    m_iUpDown = GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("CUSTOMUPDOWN"),
                           QStringLiteral("1")) == QStringLiteral("0")
                    ? 0
                    : 1;
    ArrangeDetailPanel(m_iUpDown);

    Form_Load(false);
    tabChain({cmbMenu, htData, chkCusStop, btnPrint, btnExcel, btnClose, optKind[0], optKind[1],
              cmbStruct, OptChe[0], OptChe[1], OptChe[2], btnQuery, btnRecAdd, btnRecEdit,
              btnRecDel, spList, btnUpDown[0], btnUpDown[1]});
    // Saved form settings are loaded after the controls exist and the tab order is set, so they
    // can be applied to those widgets.
    LoadFormIni(this, false, QString());
    ClearCustomDetail();
    InitStruct();
    // Selecting the ordinary kind also fills the search menu and runs the first refresh, so no
    // separate initial query is needed.
    selectKind(0);
    // setChecked does not emit clicked, so this does not cause a second refresh.
    chkCusStop->setChecked(false);
}

FrmCustom::~FrmCustom() = default;

void FrmCustom::buildControls()
{
    // Top bar: search field and text, stopped customers, print, export, close.
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("검  색 : "), this));
    cmbMenu = new HCCombo(this);
    cmbMenu->setObjectName(QStringLiteral("cmbMenu"));
    cmbMenu->setFixedWidth(TwipsToPixelsX(1410, this));
    top->addWidget(cmbMenu);
    htData->setIMEMode(10);
    htData->setFixedWidth(TwipsToPixelsX(2625, this));
    top->addWidget(htData);
    chkCusStop = new QCheckBox(QStringLiteral("거래중지 거래처보기"), this);
    chkCusStop->setObjectName(QStringLiteral("chkCusStop"));
    top->addWidget(chkCusStop);
    top->addStretch();
    btnPrint = barButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "), this);
    btnExcel = barButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), this);
    btnClose = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this);
    top->addWidget(btnPrint);
    top->addWidget(btnExcel);
    top->addWidget(btnClose);
    // This window only registers and edits customers, so the base list's pick button stays hidden.
    btnSel->hide();

    // Second bar: kind with building, supply kind, and the record buttons.
    auto *second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("구  분 :"), this));
    auto *kindGroup = new QWidget(this);
    auto *kindLayout = new QHBoxLayout(kindGroup);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    const QString kinds[] = {QStringLiteral("일  반"), QStringLiteral("다세대(APT)")};
    for (int i = 0; i < 2; ++i) {
        optKind[i] = new QRadioButton(kinds[i], kindGroup);
        optKind[i]->setObjectName(QStringLiteral("optKind_%1").arg(i));
        kindLayout->addWidget(optKind[i]);
        // Each kind button passes its own index, 0 for ordinary and 1 for multi-household
        // buildings.
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { selectKind(i); });
    }
    second->addWidget(kindGroup);
    cmbStruct = new HCCombo(this);
    cmbStruct->setObjectName(QStringLiteral("cmbStruct"));
    cmbStruct->setFixedWidth(TwipsToPixelsX(1905, this));
    second->addWidget(cmbStruct);
    second->addSpacing(TwipsToPixelsX(200, this));
    second->addWidget(new QLabel(QStringLiteral("체적여부 :"), this));
    auto *cheGroup = new QWidget(this);
    auto *cheLayout = new QHBoxLayout(cheGroup);
    cheLayout->setContentsMargins(0, 0, 0, 0);
    const QString ches[] = {QStringLiteral("전  체"), QStringLiteral("일  반"),
                            QStringLiteral("체  적")};
    for (int i = 0; i < 3; ++i) {
        OptChe[i] = new QRadioButton(ches[i], cheGroup);
        OptChe[i]->setObjectName(QStringLiteral("OptChe_%1").arg(i));
        cheLayout->addWidget(OptChe[i]);
        // Any of the three volume filters re-runs the query; ListSql reads which one is checked.
        connect(OptChe[i], &QRadioButton::clicked, this, [this] { Refresh_Sheet(); });
    }
    // The first volume option adds no volume condition to the query.
    OptChe[0]->setChecked(true);
    second->addWidget(cheGroup);
    second->addStretch();
    btnQuery = barButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), this);
    btnRecAdd = barButton(QStringLiteral("btnRecAdd"), QStringLiteral("추가 F2  "), this);
    btnRecEdit = barButton(QStringLiteral("btnRecEdit"), QStringLiteral("수정 &E   "), this);
    btnRecDel = barButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), this);
    btnRecDel->setStyleSheet(QStringLiteral("color: red;"));
    for (QPushButton *b : {btnQuery, btnRecAdd, btnRecEdit, btnRecDel})
        second->addWidget(b);

    // The details of the selected customer, below the grid.
    labContent = new QLabel(QStringLiteral("**추  가  등  록  사  항**"), this);
    labContent->setObjectName(QStringLiteral("labContent"));
    auto *heading = new QHBoxLayout;
    heading->addWidget(labContent);
    for (int i = 0; i < 2; ++i) {
        // Button 0 (down arrow) hides the panel and button 1 (up arrow) shows it;
        // ArrangeDetailPanel keeps only the button that changes the current state visible. The
        // choice is saved so the next window opens the same way.
        btnUpDown[i] = new QPushButton(i == 0 ? QStringLiteral("▼") : QStringLiteral("▲"), this);
        btnUpDown[i]->setObjectName(QStringLiteral("btnUpDown_%1").arg(i));
        btnUpDown[i]->setAutoDefault(false);
        btnUpDown[i]->setFixedSize(TwipsToPixelsX(540, this), TwipsToPixelsY(285, this));
        heading->addWidget(btnUpDown[i]);
        connect(btnUpDown[i], &QPushButton::clicked, this, [this, i] {
            SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("CUSTOMUPDOWN"),
                        QString::number(i));
            ArrangeDetailPanel(i);
        });
    }
    heading->addStretch();

    pnlSub = new QWidget(this);
    pnlSub->setObjectName(QStringLiteral("pnlSub"));
    auto *details = new QGridLayout(pnlSub);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(2);
    // Laid out as four grid columns of three rows; the value label for [column][row] is
    // pnlName[column * 3 + row], so indices 0 to 11 run down each column in turn. ShowCustomDetail
    // and UpdatisCustom fill pnlName in this same order.
    static const char *const labels[4][3] = {{" 업      태", " 종      목", " 사업자번호"},
                                             {" 우편번호", " 주소일반", " 주소상세"},
                                             {" 압력조정기", "연체료/관리비", " 수금방법"},
                                             {" 이  메  일", " 담  당  자", " 가입일자"}};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row) {
            QLabel *label = panel(QString::fromUtf8(labels[column][row]), pnlSub, true);
            label->setObjectName(QStringLiteral("pnlLabel_%1").arg(column * 3 + row));
            label->setFixedWidth(TwipsToPixelsX(1515, this));
            QLabel *value = panel(QString(), pnlSub, false);
            value->setObjectName(QStringLiteral("pnlName_%1").arg(column * 3 + row));
            pnlName[column * 3 + row] = value;
            // Captions go in even grid columns and values in the odd ones, which alone stretch
            // with the width.
            details->addWidget(label, row, column * 2);
            details->addWidget(value, row, column * 2 + 1);
            details->setColumnStretch(column * 2 + 1, 1);
        }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(second);
    // The grid is the only part that grows vertically.
    layout->addWidget(spList, 1);
    layout->addLayout(heading);
    layout->addWidget(pnlSub);

    connect(chkCusStop, &QCheckBox::clicked, this, [this] { Refresh_Sheet(); });
    // m_switching is true while InitStruct or selectKind change the building combo, so those
    // changes do not start extra refreshes.
    connect(cmbStruct, &HCCombo::Click, this, [this] {
        if (!m_switching)
            Refresh_Sheet();
    });
    // Choosing a search field moves the cursor to the search text.
    connect(cmbMenu, &HCCombo::Click, this, [this] { SafeSetFocus(htData); });
    // Moving to a row without a code (out of range or empty) leaves the panel as it was.
    connect(spList, &SpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool &) {
        const qint64 code = rowCode(newRow);
        if (code != 0)
            ShowCustomDetail(code);
    });
    // A resize can span several columns; the width of each one in the range is saved.
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });
}

// Headers and widths are indexed by column minus one, so both tables must keep the Col order. The
// code column is hidden, and the opening balance column gets the application's amount decimals.
void FrmCustom::InitSheet()
{
    static const char *const headers[] = {"관리번호",         "상호",     "약칭",      "대표자명",
                                          "체적여부",         "거래상태", "전화번호1", "전화번호2",
                                          "기초미수금(판매)", "메모",     "코드"};
    static const double widths[] = {9.08,  18.75, 15.08, 9.75,  9,    7.37,
                                    11.83, 12,    14.5,  11.58, 11.58};
    spList->SetMaxCols(kCols);
    for (int c = 1; c <= kCols; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    spList->SetOperationMode(5);
    spList->SetColHidden(colCode, true);
    spList->SetColMerge(colName, 2);
    SetNumberCell(spList, colOutcost, int(g_lAmountDecimals), true, -1, true, false);
}

// Returns 0 for the header row, rows past the end, and empty or non-numeric text. The text is
// parsed as a double and truncated, so "1234.0" gives 1234.
qint64 FrmCustom::rowCode(int row) const
{
    if (row < 1 || row > spList->MaxRows())
        return 0;
    return qint64(spList->GetText(colCode, row).toDouble());
}

// Fills the building combo with an "all" entry at index 0, then one entry per building name with
// its code as item data, excluding code 1. With a failed read on an empty combo, n is 0 and only
// "all" is added.
void FrmCustom::InitStruct()
{
    Recordset rs;
    const Read<int> rows =
        OpenRecordset(rs, QStringLiteral("SELECT sname, code FROM struct WHERE code <> 1"
                                         " GROUP BY sname, code ORDER BY code, sname"));
    // Buildings that could not be read: those listed stay; a first filling
    // offers "전체" alone, which filters nothing.
    if (rows.failed() && cmbStruct->ListCount() > 0)
        return;
    const int n = rows.ok() ? rows.value() : 0;
    // The earlier flag value is restored rather than cleared, so a caller that had already set
    // m_switching keeps it set.
    const bool switching = m_switching;
    m_switching = true;
    cmbStruct->Clear();
    cmbStruct->AddItem(QStringLiteral("전체"));
    for (int r = 0; r < n; ++r)
        cmbStruct->AddItem(rs.value(r, 0).toString(), -1, rs.value(r, 1).toString());
    cmbStruct->setListIndex(0);
    m_switching = switching;
}

// With neither kind checked the headers stay as they were. For buildings the name, short-name and
// representative columns show building, dong and ho, matching what FillRow writes into them.
void FrmCustom::SetKindHeaders()
{
    const bool flats = optKind[1]->isChecked();
    if (!flats && !optKind[0]->isChecked())
        return;
    spList->SetText(colName, 0, flats ? QStringLiteral("건물명") : QStringLiteral("상호"));
    spList->SetText(colShort, 0, flats ? QStringLiteral("동 ") : QStringLiteral("약칭"));
    spList->SetText(colRep, 0, flats ? QStringLiteral("호") : QStringLiteral("대표자명"));
}

// Ordinary customers can be searched by company or representative and buildings by dong; the other
// fields are shared. Signals are blocked so the rebuild does not move focus to the search text,
// and the text is cleared so an old search is not applied to the new kind.
void FrmCustom::FillSearchMenu()
{
    cmbMenu->blockSignals(true);
    cmbMenu->Clear();
    QStringList fields{QStringLiteral("전체"), QStringLiteral("관리코드")};
    if (optKind[0]->isChecked())
        fields << QStringLiteral("상호") << QStringLiteral("대표자성명");
    else
        fields << QStringLiteral("동");
    fields << QStringLiteral("전화") << QStringLiteral("주소") << QStringLiteral("메모");
    for (const QString &f : fields)
        cmbMenu->AddItem(f);
    cmbMenu->setListIndex(0);
    cmbMenu->blockSignals(false);
    htData->setText(QString());
}

// Buildings start narrowed to the first listed building (index 1) when there is one; ordinary
// customers always use index 0 with the combo disabled. These combo changes are made under
// m_switching, so the single refresh at the end is the only one.
void FrmCustom::selectKind(int kind)
{
    optKind[kind]->setChecked(true);
    m_kind = kind;
    m_switching = true;
    if (kind == 0) {
        cmbStruct->setEnabled(false);
        cmbStruct->setListIndex(0);
    } else {
        cmbStruct->setEnabled(true);
        if (cmbStruct->ListCount() > 1)
            cmbStruct->setListIndex(1);
    }
    m_switching = false;
    for (int i = 0; i < 2; ++i)
        optKind[i]->setStyleSheet(i == kind ? QStringLiteral("color: rgb(192, 0, 0);") : QString());
    SetKindHeaders();
    FillSearchMenu();
    Refresh_Sheet();
}

// Builds the list query with one placeholder per value appended to values, in the same order:
// state, then building, then the LIKE patterns, then hstyle. The stopped checkbox chooses between
// stopped and normal customers, never both.
QString FrmCustom::ListSql(QVariantList &values) const
{
    const bool flats = optKind[1]->isChecked();
    QString sql = QStringLiteral(
        "SELECT mcode, company, nickname, sname, aptname, dong, ho, volume, istate, tel1, tel2,"
        " outcost, bigo, code, hstyle FROM custom WHERE code <> 1 AND iselect <> 0 AND istate = ?");
    values << (chkCusStop->isChecked() ? 1 : 0);
    // The building condition applies only to buildings and only when a specific building, not
    // "all", is chosen.
    if (flats && cmbStruct->ListIndex() > 0) {
        sql += QStringLiteral(" AND aptname = ?");
        values << cmbStruct->Text();
    }
    const QString text = htData->Text();
    // Each searched column gets its own "%text%" pattern and the conditions are OR'd. For example,
    // the phone field with text "12" adds four LIKE conditions, each bound to "%12%". A field name
    // that matches none of the cases searches all 14 columns.
    if (!text.isEmpty()) {
        QStringList columns;
        const QString field = cmbMenu->Text();
        if (field == QStringLiteral("관리코드"))
            columns = {QStringLiteral("mcode")};
        else if (field == QStringLiteral("상호"))
            columns = {QStringLiteral("company")};
        else if (field == QStringLiteral("대표자성명"))
            columns = {QStringLiteral("sname")};
        else if (field == QStringLiteral("동"))
            columns = {QStringLiteral("dong")};
        else if (field == QStringLiteral("전화"))
            columns = {QStringLiteral("tel1"), QStringLiteral("tel2"), QStringLiteral("tel3"),
                       QStringLiteral("tel4")};
        else if (field == QStringLiteral("주소"))
            columns = {QStringLiteral("zipcode"), QStringLiteral("add1"), QStringLiteral("add2")};
        else if (field == QStringLiteral("메모"))
            columns = {QStringLiteral("bigo")};
        else
            columns = {
                QStringLiteral("mcode"),   QStringLiteral("company"), QStringLiteral("nickname"),
                QStringLiteral("sname"),   QStringLiteral("tel1"),    QStringLiteral("tel2"),
                QStringLiteral("tel3"),    QStringLiteral("tel4"),    QStringLiteral("zipcode"),
                QStringLiteral("add1"),    QStringLiteral("add2"),    QStringLiteral("bigo"),
                QStringLiteral("aptname"), QStringLiteral("dong")};
        QStringList parts;
        for (const QString &c : columns) {
            parts << c + QStringLiteral(" LIKE ?");
            values << QStringLiteral("%") + text + QStringLiteral("%");
        }
        sql += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // hstyle is 1 for building customers and 0 for ordinary ones, so the list holds only the
    // selected kind.
    sql += QStringLiteral(" AND hstyle = ?");
    values << (flats ? 1 : 0);
    if (OptChe[1]->isChecked())
        sql += QStringLiteral(" AND volume = 0");
    else if (OptChe[2]->isChecked())
        sql += QStringLiteral(" AND volume = 1");
    // Buildings sort by building name and ordinary customers by company, then by management code
    // and code, so ties keep a stable order.
    sql += flats ? QStringLiteral(" ORDER BY aptname, mcode, code")
                 : QStringLiteral(" ORDER BY company, mcode, code");
    return sql;
}

// Values are read by position in ListSql's SELECT list, so the two must change together. Whether
// name, short name and representative come from the building columns follows each row's own hstyle
// (v[14]), not the kind buttons.
void FrmCustom::FillRow(int row, const Recordset &rs, int r)
{
    const QVector<QVariant> &v = rs.row(r);
    const bool flat = v[14].toInt() != 0;
    spList->SetText(colMCode, row, v[0].toString());
    spList->SetText(colName, row, (flat ? v[4] : v[1]).toString());
    spList->SetText(colShort, row, (flat ? v[5] : v[2]).toString());
    spList->SetText(colRep, row, (flat ? v[6] : v[3]).toString());
    // A volume of 0 shows as an ordinary sale and any other value as volume; istate 0 shows as
    // normal and any other value as stopped.
    spList->SetText(colVolume, row,
                    v[7].toInt() == 0 ? QStringLiteral("일반판매") : QStringLiteral("체적"));
    spList->SetText(colState, row,
                    v[8].toInt() == 0 ? QStringLiteral("정상") : QStringLiteral("중지"));
    spList->SetText(colTel1, row, v[9].toString());
    spList->SetText(colTel2, row, v[10].toString());
    spList->SetFloat(colOutcost, row, v[11].toDouble());
    spList->SetText(colMemo, row, v[12].toString());
    spList->SetText(colCode, row, v[13].toString());
}

// Shows the details of the active row, or clears the panel when it has no code, so the panel never
// keeps a customer from before the refresh.
void FrmCustom::AfterRefresh()
{
    const qint64 code = rowCode(spList->ActiveRow());
    if (code != 0)
        ShowCustomDetail(code);
    else
        ClearCustomDetail();
}

void FrmCustom::ClearCustomDetail()
{
    for (QLabel *value : pnlName)
        value->clear();
}

// The volume table is inner-joined, so a customer without a matching volume row returns no record
// and the panel is cleared.
void FrmCustom::ShowCustomDetail(qint64 code)
{
    Recordset rs;
    const Read<int> n = OpenRecordset(
        rs,
        QStringLiteral("SELECT c.comkind, c.comkind2, c.comnum, c.zipcode, c.add1, c.add2,"
                       " v.gover, v.cost, c.idelay, c.imanage, c.billway, c.mail, s.name, c.inday"
                       " FROM custom AS c JOIN volume AS v ON v.code = c.f_volume"
                       // A customer whose staff member is gone shows an empty name.
                       " LEFT JOIN local_user AS s ON s.code = c.f_staff"
                       " WHERE c.code = ? AND c.code <> 1"),
        {code});
    // Details that could not be read are shown as none, never as another
    // customer's.
    if (n.failed() || n.value() == 0) {
        ClearCustomDetail();
        return;
    }
    const QVector<QVariant> &v = rs.row(0);
    // Order matches pnlName: business kinds and number, zip code and addresses, regulator pressure
    // with cost, delay fee / management fee, billing method, mail, staff name, join date. A
    // billway of 0 shows as a visit and any other value as giro.
    const QString texts[12] = {
        v[0].toString(),
        v[1].toString(),
        v[2].toString(),
        v[3].toString(),
        v[4].toString(),
        v[5].toString(),
        v[6].toString() + QStringLiteral("mmH20 ") + v[7].toString(),
        v[8].toString() + QStringLiteral(" / ") + v[9].toString(),
        v[10].toInt() == 0 ? QStringLiteral("방문") : QStringLiteral("지로"),
        v[11].toString(),
        v[12].toString(),
        v[13].toString(),
    };
    for (int i = 0; i < 12; ++i)
        pnlName[i]->setText(texts[i]);
}

// Values other than 0 and 1 are ignored and leave the stored state unchanged. In state 1 the panel
// and the down-arrow button are shown; in state 0 only the up-arrow button is.
void FrmCustom::ArrangeDetailPanel(int state)
{
    if (state != 0 && state != 1)
        return;
    m_iUpDown = state;
    pnlSub->setVisible(state == 1);
    btnUpDown[0]->setVisible(state == 1);
    btnUpDown[1]->setVisible(state == 0);
}

// The three checks run in order and stop at the first table that still refers to the customer, so
// at most one reference is reported per attempt.
bool FrmCustom::CheckReferences(const QVariant &key)
{
    // Collections refer to customers as bills do. A check that could not run
    // refuses the delete.
    return ReferenceFree(QStringLiteral("sale"), QStringLiteral("f_custom"), key,
                         QStringLiteral("매출내역")) &&
           ReferenceFree(QStringLiteral("salevolume"), QStringLiteral("f_custom"), key,
                         QStringLiteral("검침내역")) &&
           ReferenceFree(QStringLiteral("vincost"), QStringLiteral("f_custom"), key,
                         QStringLiteral("체적수금"));
}

// Ordinary customers are added through the customer dialog and building customers through the
// building dialog; both are modal, and results reach the grid through UpdateFromDialog.
void FrmCustom::AddRecord()
{
    if (optKind[0]->isChecked()) {
        FrmCustom_sub dlg(this);
        dlg.g_iSelect = 2;
        dlg.SetFormMode(1, this, 0, 0);
        dlg.exec();
    } else {
        FrmCStruct window(this);
        window.exec();
    }
}

// The dialog gets the active row's code and 1 for building customers or 0 for ordinary ones. Focus
// returns to the grid whether or not a row was selected.
void FrmCustom::EditRecord()
{
    const qint64 code = rowCode(spList->ActiveRow());
    if (code == 0) {
        MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
    } else {
        FrmCustom_sub dlg(this);
        dlg.SetFormMode(2, this, code, optKind[1]->isChecked() ? 1 : 0);
        dlg.exec();
    }
    SafeSetFocus(spList);
}

void FrmCustom::UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom)
{
    UpdatisCustom(dlg, eUpdateMode, iTom);
}

// Other dialog types are ignored. Mode 1 appends a new row; any other mode updates the row whose
// code is iTom and changes nothing when no row has it.
void FrmCustom::UpdatisCustom(RegisterDialog *Frm, int eUpdateMode, qint64 iTom)
{
    auto *dlg = qobject_cast<FrmCustom_sub *>(Frm);
    if (!dlg)
        return;
    const auto box = [dlg](int i) { return dlg->htField[i]->text(); };
    int row = 0;
    if (eUpdateMode == 1) {
        spList->SetMaxRows(spList->MaxRows() + 1);
        row = spList->MaxRows();
        spList->SetText(colOutcost, row, box(12));
    } else {
        // While a specific building is chosen, an edit whose dialog names another building leaves
        // the grid and panel untouched.
        if (cmbStruct->ListIndex() != 0 && cmbStruct->Text() != dlg->htField[1]->Text())
            return;
        for (int r = 1; r <= spList->MaxRows() && row == 0; ++r)
            if (rowCode(r) == iTom)
                row = r;
        if (row == 0)
            return;
    }
    // Dialog fields map to columns as 0 management code, 1 name, 2 short name, 3 representative, 5
    // and 6 phones, 12 opening balance and 19 memo.
    spList->SetText(colMCode, row, box(0));
    spList->SetText(colName, row, box(1));
    spList->SetText(colShort, row, box(2));
    spList->SetText(colRep, row, box(3));
    spList->SetText(colTel1, row, box(5));
    spList->SetText(colTel2, row, box(6));
    spList->SetFloat(colOutcost, row, dlg->htField[12]->Text().toDouble());
    spList->SetText(colVolume, row,
                    dlg->optVolume[0]->isChecked() ? QStringLiteral("일반")
                                                   : QStringLiteral("체적"));
    spList->SetText(colState, row, dlg->cmbState->Text());
    spList->SetText(colCode, row, QString::number(iTom));
    spList->SetText(colMemo, row, box(19));
    // The row becomes active first: moving onto it would show the stored
    // details over the dialog's values.
    spList->SetActiveCell(qMax(1, spList->ActiveCol()), row);

    // The regulator entry "없음_0" leaves the pressure line empty; any other entry is shown with the
    // pressure cost from field 16.
    const QString regulator = dlg->cmbVolume->Text();
    // Filled in the same order as ShowCustomDetail, but from the dialog's fields instead of the
    // database.
    const QString panels[12] = {
        box(13),
        box(14),
        box(4),
        box(9),
        box(10),
        box(11),
        regulator == QStringLiteral("없음_0") ? QString()
                                              : regulator + QStringLiteral("mmH2o / ") + box(16),
        box(17) + QStringLiteral(" / ") + box(18),
        dlg->optBill[1]->isChecked() ? QStringLiteral("지로") : QStringLiteral("방문"),
        box(15),
        dlg->cmbStaff->Text(),
        dlg->htDate->Text(),
    };
    for (int i = 0; i < 12; ++i)
        pnlName[i]->setText(panels[i]);
}

void FrmCustom::closeEvent(QCloseEvent *event)
{
    // The form's settings are saved before the base class handles the close.
    SaveFormIni(this, QString());
    RegisterList::closeEvent(event);
}
