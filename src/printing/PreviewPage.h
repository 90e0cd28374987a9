#pragma once

#include <QImage>
#include <QWidget>

// A paper-sized page that keeps what the print layer draws on it: the drawing
// lives in an image of the page's size at the screen's logical resolution and
// is shown from there whenever the page repaints.
class PreviewPage : public QWidget
{
    Q_OBJECT

public:
    // widthInches x heightInches, cleared to the window colour.
    explicit PreviewPage(double widthInches, double heightInches, QWidget *parent = nullptr);

    // The page's drawing surface.
    QImage &canvas() { return m_canvas; }
    const QImage &canvas() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_canvas;
};
