/*
 * Turns header and footer code strings into lines of font-tagged runs, then measures and paints
 * those lines in 1/1440 inch. Parse walks the string once. It keeps a current font, ten save
 * slots, and the part (left, centre or right) that new text goes into. Height and Paint give each
 * line the tallest ascent and descent among its runs, and Paint places each part by its total
 * width. PaintFont is the only place a Font becomes a QFont, so measuring and painting use the
 * same fonts.
 */
#include "printing/HeaderFooterCode.h"

#include "printing/PrintText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace HeaderFooterCode
{

namespace
{

// Used when a Font's size is 0 or less.
constexpr double kDefaultSize = 10;
// One point is 1/72 inch, which is 20 units of 1/1440 inch, so a 10-point font gets a pixel size
// of 200.
const double kTwipsPerPoint = 20;

// Reads a double-quoted value after a code; false when it is not there.
bool readQuoted(const QString &code, qsizetype &i, QString &value)
{
    // i must point at the opening quote; on success i moves past the closing quote, e.g. at
    // "Arial"x the value becomes Arial and i lands on x, while on false i is left unchanged.
    if (i >= code.size() || code.at(i) != QLatin1Char('"'))
        return false;
    const qsizetype close = code.indexOf(QLatin1Char('"'), i + 1);
    if (close < 0)
        return false;
    value = code.mid(i + 1, close - i - 1);
    i = close + 1;
    return true;
}

} // namespace

QString EscapeText(const QString &text)
{
    QString out = text;
    // Doubling every slash makes Parse read each one back as a literal slash, e.g. 1/2 becomes
    // 1//2.
    out.replace(QLatin1Char('/'), QStringLiteral("//"));
    return out;
}

QList<Line> Parse(const QString &code)
{
    QList<Line> lines;
    Line line;
    Font current;
    Font saved[10];
    int part = 0;
    bool lineOpen = false;
    QString text;

    // Pending text goes out as one run in the current part and font; it is called before every
    // code so that text written before a font or part change keeps the settings it was written
    // with.
    auto flushText = [&] {
        if (!text.isEmpty()) {
            line.parts[part].append(Run{text, false, current});
            text.clear();
        }
    };

    qsizetype i = 0;
    const qsizetype n = code.size();
    while (i < n) {
        const QChar ch = code.at(i);
        if (ch != QLatin1Char('/')) {
            text.append(ch);
            // lineOpen records that something was written since the last "/n", so the tail after
            // the loop is kept as a line.
            lineOpen = true;
            ++i;
            continue;
        }
        if (i + 1 >= n)
            break; // a lone "/" at the end says nothing
        const QChar c = code.at(i + 1);
        if (c == QLatin1Char('/')) {
            text.append(QLatin1Char('/'));
            lineOpen = true;
            i += 2;
            continue;
        }
        flushText();
        i += 2;
        // Any code opens a line, even one that only switches part or is unknown, so the string
        // "/c" alone still yields one empty line.
        lineOpen = true;
        switch (c.unicode()) {
        case 'n':
            // The end font gives an empty line its height in metricsOf; after the append the next
            // line starts in the left part, and the current font carries over.
            line.endFont = current;
            lines.append(line);
            line = Line();
            part = 0;
            lineOpen = false;
            break;
        case 'l':
            part = 0;
            break;
        case 'c':
            part = 1;
            break;
        case 'r':
            part = 2;
            break;
        case 'p':
            // A page-number run has no text; runText supplies the number when the line is measured
            // or painted.
            line.parts[part].append(Run{QString(), true, current});
            break;
        case 'f': {
            if (i >= n)
                break;
            const QChar k = code.at(i);
            ++i;
            QString value;
            switch (k.unicode()) {
            case 'n':
                if (readQuoted(code, i, value))
                    current.name = value;
                else
                    i = n; // an unterminated name ends the string
                break;
            case 'z':
                if (readQuoted(code, i, value)) {
                    bool ok = false;
                    const double size = value.trimmed().toDouble(&ok);
                    // A size that does not parse, or is not positive, leaves the current size
                    // alone.
                    if (ok && size > 0)
                        current.size = size;
                } else {
                    i = n;
                }
                break;
            case 'b':
            case 'i':
            case 'u':
            case 'k': {
                if (i >= n)
                    break;
                // Any character but 0 turns the attribute on, e.g. "/fb1" is bold and "/fb0" is
                // not bold.
                const bool on = code.at(i) != QLatin1Char('0');
                ++i;
                if (k == QLatin1Char('b'))
                    current.bold = on;
                else if (k == QLatin1Char('i'))
                    current.italic = on;
                else if (k == QLatin1Char('u'))
                    current.underline = on;
                else
                    current.strike = on;
                break;
            }
            case 's':
                // Without a digit after "/fs" nothing is saved, and the next character is read as
                // ordinary text.
                if (i < n && code.at(i).isDigit()) {
                    saved[code.at(i).digitValue()] = current;
                    ++i;
                }
                break;
            default:
                // A digit from 1 to 9 restores that slot, and a slot never saved holds a default
                // Font; "/f0" does nothing, so slot 0 can be written but never taken back.
                if (k.isDigit() && k != QLatin1Char('0'))
                    current = saved[k.digitValue()];
                break;
            }
            break;
        }
        default:
            break; // unknown codes are skipped
        }
    }
    flushText();
    // Text after the last "/n" becomes a final line; a trailing "/n" leaves lineOpen false, so
    // "A/n" gives one line, not two.
    if (lineOpen) {
        line.endFont = current;
        lines.append(line);
    }
    return lines;
}

QFont PaintFont(const Font &font)
{
    QFont f(font.name.isEmpty() ? QStringLiteral("굴림체") : font.name);
    // The pixel size is in 1/1440 inch units and is never less than 1.
    f.setPixelSize(qMax(1, qRound((font.size > 0 ? font.size : kDefaultSize) * kTwipsPerPoint)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strike);
    return f;
}

namespace
{

QString runText(const Run &run, int pageNumber)
{
    return run.pageNumber ? QString::number(pageNumber) : run.text;
}

struct LineMetrics {
    double ascent = 0;
    double descent = 0;
};

// The line's ascent and descent are the largest over all runs in every part, so mixed fonts share
// one baseline; a line with no runs takes both from its end font.
LineMetrics metricsOf(const Line &line)
{
    LineMetrics m;
    bool any = false;
    for (const auto &part : line.parts) {
        for (const Run &run : part) {
            QFontMetricsF fm(PaintFont(run.font));
            m.ascent = qMax(m.ascent, fm.ascent());
            m.descent = qMax(m.descent, fm.descent());
            any = true;
        }
    }
    if (!any) {
        QFontMetricsF fm(PaintFont(line.endFont));
        m.ascent = fm.ascent();
        m.descent = fm.descent();
    }
    return m;
}

// Sums the advances of the run texts, with page numbers already filled in; the result places the
// centre and right parts.
double partWidth(const QList<Run> &runs, int pageNumber)
{
    double w = 0;
    for (const Run &run : runs)
        w += QFontMetricsF(PaintFont(run.font)).horizontalAdvance(runText(run, pageNumber));
    return w;
}

} // namespace

// Adds each line's ascent plus descent with no extra leading, the same step Paint moves down by.
double Height(const QList<Line> &lines)
{
    double h = 0;
    for (const Line &line : lines) {
        const LineMetrics m = metricsOf(line);
        h += m.ascent + m.descent;
    }
    return h;
}

void Paint(QPainter &painter, const QList<Line> &lines, double left, double right, double top,
           int pageNumber)
{
    double y = top;
    for (const Line &line : lines) {
        const LineMetrics m = metricsOf(line);
        const double baseline = y + m.ascent;
        for (int p = 0; p < 3; ++p) {
            const QList<Run> &runs = line.parts[p];
            if (runs.isEmpty())
                continue;
            const double w = partWidth(runs, pageNumber);
            // With left 0, right 1000 and w 200, the left part starts at 0, the centre part at 400
            // and the right part at 800.
            double x = p == 0 ? left : p == 1 ? (left + right - w) / 2 : right - w;
            // Runs are drawn one after another along the shared baseline, and each advances x by
            // its own width in its own font.
            for (const Run &run : runs) {
                const QFont f = PaintFont(run.font);
                const QString t = runText(run, pageNumber);
                painter.setFont(f);
                DrawPrintText(painter, QPointF(x, baseline), t);
                x += QFontMetricsF(f).horizontalAdvance(t);
            }
        }
        y += m.ascent + m.descent;
    }
}

} // namespace HeaderFooterCode
