#include "printing/Printer.h"

#include "data/modMsgBox.h"
#include "printing/PrintTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QStorageInfo>

namespace
{
// The PDF file of a job to a file, "" for any other job.
QString pdfFileOf(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

// A PDF written whole ends with its end-of-file mark. The writer does not
// report a full disk: a file cut short (or left empty) tells.
bool pdfComplete(const QString &file)
{
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly) || f.size() < 16)
        return false;
    f.seek(qMax<qint64>(0, f.size() - 64));
    return f.readAll().contains("%%EOF");
}

QString pdfNotWritten(const QString &file)
{
    // The writer does not say why; a disk with no room left tells.
    const QStorageInfo storage(QFileInfo(file).absolutePath());
    const bool full = storage.isValid() && storage.bytesAvailable() < 64 * 1024;
    return QStringLiteral("PDF 파일을 저장하지 못했습니다: ") + file +
           (full ? QStringLiteral("\r\n디스크 공간이 부족합니다.")
                 : QStringLiteral("\r\n디스크 공간이 부족하거나 쓸 수 없는 곳입니다."));
}

// A file cut short is no document: it goes. Only regular files are removed.
void removePartial(const QString &file)
{
    if (!file.isEmpty() && QFileInfo(file).isFile())
        QFile::remove(file);
}
} // namespace

struct PrinterObject::Job {
    QPrinter printer{QPrinter::HighResolution};
    QPaintDevice *standIn = nullptr;
    QPainter painter;
    bool failed = false;

    QPaintDevice *device() { return standIn ? standIn : static_cast<QPaintDevice *>(&printer); }
};

PrinterObject::PrinterObject() = default;

PrinterObject::~PrinterObject() = default;

bool PrinterObject::Open(const QString &deviceName, int copies, const QString &pdfFile)
{
    if (m_job)
        EndDoc();
    m_deviceName = deviceName;
    m_copies = qMax(1, copies);
    m_error.clear();

    auto job = std::make_unique<Job>();
    // Inches count from the sheet's corner, as the forms measure them.
    job->printer.setFullPage(true);
    job->printer.setCopyCount(m_copies);
    job->printer.setDocName(QStringLiteral("FlamoraII"));
    if (!pdfFile.isEmpty())
        job->printer.setOutputFileName(pdfFile);
    PrintTarget &target = PrintTargets();
    if (!target.prepare(job->printer, deviceName, &m_error))
        return false;
    job->standIn = target.standIn(deviceName);
    m_job = std::move(job);
    return true;
}

bool PrinterObject::IsOpen() const
{
    return m_job && !m_job->failed;
}

QPrinter *PrinterObject::QtPrinter() const
{
    return IsOpen() && !m_job->standIn ? &m_job->printer : nullptr;
}

QPaintDevice *PrinterObject::Device() const
{
    return IsOpen() ? m_job->device() : nullptr;
}

QPainter *PrinterObject::Painter()
{
    if (!IsOpen())
        return nullptr;
    if (!m_job->painter.isActive() && !m_job->painter.begin(m_job->device())) {
        m_job->failed = true;
        m_error = QStringLiteral("프린터에 인쇄를 시작할 수 없습니다: ") + m_deviceName;
        return nullptr;
    }
    return &m_job->painter;
}

bool PrinterObject::HasBegun() const
{
    return IsOpen() && m_job->painter.isActive();
}

bool PrinterObject::NewPage()
{
    if (!Painter())
        return false;
    if (m_job->standIn) {
        PrintTargets().newPage(m_job->standIn);
        return true;
    }
    if (m_job->printer.newPage())
        return true;
    const QString pdf = pdfFileOf(m_job->printer);
    if (!pdf.isEmpty())
        m_error = pdfNotWritten(pdf);
    return false;
}

bool PrinterObject::EndDoc()
{
    if (!m_job)
        return false;
    std::unique_ptr<Job> job = std::move(m_job);
    const QString pdf = job->standIn ? QString() : pdfFileOf(job->printer);
    if (job->failed || !job->painter.isActive()) {
        if (job->painter.isActive())
            job->painter.end();
        removePartial(pdf);
        return false;
    }
    const bool ended = job->painter.end();
    // A document to a file counts as printed only when the file was written
    // whole; otherwise it is removed and the reason is kept.
    if (!pdf.isEmpty() && (!ended || !pdfComplete(pdf))) {
        m_error = pdfNotWritten(pdf);
        removePartial(pdf);
        return false;
    }
    return ended;
}

void PrinterObject::KillDoc()
{
    if (!m_job)
        return;
    std::unique_ptr<Job> job = std::move(m_job);
    const QString pdf = job->standIn ? QString() : pdfFileOf(job->printer);
    if (job->painter.isActive() && !job->standIn)
        job->printer.abort();
    if (job->painter.isActive())
        job->painter.end();
    removePartial(pdf);
}

PrinterObject &Printer()
{
    // Never destroyed: a job still open at exit is ended by the shutdown
    // (EndOpenPrintJob), not after the application object is gone.
    static PrinterObject *printer = new PrinterObject;
    return *printer;
}

void ShowPrintError(const QString &fallback)
{
    const QString error = Printer().LastError().isEmpty() ? fallback : Printer().LastError();
    if (!error.isEmpty())
        MsgInfo(error);
}

void EndOpenPrintJob()
{
    Printer().EndDoc();
}
