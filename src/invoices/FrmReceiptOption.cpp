/*
 * Builds the statement options dialog on top of the shared issue dialog and carries out its issue
 * and print steps for the work list it was opened from. The constructor lays out the controls,
 * loads the workstation's stored options and saves most options again as soon as they are clicked.
 * IssueStatement reads the ticked work rows, writes the split it chose into each row's hidden
 * new-supply and new-VAT cells, and stores the statement. It keeps the statement's key, number,
 * date and previous balance for DrawDocument and CancelStatement. DrawDocument prints either that
 * new statement from the ticked rows or, for the issued list, each distinct ticked statement with
 * all its listed rows.
 */
#include "invoices/FrmReceiptOption.h"

#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "invoices/FrmReceipt.h"
#include "invoices/modStatement.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "printing/modPrintForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace
{
// Settings section under which every option of this dialog is read and written.
const QString kEnv = QStringLiteral("환경설정");

// Converts a rectangle given in twips to pixels using the widget's own metrics; called with zero
// width and height, only its top-left corner is used to place a control.
QRect twips(const QWidget *w, int left, int top, int width, int height)
{
    return QRect(TwipsToPixelsX(left, w), TwipsToPixelsY(top, w), TwipsToPixelsX(width, w),
                 TwipsToPixelsY(height, w));
}

// Printer and settings keys handed to the base dialog: the paper choice is stored as an index
// rather than as its text, and the up and left print offsets have their own keys.
IssueDialog::Keys statementKeys()
{
    IssueDialog::Keys k;
    k.printerKind = 1;
    k.printerName = QStringLiteral("거래명세표");
    k.paperKey = QStringLiteral("SALECMBPAPER");
    k.paperAsText = false;
    k.upKey = QStringLiteral("SALEUPPOSITION");
    k.leftKey = QStringLiteral("SALELEFTPOSITION");
    return k;
}

// True only when the stored text is exactly "1"; the default applies to a key never saved, so a
// default of "1" makes an option start ticked.
bool stored(const QString &key, const QString &def)
{
    return GetSetting(g_sAppTitle, kEnv, key, def) == QLatin1String("1");
}

void store(const QString &key, bool on)
{
    SaveSetting(g_sAppTitle, kEnv, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, int left, int top)
{
    // Places a check box at a twips position and sizes it to fit its caption.
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->move(twips(parent, left, top, 0, 0).topLeft());
    box->adjustSize();
    return box;
}

QString today()
{
    // Today's date in the yyyy-MM-dd text form used for issue dates.
    return Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

FrmReceiptOption::FrmReceiptOption(FrmReceipt *list)
    : IssueDialog(statementKeys(), list), m_list(list)
{
    setObjectName(QStringLiteral("FrmReceiptOption"));
    setWindowTitle(QStringLiteral("거래명세표 환경설정"));

    chkCount =
        checkBox(pnlMain, QStringLiteral("chkCount"), QStringLiteral("[일련번호]인쇄"), 120, 90);
    // The base dialog's chkShow moves onto the same line as the serial-number box, to its right.
    chkShow->move(twips(pnlMain, 2400, 90, 0, 0).topLeft());
    chkShow->adjustSize();

    FraTax = new QGroupBox(QStringLiteral(" 부가세 "), pnlMain);
    FraTax->setObjectName(QStringLiteral("FraTax"));
    FraTax->setGeometry(twips(pnlMain, 60, 450, 4980, 660));
    auto *taxGroup = new QButtonGroup(FraTax);
    const QString taxCaptions[] = {QStringLiteral("전표대로"), QStringLiteral("포함으로 재계산"),
                                   QStringLiteral("별도로 재계산")};
    for (int i = 0; i < 3; ++i) {
        optTax[i] = new QRadioButton(taxCaptions[i], FraTax);
        optTax[i]->setObjectName(QStringLiteral("optTax_%1").arg(i));
        optTax[i]->move(twips(FraTax, 120 + i * 1600, 300, 0, 0).topLeft());
        optTax[i]->adjustSize();
        taxGroup->addButton(optTax[i]);
    }

    auto *fraDate = new QGroupBox(QStringLiteral(" 발행일자 "), pnlMain);
    fraDate->setObjectName(QStringLiteral("FraPDate"));
    fraDate->setGeometry(twips(pnlMain, 60, 1200, 4980, 1080));
    chkPDatePrint = checkBox(fraDate, QStringLiteral("chkPDatePrint"),
                             QStringLiteral("[발행일자] 인쇄"), 120, 300);
    chkPDate = checkBox(fraDate, QStringLiteral("chkPDate"), QStringLiteral("[발행일자] 임의지정"),
                        120, 660);
    htPDate = new HCDate(fraDate);
    htPDate->setObjectName(QStringLiteral("htPDate"));
    htPDate->setGeometry(twips(fraDate, 2400, 630, 1800, 330));

    auto *fraTotal = new QGroupBox(QStringLiteral(" 하단설정(합계) "), pnlMain);
    fraTotal->setObjectName(QStringLiteral("FraTotal"));
    fraTotal->setGeometry(twips(pnlMain, 60, 2370, 4980, 720));
    chkTotal =
        checkBox(fraTotal, QStringLiteral("chkTotal"), QStringLiteral("합계금액 인쇄"), 120, 330);
    cmbTotal = new HCCombo(fraTotal);
    cmbTotal->setObjectName(QStringLiteral("cmbTotal"));
    cmbTotal->setGeometry(twips(fraTotal, 2400, 300, 2400, 330));
    cmbTotal->AddItem(QStringLiteral("첫페이지에 인쇄"));
    cmbTotal->AddItem(QStringLiteral("마지막페이지에 인쇄"));

    // The stored options; "미리보기생략" is never remembered.
    optTax[0]->setChecked(true);
    // Only a stored 1 selects the last page; any other value, or one that does not read as a
    // number, gives the first page.
    cmbTotal->setListIndex(
        GetSetting(g_sAppTitle, kEnv, QStringLiteral("SALECMBTOTAL"), QStringLiteral("0"))
                    .toInt() == 1
            ? 1
            : 0);
    LoadStoredOptions();
    // The custom issue date always starts off, because nothing ever stores it.
    chkPDate->setChecked(false);
    chkPDatePrint->setChecked(stored(QStringLiteral("SALEPDATEPRINT"), QStringLiteral("1")));
    chkCount->setChecked(stored(QStringLiteral("CHKCOUNT"), QStringLiteral("0")));
    chkTotal->setChecked(stored(QStringLiteral("CHKTOTAL"), QStringLiteral("1")));
    // Each dependent control follows its switch: the custom date box follows the printed date, and
    // the total position follows the totals box.
    chkPDate->setEnabled(chkPDatePrint->isChecked());
    cmbTotal->setEnabled(chkTotal->isChecked());
    htPDate->setText(today());
    // The date field starts at today and stays disabled until the custom date is ticked.
    htPDate->setEnabled(false);
    // Opened over the work list, the dialog issues a new statement; opened over the issued list,
    // it only prints existing ones again.
    m_bNewIssue = !m_list->issuedMode();

    connect(chkCount, &QCheckBox::clicked, this,
            [](bool on) { store(QStringLiteral("CHKCOUNT"), on); });
    connect(chkTotal, &QCheckBox::clicked, this, [this](bool on) {
        store(QStringLiteral("CHKTOTAL"), on);
        cmbTotal->setEnabled(on);
    });
    connect(cmbTotal, &HCCombo::Click, this, [this] {
        // Saves the chosen index, which the constructor reads back on the next opening.
        SaveSetting(g_sAppTitle, kEnv, QStringLiteral("SALECMBTOTAL"),
                    QString::number(cmbTotal->ListIndex()));
    });
    connect(chkPDatePrint, &QCheckBox::clicked, this, [this](bool on) {
        // Turning the printed date off also disables the custom date box; turning it on enables
        // the date field again only if the custom box is still ticked.
        store(QStringLiteral("SALEPDATEPRINT"), on);
        chkPDate->setEnabled(on);
        htPDate->setEnabled(on && chkPDate->isChecked());
    });
    connect(chkPDate, &QCheckBox::clicked, this, [this](bool on) { htPDate->setEnabled(on); });
}

FrmReceiptOption::~FrmReceiptOption() = default;

int FrmReceiptOption::vatMode() const
{
    // Follows the radio order: 0 keeps each sale's own split, 1 recalculates with VAT included,
    // and 2 recalculates with VAT added on top.
    return optTax[1]->isChecked() ? 1 : optTax[2]->isChecked() ? 2 : 0;
}

bool FrmReceiptOption::IssueStatement()
{
    SpreadGrid *grid = m_list->spList;
    StatementMarks marks;
    marks.vatMode = vatMode();
    // Without the printed date, marks.isuDate stays empty.
    if (chkPDatePrint->isChecked())
        marks.isuDate = chkPDate->isChecked() ? htPDate->Text() : today();
    QList<qint64> codes;
    // Runs from row 1 to the row before the last, and takes only tick rows that are ticked.
    for (int row = 1; row < grid->MaxRows(); ++row) {
        if (!m_list->IsTickRow(row) || !m_list->IsTicked(row))
            continue;
        // The sale code is read through a double, so a cell showing "12" or "12.0" both give 12.
        codes << qint64(grid->GetText(FrmReceipt::colSale, row).toDouble());
        // The statement's split of the row.
        VatSplit split{Money::fromText(grid->GetText(FrmReceipt::colSupply, row)),
                       Money::fromText(grid->GetText(FrmReceipt::colVat, row))};
        // A recalculation ignores the listed supply and VAT and derives the split from the row's
        // total amount, using the global VAT rounding setting.
        if (marks.vatMode != 0)
            split = StatementSplit(marks.vatMode, false,
                                   Money::fromText(grid->GetText(FrmReceipt::colAmount, row)),
                                   g_iVatMath);
        // The split actually used is kept in the row's hidden cells at full precision.
        grid->SetText(FrmReceipt::colNewSupply, row, split.supply.toText(Money::MaxDecimals));
        grid->SetText(FrmReceipt::colNewVat, row, split.vat.toText(Money::MaxDecimals));
    }
    // The start of the work list's period goes along with the codes and the customer. On Stored,
    // the marks hold the statement's key, number, issue date and previous balance, which are kept
    // for printing and for cancelling.
    switch (IssueStatementRows(codes, m_list->customerCode(), m_list->htDate->Text1(), marks)) {
    case StatementResult::Stored:
        m_sListKey = marks.key;
        m_sListNo = marks.number;
        m_sIsuDate = marks.isuDate;
        m_prevBalance = marks.prevBalance;
        return true;
    case StatementResult::SalesChanged:
        // The message is shown and false is returned without closing the dialog.
        MsgInfo(kSalesChangedText);
        return false;
    default:
        // Nothing was stored and a box has said why (the busy message while
        // another workstation holds the database): back to the list, as when
        // the issue cannot begin.
        reject();
        return false;
    }
}

void FrmReceiptOption::CancelStatement()
{
    // Removes only a statement that IssueStatement stored; before that the key is empty and
    // nothing happens.
    if (!m_sListKey.isEmpty())
        ClearStatement(m_sListKey);
}

void FrmReceiptOption::AfterIssue()
{
    // The work list is read again, so the sales now on a statement drop out of it.
    m_list->Refresh_Sheet();
}

void FrmReceiptOption::DrawBlankForm()
{
    Print_Form_DealList_A4Half(0, 0, false, 0);
}

bool FrmReceiptOption::sheetOf(const QList<int> &rows, StatementPrintSheet &sheet) const
{
    // The office is read before the customer. The sheet is reset before its lines are added, so
    // nothing from an earlier sheet is left in it.
    const Read<TaxPrintParty> supplier = OfficeParty();
    if (supplier.failed())
        return false;
    const Read<TaxPrintParty> customer = CustomerParty(m_list->customerCode());
    if (customer.failed())
        return false;
    sheet = StatementPrintSheet();
    for (int row : rows)
        sheet.lines << m_list->printLine(row);
    sheet.supplier = supplier.value();
    sheet.customer = customer.value();
    sheet.totals = chkTotal->isChecked();
    sheet.totalsOnLast = cmbTotal->ListIndex() == 1;
    return true;
}

void FrmReceiptOption::printSheet(const StatementPrintSheet &sheet, bool &first)
{
    // first is shared across all sheets of one print. Every page after the very first one starts a
    // new sheet, while in preview the printing ends at that point.
    for (int page = 0; page < StatementPages(sheet); ++page) {
        if (!first) {
            if (m_bPreview)
                return; // the preview shows the first page
            NextSheet();
        }
        first = false;
        PrintStatementPage(sheet, page);
    }
}

void FrmReceiptOption::DrawDocument()
{
    SpreadGrid *grid = m_list->spList;
    bool first = true;
    // New issue: the ticked rows form one sheet, with the date and balance that IssueStatement
    // kept; the number is left blank unless chkCount is ticked.
    if (m_bNewIssue) {
        QList<int> rows;
        for (int row = 1; row < grid->MaxRows(); ++row)
            if (m_list->IsTickRow(row) && m_list->IsTicked(row))
                rows << row;
        StatementPrintSheet sheet;
        if (!sheetOf(rows, sheet))
            return;
        sheet.isuDate = m_sIsuDate;
        sheet.number = chkCount->isChecked() ? m_sListNo : QString();
        sheet.prevBalance = m_prevBalance;
        printSheet(sheet, first);
        return;
    }
    // Every ticked statement with all its listed rows, each on its own page.
    QStringList keys;
    // Gathers distinct statement keys in the order they first appear among the ticked rows.
    for (int row = 1; row < grid->MaxRows(); ++row) {
        const QString key = grid->GetText(FrmReceipt::colKey, row);
        if (m_list->IsTickRow(row) && m_list->IsTicked(row) && !keys.contains(key))
            keys << key;
    }
    for (const QString &key : keys) {
        // In preview, only the first statement is drawn.
        if (!first && m_bPreview)
            return;
        QList<int> rows;
        // A statement's rows are taken whether or not they are ticked, so ticking any one line
        // prints that whole statement again.
        for (int row = 1; row < grid->MaxRows(); ++row)
            if (m_list->IsTickRow(row) && grid->GetText(FrmReceipt::colKey, row) == key)
                rows << row;
        StatementPrintSheet sheet;
        if (!sheetOf(rows, sheet))
            return;
        // A statement whose date or balance could not be read is not
        // printed with blanks in their place: the printing stops there (the
        // read's box has said why).
        const Read<QVariant> isuDate = GetValue(
            QStringLiteral("SELECT saleisudate FROM sale WHERE salelist = ? LIMIT 1"), {key});
        if (isuDate.failed())
            return;
        const Read<Money> prevBalance = StatementPrevBalance(key);
        if (prevBalance.failed())
            return;
        sheet.isuDate = isuDate.value().toString();
        // The number printed is the one shown on the statement's first listed row.
        sheet.number =
            chkCount->isChecked() ? grid->GetText(FrmReceipt::colNumber, rows.first()) : QString();
        sheet.prevBalance = prevBalance.value();
        printSheet(sheet, first);
    }
}
