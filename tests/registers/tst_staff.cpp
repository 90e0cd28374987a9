// The staff register as a user works it: automatic codes, login ids and
// hashed passwords the login accepts, retiring, the delete refused while any
// table names the staff member, and the staff lookup.
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "customers/frmZipcode.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modPassword.h"
#include "platform/SettingsStore.h"
#include "registers/FrmStaff.h"
#include "registers/FrmStaff_sub.h"
#include "registers/modRegisterLookup.h"
#include "shell/FrmLogin.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include "../customers/PostFixture.h"
#include "RegisterTestUtil.h"

namespace
{
// Inserts a staff row with ocode 1 and no password, storing the login id exactly as given. The
// result of ExecSQLBind is not checked.
void addStaff(const QString &code, const QString &login, const QString &name)
{
    ExecSQLBind(
        QStringLiteral("INSERT INTO local_user (code, loginid, name, ocode) VALUES (?, ?, ?, 1)"),
        {code, login, name});
}

// The column name is pasted into the SQL, so it must be a literal column name, while the code is
// bound. A missing row reads back as an empty string, which later tests rely on to show that
// nothing was saved.
QString staff(const QString &code, const QString &column)
{
    return GetValue(QStringLiteral("SELECT ") + column +
                        QStringLiteral(" FROM local_user WHERE code = ?"),
                    {code})
        .value()
        .toString();
}
} // namespace

class TestStaff : public QObject
{
    Q_OBJECT
private slots:
    // The lookups are installed once for the whole class rather than per TestEnv.
    void initTestCase() { InstallRegisterLookups(); }
    void addWithAutoCode();
    void takenCodeAndLogin();
    void takenElsewhereWhileOpen_data();
    void takenElsewhereWhileOpen();
    void editKeepsPassword();
    void retire();
    void deleteRefused_data();
    void deleteRefused();
    void searchAndLookup();
    void postalCode();
};

void TestStaff::addWithAutoCode()
{
    TestEnv env;
    addStaff(QStringLiteral("07"), QStringLiteral("LEE"), QStringLiteral("이영희"));
    addStaff(QStringLiteral("A1"), QStringLiteral("X"), QStringLiteral("엑스"));
    FrmStaff list;
    QVERIFY(showActive(&list));
    const int before = list.spList->MaxRows();
    // The handler is registered before the F2 below opens the dialog, and it runs while the dialog
    // is shown.
    onDialog<FrmStaff_sub>(this, [&](FrmStaff_sub *dlg) {
        QVERIFY(dlg->chkAuto->isChecked());
        // With automatic codes the code box is locked. The login id box upper-cases what is typed,
        // so "kim" becomes "KIM".
        QVERIFY(dlg->htField[0]->Locked());
        typeInto(dlg->htField[1], QStringLiteral("kim"));
        QCOMPARE(dlg->htField[1]->Text(), QStringLiteral("KIM"));
        typeInto(dlg->htField[2], QStringLiteral("pw1"));
        typeOver(dlg->htField[3], QStringLiteral("김철수"));
        // F2 from the last box saves but does not close this new-record dialog; the isVisible
        // check proves it.
        QTest::keyClick(dlg->htField[3], Qt::Key_F2);
        QCOMPARE(dlg->htField[0]->Text(), QString()); // cleared for the next one
        QVERIFY(dlg->isVisible());
    });
    QTest::keyClick(list.spList, Qt::Key_F2);
    // "00" and "07" count, "A1" does not.
    QCOMPARE(staff(QStringLiteral("08"), QStringLiteral("loginid")), QStringLiteral("KIM"));
    // The stored value must differ from the typed password and be recognised as a hash. The
    // lowercase "kim" still counts as a login user although "KIM" was stored.
    const QString stored = staff(QStringLiteral("08"), QStringLiteral("loginpwd"));
    QVERIFY(stored != QStringLiteral("pw1"));
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(IsLoginUser(QStringLiteral("kim")).value());
    QVERIFY(VerifyPassword(QStringLiteral("pw1"), GetLoginPassword(QStringLiteral("KIM")).value()));
    // The saved staff member is appended as the last row and made active. Column 1 holds the code
    // and column 3 the name.
    QCOMPARE(list.spList->MaxRows(), before + 1);
    QCOMPARE(list.spList->GetText(1, before + 1), QStringLiteral("08"));
    QCOMPARE(list.spList->GetText(3, before + 1), QStringLiteral("김철수"));
    QCOMPARE(list.spList->ActiveRow(), before + 1);
}

void TestStaff::takenCodeAndLogin()
{
    TestEnv env;
    addStaff(QStringLiteral("05"), QStringLiteral("PARK"), QStringLiteral("박"));
    FrmStaff_sub dlg;
    // Mode 1 with no list and no code opens an empty dialog of its own.
    dlg.SetFormMode(1, nullptr, QString());
    QVERIFY(showActive(&dlg));
    // The box starts checked here, so this click switches to typed codes. The new state is stored
    // in the settings, as the last check shows.
    QTest::mouseClick(dlg.chkAuto, Qt::LeftButton); // typed codes from now on
    QVERIFY(!dlg.htField[0]->Locked());
    // Each box checks for duplicates as soon as text is typed into it. A taken value brings up a
    // message quoting the text and empties the box. The lowercase "park" is caught against the
    // stored "PARK".
    typeInto(dlg.htField[0], QStringLiteral("05"));
    QCOMPARE(env.prompt.lastText(), QStringLiteral("『05』는 이미 등록된 코드입니다."));
    QCOMPARE(dlg.htField[0]->Text(), QString());
    typeInto(dlg.htField[1], QStringLiteral("park"));
    QCOMPARE(env.prompt.lastText(), QStringLiteral("『park』는 이미 등록된 아이디입니다."));
    QCOMPARE(dlg.htField[1]->Text(), QString());

    // F2 in the box runs its check first: refused, nothing saved.
    typeInto(dlg.htField[0], QStringLiteral("06"));
    // Code 06 is free and a name is filled in, so only the taken login id can stop the save.
    typeOver(dlg.htField[3], QStringLiteral("최"));
    typeOver(dlg.htField[1], QStringLiteral("PARK"));
    QTest::keyClick(dlg.htField[1], Qt::Key_F2);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("『PARK』는 이미 등록된 아이디입니다."));
    // No row 06 exists, so the read gives the empty string.
    QCOMPARE(staff(QStringLiteral("06"), QStringLiteral("name")), QString());
    // The unchecked box is stored as "0" under the Config section, so the next dialog opens with
    // typed codes.
    QCOMPARE(GetSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"),
                        QStringLiteral("STAFF_SUBCHKAUTO")),
             QStringLiteral("0"));
}

void TestStaff::takenElsewhereWhileOpen_data()
{
    // Each row is a VALUES tuple appended raw to an INSERT.
    QTest::addColumn<QString>("elsewhere"); // code and login id saved on another workstation
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("codeAfter"); // the code box after the refusal
    QTest::newRow("login id") << QStringLiteral("('09', 'HONG', '홍')")
                              << QStringLiteral("『HONG』는 이미 등록된 아이디입니다.")
                              << QStringLiteral("06");
    // The code is taken: a free one is proposed in its place.
    QTest::newRow("code") << QStringLiteral("('06', 'LIM', '임')")
                          << QStringLiteral("『06』는 이미 등록된 코드입니다.")
                          << QStringLiteral("07");
}

// Another workstation saves the same code or login id while the dialog is
// open, after its boxes were checked: the save checks again under its lock
// and stores nothing twice.
void TestStaff::takenElsewhereWhileOpen()
{
    QFETCH(QString, elsewhere);
    QFETCH(QString, message);
    QFETCH(QString, codeAfter);
    TestEnv env;
    FrmStaff_sub dlg;
    dlg.SetFormMode(1, nullptr, QString());
    QVERIFY(showActive(&dlg));
    // The box's starting state comes from the stored setting, so it is clicked only when checked,
    // leaving typed codes either way.
    if (dlg.chkAuto->isChecked())
        QTest::mouseClick(dlg.chkAuto, Qt::LeftButton);
    typeInto(dlg.htField[0], QStringLiteral("06"));
    typeInto(dlg.htField[1], QStringLiteral("hong"));
    typeOver(dlg.htField[3], QStringLiteral("홍길동"));
    // Both boxes have passed their own checks at this point, so no prompt has been shown yet.
    QVERIFY(env.prompt.shown.isEmpty());
    // The row is written straight into the database file, after the boxes were checked and before
    // the save.
    QVERIFY(ExecScriptOnFile(
        env.dbFile(),
        QStringLiteral("INSERT INTO local_user (code, loginid, name) VALUES ") + elsewhere));
    // The name count of 0 proves the save stored nothing. In the code row the stored codes are
    // "00" and "06", so the proposed free code is 06 + 1 = 07. In the login row the code box keeps
    // "06".
    QTest::keyClick(dlg.htField[3], Qt::Key_F2);
    QCOMPARE(env.prompt.lastText(), message);
    QCOMPARE(CountRows(QStringLiteral("local_user"), QStringLiteral("name = '홍길동'")).value(),
             0L);
    QCOMPARE(dlg.htField[0]->Text(), codeAfter);
}

void TestStaff::editKeepsPassword()
{
    TestEnv env;
    addStaff(QStringLiteral("03"), QStringLiteral("CHOI"), QStringLiteral("최"));
    // A real hash of "old" is stored first, so the unchanged password can be compared byte for
    // byte after the edit.
    ExecSQLBind(QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE code = '03'"),
                {HashPassword(QStringLiteral("old"))});
    const QString before = staff(QStringLiteral("03"), QStringLiteral("loginpwd"));
    FrmStaff list;
    QVERIFY(showActive(&list));
    // Row 1 holds "00", so row 2 is the staff member added here.
    list.spList->SetActiveCell(1, 2);
    QCOMPARE(list.spList->GetText(1, 2), QStringLiteral("03"));
    onDialog<FrmStaff_sub>(this, [&](FrmStaff_sub *dlg) {
        QVERIFY(dlg->chkClose->isVisible());
        QVERIFY(!dlg->chkAuto->isEnabled());
        // The password box stays empty on edit, and saving with it empty leaves the stored hash as
        // it was, as the check after the dialog shows.
        QCOMPARE(dlg->htField[2]->Text(), QString()); // never loaded
        // Its own login id is no duplicate.
        typeInto(dlg->htField[1], QStringLiteral("CHOI"));
        // The memo ends in an apostrophe. It must reach the bigo column and grid column 6
        // unchanged.
        typeOver(dlg->htField[10], QStringLiteral("메모'"));
        QTest::keyClick(dlg->htField[10], Qt::Key_F2);
    });
    QTest::mouseClick(list.btnRecEdit, Qt::LeftButton);
    // No prompt at all: the record's own login id did not trip the duplicate check.
    QCOMPARE(env.prompt.shown.size(), 0);
    QCOMPARE(staff(QStringLiteral("03"), QStringLiteral("loginpwd")), before);
    QCOMPARE(staff(QStringLiteral("03"), QStringLiteral("bigo")), QStringLiteral("메모'"));
    QCOMPARE(list.spList->GetText(6, 2), QStringLiteral("메모'"));

    // A second edit that types a password replaces the hash, and the new password then verifies.
    onDialog<FrmStaff_sub>(this, [&](FrmStaff_sub *dlg) {
        typeOver(dlg->htField[2], QStringLiteral("new"));
        QTest::keyClick(dlg->htField[2], Qt::Key_F2);
    });
    QTest::mouseClick(list.btnRecEdit, Qt::LeftButton);
    QVERIFY(
        VerifyPassword(QStringLiteral("new"), GetLoginPassword(QStringLiteral("CHOI")).value()));
}

void TestStaff::retire()
{
    TestEnv env;
    addStaff(QStringLiteral("04"), QStringLiteral("JUNG"), QStringLiteral("정"));
    FrmStaff list;
    QVERIFY(showActive(&list));
    list.spList->SetActiveCell(1, 1);
    // Row 1 is "00". Both the retire and the delete refuse it before asking anything, so exactly
    // two prompts are shown and no queued answer is used.
    QCOMPARE(list.spList->GetText(1, 1), QStringLiteral("00"));
    QTest::mouseClick(list.btnOutStaff, Qt::LeftButton);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("관리자는 퇴사처리를 할수 없습니다.  "));
    QTest::keyClick(list.spList, Qt::Key_F4);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("삭제할수 없는 자료 입니다. "));
    QCOMPARE(env.prompt.shown.size(), 2); // refused before any question

    list.spList->SetActiveCell(1, 2);
    // The queued Yes answers the retire question. Retiring sets hidden to 1, drops the row from
    // the grid so only "00" remains, and stops the login id from counting as a login user.
    env.prompt.answers.enqueue(vbYes);
    QTest::mouseClick(list.btnOutStaff, Qt::LeftButton);
    QCOMPARE(staff(QStringLiteral("04"), QStringLiteral("hidden")), QStringLiteral("1"));
    QCOMPARE(list.spList->MaxRows(), 1);
    QVERIFY(!IsLoginUser(QStringLiteral("JUNG")).value());
}

void TestStaff::deleteRefused_data()
{
    // Each row puts code 09 into one table that refers to staff. The last row inserts nothing, so
    // there the delete must go through.
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("named");
    QTest::newRow("supplier") << QStringLiteral("INSERT INTO buystation (f_staff) VALUES ('09')")
                              << QStringLiteral("매입처");
    QTest::newRow("customer") << QStringLiteral("INSERT INTO custom (f_staff) VALUES ('09')")
                              << QStringLiteral("거래처");
    QTest::newRow("building") << QStringLiteral("INSERT INTO struct (f_staff) VALUES ('09')")
                              << QStringLiteral("건물");
    QTest::newRow("sale") << QStringLiteral("INSERT INTO sale (f_staff) VALUES ('09')")
                          << QStringLiteral("판매");
    QTest::newRow("purchase") << QStringLiteral("INSERT INTO buy (f_staff) VALUES ('09')")
                              << QStringLiteral("구매");
    QTest::newRow("reading") << QStringLiteral("INSERT INTO salevolume (f_staff) VALUES ('09')")
                             << QStringLiteral("체적검침");
    QTest::newRow("collection") << QStringLiteral("INSERT INTO vincost (f_staff) VALUES ('09')")
                                << QStringLiteral("체적수금");
    QTest::newRow("unused") << QString() << QString();
}

void TestStaff::deleteRefused()
{
    QFETCH(QString, insert);
    QFETCH(QString, named);
    TestEnv env;
    addStaff(QStringLiteral("09"), QStringLiteral("HAN"), QStringLiteral("한"));
    if (!insert.isEmpty())
        QVERIFY(ExecSQL(insert) == 1);
    FrmStaff list;
    QVERIFY(showActive(&list));
    list.spList->SetActiveCell(1, 2);
    // Yes is queued in every row. When a reference exists, the last prompt is the refusal naming
    // that table, and the staff row stays.
    env.prompt.answers.enqueue(vbYes);
    QTest::keyClick(list.spList, Qt::Key_F4);
    if (named.isEmpty()) {
        // The row is gone and reads empty, and the grid keeps only "00".
        QCOMPARE(staff(QStringLiteral("09"), QStringLiteral("name")), QString());
        QCOMPARE(list.spList->MaxRows(), 1);
    } else {
        QCOMPARE(env.prompt.lastText(),
                 QStringLiteral("해당 데이터가 「") + named +
                     QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다."));
        QCOMPARE(staff(QStringLiteral("09"), QStringLiteral("name")), QStringLiteral("한"));
    }
}

void TestStaff::searchAndLookup()
{
    TestEnv env;
    addStaff(QStringLiteral("01"), QStringLiteral("OB"), QStringLiteral("O'Brien"));
    addStaff(QStringLiteral("02"), QStringLiteral("K1"), QStringLiteral("김일"));
    addStaff(QStringLiteral("03"), QStringLiteral("K2"), QStringLiteral("김이"));

    // One match: taken silently.
    QCOMPARE(SearchMaster(QStringLiteral("staff"), QStringLiteral("O'B"), SearchStaff).value(),
             QStringLiteral("O'Brien"));
    QCOMPARE(SearchResult.SelUserCode, QStringLiteral("01"));

    // Several: the picker, chosen with Enter.
    onDialog<FrmStaff>(this, [](FrmStaff *list) {
        // Two names contain the text, so the picker lists just those two. Enter on row 2 returns
        // its name and code "03".
        QCOMPARE(list->spList->MaxRows(), 2);
        list->spList->SetActiveCell(1, 2);
        QTest::keyClick(list->spList, Qt::Key_Return);
    });
    QCOMPARE(SearchMaster(QStringLiteral("staff"), QStringLiteral("김"), SearchStaff).value(),
             QStringLiteral("김이"));
    QCOMPARE(SearchResult.SelUserCode, QStringLiteral("03"));

    // None: registered on the spot and handed back without a notice.
    env.prompt.answers.enqueue(vbYes);
    onDialog<FrmStaff_sub>(this, [](FrmStaff_sub *dlg) {
        QVERIFY(!dlg->chkCun->isVisible());
        QCOMPARE(dlg->htField[3]->Text(), QStringLiteral("박"));
        typeInto(dlg->htField[1], QStringLiteral("pk"));
        QTest::keyClick(dlg->htField[1], Qt::Key_F2);
    });
    QCOMPARE(SearchMaster(QStringLiteral("staff"), QStringLiteral("박"), SearchStaff).value(),
             QStringLiteral("박"));
    QCOMPARE(SearchResult.SelUserCode, QStringLiteral("04"));
    QCOMPARE(env.prompt.notices, QStringList());
    QCOMPARE(staff(QStringLiteral("04"), QStringLiteral("loginid")), QStringLiteral("PK"));
}

void TestStaff::postalCode()
{
    TestEnv env;
    // The postal fixture database is built, and lookups are routed to frmZipcode::Find. Box 7 is
    // the postal code, box 8 the address and box 9 the next field.
    QVERIFY(MakePostDatabase());
    SetZipcodeSearch(&frmZipcode::Find);
    FrmStaff_sub dlg;
    dlg.SetFormMode(1, nullptr, QString());
    QVERIFY(showActive(&dlg));
    // The button finds a town: the one match fills code and address.
    typeOver(dlg.htField[7], QStringLiteral("둔산"));
    QTest::mouseClick(dlg.btnCharge, Qt::LeftButton);
    QCOMPARE(dlg.htField[7]->Text(), QStringLiteral("302-120"));
    QCOMPARE(dlg.htField[8]->Text(), QStringLiteral("대전 서구 둔산동"));
    QCOMPARE(QApplication::focusWidget(), dlg.htField[9]);
    // Enter in the box looks up a code without its address.
    typeOver(dlg.htField[7], QStringLiteral("135081"));
    QCOMPARE(dlg.htField[8]->Text(), QString());
    QTest::keyClick(dlg.htField[7], Qt::Key_Return);
    QCOMPARE(dlg.htField[8]->Text(), QStringLiteral("서울 강남구 역삼동"));
    QCOMPARE(QApplication::focusWidget(), dlg.htField[9]);
    // Once the address is filled, Enter skips the lookup and moves focus on. settle runs the
    // deferred focus change before the check.
    dlg.htField[7]->setFocus();
    QTest::keyClick(dlg.htField[7], Qt::Key_Return);
    settle();
    QCOMPARE(QApplication::focusWidget(), dlg.htField[10]);
}

QTEST_MAIN(TestStaff)
#include "tst_staff.moc"
