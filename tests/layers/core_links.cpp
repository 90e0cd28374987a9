// Built from the whole core library alone: it links only when nothing in the
// core needs Qt Widgets.
#include "data/AppState.h"
#include "platform/PromptService.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ResetAppState();
    // Without the widget layer the prompt service is the console one.
    return Prompt().message({PromptIcon::None, QString(), QString(), PromptButtons::YesNo, vbNo}) ==
                   vbNo
               ? 0
               : 1;
}
