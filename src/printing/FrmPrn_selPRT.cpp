/*
 * Lets the user pick a printer for one document kind. The constructor fills a fixed-size list with
 * the installed printer names and selects the current printer. InitForm then sets the kind and, if
 * a printer is stored for it, selects that one instead. Choosing by the OK button, a double click
 * or Enter in the list saves the item's text, and the default button saves an empty name; either
 * way the value goes under g_sAppTitle / "Config" / kind name + "_Printer", and the dialog is
 * accepted. Close rejects without saving. choose builds its key from m_kindName, so InitForm has
 * to run before a choice is made.
 */
#include "printing/FrmPrn_selPRT.h"

#include "controls/modFrmCtrl.h"
#include "data/AppState.h"
#include "platform/PrinterService.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace
{
const QString kCaption = QStringLiteral("프린터 드라이버 선택");
} // namespace

FrmPrn_selPRT::FrmPrn_selPRT(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPrn_selPRT"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont listFont(QStringLiteral("굴림"));
    listFont.setPointSizeF(9.75);
    listFont.setBold(true);
    List1->setFont(listFont);
    List1->setFixedSize(TwipsToPixelsX(4620), TwipsToPixelsY(2880));
    // The dialog filters the list's keys so that Enter acts as the OK button.
    List1->installEventFilter(this);

    btnDefaultPrn = new QPushButton(QStringLiteral("기본프린터 선택"), this);
    btnDefaultPrn->setObjectName(QStringLiteral("btnDefaultPrn"));
    btnOK = new QPushButton(QStringLiteral("선택 &O"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *button : {btnDefaultPrn, btnOK, btnCancel}) {
        button->setAutoDefault(false);
        button->setFixedHeight(TwipsToPixelsY(510));
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(TwipsToPixelsX(45));
    buttons->addWidget(btnDefaultPrn);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    const int margin = TwipsToPixelsX(45);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(List1);
    layout->addLayout(buttons);
    // A fixed size constraint makes the dialog exactly the size its layout needs.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, [this] {
        QListWidgetItem *item = List1->currentItem();
        // With no current item, the saved name is empty, the same as choosing the default printer.
        choose(item ? item->text() : QString());
    });
    connect(btnDefaultPrn, &QPushButton::clicked, this, [this] { choose(QString()); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { choose(item->text()); });

    // The current printer is selected until a stored choice says otherwise.
    const QString current = CurrentPrinterName();
    List1->addItems(Printers().printerNames());
    selectDevice(current);
    FormInit(this, true);
}

QString FrmPrn_selPRT::KindName(int PrnKind, const QString &sECTName)
{
    // Kinds not listed here give an empty name; for example kind 3 gives "A4일반" and kind 10
    // returns sECTName unchanged.
    switch (PrnKind) {
    case 0:
        return QStringLiteral("세금계산서");
    case 1:
        return QStringLiteral("거래명세표");
    case 2:
        return QStringLiteral("DM");
    case 3:
        return QStringLiteral("A4일반");
    case 4:
        return QStringLiteral("영수증");
    case 10:
        return sECTName;
    default:
        return QString();
    }
}

QString FrmPrn_selPRT::SettingKey(const QString &kindName)
{
    // Example: "DM" gives the key "DM_Printer".
    return kindName + QStringLiteral("_Printer");
}

void FrmPrn_selPRT::InitForm(int PrnKind, const QString &sECTName)
{
    m_kindName = KindName(PrnKind, sECTName);
    setWindowTitle(m_kindName + QLatin1Char(' ') + kCaption);
    const QString stored =
        GetSetting(g_sAppTitle, QStringLiteral("Config"), SettingKey(m_kindName));
    // An empty stored value keeps the current printer selected.
    if (!stored.isEmpty())
        selectDevice(stored);
}

void FrmPrn_selPRT::selectDevice(const QString &deviceName)
{
    // Empty names are ignored, matching is exact, and the first match wins; a name that is not
    // listed leaves the selection as it was.
    if (deviceName.isEmpty())
        return;
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text() == deviceName) {
            List1->setCurrentRow(i);
            return;
        }
    }
}

void FrmPrn_selPRT::choose(const QString &deviceName)
{
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), SettingKey(m_kindName), deviceName);
    accept();
}

bool FrmPrn_selPRT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both the main Return key and the keypad Enter key count.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
