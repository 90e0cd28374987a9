/*
 * The dialog that adds or edits one row of local_user. The constructor lays out the boxes, sets
 * the Enter/Tab chain, registers the leave checks and required fields, and fills the office combo
 * from the office row with code 1, which then stays disabled. In edit mode, SetFormMode stores the
 * code in m_editCode, and every edit-mode query is keyed by it rather than by the code box.
 * leaveCheck vets the code, login id, name and resident number as each box is left. SaveRecord
 * hashes the password, repeats the code and login-id checks under a TransGuard, then inserts or
 * updates and commits.
 */
#include "registers/FrmStaff_sub.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modPassword.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

FrmStaff_sub::FrmStaff_sub(QWidget *parent) : RegisterDialog(QStringLiteral("FrmStaff_sub"), parent)
{
    setWindowTitle(QStringLiteral("담당자등록"));
    setFixedSize(TwipsToPixelsX(8520), TwipsRect(0, 0, 0, 3240).height());

    labelPanel(QStringLiteral("*코      드"), this, 270, 135);
    htField[0] = textBox(QStringLiteral("htField_0"), this, 1845, 135, 690, 2);
    htField[0]->setIMEMode(8);
    addAutoSwitch(htField[0], 2625, 150);
    labelPanel(QStringLiteral("*아이디/암호"), this, 3870, 135);
    htField[1] = textBox(QStringLiteral("htField_1"), this, 5445, 135, 1365, 10);
    htField[1]->setIMEMode(8);
    htField[2] = textBox(QStringLiteral("htField_2"), this, 6840, 135, 1365, 10);
    // The password box is masked, and DispRec always leaves it empty.
    htField[2]->setEchoMode(QLineEdit::Password);
    labelPanel(QStringLiteral("*성      명"), this, 270, 540);
    htField[3] = textBox(QStringLiteral("htField_3"), this, 1845, 540, 1725, 15);
    htField[3]->setIMEMode(10);
    labelPanel(QStringLiteral("*소속사업장"), this, 3870, 540);
    cmbOffice = new HCCombo(this);
    cmbOffice->setObjectName(QStringLiteral("cmbOffice"));
    cmbOffice->setGeometry(TwipsRect(5445, 540, 2805, 330));
    dividerLine(this, 180, 930, 8370);
    labelPanel(QStringLiteral(" 전화번호"), this, 270, 1035);
    htField[4] = textBox(QStringLiteral("htField_4"), this, 1845, 1035, 1725, 15);
    htField[4]->setAcceptType(HCText::TelNo);
    labelPanel(QStringLiteral(" 핸 드 폰"), this, 3870, 1035);
    htField[5] = textBox(QStringLiteral("htField_5"), this, 5445, 1035, 1725, 15);
    htField[5]->setAcceptType(HCText::TelNo);
    labelPanel(QStringLiteral(" 우편번호"), this, 270, 1440);
    htField[7] = textBox(QStringLiteral("htField_7"), this, 1845, 1440, 1185, 7);
    labelPanel(QStringLiteral(" 주민등록번호"), this, 3870, 1440);
    htField[6] = textBox(QStringLiteral("htField_6"), this, 5445, 1440, 1725, 14);
    labelPanel(QStringLiteral(" 주소일반"), this, 270, 1845);
    htField[8] = textBox(QStringLiteral("htField_8"), this, 1845, 1845, 3525, 30);
    htField[9] = textBox(QStringLiteral("htField_9"), this, 5445, 1845, 2760, 30);
    labelPanel(QStringLiteral(" 메      모"), this, 270, 2250);
    htField[10] = textBox(QStringLiteral("htField_10"), this, 1845, 2250, 6360, 50);
    // A code without its address is looked up by Enter; else on to the memo.
    btnCharge = addPostalLookup(htField[7], htField[8], htField[9], 3060, 1440, htField[10]);
    for (int i : {8, 9, 10})
        htField[i]->setIMEMode(10);
    dividerLine(this, 180, 2670, 8370);
    addSwitches(270, 2835, 5895, 7065, 2745);
    auto *note = new QLabel(QStringLiteral("『*는 필수입력』"), this);
    note->setGeometry(TwipsRect(3060, 2835, 2500, 300));

    // Enter and Tab follow the boxes as they read.
    tabChain({htField[0], htField[1], htField[2], htField[3], htField[4], htField[5], htField[7],
              btnCharge, htField[6], htField[8], htField[9], htField[10], btnSave, btnClose,
              chkAuto, chkCun, chkClose});

    // These are exactly the four boxes that have a case in leaveCheck.
    for (int i : {0, 1, 3, 6})
        watchLeave(htField[i]);

    // The code is required only while automatic numbering is off. With it on, SaveRecord takes the
    // code from NextCode.
    addRequired(htField[0], QStringLiteral("코드"), [this] { return !isAuto(); });
    addRequired(htField[3], QStringLiteral("성명"));
    addRequired(htField[1], QStringLiteral("아이디"));

    // ClearFields touches only the text boxes, so the combo filled below is unaffected.
    ClearFields();
    // A new staff member belongs to the office.
    addList(cmbOffice, [this] {
        Recordset rs;
        // Only office code 1 is read, so the combo holds at most one entry. The entry's second
        // value is the office code, which SaveRecord reads back through Text2 as ocode.
        const Read<int> rows = OpenRecordset(
            rs, QStringLiteral("SELECT o.code, o.compname FROM office AS o WHERE o.code = 1"));
        // A failed read returns before Clear, so the combo keeps whatever it held.
        if (rows.failed())
            return false;
        cmbOffice->Clear();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            cmbOffice->AddItem(rs.Text(QStringLiteral("compname")), -1,
                               rs.Text(QStringLiteral("code")));
        if (cmbOffice->ListCount() > 0)
            cmbOffice->setListIndex(0);
        return true;
    });
    readList(cmbOffice);
    // Kept disabled, the office cannot be changed here. In edit mode, DispRec replaces the single
    // item with the row's own office.
    cmbOffice->setEnabled(false);
    finishSetup();
}

void FrmStaff_sub::SetFormMode(int Mode, RegisterOpener *Frm, const QString &iParam)
{
    setFormModeBase(Mode, Frm);
    // In mode 1, m_editCode stays empty.
    if (Mode == 2) {
        m_editCode = iParam;
        loadForEdit();
    }
}

QWidget *FrmStaff_sub::firstNameBox() const
{
    return htField[3];
}

QWidget *FrmStaff_sub::clearFocusBox() const
{
    return htField[0];
}

QWidget *FrmStaff_sub::autoNextBox() const
{
    return htField[1];
}

Read<bool> FrmStaff_sub::DispRec()
{
    Recordset rs;
    const QString sql = QStringLiteral(
        "SELECT s.loginid, s.name, s.serial, s.telno, s.hpno, s.zipcode, s.addr1, s.addr2, s.bigo, "
        "o.compname, o.code AS ocode FROM local_user AS s JOIN office AS o ON o.code = s.ocode "
        "WHERE s.code = ?");
    // The inner JOIN makes a staff row whose ocode has no office row read as not found (false),
    // the same as a deleted code. A read error gives ReadFailed.
    const Read<int> rows = OpenRecordset(rs, sql, {m_editCode});
    if (rows.failed())
        return ReadFailed;
    if (rows.value() == 0)
        return false;
    // The code comes from m_editCode, because the SELECT does not return s.code.
    htField[0]->setText(m_editCode);
    htField[1]->setText(rs.Text(QStringLiteral("loginid")));
    htField[3]->setText(rs.Text(QStringLiteral("name")));
    htField[4]->setText(rs.Text(QStringLiteral("telno")));
    htField[5]->setText(rs.Text(QStringLiteral("hpno")));
    htField[6]->setText(rs.Text(QStringLiteral("serial")));
    htField[7]->setText(rs.Text(QStringLiteral("zipcode")));
    htField[8]->setText(rs.Text(QStringLiteral("addr1")));
    htField[9]->setText(rs.Text(QStringLiteral("addr2")));
    htField[10]->setText(rs.Text(QStringLiteral("bigo")));
    // The stored password is never loaded: an empty box keeps it.
    htField[2]->clear();
    cmbOffice->Clear();
    cmbOffice->AddItem(rs.Text(QStringLiteral("compname")), -1, rs.Text(QStringLiteral("ocode")));
    cmbOffice->setListIndex(0);
    return true;
}

void FrmStaff_sub::ClearFields()
{
    // All eleven boxes are cleared, including the password. The office combo is left alone.
    for (HCText *box : htField)
        box->clear();
}

// The code is the row's key and the login finds users by id: a value another
// staff member holds is refused outright.
bool FrmStaff_sub::refuseTaken(HCText *box, const QString &column, const QString &what)
{
    QString where = column + QStringLiteral(" = ?");
    QVariantList values{box->Text()};
    // In edit mode the member's own row is excluded, so keeping an unchanged login id is not a
    // clash. For example, editing "05" with id "KIM" counts rows where loginid = "KIM" and code <>
    // "05".
    if (mode() == 2) {
        where += QStringLiteral(" AND code <> ?");
        values << m_editCode;
    }
    const Read<long> taken = CountRows(QStringLiteral("local_user"), where, values);
    if (taken.failed())
        return true; // not checked: its box was shown, the typed value stays
    if (taken.value() == 0)
        return false;
    // On a clash the box is cleared and refocused. leaveCheck then returns false, so the user
    // stays on it.
    MsgInfo(QStringLiteral("『") + box->Text() + QStringLiteral("』는 이미 등록된 ") + what +
            QStringLiteral("입니다."));
    box->clear();
    SafeSetFocus(box);
    return true;
}

bool FrmStaff_sub::leaveCheck(QWidget *box)
{
    auto *text = qobject_cast<HCText *>(box);
    // Non-text widgets and empty boxes pass here; emptiness is left to the required-field rules.
    if (!text || text->Text().isEmpty())
        return true;
    if (box == htField[0]) {
        // The code box is not checked in edit mode, because the UPDATE never writes the code. With
        // automatic numbering it is not checked either, because the code is replaced at save.
        if (mode() == 2 || isAuto())
            return true;
        return !refuseTaken(htField[0], QStringLiteral("code"), QStringLiteral("코드"));
    }
    if (box == htField[1]) {
        // The check uses the id as typed. The box is uppercased only after it passes, so
        // SaveRecord's later check uses the uppercase text.
        if (refuseTaken(htField[1], QStringLiteral("loginid"), QStringLiteral("아이디")))
            return false;
        htField[1]->setText(htField[1]->Text().toUpper());
        return true;
    }
    if (box == htField[3]) {
        // This exclusion is passed as a literal SQL fragment rather than a bound value, so the
        // code goes through SqlQuote.
        const QString others =
            mode() == 2 ? QStringLiteral("code <> '") + SqlQuote(m_editCode) + QStringLiteral("'")
                        : QString();
        return !refuseTakenName(htField[3], QStringLiteral("local_user"), QStringLiteral("name"),
                                QStringLiteral("성명"), others);
    }
    if (box == htField[6]) {
        const QString serial = htField[6]->Text();
        // An invalid number is cleared and keeps focus, so the box cannot be left holding it.
        if (!IDNo_Check(serial)) {
            MsgInfo(QStringLiteral("유효한 주민등록 번호가 아닙니다."));
            htField[6]->clear();
            SafeSetFocus(htField[6]);
            return false;
        }
        // Thirteen characters become the first six, a hyphen and the last seven.
        if (serial.size() == 13)
            htField[6]->setText(serial.left(6).trimmed() + QLatin1Char('-') +
                                serial.right(7).trimmed());
        return true;
    }
    return true;
}

RegisterDialog::SaveOutcome FrmStaff_sub::SaveRecord()
{
    // Hashing takes a noticeable while: it is done before the write lock is
    // taken, so other workstations are not kept waiting for it.
    const QString password = htField[2]->Text();
    // In edit mode an empty password gives no hash, and the UPDATE leaves loginpwd as stored. A
    // new user with an empty password still gets HashPassword("") stored.
    const QString hashed = password.isEmpty() && mode() == 2 ? QString() : HashPassword(password);
    TransGuard guard;
    // If the lock cannot be taken, the save stops before anything is checked or written.
    if (!guard.ok())
        return SaveOutcome::Stopped;
    // What the boxes checked when they were left is checked again under the
    // lock: another workstation may have taken the code or the login id since.
    if (mode() == 1 && !isAuto() &&
        refuseTaken(htField[0], QStringLiteral("code"), QStringLiteral("코드"))) {
        // The save stops, but the cleared code box is refilled with the next free code, so saving
        // again can succeed.
        const Read<QString> free =
            NextCode(QStringLiteral("local_user"), QStringLiteral("code"), 2, QString());
        if (free.ok())
            htField[0]->setText(free.value());
        return SaveOutcome::Stopped;
    }
    // The login id is checked again in both modes, since an edit can change it.
    if (refuseTaken(htField[1], QStringLiteral("loginid"), QStringLiteral("아이디")))
        return SaveOutcome::Stopped;
    long n;
    if (mode() == 1) {
        if (isAuto()) {
            const Read<QString> code = NextCode(QStringLiteral("local_user"),
                                                QStringLiteral("code"), 2, htField[0]->Text());
            // No code (unread, or none left): its box has said why, and a row
            // without a code could never be edited or deleted.
            if (code.failed())
                return SaveOutcome::Stopped;
            htField[0]->setText(code.value());
        }
        // ocode is the office combo's second value, converted through double to an integer.
        n = ExecSQLBind(
            QStringLiteral("INSERT INTO local_user (code, loginid, loginpwd, name, ocode, telno, "
                           "hpno, serial, zipcode, addr1, addr2, bigo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {boundText(htField[0]->Text()), boundText(htField[1]->Text()), hashed,
             boundText(htField[3]->Text()), qint64(cmbOffice->Text2().toDouble()),
             boundText(htField[4]->Text()), boundText(htField[5]->Text()),
             boundText(htField[6]->Text()), boundText(htField[7]->Text()),
             boundText(htField[8]->Text()), boundText(htField[9]->Text()),
             boundText(htField[10]->Text())});
    } else {
        // The UPDATE never sets code or ocode, so the key and the office stay as loaded.
        QString sql = QStringLiteral("UPDATE local_user SET loginid = ?, name = ?, telno = ?, "
                                     "hpno = ?, serial = ?, zipcode = ?, addr1 = ?, addr2 = ?, "
                                     "bigo = ?");
        QVariantList values{boundText(htField[1]->Text()), boundText(htField[3]->Text()),
                            boundText(htField[4]->Text()), boundText(htField[5]->Text()),
                            boundText(htField[6]->Text()), boundText(htField[7]->Text()),
                            boundText(htField[8]->Text()), boundText(htField[9]->Text()),
                            boundText(htField[10]->Text())};
        // The raw text is tested here. In edit mode an empty password therefore adds no loginpwd
        // column, and the existing hash is kept.
        if (!password.isEmpty()) {
            sql += QStringLiteral(", loginpwd = ?");
            values << hashed;
        }
        sql += QStringLiteral(" WHERE code = ?");
        values << m_editCode;
        n = ExecSQLBind(sql, values);
    }
    // When no row was written, the dialog returns NothingWritten without committing.
    if (n <= 0)
        return SaveOutcome::NothingWritten;
    // A failed commit reports Stopped, even though the statement itself ran.
    if (!guard.commit())
        return SaveOutcome::Stopped;
    return SaveOutcome::Saved;
}

void FrmStaff_sub::HandBackToLookup()
{
    // The lookup gets the name and code from the boxes, the same pair that FrmStaff::SelectRow
    // takes from grid columns 3 and 1.
    SearchResult.SelUserName = htField[3]->Text();
    SearchResult.SelUserCode = htField[0]->Text();
}
