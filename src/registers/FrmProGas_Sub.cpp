/*
 * Edits one product of progas: mode 1 inserts a new product, and mode 2 loads the product with the
 * given code and updates it. The section chosen by the two kind buttons (m_section, 0 gas or 1
 * facility/material) drives the caption, the group list read by the callback given to addList, the
 * name check in leaveCheck and the gubun written on insert. SetFormMode is the entry point before
 * showing: it sets the section, refills the groups through kindSwitch, sets the mode on the base
 * and, for an edit, locks the kind and calls loadForEdit, whose row comes from DispRec. SaveRecord
 * builds one value list shared by insert and update, and HandBackToLookup passes the saved product
 * to the picker through SearchResult.
 */
#include "registers/FrmProGas_Sub.h"

#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/Recordset.h"
#include "frames/RegisterWidgets.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

FrmProGas_Sub::FrmProGas_Sub(QWidget *parent)
    : RegisterDialog(QStringLiteral("FrmProGas_Sub"), parent)
{
    setWindowTitle(QStringLiteral("가스등록"));
    setFixedSize(TwipsToPixelsX(8655), TwipsRect(0, 0, 0, 2850).height());

    labelPanel(QStringLiteral(" 그      룹"), this, 270, 135);
    cmbGroup = new HCCombo(this);
    cmbGroup->setObjectName(QStringLiteral("cmbGroup"));
    cmbGroup->setGeometry(TwipsRect(1845, 135, 2400, 330));
    labelPanel(QStringLiteral(" 구      분"), this, 4500, 135);
    optKind[0] = new QRadioButton(QStringLiteral("가스"), this);
    optKind[1] = new QRadioButton(QStringLiteral("시설/자재"), this);
    for (int i = 0; i < 2; ++i) {
        optKind[i]->setObjectName(QStringLiteral("optKind_%1").arg(i));
        optKind[i]->setGeometry(TwipsRect(6075 + i * 1000, 150, i ? 1300 : 900, 300));
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { kindSwitch(i); });
    }
    labelPanel(QStringLiteral("*상 품 명"), this, 270, 540);
    htField[0] = textBox(QStringLiteral("htField_0"), this, 1845, 540, 2400, 25);
    labelPanel(QStringLiteral(" 부 가 세"), this, 4500, 540);
    cmbTax = new HCCombo(this);
    cmbTax->setObjectName(QStringLiteral("cmbTax"));
    cmbTax->setGeometry(TwipsRect(6075, 540, 2400, 330));
    labelPanel(QStringLiteral(" 용량/규격"), this, 270, 945);
    htField[1] = textBox(QStringLiteral("htField_1"), this, 1845, 945, 2400, 5);
    labelPanel(QStringLiteral(" 단      위"), this, 4500, 945);
    htField[2] = textBox(QStringLiteral("htField_2"), this, 6075, 945, 2400, 5);
    labelPanel(QStringLiteral(" 매 입 가"), this, 270, 1350);
    htField[3] = textBox(QStringLiteral("htField_3"), this, 1845, 1350, 2400, 0);
    labelPanel(QStringLiteral(" 매 출 가"), this, 4500, 1350);
    htField[4] = textBox(QStringLiteral("htField_4"), this, 6075, 1350, 2400, 0);
    for (int i : {3, 4})
        addAmountBox(htField[i]);
    labelPanel(QStringLiteral(" 메      모"), this, 270, 1755);
    htField[5] = textBox(QStringLiteral("htField_5"), this, 1845, 1755, 6630, 50);
    for (int i : {0, 5})
        htField[i]->setIMEMode(10);
    dividerLine(this, 180, 2175, 8520);
    addSwitches(270, 2370, 6165, 7335, 2280);
    auto *note = new QLabel(QStringLiteral("『*는 필수입력』"), this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setGeometry(TwipsRect(2300, 2370, 2500, 300));

    tabChain({cmbGroup, optKind[0], optKind[1], htField[0], cmbTax, htField[1], htField[2],
              htField[3], htField[4], htField[5], btnSave, btnClose, chkCun, chkClose});

    // Leaving the name box is watched, and leaveCheck decides whether the name may stand.
    watchLeave(htField[0]);
    // A product belongs to a group: without one it could not be listed.
    addRequired(cmbGroup, QStringLiteral("그룹"));
    addRequired(htField[0], QStringLiteral("상품명"));
    // The groups of the chosen kind, the first one chosen.
    addList(cmbGroup, [this] {
        Recordset rs;
        const Read<int> groups =
            OpenRecordset(rs,
                          QStringLiteral("SELECT sgroup, code FROM groups WHERE code <> 1 AND "
                                         "isection = ? ORDER BY code"),
                          {m_section});
        cmbGroup->Clear();
        // After a failed read the combo stays empty, and the callback returns false.
        for (rs.MoveFirst(); groups.ok() && !rs.Eof(); rs.MoveNext())
            cmbGroup->AddItem(rs.Text(QStringLiteral("sgroup")), -1,
                              rs.Text(QStringLiteral("code")));
        // The first group is chosen, so a new product always starts with a group when the section
        // has any.
        if (cmbGroup->ListCount() > 0)
            cmbGroup->setListIndex(0);
        return groups.ok();
    });
    ClearFields();
    finishSetup();
}

QString FrmProGas_Sub::newCaption() const
{
    // Section 1 gets the facility/material caption; any other value gets the gas caption.
    return m_section == 1 ? QStringLiteral("시설/자재등록 - 『신규등록』")
                          : QStringLiteral("가스등록 - 『신규등록』");
}

QString FrmProGas_Sub::editCaption() const
{
    return m_section == 1 ? QStringLiteral("시설/자재수정 - 『수정』")
                          : QStringLiteral("가스수정 - 『수정』");
}

QWidget *FrmProGas_Sub::firstNameBox() const
{
    return htField[0];
}

void FrmProGas_Sub::SetFormMode(int Mode, RegisterOpener *Frm, qint64 iParam, int iSECTION)
{
    // Example: the list's all-sections value 2 opens the dialog as gas.
    m_section = iSECTION == 1 ? 1 : 0;
    optKind[m_section]->setChecked(true);
    // The kind is set before the base mode, so loadForEdit later fills the fields over the
    // defaults kindSwitch puts in.
    kindSwitch(m_section);
    setFormModeBase(Mode, Frm);
    if (Mode == 2) {
        // An edit keeps the product's section; only a new product may change kind.
        optKind[0]->setEnabled(false);
        optKind[1]->setEnabled(false);
        setRecordCode(iParam);
        loadForEdit();
    }
}

void FrmProGas_Sub::kindSwitch(int kind)
{
    // Switching kind empties every field except the name.
    for (int i = 1; i <= 5; ++i)
        htField[i]->clear();
    // A gas product starts with unit KG.
    if (kind == 0)
        htField[2]->setText(QStringLiteral("KG"));
    else if (htField[0]->Text() == QStringLiteral("LPG"))
        htField[0]->clear();
    m_section = kind;
    readList(cmbGroup);
    // A gas product takes its first group's name as the starting product name.
    if (kind == 0 && cmbGroup->ListCount() > 0)
        htField[0]->setText(cmbGroup->Text());
    if (mode() == 1)
        setWindowTitle(newCaption());
}

Read<bool> FrmProGas_Sub::DispRec()
{
    Recordset rs;
    const QString sql = QStringLiteral(
        "SELECT p.sname, p.isize, p.iea, p.incost, p.outcost, p.staxlist, p.bigo, p.code, "
        "p.f_group FROM progas AS p JOIN groups AS g ON p.f_group = g.code WHERE p.code = ?");
    const Read<int> rows = OpenRecordset(rs, sql, {recordCode()});
    // A failed read and a missing product are kept apart: ReadFailed for the first, false for the
    // second.
    if (rows.failed())
        return ReadFailed;
    if (rows.value() == 0)
        return false;
    htField[0]->setText(rs.Text(QStringLiteral("sname")));
    htField[1]->setText(rs.Text(QStringLiteral("isize")));
    htField[2]->setText(rs.Text(QStringLiteral("iea")));
    htField[3]->setText(rs.Text(QStringLiteral("incost")));
    htField[4]->setText(rs.Text(QStringLiteral("outcost")));
    htField[5]->setText(rs.Text(QStringLiteral("bigo")));
    // Stored tax flag 0 picks the exempt entry at index 0; any other value picks the taxed entry
    // at index 1, the order ClearFields builds.
    cmbTax->setListIndex(rs.Fields(QStringLiteral("staxlist")).toInt() == 0 ? 0 : 1);
    // The group combo is set to the entry whose code matches the product's f_group.
    showCode(cmbGroup, rs.Text(QStringLiteral("f_group")));
    return true;
}

void FrmProGas_Sub::ClearFields()
{
    for (HCText *box : htField)
        box->clear();
    cmbTax->Clear();
    cmbTax->AddItem(QStringLiteral("면세"), -1, QStringLiteral("0"));
    cmbTax->AddItem(QStringLiteral("과세"), -1, QStringLiteral("1"));
    // The tax combo is rebuilt on every clear and defaults to taxed.
    cmbTax->setListIndex(1);
}

bool FrmProGas_Sub::leaveCheck(QWidget *box)
{
    // Gas products may share a name and differ by size; facility and material
    // names are checked.
    if (box != htField[0] || htField[0]->Text().isEmpty() || m_section != 1)
        return true;
    // The leave is allowed when refuseTakenName does not refuse the name.
    return !refuseTakenName(htField[0], QStringLiteral("progas"), QStringLiteral("sname"),
                            QStringLiteral("품명"));
}

RegisterDialog::SaveOutcome FrmProGas_Sub::SaveRecord()
{
    // Without a group the product would belong nowhere.
    if (cmbGroup->ListIndex() < 0)
        return SaveOutcome::NothingWritten;
    const QVariantList values = {
        qint64(cmbGroup->Text2().toDouble()), boundText(htField[0]->Text()),
        boundText(htField[1]->Text()),        boundText(htField[2]->Text()),
        htField[3]->Text().toDouble(),        htField[4]->Text().toDouble(),
        qMax(0, cmbTax->ListIndex()),         boundText(htField[5]->Text())};
    TransGuard guard;
    if (!guard.ok())
        return SaveOutcome::Stopped;
    // The insert adds m_section as gubun; since it is only 0 or 1 here, new products always pass
    // the list's gubun <> 2 filter and its section filter.
    return writeRecord(guard,
                       QStringLiteral("INSERT INTO progas (f_group, sname, isize, iea, incost, "
                                      "outcost, staxlist, bigo, gubun) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       values + QVariantList{m_section},
                       QStringLiteral("UPDATE progas SET f_group = ?, sname = ?, isize = ?, "
                                      "iea = ?, incost = ?, outcost = ?, staxlist = ?, bigo = ? "
                                      "WHERE code = ?"),
                       values);
}

void FrmProGas_Sub::HandBackToLookup()
{
    // The picker gets the name and size joined by a space, as SelectRow on the list does.
    SearchResult.SelProdName = htField[0]->Text() + QLatin1Char(' ') + htField[1]->Text();
    SearchResult.SelProdUnit = htField[2]->Text();
    // m_lookupSale chooses the sale price, otherwise the purchase price.
    SearchResult.SelProdPrice = (m_lookupSale ? htField[4] : htField[3])->Text().toDouble();
    SearchResult.SelProdCode = recordCode();
    SearchResult.SelProdGubun = optKind[1]->isChecked() ? 1 : 0;
    SearchResult.SelProdTax = qMax(0, cmbTax->ListIndex());
}
