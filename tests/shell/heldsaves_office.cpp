// Save and delete paths of the cash book, its accounts and settlement types, schedules and
// buildings.
#include "../trade/TradeFixture.h"

#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCStruct.h"
#include "customers/FrmCStruct_sub.h"
#include "data/AppState.h"
#include "office/frmCashbook.h"
#include "office/frmCashEditAcnt.h"
#include "office/frmCashEditSTL.h"
#include "office/FrmTool_SCED.h"
#include "office/FrmTool_SCED_sub.h"

#include <memory>
#include <QPlainTextEdit>
#include <QPushButton>

#include "HeldSaves.h"
#include "ListDriver.h"
#include "Typing.h"

namespace
{
// Regulator 2 for metered buildings; 행복빌라 (building 5) with its own row
// (custom 30) and two flats.
const QString kBuilding = QStringLiteral(
    "INSERT INTO volume (code, gover, cost, sname) VALUES (2, '280', 1500, ''); "
    "INSERT INTO struct (code, sname, dong, struct, iheight, iwidth, f_staff, volume, f_volume, "
    "idelay, imanage, billway, inday) VALUES (5, '행복빌라', '1동', 1, 1, 2, '01', 1, 2, 3, 1000, "
    "1, '2026-01-01'); "
    "INSERT INTO custom (code, mcode, aptname, dong, ho, hstyle, iselect, f_struct, f_staff, "
    "volume, f_volume) VALUES (30, 'B030', '행복빌라', '1동', '', 1, 0, 5, '01', 1, 2), "
    "(31, 'B031', '행복빌라', '1동', '101호', 1, 1, 5, '01', 1, 2), "
    "(32, 'B032', '행복빌라', '1동', '102호', 1, 1, 5, '01', 1, 2)");

QString cashBook()
{
    return RowsText(QStringLiteral("SELECT code, sDate, ctype, AcntName, detail, income, outlay "
                                   "FROM cashbook ORDER BY code")) +
           QLatin1Char('\n') + RowsText(QStringLiteral("SELECT * FROM transfer ORDER BY 1"));
}

QString buildings()
{
    return RowsText(QStringLiteral("SELECT code, sname, dong, idelay, imanage, f_volume FROM "
                                   "struct ORDER BY code")) +
           QLatin1Char('\n') +
           RowsText(QStringLiteral("SELECT code, mcode, aptname, dong, ho, idelay, imanage, "
                                   "f_struct FROM custom ORDER BY code"));
}

// The cash book of December with the cursor on a cell: rows are the carried
// balance, 12-05 매출 (entry 2), 12-10 식대 (entry 3) and the input row.
frmCashbook *cashBookAt(int col, int row)
{
    if (!runMainMenu(QStringLiteral("mnuCashbook")) || !QTest::qWaitFor([] {
            return frmCashbook::instance() && frmCashbook::instance()->spList->MaxRows() >= 4;
        }))
        return nullptr;
    settle();
    frmCashbook *w = frmCashbook::instance();
    w->spList->setFocus();
    w->spList->SetActiveCell(col, row);
    return w->spList->ActiveRow() == row ? w : nullptr;
}

// Types into the active cell of the cash book and ends with the key.
void typeInCashBook(const QString &text, Qt::Key end)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    typeText(focus, text);
    QTest::keyClick(QApplication::focusWidget(), end);
}

// The building dialog or the building list, open until the path is over.
std::unique_ptr<FrmCStruct_sub> g_building;
std::unique_ptr<FrmCStruct> g_buildings;

void closeBuildings()
{
    g_building.reset();
    g_buildings.reset();
}

// The account or settlement-type dialog, or the schedule editor, open until
// the path is over.
std::unique_ptr<QDialog> g_dialog;

void closeDialog()
{
    g_dialog.reset();
}

template <typename T> T *dialog()
{
    return static_cast<T *>(g_dialog.get());
}

// A new account or settlement type typed into its dialog.
template <typename T> bool newCashName(const QString &name)
{
    auto *d = new T(nullptr);
    g_dialog.reset(d);
    d->setMode(1);
    if (!showActive(d))
        return false;
    typeInto(d->htField, name);
    return true;
}

// Two entries of today (the 14th) and a monthly one.
const QString kSchedules =
    QStringLiteral("INSERT INTO schedules (seq, ocode, sdate, stime, note, hidden, cyclic) VALUES "
                   "(1, 1, '2026-12-14', '09:00', '가스 점검', 0, 0), "
                   "(2, 1, '2026-12-14', '', '배달 확인', 0, 0), "
                   "(3, 1, '2026-05-31', '', '월말 정산', 0, 1)");

QString schedules()
{
    return RowsText(QStringLiteral("SELECT seq, ocode, sdate, stime, note, hidden, cyclic FROM "
                                   "schedules ORDER BY seq"));
}

// The schedule editor of the 14th; with entry, the first entry listed (배달
// 확인, which has no time) loaded, else a new entry begun.
FrmTool_SCED_sub *scheduleEditor(bool entry)
{
    g_iOfficeCode = 1;
    auto *d = new FrmTool_SCED_sub;
    g_dialog.reset(d);
    d->SetDate(QDate(2026, 12, 14), !entry);
    if (!showActive(d) || d->spList->MaxRows() < 1)
        return nullptr;
    if (entry)
        d->LoadEntryRow(1);
    return entry == (d->entrySeq() > 0) ? d : nullptr;
}
} // namespace

QList<SavePath> officeSavePaths()
{
    QList<SavePath> paths;

    SavePath amount;
    amount.name = QStringLiteral("현금출납장, entry amount");
    amount.prepare = [](TestEnv &) { return cashBookAt(cbIncome, 2) != nullptr; };
    amount.act = [](TestEnv &) { typeInCashBook(QStringLiteral("15000"), Qt::Key_Return); };
    amount.state = cashBook;
    paths << amount;

    SavePath entry;
    entry.name = QStringLiteral("현금출납장, new entry");
    entry.prepare = [](TestEnv &) { return cashBookAt(cbAcnt, 4) != nullptr; };
    entry.act = [](TestEnv &) { typeInCashBook(QStringLiteral("잡비"), Qt::Key_Tab); };
    entry.state = cashBook;
    paths << entry;

    SavePath entryDelete;
    entryDelete.name = QStringLiteral("현금출납장, entry delete");
    entryDelete.prepare = [](TestEnv &) { return cashBookAt(cbDetail, 3) != nullptr; };
    entryDelete.act = [](TestEnv &) {
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_F4);
    };
    entryDelete.state = cashBook;
    entryDelete.answers = {vbYes};
    entryDelete.before = {QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")};
    paths << entryDelete;

    SavePath newBuilding;
    newBuilding.name = QStringLiteral("건물, new building");
    newBuilding.rows = kBuilding;
    newBuilding.prepare = [](TestEnv &) {
        g_building = std::make_unique<FrmCStruct_sub>();
        g_building->SetFormMode(1, nullptr, 0);
        if (!showActive(g_building.get()))
            return false;
        typeInto(g_building->htField[0], QStringLiteral("햇살"));
        typeInto(g_building->htField[6], QStringLiteral("2"));
        return true;
    };
    newBuilding.act = [](TestEnv &) { QTest::keyClick(g_building->htField[0], Qt::Key_F2); };
    newBuilding.state = buildings;
    newBuilding.close = closeBuildings;
    paths << newBuilding;

    // The check that no other building has the name runs before the
    // confirmation: beside a writer it stops the save before the question,
    // beside a reader the save meets the lock when it is stored.
    SavePath buildingEdit;
    buildingEdit.name = QStringLiteral("건물, building edit");
    buildingEdit.rows = kBuilding;
    buildingEdit.prepare = [](TestEnv &) {
        g_building = std::make_unique<FrmCStruct_sub>();
        g_building->SetFormMode(2, nullptr, 5);
        if (!showActive(g_building.get()) ||
            g_building->htField[0]->Text() != QStringLiteral("행복빌라"))
            return false;
        typeInto(g_building->htField[9], QStringLiteral("2000"));
        return true;
    };
    buildingEdit.act = newBuilding.act;
    buildingEdit.state = buildings;
    buildingEdit.answers = {vbYes};
    buildingEdit.beforeReader = QStringList{QStringLiteral(
        "건물수정은 건물의 다세대 상세내역도 모두 같은 값으로 통일 할 시 사용합니다.   \r\n"
        "건물수정의 해당내역은 '건물명' , '동', 우편번호, 주소일반, 주소상세 \r\n담당사원, "
        "최적여부, 압력조정기, 연체료, 수금방법 ,메모 입니다.    \r\n\r\n수정하시겠습니까?   ")};
    buildingEdit.close = closeBuildings;
    paths << buildingEdit;

    // The flats are read before the question: beside a writer the delete
    // stops there.
    SavePath buildingDelete;
    buildingDelete.name = QStringLiteral("건물, building delete");
    buildingDelete.rows = kBuilding;
    buildingDelete.prepare = [](TestEnv &) {
        g_buildings = std::make_unique<FrmCStruct>();
        if (!showActive(g_buildings.get()) || g_buildings->spList[0]->MaxRows() != 1)
            return false;
        g_buildings->spList[0]->SetActiveCell(1, 1);
        return true;
    };
    buildingDelete.act = [](TestEnv &) { g_buildings->btnDelete->click(); };
    buildingDelete.state = buildings;
    buildingDelete.answers = {vbYes};
    buildingDelete.beforeReader = QStringList{
        QStringLiteral("건물을 삭제 하시면 해당건물의 다세대모두 삭제 됩니다.   \r\n\r\n"
                       "선택된 자료를 정말로 삭제 하시겠습니까? ")};
    buildingDelete.close = closeBuildings;
    paths << buildingDelete;

    // The account and settlement-type dialogs: a new name saved with F2.
    SavePath account;
    account.name = QStringLiteral("계정등록, new account");
    account.prepare = [](TestEnv &) {
        return newCashName<frmCashEditAcnt>(QStringLiteral("잡비"));
    };
    account.act = [](TestEnv &) {
        QTest::keyClick(dialog<frmCashEditAcnt>()->htField, Qt::Key_F2);
    };
    account.state = [] {
        return RowsText(QStringLiteral("SELECT code, name, section FROM accounts ORDER BY code"));
    };
    account.close = closeDialog;
    paths << account;

    SavePath settlement;
    settlement.name = QStringLiteral("결제구분등록, new settlement type");
    settlement.prepare = [](TestEnv &) {
        return newCashName<frmCashEditSTL>(QStringLiteral("농협통장"));
    };
    settlement.act = [](TestEnv &) {
        QTest::keyClick(dialog<frmCashEditSTL>()->htField, Qt::Key_F2);
    };
    settlement.state = [] {
        return RowsText(QStringLiteral("SELECT code, name, section FROM stltypes ORDER BY code"));
    };
    settlement.close = closeDialog;
    paths << settlement;

    // The schedule editor: a new entry, an entry changed, concluded and
    // deleted.
    SavePath schedule;
    schedule.name = QStringLiteral("스케줄, new entry");
    schedule.rows = kSchedules;
    schedule.prepare = [](TestEnv &) {
        FrmTool_SCED_sub *d = scheduleEditor(false);
        if (!d)
            return false;
        d->txtMemo->setPlainText(QStringLiteral("검침 준비"));
        return true;
    };
    schedule.act = [](TestEnv &) {
        QTest::mouseClick(dialog<FrmTool_SCED_sub>()->btnSave, Qt::LeftButton);
    };
    schedule.state = schedules;
    schedule.close = closeDialog;
    paths << schedule;

    SavePath scheduleEdit = schedule;
    scheduleEdit.name = QStringLiteral("스케줄, entry changed");
    scheduleEdit.prepare = [](TestEnv &) {
        FrmTool_SCED_sub *d = scheduleEditor(true);
        if (!d)
            return false;
        d->txtMemo->setPlainText(QStringLiteral("가스 점검 연기"));
        return true;
    };
    paths << scheduleEdit;

    SavePath conclude = schedule;
    conclude.name = QStringLiteral("스케줄, entry concluded");
    conclude.prepare = [](TestEnv &) {
        FrmTool_SCED_sub *d = scheduleEditor(true);
        if (!d)
            return false;
        d->spList->setFocus();
        d->spList->SetActiveCell(1, 1);
        return true;
    };
    conclude.act = [](TestEnv &) {
        QTest::keyClick(dialog<FrmTool_SCED_sub>()->spList, Qt::Key_Space);
    };
    paths << conclude;

    SavePath scheduleDelete = schedule;
    scheduleDelete.name = QStringLiteral("스케줄, entry delete");
    scheduleDelete.prepare = [](TestEnv &) { return scheduleEditor(true) != nullptr; };
    scheduleDelete.act = [](TestEnv &) {
        QTest::mouseClick(dialog<FrmTool_SCED_sub>()->btnRecDel, Qt::LeftButton);
    };
    scheduleDelete.answers = {vbYes};
    scheduleDelete.before = {QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")};
    paths << scheduleDelete;

    // The calendar's F4 on the 14th: every entry of the day.
    SavePath dayDelete;
    dayDelete.name = QStringLiteral("스케줄, day delete");
    dayDelete.rows = kSchedules;
    dayDelete.prepare = [](TestEnv &) {
        g_iOfficeCode = 1;
        if (!runMainMenu(QStringLiteral("mnuSched")) ||
            !QTest::qWaitFor([] { return FrmTool_SCED::instance() != nullptr; }))
            return false;
        settle();
        FrmTool_SCED *w = FrmTool_SCED::instance();
        const int s = int(w->CellDate(1, 2).daysTo(QDate(2026, 12, 14)));
        w->spList->setFocus();
        w->spList->SetActiveCell(s % 7 + 1, 2 * (s / 7) + 2);
        return !w->spList->GetText(w->spList->ActiveCol(), w->spList->ActiveRow()).isEmpty();
    };
    dayDelete.act = [](TestEnv &) {
        QTest::keyClick(FrmTool_SCED::instance()->spList, Qt::Key_F4);
    };
    dayDelete.state = schedules;
    dayDelete.answers = {vbYes};
    dayDelete.before = {QStringLiteral("2026년 12월 14일의 전체 스케줄을 삭제하시겠습니까?")};
    paths << dayDelete;

    return paths;
}
