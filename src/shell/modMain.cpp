/*
 * Runs start-up in order. Main installs the window host and takes the single-instance lock.
 * StartApp then sets up globals and the database, upgrades it, and shows the modal login and,
 * unless switched off, the start-up notice. Last it opens the main window with the trade window
 * inside. Once the database is open, each failure goes through DestroyApp. The file also holds the
 * shared settings helpers and FormSetup, which places and themes windows.
 */
#include "shell/modMain.h"

#include "controls/modFrmCtrl.h"
#include "controls/WindowHost.h"
#include "customers/modCustomerLookups.h"
#include "data/modMain_dbPatch.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "office/modSched.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "printing/cFpPreview.h"
#include "printing/Printer.h"
#include "registers/modRegisterLookup.h"
#include "shell/frmIntroMsg.h"
#include "shell/FrmLogin.h"
#include "shell/FrmMain.h"
#include "trade/FrmTrade.h"

#include <cmath>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

namespace
{
// Held for the whole run, and resetting it unlocks the file, so a second start fails only while
// this one holds it.
std::unique_ptr<QLockFile> g_instanceLock;

const QString kConfig = QStringLiteral("Config");
const QString kEnv = QStringLiteral("환경설정");
} // namespace

bool AcquireInstanceLock()
{
    g_instanceLock = std::make_unique<QLockFile>(InstanceLockPath());
    g_instanceLock->setStaleLockTime(0);
    // A timeout of 0 makes a single attempt, so a lock held by another copy fails at once and the
    // lock object is dropped.
    if (!g_instanceLock->tryLock(0)) {
        g_instanceLock.reset();
        return false;
    }
    return true;
}

void ReleaseInstanceLock()
{
    g_instanceLock.reset();
}

long LeadingNumber(const QString &text)
{
    // Takes the number at the start of the text. "  12.6kg" gives 13, ".5" gives 1 because lround
    // rounds halves away from zero, "-3" gives -3, and text with no leading digits gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return 0;
    return std::lround(m.captured(0).trimmed().toDouble());
}

QString DatabasePassword()
{
    return GetSetting(g_sAppTitle, kConfig, QStringLiteral("DB암호"), QStringLiteral("qx4182"));
}

QString DBFilePath()
{
    return QDir(g_sDBPath).filePath(QStringLiteral("dbMain.mdb"));
}

namespace
{
// Child windows go into the main window's frame while it is open.
class ShellWindowHost : public WindowHost
{
public:
    bool hasFrame() const override { return FrmMain::exists(); }
    void showChild(QWidget *child) override { FrmMain::instance()->showChild(child); }
    void setupWindow(QWidget *window, bool setIcon) override { FormSetup(window, setIcon); }
};
} // namespace

void InstallShellWindowHost()
{
    // A function-local static, so the pointer handed to WindowHostSlot stays valid for the rest of
    // the run.
    static ShellWindowHost host;
    WindowHostSlot().setOwn(&host);
}

bool Main()
{
    InstallShellWindowHost();
    // The lock comes before anything is saved or opened, so a second copy stops with only a
    // message.
    if (!AcquireInstanceLock()) {
        MsgInfo(QStringLiteral("이미 프로그램이 실행 중입니다."));
        return false;
    }
    IsInIDE(QStringLiteral("FlamoraII_MDB"));
    SaveSetting(QStringLiteral("PelNorKeep"), kConfig, QStringLiteral("AppID"),
                QStringLiteral("29"));
    return StartApp();
}

bool StartApp()
{
    if (!InitApp())
        return false;
    // From here on each failure calls DestroyApp, which ends print jobs, closes the database and
    // frees the preview object.
    if (!DBVerUp()) {
        DestroyApp();
        return false;
    }
    bool loggedIn = false;
    {
        FrmLogin login;
        login.exec();
        loggedIn = login.bSucc();
    }
    if (!loggedIn) {
        DestroyApp();
        return false;
    }
    // Shown unless the notice's own check box has stored "1"; any value other than "0" also hides
    // it.
    if (GetSetting(g_sAppTitle, kConfig, QStringLiteral("NoMsg"), QStringLiteral("0")) ==
        QLatin1String("0")) {
        frmIntroMsg notice;
        notice.exec();
    }

    FrmMain *main = FrmMain::instance();
    main->show();
    CheckSched();
    FrmTrade *trade = FrmTrade::instance();
    trade->InitControl(1);
    main->showChild(trade);
    return true;
}

void SetDBPath(const QString &folder)
{
    g_sDBPath = QDir::cleanPath(folder);
    SaveSetting(g_sAppTitle, kConfig, QStringLiteral("DB경로"),
                QDir::toNativeSeparators(g_sDBPath));
}

bool InitApp()
{
    g_sAppTitle = QStringLiteral("FlamoraII");
    delete g_cFpPreview;
    g_cFpPreview = new cFpPreview;
    g_cFpPreview->SetAppName(g_sAppTitle);
    InstallRegisterLookups();
    InstallCustomerLookups();
    g_bSprTheme = true;
    // 0 means a stand-alone copy using the DBS folder in the program folder. Any other value takes
    // the client path through InitClientDBPath.
    g_iCSType = int(LeadingNumber(
        GetSetting(g_sAppTitle, kEnv, QStringLiteral("CSType"), QStringLiteral("0"))));

    const QString localFolder = AppFile(QStringLiteral("DBS"));
    if (g_iCSType == 0) {
        SetDBPath(localFolder);
        if (!QDir(g_sDBPath).exists()) {
            MsgInfo(QStringLiteral("데이터베이스 파일을 찾을수 없습니다.\r\n") +
                    QDir::toNativeSeparators(g_sDBPath));
            return false;
        }
    } else if (!InitClientDBPath()) {
        return false;
    }

    if (!DBConnect(DBFilePath(), DatabasePassword(), false))
        return false;
    SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                QDir::toNativeSeparators(g_sDBPath) + QDir::separator());
    return LoadOptions();
}

bool LoadOptions()
{
    return ReadOptions();
}

bool ReadOptions()
{
    if (!DBIsOpen()) {
        ReportProcError(QStringLiteral("91"), QStringLiteral("no database connection"),
                        QStringLiteral("ReadOptions"), QStringLiteral("modMain"));
        return false;
    }
    // The running program changes only by values that were read: an option
    // that could not be read keeps what the program runs with.
    bool allRead = true;
    // A value is applied only when its read succeeded. A failed read clears allRead, but the later
    // options are still read.
    const auto readNumber = [&allRead](const QString &name, const QString &def,
                                       const auto &assign) {
        const Read<QString> v = GetOption(name, def);
        if (v.failed()) {
            allRead = false;
            return;
        }
        assign(v.value());
    };
    readNumber(QStringLiteral("부가세소수점이하"), QStringLiteral("0"),
               [](const QString &v) { g_iVatMath = int(LeadingNumber(v)); });
    readNumber(QStringLiteral("거래내역기간"), QStringLiteral("12"), [](const QString &v) {
        // The period is stored as a positive count and kept negated, so the default "12" becomes
        // -12.
        g_iTradeTerm = int(LeadingNumber(QStringLiteral("-") + v.trimmed()));
    });
    readNumber(QStringLiteral("금액소수점수"), QStringLiteral("0"),
               [](const QString &v) { g_lAmountDecimals = LeadingNumber(v); });
    readNumber(QStringLiteral("다음커서위치"), QStringLiteral("0"),
               [](const QString &v) { g_iNextCursor = int(LeadingNumber(v)); });
    readNumber(QStringLiteral("입금자동등록"), QStringLiteral("0"),
               [](const QString &v) { g_iAutoInCost = int(LeadingNumber(v)); });
    readNumber(QStringLiteral("인쇄1원단위"), QStringLiteral("0"),
               [](const QString &v) { g_iPrintWonUnit = int(LeadingNumber(v)); });
    return allRead;
}

void DestroyApp()
{
    // The print job is ended before the database closes. The preview pointer is cleared, so a
    // later InitApp can delete and recreate it without harm.
    EndOpenPrintJob();
    DBTerminate();
    delete g_cFpPreview;
    g_cFpPreview = nullptr;
}

void CheckSched()
{
    // Reminders run only when the setting's leading number is 1, and the default is "1".
    if (LeadingNumber(GetSetting(g_sAppTitle, kConfig, QStringLiteral("스케줄알림"),
                                 QStringLiteral("1"))) != 1)
        return;
    // The entries due today by the rule the calendar places them with. A
    // read that failed has had its box (the busy message alone while
    // another workstation holds the database).
    const Read<QString> text = SchedReminderText(Clock::today());
    // An empty text means nothing is due today, and no box is shown.
    if (text.ok() && !text.value().isEmpty())
        MsgInfo(text.value(), QStringLiteral("금일 스케줄"));
}

namespace
{
void centreOnScreen(QWidget *window)
{
    if (QScreen *screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        // qMax keeps a window larger than the area at the area's top-left corner instead of
        // pushing it off the screen.
        window->move(area.x() + qMax(0, (area.width() - window->width()) / 2),
                     area.y() + qMax(0, (area.height() - window->height()) / 2));
    }
}

// A window set up before it has its size (laid out, or sized after the
// set-up) is centred again as it is first shown, with the size it shows
// with, unless something has placed it elsewhere meanwhile.
class CentreWhenShown : public QObject
{
public:
    CentreWhenShown(QWidget *window, const QPoint &placed, const QString &name)
        : QObject(window), m_placed(placed)
    {
        setObjectName(name);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && event->type() == QEvent::Show) {
            // A window put into the main window's frame meanwhile is placed
            // there, by its frame.
            if (window->isWindow() && window->pos() == m_placed)
                centreOnScreen(window);
            // The filter removes itself after the first Show, so later shows keep wherever the
            // user moved the window.
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPoint m_placed;
};
} // namespace

void FormSetup(QWidget *window, bool setIcon)
{
    if (!window)
        return;
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (sub && sub->mdiArea()) {
        // Centred at the top of the area; a frame filling the area stays so.
        if (!sub->isMaximized()) {
            const int inner = sub->mdiArea()->viewport()->width();
            // A 400-wide sub-window in a 1000-wide viewport goes to x 300, y 0; one wider than the
            // viewport goes to x 0.
            sub->move(qMax(0, (inner - sub->width()) / 2), 0);
        }
    } else if (!window->property("keepPosition").toBool()) {
        centreOnScreen(window);
        // The helper is found by this object name, so calling FormSetup again before the window
        // shows does not add a second one.
        const QString watch = QStringLiteral("centreWhenShown");
        if (window->isWindow() && !window->isVisible() &&
            !window->findChild<QObject *>(watch, Qt::FindDirectChildrenOnly))
            new CentreWhenShown(window, window->pos(), watch);
    }
    if (setIcon && FrmMain::exists())
        window->setWindowIcon(FrmMain::instance()->windowIcon());
    if (g_bSprTheme) {
        // Label panels marked as field labels get the theme colours; a leading
        // "*" marks a required field.
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (!label->property("labelPanel").toBool())
                continue;
            // A label reading "*Name" gets blue text and other labels dark green; all of them get
            // the same light green background.
            const bool required = label->text().startsWith(QLatin1Char('*'));
            label->setAutoFillBackground(true);
            QPalette pal = label->palette();
            pal.setColor(QPalette::Window, QColor(185, 220, 185));
            pal.setColor(QPalette::WindowText, required ? QColor(3, 55, 150) : QColor(3, 55, 6));
            label->setPalette(pal);
        }
    }
}
