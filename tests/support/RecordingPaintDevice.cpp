/*
 * Records what QPainter draws instead of rasterising it, so tests can check positions, texts and
 * pens. The engine appends one item per line, rectangle, text run or image, each stamped with the
 * current pen, font and page. newPage() advances the page and leaves a marker, and ofKind() and
 * findText() search the list. Sizes and resolution come from the dpi and inches given.
 */
#include "RecordingPaintDevice.h"

#include <QFontMetricsF>
#include <QPaintEngine>

#include <cmath>

// Declaring every feature makes QPainter hand primitives to these overrides rather than emulating
// them.
class RecordingPaintEngine : public QPaintEngine
{
public:
    explicit RecordingPaintEngine(RecordingPaintDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures), m_device(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Pen and font are kept only when marked dirty, so each item carries the state in effect when
    // it was drawn.
    void updateState(const QPaintEngineState &engineState) override
    {
        if (engineState.state() & QPaintEngine::DirtyPen)
            m_pen = engineState.pen();
        if (engineState.state() & QPaintEngine::DirtyFont)
            m_font = engineState.font();
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            RecordingPaintDevice::Item item = stroked(RecordingPaintDevice::Item::Line);
            item.line = lines[i];
            m_device->items.append(item);
        }
    }
    // Integer overloads convert and forward to the float versions, so both record the same way.
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            RecordingPaintDevice::Item item = stroked(RecordingPaintDevice::Item::Rect);
            item.rect = rects[i];
            m_device->items.append(item);
        }
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        // Qt paints a text of mixed scripts (Hangul and Latin) in one run per
        // script; a run that goes on where the last text ended is part of it.
        const QFont font = textItem.font();
        if (!m_device->items.isEmpty()) {
            RecordingPaintDevice::Item &last = m_device->items.last();
            if (last.kind == RecordingPaintDevice::Item::Text && last.font == font &&
                last.colour == m_pen.color() && qAbs(last.at.y() - p.y()) < 0.01) {
                // Runs are joined only when font, colour and baseline match and the run starts
                // within 0.5 of where the last text ended. For example, a text at x 10 with an
                // advance of 30 absorbs a run at x 40.
                const double end =
                    last.at.x() + QFontMetricsF(font, m_device).horizontalAdvance(last.text);
                if (qAbs(end - p.x()) < 0.5) {
                    last.text += textItem.text();
                    return;
                }
            }
        }
        RecordingPaintDevice::Item item = stroked(RecordingPaintDevice::Item::Text);
        item.at = p;
        item.text = textItem.text();
        item.font = font;
        // p is the baseline, so top lies one ascent above it. A baseline of 100 with an ascent of
        // 12 gives a top of 88.
        item.top = p.y() - QFontMetricsF(item.font, m_device).ascent();
        m_device->items.append(item);
    }
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        RecordingPaintDevice::Item item = stroked(RecordingPaintDevice::Item::Image);
        item.rect = r;
        m_device->items.append(item);
    }
    void drawImage(const QRectF &r, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        RecordingPaintDevice::Item item = stroked(RecordingPaintDevice::Item::Image);
        item.rect = r;
        m_device->items.append(item);
    }
    // Polygons and paths are dropped without any record.
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}

private:
    RecordingPaintDevice::Item stroked(RecordingPaintDevice::Item::Kind kind) const
    {
        RecordingPaintDevice::Item item;
        item.kind = kind;
        item.colour = m_pen.color();
        item.penWidth = m_pen.widthF();
        item.penStyle = m_pen.style();
        item.font = m_font;
        // Items drawn before the first newPage() are on page 0.
        item.page = m_device->m_page;
        return item;
    }

    RecordingPaintDevice *m_device;
    QPen m_pen;
    QFont m_font;
};

RecordingPaintDevice::RecordingPaintDevice(double dpi, double widthInches, double heightInches)
    : m_dpi(dpi), m_widthInches(widthInches), m_heightInches(heightInches),
      m_engine(std::make_unique<RecordingPaintEngine>(this))
{
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

void RecordingPaintDevice::newPage()
{
    // The counter is raised first, so the marker and the items that follow carry the new page
    // number.
    ++m_page;
    Item item;
    item.kind = Item::NewPage;
    item.page = m_page;
    items.append(item);
}

void RecordingPaintDevice::clear()
{
    items.clear();
    m_page = 0;
}

QList<RecordingPaintDevice::Item> RecordingPaintDevice::ofKind(Item::Kind kind) const
{
    QList<Item> out;
    for (const Item &item : items) {
        if (item.kind == kind)
            out.append(item);
    }
    return out;
}

// Returns the first text item that matches exactly, merged runs included. The pointer refers into
// items and may dangle once items changes.
const RecordingPaintDevice::Item *RecordingPaintDevice::findText(const QString &text) const
{
    for (const Item &item : items) {
        if (item.kind == Item::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        // With 96 dpi and 8.27 inches, the width is 794 pixels and the width in millimetres is
        // lround(210.06), which is 210.
        return int(std::lround(m_widthInches * m_dpi));
    case PdmHeight:
        return int(std::lround(m_heightInches * m_dpi));
    case PdmWidthMM:
        return int(std::lround(m_widthInches * 25.4));
    case PdmHeightMM:
        return int(std::lround(m_heightInches * 25.4));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return int(std::lround(m_dpi));
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
