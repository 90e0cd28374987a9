#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads one file over HTTP into a local folder in chunks of 128 KB, resumes
// a partly downloaded file, can be cancelled, and reports its progress through
// signals. Failures are reported as codes only; the class shows no messages.
//
// Use: Connect(url), then Download(...). Download runs the event loop while it
// receives, so a Cancel() from a window stops it before its next chunk.
class cHTTPFile : public QObject
{
    Q_OBJECT
public:
    enum Code {
        Ok = 0,
        ServerUnreachable = 2,
        UrlNotOpened = 4, // not valid, cannot be opened, or status other than 200
        AlreadyReceiving = 8,
        SizeUnreadable = 16,
        NotConnected = 32, // no network, or Download without Connect
        FolderMissing = 256,
        NoFolder = 512,
        NoFileName = 1024,
        CannotOverwrite = 2048,
        CannotResume = 4096,
        AlreadyComplete = 8192,
    };

    static constexpr qint64 ChunkSize = 131072;

    explicit cHTTPFile(QObject *parent = nullptr);
    ~cHTTPFile() override;

    // The effective URL after opening (after redirects).
    QString Url() const { return m_url; }
    // The remote file name taken from the URL.
    QString Name() const { return m_name; }
    // Remote size in bytes; -1 not given by the server, -2 unreadable.
    qint64 Size() const { return m_size; }
    // HTTP status of the last opening.
    int StatusCode() const { return m_statusCode; }
    bool StillReceiving() const { return m_stillReceiving; }

    // Checks that the network is up and that the URL's server answers, then
    // opens the session: 0, ServerUnreachable, AlreadyReceiving or NotConnected.
    int Connect(const QString &url);
    // Closes the session and any opened URL.
    void Disconnect();
    // Downloads url into localPathName (an absolute folder) under
    // localFileName (empty: the remote name). Without overwrite an existing
    // shorter file is completed from its length when the server allows it.
    // True when the file was received completely.
    bool Download(bool overwrite, const QString &url, const QString &localPathName,
                  const QString &localFileName = QString());
    // The running download stops before its next chunk.
    void Cancel() { m_cancelRequested = true; }
    void GetLocalPath(QString &pathName, QString &fileName) const;

signals:
    void ConnectResult(int code);
    void ConnectionClosed();
    void DownloadStart(const QString &fileName, qint64 fileSize);
    // After every chunk; currentFileSize counts every byte in the file so far.
    void DownloadDataAvailable(const QByteArray &data, qint64 currentFileSize);
    void DownloadCompleted();
    void DownloadCancelled();
    void DownloadFailed(int error);

private:
    int openUrl(const QString &url);
    int setLocalTarget(const QString &folder, const QString &fileName);
    bool reopenAt(qint64 offset);
    QNetworkReply *get(const QUrl &url, qint64 fromByte);
    void closeRequest();
    bool fail(int code);

    QString m_url;
    QString m_name;
    qint64 m_size = 0;
    int m_statusCode = 0;
    QPointer<QNetworkAccessManager> m_inet; // the session opened by Connect
    QPointer<QNetworkReply> m_request;      // the opened URL
    bool m_closed = true;
    bool m_stillReceiving = false;
    bool m_cancelRequested = false;
    bool m_resumable = false;
    qint64 m_position = 0; // 1-based write position; 0 when idle
    QString m_localFullPath;
    QString m_localFolder; // ends with the separator
    QString m_localFileName;
};
