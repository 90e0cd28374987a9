/*
 * Helpers that create the controls of the list and edit windows with Qt defaults the windows rely
 * on: object names for lookup, no auto-default on buttons, and geometry converted from twips. Each
 * helper parents its widgets to the given parent.
 */
#include "frames/RegisterWidgets.h"

#include "controls/HCText.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QLabel *labelPanel(const QString &caption, QWidget *parent, int left, int top, int width,
                   int height)
{
    auto *label = new QLabel(caption, parent);
    // Sets a dynamic property on the label and paints its background itself.
    label->setProperty("labelPanel", true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label->setAutoFillBackground(true);
    label->setGeometry(TwipsRect(left, top, width, height));
    return label;
}

QPushButton *stripButton(const QString &name, const QString &caption, QWidget *parent, int left,
                         int top, int width, int height)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With auto-default off, Enter in a dialog does not press a focused button.
    button->setAutoDefault(false);
    button->setGeometry(TwipsRect(left, top, width, height));
    return button;
}

QPushButton *barButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // Fixed size, so a layout cannot stretch or shrink the button.
    button->setFixedSize(TwipsToPixelsX(1125, parent), TwipsToPixelsY(375, parent));
    return button;
}

QHBoxLayout *saveCloseBar(QWidget *parent, QPushButton *&save, QPushButton *&close)
{
    save = barButton(QStringLiteral("btnSave"), QStringLiteral("저장 F2  "), parent);
    close = barButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), parent);
    auto *row = new QHBoxLayout;
    // The stretch comes first, pushing both buttons to the right end of the row.
    row->addStretch(1);
    row->addWidget(save);
    row->addWidget(close);
    return row;
}

HCText *textBox(const QString &name, QWidget *parent, int left, int top, int width, int maxBytes,
                int height)
{
    auto *box = new HCText(parent);
    box->setObjectName(name);
    box->setMaxLength(maxBytes);
    box->setGeometry(TwipsRect(left, top, width, height));
    return box;
}

void tabChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *w : widgets) {
        // Null entries are skipped without breaking the chain: for {a, nullptr, b} the tab order
        // links a to b.
        if (previous && w)
            QWidget::setTabOrder(previous, w);
        if (w)
            previous = w;
    }
}

void dividerLine(QWidget *parent, int left, int top, int right)
{
    // The two lines are drawn one pixel apart, the sunken line first with the plain one just below
    // it.
    for (int i = 0; i < 2; ++i) {
        auto *line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Plain);
        line->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top) + i,
                          TwipsToPixelsX(right - left), 1);
    }
}
