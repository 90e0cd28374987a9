/*
 * Runs the building dialog: text boxes, three option pairs, two check boxes, a date and two
 * combos, all placed in twips on a three-column grid. The constructor builds the fields, fills the
 * staff and regulator combos, resets the values and then calls finishSetup. DispRec loads a struct
 * row into the controls and values() gathers them back into a BuildingInput for the save.
 * chooseVolume ties the volume options to the regulator combo, the fee boxes and the billing
 * option, so resets and loads both go through it. A save checks the name and dong before its
 * confirmation and again inside the write transaction, then inserts or updates and commits.
 */
#include "customers/FrmCStruct_sub.h"

#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "customers/FrmCustom.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace
{
// Left edges in twips of the three label columns and their box columns; each box starts 1545 twips
// right of its label (120 to 1665, 3800 to 5345, 7500 to 9045).
constexpr int kLabel[3] = {120, 3800, 7500};
constexpr int kBox[3] = {1665, 5345, 9045};

// Top of a form row in twips: row 0 is at 150 and each row is 405 lower, so row 6 is at 2580.
int rowTop(int row)
{
    return 150 + 405 * row;
}
} // namespace

FrmCStruct_sub::FrmCStruct_sub(QWidget *parent)
    : RegisterDialog(QStringLiteral("FrmCStruct_sub"), parent)
{
    setWindowTitle(QStringLiteral("건물추가 수정"));
    // The height holds seven rows plus a bottom margin: rowTop(7) + 150 is 3135 twips.
    setFixedSize(TwipsToPixelsX(11450), TwipsToPixelsX(rowTop(7) + 150));
    buildFields();

    // Both combos are filled before resetFields, because the reset and chooseVolume pick list
    // indexes that depend on the item counts.
    addStaffList(cmbStaff);
    readList(cmbStaff);
    addRegulatorList(cmbVolume, 1);
    readList(cmbVolume);

    resetFields();
    finishSetup();
    // Box 7 only shows the regulator price read by showRegulatorPrice or DispRec; it is never
    // typed into.
    htField[7]->setLocked(true);
}

void FrmCStruct_sub::buildFields()
{
    // Placement of one text box: its htField index, an optional caption, a column into
    // kLabel/kBox, a row, an extra offset from the column's box edge, a width and a length limit
    // passed to textBox.
    struct Box {
        int index;
        const char *caption;
        int column;
        int row;
        int offset;
        int width;
        int limit;
        bool number;
    };
    // Boxes 7 and 9 have no caption of their own. Box 7 sits 1350 twips into column 2 on row 2,
    // just right of the 1320-twip regulator combo. Box 9 sits 1000 twips into row 3, after the
    // 700-twip box 8 and its percent sign.
    static const Box boxes[] = {
        {0, "*건 물 명", 0, 0, 0, 2000, 30, false},  {1, " 동", 0, 1, 0, 2000, 15, false},
        {2, " 우편번호", 0, 2, 0, 1200, 7, false},   {3, " 주소일반", 0, 3, 0, 2000, 30, false},
        {4, " 주소상세", 0, 4, 0, 2000, 30, false},  {5, " 층    수", 1, 0, 0, 2000, 0, false},
        {6, " 층당세대수", 1, 1, 0, 2000, 0, false}, {10, " 메      모", 1, 5, 0, 2000, 0, false},
        {7, nullptr, 2, 2, 1350, 850, 0, true},      {8, " 연체료/관리비", 2, 3, 0, 700, 0, true},
        {9, nullptr, 2, 3, 1000, 1200, 50, true},
    };
    for (const Box &b : boxes) {
        htField[b.index] = textBox(QStringLiteral("htField_%1").arg(b.index), this,
                                   kBox[b.column] + b.offset, rowTop(b.row), b.width, b.limit);
        // Boxes 8 and 9 are tested first and get the rate and amount set-up, so their number flag
        // is never read. Only box 7 reaches the number branch, and every other box gets IME mode
        // 10.
        if (b.index == 8) {
            addRateBox(htField[b.index]);
        } else if (b.index == 9) {
            addAmountBox(htField[b.index]);
        } else if (b.number) {
            htField[b.index]->setAcceptType(HCText::Number);
            htField[b.index]->setShowSeparate(true);
        } else {
            htField[b.index]->setIMEMode(10);
        }
        if (b.caption)
            labelPanel(QString::fromUtf8(b.caption), this, kLabel[b.column], rowTop(b.row));
    }
    // The percent sign goes at 730 twips, just past the 700-twip late-fee box 8.
    auto *percent = new QLabel(QStringLiteral("%"), this);
    percent->setGeometry(TwipsRect(kBox[2] + 730, rowTop(3), 250, 330));

    // Each pair shares one parent widget, so Qt's auto-exclusive radio buttons keep exactly one of
    // the two checked. The event filter lets Enter move focus on from either button.
    const auto optionPair = [this](const QString &caption, int column, int row, const QString &name,
                                   const QString &first, const QString &second,
                                   QRadioButton **pair) {
        labelPanel(caption, this, kLabel[column], rowTop(row));
        auto *group = new QWidget(this);
        group->setGeometry(TwipsRect(kBox[column], rowTop(row), 2200, 330));
        for (int i = 0; i < 2; ++i) {
            pair[i] = new QRadioButton(i == 0 ? first : second, group);
            pair[i]->setObjectName(name + QStringLiteral("_%1").arg(i));
            pair[i]->setGeometry(TwipsRect(i * 1100, 0, 1050, 330));
            pair[i]->installEventFilter(this);
        }
    };
    optionPair(QStringLiteral(" 세대구조"), 0, 5, QStringLiteral("optStruct"),
               QStringLiteral("계단식"), QStringLiteral("복도식"), optStruct);
    optionPair(QStringLiteral(" 체      적"), 2, 1, QStringLiteral("optVolume"),
               QStringLiteral("일반"), QStringLiteral("체적"), optVolume);
    optionPair(QStringLiteral(" 수금방법"), 2, 4, QStringLiteral("optBill"), QStringLiteral("방문"),
               QStringLiteral("지로"), optBill);
    // Clicks go through chooseVolume, so the regulator combo, the fee boxes and the billing option
    // follow the chosen volume kind.
    for (int i = 0; i < 2; ++i)
        connect(optVolume[i], &QRadioButton::clicked, this, [this, i] { chooseVolume(i); });

    labelPanel(QStringLiteral(" 4층포함여부"), this, kLabel[1], rowTop(2));
    chkHeight = new QCheckBox(QStringLiteral("4 층 포 함"), this);
    chkHeight->setObjectName(QStringLiteral("chkHeight"));
    chkHeight->setGeometry(TwipsRect(kBox[1], rowTop(2), 2000, 330));
    labelPanel(QStringLiteral(" 4호포함여부"), this, kLabel[1], rowTop(3));
    chkWidth = new QCheckBox(QStringLiteral("4 호 포 함"), this);
    chkWidth->setObjectName(QStringLiteral("chkWidth"));
    chkWidth->setGeometry(TwipsRect(kBox[1], rowTop(3), 2000, 330));
    for (QCheckBox *box : {chkHeight, chkWidth})
        box->installEventFilter(this);

    labelPanel(QStringLiteral(" 등록일자"), this, kLabel[1], rowTop(4));
    htDate = new HCDate(this);
    htDate->setObjectName(QStringLiteral("htDate"));
    htDate->setGeometry(TwipsRect(kBox[1], rowTop(4), 2000, 330));

    labelPanel(QStringLiteral(" 담당사원"), this, kLabel[2], rowTop(0));
    cmbStaff = new HCCombo(this);
    cmbStaff->setObjectName(QStringLiteral("cmbStaff"));
    cmbStaff->setGeometry(TwipsRect(kBox[2], rowTop(0), 2200, 330));
    labelPanel(QStringLiteral(" 압력조정기"), this, kLabel[2], rowTop(2));
    cmbVolume = new HCCombo(this);
    cmbVolume->setObjectName(QStringLiteral("cmbVolume"));
    cmbVolume->setGeometry(TwipsRect(kBox[2], rowTop(2), 1320, 330));
    // Picking a regulator fills box 7 with that regulator's price.
    connect(cmbVolume, &HCCombo::Click, this, &FrmCStruct_sub::showRegulatorPrice);

    btnCharge = addPostalLookup(htField[2], htField[3], htField[4], kBox[0] + 1230, rowTop(2));
    // The filter lets Enter in the postal code box fill the address boxes; see eventFilter.
    htField[2]->installEventFilter(this);

    dividerLine(this, kLabel[0], rowTop(6) - 60, 11245);
    addSwitches(kLabel[0], rowTop(6) + 60, 8970, 10120, rowTop(6) + 20);
    addRequired(htField[0], QStringLiteral("건물명"));
    // Floors and units per floor are checked by leaveCheck when focus leaves them.
    for (int i : {5, 6})
        watchLeave(htField[i]);

    tabChain({htField[0],   htField[1],   htField[2],   htField[3],  htField[4], optStruct[0],
              optStruct[1], htField[5],   htField[6],   chkHeight,   chkWidth,   htDate,
              cmbStaff,     optVolume[0], optVolume[1], cmbVolume,   htField[7], htField[8],
              htField[9],   optBill[0],   optBill[1],   htField[10], btnSave,    chkCun,
              chkClose,     btnClose,     btnCharge});
}

void FrmCStruct_sub::resetFields()
{
    // Box 7 is not cleared here; floors and units per floor start at 1 instead of blank.
    for (int i : {0, 1, 2, 3, 4, 8, 9, 10})
        htField[i]->setText(QString());
    htField[5]->setText(QStringLiteral("1"));
    htField[6]->setText(QStringLiteral("1"));
    optStruct[1]->setChecked(true);
    chkHeight->setChecked(false);
    chkWidth->setChecked(false);
    // This starts a new building as metered. It selects the second regulator entry when there is
    // one, enables the fee boxes and checks giro billing, which the next lines set again.
    chooseVolume(1);
    cmbStaff->setListIndex(cmbStaff->ListCount() > 0 ? 0 : -1);
    optBill[1]->setChecked(true);
    htDate->setText(Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
}

void FrmCStruct_sub::ClearFields()
{
    // Runs after a new building was saved and the dialog stays open: the
    // customer list's building filter gets the new building and shows it.
    resetFields();
    // InitStruct refills the building filter, and the last entry of the refilled list is taken to
    // be the building just saved.
    if (FrmCustom *list = FrmCustom::instance()) {
        list->InitStruct();
        list->cmbStruct->setListIndex(list->cmbStruct->ListCount() - 1);
    }
}

QWidget *FrmCStruct_sub::firstNameBox() const
{
    return htField[0];
}

void FrmCStruct_sub::SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam)
{
    openForCode(Mode, Frm, iParam);
}

// Index 1 means metered. When metered, the combo and boxes 8 and 9 are enabled and focusable, the
// combo moves to entry 1 if it has at least two entries, and billing becomes giro. Otherwise the
// combo goes to entry 0, which SaveRecord treats as no regulator. The late-fee box is emptied and
// billing becomes visit. For example, with three regulator entries chooseVolume(1) selects entry
// 1, and chooseVolume(0) selects entry 0.
void FrmCStruct_sub::chooseVolume(int index)
{
    optVolume[index]->setChecked(true);
    const bool metered = index == 1;
    cmbVolume->setEnabled(metered);
    cmbVolume->setFocusPolicy(metered ? Qt::StrongFocus : Qt::NoFocus);
    cmbVolume->setListIndex(metered && cmbVolume->ListCount() > 1 ? 1 : 0);
    if (!metered)
        htField[8]->setText(QString());
    for (int i : {8, 9}) {
        htField[i]->setEnabled(metered);
        htField[i]->setFocusPolicy(metered ? Qt::StrongFocus : Qt::NoFocus);
    }
    optBill[metered ? 1 : 0]->setChecked(true);
}

void FrmCStruct_sub::showRegulatorPrice()
{
    // A price that could not be read is shown as none; the box is only shown.
    const Read<QVariant> cost = GetValue(
        QStringLiteral("SELECT v.cost FROM volume AS v WHERE code = ?"), {cmbVolume->Text2()});
    // The query binds the combo's code (Text2), not its visible text.
    htField[7]->setText(cost.ok() ? cost.value().toString() : QString());
}

Read<bool> FrmCStruct_sub::DispRec()
{
    Recordset rs;
    // Staff and regulator are joined loosely, so a building whose staff
    // member is gone still loads instead of being saved over with reset
    // fields.
    const Read<int> n = OpenRecordset(
        rs,
        QStringLiteral("SELECT t.sname, t.dong, t.zipcode, t.add1, t.add2, t.struct, t.iheight,"
                       " t.iwidth, t.saheight, t.sawidth, t.inday, t.volume, t.idelay, t.imanage,"
                       " t.billway, t.bigo, t.f_staff, t.f_volume, v.cost"
                       " FROM struct AS t LEFT JOIN local_user AS s ON t.f_staff = s.code"
                       " LEFT JOIN volume AS v ON t.f_volume = v.code WHERE t.code = ?"),
        {recordCode()});
    // A failed read reports ReadFailed, and a code with no row reports false; the controls are
    // filled only when a row is found.
    if (n.failed())
        return ReadFailed;
    if (n.value() == 0)
        return false;
    const auto text = [&rs](const char *name) { return rs.Text(QLatin1String(name)); };
    // Columns in htField order 0 to 6, so the floor count comes from iheight and units per floor
    // from iwidth.
    const char *const columns[] = {"sname", "dong", "zipcode", "add1", "add2", "iheight", "iwidth"};
    for (int i = 0; i < 7; ++i)
        htField[i]->setText(text(columns[i]));
    htField[7]->setText(text("cost"));
    htField[8]->setText(text("idelay"));
    htField[9]->setText(text("imanage"));
    htField[10]->setText(text("bigo"));
    // A nonzero struct value means the corridor layout (optStruct[1]); zero means stairs.
    optStruct[rs.Number(QStringLiteral("struct")) != 0 ? 1 : 0]->setChecked(true);
    chkHeight->setChecked(rs.Number(QStringLiteral("saheight")) != 0);
    chkWidth->setChecked(rs.Number(QStringLiteral("sawidth")) != 0);
    htDate->setText(text("inday"));
    // chooseVolume resets the regulator combo's index, so it must run before showCode restores the
    // stored regulator. In the other order the stored regulator would be overwritten.
    chooseVolume(rs.Number(QStringLiteral("volume")) != 0 ? 1 : 0);
    // A staff member who is gone shows no one, and the save keeps the code.
    showCode(cmbStaff, text("f_staff"));
    showCode(cmbVolume, text("f_volume"));
    optBill[rs.Number(QStringLiteral("billway")) != 0 ? 1 : 0]->setChecked(true);
    return true;
}

// Returning false puts focus back in the box. Text that is not a number gives 0 from toInt, so it
// fails the "at least 1" test.
bool FrmCStruct_sub::leaveCheck(QWidget *box)
{
    if (box == htField[5]) {
        const int floors = htField[5]->Text().toInt();
        if (floors < 1) {
            MsgInfo(QStringLiteral("층수 1이상이여야 합니다. "));
            SafeSetFocus(htField[5]);
            return false;
        }
        // The floor count is checked alone, with one unit per floor, no stair layout and the
        // fourth-unit flag set.
        const QString problem = FlatCountProblem(floors, 1, false, true);
        if (!problem.isEmpty()) {
            MsgInfo(problem);
            SafeSetFocus(htField[5]);
            return false;
        }
        return true;
    }
    if (box == htField[6]) {
        int units = htField[6]->Text().toInt();
        if (units < 1) {
            MsgInfo(QStringLiteral("세대수는 1이상이여야 합니다. "));
            SafeSetFocus(htField[6]);
            return false;
        }
        // Stairs need an even number of units per floor. A single unit switches the layout to
        // corridor, and an odd count is rounded up and written back: 3 becomes 4, 5 becomes 6.
        if (optStruct[0]->isChecked()) {
            if (units == 1) {
                MsgPlain(QStringLiteral(
                    "1건물에  1세대만 등록을 원하실 경우 복도식으로 등록됩니다.   "));
                optStruct[1]->setChecked(true);
            } else if (units % 2 == 1) {
                ++units;
                htField[6]->setText(QString::number(units));
                MsgPlain(QStringLiteral("세대구조가 계단식일 경우 세대수의 값이 홀수가 올 수 "
                                        "없습니다. \r\n\r\n세대수의 값은 ") +
                         QString::number(units) + QStringLiteral("로 치환되었습니다. "));
            }
        }
        // This check runs after any rounding or layout switch, so it sees the final unit count,
        // layout and fourth-unit flag.
        const QString problem =
            FlatCountProblem(1, units, optStruct[0]->isChecked(), chkWidth->isChecked());
        if (!problem.isEmpty()) {
            MsgInfo(problem);
            SafeSetFocus(htField[6]);
            return false;
        }
        return true;
    }
    return true;
}

bool FrmCStruct_sub::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves focus along a fixed path and is consumed (true). Other keys, and Enter in
    // controls not listed here, go to the base filter.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget *next = nullptr;
            if (watched == htField[2]) {
                // With a postal code typed and no address yet, Enter fills the address boxes from
                // the code and jumps to the detail box. Otherwise it goes straight to the floor
                // count.
                if (htField[3]->Text().isEmpty() && !htField[2]->Text().isEmpty()) {
                    FillZipAddress(htField[2], htField[3], htField[4]);
                    next = htField[4];
                } else {
                    next = htField[5];
                }
            } else if (watched == optStruct[0] || watched == optStruct[1]) {
                next = htField[5];
            } else if (watched == chkHeight) {
                next = chkWidth;
            } else if (watched == chkWidth) {
                next = htDate;
            } else if (watched == optVolume[0] || watched == optVolume[1]) {
                // When the volume kind is not metered the combo is disabled, so focus skips to the
                // billing options.
                next = cmbVolume->isEnabled() ? static_cast<QWidget *>(cmbVolume) : optBill[0];
            } else if (watched == optBill[0] || watched == optBill[1]) {
                next = htField[10];
            }
            if (next) {
                SafeSetFocus(next);
                return true;
            }
        }
    }
    return RegisterDialog::eventFilter(watched, event);
}

BuildingInput FrmCStruct_sub::values() const
{
    BuildingInput b;
    b.sname = htField[0]->Text();
    b.dong = htField[1]->Text();
    b.zipcode = htField[2]->Text();
    b.add1 = htField[3]->Text();
    b.add2 = htField[4]->Text();
    b.layout = optStruct[1]->isChecked() ? 1 : 0;
    b.floors = htField[5]->Text().toInt();
    b.units = htField[6]->Text().toInt();
    b.floor4 = chkHeight->isChecked();
    b.unit4 = chkWidth->isChecked();
    b.staffCode = cmbStaff->Text2();
    b.volume = optVolume[1]->isChecked() ? 1 : 0;
    // The regulator is stored by its code from Text2; an empty code gives 0.
    b.regulator = cmbVolume->Text2().toLongLong();
    b.idelay = htField[8]->Text().toDouble();
    b.imanage = htField[9]->Text().toDouble();
    b.billway = optBill[1]->isChecked() ? 1 : 0;
    b.inday = htDate->Text();
    b.bigo = htField[10]->Text();
    return b;
}

bool FrmCStruct_sub::buildingNameFree()
{
    // Name and dong are matched together. An edit passes its own code so the record does not count
    // against itself, and a new record passes 0.
    const Read<long> same =
        SameBuildings(htField[0]->Text(), htField[1]->Text(), mode() == 2 ? recordCode() : 0);
    // A count that could not be read has had its box: the save stops there.
    if (same.failed())
        return false;
    if (same.value() > 0) {
        MsgInfo(QStringLiteral("같은건물이 등록되어 있습니다.    "));
        return false;
    }
    return true;
}

RegisterDialog::SaveOutcome FrmCStruct_sub::SaveRecord()
{
    // Asked here before the questions of the save, and again under its lock.
    if (!buildingNameFree())
        return SaveOutcome::Stopped;
    // A metered building needs a regulator past entry 0.
    if (optVolume[1]->isChecked() && cmbVolume->ListIndex() <= 0) {
        MsgInfo(QStringLiteral("압력조정기를 선택하여 주십시요.   "));
        return SaveOutcome::Stopped;
    }
    return SaveStruct() ? SaveOutcome::Saved : SaveOutcome::Stopped;
}

bool FrmCStruct_sub::SaveStruct()
{
    // Cleared first, so generatedFlats holds only what this save wrote.
    m_flats.clear();
    // An edit asks for confirmation first, because the building's values are written to every flat
    // row as well.
    if (mode() == 2 && MsgYesNo(QStringLiteral(
                           "건물수정은 건물의 다세대 상세내역도 모두 같은 값으로 통일 할 시 "
                           "사용합니다.   \r\n건물수정의 해당내역은 '건물명' , '동', 우편번호, "
                           "주소일반, 주소상세 \r\n담당사원, 최적여부, 압력조정기, 연체료, "
                           "수금방법 ,메모 입니다.    \r\n\r\n수정하시겠습니까?   ")) != vbYes)
        return false;
    // The same building is looked for again under the write lock: two
    // workstations saving one new building at once store it once.
    TransGuard guard;
    if (!guard.ok())
        return false;
    if (!buildingNameFree())
        return false;
    // Mode 1 inserts the building and its generated flats, and the new code becomes the record
    // code for the hand-back. Mode 2 updates the building under its existing code.
    if (mode() == 1) {
        qint64 code = 0;
        if (!InsertBuilding(values(), &code, &m_flats))
            return false;
        setRecordCode(code);
    } else if (!UpdateBuilding(recordCode(), values())) {
        return false;
    }
    // The save counts as done only if the commit succeeds.
    return guard.commit();
}
