// Caller-ID boxes of each kind on a serial port: a pseudo-terminal pair
// stands for the cable, the far end plays the box. A number sent reaches the
// waiting list; a port that cannot open says so while the other opens;
// records of another kind, of length 0 or cut short are dropped; closing
// stops delivery.
#include "TestEnv.h"

#include "data/AppState.h"
#include "platform/SettingsStore.h"
#include "telephony/FrmSeeIDStanbyList.h"
#include "telephony/modSeeID.h"
#include "telephony/SeeID4.h"

#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
QStringList waiting()
{
    QStringList out;
    QListWidget *list = FrmSeeIDStanbyList::instance()->List1;
    for (int i = 0; i < list->count(); ++i)
        out << StandbyNumber(list->item(i)->text());
    return out;
}

void setEnv(const QString &key, const QString &value)
{
    SaveSetting(g_sAppTitle, QStringLiteral("환경설정"), key, value);
}
} // namespace

class TestSeeIDDevices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void kinds_data();
    void kinds();
    void lines_data();
    void lines();

private:
    bool send(const QByteArray &bytes);

    TestEnv *m_env = nullptr;
    QTemporaryDir m_dir;
    QProcess m_socat;
    QList<int> m_images;
};

void TestSeeIDDevices::init()
{
    m_env = new TestEnv;
    const QString a = m_dir.filePath(QStringLiteral("box"));
    const QString b = m_dir.filePath(QStringLiteral("far"));
    QFile::remove(a);
    QFile::remove(b);
    m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + a,
                                            QStringLiteral("pty,raw,echo=0,link=") + b});
    QVERIFY(m_socat.waitForStarted());
    QTRY_VERIFY(QFile::exists(a) && QFile::exists(b));
    SaveSetting(g_sAppTitle, QStringLiteral("SerialPorts"), QStringLiteral("COM5"), a);
    SaveSetting(g_sAppTitle, QStringLiteral("SerialPorts"), QStringLiteral("COM6"),
                m_dir.filePath(QStringLiteral("none")));
    setEnv(QStringLiteral("OpenSeeIDPort1"), QStringLiteral("5"));
    setEnv(QStringLiteral("OpenSeeIDPort2"), QStringLiteral("6"));
    m_images.clear();
    SetSeeIDImageHandler([this](int image) { m_images << image; });
    g_bSeeIDEnabled = true;
}

void TestSeeIDDevices::cleanup()
{
    ShutdownSeeID();
    SetSeeIDImageHandler(nullptr);
    m_socat.kill();
    m_socat.waitForFinished();
    delete m_env;
}

bool TestSeeIDDevices::send(const QByteArray &bytes)
{
    // Written without blocking: the program reads the other end in this
    // thread, so a long send waits for it between the pieces.
    const int fd = ::open(QFile::encodeName(m_dir.filePath(QStringLiteral("far"))).constData(),
                          O_WRONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    QElapsedTimer timer;
    timer.start();
    while (done < bytes.size() && timer.elapsed() < 20000) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }
    ::close(fd);
    return done == bytes.size();
}

void TestSeeIDDevices::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QByteArray>>("sends");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("closeMessage");
    QTest::newRow("one line per event")
        << 0 << QList<QByteArray>{QByteArrayLiteral("RING\r\n 02-123-4567 \r\n")}
        << QStringLiteral("02-123-4567") << QString();
    QTest::newRow("records") << 1
                             << QList<QByteArray>{SeeID4Record('4', 'c', "0299"),
                                                  SeeID4Record('4', 'C', ""),
                                                  SeeID4Record('4', 'C', "0212").left(16),
                                                  SeeID4Record('4', 'C', "02123456789")}
                             << QStringLiteral("02123456789")
                             << QStringLiteral("포트 COM6으로 SEE ID CLOSE에 실패했습니다.");
    QTest::newRow("lines with a status")
        << 2 << QList<QByteArray>{QByteArrayLiteral("CONNECT\r0311112222\r")}
        << QStringLiteral("0311112222") << QString();
}

void TestSeeIDDevices::kinds()
{
    QFETCH(int, kind);
    QFETCH(QList<QByteArray>, sends);
    QFETCH(QString, number);
    QFETCH(QString, closeMessage);
    setEnv(QStringLiteral("SeeIDType"), QString::number(kind));
    OpenSeeID();
    // The missing port says so; the other one opened.
    QCOMPARE(m_env->prompt.texts(),
             QStringList{QStringLiteral("포트 [COM6] 으로 SEE ID OPEN에 실패했습니다.")});
    QCOMPARE(m_images, QList<int>{4});
    for (const QByteArray &bytes : sends) {
        QVERIFY(send(bytes));
        // A record cut short is dropped after half a second of quiet.
        QTest::qWait(bytes.size() == 16 ? 700 : 50);
    }
    QTRY_COMPARE(waiting(), QStringList{number});

    m_env->prompt.clear();
    CloseSeeID();
    QCOMPARE(m_env->prompt.lastText(), closeMessage);
    QVERIFY(send(kind == 1 ? SeeID4Record('4', 'C', "0399") : QByteArrayLiteral("0399\r\n")));
    QTest::qWait(300);
    QCOMPARE(waiting(), QStringList{number});
}

// What the far end sends: bytes, or a pause of that many milliseconds.
struct Send {
    QByteArray bytes;
    int pauseMs = 0;
};
Q_DECLARE_METATYPE(QList<Send>)

void TestSeeIDDevices::lines_data()
{
    QTest::addColumn<QList<Send>>("sends");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<int>("kind"); // 0 or 2, the two line kinds
    QTest::newRow("a call cut by a second of quiet is dropped whole")
        << QList<Send>{{"0212"}, {{}, 1000}, {"34-5678\r\n"}, {"031-222-3333\r\n"}}
        << QStringList{QStringLiteral("031-222-3333")} << 0;
    QTest::newRow("the rest of a cut call may come in pieces")
        << QList<Send>{{"02-"}, {{}, 1000}, {"12"}, {{}, 1000}, {"34\r"}, {"\n0311112222\n"}}
        << QStringList{QStringLiteral("0311112222")} << 0;
    // Only a dropped part that could begin a number makes the rest of its
    // line go too.
    QTest::newRow("a cut status, then a whole call")
        << QList<Send>{{"CONNE"}, {{}, 1000}, {"0311112222\r\n"}}
        << QStringList{QStringLiteral("0311112222")} << 0;
    // A status cut after a digit, blank or dash may go on with digits: the
    // rest of its line is no call.
    QTest::newRow("the rest of a cut status with digits")
        << QList<Send>{{"RING 2"}, {{}, 1000}, {"3\r\n"}, {"031-222-3333\r\n"}}
        << QStringList{QStringLiteral("031-222-3333")} << 0;
    QTest::newRow("the rest of a cut status, kind 2")
        << QList<Send>{{"CONNECT 96"}, {{}, 1000}, {"00\r\n031-222-3333\r\n"}}
        << QStringList{QStringLiteral("031-222-3333")} << 2;
    QTest::newRow("a cut status, then a whole call, kind 2")
        << QList<Send>{{"CONNE"}, {{}, 1000}, {"0311112222\r\n"}}
        << QStringList{QStringLiteral("0311112222")} << 2;
    // A status cut right behind its word goes on with a blank and its
    // figure: that rest is no call either.
    QTest::newRow("a status cut behind its word")
        << QList<Send>{{"CONNECT"}, {{}, 1000}, {" 9600\r\n"}, {"031-222-3333\r\n"}}
        << QStringList{QStringLiteral("031-222-3333")} << 0;
    QTest::newRow("a status cut behind its word, kind 2")
        << QList<Send>{{"CONNECT"}, {{}, 1000}, {" 9600\r\n"}, {"031-222-3333\r\n"}}
        << QStringList{QStringLiteral("031-222-3333")} << 2;
    QTest::newRow("a ring cut behind its word, kind 2")
        << QList<Send>{{"RING"}, {{}, 1000}, {" 2\r\n0311112222\r\n"}}
        << QStringList{QStringLiteral("0311112222")} << 2;
    QTest::newRow("the rest of a status in pieces")
        << QList<Send>{{"RING"}, {{}, 1000}, {" "}, {{}, 1000}, {"2\r\n"}, {"0311112222\r\n"}}
        << QStringList{QStringLiteral("0311112222")} << 0;
    QTest::newRow("a cut status word, then a whole call")
        << QList<Send>{{"CONNECT"}, {{}, 1000}, {"0311112222\r\n"}}
        << QStringList{QStringLiteral("0311112222")} << 2;
    QTest::newRow("a cut number of blanks and dashes only")
        << QList<Send>{{" - "}, {{}, 1000}, {"0212345678\r\n"}, {"031-222-3333\r\n"}}
        << QStringList{QStringLiteral("031-222-3333")} << 0;
    QTest::newRow("a number in two pieces close together")
        << QList<Send>{{"02-12"}, {{}, 100}, {"3-4567\r\n"}}
        << QStringList{QStringLiteral("02-123-4567")} << 0;
    QTest::newRow("100,000 digits") << QList<Send>{{QByteArray(100000, '7') + "\r\n"}, {"02-1\r\n"}}
                                    << QStringList{QStringLiteral("02-1")} << 0;
    QTest::newRow("sixteen digits, only dashes, only blanks")
        << QList<Send>{{"0212345678901234\r\n---\r\n   \r\n- -\r\n"},
                       {"+82-10-1234-5678\r\n"},
                       {"010 1234 56789\r\n"}}
        << QStringList{QStringLiteral("010 1234 56789")} << 0;
    QTest::newRow("fifteen digits") << QList<Send>{{"-012-3456-7890-1234-\r\n"}}
                                    << QStringList{QStringLiteral("-012-3456-7890-1234-")} << 0;
    QTest::newRow("noise without a line end")
        << QList<Send>{{QByteArray(512 * 1024, '9')}, {"\r\n02-999-8888\r\n"}}
        << QStringList{QStringLiteral("02-999-8888")} << 0;
}

// Lines of a box of the line kind as they come over the cable: only whole
// lines with a telephone number's digits reach the waiting list.
void TestSeeIDDevices::lines()
{
    QFETCH(QList<Send>, sends);
    QFETCH(QStringList, numbers);
    QFETCH(int, kind);
    setEnv(QStringLiteral("SeeIDType"), QString::number(kind));
    OpenSeeID();
    for (const Send &s : sends) {
        if (s.pauseMs > 0)
            QTest::qWait(s.pauseMs);
        else
            QVERIFY(send(s.bytes));
    }
    QTRY_COMPARE(waiting().size(), numbers.size());
    QTest::qWait(200);
    QCOMPARE(waiting(), numbers);
}

QTEST_MAIN(TestSeeIDDevices)
#include "tst_seeiddevices.moc"
