#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// A fixed help text in a read-only box; the opener sets the text.
class FrmHelp : public QDialog
{
    Q_OBJECT
public:
    explicit FrmHelp(QWidget *parent = nullptr);

    QPlainTextEdit *txtHelp = nullptr;
    QPushButton *btnClose = nullptr;
};
