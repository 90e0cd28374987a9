// The print layer's primitives recorded on a test page, and the printer job
// behind them.
#include "CapturePrintTarget.h"
#include "platform/Fonts.h"
#include "platform/PrinterService.h"
#include "printing/modVBPrint.h"
#include "printing/Printer.h"
#include "printing/PrintTarget.h"
#include "RecordingPaintDevice.h"
#include "TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>

using Item = RecordingPaintDevice::Item;

namespace
{
constexpr double kDpi = 600;

// Width and height of text in the layer's default font on the test page.
QFont defaultFont(double size = 9, bool bold = false)
{
    // The family every layer text is expected to carry; gridAndAbsolutePositions compares each
    // recorded font's family with this name.
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

double widthInches(RecordingPaintDevice &device, const QString &text, double size = 9)
{
    // Measures on the recording device itself, so the advance is in that device's units, and
    // dividing by its dpi gives inches, the unit every expectation uses.
    return QFontMetricsF(defaultFont(size), &device).horizontalAdvance(text) / device.dpi();
}

double lineInches(RecordingPaintDevice &device, double size = 9)
{
    // Full font height in inches; the text block tests take 1.1 times this as their line pitch.
    return QFontMetricsF(defaultFont(size), &device).height() / device.dpi();
}

// Left edge and top of a recorded text, in inches.
QPointF textAt(const RecordingPaintDevice &device, const Item &item)
{
    // Uses the item's x and its top rather than a baseline, so expectations can be written as the
    // top-left positions the layer is given.
    return QPointF(device.inches(item.at.x()), device.inches(item.top));
}

// Tolerance is 1e-4 inch, which at 600 dpi is 0.06 of a device unit, so small rounding in font
// metrics does not fail a comparison.
#define COMPARE_IN(actual, expected)                                                               \
    QVERIFY2(qAbs((actual) - (expected)) < 1e-4,                                                   \
             qPrintable(QStringLiteral("%1 != %2").arg(actual).arg(expected)))
} // namespace

class TestPrintLayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridAndAbsolutePositions_data();
    void gridAndAbsolutePositions();
    void positionAfterLine();
    void alignment_data();
    void alignment();
    void lineWidthsAndBold_data();
    void lineWidthsAndBold();
    void boxesAndLines();
    void text2Line_data();
    void text2Line();
    void textBlock_data();
    void textBlock();
    void textBlockCentredAndBottom();
    void picture();

    void copiesSetOnEveryJob();
    void printerSelection();
    void unavailablePrinterDrawsNothing();
    void emptyJobSendsNothing();
    void pagesAndShutdown();
    void pdfOnAFullDisk_data();
    void pdfOnAFullDisk();

private:
    // Recreated in init for each test function, so prompts recorded by one test, shown or queued,
    // never reach the next.
    std::unique_ptr<TestEnv> m_env;
    // Two queues with "Office Laser" as the default; the printer selection tests rely on exactly
    // these names.
    std::unique_ptr<FakePrinterService> m_printers;
    // Records each job the printer sends (device name, copies, file); when its device is set, job
    // drawing lands on that device.
    std::unique_ptr<CapturePrintTarget> m_target;
    // One directory for the whole run; each test gets its own path inside it.
    QTemporaryDir m_dir;
};

void TestPrintLayer::initTestCase()
{
    // Runs once, before the first test function, so the font setup holds for every page measured
    // later.
    InstallFontSubstitutions();
}

void TestPrintLayer::init()
{
    // A fresh environment per test function; the prompt it holds is what the printer tests
    // inspect.
    m_env = std::make_unique<TestEnv>(false, false);
    m_printers = std::make_unique<FakePrinterService>(
        QStringList{QStringLiteral("Office Laser"), QStringLiteral("Invoice Dot")},
        QStringLiteral("Office Laser"));
    // The path ends in the current test function's name, so files written by different tests never
    // collide.
    m_target = std::make_unique<CapturePrintTarget>(
        m_dir.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction()));
}

void TestPrintLayer::cleanup()
{
    // Discards any job a failed test left open before the target and services it may use are
    // destroyed; the resets then run in the reverse order of creation.
    Printer().KillDoc();
    m_target.reset();
    m_printers.reset();
    m_env.reset();
}

void TestPrintLayer::gridAndAbsolutePositions_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<double>("a"); // row or x
    QTest::addColumn<double>("b"); // column or y
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<QPointF>("expected");
    // Grid positions turn a row into 1/6 inch and a column into 1/15 inch: row 3, column 10 gives
    // y = 0.5 and x ≈ 0.6667.
    QTest::newRow("grid") << false << 3.0 << 10.0 << 0.0 << 0.0 << QPointF(10 / 15.0, 0.5);
    QTest::newRow("grid with offsets")
        << false << 3.0 << 10.0 << 0.5 << 0.25 << QPointF(10 / 15.0 + 0.5, 0.75);
    QTest::newRow("grid fractions")
        << false << 2.2 << 17.6 << 0.0 << 0.0 << QPointF(17.6 / 15, 2.2 / 6);
    // PrnTextAt takes x then y in inches and adds neither the left nor the top offset given to
    // PrnInit.
    QTest::newRow("absolute ignores offsets")
        << true << 1.25 << 2.5 << 0.5 << 0.25 << QPointF(1.25, 2.5);
    QTest::newRow("absolute zero") << true << 0.0 << 0.0 << 0.5 << 0.25 << QPointF(0, 0);
}

void TestPrintLayer::gridAndAbsolutePositions()
{
    QFETCH(bool, absolute);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(QPointF, expected);
    RecordingPaintDevice page(kDpi);
    // Passing a device draws onto it directly; the offsets given here shift every grid position.
    QVERIFY(PrnInit(&page, QString(), left, top));
    if (absolute)
        PrnTextAt(a, b, QStringLiteral("가A"), Qt::red, 0, false);
    else
        PrnText(a, b, QStringLiteral("가A"));
    QCOMPARE(page.texts().size(), 1);
    const Item item = page.texts().first();
    QCOMPARE(item.text, QStringLiteral("가A"));
    COMPARE_IN(textAt(page, item).x(), expected.x());
    COMPARE_IN(textAt(page, item).y(), expected.y());
    QCOMPARE(item.font.family(), QStringLiteral("굴림체"));
    QCOMPARE(item.font.pointSizeF(), 9.0);
    // Only PrnTextAt takes a colour here; PrnText draws in black.
    QCOMPARE(item.colour, absolute ? QColor(Qt::red) : QColor(Qt::black));
}

void TestPrintLayer::positionAfterLine()
{
    RecordingPaintDevice page(kDpi);
    PrnInit(&page, QString(), 0.5, 0.25);
    const double line = lineInches(page);
    // Each PrnText moves the current position to the next line, one font height further down, with
    // current x back at 0.
    PrnText(3, 10, QStringLiteral("A"));
    // Column 0: the current horizontal position, which after a line is the
    // page's left edge (no offset).
    PrnText(3, 0, QStringLiteral("B"));
    // Row 0: the line after B, at column 10.
    PrnText(0, 10, QStringLiteral("C"));
    // Both 0: straight below C at the page's edge.
    PrnText(0, 0, QStringLiteral("D"));
    const QList<Item> texts = page.texts();
    QCOMPARE(texts.size(), 4);
    // Row 3 is 3/6 = 0.5 in, plus the top offset 0.25.
    const double row3 = 0.5 + 0.25;
    COMPARE_IN(textAt(page, texts[1]).x(), 0.0);
    COMPARE_IN(textAt(page, texts[1]).y(), row3);
    COMPARE_IN(textAt(page, texts[2]).x(), 10 / 15.0 + 0.5);
    COMPARE_IN(textAt(page, texts[2]).y(), row3 + line);
    COMPARE_IN(textAt(page, texts[3]).x(), 0.0);
    COMPARE_IN(textAt(page, texts[3]).y(), row3 + 2 * line);
    // After four lines the current y sits one line below D, where the next row-0 text would land.
    COMPARE_IN(PrnState().currentY, row3 + 3 * line);
}

void TestPrintLayer::alignment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("kind"); // 0 left edge at col, 1 centred, 2 right, 3 unchanged
    QTest::newRow("left") << QStringLiteral("가나다") << 0 << 0 << 0;
    QTest::newRow("centred hangul") << QStringLiteral("가나다") << 0 << 1 << 1;
    // A non-zero size replaces the default 9 points; the expected width is measured in that size
    // too.
    QTest::newRow("centred latin, larger font") << QStringLiteral("ABC 123") << 14 << 1 << 1;
    QTest::newRow("right") << QStringLiteral("1,234,567") << 0 << 2 << 2;
    QTest::newRow("right, larger font") << QStringLiteral("합계") << 12 << 2 << 2;
    // Alignment 3 is none of the three known values, so the text is expected at the current x left
    // by PrnTextAt.
    QTest::newRow("unknown alignment") << QStringLiteral("가") << 0 << 3 << 3;
}

void TestPrintLayer::alignment()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(int, align);
    QFETCH(int, kind);
    RecordingPaintDevice page(kDpi);
    PrnInit(&page, QString(), 0.25, 0);
    // Gives the unknown-alignment case a known current x to compare with.
    PrnTextAt(2, 1, QStringLiteral("x"), Qt::black, 0, false); // sets a current position
    const double startX = PrnState().currentX;
    // Column 10 is the left bound and 40 the right bound used for centring and right alignment.
    PrnText(5, 10, text, size, false, align, 40);
    const double w = widthInches(page, text, size ? size : 9);
    // PrnTextWidth takes no size, yet must match the width in the size PrnText just used, and
    // gives 0 for an empty string.
    COMPARE_IN(PrnTextWidth(text), w);
    QCOMPARE(PrnTextWidth(QString()), 0.0);
    double column = 10;
    // The test expects inches turned into columns with the factor 14.284. For w = 0.7 in, 0.7 ×
    // 14.284 = 9.9988 columns, so centred text starts at 10 + (30 − 9.9988) / 2 = 20.0006 and
    // right-aligned text at 40 − 9.9988 = 30.0012.
    if (kind == 1)
        column = 10 + (30 - w * 14.284) / 2;
    else if (kind == 2)
        column = 40 - w * 14.284;
    const Item item = page.texts().last();
    if (kind == 3) {
        COMPARE_IN(textAt(page, item).x(), startX);
        return;
    }
    // Columns become inches by dividing by 15 and adding the left offset 0.25; row 5 gives 5/6 in,
    // as the top offset is 0.
    COMPARE_IN(textAt(page, item).x(), column / 15 + 0.25);
    COMPARE_IN(textAt(page, item).y(), 5 / 6.0);
    // Size 0 falls back to 9 points.
    QCOMPARE(item.font.pointSizeF(), double(size ? size : 9));
}

void TestPrintLayer::lineWidthsAndBold_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("pixels");
    // Preview: half the width in screen pixels, halves to even, at least 1.
    QTest::newRow("preview 1") << false << 1 << 1.0;
    QTest::newRow("preview 2") << false << 2 << 1.0;
    QTest::newRow("preview 3") << false << 3 << 2.0;
    QTest::newRow("preview 5") << false << 5 << 2.0;
    QTest::newRow("preview 7") << false << 7 << 4.0;
    // Printer: dots of 1/600 in at the device's resolution (here 1200 dpi).
    QTest::newRow("printer 1") << true << 1 << 2.0;
    QTest::newRow("printer 5") << true << 5 << 10.0;
}

void TestPrintLayer::lineWidthsAndBold()
{
    QFETCH(bool, printer);
    QFETCH(int, width);
    QFETCH(double, pixels);
    // Preview rows draw on a 96 dpi page passed in directly; printer rows draw on a 1200 dpi page
    // reached through the print target.
    RecordingPaintDevice page(printer ? 1200 : 96);
    if (printer) {
        // With a device on the target, PrnInit without a device opens a printer job whose drawing
        // lands on this page.
        m_target->device = &page;
        QVERIFY(PrnInit(nullptr, QString(), 0, 0));
    } else {
        QVERIFY(PrnInit(&page, QString(), 0, 0));
    }
    // Both calls use forms recorded as Line items (equal rows for the box, true for the line), so
    // the loop below checks each pen width.
    PrnBox(1, 1, 1, 20, width, Qt::black, false);
    PrnLine(1, 1, 2, 2, width, Qt::black, true, 0);
    PrnText(3, 1, QStringLiteral("굵게"), 0, true);
    PrnTextAt(1, 4, QStringLiteral("굵게"), Qt::black, 0, true);
    double bottom = 0;
    // The three texts come from PrnText, PrnTextAt and PrnTextBlock, each asked for bold; only the
    // printer rows get a bold font.
    PrnTextBlock(1, 5, QStringLiteral("굵게"), 0, 0, Qt::black, 0, true, bottom);
    for (const Item &item : page.ofKind(Item::Line))
        QCOMPARE(item.penWidth, pixels);
    const QList<Item> texts = page.texts();
    QCOMPARE(texts.size(), 3);
    for (const Item &item : texts)
        QCOMPARE(item.font.bold(), printer);
    // PrnSetFont sets bold on both targets; PrnText still draws preview text
    // regular.
    PrnSetFont(11, 1);
    QVERIFY(PrnState().fontBold);
    QCOMPARE(PrnState().fontSize, 11.0);
    PrnSetFont(12, 2);
    QVERIFY(PrnState().fontBold);
    // Drawn after PrnSetFont(12, 2), this text takes size 12 but is regular on both targets even
    // though fontBold stays set.
    PrnText(8, 1, QStringLiteral("보통"));
    QCOMPARE(page.texts().last().font.bold(), false);
    QCOMPARE(page.texts().last().font.pointSizeF(), 12.0);
    // Ends the printer job that the printer rows opened.
    Printer().EndDoc();
}

void TestPrintLayer::boxesAndLines()
{
    RecordingPaintDevice page(kDpi);
    PrnInit(&page, QString(), 0.5, 0.25);
    // Corners at the cells' centres, offsets added.
    PrnBox(2, 4, 8, 30, 1, Qt::blue, true);
    // Same columns with both rows 2 and false: recorded as a Line through the row's centre, not as
    // a rectangle.
    PrnBox(2, 4, 2, 30, 1, Qt::blue, false);
    // Absolute, offsets not added: a rectangle, a line, a dashed rule drawn as
    // a flat rectangle.
    PrnLine(1, 2, 3, 4, 3, Qt::red, false, 0);
    PrnLine(1, 2, 3, 4, 3, Qt::red, true, 0);
    // Style 1 is recorded as a Line with a DashLine pen, here horizontal at y = 5 in.
    PrnLine(3, 5, 1, 5, 1, Qt::black, false, 1);

    QList<Item> shapes;
    for (const Item &item : page.items) {
        if (item.kind == Item::Line || item.kind == Item::Rect)
            shapes.append(item);
    }
    QCOMPARE(shapes.size(), 5);
    auto in = [&](double px) { return page.inches(px); };
    QCOMPARE(shapes[0].kind, Item::Rect);
    // Cell centres add half a cell: column 4 gives 4.5/15 + 0.5 = 0.8 in, row 2 gives 2.5/6 + 0.25
    // ≈ 0.667 in.
    COMPARE_IN(in(shapes[0].rect.left()), 4.5 / 15 + 0.5);
    COMPARE_IN(in(shapes[0].rect.top()), 2.5 / 6 + 0.25);
    COMPARE_IN(in(shapes[0].rect.right()), 30.5 / 15 + 0.5);
    COMPARE_IN(in(shapes[0].rect.bottom()), 8.5 / 6 + 0.25);
    QCOMPARE(shapes[0].colour, QColor(Qt::blue));
    QCOMPARE(shapes[1].kind, Item::Line);
    COMPARE_IN(in(shapes[1].line.y1()), 2.5 / 6 + 0.25);
    COMPARE_IN(in(shapes[1].line.x2()), 30.5 / 15 + 0.5);
    QCOMPARE(shapes[2].kind, Item::Rect);
    // Absolute corners map straight to device units: (1, 2) in becomes (600, 1200).
    QCOMPARE(shapes[2].rect, QRectF(QPointF(1 * kDpi, 2 * kDpi), QPointF(3 * kDpi, 4 * kDpi)));
    QCOMPARE(shapes[2].colour, QColor(Qt::red));
    QCOMPARE(shapes[3].kind, Item::Line);
    QCOMPARE(shapes[3].line, QLineF(1 * kDpi, 2 * kDpi, 3 * kDpi, 4 * kDpi));
    QCOMPARE(shapes[4].kind, Item::Line);
    QCOMPARE(shapes[4].line, QLineF(3 * kDpi, 5 * kDpi, 1 * kDpi, 5 * kDpi));
    QCOMPARE(shapes[4].penStyle, Qt::DashLine);
    QCOMPARE(shapes[3].penStyle, Qt::SolidLine);
    // Rules draw no text and leave the text colour alone.
    QCOMPARE(PrnState().foreColor, QColor(Qt::black));
}

void TestPrintLayer::text2Line_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<double>>("rows");
    // As the rows show, each line holds at most 6 units, a Hangul syllable taking two and a Latin
    // letter one; two lines go to rows 9.7 and 10.7, a single line to 10.2, their midpoint.
    QTest::newRow("two lines") << QStringLiteral("가나다라마바")
                               << QStringList{QStringLiteral("가나다"), QStringLiteral("라마바")}
                               << QList<double>{9.7, 10.7};
    QTest::newRow("one line") << QStringLiteral("가나") << QStringList{QStringLiteral("가나")}
                              << QList<double>{10.2};
    // Only two lines are printed; the third 6-unit piece is not drawn.
    QTest::newRow("third piece dropped")
        << QStringLiteral("가나다라마바사아자")
        << QStringList{QStringLiteral("가나다"), QStringLiteral("라마바")}
        << QList<double>{9.7, 10.7};
    // "AB가나" is 2 + 4 = 6 units, so "다" starts the second line.
    QTest::newRow("mixed text") << QStringLiteral("AB가나다")
                                << QStringList{QStringLiteral("AB가나"), QStringLiteral("다")}
                                << QList<double>{9.7, 10.7};
    // "ABCDE" is 5 units and 가 would reach 7, so the syllable moves whole to the second line.
    QTest::newRow("split syllable moves whole")
        << QStringLiteral("ABCDE가나")
        << QStringList{QStringLiteral("ABCDE"), QStringLiteral("가나")} << QList<double>{9.7, 10.7};
}

void TestPrintLayer::text2Line()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QList<double>, rows);
    RecordingPaintDevice page(kDpi);
    PrnInit(&page, QString(), 0, 0);
    PrnText2Line(text, 6, 10, 20);
    const QList<Item> texts = page.texts();
    QCOMPARE(texts.size(), lines.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(texts[i].text, lines[i]);
        // Every line starts at column 20, 20/15 ≈ 1.333 in, with no offset since PrnInit had 0 and
        // 0.
        COMPARE_IN(textAt(page, texts[i]).x(), 20 / 15.0);
        COMPARE_IN(textAt(page, texts[i]).y(), rows[i] / 6);
        QVERIFY(!texts[i].font.bold());
    }
}

void TestPrintLayer::textBlock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("wrap");
    QTest::addColumn<QStringList>("lines"); // "" = an empty line
    const QString crlf = QStringLiteral("\r\n");
    // Each CR LF ends a line; two in a row leave an empty line, which draws nothing but still
    // takes a line's pitch.
    QTest::newRow("breaks and an empty line")
        << QStringLiteral("A") + crlf + crlf + QStringLiteral("B") << 0 << 0
        << QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")};
    // A limit of 2 keeps "A" and the empty line and drops "B"; 0 means no limit.
    QTest::newRow("line limit") << QStringLiteral("A") + crlf + crlf + QStringLiteral("B") << 2 << 0
                                << QStringList{QStringLiteral("A")};
    const QString memo = QStringLiteral("가스 공급 계약 갱신 안내: 다음 달 말까지 연락 바랍니다.");
    // The first line is exactly 30 units: 12 syllables at two units, five spaces and the colon.
    QTest::newRow("memo every 30 bytes")
        << memo << 4 << 30
        << QStringList{QStringLiteral("가스 공급 계약 갱신 안내: 다음"),
                       QStringLiteral(" 달 말까지 연락 바랍니다.")};
    // "A가" is 3 units; 나 would reach 5 of 4, so it starts the next line whole.
    QTest::newRow("split syllable moves whole")
        << QStringLiteral("A가나다") << 0 << 4
        << QStringList{QStringLiteral("A가"), QStringLiteral("나다")};
    // The cut after "ABCD" falls before the blank, which then begins " EFG", and "H" spills to a
    // third line.
    QTest::newRow("blanks at the cut begin the next line")
        << QStringLiteral("ABCD EFGH") << 0 << 4
        << QStringList{QStringLiteral("ABCD"), QStringLiteral(" EFG"), QStringLiteral("H")};
    // Blanks after "AB" are not drawn, and wrapped pieces made only of blanks yield no line at
    // all.
    QTest::newRow("blank run as long as the width")
        << QStringLiteral("AB") + QString(10, QLatin1Char(' ')) + QStringLiteral("CD") << 0 << 4
        << QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
    // Those dropped blank pieces do not count toward the limit of 3, so three drawn lines remain.
    QTest::newRow("blank run with a line limit")
        << QStringLiteral("AB") + QString(10, QLatin1Char(' ')) + QStringLiteral("CD가나") << 3 << 4
        << QStringList{QStringLiteral("AB"), QStringLiteral("CD가"), QStringLiteral("나")};
    // A syllable wider than the wrap width is still placed, one per line.
    QTest::newRow("width below one syllable")
        << QStringLiteral("가나") << 0 << 1
        << QStringList{QStringLiteral("가"), QStringLiteral("나")};
    // A line of only blanks between breaks counts as an empty line and keeps its pitch.
    QTest::newRow("blank line of blanks")
        << QStringLiteral("A") + crlf + QStringLiteral("   ") + crlf + QStringLiteral("B") << 0 << 4
        << QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")};
}

void TestPrintLayer::textBlock()
{
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(int, wrap);
    QFETCH(QStringList, lines);
    RecordingPaintDevice page(kDpi);
    // PrnTextBlock takes inches and adds both offsets: the block at (1, 2) starts at x = 1.5 and y
    // = 3.0.
    PrnInit(&page, QString(), 0.5, 1.0);
    double bottom = -1;
    PrnTextBlock(1, 2, text, maxLines, wrap, Qt::darkGreen, 10, false, bottom);
    QFont font = defaultFont(10);
    // Line pitch is 1.1 times the height of the 10-point font.
    const double h = 1.1 * QFontMetricsF(font, &page).height() / kDpi;

    QStringList printed;
    QList<Item> texts = page.texts();
    int t = 0;
    // i walks the expected lines, empty ones included, so each drawn line's y keeps the gap of
    // empty lines before it; t walks only the drawn texts.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        QVERIFY2(t < texts.size(), qPrintable(lines[i]));
        QCOMPARE(texts[t].text, lines[i]);
        COMPARE_IN(textAt(page, texts[t]).x(), 1.5);
        COMPARE_IN(textAt(page, texts[t]).y(), 3.0 + i * h);
        QCOMPARE(texts[t].colour, QColor(Qt::darkGreen));
        QCOMPARE(texts[t].font.pointSizeF(), 10.0);
        ++t;
    }
    // No text was drawn beyond the expected lines.
    QCOMPARE(texts.size(), t);
}

void TestPrintLayer::textBlockCentredAndBottom()
{
    RecordingPaintDevice page(kDpi);
    PrnInit(&page, QString(), 0, 0.5);
    const QString text = QStringLiteral("첫째\r\n둘째\r\n셋째");
    double bottom = -1;
    // The final true centres the block on y = 2 + 0.5, with no line limit or wrap.
    PrnTextBlock(1, 2, text, 0, 0, Qt::black, 0, false, bottom, true);
    const double h = 1.1 * lineInches(page);
    const QList<Item> texts = page.texts();
    QCOMPARE(texts.size(), 3);
    // Centred around y: the middle line at y, the others one line above and below.
    COMPARE_IN(textAt(page, texts[0]).y(), 2.5 - h);
    COMPARE_IN(textAt(page, texts[1]).y(), 2.5);
    COMPARE_IN(textAt(page, texts[2]).y(), 2.5 + h);
    // The bottom in rows: below the last line, top offset included.
    COMPARE_IN(bottom, (2.5 + h + lineInches(page)) * 6);

    double untouched = 42;
    // An empty text draws nothing and leaves bottom as the caller set it.
    PrnTextBlock(1, 2, QString(), 0, 0, Qt::black, 0, false, untouched);
    QCOMPARE(untouched, 42.0);
    QCOMPARE(page.texts().size(), 3);
}

void TestPrintLayer::picture()
{
    RecordingPaintDevice page(kDpi);
    PrnInit(&page, QString(), 0.5, 0.25);
    QImage seal(20, 20, QImage::Format_RGB32);
    seal.fill(Qt::red);
    // PrnPicture takes row, column, then width and height in inches; row 0, column 0 places the
    // image at the offsets.
    PrnPicture(seal, 0, 0, 0.7, 0.7); // 0 is a real position here
    PrnPicture(seal, 5, 53, 0.7, 0.7);
    const QList<Item> images = page.ofKind(Item::Image);
    QCOMPARE(images.size(), 2);
    QCOMPARE(images[0].rect, QRectF(0.5 * kDpi, 0.25 * kDpi, 0.7 * kDpi, 0.7 * kDpi));
    // Column 53 is 53/15 + 0.5 ≈ 4.033 in, row 5 is 5/6 + 0.25 ≈ 1.083 in.
    COMPARE_IN(page.inches(images[1].rect.left()), 53 / 15.0 + 0.5);
    COMPARE_IN(page.inches(images[1].rect.top()), 5 / 6.0 + 0.25);
}

void TestPrintLayer::copiesSetOnEveryJob()
{
    // No device: the job goes to the print target, and the fifth argument is the copy count.
    QVERIFY(PrnInit(nullptr, QString(), 0, 0, 2));
    PrnText(1, 1, QStringLiteral("두 장"));
    QVERIFY(Printer().EndDoc());
    QVERIFY(PrnInit(nullptr, QString(), 0, 0, 1));
    PrnText(1, 1, QStringLiteral("한 장"));
    QVERIFY(Printer().EndDoc());
    // One job per EndDoc, each keeping the copies asked for at its own PrnInit.
    QCOMPARE(m_target->jobs.size(), 2);
    QCOMPARE(m_target->jobs[0].copies, 2);
    QCOMPARE(m_target->jobs[1].copies, 1);
    // The printer reports the last job's count, 1.
    QCOMPARE(Printer().Copies(), 1);
}

void TestPrintLayer::printerSelection()
{
    // Exact names only; a name stored elsewhere (not a queue here) prints on
    // the current printer.
    for (const QString &name : {QStringLiteral("Invoice Dot"), QStringLiteral("invoice dot"),
                                QStringLiteral("Old Inkjet"), QString()}) {
        // Reset before every job so that a name which does not match prints on "Office Laser".
        SetCurrentPrinterName(QStringLiteral("Office Laser"));
        QVERIFY(PrnInit(nullptr, name, 0, 0));
        PrnText(1, 1, name);
        Printer().EndDoc();
    }
    QCOMPARE(m_target->jobs.size(), 4);
    QCOMPARE(m_target->jobs[0].deviceName, QStringLiteral("Invoice Dot"));
    // "invoice dot" differs only in case and is not matched; the unknown "Old Inkjet" and the
    // empty name also print on the current printer.
    QCOMPARE(m_target->jobs[1].deviceName, QStringLiteral("Office Laser"));
    QCOMPARE(m_target->jobs[2].deviceName, QStringLiteral("Office Laser"));
    QCOMPARE(m_target->jobs[3].deviceName, QStringLiteral("Office Laser"));
    // None of these fallbacks shows a prompt.
    QVERIFY(m_env->prompt.shown.isEmpty());
}

void TestPrintLayer::unavailablePrinterDrawsNothing()
{
    m_target->unavailable = {QStringLiteral("Invoice Dot")};
    // The target reports this queue unavailable, so PrnInit fails and shows one prompt naming it.
    QVERIFY(!PrnInit(nullptr, QStringLiteral("Invoice Dot"), 0, 0));
    QCOMPARE(m_env->prompt.shown.size(), 1);
    // Said in Korean, as every print says it.
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("설치되지 않은 프린터입니다: Invoice Dot"));
    QVERIFY(!PrnIsOpen());
    // With no open job these calls draw nothing, and NewPage and EndDoc report failure.
    PrnText(1, 1, QStringLiteral("보이지 않음"));
    PrnLine(1, 1, 2, 2, 3, Qt::red, false, 0);
    QVERIFY(!Printer().NewPage());
    QVERIFY(!Printer().EndDoc());
    QVERIFY(m_target->jobs.isEmpty());

    // The next job on a printer that works prints again.
    QVERIFY(PrnInit(nullptr, QStringLiteral("Office Laser"), 0, 0));
    PrnText(1, 1, QStringLiteral("보임"));
    QVERIFY(Printer().EndDoc());
    QCOMPARE(m_target->jobs.size(), 1);
    QVERIFY(QFile::exists(m_target->jobs[0].file));
}

void TestPrintLayer::emptyJobSendsNothing()
{
    QVERIFY(PrnInit(nullptr, QString(), 0, 0));
    // A job with nothing drawn makes EndDoc fail; the target still records the job, but no file is
    // written.
    QVERIFY(!Printer().EndDoc());
    QCOMPARE(m_target->jobs.size(), 1);
    QVERIFY(!QFile::exists(m_target->jobs[0].file));
}

void TestPrintLayer::pagesAndShutdown()
{
    RecordingPaintDevice page(kDpi);
    // Drawing goes to this page, so each text's page index shows where NewPage took effect.
    m_target->device = &page;
    QVERIFY(PrnInit(nullptr, QString(), 0, 0));
    PrnText(1, 1, QStringLiteral("1쪽"));
    QVERIFY(Printer().NewPage());
    PrnText(1, 1, QStringLiteral("2쪽"));
    QCOMPARE(page.texts().first().page, 0);
    QCOMPARE(page.texts().last().page, 1);
    Printer().EndDoc();

    // A job still open when the program ends is sent.
    m_target->device = nullptr;
    QVERIFY(PrnInit(nullptr, QString(), 0, 0));
    PrnText(1, 1, QStringLiteral("끝"));
    // Sends the job still open, as at program end, after which the printer reports closed.
    EndOpenPrintJob();
    QVERIFY(!Printer().IsOpen());
    QVERIFY(QFile::exists(m_target->jobs.last().file));
}

void TestPrintLayer::pdfOnAFullDisk_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("one page") << 1;
    QTest::newRow("many pages") << 40;
}

// A PDF that cannot be written whole (here: the device that is always full)
// is no printed document: EndDoc says so and why, whatever the page count.
void TestPrintLayer::pdfOnAFullDisk()
{
    QFETCH(int, pages);
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        QSKIP("no /dev/full here");
    SetPrintTarget(nullptr); // the program's own target, which writes the file
    // The PDF printer asks for its file name through the prompt; the queued name makes it write to
    // /dev/full.
    m_env->prompt.files.enqueue(QStringLiteral("/dev/full"));
    QVERIFY(Printer().Open(PdfPrinterName()));
    bool ok = true;
    // Stops at the first NewPage failure or missing painter; either way the error checked below
    // must be set.
    for (int p = 0; p < pages && ok; ++p) {
        if (p > 0)
            ok = Printer().NewPage();
        if (QPainter *painter = Printer().Painter())
            painter->drawText(QPointF(100, 100), QStringLiteral("세금계산서 %1").arg(p));
        else
            ok = false;
    }
    // If every page was drawn, the failure must surface at EndDoc; otherwise the job is dropped
    // with KillDoc.
    if (ok)
        QVERIFY(!Printer().EndDoc());
    else
        Printer().KillDoc();
    QVERIFY2(Printer().LastError().startsWith(QStringLiteral("PDF 파일을 저장하지 못했습니다: ")),
             qPrintable(Printer().LastError()));
    // The failed save must leave /dev/full in place.
    QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists());
}

QTEST_MAIN(TestPrintLayer)
#include "tst_printlayer.moc"
