/*
 * Builds and runs the entry dialog for one customer, either an ordinary customer (kind 0) or one
 * flat of an apartment building (kind 1). The constructor lays out the boxes in twips, fills the
 * combos and clears the fields. The opener then calls SetFormMode, which sets the kind, relabels
 * and locks boxes for flats, and in edit mode loads the row through DispRec. Leaving a box runs
 * leaveCheck. Saving goes through SaveRecord, which checks the regulator, takes a transaction and
 * writes an INSERT or an UPDATE. HandBackToLookup passes the saved customer back to a lookup that
 * opened the dialog.
 */
#include "customers/FrmCustom_sub.h"

#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "customers/FrmCStruct.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modString.h"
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
// Left edges in twips of the three label and box columns. Each box starts 1545 twips right of its
// label (120 to 1665, 3800 to 5345, 7500 to 9045).
constexpr int kLeftLabel = 120;
constexpr int kLeftBox = 1665;
constexpr int kMidLabel = 3800;
constexpr int kMidBox = 5345;
constexpr int kRightLabel = 7500;
constexpr int kRightBox = 9045;

// Top of layout row `row` in twips, with rows 405 apart. For example, row 0 is at 150 and row 3 at
// 150 + 1215 = 1365.
int rowTop(int row)
{
    return 150 + 405 * row;
}

} // namespace

FrmCustom_sub::FrmCustom_sub(QWidget *parent)
    : RegisterDialog(QStringLiteral("FrmCustom_sub"), parent)
{
    setWindowTitle(QStringLiteral("고객등록"));
    // The height is one row past the last used row (12) plus a margin: rowTop(13) + 120 = 5415 +
    // 120 = 5535 twips.
    setFixedSize(TwipsToPixelsX(11450), TwipsToPixelsX(rowTop(13) + 120));
    buildFields();
    LoadCustomerCombos();
    ClearCustomerFields();
    finishSetup();
    // Set after finishSetup, so every new dialog starts with f_struct 1 until the opener overrides
    // it.
    g_iStruct = 1;
}

// Creates every control from the table below, wires the option pairs and focus jumps, marks the
// required boxes and fixes the tab order. The htField indices used here are the ones that DispRec,
// SaveRecord and HandBackToLookup rely on.
void FrmCustom_sub::buildFields()
{
    struct Box {
        int index;
        const char *caption; // nullptr: no label of its own
        int labelLeft;
        int left;
        int row;
        int width;
        int limit; // bytes, 0 none
        bool number;
    };
    // Indices are not in table order: 20 comes before 16. Each row is placed by its own row and
    // column, so the order of entries has no effect on layout.
    static const Box boxes[] = {
        {0, "*관리코드", kLeftLabel, kLeftBox, 0, 1200, 10, false},
        {1, "*상      호", kLeftLabel, kLeftBox, 1, 2000, 24, false},
        {2, "*약      칭", kLeftLabel, kLeftBox, 2, 2000, 24, false},
        {3, " 대표자명", kLeftLabel, kLeftBox, 3, 2000, 15, false},
        {4, " 사업자NO", kLeftLabel, kLeftBox, 4, 2000, 15, false},
        // The four numbers one under the other: side by side a box is too
        // narrow for a mobile number with its hyphens.
        {5, " 전화번호", kLeftLabel, kLeftBox, 5, 2000, 15, false},
        {6, nullptr, 0, kLeftBox, 6, 2000, 15, false},
        {7, nullptr, 0, kLeftBox, 7, 2000, 15, false},
        {8, nullptr, 0, kLeftBox, 8, 2000, 15, false},
        {9, " 우편번호", kMidLabel, kMidBox, 0, 1200, 20, false},
        {10, " 주      소", kMidLabel, kMidBox, 1, 2800, 50, false},
        {11, nullptr, 0, kMidBox + 2830, 1, 3070, 50, false},
        {12, "판매미수금", kMidLabel, kMidBox, 3, 2000, 15, true},
        {13, " 업      태", kMidLabel, kMidBox, 4, 2000, 50, false},
        {14, " 종      목", kMidLabel, kMidBox, 5, 2000, 15, false},
        {15, " 이 메 일", kMidLabel, kMidBox, 6, 2000, 30, false},
        {20, "체적미수금", kRightLabel, kRightBox, 4, 2200, 15, true},
        {16, " 루베단가", kRightLabel, kRightBox, 6, 2200, 15, true},
        {17, " 연체료/관리비", kRightLabel, kRightBox, 7, 700, 15, true},
        {18, nullptr, 0, kRightBox + 1000, 7, 1200, 15, true},
        {19, " 메      모", kLeftLabel, kLeftBox, 10, 9580, 100, false},
    };
    for (const Box &b : boxes) {
        HCText *box = textBox(QStringLiteral("htField_%1").arg(b.index), this, b.left,
                              rowTop(b.row), b.width, b.limit);
        // Number boxes split by index: 17 gets the rate formatting, and every other number box
        // (12, 16, 18, 20) gets the amount formatting.
        if (b.number && b.index != 17)
            addAmountBox(box); // balances, price and fee: at the amount decimals
        else if (b.number)
            addRateBox(box); // the late-fee rate, in percent
        // Every box except the management code (index 0) gets IME mode 10.
        if (b.index != 0)
            box->setIMEMode(10);
        htField[b.index] = box;
        if (b.caption) {
            QLabel *label =
                labelPanel(QString::fromUtf8(b.caption), this, b.labelLeft, rowTop(b.row));
            // Only the first four labels are kept, because SetFormMode renames labels 1 to 3 for
            // flats. Labels without a caption are skipped, so indices 6 to 8, 11 and 18 never get
            // one.
            if (b.index >= 1 && b.index <= 3)
                lblField[b.index] = label;
            if (b.index == 0)
                lblField[0] = label;
        }
    }
    auto *percent = new QLabel(QStringLiteral("%"), this);
    percent->setGeometry(TwipsRect(kRightBox + 730, rowTop(7), 250, 330));

    labelPanel(QStringLiteral(" 거래상태"), this, kMidLabel, rowTop(2));
    cmbState = new HCCombo(this);
    cmbState->setObjectName(QStringLiteral("cmbState"));
    cmbState->setGeometry(TwipsRect(kMidBox, rowTop(2), 2000, 330));

    labelPanel(QStringLiteral(" 가입일자"), this, kMidLabel, rowTop(7));
    htDate = new HCDate(this);
    htDate->setObjectName(QStringLiteral("HCDate"));
    htDate->setGeometry(TwipsRect(kMidBox, rowTop(7), 2000, 330));

    labelPanel(QStringLiteral(" 담 당 자"), this, kRightLabel, rowTop(2));
    cmbStaff = new HCCombo(this);
    cmbStaff->setObjectName(QStringLiteral("cmbStaff"));
    cmbStaff->setGeometry(TwipsRect(kRightBox, rowTop(2), 2200, 330));

    // Builds a labelled pair of radio buttons inside their own group widget, so each pair is
    // exclusive on its own. The filter is installed on each button so eventFilter can route Enter
    // from it.
    const auto optionPair = [this](const QString &caption, int row, const QString &name,
                                   const QString &first, const QString &second,
                                   QRadioButton **pair) {
        labelPanel(caption, this, kRightLabel, rowTop(row));
        auto *group = new QWidget(this);
        group->setGeometry(TwipsRect(kRightBox, rowTop(row), 2200, 330));
        for (int i = 0; i < 2; ++i) {
            pair[i] = new QRadioButton(i == 0 ? first : second, group);
            pair[i]->setObjectName(name + QStringLiteral("_%1").arg(i));
            pair[i]->setGeometry(TwipsRect(i * 1100, 0, 1050, 330));
            pair[i]->installEventFilter(this);
        }
    };
    optionPair(QStringLiteral(" 체적여부"), 3, QStringLiteral("optVolume"), QStringLiteral("일반"),
               QStringLiteral("체적"), optVolume);
    optionPair(QStringLiteral(" 수금방법"), 8, QStringLiteral("optBill"), QStringLiteral("방문"),
               QStringLiteral("지로"), optBill);
    // Clicks go through chooseVolume and chooseBill rather than the raw toggle, so that picking 체적
    // also enables the regulator boxes and switches the bill option.
    for (int i = 0; i < 2; ++i) {
        connect(optVolume[i], &QRadioButton::clicked, this, [this, i] { chooseVolume(i); });
        connect(optBill[i], &QRadioButton::clicked, this, [this, i] { chooseBill(i); });
    }

    labelPanel(QStringLiteral("압력조정기"), this, kRightLabel, rowTop(5));
    cmbVolume = new HCCombo(this);
    cmbVolume->setObjectName(QStringLiteral("cmbVolume"));
    cmbVolume->setGeometry(TwipsRect(kRightBox, rowTop(5), 1450, 330));
    auto *unit = new QLabel(QStringLiteral("mmH20"), this);
    unit->setObjectName(QStringLiteral("lblUnit"));
    unit->setGeometry(TwipsRect(kRightBox + 1480, rowTop(5), 720, 330));
    // Picking a regulator shows its unit price in htField[16].
    connect(cmbVolume, &HCCombo::Click, this, &FrmCustom_sub::showRegulatorPrice);

    btnCharge = addPostalLookup(htField[9], htField[10], htField[11], kMidBox + 1230, rowTop(0));

    btnStruct = new QPushButton(QStringLiteral("다세대(APT) 자동등록"), this);
    btnStruct->setObjectName(QStringLiteral("btnStruct"));
    btnStruct->setAutoDefault(false);
    QFont bold = btnStruct->font();
    bold.setBold(true);
    btnStruct->setFont(bold);
    btnStruct->setGeometry(TwipsRect(kRightBox, rowTop(9), 2200, 375));
    // Rejecting first closes this dialog before the building window opens modally on the same
    // parent.
    connect(btnStruct, &QPushButton::clicked, this, [this] {
        // The building window replaces this dialog.
        reject();
        FrmCStruct window(parentWidget());
        window.exec();
    });

    auto *footnote = new QLabel(QStringLiteral("『*는 필수입력』"), this);
    footnote->setGeometry(TwipsRect(kLeftLabel, rowTop(9), 2000, 330));
    lblMsg =
        new QLabel(QStringLiteral("**등록하려는 고객이 건물_다세대일경우**    먼저 고객을 등록 "
                                  "후 매출화면을 이용하여 주십시요."),
                   this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(TwipsRect(kLeftLabel, rowTop(11), 11125, 330));
    lblMsg->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    // Hidden at creation; nothing in this file shows it.
    lblMsg->hide();

    dividerLine(this, kLeftLabel, rowTop(12) - 60, 11245);
    addAutoSwitch(htField[0], kLeftBox + 1260, rowTop(0));
    addSwitches(kLeftLabel, rowTop(12) + 60, 8970, 10120, rowTop(12) + 20);

    // The price box stays disabled; showRegulatorPrice and DispRec only display a value in it.
    htField[16]->setEnabled(false);
    // The code is required only when automatic numbering is off. The name boxes are required by
    // kind: company and short name for ordinary customers, and 호 (htField[3]) for flats.
    addRequired(htField[0], QStringLiteral("관리코드"), [this] { return !isAuto(); });
    addRequired(htField[1], QStringLiteral("상호"), [this] { return m_kind == 0; });
    addRequired(htField[2], QStringLiteral("약칭"), [this] { return m_kind == 0; });
    addRequired(htField[3], QStringLiteral("호"), [this] { return m_kind == 1; });
    for (int i : {0, 1, 4})
        watchLeave(htField[i]);

    // Leaving telephone box 1, 2 or 3 empty jumps to the postal code.
    for (int i : {5, 6, 7})
        connect(htField[i], &HCText::LostFocus, this, [this, i] {
            // Deferred with a zero timer so that the jump to the postal code happens after Qt
            // finishes its own focus change, which would otherwise take the focus back.
            if (isVisible() && htField[i]->Text().isEmpty())
                QTimer::singleShot(0, this, [this] { SafeSetFocus(htField[9]); });
        });
    // Enter in the postal code box is handled in eventFilter to look up the address.
    htField[9]->installEventFilter(this);

    // Tab order, which Enter follows as well.
    tabChain({htField[0],  htField[1],   htField[2],   htField[3],  htField[4],  htField[5],
              htField[6],  htField[7],   htField[8],   htField[9],  htField[10], htField[11],
              cmbState,    htField[12],  htField[13],  htField[14], htField[15], htDate,
              cmbStaff,    optVolume[0], optVolume[1], htField[20], cmbVolume,   htField[17],
              htField[18], optBill[0],   optBill[1],   htField[19], btnSave,     htField[16],
              chkAuto,     chkCun,       chkClose,     btnClose,    btnStruct,   btnCharge});
}

// Fills the staff and regulator combos from their lists. The state combo gets two fixed entries,
// 정상 and 중지, whose list index is the value stored in istate.
void FrmCustom_sub::LoadCustomerCombos()
{
    addStaffList(cmbStaff);
    readList(cmbStaff);
    addRegulatorList(cmbVolume, 0);
    readList(cmbVolume);

    cmbState->Clear();
    cmbState->AddItem(QStringLiteral("정상"), -1, QStringLiteral("0"));
    cmbState->AddItem(QStringLiteral("중지"), -1, QStringLiteral("1"));
    cmbState->setListIndex(0);
}

// Number boxes reset to "0" and text boxes to empty. The join date resets to today's date in
// yyyy-MM-dd form.
void FrmCustom_sub::ClearCustomerFields()
{
    for (HCText *box : htField)
        box->setText(box->AcceptType() == HCText::Number ? QStringLiteral("0") : QString());
    htDate->setText(Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    htField[16]->setEnabled(false);
}

QString FrmCustom_sub::kindWord() const
{
    return m_kind == 1 ? QStringLiteral("다세대(APT)") : QStringLiteral("일반주택/식당");
}

QString FrmCustom_sub::newCaption() const
{
    return QStringLiteral("거래처등록 - 『") + kindWord() + QStringLiteral("_신규등록』");
}

QString FrmCustom_sub::editCaption() const
{
    return QStringLiteral("거래처수정 - 『") + kindWord() + QStringLiteral("_수정』");
}

QString FrmCustom_sub::listWindowName() const
{
    // "저장후 닫기" shows for every edit, whoever opened it.
    return opener() ? opener()->openerName() : QStringLiteral("FrmCustom");
}

QWidget *FrmCustom_sub::firstNameBox() const
{
    return m_kind == 1 ? htField[3] : htField[1];
}

QWidget *FrmCustom_sub::autoNextBox() const
{
    return htField[1];
}

// Any Index other than 1 counts as kind 0. For kind 0 the name, address and price fields are
// cleared, and the options are reset to 일반 and 방문 with the first staff member and regulator. For
// flats, the building, 동, ID number and business-type boxes are locked against tab focus, 체적 and
// 지로 are chosen, and automatic building registration is disabled.
void FrmCustom_sub::SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam, int Index)
{
    m_kind = Index == 1 ? 1 : 0;
    setFormModeBase(Mode, Frm);
    if (m_kind == 0) {
        for (int i : {1, 2, 9, 10, 11, 16, 17, 18})
            htField[i]->setText(htField[i]->AcceptType() == HCText::Number ? QStringLiteral("0")
                                                                           : QString());
        chooseVolume(0);
        cmbStaff->setListIndex(cmbStaff->ListCount() > 0 ? 0 : -1);
        cmbVolume->setListIndex(0);
        chooseBill(0);
    } else {
        lblField[1]->setText(QStringLiteral("*건물명"));
        lblField[2]->setText(QStringLiteral("동"));
        lblField[3]->setText(QStringLiteral("호"));
        // A flat of a metered building keeps the regulator its opener chose.
        chooseVolume(1);
        chooseBill(1);
        btnStruct->setEnabled(false);
        for (int i : {1, 2, 4})
            htField[i]->setFocusPolicy(Qt::ClickFocus);
        for (int i : {13, 14}) {
            htField[i]->setEnabled(false);
            htField[i]->setFocusPolicy(Qt::NoFocus);
        }
    }
    // Only in edit mode is the key stored and the row loaded. The management code then takes focus
    // by click only.
    if (Mode == 2) {
        htField[0]->setFocusPolicy(Qt::ClickFocus);
        setRecordCode(iParam);
        loadForEdit();
    }
}

void FrmCustom_sub::showEvent(QShowEvent *event)
{
    RegisterDialog::showEvent(event);
    // Only for a new record is the first name box (건물명 for flats, 상호 otherwise) focused, deferred
    // until the show completes.
    if (mode() == 1)
        QTimer::singleShot(0, this, [this] { SafeSetFocus(firstNameBox()); });
}

// The radio button is always checked, but the rest runs only when the choice changes. m_volume
// starts at -1, so the first call always runs. Choosing 체적 enables the regulator and the fee boxes
// and selects regulator 1 when the list has more than one entry. The collection method is then
// forced to follow: 체적 gives 지로 and 일반 gives 방문.
void FrmCustom_sub::chooseVolume(int index)
{
    optVolume[index]->setChecked(true);
    if (index == m_volume)
        return;
    m_volume = index;
    const bool metered = index == 1;
    cmbVolume->setEnabled(metered);
    cmbVolume->setFocusPolicy(metered ? Qt::StrongFocus : Qt::NoFocus);
    for (int i : {17, 18}) {
        htField[i]->setEnabled(metered);
        htField[i]->setFocusPolicy(metered ? Qt::StrongFocus : Qt::NoFocus);
    }
    // While DispRec loads a row, the stored regulator shown just before is kept instead of being
    // reset.
    if (!m_loading)
        cmbVolume->setListIndex(metered ? (cmbVolume->ListCount() > 1 ? 1 : 0) : 0);
    chooseBill(metered ? 1 : 0);
}

void FrmCustom_sub::chooseBill(int index)
{
    optBill[index]->setChecked(true);
}

void FrmCustom_sub::showRegulatorPrice()
{
    // A price that could not be read is shown as none; the box is only shown,
    // never stored.
    const Read<QVariant> cost =
        GetValue(QStringLiteral("SELECT cost FROM volume WHERE code = ?"), {cmbVolume->Text2()});
    htField[16]->setText(cost.ok() ? cost.value().toString() : QString());
}

// Loads the customer at recordCode() into the boxes. It returns ReadFailed when the query fails,
// false when no row matches, and true once everything is shown. Which name columns fill
// htField[1..3] depends on the kind.
Read<bool> FrmCustom_sub::DispRec()
{
    Recordset rs;
    // Staff and regulator are joined loosely: a customer whose staff member or
    // regulator row is gone still loads.
    const Read<int> n = OpenRecordset(
        rs,
        QStringLiteral("SELECT c.mcode, c.company, c.nickname, c.sname, c.aptname, c.dong, c.ho,"
                       " c.comnum, c.tel1, c.tel2, c.tel3, c.tel4, c.zipcode, c.add1, c.add2,"
                       " c.outcost, c.istate, c.comkind, c.comkind2, c.mail, c.inday, c.f_staff,"
                       " c.volume, c.f_volume, c.idelay, c.imanage, c.billway, c.bigo, c.hstyle,"
                       " s.name AS staffname, v.cost, c.volbasecost"
                       " FROM custom AS c LEFT JOIN local_user AS s ON c.f_staff = s.code"
                       " LEFT JOIN volume AS v ON c.f_volume = v.code WHERE c.code = ?"),
        {recordCode()});
    if (n.failed())
        return ReadFailed;
    if (n.value() == 0)
        return false;
    const auto text = [&rs](const char *name) { return rs.Text(QLatin1String(name)); };
    htField[0]->setText(text("mcode"));
    if (m_kind == 1) {
        htField[1]->setText(text("aptname"));
        htField[2]->setText(text("dong"));
        htField[3]->setText(text("ho"));
    } else {
        htField[1]->setText(text("company"));
        htField[2]->setText(text("nickname"));
        htField[3]->setText(text("sname"));
    }
    htField[4]->setText(text("comnum"));
    for (int i = 0; i < 4; ++i)
        htField[5 + i]->setText(rs.Text(QStringLiteral("tel%1").arg(i + 1)));
    htField[9]->setText(text("zipcode"));
    htField[10]->setText(text("add1"));
    htField[11]->setText(text("add2"));
    htField[12]->setText(text("outcost"));
    // istate is clamped to the two combo entries. For example, a stored 5 shows as 중지 (index 1)
    // and -1 shows as 정상.
    cmbState->setListIndex(qBound(0, int(rs.Number(QStringLiteral("istate"))), 1));
    htField[13]->setText(text("comkind"));
    htField[14]->setText(text("comkind2"));
    htField[15]->setText(text("mail"));
    showCode(cmbVolume, text("f_volume"));
    htField[16]->setText(text("cost"));
    htField[19]->setText(text("bigo"));
    htField[17]->setText(text("idelay"));
    htField[18]->setText(text("imanage"));
    htField[20]->setText(text("volbasecost"));
    // A staff member who is gone shows no one, and the save keeps the code.
    showCode(cmbStaff, text("f_staff"));
    htDate->setText(text("inday"));

    // The supply kind is set before the stored billway, because chooseVolume also resets the bill
    // option. m_loading keeps the loaded regulator in place.
    m_loading = true;
    chooseVolume(rs.Number(QStringLiteral("volume")) != 0 ? 1 : 0);
    chooseBill(rs.Number(QStringLiteral("billway")) != 0 ? 1 : 0);
    m_loading = false;
    return true;
}

// Validates the box the focus is leaving. Returning false refuses the leave.
bool FrmCustom_sub::leaveCheck(QWidget *box)
{
    if (box == htField[0]) {
        offerCodeCompletion(htField[0], QStringLiteral("custom"));
        return true;
    }
    if (box == htField[1]) {
        const QString name = htField[1]->Text();
        // Flats skip the duplicate-name check and the short-name copy.
        if (m_kind != 0 || name.isEmpty())
            return true;
        if (refuseTakenName(htField[1], QStringLiteral("custom"), QStringLiteral("company"),
                            QStringLiteral("상호")))
            return false;
        // The short name follows a changed name, or fills an empty one; a
        // short name of its own survives a visit that left the name as it was.
        if (htField[1]->bChanged() || htField[2]->Text().isEmpty())
            htField[2]->setText(name);
        return true;
    }
    // An empty business number passes. A valid one is reformatted as 3-2-rest digits, e.g.
    // "1234567890" becomes "123-45-67890". An invalid one is cleared, with the focus put back
    // after a message.
    if (box == htField[4]) {
        const QString text = htField[4]->Text();
        if (text.isEmpty())
            return true;
        if (BizNo_Check(text)) {
            QString digits = text;
            digits.remove(QLatin1Char('-'));
            digits = digits.trimmed();
            htField[4]->setText(digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) +
                                QLatin1Char('-') + digits.mid(5));
            return true;
        }
        MsgInfo(QStringLiteral("형식이 맞지않는 사업자 번호입니다   .\r\n"
                               "다시 확인 하신 후 입력하여 주십시요.   "));
        htField[4]->setText(QString());
        SafeSetFocus(htField[4]);
        return false;
    }
    return true;
}

bool FrmCustom_sub::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in the postal code with an empty address looks the address up and moves to the
        // detail address box. Otherwise the cursor skips the address boxes to the balance box.
        if (enter && watched == htField[9]) {
            if (htField[10]->Text().isEmpty() && !htField[9]->Text().isEmpty()) {
                FillZipAddress(htField[9], htField[10], htField[11]);
                SafeSetFocus(htField[11]);
            } else {
                SafeSetFocus(htField[12]);
            }
            return true;
        }
        // Enter on a supply option goes to the regulator when 체적 is checked, otherwise straight to
        // the collection options.
        if (enter && (watched == optVolume[0] || watched == optVolume[1])) {
            SafeSetFocus(optVolume[1]->isChecked() ? static_cast<QWidget *>(cmbVolume)
                                                   : optBill[0]);
            return true;
        }
        if (enter && (watched == optBill[0] || watched == optBill[1])) {
            SafeSetFocus(htField[19]);
            return true;
        }
    }
    return RegisterDialog::eventFilter(watched, event);
}

bool FrmCustom_sub::SaveCustomer()
{
    return SaveRecord() == SaveOutcome::Saved;
}

// Refuses to save a metered customer without a regulator: list index 0 or below counts as none.
// This check runs before the transaction is opened.
RegisterDialog::SaveOutcome FrmCustom_sub::SaveRecord()
{
    if (optVolume[1]->isChecked() && cmbVolume->ListIndex() <= 0) {
        MsgInfo(QStringLiteral("압력조정기를 선택하여 주십시요.   "));
        return SaveOutcome::Stopped;
    }
    TransGuard guard;
    if (!guard.ok())
        return SaveOutcome::Stopped;
    // The automatic code is drawn only for a new record, inside the same transaction as the
    // insert.
    if (mode() == 1 && isAuto()) {
        // Invoices find customers by this code: without one nothing is saved.
        const Read<QString> code =
            NextCode(QStringLiteral("custom"), QStringLiteral("mcode"), 6, htField[0]->Text());
        if (code.failed())
            return SaveOutcome::Stopped;
        htField[0]->setText(code.value());
    }
    // Text columns are NOT NULL: an empty box binds "".
    const auto text = [this](int i) { return QVariant(htField[i]->Text() + QStringLiteral("")); };
    const auto number = [this](int i) { return QVariant(htField[i]->Text().toDouble()); };
    const QVariant blank{QStringLiteral("")};
    const bool flat = m_kind == 1;
    // All six name columns are always filled, with the unused three of the other kind bound as
    // blanks.
    const QVariantList names = flat ? QVariantList{blank, blank, blank, text(1), text(2), text(3)}
                                    : QVariantList{text(1), text(2), text(3), blank, blank, blank};
    // The postal code is cut by LeftB to 7.
    const QVariant zip = LeftB(htField[9]->Text(), 7, false) + QStringLiteral("");
    const QVariant volume = optVolume[1]->isChecked() ? 1 : 0;
    const QVariant regulator = cmbVolume->Text2().toLongLong();
    const QVariant billway = optBill[1]->isChecked() ? 1 : 0;
    // The bind order must match the 32 INSERT columns exactly. The last four columns are hstyle
    // (the kind), f_struct, iselect and volbasecost.
    QVariantList insertValues{text(0)};
    insertValues << names << text(4) << text(5) << text(6) << text(7) << text(8) << zip << text(10)
                 << text(11) << number(12) << cmbState->ListIndex() << text(13) << text(14)
                 << text(15) << htDate->Text() + QStringLiteral("")
                 << cmbStaff->Text2() + QStringLiteral("") << volume << regulator << number(17)
                 << number(18) << billway << text(19) << m_kind << g_iStruct << g_iSelect
                 << number(20);
    // The UPDATE never touches hstyle, f_struct or iselect, so an edit keeps the kind and the
    // building link. The list stops before the WHERE code placeholder. The volume and billway
    // order here differs from the INSERT, following the SET clause.
    QVariantList updateValues{text(0)};
    // Only the three name columns of the current kind are bound: names 3 to 5 for flats, 0 to 2
    // otherwise. This matches nameColumns.
    updateValues << (flat ? names.mid(3) : names.mid(0, 3)) << text(4) << text(5) << text(6)
                 << text(7) << text(8) << zip << text(10) << text(11) << number(12)
                 << cmbState->ListIndex() << text(13) << text(14) << text(15)
                 << cmbStaff->Text2() + QStringLiteral("") << regulator << number(17) << number(18)
                 << billway << volume << htDate->Text() + QStringLiteral("") << text(19)
                 << number(20);
    const QString nameColumns = flat ? QStringLiteral("aptname = ?, dong = ?, ho = ?")
                                     : QStringLiteral("company = ?, nickname = ?, sname = ?");
    return writeRecord(
        guard,
        QStringLiteral("INSERT INTO custom (mcode, company, nickname, sname, aptname, dong, ho,"
                       " comnum, tel1, tel2, tel3, tel4, zipcode, add1, add2, outcost, istate,"
                       " comkind, comkind2, mail, inday, f_staff, volume, f_volume, idelay,"
                       " imanage, billway, bigo, hstyle, f_struct, iselect, volbasecost)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                       " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        insertValues,
        QStringLiteral("UPDATE custom SET mcode = ?, ") + nameColumns +
            QStringLiteral(", comnum = ?, tel1 = ?, tel2 = ?, tel3 = ?, tel4 = ?,"
                           " zipcode = ?, add1 = ?, add2 = ?, outcost = ?,"
                           " istate = ?, comkind = ?, comkind2 = ?, mail = ?,"
                           " f_staff = ?, f_volume = ?, idelay = ?, imanage = ?,"
                           " billway = ?, volume = ?, inday = ?, bigo = ?,"
                           " volbasecost = ? WHERE code = ?"),
        updateValues);
}

// Fills SearchResult for a lookup that opened the dialog. For a flat, SelName is the building name
// from htField[1], and SelKind is 1 for 체적. The address is both address boxes joined with a space.
void FrmCustom_sub::HandBackToLookup()
{
    SearchResult.SelName = htField[1]->Text();
    SearchResult.SelCode = recordCode();
    SearchResult.SelStaffCode = cmbStaff->Text2();
    SearchResult.SelStaffName = cmbStaff->Text();
    SearchResult.SelKind = optVolume[1]->isChecked() ? 1 : 0;
    SearchResult.SelMCode = htField[0]->Text();
    // The trade entry shows these at once; the opening balance is the new
    // customer's balance.
    SearchResult.SelBalance = htField[12]->Text().toDouble();
    SearchResult.SelTel1 = htField[5]->Text();
    SearchResult.SelTel2 = htField[6]->Text();
    SearchResult.SelAddress = htField[10]->Text() + QLatin1Char(' ') + htField[11]->Text();
    SearchResult.SelMemo = htField[19]->Text();
}
