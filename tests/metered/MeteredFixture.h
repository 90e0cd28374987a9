#pragma once

// What the metered-gas tests share: metered and other customers, buildings,
// regulator kinds, staff, last month's bills and collections; the reading
// window opened from the main menu, its grid read and typed into.

#include "TestEnv.h"

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/Recordset.h"
#include "ListDriver.h"
#include "metered/FrmTradeV.h"
#include "ModalDriver.h"
#include "Typing.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Clock: 2026-12-14, so the billing month is 2026-12 and last month 2026-11.
//  10 가나식당     ordinary, regulator 280 (1,500 won), fee 1,000, opening 5,000;
//                  bill 2026-11 (reading 120, charge 30,000, fee 1,000, read
//                  2026-11-20), collection 20,000: balance 16,000
//  11 행복아파트 101 1001  flat of building 2, own rate 5 %, regulator 300
//                  (2,000 won), fee 2,000; bill 2026-11 (reading 50, charge
//                  10,000), no collection: balance 10,000
//  12 행복아파트 101 1002  flat of building 2, no bill, paid 3,000 ahead: −3,000
//  13 푸른빌라 A 201      flat of building 3, nothing yet
//  14 다라상사     not metered;  15 정지식당 metered but stopped
//  16            the row that stands for building 2 itself
inline const char *const kMeteredRows = R"(
INSERT INTO local_user (code, name) VALUES ('01', '김검침'), ('02', '박수금');
INSERT INTO volume (code, gover, cost, sname) VALUES (2, '280', 1500, ''), (3, '300', 2000, '');
INSERT INTO struct (code, sname, f_staff, f_volume) VALUES (2, '행복아파트', '01', 2),
  (3, '푸른빌라', '01', 2);
INSERT INTO custom (code, mcode, company, hstyle, aptname, dong, ho, f_struct, iselect, volume,
                    f_volume, f_staff, imanage, idelay, tel1, tel2, add1, add2, bigo, volbasecost,
                    istate, billway) VALUES
  (10, 'M10', '가나식당', 0, '', '', '', 1, 2, 1, 2, '01', 1000, 0, '02-111-1111',
   '010-1111-1111', '서울시 중구', '1층', '오전검침', 5000, 0, 0),
  (11, 'M11', '', 1, '행복아파트', '101', '1001', 2, 1, 1, 3, '02', 2000, 5, '02-222-2222', '',
   '행복로 1', '101-1001', '', 0, 0, 1),
  (12, 'M12', '', 1, '행복아파트', '101', '1002', 2, 1, 1, 2, '01', 0, 0, '', '', '', '', '', 0,
   0, 0),
  (13, 'M13', '', 1, '푸른빌라', 'A', '201', 3, 1, 1, 2, '01', 0, 0, '', '', '', '', '', 0, 0,
   0),
  (14, 'M14', '다라상사', 0, '', '', '', 1, 2, 0, 1, '01', 0, 0, '', '', '', '', '', 0, 0, 0),
  (15, 'M15', '정지식당', 0, '', '', '', 1, 2, 1, 2, '01', 0, 0, '', '', '', '', '', 0, 1, 0),
  (16, 'M16', '', 1, '행복아파트', '', '', 2, 0, 1, 2, '01', 0, 0, '', '', '', '', '', 0, 0, 0);
INSERT INTO salevolume (code, f_custom, imon, fregage, ngage, usegage, usebill, uncost, delay,
                        manage, total, vdate, sdate, edate, f_staff, vgover, vcost) VALUES
  (100, 10, '2026-11', 100, 120, 20, 30000, 0, 0, 1000, 31000, '2026-11-20', '2026-10-21',
   '2026-11-20', '01', '280', 1500),
  (101, 11, '2026-11', 45, 50, 5, 10000, 0, 0, 0, 10000, '2026-11-18', '', '2026-11-18', '02',
   '300', 2000);
INSERT INTO vincost (code, sdate, f_custom, ikind, ikname, incost, idc, f_staff) VALUES
  (200, '2026-12-01', 10, 0, '현금', 20000, 0, '02'),
  (201, '2026-12-02', 12, 0, '현금', 3000, 0, '02');
)";

inline void loadMeteredFixture(const TestEnv &env, const char *extra = "")
{
    QString error;
    QVERIFY2(ExecScriptOnFile(env.dbFile(), QString::fromUtf8(kMeteredRows), &error),
             qPrintable(error));
    if (*extra)
        QVERIFY2(ExecScriptOnFile(env.dbFile(), QString::fromUtf8(extra), &error),
                 qPrintable(error));
}

// The staff lookup as the staff list answers it: one name, one match.
inline void installStaffLookup()
{
    SetSearchMasterHandler(SearchStaff, [](const SearchMasterRequest &r) {
        Recordset rs;
        if (OpenRecordset(rs, QStringLiteral("SELECT code, name FROM local_user WHERE name = ?"),
                          {r.text})
                .value() != 1)
            return QString();
        SearchResult.SelUserCode = rs.Text(QStringLiteral("code"));
        SearchResult.SelUserName = rs.Text(QStringLiteral("name"));
        return SearchResult.SelUserName;
    });
}

// The reading window opened from the main menu, active.
inline FrmTradeV *openReadingWindow()
{
    if (!runMainMenu(QStringLiteral("mnuTradeV")))
        return nullptr;
    if (!FrmTradeV::exists())
        return nullptr;
    FrmTradeV *w = FrmTradeV::instance();
    QApplication::setActiveWindow(w->window());
    return w;
}

inline QString vcell(FrmTradeV *w, int col, int row)
{
    return SpreadGetText(w->spList, col, row);
}

// The grid row of a customer, -1 when it is not listed.
inline int rowOfCustomer(FrmTradeV *w, qint64 customer)
{
    for (int r = 1; r <= w->spList->MaxRows(); ++r) {
        if (vcell(w, rgCustomer, r).toLongLong() == customer)
            return r;
    }
    return -1;
}

// Text typed into a grid cell and ended with Enter.
inline void typeCell(SpreadGrid *grid, int col, int row, const QString &text)
{
    grid->setFocus();
    grid->SetActiveCell(col, row);
    QVERIFY(grid->EditMode());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    typeText(focus, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// A statement run on a connection of its own, as another workstation.
inline void meteredElsewhere(const QString &dbFile, const QString &sql)
{
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(dbFile);
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY2(q.exec(sql), qPrintable(sql + QLatin1String(": ") + q.lastError().text()));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

// One stored bill field.
inline QString billField(qint64 customer, const QString &month, const QString &field)
{
    return GetValue(QStringLiteral("SELECT %1 FROM salevolume WHERE f_custom = ? AND imon = ?")
                        .arg(field),
                    {customer, month})
        .value()
        .toString();
}
