// The metered windows beside another workstation that holds the database past
// the busy timeout: a reading, a collection, a correction, a delete and a
// tenant change tell the user once and change nothing, the rows and panels
// keep what is stored, no bill or balance is worked out from a read that
// failed, and lists that could not be read are read again before they are
// used. The lock also goes while the busy box is open.
#include "MeteredFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "data/modVolumeBalance.h"
#include "data/SqlStatements.h"
#include "metered/FrmMove.h"
#include "metered/FrmVInCost.h"
#include "shell/FrmMain.h"

#include <optional>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>

#include "HeldLock.h"

namespace
{
const QString kMonth = QStringLiteral("2026-12");

// The rows of a query as text, one line per row and fields split by '|'.
QString rowsOf(const QString &sql)
{
    Recordset rs;
    const int count = OpenRecordset(rs, sql).value();
    QStringList lines;
    for (int r = 0; r < count; ++r) {
        QStringList fields;
        for (int f = 0; f < rs.FieldCount(); ++f)
            fields << rs.value(r, f).toString();
        lines << fields.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString billsAndCollections()
{
    return rowsOf(QStringLiteral("SELECT * FROM salevolume ORDER BY code")) + QLatin1Char('\n') +
           rowsOf(QStringLiteral("SELECT * FROM vincost ORDER BY code")) + QLatin1Char('\n') +
           rowsOf(QStringLiteral("SELECT code, f_volume FROM custom ORDER BY code"));
}

// A lock held throughout, and one released while the busy box is open.
void addLockRows()
{
    QTest::addColumn<bool>("release");
    QTest::newRow("held throughout") << false;
    QTest::newRow("released at the box") << true;
}

// Amounts beyond the limit typed into the amount (0) or the DC box (1).
void addBeyondLimitRows()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("amount of 15 digits") << 0 << "999999999999999";
    QTest::newRow("amount of 20 digits with decimals") << 0 << "12345678901234567890.55";
    QTest::newRow("DC of 15 digits") << 1 << "999999999999999";
}

QStringList rowCells(SpreadGrid *grid, int row)
{
    QStringList cells;
    for (int c = 1; c <= grid->MaxCols(); ++c)
        cells << SpreadGetText(grid, c, row);
    return cells;
}

// Refuses every read of one table.
const char *g_deniedTable = nullptr;
int denyTable(void *, int action, const char *table, const char *, const char *, const char *)
{
    return action == SQLITE_READ && g_deniedTable && qstrcmp(table, g_deniedTable) == 0
               ? SQLITE_DENY
               : SQLITE_OK;
}
} // namespace

class TestMeteredLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readingsBesideAHeldLock_data();
    void readingsBesideAHeldLock();
    void readingWindowOpenedBesideAHeldLock_data();
    void readingWindowOpenedBesideAHeldLock();
    void billWithOptionsUnread();
    void billWithBalanceUnread();
    void collectionsBesideAHeldLock_data();
    void collectionsBesideAHeldLock();
    void collectionsWindowOpenedBesideAHeldLock_data();
    void collectionsWindowOpenedBesideAHeldLock();
    void staffMissingStaysListed();
    void correctionCorrectedAgain();
    void derivedFromAnAmountBeyondTheLimit_data();
    void derivedFromAnAmountBeyondTheLimit();
    void tenantChangeBesideAHeldLock_data();
    void tenantChangeBesideAHeldLock();
    void tenantWithBalanceUnread_data();
    void tenantWithBalanceUnread();
    void tenantDerivedFromAnAmountBeyondTheLimit_data();
    void tenantDerivedFromAnAmountBeyondTheLimit();

private:
    FrmVInCost *openCollections();
    void openBesideALock(const QString &menu, bool release, std::optional<HeldLock> &lock);
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<MainCloser> m_closer;
};

void TestMeteredLock::init()
{
    m_env = std::make_unique<TestEnv>();
    m_closer = std::make_unique<MainCloser>();
    loadMeteredFixture(*m_env);
    installStaffLookup();
    g_lAmountDecimals = 0;
}

void TestMeteredLock::cleanup()
{
    m_env->prompt.onMessage = nullptr;
    if (SqlStatements::handle())
        sqlite3_set_authorizer(SqlStatements::handle(), nullptr, nullptr);
    g_deniedTable = nullptr;
    m_closer.reset();
    SetSearchMasterHandler(SearchStaff, nullptr);
    m_env.reset();
}

FrmVInCost *TestMeteredLock::openCollections()
{
    if (!runMainMenu(QStringLiteral("mnuVInCost")) || !FrmVInCost::exists())
        return nullptr;
    FrmVInCost *w = FrmVInCost::instance();
    if (!showActive(w->window()))
        return nullptr;
    return w;
}

// Opens a window from the main menu while another workstation holds the
// database: the lock stays held in lock, or goes while the busy box is open.
void TestMeteredLock::openBesideALock(const QString &menu, bool release,
                                      std::optional<HeldLock> &lock)
{
    QVERIFY(showMainActive());
    settle();
    m_env->prompt.clear();
    lock.emplace(m_env->dbFile());
    QVERIFY(lock->held());
    if (release)
        m_env->prompt.onMessage = [&lock](const PromptRequest &) { lock.reset(); };
    QVERIFY(runMainMenu(menu));
    settle();
    m_env->prompt.onMessage = nullptr;
}

// 가나식당 (row 1 of the ordinary customers) owes 16,000: a reading of 150
// bills 30 m³ × 1,500 + 16,000 + a fee of 1,000 = 62,000.
void TestMeteredLock::readingsBesideAHeldLock_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("release");       // the lock goes while the busy box is open
    QTest::addColumn<QStringList>("before"); // the path's own questions
    const QStringList none;
    const QStringList reading{QStringLiteral("당월검침량을 수정하시겠습니까?   ")};
    const QStringList fee{QStringLiteral("관리비를 수정하시겠습니까?   ")};
    const QStringList remove{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")};
    for (bool release : {false, true}) {
        const char *how = release ? ", released at the box" : "";
        QTest::addRow("new bill%s", how) << "new bill" << release << none;
        QTest::addRow("reading corrected%s", how) << "reading" << release << reading;
        QTest::addRow("fee corrected%s", how) << "fee" << release << fee;
        QTest::addRow("bill deleted%s", how) << "delete" << release << remove;
    }
}

void TestMeteredLock::readingsBesideAHeldLock()
{
    QFETCH(QString, path);
    QFETCH(bool, release);
    QFETCH(QStringList, before);
    FrmTradeV *w = openReadingWindow();
    QVERIFY(w);
    QCOMPARE(rowOfCustomer(w, 10), 1);
    if (path != QLatin1String("new bill")) {
        typeCell(w->spList, rgCurrent, 1, QStringLiteral("150"));
        QCOMPARE(billField(10, kMonth, QStringLiteral("total")), QStringLiteral("62000"));
    }
    const QString stored = billsAndCollections();
    const QStringList shown = rowCells(w->spList, 1);
    m_env->prompt.clear();

    std::optional<HeldLock> lock(std::in_place, m_env->dbFile());
    QVERIFY(lock->held());
    if (release)
        m_env->prompt.onMessage = [&](const PromptRequest &r) {
            if (r.text == BusyDatabaseText())
                lock.reset();
        };
    if (path == QLatin1String("new bill") || path == QLatin1String("reading")) {
        typeCell(w->spList, rgCurrent, 1, QStringLiteral("160"));
    } else if (path == QLatin1String("fee")) {
        typeCell(w->spList, rgManage, 1, QStringLiteral("3000"));
    } else {
        w->spList->setFocus();
        w->spList->SetActiveCell(rgCurrent, 1);
        m_env->prompt.answers.enqueue(vbYes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    }
    settle();
    m_env->prompt.onMessage = nullptr;
    lock.reset();
    QCOMPARE(m_env->prompt.texts(), before + QStringList{BusyDatabaseText()});
    QCOMPARE(billsAndCollections(), stored);
    // The row shows what is stored, never a bill worked out from reads
    // that failed.
    QCOMPARE(rowCells(w->spList, 1), shown);

    // Once the other workstation is done, the same reading bills in full.
    if (path == QLatin1String("new bill")) {
        m_env->prompt.clear();
        typeCell(w->spList, rgCurrent, 1, QStringLiteral("150"));
        QVERIFY(m_env->prompt.shown.isEmpty());
        QCOMPARE(billField(10, kMonth, QStringLiteral("total")), QStringLiteral("62000"));
        QCOMPARE(vcell(w, rgTotal, 1), QStringLiteral("62000"));
    }
}

// The reading window opened while another workstation holds the database:
// one busy message; the grid and the building list fill once the lock is
// gone, at once when it goes while the box is open, else at the next query.
void TestMeteredLock::readingWindowOpenedBesideAHeldLock_data()
{
    addLockRows();
}

void TestMeteredLock::readingWindowOpenedBesideAHeldLock()
{
    QFETCH(bool, release);
    std::optional<HeldLock> lock;
    openBesideALock(QStringLiteral("mnuTradeV"), release, lock);
    QVERIFY(!QTest::currentTestFailed() && FrmTradeV::exists());
    FrmTradeV *w = FrmTradeV::instance();
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    if (!release) {
        QCOMPARE(w->spList->MaxRows(), 0);
        lock.reset();
        w->btnQuery->click();
    }
    QCOMPARE(gridColumn(w->spList, rgName), QStringList{QStringLiteral("가나식당")});
    // The buildings can be chosen.
    w->optKind[1]->click();
    QCOMPARE(w->cmbStruct->ListCount(), 3);
    QCOMPARE(gridColumn(w->spList, rgName),
             (QStringList{QStringLiteral("101 1001"), QStringLiteral("101 1002")}));
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
}

// Late fees on the arrears at 3.2 %, cut: 16,000 owed gives 510. The options
// cannot be read when the window opens; the bill typed afterwards still has
// the late fee of the stored options.
void TestMeteredLock::billWithOptionsUnread()
{
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES "
                                   "('연체료적용방법', '1'), ('연체료', '3.2'), "
                                   "('연체료사사오입', '0')")) == 3);
    g_deniedTable = "options";
    sqlite3_set_authorizer(SqlStatements::handle(), denyTable, nullptr);
    FrmTradeV *w = openReadingWindow();
    sqlite3_set_authorizer(SqlStatements::handle(), nullptr, nullptr);
    QVERIFY(w);
    QVERIFY(!m_env->prompt.shown.isEmpty());
    m_env->prompt.clear();
    typeCell(w->spList, rgCurrent, 1, QStringLiteral("150"));
    QVERIFY(m_env->prompt.shown.isEmpty());
    QCOMPARE(billField(10, kMonth, QStringLiteral("delay")), QStringLiteral("510"));
    QCOMPARE(billField(10, kMonth, QStringLiteral("total")), QStringLiteral("62510"));
    QCOMPARE(vcell(w, rgDelay, 1), QStringLiteral("510"));
}

// The balance that becomes a new bill's arrears cannot be read (the
// collections are refused): the read's box alone, no bill stored and the
// row as it was; no bill is worked out without its arrears.
void TestMeteredLock::billWithBalanceUnread()
{
    FrmTradeV *w = openReadingWindow();
    QVERIFY(w);
    QCOMPARE(rowOfCustomer(w, 10), 1);
    const QString stored = billsAndCollections();
    const QStringList shown = rowCells(w->spList, 1);
    m_env->prompt.clear();
    g_deniedTable = "vincost";
    sqlite3_set_authorizer(SqlStatements::handle(), denyTable, nullptr);
    typeCell(w->spList, rgCurrent, 1, QStringLiteral("150"));
    sqlite3_set_authorizer(SqlStatements::handle(), nullptr, nullptr);
    QCOMPARE(m_env->prompt.shown.size(), 1);
    QCOMPARE(billsAndCollections(), stored);
    QCOMPARE(rowCells(w->spList, 1), shown);
}

// "체적수금관리": 가나식당 (row 1 of the unpaid list) owes 16,000; its
// collection 200 of 20,000 is listed from December 1st.
void TestMeteredLock::collectionsBesideAHeldLock_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("release");
    QTest::addColumn<QStringList>("before");
    const QStringList remove{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")};
    for (bool release : {false, true}) {
        const char *how = release ? ", released at the box" : "";
        QTest::addRow("collection saved%s", how) << "save" << release << QStringList();
        QTest::addRow("collection corrected%s", how) << "correct" << release << QStringList();
        QTest::addRow("collection deleted%s", how) << "delete" << release << remove;
    }
}

void TestMeteredLock::collectionsBesideAHeldLock()
{
    QFETCH(QString, path);
    QFETCH(bool, release);
    QFETCH(QStringList, before);
    FrmVInCost *w = openCollections();
    QVERIFY(w);
    w->htTerm->setText1(QStringLiteral("2026-12-01"));
    w->btnQuery[1]->click();
    SpreadGrid *l = w->spList[1];
    QCOMPARE(SpreadGetText(l, icCode, 1), QStringLiteral("200"));
    if (path == QLatin1String("save")) {
        w->spList[0]->setFocus();
        w->spList[0]->SetActiveCell(1, 2);
        w->spList[0]->SetActiveCell(1, 1);
        QCOMPARE(w->entryCustomer(), qint64(10));
        typeOver(w->htField[0], QStringLiteral("6000"));
    } else if (path == QLatin1String("correct")) {
        l->SetActiveCell(1, 1);
        w->btnRecEdit->click();
        typeOver(w->htField[0], QStringLiteral("18000"));
    } else {
        l->setFocus();
        l->SetActiveCell(1, 1);
    }
    const QString stored = billsAndCollections();
    const QStringList lists[2] = {gridColumn(w->spList[0], ucBalance), gridColumn(l, icAmount)};
    const QString panel[2] = {w->pnlValue[1]->text(), w->htField[0]->Text()};
    const int mode = w->entryMode();
    m_env->prompt.clear();

    std::optional<HeldLock> lock(std::in_place, m_env->dbFile());
    QVERIFY(lock->held());
    if (release)
        m_env->prompt.onMessage = [&](const PromptRequest &r) {
            if (r.text == BusyDatabaseText())
                lock.reset();
        };
    if (path == QLatin1String("delete")) {
        m_env->prompt.answers.enqueue(vbYes);
        QTest::keyClick(l, Qt::Key_F4);
    } else {
        QTest::keyClick(w->htField[0], Qt::Key_F2);
    }
    settle();
    m_env->prompt.onMessage = nullptr;
    lock.reset();
    QCOMPARE(m_env->prompt.texts(), before + QStringList{BusyDatabaseText()});
    QCOMPARE(billsAndCollections(), stored);
    QCOMPARE(gridColumn(w->spList[0], ucBalance), lists[0]);
    QCOMPARE(gridColumn(l, icAmount), lists[1]);
    // The panel keeps its figures, ready for the save once the lock is gone.
    QCOMPARE(w->pnlValue[1]->text(), panel[0]);
    QCOMPARE(w->htField[0]->Text(), panel[1]);
    QCOMPARE(w->entryMode(), mode);
}

// The window opened while its staff lists cannot be read: one busy message;
// once the lock is gone a collection is stored with the collector the panel
// shows (the customer's staff member, 01 김검침), never with an empty code,
// and it stays in the collections list.
void TestMeteredLock::collectionsWindowOpenedBesideAHeldLock_data()
{
    addLockRows();
}

void TestMeteredLock::collectionsWindowOpenedBesideAHeldLock()
{
    QFETCH(bool, release);
    std::optional<HeldLock> lock;
    openBesideALock(QStringLiteral("mnuVInCost"), release, lock);
    QVERIFY(!QTest::currentTestFailed() && FrmVInCost::exists());
    FrmVInCost *w = FrmVInCost::instance();
    QVERIFY(showActive(w->window()));
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    lock.reset();
    m_env->prompt.clear();
    w->btnQuery[0]->click();
    w->spList[0]->setFocus();
    w->spList[0]->SetActiveCell(1, 2);
    w->spList[0]->SetActiveCell(1, 1);
    QCOMPARE(w->entryCustomer(), qint64(10));
    typeOver(w->htField[0], QStringLiteral("6000"));
    QTest::keyClick(w->htField[0], Qt::Key_F2);
    QCOMPARE(m_env->prompt.texts(), QStringList());
    QCOMPARE(rowsOf(QStringLiteral("SELECT f_staff, incost FROM vincost WHERE f_custom = 10 AND "
                                   "sdate = '2026-12-14'")),
             QStringLiteral("01|6000"));
    QCOMPARE(w->cmbStaff->Text(), QStringLiteral("김검침"));
    w->btnQuery[1]->click();
    QCOMPARE(gridColumn(w->spList[1], icAmount),
             (QStringList{QStringLiteral("6000"), QStringLiteral("6000")}));
    QCOMPARE(SpreadGetText(w->spList[1], icStaff, 1), QStringLiteral("김검침"));
}

// A customer, a collection and a sale whose staff member is gone stay in the
// lists of money, with an empty name.
void TestMeteredLock::staffMissingStaysListed()
{
    QVERIFY(ExecSQL(QStringLiteral("UPDATE custom SET f_staff = '09' WHERE code = 11")) > 0);
    QVERIFY(ExecSQL(QStringLiteral("UPDATE vincost SET f_staff = '09' WHERE code = 201")) > 0);
    FrmVInCost *w = openCollections();
    QVERIFY(w);
    QCOMPARE(gridColumn(w->spList[0], ucCustomer),
             (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}));
    QCOMPARE(SpreadGetText(w->spList[0], ucStaff, 2), QString());
    QCOMPARE(SpreadGetText(w->spList[0], ucBalance, 2), QStringLiteral("10000"));
    w->htTerm->setText1(QStringLiteral("2026-12-01"));
    w->btnQuery[1]->click();
    SpreadGrid *l = w->spList[1];
    QCOMPARE(gridColumn(l, icCode),
             (QStringList{QStringLiteral("200"), QStringLiteral("201"), QString()}));
    QCOMPARE(SpreadGetText(l, icStaff, 2), QString());
    QCOMPARE(SpreadGetText(l, icAmount, 3), QStringLiteral("23000"));
    // The reading window lists the customer too.
    FrmTradeV *reading = openReadingWindow();
    QVERIFY(reading);
    reading->optKind[1]->click();
    QCOMPARE(gridColumn(reading->spList, rgCustomer),
             (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
}

// A collection chosen with "수정 &E" and saved twice with F2 is corrected
// twice: one collection, of the last amount.
void TestMeteredLock::correctionCorrectedAgain()
{
    FrmVInCost *w = openCollections();
    QVERIFY(w);
    w->htTerm->setText1(QStringLiteral("2026-12-01"));
    w->btnQuery[1]->click();
    SpreadGrid *l = w->spList[1];
    l->SetActiveCell(1, 1);
    w->btnRecEdit->click();
    const long collections = CountRows(QStringLiteral("vincost")).value();
    for (const QString &amount : {QStringLiteral("25000"), QStringLiteral("24000")}) {
        typeOver(w->htField[0], amount);
        QTest::keyClick(w->htField[0], Qt::Key_F2);
        QCOMPARE(CountRows(QStringLiteral("vincost")).value(), collections);
        QCOMPARE(GetValue(QStringLiteral("SELECT incost FROM vincost WHERE code = 200"))
                     .value()
                     .toString(),
                 amount);
        // The panel shows the corrected collection, still being corrected.
        QCOMPARE(w->entryMode(), 2);
        QCOMPARE(w->htCode->Text(), QStringLiteral("200"));
        QCOMPARE(w->htField[0]->Text(), amount);
        QCOMPARE(SpreadGetText(l, icAmount, 1), amount);
    }
    QCOMPARE(m_env->prompt.texts(), QStringList());
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("12000"));
    QCOMPARE(SpreadGetText(w->spList[0], ucBalance, 1), QStringLiteral("12000"));
}

// An amount beyond the limit in "수 금 액" or "D C": the balance after shows
// nothing rather than a figure worked out from it, and the DC never writes
// one into the amount.
void TestMeteredLock::derivedFromAnAmountBeyondTheLimit_data()
{
    addBeyondLimitRows();
}

void TestMeteredLock::derivedFromAnAmountBeyondTheLimit()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    FrmVInCost *w = openCollections();
    QVERIFY(w);
    w->spList[0]->setFocus();
    w->spList[0]->SetActiveCell(1, 2);
    w->spList[0]->SetActiveCell(1, 1);
    QCOMPARE(w->pnlValue[1]->text(), QStringLiteral("16,000"));
    if (box == 1)
        typeOver(w->htField[0], QStringLiteral("0"));
    typeInto(w->htField[box], typed);
    w->htField[2]->setFocus();
    QCOMPARE(w->pnlValue[2]->text(), QString());
    if (box == 1)
        QCOMPARE(w->htField[0]->Text(), QStringLiteral("0"));
    // Back within the limit, the balance after is worked out again (a DC
    // while it shows nothing lowers the amount by it).
    typeOver(w->htField[box], QStringLiteral("1000"));
    w->htField[2]->setFocus();
    QCOMPARE(w->pnlValue[2]->text(), box == 0 ? QStringLiteral("15,000") : QStringLiteral("0"));
}

// "세입자 변경" for 가나식당 (16,000 owed), settling the balance while
// another workstation holds the database: one busy message, nothing stored,
// and the panel keeps its figures.
void TestMeteredLock::tenantChangeBesideAHeldLock_data()
{
    addLockRows();
}

void TestMeteredLock::tenantChangeBesideAHeldLock()
{
    QFETCH(bool, release);
    FrmMove d;
    d.m_iCCode = 10;
    d.DispCustom(10);
    QVERIFY(showActive(&d));
    d.optUnCost[0]->click();
    d.optVolume[1]->click();
    d.cmbVolume->setListIndex(1);
    const QString stored = billsAndCollections();
    m_env->prompt.clear();
    std::optional<HeldLock> lock(std::in_place, m_env->dbFile());
    QVERIFY(lock->held());
    if (release)
        m_env->prompt.onMessage = [&](const PromptRequest &) { lock.reset(); };
    QTest::keyClick(&d, Qt::Key_F2);
    settle();
    m_env->prompt.onMessage = nullptr;
    lock.reset();
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(billsAndCollections(), stored);
    QCOMPARE(d.pnlName[1]->text(), QStringLiteral("16,000"));
    QCOMPARE(d.htField[0]->Text(), QStringLiteral("16000"));
    QCOMPARE(d.htField[1]->Text(), QStringLiteral("0"));
    QVERIFY(d.isVisible());
    // Once the other workstation is done, the same F2 settles.
    m_env->prompt.clear();
    QTest::keyClick(&d, Qt::Key_F2);
    QCOMPARE(m_env->prompt.texts(), QStringList());
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("0"));
}

// "세입자 변경" for 가나식당, settling its 16,000, when its balance cannot
// be read (the collections are refused) as the dialog opens or as F2
// stores: the read's box alone, nothing stored, and no balance other than
// the one read is shown or settled. Once it reads, F2 settles.
void TestMeteredLock::tenantWithBalanceUnread_data()
{
    QTest::addColumn<bool>("atOpening");
    QTest::newRow("unread as the dialog opens") << true;
    QTest::newRow("unread as F2 stores") << false;
}

void TestMeteredLock::tenantWithBalanceUnread()
{
    QFETCH(bool, atOpening);
    const QString stored = billsAndCollections();
    g_deniedTable = "vincost";
    FrmMove d;
    d.m_iCCode = 10;
    if (atOpening)
        sqlite3_set_authorizer(SqlStatements::handle(), denyTable, nullptr);
    d.DispCustom(10);
    QVERIFY(showActive(&d));
    d.optUnCost[0]->click();
    const QString owed = atOpening ? QString() : QStringLiteral("16,000");
    QCOMPARE(d.pnlName[1]->text(), owed);
    m_env->prompt.clear();
    sqlite3_set_authorizer(SqlStatements::handle(), denyTable, nullptr);
    QTest::keyClick(&d, Qt::Key_F2);
    sqlite3_set_authorizer(SqlStatements::handle(), nullptr, nullptr);
    QCOMPARE(m_env->prompt.shown.size(), 1);
    QCOMPARE(billsAndCollections(), stored);
    QCOMPARE(d.pnlName[1]->text(), owed);
    QVERIFY(d.isVisible());
    // Read at last: the first F2 after an unread opening shows the balance
    // and stores nothing; the next settles it.
    m_env->prompt.clear();
    if (atOpening) {
        QTest::keyClick(&d, Qt::Key_F2);
        QCOMPARE(billsAndCollections(), stored);
        QCOMPARE(d.pnlName[1]->text(), QStringLiteral("16,000"));
    }
    QTest::keyClick(&d, Qt::Key_F2);
    QCOMPARE(m_env->prompt.texts(), QStringList());
    QCOMPARE(GetVolumeUnCost(10).value().balance.toText(0), QStringLiteral("0"));
}

void TestMeteredLock::tenantDerivedFromAnAmountBeyondTheLimit_data()
{
    addBeyondLimitRows();
}

void TestMeteredLock::tenantDerivedFromAnAmountBeyondTheLimit()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    FrmMove d;
    d.m_iCCode = 10;
    d.DispCustom(10);
    QVERIFY(showActive(&d));
    d.optUnCost[0]->click();
    typeInto(d.htField[box], typed);
    d.htField[1 - box]->setFocus();
    QCOMPARE(d.htField[1 - box]->Text(), QString());
    // F2 refuses the amount beyond the limit and stores nothing.
    QTest::keyClick(&d, Qt::Key_F2);
    QCOMPARE(m_env->prompt.lastText(), Money::limitText());
    QCOMPARE(CountRows(QStringLiteral("vincost"), QStringLiteral("f_staff = '00'")).value(), 0L);
}

QTEST_MAIN(TestMeteredLock)
#include "tst_meteredlock.moc"
