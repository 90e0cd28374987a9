// Backup and restore through the separate backup tool, and the choice offered
// when the program closes.
#include "data/AppState.h"
#include "office/frmMsgBackUp.h"
#include "office/mdlBackUp.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "TestEnv.h"

#include <QPushButton>
#include <QtTest>

#include "ModalDriver.h"

namespace
{
// Creates an empty file at the tool's path. Only its existence matters, because the launcher in
// TestEnv records start requests instead of running them. A failing QVERIFY here returns from this
// helper only.
void makeTool()
{
    QFile tool(BackupToolPath());
    QVERIFY(tool.open(QIODevice::WriteOnly));
}

// The question asked before a backup, expected both for every backup mode and for the backup
// chosen at exit.
QString backupQuestion()
{
    return QStringLiteral("안전한 백업을 위하여 현재 사용중인 FlamoraII 프로그램을 종료합니다.\r\n"
                          "계속하시겠습니까?");
}
} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void backupModes_data();
    void backupModes();
    void backupAnsweredNoAsksAgain();
    void backupToolMissing();
    void toolThatDoesNotStart();
    void restore();
    void restoreToolMissing();
    void folderGivenIsStored();
    void exitChoice_data();
    void exitChoice();
    void exitAfterStartedRun();
};

void TestBackup::backupModes_data()
{
    // The mode selects the question's title and the tool's arguments. Mode 3 shares the title of
    // mode 0, and the unknown mode 9 falls back to mode 0's title with no arguments.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("local") << 0 << QStringLiteral("데이터 백업(하드)") << QStringList();
    QTest::newRow("server") << 1 << QStringLiteral("데이터 백업(서버)")
                            << QStringList{QStringLiteral("SERVERUP")};
    QTest::newRow("service") << 2 << QStringLiteral("데이터 백업(AS)")
                             << QStringList{QStringLiteral("AS")};
    QTest::newRow("automatic") << 3 << QStringLiteral("데이터 백업(하드)")
                               << QStringList{QStringLiteral("HDDAUTO")};
    QTest::newRow("unknown mode") << 9 << QStringLiteral("데이터 백업(하드)") << QStringList();
}

void TestBackup::backupModes()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, arguments);
    TestEnv env;
    makeTool();
    // The prompt answers from this queue, so one Yes answers the single question.
    env.prompt.answers.enqueue(vbYes);
    QVERIFY(ExecBackUp(mode, false, QString(), QString()));
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastTitle(), title);
    QCOMPARE(env.prompt.lastText(), backupQuestion());
    // The question's default button is Yes, so Enter starts the backup.
    QCOMPARE(env.prompt.shown.first().request.defaultAnswer, int(vbYes));
    QCOMPARE(env.launcher.started.size(), 1);
    QCOMPARE(env.launcher.started.first().program, BackupToolPath());
    QCOMPARE(env.launcher.started.first().arguments, arguments);
    QVERIFY(g_bBackupStarted);

    // Once started, nothing starts the tool again, silently.
    env.prompt.clear();
    // With g_bBackupStarted set, backup and restore both return false without a prompt or a second
    // start, even in the silent mode given by the second argument.
    QVERIFY(!ExecBackUp(mode, true, QString(), QString()));
    QVERIFY(!ExecRestore(1, QString(), QString()));
    QVERIFY(env.prompt.shown.isEmpty());
    QCOMPARE(env.launcher.started.size(), 1);
}

void TestBackup::backupAnsweredNoAsksAgain()
{
    TestEnv env;
    makeTool();
    env.prompt.answers.enqueue(vbNo);
    // A No leaves g_bBackupStarted clear, so the next call asks again, giving two questions in
    // all.
    QVERIFY(!ExecBackUp(0, false, QString(), QString()));
    QVERIFY(env.launcher.started.isEmpty());
    QVERIFY(!g_bBackupStarted);
    env.prompt.answers.enqueue(vbYes);
    QVERIFY(ExecBackUp(0, false, QString(), QString()));
    QCOMPARE(env.prompt.shown.size(), 2);
    // Without asking.
    g_bBackupStarted = false;
    env.prompt.clear();
    QVERIFY(ExecBackUp(1, true, QString(), QString()));
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestBackup::backupToolMissing()
{
    TestEnv env;
    QVERIFY(!ExecBackUp(0, false, QString(), QString()));
    // The list holds only this message, so when the tool is missing no backup question is shown
    // first.
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral("데이터백업 프로그램을 찾을 수 없습니다.\r\n경로) ") +
                         QDir::toNativeSeparators(AppFile(QStringLiteral("다온채.EXE")))});
    QVERIFY(env.launcher.started.isEmpty());
    QVERIFY(!g_bBackupStarted);
}

void TestBackup::toolThatDoesNotStart()
{
    // The program must not end as if a backup were running.
    TestEnv env;
    makeTool();
    // The launcher reports failure. In silent mode the only prompt is the error report, and the
    // flag stays clear.
    env.launcher.result = false;
    QVERIFY(!ExecBackUp(0, true, QString(), QString()));
    QVERIFY(!g_bBackupStarted);
    QCOMPARE(env.prompt.shown.size(), 1);
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("Error ")));
    QVERIFY(env.prompt.lastText().endsWith(
        QStringLiteral(" in procedure ExecBackUp of Module mdlBackUp")));
}

void TestBackup::restore()
{
    TestEnv env;
    makeTool();
    env.prompt.answers.enqueue(vbNo);
    // A No ends the restore with the restore question, and nothing is started.
    QVERIFY(!ExecRestore(1, QString(), QString()));
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("데이터 내려받기"));
    QCOMPARE(
        env.prompt.lastText(),
        QStringLiteral("안전한 복구를 위하여 현재 사용중인 FlamoraII 프로그램을 종료합니다.\r\n"
                       "계속하시겠습니까?"));
    QVERIFY(env.launcher.started.isEmpty());

    env.prompt.answers.enqueue(vbYes);
    // After a Yes the tool is started with UNZIP as its single argument, and the flag is set as
    // for a backup.
    QVERIFY(ExecRestore(1, QString(), QString()));
    QCOMPARE(env.launcher.started.first().arguments, QStringList{QStringLiteral("UNZIP")});
    QVERIFY(g_bBackupStarted);
}

void TestBackup::restoreToolMissing()
{
    TestEnv env;
    env.prompt.answers.enqueue(vbYes);
    QVERIFY(!ExecRestore(1, QString(), QString()));
    // Two prompts are shown, the restore question and then the error report. So, unlike a backup,
    // a restore asks before the tool's absence is found.
    QCOMPARE(env.prompt.shown.size(), 2);
    QVERIFY(env.prompt.lastText().endsWith(
        QStringLiteral(" in procedure ExecRestore of Module mdlBackUp")));
    QVERIFY(!g_bBackupStarted);
    QVERIFY(env.launcher.started.isEmpty());
}

void TestBackup::folderGivenIsStored()
{
    TestEnv env;
    makeTool();
    SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                QStringLiteral("old"));
    // With an empty folder argument, the stored folder keeps its old value.
    QVERIFY(ExecBackUp(0, true, QString(), QString()));
    QCOMPARE(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")),
             QStringLiteral("old"));
    // Reset so the second call is not refused as a repeated start.
    g_bBackupStarted = false;
    // A non-empty folder argument replaces the stored value.
    QVERIFY(ExecBackUp(0, true, QString(), QStringLiteral("/srv/gas/DBS/")));
    QCOMPARE(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")),
             QStringLiteral("/srv/gas/DBS/"));
}

void TestBackup::exitChoice_data()
{
    // Values 0 to 3 click the dialog's buttons by index: server backup, local backup, exit without
    // backup, cancel.
    QTest::addColumn<int>("choice"); // button index; -1 = Esc; -2 = Enter
    QTest::addColumn<bool>("toolPresent");
    QTest::addColumn<bool>("result");
    // The sentinel "none" means the launcher must record no start.
    QTest::addColumn<QStringList>("arguments"); // "none" = nothing started
    const QStringList none{QStringLiteral("none")};

    QTest::newRow("server backup") << 0 << true << true << QStringList{QStringLiteral("SERVERUP")};
    QTest::newRow("local backup") << 1 << true << true << QStringList();
    // Enter acts like the local backup button, and Esc like cancel.
    QTest::newRow("Enter is local backup") << -2 << true << true << QStringList();
    QTest::newRow("exit without backup") << 2 << true << true << none;
    QTest::newRow("cancel") << 3 << true << false << none;
    QTest::newRow("Esc cancels") << -1 << true << false << none;
    // The program stays open when the backup asked for cannot run.
    QTest::newRow("backup with the tool missing stays") << 1 << false << false << none;
}

void TestBackup::exitChoice()
{
    QFETCH(int, choice);
    QFETCH(bool, toolPresent);
    QFETCH(bool, result);
    QFETCH(QStringList, arguments);
    TestEnv env;
    if (toolPresent)
        makeTool();
    QObject guard;
    onModal<frmMsgBackUp>(&guard, [choice](frmMsgBackUp *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("데이터 백업"));
        // Before any key or click, the dialog's result already reads Cancel.
        QCOMPARE(w->result(), int(frmMsgBackUp::Cancel));
        if (choice == -1)
            QTest::keyClick(w, Qt::Key_Escape);
        else if (choice == -2)
            QTest::keyClick(w, Qt::Key_Return);
        else
            w->cmdResult(choice)->click();
    });
    QCOMPARE(ExecBackUpAuto(QString(), QString()), result);
    if (arguments == QStringList{QStringLiteral("none")}) {
        QVERIFY(env.launcher.started.isEmpty());
    } else {
        QCOMPARE(env.launcher.started.size(), 1);
        QCOMPARE(env.launcher.started.first().arguments, arguments);
        // The backup at exit does not ask again.
        QVERIFY(env.prompt.shown.isEmpty());
    }
}

void TestBackup::exitAfterStartedRun()
{
    TestEnv env;
    // With a backup already started, ExecBackUpAuto returns true without showing the dialog.
    // processEvents gives a queued dialog the chance to appear, so the check of shown means
    // something.
    g_bBackupStarted = true;
    bool shown = false;
    QObject guard;
    onModal<frmMsgBackUp>(&guard, [&shown](frmMsgBackUp *w) {
        shown = true;
        w->reject();
    });
    QVERIFY(ExecBackUpAuto(QString(), QString()));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
}

QTEST_MAIN(TestBackup)
#include "tst_mdlBackUp.moc"
