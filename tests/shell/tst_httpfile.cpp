// Downloading over HTTP from a small server of the test's own on 127.0.0.1:
// whole files, resuming with a range, cancelling, and the refusals.

#include "platform/cHTTPFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Every chunk size and resume offset below is reckoned from this. The tests expect it to be 131072
// bytes.
const qint64 kChunk = cHTTPFile::ChunkSize;

// Serves one file under a few paths, one request per connection:
//   /files/data.bin   with its length and byte ranges
//   /plain/data.bin   with its length, no ranges (a Range header is ignored)
//   /nosize/data.bin  without a length; the end of the connection ends the file
//   /dir/             a small HTML page
// and 404 for anything else.
class TinyHttpServer : public QObject
{
public:
    QTcpServer server;
    QByteArray body;
    // There is one entry per request, in arrival order, so last() is the latest request.
    QStringList ranges; // Range header of each request, "" when none

    // Port 0 lets the system pick a free port, and url() reads back the port it chose.
    TinyHttpServer()
    {
        // The body is 300000 bytes, so a whole download takes two full chunks and a shorter third
        // one.
        for (int i = 0; i < 300000; ++i)
            body.append(char((i * 7 + i / 251) % 256));
        server.listen(QHostAddress::LocalHost, 0);
        // Every pending connection is taken in one signal, because several can queue before the
        // handler runs.
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:") + QString::number(server.serverPort()) + path;
    }

private:
    // The request builds up in a socket property, because the headers can arrive over several
    // reads. The "answered" flag makes each connection get only one reply, sent once the blank
    // line after the headers has arrived.
    void onRead(QTcpSocket *s)
    {
        QByteArray request = s->property("request").toByteArray() + s->readAll();
        s->setProperty("request", request);
        if (!request.contains("\r\n\r\n") || s->property("answered").toBool())
            return;
        s->setProperty("answered", true);
        const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
        // The path is the second word of the request line. "GET /files/data.bin HTTP/1.1" gives
        // "/files/data.bin".
        const QByteArray path = lines.value(0).split(' ').value(1);
        QByteArray range;
        for (const QByteArray &line : lines)
            if (line.toLower().startsWith("range:"))
                range = line.mid(6).trimmed();
        ranges.append(QString::fromLatin1(range));

        QByteArray head;
        QByteArray content = body;
        if (path == "/files/data.bin") {
            qint64 from = 0;
            // Only the open-ended form "bytes=N-" is read. "bytes=100000-" has 13 characters, so
            // mid(6, 6) gives "100000". Any other form leaves from at 0, and the whole file is
            // sent with 200.
            if (range.startsWith("bytes=") && range.endsWith("-"))
                from = range.mid(6, range.size() - 7).toLongLong();
            // A resume from 100000 gets 206 with "bytes 100000-299999/300000" and the remaining
            // 200000 bytes.
            if (from > 0) {
                content = body.mid(from);
                head = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " +
                       QByteArray::number(from) + '-' + QByteArray::number(body.size() - 1) + '/' +
                       QByteArray::number(body.size()) + "\r\n";
            } else {
                head = "HTTP/1.1 200 OK\r\n";
            }
            head +=
                "Accept-Ranges: bytes\r\nContent-Length: " + QByteArray::number(content.size()) +
                "\r\n";
        } else if (path == "/plain/data.bin") {
            // No Accept-Ranges header is sent here, and any Range header is ignored, so this path
            // can only serve the whole body.
            head =
                "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(content.size()) + "\r\n";
        } else if (path == "/nosize/data.bin") {
            // No Content-Length is sent, so only the server closing the connection marks the end
            // of the body.
            head = "HTTP/1.1 200 OK\r\n";
        } else if (path == "/dir/") {
            content = "<html><body>index</body></html>";
            head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                   QByteArray::number(content.size()) + "\r\n";
        } else {
            content = "not here";
            head =
                "HTTP/1.1 404 Not Found\r\nContent-Length: " + QByteArray::number(content.size()) +
                "\r\n";
        }
        if (!head.contains("Content-Type"))
            head += "Content-Type: application/octet-stream\r\n";
        // Every reply ends with the connection closed, so each request opens a new connection.
        s->write(head + "Connection: close\r\n\r\n" + content);
        s->disconnectFromHost();
    }
};

// What the download reported, in order.
struct Events {
    QList<int> connectResults;
    int closed = 0;
    QList<QPair<QString, qint64>> starts;
    QList<qint64> progress;
    QList<int> chunkSizes;
    int completed = 0;
    int cancelled = 0;
    QList<int> failures;

    explicit Events(cHTTPFile &f)
    {
        QObject::connect(&f, &cHTTPFile::ConnectResult,
                         [this](int c) { connectResults.append(c); });
        QObject::connect(&f, &cHTTPFile::ConnectionClosed, [this] { ++closed; });
        QObject::connect(&f, &cHTTPFile::DownloadStart, [this](const QString &n, qint64 s) {
            starts.append({n, s});
        });
        // chunkSizes records each chunk's own length. progress records the size argument, which
        // the expectations below treat as the running total.
        QObject::connect(&f, &cHTTPFile::DownloadDataAvailable,
                         [this](const QByteArray &data, qint64 size) {
                             chunkSizes.append(int(data.size()));
                             progress.append(size);
                         });
        QObject::connect(&f, &cHTTPFile::DownloadCompleted, [this] { ++completed; });
        QObject::connect(&f, &cHTTPFile::DownloadCancelled, [this] { ++cancelled; });
        QObject::connect(&f, &cHTTPFile::DownloadFailed, [this](int e) { failures.append(e); });
    }
};

} // namespace

class TestHttpFile : public QObject
{
    Q_OBJECT
private slots:
    void downloadsWholeFileInChunks();
    void localFileAlreadyThere_data();
    void localFileAlreadyThere();
    void cancelKeepsWhatArrivedAndResumeCompletesIt();
    void symbolicLinkNeverWrittenThrough_data();
    void symbolicLinkNeverWrittenThrough();
    void notFound();
    void serverWithoutSize();
    void htmlPageIsNamedAfterHostAndPath();
    void refusals_data();
    void refusals();
    void unreachableServer();
};

// 300000 bytes arrive as 131072, 131072 and 37856, with progress 131072, 262144 and 300000.
void TestHttpFile::downloadsWholeFileInChunks()
{
    TinyHttpServer server;
    QTemporaryDir dir;
    cHTTPFile f;
    Events ev(f);
    const QString url = server.url(QStringLiteral("/files/data.bin"));

    QCOMPARE(f.Connect(url), 0);
    QCOMPARE(ev.connectResults, QList<int>{0});
    QVERIFY(f.Download(true, url, dir.path()));

    QCOMPARE(readFile(dir.filePath(QStringLiteral("data.bin"))), server.body);
    QCOMPARE(f.Url(), url);
    QCOMPARE(f.Name(), QStringLiteral("data.bin"));
    QCOMPARE(f.Size(), qint64(server.body.size()));
    QCOMPARE(f.StatusCode(), 200);
    QVERIFY(!f.StillReceiving());
    QCOMPARE(ev.starts, (QList<QPair<QString, qint64>>{{QStringLiteral("data.bin"), 300000}}));
    QCOMPARE(ev.chunkSizes, (QList<int>{131072, 131072, 300000 - 2 * 131072}));
    QCOMPARE(ev.progress, (QList<qint64>{131072, 262144, 300000}));
    QCOMPARE(ev.completed, 1);
    QVERIFY(ev.failures.isEmpty());
    // With overwrite and no local file, the single request carries no Range header.
    QCOMPARE(server.ranges, QStringList{QString()});

    QString folder, name;
    f.GetLocalPath(folder, name);
    // The folder was given without a trailing separator but is reported with one.
    QCOMPARE(folder, dir.path() + QLatin1Char('/'));
    QCOMPARE(name, QStringLiteral("data.bin"));

    // A name of our own choosing.
    QVERIFY(f.Download(true, url, dir.path() + QLatin1Char('/'), QStringLiteral("copy.bin")));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("copy.bin"))), server.body);
}

void TestHttpFile::localFileAlreadyThere_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("present"); // bytes in the local file; more than the body: extra bytes
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("failure"); // 0: completes
    QTest::addColumn<QString>("range");
    QTest::addColumn<qint64>("firstProgress");

    // 100000 bytes already present are resumed with "bytes=100000-". The first progress is the
    // offset plus one chunk, 231072, so progress counts from the start of the file.
    QTest::newRow("partial, resumed")
        << "/files/data.bin" << 100000 << false << 0 << "bytes=100000-" << qint64(100000 + kChunk);
    QTest::newRow("empty, filled") << "/files/data.bin" << 0 << false << 0 << "" << kChunk;
    // A local file that is already as long as the remote one fails with 8192, and one longer than
    // it fails with 4096. Neither gets any progress.
    QTest::newRow("complete, nothing to do")
        << "/files/data.bin" << 300000 << false << 8192 << "" << qint64(0);
    QTest::newRow("longer than the remote")
        << "/files/data.bin" << 300010 << false << 4096 << "" << qint64(0);
    // A partial file can't be resumed from a server that sends no ranges or no size, so the
    // download fails with 4096 and the local file is kept.
    QTest::newRow("partial, server without ranges")
        << "/plain/data.bin" << 100000 << false << 4096 << "" << qint64(0);
    QTest::newRow("partial, size unknown")
        << "/nosize/data.bin" << 100000 << false << 4096 << "" << qint64(0);
    // With overwrite, a local file longer than the remote one is replaced by a whole download with
    // no Range.
    QTest::newRow("longer, overwritten")
        << "/files/data.bin" << 300010 << true << 0 << "" << kChunk;
}

void TestHttpFile::localFileAlreadyThere()
{
    QFETCH(QString, path);
    QFETCH(int, present);
    QFETCH(bool, overwrite);
    QFETCH(int, failure);
    QFETCH(QString, range);
    QFETCH(qint64, firstProgress);
    TinyHttpServer server;
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("data.bin"));
    // The local file holds the first "present" bytes of the body, or the whole body padded with
    // 'x' when present is larger. 300010 gives the body plus 10 'x'.
    const QByteArray before = present <= server.body.size()
                                  ? server.body.left(present)
                                  : server.body + QByteArray(present - server.body.size(), 'x');
    QVERIFY(writeFile(local, before));

    cHTTPFile f;
    Events ev(f);
    const QString url = server.url(path);
    QCOMPARE(f.Connect(url), 0);
    const bool ok = f.Download(overwrite, url, dir.path());

    QCOMPARE(ok, failure == 0);
    QVERIFY(!f.StillReceiving());
    if (failure == 0) {
        QCOMPARE(readFile(local), server.body);
        QCOMPARE(ev.completed, 1);
        QVERIFY(ev.failures.isEmpty());
        QCOMPARE(ev.progress.first(), firstProgress);
        QCOMPARE(ev.progress.last(), qint64(server.body.size()));
        // The last request must carry the expected Range header, or none.
        QCOMPARE(server.ranges.last(), range);
    } else {
        QCOMPARE(ev.failures, QList<int>{failure});
        QCOMPARE(ev.completed, 0);
        QVERIFY(ev.progress.isEmpty());
        // A refused download leaves the local file exactly as it was.
        QCOMPARE(readFile(local), before);
    }
}

void TestHttpFile::symbolicLinkNeverWrittenThrough_data()
{
    QTest::addColumn<int>("outside"); // bytes in the file the link points to; -1: no such file
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("link to a partial file, resume") << 100000 << false;
    QTest::newRow("link to an empty file") << 0 << false;
    QTest::newRow("dangling link") << -1 << false;
    QTest::newRow("link, overwrite") << 100000 << true;
    QTest::newRow("dangling link, overwrite") << -1 << true;
}

void TestHttpFile::symbolicLinkNeverWrittenThrough()
{
    QFETCH(int, outside);
    QFETCH(bool, overwrite);
    TinyHttpServer server;
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("victim"));
    if (outside >= 0)
        writeFile(target, server.body.left(outside));
    const QString local = dir.filePath(QStringLiteral("data.bin"));
    // The download's target name is made a link to a file in another folder, or to a path where no
    // file exists.
    QVERIFY(QFile::link(target, local));

    cHTTPFile f;
    Events ev(f);
    const QString url = server.url(QStringLiteral("/files/data.bin"));
    QCOMPARE(f.Connect(url), 0);
    const bool ok = f.Download(overwrite, url, dir.path());

    // The file the link points to is never touched or created.
    if (outside >= 0)
        QCOMPARE(readFile(target), server.body.left(outside));
    else
        QVERIFY(!QFileInfo::exists(target));
    // Only overwrite succeeds, and it replaces the link itself. Without overwrite, even a dangling
    // link fails with CannotOverwrite and stays a link.
    QCOMPARE(ok, overwrite);
    if (overwrite) {
        // The link itself gave way to the downloaded file.
        QVERIFY(!QFileInfo(local).isSymLink());
        QCOMPARE(readFile(local), server.body);
    } else {
        QCOMPARE(ev.failures, QList<int>{cHTTPFile::CannotOverwrite});
        QVERIFY(QFileInfo(local).isSymLink());
    }
}

void TestHttpFile::cancelKeepsWhatArrivedAndResumeCompletesIt()
{
    // Cancelling inside the first chunk's signal must stop the download after that chunk, keep the
    // chunk on disk, and close the session once.
    TinyHttpServer server;
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("data.bin"));
    const QString url = server.url(QStringLiteral("/files/data.bin"));
    cHTTPFile f;
    Events ev(f);
    // The user cancels while the first chunk is shown.
    QObject::connect(
        &f, &cHTTPFile::DownloadDataAvailable, &f, [&f] { f.Cancel(); }, Qt::SingleShotConnection);

    // The cancel handler is single-shot, so it fires on the first chunk only and the later resume
    // runs to the end.
    QCOMPARE(f.Connect(url), 0);
    QVERIFY(!f.Download(true, url, dir.path()));
    QCOMPARE(ev.cancelled, 1);
    QCOMPARE(ev.completed, 0);
    QCOMPARE(ev.closed, 1);
    QVERIFY(!f.StillReceiving());
    QCOMPARE(readFile(local), server.body.left(kChunk));

    // After the cancel the session is closed: a new download needs Connect.
    QVERIFY(!f.Download(false, url, dir.path()));
    // The closed session refuses with 32, the same code as a download with no Connect, and the
    // kept chunk is untouched.
    QCOMPARE(ev.failures, QList<int>{32});
    QCOMPARE(readFile(local), server.body.left(kChunk));

    QCOMPARE(f.Connect(url), 0);
    QVERIFY(f.Download(false, url, dir.path()));
    QCOMPARE(readFile(local), server.body);
    // After a new Connect the resume starts at the kept length: kChunk bytes give "bytes=131072-".
    QCOMPARE(server.ranges.last(), QStringLiteral("bytes=131072-"));
    QCOMPARE(ev.completed, 1);
}

void TestHttpFile::notFound()
{
    TinyHttpServer server;
    QTemporaryDir dir;
    cHTTPFile f;
    Events ev(f);
    const QString url = server.url(QStringLiteral("/nothing/here.bin"));
    QCOMPARE(f.Connect(url), 0);
    QVERIFY(!f.Download(true, url, dir.path()));
    QCOMPARE(f.StatusCode(), 404);
    QVERIFY(!f.StillReceiving());
    QVERIFY(ev.starts.isEmpty());
    QCOMPARE(ev.completed, 0);
    // A 404 starts no download and leaves no file in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // The session is closed with the failed opening.
    QVERIFY(!f.Download(true, server.url(QStringLiteral("/files/data.bin")), dir.path()));
    // A failed opening also closes the session, so the next download fails with 32 until Connect
    // is called again.
    QCOMPARE(ev.failures, QList<int>{32});
}

void TestHttpFile::serverWithoutSize()
{
    TinyHttpServer server;
    QTemporaryDir dir;
    cHTTPFile f;
    Events ev(f);
    const QString url = server.url(QStringLiteral("/nosize/data.bin"));
    QCOMPARE(f.Connect(url), 0);
    QVERIFY(f.Download(true, url, dir.path()));
    // Without Content-Length, Size and the DownloadStart size are -1. The file is still read to
    // the end of the connection, and progress reaches all 300000 bytes.
    QCOMPARE(f.Size(), qint64(-1));
    QCOMPARE(ev.starts.first().second, qint64(-1));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("data.bin"))), server.body);
    QCOMPARE(ev.progress.last(), qint64(server.body.size()));
    QCOMPARE(ev.completed, 1);
}

void TestHttpFile::htmlPageIsNamedAfterHostAndPath()
{
    TinyHttpServer server;
    QTemporaryDir dir;
    cHTTPFile f;
    const QString url = server.url(QStringLiteral("/dir/"));
    QCOMPARE(f.Connect(url), 0);
    QVERIFY(f.Download(true, url, dir.path()));
    // An HTML page at a folder URL is named from the host, port and path run together, plus
    // ".html". Port 40000 would give "127.0.0.140000dir.html".
    const QString name = QStringLiteral("127.0.0.1") + QString::number(server.server.serverPort()) +
                         QStringLiteral("dir.html");
    QCOMPARE(f.Name(), name);
    QCOMPARE(readFile(dir.filePath(name)), QByteArray("<html><body>index</body></html>"));
}

void TestHttpFile::refusals_data()
{
    QTest::addColumn<bool>("connect");
    QTest::addColumn<QString>("folder"); // "<dir>" stands for the test folder
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("failure");

    // "<dir>" is swapped for the test folder when the call is made. A blank folder fails with 512,
    // and missing, relative or wildcard folders fail with 256.
    QTest::newRow("no Connect") << false << "<dir>"
                                << "" << 32;
    QTest::newRow("no folder") << true << "  "
                               << "" << 512;
    QTest::newRow("missing folder") << true << "<dir>/missing"
                                    << "" << 256;
    QTest::newRow("relative folder") << true << "DBS"
                                     << "" << 256;
    QTest::newRow("folder with a wildcard") << true << "<dir>/*"
                                            << "" << 256;
    // A file name with a path separator or a colon fails with 1024.
    QTest::newRow("file name with a separator") << true << "<dir>"
                                                << "../data.bin" << 1024;
    QTest::newRow("file name with a colon") << true << "<dir>"
                                            << "a:b" << 1024;
}

void TestHttpFile::refusals()
{
    QFETCH(bool, connect);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(int, failure);
    TinyHttpServer server;
    QTemporaryDir dir;
    QTemporaryDir earlier;
    cHTTPFile f;
    Events ev(f);
    const QString url = server.url(QStringLiteral("/files/data.bin"));
    // A download into another folder runs first and its file is deleted. The empty check on that
    // folder at the end then proves the refused call did not fall back to the earlier target.
    if (connect) {
        // A good download first: a refused target must not fall back to it.
        QCOMPARE(f.Connect(url), 0);
        QVERIFY(f.Download(true, url, earlier.path()));
        QVERIFY(QFile::remove(earlier.filePath(QStringLiteral("data.bin"))));
        // Clearing the list leaves only the refusal's own code to compare.
        ev.failures.clear();
    }
    // Each refusal must stop before any file is written in either folder.
    QVERIFY(!f.Download(true, url, folder.replace(QStringLiteral("<dir>"), dir.path()), fileName));
    QCOMPARE(ev.failures, QList<int>{failure});
    QVERIFY(!f.StillReceiving());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(earlier.path()).entryList(QDir::Files), QStringList());
}

void TestHttpFile::unreachableServer()
{
    // The probe takes a free port and gives it back at the end of the block, so nothing listens
    // there when Connect runs.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    cHTTPFile f;
    Events ev(f);
    const QString url =
        QStringLiteral("http://127.0.0.1:") + QString::number(port) + QStringLiteral("/a.bin");
    // Connect reports 2 both as its return value and through ConnectResult. The session never
    // opens, so the download then fails with 32.
    QCOMPARE(f.Connect(url), 2);
    QCOMPARE(ev.connectResults, QList<int>{2});
    QTemporaryDir dir;
    QVERIFY(!f.Download(true, url, dir.path()));
    QCOMPARE(ev.failures, QList<int>{32});
}

QTEST_MAIN(TestHttpFile)
#include "tst_httpfile.moc"
