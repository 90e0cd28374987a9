#pragma once

#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes one worksheet of an Office Open XML workbook, row by row. Rows and
// columns count from 0. Cells are locked unless told otherwise; locking only
// takes effect when the sheet is protected.
class XlsxSheetWriter
{
public:
    // An empty sheet name gives the default "Sheet1".
    XlsxSheetWriter(const QString &file, const QString &sheetName);
    ~XlsxSheetWriter();
    XlsxSheetWriter(const XlsxSheetWriter &) = delete;
    XlsxSheetWriter &operator=(const XlsxSheetWriter &) = delete;

    // False when the workbook or the sheet could not be started (see error()).
    bool isOpen() const { return m_sheet != nullptr; }
    QString error() const { return m_error; }

    // Width in characters; a negative width keeps the default.
    void setColumn(int col, double width, bool hidden);
    void setRowHidden(int row);
    // Bold text centred both ways.
    void writeHeader(int row, int col, const QString &text);
    void writeText(int row, int col, const QString &text, bool bold, bool locked);
    // Shown with thousands separators and the given decimals.
    void writeNumber(int row, int col, double value, int decimals, bool bold, bool locked);
    // Protects the sheet without a password: locked cells cannot be edited.
    void protect();
    // Writes the file; false with error() set when it could not be written.
    bool close();

private:
    lxw_format *format(int decimals, bool bold, bool locked);

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_header = nullptr;
    QHash<int, lxw_format *> m_formats;
    QString m_error;
};
