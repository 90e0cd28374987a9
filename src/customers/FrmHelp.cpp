/*
 * Builds a fixed-size help dialog in twips: a read-only, non-wrapping text box with an
 * always-visible vertical scroll bar, and a close button that rejects the dialog. The text box
 * starts empty, so the text shown is whatever the opener puts into txtHelp.
 */
#include "customers/FrmHelp.h"

#include "controls/modFrmCtrl.h"
#include "platform/Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>

FrmHelp::FrmHelp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("도움말"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(9195, this), TwipsToPixelsY(7350, this));
    txtHelp = new QPlainTextEdit(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setReadOnly(true);
    txtHelp->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHelp->setGeometry(TwipsRect(45, 45, 9105, 6765, this));
    btnClose = new QPushButton(QStringLiteral("닫기 &C   "), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(TwipsRect(8010, 6885, 1125, 375, this));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    txtHelp->clear();
    FormInit(this, true);
}
