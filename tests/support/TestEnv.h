#pragma once

#include "data/AppState.h"
#include "FakeNetwork.h"
#include "platform/Launcher.h"
#include "platform/PrinterService.h"
#include "platform/PromptService.h"

class WindowHost;

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>

// Records every box, notice and dialog and answers from a script.
class ScriptedPrompt : public PromptService
{
public:
    struct Shown {
        PromptRequest request;
        int answer = 0;
    };

    QList<Shown> shown;     // boxes in order
    QStringList notices;    // floating notices in order
    QQueue<int> answers;    // answers for the next questions; empty = default button
    QQueue<QString> files;  // answers for file and folder dialogs; empty = cancel
    QQueue<QColor> colors;  // answers for the colour dialog; empty = cancel
    QQueue<QString> inputs; // answers for input boxes; empty = cancel
    // Called while a box is "open", e.g. to check the state behind it.
    std::function<void(const PromptRequest &)> onMessage;

    int message(const PromptRequest &request) override;
    void notice(const QString &text, int milliseconds) override;
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override;
    QString folderName(QWidget *, const QString &, const QString &) override;
    QColor color(QWidget *, const QColor &, const QString &) override;
    QString inputBox(QWidget *, const QString &, const QString &, const QString &) override;

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().request.text; }
    QString lastTitle() const { return shown.isEmpty() ? QString() : shown.last().request.title; }
    QStringList texts() const;
    void clear();
};

// Records what would have been started or opened.
class RecordingLauncher : public Launcher
{
public:
    struct Started {
        QString program;
        QStringList arguments;
    };
    QList<Started> started;
    QStringList opened;
    bool result = true;

    bool start(const QString &program, const QStringList &arguments,
               const QString &workingFolder) override;
    bool open(const QString &fileOrUrl) override;
};

// A fresh program folder with DBS/dbMain.mdb made from db/dbMain.sql, a
// settings store of its own, the program state at its start values, scripted
// prompts, a recording launcher, a network of its own without shares and a
// fixed clock (2026-12-14 10:00 unless told otherwise). The main window hosts
// child windows as in the program. Everything it changes, and whatever a test
// changes of the same (state, folders, clock, prompt, launcher, printer list
// (the current printer back at the default), network), is as before when it goes out of scope.
class TestEnv
{
public:
    explicit TestEnv(bool createDatabase = true, bool connect = true);
    ~TestEnv();

    QString appPath() const;
    QString dbFile() const;
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    FakeNetwork network;

    // Opens the database as start-up does (folder, connection, options).
    bool connect();
    void setToday(const QDate &date, const QTime &time = QTime(10, 0));

private:
    // What the environment puts back.
    struct Saved {
        AppState state;
        QString appPath;
        QString settingsRoot;
        QDateTime fixedNow;
        PromptService *prompt = nullptr;
        Launcher *launcher = nullptr;
        PrinterService *printers = nullptr;
        WindowHost *windowHost = nullptr;
    } m_saved;
    QTemporaryDir m_dir;
};

// Source tree paths.
QString SourceFile(const QString &relative);
// Creates an SQLite file from an SQL script; false with the error in *error.
bool CreateDatabaseFromScript(const QString &dbFile, const QString &scriptFile,
                              QString *error = nullptr);
// Runs SQL text on a file (statements separated by ';').
bool ExecScriptOnFile(const QString &dbFile, const QString &sql, QString *error = nullptr);
