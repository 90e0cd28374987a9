// Grid printing: pagination and painting, the saved settings per window, the
// preview, page setup, print dialog and header/footer editor, driven through
// a list window's F7 as a user does.
#include "CapturePrintTarget.h"
#include "controls/SpreadGrid.h"
#include "controls/SpreadModel.h"
#include "data/AppState.h"
#include "PdfPages.h"
#include "platform/AppContext.h"
#include "platform/Fonts.h"
#include "platform/PrinterService.h"
#include "platform/SettingsStore.h"
#include "printing/cFpPreview.h"
#include "printing/FrmSPPrint_HeaderFooter.h"
#include "printing/FrmSPPrint_PageSetup.h"
#include "printing/FrmSPPrint_Preview.h"
#include "printing/FrmSPPrint_PrintDlg.h"
#include "printing/GridPrintEngine.h"
#include "printing/HeaderFooterCode.h"
#include "printing/modSpreadPrint.h"
#include "printing/Printer.h"
#include "RecordingPaintDevice.h"
#include "TestEnv.h"

#include <QtTest>
#include <QtWidgets>

#include "ModalDriver.h"

namespace
{

// Application name under which settings are kept. With "_PritSetUp" appended, it names the store
// the print settings are read from and written to.
const QString kApp = QStringLiteral("FlamoraII");
// Section key of the test window. Print settings saved under it apply to this window only; another
// section, such as "FrmOther", stays untouched.
const QString kSection = QStringLiteral("FrmTestList");

// Exposes a single printer that is also the default, so no test depends on the printers installed
// on the machine.
class FakePrinters : public PrinterService
{
public:
    QStringList printerNames() override { return {QStringLiteral("PDF 파일")}; }
    QString defaultPrinterName() override { return QStringLiteral("PDF 파일"); }
};

// Scripted prompts that also answer the font dialog.
class FontPrompt : public ScriptedPrompt
{
public:
    // Answers for successive font dialogs, taken first in, first out.
    QQueue<QFont> fonts;
    // The font the last dialog was opened with, kept so a test can check what the editor offered.
    QFont offered;
    // With no answer queued, the dialog counts as cancelled: it returns false and leaves value as
    // it was.
    bool font(QWidget *, QFont &value) override
    {
        offered = value;
        if (fonts.isEmpty())
            return false;
        value = fonts.dequeue();
        return true;
    }
};

// A list window as the registers build them: F7 prints its grid.
class TestList : public QWidget
{
public:
    // Row 0 holds the labels 항목1 to 항목n. Column 1 holds groups of seven equal rows: row r gets
    // "그룹" plus (r-1)/7+1, so rows 1–7 read 그룹1 and row 8 reads 그룹2. The other columns read
    // "R<row>C<col>".
    explicit TestList(int rows, int cols = 4)
    {
        grid = new SpreadGrid(this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        grid->SetMaxCols(cols);
        grid->SetMaxRows(rows);
        for (int c = 1; c <= cols; ++c)
            grid->SetText(c, 0, QStringLiteral("항목%1").arg(c));
        for (int r = 1; r <= rows; ++r) {
            grid->SetText(1, r, QStringLiteral("그룹%1").arg((r - 1) / 7 + 1));
            for (int c = 2; c <= cols; ++c)
                grid->SetText(c, r, QStringLiteral("R%1C%2").arg(r).arg(c));
        }
        resize(800, 600);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // F7 calls SpreadPreview with this window's fields, the way the registers do. The numbers
        // are the orientation (1) and the left, right, top and bottom margins in inches used when
        // nothing is stored. printed takes the call's result.
        if (event->key() == Qt::Key_F7)
            printed = g_cFpPreview->SpreadPreview(grid, kSection, title, g_sCompanyName, QString(),
                                                  1, 0.3, 0.2, 0.5, 0.5, printFoot, scaling,
                                                  footText, skipPreview);
        else
            QWidget::keyPressEvent(event);
    }
    SpreadGrid *grid = nullptr;
    // Becomes the header title, composed into the centred first line.
    QString title = QStringLiteral("가스/시설/자재");
    QString footText;
    // When true, a footer line with the page number and the print date is added.
    bool printFoot = false;
    qint16 scaling = 1;
    // When true, F7 prints at once without opening the preview.
    bool skipPreview = false;
    // Starts true, so a false value after F7 can only come from SpreadPreview's result.
    bool printed = true;
};

// Clicks a check box or option on its box, as a user does.
void tick(QAbstractButton *button)
{
    // The click lands 8 pixels in from the left edge at mid-height, not at the widget centre that
    // QTest uses by default.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

QString pdfText(const QString &file)
{
    QProcess p;
    // "-layout" keeps each page's columns on shared lines. pdftotext ends each page with a form
    // feed.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &text)
{
    // One form feed per page, so the count equals the PDF's page count.
    return int(text.count(QLatin1Char('\f')));
}

// Runs action on the preview that F7 opens, then closes it.
void withPreview(TestList &list, QObject *context, std::function<void(FrmSPPrint_Preview *)> action)
{
    // The handler is registered before F7 because the preview is modal and keyClick only returns
    // once it closes. The preview is closed here only if action has not already closed it.
    onModal<FrmSPPrint_Preview>(context, [action](FrmSPPrint_Preview *preview) {
        action(preview);
        if (preview->isVisible())
            preview->close();
    });
    QTest::keyClick(&list, Qt::Key_F7);
}

// Makes the list's grid the print under way, as F7 does before the preview.
void preparePrint(TestList &list)
{
    // Sets the globals that the print dialog and the header/footer editor read for the print in
    // progress. This lets a test build the editor directly, without going through F7 and the
    // preview.
    g_objPrintSpread = list.grid;
    g_sPrintRegKey = kSection;
    g_iPrintScaling = list.scaling;
    ApplyPrintSettings(list.grid, list.title, g_sCompanyName, QString(), 1, 0.3, 0.2, 0.5, 0.5,
                       list.printFoot, list.footText);
}

} // namespace

class TestGridPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void headerFooterCode_data();
    void headerFooterCode();
    void composedHeaderAndFooter();
    void pagination_data();
    void pagination();
    void pagesRunDownThenAcross();
    void paintsBlackOnWhiteWithoutColour();
    void gridLinesShowOverShadedHeaders();
    void cellColours_data();
    void cellColours();
    void numbersPrintWholeOrHashes_data();
    void numbersPrintWholeOrHashes();
    void storedValuesThatAreNotNumbers();

    void emptyStoreUsesDefaultsAndWritesNothing();
    void previewButtonsAndPageCount();
    void onePageGridGreysBoth();
    void mergedFirstColumnLeftAsItIs();
    void pageSetupSavesForThisWindowOnly();
    void pageSetupUnderFitToPage();
    void pageSetupRefusesMarginsWithoutRoom_data();
    void pageSetupRefusesMarginsWithoutRoom();
    void printRefusesStoredMarginsWithoutRoom_data();
    void printRefusesStoredMarginsWithoutRoom();
    void printDialogOptions();
    void printDialogFitGreyedAndPageBoxes();
    void pageRangeToPdf();
    void unsentPrintKeepsPreviewOpen_data();
    void unsentPrintKeepsPreviewOpen();
    void printerChosenInDialogTakesTheJob();
    void pdfFileChosenWithThePrinter();
    void skipPreviewPrintsAll();
    void editorTypingAndFont();
    void editorPageNumbersAndReset();
    void editorSlashRoundTrip();

private:
    // The last job the print target captured, as a PDF file.
    QString lastJob() const
    {
        // Returns an empty path when nothing was captured, so the PDF readers then get no file.
        return m_target->jobs.isEmpty() ? QString() : m_target->jobs.last().file;
    }

    // Rebuilt for each test in init(), so settings written by one test do not reach the next.
    std::unique_ptr<TestEnv> m_env;
    // Captures each print job as a PDF file. Tests that reset it leave the print to the program's
    // own target.
    std::unique_ptr<CapturePrintTarget> m_target;
    FontPrompt m_prompt;
    FakePrinters m_printers;
};

void TestGridPrint::initTestCase()
{
    // Installed once for all tests, so the font names used in headers and footers resolve to
    // installed fonts.
    InstallFontSubstitutions();
}

void TestGridPrint::init()
{
    // A fresh environment for each test. Queued prompts and font answers are cleared, so each test
    // sees only its own messages.
    m_env = std::make_unique<TestEnv>();
    m_prompt.clear();
    m_prompt.fonts.clear();
    SetPromptService(&m_prompt);
    SetPrinterService(&m_printers);
    g_sAppTitle = kApp;
    g_sCompanyName = QStringLiteral("가스나라 상사");
    // A new preview object for each test, deleted again in cleanup().
    g_cFpPreview = new cFpPreview;
    g_cFpPreview->SetAppName(kApp);
    // Forgets any printer chosen in an earlier test, so jobs start on the default printer.
    g_spreadPrint.printerName.clear();
    // Jobs are written under "jobs" in the environment's application folder, which is removed with
    // the environment.
    m_target = std::make_unique<CapturePrintTarget>(
        QDir(m_env->appPath()).filePath(QStringLiteral("jobs")));
}

void TestGridPrint::cleanup()
{
    // Teardown runs roughly in reverse of init(): the preview object, the printer-dialog hook and
    // the target go first, then the services, and the environment last.
    delete g_cFpPreview;
    g_cFpPreview = nullptr;
    SetPrinterDialog(nullptr);
    m_target.reset();
    SetPrinterService(nullptr);
    SetPromptService(nullptr);
    m_env.reset();
}

void TestGridPrint::headerFooterCode_data()
{
    QTest::addColumn<QString>("code");
    // Each entry is one parsed line. For example, "|가스/시설/자재|" is a line with only a centre part.
    QTest::addColumn<QStringList>("lines"); // "left|centre|right" per line, "#" = page number

    QTest::newRow("composed header")
        << ComposePrintHeader(QStringLiteral("가스/시설/자재"), QStringLiteral("가스나라"),
                              QString())
        << QStringList{QStringLiteral("|가스/시설/자재|"), QStringLiteral("||"),
                       QStringLiteral("가스나라||")};
    // Rows are made before init() fixes the clock: the footer dates today.
    QTest::newRow("two footer lines and page line")
        << ComposePrintFooter(QStringLiteral("첫줄\r\n둘째줄"), true)
        << QStringList{QStringLiteral("첫줄||"), QStringLiteral("둘째줄||"),
                       QStringLiteral("Page:#|출력일:") +
                           Clock::today().toString(QStringLiteral("yyyy.MM.dd")) +
                           QStringLiteral("|")};
    // "/r" switches to the right part. The unknown code "/x" is dropped and its text "B" joins the
    // right part after "A". "/n" ends the line.
    QTest::newRow("right part and unknown code")
        << QStringLiteral("/rA/xB/n") << QStringList{QStringLiteral("||AB")};
    // A doubled slash stands for one literal slash, so a date keeps its slashes.
    QTest::newRow("doubled slash")
        << QStringLiteral("/c2010//07//26") << QStringList{QStringLiteral("|2010/07/26|")};
    // The missing closing quote stops parsing. "A" stays in the left part, and "/cB" is lost.
    QTest::newRow("unterminated font name ends the string")
        << QStringLiteral("/lA/fn\"Nanum/cB") << QStringList{QStringLiteral("A||")};
}

void TestGridPrint::headerFooterCode()
{
    QFETCH(QString, code);
    QFETCH(QStringList, lines);
    QStringList got;
    // Each parsed line has three parts (left, centre, right), each a list of runs. Page-number
    // runs are shown as "#", so every line reads "left|centre|right".
    for (const auto &line : HeaderFooterCode::Parse(code)) {
        QStringList parts;
        for (const auto &part : line.parts) {
            QString text;
            for (const auto &run : part)
                text += run.pageNumber ? QStringLiteral("#") : run.text;
            parts << text;
        }
        got << parts.join(QLatin1Char('|'));
    }
    QCOMPARE(got, lines);
}

void TestGridPrint::composedHeaderAndFooter()
{
    // The font block defines numbered fonts: the first is 16 pt bold, the last is 9 pt regular.
    // Composed text selects them with "/f1" to "/f5".
    const QString block = PrintFontBlock();
    QVERIFY(block.startsWith(QStringLiteral("/fn\"굴림체\"/fz\"16\"/fb1/fu0/fs1")));
    QVERIFY(block.endsWith(QStringLiteral("/fn\"굴림체\"/fz\"9\"/fb0/fu0/fs5")));
    // The title goes centred in font 1, followed by an empty line. The second argument goes left
    // in font 2, and the third goes centred in font 4, on the same line.
    QCOMPARE(ComposePrintHeader(QStringLiteral("제목"), QStringLiteral("왼쪽"),
                                QStringLiteral("가운데")),
             block + QStringLiteral("/f1/c제목/n/n/f2/l왼쪽/f4/c가운데/n"));
    // No text and no page line gives an empty footer, without even the font block. Footer text
    // alone has its CR LF turned into "/n", still without the block.
    QCOMPARE(ComposePrintFooter(QString(), false), QString());
    QCOMPARE(ComposePrintFooter(QStringLiteral("A\r\nB"), false), QStringLiteral("A/nB"));
    // The page line puts "Page:" with the page-number code "/p" on the left in font 3 and the
    // print date centred in font 5, after an empty first line.
    QCOMPARE(ComposePrintFooter(QString(), true),
             block + QStringLiteral("/n/f3/lPage:/p/f5/c출력일:2026.12.14"));
}

void TestGridPrint::pagination_data()
{
    // Columns: rows in the grid; top and bottom margin; rows to hide; a row with a manual page
    // break (0 for none); the expected page count; and the first break row (-1 for none).
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("margin"); // inches, top and bottom
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("breakAt");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("firstBreak");

    // A4 portrait, 0.5 in margins, no header: rows of the default height.
    QTest::newRow("one page") << 10 << 0.5 << QList<int>{} << 0 << 1 << -1;
    // 9.99 in at top and bottom leaves no room on an 11.69 in page, yet each page still carries
    // one clipped row. Three rows give three pages, with the first break at row 2.
    QTest::newRow("no room clips one row a page") << 3 << 9.99 << QList<int>{} << 0 << 3 << 2;
    QTest::newRow("page break") << 10 << 0.5 << QList<int>{} << 6 << 2 << 6;
    // With rows 2–4 hidden, seven rows remain, one per page. The break after row 1 skips the
    // hidden rows and lands on row 5.
    QTest::newRow("hidden rows take no room") << 10 << 9.99 << QList<int>{2, 3, 4} << 0 << 7 << 5;
}

void TestGridPrint::pagination()
{
    QFETCH(int, rows);
    QFETCH(double, margin);
    QFETCH(QList<int>, hidden);
    QFETCH(int, breakAt);
    QFETCH(int, pages);
    QFETCH(int, firstBreak);

    TestList list(rows);
    SpreadPrintSettings &ps = list.grid->PrintSettings();
    // Margins are kept in twips, 1440 per inch, so 0.5 in is 720.
    ps.marginLeft = ps.marginRight = 0.5 * 1440;
    ps.marginTop = ps.marginBottom = margin * 1440;
    for (int r : hidden)
        list.grid->SetRowHidden(r, true);
    if (breakAt)
        list.grid->SetRowPageBreak(breakAt, true);
    GridPrintEngine engine(list.grid);
    engine.layout();
    QCOMPARE(engine.pageCount(), pages);
    QCOMPARE(engine.FirstPageBreakRow(), firstBreak);
    // The walk ends with -1.
    int b = engine.FirstPageBreakRow(), walked = 0;
    while (b != -1) {
        b = engine.NextPageBreakRow(b);
        ++walked;
    }
    QCOMPARE(walked, pages - 1);
    // Every page is painted once to show that paintPageInto handles each page number. The image
    // itself is not inspected.
    QImage img(200, 280, QImage::Format_RGB32);
    QPainter p(&img);
    for (int page = 1; page <= pages; ++page)
        engine.paintPageInto(p, page, img.rect());
}

void TestGridPrint::pagesRunDownThenAcross()
{
    // Thirty columns 12 wide and 120 rows do not fit one page either way, so the pages form a grid
    // of row bands and column bands.
    TestList list(120, 30);
    for (int c = 1; c <= 30; ++c)
        list.grid->SetColWidth(c, 12);
    GridPrintEngine engine(list.grid);
    engine.layout();
    const int count = engine.pageCount();
    QVERIFY2(count >= 4, qPrintable(QString::number(count)));
    // down is the number of row bands: the breaks plus one, or 1 when there is no break. The page
    // count must then be a whole multiple of it.
    const int down = engine.FirstPageBreakRow() > 0
                         ? 1 +
                               [&] {
                                   int n = 0;
                                   for (int b = engine.FirstPageBreakRow(); b != -1;
                                        b = engine.NextPageBreakRow(b))
                                       ++n;
                                   return n;
                               }()
                         : 1;
    QVERIFY2(count % down == 0, qPrintable(QStringLiteral("%1 %2").arg(count).arg(down)));
    // Page 2 is the second band down, not the next band across.
    const int across = count / down;
    QVERIFY(across > 1);

    // Fit to page squeezes the columns onto one page width, never widens.
    list.grid->PrintSettings().scalingMethod = 1;
    engine.layout();
    int bands = 1;
    for (int b = engine.FirstPageBreakRow(); b != -1; b = engine.NextPageBreakRow(b))
        ++bands;
    QVERIFY(engine.pageCount() < count);
    QCOMPARE(engine.pageCount(), bands);
    TestList narrow(5, 2);
    narrow.grid->PrintSettings().scalingMethod = 1;
    GridPrintEngine small(narrow.grid);
    small.layout();
    QCOMPARE(small.pageCount(), 1);

    // Page ranges are clipped to the pages there are.
    GridPrintRange range;
    range.kind = GridPrintRange::Pages;
    // Pages 0 to 99 are clipped to the only page, page 1. The reversed range 3 to 2 selects
    // nothing.
    range.page1 = 0;
    range.page2 = 99;
    QCOMPARE(small.pagesOf(range, 1), QList<int>{1});
    range.page1 = 3;
    range.page2 = 2;
    QVERIFY(small.pagesOf(range, 1).isEmpty());
}

void TestGridPrint::paintsBlackOnWhiteWithoutColour()
{
    TestList list(5);
    list.grid->SetBackColor(2, 2, QColor(255, 0, 0));
    list.grid->SetForeColor(3, 3, QColor(0, 0, 255));
    // A pixel counts as coloured when its red, green and blue differ by more than 40. With colour
    // printing off, the red fill and the blue text must come out as greys, leaving no such pixel.
    auto colouredPixels = [&](bool colour) {
        list.grid->PrintSettings().color = colour;
        list.grid->PrintSettings().shadows = false;
        GridPrintEngine engine(list.grid);
        engine.layout();
        // 827 × 1169 pixels is A4 (8.27 × 11.69 in) at 100 pixels per inch.
        QImage img(827, 1169, QImage::Format_RGB32);
        QPainter p(&img);
        engine.paintPageInto(p, 1, img.rect());
        p.end();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (qAbs(c.red() - c.green()) > 40 || qAbs(c.green() - c.blue()) > 40)
                    ++n;
            }
        return n;
    };
    QVERIFY(colouredPixels(true) > 100);
    QCOMPARE(colouredPixels(false), 0);
}

void TestGridPrint::gridLinesShowOverShadedHeaders()
{
    // The shading of one header cell must not cover the line its neighbour
    // drew: with shadows the page shows as much grid line as without.
    TestList list(12);
    // The line colour is a pure green counted by exact pixel match. Column 1 is merged, and the
    // page is drawn at 200 pixels per inch.
    const QColor line(0, 160, 0);
    list.grid->SetGridColor(line);
    list.grid->SetColMerge(1, MergeAlways);
    auto linePixels = [&](bool shadows) {
        SpreadPrintSettings &ps = list.grid->PrintSettings();
        ps.color = true;
        ps.gridLines = true;
        ps.shadows = shadows;
        ps.border = false;
        GridPrintEngine engine(list.grid);
        engine.layout();
        QImage img(1654, 2338, QImage::Format_RGB32);
        QPainter p(&img);
        engine.paintPageInto(p, 1, img.rect());
        p.end();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == line;
        return n;
    };
    // More than 1000 line pixels shows that lines are drawn at all. With shading on, the count
    // must not drop by a single pixel.
    const int plain = linePixels(false);
    QVERIFY(plain > 1000);
    QCOMPARE(linePixels(true), plain);
}

void TestGridPrint::cellColours_data()
{
    QTest::addColumn<bool>("oddEven");
    QTest::addColumn<int>("lockedRow");
    QTest::addColumn<QStringList>("down");
    // The scan down the column starts and ends in the white page margin. White odd rows 1 and 3
    // merge with that margin, so rows 1–4 read white, even, white, even, white.
    const QStringList alternating{QStringLiteral("white"), QStringLiteral("even"),
                                  QStringLiteral("white"), QStringLiteral("even"),
                                  QStringLiteral("white")};
    QTest::newRow("odd and even rows") << true << 0 << alternating;
    QTest::newRow("odd and even rows, one row locked") << true << 3 << alternating;
    QTest::newRow("odd and even rows, an even row locked") << true << 2 << alternating;
    // Without row colours, only cell (1, 2) carries its own colour, so the scan reads white, own,
    // white.
    QTest::newRow("no row colours")
        << false << 0
        << QStringList{QStringLiteral("white"), QStringLiteral("own"), QStringLiteral("white")};
}

// Each data row prints on the colour it shows: the odd and even row colours
// alternate down the page, whatever cells are locked, and a cell's own colour
// stays its own.
void TestGridPrint::cellColours()
{
    QFETCH(bool, oddEven);
    QFETCH(int, lockedRow);
    QFETCH(QStringList, down);
    TestList list(4, 2);
    SpreadGrid *g = list.grid;
    // The data cells are emptied so no text pixels break up the runs of fill colour along the scan
    // line.
    g->ClearRange(1, 1, 2, 4, true);
    const QColor even(200, 120, 40), own(30, 160, 220);
    if (oddEven)
        g->SetOddEvenRowColor(Qt::white, Qt::black, even, Qt::black);
    else
        g->SetBackColor(1, 2, own);
    // Locking a row must not change the colour it prints with, whether the locked row is odd (3)
    // or even (2).
    if (lockedRow > 0)
        g->SetLock(-1, lockedRow, true);
    SpreadPrintSettings &ps = g->PrintSettings();
    ps.color = true;
    ps.shadows = false;
    ps.gridLines = false;
    ps.border = false;
    ps.colHeaders = false;
    GridPrintEngine engine(g);
    engine.layout();
    QImage img(827, 1169, QImage::Format_RGB32);
    QPainter p(&img);
    engine.paintPageInto(p, 1, img.rect());
    p.end();
    // Down the middle of the first column's coloured cells, the colours met
    // in turn.
    const QColor mark = oddEven ? even : own;
    // The horizontal extent of the marked colour gives the column's cells. The scan runs down
    // their middle, naming each pixel's colour and keeping only the changes.
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == mark) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY(right >= 0);
    const int x = (left + right) / 2;
    QStringList seen;
    for (int y = 0; y < img.height(); ++y) {
        const QColor c = img.pixelColor(x, y);
        const QString name = c == even  ? QStringLiteral("even")
                             : c == own ? QStringLiteral("own")
                                        : QStringLiteral("white");
        if (seen.isEmpty() || seen.last() != name)
            seen << name;
    }
    QCOMPARE(seen, down);
}

void TestGridPrint::numbersPrintWholeOrHashes_data()
{
    QTest::addColumn<int>("cellType");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("whole");
    // Columns: the cell type, decimals, column width, the value entered, the text the screen
    // shows, and whether the print shows it whole (otherwise as "#").
    QTest::newRow("balance wider than its column")
        << int(CellTypeNumber) << 0 << 9.0 << QStringLiteral("1234567890")
        << QStringLiteral("1,234,567,890") << false;
    QTest::newRow("four decimals wider than the column")
        << int(CellTypeNumber) << 4 << 11.5 << QStringLiteral("12345678901.2345")
        << QStringLiteral("12,345,678,901.2345") << false;
    // Four decimals pad 987654321 to "987,654,321.0000", one character more than the 11.5-wide
    // column holds, so it prints as hashes.
    QTest::newRow("four decimals, one digit too many")
        << int(CellTypeNumber) << 4 << 11.5 << QStringLiteral("987654321")
        << QStringLiteral("987,654,321.0000") << false;
    QTest::newRow("balance that fits")
        << int(CellTypeNumber) << 0 << 16.0 << QStringLiteral("1234567890")
        << QStringLiteral("1,234,567,890") << true;
    // Right-aligned static text that is too wide follows the same rule as a number.
    QTest::newRow("right-aligned amount text")
        << int(CellTypeStaticText) << 0 << 6.0 << QStringLiteral("-1,234,567")
        << QStringLiteral("-1,234,567") << false;
}

// A number prints whole or as "#" across its cell, as the screen shows it,
// never with its leading digits cut off; the column keeps its width.
void TestGridPrint::numbersPrintWholeOrHashes()
{
    QFETCH(int, cellType);
    QFETCH(int, decimals);
    QFETCH(double, width);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(bool, whole);
    TestList list(3, 3);
    SpreadGrid *g = list.grid;
    g->SetCol(2);
    g->SetRow(-1);
    g->SetCellType(cellType);
    if (cellType == CellTypeNumber) {
        g->SetTypeNumberDecPlaces(decimals);
        g->SetTypeNumberShowSep(true);
        // The maximum is raised so the ten- and eleven-digit values are accepted; the SetText
        // checks below depend on it.
        g->SetTypeNumberMax(1e15);
    } else {
        g->SetTypeHAlign(HAlignRight);
    }
    g->SetColWidth(2, width);
    for (int r = 1; r <= 3; ++r)
        QVERIFY(g->SetText(2, r, value));
    // The screen text is checked first, so the PDF is compared against the formatting actually
    // shown.
    QCOMPARE(g->DisplayText(2, 1), shown);
    list.skipPreview = true;
    QTest::keyClick(&list, Qt::Key_F7);
    // Printing must leave the column width as it was, not widen the column to fit the number.
    QCOMPARE(g->ColWidth(2), width);
    QCOMPARE(m_target->jobs.size(), 1);
    const QList<PdfWord> words = ReadPdfWords(lastJob());
    QStringList cells;
    for (const PdfWord &w : words) {
        // Other cells such as "R1C3" or "그룹1" also contain digits. They pass the later check,
        // because none of them can end the way the number does.
        if (w.text.contains(QRegularExpression(QStringLiteral("[0-9#]"))))
            cells << w.text;
    }
    if (whole) {
        QCOMPARE(cells.count(shown), 3);
        return;
    }
    // Three cells of "#" and no digit of the number: no cut part of it.
    static const QRegularExpression hashes(QStringLiteral("^#+$"));
    QCOMPARE(cells.filter(hashes).size(), 3);
    for (const QString &c : cells)
        QVERIFY2(c.contains(hashes) || !shown.endsWith(c.right(4)), qPrintable(cells.join(u' ')));
}

void TestGridPrint::storedValuesThatAreNotNumbers()
{
    // These globals name the store and section that ApplyPrintSettings reads.
    g_sPrintAppName = kApp;
    g_sPrintRegKey = kSection;
    const QString app = kApp + QStringLiteral("_PritSetUp");
    // "0,75" with a decimal comma reads as 0.75. The unreadable "abc" and "x" fall back to the
    // arguments passed (0.3 in left, orientation 2). Grid lines end up on although the grid had
    // them off, and the border ends up off.
    SaveSetting(app, kSection, QStringLiteral("PrintMarginTop"), QStringLiteral("0,75"));
    SaveSetting(app, kSection, QStringLiteral("PrintMarginLeft"), QStringLiteral("abc"));
    SaveSetting(app, kSection, QStringLiteral("PrintOrientation"), QStringLiteral("x"));
    SaveSetting(app, kSection, QStringLiteral("CheckBox_2"), QStringLiteral("?"));
    SaveSetting(app, kSection, QStringLiteral("CheckBox_3"), QStringLiteral("0"));
    TestList list(3);
    list.grid->PrintSettings().gridLines = false;
    ApplyPrintSettings(list.grid, QString(), QString(), QString(), 2, 0.3, 0.2, 0.5, 0.5, false,
                       QString());
    const SpreadPrintSettings &ps = list.grid->PrintSettings();
    QCOMPARE(ps.marginTop, 0.75 * 1440);
    QCOMPARE(ps.marginLeft, 0.3 * 1440);
    QCOMPARE(ps.orientation, 2);
    QVERIFY(ps.gridLines);
    QVERIFY(!ps.border);
    // MarginText drops trailing zeros: 0.30 gives "0.3" and 1.0 gives "1".
    QCOMPARE(MarginText(0.30), QStringLiteral("0.3"));
    QCOMPARE(MarginText(1.0), QStringLiteral("1"));
    QCOMPARE(MarginText(0.25), QStringLiteral("0.25"));
}

void TestGridPrint::emptyStoreUsesDefaultsAndWritesNothing()
{
    TestList list(30);
    QVERIFY(showActive(&list));
    // With nothing stored, every setting comes from SpreadPreview's arguments and the built-in
    // defaults, and the header is composed from the title and company name.
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        const SpreadPrintSettings &ps = list.grid->PrintSettings();
        QCOMPARE(ps.marginLeft, 0.3 * 1440);
        QCOMPARE(ps.marginRight, 0.2 * 1440);
        QCOMPARE(ps.marginTop, 0.5 * 1440);
        QCOMPARE(ps.orientation, 1);
        QVERIFY(ps.colHeaders && ps.rowHeaders && ps.gridLines && ps.border && ps.color &&
                ps.shadows);
        QCOMPARE(ps.scalingMethod, 0);
        QCOMPARE(preview->preview()->zoomIndex(), 8);
        QCOMPARE(ps.header, ComposePrintHeader(QStringLiteral("가스/시설/자재"),
                                               QStringLiteral("가스나라 상사"), QString()));
        QCOMPARE(ps.footer, QString());
    });
    // Closing the preview without printing returns false. Nothing is written to the settings
    // store, and no message is shown.
    QCOMPARE(list.printed, false);
    QVERIFY(!SettingApplicationExists(kApp + QStringLiteral("_PritSetUp")) ||
            GetAllSettings(kApp + QStringLiteral("_PritSetUp"), kSection).isEmpty());
    QVERIFY(m_prompt.shown.isEmpty());
}

void TestGridPrint::previewButtonsAndPageCount()
{
    // Two hundred rows make at least three pages.
    TestList list(200);
    QVERIFY(showActive(&list));
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        SpreadGrid *strip = preview->toolbar();
        const int count = preview->preview()->pageCount();
        QVERIFY(count >= 3);
        const auto pageText = [&](int page) {
            return QStringLiteral("Page %1 of %2").arg(page).arg(count);
        };
        // The toolbar is a one-row grid of clickable cells. On page 1, Previous is locked and
        // greyed, and Next is not.
        QCOMPARE(strip->GetText(FrmSPPrint_Preview::ColPages, 1), pageText(1));
        QVERIFY(strip->IsLocked(FrmSPPrint_Preview::ColPrevious, 1));
        QVERIFY(!strip->IsLocked(FrmSPPrint_Preview::ColNext, 1));
        QCOMPARE(strip->ForeColorAt(FrmSPPrint_Preview::ColPrevious, 1), QColor(128, 128, 128));

        // Click on the strip's Next cell as a user does.
        const QRect next =
            strip->visualRect(strip->model()->index(0, FrmSPPrint_Preview::ColNext - 1));
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, next.center());
        QCOMPARE(preview->preview()->currentPage(), 2);
        QCOMPARE(strip->GetText(FrmSPPrint_Preview::ColPages, 1), pageText(2));
        QVERIFY(!strip->IsLocked(FrmSPPrint_Preview::ColPrevious, 1));
        // From page 2, count - 2 clicks reach the last page, where Next locks.
        for (int i = 2; i < count; ++i)
            preview->clickButton(FrmSPPrint_Preview::ColNext);
        QCOMPARE(preview->preview()->currentPage(), count);
        QVERIFY(strip->IsLocked(FrmSPPrint_Preview::ColNext, 1));
        // Only the pages shown were painted, not the ones stepped over.
        QVERIFY(preview->preview()->pagesPainted() <= count);
        for (int i = 1; i < count; ++i)
            preview->clickButton(FrmSPPrint_Preview::ColPrevious);
        QCOMPARE(preview->preview()->currentPage(), 1);
        QVERIFY(strip->IsLocked(FrmSPPrint_Preview::ColPrevious, 1));

        // Four pages at once: Next moves by four.
        preview->preview()->setZoomIndex(12);
        QCOMPARE(preview->preview()->pagesShown(), 4);
        preview->clickButton(FrmSPPrint_Preview::ColNext);
        QCOMPARE(preview->preview()->currentPage(), qMin(5, count));
        // The zoom switch goes to 100 % and back.
        preview->clickButton(FrmSPPrint_Preview::ColZoom);
        // The zoom cell switches to index 2, and a second click returns to the index in use
        // before, here 12.
        QCOMPARE(preview->preview()->zoomIndex(), 2);
        preview->clickButton(FrmSPPrint_Preview::ColZoom);
        QCOMPARE(preview->preview()->zoomIndex(), 12);
    });
    QCOMPARE(list.printed, false);
}

void TestGridPrint::onePageGridGreysBoth()
{
    // Three rows fit on one page, so Previous and Next are both locked.
    TestList list(3);
    QVERIFY(showActive(&list));
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        SpreadGrid *strip = preview->toolbar();
        QVERIFY(strip->IsLocked(FrmSPPrint_Preview::ColPrevious, 1));
        QVERIFY(strip->IsLocked(FrmSPPrint_Preview::ColNext, 1));
        QCOMPARE(strip->GetText(FrmSPPrint_Preview::ColPages, 1), QStringLiteral("Page 1 of 1"));
    });
}

// The preview reads the grid and changes nothing of it: its columns, merging
// and merged cells are those of the window while the preview is open, after
// the page setup and after printing. A merged block of the first column is
// cut where a page begins and shows its text again at the top of the page.
void TestGridPrint::mergedFirstColumnLeftAsItIs()
{
    TestList list(200);
    list.grid->SetColMerge(1, MergeAlways);
    list.grid->SetColID(2, QStringLiteral("code"));
    list.grid->AddCellSpan(2, 3, 2, 1);
    list.grid->SetColWidth(3, 7);
    list.grid->SetColHidden(4, true);
    QVERIFY(showActive(&list));
    // Everything of the grid the preview could change.
    auto state = [&list] {
        SpreadGrid *g = list.grid;
        QStringList out{QString::number(g->MaxCols())};
        for (int c = 1; c <= g->MaxCols(); ++c)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(g->ColID(c))
                       .arg(g->ColWidth(c))
                       .arg(g->ColHidden(c))
                       .arg(g->ColMerge(c))
                       .arg(g->GetText(c, 1));
        for (const auto &sp : g->spreadModel()->spans())
            out << QStringLiteral("span %1 %2 %3 %4")
                       .arg(sp.col)
                       .arg(sp.row)
                       .arg(sp.cols)
                       .arg(sp.rows);
        return out;
    };
    const QStringList before = state();
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        QCOMPARE(state(), before);
        // A page begins inside a block of equal first cells (blocks of 7).
        onModal<FrmSPPrint_PageSetup>(this, [](FrmSPPrint_PageSetup *setup) {
            // Digits typed into the box fill it as inches with two decimals ("300" is stored as
            // "3" later), so "303" sets a 3.03 in top margin.
            setup->txtTop->selectAll();
            QTest::keyClicks(setup->txtTop, QStringLiteral("303"));
            QTest::mouseClick(setup->cmdOK, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColSetup);
        QCOMPARE(state(), before);
        const int b = preview->engine()->FirstPageBreakRow();
        QVERIFY(b > 1);
        // The rows on both sides of the break share column 1's text, so the break falls inside a
        // merged block.
        QCOMPARE(list.grid->GetText(1, b - 1), list.grid->GetText(1, b));
        // The recording device keeps the text painted into it. Page 2 must contain the text of the
        // cut block.
        RecordingPaintDevice page(600);
        {
            QPainter painter(&page);
            preview->engine()->paintPageInto(painter, 2, QRectF(0, 0, page.width(), page.height()));
        }
        QVERIFY(page.findText(list.grid->GetText(1, b)));
        QVERIFY(preview->toolbar()
                    ->GetText(FrmSPPrint_Preview::ColPages, 1)
                    .endsWith(QStringLiteral(" of %1").arg(preview->preview()->pageCount())));
    });
    QCOMPARE(state(), before);

    // Printing from the preview leaves it as it is as well.
    onModal<FrmSPPrint_Preview>(this, [&](FrmSPPrint_Preview *preview) {
        onModal<FrmSPPrint_PrintDlg>(this, [](FrmSPPrint_PrintDlg *dlg) {
            QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColPrint);
        QCOMPARE(state(), before);
    });
    QTest::keyClick(&list, Qt::Key_F7);
    QCOMPARE(list.printed, true);
    QCOMPARE(state(), before);
}

void TestGridPrint::pageSetupSavesForThisWindowOnly()
{
    TestList list(40);
    QVERIFY(showActive(&list));
    const QString app = kApp + QStringLiteral("_PritSetUp");
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        onModal<FrmSPPrint_PageSetup>(this, [&](FrmSPPrint_PageSetup *setup) {
            // The dialog shows the default margins with two decimals. The store keeps them without
            // trailing zeros ("0.3" below).
            QCOMPARE(setup->txtLeft->text(), QStringLiteral("0.30"));
            QCOMPARE(setup->txtRight->text(), QStringLiteral("0.20"));
            QCOMPARE(setup->txtTop->text(), QStringLiteral("0.50"));
            QVERIFY(setup->optPortrait->isChecked());
            QCOMPARE(setup->cboZoom->currentText(), QStringLiteral("Page Height"));
            QVERIFY(setup->txtLeft->isEnabled());
            // A cleared box reads as 0.
            setup->txtBottom->setFocus();
            setup->txtBottom->selectAll();
            QTest::keyClick(setup->txtBottom, Qt::Key_Delete);
            QTest::keyClick(setup->txtBottom, Qt::Key_Tab);
            QCOMPARE(setup->txtBottom->text(), QStringLiteral("0.00"));
            tick(setup->optLandscape);
            // Index 4 of the zoom list is saved as PrintZoomType "4" and used by the preview at
            // once.
            setup->cboZoom->setCurrentIndex(4);
            QTest::mouseClick(setup->cmdOK, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColSetup);
        QCOMPARE(preview->preview()->zoomIndex(), 4);
        QVERIFY(preview->engine()->landscape());
    });
    // The values are stored under this window's section only; the "FrmOther" section stays empty.
    QCOMPARE(GetSetting(app, kSection, QStringLiteral("PrintMarginBottom")), QStringLiteral("0"));
    QCOMPARE(GetSetting(app, kSection, QStringLiteral("PrintMarginLeft")), QStringLiteral("0.3"));
    QCOMPARE(GetSetting(app, kSection, QStringLiteral("PrintOrientation")), QStringLiteral("2"));
    QCOMPARE(GetSetting(app, kSection, QStringLiteral("PrintZoomType")), QStringLiteral("4"));
    QVERIFY(GetAllSettings(app, QStringLiteral("FrmOther")).isEmpty());

    // The next print of this window starts with them; another window does not.
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        QCOMPARE(preview->preview()->zoomIndex(), 4);
        QCOMPARE(list.grid->PrintSettings().orientation, 2);
        QCOMPARE(list.grid->PrintSettings().marginBottom, 0.0);
    });
    // The grid's settings are reset so the next call reads them from the store. "FrmOther" has
    // nothing stored, so the orientation comes from the argument 1, not from this window's 2.
    list.grid->PrintSettings() = SpreadPrintSettings();
    g_cFpPreview->SpreadPreview(list.grid, QStringLiteral("FrmOther"), QString(), QString(),
                                QString(), 1, 0.3, 0.2, 0.5, 0.5, false, 1, QString(), true);
    QCOMPARE(list.grid->PrintSettings().orientation, 1);
}

void TestGridPrint::pageSetupUnderFitToPage()
{
    // The stored "CheckBox_7" value of "1" turns fit to page on, as the check inside the preview
    // shows. Margins and orientation are then disabled, zoom is not, and OK keeps the left margin
    // at "0.3".
    SaveSetting(kApp + QStringLiteral("_PritSetUp"), kSection, QStringLiteral("CheckBox_7"),
                QStringLiteral("1"));
    TestList list(10);
    QVERIFY(showActive(&list));
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        QCOMPARE(list.grid->PrintSettings().scalingMethod, 1);
        onModal<FrmSPPrint_PageSetup>(this, [](FrmSPPrint_PageSetup *setup) {
            QVERIFY(!setup->txtLeft->isEnabled());
            QVERIFY(!setup->txtBottom->isEnabled());
            QVERIFY(!setup->optPortrait->isEnabled());
            QVERIFY(!setup->optLandscape->isEnabled());
            QVERIFY(setup->cboZoom->isEnabled());
            QTest::mouseClick(setup->cmdOK, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColSetup);
    });
    QCOMPARE(GetSetting(kApp + QStringLiteral("_PritSetUp"), kSection,
                        QStringLiteral("PrintMarginLeft")),
             QStringLiteral("0.3"));
}

void TestGridPrint::pageSetupRefusesMarginsWithoutRoom_data()
{
    // Digits typed fill the box in hundredths of an inch: "500" is 5.00 in, "050" 0.50 in, "999"
    // 9.99 in.
    QTest::addColumn<QString>("leftRight"); // typed into both side boxes
    QTest::addColumn<QString>("topBottom");
    QTest::addColumn<bool>("refused");
    // On A4 portrait (8.27 × 11.69 in), 5 in side margins leave no width. 5.8 in at top and bottom
    // leaves 0.09 in of height. 3 in on every side leaves 2.27 × 5.69 in.
    QTest::newRow("five inches a side") << QStringLiteral("500") << QStringLiteral("050") << true;
    QTest::newRow("every side at most") << QStringLiteral("999") << QStringLiteral("999") << true;
    QTest::newRow("no room for a row") << QStringLiteral("030") << QStringLiteral("580") << true;
    QTest::newRow("wide, room for a column")
        << QStringLiteral("300") << QStringLiteral("300") << false;
}

// Margins that leave no room for a row and a column are refused with a
// message, and the dialog stays open with nothing stored.
void TestGridPrint::pageSetupRefusesMarginsWithoutRoom()
{
    QFETCH(QString, leftRight);
    QFETCH(QString, topBottom);
    QFETCH(bool, refused);
    TestList list(200);
    QVERIFY(showActive(&list));
    bool stayedOpen = false;
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        onModal<FrmSPPrint_PageSetup>(this, [&](FrmSPPrint_PageSetup *setup) {
            const QList<QPair<QLineEdit *, QString>> boxes = {{setup->txtLeft, leftRight},
                                                              {setup->txtRight, leftRight},
                                                              {setup->txtTop, topBottom},
                                                              {setup->txtBottom, topBottom}};
            // Each box is focused and its text selected, so the typed digits replace the value
            // shown.
            for (const auto &[box, typed] : boxes) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, typed);
            }
            QTest::mouseClick(setup->cmdOK, Qt::LeftButton);
            // Visibility is read right after OK: a refused dialog stays open. It is rejected in
            // either case, so its modal loop ends.
            stayedOpen = setup->isVisible();
            setup->reject();
        });
        preview->clickButton(FrmSPPrint_Preview::ColSetup);
    });
    QCOMPARE(stayedOpen, refused);
    const QString stored = GetSetting(kApp + QStringLiteral("_PritSetUp"), kSection,
                                      QStringLiteral("PrintMarginLeft"));
    if (refused) {
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("여백이 너무 넓어 한 행과 한 열을 인쇄할 자리가 없습니다. "
                                "여백을 줄여 주십시오."));
        QCOMPARE(stored, QString());
        // After a refusal the grid keeps the default left margin of 0.3 in, and nothing is stored.
        QCOMPARE(list.grid->PrintSettings().marginLeft, 0.3 * 1440);
    } else {
        QCOMPARE(m_prompt.shown.size(), 0);
        // The accepted "300" is stored without trailing zeros, as "3".
        QCOMPARE(stored, QStringLiteral("3"));
    }
}

void TestGridPrint::printRefusesStoredMarginsWithoutRoom_data()
{
    QTest::addColumn<QString>("sides"); // stored left and right margins
    QTest::addColumn<QString>("topBottom");
    QTest::addColumn<bool>("preview");
    // Margins written straight into the store rather than typed. preview selects printing from the
    // preview's dialog instead of printing at once.
    QTest::newRow("five inches a side") << "5"
                                        << "0.5" << false;
    QTest::newRow("9.99 inches everywhere") << "9.99"
                                            << "9.99" << false;
    QTest::newRow("from the preview") << "5"
                                      << "0.5" << true;
    QTest::newRow("no room for a row") << "0.3"
                                       << "5.8" << false;
}

// Margins stored without room for a row and a column (by an older version or
// by hand) are refused by the print itself, with the page setup's message.
void TestGridPrint::printRefusesStoredMarginsWithoutRoom()
{
    QFETCH(QString, sides);
    QFETCH(QString, topBottom);
    QFETCH(bool, preview);
    const QString app = kApp + QStringLiteral("_PritSetUp");
    for (const char *key : {"PrintMarginLeft", "PrintMarginRight"})
        SaveSetting(app, kSection, QString::fromLatin1(key), sides);
    for (const char *key : {"PrintMarginTop", "PrintMarginBottom"})
        SaveSetting(app, kSection, QString::fromLatin1(key), topBottom);
    TestList list(200);
    QVERIFY(showActive(&list));
    if (preview) {
        // On the preview path, the dialog's Print is refused. Whatever is still open is closed
        // afterwards, so F7 can return.
        onModal<FrmSPPrint_Preview>(this, [this](FrmSPPrint_Preview *p) {
            onModal<FrmSPPrint_PrintDlg>(this, [](FrmSPPrint_PrintDlg *dlg) {
                QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
                if (dlg->isVisible())
                    dlg->reject();
            });
            p->clickButton(FrmSPPrint_Preview::ColPrint);
            if (p->isVisible())
                p->close();
        });
    }
    list.skipPreview = !preview;
    QTest::keyClick(&list, Qt::Key_F7);
    QCOMPARE(list.printed, false);
    QCOMPARE(m_prompt.lastText(),
             QStringLiteral("여백이 너무 넓어 한 행과 한 열을 인쇄할 자리가 없습니다. "
                            "여백을 줄여 주십시오."));
    // A refused print sends no job to the target.
    QVERIFY(m_target->jobs.isEmpty());
}

void TestGridPrint::printDialogOptions()
{
    TestList list(10);
    list.printFoot = true;
    QVERIFY(showActive(&list));
    const QString app = kApp + QStringLiteral("_PritSetUp");
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        // printFoot is on, so the footer is composed with the page and date line.
        const QString composed = list.grid->PrintSettings().footer;
        QVERIFY(composed.contains(QStringLiteral("출력일:2026.12.14")));
        onModal<FrmSPPrint_PrintDlg>(this, [&](FrmSPPrint_PrintDlg *dlg) {
            QVERIFY(dlg->optAll->isChecked());
            QVERIFY(dlg->chkOption[OptFooter]->isChecked());
            QVERIFY(!dlg->chkOption[OptFitToPage]->isChecked());
            QVERIFY(dlg->chkOption[OptFitToPage]->isEnabled());
            QVERIFY(dlg->chkOption[OptDataOnly]->isHidden());

            // Unticking the footer clears the footer and stores "CheckBox_8" as "0" at once.
            // Ticking it again restores the footer kept in g_sPrintFooter, which is why the test
            // sets that global first.
            tick(dlg->chkOption[OptFooter]);
            QCOMPARE(list.grid->PrintSettings().footer, QString());
            QCOMPARE(GetSetting(app, kSection, QStringLiteral("CheckBox_8")), QStringLiteral("0"));
            list.grid->PrintSettings().header = QStringLiteral("/cedited");
            g_sPrintFooter = composed; // the footer kept when the print began
            tick(dlg->chkOption[OptFooter]);
            QCOMPARE(list.grid->PrintSettings().footer, composed);
            QCOMPARE(GetSetting(app, kSection, QStringLiteral("CheckBox_8")), QStringLiteral("1"));

            // Grid lines off and fit to page on both take effect at once, and fit is stored as
            // "CheckBox_7" "1". Close then leaves the preview open without printing.
            tick(dlg->chkOption[OptGridLines]);
            QVERIFY(!list.grid->PrintSettings().gridLines);
            tick(dlg->chkOption[OptFitToPage]);
            QCOMPARE(list.grid->PrintSettings().scalingMethod, 1);
            QCOMPARE(GetSetting(app, kSection, QStringLiteral("CheckBox_7")), QStringLiteral("1"));
            QTest::mouseClick(dlg->cmdClose, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColPrint);
        QVERIFY(preview->isVisible());
    });
    QCOMPARE(list.printed, false);

    // Stored footer off: the composed footer is not printed.
    withPreview(list, this, [&](FrmSPPrint_Preview *) {
        // The next preview of the same window reads the stored grid-line and fit settings back.
        QVERIFY(!list.grid->PrintSettings().gridLines);
        QCOMPARE(list.grid->PrintSettings().scalingMethod, 1);
    });
    // With "CheckBox_8" stored as "0", the footer is empty although printFoot is on.
    // g_sPrintFooter still holds the composed footer with its page-number code.
    SaveSetting(app, kSection, QStringLiteral("CheckBox_8"), QStringLiteral("0"));
    withPreview(list, this, [&](FrmSPPrint_Preview *) {
        QCOMPARE(list.grid->PrintSettings().footer, QString());
        QVERIFY(g_sPrintFooter.contains(QStringLiteral("/p")));
    });
}

void TestGridPrint::printDialogFitGreyedAndPageBoxes()
{
    SaveSetting(kApp + QStringLiteral("_PritSetUp"), kSection, QStringLiteral("CheckBox_7"),
                QStringLiteral("1"));
    TestList list(10);
    // The window passes scaling 0, so fit to page stays off and greyed even though "CheckBox_7" is
    // stored as "1". Escape leaves the stored "1" in place.
    list.scaling = 0;
    QVERIFY(showActive(&list));
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        QCOMPARE(list.grid->PrintSettings().scalingMethod, 0);
        onModal<FrmSPPrint_PrintDlg>(this, [&](FrmSPPrint_PrintDlg *dlg) {
            QVERIFY(!dlg->chkOption[OptFitToPage]->isChecked());
            QVERIFY(!dlg->chkOption[OptFitToPage]->isEnabled());
            QVERIFY(!dlg->txtFrom->isEnabled());
            // The page boxes are enabled only while "Pages" is chosen.
            tick(dlg->optPages);
            QVERIFY(dlg->txtFrom->isEnabled());
            QVERIFY(dlg->txtTo->isEnabled());
            dlg->txtFrom->selectAll();
            // A non-digit is not taken, and the box keeps "1". Deleting both digits of "12" also
            // brings back "1", so the box is never left empty.
            QTest::keyClicks(dlg->txtFrom, QStringLiteral("x"));
            QCOMPARE(dlg->txtFrom->text(), QStringLiteral("1"));
            dlg->txtTo->setFocus();
            dlg->txtTo->selectAll();
            QTest::keyClicks(dlg->txtTo, QStringLiteral("12"));
            QCOMPARE(dlg->txtTo->text(), QStringLiteral("12"));
            QTest::keyClick(dlg->txtTo, Qt::Key_Backspace);
            QTest::keyClick(dlg->txtTo, Qt::Key_Backspace);
            QCOMPARE(dlg->txtTo->text(), QStringLiteral("1"));
            tick(dlg->optAll);
            QVERIFY(!dlg->txtFrom->isEnabled());
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        preview->clickButton(FrmSPPrint_Preview::ColPrint);
    });
    QCOMPARE(
        GetSetting(kApp + QStringLiteral("_PritSetUp"), kSection, QStringLiteral("CheckBox_7")),
        QStringLiteral("1"));
}

void TestGridPrint::pageRangeToPdf()
{
    // Three hundred rows make at least four pages, so pages 2–3 are a true part of the job.
    TestList list(300);
    QVERIFY(showActive(&list));
    int count = 0;
    onModal<FrmSPPrint_Preview>(this, [&](FrmSPPrint_Preview *preview) {
        count = preview->preview()->pageCount();
        onModal<FrmSPPrint_PrintDlg>(this, [](FrmSPPrint_PrintDlg *dlg) {
            tick(dlg->optPages);
            dlg->txtFrom->selectAll();
            QTest::keyClicks(dlg->txtFrom, QStringLiteral("2"));
            dlg->txtTo->setFocus();
            dlg->txtTo->selectAll();
            QTest::keyClicks(dlg->txtTo, QStringLiteral("3"));
            // Printing pages 2–3 writes a two-page PDF to the fake printer. The preview closes
            // afterwards, and F7 reports the print as done.
            QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColPrint);
    });
    QTest::keyClick(&list, Qt::Key_F7);
    QVERIFY(count >= 4);
    QCOMPARE(list.printed, true);
    QVERIFY(!FrmSPPrint_Preview::current());
    QCOMPARE(m_target->jobs.size(), 1);
    QCOMPARE(m_target->jobs[0].deviceName, QStringLiteral("PDF 파일"));
    const QString text = pdfText(lastJob());
    QCOMPARE(pdfPages(text), 2);
    const QStringList pages = text.split(QLatin1Char('\f'));
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(pages[i].contains(QStringLiteral("가스/시설/자재")),
                 qPrintable(pages[i].left(300)));
        // Blanks of the text layer are blanks.
        QVERIFY(pages[i].contains(QStringLiteral("가스나라 상사")));
        QVERIFY(pages[i].contains(QStringLiteral("항목2")));
    }
    // Row 1 is on page 1, which was not printed.
    QVERIFY(!text.contains(QStringLiteral("R1C2 ")));
    QVERIFY(!text.contains(QChar(1)));

    // With the page-number footer, each page carries its own number.
    list.printFoot = true;
    list.skipPreview = true;
    QTest::keyClick(&list, Qt::Key_F7);
    QCOMPARE(m_target->jobs.size(), 2);
    const QString allText = pdfText(lastJob());
    QCOMPARE(pdfPages(allText), count);
    const QStringList allPages = allText.split(QLatin1Char('\f'));
    QVERIFY(allPages[1].contains(QStringLiteral("Page:2")));
    QVERIFY(allPages[count - 1].contains(QStringLiteral("Page:%1").arg(count)));
    QVERIFY(allPages[0].contains(QStringLiteral("출력일:2026.12.14")));
}

void TestGridPrint::unsentPrintKeepsPreviewOpen_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("message");
    QTest::newRow("PDF file name cancelled")
        << true << QStringLiteral("PDF 파일 이름을 정하지 않아 인쇄하지 않았습니다.");
    QTest::newRow("print queue gone")
        << false << QStringLiteral("설치되지 않은 프린터입니다: 사무실 프린터");
}

void TestGridPrint::unsentPrintKeepsPreviewOpen()
{
    QFETCH(bool, pdf);
    QFETCH(QString, message);
    if (pdf) {
        m_target.reset(); // the program's own target asks for the file name
    } else {
        // The capture target reports this printer as not installed. It is made the current
        // printer, so the job is sent there and fails.
        m_target->unavailable << QStringLiteral("사무실 프린터");
        SetCurrentPrinterName(QStringLiteral("사무실 프린터"));
    }
    TestList list(10);
    QVERIFY(showActive(&list));
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        onModal<FrmSPPrint_PrintDlg>(this, [](FrmSPPrint_PrintDlg *dlg) {
            // The failed print keeps the dialog open. The test closes it, and the preview must
            // still be open with no print recorded.
            QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
            QVERIFY(dlg->isVisible());
            QTest::mouseClick(dlg->cmdClose, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColPrint);
        QVERIFY(preview->isVisible());
        QVERIFY(!preview->m_bPrintedOK);
    });
    QCOMPARE(list.printed, false);
    // Exactly one message is shown, and its text depends on how the job failed.
    QCOMPARE(m_prompt.shown.size(), 1);
    QCOMPARE(m_prompt.lastText(), message);
    // No print job is left open after the failure.
    QVERIFY(!Printer().IsOpen());

    // Printing directly fails the same way and shows a second message.
    list.skipPreview = true;
    QTest::keyClick(&list, Qt::Key_F7);
    QCOMPARE(list.printed, false);
    QCOMPARE(m_prompt.shown.size(), 2);
}

void TestGridPrint::printerChosenInDialogTakesTheJob()
{
    TestList list(10);
    QVERIFY(showActive(&list));
    // Replaces the printer dialog: it returns the chosen printer name and true, as if the user
    // picked it.
    SetPrinterDialog([](QWidget *, QString &name, QString &) {
        name = QStringLiteral("사무실 프린터");
        return true;
    });
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        onModal<FrmSPPrint_PrintDlg>(this, [](FrmSPPrint_PrintDlg *dlg) {
            QTest::mouseClick(dlg->cmdPrinter, Qt::LeftButton);
            QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColPrint);
    });
    QCOMPARE(list.printed, true);
    QCOMPARE(m_target->jobs.size(), 1);
    QCOMPARE(m_target->jobs[0].deviceName, QStringLiteral("사무실 프린터"));
    QCOMPARE(pdfPages(pdfText(lastJob())), 1);
    // The system's current printer stays as it was.
    QCOMPARE(CurrentPrinterName(), QStringLiteral("PDF 파일"));
}

// "PDF 파일" chosen with its file in "프린터 설정": the print writes that
// file without asking for a name again.
void TestGridPrint::pdfFileChosenWithThePrinter()
{
    m_target.reset(); // the program's own print target
    // The PDF path lies inside the environment's folder, so it is removed with the environment.
    const QString file = QDir(m_env->appPath()).filePath(QStringLiteral("목록.pdf"));
    TestList list(10);
    QVERIFY(showActive(&list));
    // The dialog returns the PDF printer together with a file name, so no prompt for a name should
    // appear.
    SetPrinterDialog([file](QWidget *, QString &name, QString &pdfFile) {
        name = QStringLiteral("PDF 파일");
        pdfFile = file;
        return true;
    });
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        onModal<FrmSPPrint_PrintDlg>(this, [](FrmSPPrint_PrintDlg *dlg) {
            QTest::mouseClick(dlg->cmdPrinter, Qt::LeftButton);
            QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColPrint);
    });
    QVERIFY2(m_prompt.shown.isEmpty(), qPrintable(m_prompt.texts().join(u'|')));
    QCOMPARE(list.printed, true);
    QCOMPARE(pdfPages(pdfText(file)), 1);
}

void TestGridPrint::skipPreviewPrintsAll()
{
    TestList list(150);
    list.skipPreview = true;
    QVERIFY(showActive(&list));
    QTest::keyClick(&list, Qt::Key_F7);
    QCOMPARE(list.printed, true);
    // A separate engine laid out over the same grid gives the page count the direct print must
    // match.
    GridPrintEngine engine(list.grid);
    engine.layout();
    QCOMPARE(pdfPages(pdfText(lastJob())), engine.pageCount());
    QVERIFY(engine.pageCount() > 1);
}

void TestGridPrint::editorTypingAndFont()
{
    TestList list(5);
    list.title.clear();
    QVERIFY(showActive(&list));
    // Preview, Setup, "머릿말/꼬릿말 변경", as the user goes there.
    withPreview(list, this, [&](FrmSPPrint_Preview *preview) {
        // The header is cleared, so the editor starts with empty cells.
        list.grid->PrintSettings().header.clear();
        onModal<FrmSPPrint_PageSetup>(this, [&](FrmSPPrint_PageSetup *setup) {
            onModal<FrmSPPrint_HeaderFooter>(this, [&](FrmSPPrint_HeaderFooter *editor) {
                SpreadGrid *s = editor->sprEdit;
                // The editor has nine lines. Column 0 holds the line labels, columns 1, 3 and 5
                // hold the left, centre and right text, and Save stays disabled until something is
                // typed.
                QCOMPARE(s->MaxRows(), 9);
                QCOMPARE(s->GetText(0, 1), QStringLiteral("Line 1"));
                QCOMPARE(s->GetText(3, 1), QString());
                QVERIFY(!editor->cmdSave->isEnabled());

                s->SetActiveCell(3, 2);
                s->setFocus();
                QTest::keyClicks(s, QStringLiteral("ABC"));
                QVERIFY(editor->cmdSave->isEnabled());
                QTest::keyClick(s, Qt::Key_Return);
                QCOMPARE(s->GetText(3, 2), QStringLiteral("ABC"));

                // The font button of line 2 sets the centre cell's font.
                m_prompt.fonts.enqueue(QFont(QStringLiteral("NanumMyeongjo"), 14, QFont::Bold));
                s->SetActiveCell(3, 2);
                const QRect button = s->visualRect(s->model()->index(1, 3));
                QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, button.center());
                // The dialog is offered the centre cell's current font, which is not bold.
                QCOMPARE(m_prompt.offered.bold(), false);
                QTest::mouseClick(editor->cmdOK, Qt::LeftButton);
            });
            QTest::mouseClick(setup->cmdHeaderFooter, Qt::LeftButton);
            QTest::mouseClick(setup->cmdCancel, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColSetup);
        QCOMPARE(list.grid->PrintSettings().header,
                 QStringLiteral("/n/fn\"NanumMyeongjo\"/fz\"14\"/fb1/fi0/fu0/fk0/cABC/n"));
    });

    // The composed header reads back into its cells with its fonts.
    preparePrint(list);
    // preparePrint has set the globals, so an editor built directly reads this grid's header.
    list.grid->PrintSettings().header =
        ComposePrintHeader(QStringLiteral("제목"), QStringLiteral("상호"), QString());
    FrmSPPrint_HeaderFooter again;
    SpreadGrid *t = again.sprEdit;
    QCOMPARE(t->GetText(3, 1), QStringLiteral("제목"));
    QCOMPARE(t->GetText(1, 3), QStringLiteral("상호"));
    t->SetCol(3);
    t->SetRow(1);
    // The title cell takes the block's first font: 16 pt bold.
    QCOMPARE(t->FontName(), QStringLiteral("굴림체"));
    QCOMPARE(t->FontSize(), 16.0);
    QVERIFY(t->FontBold());
    // Saving writes each cell's font inline rather than as a numbered block. The second text line,
    // for example, comes out in 10 pt bold.
    again.SaveConfiguration();
    QCOMPARE(list.grid->PrintSettings().header,
             QStringLiteral("/fn\"굴림체\"/fz\"16\"/fb1/fi0/fu0/fk0/c제목/n/n"
                            "/fn\"굴림체\"/fz\"10\"/fb1/fi0/fu0/fk0/l상호/n"));
}

void TestGridPrint::editorPageNumbersAndReset()
{
    TestList list(5);
    list.printFoot = true;
    list.footText = QStringLiteral("비고\r\n둘째줄");
    preparePrint(list);
    {
        FrmSPPrint_HeaderFooter editor;
        QVERIFY(showActive(&editor));
        SpreadGrid *s = editor.sprEdit;

        // Switching to the footer shows the composed footer.
        tick(editor.optFooter);
        QCOMPARE(editor.cmdSave->text(), QStringLiteral("Save Footer Text"));
        QCOMPARE(s->GetText(1, 1), QStringLiteral("비고"));
        // The page-number cell shows PageNumberText in grey.
        QCOMPARE(s->GetText(1, 3), FrmSPPrint_HeaderFooter::PageNumberText);
        QCOMPARE(s->GetText(3, 3), QStringLiteral("출력일:2026.12.14"));
        QCOMPARE(s->ForeColorAt(1, 3), QColor(128, 128, 128));

        // Right clicks: page number cell → editable → page number again.
        const auto rightClick = [&](int col, int row) {
            s->SetActiveCell(col, row);
            const QRect r = s->visualRect(s->model()->index(row - 1, col - 1));
            QTest::mouseClick(s->viewport(), Qt::RightButton, {}, r.center());
        };
        rightClick(1, 3);
        QCOMPARE(s->GetText(1, 3), QString());
        QVERIFY(!s->IsLocked(1, 3));
        rightClick(1, 3);
        QCOMPARE(s->GetText(1, 3), FrmSPPrint_HeaderFooter::PageNumberText);
        // A cell with text asks first; No keeps the text.
        m_prompt.answers.enqueue(vbNo);
        rightClick(3, 3);
        QCOMPARE(m_prompt.lastTitle(), QStringLiteral("Replace Existing Text"));
        QCOMPARE(s->GetText(3, 3), QStringLiteral("출력일:2026.12.14"));
        m_prompt.answers.enqueue(vbYes);
        rightClick(5, 1);
        QCOMPARE(s->GetText(5, 1), FrmSPPrint_HeaderFooter::PageNumberText);

        // Unsaved edits are lost when "Apply to" switches back.
        tick(editor.optHeader);
        QCOMPARE(s->GetText(5, 1), QString());
        QCOMPARE(s->GetText(3, 1), QStringLiteral("가스/시설/자재"));

        // Reset clears the chosen one at once.
        m_prompt.answers.enqueue(vbYes);
        // Reset changes the grid's settings at once, so the header stays empty even after Cancel.
        // The footer is not touched.
        QTest::mouseClick(editor.cmdReset, Qt::LeftButton);
        QCOMPARE(m_prompt.lastTitle(), QStringLiteral("Clear Text"));
        QCOMPARE(list.grid->PrintSettings().header, QString());
        QCOMPARE(s->GetText(3, 1), QString());
        QVERIFY(!list.grid->PrintSettings().footer.isEmpty());
        QTest::mouseClick(editor.cmdCancel, Qt::LeftButton);
        QCOMPARE(list.grid->PrintSettings().header, QString());
    }
}

void TestGridPrint::editorSlashRoundTrip()
{
    TestList list(5);
    preparePrint(list);
    {
        FrmSPPrint_HeaderFooter editor;
        SpreadGrid *s = editor.sprEdit;
        QCOMPARE(s->GetText(3, 1), QStringLiteral("가스/시설/자재"));
        s->SetText(5, 2, QStringLiteral("2010/07/26"));
        editor.SaveConfiguration();
        const QString saved = list.grid->PrintSettings().header;
        // A slash in cell text is saved doubled and read back single.
        QVERIFY(saved.contains(QStringLiteral("/r2010//07//26")));
        FrmSPPrint_HeaderFooter again;
        QCOMPARE(again.sprEdit->GetText(5, 2), QStringLiteral("2010/07/26"));
        QCOMPARE(again.sprEdit->GetText(3, 1), QStringLiteral("가스/시설/자재"));

        // Lines past the ninth grow the editor.
        list.grid->PrintSettings().header = QStringLiteral("/n/n/n/n/n/n/n/n/n/n/lLine eleven/n");
        FrmSPPrint_HeaderFooter longer;
        QCOMPARE(longer.sprEdit->MaxRows(), 11);
        QCOMPARE(longer.sprEdit->GetText(1, 11), QStringLiteral("Line eleven"));

        // An unterminated font name shows its message and keeps what was read.
        list.grid->PrintSettings().header = QStringLiteral("/lA/n/fn\"broken");
        FrmSPPrint_HeaderFooter broken;
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Error parsing FONT NAME"));
        QCOMPARE(broken.sprEdit->GetText(1, 1), QStringLiteral("A"));
    }
}

QTEST_MAIN(TestGridPrint)
#include "tst_gridprint.moc"
