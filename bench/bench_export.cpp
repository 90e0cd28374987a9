// Export of a 20,000 x 15 list grid to a workbook, against writing the same
// cells with libxlsxwriter straight from plain arrays (no grid). Prints both
// times and their ratio.

#include "TestEnv.h"

#include "controls/modExcel_sp.h"
#include "controls/SpreadGrid.h"
#include "platform/AppContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace
{

// Each run writes 20,000 data rows plus one header row, so 300,000 data cells: 120,000 text and
// 180,000 numbers.
constexpr int kRows = 20000;
constexpr int kCols = 15;
constexpr int kRuns = 3;

// Columns 4 through 11 (1-based, eight of the fifteen) hold doubles; every other column holds
// text.
bool isNumberCol(int c)
{
    return c >= 4 && c <= 11;
}

// The same values for both runs: names, codes, dates and amounts.
struct Table {
    std::vector<QString> text;  // kRows * kCols, "" for number columns
    std::vector<double> number; // kRows * kCols
};

// Cell (r, c) is stored at index r * kCols + (c - 1) with r zero-based. For r = 2, c = 5 that is
// index 34, valued (74 + 505) % 100000 + 0.25 = 579.25. Column 5 is the only one with a fraction.
Table makeTable()
{
    Table t;
    t.text.resize(size_t(kRows) * kCols);
    t.number.resize(size_t(kRows) * kCols);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            const size_t i = size_t(r) * kCols + (c - 1);
            if (isNumberCol(c)) {
                t.number[i] = (r * 37 + c * 101) % 100000 + (c == 5 ? 0.25 : 0.0);
            } else if (c == 1) {
                t.text[i] = QStringLiteral("거래처%1").arg(r % 3000);
            } else if (c == 2) {
                // The code is six digits, zero-padded: row 42 gives "000042".
                t.text[i] = QStringLiteral("%1").arg(r, 6, 10, QLatin1Char('0'));
            } else if (c == 3) {
                // The month is r % 12 + 1 and the day is r % 28 + 1, so every date is valid in
                // every month.
                t.text[i] = QStringLiteral("2026-%1-%2")
                                .arg(r % 12 + 1, 2, 10, QLatin1Char('0'))
                                .arg(r % 28 + 1, 2, 10, QLatin1Char('0'));
            } else {
                t.text[i] = QStringLiteral("비고 %1-%2").arg(c).arg(r % 97);
            }
        }
    }
    return t;
}

void fillGrid(SpreadGrid &g, const Table &t)
{
    // Redraw stays off while all 300,000 cells are set and is turned back on only at the end.
    g.SetReDraw(false);
    g.SetMaxCols(kCols);
    g.SetMaxRows(kRows);
    for (int c = 1; c <= kCols; ++c)
        g.SetText(c, 0, QStringLiteral("항목%1").arg(c));
    for (int c = 4; c <= 11; ++c) {
        // The number type calls that follow apply to the column and row set here. Column 5 gets
        // two decimals to match its .25 fraction; the other number columns get none.
        g.SetCol(c);
        g.SetRow(-1);
        g.SetCellType(CellTypeNumber);
        g.SetTypeNumberDecPlaces(c == 5 ? 2 : 0);
        g.SetTypeNumberShowSep(true);
    }
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            // Grid rows are 1-based with row 0 as the header, so grid row r reads table row r - 1.
            const size_t i = size_t(r - 1) * kCols + (c - 1);
            if (isNumberCol(c))
                g.SetFloat(c, r, t.number[i]);
            else
                g.SetText(c, r, t.text[i]);
        }
    }
    g.SetLock(-1, -1, true);
    g.SetReDraw(true);
}

double baseline(const Table &t, const QString &file)
{
    QElapsedTimer timer;
    // The timer covers workbook creation through workbook_close, because the file is written on
    // close.
    timer.start();
    lxw_workbook *book = workbook_new(file.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format *head = workbook_add_format(book);
    format_set_bold(head);
    format_set_align(head, LXW_ALIGN_CENTER);
    lxw_format *num = workbook_add_format(book);
    format_set_num_format(num, "#,##0");
    for (int c = 1; c <= kCols; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c - 1),
                               QStringLiteral("항목%1").arg(c).toUtf8().constData(), head);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            const size_t i = size_t(r) * kCols + (c - 1);
            if (isNumberCol(c))
                worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c - 1), t.number[i], num);
            else
                worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c - 1),
                                       t.text[i].toUtf8().constData(), nullptr);
        }
    }
    workbook_close(book);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv env(false, false);

    const Table table = makeTable();
    SpreadGrid grid;
    fillGrid(grid, table);

    QTemporaryDir dir;
    // The starting values of 1e18 make the first run's times the minimum. Each run overwrites the
    // same baseline file.
    double best0 = 1e18, best1 = 1e18;
    for (int run = 0; run < kRuns; ++run) {
        best0 = qMin(best0, baseline(table, dir.filePath(QStringLiteral("base.xlsx"))));
        QElapsedTimer timer;
        timer.start();
        const QString file =
            ExportToExcelFile(&grid, QStringLiteral("Sheet1"), true, true, false, false, true);
        best1 = qMin(best1, timer.nsecsElapsed() / 1e6);
        // If the export returns an empty name, it failed and the program exits with status 1
        // before printing anything.
        if (file.isEmpty()) {
            std::fprintf(stderr, "export failed\n");
            return 1;
        }
    }
    std::printf("export %d x %d: baseline (libxlsxwriter from arrays) %.0f ms, "
                "ExportToExcelFile %.0f ms, ratio %.2f\n",
                kRows, kCols, best0, best1, best1 / best0);
    return 0;
}
