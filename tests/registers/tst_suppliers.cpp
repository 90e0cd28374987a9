// The supplier register as a user works it: the list opened from the main
// window's menu with its detail panel, the supplier dialog with automatic and
// completed codes, business numbers and the short name, postal codes, delete,
// search, print and export, and suppliers registered from the purchase side.
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCusSerch.h"
#include "customers/modCustomerLookups.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "office/mdlBackUp.h"
#include "platform/SettingsStore.h"
#include "printing/cFpPreview.h"
#include "printing/FrmSPPrint_Preview.h"
#include "printing/GridPrintEngine.h"
#include "registers/FrmBStation.h"
#include "registers/FrmBStation_sub.h"
#include "shell/FrmMain.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "../customers/PostFixture.h"
#include "ListDriver.h"
#include "RegisterTestUtil.h"

namespace
{
// Inserts a supplier whose short name equals the company, with staff "00" and a fixed kind, and
// reads the new identity through LastIdentity. The optional more text is appended raw after SET;
// its values are bound first and the code is bound last for the WHERE clause. Returns the
// identity.
qint64 addSupplier(const QString &mcode, const QString &company, const QString &more = QString(),
                   const QVariantList &values = {})
{
    ExecSQLBind(QStringLiteral("INSERT INTO buystation (mcode, company, nickname, f_staff, skind)"
                               " VALUES (?, ?, ?, '00', '가스')"),
                {mcode, company, company});
    const qint64 code = LastIdentity();
    if (!more.isEmpty())
        ExecSQLBind(QStringLiteral("UPDATE buystation SET ") + more +
                        QStringLiteral(" WHERE code = ?"),
                    QVariantList(values) << code);
    return code;
}

// The where text and the column are pasted into the SQL, and only the values are bound. A missing
// row reads back as an empty string.
QString supplier(const QString &where, const QString &column, const QVariantList &values = {})
{
    return GetValue(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM buystation WHERE ") +
                        where,
                    values)
        .value()
        .toString();
}

// Opens the list from the main window's menu.
FrmBStation *openFromMenu()
{
    // Null is returned when the menu could not be run. Otherwise the list's single instance is
    // returned.
    return runMainMenu(QStringLiteral("mnuBStation")) ? FrmBStation::instance() : nullptr;
}

// These are the application and section names under which the checkbox and panel settings are
// stored.
const QString kApp = QStringLiteral("FlamoraII");
const QString kConfig = QStringLiteral("Config");
} // namespace

class TestSuppliers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallCustomerLookups(); }
    void addFromMenu();
    void businessNumber_data();
    void businessNumber();
    void editKeepsShortName();
    void detailPanel();
    void deleteRefusedWithPurchases();
    void editOfDeletedRow();
    void search_data();
    void search();
    void printAndExport();
    void postalCode();
    void registeredFromPurchase();
    void addedInPartnerSearch();
};

void TestSuppliers::addFromMenu()
{
    TestEnv env;
    MainCloser closer;
    // Only codes of exactly six digits count for "자동".
    addSupplier(QStringLiteral("000041"), QStringLiteral("가나가스"));
    addSupplier(QStringLiteral("A10007"), QStringLiteral("다라가스"));
    addSupplier(QStringLiteral("1234567"), QStringLiteral("마바가스"));
    FrmBStation *list = openFromMenu();
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("구매처관리"));
    QCOMPARE(list->spList->MaxRows(), 3); // never the placeholder
    // Hidden column 10 holds the supplier's identity, as the later check against the code column
    // shows.
    QVERIFY(list->spList->ColHidden(10));

    env.prompt.answers.enqueue(vbYes); // complete the typed code
    // This handler runs when the F2 pressed on the list further down opens the dialog. Typing the
    // company fills the short name. Typing the representative fills box 17, which is stored as
    // bankself. Ten digits in box 4 are formatted as 3-2-5. Box 12 is stored as outcost and box 18
    // as banknum.
    onDialog<FrmBStation_sub>(this, [&](FrmBStation_sub *dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("매입처등록 - 『신규등록』"));
        QVERIFY(dlg->chkAuto->isChecked());
        QVERIFY(dlg->htField[0]->Locked());
        QVERIFY(dlg->chkCun->isVisible());
        typeInto(dlg->htField[1], QStringLiteral("대한가스"));
        QCOMPARE(dlg->htField[2]->Text(), QStringLiteral("대한가스"));
        typeInto(dlg->htField[3], QStringLiteral("홍길동"));
        QCOMPARE(dlg->htField[17]->Text(), QStringLiteral("홍길동"));
        typeInto(dlg->htField[4], QStringLiteral("1234567891"));
        QCOMPARE(dlg->htField[4]->Text(), QStringLiteral("123-45-67891"));
        typeInto(dlg->htField[5], QStringLiteral("0212345678"));
        dlg->cmbKind->setListIndex(1);
        typeInto(dlg->htField[12], QStringLiteral("15000"));
        typeInto(dlg->htField[18], QStringLiteral("111-222"));
        QTest::keyClick(dlg->htField[18], Qt::Key_F2);
        // Saved and cleared for the next one; the list took the row and its
        // details without a query.
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->htField[1]->Text(), QString());
        // Clearing for the next supplier keeps the chosen kind index 1.
        QCOMPARE(dlg->cmbKind->ListIndex(), 1);
        QCOMPARE(list->spList->MaxRows(), 4);
        QCOMPARE(list->pnlName[2]->text(), QStringLiteral("123-45-67891"));
        QCOMPARE(list->pnlName[7]->text(), QStringLiteral("홍길동"));

        // A typed code: capitals while typing, completed on leaving.
        QTest::mouseClick(dlg->chkAuto, Qt::LeftButton);
        typeOver(dlg->htField[0], QStringLiteral("a1"));
        QCOMPARE(dlg->htField[0]->Text(), QStringLiteral("A1"));
        QTest::keyClick(dlg->htField[0], Qt::Key_Tab);
        QCOMPARE(dlg->htField[0]->Text(), QStringLiteral("A10008"));
        typeInto(dlg->htField[1], QStringLiteral("두번째상사"));
        // F2 from the short-name box saves the second supplier with its typed code.
        QTest::keyClick(dlg->htField[2], Qt::Key_F2);
    });
    // Opened from the menu, the list holds the keyboard: F2 works before any
    // click.
    QTRY_VERIFY(QApplication::focusWidget() && list->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);

    const QString first = QStringLiteral("company = '대한가스'");
    QCOMPARE(supplier(first, QStringLiteral("mcode")), QStringLiteral("000042"));
    QCOMPARE(supplier(first, QStringLiteral("comnum")), QStringLiteral("123-45-67891"));
    QCOMPARE(supplier(first, QStringLiteral("bankself")), QStringLiteral("홍길동"));
    QCOMPARE(supplier(first, QStringLiteral("banknum")), QStringLiteral("111-222"));
    QCOMPARE(supplier(first, QStringLiteral("outcost")), QStringLiteral("15000"));
    // Kind index 1 is stored both as ikind 1 and as its name in skind. etcday stays empty because
    // it was never typed.
    QCOMPARE(supplier(first, QStringLiteral("ikind")), QStringLiteral("1"));
    QCOMPARE(supplier(first, QStringLiteral("skind")), QStringLiteral("시설/자재"));
    QCOMPARE(supplier(first, QStringLiteral("f_staff")), QStringLiteral("00"));
    QCOMPARE(supplier(first, QStringLiteral("etcday")), QString());
    QCOMPARE(supplier(QStringLiteral("company = '두번째상사'"), QStringLiteral("mcode")),
             QStringLiteral("A10008"));
    // The unchecked automatic box is stored as "0".
    QCOMPARE(GetSetting(kApp, kConfig, QStringLiteral("BSTATION_SUBCHKAUTO")), QStringLiteral("0"));

    // Both saved rows are appended, rows 4 and 5, and the last one is active.
    QCOMPARE(list->spList->MaxRows(), 5);
    QCOMPARE(list->spList->ActiveRow(), 5);
    QCOMPARE(list->spList->GetText(1, 4), QStringLiteral("000042"));
    QCOMPARE(list->spList->GetText(5, 4), QStringLiteral("시설/자재"));
    QCOMPARE(list->spList->GetText(10, 4), supplier(first, QStringLiteral("code")));
    QCOMPARE(list->spList->GetText(2, 5), QStringLiteral("두번째상사"));
    // Each of the two F2 saves showed one saved notice.
    QCOMPARE(env.prompt.notices.count(QStringLiteral("자료가 저장되었습니다.")), 2);

    // One instance: the menu brings the open window forward.
    FrmMain::instance()->menuItem(QStringLiteral("mnuBStation"))->trigger();
    QCOMPARE(FrmBStation::instance(), list);
}

void TestSuppliers::businessNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byF2");
    QTest::addColumn<QString>("stored"); // "" = refused
    QTest::newRow("digits, left") << QStringLiteral("1234567891") << false
                                  << QStringLiteral("123-45-67891");
    QTest::newRow("dashed, F2") << QStringLiteral("123-45-67891") << true
                                << QStringLiteral("123-45-67891");
    QTest::newRow("wrong check digit") << QStringLiteral("1234567890") << false << QString();
    QTest::newRow("wrong check digit, F2") << QStringLiteral("1234567890") << true << QString();
    QTest::newRow("too short") << QStringLiteral("12345") << false << QString();
}

void TestSuppliers::businessNumber()
{
    QFETCH(QString, typed);
    QFETCH(bool, byF2);
    QFETCH(QString, stored);
    TestEnv env;
    // SetFormMode(1, nullptr, 0) opens an empty new-supplier dialog of its own.
    FrmBStation_sub dlg;
    dlg.SetFormMode(1, nullptr, 0);
    QVERIFY(showActive(&dlg));
    typeInto(dlg.htField[1], QStringLiteral("사업자상사"));
    typeOver(dlg.htField[4], typed);
    if (byF2)
        QTest::keyClick(dlg.htField[4], Qt::Key_F2);
    else
        QTest::keyClick(dlg.htField[4], Qt::Key_Tab);
    // settle lets queued focus changes run before focus is checked.
    settle();
    const int saved = CountRows(QStringLiteral("buystation"), QStringLiteral("company = ?"),
                                {QStringLiteral("사업자상사")})
                          .value();
    // A refused number shows the format message, empties the box, keeps focus in it, and saves
    // nothing even when F2 was pressed.
    if (stored.isEmpty()) {
        QCOMPARE(env.prompt.lastText(), QStringLiteral("형식이 맞지않는 사업자 번호입니다   .\r\n"
                                                       "다시 확인 하신 후 입력하여 주십시요.   "));
        QCOMPARE(dlg.htField[4]->Text(), QString());
        QCOMPARE(QApplication::focusWidget(), dlg.htField[4]);
        QCOMPARE(saved, 0);
    } else {
        QVERIFY(env.prompt.shown.isEmpty());
        // Tab only formats the box in place. F2 saves, then clears the dialog, so the stored
        // number is checked in the table instead.
        QCOMPARE(saved, byF2 ? 1 : 0);
        // F2 saved and cleared the dialog for the next supplier.
        if (byF2)
            QCOMPARE(supplier(QStringLiteral("company = '사업자상사'"), QStringLiteral("comnum")),
                     stored);
        else
            QCOMPARE(dlg.htField[4]->Text(), stored);
    }
}

void TestSuppliers::editKeepsShortName()
{
    TestEnv env;
    // Its staff member has retired meanwhile: the supplier keeps them.
    ExecSQL(QStringLiteral("INSERT INTO local_user (code, loginid, name, ocode, hidden) "
                           "VALUES ('05', 'OLD', '퇴직자', 1, 1)"));
    const qint64 code = addSupplier(QStringLiteral("000001"), QStringLiteral("대한가스"),
                                    QStringLiteral("nickname = '대한', f_staff = '05'"));
    addSupplier(QStringLiteral("000002"), QStringLiteral("한빛가스"));
    FrmBStation list;
    QVERIFY(showActive(&list));
    // Column 2 of row 1 is the company, the supplier with short name "대한".
    list.spList->SetActiveCell(2, 1);
    onDialog<FrmBStation_sub>(this, [&](FrmBStation_sub *dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("매입처수정 - 『수정』"));
        QVERIFY(dlg->chkClose->isVisible());
        QVERIFY(!dlg->chkCun->isVisible());
        QVERIFY(!dlg->chkAuto->isEnabled());
        settle();
        QCOMPARE(QApplication::focusWidget(), dlg->htField[1]);
        // The staff combo still shows the retired member, and the save keeps f_staff "05".
        QCOMPARE(dlg->cmbStaff->Text(), QStringLiteral("퇴직자"));
        // Passing through the company keeps the short name.
        QTest::keyClick(dlg->htField[1], Qt::Key_Tab);
        QCOMPARE(dlg->htField[2]->Text(), QStringLiteral("대한"));
        // Another supplier's name: refused with the default No.
        typeInto(dlg->htField[1], QStringLiteral("한빛가스"));
        QCOMPARE(env.prompt.lastTitle(), QStringLiteral("동일 업체명 발견"));
        // The default answer empties the company box and leaves the short name as it was.
        QCOMPARE(dlg->htField[1]->Text(), QString());
        QCOMPARE(dlg->htField[2]->Text(), QStringLiteral("대한"));
        // A new name of its own: the short name follows.
        typeInto(dlg->htField[1], QStringLiteral("대한에너지"));
        QCOMPARE(dlg->htField[2]->Text(), QStringLiteral("대한에너지"));
        QTest::keyClick(dlg->htField[2], Qt::Key_F2);
        QVERIFY(!dlg->isVisible()); // "저장후 닫기"
    });
    QTest::mouseClick(list.btnRecEdit, Qt::LeftButton);
    QCOMPARE(supplier(QStringLiteral("code = ?"), QStringLiteral("company"), {code}),
             QStringLiteral("대한에너지"));
    QCOMPARE(supplier(QStringLiteral("code = ?"), QStringLiteral("f_staff"), {code}),
             QStringLiteral("05"));
    // Both grid columns 2 and 3 show the new name, since the short name followed the company.
    QCOMPARE(list.spList->MaxRows(), 2);
    QCOMPARE(list.spList->GetText(2, 1), QStringLiteral("대한에너지"));
    QCOMPARE(list.spList->GetText(3, 1), QStringLiteral("대한에너지"));
}

void TestSuppliers::detailPanel()
{
    TestEnv env;
    // A supplier whose staff member is gone still shows its details.
    addSupplier(QStringLiteral("000001"), QStringLiteral("대한가스"),
                QStringLiteral("f_staff = '99', comkind = '도매', add1 = '서울 강남구'"));
    addSupplier(QStringLiteral("000002"), QStringLiteral("한빛가스"),
                QStringLiteral("comkind = '소매', etcday = '2026-05-01'"));
    {
        FrmBStation list;
        QVERIFY(showActive(&list));
        QVERIFY(list.pnlSub->isVisible());
        QCOMPARE(list.pnlName[0]->text(), QStringLiteral("도매"));
        QCOMPARE(list.pnlName[4]->text(), QStringLiteral("서울 강남구"));
        QCOMPARE(list.pnlName[10]->text(), QString());
        // Moving down refreshes the details from the second row, whose staff "00" shows its name.
        QTest::keyClick(list.spList, Qt::Key_Down);
        QCOMPARE(list.pnlName[0]->text(), QStringLiteral("소매"));
        QCOMPARE(list.pnlName[10]->text(), QStringLiteral("관리자"));
        QCOMPARE(list.pnlName[11]->text(), QStringLiteral("2026-05-01"));

        // Hiding the panel grows the grid and stores "0" for BSTATIONUPDOWN. The inner block
        // destroys this window, so the next one reads that stored value on opening.
        const int shownHeight = list.spList->height();
        QTest::mouseClick(list.btnUpDown[0], Qt::LeftButton);
        QVERIFY(!list.pnlSub->isVisible());
        QVERIFY(list.btnUpDown[1]->isVisible());
        QVERIFY(list.spList->height() > shownHeight);
        QCOMPARE(GetSetting(kApp, kConfig, QStringLiteral("BSTATIONUPDOWN")), QStringLiteral("0"));
    }
    // The next opening keeps the panel hidden.
    FrmBStation again;
    QVERIFY(showActive(&again));
    QVERIFY(!again.pnlSub->isVisible());
    QVERIFY(!again.btnUpDown[0]->isVisible());
    QTest::mouseClick(again.btnUpDown[1], Qt::LeftButton);
    QVERIFY(again.pnlSub->isVisible());
    QCOMPARE(GetSetting(kApp, kConfig, QStringLiteral("BSTATIONUPDOWN")), QStringLiteral("1"));
}

void TestSuppliers::deleteRefusedWithPurchases()
{
    TestEnv env;
    const qint64 used = addSupplier(QStringLiteral("000001"), QStringLiteral("대한가스"));
    const qint64 unused = addSupplier(QStringLiteral("000002"), QStringLiteral("한빛가스"));
    // A purchase row refers to the first supplier only.
    ExecSQLBind(QStringLiteral("INSERT INTO buy (sdate, f_buystation, tcost) VALUES "
                               "('2026-03-01', ?, 1000)"),
                {used});
    FrmBStation list;
    QVERIFY(showActive(&list));
    list.spList->SetActiveCell(1, 1);
    QTest::keyClick(list.spList, Qt::Key_F4);
    // The refusal is the only prompt, so no delete question is asked for a supplier with
    // purchases.
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral(
                 "해당 데이터가 「매입내역」에서 사용중이기 때문에 삭제할 수 없습니다.")});
    QCOMPARE(CountRows(QStringLiteral("buystation"), QStringLiteral("code = ?"), {used}).value(),
             1);

    // The question's default is No.
    list.spList->SetActiveCell(1, 2);
    // No answer is queued, so the question takes its default and the row stays. The delete button
    // with a queued Yes then removes it, and only the used supplier remains in column 2.
    QTest::keyClick(list.spList, Qt::Key_F4);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"));
    QCOMPARE(CountRows(QStringLiteral("buystation"), QStringLiteral("code = ?"), {unused}).value(),
             1);
    env.prompt.answers.enqueue(vbYes);
    QTest::mouseClick(list.btnRecDel, Qt::LeftButton);
    QCOMPARE(CountRows(QStringLiteral("buystation"), QStringLiteral("code = ?"), {unused}).value(),
             0);
    QCOMPARE(gridColumn(list.spList, 2), QStringList{QStringLiteral("대한가스")});
}

void TestSuppliers::editOfDeletedRow()
{
    TestEnv env;
    const qint64 code = addSupplier(QStringLiteral("000001"), QStringLiteral("대한가스"));
    FrmBStation list;
    QVERIFY(showActive(&list));
    list.spList->SetActiveCell(1, 1);
    // Another workstation deletes it meanwhile: nothing loads, nothing saves.
    ExecSQLBind(QStringLiteral("DELETE FROM buystation WHERE code = ?"), {code});
    // The dialog closes by itself (should it stay, the check fails).
    onDialog<FrmBStation_sub>(
        this, [](FrmBStation_sub *dlg) { QTRY_VERIFY_WITH_TIMEOUT(!dlg->isVisible(), 2000); });
    QTest::mouseClick(list.btnRecEdit, Qt::LeftButton);
    QCOMPARE(env.prompt.texts(), QStringList{QStringLiteral("자료를 찾을 수 없습니다.")});
    // Counting rows other than code 1 shows that the failed edit inserted no new supplier.
    QCOMPARE(CountRows(QStringLiteral("buystation"), QStringLiteral("code <> 1")).value(), 0);
}

void TestSuppliers::search_data()
{
    // field is the search combo's index, where 0 searches every field. Names come back in grid
    // order.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    const QString oneil = QStringLiteral("O'Neil가스");
    const QString daehan = QStringLiteral("대한가스");
    const QString hanbit = QStringLiteral("한빛상사");
    QTest::newRow("everything") << 0 << QString() << QStringList{oneil, daehan, hanbit};
    // The apostrophe search in every field matches only the name that contains one.
    QTest::newRow("apostrophe, all fields") << 0 << QStringLiteral("'") << QStringList{oneil};
    // "0002" is a part of code 000002.
    QTest::newRow("code") << 1 << QStringLiteral("0002") << QStringList{daehan};
    QTest::newRow("company") << 2 << QStringLiteral("가스") << QStringList{oneil, daehan};
    QTest::newRow("representative") << 4 << QStringLiteral("김") << QStringList{hanbit};
    QTest::newRow("telephone 3") << 5 << QStringLiteral("555") << QStringList{daehan};
    QTest::newRow("address") << 6 << QStringLiteral("강남") << QStringList{daehan};
    QTest::newRow("memo") << 7 << QStringLiteral("야간") << QStringList{hanbit};
    QTest::newRow("nothing") << 0 << QStringLiteral("없는말") << QStringList();
}

void TestSuppliers::search()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    TestEnv env;
    addSupplier(QStringLiteral("000001"), QStringLiteral("O'Neil가스"));
    addSupplier(QStringLiteral("000002"), QStringLiteral("대한가스"),
                QStringLiteral("tel3 = '031-555-1234', add1 = '서울 강남구'"));
    addSupplier(QStringLiteral("000003"), QStringLiteral("한빛상사"),
                QStringLiteral("sname = '김한빛', bigo = '야간배송'"));
    FrmBStation list;
    QVERIFY(showActive(&list));
    // The combo picks the field, the text goes into htData, and Enter runs the search. Column 2 of
    // the grid holds the company names.
    list.cmbMenu->setListIndex(field);
    typeOver(list.htData, text);
    QTest::keyClick(list.htData, Qt::Key_Return);
    QCOMPARE(gridColumn(list.spList, 2), found);
    // The no-result notice appears exactly when nothing is found, and no other kind of prompt is
    // shown in any row.
    QCOMPARE(env.prompt.notices.contains(QStringLiteral("검색된 결과가 없습니다.")),
             found.isEmpty());
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestSuppliers::printAndExport()
{
    TestEnv env;
    // The global preview is created for the F7 path, and the guard deletes it and sets it back to
    // null on every exit.
    g_cFpPreview = new cFpPreview;
    g_cFpPreview->SetAppName(g_sAppTitle);
    const auto dropPreview = qScopeGuard([] {
        delete g_cFpPreview;
        g_cFpPreview = nullptr;
    });
    addSupplier(QStringLiteral("000001"), QStringLiteral("대한가스"));
    FrmBStation list;
    QVERIFY(showActive(&list));

    // F7: the grid's preview.
    bool previewed = false;
    // The handler must see this list's own grid in the preview engine with at least one page, then
    // close the modal preview so F7 returns.
    onModal<FrmSPPrint_Preview>(this, [&](FrmSPPrint_Preview *preview) {
        previewed = true;
        QCOMPARE(preview->engine()->grid(), list.spList);
        QVERIFY(preview->engine()->pageCount() >= 1);
        preview->close();
    });
    QTest::keyClick(list.spList, Qt::Key_F7);
    QVERIFY(previewed);
    QCOMPARE(list.spList->PrintSettings().marginLeft, 432.0); // 0.3 inch in twips
    // F7 also applies this list's print settings to the grid, so they are read back after the
    // preview closes.
    QCOMPARE(list.spList->PrintSettings().orientation, 1);

    // F8: a workbook, opened when written.
    QTest::keyClick(list.spList, Qt::Key_F8);
    QCOMPARE(env.launcher.opened.size(), 1);
    QVERIFY(QFileInfo(env.launcher.opened.first()).size() > 0);
}

void TestSuppliers::postalCode()
{
    TestEnv env;
    QVERIFY(MakePostDatabase());
    FrmBStation_sub dlg;
    dlg.SetFormMode(1, nullptr, 0);
    QVERIFY(showActive(&dlg));
    // An empty first telephone skips the others.
    dlg.htField[5]->setFocus();
    QTest::keyClick(dlg.htField[5], Qt::Key_Tab);
    settle();
    QCOMPARE(QApplication::focusWidget(), dlg.htField[9]);

    // The button finds the typed code.
    typeOver(dlg.htField[9], QStringLiteral("135081"));
    // The button formats the typed code as 135-081, fills box 10 with the address and moves focus
    // to box 11.
    QTest::mouseClick(dlg.btnCharge, Qt::LeftButton);
    QCOMPARE(dlg.htField[9]->Text(), QStringLiteral("135-081"));
    QCOMPARE(dlg.htField[10]->Text(), QStringLiteral("서울 강남구 역삼동"));
    QCOMPARE(QApplication::focusWidget(), dlg.htField[11]);

    // A code changed by hand empties the address; Enter looks it up.
    typeOver(dlg.htField[9], QStringLiteral("302120"));
    QCOMPARE(dlg.htField[10]->Text(), QString());
    QTest::keyClick(dlg.htField[9], Qt::Key_Return);
    QCOMPARE(dlg.htField[9]->Text(), QStringLiteral("302-120"));
    QCOMPARE(dlg.htField[10]->Text(), QStringLiteral("대전 서구 둔산동"));
    QCOMPARE(QApplication::focusWidget(), dlg.htField[11]);
    // With the address there Enter moves on to the opening payable.
    dlg.htField[9]->setFocus();
    QTest::keyClick(dlg.htField[9], Qt::Key_Return);
    settle();
    QCOMPARE(QApplication::focusWidget(), dlg.htField[12]);

    // No match: said so, back in the code box.
    typeOver(dlg.htField[9], QStringLiteral("999999"));
    // An unknown code shows the not-found message and puts focus back in the code box.
    QTest::mouseClick(dlg.btnCharge, Qt::LeftButton);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("해당 주소를 찾을 수 없습니다."));
    QCOMPARE(QApplication::focusWidget(), dlg.htField[9]);
}

void TestSuppliers::registeredFromPurchase()
{
    TestEnv env;
    // The queued Yes answers the question about registering the unknown name. That question is the
    // first prompt, checked below.
    env.prompt.answers.enqueue(vbYes);
    bool shown = false;
    // The dialog opens with the searched name already filled in and chkCun hidden. Retyping the
    // same name is not treated as a duplicate. Kind index 2 and the 3000 in box 12 come back as
    // SelKind 2 and SelBalance 3000.
    onDialog<FrmBStation_sub>(this, [&](FrmBStation_sub *dlg) {
        shown = true;
        QVERIFY(!dlg->chkCun->isVisible());
        QCOMPARE(dlg->htField[1]->Text(), QStringLiteral("새공급"));
        typeInto(dlg->htField[1], QStringLiteral("새공급"));
        typeInto(dlg->htField[5], QStringLiteral("0311234567"));
        dlg->cmbKind->setListIndex(2);
        typeInto(dlg->htField[12], QStringLiteral("3000"));
        QTest::keyClick(dlg->htField[12], Qt::Key_F2);
    });
    QCOMPARE(SearchMaster(QString(), QStringLiteral("새공급"), SearchPartner, 1, false).value(),
             QStringLiteral("새공급"));
    QVERIFY(shown);
    QCOMPARE(env.prompt.texts().first(),
             QStringLiteral("[새공급]은(는) 등록된 매입처가 아닙니다.\r\n"
                            "입력하신 매입처를 추가하시겠습니까?"));
    // Registering from a search shows no saved notice.
    QVERIFY(env.prompt.notices.isEmpty());
    const QString where = QStringLiteral("company = '새공급'");
    // Every SearchResult field must match the row the dialog just stored.
    QCOMPARE(SearchResult.SelCode, supplier(where, QStringLiteral("code")).toLongLong());
    QCOMPARE(SearchResult.SelMCode, supplier(where, QStringLiteral("mcode")));
    QCOMPARE(SearchResult.SelBalance, 3000.0);
    QCOMPARE(SearchResult.SelKind, 2);
    QCOMPARE(SearchResult.SelStaffCode, QStringLiteral("00"));
    QCOMPARE(SearchResult.SelTel1, supplier(where, QStringLiteral("tel1")));
}

void TestSuppliers::addedInPartnerSearch()
{
    TestEnv env;
    addSupplier(QStringLiteral("000001"), QStringLiteral("대한가스"));
    addSupplier(QStringLiteral("000002"), QStringLiteral("한빛가스"));
    // Two matches open the search; a supplier added there is chosen at once.
    onDialog<FrmCusSerch>(this, [&](FrmCusSerch *search) {
        QCOMPARE(search->spList->MaxRows(), 2);
        onDialog<FrmBStation_sub>(this, [&](FrmBStation_sub *dlg) {
            typeInto(dlg->htField[1], QStringLiteral("새가스"));
            dlg->cmbKind->setListIndex(1);
            typeInto(dlg->htField[12], QStringLiteral("700"));
            QTest::keyClick(dlg->htField[12], Qt::Key_F2);
            // After the save, the search grid already has the new supplier as its third row. It is
            // made active there, and Enter picks it.
            QCOMPARE(search->spList->MaxRows(), 3);
        });
        QTest::keyClick(search->htData, Qt::Key_F2);
        QCOMPARE(search->spList->ActiveRow(), 3);
        QTest::keyClick(search->spList, Qt::Key_Return);
    });
    QCOMPARE(SearchMaster(QString(), QStringLiteral("가스"), SearchPartner, 1, false).value(),
             QStringLiteral("새가스"));
    QCOMPARE(SearchResult.SelBalance, 700.0);
    // The purchase kind goes with the new supplier as with a listed one.
    QCOMPARE(SearchResult.SelKind, 1);
    // A supplier chosen here returns SelStruct 0.
    QCOMPARE(SearchResult.SelStruct, 0);
}

QTEST_MAIN(TestSuppliers)
#include "tst_suppliers.moc"
