// The safety-management register printed from the sale entry's button to
// the PDF writer: page heads, 57 lines a page, the closing count, today's
// date, the kind word and the five marks; the margins; the refusals.
#include "ReportFixture.h"

#include "../printing/PdfPages.h"
#include "../trade/TradeFixture.h"
#include "CapturePrintTarget.h"

#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "printing/Printer.h"
#include "reports/FrmSafeList.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

namespace
{
// 40 is ordinary, with a company name longer than seven characters and a building name longer than
// five; 41 is metered.
const char *kCustomers = R"(
INSERT INTO custom (code, company, aptname, dong, tel1, volume) VALUES
  (40, '일반가스상회본점', '한빛아파트단지', '101', '02-40', 0),
  (41, '체적식당', '', '', '02-41', 1);
)";

// count gas sales of 40 in February 2026 (ordinary) and three of 41 in
// March (metered), plus rows that never print.
void addSales(int count)
{
    // Days cycle 01 to 28 by i % 28, zero-padded, so even 115 sales stay in February 2026; each
    // insert must add exactly one row.
    for (int i = 0; i < count; ++i)
        QVERIFY(ExecSQLBind(
                    QStringLiteral("INSERT INTO sale (sdate, f_custom, ikind, f_progas) "
                                   "VALUES (?, 40, 0, 5)"),
                    {QStringLiteral("2026-02-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))}) == 1);
    // These are the three March sales of 41 and two sales of 40 of kinds 4 and 1; the statement
    // must add all five rows.
    QVERIFY(ExecSQL(QStringLiteral(
                "INSERT INTO sale (sdate, f_custom, ikind, f_progas) VALUES "
                "('2026-03-02', 41, 0, 5), ('2026-03-03', 41, 0, 5), ('2026-03-04', 41, 0, 5), "
                "('2026-02-10', 40, 4, 1), ('2026-02-11', 40, 1, 6)")) == 5);
}

// pdftotext with -layout keeps the columns lined up for the spacing regexes and writes to standard
// output ("-"). Pages are split at form feeds, and the empty piece after the last one is dropped.
QStringList pdfPages(const QString &file)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    tool.waitForFinished(30000);
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    QStringList pages = text.split(QLatin1Char('\f'));
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Printed lines: the ones ending in the five marks.
int markedLines(const QString &page, const QString &kind)
{
    // Multiline makes $ match each line end. The captured word is the one before the five marks,
    // so lines of another kind are not counted.
    static const QRegularExpression re(QStringLiteral("(\\S+)\\s+O\\s+O\\s+O\\s+O\\s+O\\s*$"),
                                       QRegularExpression::MultilineOption);
    int n = 0;
    for (auto it = re.globalMatch(page); it.hasNext();)
        n += it.next().captured(1) == kind;
    return n;
}
} // namespace

class TestSafeList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void margins();
    void refusals_data();
    void refusals();

private:
    // Opens the register from the sale entry, runs action on it and returns
    // when the register has closed.
    void withRegister(const std::function<void(FrmSafeList *)> &action);
    QString printFile(const QString &name);

    TestEnv *m_env = nullptr;
    std::unique_ptr<FakePrinterService> m_printers;
};

void TestSafeList::initTestCase()
{
    InstallFontSubstitutions();
}

// The PDF printer is the only printer and the default one, so printing always writes a file named
// through the prompt queue.
void TestSafeList::init()
{
    m_env = new TestEnv;
    loadTradeFixture(*m_env, kCustomers);
    m_printers =
        std::make_unique<FakePrinterService>(QStringList{PdfPrinterName()}, PdfPrinterName());
    InstallReportHooks();
}

// Any open print job is ended before the trade window closes and the printer service goes; the
// environment is deleted last.
void TestSafeList::cleanup()
{
    Printer().KillDoc();
    closeTradeWindow();
    m_printers.reset();
    SetTradeHooks({});
    delete m_env;
}

// Queues the path as the answer to the next file prompt and returns it for reading back.
QString TestSafeList::printFile(const QString &name)
{
    const QString file = m_env->appPath() + QLatin1Char('/') + name;
    m_env->prompt.files.enqueue(file);
    return file;
}

void TestSafeList::withRegister(const std::function<void(FrmSafeList *)> &action)
{
    FrmTrade *trade = openTradeWindow(1, false);
    QVERIFY(trade);
    QVERIFY(trade->btnSafeList->isEnabled());
    bool shown = false;
    // The handler is registered before the click because the modal register holds the click until
    // it closes. Closing it here when action left it open lets the click return.
    onModal<FrmSafeList>(this, [&](FrmSafeList *w) {
        shown = true;
        QVERIFY(showActive(w));
        action(w);
        if (w->isVisible())
            w->btnClose->click();
    });
    trade->btnSafeList->click();
    QVERIFY(shown);
}

void TestSafeList::pages_data()
{
    QTest::addColumn<int>("sales");
    QTest::addColumn<bool>("byPeriod");
    QTest::addColumn<QList<int>>("perPage");
    QTest::addColumn<QString>("kind");
    QTest::newRow("one full page") << 57 << false << QList<int>{57} << QStringLiteral("일반");
    QTest::newRow("a 58th line starts page two")
        << 58 << false << QList<int>{57, 1} << QStringLiteral("일반");
    QTest::newRow("a 115th line starts page three")
        << 115 << false << QList<int>{57, 57, 1} << QStringLiteral("일반");
    QTest::newRow("a period of metered customers")
        << 3 << true << QList<int>{3} << QStringLiteral("체적");
}

// The queued Yes answers the print question. With the prompt date 2026-12-14, the month starts at
// 2026-12, and ten clicks of btnVector[0] step it back to 2026-02. The period path covers the
// whole year with the metered option instead.
void TestSafeList::pages()
{
    QFETCH(int, sales);
    QFETCH(bool, byPeriod);
    QFETCH(QList<int>, perPage);
    QFETCH(QString, kind);
    addSales(sales);
    const QString file = printFile(QStringLiteral("대장.pdf"));
    m_env->prompt.answers.enqueue(vbYes);
    withRegister([&](FrmSafeList *w) {
        QCOMPARE(w->btnDate->text(), QStringLiteral("2026-12"));
        if (byPeriod) {
            QTest::mouseClick(w->chkDate, Qt::LeftButton);
            w->htTDate->setText1(QStringLiteral("2026-01-01"));
            w->htTDate->setText2(QStringLiteral("2026-12-31"));
            w->OptVol->click();
        } else {
            for (int i = 0; i < 10; ++i)
                QTest::mouseClick(w->btnVector[0], Qt::LeftButton);
            QCOMPARE(w->btnDate->text(), QStringLiteral("2026-02"));
        }
        // This is the 실시일자 printed in each page head; Return on the field prints.
        w->htDate->setText(QStringLiteral("2026-12-01"));
        QTest::keyClick(w->htDate, Qt::Key_Return);
    });
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("정말 인쇄하시겠습니까?"));
    const QStringList pages = pdfPages(file);
    QVERIFY(!pages.join(QString()).contains(QChar(1)));
    QCOMPARE(pages.size(), perPage.size());
    int total = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QString &page = pages.at(p);
        QVERIFY(page.contains(QStringLiteral("안전관리 실시대장")));
        QVERIFY(page.contains(QRegularExpression(
            QStringLiteral("실시일자\\s+2026-12-01\\s+출력일자\\s+2026-12-14"))));
        QVERIFY(page.contains(byPeriod ? QStringLiteral("(12 월)") : QStringLiteral("(02 월)")));
        QVERIFY(page.contains(QStringLiteral("[O] 양호")));
        QCOMPARE(markedLines(page, kind), perPage.at(p));
        total += perPage.at(p);
    }
    // Names cut at 7 characters, building names at 5.
    if (!byPeriod)
        QVERIFY(pages.first().contains(QRegularExpression(
            QStringLiteral("일반가스상회본\\s*02-40\\s+한빛아파트\\s+101\\s+일반"))));
    // The closing count equals the marked lines of every page, e.g. 57 + 57 + 1 = 115. \b stops a
    // prefix of a longer number from matching.
    QVERIFY(pages.last().contains(
        QRegularExpression(QStringLiteral("건\\s+수\\s*:\\s+%1\\b").arg(total))));
}

void TestSafeList::margins()
{
    addSales(1);
    // Prints once with the given left margin and returns the x of the 고객성명 heading. Tab commits
    // the margin before the month is stepped back and printing starts.
    const auto wordX = [this](const QString &margin) {
        const QString file = printFile(QStringLiteral("여백%1.pdf").arg(margin));
        m_env->prompt.answers.enqueue(vbYes);
        withRegister([&](FrmSafeList *w) {
            typeOver(w->htPosition[1], margin);
            QTest::keyClick(w->htPosition[1], Qt::Key_Tab);
            for (int i = 0; i < 10; ++i)
                w->btnVector[0]->click();
            w->btnPrint->click();
        });
        return NearestWord(ReadPdfWords(file), QStringLiteral("고객성명"), 0.5, 1.0).x;
    };
    const double x0 = wordX(QStringLiteral("0"));
    const double x10 = wordX(QStringLiteral("10"));
    // 10 × 0.03937 is the inches in 10 mm, so the heading must move by that much within 0.02.
    QVERIFY2(qAbs(x10 - x0 - 10 * 0.03937) < 0.02, qPrintable(QString::number(x10 - x0)));
    QCOMPARE(
        GetSetting(g_sAppTitle, QStringLiteral("환경설정"), QStringLiteral("SAFELEFTPOSITION")),
        QStringLiteral("10"));
    // A text that is no number takes back the stored value.
    withRegister([&](FrmSafeList *w) {
        // Reopening shows the margin stored by the last print.
        QCOMPARE(w->htPosition[1]->Text(), QStringLiteral("10"));
        typeOver(w->htPosition[1], QStringLiteral("-"));
        QTest::keyClick(w->htPosition[1], Qt::Key_Tab);
        QCOMPARE(w->htPosition[1]->Text(), QStringLiteral("10"));
    });
}

void TestSafeList::refusals_data()
{
    QTest::addColumn<int>("sales");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("giveFile");
    QTest::addColumn<QString>("message");
    // Answer 0 queues nothing, since with no rows the notice comes before any question.
    QTest::newRow("no rows") << 0 << 0 << true << QStringLiteral("출력 할 자료가 없습니다. ");
    QTest::newRow("No at the question")
        << 1 << int(vbNo) << true << QStringLiteral("정말 인쇄하시겠습니까?");
    QTest::newRow("no PDF file name")
        << 1 << int(vbYes) << false << QStringLiteral("인쇄가 취소되었습니다.");
}

void TestSafeList::refusals()
{
    QFETCH(int, sales);
    QFETCH(int, answer);
    QFETCH(bool, giveFile);
    QFETCH(QString, message);
    addSales(sales);
    const QString file = giveFile ? printFile(QStringLiteral("없음.pdf")) : QString();
    if (answer)
        m_env->prompt.answers.enqueue(answer);
    bool stayed = false;
    withRegister([&](FrmSafeList *w) {
        for (int i = 0; i < 10; ++i)
            w->btnVector[0]->click();
        w->btnPrint->click();
        // In every refusal the register stays open after the print click.
        stayed = w->isVisible();
    });
    QVERIFY(stayed);
    QCOMPARE(m_env->prompt.lastText(), message);
    // Refusing before or at the question, or without a file name, leaves no file written.
    if (giveFile)
        QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(TestSafeList)
#include "tst_safelist.moc"
