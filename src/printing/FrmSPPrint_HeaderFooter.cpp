/*
 * Edits the header or footer of g_objPrintSpread's print settings as a grid of lines, each with
 * left, centre and right text cells in columns 1, 3 and 5. Next to each text cell, in columns 2, 4
 * and 6, is a "..." button that opens a font picker. GetHeaderDetail parses a code string into the
 * grid. In that string, text runs are written literally with "//" for a slash, and "/" codes do
 * the rest: n starts a new line, l/c/r choose a column, p marks a page number, and f sets fonts
 * (fn"name", fz"size", fb/fi/fu/fk with 0 or 1, fsD saves the font to a slot, fD restores a slot).
 * SaveConfiguration uses GetCellData to turn non-empty cells back into this code. Switching "Apply
 * to" reloads the grid from the other stored string, so unsaved edits are lost.
 */
#include "printing/FrmSPPrint_HeaderFooter.h"

#include "controls/SpreadGrid.h"
#include "platform/PromptService.h"
#include "printing/modSpreadPrint.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// A cell showing this placeholder is saved as /p rather than as text.
const QString FrmSPPrint_HeaderFooter::PageNumberText = QStringLiteral("<Page Number>");

namespace
{
// The grid starts with 9 lines; ensureLines adds more when parsed code goes further.
constexpr int kLines = 9;
// A quoted font value counts only if its closing quote lies within 100 characters of the opening
// one.
constexpr int kQuoteWindow = 100;
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
} // namespace

FrmSPPrint_HeaderFooter::FrmSPPrint_HeaderFooter(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Change Header/Footer Attributes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The dialog treats 15 twips as one pixel, giving 644 × 391.
    resize(9660 / 15, 5865 / 15);

    auto *layout = new QVBoxLayout(this);
    for (const char16_t *line :
         {u"  To customize header or footer text:",
          u"1. Choose to apply text to the Header or Footer",
          u"2. Enter your text below and press the OK button to save your changes",
          u"- Text in the first column will be left justified, center column will be centered, "
          u"and the right column will be right justified",
          u"- You can change the font characteristics by pressing the button next to the "
          u"selected cell"}) {
        auto *label = new QLabel(QString::fromUtf16(line), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }

    auto *frmApply = new QGroupBox(QStringLiteral("Apply to"), this);
    optHeader = new QRadioButton(QStringLiteral("Header Text"), frmApply);
    optFooter = new QRadioButton(QStringLiteral("FooterText"), frmApply);
    optHeader->setChecked(true);
    QFont bold = optHeader->font();
    bold.setBold(true);
    optHeader->setFont(bold);
    cmdSave = new QPushButton(QStringLiteral("Save Header Text"), frmApply);
    cmdSave->setEnabled(false);
    cmdReset = new QPushButton(QStringLiteral("Reset Text"), frmApply);
    cmdDefault = new QPushButton(QStringLiteral("기본값"), frmApply);
    for (QPushButton *b : {cmdSave, cmdReset, cmdDefault})
        b->setAutoDefault(false);
    auto *note = new QLabel(
        QStringLiteral(
            "Press the Save button before changing the 'Apply to' to avoid losing your changes"),
        frmApply);
    note->setWordWrap(true);
    auto *applyLayout = new QHBoxLayout(frmApply);
    applyLayout->addWidget(optHeader);
    applyLayout->addWidget(optFooter);
    applyLayout->addWidget(cmdSave);
    applyLayout->addWidget(note, 1);
    applyLayout->addWidget(cmdReset);
    applyLayout->addWidget(cmdDefault);
    layout->addWidget(frmApply);

    sprEdit = new SpreadGrid(this);
    sprEdit->setObjectName(QStringLiteral("sprEdit"));
    layout->addWidget(sprEdit, 1);

    layout->addWidget(new QLabel(QStringLiteral("To Insert Page Numbers:"), this));
    layout->addWidget(new QLabel(
        QStringLiteral(
            "Right click the mouse to insert/remove page numbering to the highlighted cell"),
        this));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK->setDefault(true);
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // The grid is formatted first so that parsing the header has rows and button cells to write
    // into; the header is loaded because the Header option starts checked.
    InitSpread();
    if (SpreadGrid *grid = g_objPrintSpread)
        GetHeaderDetail(grid->PrintSettings().header);

    connect(optHeader, &QRadioButton::toggled, this, [this](bool) { onApplyTo(); });
    // Save becomes available only after the grid reports mode 1, and it stays disabled until then.
    connect(sprEdit, &SpreadGrid::EditModeChanged, this, [this](int, int, int mode, bool) {
        if (mode == 1 && !cmdSave->isEnabled())
            cmdSave->setEnabled(true);
    });
    // After saving, Save is disabled again until the next edit.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        SaveConfiguration();
        cmdSave->setEnabled(false);
    });
    connect(cmdReset, &QPushButton::clicked, this, &FrmSPPrint_HeaderFooter::onReset);
    connect(sprEdit, &SpreadGrid::ButtonClicked, this,
            [this](int col, int row, int) { onFontButton(col, row); });
    connect(sprEdit, &SpreadGrid::RightClick, this,
            [this](int, int, const QPoint &) { onRightClick(); });
    // OK saves only the side that is currently selected, then accepts.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        SaveConfiguration();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSPPrint_HeaderFooter::InitSpread()
{
    // Column 0 holds row labels (width 5), odd columns are text cells (width 20) and even columns
    // are narrow button cells (width 3); row 0 carries the column titles.
    SpreadGrid *s = sprEdit;
    s->SetReDraw(false);
    s->SetMaxCols(6);
    s->SetMaxRows(kLines);
    s->SetGridShowHoriz(false);
    s->SetGridShowVert(false);
    s->SetScrollBars(2);
    s->SetColWidth(0, 5);
    s->SetButtonDrawMode(2);
    const char16_t *headers[6] = {u"Left Justify", u"", u"Center", u"", u"Right Justify", u""};
    for (int c = 1; c <= 6; ++c) {
        s->SetText(c, 0, QString::fromUtf16(headers[c - 1]));
        s->SetColWidth(c, c % 2 ? 20 : 3);
    }
    // Resetting the count makes ensureLines format every row from 1.
    m_lines = 0;
    ensureLines(kLines);
    s->SetReDraw(true);
}

void FrmSPPrint_HeaderFooter::ensureLines(int lines)
{
    SpreadGrid *s = sprEdit;
    if (lines <= m_lines)
        return;
    if (lines > s->MaxRows())
        s->SetMaxRows(lines);
    for (int r = m_lines + 1; r <= lines; ++r) {
        s->SetText(0, r, QStringLiteral("Line ") + QString::number(r));
        for (int c = 2; c <= 6; c += 2) {
            // The cell-type and font setters act on the active cell, so SetCol and SetRow must
            // come first.
            s->SetCol(c);
            s->SetRow(r);
            s->SetCellType(CellTypeButton);
            s->SetTypeButtonText(QStringLiteral("..."));
            s->SetFontBold(true);
            s->SetBackColor(c, r, kSilver);
        }
        for (int c = 1; c <= 5; c += 2)
            setTextCell(c, r);
    }
    m_lines = lines;
}

// A page-number cell is static, locked and grey, so it cannot be typed over; right-click or parsed
// text turns it back into a text cell.
void FrmSPPrint_HeaderFooter::setPageNumberCell(int col, int row)
{
    SpreadGrid *s = sprEdit;
    s->SetCol(col);
    s->SetRow(row);
    s->SetCellType(CellTypeStaticText);
    s->SetLock(col, row, true);
    s->SetForeColor(col, row, kGrey);
    s->SetText(col, row, PageNumberText);
}

// Makes a cell editable again without touching its text.
void FrmSPPrint_HeaderFooter::setTextCell(int col, int row)
{
    SpreadGrid *s = sprEdit;
    s->SetCol(col);
    s->SetRow(row);
    s->SetCellType(CellTypeEdit);
    s->SetLock(col, row, false);
    s->SetForeColor(col, row, Qt::black);
}

// Applies the parsed font m_current to column Col of the current line. A size of 0 or less leaves
// the cell's existing size unchanged.
void FrmSPPrint_HeaderFooter::AddCellData(int Col)
{
    SpreadGrid *s = sprEdit;
    ensureLines(m_line);
    s->SetCol(Col);
    s->SetRow(m_line);
    s->SetFontName(m_current.name);
    if (m_current.size > 0)
        s->SetFontSize(m_current.size);
    s->SetFontBold(m_current.bold);
    s->SetFontItalic(m_current.italic);
    s->SetFontUnderline(m_current.underline);
    s->SetFontStrikethru(m_current.strike);
}

void FrmSPPrint_HeaderFooter::GetHeaderDetail(const QString &detailtext)
{
    SpreadGrid *s = sprEdit;
    s->SetReDraw(false);
    // Only the text cells are blanked; cell fonts and types stay as they were until the code
    // rewrites them.
    for (int r = 1; r <= s->MaxRows(); ++r)
        for (int c = 1; c <= 5; c += 2)
            s->SetText(c, r, QString());
    m_line = 1;
    int col = 1;
    const QString &t = detailtext;
    const qsizetype n = t.size();
    qsizetype i = 0;
    // Example: at `"Arial"/fb1` the value is Arial and i moves past the closing quote; a missing
    // opening or closing quote, or a closing quote too far away, returns false.
    auto quoted = [&](QString &value) -> bool {
        // The value between the quote after the code and the next quote.
        if (i >= n || t.at(i) != QLatin1Char('"'))
            return false;
        const qsizetype close = t.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0 || close - i > kQuoteWindow)
            return false;
        value = t.mid(i + 1, close - i - 1);
        i = close + 1;
        return true;
    };
    while (i < n) {
        // A text run starts at any character other than "/", or at "//".
        if (t.at(i) != QLatin1Char('/') || (i + 1 < n && t.at(i + 1) == QLatin1Char('/'))) {
            // A text run; "//" is a "/" of the text.
            QString run;
            while (i < n) {
                if (t.at(i) == QLatin1Char('/')) {
                    if (i + 1 < n && t.at(i + 1) == QLatin1Char('/')) {
                        run += QLatin1Char('/');
                        i += 2;
                        continue;
                    }
                    break;
                }
                run += t.at(i++);
            }
            // The row is created if needed, and a page-number cell becomes editable before the run
            // is written into it.
            ensureLines(m_line);
            if (s->GetText(col, m_line) == PageNumberText ||
                s->CellTypeAt(col, m_line) == CellTypeStaticText)
                setTextCell(col, m_line);
            s->SetText(col, m_line, run);
            continue;
        }
        // A lone "/" at the very end stops parsing.
        if (i + 1 >= n)
            break;
        const QChar code = t.at(i + 1);
        i += 2;
        switch (code.unicode()) {
        case 'n':
            // Only the line number advances; the row itself is created when something is written
            // to it.
            ++m_line;
            break;
        case 'l':
        case 'c':
        case 'r':
            // l, c and r map to columns 1, 3 and 5. The current font is applied to the new cell,
            // which is why font codes come before the column code.
            col = code == QLatin1Char('l') ? 1 : code == QLatin1Char('c') ? 3 : 5;
            AddCellData(col);
            break;
        case 'p':
            ensureLines(m_line);
            setPageNumberCell(col, m_line);
            break;
        case 'f': {
            if (i >= n)
                break;
            const QChar k = t.at(i++);
            QString value;
            if (k == QLatin1Char('n')) {
                if (!quoted(value)) {
                    Prompt().message({PromptIcon::None, QStringLiteral("GetHeaderDetail"),
                                      QStringLiteral("Error parsing FONT NAME"), PromptButtons::Ok,
                                      vbOK});
                    // Setting i to n abandons the rest of the string after the message.
                    i = n;
                    break;
                }
                m_current.name = value;
            } else if (k == QLatin1Char('z')) {
                if (!quoted(value)) {
                    Prompt().message({PromptIcon::None, QStringLiteral("GetHeaderDetail"),
                                      QStringLiteral("Error parsing FONT SIZE"), PromptButtons::Ok,
                                      vbOK});
                    i = n;
                    break;
                }
                bool ok = false;
                const double size = value.trimmed().toDouble(&ok);
                // Only sizes that parse and lie strictly between 0 and 32768 are used, rounded to
                // whole points: "10.6" becomes 11. Otherwise the previous size is kept.
                if (ok && size > 0 && size < 32768)
                    m_current.size = qint16(qRound(size));
            } else if (k == QLatin1Char('b') || k == QLatin1Char('i') || k == QLatin1Char('u') ||
                       k == QLatin1Char('k')) {
                if (i >= n)
                    break;
                // Any character other than '0' turns the attribute on, so /fb1 and /fbx both mean
                // bold.
                const bool on = t.at(i++) != QLatin1Char('0');
                if (k == QLatin1Char('b'))
                    m_current.bold = on;
                else if (k == QLatin1Char('i'))
                    m_current.italic = on;
                else if (k == QLatin1Char('u'))
                    m_current.underline = on;
                else
                    m_current.strike = on;
            } else if (k == QLatin1Char('s')) {
                // /fs followed by a digit saves the current font in that slot; the character after
                // s is consumed even when it is not a digit.
                if (i < n && t.at(i).isDigit())
                    m_slots[t.at(i).digitValue()] = m_current;
                if (i < n)
                    ++i;
            } else if (k.isDigit() && k != QLatin1Char('0')) {
                // /f1 to /f9 restore a saved font; /f0 does nothing.
                m_current = m_slots[k.digitValue()];
            }
            break;
        }
        default:
            // An unknown code is skipped together with its letter.
            break;
        }
    }
    s->SetReDraw(true);
}

// Writes the font, then the column, then the content, for example
// /fn"Arial"/fz"10"/fb1/fi0/fu0/fk0/l followed by the escaped text. This is the order
// GetHeaderDetail needs to apply the font to the right cell.
QString FrmSPPrint_HeaderFooter::GetCellData(int Col, int Row) const
{
    SpreadGrid *s = sprEdit;
    s->SetCol(Col);
    s->SetRow(Row);
    const QString text = s->GetText(Col, Row);
    QString out = QStringLiteral("/fn\"") + s->FontName() + QStringLiteral("\"/fz\"") +
                  QString::number(qRound(s->FontSize())) + QStringLiteral("\"");
    out += s->FontBold() ? QStringLiteral("/fb1") : QStringLiteral("/fb0");
    out += s->FontItalic() ? QStringLiteral("/fi1") : QStringLiteral("/fi0");
    out += s->FontUnderline() ? QStringLiteral("/fu1") : QStringLiteral("/fu0");
    out += s->FontStrikethru() ? QStringLiteral("/fk1") : QStringLiteral("/fk0");
    out += Col == 1 ? QStringLiteral("/l") : Col == 3 ? QStringLiteral("/c") : QStringLiteral("/r");
    out += text == PageNumberText ? QStringLiteral("/p") : HeaderFooterCode::EscapeText(text);
    return out;
}

void FrmSPPrint_HeaderFooter::SaveConfiguration()
{
    SpreadGrid *s = sprEdit;
    // Ending edit mode and processing events first makes a cell still being typed in visible to
    // GetText.
    s->SetEditMode(false);
    QApplication::processEvents();
    // last is the lowest row with any text. Rows below it are dropped, but every row up to it ends
    // with /n, even an empty one: text only in row 3 gives "/n/n" + its cells + "/n".
    int last = 0;
    for (int r = 1; r <= s->MaxRows(); ++r)
        for (int c = 1; c <= 5; c += 2)
            if (!s->GetText(c, r).isEmpty())
                last = r;
    QString code;
    for (int r = 1; r <= last; ++r) {
        for (int c = 1; c <= 5; c += 2)
            if (!s->GetText(c, r).isEmpty())
                code += GetCellData(c, r);
        code += QStringLiteral("/n");
    }
    // The code replaces the header or the footer, depending on the checked option.
    if (SpreadGrid *grid = g_objPrintSpread) {
        if (optHeader->isChecked())
            grid->PrintSettings().header = code;
        else
            grid->PrintSettings().footer = code;
    }
}

void FrmSPPrint_HeaderFooter::onApplyTo()
{
    // Runs on every toggle. It bolds the chosen option and reloads the grid from that side's
    // stored code.
    const bool header = optHeader->isChecked();
    QFont bold = optHeader->font();
    bold.setBold(true);
    QFont normal = bold;
    normal.setBold(false);
    optHeader->setFont(header ? bold : normal);
    optFooter->setFont(header ? normal : bold);
    if (SpreadGrid *grid = g_objPrintSpread)
        GetHeaderDetail(header ? grid->PrintSettings().header : grid->PrintSettings().footer);
    cmdSave->setText(header ? QStringLiteral("Save Header Text")
                            : QStringLiteral("Save Footer Text"));
}

// After a Yes answer, clears the stored code of the chosen side and then the grid's text.
void FrmSPPrint_HeaderFooter::onReset()
{
    PromptRequest q;
    q.icon = PromptIcon::None;
    q.title = QStringLiteral("Clear Text");
    q.text = QStringLiteral(
        "Are you sure you want to clear the text and formatting for the selected header?");
    q.buttons = PromptButtons::YesNo;
    q.defaultAnswer = vbYes;
    if (Prompt().message(q) != vbYes)
        return;
    if (SpreadGrid *grid = g_objPrintSpread) {
        if (optHeader->isChecked())
            grid->PrintSettings().header.clear();
        else
            grid->PrintSettings().footer.clear();
    }
    GetHeaderDetail(QString());
}

void FrmSPPrint_HeaderFooter::onFontButton(int col, int row)
{
    // Each button sits one column to the right of its text cell, so column 2 edits column 1; text
    // column 0 or row 0 is ignored.
    const int textCol = col - 1;
    if (textCol < 1 || row < 1)
        return;
    SpreadGrid *s = sprEdit;
    s->SetCol(textCol);
    s->SetRow(row);
    QFont font(s->FontName());
    if (s->FontSize() > 0)
        font.setPointSizeF(s->FontSize());
    font.setBold(s->FontBold());
    font.setItalic(s->FontItalic());
    font.setUnderline(s->FontUnderline());
    font.setStrikeOut(s->FontStrikethru());
    // If the font picker is cancelled, the cell keeps its font.
    if (!Prompt().font(this, font))
        return;
    s->SetCol(textCol);
    s->SetRow(row);
    s->SetFontName(font.family());
    if (font.pointSizeF() > 0)
        s->SetFontSize(font.pointSizeF());
    s->SetFontBold(font.bold());
    s->SetFontItalic(font.italic());
    s->SetFontUnderline(font.underline());
    s->SetFontStrikethru(font.strikeOut());
}

// Toggles page numbering in the active text cell. An empty cell becomes a page number, and a page
// number becomes an empty editable cell. Any other text is replaced only after the user confirms.
void FrmSPPrint_HeaderFooter::onRightClick()
{
    SpreadGrid *s = sprEdit;
    const int col = s->ActiveCol();
    const int row = s->ActiveRow();
    if (col != 1 && col != 3 && col != 5)
        return;
    const QString text = s->GetText(col, row);
    if (text.isEmpty()) {
        setPageNumberCell(col, row);
    } else if (text == PageNumberText) {
        setTextCell(col, row);
        s->SetText(col, row, QString());
    } else {
        PromptRequest q;
        q.icon = PromptIcon::Question;
        q.title = QStringLiteral("Replace Existing Text");
        q.text =
            QStringLiteral("Inserting page numbering in this cell will overwrite your exiting "
                           "text.  Do you want to replace the existing text with page numbers?");
        q.buttons = PromptButtons::YesNo;
        q.defaultAnswer = vbYes;
        if (Prompt().message(q) == vbYes)
            setPageNumberCell(col, row);
    }
}
