// Grid printing of a list of 20,000 rows x 15 columns with a merged first
// column: opening the preview and stepping to the last page (against filling
// the grid), and printing every page to PDF paired with a plain QPainter loop
// on a QPdfWriter drawing the same texts on the same pages (pairs
// interleaved; minimum and median of the pair ratios).

#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "platform/Fonts.h"
#include "platform/MemoryRetention.h"
#include "platform/PrinterService.h"
#include "printing/cFpPreview.h"
#include "printing/FrmSPPrint_Preview.h"
#include "printing/GridPrintEngine.h"
#include "printing/HeaderFooterCode.h"
#include "printing/modSpreadPrint.h"
#include "TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Rows and columns of the list; row 0 and column 0 of the grid are its headers.
constexpr int kRows = 20000;
constexpr int kCols = 15;
// An odd count, so medianOf takes the middle ratio instead of averaging two of them.
constexpr int kPairs = 5;

// The vector must not be empty; every caller passes one entry per pair.
double minOf(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// Taken by value, so sorting leaves the caller's vector in its order. For {3, 1, 2, 4} the sorted
// middle pair is 2 and 3, giving 2.5.
double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Reports a single printer name and makes it the default, so the preview and print find exactly
// one printer.
class PdfPrinters : public PrinterService
{
public:
    QStringList printerNames() override { return {QStringLiteral("PDF 파일")}; }
    QString defaultPrinterName() override { return QStringLiteral("PDF 파일"); }
};

// Column 1 changes every nine rows: rows 1–9 get group 1 and rows 10–18 group 2, which gives the
// merged column runs of nine. Columns 2–5 carry (r*31+c)%977; for row 1, column 2 that is 33.
// Columns 6–15 are numbers; for row 1, column 6 that is (7919+628374)%5000000 = 636293.
QString cellText(int r, int c)
{
    if (c == 1)
        return QStringLiteral("그룹%1").arg((r - 1) / 9 + 1);
    if (c <= 5)
        return QStringLiteral("가스상회%1").arg((r * 31 + c) % 977);
    return QString::number((r * 7919 + c * 104729) % 5000000);
}

// The reference of the first two figures: filling the list's grid.
qint64 fill(SpreadGrid &grid)
{
    QElapsedTimer t;
    t.start();
    // Redraw stays off for the whole fill and is switched back on at the end, so the reference
    // includes that final switch.
    grid.SetReDraw(false);
    grid.SetMaxCols(kCols);
    grid.SetMaxRows(kRows);
    for (int c = 1; c <= kCols; ++c)
        grid.SetText(c, 0, QStringLiteral("항목%1").arg(c));
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            grid.SetText(c, r, cellText(r, c));
    // The merge is set after all texts are in, so it sees the finished column.
    grid.SetColMerge(1, MergeAlways);
    grid.SetReDraw(true);
    return t.nsecsElapsed();
}

// The baseline of the last figure: a plain QPainter loop on a QPdfWriter that
// draws the same texts on the same pages as the grid print. Everything it
// draws is made before the timing: the texts, the page and column breaks the
// program chose, the runs of the merged first column; the loop only places
// and draws them (one line per row and column edge, text at its baseline,
// measured only where it is centred).
class PlainGridPdf
{
public:
    // Everything is converted to twips (1440 per inch), which matches the units of the engine's
    // page size. A 96-pixel column at 96 dpi becomes 1440, one inch.
    PlainGridPdf(SpreadGrid &grid, const GridPrintEngine &engine)
    {
        const SpreadPrintSettings &ps = grid.PrintSettings();
        const double dpiX = grid.logicalDpiX(), dpiY = grid.logicalDpiY();
        auto colWidth = [&](int c) {
            return grid.ColWidthToPixels(grid.ColWidth(c)) * 1440 / dpiX;
        };
        auto rowHeight = [&](int r) {
            return grid.RowHeightToPixels(grid.RowHeight(r)) * 1440 / dpiY;
        };
        m_page = engine.pageSize();
        // Lines use the grid colour only when the print settings ask for colour and the grid has a
        // valid colour; otherwise they are black.
        m_lineColor = ps.color && grid.GridColor().isValid() ? grid.GridColor() : Qt::black;
        m_left = ps.marginLeft;
        m_rowHeaderW = colWidth(0);
        m_headerH = rowHeight(0);
        // A zero placeholder at index 0 lets m_colW and m_rowH be indexed directly by column and
        // row number.
        m_colW.push_back(0);
        for (int c = 1; c <= kCols; ++c)
            m_colW.push_back(colWidth(c));
        m_rowH.push_back(0);
        for (int r = 1; r <= kRows; ++r)
            m_rowH.push_back(rowHeight(r));

        // The header lines as the print settings compose them (the same on
        // every page of this list: no page number).
        const QList<HeaderFooterCode::Line> header = HeaderFooterCode::Parse(ps.header);
        double y = ps.marginTop;
        const double right = m_page.width() - ps.marginRight;
        // Each header line is as tall as the largest ascent plus the largest descent among its
        // runs. A line without runs takes its height from its end font.
        for (const HeaderFooterCode::Line &line : header) {
            double ascent = 0, descent = 0;
            bool any = false;
            for (const auto &part : line.parts)
                for (const HeaderFooterCode::Run &run : part) {
                    const QFontMetricsF fm(HeaderFooterCode::PaintFont(run.font));
                    ascent = std::max(ascent, fm.ascent());
                    descent = std::max(descent, fm.descent());
                    any = true;
                }
            if (!any) {
                const QFontMetricsF fm(HeaderFooterCode::PaintFont(line.endFont));
                ascent = fm.ascent();
                descent = fm.descent();
            }
            // Parts 0, 1 and 2 are laid out left, centred and right. With m_left 720, right 11520
            // and a centre part 1000 wide, the centre part starts at (720+11520-1000)/2 = 5620.
            for (int p = 0; p < 3; ++p) {
                double w = 0;
                for (const HeaderFooterCode::Run &run : line.parts[p])
                    w += QFontMetricsF(HeaderFooterCode::PaintFont(run.font))
                             .horizontalAdvance(run.text);
                double x = p == 0 ? m_left : p == 1 ? (m_left + right - w) / 2 : right - w;
                for (const HeaderFooterCode::Run &run : line.parts[p]) {
                    const QFont f = HeaderFooterCode::PaintFont(run.font);
                    m_headerTexts.push_back({QPointF(x, y + ascent), run.text, f});
                    x += QFontMetricsF(f).horizontalAdvance(run.text);
                }
            }
            y += ascent + descent;
        }
        // Cells start below the last header line.
        m_top = y;

        m_font = grid.CellStyleAt(2, 2).font;
        // Pixel size is set in twips (20 per point), because print() scales the painter to one
        // unit per twip. A 9-point font becomes 180.
        m_font.setPixelSize(qRound(m_font.pointSizeF() * 20));
        m_headerFont = grid.CellStyleAt(1, SpreadGrid::SpreadHeader).font;
        m_headerFont.setPixelSize(qRound(m_headerFont.pointSizeF() * 20));

        for (int c = 1; c <= kCols; ++c)
            m_colTexts.push_back(grid.DisplayText(c, SpreadGrid::SpreadHeader));
        // A flat row-major table with kCols+1 entries per row; column 0 holds the row numbers. Row
        // 2, column 3 sits at 2*16+3 = 35.
        m_texts.resize(size_t(kRows + 1) * (kCols + 1));
        for (int r = 1; r <= kRows; ++r) {
            m_texts[size_t(r) * (kCols + 1)] = grid.DisplayText(0, r);
            for (int c = 1; c <= kCols; ++c)
                m_texts[size_t(r) * (kCols + 1) + size_t(c)] = grid.DisplayText(c, r);
        }

        // Column bands as wide as the page takes, row bands from the
        // program's page breaks; pages run down, then across.
        const double bandW = m_page.width() - ps.marginLeft - ps.marginRight - m_rowHeaderW;
        std::vector<std::pair<int, int>> colBands, rowBands;
        // Greedy banding: columns are added while their sum fits. A band always starts with its
        // first column unchecked, so a column wider than the page still gets a band of its own.
        for (int c = 1; c <= kCols;) {
            int last = c;
            double w = m_colW[size_t(c)];
            while (last < kCols && w + m_colW[size_t(last + 1)] <= bandW)
                w += m_colW[size_t(++last)];
            colBands.push_back({c, last});
            c = last + 1;
        }
        int first = 1;
        // A break value is the first row of the next page, and a value of 0 or less ends the list
        // at kRows. If the first break is 51, the first band is rows 1–50 and the next break is
        // asked for from row 51.
        for (int next = engine.FirstPageBreakRow(); first <= kRows;
             next = engine.NextPageBreakRow(first)) {
            const int last = next > 0 ? next - 1 : kRows;
            rowBands.push_back({first, last});
            first = last + 1;
        }
        for (const auto &cb : colBands)
            for (const auto &rb : rowBands) {
                Page page{rb.first, rb.second, cb.first, cb.second, {}};
                // Runs of equal texts in the merged first column, broken at
                // the page's top.
                if (cb.first == 1)
                    for (int r = rb.first; r <= rb.second;) {
                        int end = r;
                        while (end < rb.second && text(1, end + 1) == text(1, r))
                            ++end;
                        page.runs.push_back({r, end});
                        r = end + 1;
                    }
                m_pages.push_back(std::move(page));
            }
    }

    // main compares this with the engine's page count to check that both sides print the same
    // number of pages.
    int pageCount() const { return int(m_pages.size()); }

    // The timing includes creating the writer and ending the painter, so writing the PDF file is
    // counted.
    double print(const QString &file) const
    {
        QElapsedTimer t;
        t.start();
        QPdfWriter writer(file);
        writer.setPageLayout(QPageLayout(QPageSize(m_page / 1440, QPageSize::Inch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter p(&writer);
        // After this scale one painter unit is one twip; at 1200 dpi the factor is 1200/1440 ≈
        // 0.833.
        p.scale(writer.resolution() / 1440.0, writer.resolution() / 1440.0);
        const QFontMetricsF fm(m_font), hfm(m_headerFont);
        // Left inset of cell texts, in twips.
        const double pad = 30;
        // Reused on every page so its storage is allocated once.
        std::vector<QLineF> lines;
        bool firstPage = true;
        for (const Page &page : m_pages) {
            // The writer starts with one page, so a new page is added before every page except the
            // first.
            if (!firstPage)
                writer.newPage();
            firstPage = false;
            p.setPen(Qt::black);
            for (const HeaderText &h : m_headerTexts) {
                p.setFont(h.font);
                p.drawText(h.at, h.text);
            }
            const double x0 = m_left, y0 = m_top;
            double width = m_rowHeaderW, height = m_headerH;
            for (int c = page.col1; c <= page.col2; ++c)
                width += m_colW[size_t(c)];
            for (int r = page.row1; r <= page.row2; ++r)
                height += m_rowH[size_t(r)];
            const double cellX = x0 + m_rowHeaderW, cellY = y0 + m_headerH;
            p.fillRect(QRectF(x0, y0, width, m_headerH), kShade);
            p.fillRect(QRectF(x0, cellY, m_rowHeaderW, height - m_headerH), kShade);

            // Grid lines: one per column edge, one per row edge (starting
            // past the merged column inside a run).
            lines.clear();
            // The top edge, the line under the column headers, the edge after the row numbers, and
            // then the right edge of each column.
            lines.push_back({x0, y0, x0 + width, y0});
            lines.push_back({x0, cellY, x0 + width, cellY});
            double x = cellX;
            lines.push_back({x, y0, x, y0 + height});
            for (int c = page.col1; c <= page.col2; ++c) {
                x += m_colW[size_t(c)];
                lines.push_back({x, y0, x, y0 + height});
            }
            auto run = page.runs.begin();
            double y = cellY;
            for (int r = page.row1; r <= page.row2; ++r) {
                y += m_rowH[size_t(r)];
                bool inside = false;
                if (run != page.runs.end()) {
                    // A row edge inside a run, that is any row of the run but its last, starts
                    // past the first column so the merged cell has no inner lines. For the run
                    // 1–9, rows 1–8 are inside; row 9 gets a full line and the iterator moves to
                    // the next run.
                    inside = r < run->second;
                    if (r == run->second)
                        ++run;
                }
                lines.push_back(
                    {inside ? cellX + m_colW[size_t(page.col1)] : x0, y, x0 + width, y});
            }
            // A zero-width pen in Qt is cosmetic, one device pixel wide whatever the scale.
            p.setPen(QPen(m_lineColor, 0));
            p.drawLines(lines.data(), int(lines.size()));
            p.setPen(QPen(Qt::black, 0));
            p.setBrush(Qt::NoBrush);
            // The border is drawn last, in black, over the grid lines.
            p.drawRect(QRectF(x0, y0, width, height));

            // Column headers and row numbers, centred.
            p.setPen(Qt::black);
            p.setFont(m_headerFont);
            // Centres the font's box in the header row: the top, plus half the spare height, plus
            // the ascent.
            const double headerBase = y0 + (m_headerH - hfm.height()) / 2 + hfm.ascent();
            x = cellX;
            for (int c = page.col1; c <= page.col2; ++c) {
                const QString &s = m_colTexts[size_t(c - 1)];
                p.drawText(
                    QPointF(x + (m_colW[size_t(c)] - hfm.horizontalAdvance(s)) / 2, headerBase), s);
                x += m_colW[size_t(c)];
            }
            p.setFont(m_font);
            // The baseline is a row's middle minus rise, which centres the font's box on the row.
            // With height 240 and ascent 190, rise is -70, so the baseline sits 70 below the
            // middle.
            const double rise = (fm.height()) / 2 - fm.ascent();
            y = cellY;
            for (int r = page.row1; r <= page.row2; ++r) {
                const QString &s = text(0, r);
                p.drawText(QPointF(x0 + (m_rowHeaderW - fm.horizontalAdvance(s)) / 2,
                                   y + m_rowH[size_t(r)] / 2 - rise),
                           s);
                y += m_rowH[size_t(r)];
            }

            // The merged runs, then the cells row by row, left-aligned.
            const int from = page.col1 == 1 ? 2 : page.col1;
            y = cellY;
            // Runs cover the page's rows one after another with no gaps, so adding up their
            // heights keeps y on each run's top.
            for (const auto &[r1, r2] : page.runs) {
                double h = 0;
                for (int r = r1; r <= r2; ++r)
                    h += m_rowH[size_t(r)];
                p.drawText(QPointF(cellX + pad, y + h / 2 - rise), text(1, r1));
                y += h;
            }
            y = cellY;
            for (int r = page.row1; r <= page.row2; ++r) {
                const double base = y + m_rowH[size_t(r)] / 2 - rise;
                x = cellX;
                for (int c = page.col1; c < from; ++c)
                    x += m_colW[size_t(c)];
                for (int c = from; c <= page.col2; ++c) {
                    p.drawText(QPointF(x + pad, base), text(c, r));
                    x += m_colW[size_t(c)];
                }
                y += m_rowH[size_t(r)];
            }
        }
        // Ending the painter finishes the PDF before the clock is read.
        p.end();
        return t.nsecsElapsed() / 1e6;
    }

private:
    // A header run placed once in the constructor and drawn unchanged on every page.
    struct HeaderText {
        QPointF at;
        QString text;
        QFont font;
    };
    // Inclusive row and column ranges; runs stays empty unless col1 is 1.
    struct Page {
        int row1, row2, col1, col2;
        std::vector<std::pair<int, int>> runs;
    };
    // Takes the column first and the row second, the same order as the grid's DisplayText.
    const QString &text(int c, int r) const { return m_texts[size_t(r) * (kCols + 1) + size_t(c)]; }
    static inline const QColor kShade{216, 216, 216};

    QSizeF m_page;
    QColor m_lineColor;
    double m_left = 0, m_top = 0, m_rowHeaderW = 0, m_headerH = 0;
    std::vector<double> m_colW, m_rowH;
    std::vector<HeaderText> m_headerTexts;
    QFont m_font, m_headerFont;
    QStringList m_colTexts;
    std::vector<QString> m_texts;
    std::vector<Page> m_pages;
};

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, which is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program keeps freed memory for the next job; so does the bench.
    KeepFreedMemory();
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    TestEnv env;
    PdfPrinters printers;
    // The service is cleared at the end, before printers goes out of scope.
    SetPrinterService(&printers);
    g_sCompanyName = QStringLiteral("가스나라 상사");
    cFpPreview preview;
    preview.SetAppName(QStringLiteral("FlamoraII"));

    QWidget window;
    window.resize(1000, 700);
    auto *grid = new SpreadGrid(&window);
    grid->resize(1000, 700);
    window.show();
    // The fill is timed once, and it is the reference for both preview ratios.
    const qint64 fillNs = fill(*grid);

    qint64 firstPageNs = 0, lastPageNs = 0;
    int pages = 0, painted = 0;
    QElapsedTimer t;
    // No event loop runs in main, so this zero-interval timer fires only while SpreadPreview runs
    // one. It polls until the preview window is visible.
    auto *watch = new QTimer(&window);
    watch->setInterval(0);
    QObject::connect(watch, &QTimer::timeout, [&] {
        FrmSPPrint_Preview *p = FrmSPPrint_Preview::current();
        if (!p || !p->isVisible())
            return;
        watch->stop();
        // Grabbing forces the viewport to paint, so the first-page time includes rendering it.
        p->preview()->viewport()->grab();
        firstPageNs = t.nsecsElapsed();
        pages = p->preview()->pageCount();
        QElapsedTimer step;
        step.start();
        // Only the step to the last page and its paint are timed, measured from step rather than
        // t.
        p->preview()->setCurrentPage(pages);
        p->preview()->viewport()->grab();
        lastPageNs = step.nsecsElapsed();
        painted = p->preview()->pagesPainted();
        // Closing the window lets SpreadPreview return.
        p->close();
    });
    watch->start();
    t.start();
    // The same call as printOurs except for the last argument, false here.
    preview.SpreadPreview(grid, QStringLiteral("FrmBench"), QStringLiteral("판매처관리"),
                          g_sCompanyName, QString(), 1, 0.3, 0.2, 0.5, 0.5, false, 1, QString(),
                          false);

    // Printing every page to PDF through the grid print, against the plain
    // loop; the pairs alternate which side runs first.
    const QString pdf = QDir(env.appPath()).filePath(QStringLiteral("grid.pdf"));
    const QString plain = QDir(env.appPath()).filePath(QStringLiteral("plain.pdf"));
    // The same settings the preview applies, so this engine lays out the same pages as the print.
    ApplyPrintSettings(grid, QStringLiteral("판매처관리"), g_sCompanyName, QString(), 1, 0.3, 0.2,
                       0.5, 0.5, false, QString());
    GridPrintEngine engine(grid);
    engine.setPaperSize(GridPaperSize());
    engine.layout();
    // The span of the first page only; for breaks at 51 and 101 it is 50. It is only reported.
    const int rowsPerPage =
        engine.NextPageBreakRow(engine.FirstPageBreakRow()) - engine.FirstPageBreakRow();
    // Built before any timing, so its preparation is left out of the plain figures.
    const PlainGridPdf baseline(*grid, engine);
    bool ok = baseline.pageCount() == engine.pageCount();
    auto printOurs = [&] {
        // One path is queued for each print.
        env.prompt.files.enqueue(pdf);
        QElapsedTimer printT;
        printT.start();
        ok = preview.SpreadPreview(grid, QStringLiteral("FrmBench"), QStringLiteral("판매처관리"),
                                   g_sCompanyName, QString(), 1, 0.3, 0.2, 0.5, 0.5, false, 1,
                                   QString(), true) &&
             ok;
        return printT.nsecsElapsed() / 1e6;
    };
    std::vector<double> plainMs, printMs, ratios;
    for (int i = 0; i < kPairs; ++i) {
        double base = 0, ours = 0;
        // Even pairs run the plain loop first and odd pairs run the program first, so neither side
        // always runs second.
        if (i % 2 == 0) {
            base = baseline.print(plain);
            ours = printOurs();
        } else {
            ours = printOurs();
            base = baseline.print(plain);
        }
        plainMs.push_back(base);
        printMs.push_back(ours);
        // The ratio is taken within each pair; its minimum and median are what the last line
        // reports.
        ratios.push_back(ours / base);
    }
    if (const QByteArray keep = qgetenv("FLAMORA_BENCH_KEEP"); !keep.isEmpty()) {
        const QDir dir(QString::fromLocal8Bit(keep));
        // The old copies are removed first because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(dir.filePath(QStringLiteral("grid.pdf")));
        QFile::remove(dir.filePath(QStringLiteral("plain.pdf")));
        QFile::copy(pdf, dir.filePath(QStringLiteral("grid.pdf")));
        QFile::copy(plain, dir.filePath(QStringLiteral("plain.pdf")));
    }

    std::printf("grid %d rows x %d cols, merged first column, %d pages (%d rows a page)\n", kRows,
                kCols, pages, rowsPerPage);
    std::printf("fill grid (reference):        %8.1f ms\n", fillNs / 1e6);
    // Both preview figures are divided by the fill time.
    std::printf("preview to first page:        %8.1f ms  ratio %.2f (target <= 1)\n",
                firstPageNs / 1e6, double(firstPageNs) / double(fillNs));
    std::printf(
        "step to last page:            %8.1f ms  ratio %.3f (target <= 0.2), pages painted %d\n",
        lastPageNs / 1e6, double(lastPageNs) / double(fillNs), painted);
    std::printf("print all %d pages to PDF: program %.1f / %.1f ms, plain QPainter loop on a "
                "QPdfWriter %.1f / %.1f ms (min / median of %d pairs)\n",
                engine.pageCount(), minOf(printMs), medianOf(printMs), minOf(plainMs),
                medianOf(plainMs), kPairs);
    std::printf(
        "print all pages to PDF, ratio of pairs: min %.2f / median %.2f (target <= 1.5)%s\n",
        minOf(ratios), medianOf(ratios), ok ? "" : "  FAILED");
    SetPrinterService(nullptr);
    // The exit code is 1 if the page counts differ or any print call failed.
    return ok ? 0 : 1;
}
