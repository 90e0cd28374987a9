// The login window driven as a user: typing ids and passwords, Enter, Esc.
#include "data/modMDB_Func.h"
#include "data/modPassword.h"
#include "platform/SettingsStore.h"
#include "shell/FrmLogin.h"
#include "shell/modMain.h"
#include "TestEnv.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "HeldLock.h"

#include "ModalDriver.h"

namespace
{
// Compared with exact equality, so the line-break pair inside the text must match what the window
// shows when a registered user's password is refused.
const QString kWrongPassword =
    QStringLiteral("암호를 잘못 입력하였습니다.\r\n암호를 확인하여 주십시요.");
// Shown for an id that matches no usable row. That covers hidden users and ids the lookup cannot
// match. The trailing space is part of the expected text.
const QString kUnknownUser =
    QStringLiteral("등록된 아이디가 아니거나 사용할수 없는 아이디 입니다. ");

// Inserts a user under office 1 and uses the login id as the name as well. hidden defaults to 0;
// refusedIds passes 1 to make a user that is refused even with its right password.
void addUser(const QString &code, const QString &loginid, const QString &loginpwd, int hidden = 0)
{
    // Exactly one affected row is required, so a duplicate code or a failed insert is reported
    // here.
    QVERIFY(ExecSQLBind(QStringLiteral("INSERT INTO local_user (code, loginid, loginpwd, name, "
                                       "ocode, hidden) VALUES (?, ?, ?, ?, 1, ?)"),
                        {code, loginid, loginpwd, loginid, hidden}) == 1);
}

// Reads the raw loginpwd column, so a test can see whether a login left the value alone, turned
// plain text into a hash or rehashed it.
QString storedPassword(const QString &code)
{
    return GetValue(QStringLiteral("SELECT loginpwd FROM local_user WHERE code = '") + code +
                    QStringLiteral("'"))
        .value()
        .toString();
}

// Types the user id, moves on with Tab, types the password and presses Enter.
void typeLogin(FrmLogin &window, const QString &id, const QString &password)
{
    // Selecting everything first makes the typed id replace what the window prefilled (the
    // remembered id or ADMIN) instead of being added to it.
    window.txtUser()->setFocus();
    window.txtUser()->selectAll();
    QTest::keyClicks(window.txtUser(), id);
    // Tab leaves the user box. After that the tests expect the id upper-cased and the password box
    // either showing the hint or masking input.
    QTest::keyClick(window.txtUser(), Qt::Key_Tab);
    QTest::keyClicks(window.txtPass(), password);
    // Return in the password box submits. In the user box it only moves focus, as
    // firstStartAsAdmin shows.
    QTest::keyClick(window.txtPass(), Qt::Key_Return);
}
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    // Fixtures hash with a cheap count; the stored form records it.
    void initTestCase() { SetPasswordIterations(1000); }
    // Zero hands the count back to the program's own default, which weakHashRehashedAtLogin relies
    // on.
    void cleanupTestCase() { SetPasswordIterations(0); }
    void firstStartAsAdmin();
    void hintDiscardedWhateverIsTyped();
    void attempts_data();
    void attempts();
    void triesBesideAHeldLock();
    void refusedIds_data();
    void refusedIds();
    void escapeAsks();
    void closeBoxEndsWithoutLogin();
    void lastIdRemembered();
    void changingUserMasksAgain();
    void legacyPasswordUpgraded();
    void weakHashRehashedAtLogin();
    void loneSurrogateInLoginId();
    void companyName();
};

void TestLogin::firstStartAsAdmin()
{
    TestEnv env;
    // Reset, so the final comparison shows that the login itself set the office code to 1.
    g_iOfficeCode = 0;
    FrmLogin window;
    QVERIFY(showActive(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("일반 사용자 로그인"));
    QCOMPARE(window.txtUser()->text(), QStringLiteral("ADMIN"));
    QVERIFY(!window.passwordMasked());
    QCOMPARE(window.txtPass()->text(), QStringLiteral("엔터를 치세요"));

    // Enter in the user box only moves on; Enter in the password box logs in.
    QTest::keyClick(window.txtUser(), Qt::Key_Return);
    // Focus moves on but no attempt is counted, so Enter in the id box is never a failed login.
    QCOMPARE(QApplication::focusWidget(), window.txtPass());
    QCOMPARE(window.attempts(), 0);
    QTest::keyClick(window.txtPass(), Qt::Key_Return);

    QVERIFY(window.bSucc());
    QVERIFY(!window.isVisible());
    QVERIFY(env.prompt.shown.isEmpty());
    QCOMPARE(g_iOfficeCode, 1);
    // A successful login remembers the id under Registration/UserID, which lastIdRemembered reads
    // back in a later window.
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Registration"), QStringLiteral("UserID")),
             QStringLiteral("ADMIN"));
    // No password is set, so there is nothing to hash.
    QCOMPARE(storedPassword(QStringLiteral("00")), QString());
}

// Typing into the password box while the ADMIN hint is there does not stop the login: whatever the
// box then holds, it succeeds with no message.
void TestLogin::hintDiscardedWhateverIsTyped()
{
    TestEnv env;
    FrmLogin window;
    QVERIFY(showActive(&window));
    window.txtPass()->setFocus();
    QTest::keyClicks(window.txtPass(), QStringLiteral("abc"));
    QTest::keyClick(window.txtPass(), Qt::Key_Return);
    QVERIFY(window.bSucc());
    QVERIFY(env.prompt.shown.isEmpty());
}

// Each row lists the passwords typed in turn for id "kim", whose stored hash is of "Secret12". It
// then gives whether the login succeeds, whether the window is still shown and how many refusal
// boxes appear.
void TestLogin::attempts_data()
{
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<int>("refusals");

    QTest::newRow("right at once") << QStringList{QStringLiteral("Secret12")} << true << false << 0;
    QTest::newRow("two wrong, window stays")
        << QStringList{QStringLiteral("x"), QStringLiteral("y")} << false << true << 2;
    // The third refusal closes the window without a login.
    QTest::newRow("three wrong closes")
        << QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")} << false
        << false << 3;
    // Two refusals, then a success. "Secret13" differs by one character and is still refused, and
    // counting stops at the right password.
    QTest::newRow("right at the third")
        << QStringList{QStringLiteral("x"), QStringLiteral("Secret13"), QStringLiteral("Secret12")}
        << true << false << 2;
    // The id is typed in lower case and is still found, but the password must match case for case.
    // So "secret12" is one refusal and the window stays open.
    QTest::newRow("case matters") << QStringList{QStringLiteral("secret12")} << false << true << 1;
}

void TestLogin::attempts()
{
    QFETCH(QStringList, passwords);
    QFETCH(bool, loggedIn);
    QFETCH(bool, stillOpen);
    QFETCH(int, refusals);

    TestEnv env;
    // The row is stored under "KIM" while every row types "kim", so each row also shows that the
    // id match ignores case.
    addUser(QStringLiteral("01"), QStringLiteral("KIM"), HashPassword(QStringLiteral("Secret12")));
    FrmLogin window;
    QVERIFY(showActive(&window));
    for (const QString &password : passwords)
        typeLogin(window, QStringLiteral("kim"), password);

    QCOMPARE(window.bSucc(), loggedIn);
    QCOMPARE(window.isVisible(), stillOpen);
    QCOMPARE(env.prompt.shown.size(), refusals);
    // Every refusal is a single-button box titled with the application title.
    for (const auto &box : env.prompt.shown) {
        QCOMPARE(box.request.text, kWrongPassword);
        QCOMPARE(box.request.title, g_sAppTitle);
        QCOMPARE(box.request.buttons, PromptButtons::Ok);
    }
    // The id is remembered only on success. After failures alone the setting stays empty.
    const QString remembered =
        GetSetting(g_sAppTitle, QStringLiteral("Registration"), QStringLiteral("UserID"));
    QCOMPARE(remembered, loggedIn ? QStringLiteral("KIM") : QString());
}

// A user or password that could not be read (another workstation holds the
// database) refuses nothing and counts no try: the busy message alone, and
// the window stays for the same login once the lock is gone.
void TestLogin::triesBesideAHeldLock()
{
    TestEnv env;
    addUser(QStringLiteral("01"), QStringLiteral("KIM"), HashPassword(QStringLiteral("Secret12")));
    FrmLogin window;
    QVERIFY(showActive(&window));
    {
        // While the lock object lives, the database file is held. The test stops at once if the
        // lock could not be taken.
        HeldLock lock(env.dbFile());
        QVERIFY(lock.held());
        for (int i = 0; i < 3; ++i) {
            typeLogin(window, QStringLiteral("kim"), QStringLiteral("Secret12"));
            // Events are processed between tries so each of the three reaches the window on its
            // own. Three wrong passwords would close the window (see attempts), so it staying open
            // shows these tries were not counted.
            QCoreApplication::processEvents();
        }
        QVERIFY(window.isVisible());
        QVERIFY(!window.bSucc());
        // One busy message per try, and no refusal text among them.
        QCOMPARE(env.prompt.texts(), QStringList(3, BusyDatabaseText()));
    }
    // The lock's scope has ended, so the same window now logs in with the same details: the held
    // lock left no count behind.
    typeLogin(window, QStringLiteral("kim"), QStringLiteral("Secret12"));
    QVERIFY(window.bSucc());
    QVERIFY(!window.isVisible());
}

void TestLogin::refusedIds_data()
{
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("message");

    // PARK exists and the password is right, but the user is hidden. It gets the same text as an
    // id that does not exist.
    QTest::newRow("hidden user with the right password")
        << QStringLiteral("PARK") << QStringLiteral("pw") << false << kUnknownUser;
    QTest::newRow("unknown id") << QStringLiteral("NOBODY") << QStringLiteral("pw") << false
                                << kUnknownUser;
    // An id shaped like a quoted SQL condition matches nobody and only brings the unknown-user
    // message.
    QTest::newRow("unknown id with apostrophe")
        << QStringLiteral("X' OR '1'='1") << QStringLiteral("pw") << false << kUnknownUser;
    // A registered id containing an apostrophe logs in. Typed in lower case, it is remembered
    // upper-cased as "O'NEIL", which is what the check compares.
    QTest::newRow("registered id with apostrophe")
        << QStringLiteral("o'neil") << QStringLiteral("pw") << true << QString();
}

void TestLogin::refusedIds()
{
    QFETCH(QString, typedId);
    QFETCH(QString, password);
    QFETCH(bool, loggedIn);
    QFETCH(QString, message);

    TestEnv env;
    addUser(QStringLiteral("01"), QStringLiteral("PARK"), HashPassword(QStringLiteral("pw")), 1);
    addUser(QStringLiteral("02"), QStringLiteral("O'NEIL"), HashPassword(QStringLiteral("pw")));
    FrmLogin window;
    QVERIFY(showActive(&window));
    typeLogin(window, typedId, password);

    QCOMPARE(window.bSucc(), loggedIn);
    // An empty message marks a row that must log in with no box shown.
    if (message.isEmpty()) {
        QVERIFY(env.prompt.shown.isEmpty());
        QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Registration"), QStringLiteral("UserID")),
                 typedId.toUpper());
    } else {
        // A refused row shows exactly one box and leaves the window open for another try.
        QCOMPARE(env.prompt.texts(), QStringList{message});
        QVERIFY(window.isVisible());
    }
}

void TestLogin::escapeAsks()
{
    TestEnv env;
    addUser(QStringLiteral("01"), QStringLiteral("KIM"), HashPassword(QStringLiteral("pw")));
    FrmLogin window;
    QVERIFY(showActive(&window));
    // One wrong password first, so the count is 1 and the checks below can show that Esc neither
    // adds to it nor resets it.
    typeLogin(window, QStringLiteral("KIM"), QStringLiteral("wrong"));
    QCOMPARE(window.attempts(), 1);
    window.txtPass()->setFocus();
    // Ctrl+A selects the box, so "typed" replaces its content and gives a known text to compare
    // after the No answer.
    QTest::keyClick(window.txtPass(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.txtPass(), QStringLiteral("typed"));
    // Clearing drops the refusal box from the wrong password, so the size check below counts only
    // the Esc question.
    env.prompt.clear();

    // No: nothing changes and no attempt is counted.
    env.prompt.answers.enqueue(vbNo);
    QTest::keyClick(window.txtPass(), Qt::Key_Escape);
    QCOMPARE(env.prompt.shown.size(), 1);
    const PromptRequest asked = env.prompt.shown.first().request;
    QCOMPARE(asked.text, QStringLiteral("프로그램을 종료하시겠습니까?"));
    QCOMPARE(asked.buttons, PromptButtons::YesNo);
    QCOMPARE(asked.icon, PromptIcon::Question);
    // Yes is the question's default button, although the test answers from the queue.
    QCOMPARE(asked.defaultAnswer, int(vbYes));
    QVERIFY(window.isVisible());
    QCOMPARE(window.attempts(), 1);
    QCOMPARE(window.txtUser()->text(), QStringLiteral("KIM"));
    QCOMPARE(window.txtPass()->text(), QStringLiteral("typed"));

    // Yes: the window closes without a login.
    env.prompt.answers.enqueue(vbYes);
    // This time Esc is pressed in the user box, so the question comes from either box.
    QTest::keyClick(window.txtUser(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.bSucc());
    // Answering Yes ends the dialog as rejected, the result a caller sees when no login happened.
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void TestLogin::closeBoxEndsWithoutLogin()
{
    TestEnv env;
    FrmLogin window;
    QVERIFY(showActive(&window));
    // Closing the window directly asks nothing and leaves no login.
    window.close();
    QVERIFY(!window.bSucc());
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestLogin::lastIdRemembered()
{
    TestEnv env;
    addUser(QStringLiteral("01"), QStringLiteral("KIM"), HashPassword(QStringLiteral("pw")));
    {
        FrmLogin first;
        QVERIFY(showActive(&first));
        typeLogin(first, QStringLiteral("kim"), QStringLiteral("pw"));
        QVERIFY(first.bSucc());
    }
    // A new window, opened after the first one is gone, starts from the remembered id.
    FrmLogin second;
    QVERIFY(showActive(&second));
    QCOMPARE(second.txtUser()->text(), QStringLiteral("KIM"));
    // With a remembered id other than ADMIN, the password box starts masked and empty instead of
    // showing the hint.
    QVERIFY(second.passwordMasked());
    QCOMPARE(second.txtPass()->text(), QString());
    QCOMPARE(GetLastUserID(), QStringLiteral("KIM"));
}

void TestLogin::changingUserMasksAgain()
{
    TestEnv env;
    addUser(QStringLiteral("01"), QStringLiteral("KIM"), HashPassword(QStringLiteral("pw")));
    FrmLogin window;
    QVERIFY(showActive(&window));
    QVERIFY(!window.passwordMasked());

    // Another user: the hint goes and the box hides what is typed.
    typeLogin(window, QStringLiteral("kim"), QStringLiteral("pw"));
    QVERIFY(window.bSucc());
    // After logging in as KIM the box hides input.
    QVERIFY(window.passwordMasked());

    // Typing "admin" keeps the hint and turns into "ADMIN" on leaving.
    FrmLogin again;
    // The remembered id is cleared before the second window is shown. The user box is then retyped
    // by hand.
    SaveSetting(g_sAppTitle, QStringLiteral("Registration"), QStringLiteral("UserID"), QString());
    QVERIFY(showActive(&again));
    again.txtUser()->setFocus();
    again.txtUser()->selectAll();
    QTest::keyClicks(again.txtUser(), QStringLiteral("admin"));
    QTest::keyClick(again.txtUser(), Qt::Key_Tab);
    // Leaving the box upper-cased the id. Since it is now ADMIN, the password box keeps the
    // unmasked hint.
    QCOMPARE(again.txtUser()->text(), QStringLiteral("ADMIN"));
    QVERIFY(!again.passwordMasked());
    QCOMPARE(again.txtPass()->text(), QStringLiteral("엔터를 치세요"));
}

void TestLogin::legacyPasswordUpgraded()
{
    TestEnv env;
    // The password is stored as plain text rather than through HashPassword.
    addUser(QStringLiteral("01"), QStringLiteral("LEE"), QStringLiteral("pw1234"));

    // A wrong password leaves the old value alone.
    {
        FrmLogin window;
        QVERIFY(showActive(&window));
        // Upper case differs from the stored plain text, so this is refused, and the column must
        // still hold the plain value.
        typeLogin(window, QStringLiteral("lee"), QStringLiteral("PW1234"));
        QVERIFY(!window.bSucc());
        QCOMPARE(storedPassword(QStringLiteral("01")), QStringLiteral("pw1234"));
    }
    // The right one logs in and is stored as a hash from then on.
    {
        FrmLogin window;
        QVERIFY(showActive(&window));
        typeLogin(window, QStringLiteral("lee"), QStringLiteral("pw1234"));
        QVERIFY(window.bSucc());
    }
    const QString stored = storedPassword(QStringLiteral("01"));
    // The new value is checked three ways: by its hash form, by the absence of the plain password
    // inside it, and by verifying against it.
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(!stored.contains(QStringLiteral("pw1234")));
    QVERIFY(VerifyPassword(QStringLiteral("pw1234"), stored));

    // The same password still opens, and the hash is not rewritten again.
    FrmLogin next;
    QVERIFY(showActive(&next));
    typeLogin(next, QStringLiteral("lee"), QStringLiteral("pw1234"));
    QVERIFY(next.bSucc());
    // The column is unchanged, so a hash that is already current is not rewritten on every login.
    QCOMPARE(storedPassword(QStringLiteral("01")), stored);
}

void TestLogin::weakHashRehashedAtLogin()
{
    TestEnv env;
    addUser(QStringLiteral("01"), QStringLiteral("KIM"), HashPassword(QStringLiteral("pw")));
    const QString weak = storedPassword(QStringLiteral("01"));
    // A hash carries its scheme and iteration count as a prefix, so the fixture count of 1000 can
    // be read here.
    QVERIFY(weak.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));

    SetPasswordIterations(0); // the program's own count from here on
    {
        FrmLogin window;
        QVERIFY(showActive(&window));
        typeLogin(window, QStringLiteral("kim"), QStringLiteral("pw"));
        QVERIFY(window.bSucc());
    }
    // Restored before reading back, so the tests that follow keep the cheap count.
    SetPasswordIterations(1000);
    const QString stored = storedPassword(QStringLiteral("01"));
    // The login rewrote the hash with the program's count, 600000 here. It still verifies "pw",
    // and no message was shown.
    QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
    QVERIFY(VerifyPassword(QStringLiteral("pw"), stored));
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestLogin::loneSurrogateInLoginId()
{
    // Half of a surrogate pair (as a broken paste leaves it) in the id is an
    // unknown user, not a failing statement.
    TestEnv env;
    addUser(QStringLiteral("01"), QStringLiteral("KIM"), HashPassword(QStringLiteral("pw")));
    FrmLogin window;
    QVERIFY(showActive(&window));
    window.txtUser()->setFocus();
    window.txtUser()->selectAll();
    QTest::keyClicks(window.txtUser(), QStringLiteral("KIM"));
    // A commit event puts the unpaired high surrogate 0xD83D and an apostrophe after "KIM" in one
    // step.
    QInputMethodEvent commit;
    commit.setCommitString(QString(QChar(0xD83D)) + QStringLiteral("'"));
    QApplication::sendEvent(window.txtUser(), &commit);
    QTest::keyClick(window.txtUser(), Qt::Key_Tab);
    QTest::keyClicks(window.txtPass(), QStringLiteral("pw"));
    QTest::keyClick(window.txtPass(), Qt::Key_Return);
    QVERIFY(!window.bSucc());
    // The only message is the unknown-user one, so the lookup ran with this id and found nothing.
    QCOMPARE(env.prompt.texts(), QStringList{kUnknownUser});
}

void TestLogin::companyName()
{
    TestEnv env;
    // Before any name is set, the company name reads as an empty string.
    QCOMPARE(GetCompanyName().value(), QString());
    // The bound parameter carries the apostrophe, and the read-back must return the name
    // unchanged.
    ExecSQLBind(QStringLiteral("UPDATE office SET compname = ? WHERE code = 1"),
                {QStringLiteral("가스나라's 상사")});
    QCOMPARE(GetCompanyName().value(), QStringLiteral("가스나라's 상사"));
    ExecSQL(QStringLiteral("DELETE FROM office"));
    // With no office row at all the result is still an empty value, and the check below confirms
    // no box was shown.
    QCOMPARE(GetCompanyName().value(), QString());
    QVERIFY(env.prompt.shown.isEmpty());
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
