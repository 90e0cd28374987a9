// Starting as a network client: the database folder on the server's share,
// reconnected when it was lost.

#include "FakeNetwork.h"
#include "TestEnv.h"

#include "data/modMDB_Func.h"
#include "platform/SettingsStore.h"
#include "shell/modMain.h"

#include <QDir>
#include <QtTest>
#include <QUrl>

namespace
{
// Name of the settings section that holds CSType and the network path and drive.
const QString kEnv = QStringLiteral("환경설정");
// The share as a Windows UNC path; each backslash is doubled in the C++ literal.
const QString kShare = QStringLiteral("\\\\SRV\\app");

QString setting(const QString &section, const QString &key)
{
    return GetSetting(g_sAppTitle, section, key, QStringLiteral("<none>"));
}

// The exact text expected once the drive cannot be reconnected. It has 21 "\r\n" breaks, which
// split it into the 22 pieces counted later in the test.
const QString kServerNotFound =
    QStringLiteral("서버 컴퓨터를 찾을 수 없습니다.\r\n"
                   "다음 사항을 확인바랍니다.\r\n"
                   "\r\n"
                   "1. 서버컴퓨터가 켜져 있는지 확인하세요.\r\n"
                   "\r\n"
                   "2. 서버컴퓨터를 현 컴퓨터보다 늦게 켰는지 확인하세요.\r\n"
                   "   서버컴퓨터는 항상 제일 먼저 켜야 하며,\r\n"
                   "   완전히 부팅후 다른 컴퓨터를 켜야 합니다.\r\n"
                   "\r\n"
                   "3. 서버컴퓨터의 이름이 바뀌었는지 확인하세요.\r\n"
                   "\r\n"
                   "4. 서버컴퓨터를 다른 컴퓨터로 이전 했는지 확인하세요.\r\n"
                   "\r\n"
                   "5. 위 모든 사항이 아니라면 윈도우탐색기에서\r\n"
                   "   서버컴퓨터에 접근이 가능한지 확인하세요.\r\n"
                   "   서버컴퓨터를 찾을수 없거나 접근이 불가능하다면\r\n"
                   "   네트워크 장애이므로 컴퓨터를 구매한 곳이나\r\n"
                   "   네트워크 공사를 한 업체에 문의하셔서 장애를 복구하시면 됩니다.\r\n"
                   "\r\n"
                   "\r\n"
                   "※ 만약, 현 컴퓨터의 DB로 연결하고자 할 경우\r\n"
                   "[루미엘]프로그램 창에서 [레지스트리 삭제]버튼을 클릭하시면 됩니다.");
} // namespace

class TestClientStart : public QObject
{
    Q_OBJECT
private slots:
    void startAsClient_data();
    void startAsClient();
    void serverUnreachableEndsTheProgram();
};

void TestClientStart::startAsClient_data()
{
    // Letters name the fake drives (folders of a temporary directory).
    QTest::addColumn<QString>("folderOn"); // drive of the stored database folder
    QTest::addColumn<QString>("storedDrive");
    QTest::addColumn<QString>("connectedOn"); // drive the share is on before start, "" none
    QTest::addColumn<QString>("placedOn");    // drive the system puts the share on, "" as asked
    QTest::addColumn<QString>("endsOn");      // drive of the database folder after start
    QTest::addColumn<QString>("driveAfter");  // the drive setting after start
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("reachable folder") << "H"
                                      << "H"
                                      << "H"
                                      << ""
                                      << "H"
                                      << "H" << QStringList();
    QTest::newRow("lost, back on the stored drive")
        << "H"
        << "H"
        << ""
        << ""
        << "H"
        << "H" << QStringList{QStringLiteral("cancel H"), QStringLiteral("add H \\\\SRV\\app")};
    QTest::newRow("lost, back on another drive")
        << "H"
        << "H"
        << ""
        << "J"
        << "J"
        << "J" << QStringList{QStringLiteral("cancel H"), QStringLiteral("add H \\\\SRV\\app")};
    QTest::newRow("stored drive differs from the folder's")
        << "I"
        << "H"
        << ""
        << ""
        << "I"
        << "I" << QStringList{QStringLiteral("cancel I"), QStringLiteral("add I \\\\SRV\\app")};
}

void TestClientStart::startAsClient()
{
    QFETCH(QString, folderOn);
    QFETCH(QString, storedDrive);
    QFETCH(QString, connectedOn);
    QFETCH(QString, placedOn);
    QFETCH(QString, endsOn);
    QFETCH(QString, driveAfter);
    QFETCH(QStringList, calls);
    TestEnv env(true, false);
    FakeNetwork net;
    FakeDrives &d = net.drives;
    // Turns a row's letter into the path of its fake drive, using only the first character.
    auto drive = [&d](const QString &letter) { return d.drive(letter[0]); };
    // The server shares its program folder, which holds DBS/dbMain.mdb.
    d.addShare(kShare, env.appPath());
    if (!connectedOn.isEmpty())
        QVERIFY(d.connectNow(drive(connectedOn), kShare));
    // When the system is asked to connect the share, it puts it on this drive instead. placedAt is
    // keyed by the share in lower case.
    if (!placedOn.isEmpty())
        d.placedAt.insert(kShare.toLower(), drive(placedOn));

    const QString folder = drive(folderOn) + QStringLiteral("/DBS");
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("CSType"), QStringLiteral("1"));
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍경로"), kShare);
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍드라이브"), drive(storedDrive));
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("DB경로"),
                QDir::toNativeSeparators(folder));

    QVERIFY(InitApp());

    // Replaces the letter in each expected call with its drive path, keeping any third part. "add
    // H \\SRV\app" becomes "add <H path> \\SRV\app", while "cancel H" has only one space and so
    // gains nothing.
    for (QString &c : calls)
        c = c.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') +
            drive(c.section(QLatin1Char(' '), 1, 1)) +
            (c.count(QLatin1Char(' ')) > 1 ? QLatin1Char(' ') + c.section(QLatin1Char(' '), 2)
                                           : QString());
    QCOMPARE(d.calls, calls);
    QVERIFY(env.prompt.shown.isEmpty());
    QCOMPARE(g_iCSType, 1);

    const QString endFolder = drive(endsOn) + QStringLiteral("/DBS");
    QCOMPARE(g_sDBPath, endFolder);
    QVERIFY(DBIsOpen());
    // Drops everything from '?' in the connection name, then turns the URL into a local path,
    // which must be the folder's dbMain.mdb.
    QCOMPARE(QUrl(DBConn().databaseName().section(QLatin1Char('?'), 0, 0)).toLocalFile(),
             endFolder + QStringLiteral("/dbMain.mdb"));
    QCOMPARE(
        QDir::fromNativeSeparators(setting(QStringLiteral("Config"), QStringLiteral("DB경로"))),
        endFolder);
    // The drive setting follows a share that came back elsewhere.
    QCOMPARE(setting(kEnv, QStringLiteral("네트웍드라이브")), drive(driveAfter));
    // The backup path follows the final folder, written in native separators and ending in a
    // separator.
    QCOMPARE(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")),
             QDir::toNativeSeparators(endFolder) + QDir::separator());
}

// No share is added here, so reconnecting H fails and InitApp has to return false.
void TestClientStart::serverUnreachableEndsTheProgram()
{
    TestEnv env(true, false);
    FakeNetwork net;
    FakeDrives &d = net.drives;
    const QString h = d.drive(QLatin1Char('H'));
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("CSType"), QStringLiteral("1"));
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍경로"), kShare);
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍드라이브"), h);
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("DB경로"),
                h + QStringLiteral("/DBS"));

    QVERIFY(!InitApp());

    QCOMPARE(d.calls, (QStringList{QStringLiteral("cancel ") + h,
                                   QStringLiteral("add ") + h + QLatin1Char(' ') + kShare}));
    // Two prompts appear in order: the failed connection of that drive, then the full
    // server-not-found text.
    QCOMPARE(env.prompt.texts(),
             (QStringList{h + QStringLiteral("드라이브 연결이 실패되었습니다."), kServerNotFound}));
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Information);
    QCOMPARE(env.prompt.lastTitle(), g_sAppTitle);
    QCOMPARE(kServerNotFound.split(QStringLiteral("\r\n")).size(), 22);
    QVERIFY(!DBIsOpen());
    // Nothing was moved to another drive.
    QCOMPARE(setting(kEnv, QStringLiteral("네트웍드라이브")), h);
    QCOMPARE(setting(QStringLiteral("Config"), QStringLiteral("DB경로")),
             h + QStringLiteral("/DBS"));
    QCOMPARE(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                        QStringLiteral("<none>")),
             QStringLiteral("<none>"));

    // Without a share to reconnect nothing is mapped; opening the database reports.
    env.prompt.clear();
    // With the network path cleared there is no share to reconnect. No drive call is made, and the
    // prompt shown comes from opening the database, not from the server message.
    d.calls.clear();
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍경로"), QString());
    QVERIFY(!InitApp());
    QVERIFY(d.calls.isEmpty());
    QVERIFY(!env.prompt.shown.isEmpty());
    QVERIFY(!env.prompt.texts().contains(kServerNotFound));
    QVERIFY(!DBIsOpen());
}

QTEST_MAIN(TestClientStart)
#include "tst_clientstart.moc"
