// Linked into every test program: the process runs on a settings store, a
// runtime folder and a program folder of its own, never on the user's (a copy
// of the program started on the same account must not change what a test reads,
// nor its lock refuse a test's start), and no box waits for an answer nobody
// gives. TestEnv puts its own folders and prompts over these and back again.
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{
// A box shown while no test answers boxes: a fault of the test. It fails the
// running test at once instead of waiting for a click.
class RefusingPrompt : public PromptService
{
public:
    int message(const PromptRequest &request) override
    {
        refuse(QStringLiteral("message box \"") + request.title + QStringLiteral("\": ") +
               request.text);
        return request.defaultAnswer;
    }
    void notice(const QString &, int) override {}
    QString openFileName(QWidget *, const QString &title, const QString &, const QString &) override
    {
        refuse(QStringLiteral("file dialog \"") + title + QLatin1Char('"'));
        return QString();
    }
    QString saveFileName(QWidget *, const QString &title, const QString &, const QString &) override
    {
        refuse(QStringLiteral("file dialog \"") + title + QLatin1Char('"'));
        return QString();
    }
    QString folderName(QWidget *, const QString &title, const QString &) override
    {
        refuse(QStringLiteral("folder dialog \"") + title + QLatin1Char('"'));
        return QString();
    }
    QColor color(QWidget *, const QColor &, const QString &title) override
    {
        refuse(QStringLiteral("colour dialog \"") + title + QLatin1Char('"'));
        return QColor();
    }
    QString inputBox(QWidget *, const QString &prompt, const QString &title,
                     const QString &) override
    {
        refuse(QStringLiteral("input box \"") + title + QStringLiteral("\": ") + prompt);
        return QString();
    }
    bool font(QWidget *, QFont &) override
    {
        refuse(QStringLiteral("font dialog"));
        return false;
    }

private:
    static void refuse(const QString &what)
    {
        const QByteArray text =
            (what + QStringLiteral(" shown with no test answering it")).toUtf8();
        if (QTest::currentTestFunction()) {
            QTest::qFail(text.constData(), __FILE__, __LINE__);
            return;
        }
        qFatal("%s", text.constData());
    }
};

// A modal window of the program left open with nobody acting on it ends the
// run with its name, long before the runner's time-out.
constexpr int kModalPatienceSeconds = 60;

void watchModalWindows()
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(1000);
    auto watched = std::make_shared<QPointer<QWidget>>();
    auto since = std::make_shared<QDateTime>();
    QObject::connect(timer, &QTimer::timeout, timer, [watched, since] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != watched->data()) {
            *watched = modal;
            *since = QDateTime::currentDateTimeUtc();
            return;
        }
        if (!modal || since->secsTo(QDateTime::currentDateTimeUtc()) < kModalPatienceSeconds)
            return;
        qFatal("modal window %s \"%s\" open for %d s with nobody answering it (in %s)",
               modal->metaObject()->className(), qPrintable(modal->windowTitle()),
               kModalPatienceSeconds,
               QTest::currentTestFunction() ? QTest::currentTestFunction() : "no test");
    });
    timer->start();
}

// The folders of this test program; a copy of it that a test starts as
// another process (FLAMORA_TEST_HOME set) shares its parent's.
QString testHome()
{
    const QString inherited = qEnvironmentVariable("FLAMORA_TEST_HOME");
    if (!inherited.isEmpty() && QDir(inherited).exists())
        return inherited;
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/flamora-test-XXXXXX"));
    if (!home.isValid())
        qFatal("test folder: %s", qPrintable(home.errorString()));
    qputenv("FLAMORA_TEST_HOME", QFile::encodeName(home.path()));
    return home.path();
}

void isolate()
{
    const QString root = testHome();
    for (const char *folder :
         {"config", "runtime", "app/DBS", "app/FormIni", "app/ExpExcel", "app/Image"})
        QDir(root).mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Also for anything that asks the standard places itself, and for
    // programs a test starts.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
    SetSettingsRoot(root + QStringLiteral("/config/FlamoraII/ProgramSettings"));
    SetAppPath(root + QStringLiteral("/app"));

    static RefusingPrompt refusing;
    SetPromptService(&refusing);
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        watchModalWindows();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(isolate)
