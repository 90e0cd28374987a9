#pragma once

#include "platform/ServiceSlot.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

// Answers as the message-box functions return them.
enum PromptAnswer {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

enum class PromptIcon { None, Information, Exclamation, Question, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };

struct PromptRequest {
    PromptIcon icon = PromptIcon::None;
    QString title;
    QString text;
    PromptButtons buttons = PromptButtons::Ok;
    int defaultAnswer = vbOK;
};

// Every message box, question, floating notice and common dialog of the
// program goes through the one installed prompt service, so that tests can
// answer and read them.
class PromptService
{
public:
    virtual ~PromptService() = default;

    virtual int message(const PromptRequest &request) = 0;
    // A short notice that does not take the focus.
    virtual void notice(const QString &text, int milliseconds) = 0;
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter) = 0;
    virtual QString folderName(QWidget *parent, const QString &title, const QString &folder) = 0;
    // Returns an invalid colour when the user cancels.
    virtual QColor color(QWidget *parent, const QColor &initial, const QString &title) = 0;
    // Returns a null string when the user cancels.
    virtual QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;
    // The font dialog, preset with value; false when the user cancels. A
    // service without a font dialog answers cancel.
    virtual bool font(QWidget *parent, QFont &value)
    {
        Q_UNUSED(parent);
        Q_UNUSED(value);
        return false;
    }
};

// The service in use: the program's own (on Qt's dialogs, installed at start
// by InstallProgramServices) unless another is installed.
PromptService &Prompt();
// Installs another service (tests); nullptr restores the program's own.
void SetPromptService(PromptService *service);
ServiceSlot<PromptService> &PromptSlot();
