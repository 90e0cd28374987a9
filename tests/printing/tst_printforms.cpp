// The blank tax-invoice and trade-statement forms: every rule and label
// against the form's tables, on a recorded page and in a printed PDF, and the
// whole road of a form print through the preview window to the printer.
#include "CapturePrintTarget.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "PdfPages.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "printing/FrmPrintPreview.h"
#include "printing/modPrintForm.h"
#include "printing/modVBPrint.h"
#include "printing/PreviewPage.h"
#include "printing/Printer.h"
#include "RecordingPaintDevice.h"
#include "TestEnv.h"

#include <QPushButton>
#include <QtTest>

#include "ModalDriver.h"

using Item = RecordingPaintDevice::Item;

namespace
{
// One straight rule of a form, in inches. A rule whose corners share an x or a y is expected as a
// line, any other as a rectangle between the two corners. Style 1 is expected as a dashed pen and
// 0 as solid. The default colour is invalid until place() gives the rule its copy's colour.
struct Rule {
    double x1, y1, x2, y2;
    int width;
    int style = 0;
    QColor colour = QColor();
};
// One caption of a form. The position is the text's left edge and top in inches, and the expected
// font size is in points. The colour is set by place(), like a rule's.
struct Label {
    QString text;
    double x, y;
    int size;
    bool bold;
    QColor colour = QColor();
};
// Rules and labels are each kept in the order they are expected to be drawn, because the test
// compares them one by one with the recorded items.
struct Form {
    QList<Rule> rules;
    QList<Label> labels;
};

// Colours expected for the supplier's copy, the recipient's copy and the separating cut line.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// One copy of the tax invoice, in inches from the copy's origin.
Form taxBillCopy(bool taxFree, bool supplier)
{
    // The right end of the first column box and its header rule shrinks on the tax-free form. That
    // form has 10 digit columns instead of 20, so 3.347 in is where the 11th tick of the full form
    // would stand.
    const double X = taxFree ? 3.347 : 5.0;
    Form f;
    f.rules = {
        {0, 0, 6.8125, 4.81, 5},          {0.188, 0.5, 3.3125, 1.1875, 5},
        {3.5, 0.5, 6.8125, 0.855, 5},     {0, 1.8125, X, 2.5, 5},
        {5.7505, 0, 5.7505, 0.5, 3},      {6.2815, 0, 6.2815, 0.25, 3},
        {5.7505, 0.25, 6.8125, 0.25, 3},  {0, 0.5, 6.8125, 1.8125, 3},
        {0.188, 0.5, 0.188, 1.8125, 3},   {0.875, 0.5, 0.875, 1.8125, 3},
        {3.3125, 0.5, 3.3125, 1.8125, 3}, {3.5, 0.5, 3.5, 1.8125, 3},
        {4.1875, 0.5, 4.1875, 1.8125, 3}, {1.9375, 1.5, 1.9375, 1.8125, 3},
        {2.125, 1.5, 2.125, 1.8125, 3},   {2.3125, 0.855, 2.3125, 1.1875, 3},
        {2.5, 0.855, 2.5, 1.1875, 3},     {5.3125, 1.5, 5.3125, 1.8125, 3},
        {5.5, 1.5, 5.5, 1.8125, 3},       {5.6875, 0.855, 5.6875, 1.1875, 3},
        {5.875, 0.855, 5.875, 1.1875, 3}, {0.188, 0.855, 3.3125, 1.5, 3},
        {3.5, 1.1875, 6.8125, 1.5, 3},    {0, 2.0, 6.8125, 2.5, 3},
        {0, 2.1875, X, 2.1875, 3},        {0.4, 2.0, 0.74, 2.5, 3},
        {1.04, 1.8125, 1.04, 2.5, 3},     {1.5, 2.0, 1.5, 2.5, 3},
    };
    // Digit ticks are 0.167 in apart, starting at 1.677 in. On the full form, tick 11 sits at 1.51
    // + 0.167 * 11 = 3.347 in and rises to 1.8125 to split the two amount columns. Every other
    // tick starts at 2.0.
    for (int i = 1; i <= (taxFree ? 10 : 20); ++i) {
        const double x = 1.51 + 0.167 * i;
        f.rules.append({x, (!taxFree && i == 11) ? 1.8125 : 2.0, x, 2.5, 3});
    }
    f.rules += QList<Rule>{
        {0, 2.67, 6.8125, 3.0, 3},       {0, 3.33, 6.8125, 3.66, 3},
        {0, 3.99, 6.8125, 4.32, 3},      {0.4375, 2.5, 2.5, 4.32, 3},
        {2.875, 2.5, 3.5, 4.32, 3},      {4.5, 2.5, 5.625, 4.32, 3},
        {1.0625, 4.32, 2.0625, 4.81, 3}, {3.125, 4.32, 4.1875, 4.81, 3},
        {5.25, 4.32, 5.25, 4.81, 3},     {0, 4.5, 5.25, 4.5, 3},
    };

    // Adds a bold label of the given point size, 10 by default. Every label in this copy is bold.
    auto L = [&](const char *text, double x, double y, int size = 10) {
        f.labels.append({QString::fromUtf8(text), x, y, size, true});
    };
    L(taxFree ? "계    산    서(      )" : "세 금 계 산 서(      )", 1.5, 0.125, 18);
    L(supplier ? "공  급  자" : "공급받는자", 3.39, 0.125);
    L("보  관  용", 3.385, 0.25);
    L("책 번 호", 5.14, 0.0625);
    L("일련번호", 5.14, 0.3);
    L("권", 6.1, 0.0625);
    L("호", 6.62, 0.0625);
    L("(별지 제11호 서식)", 0.1, 0.35, 9);
    // The supplier's block, then the recipient's: the party spelt down its
    // edge from 0.7 in, then the same captions in the party's own columns.
    const struct {
        const char *party;
        double partyX, partyStep, captionX, nameX, sealX, kindX;
    } parties[] = {
        {"공급자", 0.03, 0.4, 0.24, 2.35, 3.08, 1.97},
        {"공급받는자", 3.34, 0.2, 3.55, 5.72, 6.58, 5.34},
    };
    // Each character of the party's name is its own label, stepped down from 0.7 in. The
    // supplier's 3 characters at 0.4 in land at 0.7, 1.1 and 1.5. The recipient's 5 characters at
    // 0.2 in end at the same 1.5 in.
    for (const auto &p : parties) {
        const QString party = QString::fromUtf8(p.party);
        for (int k = 0; k < party.size(); ++k)
            f.labels.append({party.mid(k, 1), p.partyX, 0.7 + p.partyStep * k, 10, true});
        L("등록번호", p.captionX, 0.6);
        L("상    호", p.captionX, 0.87);
        L("(법인명)", p.captionX, 1.02);
        L("사 업 장", p.captionX, 1.23);
        L("주    소", p.captionX, 1.35);
        L("업    태", p.captionX, 1.58);
        L("성", p.nameX, 0.87);
        L("명", p.nameX, 1.02);
        L("(인)", p.sealX, 0.97, 8);
        L("종", p.kindX, 1.52);
        L("목", p.kindX, 1.66);
    }
    L("작    성", 0.25, 1.84);
    L("공  급  가  액", 1.66, 1.84);
    L(taxFree ? "        비" : "세      액", 3.8, 1.84);
    L(taxFree ? "      고" : "비      고", 5.5, 1.84);
    L("년", 0.125, 2.03);
    L("월", 0.5, 2.03);
    L("일", 0.84, 2.03);
    L("공란수", 1.06, 2.03);
    // One place-value label per digit column: 11 characters for tax-free and 21 otherwise. They
    // are laid at the same 0.167 in pitch as the ticks, each 0.01 in left of its tick's column.
    const QString digits = taxFree ? QStringLiteral("백십억천백십만천백십일")
                                   : QStringLiteral("백십억천백십만천백십일십억천백십만천백십일");
    for (int k = 1; k <= digits.size(); ++k)
        f.labels.append({digits.mid(k - 1, 1), 1.52 + 0.167 * (k - 1), 2.03, 10, true});
    L("월일", 0.08, 2.52);
    L("품  목  / 규  격", 0.86, 2.52);
    L("단위", 2.54, 2.52);
    L("수  량", 2.96, 2.52);
    L("단    가", 3.7, 2.52);
    L("공 급 가 액", 4.67, 2.52);
    L(taxFree ? "비    고" : "세    액", 5.92, 2.52);
    L("합 계 금 액", 0.11, 4.345);
    L("현    금", 1.28, 4.345);
    L("수    표", 2.31, 4.345);
    L("어    음", 3.37, 4.345);
    L("외상미수금", 4.35, 4.345);
    L("이 금액을        함.", 5.3, 4.48);
    return f;
}

// One copy of the trade statement, in inches from the copy's origin.
Form statementCopy(bool remarks, bool supplier)
{
    Form f;
    // top is the foot of the parties' block and bottom the foot of the item table. Rules below
    // reach from one to the other, or on to the frame's foot at 4.875.
    const double top = 1.65625, bottom = 4.57;
    f.rules = {
        {0, 0, 2.5, 0.34375, 5},
        {0.4375, 0, 0.4375, top, 3},
        {2.5625, -0.1025, 4.875, 0.28125, 5},
        {5.25, 0, 7.25, 0.34375, 5},
        {5.75, 0, 5.75, 0.34375, 3},
        {0, 0.34375, 7.25, 4.875, 5},
        {0.1875, 0.34375, 0.1875, top, 3},
        {3.5625, 0.34375, 3.5625, remarks ? top : bottom, 3},
        {3.8125, 0.34375, 3.8125, top, 3},
        {0.1875, 0.6875, 3.375, 0.6875, 3},
        {3.5625, 0.6875, 7.25, 0.6875, 3},
        {0.1875, 1.0, 3.375, 1.0, 3},
        {3.5625, 1.0, 7.25, 1.0, 3},
        {0.1875, 1.34375, 3.375, 1.34375, 3},
        {3.5625, 1.34375, 7.25, 1.34375, 3},
        {2.3125, 0.6875, 2.3125, 1.0, 3},
        {2.5, 0.6875, 2.5, 1.0, 3},
        {5.6875, 0.6875, 5.6875, 1.0, 3},
        {5.875, 0.6875, 5.875, 1.0, 3},
        {1.5625, 1.34375, 1.5625, top, 3},
        {1.75, 1.34375, 1.75, top, 3},
        {5.0625, 1.34375, 5.0625, top, 3},
        {5.25, 1.34375, 5.25, top, 3},
        {3.375, 0.34375, 3.375, top, 3},
        {0, top, 7.25, top, 5},
        {0, 2.0625, 7.25, 2.0625, 5},
    };
    // Item-row rules across the full 7.25 in width. The last rule, at 4.57, is the table's bottom.
    for (double y : {2.412, 2.744, 3.076, 3.408, 3.74, 4.072, 4.404, 4.57})
        f.rules.append({0, y, 7.25, y, 3});
    // Column borders; with six columns the border at 3.5625 is the
    // recipient's caption rule drawn down to the table's bottom.
    const QList<double> borders = remarks ? QList<double>{2.75, 3.1875, 3.625, 4.375, 5.3125, 6.125}
                                          : QList<double>{3.125, 4.375, 5.25, 6.25};
    for (double x : borders)
        f.rules.append({x, top, x, bottom, 3});
    // Short dividers of the totals strip below the table, from 4.57 down to the frame's foot.
    for (double x : {0.4375, 1.75, 1.9375, 3.125, 3.3125, 4.5, 4.875, 5.875, 6.25})
        f.rules.append({x, bottom, x, 4.875, 3});

    // Unlike the invoice, the statement mixes bold 10 pt captions with plain 8 pt ones, so size
    // and weight are given each time.
    auto L = [&](const char *text, double x, double y, int size, bool bold) {
        f.labels.append({QString::fromUtf8(text), x, y, size, bold});
    };
    L("일자", 0.09375, 0.09375, 10, true);
    L("거 래 명 세 표", 2.75, -0.05, 20, true);
    L("인수자", 5.28125, 0.09375, 10, true);
    // Only this caption differs between the two copies of a statement. Its x is moved left for the
    // longer recipient's text.
    if (supplier)
        L("(공급자 보관용)", 6.125, -0.15625, 10, true);
    else
        L("(공급받는자 보관용)", 5.75, -0.15625, 10, true);
    L("공", 0.03125, 0.5625, 10, true);
    L("급", 0.03125, 0.9375, 10, true);
    L("자", 0.03125, 1.3125, 10, true);
    L("공", 3.40625, 0.5625, 10, true);
    L("급", 3.40625, 0.7375, 10, true);
    L("받", 3.40625, 0.9375, 10, true);
    L("는", 3.40625, 1.11875, 10, true);
    L("자", 3.40625, 1.3125, 10, true);
    for (double x : {0.1975, 3.5725}) {
        L("등록", x, 0.40625, 8, false);
        L("번호", x, 0.5625, 8, false);
        L("상호", x, 0.79375, 8, false);
        L("주소", x, 1.10625, 8, false);
        L("업태", x, 1.45, 8, false);
    }
    for (double x : {2.34375, 5.71875}) {
        L("성", x, 0.73125, 8, false);
        L("명", x, 0.8625, 8, false);
    }
    for (double x : {1.59375, 5.09375}) {
        L("종", x, 1.3875, 8, false);
        L("목", x, 1.51875, 8, false);
    }
    // The remarks variant has seven column headings instead of six, shifted left to fit the extra
    // column.
    if (remarks) {
        L("품  목  (규  격)", 0.8, 1.78125, 10, true);
        L("단 위", 2.78125, 1.78125, 10, true);
        L("수 량", 3.21875, 1.78125, 10, true);
        L("단 가", 3.84375, 1.78125, 10, true);
        L("금 액", 4.6875, 1.78125, 10, true);
        L("세 액", 5.5625, 1.78125, 10, true);
        L("비 고", 6.5, 1.78125, 10, true);
    } else {
        L("품  목  (규  격)", 1.0, 1.78125, 10, true);
        L("단 위", 3.1625, 1.78125, 10, true);
        L("수 량", 3.78125, 1.78125, 10, true);
        L("단 가", 4.625, 1.78125, 10, true);
        L("금 액", 5.5625, 1.78125, 10, true);
        L("세 액", 6.5625, 1.78125, 10, true);
    }
    L("공급", 0.0625, 4.60125, 10, true);
    L("가액", 0.0625, 4.72625, 10, true);
    L("세", 1.78125, 4.60125, 10, true);
    L("액", 1.78125, 4.72625, 10, true);
    L("합", 3.15625, 4.60125, 10, true);
    L("계", 3.15625, 4.72625, 10, true);
    L("전미수", 4.5, 4.71375, 8, false);
    L("미수금", 5.875, 4.71375, 8, false);
    return f;
}

// Copies every rule and label of one copy onto the sheet, moved by the copy's origin and
// recoloured. The copy passed in is taken by value per item, so it is left unchanged.
void place(Form &sheet, const Form &copy, double x0, double y0, const QColor &colour)
{
    for (Rule r : copy.rules) {
        r.x1 += x0, r.x2 += x0, r.y1 += y0, r.y2 += y0;
        r.colour = colour;
        sheet.rules.append(r);
    }
    for (Label l : copy.labels) {
        l.x += x0, l.y += y0;
        l.colour = colour;
        sheet.labels.append(l);
    }
}

// The whole sheet in page inches, copies and separators in drawing order.
Form expectedSheet(bool statement, bool variant, int kind, double left, double top)
{
    // Kinds outside 0..2 give an empty sheet, so those rows expect nothing at all to be drawn.
    Form sheet;
    if (kind < 0 || kind > 2)
        return sheet;
    // left is in twelfths and top in sixths of an inch. For example, left 12 and top 6 on the
    // invoice give an origin of 1 + 0.625 = 1.625 in across and 1 + 0.1875 = 1.1875 in down.
    const double x0 = left / 12 + (statement ? 0.5 : 0.625);
    const double y0 = top / 6 + (statement ? 0.40875 : 0.1875);
    // Distance from the upper copy's origin down to the lower copy's origin.
    const double lower = statement ? 5.84 : 5.813;
    auto copy = [&](bool supplier) {
        return statement ? statementCopy(variant, supplier) : taxBillCopy(variant, supplier);
    };
    // Kind 0 expects both copies with a black separator, kind 1 only the red supplier's copy, and
    // kind 2 only the blue recipient's copy.
    if (kind != 2)
        place(sheet, copy(true), x0, y0, kRed);
    if (kind == 0) {
        // The statement's separator is a solid width-3 line. The invoice's is a dashed width-1
        // line.
        if (statement)
            sheet.rules.append({x0, y0 + 5.3125, x0 + 7.25, y0 + 5.3125, 3, 0, kBlack});
        else
            sheet.rules.append({x0, y0 + 5.5, x0 + 6.8125, y0 + 5.5, 1, 1, kBlack});
    }
    // A recipient-only statement moves up to the upper position. A recipient-only invoice stays in
    // the lower half.
    if (kind != 1)
        place(sheet, copy(false), x0, (kind == 2 && statement) ? y0 : y0 + lower, kBlue);
    return sheet;
}

// Draws one form through the code under test, with the same arguments that expectedSheet is given.
void drawForm(bool statement, bool variant, int kind, double left, double top)
{
    if (statement)
        Print_Form_DealList_A4Half(left, top, variant, kind);
    else
        Print_Form_TaxBill(left, top, variant, kind);
}

// Orders the corners so that the comparison does not depend on which end a rule was drawn from.
QRectF normalised(double x1, double y1, double x2, double y2)
{
    return QRectF(QPointF(qMin(x1, x2), qMin(y1, y2)), QPointF(qMax(x1, x2), qMax(y1, y2)));
}

// Default tolerance is for positions in inches after dividing by the page's dots per inch.
bool near(double a, double b, double tolerance = 1e-6)
{
    return qAbs(a - b) < tolerance;
}
} // namespace

class TestPrintForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formOnRecordedPage_data();
    void formOnRecordedPage();
    void previewRulesAndLabels();
    void formsInPdf_data();
    void formsInPdf();
    void formPrintRoad_data();
    void formPrintRoad();

private:
    // Created fresh in init and dropped in cleanup, so each test row starts from new state.
    std::unique_ptr<TestEnv> m_env;
    // Two named printers, with the first as the current one. formPrintRoad relies on the second
    // being the one stored for invoices.
    std::unique_ptr<FakePrinterService> m_printers;
    // Jobs are written under the temporary directory, named after the test function and data row,
    // so no two rows share a file.
    std::unique_ptr<CapturePrintTarget> m_target;
    QTemporaryDir m_dir;
};

void TestPrintForms::initTestCase()
{
    InstallFontSubstitutions();
}

void TestPrintForms::init()
{
    m_env = std::make_unique<TestEnv>(false, false);
    m_printers = std::make_unique<FakePrinterService>(
        QStringList{QStringLiteral("Office Laser"), QStringLiteral("Invoice Dot")},
        QStringLiteral("Office Laser"));
    m_target = std::make_unique<CapturePrintTarget>(
        m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                       QString::fromUtf8(QTest::currentDataTag())));
}

void TestPrintForms::cleanup()
{
    // Any unfinished job is dropped before the capture target and environment it may print through
    // are destroyed. Their reset then runs in reverse order of creation.
    Printer().KillDoc();
    m_target.reset();
    m_printers.reset();
    m_env.reset();
}

void TestPrintForms::formOnRecordedPage_data()
{
    QTest::addColumn<bool>("statement");
    QTest::addColumn<bool>("variant"); // tax-free invoice, statement with remarks
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    // Offset handed to PrnInit for both directions. expectedSheet ignores it, so the rows with 0.5
    // check that the offset leaves the form in place.
    QTest::addColumn<double>("layerOffset");
    QTest::newRow("invoice, both copies") << false << false << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("invoice, tax-free") << false << true << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("invoice, supplier's copy") << false << false << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("invoice, recipient's copy") << false << false << 2 << 0.0 << 0.0 << 0.0;
    QTest::newRow("invoice, kind 3") << false << false << 3 << 0.0 << 0.0 << 0.0;
    QTest::newRow("invoice, shifted 1 in") << false << false << 0 << 12.0 << 6.0 << 0.0;
    QTest::newRow("invoice, layer offsets") << false << false << 0 << 0.0 << 0.0 << 0.5;
    QTest::newRow("statement, six columns") << true << false << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("statement, remarks column") << true << true << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("statement, supplier's copy") << true << false << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("statement, recipient's copy") << true << true << 2 << 0.0 << 0.0 << 0.0;
    QTest::newRow("statement, kind 3") << true << false << 3 << 0.0 << 0.0 << 0.0;
    QTest::newRow("statement, kind -1") << true << false << -1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("statement, shifted 1 in") << true << false << 0 << 12.0 << 6.0 << 0.0;
    QTest::newRow("statement, layer offsets") << true << false << 0 << 0.0 << 0.0 << 0.5;
}

void TestPrintForms::formOnRecordedPage()
{
    QFETCH(bool, statement);
    QFETCH(bool, variant);
    QFETCH(int, kind);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, layerOffset);
    // On the printer (a recording page at 600 dpi), where widths are drawn as
    // given and labels bold.
    RecordingPaintDevice page(600);
    m_target->device = &page;
    // With no device and no printer name, output goes to the capture target's device, here the
    // recording page.
    QVERIFY(PrnInit(nullptr, QString(), layerOffset, layerOffset));
    drawForm(statement, variant, kind, left, top);
    Printer().EndDoc();

    // Expected positions come from the rules and labels in drawing order. A form that draws its
    // items in another order fails at the first mismatched index.
    const Form sheet = expectedSheet(statement, variant, kind, left, top);
    QList<Item> shapes;
    for (const Item &item : page.items) {
        // Only lines and rectangles are rules. Text is checked separately, and any other item is
        // ignored.
        if (item.kind == Item::Line || item.kind == Item::Rect)
            shapes.append(item);
    }
    QCOMPARE(shapes.size(), sheet.rules.size());
    for (int i = 0; i < shapes.size(); ++i) {
        const Rule &want = sheet.rules[i];
        const Item &got = shapes[i];
        const QRectF box = got.kind == Item::Rect ? got.rect.normalized()
                                                  : normalised(got.line.x1(), got.line.y1(),
                                                               got.line.x2(), got.line.y2());
        const QRectF expected = normalised(want.x1, want.y1, want.x2, want.y2);
        const QString where = QStringLiteral("rule %1").arg(i + 1);
        // Recorded coordinates are in device pixels at 600 dpi, so dividing by 600 gives inches.
        // For example, 375 px is 0.625 in.
        QVERIFY2(near(box.left() / 600, expected.left()) && near(box.top() / 600, expected.top()) &&
                     near(box.right() / 600, expected.right()) &&
                     near(box.bottom() / 600, expected.bottom()),
                 qPrintable(where));
        // A rule with both corners on one line is drawn as a line.
        QCOMPARE(got.kind, (want.x1 == want.x2 || want.y1 == want.y2) ? Item::Line : Item::Rect);
        // On this page every pen keeps the rule's own width, 5 for a frame and 3 for an inner
        // rule.
        QCOMPARE(got.penWidth, double(want.width));
        QCOMPARE(got.penStyle, want.style == 1 ? Qt::DashLine : Qt::SolidLine);
        QVERIFY2(got.colour == want.colour, qPrintable(where));
    }

    const QList<Item> texts = page.texts();
    QCOMPARE(texts.size(), sheet.labels.size());
    for (int i = 0; i < texts.size(); ++i) {
        const Label &want = sheet.labels[i];
        const Item &got = texts[i];
        QCOMPARE(got.text, want.text);
        // Text is placed to 1/64 of a pixel.
        QVERIFY2(near(got.at.x() / 600, want.x, 1e-4) && near(got.top / 600, want.y, 1e-4),
                 qPrintable(QStringLiteral("%1 at %2,%3")
                                .arg(want.text)
                                .arg(got.at.x() / 600, 0, 'f', 6)
                                .arg(got.top / 600, 0, 'f', 6)));
        // Every form label is expected in the same font family as the data printed afterwards.
        QCOMPARE(got.font.family(), QStringLiteral("돋움체"));
        QCOMPARE(got.font.pointSize(), want.size);
        QCOMPARE(got.font.bold(), want.bold);
        QVERIFY2(got.colour == want.colour, qPrintable(want.text));
    }

    // The data printed afterwards comes in "돋움체", black, inches.
    QCOMPARE(PrnState().fontName, QStringLiteral("돋움체"));
    QCOMPARE(PrnState().foreColor, kBlack);
    QCOMPARE(PrnState().scaleMode, 5);
    // Size, weight and pen are checked only when a statement was actually drawn. Kinds 3 and -1
    // draw nothing, so they leave these fields unchecked.
    if (statement && (kind == 0 || kind == 1 || kind == 2)) {
        QCOMPARE(PrnState().fontSize, 8.0);
        QVERIFY(!PrnState().fontBold);
        QCOMPARE(PrnState().drawWidth, 3);
        QCOMPARE(PrnState().drawStyle, 0);
    }
}

void TestPrintForms::previewRulesAndLabels()
{
    // On a preview page heavy and light rules both come out 2 wide, the cut
    // line 1, and no label is bold.
    for (bool statement : {false, true}) {
        // At 96 dpi the page counts as a preview. The same form code is expected to thin its pens
        // and drop bold there.
        RecordingPaintDevice page(96);
        PrnInit(&page, QString(), 0, 0);
        drawForm(statement, false, 0, 0, 0);
        QSet<double> widths;
        for (const Item &item : page.items) {
            if (item.kind == Item::Line || item.kind == Item::Rect)
                widths.insert(item.penWidth);
            if (item.kind == Item::Text)
                QVERIFY(!item.font.bold());
        }
        // The invoice's dashed cut line keeps width 1, so its set holds 1 and 2. The statement's
        // separator is width 3 and comes out 2 like the other rules.
        QCOMPARE(widths, statement ? QSet<double>{2.0} : QSet<double>({1.0, 2.0}));
    }
}

// Each row names labels and their positions within one copy. The test looks for each label in both
// the upper and lower copy.
void TestPrintForms::formsInPdf_data()
{
    QTest::addColumn<bool>("statement");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<QPointF>>("places"); // in the copy
    QTest::newRow("tax invoice")
        << false
        << QStringList{QStringLiteral("일련번호"), QStringLiteral("공란수"),
                       QStringLiteral("외상미수금"), QStringLiteral("월일"),
                       QStringLiteral("(법인명)")}
        << QList<QPointF>{{5.14, 0.3}, {1.06, 2.03}, {4.35, 4.345}, {0.08, 2.52}, {3.55, 1.02}};
    QTest::newRow("trade statement")
        << true
        << QStringList{QStringLiteral("일자"), QStringLiteral("인수자"), QStringLiteral("전미수"),
                       QStringLiteral("미수금"), QStringLiteral("등록")}
        << QList<QPointF>{{0.09375, 0.09375},
                          {5.28125, 0.09375},
                          {4.5, 4.71375},
                          {5.875, 4.71375},
                          {3.5725, 0.40625}};
}

void TestPrintForms::formsInPdf()
{
    QFETCH(bool, statement);
    QFETCH(QStringList, labels);
    QFETCH(QList<QPointF>, places);
    // Printing by name to a listed printer sends the job to the capture target as a PDF file.
    QVERIFY(PrnInit(nullptr, QStringLiteral("Invoice Dot"), 0, 0));
    drawForm(statement, false, 0, 0, 0);
    QVERIFY(Printer().EndDoc());
    QCOMPARE(m_target->jobs.size(), 1);
    const QString pdf = m_target->jobs[0].file;

    const QList<PdfWord> words = ReadPdfWords(pdf);
    // Same copy origins as expectedSheet with left and top at zero. The lower copy of the invoice
    // begins at 0.1875 + 5.813 = 6.0005 in.
    const double x0 = statement ? 0.5 : 0.625;
    const double upper = statement ? 0.40875 : 0.1875;
    const double lower = upper + (statement ? 5.84 : 5.813);
    for (int i = 0; i < labels.size(); ++i) {
        for (double y0 : {upper, lower}) {
            const QPointF want(x0 + places[i].x(), y0 + places[i].y());
            // A word with empty text counts as not found.
            const PdfWord word = NearestWord(words, labels[i], want.x(), want.y());
            QVERIFY2(!word.text.isEmpty(), qPrintable(labels[i]));
            // Within 1/30 in: PDF fonts measure the text's top a little
            // differently.
            QVERIFY2(qAbs(word.x - want.x()) < 0.034 && qAbs(word.y - want.y()) < 0.034,
                     qPrintable(QStringLiteral("%1 at %2,%3 instead of %4,%5")
                                    .arg(labels[i])
                                    .arg(word.x)
                                    .arg(word.y)
                                    .arg(want.x())
                                    .arg(want.y())));
        }
    }

    // Red above blue: the supplier's copy fills the upper half, the
    // recipient's the lower.
    const QImage image = RenderPdfPage(pdf, 40);
    QVERIFY(!image.isNull());
    // Start values mark "no ink seen": a top at the image height and a bottom at -1. This lets the
    // check below tell that both colours turned up.
    int redTop = image.height(), redBottom = -1, blueTop = image.height(), blueBottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as red or blue ink only when that channel is strong and the other two
            // are weak. This way anti-aliased grey and black text count as neither.
            if (c.red() > 150 && c.green() < 120 && c.blue() < 120) {
                redTop = qMin(redTop, y);
                redBottom = qMax(redBottom, y);
            } else if (c.blue() > 150 && c.red() < 120 && c.green() < 120) {
                blueTop = qMin(blueTop, y);
                blueBottom = qMax(blueBottom, y);
            }
        }
    }
    QVERIFY(redBottom >= 0 && blueBottom >= 0);
    // Every red pixel must lie above every blue one, and the two copies must sit on either side of
    // the page's middle.
    QVERIFY(redBottom < blueTop);
    QVERIFY(redBottom < image.height() / 2 && blueTop > image.height() / 2);
    QVERIFY(blueBottom < image.height());
}

namespace
{
// The road of one form print as the invoice printing takes it: printer of the
// kind, preview with offsets 0, then on print the printer pass with the
// user's offsets in millimetres; the caller ends the job and restores the
// printer.
bool printInvoice(double upMm, double leftMm, const std::function<void(FrmPrintPreview *)> &user,
                  QImage *previewShown)
{
    // Form at offset 0,0 plus one data string at 17.8 down and 10 across. Drawn once for the
    // preview and again for the printer.
    auto draw = [] {
        Print_Form_TaxBill(0, 0, false, 0);
        PrnText(17.8, 10, QStringLiteral("가스공급"));
    };
    // Chosen before the preview; RestorePrinter after the block undoes it even when nothing was
    // printed.
    SelectPrinter(QStringLiteral("세금계산서"));
    bool printed = false;
    {
        FrmPrintPreview preview;
        // The preview is drawn with offsets 0, so it shows the form without the user's adjustment.
        PrnInit(preview.picPaper, QString(), 0, 0, 1, 5);
        draw();
        QObject context;
        // Runs once the modal preview is showing. It grabs the canvas first, so the image is what
        // was shown before any button acts, then lets the caller press a button.
        onModal<FrmPrintPreview>(&context, [&](FrmPrintPreview *window) {
            *previewShown = window->picPaper->canvas();
            user(window);
        });
        // Blocks until the user's action closes the window. PrnOK then tells whether a print was
        // asked for.
        preview.exec();
        if (preview.PrnOK()) {
            // The printer stored for invoices, not the one selected above, receives the real job.
            const QString device = GetSetting(g_sAppTitle, QStringLiteral("Config"),
                                              QStringLiteral("세금계산서_Printer"));
            // Offsets are turned from millimetres into inches, since 1 mm is about 0.03937 in. For
            // example, 10 mm gives 0.3937 in. If PrnInit fails, nothing is drawn and printed stays
            // false.
            if (PrnInit(nullptr, device, leftMm * 0.03937, upMm * 0.03937, 1, 5)) {
                draw();
                printed = Printer().EndDoc();
            }
        }
    }
    // Runs after the preview's scope has ended, so the window is gone before the printer choice is
    // put back.
    RestorePrinter();
    return printed;
}
} // namespace

void TestPrintForms::formPrintRoad_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("printed");
    QTest::newRow("F7") << QStringLiteral("F7") << true;
    QTest::newRow("print button") << QStringLiteral("button") << true;
    // Closing the preview must print nothing.
    QTest::newRow("closed") << QStringLiteral("close") << false;
}

void TestPrintForms::formPrintRoad()
{
    QFETCH(QString, how);
    QFETCH(bool, printed);
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("세금계산서_Printer"),
                QStringLiteral("Invoice Dot"));
    // The current printer before the road. It must be the same after, whatever the user did.
    SetCurrentPrinterName(QStringLiteral("Office Laser"));
    QImage shown;
    const bool result = printInvoice(
        5, 10,
        [&](FrmPrintPreview *window) {
            if (how == QLatin1String("F7"))
                QTest::keyClick(window->btnClose, Qt::Key_F7); // seen before the button
            else if (how == QLatin1String("button"))
                QTest::mouseClick(window->btnPrint, Qt::LeftButton);
            else
                QTest::mouseClick(window->btnClose, Qt::LeftButton);
        },
        &shown);
    // F7 and the print button both print, while the close button does not.
    QCOMPARE(result, printed);
    QCOMPARE(CurrentPrinterName(), QStringLiteral("Office Laser"));

    // The preview showed the form: red ink in the upper copy, blue below.
    QVERIFY(!shown.isNull());
    // Converts an inch position to a pixel of the shown canvas using the image's own dots per
    // inch.
    auto inkAt = [&](double xIn, double yIn) {
        return shown.pixelColor(int(xIn * shown.logicalDpiX()), int(yIn * shown.logicalDpiY()));
    };
    // 0.625 + 3.0 is the middle of the invoice's outer frame. The lower frame's top is at 0.1875 +
    // 5.813 = 6.0005 in.
    QCOMPARE(inkAt(0.625 + 3.0, 0.1875), QColor(kRed));  // top rule of the outer frame
    QCOMPARE(inkAt(0.625 + 3.0, 6.0005), QColor(kBlue)); // the same on the lower copy

    // With no print, the check ends once it has confirmed that no job reached the capture target.
    if (!printed) {
        QVERIFY(m_target->jobs.isEmpty());
        return;
    }
    QCOMPARE(m_target->jobs.size(), 1);
    // The job goes to the printer stored in the settings, with one copy.
    QCOMPARE(m_target->jobs[0].deviceName, QStringLiteral("Invoice Dot"));
    QCOMPARE(m_target->jobs[0].copies, 1);
    const QList<PdfWord> words = ReadPdfWords(m_target->jobs[0].file);
    // The data moves by the offsets (10 mm right, 5 mm down), the form stays.
    const PdfWord data = NearestWord(words, QStringLiteral("가스공급"), 0, 0);
    QVERIFY(!data.text.isEmpty());
    // Column 10 is expected at 10/15 in plus the 10 mm offset: 0.667 + 0.394 = about 1.061 in.
    QVERIFY(qAbs(data.x - (10 / 15.0 + 10 * 0.03937)) < 0.01);
    // Row 17.8 is expected at 17.8/6 = 2.967 in plus 5 mm (0.197 in), which gives about 3.163 in.
    // It uses the looser text-top tolerance.
    QVERIFY(qAbs(data.y - (17.8 / 6 + 5 * 0.03937)) < 0.034);
    // Searching at 0.625 + 5.14 and 0.1875 + 0.3 finds the label with no offset added. This shows
    // that the user's offsets move only the data.
    const PdfWord label = NearestWord(words, QStringLiteral("일련번호"), 5.765, 0.4875);
    QVERIFY(qAbs(label.x - (0.625 + 5.14)) < 0.01);
    QVERIFY(qAbs(label.y - (0.1875 + 0.3)) < 0.034);
}

QTEST_MAIN(TestPrintForms)
#include "tst_printforms.moc"
