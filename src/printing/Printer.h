#pragma once

#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QPrinter;

// The program's one printer object: the job that forms and grids print on.
// A job opens on a device name (a print queue or "PDF 파일"), goes where the
// print target sends it (PrintTargets()), and is sent by EndDoc. Painting
// begins with the first call of Painter() or NewPage(), so a job can still be
// set up (orientation, margins) after Open; a job nothing was painted on
// sends nothing.
class PrinterObject
{
public:
    PrinterObject();
    ~PrinterObject();
    PrinterObject(const PrinterObject &) = delete;
    PrinterObject &operator=(const PrinterObject &) = delete;

    // Opens a job on the named printer with the copy count, ending a job that
    // is still open first. False when the printer cannot take the job:
    // LastError() then says why, empty when the user cancelled (the PDF
    // file name was not given). pdfFile names the file of a job on "PDF 파일"
    // that the user has already chosen; empty, the print target asks for one.
    bool Open(const QString &deviceName, int copies = 1, const QString &pdfFile = QString());
    bool IsOpen() const;
    QString LastError() const { return m_error; }

    // The device name and copy count of the open (or last) job.
    QString DeviceName() const { return m_deviceName; }
    int Copies() const { return m_copies; }

    // Qt's printer of the open job; nullptr when none is open or a stand-in
    // device of the print target takes the job.
    QPrinter *QtPrinter() const;
    // What the open job paints on: the QPrinter or the stand-in; nullptr when
    // no job is open.
    QPaintDevice *Device() const;
    // The painter of the open job, begun on first use; nullptr when no job is
    // open or painting could not begin (the job is then given up).
    QPainter *Painter();
    // Whether anything has been painted (painting has begun).
    bool HasBegun() const;

    // Starts a new page; false when no job is open.
    bool NewPage();
    // Ends the job and sends what was painted; nothing is sent when nothing
    // was painted. True when a job was sent; a PDF file that could not be
    // written whole (a full disk) is removed, LastError() says so, and the job
    // counts as not printed.
    bool EndDoc();
    // Gives the open job up without sending it.
    void KillDoc();

private:
    struct Job;
    std::unique_ptr<Job> m_job;
    QString m_deviceName;
    int m_copies = 1;
    QString m_error;
};

// The one printer object of the program.
PrinterObject &Printer();
// The box of a job of the printer object that could not be opened or
// written, with its LastError() (a file that could not be written, and why);
// fallback when that is empty, nothing when both are (the user cancelled).
void ShowPrintError(const QString &fallback = QString());
// Ends a job still open at shutdown, so that what was printed is sent.
void EndOpenPrintJob();
