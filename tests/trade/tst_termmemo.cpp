// The trade-history period dialog and the partner memo popup, typed into as a
// user does, then the option, g_iTradeTerm, the partner rows and the trade
// window's memo panel are read.
#include "TradeFixture.h"

#include "data/AppState.h"
#include "data/modMDB_Func.h"
#include "data/modOptions.h"
#include "trade/FrmMemo.h"
#include "trade/FrmTradeTerm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "HeldLock.h"

namespace
{
const char *kFixture = R"(
INSERT INTO custom (code, company, bigo, f_staff) VALUES
  (10, '가나상사', '오전배달', '01'),
  (20, '동번고객', '고객 메모', '01');
INSERT INTO sale (code, sdate, f_custom, ikind, f_progas, f_staff) VALUES
  (100, '2026-12-01', 10, 0, 5, '01'),
  (101, '2026-11-14', 10, 0, 5, '01'),
  (102, '2026-11-13', 10, 0, 5, '01'),
  (103, '2025-06-01', 10, 0, 5, '01');
)";

QString option()
{
    return GetValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = '거래내역기간'"))
        .value()
        .toString();
}
} // namespace

class TestTermMemo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void periodLabels_data();
    void periodLabels();
    void periodSaved_data();
    void periodSaved();
    void periodClosedWithoutSaving();
    void periodWriteFails();
    void periodOpenedBesideAHeldLock_data();
    void periodOpenedBesideAHeldLock();
    void memoSaved_data();
    void memoSaved();
    void memoRefused();
    void memoTypingLimit();

private:
    FrmTradeTerm *openTerm();
    FrmMemo *openMemo(int mode, qint64 code, const QString &text);

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QDialog> m_dlg;
};

void TestTermMemo::init()
{
    m_env = std::make_unique<TestEnv>();
    loadTradeFixture(*m_env, kFixture);
    g_iTradeTerm = -12;
}

void TestTermMemo::cleanup()
{
    m_dlg.reset();
    closeTradeWindow();
    m_env.reset();
}

FrmTradeTerm *TestTermMemo::openTerm()
{
    auto *d = new FrmTradeTerm;
    m_dlg.reset(d);
    return showActive(d) ? d : nullptr;
}

FrmMemo *TestTermMemo::openMemo(int mode, qint64 code, const QString &text)
{
    // As the memo button does: the trade window open, the popup given the
    // row partner and the memo panel's text.
    FrmTrade *w = FrmTrade::instance();
    w->InitControl(mode);
    w->pnlName[6]->setText(text);
    auto *d = new FrmMemo(w);
    m_dlg.reset(d);
    d->m_iCCode = code;
    d->m_iTradeMode = mode;
    d->txtBigo->setPlainText(text);
    return showActive(d) ? d : nullptr;
}

void TestTermMemo::periodLabels_data()
{
    QTest::addColumn<QString>("stored"); // "" = no option yet
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("term");
    QTest::newRow("default") << QString() << QDate(2026, 12, 14) << QStringLiteral("12")
                             << QStringLiteral("기간설정 : 12개월")
                             << QStringLiteral("조회기간 : 2025-12-14 ~ 2026-12-14");
    QTest::newRow("whole history")
        << QStringLiteral("전체") << QDate(2026, 12, 14) << QStringLiteral("0")
        << QStringLiteral("기간설정 : 전체") << QStringLiteral("조회기간 : 전체");
    QTest::newRow("six months") << QStringLiteral("6") << QDate(2010, 7, 26) << QStringLiteral("6")
                                << QStringLiteral("기간설정 : 6개월")
                                << QStringLiteral("조회기간 : 2010-01-26 ~ 2010-07-26");
    QTest::newRow("to the end of a shorter month")
        << QStringLiteral("1") << QDate(2010, 3, 31) << QStringLiteral("1")
        << QStringLiteral("기간설정 : 1개월")
        << QStringLiteral("조회기간 : 2010-02-28 ~ 2010-03-31");
}

void TestTermMemo::periodLabels()
{
    QFETCH(QString, stored);
    QFETCH(QDate, today);
    QFETCH(QString, box);
    QFETCH(QString, date);
    QFETCH(QString, term);
    m_env->setToday(today);
    if (!stored.isEmpty())
        QVERIFY(SaveOption(QStringLiteral("거래내역기간"), stored));
    FrmTradeTerm *d = openTerm();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("조회기간 설정"));
    QCOMPARE(d->cmbDate->count(), 6);
    QCOMPARE(d->cmbDate->itemText(0), QStringLiteral("전체"));
    QCOMPARE(d->cmbDate->currentText(), box);
    QCOMPARE(d->lblDate->text(), date);
    QCOMPARE(d->lblNowDate->text(), QStringLiteral("오늘날짜 : ") + today.toString(Qt::ISODate));
    QCOMPARE(d->lblTerm->text(), term);
    QCOMPARE(option(), stored.isEmpty() ? QStringLiteral("12") : stored);
}

void TestTermMemo::periodSaved_data()
{
    QTest::addColumn<QString>("typed"); // "" = "6" chosen from the list
    QTest::addColumn<int>("term");      // g_iTradeTerm after; 1 = refused
    QTest::addColumn<QString>("listed");
    QTest::newRow("chosen") << QString() << -6 << QStringLiteral("102 101 100");
    QTest::newRow("one month typed") << QStringLiteral("1") << -1 << QStringLiteral("101 100");
    QTest::newRow("whole history typed")
        << QStringLiteral("전체") << 0 << QStringLiteral("103 102 101 100");
    QTest::newRow("a sign of its own is the whole history")
        << QStringLiteral("-3") << 0 << QStringLiteral("103 102 101 100");
    QTest::newRow("fraction refused") << QStringLiteral("1.5") << 1 << QString();
    QTest::newRow("more than 1200 months refused") << QStringLiteral("1201") << 1 << QString();
    QTest::newRow("a huge number refused")
        << QStringLiteral("99999999999999999999") << 1 << QString();
}

void TestTermMemo::periodSaved()
{
    QFETCH(QString, typed);
    QFETCH(int, term);
    QFETCH(QString, listed);
    FrmTradeTerm *d = openTerm();
    QVERIFY(d);
    if (typed.isEmpty()) {
        d->cmbDate->setFocus();
        d->cmbDate->setCurrentIndex(3);
        emit d->cmbDate->activated(3);
        QCOMPARE(d->lblDate->text(), QStringLiteral("기간설정 : 6개월"));
    } else {
        typeOver(d->cmbDate, typed);
        // Enter moves on, and the labels follow the box left.
        QTest::keyClick(d->cmbDate, Qt::Key_Return);
        settle();
        QCOMPARE(QApplication::focusWidget(), d->btnSave);
    }
    QTest::mouseClick(d->btnSave, Qt::LeftButton);

    if (term == 1) {
        QVERIFY(m_env->prompt.lastText().contains(QStringLiteral("1200")));
        QVERIFY(d->isVisible());
        QCOMPARE(d->lblTerm->text(), QStringLiteral("조회기간 : 설정할 수 없는 기간입니다."));
        QCOMPARE(option(), QStringLiteral("12"));
        QCOMPARE(g_iTradeTerm, -12);
        QVERIFY(m_env->prompt.notices.isEmpty());
        return;
    }
    QVERIFY2(m_env->prompt.shown.isEmpty(), qPrintable(m_env->prompt.texts().join(u'|')));
    QCOMPARE(m_env->prompt.notices, QStringList{QStringLiteral("자료가 저장되었습니다.")});
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(option(), typed.isEmpty() ? QStringLiteral("6") : typed);
    QCOMPARE(g_iTradeTerm, term);

    // The next listing of a partner uses the period (today 2026-12-14).
    FrmTrade *w = FrmTrade::instance();
    w->InitControl(1);
    w->LoadTradeList(10, false);
    QCOMPARE(listedCodes(w), listed);
}

void TestTermMemo::periodClosedWithoutSaving()
{
    FrmTradeTerm *d = openTerm();
    QVERIFY(d);
    typeOver(d->cmbDate, QStringLiteral("3"));
    QTest::keyClick(d->cmbDate, Qt::Key_Tab);
    QCOMPARE(d->lblDate->text(), QStringLiteral("기간설정 : 3개월"));
    QTest::mouseClick(d->btnClose, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(option(), QStringLiteral("12"));
    QCOMPARE(g_iTradeTerm, -12);
}

void TestTermMemo::periodWriteFails()
{
    FrmTradeTerm *d = openTerm();
    QVERIFY(d);
    QVERIFY(ExecSQL(QStringLiteral("CREATE TRIGGER no_option BEFORE UPDATE ON options BEGIN "
                                   "SELECT RAISE(ABORT, 'locked'); END")) >= 0);
    typeOver(d->cmbDate, QStringLiteral("24"));
    QTest::mouseClick(d->btnSave, Qt::LeftButton);
    QCOMPARE(m_env->prompt.shown.size(), 1);
    QVERIFY(m_env->prompt.lastText().startsWith(
        QStringLiteral("프로그램 수행도중 오류가 발생했습니다.")));
    QVERIFY(m_env->prompt.notices.isEmpty());
    QVERIFY(d->isVisible());
    QCOMPARE(g_iTradeTerm, -12);
    QCOMPARE(option(), QStringLiteral("12"));
}

void TestTermMemo::periodOpenedBesideAHeldLock_data()
{
    QTest::addColumn<QString>("typed"); // "" saves the box as it opened
    QTest::addColumn<QString>("stored");
    QTest::newRow("saved unchanged") << ""
                                     << "6";
    QTest::newRow("typed") << "24"
                           << "24";
}

// The dialog opened while another workstation holds the database shows the
// period the program runs with; a save once the lock is gone stores the
// stored period, or the one typed, never a default in its place.
void TestTermMemo::periodOpenedBesideAHeldLock()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Stored by another workstation since this one started with 3 months.
    QVERIFY(SaveOption(QStringLiteral("거래내역기간"), QStringLiteral("6")));
    g_iTradeTerm = -3;
    FrmTradeTerm *d = nullptr;
    {
        HeldLock lock(m_env->dbFile());
        QVERIFY(lock.held());
        d = openTerm();
        QVERIFY(d);
        QCOMPARE(m_env->prompt.texts(), QStringList{BusyDatabaseText()});
        QCOMPARE(d->cmbDate->currentText(), QStringLiteral("3"));
    }
    QCoreApplication::processEvents();
    m_env->prompt.clear();
    if (!typed.isEmpty())
        typeOver(d->cmbDate, typed);
    QTest::mouseClick(d->btnSave, Qt::LeftButton);
    QCOMPARE(option(), stored);
    QCOMPARE(g_iTradeTerm, -stored.toInt());
    QVERIFY(m_env->prompt.texts().isEmpty());
}

void TestTermMemo::memoSaved_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("saved");
    QTest::newRow("three lines") << 1
                                 << QStringList{QStringLiteral("오전"), QStringLiteral("뒷문"),
                                                QStringLiteral("2층")}
                                 << QStringLiteral("오전 뒷문 2층");
    QTest::newRow("apostrophe") << 1 << QStringList{QStringLiteral("it's 'ok'")}
                                << QStringLiteral("it's 'ok'");
    QTest::newRow("supplier") << 0 << QStringList{QStringLiteral("월말"), QStringLiteral("정산")}
                              << QStringLiteral("월말 정산");
}

void TestTermMemo::memoSaved()
{
    QFETCH(int, mode);
    QFETCH(QStringList, lines);
    QFETCH(QString, saved);
    FrmMemo *d = openMemo(mode, 20, QStringLiteral("old"));
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), mode ? QStringLiteral("고객메모") : QStringLiteral("구매처메모"));
    typeOver(d->txtBigo, QString());
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(d->txtBigo, Qt::Key_Return);
        typeText(d->txtBigo, lines[i]);
    }
    QCOMPARE(d->txtBigo->toPlainText(), lines.join(u'\n'));
    QTest::mouseClick(d->btnSave, Qt::LeftButton);
    QVERIFY2(m_env->prompt.shown.isEmpty(), qPrintable(m_env->prompt.texts().join(u'|')));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(FrmTrade::instance()->pnlName[6]->text(), saved);
    // The partner of the mode takes it; the other kind's partner with the
    // same code keeps its own.
    const QString customMemo =
        GetValue(QStringLiteral("SELECT bigo FROM custom WHERE code = 20")).value().toString();
    const QString supplierMemo =
        GetValue(QStringLiteral("SELECT bigo FROM buystation WHERE code = 20")).value().toString();
    QCOMPARE(customMemo, mode ? saved : QStringLiteral("고객 메모"));
    QCOMPARE(supplierMemo, mode ? QString() : saved);
}

void TestTermMemo::memoRefused()
{
    // No row partner: nothing changes, the popup stays open.
    FrmMemo *d = openMemo(1, 0, QStringLiteral("그대로"));
    QVERIFY(d);
    typeOver(d->txtBigo, QStringLiteral("새 메모"));
    QTest::mouseClick(d->btnSave, Qt::LeftButton);
    QCOMPARE(m_env->prompt.lastText(),
             QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    QVERIFY(d->isVisible());
    QCOMPARE(FrmTrade::instance()->pnlName[6]->text(), QStringLiteral("그대로"));
    QCOMPARE(CountRows(QStringLiteral("custom"), QStringLiteral("bigo = '새 메모'")).value(), 0L);

    // Closed without saving: the panel and the row keep their memo.
    d->m_iCCode = 10;
    QTest::mouseClick(d->btnClose, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(GetValue(QStringLiteral("SELECT bigo FROM custom WHERE code = 10")).value().toString(),
             QStringLiteral("오전배달"));
}

void TestTermMemo::memoTypingLimit()
{
    // A longer memo from the opener is kept whole; typing stops at 90 bytes.
    const QString longMemo = QString(50, QChar(u'가'));
    FrmMemo *d = openMemo(1, 10, longMemo);
    QVERIFY(d);
    d->txtBigo->setFocus();
    d->txtBigo->moveCursor(QTextCursor::End);
    typeText(d->txtBigo, QStringLiteral("나a"));
    QCOMPARE(d->txtBigo->toPlainText(), longMemo);
    QTest::mouseClick(d->btnSave, Qt::LeftButton);
    QCOMPARE(GetValue(QStringLiteral("SELECT bigo FROM custom WHERE code = 10")).value().toString(),
             longMemo);

    d = openMemo(1, 10, QString());
    QVERIFY(d);
    d->txtBigo->setFocus();
    typeText(d->txtBigo, QString(44, QChar(u'다')) + QStringLiteral("ab라"));
    QCOMPARE(d->txtBigo->toPlainText(), QString(44, QChar(u'다')) + QStringLiteral("ab"));
    // A line break counts the two bytes it was stored as.
    typeOver(d->txtBigo, QString(44, QChar(u'다')));
    QTest::keyClick(d->txtBigo, Qt::Key_Return);
    typeText(d->txtBigo, QStringLiteral("x"));
    QCOMPARE(d->txtBigo->toPlainText(), QString(44, QChar(u'다')) + QLatin1Char('\n'));
}

QTEST_MAIN(TestTermMemo)
#include "tst_termmemo.moc"
