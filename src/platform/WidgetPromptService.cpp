/*
 * Implements the prompt service on Qt's modal dialogs. A message box is built from a request's
 * icon, button set and default answer, and the clicked button is mapped back to the message-box
 * answer numbers. File, folder, colour, text and font requests go to Qt's static dialog functions,
 * and notices go to NoticeWindow.
 */
#include "platform/WidgetPromptService.h"

#include "platform/NoticeWindow.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

int WidgetPromptService::message(const PromptRequest &request)
{
    // Parented to the active window so the box is modal to it; when no window is active the box is
    // top-level.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.icon) {
    case PromptIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case PromptIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case PromptIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case PromptIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case PromptIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }

    // Each choice ties an answer number to a standard button and its fixed label, so the clicked
    // button can be mapped back to an answer.
    struct Choice {
        int answer;
        QMessageBox::StandardButton button;
        const char *text;
    };
    QList<Choice> choices;
    switch (request.buttons) {
    case PromptButtons::Ok:
        choices = {{vbOK, QMessageBox::Ok, "확인"}};
        break;
    case PromptButtons::OkCancel:
        choices = {{vbOK, QMessageBox::Ok, "확인"}, {vbCancel, QMessageBox::Cancel, "취소"}};
        break;
    case PromptButtons::YesNo:
        choices = {{vbYes, QMessageBox::Yes, "예(&Y)"}, {vbNo, QMessageBox::No, "아니요(&N)"}};
        break;
    case PromptButtons::YesNoCancel:
        choices = {{vbYes, QMessageBox::Yes, "예(&Y)"},
                   {vbNo, QMessageBox::No, "아니요(&N)"},
                   {vbCancel, QMessageBox::Cancel, "취소"}};
        break;
    }
    for (const Choice &c : choices) {
        QPushButton *b = box.addButton(c.button);
        b->setText(QString::fromUtf8(c.text));
        // A defaultAnswer that matches none of the buttons leaves Qt's own default choice in
        // place.
        if (c.answer == request.defaultAnswer)
            box.setDefaultButton(b);
    }
    // Esc answers Cancel where there is one, otherwise No, otherwise OK.
    if (request.buttons == PromptButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);

    box.exec();
    // Looks the clicked button up among the choices. When none matches, the fallback below gives
    // the answer Esc stands for.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice &c : choices)
        if (c.button == clicked)
            return c.answer;
    // E.g. an unmatched YesNoCancel or OkCancel box answers vbCancel, a YesNo box vbNo, and an Ok
    // box vbOK.
    if (request.buttons == PromptButtons::YesNoCancel || request.buttons == PromptButtons::OkCancel)
        return vbCancel;
    if (request.buttons == PromptButtons::YesNo)
        return vbNo;
    return vbOK;
}

void WidgetPromptService::notice(const QString &text, int milliseconds)
{
    NoticeWindow::showNotice(text, milliseconds);
}

QString WidgetPromptService::openFileName(QWidget *parent, const QString &title,
                                          const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString WidgetPromptService::saveFileName(QWidget *parent, const QString &title,
                                          const QString &folder, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}

QString WidgetPromptService::folderName(QWidget *parent, const QString &title,
                                        const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QColor WidgetPromptService::color(QWidget *parent, const QColor &initial, const QString &title)
{
    return QColorDialog::getColor(initial, parent, title);
}

QString WidgetPromptService::inputBox(QWidget *parent, const QString &prompt, const QString &title,
                                      const QString &defaultText)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Cancel yields a null string whatever text was typed.
    return ok ? text : QString();
}

bool WidgetPromptService::font(QWidget *parent, QFont &value)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, value, parent);
    // The value changes only on OK, so a cancel leaves the caller's font as it was.
    if (ok)
        value = chosen;
    return ok;
}
