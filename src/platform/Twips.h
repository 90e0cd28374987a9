#pragma once

#include <QRect>

class QWidget;

// Positions and sizes of the forms are given in twips (1440 per inch). On
// screen a twip is 1440 / logical DPI pixels (15 at 96 DPI); the widget, when
// given, picks the screen, else the primary screen is used.
double TwipsPerPixelX(const QWidget *widget = nullptr);
double TwipsPerPixelY(const QWidget *widget = nullptr);

int TwipsToPixelsX(double twips, const QWidget *widget = nullptr);
int TwipsToPixelsY(double twips, const QWidget *widget = nullptr);
double PixelsToTwipsX(int pixels, const QWidget *widget = nullptr);
double PixelsToTwipsY(int pixels, const QWidget *widget = nullptr);

// A rectangle given as left, top, width, height in twips, in pixels.
QRect TwipsRect(double left, double top, double width, double height,
                const QWidget *widget = nullptr);
