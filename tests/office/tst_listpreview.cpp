// The grid print preview of every list window whose first column merges
// equal cells, opened with F7 as a user does and printed from it: the
// window's grid (its columns, widths, hidden columns, merging and texts) and
// its layout file are the same before, while and after the preview, and the
// printout holds every shown column.
#include "../printing/PdfPages.h"
#include "CapturePrintTarget.h"
#include "controls/modFormIni.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "office/frmCashbook.h"
#include "office/frmCashbookList.h"
#include "platform/Fonts.h"
#include "printing/cFpPreview.h"
#include "printing/FrmSPPrint_Preview.h"
#include "printing/FrmSPPrint_PrintDlg.h"
#include "registers/FrmProGas.h"
#include "reports/FrmSaleList.h"
#include "shell/FrmMain.h"
#include "TestEnv.h"
#include "TestFiles.h"

#include "../reports/ReportFixture.h"

#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{
// Three cash-book entries for the "cash-book list" row: two incomes under one account and one
// outlay with a detail text. Three rows are enough for that row's check of more than two grid
// rows, and the account names and the detail are the words the printout must hold.
const char *const kCashRows = R"(
INSERT INTO accounts (code, name, section) VALUES (1, '매출', 0), (2, '식대', 1);
INSERT INTO cashbook (code, sDate, ctype, AcntName, detail, income, outlay) VALUES
  (1, '2026-12-01', 1, '매출', '', 30000, 0),
  (2, '2026-12-02', 1, '매출', '', 20000, 0),
  (3, '2026-12-03', 1, '식대', '점심', 0, 12000);
)";

// Everything of a grid the preview could change.
QStringList gridState(SpreadGrid *g)
{
    // The first line holds the sizes, then one line for each column from 0 to MaxCols with its id,
    // width, hidden flag, merge mode and row-0 text, then one line per data row. A QCOMPARE of two
    // such lists therefore points at the first column or row that changed.
    QStringList out;
    out << u"cols=%1 rows=%2"_s.arg(g->MaxCols()).arg(g->MaxRows());
    // Starting at column 0 also covers the row-header column, and row 0 gives each column's
    // caption.
    for (int c = 0; c <= g->MaxCols(); ++c)
        out << u"%1|%2|%3|%4|%5|%6"_s.arg(c)
                   .arg(g->ColID(c))
                   .arg(g->ColWidth(c))
                   .arg(g->ColHidden(c))
                   .arg(g->ColMerge(c))
                   .arg(g->GetText(c, 0));
    // Data rows and cells start at 1, leaving out the header row and the header column already
    // covered above.
    for (int r = 1; r <= g->MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= g->MaxCols(); ++c)
            cells << g->GetText(c, r);
        out << cells.join(u'|');
    }
    return out;
}
} // namespace

class TestListPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previewLeavesTheWindowAsItIs_data();
    void previewLeavesTheWindowAsItIs();

private:
    // F7 on the window's grid, the preview checked while it is open and
    // printed from; then the grid and the layout file checked again.
    void previewAndPrint(QWidget *window, SpreadGrid *grid, const QStringList &printed);

    // Rebuilt in init for each data row, so every row starts from a fresh database and prompt log.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FakePrinterService> m_printers;
    // Writes each print job into a path named after the current data tag, so the rows' printouts
    // stay apart inside m_dir.
    std::unique_ptr<CapturePrintTarget> m_target;
    QTemporaryDir m_dir;
    // A raw pointer, created in init and deleted in cleanup.
    MainCloser *m_closer = nullptr;
};

void TestListPreview::initTestCase()
{
    InstallFontSubstitutions();
}

void TestListPreview::init()
{
    m_env = std::make_unique<TestEnv>();
    // Both row sets go into the same fresh database of this data row.
    loadRows(*m_env, kReportRows);
    loadRows(*m_env, kCashRows);
    InstallCustomerLookups();
    InstallRegisterLookups();
    // A single printer that is also the default, so the print dialog offers one choice.
    m_printers = std::make_unique<FakePrinterService>(QStringList{u"PDF 파일"_s}, u"PDF 파일"_s);
    m_target = std::make_unique<CapturePrintTarget>(
        m_dir.filePath(QString::fromUtf8(QTest::currentDataTag())));
    // The preview reads this global, so it must exist before F7 is pressed. cleanup deletes it and
    // sets it back to null.
    g_cFpPreview = new cFpPreview;
    g_cFpPreview->SetAppName(g_sAppTitle);
    m_closer = new MainCloser;
}

void TestListPreview::cleanup()
{
    // Objects are torn down roughly in the reverse order of init, with the environment last.
    delete m_closer;
    delete g_cFpPreview;
    g_cFpPreview = nullptr;
    m_target.reset();
    m_printers.reset();
    m_env.reset();
}

void TestListPreview::previewAndPrint(QWidget *window, SpreadGrid *grid, const QStringList &printed)
{
    // The layout file's bytes and the grid are read before F7, so that any write made during the
    // preview or the print shows up as a difference afterwards.
    const QString layout = FormIniFile(FormIniName(window));
    const QStringList before = gridState(grid);
    const QByteArray layoutBefore = readFile(layout);
    // This is a precondition. The test covers only grids whose first column merges equal cells.
    QVERIFY(grid->ColMerge(1) != MergeNone);
    bool previewed = false;
    // The handler runs once the preview is shown modally, so these checks run while it is open.
    // The previewed flag proves that it ran.
    onModal<FrmSPPrint_Preview>(this, [&](FrmSPPrint_Preview *preview) {
        previewed = true;
        QCOMPARE(gridState(grid), before);
        // Registered before the print click, because that click opens the print dialog modally and
        // returns only after the dialog is closed.
        onModal<FrmSPPrint_PrintDlg>(this, [](FrmSPPrint_PrintDlg *dlg) {
            QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        });
        preview->clickButton(FrmSPPrint_Preview::ColPrint);
        // The preview is closed by hand only if printing did not already close it.
        if (preview->isVisible())
            preview->close();
    });
    // F7 opens the preview as a user would. keyClick returns only after the modal preview has
    // ended.
    QTest::keyClick(grid, Qt::Key_F7);
    QVERIFY(previewed);
    QCOMPARE(gridState(grid), before);
    QCOMPARE(readFile(layout), layoutBefore);
    // Exactly one job is expected, the print made from the dialog.
    QCOMPARE(m_target->jobs.size(), 1);
    QStringList words;
    // Each expected text must match a whole word read back from the PDF, so every entry in printed
    // is a single word.
    for (const PdfWord &w : ReadPdfWords(m_target->jobs.last().file))
        words << w.text;
    for (const QString &text : printed)
        QVERIFY2(words.contains(text), qPrintable(text + u" not in "_s + words.join(u' ')));
}

void TestListPreview::previewLeavesTheWindowAsItIs_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("printed"); // words the printout holds
    QTest::newRow("period sales") << u"sales"_s
                                  << QStringList{u"가나상사"_s, u"02-111-2222"_s, u"[합"_s};
    QTest::newRow("products") << u"products"_s << QStringList{u"가스"_s, u"LPG"_s, u"조정기"_s};
    QTest::newRow("product picker") << u"picker"_s << QStringList{u"가스"_s, u"LPG"_s};
    QTest::newRow("cash-book list")
        << u"cashbook"_s << QStringList{u"매출"_s, u"식대"_s, u"점심"_s};
}

void TestListPreview::previewLeavesTheWindowAsItIs()
{
    QFETCH(QString, window);
    QFETCH(QStringList, printed);
    if (window == u"sales"_s) {
        QVERIFY(runMainMenu(u"mnuSaleList"_s));
        FrmSaleList *w = FrmSaleList::instance();
        QVERIFY(w && QTest::qWaitForWindowExposed(w));
        // Needs more than two rows, which the preview must leave unchanged.
        QVERIFY(w->spList->MaxRows() > 2);
        // Taken before the preview, to be compared with the window opened a second time.
        const QStringList opened = gridState(w->spList);
        previewAndPrint(w, w->spList, printed);
        // Closed and opened again, the window lays its grid out as before.
        FormIniFrame(w)->close();
        QTRY_VERIFY(!FrmSaleList::instance());
        FrmMain::instance()->menuItem(u"mnuSaleList"_s)->trigger();
        QVERIFY(FrmSaleList::instance());
        QCOMPARE(gridState(FrmSaleList::instance()->spList), opened);
    } else if (window == u"products"_s) {
        bool shown = false;
        // Registered before runMainMenu, because the list opens modally and the menu call returns
        // only after btnClose ends it.
        onModal<FrmProGas>(this, [&](FrmProGas *list) {
            shown = true;
            QVERIFY(showActive(list));
            previewAndPrint(list, list->spList, printed);
            list->btnClose->click();
        });
        QVERIFY(runMainMenu(u"mnuProGas"_s));
        QVERIFY(shown);
    } else if (window == u"picker"_s) {
        bool shown = false;
        onModal<FrmProGas>(this, [&](FrmProGas *list) {
            shown = true;
            QVERIFY(showActive(list));
            QVERIFY(list->isPicker());
            previewAndPrint(list, list->spList, printed);
            list->reject();
        });
        // The product list opened in picker mode. reject ends the modal call, and value() unwraps
        // its result.
        SearchMaster(u"progas"_s, QString(), SearchProduct, -1, true).value();
        QVERIFY(shown);
    } else {
        // Fixes the date the window takes as today, in the same month as the kCashRows entries.
        m_env->setToday(QDate(2026, 12, 14));
        QVERIFY(runMainMenu(u"mnuCashbook"_s));
        QTRY_VERIFY(frmCashbook::instance());
        bool shown = false;
        onModal<frmCashbookList>(this, [&](frmCashbookList *list) {
            shown = true;
            QVERIFY(showActive(list));
            list->btnView->click();
            QVERIFY(list->spList->MaxRows() > 2);
            previewAndPrint(list, list->spList, printed);
            list->btnClose->click();
        });
        // btnSel opens the list modally, so the handler above registers first and btnView fills
        // the grid inside it.
        QTest::mouseClick(frmCashbook::instance()->btnSel, Qt::LeftButton);
        QVERIFY(shown);
    }
    // No message box may appear in any of the four rows.
    QVERIFY(m_env->prompt.shown.isEmpty());
}

QTEST_MAIN(TestListPreview)
#include "tst_listpreview.moc"
