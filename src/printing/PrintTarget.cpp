/*
 * Chooses the active print target through a service slot and prepares a QPrinter for the system
 * target. For the PDF device, a file is checked for writing before anything is drawn; for a named
 * system printer, the printer's default paper is used. When a PDF file cannot be opened,
 * unwritableReason inspects the path to give a more specific cause than the system's error text.
 */
#include "printing/PrintTarget.h"

#include "platform/PrinterService.h"
#include "platform/PromptService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStorageInfo>

namespace
{
// Why a file cannot be written where it is to go, in the user's words.
QString unwritableReason(const QString &file, const QString &systemText)
{
    const QFileInfo info(file);
    if (info.isDir())
        return QStringLiteral("같은 이름의 폴더가 있습니다.");
    QFileInfo folder(info.absolutePath());
    // Climbs to the nearest folder that exists, stopping at the root or at a path with no further
    // parent; e.g. for a/b/c.pdf where only a exists, folder becomes a.
    while (!folder.exists() && !folder.isRoot() &&
           folder.absoluteFilePath() != folder.absolutePath())
        folder = QFileInfo(folder.absolutePath());
    if (folder.exists() && !folder.isDir())
        return QStringLiteral("폴더가 있어야 할 곳에 파일이 있습니다: ") + folder.filePath();
    if (!QFileInfo(info.absolutePath()).isDir())
        return QStringLiteral("폴더가 없습니다: ") + info.absolutePath();
    // An existing file needs write permission on itself, while a new file needs it on the nearest
    // existing folder.
    if ((info.exists() && !info.isWritable()) || (!info.exists() && !folder.isWritable()))
        return QStringLiteral("쓰기 권한이 없습니다.");
    const QStorageInfo storage(info.absolutePath());
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("읽기 전용 디스크입니다.");
    if (storage.isValid() && storage.bytesAvailable() == 0)
        return QStringLiteral("디스크 공간이 부족합니다.");
    // When no check finds a cause, the system's own error text is returned.
    return systemText;
}
} // namespace

ServiceSlot<PrintTarget> &PrintTargetSlot()
{
    // Both are built on first use, and the slot starts out holding the program's own target.
    static SystemPrintTarget own;
    static ServiceSlot<PrintTarget> slot(own);
    return slot;
}

PrintTarget &PrintTargets()
{
    return PrintTargetSlot().get();
}

void SetPrintTarget(PrintTarget *target)
{
    PrintTargetSlot().install(target);
}

bool SystemPrintTarget::prepare(QPrinter &printer, const QString &deviceName, QString *error)
{
    if (error)
        error->clear();
    if (deviceName == PdfPrinterName()) {
        // A file chosen with the printer is not asked for again.
        QString file = printer.outputFileName();
        // A file already set on the printer is used as it is; otherwise the save dialog asks, and
        // cancelling returns false with *error left empty.
        if (file.isEmpty())
            file = Prompt().saveFileName(nullptr, QStringLiteral("PDF 파일로 저장"),
                                         QDir::homePath(), QStringLiteral("PDF 파일 (*.pdf)"));
        if (file.isEmpty())
            return false;
        // Find out now whether the file can be written, so that a failure is
        // reported before anything is drawn.
        QFile probe(file);
        const bool existed = probe.exists();
        // Append opens the file without truncating one that already exists.
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            if (error)
                *error = QStringLiteral("PDF 파일을 쓸 수 없습니다: ") + file +
                         QStringLiteral("\r\n") + unwritableReason(file, probe.errorString());
            return false;
        }
        probe.close();
        // A file that only the probe created is removed again.
        if (!existed)
            probe.remove();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }

    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    // An empty name, or one the system does not know, is refused before the printer is touched.
    if (deviceName.isEmpty() || info.isNull()) {
        if (error)
            *error = QStringLiteral("설치되지 않은 프린터입니다: ") + deviceName;
        return false;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(deviceName);
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("프린터를 열 수 없습니다: ") + deviceName;
        return false;
    }
    const QPageSize paper = info.defaultPageSize();
    // The printer's own default paper is used, or A4 when it reports no valid one.
    printer.setPageSize(paper.isValid() ? paper : QPageSize(QPageSize::A4));
    return true;
}
