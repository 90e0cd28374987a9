/*
 * Draws two blank business forms rule by rule and label by label, through the print layer's
 * PrnLine and PrnTextAt. Each outer function sets the scale mode and font, turns its left and top
 * shifts into an origin in inches, and calls its _Sub function once per copy with that copy's
 * colour and offset, then resets colour and scale mode. The _Sub functions give every coordinate
 * relative to that origin through the rule and label helpers, so a copy moves by changing only x0
 * and y0.
 */
#include "printing/modPrintForm.h"

#include "printing/modVBPrint.h"

#include <QList>
#include <QString>

namespace
{
// Red marks the supplier's copy and blue the recipient's; black is put back for the data printed
// afterwards.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
// Pen widths passed to PrnLine: heavy for frames and block edges, light for inner rules.
constexpr int kHeavy = 5;
constexpr int kLight = 3;

// A rule from one corner to the other, relative to a copy's origin: a
// rectangle outline, or a straight rule where both corners share an x or y.
void rule(double x0, double y0, int width, const QColor &colour, double x1, double y1, double x2,
          double y2)
{
    // Every rule drawn through here passes false and 0 as the last two arguments.
    PrnLine(x0 + x1, y0 + y1, x0 + x2, y0 + y2, width, colour, false, 0);
}

void label(double x0, double y0, const QColor &colour, double x, double y, const QString &text,
           int size, bool bold = true)
{
    // Offsets by the copy's origin, so form coordinates stay relative to the copy's top-left
    // corner; labels are bold unless told otherwise.
    PrnTextAt(x0 + x, y0 + y, text, colour, size, bold);
}

// Leaves the target as the data printing expects it: inches, "돋움체", black.
void finishForm()
{
    PrnState().foreColor = kBlack;
    PrnState().scaleMode = 5;
}

void startForm()
{
    // The coordinates below are in the units of this scale mode, so it has to be set before the
    // first rule is drawn.
    PrnState().scaleMode = 5;
    PrnSetFontName(QStringLiteral("돋움체"));
}
} // namespace

// ---------------------------------------------------------------------------
// Tax invoice

void Print_Form_TaxBill(double left, double top, bool taxFree, int kind)
{
    startForm();
    // Worked: left 12 and top 6 give x0 = 1 + 0.625 = 1.625 in and y0 = 1 + 0.1875 = 1.1875 in. So
    // left counts twelfths and top sixths of an inch, added to a fixed offset.
    const double y0 = top / 6.0 + 0.1875;
    const double x0 = left / 12.0 + 0.625;
    switch (kind) {
    case 0:
        Print_Form_TaxBill_Sub(x0, y0, kRed, true, taxFree);
        // The cut line between the two copies.
        PrnLine(x0, y0 + 5.5, x0 + 6.8125, y0 + 5.5, 1, kBlack, false, 1);
        // The recipient's copy sits 5.813 in below the supplier's, 0.313 in under the cut line.
        // Kind 2 uses the same offset, so a lone recipient copy lands where it would on a full
        // sheet.
        Print_Form_TaxBill_Sub(x0, y0 + 5.813, kBlue, false, taxFree);
        break;
    case 1:
        Print_Form_TaxBill_Sub(x0, y0, kRed, true, taxFree);
        break;
    case 2:
        Print_Form_TaxBill_Sub(x0, y0 + 5.813, kBlue, false, taxFree);
        break;
    default:
        break;
    }
    finishForm();
}

void Print_Form_TaxBill_Sub(double x0, double y0, const QColor &colour, bool supplierCopy,
                            bool taxFree)
{
    // The amount block ends after the supply value without tax columns.
    const double X = taxFree ? 3.347 : 5.0;
    auto r = [&](int width, double x1, double y1, double x2, double y2) {
        rule(x0, y0, width, colour, x1, y1, x2, y2);
    };

    // Calls whose corners differ in both x and y draw a rectangle outline, so one call gives two
    // parallel rules; calls with equal x or y draw a single rule.
    r(kHeavy, 0, 0, 6.8125, 4.81);         // outer frame
    r(kHeavy, 0.188, 0.5, 3.3125, 1.1875); // supplier: registration number, trade name
    r(kHeavy, 3.5, 0.5, 6.8125, 0.855);    // recipient: registration number
    r(kHeavy, 0, 1.8125, X, 2.5);          // amount block
    r(kLight, 5.7505, 0, 5.7505, 0.5);     // book and serial number box
    r(kLight, 6.2815, 0, 6.2815, 0.25);
    r(kLight, 5.7505, 0.25, 6.8125, 0.25);
    // This outline also draws the full-width horizontal rules at 0.5 and 1.8125.
    r(kLight, 0, 0.5, 6.8125, 1.8125); // parties block
    r(kLight, 0.188, 0.5, 0.188, 1.8125);
    r(kLight, 0.875, 0.5, 0.875, 1.8125);
    r(kLight, 3.3125, 0.5, 3.3125, 1.8125);
    r(kLight, 3.5, 0.5, 3.5, 1.8125);
    r(kLight, 4.1875, 0.5, 4.1875, 1.8125);
    r(kLight, 1.9375, 1.5, 1.9375, 1.8125);
    r(kLight, 2.125, 1.5, 2.125, 1.8125);
    r(kLight, 2.3125, 0.855, 2.3125, 1.1875);
    r(kLight, 2.5, 0.855, 2.5, 1.1875);
    r(kLight, 5.3125, 1.5, 5.3125, 1.8125);
    r(kLight, 5.5, 1.5, 5.5, 1.8125);
    r(kLight, 5.6875, 0.855, 5.6875, 1.1875);
    r(kLight, 5.875, 0.855, 5.875, 1.1875);
    r(kLight, 0.188, 0.855, 3.3125, 1.5); // supplier rows
    r(kLight, 3.5, 1.1875, 6.8125, 1.5);  // recipient rows
    r(kLight, 0, 2.0, 6.8125, 2.5);       // amount rows
    r(kLight, 0, 2.1875, X, 2.1875);
    // One rectangle gives both date-cell borders, at 0.4 and 0.74 in.
    r(kLight, 0.4, 2.0, 0.74, 2.5); // year, month, day
    r(kLight, 1.04, 1.8125, 1.04, 2.5);
    r(kLight, 1.5, 2.0, 1.5, 2.5);
    // Digit cells of the supply value (and of the tax); the rule between the
    // two amounts runs up through the block's header row.
    const int digitRules = taxFree ? 10 : 20;
    for (int i = 1; i <= digitRules; ++i) {
        // Rule i lies at 1.51 + 0.167 × i: 1.677 for the first, 3.347 for the eleventh and 4.85
        // for the twentieth. With taxFree the loop stops at the tenth (3.18), and the block edge X
        // closes the last cell.
        const double x = 1.51 + 0.167 * i;
        // Only the eleventh rule of the taxed form starts at the header row's top (1.8125); the
        // others start at 2.0, below the header captions.
        r(kLight, x, (!taxFree && i == 11) ? 1.8125 : 2.0, x, 2.5);
    }
    // k = 0, 2, 4 draws three outlines, 2.67–3.0, 3.33–3.66 and 3.99–4.32, whose edges together
    // give a rule every 0.33 in down the item area.
    for (int k = 0; k <= 4; k += 2) // item rows
        r(kLight, 0, 2.67 + 0.33 * k, 6.8125, 2.67 + 0.33 * (k + 1));
    // Each rectangle spanning the item area gives two column borders, here at 0.4375 and 2.5 in.
    r(kLight, 0.4375, 2.5, 2.5, 4.32); // item columns
    r(kLight, 2.875, 2.5, 3.5, 4.32);
    r(kLight, 4.5, 2.5, 5.625, 4.32);
    r(kLight, 1.0625, 4.32, 2.0625, 4.81); // totals columns
    r(kLight, 3.125, 4.32, 4.1875, 4.81);
    r(kLight, 5.25, 4.32, 5.25, 4.81);
    r(kLight, 0, 4.5, 5.25, 4.5);

    auto l = [&](double x, double y, const QString &text, int size = 10) {
        label(x0, y0, colour, x, y, text, size);
    };
    // The title depends on taxFree and the copy caption below it on supplierCopy; the other
    // captions are the same on both copies.
    l(1.5, 0.125,
      taxFree ? QStringLiteral("계    산    서(      )") : QStringLiteral("세 금 계 산 서(      )"),
      18);
    l(3.39, 0.125, supplierCopy ? QStringLiteral("공  급  자") : QStringLiteral("공급받는자"));
    l(3.385, 0.25, QStringLiteral("보  관  용"));
    l(5.14, 0.0625, QStringLiteral("책 번 호"));
    l(5.14, 0.3, QStringLiteral("일련번호"));
    l(6.1, 0.0625, QStringLiteral("권"));
    l(6.62, 0.0625, QStringLiteral("호"));
    l(0.1, 0.35, QStringLiteral("(별지 제11호 서식)"), 9);

    l(0.03, 0.7, QStringLiteral("공"));
    l(0.03, 1.1, QStringLiteral("급"));
    l(0.03, 1.5, QStringLiteral("자"));
    // The six row captions and their y positions serve the supplier's column at x 0.24 and the
    // recipient's at 3.55, so both blocks line up row for row. rowY needs at least as many entries
    // as rowLabels.
    const QStringList rowLabels = {QStringLiteral("등록번호"), QStringLiteral("상    호"),
                                   QStringLiteral("(법인명)"), QStringLiteral("사 업 장"),
                                   QStringLiteral("주    소"), QStringLiteral("업    태")};
    const double rowY[] = {0.6, 0.87, 1.02, 1.23, 1.35, 1.58};
    for (int i = 0; i < rowLabels.size(); ++i)
        l(0.24, rowY[i], rowLabels.at(i));
    l(2.35, 0.87, QStringLiteral("성"));
    l(2.35, 1.02, QStringLiteral("명"));
    l(3.08, 0.97, QStringLiteral("(인)"), 8);
    l(1.97, 1.52, QStringLiteral("종"));
    l(1.97, 1.66, QStringLiteral("목"));

    const QStringList recipient = {QStringLiteral("공"), QStringLiteral("급"), QStringLiteral("받"),
                                   QStringLiteral("는"), QStringLiteral("자")};
    // The five vertical characters step 0.2 in down from 0.7.
    for (int i = 0; i < recipient.size(); ++i)
        l(3.34, 0.7 + 0.2 * i, recipient.at(i));
    for (int i = 0; i < rowLabels.size(); ++i)
        l(3.55, rowY[i], rowLabels.at(i));
    l(5.72, 0.87, QStringLiteral("성"));
    l(5.72, 1.02, QStringLiteral("명"));
    l(6.58, 0.97, QStringLiteral("(인)"), 8);
    l(5.34, 1.52, QStringLiteral("종"));
    l(5.34, 1.66, QStringLiteral("목"));

    l(0.25, 1.84, QStringLiteral("작    성"));
    l(1.66, 1.84, QStringLiteral("공  급  가  액"));
    l(3.8, 1.84, taxFree ? QStringLiteral("        비") : QStringLiteral("세      액"));
    l(5.5, 1.84, taxFree ? QStringLiteral("      고") : QStringLiteral("비      고"));
    l(0.125, 2.03, QStringLiteral("년"));
    l(0.5, 2.03, QStringLiteral("월"));
    l(0.84, 2.03, QStringLiteral("일"));
    l(1.06, 2.03, QStringLiteral("공란수"));
    // There is one character per digit cell: 11 for the tax-free form and 22 otherwise. Character
    // k is placed at 1.52 + 0.167 × (k − 1), just right of the rule that opens its cell.
    const QString digits = taxFree ? QStringLiteral("백십억천백십만천백십일")
                                   : QStringLiteral("백십억천백십만천백십일십억천백십만천백십일");
    for (int k = 1; k <= digits.size(); ++k)
        l(1.52 + 0.167 * (k - 1), 2.03, digits.mid(k - 1, 1));

    l(0.08, 2.52, QStringLiteral("월일"));
    l(0.86, 2.52, QStringLiteral("품  목  / 규  격"));
    l(2.54, 2.52, QStringLiteral("단위"));
    l(2.96, 2.52, QStringLiteral("수  량"));
    l(3.7, 2.52, QStringLiteral("단    가"));
    l(4.67, 2.52, QStringLiteral("공 급 가 액"));
    l(5.92, 2.52, taxFree ? QStringLiteral("비    고") : QStringLiteral("세    액"));

    l(0.11, 4.345, QStringLiteral("합 계 금 액"));
    l(1.28, 4.345, QStringLiteral("현    금"));
    l(2.31, 4.345, QStringLiteral("수    표"));
    l(3.37, 4.345, QStringLiteral("어    음"));
    l(4.35, 4.345, QStringLiteral("외상미수금"));
    l(5.3, 4.48, QStringLiteral("이 금액을        함."));
}

// ---------------------------------------------------------------------------
// Trade statement

void Print_Form_DealList_A4Half(double left, double top, bool remarksColumn, int kind)
{
    startForm();
    // Worked: left 6 and top 12 give x0 = 0.5 + 0.5 = 1.0 in and y0 = 2 + 0.40875 = 2.40875 in.
    const double y0 = top / 6.0 + 0.40875;
    const double x0 = left / 12.0 + 0.5;
    switch (kind) {
    case 0:
        Print_Form_DealList_A4Half_Sub(x0, y0, kRed, true, remarksColumn);
        // A light rule between the copies, 5.3125 in below the origin, under the supplier's body
        // frame, which ends at 4.875.
        PrnLine(x0, y0 + 5.3125, x0 + 7.25, y0 + 5.3125, kLight, kBlack, false, 0);
        Print_Form_DealList_A4Half_Sub(x0, y0 + 5.84, kBlue, false, remarksColumn);
        break;
    case 1:
        Print_Form_DealList_A4Half_Sub(x0, y0, kRed, true, remarksColumn);
        break;
    case 2:
        // Drawn alone, the recipient's copy goes at the origin, not at the 5.84 in offset used
        // when both copies print.
        Print_Form_DealList_A4Half_Sub(x0, y0, kBlue, false, remarksColumn);
        break;
    default:
        break;
    }
    finishForm();
}

void Print_Form_DealList_A4Half_Sub(double x0, double y0, const QColor &colour, bool supplierCopy,
                                    bool remarksColumn)
{
    // Rows of the item table: a line every 0.166 in below the head, a rule
    // at every second one and at the last.
    double itemY[16];
    // itemY[k] runs from 2.246 for k = 1 to 4.57 for k = 15, which is the table's bottom.
    for (int k = 1; k <= 15; ++k)
        itemY[k] = 2.08 + k * 0.166;
    const double tableTop = 1.65625;
    const double headBottom = 2.0625;
    const double tableBottom = itemY[15];
    const double partyTop = 0.34375;
    // Horizontal rules drawn in both the supplier's and the recipient's party blocks.
    const double rowRules[] = {0.6875, 1.0, 1.34375};

    auto r = [&](int width, double x1, double y1, double x2, double y2) {
        rule(x0, y0, width, colour, x1, y1, x2, y2);
    };

    // Title row.
    r(kHeavy, 0, 0, 2.5, 0.34375);              // date box
    r(kLight, 0.4375, 0, 0.4375, tableTop);     // date caption, then the supplier's captions
    // The title box starts 0.1025 in above the origin, so it rises above the date and
    // acknowledgement boxes.
    r(kHeavy, 2.5625, -0.1025, 4.875, 0.28125); // title box
    r(kHeavy, 5.25, 0, 7.25, 0.34375);          // acknowledgement box
    r(kLight, 5.75, 0, 5.75, 0.34375);
    // Body.
    r(kHeavy, 0, partyTop, 7.25, 4.875);
    // Party blocks. With six item columns the recipient's caption rule runs on
    // as the border between the unit and quantity columns.
    r(kLight, 0.1875, partyTop, 0.1875, tableTop);
    r(kLight, 3.5625, partyTop, 3.5625, remarksColumn ? tableTop : tableBottom);
    r(kLight, 3.8125, partyTop, 3.8125, tableTop);
    for (double y : rowRules) {
        r(kLight, 0.1875, y, 3.375, y);
        r(kLight, 3.5625, y, 7.25, y);
    }
    r(kLight, 2.3125, 0.6875, 2.3125, 1.0); // name cells
    r(kLight, 2.5, 0.6875, 2.5, 1.0);
    r(kLight, 5.6875, 0.6875, 5.6875, 1.0);
    r(kLight, 5.875, 0.6875, 5.875, 1.0);
    r(kLight, 1.5625, 1.34375, 1.5625, tableTop); // item cells
    r(kLight, 1.75, 1.34375, 1.75, tableTop);
    r(kLight, 5.0625, 1.34375, 5.0625, tableTop);
    r(kLight, 5.25, 1.34375, 5.25, tableTop);
    r(kLight, 3.375, partyTop, 3.375, tableTop); // supplier block's right edge
    // Item table.
    r(kHeavy, 0, tableTop, 7.25, tableTop);
    r(kHeavy, 0, headBottom, 7.25, headBottom);
    // Rules at itemY[2], [4] … [14], seven in all; the bottom rule follows separately.
    for (int k = 2; k <= 14; k += 2)
        r(kLight, 0, itemY[k], 7.25, itemY[k]);
    r(kLight, 0, tableBottom, 7.25, tableBottom);
    // With remarksColumn there are six inner borders for seven columns. Otherwise there are four,
    // and the 3.5625 party rule running down to the table bottom adds a fifth, giving six columns.
    const QList<double> borders = remarksColumn
                                      ? QList<double>{2.75, 3.1875, 3.625, 4.375, 5.3125, 6.125}
                                      : QList<double>{3.125, 4.375, 5.25, 6.25};
    for (double x : borders)
        r(kLight, x, tableTop, x, tableBottom);
    // Totals row.
    for (double x : {0.4375, 1.75, 1.9375, 3.125, 3.3125, 4.5, 4.875, 5.875, 6.25})
        r(kLight, x, tableBottom, x, 4.875);

    // Size and weight are passed on every call because the captions here mix 10-point bold and
    // 8-point plain.
    auto l = [&](double x, double y, const QString &text, int size, bool bold) {
        label(x0, y0, colour, x, y, text, size, bold);
    };
    l(0.09375, 0.09375, QStringLiteral("일자"), 10, true);
    l(2.75, -0.05, QStringLiteral("거 래 명 세 표"), 20, true);
    l(5.28125, 0.09375, QStringLiteral("인수자"), 10, true);
    // The copy caption has a negative y, so it is drawn above the origin, over the acknowledgement
    // box.
    if (supplierCopy)
        l(6.125, -0.15625, QStringLiteral("(공급자 보관용)"), 10, true);
    else
        l(5.75, -0.15625, QStringLiteral("(공급받는자 보관용)"), 10, true);

    l(0.03125, 0.5625, QStringLiteral("공"), 10, true);
    l(0.03125, 0.9375, QStringLiteral("급"), 10, true);
    l(0.03125, 1.3125, QStringLiteral("자"), 10, true);
    l(3.40625, 0.5625, QStringLiteral("공"), 10, true);
    l(3.40625, 0.7375, QStringLiteral("급"), 10, true);
    l(3.40625, 0.9375, QStringLiteral("받"), 10, true);
    l(3.40625, 1.11875, QStringLiteral("는"), 10, true);
    l(3.40625, 1.3125, QStringLiteral("자"), 10, true);

    const QStringList captions = {QStringLiteral("등록"), QStringLiteral("번호"),
                                  QStringLiteral("상호"), QStringLiteral("주소"),
                                  QStringLiteral("업태")};
    const double captionY[] = {0.40625, 0.5625, 0.79375, 1.10625, 1.45};
    // The same five captions go to both party blocks, at x 0.1975 and 3.5725, 0.01 in right of
    // each block's caption rule at 0.1875 and 3.5625.
    for (double x : {0.1975, 3.5725}) {
        for (int i = 0; i < captions.size(); ++i)
            l(x, captionY[i], captions.at(i), 8, false);
    }
    for (double x : {2.34375, 5.71875}) {
        l(x, 0.73125, QStringLiteral("성"), 8, false);
        l(x, 0.8625, QStringLiteral("명"), 8, false);
    }
    for (double x : {1.59375, 5.09375}) {
        l(x, 1.3875, QStringLiteral("종"), 8, false);
        l(x, 1.51875, QStringLiteral("목"), 8, false);
    }

    const QStringList heads = {QStringLiteral("품  목  (규  격)"),
                               QStringLiteral("단 위"),
                               QStringLiteral("수 량"),
                               QStringLiteral("단 가"),
                               QStringLiteral("금 액"),
                               QStringLiteral("세 액"),
                               QStringLiteral("비 고")};
    const QList<double> headX =
        remarksColumn ? QList<double>{0.8, 2.78125, 3.21875, 3.84375, 4.6875, 5.5625, 6.5}
                      : QList<double>{1.0, 3.1625, 3.78125, 4.625, 5.5625, 6.5625};
    // The loop runs over headX, so with six columns only the first six heads are drawn and the
    // last is dropped. heads needs at least as many entries as headX.
    for (int i = 0; i < headX.size(); ++i)
        l(headX.at(i), 1.78125, heads.at(i), 10, true);

    l(0.0625, 4.60125, QStringLiteral("공급"), 10, true);
    l(0.0625, 4.72625, QStringLiteral("가액"), 10, true);
    l(1.78125, 4.60125, QStringLiteral("세"), 10, true);
    l(1.78125, 4.72625, QStringLiteral("액"), 10, true);
    l(3.15625, 4.60125, QStringLiteral("합"), 10, true);
    l(3.15625, 4.72625, QStringLiteral("계"), 10, true);
    l(4.5, 4.71375, QStringLiteral("전미수"), 8, false);
    l(5.875, 4.71375, QStringLiteral("미수금"), 8, false);
}
