/*
 * A dialog for one customer that can swap the customer's regulator and settle the old balance as
 * paid plus DC, or carry it over, which stores nothing. The constructor loads the regulator list;
 * DispCustom reads the customer in m_iCCode, not its argument, and remembers the balance shown as
 * m_reference. Process stores the regulator and the settlement in one transaction, and only while
 * the balance read inside it still equals m_reference; a changed balance is shown instead, and the
 * user must process again. m_volumesRead and m_customerRead record whether the reads for display
 * worked, so that Process can retry them first.
 */
#include "metered/FrmMove.h"

#include "controls/AmountBox.h"
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modVolumeBalance.h"
#include "data/modWriteEnd.h"
#include "data/Recordset.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Caption colour of the option that is checked.
const QColor kChosen(192, 0, 0);

QLabel *valuePanel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // At least 1500 twips wide, converted for this widget's screen.
    l->setMinimumWidth(TwipsToPixelsX(1500, parent));
    return l;
}

// The checked button gets the red caption, and the others the parent's button-text colour. This
// runs after every toggle so that exactly the chosen option stands out.
void markChosen(QRadioButton *const *buttons, int count)
{
    for (int i = 0; i < count; ++i) {
        QPalette p = buttons[i]->palette();
        p.setColor(QPalette::WindowText,
                   buttons[i]->isChecked()
                       ? kChosen
                       : buttons[i]->parentWidget()->palette().color(QPalette::ButtonText));
        buttons[i]->setPalette(p);
    }
}
} // namespace

FrmMove::FrmMove(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMove"));
    setWindowTitle(QStringLiteral("세입자 변경"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("거래처명"), this));
    pnlName[0] = valuePanel(this, "pnlName0");
    top->addWidget(pnlName[0], 1);
    top->addWidget(new QLabel(QStringLiteral("현미수금"), this));
    pnlName[1] = valuePanel(this, "pnlName1");
    pnlName[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(pnlName[1]);

    auto *volumeBox = new QGroupBox(QStringLiteral(" 조정기 교체 "), this);
    auto *vl = new QGridLayout(volumeBox);
    optVolume[0] = new QRadioButton(QStringLiteral("변경안함"), volumeBox);
    optVolume[1] = new QRadioButton(QStringLiteral("변경함"), volumeBox);
    auto *vg = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optVolume[i]->setObjectName(QStringLiteral("optVolume%1").arg(i));
        vg->addButton(optVolume[i]);
        vl->addWidget(optVolume[i], 0, i);
    }
    vl->addWidget(new QLabel(QStringLiteral("기존 조정기"), volumeBox), 1, 0);
    vl->addWidget(new QLabel(QStringLiteral("변경될 조정기"), volumeBox), 1, 2);
    pnlName[2] = valuePanel(volumeBox, "pnlName2");
    pnlName[3] = valuePanel(volumeBox, "pnlName3");
    pnlName[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vl->addWidget(pnlName[2], 2, 0);
    vl->addWidget(new QLabel(QStringLiteral("-->"), volumeBox), 2, 1);
    cmbVolume = new HCCombo(volumeBox);
    cmbVolume->setObjectName(QStringLiteral("cmbVolume"));
    vl->addWidget(cmbVolume, 2, 2);
    pnlName[4] = valuePanel(volumeBox, "pnlName4");
    pnlName[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vl->addWidget(pnlName[3], 3, 0);
    vl->addWidget(pnlName[4], 3, 2);

    auto *unCostBox = new QGroupBox(QStringLiteral(" 기존 세입자의 미수금 처리 방법"), this);
    auto *ul = new QGridLayout(unCostBox);
    optUnCost[0] = new QRadioButton(QStringLiteral("미수금을 입금처리 하여 0으로 만듬"), unCostBox);
    optUnCost[1] = new QRadioButton(QStringLiteral("새로운 세입자에게 미수금을 넘김"), unCostBox);
    auto *ug = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optUnCost[i]->setObjectName(QStringLiteral("optUnCost%1").arg(i));
        ug->addButton(optUnCost[i]);
    }
    ul->addWidget(optUnCost[0], 0, 0, 1, 2);
    const QString captions[2] = {QStringLiteral("입금액  : "), QStringLiteral("DC금액 : ")};
    for (int i = 0; i < 2; ++i) {
        htField[i] = new HCText(unCostBox);
        htField[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        htField[i]->setAcceptType(HCText::Number);
        htField[i]->setShowSeparate(true);
        ul->addWidget(new QLabel(captions[i], unCostBox), 1 + i, 0);
        ul->addWidget(htField[i], 1 + i, 1);
    }
    ul->addWidget(optUnCost[1], 3, 0, 1, 2);

    auto *body = new QHBoxLayout;
    body->addWidget(volumeBox);
    body->addWidget(unCostBox);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    btnSave = new QPushButton(QStringLiteral("처리 F2"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    bar->addWidget(btnSave);
    bar->addWidget(btnClose);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(body);
    outer->addLayout(bar);

    for (QRadioButton *b : {optVolume[0], optVolume[1], optUnCost[0], optUnCost[1]})
        connect(b, &QRadioButton::toggled, this, [this] { choicesChanged(); });
    connect(cmbVolume, &HCCombo::Click, this, [this] {
        // Text2 holds the regulator code. Code 0, meaning no selection or non-numeric text, shows
        // nothing without a read.
        const qint64 code = cmbVolume->Text2().toLongLong();
        const Read<QVariant> cost =
            code == 0 ? Read<QVariant>(ReadFailed)
                      : GetValue(QStringLiteral("SELECT cost FROM volume WHERE code = ?"), {code});
        // A price that could not be read shows nothing.
        pnlName[4]->setText(cost.ok() ? Money::fromDouble(cost.value().toDouble()).toGrouped(0)
                                      : QString());
    });
    // Paid and DC together always make the balance shown; an amount beyond
    // the limit (refused when processed) leaves the other box empty rather
    // than a figure never typed.
    for (int i = 0; i < 2; ++i) {
        connect(htField[i], &HCText::LostFocus, this, [this, i] {
            const Money typed = Money::fromText(htField[i]->Text());
            // For example, a reference of 50000 with 30000 typed as paid fills DC with 20000.
            htField[1 - i]->setText(typed.inRange() ? (m_reference - typed).toText(0) : QString());
        });
    }
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (Process())
            accept();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    FormInit(this, true);
    m_iCCode = 0;
    // Defaults are set after the list is loaded: no regulator change, and carry the balance over.
    loadVolumes();
    optVolume[0]->setChecked(true);
    optUnCost[1]->setChecked(true);
    choicesChanged();
}

bool FrmMove::loadVolumes()
{
    Recordset rs;
    const Read<int> rows =
        OpenRecordset(rs, QStringLiteral("SELECT code, gover, cost FROM volume "
                                         "WHERE code <> 1 ORDER BY gover, code"));
    // A failed read leaves the combo empty and m_volumesRead false, so that Process reads the list
    // again.
    const int count = rows.ok() ? rows.value() : 0;
    cmbVolume->Clear();
    for (int r = 0; r < count; ++r)
        cmbVolume->AddItem(rs.value(r, 1).toString() + QLatin1Char('_') +
                               Money::fromDouble(rs.value(r, 2).toDouble()).toGrouped(0),
                           -1, rs.value(r, 0).toString());
    if (cmbVolume->ListCount() > 0)
        cmbVolume->setListIndex(0);
    m_volumesRead = rows.ok();
    return m_volumesRead;
}

void FrmMove::choicesChanged()
{
    // The combo is usable only when a change is chosen, and the amount boxes only when settling.
    cmbVolume->setEnabled(optVolume[1]->isChecked());
    htField[0]->setEnabled(optUnCost[0]->isChecked());
    htField[1]->setEnabled(optUnCost[0]->isChecked());
    markChosen(optVolume, 2);
    markChosen(optUnCost, 2);
}

void FrmMove::showBalance(Money balance)
{
    // m_reference is what Process compares against. The boxes restart at paid = balance and DC 0.
    m_reference = balance;
    pnlName[1]->setText(balance.toGrouped(0));
    htField[0]->setText(balance.toText(0));
    htField[1]->setText(QStringLiteral("0"));
}

void FrmMove::DispCustom(qint64 code)
{
    // The argument is not read; the customer is always m_iCCode.
    Q_UNUSED(code);
    // The customer shows also when its regulator row is missing.
    Recordset rs;
    const Read<int> found =
        OpenRecordset(rs,
                      QStringLiteral("SELECT c.company, c.aptname, c.dong, c.ho, c.hstyle, "
                                     "v.gover, v.cost FROM custom c LEFT JOIN volume v ON "
                                     "v.code = c.f_volume WHERE c.code = ?"),
                      {m_iCCode});
    // Reset first, so that a failed read leaves Process to retry. A missing row counts as read but
    // leaves the panels as they were.
    m_customerRead = false;
    if (found.failed())
        return;
    if (found.value() == 0) {
        m_customerRead = true;
        return;
    }
    const Read<VolumeUnCost> balanceRead = GetVolumeUnCost(m_iCCode);
    if (balanceRead.failed())
        return;
    const VolumeUnCost &balance = balanceRead.value();
    m_customerRead = true;
    pnlName[0]->setText(rs.Fields(QStringLiteral("hstyle")).toInt() == 0
                            ? rs.Text(QStringLiteral("company"))
                            : rs.Text(QStringLiteral("aptname")) + QLatin1Char(' ') +
                                  rs.Text(QStringLiteral("dong")) + QLatin1Char(' ') +
                                  rs.Text(QStringLiteral("ho")));
    // A customer without a regulator row, left NULL by the LEFT JOIN, leaves the regulator panels
    // unchanged.
    if (!rs.Fields(QStringLiteral("gover")).isNull()) {
        pnlName[2]->setText(rs.Text(QStringLiteral("gover")) + QStringLiteral(" mmH20 "));
        pnlName[3]->setText(Money::fromDouble(rs.Number(QStringLiteral("cost"))).toGrouped(0));
    }
    showBalance(balance.balance);
}

bool FrmMove::Process()
{
    const bool settle = optUnCost[0]->isChecked();
    // What could not be read when the window opened is read first, and shown:
    // nothing is settled against a balance, nor a regulator stored, that the
    // user has not seen.
    if ((settle && !m_customerRead) || (optVolume[1]->isChecked() && !m_volumesRead)) {
        // Only the read that failed is retried. false keeps the dialog open so the user sees the
        // new figures before processing again.
        if (!m_volumesRead)
            loadVolumes();
        if (!m_customerRead)
            DispCustom(m_iCCode);
        return false;
    }
    // Choosing a change with an empty list counts as no change.
    const bool changeVolume = optVolume[1]->isChecked() && cmbVolume->ListIndex() >= 0;
    // With nothing to store, the dialog closes as a success.
    if (!changeVolume && !settle)
        return true;
    const Money paid = Money::fromText(htField[0]->Text());
    const Money discount = Money::fromText(htField[1]->Text());
    if (settle) {
        for (int i = 0; i < 2; ++i) {
            // The first box over the limit stops the process before any transaction begins.
            if (RefuseAmountBeyondLimit(htField[i]))
                return false;
        }
    }
    bool moved = false;
    Money fresh;
    // end starts as Told, so a guard or a balance read that failed returns false without a further
    // box.
    WriteEnd end = WriteEnd::Told;
    {
        // Regulator and settlement are stored together, against the balance
        // as it stands now. A guard that could not begin, or a balance that
        // could not be read, has said why; nothing is stored and the panel
        // keeps its figures.
        TransGuard guard;
        const Read<VolumeUnCost> balance =
            guard.ok() ? GetVolumeUnCost(m_iCCode) : Read<VolumeUnCost>(ReadFailed);
        if (guard.ok() && balance.ok()) {
            fresh = balance.value().balance;
            // Only a settlement depends on the balance; a regulator change alone goes ahead even
            // if the balance has moved.
            moved = settle && fresh != m_reference;
            // When the balance has moved, written starts at 0 so neither statement runs. The moved
            // branch below answers before the NoRow message can show.
            long written = moved ? 0 : 1;
            // Each statement runs only if the one before it wrote a row.
            if (written > 0 && changeVolume)
                written =
                    ExecSQLBind(QStringLiteral("UPDATE custom SET f_volume = ? WHERE code = ?"),
                                {cmbVolume->Text2().toLongLong(), m_iCCode});
            if (written > 0 && settle)
                written = ExecSQLBind(
                    QStringLiteral("INSERT INTO vincost (sdate, f_custom, ikind, ikname, incost, "
                                   "idc, f_staff, atuncost) VALUES (?, ?, 0, '현금', ?, ?, '00', "
                                   "?)"),
                    {Clock::today().toString(Qt::ISODate), m_iCCode, paid.toDouble(),
                     discount.toDouble(), m_reference.toDouble()});
            // FinishWrite's answer decides both the message and the result below.
            end = FinishWrite(guard, written);
        }
    }
    if (moved) {
        showBalance(fresh);
        MsgInfo(QStringLiteral("다른 곳에서 미수금이 바뀌었습니다. 바뀐 미수금을 확인한 후 다시 "
                               "처리하여 주십시요."));
        return false;
    }
    if (end == WriteEnd::NoRow)
        MsgInfo(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    return end == WriteEnd::Stored;
}

void FrmMove::keyPressEvent(QKeyEvent *event)
{
    // F2 works the same as the save button, including the check in Process.
    if (event->key() == Qt::Key_F2) {
        btnSave->click();
        return;
    }
    // Escape is swallowed, so it does not close the dialog as QDialog would by default.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
