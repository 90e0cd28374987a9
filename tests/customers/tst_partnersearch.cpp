// The partner lookup of the trade entry: customers and suppliers found with
// their balances, one taken silently, several picked in the partner search,
// none registered in the entry dialog and handed back.
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "CustomerFixture.h"
#include "customers/FrmCusSerch.h"
#include "customers/FrmCustom_sub.h"
#include "customers/modCustomerLookups.h"
#include "data/modMainFunction.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ModalDriver.h"

namespace
{
// Adds one sale row for the customer. uncost is always 999, so a balance that counted that column
// would differ from the values the tests expect.
void addSale(qint64 customer, double tcost, double idc, double incost)
{
    ExecSQLBind(QStringLiteral("INSERT INTO sale (sdate, f_custom, tcost, idc, incost, uncost)"
                               " VALUES ('2026-01-05', ?, ?, ?, ?, 999)"),
                {customer, tcost, idc, incost});
}

// The supplier starts with outcost 1000 and ikind 2, and the test compares SelKind against that 2.
// LastIdentity gives the new row's code, which callers compare with SearchResult.SelCode.
qint64 addSupplier(const QString &mcode, const QString &company, const QString &staff)
{
    ExecSQLBind(QStringLiteral("INSERT INTO buystation (mcode, company, f_staff, outcost, ikind)"
                               " VALUES (?, ?, ?, 1000, 2)"),
                {mcode, company, staff});
    return LastIdentity();
}

// Collects column 2 of every grid row, counting rows from 1 up to MaxRows. An empty grid gives an
// empty list, which is what the no-match rows of listAndFilters_data expect.
QStringList names(SpreadGrid *grid)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->GetText(2, r);
    return out;
}
} // namespace

class TestPartnerSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oneCustomerTakenSilently();
    void listAndFilters_data();
    void listAndFilters();
    void severalPicked();
    void noneRegisteredAndHandedBack();
    void noneWithoutRegistering();
    void addedInPickerChosenAtOnce();
    void suppliers();
};

void TestPartnerSearch::init()
{
    // QtTest calls init before every test function, so each test starts with the lookups installed
    // again.
    InstallCustomerLookups();
}

void TestPartnerSearch::oneCustomerTakenSilently()
{
    TestEnv env;
    const qint64 code = addCustomer(QStringLiteral("000001"), QStringLiteral("가스나라"),
                                    QStringLiteral("outcost = 5000, tel1 = '010-1', tel2 = '02-2',"
                                                   " add1 = '서울', add2 = '1층', bigo = '메모',"
                                                   " volume = 1"));
    addSale(code, 30000, 1000, 20000.5);
    addSale(code, 0.1, 0, 0.2);
    // Another customer's rows and the uncost column take no part.
    addSale(addCustomer(QStringLiteral("000002"), QStringLiteral("다른집")), 7, 0, 0);

    // Only one customer name contains the text, so the name comes back with no window and no
    // question. The empty prompt list checked next proves that no question was asked.
    QCOMPARE(SearchMaster(QStringLiteral("custom"), QStringLiteral("가스"), 0, 3, true).value(),
             QStringLiteral("가스나라"));
    QVERIFY(env.prompt.shown.isEmpty());
    QCOMPARE(SearchResult.SelCode, code);
    QCOMPARE(SearchResult.SelMCode, QStringLiteral("000001"));
    QCOMPARE(SearchResult.SelStaffName, QStringLiteral("관리자"));
    QCOMPARE(SearchResult.SelStaffCode, QStringLiteral("00"));
    QCOMPARE(SearchResult.SelAddress, QStringLiteral("서울 1층"));
    QCOMPARE(SearchResult.SelTel1, QStringLiteral("010-1"));
    QCOMPARE(SearchResult.SelTel2, QStringLiteral("02-2"));
    QCOMPARE(SearchResult.SelKind, 1);
    QCOMPARE(SearchResult.SelMemo, QStringLiteral("메모"));
    QCOMPARE(SearchResult.SelStruct, 1);
    // 5000 + 30000.1 − 1000 − 20000.7, exact.
    QCOMPARE(SearchResult.SelBalance, 13999.4);

    // A flat is named by building, block and flat; a building's own row is
    // found, a flat never.
    ExecSQL(QStringLiteral(
        "INSERT INTO custom (mcode, aptname, dong, ho, hstyle, iselect, f_struct, f_staff)"
        " VALUES ('000010', '햇살', '101동', '', 1, 0, 2, '00'),"
        " ('000011', '햇살', '101동', '101호', 1, 1, 2, '00')"));
    // The building row is joined as aptname, dong and ho with spaces. Its ho is empty, so the
    // returned name ends in a space. The flat row with the same aptname and dong does not match.
    QCOMPARE(SearchMaster(QString(), QStringLiteral("햇살"), 0, -1, true).value(),
             QStringLiteral("햇살 101동 "));
    QCOMPARE(SearchResult.SelStruct, 2);
}

void TestPartnerSearch::listAndFilters_data()
{
    // field is the text set in the search combo, kind is the index of the option to check, text is
    // what is typed, and expected is the grid's names in row order.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const QString all = QStringLiteral("전체");
    // After the building, names follow in name order, not code order: 000004 is listed before
    // 000003. The stopped (istate = 1) and hidden (hidden = 1) customers are never listed.
    QTest::newRow("empty text: every customer, buildings first")
        << all << 0 << QString()
        << strings({"햇살 101동 ", "가스나라", "나라식당", "무담당", "큰'집"});
    // Kind 1 leaves out the only customer with volume = 1, and kind 2 lists only that one.
    QTest::newRow("ordinary supply")
        << all << 1 << QString() << strings({"햇살 101동 ", "가스나라", "무담당", "큰'집"});
    QTest::newRow("metered supply") << all << 2 << QString() << strings({"나라식당"});
    // Under the "all" field a code matches only when the whole code is typed. The next row shows
    // that the code field matches any part of a code instead.
    QTest::newRow("all: code only as a whole")
        << all << 0 << QStringLiteral("00000") << QStringList{};
    QTest::newRow("code: any part")
        << QStringLiteral("관리코드") << 0 << QStringLiteral("0002") << strings({"나라식당"});
    // The staff-name match leaves out the customer whose f_staff '77' has no staff row. That
    // customer is still listed when the text is empty.
    QTest::newRow("all: staff name") << all << 0 << QStringLiteral("관리")
                                     << strings({"햇살 101동 ", "가스나라", "나라식당", "큰'집"});
    QTest::newRow("name: building only as a whole")
        << QStringLiteral("거래처명") << 0 << QStringLiteral("햇") << QStringList{};
    QTest::newRow("name: whole building name")
        << QStringLiteral("거래처명") << 0 << QStringLiteral("햇살") << strings({"햇살 101동 "});
    // The typed apostrophe must reach the query as text and still find the one name that contains
    // it.
    QTest::newRow("apostrophe") << all << 0 << QStringLiteral("큰'") << strings({"큰'집"});
    // The text matches a part of tel4, a column other than the tel1 and tel2 used elsewhere.
    QTest::newRow("telephone") << QStringLiteral("전화번호") << 0 << QStringLiteral("5555")
                               << strings({"나라식당"});
}

void TestPartnerSearch::listAndFilters()
{
    QFETCH(QString, field);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TestEnv env;
    addCustomer(QStringLiteral("000001"), QStringLiteral("가스나라"));
    addCustomer(QStringLiteral("000002"), QStringLiteral("나라식당"),
                QStringLiteral("volume = 1, tel4 = '010-5555'"));
    addCustomer(QStringLiteral("000003"), QStringLiteral("큰'집"));
    // No staff row: listed with empty staff columns.
    addCustomer(QStringLiteral("000004"), QStringLiteral("무담당"),
                QStringLiteral("f_staff = '77'"));
    addCustomer(QStringLiteral("000005"), QStringLiteral("중지"), QStringLiteral("istate = 1"));
    addCustomer(QStringLiteral("000006"), QStringLiteral("숨김"), QStringLiteral("hidden = 1"));
    // The row with code 1 gets a name that none of the expected lists holds, so a listing that
    // showed it would fail every row.
    ExecSQL(QStringLiteral("UPDATE custom SET company = '예약' WHERE code = 1"));
    ExecSQL(QStringLiteral(
        "INSERT INTO custom (mcode, aptname, dong, ho, hstyle, iselect, f_struct, f_staff)"
        " VALUES ('000010', '햇살', '101동', '', 1, 0, 2, '00'),"
        " ('000011', '햇살', '101동', '101호', 1, 1, 2, '00')"));

    FrmCusSerch window(1);
    // setText returns false when the combo has no such item; the QVERIFY stops the row instead of
    // comparing a wrong list.
    QVERIFY(window.cmbMenu->setText(field));
    window.optKind[kind]->setChecked(true);
    window.htData->setText(text);
    // The grid is refilled from the combo, the checked option and the typed text together, so all
    // three are set before this call.
    window.Refresh_Sheet();
    QCOMPARE(names(window.spList), expected);
}

void TestPartnerSearch::severalPicked()
{
    TestEnv env;
    addCustomer(QStringLiteral("000001"), QStringLiteral("가스나라"));
    const qint64 second = addCustomer(QStringLiteral("000002"), QStringLiteral("나라식당"),
                                      QStringLiteral("outcost = 700"));
    QString caption;
    // The callback is registered first because SearchMaster opens the picker modally. It acts on
    // the window while SearchMaster is still waiting.
    driveModal<FrmCusSerch>(this, [&](FrmCusSerch *w) {
        caption = w->windowTitle();
        QCOMPARE(w->spList->ShadowColor(), QColor(185, 220, 185));
        // Row 2 is the second customer, because both names contain the searched text and the list
        // is in name order.
        w->spList->SetActiveCell(1, 2);
        QTest::keyClick(w->spList, Qt::Key_Return);
    });
    QCOMPARE(SearchMaster(QString(), QStringLiteral("나라"), 0, 1, true).value(),
             QStringLiteral("나라식당"));
    QCOMPARE(caption, QStringLiteral("거래처검색"));
    QCOMPARE(SearchResult.SelCode, second);
    // The second customer has no sales, so its balance is its outcost of 700 alone.
    QCOMPARE(SearchResult.SelBalance, 700.0);

    // Closed without a choice: nothing chosen.
    driveModal<FrmCusSerch>(this, [](FrmCusSerch *w) { w->btnClose->click(); });
    QCOMPARE(SearchMaster(QString(), QStringLiteral("나라"), 0, 1, true).value(), QString());
    // After a close without a choice the result is reset (code 0, staff code "0") and does not
    // keep the previous pick.
    QCOMPARE(SearchResult.SelCode, 0);
    QCOMPARE(SearchResult.SelStaffCode, QStringLiteral("0"));
}

void TestPartnerSearch::noneRegisteredAndHandedBack()
{
    TestEnv env;
    addRegulators();
    // The queued Yes answers the question whether to register the unknown name; without it no
    // entry dialog would open.
    env.prompt.answers.enqueue(vbYes);
    bool shown = false;
    driveModal<FrmCustom_sub>(this, [&](FrmCustom_sub *dlg) {
        shown = true;
        // The dialog opens with the searched name already in field 1. The checks below show that
        // chkCun is hidden, lblMsg is shown and btnStruct is disabled on this path.
        QCOMPARE(dlg->htField[1]->text(), QStringLiteral("새손님"));
        QVERIFY(!dlg->chkCun->isVisible());
        QVERIFY(dlg->lblMsg->isVisible());
        QVERIFY(!dlg->btnStruct->isEnabled());
        typeInto(dlg->htField[1], QStringLiteral("새손님"));
        // Typing into field 1 copies the same text into field 2.
        QCOMPARE(dlg->htField[2]->text(), QStringLiteral("새손님"));
        typeInto(dlg->htField[5], QStringLiteral("01012345678"));
        typeInto(dlg->htField[12], QStringLiteral("2500"));
        typeInto(dlg->htField[19], QStringLiteral("첫 거래"));
        // F2 in the last field typed into saves the new customer and closes the dialog.
        QTest::keyClick(dlg->htField[19], Qt::Key_F2);
    });
    QCOMPARE(SearchMaster(QString(), QStringLiteral("새손님"), 0, 4, true).value(),
             QStringLiteral("새손님"));
    QVERIFY(shown);
    const PromptRequest question = env.prompt.shown.first().request;
    QCOMPARE(question.text, QStringLiteral("[새손님]은(는) 등록된 고객명이 아닙니다.\r\n"
                                           "입력하신 고객명을 추가하시겠습니까?"));
    QCOMPARE(question.defaultAnswer, int(vbYes));
    // No notice: the dialog closes straight back to the trade entry.
    QVERIFY(env.prompt.notices.isEmpty());
    // The new customer's code is read back by name, because the dialog gives it a fresh code that
    // is never 1.
    const qint64 code = GetValue(QStringLiteral("SELECT code FROM custom WHERE company = '새손님'"))
                            .value()
                            .toLongLong();
    QVERIFY(code > 1);
    QCOMPARE(SearchResult.SelCode, code);
    QCOMPARE(SearchResult.SelMCode,
             value(QStringLiteral("SELECT mcode FROM custom WHERE code = ?"), {code}));
    QCOMPARE(SearchResult.SelBalance, 2500.0);
    // tel1 is compared with the stored value, not with the digits typed into field 5.
    QCOMPARE(SearchResult.SelTel1,
             value(QStringLiteral("SELECT tel1 FROM custom WHERE code = ?"), {code}));
    QCOMPARE(SearchResult.SelMemo, QStringLiteral("첫 거래"));
    QCOMPARE(SearchResult.SelStaffCode, QStringLiteral("00"));
    // A customer registered from this path gives kind 0 and struct 0, unlike the struct 1 of a
    // customer added in the picker.
    QCOMPARE(SearchResult.SelKind, 0);
    QCOMPARE(SearchResult.SelStruct, 0);
}

void TestPartnerSearch::noneWithoutRegistering()
{
    TestEnv env;
    // A search that only searches asks nothing.
    QCOMPARE(SearchMaster(QString(), QStringLiteral("없음"), 0, -1, true).value(), QString());
    QVERIFY(env.prompt.shown.isEmpty());
    // No answered: nothing opens.
    env.prompt.answers.enqueue(vbNo);
    // Mode 2 asks once, and the No answer means no dialog opens, so the result stays empty.
    QCOMPARE(SearchMaster(QString(), QStringLiteral("없음"), 0, 2, true).value(), QString());
    QCOMPARE(env.prompt.shown.size(), 1);
    // An empty text with no customer at all tells so and opens the dialog.
    driveModal<FrmCustom_sub>(this, [](FrmCustom_sub *dlg) { dlg->btnClose->click(); });
    QCOMPARE(SearchMaster(QString(), QString(), 0, 2, true).value(), QString());
    QCOMPARE(env.prompt.lastText(), QStringLiteral("등록된 고객명이 없습니다."));
}

void TestPartnerSearch::addedInPickerChosenAtOnce()
{
    TestEnv env;
    addCustomer(QStringLiteral("000001"), QStringLiteral("가스나라"));
    addCustomer(QStringLiteral("000002"), QStringLiteral("나라식당"));
    driveModal<FrmCusSerch>(this, [&](FrmCusSerch *w) {
        // The inner callback is registered inside the picker's callback, before F2 on the list
        // opens the entry dialog from the picker.
        driveModal<FrmCustom_sub>(this, [](FrmCustom_sub *dlg) {
            QVERIFY(dlg->lblMsg->isVisible());
            typeInto(dlg->htField[1], QStringLiteral("나라마트"));
            typeInto(dlg->htField[9], QStringLiteral("123-456"));
            typeInto(dlg->htField[10], QStringLiteral("부산"));
            typeInto(dlg->htField[12], QStringLiteral("300"));
            // Clicks chkCun only when it is checked, so the customer is always saved with the box
            // unchecked.
            if (dlg->chkCun->isChecked())
                QTest::mouseClick(dlg->chkCun, Qt::LeftButton);
            QTest::keyClick(dlg->htField[1], Qt::Key_F2);
        });
        QTest::keyClick(w->spList, Qt::Key_F2);
        // The new partner stands last and active: Enter takes it.
        QCOMPARE(w->spList->MaxRows(), 3);
        QCOMPARE(w->spList->ActiveRow(), 3);
        QTest::keyClick(w->spList, Qt::Key_Return);
    });
    QCOMPARE(SearchMaster(QString(), QStringLiteral("나라"), 0, 1, true).value(),
             QStringLiteral("나라마트"));
    QCOMPARE(SearchResult.SelBalance, 300.0);
    // The postal code and town typed into fields 9 and 10 are joined with a space, and the address
    // ends in a space.
    QCOMPARE(SearchResult.SelAddress, QStringLiteral("123-456 부산 "));
    QCOMPARE(SearchResult.SelStruct, 1);
    QCOMPARE(SearchResult.SelCode,
             GetValue(QStringLiteral("SELECT code FROM custom WHERE company = '나라마트'"))
                 .value()
                 .toLongLong());
}

void TestPartnerSearch::suppliers()
{
    TestEnv env;
    const qint64 gas =
        addSupplier(QStringLiteral("B001"), QStringLiteral("대한가스"), QStringLiteral("00"));
    // A supplier whose staff row is gone is still found, not registered again.
    const qint64 orphan =
        addSupplier(QStringLiteral("B002"), QStringLiteral("한빛가스"), QStringLiteral("99"));
    ExecSQLBind(QStringLiteral("INSERT INTO buy (sdate, f_buystation, tcost, idc, incost)"
                               " VALUES ('2026-02-01', ?, 5000, 0, 2000)"),
                {gas});
    // The false last argument searches suppliers. The balance is 1000 outcost + 5000 tcost − 0 idc
    // − 2000 incost = 4000.
    QCOMPARE(SearchMaster(QString(), QStringLiteral("대한"), 0, 1, false).value(),
             QStringLiteral("대한가스"));
    QCOMPARE(SearchResult.SelCode, gas);
    QCOMPARE(SearchResult.SelBalance, 4000.0);
    QCOMPARE(SearchResult.SelKind, 2);
    QCOMPARE(SearchResult.SelStruct, 0);
    // The supplier whose staff code 99 has no staff row is still found, and its staff name comes
    // back empty. No question was asked for either supplier.
    QCOMPARE(SearchMaster(QString(), QStringLiteral("한빛"), 0, 1, false).value(),
             QStringLiteral("한빛가스"));
    QCOMPARE(SearchResult.SelCode, orphan);
    QCOMPARE(SearchResult.SelStaffName, QString());
    QVERIFY(env.prompt.shown.isEmpty());

    // Both suppliers contain the text, so the picker opens. Its title, colour and disabled kind
    // options differ from the customer picker, and closing it gives an empty result.
    driveModal<FrmCusSerch>(this, [](FrmCusSerch *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("매입처검색"));
        QCOMPARE(w->spList->ShadowColor(), QColor(242, 201, 195));
        QVERIFY(!w->optKind[1]->isEnabled());
        QVERIFY(!w->optKind[2]->isEnabled());
        w->btnClose->click();
    });
    QCOMPARE(SearchMaster(QString(), QStringLiteral("가스"), 0, 1, false).value(), QString());
}

QTEST_MAIN(TestPartnerSearch)
#include "tst_partnersearch.moc"
