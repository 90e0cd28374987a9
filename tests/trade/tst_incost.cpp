// The payment dialog as the office uses it from the trade window: opened on
// the row's partner, typed into, saved with F2 or its button; then the stored
// row, the trade grid and its balance panel are read.
#include "TradeFixture.h"

#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "platform/SettingsStore.h"
#include "trade/FrmInCost.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cmath>

namespace
{
const char *kFixture = R"(
INSERT INTO custom (code, mcode, company, outcost, f_staff) VALUES
  (10, 'A001', '가나상사', 50000, '01'),
  (11, 'A002', '다라식당', 10000, '02'),
  (12, 'A003', '담당없음', 0, '');
INSERT INTO sale (code, sdate, f_custom, ikind, f_progas, basecost, icount, tcost, incost,
                  f_staff) VALUES (100, '2026-12-14', 10, 0, 5, 20000, 1, 20000, 20000, '01');
INSERT INTO buy (code, sdate, f_buystation, ikind, f_progas, basecost, icount, tcost, incost,
                 f_staff) VALUES (200, '2026-12-14', 20, 0, 5, 15000, 1, 15000, 15000, '02');
)";

// How far apart two colours read (1 the same, 21 black on white).
double contrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

class TestInCost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void f2OnARow_data();
    void f2OnARow();
    void opensOnTheRowPartner_data();
    void opensOnTheRowPartner();
    void paymentSavedAndWrittenBack_data();
    void paymentSavedAndWrittenBack();
    void requiredEntriesInOrder();
    void continuedEntryIsRemembered();
    void changedElsewhere_data();
    void changedElsewhere();
    void failedInsertWritesNothingBack();

private:
    FrmInCost *openDialog(FrmTrade *w, const QString &partnerText);

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FrmInCost> m_dlg;
};

void TestInCost::init()
{
    m_env = std::make_unique<TestEnv>();
    loadTradeFixture(*m_env, kFixture);
    installFakeLookups();
    g_iTradeTerm = -12;
    g_iAutoInCost = 0;
    g_lAmountDecimals = 0;
}

void TestInCost::cleanup()
{
    m_dlg.reset();
    closeTradeWindow();
    removeFakeLookups();
    m_env.reset();
}

// Opens the dialog as the trade window's payment button does, but shown
// without a modal loop so the test can type into it.
FrmInCost *TestInCost::openDialog(FrmTrade *w, const QString &partnerText)
{
    m_dlg = std::make_unique<FrmInCost>(w);
    m_dlg->SetFormMode(w->g_FormValue, w, partnerText);
    if (!showActive(m_dlg.get()))
        return nullptr;
    settle();
    return m_dlg.get();
}

void TestInCost::f2OnARow_data()
{
    QTest::addColumn<bool>("entryRow");
    QTest::newRow("on the customer's row") << false;
    QTest::newRow("on the entry row below it") << true;
}

// The trade window's F2 opens the dialog on the row partner; the payment
// saved there lands in the grid and the cursor goes to the new entry row.
void TestInCost::f2OnARow()
{
    QFETCH(bool, entryRow);
    FrmTrade *w = openTradeWindow(1, false);
    QVERIFY(w);
    w->spList->setFocus();
    w->spList->SetActiveCell(entryRow ? 2 : 3, entryRow ? 2 : 1);
    bool shown = false;
    onModal<FrmInCost>(this, [&](FrmInCost *d) {
        settle();
        shown = true;
        QCOMPARE(d->htField[0]->Text(), QStringLiteral("가나상사"));
        QCOMPARE(d->htField[1]->Text(), QStringLiteral("50000"));
        QCOMPARE(d->htField[5]->Text(), QStringLiteral("김철수"));
        QCOMPARE(QApplication::focusWidget(), d->htField[2]);
        typeText(d->htField[2], QStringLiteral("5000"));
        QTest::keyClick(d->htField[2], Qt::Key_F2);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QVERIFY(shown);
    QVERIFY2(m_env->prompt.shown.isEmpty(), qPrintable(m_env->prompt.texts().join(u'|')));
    QCOMPARE(w->spList->MaxRows(), 3);
    QCOMPARE(cell(w, 10, 2), QStringLiteral("45000"));
    QCOMPARE(w->pnlName[1]->text(), QStringLiteral("45,000"));
    QCOMPARE(w->spList->ActiveCol(), 2);
    QCOMPARE(w->spList->ActiveRow(), 3);
    QCOMPARE(GetValue(QStringLiteral("SELECT uncost FROM sale WHERE ikind = 4")).value().toDouble(),
             45000.0);
}

void TestInCost::opensOnTheRowPartner_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("partnerText");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("staff");
    QTest::newRow("customer") << 1 << QStringLiteral("A001") << QStringLiteral("가나상사")
                              << QStringLiteral("50000") << QStringLiteral("김철수");
    QTest::newRow("supplier") << 0 << QStringLiteral("B001") << QStringLiteral("대한가스")
                              << QStringLiteral("5000") << QStringLiteral("이영희");
    QTest::newRow("no row partner")
        << 1 << QString() << QString() << QStringLiteral("0") << QString();
    QTest::newRow("code that finds nobody")
        << 1 << QStringLiteral("Z999") << QString() << QString() << QString();
}

void TestInCost::opensOnTheRowPartner()
{
    QFETCH(int, mode);
    QFETCH(QString, partnerText);
    QFETCH(QString, name);
    QFETCH(QString, balance);
    QFETCH(QString, staff);
    FrmTrade *w = openTradeWindow(mode, false);
    QVERIFY(w);
    FrmInCost *d = openDialog(w, partnerText);
    QVERIFY(d);
    const bool sale = mode == 1;
    QCOMPARE(d->windowTitle(),
             sale ? QStringLiteral("판매처 입금 등록") : QStringLiteral("구매처 출금 등록"));
    QCOMPARE(d->pnlSelect[0]->text(),
             sale ? QStringLiteral(" 총미수금") : QStringLiteral(" 총미불금"));
    QCOMPARE(d->pnlSelect[1]->text(),
             sale ? QStringLiteral(" *판매처명") : QStringLiteral(" *구매처명"));
    QCOMPARE(d->pnlSelect[2]->text(),
             sale ? QStringLiteral(" *입금액") : QStringLiteral(" *출금액"));
    QCOMPARE(d->pnlSelect[7]->palette().color(QPalette::Window),
             sale ? QColor(185, 220, 185) : QColor(242, 201, 195));
    QCOMPARE(d->htDate->Text(), QStringLiteral("2026-12-14"));
    QCOMPARE(d->htField[0]->Text(), name);
    QCOMPARE(d->htField[1]->Text(), balance);
    QCOMPARE(d->htField[4]->Text(), balance);
    QCOMPARE(d->htField[5]->Text(), staff);
    QVERIFY(!d->htField[1]->isEnabled() && !d->htField[4]->isEnabled());
    // The balances take no input, but their figures read as plainly as those
    // of the other boxes.
    for (int i : {1, 4}) {
        const QPalette pal = d->htField[i]->palette();
        QVERIFY(contrastRatio(pal.color(QPalette::Disabled, QPalette::Text),
                              pal.color(QPalette::Disabled, QPalette::Base)) >= 4.5);
    }
    // The balances take no input, but their figures read as plainly as those
    // of the other boxes.
    for (int i : {1, 4}) {
        const QPalette pal = d->htField[i]->palette();
        QVERIFY(contrastRatio(pal.color(QPalette::Disabled, QPalette::Text),
                              pal.color(QPalette::Disabled, QPalette::Base)) >= 4.5);
    }
    QCOMPARE(QApplication::focusWidget(), d->htField[2]);
    // Opened on a partner, the partner box leaves the tab order.
    QCOMPARE(bool(d->htField[0]->focusPolicy() & Qt::TabFocus), partnerText.isEmpty());
    QVERIFY(m_env->prompt.shown.isEmpty());
}

void TestInCost::paymentSavedAndWrittenBack_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("dc");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("byKey"); // F2 in place of the save button
    QTest::newRow("received with a discount")
        << 1 << QStringLiteral("A001") << QStringLiteral("30000") << QStringLiteral("1000")
        << QStringLiteral("19000") << QStringLiteral("19,000") << false;
    QTest::newRow("more than the balance")
        << 1 << QStringLiteral("A002") << QStringLiteral("15000") << QStringLiteral("0")
        << QStringLiteral("-5000") << QStringLiteral("-5000") << true;
    QTest::newRow("paid to a supplier")
        << 0 << QStringLiteral("B001") << QStringLiteral("4500") << QStringLiteral("500")
        << QStringLiteral("0") << QStringLiteral("0") << true;
}

void TestInCost::paymentSavedAndWrittenBack()
{
    QFETCH(int, mode);
    QFETCH(QString, partner);
    QFETCH(QString, amount);
    QFETCH(QString, dc);
    QFETCH(QString, after);
    QFETCH(QString, panel);
    QFETCH(bool, byKey);
    FrmTrade *w = openTradeWindow(mode, false);
    QVERIFY(w);
    QCOMPARE(w->spList->MaxRows(), 2); // the day's row and the entry row
    FrmInCost *d = openDialog(w, partner);
    QVERIFY(d);
    const QString before = d->htField[1]->Text();

    // Amount, Enter to the D/C, Enter on to the staff box; the balance after
    // follows each box left.
    typeOver(d->htField[2], amount);
    QTest::keyClick(d->htField[2], Qt::Key_Return);
    settle();
    QCOMPARE(QApplication::focusWidget(), d->htField[3]);
    typeOver(d->htField[3], dc);
    QTest::keyClick(d->htField[3], Qt::Key_Return);
    settle();
    QCOMPARE(QApplication::focusWidget(), d->htField[5]);
    QCOMPARE(d->htField[4]->Text(), after);
    typeOver(d->htField[6], QStringLiteral("it's 현금"));
    if (byKey)
        QTest::keyClick(d->htField[6], Qt::Key_F2);
    else
        QTest::mouseClick(d->btnSave, Qt::LeftButton);
    QVERIFY2(m_env->prompt.shown.isEmpty(), qPrintable(m_env->prompt.texts().join(u'|')));
    QCOMPARE(m_env->prompt.notices, QStringList{QStringLiteral("자료가 저장되었습니다.")});
    QCOMPARE(d->result(), int(QDialog::Accepted));

    // The stored row: kind 4, product 1, amounts as typed, the balance after;
    // the columns a payment does not fill keep their defaults.
    const QString table = TradeTable(mode);
    Recordset rs;
    QCOMPARE(
        OpenRecordset(rs, QStringLiteral("SELECT * FROM %1 WHERE ikind = 4").arg(table)).value(),
        1);
    const qint64 partnerCode = mode ? (partner == QLatin1String("A001") ? 10 : 11) : 20;
    QCOMPARE(rs.Text(QStringLiteral("sdate")), QStringLiteral("2026-12-14"));
    QCOMPARE(rs.Fields(TradePartnerColumn(mode)).toLongLong(), partnerCode);
    QCOMPARE(rs.Fields(QStringLiteral("f_progas")).toLongLong(), 1);
    QCOMPARE(rs.Number(QStringLiteral("incost")), amount.toDouble());
    QCOMPARE(rs.Number(QStringLiteral("idc")), dc.toDouble());
    QCOMPARE(rs.Number(QStringLiteral("uncost")), after.toDouble());
    for (const char *zero : {"tcost", "basecost", "icount"})
        QCOMPARE(rs.Number(QString::fromLatin1(zero)), 0.0);
    QCOMPARE(rs.Text(QStringLiteral("f_staff")),
             mode ? (partnerCode == 10 ? QStringLiteral("01") : QStringLiteral("02"))
                  : QStringLiteral("02"));
    QCOMPARE(rs.Text(QStringLiteral("bigo")), QStringLiteral("it's 현금"));
    if (mode == 1) {
        QCOMPARE(rs.Fields(QStringLiteral("ocode")).toInt(), 1);
        QCOMPARE(rs.Text(QStringLiteral("taxlist")), QString());
    }
    const qint64 code = rs.Fields(QStringLiteral("code")).toLongLong();
    // The balance rule agrees with the balance after.
    QCOMPARE(PartnerBalance(mode, partnerCode).value().toText(0), after);

    // The grid: the payment row above a new entry row; the panel shows the
    // balance after, grouped from 1000 on.
    QCOMPARE(w->spList->MaxRows(), 3);
    const int row = 2;
    QCOMPARE(cell(w, 1, row), QStringLiteral("26-12-14"));
    QCOMPARE(cell(w, 3, row), mode ? QStringLiteral("[입금]") : QStringLiteral("[출금]"));
    QCOMPARE(cell(w, 7, row), before);
    QCOMPARE(cell(w, 8, row), dc);
    QCOMPARE(cell(w, 9, row), amount);
    QCOMPARE(cell(w, 10, row), after);
    QCOMPARE(cell(w, 13, row), QString::number(code));
    QCOMPARE(cell(w, 14, row), QString::number(partnerCode));
    QCOMPARE(cell(w, 15, row), QStringLiteral("1"));
    QCOMPARE(cell(w, 17, row), QStringLiteral("4"));
    QCOMPARE(Money::fromText(cell(w, 18, row)).toText(0), after);
    QCOMPARE(cell(w, 12, row), QString());
    QCOMPARE(cell(w, 1, 3), QStringLiteral("26-12-14"));
    QCOMPARE(cell(w, 13, 3), QString());
    QCOMPARE(w->pnlName[1]->text(), panel);
}

void TestInCost::requiredEntriesInOrder()
{
    FrmTrade *w = openTradeWindow(1, false);
    QVERIFY(w);
    FrmInCost *d = openDialog(w, QString());
    QVERIFY(d);
    ScriptedPrompt &prompt = m_env->prompt;
    auto refusedWith = [&](const QString &label, QWidget *box) {
        QCOMPARE(prompt.lastTitle(), QStringLiteral("필수입력"));
        QCOMPARE(prompt.lastText(),
                 QStringLiteral("[") + label + QStringLiteral("]은(는) 필수 입력 사항입니다."));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(CountRows(QStringLiteral("sale"), QStringLiteral("ikind = 4")).value(), 0L);
    };

    QTest::keyClick(d->htField[2], Qt::Key_F2);
    refusedWith(QStringLiteral(" *판매처명"), d->htField[0]);
    // A name typed without its lookup names nobody.
    typeOver(d->htField[0], QStringLiteral("가나상사"));
    QTest::keyClick(d->htField[0], Qt::Key_F2);
    refusedWith(QStringLiteral(" *판매처명"), d->htField[0]);
    // Enter looks it up and moves on to the amount.
    QTest::keyClick(d->htField[0], Qt::Key_Return);
    settle();
    QCOMPARE(d->htField[0]->Tag(), QStringLiteral("10"));
    QCOMPARE(QApplication::focusWidget(), d->htField[2]);
    QTest::keyClick(d->htField[2], Qt::Key_F2);
    refusedWith(QStringLiteral(" *입금액"), d->htField[2]);
    typeOver(d->htField[2], QStringLiteral("1000"));

    // Edited after the lookup, the name loses its code.
    typeOver(d->htField[0], QStringLiteral("가나상사2"));
    QTest::keyClick(d->htField[0], Qt::Key_F2);
    refusedWith(QStringLiteral(" *판매처명"), d->htField[0]);
    typeOver(d->htField[0], QStringLiteral("A001"));
    QTest::mouseClick(d->btnCharge, Qt::LeftButton);
    QCOMPARE(d->htField[0]->Text(), QStringLiteral("가나상사"));

    // Staff: empty, then a name typed by hand, then its lookup by Enter.
    typeOver(d->htField[5], QString());
    QTest::keyClick(d->htField[5], Qt::Key_F2);
    refusedWith(QStringLiteral("담당자"), d->htField[5]);
    typeOver(d->htField[5], QStringLiteral("이영희"));
    QTest::keyClick(d->htField[5], Qt::Key_F2);
    refusedWith(QStringLiteral("담당자"), d->htField[5]);
    QTest::keyClick(d->htField[5], Qt::Key_Return);
    settle();
    QCOMPARE(d->htField[5]->Tag(), QStringLiteral("02"));
    QCOMPARE(QApplication::focusWidget(), d->htField[6]);

    // A date the grid cannot show.
    d->htDate->setText(QStringLiteral("1999-12-31"));
    const int shown = prompt.shown.size();
    QTest::keyClick(d->htField[6], Qt::Key_F2);
    QCOMPARE(prompt.shown.size(), shown + 1);
    QVERIFY(prompt.lastText().contains(QStringLiteral("2099")));
    QCOMPARE(CountRows(QStringLiteral("sale"), QStringLiteral("ikind = 4")).value(), 0L);

    d->htDate->setText(QStringLiteral("2026-12-13"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCOMPARE(prompt.shown.size(), shown + 1);
    QCOMPARE(GetValue(QStringLiteral("SELECT f_custom || '|' || f_staff || '|' || sdate FROM sale "
                                     "WHERE ikind = 4"))
                 .value()
                 .toString(),
             QStringLiteral("10|02|2026-12-13"));
}

void TestInCost::continuedEntryIsRemembered()
{
    FrmTrade *w = openTradeWindow(1, false);
    QVERIFY(w);
    FrmInCost *d = openDialog(w, QStringLiteral("A001"));
    QVERIFY(d);
    QVERIFY(!d->chkCun->isChecked());
    QTest::mouseClick(d->chkCun, Qt::LeftButton);
    QCOMPARE(GetSetting(g_sAppTitle, QStringLiteral("Config"), QStringLiteral("INCOSTCHKCUNTINUE"),
                        QString()),
             QStringLiteral("1"));

    typeOver(d->htField[2], QStringLiteral("10000"));
    QTest::keyClick(d->htField[2], Qt::Key_F2);
    // Kept open with empty boxes, the focus in the partner box.
    QVERIFY(d->isVisible());
    QCOMPARE(d->htField[0]->Text(), QString());
    QCOMPARE(d->htField[2]->Text(), QStringLiteral("0"));
    QCOMPARE(d->htField[5]->Text(), QString());
    QCOMPARE(QApplication::focusWidget(), d->htField[0]);

    typeOver(d->htField[0], QStringLiteral("다라식당"));
    QTest::keyClick(d->htField[0], Qt::Key_Return);
    settle();
    typeOver(d->htField[2], QStringLiteral("2000"));
    QTest::keyClick(d->htField[2], Qt::Key_F2);
    QCOMPARE(m_env->prompt.notices.size(), 2);
    QVERIFY2(m_env->prompt.shown.isEmpty(), qPrintable(m_env->prompt.texts().join(u'|')));

    // Two payment rows above one entry row.
    QCOMPARE(w->spList->MaxRows(), 4);
    QCOMPARE(cell(w, 2, 2), QStringLiteral("가나상사"));
    QCOMPARE(cell(w, 10, 2), QStringLiteral("40000"));
    QCOMPARE(cell(w, 2, 3), QStringLiteral("다라식당"));
    QCOMPARE(cell(w, 10, 3), QStringLiteral("8000"));
    QCOMPARE(cell(w, 13, 4), QString());
    QCOMPARE(w->pnlName[1]->text(), QStringLiteral("8,000"));
    QTest::mouseClick(d->btnClose, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Rejected));

    // The tick survives the dialog.
    FrmInCost again(w);
    QVERIFY(again.chkCun->isChecked());
}

void TestInCost::changedElsewhere_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message"); // "" = saved
    QTest::newRow("balance moved")
        << QStringLiteral("INSERT INTO sale (sdate, f_custom, f_progas, tcost, f_staff) VALUES "
                          "('2026-12-14', 10, 5, 7000, '01')")
        << QString();
    QTest::newRow("partner deleted") << QStringLiteral("DELETE FROM custom WHERE code = 10")
                                     << QStringLiteral("등록된 거래처가 아닙니다.  ");
}

void TestInCost::changedElsewhere()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    FrmTrade *w = openTradeWindow(1, false);
    QVERIFY(w);
    FrmInCost *d = openDialog(w, QStringLiteral("A001"));
    QVERIFY(d);
    QCOMPARE(d->htField[1]->Text(), QStringLiteral("50000"));
    typeOver(d->htField[2], QStringLiteral("20000"));
    execElsewhere(m_env->dbFile(), sql);
    QTest::keyClick(d->htField[2], Qt::Key_F2);
    if (!message.isEmpty()) {
        QCOMPARE(m_env->prompt.lastText(), message);
        QVERIFY(d->isVisible());
        QCOMPARE(CountRows(QStringLiteral("sale"), QStringLiteral("ikind = 4")).value(), 0L);
        QCOMPARE(w->spList->MaxRows(), 2);
        return;
    }
    // The fresh balance is shown and stored: 57,000 before, 37,000 after.
    QVERIFY(m_env->prompt.shown.isEmpty());
    QCOMPARE(d->htField[1]->Text(), QStringLiteral("57000"));
    QCOMPARE(d->htField[4]->Text(), QStringLiteral("37000"));
    QCOMPARE(GetValue(QStringLiteral("SELECT uncost FROM sale WHERE ikind = 4")).value().toDouble(),
             37000.0);
    QCOMPARE(cell(w, 7, 2), QStringLiteral("57000"));
    QCOMPARE(cell(w, 10, 2), QStringLiteral("37000"));
    QCOMPARE(PartnerBalance(1, 10).value().toText(0), QStringLiteral("37000"));

    // The written-back row is checked like a listed one: changed elsewhere,
    // its D/C edit is refused; unchanged, it saves.
    const QString code = cell(w, 13, 2);
    execElsewhere(m_env->dbFile(),
                  QStringLiteral("UPDATE sale SET incost = 25000 WHERE code = ") + code);
    m_dlg.reset();
    QVERIFY(showActive(w));
    w->spList->setFocus();
    w->spList->SetActiveCell(8, 2);
    QVERIFY(w->spList->EditMode());
    typeHere(QStringLiteral("500"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    QCOMPARE(
        GetValue(QStringLiteral("SELECT idc FROM sale WHERE code = ") + code).value().toDouble(),
        0.0);
}

void TestInCost::failedInsertWritesNothingBack()
{
    QVERIFY(ExecSQL(QStringLiteral("CREATE TRIGGER no_payment BEFORE INSERT ON sale BEGIN SELECT "
                                   "RAISE(ABORT, 'locked'); END")) >= 0);
    FrmTrade *w = openTradeWindow(1, false);
    QVERIFY(w);
    FrmInCost *d = openDialog(w, QStringLiteral("A001"));
    QVERIFY(d);
    typeOver(d->htField[2], QStringLiteral("1000"));
    QTest::mouseClick(d->btnSave, Qt::LeftButton);
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("자료저장을 실패하였습니다."));
    QVERIFY(m_env->prompt.shown.size() >= 2); // the database's own box first
    QVERIFY(m_env->prompt.notices.isEmpty());
    QVERIFY(d->isVisible());
    QCOMPARE(d->htField[2]->Text(), QStringLiteral("1000"));
    QCOMPARE(w->spList->MaxRows(), 2);
    QCOMPARE(cell(w, 2, 2), QString());
}

QTEST_MAIN(TestInCost)
#include "tst_incost.moc"
