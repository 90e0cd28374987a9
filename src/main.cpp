/*
 * Starts the program: the memory setting before QApplication, then the services, Qt translation,
 * font substitutions and a 9-point default font. If Main() answers false, the program exits with 0
 * without entering the event loop.
 */
#include "platform/Fonts.h"
#include "platform/MemoryRetention.h"
#include "platform/ProgramServices.h"
#include "platform/QtTranslation.h"
#include "shell/modMain.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    KeepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FlamoraII"));
    InstallProgramServices();
    InstallQtTranslation();
    InstallFontSubstitutions();
    QFont font(QStringLiteral("굴림"), 9);
    QApplication::setFont(font);
    if (!Main())
        return 0;
    return QApplication::exec();
}
