// How the Linux network service reads the mounts table and samba's tools.

#include "platform/NetworkDrives.h"

#include <QTemporaryDir>
#include <QtTest>

class TestLinuxNetwork : public QObject
{
    Q_OBJECT
private slots:
    void sharePathForms_data();
    void sharePathForms();
    void findsMountedShare_data();
    void findsMountedShare();
    void localFolderOutsideSharesIsNotConnected();
    void readsSambaTools();
};

// Each row gives a path, whether it splits, and the expected server, share and subfolder. The rows
// show the accepted forms: backslashes or slashes, surrounding spaces and a trailing slash
// dropped. They also show the refused ones: no share, a local path, a drive letter, a server name
// starting with '-', and ".." in the path.
void TestLinuxNetwork::sharePathForms_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("sub");

    QTest::newRow("backslashes") << "\\\\서버컴퓨터\\누리장부II" << true << "서버컴퓨터"
                                 << "누리장부II"
                                 << "";
    QTest::newRow("slashes and a folder") << " //srv/data/FlamoraII/ " << true << "srv"
                                          << "data"
                                          << "FlamoraII";
    QTest::newRow("server only") << "\\\\srv" << false << ""
                                 << ""
                                 << "";
    QTest::newRow("local path") << "/mnt/srv" << false << ""
                                << ""
                                << "";
    QTest::newRow("drive letter") << "H:\\DBS" << false << ""
                                  << ""
                                  << "";
    QTest::newRow("option-like server") << "//-oprobe/share" << false << ""
                                        << ""
                                        << "";
    QTest::newRow("climbing out") << "//srv/share/../etc" << false << ""
                                  << ""
                                  << "";
}

void TestLinuxNetwork::sharePathForms()
{
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(QString, server);
    QFETCH(QString, share);
    QFETCH(QString, sub);
    QString s, sh, sb;
    // The three outputs are compared only when the split succeeds; on failure the test leaves
    // their contents open.
    QCOMPARE(LinuxNetworkDrives::splitSharePath(path, &s, &sh, &sb), ok);
    if (ok) {
        QCOMPARE(s, server);
        QCOMPARE(sh, share);
        QCOMPARE(sb, sub);
    }
}

// An empty mountPoint means findSmbMount must find no mount for that server and share.
void TestLinuxNetwork::findsMountedShare_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("mountPoint");

    // Server and share match regardless of letter case: "SRV" and "APP" find the "//srv/app" line.
    QTest::newRow("cifs, other letter case") << "SRV"
                                             << "APP"
                                             << "/mnt/srv app";
    QTest::newRow("smb3") << "nas"
                          << "공유"
                          << "/media/공유";
    // The "files:/data" line is an nfs4 mount, so it is not taken as a share, although its host
    // and path resemble the query.
    QTest::newRow("nfs is not a share of ours") << "files"
                                                << "data"
                                                << "";
    // "//srv/deep/sub" mounts a folder inside the share "deep". That is not a mount of the share
    // itself, so nothing is found.
    QTest::newRow("subfolder mount is not the share") << "srv"
                                                      << "deep"
                                                      << "";
    QTest::newRow("not mounted") << "srv"
                                 << "other"
                                 << "";
}

void TestLinuxNetwork::findsMountedShare()
{
    QFETCH(QString, server);
    QFETCH(QString, share);
    QFETCH(QString, mountPoint);
    // The lines follow the mounts table layout: source, mount point, filesystem type, options, and
    // two numbers. The C++ "\\040" puts a literal backslash-040 into the table, the octal escape
    // the table uses for a space. The first row expects it decoded into "/mnt/srv app".
    const QByteArray table =
        "proc /proc proc rw,relatime 0 0\n"
        "//srv/app /mnt/srv\\040app cifs rw,vers=3.1.1 0 0\n"
        "//nas/\xea\xb3\xb5\xec\x9c\xa0 /media/\xea\xb3\xb5\xec\x9c\xa0 smb3 rw 0 0\n"
        "files:/data /mnt/data nfs4 rw 0 0\n"
        "//srv/deep/sub /mnt/deep cifs rw 0 0\n";
    const auto mounts = LinuxNetworkDrives::parseMounts(table);
    QCOMPARE(LinuxNetworkDrives::findSmbMount(mounts, server, share), mountPoint);
}

void TestLinuxNetwork::localFolderOutsideSharesIsNotConnected()
{
    // The temporary directory is a local folder that lies under no share.
    QTemporaryDir dir;
    LinuxNetworkDrives drives;
    // Connecting a plain local folder yields an empty result. The folder is then neither reported
    // in use nor cancellable as a connection.
    QCOMPARE(drives.addConnection(QString(), dir.path(), QString(), QString()), QString());
    QVERIFY(!drives.isDriveInUse(dir.path()));
    QVERIFY(!drives.cancelConnection(dir.path()));
    // driveNames still returns exactly one entry, and that entry is not in use either.
    QCOMPARE(drives.driveNames().size(), 1);
    QVERIFY(!drives.isDriveInUse(drives.driveNames().first()));
}

void TestLinuxNetwork::readsSambaTools()
{
    // The trailing empty line is dropped, leaving the two domain names in order.
    const QString domains = QStringLiteral("WORKGROUP\nOFFICE\n\n");
    QCOMPARE(LinuxNetworkBrowser::parseDomains(domains),
             (QStringList{QStringLiteral("WORKGROUP"), QStringLiteral("OFFICE")}));

    const QString servers = QStringLiteral("WORKGROUP\n"
                                           "\t\\\\SRV            \tSamba 4.17\n"
                                           "\t\\\\PC2            \t\n"
                                           "OFFICE\n"
                                           "\t\\\\BOSS           \tBoss PC\n");
    // The domain is matched regardless of letter case ("workgroup" against "WORKGROUP"). Its
    // servers are the tab-indented lines under its header, up to the next unindented line. Each
    // keeps its leading backslashes, loses the padding spaces, and takes the text after the tab as
    // its description.
    const auto work = LinuxNetworkBrowser::parseServers(servers, QStringLiteral("workgroup"));
    QCOMPARE(work.size(), 2);
    QCOMPARE(work[0].first, QStringLiteral("\\\\SRV"));
    QCOMPARE(work[0].second, QStringLiteral("Samba 4.17"));
    QCOMPARE(work[1].first, QStringLiteral("\\\\PC2"));
    const auto office = LinuxNetworkBrowser::parseServers(servers, QStringLiteral("OFFICE"));
    QCOMPARE(office.size(), 1);
    QCOMPARE(office[0].first, QStringLiteral("\\\\BOSS"));

    // Lines are "kind|name|comment". The comment keeps any later '|', as "Laser | colour" shows.
    // Of the six lines, four are kept, and the printer is expected fourth. This is consistent with
    // the Server and Workgroup lines being dropped and the rest keeping their order.
    const QString shares = QStringLiteral("Disk|app|program folder\n"
                                          "Disk|print$|Printer Drivers\n"
                                          "IPC|IPC$|IPC Service (Samba)\n"
                                          "Printer|laser|Laser | colour\n"
                                          "Server|SRV|Samba\n"
                                          "Workgroup|WORKGROUP|SRV\n");
    const auto list = LinuxNetworkBrowser::parseShares(shares);
    QCOMPARE(list.size(), 4);
    QCOMPARE(list[0].kind, QStringLiteral("Disk"));
    QCOMPARE(list[0].name, QStringLiteral("app"));
    QCOMPARE(list[3].kind, QStringLiteral("Printer"));
    QCOMPARE(list[3].comment, QStringLiteral("Laser | colour"));
}

QTEST_MAIN(TestLinuxNetwork)
#include "tst_linuxnetwork.moc"
