// Clearing the work data from the menu: the administrator's password, the
// chosen boxes, all or nothing.
#include "controls/HCText.h"
#include "data/modMDB_Func.h"
#include "data/modPassword.h"
#include "data/SqlStatements.h"
#include "office/FrmTool_ClearAll.h"
#include "TestEnv.h"
#include "trade/FrmTrade.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "ListDriver.h"
#include "ModalDriver.h"
#include "Typing.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace
{
// Seed rows with codes 2 and 3 sit beside the reserved rows a new database already holds. After
// "none", custom counts 2 (the reserved row and code 2), and after checking customers only 1 is
// left, so the counts tell which rows the clearing removed.
const char *const kRows = R"(
INSERT INTO custom (code, company, f_staff) VALUES (2, '홍길동', '00');
INSERT INTO buystation (code, company, f_staff) VALUES (2, '대한가스', '00');
INSERT INTO groups (code, sgroup) VALUES (2, '가스');
INSERT INTO progas (code, f_group, sname) VALUES (3, 2, 'LPG');
INSERT INTO sale (sdate, f_custom, f_progas) VALUES ('2010-07-01', 2, 3);
INSERT INTO buy (sdate, f_buystation, f_progas) VALUES ('2010-07-01', 2, 3);
INSERT INTO taxlist_m (code) VALUES (1);
INSERT INTO taxlist_d (code, seq) VALUES (1, 1);
INSERT INTO accounts (name, section) VALUES ('식대', 1);
INSERT INTO stltypes (code, section, name) VALUES (2, 2, '국민'), (37, 3, '카드'), (38, 2, '농협');
INSERT INTO cashbook (sDate, ctype, AcntName, income) VALUES ('2010-06-01', 1, '식대', 100);
INSERT INTO transfer VALUES ('2010-06', 100);
INSERT INTO schedules (ocode, sdate, note) VALUES (1, '2010-07-01', '회의');
INSERT INTO salevolume (f_custom, vdate) VALUES (2, '2010-07-01');
)";

// Builds a fresh test database with the seed rows. It sets the administrator's (code '00')
// password to one that contains a quote. It also adds a second user '01' with its own password, so
// a test can show that only the administrator's password is accepted. The destructor sets the
// iteration count back to 0.
struct Fixture {
    TestEnv env;
    MainCloser closer;
    Fixture(const QString &password = u"pa'ss"_s)
    {
        // The iteration count is set before any hashing. The stored hashes and the checks made
        // during the test therefore use the same setting.
        SetPasswordIterations(1000);
        QString error;
        // A seeding failure only logs a warning. The count comparisons later in the test then fail
        // and show which table is off.
        if (!ExecScriptOnFile(env.dbFile(), QString::fromUtf8(kRows), &error))
            qWarning("%s", qPrintable(error));
        ExecSQLBind(u"UPDATE local_user SET loginpwd = ? WHERE code = '00'"_s,
                    {HashPassword(password)});
        ExecSQLBind(u"INSERT INTO local_user (code, loginid, loginpwd, name) VALUES "
                    "('01', 'KIM', ?, '김')"_s,
                    {HashPassword(u"kim"_s)});
    }
    ~Fixture() { SetPasswordIterations(0); }
};

// Runs the menu command and then takes the form's single instance. It returns null if the menu,
// the instance or its activation fails, so the caller's QVERIFY stops the test.
FrmTool_ClearAll *openClearing()
{
    if (!runMainMenu(u"mnuClearAll"_s))
        return nullptr;
    FrmTool_ClearAll *w = FrmTool_ClearAll::instance();
    if (!w || !showActive(w))
        return nullptr;
    return w;
}

// Joins "table=count" for every checked table in a fixed order and adds the transfer rows as
// "month:amount". One string comparison then shows every table at once in a failure message. After
// a clearing the transfer row stays but reads 2010-06:0.0 instead of 100.
QString counts()
{
    QStringList out;
    for (const char *table :
         {"buy", "sale", "taxlist_d", "taxlist_m", "accounts", "cashbook", "stltypes", "schedules",
          "custom", "buystation", "progas", "salevolume", "groups", "local_user"})
        out << QString::fromLatin1(table) + u"="_s +
                   QString::number(CountRows(QString::fromLatin1(table)).value());
    out << u"transfer="_s +
               GetValue(u"SELECT group_concat(sMonth || ':' || amount) FROM transfer"_s)
                   .value()
                   .toString();
    return out.join(QLatin1Char(' '));
}

void typePassword(FrmTool_ClearAll *w, const QString &password)
{
    typeOver(w->htPwd, password);
}
} // namespace

class TestClearAll : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and data row, so each Fixture starts without a main window
    // left over from the previous one.
    void cleanup() { closeMainQuietly(); }
    void opensAsDesigned();
    void boxes_data();
    void boxes();
    void wrongPasswords_data();
    void wrongPasswords();
    void answeredNo();
    void failureAtLastStatement();
    void busyElsewhere_data();
    void busyElsewhere();
    void openTradeWindowShowsTheClearing();
};

void TestClearAll::opensAsDesigned()
{
    Fixture f;
    FrmTool_ClearAll *w = openClearing();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"작업전표 삭제"_s);
    const QStringList lines = w->txtLog->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines.at(0), u"    "_s);
    QCOMPARE(lines.at(1), u"    *작업전표 삭제란?"_s);
    QCOMPARE(lines.at(2), QString());
    QCOMPARE(lines.at(15), u"     이 기능은 관리자(ADMIN)만 처리가능합니다."_s);
    for (QCheckBox *box : w->chkDelItem)
        QVERIFY(!box->isChecked());
}

// "maximum" is the progress bar's range. It is 9 with no box checked and grows by one per checked
// box: 10 for one box, 12 for all three. Only custom, buystation and progas differ between rows;
// every other count is the same.
void TestClearAll::boxes_data()
{
    QTest::addColumn<bool>("customers");
    QTest::addColumn<bool>("products");
    QTest::addColumn<bool>("suppliers");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("after");
    const QString kept = u"buy=0 sale=0 taxlist_d=0 taxlist_m=0 accounts=0 cashbook=0 stltypes=3 "
                         "schedules=0 "_s;
    const QString tail = u" salevolume=1 groups=2 local_user=2 transfer=2010-06:0.0"_s;
    QTest::newRow("none") << false << false << false << 9
                          << kept + u"custom=2 buystation=2 progas=3"_s + tail;
    QTest::newRow("all") << true << true << true << 12
                         << kept + u"custom=1 buystation=1 progas=2"_s + tail;
    QTest::newRow("suppliers only")
        << false << false << true << 10 << kept + u"custom=2 buystation=1 progas=3"_s + tail;
    QTest::newRow("customers only")
        << true << false << false << 10 << kept + u"custom=1 buystation=2 progas=3"_s + tail;
}

void TestClearAll::boxes()
{
    QFETCH(bool, customers);
    QFETCH(bool, products);
    QFETCH(bool, suppliers);
    QFETCH(int, maximum);
    QFETCH(QString, after);
    Fixture f;
    FrmTool_ClearAll *w = openClearing();
    QVERIFY(w);
    if (customers)
        QTest::mouseClick(w->chkDelItem[0], Qt::LeftButton);
    if (products)
        QTest::mouseClick(w->chkDelItem[1], Qt::LeftButton);
    if (suppliers)
        QTest::mouseClick(w->chkDelItem[2], Qt::LeftButton);
    typePassword(w, u"pa'ss"_s);
    // Answers Yes to the confirmation that comes after the password is accepted.
    f.env.prompt.answers.enqueue(vbYes);
    // The form may delete itself once it finishes, so the progress bar is only read while the
    // guarded pointer still holds it.
    QPointer<FrmTool_ClearAll> alive(w);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    QCOMPARE(f.env.prompt.texts(),
             (QStringList{u"정말로 삭제할까요?"_s, u"삭제가 완료되었습니다."_s}));
    QCOMPARE(counts(), after);
    if (alive)
        QCOMPARE(alive->ProgressBar1->maximum(), maximum);
    // The reserved rows are those of a new database, and deleted codes
    // never come back.
    if (customers) {
        // The reserved customer row left behind must carry the same field values as in a new
        // database.
        QCOMPARE(GetValue(u"SELECT f_staff || f_volume || f_struct || iselect FROM custom WHERE "
                          "code = 1"_s)
                     .value()
                     .toString(),
                 u"00112"_s);
        QVERIFY(ExecSQL(u"INSERT INTO custom (company) VALUES ('새')"_s) == 1);
        // A new customer gets a code above 2, so the deleted code 2 is not handed out again.
        QVERIFY(LastIdentity() > 2);
    }
    // Deferred deletions run here, after which the form must be gone.
    flushDeletes();
    QVERIFY(!alive);
}

void TestClearAll::wrongPasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong") << u"x"_s;
    QTest::newRow("another user's") << u"kim"_s;
    QTest::newRow("quote cut short") << u"pa'"_s;
}

// Each wrong try shows exactly one mismatch message and never the confirmation. After the third
// try the form closes itself, and no table changes.
void TestClearAll::wrongPasswords()
{
    QFETCH(QString, password);
    Fixture f;
    FrmTool_ClearAll *w = openClearing();
    QVERIFY(w);
    const QString before = counts();
    QPointer<FrmTool_ClearAll> alive(w);
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(alive);
        typePassword(w, password);
        QTest::mouseClick(w->btnDelete, Qt::LeftButton);
        QCOMPARE(f.env.prompt.lastText(), u"관리자암호가 일치하지 않습니다."_s);
        QCOMPARE(f.env.prompt.shown.size(), i);
        flushDeletes();
    }
    QVERIFY(!alive);
    QCOMPARE(counts(), before);
}

// A correct password answered with No deletes nothing and does not reset the count of wrong tries.
void TestClearAll::answeredNo()
{
    Fixture f;
    FrmTool_ClearAll *w = openClearing();
    QVERIFY(w);
    const QString before = counts();
    QPointer<FrmTool_ClearAll> alive(w);
    typePassword(w, u"bad"_s);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    typePassword(w, u"pa'ss"_s);
    f.env.prompt.answers.enqueue(vbNo);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    QCOMPARE(counts(), before);
    // No keeps the count: two more wrong ones close the window.
    typePassword(w, u"bad"_s);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    flushDeletes();
    // Two wrong tries so far, so the form is still open. The next click reuses "bad", which is
    // still in the field, as the third wrong try.
    QVERIFY(alive);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    flushDeletes();
    QVERIFY(!alive);
}

// A trigger aborts any delete on progas. With all boxes checked the clearing reaches progas, and
// unchanged counts show that the earlier deletes were rolled back as well. The reported error
// starts with the bracketed label below, and the completion message never appears.
void TestClearAll::failureAtLastStatement()
{
    Fixture f;
    QVERIFY(ExecScriptOnFile(f.env.dbFile(), u"CREATE TRIGGER boom BEFORE DELETE ON progas BEGIN "
                                             "SELECT RAISE(ABORT, 'injected'); END;"_s));
    FrmTool_ClearAll *w = openClearing();
    QVERIFY(w);
    for (QCheckBox *box : w->chkDelItem)
        QTest::mouseClick(box, Qt::LeftButton);
    const QString before = counts();
    typePassword(w, u"pa'ss"_s);
    f.env.prompt.answers.enqueue(vbYes);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    QCOMPARE(counts(), before);
    QVERIFY(!f.env.prompt.texts().contains(u"삭제가 완료되었습니다."_s));
    QVERIFY(f.env.prompt.lastText().startsWith(u"[가스/시설]"_s));
}

// An EXCLUSIVE lock blocks reads too, so the password lookup fails and only the busy text appears.
// An IMMEDIATE lock with a pending write still allows reads, so the confirmation shows first; the
// delete then fails with the busy text and the nothing-deleted message.
void TestClearAll::busyElsewhere_data()
{
    QTest::addColumn<QByteArray>("lock"); // what the other workstation holds
    QTest::addColumn<QStringList>("texts");
    const QString nothing =
        u"자료를 삭제하는 중 오류가 발생하여 아무 자료도 삭제하지 않았습니다."_s;
    QTest::newRow("committing: the password cannot be read")
        << QByteArray("BEGIN EXCLUSIVE;") << QStringList{BusyDatabaseText()};
    QTest::newRow("writing: the clearing cannot begin")
        << QByteArray("BEGIN IMMEDIATE; UPDATE options SET optvalue = optvalue;")
        << QStringList{u"정말로 삭제할까요?"_s, BusyDatabaseText(), nothing};
}

// Another workstation holds the database while the clearing runs: each read
// and write that cannot go on says so with the busy message, nothing is
// deleted and the password does not count as wrong; once the other is done
// the clearing goes through.
void TestClearAll::busyElsewhere()
{
    QFETCH(QByteArray, lock);
    QFETCH(QStringList, texts);
    Fixture f;
    FrmTool_ClearAll *w = openClearing();
    QVERIFY(w);
    for (QCheckBox *box : w->chkDelItem)
        QTest::mouseClick(box, Qt::LeftButton);
    const QString before = counts();
    QPointer<FrmTool_ClearAll> alive(w);
    // The sqlite3 command-line shell takes the lock, prints 'held', holds the lock for two
    // seconds, then commits.
    QProcess other;
    other.start(u"sqlite3"_s, {f.env.dbFile()});
    QVERIFY(other.waitForStarted());
    other.write(lock + "\nSELECT 'held';\n.system sleep 2\nCOMMIT;\n");
    other.closeWriteChannel();
    // Waits for the 'held' output so the lock is surely in place before the button is clicked.
    QVERIFY(other.waitForReadyRead(5000));
    // A 50 ms busy timeout makes the form's statements fail at once instead of waiting out the
    // two-second lock. The timeout goes back to 5000 ms once the other process has finished.
    sqlite3_busy_timeout(SqlStatements::handle(), 50);
    typePassword(w, u"pa'ss"_s);
    // Yes is queued only when the expected messages include the confirmation. In the exclusive
    // case the password read fails first and no question is asked.
    if (texts.size() > 1)
        f.env.prompt.answers.enqueue(vbYes);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    QCOMPARE(f.env.prompt.texts(), texts);
    QVERIFY(other.waitForFinished(10000));
    sqlite3_busy_timeout(SqlStatements::handle(), 5000);
    QCOMPARE(counts(), before);

    // A busy failure does not count as a wrong password and does not close the form. The same
    // password then succeeds once the lock is gone.
    QVERIFY(alive);
    f.env.prompt.clear();
    f.env.prompt.answers.enqueue(vbYes);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    QCOMPARE(f.env.prompt.texts(),
             (QStringList{u"정말로 삭제할까요?"_s, u"삭제가 완료되었습니다."_s}));
    QVERIFY(counts().startsWith(u"buy=0 sale=0"_s));
}

// The sale entry open behind the clearing shows what is left, not the
// deleted sale and its customer.
void TestClearAll::openTradeWindowShowsTheClearing()
{
    // Today is set to the seeded sale date so the trade list for customer 2 holds that sale.
    Fixture f;
    f.env.setToday(QDate(2010, 7, 1));
    QVERIFY(runMainMenu(u"mnuSale"_s));
    QVERIFY(FrmTrade::exists());
    FrmTrade *trade = FrmTrade::instance();
    trade->htData->setText(u"홍길동"_s);
    trade->htData->setTag(u"2"_s);
    // Loads customer 2's list and balance as if the customer had been chosen in the sale entry.
    trade->LoadTradeList(2, false);
    trade->ShowPartnerBalance(2);
    QCOMPARE(trade->spList->MaxRows(), 2); // the sale and the entry row
    FrmTool_ClearAll *w = openClearing();
    QVERIFY(w);
    // Only the customers box is checked. The open trade window must then drop the sale, clear the
    // customer field and tag, and empty the name label.
    QTest::mouseClick(w->chkDelItem[0], Qt::LeftButton);
    typePassword(w, u"pa'ss"_s);
    f.env.prompt.answers.enqueue(vbYes);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    QCOMPARE(f.env.prompt.lastText(), u"삭제가 완료되었습니다."_s);
    QCOMPARE(trade->spList->MaxRows(), 1); // the entry row alone
    QCOMPARE(trade->spList->GetText(2, 1), QString());
    QCOMPARE(trade->htData->Text(), QString());
    QCOMPARE(trade->htData->Tag(), QString());
    QCOMPARE(trade->pnlName[1]->text(), QString());
}

// QTEST_MAIN creates the application object and runs every private slot of TestClearAll, each data
// row in turn.
QTEST_MAIN(TestClearAll)
#include "tst_clearall.moc"
