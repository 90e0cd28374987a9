// Free-form tax invoices as the office types them: opened from the menu, a
// customer looked up, lines typed with products, free text, dates, quantities
// and prices, the panels against what is stored, the issue that hands the
// invoice to the tax-invoice work list and its print, the refusals, and the
// list of saved invoices with its delete.
#include "InvoiceFixture.h"

#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "invoices/FrmTax.h"
#include "invoices/FrmTaxOption.h"
#include "invoices/FrmTaxTemp.h"
#include "invoices/modTaxInvoice.h"
#include "shell/ShellHooks.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>

namespace
{
using C = FrmTaxTemp;

// The product list as it answers a sale lookup: name, unit, sale price and
// tax kind of the one product of that name.
QString productLookup(const SearchMasterRequest &r)
{
    // Only a name that matches exactly one product above code 2 counts. When none or several
    // match, SearchResult is left untouched and the empty name tells the window that nothing was
    // found.
    Recordset rs;
    if (OpenRecordset(rs,
                      QStringLiteral("SELECT code, sname, isize, iea, outcost, staxlist FROM "
                                     "progas WHERE code > 2 AND sname = ?"),
                      {r.text})
            .value() != 1)
        return QString();
    // The shown name joins sname and isize with a space. A product with an empty isize, such as
    // 안전점검, therefore keeps a trailing space, and later expectations include it.
    SearchResult.SelProdName =
        rs.Text(QStringLiteral("sname")) + QLatin1Char(' ') + rs.Text(QStringLiteral("isize"));
    SearchResult.SelProdUnit = rs.Text(QStringLiteral("iea"));
    SearchResult.SelProdCode = rs.Fields(QStringLiteral("code")).toLongLong();
    SearchResult.SelProdPrice = rs.Number(QStringLiteral("outcost"));
    SearchResult.SelProdTax = rs.Fields(QStringLiteral("staxlist")).toInt();
    // The other fields reach the window through the global SearchResult, not through the return
    // value.
    return SearchResult.SelProdName;
}
} // namespace

// Each test opens the free-form invoice window from the main menu on a fresh database and drives
// it with keys and clicks. It then checks grid cells, the three total panels, the prompts and the
// stored rows.
class TestFreeForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lineAmounts_data();
    void lineAmounts();
    void typedLines();
    void customerChange();
    void issue_data();
    void issue();
    void refusals_data();
    void refusals();
    void savedListAndDelete();
    void longNumbersShownWhole();

private:
    FrmTaxTemp *openWindow(const QString &customer = QStringLiteral("가스마트"));
    void typeCell(FrmTaxTemp *w, int col, int row, const QString &text);
    // An item typed on the entry row, then quantity and price when given.
    void typeLine(FrmTaxTemp *w, const QString &item, const QString &qty = QString(),
                  const QString &price = QString());
    // Grid rows and columns are 1-based, so column() reads rows 1 to MaxRows, including the entry
    // row.
    QString cellText(FrmTaxTemp *w, int col, int row) { return w->spList->GetText(col, row); }
    QStringList column(FrmTaxTemp *w, int col)
    {
        QStringList out;
        for (int r = 1; r <= w->spList->MaxRows(); ++r)
            out << w->spList->GetText(col, r);
        return out;
    }
    QStringList panels(FrmTaxTemp *w)
    {
        // Panels 0, 1 and 2 hold supply, tax and total, with thousands separators.
        return {w->pnlCost[0]->text(), w->pnlCost[1]->text(), w->pnlCost[2]->text()};
    }

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FakePrinterService> m_printers;
    std::unique_ptr<CapturePrintTarget> m_target;
    // This directory holds the capture target's PDF files; each test function and data row gets
    // its own file name.
    QTemporaryDir m_dir;
};

void TestFreeForm::initTestCase()
{
    InstallFontSubstitutions();
}

// init runs before every test function and data row, so each one starts from the same fixture
// rows, lookups, settings and printers.
void TestFreeForm::init()
{
    m_env = std::make_unique<TestEnv>();
    loadTradeFixture(*m_env, kInvoiceRows);
    installFakeLookups();
    // Typed item names resolve through productLookup against the fixture's progas rows.
    SetSearchMasterHandler(SearchProduct, productLookup);
    InstallShellHooks();
    // Both globals are set on every run, so the amount expectations do not depend on what an
    // earlier test left behind.
    g_iVatMath = 0;
    g_lAmountDecimals = 0;
    m_printers = std::make_unique<FakePrinterService>(QStringList{QStringLiteral("Invoice Dot")},
                                                      QStringLiteral("Invoice Dot"));
    // The file name joins the function and the data tag, so the issue rows do not share a job
    // file.
    m_target = std::make_unique<CapturePrintTarget>(
        m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                       QString::fromUtf8(QTest::currentDataTag())));
}

// Teardown closes the window first, then any open print document and the fake lookups, and then
// frees the target, the printers and the environment in reverse order of creation.
void TestFreeForm::cleanup()
{
    closeMainQuietly();
    Printer().KillDoc();
    removeFakeLookups();
    m_target.reset();
    m_printers.reset();
    m_env.reset();
}

// Returns null when the menu item does not run; callers check this with QVERIFY. An empty customer
// leaves the window with no customer chosen.
FrmTaxTemp *TestFreeForm::openWindow(const QString &customer)
{
    if (!runMainMenu(QStringLiteral("mnuTaxTemp")))
        return nullptr;
    FrmTaxTemp *w = FrmTaxTemp::instance();
    if (!customer.isEmpty()) {
        typeOver(w->htData, customer);
        QTest::keyClick(w->htData, Qt::Key_Return);
    }
    return w;
}

// The cell must be in edit mode once it is active, or the keys would not reach an editor. Empty
// text cannot be typed, so the editor's content is selected and deleted instead. Return then
// commits the cell, as the user's Enter does.
void TestFreeForm::typeCell(FrmTaxTemp *w, int col, int row, const QString &text)
{
    w->spList->setFocus();
    w->spList->SetActiveCell(col, row);
    QVERIFY(w->spList->EditMode());
    if (text.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
    }
    typeHere(text);
    key(Qt::Key_Return);
}

void TestFreeForm::typeLine(FrmTaxTemp *w, const QString &item, const QString &qty,
                            const QString &price)
{
    // The last row is the entry row. The item turns it into a line, and the quantity and price
    // then go on that same row number.
    const int row = w->spList->MaxRows();
    typeCell(w, C::colItem, row, item);
    if (!qty.isEmpty())
        typeCell(w, C::colQty, row, qty);
    if (!price.isEmpty())
        typeCell(w, C::colPrice, row, price);
}

// With tax included, the supply is total / 1.1 rounded to tens by roundMode (0 cut, 1 half, 2 up),
// and the tax is the rest. So 12,345 gives 11,222.7, which becomes 11,220 and 1,125, or 11,230 and
// 1,115 when rounding up. With tax excluded, the total is the supply, the tax is a tenth kept to
// one decimal, and the price is their sum.
void TestFreeForm::lineAmounts_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("taxable");
    QTest::addColumn<bool>("excluded");
    QTest::addColumn<int>("roundMode");
    QTest::addColumn<QString>("expected"); // price/amount/tax
    QTest::newRow("included") << "11000" << true << false << 0 << "11000/10000/1000";
    QTest::newRow("included, cut") << "12345" << true << false << 0 << "12345/11220/1125";
    QTest::newRow("included, half") << "12345" << true << false << 1 << "12345/11220/1125";
    QTest::newRow("included, up") << "12345" << true << false << 2 << "12345/11230/1115";
    QTest::newRow("exempt") << "12345" << false << false << 0 << "12345/12345/0";
    QTest::newRow("exempt, excluded") << "12345" << false << true << 0 << "12345/12345/0";
    QTest::newRow("excluded keeps the tenth")
        << "12345" << true << true << 2 << "13579.5/12345/1234.5";
    // A negative total follows the same rule: -1,005 gives tax -100.5 and price -1,105.5.
    QTest::newRow("negative excluded") << "-1005" << true << true << 0 << "-1105.5/-1005/-100.5";
}

void TestFreeForm::lineAmounts()
{
    QFETCH(QString, total);
    QFETCH(bool, taxable);
    QFETCH(bool, excluded);
    QFETCH(int, roundMode);
    QFETCH(QString, expected);
    const TaxLineAmounts a = FreeLineAmounts(Money::fromText(total), taxable, excluded, roundMode);
    QCOMPARE(PlainNumber(a.price) + u'/' + PlainNumber(a.amount) + u'/' + PlainNumber(a.tax),
             expected);
}

void TestFreeForm::typedLines()
{
    MainCloser closer;
    // Before a customer is chosen no item is taken.
    FrmTaxTemp *w = openWindow(QString());
    QVERIFY(w);
    QCOMPARE(w->spList->MaxRows(), 1);
    // The entry row starts with the date that the test environment treats as today.
    QCOMPARE(cellText(w, C::colDate, 1), QStringLiteral("2026-12-14"));
    typeCell(w, C::colItem, 1, QStringLiteral("LPG"));
    // The refused item is cleared, and focus moves to the customer box so that a customer is
    // picked first.
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("거래처를 먼저 선택하여 주십시요.   "));
    QCOMPARE(cellText(w, C::colItem, 1), QString());
    QCOMPARE(QApplication::focusWidget(), w->htData);

    typeOver(w->htData, QStringLiteral("가스마트"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(w->pnlCode->text(), QStringLiteral("C010"));
    // Choosing a customer shows its management code and puts the cursor on the item cell.
    QCOMPARE(w->spList->ActiveCol(), int(C::colItem));

    // Unit, quantity or price on the entry row: the product comes first.
    for (int col : {int(C::colUnit), int(C::colQty), int(C::colPrice)}) {
        m_env->prompt.clear();
        typeCell(w, col, 1, QStringLiteral("7"));
        // Each refusal clears the cell and sends the cursor back to the item cell of the entry
        // row.
        QCOMPARE(m_env->prompt.lastText(), QStringLiteral("상품을 먼저 입력하여 주십시요.   "));
        QCOMPARE(cellText(w, col, 1), QString());
        QCOMPARE(w->spList->ActiveCol(), int(C::colItem));
        QCOMPARE(w->spList->ActiveRow(), 1);
    }

    // A date typed short on the entry row is completed; the next entry row
    // carries it.
    typeCell(w, C::colDate, 1, QStringLiteral("5"));
    QCOMPARE(cellText(w, C::colDate, 1), QStringLiteral("2026-12-05"));
    // A product: its unit, sale price, quantity 1 and a new entry row.
    typeLine(w, QStringLiteral("LPG"));
    QCOMPARE(cellText(w, C::colItem, 1), QStringLiteral("LPG 20kg"));
    QCOMPARE(cellText(w, C::colUnit, 1), QStringLiteral("통"));
    QCOMPARE(cellText(w, C::colPrice, 1), QStringLiteral("20000"));
    QCOMPARE(cellText(w, C::colQty, 1), QStringLiteral("1"));
    QCOMPARE(w->spList->MaxRows(), 2);
    QCOMPARE(cellText(w, C::colDate, 2), QStringLiteral("2026-12-05"));
    // 20,000 with tax included and amounts cut: 20,000 / 1.1 = 18,181.8, cut to 18,180, which
    // leaves 1,820 of tax.
    QCOMPARE(panels(w), texts({"18,180", "1,820", "20,000"}));

    // Quantity 0 becomes 1; a price moves the cursor to the next item.
    typeCell(w, C::colQty, 1, QStringLiteral("0"));
    QCOMPARE(cellText(w, C::colQty, 1), QStringLiteral("1"));
    typeCell(w, C::colQty, 1, QStringLiteral("3"));
    // Three at 4,115 makes the 12,345 line total that is split below.
    typeCell(w, C::colPrice, 1, QStringLiteral("4115"));
    QCOMPARE(w->spList->ActiveCol(), int(C::colItem));
    QCOMPARE(w->spList->ActiveRow(), 2);
    // 12,345 won, taxable, cut: 11,220 and 1,125.
    QCOMPARE(cellText(w, C::colSupply, 1), QStringLiteral("11220"));
    QCOMPARE(cellText(w, C::colVat, 1), QStringLiteral("1125"));

    // An exempt product and a line of free text are supply only.
    typeLine(w, QStringLiteral("안전점검"));
    QCOMPARE(cellText(w, C::colTaxKind, 2), QStringLiteral("0"));
    typeLine(w, QStringLiteral("운반비"), QStringLiteral("2"), QStringLiteral("500"));
    QCOMPARE(cellText(w, C::colItem, 3), QStringLiteral("운반비"));
    QCOMPARE(cellText(w, C::colTaxKind, 3), QString());
    // Free text has no tax kind and counts as supply only: 2 × 500 = 1,000, with tax 0.
    QCOMPARE(cellText(w, C::colSupply, 3), QStringLiteral("1000"));
    QCOMPARE(cellText(w, C::colVat, 3), QString::number(0));
    // Supply is 11,220 + 1,005 + 1,000 = 13,225, tax is 1,125 and the total is 14,350.
    QCOMPARE(panels(w), texts({"13,225", "1,125", "14,350"}));

    // An emptied price is 0; a date that is no date brings the old one back.
    typeCell(w, C::colPrice, 2, QString());
    QCOMPARE(cellText(w, C::colPrice, 2), QStringLiteral("0"));
    // The emptied price zeroes the exempt line's supply, which takes 1,005 off the later totals:
    // 12,220 and 13,345.
    QCOMPARE(cellText(w, C::colSupply, 2), QStringLiteral("0"));
    typeCell(w, C::colDate, 2, QStringLiteral("13-45"));
    // "13-45" is not a date, so the cell goes back to 2026-12-05.
    QCOMPARE(cellText(w, C::colDate, 2), QStringLiteral("2026-12-05"));
    // Enter on an empty item cell looks up nothing and stays.
    m_env->prompt.clear();
    w->spList->SetActiveCell(C::colItem, 4);
    key(Qt::Key_Return);
    QCOMPARE(w->spList->ActiveCol(), int(C::colItem));
    // Enter on an empty item cell adds no row and leaves the cursor where it was, so the grid
    // still has three lines and the entry row.
    QCOMPARE(w->spList->ActiveRow(), 4);
    QCOMPARE(w->spList->MaxRows(), 4);

    // A header sort keeps the entry row last and loses no line.
    w->spList->SetEditMode(false);
    // Edit mode is ended first so that the click reaches the header. The header section index is
    // the 1-based column minus one, and 5 pixels in lands the click on the item column.
    QTest::mouseClick(
        w->spList->horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(w->spList->horizontalHeader()->sectionViewportPosition(C::colItem - 1) + 5, 5));
    QCOMPARE(w->spList->MaxRows(), 4);
    QCOMPARE(cellText(w, C::colItem, 4), QString());
    // The test does not fix the sort order, so the three lines are compared after sorting.
    QStringList items = column(w, C::colItem).mid(0, 3);
    items.sort();
    QCOMPARE(items, texts({"LPG 20kg", "안전점검 ", "운반비"}));
    QCOMPARE(panels(w), texts({"12,220", "1,125", "13,345"}));

    // F4 removes a line, never the entry row.
    w->spList->SetActiveCell(C::colUnit, 4);
    // F4 on the entry row changes nothing, so the row count stays at 4.
    key(Qt::Key_F4);
    QCOMPARE(w->spList->MaxRows(), 4);
    // indexOf is 0-based and grid rows are 1-based, hence the + 1.
    const int lpg = column(w, C::colItem).indexOf(QStringLiteral("LPG 20kg")) + 1;
    w->spList->SetActiveCell(C::colUnit, lpg);
    key(Qt::Key_F4);
    QCOMPARE(w->spList->MaxRows(), 3);
    // With LPG gone, only 운반비 (1,000) and 안전점검 (now 0) remain. Typing lines has stored no invoice.
    QCOMPARE(panels(w), texts({"1,000", "0", "1,000"}));
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 0L);
}

void TestFreeForm::customerChange()
{
    MainCloser closer;
    FrmTaxTemp *w = openWindow();
    QVERIFY(w);
    // A window of fixed size in the main window's frame.
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(frame);
    // The frame offers neither a minimize nor a maximize button.
    QVERIFY(
        !(frame->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    typeLine(w, QStringLiteral("LPG"));
    // Enter on the same customer, a name that finds nobody, or typing in the
    // box keeps the lines; only another customer starts again.
    typeOver(w->htData, QStringLiteral("가스마트"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(w->spList->MaxRows(), 2);
    typeOver(w->htData, QStringLiteral("없는상회"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(w->spList->MaxRows(), 2);
    // The failed lookup keeps the chosen customer: code 10 stays in the box's Tag and C010 stays
    // on the panel.
    QCOMPARE(w->htData->Tag(), QStringLiteral("10"));
    QCOMPARE(w->pnlCode->text(), QStringLiteral("C010"));
    typeOver(w->htData, QStringLiteral("무코드상회"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    // Another customer drops the lines back to the bare entry row and zeroes the panels. Its code
    // "A-1" is shown as stored, though it is not a number.
    QCOMPARE(w->spList->MaxRows(), 1);
    QCOMPARE(w->pnlCode->text(), QStringLiteral("A-1"));
    QCOMPARE(panels(w), texts({"0", "0", "0"}));
}

// Both rows type 3 × 4,115 of LPG and one 안전점검 at 1,005. With tax included: supply 11,220 + 1,005
// = 12,225, tax 1,125 and total 13,350. With tax excluded: supply 12,345 + 1,005 = 13,350, tax
// 1,234.5 shown as 1,235, and total 13,579.5 + 1,005 = 14,584.5 shown as 14,585. The stored lines
// keep the half won.
void TestFreeForm::issue_data()
{
    QTest::addColumn<int>("vatOption");
    QTest::addColumn<QString>("lines");  // price/amount/tax per line
    QTest::addColumn<QString>("header"); // taxtype blank issuedate recved ccode immd
    QTest::addColumn<QStringList>("panels");
    QTest::newRow("included") << 0 << "12345/11220/1125 1005/1005/0"
                              << "1 6 2026-12-10 0 C010 1" << texts({"12,225", "1,125", "13,350"});
    QTest::newRow("excluded") << 1 << "13579.5/12345/1234.5 1005/1005/0"
                              << "1 6 2026-12-10 0 C010 1" << texts({"13,350", "1,235", "14,585"});
}

void TestFreeForm::issue()
{
    QFETCH(int, vatOption);
    QFETCH(QString, lines);
    QFETCH(QString, header);
    QFETCH(QStringList, panels);
    MainCloser closer;
    FrmTaxTemp *w = openWindow();
    QVERIFY(w);
    typeLine(w, QStringLiteral("LPG"), QStringLiteral("3"), QStringLiteral("4115"));
    typeLine(w, QStringLiteral("안전점검"));
    // optTax is chosen by index, as the data rows use it: 0 for tax included, 1 for tax excluded.
    QTest::mouseClick(w->optTax[vatOption], Qt::LeftButton);
    QTest::mouseClick(w->optKind[0], Qt::LeftButton);
    typeInto(w->htBigo, QStringLiteral("현장 납품"));
    // The issue date is set directly. It is stored as issuedate and becomes the start of the work
    // list's period.
    w->htPDate->setText(QStringLiteral("2026-12-10"));
    QCOMPARE(this->panels(w), panels);

    // F7 issues the invoice: it writes taxlist_m and taxlist_d and opens the work list.
    key(Qt::Key_F7);
    // Stored numbers come back as text with a trailing ".0". The replacements strip it from each
    // value so the text matches the data row.
    QCOMPARE(dbText(QStringLiteral("SELECT group_concat(price || '/' || amount || '/' || tax, ' ') "
                                   "FROM (SELECT * FROM taxlist_d ORDER BY seq)"))
                 .replace(QStringLiteral(".0/"), QStringLiteral("/"))
                 .replace(QStringLiteral(".0 "), QStringLiteral(" "))
                 .remove(QRegularExpression(QStringLiteral("\\.0$"))),
             lines);
    QCOMPARE(dbText(QStringLiteral("SELECT taxtype || ' ' || blank || ' ' || issuedate || ' ' || "
                                   "recved || ' ' || ccode || ' ' || immd FROM taxlist_m")),
             header);
    // taxsn, bookno and issueno join to "111" (serial 1, book 1, issue 1), and the typed note is
    // stored as bigo.
    QCOMPARE(dbText(QStringLiteral("SELECT code || ' ' || taxsn || bookno || issueno || ' ' || "
                                   "issfdate || ' ' || bigo FROM taxlist_m")),
             QStringLiteral("261214000001 111 2026-12-10 현장 납품"));
    // Lines keep the entry row's date, 2026-12-14, not the issue date, and quantities are stored
    // as reals.
    QCOMPARE(dbText(QStringLiteral("SELECT group_concat(seq || dealdate || pname || unit || qnt) "
                                   "FROM taxlist_d")),
             QStringLiteral("12026-12-14LPG 20kg통3.0,22026-12-14안전점검 회1.0"));
    // A free-form invoice marks no sale. Sale 107 is left out because the fixture already gave it
    // a tax-invoice number.
    QCOMPARE(
        CountRows(QStringLiteral("sale"), QStringLiteral("taxlist <> '' AND code <> 107")).value(),
        0L);
    // A new invoice is waiting, with the next number.
    QCOMPARE(w->spList->MaxRows(), 1);
    QCOMPARE(w->htData->Text(), QString());
    // The serial box moves on to the next number.
    QCOMPARE(w->htSerial[0]->Text(), QStringLiteral("000002"));

    // The work list shows the saved invoice in its free-form state.
    QVERIFY(FrmTax::exists());
    FrmTax *tax = FrmTax::instance();
    QCOMPARE(tax->windowTitle(), QStringLiteral("세금게산서 임의발행"));
    // The work list's flag matches the immd 1 stored with the invoice. The list toggle is pressed
    // and locked, and the period starts on the issue date.
    QCOMPARE(tax->g_immValue, 1);
    QVERIFY(tax->btnReList->isChecked() && !tax->btnReList->isEnabled());
    QCOMPARE(tax->htData->Text(), QStringLiteral("가스마트"));
    QCOMPARE(tax->lblDate->text(), QStringLiteral("발행기간"));
    QCOMPARE(tax->htDate->Text1(), QStringLiteral("2026-12-10"));
    QStringList items;
    for (int r = 1; r <= tax->spList->MaxRows(); ++r)
        items << tax->spList->GetText(FrmTax::colItem, r);
    QCOMPARE(items.mid(0, 2), texts({"LPG 20kg", "안전점검 "}));
    // Printing is checked only for the tax-included row.
    if (vatOption == 1)
        return;

    // Printed from there through the issue dialog.
    tickRows(tax->spList, {1, 2});
    QObject context;
    // The handler is registered before F7 because the dialog is modal and would block the test.
    // For the same reason, the preview handler is registered before the print click. If the dialog
    // is still open after printing, Cancel ends its modal loop.
    onModal<FrmTaxOption>(&context, [&](FrmTaxOption *d) {
        QVERIFY(showActive(d));
        onModal<FrmPrintPreview>(
            &context, [](FrmPrintPreview *p) { QTest::mouseClick(p->btnPrint, Qt::LeftButton); });
        QTest::mouseClick(d->btnPrint, Qt::LeftButton);
        if (d->isVisible())
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    QTest::keyClick(tax->spList, Qt::Key_F7);
    // Exactly one job reaches the capture target, and its PDF text must show both the product and
    // the customer.
    QCOMPARE(m_target->jobs.size(), 1);
    const QString text = pdfText(m_target->jobs[0].file);
    QVERIFY2(text.contains(QStringLiteral("LPG 20kg")) && text.contains(QStringLiteral("가스마트")),
             qPrintable(text));
}

// Each row sets up one reason to refuse and names the expected message and the serial box
// afterwards. Only the taken number moves the serial on, to 000002.
void TestFreeForm::refusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("serial"); // the serial box afterwards
    QTest::newRow("no line") << "none"
                             << "품목을 입력하여 주십시요.   "
                             << "000001";
    QTest::newRow("six lines") << "six" << QString(kFiveLinesText) << "000001";
    QTest::newRow("letter as book") << "book" << QString(kSerialNotNumberText) << "000001";
    QTest::newRow("number taken")
        << "taken"
        << "같은 일련번호, 권번호, 호번호가 있습니다.   \r\n\r\n위 번호를 재설정 하겠습니다."
        << "000002";
}

void TestFreeForm::refusals()
{
    QFETCH(QString, what);
    QFETCH(QString, message);
    QFETCH(QString, serial);
    MainCloser closer;
    FrmTaxTemp *w = openWindow();
    QVERIFY(w);
    // "six" types six LPG lines, "book" and "taken" type one, and "none" types none.
    if (what != QLatin1String("none"))
        for (int i = 0; i < (what == QLatin1String("six") ? 6 : 1); ++i)
            typeLine(w, QStringLiteral("LPG"));
    if (what == QLatin1String("book"))
        typeInto(w->htSerial[1], QStringLiteral("a"));
    // An invoice with serial 1, book 1 and issue 1 is written through a second connection to the
    // database file.
    if (what == QLatin1String("taken"))
        execElsewhere(m_env->dbFile(),
                      QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, immd) "
                                     "VALUES ('261201000001', 1, 1, 1, 1)"));
    // This is counted after the setup insert, so the check is that a refused click adds nothing.
    const qint64 before = CountRows(QStringLiteral("taxlist_m")).value();
    // Both the issue and the save without printing refuse.
    for (QPushButton *button : {w->btnPrint, w->btnRePrint}) {
        m_env->prompt.clear();
        // The boxes are reset to the taken number on each pass, because the previous refusal moved
        // the serial on.
        if (what == QLatin1String("taken"))
            for (int i = 0; i < 3; ++i)
                w->htSerial[i]->setText(i == 0 ? QStringLiteral("000001") : QStringLiteral("001"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_env->prompt.lastText(), message);
        // A refusal stores no invoice or line and does not open the work list.
        QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), before);
        QCOMPARE(CountRows(QStringLiteral("taxlist_d")).value(), 0L);
        QVERIFY(!FrmTax::exists());
        QCOMPARE(w->htSerial[0]->Text(), serial);
    }
    if (what == QLatin1String("book"))
        QCOMPARE(QApplication::focusWidget(), w->htSerial[1]);
    if (what == QLatin1String("none")) {
        QWidget *focus = QApplication::focusWidget();
        // With no line, focus goes back to the grid or its cell editor, on the item column.
        QVERIFY(focus == w->spList || w->spList->isAncestorOf(focus));
        QCOMPARE(w->spList->ActiveCol(), int(C::colItem));
    }
}

void TestFreeForm::savedListAndDelete()
{
    MainCloser closer;
    FrmTaxTemp *w = openWindow();
    QVERIFY(w);
    // Two invoices saved without printing; the first has a line of quantity 0.
    typeLine(w, QStringLiteral("LPG"));
    typeLine(w, QStringLiteral("운반비"), QStringLiteral("1"), QStringLiteral("500"));
    // btnRePrint saves without printing: the invoice is stored, no work list opens, and the serial
    // moves on.
    QTest::mouseClick(w->btnRePrint, Qt::LeftButton);
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 1L);
    QVERIFY(!FrmTax::exists());
    QCOMPARE(w->htSerial[0]->Text(), QStringLiteral("000002"));
    // The customer is chosen again for the second invoice.
    typeOver(w->htData, QStringLiteral("가스마트"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    typeLine(w, QStringLiteral("안전점검"));
    QTest::mouseClick(w->btnRePrint, Qt::LeftButton);
    // Ordered by code, the first invoice (with taxable LPG) has taxtype 1, and the second (only
    // the exempt 안전점검) has 0.
    QCOMPARE(dbText(QStringLiteral("SELECT group_concat(taxtype, ' ') FROM (SELECT taxtype FROM "
                                   "taxlist_m ORDER BY code)")),
             QStringLiteral("1 0"));
    execElsewhere(m_env->dbFile(), QStringLiteral("UPDATE taxlist_d SET qnt = 0 WHERE seq = 2 AND "
                                                  "code = '261214000001'"));

    // The list of the customer's saved invoices of the period.
    typeOver(w->htData, QStringLiteral("가스마트"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QTest::mouseClick(w->btnReList, Qt::LeftButton);
    // List mode shows the period and the query button and locks the entry controls.
    QVERIFY(w->htDate->isVisible() && w->btnQuery->isEnabled());
    QVERIFY(!w->btnNew->isEnabled() && !w->btnRePrint->isEnabled() && !w->optTax[0]->isEnabled());
    QCOMPARE(column(w, C::colItem), texts({"LPG 20kg", "운반비", "안전점검 "}));
    QCOMPARE(column(w, C::colSerial), texts({"000001", "000001", "000002"}));
    // The line with quantity 0 shows both its quantity and its price blank.
    QCOMPARE(column(w, C::colQty), texts({"1", "", "1"}));
    QCOMPARE(column(w, C::colPrice), texts({"20000", "", "1005"}));
    // Supply is 18,180 + 500 + 1,005 = 19,685, tax is 1,820 and the total is 21,505. 운반비 keeps its
    // supply of 500 though its quantity is now 0.
    QCOMPARE(panels(w), texts({"19,685", "1,820", "21,505"}));
    // Another customer lists that customer's invoices: none.
    typeOver(w->htData, QStringLiteral("무코드상회"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    // In list mode, choosing a customer lists that customer's invoices, and 무코드상회 has none.
    QCOMPARE(w->spList->MaxRows(), 0);
    typeOver(w->htData, QStringLiteral("가스마트"));
    QTest::keyClick(w->htData, Qt::Key_Return);
    QCOMPARE(w->spList->MaxRows(), 3);

    // F7 here hands the period to the work list and saves nothing.
    w->spList->setFocus();
    key(Qt::Key_F7);
    // There are still two invoices: F7 in list mode stores nothing.
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 2L);
    QVERIFY(FrmTax::exists());
    QStringList listed;
    for (int r = 1; r <= FrmTax::instance()->spList->MaxRows(); ++r)
        listed << FrmTax::instance()->spList->GetText(FrmTax::colItem, r);
    QVERIFY2(listed.contains(QStringLiteral("운반비")) &&
                 listed.contains(QStringLiteral("안전점검 ")),
             qPrintable(listed.join(u'|')));

    // F4 deletes the whole invoice of the current row, at once.
    FormFocus(w);
    w->spList->setFocus();
    w->spList->SetActiveCell(C::colItem, 2);
    // Row 2 belongs to invoice 000001, so F4 removes that invoice with both its lines and leaves
    // only 안전점검 of 000002.
    key(Qt::Key_F4);
    QCOMPARE(CountRows(QStringLiteral("taxlist_m")).value(), 1L);
    QCOMPARE(CountRows(QStringLiteral("taxlist_d")).value(), 1L);
    QCOMPARE(column(w, C::colItem), texts({"안전점검 "}));
    // Only the exempt 1,005 remains, so the tax is 0.
    QCOMPARE(panels(w), texts({"1,005", "0", "1,005"}));

    // Back to entry: one entry row, the next number, the cursor on the item.
    QTest::mouseClick(w->btnReList, Qt::LeftButton);
    QCOMPARE(w->spList->MaxRows(), 1);
    QVERIFY(!w->htDate->isVisible() && w->btnRePrint->isEnabled());
    // The next number follows the highest saved serial, 000002, not the deleted 000001.
    QCOMPARE(w->htSerial[0]->Text(), QStringLiteral("000003"));
    QCOMPARE(w->spList->ActiveCol(), int(C::colItem));
}

// After serial 999999 and in a book above 999 the boxes show the whole
// number, also once they are left, and take what is typed as before.
void TestFreeForm::longNumbersShownWhole()
{
    // The invoice is written before the window opens, so the serial boxes start from it.
    QVERIFY(ExecSQL(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno) VALUES "
                                   "('261201000001', 999999, 1000, 1)")) == 1);
    FrmTaxTemp *w = openWindow(QString());
    QVERIFY(w);
    QVERIFY(showActive(w));
    auto boxes = [w] {
        return QStringList{w->htSerial[0]->Text(), w->htSerial[1]->Text(), w->htSerial[2]->Text()};
    };
    // The serial after 999999 shows all seven digits, 1000000. The book keeps its four digits, and
    // the issue box shows 002, padded to three.
    QCOMPARE(boxes(), (QStringList{QStringLiteral("1000000"), QStringLiteral("1000"),
                                   QStringLiteral("002")}));
    w->htSerial[0]->setFocus();
    // Tabbing through the three boxes leaves each one, and that must neither cut the numbers nor
    // raise a prompt.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(boxes(), (QStringList{QStringLiteral("1000000"), QStringLiteral("1000"),
                                   QStringLiteral("002")}));
    QVERIFY(m_env->prompt.shown.isEmpty());
    // Typed over the whole text, each box pads as before and keeps to the
    // length typing may give it.
    for (const auto &[box, typed, shown] :
         {std::tuple{w->htSerial[0], "12", "000012"}, std::tuple{w->htSerial[2], "12345", "123"}}) {
        box->setFocus();
        // Ctrl+A selects the whole text so the typed digits replace it. The serial box pads "12"
        // to six digits, and the issue box keeps the first three digits of "12345".
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeText(box, QString::fromLatin1(typed));
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(box->Text(), QString::fromLatin1(shown));
    }
}

QTEST_MAIN(TestFreeForm)
#include "tst_freeform.moc"
