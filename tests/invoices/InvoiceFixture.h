#pragma once

// What the tax-invoice and statement tests share: a customer with a month of
// sales, a customer without a numeric management code, the business place,
// the printers and a print target that turns jobs into PDF files, and
// helpers that tick grid rows and read what was printed.

#include "../trade/TradeFixture.h"

#include "../printing/PdfPages.h"
#include "CapturePrintTarget.h"
#include "ListDriver.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "printing/FrmPrintPreview.h"
#include "printing/Printer.h"

#include <QPushButton>
#include <QRadioButton>

// Customer 10 가스마트 (C010) buys LPG (taxable) and a safety check (exempt)
// in December 2026; customer 11 has a management code that is no number.
inline const char *const kInvoiceRows = R"(
UPDATE progas SET staxlist = 1 WHERE code = 5;
INSERT INTO progas (code, f_group, sname, isize, iea, outcost, gubun, staxlist) VALUES
  (6, 3, '안전점검', '', '회', 1005, 1, 0);
INSERT INTO custom (code, mcode, company, comnum, sname, add1, add2, comkind, comkind2, hstyle,
  iselect, f_struct) VALUES
  (10, 'C010', '가스마트', '123-45-67890', '박사장', '서울시 중구', '을지로 1', '소매', '가스', 0,
   2, 1),
  (11, 'A-1', '무코드상회', '222-33-44444', '최대표', '부산시', '해운대', '도매', '잡화', 0, 2, 1);
UPDATE office SET compname = '한빛에너지', ceoname = '김공급', compsn = '111-22-33333',
  addr1 = '인천시', addr2 = '남동구 1', status = '도소매', item = 'LPG' WHERE code = 1;
INSERT INTO sale (code, sdate, f_custom, ikind, f_progas, icount, basecost, tcost, f_staff) VALUES
  (101, '2026-12-01', 10, 0, 5, 2, 5500, 11000, '01'),
  (102, '2026-12-02', 10, 1, 6, 1, 1005, 1005, '01'),
  (103, '2026-12-03', 10, 0, 5, 0, 0, 1005, '01'),
  (104, '2026-12-03', 10, 4, 1, 0, 0, 0, '01'),
  (105, '2026-12-04', 10, 0, 5, 1, 0, 0, '01'),
  (106, '2026-11-30', 10, 0, 5, 1, 20000, 20000, '01'),
  (107, '2026-12-05', 10, 0, 5, 1, 20000, 20000, '01'),
  (201, '2026-12-02', 11, 0, 5, 1, 22000, 22000, '01');
UPDATE sale SET taxlist = '261201000009' WHERE code = 107;
)";

// Ticks grid rows as a user does: the tick cell made current and Space.
inline void tickRows(SpreadGrid *grid, const QList<int> &rows)
{
    for (int row : rows) {
        grid->setFocus();
        grid->SetActiveCell(1, row);
        QTest::keyClick(grid, Qt::Key_Space);
    }
}

// The words of a printed job, one text.
inline QString pdfText(const QString &file)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

inline int pdfPages(const QString &file)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {file});
    tool.waitForFinished(30000);
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    return re.match(out).captured(1).toInt();
}

inline QString dbText(const QString &sql)
{
    return GetValue(sql).value().toString();
}

// A list of texts written as UTF-8 literals.
inline QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Statements separated by ";" run one after another on a second connection.
inline void execEachElsewhere(const QString &dbFile, const QString &sql)
{
    for (const QString &statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!statement.trimmed().isEmpty())
            execElsewhere(dbFile, statement);
}
