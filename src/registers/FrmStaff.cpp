/*
 * The staff list window. It builds the search strip and the grid, turns the search box and the
 * chosen field into a parameterised query on local_user, and guards deletion and retirement.
 * RegisterList calls InitSheet, ListSql and the delete hooks, and runs Add, Edit and Select
 * through the row actions set in m_opt. Add and edit open FrmStaff_sub modally, with this window
 * as its opener. When UpdateFromDialog is later called with that dialog, UpdatisStaff copies its
 * boxes into the grid row. Retired staff stay in the table with hidden = 1, and ListSql always
 * filters them out.
 */
#include "registers/FrmStaff.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "frames/RegisterWidgets.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"
#include "registers/FrmStaff_sub.h"

#include <QLabel>
#include <QPushButton>

namespace
{
// This is the one code that CheckReferences refuses to delete and OutStaff refuses to retire.
const QString kAdmin = QStringLiteral("00");
}

FrmStaff::FrmStaff(QWidget *parent) : RegisterList(QStringLiteral("FrmStaff"), parent)
{
    setWindowTitle(QStringLiteral("담당자관리"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(10260), TwipsRect(0, 0, 0, 6720).height());

    // The grid's key is the text in column 1, which InitSheet heads as the code.
    m_opt.keyColumn = 1;
    m_opt.keyIsText = true;
    m_opt.dblClick = RowAction::SelectOrEdit;
    m_opt.enterKey = RowAction::SelectOrEdit;
    m_opt.deleteNoRowText = QStringLiteral("삭제할 자료를 선택하세요.   ");

    auto *label = new QLabel(QStringLiteral("검색조건:"), this);
    label->setObjectName(QStringLiteral("lblField_0"));
    label->setGeometry(TwipsRect(90, 90, 800, 300));
    cmbMenu = new HCCombo(this);
    cmbMenu->setObjectName(QStringLiteral("cmbMenu"));
    cmbMenu->setGeometry(TwipsRect(900, 45, 1500, 330));
    htData->setGeometry(TwipsRect(2430, 45, 2130, 330));
    htData->setIMEMode(10);
    btnSel->setGeometry(TwipsRect(5670, 45, 1125, 375));
    btnPrint = stripButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "), this, 6825, 45);
    btnExcel = stripButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), this, 7980, 45);
    btnClose =
        stripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this, 9135, 45);
    btnOutStaff =
        stripButton(QStringLiteral("btnOutStaff"), QStringLiteral("퇴사처리    "), this, 45, 495);
    btnOutStaff->setStyleSheet(QStringLiteral("background-color: rgb(224,224,224);"));
    btnQuery =
        stripButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), this, 5670, 495);
    btnRecAdd =
        stripButton(QStringLiteral("btnRecAdd"), QStringLiteral("추가 F2  "), this, 6825, 495);
    btnRecEdit =
        stripButton(QStringLiteral("btnRecEdit"), QStringLiteral("수정 &E   "), this, 7980, 495);
    btnRecDel =
        stripButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), this, 9135, 495);
    btnRecDel->setStyleSheet(QStringLiteral("color: red;"));
    spList->setGeometry(TwipsRect(45, 990, 10170, 5685));
    connect(btnOutStaff, &QPushButton::clicked, this, [this] { OutStaff(); });

    setTabOrder(cmbMenu, htData);
    FormInit(this, true);
    for (const char *item : {"전체", "성명", "전화번호", "ID"})
        cmbMenu->AddItem(QString::fromUtf8(item));
    // Index 0 is the all-columns choice, so typed text searches name, both phones and login id
    // until another field is picked.
    cmbMenu->setListIndex(0);
    Form_Load();
}

void FrmStaff::InitSheet()
{
    spList->SetMaxCols(6);
    const char *heads[] = {"코드", "ID", "성명", "전화번호", "핸드폰", "메모"};
    const double widths[] = {5.12, 11.58, 12.75, 12.08, 12.08, 24.25};
    // Columns are 1-based and row 0 is the header. The six heads and widths line up, in order,
    // with the six columns that ListSql selects.
    for (int c = 1; c <= 6; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        spList->SetColWidth(c, widths[c - 1]);
    }
}

QString FrmStaff::ListSql(QVariantList &values) const
{
    QString sql = QStringLiteral("SELECT s.code, s.loginid, s.name, s.telno, s.hpno, s.bigo "
                                 "FROM local_user AS s WHERE s.hidden = 0");
    const QString text = htData->Text();
    // With an empty search box, every row that is not hidden is listed. A field text that matches
    // no branch adds no filter.
    if (!text.isEmpty()) {
        // Each branch appends one copy of the pattern per ? it adds, in placeholder order. For
        // example, "kim" with the telephone choice adds "(s.telno LIKE ? OR s.hpno LIKE ?)" with
        // values {"%kim%", "%kim%"}.
        const QString like = QStringLiteral("%") + text + QStringLiteral("%");
        const QString field = cmbMenu->Text();
        if (field == QStringLiteral("전체")) {
            sql += QStringLiteral(" AND (s.name LIKE ? OR s.telno LIKE ? OR s.hpno LIKE ? OR "
                                  "s.loginid LIKE ?)");
            values << like << like << like << like;
        } else if (field == QStringLiteral("성명")) {
            sql += QStringLiteral(" AND s.name LIKE ?");
            values << like;
        } else if (field == QStringLiteral("전화번호")) {
            sql += QStringLiteral(" AND (s.telno LIKE ? OR s.hpno LIKE ?)");
            values << like << like;
        } else if (field == QStringLiteral("ID")) {
            sql += QStringLiteral(" AND s.loginid LIKE ?");
            values << like;
        }
    }
    return sql + QStringLiteral(" ORDER BY s.code");
}

QString FrmStaff::DeleteSql() const
{
    return QStringLiteral("DELETE FROM local_user WHERE code = ?");
}

bool FrmStaff::CheckReferences(const QVariant &key)
{
    // The admin code is refused before any table is read, and returning false stops the delete.
    if (key.toString() == kAdmin) {
        MsgInfo(QStringLiteral("삭제할수 없는 자료 입니다. "));
        return false;
    }
    // Every table that names a staff member: a join on staff would drop the
    // rows of a deleted one.
    static const char *const uses[][2] = {{"buystation", "매입처"}, {"custom", "거래처"},
                                          {"struct", "건물"},       {"sale", "판매"},
                                          {"buy", "구매"},          {"salevolume", "체적검침"},
                                          {"vincost", "체적수금"}};
    // Each table is checked on its f_staff column in turn. The first one that ReferenceFree does
    // not clear stops the delete, and later tables are not read.
    for (const auto &use : uses) {
        if (!ReferenceFree(QString::fromLatin1(use[0]), QStringLiteral("f_staff"), key,
                           QString::fromUtf8(use[1])))
            return false;
    }
    return true;
}

QString FrmStaff::deleteFailedText(const QVariant &key) const
{
    return QStringLiteral("코드[") + key.toString() +
           QStringLiteral("]에 해당하는 자료를 삭제 할 수 없습니다.");
}

// Retiring only sets hidden = 1. Rows in other tables keep this staff code, while the list query
// stops showing the member.
void FrmStaff::OutStaff()
{
    const QString code = activeKey().toString();
    if (code.isEmpty()) {
        MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        SafeSetFocus(spList);
        return;
    }
    if (code == kAdmin) {
        MsgInfo(QStringLiteral("관리자는 퇴사처리를 할수 없습니다.  "));
        return;
    }
    // The false argument leaves No preselected, so Enter alone does not retire anyone.
    if (MsgYesNo(QStringLiteral("선택된 사원을 정말로 퇴사처리 하시겠습니까?"),
                 QStringLiteral("퇴사처리"), false) == vbYes) {
        // The grid row is removed only when the UPDATE changed at least one row. Zero changed rows
        // leaves the grid as it was and names the code in a warning.
        if (ExecSQLBind(QStringLiteral("UPDATE local_user SET hidden = 1 WHERE code = ?"), {code}) >
            0) {
            SpreadDeleteRow(spList, -2, true, true);
        } else {
            MsgWarn(QStringLiteral("코드[") + code +
                    QStringLiteral("]에 해당하는 자료는 퇴사처리 할 수 없습니다."));
        }
    }
    // Focus goes back to the grid whether the user confirmed or declined.
    SafeSetFocus(spList);
}

void FrmStaff::AddRecord()
{
    FrmStaff_sub dlg(this);
    dlg.SetFormMode(1, this, QString());
    dlg.exec();
}

void FrmStaff::EditRecord()
{
    const QString code = activeKey().toString();
    if (code.isEmpty()) {
        MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        SafeSetFocus(spList);
        return;
    }
    FrmStaff_sub dlg(this);
    dlg.SetFormMode(2, this, code);
    dlg.exec();
}

void FrmStaff::SelectRow()
{
    // An empty grid selects nothing and leaves the dialog open.
    if (spList->MaxRows() < 1)
        return;
    // An ActiveRow below 1 (none active) falls back to row 1, the first listed member.
    const int row = qMax(1, spList->ActiveRow());
    // Column 3 is the name and column 1 the code, the same columns that staffLookup reads when
    // there is a single match.
    SearchResult.SelUserName = spList->GetText(3, row);
    SearchResult.SelUserCode = spList->GetText(1, row);
    accept();
}

void FrmStaff::UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64)
{
    // Dialogs of any other type are ignored.
    if (auto *staff = qobject_cast<FrmStaff_sub *>(dlg))
        UpdatisStaff(staff, eUpdateMode);
}

void FrmStaff::UpdatisStaff(FrmStaff_sub *Frm, int eUpdateMode)
{
    const int row = handBackRow(eUpdateMode, 1);
    // Grid columns 1 to 6 take, in order, dialog boxes 0 (code), 1 (login id), 3 (name), 4
    // (telephone), 5 (mobile) and 10 (memo). For example, grid column 3 gets htField[3]. The
    // password box, 2, is never copied to the grid.
    const int boxes[] = {0, 1, 3, 4, 5, 10};
    for (int c = 0; c < 6; ++c)
        spList->SetText(c + 1, row, Frm->htField[boxes[c]]->Text());
}
