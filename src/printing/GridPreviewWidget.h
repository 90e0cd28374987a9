#pragma once

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>

class GridPrintEngine;

// Shows the pages of a grid print at one of fourteen zooms (200 % to 10 %,
// page width, page height, whole page, 2 x 1, 3 x 1, 2 x 2 and 3 x 2 pages).
// Only the pages on screen are painted, and those are cached, so a sheet of
// hundreds of pages opens and turns as fast as a short one.
class GridPreviewWidget : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit GridPreviewWidget(QWidget *parent = nullptr);

    // The engine is laid out by refresh(); the widget does not own it.
    void setEngine(GridPrintEngine *engine);
    // Lays the pages out again (settings changed) and repaints.
    void refresh();

    int pageCount() const;
    int currentPage() const { return m_page; }
    void setCurrentPage(int page);
    // Pages shown at once: 1, or the pages of a multi-page zoom.
    int pagesShown() const;

    int zoomIndex() const { return m_switched ? 2 : m_zoom; }
    void setZoomIndex(int index);
    // Switches between the chosen zoom and 100 %.
    void switchZoom();

    // Pixel size of one page at the zoom in force.
    QSize pageSizePixels() const;
    // The number of pages painted since the last refresh (tests and benches).
    int pagesPainted() const { return m_painted; }

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void across(int &cols, int &rows) const;
    void updateScrollBars();
    QImage pageImage(int page, const QSize &size);

    GridPrintEngine *m_engine = nullptr;
    int m_page = 1;
    int m_zoom = 8;
    bool m_switched = false;
    int m_painted = 0;
    QCache<quint64, QImage> m_cache;
};
