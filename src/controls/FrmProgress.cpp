/*
 * Drives a two-bar progress window. SetFormMode splits a job of n steps into blocks, sizing the
 * fine bar to one block and the coarse bar to the number of blocks. ProgInc advances the fine bar
 * and rolls into the next block when it is full. m_remainder carries the size of a short last
 * block from one to the other.
 */
#include "controls/FrmProgress.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

namespace
{
constexpr qint64 kBarLimit = 32767;
constexpr qint64 kBlock = 100;

// Blocks a job of n steps runs, the last one possibly shorter. A job of whole
// blocks thus ends with the coarse bar full too.
qint64 blocksOf(qint64 n, qint64 block)
{
    // Ceiling division: 250 steps in blocks of 100 give 3.
    return (n + block - 1) / block;
}
} // namespace

FrmProgress::FrmProgress(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmProgress"));
    setFixedSize(TwipsToPixelsX(7680), TwipsToPixelsY(810));
    for (int i = 0; i < 2; ++i) {
        m_bar[i] = new QProgressBar(this);
        m_bar[i]->setObjectName(QStringLiteral("ProgressBar1_%1").arg(i));
        m_bar[i]->setTextVisible(false);
        m_bar[i]->setGeometry(TwipsRect(98, i == 0 ? 90 : 435, 7485, 285));
        m_bar[i]->setRange(0, 100);
    }
    m_bar[1]->setRange(0, 1);
}

void FrmProgress::SetFormMode(const QString &title, qint32 steps)
{
    setWindowTitle(title);
    const qint64 n = steps;
    qint64 fineMax = m_bar[0]->maximum();
    qint64 coarseMax = 1;
    m_remainder = 0;
    // Beyond kBarLimit squared steps, both bars are capped and no remainder is kept.
    if (n > kBarLimit * kBarLimit) {
        fineMax = kBarLimit;
        coarseMax = kBarLimit;
    } else if (n > kBarLimit * kBlock) {
        fineMax = kBarLimit;
        coarseMax = blocksOf(n, kBarLimit);
        m_remainder = qint32(n % kBarLimit);
    } else if (n > kBlock) {
        // For 250 steps: fine maximum 100, coarse maximum 3, remainder 50.
        fineMax = kBlock;
        coarseMax = blocksOf(n, kBlock);
        m_remainder = qint32(n % kBlock);
    } else if (n >= 1) {
        fineMax = n;
    }
    m_bar[0]->setRange(0, int(fineMax));
    m_bar[1]->setRange(0, int(coarseMax));
    m_bar[0]->setValue(0);
    // The coarse bar counts the block in progress, starting from 1.
    m_bar[1]->setValue(1);

    // Centered only on the first call; later calls leave the window where it is.
    if (!m_placed) {
        m_placed = true;
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - rect().center());
        }
    }
    show();
    // Lets the window paint before the caller's job takes over.
    QApplication::processEvents();
}

void FrmProgress::ProgInc()
{
    QProgressBar *fine = m_bar[0];
    QProgressBar *coarse = m_bar[1];
    if (fine->maximum() > fine->value()) {
        fine->setValue(fine->value() + 1);
        return;
    }
    fine->setValue(1);
    if (coarse->maximum() > coarse->value()) {
        coarse->setValue(coarse->value() + 1);
        // With 250 steps, the 201st call opens block 3 and cuts the fine bar to 50.
        if (coarse->value() == coarse->maximum() && m_remainder > 0)
            fine->setMaximum(m_remainder);
    } else {
        coarse->setValue(1);
    }
}
