/*
 * Paints the pages of a grid print into a scrolling viewport, either one page or a block of up to
 * 3 x 2 pages starting at the current page. Each page is scaled by a fixed percentage or fitted to
 * the viewport. Each page is rendered once per pixel size into a QImage kept in a cache costed in
 * bytes, and paintEvent copies only the pages that meet the viewport onto the screen. refresh()
 * has to follow any change to the engine's settings so that layout() runs again and stale images
 * are dropped.
 */
#include "printing/GridPreviewWidget.h"

#include "printing/GridPrintEngine.h"

#include <QPainter>
#include <QScrollBar>

namespace
{
constexpr int kGap = 12;
// Scales for zoom indexes 0 to 6; indexes 7 to 13 fit the viewport instead.
const double kPercent[7] = {200, 150, 100, 75, 50, 25, 10};
} // namespace

GridPreviewWidget::GridPreviewWidget(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Cost is counted in image bytes (see pageImage), so about 96 MiB of rendered pages stay
    // cached.
    m_cache.setMaxCost(96 * 1024 * 1024);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void GridPreviewWidget::setEngine(GridPrintEngine *engine)
{
    m_engine = engine;
    refresh();
}

void GridPreviewWidget::refresh()
{
    m_cache.clear();
    m_painted = 0;
    if (m_engine)
        m_engine->layout();
    const int count = pageCount();
    // A shorter layout pulls the current page back to the new last page, and setCurrentPage emits
    // that change.
    if (m_page > count)
        setCurrentPage(count);
    updateScrollBars();
    viewport()->update();
}

int GridPreviewWidget::pageCount() const
{
    return m_engine ? qMax(1, m_engine->pageCount()) : 1;
}

void GridPreviewWidget::setCurrentPage(int page)
{
    // Out-of-range pages are clamped, and a page equal to the current one returns without
    // emitting, so listeners hear only real changes.
    page = qBound(1, page, pageCount());
    if (page == m_page)
        return;
    m_page = page;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit currentPageChanged(m_page);
}

int GridPreviewWidget::pagesShown() const
{
    int cols = 1, rows = 1;
    across(cols, rows);
    return cols * rows;
}

void GridPreviewWidget::across(int &cols, int &rows) const
{
    cols = rows = 1;
    switch (zoomIndex()) {
    case 10:
        cols = 2;
        break;
    case 11:
        cols = 3;
        break;
    case 12:
        cols = rows = 2;
        break;
    case 13:
        cols = 3;
        rows = 2;
        break;
    default:
        break;
    }
}

void GridPreviewWidget::setZoomIndex(int index)
{
    if (index < 0 || index > 13)
        return;
    m_zoom = index;
    m_switched = false;
    m_cache.clear();
    updateScrollBars();
    viewport()->update();
}

void GridPreviewWidget::switchZoom()
{
    // At 100 % already (index 2) there is nothing to switch to, so the flag stays off.
    m_switched = !m_switched && m_zoom != 2;
    m_cache.clear();
    updateScrollBars();
    viewport()->update();
}

QSize GridPreviewWidget::pageSizePixels() const
{
    if (!m_engine || m_engine->pageSize().isEmpty())
        return QSize(1, 1);
    // The engine's page size is in 1/1440 inch: a width of 12240 is 8.5 inches, 816 pixels at 96
    // DPI, and 612 at zoom 4 (75 %).
    const QSizeF inches = m_engine->pageSize() / 1440.0;
    const double pw = inches.width() * logicalDpiX();
    const double ph = inches.height() * logicalDpiY();
    const int z = zoomIndex();
    double scale = 1;
    const double vw = qMax(50, viewport()->width() - 2 * kGap);
    const double vh = qMax(50, viewport()->height() - 2 * kGap);
    if (z <= 6) {
        scale = kPercent[z] / 100;
    } else if (z == 7) {
        scale = vw / pw;
    } else if (z == 8) {
        scale = vh / ph;
    } else {
        int cols = 1, rows = 1;
        across(cols, rows);
        // Each page of a multi-page zoom gets an equal share of the room less the gaps between
        // pages, and the smaller fit wins so the whole block shows; a 1000 x 800 viewport at 2 x 2
        // leaves 482 x 382 pixels per page.
        scale = qMin((vw - (cols - 1) * kGap) / cols / pw, (vh - (rows - 1) * kGap) / rows / ph);
    }
    return QSize(qMax(1, qRound(pw * scale)), qMax(1, qRound(ph * scale)));
}

void GridPreviewWidget::updateScrollBars()
{
    int cols = 1, rows = 1;
    across(cols, rows);
    const QSize page = pageSizePixels();
    const int w = cols * page.width() + (cols + 1) * kGap;
    const int h = rows * page.height() + (rows + 1) * kGap;
    horizontalScrollBar()->setRange(0, qMax(0, w - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, qMax(0, h - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(qMax(1, page.height() / 20));
    horizontalScrollBar()->setSingleStep(qMax(1, page.width() / 20));
}

QImage GridPreviewWidget::pageImage(int page, const QSize &size)
{
    // Page, width and height go into separate bit fields, so each page has its own image at each
    // pixel size; keys stay distinct while width and height are below 2^20.
    const quint64 key =
        (quint64(page) << 40) | (quint64(size.width()) << 20) | quint64(size.height());
    if (QImage *img = m_cache.object(key))
        return *img;
    auto *img = new QImage(size, QImage::Format_RGB32);
    img->fill(Qt::white);
    {
        QPainter p(img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        m_engine->paintPageInto(p, page, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    ++m_painted;
    // The copy is taken first because QCache takes ownership of img and may delete it during
    // insert.
    const QImage copy = *img;
    m_cache.insert(key, img, int(img->sizeInBytes()));
    return copy;
}

void GridPreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (!m_engine || m_engine->pageCount() < 1)
        return;
    int cols = 1, rows = 1;
    across(cols, rows);
    const QSize size = pageSizePixels();
    const int contentW = cols * size.width() + (cols + 1) * kGap;
    // Content smaller than the viewport is centred; larger content moves with the scroll position.
    const int offsetX = contentW < viewport()->width() ? (viewport()->width() - contentW) / 2
                                                       : -horizontalScrollBar()->value();
    const int contentH = rows * size.height() + (rows + 1) * kGap;
    const int offsetY = contentH < viewport()->height() ? (viewport()->height() - contentH) / 2
                                                        : -verticalScrollBar()->value();
    const int count = m_engine->pageCount();
    for (int i = 0; i < cols * rows; ++i) {
        const int page = m_page + i;
        if (page > count)
            break;
        const int x = offsetX + kGap + (i % cols) * (size.width() + kGap);
        const int y = offsetY + kGap + (i / cols) * (size.height() + kGap);
        const QRect r(QPoint(x, y), size);
        // Pages off screen are never rendered, so only visible pages reach the cache.
        if (!r.intersects(viewport()->rect()))
            continue;
        p.fillRect(r.translated(3, 3), QColor(64, 64, 64));
        p.drawImage(r.topLeft(), pageImage(page, size));
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void GridPreviewWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Fit zooms depend on the viewport size, so the scroll ranges follow every resize.
    updateScrollBars();
}
