// Companion programs, web pages and the two notice windows.
#include "data/AppState.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "shell/frmIntroMsg.h"
#include "shell/frmVelka119.h"
#include "shell/modASKey.h"
#include "shell/modReInst.h"
#include "shell/modWeb.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ModalDriver.h"
#include "TestFiles.h"

namespace
{
// Points the user's home folder (where the update manager is copied to) at a
// folder of the test.
class HomeFolder
{
public:
    // Saves the old HOME and points it at a temporary folder for the object's lifetime. The
    // destructor puts the old value back.
    HomeFolder() : m_old(qgetenv("HOME")) { qputenv("HOME", m_dir.path().toUtf8()); }
    ~HomeFolder() { qputenv("HOME", m_old); }
    QString path() const { return m_dir.path(); }

private:
    // The temporary folder is removed with its contents when the object goes away, so copies from
    // one test never reach the next.
    QTemporaryDir m_dir;
    QByteArray m_old;
};
} // namespace

class TestExternal : public QObject
{
    Q_OBJECT

private slots:
    void serviceKeysAndHelpDesk();
    void reinstallRefused_data();
    void reinstallRefused();
    void reinstallStarts();
    void reinstallCopyFails();
    void reinstallManagerDoesNotStart();
    void webPages();
    void introNotice_data();
    void introNotice();
    void remoteSupportNotice();
};

void TestExternal::serviceKeysAndHelpDesk()
{
    TestEnv env;
    // The last four arguments end up under the keys DBPath, DBTable, DBFold and DBName in the
    // expected list below. Exefile comes from the running executable's base name, not from an
    // argument.
    SaveServiceKeys(QStringLiteral("플라모II"), QStringLiteral("플라모II"), QString(),
                    QStringLiteral("Config;DB경로"), QStringLiteral("Post"), QStringLiteral("DBS"),
                    QStringLiteral("dbPost.mdb"));
    // The pairs are listed in key order, the order the comparison requires.
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("DBFold"), QStringLiteral("DBS")},
        {QStringLiteral("DBName"), QStringLiteral("dbPost.mdb")},
        {QStringLiteral("DBPath"), QStringLiteral("Config;DB경로")},
        {QStringLiteral("DBTable"), QStringLiteral("Post")},
        {QStringLiteral("Exefile"),
         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()},
        {QStringLiteral("Program"), QStringLiteral("플라모II")},
        {QStringLiteral("RegiProgram"), QStringLiteral("플라모II")},
        {QStringLiteral("SetupFile"), QString()}};
    // The store is one, whatever the case of its name.
    QCOMPARE(GetAllSettings(QStringLiteral("PELNORKEEP"), QStringLiteral("ASKey")), expected);

    // Without the help-desk program beside the application, the call only reports it missing and
    // launches nothing.
    RunHelpDesk();
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("루미엘(루미엘.exe)를 찾을 수 없습니다.")});
    QVERIFY(env.launcher.started.isEmpty());

    // Any file of that name counts as present. It is then started with no arguments.
    QVERIFY(writeFile(AppFile(QStringLiteral("루미엘.exe")), "x"));
    RunHelpDesk();
    QCOMPARE(env.launcher.started.size(), 1);
    QCOMPARE(env.launcher.started.first().program, AppFile(QStringLiteral("루미엘.exe")));
    QVERIFY(env.launcher.started.first().arguments.isEmpty());
}

void TestExternal::reinstallRefused_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("library");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");

    // Each row says whether the manager and the library files exist, which answer to queue (0
    // queues none), and the single message expected. An empty message means the confirmation
    // question is expected instead.
    QTest::newRow("manager missing")
        << false << true << 0 << QStringLiteral("재설치관리자(PelNorKeep.exe)를 찾을 수 없습니다.");
    QTest::newRow("library missing")
        << true << false << 0 << QStringLiteral("DB라이브러리(libmySQL.dll)를 찾을 수 없습니다.");
    QTest::newRow("question answered No") << true << true << int(vbNo) << QString();
}

void TestExternal::reinstallRefused()
{
    QFETCH(bool, manager);
    QFETCH(bool, library);
    QFETCH(int, answer);
    QFETCH(QString, message);
    TestEnv env;
    HomeFolder home;
    if (manager)
        QVERIFY(writeFile(AppFile(QStringLiteral("PelNorKeep.exe")), "m"));
    if (library)
        QVERIFY(writeFile(AppFile(QStringLiteral("libmySQL.dll")), "l"));
    if (answer)
        env.prompt.answers.enqueue(answer);

    // Every row refuses, so GoReInst returns false.
    QVERIFY(!GoReInst(QStringLiteral("DBS"), QStringLiteral("flamora.exe")));
    if (message.isEmpty()) {
        // With both files present the only prompt is the confirmation, and No is its default
        // answer.
        QCOMPARE(env.prompt.shown.size(), 1);
        QCOMPARE(env.prompt.lastText(),
                 QStringLiteral("정말 재설치 하시겠습니까?\r\n[") +
                     QDir::toNativeSeparators(AppPath()) +
                     QStringLiteral(
                         "]경로내 모든 파일 삭제됨(DB제외)\r\n\r\n※ 개발자는 소스삭제 주의요함"));
        QCOMPARE(env.prompt.shown.first().request.defaultAnswer, int(vbNo));
    } else {
        QCOMPARE(env.prompt.texts(), QStringList{message});
    }
    // A refusal leaves no trace: no copy folder, no launch and no FileURL setting.
    QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/VelkaSoft")));
    QVERIFY(env.launcher.started.isEmpty());
    QVERIFY(!SettingExists(QStringLiteral("PelNorKeep"), QStringLiteral("Config"),
                           QStringLiteral("FileURL")));
}

void TestExternal::reinstallStarts()
{
    TestEnv env;
    HomeFolder home;
    // Distinct file contents let the checks below tell the copies apart from older ones.
    QVERIFY(writeFile(AppFile(QStringLiteral("PelNorKeep.exe")), "manager 1"));
    QVERIFY(writeFile(AppFile(QStringLiteral("libmySQL.dll")), "library 1"));
    env.prompt.answers.enqueue(vbYes);
    QVERIFY(GoReInst(QStringLiteral("DBS"), QStringLiteral("flamora.exe")));

    // Files are copied into VelkaSoft under HOME, which HomeFolder points at the test folder.
    const QString copy = home.path() + QStringLiteral("/VelkaSoft");
    QCOMPARE(readFile(copy + QStringLiteral("/PelNorKeep.exe")), QByteArray("manager 1"));
    QCOMPARE(readFile(copy + QStringLiteral("/libmySQL.dll")), QByteArray("library 1"));
    // The settings read by the manager: the file to install, the application folder in native
    // form, and the database folder name.
    QCOMPARE(GetSetting(QStringLiteral("PelNorKeep"), QStringLiteral("Config"),
                        QStringLiteral("FileURL")),
             QStringLiteral("flamora.exe"));
    QCOMPARE(GetSetting(QStringLiteral("PelNorKeep"), QStringLiteral("Config"),
                        QStringLiteral("DestAppPath")),
             QDir::toNativeSeparators(AppPath()));
    QCOMPARE(GetSetting(QStringLiteral("PelNorKeep"), QStringLiteral("Config"),
                        QStringLiteral("DBFoldName")),
             QStringLiteral("DBS"));
    QCOMPARE(env.launcher.started.size(), 1);
    // The copy is launched, not the file beside the application.
    QCOMPARE(env.launcher.started.first().program, copy + QStringLiteral("/PelNorKeep.exe"));

    // A second run replaces the copies.
    QVERIFY(writeFile(AppFile(QStringLiteral("PelNorKeep.exe")), "manager 2"));
    env.prompt.answers.enqueue(vbYes);
    QVERIFY(GoReInst(QStringLiteral("DBS"), QStringLiteral("flamora.exe")));
    QCOMPARE(readFile(copy + QStringLiteral("/PelNorKeep.exe")), QByteArray("manager 2"));
}

void TestExternal::reinstallCopyFails()
{
    // The copy folder cannot be made: the update reports it and the program
    // is told to stay open.
    TestEnv env;
    HomeFolder home;
    QVERIFY(writeFile(AppFile(QStringLiteral("PelNorKeep.exe")), "m"));
    QVERIFY(writeFile(AppFile(QStringLiteral("libmySQL.dll")), "l"));
    // A plain file where the folder should go makes creating the folder fail.
    QVERIFY(writeFile(home.path() + QStringLiteral("/VelkaSoft"), "a file in the way"));
    env.prompt.answers.enqueue(vbYes);
    QVERIFY(!GoReInst(QStringLiteral("DBS"), QStringLiteral("flamora.exe")));
    // The failure is reported as a message that begins "Error " and names the procedure and
    // module.
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("Error ")));
    QVERIFY(env.prompt.lastText().endsWith(
        QStringLiteral(" in procedure GoReInst of Module modReInst")));
    QVERIFY(env.launcher.started.isEmpty());
}

void TestExternal::reinstallManagerDoesNotStart()
{
    TestEnv env;
    HomeFolder home;
    QVERIFY(writeFile(AppFile(QStringLiteral("PelNorKeep.exe")), "m"));
    QVERIFY(writeFile(AppFile(QStringLiteral("libmySQL.dll")), "l"));
    // The launcher reports failure, and GoReInst returns false with the same kind of error
    // message.
    env.launcher.result = false;
    env.prompt.answers.enqueue(vbYes);
    QVERIFY(!GoReInst(QStringLiteral("DBS"), QStringLiteral("flamora.exe")));
    QVERIFY(env.prompt.lastText().endsWith(
        QStringLiteral(" in procedure GoReInst of Module modReInst")));
}

void TestExternal::webPages()
{
    TestEnv env;
    // No is queued, so the question is shown with Yes as its default and no page is opened.
    env.prompt.answers.enqueue(vbNo);
    GoURL(QStringLiteral("https://a.example/x"), QStringLiteral("열까요?"));
    QCOMPARE(env.prompt.lastText(), QStringLiteral("열까요?"));
    QCOMPARE(env.prompt.shown.first().request.defaultAnswer, int(vbYes));
    QVERIFY(env.launcher.opened.isEmpty());

    // Passing true opens the page without asking, so the count of prompts stays at 1.
    GoURL(QStringLiteral("https://a.example/x"), QStringLiteral("열까요?"), true);
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.launcher.opened, QStringList{QStringLiteral("https://a.example/x")});

    // A bare host name opens as a web page.
    OpenURL(QStringLiteral("www.gasnara.example"));
    QCOMPARE(env.launcher.opened.last(), QStringLiteral("http://www.gasnara.example"));

    // The addresses are settings with defaults.
    QVERIFY(RemoteSupportURL().startsWith(QStringLiteral("https://")));
    // The URL saved under the application title replaces the default address.
    SaveSetting(g_sAppTitle, QStringLiteral("URL"), QStringLiteral("원격지원"),
                QStringLiteral("https://help.gasnara.example/"));
    env.prompt.answers.enqueue(vbYes);
    OpenRemoteSupport();
    QCOMPARE(env.prompt.lastText(), QStringLiteral("원격지원서비스를 실행하시겠습니까?"));
    QCOMPARE(env.launcher.opened.last(), QStringLiteral("https://help.gasnara.example/"));
}

void TestExternal::introNotice_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("noMsg");
    QTest::newRow("close button") << QStringLiteral("close") << QStringLiteral("<none>");
    QTest::newRow("Esc") << QStringLiteral("esc") << QStringLiteral("<none>");
    QTest::newRow("never again") << QStringLiteral("check") << QStringLiteral("1");
}

void TestExternal::introNotice()
{
    QFETCH(QString, how);
    QFETCH(QString, noMsg);
    TestEnv env;
    frmIntroMsg notice;
    QVERIFY(showActive(&notice));
    QCOMPARE(notice.windowTitle(), QStringLiteral("안내 메시지"));
    QCOMPARE(notice.btnClose()->text(), QStringLiteral("닫기(&C)"));
    QCOMPARE(notice.Check1()->text(), QStringLiteral("더이상 보지않기"));
    if (how == QLatin1String("close"))
        notice.btnClose()->click();
    else if (how == QLatin1String("esc"))
        QTest::keyClick(&notice, Qt::Key_Escape);
    else
        QTest::mouseClick(notice.Check1(), Qt::LeftButton);
    // Every way of closing hides the notice. Only the check box stores NoMsg.
    QVERIFY(!notice.isVisible());
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("NoMsg"),
                        QStringLiteral("<none>")),
             noMsg);
}

void TestExternal::remoteSupportNotice()
{
    TestEnv env;
    // instance() creates the notice when none exists, and exists() tells whether one does.
    frmVelka119 *notice = frmVelka119::instance();
    QVERIFY(showActive(notice));
    QCOMPARE(notice->btnInstall()->text(), QStringLiteral("벨카119 지금 설치하기"));
    QCOMPARE(notice->btnClose()->text(), QStringLiteral("닫 기(&C)"));

    // With No, nothing opens. With Yes, the download page opens.
    env.prompt.answers.enqueue(vbNo);
    notice->btnInstall()->click();
    QCOMPARE(env.prompt.lastText(), QStringLiteral("'벨카119'를 설치 하시겠습니까?"));
    QVERIFY(env.launcher.opened.isEmpty());
    env.prompt.answers.enqueue(vbYes);
    notice->btnInstall()->click();
    QCOMPARE(env.launcher.opened, QStringList{Velka119DownloadURL()});

    // Both pictures open the information page. mid(1) skips the download address opened before.
    QTest::mouseClick(notice->Picture(1), Qt::LeftButton);
    QTest::mouseClick(notice->Picture(0), Qt::LeftButton);
    QCOMPARE(env.launcher.opened.mid(1), (QStringList{Velka119InfoURL(), Velka119InfoURL()}));

    // "더이상 보지않기" stores its value and closes; the notice opens again later.
    QTest::mouseClick(notice->Check1(), Qt::LeftButton);
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("NoMsg벨카119")),
             QStringLiteral("1"));
    // The notice is deleted later rather than at once. Delivering the pending deferred deletions
    // makes exists() turn false here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmVelka119::exists());
    // A fresh instance is created and shown despite the stored value.
    frmVelka119 *again = frmVelka119::instance();
    QVERIFY(showActive(again));
    QTest::keyClick(again, Qt::Key_Escape);
    // Esc also closes and deletes the notice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmVelka119::exists());
}

QTEST_MAIN(TestExternal)
#include "tst_external.moc"
