/*
 * Runs the dialog that adds or edits one row of bank. The constructor builds three labelled boxes
 * for name, account number and user, marks the name required and watched on leave, clears them and
 * calls finishSetup. DispRec loads the row of recordCode(), leaveCheck refuses a duplicate name,
 * SaveRecord writes the three boxes in a transaction, and HandBackToLookup passes them on when the
 * opener is FrmTGiro.
 */
#include "registers/FrmBank_sub.h"

#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/Twips.h"

#include <QLabel>

FrmBank_sub::FrmBank_sub(QWidget *parent) : RegisterDialog(QStringLiteral("FrmBank_sub"), parent)
{
    setWindowTitle(QStringLiteral("은행 추가"));
    setFixedSize(TwipsToPixelsX(4800), TwipsRect(0, 0, 0, 1920).height());

    struct Field {
        int label;
        const char *caption;
        int top;
        int limit;
    };
    // Each entry gives the number used in the label's object name, the caption, the top in twips
    // and the character limit; box i takes entry i, so box 0 is the name with a limit of 10.
    static const Field fields[] = {
        {0, "*은 행 명", 135, 10}, {3, " 계좌번호", 540, 24}, {7, " 사 용 자", 945, 24}};
    for (int i = 0; i < 3; ++i) {
        QLabel *label = labelPanel(QString::fromUtf8(fields[i].caption), this, 270, fields[i].top);
        label->setObjectName(QStringLiteral("pnlLabel_%1").arg(fields[i].label));
        htField[i] = textBox(QStringLiteral("htField_%1").arg(i), this, 1845, fields[i].top, 2715,
                             fields[i].limit);
        htField[i]->setIMEMode(10);
    }
    // Only the name box is watched, which is the single box leaveCheck tests.
    watchLeave(htField[0]);
    dividerLine(this, 180, 1350, 4635);
    addSwitches(315, 1500, 2250, 3420, 1440);
    addRequired(htField[0], QStringLiteral("은행명"));
    ClearFields();
    finishSetup();
}

void FrmBank_sub::SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam)
{
    openForCode(Mode, Frm, iParam);
}

QWidget *FrmBank_sub::firstNameBox() const
{
    return htField[0];
}

// Returns ReadFailed on query failure, false when no bank has that code, and true after filling
// all three boxes.
Read<bool> FrmBank_sub::DispRec()
{
    Recordset rs;
    const Read<int> rows = OpenRecordset(
        rs, QStringLiteral("SELECT bname, bno, buser FROM bank WHERE code = ?"), {recordCode()});
    if (rows.failed())
        return ReadFailed;
    if (rows.value() == 0)
        return false;
    htField[0]->setText(rs.Text(QStringLiteral("bname")));
    htField[1]->setText(rs.Text(QStringLiteral("bno")));
    htField[2]->setText(rs.Text(QStringLiteral("buser")));
    return true;
}

void FrmBank_sub::ClearFields()
{
    for (HCText *box : htField)
        box->clear();
}

bool FrmBank_sub::leaveCheck(QWidget *box)
{
    // Other boxes and an empty name pass without a check.
    if (box != htField[0] || htField[0]->Text().isEmpty())
        return true;
    // A new dialog compares with every bank, also the one it saved last.
    return !refuseTakenName(htField[0], QStringLiteral("bank"), QStringLiteral("bname"),
                            QStringLiteral("은행명"));
}

RegisterDialog::SaveOutcome FrmBank_sub::SaveRecord()
{
    // Values are gathered before the transaction starts, and the same list feeds both the insert
    // and the update.
    const QVariantList values = {boundText(htField[0]->Text()), boundText(htField[1]->Text()),
                                 boundText(htField[2]->Text())};
    TransGuard guard;
    if (!guard.ok())
        return SaveOutcome::Stopped;
    return writeRecord(
        guard, QStringLiteral("INSERT INTO bank (bname, bno, buser) VALUES (?, ?, ?)"), values,
        QStringLiteral("UPDATE bank SET bname = ?, bno = ?, buser = ? WHERE code = ?"), values);
}

bool FrmBank_sub::isLookupOpener(const QString &name) const
{
    // Only the window named FrmTGiro counts as a lookup opener for this dialog.
    return name == QStringLiteral("FrmTGiro");
}

void FrmBank_sub::HandBackToLookup()
{
    SearchResult.SelBankName = htField[0]->Text();
    SearchResult.SelBankNo = htField[1]->Text();
    SearchResult.SelBankUser = htField[2]->Text();
}
