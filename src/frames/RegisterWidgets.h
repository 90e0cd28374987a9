#pragma once

#include <QRect>
#include <QString>

#include <initializer_list>

class HCText;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// Building blocks of the list and edit windows, placed in twips as the
// windows were designed (converted by platform/Twips).

// A raised label panel in front of an input box; a caption starting with "*"
// marks a required field.
QLabel *labelPanel(const QString &caption, QWidget *parent, int left, int top, int width = 1515,
                   int height = 330);
// A push button of the button strips, 1125 x 375 unless told otherwise.
QPushButton *stripButton(const QString &name, const QString &caption, QWidget *parent, int left,
                         int top, int width = 1125, int height = 375);
// A button of 1125 x 375 twips for windows laid out with Qt layouts.
QPushButton *barButton(const QString &name, const QString &caption, QWidget *parent);
// The save ("저장 F2") and close ("닫기 &C") bar buttons of a dialog, at the
// right end of the row returned for the dialog's layout.
QHBoxLayout *saveCloseBar(QWidget *parent, QPushButton *&save, QPushButton *&close);
// A typed input box (HCText) with its byte limit.
HCText *textBox(const QString &name, QWidget *parent, int left, int top, int width, int maxBytes,
                int height = 330);
// A text for a bound value: never NULL, also for an empty box.
inline QString boundText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Tab and Enter visit the widgets in the order given.
void tabChain(std::initializer_list<QWidget *> widgets);

// A sunken two-tone rule across a dialog.
void dividerLine(QWidget *parent, int left, int top, int right);
