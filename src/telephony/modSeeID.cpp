/*
 * Routes caller numbers from caller-ID boxes into the sale entry and keeps track of which boxes
 * are open. OpenSeeID reads the kind and two port settings. For the line kinds it opens up to two
 * devices, whose number signal feeds InputFromSeeID; for the record kind it loads and hooks the
 * driver. CloseSeeID and ShutdownSeeID undo this. A number goes to the partner cell of the active
 * sale entry through InputFromSeeIDQue, or else into the waiting list, whose entries carry a date
 * stamp that StandbyNumber strips again. The shared state lives in one function-local Boxes
 * object, and g_bSeeIDEnabled gates opening, closing and the test prompt.
 */
#include "telephony/modSeeID.h"

#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "telephony/CallerIdDevice.h"
#include "telephony/FrmSeeIDOptions.h"
#include "telephony/FrmSeeIDStanbyList.h"
#include "telephony/SeeID4.h"
#include "trade/FrmTrade.h"
#include "trade/TradeHooks.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace
{
const QString kEnv = QStringLiteral("환경설정");
const QString kRegistration = QStringLiteral("Registration");
const QString kSeeIDUse = QStringLiteral("SeeIDUse");

// Shared state of the feature, reached only through boxes(). line holds the open line devices by
// slot; a QPointer turns null when its device is deleted, so a stale slot reads as empty. image is
// the status-picture handler, and receiver is the object handed to the record driver.
struct Boxes {
    int kind = 0; // as last opened
    QPointer<CallerIdDevice> line[2];
    SeeIDMenuItems menus;
    std::function<void(int)> image;
    QPointer<QObject> receiver;
};

Boxes &boxes()
{
    static Boxes b;
    return b;
}

void showImage(int image)
{
    // With no handler set yet, the picture change is dropped.
    if (boxes().image)
        boxes().image(image);
}

// The leading number of a setting ("3" is 3, "COM3" and "" are 0).
int leadingNumber(const QString &text)
{
    // Worked: " -12abc" trims to "-12abc", end stops at 3 and the result is -12; a lone "+" fails
    // toInt and gives 0.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return t.left(end).toInt();
}

int portSetting(int slot)
{
    // Slot 0 reads OpenSeeIDPort1 with default 1, and slot 1 reads OpenSeeIDPort2 with default 2;
    // a stored 0 marks the slot as unused.
    return leadingNumber(GetSetting(g_sAppTitle, kEnv,
                                    QStringLiteral("OpenSeeIDPort") + QString::number(slot + 1),
                                    QString::number(slot + 1)));
}

QString now()
{
    // Korean short date and time of the current clock, used as the stamp of log and waiting-list
    // entries.
    return QLocale(QLocale::Korean, QLocale::SouthKorea)
        .toString(Clock::now(), QLocale::ShortFormat);
}

// The sale entry when it is the active window (inside the main window: its
// active child window).
FrmTrade *activeTrade()
{
    QWidget *w = QApplication::activeWindow();
    if (!w)
        return nullptr;
    // When the active window holds an MDI area, the sale entry is looked for as its active child;
    // with no active child, nothing qualifies.
    if (auto *area = w->findChild<QMdiArea *>()) {
        QMdiSubWindow *sub = area->activeSubWindow();
        w = sub ? sub->widget() : nullptr;
    }
    return qobject_cast<FrmTrade *>(w);
}

void openFailed(int port)
{
    MsgPlain(QStringLiteral("포트 [COM") + QString::number(port) +
             QStringLiteral("] 으로 SEE ID OPEN에 실패했습니다."));
}

void closeLineBoxes()
{
    // Each open device is closed and deleted, and its QPointer goes null, so OpenSeeID later
    // builds the slot anew.
    for (QPointer<CallerIdDevice> &device : boxes().line) {
        if (device) {
            device->close();
            delete device;
        }
    }
}
} // namespace

QString StandbyEntry(const QString &number)
{
    return number + QStringLiteral(" [") + now() + QLatin1Char(']');
}

QString StandbyNumber(const QString &entry)
{
    // Worked: "0212345678 [date]" has " [" at 10, so the result is "0212345678"; an entry without
    // " [" comes back whole.
    const int at = int(entry.lastIndexOf(QStringLiteral(" [")));
    return at < 0 ? entry : entry.left(at);
}

void AddStandbyTelNo(const QString &number)
{
    FrmSeeIDStanbyList::instance()->List1->addItem(StandbyEntry(number));
}

QString PopStandbyTelNo()
{
    QListWidget *list = FrmSeeIDStanbyList::instance()->List1;
    if (list->count() == 0)
        return QString();
    // Row 0 is the oldest, because addItem appends. takeItem hands ownership to the caller, so the
    // item is deleted here.
    QListWidgetItem *oldest = list->takeItem(0);
    const QString number = StandbyNumber(oldest->text());
    delete oldest;
    return number;
}

bool InputFromSeeIDQue(const QString &Telno)
{
    // Logged first, so the call log gets every request, whether placed or not.
    FrmSeeidList::instance()->AddMsg(Telno + QStringLiteral(" [") + now() + QLatin1Char(']'));
    FrmTrade *trade = activeTrade();
    // A sale entry whose g_FormValue is 0 does not take numbers.
    if (!trade || trade->g_FormValue == 0)
        return false;
    SpreadGrid *grid = trade->spList;
    const int col = grid->ActiveCol();
    const int row = grid->ActiveRow();
    // Only column 2 of a data row (row 1 or more) qualifies, and only while that cell is empty, so
    // a partner already entered is not overwritten.
    if (col != 2 || row < 1 || !SpreadGetText(grid, col, row).isEmpty())
        return false;
    // An empty request is the sale entry asking for the next waiting number; with none waiting,
    // nothing is placed.
    const QString number = Telno.isEmpty() ? PopStandbyTelNo() : Telno;
    if (number.isEmpty())
        return false;
    grid->SetText(col, row, number);
    trade->CallMe();
    return true;
}

void InputFromSeeID(const QString &telNum, const QString &sPortNum, bool bDirect)
{
    Q_UNUSED(sPortNum);
    Q_UNUSED(bDirect);
    // A box that reports no number has no call to place or keep.
    if (telNum.trimmed().isEmpty())
        return;
    // Not placed: the number is kept in the waiting list so the call is not lost.
    if (!InputFromSeeIDQue(telNum))
        AddStandbyTelNo(telNum);
}

void InputTestTelNo(const QString &number)
{
    if (!InputFromSeeIDQue(number))
        AddStandbyTelNo(number);
}

void AskTestTelNo(QWidget *owner)
{
    if (!g_bSeeIDEnabled)
        return;
    const QString answer = Prompt().inputBox(
        owner, QStringLiteral("발신번호 테스트! 테스트할 전화번호 입력( '-' 없이 숫자만 입력)"),
        QStringLiteral("발신번호 테스트"), QString());
    if (!answer.isEmpty())
        InputTestTelNo(answer);
}

void SetSeeIDMenuItems(const SeeIDMenuItems &items)
{
    boxes().menus = items;
}

void SetSeeIDMenus(bool enabled)
{
    g_bSeeIDEnabled = enabled;
    const SeeIDMenuItems &m = boxes().menus;
    // Items not yet handed over are null and are skipped.
    for (QAction *item : {m.enabled, m.telFormat, m.standby}) {
        if (item)
            item->setEnabled(enabled);
    }
    const bool on =
        GetSetting(g_sAppTitle, kRegistration, kSeeIDUse, QString()) == QLatin1String("1");
    if (m.enabled)
        m.enabled->setChecked(on);
    // The box opens only once the main window is shown; before that, the saved setting only sets
    // the check mark.
    if (on && m.mainWindow && m.mainWindow->isVisible())
        OpenSeeID();
}

void mnu_SeeIDEnabled_Click()
{
    QAction *item = boxes().menus.enabled;
    if (!item)
        return;
    // Read after the flip: checked opens the boxes and saves "1" for the next start; unchecked
    // closes them, saves "0" and shows picture 3.
    if (item->isChecked()) {
        OpenSeeID();
        SaveSetting(g_sAppTitle, kRegistration, kSeeIDUse, QStringLiteral("1"));
    } else {
        CloseSeeID();
        SaveSetting(g_sAppTitle, kRegistration, kSeeIDUse, QStringLiteral("0"));
        showImage(3);
    }
}

void mnu_SeeIDComPort_Click(QWidget *owner)
{
    FrmSeeIDOptions options(owner);
    options.SetMainForm(owner);
    options.exec();
}

void OpenSeeID()
{
    if (!g_bSeeIDEnabled)
        return;
    // Ports and kind are read afresh on each open, so a changed setting takes effect at the next
    // open.
    const int ports[2] = {portSetting(0), portSetting(1)};
    const int kind = leadingNumber(
        GetSetting(g_sAppTitle, kEnv, QStringLiteral("SeeIDType"), QStringLiteral("0")));
    Boxes &b = boxes();
    // The kind is stored even when no box opens, because CloseSeeID decides by it.
    b.kind = kind;
    if (kind == CallerIdLine || kind == CallerIdLineStatus) {
        for (int i = 0; i < 2; ++i) {
            // A port of 0 leaves the slot unused, and a device that is already open is kept as it
            // is.
            if (ports[i] == 0 || (b.line[i] && b.line[i]->isOpen()))
                continue;
            delete b.line[i];
            CallerIdDevice *device = MakeCallerIdDevice(kind, i);
            // The device is the connection's context, so the connection ends when the device is
            // deleted.
            QObject::connect(device, &CallerIdDevice::number, device,
                             [](const QString &text, const QString &port) {
                                 InputFromSeeID(text.trimmed(), port.trimmed(), true);
                             });
            // The device is kept only when its port opened; a failed device is deleted and the
            // port is named in a message.
            if (device->open(ports[i])) {
                b.line[i] = device;
                showImage(4);
            } else {
                delete device;
                openFailed(ports[i]);
            }
        }
    } else if (kind == CallerIdRecord) {
        if (!b.receiver)
            b.receiver = new QObject(qApp);
        LoadSetDll(b.receiver);
        HookSeeID4();
        for (int i = 0; i < 2; ++i) {
            if (ports[i] == 0)
                continue;
            // The driver's return of 1 counts as opened.
            if (SeeID4Open(ports[i]) == 1)
                showImage(4);
            else
                openFailed(ports[i]);
        }
    }
}

void CloseSeeID()
{
    if (!g_bSeeIDEnabled)
        return;
    const int ports[2] = {portSetting(0), portSetting(1)};
    Boxes &b = boxes();
    // Closing follows the kind last opened, not the current setting.
    if (b.kind == CallerIdRecord) {
        for (int i = 0; i < 2; ++i) {
            // Ports set to 0 are skipped, and a return of 0 from SeeID4Close counts as failed.
            if (ports[i] != 0 && SeeID4Close(i) == 0)
                MsgPlain(QStringLiteral("포트 COM") + QString::number(ports[i]) +
                         QStringLiteral("으로 SEE ID CLOSE에 실패했습니다."));
        }
        UnhookSeeID4();
    } else {
        // Every box of the line kinds is closed, so none keeps placing numbers.
        closeLineBoxes();
    }
}

int OpenedSeeIDKind()
{
    return boxes().kind;
}

void SetSeeIDImageHandler(std::function<void(int)> handler)
{
    boxes().image = std::move(handler);
}

void InstallTelephonyHooks()
{
    TradeHooks hooks = GetTradeHooks();
    hooks.callerWaitingList = [] { FormFocus(FrmSeeIDStanbyList::instance()); };
    SetTradeHooks(hooks);
}

void ShutdownSeeID()
{
    // Unlike CloseSeeID, this ignores g_bSeeIDEnabled and closes both kinds.
    closeLineBoxes();
    for (int slot = 0; slot < 2; ++slot)
        SeeID4Close(slot);
    UnhookSeeID4();
    FrmSeeIDStanbyList::closeForGood();
}
