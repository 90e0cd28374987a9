// The trade-statement work list as the office uses it: a customer chosen,
// rows ticked and issued as a numbered statement through the preview, the
// issued statements listed, printed again and deleted, and the printed
// half-sheet read back.
#include "InvoiceFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "data/SqlStatements.h"
#include "invoices/FrmReceipt.h"
#include "invoices/FrmReceiptOption.h"
#include "invoices/modStatement.h"
#include "shell/ShellHooks.h"

#include <optional>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <sqlite3.h>

#include "HeldLock.h"

class TestStatements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Each test starts from a freshly loaded trade fixture with fake lookups, shell hooks and a
    // fake printer service, and cleanup() tears it down in reverse. So no ticks, settings or
    // statement numbers carry over from one test to the next.
    void init();
    void cleanup();

    void workListAndTicks();
    void fromTradeWindow();
    void issue_data();
    void issue();
    void optionsKept();
    void issuedList();
    void changedElsewhere();
    void deleteStopsAtTheFirstFailure();
    void numberNeverFromAFailedRead();
    void printedPages_data();
    void printedPages();

private:
    FrmReceipt *openList();
    // Answers the option dialog that F7 opens. It runs act, then either prints or cancels it. An
    // empty preview expects no preview window, "print" prints from it, and any other text closes
    // it.
    void issueWith(FrmReceipt *w, const std::function<void(FrmReceiptOption *)> &act,
                   const QString &preview);
    QStringList listed(FrmReceipt *w, int col);
    QString marks(const QString &codes);

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FakePrinterService> m_printers;
    std::unique_ptr<CapturePrintTarget> m_target;
    // Shared by every test for the run; each capture file inside it is named after the test
    // function and data tag.
    QTemporaryDir m_dir;
};

void TestStatements::initTestCase()
{
    InstallFontSubstitutions();
}

void TestStatements::init()
{
    // The environment comes first because the fixture, lookups and printer service below all work
    // against it.
    m_env = std::make_unique<TestEnv>();
    loadTradeFixture(*m_env, kInvoiceRows);
    installFakeLookups();
    // An empty box opens the customer picker, where 가스마트 is chosen.
    SetSearchMasterHandler(SearchPartner, [](const SearchMasterRequest &r) {
        if (!r.text.isEmpty())
            return QString();
        // Code 10 is the customer the fixture's December sales belong to, and the one later SQL in
        // these tests filters on.
        SearchResult.SelCode = 10;
        SearchResult.SelName = QStringLiteral("가스마트");
        return SearchResult.SelName;
    });
    InstallShellHooks();
    m_printers = std::make_unique<FakePrinterService>(
        QStringList{QStringLiteral("Office Laser"), QStringLiteral("Slip Printer")},
        QStringLiteral("Office Laser"));
    // Naming the file after the data tag as well keeps the rows of a data-driven test from writing
    // over each other's output.
    m_target = std::make_unique<CapturePrintTarget>(
        m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                       QString::fromUtf8(QTest::currentDataTag())));
    // Points the statement printer setting at the second of the two fake printers rather than the
    // default one.
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("거래명세표_Printer"),
                QStringLiteral("Slip Printer"));
}

void TestStatements::cleanup()
{
    // Windows are closed before the printer document is dropped and the environment reset, so
    // nothing still open touches a database or printer that has already gone.
    closeMainQuietly();
    closeTradeWindow();
    // Discards any print document left open by a test that stopped halfway.
    Printer().KillDoc();
    removeFakeLookups();
    m_target.reset();
    m_printers.reset();
    m_env.reset();
}

FrmReceipt *TestStatements::openList()
{
    // Returns null when the menu cannot open the list. Every caller checks the result with QVERIFY
    // before using it.
    if (!runMainMenu(QStringLiteral("mnuReceipt")))
        return nullptr;
    FrmReceipt *w = FrmReceipt::instance();
    // The period covers all of December 2026, so sales dated in November fall outside it.
    w->htDate->setText1(QStringLiteral("2026-12-01"));
    w->htDate->setText2(QStringLiteral("2026-12-31"));
    // The box holds the prompt: emptied, Enter opens the lookup.
    typeOver(w->htData, QString());
    QTest::keyClick(w->htData, Qt::Key_Return);
    return w;
}

// Reads one column for every row up to MaxRows, so the last entry is the totals row. It shows an
// empty sale code there, as in {"101", …, "107", ""}.
QStringList TestStatements::listed(FrmReceipt *w, int col)
{
    QStringList out;
    for (int r = 1; r <= w->spList->MaxRows(); ++r)
        out << w->spList->GetText(col, r);
    return out;
}

QString TestStatements::marks(const QString &codes)
{
    return dbText(QStringLiteral("SELECT group_concat(code || ':' || salelist || '/' || "
                                 "salelistno || '/' || saleisudate || '/' || saletax || '/' || "
                                 "resalecost, ' ') FROM (SELECT * FROM sale WHERE code IN (") +
                  codes + QStringLiteral(") ORDER BY code)"));
}

void TestStatements::issueWith(FrmReceipt *w, const std::function<void(FrmReceiptOption *)> &act,
                               const QString &preview)
{
    QObject context;
    // The handler has to be in place before the F7 below, since the dialog is modal and the key
    // press does not return until the dialog closes.
    onModal<FrmReceiptOption>(&context, [&](FrmReceiptOption *dialog) {
        QVERIFY(showActive(dialog));
        act(dialog);
        // act may already have closed the dialog, for example by storing the statement without
        // printing. In that case there is nothing left to click.
        if (!dialog->isVisible())
            return;
        if (!preview.isEmpty())
            onModal<FrmPrintPreview>(&context, [&](FrmPrintPreview *p) {
                QTest::mouseClick(preview == QLatin1String("print") ? p->btnPrint : p->btnClose,
                                  Qt::LeftButton);
            });
        QTest::mouseClick(dialog->btnPrint, Qt::LeftButton);
        // A dialog still open after print, for instance because the issue was refused, is
        // cancelled so the modal loop ends and F7 returns.
        if (dialog->isVisible())
            QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    QTest::keyClick(w->spList, Qt::Key_F7);
}

void TestStatements::workListAndTicks()
{
    MainCloser closer;
    FrmReceipt *w = openList();
    QVERIFY(w);
    QCOMPARE(w->htData->Text(), QStringLiteral("가스마트"));
    QCOMPARE(listed(w, FrmReceipt::colSale), texts({"101", "102", "103", "105", "107", ""}));
    // The last row sums the five sales: 10000+1005+910+0+18180 = 30095 supply, and
    // 1000+0+95+0+1820 = 2915 VAT.
    QCOMPARE(listed(w, FrmReceipt::colSupply),
             texts({"10000", "1005", "910", "0", "18180", "30095"}));
    QCOMPARE(listed(w, FrmReceipt::colVat), texts({"1000", "0", "95", "0", "1820", "2915"}));

    // A lookup with text in the box is refused.
    typeOver(w->htData, QStringLiteral("가"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("텍스트박스의 내용을 삭제 후 클릭 하여 주십시요.   "));
    // Still five sales plus the totals row: the refused lookup left the list as it was.
    QCOMPARE(w->spList->MaxRows(), 6);

    // The count follows clicks, tick-all and a block.
    tickRows(w->spList, {1, 3});
    QCOMPARE(w->lblCount->text(), QStringLiteral("2"));
    QTest::mouseClick(w->chkAllSel, Qt::LeftButton);
    QCOMPARE(w->lblCount->text(), QStringLiteral("5"));
    // Row 6 is the totals row, which tick-all never ticks.
    QVERIFY(!w->IsTicked(6));
    QTest::mouseClick(w->chkAllSel, Qt::LeftButton);
    QCOMPARE(w->lblCount->text(), QStringLiteral("0"));
    // A block from row 4 to the total row toggles the data rows only.
    QWidget *vp = w->spList->viewport();
    auto centre = [&](int col, int row) {
        return w->spList->visualRect(w->spList->model()->index(row - 1, col - 1)).center();
    };
    QTest::mousePress(vp, Qt::LeftButton, {}, centre(4, 4));
    // A real move event between press and release makes the drag span rows 4 to 6. Only rows 4 and
    // 5 are counted, so the count is 2.
    QMouseEvent move(QEvent::MouseMove, centre(5, 6), vp->mapToGlobal(centre(5, 6)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, centre(5, 6));
    QCOMPARE(w->lblCount->text(), QStringLiteral("2"));
    QVERIFY(w->IsTicked(4) && w->IsTicked(5) && !w->IsTicked(6));

    // F7 with nothing ticked.
    QTest::mouseClick(w->chkAllSel, Qt::LeftButton);
    QTest::mouseClick(w->chkAllSel, Qt::LeftButton);
    QTest::keyClick(w->spList, Qt::Key_F7);
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("발행할 내역을 선택하여 주십시요.   "));
}

void TestStatements::fromTradeWindow()
{
    MainCloser closer;
    // A fixed date keeps what the trade window shows the same on every run.
    m_env->setToday(QDate(2026, 12, 2));
    FrmTrade *trade = openTradeWindow(1, false);
    QVERIFY(trade);
    const int row = rowOf(trade, 102);
    QVERIFY(row > 0);
    // The active cell must sit on sale 102's row for the receipt button to carry that sale over to
    // the list.
    trade->spList->SetActiveCell(3, row);
    QVERIFY(trade->btnReceipt->isEnabled());
    QTest::mouseClick(trade->btnReceipt, Qt::LeftButton);
    QVERIFY(FrmReceipt::exists());
    FrmReceipt *w = FrmReceipt::instance();
    QCOMPARE(w->htData->Text(), QStringLiteral("가스마트"));
    // Only the sale chosen in the trade window is listed, followed by the totals row.
    QCOMPARE(listed(w, FrmReceipt::colSale), texts({"102", ""}));
}

void TestStatements::issue_data()
{
    QTest::addColumn<QString>("how"); // close, print, skip, noprint
    QTest::addColumn<int>("vatMode");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("newColumns"); // supply/vat of the two rows
    // Expected strings follow the marks() format. With the preview closed, both rows stay unissued
    // and only the grid's new supply/VAT columns can be checked.
    QTest::newRow("preview closed") << "close" << 0 << "101:///0/0.0 102:///0/0.0"
                                    << "10000/1000 1005/0";
    QTest::newRow("printed as listed") << "print" << 0
                                       << "101:261214000001/000001/2026-12-14/0/23000.0 "
                                          "102:261214000001/000001/2026-12-14/0/23000.0"
                                       << "10000/1000 1005/0";
    // Skipping the preview prints straight away. VAT mode 2 turns row 1's 10000/1000 into
    // 11000/1100 in the expected split.
    QTest::newRow("added on top, no preview") << "skip" << 2
                                              << "101:261214000001/000001/2026-12-14/2/23000.0 "
                                                 "102:261214000001/000001/2026-12-14/2/23000.0"
                                              << "11000/1100 1005/101";
    QTest::newRow("stored without printing") << "noprint" << 1
                                             << "101:261214000001/000001/2026-12-14/1/23000.0 "
                                                "102:261214000001/000001/2026-12-14/1/23000.0"
                                             << "10000/1000 910/95";
}

void TestStatements::issue()
{
    QFETCH(QString, how);
    QFETCH(int, vatMode);
    QFETCH(QString, expected);
    QFETCH(QString, newColumns);
    // The previous balance: the opening balance and the 20,000 won of
    // November, payments and later sales not counted.
    execEachElsewhere(m_env->dbFile(),
                      QStringLiteral("UPDATE custom SET outcost = 3000 WHERE code = "
                                     "10; UPDATE sale SET incost = 1000 WHERE "
                                     "code = 101"));
    MainCloser closer;
    FrmReceipt *w = openList();
    QVERIFY(w);
    tickRows(w->spList, {1, 2});
    QString written;
    issueWith(
        w,
        [&](FrmReceiptOption *d) {
            // optTax is indexed by the VAT mode, so the data rows choose 0, 1 or 2.
            QTest::mouseClick(d->optTax[vatMode], Qt::LeftButton);
            if (how == QLatin1String("skip"))
                QTest::mouseClick(d->chkShow, Qt::LeftButton);
            if (how == QLatin1String("noprint"))
                QTest::mouseClick(d->btnRePrint, Qt::LeftButton);
        },
        how == QLatin1String("skip") || how == QLatin1String("noprint") ? QString() : how);
    QCOMPARE(marks(QStringLiteral("101, 102")), expected);
    if (how == QLatin1String("close")) {
        // Closing the preview cancels the issue, so nothing is printed and the split is read from
        // the work list instead.
        QVERIFY(m_target->jobs.isEmpty());
        QCOMPARE(QStringList({w->spList->GetText(FrmReceipt::colNewSupply, 1) + u'/' +
                                  w->spList->GetText(FrmReceipt::colNewVat, 1),
                              w->spList->GetText(FrmReceipt::colNewSupply, 2) + u'/' +
                                  w->spList->GetText(FrmReceipt::colNewVat, 2)})
                     .join(u' '),
                 newColumns);
        return;
    }
    // Storing without printing issues the statement but sends no print job.
    QCOMPARE(m_target->jobs.size(), how == QLatin1String("noprint") ? 0 : 1);
    // The rest is listed.
    QCOMPARE(listed(w, FrmReceipt::colSale), texts({"103", "105", "107", ""}));
    // The issued list shows the statement's split.
    QTest::mouseClick(w->btnReList, Qt::LeftButton);
    QStringList split;
    for (int r = 1; r <= 2; ++r)
        split << w->spList->GetText(FrmReceipt::colSupply, r) + u'/' +
                     w->spList->GetText(FrmReceipt::colVat, r);
    QCOMPARE(split.join(u' '), newColumns);
}

void TestStatements::optionsKept()
{
    MainCloser closer;
    FrmReceipt *w = openList();
    QVERIFY(w);
    tickRows(w->spList, {1});
    QObject context;
    onModal<FrmReceiptOption>(&context, [&](FrmReceiptOption *d) {
        QVERIFY(showActive(d));
        // Defaults seen on the first open, before any option has been changed.
        QCOMPARE(d->cmbPaper->ListIndex(), 1);
        QCOMPARE(d->cmbTotal->ListIndex(), 0);
        QVERIFY(d->chkPDatePrint->isChecked() && !d->chkCount->isChecked());
        QVERIFY(d->chkTotal->isChecked() && !d->chkShow->isChecked());
        QTest::mouseClick(d->chkCount, Qt::LeftButton);
        QTest::mouseClick(d->chkShow, Qt::LeftButton);
        QTest::mouseClick(d->chkTotal, Qt::LeftButton);
        // Unticking chkTotal disables the totals-place combo.
        QVERIFY(!d->cmbTotal->isEnabled());
        d->cmbPaper->setListIndex(0);
        // A negative offset is accepted and kept as typed.
        typeInto(d->htPosition[1], QStringLiteral("-5"));
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    QTest::keyClick(w->spList, Qt::Key_F7);
    // The second open shows the changes were stored even though the first dialog was cancelled.
    onModal<FrmReceiptOption>(&context, [&](FrmReceiptOption *d) {
        QCOMPARE(d->cmbPaper->ListIndex(), 0);
        QVERIFY(d->chkCount->isChecked() && !d->chkTotal->isChecked());
        // "미리보기생략" starts unticked every time.
        QVERIFY(!d->chkShow->isChecked());
        QCOMPARE(d->htPosition[1]->Text(), QStringLiteral("-5"));
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    QTest::keyClick(w->spList, Qt::Key_F7);
    // Both dialogs were cancelled, so no sale carries a statement number.
    QCOMPARE(CountRows(QStringLiteral("sale"), QStringLiteral("salelist <> ''")).value(), 0L);
}

void TestStatements::issuedList()
{
    MainCloser closer;
    // Statement A of three rows (two in December, one in November), B of
    // one row, C without a printed date, numbered past six digits.
    execEachElsewhere(
        m_env->dbFile(),
        QStringLiteral("UPDATE sale SET salelist = '261210000001', saleisudate = '2026-12-10', "
                       "salelistno = '999999', resalecost = 500 WHERE code IN (101, 102, 106);"
                       "UPDATE sale SET salelist = '261211000001', saleisudate = '2026-12-11', "
                       "salelistno = '1000000', saletax = 2 WHERE code = 103;"
                       "UPDATE sale SET salelist = '261212000001', saleisudate = '', "
                       "salelistno = '1000001' WHERE code = 107;"));
    MainCloser closer2;
    FrmReceipt *w = openList();
    QVERIFY(w);
    QTest::mouseClick(w->btnReList, Qt::LeftButton);
    QVERIFY(w->btnRecDel->isEnabled());
    // Statement A with its three rows gets a "[소 계]" row after it; the one-row statements B and C
    // get none before the final totals row.
    QCOMPARE(listed(w, FrmReceipt::colSale), texts({"101", "102", "106", "", "103", "107", ""}));
    QCOMPARE(listed(w, FrmReceipt::colNumber),
             texts({"999999", "999999", "999999", "[소 계]", "1000000", "1000001", ""}));
    // VAT mode 2 keeps the tenth with its decimals; the grid shows it at the
    // business's amount decimals (none).
    QCOMPARE(dbText(QStringLiteral("SELECT saletax FROM sale WHERE code = 103")),
             QStringLiteral("2"));
    // Row 5 is sale 103, which is statement B under VAT mode 2.
    QCOMPARE(w->spList->GetText(FrmReceipt::colVat, 5), QStringLiteral("101"));

    // Two statements printed again: two pages, every row of each.
    tickRows(w->spList, {2, 5});
    issueWith(
        w, [](FrmReceiptOption *d) { QVERIFY(!d->btnRePrint->isEnabled()); },
        QStringLiteral("print"));
    QCOMPARE(m_target->jobs.size(), 1);
    QCOMPARE(pdfPages(m_target->jobs[0].file), 2);
    const QString text = pdfText(m_target->jobs[0].file);
    QCOMPARE(text.count(QStringLiteral("LPG 20kg")), 2 * 3);
    // The balance stored with the statement.
    QVERIFY(text.contains(QStringLiteral("₩500")));

    // A delete with nothing ticked is refused without the notice.
    tickRows(w->spList, {2, 5});
    m_env->prompt.notices.clear();
    QTest::keyClick(w->spList, Qt::Key_F4);
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("삭제 할 내역을 선택하여 주십시요.   "));
    QVERIFY(m_env->prompt.notices.isEmpty());
    // One ticked row frees its whole statement, the row outside the period
    // too, and its stored balance.
    tickRows(w->spList, {1});
    // Row 1 is sale 101 of statement A, so all of 101, 102 and 106 are cleared together.
    QTest::keyClick(w->spList, Qt::Key_F4);
    QCOMPARE(marks(QStringLiteral("101, 102, 106")),
             QStringLiteral("101:///0/0.0 102:///0/0.0 106:///0/0.0"));
    QCOMPARE(m_env->prompt.notices.last(), QStringLiteral("자료를 삭제하였습니다."));
    QCOMPARE(listed(w, FrmReceipt::colSale), texts({"103", "107", ""}));

    // The next number follows the highest as a number.
    QTest::mouseClick(w->btnReList, Qt::LeftButton);
    // After the delete, sale 101 is back in the work list, and it is issued again here.
    tickRows(w->spList, {1});
    issueWith(
        w, [](FrmReceiptOption *d) { QTest::mouseClick(d->btnRePrint, Qt::LeftButton); },
        QString());
    // The highest number left is 1000001, and taken as a number the next is 1000002. Comparing as
    // text would rank "999999" highest instead.
    QCOMPARE(dbText(QStringLiteral("SELECT salelistno FROM sale WHERE code = 101")),
             QStringLiteral("1000002"));
}

void TestStatements::changedElsewhere()
{
    MainCloser closer;
    FrmReceipt *w = openList();
    QVERIFY(w);
    tickRows(w->spList, {1, 2});
    const QString dbFile = m_env->dbFile();
    issueWith(
        w,
        [&](FrmReceiptOption *) {
            // Runs while the dialog is open, on another connection, so sale 102 is already issued
            // when the print is confirmed.
            execElsewhere(dbFile, QStringLiteral("UPDATE sale SET salelist = '261214000001', "
                                                 "salelistno = '000001' WHERE code = 102"));
        },
        QString());
    QCOMPARE(m_env->prompt.lastText(), QString(kSalesChangedText));
    // The refusal leaves even the untouched sale 101 unissued, and nothing is printed.
    QCOMPARE(marks(QStringLiteral("101")), QStringLiteral("101:///0/0.0"));
    QVERIFY(m_target->jobs.isEmpty());
}

// Two statements ticked for deletion while another workstation holds the
// database, which it gives back while the busy box is open: the first could
// not be cleared, and the second is not cleared after it either.
void TestStatements::deleteStopsAtTheFirstFailure()
{
    execEachElsewhere(
        m_env->dbFile(),
        QStringLiteral("UPDATE sale SET salelist = '261210000001', saleisudate = '2026-12-10', "
                       "salelistno = '000001' WHERE code IN (101, 102);"
                       "UPDATE sale SET salelist = '261211000001', saleisudate = '2026-12-11', "
                       "salelistno = '000002' WHERE code = 103;"));
    MainCloser closer;
    FrmReceipt *w = openList();
    QVERIFY(w);
    QTest::mouseClick(w->btnReList, Qt::LeftButton);
    // Each statement is followed by its own blank row: 101 and 102 for the first, 103 for the
    // second.
    QCOMPARE(listed(w, FrmReceipt::colSale), texts({"101", "102", "", "103", ""}));
    // Rows 1 and 4 tick one row of each statement.
    tickRows(w->spList, {1, 4});
    const QString before = marks(QStringLiteral("101, 102, 103"));
    m_env->prompt.clear();
    // Held in an optional so the message callback below can release the lock by resetting it.
    std::optional<HeldLock> lock;
    lock.emplace(m_env->dbFile());
    QVERIFY(lock->held());
    // Releases the lock the moment the busy message appears, so the second statement could be
    // cleared if the delete went on.
    m_env->prompt.onMessage = [&](const PromptRequest &) { lock.reset(); };
    QTest::keyClick(w->spList, Qt::Key_F4);
    m_env->prompt.onMessage = nullptr;
    // Exactly one prompt, the busy one, and no "deleted" notice: the delete stopped after the
    // first failure.
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QVERIFY(m_env->prompt.notices.isEmpty());
    QCOMPARE(marks(QStringLiteral("101, 102, 103")), before);
}

namespace
{
// Refuses every read of the statement numbers.
int denyStatementNumbers(void *, int action, const char *table, const char *column, const char *,
                         const char *)
{
    // As an SQLite authorizer, SQLITE_DENY on a read of sale.salelistno makes any statement
    // reading that column fail to prepare, rather than read it as NULL.
    return action == SQLITE_READ && qstrcmp(table, "sale") == 0 &&
                   qstrcmp(column, "salelistno") == 0
               ? SQLITE_DENY
               : SQLITE_OK;
}
} // namespace

// A statement whose number cannot be read is not issued: no "000001" from a
// read that failed, with the number of an issued statement on file.
void TestStatements::numberNeverFromAFailedRead()
{
    // Sale 106 already carries 000005, so falling back to a first number would show up as 000001
    // rather than a number following it.
    execElsewhere(m_env->dbFile(),
                  QStringLiteral("UPDATE sale SET salelist = '261201000001', salelistno = "
                                 "'000005' WHERE code = 106"));
    const QString before = marks(QStringLiteral("101"));
    StatementMarks statement;
    // The authorizer is set on the connection that SqlStatements uses, only for this one call, and
    // is removed before marks() needs to read salelistno again.
    sqlite3_set_authorizer(SqlStatements::handle(), denyStatementNumbers, nullptr);
    const StatementResult result =
        IssueStatementRows({101}, 10, QStringLiteral("2026-12-01"), statement);
    sqlite3_set_authorizer(SqlStatements::handle(), nullptr, nullptr);
    QCOMPARE(int(result), int(StatementResult::Failed));
    // A single prompt reports the failure.
    QCOMPARE(m_env->prompt.shown.size(), 1);
    QVERIFY(statement.number.isEmpty());
    QCOMPARE(marks(QStringLiteral("101")), before);
}

void TestStatements::printedPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("totalsPlace"); // 0 first page, 1 last page
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("markers");
    QTest::addColumn<QList<int>>("totalsOnPage");
    // Fourteen rows fit on one page; a fifteenth brings a second page and one more marker per
    // copy.
    QTest::newRow("fourteen rows") << 14 << 1 << 1 << 0 << QList<int>{1};
    QTest::newRow("fifteen rows, totals last") << 15 << 1 << 2 << 1 << QList<int>{2};
    QTest::newRow("fifteen rows, totals first") << 15 << 0 << 2 << 1 << QList<int>{1};
}

void TestStatements::printedPages()
{
    QFETCH(int, rows);
    QFETCH(int, totalsPlace);
    QFETCH(int, pages);
    QFETCH(int, markers);
    QFETCH(QList<int>, totalsOnPage);
    // Clears customer 10's December sales so that only the inserted rows are listed.
    QString sql = QStringLiteral("DELETE FROM sale WHERE f_custom = 10 AND sdate >= '2026-12-01';");
    for (int i = 0; i < rows; ++i)
        sql +=
            QStringLiteral("INSERT INTO sale (code, sdate, f_custom, f_progas, icount, basecost, "
                           "tcost) VALUES (%1, '2026-12-%2', 10, 5, 1, 1100, 1100);")
                .arg(300 + i)
                .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    execEachElsewhere(m_env->dbFile(), sql);
    // Stores where the totals go, read when the statement is printed: 0 puts them on the first
    // page, 1 on the last.
    SaveSetting(g_sAppTitle, QStringLiteral("환경설정"), QStringLiteral("SALECMBTOTAL"),
                QString::number(totalsPlace));
    MainCloser closer;
    FrmReceipt *w = openList();
    QVERIFY(w);
    QTest::mouseClick(w->chkAllSel, Qt::LeftButton);
    issueWith(
        w, [](FrmReceiptOption *d) { QTest::mouseClick(d->chkShow, Qt::LeftButton); }, QString());
    QCOMPARE(m_target->jobs.size(), 1);
    const QString file = m_target->jobs[0].file;
    QCOMPARE(pdfPages(file), pages);
    const QList<PdfWord> words = ReadPdfWords(file);
    QList<int> totals;
    // Collects, once per page and as 1-based page numbers, the pages whose totals row in the upper
    // copy shows a ₩ amount.
    for (const PdfWord &word : words) {
        // The totals row of the upper copy.
        if (word.text.contains(QStringLiteral("₩")) && qAbs(word.y - 30.3 / 6) < 0.2 &&
            !totals.contains(word.page + 1))
            totals << word.page + 1;
    }
    QCOMPARE(totals, totalsOnPage);
    // The supplier's copy and the recipient's copy.
    const QString text = pdfText(file);
    // No character with code 1 reaches the printed text.
    QVERIFY(!text.contains(QChar(1)));
    // Each page carries two copies, so the marker and the name counted next appear twice per
    // occurrence.
    QCOMPARE(int(text.count(QStringLiteral("이 하 여 백"))), 2 * markers);
    QCOMPARE(text.count(QStringLiteral("한빛에너지")), 2 * pages);
}

QTEST_MAIN(TestStatements)
#include "tst_statements.moc"
