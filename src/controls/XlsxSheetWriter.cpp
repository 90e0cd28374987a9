/*
 * Wraps the libxlsxwriter C library to build one worksheet in memory and write it out as an .xlsx
 * file on close(). The constructor creates the workbook, the sheet and a bold, centred header
 * format. If either creation fails, m_sheet stays null and every write method returns without
 * effect. Number and text cells take their formats from format(), which caches one format per
 * combination of decimals, bold and locked. close() writes the workbook and clears both pointers,
 * so the destructor frees only a workbook that was never closed.
 */
#include "controls/XlsxSheetWriter.h"

#include <xlsxwriter.h>

namespace
{
// A text as the sheet's XML can carry it: the characters XML 1.0 does not
// allow (control characters but tab, line feed and carriage return; U+FFFE,
// U+FFFF; a surrogate without its pair) are left out, everything else is
// kept. The writer takes a C string, so a NUL would otherwise end the text.
QByteArray xmlText(const QString &text)
{
    auto allowed = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    };
    QString kept;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is tested as one code point, such as U+1F600, and both halves are
        // kept or dropped together; a lone half fails the else branch's isSurrogate test and is
        // dropped.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            if (allowed(QChar::surrogateToUcs4(c, text.at(i + 1))))
                kept.append(c).append(text.at(i + 1));
            ++i;
        } else if (!c.isSurrogate() && allowed(c.unicode())) {
            kept.append(c);
        }
    }
    return kept.toUtf8();
}
} // namespace

XlsxSheetWriter::XlsxSheetWriter(const QString &file, const QString &sheetName)
{
    m_book = workbook_new(file.toUtf8().constData());
    if (!m_book) {
        m_error = QStringLiteral("cannot create ") + file;
        return;
    }
    const QByteArray name = sheetName.toUtf8();
    // A null name lets the library choose its default sheet name.
    m_sheet = workbook_add_worksheet(m_book, sheetName.isEmpty() ? nullptr : name.constData());
    if (!m_sheet) {
        m_error = QStringLiteral("invalid sheet name: ") + sheetName;
        return;
    }
    m_header = workbook_add_format(m_book);
    format_set_bold(m_header);
    format_set_align(m_header, LXW_ALIGN_CENTER);
    format_set_align(m_header, LXW_ALIGN_VERTICAL_CENTER);
}

XlsxSheetWriter::~XlsxSheetWriter()
{
    // An unfinished workbook is dropped without writing a file.
    if (m_book)
        lxw_workbook_free(m_book);
}

void XlsxSheetWriter::setColumn(int col, double width, bool hidden)
{
    if (!m_sheet)
        return;
    lxw_row_col_options options = {};
    options.hidden = hidden ? 1 : 0;
    worksheet_set_column_opt(m_sheet, lxw_col_t(col), lxw_col_t(col),
                             width < 0 ? LXW_DEF_COL_WIDTH : width, nullptr, &options);
}

void XlsxSheetWriter::setRowHidden(int row)
{
    if (!m_sheet)
        return;
    lxw_row_col_options options = {};
    options.hidden = 1;
    worksheet_set_row_opt(m_sheet, lxw_row_t(row), LXW_DEF_ROW_HEIGHT, nullptr, &options);
}

void XlsxSheetWriter::writeHeader(int row, int col, const QString &text)
{
    if (!m_sheet)
        return;
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), xmlText(text).constData(),
                           m_header);
}

void XlsxSheetWriter::writeText(int row, int col, const QString &text, bool bold, bool locked)
{
    if (!m_sheet)
        return;
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), xmlText(text).constData(),
                           format(-1, bold, locked));
}

void XlsxSheetWriter::writeNumber(int row, int col, double value, int decimals, bool bold,
                                  bool locked)
{
    if (!m_sheet)
        return;
    // Decimals are clamped to 0..15 so that the format key and the pattern stay bounded; for
    // example, 20 becomes 15.
    worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(col), value,
                           format(qBound(0, decimals, 15), bold, locked));
}

void XlsxSheetWriter::protect()
{
    if (m_sheet)
        worksheet_protect(m_sheet, nullptr, nullptr);
}

bool XlsxSheetWriter::close()
{
    if (!m_book)
        return false;
    const lxw_error rc = workbook_close(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    if (rc != LXW_NO_ERROR) {
        m_error = QString::fromUtf8(lxw_strerror(rc));
        return false;
    }
    // If the constructor recorded an error, a successful write still returns false here.
    return m_error.isEmpty();
}

// Formats are made once per combination: decimals (-1 for text), bold, locked.
// Plain locked text needs none.
lxw_format *XlsxSheetWriter::format(int decimals, bool bold, bool locked)
{
    if (decimals < 0 && !bold && locked)
        return nullptr;
    // The key packs decimals+1 above two flag bits. Bold, unlocked text (-1) gives (0<<2)|2 = 2,
    // and two decimals, locked and not bold give (3<<2)|1 = 13.
    const int key = ((decimals + 1) << 2) | (bold ? 2 : 0) | (locked ? 1 : 0);
    auto it = m_formats.constFind(key);
    if (it != m_formats.constEnd())
        return it.value();

    lxw_format *f = workbook_add_format(m_book);
    if (decimals >= 0) {
        QByteArray pattern("#,##0");
        if (decimals > 0)
            pattern += '.' + QByteArray(decimals, '0');
        format_set_num_format(f, pattern.constData());
    }
    if (bold)
        format_set_bold(f);
    if (!locked)
        format_set_unlocked(f);
    m_formats.insert(key, f);
    return f;
}
