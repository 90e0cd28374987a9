// The register edit dialogs as a user opens them from their list windows:
// beside another workstation that holds the database, and on a record whose
// staff member is gone.
#include "controls/HCCombo.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCStruct.h"
#include "customers/FrmCStruct_sub.h"
#include "customers/FrmCustom.h"
#include "customers/FrmCustom_sub.h"
#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "registers/FrmBank.h"
#include "registers/FrmBank_sub.h"
#include "registers/FrmBStation.h"
#include "registers/FrmBStation_sub.h"
#include "registers/FrmProGas.h"
#include "registers/FrmProGas_Sub.h"
#include "registers/FrmStaff.h"
#include "registers/FrmStaff_sub.h"
#include "TestEnv.h"

#include <optional>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "../customers/CustomerFixture.h"
#include "HeldLock.h"
#include "ListDriver.h"
#include "RegisterTestUtil.h"

namespace
{
// One register opened as a user opens it: its list window on the record of
// the fixture, that row active.
struct Register {
    std::unique_ptr<QWidget> owned; // a list window shown on its own
    QAbstractButton *add = nullptr;
    QAbstractButton *edit = nullptr;
    QString table;
    QString key;   // the record's key column
    QVariant code; // the record's key
    QString staff; // its staff column, empty where it has none
};

// Makes the row of grid that shows text the active one; false when none does.
bool selectRowShowing(SpreadGrid *grid, const QString &text)
{
    for (int r = 1; r <= grid->MaxRows(); ++r)
        for (int c = 1; c <= grid->MaxCols(); ++c)
            if (grid->GetText(c, r) == text) {
                grid->SetActiveCell(1, r);
                return true;
            }
    return false;
}

template <typename List> bool showList(Register &reg, const QString &rowText)
{
    auto *list = new List;
    reg.owned.reset(list);
    if (!showActive(list))
        return false;
    reg.add = list->btnRecAdd;
    reg.edit = list->btnRecEdit;
    return selectRowShowing(list->spList, rowText);
}

// The register of dialog with one record, whose staff member is staffCode.
Register openRegister(const QString &dialog, const QString &staffCode = QStringLiteral("00"))
{
    Register reg;
    if (dialog == QLatin1String("customer")) {
        reg.code = addCustomer(QStringLiteral("000010"), QStringLiteral("가나상회"),
                               QStringLiteral("f_staff = ?"), {staffCode});
        reg.table = QStringLiteral("custom");
        reg.key = QStringLiteral("code");
        reg.staff = QStringLiteral("f_staff");
        if (!runMainMenu(QStringLiteral("mnuCustom")) || !FrmCustom::instance())
            return {};
        FrmCustom *list = FrmCustom::instance();
        reg.add = list->btnRecAdd;
        reg.edit = list->btnRecEdit;
        if (!selectRowShowing(list->spList, QStringLiteral("가나상회")))
            return {};
    } else if (dialog == QLatin1String("building")) {
        ExecSQLBind(QStringLiteral("INSERT INTO struct (sname, dong, struct, iheight, iwidth,"
                                   " f_staff, volume, f_volume, billway, inday) VALUES"
                                   " ('달빛', '1동', 1, 2, 2, ?, 1, 2, 1, '2026-01-01')"),
                    {staffCode});
        reg.code = LastIdentity();
        reg.table = QStringLiteral("struct");
        reg.key = QStringLiteral("code");
        reg.staff = QStringLiteral("f_staff");
        auto *list = new FrmCStruct;
        reg.owned.reset(list);
        if (!showActive(list))
            return {};
        reg.add = list->btnAdd;
        reg.edit = list->btnRecEdit[0];
        if (!selectRowShowing(list->spList[0], QStringLiteral("달빛")))
            return {};
    } else if (dialog == QLatin1String("supplier")) {
        ExecSQLBind(QStringLiteral("INSERT INTO buystation (mcode, company, nickname, f_staff)"
                                   " VALUES ('000010', '대한가스', '대한', ?)"),
                    {staffCode});
        reg.code = LastIdentity();
        reg.table = QStringLiteral("buystation");
        reg.key = QStringLiteral("code");
        reg.staff = QStringLiteral("f_staff");
        if (!showList<FrmBStation>(reg, QStringLiteral("대한가스")))
            return {};
    } else if (dialog == QLatin1String("staff")) {
        ExecSQL(QStringLiteral("INSERT INTO local_user (code, loginid, name, ocode)"
                               " VALUES ('01', 'KIM', '김철수', 1)"));
        reg.code = QStringLiteral("01");
        reg.table = QStringLiteral("local_user");
        reg.key = QStringLiteral("code");
        if (!showList<FrmStaff>(reg, QStringLiteral("김철수")))
            return {};
    } else if (dialog == QLatin1String("bank")) {
        ExecSQL(
            QStringLiteral("INSERT INTO bank (bname, bno, buser) VALUES ('국민', '123', '김')"));
        reg.code = LastIdentity();
        reg.table = QStringLiteral("bank");
        reg.key = QStringLiteral("code");
        if (!showList<FrmBank>(reg, QStringLiteral("국민")))
            return {};
    } else if (dialog == QLatin1String("product")) {
        ExecSQL(
            QStringLiteral("INSERT INTO groups (sgroup, isection, bigo) VALUES ('LPG', 0, '')"));
        const qint64 group = LastIdentity();
        ExecSQLBind(QStringLiteral("INSERT INTO progas (f_group, sname, isize, iea, incost,"
                                   " outcost, staxlist, bigo, gubun) VALUES"
                                   " (?, '프로판', '20', 'KG', 1, 2, 1, '', 0)"),
                    {group});
        reg.code = LastIdentity();
        reg.table = QStringLiteral("progas");
        reg.key = QStringLiteral("code");
        if (!showList<FrmProGas>(reg, QStringLiteral("프로판")))
            return {};
    }
    return reg;
}

// Every column of the record, to see that nothing was stored.
QString recordText(const Register &reg)
{
    Recordset rs;
    const Read<int> rows =
        OpenRecordset(rs,
                      QStringLiteral("SELECT * FROM ") + reg.table + QStringLiteral(" WHERE ") +
                          reg.key + QStringLiteral(" = ?"),
                      {reg.code});
    QStringList fields;
    for (int c = 0; rows.ok() && rows.value() == 1 && c < rs.FieldCount(); ++c)
        fields << rs.value(0, c).toString();
    return fields.join(QLatin1Char('|'));
}

// Runs click while a modal dialog may open; a dialog that is still open after
// a while is closed, so that the test goes on, and reported by stayedOpen.
void clickClosingLeftovers(QAbstractButton *button, bool *stayedOpen)
{
    *stayedOpen = false;
    QObject context;
    QTimer::singleShot(3000, &context, [stayedOpen] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *stayedOpen = true;
            modal->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

const QStringList kDialogs{QStringLiteral("customer"), QStringLiteral("building"),
                           QStringLiteral("supplier"), QStringLiteral("staff"),
                           QStringLiteral("bank"),     QStringLiteral("product")};
} // namespace

class TestRegisterDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editOpenedBesideAHeldLock_data();
    void editOpenedBesideAHeldLock();
    void listsReadAgainAtTheSave_data();
    void listsReadAgainAtTheSave();
    void goneStaffMemberKept_data();
    void goneStaffMemberKept();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestRegisterDialogs::init()
{
    m_env = std::make_unique<TestEnv>();
    addRegulators();
}

void TestRegisterDialogs::cleanup()
{
    closeMainQuietly();
    m_env.reset();
}

void TestRegisterDialogs::editOpenedBesideAHeldLock_data()
{
    QTest::addColumn<QString>("dialog");
    for (const QString &dialog : kDialogs)
        QTest::newRow(qPrintable(dialog)) << dialog;
}

// An edit opened while another workstation holds the database: the record
// cannot be read, which is not a missing record. The user gets the busy
// message alone, the dialog closes by itself and nothing is stored.
void TestRegisterDialogs::editOpenedBesideAHeldLock()
{
    QFETCH(QString, dialog);
    Register reg = openRegister(dialog);
    QVERIFY(reg.edit);
    const QString before = recordText(reg);
    QVERIFY(!before.isEmpty());
    m_env->prompt.clear();
    bool stayedOpen = false;
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        clickClosingLeftovers(reg.edit, &stayedOpen);
        settle();
    }
    QVERIFY(!stayedOpen);
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(recordText(reg), before);
}

void TestRegisterDialogs::listsReadAgainAtTheSave_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("stored"); // what the new record holds of its lists
    // The first staff member; no regulator for an ordinary customer, the
    // first one for a building, which is metered.
    QTest::newRow("customer") << "customer"
                              << "f_staff || '/' || f_volume FROM custom"
                                 " WHERE company = '새이름'|00/1";
    QTest::newRow("building") << "building"
                              << "f_staff || '/' || f_volume FROM struct"
                                 " WHERE sname = '새이름'|00/2";
    QTest::newRow("supplier") << "supplier"
                              << "f_staff FROM buystation"
                                 " WHERE company = '새이름'|00";
    QTest::newRow("staff") << "staff"
                           << "ocode FROM local_user WHERE name = '새이름'|1";
    QTest::newRow("product") << "product"
                             << "g.sgroup FROM progas AS p JOIN groups AS g"
                                " ON g.code = p.f_group"
                                " WHERE p.sname = '새이름'|LPG";
}

// A new record opened while another workstation holds the database: the
// lists the dialog reads cannot be read (the busy message). Once the lock
// has gone the save reads them again and stores the record with what they
// choose, never what the failed read left.
void TestRegisterDialogs::listsReadAgainAtTheSave()
{
    QFETCH(QString, dialog);
    QFETCH(QString, stored);
    Register reg = openRegister(dialog);
    QVERIFY(reg.add);
    std::optional<HeldLock> lock;
    QStringList atOpening;
    QStringList atSave;
    bool ran = false;
    int rowsAtOpening = -1;
    const auto fill = [&](RegisterDialog *dlg, HCCombo *list, HCText *name, HCText *second) {
        ran = true;
        atOpening = m_env->prompt.texts();
        rowsAtOpening = list->ListCount();
        lock.reset();
        m_env->prompt.clear();
        if (second)
            typeInto(second, QStringLiteral("NEW"));
        typeInto(name, QStringLiteral("새이름"));
        QTest::keyClick(name, Qt::Key_F2);
        atSave = m_env->prompt.texts();
        dlg->reject();
    };
    if (dialog == QLatin1String("customer"))
        onDialog<FrmCustom_sub>(this,
                                [&](auto *d) { fill(d, d->cmbStaff, d->htField[1], nullptr); });
    else if (dialog == QLatin1String("building"))
        onDialog<FrmCStruct_sub>(this,
                                 [&](auto *d) { fill(d, d->cmbStaff, d->htField[0], nullptr); });
    else if (dialog == QLatin1String("supplier"))
        onDialog<FrmBStation_sub>(this,
                                  [&](auto *d) { fill(d, d->cmbStaff, d->htField[1], nullptr); });
    else if (dialog == QLatin1String("staff"))
        onDialog<FrmStaff_sub>(
            this, [&](auto *d) { fill(d, d->cmbOffice, d->htField[3], d->htField[1]); });
    else if (dialog == QLatin1String("product"))
        onDialog<FrmProGas_Sub>(this,
                                [&](auto *d) { fill(d, d->cmbGroup, d->htField[0], nullptr); });
    lock.emplace(m_env->dbFile());
    QVERIFY(lock->held());
    m_env->prompt.clear();
    QTest::mouseClick(reg.add, Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(atOpening, QStringList{BusyDatabaseText()});
    QCOMPARE(rowsAtOpening, 0); // what the failed read left
    QVERIFY2(atSave.isEmpty(), qPrintable(atSave.join(QLatin1Char('/'))));
    const QStringList parts = stored.split(QLatin1Char('|'));
    QCOMPARE(GetValue(QStringLiteral("SELECT ") + parts[0]).value().toString(), parts[1]);
}

void TestRegisterDialogs::goneStaffMemberKept_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("choose"); // the clerk chooses the first staff member
    for (const char *dialog : {"customer", "building", "supplier"}) {
        QTest::addRow("%s, unchanged", dialog) << QString::fromLatin1(dialog) << false;
        QTest::addRow("%s, chosen", dialog) << QString::fromLatin1(dialog) << true;
    }
}

// A record whose staff member is gone (code '02', no such row): the dialog
// shows no one as its staff member, an unchanged save keeps '02', and only a
// staff member the clerk chooses replaces it.
void TestRegisterDialogs::goneStaffMemberKept()
{
    QFETCH(QString, dialog);
    QFETCH(bool, choose);
    Register reg = openRegister(dialog, QStringLiteral("02"));
    QVERIFY(reg.edit);
    QString shown = QStringLiteral("?");
    bool ran = false;
    const auto edit = [&](RegisterDialog *dlg, HCCombo *staff, QWidget *box) {
        ran = true;
        shown = staff->Text();
        if (choose)
            staff->setListIndex(0);
        QTest::keyClick(box, Qt::Key_F2);
        dlg->reject();
    };
    if (dialog == QLatin1String("customer"))
        onDialog<FrmCustom_sub>(this, [&](auto *d) { edit(d, d->cmbStaff, d->htField[19]); });
    else if (dialog == QLatin1String("building"))
        onDialog<FrmCStruct_sub>(this, [&](auto *d) { edit(d, d->cmbStaff, d->htField[10]); });
    else
        onDialog<FrmBStation_sub>(this, [&](auto *d) { edit(d, d->cmbStaff, d->htField[19]); });
    // The building's save asks whether its flats take the same values.
    m_env->prompt.answers.enqueue(vbYes);
    m_env->prompt.clear();
    QTest::mouseClick(reg.edit, Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(shown, QString());
    QCOMPARE(GetValue(QStringLiteral("SELECT ") + reg.staff + QStringLiteral(" FROM ") + reg.table +
                          QStringLiteral(" WHERE code = ?"),
                      {reg.code})
                 .value()
                 .toString(),
             choose ? QStringLiteral("00") : QStringLiteral("02"));
}

QTEST_MAIN(TestRegisterDialogs)
#include "tst_registerdialogs.moc"
