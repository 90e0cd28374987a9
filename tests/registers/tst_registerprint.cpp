// F7 and F8 of the staff and product lists: the frame's preview and export
// reach each list's own grid and settings.
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "ModalDriver.h"
#include "printing/cFpPreview.h"
#include "printing/FrmSPPrint_Preview.h"
#include "printing/GridPrintEngine.h"
#include "registers/FrmProGas.h"
#include "registers/FrmStaff.h"
#include "TestEnv.h"
#include <QFileInfo>
#include <QtTest>

#include <memory>

// Both lists derive from RegisterList, so one data-driven body covers them both. Each row of the
// data function names the list, and that string alone decides which window the body builds.
class TestRegisterPrint : public QObject
{
    Q_OBJECT

private slots:
    void printAndExport_data();
    void printAndExport();
};

void TestRegisterPrint::printAndExport_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("staff") << QStringLiteral("staff");
    QTest::newRow("products") << QStringLiteral("products");
}

void TestRegisterPrint::printAndExport()
{
    QFETCH(QString, list);
    // The database, the prompt recorder and the launcher recorder checked below all come from env,
    // which lives until the function returns.
    TestEnv env;
    // The F7 path reaches the preview through this global. The scope guard deletes it and sets it
    // back to null on every exit, including a failing QVERIFY's early return, so no later test
    // sees a dangling pointer.
    g_cFpPreview = new cFpPreview;
    g_cFpPreview->SetAppName(g_sAppTitle);
    const auto dropPreview = qScopeGuard([] {
        delete g_cFpPreview;
        g_cFpPreview = nullptr;
    });
    // The window is held as the base type, so every check below uses only spList, which both lists
    // have.
    std::unique_ptr<RegisterList> window;
    if (list == QLatin1String("staff")) {
        window = std::make_unique<FrmStaff>();
    } else {
        // The product list gets one group and one product in group 5, so its grid has a row to
        // print. Each ExecSQL must report exactly one affected row. The staff branch inserts
        // nothing and relies on the rows TestEnv's database already holds.
        QVERIFY(ExecSQL(QStringLiteral("INSERT INTO groups (code, sgroup) VALUES (5, '가스')")) ==
                1);
        QVERIFY(ExecSQL(QStringLiteral("INSERT INTO progas (f_group, sname, isize, iea, outcost) "
                                       "VALUES (5, 'LPG', '20kg', '통', 35000)")) == 1);
        window = std::make_unique<FrmProGas>();
    }
    QVERIFY(showActive(window.get()));
    QVERIFY(window->spList->MaxRows() >= 1);

    bool previewed = false;
    // The handler is registered before F7 opens the modal preview and runs inside its loop. It
    // closes the preview so that keyClick can return.
    onModal<FrmSPPrint_Preview>(this, [&](FrmSPPrint_Preview *preview) {
        previewed = true;
        QCOMPARE(preview->engine()->grid(), window->spList);
        QVERIFY(preview->engine()->pageCount() >= 1);
        preview->close();
    });
    QTest::keyClick(window->spList, Qt::Key_F7);
    // The flag proves the handler ran at all. Otherwise a preview that never opened would pass,
    // because the checks inside it would simply never execute.
    QVERIFY(previewed);
    QVERIFY(env.prompt.shown.isEmpty());

    QTest::keyClick(window->spList, Qt::Key_F8);
    // F8 exports. The launcher records each path it is asked to open, so exactly one non-empty
    // file means one workbook was written and opened.
    QCOMPARE(env.launcher.opened.size(), 1);
    QVERIFY(QFileInfo(env.launcher.opened.first()).size() > 0);
}

QTEST_MAIN(TestRegisterPrint)
#include "tst_registerprint.moc"
