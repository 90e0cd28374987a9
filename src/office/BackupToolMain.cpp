// The backup and restore tool the program starts from its backup menus and
// its exit question ("다온채.EXE" in the program folder). Its argument word
// says the job: none, "AS" or "HDDAUTO" back up into Backup under the program
// folder, "SERVERUP" into Backup under the database folder, "UNZIP" restores
// a chosen backup once the program has ended.
#include "office/BackupTool.h"
#include "platform/AppContext.h"
#include "platform/QtTranslation.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// One window runs a single job: start picks the path, progress repaints during the synchronous
// copy or check, and finish reports the outcome.
class ToolWindow : public QWidget
{
public:
    ToolWindow(BackupJob job, const QString &dbFolder) : m_job(job), m_dbFolder(dbFolder)
    {
        setWindowTitle(job == BackupJob::Restore ? QStringLiteral("데이터 복구")
                                                 : QStringLiteral("데이터 백업"));
        auto *layout = new QVBoxLayout(this);
        m_label = new QLabel(this);
        m_label->setWordWrap(true);
        m_label->setMinimumWidth(360);
        m_bar = new QProgressBar(this);
        m_close = new QPushButton(QStringLiteral("닫기 &C"), this);
        // The close button stays disabled until finish enables it.
        m_close->setEnabled(false);
        layout->addWidget(m_label);
        layout->addWidget(m_bar);
        layout->addWidget(m_close, 0, Qt::AlignRight);
        connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    }

    void start()
    {
        if (m_job == BackupJob::Restore)
            chooseBackup();
        else
            backup();
    }

private:
    // The live database is always dbMain.mdb inside the database folder.
    QString dbFile() const { return QDir(m_dbFolder).filePath(QStringLiteral("dbMain.mdb")); }

    // Pages done of all pages; (0, 0) while a check of unknown length runs.
    void progress(int done, int total)
    {
        // A range of (0, 0) makes QProgressBar show a busy indicator while the length of the check
        // is unknown.
        m_bar->setRange(0, qMax(total, 0));
        m_bar->setValue(done);
        // Keeps the window painting during the long call without letting clicks re-enter the job.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    void finish(bool ok, const QString &text)
    {
        m_label->setText(text);
        m_close->setEnabled(true);
        if (ok) {
            // Fills the bar to full even when the last report fell short of the total.
            m_bar->setValue(m_bar->maximum());
            // A finished job closes by itself after a moment.
            QTimer::singleShot(1500, this, &QWidget::close);
        } else {
            // On failure the window stays open with red text until the user closes it.
            QPalette p = m_label->palette();
            p.setColor(QPalette::WindowText, Qt::red);
            m_label->setPalette(p);
        }
    }

    void backup()
    {
        m_label->setText(QStringLiteral("백업하는 중입니다..."));
        QString written, error;
        // The job chooses the folder: Server writes under the database folder, any other job under
        // the program folder.
        const bool ok = MakeBackup(dbFile(), BackupFolder(m_job, AppPath(), m_dbFolder), &written,
                                   &error, [this](int d, int t) { progress(d, t); });
        finish(ok,
               ok ? QStringLiteral("백업이 완료되었습니다.\n") + QDir::toNativeSeparators(written)
                  : QStringLiteral("백업하지 못했습니다.\n") + error);
    }

    void chooseBackup()
    {
        // The file dialog opens in the local backup folder whatever the job.
        const QString folder = BackupFolder(BackupJob::Local, AppPath(), m_dbFolder);
        m_backup = QFileDialog::getOpenFileName(this, QStringLiteral("복구할 백업 파일"), folder,
                                                QStringLiteral("백업 파일 (*.mdb);;모든 파일 (*)"));
        // A cancelled dialog closes the only window, which ends the tool.
        if (m_backup.isEmpty()) {
            close();
            return;
        }
        m_label->setText(QStringLiteral("백업 파일을 검사하는 중입니다..."));
        progress(0, 0);
        QString reason;
        // The file is checked before waiting for the program, so a bad choice is refused at once;
        // the restore later skips a second check.
        if (!IsValidBackup(m_backup, &reason, [this](int d, int t) { progress(d, t); })) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("복구할 수 없는 파일입니다.\n") + reason);
            close();
            return;
        }
        m_label->setText(QStringLiteral("프로그램이 종료되기를 기다리는 중입니다..."));
        // Taking the program's instance lock succeeds only once the program has let it go; the
        // lock stays held in m_lock for the window's life.
        m_lock = std::make_unique<QLockFile>(InstanceLockPath());
        m_lock->setStaleLockTime(0);
        waitForProgram();
    }

    void waitForProgram()
    {
        // tryLock(0) returns at once, so the wait polls every 500 ms without blocking the event
        // loop.
        if (!m_lock->tryLock(0)) {
            QTimer::singleShot(500, this, [this] { waitForProgram(); });
            return;
        }
        m_label->setText(QStringLiteral("복구하는 중입니다..."));
        QString kept, error;
        // The copy of the current database goes to the local backup folder.
        const bool ok = RestoreCheckedBackup(
            m_backup, dbFile(), BackupFolder(BackupJob::Local, AppPath(), m_dbFolder), &kept,
            &error, [this](int d, int t) { progress(d, t); });
        finish(ok, ok ? QStringLiteral("복구가 완료되었습니다.\n이전 자료는 ") +
                            QDir::toNativeSeparators(kept) + QStringLiteral(" 에 보관하였습니다.")
                      : QStringLiteral("복구하지 못했습니다.\n") + error);
    }

    BackupJob m_job;
    QString m_dbFolder;
    // The chosen backup, carried from chooseBackup to the repeated waitForProgram calls.
    QString m_backup;
    std::unique_ptr<QLockFile> m_lock;
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_close = nullptr;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt's own dialogs (the file dialog of the restore) in Korean, as in the program.
    InstallQtTranslation();
    const QStringList args = app.arguments();
    // With no argument the word is empty, which means a local backup.
    const BackupJob job = JobOfWord(args.size() > 1 ? args.at(1) : QString());
    QString dbFolder = GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"),
                                  QStringLiteral("경로"), AppFile(QStringLiteral("DBS")));
    // Normalized so QDir joins paths with forward slashes.
    dbFolder = QDir::cleanPath(QDir::fromNativeSeparators(dbFolder));
    ToolWindow window(job, dbFolder);
    window.show();
    // Deferred until the event loop runs, so the window is on screen before the file dialog or the
    // copy begins.
    QTimer::singleShot(0, &window, [&window] { window.start(); });
    return app.exec();
}
