#pragma once

#include <QWidget>

class QProgressBar;

// A small modeless window with two bars for a long job: the fine bar counts
// the steps of the current block, the coarse bar the blocks, so that jobs of
// more steps than one bar can hold still show their progress.
class FrmProgress : public QWidget
{
    Q_OBJECT
public:
    explicit FrmProgress(QWidget *parent = nullptr);

    // Sets the caption and the number of steps, resets both bars and shows
    // the window.
    void SetFormMode(const QString &title, qint32 steps);
    // One step done.
    void ProgInc();

    QProgressBar *fineBar() const { return m_bar[0]; }
    QProgressBar *coarseBar() const { return m_bar[1]; }

private:
    QProgressBar *m_bar[2] = {nullptr, nullptr};
    qint32 m_remainder = 0;
    bool m_placed = false;
};
