/*
 * The supplier register window: a search strip, a grid of suppliers read from buystation, and a
 * detail panel of twelve fields below the grid. The constructor reparents the inherited htData,
 * btnSel and spList into panels laid out in twips, then fills the grid through the overridden
 * hooks (InitSheet, ListSql, DeleteSql, CheckReferences, AfterRefresh). Leaving a grid row reads
 * its hidden code in column 10, and DispDetail loads that supplier's details into the pnlName
 * labels. m_iUpDown, kept under Config/BSTATIONUPDOWN, decides whether the detail panel is shown;
 * SetSubPanel lays out the grid and panel for it, and resizeEvent calls it again after the buttons
 * are moved. The FrmBStation_sub dialog adds and edits suppliers and hands its fields back through
 * UpdateStation.
 */
#include "registers/FrmBStation.h"

#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/modFormIni.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "registers/FrmBStation_sub.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace
{
const QColor kSupplierShade(242, 201, 195);
const QString kUpDownKey = QStringLiteral("BSTATIONUPDOWN");
// Set by every constructor, so the window built last is the one instance() returns; QPointer turns
// it to nullptr once that window is destroyed.
QPointer<FrmBStation> g_instance;
} // namespace

FrmBStation *FrmBStation::instance()
{
    return g_instance.data();
}

FrmBStation::FrmBStation(QWidget *parent) : RegisterList(QStringLiteral("FrmBStation"), parent)
{
    g_instance = this;
    setWindowTitle(QStringLiteral("구매처관리"));
    resize(TwipsToPixelsX(15300), TwipsToPixelsY(9195));
    setMinimumSize(TwipsToPixelsX(4635), TwipsToPixelsY(5000));

    // Column 10 is the hidden supplier code, the value that LeaveCell, AfterRefresh and the dialog
    // hand-back use. A double-click and the Enter key both open editing.
    m_opt.keyColumn = 10;
    m_opt.notifyEmpty = true;
    m_opt.focusGridAfterQuery = true;
    m_opt.focusGridAfterEdit = true;
    m_opt.userColAction = false;
    m_opt.dblClick = RowAction::Edit;
    m_opt.enterKey = RowAction::Edit;

    pnlTop = new QWidget(this);
    pnlTop->setGeometry(TwipsRect(0, 0, 15180, 480));
    auto *label = new QLabel(QStringLiteral("검  색 : "), pnlTop);
    label->setGeometry(TwipsRect(135, 90, 630, 300));
    cmbMenu = new HCCombo(pnlTop);
    cmbMenu->setObjectName(QStringLiteral("cmbMenu"));
    cmbMenu->setGeometry(TwipsRect(765, 45, 1410, 330));
    htData->setParent(pnlTop);
    htData->setGeometry(TwipsRect(2205, 45, 2625, 330));
    htData->setIMEMode(10);
    btnSel->setParent(pnlTop);
    btnSel->hide();
    btnQuery =
        stripButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), pnlTop, 7070, 45);
    btnRecAdd =
        stripButton(QStringLiteral("btnRecAdd"), QStringLiteral("추가 F2  "), pnlTop, 8220, 45);
    btnRecEdit =
        stripButton(QStringLiteral("btnRecEdit"), QStringLiteral("수정 &E   "), pnlTop, 9375, 45);
    btnRecDel =
        stripButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), pnlTop, 10530, 45);
    btnRecDel->setStyleSheet(QStringLiteral("color: red;"));
    btnPrint =
        stripButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "), pnlTop, 11685, 45);
    btnExcel =
        stripButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), pnlTop, 12840, 45);
    btnClose =
        stripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), pnlTop, 13995, 45);

    pnlMain = new QWidget(this);
    pnlMain->setGeometry(TwipsRect(0, 495, 15180, 8250));
    spList->setParent(pnlMain);
    spList->setGeometry(TwipsRect(45, 45, 15075, 6585));
    labContent = new QLabel(QStringLiteral("**추  가  등  록  사  항**"), pnlMain);
    labContent->setStyleSheet(QStringLiteral("color: #404040;"));
    labContent->setGeometry(TwipsRect(90, 6705, 2100, 240));
    // Index 0 (▼) hides the detail panel and index 1 (▲) shows it; only the button for the other
    // state stays visible.
    for (int i = 0; i < 2; ++i) {
        btnUpDown[i] = new QPushButton(i == 0 ? QStringLiteral("▼") : QStringLiteral("▲"), pnlMain);
        btnUpDown[i]->setObjectName(QStringLiteral("btnUpDown_%1").arg(i));
        btnUpDown[i]->setAutoDefault(false);
        btnUpDown[i]->setGeometry(TwipsRect(2250, i == 0 ? 6645 : 7920, 540, 285));
        connect(btnUpDown[i], &QPushButton::clicked, this, [this, i] { upDownClicked(i); });
    }
    pnlSub = new QFrame(pnlMain);
    pnlSub->setGeometry(TwipsRect(45, 6930, 15090, 1230));
    struct Detail {
        const char *caption;
        int x, y, valueX, valueWidth;
    };
    // Each entry gives, in twips, a caption's position and its value label's x and width. The
    // order must match the SELECT columns in DispDetail (comkind, comkind2, comnum, zipcode, add1,
    // add2, bank, bankself, banknum, mail, staff name, etcday), because values are copied by
    // index.
    static const Detail details[12] = {
        {" 업      태", 90, 45, 1665, 1920},    {" 종      목", 90, 450, 1665, 1920},
        {" 사업자번호", 90, 855, 1665, 1920},   {" 우편번호", 3690, 45, 5265, 1380},
        {" 주소일반", 3690, 450, 5265, 2685},   {" 주소상세", 3690, 855, 5265, 2685},
        {" 은      행", 8055, 45, 9630, 1920},  {" 예 금 주", 8055, 450, 9630, 1920},
        {" 계좌번호", 8055, 855, 9630, 1920},   {" 이 메 일", 11655, 45, 13230, 1785},
        {" 담 당 자", 11655, 450, 13230, 1785}, {" 기 념 일", 11655, 855, 13230, 1785}};
    for (int i = 0; i < 12; ++i) {
        QLabel *caption =
            labelPanel(QString::fromUtf8(details[i].caption), pnlSub, details[i].x, details[i].y);
        QPalette pal = caption->palette();
        pal.setColor(QPalette::Window, kSupplierShade);
        caption->setPalette(pal);
        pnlName[i] = new QLabel(pnlSub);
        pnlName[i]->setObjectName(QStringLiteral("pnlName_%1").arg(i));
        pnlName[i]->setFrameShape(QFrame::Panel);
        pnlName[i]->setFrameShadow(QFrame::Sunken);
        pnlName[i]->setGeometry(
            TwipsRect(details[i].valueX, details[i].y, details[i].valueWidth, 330));
    }

    connect(cmbMenu, &HCCombo::Click, this, [this] { SafeSetFocus(htData); });
    // Empty or non-numeric code text gives 0, and then the panel keeps its previous contents
    // instead of being cleared.
    connect(spList, &SpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool &) {
        const qint64 code = qint64(spList->GetText(10, newRow).toDouble());
        if (code != 0)
            DispDetail(code);
    });
    connect(spList, &SpreadGrid::ColWidthChange, this, [this](int col1, int col2) {
        for (int c = col1; c <= col2; ++c)
            SaveSpreadColWidth(this, spList, c, QString(), -1);
    });

    // The default "1" shows the panel on first use; a stored value that is not a number reads as
    // 0, which hides it.
    m_iUpDown =
        GetSetting(g_sAppTitle, QStringLiteral("Config"), kUpDownKey, QStringLiteral("1")).toInt();
    btnUpDown[m_iUpDown != 0 ? 1 : 0]->hide();
    FormInit(this, true);
    LoadFormIni(this, false, QString());
    // Recorded after LoadFormIni, so closeEvent saves the layout only when the user moved or
    // resized the window.
    m_openGeometry = geometry();

    // These texts are also the keys of ListSql's field table, so renaming an item here without
    // renaming it there drops its search filter.
    for (const char *item :
         {"전체", "관리코드", "상호", "약칭", "대표자성명", "전화", "주소", "메모"})
        cmbMenu->AddItem(QString::fromUtf8(item));
    cmbMenu->setListIndex(0);
    ClearDetail();
    Form_Load();
    tabChain({cmbMenu, htData, btnQuery, btnRecAdd, btnRecEdit, btnRecDel, btnPrint, btnExcel,
              btnClose, spList, btnUpDown[0], btnUpDown[1]});
    SetSubPanel(m_iUpDown);
}

void FrmBStation::InitSheet()
{
    spList->SetShadowColor(kSupplierShade);
    // Columns 1..9 follow the SELECT order in ListSql. Column 10 holds the code and is hidden, and
    // column 8 (outcost) is formatted with the amount decimals.
    spList->SetMaxCols(10);
    const char *heads[] = {"관리코드",  "상호",      "약칭",   "대표자성명", "매입구분",
                           "전화번호1", "전화번호2", "미불금", "메모",       "구매소코드"};
    const double widths[] = {9.08, 21.87, 16, 9.75, 7.75, 11.83, 12, 9.08, 20.75, 11.58};
    for (int c = 1; c <= 10; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
    spList->SetColHidden(10, true);
    SetNumberCell(spList, 8, int(g_lAmountDecimals), true, -1, true, false);
}

// The search text is matched as a substring of every field mapped to the chosen item, joined with
// OR, with one bound value per placeholder. For example, "전화" with text 010 adds four "b.telN LIKE
// ?" terms and four "%010%" values. An empty text or an unmapped item adds no filter, and code 1
// is always left out.
QString FrmBStation::ListSql(QVariantList &values) const
{
    QString sql = QStringLiteral("SELECT b.mcode, b.company, b.nickname, b.sname, b.skind, b.tel1, "
                                 "b.tel2, b.outcost, b.bigo, b.code FROM buystation AS b "
                                 "WHERE b.code <> 1");
    const QString text = htData->Text();
    if (!text.isEmpty()) {
        static const QHash<QString, QStringList> fields = {
            {QStringLiteral("전체"),
             {QStringLiteral("mcode"), QStringLiteral("company"), QStringLiteral("nickname"),
              QStringLiteral("sname"), QStringLiteral("tel1"), QStringLiteral("tel2"),
              QStringLiteral("tel3"), QStringLiteral("tel4"), QStringLiteral("zipcode"),
              QStringLiteral("add1"), QStringLiteral("add2"), QStringLiteral("bigo")}},
            {QStringLiteral("관리코드"), {QStringLiteral("mcode")}},
            {QStringLiteral("상호"), {QStringLiteral("company")}},
            {QStringLiteral("약칭"), {QStringLiteral("nickname")}},
            {QStringLiteral("대표자성명"), {QStringLiteral("sname")}},
            {QStringLiteral("전화"),
             {QStringLiteral("tel1"), QStringLiteral("tel2"), QStringLiteral("tel3"),
              QStringLiteral("tel4")}},
            {QStringLiteral("주소"),
             {QStringLiteral("zipcode"), QStringLiteral("add1"), QStringLiteral("add2")}},
            {QStringLiteral("메모"), {QStringLiteral("bigo")}}};
        const QStringList cols = fields.value(cmbMenu->Text());
        if (!cols.isEmpty()) {
            QStringList parts;
            for (const QString &c : cols) {
                parts << QStringLiteral("b.") + c + QStringLiteral(" LIKE ?");
                values << QStringLiteral("%") + text + QStringLiteral("%");
            }
            sql += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
    }
    return sql + QStringLiteral(" ORDER BY b.code");
}

QString FrmBStation::DeleteSql() const
{
    return QStringLiteral("DELETE FROM buystation WHERE code = ?");
}

// A supplier can be deleted only when no row of the buy table refers to it through f_buystation.
bool FrmBStation::CheckReferences(const QVariant &key)
{
    return ReferenceFree(QStringLiteral("buy"), QStringLiteral("f_buystation"), key,
                         QStringLiteral("매입내역"));
}

// With no valid active row (row 0 or beyond MaxRows), code 0 is passed, which clears the panel.
void FrmBStation::AfterRefresh()
{
    const int row = spList->ActiveRow();
    DispDetail(row >= 1 && row <= spList->MaxRows() ? qint64(spList->GetText(10, row).toDouble())
                                                    : 0);
}

void FrmBStation::ClearDetail()
{
    for (QLabel *l : pnlName)
        l->clear();
}

void FrmBStation::DispDetail(qint64 code)
{
    Recordset rs;
    // A supplier whose staff member is gone still shows its data.
    const QString sql = QStringLiteral(
        "SELECT b.comkind, b.comkind2, b.comnum, b.zipcode, b.add1, b.add2, b.bank, b.bankself, "
        "b.banknum, b.mail, s.name, b.etcday FROM buystation AS b "
        "LEFT JOIN local_user AS s ON b.f_staff = s.code WHERE b.code = ?");
    // Details that could not be read are shown as none, never as another
    // supplier's.
    const Read<int> rows = code == 0 ? Read<int>(0) : OpenRecordset(rs, sql, {code});
    // Code 0 is never queried; a failed read or a missing supplier empties all twelve labels.
    if (rows.failed() || rows.value() == 0) {
        ClearDetail();
        return;
    }
    for (int i = 0; i < 12; ++i)
        pnlName[i]->setText(rs.value(0, i).toString());
}

// The choice is saved before the relayout, so the next window opens in the same state.
void FrmBStation::upDownClicked(int index)
{
    btnUpDown[0]->setVisible(index != 0);
    btnUpDown[1]->setVisible(index == 0);
    m_iUpDown = index;
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), kUpDownKey, QString::number(index));
    SetSubPanel(index);
}

// With the constructor's twips sizes (main 8250, panel 1230), state 1 gives a grid height of 8250
// − 1230 − 420 = 6600 and puts the panel at 7020. State 0 gives a grid height of 8250 − 480 =
// 7770. Any other value changes nothing.
void FrmBStation::SetSubPanel(int state)
{
    const int mainHeight = pnlMain->height();
    if (state == 1) {
        pnlSub->show();
        spList->resize(spList->width(), mainHeight - pnlSub->height() - TwipsToPixelsY(420));
        // The panel keeps to the bottom of the window, wholly inside it.
        pnlSub->move(pnlSub->x(), mainHeight - pnlSub->height());
        labContent->move(labContent->x(), spList->height() + TwipsToPixelsY(165));
        btnUpDown[0]->move(btnUpDown[0]->x(), spList->height() + TwipsToPixelsY(60));
    } else if (state == 0) {
        pnlSub->hide();
        spList->resize(spList->width(), mainHeight - TwipsToPixelsY(480));
        labContent->move(labContent->x(), spList->height() + TwipsToPixelsY(165));
        btnUpDown[1]->move(btnUpDown[1]->x(), spList->height() + TwipsToPixelsY(90));
    }
}

void FrmBStation::resizeEvent(QResizeEvent *event)
{
    RegisterList::resizeEvent(event);
    // pnlMain is still null during any resize that happens before the constructor has built the
    // panels.
    if (isMinimized() || !pnlMain)
        return;
    const int w = width() - pnlTop->x();
    pnlTop->resize(w, pnlTop->height());
    QPushButton *buttons[] = {btnClose,   btnExcel,  btnPrint, btnRecDel,
                              btnRecEdit, btnRecAdd, btnQuery};
    // Buttons are right-aligned: the k-th from the right sits at w − 1185 − k·1155 twips. At a
    // width of 15180 that is 13995 for Close and 7065 for Query.
    for (int k = 0; k < 7; ++k)
        buttons[k]->move(w - TwipsToPixelsX(1185) - k * TwipsToPixelsX(1155), buttons[k]->y());
    pnlMain->resize(width() - pnlMain->x(), height() - pnlMain->y());
    spList->resize(pnlMain->width() - TwipsToPixelsX(105), spList->height());
    pnlSub->resize(spList->width(), pnlSub->height());
    SetSubPanel(m_iUpDown);
}

void FrmBStation::closeEvent(QCloseEvent *event)
{
    if (geometry() != m_openGeometry)
        SaveFormIni(this, QString());
    RegisterList::closeEvent(event);
}

void FrmBStation::AddRecord()
{
    FrmBStation_sub dlg(this);
    // Mode 1 adds a new supplier, so no key is passed.
    dlg.SetFormMode(1, this, 0);
    dlg.exec();
    SafeSetFocus(spList);
}

void FrmBStation::EditRecord()
{
    const QVariant key = activeKey();
    // Without a selected supplier only a message is shown; focus returns to the grid in both
    // cases.
    if (keyMissing(key)) {
        MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
    } else {
        FrmBStation_sub dlg(this);
        dlg.SetFormMode(2, this, key.toLongLong());
        dlg.exec();
    }
    SafeSetFocus(spList);
}

void FrmBStation::UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom)
{
    // Hand-backs from any dialog other than FrmBStation_sub are ignored.
    if (auto *station = qobject_cast<FrmBStation_sub *>(dlg))
        UpdateStation(station, eUpdateMode, iTom);
}

void FrmBStation::UpdateStation(FrmBStation_sub *Frm, int eUpdateMode, qint64 iTom)
{
    // The dialog's text is written straight into the row that handBackRow picks for the mode, and
    // the database is not read again.
    const int row = handBackRow(eUpdateMode);
    const int boxes[] = {0, 1, 2, 3};
    for (int c = 0; c < 4; ++c)
        spList->SetText(c + 1, row, Frm->htField[boxes[c]]->Text());
    spList->SetText(5, row, Frm->cmbKind->Text());
    spList->SetText(6, row, Frm->htField[5]->Text());
    spList->SetText(7, row, Frm->htField[6]->Text());
    spList->SetText(8, row, Frm->htField[12]->Text());
    spList->SetText(9, row, Frm->htField[19]->Text());
    spList->SetText(10, row, QString::number(iTom));
    // Dialog field numbers for detail labels 0..9 in caption order; labels 10 and 11 come from the
    // staff combo and the date.
    const int detail[] = {14, 15, 4, 9, 10, 11, 16, 17, 18, 13};
    for (int i = 0; i < 10; ++i)
        pnlName[i]->setText(Frm->htField[detail[i]]->Text());
    pnlName[10]->setText(Frm->cmbStaff->Text());
    pnlName[11]->setText(Frm->dtDay->Text());
}
