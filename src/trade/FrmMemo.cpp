#include "trade/FrmMemo.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

FrmMemo::FrmMemo(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("메모"));
    auto *lay = new QVBoxLayout(this);
    txtBigo = new QPlainTextEdit(this);
    lay->addWidget(txtBigo);
}
