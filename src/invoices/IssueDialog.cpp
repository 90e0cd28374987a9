/*
 * Builds the shared issue dialog from four stacked panels placed in twips, then drives issuing,
 * previewing and printing through the virtuals that each document kind fills in. Options live in
 * the settings under the kEnv section, and the chosen printer under kConfig. A subclass builds its
 * own controls and then calls LoadStoredOptions, which places the panels and fills the boxes.
 * IssueAndPrint runs BeforeIssue, selects the printer and writes a new document. It then previews
 * it, prints it in a second pass, and either keeps the document (AfterIssue) or takes it back
 * (CancelDocument).
 */
#include "invoices/IssueDialog.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "platform/PrinterService.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "printing/FrmPrintPreview.h"
#include "printing/FrmPrn_selPRT.h"
#include "printing/modVBPrint.h"
#include "printing/PreviewPage.h"
#include "printing/Printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace
{
// Settings section for paper, margins and the margin panel's state; printer names are read from
// kConfig.
const QString kEnv = QStringLiteral("환경설정");
const QString kConfig = QStringLiteral("Config");
// Panel sizes in twips; ShowMarginPanel stacks the panels with 30-twip gaps between them.
constexpr int kPanelWidth = 5100;
constexpr int kTopHeight = 480;
constexpr int kPositionHeight = 1995;
constexpr int kPrintHeight = 1140;
constexpr int kMainHeight = 3840;

// Converts a rectangle given in twips into pixels for w's screen.
QRect twips(const QWidget *w, int left, int top, int width, int height)
{
    return QRect(TwipsToPixelsX(left, w), TwipsToPixelsY(top, w), TwipsToPixelsX(width, w),
                 TwipsToPixelsY(height, w));
}

QFrame *panel(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    return f;
}

// Every button is 390 twips high. Because autoDefault is off, a button does not become the
// dialog's default just by taking focus.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                    int width)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(twips(parent, left, top, width, 390));
    return b;
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(parent, left, top, width, 255));
    return l;
}
} // namespace

IssueDialog::IssueDialog(const Keys &keys, QWidget *parent) : QDialog(parent), m_keys(keys)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    pnlTop = panel(this, QStringLiteral("pnlTop"));
    btnRePrint = button(pnlTop, QStringLiteral("btnRePrint"), QStringLiteral("재발행넘김     "), 45,
                        45, 1230);
    btnPosition = button(pnlTop, QStringLiteral("btnPosition"), QStringLiteral(" 여백설정     "),
                         1290, 45, 1230);
    btnPrint =
        button(pnlTop, QStringLiteral("btnPrint"), QStringLiteral("발행 F7  "), 2535, 45, 1230);
    btnCancel =
        button(pnlTop, QStringLiteral("btnCancel"), QStringLiteral("취소 &C   "), 3780, 45, 1230);

    pnlPosition = panel(this, QStringLiteral("pnlPosition"));
    const QString help[] = {QStringLiteral("* 위쪽여백 : 위로 이동      ->현재보다 작은값"),
                            QStringLiteral("                 아래로 이동   ->현재보다 큰값"),
                            QStringLiteral("* 왼쪽여백 : 좌로 이동      ->현재보다 작은값"),
                            QStringLiteral("                 우로 이동      ->현재보다 큰값"),
                            QStringLiteral("* 마이너스(-)와 소수점도 설정가능")};
    // Help lines sit 255 twips apart, starting at 90, so the fifth one is at 1110, above the
    // fields at 1500.
    for (int i = 0; i < 5; ++i)
        label(pnlPosition, help[i], 120, 90 + i * 255, 4800);
    const QString fields[] = {QStringLiteral("위쪽여백:"), QStringLiteral("왼쪽여백:")};
    // Two fields side by side, 2460 twips apart: the top-margin box at 1020 and the left-margin
    // box at 3480.
    for (int i = 0; i < 2; ++i) {
        label(pnlPosition, fields[i], 120 + i * 2460, 1500, 900);
        htPosition[i] = new HCText(HCText::Number, pnlPosition);
        htPosition[i]->setObjectName(QStringLiteral("htPosition_%1").arg(i));
        htPosition[i]->setShowSeparate(true);
        htPosition[i]->setGeometry(twips(pnlPosition, 1020 + i * 2460, 1470, 900, 330));
        label(pnlPosition, QStringLiteral("mm"), 1965 + i * 2460, 1500, 400);
        // FocusOut reaches eventFilter, which keeps the text as typed so that leaveMargin can
        // judge it.
        htPosition[i]->installEventFilter(this);
        connect(htPosition[i], &HCText::LostFocus, this, [this, i] { leaveMargin(i); });
    }

    pnlPrint = panel(this, QStringLiteral("pnlPrint"));
    btnPrinter = button(pnlPrint, QStringLiteral("btnPrinter"), QStringLiteral("프린터선택     "),
                        45, 60, 1500);
    lblPrinter = label(pnlPrint, QStringLiteral("프린터: "), 1620, 120, 3400);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    label(pnlPrint, QStringLiteral("용 지 선 택 :"), 120, 660, 1200);
    cmbPaper = new HCCombo(pnlPrint);
    cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
    cmbPaper->setGeometry(twips(pnlPrint, 1350, 600, 3600, 330));
    cmbPaper->AddItem(QStringLiteral("A4 반장 양식지"));
    cmbPaper->AddItem(QStringLiteral("A4 반장 백지(양식인쇄)"));

    pnlMain = panel(this, QStringLiteral("pnlMain"));
    chkShow = new QCheckBox(QStringLiteral("미리보기생략"), pnlMain);
    chkShow->setObjectName(QStringLiteral("chkShow"));

    connect(btnPrint, &QPushButton::clicked, this, &IssueDialog::IssueAndPrint);
    connect(btnRePrint, &QPushButton::clicked, this, &IssueDialog::IssueWithoutPrint);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrinter, &QPushButton::clicked, this, &IssueDialog::choosePrinter);
    // The state is stored as the text "true" or "false", which LoadStoredOptions reads back.
    connect(btnPosition, &QPushButton::clicked, this, [this] {
        const bool show = !pnlPosition->isVisibleTo(this);
        SaveSetting(g_sAppTitle, kEnv, QStringLiteral("SHOWPOSITION"),
                    show ? QStringLiteral("true") : QStringLiteral("false"));
        ShowMarginPanel(show);
    });
    connect(cmbPaper, &HCCombo::Click, this, [this] {
        // While LoadStoredOptions sets the combo, the stored value is not written back.
        if (m_loading)
            return;
        SaveSetting(g_sAppTitle, kEnv, m_keys.paperKey,
                    m_keys.paperAsText ? cmbPaper->Text() : QString::number(cmbPaper->ListIndex()));
    });
}

IssueDialog::~IssueDialog() = default;

void IssueDialog::LoadStoredOptions()
{
    // The flag silences the paper combo's handler while stored values are put into the controls.
    m_loading = true;
    ShowPrinterName();
    if (m_keys.paperAsText) {
        cmbPaper->setText(GetSetting(g_sAppTitle, kEnv, m_keys.paperKey,
                                     QStringLiteral("A4 반장 백지(양식인쇄)")));
    } else {
        const int index =
            GetSetting(g_sAppTitle, kEnv, m_keys.paperKey, QStringLiteral("1")).toInt();
        // Any stored index other than 0 means plain paper. For example, "5" gives index 1, while a
        // stored text that is no number reads as 0, which means pre-printed paper.
        cmbPaper->setListIndex(index == 0 ? 0 : 1);
    }
    // A stored paper text that matches no list entry leaves no selection, so plain paper is
    // chosen.
    if (cmbPaper->ListIndex() < 0)
        cmbPaper->setListIndex(1);
    // The panel is hidden only for a stored "false" (in any case); a missing key shows it.
    ShowMarginPanel(
        GetSetting(g_sAppTitle, kEnv, QStringLiteral("SHOWPOSITION"), QStringLiteral("true"))
            .compare(QLatin1String("false"), Qt::CaseInsensitive) != 0);
    for (int i = 0; i < 2; ++i)
        htPosition[i]->setText(storedMargin(i));
    m_loading = false;
}

QString IssueDialog::storedMargin(int index) const
{
    // Index 0 is the top margin and index 1 the left one; with nothing stored the margin is 0 mm.
    return GetSetting(g_sAppTitle, kEnv, index == 0 ? m_keys.upKey : m_keys.leftKey,
                      QStringLiteral("0"));
}

void IssueDialog::leaveMargin(int index)
{
    // What the user left in the box: a lone minus sign is no number.
    bool ok = false;
    // Thousands separators are dropped before parsing, so "1,200" is stored as 1200. Text that
    // does not parse, such as "" or "-", puts the stored value back into the box instead.
    const qint64 value =
        QString(m_leftText[index]).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
    if (ok)
        SaveSetting(g_sAppTitle, kEnv, index == 0 ? m_keys.upKey : m_keys.leftKey,
                    QString::number(value));
    else
        htPosition[index]->setText(storedMargin(index));
}

void IssueDialog::ShowPrinterName()
{
    QString name =
        GetSetting(g_sAppTitle, kConfig, m_keys.printerName + QStringLiteral("_Printer")).trimmed();
    if (name.isEmpty() && !Printers().printerNames().isEmpty())
        name = CurrentPrinterName();
    lblPrinter->setText(QStringLiteral("프린터: ") + name);
}

void IssueDialog::ShowMarginPanel(bool show)
{
    pnlTop->setGeometry(twips(this, 0, 0, kPanelWidth, kTopHeight));
    pnlPosition->setGeometry(twips(this, 0, kTopHeight + 30, kPanelWidth, kPositionHeight));
    pnlPosition->setVisible(show);
    // With the panel shown, the print panel's top is 480+30+1995+30 = 2535, the main panel's top
    // 3705 and the height 7605. With it hidden these are 510, 1680 and 5580.
    const int printTop = show ? kTopHeight + 30 + kPositionHeight + 30 : kTopHeight + 30;
    pnlPrint->setGeometry(twips(this, 0, printTop, kPanelWidth, kPrintHeight));
    const int mainTop = printTop + kPrintHeight + 30;
    pnlMain->setGeometry(twips(this, 0, mainTop, kPanelWidth, kMainHeight));
    // The frame's caption and borders are outside the client area here.
    const int height = mainTop + kMainHeight + 60;
    setFixedSize(TwipsToPixelsX(kPanelWidth, this), TwipsToPixelsY(height, this));
}

bool IssueDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The number box writes 0 over a text that is no number as it loses the
    // focus; what the user typed is taken first.
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 2; ++i)
            if (watched == htPosition[i])
                m_leftText[i] = htPosition[i]->QLineEdit::text();
    }
    return QDialog::eventFilter(watched, event);
}

bool IssueDialog::plainPaper() const
{
    // Index 1 is "A4 반장 백지(양식인쇄)", the blank sheet that needs its form printed on it.
    return cmbPaper->ListIndex() == 1;
}

void IssueDialog::choosePrinter()
{
    {
        // The scope closes the choice dialog before ShowPrinterName reads the stored name again.
        FrmPrn_selPRT choice(this);
        choice.InitForm(m_keys.printerKind, QString());
        choice.exec();
    }
    ShowPrinterName();
}

void IssueDialog::NextSheet()
{
    // A preview shows only the first sheet, so no page is started for it.
    if (m_bPreview)
        return;
    Printer().NewPage();
    if (plainPaper())
        DrawBlankForm();
}

bool IssueDialog::printPass()
{
    m_bPreview = false;
    bool ok = false;
    // Millimetres are turned into inches (10 mm gives 0.3937). A box that is no number gives a
    // margin of 0.
    m_dTopMargin = htPosition[0]->Text().toLongLong(&ok) * 0.03937;
    m_dLeftMargin = htPosition[1]->Text().toLongLong(&ok) * 0.03937;
    const QString device =
        GetSetting(g_sAppTitle, kConfig, m_keys.printerName + QStringLiteral("_Printer")).trimmed();
    // The margins move the data on pre-printed paper; plain paper carries its
    // own form at the page's origin.
    const bool plain = plainPaper();
    // A null target sends the output to the named printer device. If that cannot be opened,
    // nothing is drawn and the pass counts as not printed.
    if (!PrnInit(nullptr, device, plain ? 0 : m_dLeftMargin, plain ? 0 : m_dTopMargin, 1, 5))
        return false;
    if (plain)
        DrawBlankForm();
    DrawDocument();
    return PrnEndDoc();
}

void IssueDialog::IssueAndPrint()
{
    if (Printers().printerNames().isEmpty()) {
        MsgInfo(QStringLiteral("연결된 프린트기가 없습니다. 프린트 연결 후 재시도 하세요."));
        return;
    }
    // SelectPrinter makes the printer of this document kind current. RestorePrinter at the end is
    // reached on every path after it.
    BeforeIssue();
    SelectPrinter(m_keys.printerName);
    bool done = false;
    // "미리보기생략" prints at once; otherwise the preview decides.
    m_bPreview = !chkShow->isChecked();
    // A reissue (m_bNewIssue false) prints the existing document without writing a new one.
    if (!m_bNewIssue || IssueDocument()) {
        bool print = true;
        if (m_bPreview) {
            FrmPrintPreview preview(this);
            // The preview always draws the blank form, on either paper kind, so the user sees the
            // whole sheet.
            PrnInit(preview.picPaper, QString(), 0, 0, 1, 5);
            DrawBlankForm();
            DrawDocument();
            preview.exec();
            print = preview.PrnOK();
        }
        // Closing the preview without printing leaves done false, so a new document is cancelled
        // and the dialog stays open.
        done = print && printPass();
        if (m_bNewIssue) {
            // A document stands only once its job was sent.
            if (done)
                AfterIssue();
            else
                CancelDocument();
        }
    }
    RestorePrinter();
    if (done) {
        QCoreApplication::processEvents();
        // The dialog closes only after a successful print.
        accept();
    }
}

void IssueDialog::IssueWithoutPrint()
{
    // "재발행넘김" writes a new document without printing it. It does nothing on a reissue, and the
    // dialog stays open when the write fails.
    if (!m_bNewIssue)
        return;
    if (!IssueDocument())
        return;
    AfterIssue();
    accept();
}
