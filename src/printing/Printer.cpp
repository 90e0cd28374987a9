#include "printing/Printer.h"

#include "printing/PrintTarget.h"

#include <QPainter>
#include <QPrinter>

struct PrinterObject::Job {
    QPrinter printer{QPrinter::HighResolution};
    QPaintDevice *standIn = nullptr;
    QPainter painter;
    bool failed = false;

    QPaintDevice *device() { return standIn ? standIn : static_cast<QPaintDevice *>(&printer); }
};

PrinterObject::PrinterObject() = default;

PrinterObject::~PrinterObject() = default;

bool PrinterObject::Open(const QString &deviceName, int copies)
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
    return m_job->printer.newPage();
}

bool PrinterObject::EndDoc()
{
    if (!m_job)
        return false;
    std::unique_ptr<Job> job = std::move(m_job);
    if (job->failed || !job->painter.isActive())
        return false;
    return job->painter.end();
}

void PrinterObject::KillDoc()
{
    if (!m_job)
        return;
    std::unique_ptr<Job> job = std::move(m_job);
    if (job->painter.isActive() && !job->standIn)
        job->printer.abort();
    if (job->painter.isActive())
        job->painter.end();
}

PrinterObject &Printer()
{
    // Never destroyed: a job still open at exit is ended by the shutdown
    // (EndOpenPrintJob), not after the application object is gone.
    static PrinterObject *printer = new PrinterObject;
    return *printer;
}

void EndOpenPrintJob()
{
    Printer().EndDoc();
}
