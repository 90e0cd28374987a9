#include "platform/PromptService.h"

#include <QDebug>

namespace
{
// Until the program's own service is installed (a program without windows):
// boxes and notices go to the error output, questions get their default
// answer and dialogs are cancelled.
class ConsolePromptService : public PromptService
{
public:
    int message(const PromptRequest &request) override
    {
        qWarning().noquote() << request.title << request.text;
        return request.defaultAnswer;
    }
    void notice(const QString &text, int) override { qWarning().noquote() << text; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString folderName(QWidget *, const QString &, const QString &) override { return {}; }
    QColor color(QWidget *, const QColor &, const QString &) override { return {}; }
    QString inputBox(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
};
} // namespace

ServiceSlot<PromptService> &PromptSlot()
{
    static ConsolePromptService console;
    static ServiceSlot<PromptService> slot(console);
    return slot;
}

PromptService &Prompt()
{
    return PromptSlot().get();
}

void SetPromptService(PromptService *service)
{
    PromptSlot().install(service);
}
