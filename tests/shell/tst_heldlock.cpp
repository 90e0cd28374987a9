// The list windows beside another workstation that holds the database past
// the busy timeout: a refresh says so with the one busy message, and the
// window keeps what it showed, never a "no results" notice nor figures
// worked out from a read that failed. The lock goes while the box is open,
// so a window that read on after the failure would show it.
#include "../registers/RegisterTestUtil.h"
#include "../trade/TradeFixture.h"

#include "controls/HCCombo.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "customers/FrmCustom.h"
#include "customers/FrmCustom_sub.h"
#include "data/modMDB_Func.h"
#include "data/modOptions.h"
#include "invoices/FrmTax.h"
#include "metered/FrmTradeVList.h"
#include "metered/FrmTVOption.h"
#include "metered/FrmVInCost.h"
#include "office/frmCashbook.h"
#include "registers/FrmBank_sub.h"
#include "registers/FrmBStation_sub.h"
#include "registers/FrmGroup.h"
#include "registers/FrmProGas.h"
#include "registers/FrmProGas_Sub.h"
#include "registers/FrmStaff_sub.h"
#include "reports/FrmListUnCost.h"
#include "reports/FrmSaleList.h"
#include "shell/FrmOptions.h"
#include "TestEnv.h"

#include <optional>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "HeldLock.h"
#include "HeldSaves.h"
#include "ListDriver.h"
#include "ModalDriver.h"
#include "Typing.h"

namespace
{
// Every cell of a grid, headings included.
QStringList shown(SpreadGrid *grid)
{
    QStringList cells;
    for (int r = 0; r <= grid->MaxRows(); ++r)
        for (int c = 1; c <= grid->MaxCols(); ++c)
            cells << grid->GetText(c, r);
    return cells;
}

// A window opened as a user opens it, with its grid and its refresh.
struct Opened {
    SpreadGrid *grid = nullptr;
    QAbstractButton *refresh = nullptr;
    std::unique_ptr<QWidget> owned; // a list shown outside the main window
};

Opened openWindow(const QString &window)
{
    Opened o;
    if (window == QLatin1String("trade")) {
        FrmTrade *w = openTradeWindow(1, false);
        if (w) {
            o.grid = w->spList;
            o.refresh = w->btnQuery;
        }
    } else if (window == QLatin1String("customers")) {
        if (runMainMenu(QStringLiteral("mnuCustom")) && FrmCustom::instance()) {
            o.grid = FrmCustom::instance()->spList;
            o.refresh = FrmCustom::instance()->btnQuery;
        }
    } else if (window == QLatin1String("products")) {
        auto *w = new FrmProGas;
        o.owned.reset(w);
        if (showActive(w)) {
            o.grid = w->spList;
            o.refresh = w->btnQuery;
        }
    } else if (window == QLatin1String("sales")) {
        if (runMainMenu(QStringLiteral("mnuSaleList")) && FrmSaleList::instance()) {
            FrmSaleList *w = FrmSaleList::instance();
            w->htDate->setText1(QStringLiteral("2026-12-01"));
            w->htDate->setText2(QStringLiteral("2026-12-31"));
            o.grid = w->spList;
            o.refresh = w->btnQuery;
        }
    } else if (window == QLatin1String("unpaid")) {
        if (runMainMenu(QStringLiteral("mnuListUnCost")) && FrmListUnCost::instance()) {
            o.grid = FrmListUnCost::instance()->spList;
            o.refresh = FrmListUnCost::instance()->btnQuery;
        }
    } else if (window.startsWith(QLatin1String("collections"))) {
        if (runMainMenu(QStringLiteral("mnuVInCost")) && FrmVInCost::exists()) {
            const int list = window.endsWith(QLatin1String("paid")) ? 1 : 0;
            o.grid = FrmVInCost::instance()->spList[list];
            o.refresh = FrmVInCost::instance()->btnQuery[list];
        }
    } else if (window == QLatin1String("metered report")) {
        if (runMainMenu(QStringLiteral("mnuTradeVList")) && FrmTradeVList::exists()) {
            // From November, so that the report holds a bill and a collection.
            FrmTradeVList::instance()->btnDate[0]->setText(QStringLiteral("2026-11"));
            o.grid = FrmTradeVList::instance()->spList;
            o.refresh = FrmTradeVList::instance()->btnQuery;
        }
    } else if (window == QLatin1String("tax")) {
        if (runMainMenu(QStringLiteral("mnuTax")) && FrmTax::instance()) {
            FrmTax *w = FrmTax::instance();
            w->htDate->setText1(QStringLiteral("2026-12-01"));
            w->htDate->setText2(QStringLiteral("2026-12-31"));
            typeOver(w->htData, QStringLiteral("가스마트"));
            QTest::keyClick(w->htData, Qt::Key_Return);
            o.grid = w->spList;
            o.refresh = w->btnQuery;
        }
    } else if (window == QLatin1String("cashbook")) {
        if (runMainMenu(QStringLiteral("mnuCashbook")) && QTest::qWaitFor([] {
                return frmCashbook::instance() && frmCashbook::instance()->spList->MaxRows() >= 2;
            })) {
            o.grid = frmCashbook::instance()->spList;
            o.refresh = frmCashbook::instance()->btnView;
        }
    }
    return o;
}

// A register dialog in new mode with the name box its duplicate check
// guards, everything else it needs typed already.
struct NameCheck {
    std::unique_ptr<QDialog> dialog;
    HCText *name = nullptr;
    QString table;  // where a saved record goes
    QString column; // its name
};

NameCheck openNameCheck(const QString &dialog)
{
    NameCheck n;
    if (dialog == QLatin1String("customer")) {
        auto *d = new FrmCustom_sub;
        d->SetFormMode(1, nullptr, 0, 0);
        n = {std::unique_ptr<QDialog>(d), d->htField[1], QStringLiteral("custom"),
             QStringLiteral("company")};
    } else if (dialog == QLatin1String("supplier")) {
        auto *d = new FrmBStation_sub;
        d->SetFormMode(1, nullptr, 0);
        n = {std::unique_ptr<QDialog>(d), d->htField[1], QStringLiteral("buystation"),
             QStringLiteral("company")};
    } else if (dialog == QLatin1String("product")) {
        auto *d = new FrmProGas_Sub;
        d->SetFormMode(1, nullptr, 0, 1);
        n = {std::unique_ptr<QDialog>(d), d->htField[0], QStringLiteral("progas"),
             QStringLiteral("sname")};
    } else if (dialog == QLatin1String("staff")) {
        auto *d = new FrmStaff_sub;
        d->SetFormMode(1, nullptr, QString());
        n = {std::unique_ptr<QDialog>(d), d->htField[3], QStringLiteral("local_user"),
             QStringLiteral("name")};
    } else if (dialog == QLatin1String("bank")) {
        auto *d = new FrmBank_sub;
        d->SetFormMode(1, nullptr, 0);
        n = {std::unique_ptr<QDialog>(d), d->htField[0], QStringLiteral("bank"),
             QStringLiteral("bname")};
    }
    if (!n.dialog || !showActive(n.dialog.get()))
        return {};
    if (auto *staff = qobject_cast<FrmStaff_sub *>(n.dialog.get()))
        typeInto(staff->htField[1], QStringLiteral("PARK"));
    return n;
}
} // namespace

class TestHeldLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refreshBesideAHeldLock_data();
    void refreshBesideAHeldLock();
    void openingBesideAHeldLock_data();
    void openingBesideAHeldLock();
    void tradeDeleteBesideAHeldLock();
    void nameCheckBesideAHeldLock_data();
    void nameCheckBesideAHeldLock();
    void groupNameBesideAHeldLock();
    void codeCompletionBesideAHeldLock_data();
    void codeCompletionBesideAHeldLock();
    void settingsSaveBesideAHeldLock_data();
    void settingsSaveBesideAHeldLock();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestHeldLock::init()
{
    m_env = std::make_unique<TestEnv>();
    loadTradeFixture(*m_env, kHeldRows);
    installFakeLookups();
}

void TestHeldLock::cleanup()
{
    closeMainQuietly();
    closeTradeWindow();
    removeFakeLookups();
    m_env.reset();
}

void TestHeldLock::refreshBesideAHeldLock_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("listed"); // texts the list shows before
    QTest::newRow("trade day list") << "trade" << QStringList{QStringLiteral("가스마트")};
    QTest::newRow("customer list") << "customers" << QStringList{QStringLiteral("가스마트")};
    QTest::newRow("product list") << "products" << QStringList{QStringLiteral("LPG")};
    QTest::newRow("기간판매현황") << "sales" << QStringList{QStringLiteral("[합 계]")};
    QTest::newRow("고객미수") << "unpaid"
                              << QStringList{QStringLiteral("체적상회"), QStringLiteral("[합 계]")};
    QTest::newRow("체적수금관리, balances")
        << "collections" << QStringList{QStringLiteral("체적상회"), QStringLiteral("50000")};
    QTest::newRow("체적수금관리, collections")
        << "collections paid" << QStringList{QStringLiteral("체적상회")};
    QTest::newRow("체적현황") << "metered report"
                              << QStringList{QStringLiteral("체적상회"), QStringLiteral("80000"),
                                             QStringLiteral("30000")};
    QTest::newRow("tax-invoice work list") << "tax" << QStringList{QStringLiteral("[합 계]")};
    // The balances run on from the 70,000 carried into December.
    QTest::newRow("cash book") << "cashbook"
                               << QStringList{QStringLiteral("70000"), QStringLiteral("80000"),
                                              QStringLiteral("77000")};
}

void TestHeldLock::refreshBesideAHeldLock()
{
    QFETCH(QString, window);
    QFETCH(QStringList, listed);
    Opened o = openWindow(window);
    QVERIFY(o.grid);
    QTest::mouseClick(o.refresh, Qt::LeftButton);
    settle();
    const QStringList before = shown(o.grid);
    for (const QString &text : listed)
        QVERIFY2(before.contains(text), qPrintable(before.join(QLatin1Char('|'))));
    m_env->prompt.clear();

    HeldLock lock(m_env->dbFile());
    QVERIFY(lock.held());
    m_env->prompt.onMessage = [&](const PromptRequest &) { lock.release(); };
    QTest::mouseClick(o.refresh, Qt::LeftButton);
    settle();
    m_env->prompt.onMessage = nullptr;
    QCOMPARE(shown(o.grid), before);
    QVERIFY(!m_env->prompt.notices.contains(QStringLiteral("검색된 결과가 없습니다.")));
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});

    // Once the other workstation is done, the same refresh reads as before.
    m_env->prompt.clear();
    QTest::mouseClick(o.refresh, Qt::LeftButton);
    settle();
    QVERIFY(m_env->prompt.shown.isEmpty());
    QCOMPARE(shown(o.grid), before);
}

// A window opened while the lock is held runs several reads, each of which
// fails: the user is told once, and no "no results" notice follows.
void TestHeldLock::openingBesideAHeldLock_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("customer list") << "mnuCustom";
    QTest::newRow("기간판매현황") << "mnuSaleList";
    QTest::newRow("고객미수") << "mnuListUnCost";
    QTest::newRow("체적수금관리") << "mnuVInCost";
    QTest::newRow("cash book") << "mnuCashbook";
}

void TestHeldLock::openingBesideAHeldLock()
{
    QFETCH(QString, menu);
    QVERIFY(showMainActive());
    settle();
    m_env->prompt.clear();

    HeldLock lock(m_env->dbFile());
    QVERIFY(lock.held());
    QVERIFY(runMainMenu(menu));
    settle();
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QVERIFY(!m_env->prompt.notices.contains(QStringLiteral("검색된 결과가 없습니다.")));
}

// A sale row's delete first reads whether the row is on an invoice: when that
// read meets the lock the user gets the busy message alone, no question, and
// the row stays.
void TestHeldLock::tradeDeleteBesideAHeldLock()
{
    FrmTrade *w = openTradeWindow(1, false);
    QVERIFY(w);
    const int row = rowOf(w, 102);
    QVERIFY(row > 0);
    w->spList->SetActiveCell(3, row);
    m_env->prompt.clear();
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        QTest::mouseClick(w->btnRecDel, Qt::LeftButton);
        settle();
    }
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(CountRows(QStringLiteral("sale"), QStringLiteral("code = 102")).value(), 1L);
}

void TestHeldLock::nameCheckBesideAHeldLock_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("f2InTheBox"); // saved from the name box, else left with Tab
    for (const char *dialog : {"customer", "supplier", "product", "staff", "bank"}) {
        QTest::addRow("%s, left", dialog) << QString::fromLatin1(dialog) << false;
        QTest::addRow("%s, F2 in the box", dialog) << QString::fromLatin1(dialog) << true;
    }
}

// A name typed while another workstation holds the database: its duplicate
// check cannot run. The name stays as typed (no required-field message
// after it), the save is refused with the busy message alone while the
// check still cannot run, and once the lock has gone the same save checks
// the name and stores it.
void TestHeldLock::nameCheckBesideAHeldLock()
{
    QFETCH(QString, dialog);
    QFETCH(bool, f2InTheBox);
    NameCheck n = openNameCheck(dialog);
    QVERIFY(n.name);
    const QString typed = QStringLiteral("새상호");
    auto stored = [&] {
        return CountRows(n.table, n.column + QStringLiteral(" = ?"), {typed}).value();
    };
    m_env->prompt.clear();
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        typeOver(n.name, typed);
        QTest::keyClick(n.name, f2InTheBox ? Qt::Key_F2 : Qt::Key_Tab);
        settle();
        QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
        QCOMPARE(n.name->Text(), typed);

        // Saved again, from where the focus is, while the lock is still held.
        m_env->prompt.clear();
        // (It may be in the open list of a drop-down box the Tab went to.)
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused == n.name, f2InTheBox);
        QTest::keyClick(focused, Qt::Key_F2);
        settle();
        QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
        QCOMPARE(n.name->Text(), typed);
    }
    QCOMPARE(stored(), 0L);

    m_env->prompt.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    settle();
    QCOMPARE(m_env->prompt.texts(), QStringList());
    QCOMPARE(stored(), 1L);
}

// The group entry row: a name whose check cannot run stays in its cell,
// unsaved, and is saved once the lock has gone and the row is left again.
void TestHeldLock::groupNameBesideAHeldLock()
{
    FrmGroup w;
    QVERIFY(showActive(&w));
    settle();
    const int entry = w.spList->MaxRows();
    m_env->prompt.clear();
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        w.spList->SetActiveCell(1, entry);
        typeText(w.spList->focusWidget() ? w.spList->focusWidget() : w.spList,
                 QStringLiteral("부탄"));
        QTest::keyClick(w.spList->focusWidget() ? w.spList->focusWidget() : w.spList,
                        Qt::Key_Return);
        settle();
    }
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(w.spList->GetText(1, entry), QStringLiteral("부탄"));
    QCOMPARE(CountRows(QStringLiteral("groups"), QStringLiteral("sgroup = '부탄'")).value(), 0L);

    // Once the lock has gone, Enter on the name as it stands checks and
    // saves it.
    m_env->prompt.clear();
    w.spList->SetActiveCell(1, entry);
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    QCOMPARE(m_env->prompt.texts(), QStringList());
    QCOMPARE(CountRows(QStringLiteral("groups"), QStringLiteral("sgroup = '부탄'")).value(), 1L);
    QCOMPARE(w.spList->MaxRows(), entry + 1);
}

void TestHeldLock::codeCompletionBesideAHeldLock_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("customer") << "customer";
    QTest::newRow("supplier") << "supplier";
}

// The completion of a short management code reads the next free code: when
// that read meets the lock the typed prefix stays.
void TestHeldLock::codeCompletionBesideAHeldLock()
{
    QFETCH(QString, dialog);
    NameCheck n = openNameCheck(dialog);
    QVERIFY(n.dialog);
    auto *frame = static_cast<RegisterDialog *>(n.dialog.get());
    frame->chkAuto->click();
    HCText *code = dialog == QLatin1String("customer")
                       ? static_cast<FrmCustom_sub *>(frame)->htField[0]
                       : static_cast<FrmBStation_sub *>(frame)->htField[0];
    m_env->prompt.clear();
    m_env->prompt.answers.enqueue(vbYes);
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        typeInto(code, QStringLiteral("C0"));
        settle();
    }
    QCOMPARE(m_env->prompt.texts(),
             (QStringList{QStringLiteral("코드는 6자리를 사용하길 권장합니다. 나머지를 자동으로 "
                                         "채울까요?"),
                          BusyDatabaseText()}));
    QCOMPARE(code->Text(), QStringLiteral("C0"));
}

void TestHeldLock::settingsSaveBesideAHeldLock_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("체적 환경설정") << "metered";
    QTest::newRow("program options") << "options";
}

// A settings dialog saved while another workstation holds the database: the
// busy message once, never "saved", no option stored and the dialog still
// open for another try, also when the lock goes while the box is open.
// Once it has gone the same save stores every option it changed.
void TestHeldLock::settingsSaveBesideAHeldLock()
{
    QFETCH(QString, dialog);
    std::unique_ptr<QDialog> d;
    QAbstractButton *save = nullptr;
    QStringList expected;
    if (dialog == QLatin1String("metered")) {
        auto *w = new FrmTVOption;
        d.reset(w);
        QVERIFY(showActive(w));
        w->htDRate->setText(QStringLiteral("2.5"));
        w->optMath[2]->click();
        w->optEndGiro[1]->click();
        w->htGiroEnd->setText(QStringLiteral("15"));
        save = w->btnSave;
        expected = QStringList{QStringLiteral("납부마감선택=1"), QStringLiteral("납부마감일=15"),
                               QStringLiteral("연체료=2.5"), QStringLiteral("연체료사사오입=2")};
    } else {
        auto *w = new FrmOptions;
        d.reset(w);
        QVERIFY(showActive(w));
        w->tabs()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QTest::mouseClick(w->optMath(2), Qt::LeftButton);
        typeInto(w->htQnt(), QStringLiteral("2"));
        QTest::mouseClick(w->optCur(1), Qt::LeftButton);
        save = w->btnApply();
        expected = QStringList{QStringLiteral("금액소수점수=2"), QStringLiteral("다음커서위치=1"),
                               QStringLiteral("부가세소수점이하=2")};
    }
    // The stored options the dialog changes.
    auto options = [&expected] {
        QStringList out;
        for (const QString &option : expected) {
            const QString name = option.section(QLatin1Char('='), 0, 0);
            out << name + QLatin1Char('=') +
                       GetValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"),
                                {name})
                           .value()
                           .toString();
        }
        return out;
    };
    const QStringList before = options();
    QVERIFY(before != expected);
    m_env->prompt.clear();
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        m_env->prompt.onMessage = [&](const PromptRequest &) { lock.release(); };
        QTest::mouseClick(save, Qt::LeftButton);
        settle();
        m_env->prompt.onMessage = nullptr;
    }
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(m_env->prompt.notices, QStringList());
    QCOMPARE(options(), before);
    QVERIFY(d->isVisible());

    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
    QCOMPARE(m_env->prompt.notices.size(), 1);
    QCOMPARE(options(), expected);
}

QTEST_MAIN(TestHeldLock)
#include "tst_heldlock.moc"
