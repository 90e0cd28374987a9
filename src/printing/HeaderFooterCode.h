#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QPainter;

// The header and footer language of grid prints: text runs and codes that
// begin with "/" ("/n" next line, "/l" "/c" "/r" left, centre and right part,
// "/p" page number, "/fn" "/fz" "/fb" "/fi" "/fu" "/fk" font, "/fs" + digit
// save the font in a slot, "/f" + digit take a saved font). "//" stands for
// one "/" inside a text.
namespace HeaderFooterCode
{

struct Font {
    QString name;
    double size = 0; // points; 0 = the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

struct Run {
    QString text;
    bool pageNumber = false;
    Font font;
};

struct Line {
    QList<Run> parts[3]; // left, centre, right
    Font endFont;        // the current font at the end of the line (height of an empty line)
};

// The lines of a code string; a "/n" at the very end closes the last line
// and does not start another.
QList<Line> Parse(const QString &code);

// A caller's text as a text run: every "/" doubled so that it prints as it is.
QString EscapeText(const QString &text);

// The font a run prints with, in logical units of 1/1440 inch.
QFont PaintFont(const Font &font);

// Height of the lines in 1/1440 inch.
double Height(const QList<Line> &lines);

// Paints the lines from top, between left and right (1/1440 inch).
void Paint(QPainter &painter, const QList<Line> &lines, double left, double right, double top,
           int pageNumber);

} // namespace HeaderFooterCode
