// The bank register as a user works it: the list, the edit dialog with its
// switches, the delete, and the bank lookup of the giro window.
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "platform/SettingsStore.h"
#include "registers/FrmBank.h"
#include "registers/FrmBank_sub.h"
#include "registers/modRegisterLookup.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include "RegisterTestUtil.h"

namespace
{
// The notice shown after a save from the list; addWithContinue expects it once per saved bank.
const QString kSaved = QStringLiteral("자료가 저장되었습니다.");

// Inserts a bank straight into the table, past the dialog and its checks; an omitted number or
// user becomes empty, so banks() shows rows such as "우리//".
void addBank(const QString &name, const QString &no, const QString &user)
{
    // A null text would bind as NULL.
    ExecSQLBind(
        QStringLiteral("INSERT INTO bank (bname, bno, buser) VALUES (?, ?, ?)"),
        {name, no.isNull() ? QStringLiteral("") : no, user.isNull() ? QStringLiteral("") : user});
}

// Lists every bank in code order as name/number/user, the same layout gridRows() builds, so table
// and grid compare directly.
QStringList banks()
{
    Recordset rs;
    OpenRecordset(rs, QStringLiteral("SELECT bname, bno, buser FROM bank ORDER BY code")).value();
    QStringList out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("bname")) + QLatin1Char('/') +
                   rs.Text(QStringLiteral("bno")) + QLatin1Char('/') +
                   rs.Text(QStringLiteral("buser"));
    return out;
}

// Grid rows are 1-based up to MaxRows, and columns 1 to 3 hold name, number and user.
QStringList gridRows(SpreadGrid *grid)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->GetText(1, r) + QLatin1Char('/') + grid->GetText(2, r) + QLatin1Char('/') +
                   grid->GetText(3, r);
    return out;
}
} // namespace

// Each slot builds its own TestEnv, so the bank table starts empty; the lookups installed once
// serve the SearchMaster slots.
class TestBank : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallRegisterLookups(); }
    void addWithContinue();
    void requiredAndDuplicate();
    void editInPlace();
    void enterMovesOnFromTheSwitch();
    void editRowGoneElsewhere();
    void deleteAsked();
    void switchesPerDialog();
    void lookup_data();
    void lookup();
    void lookupRegisters();
};

void TestBank::addWithContinue()
{
    TestEnv env;
    FrmBank list;
    QVERIFY(showActive(&list));
    QCOMPARE(env.prompt.notices, QStringList()); // built hidden: no notice yet
    int saves = 0;
    onDialog<FrmBank_sub>(this, [&](FrmBank_sub *dlg) {
        // A new bank shows "계속 등록하기", checked by default, so the dialog stays open and empties its
        // fields after each save.
        QVERIFY(dlg->chkCun->isVisible());
        QVERIFY(!dlg->chkClose->isVisible());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("수납은행등록 - 『신규등록』"));
        typeInto(dlg->htField[0], QStringLiteral("국민은행"));
        typeInto(dlg->htField[1], QStringLiteral("123-45-678"));
        typeOver(dlg->htField[2], QStringLiteral("홍길동"));
        // F2 in the last field saves, as the save button does below.
        QTest::keyClick(dlg->htField[2], Qt::Key_F2);
        ++saves;
        // Still open and emptied for the next bank.
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->htField[0]->Text(), QString());
        // The apostrophe is stored as typed, with number and user left empty.
        typeInto(dlg->htField[0], QStringLiteral("O'Brien"));
        QTest::mouseClick(dlg->btnSave, Qt::LeftButton);
        ++saves;
        QTest::mouseClick(dlg->btnClose, Qt::LeftButton);
    });
    QTest::keyClick(list.spList, Qt::Key_F2);
    QCOMPARE(saves, 2);
    QCOMPARE(banks(), QStringList({QStringLiteral("국민은행/123-45-678/홍길동"),
                                   QStringLiteral("O'Brien//")}));
    QCOMPARE(gridRows(list.spList), banks());
    // After closing, the grid selects the last saved bank, and its column 4 holds that bank's
    // code, the table's largest.
    QCOMPARE(list.spList->ActiveRow(), 2);
    QCOMPARE(list.spList->GetText(4, 2),
             GetValue(QStringLiteral("SELECT MAX(code) FROM bank")).value().toString());
    QCOMPARE(env.prompt.notices.count(kSaved), 2);
}

void TestBank::requiredAndDuplicate()
{
    TestEnv env;
    // A bank named 농협 exists, so typing that name later raises the duplicate question.
    addBank(QStringLiteral("농협"), QStringLiteral("1"), QString());
    FrmBank list;
    QVERIFY(showActive(&list));
    onDialog<FrmBank_sub>(this, [&](FrmBank_sub *dlg) {
        // Saving with the name empty is refused, and focus goes to the name field.
        typeOver(dlg->htField[1], QStringLiteral("999"));
        QTest::keyClick(dlg->htField[1], Qt::Key_F2);
        QCOMPARE(env.prompt.lastText(), QStringLiteral("[은행명]은(는) 필수 입력 사항입니다."));
        QCOMPARE(QApplication::focusWidget(), dlg->htField[0]);
        // The same name again, refused with No: the box is emptied.
        env.prompt.answers.enqueue(vbNo);
        typeInto(dlg->htField[0], QStringLiteral("농협"));
        // The question comes while the name is entered, before any save.
        QVERIFY(env.prompt.lastText().startsWith(
            QStringLiteral("『농협』는 이미 등록된 은행명입니다.")));
        QCOMPARE(dlg->htField[0]->Text(), QString());
        // Yes keeps it, and F2 in the name box asks before saving.
        env.prompt.answers.enqueue(vbYes);
        typeOver(dlg->htField[0], QStringLiteral("농협"));
        QTest::keyClick(dlg->htField[0], Qt::Key_F2);
        dlg->chkCun->setChecked(false);
        dlg->reject();
    });
    // The add button opens the same new-bank dialog as F2 in the grid.
    QTest::mouseClick(list.btnRecAdd, Qt::LeftButton);
    // Two rows: the seeded 농협 and the duplicate kept with Yes and saved by F2; the first F2,
    // without a name, wrote nothing.
    QCOMPARE(banks().count(), 2);
}

void TestBank::editInPlace()
{
    TestEnv env;
    addBank(QStringLiteral("신한"), QStringLiteral("111"), QStringLiteral("갑"));
    addBank(QStringLiteral("우리"), QStringLiteral("222"), QStringLiteral("을"));
    FrmBank list;
    QVERIFY(showActive(&list));
    QCOMPARE(list.spList->MaxRows(), 2);
    // Column 1, row 2 selects 우리 as the bank to edit.
    list.spList->SetActiveCell(1, 2);
    onDialog<FrmBank_sub>(this, [&](FrmBank_sub *dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("수납은행수정 - 『수정』"));
        // Edit mode hides "계속 등록하기" and shows chkClose instead.
        QVERIFY(!dlg->chkCun->isVisible());
        QVERIFY(dlg->chkClose->isVisible());
        QCOMPARE(dlg->htField[1]->Text(), QStringLiteral("222"));
        // The edited bank is no duplicate of itself.
        typeInto(dlg->htField[0], QStringLiteral("우리"));
        typeOver(dlg->htField[1], QStringLiteral("333"));
        QTest::keyClick(dlg->htField[1], Qt::Key_F2);
    });
    // Double-click outside picker mode edits.
    const QRect cell = list.spList->visualRect(list.spList->model()->index(1, 0));
    QTest::mouseDClick(list.spList->viewport(), Qt::LeftButton, {}, cell.center());
    // No duplicate question was asked for the edited bank's own name.
    QCOMPARE(env.prompt.shown.size(), 0);
    QCOMPARE(banks().at(1), QStringLiteral("우리/333/을"));
    QCOMPARE(gridRows(list.spList).at(1), QStringLiteral("우리/333/을"));
    // The edit replaced the row in place; the grid still has two rows.
    QCOMPARE(list.spList->MaxRows(), 2);

    // Enter in the grid does nothing outside picker mode.
    QTest::keyClick(list.spList, Qt::Key_Return);
    QCOMPARE(env.prompt.shown.size(), 0);
}

// Enter from the last box stops on "계속 등록하기" as on any box; the next
// Enter goes on without changing the switch.
void TestBank::enterMovesOnFromTheSwitch()
{
    TestEnv env;
    FrmBank list;
    QVERIFY(showActive(&list));
    onDialog<FrmBank_sub>(this, [&](FrmBank_sub *dlg) {
        typeOver(dlg->htField[2], QStringLiteral("홍길동"));
        QTest::keyClick(dlg->htField[2], Qt::Key_Return);
        // settle lets the focus change caused by the key land before focus is read.
        settle();
        QCOMPARE(QApplication::focusWidget(), dlg->chkCun);
        QTest::keyClick(dlg->chkCun, Qt::Key_Return);
        settle();
        QVERIFY(QApplication::focusWidget() != dlg->chkCun);
        // Enter moved focus on without toggling the switch.
        QVERIFY(dlg->chkCun->isChecked());
        dlg->reject();
    });
    QTest::mouseClick(list.btnRecAdd, Qt::LeftButton);
    // The dialog was rejected, so nothing was saved.
    QCOMPARE(banks(), QStringList());
}

void TestBank::editRowGoneElsewhere()
{
    TestEnv env;
    addBank(QStringLiteral("신한"), QStringLiteral("111"), QString());
    FrmBank list;
    QVERIFY(showActive(&list));
    list.spList->SetActiveCell(1, 1);
    // Another workstation deletes the bank before the edit opens.
    ExecSQL(QStringLiteral("DELETE FROM bank"));
    QTest::mouseClick(list.btnRecEdit, Qt::LeftButton);
    // The edit finds no row for the selection and says so.
    QCOMPARE(env.prompt.lastText(), QStringLiteral("자료를 찾을 수 없습니다."));
    QCOMPARE(banks(), QStringList());

    // ... or while the dialog is open: the save writes nothing.
    addBank(QStringLiteral("하나"), QStringLiteral("1"), QString());
    // Reloading makes row 1 the new bank 하나.
    list.Refresh_Sheet();
    list.spList->SetActiveCell(1, 1);
    onDialog<FrmBank_sub>(this, [&](FrmBank_sub *dlg) {
        ExecSQL(QStringLiteral("DELETE FROM bank"));
        typeOver(dlg->htField[1], QStringLiteral("2"));
        QTest::keyClick(dlg->htField[1], Qt::Key_F2);
        // The update matched no row, so the save reports failure and leaves the dialog open.
        QCOMPARE(env.prompt.lastText(),
                 QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        QVERIFY(dlg->isVisible());
        dlg->reject();
    });
    QTest::mouseClick(list.btnRecEdit, Qt::LeftButton);
    QCOMPARE(banks(), QStringList());
    // The grid was not reloaded after the failed save and still shows the deleted bank's number.
    QCOMPARE(list.spList->GetText(2, 1), QStringLiteral("1"));
}

void TestBank::deleteAsked()
{
    TestEnv env;
    FrmBank list;
    QVERIFY(showActive(&list));
    QTest::keyClick(list.spList, Qt::Key_F4);
    // With the grid empty, delete and edit each ask for a row to be chosen first.
    QCOMPARE(env.prompt.lastText(), QStringLiteral("삭제할 자료를 선택하세요."));
    QTest::mouseClick(list.btnRecEdit, Qt::LeftButton);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));

    addBank(QStringLiteral("신한"), QString(), QString());
    addBank(QStringLiteral("우리"), QString(), QString());
    list.Refresh_Sheet();
    list.spList->SetActiveCell(1, 1);
    // No answers the delete confirmation, so the first F4 removes nothing.
    env.prompt.answers.enqueue(vbNo);
    QTest::keyClick(list.spList, Qt::Key_F4);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"));
    QCOMPARE(banks().size(), 2);
    env.prompt.answers.enqueue(vbYes);
    QTest::keyClick(list.spList, Qt::Key_F4);
    // Yes deletes 신한, the selected row 1, and the grid is reloaded to match.
    QCOMPARE(banks(), QStringList({QStringLiteral("우리//")}));
    QCOMPARE(gridRows(list.spList), banks());
    QCOMPARE(env.prompt.notices.last(), QStringLiteral("자료를 삭제하였습니다."));

    // F5, F7 and F8 mean nothing here.
    env.prompt.clear();
    // Esc is sent too, and the list window stays open.
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F8, Qt::Key_Escape})
        QTest::keyClick(list.spList, key);
    QVERIFY(list.isVisible());
    QCOMPARE(env.prompt.shown.size(), 0);
    QCOMPARE(env.prompt.notices.size(), 0);
}

void TestBank::switchesPerDialog()
{
    TestEnv env;
    {
        FrmBank_sub dlg;
        // The continue switch starts checked when no setting exists.
        QVERIFY(dlg.chkCun->isChecked());
        QVERIFY(showActive(&dlg));
        QTest::mouseClick(dlg.chkCun, Qt::LeftButton);
    }
    // Unchecking it is stored as "0" under the bank dialog's own key, while no staff key is
    // written, so each dialog keeps its own switch.
    QCOMPARE(
        GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("BANK_SUBCHKCUNTINUE")),
        QStringLiteral("0"));
    QVERIFY(!SettingExists(g_sAppTitle, QStringLiteral("Config"),
                           QStringLiteral("STAFF_SUBCHKCUNTINUE")));
    FrmBank_sub again;
    // A new dialog reads the stored value back; chkClose is checked.
    QVERIFY(!again.chkCun->isChecked());
    QVERIFY(again.chkClose->isChecked());
}

void TestBank::lookup_data()
{
    // picked is "enter" to choose row 2 with Enter and empty to close the picker; pickerShown says
    // whether the list opened as a picker.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked"); // "" = the picker is closed without a choice
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("pickerShown");
    QTest::newRow("one match, silent")
        << QStringLiteral("신한") << QString() << QStringLiteral("신한은행") << false;
    QTest::newRow("apostrophe, one match")
        << QStringLiteral("O'B") << QString() << QStringLiteral("O'Brien") << false;
    // "은행" matches 신한은행 and 우리은행, so the picker opens with two rows, row 2 being 우리은행; a single
    // match returns silently.
    QTest::newRow("several, Enter picks")
        << QStringLiteral("은행") << QStringLiteral("enter") << QStringLiteral("우리은행") << true;
    QTest::newRow("several, closed") << QStringLiteral("은행") << QString() << QString() << true;
}

void TestBank::lookup()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, result);
    QFETCH(bool, pickerShown);
    TestEnv env;
    addBank(QStringLiteral("신한은행"), QStringLiteral("1-1"), QStringLiteral("갑"));
    addBank(QStringLiteral("우리은행"), QStringLiteral("2-2"), QStringLiteral("을"));
    addBank(QStringLiteral("O'Brien"), QStringLiteral("3-3"), QStringLiteral("병"));
    // A stale value shows a lookup without a choice clears the number and a choice replaces it.
    SearchResult.SelBankNo = QStringLiteral("stale");
    bool shown = false;
    onDialog<FrmBank>(this, [&](FrmBank *list) {
        shown = true;
        // In picker mode the select button is enabled and the list holds only the matches.
        QVERIFY(list->btnSel->isEnabled());
        QCOMPARE(list->spList->MaxRows(), 2);
        if (picked.isEmpty()) {
            QTest::mouseClick(list->btnClose, Qt::LeftButton);
        } else {
            list->spList->SetActiveCell(1, 2);
            QTest::keyClick(list->spList, Qt::Key_Return);
        }
    });
    QCOMPARE(SearchMaster(QStringLiteral("bank"), typed, SearchBank, -1, true, 0).value(), result);
    QCOMPARE(shown, pickerShown);
    QCOMPARE(SearchResult.SelBankName, result);
    if (!result.isEmpty()) {
        QVERIFY(!SearchResult.SelBankNo.isEmpty());
        // The user returned must be the chosen bank's own, read back by name.
        QCOMPARE(GetValue(QStringLiteral("SELECT buser FROM bank WHERE bname = ?"), {result})
                     .value()
                     .toString(),
                 SearchResult.SelBankUser);
    } else {
        QCOMPARE(SearchResult.SelBankNo, QString());
    }
    QCOMPARE(env.prompt.notices, QStringList());
}

void TestBank::lookupRegisters()
{
    TestEnv env;
    // Declined: nothing opens, nothing comes back.
    env.prompt.answers.enqueue(vbNo);
    QCOMPARE(SearchMaster(QStringLiteral("bank"), QStringLiteral("기업"), SearchBank).value(),
             QString());
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral(
                 "[기업]은(는) 등록된 은행이 아닙니다.\r\n입력하신 은행을 추가하시겠습니까?"));
    // Yes is that question's default answer.
    QCOMPARE(env.prompt.shown.last().request.defaultAnswer, vbYes);

    // Accepted: the dialog holds the text, hides "계속 등록하기", and closes
    // after the save without a notice, handing the bank back.
    env.prompt.answers.enqueue(vbYes);
    // The dialog opens with the searched text as name; saving closes it and the lookup returns the
    // new bank with its number.
    onDialog<FrmBank_sub>(this, [&](FrmBank_sub *dlg) {
        QVERIFY(!dlg->chkCun->isVisible());
        QCOMPARE(dlg->htField[0]->Text(), QStringLiteral("기업"));
        typeOver(dlg->htField[1], QStringLiteral("77-7"));
        QTest::keyClick(dlg->htField[1], Qt::Key_F2);
    });
    QCOMPARE(SearchMaster(QStringLiteral("bank"), QStringLiteral("기업"), SearchBank).value(),
             QStringLiteral("기업"));
    QCOMPARE(SearchResult.SelBankNo, QStringLiteral("77-7"));
    QCOMPARE(banks(), QStringList({QStringLiteral("기업/77-7/")}));
    // No saved notice on this path, unlike a save from the list.
    QCOMPARE(env.prompt.notices, QStringList());

    // Empty text with banks present lists them all; with none, says so.
    ExecSQL(QStringLiteral("DELETE FROM bank"));
    // Armed to reject any dialog that opens, so the lookup cannot wait on one.
    onDialog<FrmBank_sub>(this, [](FrmBank_sub *dlg) { dlg->reject(); });
    QCOMPARE(SearchMaster(QStringLiteral("bank"), QString(), SearchBank).value(), QString());
    // With no banks and no text, the lookup says none are registered and returns empty.
    QCOMPARE(env.prompt.lastText(), QStringLiteral("등록된 수납은행이 없습니다."));
}

QTEST_MAIN(TestBank)
#include "tst_bank.moc"
