// Save and delete paths of meter readings, bills, collections and tenant changes.
#include "../metered/MeteredFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "metered/FrmMove.h"
#include "metered/FrmTGiro.h"
#include "metered/FrmTVOption.h"
#include "metered/FrmVInCost.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>

#include "HeldSaves.h"

namespace
{
// 체적상회 (12) reads its meter on regulator 280 (1,500 won per m³); it owes
// 50,000 (November's 80,000 less today's 30,000).
const QString kRegulator =
    QStringLiteral("INSERT INTO volume (code, gover, cost, sname) VALUES (2, '280', 1500, ''); "
                   "UPDATE custom SET f_volume = 2 WHERE code = 12");
// Its bill of December, read at 10 m³.
const QString kDecemberBill = QStringLiteral(
    "; INSERT INTO salevolume (code, f_custom, imon, fregage, ngage, usegage, usebill, uncost, "
    "delay, manage, total, vdate, sdate, edate, f_staff, vgover, vcost) VALUES (500, 12, "
    "'2026-12', 0, 10, 10, 15000, 50000, 0, 0, 65000, '2026-12-14', '2026-12-01', "
    "'2026-12-14', '01', '280', 1500)");
// This question text is shared by the bill, collection and regulator delete paths, and is compared
// exactly.
const QString kDeleteQuestion = QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?");

// Each state function reads the written tables as text with a fixed ORDER BY, so the harness can
// compare the state before and after an action line for line.
QString bills()
{
    return RowsText(QStringLiteral("SELECT code, f_custom, imon, fregage, ngage, usegage, "
                                   "usebill, uncost, delay, manage, total, vdate FROM salevolume "
                                   "ORDER BY code"));
}

QString collections()
{
    return RowsText(QStringLiteral("SELECT code, sdate, f_custom, ikind, incost, idc, f_staff, "
                                   "atuncost, echeck, perfect FROM vincost ORDER BY code"));
}

// The tenant change writes both a collection and the customer's regulator, so both tables go into
// one text.
QString collectionsAndRegulators()
{
    return collections() + QLatin1Char('\n') +
           RowsText(QStringLiteral("SELECT code, f_volume FROM custom ORDER BY code"));
}

// The reading window with 체적상회's row active at "당월".
FrmTradeV *readingAt12()
{
    // A missing window gives row -1, and a missing customer gives a row below 1; both make prepare
    // fail.
    FrmTradeV *w = openReadingWindow();
    const int row = w ? rowOfCustomer(w, 12) : -1;
    if (row < 1)
        return nullptr;
    // The grid must have focus and the active cell on 체적상회's current-month column, because act
    // types into the active row and the bill delete sends F4 to the focused widget.
    w->spList->setFocus();
    w->spList->SetActiveCell(rgCurrent, row);
    return w;
}

// The collections window, shown and active.
FrmVInCost *collectionsWindow()
{
    // Returns nullptr unless the menu runs, the window exists and it becomes active, so that
    // prepare can fail early.
    if (!runMainMenu(QStringLiteral("mnuVInCost")) || !FrmVInCost::exists())
        return nullptr;
    FrmVInCost *w = FrmVInCost::instance();
    return showActive(w->window()) ? w : nullptr;
}

// A giro payment file of 체적상회 paying 20,000, in a folder of the program.
QString giroFolder(const TestEnv &env)
{
    // The file is written into the program folder, which is fresh for each run.
    const QString folder = env.appPath() + QStringLiteral("/giro");
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/GR15HELD"));
    // When the file cannot be opened, the empty return makes the giro prepare fail.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The record is built from fixed-width fields: the date, customer 12 right-justified to 19
    // columns, and 20000 zero-padded to 13. It is encoded as windows-949 with CRLF line ends and
    // followed by a second line.
    const QString record =
        QStringLiteral("22") + QString(7, QLatin1Char('x')) + QStringLiteral("20261214") +
        QString(32, QLatin1Char('0')) + QStringLiteral("12").rightJustified(19, QLatin1Char(' ')) +
        QLatin1Char(' ') + QStringLiteral("20000").rightJustified(13, QLatin1Char('0')) +
        QStringLiteral("      ");
    QStringEncoder encode("windows-949");
    f.write(encode(record + QStringLiteral("\r\n33\r\n")));
    return folder;
}

// The tenant change of 체적상회, open beside the reading window as its
// button opens it, until the path is over.
std::unique_ptr<FrmMove> g_tenant;

// "체적검침 환경 설정" with regulators 280 (code 2, used by 체적상회) and 300
// (code 3, used by nobody), and "지로출력 환경설정", open until the path is
// over.
std::unique_ptr<FrmTVOption> g_settings;
std::unique_ptr<FrmTGiro> g_giro;
// Regulator 280 as in kRegulator, plus 300 with code 3, which no customer uses.
const QString kTwoRegulators =
    kRegulator + QStringLiteral("; INSERT INTO volume (code, gover, cost, sname) VALUES (3, "
                                "'300', 2000, '')");

QString regulators()
{
    return RowsText(QStringLiteral("SELECT code, gover, cost FROM volume ORDER BY code"));
}

bool openSettings()
{
    g_settings = std::make_unique<FrmTVOption>();
    // The settings grid must show three rows once the two regulators are loaded; anything else
    // makes prepare fail.
    return showActive(g_settings.get()) && g_settings->spList->MaxRows() == 3;
}
} // namespace

// Each path follows the SavePath contract: prepare brings a window to the moment before the
// action, act performs it as keys or clicks, and state reads what it writes. Paths built by
// copying share those parts unless they are reassigned.
QList<SavePath> meteredSavePaths()
{
    QList<SavePath> paths;

    SavePath newBill;
    newBill.name = QStringLiteral("체적검침, new bill");
    newBill.rows = kRegulator;
    newBill.prepare = [](TestEnv &) { return readingAt12() != nullptr; };
    newBill.act = [](TestEnv &) {
        FrmTradeV *w = FrmTradeV::instance();
        // With no December bill yet, typing a reading of 20 creates the bill.
        typeCell(w->spList, rgCurrent, w->spList->ActiveRow(), QStringLiteral("20"));
    };
    newBill.state = bills;
    paths << newBill;

    SavePath reading;
    reading.name = QStringLiteral("체적검침, reading corrected");
    // With the December bill read at 10, typing 20 becomes a correction, which asks first; the
    // harness answers yes.
    reading.rows = kRegulator + kDecemberBill;
    reading.prepare = newBill.prepare;
    reading.act = newBill.act;
    reading.state = bills;
    reading.answers = {vbYes};
    reading.before = {QStringLiteral("당월검침량을 수정하시겠습니까?   ")};
    paths << reading;

    SavePath fee;
    fee.name = QStringLiteral("체적검침, fee corrected");
    fee.rows = kRegulator + kDecemberBill;
    fee.prepare = newBill.prepare;
    fee.act = [](TestEnv &) {
        FrmTradeV *w = FrmTradeV::instance();
        typeCell(w->spList, rgManage, w->spList->ActiveRow(), QStringLiteral("2000"));
    };
    fee.state = bills;
    fee.answers = {vbYes};
    // The question text is compared exactly, trailing spaces included.
    fee.before = {QStringLiteral("관리비를 수정하시겠습니까?   ")};
    paths << fee;

    SavePath billDelete;
    billDelete.name = QStringLiteral("체적검침, bill delete");
    billDelete.rows = kRegulator + kDecemberBill;
    billDelete.prepare = newBill.prepare;
    // F4 goes to whatever has focus, which readingAt12 left on the reading grid.
    billDelete.act = [](TestEnv &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); };
    billDelete.state = bills;
    billDelete.answers = {vbYes};
    billDelete.before = {kDeleteQuestion};
    paths << billDelete;

    SavePath collect;
    collect.name = QStringLiteral("체적수금관리, collection");
    collect.prepare = [](TestEnv &) {
        FrmVInCost *w = collectionsWindow();
        // The entry grid must hold exactly one row, the metered customer, before the amount is
        // typed.
        if (!w || w->spList[0]->MaxRows() != 1)
            return false;
        w->spList[0]->setFocus();
        w->spList[0]->SetActiveCell(2, 1);
        w->spList[0]->SetActiveCell(1, 1);
        typeOver(w->htField[0], QStringLiteral("20000"));
        // prepare succeeds only when the entry row resolves to customer 12.
        return w->entryCustomer() == 12;
    };
    collect.act = [](TestEnv &) {
        // F2 in the amount field stores the entry; with no question, before stays empty.
        QTest::keyClick(FrmVInCost::instance()->htField[0], Qt::Key_F2);
    };
    collect.state = collections;
    paths << collect;

    SavePath correct;
    correct.name = QStringLiteral("체적수금관리, collection corrected");
    correct.prepare = [](TestEnv &) {
        FrmVInCost *w = collectionsWindow();
        // The second grid lists stored collections, here today's 30000 from the shared rows; its
        // first row is edited.
        if (!w || w->spList[1]->MaxRows() < 1)
            return false;
        w->spList[1]->SetActiveCell(1, 1);
        w->btnRecEdit->click();
        typeOver(w->htField[0], QStringLiteral("25000"));
        // prepare requires entryMode() to be 2 after the edit button is clicked.
        return w->entryMode() == 2;
    };
    correct.act = collect.act;
    correct.state = collections;
    paths << correct;

    SavePath collectionDelete;
    collectionDelete.name = QStringLiteral("체적수금관리, collection delete");
    collectionDelete.prepare = [](TestEnv &) {
        FrmVInCost *w = collectionsWindow();
        if (!w || w->spList[1]->MaxRows() < 1)
            return false;
        w->spList[1]->setFocus();
        w->spList[1]->SetActiveCell(1, 1);
        return true;
    };
    collectionDelete.act = [](TestEnv &) {
        QTest::keyClick(FrmVInCost::instance()->spList[1], Qt::Key_F4);
    };
    collectionDelete.state = collections;
    collectionDelete.answers = {vbYes};
    collectionDelete.before = {kDeleteQuestion};
    paths << collectionDelete;

    SavePath giro;
    giro.name = QStringLiteral("체적수금관리, giro import");
    giro.prepare = [](TestEnv &env) {
        const QString folder = giroFolder(env);
        FrmVInCost *w = collectionsWindow();
        if (folder.isEmpty() || !w)
            return false;
        // The queued path answers the file dialog that btnPath opens; the check compares the path
        // field, with native separators normalised, against the folder.
        env.prompt.files.enqueue(folder + QStringLiteral("/GR15HELD"));
        w->btnPath->click();
        return QDir::fromNativeSeparators(w->htPath->Text()) == folder;
    };
    giro.act = [](TestEnv &) { FrmVInCost::instance()->btnAutoIncost->click(); };
    giro.state = collections;
    giro.answers = {vbYes};
    giro.before = {QStringLiteral("전자수납을 시작 하시겠습니까?")};
    paths << giro;

    SavePath tenant;
    tenant.name = QStringLiteral("세입자 변경, balance settled and regulator changed");
    // The regulator rows are the same as kTwoRegulators, so the tenant can move from regulator 280
    // to 300.
    tenant.rows = kRegulator + QStringLiteral("; INSERT INTO volume (code, gover, cost, sname) "
                                              "VALUES (3, '300', 2000, '')");
    tenant.prepare = [](TestEnv &) {
        if (!readingAt12())
            return false;
        // The window is parented to the reading window, and g_tenant owns it until close resets
        // it.
        g_tenant = std::make_unique<FrmMove>(FrmTradeV::instance());
        g_tenant->m_iCCode = 12;
        g_tenant->DispCustom(12);
        if (!showActive(g_tenant.get()))
            return false;
        g_tenant->optUnCost[0]->click();
        g_tenant->optVolume[1]->click();
        g_tenant->cmbVolume->setListIndex(1);
        // prepare fails unless the settlement shows the 50000 still owed (80000 billed less 30000
        // collected).
        return g_tenant->reference().toText(0) == QLatin1String("50000");
    };
    tenant.act = [](TestEnv &) { QTest::keyClick(g_tenant.get(), Qt::Key_F2); };
    tenant.state = collectionsAndRegulators;
    tenant.close = [] { g_tenant.reset(); };
    paths << tenant;

    SavePath regulator;
    regulator.name = QStringLiteral("체적 환경설정, new regulator");
    regulator.rows = kTwoRegulators;
    regulator.prepare = [](TestEnv &) { return openSettings(); };
    // Typing in row 3, the row after the two regulators, adds a new regulator 320.
    regulator.act = [](TestEnv &) { typeCell(g_settings->spList, 1, 3, QStringLiteral("320")); };
    regulator.state = regulators;
    regulator.close = [] { g_settings.reset(); };
    paths << regulator;

    // The stored value is read before the question: beside a writer the
    // read meets the lock first, beside a reader the store does.
    SavePath price = regulator;
    price.name = QStringLiteral("체적 환경설정, regulator price");
    // The price of the second row is changed. Only beforeReader is set, so beside a writer the
    // busy message is the only prompt.
    price.act = [](TestEnv &) { typeCell(g_settings->spList, 3, 2, QStringLiteral("2500")); };
    price.answers = {vbYes};
    price.beforeReader = QStringList{QStringLiteral("루베단가를 변경 하시겠습니까?")};
    paths << price;

    SavePath rename = regulator;
    rename.name = QStringLiteral("체적 환경설정, regulator renamed");
    // Renaming asks nothing, so both prompt lists stay empty, as copied from regulator.
    rename.act = [](TestEnv &) { typeCell(g_settings->spList, 1, 2, QStringLiteral("310")); };
    paths << rename;

    SavePath regulatorDelete = regulator;
    regulatorDelete.name = QStringLiteral("체적 환경설정, regulator delete");
    regulatorDelete.prepare = [](TestEnv &) {
        if (!openSettings())
            return false;
        g_settings->spList->setFocus();
        g_settings->spList->SetActiveCell(1, 2);
        return true;
    };
    regulatorDelete.act = [](TestEnv &) { QTest::keyClick(g_settings->spList, Qt::Key_F4); };
    regulatorDelete.answers = {vbYes};
    // As with price, the delete question is expected only beside a reader; beside a writer the
    // busy message comes alone.
    regulatorDelete.beforeReader = QStringList{kDeleteQuestion};
    paths << regulatorDelete;

    SavePath giroText;
    giroText.name = QStringLiteral("지로출력, giro text");
    giroText.prepare = [](TestEnv &) {
        // The giro settings window has no parent, and g_giro owns it until close resets it.
        g_giro = std::make_unique<FrmTGiro>(nullptr);
        if (!showActive(g_giro.get()))
            return false;
        g_giro->txtMsg->setPlainText(QStringLiteral("매월 25일까지 납부하여 주십시오."));
        g_giro->txtMsg->setFocus();
        return true;
    };
    giroText.act = [](TestEnv &) { QTest::keyClick(g_giro->txtMsg, Qt::Key_F2); };
    // The message is stored in office.sword, so that column alone is the state.
    giroText.state = [] {
        return RowsText(QStringLiteral("SELECT sword FROM office ORDER BY code"));
    };
    giroText.close = [] { g_giro.reset(); };
    paths << giroText;

    return paths;
}
