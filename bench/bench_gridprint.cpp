// Grid printing of a list of 20,000 rows x 15 columns with a merged first
// column: opening the preview, stepping to the last page and printing every
// page to PDF, each against a baseline measured in the same run (the PDF
// paired with a plain QPainter loop, minimum and median).

#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "platform/Fonts.h"
#include "platform/PrinterService.h"
#include "printing/cFpPreview.h"
#include "printing/FrmSPPrint_Preview.h"
#include "printing/GridPrintEngine.h"
#include "printing/modSpreadPrint.h"
#include "TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr int kRows = 20000;
constexpr int kCols = 15;
constexpr int kPairs = 3;

double minOf(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

class PdfPrinters : public PrinterService
{
public:
    QStringList printerNames() override { return {QStringLiteral("PDF 파일")}; }
    QString defaultPrinterName() override { return QStringLiteral("PDF 파일"); }
};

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
    grid.SetReDraw(false);
    grid.SetMaxCols(kCols);
    grid.SetMaxRows(kRows);
    for (int c = 1; c <= kCols; ++c)
        grid.SetText(c, 0, QStringLiteral("항목%1").arg(c));
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            grid.SetText(c, r, cellText(r, c));
    grid.SetColMerge(1, MergeAlways);
    grid.SetReDraw(true);
    return t.nsecsElapsed();
}

// The reference of the last figure: a plain QPainter loop drawing the same
// texts and cell rectangles, page by page, to a PDF.
qint64 plainPdf(const QString &file, int rowsPerPage, const QFont &font, double rowH,
                const std::vector<double> &colW)
{
    QElapsedTimer t;
    t.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setFullPage(true);
    QPainter p(&printer);
    const double scale = printer.resolution() / 1440.0;
    p.scale(scale, scale);
    QFont f = font;
    f.setPixelSize(qRound(font.pointSizeF() * 20));
    p.setFont(f);
    for (int first = 1; first <= kRows; first += rowsPerPage) {
        if (first > 1)
            printer.newPage();
        double y = 720;
        for (int r = first; r < first + rowsPerPage && r <= kRows; ++r) {
            double x = 432;
            for (int c = 1; c <= kCols; ++c) {
                const QRectF rect(x, y, colW[size_t(c)], rowH);
                p.drawRect(rect);
                p.drawText(rect.adjusted(30, 0, -30, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           cellText(r, c));
                x += colW[size_t(c)];
            }
            y += rowH;
        }
    }
    p.end();
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    TestEnv env;
    PdfPrinters printers;
    SetPrinterService(&printers);
    g_sCompanyName = QStringLiteral("가스나라 상사");
    cFpPreview preview;
    preview.SetAppName(QStringLiteral("FlamoraII"));

    QWidget window;
    window.resize(1000, 700);
    auto *grid = new SpreadGrid(&window);
    grid->resize(1000, 700);
    window.show();
    const qint64 fillNs = fill(*grid);

    qint64 firstPageNs = 0, lastPageNs = 0;
    int pages = 0, painted = 0;
    QElapsedTimer t;
    auto *watch = new QTimer(&window);
    watch->setInterval(0);
    QObject::connect(watch, &QTimer::timeout, [&] {
        FrmSPPrint_Preview *p = FrmSPPrint_Preview::current();
        if (!p || !p->isVisible())
            return;
        watch->stop();
        p->preview()->viewport()->grab();
        firstPageNs = t.nsecsElapsed();
        pages = p->preview()->pageCount();
        QElapsedTimer step;
        step.start();
        p->preview()->setCurrentPage(pages);
        p->preview()->viewport()->grab();
        lastPageNs = step.nsecsElapsed();
        painted = p->preview()->pagesPainted();
        p->close();
    });
    watch->start();
    t.start();
    preview.SpreadPreview(grid, QStringLiteral("FrmBench"), QStringLiteral("판매처관리"),
                          g_sCompanyName, QString(), 1, 0.3, 0.2, 0.5, 0.5, false, 1, QString(),
                          false);

    // Printing every page to PDF through the grid print, against the plain loop.
    const QString pdf = QDir(env.appPath()).filePath(QStringLiteral("grid.pdf"));
    const QString plain = QDir(env.appPath()).filePath(QStringLiteral("plain.pdf"));
    GridPrintEngine engine(grid);
    engine.layout();
    const int rowsPerPage =
        engine.NextPageBreakRow(engine.FirstPageBreakRow()) - engine.FirstPageBreakRow();
    const double dpiX = grid->logicalDpiX(), dpiY = grid->logicalDpiY();
    std::vector<double> colW(kCols + 1);
    for (int c = 1; c <= kCols; ++c)
        colW[size_t(c)] = grid->ColWidthToPixels(grid->ColWidth(c)) * 1440 / dpiX;
    const double rowH = grid->RowHeightToPixels(grid->RowHeight(1)) * 1440 / dpiY;
    // Paired: the plain loop, then the grid print, a few times over.
    std::vector<double> plainMs, printMs;
    bool ok = true;
    for (int i = 0; i < kPairs; ++i) {
        plainMs.push_back(plainPdf(plain, rowsPerPage, grid->CellStyleAt(2, 2).font, rowH, colW) /
                          1e6);
        env.prompt.files.enqueue(pdf);
        QElapsedTimer printT;
        printT.start();
        ok = preview.SpreadPreview(grid, QStringLiteral("FrmBench"), QStringLiteral("판매처관리"),
                                   g_sCompanyName, QString(), 1, 0.3, 0.2, 0.5, 0.5, false, 1,
                                   QString(), true) &&
             ok;
        printMs.push_back(printT.nsecsElapsed() / 1e6);
    }
    std::vector<double> ratios;
    for (int i = 0; i < kPairs; ++i)
        ratios.push_back(printMs[size_t(i)] / plainMs[size_t(i)]);

    std::printf("grid %d rows x %d cols, merged first column, %d pages (%d rows a page)\n", kRows,
                kCols, pages, rowsPerPage);
    std::printf("fill grid (reference):        %8.1f ms\n", fillNs / 1e6);
    std::printf("preview to first page:        %8.1f ms  ratio %.2f (target <= 1)\n",
                firstPageNs / 1e6, double(firstPageNs) / double(fillNs));
    std::printf(
        "step to last page:            %8.1f ms  ratio %.3f (target <= 0.2), pages painted %d\n",
        lastPageNs / 1e6, double(lastPageNs) / double(fillNs), painted);
    std::printf("plain QPainter PDF (reference), %d runs: min %.1f / median %.1f ms\n", kPairs,
                minOf(plainMs), medianOf(plainMs));
    std::printf("print all pages to PDF, paired: min %.1f / median %.1f ms, ratio of minima "
                "%.2f, median ratio %.2f (target <= 1.5)%s\n",
                minOf(printMs), medianOf(printMs), minOf(printMs) / minOf(plainMs),
                medianOf(ratios), ok ? "" : "  FAILED");
    SetPrinterService(nullptr);
    return ok ? 0 : 1;
}
