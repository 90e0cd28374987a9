/*
 * Supports grid printing. Print settings are kept in the settings store under the program name
 * plus a suffix and the caller's key. They are read back as margins, orientation and option
 * checkboxes, which ApplyPrintSettings writes onto a grid's SpreadPrintSettings along with
 * composed header and footer codes. PrintGridRange lays the grid out on the chosen printer's
 * paper, picks its pages and paints them through the shared Printer() job. The printer name and
 * PDF file shared with the preview live in g_spreadPrint.
 */
#include "printing/modSpreadPrint.h"

#include "controls/FrmProgress.h"
#include "controls/SpreadGrid.h"
#include "controls/SpreadModel.h"
#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/PrinterService.h"
#include "platform/SettingsStore.h"
#include "printing/FrmSPPrint_Preview.h"
#include "printing/Printer.h"

#include <memory>
#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace
{

const QString kPdfPrinter = QStringLiteral("PDF 파일");
// Jobs of this many pages or more show a progress window.
constexpr int kProgressFromPages = 20;

PrinterDialogFunction &printerDialog()
{
    // Empty until SetPrinterDialog gives it a function; while it is empty, ChoosePrinter shows
    // Qt's dialog.
    static PrinterDialogFunction dialog;
    return dialog;
}

} // namespace

bool ReadMarginNumber(const QString &text, double &value)
{
    QString t = text.trimmed();
    // A comma decimal separator is accepted, so "0,5" reads as 0.5. Empty or unreadable text
    // returns false, but value is still written, as 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && !t.isEmpty();
}

QString PrintSettingsApp()
{
    return g_sPrintAppName + QStringLiteral("_PritSetUp");
}

QString GetPrintSetting(const QString &key, const QString &defaultValue)
{
    return GetSetting(PrintSettingsApp(), g_sPrintRegKey, key, defaultValue);
}

void SavePrintSetting(const QString &key, const QString &value)
{
    SaveSetting(PrintSettingsApp(), g_sPrintRegKey, key, value);
}

double GetPrintMargin(const QString &key, double defaultValue)
{
    double v = 0;
    // A saved margin is used only when it reads as a number and is not negative; a missing entry
    // reads as empty and falls back to defaultValue.
    if (ReadMarginNumber(GetPrintSetting(key, QString()), v) && v >= 0)
        return v;
    return defaultValue;
}

QString MarginText(double inches)
{
    // Rounded to hundredths and written without trailing zeros: 0.755 gives "0.76" and 1.0 gives
    // "1".
    return QString::number(qRound(inches * 100) / 100.0, 'g', 6);
}

bool GetPrintOption(int index)
{
    // Fit-to-page defaults to off and every other option to on. A saved value that does not read
    // as a number also falls back to that default, and any nonzero number counts as on.
    const QString def = index == OptFitToPage ? QStringLiteral("0") : QStringLiteral("1");
    double v = 0;
    if (!ReadMarginNumber(
            GetPrintSetting(QStringLiteral("CheckBox_") + QString::number(index), def), v))
        return def == QLatin1String("1");
    return v != 0;
}

void ApplyPrintOption(SpreadGrid *grid, int index, bool on)
{
    if (!grid)
        return;
    SpreadPrintSettings &ps = grid->PrintSettings();
    switch (index) {
    case OptColHeaders:
        ps.colHeaders = on;
        break;
    case OptRowHeaders:
        ps.rowHeaders = on;
        break;
    case OptGridLines:
        ps.gridLines = on;
        break;
    case OptBorder:
        ps.border = on;
        break;
    case OptDataOnly:
        ps.useDataMax = false;
        break;
    case OptColor:
        ps.color = on;
        break;
    case OptShadows:
        ps.shadows = on;
        break;
    case OptFitToPage:
        ps.scalingMethod = on ? 1 : 0;
        break;
    case OptFooter:
        // The footer comes back from g_sPrintFooter, which ApplyPrintSettings saves before it may
        // clear the grid's footer, so switching the option on restores the composed text.
        ps.footer = on ? g_sPrintFooter : QString();
        break;
    default:
        break;
    }
}

QString PrintFontBlock()
{
    struct Slot {
        int size;
        int bold;
    };
    // Five font slots, numbered 1 to 5 by their /fs code: 16-point bold, then 10 bold, 10 plain,
    // 10 bold and 9 plain. The header's /f1, /f2 and /f4 and the footer's /f3 and /f5 use these
    // numbers.
    static const Slot fontSlots[5] = {{16, 1}, {10, 1}, {10, 0}, {10, 1}, {9, 0}};
    QString block;
    for (int i = 0; i < 5; ++i) {
        block += QStringLiteral("/fn\"굴림체\"/fz\"%1\"/fb%2/fu0/fs%3")
                     .arg(fontSlots[i].size)
                     .arg(fontSlots[i].bold)
                     .arg(i + 1);
    }
    return block;
}

QString ComposePrintHeader(const QString &title, const QString &headLeft, const QString &headCenter)
{
    using HeaderFooterCode::EscapeText;
    return PrintFontBlock() + QStringLiteral("/f1/c") + EscapeText(title) +
           QStringLiteral("/n/n/f2/l") + EscapeText(headLeft) + QStringLiteral("/f4/c") +
           EscapeText(headCenter) + QStringLiteral("/n");
}

QString ComposePrintFooter(const QString &footText, bool printFoot)
{
    QString footer = HeaderFooterCode::EscapeText(footText);
    // CR-LF line breaks in the footer text become /n codes. The page number and print date part,
    // with its font block, is added only when printFoot is set.
    footer.replace(QStringLiteral("\r\n"), QStringLiteral("/n"));
    if (printFoot) {
        footer += PrintFontBlock() + QStringLiteral("/n/f3/lPage:/p/f5/c출력일:") +
                  Clock::today().toString(QStringLiteral("yyyy.MM.dd"));
    }
    return footer;
}

void ApplyPrintSettings(SpreadGrid *grid, const QString &sTitle, const QString &sHeadLeft,
                        const QString &sHeadCenter, int printOT, double fLeft, double fRight,
                        double fTop, double fBottom, bool bPrintFoot, const QString &sPrintFootText)
{
    if (!grid)
        return;
    SpreadPrintSettings &ps = grid->PrintSettings();
    // Margins are read in inches and stored on the grid at 1440 per inch, so a saved 0.5 becomes
    // 720.
    ps.marginTop = GetPrintMargin(QStringLiteral("PrintMarginTop"), fTop) * 1440;
    ps.marginBottom = GetPrintMargin(QStringLiteral("PrintMarginBottom"), fBottom) * 1440;
    ps.marginLeft = GetPrintMargin(QStringLiteral("PrintMarginLeft"), fLeft) * 1440;
    ps.marginRight = GetPrintMargin(QStringLiteral("PrintMarginRight"), fRight) * 1440;

    double orientation = 0;
    // A saved orientation counts only when it is 1 or 2; otherwise printOT is used, and any
    // printOT other than 2 ends up as 1.
    if (!ReadMarginNumber(GetPrintSetting(QStringLiteral("PrintOrientation"), QString()),
                          orientation) ||
        (orientation != 1 && orientation != 2))
        orientation = printOT;
    ps.orientation = orientation == 2 ? 2 : 1;

    ps.header = ComposePrintHeader(sTitle, sHeadLeft, sHeadCenter);
    ps.footer = ComposePrintFooter(sPrintFootText, bPrintFoot);
    g_sPrintFooter = ps.footer;

    // When the caller passed scaling method 0, the saved fit-to-page choice is not applied and the
    // grid keeps the method it already has.
    if (g_iPrintScaling != 0)
        ps.scalingMethod = GetPrintOption(OptFitToPage) ? 1 : 0;
    ps.colHeaders = GetPrintOption(OptColHeaders);
    ps.rowHeaders = GetPrintOption(OptRowHeaders);
    ps.border = GetPrintOption(OptBorder);
    ps.color = GetPrintOption(OptColor);
    ps.gridLines = GetPrintOption(OptGridLines);
    ps.shadows = GetPrintOption(OptShadows);
    ps.useDataMax = false;
    if (!GetPrintOption(OptFooter))
        ps.footer.clear();
}

QStringList PreviewZoomCaptions()
{
    return {
        QStringLiteral("200%"),       QStringLiteral("150%"),       QStringLiteral("100%"),
        QStringLiteral("75%"),        QStringLiteral("50%"),        QStringLiteral("25%"),
        QStringLiteral("10%"),        QStringLiteral("Page Width"), QStringLiteral("Page Height"),
        QStringLiteral("Whole Page"), QStringLiteral("Two Pages"),  QStringLiteral("Three Pages"),
        QStringLiteral("Four Pages"), QStringLiteral("Six Pages")};
}

void SetPreviewZoom(qint16 index)
{
    // Indexes 0 to 13 match the fourteen captions above; nothing happens when no preview window is
    // open.
    if (index < 0 || index > 13)
        return;
    if (FrmSPPrint_Preview *preview = FrmSPPrint_Preview::current())
        preview->preview()->setZoomIndex(index);
}

QSizeF GridPaperSize()
{
    // Uses the chosen printer's default page size, else the current printer's. A4 is used for the
    // PDF writer, an unknown printer or a page without a size.
    const QString name =
        g_spreadPrint.printerName.isEmpty() ? CurrentPrinterName() : g_spreadPrint.printerName;
    if (!name.isEmpty() && name != kPdfPrinter) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (!info.isNull()) {
            const QSizeF size = info.defaultPageSize().size(QPageSize::Inch);
            if (size.width() > 0 && size.height() > 0)
                return size;
        }
    }
    return QPageSize(QPageSize::A4).size(QPageSize::Inch);
}

QString NoRoomForCellText()
{
    return QStringLiteral("여백이 너무 넓어 한 행과 한 열을 인쇄할 자리가 없습니다. "
                          "여백을 줄여 주십시오.");
}

void SetPrinterDialog(PrinterDialogFunction dialog)
{
    printerDialog() = std::move(dialog);
}

bool ChoosePrinter(QWidget *parent, QString &printerName, QString &pdfFile)
{
    // A function set through SetPrinterDialog replaces the Qt dialog and decides the result.
    if (printerDialog())
        return printerDialog()(parent, printerName, pdfFile);
    QPrinter printer;
    // The dialog opens on the printer already chosen, or on the PDF file chosen before; on cancel,
    // both strings are left unchanged.
    const QString current = printerName.isEmpty() ? CurrentPrinterName() : printerName;
    if (!current.isEmpty() && current != kPdfPrinter)
        printer.setPrinterName(current);
    else if (current == kPdfPrinter && !pdfFile.isEmpty())
        printer.setOutputFileName(pdfFile);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    printerName = pdf ? kPdfPrinter : printer.printerName();
    pdfFile = pdf ? printer.outputFileName() : QString();
    return true;
}

bool PrintGridRange(SpreadGrid *grid, const GridPrintRange &range, int currentPage, QWidget *parent)
{
    if (!grid)
        return false;
    QString name =
        g_spreadPrint.printerName.isEmpty() ? CurrentPrinterName() : g_spreadPrint.printerName;
    if (name.isEmpty())
        name = kPdfPrinter; // no print queue at all: the PDF writer

    GridPrintEngine engine(grid);
    const QSizeF paper = GridPaperSize();
    // Layout uses the same paper size that is later given to the printer, so the page breaks match
    // what is printed.
    engine.setPaperSize(paper);
    if (range.kind == GridPrintRange::Cells)
        engine.setCellBlock(true, range.col1, range.row1, range.col2, range.row2);
    engine.layout();
    // Pages without a cell on them would never end.
    if (!engine.hasRoomForCell()) {
        MsgInfo(NoRoomForCellText());
        return false;
    }
    const QList<int> pages = engine.pagesOf(range, currentPage);
    if (pages.isEmpty()) {
        MsgInfo(QStringLiteral("인쇄할 페이지가 없습니다."));
        return false;
    }

    // The job goes through the program's one printer object, so the print
    // target decides where it lands (a queue, a PDF file the user names, or
    // a test's capture).
    PrinterObject &job = Printer();
    // Only a PDF job passes the file chosen before; an empty name leaves the choice to the print
    // target. Open's own error, if any, is shown instead of these fallbacks.
    if (!job.Open(name, 1, name == kPdfPrinter ? g_spreadPrint.pdfFile : QString())) {
        ShowPrintError(name == kPdfPrinter
                           ? QStringLiteral("PDF 파일 이름을 정하지 않아 인쇄하지 않았습니다.")
                           : QStringLiteral("인쇄를 취소하였습니다."));
        return false;
    }
    if (QPrinter *printer = job.QtPrinter()) {
        printer->setDocName(QStringLiteral("Spread"));
        printer->setPageLayout(
            QPageLayout(QPageSize(paper, QPageSize::Inch),
                        engine.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(0, 0, 0, 0)));
    }

    // Set only after every early return above, and restored on every path below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<FrmProgress> progress;
    if (pages.size() >= kProgressFromPages) {
        progress = std::make_unique<FrmProgress>(parent);
        progress->SetFormMode(QStringLiteral("인쇄 중"), qint32(pages.size()));
    }
    // The first Painter() call begins painting; null means painting could not start, and the job
    // is killed below.
    QPainter *painter = job.Painter();
    bool ok = painter != nullptr;
    if (ok) {
        QRectF target;
        // A full-page rectangle in device pixels, matching the full-page mode set by Open and the
        // zero margins above.
        if (QPrinter *printer = job.QtPrinter())
            target = printer->pageLayout().fullRectPixels(printer->resolution());
        else
            target = QRectF(0, 0, job.Device()->width(), job.Device()->height());
        bool first = true;
        for (int page : pages) {
            // A page break comes before every page but the first, so N pages take N − 1 NewPage
            // calls; a failed break stops the loop.
            if (!first && !job.NewPage()) {
                ok = false;
                break;
            }
            first = false;
            engine.paintPageInto(*painter, page, target);
            if (progress)
                progress->ProgInc();
        }
    }
    // EndDoc sends the job and can still fail when a PDF was not written whole. After any earlier
    // failure the job is killed, so nothing partial is sent.
    if (ok) {
        ok = job.EndDoc();
    } else {
        job.KillDoc();
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A LastError set by Open, Painter, NewPage or EndDoc is shown instead of this fallback.
        ShowPrintError(QStringLiteral("프린터를 열 수 없습니다: ") + name);
        return false;
    }
    return true;
}
