/*
 * Implements the prompt and launcher doubles, the SQLite script helpers and the per-test
 * environment. ScriptedPrompt answers each prompt-service call from queues the test fills and
 * records what it was asked, and RecordingLauncher records requests and returns a set result.
 * TestEnv's constructor saves the global state, service slots and clock, then points the program
 * at a fresh temporary folder, installs the doubles and a fixed date, and may build and open the
 * database; the destructor closes it and puts the saved values back.
 */
#include "TestEnv.h"

#include "controls/WindowHost.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "platform/AppContext.h"
#include "platform/ProgramServices.h"
#include "platform/SettingsStore.h"
#include "shell/modMain.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <sqlite3.h>

int ScriptedPrompt::message(const PromptRequest &request)
{
    if (onMessage)
        onMessage(request);
    // The answer starts as the request's default. A queued answer is used only when the box has
    // more than an Ok button, and an Ok-only box always gives vbOK, so it never uses up a scripted
    // answer: with answers holding vbNo, an Ok box returns vbOK and the next question gets vbNo.
    int answer = request.defaultAnswer;
    if (request.buttons != PromptButtons::Ok && !answers.isEmpty())
        answer = answers.dequeue();
    if (request.buttons == PromptButtons::Ok)
        answer = vbOK;
    shown.append({request, answer});
    // A real box runs an event loop of its own while it is open: timers and
    // posted events of the program run inside it.
    QEventLoop loop;
    // The zero-delay timer quits the loop once the events already waiting have run, so nothing
    // waits for input.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    return answer;
}

void ScriptedPrompt::notice(const QString &text, int)
{
    notices.append(text);
}

QString ScriptedPrompt::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    // The open, save and folder dialogs all take from the one files queue, so a test queues their
    // answers in the order the dialogs come.
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPrompt::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPrompt::folderName(QWidget *, const QString &, const QString &)
{
    return files.isEmpty() ? QString() : files.dequeue();
}

QColor ScriptedPrompt::color(QWidget *, const QColor &, const QString &)
{
    return colors.isEmpty() ? QColor() : colors.dequeue();
}

QString ScriptedPrompt::inputBox(QWidget *, const QString &, const QString &, const QString &)
{
    return inputs.isEmpty() ? QString() : inputs.dequeue();
}

QStringList ScriptedPrompt::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out.append(s.request.text);
    return out;
}

void ScriptedPrompt::clear()
{
    // The answer queues and onMessage are left as they are.
    shown.clear();
    notices.clear();
}

bool RecordingLauncher::start(const QString &program, const QStringList &arguments, const QString &)
{
    // Every request is recorded whatever result says, so a test can make starts fail and still see
    // what was asked.
    started.append({program, arguments});
    return result;
}

bool RecordingLauncher::open(const QString &fileOrUrl)
{
    opened.append(fileOrUrl);
    return result;
}

QString SourceFile(const QString &relative)
{
    return QStringLiteral(FLAMORA_SOURCE_DIR) + QLatin1Char('/') + relative;
}

bool ExecScriptOnFile(const QString &dbFile, const QString &sql, QString *error)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(dbFile.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so the message is read from
        // it and it is closed in both cases.
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    char *msg = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    // sqlite3_exec stops at the first failing statement; msg may be null, which gives an empty
    // error text.
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

bool CreateDatabaseFromScript(const QString &dbFile, const QString &scriptFile, QString *error)
{
    QFile f(scriptFile);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read ") + scriptFile;
        return false;
    }
    // The script runs as one transaction: if a statement fails, the COMMIT is never reached and
    // closing the connection rolls back what ran before it.
    const QString sql =
        QStringLiteral("BEGIN;\n") + QString::fromUtf8(f.readAll()) + QStringLiteral("\nCOMMIT;");
    return ExecScriptOnFile(dbFile, sql, error);
}

TestEnv::TestEnv(bool createDatabase, bool connectNow)
{
    // Everything the constructor or a test may change is saved before anything is set.
    m_saved.state = g_appState;
    m_saved.appPath = AppPath();
    m_saved.settingsRoot = SettingsRoot();
    m_saved.fixedNow = Clock::fixed();
    m_saved.prompt = PromptSlot().installed();
    m_saved.launcher = LauncherSlot().installed();
    m_saved.printers = PrinterSlot().installed();
    m_saved.windowHost = WindowHostSlot().own();

    const QString root = m_dir.path();
    QDir(root).mkpath(QStringLiteral("app/DBS"));
    QDir(root).mkpath(QStringLiteral("app/FormIni"));
    QDir(root).mkpath(QStringLiteral("app/ExpExcel"));
    QDir(root).mkpath(QStringLiteral("app/Image"));
    QDir(root).mkpath(QStringLiteral("settings"));
    SetAppPath(root + QStringLiteral("/app"));
    SetSettingsRoot(root + QStringLiteral("/settings"));
    SetPromptService(&prompt);
    SetLauncher(&launcher);
    InstallProgramServices();
    InstallShellWindowHost();
    setToday(QDate(2026, 12, 14));
    ResetAppState();
    g_iOfficeCode = 1;
    if (createDatabase) {
        QString error;
        if (!CreateDatabaseFromScript(dbFile(), SourceFile(QStringLiteral("db/dbMain.sql")),
                                      &error))
            qFatal("test database: %s", qPrintable(error));
        // With connectNow false the file exists but is not open, for tests that call connect()
        // themselves.
        if (connectNow)
            connect();
    }
}

TestEnv::~TestEnv()
{
    // The database is closed first, while its file still lies in the temporary folder; the rest
    // goes back in the reverse of the order it was saved.
    DBTerminate();
    WindowHostSlot().setOwn(m_saved.windowHost);
    SetPrinterService(m_saved.printers);
    SetLauncher(m_saved.launcher);
    SetPromptService(m_saved.prompt);
    Clock::setFixed(m_saved.fixedNow);
    SetSettingsRoot(m_saved.settingsRoot);
    SetAppPath(m_saved.appPath);
    g_appState = m_saved.state;
}

QString TestEnv::appPath() const
{
    return m_dir.path() + QStringLiteral("/app");
}

QString TestEnv::dbFile() const
{
    return appPath() + QStringLiteral("/DBS/dbMain.mdb");
}

bool TestEnv::connect()
{
    // The path is set before connecting; the options are read only after a connection, and a
    // failure in either returns false.
    g_sDBPath = appPath() + QStringLiteral("/DBS");
    if (!DBConnect(dbFile(), QString(), false))
        return false;
    return ReadOptions();
}

void TestEnv::setToday(const QDate &date, const QTime &time)
{
    Clock::setFixed(QDateTime(date, time));
}
