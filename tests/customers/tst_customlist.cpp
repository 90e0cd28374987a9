// The customer list "판매처관리" opened from the main window's menu and used
// as a user: adding a customer in the entry dialog, editing one, every filter
// and search field, and deleting.
#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "CustomerFixture.h"
#include "customers/FrmCStruct.h"
#include "customers/FrmCustom.h"
#include "customers/FrmCustom_sub.h"
#include "customers/modCustomerLookups.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "office/mdlBackUp.h"
#include "platform/SettingsStore.h"
#include "PostFixture.h"
#include "shell/FrmMain.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ListDriver.h"
#include "ModalDriver.h"

namespace
{
// Opens the list from the main window's menu.
FrmCustom *openList()
{
    // The list is fetched only when the menu command ran; otherwise callers get nullptr and their
    // QVERIFY stops the slot.
    return runMainMenu(QStringLiteral("mnuCustom")) ? FrmCustom::instance() : nullptr;
}

// Customers of every kind for the filters.
void addFilterFixture()
{
    // 000001 carries the representative, telephone, memo and address that the field searches look
    // for.
    addCustomer(QStringLiteral("000001"), QStringLiteral("가스나라"),
                QStringLiteral("sname = ?, tel1 = ?, bigo = ?, add1 = ?"),
                {QStringLiteral("홍길동"), QStringLiteral("010-1111-2222"), QStringLiteral("단골"),
                 QStringLiteral("서울 강남구")});
    // volume 1 makes 000002 the one metered customer, and its zipcode is what the address search
    // finds.
    addCustomer(QStringLiteral("000002"), QStringLiteral("나라식당"),
                QStringLiteral("sname = ?, volume = 1, zipcode = ?"),
                {QStringLiteral("김철수"), QStringLiteral("135-080")});
    // istate 1 keeps 000003 out of every expected list except the stopped-only one.
    addCustomer(QStringLiteral("000003"), QStringLiteral("중지상회"), QStringLiteral("istate = 1"));
    // An ordinary customer whose building columns hold text still counts as
    // ordinary.
    addCustomer(QStringLiteral("000004"), QStringLiteral("라라마트"), QStringLiteral("aptname = ?"),
                {QStringLiteral("햇살")});
    // Two buildings with fixed codes 2 and 3, so the custom rows below can point at them.
    ExecSQL(QStringLiteral("INSERT INTO struct (code, sname, dong, f_staff, f_volume) VALUES"
                           " (2, '햇살', '101동', '00', 1), (3, '달빛', '1동', '00', 1)"));
    // 000010 is 햇살's own row (empty ho, iselect 0) and appears in no expected list; 000011 and
    // 000012 are flats of 햇살 in two blocks, 000013 a flat of 달빛.
    ExecSQL(QStringLiteral("INSERT INTO custom (mcode, aptname, dong, ho, hstyle, iselect, "
                           "f_struct, f_staff, f_volume)"
                           " VALUES ('000010', '햇살', '101동', '', 1, 0, 2, '00', 1),"
                           " ('000011', '햇살', '101동', '101호', 1, 1, 2, '00', 1),"
                           " ('000012', '햇살', '102동', '201호', 1, 1, 2, '00', 1),"
                           " ('000013', '달빛', '1동', '101호', 1, 1, 3, '00', 1)"));
}
} // namespace

class TestCustomList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void addMeteredCustomer();
    void ownLateFeeRate_data();
    void ownLateFeeRate();
    void ownLateFeeRateKeptOnEdit();
    void editKeepsShortName();
    void filters_data();
    void filters();
    void deleteRefused_data();
    void deleteRefused();
    void deleteAsked();
    void deleteKeptWhenCheckFails_data();
    void deleteKeptWhenCheckFails();
    void addInBuildingViewOpensBuildings();
    void detailsWithoutStaff();
    void screenshot();
};

void TestCustomList::init()
{
    // QtTest runs this before every slot, so each starts with the customer lookups installed.
    InstallCustomerLookups();
}

void TestCustomList::addMeteredCustomer()
{
    TestEnv env;
    MainCloser closer;
    // Needed for the town lookup done through btnCharge below.
    QVERIFY(MakePostDatabase());
    addRegulators();
    // One existing customer, so the list starts with one row and the new code continues at 000008.
    addCustomer(QStringLiteral("000007"), QStringLiteral("가게"));
    FrmCustom *list = openList();
    QVERIFY(list);
    // The list opens inside an MDI subwindow of the main window.
    QVERIFY(qobject_cast<QMdiSubWindow *>(list->parentWidget()));
    QCOMPARE(list->windowTitle(), QStringLiteral("판매처관리"));
    QCOMPARE(list->spList->MaxRows(), 1);

    bool ran = false;
    driveModal<FrmCustom_sub>(this, [&](FrmCustom_sub *dlg) {
        ran = true;
        QCOMPARE(dlg->windowTitle(), QStringLiteral("거래처등록 - 『일반주택/식당_신규등록』"));
        // With chkAuto checked the code field is locked and the code is given on save.
        QVERIFY(dlg->chkAuto->isChecked());
        QVERIFY(dlg->htField[0]->Locked());
        // The date shown here is what inday receives, as checked below.
        QCOMPARE(dlg->htDate->Text(), QStringLiteral("2026-12-14"));
        typeInto(dlg->htField[1], QStringLiteral("김밥천국"));
        // The short name copies the name as it is typed; it is stored as nickname.
        QCOMPARE(dlg->htField[2]->text(), QStringLiteral("김밥천국"));
        // Metered supply: the first real regulator, giro, fees open.
        QVERIFY(!dlg->cmbVolume->isEnabled());
        QTest::mouseClick(dlg->optVolume[1], Qt::LeftButton);
        QCOMPARE(dlg->cmbVolume->Text(), QStringLiteral("280_1,200"));
        QVERIFY(dlg->optBill[1]->isChecked());
        QVERIFY(dlg->htField[17]->isEnabled());
        // Index 2 is the regulator stored as f_volume 3; its value 1,300 appears in htField[16].
        dlg->cmbVolume->setListIndex(2);
        QCOMPARE(dlg->htField[16]->text(), QStringLiteral("1,300"));
        // The postal code found by its town fills the address.
        typeInto(dlg->htField[9], QStringLiteral("도룡"));
        dlg->btnCharge->click();
        QCOMPARE(dlg->htField[9]->text(), QStringLiteral("305-340"));
        QCOMPARE(dlg->htField[10]->text(), QStringLiteral("대전 유성구 도룡동"));
        QCOMPARE(QApplication::focusWidget(), dlg->htField[11]);
        typeText(dlg->htField[11], QStringLiteral("12-3"));
        typeInto(dlg->htField[12], QStringLiteral("15000"));
        // An apostrophe in the memo must be stored intact, as the bigo check below shows.
        typeInto(dlg->htField[19], QStringLiteral("O'Neil 씨"));
        // Clearing chkCun lets the save close the dialog and is remembered in the settings as 0.
        QTest::mouseClick(dlg->chkCun, Qt::LeftButton);
        QTest::keyClick(dlg->htField[19], Qt::Key_F2);
    });
    // F2 on the list opens the entry dialog handled above.
    QTest::keyClick(list->spList, Qt::Key_F2);
    QVERIFY(ran);
    // No modal is left open, so the save closed the dialog.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(
        GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("CUSTOM_SUBCHKCUNTINUE")),
        QStringLiteral("0"));

    Recordset rs;
    QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT * FROM custom WHERE company = '김밥천국'"))
                 .value(),
             1);
    QCOMPARE(rs.Text(QStringLiteral("mcode")), QStringLiteral("000008"));
    QCOMPARE(rs.Text(QStringLiteral("nickname")), QStringLiteral("김밥천국"));
    QCOMPARE(rs.Number(QStringLiteral("volume")), 1.0);
    QCOMPARE(rs.Number(QStringLiteral("f_volume")), 3.0);
    QCOMPARE(rs.Number(QStringLiteral("billway")), 1.0);
    QCOMPARE(rs.Number(QStringLiteral("outcost")), 15000.0);
    QCOMPARE(rs.Text(QStringLiteral("zipcode")), QStringLiteral("305-340"));
    QCOMPARE(rs.Text(QStringLiteral("add1")), QStringLiteral("대전 유성구 도룡동"));
    QCOMPARE(rs.Text(QStringLiteral("add2")), QStringLiteral("12-3"));
    QCOMPARE(rs.Text(QStringLiteral("bigo")), QStringLiteral("O'Neil 씨"));
    QCOMPARE(rs.Text(QStringLiteral("inday")), QStringLiteral("2026-12-14"));
    QCOMPARE(rs.Text(QStringLiteral("f_staff")), QStringLiteral("00"));
    QCOMPARE(rs.Number(QStringLiteral("hstyle")), 0.0);
    // An ordinary customer gets hstyle 0, iselect 2 and f_struct 1, unlike the flats in the
    // building tests.
    QCOMPARE(rs.Number(QStringLiteral("iselect")), 2.0);
    QCOMPARE(rs.Number(QStringLiteral("f_struct")), 1.0);

    // Appended to the list, its details below.
    QCOMPARE(list->spList->MaxRows(), 2);
    QCOMPARE(list->spList->GetText(1, 2), QStringLiteral("000008"));
    QCOMPARE(list->spList->GetText(2, 2), QStringLiteral("김밥천국"));
    QCOMPARE(list->spList->GetText(5, 2), QStringLiteral("체적"));
    QCOMPARE(list->spList->ActiveRow(), 2);
    QCOMPARE(list->pnlName[3]->text(), QStringLiteral("305-340"));
    // The regulator panel joins the list text and its value.
    QCOMPARE(list->pnlName[6]->text(), QStringLiteral("300_1,300mmH2o / 1,300"));
    QCOMPARE(list->pnlName[8]->text(), QStringLiteral("지로"));
    QVERIFY(env.prompt.notices.contains(QStringLiteral("자료가 저장되었습니다.")));

    // Metered without a regulator is refused.
    driveModal<FrmCustom_sub>(this, [&](FrmCustom_sub *dlg) {
        typeInto(dlg->htField[1], QStringLiteral("다른가게"));
        QTest::mouseClick(dlg->optVolume[1], Qt::LeftButton);
        // Index 0 counts as no regulator.
        dlg->cmbVolume->setListIndex(0);
        QTest::keyClick(dlg->htField[1], Qt::Key_F2);
        QCOMPARE(env.prompt.lastText(), QStringLiteral("압력조정기를 선택하여 주십시요.   "));
        dlg->btnClose->click();
    });
    list->btnRecAdd->click();
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("company = '다른가게'")).value(),
             0);
}

void TestCustomList::ownLateFeeRate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // "" when refused
    // Values outside 0 to 100 are refused, a 20-digit number beyond 64-bit range among them; 100
    // and decimals up to two places are stored as typed.
    QTest::newRow("above 100") << "101"
                               << "";
    QTest::newRow("20 digits") << "12345678901234567890"
                               << "";
    QTest::newRow("negative") << "-2"
                              << "";
    QTest::newRow("100") << "100"
                         << "100";
    QTest::newRow("3") << "3"
                       << "3";
    QTest::newRow("two decimals") << "2.5"
                                  << "2.5";
    QTest::newRow("two decimals, both kept") << "2.75"
                                             << "2.75";
}

// A customer's own late-fee rate is a percentage: outside 0-100 the save
// names the range and stores nothing.
void TestCustomList::ownLateFeeRate()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestEnv env;
    addRegulators();
    FrmCustom_sub dlg;
    dlg.SetFormMode(1, nullptr, 0, 0);
    QVERIFY(showActive(&dlg));
    typeInto(dlg.htField[1], QStringLiteral("김밥천국"));
    // htField[17] is opened by choosing metered supply, so the rate can only be typed after this
    // click.
    QTest::mouseClick(dlg.optVolume[1], Qt::LeftButton);
    typeOver(dlg.htField[17], typed);
    QTest::keyClick(dlg.htField[17], Qt::Key_F2);
    if (stored.isEmpty()) {
        // Exactly one prompt, the range text the code builds.
        QCOMPARE(env.prompt.texts(), QStringList{LateFeeRateRangeText()});
        QCOMPARE(QApplication::focusWidget(), dlg.htField[17]);
        QCOMPARE(
            CountRows(QStringLiteral("custom"), QStringLiteral("company = '김밥천국'")).value(),
            0L);
    } else {
        // Read back as text, so 2.75 proves both decimals were kept.
        QCOMPARE(GetValue(QStringLiteral("SELECT idelay FROM custom WHERE company = '김밥천국'"))
                     .value()
                     .toString(),
                 stored);
    }
}

// A stored rate with decimals is shown with them and an unchanged save of
// the record stores it back as it was.
void TestCustomList::ownLateFeeRateKeptOnEdit()
{
    TestEnv env;
    addRegulators();
    const qint64 code = addCustomer(QStringLiteral("000010"), QStringLiteral("가나상회"),
                                    QStringLiteral("volume = 1, f_volume = 2, idelay = 2.5"));
    FrmCustom_sub dlg;
    // Mode 2 with the customer's code opens it for editing.
    dlg.SetFormMode(2, nullptr, code, 0);
    QVERIFY(showActive(&dlg));
    QCOMPARE(dlg.htField[17]->text(), QStringLiteral("2.50"));
    // Saved with no change; no question is asked, so no answer is queued.
    QTest::keyClick(dlg.htField[1], Qt::Key_F2);
    QVERIFY2(env.prompt.texts().isEmpty(), qPrintable(env.prompt.texts().join(u'|')));
    // Read back as 2.5, not as the 2.50 shown.
    QCOMPARE(value(QStringLiteral("SELECT idelay FROM custom WHERE code = ?"), {code}),
             QStringLiteral("2.5"));
}

void TestCustomList::editKeepsShortName()
{
    TestEnv env;
    MainCloser closer;
    addRegulators();
    addCustomer(QStringLiteral("000010"), QStringLiteral("가나상회"),
                QStringLiteral("nickname = '가나', volume = 1, f_volume = 2, billway = 0, "
                               "zipcode = '305-340', add1 = '대전'"));
    addCustomer(QStringLiteral("000011"), QStringLiteral("다라상회"));
    FrmCustom *list = openList();
    QVERIFY(list);
    // Row 1 holds 000010, the customer both rounds edit.
    list->spList->SetActiveCell(1, 1);

    int round = 0;
    // Run twice: round 1 from btnRecEdit, round 2 from a double click on the row; only round 2
    // tries a duplicate name.
    const auto edit = [&](FrmCustom_sub *dlg) {
        ++round;
        QCOMPARE(dlg->windowTitle(), QStringLiteral("거래처수정 - 『일반주택/식당_수정』"));
        QVERIFY(!dlg->chkCun->isVisible());
        QVERIFY(dlg->chkClose->isVisible());
        // The code cannot be switched to automatic during an edit.
        QVERIFY(!dlg->chkAuto->isEnabled());
        // A metered customer collected on a visit keeps both and its own
        // regulator.
        QVERIFY(dlg->optVolume[1]->isChecked());
        QVERIFY(dlg->optBill[0]->isChecked());
        QCOMPARE(dlg->cmbVolume->Text2(), QStringLiteral("2"));
        QCOMPARE(dlg->htField[9]->text(), QStringLiteral("305-340"));
        QCOMPARE(dlg->htField[10]->text(), QStringLiteral("대전"));
        // Leaving the untouched name keeps the short name.
        dlg->htField[1]->setFocus();
        QTest::keyClick(dlg->htField[1], Qt::Key_Tab);
        QCOMPARE(dlg->htField[2]->text(), QStringLiteral("가나"));
        if (round == 2) {
            // Another customer's name asks; No empties the box.
            env.prompt.answers.enqueue(vbNo);
            typeInto(dlg->htField[1], QStringLiteral("다라상회"));
            QVERIFY(env.prompt.lastText().startsWith(
                QStringLiteral("『다라상회』는 이미 등록된 상호입니다.")));
            // No empties the name instead of keeping the duplicate.
            QCOMPARE(dlg->htField[1]->text(), QString());
            typeInto(dlg->htField[1], QStringLiteral("가나다상회"));
            // A changed name does replace the short name.
            QCOMPARE(dlg->htField[2]->text(), QStringLiteral("가나다상회"));
        }
        // A different memo per round shows which save reached the row.
        typeInto(dlg->htField[19], QStringLiteral("메모") + QString::number(round));
        QTest::keyClick(dlg->htField[19], Qt::Key_F2);
    };
    driveModal<FrmCustom_sub>(this, edit);
    list->btnRecEdit->click();
    QVERIFY(!QApplication::activeModalWidget());
    // The short name, round 1's memo and billway 0 are all kept.
    QCOMPARE(value(QStringLiteral("SELECT nickname || '/' || bigo || '/' || billway FROM custom"
                                  " WHERE mcode = '000010'")),
             QStringLiteral("가나/메모1/0"));
    // Column 10 of the list shows the memo and column 5 the supply kind.
    QCOMPARE(list->spList->GetText(10, 1), QStringLiteral("메모1"));
    QCOMPARE(list->spList->GetText(5, 1), QStringLiteral("체적"));

    driveModal<FrmCustom_sub>(this, edit);
    // A double click on row 1, column 1, opens the same edit dialog.
    QTest::mouseDClick(list->spList->viewport(), Qt::LeftButton, {},
                       list->spList->visualRect(list->spList->model()->index(0, 1)).center());
    QCOMPARE(round, 2);
    // Company and short name both took the new name.
    QCOMPARE(value(QStringLiteral("SELECT company || '/' || nickname FROM custom"
                                  " WHERE mcode = '000010'")),
             QStringLiteral("가나다상회/가나다상회"));
    QCOMPARE(list->spList->GetText(2, 1), QStringLiteral("가나다상회"));
}

void TestCustomList::filters_data()
{
    // kind picks optKind, building the cmbStruct index, stopped ticks chkCusStop, metered picks
    // OptChe, field is the cmbMenu entry, text is typed into htData, and codes are the expected
    // column 1 of the list.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("building");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<int>("metered");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");

    const QString all = QStringLiteral("전체");
    // 000003 is left out as stopped and the building rows as not ordinary.
    QTest::newRow("ordinary, all")
        << 0 << 0 << false << 0 << all << QString() << strings({"000001", "000002", "000004"});
    QTest::newRow("stopped only") << 0 << 0 << true << 0 << all << QString() << strings({"000003"});
    // 000002 is metered, so only the other two ordinary customers remain.
    QTest::newRow("ordinary supply")
        << 0 << 0 << false << 1 << all << QString() << strings({"000001", "000004"});
    QTest::newRow("metered") << 0 << 0 << false << 2 << all << QString() << strings({"000002"});
    // All fields: 나라 matches part of both 가스나라 and 나라식당.
    QTest::newRow("all fields: name part")
        << 0 << 0 << false << 0 << all << QStringLiteral("나라") << strings({"000001", "000002"});
    // Found through aptname, which 000004 holds although it is ordinary.
    QTest::newRow("all fields: building name of an ordinary customer")
        << 0 << 0 << false << 0 << all << QStringLiteral("햇살") << strings({"000004"});
    // The code search matches parts: 02 finds 000002, and the flats' codes are not in the ordinary
    // view.
    QTest::newRow("code") << 0 << 0 << false << 0 << QStringLiteral("관리코드")
                          << QStringLiteral("02") << strings({"000002"});
    QTest::newRow("name") << 0 << 0 << false << 0 << QStringLiteral("상호")
                          << QStringLiteral("식당") << strings({"000002"});
    QTest::newRow("representative") << 0 << 0 << false << 0 << QStringLiteral("대표자성명")
                                    << QStringLiteral("홍길") << strings({"000001"});
    QTest::newRow("telephone") << 0 << 0 << false << 0 << QStringLiteral("전화")
                               << QStringLiteral("1111") << strings({"000001"});
    // The address search also looks at the postal code.
    QTest::newRow("address") << 0 << 0 << false << 0 << QStringLiteral("주소")
                             << QStringLiteral("135-0") << strings({"000002"});
    QTest::newRow("memo") << 0 << 0 << false << 0 << QStringLiteral("메모")
                          << QStringLiteral("단골") << strings({"000001"});
    // A quote in the search text finds nothing instead of breaking the query; the empty result
    // brings the no-result notice.
    QTest::newRow("apostrophe") << 0 << 0 << false << 0 << all << QStringLiteral("O'")
                                << QStringList{};
    // 000010, the building's own row, is not expected; 달빛's flat comes first.
    QTest::newRow("flats of every building")
        << 1 << 0 << false << 0 << all << QString() << strings({"000013", "000011", "000012"});
    // With index 1 only 햇살's two flats remain.
    QTest::newRow("flats of one building")
        << 1 << 1 << false << 0 << all << QString() << strings({"000011", "000012"});
    // The block search matches 000012, the only flat in 102동.
    QTest::newRow("flats by block") << 1 << 0 << false << 0 << QStringLiteral("동")
                                    << QStringLiteral("102") << strings({"000012"});
}

void TestCustomList::filters()
{
    QFETCH(int, kind);
    QFETCH(int, building);
    QFETCH(bool, stopped);
    QFETCH(int, metered);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);

    TestEnv env;
    MainCloser closer;
    addFilterFixture();
    FrmCustom *list = openList();
    QVERIFY(list);
    if (kind == 1) {
        QTest::mouseClick(list->optKind[1], Qt::LeftButton);
        // The first building is chosen with the kind.
        QCOMPARE(list->cmbStruct->Text(), QStringLiteral("햇살"));
        // In the building view the header of column 2 names the building.
        QCOMPARE(list->spList->GetText(2, 0), QStringLiteral("건물명"));
        // The field menu has one entry fewer here than in the ordinary view.
        QCOMPARE(list->cmbMenu->ListCount(), 6);
        list->cmbStruct->setListIndex(building);
    } else {
        // cmbStruct is enabled only in the building view.
        QVERIFY(!list->cmbStruct->isEnabled());
        QCOMPARE(list->cmbMenu->ListCount(), 7);
    }
    if (stopped)
        QTest::mouseClick(list->chkCusStop, Qt::LeftButton);
    QTest::mouseClick(list->OptChe[metered], Qt::LeftButton);
    // setText fails for a name missing from the menu, so a misspelt field stops the row.
    QVERIFY(list->cmbMenu->setText(field));
    list->htData->setFocus();
    typeText(list->htData, text);
    // Return starts the search.
    QTest::keyClick(list->htData, Qt::Key_Return);
    QCOMPARE(gridColumn(list->spList, 1), codes);
    if (codes.isEmpty())
        QCOMPARE(env.prompt.notices.last(), QStringLiteral("검색된 결과가 없습니다."));
}

void TestCustomList::deleteRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("what");
    QTest::newRow("sales") << QStringLiteral("sale") << QStringLiteral("매출내역");
    QTest::newRow("bills") << QStringLiteral("salevolume") << QStringLiteral("검침내역");
    QTest::newRow("collections") << QStringLiteral("vincost") << QStringLiteral("체적수금");
}

void TestCustomList::deleteRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, what);
    TestEnv env;
    MainCloser closer;
    const qint64 code = addCustomer(QStringLiteral("000001"), QStringLiteral("가스나라"));
    // A single row with only f_custom set is enough reference to block the delete.
    ExecSQLBind(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (f_custom) VALUES (?)"),
                {code});
    FrmCustom *list = openList();
    QVERIFY(list);
    // F4 deletes the current row; the refusal names the table in use.
    QTest::keyClick(list->spList, Qt::Key_F4);
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("해당 데이터가 「") + what +
                         QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다.")});
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("code = ?"), {code}).value(), 1);
    // The row stays in the list as well.
    QCOMPARE(list->spList->MaxRows(), 1);
}

void TestCustomList::deleteAsked()
{
    TestEnv env;
    MainCloser closer;
    const qint64 code = addCustomer(QStringLiteral("000001"), QStringLiteral("가스나라"));
    addCustomer(QStringLiteral("000002"), QStringLiteral("나라식당"));
    FrmCustom *list = openList();
    QVERIFY(list);
    // Enter answers the question with its default No.
    QTest::keyClick(list->spList, Qt::Key_F4);
    // The list still holds both rows after that default.
    QCOMPARE(env.prompt.shown.last().request.defaultAnswer, int(vbNo));
    QCOMPARE(list->spList->MaxRows(), 2);
    env.prompt.answers.enqueue(vbYes);
    // btnRecDel asks the same question; the queued Yes deletes.
    list->btnRecDel->click();
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("code = ?"), {code}).value(), 0);
    // The deleted customer drops from the list, leaving 000002.
    QCOMPARE(gridColumn(list->spList, 1), QStringList{QStringLiteral("000002")});
    QCOMPARE(env.prompt.notices.last(), QStringLiteral("자료를 삭제하였습니다."));
}

void TestCustomList::deleteKeptWhenCheckFails_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("sales") << QStringLiteral("sale");
    QTest::newRow("bills") << QStringLiteral("salevolume");
    QTest::newRow("collections") << QStringLiteral("vincost");
}

void TestCustomList::deleteKeptWhenCheckFails()
{
    QFETCH(QString, table);
    // One customer, so the list opens with a single current row for F4.
    TestEnv env;
    MainCloser closer;
    const qint64 code = addCustomer(QStringLiteral("000001"), QStringLiteral("가스나라"));
    FrmCustom *list = openList();
    QVERIFY(list);
    // A reference check that cannot run must not read as "not used".
    ExecSQL(QStringLiteral("DROP TABLE ") + table);
    // Yes is queued so that a confirmation, if asked, would delete; the checks show it never
    // comes.
    env.prompt.answers.enqueue(vbYes);
    QTest::keyClick(list->spList, Qt::Key_F4);
    QVERIFY(
        !env.prompt.texts().contains(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")));
    QVERIFY(env.prompt.lastText().startsWith(
        QStringLiteral("자료 사용여부를 확인하지 못해 삭제할 수 없습니다.")));
    // The customer stays both in the table and in the list.
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("code = ?"), {code}).value(), 1);
    QCOMPARE(list->spList->MaxRows(), 1);
}

void TestCustomList::addInBuildingViewOpensBuildings()
{
    TestEnv env;
    MainCloser closer;
    FrmCustom *list = openList();
    QVERIFY(list);
    // In the building view, F2 opens the building window instead of the customer entry dialog.
    QTest::mouseClick(list->optKind[1], Qt::LeftButton);
    bool opened = false;
    driveModal<FrmCStruct>(this, [&](FrmCStruct *window) {
        opened = true;
        window->btnClose->click();
    });
    QTest::keyClick(list->spList, Qt::Key_F2);
    QVERIFY(opened);
}

// A customer whose staff member is gone still shows its details, the staff
// name empty.
void TestCustomList::detailsWithoutStaff()
{
    TestEnv env;
    MainCloser closer;
    addCustomer(QStringLiteral("000001"), QStringLiteral("가스나라"),
                QStringLiteral("f_staff = '77', zipcode = ?"), {QStringLiteral("305-340")});
    FrmCustom *list = openList();
    QVERIFY(list);
    QCOMPARE(gridColumn(list->spList, 1), QStringList{QStringLiteral("000001")});
    // The panels still fill; pnlName[10], the staff name, stays empty.
    QCOMPARE(list->pnlName[3]->text(), QStringLiteral("305-340"));
    QCOMPARE(list->pnlName[10]->text(), QString());
}

void TestCustomList::screenshot()
{
    TestEnv env;
    MainCloser closer;
    addFilterFixture();
    FrmCustom *list = openList();
    QVERIFY(list);
    // Resized and given 50 ms so the layout settles before the grab.
    FrmMain::instance()->resize(1280, 800);
    QTest::qWait(50);
    const QString file = QDir::temp().filePath(QStringLiteral("customers_list.png"));
    QVERIFY(FrmMain::instance()->grab().save(file));
}

// QTEST_MAIN supplies main and runs the slots; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestCustomList)
#include "tst_customlist.moc"
