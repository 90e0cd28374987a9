/*
 * Keeps a page-sized image at the screen's logical resolution and shows it as the widget's
 * content.
 */
#include "printing/PreviewPage.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScreen>

#include <cmath>

PreviewPage::PreviewPage(double widthInches, double heightInches, QWidget *parent) : QWidget(parent)
{
    const QScreen *screen = this->screen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    // An 8.27 by 11.69 inch page at 96 dpi gives a 794 by 1122 pixel image.
    m_canvas = QImage(int(std::lround(widthInches * dpiX)), int(std::lround(heightInches * dpiY)),
                      QImage::Format_RGB32);
    // Dividing dots per inch by 0.0254 metres gives dots per metre, so a painter on the image sees
    // the screen's dpi.
    m_canvas.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    m_canvas.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    m_canvas.fill(palette().color(QPalette::Base));
    // The image covers the whole widget, so the background need not be cleared first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(m_canvas.size());
}

void PreviewPage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Only the exposed rectangle is copied from the image.
    painter.drawImage(event->rect(), m_canvas, event->rect());
}
