#pragma once

class QPainter;
class QPointF;
class QRectF;
class QString;

// Text on printed pages, drawn as QPainter::drawText draws it. On a PDF the
// glyphs of blanks are left out and only the gap they make stays: the fonts
// map control characters to the blank's glyph, so a drawn blank would read
// as U+0001 in the PDF's text layer, while a reader makes a blank of the
// gap. Other devices (screen, preview, tests' recordings) get drawText.

// The text with its baseline starting at baseline.
void DrawPrintText(QPainter &painter, const QPointF &baseline, const QString &text);
// The text laid out in rect by flags (alignment, Qt::TextWordWrap), clipped
// to rect where it does not fit.
void DrawPrintText(QPainter &painter, const QRectF &rect, int flags, const QString &text);
