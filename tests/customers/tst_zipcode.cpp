// The postal-code search and the replacement of the postal database: codes
// and towns found through FindZipcode, a choice among several in the window,
// the messages, and a download from a server of the test's own on 127.0.0.1.
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "CustomerFixture.h"
#include "customers/frmZipcode.h"
#include "customers/modCustomerLookups.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "platform/SettingsStore.h"
#include "PostFixture.h"
#include "TestEnv.h"

#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <zip.h>

#include "ModalDriver.h"

namespace
{
// Message texts of the lookups; the tests compare the recorded prompt texts with these exactly and
// in order.
const QString kNotFound = QStringLiteral("해당 주소를 찾을 수 없습니다.");
const QString kUpgraded = QStringLiteral("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다.");
const QString kUpgradeFailed = QStringLiteral("우편번호 최신 업그레이드 실패하였습니다.");

// Answers GET and HEAD of /pub/dbPost.zip with the bytes set, 404 otherwise.
class ArchiveServer : public QObject
{
public:
    QTcpServer server;
    // A null archive makes every request get 404. That is how the "missing" row of
    // replacement_data gets its 404.
    QByteArray archive;
    // Counted once for each connection that sent a complete request head.
    int requests = 0;

    ArchiveServer()
    {
        // Port 0 lets the system pick a free port, and base() reads that port back for the
        // download address.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // Takes every pending connection, because one newConnection signal can stand for
            // several.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // Only base() + "dbPost.zip" gives the archive; any other path gets 404.
    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:") + QString::number(server.serverPort()) +
               QStringLiteral("/pub/");
    }

private:
    void onRead(QTcpSocket *s)
    {
        // A request may arrive in several reads, so the bytes gathered so far are kept on the
        // socket itself.
        QByteArray request = s->property("request").toByteArray() + s->readAll();
        s->setProperty("request", request);
        // Waits for the blank line that ends the headers. The answered flag keeps a later read
        // from sending a second reply on the same socket.
        if (!request.contains("\r\n\r\n") || s->property("answered").toBool())
            return;
        s->setProperty("answered", true);
        ++requests;
        // The request line splits on spaces. For "GET /pub/dbPost.zip HTTP/1.1", word 0 is the
        // method and word 1 is the path; value() gives empty bytes if a word is missing.
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const bool head = words.value(0) == "HEAD";
        const bool found = words.value(1) == "/pub/dbPost.zip" && !archive.isNull();
        const QByteArray content = found ? archive : QByteArray("not here");
        QByteArray answer = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
        // HEAD gets the same Content-Length as GET but no body.
        answer += "Content-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(content.size()) + "\r\nConnection: close\r\n\r\n";
        if (!head)
            answer += content;
        s->write(answer);
        // Each answer says Connection: close and the socket is closed, so a client sends one
        // request per connection.
        s->disconnectFromHost();
    }
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip archive in memory holding the given entries.
QByteArray makeZip(const QList<QPair<QString, QByteArray>> &entries, const QString &folder)
{
    // The archive is built on disk as made.zip in the given folder, read back and deleted, so the
    // folder is left as it was.
    const QString path = folder + QStringLiteral("/made.zip");
    QFile::remove(path);
    int error = 0;
    // ZIP_TRUNCATE starts a fresh archive even if made.zip was left behind. On failure an empty
    // array is returned.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return QByteArray();
    QList<QByteArray> keep; // libzip reads the buffers at zip_close
    for (const auto &entry : entries) {
        keep.append(entry.second);
        zip_source_t *src =
            zip_source_buffer(zip, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        // The entry name is stored as UTF-8, and a name with a slash such as "sub/dbPost.mdb" puts
        // the entry inside a folder.
        zip_file_add(zip, entry.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(zip);
    const QByteArray bytes = readFile(path);
    QFile::remove(path);
    return bytes;
}

// A postal database file holding one town of its own.
QByteArray newPostFile(const QString &folder)
{
    const QString path = folder + QStringLiteral("/new.mdb");
    QFile::remove(path);
    // The file gets the same schema as the postal database plus the one town '새롬동'. replacement
    // finds that town with InitForm("새롬") only after a successful swap.
    CreateDatabaseFromScript(path, SourceFile(QStringLiteral("db/dbPost.sql")));
    ExecScriptOnFile(path, QStringLiteral("INSERT INTO Post VALUES ('999-001', '세종', "
                                          "'세종시', '새롬동', '')"));
    const QByteArray bytes = readFile(path);
    QFile::remove(path);
    return bytes;
}

QByteArray otherSqliteFile(const QString &folder)
{
    const QString path = folder + QStringLiteral("/other.mdb");
    QFile::remove(path);
    // The file holds a table named Post with only two columns; the "othertable" row serves it as
    // the archive entry.
    ExecScriptOnFile(path, QStringLiteral("CREATE TABLE Post (ZIPCODE TEXT, SIDO TEXT)"));
    const QByteArray bytes = readFile(path);
    QFile::remove(path);
    return bytes;
}
} // namespace

class TestZipcode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void findOne_data();
    void findOne();
    void chooseAmongSeveral();
    void closedWithoutChoice();
    void missingDatabase();
    void replacement_data();
    void replacement();
    void replacementWithoutBase();
};

void TestZipcode::init()
{
    InstallCustomerLookups();
}

void TestZipcode::findOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("addr");
    QTest::addColumn<QStringList>("messages");

    // Six digits typed are searched as a hyphenated code, e.g. "302120" becomes "302-120".
    QTest::newRow("six digits are searched hyphenated")
        << QStringLiteral("302120") << true << QStringLiteral("302-120")
        << QStringLiteral("대전 서구 둔산동") << QStringList();
    QTest::newRow("hyphenated code")
        << QStringLiteral("305-340") << true << QStringLiteral("305-340")
        << QStringLiteral("대전 유성구 도룡동") << QStringList();
    QTest::newRow("town by its start")
        << QStringLiteral("오창") << true << QStringLiteral("363-881")
        << QStringLiteral("충북 청원군 오창읍") << QStringList();
    // A code stored without the hyphen is not found by six digits, which the
    // lookup hyphenates first.
    QTest::newRow("code stored as six digits")
        << QStringLiteral("612020") << false << QString() << QString() << QStringList{kNotFound};
    QTest::newRow("stored six digits are shown hyphenated")
        << QStringLiteral("우동") << true << QStringLiteral("612-020")
        << QStringLiteral("부산 해운대구 우동") << QStringList();
    QTest::newRow("nothing") << QStringLiteral("없는동") << false << QString() << QString()
                             << QStringList{kNotFound};
    QTest::newRow("apostrophe breaks nothing")
        << QStringLiteral("역'") << false << QString() << QString() << QStringList{kNotFound};
    // A match whose code is empty gives the data-problem message first and then the not-found
    // message.
    QTest::newRow("one row without a code")
        << QStringLiteral("빈코드") << false << QString() << QString()
        << QStringList{QStringLiteral("데이터에 문제가 있어 우편번호를 찾을 수 없습니다."),
                       kNotFound};
}

void TestZipcode::findOne()
{
    QFETCH(QString, typed);
    QFETCH(bool, found);
    QFETCH(QString, zip);
    QFETCH(QString, addr);
    QFETCH(QStringList, messages);
    TestEnv env;
    QVERIFY(MakePostDatabase());
    // Both outputs start at a marked value, so a failed lookup can be shown to leave the zip
    // output untouched.
    QString outZip = QStringLiteral("unchanged");
    QString outAddr = QStringLiteral("unchanged");
    QCOMPARE(FindZipcode(typed, outZip, outAddr), found);
    // The prompts are compared in order; a successful lookup shows none.
    QCOMPARE(env.prompt.texts(), messages);
    if (found) {
        QCOMPARE(outZip, zip);
        QCOMPARE(outAddr, addr);
    } else {
        QCOMPARE(outZip, QStringLiteral("unchanged"));
    }
}

void TestZipcode::chooseAmongSeveral()
{
    TestEnv env;
    QVERIFY(MakePostDatabase());
    // "신" starts three towns: the window lists them by code and the user
    // takes the second with Enter.
    QStringList listed;
    driveModal<frmZipcode>(this, [&listed](frmZipcode *w) {
        for (int r = 1; r <= w->spList->MaxRows(); ++r)
            listed << w->spList->GetText(1, r) + QLatin1Char(' ') + w->spList->GetText(4, r);
        w->spList->SetActiveCell(1, 2);
        QTest::keyClick(w->spList, Qt::Key_Return);
    });
    QString zip;
    QString addr;
    QVERIFY(FindZipcode(QStringLiteral("신"), zip, addr));
    QCOMPARE(listed,
             (QStringList{QStringLiteral("122-080 신사동"), QStringLiteral("135-120 신사동"),
                          QStringLiteral("151-010 신림동")}));
    QCOMPARE(zip, QStringLiteral("135-120"));
    QCOMPARE(addr, QStringLiteral("서울 강남구 신사동"));

    // An empty text opens the window empty; a search typed there finds.
    driveModal<frmZipcode>(this, [](frmZipcode *w) {
        QCOMPARE(w->spList->MaxRows(), 0);
        // The empty window puts the focus in txtInput, so typed keys go there without a click.
        QCOMPARE(QApplication::focusWidget(), w->txtInput);
        QTest::keyClicks(w->txtInput, QStringLiteral("135-081"));
        QTest::keyClick(w->txtInput, Qt::Key_Return);
        QCOMPARE(w->spList->MaxRows(), 1);
        // With the one row listed, btnSel takes it.
        w->btnSel->click();
    });
    QVERIFY(FindZipcode(QString(), zip, addr));
    QCOMPARE(zip, QStringLiteral("135-081"));
    QCOMPARE(addr, QStringLiteral("서울 강남구 역삼동"));
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestZipcode::closedWithoutChoice()
{
    TestEnv env;
    QVERIFY(MakePostDatabase());
    driveModal<frmZipcode>(this, [](frmZipcode *w) {
        // A search without a match says so and keeps the window.
        w->txtInput->setText(QStringLiteral("없는동"));
        QTest::keyClick(w->txtInput, Qt::Key_Return);
        // Escape closes the window without a choice after the not-found message.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QString zip;
    QString addr;
    QVERIFY(!FindZipcode(QStringLiteral("역"), zip, addr));
    // Only the window's own message is recorded: closing without a choice adds no not-found
    // message, unlike findOne.
    QCOMPARE(env.prompt.texts(), QStringList{QStringLiteral("'없는동' 를 찾을 수 없습니다.")});
    QVERIFY(zip.isEmpty());
}

void TestZipcode::missingDatabase()
{
    TestEnv env;
    QString zip;
    QString addr;
    // No postal database was made here, so the lookup first reports the missing database and ends
    // with the not-found message.
    QVERIFY(!FindZipcode(QStringLiteral("역삼"), zip, addr));
    QVERIFY(
        env.prompt.texts().first().startsWith(QStringLiteral("우편번호 DB를 찾을 수 없습니다.")));
    QCOMPARE(env.prompt.texts().last(), kNotFound);
}

void TestZipcode::replacement_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("good archive") << QStringLiteral("good") << true;
    QTest::newRow("404") << QStringLiteral("missing") << false;
    // The bytes start with "PK" but are not a zip archive.
    QTest::newRow("no zip") << QStringLiteral("nozip") << false;
    QTest::newRow("entry only in a folder") << QStringLiteral("noentry") << false;
    QTest::newRow("entry is no database") << QStringLiteral("text") << false;
    QTest::newRow("entry lacks the columns") << QStringLiteral("othertable") << false;
}

void TestZipcode::replacement()
{
    QFETCH(QString, kind);
    QFETCH(bool, replaced);
    TestEnv env;
    QVERIFY(MakePostDatabase());
    const QString dbs = env.appPath() + QStringLiteral("/DBS");
    // The old database bytes are kept so a failed replacement can be shown to leave the file
    // unchanged.
    const QByteArray before = readFile(frmZipcode::PostDatabasePath());

    ArchiveServer server;
    const QString work = env.appPath();
    if (kind == QLatin1String("good"))
        server.archive = makeZip({{QStringLiteral("readme.txt"), "hello"},
                                  {QStringLiteral("dbPost.mdb"), newPostFile(work)}},
                                 work);
    else if (kind == QLatin1String("nozip"))
        server.archive = "PK this is no archive";
    else if (kind == QLatin1String("noentry"))
        server.archive = makeZip({{QStringLiteral("sub/dbPost.mdb"), newPostFile(work)}}, work);
    else if (kind == QLatin1String("text"))
        server.archive = makeZip({{QStringLiteral("dbPost.mdb"), "just text"}}, work);
    else if (kind == QLatin1String("othertable"))
        server.archive = makeZip({{QStringLiteral("dbPost.mdb"), otherSqliteFile(work)}}, work);
    // The download base points at the local server; replacementWithoutBase never saves this
    // setting.
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("ZipcodeDownloadBase"),
                server.base());

    frmZipcode window;
    // Yes answers the question before the download.
    env.prompt.answers.enqueue(vbYes);
    window.UpdatePostDatabase();
    QCOMPARE(env.prompt.texts().last(), replaced ? kUpgraded : kUpgradeFailed);
    QVERIFY(server.requests > 0);
    // Archive and temporary file are gone; only the postal database stays.
    QCOMPARE(QDir(dbs).entryList(QDir::Files),
             (QStringList{QStringLiteral("dbMain.mdb"), QStringLiteral("dbPost.mdb")}));

    // The window searches the database now in place.
    QCOMPARE(window.InitForm(QStringLiteral("새롬")), replaced ? 1 : 0);
    QCOMPARE(window.InitForm(QStringLiteral("역삼동")), replaced ? 0 : 2);
    if (!replaced)
        QCOMPARE(readFile(frmZipcode::PostDatabasePath()), before);
}

void TestZipcode::replacementWithoutBase()
{
    TestEnv env;
    QVERIFY(MakePostDatabase());
    frmZipcode window;
    // No is the default answer: nothing happens.
    window.UpdatePostDatabase();
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.shown.first().request.defaultAnswer, int(vbNo));
    // Without a download address nothing is fetched and the old file stays.
    env.prompt.answers.enqueue(vbYes);
    // This time Yes is given, but no download address is set, so the upgrade fails and the old
    // database still answers the search.
    window.UpdatePostDatabase();
    QCOMPARE(env.prompt.lastText(), kUpgradeFailed);
    QCOMPARE(window.InitForm(QStringLiteral("도룡")), 1);
}

QTEST_MAIN(TestZipcode)
#include "tst_zipcode.moc"
