// Buildings and their generated customer rows: flat numbering, the save of a
// new building in one transaction, the copy of an edit into every row and the
// cascading delete.
#include "customers/modStruct.h"
#include "data/modMDB_Func.h"
#include "TestEnv.h"

#include <QtTest>

namespace
{
// The message expected last in the prompt whenever a building save or edit fails.
const QString kSaveFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

// Lets a braced list of numbers be streamed into a test row as a QList<int>.
QList<int> ints(std::initializer_list<int> list)
{
    return QList<int>(list);
}

// Only layout, floor count and unit count vary between callers. The memo holds an apostrophe, and
// newBuildingRows reads it back intact from the struct table.
BuildingInput building(int layout, int floors, int units)
{
    BuildingInput b;
    b.sname = QStringLiteral("햇살아파트");
    b.dong = QStringLiteral("101동");
    b.zipcode = QStringLiteral("135-080");
    b.add1 = QStringLiteral("서울 강남구 역삼동");
    b.add2 = QStringLiteral("12번지");
    b.layout = layout;
    b.floors = floors;
    b.units = units;
    b.staffCode = QStringLiteral("00");
    b.volume = 1;
    b.regulator = 2;
    b.idelay = 2;
    b.imanage = 1500;
    b.billway = 1;
    b.inday = QStringLiteral("2026-12-14");
    b.bigo = QStringLiteral("관리소 O'Neil");
    return b;
}

// Adds regulator codes 2 and 3 next to the row already there; building() picks regulator 2, which
// the saves copy into f_volume.
void addRegulators()
{
    ExecSQL(QStringLiteral("INSERT INTO volume (code, gover, cost) VALUES (2, '280', 1200)"));
    ExecSQL(QStringLiteral("INSERT INTO volume (code, gover, cost) VALUES (3, '300', 1300)"));
}

// CountRows result narrowed to int; the where text is passed as given, without binding.
int count(const QString &table, const QString &where = QString())
{
    return int(CountRows(table, where).value());
}
} // namespace

class TestBuildings : public QObject
{
    Q_OBJECT

private slots:
    void flatNumbers_data();
    void flatNumbers();
    void countProblems_data();
    void countProblems();
    void displayName();
    void newBuildingRows();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void codesRunningOutRollBack();
    void editReachesEveryRow();
    void editOfBuildingWithoutRows();
    void deleteRefusedWhileUsed_data();
    void deleteRefusedWhileUsed();
    void deleteRemovesAll();
    void deleteKeptWhenCheckFails();
};

// Expected flats are floor × 100 + unit, with floor 4 skipped unless floor4 is set and unit 4
// skipped unless unit4 is set. A corridor layout lists each floor in turn: 5x4 gives 101, 102,
// 103, 105 per floor on floors 1, 2, 3 and 5. A stair layout takes units in pairs and runs every
// floor for one pair before the next: 3x4 lists 1 and 2 on each floor, then 3 and 5.
void TestBuildings::flatNumbers_data()
{
    QTest::addColumn<bool>("stair");
    QTest::addColumn<int>("floors");
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("floor4");
    QTest::addColumn<bool>("unit4");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("corridor 5x4") << false << 5 << 4 << false << false
                                  << ints({101, 102, 103, 105, 201, 202, 203, 205, 301, 302, 303,
                                           305, 501, 502, 503, 505});
    QTest::newRow("corridor 4x3: floor 4 becomes 5")
        << false << 4 << 3 << false << false
        << ints({101, 102, 103, 201, 202, 203, 301, 302, 303, 501, 502, 503});
    QTest::newRow("stair 3x4, floor 4 included")
        << true << 3 << 4 << true << false
        << ints({101, 102, 201, 202, 301, 302, 103, 105, 203, 205, 303, 305});
    QTest::newRow("stair 6x2, unit 4 included")
        << true << 6 << 2 << false << true
        << ints({101, 102, 201, 202, 301, 302, 501, 502, 601, 602});
    QTest::newRow("stair 5x4") << true << 5 << 4 << false << false
                               << ints({101, 102, 201, 202, 301, 302, 501, 502, 103, 105, 203, 205,
                                        303, 305, 503, 505});
    // With three units the stair's second pair is still written in full, as 103 and 104.
    QTest::newRow("stair with odd units writes the pair's second")
        << true << 1 << 3 << false << false << ints({101, 102, 103, 104});
    QTest::newRow("floor 4 included: 1 to 6")
        << false << 6 << 1 << true << false << ints({101, 201, 301, 401, 501, 601});
    QTest::newRow("no floors") << false << 0 << 4 << false << false << QList<int>();
    QTest::newRow("no units") << true << 3 << 0 << false << false << QList<int>();
}

void TestBuildings::flatNumbers()
{
    QFETCH(bool, stair);
    QFETCH(int, floors);
    QFETCH(int, units);
    QFETCH(bool, floor4);
    QFETCH(bool, unit4);
    QFETCH(QList<int>, expected);
    QCOMPARE(FlatNumbers(floors, units, stair, floor4, unit4), expected);
}

// Each row gives a building's size and whether FlatCountProblem refuses it.
void TestBuildings::countProblems_data()
{
    QTest::addColumn<int>("floors");
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("stair");
    QTest::addColumn<bool>("unit4");
    QTest::addColumn<bool>("refused");

    // Because flat numbers are floor × 100 + unit, a unit number above 100 collides: 100 units
    // skipping unit 4 end at unit 101, and 101 on floor 1 equals floor 2's first flat, 201. Ending
    // at 100 is accepted, since no floor has a unit 0.
    QTest::newRow("100 units with unit 4") << 3 << 100 << false << true << false;
    QTest::newRow("100 units skipping unit 4") << 3 << 100 << false << false << true;
    QTest::newRow("99 units skipping unit 4") << 3 << 99 << false << false << false;
    QTest::newRow("stair 99 units writes 100") << 3 << 99 << true << true << false;
    QTest::newRow("stair 99 units skipping 4 writes 101") << 3 << 99 << true << false << true;
    QTest::newRow("999 floors") << 999 << 2 << false << false << false;
    QTest::newRow("1000 floors") << 1000 << 2 << false << false << true;
}

void TestBuildings::countProblems()
{
    QFETCH(int, floors);
    QFETCH(int, units);
    QFETCH(bool, stair);
    QFETCH(bool, unit4);
    QFETCH(bool, refused);
    // A refusal is any nonempty problem text.
    QCOMPARE(!FlatCountProblem(floors, units, stair, unit4).isEmpty(), refused);
    if (!refused) {
        // Every flat number of an accepted building is distinct.
        const QList<int> numbers = FlatNumbers(floors, units, stair, false, unit4);
        QCOMPARE(QSet<int>(numbers.begin(), numbers.end()).size(), numbers.size());
    }
}

void TestBuildings::displayName()
{
    // With 0 as the first argument the company name is returned as is; with 1 the building name,
    // block and flat are joined with spaces, leaving a trailing space when the flat is empty.
    QCOMPARE(CustomerDisplayName(0, QStringLiteral("김밥천국"), QStringLiteral("아파트"),
                                 QStringLiteral("1동"), QStringLiteral("101호")),
             QStringLiteral("김밥천국"));
    QCOMPARE(CustomerDisplayName(1, QString(), QStringLiteral("햇살"), QStringLiteral("101동"),
                                 QStringLiteral("302호")),
             QStringLiteral("햇살 101동 302호"));
    QCOMPARE(CustomerDisplayName(1, QString(), QStringLiteral("햇살"), QStringLiteral("101동"),
                                 QString()),
             QStringLiteral("햇살 101동 "));
}

void TestBuildings::newBuildingRows()
{
    TestEnv env;
    addRegulators();
    // Codes of another form do not take part in the numbering.
    ExecSQL(QStringLiteral("INSERT INTO custom (mcode, company, iselect, f_struct)"
                           " VALUES ('000041', '가', 2, 1), ('12345', '나', 2, 1),"
                           " ('00A999', '다', 2, 1)"));
    // The six-digit code 000041 is the highest of its form, so the building row takes 000042 and
    // the 16 flats 000043 to 000058.
    qint64 code = 0;
    QList<GeneratedFlat> flats;
    // On failure the message lists the prompt texts joined with "|".
    QVERIFY2(InsertBuilding(building(1, 5, 4), &code, &flats),
             qPrintable(env.prompt.texts().join(QLatin1Char('|'))));
    // The struct table already holds one row before the test, so a new building's code is above 1.
    QVERIFY(code > 1);
    QVERIFY(env.prompt.shown.isEmpty());

    Recordset rs;
    // The value of OpenRecordset is the number of rows found.
    QCOMPARE(OpenRecordset(rs,
                           QStringLiteral("SELECT sname, dong, struct, iheight, iwidth, "
                                          "saheight, sawidth, f_volume, bigo FROM struct "
                                          "WHERE code = ?"),
                           {code})
                 .value(),
             1);
    QCOMPARE(rs.Text(QStringLiteral("sname")), QStringLiteral("햇살아파트"));
    // The stored layout, floors, units and regulator are the 1, 5, 4 and 2 from building(1, 5, 4).
    QCOMPARE(rs.Number(QStringLiteral("struct")), 1.0);
    QCOMPARE(rs.Number(QStringLiteral("iheight")), 5.0);
    QCOMPARE(rs.Number(QStringLiteral("iwidth")), 4.0);
    QCOMPARE(rs.Number(QStringLiteral("f_volume")), 2.0);
    QCOMPARE(rs.Text(QStringLiteral("bigo")), QStringLiteral("관리소 O'Neil"));

    // The building's own row first, then the flats in their order, with
    // consecutive management codes; the memo is not copied.
    QCOMPARE(OpenRecordset(
                 rs,
                 QStringLiteral("SELECT code, mcode, ho, iselect, hstyle, aptname, dong, bigo,"
                                " company, nickname, sname, tel1, comnum, mail, outcost,"
                                " volbasecost, istate, hidden, f_volume, idelay, imanage,"
                                " billway, volume FROM custom WHERE f_struct = ? ORDER BY code"),
                 {code})
                 .value(),
             17);
    // The saved flats are expected in this numbering, with floor 4 and unit 4 both skipped.
    const QList<int> numbers = FlatNumbers(5, 4, false, false, false);
    for (int r = 0; r < 17; ++r) {
        rs.Move(r);
        // Codes are zero-padded to six digits: r = 0 gives 000042, r = 16 gives 000058.
        QCOMPARE(rs.Text(QStringLiteral("mcode")),
                 QStringLiteral("%1").arg(42 + r, 6, 10, QLatin1Char('0')));
        // Flat row r carries numbers[r - 1] with the suffix 호, e.g. r = 4 gives "105호".
        QCOMPARE(rs.Text(QStringLiteral("ho")),
                 r == 0 ? QString() : QString::number(numbers[r - 1]) + QStringLiteral("호"));
        // iselect 0 marks the building's own row and 1 a flat; deleteRefusedWhileUsed finds the
        // building row by iselect = 0.
        QCOMPARE(rs.Number(QStringLiteral("iselect")), r == 0 ? 0.0 : 1.0);
        QCOMPARE(rs.Number(QStringLiteral("hstyle")), 1.0);
        QCOMPARE(rs.Text(QStringLiteral("aptname")), QStringLiteral("햇살아파트"));
        QCOMPARE(rs.Text(QStringLiteral("dong")), QStringLiteral("101동"));
        QCOMPARE(rs.Text(QStringLiteral("bigo")), QString());
        for (const char *empty : {"company", "nickname", "sname", "tel1", "comnum", "mail"})
            QCOMPARE(rs.Text(QLatin1String(empty)), QString());
        for (const char *zero : {"outcost", "volbasecost", "istate", "hidden"})
            QCOMPARE(rs.Number(QLatin1String(zero)), 0.0);
        QCOMPARE(rs.Number(QStringLiteral("f_volume")), 2.0);
        QCOMPARE(rs.Number(QStringLiteral("imanage")), 1500.0);
        QCOMPARE(rs.Number(QStringLiteral("billway")), 1.0);
        QCOMPARE(rs.Number(QStringLiteral("volume")), 1.0);
        if (r > 0) {
            // The returned flats match the saved rows one for one, in code order.
            QCOMPARE(flats[r - 1].code, rs.Fields(QStringLiteral("code")).toLongLong());
            QCOMPARE(flats[r - 1].mcode, rs.Text(QStringLiteral("mcode")));
            QCOMPARE(flats[r - 1].ho, rs.Text(QStringLiteral("ho")));
        }
    }
    QCOMPARE(flats.size(), 16);

    // A building without floors gets its own row and no flat.
    QVERIFY(InsertBuilding(building(1, 0, 4), &code, &flats));
    QCOMPARE(count(QStringLiteral("custom"), QStringLiteral("f_struct = ") + QString::number(code)),
             1);
    QVERIFY(flats.isEmpty());
}

void TestBuildings::failureLeavesNothing_data()
{
    QTest::addColumn<QString>("failingHo");
    QTest::newRow("building row") << QString();
    QTest::newRow("a flat mid-way") << QStringLiteral("302호");
    QTest::newRow("the last flat") << QStringLiteral("505호");
}

void TestBuildings::failureLeavesNothing()
{
    QFETCH(QString, failingHo);
    TestEnv env;
    addRegulators();
    // The trigger aborts any custom insert tied to a building other than the existing struct 1
    // (f_struct > 1) whose ho equals failingHo, so the save fails at the chosen row.
    ExecSQLBind(QStringLiteral("CREATE TRIGGER fail_flat BEFORE INSERT ON custom WHEN NEW.f_struct"
                               " > 1 AND NEW.ho = '") +
                    SqlQuote(failingHo) +
                    QStringLiteral("' BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                {});
    const int customers = count(QStringLiteral("custom"));
    qint64 code = 0;
    QList<GeneratedFlat> flats;
    // building(0, 5, 4) makes 16 flats, of which 302호 falls mid-way and 505호 last.
    QVERIFY(!InsertBuilding(building(0, 5, 4), &code, &flats));
    // A failed save resets the code and the flats list, and no struct or custom row from it
    // remains.
    QCOMPARE(code, 0);
    QVERIFY(flats.isEmpty());
    QCOMPARE(count(QStringLiteral("struct")), 1);
    QCOMPARE(count(QStringLiteral("custom")), customers);
    QCOMPARE(env.prompt.lastText(), kSaveFailed);
    // The error raised by the trigger is shown among the prompt texts.
    QVERIFY(env.prompt.texts().join(QLatin1Char('\n')).contains(QStringLiteral("disk full")));

    // Nothing is left locked: the next building saves.
    ExecSQL(QStringLiteral("DROP TRIGGER fail_flat"));
    QVERIFY(InsertBuilding(building(0, 5, 4), &code, &flats));
    QCOMPARE(flats.size(), 16);
    // The first flat getting 000002 means the building row took 000001, so no code from the failed
    // save was kept.
    QCOMPARE(flats.first().mcode, QStringLiteral("000002"));
}

void TestBuildings::codesRunningOutRollBack()
{
    TestEnv env;
    addRegulators();
    // After 999990 only 999991 to 999999 remain, while building(1, 3, 4) needs 13 codes (one row
    // plus 3 floors × 4 units), so the save is refused.
    ExecSQL(
        QStringLiteral("INSERT INTO custom (mcode, iselect, f_struct) VALUES ('999990', 2, 1)"));
    qint64 code = 0;
    QVERIFY(!InsertBuilding(building(1, 3, 4), &code, nullptr));
    // Nothing of the refused save remains: one struct row, and the two custom rows present before
    // it.
    QCOMPARE(count(QStringLiteral("struct")), 1);
    QCOMPARE(count(QStringLiteral("custom")), 2);
    QVERIFY(env.prompt.lastText().startsWith(
        QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.")));
    // Nine codes are left: the building row and eight flats fit.
    QVERIFY(InsertBuilding(building(1, 2, 4), &code, nullptr));
    QCOMPARE(GetValue(QStringLiteral("SELECT MAX(mcode) FROM custom")).value().toString(),
             QStringLiteral("999999"));
}

void TestBuildings::editReachesEveryRow()
{
    TestEnv env;
    addRegulators();
    qint64 code = 0;
    QList<GeneratedFlat> flats;
    // A 2x2 building gives its own row plus flats 101, 102, 201 and 202; flats[1] is 102호.
    QVERIFY(InsertBuilding(building(1, 2, 2), &code, &flats));
    // One flat got a regulator and a memo of its own; a flat was added later.
    ExecSQLBind(QStringLiteral("UPDATE custom SET f_volume = 3, bigo = '혼자' WHERE code = ?"),
                {flats[1].code});
    ExecSQLBind(
        QStringLiteral("INSERT INTO custom (mcode, aptname, dong, ho, hstyle, iselect,"
                       " f_struct) VALUES ('777777', '햇살아파트', '101동', '999호', 1, 1, ?)"),
        {code});

    // The edit changes the name, volume, regulator, billing way, floor-4 choice, date and memo,
    // and asks for 9 floors of 8 units in another layout, to show which of these reach the stored
    // rows.
    BuildingInput edit = building(0, 9, 8);
    edit.sname = QStringLiteral("달빛아파트");
    edit.volume = 0;
    edit.regulator = 1;
    edit.billway = 0;
    edit.floor4 = true;
    edit.inday = QStringLiteral("2027-01-01");
    edit.bigo = QStringLiteral("새 메모");
    QVERIFY(UpdateBuilding(code, edit));

    Recordset rs;
    QCOMPARE(
        OpenRecordset(rs,
                      QStringLiteral("SELECT sname, struct, iheight, iwidth, saheight,"
                                     " inday, bigo, volume, f_volume FROM struct WHERE code = ?"),
                      {code})
            .value(),
        1);
    QCOMPARE(rs.Text(QStringLiteral("sname")), QStringLiteral("달빛아파트"));
    QCOMPARE(rs.Text(QStringLiteral("bigo")), QStringLiteral("새 메모"));
    QCOMPARE(rs.Number(QStringLiteral("volume")), 0.0);
    // Layout, counts, floor-4 choice and date stay as stored.
    QCOMPARE(rs.Number(QStringLiteral("struct")), 1.0);
    QCOMPARE(rs.Number(QStringLiteral("iheight")), 2.0);
    QCOMPARE(rs.Number(QStringLiteral("iwidth")), 2.0);
    QCOMPARE(rs.Number(QStringLiteral("saheight")), 0.0);
    QCOMPARE(rs.Text(QStringLiteral("inday")), QStringLiteral("2026-12-14"));

    // Six rows: the building row, the four flats and the row inserted by hand, and every one takes
    // the new name, regulator 1, volume 0 and billway 0, including the flat that had regulator 3.
    QCOMPARE(count(QStringLiteral("custom"), QStringLiteral("f_struct = ") + QString::number(code)),
             6);
    QCOMPARE(count(QStringLiteral("custom"),
                   QStringLiteral("f_struct = ") + QString::number(code) +
                       QStringLiteral(" AND aptname = '달빛아파트' AND f_volume = 1 AND volume = 0"
                                      " AND billway = 0")),
             6);
    // Codes, flat numbers and memos of the rows stay.
    QCOMPARE(GetValue(QStringLiteral(
                          "SELECT bigo || '/' || ho || '/' || mcode FROM custom WHERE code = ?"),
                      {flats[1].code})
                 .value()
                 .toString(),
             QStringLiteral("혼자/102호/") + flats[1].mcode);
    QCOMPARE(
        GetValue(QStringLiteral("SELECT ho FROM custom WHERE mcode = '777777'")).value().toString(),
        QStringLiteral("999호"));
}

void TestBuildings::editOfBuildingWithoutRows()
{
    TestEnv env;
    addRegulators();
    qint64 code = 0;
    QVERIFY(InsertBuilding(building(1, 1, 1), &code, nullptr));
    ExecSQL(QStringLiteral("DELETE FROM custom WHERE f_struct = ") + QString::number(code));
    QVERIFY(UpdateBuilding(code, building(1, 1, 1)));
    QVERIFY(env.prompt.shown.isEmpty());
    // A building that is gone is a failure.
    QVERIFY(!UpdateBuilding(code + 100, building(1, 1, 1)));
    QCOMPARE(env.prompt.lastText(), kSaveFailed);
}

// Each row names a table that refers to a customer through f_custom, whether the reference is on
// the building's own row rather than a flat, and the label expected in the refusal message.
void TestBuildings::deleteRefusedWhileUsed_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("ownRow");
    QTest::addColumn<QString>("what");
    QTest::newRow("sale on a flat")
        << QStringLiteral("sale") << false << QStringLiteral("판매내역");
    QTest::newRow("reading on a flat")
        << QStringLiteral("salevolume") << false << QStringLiteral("체적검침");
    QTest::newRow("collection on the building row")
        << QStringLiteral("vincost") << true << QStringLiteral("체적수금");
}

void TestBuildings::deleteRefusedWhileUsed()
{
    QFETCH(QString, table);
    QFETCH(bool, ownRow);
    QFETCH(QString, what);
    TestEnv env;
    addRegulators();
    qint64 code = 0;
    QList<GeneratedFlat> flats;
    QVERIFY(InsertBuilding(building(1, 2, 2), &code, &flats));
    // The building row is found by iselect = 0; otherwise flats[2], flat 201호, is used.
    const qint64 used =
        ownRow
            ? GetValue(QStringLiteral("SELECT code FROM custom WHERE f_struct = ? AND iselect = 0"),
                       {code})
                  .value()
                  .toLongLong()
            : flats[2].code;
    ExecSQLBind(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (f_custom) VALUES (?)"),
                {used});

    QList<qint64> rows;
    // Five rows: the building's own row and its four flats.
    QCOMPARE(BuildingCustomerRows(code, &rows).value(), 5);
    // BuildingRowsInUse returns true when any of the rows is referenced and prompts with the
    // table's label.
    QVERIFY(BuildingRowsInUse(rows));
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("해당 데이터가 「") + what +
                 QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다."));
    // DeleteBuilding refuses, and the struct row and all five customer rows stay.
    QVERIFY(!DeleteBuilding(code));
    QCOMPARE(count(QStringLiteral("struct"), QStringLiteral("code = ") + QString::number(code)), 1);
    QCOMPARE(count(QStringLiteral("custom"), QStringLiteral("f_struct = ") + QString::number(code)),
             5);
}

void TestBuildings::deleteRemovesAll()
{
    TestEnv env;
    addRegulators();
    qint64 first = 0;
    qint64 second = 0;
    // The first building has 1 + 6 rows (2 floors × 3 units) and the second 1 + 1.
    QVERIFY(InsertBuilding(building(1, 2, 3), &first, nullptr));
    QVERIFY(InsertBuilding(building(1, 1, 1), &second, nullptr));
    QVERIFY(DeleteBuilding(first));
    QCOMPARE(count(QStringLiteral("struct"), QStringLiteral("code = ") + QString::number(first)),
             0);
    QCOMPARE(
        count(QStringLiteral("custom"), QStringLiteral("f_struct = ") + QString::number(first)), 0);
    // The other building and the placeholders stay.
    QCOMPARE(
        count(QStringLiteral("custom"), QStringLiteral("f_struct = ") + QString::number(second)),
        2);
    QCOMPARE(count(QStringLiteral("custom"), QStringLiteral("code = 1")), 1);
    // A building whose customer rows are all gone is deleted alone.
    ExecSQL(QStringLiteral("DELETE FROM custom WHERE f_struct = ") + QString::number(second));
    // With no customer rows left the building still deletes, bringing struct back to its single
    // row from before the test.
    QVERIFY(DeleteBuilding(second));
    QCOMPARE(count(QStringLiteral("struct")), 1);
}

void TestBuildings::deleteKeptWhenCheckFails()
{
    TestEnv env;
    addRegulators();
    qint64 code = 0;
    QVERIFY(InsertBuilding(building(1, 2, 2), &code, nullptr));
    // A reference check that cannot run must not read as "not used".
    ExecSQL(QStringLiteral("DROP TABLE salevolume"));
    QList<qint64> rows;
    QCOMPARE(BuildingCustomerRows(code, &rows).value(), 5);
    // A check that cannot run counts as in use, with its own message, so the delete is refused and
    // all five rows stay.
    QVERIFY(BuildingRowsInUse(rows));
    QVERIFY(env.prompt.lastText().startsWith(
        QStringLiteral("자료 사용여부를 확인하지 못해 삭제할 수 없습니다.")));
    QVERIFY(!DeleteBuilding(code));
    QCOMPARE(count(QStringLiteral("struct"), QStringLiteral("code = ") + QString::number(code)), 1);
    QCOMPARE(count(QStringLiteral("custom"), QStringLiteral("f_struct = ") + QString::number(code)),
             5);
}

QTEST_MAIN(TestBuildings)
#include "tst_buildings.moc"
