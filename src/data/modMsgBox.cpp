#include "data/modMsgBox.h"

#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "platform/PromptService.h"

namespace
{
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
    return Prompt().message(r);
}
} // namespace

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
