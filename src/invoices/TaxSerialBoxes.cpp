#include "invoices/TaxSerialBoxes.h"

#include "controls/HCText.h"
#include "data/modMsgBox.h"
#include "invoices/modTaxInvoice.h"
#include "platform/Twips.h"

#include <QHBoxLayout>
#include <QLabel>

namespace
{
// What typing may put into each box; a proposal or a padded number may be
// longer (the serial after 999999, a book after 999) and is shown whole.
constexpr int kTypedLength[3] = {6, 3, 3};

const QString kUnreadText =
    QStringLiteral("다음 일련번호를 읽지 못했습니다. 발행할 때 다시 읽습니다.");
} // namespace

TaxSerialBoxes::TaxSerialBoxes(HCText *serial, HCText *book, HCText *number, QObject *parent)
    : QObject(parent), m_boxes{serial, book, number}
{
    for (int i = 0; i < 3; ++i) {
        m_boxes[i]->setMaxLength(kTypedLength[i]);
        connect(m_boxes[i], &HCText::LostFocus, this, [this, i] { boxLeft(i); });
    }
    connect(serial, &HCText::Change, this, &TaxSerialBoxes::serialChanged);
}

TaxSerialBoxes *TaxSerialBoxes::AddTo(QHBoxLayout *row, HCText *boxes[3], QWidget *parent)
{
    row->addWidget(new QLabel(QStringLiteral("일련번호 : "), parent));
    const int widths[] = {900, 540, 540};
    const QString after[] = {QString(), QStringLiteral("권"), QStringLiteral("호")};
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new HCText(parent);
        boxes[i]->setObjectName(QStringLiteral("htSerial_%1").arg(i));
        boxes[i]->setFixedWidth(TwipsToPixelsX(widths[i], parent));
        row->addWidget(boxes[i]);
        if (!after[i].isEmpty())
            row->addWidget(new QLabel(after[i], parent));
    }
    return new TaxSerialBoxes(boxes[0], boxes[1], boxes[2], parent);
}

bool TaxSerialBoxes::propose()
{
    const Read<TaxSerial> proposal = ProposeTaxSerial();
    m_unread = proposal.failed();
    // No proposal: the boxes stay empty, marked unread.
    const TaxSerial s = proposal.ok() ? proposal.value() : TaxSerial();
    m_setting = true;
    showWhole(0, s.serial);
    showWhole(1, s.book);
    showWhole(2, s.number);
    m_setting = false;
    m_boxes[0]->setPlaceholderText(m_unread ? QStringLiteral("미확인") : QString());
    m_boxes[0]->setToolTip(m_unread ? kUnreadText : QString());
    return !m_unread;
}

bool TaxSerialBoxes::ensureProposal()
{
    if (!m_unread)
        return true;
    qint64 typed[3];
    if (!firstNotNumber(typed))
        return true;
    return propose();
}

HCText *TaxSerialBoxes::firstNotNumber(qint64 numbers[3]) const
{
    for (int i = 0; i < 3; ++i) {
        numbers[i] = 0;
        if (!WholeNumberText(m_boxes[i]->Text(), numbers[i]))
            return m_boxes[i];
    }
    return nullptr;
}

bool TaxSerialBoxes::checkUnique(bool freeForm)
{
    qint64 n[3] = {0, 0, 0};
    firstNotNumber(n);
    switch (TaxSerialInUse(n[0], n[1], n[2])) {
    case TaxSerialUse::Free:
        return true;
    case TaxSerialUse::Unread:
        // Not known to be free: the issue stops at the read's own box.
        return false;
    case TaxSerialUse::Taken:
        break;
    }
    MsgInfo(TaxSerialTakenText(freeForm));
    propose();
    return false;
}

void TaxSerialBoxes::serialChanged()
{
    if (m_setting)
        return;
    if (m_boxes[0]->Text().startsWith(QLatin1Char('-'))) {
        m_setting = true;
        m_boxes[0]->setText(QString());
        m_setting = false;
    }
    qint64 value = 0;
    if (!WholeNumberText(m_boxes[0]->Text(), value))
        propose();
}

void TaxSerialBoxes::boxLeft(int index)
{
    qint64 value = 0;
    if (!WholeNumberText(m_boxes[index]->Text(), value))
        return;
    m_setting = true;
    showWhole(index, QStringLiteral("%1").arg(value, index == 0 ? 6 : 3, 10, QLatin1Char('0')));
    m_setting = false;
}

void TaxSerialBoxes::showWhole(int index, const QString &text)
{
    // The box holds the whole text; typing stays bound to its length, or to
    // the length of a longer number it shows.
    m_boxes[index]->setMaxLength(qMax<int>(kTypedLength[index], int(text.size())));
    m_boxes[index]->setText(text);
}
