/*
 * Chooses which part of g_objPrintSpread to print and with which options, then prints it through
 * PrintGridRange. The nine option boxes load from GetPrintOption. Each user click on one is
 * stored, applied to the grid and followed by a refresh of the open preview, which is found
 * through FrmSPPrint_Preview::current(). The printer and setup buttons refresh the preview the
 * same way. onPrint calls PrintSpread, and only when it succeeds does it hide the dialog, close
 * the preview and accept.
 */
#include "printing/FrmSPPrint_PrintDlg.h"

#include "controls/SpreadGrid.h"
#include "printing/FrmSPPrint_PageSetup.h"
#include "printing/FrmSPPrint_Preview.h"
#include "printing/modSpreadPrint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

QLineEdit *pageBox(QWidget *parent)
{
    // Each page box starts at '1' and disabled; it is enabled only while the Pages option is
    // selected.
    auto *box = new QLineEdit(QStringLiteral("1"), parent);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(48);
    box->setEnabled(false);
    // Whatever is not a page number turns back into "1".
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        bool ok = false;
        // Empty or non-numeric text fails toInt, so clearing the box or typing a letter puts '1'
        // back.
        text.trimmed().toInt(&ok);
        if (!ok)
            box->setText(QStringLiteral("1"));
    });
    return box;
}

} // namespace

FrmSPPrint_PrintDlg::FrmSPPrint_PrintDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Print"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *frmRange = new QGroupBox(QStringLiteral("인쇄 범위"), this);
    optAll = new QRadioButton(QStringLiteral("전체"), frmRange);
    optCells = new QRadioButton(QStringLiteral("선택된 셀들"), frmRange);
    optCurrent = new QRadioButton(QStringLiteral("현재 페이지"), frmRange);
    optPages = new QRadioButton(QStringLiteral("Pages"), frmRange);
    optAll->setChecked(true);
    txtFrom = pageBox(frmRange);
    txtTo = pageBox(frmRange);
    auto *pagesRow = new QHBoxLayout;
    pagesRow->addWidget(optPages);
    pagesRow->addWidget(txtFrom);
    pagesRow->addWidget(new QLabel(QStringLiteral("to"), frmRange));
    pagesRow->addWidget(txtTo);
    pagesRow->addStretch(1);
    auto *rangeLayout = new QVBoxLayout(frmRange);
    rangeLayout->addWidget(optAll);
    rangeLayout->addWidget(optCells);
    rangeLayout->addWidget(optCurrent);
    rangeLayout->addLayout(pagesRow);

    auto *frmOptions = new QGroupBox(QStringLiteral("인쇄 옵션"), this);
    // The captions are in index order, so chkOption[i] matches print option i for GetPrintOption,
    // ApplyPrintOption and the 'CheckBox_i' key.
    const char16_t *captions[9] = {u"열 헤더", u"행 헤더", u"그리드 라인", u"테두리", u"데이터셀만",
                                   u"색상",    u"그림자",  u"페이지 맞춤", u"꼬릿말"};
    for (int i = 0; i < 9; ++i)
        chkOption[i] = new QCheckBox(QString::fromUtf16(captions[i]), frmOptions);
    QFont fitFont(QStringLiteral("굴림"), 9);
    fitFont.setBold(true);
    chkOption[OptFitToPage]->setFont(fitFont);
    // The data-only box is hidden but is still loaded like the rest; the grid below places the
    // other eight in two columns of four.
    chkOption[OptDataOnly]->hide();
    auto *optLayout = new QGridLayout(frmOptions);
    const int left[] = {OptColHeaders, OptRowHeaders, OptGridLines, OptFitToPage};
    const int right[] = {OptBorder, OptColor, OptShadows, OptFooter};
    for (int i = 0; i < 4; ++i) {
        optLayout->addWidget(chkOption[left[i]], i, 0);
        optLayout->addWidget(chkOption[right[i]], i, 1);
    }

    cmdPrint = new QPushButton(QStringLiteral("인쇄"), this);
    QFont bold = cmdPrint->font();
    bold.setBold(true);
    cmdPrint->setFont(bold);
    cmdPrint->setDefault(true);
    cmdPrinter = new QPushButton(QStringLiteral("프린터 설정"), this);
    cmdSetup = new QPushButton(QStringLiteral("세부설정"), this);
    cmdClose = new QPushButton(QStringLiteral("닫기"), this);
    for (QPushButton *b : {cmdPrinter, cmdSetup, cmdClose})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(frmRange, 1);
    top->addWidget(frmOptions, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdPrint, 1);
    auto *others = new QHBoxLayout;
    others->addWidget(cmdPrinter);
    others->addWidget(cmdSetup);
    others->addWidget(cmdClose);
    bottom->addLayout(others, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    // Load: the stored values, applied to nothing.
    for (int i = 0; i < 9; ++i)
        chkOption[i]->setChecked(GetPrintOption(i));
    // With a stored scaling of 0, the fit-to-page box is unchecked and disabled whatever its
    // stored value.
    if (g_iPrintScaling == 0) {
        chkOption[OptFitToPage]->setChecked(false);
        chkOption[OptFitToPage]->setEnabled(false);
    }

    for (int i = 0; i < 9; ++i)
        connect(chkOption[i], &QCheckBox::clicked, this, [this, i](bool on) { onOption(i, on); });
    for (QRadioButton *o : {optAll, optCells, optCurrent, optPages}) {
        connect(o, &QRadioButton::toggled, this, [this, o](bool on) {
            // A change of choice toggles two radio buttons; only the one turned on acts.
            if (!on)
                return;
            const bool pages = o == optPages;
            txtFrom->setEnabled(pages);
            txtTo->setEnabled(pages);
            if (pages)
                txtFrom->setFocus();
        });
    }
    connect(cmdPrint, &QPushButton::clicked, this, &FrmSPPrint_PrintDlg::onPrint);
    connect(cmdPrinter, &QPushButton::clicked, this, [this] {
        // The choices go into locals first, so a cancelled printer choice leaves g_spreadPrint as
        // it was.
        QString name = g_spreadPrint.printerName;
        QString pdfFile = g_spreadPrint.pdfFile;
        if (ChoosePrinter(this, name, pdfFile)) {
            g_spreadPrint.printerName = name;
            g_spreadPrint.pdfFile = pdfFile;
            refreshPreview();
        }
    });
    connect(cmdSetup, &QPushButton::clicked, this, [this] {
        FrmSPPrint_PageSetup setup(this);
        setup.exec();
        refreshPreview();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSPPrint_PrintDlg::refreshPreview()
{
    if (FrmSPPrint_Preview *preview = FrmSPPrint_Preview::current())
        preview->Activate();
}

void FrmSPPrint_PrintDlg::onOption(int index, bool on)
{
    // Returns at once while the dialog is not showing.
    if (!isVisible())
        return;
    // The key and value take the form 'CheckBox_7' = '1' when option 7 is switched on.
    SavePrintSetting(QStringLiteral("CheckBox_") + QString::number(index),
                     on ? QStringLiteral("1") : QStringLiteral("0"));
    ApplyPrintOption(g_objPrintSpread, index, on);
    refreshPreview();
}

bool FrmSPPrint_PrintDlg::PrintSpread()
{
    SpreadGrid *grid = g_objPrintSpread;
    if (!grid)
        return false;
    // With All selected, the range is left as constructed.
    GridPrintRange range;
    FrmSPPrint_Preview *preview = FrmSPPrint_Preview::current();
    // Without an open preview, the current page counts as 1.
    const int currentPage = preview ? preview->preview()->currentPage() : 1;
    if (optCells->isChecked()) {
        range.kind = GridPrintRange::Cells;
        if (!grid->GetSelection(range.col1, range.row1, range.col2, range.row2)) {
            // No block: the active cell is the selection.
            range.col1 = range.col2 = grid->ActiveCol();
            range.row1 = range.row2 = grid->ActiveRow();
        }
    } else if (optCurrent->isChecked()) {
        range.kind = GridPrintRange::CurrentPage;
    } else if (optPages->isChecked()) {
        range.kind = GridPrintRange::Pages;
        // Both boxes hold text that parses as a whole number, because pageBox resets anything else
        // to '1'.
        range.page1 = txtFrom->text().toInt();
        range.page2 = txtTo->text().toInt();
    }
    // When PrintGridRange fails, m_bPrintedOK is left untouched and the dialogs stay open.
    if (!PrintGridRange(grid, range, currentPage, this))
        return false;
    if (preview)
        preview->m_bPrintedOK = true;
    return true;
}

void FrmSPPrint_PrintDlg::onPrint()
{
    if (!PrintSpread())
        return; // the message has been shown; preview and dialog stay open
    // The dialog is hidden first, then the preview is closed; the preview's isVisible check after
    // exec then fails, so it skips Activate.
    hide();
    if (FrmSPPrint_Preview *preview = FrmSPPrint_Preview::current())
        preview->close();
    accept();
}
