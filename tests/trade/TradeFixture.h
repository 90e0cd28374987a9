#pragma once

// What the trade window tests share: the rows every trade fixture starts
// from, lookups that answer as the partner, product and staff lists do,
// opening and closing the trade window, reading its grid, typing into the
// focused box and a statement run on a second workstation.

#include "TestEnv.h"

#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modTradeBalance.h"
#include "data/Recordset.h"
#include "trade/FrmTrade.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "ModalDriver.h"
#include "Typing.h"

// Two staff members, the supplier 대한가스 (management code B001) and the gas
// product LPG 20kg in the gas group; each test adds its partners and trades.
inline const char *const kTradeBaseRows = R"(
INSERT INTO local_user (code, name) VALUES ('01', '김철수'), ('02', '이영희');
INSERT INTO buystation (code, mcode, company, tel1, outcost, f_staff, ikind) VALUES
  (20, 'B001', '대한가스', '031-777-8888', 5000, '02', 0);
INSERT INTO groups (code, sgroup, isection) VALUES (2, '가스', 0), (3, '시설', 1);
INSERT INTO progas (code, f_group, sname, isize, iea, incost, outcost, gubun) VALUES
  (5, 2, 'LPG', '20kg', '통', 15000, 20000, 0);
)";

// Writes the base rows and then the test's own rows into the environment's
// database.
inline void loadTradeFixture(const TestEnv &env, const char *rows)
{
    QString error;
    QVERIFY2(ExecScriptOnFile(env.dbFile(), QString::fromUtf8(kTradeBaseRows), &error),
             qPrintable(error));
    QVERIFY2(ExecScriptOnFile(env.dbFile(), QString::fromUtf8(rows), &error), qPrintable(error));
}

// The lookups as the partner search, product and staff lists answer them:
// one match is taken, none gives nothing. A partner is found by name,
// management code or telephone number, a product by name, staff by name.
inline void installFakeLookups()
{
    SetSearchMasterHandler(SearchPartner, [](const SearchMasterRequest &r) {
        const int mode = r.isSale ? 1 : 0;
        Recordset rs;
        const QString sql =
            mode ? QStringLiteral("SELECT c.code, c.company, c.aptname, c.dong, c.ho, c.hstyle, "
                                  "c.mcode, c.tel1, c.tel2, c.add1, c.bigo, c.volume AS kind, "
                                  "c.f_staff, s.name FROM custom c LEFT JOIN local_user s ON "
                                  "s.code = c.f_staff WHERE c.code > 1 AND (c.company = ? OR "
                                  "c.mcode = ? OR c.tel1 = ?)")
                 : QStringLiteral("SELECT c.code, c.company, '' AS aptname, '' AS dong, '' AS ho, "
                                  "0 AS hstyle, c.mcode, c.tel1, c.tel2, c.add1, c.bigo, c.ikind "
                                  "AS kind, c.f_staff, s.name FROM buystation c LEFT JOIN "
                                  "local_user s ON s.code = c.f_staff WHERE c.code > 1 AND "
                                  "(c.company = ? OR c.mcode = ? OR c.tel1 = ?)");
        if (OpenRecordset(rs, sql, {r.text, r.text, r.text}).value() != 1)
            return QString();
        SearchResult.SelCode = rs.Fields(QStringLiteral("code")).toLongLong();
        SearchResult.SelName = rs.Text(QStringLiteral("hstyle")) == QLatin1String("0")
                                   ? rs.Text(QStringLiteral("company"))
                                   : rs.Text(QStringLiteral("aptname")) + QLatin1Char(' ') +
                                         rs.Text(QStringLiteral("dong")) + QLatin1Char(' ') +
                                         rs.Text(QStringLiteral("ho"));
        SearchResult.SelMCode = rs.Text(QStringLiteral("mcode"));
        SearchResult.SelTel1 = rs.Text(QStringLiteral("tel1"));
        SearchResult.SelTel2 = rs.Text(QStringLiteral("tel2"));
        SearchResult.SelAddress = rs.Text(QStringLiteral("add1"));
        SearchResult.SelMemo = rs.Text(QStringLiteral("bigo"));
        SearchResult.SelKind = rs.Fields(QStringLiteral("kind")).toInt();
        SearchResult.SelStaffCode = rs.Text(QStringLiteral("f_staff"));
        SearchResult.SelStaffName = rs.Text(QStringLiteral("name"));
        SearchResult.SelBalance = PartnerBalance(mode, SearchResult.SelCode).value().toDouble();
        return SearchResult.SelName;
    });
    SetSearchMasterHandler(SearchProduct, [](const SearchMasterRequest &r) {
        Recordset rs;
        if (OpenRecordset(rs,
                          QStringLiteral("SELECT code, sname, isize, iea, incost, outcost, gubun "
                                         "FROM progas WHERE code > 2 AND sname = ?"),
                          {r.text})
                .value() != 1)
            return QString();
        SearchResult.SelProdName =
            rs.Text(QStringLiteral("sname")) + QLatin1Char(' ') + rs.Text(QStringLiteral("isize"));
        SearchResult.SelProdUnit = rs.Text(QStringLiteral("iea"));
        SearchResult.SelProdCode = rs.Fields(QStringLiteral("code")).toLongLong();
        SearchResult.SelProdPrice =
            rs.Number(r.isSale ? QStringLiteral("outcost") : QStringLiteral("incost"));
        SearchResult.SelProdGubun = rs.Fields(QStringLiteral("gubun")).toInt();
        return SearchResult.SelProdName;
    });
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

inline void removeFakeLookups()
{
    for (int kind : {SearchPartner, SearchProduct, SearchStaff})
        SetSearchMasterHandler(kind, nullptr);
}

// Opens the trade window in a mode (1 sale, 0 purchase), shown and active;
// with atEntryRow the grid has the focus and the cursor stands in the entry
// row's partner cell. Null when the window does not become active.
inline FrmTrade *openTradeWindow(int mode, bool atEntryRow = true)
{
    FrmTrade *w = FrmTrade::instance();
    w->InitControl(mode);
    if (!showActive(w))
        return nullptr;
    if (atEntryRow) {
        w->spList->setFocus();
        w->spList->SetActiveCell(2, w->spList->MaxRows());
    }
    return w;
}

// Closes a trade window a test left open and waits until it is gone.
inline void closeTradeWindow()
{
    if (!FrmTrade::exists())
        return;
    FrmTrade::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!FrmTrade::exists());
}

inline QString cell(FrmTrade *w, int col, int row)
{
    return SpreadGetText(w->spList, col, row);
}

// Row codes listed above the entry row, in grid order.
inline QString listedCodes(FrmTrade *w)
{
    QStringList codes;
    for (int r = 1; r < w->spList->MaxRows(); ++r)
        codes << cell(w, 13, r);
    return codes.join(QLatin1Char(' '));
}

// The grid row of a stored row code, -1 when it is not listed.
inline int rowOf(FrmTrade *w, qint64 code)
{
    for (int r = 1; r <= w->spList->MaxRows(); ++r) {
        if (cell(w, 13, r).toLongLong() == code)
            return r;
    }
    return -1;
}

// A key pressed in the focused widget.
inline void key(Qt::Key k)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, k);
}

// Text typed into the focused widget (a grid's cell editor, say).
inline void typeHere(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    typeText(focus, text);
}

// A statement run on a connection of its own, as another workstation.
inline void execElsewhere(const QString &dbFile, const QString &sql)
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
