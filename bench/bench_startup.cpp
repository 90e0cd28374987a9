// Start-up on the large database: from process start to the trade window
// painted, against a program that paints one Qt window. Both are this
// executable started again in a child mode, so that both pay the same process
// start and library loading. The large database is made once and reused
// between runs (see CachedLargeDatabase).
//
// The child follows the program's start-up road (InitApp, schema patch, main
// window, schedule check, trade window) with the user already signed in: the
// login window waits for a person and is not part of what is measured.

#include "data/modMain_dbPatch.h"
#include "data/modMDB_Func.h"
#include "LargeDatabase.h"
#include "platform/AppContext.h"
#include "platform/Fonts.h"
#include "platform/ProgramServices.h"
#include "platform/SettingsStore.h"
#include "shell/FrmMain.h"
#include "shell/modMain.h"
#include "TestEnv.h"
#include "trade/FrmTrade.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace
{

constexpr int kRuns = 5;

// Says "painted" once the watched window has been painted, then ends the
// child.
class PaintWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // After the paint event has been handled completely.
            QTimer::singleShot(0, qApp, [] {
                std::printf("painted\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

int runProgram(const QString &appFolder, const QString &settingsFolder)
{
    SetAppPath(appFolder);
    SetSettingsRoot(settingsFolder);
    ScriptedPrompt prompt;
    SetPromptService(&prompt);
    PaintWatch watch;
    int rc = 1;
    if (InitApp() && DBVerUp()) {
        g_iOfficeCode = 1;
        FrmMain *main = FrmMain::instance();
        main->show();
        CheckSched();
        FrmTrade *trade = FrmTrade::instance();
        trade->installEventFilter(&watch);
        trade->InitControl(1);
        main->showChild(trade);
        rc = QApplication::exec();
    }
    for (const ScriptedPrompt::Shown &s : prompt.shown)
        std::fprintf(stderr, "box: %s\n", qPrintable(s.request.text));
    SetPromptService(nullptr);
    return rc;
}

int runOneWindow()
{
    PaintWatch watch;
    QWidget window;
    window.resize(1024, 700);
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}

// Milliseconds from starting the child to its "painted", -1 on failure.
double timeChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QByteArray out;
    while (!out.contains("painted\n")) {
        if (!child.waitForReadyRead(30000))
            break;
        out += child.readAllStandardOutput();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    child.waitForFinished(30000);
    return out.contains("painted\n") ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--program") || mode == QLatin1String("--window")) {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("FlamoraII"));
        InstallProgramServices();
        InstallFontSubstitutions();
        QApplication::setFont(QFont(QStringLiteral("굴림"), 9));
        if (mode == QLatin1String("--window"))
            return runOneWindow();
        if (argc < 4)
            return 2;
        return runProgram(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }

    QCoreApplication app(argc, argv);
    QString error;
    const QString source = CachedLargeDatabase(&error);
    if (source.isEmpty()) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    // A program folder with the large database and a settings store that
    // skips the start-up notice.
    QTemporaryDir dir;
    const QString appFolder = dir.filePath(QStringLiteral("app"));
    const QString settings = dir.filePath(QStringLiteral("settings"));
    for (const char *sub : {"DBS", "FormIni", "ExpExcel", "Image"})
        QDir().mkpath(appFolder + QLatin1Char('/') + QLatin1String(sub));
    QDir().mkpath(settings);
    if (!QFile::copy(source, appFolder + QStringLiteral("/DBS/dbMain.mdb")))
        return 1;
    SetSettingsRoot(settings);
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"), QStringLiteral("NoMsg"),
                QStringLiteral("1"));

    const QStringList program{QStringLiteral("--program"), appFolder, settings};
    const QStringList window{QStringLiteral("--window")};
    // One run of each first: the schema patch runs once and the files are
    // in the cache for both.
    timeChild(program);
    timeChild(window);
    double best0 = 1e18, best1 = 1e18;
    for (int i = 0; i < kRuns; ++i) {
        const double base = timeChild(window);
        const double ours = timeChild(program);
        if (base < 0 || ours < 0) {
            std::fprintf(stderr, "a child did not paint\n");
            return 1;
        }
        best0 = qMin(best0, base);
        best1 = qMin(best1, ours);
    }
    std::printf("start-up to the trade window painted: %.1f ms, one Qt window painted: %.1f ms, "
                "ratio %.2f\n",
                best1, best0, best1 / best0);
    return 0;
}
