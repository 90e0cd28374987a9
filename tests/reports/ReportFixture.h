#pragma once

// What the report tests share: a database of customers, staff, products and
// sales, the main window opened as the office opens it, and the grid read
// back row by row.

#include "ListDriver.h"
#include "ModalDriver.h"
#include "TestEnv.h"
#include "Typing.h"

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "customers/modCustomerLookups.h"
#include "registers/modRegisterLookup.h"

#include <QtTest>

// 가나상사 buys gas, a regulator and pays; 다라식당 is metered; 중지상사 has
// stopped trading; two customers 마바상회 look alike in every shown field; the
// flat 한빛 101 1203 buys from a staff member who has since been deleted.
inline const char *const kReportRows = R"(
INSERT INTO local_user (code, name) VALUES ('01', '김철수'), ('02', '이영희');
INSERT INTO groups (code, sgroup, isection) VALUES (2, '가스', 0), (3, '시설', 1);
INSERT INTO progas (code, f_group, sname, isize, iea, incost, outcost, gubun) VALUES
  (5, 2, 'LPG', '20kg', '통', 15000, 20000, 0),
  (6, 3, '조정기', '', '개', 8000, 12000, 1);
INSERT INTO custom (code, company, aptname, dong, ho, hstyle, tel1, outcost, volume, istate,
                    iselect, bigo) VALUES
  (10, '가나상사', '', '', '', 0, '02-111-2222', 1000, 0, 0, 2, '오전배달'),
  (11, '다라식당', '', '', '', 0, '02-555-6666', 0, 1, 0, 2, ''),
  (12, '중지상사', '', '', '', 0, '02-000-0000', 0, 0, 1, 2, ''),
  (13, '마바상회', '', '', '', 0, '031-1', 0, 0, 0, 2, ''),
  (14, '마바상회', '', '', '', 0, '031-1', 0, 0, 0, 2, ''),
  (15, '', '한빛', '101', '1203', 1, '010-9', 0, 0, 0, 2, '');
INSERT INTO sale (code, sdate, f_custom, ikind, f_progas, icount, tcost, idc, incost, f_staff,
                  bigo) VALUES
  (100, '2026-12-14', 10, 0, 5, 2, 40000, 0, 30000, '01', '첫메모'),
  (101, '2026-12-14', 10, 1, 6, 1, 12000, 2000, 0, '01', '둘째'),
  (102, '2026-12-14', 10, 4, 1, 0, 0, 500, 10000, '01', ''),
  (103, '2026-12-14', 10, 0, 2, 1, 99999, 0, 0, '01', ''),
  (104, '2026-12-13', 11, 0, 5, 1, 20000, 0, 20000, '02', 'B'),
  (105, '2026-11-02', 11, 0, 5, 3, 60000, 0, 0, '02', ''),
  (106, '2026-12-14', 12, 0, 5, 1, 20000, 0, 0, '01', ''),
  (107, '2026-12-14', 13, 0, 5, 1, 20000, 0, 0, '02', ''),
  (108, '2026-12-14', 14, 0, 5, 2, 40000, 0, 0, '02', ''),
  (109, '2026-12-14', 15, 0, 5, 1, 20000, 0, 5000, '09', ''),
  (110, '2025-06-01', 15, 0, 5, 1, 20000, 0, 0, '01', 'old');
)";

inline void loadRows(const TestEnv &env, const char *rows)
{
    QString error;
    QVERIFY2(ExecScriptOnFile(env.dbFile(), QString::fromUtf8(rows), &error), qPrintable(error));
}

// Row r of a grid as its cells' texts joined by "|", columns from..to.
inline QString gridRow(SpreadGrid *grid, int r, int from, int to)
{
    QStringList cells;
    for (int c = from; c <= to; ++c)
        cells << SpreadGetText(grid, c, r);
    return cells.join(QLatin1Char('|'));
}

// Every row, hidden columns left out.
inline QStringList gridRows(SpreadGrid *grid)
{
    QStringList rows;
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= grid->MaxCols(); ++c)
            if (!grid->ColHidden(c))
                cells << SpreadGetText(grid, c, r);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}
