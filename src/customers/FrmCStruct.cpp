/*
 * Manages buildings and their flats in two grids: the left lists buildings, the right lists the
 * flats of the selected building. Moving the left grid's row reloads the right grid by the
 * building code kept in a hidden column. The add and edit buttons open the building or customer
 * dialogs. Their results come back through UpdateFromDialog, which writes the new or changed row
 * straight into the grids without rereading the database. Hidden columns 11 to 22 of the left grid
 * carry the building's code and the values a new flat is prefilled from. F2 and F4 are caught by
 * an application-wide event filter before the focused widget sees them.
 */
#include "customers/FrmCStruct.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCStruct_sub.h"
#include "customers/FrmCustom.h"
#include "customers/FrmCustom_sub.h"
#include "customers/FrmHelp.h"
#include "customers/modStruct.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace
{
// Hidden columns of the buildings grid carry the building's values for a new
// flat; column 22 holds the regulator's code, by which the flat's list picks it.
enum BuildingCol {
    // Grid columns are 1-based and follow the SELECT in Refresh_Sheet field for field, so column c
    // is field c-1. Adding a column means changing the query, the cells list in UpdateCStruct and
    // kBuildingCols together.
    colName = 1,
    colDong,
    colLayout,
    colFloors,
    colUnits,
    colVolume,
    colFloor4,
    colUnit4,
    colInday,
    colMemo,
    colCode,
    colZip,
    colAdd1,
    colAdd2,
    colStaff,
    colVolumeFlag,
    colGover,
    colCost,
    colDelay,
    colManage,
    colBillway,
    colRegulator,
    kBuildingCols = colRegulator
};
} // namespace

FrmCStruct::FrmCStruct(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCStruct"));
    setWindowTitle(QStringLiteral("다세대(APT)관리"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(15180), TwipsToPixelsX(8700));

    btnHelp =
        stripButton(QStringLiteral("btnHelp"), QStringLiteral("도움말   "), this, 45, 45, 1350);
    btnAdd = stripButton(QStringLiteral("btnAdd"), QStringLiteral("추가 F2  "), this, 6975, 45);
    btnRecEdit[0] =
        stripButton(QStringLiteral("btnRecEdit_0"), QStringLiteral("수정 &E   "), this, 8145, 45);
    btnDelete =
        stripButton(QStringLiteral("btnDelete"), QStringLiteral("삭제 F4  "), this, 9315, 45);
    btnDelete->setStyleSheet(QStringLiteral("color: red;"));
    btnClose =
        stripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this, 10485, 45);
    btnClose->setStyleSheet(QStringLiteral("color: blue;"));
    btnRecAdd =
        stripButton(QStringLiteral("btnRecAdd"), QStringLiteral("추가   "), this, 11700 + 1125, 45);
    btnRecEdit[1] = stripButton(QStringLiteral("btnRecEdit_1"), QStringLiteral("수정    "), this,
                                11700 + 2295, 45);
    // Without auto-default, pressing Enter in the dialog does not click whichever button last had
    // focus.
    for (QPushButton *b :
         {btnHelp, btnAdd, btnRecEdit[0], btnDelete, btnClose, btnRecAdd, btnRecEdit[1]})
        b->setAutoDefault(false);

    for (int i = 0; i < 2; ++i) {
        spList[i] = new SpreadGrid(this);
        spList[i]->setObjectName(QStringLiteral("spList_%1").arg(i));
        spList[i]->setProperty("Index", i);
    }
    spList[0]->setGeometry(TwipsRect(45, 540, 11565, 8115));
    spList[1]->setGeometry(TwipsRect(11745, 540, 3375, 8115));

    connect(btnHelp, &QPushButton::clicked, this, &FrmCStruct::showHelp);
    connect(btnAdd, &QPushButton::clicked, this, &FrmCStruct::addBuilding);
    connect(btnRecEdit[0], &QPushButton::clicked, this, [this] { editBuilding(); });
    connect(btnDelete, &QPushButton::clicked, this, &FrmCStruct::RecDelete);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnRecAdd, &QPushButton::clicked, this, &FrmCStruct::addFlat);
    connect(btnRecEdit[1], &QPushButton::clicked, this, &FrmCStruct::editFlat);
    // A double click on the header row (row 0) does nothing.
    connect(spList[0], &SpreadGrid::DblClick, this, [this](int, int row) {
        if (row >= 1)
            editBuilding(row);
    });
    // Moving onto a row whose code reads as 0 (such as a blank row) cancels the move when coming
    // from a data row, so the flats grid never shows flats for an unselected building. Moving to
    // the header row, or any move in an empty grid, is ignored.
    connect(spList[0], &SpreadGrid::LeaveCell, this,
            [this](int, int row, int, int newRow, bool &cancel) {
                if (spList[0]->MaxRows() < 1 || newRow < 1)
                    return;
                const qint64 code = buildingCode(newRow);
                if (code != 0) {
                    ShowFlats(code);
                } else if (row >= 1) {
                    cancel = true;
                }
            });

    FormInit(this, true);
    // InitSheet must run before Refresh_Sheet, which fills all 22 columns that InitSheet sets up.
    InitSheet();
    Refresh_Sheet();
    // The window sees F2 and F4 before its grids and buttons.
    qApp->installEventFilter(this);
}

FrmCStruct::~FrmCStruct()
{
    // The filter is application-wide, so it must be removed or it would keep being called after
    // this window is gone.
    qApp->removeEventFilter(this);
}

bool FrmCStruct::eventFilter(QObject *watched, QEvent *event)
{
    // Only keys aimed at widgets in this window count. The building and flat dialogs are windows
    // of their own, so F2 and F4 pressed there are not caught here. Returning true keeps the key
    // from the focused widget.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this && isVisible()) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_F2:
            addBuilding();
            return true;
        case Qt::Key_F4:
            RecDelete();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmCStruct::InitSheet()
{
    // Only the 10 visible columns get a header and width; columns from colCode on stay hidden.
    static const char *const headers[] = {"건물명",   "동",      "세대구조", "층수",     "세대수",
                                          "체적여부", "4층여부", "4호여부",  "등록일자", "메모"};
    static const double widths[] = {17.37, 7.62, 7.75, 6.0, 5.87, 7.0, 6.62, 6.5, 9.25, 14.83};
    SpreadGrid *b = spList[0];
    b->SetMaxCols(kBuildingCols);
    CommonSpreadDesign(b, true, true, true, true, true);
    for (int c = 1; c <= 10; ++c) {
        b->SetText(c, 0, QString::fromUtf8(headers[c - 1]));
        b->SetColWidth(c, widths[c - 1]);
    }
    for (int c = colCode; c <= kBuildingCols; ++c)
        b->SetColHidden(c, true);
    // Floors and units are shown as whole numbers, vertically centred, with negatives in red.
    SetNumberCell(b, colFloors, 0, true, -1, true, false);
    SetNumberCell(b, colUnits, 0, true, -1, true, false);

    SpreadGrid *f = spList[1];
    // Column 3 is hidden and holds the flat's code, which editFlat reads.
    f->SetMaxCols(3);
    CommonSpreadDesign(f, true, true, true, true, true);
    f->SetText(1, 0, QStringLiteral("관리코드"));
    f->SetText(2, 0, QStringLiteral("호"));
    f->SetText(3, 0, QStringLiteral("코드"));
    f->SetColWidth(1, 11.75);
    f->SetColWidth(2, 9.83);
    f->SetColHidden(3, true);
}

qint64 FrmCStruct::buildingCode(int row) const
{
    // A negative row means the active row. A row out of range, or a code that does not parse,
    // gives 0, which callers take to mean no building.
    if (row < 0)
        row = spList[0]->ActiveRow();
    if (row < 1 || row > spList[0]->MaxRows())
        return 0;
    return spList[0]->GetText(colCode, row).toLongLong();
}

void FrmCStruct::Refresh_Sheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SpreadGrid *grid = spList[0];
    Recordset rs;
    // The inner join with volume leaves out any building without a matching volume row. t.volume
    // is read twice: field 6 becomes text below, and field 16 stays the raw number that addFlat
    // reads.
    const Read<int> rows = OpenRecordset(
        rs, QStringLiteral(
                "SELECT t.sname, t.dong, t.struct, t.iheight, t.iwidth, t.volume, t.saheight,"
                " t.sawidth, t.inday, t.bigo, t.code, t.zipcode, t.add1, t.add2, s.name,"
                " t.volume, v.gover, v.cost, t.idelay, t.imanage, t.billway, t.f_volume"
                // A building whose staff member is gone stays listed, under an empty name.
                " FROM struct AS t JOIN volume AS v ON v.code = t.f_volume"
                " LEFT JOIN local_user AS s ON s.code = t.f_staff"
                " WHERE t.code <> 1 ORDER BY t.code"));
    if (rows.failed()) {
        // The list keeps what it showed: nothing is picked from a read that
        // failed (its box has said why).
        QApplication::restoreOverrideCursor();
        return;
    }
    const int n = rows.value();
    grid->SetReDraw(false);
    // Setting the row count to 0 before n clears the old cells, so a shorter list leaves no stale
    // rows behind.
    grid->SetMaxRows(0);
    grid->SetMaxRows(n);
    for (int r = 0; r < n; ++r) {
        const auto value = [&rs, r](int c) { return rs.value(r, c - 1); };
        for (int c = 1; c <= kBuildingCols; ++c) {
            QString text = value(c).toString();
            switch (c) {
            case colLayout:
                // Zero gives the first label and any other value the second; UpdateCStruct writes
                // the same labels from the dialog's values.
                text = value(c).toInt() == 0 ? QStringLiteral("계단식") : QStringLiteral("복도식");
                break;
            case colVolume:
                text = value(c).toInt() == 0 ? QStringLiteral("일반") : QStringLiteral("체적");
                break;
            case colFloor4:
            case colUnit4:
                text = value(c).toInt() == 0 ? QStringLiteral("미포함") : QStringLiteral("포함");
                break;
            default:
                break;
            }
            grid->SetText(c, r + 1, text);
        }
    }
    // m_shown is set only in showEvent, so the first load in the constructor never shows the
    // notice.
    if (n == 0 && m_shown)
        ShowNimbel(QStringLiteral("검색된 결과가 없습니다."), 500);
    grid->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    if (grid->MaxRows() > 0)
        grid->SetActiveCell(1, 1);
    // With no rows, buildingCode returns 0 and the flats grid is still reloaded for code 0.
    ShowFlats(buildingCode());
}

void FrmCStruct::ShowFlats(qint64 code)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SpreadGrid *grid = spList[1];
    Recordset rs;
    // Only flats with a nonzero iselect are listed, in mcode order. Field 0, the flat's code, goes
    // to the hidden column 3.
    const Read<int> rows =
        OpenRecordset(rs,
                      QStringLiteral("SELECT code, mcode, ho FROM custom WHERE f_struct = ?"
                                     " AND iselect <> 0 ORDER BY mcode"),
                      {code});
    // Flats that could not be read are shown as none, never as another
    // building's.
    const int n = rows.ok() ? rows.value() : 0;
    grid->SetReDraw(false);
    grid->SetMaxRows(0);
    grid->SetMaxRows(n);
    for (int r = 0; r < n; ++r) {
        grid->SetText(1, r + 1, rs.value(r, 1).toString());
        grid->SetText(2, r + 1, rs.value(r, 2).toString());
        grid->SetText(3, r + 1, rs.value(r, 0).toString());
    }
    grid->SetReDraw(true);
    QApplication::restoreOverrideCursor();
}

void FrmCStruct::UpdateFromDialog(RegisterDialog *dlg, int eUpdateMode, qint64 iTom)
{
    // Mode 1 (add) on a building also rebuilds the flats grid from the flats the dialog generated,
    // each appended as a new row. A customer dialog updates the flats grid and, if it is open, the
    // customer list window as well.
    if (auto *building = qobject_cast<FrmCStruct_sub *>(dlg)) {
        UpdateCStruct(dlg, eUpdateMode, iTom);
        if (eUpdateMode == 1) {
            spList[1]->SetMaxRows(0);
            for (const GeneratedFlat &flat : building->generatedFlats())
                UpdatisCustom(dlg, 1, flat.mcode, flat.ho, flat.code);
        }
        return;
    }
    if (auto *customer = qobject_cast<FrmCustom_sub *>(dlg)) {
        UpdatisCustom(dlg, eUpdateMode, customer->htField[0]->Text(), customer->htField[3]->Text(),
                      iTom);
        if (FrmCustom *list = FrmCustom::instance())
            list->UpdatisCustom(dlg, eUpdateMode, iTom);
    }
}

void FrmCStruct::UpdateCStruct(RegisterDialog *Frm, int eUpdateMode, qint64 iTom)
{
    auto *dlg = qobject_cast<FrmCStruct_sub *>(Frm);
    if (!dlg)
        return;
    SpreadGrid *grid = spList[0];
    int row = grid->ActiveRow();
    // Mode 1 appends a row; any other mode overwrites the active row. With no active row (row
    // below 1) nothing is written.
    if (eUpdateMode == 1) {
        grid->SetMaxRows(grid->MaxRows() + 1);
        row = grid->MaxRows();
    }
    if (row < 1)
        return;
    const BuildingInput b = dlg->values();
    const QString volumeText = dlg->cmbVolume->Text();
    // Must hold exactly kBuildingCols entries in BuildingCol order, because the loop below reads
    // cells[c - 1] for c up to 22.
    const QStringList cells = {
        b.sname,
        b.dong,
        b.layout == 1 ? QStringLiteral("복도식") : QStringLiteral("계단식"),
        QString::number(b.floors),
        QString::number(b.units),
        b.volume == 1 ? QStringLiteral("체적") : QStringLiteral("일반"),
        b.floor4 ? QStringLiteral("포함") : QStringLiteral("미포함"),
        b.unit4 ? QStringLiteral("포함") : QStringLiteral("미포함"),
        b.inday,
        b.bigo,
        QString::number(iTom),
        // The building's current values, so that a new flat takes them.
        b.zipcode,
        b.add1,
        b.add2,
        dlg->cmbStaff->Text(),
        QString::number(b.volume),
        volumeText.left(volumeText.lastIndexOf(QLatin1Char('_'))),
        dlg->htField[7]->Text(),
        dlg->htField[8]->Text(),
        dlg->htField[9]->Text(),
        QString::number(b.billway),
        QString::number(b.regulator),
    };
    for (int c = 1; c <= kBuildingCols; ++c)
        grid->SetText(c, row, cells[c - 1]);
}

void FrmCStruct::UpdatisCustom(RegisterDialog *Frm, int eUpdateMode, const QString &sMCode,
                               const QString &sHo, qint64 iTom)
{
    Q_UNUSED(Frm);
    SpreadGrid *grid = spList[1];
    // Same append-or-overwrite rule as UpdateCStruct. The written row then becomes active, so a
    // following update in the same mode lands on it.
    int row = grid->ActiveRow();
    if (eUpdateMode == 1) {
        grid->SetMaxRows(grid->MaxRows() + 1);
        row = grid->MaxRows();
    }
    if (row < 1)
        return;
    grid->SetText(1, row, sMCode);
    grid->SetText(2, row, sHo);
    grid->SetText(3, row, QString::number(iTom));
    grid->SetActiveCell(1, row);
}

void FrmCStruct::addBuilding()
{
    FrmCStruct_sub dlg(this);
    // Mode 1 with code 0 opens the dialog for a new building.
    dlg.SetFormMode(1, this, 0);
    dlg.exec();
}

void FrmCStruct::editBuilding(int row)
{
    const qint64 code = buildingCode(row);
    if (code == 0) {
        MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        spList[0]->setFocus();
        return;
    }
    {
        FrmCStruct_sub dlg(this);
        dlg.SetFormMode(2, this, code);
        dlg.exec();
    }
    spList[0]->setFocus();
}

void FrmCStruct::addFlat()
{
    const qint64 code = buildingCode();
    if (code == 0)
        return;
    // buildingCode() just confirmed this active row holds a building, so the hidden columns read
    // below are that building's.
    const int row = spList[0]->ActiveRow();
    const auto cell = [this, row](int c) { return spList[0]->GetText(c, row); };
    FrmCustom_sub dlg(this);
    dlg.g_iSelect = 1;
    dlg.htField[1]->setText(cell(colName));
    dlg.htField[2]->setText(cell(colDong));
    dlg.htField[9]->setText(cell(colZip));
    dlg.htField[10]->setText(cell(colAdd1));
    dlg.htField[11]->setText(cell(colAdd2));
    dlg.cmbStaff->setText(cell(colStaff));
    // A nonzero volume flag (the raw field 16) picks choice 1, otherwise 0. The regulator is then
    // picked by its code from column 22.
    dlg.chooseVolume(cell(colVolumeFlag).toInt() != 0 ? 1 : 0);
    dlg.cmbVolume->FindCODE(cell(colRegulator), true);
    dlg.htField[16]->setText(cell(colCost));
    dlg.htField[17]->setText(cell(colDelay));
    dlg.htField[18]->setText(cell(colManage));
    dlg.chooseBill(cell(colBillway).toInt() != 0 ? 1 : 0);
    dlg.g_iStruct = qint32(code);
    dlg.SetFormMode(1, this, 0, 1);
    dlg.exec();
}

void FrmCStruct::editFlat()
{
    SpreadGrid *flats = spList[1];
    const int row = flats->ActiveRow();
    // The code comes from the hidden column 3; a missing row or blank code gives 0 and the message
    // below.
    const qint64 code =
        row >= 1 && row <= flats->MaxRows() ? flats->GetText(3, row).toLongLong() : 0;
    if (code == 0) {
        MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        flats->setFocus();
        return;
    }
    {
        FrmCustom_sub dlg(this);
        dlg.SetFormMode(2, this, code, 1);
        dlg.exec();
    }
    spList[0]->setFocus();
}

void FrmCStruct::RecDelete()
{
    SpreadGrid *grid = spList[0];
    const qint64 code = buildingCode();
    if (code == 0) {
        MsgInfo(QStringLiteral("삭제할 자료를 선택하세요."));
        grid->setFocus();
        return;
    }
    QList<qint64> rows;
    // The customer rows are read first. A failed read, or rows found to be in use, stops the
    // delete before anything is asked.
    if (BuildingCustomerRows(code, &rows).failed() || BuildingRowsInUse(rows))
        return;
    const int n = int(rows.size());
    // n counts the building's flats, and the question changes when none are left.
    const QString question =
        n != 0 ? QStringLiteral("건물을 삭제 하시면 해당건물의 다세대모두 삭제 됩니다.   \r\n\r\n"
                                "선택된 자료를 정말로 삭제 하시겠습니까? ")
               : QStringLiteral("다세대가 모두 삭제된 건물입니다. 건물을 삭제 하시겠습니까? ");
    if (MsgYesNo(question, QStringLiteral("삭제")) != vbYes) {
        grid->setFocus();
        return;
    }
    // The checks run again with the deletes in one transaction.
    if (!DeleteBuilding(code))
        return;
    // The name is read from the active row before SpreadDeleteRow removes it, so this message must
    // come first.
    MsgInfo(QStringLiteral("[") + QString::number(n) + QStringLiteral("] 세대와 건물 [") +
            grid->GetText(colName, grid->ActiveRow()) + QStringLiteral("]가 삭제 되었습니다. "));
    grid->setFocus();
    // Deletes the active row and trims empty rows at the end. The flats grid is cleared, since its
    // rows belonged to the deleted building.
    SpreadDeleteRow(grid, grid->ActiveRow(), true, true);
    spList[1]->SetMaxRows(0);
    // If the deleted row was the last one, the active cell moves to the new last row; the flats of
    // the building now selected are then loaded.
    if (grid->MaxRows() > 0 && grid->ActiveRow() > grid->MaxRows())
        grid->SetActiveCell(1, grid->MaxRows());
    const qint64 next = buildingCode();
    if (next != 0)
        ShowFlats(next);
}

QString FrmCStruct::HelpText()
{
    static const char *const lines[] = {
        "    ",
        "                                           ◈◈◈ 다세대(APT)관리 도움말 ◈◈◈ ",
        " ━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━    ",
        " 1.◈◈건물등록 시 ",
        "    ",
        "   1).건물을 등록시 건물명과 동이름을 분리하서 입력하여 주십시요.",
        "    ",
        "     -여기서 동이름은 [101동] 형식으로 동까지 모두 작성하여 주시길 바립니다.",
        "    ",
        "     -호는 자동으로 등록이 됩니다.",
        "    ",
        "    ",
        "   2).일반과 체적은 무엇인가?",
        "    ",
        "     -일반 : 통판매 및 시설/자재판매만 할수 있는것을 의미합니다.",
        "    ",
        "     -체적 : 체적검침 뿐만아니라 통판매 및 시설/자재판매 모두 할수 있는것을 의미합니다.",
        "    ",
        "    ",
        "   3)수금방법    ",
        "     -수금방법을 방문으로 선택할 경우 최적검침의 지로용지를 출력하지 못합니다.",
        "    ",
        "    ",
        " 2.◈◈건물수정 시 ",
        "    ",
        "   1)건물등록 시와 같은 방법으로 입력 후 수정버튼을 눌러 주십시요.    ",
        "     -건물의 등록 내용을 수정히 해당하는 다세대모두 같은 값으로 수정됩니다.",
        "    ",
        "    ",
        " 3.◈◈세대추가 ",
        "    ",
        "   1)추가할 세대가 있는 건물의 그리드를 클릭 한 후 오른쪽 그리드위에 있는 추가 버튼을 "
        "클릭합니다.",
        "    ",
        "   2)추가할 건물명과 동명이 자동 로밍되면서 추가화면이 뜹니다. ",
        "    ",
        "   3)해당화면을 입력 후 저장을 누르시면 됩니다.",
        "    ",
        "    ",
        " 3.◈◈세대수정 ",
        "    ",
        "   1)오른쪽 그리드에 수정할 다세대를 클릭 합니다. ",
        "    ",
        "   1)오른쪽 그리드의 수정버튼을 클릭하면 수정화면이 뜹니다. 해당화면을 수정 후 저장을 "
        "누르시면 됩니다. ",
    };
    QString text;
    // Each line ends with CR LF, giving one line of help text per entry.
    for (const char *line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

void FrmCStruct::showHelp()
{
    FrmHelp help(this);
    help.txtHelp->setPlainText(HelpText());
    help.exec();
}

void FrmCStruct::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Only the close button closes the window.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void FrmCStruct::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set after the base class has shown the window, so only reloads after the first showing can
    // show the empty-result notice.
    m_shown = true;
}
