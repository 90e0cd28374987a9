// The sale and purchase entry window used as a user uses it: listings and the
// partner balance, a row typed from partner to remark, refusals, a row changed
// on another workstation and a caller's number dropped into the grid.
#include "TradeFixture.h"

#include "controls/HCText.h"
#include "controls/modDate.h"
#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/SqlStatements.h"
#include "platform/Fonts.h"
#include "trade/TradeHooks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <sqlite3.h>

namespace
{
const char *kFixture = R"(
INSERT INTO custom (code, company, tel1, tel2, add1, add2, bigo, outcost, f_staff, volume, hstyle,
                    aptname, dong, ho) VALUES
  (10, '가나상사', '02-111-2222', '010-1111-2222', '서울시', '1층', '오전배달', 1000, '01', 0, 0,
   '', '', ''),
  (11, '', '02-333-4444', '', '', '', '', 0, '02', 1, 1, '행복아파트', '101', '1001'),
  (12, '다라식당', '02-555-6666', '', '', '', '', 0, '01', 0, 0, '', '', '');
INSERT INTO progas (code, sname, isize, iea, incost, outcost, gubun) VALUES
  (6, '조정기', '', '개', 8000, 12000, 1),
  (7, '폐기품', '', '개', 0, 0, 0);
INSERT INTO sale (code, sdate, f_custom, ikind, f_progas, basecost, icount, idc, tcost, incost,
                  uncost, f_staff, bigo) VALUES
  (100, '2026-12-14', 10, 0, 5, 20000, 2, 0, 40000, 30000, 10000, '01', '오늘'),
  (101, '2026-12-14', 11, 0, 5, 0, 1, 0, 0, 0, 0, '99', '퇴사한 담당자'),
  (102, '2026-12-14', 12, 1, 6, 12000, 1, 0, 12000, 12000, 0, '01', ''),
  (103, '2026-12-10', 10, 4, 1, 0, 0, 1000, 0, 50000, 49000, '01', '입금'),
  (104, '2025-12-14', 10, 0, 5, 20000, 1, 0, 20000, 0, 20000, '01', '일년 전'),
  (105, '2025-12-13', 10, 0, 5, 20000, 3, 0, 60000, 0, 60000, '01', '기간 밖'),
  (106, '2026-12-20', 10, 0, 5, 20000, 1, 0, 20000, 20000, 0, '01', '미래'),
  (107, '2026-12-14', 10, 0, 99, 1, 1, 0, 1, 0, 1, '01', '삭제된 상품');
INSERT INTO buy (code, sdate, f_buystation, ikind, f_progas, basecost, icount, idc, tcost, incost,
                 uncost, f_staff, bigo) VALUES
  (200, '2026-12-14', 20, 0, 5, 15000, 10, 0, 150000, 100000, 50000, '02', ''),
  (201, '2026-12-01', 20, 4, 1, 0, 0, 0, 0, 20000, 135000, '02', '');
)";
} // namespace

class TestFrmTrade : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modes();
    void kindOptionsApart();
    void listings_data();
    void listings();
    void balanceFollowsTheCursor();
    void rowTypedFromPartnerToRemark_data();
    void rowTypedFromPartnerToRemark();
    void refusals();
    void rowChangedElsewhere();
    void failedSaveShowsStoredRow();
    void amountsBeyondTheLimit_data();
    void amountsBeyondTheLimit();
    void callerNumber();
    void editEndsBeforeCommands();

private:
    // Checks the stored row against the grid row and the balance panel
    // against the balance rule.
    void checkRow(FrmTrade *w, int row);
    void typeInto(FrmTrade *w, int col, int row, const QString &text);

    std::unique_ptr<TestEnv> m_env;
};

void TestFrmTrade::init()
{
    m_env = std::make_unique<TestEnv>();
    loadTradeFixture(*m_env, kFixture);
    installFakeLookups();
    g_iTradeTerm = -12;
    g_iAutoInCost = 0;
    g_iNextCursor = 0;
    g_lAmountDecimals = 0;
}

void TestFrmTrade::cleanup()
{
    closeTradeWindow();
    removeFakeLookups();
    SetTradeHooks({});
    m_env.reset();
}

void TestFrmTrade::typeInto(FrmTrade *w, int col, int row, const QString &text)
{
    w->spList->SetActiveCell(col, row);
    QVERIFY(w->spList->EditMode());
    typeHere(text);
    key(Qt::Key_Return);
}

void TestFrmTrade::checkRow(FrmTrade *w, int row)
{
    const int mode = w->g_FormValue;
    const qint64 code = cell(w, 13, row).toLongLong();
    QVERIFY(code > 0);
    Recordset rs;
    QCOMPARE(OpenRecordset(rs,
                           QStringLiteral("SELECT * FROM %1 WHERE code = ?").arg(TradeTable(mode)),
                           {code})
                 .value(),
             1);
    QCOMPARE(rs.Text(QStringLiteral("sdate")), QStringLiteral("20") + cell(w, 1, row));
    QCOMPARE(rs.Text(TradePartnerColumn(mode)), cell(w, 14, row));
    QCOMPARE(rs.Text(QStringLiteral("ikind")), cell(w, 17, row));
    QCOMPARE(rs.Text(QStringLiteral("f_progas")), cell(w, 15, row));
    const std::pair<const char *, int> money[] = {{"basecost", 5}, {"icount", 6}, {"idc", 8},
                                                  {"tcost", 7},    {"incost", 9}, {"uncost", 10}};
    for (const auto &[column, col] : money)
        QCOMPARE(Money::fromDouble(rs.Number(QString::fromLatin1(column))).toText(4),
                 Money::fromText(cell(w, col, row)).toText(4));
    QCOMPARE(rs.Text(QStringLiteral("f_staff")), cell(w, 16, row));
    QCOMPARE(rs.Text(QStringLiteral("bigo")), cell(w, 12, row));
    // The running balance and its panel follow the balance rule.
    const Money balance = PartnerBalance(mode, cell(w, 14, row).toLongLong()).value();
    QCOMPARE(Money::fromText(cell(w, 18, row)).toText(4), balance.toText(4));
}

// In the program's font every kind option shows its whole caption, with room
// between one option and the next.
void TestFrmTrade::kindOptionsApart()
{
    const QFont before = QApplication::font();
    auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    InstallFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("굴림"), 9));
    FrmTrade *w = openTradeWindow(1, false);
    QVERIFY(w);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(w->optKind[i]->width() >= w->optKind[i]->sizeHint().width());
        QVERIFY(w->optKind[i]->geometry().right() < w->pnlSection->width());
        if (i > 0)
            QVERIFY(w->optKind[i]->x() - w->optKind[i - 1]->geometry().right() > 4);
    }
}

void TestFrmTrade::modes()
{
    // The invoice and statement buttons follow the mode once their work
    // lists are installed.
    TradeHooks hooks;
    hooks.taxInvoiceList = [](const QString &, qint64) {};
    hooks.statementList = [](const QString &, qint64) {};
    SetTradeHooks(hooks);
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("FrmTrade"));
    QCOMPARE(w->windowTitle(), QStringLiteral("판매등록"));
    QVERIFY(w->pnlSection->isVisible());
    QVERIFY(w->btnCIDList->isVisible());
    QVERIFY(!w->btnCIDList->isEnabled()); // no caller-ID box here
    QVERIFY(w->btnCount->isEnabled() && w->btnReceipt->isEnabled());
    QCOMPARE(w->spList->ShadowColor(), QColor(185, 220, 185));
    QCOMPARE(cell(w, 2, 0), QStringLiteral("고객명"));
    QCOMPARE(cell(w, 9, 0), QStringLiteral("입금액"));
    QCOMPARE(w->chkInCost->text(), QStringLiteral("입금만 보기"));
    // The entry row carries the day, the cursor its partner cell.
    const int entry = w->spList->MaxRows();
    QCOMPARE(cell(w, 1, entry), QStringLiteral("26-12-14"));
    QCOMPARE(cell(w, 2, entry), QString());
    QCOMPARE(w->spList->ActiveCol(), 2);
    QCOMPARE(w->spList->ActiveRow(), entry);

    // The same mode again keeps the partner box; another mode empties it and
    // the panels, so no customer code is taken for a supplier's.
    w->htData->setText(QStringLiteral("가나상사"));
    w->htData->setTag(QStringLiteral("10"));
    w->ShowPartnerBalance(10);
    w->InitControl(1);
    QCOMPARE(w->htData->Tag(), QStringLiteral("10"));
    QVERIFY(!w->pnlName[1]->text().isEmpty());
    w->InitControl(0);
    QCOMPARE(w->htData->Text(), QString());
    QCOMPARE(w->htData->Tag(), QString());
    QCOMPARE(w->pnlName[1]->text(), QString());
    QCOMPARE(w->pnlName[2]->text(), QString());
    QCOMPARE(w->windowTitle(), QStringLiteral("구매등록"));
    QVERIFY(!w->pnlSection->isVisible());
    QVERIFY(!w->btnCIDList->isVisible());
    QVERIFY(!w->btnCount->isEnabled() && !w->btnReceipt->isEnabled());
    QCOMPARE(w->spList->ShadowColor(), QColor(242, 201, 195));
    QCOMPARE(cell(w, 2, 0), QStringLiteral("구매처명"));
    QCOMPARE(cell(w, 10, 0), QStringLiteral("미불금"));
    QCOMPARE(w->chkInCost->text(), QStringLiteral("출금만 보기"));
    // The day's purchase, then the entry row.
    QCOMPARE(w->spList->MaxRows(), 2);
    QCOMPARE(cell(w, 13, 1), QStringLiteral("200"));
}

void TestFrmTrade::listings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("partner"); // 0: the day
    QTest::addColumn<int>("term");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("kind"); // optKind
    QTest::addColumn<bool>("paymentsOnly");
    QTest::addColumn<QString>("codes"); // listed row codes in order

    const QDate today(2026, 12, 14);
    // Ordered by date, partner, code; a row of a deleted staff member is
    // listed, one of a deleted product is not.
    QTest::newRow("day") << 1 << qint64(0) << -12 << today << 0 << false
                         << QStringLiteral("100 101 102");
    QTest::newRow("twelve months include the same day a year ago")
        << 1 << qint64(10) << -12 << today << 0 << false << QStringLiteral("104 103 100");
    QTest::newRow("all months") << 1 << qint64(10) << 0 << today << 0 << false
                                << QStringLiteral("105 104 103 100 106");
    QTest::newRow("one month") << 1 << qint64(10) << -1 << QDate(2027, 1, 10) << 0 << false
                               << QStringLiteral("103 100 106");
    QTest::newRow("one month back from 31 March ends in February")
        << 1 << qint64(10) << -1 << QDate(2026, 3, 31) << 0 << false << QString();
    QTest::newRow("metered filter")
        << 1 << qint64(0) << -12 << today << 2 << false << QStringLiteral("101");
    QTest::newRow("facility filter")
        << 1 << qint64(0) << -12 << today << 3 << false << QStringLiteral("102");
    QTest::newRow("general filter keeps payment rows")
        << 1 << qint64(10) << 0 << today << 1 << false << QStringLiteral("105 104 103 100 106");
    QTest::newRow("payments only")
        << 1 << qint64(10) << 0 << today << 0 << true << QStringLiteral("103");
    QTest::newRow("purchase partner")
        << 0 << qint64(20) << -12 << today << 0 << false << QStringLiteral("201 200");
}

void TestFrmTrade::listings()
{
    QFETCH(int, mode);
    QFETCH(qint64, partner);
    QFETCH(int, term);
    QFETCH(QDate, today);
    QFETCH(int, kind);
    QFETCH(bool, paymentsOnly);
    QFETCH(QString, codes);

    if (today == QDate(2026, 3, 31))
        QVERIFY(ExecSQL(QStringLiteral("INSERT INTO sale (code, sdate, f_custom, f_progas, "
                                       "f_staff) VALUES (300, '2026-02-27', 10, 5, '01'), "
                                       "(301, '2026-02-28', 10, 5, '01')")) > 0);
    m_env->setToday(today);
    g_iTradeTerm = term;
    FrmTrade *w = openTradeWindow(mode);
    QVERIFY(w);
    // The kind filter and the payments box list the partner of the partner
    // box, or the day while it is empty.
    if (partner != 0) {
        w->htData->setText(QStringLiteral("x"));
        w->htData->setTag(QString::number(partner));
    }
    if (kind != 0)
        w->optKind[kind]->click();
    if (paymentsOnly) {
        w->chkInCost->click();
    } else if (kind == 0 && partner != 0) {
        w->chkInCost->click();
        w->chkInCost->click();
    }
    QString expected = codes;
    if (today == QDate(2026, 3, 31))
        expected = QStringLiteral("301"); // 2026-02-28 and later only
    QCOMPARE(listedCodes(w), expected);
    QCOMPARE(w->m_lPartnerCode, partner);
    // The entry row is last and empty but for the day.
    const int entry = w->spList->MaxRows();
    QCOMPARE(cell(w, 13, entry), QString());
    QCOMPARE(cell(w, 1, entry), DateText(today).mid(2));

    // What each listed row shows.
    for (int r = 1; r < entry; ++r) {
        const QString code = cell(w, 13, r);
        if (code == QLatin1String("101")) {
            QCOMPARE(cell(w, 2, r), QStringLiteral("행복아파트 101 1001"));
            QCOMPARE(cell(w, 11, r), QString()); // staff member gone
            QCOMPARE(cell(w, 20, r), QStringLiteral("1"));
        } else if (code == QLatin1String("103")) {
            // A payment row: the balance before and after it.
            QCOMPARE(cell(w, 3, r), QStringLiteral("[입금]"));
            QCOMPARE(cell(w, 7, r), QStringLiteral("100000"));
            QCOMPARE(cell(w, 10, r), QStringLiteral("49000"));
        } else if (code == QLatin1String("201")) {
            QCOMPARE(cell(w, 3, r), QStringLiteral("[출금]"));
            QCOMPARE(cell(w, 7, r), QStringLiteral("155000"));
        } else if (code == QLatin1String("100")) {
            QCOMPARE(cell(w, 3, r), QStringLiteral("LPG 20kg"));
            QCOMPARE(cell(w, 10, r), QStringLiteral("10000")); // tcost − idc − incost
            QCOMPARE(cell(w, 11, r), QStringLiteral("김철수"));
        }
    }
}

void TestFrmTrade::balanceFollowsTheCursor()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    w->htData->setText(QStringLiteral("가나상사"));
    w->htData->setTag(QStringLiteral("10"));
    g_iTradeTerm = -12;
    w->chkInCost->click();
    w->chkInCost->click();
    QCOMPARE(w->spList->MaxRows(), 4); // 104 103 100 + entry
    // Entering a row of the partner queries its summary; the balance counts
    // every row, also those outside the period (1000 + 40000 − 30000 − 1000
    // − 50000 + 20000 + 60000 + 20000 − 20000 + 1 = 40001).
    w->spList->SetActiveCell(3, 1);
    QCOMPARE(w->pnlName[1]->text(), QStringLiteral("40,001"));
    QCOMPARE(w->pnlName[2]->text(), QStringLiteral("02-111-2222"));
    QCOMPARE(w->pnlName[5]->text(), QStringLiteral("서울시 1층"));
    QCOMPARE(w->pnlName[6]->text(), QStringLiteral("오전배달"));
    QCOMPARE(Money::fromText(cell(w, 18, 1)), PartnerBalance(1, 10).value());
    // Along the partner's rows the balance is carried without a query: a
    // change behind the window's back does not show until another partner.
    QVERIFY(ExecSQL(QStringLiteral("UPDATE custom SET outcost = 0 WHERE code = 10")) == 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(w->spList->ActiveRow(), 2);
    QCOMPARE(w->spList->ActiveCol(), 2);
    QCOMPARE(cell(w, 18, 2), cell(w, 18, 1));
    QCOMPARE(w->pnlName[1]->text(), QStringLiteral("40,001"));
}

void TestFrmTrade::rowTypedFromPartnerToRemark_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("autoInCost");
    QTest::addColumn<int>("nextCursor");
    QTest::newRow("sale, automatic receipt") << 1 << 0 << 0;
    QTest::newRow("sale, receipt by hand") << 1 << 1 << 0;
    QTest::newRow("sale, cursor to the next partner") << 1 << 0 << 1;
    QTest::newRow("purchase, automatic payment") << 0 << 0 << 0;
    QTest::newRow("purchase, payment by hand") << 0 << 1 << 0;
}

void TestFrmTrade::rowTypedFromPartnerToRemark()
{
    QFETCH(int, mode);
    QFETCH(int, autoInCost);
    QFETCH(int, nextCursor);
    g_iAutoInCost = autoInCost;
    g_iNextCursor = nextCursor;
    FrmTrade *w = openTradeWindow(mode);
    QVERIFY(w);
    const QString partner = mode ? QStringLiteral("가나상사") : QStringLiteral("대한가스");
    const qint64 partnerCode = mode ? 10 : 20;

    // The day of the entry row typed first stays in the grid only.
    typeInto(w, 1, w->spList->MaxRows(), QStringLiteral("3"));
    QCOMPARE(cell(w, 1, w->spList->MaxRows()), QStringLiteral("26-12-03"));
    QCOMPARE(CountRows(TradeTable(mode), QStringLiteral("sdate = '2026-12-03'")).value(), 0L);

    // The partner pick lists its history and inserts the new row.
    w->spList->SetActiveCell(2, w->spList->MaxRows());
    typeHere(partner);
    key(Qt::Key_Return);
    QCOMPARE(w->m_lPartnerCode, partnerCode);
    const int row = w->spList->MaxRows() - 1;
    QCOMPARE(cell(w, 2, row), partner);
    QCOMPARE(cell(w, 1, row), QStringLiteral("26-12-03"));
    QCOMPARE(cell(w, 15, row), QStringLiteral("2"));
    QCOMPARE(cell(w, 16, row), mode ? QStringLiteral("01") : QStringLiteral("02"));
    QCOMPARE(cell(w, 1, row + 1), QStringLiteral("26-12-14"));
    checkRow(w, row);
    QCOMPARE(w->pnlName[1]->text(), PartnerBalance(mode, partnerCode).value().toGrouped(0));
    if (nextCursor == 0) {
        QCOMPARE(w->spList->ActiveCol(), 3);
        QCOMPARE(w->spList->ActiveRow(), row);
    } else {
        QCOMPARE(w->spList->ActiveCol(), 2);
        QCOMPARE(w->spList->ActiveRow(), row + 1);
        w->spList->SetActiveCell(3, row);
    }

    // Product: price of the mode, quantity 1, cursor to the received column.
    typeHere(QStringLiteral("LPG"));
    key(Qt::Key_Return);
    const QString price = mode ? QStringLiteral("20000") : QStringLiteral("15000");
    QCOMPARE(cell(w, 3, row), QStringLiteral("LPG 20kg"));
    QCOMPARE(cell(w, 4, row), QStringLiteral("통"));
    QCOMPARE(cell(w, 5, row), price);
    QCOMPARE(cell(w, 6, row), QStringLiteral("1"));
    QCOMPARE(cell(w, 9, row), autoInCost == 0 ? price : QStringLiteral("0"));
    QCOMPARE(w->spList->ActiveCol(), 9);
    checkRow(w, row);
    QCOMPARE(w->pnlName[1]->text(), PartnerBalance(mode, partnerCode).value().toGrouped(0));

    typeInto(w, 6, row, QStringLiteral("3"));
    checkRow(w, row);
    typeInto(w, 5, row, QStringLiteral("21000"));
    QCOMPARE(cell(w, 7, row), QStringLiteral("63000"));
    checkRow(w, row);
    typeInto(w, 8, row, QStringLiteral("3000"));
    QCOMPARE(cell(w, 9, row), autoInCost == 0 ? QStringLiteral("60000") : QStringLiteral("0"));
    checkRow(w, row);
    typeInto(w, 9, row, QStringLiteral("50000"));
    QCOMPARE(cell(w, 10, row), QStringLiteral("10000"));
    QCOMPARE(w->spList->ActiveCol(), 11);
    checkRow(w, row);
    QCOMPARE(w->pnlName[1]->text(), PartnerBalance(mode, partnerCode).value().toGrouped(0));

    typeHere(QStringLiteral("이영희"));
    key(Qt::Key_Return);
    QCOMPARE(cell(w, 16, row), QStringLiteral("02"));
    QCOMPARE(w->spList->ActiveCol(), 12);
    typeHere(QStringLiteral("it's 뒷문"));
    key(Qt::Key_Return);
    checkRow(w, row);
    // Enter on the remark goes to the partner cell of the next row.
    QCOMPARE(w->spList->ActiveCol(), 2);
    QCOMPARE(w->spList->ActiveRow(), row + 1);
    QVERIFY2(m_env->prompt.shown.isEmpty(), qPrintable(m_env->prompt.texts().join(u'|')));

    // Saving the date of the saved row; emptying it puts it back.
    typeInto(w, 1, row, QStringLiteral("5"));
    QCOMPARE(cell(w, 1, row), QStringLiteral("26-12-05"));
    checkRow(w, row);
}

void TestFrmTrade::refusals()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    ScriptedPrompt &prompt = m_env->prompt;
    int entry = w->spList->MaxRows();

    // Entry-row cells before a partner.
    w->spList->SetActiveCell(3, entry);
    key(Qt::Key_Return);
    QCOMPARE(prompt.lastText(), QStringLiteral("거래처명을 입력하여주십시요."));
    QCOMPARE(w->spList->ActiveCol(), 2);
    typeInto(w, 6, entry, QStringLiteral("5"));
    QCOMPARE(prompt.shown.size(), 2);
    QCOMPARE(cell(w, 6, entry), QString());
    QCOMPARE(CountRows(QStringLiteral("sale")).value(), 8L);

    // The partner of a saved row.
    typeInto(w, 2, 1, QStringLiteral("다라식당"));
    QCOMPARE(prompt.lastText(), QStringLiteral("상호명은 수정할수 없습니다. "));
    QCOMPARE(cell(w, 2, 1), QStringLiteral("가나상사"));

    // A year the table can not hold.
    typeInto(w, 1, 1, QStringLiteral("19991231"));
    QVERIFY(prompt.lastText().contains(QStringLiteral("2099")));
    QCOMPARE(cell(w, 1, 1), QStringLiteral("26-12-14"));
    QCOMPARE(GetValue(QStringLiteral("SELECT sdate FROM sale WHERE code = 100")).value().toString(),
             QStringLiteral("2026-12-14"));

    // Quantity 0 becomes 1; a discount above the amount is cut to it.
    typeInto(w, 6, 1, QStringLiteral("0"));
    QCOMPARE(cell(w, 6, 1), QStringLiteral("1"));
    QCOMPARE(
        GetValue(QStringLiteral("SELECT icount FROM sale WHERE code = 100")).value().toDouble(),
        1.0);
    typeInto(w, 8, 1, QStringLiteral("25000"));
    QCOMPARE(prompt.lastText(), QStringLiteral("DC금액이 합계금액보다 클 수 없습니다. "));
    QCOMPARE(cell(w, 8, 1), QStringLiteral("20000"));
    QCOMPARE(GetValue(QStringLiteral("SELECT idc FROM sale WHERE code = 100")).value().toDouble(),
             20000.0);

    // A payment row refuses product, price and quantity; its discount and
    // received amount are saved, the received one never filled in for it.
    w->htData->setText(QStringLiteral("가나상사"));
    w->htData->setTag(QStringLiteral("10"));
    w->chkInCost->click(); // payments only
    QCOMPARE(cell(w, 13, 1), QStringLiteral("103"));
    const int before = prompt.shown.size();
    typeInto(w, 3, 1, QStringLiteral("LPG"));
    QCOMPARE(prompt.lastText(), QStringLiteral("입금 혹은 출금내역은 DC금액과 입금액 , 담당자만 "
                                               "수정할수 있습니다'   "));
    QCOMPARE(w->spList->ActiveCol(), 9);
    typeInto(w, 5, 1, QStringLiteral("100"));
    typeInto(w, 6, 1, QStringLiteral("2"));
    QCOMPARE(prompt.shown.size(), before + 3);
    QCOMPARE(prompt.lastText(),
             QStringLiteral("입금 혹은 출금내역은 DC금액과 입금액만 수정할수 있습니다'   "));
    QCOMPARE(cell(w, 3, 1), QStringLiteral("[입금]"));
    QCOMPARE(cell(w, 5, 1), QStringLiteral("0"));
    QCOMPARE(cell(w, 6, 1), QStringLiteral("0"));
    typeInto(w, 8, 1, QStringLiteral("200000")); // above the balance: kind 4 takes it
    QCOMPARE(cell(w, 8, 1), QStringLiteral("200000"));
    QCOMPARE(cell(w, 9, 1), QStringLiteral("50000"));
    QCOMPARE(GetValue(QStringLiteral("SELECT idc || '|' || incost || '|' || uncost || '|' || tcost "
                                     "FROM sale WHERE code = 103"))
                 .value()
                 .toString(),
             QStringLiteral("200000.0|50000.0|-150000.0|0.0"));
    QCOMPARE(prompt.shown.size(), before + 3);
}

void TestFrmTrade::rowChangedElsewhere()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    QCOMPARE(cell(w, 13, 1), QStringLiteral("100"));
    // Another workstation changes the price of the listed row.
    execElsewhere(m_env->dbFile(),
                  QStringLiteral("UPDATE sale SET basecost = 25000 WHERE code = 100"));
    typeInto(w, 6, 1, QStringLiteral("3"));
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    QCOMPARE(GetValue(QStringLiteral("SELECT basecost || '|' || icount FROM sale WHERE code = 100"))
                 .value()
                 .toString(),
             QStringLiteral("25000.0|2.0"));
    // The row shows what this window last stored, not the refused quantity.
    QCOMPARE(cell(w, 6, 1), QStringLiteral("2"));
    QCOMPARE(cell(w, 7, 1), QStringLiteral("40000"));
    // The remark still saves: it writes one column.
    typeInto(w, 12, 1, QStringLiteral("확인"));
    QCOMPARE(GetValue(QStringLiteral("SELECT bigo FROM sale WHERE code = 100")).value().toString(),
             QStringLiteral("확인"));
}

// A quantity whose save fails (another workstation holds the file past the
// busy timeout) is not left in the grid: the next price edit works out the
// amount from the stored quantity, so the stored amount matches it.
void TestFrmTrade::failedSaveShowsStoredRow()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    QCOMPARE(cell(w, 13, 1), QStringLiteral("100"));
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(m_env->dbFile().toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(SqlStatements::handle(), 50);
    typeInto(w, 6, 1, QStringLiteral("5"));
    QVERIFY(m_env->prompt.texts().contains(BusyDatabaseText()));
    QCOMPARE(cell(w, 6, 1), QStringLiteral("2"));
    QCOMPARE(cell(w, 7, 1), QStringLiteral("40000"));
    QCOMPARE(Money::fromText(cell(w, 18, 1)).toText(), PartnerBalance(1, 10).value().toText());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    typeInto(w, 5, 1, QStringLiteral("21000"));
    QCOMPARE(GetValue(QStringLiteral("SELECT basecost || '|' || icount || '|' || tcost FROM sale "
                                     "WHERE code = 100"))
                 .value()
                 .toString(),
             QStringLiteral("21000.0|2.0|42000.0"));
    checkRow(w, 1);
}

void TestFrmTrade::amountsBeyondTheLimit_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString amount = Money::limitText();
    // The grid itself refuses a number its cell cannot hold, quantity or not.
    const QString number = Money::numberLimitText();
    // price 20000 × quantity: 5,000,000 × 20,000 = 10^11, one digit too many.
    QTest::newRow("quantity makes the amount too large")
        << 6 << QStringLiteral("5000000") << amount;
    QTest::newRow("price of 13 digits") << 5 << QStringLiteral("1234567890123") << number;
    QTest::newRow("received of 13 digits") << 9 << QStringLiteral("1234567890123") << number;
    QTest::newRow("more than 64 bits hold") << 6 << QStringLiteral("99999999999999") << number;
}

// An amount beyond the stored limit is refused with the limit named; the row
// and the stored row keep their values.
void TestFrmTrade::amountsBeyondTheLimit()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    const QString before =
        GetValue(QStringLiteral("SELECT basecost || '|' || icount || '|' || tcost || '|' || "
                                "incost || '|' || uncost FROM sale WHERE code = 100"))
            .value()
            .toString();
    typeInto(w, col, 1, typed);
    QCOMPARE(m_env->prompt.lastText(), message);
    QVERIFY(m_env->prompt.lastText().contains(QStringLiteral("99,999,999,999")));
    QCOMPARE(GetValue(QStringLiteral("SELECT basecost || '|' || icount || '|' || tcost || '|' || "
                                     "incost || '|' || uncost FROM sale WHERE code = 100"))
                 .value()
                 .toString(),
             before);
    QCOMPARE(cell(w, 5, 1), QStringLiteral("20000"));
    QCOMPARE(cell(w, 6, 1), QStringLiteral("2"));
    QCOMPARE(cell(w, 7, 1), QStringLiteral("40000"));
    QCOMPARE(cell(w, 9, 1), QStringLiteral("30000"));
}

void TestFrmTrade::callerNumber()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    const int entry = w->spList->MaxRows();
    QVERIFY(w->spList->EditMode());
    // The caller-ID service writes the number into the edited partner cell.
    w->spList->SetText(2, entry, QStringLiteral("02-555-6666"));
    w->CallMe();
    QCOMPARE(w->m_lPartnerCode, qint64(12));
    const int row = w->spList->MaxRows() - 1;
    QCOMPARE(cell(w, 2, row), QStringLiteral("다라식당"));
    QVERIFY(cell(w, 13, row).toLongLong() > 0);
    QCOMPARE(CountRows(QStringLiteral("sale"), QStringLiteral("f_custom = 12")).value(), 2L);
    QCOMPARE(w->spList->ActiveCol(), 3);
    QCOMPARE(w->spList->ActiveRow(), row);
}

// Nothing typed is lost: an F-key, a button, a new listing or closing ends
// the cell's edit first, which saves it.
void TestFrmTrade::editEndsBeforeCommands()
{
    FrmTrade *w = openTradeWindow(1);
    QVERIFY(w);
    auto remark = [] {
        return GetValue(QStringLiteral("SELECT bigo FROM sale WHERE code = 100"))
            .value()
            .toString();
    };
    w->spList->SetActiveCell(12, 1);
    typeHere(QStringLiteral("F키"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QCOMPARE(remark(), QStringLiteral("F키"));

    w->spList->SetActiveCell(12, 1);
    typeHere(QStringLiteral("버튼"));
    w->btnExcel->click();
    QCOMPARE(remark(), QStringLiteral("버튼"));

    w->spList->SetActiveCell(12, 1);
    typeHere(QStringLiteral("조회"));
    w->chkInCost->click();
    QCOMPARE(remark(), QStringLiteral("조회"));
    w->chkInCost->click();

    w->spList->SetActiveCell(12, 1);
    typeHere(QStringLiteral("닫기"));
    w->close();
    QCOMPARE(remark(), QStringLiteral("닫기"));
}

QTEST_MAIN(TestFrmTrade)
#include "tst_frmtrade.moc"
