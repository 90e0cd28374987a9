// The building window "다세대(APT)관리" used as a user: a building saved in
// its dialog with its flats, an edit confirmed for every flat, a flat added,
// the cascading delete and the help text.
#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "CustomerFixture.h"
#include "customers/FrmCStruct.h"
#include "customers/FrmCStruct_sub.h"
#include "customers/FrmCustom_sub.h"
#include "customers/FrmHelp.h"
#include "customers/modCustomerLookups.h"
#include "data/modMainFunction.h"
#include "data/Money.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "HeldLock.h"
#include "ListDriver.h"
#include "ModalDriver.h"

namespace
{
// A saved building: 2 floors of 2 flats, metered with regulator 2.
qint64 addBuilding(const QString &name)
{
    // Only the name is bound; every other column is fixed, so each call stores the same shape
    // under a new name: 2 floors (iheight) of 2 flats (iwidth), regulator 2 and fee 1500.
    ExecSQLBind(QStringLiteral("INSERT INTO struct (sname, dong, zipcode, add1, struct, iheight,"
                               " iwidth, f_staff, volume, f_volume, idelay, imanage, billway,"
                               " inday) VALUES (?, '1동', '305-340', '대전', 1, 2, 2, '00', 1, 2,"
                               " 2, 1500, 1, '2026-01-01')"),
                {name});
    // Read straight after the struct insert and before any flat is added; it becomes every flat's
    // f_struct and part of each mcode.
    const qint64 code = LastIdentity();
    // Numbers the rows so the mcodes run B<code>-0 to B<code>-4; with the code inside them, two
    // buildings in one slot never share an mcode.
    int n = 0;
    // The empty ho comes first and gives the building's own row, with iselect 0; the four flats
    // that follow get iselect 1. Five custom rows per building is why later checks count 5 rows
    // for an f_struct but only 4 rows in the flats grid.
    for (const QString &ho : {QStringLiteral(""), QStringLiteral("101호"), QStringLiteral("102호"),
                              QStringLiteral("201호"), QStringLiteral("202호")}) {
        ExecSQLBind(
            QStringLiteral("INSERT INTO custom (mcode, aptname, dong, ho, hstyle, iselect,"
                           " f_struct, f_staff, volume, f_volume) VALUES (?, ?, '1동', ?, 1,"
                           " ?, ?, '00', 1, 2)"),
            {QStringLiteral("B%1-%2").arg(code).arg(n++), name, ho, ho.isEmpty() ? 0 : 1, code});
    }
    // Returned so callers can query or update this building by its code.
    return code;
}
} // namespace

// Every slot builds its own TestEnv and fixture, so no slot depends on data left by another; the
// only step shared by all of them is init.
class TestCStruct : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newBuildingWithFlats();
    void sameBuildingSavedElsewhereMeanwhile();
    void dialogChecks();
    void feesChecked_data();
    void feesChecked();
    void newBuildingBesideAHeldLock_data();
    void newBuildingBesideAHeldLock();
    void editReachesEveryFlat();
    void rateKeptOnEdit();
    void flatAddedWithBuildingValues();
    void deleteCascade();
    void listedWithoutStaff();
    void help();
    void screenshot();
};

void TestCStruct::init()
{
    // QtTest calls init before every slot, so each one starts with the customer lookups installed,
    // whatever the previous slot changed.
    InstallCustomerLookups();
}

void TestCStruct::newBuildingWithFlats()
{
    TestEnv env;
    addRegulators();
    addBuilding(QStringLiteral("달빛"));
    // The highest numeric mcode in the database, so new flats continue from 000101; its iselect 2
    // keeps it out of the building list, which therefore holds one row.
    ExecSQL(QStringLiteral("INSERT INTO custom (mcode, company, iselect, f_struct) VALUES"
                           " ('000100', '가게', 2, 1)"));
    FrmCStruct window;
    QVERIFY(showActive(&window));
    QCOMPARE(window.spList[0]->MaxRows(), 1);
    // Column 2 of the flats grid holds ho; the building's own row, whose ho is empty, is not
    // listed, so four of addBuilding's five rows appear.
    QCOMPARE(gridColumn(window.spList[1], 2), strings({"101호", "102호", "201호", "202호"}));

    int saved = 0;
    // The handler is registered before the F2 press below that opens the dialog, and it has run by
    // the time that press returns, which the count in saved checks.
    driveModal<FrmCStruct_sub>(this, [&](FrmCStruct_sub *dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("건물등록 - 『신규등록』"));
        QVERIFY(dlg->chkCun->isVisible());
        QVERIFY(!dlg->chkClose->isVisible());
        // A new building starts with optStruct[1], the layout the list shows as 복도식, metered
        // supply with the first regulator, and optBill[1].
        QVERIFY(dlg->optStruct[1]->isChecked());
        QVERIFY(dlg->optVolume[1]->isChecked());
        QCOMPARE(dlg->cmbVolume->Text(), QStringLiteral("280_1,200"));
        QVERIFY(dlg->optBill[1]->isChecked());
        typeInto(dlg->htField[0], QStringLiteral("햇살"));
        typeInto(dlg->htField[1], QStringLiteral("101동"));
        // Five floors of four flats; the checks below expect 16 flats rather than 20, with 105호
        // fourth on the first floor and 505호 last.
        typeInto(dlg->htField[5], QStringLiteral("5"));
        typeInto(dlg->htField[6], QStringLiteral("4"));
        // F2 saves; because chkCun is shown in the new-building dialog and not in the edit one,
        // the save keeps the dialog open and resets its fields, which the next checks rely on.
        QTest::keyClick(dlg->htField[0], Qt::Key_F2);
        ++saved;
        // "계속 등록하기" keeps the dialog for the next building; the same
        // name and block are refused.
        QCOMPARE(dlg->htField[0]->text(), QString());
        // The floor count goes back to 1 after the save, not to the 5 typed.
        QCOMPARE(dlg->htField[5]->text(), QStringLiteral("1"));
        typeInto(dlg->htField[0], QStringLiteral("햇살"));
        typeInto(dlg->htField[1], QStringLiteral("101동"));
        QTest::keyClick(dlg->htField[0], Qt::Key_F2);
        // The message is matched exactly, trailing spaces included.
        QCOMPARE(env.prompt.lastText(), QStringLiteral("같은건물이 등록되어 있습니다.    "));
        dlg->btnClose->click();
    });
    // F2 on the building grid opens the entry dialog in new-building mode; the handler above
    // answers it.
    QTest::keyClick(window.spList[0], Qt::Key_F2);
    QCOMPARE(saved, 1);

    const qint64 code = GetValue(QStringLiteral("SELECT code FROM struct WHERE sname = '햇살'"))
                            .value()
                            .toLongLong();
    // A fresh database already holds one struct row (dialogChecks counts it) and plain customers
    // point at f_struct 1, so the new building must get a larger code.
    QVERIFY(code > 1);
    // The building row and 16 flats with consecutive codes after the largest.
    Recordset rs;
    // ORDER BY code puts the building's own row first: the 17 rows are that row plus 16 flats.
    QCOMPARE(OpenRecordset(rs,
                           QStringLiteral("SELECT mcode, ho, iselect, f_volume FROM custom"
                                          " WHERE f_struct = ? ORDER BY code"),
                           {code})
                 .value(),
             17);
    // 000101 is one above the 000100 inserted earlier; the B-prefixed codes of 달빛 did not move the
    // sequence.
    QCOMPARE(rs.Text(QStringLiteral("mcode")), QStringLiteral("000101"));
    QCOMPARE(rs.Text(QStringLiteral("ho")), QString());
    // Moving 16 from the first row reaches the 17th, the last flat, whose code is 000101 + 16 =
    // 000117.
    rs.Move(16);
    QCOMPARE(rs.Text(QStringLiteral("mcode")), QStringLiteral("000117"));
    QCOMPARE(rs.Text(QStringLiteral("ho")), QStringLiteral("505호"));
    // Every flat carries the regulator chosen in the dialog, stored as 2.
    QCOMPARE(rs.Number(QStringLiteral("f_volume")), 2.0);

    // The new building stands last; the flats grid shows its flats in order
    // while the cursor stays on the first building.
    QCOMPARE(gridColumn(window.spList[0], 1), strings({"달빛", "햇살"}));
    // Column 4 shows the floors typed (5) and column 3 the name of the layout.
    QCOMPARE(window.spList[0]->GetText(4, 2), QStringLiteral("5"));
    QCOMPARE(window.spList[0]->GetText(3, 2), QStringLiteral("복도식"));
    QCOMPARE(window.spList[0]->ActiveRow(), 1);
    QCOMPARE(window.spList[1]->MaxRows(), 16);
    QCOMPARE(window.spList[1]->GetText(2, 1), QStringLiteral("101호"));
    // The first flat gets 000102 because 000101 went to the building's own row.
    QCOMPARE(window.spList[1]->GetText(1, 1), QStringLiteral("000102"));
    QCOMPARE(window.spList[1]->GetText(2, 4), QStringLiteral("105호"));
    // Moving the cursor lists the flats of the row under it.
    window.spList[0]->SetActiveCell(1, 2);
    QCOMPARE(window.spList[1]->MaxRows(), 16);
    window.spList[0]->SetActiveCell(1, 1);
    QCOMPARE(window.spList[1]->MaxRows(), 4);
}

// Another workstation saves the same new building while this one's save is
// on its way: it holds the write lock from before the first check and
// commits while this save waits for the lock. The building is stored once,
// with the other workstation's flats only.
void TestCStruct::sameBuildingSavedElsewhereMeanwhile()
{
    TestEnv env;
    addRegulators();
    FrmCStruct window;
    QVERIFY(showActive(&window));
    // A separate sqlite3 process opens the same database file, so its lock and its commit come
    // from outside this connection.
    QProcess other;
    driveModal<FrmCStruct_sub>(this, [&](FrmCStruct_sub *dlg) {
        typeInto(dlg->htField[0], QStringLiteral("햇살"));
        typeInto(dlg->htField[1], QStringLiteral("101동"));
        typeInto(dlg->htField[5], QStringLiteral("2"));
        typeInto(dlg->htField[6], QStringLiteral("2"));
        // Started inside the handler, with the name and counts already typed, so the other writer
        // acts while the dialog is open and before F2.
        other.start(QStringLiteral("sqlite3"), {env.dbFile()});
        QVERIFY(other.waitForStarted());
        // BEGIN IMMEDIATE takes SQLite's write lock at once; the script inserts the same building
        // with one flat, prints held, sleeps two seconds still holding the lock and only then
        // commits.
        other.write("BEGIN IMMEDIATE;\n"
                    "INSERT INTO struct (sname, dong) VALUES ('햇살', '101동');\n"
                    "INSERT INTO custom (mcode, aptname, dong, ho, hstyle, f_struct) VALUES "
                    "('X1', '햇살', '101동', '101호', 1, last_insert_rowid());\n"
                    "SELECT 'held';\n.system sleep 2\nCOMMIT;\n");
        // Closing stdin lets sqlite3 reach the end of its script and exit after COMMIT.
        other.closeWriteChannel();
        // Waiting for the held output makes sure the lock is taken before F2; without it the save
        // could finish before the other process has started.
        QVERIFY(other.waitForReadyRead(5000));
        // This save must wait for the lock; once the other side commits, it has to find the
        // building there and refuse rather than add a second one.
        QTest::keyClick(dlg->htField[0], Qt::Key_F2);
        QCOMPARE(env.prompt.lastText(), QStringLiteral("같은건물이 등록되어 있습니다.    "));
        dlg->btnClose->click();
    });
    QTest::keyClick(window.spList[0], Qt::Key_F2);
    // A box's event loop may have seen the other process end already.
    QVERIFY(other.state() == QProcess::NotRunning || other.waitForFinished(10000));
    // One building and one custom row, X1, show that this save added neither its building row nor
    // its four flats.
    QCOMPARE(CountRows(QStringLiteral("struct"), QStringLiteral("sname = '햇살'")).value(), 1L);
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("aptname = '햇살'")).value(), 1L);
}

void TestCStruct::dialogChecks()
{
    TestEnv env;
    addRegulators();
    FrmCStruct_sub dlg;
    // Mode 1 with no owner and code 0 opens the dialog for a new building; rateKeptOnEdit uses
    // mode 2 with a building's code to edit it.
    dlg.SetFormMode(1, nullptr, 0);
    QVERIFY(showActive(&dlg));
    // Stair layout: an odd count becomes even, 1 becomes the corridor layout.
    QTest::mouseClick(dlg.optStruct[0], Qt::LeftButton);
    // With the stair layout chosen, 3 flats per floor is raised to 4 and a prompt names the new
    // value.
    typeInto(dlg.htField[6], QStringLiteral("3"));
    QCOMPARE(dlg.htField[6]->text(), QStringLiteral("4"));
    QVERIFY(env.prompt.lastText().contains(QStringLiteral("세대수의 값은 4로 치환되었습니다.")));
    // A count of 1 switches the layout to optStruct[1].
    typeInto(dlg.htField[6], QStringLiteral("1"));
    QVERIFY(dlg.optStruct[1]->isChecked());
    // Counts whose flat numbers would collide are refused.
    typeInto(dlg.htField[6], QStringLiteral("101"));
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("층당세대수가 너무 많습니다.")));
    QCOMPARE(QApplication::focusWidget(), dlg.htField[6]);
    // Back to a valid 2, so the floor checks that follow are not blocked by the flat count.
    typeInto(dlg.htField[6], QStringLiteral("2"));
    // Zero floors and 1000 floors are both refused; the upper bound the message names is 999.
    typeInto(dlg.htField[5], QStringLiteral("0"));
    QCOMPARE(env.prompt.lastText(), QStringLiteral("층수 1이상이여야 합니다. "));
    typeInto(dlg.htField[5], QStringLiteral("1000"));
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("층수는 999")));
    // A valid floor count, so only the name and regulator checks below can stop the save.
    typeInto(dlg.htField[5], QStringLiteral("2"));

    // "일반" needs no regulator and empties the late fee.
    typeInto(dlg.htField[8], QStringLiteral("3"));
    QTest::mouseClick(dlg.optVolume[0], Qt::LeftButton);
    QCOMPARE(dlg.cmbVolume->Text(), QStringLiteral("없음_0"));
    QVERIFY(!dlg.cmbVolume->isEnabled());
    QCOMPARE(dlg.htField[8]->text(), QString());
    QVERIFY(dlg.optBill[0]->isChecked());
    // Metered without a regulator is refused; an empty name first.
    QTest::mouseClick(dlg.optVolume[1], Qt::LeftButton);
    // List index 0 counts as no regulator, so the save must stop on it once a name is given.
    dlg.cmbVolume->setListIndex(0);
    // F2 with an empty name reports the name first; the regulator message only comes after a name
    // is typed.
    QTest::keyClick(dlg.htField[1], Qt::Key_F2);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("[건물명]은(는) 필수 입력 사항입니다."));
    typeInto(dlg.htField[0], QStringLiteral("새건물"));
    QTest::keyClick(dlg.htField[1], Qt::Key_F2);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("압력조정기를 선택하여 주십시요.   "));
    // The single row counted was there before the dialog opened; neither refused save stored
    // anything.
    QCOMPARE(CountRows(QStringLiteral("struct")).value(), 1);
}

void TestCStruct::feesChecked_data()
{
    QTest::addColumn<int>("box"); // 8 the late-fee rate, 9 the management fee
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // "" when stored
    QTest::addColumn<QString>("stored");
    // Refusals are compared with the texts the code itself builds, so the table follows any change
    // in their wording.
    const QString limit = Money::limitText();
    const QString range = LateFeeRateRangeText();
    // 100000000000 is one above 99999999999, the largest fee accepted in the fee-at-the-limit row.
    QTest::newRow("fee one won above the limit") << 9 << "100000000000" << limit << "";
    QTest::newRow("fee of 15 digits") << 9 << "999999999999999" << limit << "";
    // 20 digits exceed the range of a 64-bit integer, so this row checks that overflowing input
    // gets the same limit text.
    QTest::newRow("fee of 20 digits") << 9 << "12345678901234567890" << limit << "";
    QTest::newRow("fee") << 9 << "1500"
                         << ""
                         << "1500";
    QTest::newRow("fee at the limit") << 9 << "99999999999"
                                      << ""
                                      << "99999999999";
    // Rates are checked against 0 to 100 inclusive: 101 and -3 are refused, 100 is stored.
    QTest::newRow("rate above 100") << 8 << "101" << range << "";
    QTest::newRow("rate of 100 billion") << 8 << "100000000000" << range << "";
    QTest::newRow("rate of 20 digits") << 8 << "12345678901234567890" << range << "";
    QTest::newRow("negative rate") << 8 << "-3" << range << "";
    QTest::newRow("rate") << 8 << "3"
                          << ""
                          << "3";
    QTest::newRow("rate of 100") << 8 << "100"
                                 << ""
                                 << "100";
    // Decimals are allowed in the rate and stored as typed.
    QTest::newRow("rate with decimals") << 8 << "2.5"
                                        << ""
                                        << "2.5";
}

// The management fee is an amount and the late fee a rate in percent: beyond
// the limit or outside 0-100 the save names it and stores nothing; within,
// the building and each of its flats get the value.
void TestCStruct::feesChecked()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    TestEnv env;
    addRegulators();
    // Set to zero before the dialog is created, so the setting is in effect for the whole save.
    g_lAmountDecimals = 0;
    FrmCStruct_sub dlg;
    dlg.SetFormMode(1, nullptr, 0);
    QVERIFY(showActive(&dlg));
    typeInto(dlg.htField[0], QStringLiteral("햇살"));
    // Two flats per floor on the default single floor: with the building's own row, three custom
    // rows are expected below.
    typeInto(dlg.htField[6], QStringLiteral("2"));
    // box chooses the field from the data row; typeOver replaces whatever the field holds.
    typeOver(dlg.htField[box], typed);
    QTest::keyClick(dlg.htField[box], Qt::Key_F2);
    const QString column = box == 8 ? QStringLiteral("idelay") : QStringLiteral("imanage");
    if (!refusal.isEmpty()) {
        // The refusal is the only prompt; no confirmation or busy message comes with it.
        QCOMPARE(env.prompt.texts(), QStringList{refusal});
        QCOMPARE(QApplication::focusWidget(), dlg.htField[box]);
        // Neither table gains a row, so the check runs before anything is written.
        QCOMPARE(CountRows(QStringLiteral("struct"), QStringLiteral("sname = '햇살'")).value(), 0L);
        QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("aptname = '햇살'")).value(),
                 0L);
        return;
    }
    // On failure the unexpected prompts are printed, joined by a bar.
    QVERIFY2(env.prompt.texts().isEmpty(), qPrintable(env.prompt.texts().join(u'|')));
    QCOMPARE(value(QStringLiteral("SELECT ") + column +
                   QStringLiteral(" FROM struct WHERE sname = '햇살'")),
             stored);
    // The building's own row and its two flats.
    QCOMPARE(CountRows(QStringLiteral("custom"),
                       QStringLiteral("aptname = '햇살' AND ") + column + QStringLiteral(" = ?"),
                       {stored.toDouble()})
                 .value(),
             3L);
}

void TestCStruct::newBuildingBesideAHeldLock_data()
{
    // Whether the lock is dropped from inside the busy message, that is while its box is still
    // open.
    QTest::addColumn<bool>("releasedInTheBox");
    QTest::newRow("held throughout") << false;
    QTest::newRow("released while the busy box is open") << true;
}

// A new building saved while another workstation holds the database: one
// busy message, nothing stored (the check that the building is new could not
// run), and the same save stores it once the lock has gone.
void TestCStruct::newBuildingBesideAHeldLock()
{
    QFETCH(bool, releasedInTheBox);
    TestEnv env;
    addRegulators();
    FrmCStruct_sub dlg;
    dlg.SetFormMode(1, nullptr, 0);
    QVERIFY(showActive(&dlg));
    typeInto(dlg.htField[0], QStringLiteral("햇살"));
    // Cleared so only the prompts of the save below are counted.
    env.prompt.clear();
    {
        // The lock lives in this block and is gone at its end, before the second save.
        HeldLock lock(env.dbFile());
        QVERIFY(lock.held());
        if (releasedInTheBox)
            env.prompt.onMessage = [&](const PromptRequest &) { lock.release(); };
        QTest::keyClick(dlg.htField[0], Qt::Key_F2);
        // Cleared before lock leaves scope: the hook captures lock by reference, and a later
        // message would otherwise call release on a destroyed object.
        env.prompt.onMessage = nullptr;
    }
    // Exactly one busy message in both rows, whether or not the lock went during it.
    QCOMPARE(env.prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(CountRows(QStringLiteral("struct"), QStringLiteral("sname = '햇살'")).value(), 0L);
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("aptname = '햇살'")).value(), 0L);
    // The typed name survives the failed save, so the same F2 can be repeated unchanged.
    QCOMPARE(dlg.htField[0]->Text(), QStringLiteral("햇살"));

    env.prompt.clear();
    // With the lock gone, the same save stores the building with no prompt; the two custom rows
    // are its own row and one flat from the default counts.
    QTest::keyClick(dlg.htField[0], Qt::Key_F2);
    QVERIFY(env.prompt.texts().isEmpty());
    QCOMPARE(CountRows(QStringLiteral("struct"), QStringLiteral("sname = '햇살'")).value(), 1L);
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("aptname = '햇살'")).value(), 2L);
}

void TestCStruct::editReachesEveryFlat()
{
    TestEnv env;
    addRegulators();
    const qint64 code = addBuilding(QStringLiteral("달빛"));
    // One flat had its own regulator.
    ExecSQL(QStringLiteral("UPDATE custom SET f_volume = 3 WHERE ho = '102호'"));
    FrmCStruct window;
    QVERIFY(showActive(&window));

    int round = 0;
    // Used for both rounds: round 1 answers No and closes the dialog by hand, round 2 answers Yes
    // and the dialog closes itself after saving.
    const auto edit = [&](FrmCStruct_sub *dlg) {
        ++round;
        QCOMPARE(dlg->windowTitle(), QStringLiteral("건물수정 - 『수정』"));
        QVERIFY(!dlg->chkCun->isVisible());
        QVERIFY(dlg->chkClose->isVisible());
        QCOMPARE(dlg->htField[0]->text(), QStringLiteral("달빛"));
        QCOMPARE(dlg->cmbVolume->Text2(), QStringLiteral("2"));
        typeInto(dlg->htField[0], QStringLiteral("보름달"));
        // Nine floors are typed, yet iheight stays 2 and the flats stay 4, while the list row
        // shows 9.
        typeInto(dlg->htField[5], QStringLiteral("9"));
        // List index 2 is the regulator stored as 3.
        dlg->cmbVolume->setListIndex(2);
        // No keeps everything; Yes stores it in the building and every row.
        env.prompt.answers.enqueue(round == 1 ? vbNo : vbYes);
        QTest::keyClick(dlg->htField[0], Qt::Key_F2);
        if (round == 1)
            dlg->btnClose->click();
    };
    driveModal<FrmCStruct_sub>(this, edit);
    // btnRecEdit[0] opens the edit dialog for the building under the cursor, row 1.
    window.btnRecEdit[0]->click();
    // After No the building keeps its old name.
    QCOMPARE(value(QStringLiteral("SELECT sname FROM struct WHERE code = ?"), {code}),
             QStringLiteral("달빛"));
    driveModal<FrmCStruct_sub>(this, edit);
    window.btnRecEdit[0]->click();
    QCOMPARE(round, 2);
    // The last prompt shown was the edit question, answered Yes.
    QVERIFY(env.prompt.shown.last().request.text.startsWith(QStringLiteral("건물수정은")));
    QCOMPARE(value(QStringLiteral("SELECT sname || '/' || iheight || '/' || f_volume FROM struct"
                                  " WHERE code = ?"),
                   {code}),
             QStringLiteral("보름달/2/3"));
    // All five rows of the building, its own row and four flats, carry the new name and regulator
    // 3, 102호 included.
    QCOMPARE(CountRows(QStringLiteral("custom"),
                       QStringLiteral("f_struct = ? AND aptname = '보름달' AND f_volume = 3"),
                       {code})
                 .value(),
             5);
    // The row shows the dialog's values; the flats are as many as before.
    QCOMPARE(window.spList[0]->GetText(1, 1), QStringLiteral("보름달"));
    QCOMPARE(window.spList[0]->GetText(4, 1), QStringLiteral("9"));
    QCOMPARE(window.spList[1]->MaxRows(), 4);
}

// A stored rate with decimals is shown with them, and an edit of another
// value stores it back unchanged in the building and every flat.
void TestCStruct::rateKeptOnEdit()
{
    TestEnv env;
    addRegulators();
    const qint64 code = addBuilding(QStringLiteral("달빛"));
    ExecSQLBind(QStringLiteral("UPDATE struct SET idelay = 2.5 WHERE code = ?"), {code});
    FrmCStruct_sub dlg;
    dlg.SetFormMode(2, nullptr, code);
    QVERIFY(showActive(&dlg));
    // The stored 2.5 is shown with two decimals.
    QCOMPARE(dlg.htField[8]->text(), QStringLiteral("2.50"));
    // Only the floor count changes; the rate is left as shown.
    typeInto(dlg.htField[5], QStringLiteral("9"));
    // The answer to the edit question, queued before F2 so the save finds it.
    env.prompt.answers.enqueue(vbYes);
    QTest::keyClick(dlg.htField[0], Qt::Key_F2);
    // 2.5, not a rounded value, goes back to the building and to all five custom rows.
    QCOMPARE(value(QStringLiteral("SELECT idelay FROM struct WHERE code = ?"), {code}),
             QStringLiteral("2.5"));
    QCOMPARE(
        CountRows(QStringLiteral("custom"), QStringLiteral("f_struct = ? AND idelay = 2.5"), {code})
            .value(),
        5);
}

void TestCStruct::flatAddedWithBuildingValues()
{
    TestEnv env;
    addRegulators();
    const qint64 code = addBuilding(QStringLiteral("달빛"));
    FrmCStruct window;
    QVERIFY(showActive(&window));
    // Opened by btnRecAdd below; the flat entry dialog is filled from the building under the
    // cursor.
    driveModal<FrmCustom_sub>(this, [](FrmCustom_sub *dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("거래처등록 - 『다세대(APT)_신규등록』"));
        QCOMPARE(dlg->htField[1]->text(), QStringLiteral("달빛"));
        QCOMPARE(dlg->htField[2]->text(), QStringLiteral("1동"));
        QCOMPARE(dlg->htField[10]->text(), QStringLiteral("대전"));
        // The metered building's own regulator stays.
        QVERIFY(dlg->optVolume[1]->isChecked());
        QCOMPARE(dlg->cmbVolume->Text2(), QStringLiteral("2"));
        // btnStruct is disabled, the building being already set.
        QVERIFY(!dlg->btnStruct->isEnabled());
        QCOMPARE(QApplication::focusWidget(), dlg->htField[3]);
        typeText(dlg->htField[3], QStringLiteral("301호"));
        // chkCun may start checked; clearing it lets the save close the dialog, so the btnRecAdd
        // click returns.
        if (dlg->chkCun->isChecked())
            QTest::mouseClick(dlg->chkCun, Qt::LeftButton);
        QTest::keyClick(dlg->htField[3], Qt::Key_F2);
    });
    window.btnRecAdd->click();
    Recordset rs;
    QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT hstyle, iselect, f_struct, f_volume, aptname"
                                              " FROM custom WHERE ho = '301호'"))
                 .value(),
             1);
    // Same hstyle and iselect as addBuilding's flats, tied to the building through f_struct and
    // given its regulator 2.
    QCOMPARE(rs.Number(QStringLiteral("hstyle")), 1.0);
    QCOMPARE(rs.Number(QStringLiteral("iselect")), 1.0);
    QCOMPARE(rs.Fields(QStringLiteral("f_struct")).toLongLong(), code);
    QCOMPARE(rs.Number(QStringLiteral("f_volume")), 2.0);
    // The new flat is appended as the fifth row and the cursor moves to it.
    QCOMPARE(window.spList[1]->MaxRows(), 5);
    QCOMPARE(window.spList[1]->GetText(2, 5), QStringLiteral("301호"));
    QCOMPARE(window.spList[1]->ActiveRow(), 5);
}

void TestCStruct::deleteCascade()
{
    TestEnv env;
    addRegulators();
    const qint64 used = addBuilding(QStringLiteral("달빛"));
    const qint64 free = addBuilding(QStringLiteral("햇살"));
    // One collection row referring to 달빛's 201호 is enough to block deleting the whole building.
    ExecSQLBind(QStringLiteral("INSERT INTO vincost (f_custom) SELECT code FROM custom"
                               " WHERE f_struct = ? AND ho = '201호'"),
                {used});
    FrmCStruct window;
    QVERIFY(showActive(&window));
    // F4 deletes the building under the cursor, 달빛 in row 1.
    QTest::keyClick(window.spList[0], Qt::Key_F4);
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("해당 데이터가 「체적수금」에서 사용중이기 때문에 삭제할 "
                                        "수 없습니다.")});
    // All five custom rows of 달빛 remain.
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("f_struct = ?"), {used}).value(),
             5);

    window.spList[0]->SetActiveCell(1, 2);
    env.prompt.clear();
    // Enter answers No.
    window.btnDelete->click();
    // The default of the question is checked directly; with no answer queued, 햇살 is still stored
    // afterwards.
    QCOMPARE(env.prompt.shown.last().request.defaultAnswer, int(vbNo));
    QCOMPARE(CountRows(QStringLiteral("struct"), QStringLiteral("code = ?"), {free}).value(), 1);
    env.prompt.answers.enqueue(vbYes);
    window.btnDelete->click();
    // The count 5 covers 햇살's own row and its four flats.
    QCOMPARE(env.prompt.lastText(), QStringLiteral("[5] 세대와 건물 [햇살]가 삭제 되었습니다. "));
    QCOMPARE(CountRows(QStringLiteral("struct"), QStringLiteral("code = ?"), {free}).value(), 0);
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("f_struct = ?"), {free}).value(),
             0);
    // Only 달빛 is left and the flats grid lists its four flats.
    QCOMPARE(gridColumn(window.spList[0], 1), QStringList{QStringLiteral("달빛")});
    QCOMPARE(window.spList[1]->MaxRows(), 4);
}

// A building whose staff member is gone stays in the list, to be edited,
// billed or deleted.
void TestCStruct::listedWithoutStaff()
{
    TestEnv env;
    addRegulators();
    addBuilding(QStringLiteral("달빛"));
    ExecSQL(QStringLiteral("UPDATE struct SET f_staff = '77'"));
    FrmCStruct window;
    QVERIFY(showActive(&window));
    QCOMPARE(window.spList[0]->MaxRows(), 1);
    QCOMPARE(window.spList[0]->GetText(1, 1), QStringLiteral("달빛"));
}

void TestCStruct::help()
{
    TestEnv env;
    FrmCStruct window;
    QVERIFY(showActive(&window));
    QString text;
    // text is captured by reference so the shown text can be checked after the dialog has closed.
    driveModal<FrmHelp>(this, [&text](FrmHelp *help) {
        QCOMPARE(help->windowTitle(), QStringLiteral("도움말"));
        QVERIFY(help->txtHelp->isReadOnly());
        text = help->txtHelp->toPlainText();
        help->btnClose->click();
    });
    window.btnHelp->click();
    // The help text separates lines with CRLF; 44 pieces with an empty last one mean it ends on a
    // line break.
    const QStringList lines = FrmCStruct::HelpText().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 44);
    QVERIFY(lines.last().isEmpty());
    // The header, the rule and a section line are pinned to exact positions and widths, so any
    // change in the layout of the text fails here.
    QCOMPARE(lines[1].indexOf(QStringLiteral("◈")), 43);
    QCOMPARE(lines[2], QStringLiteral(" ") + QString(47, QChar(0x2501)) + QStringLiteral("    "));
    QCOMPARE(lines[19], QStringLiteral("   3)수금방법    "));
    // The dialog shows the same text, recognised by its title line.
    QVERIFY(text.contains(QStringLiteral("◈◈◈ 다세대(APT)관리 도움말 ◈◈◈")));
}

void TestCStruct::screenshot()
{
    TestEnv env;
    addRegulators();
    addBuilding(QStringLiteral("달빛"));
    addBuilding(QStringLiteral("햇살"));
    FrmCStruct window;
    QVERIFY(showActive(&window));
    // Images go to the temporary directory; the slot fails only if a grab cannot be saved.
    QVERIFY(window.grab().save(QDir::temp().filePath(QStringLiteral("customers_cstruct.png"))));
    FrmCStruct_sub dlg;
    dlg.SetFormMode(1, nullptr, 0);
    QVERIFY(showActive(&dlg));
    QVERIFY(dlg.grab().save(QDir::temp().filePath(QStringLiteral("customers_cstruct_sub.png"))));
    FrmCustom_sub customer;
    customer.SetFormMode(1, nullptr, 0, 0);
    // lblMsg is shown by hand so the image includes it.
    customer.lblMsg->show();
    QVERIFY(showActive(&customer));
    QVERIFY(
        customer.grab().save(QDir::temp().filePath(QStringLiteral("customers_custom_sub.png"))));
}

// QTEST_MAIN supplies main and runs the slots; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestCStruct)
#include "tst_cstruct.moc"
