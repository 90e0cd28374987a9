#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>

#include <memory>

class RecordingPaintEngine;

// A page that records what is painted on it instead of drawing: lines,
// rectangles, texts and images with their place in device pixels and the
// pen, font and colour they were painted with. Its resolution and size are
// chosen by the test.
class RecordingPaintDevice : public QPaintDevice
{
public:
    struct Item {
        enum Kind { Line, Rect, Text, Image, NewPage };
        Kind kind = Line;
        QLineF line;    // Line
        QRectF rect;    // Rect, Image
        QPointF at;     // Text: the baseline's start
        double top = 0; // Text: top of the character cell (baseline - ascent)
        QString text;
        QFont font;
        QColor colour; // the pen's colour
        double penWidth = 0;
        Qt::PenStyle penStyle = Qt::SolidLine;
        int page = 0;
    };

    explicit RecordingPaintDevice(double dpi = 600, double widthInches = 8.27,
                                  double heightInches = 11.69);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    double dpi() const { return m_dpi; }
    double inches(double pixels) const { return pixels / m_dpi; }
    // A new page: later items carry the next page number.
    void newPage();
    void clear();

    QList<Item> items;
    // Items of one kind, in the order painted.
    QList<Item> ofKind(Item::Kind kind) const;
    QList<Item> texts() const { return ofKind(Item::Text); }
    // The first text item equal to text; nullptr when there is none.
    const Item *findText(const QString &text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingPaintEngine;
    double m_dpi;
    double m_widthInches;
    double m_heightInches;
    int m_page = 0;
    std::unique_ptr<RecordingPaintEngine> m_engine;
};
