/*
 * Declares the widget-based prompt service, which overrides every PromptService function,
 * including font, whose base version always answers cancel. ProgramServices sets a static instance
 * as the prompt slot's own service.
 */
#pragma once

#include "platform/PromptService.h"

// The program's own service on Qt's dialogs.
class WidgetPromptService : public PromptService
{
public:
    int message(const PromptRequest &request) override;
    void notice(const QString &text, int milliseconds) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &folder,
                         const QString &filter) override;
    QString folderName(QWidget *parent, const QString &title, const QString &folder) override;
    QColor color(QWidget *parent, const QColor &initial, const QString &title) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    // Overridden so that a real font dialog is shown instead of the base class's cancel.
    bool font(QWidget *parent, QFont &value) override;
};
