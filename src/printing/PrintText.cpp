/*
 * Draws print text with QPainter, taking a separate path on the PDF engine when the text contains
 * whitespace. On that path the text is laid out with QTextLayout, and its glyphs are drawn without
 * the space glyphs, at the positions the layout gave them. Any other text, or any other paint
 * engine, goes straight to drawText.
 */
#include "printing/PrintText.h"

#include <cmath>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

namespace
{

bool onPdf(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

bool hasBlank(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            return true;
    }
    return false;
}

// Draws the glyphs of one line, without those of blanks, at origin.
void drawLineWithoutBlanks(QPainter &painter, const QTextLine &line, const QPointF &origin)
{
    const QList<QGlyphRun> runs = line.glyphRuns();
    for (QGlyphRun run : runs) {
        // Only glyphs equal to the font's glyph for a plain space are dropped.
        const QList<quint32> blank = run.rawFont().glyphIndexesForString(QStringLiteral(" "));
        const quint32 blankGlyph = blank.isEmpty() ? quint32(-1) : blank.front();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> keptGlyphs;
        QList<QPointF> keptPositions;
        keptGlyphs.reserve(glyphs.size());
        keptPositions.reserve(glyphs.size());
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (glyphs[i] == blankGlyph)
                continue;
            // Kept glyphs keep their own positions, so the gaps where blanks were stay as wide as
            // they were laid out.
            keptGlyphs.append(glyphs[i]);
            keptPositions.append(positions[i]);
        }
        if (keptGlyphs.isEmpty())
            continue;
        run.setGlyphIndexes(keptGlyphs);
        run.setPositions(keptPositions);
        painter.drawGlyphRun(origin, run);
    }
}

} // namespace

void DrawPrintText(QPainter &painter, const QPointF &baseline, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!onPdf(painter) || !hasBlank(text)) {
        painter.drawText(baseline, text);
        return;
    }
    // Laid out on the painter's device so that the font metrics match that device.
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    // The glyph positions include the line's ascent, so drawing from the baseline raised by the
    // ascent puts the text's baseline on the given point.
    drawLineWithoutBlanks(painter, line, baseline - QPointF(0, line.ascent()));
}

void DrawPrintText(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!onPdf(painter) || !hasBlank(text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    // Laid out as drawText lays out text in a rectangle.
    QString shown = text;
    // Newlines become line separators, so ManualWrap breaks lines only there when wrapping is off.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const bool wrap = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    QTextLayout layout(shown, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(!wrap                            ? QTextOption::ManualWrap
                       : (flags & Qt::TextWrapAnywhere) ? QTextOption::WrapAnywhere
                                                        : QTextOption::WordWrap);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(painter.font(), painter.device()).leading();
    const qreal lineWidth = wrap ? qMax<qreal>(0, rect.width()) : qreal(0x01000000);
    // Starting at minus leading puts the first line at 0; each later line starts at the rounded-up
    // bottom of the previous one plus leading, e.g. leading 2 and line height 15 give tops 0 and
    // 17 and a total height of 32.
    qreal height = -leading;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        // Layout stops at the first line that reaches the rectangle's height, so no lines below it
        // are created or drawn.
        if (height >= rect.height())
            break;
    }
    layout.endLayout();

    qreal yoff = 0;
    // Vertical alignment shifts the whole block; with AlignBottom in a rectangle 40 high and a
    // height of 32, the first line starts at 8.
    if (flags & Qt::AlignBottom)
        yoff = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (rect.height() - height) / 2;
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        width = qMax(width, layout.lineAt(i).naturalTextWidth());
    qreal boundsX = 0;
    if (flags & Qt::AlignRight)
        boundsX = rect.width() - width;
    else if (flags & Qt::AlignHCenter)
        boundsX = (rect.width() - width) / 2;
    const QRectF bounds(rect.x() + boundsX, rect.y() + yoff, width, height);
    // A clip is set only when the text block spills outside rect and the caller did not ask for
    // TextDontClip; save and restore remove it afterwards.
    const bool clip = !(flags & Qt::TextDontClip) && !rect.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal xoff = 0;
        // Each line is aligned by its own advance, not by the widest line.
        if (flags & Qt::AlignRight)
            xoff = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            xoff = (rect.width() - advance) / 2;
        drawLineWithoutBlanks(painter, line, QPointF(rect.x() + xoff, rect.y() + yoff));
    }
    if (clip)
        painter.restore();
}
