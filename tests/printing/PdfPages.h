#pragma once

// Reading printed PDF files back with poppler's command-line tools.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

struct PdfWord {
    QString text;
    double x = 0; // inches from the page's left edge
    double y = 0; // inches from the page's top (top of the text)
    int page = 0;
};

// Every word of a PDF with its place ("pdftotext -bbox").
inline QList<PdfWord> ReadPdfWords(const QString &pdfFile)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
    tool.waitForFinished(30000);
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    QList<PdfWord> words;
    static const QRegularExpression pageRe(QStringLiteral("<page "));
    static const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    int page = -1;
    const QStringList pages = html.split(pageRe);
    for (const QString &chunk : pages) {
        auto it = wordRe.globalMatch(chunk);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            words.append({m.captured(3), m.captured(1).toDouble() / 72.0,
                          m.captured(2).toDouble() / 72.0, page});
        }
        ++page;
    }
    return words;
}

// The word of that text nearest to (x, y); a word with empty text when none.
inline PdfWord NearestWord(const QList<PdfWord> &words, const QString &text, double x, double y)
{
    PdfWord best;
    double bestDistance = 1e9;
    for (const PdfWord &word : words) {
        if (word.text != text)
            continue;
        const double d = qAbs(word.x - x) + qAbs(word.y - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = word;
        }
    }
    return best;
}

// The first page of a PDF rendered at dpi ("pdftoppm").
inline QImage RenderPdfPage(const QString &pdfFile, int dpi, const QString &pngFile = QString())
{
    QTemporaryDir dir;
    const QString base =
        pngFile.isEmpty() ? dir.filePath(QStringLiteral("page")) : pngFile.chopped(4);
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                QString::number(dpi), pdfFile, base});
    tool.waitForFinished(60000);
    return QImage(base + QStringLiteral(".png"));
}
