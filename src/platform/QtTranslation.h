#pragma once

// Loads Qt's own Korean translation (buttons of Qt's dialogs, the colour and
// file dialogs, context menus of text boxes) from the system's Qt translation
// folder and installs it on the application. False when the file is missing;
// Qt's texts then stay English.
bool InstallQtTranslation();
