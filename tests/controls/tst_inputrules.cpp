// What the three input controls (text box, code list, date box) do alike:
// the window hears every typed character, Enter included; a key-down handler
// cancels only the key's own action, not its character; a window that closes
// while a control has the focus gets no leaving steps from it.
#include "controls/DateBox.h"
#include "controls/HCCombo.h"
#include "controls/HCDate.h"
#include "controls/HCText.h"
#include "ControlsFixture.h"
#include "TestEnv.h"

#include <memory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace
{
// One window with a box before, the control under test and a box after; the
// window hears the control's KeyDown and KeyPress.
struct AnyForm {
    QWidget *window = nullptr;
    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;
    QWidget *box = nullptr; // the control's own focus widget
    std::function<void(std::function<void(int &, int &)>)> onKeyDown;
    std::function<void(std::function<void(int &)>)> onKeyPress;
    std::shared_ptr<void> owner;

    bool open()
    {
        if (!showActive(window))
            return false;
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        return box->hasFocus();
    }
};

template <typename Control> void wire(AnyForm *f, Control *c)
{
    f->onKeyDown = [c](std::function<void(int &, int &)> h) {
        QObject::connect(c, &Control::KeyDown, c, h);
    };
    f->onKeyPress = [c](std::function<void(int &)> h) {
        QObject::connect(c, &Control::KeyPress, c, h);
    };
}

AnyForm makeForm(const QString &kind)
{
    AnyForm f;
    if (kind == QLatin1String("text")) {
        auto form = std::make_shared<Form<HCText>>();
        f = {&form->window, form->before, form->after, form->control, {}, {}, form};
        wire(&f, form->control);
    } else if (kind == QLatin1String("list")) {
        auto form = std::make_shared<Form<HCCombo>>();
        form->control->setAutoShowItem(false);
        form->control->AddItem(QStringLiteral("LPG 20kg"), -1, QStringLiteral("1"));
        form->control->AddItem(QStringLiteral("LPG 50kg"), -1, QStringLiteral("2"));
        f = {&form->window, form->before, form->after, form->control, {}, {}, form};
        wire(&f, form->control);
    } else {
        auto form = std::make_shared<Form<HCDate>>();
        f = {&form->window, form->before, form->after, form->control->meDate(), {}, {}, form};
        wire(&f, form->control);
    }
    return f;
}
} // namespace

class TestInputRules : public QObject
{
    Q_OBJECT
private slots:
    void enterHeardThenMovesOn_data();
    void enterHeardThenMovesOn();
    void cancelledKeyDownStillTypes_data();
    void cancelledKeyDownStillTypes();
    void closingWindowIsNoLeaving_data();
    void closingWindowIsNoLeaving();
};

void TestInputRules::enterHeardThenMovesOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text box") << QStringLiteral("text");
    QTest::newRow("code list") << QStringLiteral("list");
    QTest::newRow("date box") << QStringLiteral("date");
}

void TestInputRules::enterHeardThenMovesOn()
{
    QFETCH(QString, kind);
    TestEnv env(false, false);
    AnyForm form = makeForm(kind);
    QList<int> heard;
    form.onKeyPress([&heard](int &ascii) { heard.append(ascii); });
    QVERIFY(form.open());
    QTest::keyClick(form.box, Qt::Key_Return);
    settle();
    QCOMPARE(heard, QList<int>{13});
    QVERIFY(form.after->hasFocus());
}

void TestInputRules::cancelledKeyDownStillTypes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text box") << QStringLiteral("text") << QStringLiteral("12")
                              << QStringLiteral("12");
    // Overtype from the first place of today's date.
    QTest::newRow("date box") << QStringLiteral("date") << QStringLiteral("19")
                              << QStringLiteral("1926-12-14");
}

void TestInputRules::cancelledKeyDownStillTypes()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestEnv env(false, false);
    AnyForm form = makeForm(kind);
    // The window cancels every key-down; the characters are for KeyPress.
    form.onKeyDown([](int &keyCode, int &) { keyCode = 0; });
    QVERIFY(form.open());
    QTest::keyClicks(form.box, typed);
    QCOMPARE(qobject_cast<QLineEdit *>(form.box)->text(), shown);
}

void TestInputRules::closingWindowIsNoLeaving_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::newRow("time box") << QStringLiteral("time") << QStringLiteral("1460");
    QTest::newRow("text over its byte limit")
        << QStringLiteral("limit") << QStringLiteral("가나다");
    QTest::newRow("date box partly typed") << QStringLiteral("date") << QStringLiteral("20260");
}

void TestInputRules::closingWindowIsNoLeaving()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    TestEnv env(false, false);
    // The window is a child window of the main window's frame, as most are.
    QMdiArea frame;
    frame.resize(600, 400);
    AnyForm form = makeForm(kind == QLatin1String("date") ? kind : QStringLiteral("text"));
    if (auto *text = qobject_cast<HCText *>(form.box)) {
        if (kind == QLatin1String("time"))
            text->setAcceptType(HCText::Time);
        else
            text->setMaxLength(4);
    }
    QMdiSubWindow *child = frame.addSubWindow(form.window);
    child->setAttribute(Qt::WA_DeleteOnClose, false); // the test owns the window
    QVERIFY(showActive(&frame));
    child->show();
    form.before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.before, Qt::Key_Tab);
    QVERIFY(form.box->hasFocus());
    auto *edit = qobject_cast<QLineEdit *>(form.box);
    if (auto *date = qobject_cast<DateBox *>(form.box))
        date->setRawText(QString());
    if (kind == QLatin1String("limit"))
        edit->setText(typed); // set by code: not cut while typing
    else
        QTest::keyClicks(form.box, typed);
    const QString before = edit->text();

    child->close();
    settle();
    QVERIFY2(env.prompt.shown.isEmpty(), qPrintable(env.prompt.lastText()));
    QCOMPARE(edit->text(), before);
}

QTEST_MAIN(TestInputRules)
#include "tst_inputrules.moc"
