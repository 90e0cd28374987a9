/*
 * Configures and runs giro bill printing for the rows ticked in a FrmTradeV reading grid. The
 * constructor builds the widgets and fills them from the settings store and the office table. It
 * then wires each edit to save itself on focus loss or change. Print reads the volume options and
 * OCR number again, checks the due date and, on OCR paper, every total. It shows a preview, prints
 * with the whole-form margins, and marks the printed bills in salevolume inside one transaction.
 * m_messageRead and m_dueRead record reads that failed when the window opened, so saving and
 * printing retry them first; m_loading keeps setting writes off until the constructor ends.
 */
#include "metered/FrmTGiro.h"

#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modOptions.h"
#include "data/Recordset.h"
#include "metered/FrmTradeV.h"
#include "metered/FrmTVOption.h"
#include "platform/AppContext.h"
#include "platform/PrinterService.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "printing/FrmPrintPreview.h"
#include "printing/FrmPrn_selPRT.h"
#include "printing/modVBPrint.h"
#include "printing/PreviewPage.h"
#include "printing/Printer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Every setting of this dialog is kept under this one section, under the application title, except
// the printer name, which is read from "Config".
const QString kSection = QStringLiteral("환경설정");

QString setting(const QString &key, const QString &def = QString())
{
    return GetSetting(g_sAppTitle, kSection, key, def);
}

void saveSetting(const QString &key, const QString &value)
{
    SaveSetting(g_sAppTitle, kSection, key, value);
}

// A margin as typed: "-" and "." allowed, "," read as the decimal point.
bool marginValue(const QString &text, double &value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && !t.isEmpty();
}

HCText *marginBox(QWidget *parent, const char *name)
{
    auto *box = new HCText(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}
} // namespace

// With no parent given, the reading window becomes the parent. m_reading may be null; the bill,
// month and due-date helpers check for that.
FrmTGiro::FrmTGiro(FrmTradeV *reading, QWidget *parent)
    : QDialog(parent ? parent : reading), m_reading(reading)
{
    setObjectName(QStringLiteral("FrmTGiro"));
    setWindowTitle(QStringLiteral("지로출력 환경설정"));
    // A fixed dialog: no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);

    auto *printerRow = new QHBoxLayout;
    btnPrinter = new QPushButton(QStringLiteral("프린터선택"), this);
    btnPrinter->setObjectName(QStringLiteral("btnPrinter"));
    lblPrinter = new QLabel(this);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    printerRow->addWidget(btnPrinter);
    printerRow->addWidget(lblPrinter, 1);
    outer->addLayout(printerRow);

    auto *position = new QGroupBox(this);
    auto *pl = new QGridLayout(position);
    const char *guides[5] = {"* 위쪽여백 : 위로 이동      ->현재보다 작은값",
                             "                 아래로 이동   ->현재보다 큰값",
                             "* 왼쪽여백 : 좌로 이동      ->현재보다 작은값",
                             "                 우로 이동      ->현재보다 큰값",
                             "* 마이너스(-)와 소수점도 설정가능"};
    // The five guide lines take rows 0 to 4, and the two margin groups share row 5 below them.
    for (int i = 0; i < 5; ++i)
        pl->addWidget(new QLabel(QString::fromUtf8(guides[i]), position), i, 0, 1, 4);
    auto *whole = new QGroupBox(QStringLiteral(" 전체여백 "), position);
    auto *wl = new QGridLayout(whole);
    auto *ocr = new QGroupBox(QStringLiteral(" OCR폰트부분 여백 "), position);
    auto *ol = new QGridLayout(ocr);
    const QString captions[2] = {QStringLiteral("위쪽여백:"), QStringLiteral("왼쪽여백:")};
    const char *posNames[2] = {"htPosition0", "htPosition1"};
    const char *ocrNames[2] = {"htOcr0", "htOcr1"};
    // Index 0 is the top margin and index 1 the left margin, both for the whole form (htPosition)
    // and for the OCR part (htOcr).
    for (int i = 0; i < 2; ++i) {
        htPosition[i] = marginBox(whole, posNames[i]);
        wl->addWidget(new QLabel(captions[i], whole), i, 0);
        wl->addWidget(htPosition[i], i, 1);
        wl->addWidget(new QLabel(QStringLiteral("mm"), whole), i, 2);
        htOcr[i] = marginBox(ocr, ocrNames[i]);
        ol->addWidget(new QLabel(captions[i], ocr), i, 0);
        ol->addWidget(htOcr[i], i, 1);
        ol->addWidget(new QLabel(QStringLiteral("mm"), ocr), i, 2);
    }
    pl->addWidget(whole, 5, 0, 1, 2);
    pl->addWidget(ocr, 5, 2, 1, 2);
    outer->addWidget(position);

    auto *center = new QGroupBox(this);
    auto *cl = new QGridLayout(center);
    cl->addWidget(new QLabel(QStringLiteral("*납부마감일은 반드시 설정 하여 주십시요."), center), 0,
                  0, 1, 4);
    cl->addWidget(new QLabel(QStringLiteral("납부마감일:"), center), 1, 0);
    htDate = new HCDate(center);
    htDate->setObjectName(QStringLiteral("htDate"));
    htDate->setAllowEmpty(true);
    cl->addWidget(htDate, 1, 1);
    btnPrint = new QPushButton(QStringLiteral("인쇄 F7"), center);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    cl->addWidget(btnPrint, 1, 3);
    const QString kinds[3] = {QStringLiteral("MICR_A4"), QStringLiteral("OCR_A4"),
                              QStringLiteral("일반지로")};
    auto *kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optKind[i] = new QRadioButton(kinds[i], center);
        optKind[i]->setObjectName(QStringLiteral("optKind%1").arg(i));
        kindGroup->addButton(optKind[i]);
        cl->addWidget(optKind[i], 2, i);
        connect(optKind[i], &QRadioButton::clicked, this, [this] { paperChanged(); });
    }
    outer->addWidget(center);

    pnlBank = new QGroupBox(this);
    auto *bl = new QGridLayout(pnlBank);
    const QString bankCaptions[3] = {QStringLiteral("수납은행:"), QStringLiteral("계좌번호:"),
                                     QStringLiteral("예금주:")};
    // The limits apply in order: bank name 30, account number 20 and holder 30 characters.
    const int limits[3] = {30, 20, 30};
    for (int i = 0; i < 3; ++i) {
        htBank[i] = new HCText(pnlBank);
        htBank[i]->setObjectName(QStringLiteral("htBank%1").arg(i));
        htBank[i]->setMaxLength(limits[i]);
        bl->addWidget(new QLabel(bankCaptions[i], pnlBank), i, 0);
        bl->addWidget(htBank[i], i, 1);
    }
    chkBank = new QCheckBox(QStringLiteral("기억하기"), pnlBank);
    chkBank->setObjectName(QStringLiteral("chkBank"));
    btnFind = new QPushButton(QStringLiteral("검색 F5"), pnlBank);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    bl->addWidget(chkBank, 0, 2);
    bl->addWidget(btnFind, 1, 2);
    spList = new SpreadGrid(pnlBank);
    spList->setObjectName(QStringLiteral("spList"));
    spList->setMinimumHeight(90);
    bl->addWidget(spList, 3, 0, 1, 3);
    bl->addWidget(new QLabel(QStringLiteral("상 호 명 :"), pnlBank), 4, 0);
    txtOffice = new HCText(pnlBank);
    txtOffice->setObjectName(QStringLiteral("txtOffice"));
    bl->addWidget(txtOffice, 4, 1, 1, 2);
    outer->addWidget(pnlBank);

    auto *word = new QGroupBox(QStringLiteral(" 고객님께 알립니다 "), this);
    auto *msl = new QVBoxLayout(word);
    txtMsg = new QPlainTextEdit(word);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setTabChangesFocus(true);
    txtMsg->setMaximumHeight(80);
    msl->addWidget(txtMsg);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    btnSave = new QPushButton(QStringLiteral("저장 F2"), word);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), word);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    bar->addWidget(btnSave);
    bar->addWidget(btnClose);
    msl->addLayout(bar);
    outer->addWidget(word);

    // The grid holds three remembered accounts. Row 0 is the header, rows 1 to 3 are the accounts,
    // and columns 1 to 3 are bank, account number and holder.
    CommonSpreadDesign(spList, false, true, false, false, false);
    spList->SetMaxCols(3);
    spList->SetMaxRows(3);
    spList->SetText(1, 0, QStringLiteral("수납은행"));
    spList->SetText(2, 0, QStringLiteral("계좌번호"));
    spList->SetText(3, 0, QStringLiteral("예금주"));

    connect(btnPrinter, &QPushButton::clicked, this, [this] {
        FrmPrn_selPRT choice(this);
        choice.InitForm(3, QString());
        choice.exec();
        ShowGiroPrinter();
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { saveMessage(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFind, &QPushButton::clicked, this, [this] { bankSearch(); });
    // Enter (key code 13) in the bank-name box runs the search. k is set to 0 so the key goes no
    // further.
    connect(htBank[0], &HCText::KeyPress, this, [this](int &k) {
        if (k == 13) {
            k = 0;
            bankSearch();
        }
    });
    // Nothing is written while the constructor is loading or while the bank panel is hidden; only
    // plain giro shows the panel. Ticking stores the three bank boxes. Unticking stores only the
    // flag, so older values stay in the settings but are not loaded again.
    connect(chkBank, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading || !pnlBank->isVisible())
            return;
        saveSetting(QStringLiteral("BankSave"), on ? QStringLiteral("1") : QStringLiteral("0"));
        if (on) {
            saveSetting(QStringLiteral("BankName"), htBank[0]->Text());
            saveSetting(QStringLiteral("BankNo"), htBank[1]->Text());
            saveSetting(QStringLiteral("BankUser"), htBank[2]->Text());
        }
    });
    const char *posKeys[2] = {"GIROUPPOSITION", "GIROLEFTPOSITION"};
    const char *ocrKeys[2] = {"OCRUPPOSITION", "OCRLEFTPOSITION"};
    for (int i = 0; i < 2; ++i) {
        const QString posKey = QString::fromLatin1(posKeys[i]);
        const QString ocrKey = QString::fromLatin1(ocrKeys[i]);
        // Each lambda captures its index and key by value, so each margin box checks and saves its
        // own setting when it loses focus.
        connect(htPosition[i], &HCText::LostFocus, this,
                [this, i, posKey] { marginLeft(htPosition[i], posKey); });
        connect(htOcr[i], &HCText::LostFocus, this,
                [this, i, ocrKey] { marginLeft(htOcr[i], ocrKey); });
    }
    connect(txtOffice, &HCText::LostFocus, this,
            [this] { saveSetting(QStringLiteral("지로상호명"), txtOffice->Text()); });
    // keys[0] is unused so that the column number can index keys directly. For example, an edit at
    // column 2, row 3 saves under "계좌번호3".
    connect(spList, &SpreadGrid::Change, this, [this](int col, int row) {
        const char *keys[4] = {"", "수납은행", "계좌번호", "예금주"};
        if (col >= 1 && col <= 3 && row >= 1 && row <= 3)
            saveSetting(QString::fromUtf8(keys[col]) + QString::number(row),
                        SpreadGetText(spList, col, row));
    });

    FormInit(this, true);
    LayoutGiroForm();
    // The date and bank boxes are cleared first, so with BankSave off the bank boxes stay empty
    // after LoadGiroSettings.
    htDate->setText(QString());
    for (HCText *b : htBank)
        b->setText(QString());
    LoadGiroSettings();
    // A text that could not be read leaves the box empty until it is read.
    m_messageRead = readMessage();
    txtMsg->setPlainText(m_message);
    // The stored value is used as an index into optKind. Anything outside 0 to 2, including a
    // non-number (read as 0), selects the first kind.
    int kind = setting(QStringLiteral("GIROKIND"), QStringLiteral("0")).toInt();
    if (kind < 0 || kind > 2)
        kind = 0;
    optKind[kind]->setChecked(true);
    // m_loading is cleared before paperChanged, so this call also writes the selected kind back to
    // GIROKIND and sets whether the bank panel is visible.
    m_loading = false;
    paperChanged();
    ShowGiroPrinter();
}

void FrmTGiro::LayoutGiroForm()
{
    txtOffice->setText(setting(QStringLiteral("지로상호명")));
    for (int r = 1; r <= 3; ++r) {
        // Blocking spList signals for each row keeps Change from writing the loaded values
        // straight back to the settings.
        const QSignalBlocker block(spList);
        spList->SetText(1, r, setting(QStringLiteral("수납은행%1").arg(r)));
        spList->SetText(2, r, setting(QStringLiteral("계좌번호%1").arg(r)));
        spList->SetText(3, r, setting(QStringLiteral("예금주%1").arg(r)));
    }
}

void FrmTGiro::LoadGiroSettings()
{
    const char *posKeys[2] = {"GIROUPPOSITION", "GIROLEFTPOSITION"};
    const char *ocrKeys[2] = {"OCRUPPOSITION", "OCRLEFTPOSITION"};
    for (int i = 0; i < 2; ++i) {
        htPosition[i]->setText(setting(QString::fromLatin1(posKeys[i]), QStringLiteral("0")));
        htOcr[i]->setText(setting(QString::fromLatin1(ocrKeys[i]), QStringLiteral("0")));
    }
    // A due rule that could not be read proposes no date: the print reads
    // it again first.
    const Read<VolumeOptions> o = ReadVolumeOptions();
    m_dueRead = o.ok();
    htDate->setText(m_dueRead ? dueDate(o.value()) : QString());
    // Only a stored value that reads as a non-zero number turns remembering on; a missing or
    // non-numeric value reads as 0.
    const bool remember = setting(QStringLiteral("BankSave"), QStringLiteral("0")).toInt() != 0;
    chkBank->setChecked(remember);
    if (remember) {
        htBank[0]->setText(setting(QStringLiteral("BankName")));
        htBank[1]->setText(setting(QStringLiteral("BankNo")));
        htBank[2]->setText(setting(QStringLiteral("BankUser")));
    }
}

void FrmTGiro::ShowGiroPrinter()
{
    QString name =
        GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("A4일반_Printer"))
            .trimmed();
    // With no stored printer, the current printer's name is shown only when at least one printer
    // exists. Otherwise the label shows just the prefix.
    if (name.isEmpty() && !Printers().printerNames().isEmpty())
        name = CurrentPrinterName();
    lblPrinter->setText(QStringLiteral("프린터: ") + name);
}

int FrmTGiro::PaperKind() const
{
    // When neither the OCR button nor the plain button is checked, the kind is MICR.
    return optKind[1]->isChecked() ? GiroOcrA4 : (optKind[2]->isChecked() ? GiroPlain : GiroMicrA4);
}

void FrmTGiro::paperChanged()
{
    // adjustSize lets the fixed-size dialog grow or shrink as the bank panel appears or
    // disappears.
    pnlBank->setVisible(PaperKind() == GiroPlain);
    adjustSize();
    if (!m_loading)
        saveSetting(QStringLiteral("GIROKIND"), QString::number(PaperKind()));
}

void FrmTGiro::marginLeft(HCText *box, const QString &key)
{
    double value = 0;
    // Text that does not parse is replaced by the stored value. For example, typing "abc" over a
    // saved "2.5" brings back "2.5", or "0" when nothing was saved. A valid "1,5" is stored as
    // "1.5".
    if (marginValue(box->Text(), value))
        saveSetting(key, QString::number(value));
    else
        box->setText(setting(key, QStringLiteral("0")));
}

void FrmTGiro::bankSearch()
{
    // The search starts from the typed bank name. On success the account number and holder come
    // from the global SearchResult.
    const Read<QString> name =
        SearchMaster(QStringLiteral("bank"), htBank[0]->Text(), SearchBank, -1);
    // Banks that could not be read (the busy message said so) leave the
    // bank boxes as they are.
    if (name.failed())
        return;
    htBank[0]->setText(name.value());
    htBank[1]->setText(SearchResult.SelBankNo);
    htBank[2]->setText(SearchResult.SelBankUser);
    // Remembering is turned off so the searched bank is not stored as the remembered one. The
    // explicit write also stores "0" when the box was already unticked and so emitted no toggle.
    chkBank->setChecked(false);
    if (pnlBank->isVisible())
        saveSetting(QStringLiteral("BankSave"), QStringLiteral("0"));
}

bool FrmTGiro::readMessage()
{
    Recordset rs;
    const Read<int> found =
        OpenRecordset(rs, QStringLiteral("SELECT sword FROM office WHERE code = 1"));
    if (found.failed())
        return false;
    // found.value() is the number of rows read. With no office row, the message is empty but the
    // read still counts as done.
    m_message = found.value() > 0 ? rs.value(0, 0).toString() : QString();
    return true;
}

bool FrmTGiro::messageReady()
{
    // The message is read from the database at most once after a successful read; later calls
    // return at once.
    if (m_messageRead)
        return true;
    if (!readMessage())
        return false;
    m_messageRead = true;
    // The box left empty shows the text now read.
    if (txtMsg->toPlainText().isEmpty())
        txtMsg->setPlainText(m_message);
    return true;
}

QString FrmTGiro::dueDate(const VolumeOptions &o) const
{
    // The due date comes from the reading window's billing month and the option's end rule and
    // stored day. Without a reading window the month is empty.
    return GiroDueDate(m_reading ? m_reading->BillingMonth() : QString(), o.giroEndRule,
                       o.giroEndDayStored);
}

void FrmTGiro::saveMessage()
{
    // A text that could not be read when the window opened is read first;
    // a box that was left empty then shows it, and there is nothing to
    // store.
    const bool wasRead = m_messageRead;
    if (!messageReady())
        return;
    if (!wasRead && txtMsg->toPlainText() == m_message)
        return;
    // The text is cut to 75 characters. m_message follows it only when the update changed a row,
    // so a failed update leaves the previous text in m_message.
    const QString text = txtMsg->toPlainText().left(75);
    if (ExecSQLBind(QStringLiteral("UPDATE office SET sword = ? WHERE code = 1"), {text}) > 0)
        m_message = text;
}

QList<GiroBill> FrmTGiro::TickedBills() const
{
    QList<GiroBill> bills;
    if (!m_reading)
        return bills;
    SpreadGrid *g = m_reading->spList;
    const Money optionRate = m_reading->g_iDelayRate;
    // Names are prefixed with the building only when the reading window's second kind option is
    // checked and a building other than the first entry (index 0) is picked.
    const bool oneBuilding = m_reading->optKind[1]->isChecked() && m_reading->cmbStructIndex() > 0;
    auto money = [g](int col, int row) { return Money::fromText(SpreadGetText(g, col, row)); };
    for (int r = 1; r <= g->MaxRows(); ++r) {
        // Only rows whose tick column reads exactly 1 are printed; the other rows are skipped.
        if (SpreadGetText(g, rgTick, r).toInt() != 1)
            continue;
        GiroBill b;
        b.row = r;
        b.name = SpreadGetText(g, rgName, r);
        if (oneBuilding)
            b.name = m_reading->cmbStructText() + QLatin1Char(' ') + b.name;
        b.previous = money(rgPrevious, r);
        b.current = money(rgCurrent, r);
        b.usage = money(rgUsage, r);
        b.charge = money(rgCharge, r);
        b.arrears = money(rgArrears, r);
        b.delay = money(rgDelay, r);
        b.manage = money(rgManage, r);
        b.total = money(rgTotal, r);
        b.start = SpreadGetText(g, rgStart, r);
        b.end = SpreadGetText(g, rgEnd, r);
        b.customer = SpreadGetText(g, rgCustomer, r);
        b.billCode = SpreadGetText(g, rgBillCode, r).toLongLong();
        b.address = SpreadGetText(g, rgAddress, r);
        const Money own = money(rgCustRate, r);
        // A zero rate on the customer's own row falls back to the reading window's g_iDelayRate.
        b.rate = own.isZero() ? optionRate : own;
        bills << b;
    }
    return bills;
}

GiroRun FrmTGiro::giroRun(const VolumeOptions &o, const QString &ocrNo) const
{
    GiroRun run;
    run.month = m_reading ? m_reading->BillingMonth() : QString();
    run.dueDate = htDate->Text();
    run.message = m_message;
    // Each row's three cells are joined with spaces and trimmed, so an empty row gives "" rather
    // than "  ".
    for (int r = 1; r <= 3; ++r)
        run.banks << (SpreadGetText(spList, 1, r) + QLatin1Char(' ') + SpreadGetText(spList, 2, r) +
                      QLatin1Char(' ') + SpreadGetText(spList, 3, r))
                         .trimmed();
    run.businessName = txtOffice->Text();
    run.ocrNo = ocrNo;
    run.delayMethod = o.delayMethod;
    run.volumeMath = m_reading ? m_reading->g_iVolumeMath : o.volumeMath;
    double top = 0, left = 0;
    marginValue(htOcr[0]->Text(), top);
    marginValue(htOcr[1]->Text(), left);
    // Millimetres are turned into inches with 0.03937, then scaled by 6 for rows and 15 for
    // columns. For example, a 10 mm top margin gives 0.3937 × 6 ≈ 2.36.
    run.ocrRowOffset = top * 0.03937 * 6;
    run.ocrColOffset = left * 0.03937 * 15;
    return run;
}

int FrmTGiro::paint(const QList<GiroBill> &bills, GiroRun run, bool preview)
{
    run.preview = preview;
    // The callback is how the drawing code starts each new page.
    return PrintGiroBills(GiroPaperKind(PaperKind()), bills, run, [] { Printer().NewPage(); });
}

bool FrmTGiro::MarkGiroPrinted(const QList<qint64> &codes, QList<qint64> &marked)
{
    marked.clear();
    // Each marked bill gets today's date in yyyy-MM-dd form and the due date from the box.
    const QString today = Clock::today().toString(Qt::ISODate);
    TransGuard guard;
    // A bill counts as marked only when its update changed a row; a bill deleted elsewhere changes
    // none. If the commit fails, the list is emptied and false is returned.
    for (qint64 code : codes) {
        if (ExecSQLBind(QStringLiteral("UPDATE salevolume SET zdate = ?, indate = ?, prnt = 1 "
                                       "WHERE code = ?"),
                        {today, htDate->Text(), code}) > 0)
            marked << code;
    }
    if (!guard.commit()) {
        marked.clear();
        return false;
    }
    return true;
}

void FrmTGiro::Print()
{
    // The printer check comes before any database read, so with no printer nothing is read.
    if (Printers().printerNames().isEmpty()) {
        MsgInfo(QStringLiteral("연결된 프린트기가 없습니다. 프린트 연결 후 재시도 하세요."));
        return;
    }
    // The bills are drawn from what is stored: the late-fee options, the OCR
    // number, and the due date and text when they could not be read as the
    // window opened, all read now. A read that fails has said why.
    const Read<VolumeOptions> read = ReadVolumeOptions();
    if (read.failed() || !messageReady())
        return;
    const VolumeOptions &o = read.value();
    // The due date is read only once. It fills the box only when the box is still empty, so a date
    // typed by hand is kept.
    if (!m_dueRead) {
        m_dueRead = true;
        if (htDate->Text().isEmpty())
            htDate->setText(dueDate(o));
    }
    QString ocrNo;
    {
        Recordset rs;
        const Read<int> found =
            OpenRecordset(rs, QStringLiteral("SELECT ocrno FROM office WHERE code = 1"));
        if (found.failed())
            return;
        ocrNo = found.value() > 0 ? rs.value(0, 0).toString() : QString();
    }
    // The box can still be empty here when the rule gives no date or the user cleared it; nothing
    // is printed until a date is set.
    if (htDate->Text().isEmpty()) {
        MsgInfo(QStringLiteral("납부마감일을 설정하여 주십시요.   "));
        return;
    }
    double top = 0, left = 0;
    marginValue(htPosition[0]->Text(), top);
    marginValue(htPosition[1]->Text(), left);
    const QList<GiroBill> bills = TickedBills();
    if (PaperKind() == GiroOcrA4) {
        // No bank reader takes a negative or fractional amount.
        for (const GiroBill &b : bills) {
            // For example, a total of -100 or 12345.5 stops the whole print, and the name of the
            // first such bill is shown.
            if (b.total < Money() || b.total != b.total.rounded(0)) {
                MsgInfo(QStringLiteral("[") + b.name +
                        QStringLiteral("] 당월금액이 0보다 작거나 원 단위가 아니어서 OCR 지로로 "
                                       "인쇄할 수 없습니다."));
                return;
            }
        }
        // A stored OCR number of all zeros asks an extra question, and only yes continues.
        if (ocrNo == QLatin1String("0000000") &&
            MsgYesNo(QStringLiteral("OCR번호를 확인 하여 주십시요.   \r\n정말 인쇄하시겠습니까?"),
                     QString(), false) != vbYes)
            return;
    }
    if (MsgYesNo(QStringLiteral("정말 인쇄하시겠습니까?"), QString(), true) != vbYes)
        return;
    SelectPrinter(QStringLiteral("A4"));
    bool printed = false;
    bool cancelled = false;
    {
        // The bills are first drawn into the preview, and the dialog hides while the preview is
        // open. They are printed for real only when the preview reports OK, with the whole-form
        // margins turned into inches; for example, 5 mm becomes about 0.197.
        FrmPrintPreview preview(this);
        PrnInit(preview.picPaper, QString(), 0, 0, 1, 5);
        paint(bills, giroRun(o, ocrNo), true);
        hide();
        preview.exec();
        if (preview.PrnOK()) {
            const QString device =
                GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("A4일반_Printer"))
                    .trimmed();
            if (PrnInit(nullptr, device, left * 0.03937, top * 0.03937, 1, 5)) {
                paint(bills, giroRun(o, ocrNo), false);
                printed = PrnEndDoc();
            }
            // cancelled is set only when the user confirmed but printing failed to start or
            // finish. A preview closed without OK sets neither flag and shows no message.
            cancelled = !printed;
        }
    }
    // The printer chosen by SelectPrinter is restored whatever happened in the preview and the
    // print.
    RestorePrinter();
    QCoreApplication::processEvents();
    if (printed) {
        QList<qint64> codes;
        for (const GiroBill &b : bills)
            codes << b.billCode;
        QList<qint64> marked;
        // Marks that could not be stored have had their box; the bills stay
        // unmarked, and none is said to be deleted.
        const bool stored = MarkGiroPrinted(codes, marked);
        QStringList missing;
        for (const GiroBill &b : bills) {
            if (!marked.contains(b.billCode)) {
                // When the transaction failed, marked is empty. No names are gathered then, so no
                // bill is reported as deleted.
                if (stored)
                    missing << b.name;
                continue;
            }
            // Each bill that was marked is unticked and flagged as printed in the reading grid.
            m_reading->spList->SetText(rgTick, b.row, QStringLiteral("0"));
            m_reading->spList->SetText(rgPrinted, b.row, QStringLiteral("1"));
        }
        if (!missing.isEmpty())
            MsgInfo(QStringLiteral("다음 자료는 다른 곳에서 삭제되어 발행 표시를 하지 "
                                   "못했습니다.\r\n") +
                    missing.join(QStringLiteral(", ")));
    } else if (cancelled) {
        MsgInfo(QStringLiteral("인쇄가 취소되어 발행 표시를 하지 않았습니다."));
    }
    // The reading grid is unticked and the dialog accepted in every case that reaches this point,
    // printed or not.
    if (m_reading)
        m_reading->UntickAll();
    accept();
}

void FrmTGiro::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        saveMessage();
        return;
    case Qt::Key_F5:
        bankSearch();
        return;
    case Qt::Key_F7:
        Print();
        return;
    // Escape is swallowed, so the dialog does not close on it; the close button or the title-bar
    // close button does.
    case Qt::Key_Escape:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
