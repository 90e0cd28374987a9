/*
 * Converts between twips and pixels using the logical DPI of the given widget, else of the primary
 * screen. Conversions to pixels round to the nearest whole pixel; conversions to twips stay
 * fractional.
 */
#include "platform/Twips.h"

#include <cmath>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace
{
double dpiX(const QWidget *widget)
{
    if (widget)
        return widget->logicalDpiX();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX();
    // With no widget and no screen, e.g. without a GUI application, 1440 / 96 gives 15 twips per
    // pixel.
    return 96.0;
}

double dpiY(const QWidget *widget)
{
    if (widget)
        return widget->logicalDpiY();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}
} // namespace

double TwipsPerPixelX(const QWidget *widget)
{
    return 1440.0 / dpiX(widget);
}

double TwipsPerPixelY(const QWidget *widget)
{
    return 1440.0 / dpiY(widget);
}

int TwipsToPixelsX(double twips, const QWidget *widget)
{
    // E.g. at 96 DPI, 1440 twips / 15 gives 96 pixels, and 100 twips gives 6.67, rounded to 7.
    return int(std::lround(twips / TwipsPerPixelX(widget)));
}

int TwipsToPixelsY(double twips, const QWidget *widget)
{
    return int(std::lround(twips / TwipsPerPixelY(widget)));
}

double PixelsToTwipsX(int pixels, const QWidget *widget)
{
    return pixels * TwipsPerPixelX(widget);
}

double PixelsToTwipsY(int pixels, const QWidget *widget)
{
    return pixels * TwipsPerPixelY(widget);
}

QRect TwipsRect(double left, double top, double width, double height, const QWidget *widget)
{
    // Each of the four values is rounded on its own, so width and height are not derived from the
    // rounded edges.
    return QRect(TwipsToPixelsX(left, widget), TwipsToPixelsY(top, widget),
                 TwipsToPixelsX(width, widget), TwipsToPixelsY(height, widget));
}
