// Caller numbers as the office meets them: routed into the sale entry or the
// waiting list, pulled when a new partner starts, logged; the waiting list
// and the call log windows; the caller-ID menus, the test input and the port
// dialog.
#include "../trade/TradeFixture.h"
#include "ListDriver.h"

#include "data/AppState.h"
#include "platform/SettingsStore.h"
#include "reports/FrmSaleList.h"
#include "shell/FrmMain.h"
#include "telephony/CallerIdDevice.h"
#include "telephony/FrmSeeIDOptions.h"
#include "telephony/FrmSeeIDStanbyList.h"
#include "telephony/modSeeID.h"

#include "controls/HCCombo.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace
{
// Partner 11's dashed number is the one the routing tests ring; partner 12's number uses blanks
// instead of dashes and must still be taken whole from the waiting list.
const char *kRows = R"(
INSERT INTO custom (code, company, tel1, f_staff) VALUES
  (10, '가나상사', '02-111-2222', '01'),
  (11, '다라식당', '02-555-6666', '02'),
  (12, '빈칸식당', '031 777 1234', '02');
)";

// A box that opens whatever port it is given and places what a test says.
class FakeBox : public CallerIdDevice
{
public:
    // Every FakeBox whose open succeeded, across all instances; the tests count it to see how many
    // ports the program opened and whether closing the main window closed them.
    static inline QList<FakeBox *> open_;
    bool open(int port) override
    {
        // Port 99 is the one port that fails to open.
        m_open = port != 99;
        if (m_open)
            open_.append(this);
        return m_open;
    }
    void close() override
    {
        m_open = false;
        open_.removeAll(this);
    }
    bool isOpen() const override { return m_open; }
    // A box deleted without close() is still taken out of open_, so the list never holds a deleted
    // box.
    ~FakeBox() override { open_.removeAll(this); }
    // Emits the device's number signal as a real box would, with "1" as the second argument like
    // the direct calls in these tests.
    void ring(const QString &number) { emit this->number(number, QStringLiteral("1")); }

private:
    bool m_open = false;
};

// Each row goes through StandbyNumber, so comparisons use the number it gives rather than the
// row's whole text.
QStringList waiting()
{
    QStringList out;
    QListWidget *list = FrmSeeIDStanbyList::instance()->List1;
    for (int i = 0; i < list->count(); ++i)
        out << StandbyNumber(list->item(i)->text());
    return out;
}

QStringList logLines()
{
    // Empty lines are skipped, so a trailing line break adds no entry.
    return FrmSeeidList::instance()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The suffix the log adds to each number under TestEnv's fixed clock of 2026-12-14 10:00.
const QString kStamp = QStringLiteral(" [26. 12. 14. 오전 10:00]");
} // namespace

class TestSeeID : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void routing_data();
    void routing();
    void pulls();
    void waitingList();
    void callLog();
    void positionAtShutdown_data();
    void positionAtShutdown();
    void switchAcrossRestart();
    void testInput_data();
    void testInput();
    void portDialog();

private:
    FrmTrade *openSale(int mode = 1);
    TestEnv *m_env = nullptr;
};

void TestSeeID::init()
{
    // Each test function gets a fresh environment holding the three partners; every caller-ID
    // device the program makes is a FakeBox, whatever the two factory arguments are.
    m_env = new TestEnv;
    loadTradeFixture(*m_env, kRows);
    installFakeLookups();
    SetCallerIdDeviceFactory([](int, int) -> CallerIdDevice * { return new FakeBox; });
}

void TestSeeID::cleanup()
{
    // The windows are closed before the factory is reset and the environment deleted, so their
    // teardown still runs against the fakes and the database.
    closeTradeWindow();
    closeMainQuietly();
    FrmSeeIDStanbyList::closeForGood();
    SetCallerIdDeviceFactory(nullptr);
    removeFakeLookups();
    SetTradeHooks({});
    delete m_env;
}

FrmTrade *TestSeeID::openSale(int mode)
{
    if (!runMainMenu(mode ? QStringLiteral("mnuSale") : QStringLiteral("mnuBuy")))
        return nullptr;
    FrmTrade *w = FrmTrade::instance();
    w->spList->setFocus();
    // Column 2 of the last row is the partner cell of the new entry, where a routed number is
    // placed.
    w->spList->SetActiveCell(2, w->spList->MaxRows());
    return w;
}

void TestSeeID::routing_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("placed");
    // Only this row expects the number placed in the sale entry; in every other state it must wait
    // in the list.
    QTest::newRow("empty partner cell of the sale entry") << QStringLiteral("ready") << true;
    QTest::newRow("partner cell filled") << QStringLiteral("filled") << false;
    QTest::newRow("another column") << QStringLiteral("column") << false;
    QTest::newRow("purchase entry") << QStringLiteral("purchase") << false;
    QTest::newRow("another child window") << QStringLiteral("child") << false;
    QTest::newRow("the waiting list active") << QStringLiteral("waiting") << false;
}

void TestSeeID::routing()
{
    QFETCH(QString, state);
    QFETCH(bool, placed);
    FrmTrade *w = openSale(state == QLatin1String("purchase") ? 0 : 1);
    QVERIFY(w);
    const int entry = w->spList->MaxRows();
    if (state == QLatin1String("filled")) {
        // Row 1 then holds a sale for partner 10, so the partner cell the cursor is put on is
        // already filled.
        QVERIFY(ExecSQL(QStringLiteral("INSERT INTO sale (sdate, f_custom, ikind, f_progas, "
                                       "f_staff) VALUES ('2026-12-14', 10, 0, 5, '01')")) == 1);
        w->InitControl(1);
        w->spList->SetActiveCell(2, 1);
    } else if (state == QLatin1String("column")) {
        w->spList->SetActiveCell(3, entry);
    } else if (state == QLatin1String("child")) {
        QVERIFY(runMainMenu(QStringLiteral("mnuSaleList")));
    } else if (state == QLatin1String("waiting")) {
        QVERIFY(showActive(FrmSeeIDStanbyList::instance()));
    }
    // Each call adds exactly one log line, whether the number is placed or left waiting.
    const int logBefore = int(logLines().size());
    InputFromSeeID(QStringLiteral("02-555-6666"), QStringLiteral("1"), true);
    QCOMPARE(logLines().size(), logBefore + 1);
    QCOMPARE(logLines().last(), QStringLiteral("02-555-6666") + kStamp);
    QCOMPARE(waiting(), placed ? QStringList() : QStringList{QStringLiteral("02-555-6666")});
    if (placed) {
        // When placed, partner 11 is found by its number, its name lands in column 2 and the
        // cursor moves on to column 3.
        QCOMPARE(w->m_lPartnerCode, qint64(11));
        QCOMPARE(w->spList->ActiveCol(), 3);
        QCOMPARE(cell(w, 2, w->spList->ActiveRow()), QStringLiteral("다라식당"));
    }
}

void TestSeeID::pulls()
{
    // Two calls while the sale entry is busy, one with blanks.
    AddStandbyTelNo(QStringLiteral("02-555-6666"));
    AddStandbyTelNo(QStringLiteral("031 777 1234"));
    // The purchase entry leaves them waiting.
    FrmTrade *w = openSale(0);
    QVERIFY(w);
    QCOMPARE(waiting().size(), 2);
    // New partners in the sale entry take the oldest, then the next, whole.
    w->InitControl(1);
    // Each move to the partner cell of the last row pulls one waiting number; the loop makes at
    // most two moves and stops once the list is empty.
    for (int i = 0; i < 2 && !waiting().isEmpty(); ++i)
        w->spList->SetActiveCell(2, w->spList->MaxRows());
    QVERIFY(waiting().isEmpty());
    Recordset rs;
    // Two sales were written, in the order the numbers waited: partner 11 first, then partner 12.
    QCOMPARE(OpenRecordset(rs, QStringLiteral("SELECT f_custom FROM sale ORDER BY code")).value(),
             2);
    QCOMPARE(rs.value(0, 0).toLongLong(), qint64(11));
    QCOMPARE(rs.value(1, 0).toLongLong(), qint64(12));
    // An empty queue: only the log line.
    w->spList->SetActiveCell(2, w->spList->MaxRows());
    // The line is the stamp alone, with its leading space, because no number was pulled.
    QCOMPARE(logLines().last(), kStamp.mid(0));
    // A box that reports no number places and keeps nothing.
    const int lines = int(logLines().size());
    // A number of blanks only adds nothing to the list and no line to the log.
    InputFromSeeID(QStringLiteral("  "), QStringLiteral("1"), true);
    QVERIFY(waiting().isEmpty());
    QCOMPARE(logLines().size(), lines);
}

void TestSeeID::waitingList()
{
    for (const char *n : {"1", "2", "3"})
        AddStandbyTelNo(QString::fromLatin1(n));
    FrmSeeIDStanbyList *list = FrmSeeIDStanbyList::instance();
    QVERIFY(showActive(list));
    // Deleting with nothing selected only shows the prompt; all three numbers stay.
    list->btnDel->click();
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("삭제할 항목을 선택해 주세요."));
    QCOMPARE(waiting().size(), 3);
    list->List1->item(0)->setSelected(true);
    // Selecting the first and third rows deletes both at once, leaving "2".
    list->List1->item(2)->setSelected(true);
    list->btnDel->click();
    QCOMPARE(waiting(), QStringList{QStringLiteral("2")});
    // Closed by the user it only hides; a call refused meanwhile is there
    // when it shows again.
    list->close();
    QVERIFY(FrmSeeIDStanbyList::exists());
    QVERIFY(!list->isVisible());
    InputFromSeeID(QStringLiteral("4"), QStringLiteral("1"), true);
    QVERIFY(showActive(FrmSeeIDStanbyList::instance()));
    QCOMPARE(waiting(), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
    list->btnAllDel->click();
    QVERIFY(waiting().isEmpty());
    // After delete-all, PopStandbyTelNo gives a null string, so the store behind the list is empty
    // too.
    QCOMPARE(PopStandbyTelNo(), QString());
}

void TestSeeID::callLog()
{
    FrmSeeidList *log = FrmSeeidList::instance();
    log->AddMsg(QStringLiteral("첫째"));
    log->AddMsg(QStringLiteral("둘째"));
    // The user selects part of the log; a new line still goes at its end.
    QTextCursor c = log->txtMsg->textCursor();
    c.setPosition(0);
    // Selects the first two characters, which are the whole first line.
    c.setPosition(2, QTextCursor::KeepAnchor);
    log->txtMsg->setTextCursor(c);
    InputFromSeeIDQue(QStringLiteral("5"));
    QCOMPARE(logLines(), (QStringList{QStringLiteral("첫째"), QStringLiteral("둘째"),
                                      QStringLiteral("5") + kStamp}));
    // The user's selection is still there after the new line is added.
    QCOMPARE(log->txtMsg->textCursor().selectedText(), QStringLiteral("첫째"));
}

void TestSeeID::positionAtShutdown_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<QString>("stored");
    QTest::newRow("shown") << false << QStringLiteral("stored");
    QTest::newRow("minimised") << true << QStringLiteral("-1");
}

void TestSeeID::positionAtShutdown()
{
    QFETCH(bool, minimised);
    QFETCH(QString, stored);
    FrmSeeIDStanbyList *list = FrmSeeIDStanbyList::instance();
    list->move(300, 200);
    list->show();
    if (minimised)
        list->showMinimized();
    FrmSeeidList::instance()->show();
    // Closes both the waiting list and the call log, as the next two checks show.
    FrmSeeIDStanbyList::closeForGood();
    QVERIFY(!FrmSeeIDStanbyList::exists());
    QVERIFY(!FrmSeeidList::exists());
    const QString x = GetSetting(g_sAppTitle, QStringLiteral("환경설정"),
                                 QStringLiteral("발신번호대기창x"), QStringLiteral("-1"));
    if (stored == QLatin1String("-1"))
        QCOMPARE(x, stored);
    else
        QVERIFY(x.toInt() > 0);
}

void TestSeeID::switchAcrossRestart()
{
    FrmMain *main = FrmMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(g_bSeeIDEnabled);
    QAction *use = main->menuItem(QStringLiteral("mnu_SeeIDEnabled"));
    QVERIFY(use->isEnabled());
    QVERIFY(!use->isChecked());
    QVERIFY(FakeBox::open_.isEmpty());
    use->trigger();
    // Turning the feature on opens two boxes at once, and the SeeIDUse setting is written straight
    // away.
    QCOMPARE(FakeBox::open_.size(), 2);
    // The state image index is 4 while the boxes are open and 3 after the feature is turned off.
    QCOMPARE(main->seeIDStateImage(), 4);
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Registration"), QStringLiteral("SeeIDUse")),
             QStringLiteral("1"));
    // A call from the box reaches the waiting list.
    FakeBox::open_.first()->ring(QStringLiteral("02-999"));
    QCOMPARE(waiting(), QStringList{QStringLiteral("02-999")});

    // Restarted, the box opens again as the main window shows.
    closeMainQuietly();
    QVERIFY(FakeBox::open_.isEmpty());
    main = FrmMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    use = main->menuItem(QStringLiteral("mnu_SeeIDEnabled"));
    QVERIFY(use->isChecked());
    QCOMPARE(FakeBox::open_.size(), 2);
    use->trigger();
    QVERIFY(FakeBox::open_.isEmpty());
    QCOMPARE(main->seeIDStateImage(), 3);
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Registration"), QStringLiteral("SeeIDUse")),
             QStringLiteral("0"));
}

void TestSeeID::testInput_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("queued");
    QTest::newRow("a number") << true << QStringLiteral("0311234567")
                              << QStringList{QStringLiteral("0311234567")};
    // A null answer is not queued, so the input box gets the null string of an empty queue; an
    // empty string is queued as a real but empty answer.
    QTest::newRow("cancelled") << true << QString() << QStringList();
    QTest::newRow("left empty") << true << QStringLiteral("") << QStringList();
    QTest::newRow("feature unavailable") << false << QStringLiteral("0311234567") << QStringList();
}

void TestSeeID::testInput()
{
    QFETCH(bool, enabled);
    QFETCH(QString, answer);
    QFETCH(QStringList, queued);
    FrmMain *main = FrmMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    g_bSeeIDEnabled = enabled;
    // Only a non-null answer is queued, which keeps the cancel row and the left-empty row apart.
    if (!answer.isNull())
        m_env->prompt.inputs.enqueue(answer);
    // A double-click on the user-name panel asks for a test number through the input box.
    QTest::mouseDClick(main->pnlUserName(), Qt::LeftButton);
    QCOMPARE(waiting(), queued);
    // One log line is expected for each number that reached the waiting list.
    QCOMPARE(logLines().size(), queued.size());
    // The answer stays queued only in the disabled row, which shows the input box was never asked
    // for.
    QCOMPARE(m_env->prompt.inputs.isEmpty(), enabled || answer.isNull());
}

void TestSeeID::portDialog()
{
    // Kind 7 has no radio button; the dialog is expected to open on the first kind.
    SaveSetting(g_sAppTitle, QStringLiteral("환경설정"), QStringLiteral("SeeIDType"),
                QStringLiteral("7"));
    FrmMain *main = FrmMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    bool shown = false;
    // The handler is registered before the menu is triggered, because the dialog is modal and the
    // trigger returns only after it closes.
    onModal<FrmSeeIDOptions>(this, [&](FrmSeeIDOptions *d) {
        shown = true;
        // A kind out of range opens on the first kind; the ports as stored.
        QVERIFY(d->optPort[0]->isChecked());
        QCOMPARE(d->cmbCIDPortNo[0]->currentText(), QStringLiteral("1"));
        QCOMPARE(d->cmbCIDPortNo[1]->currentText(), QStringLiteral("2"));
        // The first port takes the list's first entry and the second a text that is not a port
        // number; both are expected to be stored as 0.
        d->cmbCIDPortNo[0]->setListIndex(0);
        d->cmbCIDPortNo[1]->setEditText(QStringLiteral("COM3"));
        // The third kind is stored as SeeIDType 2, its zero-based index.
        d->optPort[2]->click();
        // Only the client box is ticked, so RemoteCIDCli becomes 1 while RemoteCIDSvr stays 0.
        d->chkRemoteCID[1]->click();
        d->cmdOK->click();
    });
    main->menuItem(QStringLiteral("mnu_SeeIDComPort"))->trigger();
    QVERIFY(shown);
    auto env = [](const QString &key) {
        return GetSetting(g_sAppTitle, QStringLiteral("환경설정"), key);
    };
    QCOMPARE(env(QStringLiteral("OpenSeeIDPort1")), QStringLiteral("0"));
    QCOMPARE(env(QStringLiteral("OpenSeeIDPort2")), QStringLiteral("0"));
    QCOMPARE(env(QStringLiteral("SeeIDType")), QStringLiteral("2"));
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("RemoteCIDSvr")),
             QStringLiteral("0"));
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("RemoteCIDCli")),
             QStringLiteral("1"));
    // Changing the kind makes the dialog ask for a restart once OK is pressed.
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("발신기TYPE을 바꾸셨다면 프로그램을 다시 시작해 주십시요"));
}

QTEST_MAIN(TestSeeID)
#include "tst_seeid.moc"
