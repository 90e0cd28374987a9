/*
 * Downloads one HTTP or HTTPS resource into a local file in chunks and reports progress through
 * signals. Connect checks that a network interface is up (not for loopback hosts) and that the
 * server accepts a direct TCP connection, then creates the network manager. Download opens the
 * URL, reads status, type and length, checks the local target, and either starts a new file or
 * resumes a partial one with a Range request. Waiting happens in nested event loops, so signals
 * and events are handled during a call; Disconnect sets the flags that end a running Download as
 * cancelled.
 */
#include "platform/cHTTPFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace
{
// Per-request transfer timeout in ms: Qt aborts a reply that moves no data for this long.
const int kTransferTimeoutMs = 30000;
// Limit for the TCP probe in serverAnswers.
const int kConnectTimeoutMs = 15000;

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A host that is not a literal address gives a null QHostAddress, so any name other than
    // localhost counts as remote.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The system's proxy settings, but never for this computer itself.
class SystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        // Loopback hosts bypass the proxy, so a local server is reached directly.
        if (isLoopbackHost(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// True when some network interface other than the loopback one is up.
bool networkIsUp()
{
    // Both IsUp and IsRunning are needed, so an enabled interface without a link does not count.
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
            !f.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

// Opens a direct TCP connection to the URL's port, defaulting to 443 for https and 80 otherwise.
// Reports whether the connection was made within kConnectTimeoutMs.
bool serverAnswers(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const int port =
        url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
    QTcpSocket socket;
    // No proxy is used, so the probe tests a direct connection to the host itself.
    socket.setProxy(QNetworkProxy::NoProxy);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    socket.connectToHost(url.host(), quint16(port));
    timer.start(kConnectTimeoutMs);
    // connectToHost may already have connected or failed; only a pending state enters the loop,
    // which ends at the first of connected, error or timeout.
    if (socket.state() != QAbstractSocket::ConnectedState &&
        socket.state() != QAbstractSocket::UnconnectedState)
        loop.exec();
    const bool ok = socket.state() == QAbstractSocket::ConnectedState;
    // abort drops the connection at once, without a graceful close.
    socket.abort();
    return ok;
}

// Runs the event loop until done() holds or the reply has finished or gone.
template <typename Done> void waitFor(QNetworkReply *reply, Done done)
{
    // QPointer notices when the reply is deleted while the loop runs, so check never touches a
    // freed reply.
    QPointer<QNetworkReply> guard(reply);
    if (!guard || guard->isFinished() || done())
        return;
    QEventLoop loop;
    auto check = [&] {
        if (!guard || guard->isFinished() || done())
            loop.quit();
    };
    // readyRead and metaDataChanged end the loop only once done() or finishing holds; finished and
    // destroyed end it outright.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, check);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, check);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

int statusOf(QNetworkReply *reply)
{
    const QVariant v = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 0 means no status yet: the headers have not arrived, or the failure was not an HTTP one.
    return v.isValid() ? v.toInt() : 0;
}

// Waits until the reply's status line is in (redirects followed).
void waitForStatus(QNetworkReply *reply)
{
    waitFor(reply, [reply] {
        const int status = statusOf(reply);
        // A 3xx status does not end the wait because redirects are followed and a later status
        // comes. Arriving body bytes also end it.
        return (status != 0 && (status < 300 || status >= 400)) || reply->bytesAvailable() > 0;
    });
}

QString nameFromUrl(const QString &url, const QString &contentType)
{
    const bool html = contentType.contains(QLatin1String("html"), Qt::CaseInsensitive);
    const int slash = url.lastIndexOf(QLatin1Char('/'));
    QString name;
    if (slash < 0)
        name = html ? url + QStringLiteral(".html") : url;
    else {
        name = url.mid(slash + 1);
        if (name.isEmpty() && html)
            name = url.mid(7) + QStringLiteral(".html");
    }
    // Removes characters that file names cannot hold. If every character is stripped, the name is
    // empty, which setLocalTarget rejects when no name is given.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        name.remove(c);
    return name;
}
} // namespace

cHTTPFile::cHTTPFile(QObject *parent) : QObject(parent) {}

cHTTPFile::~cHTTPFile()
{
    // Signals are blocked so that Disconnect emits no ConnectionClosed from an object being
    // destroyed.
    if (!m_closed) {
        const QSignalBlocker blocker(this);
        Disconnect();
    }
}

void cHTTPFile::GetLocalPath(QString &pathName, QString &fileName) const
{
    pathName = m_localFolder;
    fileName = m_localFileName;
}

int cHTTPFile::Connect(const QString &url)
{
    int code = Ok;
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    // The checks run in order and the first failure wins; e.g. a remote host with no interface up
    // gives NotConnected without probing the server.
    if (m_stillReceiving) {
        code = AlreadyReceiving;
    } else if (!isLoopbackHost(u.host()) && !networkIsUp()) {
        code = NotConnected;
    } else if (!serverAnswers(u)) {
        code = ServerUnreachable;
    } else if (!m_inet) {
        m_inet = new QNetworkAccessManager(this);
        m_inet->setProxyFactory(new SystemProxyFactory);
        // Redirects are followed, except those from https to http.
        m_inet->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    // After a failure with no manager yet, openUrl returns early and Download finds m_closed set
    // and reports NotConnected.
    if (code != Ok)
        m_closed = true;
    emit ConnectResult(code);
    return code;
}

void cHTTPFile::closeRequest()
{
    if (QNetworkReply *r = m_request.data()) {
        // The reply is cleared and disconnected from this object before abort, so the signals
        // abort raises reach nothing here. deleteLater lets a waitFor loop still holding the reply
        // see its destroyed signal rather than a freed object.
        m_request = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void cHTTPFile::Disconnect()
{
    if (!m_inet)
        return;
    // The manager pointer is cleared first, so a re-entrant call returns at once.
    QNetworkAccessManager *inet = m_inet.data();
    m_inet = nullptr;
    const bool hadRequest = !m_request.isNull();
    closeRequest();
    inet->deleteLater();
    // Only an interrupted request counts as a closed connection: these flags end a running
    // Download loop as cancelled. Without a request nothing is emitted.
    if (hadRequest) {
        m_closed = true;
        m_cancelRequested = true;
        m_stillReceiving = false;
        m_resumable = true;
        emit ConnectionClosed();
    }
}

// Builds a GET that asks for identity encoding and, for a resume, adds an open-ended Range; e.g.
// fromByte 500 sends "bytes=500-".
QNetworkReply *cHTTPFile::get(const QUrl &url, qint64 fromByte)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("cHTTPFile"));
    // The bytes as stored, so that lengths and ranges count the same bytes.
    request.setRawHeader("Accept-Encoding", "identity");
    if (fromByte > 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(fromByte) + "-");
    // Always fetches from the network, so a cached copy cannot stand in for fresh bytes or ranges.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_inet->get(request);
    // Keep at most two chunks in memory; the server waits for the rest.
    reply->setReadBufferSize(2 * ChunkSize);
    return reply;
}

int cHTTPFile::openUrl(const QString &url)
{
    if (!m_inet)
        return Ok; // Download then reports NotConnected
    // Any previous reply is aborted before a new one starts.
    closeRequest();

    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    // Only absolute http or https URLs with a host are opened; the status is reset so no old code
    // remains.
    if (!u.isValid() || u.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        m_statusCode = 0;
        Disconnect();
        m_closed = true;
        return UrlNotOpened;
    }

    m_request = get(u, 0);
    // Blocks until a status arrives. A reply destroyed meanwhile leaves m_request null and the
    // status 0.
    waitForStatus(m_request);
    m_statusCode = m_request ? statusOf(m_request) : 0;
    // Any status but 200, including 0 when no status came, fails the open.
    if (m_statusCode != 200) {
        Disconnect();
        m_closed = true;
        return UrlNotOpened;
    }

    // The reply's URL is the one reached after redirects, so the file name comes from where the
    // content actually is.
    m_url = m_request->url().toString();
    QString contentType = m_request->header(QNetworkRequest::ContentTypeHeader).toString();
    if (contentType.isEmpty())
        contentType = QStringLiteral("Unknown");
    m_name = nameFromUrl(m_url, contentType);

    // Content-Length must parse as a non-negative integer; e.g. " 1234 " trims to 1234, while
    // "abc" or "-5" is unreadable.
    const QByteArray length = m_request->rawHeader("Content-Length").trimmed();
    bool numeric = false;
    const qint64 value = length.toLongLong(&numeric);
    numeric = numeric && value >= 0;
    const bool ranges = m_request->rawHeader("Accept-Ranges").toLower().contains("bytes");
    if (ranges && numeric) {
        // The server can start the file at any byte: a partial file can be completed.
        m_size = value;
        m_resumable = true;
    } else if (!m_request->hasRawHeader("Content-Length")) {
        // -1 means no length was given; Download then reads until the stream ends.
        m_size = -1;
    } else {
        // A readable length without byte ranges is kept, but the file cannot be resumed. -2 marks
        // an unreadable length, which is rejected below.
        m_size = numeric ? value : -2;
    }
    if (m_size == -2) {
        Disconnect();
        m_closed = true;
        return SizeUnreadable;
    }

    // A successful open resets the transfer state and clears a closed mark left by a failed
    // Connect or an earlier Disconnect.
    m_position = 0;
    m_stillReceiving = false;
    m_closed = false;
    m_cancelRequested = false;
    return Ok;
}

int cHTTPFile::setLocalTarget(const QString &folder, const QString &fileName)
{
    // Only an absolute folder of this computer that exists; a rejected one
    // fails the download rather than writing into an earlier folder.
    const QString f = folder.trimmed();
    // An empty folder gets its own code, NoFolder, distinct from FolderMissing.
    if (f.isEmpty())
        return NoFolder;
    // The colon is allowed in the folder but not in the file name checked below.
    static const QRegularExpression badFolder(QStringLiteral("[\"|*?<>]"));
    if (!QDir::isAbsolutePath(f) || f.contains(badFolder) || !QFileInfo(f).isDir())
        return FolderMissing;

    // An empty file name falls back to the name taken from the URL.
    const QString name = fileName.isEmpty() ? m_name : fileName;
    static const QRegularExpression badName(QStringLiteral("[\\\\/\"|:*?<>]"));
    // Slashes, "." and ".." are refused, so the file stays inside the chosen folder.
    if (name.isEmpty() || name.contains(badName) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return NoFileName;

    // The folder is kept with a trailing slash, so the full path is a plain concatenation.
    m_localFolder = f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
    m_localFileName = name;
    m_localFullPath = m_localFolder + m_localFileName;
    return Ok;
}

// Reissues the request from a byte offset and accepts it only when the server answers 206 with a
// Content-Range starting there; e.g. offset 500 needs "bytes 500-". A 200 reply, which would
// resend the whole file, returns false.
bool cHTTPFile::reopenAt(qint64 offset)
{
    // The current reply's URL is the one reached after redirects; m_url is used when no reply is
    // left.
    const QUrl url = m_request ? m_request->url() : QUrl(m_url);
    closeRequest();
    m_request = get(url, offset);
    waitForStatus(m_request);
    if (!m_request || statusOf(m_request) != 206)
        return false;
    // "bytes <first>-<last>/<total>" must start where the local file ends.
    static const QRegularExpression re(QStringLiteral("^bytes\\s+(\\d+)-"));
    const auto m = re.match(QString::fromLatin1(m_request->rawHeader("Content-Range")));
    return m.hasMatch() && m.captured(1).toLongLong() == offset;
}

// Common failure exit: it resets the position, emits DownloadFailed with the code, then
// disconnects, which also emits ConnectionClosed when a request was open.
bool cHTTPFile::fail(int code)
{
    m_position = 0;
    emit DownloadFailed(code);
    Disconnect();
    m_stillReceiving = false;
    return false;
}

// Runs the whole transfer synchronously. It opens the URL, validates the target, chooses between a
// fresh file, overwrite, resume or refusal, then copies chunks until the size is reached or the
// stream ends. Returns true only after DownloadCompleted. Other failures emit DownloadFailed, and
// a cancel emits DownloadCancelled.
bool cHTTPFile::Download(bool overwrite, const QString &url, const QString &localPathName,
                         const QString &localFileName)
{
    if (m_stillReceiving)
        return fail(AlreadyReceiving);

    // When the open fails, only false is returned and no signal is emitted.
    if (openUrl(url) != Ok)
        return false;

    const int target = setLocalTarget(localPathName, localFileName);
    m_stillReceiving = true;
    // m_closed can stay set only when openUrl returned early for lack of a manager, as after a
    // failed Connect.
    if (m_closed) {
        emit DownloadFailed(NotConnected);
        m_stillReceiving = false;
        return false;
    }
    if (target != Ok)
        return fail(target);

    qint64 present = 0;
    const QFileInfo local(m_localFullPath);
    if (local.isSymLink()) {
        // A link in the folder would send the bytes wherever it points: with
        // overwrite the link itself is replaced by the file, else it stays.
        if (!overwrite || !QFile::remove(m_localFullPath))
            return fail(CannotOverwrite);
    } else if (local.exists()) {
        if (local.isDir())
            return fail(CannotOverwrite);
        if (overwrite) {
            if (!QFile::remove(m_localFullPath))
                return fail(CannotOverwrite);
        } else if (local.size() == m_size) {
            return fail(AlreadyComplete);
        } else if (local.size() > 0) {
            // Resuming needs a byte-range server, a known size and a local file smaller than it;
            // e.g. 400 of 1000 bytes reopens at 400.
            if (!m_resumable || m_size < 0 || local.size() > m_size)
                return fail(CannotResume);
            if (!reopenAt(local.size()))
                return fail(CannotResume);
            present = local.size();
        }
    }

    // m_position counts one past the bytes on disk: 400 present gives 401, and m_position - 1 is
    // the byte count reported and compared with m_size.
    m_position = present + 1;
    emit DownloadStart(m_localFileName, m_size);
    QFile file(m_localFullPath);
    // A new file is created only where no file or link is (O_EXCL), so a link
    // placed there meanwhile is not followed either.
    const QFileInfo onDisk(m_localFullPath);
    if (onDisk.isSymLink())
        return fail(CannotOverwrite);
    // An existing partial file is opened as it is and written from present. Otherwise NewOnly
    // refuses if something has appeared at the path.
    const QIODevice::OpenMode mode =
        onDisk.exists() ? QIODevice::ReadWrite : QIODevice::ReadWrite | QIODevice::NewOnly;
    if (!file.open(mode) || !file.seek(present)) {
        // The folder does not take the file.
        return fail(FolderMissing);
    }

    bool complete = false;
    // Each pass waits for a full chunk or the end of the reply and writes what was read. It stops
    // at the known size, at an empty read, or when a finished reply has nothing left.
    for (;;) {
        // Checked first on every pass, so a Disconnect from a signal handler or from processEvents
        // ends the loop with DownloadCancelled.
        if (m_cancelRequested || !m_request) {
            file.close();
            m_position = 0;
            emit DownloadCancelled();
            Disconnect();
            m_stillReceiving = false;
            return false;
        }
        QNetworkReply *reply = m_request.data();
        // Wakes early when a chunk's worth is buffered, the reply finishes, or the reply is
        // destroyed.
        waitFor(reply, [reply] { return reply->bytesAvailable() >= ChunkSize; });
        if (!m_request)
            continue; // disconnected meanwhile: reported as cancelled
        const QByteArray chunk = reply->read(ChunkSize);
        if (chunk.isEmpty()) {
            // An empty read ends the transfer. With an unknown size it succeeded only if the reply
            // had no error; with a known size only if all m_size bytes arrived.
            complete =
                m_size < 0 ? reply->error() == QNetworkReply::NoError : m_position - 1 >= m_size;
            break;
        }
        // A short write fails as FolderMissing; the bytes already written stay in the file.
        if (file.write(chunk) != chunk.size()) {
            file.close();
            return fail(FolderMissing);
        }
        m_position += chunk.size();
        // Lets the event loop deliver other events, such as a cancel, between chunks.
        QCoreApplication::processEvents();
        // Reports the chunk with the running byte count; e.g. 401 plus 100 bytes gives 501,
        // reported as 500.
        emit DownloadDataAvailable(chunk, m_position - 1);
        // Reaching the announced size ends the transfer even if the server sends more.
        if (m_size >= 0 && m_position - 1 >= m_size) {
            complete = true;
            break;
        }
        // A shorter read at the end of the stream is the last chunk.
        const QNetworkReply *r = m_request.data();
        // With a known size, ending here leaves complete false, and the transfer is reported as
        // broken off below.
        if (r && r->isFinished() && r->bytesAvailable() == 0) {
            complete = m_size < 0 && r->error() == QNetworkReply::NoError;
            break;
        }
    }
    file.close();

    if (!complete) {
        // The connection broke off: what arrived stays and can be resumed.
        return fail(ServerUnreachable);
    }
    // Success clears the position but keeps the manager, so another Download can follow without a
    // new Connect.
    m_position = 0;
    emit DownloadCompleted();
    m_stillReceiving = false;
    return true;
}
