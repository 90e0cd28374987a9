#pragma once

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <vector>

#include "controls/SpreadGrid.h"
#include "printing/HeaderFooterCode.h"

class QPainter;

// What part of a grid a print covers.
struct GridPrintRange {
    enum Kind { All, Cells, CurrentPage, Pages };
    Kind kind = All;
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0; // Cells
    int page1 = 1, page2 = 1;                   // Pages; CurrentPage uses page1
};

// Lays a SpreadGrid out on pages and paints any page on any paint device,
// from the grid's print settings (margins, orientation, header and footer,
// options, scaling). Columns keep their size on screen, rows their height;
// hidden rows and columns are left out, a row page break starts a new page,
// the column headers repeat on every page, and pages run down first, then
// across. Lengths are kept in 1/1440 inch.
class GridPrintEngine
{
public:
    explicit GridPrintEngine(SpreadGrid *grid);

    SpreadGrid *grid() const { return m_grid; }

    // Paper in inches, portrait (A4 unless told otherwise).
    void setPaperSize(const QSizeF &inches);
    // Lays the pages out again from the grid as it now stands.
    void layout();
    // A block of cells (-1 or 0 = to the end); false = the whole sheet.
    void setCellBlock(bool on, int col1 = 0, int row1 = 0, int col2 = 0, int row2 = 0);

    int pageCount() const { return int(m_pages.size()); }
    // Whether the margins leave room on a page for a row and a column (the
    // smallest of the grid's; any room at all for a grid without them).
    bool hasRoomForCell() const { return m_roomForCell; }
    // The oriented page in 1/1440 inch.
    QSizeF pageSize() const { return m_pageSize; }
    bool landscape() const { return m_landscape; }

    // First rows of the pages below the first one, as the grid's page-break
    // walk gives them: first break row, next, ... then -1.
    int FirstPageBreakRow() const;
    int NextPageBreakRow(int afterRow) const;

    // Pages of a print range, 1-based, in order; a page range is clipped to
    // 1..pageCount.
    QList<int> pagesOf(const GridPrintRange &range, int currentPage) const;

    // Paints page (1-based) with the painter mapping 1/1440 inch to its device.
    void paintPage(QPainter &painter, int page) const;
    // Paints page scaled into target (device coordinates of the painter).
    void paintPageInto(QPainter &painter, int page, const QRectF &target) const;

private:
    struct Band {
        int first, last; // indices into m_rows / m_cols
    };
    struct Page {
        int rowBand, colBand;
    };
    struct Item {
        int index;     // grid row / column
        double offset; // from the start of the sheet, unscaled
        double size;
    };

    void paintGrid(QPainter &painter, const Page &page) const;

    QPointer<SpreadGrid> m_grid;
    QSizeF m_paper{8.27, 11.69};
    QSizeF m_pageSize;
    bool m_landscape = false;
    bool m_block = false;
    int m_bc1 = 0, m_br1 = 0, m_bc2 = 0, m_br2 = 0;

    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    double m_scale = 1;
    bool m_roomForCell = true;
    double m_rowHeaderWidth = 0;
    double m_colHeaderHeight = 0;
    double m_headerHeight = 0, m_footerHeight = 0;
    QList<HeaderFooterCode::Line> m_header, m_footer;
    std::vector<Item> m_rows, m_cols;
    std::vector<Band> m_rowBands, m_colBands;
    std::vector<Page> m_pages;
    std::vector<int> m_breakRows;
};
