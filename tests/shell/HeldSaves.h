#pragma once

// Every path that saves or deletes, run beside another workstation that holds
// the database (tst_heldsaves.cpp). Each area of the program lists its own
// paths in a file of its own (heldsaves_<area>.cpp), so that one table covers
// them all.
//
// A path is run on a fresh program folder each time, with the shared rows
// (kHeldRows below) and its own:
// - with no lock: what it changes must differ from before (the path works);
// - beside a lock held until the action is over: nothing changes, and the
//   prompts are the path's own questions asked before it met the lock
//   (`before`, `beforeReader`), then the busy message alone;
// - beside a lock released while the busy box is open: done once (as with no
//   lock) or not at all, with the same prompts.
// Both lock runs are made beside a writer and beside a reader (HeldLock.h).

#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

class TestEnv;

struct SavePath {
    QString name;
    // Rows the path needs beside the shared ones (statements separated by ';').
    QString rows;
    // Opens the window and brings it to the moment before the action, with no
    // lock held; false when it could not.
    std::function<bool(TestEnv &)> prepare;
    // The action as the user takes it: keys and clicks, a modal dialog driven
    // with onDialog. Questions are answered from `answers`, then with their
    // default button.
    std::function<void(TestEnv &)> act;
    // What the path changes, read from the database as text (the rows of the
    // tables it writes, in a fixed order). Read with no lock held.
    std::function<QString()> state;
    // Answers for the questions the action asks.
    QList<int> answers;
    // Texts of the prompts the action shows before it meets a writer's lock (a
    // delete question, say); the busy message follows them.
    QStringList before;
    // The same beside a reader, whose lock lets every read pass: the action
    // meets it only when it stores, after the questions it asks on the way.
    // Unset: as beside a writer.
    std::optional<QStringList> beforeReader;
    // Closes what prepare opened beyond the main window's children and the
    // trade window (those are closed for every path); may be empty.
    std::function<void()> close;
};

// Customers, suppliers, products, staff, banks, groups and the settings.
QList<SavePath> registerSavePaths();
// Sales, purchases, payments and tax invoices.
QList<SavePath> tradeSavePaths();
// Meter readings, bills, collections and tenant changes.
QList<SavePath> meteredSavePaths();
// Cash book, its accounts and settlement types, schedules and buildings.
QList<SavePath> officeSavePaths();

// Shared rows, on top of the trade fixture's base rows (two staff members
// '01' 김철수 and '02' 이영희, supplier 20 대한가스, groups 2 가스 and 3
// 시설, product 5 LPG 20kg): customer 10 가스마트 with sales 101 and 102 in
// December 2026 (today is 2026-12-14), metered customer 12 체적상회 with a
// bill of November and a collection of today, a purchase 200 from 대한가스
// and three cash-book entries.
inline const char *const kHeldRows = R"(
INSERT INTO custom (code, mcode, company, hstyle, iselect, volume, f_staff, f_struct) VALUES
  (10, 'C010', '가스마트', 0, 2, 0, '01', 1),
  (12, 'V012', '체적상회', 0, 1, 1, '01', 1);
INSERT INTO sale (code, sdate, f_custom, ikind, f_progas, icount, basecost, tcost, f_staff) VALUES
  (101, '2026-12-01', 10, 0, 5, 2, 5500, 11000, '01'),
  (102, '2026-12-14', 10, 0, 5, 1, 20000, 20000, '01');
INSERT INTO buy (code, sdate, f_buystation, ikind, f_progas, icount, basecost, tcost, f_staff) VALUES
  (200, '2026-12-14', 20, 0, 5, 3, 15000, 45000, '02');
INSERT INTO salevolume (f_custom, imon, usebill, vdate) VALUES (12, '2026-11', 80000, '2026-11-30');
INSERT INTO vincost (sdate, f_custom, ikind, ikname, incost, f_staff) VALUES
  ('2026-12-14', 12, 0, '현금', 30000, '01');
INSERT INTO cashbook (sDate, ctype, AcntName, income, outlay) VALUES
  ('2026-11-20', 1, '매출', 70000, 0),
  ('2026-12-05', 1, '매출', 10000, 0),
  ('2026-12-10', 1, '식대', 0, 3000);
)";

// The rows of a query as text, one line per row and fields split by '|', for
// `state`; "(failed)" when the query cannot be read.
QString RowsText(const QString &sql);
