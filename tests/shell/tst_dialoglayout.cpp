// Every dialog laid out at its own size in the program's font: no caption is
// cut off and no two captions overlap; Enter on a focused button presses that
// button.
#include "controls/FrmCalendar.h"
#include "controls/FrmEasyDate.h"
#include "controls/FrmFindInSpread.h"
#include "controls/FrmSprRPTCol.h"
#include "controls/HCText.h"
#include "customers/FrmCustom_sub.h"
#include "office/frmMsgBackUp.h"
#include "platform/Fonts.h"
#include "shell/FrmLogin.h"
#include "shell/FrmOptions.h"
#include "shell/FrmTool_NTSetup.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QtTest>

#include "ModalDriver.h"

namespace
{
QString plainCaption(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Captions of the visible controls of the window that do not fit their box.
QStringList clipped(QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const int need = fm.horizontalAdvance(plainCaption(label->text()));
            if (need > label->contentsRect().width() - 2 * label->margin())
                out << name + QStringLiteral(" \"") + label->text() + QStringLiteral("\"");
        } else if (qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)) {
            if (w->sizeHint().width() > w->width())
                out << name + QStringLiteral(" \"") + static_cast<QAbstractButton *>(w)->text() +
                           QStringLiteral("\"");
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            const QString text = plainCaption(button->text()).trimmed();
            if (text.isEmpty())
                continue;
            int need = fm.horizontalAdvance(text) + 8;
            if (!button->icon().isNull())
                need += button->iconSize().width() + 4;
            if (need > button->width())
                out << name + QStringLiteral(" \"") + button->text() + QStringLiteral("\"");
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (edit->displayText().isEmpty())
                continue;
            QStyleOptionFrame opt;
            opt.initFrom(edit);
            opt.lineWidth =
                edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
            room = room.marginsRemoved(edit->textMargins());
            // The box keeps 2 px free on either side of its text.
            if (fm.horizontalAdvance(edit->displayText()) > room.width() - 4)
                out << name + QStringLiteral(" \"") + edit->displayText() + QStringLiteral("\"");
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            QFontMetrics bold(box->font());
            if (!box->title().isEmpty() && bold.horizontalAdvance(box->title()) + 16 > box->width())
                out << name + QStringLiteral(" \"") + box->title() + QStringLiteral("\"");
        }
    }
    return out;
}

// Pairs of visible captions (labels, option and check boxes) of one parent
// that lie on one another.
QStringList overlapping(QWidget *window)
{
    QStringList out;
    QList<QWidget *> parents = window->findChildren<QWidget *>();
    parents << window;
    for (QWidget *parent : parents) {
        QList<QWidget *> captions;
        for (QObject *o : parent->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isVisibleTo(window) &&
                (qobject_cast<QLabel *>(w) || qobject_cast<QRadioButton *>(w) ||
                 qobject_cast<QCheckBox *>(w)))
                captions << w;
        }
        for (int i = 0; i < captions.size(); ++i)
            for (int j = i + 1; j < captions.size(); ++j)
                if (captions[i]->geometry().intersects(captions[j]->geometry()))
                    out << captions[i]->objectName() + QStringLiteral("/") +
                               captions[j]->objectName();
    }
    return out;
}

using Factory = std::function<QDialog *()>;
} // namespace
Q_DECLARE_METATYPE(Factory)

class TestDialogLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingClipped_data();
    void nothingClipped();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void exitBackupEnterKeys();
};

void TestDialogLayout::initTestCase()
{
    // The program's own font, as it starts.
    InstallFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("굴림"), 9));
}

void TestDialogLayout::nothingClipped_data()
{
    QTest::addColumn<Factory>("make");
    QTest::newRow("options") << Factory([] { return new FrmOptions; });
    QTest::newRow("network setting") << Factory([] {
        auto *w = new FrmTool_NTSetup;
        // Opened out, with the server part shown.
        if (auto *more = w->findChild<QPushButton *>(QStringLiteral("chkAdven")))
            more->setChecked(true);
        return w;
    });
    QTest::newRow("period presets") << Factory([] { return new FrmEasyDate; });
    QTest::newRow("report columns") << Factory([] { return new FrmSprRPTCol; });
    QTest::newRow("exit backup") << Factory([] { return new frmMsgBackUp; });
    QTest::newRow("find") << Factory([] { return new FrmFindInSpread; });
    QTest::newRow("login") << Factory([] { return new FrmLogin; });
    QTest::newRow("calendar") << Factory([] { return new FrmCalendar; });
    QTest::newRow("customer, with mobile numbers") << Factory([] {
        auto *w = new FrmCustom_sub;
        w->SetFormMode(1, nullptr, 0, 0);
        for (int i : {5, 6, 7, 8})
            w->htField[i]->setText(QStringLiteral("010-9876-5432"));
        return w;
    });
}

void TestDialogLayout::nothingClipped()
{
    QFETCH(Factory, make);
    TestEnv env;
    std::unique_ptr<QDialog> dialog(make());
    QVERIFY(showActive(dialog.get()));
    // Every page of a tabbed window in turn.
    QList<QTabWidget *> tabs = dialog->findChildren<QTabWidget *>();
    const int pages = tabs.isEmpty() ? 1 : tabs.first()->count();
    for (int page = 0; page < pages; ++page) {
        if (!tabs.isEmpty())
            tabs.first()->setCurrentIndex(page);
        const QStringList cut = clipped(dialog.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        const QStringList over = overlapping(dialog.get());
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral(", "))));
    }
}

void TestDialogLayout::enterPressesFocusedButton_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("button");
    QTest::newRow("options, cancel") << Factory([] { return new FrmOptions; }) << "btnCancel";
    QTest::newRow("network setting, close")
        << Factory([] { return new FrmTool_NTSetup; }) << "btnClose";
    QTest::newRow("period presets, a preset")
        << Factory([] { return new FrmEasyDate; }) << "cmdTermCng_2";
    QTest::newRow("period presets, close") << Factory([] { return new FrmEasyDate; }) << "cmdClose";
    QTest::newRow("report columns, close")
        << Factory([] { return new FrmSprRPTCol; }) << "cmdClose";
    QTest::newRow("find, close") << Factory([] { return new FrmFindInSpread; }) << "cmdClose";
}

void TestDialogLayout::enterPressesFocusedButton()
{
    // Each of these buttons closes its window; Enter on it must do just that,
    // not press another button.
    QFETCH(Factory, make);
    QFETCH(QString, button);
    TestEnv env;
    std::unique_ptr<QDialog> dialog(make());
    QVERIFY(showActive(dialog.get()));
    auto *b = dialog->findChild<QPushButton *>(button);
    QVERIFY(b);
    int clicks = 0;
    connect(b, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Return);
    QCOMPARE(clicks, 1);
    QVERIFY(!dialog->isVisible());
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestDialogLayout::exitBackupEnterKeys()
{
    TestEnv env;
    {
        // Enter as the window opens: the default, a local backup.
        frmMsgBackUp w;
        QVERIFY(showActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.cmdResult(frmMsgBackUp::LocalBackup));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.result(), int(frmMsgBackUp::LocalBackup));
    }
    {
        // Tab to "백업 없이 종료", then Enter: no backup.
        frmMsgBackUp w;
        QVERIFY(showActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.cmdResult(frmMsgBackUp::ExitWithoutBackup));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w.result(), int(frmMsgBackUp::ExitWithoutBackup));
        QVERIFY(!w.isVisible());
    }
    {
        // Esc cancels.
        frmMsgBackUp w;
        QVERIFY(showActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(w.result(), int(frmMsgBackUp::Cancel));
    }
}

QTEST_MAIN(TestDialogLayout)
#include "tst_dialoglayout.moc"
