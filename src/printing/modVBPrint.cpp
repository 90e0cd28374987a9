#include "printing/modVBPrint.h"

#include "data/modMsgBox.h"
#include "data/modString.h"
#include "platform/PrinterService.h"
#include "printing/PreviewPage.h"
#include "printing/Printer.h"
#include "printing/PrintText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace
{
// Text widths count this many columns per inch when centring or aligning
// right (slightly less than the 15 columns of the grid).
constexpr double kAlignColumnsPerInch = 14.284;
// On paper a line width counts printer dots of 1/600 in, whatever resolution
// the device reports, so rules keep their weight on every printer and on PDF.
constexpr double kPrinterDotsPerInch = 600.0;

PreviewPage *previewPage(QPaintDevice *target)
{
    return dynamic_cast<PreviewPage *>(target);
}

// The device the current target draws on and measures with; nullptr when
// nothing can be drawn (the printer job could not be opened or has ended).
QPaintDevice *targetDevice()
{
    PrnStateData &s = PrnState();
    if (s.isPrinter)
        return Printer().Device();
    if (PreviewPage *page = previewPage(s.target))
        return &page->canvas();
    return s.target;
}

QFont targetFont()
{
    const PrnStateData &s = PrnState();
    QFont font(s.fontName);
    font.setPointSizeF(s.fontSize);
    font.setBold(s.fontBold);
    return font;
}

// Inches to device pixels at the target's own resolution. No world scaling
// is used, so fonts keep their point sizes on every device.
QPointF toDevice(QPaintDevice *device, double x, double y)
{
    return QPointF(x * device->logicalDpiX(), y * device->logicalDpiY());
}

// A painter on the current target for one drawing step. The printer job keeps
// its painter for the whole job; a page or test device is painted step by
// step, so that it can be shown between the steps.
class Canvas
{
public:
    Canvas()
    {
        PrnStateData &s = PrnState();
        if (s.isPrinter) {
            m_painter = Printer().Painter();
            m_device = m_painter ? Printer().Device() : nullptr;
            return;
        }
        m_device = targetDevice();
        if (m_device && m_own.begin(m_device))
            m_painter = &m_own;
        else
            m_device = nullptr;
    }
    ~Canvas()
    {
        if (m_own.isActive())
            m_own.end();
        if (PreviewPage *page = previewPage(PrnState().target); page && !PrnState().isPrinter)
            page->update();
    }
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QPainter *painter() const { return m_painter; }
    QPaintDevice *device() const { return m_device; }

private:
    QPainter m_own;
    QPainter *m_painter = nullptr;
    QPaintDevice *m_device = nullptr;
};

// The width a rule is drawn with, in device pixels: on the preview page half
// the asked width (halves to even) and at least 1 screen pixel; on paper the
// asked number of 1/600 in dots.
double deviceLineWidth(QPaintDevice *device, int width)
{
    if (!PrnState().isPrinter)
        return double(qMax(1L, std::lrint(width / 2.0)));
    return width * device->logicalDpiX() / kPrinterDotsPerInch;
}

void drawRule(double x1, double y1, double x2, double y2, int width, const QColor &colour,
              int style, bool rectangle)
{
    Canvas canvas;
    QPainter *p = canvas.painter();
    if (!p)
        return;
    QPen pen(colour);
    pen.setWidthF(deviceLineWidth(canvas.device(), width));
    pen.setStyle(style == 1 ? Qt::DashLine : Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    const QPointF a = toDevice(canvas.device(), x1, y1);
    const QPointF b = toDevice(canvas.device(), x2, y2);
    // A rectangle of no height or no width is the straight rule it looks like.
    if (!rectangle || x1 == x2 || y1 == y2)
        p->drawLine(a, b);
    else
        p->drawRect(QRectF(a, b).normalized());
}

// Prints text at the current position (its character cell's top) in the
// current font and colour, then moves to the start of the next line.
void printLine(const QString &text)
{
    PrnStateData &s = PrnState();
    const QFont font = targetFont();
    double lineHeight = 0;
    {
        Canvas canvas;
        if (QPainter *p = canvas.painter()) {
            const QFontMetricsF metrics(font, canvas.device());
            p->setFont(font);
            p->setPen(s.foreColor);
            const QPointF at = toDevice(canvas.device(), s.currentX, s.currentY);
            if (!text.isEmpty())
                DrawPrintText(*p, QPointF(at.x(), at.y() + metrics.ascent()), text);
            lineHeight = metrics.height() / canvas.device()->logicalDpiY();
        }
    }
    s.currentX = 0;
    s.currentY += lineHeight;
}

// The height of one line of text in the current font, in inches.
double textHeight(const QString &text)
{
    QPaintDevice *device = targetDevice();
    if (!device || text.isEmpty())
        return 0;
    return QFontMetricsF(targetFont(), device).height() / device->logicalDpiY();
}

QString trimRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString trimLeft(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

bool isBlank(const QString &text)
{
    return trimLeft(text).isEmpty();
}
} // namespace

PrnStateData &PrnState()
{
    static PrnStateData state;
    return state;
}

bool PrnInit(QPaintDevice *target, const QString &deviceName, double leftOffset, double topOffset,
             int copies, int scaleMode)
{
    PrnStateData &s = PrnState();
    s.leftOffset = leftOffset;
    s.topOffset = topOffset;
    s.target = target;
    s.isPrinter = target == nullptr;
    bool open = true;
    if (s.isPrinter) {
        if (!deviceName.isEmpty())
            PrnSelectPrinter(deviceName);
        // A fresh job every time, with the copy count of this job.
        const QString name = CurrentPrinterName();
        if (!Printer().Open(name, copies)) {
            open = false;
            ShowPrintError();
        }
    }
    s.scaleMode = scaleMode;
    s.fontName = QStringLiteral("굴림체");
    s.fontSize = 9;
    s.fontBold = false;
    s.foreColor = Qt::black;
    s.drawWidth = 1;
    s.drawStyle = 0;
    s.currentX = 0;
    s.currentY = 0;
    return open;
}

bool PrnEndDoc()
{
    if (Printer().EndDoc())
        return true;
    ShowPrintError();
    return false;
}

bool PrnIsOpen()
{
    return targetDevice() != nullptr;
}

void PrnSetPos(double row, double col)
{
    PrnStateData &s = PrnState();
    if (row != 0)
        s.currentY = row / 6.0 + s.topOffset;
    if (col != 0)
        s.currentX = col / 15.0 + s.leftOffset;
}

double PrnTextWidth(const QString &text)
{
    QPaintDevice *device = targetDevice();
    if (!device || text.isEmpty())
        return 0;
    return QFontMetricsF(targetFont(), device).horizontalAdvance(text) / device->logicalDpiX();
}

void PrnText(double row, double col, const QString &text, int fontSize, bool bold, int align,
             double endCol)
{
    PrnStateData &s = PrnState();
    if (fontSize != 0)
        s.fontSize = fontSize;
    s.fontBold = s.isPrinter && bold;
    if (row != 0 || col != 0) {
        switch (align) {
        case 0:
            PrnSetPos(row, col);
            break;
        case 1:
            PrnSetPos(row, col + (endCol - col - PrnTextWidth(text) * kAlignColumnsPerInch) / 2.0);
            break;
        case 2:
            PrnSetPos(row, endCol - PrnTextWidth(text) * kAlignColumnsPerInch);
            break;
        default:
            break;
        }
    }
    printLine(text);
}

void PrnText2Line(const QString &text, int widthBytes, double row, double col)
{
    QStringList parts;
    if (SplitByBytes(text, widthBytes, parts) >= 2) {
        PrnText(row - 0.3, col, parts.at(0), 0, false, 0);
        PrnText(row + 0.7, col, parts.at(1), 0, false, 0);
    } else {
        PrnText(row + 0.2, col, parts.value(0), 0, false, 0);
    }
}

void PrnSetFont(int fontSize, int bold)
{
    PrnStateData &s = PrnState();
    s.fontSize = fontSize;
    if (bold == 0)
        s.fontBold = false;
    else if (bold == 1)
        s.fontBold = true;
}

void PrnBox(double row1, double col1, double row2, double col2, int lineWidth, const QColor &colour,
            bool box)
{
    PrnStateData &s = PrnState();
    const double x1 = (col1 + 0.5) / 15.0 + s.leftOffset;
    const double y1 = (row1 + 0.5) / 6.0 + s.topOffset;
    const double x2 = (col2 + 0.5) / 15.0 + s.leftOffset;
    const double y2 = (row2 + 0.5) / 6.0 + s.topOffset;
    s.drawWidth = lineWidth;
    drawRule(x1, y1, x2, y2, lineWidth, colour, s.drawStyle, box);
}

void PrnPicture(const QImage &picture, double row, double col, double widthInches,
                double heightInches)
{
    const PrnStateData &s = PrnState();
    Canvas canvas;
    QPainter *p = canvas.painter();
    if (!p || picture.isNull())
        return;
    const QPointF at =
        toDevice(canvas.device(), col / 15.0 + s.leftOffset, row / 6.0 + s.topOffset);
    const QPointF size = toDevice(canvas.device(), widthInches, heightInches);
    p->drawImage(QRectF(at, QSizeF(size.x(), size.y())), picture);
}

void PrnLine(double x1, double y1, double x2, double y2, int lineWidth, const QColor &colour,
             bool line, int style)
{
    PrnStateData &s = PrnState();
    s.drawWidth = lineWidth;
    s.drawStyle = style;
    drawRule(x1, y1, x2, y2, lineWidth, colour, style, !line);
}

void PrnTextAt(double x, double y, const QString &text, const QColor &colour, int fontSize,
               bool bold)
{
    PrnStateData &s = PrnState();
    s.foreColor = colour;
    if (fontSize > 0)
        s.fontSize = fontSize;
    s.fontBold = s.isPrinter && bold;
    s.currentX = x;
    s.currentY = y;
    printLine(text);
}

void PrnTextBlock(double x, double y, const QString &text, int maxLines, int wrapBytes,
                  const QColor &colour, double fontSize, bool bold, double &bottom, bool centred)
{
    if (text.isEmpty())
        return;
    PrnStateData &s = PrnState();
    s.foreColor = colour;
    if (fontSize > 0)
        s.fontSize = fontSize;
    s.fontBold = s.isPrinter && bold;
    const double lineHeight = 1.1 * textHeight(QStringLiteral("가"));

    // A width below one double-byte character could never cut a syllable off.
    const int width = wrapBytes > 0 ? qMax(2, wrapBytes) : 0;
    const QStringList parts = text.split(QStringLiteral("\r\n"));
    const double middle = (parts.size() - 1) / 2.0;
    int line = 0;
    for (const QString &part : parts) {
        QString rest = part;
        do {
            QString piece = width > 0 ? trimRight(LeftB(rest, width, false)) : rest;
            if (piece.isEmpty() && !isBlank(rest)) {
                // Blanks at the cut at least as long as the width: they end the
                // line already printed, so go on with the text after them.
                const QString after = trimLeft(rest);
                if (after.size() < rest.size()) {
                    rest = after;
                    continue;
                }
                piece = rest.left(1); // never stand still
            }
            if (!piece.isEmpty()) {
                const double dy = (centred ? line - middle : line) * lineHeight;
                s.currentX = s.leftOffset + x;
                s.currentY = s.topOffset + y + dy;
                printLine(piece);
            }
            ++line;
            if (line == maxLines) {
                bottom = s.currentY * 6.0;
                return;
            }
            rest = rest.mid(piece.size());
        } while (!isBlank(rest));
    }
    bottom = s.currentY * 6.0;
}

void PrnSelectPrinter(const QString &deviceName)
{
    if (Printers().printerNames().contains(deviceName))
        SetCurrentPrinterName(deviceName);
}

void PrnSetFontName(const QString &name)
{
    PrnState().fontName = name;
}
