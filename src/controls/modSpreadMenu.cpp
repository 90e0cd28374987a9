/*
 * Shows the grids' context menu and carries out the chosen item, handles the grids' Ctrl
 * shortcuts, and opens the find dialog and the shortcut list. Row height and font size go through
 * askNumber, which keeps asking until it gets an allowed number; the new value is applied to the
 * grid and then saved to the form's layout file. The two subtotal items flip the hidden state of
 * rows, telling subtotal rows from the others by the tag in their row-header cell.
 */
#include "controls/modSpreadMenu.h"

#include "controls/FrmFindInSpread.h"
#include "controls/FrmSprRPTCol.h"
#include "controls/modFormIni.h"
#include "controls/modSpread60.h"
#include "controls/ModWinApi.h"
#include "controls/SpreadGrid.h"
#include "controls/SpreadModel.h"
#include "data/modMsgBox.h"
#include "platform/PromptService.h"

#include <cmath>

namespace
{

// Asks until the number read from the answer is 0 or lies in [low, high].
// Returns false when the answer is empty (a cancelled box included) or
// equals the current value; otherwise value holds the number read.
bool askNumber(QWidget *frm, const QString &prompt, const QString &title, int current, int low,
               int high, double &value)
{
    // The answer is kept outside the loop so the empty check after it sees the last answer given.
    QString answer;
    for (;;) {
        answer = Prompt().inputBox(frm, prompt, title, QString::number(current));
        value = SpreadModel::leadingNumber(answer);
        // An empty or cancelled answer reads as 0 and leaves the loop at once. With current 20 and
        // range 8..100: "5" asks again, "25" returns true with 25, "20" returns false, and "0"
        // returns true with 0.
        if (value == 0 || (value >= low && value <= high))
            break;
    }
    if (answer.trimmed().isEmpty() || value == current)
        return false;
    return true;
}

// Toggles each row's hidden state rather than setting it. Choosing the item again undoes it, but a
// row already hidden by Ctrl+E is shown by the same toggle.
void invertRows(SpreadGrid *grid, bool subtotals)
{
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        const bool isSub = grid->CellTagAt(0, r) == kSubTotalTag;
        if (isSub == subtotals)
            grid->SetRowHidden(r, !grid->RowHidden(r));
    }
    grid->Refresh();
}

} // namespace

void ShowSpreadMenu(QWidget *frm, SpreadGrid *grid, bool bRptCol, const QString &sIniSuffix,
                    bool bShortcuts, bool bSubTotal)
{
    QStringList items;
    items << QStringLiteral("01그리드 【줄높이】변경")
          << QStringLiteral("02【글자크기】       변경") << QStringLiteral("-")
          << QStringLiteral("03폼 및 그리드 설정【초기화】");
    if (bRptCol)
        items << QStringLiteral("-") << QStringLiteral("04【보고서】용 칼럼 설정");
    if (bRptCol && bShortcuts)
        items << QStringLiteral("-") << QStringLiteral("05시트내 【단축키】 목록");
    if (bSubTotal)
        items << QStringLiteral("-") << QStringLiteral("06【소계】숨김/보기")
              << QStringLiteral("07【소계만】보기/해제");
    items << QStringLiteral("-") << QStringLiteral("00메    뉴      닫    기");

    // The case numbers follow the two-digit prefixes of the menu items. The items shown depend on
    // the flags, so only the cases for items that were added can be reached.
    switch (ShowPopupMenu(frm, items)) {
    case 1: {
        // The current height is read from row -1, the same row the new height is written to.
        const int current = int(grid->RowHeight(-1));
        double value = 0;
        if (!askNumber(
                frm,
                QStringLiteral("변경할 그리드의 줄높이를 입력하세요.(입력범위: 8~100, 0:기본값)"),
                QStringLiteral("그리드의 줄높이 변경"), current, 8, 100, value))
            return;
        // 0 leaves the grid as it is but is still saved. The header row is kept 2 taller, so 20
        // gives 22.
        if (value != 0) {
            grid->SetRowHeight(-1, value);
            grid->SetRowHeight(0, value + 2);
        }
        // The number read is kept, so that the layout file holds what was applied.
        SaveSpreadIni_Gn(frm, grid, QStringLiteral("RowHeight"), SpreadModel::plainNumber(value),
                         sIniSuffix);
        return;
    }
    case 2: {
        // The current size is read from cell (1,1) and rounded, because askNumber compares it with
        // a whole number.
        const int current = int(std::lround(grid->FontSizeAt(1, 1)));
        double value = 0;
        if (!askNumber(frm,
                       QStringLiteral("변경할 글자의 크기를 입력하세요.(입력범위: 8~60, 0:기본값)"),
                       QStringLiteral("그리드내 글자크기 변경"), current, 8, 60, value))
            return;
        if (value != 0) {
            // Block mode off with column and row -1 puts the size on every cell. Row 0 is then set
            // on its own so the headers match.
            grid->SetBlockMode(false);
            grid->SetCol(-1);
            grid->SetRow(-1);
            grid->SetFontSize(value);
            grid->SetRow(0);
            grid->SetFontSize(value);
        }
        SaveSpreadIni_Gn(frm, grid, QStringLiteral("FontSize"), SpreadModel::plainNumber(value),
                         sIniSuffix);
        return;
    }
    case 3:
        if (MsgYesNo(QStringLiteral("해당폼의 폼의 위치 및 크기, 그리드의 각 칸의 넓이\r\n\r\n"
                                    ", 줄높이, 글자크기등이 모두 초기화 됩니다.\r\n\r\n"
                                    "초기화 하시겠습니까?"),
                     QString(), true) != vbYes)
            return;
        // Deletes the whole layout file for this form and suffix. The grid already shown keeps its
        // layout until the window is opened again, as the message says.
        DelFormIni(FormIniName(frm) + sIniSuffix);
        MsgInfo(
            QStringLiteral("초기화를 완료하였습니다.\r\n\r\n"
                           "현재창을 닫고 다시 열어 주셔야 초기화된 형태가 제대로 보여집니다."));
        return;
    case 4: {
        FrmSprRPTCol dlg(frm);
        dlg.SetParam(frm, grid);
        dlg.exec();
        return;
    }
    case 5:
        ShowSpreadShortcuts(grid);
        return;
    case 6:
        invertRows(grid, true);
        return;
    case 7:
        invertRows(grid, false);
        return;
    default:
        return;
    }
}

void SpreadKeyDown(SpreadGrid *grid, int KeyCode, int Shift)
{
    if (Shift != 2)
        return;
    switch (KeyCode) {
    case 70:
        ShowFindInSpread(grid, -1, -1);
        break;
    case 69:
        // Row 0 is the header row and is never hidden.
        if (grid->ActiveRow() != 0)
            grid->SetRowHidden(grid->ActiveRow(), true);
        break;
    case 87: {
        const int row = grid->ActiveRow();
        // The bounds checks keep W on the first or last row from touching a row outside
        // 1..MaxRows.
        if (row > 1)
            grid->SetRowHidden(row - 1, false);
        if (row < grid->MaxRows())
            grid->SetRowHidden(row + 1, false);
        break;
    }
    case 72:
        ShowSpreadShortcuts(grid);
        break;
    default:
        break;
    }
}

void ShowSpreadShortcuts(SpreadGrid *grid)
{
    MsgInfo(QStringLiteral(" - Ctrl + H : 단축키 목록보기\r\n\r\n"
                           " - Ctrl + F : 찾기\r\n\r\n"
                           " - Ctrl + E : 행숨김\r\n\r\n"
                           " - Ctrl + W : 행숨김 취소(아래/위행)"),
            QStringLiteral("시트내 단축키 목록"));
    // Focus goes back to the grid so keys work there again after the message box.
    grid->setFocus();
}

void ShowFindInSpread(SpreadGrid *grid, int lMinCol, int lMaxCol)
{
    // The dialog belongs to the grid's window, and exec keeps it modal until it closes.
    FrmFindInSpread dlg(grid->window());
    dlg.SetFormInit(grid, lMinCol, lMaxCol);
    dlg.exec();
}
