/*
 * Prints a spreadsheet grid through shared print globals. SpreadPreview stores the grid and its
 * scaling method, puts saved or default page settings on it, then prints at once or runs the modal
 * preview window. The app name set here prefixes the settings group that GetPrintSetting reads, so
 * it should be set before any preview.
 */
#include "printing/cFpPreview.h"

#include "controls/SpreadGrid.h"
#include "controls/SpreadModel.h"
#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "printing/FrmSPPrint_HeaderFooter.h"
#include "printing/FrmSPPrint_PageSetup.h"
#include "printing/FrmSPPrint_Preview.h"
#include "printing/FrmSPPrint_PrintDlg.h"
#include "printing/modSpreadPrint.h"

#include <QApplication>
#include <QWidget>

namespace
{

// Closes every top-level window of type T; qobject_cast yields null for the other windows, which
// are left open.
template <typename T> void closeAll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<T *>(w))
            window->close();
    }
}

} // namespace

cFpPreview::~cFpPreview()
{
    closeAll<FrmSPPrint_HeaderFooter>();
    closeAll<FrmSPPrint_PageSetup>();
    closeAll<FrmSPPrint_PrintDlg>();
    closeAll<FrmSPPrint_Preview>();
}

void cFpPreview::SetAppName(const QString &sName)
{
    g_sPrintAppName = sName;
}

QString cFpPreview::AppName() const
{
    return g_sPrintAppName;
}

bool cFpPreview::SpreadPreview(SpreadGrid *obj, const QString &sRegKey, const QString &sTitle,
                               const QString &sHeadLeft, const QString &sHeadCenter, int printOT,
                               double fLeft, double fRight, double fTop, double fBottom,
                               bool bPrintFoot, qint16 iPrintScalingMethod,
                               const QString &sPrintFootText, bool bSkipPreview)
{
    if (!obj)
        return false;
    g_objPrintSpread = obj;
    g_iPrintScaling = iPrintScalingMethod;
    // Cleared so each call starts from the current printer, and a PDF job asks for its file again.
    g_spreadPrint.printerName.clear();
    g_spreadPrint.pdfFile.clear();
    obj->PrintSettings().scalingMethod = iPrintScalingMethod;
    // Only a warning: the call goes on, and settings are then kept under the bare suffix.
    if (g_sPrintAppName.isEmpty())
        MsgPlain(QStringLiteral("사용 프로그램이 설정되지 않았습니다."));
    g_sPrintRegKey = sRegKey;
    // This follows the scaling assignment above because ApplyPrintSettings reads g_iPrintScaling
    // to decide whether the saved fit-to-page choice replaces it.
    ApplyPrintSettings(obj, sTitle, sHeadLeft, sHeadCenter, printOT, fLeft, fRight, fTop, fBottom,
                       bPrintFoot, sPrintFootText);
    // The saved zoom type is read as its leading number (default 8) and clamped to the qint16
    // range before the cast, so a stored 99999 becomes 32767.
    g_iPrintZoomType = qint16(qBound(-32768.0,
                                     SpreadModel::leadingNumber(GetPrintSetting(
                                         QStringLiteral("PrintZoomType"), QStringLiteral("8"))),
                                     32767.0));

    if (bSkipPreview)
        return PrintGridRange(obj, GridPrintRange(), 1, obj->window());

    FrmSPPrint_Preview preview(obj->window());
    preview.exec();
    return preview.m_bPrintedOK;
}
