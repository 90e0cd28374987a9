// Every child window the menus and the toolbar open, inside the main window
// on a 1366 × 768 screen: it closes with its frame however it is closed,
// fills the area when opened over a maximised window, comes back at its size
// and place when restored, and opens again at the size it was closed at.
#include "controls/modFormIni.h"
#include "platform/Fonts.h"
#include "shell/FrmMain.h"
#include "TestEnv.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>

#include "ListDriver.h"
#include "ModalDriver.h"

namespace
{
QString plainText(QString text)
{
    return text.remove(QLatin1Char('&')).simplified();
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The main window at the size it takes on a 1366 × 768 screen, active.
FrmMain *openMain()
{
    FrmMain *main = FrmMain::instance();
    main->setWindowState(Qt::WindowNoState);
    main->setGeometry(QRect(0, 0, 1366, 768));
    main->show();
    QApplication::setActiveWindow(main);
    if (!QTest::qWaitForWindowActive(main))
        qWarning("main window not active");
    return main;
}

// Runs a menu item and gives the frame it brought to the front.
QMdiSubWindow *open(FrmMain *main, const QString &item)
{
    main->menuItem(item)->trigger();
    settle();
    return main->mdiArea()->currentSubWindow();
}

QWidget *area(FrmMain *main)
{
    return main->mdiArea()->viewport();
}

// The frame fills the area and its window fills the frame.
bool fills(FrmMain *main, QMdiSubWindow *sub)
{
    const QRect inner = area(main)->rect();
    QWidget *child = sub->widget();
    return sub->isMaximized() && sub->geometry() == inner &&
           QRect(child->mapTo(area(main), QPoint()), child->size()) == inner;
}

// Controls of the window that lie outside what its frame shows in the area.
QStringList unreachable(FrmMain *main, QMdiSubWindow *sub)
{
    QStringList out;
    const QRect inner = area(main)->rect();
    if (!inner.contains(sub->geometry()))
        out << QStringLiteral("frame ") + describe(sub->geometry()) +
                   QStringLiteral(" outside the area ") + describe(inner);
    QWidget *child = sub->widget();
    const QRect shown = QRect(child->mapTo(area(main), QPoint()), child->size()) & inner;
    for (QWidget *w : child->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(child) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // Cells and editors inside a scrolled list move with its scroll bars.
        auto *scroller = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
        if (!scroller && w->parentWidget())
            scroller = qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget());
        if (scroller && !qobject_cast<QAbstractScrollArea *>(w))
            continue;
        const QRect r(w->mapTo(area(main), QPoint()), w->size());
        if (!shown.contains(r))
            out << w->objectName() + QStringLiteral(" at ") + describe(r);
    }
    return out;
}

QAbstractButton *closeButton(QWidget *child)
{
    for (QAbstractButton *b : child->findChildren<QAbstractButton *>())
        if (b->isVisible() && plainText(b->text()).startsWith(QStringLiteral("닫기")))
            return b;
    return nullptr;
}
} // namespace

class TestChildFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void childWindows_data();
    void childWindows();
};

void TestChildFrames::initTestCase()
{
    InstallFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("굴림"), 9));
}

void TestChildFrames::cleanup()
{
    closeMainQuietly();
}

void TestChildFrames::childWindows_data()
{
    QTest::addColumn<QString>("item");
    // Menu items that open a window inside the main window (the toolbar's
    // buttons run the same items).
    QTest::newRow("구매처") << "mnuBStation";
    QTest::newRow("판매처, 고객관리") << "mnuCustom";
    QTest::newRow("구매등록") << "mnuBuy";
    QTest::newRow("판매등록") << "mnuSale";
    QTest::newRow("임의세금계산서") << "mnuTaxTemp";
    QTest::newRow("판매현황") << "mnuSaleList";
    QTest::newRow("체적검침") << "mnuTradeV";
    QTest::newRow("체적수금") << "mnuVInCost";
    QTest::newRow("체적현황") << "mnuTradeVList";
    QTest::newRow("고객미수") << "mnuListUnCost";
    QTest::newRow("판매주기") << "mnuVCycle";
    QTest::newRow("스케쥴") << "mnuSched";
    QTest::newRow("경비관리") << "mnuCashbook";
}

void TestChildFrames::childWindows()
{
    QFETCH(QString, item);
    TestEnv env;
    MainCloser closer;
    FrmMain *main = openMain();
    QMdiArea *mdi = main->mdiArea();

    QMdiSubWindow *sub = open(main, item);
    QVERIFY(sub && sub->widget());
    QCOMPARE(mdi->subWindowList().size(), 1);
    const QRect normal = sub->geometry();
    const bool resizable = sub->widget()->minimumSize() != sub->widget()->maximumSize();
    QStringList lost = unreachable(main, sub);
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));

    // Maximised and restored: it fills the area, then comes back.
    if (resizable) {
        sub->showMaximized();
        settle();
        QVERIFY2(fills(main, sub), qPrintable(describe(sub->geometry())));
        sub->showNormal();
        settle();
        QCOMPARE(describe(sub->geometry()), describe(normal));
    }

    // Closed with the frame's close button and opened again: the same size
    // and place each time, inside the area.
    for (int round = 1; round <= 3; ++round) {
        sub->close();
        flushDeletes();
        QCOMPARE(mdi->subWindowList().size(), 0);
        sub = open(main, item);
        QVERIFY(sub);
        QCOMPARE(describe(sub->geometry()), describe(normal));
        lost = unreachable(main, sub);
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }

    // "닫기" clicked or Alt+C, maximised or not: no frame stays behind. One
    // that keeps a layout and was closed maximised opens maximised again, and
    // still restores to its place.
    const QString layoutFile = FormIniFile(FormIniName(sub->widget()));
    for (bool maximised : {false, true}) {
        if (maximised && !resizable)
            continue;
        for (bool key : {false, true}) {
            if (maximised)
                sub->showMaximized();
            settle();
            QWidget *child = sub->widget();
            QAbstractButton *button = closeButton(child);
            QVERIFY(button);
            if (key) {
                QWidget *focus = QApplication::focusWidget();
                QVERIFY(focus && sub->isAncestorOf(focus));
                QTest::keyClick(focus, Qt::Key_C, Qt::AltModifier);
            } else {
                QTest::mouseClick(button, Qt::LeftButton);
            }
            flushDeletes();
            QTRY_COMPARE(mdi->subWindowList().size(), 0);
            sub = open(main, item);
            QVERIFY(sub);
            QCOMPARE(mdi->subWindowList().size(), 1);
            QCOMPARE(sub->isMaximized(), maximised && QFileInfo::exists(layoutFile));
            if (sub->isMaximized())
                QVERIFY2(fills(main, sub), qPrintable(describe(sub->geometry())));
            sub->showNormal();
            settle();
            QCOMPARE(describe(sub->geometry()), describe(normal));
        }
    }

    // Opened while another window is maximised: it fills the area in front,
    // and restored it has its own size and place; so too when it was closed
    // maximised.
    if (resizable)
        sub->showMaximized();
    sub->close();
    flushDeletes();
    const QString other = item == QLatin1String("mnuCustom") ? QStringLiteral("mnuBStation")
                                                             : QStringLiteral("mnuCustom");
    QMdiSubWindow *beneath = open(main, other);
    QVERIFY(beneath);
    const QRect beneathNormal = beneath->geometry();
    beneath->showMaximized();
    settle();
    sub = open(main, item);
    QVERIFY(sub && sub != beneath);
    QCOMPARE(mdi->currentSubWindow(), sub);
    if (resizable) {
        QVERIFY2(fills(main, sub), qPrintable(describe(sub->geometry())));
        // The one beneath is back at its own size and place, as when the
        // user switches windows.
        QVERIFY(!beneath->isMaximized());
        QCOMPARE(describe(beneath->geometry()), describe(beneathNormal));
        sub->showNormal();
        settle();
    }
    QCOMPARE(describe(sub->geometry()), describe(normal));
}

QTEST_MAIN(TestChildFrames)
#include "tst_childframes.moc"
