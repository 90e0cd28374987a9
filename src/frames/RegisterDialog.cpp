/*
 * A frame for register edit dialogs, plus a registry of opener windows keyed by window name. A
 * member dialog builds its boxes through the add* services and then calls finishSetup, which reads
 * the remembered switches. It opens through setFormModeBase, or openForCode, which calls
 * loadForEdit in edit mode. The save button and F2, which reaches the dialog through an
 * application-wide event filter, both run Save. Save re-reads failed lists, reruns unchecked name
 * checks, checks required, amount and rate boxes, calls the member's SaveRecord, then hands the
 * record back to the opener and decides whether to clear or close.
 */
#include "frames/RegisterDialog.h"

#include "controls/AmountBox.h"
#include "controls/ButtonKeys.h"
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Money.h"
#include "frames/RegisterWidgets.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace
{
// An opener that knows only its name: UpdateFromDialog does nothing and partnerKindOfRow answers
// 2, as in the base class.
class NamedOpener : public RegisterOpener
{
public:
    explicit NamedOpener(const QString &name) : m_name(name) {}
    QString openerName() const override { return m_name; }

private:
    QString m_name;
};

// Settings section for every switch; the key is the dialog's prefix followed by the switch's
// suffix.
const QString kSection = QStringLiteral("Config");

// The open drop-down list of a combo box is a window of its own; the combo box
// whose list w belongs to, nullptr when w is not in such a list.
QComboBox *comboOfOpenList(QWidget *w)
{
    // A widget inside an open drop-down has the popup as its window, and the popup's parent is the
    // combo box; any other parent yields nullptr from the cast.
    QWidget *popup = w->window();
    if (!popup || popup->windowType() != Qt::Popup)
        return nullptr;
    return qobject_cast<QComboBox *>(popup->parentWidget());
}
} // namespace

namespace
{
// Openers installed by open windows, keyed by openerName; a function-local static, built on first
// use.
QHash<QString, RegisterOpener *> &installedOpeners()
{
    static QHash<QString, RegisterOpener *> openers;
    return openers;
}
} // namespace

// Installed openers win; otherwise one NamedOpener is created per name and kept, so repeated calls
// with the same name return the same pointer.
RegisterOpener *OpenerByName(const QString &name)
{
    if (RegisterOpener *installed = installedOpeners().value(name))
        return installed;
    static QHash<QString, NamedOpener *> openers;
    auto it = openers.find(name);
    if (it == openers.end())
        it = openers.insert(name, new NamedOpener(name));
    return it.value();
}

void InstallOpener(RegisterOpener *opener)
{
    // A second opener installed under the same name replaces the first.
    installedOpeners().insert(opener->openerName(), opener);
}

void RemoveOpener(RegisterOpener *opener)
{
    auto &openers = installedOpeners();
    const QString name = opener->openerName();
    // Removes the entry only while it still points at this opener, so a window already replaced by
    // a newer opener of its name leaves the newer one in place.
    if (openers.value(name) == opener)
        openers.remove(name);
}

RegisterDialog::RegisterDialog(const QString &windowName, QWidget *parent)
    : QDialog(parent), m_windowName(windowName), m_prefix(windowName.mid(3).toUpper())
{
    setObjectName(windowName);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing the dialog does not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The dialog sees every key first, so F2 saves from any box.
    qApp->installEventFilter(this);
}

RegisterDialog::~RegisterDialog()
{
    // Removes the application-wide filter so key events are no longer routed to a destroyed
    // dialog.
    qApp->removeEventFilter(this);
}

void RegisterDialog::addSwitches(int switchLeft, int switchTop, int saveLeft, int closeLeft,
                                 int buttonTop)
{
    chkCun = new QCheckBox(QStringLiteral("계속 등록하기"), this);
    chkCun->setObjectName(QStringLiteral("chkCun"));
    chkCun->setGeometry(TwipsRect(switchLeft, switchTop, 1800, 300));
    chkCun->setChecked(true);
    chkClose = new QCheckBox(QStringLiteral("저장후 닫기"), this);
    chkClose->setObjectName(QStringLiteral("chkClose"));
    // chkClose shares chkCun's place: chkClose stays hidden in new mode, and loadForEdit hides
    // chkCun and may show chkClose, so at most one of them is visible.
    chkClose->setGeometry(TwipsRect(switchLeft, switchTop, 1800, 300));
    chkClose->setChecked(true);
    chkClose->hide();
    btnSave = stripButton(QStringLiteral("btnSave"), QStringLiteral("저장 F2  "), this, saveLeft,
                          buttonTop);
    btnClose = stripButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C   "), this,
                           closeLeft, buttonTop);
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted only for user clicks, not for setChecked, so finishSetup's restore does
    // not write the settings back.
    connect(chkCun, &QCheckBox::clicked, this,
            [this](bool on) { storeSwitch(QStringLiteral("CHKCUNTINUE"), on); });
    connect(chkClose, &QCheckBox::clicked, this,
            [this](bool on) { storeSwitch(QStringLiteral("AUTO_CLOSE"), on); });
}

void RegisterDialog::addAutoSwitch(HCText *codeBox, int left, int top)
{
    m_codeBox = codeBox;
    chkAuto = new QCheckBox(QStringLiteral("자동"), this);
    chkAuto->setObjectName(QStringLiteral("chkAuto"));
    chkAuto->setGeometry(TwipsRect(left, top, 800, 300));
    // Ticked by default; finishSetup replaces this with the stored setting.
    chkAuto->setChecked(true);
    connect(chkAuto, &QCheckBox::clicked, this, &RegisterDialog::onAutoClicked);
}

void RegisterDialog::addRequired(QWidget *box, const QString &caption, std::function<bool()> active)
{
    m_required.append({box, caption, std::move(active)});
}

void RegisterDialog::addList(HCCombo *list, std::function<bool()> fill)
{
    m_lists.append({list, std::move(fill)});
}

void RegisterDialog::addStaffList(HCCombo *list)
{
    // Each row shows the staff name and keeps the staff code; the first row is chosen, or none on
    // an empty result. On a failed read the list stays empty and readList marks it failed.
    addList(list, [list] {
        list->Clear();
        Recordset rs;
        const Read<int> staff =
            OpenRecordset(rs, QStringLiteral("SELECT name, code FROM local_user ORDER BY code"));
        for (int r = 0; staff.ok() && r < staff.value(); ++r)
            list->AddItem(rs.value(r, 0).toString(), -1, rs.value(r, 1).toString());
        list->setListIndex(list->ListCount() > 0 ? 0 : -1);
        return staff.ok();
    });
}

void RegisterDialog::addRegulatorList(HCCombo *list, int startIndex)
{
    addList(list, [list, startIndex] {
        list->Clear();
        // Code 1 is always the fixed first row, so the query leaves it out to avoid a second copy.
        list->AddItem(QStringLiteral("없음_0"), -1, QStringLiteral("1"));
        Recordset rs;
        const Read<int> regulators = OpenRecordset(
            rs,
            QStringLiteral("SELECT gover, cost, code FROM volume WHERE code <> 1 ORDER BY gover"));
        for (int r = 0; regulators.ok() && r < regulators.value(); ++r)
            list->AddItem(rs.value(r, 0).toString() + QLatin1Char('_') +
                              QLocale(QLocale::English).toString(rs.value(r, 1).toLongLong()),
                          -1, rs.value(r, 2).toString());
        // ListCount is at least 1 because of the fixed row; a startIndex past the rows falls back
        // to the fixed row, e.g. startIndex 3 with two rows chooses row 0.
        list->setListIndex(list->ListCount() > startIndex ? startIndex : 0);
        return regulators.ok();
    });
}

bool RegisterDialog::readList(HCCombo *list)
{
    // Only the first entry registered for the list is filled; a list that was never registered
    // returns false and nothing is read.
    for (ReadList &entry : m_lists) {
        if (entry.list == list) {
            entry.failed = !entry.fill();
            return !entry.failed;
        }
    }
    return false;
}

bool RegisterDialog::rereadFailedLists()
{
    for (ReadList &entry : m_lists) {
        // Entries whose combo box has been deleted are skipped, along with lists that read fine.
        if (!entry.failed || !entry.list)
            continue;
        // An edited record keeps its own code; a new one takes what the
        // fill chooses, as it would have when the dialog opened.
        const QString held = entry.list->Text2();
        entry.failed = !entry.fill();
        // Stops at the first list that still fails, leaving later failed lists for the next save.
        if (entry.failed)
            return false;
        // In edit mode the fill's default row is replaced by the code the record held before the
        // re-read.
        if (m_mode == 2)
            showCode(entry.list, held);
    }
    return true;
}

void RegisterDialog::showCode(HCCombo *list, const QString &code)
{
    // A found code has its row shown; otherwise no row is selected and the code itself is kept as
    // the second text.
    if (list->FindCODE(code, true) >= 0)
        return;
    list->setListIndex(-1);
    list->setText2(code);
}

void RegisterDialog::watchLeave(HCText *box)
{
    connect(box, &HCText::LostFocus, this, [this, box] {
        // A focus loss while hidden, or during another check's question, is ignored. The result
        // stays in m_refused so that the save click which caused the focus loss is swallowed by
        // Save.
        if (!isVisible() || m_inLeave)
            return;
        m_refused = !runLeaveCheck(box);
    });
}

RegisterDialog::SaveOutcome RegisterDialog::writeRecord(TransGuard &guard, const QString &insertSql,
                                                        const QVariantList &insertValues,
                                                        const QString &updateSql,
                                                        const QVariantList &updateValues)
{
    long n;
    // In new mode the member's open guard must already be begun. m_recordCode changes only after
    // the commit, so a failed insert or commit leaves the old code.
    qint64 code = m_recordCode;
    if (m_mode == 1) {
        n = ExecSQLBind(insertSql, insertValues);
        if (n > 0)
            code = LastIdentity();
    } else {
        // The code is bound last, e.g. updateValues {name, tel} with code 42 binds {name, tel,
        // 42}.
        n = ExecSQLBind(updateSql, updateValues + QVariantList{code});
    }
    if (n <= 0)
        return SaveOutcome::NothingWritten;
    // A commit that failed has said why in its own box.
    if (!guard.commit())
        return SaveOutcome::Stopped;
    m_recordCode = code;
    return SaveOutcome::Saved;
}

void RegisterDialog::offerCodeCompletion(HCText *codeBox, const QString &table)
{
    const QString code = codeBox->Text();
    // Only a 1- to 5-character code is offered completion; an empty code or one of 6 or more
    // characters is left unchanged. For example, "A12" asks before NextCode is called with "A12"
    // as the prefix.
    if (code.isEmpty() || code.size() > 5)
        return;
    if (MsgYesNo(QStringLiteral("코드는 6자리를 사용하길 권장합니다. 나머지를 자동으로 채울까요?"),
                 QString(), true) != vbYes)
        return;
    // No code proposed (the read failed, or every code is taken; its box has
    // said which): the typed prefix stays.
    const Read<QString> completed = NextCode(table, QStringLiteral("mcode"), 6, code);
    if (completed.ok())
        codeBox->setText(completed.value());
}

bool RegisterDialog::refuseTakenName(HCText *box, const QString &table, const QString &column,
                                     const QString &caption, const QString &otherRows)
{
    const QString name = box->Text();
    QString others = otherRows;
    if (others.isEmpty() && m_mode == 2)
        others = QStringLiteral("code <> ") + QString::number(m_recordCode);
    switch (CheckDuplicate(table, column, name, others, true, caption, name)) {
    case Duplicate::Free:
        m_unchecked.removeAll(box);
        return false;
    case Duplicate::Unchecked:
        // The read's box has said why; the name stays as typed, and the save
        // runs the check again before it stores anything.
        if (!m_unchecked.contains(box))
            m_unchecked.append(box);
        return true;
    case Duplicate::Taken:
        break;
    }
    m_unchecked.removeAll(box);
    box->clear();
    SafeSetFocus(box);
    return true;
}

QPushButton *RegisterDialog::addPostalLookup(HCText *zip, HCText *addr, HCText *addr2, int left,
                                             int top, QWidget *enterNext)
{
    auto *button =
        stripButton(QStringLiteral("btnCharge"), QStringLiteral("…"), this, left, top, 330, 330);
    button->setToolTip(QStringLiteral("우편번호 검색"));
    connect(button, &QPushButton::clicked, this,
            [zip, addr, addr2] { FillZipAddress(zip, addr, addr2); });
    connect(zip, &HCText::Change, this, [addr, addr2] {
        // Any change of the postal code empties both address boxes.
        addr->clear();
        addr2->clear();
    });
    if (enterNext) {
        connect(zip, &HCText::KeyPress, this, [zip, addr, addr2, enterNext](int &key) {
            // 13 is the Enter key; other keys pass through unchanged.
            if (key != 13)
                return;
            key = 0;
            // Looks the code up only while a code is typed and the address is still empty;
            // otherwise Enter just moves on.
            if (addr->Text().isEmpty() && !zip->Text().isEmpty())
                FillZipAddress(zip, addr, addr2);
            else
                SafeSetFocus(enterNext);
        });
    }
    return button;
}

void RegisterDialog::finishSetup()
{
    const QString title = g_sAppTitle;
    // Each switch defaults to "1", so it starts ticked; any stored value other than "0" counts as
    // ticked.
    chkCun->setChecked(GetSetting(title, kSection, m_prefix + QStringLiteral("CHKCUNTINUE"),
                                  QStringLiteral("1")) != QStringLiteral("0"));
    chkClose->setChecked(GetSetting(title, kSection, m_prefix + QStringLiteral("AUTO_CLOSE"),
                                    QStringLiteral("1")) != QStringLiteral("0"));
    if (chkAuto) {
        chkAuto->setChecked(GetSetting(title, kSection, m_prefix + QStringLiteral("CHKAUTO"),
                                       QStringLiteral("1")) != QStringLiteral("0"));
        // While automatic, the code box is locked and emptied; unticked, it keeps what it had and
        // is editable.
        m_codeBox->setLocked(chkAuto->isChecked());
        if (chkAuto->isChecked())
            m_codeBox->clear();
    }
    FormInit(this, true);
}

bool RegisterDialog::isAuto() const
{
    return chkAuto && chkAuto->isChecked();
}

bool RegisterDialog::isLookupOpener(const QString &name) const
{
    // Members override this to accept other lookup openers.
    return name == QStringLiteral("FrmTrade");
}

void RegisterDialog::setFormModeBase(int mode, RegisterOpener *opener)
{
    m_mode = mode;
    // A null opener keeps the one set earlier.
    if (opener)
        m_opener = opener;
    if (mode == 1) {
        setWindowTitle(newCaption());
        if (isAuto()) {
            m_codeBox->setLocked(true);
            // ClickFocus takes the locked code box out of the Tab order; onAutoClicked restores
            // StrongFocus when "자동" is unticked.
            m_codeBox->setFocusPolicy(Qt::ClickFocus);
        }
    }
}

void RegisterDialog::openForCode(int mode, RegisterOpener *opener, qint64 code)
{
    setFormModeBase(mode, opener);
    // In new mode nothing is loaded and the record code stays as it was.
    if (mode == 2) {
        setRecordCode(code);
        loadForEdit();
    }
}

void RegisterDialog::loadForEdit()
{
    setWindowTitle(editCaption());
    // The switches and the code box are set before DispRec, so the member's load sees an edit-mode
    // frame.
    if (chkAuto)
        chkAuto->setEnabled(false);
    chkCun->hide();
    if (m_codeBox)
        m_codeBox->setLocked(true);
    const Read<bool> loaded = DispRec();
    if (loaded.failed() || !loaded.value()) {
        // Saving boxes that did not load would overwrite the record with
        // empty values: the dialog closes instead. A record that could not be
        // read is not a missing one: its box has said why, and nothing more.
        if (loaded.ok())
            MsgInfo(QStringLiteral("자료를 찾을 수 없습니다."));
        m_loadFailed = true;
        return;
    }
    const QString name = m_opener ? m_opener->openerName() : QString();
    // "저장후 닫기" is offered only when the opener is the member's list window, compared
    // case-insensitively.
    chkClose->setVisible(name.compare(listWindowName(), Qt::CaseInsensitive) == 0);
    m_focusFirstOnShow = true;
}

void RegisterDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_loadFailed) {
        // Queued so the rejection runs after the show event has finished, closing the dialog as
        // soon as it appears.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    if (m_focusFirstOnShow) {
        m_focusFirstOnShow = false;
        // A zero-delay timer sets the focus after the show has been processed.
        QTimer::singleShot(0, this, [this] { SafeSetFocus(firstNameBox()); });
    }
}

void RegisterDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close a register dialog; only its close button does.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RegisterDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees key presses from every widget in the application; "ours" limits F2 to
    // widgets of this dialog or to an open drop-down of one of its combo boxes.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        QComboBox *listOwner = comboOfOpenList(w);
        const bool ours = w->window() == this || (listOwner && listOwner->window() == this);
        if (ours && key->key() == Qt::Key_F2 && isVisible()) {
            // An open drop-down list closes first, keeping what it shows.
            if (listOwner)
                listOwner->hidePopup();
            // F2 first runs the checks of the box being left: a refused
            // business number or duplicate stops the save.
            m_refused = false;
            QWidget *focused = QApplication::focusWidget();
            // Only a focused HCText box of this dialog has its leave check run here; F2 is
            // consumed even when that check refuses.
            if (focused && focused->window() == this && qobject_cast<HCText *>(focused)) {
                if (!runLeaveCheck(focused))
                    return true;
            }
            Save();
            return true;
        }
        // Enter handling for tick boxes applies only to widgets directly in this dialog.
        if (w->window() == this && EnterMovesOnFromTickBox(w, event))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool RegisterDialog::runLeaveCheck(QWidget *box)
{
    // A question asked by a check takes the focus from the box; that must not
    // run the check a second time.
    if (m_inLeave)
        return true;
    m_inLeave = true;
    // The flag is cleared after the check, so later focus losses run their checks again.
    const bool ok = leaveCheck(box);
    m_inLeave = false;
    return ok;
}

void RegisterDialog::storeSwitch(const QString &suffix, bool on)
{
    // For example, prefix "BANK_SUB" with suffix "AUTO_CLOSE" stores "1" or "0" under the key
    // "BANK_SUBAUTO_CLOSE".
    SaveSetting(g_sAppTitle, kSection, m_prefix + suffix,
                on ? QStringLiteral("1") : QStringLiteral("0"));
}

void RegisterDialog::onAutoClicked()
{
    const bool on = chkAuto->isChecked();
    storeSwitch(QStringLiteral("CHKAUTO"), on);
    // The code box is emptied on both ticking and unticking.
    m_codeBox->clear();
    m_codeBox->setLocked(on);
    if (on) {
        SafeSetFocus(autoNextBox());
    } else {
        m_codeBox->setFocusPolicy(Qt::StrongFocus);
        SafeSetFocus(m_codeBox);
    }
}

void RegisterDialog::addAmountBox(HCText *box)
{
    box->setAcceptType(HCText::Number);
    box->setShowSeparate(true);
    // The stored decimals are clamped to 0 through Money::MaxDecimals; a negative setting gives 0.
    box->setDecPlace(int(qBound(0L, long(g_lAmountDecimals), long(Money::MaxDecimals))));
    m_amountBoxes.append(box);
}

void RegisterDialog::addRateBox(HCText *box)
{
    box->setAcceptType(HCText::Number);
    box->setShowSeparate(true);
    box->setDecPlace(2);
    m_rateBoxes.append(box);
}

void RegisterDialog::Save()
{
    if (m_refused) {
        // The click that started this save left a box whose check refused.
        m_refused = false;
        return;
    }
    // m_saving stops a second save while one runs, e.g. from a question box during the checks;
    // Reset clears it on every return.
    if (m_saving)
        return;
    m_saving = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_saving};

    // A list that could not be read when the dialog opened is read first:
    // while it still cannot be read, its box has said why and nothing is
    // stored from it.
    if (!rereadFailedLists())
        return;

    // A name check that could not run when its box was left runs next: the
    // record is not stored unchecked.
    const QList<QPointer<HCText>> unchecked = m_unchecked;
    for (const QPointer<HCText> &box : unchecked) {
        if (box && !runLeaveCheck(box))
            return;
        // A deleted box's null pointer is dropped too.
        m_unchecked.removeAll(box);
    }

    for (const Required &req : std::as_const(m_required)) {
        // A required box is skipped when it has been deleted or when its active test says it is
        // not required now; CheckRequired returns true when it refuses.
        if (!req.box || (req.active && !req.active()))
            continue;
        if (CheckRequired(req.box, req.caption, false))
            return;
    }
    for (HCText *box : std::as_const(m_amountBoxes)) {
        if (box && RefuseAmountBeyondLimit(box))
            return;
    }
    for (HCText *box : std::as_const(m_rateBoxes)) {
        if (box && RefuseRateBeyondRange(box))
            return;
    }

    switch (SaveRecord()) {
    case SaveOutcome::Stopped:
        return;
    case SaveOutcome::NothingWritten:
        MsgInfo(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        return;
    case SaveOutcome::Saved:
        break;
    }

    const QString name = m_opener ? m_opener->openerName() : QString();
    // A lookup opener takes the record through HandBackToLookup and the dialog accepts, without
    // UpdateFromDialog or the saved message.
    if (!name.isEmpty() && isLookupOpener(name)) {
        HandBackToLookup();
        accept();
        return;
    }
    if (m_opener)
        m_opener->UpdateFromDialog(this, m_mode, m_recordCode);
    ShowNimbel(QStringLiteral("자료가 저장되었습니다."), 500);

    // New mode clears for the next record while "계속 등록하기" is ticked. Edit mode closes only when
    // chkClose is ticked, and that holds even while chkClose is hidden, so an edit opened by
    // another window closes whenever the stored setting is on.
    if (m_mode == 1) {
        if (chkCun->isChecked()) {
            ClearFields();
            SafeSetFocus(clearFocusBox());
        } else {
            accept();
        }
    } else if (chkClose->isChecked()) {
        accept();
    }
}
