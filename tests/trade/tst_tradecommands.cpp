// The trade window's buttons and keys used as a user uses them: delete with
// and without document marks (also when another workstation got there first),
// day steps and the calendar, the partner search, list again, the hand-offs to
// other parts' windows, the export, and the real partner and product lookups
// driven through the grid.
#include "TradeFixture.h"

#include "controls/FrmCalendar.h"
#include "controls/HCText.h"
#include "controls/modDate.h"
#include "customers/FrmCusSerch.h"
#include "customers/modCustomerLookups.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"
#include "registers/modRegisterLookup.h"
#include "shell/FrmOptions.h"
#include "shell/ShellHooks.h"
#include "trade/FrmInCost.h"
#include "trade/FrmMemo.h"
#include "trade/FrmTradeTerm.h"
#include "trade/TradeHooks.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <optional>

#include "HeldLock.h"

namespace
{
const char *kFixture = R"(
INSERT INTO custom (code, mcode, company, tel1, add1, bigo, outcost, f_staff, volume, iselect) VALUES
  (10, 'C010', '가나상사', '02-111-2222', '서울시', '오전배달', 1000, '01', 0, 2),
  (11, 'C011', '다라식당', '02-555-6666', '', '', 0, '02', 0, 2);
INSERT INTO progas (code, f_group, sname, isize, iea, incost, outcost, gubun) VALUES
  (6, 3, '조정기', '', '개', 8000, 12000, 1);
INSERT INTO sale (code, sdate, f_custom, ikind, f_progas, basecost, icount, tcost, incost, uncost,
                  f_staff, taxlist, salelist) VALUES
  (100, '2026-12-14', 10, 0, 5, 20000, 2, 40000, 30000, 10000, '01', '', ''),
  (101, '2026-12-14', 10, 0, 5, 20000, 1, 20000, 0, 20000, '01', 'T-1', ''),
  (102, '2026-12-14', 11, 0, 5, 20000, 1, 20000, 0, 20000, '02', '', 'S-1'),
  (103, '2026-12-13', 11, 0, 5, 20000, 3, 60000, 0, 60000, '02', '', ''),
  (104, '2025-12-31', 10, 0, 5, 20000, 1, 20000, 0, 20000, '01', '', '');
INSERT INTO buy (code, sdate, f_buystation, ikind, f_progas, basecost, icount, tcost, incost,
                 uncost, f_staff) VALUES
  (200, '2026-12-14', 20, 0, 5, 15000, 10, 150000, 100000, 50000, '02');
)";

const QString kPlainQuestion = QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?");
const QString kMarkedQuestion =
    QStringLiteral("선택된 자료에 거래명세표 또는 세금계산서 발행내역이 있습니다.   \r\n\r\n"
                   " 그래도 삭제 하시겠습니까?   ");

QByteArray zipPart(const QString &file, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    unzip.waitForFinished(30000);
    return unzip.readAllStandardOutput();
}
} // namespace

class TestTradeCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deleteRow_data();
    void deleteRow();
    void daySteps_data();
    void daySteps();
    void calendar_data();
    void calendar();
    void partnerSearch_data();
    void partnerSearch();
    void listAgain();
    void typedCellSavedBeforeCommand_data();
    void typedCellSavedBeforeCommand();
    void workLists();
    void otherWindows();
    void exportWorkbook();
    void realLookupsThroughTheGrid();
    void contextKeptBesideAHeldLock_data();
    void contextKeptBesideAHeldLock();
    void refusedSwitchKeepsPartnerBox();
    void partnerSearchBesideAHeldLock_data();
    void partnerSearchBesideAHeldLock();
    void rowWritesBesideAHeldLock_data();
    void rowWritesBesideAHeldLock();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestTradeCommands::initTestCase()
{
    InstallCustomerLookups();
    InstallRegisterLookups();
}

void TestTradeCommands::init()
{
    m_env = std::make_unique<TestEnv>();
    loadTradeFixture(*m_env, kFixture);
    g_iTradeTerm = 0;
    g_iAutoInCost = 0;
    g_iNextCursor = 0;
    g_lAmountDecimals = 0;
}

void TestTradeCommands::cleanup()
{
    closeTradeWindow();
    SetTradeHooks({});
    g_bSeeIDEnabled = false;
    m_env.reset();
}

void TestTradeCommands::deleteRow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("code"); // 0: the entry row
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("elsewhere"); // statement of another workstation meanwhile
    QTest::addColumn<QString>("question");  // "" when none is asked
    QTest::addColumn<bool>("deleted");

    QTest::newRow("entry row") << 1 << qint64(0) << 0 << QString() << QString() << false;
    QTest::newRow("plain row, No keeps it")
        << 1 << qint64(100) << int(vbNo) << QString() << kPlainQuestion << false;
    QTest::newRow("plain row, Yes deletes it")
        << 1 << qint64(100) << int(vbYes) << QString() << kPlainQuestion << true;
    QTest::newRow("tax invoice mark, No keeps it")
        << 1 << qint64(101) << int(vbNo) << QString() << kMarkedQuestion << false;
    QTest::newRow("statement mark, Yes deletes it")
        << 1 << qint64(102) << int(vbYes) << QString() << kMarkedQuestion << true;
    QTest::newRow("purchase row") << 0 << qint64(200) << int(vbYes) << QString() << kPlainQuestion
                                  << true;
    QTest::newRow("marked elsewhere after the plain question")
        << 1 << qint64(100) << int(vbYes)
        << QStringLiteral("UPDATE sale SET taxlist = 'T-9' WHERE code = 100") << kPlainQuestion
        << false;
    QTest::newRow("deleted elsewhere after the question")
        << 1 << qint64(100) << int(vbYes) << QStringLiteral("DELETE FROM sale WHERE code = 100")
        << kPlainQuestion << false;
}

void TestTradeCommands::deleteRow()
{
    QFETCH(int, mode);
    QFETCH(qint64, code);
    QFETCH(int, answer);
    QFETCH(QString, elsewhere);
    QFETCH(QString, question);
    QFETCH(bool, deleted);

    FrmTrade *w = openTradeWindow(mode);
    QVERIFY(w);
    const QString table = TradeTable(mode);
    const long before = CountRows(table).value();
    const int rowsBefore = w->spList->MaxRows();
    const int row = code == 0 ? w->spList->MaxRows() : rowOf(w, code);
    QVERIFY(row > 0);
    const qint64 partner = cell(w, 14, row).toLongLong();
    w->spList->SetActiveCell(3, row);

    ScriptedPrompt &prompt = m_env->prompt;
    prompt.clear();
    if (answer != 0)
        prompt.answers.enqueue(answer);
    const QString file = m_env->dbFile();
    if (!elsewhere.isEmpty()) {
        prompt.onMessage = [file, elsewhere](const PromptRequest &r) {
            if (r.buttons == PromptButtons::YesNo)
                execElsewhere(file, elsewhere);
        };
    }
    key(Qt::Key_F4);
    prompt.onMessage = nullptr;

    if (code == 0) {
        QCOMPARE(prompt.texts(), QStringList{QStringLiteral("삭제할 자료를 선택하세요.")});
        QCOMPARE(CountRows(table).value(), before);
        return;
    }
    QVERIFY(!prompt.shown.isEmpty());
    const PromptRequest &asked = prompt.shown.first().request;
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.title, QStringLiteral("삭제"));
    QCOMPARE(asked.defaultAnswer, int(vbNo));

    const bool stored = CountRows(table, QStringLiteral("code = ?"), {code}).value() == 1;
    QCOMPARE(stored, !deleted && !elsewhere.startsWith(QLatin1String("DELETE")));
    if (deleted) {
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.notices, QStringList{QStringLiteral("자료를 삭제하였습니다.")});
        QCOMPARE(w->spList->MaxRows(), rowsBefore - 1);
        QCOMPARE(rowOf(w, code), -1);
        // The entry row stays last with its day.
        QCOMPARE(cell(w, 13, w->spList->MaxRows()), QString());
        QCOMPARE(cell(w, 1, w->spList->MaxRows()), QStringLiteral("26-12-14"));
    } else {
        QCOMPARE(w->spList->MaxRows(), rowsBefore);
        QCOMPARE(rowOf(w, code), row);
        if (!elsewhere.isEmpty()) {
            QCOMPARE(prompt.lastText(), QStringLiteral("코드[%1]에 해당하는 자료를 삭제할 수 "
                                                       "없습니다.")
                                            .arg(code));
        } else {
            QCOMPARE(prompt.shown.size(), 1);
        }
    }
    // The panel shows the partner's balance as stored now.
    if (answer == vbYes)
        QCOMPARE(w->pnlName[1]->text(), PartnerBalance(mode, partner).value().toGrouped(0));
}

void TestTradeCommands::daySteps_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("partnerListed");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("codes");
    QTest::newRow("back over a month end")
        << QDate(2010, 3, 1) << 0 << false << QStringLiteral("2010-02-28") << QString();
    QTest::newRow("forward over a year end")
        << QDate(2010, 12, 31) << 1 << false << QStringLiteral("2011-01-01") << QString();
    QTest::newRow("back onto a day with rows")
        << QDate(2026, 12, 15) << 0 << false << QStringLiteral("2026-12-14")
        << QStringLiteral("100 101 102");
    QTest::newRow("forward onto a day with rows")
        << QDate(2026, 12, 12) << 1 << false << QStringLiteral("2026-12-13")
        << QStringLiteral("103");
    // While a partner is listed the day only dates the entry row.
    QTest::newRow("partner listed")
        << QDate(2026, 12, 14) << 1 << true << QStringLiteral("2026-12-15")
        << QStringLiteral("104 100 101");
}

void TestTradeCommands::daySteps()
{
    QFETCH(QDate, today);
    QFETCH(int, button);
    QFETCH(bool, partnerListed);
    QFETCH(QString, day);
    QFETCH(QString, codes);
    m_env->setToday(today);
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    QCOMPARE(w->btnDate->text(), DateText(today));
    if (partnerListed) {
        typeOver(w->htData, QStringLiteral("가나"));
        QTest::keyClick(w->htData, Qt::Key_Return);
        QCOMPARE(w->m_lPartnerCode, qint64(10));
    }
    QTest::mouseClick(w->btnVector[button], Qt::LeftButton);
    QCOMPARE(w->btnDate->text(), day);
    QCOMPARE(listedCodes(w), codes);
    QCOMPARE(cell(w, 1, w->spList->MaxRows()), day.mid(2));
    QCOMPARE(w->spList->ActiveCol(), 2);
    QCOMPARE(w->spList->ActiveRow(), w->spList->MaxRows());
}

void TestTradeCommands::calendar_data()
{
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("codes");
    QTest::newRow("a day chosen") << true << QStringLiteral("2026-12-13") << QStringLiteral("103");
    QTest::newRow("closed without a choice")
        << false << QStringLiteral("2026-12-14") << QStringLiteral("100 101 102");
}

void TestTradeCommands::calendar()
{
    QFETCH(bool, choose);
    QFETCH(QString, day);
    QFETCH(QString, codes);
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    // A row changed elsewhere shows: the list is loaded again either way.
    QVERIFY(ExecSQL(QStringLiteral("UPDATE sale SET bigo = '새로' WHERE code IN (100, 103)")) == 2);
    QPoint placed;
    QString shown;
    onModal<FrmCalendar>(this, [&](FrmCalendar *cal) {
        placed = cal->pos();
        shown = DateText(cal->MonthView1()->selectedDate());
        // The days are a table in the calendar: a step left and Enter.
        auto *days = cal->MonthView1()->findChild<QAbstractItemView *>();
        if (choose && days) {
            QTest::keyClick(days, Qt::Key_Left);
            QTest::keyClick(days, Qt::Key_Return);
        } else {
            QTest::keyClick(cal, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(w->btnDate, Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("2026-12-14"));
    // Opened with its corner at the bottom-left corner of the date button.
    QCOMPARE(placed, w->btnDate->mapToGlobal(QPoint(0, w->btnDate->height())));
    QCOMPARE(w->btnDate->text(), day);
    QCOMPARE(listedCodes(w), codes);
    QCOMPARE(cell(w, 12, 1), QStringLiteral("새로"));
}

void TestTradeCommands::partnerSearch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name"); // partner box afterwards
    QTest::addColumn<qint64>("partner");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("message");
    QTest::newRow("one match lists its history")
        << 1 << QStringLiteral("가나") << QStringLiteral("가나상사") << qint64(10)
        << QStringLiteral("104 100 101") << QString();
    QTest::newRow("no match keeps the day")
        << 1 << QStringLiteral("없는집") << QString() << qint64(0) << QStringLiteral("100 101 102")
        << QStringLiteral("등록된 거래처가 아닙니다.  ");
    // Several partners: the search window offers them all; closed without a
    // choice nothing changes and nothing is said.
    QTest::newRow("empty box, picker closed")
        << 1 << QString() << QString() << qint64(0) << QStringLiteral("100 101 102") << QString();
    QTest::newRow("purchase mode searches suppliers")
        << 0 << QStringLiteral("대한") << QStringLiteral("대한가스") << qint64(20)
        << QStringLiteral("200") << QString();
}

void TestTradeCommands::partnerSearch()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(qint64, partner);
    QFETCH(QString, codes);
    QFETCH(QString, message);
    FrmTrade *w = openTradeWindow(mode);
    QVERIFY(w);
    bool pickerShown = false;
    if (typed.isEmpty()) {
        onModal<FrmCusSerch>(this, [&](FrmCusSerch *picker) {
            pickerShown = picker->spList->MaxRows() == 2;
            picker->reject();
        });
    }
    typeOver(w->htData, typed);
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(pickerShown, typed.isEmpty());
    QCOMPARE(w->htData->Text(), name);
    QCOMPARE(w->htData->Tag(), QString::number(partner));
    QCOMPARE(w->m_lPartnerCode, partner);
    QCOMPARE(listedCodes(w), codes);
    QCOMPARE(m_env->prompt.lastText(), message);
    if (!message.isEmpty())
        QCOMPARE(m_env->prompt.shown.last().request.icon, PromptIcon::None);

    // The lookup button does the same as Enter.
    if (partner != 0) {
        w->htData->setText(typed);
        QTest::mouseClick(w->btnCharge, Qt::LeftButton);
        QCOMPARE(w->m_lPartnerCode, partner);
    }
}

// F5 lists the partner of the partner box, or the day once the box was
// emptied and left.
void TestTradeCommands::listAgain()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    typeOver(w->htData, QStringLiteral("다라"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(listedCodes(w), QStringLiteral("103 102"));
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO sale (code, sdate, f_custom, f_progas, f_staff) "
                                   "VALUES (105, '2026-11-01', 11, 5, '02')")) == 1);
    key(Qt::Key_F5);
    QCOMPARE(listedCodes(w), QStringLiteral("105 103 102"));
    QCOMPARE(w->spList->ActiveCol(), 2);
    QCOMPARE(w->spList->ActiveRow(), w->spList->MaxRows());

    typeOver(w->htData, QString());
    w->spList->setFocus();
    key(Qt::Key_F5);
    QCOMPARE(w->m_lPartnerCode, qint64(0));
    QCOMPARE(listedCodes(w), QStringLiteral("100 101 102"));
    QTest::mouseClick(w->btnQuery, Qt::LeftButton);
    QCOMPARE(listedCodes(w), QStringLiteral("100 101 102"));
}

void TestTradeCommands::typedCellSavedBeforeCommand_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F5") << int(Qt::Key_F5);
    QTest::newRow("F2") << int(Qt::Key_F2);
}

// A price typed and a command key pressed without Enter: the price is saved
// (and worked out) before the command acts.
void TestTradeCommands::typedCellSavedBeforeCommand()
{
    QFETCH(int, key);
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    w->spList->SetActiveCell(5, 1);
    QVERIFY(w->spList->EditMode());
    typeHere(QStringLiteral("25000"));
    bool dialog = false;
    if (key == Qt::Key_F2)
        onModal<FrmInCost>(this, [&](FrmInCost *d) {
            dialog = true;
            d->reject();
        });
    ::key(Qt::Key(key));
    QCOMPARE(dialog, key == Qt::Key_F2);
    QCOMPARE(GetValue(QStringLiteral("SELECT basecost || '|' || tcost FROM sale WHERE code = 100"))
                 .value()
                 .toString(),
             QStringLiteral("25000.0|50000.0"));
    QCOMPARE(cell(w, 5, rowOf(w, 100)), QStringLiteral("25000"));
    QCOMPARE(cell(w, 7, rowOf(w, 100)), QStringLiteral("50000"));
    // After the payment dialog the cursor waits in the partner cell of the
    // entry row.
    QCOMPARE(w->spList->ActiveCol(), 2);
    QCOMPARE(w->spList->ActiveRow(), w->spList->MaxRows());
}

// F7 and F10 hand the row partner to the tax-invoice and statement work
// lists: the active row's, the row above the entry row's, none with only the
// entry row; nothing in purchase mode or while no work list is installed.
void TestTradeCommands::workLists()
{
    QStringList handed;
    auto record = [&handed](const QString &what) {
        return [&handed, what](const QString &name, qint64 code) {
            handed << what + QLatin1Char(':') + name + QLatin1Char('/') + QString::number(code);
        };
    };
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    QVERIFY(!w->btnCount->isEnabled() && !w->btnReceipt->isEnabled());
    QVERIFY(!w->btnSafeList->isEnabled() && !w->btnCIDList->isEnabled());
    key(Qt::Key_F7);
    key(Qt::Key_F10);
    QVERIFY(handed.isEmpty());

    int safety = 0, waiting = 0;
    TradeHooks hooks;
    hooks.taxInvoiceList = record(QStringLiteral("tax"));
    hooks.statementList = record(QStringLiteral("statement"));
    hooks.safetyRegister = [&safety] { ++safety; };
    hooks.callerWaitingList = [&waiting] { ++waiting; };
    SetTradeHooks(hooks);
    QVERIFY(w->btnCount->isEnabled() && w->btnReceipt->isEnabled());
    QVERIFY(w->btnSafeList->isEnabled());
    QVERIFY(!w->btnCIDList->isEnabled()); // no caller-ID box
    g_bSeeIDEnabled = true;
    w->InitControl(1);
    QVERIFY(w->btnCIDList->isEnabled());

    w->spList->SetActiveCell(3, rowOf(w, 102));
    key(Qt::Key_F7);
    w->spList->SetActiveCell(2, w->spList->MaxRows());
    key(Qt::Key_F10);
    QTest::mouseClick(w->btnCount, Qt::LeftButton);
    QCOMPARE(handed, (QStringList{QStringLiteral("tax:다라식당/11"),
                                  QStringLiteral("statement:다라식당/11"),
                                  QStringLiteral("tax:다라식당/11")}));
    handed.clear();
    QTest::mouseClick(w->btnVector[1], Qt::LeftButton); // a day without rows
    QCOMPARE(w->spList->MaxRows(), 1);
    key(Qt::Key_F7);
    QCOMPARE(handed, QStringList{QStringLiteral("tax:/0")});

    QTest::mouseClick(w->btnSafeList, Qt::LeftButton);
    QTest::mouseClick(w->btnCIDList, Qt::LeftButton);
    QCOMPARE(safety, 1);
    QCOMPARE(waiting, 1);

    handed.clear();
    w->InitControl(0);
    QVERIFY(!w->btnCount->isEnabled() && !w->btnReceipt->isEnabled());
    QVERIFY(!w->btnCIDList->isVisible());
    QVERIFY(w->btnSafeList->isEnabled());
    key(Qt::Key_F7);
    key(Qt::Key_F10);
    QVERIFY(handed.isEmpty());
}

// The options, period, memo and payment dialogs open from their buttons,
// placed and given what the Part asks; closing closes the window.
void TestTradeCommands::otherWindows()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    InstallShellHooks();
    bool options = false;
    onModal<FrmOptions>(this, [&](FrmOptions *d) {
        options = true;
        d->reject();
    });
    QTest::mouseClick(w->btnOption, Qt::LeftButton);
    QVERIFY(options);

    QPoint termAt;
    onModal<FrmTradeTerm>(this, [&](FrmTradeTerm *d) {
        termAt = d->pos();
        d->reject();
    });
    QTest::mouseClick(w->btnTerm, Qt::LeftButton);
    QCOMPARE(termAt, w->btnTerm->mapToGlobal(QPoint(0, w->btnTerm->height())));

    // The memo of the row partner: on the entry row the partner of the row
    // above, with the memo the panel shows.
    w->spList->SetActiveCell(3, rowOf(w, 100));
    QCOMPARE(w->pnlName[6]->text(), QStringLiteral("오전배달"));
    w->spList->SetActiveCell(2, w->spList->MaxRows() - 2);
    w->spList->SetActiveCell(2, w->spList->MaxRows());
    qint64 memoCode = -1;
    int memoMode = -1;
    QString memoText;
    QPoint memoAt;
    onModal<FrmMemo>(this, [&](FrmMemo *d) {
        memoCode = d->m_iCCode;
        memoMode = d->m_iTradeMode;
        memoText = d->txtBigo->toPlainText();
        memoAt = d->pos();
        d->reject();
    });
    QTest::mouseClick(w->btnShow, Qt::LeftButton);
    QCOMPARE(memoCode, qint64(11));
    QCOMPARE(memoMode, 1);
    QCOMPARE(memoText, w->pnlName[6]->text());
    const QPoint under = w->btnShow->mapToGlobal(QPoint(0, w->btnShow->height()));
    QCOMPARE(memoAt, under - QPoint(TwipsToPixelsX(3900, w), 0));

    bool payment = false;
    onModal<FrmInCost>(this, [&](FrmInCost *d) {
        payment = true;
        d->reject();
    });
    QTest::mouseClick(w->btnCost, Qt::LeftButton);
    QVERIFY(payment);

    QTest::mouseClick(w->btnClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!FrmTrade::exists());
}

void TestTradeCommands::exportWorkbook()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    m_env->prompt.answers.enqueue(vbYes);
    key(Qt::Key_F8);
    QCOMPARE(m_env->prompt.shown.size(), 1); // asked first
    const QString file =
        QDir(m_env->appPath()).filePath(QStringLiteral("ExpExcel/Exp261214_100000.xlsx"));
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(m_env->launcher.opened, QStringList{file});
    const QString strings =
        QString::fromUtf8(zipPart(file, QStringLiteral("xl/sharedStrings.xml")));
    QVERIFY(strings.contains(QStringLiteral("고객명")));
    QVERIFY(strings.contains(QStringLiteral("가나상사")));
    QVERIFY(strings.contains(QStringLiteral("다라식당")));
    const QString sheet =
        QString::fromUtf8(zipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY(sheet.contains(QStringLiteral("<v>40000</v>")));
    // The blank entry row is no trade and stays out; the clerk is told where
    // the workbook went.
    QCOMPARE(sheet.count(QStringLiteral("<row ")),
             w->spList->ColHeaderRows() + w->spList->MaxRows() - 1);
    QCOMPARE(m_env->prompt.notices.last(),
             QStringLiteral("엑셀 파일로 내보냈습니다: ") + QDir::toNativeSeparators(file));
}

// The partner and product picks with the real lookups: one partner found by
// part of its name inserts the row; a single product match, gas and then a
// facility, sets the row's kind from the product chosen.
void TestTradeCommands::realLookupsThroughTheGrid()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    typeHere(QStringLiteral("다라"));
    key(Qt::Key_Return);
    QCOMPARE(w->m_lPartnerCode, qint64(11));
    const int row = w->spList->MaxRows() - 1;
    QCOMPARE(cell(w, 2, row), QStringLiteral("다라식당"));
    QCOMPARE(cell(w, 16, row), QStringLiteral("02"));
    QCOMPARE(cell(w, 19, row), QStringLiteral("C011"));
    const qint64 code = cell(w, 13, row).toLongLong();
    QCOMPARE(CountRows(QStringLiteral("sale"), QStringLiteral("code = ? AND f_custom = 11"), {code})
                 .value(),
             1L);
    QCOMPARE(w->spList->ActiveCol(), 3);

    typeHere(QStringLiteral("LPG"));
    key(Qt::Key_Return);
    QCOMPARE(cell(w, 17, row), QStringLiteral("0"));
    w->spList->SetActiveCell(3, row);
    typeHere(QStringLiteral("조정"));
    key(Qt::Key_Return);
    QCOMPARE(cell(w, 3, row).trimmed(), QStringLiteral("조정기"));
    QCOMPARE(cell(w, 17, row), QStringLiteral("1"));
    QCOMPARE(cell(w, 5, row), QStringLiteral("12000"));
    QCOMPARE(GetValue(QStringLiteral("SELECT ikind || '|' || f_progas || '|' || basecost FROM sale "
                                     "WHERE code = ?"),
                      {code})
                 .value()
                 .toString(),
             QStringLiteral("1|6|12000.0"));
    QVERIFY2(m_env->prompt.shown.isEmpty(), qPrintable(m_env->prompt.texts().join(u'|')));
}

// A listing that meets another workstation's lock keeps its rows, and the
// window stays in the context they were read in: the mode switched from the
// menu, a partner picked in the partner box's search or in the grid's partner
// cell, the next day, the kind filter or 입금만 보기. So a row deleted afterwards is one of the
// table it was listed from, never a row of the other table with the same code.
void TestTradeCommands::contextKeptBesideAHeldLock_data()
{
    QTest::addColumn<int>("mode");
    // "mode", "box", "cell", "day" (the next day), "kind" (the kind filter) or
    // "payments" (입금만 보기)
    QTest::addColumn<QString>("change");
    QTest::addColumn<qint64>("deleteCode"); // deleted afterwards; 0 for none
    QTest::newRow("sales, switched to purchases") << 1 << "mode" << qint64(100);
    QTest::newRow("purchases, switched to sales") << 0 << "mode" << qint64(200);
    QTest::newRow("partner box, another partner picked") << 1 << "box" << qint64(0);
    QTest::newRow("partner cell, another partner picked") << 1 << "cell" << qint64(0);
    QTest::newRow("next day") << 1 << "day" << qint64(0);
    QTest::newRow("kind filter") << 1 << "kind" << qint64(0);
    QTest::newRow("payments only") << 1 << "payments" << qint64(0);
}

void TestTradeCommands::contextKeptBesideAHeldLock()
{
    QFETCH(int, mode);
    QFETCH(QString, change);
    QFETCH(qint64, deleteCode);
    // The other table holds a row of each listed code, from last month.
    execElsewhere(m_env->dbFile(),
                  QStringLiteral("INSERT INTO buy (code, sdate, f_buystation, f_progas, tcost) "
                                 "VALUES (100, '2026-11-10', 20, 5, 5000)"));
    execElsewhere(m_env->dbFile(),
                  QStringLiteral("INSERT INTO sale (code, sdate, f_custom, f_progas, tcost) "
                                 "VALUES (200, '2026-11-10', 10, 5, 5000)"));
    FrmTrade *w = openTradeWindow(mode);
    QVERIFY(w);
    if (change == QLatin1String("box")) {
        typeOver(w->htData, QStringLiteral("가나상사"));
        QTest::keyClick(w->htData, Qt::Key_Return);
        QCOMPARE(w->m_lPartnerCode, qint64(10));
    }
    const QString codes = listedCodes(w);
    const QString title = w->windowTitle();
    const QString header = w->spList->GetText(2, 0);
    const QString boxText = w->htData->Text();
    const QString boxTag = w->htData->Tag();
    const QString balance = w->pnlName[1]->text();
    const QString day = w->btnDate->text();
    auto kindChosen = [w] {
        for (int i = 0; i < 4; ++i)
            if (w->optKind[i]->isChecked())
                return i;
        return -1;
    };
    const int kind = kindChosen();
    const bool paymentsOnly = w->chkInCost->isChecked();
    const long sales = CountRows(QStringLiteral("sale")).value();

    ScriptedPrompt &prompt = m_env->prompt;
    prompt.clear();
    std::optional<HeldLock> lock;
    // The other workstation is done while the busy box is open.
    prompt.onMessage = [&](const PromptRequest &r) {
        if (r.text == BusyDatabaseText())
            lock.reset();
    };
    // The partner search lists two partners; the lock is taken while the
    // user picks 다라식당 in it.
    QObject context;
    const bool partner = change == QLatin1String("box") || change == QLatin1String("cell");
    if (partner)
        onModal<FrmCusSerch>(&context, [&](FrmCusSerch *picker) {
            SpreadGrid *grid = picker->spList;
            grid->setFocus();
            for (int i = 0; i < grid->MaxRows() &&
                            grid->GetText(2, grid->ActiveRow()) != QStringLiteral("다라식당");
                 ++i)
                QTest::keyClick(grid, Qt::Key_Down);
            QCOMPARE(picker->spList->GetText(2, picker->spList->ActiveRow()),
                     QStringLiteral("다라식당"));
            lock.emplace(m_env->dbFile());
            QVERIFY(lock->held());
            picker->SelectRow();
        });
    if (!partner) {
        lock.emplace(m_env->dbFile());
        QVERIFY(lock->held());
    }
    if (change == QLatin1String("mode")) {
        w->InitControl(mode == 0 ? 1 : 0);
    } else if (change == QLatin1String("day")) {
        QTest::mouseClick(w->btnVector[1], Qt::LeftButton);
    } else if (change == QLatin1String("kind")) {
        QTest::mouseClick(w->optKind[3], Qt::LeftButton);
    } else if (change == QLatin1String("payments")) {
        QTest::mouseClick(w->chkInCost, Qt::LeftButton);
    } else if (change == QLatin1String("box")) {
        typeOver(w->htData, QString());
        QTest::keyClick(w->htData, Qt::Key_Return);
    } else {
        // Both partners' numbers begin so: the search opens.
        typeHere(QStringLiteral("02-"));
        key(Qt::Key_Return);
    }
    prompt.onMessage = nullptr;
    QVERIFY(!lock);
    QCOMPARE(prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(w->g_FormValue, mode);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->spList->GetText(2, 0), header);
    QCOMPARE(listedCodes(w), codes);
    QCOMPARE(w->htData->Text(), boxText);
    QCOMPARE(w->htData->Tag(), boxTag);
    QCOMPARE(w->pnlName[1]->text(), balance);
    QCOMPARE(w->btnDate->text(), day);
    QCOMPARE(kindChosen(), kind);
    QCOMPARE(w->chkInCost->isChecked(), paymentsOnly);
    QCOMPARE(w->m_lPartnerCode, change == QLatin1String("box") ? qint64(10) : qint64(0));
    // No row of the picked partner went in below the rows shown.
    QCOMPARE(CountRows(QStringLiteral("sale")).value(), sales);

    if (deleteCode == 0)
        return;
    const int row = rowOf(w, deleteCode);
    QVERIFY(row > 0);
    w->spList->setFocus();
    w->spList->SetActiveCell(3, row);
    prompt.clear();
    prompt.answers.enqueue(vbYes);
    key(Qt::Key_F4);
    QCOMPARE(prompt.texts(), QStringList{kPlainQuestion});
    QCOMPARE(CountRows(TradeTable(mode), QStringLiteral("code = ?"), {deleteCode}).value(), 0L);
    QCOMPARE(
        CountRows(TradeTable(mode == 0 ? 1 : 0), QStringLiteral("code = ?"), {deleteCode}).value(),
        1L);
}

// A mode switch refused by another workstation's lock leaves the partner
// box as it was, also a name typed into it and not yet looked up.
void TestTradeCommands::refusedSwitchKeepsPartnerBox()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    typeOver(w->htData, QStringLiteral("가나상사"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(w->m_lPartnerCode, qint64(10));
    typeOver(w->htData, QStringLiteral("다라"));
    const QString tag = w->htData->Tag();
    m_env->prompt.clear();
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        w->InitControl(0);
    }
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(w->g_FormValue, 1);
    QCOMPARE(w->htData->Text(), QStringLiteral("다라"));
    QCOMPARE(w->htData->Tag(), tag);
}

// The partner search that cannot read its list is no search that found
// nothing: the busy message alone, no offer to register the name, and what
// was typed stays for another try, which then finds the partner.
void TestTradeCommands::partnerSearchBesideAHeldLock_data()
{
    QTest::addColumn<QString>("where"); // "cell" or "box"
    QTest::addColumn<bool>("release");  // the lock goes while the busy box is open
    QTest::newRow("partner cell, held throughout") << "cell" << false;
    QTest::newRow("partner cell, released meanwhile") << "cell" << true;
    QTest::newRow("partner box, held throughout") << "box" << false;
    QTest::newRow("partner box, released meanwhile") << "box" << true;
    QTest::newRow("payment dialog's partner") << "payment" << false;
}

void TestTradeCommands::partnerSearchBesideAHeldLock()
{
    QFETCH(QString, where);
    QFETCH(bool, release);
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    const bool cellSearch = where == QLatin1String("cell");
    const bool paymentSearch = where == QLatin1String("payment");
    FrmInCost payment(w);
    const QString codes = listedCodes(w);
    const long sales = CountRows(QStringLiteral("sale")).value();
    const long customers = CountRows(QStringLiteral("custom")).value();
    ScriptedPrompt &prompt = m_env->prompt;
    prompt.clear();
    // An offer to register would be declined.
    prompt.answers.enqueue(vbNo);
    {
        std::optional<HeldLock> lock;
        lock.emplace(m_env->dbFile());
        QVERIFY(lock->held());
        if (release)
            prompt.onMessage = [&](const PromptRequest &) { lock.reset(); };
        if (cellSearch) {
            typeHere(QStringLiteral("가나상사"));
            key(Qt::Key_Return);
        } else if (paymentSearch) {
            payment.SetFormMode(1, w, QStringLiteral("가나상사"));
        } else {
            typeOver(w->htData, QStringLiteral("가나상사"));
            QTest::keyClick(w->htData, Qt::Key_Return);
        }
        prompt.onMessage = nullptr;
    }
    QCOMPARE(prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(CountRows(QStringLiteral("custom")).value(), customers);
    QCOMPARE(CountRows(QStringLiteral("sale")).value(), sales);
    QCOMPARE(listedCodes(w), codes);
    if (cellSearch) {
        QCOMPARE(cell(w, 2, w->spList->MaxRows()), QStringLiteral("가나상사"));
        QCOMPARE(w->spList->ActiveCol(), 2);
        QCOMPARE(w->spList->ActiveRow(), w->spList->MaxRows());
    } else if (paymentSearch) {
        QCOMPARE(payment.htField[0]->Text(), QStringLiteral("가나상사"));
        QCOMPARE(payment.htField[0]->Tag(), QStringLiteral("0"));
    } else {
        QCOMPARE(w->htData->Text(), QStringLiteral("가나상사"));
    }

    // Once the other workstation is done, the same key finds the partner.
    prompt.clear();
    if (cellSearch) {
        // Typed over by the partner's management code.
        w->spList->setFocus();
        typeHere(QStringLiteral("C010"));
        key(Qt::Key_Return);
        QCOMPARE(CountRows(QStringLiteral("sale"), QStringLiteral("f_custom = 10")).value(), 4L);
    } else if (paymentSearch) {
        payment.SearchPayParty(QString());
        QCOMPARE(payment.htField[0]->Tag(), QStringLiteral("10"));
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.texts().join(u'|')));
        return;
    } else {
        QTest::keyClick(w->htData, Qt::Key_Return);
    }
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.texts().join(u'|')));
    QCOMPARE(w->m_lPartnerCode, qint64(10));
}

// A row's save or delete that meets the lock tells the user once, with the
// busy message, and changes nothing: after the delete's question the row
// stays, and a saved cell shows what is stored.
void TestTradeCommands::rowWritesBesideAHeldLock_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("action"); // "delete" or "remark"
    QTest::addColumn<bool>("release");
    QTest::addColumn<QStringList>("prompts");
    const QStringList busy{BusyDatabaseText()};
    const QStringList asked{kPlainQuestion, BusyDatabaseText()};
    QTest::newRow("sale delete") << 1 << "delete" << false << busy;
    QTest::newRow("sale delete, released meanwhile") << 1 << "delete" << true << busy;
    QTest::newRow("purchase delete") << 0 << "delete" << false << asked;
    QTest::newRow("purchase delete, released meanwhile") << 0 << "delete" << true << asked;
    QTest::newRow("sale remark") << 1 << "remark" << false << busy;
    QTest::newRow("purchase remark, released meanwhile") << 0 << "remark" << true << busy;
}

void TestTradeCommands::rowWritesBesideAHeldLock()
{
    QFETCH(int, mode);
    QFETCH(QString, action);
    QFETCH(bool, release);
    QFETCH(QStringList, prompts);
    const qint64 code = mode == 1 ? 100 : 200;
    FrmTrade *w = openTradeWindow(mode);
    QVERIFY(w);
    const int row = rowOf(w, code);
    QVERIFY(row > 0);
    const QString table = TradeTable(mode);
    const bool del = action == QLatin1String("delete");
    w->spList->setFocus();
    w->spList->SetActiveCell(del ? 3 : 12, row);
    ScriptedPrompt &prompt = m_env->prompt;
    prompt.clear();
    prompt.answers.enqueue(vbYes);
    {
        std::optional<HeldLock> lock;
        lock.emplace(m_env->dbFile());
        QVERIFY(lock->held());
        if (release)
            prompt.onMessage = [&](const PromptRequest &r) {
                if (r.text == BusyDatabaseText())
                    lock.reset();
            };
        if (del) {
            key(Qt::Key_F4);
        } else {
            typeHere(QStringLiteral("오후"));
            key(Qt::Key_Return);
        }
        prompt.onMessage = nullptr;
    }
    QCOMPARE(prompt.texts(), prompts);
    QCOMPARE(CountRows(table, QStringLiteral("code = ? AND bigo = ''"), {code}).value(), 1L);
    QCOMPARE(rowOf(w, code), row);
    QCOMPARE(cell(w, 12, row), QString());
}

QTEST_MAIN(TestTradeCommands)
#include "tst_tradecommands.moc"
