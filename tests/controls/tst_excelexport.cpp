/*
 * Exercises ExportToExcelFile on a SpreadGrid and checks two things: what the export does around
 * it, and the .xlsx it writes. The first part covers prompts, launched files, the cursor, folders
 * and log files, as recorded through TestEnv. Each test function starts with a TestEnv, fills a
 * grid with fillGrid or by hand, and takes a snapshot so it can prove the export leaves the grid
 * as it was. The workbook is then read back by readWorkbook, which pipes XML parts out through the
 * unzip tool and parses them with QXmlStreamReader. When header rows are exported, data rows move
 * down by that count, so sheet references are built through a small lambda.
 */
#include "TestEnv.h"

#include "controls/modExcel_sp.h"
#include "controls/SpreadGrid.h"
#include "platform/AppContext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

namespace
{

// What a test needs to know of a written workbook, read back from its XML
// parts with unzip.
struct Workbook {
    // One c element of the sheet: its t attribute, its value resolved through the shared strings,
    // and its s attribute.
    struct Cell {
        QString type;  // "s" shared string, "" number
        QString value; // the string itself for "s"
        // Index into Workbook::styles; 0 when the cell has no s attribute, because toInt of an
        // empty attribute value gives 0.
        int style = 0;
    };
    // One cellXfs entry, flattened. bold comes from the font the entry points to. numFormat comes
    // only from custom numFmt entries, so a built-in format id leaves it empty.
    struct Style {
        bool bold = false;
        QString hAlign;
        QString vAlign;
        QString numFormat;
        // Stays true unless a protection element says locked="0", matching the spreadsheet default
        // where every cell is locked.
        bool locked = true;
    };
    // Keyed by A1-style reference such as "B3"; holds only cells that appear as c elements in the
    // sheet XML.
    QHash<QString, Cell> cells;
    QList<Style> styles;
    QString sheetName;
    bool protectedSheet = false;
    // Row and column numbers are 1-based as in the sheet, so column E is 5.
    QSet<int> hiddenRows;
    QSet<int> hiddenCols;

    Cell cell(const QString &ref) const { return cells.value(ref); }
    // A missing cell reads as style 0, and an index past the end of the list gives a default
    // Style.
    Style style(const QString &ref) const { return styles.value(cells.value(ref).style); }
    bool isNumber(const QString &ref) const
    {
        // A number cell has no t attribute; presence is also required, so an absent cell never
        // counts as a number.
        return cells.contains(ref) && cells.value(ref).type.isEmpty();
    }
};

// Prints one member of the zip through unzip -p and returns its bytes. After 30 seconds without
// finishing, or when nothing is printed, the result is empty. The reader then sees no elements,
// and the Workbook fields keep their defaults.
QByteArray part(const QString &file, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    if (!unzip.waitForFinished(30000))
        return QByteArray();
    return unzip.readAllStandardOutput();
}

Workbook readWorkbook(const QString &file)
{
    Workbook wb;
    QStringList strings;
    {
        // An si entry may hold several t runs; they are joined so a formatted string reads as one
        // text. The list position matches the shared string number that cells store.
        QXmlStreamReader x(part(file, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                current.clear();
            else if (x.isStartElement() && x.name() == QLatin1String("t"))
                current += x.readElementText();
            else if (x.isEndElement() && x.name() == QLatin1String("si"))
                strings << current;
        }
    }
    {
        QXmlStreamReader x(part(file, QStringLiteral("xl/styles.xml")));
        // numFmtId to formatCode, filled only from custom numFmt entries.
        QHash<int, QString> numFormats;
        // One entry per font, in document order, so a fontId indexes it directly.
        QList<bool> boldFonts;
        bool inFont = false, inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            const auto name = x.name();
            if (x.isStartElement() && name == QLatin1String("numFmt")) {
                numFormats.insert(x.attributes().value(QStringLiteral("numFmtId")).toInt(),
                                  x.attributes().value(QStringLiteral("formatCode")).toString());
            } else if (x.isStartElement() && name == QLatin1String("font")) {
                inFont = true;
                boldFonts << false;
            } else if (x.isEndElement() && name == QLatin1String("font")) {
                inFont = false;
            } else if (inFont && x.isStartElement() && name == QLatin1String("b")) {
                boldFonts.last() = true;
            } else if (name == QLatin1String("cellXfs")) {
                // Turns on at the cellXfs start tag and off at its end tag. The xf elements of
                // cellStyleXfs are therefore skipped, and styles lines up with the s index of
                // cells.
                inXfs = x.isStartElement();
            } else if (inXfs && x.isStartElement() && name == QLatin1String("xf")) {
                Workbook::Style st;
                st.bold = boldFonts.value(x.attributes().value(QStringLiteral("fontId")).toInt());
                st.numFormat =
                    numFormats.value(x.attributes().value(QStringLiteral("numFmtId")).toInt());
                wb.styles << st;
            } else if (inXfs && x.isStartElement() && name == QLatin1String("alignment")) {
                // alignment and protection are children of the xf just read, so they change the
                // last style appended.
                wb.styles.last().hAlign =
                    x.attributes().value(QStringLiteral("horizontal")).toString();
                wb.styles.last().vAlign =
                    x.attributes().value(QStringLiteral("vertical")).toString();
            } else if (inXfs && x.isStartElement() && name == QLatin1String("protection")) {
                wb.styles.last().locked =
                    x.attributes().value(QStringLiteral("locked")) != QLatin1String("0");
            }
        }
    }
    {
        QXmlStreamReader x(part(file, QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd()) {
            x.readNext();
            // Only one sheet is expected; with several, the last name read would win.
            if (x.isStartElement() && x.name() == QLatin1String("sheet"))
                wb.sheetName = x.attributes().value(QStringLiteral("name")).toString();
        }
    }
    // Only the first worksheet part is read, which is enough for single-sheet exports.
    QXmlStreamReader x(part(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Reference of the most recent c element, so the v that follows it is stored on that cell.
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("sheetProtection")) {
            wb.protectedSheet = true;
        } else if (x.name() == QLatin1String("row") &&
                   a.value(QStringLiteral("hidden")) == QLatin1String("1")) {
            wb.hiddenRows.insert(a.value(QStringLiteral("r")).toInt());
        } else if (x.name() == QLatin1String("col") &&
                   a.value(QStringLiteral("hidden")) == QLatin1String("1")) {
            // A col element covers a range from min to max; each column in it is added, e.g. min=5
            // max=5 hides only E.
            for (int c = a.value(QStringLiteral("min")).toInt();
                 c <= a.value(QStringLiteral("max")).toInt(); ++c)
                wb.hiddenCols.insert(c);
        } else if (x.name() == QLatin1String("c")) {
            ref = a.value(QStringLiteral("r")).toString();
            // wb.cells[ref] creates the entry even when no v follows, so a styled but empty c
            // would still be counted as present.
            wb.cells[ref].type = a.value(QStringLiteral("t")).toString();
            wb.cells[ref].style = a.value(QStringLiteral("s")).toInt();
        } else if (x.name() == QLatin1String("v")) {
            Workbook::Cell &c = wb.cells[ref];
            const QString v = x.readElementText();
            // For t="s" the value is an index into the shared strings, e.g. "0" yields the first
            // string; other types keep the raw text.
            c.value = c.type == QLatin1String("s") ? strings.value(v.toInt()) : v;
        }
    }
    return wb;
}

// A list grid as the windows build it: a title row above the column heads,
// text, number cells with and without decimals, a code that looks like a
// number, a hidden key column, a total row, and one editable column.
void fillGrid(SpreadGrid &g)
{
    // Five columns, two header rows, three data rows and the total row.
    g.SetMaxCols(5);
    g.SetColHeaderRows(2);
    g.SetMaxRows(4);
    const QStringList title = {QStringLiteral("매출현황"), QStringLiteral(""), QStringLiteral(""),
                               QStringLiteral(""), QStringLiteral("")};
    const QStringList heads = {QStringLiteral("거래처"), QStringLiteral("수량"),
                               QStringLiteral("금액"), QStringLiteral("코드"),
                               QStringLiteral("키")};
    for (int c = 1; c <= 5; ++c) {
        // SpreadHeader is the first header row, holding the title; SpreadHeader + 1 is the second,
        // holding the column heads.
        g.SetText(c, SpreadGrid::SpreadHeader, title[c - 1]);
        g.SetText(c, SpreadGrid::SpreadHeader + 1, heads[c - 1]);
    }
    g.SetCol(2);
    g.SetRow(-1);
    g.SetCellType(CellTypeNumber);
    // The export is expected to turn these settings into number formats. With 0 decimals and
    // separators, column 2 becomes "#,##0"; with 2 decimals, column 3 becomes "#,##0.00".
    g.SetTypeNumberDecPlaces(0);
    g.SetTypeNumberShowSep(true);
    g.SetCol(3);
    g.SetCellType(CellTypeNumber);
    g.SetTypeNumberDecPlaces(2);
    g.SetTypeNumberShowSep(true);
    // Row 2 has a negative quantity. Row 3 has an empty amount, which must produce no cell. Column
    // 4 codes keep their leading zeros because that column is not a number column.
    const QStringList rows[] = {
        {QStringLiteral("가나상사"), QStringLiteral("1234"), QStringLiteral("1234.5"),
         QStringLiteral("00123"), QStringLiteral("7")},
        {QStringLiteral("다라유통"), QStringLiteral("-20"), QStringLiteral("0.25"),
         QStringLiteral("00456"), QStringLiteral("8")},
        {QStringLiteral("마바가스"), QStringLiteral("3"), QStringLiteral(""),
         QStringLiteral("00789"), QStringLiteral("9")}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c)
            g.SetText(c, r, rows[r - 1][c - 1]);
    g.SetText(1, 4, QStringLiteral("[합 계]"));
    // Sums rows 1 to 3 of column 2: 1234 + (-20) + 3 = 1217, with the hidden row 3 included.
    g.SetFormula(2, 4, QStringLiteral("SUM(R1C2:R3C2)"));
    // A column of -1 applies bold across the whole of row 4.
    g.SetFontBold(-1, 4, true);
    g.SetColHidden(5, true);
    g.SetRowHidden(3, true);
    // Everything locked but the amount column.
    g.SetLock(-1, -1, true);
    // Order matters: the unlock must follow the lock-all, or column 3 would end up locked again.
    g.SetLock(3, -1, false);
}

QString expectedFile()
{
    // The path every successful export in these tests is expected to return, and where its log
    // file sits beside it.
    return AppFile(QStringLiteral("ExpExcel/Exp261214_100000.xlsx"));
}

// Text, lock and row count of every cell, to see that an export left the
// grid as it found it.
QStringList snapshot(const SpreadGrid &g)
{
    // Row and header-row counts come first, so a change to either shows even when all texts agree.
    QStringList out{QString::number(g.MaxRows()), QString::number(g.ColHeaderRows())};
    for (int k = 1; k <= g.ColHeaderRows(); ++k)
        for (int c = 1; c <= g.MaxCols(); ++c)
            out << g.GetText(c, SpreadGrid::SpreadHeader + k - 1);
    for (int r = 1; r <= g.MaxRows(); ++r)
        for (int c = 1; c <= g.MaxCols(); ++c)
            out << g.GetText(c, r) + (g.IsLocked(c, r) ? QStringLiteral("#") : QStringLiteral(""));
    return out;
}

} // namespace

class TestExcelExport : public QObject
{
    Q_OBJECT

private slots:
    void exportsGrid_data();
    void exportsGrid();
    void locksInSheetAndGrid_data();
    void locksInSheetAndGrid();
    void textsKeepAllButForbiddenCharacters_data();
    void textsKeepAllButForbiddenCharacters();
    void writesNothing_data();
    void writesNothing();
    void failureIsReported_data();
    void failureIsReported();
};

void TestExcelExport::exportsGrid_data()
{
    // The three columns feed the last three arguments of ExportToExcelFile: header rows, workbook
    // mode and opening the file.
    QTest::addColumn<bool>("headerRows");
    QTest::addColumn<bool>("book");
    QTest::addColumn<bool>("open");
    QTest::newRow("with header rows, opened") << true << false << true;
    QTest::newRow("data only, not opened") << false << false << false;
    QTest::newRow("workbook") << true << true << true;
}

void TestExcelExport::exportsGrid()
{
    QFETCH(bool, headerRows);
    QFETCH(bool, book);
    QFETCH(bool, open);
    TestEnv env;
    // The folder is made when missing.
    QVERIFY(QDir(AppFile(QStringLiteral("ExpExcel"))).removeRecursively());
    SpreadGrid grid;
    fillGrid(grid);
    const QStringList before = snapshot(grid);

    const QString file =
        ExportToExcelFile(&grid, QStringLiteral("거래처목록"), true, false, book, open, headerRows);

    QCOMPARE(file, expectedFile());
    QVERIFY(QFileInfo(file).isFile());
    // The export also writes a log file beside the workbook.
    QVERIFY(QFileInfo(AppFile(QStringLiteral("ExpExcel/Exp261214_100000LOG.TXT"))).isFile());
    // With the fourth argument false exactly one confirmation is shown, with Yes as default; in
    // the tests passing true, none is shown.
    QCOMPARE(env.prompt.shown.size(), 1);
    const PromptRequest &q = env.prompt.shown.first().request;
    QCOMPARE(q.text,
             QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?\r\n\r\n"
                            "※내보낸 자료가 엑셀에서 편집되지 않을 경우,\r\n"
                            "엑셀의 메뉴중 [도구] - [보호] -[시트보호 해제]를 클릭하세요."));
    QCOMPARE(q.defaultAnswer, int(vbYes));
    // The workbook is handed to the launcher only when open is true.
    QCOMPARE(env.launcher.opened, open ? QStringList{file} : QStringList());
    QVERIFY(!QApplication::overrideCursor());
    // No override cursor remains, and the grid is unchanged once the export returns.
    QCOMPARE(snapshot(grid), before);

    const Workbook wb = readWorkbook(file);
    // A workbook export names its sheet Sheet1; otherwise the given name is used.
    QCOMPARE(wb.sheetName, book ? QStringLiteral("Sheet1") : QStringLiteral("거래처목록"));
    // With two header rows written, data row 1 lands on sheet row 3, so ref("B", 1) is "B3";
    // without them it is "B1".
    const int top = headerRows ? 2 : 0;
    auto ref = [top](const char *col, int row) {
        return QString::fromLatin1(col) + QString::number(row + top);
    };
    if (headerRows) {
        QCOMPARE(wb.cell(QStringLiteral("A1")).value, QStringLiteral("매출현황"));
        QCOMPARE(wb.cell(QStringLiteral("A2")).value, QStringLiteral("거래처"));
        QCOMPARE(wb.cell(QStringLiteral("D2")).value, QStringLiteral("코드"));
        // The title cell and the column-head cells are bold and centred both ways.
        for (const char *r : {"A1", "A2", "C2"}) {
            QVERIFY2(wb.style(QString::fromLatin1(r)).bold, r);
            QCOMPARE(wb.style(QString::fromLatin1(r)).hAlign, QStringLiteral("center"));
            QCOMPARE(wb.style(QString::fromLatin1(r)).vAlign, QStringLiteral("center"));
        }
    } else {
        QCOMPARE(wb.cell(QStringLiteral("A1")).value, QStringLiteral("가나상사"));
    }
    QCOMPARE(wb.cell(ref("A", 1)).type, QStringLiteral("s"));
    QCOMPARE(wb.cell(ref("A", 2)).value, QStringLiteral("다라유통"));
    QVERIFY(wb.isNumber(ref("B", 1)));
    QCOMPARE(wb.cell(ref("B", 1)).value, QStringLiteral("1234"));
    QCOMPARE(wb.cell(ref("B", 2)).value, QStringLiteral("-20"));
    QCOMPARE(wb.style(ref("B", 1)).numFormat, QStringLiteral("#,##0"));
    QVERIFY(wb.isNumber(ref("C", 1)));
    // Compared as a number, so any textual form of 1234.5 in the XML passes.
    QCOMPARE(wb.cell(ref("C", 1)).value.toDouble(), 1234.5);
    QCOMPARE(wb.style(ref("C", 1)).numFormat, QStringLiteral("#,##0.00"));
    QVERIFY2(!wb.cells.contains(ref("C", 3)), "an empty cell stays empty");
    // A code with leading zeros is text, not a number.
    QCOMPARE(wb.cell(ref("D", 1)).type, QStringLiteral("s"));
    QCOMPARE(wb.cell(ref("D", 1)).value, QStringLiteral("00123"));
    // The total row carries the value of its formula, bold.
    QCOMPARE(wb.cell(ref("A", 4)).value, QStringLiteral("[합 계]"));
    QVERIFY(wb.isNumber(ref("B", 4)));
    QCOMPARE(wb.cell(ref("B", 4)).value, QStringLiteral("1217"));
    // Only row 4 was made bold, so B4 is bold and B1 is not.
    QVERIFY(wb.style(ref("B", 4)).bold);
    QVERIFY(!wb.style(ref("B", 1)).bold);
    // Hidden grid rows and columns are hidden in the sheet, not dropped.
    QCOMPARE(wb.cell(ref("E", 1)).value, QStringLiteral("7"));
    QCOMPARE(wb.hiddenCols, QSet<int>{5});
    // Hidden data row 3 is sheet row 5 when two header rows come before it.
    QCOMPARE(wb.hiddenRows, QSet<int>{3 + top});
}

void TestExcelExport::locksInSheetAndGrid_data()
{
    QTest::addColumn<bool>("unlock");
    QTest::newRow("unlock for editing") << true;
    QTest::newRow("keep the grid's locks") << false;
}

void TestExcelExport::locksInSheetAndGrid()
{
    QFETCH(bool, unlock);
    TestEnv env;
    SpreadGrid grid;
    fillGrid(grid);
    // Unlock follows the row; no confirmation; a named sheet; opened; header rows written.
    const QString file =
        ExportToExcelFile(&grid, QStringLiteral("Sheet1"), unlock, true, false, true, true);
    QVERIFY(!file.isEmpty());
    QVERIFY(env.prompt.shown.isEmpty());

    // The grid keeps each cell's own lock: the amount column stays editable.
    QVERIFY(!grid.IsLocked(3, 1));
    QVERIFY(!grid.IsLocked(3, 2));
    QVERIFY(grid.IsLocked(2, 1));
    QVERIFY(grid.IsLocked(1, 4));

    const Workbook wb = readWorkbook(file);
    // With unlock the sheet is left unprotected. Otherwise protection is on, and the cell styles
    // carry the grid's locks.
    QCOMPARE(wb.protectedSheet, !unlock);
    if (!unlock) {
        // C3 is the amount of data row 1 after the two header rows, the one unlocked column.
        QVERIFY(!wb.style(QStringLiteral("C3")).locked);
        QVERIFY(wb.style(QStringLiteral("B3")).locked);
        QVERIFY(wb.style(QStringLiteral("A3")).locked);
    }
}

void TestExcelExport::textsKeepAllButForbiddenCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    const QChar nul(0);
    // Each row pairs an input with what the sheet must hold once characters outside XML 1.0's Char
    // range are dropped.
    QTest::newRow("NUL inside") << QStringLiteral("가스") + nul + QStringLiteral("나라")
                                << QStringLiteral("가스나라");
    QTest::newRow("U+FFFE and U+FFFF")
        << QStringLiteral("A") + QChar(0xFFFE) + QStringLiteral("B") + QChar(0xFFFF)
        << QStringLiteral("AB");
    QTest::newRow("control characters")
        << QStringLiteral("x") + QChar(0x01) + QChar(0x1F) + QStringLiteral("y")
        << QStringLiteral("xy");
    QTest::newRow("lone surrogate")
        << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << QStringLiteral("ab");
    // Tab, newline, U+FFFD, a private-use character and a character beyond U+FFFF (a surrogate
    // pair in QString) are legal XML characters and must pass unchanged.
    const QString kept = QStringLiteral("탭\t줄\n끝") + QChar(0xFFFD) + QChar(0xE000) +
                         QString::fromUcs4(U"\U0001F600");
    QTest::newRow("allowed characters kept") << kept << kept;
}

// A text is written with every character XML 1.0 allows; only the others are
// left out, so the workbook stays readable and nothing after them is lost.
void TestExcelExport::textsKeepAllButForbiddenCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    TestEnv env;
    SpreadGrid grid;
    grid.SetMaxCols(2);
    grid.SetMaxRows(1);
    // Row 0 is the header row. With header rows exported it lands in A1 and the data row in A2, so
    // both header and data texts are checked.
    grid.SetText(1, 0, text);
    grid.SetText(1, 1, text);
    // B2 checks that text in the next cell, after a removed character, still arrives.
    grid.SetText(2, 1, QStringLiteral("뒤"));
    const QString file =
        ExportToExcelFile(&grid, QStringLiteral("Sheet1"), true, true, false, false, true);
    QVERIFY(!file.isEmpty());
    // The whole shared strings part is read first to prove it is well-formed XML before any value
    // is compared.
    QXmlStreamReader x(part(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!x.atEnd())
        x.readNext();
    QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
    const Workbook wb = readWorkbook(file);
    QCOMPARE(wb.cell(QStringLiteral("A1")).value, written);
    QCOMPARE(wb.cell(QStringLiteral("A2")).value, written);
    QCOMPARE(wb.cell(QStringLiteral("B2")).value, QStringLiteral("뒤"));
}

void TestExcelExport::writesNothing_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("message");
    QTest::newRow("no data rows")
        << true << QStringLiteral("엑셀로 보낼 데이터가 없습니다.\r\n자료 검색후 엑셀로 보내세요.");
    QTest::newRow("answer no") << false
                               << QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?\r\n\r\n"
                                                 "※내보낸 자료가 엑셀에서 편집되지 않을 경우,\r\n"
                                                 "엑셀의 메뉴중 [도구] - [보호] -[시트보호 해제]를 "
                                                 "클릭하세요.");
}

void TestExcelExport::writesNothing()
{
    QFETCH(bool, empty);
    QFETCH(QString, message);
    TestEnv env;
    QVERIFY(QDir(AppFile(QStringLiteral("ExpExcel"))).removeRecursively());
    SpreadGrid grid;
    fillGrid(grid);
    // With no data rows the export stops with an information message instead of the question.
    if (empty)
        grid.SetMaxRows(0);
    const QStringList before = snapshot(grid);
    // The queued No answers the confirmation in the "answer no" row.
    env.prompt.answers.enqueue(vbNo);

    // Fourth argument false, so the question is asked when there is data.
    QCOMPARE(ExportToExcelFile(&grid, QStringLiteral("Sheet1"), true, false, false, true, true),
             QString());
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastText(), message);
    if (empty)
        QCOMPARE(env.prompt.shown.first().request.icon, PromptIcon::Information);
    // Neither path creates the export folder removed above.
    QVERIFY(!QFileInfo::exists(AppFile(QStringLiteral("ExpExcel"))));
    QVERIFY(env.launcher.opened.isEmpty());
    QCOMPARE(snapshot(grid), before);
    // The grid's ReDraw is true again when the export returns.
    QVERIFY(grid.ReDraw());
}

void TestExcelExport::failureIsReported_data()
{
    QTest::addColumn<bool>("folderBlocked");
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<QStringList>("messages");
    const QString failed = QStringLiteral("엑셀로 내보내기에 실패했습니다.");
    // A file named ExpExcel stands where the folder must go. Creating the folder fails with error
    // 75, and the general failure message follows it.
    QTest::newRow("folder cannot be made")
        << true << QStringLiteral("Sheet1")
        << QStringList{QStringLiteral("Error 75 (Path/File access error) in procedure "
                                      "ExportToExcelFile of Module modExcel"),
                       failed};
    // A slash is not accepted in a sheet name. Only the general message is shown, and the log file
    // records the failure.
    QTest::newRow("sheet name refused") << false << QStringLiteral("a/b") << QStringList{failed};
}

void TestExcelExport::failureIsReported()
{
    QFETCH(bool, folderBlocked);
    QFETCH(QString, sheetName);
    QFETCH(QStringList, messages);
    TestEnv env;
    if (folderBlocked) {
        QVERIFY(QDir(AppFile(QStringLiteral("ExpExcel"))).removeRecursively());
        // Opening for writing creates an empty file at the folder's path.
        QFile blocker(AppFile(QStringLiteral("ExpExcel")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    SpreadGrid grid;
    fillGrid(grid);
    const QStringList before = snapshot(grid);

    // Fourth argument true, so no confirmation is asked and the prompt list holds only the failure
    // messages.
    QCOMPARE(ExportToExcelFile(&grid, sheetName, true, true, false, true, true), QString());
    QCOMPARE(env.prompt.texts(), messages);
    // The last message is shown with the exclamation icon.
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Exclamation);
    // No workbook is left behind after a failure.
    QVERIFY(!QFileInfo::exists(expectedFile()));
    QVERIFY(env.launcher.opened.isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(snapshot(grid), before);
    if (!folderBlocked) {
        // The log tells what went wrong.
        QFile log(AppFile(QStringLiteral("ExpExcel/Exp261214_100000LOG.TXT")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("실패")));
    }
}

QTEST_MAIN(TestExcelExport)
#include "tst_excelexport.moc"
