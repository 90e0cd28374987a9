// The tax-invoice work list as the office uses it: opened from the menu or
// the trade window, a customer looked up, the views listed, lines ticked and
// issued through the issue dialog and its preview, refused issues, issued
// invoices printed again or deleted, and the printed sheets read back.
#include "InvoiceFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "invoices/FrmTax.h"
#include "invoices/FrmTaxOption.h"
#include "invoices/modTaxInvoice.h"
#include "shell/ShellHooks.h"
#include "SmallDisk.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <optional>

#include "HeldLock.h"

namespace
{
struct Setup {
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakePrinterService> printers;
    std::unique_ptr<CapturePrintTarget> target;
};
} // namespace

class TestTaxInvoice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void workList_data();
    void workList();
    void fromTradeWindow();
    void exactNameListsAtOnce();
    void issue_data();
    void issue();
    void summaryIssue();
    void changedElsewhere_data();
    void changedElsewhere();
    void refusals_data();
    void refusals();
    void printFailures_data();
    void printFailures();
    void optionsKept();
    void reissueAndDelete();
    void printedSheet_data();
    void printedSheet();
    void numberBesideAHeldLock();
    void listModeBesideAHeldLock_data();
    void listModeBesideAHeldLock();
    void writesBesideAHeldLock_data();
    void writesBesideAHeldLock();
    void zeroSumsLeftOut_data();
    void zeroSumsLeftOut();

private:
    FrmTax *openList(const QString &customer = QStringLiteral("가스마트"));
    // F7 in the work list; act runs in the issue dialog, preview answers
    // the preview ("print", "close"; "" when none is expected).
    void issueWith(FrmTax *w, const std::function<void(FrmTaxOption *)> &act,
                   const QString &preview);
    QStringList listed(FrmTax *w, int col);

    Setup m_setup;
    QTemporaryDir m_dir;
};

void TestTaxInvoice::initTestCase()
{
    // Font substitutions are installed once for the whole run, not per test, so every PDF text
    // read back later in this file comes from the same fonts.
    InstallFontSubstitutions();
}

void TestTaxInvoice::init()
{
    // Each test function and each data row gets a new TestEnv loaded with kInvoiceRows, so
    // database writes such as issued invoices and sale marks never carry over from one test to the
    // next.
    m_setup.env = std::make_unique<TestEnv>();
    loadTradeFixture(*m_setup.env, kInvoiceRows);
    installFakeLookups();
    InstallShellHooks();
    // Two fake printers are offered, with "Office Laser" as the system default. The setting saved
    // at the end of init overrides it for tax invoices, which is why issue() expects its capture
    // job on "Invoice Dot".
    m_setup.printers = std::make_unique<FakePrinterService>(
        QStringList{QStringLiteral("Office Laser"), QStringLiteral("Invoice Dot")},
        QStringLiteral("Office Laser"));
    // The capture path joins the test function and the data tag, for example "issue_as listed", so
    // every data row writes its own capture file inside the shared temporary directory.
    m_setup.target = std::make_unique<CapturePrintTarget>(
        m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                       QString::fromUtf8(QTest::currentDataTag())));
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("세금계산서_Printer"),
                QStringLiteral("Invoice Dot"));
}

void TestTaxInvoice::cleanup()
{
    // Windows are closed before the print target, the printers and the environment are released,
    // so no open form is left holding them. The target is reset before the printers and the
    // environment.
    closeMainQuietly();
    closeTradeWindow();
    // KillDoc drops any print job still open on the shared printer, so an unfinished job cannot
    // reach the next test.
    Printer().KillDoc();
    removeFakeLookups();
    m_setup.target.reset();
    m_setup.printers.reset();
    m_setup.env.reset();
}

// Returns nullptr when the menu command cannot run, and every caller checks the result with
// QVERIFY. The period is December 2026, which covers every fixture sale used in this file.
FrmTax *TestTaxInvoice::openList(const QString &customer)
{
    if (!runMainMenu(QStringLiteral("mnuTax")))
        return nullptr;
    FrmTax *w = FrmTax::instance();
    w->htDate->setText1(QStringLiteral("2026-12-01"));
    w->htDate->setText2(QStringLiteral("2026-12-31"));
    // Enter after the typed name lists the customer's sales, just as F5 does; exactNameListsAtOnce
    // checks that these two give the same rows.
    typeOver(w->htData, customer);
    QTest::keyClick(w->htData, Qt::Key_Return);
    return w;
}

// Grid rows are 1-based and run from 1 to MaxRows inclusive. The result therefore ends with the
// total or empty row, which is why expected lists end in "[합 계]" or "".
QStringList TestTaxInvoice::listed(FrmTax *w, int col)
{
    QStringList out;
    for (int r = 1; r <= w->spList->MaxRows(); ++r)
        out << w->spList->GetText(col, r);
    return out;
}

void TestTaxInvoice::issueWith(FrmTax *w, const std::function<void(FrmTaxOption *)> &act,
                               const QString &preview)
{
    // The context object is handed to each onModal call and lives only as long as this call, so
    // the handlers are scoped to a single F7.
    QObject context;
    bool shown = false;
    // The handler is registered before F7 is pressed, because the issue dialog is modal and the
    // key click does not return until the dialog closes.
    onModal<FrmTaxOption>(&context, [&](FrmTaxOption *dialog) {
        shown = true;
        QVERIFY(showActive(dialog));
        act(dialog);
        // The preview handler is registered inside the dialog handler, before btnPrint is clicked,
        // so it is already in place when the preview opens modally from that click.
        if (!preview.isEmpty())
            onModal<FrmPrintPreview>(&context, [&](FrmPrintPreview *p) {
                // Only the exact text "print" clicks the preview's print button; any other
                // non-empty text clicks close.
                QTest::mouseClick(preview == QLatin1String("print") ? p->btnPrint : p->btnClose,
                                  Qt::LeftButton);
            });
        QTest::mouseClick(dialog->btnPrint, Qt::LeftButton);
        // A closed preview leaves the dialog open.
        if (dialog->isVisible())
            QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    // F7 must go to the grid, spList, because that is where the issue command is handled; the
    // handlers above run while this key click is still blocking.
    QTest::keyClick(w->spList, Qt::Key_F7);
    Q_UNUSED(shown);
}

void TestTaxInvoice::workList_data()
{
    // view indexes optValue (0 summary, 1 detail, 2 by product), kind indexes optKind, and zero is
    // the wanted state of chkExceptionZero.
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("supply");
    QTest::addColumn<QStringList>("vat");
    // Exempt 안전점검 is supply only; 1,005 won split gives 910 and 95.
    QTest::newRow("detail") << 1 << 0 << false
                            << texts({"LPG 20kg", "안전점검 ", "LPG 20kg", "LPG 20kg", "[합 계]"})
                            << texts({"10000", "1005", "910", "0", "11915"})
                            << texts({"1000", "0", "95", "0", "1095"});
    QTest::newRow("detail without zero")
        << 1 << 0 << true << texts({"LPG 20kg", "안전점검 ", "LPG 20kg", "[합 계]"})
        << texts({"10000", "1005", "910", "11915"}) << texts({"1000", "0", "95", "1095"});
    // By product groups the three "LPG 20kg" lines ahead of the exempt line, and the totals are
    // the same as in the detail view.
    QTest::newRow("by product") << 2 << 0 << false
                                << texts(
                                       {"LPG 20kg", "LPG 20kg", "LPG 20kg", "안전점검 ", "[합 계]"})
                                << texts({"10000", "910", "0", "1005", "11915"})
                                << texts({"1000", "95", "0", "0", "1095"});
    // Kind 1 drops the exempt line, so supply becomes 10000 + 910 + 0 = 10910 while VAT stays
    // 1095.
    QTest::newRow("taxable only") << 1 << 1 << false
                                  << texts({"LPG 20kg", "LPG 20kg", "LPG 20kg", "[합 계]"})
                                  << texts({"10000", "910", "0", "10910"})
                                  << texts({"1000", "95", "0", "1095"});
    // The summary splits its taxable part and adds the exempt part as supply.
    QTest::newRow("summary") << 0 << 0 << false << texts({"LPG 20kg외 3건", "[합 계]"})
                             << texts({"11915", "11915"}) << texts({"1095", "1095"});
    // Kind 2 lists only the exempt sale, so both supply and total are 1005 and the VAT is 0.
    QTest::newRow("summary of one exempt sale")
        << 0 << 2 << false << texts({"안전점검 ", "[합 계]"}) << texts({"1005", "1005"})
        << texts({"0", "0"});
}

void TestTaxInvoice::workList()
{
    QFETCH(int, view);
    QFETCH(int, kind);
    QFETCH(bool, zero);
    QFETCH(QStringList, items);
    QFETCH(QStringList, supply);
    QFETCH(QStringList, vat);
    MainCloser closer;
    FrmTax *w = openList();
    QVERIFY(w);
    // The box is clicked only when its state differs from the wanted one, because a click toggles
    // it.
    if (w->chkExceptionZero->isChecked() != zero)
        QTest::mouseClick(w->chkExceptionZero, Qt::LeftButton);
    QTest::mouseClick(w->optKind[kind], Qt::LeftButton);
    QTest::mouseClick(w->optValue[view], Qt::LeftButton);

    // On the total row the label sits in colMCode, not colItem, so the last entry of the item
    // column is replaced with that cell.
    QStringList shown = listed(w, FrmTax::colItem);
    shown.last() = w->spList->GetText(FrmTax::colMCode, w->spList->MaxRows());
    QCOMPARE(shown, items);
    QCOMPARE(listed(w, FrmTax::colSupply), supply);
    QCOMPARE(listed(w, FrmTax::colVat), vat);
    // The zero filter is remembered.
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("ExceptionZero"),
                        QStringLiteral("0")),
             zero ? QStringLiteral("1") : QStringLiteral("0"));

    // Tick-all never ticks the total row.
    QTest::mouseClick(w->chkAllSel, Qt::LeftButton);
    // Tick-all ticks every sale row but leaves the total row out, so the ticked count is MaxRows
    // minus one.
    QCOMPARE(w->TickedCount(), w->spList->MaxRows() - 1);
    QVERIFY(!w->IsTicked(w->spList->MaxRows()));
}

void TestTaxInvoice::fromTradeWindow()
{
    MainCloser closer;
    // Today is set to 2026-12-02, the date of the trade window's rows, so the tax list opened from
    // there uses a period in which sale 201 falls.
    m_setup.env->setToday(QDate(2026, 12, 2));
    FrmTrade *trade = openTradeWindow(1, false);
    QVERIFY(trade);
    // The day's rows list 가스마트's sale 102 and 무코드상회's 201.
    const int row = rowOf(trade, 201);
    QVERIFY(row > 0);
    // Selecting a cell on sale 201's row is what enables btnCount, which the next line checks.
    trade->spList->SetActiveCell(3, row);
    QVERIFY(trade->btnCount->isEnabled());
    QTest::mouseClick(trade->btnCount, Qt::LeftButton);
    QVERIFY(FrmTax::exists());
    FrmTax *w = FrmTax::instance();
    QCOMPARE(w->htData->Text(), QStringLiteral("무코드상회"));
    // The customer box keeps the customer code "11" in its Tag and shows the name in its text.
    QCOMPARE(w->htData->Tag(), QStringLiteral("11"));
    // Today's period: the sale of the day is listed.
    QCOMPARE(listed(w, FrmTax::colCode), (texts({"201", ""})));

    // A customer box without a customer shows the prompt and an empty list.
    OpenTaxInvoiceList(QString(), 0);
    // With an empty customer the box shows the prompt text, and the grid has no rows at all, not
    // even a total row.
    QCOMPARE(w->htData->Text(), QStringLiteral("거래처를 입력하여 주십시요."));
    QCOMPARE(w->spList->MaxRows(), 0);
}

// A customer's name typed in full and Enter list that customer's sales at
// once, as F5 lists them: the first customer, and another after it.
void TestTaxInvoice::exactNameListsAtOnce()
{
    MainCloser closer;
    QVERIFY(runMainMenu(QStringLiteral("mnuTax")));
    FrmTax *w = FrmTax::instance();
    w->htDate->setText1(QStringLiteral("2026-12-01"));
    w->htDate->setText2(QStringLiteral("2026-12-31"));
    // Both names go through the same Enter-then-F5 comparison; the second name shows that a later
    // Enter still lists by the new name.
    for (const QString &name : {QStringLiteral("가스마트"), QStringLiteral("무코드상회")}) {
        typeOver(w->htData, name);
        QTest::keyClick(w->htData, Qt::Key_Return);
        const QStringList atEnter = listed(w, FrmTax::colCode);
        QTest::keyClick(w->htData, Qt::Key_F5);
        // At least two rows, one sale plus the total, ensure the comparison below is never made
        // between two empty lists.
        QVERIFY(w->spList->MaxRows() > 1);
        QCOMPARE(atEnter, listed(w, FrmTax::colCode));
    }
}

void TestTaxInvoice::issue_data()
{
    // vatMode indexes optTax and dateOption indexes optPDate. In the header, taxtype 1, blank 6
    // and recved 1 are the same in every printed row; issuedate follows the date option.
    QTest::addColumn<QString>("preview");
    QTest::addColumn<int>("vatMode");
    QTest::addColumn<int>("dateOption");
    QTest::addColumn<QString>("lines");  // price/amount/tax per line
    QTest::addColumn<QString>("header"); // taxtype blank issuedate issfdate recved
    // A closed preview leaves nothing stored, so both expected strings are empty and issue() takes
    // its early-return branch.
    QTest::newRow("preview closed") << "close" << 0 << 1 << ""
                                    << "";
    QTest::newRow("as listed") << "print" << 0 << 1 << "11000/10000/1000 1005/1005/0"
                               << "1 6 2026-12-14 2026-12-14 1";
    // VAT mode 2 adds tax on top of each line: 11000 becomes 11000 + 1100 = 12100, and the exempt
    // 1005 gets 100, giving 1105. Date option 2 stores only the year and month.
    QTest::newRow("added on top, year and month")
        << "print" << 2 << 2 << "12100/11000/1100 1105/1005/100"
        << "1 6 2026-12 2026-12-14 1";
    // VAT mode 1 splits each line's price into supply and tax, so 1005 becomes 910 + 95. Date
    // option 0 leaves issuedate empty, which shows as two spaces in the header.
    QTest::newRow("no date") << "print" << 1 << 0 << "11000/10000/1000 1005/910/95"
                             << "1 6  2026-12-14 1";
}

void TestTaxInvoice::issue()
{
    QFETCH(QString, preview);
    QFETCH(int, vatMode);
    QFETCH(int, dateOption);
    QFETCH(QString, lines);
    QFETCH(QString, header);
    MainCloser closer;
    FrmTax *w = openList();
    QVERIFY(w);
    // Rows 1 and 2 hold sales 101 and 102; these are the sales expected as marked below.
    tickRows(w->spList, {1, 2});
    issueWith(
        w,
        [&](FrmTaxOption *d) {
            QTest::mouseClick(d->optTax[vatMode], Qt::LeftButton);
            QTest::mouseClick(d->optPDate[dateOption], Qt::LeftButton);
        },
        preview);

    // The amounts are read back as reals such as "11000.0"; removing ".0" turns them into the
    // integer texts of the data rows.
    const QString stored =
        dbText(QStringLiteral("SELECT group_concat(price || '/' || amount || '/' || tax, ' ') "
                              "FROM (SELECT * FROM taxlist_d ORDER BY seq)"))
            .replace(QStringLiteral(".0"), QString());
    QCOMPARE(stored, lines);
    // Sale 107 is left out of this mark check, as it is in the other mark checks of this file.
    const QString marks =
        dbText(QStringLiteral("SELECT group_concat(code, ' ') FROM sale WHERE taxlist <> '' AND "
                              "code <> 107"));
    if (lines.isEmpty()) {
        // Nothing stays of an invoice whose preview was closed.
        QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 0L);
        QVERIFY(marks.isEmpty());
        // The proposed number stays at 000001 because the closed preview used none.
        QCOMPARE(w->htSerial[0]->Text(), QStringLiteral("000001"));
        QVERIFY(m_setup.target->jobs.isEmpty());
        return;
    }
    QCOMPARE(dbText(QStringLiteral("SELECT taxtype || ' ' || blank || ' ' || issuedate || ' ' || "
                                   "issfdate || ' ' || recved FROM taxlist_m")),
             header);
    // The first invoice gets serial, book and issue numbers 1, 1 and 1, along with the customer's
    // management code C010.
    QCOMPARE(dbText(QStringLiteral("SELECT taxsn || ' ' || bookno || ' ' || issueno || ' ' || "
                                   "ccode FROM taxlist_m")),
             QStringLiteral("1 1 1 C010"));
    QCOMPARE(marks, QStringLiteral("101 102"));
    QCOMPARE(m_setup.target->jobs.size(), 1);
    QCOMPARE(m_setup.target->jobs[0].deviceName, QStringLiteral("Invoice Dot"));
    // The next number is proposed and the rest listed.
    QCOMPARE(QStringList({w->htSerial[0]->Text(), w->htSerial[1]->Text(), w->htSerial[2]->Text()}),
             (texts({"000002", "001", "002"})));
    // Sales 101 and 102 leave the work list; 103 and 105 remain, followed by the empty total-row
    // code.
    QCOMPARE(listed(w, FrmTax::colCode), (texts({"103", "105", ""})));
}

void TestTaxInvoice::summaryIssue()
{
    MainCloser closer;
    FrmTax *w = openList();
    QVERIFY(w);
    // Summary view: the single ticked row covers every sale of the listed period.
    QTest::mouseClick(w->optValue[0], Qt::LeftButton);
    // A sale entered on another workstation after the list was made.
    execElsewhere(m_setup.env->dbFile(),
                  QStringLiteral("INSERT INTO sale (code, sdate, f_custom, f_progas, tcost) "
                                 "VALUES (108, '2026-12-06', 10, 5, 5000)"));
    tickRows(w->spList, {1});
    issueWith(
        w,
        [](FrmTaxOption *d) {
            QTest::mouseClick(d->optTax[0], Qt::LeftButton);
            if (!d->chkShow->isChecked())
                QTest::mouseClick(d->chkShow, Qt::LeftButton);
        },
        QString());
    // Summary line: an empty deal date, quantity 0, supply 11915, tax 1095, and price 11915 + 1095
    // = 13010, all matching the list as it was made.
    QCOMPARE(dbText(QStringLiteral("SELECT dealdate || '|' || pname || '|' || qnt || '|' || price "
                                   "|| '|' || amount || '|' || tax FROM taxlist_d")),
             QStringLiteral("|LPG 20kg외 3건|0.0|13010.0|11915.0|1095.0"));
    // Exactly the summed sales are marked; the later one stays uninvoiced.
    QCOMPARE(dbText(QStringLiteral("SELECT group_concat(code, ' ') FROM (SELECT code FROM sale "
                                   "WHERE taxlist <> '' AND code <> 107 ORDER BY code)")),
             QStringLiteral("101 102 103 105"));
    QCOMPARE(m_setup.target->jobs.size(), 1);
}

void TestTaxInvoice::changedElsewhere_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("serial");
    // Marking sale 102 from elsewhere is refused with the changed-data message, and the proposed
    // serial stays 000001.
    QTest::newRow("sale invoiced elsewhere")
        << "UPDATE sale SET taxlist = '261214000001' WHERE code = 102"
        << "다른 곳에서 거래내역이 변경되었습니다. 다시 조회 후 발행하여 주십시요."
        << "000001";
    // When serial, book and issue number 1/1/1 are taken from elsewhere, the refusal announces a
    // reset and the next serial, 000002, is proposed.
    QTest::newRow("number taken elsewhere")
        << "INSERT INTO taxlist_m (code, taxsn, bookno, issueno, immd) VALUES ('261214000001', 1, "
           "1, 1, 1)"
        << "같은 일련번호, 권번호, 호번호가 있습니다.\r\n\r\n위 번호를 재설정 하겠습니다."
        << "000002";
}

void TestTaxInvoice::changedElsewhere()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    QFETCH(QString, serial);
    MainCloser closer;
    FrmTax *w = openList();
    QVERIFY(w);
    tickRows(w->spList, {1, 2});
    const QString dbFile = m_setup.env->dbFile();
    // The other workstation acts while the issue dialog is open.
    issueWith(
        w, [&](FrmTaxOption *) { execElsewhere(dbFile, sql); }, QString());
    QCOMPARE(m_setup.env->prompt.lastText(), message);
    // Neither refusal stores invoice lines or marks sale 101.
    QCOMPARE(CountRows(QStringLiteral("taxlist_d")).value(), 0L);
    QCOMPARE(
        CountRows(QStringLiteral("sale"), QStringLiteral("code = 101 AND taxlist <> ''")).value(),
        0L);
    QCOMPARE(w->htSerial[0]->Text(), serial);
    QVERIFY(m_setup.target->jobs.isEmpty());
}

void TestTaxInvoice::refusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    // In the first three rows the refusal comes before the dialog and carries a message. In the
    // last two the dialog opens and printing fails afterward, so no exact message text is checked.
    QTest::newRow("six lines") << "six" << QString(kFiveLinesText);
    QTest::newRow("letter as book") << "book" << QString(kSerialNotNumberText);
    QTest::newRow("nothing ticked") << "none"
                                    << "발행 할 내역이 없거나 자료를 선택하여 주십시요.   ";
    QTest::newRow("cancelled PDF name") << "pdf" << QString();
    QTest::newRow("printer gone") << "gone" << QString();
}

void TestTaxInvoice::refusals()
{
    QFETCH(QString, what);
    QFETCH(QString, message);
    MainCloser closer;
    // Sales 110 and 111 are added so that six rows can be ticked.
    if (what == QLatin1String("six"))
        execElsewhere(m_setup.env->dbFile(),
                      QStringLiteral("INSERT INTO sale (code, sdate, f_custom, f_progas, tcost) "
                                     "VALUES (110, '2026-12-07', 10, 5, 100), (111, "
                                     "'2026-12-08', 10, 5, 100)"));
    if (what == QLatin1String("pdf")) {
        // The system's own target asks for the file name, which is cancelled.
        m_setup.target.reset();
        m_setup.printers->names << PdfPrinterName();
        SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("세금계산서_Printer"),
                    PdfPrinterName());
    }
    if (what == QLatin1String("gone"))
        m_setup.target->unavailable << QStringLiteral("Invoice Dot");
    FrmTax *w = openList();
    QVERIFY(w);
    if (what == QLatin1String("six"))
        tickRows(w->spList, {1, 2, 3, 4, 5, 6});
    else if (what != QLatin1String("none"))
        tickRows(w->spList, {1});
    if (what == QLatin1String("book")) {
        // A letter in the book-number field makes F7 refuse, and focus is put back on that field,
        // as checked further down.
        typeInto(w->htSerial[1], QStringLiteral("a"));
    }

    bool dialogShown = false;
    issueWith(
        w,
        [&](FrmTaxOption *d) {
            dialogShown = true;
            if (!d->chkShow->isChecked())
                QTest::mouseClick(d->chkShow, Qt::LeftButton);
        },
        QString());
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 0L);
    QCOMPARE(
        CountRows(QStringLiteral("sale"), QStringLiteral("code <> 107 AND taxlist <> ''")).value(),
        0L);
    // A non-empty message means a refusal before the dialog opened; an empty one means the dialog
    // opened and printing failed afterward.
    if (!message.isEmpty()) {
        QVERIFY(!dialogShown);
        QCOMPARE(m_setup.env->prompt.lastText(), message);
    } else {
        QVERIFY(dialogShown);
    }
    if (what == QLatin1String("book")) {
        QCOMPARE(w->focusWidget(), w->htSerial[1]);
    }
    if (what == QLatin1String("gone"))
        QVERIFY(m_setup.env->prompt.lastText().contains(QStringLiteral("Invoice Dot")));
}

void TestTaxInvoice::printFailures_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("message"); // the lines of the box
    QTest::newRow("full disk") << "full"
                               << QStringList{QStringLiteral("PDF 파일을 저장하지 못했습니다: "),
                                              QStringLiteral("디스크 공간이 부족합니다.")};
    QTest::newRow("a file where the folder must be")
        << "file"
        << QStringList{QStringLiteral("PDF 파일을 쓸 수 없습니다: "),
                       QStringLiteral("폴더가 있어야 할 곳에 파일이 있습니다: ")};
}

// A tax invoice printed to a PDF file that cannot be written stays unissued,
// and the box says in Korean that the file was not written and why.
void TestTaxInvoice::printFailures()
{
    QFETCH(QString, where);
    QFETCH(QStringList, message);
    // The small disk is created for both rows but is used only by the full-disk row; the other row
    // writes inside the shared temporary directory.
    SmallDisk disk(64);
    QString file;
    if (where == QLatin1String("full")) {
        // The test is skipped where such a file system cannot be mounted.
        if (!disk.ok())
            QSKIP("a small file system cannot be mounted here");
        disk.fill();
        file = disk.filePath(QStringLiteral("invoice.pdf"));
    } else {
        const QString folder = m_dir.filePath(QStringLiteral("not a folder"));
        // A plain file named "not a folder" is written, so a path that treats it as a folder
        // cannot be created.
        QVERIFY(writeFile(folder, "text"));
        file = folder + QStringLiteral("/invoice.pdf");
    }
    // The system's own target writes the file the user names.
    m_setup.target.reset();
    m_setup.printers->names << PdfPrinterName();
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("세금계산서_Printer"),
                PdfPrinterName());
    // The queued name answers the PDF printer's file-name request.
    m_setup.env->prompt.files.enqueue(file);
    MainCloser closer;
    FrmTax *w = openList();
    QVERIFY(w);
    tickRows(w->spList, {1});
    issueWith(
        w,
        [](FrmTaxOption *d) {
            if (!d->chkShow->isChecked())
                QTest::mouseClick(d->chkShow, Qt::LeftButton);
        },
        QString());
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 0L);
    QCOMPARE(
        CountRows(QStringLiteral("sale"), QStringLiteral("code <> 107 AND taxlist <> ''")).value(),
        0L);
    // The message box text has two lines joined by "\r\n". The first line ends with the file path;
    // the second starts with the reason and may continue with more detail, hence startsWith.
    const QStringList lines = m_setup.env->prompt.lastText().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], message[0] + file);
    QVERIFY2(lines[1].startsWith(message[1]), qPrintable(lines[1]));
    // The failed write leaves no file at the given path.
    QVERIFY(!QFileInfo(file).isFile());
}

void TestTaxInvoice::optionsKept()
{
    MainCloser closer;
    FrmTax *w = openList();
    QVERIFY(w);
    tickRows(w->spList, {1});
    // First start: the defaults.
    QObject context;
    onModal<FrmTaxOption>(&context, [&](FrmTaxOption *d) {
        QVERIFY(showActive(d));
        // Default dialog options: receipt kind 1, VAT mode 0, print date 1, deal date 1, count and
        // book on, preview off, plain-paper form, position panel shown with top margin 0.
        QVERIFY(d->optKind[1]->isChecked());
        QVERIFY(d->optTax[0]->isChecked());
        QVERIFY(d->optPDate[1]->isChecked());
        QVERIFY(d->optTDate[1]->isChecked());
        QVERIFY(d->chkCount->isChecked() && d->chkBook->isChecked() && !d->chkShow->isChecked());
        QCOMPARE(d->cmbPaper->Text(), QStringLiteral("A4 반장 백지(양식인쇄)"));
        QVERIFY(d->pnlPosition->isVisible());
        QCOMPARE(d->htPosition[0]->Text(), QStringLiteral("0"));
        // Changed, each stored at once.
        QTest::mouseClick(d->optTax[2], Qt::LeftButton);
        QTest::mouseClick(d->optKind[0], Qt::LeftButton);
        QTest::mouseClick(d->chkCount, Qt::LeftButton);
        QTest::mouseClick(d->chkShow, Qt::LeftButton);
        d->cmbPaper->setListIndex(0);
        typeInto(d->htPosition[0], QStringLiteral("12"));
        typeInto(d->htPosition[1], QStringLiteral("-5"));
        // A top margin that is no number gets its own stored value back.
        typeInto(d->htPosition[0], QStringLiteral("-"));
        QCOMPARE(d->htPosition[0]->Text(), QStringLiteral("12"));
        const int tall = d->height();
        // btnPosition hides the position panel and the dialog shrinks to match.
        QTest::mouseClick(d->btnPosition, Qt::LeftButton);
        QVERIFY(!d->pnlPosition->isVisible());
        QVERIFY(d->height() < tall);
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    QTest::keyClick(w->spList, Qt::Key_F7);
    // Cancel issues nothing.
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 0L);

    // On the second open every changed option returns, including the hidden position panel.
    onModal<FrmTaxOption>(&context, [&](FrmTaxOption *d) {
        QVERIFY(d->optTax[2]->isChecked());
        QVERIFY(d->optKind[0]->isChecked());
        QVERIFY(!d->chkCount->isChecked());
        QVERIFY(d->chkShow->isChecked());
        QCOMPARE(d->cmbPaper->ListIndex(), 0);
        QCOMPARE(d->htPosition[0]->Text(), QStringLiteral("12"));
        QCOMPARE(d->htPosition[1]->Text(), QStringLiteral("-5"));
        QVERIFY(!d->pnlPosition->isVisible());
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    QTest::keyClick(w->spList, Qt::Key_F7);
}

void TestTaxInvoice::reissueAndDelete()
{
    MainCloser closer;
    // Two invoices of 가스마트 and one of the customer without a numeric code.
    FrmTax *w = openList();
    QVERIFY(w);
    auto issueTicked = [&](const QList<int> &rows) {
        tickRows(w->spList, rows);
        issueWith(
            w,
            [](FrmTaxOption *d) {
                if (!d->chkShow->isChecked())
                    QTest::mouseClick(d->chkShow, Qt::LeftButton);
            },
            QString());
    };
    issueTicked({1, 2}); // 101, 102
    // After the first issue the list is made again, so row 1 is now sale 103.
    issueTicked({1});    // 103
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 2L);

    QTest::mouseClick(w->btnReList, Qt::LeftButton);
    QVERIFY(w->btnRecDel->isEnabled());
    QCOMPARE(w->lblDate->text(), QStringLiteral("발행일자"));
    // One row per line, a subtotal under the invoice of two lines, the total.
    QCOMPARE(listed(w, FrmTax::colSupply), texts({"10000", "1005", "11005", "910", "11915"}));
    QCOMPARE(listed(w, FrmTax::colSerial), texts({"000001", "000001", "[소 계]", "000002", ""}));

    // One line of each invoice ticked: two sheets.
    tickRows(w->spList, {2, 4});
    QVERIFY(!w->IsTicked(3));
    m_setup.target->jobs.clear();
    issueWith(
        w,
        [](FrmTaxOption *d) {
            // On reprint, btnRePrint is disabled and the tax frame is hidden.
            QVERIFY(!d->btnRePrint->isEnabled());
            QVERIFY(!d->FraTax->isVisibleTo(d));
        },
        QStringLiteral("print"));
    QCOMPARE(m_setup.target->jobs.size(), 1);
    // One job with two pages, one sheet per invoice; the reprint adds no invoice, so there are
    // still two.
    QCOMPARE(pdfPages(m_setup.target->jobs[0].file), 2);
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 2L);

    // A delete frees exactly the sales of the ticked invoice.
    tickRows(w->spList, {2});
    QTest::keyClick(w->spList, Qt::Key_F4);
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 1L);
    // Only the invoice of sale 103 is deleted, and 101 and 102 stay marked.
    QCOMPARE(dbText(QStringLiteral("SELECT group_concat(code, ' ') FROM (SELECT code FROM sale "
                                   "WHERE taxlist <> '' AND code <> 107 ORDER BY code)")),
             QStringLiteral("101 102"));
    QCOMPARE(m_setup.env->prompt.notices.last(), QStringLiteral("자료를 삭제하였습니다."));

    // An invoice of a customer whose management code is no number prints too.
    QTest::mouseClick(w->btnReList, Qt::LeftButton);
    // Back in the work list the delete button is disabled.
    QVERIFY(!w->btnRecDel->isEnabled());
    typeOver(w->htData, QStringLiteral("무코드상회"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QTest::keyClick(w->htData, Qt::Key_F5);
    QCOMPARE(listed(w, FrmTax::colCode), texts({"201", ""}));
    issueTicked({1});
    QTest::mouseClick(w->btnReList, Qt::LeftButton);
    // The issued list shows this customer by its code "11".
    QCOMPARE(w->spList->GetText(FrmTax::colCustomer, 1), QStringLiteral("11"));
    tickRows(w->spList, {1});
    m_setup.target->jobs.clear();
    // An empty action prints with the dialog's current options; the preview is not expected, as in
    // the earlier issues of this test.
    issueWith(
        w, [](FrmTaxOption *) {}, QString());
    QCOMPARE(m_setup.target->jobs.size(), 1);
    QVERIFY(pdfText(m_setup.target->jobs[0].file).contains(QStringLiteral("무코드상회")));
}

void TestTaxInvoice::printedSheet_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("receipt");
    QTest::newRow("plain paper, receipt") << 1 << true;
    QTest::newRow("pre-printed paper, claim") << 0 << false;
}

void TestTaxInvoice::printedSheet()
{
    QFETCH(int, paper);
    QFETCH(bool, receipt);
    MainCloser closer;
    // A seal picture of the business.
    QImage seal(40, 40, QImage::Format_RGB32);
    seal.fill(Qt::red);
    const QString sealFile = m_dir.filePath(QStringLiteral("seal.png"));
    QVERIFY(seal.save(sealFile));
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("세금계산서_공급자도장경로"),
                sealFile);
    FrmTax *w = openList();
    QVERIFY(w);
    // Rows 1 to 3 are sales 101, 102 and 103, whose total is 11915 + 1095.
    tickRows(w->spList, {1, 2, 3});
    issueWith(
        w,
        [&](FrmTaxOption *d) {
            d->cmbPaper->setListIndex(paper);
            // Top and left margins of 10 and 20 are typed in; they move the printout on
            // pre-printed paper only, as checked below.
            typeInto(d->htPosition[0], QStringLiteral("10"));
            typeInto(d->htPosition[1], QStringLiteral("20"));
            QTest::mouseClick(d->optKind[receipt ? 1 : 0], Qt::LeftButton);
            QTest::mouseClick(d->optTDate[2], Qt::LeftButton);
        },
        QStringLiteral("print"));
    QCOMPARE(m_setup.target->jobs.size(), 1);
    const QString file = m_setup.target->jobs[0].file;
    const QString text = pdfText(file);
    // A blank of the form reads as a blank, never as a control character.
    QVERIFY(!text.contains(QChar(1)));
    // Both copies: the lines, the end marker, both parties, the totals.
    QCOMPARE(text.count(QStringLiteral("LPG 20kg")), 4);
    QCOMPARE(text.count(QStringLiteral("이 하 여 백")), 2);
    QCOMPARE(text.count(QStringLiteral("한빛에너지")), 2);
    QCOMPARE(text.count(QStringLiteral("가스마트")), 2);
    QCOMPARE(text.count(QStringLiteral("123-45-67890")), 2);
    QCOMPARE(text.count(QStringLiteral("12월")), 6);
    // 13,010 is supply 11915 plus VAT 1095, once per copy.
    QCOMPARE(text.count(QStringLiteral("13,010₩")), 2);
    QCOMPARE(text.count(receipt ? QStringLiteral("영수") : QStringLiteral("청구")), 2);
    // The form prints on plain paper only.
    QCOMPARE(text.contains(QStringLiteral("보 관 용")), paper == 1);

    const QList<PdfWord> words = ReadPdfWords(file);
    // The customer's business number at row B + 3.3, column 73 of the upper
    // copy: moved by the margins on pre-printed paper only.
    const double dx = paper == 0 ? 20 * 0.03937 : 0;
    const double dy = paper == 0 ? 10 * 0.03937 : 0;
    // Looking for the nearest match to the origin picks the upper copy.
    const PdfWord bizNo = NearestWord(words, QStringLiteral("123-45-67890"), 0, 0);
    // The expected x is 73 / 15 ≈ 4.867, and the expected y is 4.8 / 6 = 0.8, each plus the margin
    // offset.
    QVERIFY(qAbs(bizNo.x - (73 / 15.0 + dx)) < 0.02);
    QVERIFY(qAbs(bizNo.y - (4.8 / 6 + dy)) < 0.1);
    // The supply total 11,915 in the digit boxes: blank count 6, so its five
    // digits stand in boxes 8 to 12.
    const PdfWord lastDigit =
        NearestWord(words, QStringLiteral("5"), (28 + 2.47 * 12) / 15.0 + dx, 14.81 / 6 + dy);
    QVERIFY(qAbs(lastDigit.x - ((28 + 2.47 * 12) / 15.0 + dx)) < 0.03);
}

// The next number worked out from reads that failed is no number: the list
// opened while another workstation holds the database proposes none and says
// so, F7 reads it again (and stops at the busy message while that fails), and
// the invoice gets the number that follows the stored ones.
void TestTaxInvoice::numberBesideAHeldLock()
{
    MainCloser closer;
    // The stored invoice with serial 5, book 1 and issue number 5 is what the next number must
    // follow.
    execElsewhere(m_setup.env->dbFile(),
                  QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, immd) "
                                 "VALUES ('261201000001', 5, 1, 5, 0)"));
    FrmMain *main = FrmMain::instance();
    // The main window is shown and active before the menu runs.
    main->show();
    QApplication::setActiveWindow(main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    settle();
    ScriptedPrompt &prompt = m_setup.env->prompt;
    // The lock is kept in an optional so it can be released and taken again within this test.
    std::optional<HeldLock> lock;
    lock.emplace(m_setup.env->dbFile());
    QVERIFY(lock->held());
    prompt.clear();
    QVERIFY(runMainMenu(QStringLiteral("mnuTax")));
    FrmTax *w = FrmTax::instance();
    // Opening while the lock is held shows the busy message exactly once.
    QCOMPARE(prompt.texts(), QStringList{BusyDatabaseText()});
    auto numbers = [w] {
        return QStringList{w->htSerial[0]->Text(), w->htSerial[1]->Text(), w->htSerial[2]->Text()};
    };
    // While the lock is held, no number is proposed, and the serial box shows the placeholder
    // "미확인" instead.
    QCOMPARE(numbers(), (QStringList{QString(), QString(), QString()}));
    QCOMPARE(w->htSerial[0]->placeholderText(), QStringLiteral("미확인"));
    lock.reset();
    settle();

    w->htDate->setText1(QStringLiteral("2026-12-01"));
    w->htDate->setText2(QStringLiteral("2026-12-31"));
    typeOver(w->htData, QStringLiteral("가스마트"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QTest::keyClick(w->htData, Qt::Key_F5);
    tickRows(w->spList, {1, 2});
    auto issue = [&](bool &shown) {
        issueWith(
            w,
            [&](FrmTaxOption *d) {
                shown = true;
                if (!d->chkShow->isChecked())
                    QTest::mouseClick(d->chkShow, Qt::LeftButton);
            },
            QString());
    };
    // Still held: the number is read again at F7, which stops there.
    settle();
    // The lock is taken again only after the list is made, so only F7's reading of the number
    // meets it.
    lock.emplace(m_setup.env->dbFile());
    QVERIFY(lock->held());
    prompt.clear();
    bool shown = false;
    issue(shown);
    // The dialog never opens while the number cannot be read.
    QVERIFY(!shown);
    QCOMPARE(prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(numbers(), (QStringList{QString(), QString(), QString()}));
    lock.reset();
    settle();

    prompt.clear();
    issue(shown);
    QVERIFY(shown);
    QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.texts().join(u'|')));
    // With the lock gone, the invoice gets 6/1/6, right after the stored 5/1/5, and 7 is proposed
    // next.
    QCOMPARE(dbText(QStringLiteral("SELECT taxsn || ' ' || bookno || ' ' || issueno FROM "
                                   "taxlist_m WHERE code <> '261201000001'")),
             QStringLiteral("6 1 6"));
    QCOMPARE(numbers(), (texts({"000007", "001", "007"})));
    // Once a number has been read, the placeholder is cleared.
    QVERIFY(w->htSerial[0]->placeholderText().isEmpty());
}

// "재발행" switched while the other list cannot be read: the window stays in
// the mode whose rows it shows, so F4 never takes a sale for an invoice and
// F7 never issues an invoice's lines again as new.
void TestTaxInvoice::listModeBesideAHeldLock_data()
{
    QTest::addColumn<bool>("fromIssued");
    QTest::newRow("work list, into the issued list") << false;
    QTest::newRow("issued list, back to the work list") << true;
}

void TestTaxInvoice::listModeBesideAHeldLock()
{
    QFETCH(bool, fromIssued);
    MainCloser closer;
    FrmTax *w = openList();
    QVERIFY(w);
    if (fromIssued) {
        // For the issued-list row, one invoice is issued first so that the issued list has rows to
        // show.
        tickRows(w->spList, {1});
        issueWith(
            w,
            [](FrmTaxOption *d) {
                if (!d->chkShow->isChecked())
                    QTest::mouseClick(d->chkShow, Qt::LeftButton);
            },
            QString());
        QTest::mouseClick(w->btnReList, Qt::LeftButton);
    }
    const QStringList rows = listed(w, FrmTax::colCode);
    ScriptedPrompt &prompt = m_setup.env->prompt;
    prompt.clear();
    {
        // The lock lives only inside this block, so it is released right after the mode switch
        // fails.
        HeldLock lock(m_setup.env->dbFile());
        QVERIFY(lock.held());
        QTest::mouseClick(w->btnReList, Qt::LeftButton);
    }
    QCOMPARE(prompt.texts(), QStringList{BusyDatabaseText()});
    // Both the rows and the mode controls stay as they were before the failed switch.
    QCOMPARE(listed(w, FrmTax::colCode), rows);
    QCOMPARE(w->btnReList->isChecked(), fromIssued);
    QCOMPARE(w->btnRecDel->isEnabled(), fromIssued);
    QCOMPARE(w->htSerial[0]->isEnabled(), !fromIssued);
    QCOMPARE(w->lblDate->text(),
             fromIssued ? QStringLiteral("발행일자") : QStringLiteral("거래일자"));
}

// Issuing and deleting invoices beside a held lock: the busy message once,
// nothing written, also when the lock goes while the box is open.
void TestTaxInvoice::writesBesideAHeldLock_data()
{
    QTest::addColumn<QString>("action"); // "issue" or "delete"
    QTest::addColumn<bool>("release");
    QTest::newRow("issue") << "issue" << false;
    QTest::newRow("issue, released meanwhile") << "issue" << true;
    QTest::newRow("delete of two invoices") << "delete" << false;
    QTest::newRow("delete of two invoices, released meanwhile") << "delete" << true;
}

void TestTaxInvoice::writesBesideAHeldLock()
{
    QFETCH(QString, action);
    QFETCH(bool, release);
    MainCloser closer;
    FrmTax *w = openList();
    QVERIFY(w);
    bool shown = false;
    auto issueTicked = [&](const QList<int> &rows) {
        tickRows(w->spList, rows);
        issueWith(
            w,
            [&](FrmTaxOption *d) {
                shown = true;
                if (!d->chkShow->isChecked())
                    QTest::mouseClick(d->chkShow, Qt::LeftButton);
            },
            QString());
    };
    // For delete, two invoices are issued and rows 1 and 4 of the issued list, one line of each,
    // are ticked.
    const bool del = action == QLatin1String("delete");
    if (del) {
        issueTicked({1, 2});
        issueTicked({1});
        QTest::mouseClick(w->btnReList, Qt::LeftButton);
        tickRows(w->spList, {1, 4});
    } else {
        tickRows(w->spList, {1, 2});
    }
    // Snapshots of invoice codes and sale marks; both must be unchanged after the failed write.
    const QString stored = dbText(QStringLiteral("SELECT group_concat(code) FROM taxlist_m"));
    const QString marked = dbText(QStringLiteral("SELECT group_concat(taxlist) FROM sale"));
    ScriptedPrompt &prompt = m_setup.env->prompt;
    prompt.clear();
    shown = false;
    {
        std::optional<HeldLock> lock;
        lock.emplace(m_setup.env->dbFile());
        QVERIFY(lock->held());
        // In the release rows the lock is dropped from within the message handler, so it is
        // already gone while the busy box is open.
        if (release)
            prompt.onMessage = [&](const PromptRequest &) { lock.reset(); };
        if (del)
            QTest::keyClick(w->spList, Qt::Key_F4);
        else
            issueTicked({});
        // The handler is cleared before the block ends, because it captures the lock, which is
        // destroyed at the end of the block.
        prompt.onMessage = nullptr;
    }
    QCOMPARE(prompt.texts(), QStringList{BusyDatabaseText()});
    // The issue dialog is never opened.
    QVERIFY(!shown);
    QCOMPARE(dbText(QStringLiteral("SELECT group_concat(code) FROM taxlist_m")), stored);
    QCOMPARE(dbText(QStringLiteral("SELECT group_concat(taxlist) FROM sale")), marked);
}

// "거래금액0제외" leaves out sums that are zero, also when the amounts have
// decimals: 0.10 + 0.20 - 0.30 is summed exactly.
void TestTaxInvoice::zeroSumsLeftOut_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<int>("rows"); // grid rows, the total row included
    // With the filter, the summary's zero sum leaves no rows at all, not even a total row.
    QTest::newRow("summary, zero left out") << 0 << true << 0;
    // Without the filter, the summary gives one line and the total row.
    QTest::newRow("summary") << 0 << false << 2;
    // Each detail line is nonzero, so three sales and the total row make four rows.
    QTest::newRow("detail, zero left out") << 1 << true << 4;
}

void TestTaxInvoice::zeroSumsLeftOut()
{
    QFETCH(int, view);
    QFETCH(bool, zero);
    QFETCH(int, rows);
    // Amounts are shown with two decimals, which the 0.10, 0.20 and -0.30 sales need.
    g_lAmountDecimals = 2;
    execEachElsewhere(
        m_setup.env->dbFile(),
        QStringLiteral(
            "INSERT INTO custom (code, mcode, company, hstyle, iselect, f_struct) VALUES "
            "(12, 'C012', '소수상회', 0, 2, 1);"
            "INSERT INTO sale (code, sdate, f_custom, f_progas, icount, tcost) VALUES "
            "(301, '2026-12-10', 12, 5, 1, 0.10), (302, '2026-12-10', 12, 5, 1, 0.20), "
            "(303, '2026-12-11', 12, 5, -1, -0.30)"));
    MainCloser closer;
    FrmTax *w = openList(QStringLiteral("소수상회"));
    QVERIFY(w);
    if (w->chkExceptionZero->isChecked() != zero)
        QTest::mouseClick(w->chkExceptionZero, Qt::LeftButton);
    QTest::mouseClick(w->optValue[view], Qt::LeftButton);
    QCOMPARE(w->spList->MaxRows(), rows);
    // The total row's amount must equal a default-constructed Money: 0.10 + 0.20 − 0.30 summed
    // exactly.
    if (rows > 0)
        QCOMPARE(Money::fromText(w->spList->GetText(FrmTax::colAmount, rows)), Money());
}

// Generates main, which creates the application and runs every private slot with init and cleanup
// around each one.
QTEST_MAIN(TestTaxInvoice)
#include "tst_taxinvoice.moc"
