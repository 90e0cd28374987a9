/*
 * Builds and runs the dialog that adds or edits one supplier row of buystation. The constructor
 * lays out twenty text boxes plus the kind, staff and date controls in twips, then fills the
 * combos and clears the boxes before finishSetup. DispRec loads a row into the boxes by the
 * numbering the header documents, and leaveCheck validates and reformats some boxes as focus
 * leaves them. SaveRecord writes the same boxes back inside one transaction as an insert or an
 * update, and HandBackToLookup copies the shown values into SearchResult.
 */
#include "registers/FrmBStation_sub.h"

#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/PromptService.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace
{
// Background colour that the label helper puts into the Window role of every caption's palette.
const QColor kLabelBack(242, 201, 195);
}

FrmBStation_sub::FrmBStation_sub(QWidget *parent)
    : RegisterDialog(QStringLiteral("FrmBStation_sub"), parent)
{
    setWindowTitle(QStringLiteral("매입처 등록"));
    setFixedSize(TwipsToPixelsX(8805), TwipsRect(0, 0, 0, 5220).height());

    // Every caption goes through this helper so all labels share kLabelBack; positions and sizes
    // are in twips, like every geometry in this dialog.
    auto label = [this](const char *caption, int x, int y) {
        QLabel *l = labelPanel(QString::fromUtf8(caption), this, x, y);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, kLabelBack);
        l->setPalette(pal);
    };
    // Creates text box i at twips x, y with width w and a character limit, and stores it in
    // htField so the numbering stays the one openers read.
    auto box = [this](int i, int x, int y, int w, int limit) {
        htField[i] = textBox(QStringLiteral("htField_%1").arg(i), this, x, y, w, limit);
        htField[i]->setIMEMode(10);
    };
    label("*관리코드", 270, 135);
    box(0, 1845, 135, 1635, 10);
    // The management code replaces the IME mode the box helper set and is forced to upper case.
    htField[0]->setIMEMode(8);
    htField[0]->setConvertCase(HCText::UpperCase);
    addAutoSwitch(htField[0], 3555, 150);
    dividerLine(this, 180, 540, 8700);
    label("*상    호", 270, 630);
    box(1, 1845, 630, 2400, 24);
    label(" 매입구분", 4545, 630);
    cmbKind = new HCCombo(this);
    cmbKind->setObjectName(QStringLiteral("cmbKind"));
    cmbKind->setGeometry(TwipsRect(6120, 630, 1815, 330));
    label("*약    칭", 270, 1035);
    box(2, 1845, 1035, 2400, 24);
    label(" 담 당 자", 4545, 1035);
    cmbStaff = new HCCombo(this);
    cmbStaff->setObjectName(QStringLiteral("cmbStaff"));
    cmbStaff->setGeometry(TwipsRect(6120, 1035, 1815, 330));
    label(" 성    명", 270, 1440);
    box(3, 1845, 1440, 2400, 14);
    label(" 업    태", 4545, 1440);
    box(14, 6120, 1440, 2400, 24);
    label(" 사업자NO", 270, 1845);
    box(4, 1845, 1845, 2400, 15);
    label(" 종    목", 4545, 1845);
    box(15, 6120, 1845, 2400, 24);
    label(" 전화번호", 270, 2250);
    // The four telephone boxes share one row at these x positions and are all set to the telephone
    // accept type.
    const int telX[] = {1845, 3510, 5220, 6885};
    for (int i = 0; i < 4; ++i) {
        box(5 + i, telX[i], 2250, 1635, 15);
        htField[5 + i]->setAcceptType(HCText::TelNo);
    }
    label(" 우편번호", 270, 2655);
    box(9, 1845, 2655, 1365, 7);
    label(" 기 념 일", 4545, 2655);
    dtDay = new HCDate(this);
    dtDay->setObjectName(QStringLiteral("dtDay"));
    dtDay->setGeometry(TwipsRect(6120, 2655, 1680, 330));
    label(" 주    소", 270, 3060);
    box(10, 1845, 3060, 4200, 50);
    box(11, 6120, 3060, 2355, 50);
    label(" 기초미불금", 270, 3465);
    box(12, 1845, 3465, 2400, 0);
    addAmountBox(htField[12]);
    label(" 은행/예금자", 4545, 3465);
    box(16, 6120, 3465, 1140, 14);
    box(17, 7335, 3465, 1140, 14);
    label(" 이 메 일", 270, 3870);
    box(13, 1845, 3870, 2400, 30);
    htField[13]->setIMEMode(8);
    label(" 계좌번호", 4545, 3870);
    box(18, 6120, 3870, 2355, 30);
    label(" 메    모", 270, 4275);
    box(19, 1845, 4275, 6630, 50);
    dividerLine(this, 180, 4650, 8700);
    addSwitches(270, 4770, 6165, 7335, 4725);
    auto *note = new QLabel(QStringLiteral("『*는 필수입력』"), this);
    note->setGeometry(TwipsRect(3330, 4770, 2500, 300));

    // A code without its address is looked up by Enter; else on to the payable.
    btnCharge = addPostalLookup(htField[9], htField[10], htField[11], 3240, 2655, htField[12]);

    // Tab order runs through the code, name, telephone, address, payable and e-mail boxes, then
    // the combos and remaining boxes, then the buttons and switches.
    tabChain({htField[0],  htField[1],  htField[2],  htField[3],  htField[4],  htField[5],
              htField[6],  htField[7],  htField[8],  htField[9],  htField[10], htField[11],
              htField[12], htField[13], cmbKind,     cmbStaff,    htField[14], htField[15],
              dtDay,       htField[16], htField[17], htField[18], htField[19], btnSave,
              btnCharge,   chkAuto,     chkClose,    btnClose,    chkCun});

    // Only these boxes get leaveCheck on leaving, and they are exactly the ones its branches
    // handle; boxes 2 and 8 to 19 are never checked.
    for (int i : {0, 1, 3, 4, 5, 6, 7})
        watchLeave(htField[i]);

    // The management code is required only while automatic numbering is off, since SaveRecord
    // generates it otherwise.
    addRequired(htField[0], QStringLiteral("관리코드"), [this] { return !isAuto(); });
    addRequired(htField[1], QStringLiteral("상호"));
    addRequired(htField[2], QStringLiteral("약칭"));

    // Combos are filled before the fields are cleared, and ClearStationFields needs all twenty
    // boxes created above because it clears each one without a null check.
    FillStationCombos();
    ClearStationFields();
    finishSetup();
}

void FrmBStation_sub::FillStationCombos()
{
    cmbKind->Clear();
    // The kind codes 0 to 2 equal the item indexes, which lets SaveRecord store ListIndex as ikind
    // and DispRec restore it with setListIndex.
    cmbKind->AddItem(QStringLiteral("가스"), -1, QStringLiteral("0"));
    cmbKind->AddItem(QStringLiteral("시설/자재"), -1, QStringLiteral("1"));
    cmbKind->AddItem(QStringLiteral("가스+시설/자재"), -1, QStringLiteral("2"));
    cmbKind->setListIndex(0);
    // The registered loader rebuilds the staff list from users not marked hidden, ordered by code;
    // a failed read adds no items because the loop tests staff.ok(), and the loader returns that
    // result.
    addList(cmbStaff, [this] {
        cmbStaff->Clear();
        Recordset rs;
        const Read<int> staff = OpenRecordset(
            rs, QStringLiteral("SELECT code, name FROM local_user WHERE hidden = 0 ORDER BY code"));
        for (rs.MoveFirst(); staff.ok() && !rs.Eof(); rs.MoveNext())
            cmbStaff->AddItem(rs.Text(QStringLiteral("name")), -1, rs.Text(QStringLiteral("code")));
        // The first staff member is preselected only when the list has an entry.
        if (cmbStaff->ListCount() > 0)
            cmbStaff->setListIndex(0);
        return staff.ok();
    });
    readList(cmbStaff);
}

void FrmBStation_sub::ClearStationFields()
{
    // Touches all twenty pointers, so it may run only after the constructor created every box.
    for (HCText *b : htField)
        b->clear();
    dtDay->setText(QString());
}

void FrmBStation_sub::ClearFields()
{
    ClearStationFields();
}

void FrmBStation_sub::SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam)
{
    openForCode(Mode, Frm, iParam);
}

QWidget *FrmBStation_sub::firstNameBox() const
{
    return htField[1];
}

QWidget *FrmBStation_sub::autoNextBox() const
{
    return htField[1];
}

// Returns ReadFailed when the query fails, false when no supplier has recordCode(), and true after
// every control was filled.
Read<bool> FrmBStation_sub::DispRec()
{
    Recordset rs;
    // The staff member may be gone: the supplier still loads.
    const QString sql = QStringLiteral(
        "SELECT b.mcode, b.company, b.nickname, b.sname, b.comnum, b.tel1, b.tel2, b.tel3, b.tel4, "
        "b.zipcode, b.add1, b.add2, b.comkind, b.comkind2, b.outcost, b.bigo, b.bank, b.bankself, "
        "b.banknum, b.mail, b.etcday, b.ikind, b.f_staff, s.name FROM buystation AS b "
        "LEFT JOIN local_user AS s ON b.f_staff = s.code WHERE b.code = ?");
    const Read<int> rows = OpenRecordset(rs, sql, {recordCode()});
    if (rows.failed())
        return ReadFailed;
    if (rows.value() == 0)
        return false;
    // Entry i fills box i, so 12 is outcost and 19 is bigo, matching the header's numbering; this
    // order differs from the SELECT list, which is harmless since columns are read by name.
    const char *cols[] = {"mcode",    "company", "nickname", "sname",   "comnum",
                          "tel1",     "tel2",    "tel3",     "tel4",    "zipcode",
                          "add1",     "add2",    "outcost",  "mail",    "comkind",
                          "comkind2", "bank",    "bankself", "banknum", "bigo"};
    for (int i = 0; i < 20; ++i)
        htField[i]->setText(rs.Text(QString::fromLatin1(cols[i])));
    dtDay->setText(rs.Text(QStringLiteral("etcday")));
    // The stored kind is clamped to the three items, so a stored 5 selects item 2 and a negative
    // value selects item 0.
    cmbKind->setListIndex(qBound(0, rs.Fields(QStringLiteral("ikind")).toInt(), 2));
    // The supplier's own staff member stays choosable even when retired, so
    // a save never hands the supplier to someone else.
    // One who is gone shows no one, and the save keeps the code.
    const QString staff = rs.Text(QStringLiteral("f_staff"));
    const QString name = rs.Text(QStringLiteral("name"));
    if (cmbStaff->FindCODE(staff) < 0 && !staff.isEmpty() && !name.isEmpty())
        cmbStaff->AddItem(name, -1, staff);
    showCode(cmbStaff, staff);
    return true;
}

bool FrmBStation_sub::leaveCheck(QWidget *box)
{
    // Widgets that are not HCText boxes pass without checks.
    auto *text = qobject_cast<HCText *>(box);
    if (!text)
        return true;
    const QString value = text->Text();
    if (box == htField[0]) {
        // Leaving the management code never blocks; it only offers a completion against existing
        // buystation codes.
        offerCodeCompletion(htField[0], QStringLiteral("buystation"));
        return true;
    }
    if (box == htField[1]) {
        if (value.isEmpty())
            return true;
        // A company name already used in buystation makes the leave return false, so focus is held
        // in the box.
        if (refuseTakenName(htField[1], QStringLiteral("buystation"), QStringLiteral("company"),
                            QStringLiteral("업체명")))
            return false;
        // The short name follows only a changed company name, so passing
        // through the box keeps a short name of its own.
        if (htField[1]->bChanged() || htField[2]->Text().isEmpty())
            htField[2]->setText(value);
        return true;
    }
    if (box == htField[3]) {
        // The representative's name fills the account holder box only while that box is empty, so
        // a typed holder is kept.
        if (!value.isEmpty() && htField[17]->Text().isEmpty())
            htField[17]->setText(value);
        return true;
    }
    if (box == htField[4]) {
        if (value.isEmpty())
            return true;
        // An invalid business number is cleared and focus put back into it, refusing the leave.
        if (!BizNo_Check(value)) {
            MsgInfo(QStringLiteral(
                "형식이 맞지않는 사업자 번호입니다   .\r\n다시 확인 하신 후 입력하여 "
                "주십시요.   "));
            htField[4]->clear();
            SafeSetFocus(htField[4]);
            return false;
        }
        // A valid number is rewritten as 3-2-rest digits after dropping hyphens, e.g. 123-4567890
        // becomes 1234567890 and then 123-45-67890.
        const QString digits = QString(value).remove(QLatin1Char('-')).trimmed();
        htField[4]->setText(digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) +
                            QLatin1Char('-') + digits.mid(5));
        return true;
    }
    if (box == htField[5] || box == htField[6] || box == htField[7]) {
        // An empty telephone skips the rest of them when moving on.
        QWidget *next = QApplication::focusWidget();
        // Example: leaving telephone box 5 empty while focus goes to box 6 jumps to postal code
        // box 9; an empty box left toward any other widget keeps the focus where it went.
        if (value.isEmpty() && (next == htField[6] || next == htField[7] || next == htField[8]))
            SafeSetFocus(htField[9]);
        return true;
    }
    return true;
}

RegisterDialog::SaveOutcome FrmBStation_sub::SaveRecord()
{
    // Everything below runs inside one transaction; if it cannot start, nothing is written.
    TransGuard guard;
    if (!guard.ok())
        return SaveOutcome::Stopped;
    // In new mode with automatic numbering, NextCode supplies the code from the typed text, and it
    // is put into box 0 before values are gathered so the saved mcode and the shown one agree; a
    // failed lookup stops the save.
    if (mode() == 1 && isAuto()) {
        const Read<QString> code =
            NextCode(QStringLiteral("buystation"), QStringLiteral("mcode"), 6, htField[0]->Text());
        if (code.failed())
            return SaveOutcome::Stopped;
        htField[0]->setText(code.value());
    }
    auto t = [this](int i) { return QVariant(boundText(htField[i]->Text())); };
    // The 24 values follow the column list one to one: boxes 0 to 11, the payable as a number
    // (empty text gives 0), box 13, the kind index (0 when nothing is selected) and its text, the
    // staff code, then boxes 14 and 15, the date and boxes 16 to 19.
    QVariantList values{t(0),
                        t(1),
                        t(2),
                        t(3),
                        t(4),
                        t(5),
                        t(6),
                        t(7),
                        t(8),
                        t(9),
                        t(10),
                        t(11),
                        htField[12]->Text().toDouble(),
                        t(13),
                        qMax(0, cmbKind->ListIndex()),
                        boundText(cmbKind->Text()),
                        boundText(cmbStaff->Text2()),
                        t(14),
                        t(15),
                        boundText(dtDay->Text()),
                        t(16),
                        t(17),
                        t(18),
                        t(19)};
    const QString columns = QStringLiteral(
        "mcode, company, nickname, sname, comnum, tel1, tel2, tel3, tel4, zipcode, add1, add2, "
        "outcost, mail, ikind, skind, f_staff, comkind, comkind2, etcday, bank, bankself, banknum, "
        "bigo");
    QString sets;
    // Turns the column list into the SET clause, e.g. mcode, company becomes mcode = ?, company =
    // ?, so both statements always name the same columns in the same order as values.
    for (const QString &c : columns.split(QStringLiteral(", ")))
        sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = ?");
    return writeRecord(
        guard,
        QStringLiteral("INSERT INTO buystation (") + columns +
            QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values, QStringLiteral("UPDATE buystation SET ") + sets + QStringLiteral(" WHERE code = ?"),
        values);
}

void FrmBStation_sub::HandBackToLookup()
{
    // Copies what the controls show, not a re-read row.
    SearchResult.SelName = htField[1]->Text();
    SearchResult.SelCode = recordCode();
    SearchResult.SelStaffCode = cmbStaff->Text2();
    SearchResult.SelMCode = htField[0]->Text();
    SearchResult.SelStaffName = cmbStaff->Text();
    // The address joins postal code and both address parts with single spaces, e.g. 12345, Main St
    // and 2F give 12345 Main St 2F; empty parts still leave their spaces.
    SearchResult.SelAddress = htField[9]->Text() + QLatin1Char(' ') + htField[10]->Text() +
                              QLatin1Char(' ') + htField[11]->Text();
    SearchResult.SelTel1 = htField[5]->Text();
    SearchResult.SelTel2 = htField[6]->Text();
    SearchResult.SelBalance = htField[12]->Text().toDouble();
    SearchResult.SelKind = qMax(0, cmbKind->ListIndex());
    SearchResult.SelMemo = htField[19]->Text();
}
