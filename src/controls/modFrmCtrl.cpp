/*
 * Helpers that windows call from their event handlers: bringing a window up, closing a child
 * window together with its QMdiSubWindow frame, reading a control's text across the project's own
 * editors and the Qt ones, moving the focus with queued Tab keys, placing and sizing windows and
 * controls, input-method hints and a postal-code fill. Positions and sizes arrive in twips and
 * become pixels only at the final move or resize. outerWindow picks the frame of a child window or
 * the window itself, so minimise, maximise and size checks act on the outer window. CheckRequired
 * and FillZipAddress build on ControlText and SafeSetFocus.
 */
#include "controls/modFrmCtrl.h"

#include "controls/DateBox.h"
#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/KeyCodes.h"
#include "controls/WindowHost.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "platform/Launcher.h"
#include "platform/Twips.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace
{
// The window whose outer size and position the geometry helpers work on: the
// frame of a child window inside the main window, else the window itself.
QWidget *outerWindow(QWidget *window)
{
    // Only a direct QMdiSubWindow parent counts as the frame; a window nested deeper inside a
    // frame is its own outer window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub;
    return window;
}

// Dialog-like windows stay outside the main window's frame area even when it has one: any QDialog
// subclass, or a widget whose window type is Dialog, Tool or Sheet.
bool isOwnWindow(QWidget *window)
{
    if (qobject_cast<QDialog *>(window))
        return true;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}
} // namespace

void CloseWindowFrame(QWidget *window)
{
    // The same direct-parent test as outerWindow decides whether the frame or the window itself
    // gets the close.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

namespace
{
// Turns every accepted close of the window in a frame into a close of the
// frame. The window's own close event runs first, once; when it accepts, the
// frame closes too, finding its window already closing, so it does not ask
// again.
class FrameClosesWithContent : public QObject
{
public:
    // The filter is parented to the frame, so it is deleted with the frame and needs no other
    // owner.
    explicit FrameClosesWithContent(QMdiSubWindow *frame) : QObject(frame), m_frame(frame)
    {
        QWidget *content = frame->widget();
        // The queued connection runs the frame's close on a later turn of the event loop, after
        // the content's destruction has finished; because the frame is the receiver, the
        // connection lapses if the frame goes first.
        content->installEventFilter(this);
        // A window deleted without a close takes its frame along.
        connect(content, &QObject::destroyed, frame, &QWidget::close, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Close events of the frame's current widget are handled; any other event, or the
        // resent copy below, passes through untouched.
        if (event->type() != QEvent::Close || m_forwarding || watched != m_frame->widget())
            return false;
        m_forwarding = true;
        // The same event object is resent to the content with m_forwarding set, so the content's
        // own close handling runs; its accept or ignore is then read from that object.
        QCoreApplication::sendEvent(watched, event);
        m_forwarding = false;
        if (event->isAccepted())
            m_frame->close();
        // Returning true stops the original delivery, so the content's close handling is not run a
        // second time for this event.
        return true;
    }

private:
    // The frame whose widget is watched and which is closed after an accepted close.
    QMdiSubWindow *m_frame;
    // True only while the Close event is being resent, which keeps the filter from handling its
    // own resend.
    bool m_forwarding = false;
};
} // namespace

void CloseFrameWithContent(QMdiSubWindow *frame)
{
    // A null frame or a frame without a widget gets no filter.
    if (frame && frame->widget())
        new FrameClosesWithContent(frame);
}

void FormFocus(QWidget *window)
{
    // A null window is reported through ReportProcError and nothing else happens.
    if (!window) {
        ReportProcError(QStringLiteral("91"),
                        QStringLiteral("Object variable or With block variable not set"),
                        QStringLiteral("FormFocus"), QStringLiteral("modFrmCtrl"));
        return;
    }
    // The frame path is taken when the window already sits in a frame, or when the main window
    // reports a frame and the window is not dialog-like; every other window is shown, raised and
    // activated on its own.
    const bool inFrame = qobject_cast<QMdiSubWindow *>(window->parentWidget()) != nullptr;
    if (inFrame || (Windows().hasFrame() && !isOwnWindow(window))) {
        Windows().showChild(window);
        // The outer window is looked up after showChild, so a frame the window has by then is the
        // one restored and activated.
        QWidget *frame = outerWindow(window);
        if (frame->isMinimized())
            frame->showNormal();
        auto *sub = qobject_cast<QMdiSubWindow *>(frame);
        if (sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        if (window->isMinimized())
            window->showNormal();
        else
            window->show();
        window->raise();
        window->activateWindow();
    }
    // The focus is set in both paths, after the window has been shown.
    window->setFocus(Qt::OtherFocusReason);
}

void SafeSetFocus(QWidget *control)
{
    // isVisible is false for a control whose parent chain is hidden, so a control on a hidden tab
    // is skipped too.
    if (control && control->isEnabled() && control->isVisible())
        control->setFocus(Qt::OtherFocusReason);
}

QString ControlText(const QWidget *control)
{
    // The project's own controls are tested before the Qt types; the first match decides. A type
    // not listed falls back to the "text" property, and a null control yields a null string.
    if (auto *t = qobject_cast<const HCText *>(control))
        return t->Text();
    if (auto *d = qobject_cast<const HCDate *>(control))
        return d->Text();
    if (auto *d = qobject_cast<const DateBox *>(control))
        return d->Text();
    if (auto *c = qobject_cast<const HCCombo *>(control))
        return c->Text();
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (auto *e = qobject_cast<const QTextEdit *>(control))
        return e->toPlainText();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(control))
        return e->toPlainText();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(control))
        return s->text();
    return control ? control->property("text").toString() : QString();
}

bool CheckRequired(QWidget *control, const QString &caption, bool zeroIsEmpty)
{
    const QString text = ControlText(control);
    // Nothing is missing when the text is non-empty, except that with zeroIsEmpty exactly "0"
    // counts as empty; "0.0" or " 0" does not.
    if (!text.isEmpty() && !(zeroIsEmpty && text == QLatin1String("0")))
        return false;
    // Without a caption a general message is shown, otherwise the caption is put in brackets into
    // the message.
    if (caption.isEmpty())
        MsgInfo(QStringLiteral("필수 입력사항을 입력하지 않았습니다."), QStringLiteral("필수입력"));
    else
        MsgInfo(QStringLiteral("[") + caption + QStringLiteral("]은(는) 필수 입력 사항입니다."),
                QStringLiteral("필수입력"));
    SafeSetFocus(control);
    return true;
}

void SendTabKey(bool backward)
{
    // As a keystroke put into the keyboard queue: it reaches whichever
    // control has the focus once the current event is handled.
    QMetaObject::invokeMethod(
        qApp,
        [backward] {
            QWidget *target = QApplication::focusWidget();
            if (!target)
                return;
            QKeyEvent press(QEvent::KeyPress, backward ? Qt::Key_Backtab : Qt::Key_Tab,
                            backward ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        },
        Qt::QueuedConnection);
}

void ArrowToTab(int keyCode)
{
    // Any other key code does nothing here.
    if (keyCode == vbKeyReturn || keyCode == vbKeyDown)
        SendTabKey(false);
    else if (keyCode == vbKeyUp)
        SendTabKey(true);
}

void HorzArrowToTab(int keyCode)
{
    if (keyCode == vbKeyReturn || keyCode == vbKeyRight)
        SendTabKey(false);
    else if (keyCode == vbKeyLeft)
        SendTabKey(true);
}

void SelectActiveText()
{
    // Only line edits, spin boxes and text edits are handled; any other focused widget, or none,
    // is left as it is.
    QWidget *w = QApplication::focusWidget();
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // An input mask shows its separators and blanks before anything is typed; a box whose
        // display text has no digit gets its caret at position 0 instead of a selection.
        if (!e->inputMask().isEmpty()) {
            // A masked box without a digit typed only gets its caret home.
            bool anyDigit = false;
            for (const QChar c : e->displayText())
                anyDigit = anyDigit || c.isDigit();
            if (!anyDigit) {
                e->setCursorPosition(0);
                return;
            }
        }
        e->selectAll();
    } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
        s->selectAll();
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->selectAll();
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->selectAll();
    }
}

void PlaceFormAt(QWidget *popup, QWidget *anchor, int horzMode, int vertMode, int horzOffset,
                 int vertOffset)
{
    if (!popup)
        return;
    double left = 0;
    double top = 0;
    // Sizes come from frameGeometry, so the popup's window frame counts in the alignment; the
    // anchor's corner is mapped to global coordinates.
    const int popupWidth = popup->frameGeometry().width();
    const int popupHeight = popup->frameGeometry().height();
    if (!anchor) {
        // Without an anchor the popup is centred on its own screen, else the primary screen, else
        // on a 1024×768 area at the origin.
        QScreen *screen = popup->screen() ? popup->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        left = area.x() + (area.width() - popupWidth) / 2.0;
        top = area.y() + (area.height() - popupHeight) / 2.0;
    } else {
        const QPoint origin = anchor->mapToGlobal(QPoint(0, 0));
        const double x = origin.x();
        const double y = origin.y();
        // Example: anchor at x 100, 80 wide, popup 200 wide: left align gives 100, right align 100
        // − 200 + 80 = −20, centre 100 − (200 − 80) / 2 = 40. An unknown mode leaves that
        // coordinate at 0.
        switch (horzMode) {
        case PlaceLeftAlign:
            left = x;
            break;
        case PlaceRightAlign:
            left = x - popupWidth + anchor->width();
            break;
        case PlaceHCenter:
            left = x - (popupWidth - anchor->width()) / 2.0;
            break;
        default:
            break;
        }
        switch (vertMode) {
        case PlaceBelow:
            top = y + anchor->height();
            break;
        case PlaceAbove:
            top = y - popupHeight;
            break;
        case PlaceVCenter:
            top = y - (popupHeight - anchor->height()) / 2.0;
            break;
        case PlaceTopAlign:
            top = y;
            break;
        default:
            break;
        }
    }
    // The position is worked out in doubles and rounded once; only the offsets are converted from
    // twips.
    popup->move(qRound(left) + TwipsToPixelsX(horzOffset, popup),
                qRound(top) + TwipsToPixelsY(vertOffset, popup));
}

bool FormMinSize(QWidget *window, int minWidth, int minHeight)
{
    if (!window)
        return false;
    QWidget *frame = outerWindow(window);
    // The minimised test is made on the outer window, the empty-area test on the window itself.
    if (frame->isMinimized() || window->width() <= 0 || window->height() <= 0)
        return false;
    // A maximised window is left as it is and still counts as usable.
    if (frame->isMaximized())
        return true;
    const int wantWidth = TwipsToPixelsX(minWidth < 0 ? 4635 : minWidth, frame);
    const int wantHeight = TwipsToPixelsY(minHeight < 0 ? 5000 : minHeight, frame);
    // The size only grows: with a minimum that converts to 310×340 pixels and a frame of 400×300,
    // the frame becomes 400×340.
    const QSize target(qMax(frame->width(), wantWidth), qMax(frame->height(), wantHeight));
    if (target != frame->size())
        frame->resize(target);
    return true;
}

void AlignButtonRight(QWidget *control, double rightEdge, int position, double extraShift)
{
    // Raising puts the button above its siblings.
    control->raise();
    // Example: rightEdge 9000, position 2, no extra shift gives 9000 − 30 − 2 × 1155 = 6660 twips;
    // the vertical position is kept.
    const double left = rightEdge - 30 - position * 1155.0 - extraShift;
    control->move(TwipsToPixelsX(left, control), control->y());
}

void SetPanelWidth(QWidget *container, double width, QWidget *inner1, QWidget *inner2)
{
    // Heights are kept; example: width 6000 makes the inner controls 5895 twips wide, and a null
    // inner control is skipped.
    container->resize(TwipsToPixelsX(width, container), container->height());
    for (QWidget *inner : {inner1, inner2}) {
        if (inner)
            inner->resize(TwipsToPixelsX(width - 105, inner), inner->height());
    }
}

void StretchToBottom(QWidget *container, double bottom, QWidget *inner, QWidget *lower)
{
    // The container's top is read back in twips from its pixel position, so the new height is
    // bottom minus top.
    const double top = PixelsToTwipsY(container->y(), container);
    container->resize(container->width(), TwipsToPixelsY(bottom - top, container));
    if (!inner)
        return;
    if (!lower) {
        inner->resize(inner->width(), TwipsToPixelsY(bottom - top - 105, inner));
        return;
    }
    // Example: top 500, bottom 6500, lower control 400 high: container 6000, inner 6000 − 400 −
    // 135 = 5465 twips, and the lower control sits 30 twips below the inner one's bottom.
    const double lowerHeight = PixelsToTwipsY(lower->height(), lower);
    inner->resize(inner->width(), TwipsToPixelsY(bottom - top - lowerHeight - 135, inner));
    lower->move(lower->x(), inner->y() + inner->height() + TwipsToPixelsY(30, lower));
}

void FormInit(QWidget *window, bool setIcon)
{
    Windows().setupWindow(window, setIcon);
}

void ShellOpen(QWidget *owner, const QString &path)
{
    Q_UNUSED(owner);
    Launch().open(path);
}

void SetHanMode(bool hangul)
{
    // With no focused widget nothing changes.
    if (QWidget *w = QApplication::focusWidget())
        SetHanModeWnd(hangul, w);
}

void SetHanModeWnd(bool hangul, QWidget *window)
{
    if (!window)
        return;
    // Only the Latin hints change; every other hint the widget has is kept.
    Qt::InputMethodHints hints = window->inputMethodHints();
    if (hangul)
        hints &= ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
    else
        hints |= Qt::ImhPreferLatin;
    // The input-method attribute is switched on so the hints take effect; the input method is told
    // at once only when this widget has the focus.
    window->setAttribute(Qt::WA_InputMethodEnabled, true);
    window->setInputMethodHints(hints);
    if (window->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImHints);
}

bool IsControlArrayMember(const QObject *control)
{
    // Any value of "Index", 0 included, marks a member; a null control is not one.
    return control && control->property("Index").isValid();
}

bool IsInIDE(const QString &projectName)
{
    Q_UNUSED(projectName);
#ifdef FLAMORA_IN_IDE
    // Decided at compile time by FLAMORA_IN_IDE; the global is set on every call.
    g_bInIDE = true;
#else
    g_bInIDE = false;
#endif
    return g_bInIDE;
}

bool FillZipAddress(QWidget *ctlZip, QWidget *ctlAddr, QWidget *ctlNext)
{
    QString zip;
    QString addr;
    // Only HCText and QLineEdit receive text; other control types keep what they hold.
    const auto setText = [](QWidget *control, const QString &text) {
        if (auto *box = qobject_cast<HCText *>(control))
            box->setText(text);
        else if (auto *line = qobject_cast<QLineEdit *>(control))
            line->setText(text);
    };
    // On a failed lookup neither control is changed and the focus goes back to the postal-code
    // box.
    if (!FindZipcode(ControlText(ctlZip), zip, addr)) {
        SafeSetFocus(ctlZip);
        return false;
    }
    setText(ctlZip, zip);
    setText(ctlAddr, addr);
    // SafeSetFocus leaves the focus where it is when ctlNext is hidden, disabled or null.
    SafeSetFocus(ctlNext);
    return true;
}
