/*
 * Searches a SpreadGrid for the dialog's text and moves the grid's active cell to the next match.
 * The constructor restores the last text, direction and whole-cell choice from static members, and
 * done writes them back on every close, so they carry over to the next instance. SetFormInit must
 * bind a grid before a search can run. cmdFind_Click then walks rows or columns from the active
 * cell, wraps round, and reports failure when the only match is the active cell itself.
 */
#include "controls/FrmFindInSpread.h"

#include "controls/ButtonKeys.h"
#include "controls/SpreadGrid.h"
#include "data/modMsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Shared by every instance for as long as the program runs.
QString FrmFindInSpread::s_lastText;
int FrmFindInSpread::s_lastDir = 0;
bool FrmFindInSpread::s_lastSameAll = false;

FrmFindInSpread::FrmFindInSpread(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFindInSpread"));
    setWindowTitle(QStringLiteral("찾기"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Label1[0] = new QLabel(QStringLiteral("찾을 내용(&F):"), this);
    txtFindWd = new QLineEdit(this);
    txtFindWd->setObjectName(QStringLiteral("txtFindWd"));
    Label1[0]->setBuddy(txtFindWd);
    Label1[1] = new QLabel(QStringLiteral("검색 방향(&D):"), this);
    cboFindDir = new QComboBox(this);
    cboFindDir->setObjectName(QStringLiteral("cboFindDir"));
    cboFindDir->addItem(QStringLiteral("행(가로방향)"));
    cboFindDir->addItem(QStringLiteral("열(세로방향)"));
    Label1[1]->setBuddy(cboFindDir);
    chkSameAll = new QCheckBox(QStringLiteral("완전일치(&A)"), this);
    chkSameAll->setObjectName(QStringLiteral("chkSameAll"));
    cmdFind = new QPushButton(QStringLiteral("다음 찾기(&N)"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    cmdFind->setAutoDefault(true);
    cmdClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1[0], 0, 0);
    fields->addWidget(txtFindWd, 0, 1);
    fields->addWidget(Label1[1], 1, 0);
    fields->addWidget(cboFindDir, 1, 1);
    fields->addWidget(chkSameAll, 2, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    auto *top = new QHBoxLayout(this);
    top->addLayout(fields);
    top->addLayout(buttons);
    setFixedSize(sizeHint());

    connect(cmdFind, &QPushButton::clicked, this, &FrmFindInSpread::cmdFind_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    txtFindWd->installEventFilter(this);
    EnterPressesFocusedButton(this);

    txtFindWd->setText(s_lastText);
    cboFindDir->setCurrentIndex(0);
    cboFindDir->setCurrentIndex(s_lastDir);
    chkSameAll->setChecked(s_lastSameAll);

    // Centered on the primary screen once, at construction.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void FrmFindInSpread::SetFormInit(SpreadGrid *grid, int lMinCol, int lMaxCol)
{
    m_grid = grid;
    // Searches start after a column, so lMinCol - 1 makes lMinCol itself the first one searched;
    // lMinCol 3 gives 2.
    m_startAfterCol = lMinCol == -1 ? 0 : lMinCol - 1;
    m_lastCol = lMaxCol == -1 ? grid->MaxCols() : lMaxCol;
}

void FrmFindInSpread::done(int result)
{
    s_lastText = txtFindWd->text();
    s_lastDir = cboFindDir->currentIndex();
    s_lastSameAll = chkSameAll->isChecked();
    // After a close, Find does nothing until SetFormInit binds a grid again; the QPointer also
    // becomes null if the grid is destroyed.
    m_grid = nullptr;
    QDialog::done(result);
}

bool FrmFindInSpread::eventFilter(QObject *watched, QEvent *event)
{
    // The select-all is queued for the next pass of the event loop, after the focus-in has been
    // handled, and the event is still passed on.
    if (watched == txtFindWd && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFindWd, [this] { txtFindWd->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

int FrmFindInSpread::searchRowVisible(int row, int after, const QString &text, int flags) const
{
    for (;;) {
        const int c = m_grid->SearchRow(row, after, m_lastCol, text, flags);
        // A match in a hidden column restarts the search after that column; -1 ends it.
        if (c == -1 || !m_grid->ColHidden(c))
            return c;
        after = c;
    }
}

void FrmFindInSpread::cmdFind_Click()
{
    if (!m_grid)
        return;
    SpreadGrid *grid = m_grid;
    const int r0 = grid->ActiveRow();
    const int c0 = grid->ActiveCol();
    const int n = grid->MaxRows();
    const int cs = m_startAfterCol;
    const int ce = m_lastCol;
    const QString t = txtFindWd->text();
    // Unchecked means a partial match.
    const int flags = chkSameAll->isChecked() ? SearchFlagNone : SearchFlagPartial;

    int foundCol = -1, foundRow = -1;
    if (cboFindDir->currentIndex() == 0) {
        // Row direction: the rest of the active row after the active column, then each later row
        // from m_startAfterCol, then rows 1 to r0.
        foundCol = searchRowVisible(r0, c0, t, flags);
        if (foundCol != -1)
            foundRow = r0;
        for (int r = r0 + 1; foundCol == -1 && r <= n; ++r) {
            foundCol = searchRowVisible(r, cs, t, flags);
            if (foundCol != -1)
                foundRow = r;
        }
        // The wrap ends on r0, so a match before the active column is found last; with 10 rows and
        // active row 4, rows 5 to 10 and then 1 to 4 are searched.
        for (int r = 1; foundCol == -1 && r <= r0; ++r) {
            foundCol = searchRowVisible(r, cs, t, flags);
            if (foundCol != -1)
                foundRow = r;
        }
    } else {
        // Column direction: the active column below the active row, then later visible columns
        // from the top, then the columns from the first bound one up to c0.
        foundRow = grid->SearchCol(c0, r0, n, t, flags);
        if (foundRow != -1)
            foundCol = c0;
        for (int c = c0 + 1; foundRow == -1 && c <= ce; ++c) {
            if (grid->ColHidden(c))
                continue;
            foundRow = grid->SearchCol(c, 0, n, t, flags);
            if (foundRow != -1)
                foundCol = c;
        }
        for (int c = cs + 1; foundRow == -1 && c <= c0; ++c) {
            if (grid->ColHidden(c))
                continue;
            foundRow = grid->SearchCol(c, 0, n, t, flags);
            if (foundRow != -1)
                foundCol = c;
        }
    }
    // A hit only on the active cell means no other cell matches, so it is reported the same way as
    // no match.
    if (foundCol == -1 || foundRow == -1 || (foundCol == c0 && foundRow == r0)) {
        MsgInfo(QStringLiteral("일치하는 데이터가 없습니다."), QStringLiteral("검색실패"));
        return;
    }
    grid->SetActiveCell(foundCol, foundRow);
    // The found row becomes the grid's top row.
    grid->SetTopRow(foundRow);
}
