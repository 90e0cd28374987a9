/*
 * Shows the grid of g_objPrintSpread as printed pages, with a one-row SpreadGrid acting as a
 * button strip above a GridPreviewWidget. The dialog owns the GridPrintEngine that the preview
 * widget draws from. Activate renews the engine's paper size and layout, and it runs on the first
 * show and again whenever the Print or Setup dialog returns. Each strip button is a grid cell:
 * locking the cell and swapping its picture disables it, and onButton and clickButton tell the
 * buttons apart only by column number. s_current lets the print dialog find the open preview to
 * refresh or close it.
 */
#include "printing/FrmSPPrint_Preview.h"

#include "controls/SpreadGrid.h"
#include "controls/SpreadModel.h"
#include "printing/FrmSPPrint_PageSetup.h"
#include "printing/FrmSPPrint_PrintDlg.h"
#include "printing/modSpreadPrint.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{

// Holds the most recently built preview; the destructor clears it only if it still points at the
// one being destroyed.
FrmSPPrint_Preview *s_current = nullptr;
const QColor kStripBack(192, 192, 192);
const QColor kGreyText(128, 128, 128);

// The strip's pictures: 1 zoom, 2 first page, 3 previous, 4 previous greyed,
// 5 last page, 6 print, 7 next, 8 next greyed, 9 setup, 10 close.
QIcon drawPicture(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Pictures 4 and 8 are the greyed Previous and Next, drawn in kGreyText instead of navy.
    const bool grey = index == 4 || index == 8;
    const QColor ink = grey ? kGreyText : QColor(0, 0, 128);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(ink);
    // Draws a filled triangle across the 16 by 16 square, with its tip at x=13 when pointing right
    // or at x=3 when pointing left.
    auto arrow = [&](bool right) {
        QPainterPath path;
        if (right) {
            path.moveTo(4, 2);
            path.lineTo(13, 8);
            path.lineTo(4, 14);
        } else {
            path.moveTo(12, 2);
            path.lineTo(3, 8);
            path.lineTo(12, 14);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (index) {
    case 1:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, 9, 9));
        p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
        break;
    case 2:
        arrow(false);
        p.drawLine(QPointF(2, 2), QPointF(2, 14));
        break;
    case 3:
    case 4:
        arrow(false);
        break;
    case 5:
        arrow(true);
        p.drawLine(QPointF(14, 2), QPointF(14, 14));
        break;
    case 6:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(ink);
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 10.5, 8, 4));
        break;
    case 7:
    case 8:
        arrow(true);
        break;
    case 9:
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.drawLine(QPointF(5, 5), QPointF(11, 5));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        p.drawLine(QPointF(5, 11), QPointF(9, 11));
        break;
    case 10:
        p.setPen(QPen(QColor(160, 0, 0), 2.2));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    default:
        break;
    }
    return QIcon(pm);
}

} // namespace

// m_grid is a QPointer, so Activate can tell when the printed grid has been destroyed.
FrmSPPrint_Preview::FrmSPPrint_Preview(QWidget *parent) : QDialog(parent), m_grid(g_objPrintSpread)
{
    s_current = this;
    setWindowTitle(QStringLiteral("스프레드 인쇄 미리보기"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Integer division gives 613 by 511 pixels, used until the window is maximised at the end of
    // the constructor.
    resize(9195 / 15, 7665 / 15);

    m_strip = new SpreadGrid(this);
    m_strip->setObjectName(QStringLiteral("fpSpreadToolbar"));
    m_preview = new GridPreviewWidget(this);
    m_preview->setObjectName(QStringLiteral("fpSpreadPreview"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    layout->addWidget(m_preview, 1);

    // Pictures go in slots 1 to 10 so the indices match drawPicture and the idx arguments of
    // EnableButton and DisableButton; slot 0 stays empty.
    for (int i = 1; i <= 10; ++i)
        m_pictures[i] = drawPicture(i);

    m_engine = std::make_unique<GridPrintEngine>(m_grid);
    m_engine->setPaperSize(GridPaperSize());

    // Load.
    m_bPrintedOK = false;
    SetupToolbar();
    // The preview opens on page 1, so Previous starts greyed; Next is greyed as well when there is
    // only one page.
    DisableButton(ColPrevious, 4);
    m_preview->setEngine(m_engine.get());
    SetPreviewZoom(g_iPrintZoomType);
    if (m_preview->pageCount() == 1)
        DisableButton(ColNext, 8);

    connect(m_strip, &SpreadGrid::ButtonClicked, this, &FrmSPPrint_Preview::onButton);
    connect(m_strip, &SpreadGrid::TextTipFetch, this, &FrmSPPrint_Preview::onTip);
    connect(m_preview, &GridPreviewWidget::currentPageChanged, this,
            &FrmSPPrint_Preview::UpdatePageCount);
    setWindowState(Qt::WindowMaximized);
}

FrmSPPrint_Preview::~FrmSPPrint_Preview()
{
    if (s_current == this)
        s_current = nullptr;
}

FrmSPPrint_Preview *FrmSPPrint_Preview::current()
{
    return s_current;
}

void FrmSPPrint_Preview::SetupToolbar()
{
    SpreadGrid *s = m_strip;
    // Redraw is off while the 17 columns are styled and comes back on at the end, so the strip
    // paints once.
    s->SetReDraw(false);
    s->SetMaxRows(1);
    s->SetMaxCols(17);
    s->SetColHeadersShow(false);
    s->SetRowHeadersShow(false);
    s->SetScrollBars(0);
    s->SetBorderStyle(0);
    s->SetGridShowHoriz(false);
    s->SetGridShowVert(false);
    s->SetRowHeight(1, 15);
    s->SetTextTip(1);
    s->SetOperationMode(OperationModeNormal);
    const QFont font(QStringLiteral("NanumGothic"), 10);
    for (int c = 1; c <= 17; ++c) {
        // SetCol and SetRow pick the cell that the following font calls apply to.
        s->SetCol(c);
        s->SetRow(1);
        s->SetFontName(font.family());
        s->SetFontSize(10);
        s->SetFontBold(false);
        s->SetBackColor(c, 1, kStripBack);
        s->SetForeColor(c, 1, Qt::black);
        s->SetLock(c, 1, true);
        // Odd columns are 0.3-wide gaps and even columns are 11 wide; below, column 12 is narrowed
        // to 9 and the page count column 14 is widened to 15. Every cell starts locked.
        s->SetColWidth(c, c % 2 ? 0.3 : 11);
    }
    s->SetColWidth(12, 9);
    s->SetColWidth(14, 15);
    struct Button {
        int col;
        const char16_t *caption;
        int picture;
        int align;
    };
    const Button buttons[] = {{ColNext, u"Next", 7, 1},   {ColPrevious, u"Previous", 3, 0},
                              {ColZoom, u"Zoom", 1, 0},   {ColPrint, u"Print", 6, 0},
                              {ColSetup, u"Setup", 9, 0}, {ColClose, u"Close", 10, 0}};
    // Only these six cells become buttons and are unlocked; each picture is a drawPicture index.
    for (const Button &b : buttons) {
        s->SetCol(b.col);
        s->SetRow(1);
        s->SetCellType(CellTypeButton);
        s->SetTypeButtonText(QString::fromUtf16(b.caption));
        s->SetTypeButtonPicture(m_pictures[b.picture]);
        s->SetTypeButtonAlign(b.align);
        s->SetLock(b.col, 1, false);
    }
    // Column 14 stays a locked text cell, centred, and UpdatePageCount fills it.
    s->SetCol(ColPages);
    s->SetRow(1);
    s->SetTypeHAlign(HAlignCenter);
    s->SetReDraw(true);
    // 615 / 15 gives a strip 41 pixels high.
    s->setFixedHeight(615 / 15);
}

// A locked cell is skipped by clickButton and gets no tip in onTip; idx picks the picture, which
// is the greyed 4 or 8 for Previous and Next.
void FrmSPPrint_Preview::DisableButton(int Col, int idx)
{
    m_strip->SetReDraw(false);
    m_strip->SetLock(Col, 1, true);
    m_strip->SetForeColor(Col, 1, kGreyText);
    m_strip->SetCol(Col);
    m_strip->SetRow(1);
    m_strip->SetTypeButtonPicture(m_pictures[idx]);
    m_strip->SetReDraw(true);
}

void FrmSPPrint_Preview::EnableButton(int Col, int idx)
{
    m_strip->SetReDraw(false);
    m_strip->SetLock(Col, 1, false);
    m_strip->SetForeColor(Col, 1, Qt::black);
    m_strip->SetCol(Col);
    m_strip->SetRow(1);
    m_strip->SetTypeButtonPicture(m_pictures[idx]);
    m_strip->SetReDraw(true);
}

void FrmSPPrint_Preview::UpdatePageCount()
{
    // Runs on every currentPageChanged signal and after each Activate, showing text such as 'Page
    // 3 of 7'.
    m_strip->SetText(
        ColPages, 1,
        QStringLiteral("Page %1 of %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void FrmSPPrint_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_loaded makes the first show the only one that triggers Activate here; later returns to the
    // window are handled in onButton.
    if (!m_loaded) {
        m_loaded = true;
        Activate();
    }
}

void FrmSPPrint_Preview::Activate()
{
    // Does nothing once the grid is gone, leaving the last layout on screen.
    if (!m_grid)
        return;
    m_engine->setPaperSize(GridPaperSize());
    m_engine->layout();
    m_preview->refresh();
    UpdatePageCount();
}

void FrmSPPrint_Preview::clickButton(int col)
{
    // Lets code press a strip button as a user would; a locked, that is disabled, button is
    // skipped.
    if (!m_strip->IsLocked(col, 1))
        onButton(col, 1, 0);
}

void FrmSPPrint_Preview::onButton(int col, int, int)
{
    const int count = m_preview->pageCount();
    // Next and Previous step by pagesShown, the number of pages on screen at once.
    const int shown = m_preview->pagesShown();
    switch (col) {
    case ColNext:
        if (m_preview->currentPage() < count) {
            m_preview->setCurrentPage(m_preview->currentPage() + shown);
            EnableButton(ColNext, 7);
            EnableButton(ColPrevious, 3);
        }
        // Next greys out once the last pages are on screen: with 5 pages shown 2 at a time, page 4
        // meets 4 >= 5 - 2 + 1.
        if (m_preview->currentPage() >= count - shown + 1)
            DisableButton(ColNext, 8);
        break;
    case ColPrevious:
        if (m_preview->currentPage() > 1) {
            m_preview->setCurrentPage(m_preview->currentPage() - shown);
            EnableButton(ColPrevious, 3);
            EnableButton(ColNext, 7);
        }
        // Previous greys out only on reaching exactly page 1.
        if (m_preview->currentPage() == 1)
            DisableButton(ColPrevious, 4);
        break;
    case ColZoom:
        m_preview->switchZoom();
        break;
    case ColPrint: {
        FrmSPPrint_PrintDlg dialog(this);
        dialog.exec();
        // A successful print closes this preview from inside the print dialog, so the layout is
        // renewed only if the window is still showing.
        if (isVisible())
            Activate();
        break;
    }
    case ColSetup: {
        FrmSPPrint_PageSetup dialog(this);
        dialog.exec();
        if (isVisible())
            Activate();
        break;
    }
    case ColClose:
        close();
        break;
    default:
        break;
    }
}

void FrmSPPrint_Preview::onTip(int col, int, bool &showTip, QString &tipText)
{
    showTip = false;
    tipText.clear();
    if (col == ColPages) {
        tipText = m_strip->GetText(ColPages, 1);
        showTip = !tipText.isEmpty();
    } else if (col % 2 == 0 && col != 12 && !m_strip->IsLocked(col, 1)) {
        const QStringList captions = {QStringLiteral("Next"),
                                      QStringLiteral("Previous"),
                                      QStringLiteral("Zoom"),
                                      QStringLiteral("Print"),
                                      QStringLiteral("Setup"),
                                      QString(),
                                      QString(),
                                      QStringLiteral("Close")};
        // col / 2 - 1 maps columns 2, 4, 6, 8, 10 and 16 to entries 0, 1, 2, 3, 4 and 7; column 12
        // is excluded and 14 is handled above.
        tipText = captions.value(col / 2 - 1);
        showTip = !tipText.isEmpty();
    }
}
