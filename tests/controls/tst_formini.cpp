/*
 * Exercises the persistence of form layout in INI files: LoadFormIni, SaveFormIni,
 * SaveSpreadColWidth, SaveSpreadIni_Gn and DelFormIni, plus the FrmSprRPTCol dialog that picks
 * report columns. Together they keep a window's position and state, and its grids' column widths,
 * row heights, font sizes and report-column choices, in a file named after the window's object
 * name. Tests seed or read that file directly through QSettings with store and stored. They then
 * load into, or save from, a fresh LayoutWindow and compare geometry, grid values and prompts.
 * Window positions are kept in twips, converted with the window's logical DPI. Grid sections are
 * named from the grid's object name, with its Index property inserted for a member of a control
 * array.
 */
#include "TestEnv.h"

#include "controls/FrmSprRPTCol.h"
#include "controls/modFormIni.h"
#include "controls/SpreadGrid.h"
#include "platform/AppContext.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>

namespace
{

// A list window with a grid of its own and a grid that is member 1 of a
// control array.
class LayoutWindow : public QWidget
{
public:
    LayoutWindow()
    {
        // The object name picks the INI file, FormIni/FrmLayout.ini.
        setObjectName(QStringLiteral("FrmLayout"));
        auto *box = new QVBoxLayout(this);
        spList = new SpreadGrid(this);
        spList->setObjectName(QStringLiteral("spList"));
        spList->SetMaxCols(4);
        spList->SetMaxRows(3);
        const QStringList heads = {QStringLiteral("거래처"), QStringLiteral("수량"),
                                   QStringLiteral("키"), QStringLiteral("금액")};
        for (int c = 1; c <= 4; ++c)
            spList->SetText(c, 0, heads[c - 1]);
        // Column 3 is hidden; the report-column chooser leaves it out of its list.
        spList->SetColHidden(3, true);
        spFlat = new SpreadGrid(this);
        spFlat->setObjectName(QStringLiteral("spFlat"));
        // Index 1 gives this grid's sections a _1 infix, e.g. spFlat_1_ColsWidth, while spList's
        // sections have none.
        spFlat->setProperty("Index", 1);
        spFlat->SetMaxCols(2);
        spFlat->SetMaxRows(2);
        box->addWidget(spList);
        box->addWidget(spFlat);
        // Designed geometry, which a load must leave alone when nothing usable is stored.
        resize(500, 400);
        move(40, 30);
    }
    SpreadGrid *spList;
    SpreadGrid *spFlat;
};

QString layoutFile()
{
    return AppFile(QStringLiteral("FormIni/FrmLayout.ini"));
}

QString stored(const QString &section, const QString &key)
{
    // Reads one value as text; empty when the key or the file is missing.
    QSettings ini(layoutFile(), QSettings::IniFormat);
    return ini.value(section + QLatin1Char('/') + key).toString();
}

void store(const QString &section, const QString &key, const QString &value)
{
    // Makes the folder, then writes. QSettings flushes to the file when it is destroyed at the end
    // of the function, so the value is on disk before the test goes on.
    QDir().mkpath(AppFile(QStringLiteral("FormIni")));
    QSettings ini(layoutFile(), QSettings::IniFormat);
    ini.setValue(section + QLatin1Char('/') + key, value);
}

int twipsX(const QWidget *w, int px)
{
    // Pixels to twips at the window's horizontal logical DPI: at 96 DPI, 640 px is 640 * 1440 / 96
    // = 9600 twips.
    return qRound(px * 1440.0 / w->logicalDpiX());
}

} // namespace

class TestFormIni : public QObject
{
    Q_OBJECT

private slots:
    void firstOpeningKeepsDesign();
    void windowLayoutRoundTrip();
    void storedPositionValues_data();
    void storedPositionValues();
    void maximisedWindowKeepsNormalGeometry();
    void hiddenOrMinimisedWindowWritesNothing_data();
    void hiddenOrMinimisedWindowWritesNothing();
    void gridSettingsRoundTrip();
    void gridGeneralValues_data();
    void gridGeneralValues();
    void absurdWindowLayout_data();
    void absurdWindowLayout();
    void hiddenGridWritesNoWidth();
    void resetDeletesLayout();
    void writeFailuresAreReported();

    void chooserTicks_data();
    void chooserTicks();
    void chooserSavesChoice();
    void chooserCloseAsks_data();
    void chooserCloseAsks();
};

void TestFormIni::firstOpeningKeepsDesign()
{
    TestEnv env;
    // Removing the folder first lets the last check show that loading created nothing.
    QVERIFY(QDir(AppFile(QStringLiteral("FormIni"))).removeRecursively());
    LayoutWindow w;
    const double width = w.spList->ColWidth(2);
    const QPoint pos = w.pos();
    // With no file the load moves nothing and resizes no column.
    LoadFormIni(&w, false, QString());
    QCOMPARE(w.pos(), pos);
    QCOMPARE(w.spList->ColWidth(2), width);
    QVERIFY2(!QFileInfo::exists(AppFile(QStringLiteral("FormIni"))), "readers create no folder");
}

void TestFormIni::windowLayoutRoundTrip()
{
    TestEnv env;
    {
        LayoutWindow w;
        // Shown and exposed first, because a window that was never shown saves nothing.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.move(120, 75);
        w.resize(640, 420);
        SaveFormIni(&w, QString());
        QCOMPARE(stored(QStringLiteral("FormPosition"), QStringLiteral("Left")).toInt(),
                 twipsX(&w, w.x()));
        QCOMPARE(stored(QStringLiteral("FormPosition"), QStringLiteral("Width")).toInt(),
                 twipsX(&w, 640));
        // "0" is the normal window state; a maximised window stores "2".
        QCOMPARE(stored(QStringLiteral("FormPosition"), QStringLiteral("WindowState")),
                 QStringLiteral("0"));
    }
    LayoutWindow again;
    // keepSize false restores both size and position.
    LoadFormIni(&again, false, QString());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.size(), QSize(640, 420));
    QCOMPARE(again.pos(), QPoint(120, 75));

    // Keep size: only the position comes back.
    LayoutWindow kept;
    // With keepSize true only the position is restored; the designed 500 x 400 stays.
    LoadFormIni(&kept, true, QString());
    QCOMPARE(kept.size(), QSize(500, 400));
    QCOMPARE(kept.pos(), QPoint(120, 75));
}

void TestFormIni::storedPositionValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<double>("twips");
    // Positions count only above 0; sizes whenever they are numbers. Only the
    // first nine characters of a value are read.
    QTest::newRow("left 0") << "Left"
                            << "0" << false << 0.0;
    QTest::newRow("left negative") << "Left"
                                   << "-300" << false << 0.0;
    QTest::newRow("left text") << "Left"
                               << "abc" << false << 0.0;
    QTest::newRow("left") << "Left"
                          << "1500" << true << 1500.0;
    // Blanks around a number are ignored.
    QTest::newRow("top with blanks") << "Top"
                                     << " 1500 " << true << 1500.0;
    // A width of 0 is applied, raised to the smallest usable width.
    QTest::newRow("width 0 applied") << "Width"
                                     << "0" << true << 0.0;
    QTest::newRow("width") << "Width"
                           << "4500" << true << 4500.0;
    // The first nine characters are "4500.0000", which is 4500.
    QTest::newRow("width cut to nine") << "Width"
                                       << "4500.0000000009" << true << 4500.0;
    // "4500px" is still not a number after the cut, so it is ignored.
    QTest::newRow("height trailing text") << "Height"
                                          << "4500px" << false << 0.0;
}

void TestFormIni::storedPositionValues()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, applied);
    QFETCH(double, twips);
    TestEnv env;
    store(QStringLiteral("FormPosition"), key, value);
    LayoutWindow w;
    const QRect before = w.geometry();
    LoadFormIni(&w, false, QString());
    const QRect after = w.geometry();
    // Expected pixels from twips: at 96 DPI, 1500 twips is 1500 * 96 / 1440 = 100 px.
    const int px = qRound(twips * w.logicalDpiX() / 1440.0);
    if (key == QLatin1String("Left"))
        QCOMPARE(after.x(), applied ? px : before.x());
    else if (key == QLatin1String("Top"))
        QCOMPARE(after.y(), applied ? px : before.y());
    else if (key == QLatin1String("Width"))
        QCOMPARE(after.width(),
                 applied ? qMax(px, qMax(w.minimumSizeHint().width(), 160)) : before.width());
    else
        QCOMPARE(after.height(),
                 applied ? qMax(px, qMax(w.minimumSizeHint().height(), 100)) : before.height());
    // Only the applied rows move or resize the window; every other row leaves it as designed.
    QCOMPARE(after.size() != before.size() || after.topLeft() != before.topLeft(), applied);
}

void TestFormIni::maximisedWindowKeepsNormalGeometry()
{
    TestEnv env;
    QString normalWidth;
    {
        LayoutWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.move(90, 60);
        w.resize(600, 380);
        // The normal geometry is saved first; its Width becomes the reference below.
        SaveFormIni(&w, QString());
        normalWidth = stored(QStringLiteral("FormPosition"), QStringLiteral("Width"));
        QCOMPARE(normalWidth.toInt(), twipsX(&w, 600));
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        // Saved while maximised: WindowState becomes 2 but Width keeps the normal value, so the
        // normal size can come back later.
        SaveFormIni(&w, QString());
    }
    QCOMPARE(stored(QStringLiteral("FormPosition"), QStringLiteral("WindowState")),
             QStringLiteral("2"));
    QCOMPARE(stored(QStringLiteral("FormPosition"), QStringLiteral("Width")), normalWidth);

    LayoutWindow again;
    LoadFormIni(&again, false, QString());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // The window is restored maximised. Its state and size settle through later window events,
    // hence the QTRY checks.
    QTRY_VERIFY(again.isMaximized());
    again.showNormal();
    QTRY_VERIFY(!again.isMaximized());
    // Leaving the maximised state brings back the saved normal size and position.
    QTRY_COMPARE(again.size(), QSize(600, 380));
    QCOMPARE(again.pos(), QPoint(90, 60));
}

void TestFormIni::hiddenOrMinimisedWindowWritesNothing_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("never shown") << false;
    QTest::newRow("minimised") << true;
}

void TestFormIni::hiddenOrMinimisedWindowWritesNothing()
{
    QFETCH(bool, minimise);
    TestEnv env;
    LayoutWindow w;
    if (minimise) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.showMinimized();
        QTRY_VERIFY(w.isMinimized());
    }
    // Neither a window that was never shown nor a minimised one saves; the file is not even
    // created.
    SaveFormIni(&w, QString());
    QVERIFY(!QFileInfo::exists(layoutFile()));
}

void TestFormIni::gridSettingsRoundTrip()
{
    TestEnv env;
    {
        LayoutWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.spList->SetColWidth(2, 8.66666666666667);
        w.spList->SetColWidth(4, 21);
        for (int c = 2; c <= 4; ++c)
            SaveSpreadColWidth(&w, w.spList, c, QString(), -1);
        w.spFlat->SetColWidth(1, 14.5);
        SaveSpreadColWidth(&w, w.spFlat, 1, QString(), 1);
        // General values go under the grid's _General section, e.g. spList_General/RowHeight.
        SaveSpreadIni_Gn(&w, w.spList, QStringLiteral("RowHeight"), QStringLiteral("20"),
                         QString());
        SaveSpreadIni_Gn(&w, w.spList, QStringLiteral("FontSize"), QStringLiteral("12"), QString());
        SaveSpreadIni_Gn(&w, w.spFlat, QStringLiteral("RowHeight"), QStringLiteral("18"),
                         QString());
    }
    QCOMPARE(stored(QStringLiteral("spList_ColsWidth"), QStringLiteral("2")),
             QStringLiteral("8.66666666666667"));
    QCOMPARE(stored(QStringLiteral("spList_ColsWidth"), QStringLiteral("4")), QStringLiteral("21"));
    QCOMPARE(stored(QStringLiteral("spFlat_1_ColsWidth"), QStringLiteral("1")),
             QStringLiteral("14.5"));
    QCOMPARE(stored(QStringLiteral("spFlat_1_General"), QStringLiteral("RowHeight")),
             QStringLiteral("18"));
    // Grid saves do not write the window position.
    QVERIFY(stored(QStringLiteral("FormPosition"), QStringLiteral("Left")).isEmpty());

    LayoutWindow again;
    const double defaultWidth = again.spList->ColWidth(1);
    LoadFormIni(&again, false, QString());
    // Nine characters count: 8.66666666666667 comes back as 8.6666666.
    QCOMPARE(again.spList->ColWidth(2), 8.6666666);
    QCOMPARE(again.spList->ColWidth(4), 21.0);
    // Column 1 was never saved and keeps its design width.
    QCOMPARE(again.spList->ColWidth(1), defaultWidth);
    // RowHeight applies to every data row, and the header row gets 2 more: 20 gives 22, and
    // spFlat's 18 gives 20.
    QCOMPARE(again.spList->RowHeight(1), 20.0);
    QCOMPARE(again.spList->RowHeight(3), 20.0);
    QCOMPARE(again.spList->RowHeight(0), 22.0);
    // FontSize reaches data cells and header cells alike.
    QCOMPARE(again.spList->FontSizeAt(2, 3), 12.0);
    QCOMPARE(again.spList->FontSizeAt(1, 0), 12.0);
    QCOMPARE(again.spFlat->ColWidth(1), 14.5);
    QCOMPARE(again.spFlat->RowHeight(2), 18.0);
    QCOMPARE(again.spFlat->RowHeight(0), 20.0);
}

void TestFormIni::gridGeneralValues_data()
{
    QTest::addColumn<QString>("rowHeight");
    QTest::addColumn<QString>("fontSize");
    QTest::addColumn<bool>("applied");
    // Zero or non-numeric values leave the defaults. 25 and 11 give rows of 25, a header of 27 and
    // a font of 11.
    QTest::newRow("zero keeps defaults") << "0"
                                         << "0" << false;
    QTest::newRow("text keeps defaults") << "abc"
                                         << "" << false;
    QTest::newRow("values applied") << "25"
                                    << "11" << true;
}

void TestFormIni::absurdWindowLayout_data()
{
    // Values a damaged or hand-edited file, or a monitor that is gone, leave.
    QTest::addColumn<QStringList>("position"); // Left, Top, Width, Height, WindowState
    // At 96 DPI these put the window about 2000 and 1333 px from the origin.
    QTest::newRow("on a removed monitor")
        << QStringList{QStringLiteral("30000"), QStringLiteral("20000"), QStringLiteral("7500"),
                       QStringLiteral("6000"), QStringLiteral("0")};
    QTest::newRow("huge") << QStringList{QStringLiteral("1e9"), QStringLiteral("1e9"),
                                         QStringLiteral("1e9"), QStringLiteral("1e9"),
                                         QStringLiteral("0")};
    // 15 twips is 1 px at 96 DPI, far under the 160 x 100 minimum checked below.
    QTest::newRow("tiny") << QStringList{QStringLiteral("15"), QStringLiteral("15"),
                                         QStringLiteral("15"), QStringLiteral("15"),
                                         QStringLiteral("0")};
    // The stored WindowState 1 must not leave the window minimised.
    QTest::newRow("minimised") << QStringList{QStringLiteral("600"), QStringLiteral("450"),
                                              QStringLiteral("7500"), QStringLiteral("6000"),
                                              QStringLiteral("1")};
    QTest::newRow("not numbers") << QStringList{QStringLiteral("inf"), QStringLiteral("nan"),
                                                QStringLiteral("-inf"), QStringLiteral("nan"),
                                                QStringLiteral("nan")};
}

void TestFormIni::absurdWindowLayout()
{
    QFETCH(QStringList, position);
    TestEnv env;
    const char *keys[] = {"Left", "Top", "Width", "Height", "WindowState"};
    for (int i = 0; i < 5; ++i)
        store(QStringLiteral("FormPosition"), QString::fromLatin1(keys[i]), position.at(i));
    // Grid values out of range: too wide, negative, and too large or too small for font and row
    // height.
    store(QStringLiteral("spList_ColsWidth"), QStringLiteral("1"), QStringLiteral("1e9"));
    store(QStringLiteral("spList_ColsWidth"), QStringLiteral("2"), QStringLiteral("-5"));
    store(QStringLiteral("spList_General"), QStringLiteral("FontSize"), QStringLiteral("1e9"));
    store(QStringLiteral("spList_General"), QStringLiteral("RowHeight"), QStringLiteral("1e9"));
    store(QStringLiteral("spFlat_1_General"), QStringLiteral("FontSize"), QStringLiteral("0.01"));
    store(QStringLiteral("spFlat_1_General"), QStringLiteral("RowHeight"), QStringLiteral("0.5"));

    LayoutWindow w;
    LoadFormIni(&w, false, QString());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The whole window on the screen, at a usable size, never minimised.
    const QRect area = w.screen()->availableGeometry();
    QVERIFY(area.contains(w.geometry().topLeft()));
    QVERIFY(w.width() <= area.width() && w.height() <= area.height());
    QVERIFY(w.width() >= 160 && w.height() >= 100);
    QVERIFY(!w.isMinimized());
    // The grids within what they can show.
    QCOMPARE(w.spList->ColWidth(1), 255.0);
    QVERIFY(w.spList->ColWidth(2) > 0); // a negative width is not applied
    QCOMPARE(w.spList->FontSizeAt(1, 1), 60.0);
    QCOMPARE(w.spList->RowHeight(1), 100.0);
    QCOMPARE(w.spFlat->FontSizeAt(1, 1), 8.0);
    QCOMPARE(w.spFlat->RowHeight(1), 8.0);
}

void TestFormIni::gridGeneralValues()
{
    QFETCH(QString, rowHeight);
    QFETCH(QString, fontSize);
    QFETCH(bool, applied);
    TestEnv env;
    store(QStringLiteral("spList_General"), QStringLiteral("RowHeight"), rowHeight);
    store(QStringLiteral("spList_General"), QStringLiteral("FontSize"), fontSize);
    LayoutWindow w;
    // Defaults taken before the load, to compare with when the stored values are refused.
    const double height = w.spList->RowHeight(1);
    const double header = w.spList->RowHeight(0);
    const double font = w.spList->FontSizeAt(1, 1);
    LoadFormIni(&w, false, QString());
    QCOMPARE(w.spList->RowHeight(1), applied ? rowHeight.toDouble() : height);
    // The header row follows the data rows at 2 more, as in gridSettingsRoundTrip.
    QCOMPARE(w.spList->RowHeight(0), applied ? rowHeight.toDouble() + 2 : header);
    QCOMPARE(w.spList->FontSizeAt(1, 1), applied ? fontSize.toDouble() : font);
}

void TestFormIni::hiddenGridWritesNoWidth()
{
    TestEnv env;
    LayoutWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A hidden grid does not save its column width, so no file appears.
    w.spFlat->hide();
    w.spFlat->SetColWidth(1, 30);
    SaveSpreadColWidth(&w, w.spFlat, 1, QString(), 1);
    QVERIFY(!QFileInfo::exists(layoutFile()));
}

void TestFormIni::resetDeletesLayout()
{
    TestEnv env;
    store(QStringLiteral("spList_ColsWidth"), QStringLiteral("2"), QStringLiteral("30"));
    store(QStringLiteral("FormPosition"), QStringLiteral("Left"), QStringLiteral("3000"));
    // Deletes the whole layout file without showing any message.
    DelFormIni(QStringLiteral("FrmLayout"));
    QVERIFY(!QFileInfo::exists(layoutFile()));
    QVERIFY(env.prompt.shown.isEmpty());

    LayoutWindow w;
    const double width = w.spList->ColWidth(2);
    const QPoint pos = w.pos();
    // After deletion a load leaves the designed widths and position.
    LoadFormIni(&w, false, QString());
    QCOMPARE(w.spList->ColWidth(2), width);
    QCOMPARE(w.pos(), pos);

    // Deleting a layout that does not exist says nothing.
    DelFormIni(QStringLiteral("FrmLayout"));
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestFormIni::writeFailuresAreReported()
{
    TestEnv env;
    // A layout "file" that cannot be removed.
    QVERIFY(QDir().mkpath(layoutFile() + QStringLiteral("/inside")));
    DelFormIni(QStringLiteral("FrmLayout"));
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("Error 75 (Path/File access error) in procedure DelFormIni of Module "
                            "modFormIni"));
    QVERIFY(QDir(layoutFile()).removeRecursively());

    // A file where the folder should be: nothing can be written.
    QVERIFY(QDir(AppFile(QStringLiteral("FormIni"))).removeRecursively());
    QFile blocker(AppFile(QStringLiteral("FormIni")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LayoutWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Clears the earlier message so the count below starts at zero.
    env.prompt.clear();
    // This first failed save shows an error. The two saves after it add none, as the unchanged
    // count shows, and the blocking file stays a file.
    SaveSpreadIni_Gn(&w, w.spList, QStringLiteral("FontSize"), QStringLiteral("12"), QString());
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("Error 75 (Path/File access error) in procedure SaveSpreadIni_Gn of "
                            "Module modFormIni"));
    SaveFormIni(&w, QString());
    SaveSpreadColWidth(&w, w.spList, 1, QString(), -1);
    QCOMPARE(env.prompt.shown.size(), 1);
    QVERIFY(QFileInfo(AppFile(QStringLiteral("FormIni"))).isFile());
}

// --- report-column chooser ----------------------------------------------------

namespace
{
QStringList listed(const FrmSprRPTCol &dlg)
{
    QStringList out;
    // Each list row becomes its text plus "+" when ticked or "-" when not, e.g. "수량-".
    for (int i = 0; i < dlg.List1->count(); ++i) {
        const QListWidgetItem *item = dlg.List1->item(i);
        out << item->text() +
                   (item->checkState() == Qt::Checked ? QStringLiteral("+") : QStringLiteral("-"));
    }
    return out;
}
} // namespace

void TestFormIni::chooserTicks_data()
{
    // Each "col=value" is stored under spList_RPTCOL, split at the first '=' in chooserTicks.
    QTest::addColumn<QStringList>("storedValues"); // "col=value"
    QTest::addColumn<QStringList>("expected");
    // The hidden key column (3) is never listed.
    QTest::newRow("no layout file")
        << QStringList()
        << QStringList{QStringLiteral("거래처+"), QStringLiteral("수량+"), QStringLiteral("금액+")};
    QTest::newRow("stored 0, missing key counts as 1")
        << QStringList{QStringLiteral("2=0")}
        << QStringList{QStringLiteral("거래처+"), QStringLiteral("수량-"), QStringLiteral("금액+")};
    // "10" ticks column 1 and "01" unticks column 4.
    QTest::newRow("first character decides")
        << QStringList{QStringLiteral("1=10"), QStringLiteral("4=01")}
        << QStringList{QStringLiteral("거래처+"), QStringLiteral("수량+"), QStringLiteral("금액-")};
}

void TestFormIni::chooserTicks()
{
    QFETCH(QStringList, storedValues);
    QFETCH(QStringList, expected);
    TestEnv env;
    for (const QString &kv : storedValues)
        store(QStringLiteral("spList_RPTCOL"), kv.section(QLatin1Char('='), 0, 0),
              kv.section(QLatin1Char('='), 1));
    LayoutWindow w;
    FrmSprRPTCol dlg;
    // SetParam fills the list from the grid's columns and the stored choice; a freshly filled
    // dialog reports no modification.
    dlg.SetParam(&w, w.spList);
    QCOMPARE(listed(dlg), expected);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("보고서용 컬럼설정"));
    QVERIFY(!dlg.isModified());
    // "전체" is ticked exactly when every column is.
    QCOMPARE(dlg.chkAll->isChecked(), !expected.join(QString()).contains(QLatin1Char('-')));
}

void TestFormIni::chooserSavesChoice()
{
    TestEnv env;
    // Hidden column 3 is seeded as 1, to show below that saving leaves its value alone.
    store(QStringLiteral("spList_RPTCOL"), QStringLiteral("3"), QStringLiteral("1"));
    LayoutWindow w;
    FrmSprRPTCol dlg;
    dlg.SetParam(&w, w.spList);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    // Every column is ticked, so is "전체"; clicking it unticks everything,
    // then the user ticks the second column again.
    QVERIFY(dlg.chkAll->isChecked());
    QTest::mouseClick(dlg.chkAll, Qt::LeftButton);
    QCOMPARE(listed(dlg), (QStringList{QStringLiteral("거래처-"), QStringLiteral("수량-"),
                                       QStringLiteral("금액-")}));
    QVERIFY(!dlg.chkAll->isChecked());
    dlg.List1->setFocus();
    dlg.List1->setCurrentRow(1);
    // Space toggles the tick of the current row.
    QTest::keyClick(dlg.List1, Qt::Key_Space);
    QCOMPARE(listed(dlg), (QStringList{QStringLiteral("거래처-"), QStringLiteral("수량+"),
                                       QStringLiteral("금액-")}));
    QVERIFY(!dlg.chkAll->isChecked());
    QVERIFY(dlg.isModified());
    // Ticking the last two by hand ticks "전체" too; unticking one clears it.
    for (int row : {0, 2}) {
        dlg.List1->setCurrentRow(row);
        QTest::keyClick(dlg.List1, Qt::Key_Space);
    }
    // Rows 0 and 2, together with row 1, are now all ticked.
    QVERIFY(dlg.chkAll->isChecked());
    // Row 2 is still current, so this space unticks it.
    QTest::keyClick(dlg.List1, Qt::Key_Space);
    QVERIFY(!dlg.chkAll->isChecked());
    dlg.List1->setCurrentRow(0);
    QTest::keyClick(dlg.List1, Qt::Key_Space);
    QCOMPARE(listed(dlg), (QStringList{QStringLiteral("거래처-"), QStringLiteral("수량+"),
                                       QStringLiteral("금액-")}));
    // Enter in the list neither saves nor closes.
    QTest::keyClick(dlg.List1, Qt::Key_Return);
    QVERIFY(dlg.isVisible());
    QVERIFY(env.prompt.shown.isEmpty());

    // Save writes one value per listed column, 1 for ticked and 0 for not, shows the confirmation
    // and hides the dialog.
    QTest::mouseClick(dlg.cmdSave, Qt::LeftButton);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("저장을 완료하였습니다."));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(stored(QStringLiteral("spList_RPTCOL"), QStringLiteral("1")), QStringLiteral("0"));
    QCOMPARE(stored(QStringLiteral("spList_RPTCOL"), QStringLiteral("2")), QStringLiteral("1"));
    QCOMPARE(stored(QStringLiteral("spList_RPTCOL"), QStringLiteral("4")), QStringLiteral("0"));
    // The hidden column is not listed, so its choice stays as it was.
    QCOMPARE(stored(QStringLiteral("spList_RPTCOL"), QStringLiteral("3")), QStringLiteral("1"));

    // A new dialog reads the saved choice back.
    FrmSprRPTCol reopened;
    reopened.SetParam(&w, w.spList);
    QCOMPARE(listed(reopened), (QStringList{QStringLiteral("거래처-"), QStringLiteral("수량+"),
                                            QStringLiteral("금액-")}));
}

void TestFormIni::chooserCloseAsks_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("useEsc");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    // Columns: whether a tick changes, Esc or the Close button, the queued answer (0 for none),
    // whether the question appears, and whether the dialog closes.
    QTest::newRow("unchanged closes") << false << true << 0 << false << true;
    QTest::newRow("changed, no keeps it open") << true << true << int(vbNo) << true << false;
    QTest::newRow("changed, yes closes") << true << false << int(vbYes) << true << true;
}

void TestFormIni::chooserCloseAsks()
{
    QFETCH(bool, change);
    QFETCH(bool, useEsc);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    TestEnv env;
    LayoutWindow w;
    FrmSprRPTCol dlg;
    dlg.SetParam(&w, w.spList);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (change) {
        dlg.List1->setFocus();
        dlg.List1->setCurrentRow(0);
        QTest::keyClick(dlg.List1, Qt::Key_Space);
    }
    // No answer is queued when no question is expected.
    if (answer)
        env.prompt.answers.enqueue(answer);
    if (useEsc)
        QTest::keyClick(&dlg, Qt::Key_Escape);
    else
        QTest::mouseClick(dlg.cmdClose, Qt::LeftButton);

    QCOMPARE(env.prompt.shown.size(), asked ? 1 : 0);
    if (asked) {
        const PromptRequest &q = env.prompt.shown.first().request;
        QCOMPARE(q.text,
                 QStringLiteral("수정된 내용이 저장되지 않았습니다. 그래도, 닫으시겠습니까?"));
        QCOMPARE(q.buttons, PromptButtons::YesNo);
        QCOMPARE(q.defaultAnswer, int(vbNo));
    }
    QCOMPARE(dlg.isVisible(), !closes);
    // Kept open, the dialog still shows the unsaved untick of row 0.
    if (!closes)
        QCOMPARE(listed(dlg).first(), QStringLiteral("거래처-"));
    QVERIFY2(!QFileInfo::exists(layoutFile()), "closing writes nothing");
}

QTEST_MAIN(TestFormIni)
#include "tst_formini.moc"
