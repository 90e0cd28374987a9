// The network setting window: server or client, the server search, mapping
// the share to a drive, and what saving writes.

#include "FakeNetwork.h"
#include "TestEnv.h"

#include "platform/SettingsStore.h"
#include "shell/FrmTool_NTSetup.h"
#include "shell/modMain.h"
#include "shell/modNTDrv.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace
{
// Section under g_sAppTitle that holds the network entries: CSType, the share path and the drive.
// The database path sits in the Config section instead, which storedDBPath reads.
const QString kEnv = QStringLiteral("환경설정");

QString netSetting(const QString &key)
{
    return GetSetting(g_sAppTitle, kEnv, key, QStringLiteral("<none>"));
}

// Uses the same default. Callers pass the result through QDir::fromNativeSeparators, so the
// comparison holds whichever separators the save wrote.
QString storedDBPath()
{
    return GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("DB경로"),
                      QStringLiteral("<none>"));
}

// The window as the menu opens it, with handles on its controls.
struct Window {
    // Declared before the handles, so the form and its children already exist when the constructor
    // body looks them up.
    FrmTool_NTSetup form;
    // Each handle comes from findChild by object name and is null if no child has that name, so a
    // renamed control shows up as a crash in the test that uses it.
    QRadioButton *server, *client;
    QLineEdit *path, *drive;
    QCheckBox *autoFind;
    QPushButton *save, *close, *advanced, *browse, *autoConnect;
    // The group box that the advanced button shows and hides; it starts hidden.
    QGroupBox *frame;

    // Shows the form and waits until it is exposed, because the visibility, focus and mouse-click
    // checks need a mapped window. A window that never appears only logs a warning.
    Window()
    {
        server = form.findChild<QRadioButton *>(QStringLiteral("optCSType0"));
        client = form.findChild<QRadioButton *>(QStringLiteral("optCSType1"));
        path = form.findChild<QLineEdit *>(QStringLiteral("txtInput0"));
        drive = form.findChild<QLineEdit *>(QStringLiteral("txtInput1"));
        autoFind = form.findChild<QCheckBox *>(QStringLiteral("chkAutoFindSvr"));
        save = form.findChild<QPushButton *>(QStringLiteral("btnSave"));
        close = form.findChild<QPushButton *>(QStringLiteral("btnClose"));
        advanced = form.findChild<QPushButton *>(QStringLiteral("chkAdven"));
        browse = form.findChild<QPushButton *>(QStringLiteral("btnPath"));
        autoConnect = form.findChild<QPushButton *>(QStringLiteral("btnAutoNTDrv"));
        frame = form.findChild<QGroupBox *>(QStringLiteral("FraSvrSetup"));
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("window not exposed");
    }
    // One click expands the window and a second click collapses it again, as
    // advancedShowsAndHidesTheFrame checks.
    void open() { QTest::mouseClick(advanced, Qt::LeftButton); }
    // The first click gives the box focus, and selectAll makes the typed text replace what was
    // there. keyClicks then types key by key, so the form reacts as it would to a user, for
    // example by unticking the search box.
    void typeInto(QLineEdit *box, const QString &text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

// Expected text for every search that finds no usable share. Its last part names the share the
// search looks for, which is the name of the tests' program folder.
const QString kNotFound = QStringLiteral(
    "네트워크상에서 서버를 찾을 수 없습니다.\r\n먼저, 서버 컴퓨터의 해당 프로그램 폴더를 "
    "읽기/쓰기권한으로 공유하세요.\r\n\r\n찾을 공유명:app");
} // namespace

// Every slot builds its own TestEnv and FakeNetwork before it opens a window.
class TestNTSetup : public QObject
{
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void advancedShowsAndHidesTheFrame();
    void saveAsServerKeepsTheNetworkEntries();
    void closeSavesNothing();
    void saveAsClientWithTypedShareAndDrive();
    void saveAsClientSearchesAndMapsToTheNextFreeDrive();
    void searchWithoutSingleMatch_data();
    void searchWithoutSingleMatch();
    void autoConnectButton_data();
    void autoConnectButton();
    void switchingBackToClientKeepsInputsDisabled();
    void browseForPath_data();
    void browseForPath();
    void connectNetworkDrive_data();
    void connectNetworkDrive();
};

void TestNTSetup::opening_data()
{
    // csType goes into g_iCSType before the window opens. autoConnectEnabled is the button's own
    // enabled state, checked apart from the frame's.
    QTest::addColumn<int>("csType");
    QTest::addColumn<QString>("storedPath");
    QTest::addColumn<QString>("storedDrive");
    QTest::addColumn<bool>("inputsEnabled");
    QTest::addColumn<bool>("autoConnectEnabled");

    // The button is on only when no drive is stored, while the path and drive boxes follow the
    // client choice. In this row the button is on within the frame (true) but not enabled overall,
    // because inputsEnabled is false.
    QTest::newRow("server") << 0 << QString() << QString() << false << true;
    QTest::newRow("server with stored share") << 0 << "\\\\SRV\\app"
                                              << "/mnt/srv" << false << false;
    QTest::newRow("client with stored drive") << 1 << "\\\\SRV\\app"
                                              << "/mnt/srv" << true << false;
    QTest::newRow("client without drive") << 1 << "\\\\SRV\\app" << QString() << true << true;
}

void TestNTSetup::opening()
{
    QFETCH(int, csType);
    QFETCH(QString, storedPath);
    QFETCH(QString, storedDrive);
    QFETCH(bool, inputsEnabled);
    QFETCH(bool, autoConnectEnabled);
    TestEnv env;
    FakeNetwork net;
    // Set before the window is built, because the radio button checked at opening follows it.
    g_iCSType = csType;
    // An empty column writes nothing, so that key stays absent rather than stored empty.
    if (!storedPath.isEmpty())
        SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍경로"), storedPath);
    if (!storedDrive.isEmpty())
        SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍드라이브"), storedDrive);

    Window w;
    QCOMPARE(w.form.windowTitle(), QStringLiteral("네트워크 설정"));
    QCOMPARE(w.server->isChecked(), csType == 0);
    QCOMPARE(w.client->isChecked(), csType == 1);
    QVERIFY(!w.frame->isVisible());
    // Filling the boxes on opening leaves the search ticked.
    QCOMPARE(w.path->text(), storedPath);
    QCOMPARE(w.drive->text(), storedDrive);
    QVERIFY(w.autoFind->isChecked());

    w.open();
    QCOMPARE(w.path->isEnabled(), inputsEnabled);
    QCOMPARE(w.drive->isEnabled(), inputsEnabled);
    QCOMPARE(w.autoFind->isEnabled(), csType == 1);
    // Being enabled overall needs both the inputs and the button's own flag. The "server" row
    // gives false && true, which is false.
    QCOMPARE(w.autoConnect->isEnabled(), inputsEnabled && autoConnectEnabled);
    // isEnabledTo asks whether the button would be enabled if the frame were, so the frame's state
    // and its ancestors' are left out. This sees the button's own flag even where the inputs are
    // off.
    QCOMPARE(w.autoConnect->isEnabledTo(w.frame), autoConnectEnabled);
    // Opening the window and expanding it never touch a drive.
    QVERIFY(net.drives.calls.isEmpty());
}

void TestNTSetup::advancedShowsAndHidesTheFrame()
{
    TestEnv env;
    FakeNetwork net;
    Window w;
    // Height before expanding; collapsing must return to exactly this value.
    const int collapsed = w.form.height();
    w.open();
    QVERIFY(w.frame->isVisible());
    // QTRY_VERIFY keeps polling, because the new height may arrive after the click returns.
    QTRY_VERIFY(w.form.height() > collapsed);
    // The button's label while the frame is shown.
    QCOMPARE(w.advanced->text(), QStringLiteral("고급설정(▼)"));
    QTest::mouseClick(w.advanced, Qt::LeftButton);
    QVERIFY(!w.frame->isVisible());
    QTRY_COMPARE(w.form.height(), collapsed);
}

void TestNTSetup::saveAsServerKeepsTheNetworkEntries()
{
    // The test starts as a client whose database lies on the mapped drive, then saves as server.
    TestEnv env;
    FakeNetwork net;
    g_iCSType = 1;
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍경로"), QStringLiteral("\\\\SRV\\app"));
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍드라이브"), QStringLiteral("/mnt/srv"));
    // A database path on the mapped drive, so the value checked below proves the save replaced it
    // with the program folder's DBS.
    SetDBPath(QStringLiteral("/mnt/srv/DBS"));

    Window w;
    QTest::mouseClick(w.server, Qt::LeftButton);
    QTest::mouseClick(w.save, Qt::LeftButton);

    // The short save text is recorded among the notices, while the one box shown carries the
    // longer text asking for a restart.
    QCOMPARE(env.prompt.notices, QStringList{QStringLiteral("설정이 저장되었습니다.")});
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("설정이 저장되었습니다.\r\n프로그램을 다시 시작해야 정상적으로 "
                            "적용됩니다.\r\n\r\n프로그램을 종료후 다시 시작하세요."));
    QCOMPARE(env.prompt.lastTitle(), g_sAppTitle);
    QVERIFY(!w.form.isVisible());
    // Saving accepts the dialog, which lets callers tell a save from a close.
    QCOMPARE(w.form.result(), int(QDialog::Accepted));

    // The type is stored as text: "0" for server, "1" for client.
    QCOMPARE(netSetting(QStringLiteral("CSType")), QStringLiteral("0"));
    QCOMPARE(g_iCSType, 0);
    QCOMPARE(QDir::fromNativeSeparators(storedDBPath()), env.appPath() + QStringLiteral("/DBS"));
    QCOMPARE(g_sDBPath, env.appPath() + QStringLiteral("/DBS"));
    // Switching to server leaves the stored share and drive in place.
    QCOMPARE(netSetting(QStringLiteral("네트웍경로")), QStringLiteral("\\\\SRV\\app"));
    QCOMPARE(netSetting(QStringLiteral("네트웍드라이브")), QStringLiteral("/mnt/srv"));
    QVERIFY(net.drives.calls.isEmpty());
    QVERIFY(net.browser.opened.isEmpty());
}

void TestNTSetup::closeSavesNothing()
{
    TestEnv env;
    FakeNetwork net;
    // Two rounds, each with a fresh window. False closes by the close button; true closes by
    // Escape, which QDialog handles as reject.
    for (const bool byEscape : {false, true}) {
        Window w;
        QTest::mouseClick(w.client, Qt::LeftButton);
        w.open();
        w.typeInto(w.path, QStringLiteral("\\\\SRV\\app"));
        if (byEscape)
            QTest::keyClick(&w.form, Qt::Key_Escape);
        else
            QTest::mouseClick(w.close, Qt::LeftButton);
        QVERIFY(!w.form.isVisible());
        QCOMPARE(w.form.result(), int(QDialog::Rejected));
    }
    // After both rounds no key exists, so neither way of closing wrote the typed path.
    QCOMPARE(netSetting(QStringLiteral("CSType")), QStringLiteral("<none>"));
    QCOMPARE(netSetting(QStringLiteral("네트웍경로")), QStringLiteral("<none>"));
    QVERIFY(env.prompt.shown.isEmpty());
    // The client click alone did not change the global; only a save sets it.
    QCOMPARE(g_iCSType, 0);
}

void TestNTSetup::saveAsClientWithTypedShareAndDrive()
{
    TestEnv env;
    FakeNetwork net;
    Window w;
    QTest::mouseClick(w.client, Qt::LeftButton);
    w.open();
    QVERIFY(w.path->isEnabled());
    w.typeInto(w.path, QStringLiteral("\\\\SRV2\\data"));
    // A typed path turns the search off.
    QVERIFY(!w.autoFind->isChecked());
    // Return moves focus on, and QTRY waits for that change.
    QTest::keyClick(w.path, Qt::Key_Return);
    QTRY_VERIFY(!w.path->hasFocus());

    // Without a drive nothing is saved and the drive box gets the focus.
    QTest::mouseClick(w.save, Qt::LeftButton);
    // The field named in this message is the drive box, which is also where focus goes.
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("[네트웍 Drive]은(는) 필수 입력 사항입니다.")});
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("필수입력"));
    QVERIFY(w.form.isVisible());
    QVERIFY(w.drive->hasFocus());
    QCOMPARE(netSetting(QStringLiteral("CSType")), QStringLiteral("<none>"));

    w.typeInto(w.drive, QStringLiteral("/mnt/data"));
    QTest::mouseClick(w.save, Qt::LeftButton);

    QVERIFY(!w.form.isVisible());
    QCOMPARE(netSetting(QStringLiteral("네트웍경로")), QStringLiteral("\\\\SRV2\\data"));
    QCOMPARE(netSetting(QStringLiteral("네트웍드라이브")), QStringLiteral("/mnt/data"));
    QCOMPARE(netSetting(QStringLiteral("CSType")), QStringLiteral("1"));
    QCOMPARE(g_iCSType, 1);
    // The database path is the drive plus /DBS: "/mnt/data" gives "/mnt/data/DBS".
    QCOMPARE(QDir::fromNativeSeparators(storedDBPath()), QStringLiteral("/mnt/data/DBS"));
    // Neither searched nor mapped.
    QVERIFY(net.browser.opened.isEmpty());
    QVERIFY(net.drives.calls.isEmpty());
}

void TestNTSetup::saveAsClientSearchesAndMapsToTheNextFreeDrive()
{
    TestEnv env;
    FakeNetwork net;
    // The program folder of the tests is named "app": that is the share looked for.
    net.browser.windowsNetwork(
        {{QStringLiteral("SRV"), {QStringLiteral("app"), QStringLiteral("public")}},
         {QStringLiteral("PC2"), {QStringLiteral("apps")}}});
    // Maps the share to the program folder, so a drive connected to it reaches the folder that
    // holds DBS. On the network above, SRV offers app and public, while PC2 offers only apps,
    // which differs from app and must not match.
    net.drives.addShare(QStringLiteral("\\\\SRV\\app"), env.appPath());
    // H counts as a local disk, so the first free letter is I.
    net.drives.occupied.insert(net.drives.drive(QLatin1Char('H')));
    g_iCSType = 1;

    {
        Window w;
        w.open();
        // No path or drive is typed. With the search ticked, save looks for the share and maps it
        // itself.
        QTest::mouseClick(w.save, Qt::LeftButton);
        QVERIFY(!w.form.isVisible());
    }
    const QString first = net.drives.drive(QLatin1Char('I'));
    QCOMPARE(netSetting(QStringLiteral("네트웍경로")), QStringLiteral("\\\\SRV\\app"));
    QCOMPARE(netSetting(QStringLiteral("네트웍드라이브")), first);
    QCOMPARE(QDir::fromNativeSeparators(storedDBPath()), first + QStringLiteral("/DBS"));
    QCOMPARE(netSetting(QStringLiteral("CSType")), QStringLiteral("1"));
    QCOMPARE(env.prompt.notices.first(),
             first + QStringLiteral("/ 드라이브로 네트워크 드라이브 연결이 되었습니다."));
    // The database file, seen through the new drive, proves the mapping reaches the share's
    // folder.
    QVERIFY(QFileInfo::exists(first + QStringLiteral("/DBS/dbMain.mdb")));
    // opened counts browses per node. The empty key is the top of the network, walked once per
    // search.
    QCOMPARE(net.browser.opened.value(QString()), 1);

    // Opened again with the search still ticked: searched afresh and mapped
    // once more, to the next free drive.
    env.prompt.clear();
    {
        Window w;
        // The drive saved the first time is read back into the box.
        QCOMPARE(w.drive->text(), first);
        QTest::mouseClick(w.save, Qt::LeftButton);
        QVERIFY(!w.form.isVisible());
    }
    const QString second = net.drives.drive(QLatin1Char('J'));
    QCOMPARE(net.browser.opened.value(QString()), 2);
    // Both searches descended into SRV, one visit each.
    QCOMPARE(net.browser.opened.value(QStringLiteral("\\\\SRV")), 2);
    QCOMPARE(netSetting(QStringLiteral("네트웍드라이브")), second);
    QCOMPARE(QDir::fromNativeSeparators(storedDBPath()), second + QStringLiteral("/DBS"));
}

void TestNTSetup::searchWithoutSingleMatch_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("message");

    // The two shares follow a header and a line of 37 equal signs, each on its own CRLF-separated
    // line, in the order the walk met them.
    QTest::newRow("two servers")
        << "two"
        << QStringLiteral("네트워크상에 서버가 2개이상 존재합니다.\r\n사용하지 않는 서버는 "
                          "공유를 제거해 주세요.\r\n\r\n서버목록\r\n") +
               QString(37, QLatin1Char('=')) + QStringLiteral("\r\n\\\\SRV\\app\r\n\\\\SRV2\\app");
    // Each remaining row expects kNotFound.
    QTest::newRow("other case, printer, admin share") << "near" << kNotFound;
    QTest::newRow("other provider") << "foreign" << kNotFound;
    QTest::newRow("empty network") << "empty" << kNotFound;
}

void TestNTSetup::searchWithoutSingleMatch()
{
    QFETCH(QString, network);
    QFETCH(QString, message);
    TestEnv env;
    FakeNetwork net;
    // b.add builds the tree by hand as parent, name and display type; windowsNetwork builds a
    // provider, workgroup and server tree from a map.
    FakeBrowser &b = net.browser;
    if (network == QLatin1String("two")) {
        // Keys keep the order of the walk: SRV before SRV2.
        b.add(QString(), kWindowsNetworkProvider, NetRes::DisplayNetwork);
        b.add(kWindowsNetworkProvider, QStringLiteral("WORKGROUP"), NetRes::DisplayGroup);
        b.add(QStringLiteral("WORKGROUP"), QStringLiteral("\\\\SRV"), NetRes::DisplayServer);
        b.add(QStringLiteral("WORKGROUP"), QStringLiteral("\\\\SRV2"), NetRes::DisplayServer);
        b.add(QStringLiteral("\\\\SRV"), QStringLiteral("\\\\SRV\\app"), NetRes::DisplayShare);
        b.add(QStringLiteral("\\\\SRV2"), QStringLiteral("\\\\SRV2\\app"), NetRes::DisplayShare);
    } else if (network == QLatin1String("near")) {
        // Here SRV offers App and apps, which differ from app by case or by one letter.
        b.windowsNetwork(
            {{QStringLiteral("SRV"), {QStringLiteral("App"), QStringLiteral("apps")}}});
        // Every entry named exactly app either carries the extra true argument or has the
        // admin-share type. The expected kNotFound shows that none of them counts.
        b.add(QStringLiteral("\\\\SRV"), QStringLiteral("\\\\SRV\\app"), NetRes::DisplayShare,
              true);
        b.add(QStringLiteral("\\\\SRV"), QStringLiteral("\\\\SRV\\app$"),
              NetRes::DisplayAdminShare);
        b.add(QStringLiteral("WORKGROUP"), QStringLiteral("\\\\PC3"), NetRes::DisplayServer);
        b.add(QStringLiteral("\\\\PC3"), QStringLiteral("\\\\PC3\\app"), NetRes::DisplayAdminShare);
    } else if (network == QLatin1String("foreign")) {
        // The same tree under a provider with another name. The check at the end shows the search
        // never opens that provider's node.
        b.windowsNetwork({{QStringLiteral("SRV"), {QStringLiteral("app")}}},
                         QStringLiteral("Microsoft Windows Network"));
    }
    // Both shares are reachable, so in the two-server row the refusal comes from the count, not
    // from a failed connection.
    net.drives.addShare(QStringLiteral("\\\\SRV\\app"), env.appPath());
    net.drives.addShare(QStringLiteral("\\\\SRV2\\app"), env.appPath());
    g_iCSType = 1;
    // A drive that is already stored. A failed search must leave it unchanged, even though the
    // boxes are emptied.
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍드라이브"), QStringLiteral("/mnt/old"));

    Window w;
    w.open();
    QTest::mouseClick(w.save, Qt::LeftButton);

    QCOMPARE(env.prompt.texts(), QStringList{message});
    QCOMPARE(env.prompt.lastTitle(), g_sAppTitle);
    // Nothing saved, nothing mapped, and the window stays open with empty boxes.
    QVERIFY(w.form.isVisible());
    QVERIFY(w.path->text().isEmpty());
    QVERIFY(w.drive->text().isEmpty());
    // The status label inside the frame is hidden after the failed search.
    QVERIFY(w.frame->findChild<QLabel *>(QStringLiteral("lblStatus"))->isHidden());
    QVERIFY(net.drives.calls.isEmpty());
    QCOMPARE(netSetting(QStringLiteral("CSType")), QStringLiteral("<none>"));
    QCOMPARE(netSetting(QStringLiteral("네트웍드라이브")), QStringLiteral("/mnt/old"));
    // Only the foreign row checks this node.
    if (network == QLatin1String("foreign"))
        QCOMPARE(b.opened.value(QStringLiteral("Microsoft Windows Network")), 0);
}

void TestNTSetup::autoConnectButton_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("drive"); // letter of the expected drive, "" none
    QTest::addColumn<QStringList>("calls");

    // "no path" clicks with an empty box and gets a prompt without any drive call. "share reached"
    // types the path with spaces around it, and the call shows it trimmed. "share not reached"
    // expects a first add, a cancel of that letter and a second add.
    QTest::newRow("no path") << QString() << QStringLiteral("서버경로를 먼저 입력하세요.")
                             << QString() << QStringList();
    QTest::newRow("share reached") << "  \\\\SRV\\app " << QString() << "H"
                                   << QStringList{QStringLiteral("add H \\\\SRV\\app")};
    QTest::newRow("share not reached")
        << "\\\\NOWHERE\\app" << QStringLiteral("H드라이브 연결이 실패되었습니다.") << QString()
        << QStringList{QStringLiteral("add H \\\\NOWHERE\\app"), QStringLiteral("cancel H"),
                       QStringLiteral("add H \\\\NOWHERE\\app")};
}

void TestNTSetup::autoConnectButton()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, drive);
    QFETCH(QStringList, calls);
    TestEnv env;
    FakeNetwork net;
    net.drives.addShare(QStringLiteral("\\\\SRV\\app"), env.appPath());
    // Nothing is occupied, so H is the first free letter and the one every call uses.
    const QString h = net.drives.drive(QLatin1Char('H'));
    g_iCSType = 1;

    Window w;
    w.open();
    if (!typed.isEmpty())
        w.typeInto(w.path, typed);
    QTest::mouseClick(w.autoConnect, Qt::LeftButton);

    // Each " H" in the expected calls becomes the name FakeDrives gives letter H.
    for (QString &c : calls)
        c.replace(QStringLiteral(" H"), QLatin1Char(' ') + h);
    // Compares the exact order of the drive calls, so the retry sequence is checked as a whole.
    QCOMPARE(net.drives.calls, calls);
    if (message.isEmpty()) {
        QVERIFY(env.prompt.shown.isEmpty());
    } else {
        // The letter in the expected message is rewritten to the drive name in the same way.
        QCOMPARE(env.prompt.texts(), QStringList{QString(message).replace(
                                         QStringLiteral("H드"), h + QStringLiteral("드"))});
    }
    if (drive.isEmpty()) {
        QVERIFY(w.drive->text().isEmpty());
        // After a failure the button stays enabled for another try. After a success it is disabled
        // and the drive box holds the new drive.
        QVERIFY(w.autoConnect->isEnabled());
        QVERIFY(env.prompt.notices.isEmpty());
    } else {
        QCOMPARE(w.drive->text(), h);
        QVERIFY(!w.autoConnect->isEnabled());
        QCOMPARE(
            env.prompt.notices,
            QStringList{h + QStringLiteral("/ 드라이브로 네트워크 드라이브 연결이 되었습니다.")});
    }
    // The button alone saves nothing.
    QCOMPARE(netSetting(QStringLiteral("네트웍드라이브")), QStringLiteral("<none>"));
}

void TestNTSetup::switchingBackToClientKeepsInputsDisabled()
{
    // The window opens as server, so the inputs start disabled.
    TestEnv env;
    FakeNetwork net;
    Window w;
    w.open();
    QVERIFY(!w.path->isEnabled());
    QTest::mouseClick(w.client, Qt::LeftButton);
    QVERIFY(w.path->isEnabled());
    // Typing a path unticks the search.
    w.typeInto(w.path, QStringLiteral("\\\\SRV\\app"));
    w.typeInto(w.drive, QStringLiteral("/mnt/srv"));
    QTest::mouseClick(w.server, Qt::LeftButton);
    QVERIFY(!w.path->isEnabled());
    // The search box is disabled itself in server mode, not merely through its parent.
    QVERIFY(!w.autoFind->isEnabledTo(w.frame));
    QTest::mouseClick(w.client, Qt::LeftButton);
    // The search box is no longer ticked, so the inputs stay off.
    QVERIFY(!w.path->isEnabled());
    QVERIFY(!w.drive->isEnabled());
    // The frame itself is disabled here, not just the boxes in it.
    QVERIFY(!w.frame->isEnabled());

    // Save still stores the path and drive typed before the switches, along with the client type.
    // It does not browse, because the search is off.
    QTest::mouseClick(w.save, Qt::LeftButton);
    QVERIFY(!w.form.isVisible());
    QCOMPARE(netSetting(QStringLiteral("네트웍경로")), QStringLiteral("\\\\SRV\\app"));
    QCOMPARE(netSetting(QStringLiteral("네트웍드라이브")), QStringLiteral("/mnt/srv"));
    QCOMPARE(netSetting(QStringLiteral("CSType")), QStringLiteral("1"));
    QVERIFY(net.browser.opened.isEmpty());
}

void TestNTSetup::browseForPath_data()
{
    // chosen is queued as the file dialog's answer. The cancelled row queues nothing, so the
    // dialog returns empty.
    QTest::addColumn<QString>("chosen");
    QTest::newRow("folder chosen") << "/mnt/srv/app";
    QTest::newRow("cancelled") << QString();
}

void TestNTSetup::browseForPath()
{
    QFETCH(QString, chosen);
    TestEnv env;
    FakeNetwork net;
    // A stored share and drive, so the window opens with both boxes filled and the auto-connect
    // button off.
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍경로"), QStringLiteral("\\\\OLD\\app"));
    SaveSetting(g_sAppTitle, kEnv, QStringLiteral("네트웍드라이브"), QStringLiteral("/mnt/old"));
    g_iCSType = 1;
    Window w;
    w.open();
    QVERIFY(!w.autoConnect->isEnabled());
    if (!chosen.isEmpty())
        env.prompt.files.enqueue(chosen);
    QTest::mouseClick(w.browse, Qt::LeftButton);
    // Either way the stored share leaves the box: the chosen folder or empty text replaces it.
    QCOMPARE(w.path->text(), chosen);
    // The drive box is emptied too, which turns the auto-connect button back on.
    QVERIFY(w.drive->text().isEmpty());
    QVERIFY(w.autoConnect->isEnabled());
    // Choosing a folder unticks the search; a cancel leaves it ticked.
    QCOMPARE(w.autoFind->isChecked(), chosen.isEmpty());
}

void TestNTSetup::connectNetworkDrive_data()
{
    // "K:\DBS" connects on its first two characters, "K:". An empty drive with H occupied takes I.
    // Occupying H, I, J, K and L leaves no letter, which gives the message. H already connected to
    // another share is taken over when retry is set and refused otherwise.
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<QString>("occupied"); // letters of local disks
    QTest::addColumn<QString>("taken");    // letter already connected to another share
    QTest::addColumn<QString>("result");   // expected letter or full name, "" failure
    QTest::addColumn<QString>("message");

    QTest::newRow("given drive uses its first two characters") << "K:\\DBS" << false << ""
                                                               << ""
                                                               << "K:"
                                                               << "";
    QTest::newRow("first free drive") << "" << false << "H"
                                      << ""
                                      << "I"
                                      << "";
    QTest::newRow("no free drive") << "" << true << "HIJKL"
                                   << ""
                                   << ""
                                   << "연결할 수 있는 빈 드라이브가 없습니다.";
    QTest::newRow("taken drive, retried") << "H" << true << ""
                                          << "H"
                                          << "H"
                                          << "";
    QTest::newRow("taken drive, no retry") << "H" << false << ""
                                           << "H"
                                           << ""
                                           << "H드라이브 연결이 실패되었습니다.";
}

void TestNTSetup::connectNetworkDrive()
{
    QFETCH(QString, drive);
    QFETCH(bool, retry);
    QFETCH(QString, occupied);
    QFETCH(QString, taken);
    QFETCH(QString, result);
    QFETCH(QString, message);
    TestEnv env;
    FakeNetwork net;
    FakeDrives &d = net.drives;
    // A one-character entry becomes the drive name for that letter. Anything else passes
    // unchanged, so "K:\DBS" and "K:" stay as written and an empty entry stays empty.
    auto name = [&d](const QString &letter) {
        return letter.size() == 1 ? d.drive(letter[0]) : letter;
    };
    d.addShare(QStringLiteral("\\\\SRV\\app"), env.appPath());
    // The second share lets the taken rows hold a letter with a different connection.
    d.addShare(QStringLiteral("\\\\SRV\\other"), env.appPath());
    for (const QChar c : occupied)
        d.occupied.insert(d.drive(c));
    if (!taken.isEmpty())
        QVERIFY(d.connectNow(name(taken), QStringLiteral("\\\\SRV\\other")));

    // With no drive given, the function picks the first free letter. The last argument decides
    // whether a taken letter is retried.
    const QString got =
        ConnectNetworkDrive(QStringLiteral("\\\\SRV\\app"), QString(), name(drive), retry);
    // An empty result means failure, so the expected value is an empty string.
    QCOMPARE(got, result.isEmpty() ? QString() : name(result));
    if (message.isEmpty())
        QVERIFY(env.prompt.shown.isEmpty());
    else
        QCOMPARE(env.prompt.texts(),
                 QStringList{message.replace(QStringLiteral("H드"),
                                             name(QStringLiteral("H")) + QStringLiteral("드"))});
    if (!result.isEmpty())
        QCOMPARE(d.connected.value(name(result)), QStringLiteral("\\\\SRV\\app"));
}

QTEST_MAIN(TestNTSetup)
#include "tst_ntsetup.moc"
