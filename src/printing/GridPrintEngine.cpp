/*
 * Lays a spreadsheet grid out on printed pages and paints any one of them with a QPainter, in
 * logical units of 1/1440 inch. layout() reads the grid's print settings, margins, header and
 * footer, and collects the visible rows and columns with their offsets. It then picks a
 * width-fitting scale and cuts the rows and columns into bands, so that each page is one row band
 * crossed with one column band. paintPage() and paintPageInto() draw from that layout, so layout()
 * has to run again after any change to the grid or its settings. paintGrid() gathers background
 * fills, texts and grid lines for a page and paints them in that order, reusing looks and pens as
 * it goes.
 */
#include "printing/GridPrintEngine.h"

#include "controls/CellFit.h"
#include "controls/SpreadGrid.h"
#include "controls/SpreadModel.h"
#include "printing/PrintText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <QFontMetricsF>
#include <QPainter>
#include <unordered_map>

namespace
{

// Logical units per inch; one point is 20 of them.
constexpr double kTwips = 1440;
// Room kept free at either side of a cell's text.
constexpr double kCellPad = 30;
const QColor kShade(216, 216, 216);

// A grid font in logical units of 1/1440 inch.
QFont twipsFont(QFont font, double dpi)
{
    // A font given only in pixels is turned into points through the screen DPI first, and each
    // point then becomes 20 units, so a 10 pt font gets a pixel size of 200 in the painter's
    // 1/1440-inch space.
    const double pt = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / dpi;
    font.setPixelSize(qMax(1, qRound(pt * 20)));
    return font;
}

// What a cell's style gives the printed page, made once for every distinct
// style a page uses: the style, its font in 1/1440 inch, and the advances of
// the characters met so far, for telling cheaply that a text fits its cell.
struct PrintLook {
    SpreadCellStyle style;
    QFont font;
    double em = 0;
    QFontMetricsF metrics;
    // One slot for each printable ASCII character, 0x20 to 0x7e, with -1 meaning not yet measured;
    // other characters go in the map, where a new entry starts at 0.
    std::array<double, 0x7f - 0x20> ascii;
    std::unordered_map<char16_t, double> other;

    PrintLook(const SpreadCellStyle &st, double dpi)
        : style(st), font(twipsFont(st.font, dpi)), em(font.pixelSize()), metrics(font)
    {
        ascii.fill(-1);
    }

    double advance(char16_t u)
    {
        // Called only for characters at or above 0x20, so the array index stays in range; an
        // advance of zero or less is measured once and kept.
        double &a = u < 0x7f ? ascii[size_t(u - 0x20)] : other[u];
        if (a <= 0)
            a = metrics.horizontalAdvance(QChar(u));
        return a;
    }

    // The width of text, measured only when it may not fit room: for
    // printable ASCII and Hangul syllables (no shaping joins them) the sum of
    // their advances, with some to spare for kerning, is taken while it stays
    // within room.
    double width(const QString &text, double room)
    {
        // Each character adds 5 % of the em as slack: with em 200 and three 100-unit letters the
        // estimate is 330, which is returned as it stands when room is 400.
        const double slack = em * 0.05;
        double w = 0;
        for (QChar ch : text) {
            const char16_t u = ch.unicode();
            // Any other character may be shaped or joined with its neighbours, so the whole text
            // is measured exactly.
            if (!((u >= 0x20 && u < 0x7f) || (u >= 0xAC00 && u <= 0xD7A3)))
                return metrics.horizontalAdvance(text);
            w += advance(u) + slack;
            // Once the estimate passes room, the exact width decides, since the slack alone may be
            // what overflowed.
            if (w > room)
                return metrics.horizontalAdvance(text);
        }
        return w;
    }
};

// The looks of the cells of a page, by what decides a cell's style: its
// resolved properties, whether it is a header cell and the row's parity.
class PrintLooks
{
public:
    PrintLooks(const SpreadGrid &grid, const SpreadModel &model, double dpi)
        : m_grid(grid), m_model(model), m_dpi(dpi)
    {
    }

    PrintLook &at(int col, int row)
    {
        // Key{} zeroes every value, so properties left unset compare equal and only the mask tells
        // them apart.
        Key key{};
        quint32 v[SpreadModel::PCount] = {};
        bool set[SpreadModel::PCount];
        m_model.resolve(col, row, v, set);
        for (int i = 0; i < SpreadModel::PCount; ++i) {
            // The tag is left out, so cells that differ only in their tag share one look.
            if (set[i] && i != SpreadModel::PTag) {
                key.values[size_t(i)] = v[i];
                key.set |= 1u << i;
            }
        }
        const bool header = row == 0 || m_model.headerIndex(row) >= 0 || col == 0;
        // Header cells, even rows and odd rows get separate looks even with equal properties,
        // because CellStyleAt is asked once for each of them.
        key.kind = header ? 2 : row % 2 == 0 ? 1 : 0;
        // The last look found is tried first, before the linear search over all of them.
        if (m_last && m_last->first == key)
            return *m_last->second;
        for (auto &entry : m_looks) {
            if (entry.first == key) {
                m_last = &entry;
                return *entry.second;
            }
        }
        // A deque keeps its earlier entries in place as it grows, so m_last and the references
        // already handed out stay valid for the whole page.
        m_looks.emplace_back(key, std::make_unique<PrintLook>(m_grid.CellStyleAt(col, row), m_dpi));
        m_last = &m_looks.back();
        return *m_last->second;
    }

private:
    struct Key {
        std::array<quint32, SpreadModel::PCount> values;
        quint32 set = 0;
        int kind = 0;
        bool operator==(const Key &) const = default;
    };
    const SpreadGrid &m_grid;
    const SpreadModel &m_model;
    double m_dpi;
    std::deque<std::pair<Key, std::unique_ptr<PrintLook>>> m_looks;
    std::pair<Key, std::unique_ptr<PrintLook>> *m_last = nullptr;
};

// Grid lines gathered over a page and drawn at the end, joined into the
// longest runs they make: a row's edge across the cells is one line.
class GridLines
{
public:
    void add(const QPointF &a, const QPointF &b)
    {
        // Edges of one row or column reached by different sums meet on the
        // same line.
        auto snap = [](double v) { return std::round(v * 256) / 256; };
        // Ends with equal y make a horizontal segment; anything else is filed as vertical, by its
        // x.
        if (a.y() == b.y())
            m_across.push_back({snap(a.y()), std::min(a.x(), b.x()), std::max(a.x(), b.x())});
        else
            m_down.push_back({snap(a.x()), std::min(a.y(), b.y()), std::max(a.y(), b.y())});
    }
    void draw(QPainter &painter)
    {
        std::vector<QLineF> lines;
        lines.reserve(m_across.size() + m_down.size());
        join(m_across,
             [&](double at, double from, double to) { lines.emplace_back(from, at, to, at); });
        join(m_down,
             [&](double at, double from, double to) { lines.emplace_back(at, from, at, to); });
        // Every line goes out in a single drawLines call.
        if (!lines.empty())
            painter.drawLines(lines.data(), int(lines.size()));
    }

private:
    struct Segment {
        double at, from, to;
    };
    template <typename Out> static void join(std::vector<Segment> &segments, Out out)
    {
        // Sorting by line and then by start puts the pieces of each line side by side, in order.
        std::sort(segments.begin(), segments.end(), [](const Segment &a, const Segment &b) {
            return a.at < b.at || (a.at == b.at && a.from < b.from);
        });
        constexpr double kTouch = 1e-6;
        for (size_t i = 0; i < segments.size();) {
            Segment run = segments[i++];
            // Pieces that overlap or touch within 1e-6 are joined: at y 100, pieces 0-500 and
            // 500-900 become one line from 0 to 900, while a gap starts a new run.
            while (i < segments.size() && segments[i].at == run.at &&
                   segments[i].from <= run.to + kTouch)
                run.to = std::max(run.to, segments[i++].to);
            out(run.at, run.from, run.to);
        }
    }
    std::vector<Segment> m_across, m_down;
};

Qt::Alignment alignmentOf(const SpreadCellStyle &st, bool number)
{
    int h = st.hAlign;
    // Default horizontal alignment puts numbers right and other text left; vertical alignment is
    // centred unless top or bottom is set.
    if (h == HAlignDefault)
        h = number ? HAlignRight : HAlignLeft;
    Qt::Alignment a = h == HAlignRight    ? Qt::AlignRight
                      : h == HAlignCenter ? Qt::AlignHCenter
                                          : Qt::AlignLeft;
    a |= st.vAlign == VAlignTop      ? Qt::AlignTop
         : st.vAlign == VAlignBottom ? Qt::AlignBottom
                                     : Qt::AlignVCenter;
    return a;
}

} // namespace

GridPrintEngine::GridPrintEngine(SpreadGrid *grid) : m_grid(grid) {}

void GridPrintEngine::setPaperSize(const QSizeF &inches)
{
    // Sizes of zero or less are ignored, keeping the paper size already set.
    if (inches.width() > 0 && inches.height() > 0)
        m_paper = inches;
}

void GridPrintEngine::setCellBlock(bool on, int col1, int row1, int col2, int row2)
{
    // layout() uses the block only while it is on; there a second column or row of zero or less
    // reaches to the grid's end.
    m_block = on;
    m_bc1 = col1;
    m_br1 = row1;
    m_bc2 = col2;
    m_br2 = row2;
}

void GridPrintEngine::layout()
{
    // Every result of the previous layout is dropped first, so with no grid m_pages stays empty.
    m_rows.clear();
    m_cols.clear();
    m_rowBands.clear();
    m_colBands.clear();
    m_pages.clear();
    m_breakRows.clear();
    if (!m_grid)
        return;
    const SpreadGrid &g = *m_grid;
    const SpreadPrintSettings &ps = g.PrintSettings();

    m_landscape = ps.orientation == 2;
    const QSizeF paper = m_paper * kTwips;
    // Landscape (orientation 2) swaps the paper's sides; margins below zero count as zero.
    m_pageSize = m_landscape ? paper.transposed() : paper;
    m_left = qMax(0.0, ps.marginLeft);
    m_right = qMax(0.0, ps.marginRight);
    m_top = qMax(0.0, ps.marginTop);
    m_bottom = qMax(0.0, ps.marginBottom);

    m_header = HeaderFooterCode::Parse(ps.header);
    m_footer = HeaderFooterCode::Parse(ps.footer);
    m_headerHeight = HeaderFooterCode::Height(m_header);
    m_footerHeight = HeaderFooterCode::Height(m_footer);

    // Widths and heights come from the grid in pixels, and dividing by the DPI (96 when the grid
    // reports none) turns them into units: 64 pixels at 96 DPI is 960.
    const double dpiX = g.logicalDpiX() > 0 ? g.logicalDpiX() : 96;
    const double dpiY = g.logicalDpiY() > 0 ? g.logicalDpiY() : 96;
    auto colWidth = [&](int c) { return g.ColWidthToPixels(g.ColWidth(c)) * kTwips / dpiX; };
    auto rowHeight = [&](int r) { return g.RowHeightToPixels(g.RowHeight(r)) * kTwips / dpiY; };

    int c1 = 1, c2 = g.MaxCols(), r1 = 1, r2 = g.MaxRows();
    if (m_block) {
        c1 = qMax(1, m_bc1);
        r1 = qMax(1, m_br1);
        if (m_bc2 > 0)
            c2 = qMin(c2, m_bc2);
        if (m_br2 > 0)
            r2 = qMin(r2, m_br2);
    }
    double offset = 0;
    for (int c = c1; c <= c2; ++c) {
        // Hidden columns and rows take no room, so offsets run over visible ones only.
        if (g.ColHidden(c))
            continue;
        const double w = colWidth(c);
        m_cols.push_back({c, offset, w});
        offset += w;
    }
    const double totalWidth = offset;
    offset = 0;
    m_rows.reserve(size_t(qMax(0, r2 - r1 + 1)));
    for (int r = r1; r <= r2; ++r) {
        if (g.RowHidden(r))
            continue;
        const double h = rowHeight(r);
        m_rows.push_back({r, offset, h});
        offset += h;
    }

    // Row headers print as wide as column 0, and column headers as tall as row 0 for each header
    // row, each only when the settings ask for them.
    m_rowHeaderWidth = ps.rowHeaders ? colWidth(0) : 0;
    m_colHeaderHeight = ps.colHeaders ? g.ColHeaderRows() * rowHeight(0) : 0;

    const double availW = m_pageSize.width() - m_left - m_right;
    const double availH = m_pageSize.height() - m_top - m_bottom - m_headerHeight - m_footerHeight;
    m_scale = 1;
    // Scaling method 1 shrinks a grid that is too wide down to the page width and never enlarges:
    // 10800 units of room against 14400 of columns and 1200 of row header gives 10800 / 15600,
    // about 0.69.
    if (ps.scalingMethod == 1 && totalWidth + m_rowHeaderWidth > availW && availW > 0)
        m_scale = availW / (totalWidth + m_rowHeaderWidth);
    // Bands are measured in unscaled grid units, so the room is divided by the scale; in that
    // example it becomes 15600 less 1200, exactly the 14400 of the columns.
    const double bandW = availW / m_scale - m_rowHeaderWidth;
    const double bandH = availH / m_scale - m_colHeaderHeight;
    double narrowest = 1, lowest = 1;
    if (!m_cols.empty())
        narrowest = std::min_element(m_cols.begin(), m_cols.end(), [](auto &a, auto &b) {
                        return a.size < b.size;
                    })->size;
    if (!m_rows.empty())
        lowest = std::min_element(m_rows.begin(), m_rows.end(), [](auto &a, auto &b) {
                     return a.size < b.size;
                 })->size;
    // False when even the narrowest column or the lowest row is larger than a page's band.
    m_roomForCell = bandW >= narrowest && bandH >= lowest;

    // Every band takes at least one row or column, so a page without room
    // clips instead of never ending.
    for (int i = 0; i < int(m_cols.size());) {
        const double start = m_cols[size_t(i)].offset;
        int j = i;
        // A band grows while the next column still ends within bandW of the band's start.
        while (j + 1 < int(m_cols.size()) &&
               m_cols[size_t(j + 1)].offset + m_cols[size_t(j + 1)].size - start <= bandW)
            ++j;
        m_colBands.push_back({i, j});
        i = j + 1;
    }
    for (int i = 0; i < int(m_rows.size());) {
        const double start = m_rows[size_t(i)].offset;
        int j = i;
        // A row marked with a page break always starts a new band.
        while (j + 1 < int(m_rows.size()) && !g.RowPageBreak(m_rows[size_t(j + 1)].index) &&
               m_rows[size_t(j + 1)].offset + m_rows[size_t(j + 1)].size - start <= bandH)
            ++j;
        m_rowBands.push_back({i, j});
        i = j + 1;
    }
    // An empty grid still gets one empty band each way, so there is at least one page.
    if (m_colBands.empty())
        m_colBands.push_back({0, -1});
    if (m_rowBands.empty())
        m_rowBands.push_back({0, -1});
    // Pages run down first: every row band of the first column band, then every row band of the
    // next.
    for (int cb = 0; cb < int(m_colBands.size()); ++cb)
        for (int rb = 0; rb < int(m_rowBands.size()); ++rb)
            m_pages.push_back({rb, cb});
    // The first grid row of each row band after the first; rows ascend, so the list is sorted for
    // upper_bound.
    for (size_t rb = 1; rb < m_rowBands.size(); ++rb)
        m_breakRows.push_back(m_rows[size_t(m_rowBands[rb].first)].index);
}

int GridPrintEngine::FirstPageBreakRow() const
{
    return m_breakRows.empty() ? -1 : m_breakRows.front();
}

int GridPrintEngine::NextPageBreakRow(int afterRow) const
{
    // The first break row strictly after afterRow, or -1 when none follows.
    auto it = std::upper_bound(m_breakRows.begin(), m_breakRows.end(), afterRow);
    return it == m_breakRows.end() ? -1 : *it;
}

QList<int> GridPrintEngine::pagesOf(const GridPrintRange &range, int currentPage) const
{
    QList<int> pages;
    const int count = pageCount();
    int first = 1, last = count;
    // Other kinds take every page; the current page is clamped into the count, and a Pages range
    // that lies outside it or has page1 above page2 gives an empty list.
    if (range.kind == GridPrintRange::CurrentPage) {
        first = last = qBound(1, currentPage, count);
    } else if (range.kind == GridPrintRange::Pages) {
        first = qMax(1, range.page1);
        last = qMin(count, range.page2);
    }
    for (int p = first; p <= last; ++p)
        pages.append(p);
    return pages;
}

void GridPrintEngine::paintPageInto(QPainter &painter, int page, const QRectF &target) const
{
    if (m_pageSize.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // Width and height are scaled separately, so the page fills target even when their proportions
    // differ.
    painter.scale(target.width() / m_pageSize.width(), target.height() / m_pageSize.height());
    paintPage(painter, page);
    painter.restore();
}

void GridPrintEngine::paintPage(QPainter &painter, int page) const
{
    // Pages are numbered from 1; any other number paints nothing.
    if (!m_grid || page < 1 || page > pageCount())
        return;
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), m_pageSize), Qt::white);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const double right = m_pageSize.width() - m_right;
    // The header sits at the top margin and the footer just above the bottom margin, both outside
    // the grid's scale, which applies only below the header.
    HeaderFooterCode::Paint(painter, m_header, m_left, right, m_top, page);
    HeaderFooterCode::Paint(painter, m_footer, m_left, right,
                            m_pageSize.height() - m_bottom - m_footerHeight, page);
    painter.translate(m_left, m_top + m_headerHeight);
    painter.scale(m_scale, m_scale);
    paintGrid(painter, m_pages[size_t(page - 1)]);
    painter.restore();
}

void GridPrintEngine::paintGrid(QPainter &painter, const Page &page) const
{
    const SpreadGrid &g = *m_grid;
    SpreadModel *model = g.spreadModel();
    const SpreadPrintSettings &ps = g.PrintSettings();
    const Band rb = m_rowBands[size_t(page.rowBand)];
    const Band cb = m_colBands[size_t(page.colBand)];
    // An empty band is {0, -1}, which gives a count of 0 and no cells.
    const int nRows = rb.last - rb.first + 1;
    const int nCols = cb.last - cb.first + 1;
    const double dpi = g.logicalDpiY() > 0 ? g.logicalDpiY() : 96;
    const double x0 = m_rowHeaderWidth;
    const double y0 = m_colHeaderHeight;
    const double width = nCols > 0 ? m_cols[size_t(cb.last)].offset + m_cols[size_t(cb.last)].size -
                                         m_cols[size_t(cb.first)].offset
                                   : 0;
    const double height = nRows > 0
                              ? m_rows[size_t(rb.last)].offset + m_rows[size_t(rb.last)].size -
                                    m_rows[size_t(rb.first)].offset
                              : 0;
    // A column's x on the page is the row header width plus the column's offset from the band's
    // first column.
    auto colX = [&](int i) {
        return x0 + m_cols[size_t(i)].offset - m_cols[size_t(cb.first)].offset;
    };
    auto rowY = [&](int i) {
        return y0 + m_rows[size_t(i)].offset - m_rows[size_t(rb.first)].offset;
    };

    QColor lineColor = Qt::black;
    // The grid's own line colour is used only when printing in colour.
    if (ps.color && g.GridColor().isValid())
        lineColor = g.GridColor();
    PrintLooks looks(g, *model, dpi);
    GridLines lines;
    const PrintLook *currentLook = nullptr;
    QColor currentPen;
    bool currentHairline = false;

    // Lines are hairlines; texts take a pen of ordinary width, which on a PDF
    // page lets them go without a transformation of their own.
    auto setPen = [&](const QColor &c, bool hairline = true) {
        // The pen changes only when its colour or kind does; width 0 gives a hairline.
        if (c != currentPen || hairline != currentHairline) {
            painter.setPen(hairline ? QPen(c, 0) : QPen(c));
            currentPen = c;
            currentHairline = hairline;
        }
    };
    // Backgrounds are filled before any text or line is drawn, a run of
    // cells of one colour (a header row, the row-header column) as one.
    struct Fill {
        QRectF rect;
        QColor color;
    };
    std::vector<Fill> fills;
    auto fill = [&](const QRectF &r, const QColor &c) {
        auto near = [](double a, double b) { return qAbs(a - b) < 1e-6; };
        // Only the last fill is grown, so cells of one colour join only while no other colour
        // comes between them.
        if (!fills.empty() && fills.back().color == c) {
            QRectF &l = fills.back().rect;
            if (near(l.top(), r.top()) && near(l.bottom(), r.bottom()) &&
                near(l.right(), r.left())) {
                l.setRight(r.right());
                return;
            }
            if (near(l.left(), r.left()) && near(l.right(), r.right()) &&
                near(l.bottom(), r.top())) {
                l.setBottom(r.bottom());
                return;
            }
        }
        fills.push_back({r, c});
    };
    // What is drawn over the backgrounds: a text or a check box.
    struct Draw {
        QRectF rect;
        PrintLook *look;
        QString text;
        Qt::Alignment align;
        QColor fore;
        int check; // -1 a text, 0 an empty check box, 1 a ticked one
    };
    std::vector<Draw> draws;
    auto drawText = [&](const QRectF &rect, PrintLook &look, const QString &text,
                        Qt::Alignment align, const QColor &fore) {
        if (text.isEmpty())
            return;
        if (currentLook != &look) {
            painter.setFont(look.font);
            currentLook = &look;
        }
        setPen(fore, false);
        const QRectF inner = rect.adjusted(kCellPad, 0, -kCellPad, 0);
        int flags = int(align);
        const bool multi = WrapsCellText(text, look.style.multiLine);
        if (multi)
            flags |= Qt::TextWordWrap;
        // Clipping costs a save and a restore, so it is used only for wrapped text or text wider
        // than the padded cell.
        if (multi || look.width(text, inner.width()) > inner.width()) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            DrawPrintText(painter, inner, flags, text);
            painter.restore();
        } else {
            DrawPrintText(painter, inner, flags, text);
        }
    };
    auto headerBack = [&](const PrintLook &look) {
        // Without shadows header cells stay white, and paintHeaderCell does not fill white at all.
        if (!ps.shadows)
            return QColor(Qt::white);
        if (ps.color) {
            const QColor c = look.style.backColor;
            return c.isValid() ? c : kShade;
        }
        return kShade;
    };
    auto headerFore = [&](const PrintLook &look) {
        if (!ps.color)
            return QColor(Qt::black);
        const QColor c = look.style.foreColor;
        return c.isValid() ? c : QColor(Qt::black);
    };
    auto gridRect = [&](const QRectF &r) {
        if (!ps.gridLines)
            return;
        // Each cell adds only its right and bottom edges; the top and left edges of the whole area
        // are added at the end.
        lines.add(r.topRight(), r.bottomRight());
        lines.add(r.bottomLeft(), r.bottomRight());
    };
    auto paintHeaderCell = [&](const QRectF &r, int col, int row) {
        PrintLook &look = looks.at(col, row);
        const QColor back = headerBack(look);
        if (back != Qt::white)
            fill(r, back);
        // Header text is centred whatever the cell's own alignment.
        draws.push_back({r, &look, g.DisplayText(col, row), Qt::AlignCenter, headerFore(look), -1});
        gridRect(r);
    };

    // Column headers, repeated on every page.
    const int headerRows = g.ColHeaderRows();
    if (m_colHeaderHeight > 0 && headerRows > 0) {
        // Header rows share the column header height equally.
        const double rowH = m_colHeaderHeight / headerRows;
        std::vector<char> covered(size_t(headerRows * qMax(0, nCols)), 0);
        for (int k = 0; k < headerRows; ++k) {
            const int hdrRow = SpreadGrid::SpreadHeader + k;
            const double y = k * rowH;
            if (m_rowHeaderWidth > 0)
                paintHeaderCell(QRectF(0, y, m_rowHeaderWidth, rowH), 0, hdrRow);
            for (const auto &s : model->spans()) {
                // A span counts for this header row when it starts on it, and a span on row 0 is
                // drawn on the last header row.
                const bool onRow = s.row == hdrRow || (s.row == 0 && k == headerRows - 1);
                if (!onRow)
                    continue;
                int first = -1, last = -1;
                for (int i = cb.first; i <= cb.last; ++i) {
                    const int c = m_cols[size_t(i)].index;
                    if (c >= s.col && c < s.col + s.cols) {
                        if (first < 0)
                            first = i;
                        last = i;
                    }
                }
                if (first < 0)
                    continue;
                // A span is cut at the last header row and at the band's columns, and the cells it
                // covers are skipped below.
                const int rowsDown = qBound(1, s.rows, headerRows - k);
                for (int kk = k; kk < k + rowsDown; ++kk)
                    for (int i = first; i <= last; ++i)
                        covered[size_t(kk * nCols + i - cb.first)] = 1;
                const QRectF r(colX(first), y, colX(last) + m_cols[size_t(last)].size - colX(first),
                               rowH * rowsDown);
                // The span prints the text of its first column, even when that column lies on
                // another page.
                paintHeaderCell(r, s.col, hdrRow);
            }
            for (int i = cb.first; i <= cb.last; ++i) {
                if (covered[size_t(k * nCols + i - cb.first)])
                    continue;
                paintHeaderCell(QRectF(colX(i), y, m_cols[size_t(i)].size, rowH),
                                m_cols[size_t(i)].index, hdrRow);
            }
        }
    }

    if (nRows > 0 && nCols > 0) {
        // Row headers.
        if (m_rowHeaderWidth > 0) {
            for (int i = rb.first; i <= rb.last; ++i)
                paintHeaderCell(QRectF(0, rowY(i), m_rowHeaderWidth, m_rows[size_t(i)].size), 0,
                                m_rows[size_t(i)].index);
        }

        // Cells covered by spans or merged runs are painted with the cell
        // that starts them; everything breaks at the page's edges.
        std::vector<char> covered(size_t(nRows) * size_t(nCols), 0);
        auto cover = [&](int ri, int ci) -> char & {
            return covered[size_t(ri - rb.first) * size_t(nCols) + size_t(ci - cb.first)];
        };
        struct Block {
            int ri, ci, ri2, ci2, col, row;
        };
        std::vector<Block> blocks;
        const int firstRow = m_rows[size_t(rb.first)].index;
        const int lastRow = m_rows[size_t(rb.last)].index;
        for (const auto &s : model->spans()) {
            // Spans on header rows, and spans ending before this band or starting after it, are
            // skipped.
            if (s.row < 1 || s.row > lastRow || s.row + s.rows - 1 < firstRow)
                continue;
            int ci = -1, ci2 = -1, ri = -1, ri2 = -1;
            for (int i = cb.first; i <= cb.last; ++i) {
                const int c = m_cols[size_t(i)].index;
                if (c >= s.col && c < s.col + s.cols) {
                    if (ci < 0)
                        ci = i;
                    ci2 = i;
                }
            }
            if (ci < 0)
                continue;
            for (int i = rb.first; i <= rb.last; ++i) {
                const int r = m_rows[size_t(i)].index;
                if (r >= s.row && r < s.row + s.rows) {
                    if (ri < 0)
                        ri = i;
                    ri2 = i;
                } else if (r >= s.row + s.rows) {
                    break;
                }
            }
            if (ri < 0)
                continue;
            // The block is painted with the span's own top-left cell, so a span cut by a page edge
            // repeats its text on each piece.
            blocks.push_back({ri, ci, ri2, ci2, s.col, s.row});
            for (int a = ri; a <= ri2; ++a)
                for (int b = ci; b <= ci2; ++b)
                    cover(a, b) = 1;
        }
        for (int ci = cb.first; ci <= cb.last; ++ci) {
            const int col = m_cols[size_t(ci)].index;
            const int merge = g.ColMerge(col);
            if (merge == MergeNone)
                continue;
            // Two rows match when this column's texts are equal and, for a restricted merge, so
            // are those of each merging column to its left up to the first that does not merge; an
            // empty text never merges. With column 2 restricted beside merging column 1, rows (A,
            // x), (A, x), (B, x) merge x over the first two rows only.
            auto same = [&](int r1, int r2) {
                for (int c = col; c >= 1; --c) {
                    if (g.GetText(c, r1) != g.GetText(c, r2))
                        return false;
                    if (merge != MergeRestricted || c == 1 || g.ColMerge(c - 1) == MergeNone)
                        break;
                }
                return !g.GetText(col, r1).isEmpty();
            };
            for (int ri = rb.first; ri <= rb.last;) {
                int end = ri;
                // A run never starts on, or takes in, a cell that a span already covers.
                while (end + 1 <= rb.last && !cover(end + 1, ci) && !cover(ri, ci) &&
                       same(m_rows[size_t(end)].index, m_rows[size_t(end + 1)].index))
                    ++end;
                if (end > ri) {
                    blocks.push_back({ri, ci, end, ci, col, m_rows[size_t(ri)].index});
                    for (int a = ri; a <= end; ++a)
                        cover(a, ci) = 1;
                }
                ri = end + 1;
            }
        }

        auto paintCell = [&](const QRectF &r, int col, int row) {
            PrintLook &look = looks.at(col, row);
            const SpreadCellStyle &st = look.style;
            QColor fore = Qt::black;
            if (ps.color) {
                // Backgrounds print only in colour, and white ones are not filled.
                if (st.backColor.isValid() && st.backColor != Qt::white)
                    fill(r, st.backColor);
                if (st.foreColor.isValid())
                    fore = st.foreColor;
            }
            // A check box is ticked when the cell's text is "1"; button cells print no content,
            // only their grid lines.
            if (st.cellType == CellTypeCheckBox) {
                draws.push_back({r,
                                 &look,
                                 QString(),
                                 {},
                                 fore,
                                 g.GetText(col, row) == QLatin1String("1") ? 1 : 0});
            } else if (st.cellType != CellTypeButton) {
                QString text = g.DisplayText(col, row);
                if (!text.isEmpty()) {
                    // A negative number in a style with negRed prints red, in colour only.
                    if (ps.color && st.cellType == CellTypeNumber && st.negRed &&
                        text.startsWith(QLatin1Char('-')))
                        fore = Qt::red;
                    const Qt::Alignment align = alignmentOf(st, st.cellType == CellTypeNumber);
                    // A number prints whole or as "#", as the screen shows it.
                    const double room = r.width() - 2 * kCellPad;
                    text = FitCellText(text, st.cellType == CellTypeNumber,
                                       align.testFlag(Qt::AlignRight), st.multiLine, room,
                                       [&](const QString &t) { return look.width(t, room); });
                    draws.push_back({r, &look, std::move(text), align, fore, -1});
                }
            }
            gridRect(r);
        };

        // Blocks come first, then the uncovered cells row by row; here they only queue fills and
        // draws.
        for (const Block &b : blocks) {
            const QRectF r(colX(b.ci), rowY(b.ri),
                           colX(b.ci2) + m_cols[size_t(b.ci2)].size - colX(b.ci),
                           rowY(b.ri2) + m_rows[size_t(b.ri2)].size - rowY(b.ri));
            paintCell(r, b.col, b.row);
        }
        for (int ri = rb.first; ri <= rb.last; ++ri) {
            const int row = m_rows[size_t(ri)].index;
            const double y = rowY(ri);
            const double h = m_rows[size_t(ri)].size;
            for (int ci = cb.first; ci <= cb.last; ++ci) {
                if (cover(ri, ci))
                    continue;
                paintCell(QRectF(colX(ci), y, m_cols[size_t(ci)].size, h), m_cols[size_t(ci)].index,
                          row);
            }
        }
    }

    // Fills go first, then texts and boxes, then lines, so that no cell's background hides text or
    // lines belonging to another cell.
    for (const Fill &f : fills)
        painter.fillRect(f.rect, f.color);
    for (const Draw &d : draws) {
        if (d.check < 0) {
            drawText(d.rect, *d.look, d.text, d.align, d.fore);
            continue;
        }
        // The box is 60 units shorter than the cell and at most 180 (1/8 inch); a cell too low for
        // any box gets none.
        const double side = qMin(d.rect.height() - 60, 180.0);
        if (side <= 0)
            continue;
        QRectF box(0, 0, side, side);
        box.moveCenter(d.rect.center());
        setPen(d.fore);
        painter.drawRect(box);
        if (d.check == 1) {
            // The tick is two strokes, down to the lower middle and then up to the top right.
            painter.drawLine(QPointF(box.left() + side * 0.2, box.center().y()),
                             QPointF(box.left() + side * 0.45, box.bottom() - side * 0.2));
            painter.drawLine(QPointF(box.left() + side * 0.45, box.bottom() - side * 0.2),
                             QPointF(box.right() - side * 0.15, box.top() + side * 0.2));
        }
    }

    // The grid lines over the cells, in one go.
    const QRectF all(0, 0, x0 + width, y0 + height);
    // The outer top and left edges close the lines the cells left open.
    if (ps.gridLines) {
        lines.add(all.topLeft(), all.topRight());
        lines.add(all.topLeft(), all.bottomLeft());
        setPen(lineColor);
        lines.draw(painter);
    }
    // The border frames the whole printed area, headers included, and is always black.
    if (ps.border) {
        setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(all);
    }
}
