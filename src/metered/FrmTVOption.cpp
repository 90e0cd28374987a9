/*
 * A dialog for the metered-gas late-fee and due-date options and the pressure-regulator price
 * table. The constructor builds the boxes and the grid, then LoadTVOption fills them from
 * ReadVolumeOptions and the volume table. Save stores the options in one transaction through
 * storeTogether and copies the late-fee values into the open reading window. Grid edits are stored
 * one cell at a time: spList_EditMode keeps a cell's text when its edit starts, and when the edit
 * ends it inserts, renames or reprices, putting the old text back if the write fails.
 * m_optionsRead records whether the shown options came from the database; while it is false, Save
 * reads them again first.
 */
#include "metered/FrmTVOption.h"

#include "controls/AmountBox.h"
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/KeyCodes.h"
#include "controls/modFrmCtrl.h"
#include "controls/modSpread60.h"
#include "controls/modSpreadMenu.h"
#include "controls/SpreadGrid.h"
#include "data/AppState.h"
#include "data/modDBMS_comn.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modOptions.h"
#include "data/modWriteEnd.h"
#include "data/Money.h"
#include "data/Recordset.h"
#include "metered/FrmTradeV.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Shown when a write ran but touched no row (WriteEnd::NoRow). A write that could not run at all
// has already shown its own box.
const QString kSaveFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
// Every stored and newly typed regulator row shows this unit in column 2. The constructor also
// sizes that column from this text.
const QString kUnit = QStringLiteral("mmH20");

// Stores the options together or not at all: the first failure stops the
// rest, and its box (the busy message while another workstation holds the
// database) is the only one. True when all were stored.
bool storeTogether(const QList<std::pair<QString, QString>> &options)
{
    // Every SaveOption below runs inside this transaction. Returning before commit leaves the
    // writes uncommitted with the guard, so a failure partway stores none of the options.
    TransGuard guard;
    if (!guard.ok())
        return false;
    for (const auto &[name, value] : options) {
        if (!SaveOption(name, value))
            return false;
    }
    // A failed commit also counts as not stored, so the caller keeps its window open.
    return guard.commit();
}

// A stored index; one out of range, or no number, is the default.
int optionIndex(const QString &text, int def, int max)
{
    bool ok = false;
    // Surrounding spaces are ignored. For example, with max 2, " 2 " gives 2, while "3", "-1" and
    // "abc" all give def.
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= 0 && v <= max ? v : def;
}
} // namespace

Read<VolumeOptions> ReadVolumeOptions()
{
    // Each option as stored (one absent from the database is created with
    // its default); the first read that fails stops the rest, and its box
    // is the only one.
    const std::pair<const char *, const char *> names[5] = {{"연체료적용방법", "0"},
                                                            {"연체료사사오입", "1"},
                                                            {"연체료", "0"},
                                                            {"납부마감선택", "0"},
                                                            {"납부마감일", "1"}};
    // Holds the raw texts in the order of names, which the index-based parsing below depends on.
    QString text[5];
    for (int i = 0; i < 5; ++i) {
        // GetOption takes the default text that goes with each name, so a missing option comes
        // back as that default.
        const Read<QString> stored =
            GetOption(QString::fromUtf8(names[i].first), QString::fromUtf8(names[i].second));
        // Converting ReadFailed into the result makes the whole read fail, and nothing is parsed
        // from a partial set.
        if (stored.failed())
            return ReadFailed;
        text[i] = stored.value();
    }
    VolumeOptions o;
    // delayMethod and volumeMath are both 0-2 with different defaults (0 and 1). showOptions
    // indexes optMath with volumeMath, so the range matters.
    o.delayMethod = optionIndex(text[0], 0, 2);
    o.volumeMath = optionIndex(text[1], 1, 2);
    bool ok = false;
    const QString rate = text[2].trimmed();
    // The parse only checks that the rate is a number. The stored text itself is kept, so the box
    // shows the rate as it was written.
    Money::fromText(rate, &ok);
    // An empty or non-numeric rate reads as "0".
    o.delayRate = ok && !rate.isEmpty() ? rate : QStringLiteral("0");
    o.giroEndRule = optionIndex(text[3], 0, 1);
    // ok is set again here by toInt, so the rate parse above has no effect on the day.
    const int day = text[4].trimmed().toInt(&ok);
    // The usable day is 1-27 and anything else reads as 1. For example, a stored "31" gives
    // giroEndDay 1, and "x" also gives 1.
    o.giroEndDay = ok && day >= 1 && day <= 27 ? day : 1;
    // Keeps any number as stored, even one out of range: "31" stays 31, "0" gives 0, and a
    // non-number gives 0.
    o.giroEndDayStored = ok ? day : 0;
    return o;
}

QString GiroDueDate(const QString &month, int rule, int day)
{
    // The month text must be "yyyy-MM". Appending "-01" makes it a full ISO date to parse.
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    // Empty or malformed month text gives an empty due date instead of a guessed one.
    if (!first.isValid())
        return QString();
    // Any rule other than 0 counts as the next-month rule.
    if (rule != 0) {
        const QDate next = first.addMonths(1);
        // Building the date first rejects days the next month lacks. For example, day 30 when the
        // next month is February gives "". Day 5 gives the next month's "…-05", because the day is
        // padded to two digits.
        return QDate(next.year(), next.month(), day).isValid()
                   ? next.toString(QStringLiteral("yyyy-MM-")) +
                         QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'))
                   : QString();
    }
    // Under rule 0 the day argument is ignored. daysInMonth gives the real last day, so February
    // ends on 28 or 29.
    return QDate(first.year(), first.month(), first.daysInMonth()).toString(Qt::ISODate);
}

FrmTVOption::FrmTVOption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTVOption"));
    setWindowTitle(QStringLiteral("체적검침 환경 설정"));
    // A fixed dialog: no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *left = new QVBoxLayout;
    auto *delayBox = new QGroupBox(QStringLiteral(" 연체료 적용방법 "), this);
    auto *delayLayout = new QVBoxLayout(delayBox);
    auto *methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel(QStringLiteral(" 적용방법"), delayBox));
    cmbDelay = new HCCombo(delayBox);
    cmbDelay->setObjectName(QStringLiteral("cmbDelay"));
    // Sizes here are in twips, converted to pixels for this widget's screen.
    cmbDelay->setMinimumWidth(TwipsToPixelsX(2800, this));
    methodRow->addWidget(cmbDelay, 1);
    delayLayout->addLayout(methodRow);
    auto *mathBox = new QGroupBox(QStringLiteral(" 연체료 사사오입 "), delayBox);
    auto *mathLayout = new QVBoxLayout(mathBox);
    mathLayout->addWidget(
        new QLabel(QStringLiteral("- 연체료 계산시 원단위 금액의 처리에 관한 설정"), mathBox));
    auto *mathRow = new QHBoxLayout;
    const QString maths[3] = {QStringLiteral("버림(절하)"), QStringLiteral("반올림(사사오입)"),
                              QStringLiteral("올림(절상)")};
    // Makes the three rounding buttons exclusive. LoadTVOption turns exclusivity off briefly so it
    // can clear them all.
    m_mathGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optMath[i] = new QRadioButton(maths[i], mathBox);
        optMath[i]->setObjectName(QStringLiteral("optMath%1").arg(i));
        m_mathGroup->addButton(optMath[i]);
        mathRow->addWidget(optMath[i]);
    }
    mathLayout->addLayout(mathRow);
    delayLayout->addWidget(mathBox);
    left->addWidget(delayBox);

    auto *rateBox = new QGroupBox(QStringLiteral("연체료 적용률 "), this);
    auto *rateLayout = new QVBoxLayout(rateBox);
    rateLayout->addWidget(
        new QLabel(QStringLiteral("*체적거래처의 개별 연체료적용률이 0 일때"), rateBox));
    rateLayout->addWidget(new QLabel(QStringLiteral(" 아래의 적용률이 적용합니다."), rateBox));
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel(QStringLiteral(" 연체료율"), rateBox));
    htDRate = new HCText(rateBox);
    htDRate->setObjectName(QStringLiteral("htDRate"));
    htDRate->setAcceptType(HCText::Number);
    htDRate->setDecPlace(2);
    rateRow->addWidget(htDRate, 1);
    rateRow->addWidget(new QLabel(QStringLiteral("%"), rateBox));
    rateLayout->addLayout(rateRow);
    left->addWidget(rateBox);

    auto *endBox = new QGroupBox(QStringLiteral(" 납부마감일 설정 "), this);
    auto *endRow = new QHBoxLayout(endBox);
    optEndGiro[0] = new QRadioButton(QStringLiteral("당월 말일"), endBox);
    optEndGiro[1] = new QRadioButton(QStringLiteral("익월"), endBox);
    m_endGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optEndGiro[i]->setObjectName(QStringLiteral("optEndGiro%1").arg(i));
        m_endGroup->addButton(optEndGiro[i]);
        endRow->addWidget(optEndGiro[i]);
        // Both buttons are connected, so a toggle of either one re-evaluates the state. The day
        // box is editable only under the next-month rule.
        connect(optEndGiro[i], &QRadioButton::toggled, this,
                [this] { htGiroEnd->setEnabled(optEndGiro[1]->isChecked()); });
    }
    htGiroEnd = new HCText(endBox);
    htGiroEnd->setObjectName(QStringLiteral("htGiroEnd"));
    htGiroEnd->setAcceptType(HCText::Number);
    endRow->addWidget(htGiroEnd);
    endRow->addWidget(new QLabel(QStringLiteral("일"), endBox));
    left->addWidget(endBox);
    left->addStretch();

    auto *right = new QGroupBox(QStringLiteral(" 조정기 단가 설정 "), this);
    auto *rightLayout = new QVBoxLayout(right);
    spList = new SpreadGrid(right);
    spList->setObjectName(QStringLiteral("spList"));
    spList->setMinimumSize(TwipsToPixelsX(4300, this), TwipsToPixelsY(3600, this));
    rightLayout->addWidget(spList, 1);
    rightLayout->addWidget(new QLabel(
        QStringLiteral("*조정기단가에 금액을 입력한 후 엔터를 치면 자동 저장됩니다. "), right));
    btnRecDel = new QPushButton(QStringLiteral("삭제 F4"), right);
    btnRecDel->setObjectName(QStringLiteral("btnRecDel"));
    rightLayout->addWidget(btnRecDel, 0, Qt::AlignRight);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(right, 1);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    btnSave = new QPushButton(QStringLiteral("저장 F2"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    bar->addWidget(btnSave);
    bar->addWidget(btnClose);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addLayout(bar);

    // The due day is checked when its box loses focus. Save runs the same check when the box still
    // has focus at save time.
    connect(htGiroEnd, &HCText::LostFocus, this, [this] { checkDueDay(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnRecDel, &QPushButton::clicked, this, [this] { RecDelete(); });
    // Grid cells are stored from the edit-mode changes, not by the Save button.
    connect(spList, &SpreadGrid::EditModeChanged, this, &FrmTVOption::spList_EditMode);
    connect(spList, &SpreadGrid::KeyDown, this, [this](int &keyCode, int shift) {
        // Down on a data row moves to column 1 of the same row. Every other key, and Down with no
        // active row, goes to the shared grid key handler.
        if (keyCode == vbKeyDown && spList->ActiveRow() >= 1)
            spList->SetActiveCell(1, spList->ActiveRow());
        else
            SpreadKeyDown(spList, keyCode, shift);
    });

    CommonSpreadDesign(spList, false, true, false, false, true);
    // Four columns: name, unit, price and a hidden regulator code. Index 0 of heads and widths is
    // a placeholder, so the arrays line up with the column numbers.
    spList->SetMaxCols(4);
    const char *heads[5] = {"", "압력조정기", "단위", "조정기단가", "code"};
    const double widths[5] = {0, 10, 6, 10, 6};
    for (int c = 1; c <= 4; ++c) {
        spList->SetText(c, 0, QString::fromUtf8(heads[c]));
        spList->SetColWidth(c, widths[c]);
    }
    // The unit column shows "mmH20" whole in the grid's font.
    spList->SetColWidth(
        2, std::max(widths[2], spList->PixelsToColWidth(
                                   QFontMetrics(spList->font()).horizontalAdvance(kUnit) + 6)));
    spList->SetColMerge(1, MergeRestricted);
    // The unit is fixed text, so its column cannot be edited.
    spList->SetLock(2, -1, true);
    // The price column shows as many decimals as amounts use elsewhere, clamped to 0-4.
    SetNumberCell(spList, 3, int(qBound(0L, g_lAmountDecimals, 4L)), true, -1, true, false);
    // The hidden code column links each row to volume.code. It is empty (reads as 0) on the blank
    // last row.
    spList->SetColHidden(4, true);
    FormInit(this, true);
    // Loads the data only after the grid has its columns.
    LoadTVOption();
}

void FrmTVOption::LoadTVOption()
{
    // Empties the grid before refilling, so a reload never duplicates rows.
    spList->SetMaxRows(0);
    Recordset rs;
    // Rows with code 1 are left out of the table. The order by name and then code keeps rows with
    // the same name next to each other.
    const Read<int> regulators = OpenRecordset(
        rs, QStringLiteral(
                "SELECT gover, cost, code FROM volume WHERE code <> 1 ORDER BY gover, code"));
    // If the read fails or returns no rows, the grid holds only the blank row added below.
    if (regulators.ok() && regulators.value() > 0) {
        spList->SetMaxRows(rs.RecordCount());
        for (int r = 0; r < rs.RecordCount(); ++r) {
            spList->SetText(1, r + 1, rs.value(r, 0).toString());
            spList->SetText(2, r + 1, kUnit);
            spList->SetFloat(3, r + 1, Money::fromDouble(rs.value(r, 1).toDouble()).toDouble());
            spList->SetFloat(4, r + 1, double(rs.value(r, 2).toLongLong()));
        }
    }
    // There is always one blank last row for a new regulator. spList_EditMode recognises it as row
    // == MaxRows.
    appendBlankRow();
    cmbDelay->Clear();
    // The item order matches the stored method values 0-2, which setListIndex relies on.
    cmbDelay->AddItem(QStringLiteral("적용안함"), -1, QStringLiteral("0"));
    cmbDelay->AddItem(QStringLiteral("총미수금에 연체적용"), -1, QStringLiteral("1"));
    cmbDelay->AddItem(QStringLiteral("전월 사용금액 연체적용"), -1, QStringLiteral("2"));
    // Options that could not be read leave their boxes empty, nothing
    // chosen: no default stands in for a value that was never read.
    const Read<VolumeOptions> o = ReadVolumeOptions();
    // Save checks this flag to decide whether the boxes must be read again before anything is
    // stored.
    m_optionsRead = o.ok();
    if (m_optionsRead) {
        showOptions(o.value(), false);
    } else {
        cmbDelay->setListIndex(-1);
        // A button in an exclusive QButtonGroup cannot be unchecked directly. Exclusivity is
        // therefore turned off while every button is cleared, then turned back on.
        for (QButtonGroup *group : {m_mathGroup, m_endGroup}) {
            group->setExclusive(false);
            for (QAbstractButton *b : group->buttons())
                b->setChecked(false);
            group->setExclusive(true);
        }
        htDRate->setText(QString());
        htGiroEnd->setText(QString());
        // With no rule chosen, the day box stays disabled until a rule is picked.
        htGiroEnd->setEnabled(false);
    }
}

void FrmTVOption::showOptions(const VolumeOptions &o, bool onlyUnset)
{
    // With onlyUnset, only untouched boxes are filled. For example, if the clerk picked a rounding
    // button and left the rate empty, the choice is kept and the rate takes the stored value.
    if (!onlyUnset || cmbDelay->ListIndex() < 0)
        cmbDelay->setListIndex(o.delayMethod);
    if (!onlyUnset || !m_mathGroup->checkedButton())
        optMath[o.volumeMath]->setChecked(true);
    if (!onlyUnset || htDRate->Text().isEmpty())
        htDRate->setText(o.delayRate);
    if (!onlyUnset || !m_endGroup->checkedButton())
        optEndGiro[o.giroEndRule]->setChecked(true);
    if (!onlyUnset || htGiroEnd->Text().isEmpty())
        htGiroEnd->setText(QString::number(o.giroEndDay));
    // Runs in both modes, so the day box follows whichever rule ends up chosen.
    htGiroEnd->setEnabled(optEndGiro[1]->isChecked());
}

void FrmTVOption::appendBlankRow()
{
    // Grows the grid by one row, whose cells start empty and whose hidden code reads as 0.
    spList->SetMaxRows(spList->MaxRows() + 1);
}

void FrmTVOption::checkDueDay()
{
    // Text that is not a number converts to 0, so it takes the "less than 1" branch.
    const int day = htGiroEnd->Text().toInt();
    // 28 or more is refused because the stored day must be 1-27. For example, typing 30 shows the
    // box, resets the day to 1 and switches to the last-day rule.
    if (day >= 28) {
        MsgInfo(QStringLiteral("설정일이 당월 말일보다 큽니다. 납부마감일은 당월 말일로 선택 "
                               "됩니다.   "));
        htGiroEnd->setText(QStringLiteral("1"));
        optEndGiro[0]->setChecked(true);
    } else if (day < 1) {
        MsgInfo(QStringLiteral("1보다 작은 수를 넣을 수 없습니다. "));
        // A day below 1 becomes 1 and the chosen rule stays as it was.
        htGiroEnd->setText(QStringLiteral("1"));
    }
}

void FrmTVOption::Save()
{
    // Options that could not be read when the window opened are read first:
    // a box the clerk left empty takes the stored value, never a default.
    if (!m_optionsRead) {
        // This second read happens before anything is stored. If it fails, Save returns with the
        // window still open.
        const Read<VolumeOptions> o = ReadVolumeOptions();
        if (o.failed())
            return;
        // Fills only the boxes the clerk left empty, so nothing typed meanwhile is overwritten.
        showOptions(o.value(), true);
        // Set only after the stored values are in place, so a later Save does not read them again.
        m_optionsRead = true;
    }
    // A rate outside 0-100 % stores nothing.
    if (RefuseRateBeyondRange(htDRate))
        return;
    // The due day is checked first, as leaving its box would.
    if (htGiroEnd->hasFocus())
        checkDueDay();
    // The rate is stored as typed. Only the range check above limits it.
    const QString rate = htDRate->Text();
    // An unselected method (-1) is stored as 0.
    const int method = qMax(0, cmbDelay->ListIndex());
    // If neither of the first two rounding buttons is checked, the value is 2, including when none
    // is checked.
    const int math = optMath[0]->isChecked() ? 0 : (optMath[1]->isChecked() ? 1 : 2);
    const bool dueLastDay = optEndGiro[0]->isChecked();
    // The first four options are always stored together in one transaction.
    QList<std::pair<QString, QString>> options{
        {QStringLiteral("연체료"), rate},
        {QStringLiteral("연체료적용방법"), QString::number(method)},
        {QStringLiteral("연체료사사오입"), QString::number(math)},
        {QStringLiteral("납부마감선택"), dueLastDay ? QStringLiteral("0") : QStringLiteral("1")}};
    // The due day is stored only with the rule that uses it.
    if (!dueLastDay)
        options.append({QStringLiteral("납부마감일"), htGiroEnd->Text()});
    // The window stays open for another try.
    if (!storeTogether(options))
        return;
    // The reading window works with what is stored.
    if (FrmTradeV::exists()) {
        // Copies the stored rate, method and rounding into the open reading window, so its next
        // bill uses them without reading the options again. The due-date rule is not copied.
        FrmTradeV *reading = FrmTradeV::instance();
        reading->g_iDelayRate = Money::fromText(rate);
        reading->g_iDelayMethod = method;
        reading->g_iVolumeMath = math;
    }
    ShowNimbel(QStringLiteral("저장되었습니다."), 500);
    // The dialog closes only after a successful store. Every failure above returns with it still
    // open.
    accept();
}

bool FrmTVOption::SaveRegulator(int row, int col, bool isNew)
{
    // The price comes from the cell text through Money, the same way other amounts are read.
    const double cost = Money::fromText(SpreadGetText(spList, 3, row)).toDouble();
    // The hidden code is 0 for the blank row, which is why isNew decides insert or update rather
    // than the code.
    const qint64 code = SpreadGetText(spList, 4, row).toLongLong();
    // Stays Told when no write runs, for example when the guard could not start a transaction.
    WriteEnd end = WriteEnd::Told;
    if (isNew) {
        // The new code is read inside the insert's transaction.
        TransGuard guard;
        // An insert that could not start its transaction counts as 0 rows written.
        const long written =
            guard.ok()
                ? ExecSQLBind(QStringLiteral("INSERT INTO volume (gover, cost) VALUES (?, ?)"),
                              {SpreadGetText(spList, 1, row), cost})
                : 0;
        // The new identity is read before FinishWrite commits, inside the same transaction as the
        // insert.
        const qint64 added = written > 0 ? LastIdentity() : 0;
        // FinishWrite turns the guard and the row count into Stored, NoRow or Told, committing
        // only on success.
        end = FinishWrite(guard, written);
        if (end == WriteEnd::Stored)
            spList->SetFloat(4, row, double(added));
    } else if (col == 1) {
        // Column 1 updates the name. Any other column of a stored row updates the price.
        end = WriteOne(QStringLiteral("UPDATE volume SET gover = ? WHERE code = ?"),
                       {SpreadGetText(spList, 1, row), code});
    } else {
        end = WriteOne(QStringLiteral("UPDATE volume SET cost = ? WHERE code = ?"), {cost, code});
    }
    if (end == WriteEnd::Stored)
        return true;
    // A write that could not run has said why in its box.
    if (end == WriteEnd::NoRow)
        MsgInfo(kSaveFailed);
    // Every failure returns focus to the grid so the clerk can retry.
    SafeSetFocus(spList);
    return false;
}

bool FrmTVOption::renameRegulator(const QString &from, const QString &to, int editedRow)
{
    QList<int> rows;
    // Stops before MaxRows, so the blank last row is never renamed.
    for (int r = 1; r < spList->MaxRows(); ++r) {
        // Collects the edited row, which already shows the new name, plus every other row still
        // showing the old one. For example, if rows 1 and 3 show "A" and row 1 is renamed to "B",
        // rows 1 and 3 are updated.
        if (r == editedRow || SpreadGetText(spList, 1, r) == from)
            rows << r;
    }
    WriteEnd end = WriteEnd::Told;
    {
        TransGuard guard;
        // Starts at 1 so that FinishWrite sees success unless an update below touches no row. It
        // starts at 0 when no transaction could be started.
        long written = guard.ok() ? 1 : 0;
        for (int r : rows) {
            // Each row must update at least one stored row. The first that updates none stops the
            // loop and makes the whole rename fail, so none is kept.
            if (ExecSQLBind(QStringLiteral("UPDATE volume SET gover = ? WHERE code = ?"),
                            {to, SpreadGetText(spList, 4, r).toLongLong()}) <= 0) {
                written = 0;
                break;
            }
        }
        // FinishWrite runs while the guard is still in scope, so it can commit or leave the rename
        // uncommitted.
        end = FinishWrite(guard, written);
    }
    const bool stored = end == WriteEnd::Stored;
    // All collected rows show the same name as the database: the new one when stored, otherwise
    // the old one again.
    for (int r : rows)
        spList->SetText(1, r, stored ? to : from);
    if (!stored) {
        // A write that could not run has said why in its box.
        if (end == WriteEnd::NoRow)
            MsgInfo(kSaveFailed);
        SafeSetFocus(spList);
    }
    return stored;
}

void FrmTVOption::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    // Mode 1 is the start of an edit. The cell's text is kept for restoring and comparing when the
    // edit ends.
    if (mode == 1) {
        m_oldText = SpreadGetText(spList, col, row);
        return;
    }
    // An edit that changed nothing stores nothing.
    if (!changeMade)
        return;
    // The last row is the blank row for new regulators, as appendBlankRow keeps it.
    const bool blankRow = row == spList->MaxRows();
    const QString text = SpreadGetText(spList, col, row);
    // A stored row's old value is the stored one. One that cannot be read
    // stops the change at the read's box: the cell shows again what it
    // showed, and nothing is asked or stored.
    const qint64 code = SpreadGetText(spList, 4, row).toLongLong();
    // For a stored row, the old value is read again from the database, because the grid may show a
    // value another workstation has since changed.
    if (!blankRow && code != 0) {
        Recordset rs;
        const Read<int> found =
            OpenRecordset(rs,
                          QStringLiteral("SELECT %1 FROM volume WHERE code = ?")
                              .arg(col == 1 ? QStringLiteral("gover") : QStringLiteral("cost")),
                          {code});
        if (found.failed()) {
            // Puts back the text the cell had when its edit began.
            spList->SetText(col, row, m_oldText);
            SafeSetFocus(spList);
            return;
        }
        // A row deleted meanwhile keeps the text it showed.
        if (found.value() > 0) {
            const QVariant stored = rs.value(0, 0);
            // The price is formatted with the grid's decimal count, so a restored price looks like
            // the other rows.
            m_oldText = col == 1 ? stored.toString()
                                 : Money::fromDouble(stored.toDouble())
                                       .toText(int(qBound(0L, g_lAmountDecimals, 4L)));
        }
    }
    if (col == 1 && !blankRow) {
        // A stored regulator cannot be given an empty name. The old name comes back.
        if (text.trimmed().isEmpty()) {
            spList->SetText(1, row, m_oldText);
            return;
        }
        // Moving on begins the next cell's edit, which takes the old text.
        const QString old = m_oldText;
        spList->SetText(2, row, kUnit);
        spList->SetActiveCell(3, row);
        // The result is not needed here, because renameRegulator itself sets every affected row to
        // the new or the old name.
        renameRegulator(old, text, row);
    } else if (col == 1) {
        // An empty name on the blank row is ignored. The row stays blank.
        if (text.trimmed().isEmpty())
            return;
        spList->SetText(2, row, kUnit);
        spList->SetActiveCell(3, row);
        // A successful insert turns this row into a stored one, so a new blank row is added to
        // keep one at the end.
        if (SaveRegulator(row, 1, true)) {
            appendBlankRow();
        } else {
            // The blank row shows what is stored: nothing yet.
            spList->SetText(1, row, QString());
            spList->SetText(2, row, QString());
        }
    } else if (col == 3 && blankRow) {
        MsgInfo(QStringLiteral("압력조정기를 입력하여주십시요."));
        spList->SetText(3, row, QString());
        SafeSetFocus(spList);
        spList->SetActiveCell(1, row);
    } else if (col == 3) {
        // The price is stored only after a yes. Any other answer puts the old price back.
        if (MsgYesNo(QStringLiteral("루베단가를 변경 하시겠습니까?"), QString(), true) != vbYes) {
            spList->SetText(3, row, m_oldText);
            return;
        }
        // Moves to the next row, or stays on the last one, before storing the price.
        spList->SetActiveCell(1, qMin(row + 1, spList->MaxRows()));
        // A price that was not stored is not shown.
        if (!SaveRegulator(row, 3, false))
            spList->SetText(3, row, m_oldText);
    }
}

void FrmTVOption::RecDelete()
{
    const int row = spList->ActiveRow();
    // No active row and the blank row both give code 0, which is refused below.
    const qint64 code = row >= 1 ? SpreadGetText(spList, 4, row).toLongLong() : 0;
    if (code == 0) {
        MsgInfo(QStringLiteral("삭제할 자료를 선택하세요."));
        SafeSetFocus(spList);
        return;
    }
    // A regulator that a customer still uses is not deleted. This check runs before the clerk is
    // asked.
    if (IsDataUsed(QStringLiteral("custom"), QStringLiteral("f_volume"), code, false,
                   QStringLiteral("거래처")))
        return;
    if (MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"),
                 false) != vbYes) {
        SafeSetFocus(spList);
        return;
    }
    WriteEnd end = WriteEnd::Told;
    bool used = false;
    {
        // A customer given the regulator meanwhile on another workstation
        // keeps it.
        TransGuard guard;
        // The check runs again inside the transaction, so a regulator assigned on another
        // workstation after the question is seen before the delete.
        used = IsDataUsed(QStringLiteral("custom"), QStringLiteral("f_volume"), code, false,
                          QStringLiteral("거래처"), false);
        if (!used)
            end = FinishWrite(
                guard, ExecSQLBind(QStringLiteral("DELETE FROM volume WHERE code = ?"), {code}));
    }
    if (used) {
        // Runs the same check as before the question, now outside the transaction, so the clerk is
        // told the regulator is in use.
        IsDataUsed(QStringLiteral("custom"), QStringLiteral("f_volume"), code, false,
                   QStringLiteral("거래처"));
    } else if (end == WriteEnd::Told) {
        // A delete or commit that failed has said why in its box.
    } else if (end == WriteEnd::NoRow) {
        MsgWarn(QStringLiteral("코드[") + QString::number(code) +
                QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
    } else {
        int r = row;
        // The grid row goes only after a stored delete. Every failure leaves it shown.
        SpreadDeleteRow(spList, r, true, true);
        // Adds a blank row after the grid row is deleted.
        appendBlankRow();
    }
    SafeSetFocus(spList);
}

void FrmTVOption::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        // F2 saves the options, just as the save button does.
        Save();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        RecDelete();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return; // the dialog stays open on Esc
    // Every other key gets the dialog's default handling.
    QDialog::keyPressEvent(event);
}
