/*
 * Offers the printing options for a tax invoice, then issues it or prints it again from the rows
 * of FrmTax's grid. The constructor builds the option controls, each saving its choice to the
 * settings when clicked, and restores the saved choices; m_bNewIssue records whether the list was
 * showing the work list (a new issue) or the issued list when the dialog opened. For a new issue,
 * IssueTaxInvoice stores one invoice from the ticked rows and writes each row's recomputed supply
 * and VAT into colNewSupply and colNewVat, and DrawDocument prints from those columns. For a
 * reissue, DrawDocument prints each ticked invoice on its own sheet, with its numbers read back
 * from taxlist_m. BeforeIssue reloads the seal image that fillParties puts on the sheet.
 */
#include "invoices/FrmTaxOption.h"

#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "invoices/FrmTax.h"
#include "invoices/modTaxInvoice.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "printing/modPrintForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QRadioButton>

namespace
{
const QString kEnv = QStringLiteral("환경설정");
const QString kConfig = QStringLiteral("Config");

// Converts a rectangle given in twips into pixels for w's device, so layouts written in twips keep
// their size on any screen.
QRect twips(const QWidget *w, int left, int top, int width, int height)
{
    return QRect(TwipsToPixelsX(left, w), TwipsToPixelsY(top, w), TwipsToPixelsX(width, w),
                 TwipsToPixelsY(height, w));
}

// Every option in this file is read from and saved to the "환경설정" section under the application
// title, as text.
QString setting(const QString &key, const QString &def)
{
    return GetSetting(g_sAppTitle, kEnv, key, def);
}

void store(const QString &key, int value)
{
    SaveSetting(g_sAppTitle, kEnv, key, QString::number(value));
}

// Tells the IssueDialog base which setting keys hold the printer, paper and offsets for tax
// invoices; the paper is saved as text.
IssueDialog::Keys taxKeys()
{
    IssueDialog::Keys k;
    k.printerKind = 0;
    k.printerName = QStringLiteral("세금계산서");
    k.paperKey = QStringLiteral("TAXPAPER");
    k.paperAsText = true;
    k.upKey = QStringLiteral("TAXUPPOSITION");
    k.leftKey = QStringLiteral("TAXLEFTPOSITION");
    return k;
}

// Radio buttons in a row inside a frame, each storing its index when clicked.
void radioRow(QGroupBox *frame, QRadioButton **buttons, const QStringList &captions,
              const QString &name, const QString &key, int top)
{
    // One QButtonGroup per frame keeps its buttons exclusive. Each button sits 1600 twips to the
    // right of the one before it, and a click saves its index, so the first caption saves 0.
    auto *group = new QButtonGroup(frame);
    for (int i = 0; i < int(captions.size()); ++i) {
        buttons[i] = new QRadioButton(captions[i], frame);
        buttons[i]->setObjectName(name + QStringLiteral("_%1").arg(i));
        buttons[i]->move(twips(frame, 120 + i * 1600, top, 1560, 270).topLeft());
        buttons[i]->adjustSize();
        group->addButton(buttons[i]);
        QObject::connect(buttons[i], &QRadioButton::clicked, frame, [key, i] { store(key, i); });
    }
}

// An empty cell stays empty, so a blank quantity or price prints blank instead of as zero.
QString money(const QString &cell)
{
    return cell.isEmpty() ? QString() : Money::fromText(cell).toGrouped();
}
} // namespace

FrmTaxOption::FrmTaxOption(FrmTax *list) : IssueDialog(taxKeys(), list), m_list(list)
{
    setObjectName(QStringLiteral("FrmTaxOption"));
    setWindowTitle(QStringLiteral("세금계산서 발행 환경설정"));

    // chkCount and chkBook decide whether the serial and the book and issue numbers print. They do
    // not affect what is stored.
    chkCount = new QCheckBox(QStringLiteral("[일련번호]인쇄"), pnlMain);
    chkCount->setObjectName(QStringLiteral("chkCount"));
    chkCount->move(twips(pnlMain, 120, 90, 0, 0).topLeft());
    chkCount->adjustSize();
    chkBook = new QCheckBox(QStringLiteral("[책번호]인쇄"), pnlMain);
    chkBook->setObjectName(QStringLiteral("chkBook"));
    chkBook->move(twips(pnlMain, 1800, 90, 0, 0).topLeft());
    chkBook->adjustSize();
    chkShow->move(twips(pnlMain, 120, 450, 0, 0).topLeft());
    chkShow->adjustSize();

    FraRec = new QGroupBox(pnlMain);
    FraRec->setObjectName(QStringLiteral("FraRec"));
    FraRec->setGeometry(twips(pnlMain, 3300, 30, 1740, 690));
    {
        // optKind index 1 ("영수") marks the invoice as a receipt, both when it is stored and when
        // it is printed; index 0 is "청구".
        auto *group = new QButtonGroup(FraRec);
        const QString captions[] = {QStringLiteral("청구"), QStringLiteral("영수")};
        for (int i = 0; i < 2; ++i) {
            optKind[i] = new QRadioButton(captions[i], FraRec);
            optKind[i]->setObjectName(QStringLiteral("optKind_%1").arg(i));
            optKind[i]->move(twips(FraRec, 90 + i * 820, 270, 800, 270).topLeft());
            optKind[i]->adjustSize();
            group->addButton(optKind[i]);
            connect(optKind[i], &QRadioButton::clicked, this,
                    [i] { store(QStringLiteral("TAXKIND"), i); });
        }
    }

    FraTax = new QGroupBox(QStringLiteral(" 부가세 "), pnlMain);
    FraTax->setObjectName(QStringLiteral("FraTax"));
    FraTax->setGeometry(twips(pnlMain, 60, 780, 4980, 660));
    radioRow(FraTax, optTax,
             {QStringLiteral("전표대로"), QStringLiteral("포함으로 재계산"),
              QStringLiteral("별도로 재계산")},
             QStringLiteral("optTax"), QStringLiteral("TAXVALUE"), 300);

    auto *fraPDate = new QGroupBox(QStringLiteral(" 발행일자 "), pnlMain);
    fraPDate->setObjectName(QStringLiteral("FraPDate"));
    fraPDate->setGeometry(twips(pnlMain, 60, 1500, 4980, 1080));
    radioRow(fraPDate, optPDate,
             {QStringLiteral("공란"), QStringLiteral("그대로 인쇄"), QStringLiteral("년월만 인쇄")},
             QStringLiteral("optPDate"), QStringLiteral("TAXPDATE"), 300);
    chkPDate = new QCheckBox(QStringLiteral("[발행일자] 임의지정"), fraPDate);
    chkPDate->setObjectName(QStringLiteral("chkPDate"));
    chkPDate->move(twips(fraPDate, 120, 660, 0, 0).topLeft());
    chkPDate->adjustSize();
    htPDate = new HCDate(fraPDate);
    htPDate->setObjectName(QStringLiteral("htPDate"));
    htPDate->setGeometry(twips(fraPDate, 2400, 630, 1800, 330));

    auto *fraTDate = new QGroupBox(QStringLiteral(" 거래일자 "), pnlMain);
    fraTDate->setObjectName(QStringLiteral("FraTDate"));
    fraTDate->setGeometry(twips(pnlMain, 60, 2640, 4980, 660));
    radioRow(fraTDate, optTDate,
             {QStringLiteral("공란"), QStringLiteral("그대로 인쇄"), QStringLiteral("월만 인쇄")},
             QStringLiteral("optTDate"), QStringLiteral("TAXTDATE"), 300);

    connect(chkBook, &QCheckBox::clicked, this,
            [](bool on) { store(QStringLiteral("TAX_CHKBOOK"), on ? 1 : 0); });
    connect(chkCount, &QCheckBox::clicked, this,
            [](bool on) { store(QStringLiteral("TAX_CHKCOUNT"), on ? 1 : 0); });
    connect(chkShow, &QCheckBox::clicked, this,
            [](bool on) { store(QStringLiteral("TAX_CHKSHOW"), on ? 1 : 0); });
    // Ticking the box enables the date field and sets it to today; unticking clears it. An
    // unticked box makes the issue date today.
    connect(chkPDate, &QCheckBox::clicked, this, [this](bool on) {
        htPDate->setEnabled(on);
        htPDate->setText(on ? Clock::today().toString(QStringLiteral("yyyy-MM-dd")) : QString());
    });

    // The stored options.
    auto choose = [](QRadioButton *const *buttons, int count, const QString &value) {
        // A saved value out of range falls back to the first button; for example, TAXVALUE "7", or
        // text that does not parse and so reads as 0, checks optTax[0].
        const int i = value.toInt();
        buttons[(i >= 0 && i < count) ? i : 0]->setChecked(true);
    };
    choose(optTax, 3, setting(QStringLiteral("TAXVALUE"), QStringLiteral("0")));
    choose(optKind, 2, setting(QStringLiteral("TAXKIND"), QStringLiteral("1")));
    choose(optPDate, 3, setting(QStringLiteral("TAXPDATE"), QStringLiteral("1")));
    choose(optTDate, 3, setting(QStringLiteral("TAXTDATE"), QStringLiteral("1")));
    chkBook->setChecked(setting(QStringLiteral("TAX_CHKBOOK"), QStringLiteral("1")) ==
                        QLatin1String("1"));
    chkCount->setChecked(setting(QStringLiteral("TAX_CHKCOUNT"), QStringLiteral("1")) ==
                         QLatin1String("1"));
    chkShow->setChecked(setting(QStringLiteral("TAX_CHKSHOW"), QStringLiteral("0")) ==
                        QLatin1String("1"));
    LoadStoredOptions();
    // The free issue date is never restored from the settings: each opening starts with it off and
    // today's date in the field.
    chkPDate->setChecked(false);
    htPDate->setText(Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    htPDate->setEnabled(false);
    // Fixed for the life of the dialog; it decides whether DrawDocument prints the ticked work
    // rows as one new sheet or reprints stored invoices.
    m_bNewIssue = !m_list->reissueMode();
}

FrmTaxOption::~FrmTaxOption() = default;

int FrmTaxOption::checkedIndex(QRadioButton *const *buttons, int count) const
{
    // When no button is checked this returns 0, the same as the first option.
    for (int i = 0; i < count; ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

// Builds the invoice from the serial, book and number boxes of the list and from every ticked row
// from 1 up to MaxRows() - 1. The customer comes from row 1's colMCode.
bool FrmTaxOption::IssueTaxInvoice()
{
    SpreadGrid *grid = m_list->spList;
    TaxInvoice invoice;
    WholeNumberText(m_list->htSerial[0]->Text(), invoice.taxsn);
    WholeNumberText(m_list->htSerial[1]->Text(), invoice.bookno);
    WholeNumberText(m_list->htSerial[2]->Text(), invoice.issueno);
    invoice.immd = 0;
    invoice.ccode = grid->GetText(FrmTax::colMCode, 1);
    // Text in the date field that does not parse as yyyy-MM-dd falls back to today, here and in
    // fillIssueDate.
    const QDate day = chkPDate->isChecked()
                          ? QDate::fromString(htPDate->Text(), QStringLiteral("yyyy-MM-dd"))
                          : Clock::today();
    TaxIssueDates(checkedIndex(optPDate, 3), day.isValid() ? day : Clock::today(),
                  invoice.issuedate, invoice.issfdate);
    invoice.bigo = m_list->htBigo->Text();
    invoice.receipt = optKind[1]->isChecked();
    // The index of the chosen VAT option, together with the row's amount and supply and
    // g_iVatMath, decides the line's amounts.
    const int vatMode = checkedIndex(optTax, 3);
    for (int row = 1; row < grid->MaxRows(); ++row) {
        if (!m_list->IsTicked(row))
            continue;
        TaxInvoiceLine line;
        line.dealdate = grid->GetText(FrmTax::colDate, row);
        line.pname = grid->GetText(FrmTax::colItem, row);
        line.unit = grid->GetText(FrmTax::colUnit, row);
        line.qnt = Money::fromText(grid->GetText(FrmTax::colQty, row));
        line.amounts =
            TaxLineByMode(vatMode, Money::fromText(grid->GetText(FrmTax::colAmount, row)),
                          Money::fromText(grid->GetText(FrmTax::colSupply, row)), g_iVatMath);
        line.saleCodes = m_list->rowSaleCodes(row);
        // Written back at full precision so that lineOfRow prints the same amounts that were
        // stored.
        grid->SetText(FrmTax::colNewSupply, row, line.amounts.amount.toText(Money::MaxDecimals));
        grid->SetText(FrmTax::colNewVat, row, line.amounts.tax.toText(Money::MaxDecimals));
        invoice.lines.append(line);
    }
    QString code;
    switch (StoreTaxInvoice(invoice, code)) {
    case TaxStoreResult::Stored:
        // Kept so that CancelTaxInvoice can delete this invoice.
        m_sTaxCode = code;
        return true;
    case TaxStoreResult::NumberTaken:
        MsgInfo(TaxSerialTakenText(false));
        // Another invoice already carries these numbers, so the boxes get a new proposal and the
        // user can confirm again.
        m_list->SetSerialNum();
        return false;
    case TaxStoreResult::SalesChanged:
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

void FrmTaxOption::CancelTaxInvoice()
{
    // Deletes only an invoice this dialog stored; before any successful issue the code is empty
    // and nothing happens.
    if (!m_sTaxCode.isEmpty())
        DeleteTaxInvoice(m_sTaxCode);
}

void FrmTaxOption::AfterIssue()
{
    // The next serial is proposed before the work list is read again, so the sales just invoiced
    // leave the list.
    m_list->SetSerialNum();
    m_list->Refresh_Sheet();
}

void FrmTaxOption::LoadSealImg()
{
    // An empty path clears the seal. A missing or unreadable file leaves the previous image in
    // place; an unreadable one is also reported.
    if (m_sSealPath.isEmpty()) {
        picSign = QImage();
        return;
    }
    if (!QFileInfo::exists(m_sSealPath))
        return;
    QImageReader reader(m_sSealPath);
    const QImage image = reader.read();
    if (image.isNull()) {
        ReportProcError(QStringLiteral("481"), reader.errorString(), QStringLiteral("LoadSealImg"),
                        QStringLiteral("FrmTaxOption"), true);
        return;
    }
    picSign = image;
}

void FrmTaxOption::BeforeIssue()
{
    const QString path =
        GetSetting(g_sAppTitle, kConfig, QStringLiteral("세금계산서_공급자도장경로"), QString());
    // Reloads when the path changed, or when the path is set but unchanged, so a file replaced at
    // the same path is read again. An unchanged empty path skips the load.
    if (path != m_sSealPath) {
        m_sSealPath = path;
        LoadSealImg();
    } else if (!m_sSealPath.isEmpty()) {
        LoadSealImg();
    }
    // Only the value 1 (the default) puts the seal on the sheet; see fillParties.
    m_iSealPrint =
        GetSetting(g_sAppTitle, kConfig, QStringLiteral("세금계산서_도장인쇄"), QStringLiteral("1"))
            .toInt();
}

void FrmTaxOption::DrawBlankForm()
{
    Print_Form_TaxBill(0, 0, false, 0);
}

TaxPrintLine FrmTaxOption::lineOfRow(int row) const
{
    SpreadGrid *grid = m_list->spList;
    TaxPrintLine line;
    // The chosen trade-date option decides how much of the row's date prints.
    line.date = TaxLineDate(grid->GetText(FrmTax::colDate, row), checkedIndex(optTDate, 3));
    line.item = grid->GetText(FrmTax::colItem, row);
    line.unit = grid->GetText(FrmTax::colUnit, row);
    line.qty = money(grid->GetText(FrmTax::colQty, row));
    line.unitPrice = money(grid->GetText(FrmTax::colPrice, row));
    line.supply = Money::fromText(grid->GetText(FrmTax::colNewSupply, row));
    line.vat = Money::fromText(grid->GetText(FrmTax::colNewVat, row));
    return line;
}

bool FrmTaxOption::fillParties(TaxPrintSheet &sheet) const
{
    // If either party cannot be read, the sheet is not printed and the callers stop.
    const Read<TaxPrintParty> customer = CustomerParty(m_list->customerCode());
    if (customer.failed())
        return false;
    const Read<TaxPrintParty> supplier = OfficeParty();
    if (supplier.failed())
        return false;
    sheet.customer = customer.value();
    sheet.supplier = supplier.value();
    if (m_iSealPrint == 1)
        sheet.seal = picSign;
    return true;
}

void FrmTaxOption::fillIssueDate(TaxPrintSheet &sheet, const QString &stored) const
{
    const int option = checkedIndex(optPDate, 3);
    // Option 0 ("공란") leaves year, month and day unset, so the issue date prints blank.
    if (option == 0)
        return;
    QString date = stored;
    // A new issue prints the date it was stored with: the free date if it is ticked and valid,
    // otherwise today. A reissue prints the stored issuedate.
    if (m_bNewIssue) {
        const QDate day = chkPDate->isChecked()
                              ? QDate::fromString(htPDate->Text(), QStringLiteral("yyyy-MM-dd"))
                              : Clock::today();
        date = (day.isValid() ? day : Clock::today()).toString(QStringLiteral("yyyy-MM-dd"));
    }
    // A stored date may be empty or hold the year and month only: what it
    // has prints.
    const QStringList parts = date.split(QLatin1Char('-'));
    // A stored "yyyy-MM" fills year and month but no day, even under option 1. An empty string
    // splits into one empty part, so nothing is filled. The day prints only under option 1 ("그대로
    // 인쇄").
    if (parts.size() >= 1 && parts[0].size() == 4)
        sheet.year = parts[0];
    if (parts.size() >= 2)
        sheet.month = parts[1];
    if (parts.size() >= 3 && option == 1)
        sheet.day = parts[2];
}

void FrmTaxOption::DrawDocument()
{
    SpreadGrid *grid = m_list->spList;
    const bool printSerial = chkCount->isChecked();
    const bool printBook = chkBook->isChecked();
    if (m_bNewIssue) {
        TaxPrintSheet sheet;
        for (int row = 1; row < grid->MaxRows(); ++row) {
            // Rows whose colCustomer reads as 0 are left off the printed sheet, even when ticked.
            if (!m_list->IsTicked(row) ||
                qint64(grid->GetText(FrmTax::colCustomer, row).toDouble()) == 0)
                continue;
            const TaxPrintLine line = lineOfRow(row);
            sheet.lines.append(line);
            // Only the first kTaxSheetLines lines count toward the printed totals; later lines are
            // still added to the sheet.
            if (sheet.lines.size() <= kTaxSheetLines) {
                sheet.supplySum += line.supply;
                sheet.vatSum += line.vat;
            }
        }
        // The blank count is derived from the supply total; a reissue instead reads it from the
        // stored invoice.
        sheet.blank = TaxBlankCount(sheet.supplySum);
        if (printSerial)
            sheet.serial = m_list->htSerial[0]->Text();
        if (printBook) {
            sheet.book = m_list->htSerial[1]->Text();
            sheet.number = m_list->htSerial[2]->Text();
        }
        fillIssueDate(sheet, QString());
        sheet.bigo = m_list->htBigo->Text();
        // Here a receipt means "청구" is not checked, which matches optKind[1] when exactly one of
        // the two is checked.
        sheet.receipt = !optKind[0]->isChecked();
        if (fillParties(sheet))
            PrintTaxSheet(sheet);
        return;
    }

    // Every ticked invoice on its own sheet, with all its listed lines.
    QStringList codes;
    // Each invoice code is collected once, in the order of its first ticked row, so an invoice
    // listed over several rows prints one sheet.
    for (int row = 1; row < grid->MaxRows(); ++row) {
        const QString code = grid->GetText(FrmTax::colCode, row);
        if (m_list->IsTicked(row) &&
            qint64(grid->GetText(FrmTax::colCustomer, row).toDouble()) != 0 &&
            !codes.contains(code))
            codes << code;
    }
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0) {
            if (m_bPreview)
                break; // the preview shows the first invoice
            NextSheet();
        }
        TaxPrintSheet sheet;
        for (int row = 1; row < grid->MaxRows(); ++row) {
            // Lines are taken from every row of the invoice, ticked or not.
            if (grid->GetText(FrmTax::colCode, row) != codes[i] ||
                qint64(grid->GetText(FrmTax::colCustomer, row).toDouble()) == 0)
                continue;
            const TaxPrintLine line = lineOfRow(row);
            sheet.lines.append(line);
            sheet.supplySum += line.supply;
            sheet.vatSum += line.vat;
        }
        Recordset rs;
        // An invoice whose numbers could not be read is not printed without
        // them: the printing stops there (its box said why).
        if (OpenRecordset(rs,
                          QStringLiteral("SELECT taxsn, bookno, issueno, issuedate, blank, bigo, "
                                         "recved FROM taxlist_m WHERE code = ?"),
                          {codes[i]})
                .failed())
            return;
        // Pads a stored number with zeros to the given width; for example, taxsn 42 with width 6
        // gives "000042", and bookno 7 with width 3 gives "007".
        auto number = [&](const char *field, int width) {
            return QStringLiteral("%1").arg(rs.Fields(QString::fromLatin1(field)).toLongLong(),
                                            width, 10, QLatin1Char('0'));
        };
        // When the invoice row is not found, the sheet still prints its lines and parties, without
        // numbers, date or remark.
        if (rs.RecordCount() > 0) {
            if (printSerial)
                sheet.serial = number("taxsn", 6);
            if (printBook) {
                sheet.book = number("bookno", 3);
                sheet.number = number("issueno", 3);
            }
            sheet.blank = rs.Fields(QStringLiteral("blank")).toInt();
            sheet.bigo = rs.Text(QStringLiteral("bigo"));
            sheet.receipt = rs.Fields(QStringLiteral("recved")).toInt() != 0;
            fillIssueDate(sheet, rs.Text(QStringLiteral("issuedate")));
        }
        if (!fillParties(sheet))
            return;
        PrintTaxSheet(sheet);
    }
}
