/*
 * Edits the orientation, the margins and the preview zoom for the grid held in g_objPrintSpread.
 * The constructor builds the form and loads the grid's current print settings, turning its twip
 * margins into two-decimal inches. onOK reads the boxes back through MarginOf and tries the new
 * margins and orientation on the grid with a GridPrintEngine layout. If no cell would fit on a
 * page, it restores the old settings and keeps the dialog open. The values are stored with
 * SavePrintSetting, and the dialog accepted, only after that check passes.
 */
#include "printing/FrmSPPrint_PageSetup.h"

#include "controls/SpreadGrid.h"
#include "data/modMsgBox.h"
#include "printing/FrmSPPrint_HeaderFooter.h"
#include "printing/GridPrintEngine.h"
#include "printing/modSpreadPrint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// A sheet standing or lying, for the orientation options.
QIcon pagePicture(bool landscape)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QRectF r = landscape ? QRectF(2, 7, 28, 19) : QRectF(7, 2, 19, 28);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    for (double y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    return QIcon(pm);
}

QLineEdit *marginBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    // Every digit in the mask is optional, with '_' as the blank, so a box can read '1.__' while
    // being typed; the lambda below fills such gaps when editing ends.
    box->setInputMask(QStringLiteral("0.00;_"));
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(70);
    // Placeholders left in a box count as zeros ("1" reads 1.00).
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        QString t = box->displayText();
        t.replace(QLatin1Char('_'), QLatin1Char('0'));
        if (t != box->displayText())
            box->setText(t);
    });
    return box;
}

} // namespace

// Reads the display text rather than text() so the mask's blanks are seen, turns both '_' and
// spaces into zeros and parses the rest; '0.5_' gives 0.50.
double FrmSPPrint_PageSetup::MarginOf(const QLineEdit *box)
{
    QString t = box->displayText();
    t.replace(QLatin1Char('_'), QLatin1Char('0'));
    t.replace(QLatin1Char(' '), QLatin1Char('0'));
    return t.toDouble();
}

FrmSPPrint_PageSetup::FrmSPPrint_PageSetup(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *frmOrient = new QGroupBox(QStringLiteral("출력 방향 - 페이지 맞춤시 적용안됨"), this);
    optPortrait = new QRadioButton(QStringLiteral("세로"), frmOrient);
    optLandscape = new QRadioButton(QStringLiteral("가로"), frmOrient);
    optPortrait->setIcon(pagePicture(false));
    optLandscape->setIcon(pagePicture(true));
    optPortrait->setIconSize(QSize(32, 32));
    optLandscape->setIconSize(QSize(32, 32));
    optPortrait->setChecked(true);
    auto *orientLayout = new QHBoxLayout(frmOrient);
    orientLayout->addWidget(optPortrait);
    orientLayout->addWidget(optLandscape);

    auto *frmMargin =
        new QGroupBox(QStringLiteral("여백 설정 (inch) - 페이지 맞춤시 적용안됨"), this);
    txtLeft = marginBox(frmMargin);
    txtRight = marginBox(frmMargin);
    txtTop = marginBox(frmMargin);
    txtBottom = marginBox(frmMargin);
    auto *marginLayout = new QGridLayout(frmMargin);
    marginLayout->addWidget(new QLabel(QStringLiteral("Left:"), frmMargin), 0, 0);
    marginLayout->addWidget(txtLeft, 0, 1);
    marginLayout->addWidget(new QLabel(QStringLiteral("Top:"), frmMargin), 0, 2);
    marginLayout->addWidget(txtTop, 0, 3);
    marginLayout->addWidget(new QLabel(QStringLiteral("Right:"), frmMargin), 1, 0);
    marginLayout->addWidget(txtRight, 1, 1);
    marginLayout->addWidget(new QLabel(QStringLiteral("Bottom:"), frmMargin), 1, 2);
    marginLayout->addWidget(txtBottom, 1, 3);

    auto *frmHF = new QGroupBox(QStringLiteral("머릿말/꼬릿말 설정"), this);
    cmdHeaderFooter = new QPushButton(QStringLiteral("머릿말/꼬릿말 변경"), frmHF);
    cmdHeaderFooter->setAutoDefault(false);
    auto *hfLayout = new QHBoxLayout(frmHF);
    hfLayout->addWidget(cmdHeaderFooter);

    auto *frmZoom = new QGroupBox(QStringLiteral("미리보기 확대 설정"), this);
    cboZoom = new QComboBox(frmZoom);
    cboZoom->setEditable(false);
    auto *zoomLayout = new QHBoxLayout(frmZoom);
    zoomLayout->addWidget(new QLabel(QStringLiteral("Zoom:"), frmZoom));
    zoomLayout->addWidget(cboZoom, 1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK->setDefault(true);
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frmOrient);
    layout->addWidget(frmMargin);
    layout->addWidget(frmHF);
    layout->addWidget(frmZoom);
    layout->addLayout(buttons);
    setTabOrder(optPortrait, optLandscape);
    setTabOrder(optLandscape, txtLeft);
    setTabOrder(txtLeft, txtRight);
    setTabOrder(txtRight, txtTop);
    setTabOrder(txtTop, txtBottom);
    setTabOrder(txtBottom, cmdHeaderFooter);
    setTabOrder(cmdHeaderFooter, cboZoom);
    setTabOrder(cboZoom, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // Load.
    SpreadGrid *grid = g_objPrintSpread;
    if (grid) {
        const SpreadPrintSettings &ps = grid->PrintSettings();
        // A non-zero scaling method means fit to page, which ignores orientation and margins, so
        // those six controls are greyed out; their values are still loaded below.
        const bool fit = ps.scalingMethod != 0;
        for (QWidget *w :
             {static_cast<QWidget *>(optPortrait), static_cast<QWidget *>(optLandscape),
              static_cast<QWidget *>(txtLeft), static_cast<QWidget *>(txtRight),
              static_cast<QWidget *>(txtTop), static_cast<QWidget *>(txtBottom)})
            w->setEnabled(!fit);
        // Margins are kept in twips, 1440 to the inch: 720 shows as '0.50' and 1080 as '0.75'.
        auto show = [](QLineEdit *box, double twips) {
            box->setText(QString::number(qRound(twips) / 1440.0, 'f', 2));
        };
        show(txtLeft, ps.marginLeft);
        show(txtRight, ps.marginRight);
        show(txtTop, ps.marginTop);
        show(txtBottom, ps.marginBottom);
        (ps.orientation == 2 ? optLandscape : optPortrait)->setChecked(true);
    }
    cboZoom->addItems(PreviewZoomCaptions());
    // A stored zoom outside the list shows the default "Page Height".
    cboZoom->setCurrentIndex(g_iPrintZoomType >= 0 && g_iPrintZoomType <= 13 ? g_iPrintZoomType
                                                                             : 8);

    // The header/footer editor runs modally, and nothing in this dialog is reloaded after it
    // closes.
    connect(cmdHeaderFooter, &QPushButton::clicked, this, [this] {
        FrmSPPrint_HeaderFooter editor(this);
        editor.exec();
    });
    connect(cmdOK, &QPushButton::clicked, this, &FrmSPPrint_PageSetup::onOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSPPrint_PageSetup::onOK()
{
    // The zoom choice is applied and kept in g_iPrintZoomType first, so it holds even when the
    // margin check below sends the user back.
    const qint16 zoom = qint16(cboZoom->currentIndex());
    SetPreviewZoom(zoom);
    g_iPrintZoomType = zoom;
    const double top = MarginOf(txtTop), bottom = MarginOf(txtBottom);
    const double left = MarginOf(txtLeft), right = MarginOf(txtRight);
    SpreadGrid *grid = g_objPrintSpread;
    int orientation = optPortrait->isChecked() ? 1 : 2;
    bool room = true;
    if (grid) {
        SpreadPrintSettings &ps = grid->PrintSettings();
        const SpreadPrintSettings before = ps;
        // Inches go back to twips, so 0.5 becomes 720. The grid's own settings are changed in
        // place because the engine lays out from them, and 'before' lets a failed check undo every
        // field at once, orientation included.
        ps.marginTop = top * 1440;
        ps.marginBottom = bottom * 1440;
        ps.marginLeft = left * 1440;
        ps.marginRight = right * 1440;
        ps.orientation = orientation;
        GridPrintEngine engine(grid);
        engine.setPaperSize(GridPaperSize());
        engine.layout();
        // The room test runs on the layout just made with the new values.
        room = engine.hasRoomForCell();
        if (!room)
            ps = before;
    } else {
        // Without a grid, only the paper can be checked: each margin sum is compared with
        // GridPaperSize, whose sides are swapped for landscape. A left margin of 4 and a right
        // margin of 5 fail on a width of 9.
        QSizeF paper = GridPaperSize();
        if (orientation == 2)
            paper.transpose();
        room = left + right < paper.width() && top + bottom < paper.height();
    }
    if (!room) {
        // Pages without a cell on them would never end.
        MsgInfo(NoRoomForCellText());
        // Focus goes to the left margin with its text selected so it can be retyped; nothing has
        // been saved and the dialog stays open.
        txtLeft->setFocus();
        txtLeft->selectAll();
        return;
    }
    // MarginText formats the inch values for storage; orientation is stored as 1 for portrait or 2
    // for landscape, and zoom as the list index.
    SavePrintSetting(QStringLiteral("PrintMarginTop"), MarginText(top));
    SavePrintSetting(QStringLiteral("PrintMarginBottom"), MarginText(bottom));
    SavePrintSetting(QStringLiteral("PrintMarginLeft"), MarginText(left));
    SavePrintSetting(QStringLiteral("PrintMarginRight"), MarginText(right));
    SavePrintSetting(QStringLiteral("PrintOrientation"), QString::number(orientation));
    SavePrintSetting(QStringLiteral("PrintZoomType"), QString::number(zoom));
    accept();
}
