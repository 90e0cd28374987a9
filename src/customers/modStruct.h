#pragma once

#include "data/ReadResult.h"

#include <QList>
#include <QString>

// Apartment buildings (table struct) and the customer rows generated for
// them: one row for the building itself and one per flat. These functions do
// the writing so that the building dialog stays small and tests can call them
// without a window.

// The values of one building as the building dialog holds them.
struct BuildingInput {
    QString sname;
    QString dong;
    QString zipcode;
    QString add1;
    QString add2;
    int layout = 1; // 0 stair ("계단식"), 1 corridor ("복도식")
    int floors = 1;
    int units = 1;       // units per floor
    bool floor4 = false; // "4 층 포 함"
    bool unit4 = false;  // "4 호 포 함"
    QString staffCode;
    int volume = 1;       // 0 ordinary, 1 metered
    qint64 regulator = 1; // volume.code, 1 = none
    double idelay = 0;
    double imanage = 0;
    int billway = 1; // 0 visit, 1 giro
    QString inday;
    QString bigo;
};

// One flat row written for a new building, in the order written.
struct GeneratedFlat {
    QString mcode;
    QString ho; // "101호"
    qint64 code = 0;
};

// Largest floor count a building may have.
constexpr int kMaxFloors = 999;

// Flat numbers (floor × 100 + unit) in the order they are written. Floor 4
// and unit 4 are skipped unless included; the stair layout takes units in
// pairs and runs each pair up all floors before the next pair. A count below
// 1 gives no flat.
QList<int> FlatNumbers(int floors, int units, bool stair, bool floor4, bool unit4);

// Why these counts cannot be numbered (flat numbers would collide, or the
// floor count is out of range); empty when they can.
QString FlatCountProblem(int floors, int units, bool stair, bool unit4);

// The display name of a customer row: company for an ordinary customer,
// otherwise building, block and flat joined by blanks.
QString CustomerDisplayName(int hstyle, const QString &company, const QString &aptname,
                            const QString &dong, const QString &ho);

// How many other buildings (not the one of code except) have this name and
// dong; failed after the box of a read that failed, which answers neither way.
Read<long> SameBuildings(const QString &sname, const QString &dong, qint64 except);

// Writes a new building in one transaction: the struct row, the building's
// own customer row and every flat, with consecutive management codes. Any
// failure rolls everything back after its message and returns false.
bool InsertBuilding(const BuildingInput &b, qint64 *structCode, QList<GeneratedFlat> *flats);

// Stores an edited building and copies the edited values into every customer
// row of the building, in one transaction. A building without customer rows
// left is no failure.
bool UpdateBuilding(qint64 code, const BuildingInput &b);

// Codes of the building's customer rows (its own row and every flat): their
// number, failed when the query failed.
Read<int> BuildingCustomerRows(qint64 code, QList<qint64> *rows);

// True (after IsDataUsed's message) when a sale, meter reading or collection
// refers to one of the rows.
bool BuildingRowsInUse(const QList<qint64> &rows);

// Deletes the building and its customer rows in one transaction, checking the
// references again inside it. False after a message when nothing was deleted.
bool DeleteBuilding(qint64 code);
