// Save and delete paths of the cash book and buildings.
#include "../trade/TradeFixture.h"

#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCStruct.h"
#include "customers/FrmCStruct_sub.h"
#include "office/frmCashbook.h"

#include <memory>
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
    // confirmation: beside the lock it stops the save before the question.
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
    buildingEdit.close = closeBuildings;
    paths << buildingEdit;

    // The flats are read before the question: beside the lock the delete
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
    buildingDelete.close = closeBuildings;
    paths << buildingDelete;

    return paths;
}
