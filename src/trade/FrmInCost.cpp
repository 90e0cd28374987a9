/*
 * A dialog that records a payment received from a sale partner or paid to a buy partner. The
 * caller sets the side with SetFormMode, which relabels and recolours the panels and can look up a
 * partner at once. A lookup stores the partner's code in the name box's tag, its balance in the
 * before box, and its staff member. Leaving the amount or discount box recomputes the balance
 * after. SavePayment checks the entries, rereads the balance inside a transaction, inserts one row
 * into sale or buy and hands it to a calling sale entry. The remembered continue box chooses
 * between clearing for the next entry and closing.
 */
#include "trade/FrmInCost.h"

#include "controls/AmountBox.h"
#include "controls/ButtonKeys.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/modDate.h"
#include "controls/modFrmCtrl.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modTradeBalance.h"
#include "frames/RegisterWidgets.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "trade/FrmTrade.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const QString kSection = QStringLiteral("Config");
const QString kChkCunKey = QStringLiteral("INCOSTCHKCUNTINUE");
const QColor kSaleBack(185, 220, 185);
const QColor kBuyBack(242, 201, 195);
const QString kYearRange =
    QStringLiteral("거래일자는 2000년부터 2099년 사이의 날짜만 입력할 수 있습니다.");

// Indexes into htField; pnlSelect uses its own order, given by panelNames.
enum { fPartner = 0, fBefore = 1, fAmount = 2, fDiscount = 3, fAfter = 4, fStaff = 5, fMemo = 6 };

QLabel *labelPanel(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAutoFillBackground(true);
    // Minimum of 1200 by 330 twips, converted for the parent's screen.
    l->setMinimumSize(TwipsToPixelsX(1200, parent), TwipsToPixelsY(330, parent));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QFrame *group(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

void refuseRequired(QWidget *box, const QString &caption)
{
    // The same box as a missing entry, so the user meets one message for it.
    MsgInfo(QStringLiteral("[") + caption + QStringLiteral("]은(는) 필수 입력 사항입니다."),
            QStringLiteral("필수입력"));
    SafeSetFocus(box);
}
} // namespace

FrmInCost::FrmInCost(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInCost"));
    setWindowTitle(QStringLiteral("입금등록"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildControls();

    // Load: placed and set up, empty boxes, today, the remembered switch.
    ClearPayFields();
    htField[fStaff]->setMaxLength(50);
    for (int i : {fBefore, fAfter}) {
        // Shown, not typed: the balances take no input, but the clerk checks
        // them, so their figures keep the ordinary text colour.
        htField[i]->setEnabled(false);
        QPalette pal = htField[i]->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text,
                     pal.color(QPalette::Active, QPalette::Text));
        htField[i]->setPalette(pal);
    }
    htDate->setText(DateText(Clock::today()));
    chkCun->setChecked(GetSetting(g_sAppTitle, kSection, kChkCunKey, QStringLiteral("0")) ==
                       QStringLiteral("1"));
    adjustSize();
    FormInit(this, true);
    // The dialog sees every key first: F2 saves from any box.
    qApp->installEventFilter(this);
}

FrmInCost::~FrmInCost()
{
    // The application-wide filter added in the constructor is removed, so no more keys are passed
    // to this dialog once it is gone.
    qApp->removeEventFilter(this);
}

void FrmInCost::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Index 1 labels the partner box and 2 the amount box; both serve as captions in SavePayment.
    // Panels 0, 2, 3 and 4 head the money rows, 5 the memo, 6 the date and 7 the staff, as the
    // layouts below place them.
    const char *panelNames[8] = {" 총미수금",  " *판매처명", " *입금액",   " D / C",
                                 " 잔     액", " 메     모", " 날     짜", " 담 당 자"};
    for (int i = 0; i < 8; ++i)
        pnlSelect[i] = labelPanel(this, QStringLiteral("pnlSelect%1").arg(i),
                                  QString::fromUtf8(panelNames[i]));

    for (int i = 0; i < 7; ++i) {
        htField[i] = new HCText(this);
        htField[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        htField[i]->setMinimumHeight(TwipsToPixelsY(330, this));
    }
    // All four money boxes show the same decimal count that boxMoney rounds to.
    const int decimals = amountDecimals();
    for (int i : {fBefore, fAmount, fDiscount, fAfter}) {
        htField[i]->setAcceptType(HCText::Number);
        htField[i]->setShowSeparate(true);
        htField[i]->setDecPlace(decimals);
        htField[i]->setFixedWidth(TwipsToPixelsX(2000, this));
    }
    for (int i : {fPartner, fStaff, fMemo})
        htField[i]->setIMEMode(10);
    htField[fPartner]->setMinimumWidth(TwipsToPixelsX(2800, this));
    htField[fStaff]->setMinimumWidth(TwipsToPixelsX(2000, this));
    htField[fMemo]->setMinimumWidth(TwipsToPixelsX(3200, this));
    htDate = new HCDate(this);
    htDate->setObjectName(QStringLiteral("htDate"));

    auto lookupButton = [this](const QString &name) {
        auto *b = new QPushButton(QStringLiteral("…"), this);
        b->setObjectName(name);
        b->setFixedSize(TwipsToPixelsX(330, this), TwipsToPixelsY(330, this));
        // Click-only focus keeps the buttons out of the tab chain, and turning off auto-default
        // stops Enter from pressing them.
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
        return b;
    };
    btnCharge = lookupButton(QStringLiteral("btnCharge"));
    btnStaff = lookupButton(QStringLiteral("btnStaff"));

    // Group 1: date and partner.
    QFrame *g1 = group(this);
    auto *l1 = new QGridLayout(g1);
    l1->addWidget(pnlSelect[6], 0, 0);
    l1->addWidget(htDate, 0, 1, Qt::AlignLeft);
    l1->addWidget(pnlSelect[1], 1, 0);
    l1->addWidget(htField[fPartner], 1, 1);
    l1->addWidget(btnCharge, 1, 2);
    outer->addWidget(g1);

    // Group 2: balance before, amount, D/C, balance after.
    QFrame *g2 = group(this);
    auto *l2 = new QGridLayout(g2);
    // Each pair is a panel index and a field index: panel 0 heads the before box, panel 2 the
    // amount, 3 the discount and 4 the after box.
    const int moneyRows[4][2] = {{0, fBefore}, {2, fAmount}, {3, fDiscount}, {4, fAfter}};
    for (int r = 0; r < 4; ++r) {
        l2->addWidget(pnlSelect[moneyRows[r][0]], r, 0);
        l2->addWidget(htField[moneyRows[r][1]], r, 1, Qt::AlignLeft);
    }
    // The empty third column takes the spare width, so the fixed-width money boxes stay at the
    // left.
    l2->setColumnStretch(2, 1);
    outer->addWidget(g2);

    // Group 3: staff and memo.
    QFrame *g3 = group(this);
    auto *l3 = new QGridLayout(g3);
    l3->addWidget(pnlSelect[7], 0, 0);
    l3->addWidget(htField[fStaff], 0, 1);
    l3->addWidget(btnStaff, 0, 2, Qt::AlignLeft);
    l3->addWidget(pnlSelect[5], 1, 0);
    l3->addWidget(htField[fMemo], 1, 1, 1, 2);
    l3->setColumnStretch(1, 1);
    outer->addWidget(g3);

    chkCun = new QCheckBox(QStringLiteral("계속 등록하기"), this);
    chkCun->setObjectName(QStringLiteral("chkCun"));
    QHBoxLayout *bottom = saveCloseBar(this, btnSave, btnClose);
    bottom->insertWidget(0, chkCun);
    outer->addLayout(bottom);

    // Reading order; the disabled balance boxes and the lookup buttons are
    // passed by.
    setTabOrder(htDate, htField[fPartner]);
    setTabOrder(htField[fPartner], htField[fAmount]);
    setTabOrder(htField[fAmount], htField[fDiscount]);
    setTabOrder(htField[fDiscount], htField[fStaff]);
    setTabOrder(htField[fStaff], htField[fMemo]);
    setTabOrder(htField[fMemo], chkCun);
    setTabOrder(chkCun, btnSave);
    setTabOrder(btnSave, btnClose);

    // A name edited by hand no longer names the partner or staff member the
    // last lookup chose: its code goes until the next lookup.
    connect(htField[fPartner], &QLineEdit::textEdited, this,
            [this] { htField[fPartner]->setTag(QStringLiteral("0")); });
    connect(htField[fStaff], &QLineEdit::textEdited, this,
            [this] { htField[fStaff]->setTag(QStringLiteral("0")); });
    // Setting the key to 0 consumes Enter (13) and runs the lookup; focus moves on to the amount
    // only when the lookup left a partner code.
    connect(htField[fPartner], &HCText::KeyPress, this, [this](int &key) {
        if (key != 13)
            return;
        key = 0;
        SearchPayParty(htField[fPartner]->Text());
        if (htField[fPartner]->Tag().toLongLong() != 0)
            SafeSetFocus(htField[fAmount]);
    });
    connect(htField[fStaff], &HCText::KeyPress, this, [this](int &key) {
        if (key != 13)
            return;
        key = 0;
        searchStaff();
        // Focus stays in the staff box when the lookup left the name empty.
        if (!htField[fStaff]->Text().isEmpty())
            SafeSetFocus(htField[fMemo]);
    });
    connect(btnCharge, &QPushButton::clicked, this,
            [this] { SearchPayParty(htField[fPartner]->Text()); });
    connect(btnStaff, &QPushButton::clicked, this, [this] { searchStaff(); });
    // The balance after follows each change of amount or discount once the box loses focus.
    connect(htField[fAmount], &HCText::LostFocus, this, [this] { ShowBalanceAfter(); });
    connect(htField[fDiscount], &HCText::LostFocus, this, [this] { ShowBalanceAfter(); });
    // Saved on every click, so the next dialog opens with the same choice.
    connect(chkCun, &QCheckBox::clicked, this, [](bool on) {
        SaveSetting(g_sAppTitle, kSection, kChkCunKey,
                    on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { SavePayment(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    EnterPressesFocusedButton(this);
}

int FrmInCost::amountDecimals() const
{
    // Worked: a setting of -1 gives 0, and a setting above Money::MaxDecimals gives that maximum.
    return int(qBound(0L, long(g_lAmountDecimals), long(Money::MaxDecimals)));
}

Money FrmInCost::boxMoney(int index) const
{
    // The text is parsed and rounded to the dialog's decimals, so the figures that are compared
    // and stored match what the boxes show.
    return Money::fromText(htField[index]->Text()).rounded(amountDecimals());
}

void FrmInCost::setBoxMoney(int index, Money value)
{
    htField[index]->setText(value.toText(amountDecimals()));
}

void FrmInCost::SetFormMode(int tradeMode, QWidget *caller, const QString &partnerText)
{
    // A null caller keeps the earlier one.
    if (caller)
        m_frmCaller = caller;
    // 0 selects the buy side; any other value selects the sale side.
    m_iMode = tradeMode == 0 ? 0 : 1;
    const bool sale = m_iMode != 0;
    setWindowTitle(sale ? QStringLiteral("판매처 입금 등록") : QStringLiteral("구매처 출금 등록"));
    pnlSelect[0]->setText(sale ? QStringLiteral(" 총미수금") : QStringLiteral(" 총미불금"));
    pnlSelect[1]->setText(sale ? QStringLiteral(" *판매처명") : QStringLiteral(" *구매처명"));
    pnlSelect[2]->setText(sale ? QStringLiteral(" *입금액") : QStringLiteral(" *출금액"));
    for (QLabel *p : pnlSelect) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, sale ? kSaleBack : kBuyBack);
        p->setPalette(pal);
    }
    if (!partnerText.isEmpty()) {
        SearchPayParty(partnerText);
        // A partner given by the caller is taken out of tab focus, so the cursor starts at the
        // amount.
        htField[fPartner]->setFocusPolicy(Qt::ClickFocus);
    }
    m_focusOnShow = htField[fAmount];
    // While the dialog is hidden, the focus waits for showEvent.
    if (isVisible())
        SafeSetFocus(m_focusOnShow);
}

void FrmInCost::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_focusOnShow) {
        QWidget *box = m_focusOnShow;
        m_focusOnShow = nullptr;
        // Deferred to the event loop so the focus is set after showing has finished; m_focusOnShow
        // is cleared first, so this happens once.
        QTimer::singleShot(0, this, [box] { SafeSetFocus(box); });
    }
}

void FrmInCost::ClearPayFields()
{
    for (int i : {fPartner, fStaff, fMemo})
        htField[i]->setText(QString());
    for (int i : {fBefore, fAmount, fDiscount, fAfter})
        htField[i]->setText(QStringLiteral("0"));
}

void FrmInCost::SearchPayParty(const QString &text)
{
    // The balances are blanked first, so a failed or empty lookup leaves no balance from an
    // earlier partner.
    htField[fBefore]->setText(QString());
    htField[fAfter]->setText(QString());
    // An empty text searches with whatever the box already holds.
    if (!text.isEmpty())
        htField[fPartner]->setText(text);
    const bool sale = m_iMode != 0;
    const Read<QString> found =
        SearchMaster(PartnerTable(m_iMode), htField[fPartner]->Text(), SearchPartner, -1, sale, 0);
    if (found.failed()) {
        // The partners could not be read: what was typed stays for another
        // try.
        htField[fPartner]->setTag(QStringLiteral("0"));
        SafeSetFocus(htField[fPartner]);
        return;
    }
    const QString name = found.value();
    if (name.isEmpty()) {
        htField[fPartner]->setText(QString());
        htField[fPartner]->setTag(QStringLiteral("0"));
        SafeSetFocus(htField[fPartner]);
        return;
    }
    // The lookup's result is copied: the staff lookup clears it.
    const SearchResultData picked = SearchResult;
    // The new before value is used by ShowBalanceAfter with the current amount and discount.
    htField[fPartner]->setText(name);
    htField[fPartner]->setTag(QString::number(picked.SelCode));
    setBoxMoney(fBefore, Money::fromDouble(picked.SelBalance));
    ShowBalanceAfter();
    htField[fStaff]->setText(picked.SelStaffName);
    // The partner's staff member comes with its code and replaces any earlier choice.
    htField[fStaff]->setTag(picked.SelStaffCode);
}

void FrmInCost::searchStaff()
{
    const Read<QString> found =
        SearchMaster(QStringLiteral("staff"), htField[fStaff]->Text(), SearchStaff, 0, true, 0);
    if (found.failed()) {
        // The staff could not be read: what was typed stays, with no code.
        htField[fStaff]->setTag(QStringLiteral("0"));
        SafeSetFocus(htField[fStaff]);
        return;
    }
    const QString name = found.value();
    htField[fStaff]->setText(name);
    // A found name carries its user code; an empty result clears the code, and the cursor stays
    // for another try.
    htField[fStaff]->setTag(name.isEmpty() ? QStringLiteral("0") : SearchResult.SelUserCode);
    if (name.isEmpty())
        SafeSetFocus(htField[fStaff]);
}

void FrmInCost::ShowBalanceAfter()
{
    // Worked: a balance before of 100000, an amount of 30000 and a discount of 5000 give 65000; a
    // payment above the balance gives a negative figure.
    setBoxMoney(fAfter, boxMoney(fBefore) - boxMoney(fAmount) - boxMoney(fDiscount));
}

bool FrmInCost::codeMissing(HCText *box, const QString &caption, bool staff)
{
    // A true from CheckRequired counts as missing and ends the check.
    if (CheckRequired(box, caption, false))
        return true;
    const QString tag = box->Tag().trimmed();
    // The staff code is text and is missing when empty or "0". The partner code is numeric and is
    // missing when it reads as 0, which includes text that is not a number.
    const bool noCode =
        staff ? (tag.isEmpty() || tag == QLatin1String("0")) : tag.toLongLong() == 0;
    if (!noCode)
        return false;
    refuseRequired(box, caption);
    return true;
}

bool FrmInCost::SavePayment()
{
    // A second save while one is running, such as F2 during a message box, is refused; the
    // rollback clears the flag on every return.
    if (m_saving)
        return false;
    const QScopedValueRollback busy(m_saving, true);

    // Required entries in order; a name counts only with the code of its lookup.
    if (codeMissing(htField[fPartner], pnlSelect[1]->text(), false))
        return false;
    if (CheckRequired(htField[fAmount], pnlSelect[2]->text(), true))
        return false;
    // A zero amount gets the same message as an empty one.
    if (boxMoney(fAmount).isZero()) {
        refuseRequired(htField[fAmount], pnlSelect[2]->text());
        return false;
    }
    for (int box : {int(fAmount), int(fDiscount)}) {
        // Amount and discount must both pass the limit check; the first refusal ends the save.
        if (RefuseAmountBeyondLimit(htField[box]))
            return false;
    }
    if (codeMissing(htField[fStaff], QStringLiteral("담당자"), true))
        return false;
    // The grid keeps the year in two digits after "20".
    const QDate date = ParseDateText(htDate->Text());
    if (!date.isValid()) {
        refuseRequired(htDate, QStringLiteral("날짜"));
        return false;
    }
    // A valid date outside 2000 to 2099 gets its own message.
    if (date.year() < 2000 || date.year() > 2099) {
        MsgInfo(kYearRange);
        SafeSetFocus(htDate);
        return false;
    }
    // Recomputed here so a figure typed without leaving its box (F2 straight from the amount) is
    // counted.
    ShowBalanceAfter();

    const bool sale = m_iMode != 0;
    const qint64 partner = htField[fPartner]->Tag().trimmed().toLongLong();
    TradePaymentRow row;
    {
        // The balance is read again under the write lock, so the balance
        // after that is stored is the one of the moment of the insert, also
        // when another workstation saved for the partner since the lookup.
        // A transaction that cannot begin or end has said why in its box
        // (the busy message while another workstation holds the database):
        // nothing more is said then.
        TransGuard guard;
        if (!guard.ok())
            return false;
        bool found = false;
        const Read<Money> balance = PartnerBalance(m_iMode, partner, &found);
        if (balance.failed())
            return false;
        const Money fresh = balance.value().rounded(amountDecimals());
        // The partner is gone since the lookup, so its code is dropped and a new lookup is needed
        // before saving.
        if (!found) {
            guard.rollback();
            htField[fPartner]->setTag(QStringLiteral("0"));
            MsgInfo(QStringLiteral("등록된 거래처가 아닙니다.  "));
            SafeSetFocus(htField[fPartner]);
            return false;
        }
        // A changed balance replaces the shown one, and the balance after is recomputed before the
        // row is built from the boxes.
        if (fresh != boxMoney(fBefore)) {
            setBoxMoney(fBefore, fresh);
            ShowBalanceAfter();
        }
        row.date = DateText(date);
        row.partnerName = htField[fPartner]->Text();
        row.partnerCode = partner;
        row.balanceBefore = boxMoney(fBefore);
        row.amount = boxMoney(fAmount);
        row.discount = boxMoney(fDiscount);
        row.balanceAfter = boxMoney(fAfter);
        row.staffName = htField[fStaff]->Text();
        row.staffCode = htField[fStaff]->Tag().trimmed();
        const QString memo = htField[fMemo]->Text();

        const QString sql =
            sale
                ? QStringLiteral("INSERT INTO sale (sdate, f_custom, ikind, f_progas, idc, incost, "
                                 "uncost, f_staff, bigo, ocode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, 1)")
                : QStringLiteral("INSERT INTO buy (sdate, f_buystation, ikind, f_progas, idc, "
                                 "incost, uncost, f_staff, bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?)");
        // The values follow the placeholders: idc gets the discount, incost the amount and uncost
        // the balance after. A null memo is sent as an empty string. Only the sale statement also
        // sets ocode to 1.
        const QVariantList values = {row.date,
                                     partner,
                                     int(TradeKindPayment),
                                     qint64(PaymentProductCode),
                                     row.discount.toDouble(),
                                     row.amount.toDouble(),
                                     row.balanceAfter.toDouble(),
                                     row.staffCode,
                                     memo.isNull() ? QStringLiteral("") : memo};
        // Zero or fewer affected rows counts as failed: the transaction is rolled back and the
        // caller gets no row.
        if (ExecSQLBind(sql, values) <= 0) {
            guard.rollback();
            MsgInfo(QStringLiteral("자료저장을 실패하였습니다."));
            return false;
        }
        // The new row's identity is read inside the transaction, before the commit.
        row.code = LastIdentity();
        if (!guard.commit())
            return false;
    }

    // Only a calling sale entry gets the row; any other caller is left as it is.
    if (auto *trade = qobject_cast<FrmTrade *>(m_frmCaller))
        trade->AppendPaymentRow(row);
    ShowNimbel(QStringLiteral("자료가 저장되었습니다."), 500, 1, 0xFFFF00);

    // With continue checked, the boxes are cleared for the next payment; otherwise the dialog
    // closes as accepted.
    if (chkCun->isChecked()) {
        ClearPayFields();
        SafeSetFocus(htField[fPartner]);
    } else {
        accept();
    }
    return true;
}

bool FrmInCost::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees key presses for every widget in the application; the visibility and window
    // checks limit the effect to this dialog while it is shown.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible()) {
        auto *w = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *focus = QApplication::focusWidget();
        // Seen once, by the control that has the focus (or the dialog).
        const bool receiver = focus ? w == focus : w == this;
        if (w->window() == this && key->key() == Qt::Key_F2 && receiver) {
            SavePayment();
            // Returning true consumes F2, so no box also gets it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmInCost::keyPressEvent(QKeyEvent *event)
{
    // Only the close button closes the dialog; Enter on the check box moves on.
    if (event->key() == Qt::Key_Escape) {
        // Accepted and returned here, so QDialog's own Escape handling never rejects the dialog.
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        QApplication::focusWidget() == chkCun) {
        event->accept();
        // The event is accepted and not passed to QDialog, so the dialog's own Enter handling does
        // not run for the check box.
        SendTabKey(false);
        return;
    }
    QDialog::keyPressEvent(event);
}
