// Giro bills from the reading window: the check fields of the OCR line, the
// late fee after the due date, and a run printed to a PDF file that marks
// exactly the printed bills; refusals and cancels mark nothing.
#include "MeteredFixture.h"

#include "../printing/PdfPages.h"
#include "CapturePrintTarget.h"
#include "controls/HCDate.h"
#include "data/modOptions.h"
#include "metered/FrmTGiro.h"
#include "metered/modGiroForms.h"
#include "platform/Fonts.h"
#include "printing/FrmPrintPreview.h"
#include "printing/Printer.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "HeldLock.h"

// Qt Test class whose slots run in declaration order; init builds a fresh fixture before each slot
// and cleanup drops it after, so no marks or options carry between tests, and each slot ending in
// _data feeds rows to the slot of the same name.
class TestGiroPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void amountField_data();
    void amountField();
    void payerField_data();
    void payerField();
    void delayAfterDue_data();
    void delayAfterDue();
    void printed_data();
    void printed();
    void marksNotStored();
    void notPrinted_data();
    void notPrinted();
    void negativeOcrTotalRefused();
    void proposedDueDate_data();
    void proposedDueDate();
    void openedBesideAHeldLock_data();
    void openedBesideAHeldLock();

private:
    // Opens the reading window, ticks every bill and then unticks customer 12, so a print run
    // covers bills 310 and 311 only.
    FrmTradeV *tickAll();
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<MainCloser> m_closer;
    // Created after the fixture loads, with the PDF printer as both the only printer and the
    // default one.
    std::unique_ptr<FakePrinterService> m_printers;
};

// December bills of 10, 11 and 12.
static const char *kBills = R"(
INSERT INTO salevolume (code, f_custom, imon, fregage, ngage, usegage, usebill, uncost, delay,
                        manage, total, vdate, sdate, edate, f_staff, vcost) VALUES
  (310, 10, '2026-12', 120, 150, 30, 45000, 16000, 480, 1000, 62480, '2026-12-14',
   '2026-11-21', '2026-12-14', '01', 1500),
  (311, 11, '2026-12', 50, 60, 10, 20000, 10000, 500, 2000, 32500, '2026-12-14', '2026-11-19',
   '2026-12-14', '02', 2000),
  (312, 12, '2026-12', 0, 5, 5, 7500, -3000, 0, 0, 4500, '2026-12-14', '', '2026-12-14', '01',
   1500);
UPDATE office SET ocrno = '1234567', sword = '이번 달도 감사합니다' WHERE code = 1;
)";

void TestGiroPrint::initTestCase()
{
    // Runs once for the whole run, so every test renders with the same substituted fonts.
    InstallFontSubstitutions();
}

void TestGiroPrint::init()
{
    m_env = std::make_unique<TestEnv>();
    m_closer = std::make_unique<MainCloser>();
    // Loads kBills on top of the metered fixture, giving the three December bills and the office's
    // ocrno and sword.
    loadMeteredFixture(*m_env, kBills);
    m_printers =
        std::make_unique<FakePrinterService>(QStringList{PdfPrinterName()}, PdfPrinterName());
    // Every test starts with zero amount decimals, whatever an earlier test set.
    g_lAmountDecimals = 0;
}

void TestGiroPrint::cleanup()
{
    // Any print document still open is dropped first, before the window closer, the printers and
    // the environment are released.
    Printer().KillDoc();
    m_closer.reset();
    m_printers.reset();
    m_env.reset();
}

void TestGiroPrint::amountField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // The field is '+', the amount digits, one check digit and '<'; for 12345 the check digit is
    // 3.
    QTest::newRow("12345") << "12345"
                           << "+123453<";
    QTest::newRow("50000") << "50000"
                           << "+500005<";
    QTest::newRow("0") << "0"
                       << "+00<";
    // Same check digit 3 as "12345": the minus stays in the text but adds nothing to the check.
    QTest::newRow("signs are skipped but kept") << "-12345"
                                                << "+-123453<";
}

void TestGiroPrint::amountField()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(OcrAmountField(text), field);
}

void TestGiroPrint::payerField_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("sum");
    QTest::addColumn<QString>("field");
    // 7 with weight 2 adds 14 whole.
    QTest::newRow("7") << "7" << 14 << "+74+";
    // Weights 2 and 1 alternate from the rightmost digit: 3×2 + 2×1 + 1×2 = 10, and the check
    // digit 0 is the last digit of 10.
    QTest::newRow("123") << "123" << 2 * 3 + 2 + 2 * 1 << "+1230+";
    // 0×2 + 1×1 = 1, check digit 1; for "7" the sum 14 gives check digit 4.
    QTest::newRow("10") << "10" << 1 << "+101+";
}

void TestGiroPrint::payerField()
{
    QFETCH(QString, code);
    QFETCH(int, sum);
    QFETCH(QString, field);
    QCOMPARE(OcrPayerSum(code), sum);
    QCOMPARE(OcrPayerField(code), field);
}

void TestGiroPrint::delayAfterDue_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("fee");
    QTest::newRow("none") << 0 << 1 << "2"
                          << "0";
    // 12,345 × 2 % = 246.9
    QTest::newRow("on the total, half up") << 1 << 1 << "2"
                                           << "250";
    // 246.9 cut down to the tens gives 240, while half up gives 250.
    QTest::newRow("on the total, truncated") << 1 << 0 << "2"
                                             << "240";
    // 10,000 × 2 % = 200
    QTest::newRow("on the charge") << 2 << 2 << "2"
                                   << "200";
}

void TestGiroPrint::delayAfterDue()
{
    QFETCH(int, method);
    QFETCH(int, mode);
    QFETCH(QString, rate);
    QFETCH(QString, fee);
    GiroBill b;
    b.total = Money::fromWon(12345);
    b.charge = Money::fromWon(10000);
    b.rate = Money::fromText(rate);
    // Rendered with zero decimals, so fees compare as whole numbers.
    QCOMPARE(GiroDelayAfterDue(b, method, mode).toText(0), fee);
}

FrmTradeV *TestGiroPrint::tickAll()
{
    FrmTradeV *w = openReadingWindow();
    if (!w)
        return nullptr;
    w->optKind[2]->click();
    // Queued before the click because ticking all asks a question, which takes this Yes.
    m_env->prompt.answers.enqueue(vbYes);
    w->chkAllSel->click();
    // 13 has no bill: it stays unticked; 12 is unticked by hand.
    w->spList->SetText(rgTick, rowOfCustomer(w, 12), QStringLiteral("0"));
    return w;
}

void TestGiroPrint::printed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("word"); // found on page 1
    // Two ticked bills on one page; the word is a name that must show on page 1.
    QTest::newRow("MICR_A4: two bills a page") << 0 << 1 << "가나식당";
    // One bill a page gives two pages; the word holds the office ocrno set in kBills.
    QTest::newRow("OCR_A4: one bill a page") << 1 << 2 << "<1234567+";
    // 62,480 is bill 310's total, printed with grouping.
    QTest::newRow("plain: three bills a page") << 2 << 1 << "62,480";
}

void TestGiroPrint::printed()
{
    QFETCH(int, kind);
    QFETCH(int, pages);
    QFETCH(QString, word);
    FrmTradeV *w = tickAll();
    QVERIFY(w);
    const QString file = m_env->appPath() + QStringLiteral("/giro.pdf");
    // Queued for the file-name prompt, with Yes for the print question after it.
    m_env->prompt.files.enqueue(file);
    m_env->prompt.answers.enqueue(vbYes);
    QString due;
    // Handlers are set before the click that opens the modal forms; F7 in the preview prints.
    onModal<FrmPrintPreview>(this, [](FrmPrintPreview *p) { QTest::keyClick(p, Qt::Key_F7); });
    onModal<FrmTGiro>(this, [&](FrmTGiro *g) {
        due = g->htDate->Text();
        g->optKind[kind]->click();
        g->btnPrint->click();
    });
    w->btnGiro->click();
    // The proposed due date, read before printing, is the last day of the December reading month.
    QCOMPARE(due, QStringLiteral("2026-12-31"));
    QVERIFY(QFile::exists(file));
    const QList<PdfWord> words = ReadPdfWords(file);
    int lastPage = 0;
    bool found = false;
    for (const PdfWord &pw : words) {
        lastPage = qMax(lastPage, pw.page);
        // No word may carry the control character U+0001.
        QVERIFY2(!pw.text.contains(QChar(1)), qPrintable(pw.text));
        QString text = pw.text;
        // The PDF text gives '<' as "&lt;", so it is restored before comparing with the OCR word.
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        // Pages are counted from 0, so page 0 is the first page.
        found = found || (pw.page == 0 && text == word);
    }
    QVERIFY2(found, qPrintable(word));
    if (kind == 1) {
        // The machine-readable line is in the OCR font on paper.
        QProcess fonts;
        // pdffonts lists the fonts embedded in the file; one name must contain "OCR".
        fonts.start(QStringLiteral("pdffonts"), {file});
        QVERIFY(fonts.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("OCR")));
    }
    // The highest page index plus one is the page count.
    QCOMPARE(lastPage + 1, pages);
    // Exactly the printed bills are marked, in the table and the list.
    QCOMPARE(CountRows(QStringLiteral("salevolume"),
                       QStringLiteral("prnt = 1 AND zdate = '2026-12-14' AND "
                                      "indate = '2026-12-31'"))
                 .value(),
             2L);
    QCOMPARE(
        CountRows(QStringLiteral("salevolume"), QStringLiteral("code = 312 AND prnt = 0")).value(),
        1L);
    // The printed row shows its mark, loses its tick, and the select-all box is cleared.
    QCOMPARE(vcell(w, rgPrinted, rowOfCustomer(w, 10)), QStringLiteral("1"));
    QCOMPARE(vcell(w, rgTick, rowOfCustomer(w, 10)), QStringLiteral("0"));
    QVERIFY(!w->chkAllSel->isChecked());
}

// Printed bills whose marks cannot be stored stay unmarked, and the failed
// write's own box is the only word: none is said to be deleted elsewhere.
void TestGiroPrint::marksNotStored()
{
    FrmTradeV *w = tickAll();
    QVERIFY(w);
    // Makes every update of prnt fail with the message 'refused', so the PDF is still written but
    // no mark can be stored.
    QVERIFY(ExecSQL(QStringLiteral("CREATE TRIGGER no_marks BEFORE UPDATE OF prnt ON salevolume "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")) >= 0);
    const QString file = m_env->appPath() + QStringLiteral("/giro.pdf");
    m_env->prompt.files.enqueue(file);
    m_env->prompt.answers.enqueue(vbYes);
    onModal<FrmPrintPreview>(this, [](FrmPrintPreview *p) { QTest::keyClick(p, Qt::Key_F7); });
    onModal<FrmTGiro>(this, [&](FrmTGiro *g) {
        g->optKind[0]->click();
        g->btnPrint->click();
    });
    m_env->prompt.clear();
    m_env->prompt.answers.enqueue(vbYes);
    w->btnGiro->click();
    QVERIFY(QFile::exists(file));
    // The file exists, yet no bill is marked.
    QCOMPARE(CountRows(QStringLiteral("salevolume"), QStringLiteral("prnt = 1")).value(), 0L);
    const QStringList texts = m_env->prompt.texts();
    QCOMPARE(texts.size(), 2); // the print question, then the failed write's box
    QVERIFY2(texts.last().contains(QStringLiteral("refused")),
             qPrintable(texts.join(QLatin1Char('|'))));
    // The list agrees with the table and shows customer 10 as not printed.
    QCOMPARE(vcell(w, rgPrinted, rowOfCustomer(w, 10)), QStringLiteral("0"));
}

void TestGiroPrint::notPrinted_data()
{
    QTest::addColumn<int>("how"); // 0 No at the question, 1 preview closed, 2 no file name
    QTest::newRow("no at the question") << 0;
    QTest::newRow("preview closed") << 1;
    QTest::newRow("file name cancelled") << 2;
}

void TestGiroPrint::notPrinted()
{
    QFETCH(int, how);
    FrmTradeV *w = tickAll();
    QVERIFY(w);
    // Only case 0 answers No; the other cases go on to the preview.
    m_env->prompt.answers.enqueue(how == 0 ? vbNo : vbYes);
    // In case 2 no file name was queued, so the file prompt gets none.
    onModal<FrmPrintPreview>(this, [how](FrmPrintPreview *p) {
        if (how == 1)
            p->close();
        else
            QTest::keyClick(p, Qt::Key_F7);
    });
    onModal<FrmTGiro>(this, [](FrmTGiro *g) {
        g->btnPrint->click();
        // Closes the giro form if printing left it open, so the modal call returns.
        if (g->isVisible())
            g->btnClose->click();
    });
    w->btnGiro->click();
    QCOMPARE(CountRows(QStringLiteral("salevolume"), QStringLiteral("prnt = 1")).value(), 0L);
    // Ticks stay only after No; a closed preview or a missing file name clears them even though
    // nothing is marked.
    QCOMPARE(vcell(w, rgTick, rowOfCustomer(w, 10)),
             how == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(w->chkAllSel->isChecked(), how == 0);
}

void TestGiroPrint::proposedDueDate_data()
{
    QTest::addColumn<int>("monthsBack"); // from 2026-12
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("due");
    QTest::newRow("last day of the month") << 0 << "0"
                                           << "31"
                                           << "2026-12-31";
    // Rule 1 takes the given day in the month after the reading month.
    QTest::newRow("next month") << 0 << "1"
                                << "5"
                                << "2027-01-05";
    QTest::newRow("day 31 of January") << 0 << "1"
                                       << "31"
                                       << "2027-01-31";
    // Stored by an older version or by hand: no date is proposed.
    QTest::newRow("day 31 of September") << 4 << "1"
                                         << "31"
                                         << "";
    // Eleven months back is January; February has no day 30.
    QTest::newRow("day 30 of February") << 11 << "1"
                                        << "30"
                                        << "";
    QTest::newRow("day 0") << 0 << "1"
                           << "0"
                           << "";
}

void TestGiroPrint::proposedDueDate()
{
    QFETCH(int, monthsBack);
    QFETCH(QString, rule);
    QFETCH(QString, day);
    QFETCH(QString, due);
    // Stored before the form is built, which reads them when it proposes the date.
    SaveOption(QStringLiteral("납부마감선택"), rule);
    SaveOption(QStringLiteral("납부마감일"), day);
    FrmTradeV *w = openReadingWindow();
    QVERIFY(w);
    for (int i = 0; i < monthsBack; ++i)
        w->btnVector[0]->click();
    // Built directly rather than shown, so the proposed date is read right after construction.
    FrmTGiro giro(w);
    QCOMPARE(giro.htDate->Text(), due);
}

void TestGiroPrint::openedBesideAHeldLock_data()
{
    QTest::addColumn<QString>("typed"); // into the empty text box; "" nothing
    QTest::addColumn<QString>("stored");
    QTest::newRow("the text box left as it was") << ""
                                                 << "이번 달도 감사합니다";
    QTest::newRow("a text typed") << "다음 달부터 자동이체"
                                  << "다음 달부터 자동이체";
}

// Opened while another workstation holds the database: one busy message,
// the text box and the due date empty (nothing read stands there). Saved
// once the lock is gone, a text box left empty stores nothing and shows the
// stored text; a text typed is stored.
void TestGiroPrint::openedBesideAHeldLock()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FrmTradeV *w = openReadingWindow();
    QVERIFY(w);
    // From here on, the only text recorded should be the busy message.
    m_env->prompt.clear();
    std::unique_ptr<FrmTGiro> giro;
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        // Built while the lock is held; the lock is released when the block ends, before the save.
        giro = std::make_unique<FrmTGiro>(w);
    }
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(giro->txtMsg->toPlainText(), QString());
    QCOMPARE(giro->htDate->Text(), QString());
    // The form must be shown and active for the F2 key to reach the text box.
    QVERIFY(showActive(giro.get()));
    if (!typed.isEmpty())
        giro->txtMsg->setPlainText(typed);
    giro->txtMsg->setFocus();
    // F2 saves the text box once the lock is gone; the next checks show which text was stored.
    QTest::keyClick(giro->txtMsg, Qt::Key_F2);
    QCOMPARE(GetValue(QStringLiteral("SELECT sword FROM office WHERE code = 1")).value().toString(),
             stored);
    QCOMPARE(giro->txtMsg->toPlainText(), stored);
    // The save adds no message to the single busy one.
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
}

void TestGiroPrint::negativeOcrTotalRefused()
{
    // Bill 311 gets a negative total, which the OCR form must refuse.
    QVERIFY(ExecSQL(QStringLiteral("UPDATE salevolume SET total = -10 WHERE code = 311")) > 0);
    FrmTradeV *w = tickAll();
    QVERIFY(w);
    onModal<FrmTGiro>(this, [](FrmTGiro *g) {
        g->optKind[1]->click();
        g->btnPrint->click();
        // Closes the form after the refused print so the modal call returns.
        g->btnClose->click();
    });
    w->btnGiro->click();
    // The last message names this place, which the test expects to identify the refused bill.
    QVERIFY(m_env->prompt.lastText().contains(QStringLiteral("행복아파트 101 1001")));
    // The refusal marks no bill, not even the valid bill 310.
    QCOMPARE(CountRows(QStringLiteral("salevolume"), QStringLiteral("prnt = 1")).value(), 0L);
}

// Generates main, which runs every private slot of the class.
QTEST_MAIN(TestGiroPrint)
#include "tst_giroprint.moc"
