#pragma once

#include <functional>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include "controls/SpreadGrid.h"
#include "printing/GridPrintEngine.h"

class QWidget;

// State of the grid print under way, shared by cFpPreview and the preview,
// page setup, print dialog and header/footer editor. Valid from one
// SpreadPreview to the next.
struct SpreadPrintState {
    QPointer<SpreadGrid> printSpread; // the grid being printed
    QString appName;                  // settings application prefix
    QString regKey;                   // settings section: the calling window's name
    qint16 zoomType = 8;              // preview zoom index 0..13
    qint16 scaling = 0;               // 0: fit to page is not offered
    QString footer;                   // the composed footer before the footer option
    QString printerName;              // chosen in the print dialog; empty = current printer
    QString pdfFile;                  // the file chosen there with "PDF 파일"
};
inline SpreadPrintState g_spreadPrint;
inline QPointer<SpreadGrid> &g_objPrintSpread = g_spreadPrint.printSpread;
inline QString &g_sPrintAppName = g_spreadPrint.appName;
inline QString &g_sPrintRegKey = g_spreadPrint.regKey;
inline qint16 &g_iPrintZoomType = g_spreadPrint.zoomType;
inline qint16 &g_iPrintScaling = g_spreadPrint.scaling;
inline QString &g_sPrintFooter = g_spreadPrint.footer;

// The nine print options, by check box index.
enum PrintOption {
    OptColHeaders = 0,
    OptRowHeaders = 1,
    OptGridLines = 2,
    OptBorder = 3,
    OptDataOnly = 4,
    OptColor = 5,
    OptShadows = 6,
    OptFitToPage = 7,
    OptFooter = 8,
};

// A margin or print setting typed or stored as a number: "." or "," as the
// decimal point, a sign allowed; false for anything else.
bool ReadMarginNumber(const QString &text, double &value);

// Settings of the current print (application g_sPrintAppName + "_PritSetUp",
// section g_sPrintRegKey). Reading never writes.
QString PrintSettingsApp();
QString GetPrintSetting(const QString &key, const QString &defaultValue);
void SavePrintSetting(const QString &key, const QString &value);
// A margin in inches: "." or "," as the decimal point; anything that is not a
// usable number gives the default.
double GetPrintMargin(const QString &key, double defaultValue);
// Inches as stored: "." as the decimal point, no trailing zeros (0.3, 1).
QString MarginText(double inches);
// Option index 0..8 as stored ("CheckBox_" + index); not a number = default.
bool GetPrintOption(int index);
// Puts one option on the grid as the print dialog does.
void ApplyPrintOption(SpreadGrid *grid, int index, bool on);

// Header and footer as composed for a print.
QString PrintFontBlock();
QString ComposePrintHeader(const QString &title, const QString &headLeft,
                           const QString &headCenter);
QString ComposePrintFooter(const QString &footText, bool printFoot);

void ApplyPrintSettings(SpreadGrid *grid, const QString &sTitle, const QString &sHeadLeft,
                        const QString &sHeadCenter, int printOT, double fLeft, double fRight,
                        double fTop, double fBottom, bool bPrintFoot,
                        const QString &sPrintFootText);
// Sets the open preview to a zoom of the zoom list; other indexes do nothing.
void SetPreviewZoom(qint16 index);
// The fourteen captions of the zoom list.
QStringList PreviewZoomCaptions();

// Paper of the printer a grid print goes to, in inches (A4 when unknown).
QSizeF GridPaperSize();
// The page setup's message for margins that leave no room for a row and a
// column.
QString NoRoomForCellText();

// Prints the pages of a range of the current grid on the chosen printer
// ("PDF 파일" asks for a file). False, after a message, when nothing was
// sent; margins without room for a row and a column (however they were
// stored) print nothing.
bool PrintGridRange(SpreadGrid *grid, const GridPrintRange &range, int currentPage,
                    QWidget *parent);

// The printer dialog behind "프린터 설정"; returns false when cancelled and
// otherwise the chosen device name and, for "PDF 파일", the file chosen (empty
// when the print is to ask for it). Tests install their own.
using PrinterDialogFunction =
    std::function<bool(QWidget *parent, QString &printerName, QString &pdfFile)>;
void SetPrinterDialog(PrinterDialogFunction dialog);
bool ChoosePrinter(QWidget *parent, QString &printerName, QString &pdfFile);
