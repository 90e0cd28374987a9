#pragma once

#include <QColor>
#include <QString>

class QImage;
class QPaintDevice;

// The print layer: every printed form is drawn through these procedures on
// one current target, the printer (the program's printer object) or a
// preview page (or any paint device a test gives). Positions are given on the
// print grid, rows of 1/6 in and columns of 1/15 in from the target's left
// and top offsets, or in absolute inches from the page's corner.
//
// Calling protocol of a form print: SelectPrinter(kind); PrnInit on the
// preview window's picPaper with offsets 0 and draw; when the preview closed
// with its print flag, PrnInit on the printer with the kind's stored device
// name and the user's offsets (millimetres x 0.03937) and draw again; the
// caller turns pages with Printer().NewPage(), ends the job with PrnEndDoc()
// and finally calls RestorePrinter().

// The state of the one print job: the target and its drawing attributes.
// The layer keeps them itself, since a paint device keeps no current
// position, font or pen between two paintings.
struct PrnStateData {
    QPaintDevice *target = nullptr; // nullptr: the printer
    bool isPrinter = false;
    double leftOffset = 0; // inches
    double topOffset = 0;  // inches
    int scaleMode = 5;

    QString fontName;
    double fontSize = 9;
    bool fontBold = false;
    QColor foreColor = Qt::black;
    int drawWidth = 1;
    int drawStyle = 0;   // 0 solid, 1 dash
    double currentX = 0; // inches from the page's corner
    double currentY = 0;
};
PrnStateData &PrnState();

// Opens the target: a preview page (a PreviewPage or another paint device)
// or, with target nullptr, a job on the printer named deviceName (the current
// printer when empty) with copies. Resets the drawing attributes to
// "굴림체" 9, black, regular. A printer or file that cannot be opened is
// reported as every print reports it (ShowPrintError); the primitives then
// draw nothing until the next PrnInit. False when the target cannot be drawn
// on (also when the user cancelled the PDF file name).
bool PrnInit(QPaintDevice *target, const QString &deviceName, double leftOffset, double topOffset,
             int copies = 1, int scaleMode = 5);
// Ends the printer job and sends it: false, after the box that says why,
// when it could not be written whole (a full disk under a PDF file).
bool PrnEndDoc();
// Whether the current target takes drawing.
bool PrnIsOpen();

// Moves the current position to a grid cell; a 0 coordinate leaves that axis.
void PrnSetPos(double row, double col);
// Width of text in the current font, in inches; 0 for an empty text.
double PrnTextWidth(const QString &text);
// One line of text at a grid cell. fontSize 0 keeps the size; bold applies on
// the printer only; align 0 left, 1 centred between col and endCol, 2 right
// at endCol. Afterwards the current position is the start of the next line.
void PrnText(double row, double col, const QString &text, int fontSize = 0, bool bold = false,
             int align = 0, double endCol = 0);
// A form-cell text of at most two lines of widthBytes CP949 bytes each.
void PrnText2Line(const QString &text, int widthBytes, double row, double col);
// Font size and bold (0 off, 1 on, other values keep it).
void PrnSetFont(int fontSize, int bold);
// A line (box false) or rectangle outline between the centres of two cells.
void PrnBox(double row1, double col1, double row2, double col2, int lineWidth, const QColor &colour,
            bool box);
// A picture with its top-left corner at a grid cell, scaled to the size (in).
void PrnPicture(const QImage &picture, double row, double col, double widthInches,
                double heightInches);
// A line (line true) or rectangle outline at absolute inches; style 0 solid,
// 1 dash.
void PrnLine(double x1, double y1, double x2, double y2, int lineWidth, const QColor &colour,
             bool line, int style);
// Text at absolute inches; fontSize 0 or less keeps the size.
void PrnTextAt(double x, double y, const QString &text, const QColor &colour, int fontSize,
               bool bold);
// A block of text split at CR LF and wrapped every wrapBytes CP949 bytes (0 =
// no wrapping), at most maxLines lines (0 = no limit), at x, y inches from the
// offsets, centred vertically around y when centred. bottom receives the
// position below the last line, in rows; it is left alone for an empty text.
void PrnTextBlock(double x, double y, const QString &text, int maxLines, int wrapBytes,
                  const QColor &colour, double fontSize, bool bold, double &bottom,
                  bool centred = false);
// Makes the installed printer of exactly that name current; else nothing.
void PrnSelectPrinter(const QString &deviceName);

// Sets the face of the target's font (the forms draw in "돋움체").
void PrnSetFontName(const QString &name);
