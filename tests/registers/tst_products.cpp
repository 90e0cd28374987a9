// Products and their groups as a user works them: the group grid typed cell
// by cell, the product dialog's section switch, the delete refused while
// trades use a product, and the product lookup handing back the price of the
// trade side.
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/Money.h"
#include "registers/FrmGroup.h"
#include "registers/FrmProGas.h"
#include "registers/FrmProGas_Sub.h"
#include "registers/modRegisterLookup.h"
#include "TestEnv.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "HeldLock.h"
#include "ProductDriver.h"

namespace
{
// Inserts a group with an empty memo and returns its key, which LastIdentity reads straight after
// the insert with no other statement in between.
qint64 addGroup(const QString &name, int section)
{
    ExecSQLBind(QStringLiteral("INSERT INTO groups (sgroup, isection, bigo) VALUES (?, ?, '')"),
                {name, section});
    return LastIdentity();
}

// Inserts a product whose unit is fixed to 'KG' and whose memo is empty. in and out go to incost
// and outcost, and tax goes to staxlist. For example, addProduct(fac, "호스", "1M", 100, 200, 1, 1)
// stores a facility product bought at 100 and sold at 200.
qint64 addProduct(qint64 group, const QString &name, const QString &size, double in, double out,
                  int tax, int gubun)
{
    ExecSQLBind(QStringLiteral("INSERT INTO progas (f_group, sname, isize, iea, incost, outcost, "
                               "staxlist, bigo, gubun) VALUES (?, ?, ?, 'KG', ?, ?, ?, '', ?)"),
                {group, name, size.isNull() ? QStringLiteral("") : size, in, out, tax, gubun});
    return LastIdentity();
}

// Grid rows and columns are 1-based. Each row becomes "name/memo", so the blank entry row reads
// "/" and can be compared like any group.
QStringList groupRows(SpreadGrid *grid)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->GetText(1, r) + QLatin1Char('/') + grid->GetText(2, r);
    return out;
}

// Reads the stored groups of one section as "name/memo" in key order, which is insertion order
// here. The row whose code is 1 is left out.
QStringList dbGroups(int section)
{
    Recordset rs;
    OpenRecordset(rs,
                  QStringLiteral("SELECT sgroup, bigo FROM groups WHERE code <> 1 AND isection = ? "
                                 "ORDER BY code"),
                  {section})
        .value();
    QStringList out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("sgroup")) + QLatin1Char('/') +
                   rs.Text(QStringLiteral("bigo"));
    return out;
}

// Types into a grid cell and ends the edit with key.
void typeCell(SpreadGrid *grid, int col, int row, const QString &text, Qt::Key key = Qt::Key_Tab)
{
    // Focus moves to the grid only when neither it nor a child holds focus. An in-cell editor that
    // is already open keeps it, and settle lets the focus change take effect before the cell is
    // chosen.
    QWidget *focused = QApplication::focusWidget();
    if (focused != grid && !grid->isAncestorOf(focused)) {
        grid->setFocus();
        settle();
    }
    grid->SetActiveCell(col, row);
    // Typing goes to the widget that holds focus inside the grid when there is one, and to the
    // grid itself otherwise.
    typeText(grid->focusWidget() ? grid->focusWidget() : grid, text);
    // Tab ends the edit by default. Return is passed where a test expects the move to the next
    // row, as in groupsTyped, where it lands on column 1 of row 3.
    QTest::keyClick(grid->focusWidget() ? grid->focusWidget() : grid, key);
    settle();
}
} // namespace

// Qt Test runs these private slots in declaration order, and each function for a _data slot runs
// once per data row. Each test builds its own TestEnv, so none sees another's rows.
class TestProducts : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test function.
    void initTestCase() { InstallRegisterLookups(); }
    void groupsTyped();
    void groupTypedAtOnce();
    void groupDeleteAndSort();
    void newProductFromList();
    void groupRequired();
    void enterMovesOnFromTheSection();
    void f2WithTheTaxListOpen();
    void priceAtAmountDecimals_data();
    void priceAtAmountDecimals();
    void deleteRefusedWhileTraded();
    void lookup_data();
    void lookup();
    void lookupBesideAHeldLock_data();
    void lookupBesideAHeldLock();
    void lookupRegistersByTradeSide_data();
    void lookupRegistersByTradeSide();
};

// One stored group in section 0, so the grid opens with that row and the blank entry row, and row
// 2 is active.
void TestProducts::groupsTyped()
{
    TestEnv env;
    addGroup(QStringLiteral("LPG"), 0);
    FrmGroup win;
    QVERIFY(showActive(&win));
    win.spList->setFocus();
    QCOMPARE(groupRows(win.spList), QStringList({QStringLiteral("LPG/"), QStringLiteral("/")}));
    QCOMPARE(win.spList->ActiveRow(), 2);

    // A name in the entry row is inserted at once and a new blank row follows.
    typeCell(win.spList, 1, 2, QStringLiteral("PROPANE"));
    QCOMPARE(dbGroups(0), QStringList({QStringLiteral("LPG/"), QStringLiteral("PROPANE/")}));
    QCOMPARE(win.spList->MaxRows(), 3);
    // Column 3 holds the key of the row just inserted. The test asks only that the key is above 1.
    QVERIFY(win.spList->GetText(3, 2).toInt() > 1);
    // Its memo updates the same group.
    typeCell(win.spList, 2, 2, QStringLiteral("m'1"), Qt::Key_Return);
    QCOMPARE(dbGroups(0).last(), QStringLiteral("PROPANE/m'1"));
    QCOMPARE(win.spList->ActiveRow(), 3);
    QCOMPARE(win.spList->ActiveCol(), 1);

    // A memo before any name is refused.
    typeCell(win.spList, 2, 3, QStringLiteral("x"));
    QCOMPARE(env.prompt.lastText(), QStringLiteral("우선 그룹명을 입력하셔야 합니다."));
    QCOMPARE(win.spList->GetText(2, 3), QString());

    // Renaming a stored group to a taken name keeps its old name.
    typeCell(win.spList, 1, 2, QStringLiteral("LPG"));
    QCOMPARE(env.prompt.lastText(), QStringLiteral("같은 그룹명이 존재합니다.   "));
    QCOMPARE(win.spList->GetText(1, 2), QStringLiteral("PROPANE"));
    QCOMPARE(dbGroups(0).last(), QStringLiteral("PROPANE/m'1"));
    // ... but retyping its own name is no duplicate.
    env.prompt.clear();
    typeCell(win.spList, 1, 2, QStringLiteral("PROPANE"));
    QCOMPARE(env.prompt.shown.size(), 0);

    // The same name in the other section is accepted.
    win.optKind[1]->click();
    typeCell(win.spList, 1, 1, QStringLiteral("LPG"));
    QCOMPARE(dbGroups(1), QStringList({QStringLiteral("LPG/")}));
    QCOMPARE(win.spList->MaxRows(), 2);
}

// The window opens on the entry row: a name typed at once is a new group.
void TestProducts::groupTypedAtOnce()
{
    // No cell is chosen here: whatever widget has focus after the window shows must already be the
    // entry row, and section option 0 must stay selected.
    TestEnv env;
    addGroup(QStringLiteral("LPG"), 0);
    FrmGroup win;
    QVERIFY(showActive(&win));
    settle();
    QVERIFY(QApplication::focusWidget());
    typeText(QApplication::focusWidget(), QStringLiteral("PROPANE"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    QCOMPARE(dbGroups(0), QStringList({QStringLiteral("LPG/"), QStringLiteral("PROPANE/")}));
    QVERIFY(win.optKind[0]->isChecked());
}

// B is inserted first, so in key order it is row 1 and A is row 2. Only B is used by a product.
void TestProducts::groupDeleteAndSort()
{
    TestEnv env;
    const qint64 used = addGroup(QStringLiteral("B"), 0);
    addGroup(QStringLiteral("A"), 0);
    addProduct(used, QStringLiteral("가스"), QString(), 0, 0, 1, 0);
    FrmGroup win;
    QVERIFY(showActive(&win));
    win.spList->SetActiveCell(1, 3);
    // Row 3 is the blank entry row, so F4 there asks for a selection instead of deleting.
    QTest::keyClick(win.spList, Qt::Key_F4);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("삭제할 자료를 선택하세요."));
    win.spList->SetActiveCell(1, 1);
    QTest::keyClick(win.spList, Qt::Key_F4);
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral(
                 "해당 데이터가 「가스/시설/자재」에서 사용중이기 때문에 삭제할 수 없습니다."));

    // A sort keeps the blank row last.
    emit win.spList->BeforeUserSort(1);
    win.spList->SortRows(1, true);
    emit win.spList->AfterUserSort(1);
    QCOMPARE(groupRows(win.spList),
             QStringList({QStringLiteral("A/"), QStringLiteral("B/"), QStringLiteral("/")}));

    // After the sort, row 1 is A, which no product uses. The queued vbYes answers the delete
    // confirmation.
    win.spList->SetActiveCell(1, 1);
    env.prompt.answers.enqueue(vbYes);
    QTest::mouseClick(win.btnRecDel, Qt::LeftButton);
    QCOMPARE(dbGroups(0), QStringList({QStringLiteral("B/")}));
    QCOMPARE(groupRows(win.spList), QStringList({QStringLiteral("B/"), QStringLiteral("/")}));
}

void TestProducts::newProductFromList()
{
    TestEnv env;
    // One group in each section and one facility product (gubun 1). The single listed row is that
    // product.
    addGroup(QStringLiteral("프로판"), 0);
    const qint64 fac = addGroup(QStringLiteral("배관"), 1);
    addProduct(fac, QStringLiteral("호스"), QStringLiteral("1M"), 100, 200, 1, 1);
    FrmProGas list;
    QVERIFY(showActive(&list));
    QVERIFY(list.optKind[2]->isChecked());
    QCOMPARE(list.spList->MaxRows(), 1); // the reserved products are never listed
    // saves is raised only when the handler reaches its end, so a failed check inside it shows as
    // a count of 0 after F2.
    int saves = 0;
    onDialog<FrmProGas_Sub>(this, [&](FrmProGas_Sub *dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("가스등록 - 『신규등록』"));
        QCOMPARE(dlg->htField[2]->Text(), QStringLiteral("KG"));
        QCOMPARE(dlg->htField[0]->Text(), QStringLiteral("프로판"));
        QCOMPARE(dlg->cmbTax->Text(), QStringLiteral("과세"));
        // The switch to facility/material empties the other boxes and reloads the groups.
        dlg->htField[0]->setText(QStringLiteral("LPG"));
        dlg->htField[3]->setText(QStringLiteral("5"));
        dlg->optKind[1]->click();
        QCOMPARE(dlg->htField[0]->Text(), QString());
        QCOMPARE(dlg->htField[2]->Text(), QString());
        QCOMPARE(dlg->htField[3]->Text(), QString());
        QCOMPARE(dlg->cmbGroup->Text(), QStringLiteral("배관"));
        // A facility name another product has is questioned; No empties it.
        env.prompt.answers.enqueue(vbNo);
        typeInto(dlg->htField[0], QStringLiteral("호스"));
        QCOMPARE(dlg->htField[0]->Text(), QString());
        typeInto(dlg->htField[0], QStringLiteral("밸브"));
        typeOver(dlg->htField[4], QStringLiteral("3000"));
        // List index 0 is the tax choice stored as 0. It appears in the check below as staxlist 0,
        // with the matching text in grid column 7.
        dlg->cmbTax->setListIndex(0);
        QTest::keyClick(dlg->htField[4], Qt::Key_F2);
        ++saves;
        QVERIFY(dlg->isVisible()); // "계속 등록하기"
    });
    QTest::keyClick(list.spList, Qt::Key_F2);
    QCOMPARE(saves, 1);
    // "3000.0/0.0/0/1" is the typed sale price, the purchase price left blank (read back as 0.0),
    // tax choice 0, and gubun 1 from the facility section.
    QCOMPARE(GetValue(QStringLiteral("SELECT outcost || '/' || incost || '/' || staxlist || '/' || "
                                     "gubun FROM progas WHERE sname = ?"),
                      {QStringLiteral("밸브")})
                 .value()
                 .toString(),
             QStringLiteral("3000.0/0.0/0/1"));
    // The saved product is appended as row 2. Columns 2, 7 and 10 show its name, tax text and
    // gubun.
    const int row = list.spList->MaxRows();
    QCOMPARE(row, 2);
    QCOMPARE(list.spList->GetText(2, row), QStringLiteral("밸브"));
    QCOMPARE(list.spList->GetText(7, row), QStringLiteral("면세"));
    QCOMPARE(list.spList->GetText(10, row), QStringLiteral("1"));

    // A double-click outside picker mode does nothing.
    env.prompt.clear();
    // Model indexes are 0-based, so index(0, 1) is grid row 1, column 2.
    const QRect cell = list.spList->visualRect(list.spList->model()->index(0, 1));
    QTest::mouseDClick(list.spList->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(env.prompt.shown.size(), 0);
}

// A facility product while no facility group exists: the group is asked
// for as any required box, and nothing is written.
void TestProducts::groupRequired()
{
    TestEnv env;
    addGroup(QStringLiteral("프로판"), 0);
    FrmProGas list;
    QVERIFY(showActive(&list));
    onDialog<FrmProGas_Sub>(this, [&](FrmProGas_Sub *dlg) {
        // No section 1 group exists, so the group combo stays empty after the switch. F2 then
        // stops on it as a missing required value.
        dlg->optKind[1]->click();
        QCOMPARE(dlg->cmbGroup->Text(), QString());
        typeInto(dlg->htField[0], QStringLiteral("밸브"));
        QTest::keyClick(dlg->htField[0], Qt::Key_F2);
        dlg->reject();
    });
    QTest::keyClick(list.spList, Qt::Key_F2);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("[그룹]은(는) 필수 입력 사항입니다."));
    // CountRows yields a long, so the expected value is written 0L for QCOMPARE to see matching
    // types.
    QCOMPARE(CountRows(QStringLiteral("progas"), QStringLiteral("sname = '밸브'")).value(), 0L);
}

// Enter from the group box stops on the section option as on any box, and
// the next Enter goes on to the name, so what is typed next is kept.
void TestProducts::enterMovesOnFromTheSection()
{
    TestEnv env;
    addGroup(QStringLiteral("프로판"), 0);
    FrmProGas list;
    QVERIFY(showActive(&list));
    onDialog<FrmProGas_Sub>(this, [&](FrmProGas_Sub *dlg) {
        dlg->cmbGroup->setFocus();
        QTest::keyClick(dlg->cmbGroup, Qt::Key_Return);
        settle();
        // Return on the group combo lands on the first section option rather than skipping past
        // it.
        QCOMPARE(QApplication::focusWidget(), dlg->optKind[0]);
        QTest::keyClick(dlg->optKind[0], Qt::Key_Return);
        settle();
        QCOMPARE(QApplication::focusWidget(), dlg->htField[0]);
        QVERIFY(dlg->optKind[0]->isChecked());
        typeOver(dlg->htField[0], QStringLiteral("LPG50"));
        QTest::keyClick(dlg->htField[0], Qt::Key_F2);
        dlg->reject();
    });
    QTest::keyClick(list.spList, Qt::Key_F2);
    // gubun 0 shows that the second Return kept section 0 and did not change it.
    QCOMPARE(CountRows(QStringLiteral("progas"), QStringLiteral("sname = 'LPG50' AND gubun = 0"))
                 .value(),
             1L);
}

// F2 while the tax list is open closes the list, keeping its choice, and
// saves the product.
void TestProducts::f2WithTheTaxListOpen()
{
    TestEnv env;
    addGroup(QStringLiteral("프로판"), 0);
    FrmProGas list;
    QVERIFY(showActive(&list));
    bool listClosed = false;
    onDialog<FrmProGas_Sub>(this, [&](FrmProGas_Sub *dlg) {
        // A name is typed first so that the F2 save passes the required check.
        typeInto(dlg->htField[0], QStringLiteral("LPG20"));
        dlg->cmbTax->setFocus();
        dlg->cmbTax->showPopup();
        settle();
        QVERIFY(dlg->cmbTax->view()->isVisible());
        QTest::keyClick(dlg->cmbTax->view(), Qt::Key_Up); // "면세"
        QTest::keyClick(dlg->cmbTax->view(), Qt::Key_F2);
        settle();
        // Read inside the handler, while the dialog still exists.
        listClosed = !dlg->cmbTax->view()->isVisible();
        dlg->reject();
    });
    QTest::keyClick(list.spList, Qt::Key_F2);
    QVERIFY(listClosed);
    // staxlist 0 shows that the Up key moved the choice and that F2 kept it.
    QCOMPARE(GetValue(QStringLiteral("SELECT staxlist FROM progas WHERE sname = 'LPG20'"))
                 .value()
                 .toInt(),
             0);
}

// Each row gives the typed sale price and what must be stored. 99999999999.99 is the largest
// accepted and 100000000000 is the first refused.
void TestProducts::priceAtAmountDecimals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // "" = refused
    QTest::newRow("two decimals") << QStringLiteral("1234.56") << QStringLiteral("1234.56");
    QTest::newRow("largest amount")
        << QStringLiteral("99999999999.99") << QStringLiteral("99999999999.99");
    QTest::newRow("beyond the limit") << QStringLiteral("100000000000") << QString();
}

// With the office at two decimals, a price keeps its decimals; an amount
// beyond what is stored exactly is refused with the limit named.
void TestProducts::priceAtAmountDecimals()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestEnv env;
    // Set after TestEnv is built and before the product is saved.
    g_lAmountDecimals = 2;
    addGroup(QStringLiteral("프로판"), 0);
    saveNewProduct(this, QStringLiteral("LPG20"), typed);
    const QVariant price = GetValue(QStringLiteral("SELECT outcost FROM progas WHERE sname = ?"),
                                    {QStringLiteral("LPG20")})
                               .value();
    // On refusal no row exists, so GetValue gives an empty value whose text is empty.
    if (stored.isEmpty()) {
        QCOMPARE(env.prompt.lastText(), Money::limitText());
        QVERIFY(price.toString().isEmpty());
    } else {
        // The stored double is read back through Money and printed at 2 decimals. For example,
        // 1234.56 must come back as "1234.56".
        QCOMPARE(Money::fromDouble(price.toDouble()).toText(2), stored);
    }
}

void TestProducts::deleteRefusedWhileTraded()
{
    TestEnv env;
    const qint64 g = addGroup(QStringLiteral("프로판"), 0);
    const qint64 p = addProduct(g, QStringLiteral("프로판"), QStringLiteral("20"), 1, 2, 1, 0);
    // A sale row pointing at the product makes the first F4 refuse, naming the sales history.
    ExecSQLBind(QStringLiteral("INSERT INTO sale (f_progas) VALUES (?)"), {p});
    FrmProGas list;
    QVERIFY(showActive(&list));
    list.spList->SetActiveCell(2, 1);
    QTest::keyClick(list.spList, Qt::Key_F4);
    QCOMPARE(
        env.prompt.lastText(),
        QStringLiteral("해당 데이터가 「매출내역」에서 사용중이기 때문에 삭제할 수 없습니다."));
    // With the sale removed, the second F4 asks for confirmation and the queued vbYes lets it
    // delete.
    ExecSQL(QStringLiteral("DELETE FROM sale"));
    env.prompt.answers.enqueue(vbYes);
    QTest::keyClick(list.spList, Qt::Key_F4);
    QCOMPARE(CountRows(QStringLiteral("progas"), QStringLiteral("code = ?"), {p}).value(), 0L);
    // MaxRows 0 shows that the deleted product was the only listed row and that no entry row is
    // kept.
    QCOMPARE(list.spList->MaxRows(), 0);
}

void TestProducts::lookupBesideAHeldLock_data()
{
    // The kind is carried as int because the enumerators are converted for the data table.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::newRow("product") << int(SearchProduct) << "LPG";
    QTest::newRow("staff") << int(SearchStaff) << "박담당";
    QTest::newRow("bank") << int(SearchBank) << "국민";
}

// A product, staff member or bank looked up while another workstation holds
// the database: the busy message alone, nothing chosen and nothing offered
// for registration (the record may well exist).
void TestProducts::lookupBesideAHeldLock()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    TestEnv env;
    // Each row is an action of its own: the event loop has run since the last.
    QCoreApplication::processEvents();
    HeldLock lock(env.dbFile());
    QVERIFY(lock.held());
    // The lookup must fail without offering a registration prompt. The only text shown is the busy
    // message, and every selected name stays empty.
    const Read<QString> found = SearchMaster(QString(), typed, kind, 1, true);
    QVERIFY(found.failed());
    QCOMPARE(env.prompt.texts(), QStringList{BusyDatabaseText()});
    QVERIFY(SearchResult.SelProdName.isEmpty() && SearchResult.SelUserName.isEmpty() &&
            SearchResult.SelBankName.isEmpty());
}

void TestProducts::lookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("isSale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("tax");
    QTest::addColumn<bool>("picker");
    // The name is sname, a space and isize. The sale side takes outcost and the purchase side
    // incost, so 부탄 gives 300 or 100, and the O'ring with no size ends in a space.
    QTest::newRow("one, sale, exempt")
        << QStringLiteral("부탄") << true << QStringLiteral("부탄 3KG") << 300.0 << 0 << false;
    QTest::newRow("one, purchase")
        << QStringLiteral("부탄") << false << QStringLiteral("부탄 3KG") << 100.0 << 0 << false;
    QTest::newRow("apostrophe") << QStringLiteral("O'") << true << QStringLiteral("O'ring ") << 50.0
                                << 1 << false;
    // Two products share the name, so the list window opens as a picker. The handler chooses row
    // 2, which the expected name shows to be the 50 size, priced at 5000.
    QTest::newRow("several, picked")
        << QStringLiteral("프로판") << true << QStringLiteral("프로판 50") << 5000.0 << 1 << true;
}

void TestProducts::lookup()
{
    QFETCH(QString, typed);
    QFETCH(bool, isSale);
    QFETCH(QString, name);
    QFETCH(double, price);
    QFETCH(int, tax);
    QFETCH(bool, picker);
    TestEnv env;
    const qint64 g = addGroup(QStringLiteral("가스"), 0);
    const qint64 f = addGroup(QStringLiteral("자재"), 1);
    addProduct(g, QStringLiteral("프로판"), QStringLiteral("20"), 1000, 2000, 1, 0);
    addProduct(g, QStringLiteral("프로판"), QStringLiteral("50"), 4000, 5000, 1, 0);
    addProduct(g, QStringLiteral("부탄"), QStringLiteral("3KG"), 100, 300, 0, 0);
    addProduct(f, QStringLiteral("O'ring"), QString(), 10, 50, 1, 1);
    // 7 matches no product's tax, so a lookup that left SelProdTax untouched fails the tax
    // comparison.
    SearchResult.SelProdTax = 7;
    bool shown = false;
    onDialog<FrmProGas>(this, [&](FrmProGas *list) {
        shown = true;
        list->spList->SetActiveCell(2, 2);
        QTest::keyClick(list->spList, Qt::Key_Return);
    });
    QCOMPARE(SearchMaster(QStringLiteral("progas"), typed, SearchProduct, -1, isSale).value(),
             name);
    QCOMPARE(shown, picker);
    QCOMPARE(SearchResult.SelProdPrice, price);
    QCOMPARE(SearchResult.SelProdTax, tax);
    // Only the O'ring comes from the section 1 group, so only it carries gubun 1.
    QCOMPARE(SearchResult.SelProdGubun, name.startsWith(QLatin1String("O'")) ? 1 : 0);
}

void TestProducts::lookupRegistersByTradeSide_data()
{
    // Each row gives the trade side and the price it must return: 900 as the sale price (field 4)
    // and 700 as the purchase price (field 3).
    QTest::addColumn<bool>("isSale");
    QTest::addColumn<double>("price");
    QTest::newRow("sale") << true << 900.0;
    QTest::newRow("purchase") << false << 700.0;
}

void TestProducts::lookupRegistersByTradeSide()
{
    QFETCH(bool, isSale);
    QFETCH(double, price);
    TestEnv env;
    addGroup(QStringLiteral("가스"), 0);
    // No product has this name, so the lookup offers to register one. vbYes opens the product
    // dialog with the typed name already filled in.
    env.prompt.answers.enqueue(vbYes);
    onDialog<FrmProGas_Sub>(this, [](FrmProGas_Sub *dlg) {
        QVERIFY(!dlg->chkCun->isVisible());
        QCOMPARE(dlg->htField[0]->Text(), QStringLiteral("신제품"));
        dlg->htField[3]->setText(QStringLiteral("700"));
        dlg->htField[4]->setText(QStringLiteral("900"));
        QTest::keyClick(dlg->htField[0], Qt::Key_F2);
    });
    // The returned name ends in a space because the new product has no size.
    QCOMPARE(
        SearchMaster(QStringLiteral("progas"), QStringLiteral("신제품"), SearchProduct, -1, isSale)
            .value(),
        QStringLiteral("신제품 "));
    QCOMPARE(SearchResult.SelProdPrice, price);
    QCOMPARE(SearchResult.SelProdTax, 1);
    QVERIFY(SearchResult.SelProdCode > 2);
    // The registration and lookup must raise no notices.
    QCOMPARE(env.prompt.notices, QStringList());
}

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProducts)
#include "tst_products.moc"
