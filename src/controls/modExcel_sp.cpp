/*
 * Exports a SpreadGrid to an .xlsx workbook through XlsxSheetWriter and records the outcome in a
 * text log beside it. ExportToExcelFile checks for data, asks the user unless told not to, and
 * builds a timestamped path. It then runs writeWorkbook and writeLog under a wait cursor.
 * writeWorkbook maps the grid's 1-based columns and rows to the writer's 0-based ones and writes
 * the header rows first. It then writes each data row as numbers or text with bold and lock flags,
 * and reports counts in an ExportResult that writeLog prints. On success a notice names the file,
 * which is opened if requested.
 */
#include "controls/modExcel_sp.h"

#include "controls/SpreadGrid.h"
#include "controls/XlsxSheetWriter.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/Launcher.h"
#include "platform/PromptService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTextStream>

namespace
{

// Rows above which the export shows its progress.
constexpr int kProgressRows = 2000;
// How often the progress is updated, in rows.
constexpr int kProgressStep = 500;

// Sets the wait cursor for its lifetime; the destructor restores it even when the export returns
// early.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

void reportError(const QString &number, const QString &description)
{
    ReportProcError(number, description, QStringLiteral("ExportToExcelFile"),
                    QStringLiteral("modExcel"));
}

// Carries counts and outcome from writeWorkbook to writeLog; ok stays false unless close()
// succeeded.
struct ExportResult {
    bool ok = false;
    long headerRows = 0;
    long dataRows = 0;
    long cols = 0;
    QString error;
};

ExportResult writeWorkbook(SpreadGrid *grid, const QString &file, const QString &sheetName,
                           bool unlockAll, bool headerRows, int rowCount)
{
    ExportResult result;
    XlsxSheetWriter out(file, sheetName);
    if (!out.isOpen()) {
        result.error = out.error();
        return result;
    }

    // Locked cells stay locked in the sheet only where the grid itself
    // enforces its locks and the caller did not ask for an editable sheet.
    const bool protect = !unlockAll && grid->Protect();
    const int cols = grid->MaxCols();
    // A non-negative rowCount caps the rows written: with rowCount 50 and 80 grid rows, 50 are
    // written, while -1 writes all 80.
    const int rows = rowCount >= 0 ? qMin(rowCount, grid->MaxRows()) : grid->MaxRows();
    result.cols = cols;
    for (int c = 1; c <= cols; ++c)
        out.setColumn(int(c - 1), grid->ColWidth(c), grid->ColHidden(c));

    int outRow = 0;
    if (headerRows) {
        const int count = grid->ColHeaderRows();
        for (int k = 1; k <= count; ++k, ++outRow) {
            for (int c = 1; c <= cols; ++c) {
                // Header row k is read at grid row SpreadHeader + k - 1, so the first header row
                // is SpreadHeader itself; empty header cells are skipped.
                const QString text = grid->GetText(c, SpreadGrid::SpreadHeader + k - 1);
                if (!text.isEmpty())
                    out.writeHeader(outRow, int(c - 1), text);
            }
        }
        result.headerRows = count;
    }

    std::unique_ptr<QProgressDialog> progress;
    if (rows > kProgressRows) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("엑셀로 내보내는 중입니다..."),
                                                     QString(), 0, int(rows), grid->window());
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
    }

    // outRow continues after the header rows, so with two header rows grid row 1 lands on sheet
    // row index 2.
    for (int r = 1; r <= rows; ++r, ++outRow) {
        if (grid->RowHidden(r))
            out.setRowHidden(outRow);
        for (int c = 1; c <= cols; ++c) {
            // Number cells go out as numbers, straight from the values they
            // keep, rounded to the decimals they show.
            double number = 0;
            // When GetFloat fails, the cell falls through and is written as its text.
            if (grid->CellTypeAt(c, r) == CellTypeNumber && grid->GetFloat(c, r, number)) {
                out.writeNumber(outRow, int(c - 1), number, grid->TypeNumberDecPlaces(c, r),
                                grid->FontBoldAt(c, r), protect && grid->IsLocked(c, r));
                continue;
            }
            const QString text = grid->GetText(c, r);
            if (text.isEmpty())
                continue;
            out.writeText(outRow, int(c - 1), text, grid->FontBoldAt(c, r),
                          protect && grid->IsLocked(c, r));
        }
        // The dialog exists only above 2000 rows and is updated every 500 rows.
        if (progress && r % kProgressStep == 0)
            progress->setValue(int(r));
    }
    result.dataRows = rows;
    if (protect)
        out.protect();
    result.ok = out.close();
    if (!result.ok)
        result.error = out.error();
    return result;
}

void writeLog(const QString &logFile, const QString &file, const QString &sheetName,
              const ExportResult &result)
{
    QFile f(logFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&f);
    out << Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << '\n';
    out << "파일: " << QDir::toNativeSeparators(file) << '\n';
    out << "시트: " << sheetName << '\n';
    out << "머리글 행: " << result.headerRows << ", 자료 행: " << result.dataRows
        << ", 열: " << result.cols << '\n';
    if (result.ok)
        out << "결과: 성공\n";
    else
        out << "결과: 실패 (" << result.error << ")\n";
}

} // namespace

QString ExportToExcelFile(SpreadGrid *grid, const QString &sSheetName, bool bUnlock, bool bNoAsk,
                          bool bBook, bool bOpen, bool bHeaderRows, int rowCount)
{
    if (!grid)
        return QString();

    // Both an empty grid and an explicit rowCount of 0 end here with a notice.
    if (grid->DataRowCnt() == 0 || rowCount == 0) {
        MsgInfo(QStringLiteral("엑셀로 보낼 데이터가 없습니다.\r\n자료 검색후 엑셀로 보내세요."));
        return QString();
    }
    if (!bNoAsk &&
        MsgYesNo(QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?\r\n\r\n"
                                "※내보낸 자료가 엑셀에서 편집되지 않을 경우,\r\n"
                                "엑셀의 메뉴중 [도구] - [보호] -[시트보호 해제]를 클릭하세요."),
                 QString(), true) != vbYes)
        return QString();

    const QString folder = AppFile(QStringLiteral("ExpExcel"));
    // A failed mkpath is reported, but the export still goes on.
    if (!QDir().mkpath(folder))
        reportError(QStringLiteral("75"), QStringLiteral("Path/File access error"));
    const QString stem =
        folder + QStringLiteral("/Exp") + Clock::now().toString(QStringLiteral("yyMMdd_HHmmss"));
    const QString file = stem + QStringLiteral(".xlsx");
    const QString logFile = stem + QStringLiteral("LOG.TXT");
    // A whole-workbook export names its sheet itself.
    const QString sheetName = bBook ? QString() : sSheetName;

    ExportResult result;
    {
        WaitCursor wait;
        result = writeWorkbook(grid, file, sheetName, bUnlock, bHeaderRows, rowCount);
        // The log names Sheet1 for a whole-workbook export, because the writer then gets an empty
        // name and uses its default.
        writeLog(logFile, file, bBook ? QStringLiteral("Sheet1") : sSheetName, result);
    }

    if (!result.ok) {
        MsgWarn(QStringLiteral("엑셀로 내보내기에 실패했습니다."));
        return QString();
    }
    // Where the workbook went, also when no spreadsheet program opens it.
    ShowNimbel(QStringLiteral("엑셀 파일로 내보냈습니다: ") + QDir::toNativeSeparators(file), 3000);
    if (bOpen)
        Launch().open(file);
    return file;
}
