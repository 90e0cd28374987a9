/*
 * Builds a maximized preview window and reports whether the user chose to print. The top panel
 * holds two notes and the Print and Close buttons, and the list panel holds a white board that
 * clips the PreviewPage, with a vertical scroll bar beside it. layoutWindow works out every
 * position in twips, centres the page across the board, and sets the scroll range so that each
 * step moves the page 1000 twips. While the window is shown, an application-wide event filter
 * takes the keys and wheel turns meant for any of its widgets. print sets m_bPrnOK before
 * accepting, while Close rejects and leaves it false.
 */
#include "printing/FrmPrintPreview.h"

#include "controls/modFrmCtrl.h"
#include "platform/Twips.h"
#include "printing/PreviewPage.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace
{
// Sizes of the window in twips.
constexpr double kMinWidth = 4635;
constexpr double kMinHeight = 5000;
constexpr double kTopHeight = 480;
constexpr double kListTop = 495;
constexpr double kBoardMargin = 45;
constexpr double kButtonWidth = 1125;
constexpr double kButtonHeight = 375;
constexpr double kButtonGap = 30;
constexpr double kScrollStep = 1000;
constexpr double kPageWidth = 11880;
constexpr double kPageHeight = 17280;
} // namespace

FrmPrintPreview::FrmPrintPreview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPrintPreview"));
    setWindowTitle(QStringLiteral("인쇄 미리보기"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The twip sizes are converted to pixels of the current screen, so the minimum follows the
    // display's resolution.
    setMinimumSize(TwipsToPixelsX(kMinWidth), TwipsToPixelsY(kMinHeight));

    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFrameShape(QFrame::StyledPanel);
    m_note1 = new QLabel(QStringLiteral("- 미리보기는 실제출력위치와 다를 수 있습니다."), pnlTop);
    m_note2 = new QLabel(QStringLiteral("- 미리보기는 여백이 적용되지 않습니다."), pnlTop);
    m_note1->move(TwipsToPixelsX(90), TwipsToPixelsY(30));
    m_note2->move(TwipsToPixelsX(90), TwipsToPixelsY(240));
    m_note1->adjustSize();
    m_note2->adjustSize();
    btnPrint = new QPushButton(QStringLiteral("인쇄 F7  "), pnlTop);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C   "), pnlTop);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // With auto-default off, Enter pressed in the dialog does not trigger either button.
    for (QPushButton *button : {btnPrint, btnClose}) {
        button->setAutoDefault(false);
        button->resize(TwipsToPixelsX(kButtonWidth), TwipsToPixelsY(kButtonHeight));
    }

    pnlList = new QFrame(this);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    picBoard = new QWidget(pnlList);
    picBoard->setObjectName(QStringLiteral("picBoard"));
    picBoard->setAutoFillBackground(true);
    QPalette board = picBoard->palette();
    board.setColor(QPalette::Window, Qt::white);
    picBoard->setPalette(board);
    picBoard->move(TwipsToPixelsX(kBoardMargin), TwipsToPixelsY(kBoardMargin));
    // The page size is given in inches at 1440 twips each: 11880 / 1440 = 8.25 and 17280 / 1440 =
    // 12.
    picPaper = new PreviewPage(kPageWidth / 1440.0, kPageHeight / 1440.0, picBoard);
    picPaper->setObjectName(QStringLiteral("picPaper"));
    QFont paperFont(QStringLiteral("굴림체"));
    paperFont.setPointSize(9);
    picPaper->setFont(paperFont);
    picPaper->move(0, 0);
    VScroll1 = new QScrollBar(Qt::Vertical, pnlList);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // One scroll unit is one step; VScroll1_Change turns each unit into 1000 twips of movement.
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);

    connect(btnPrint, &QPushButton::clicked, this, &FrmPrintPreview::print);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(VScroll1, &QScrollBar::valueChanged, this, &FrmPrintPreview::VScroll1_Change);

    m_bPrnOK = false;
    FormInit(this, true);
    // Layout runs once here so the children have geometry before the first resize event arrives.
    setWindowState(windowState() | Qt::WindowMaximized);
    layoutWindow();
}

FrmPrintPreview::~FrmPrintPreview()
{
    // Removes the application filter if the window is destroyed while still shown, when no hide
    // event has taken it off.
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void FrmPrintPreview::print()
{
    m_bPrnOK = true;
    accept();
}

void FrmPrintPreview::MouseWheel(int keys, int delta, int x, int y)
{
    Q_UNUSED(keys);
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (delta > 0)
        stepUp();
    else if (delta < 0)
        stepDown();
}

void FrmPrintPreview::stepUp()
{
    // Keeps the value at 0 at the top; otherwise it moves up one unit.
    if (VScroll1->value() <= 0)
        VScroll1->setValue(0);
    else
        VScroll1->setValue(VScroll1->value() - 1);
}

void FrmPrintPreview::stepDown()
{
    if (VScroll1->value() >= VScroll1->maximum())
        VScroll1->setValue(VScroll1->maximum());
    else
        VScroll1->setValue(VScroll1->value() + 1);
}

void FrmPrintPreview::VScroll1_Change(int value)
{
    // The page moves up by value × 1000 twips: at value 3 its top sits 3000 twips above the
    // board's top edge.
    picPaper->move(picPaper->x(), -TwipsToPixelsY(value * kScrollStep));
}

void FrmPrintPreview::layoutWindow()
{
    // Works in twips so the fixed sizes above can be combined directly with the window's own size.
    const double innerWidth = PixelsToTwipsX(width());
    const double innerHeight = PixelsToTwipsY(height());

    pnlTop->setGeometry(TwipsRect(0, 0, innerWidth, kTopHeight));
    // Close sits 30 twips from the right edge and Print 30 twips to its left; both are centred
    // vertically, (480 − 375) / 2 = 52.5 twips down.
    const double closeLeft = innerWidth - kButtonGap - kButtonWidth;
    const double buttonTop = (kTopHeight - kButtonHeight) / 2;
    btnClose->setGeometry(TwipsRect(closeLeft, buttonTop, kButtonWidth, kButtonHeight));
    btnPrint->setGeometry(
        TwipsRect(closeLeft - kButtonGap - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight));

    // Clamps to zero so a very small window gives empty panels, never negative sizes.
    const double listHeight = qMax(0.0, innerHeight - kListTop);
    pnlList->setGeometry(TwipsRect(0, kListTop, innerWidth, listHeight));

    // Takes the scroll bar's width from its size hint, so the board gets all the width that
    // remains.
    const double scrollWidth = PixelsToTwipsX(VScroll1->sizeHint().width());
    const double boardWidth = qMax(0.0, innerWidth - scrollWidth - 2 * kBoardMargin);
    const double boardHeight = qMax(0.0, listHeight - 2 * kBoardMargin);
    picBoard->setGeometry(TwipsRect(kBoardMargin, kBoardMargin, boardWidth, boardHeight));

    // Centred on the board; a narrower board clips the page at both sides.
    const int pageLeft = TwipsToPixelsX((boardWidth - kPageWidth) / 2);
    picPaper->move(pageLeft, picPaper->y());

    VScroll1->setGeometry(
        TwipsRect(kBoardMargin + boardWidth, kBoardMargin, scrollWidth, boardHeight));
    // A board taller than the page leaves nothing to scroll.
    const int maximum = int(std::lround((kPageHeight - boardHeight) / kScrollStep));
    VScroll1->setRange(0, qMax(0, maximum));
    // Applies the current value again, because after a resize the page's top must be recomputed
    // even when setRange left the value unchanged.
    VScroll1_Change(VScroll1->value());
}

void FrmPrintPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Layout is skipped while the window is minimized and runs again when it is restored.
    if (!isMinimized())
        layoutWindow();
}

void FrmPrintPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag ensures the filter is installed only once, however often the window is shown.
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

void FrmPrintPreview::hideEvent(QHideEvent *event)
{
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    QDialog::hideEvent(event);
}

bool FrmPrintPreview::ownsEvent(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Matches any widget whose top-level window is this dialog; events for other windows pass
    // through the filter untouched.
    return widget && widget->window() == this;
}

bool FrmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Keys and the wheel reach the window before any of its controls.
    if (event->type() == QEvent::KeyPress && ownsEvent(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_F7:
            print();
            return true;
        case Qt::Key_Up:
            stepUp();
            return true;
        case Qt::Key_Down:
            stepDown();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_Home:
            VScroll1->setValue(0);
            return true;
        case Qt::Key_PageDown:
        case Qt::Key_End:
            VScroll1->setValue(VScroll1->maximum());
            return true;
        case Qt::Key_Escape:
            // Esc does not close the preview: printing or closing is a choice.
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::Wheel && ownsEvent(watched)) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint at = wheel->position().toPoint();
        // Only the sign of the vertical delta counts, so each wheel event moves exactly one step
        // whatever its size.
        MouseWheel(int(wheel->modifiers()), wheel->angleDelta().y(), at.x(), at.y());
        return true;
    }
    // Keys not handled above, and all other events, continue to their normal targets.
    return QDialog::eventFilter(watched, event);
}
