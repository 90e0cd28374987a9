#include "data/modMsgBox.h"

#include "data/AppState.h"
#include "platform/PromptService.h"

#include <QTimer>

#include <sqlite3.h>

namespace
{
// Boxes open right now: a box runs an event loop of its own, in which timers
// posted before it fire although the action that showed it is not over.
int g_boxesOpen = 0;

// The busy message has been shown in the current action; the mark goes when
// the action is over (clearBusyMark).
bool g_busyTold = false;
// The action's end came while a box was open: it is looked at again once the
// last box has closed.
bool g_busyEndDeferred = false;

void clearBusyMark();

void clearBusyMarkLater()
{
    // Runs once control is back in an event loop: the one the action came
    // from, or the loop of a box the action opens next.
    QTimer::singleShot(0, [] { clearBusyMark(); });
}

void clearBusyMark()
{
    if (g_boxesOpen > 0) {
        g_busyEndDeferred = true;
        return;
    }
    g_busyTold = false;
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? g_sAppTitle : title;
}

int ask(PromptIcon icon, const QString &title, const QString &text, PromptButtons buttons,
        int defaultAnswer)
{
    PromptRequest r;
    r.icon = icon;
    r.title = title;
    r.text = text;
    r.buttons = buttons;
    r.defaultAnswer = defaultAnswer;
    return ShowBox(r);
}
} // namespace

int ShowBox(const PromptRequest &request)
{
    ++g_boxesOpen;
    const int answer = Prompt().message(request);
    if (--g_boxesOpen == 0 && g_busyEndDeferred) {
        g_busyEndDeferred = false;
        clearBusyMarkLater();
    }
    return answer;
}

QString BusyDatabaseText()
{
    // One text for a save, a read or a restore that meets the lock.
    return QStringLiteral("다른 컴퓨터에서 자료를 저장하고 있어 처리하지 못했습니다.\r\n"
                          "잠시 후 다시 하여 주십시오.");
}

bool IsBusyError(int code)
{
    // Extended result codes (SQLITE_BUSY_SNAPSHOT, SQLITE_LOCKED_SHAREDCACHE,
    // ...) carry the primary code in their low byte.
    code &= 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool IsBusyError(const QString &number)
{
    return IsBusyError(number.toInt());
}

void TellBusy()
{
    if (g_busyTold)
        return;
    g_busyTold = true;
    MsgPlain(BusyDatabaseText());
    // Posted after the box has closed; a question the action asks later
    // keeps the mark until it has closed too.
    clearBusyMarkLater();
}

void MsgInfo(const QString &prompt, const QString &title)
{
    ask(PromptIcon::Information, titleOr(title), prompt, PromptButtons::Ok, vbOK);
}

void MsgWarn(const QString &prompt, const QString &title)
{
    ask(PromptIcon::Exclamation, titleOr(title), prompt, PromptButtons::Ok, vbOK);
}

int MsgYesNo(const QString &prompt, const QString &title, bool defaultYes)
{
    return ask(PromptIcon::Question, titleOr(title), prompt, PromptButtons::YesNo,
               defaultYes ? vbYes : vbNo);
}

int MsgYesNoCancel(const QString &prompt, const QString &title)
{
    return ask(PromptIcon::Question, titleOr(title), prompt, PromptButtons::YesNoCancel, vbYes);
}

void MsgError(const QString &text, const QString &errNumber, const QString &errDescription)
{
    // Another workstation holding the database is no error of the program:
    // the busy message alone, never the engine's text.
    if (IsBusyError(errNumber)) {
        TellBusy();
        return;
    }
    const QString body = text + QStringLiteral("\r\n오류번호 : ") + errNumber +
                         QStringLiteral("\r\n오류내용 : ") + errDescription;
    ask(PromptIcon::Exclamation, QStringLiteral("오류"), body, PromptButtons::Ok, vbOK);
}

void MsgPlain(const QString &prompt, const QString &title)
{
    ask(PromptIcon::None, titleOr(title), prompt, PromptButtons::Ok, vbOK);
}

void ReportProcError(const QString &errNumber, const QString &errDescription,
                     const QString &procedure, const QString &group, bool isForm)
{
    if (IsBusyError(errNumber)) {
        TellBusy();
        return;
    }
    MsgPlain(QStringLiteral("Error ") + errNumber + QStringLiteral(" (") + errDescription +
             QStringLiteral(") in procedure ") + procedure +
             (isForm ? QStringLiteral(" of Form ") : QStringLiteral(" of Module ")) + group);
}

void ShowNimbel(const QString &text, int ms, int style, long colour)
{
    Q_UNUSED(style);
    Q_UNUSED(colour);
    // Drawn by the program itself: a non-activating notice window.
    Prompt().notice(text, ms);
}
