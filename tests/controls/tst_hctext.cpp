// The typed input box: number formatting while typing, input kinds, the
// byte limit, Enter and the arrows, the focus colour and the changed flag.
#include "controls/HCText.h"
#include "ControlsFixture.h"
#include "TestEnv.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QtTest>

// Cases for HCText. Its behaviour depends on the accept type passed to its constructor or to Form
// (Number, TelNo, Time, DashedTen, Letters or AnyText), checked mostly through typed keys and Tab.
class TestHCText : public QObject
{
    Q_OBJECT

private slots:
    void numberTyping_data();
    void numberTyping();
    void numberDecimalsEditing();
    void numberPointOnLeaving_data();
    void numberPointOnLeaving();
    void numberChangeRaisedOncePerKey();
    void numberTextReadAndWrite_data();
    void numberTextReadAndWrite();
    void numberLeftEmptyShowsZero_data();
    void numberLeftEmptyShowsZero();
    void numberPaste();
    void numberRoundedOnItsDigits_data();
    void numberRoundedOnItsDigits();
    void kindsOnLeaving_data();
    void kindsOnLeaving();
    void timeMessages_data();
    void timeMessages();
    void pastedTelephoneReducedToDigits();
    void lostFocusSeesReformattedText();
    void lettersAndCase();
    void byteLimitWhileTyping_data();
    void byteLimitWhileTyping();
    void byteLimitOfComposedHangul();
    void byteLimitOnLeaving();
    void autoTabKeys_data();
    void autoTabKeys();
    void enterCancelledByWindowKeepsFocus();
    void enterWithoutAutoTab();
    void focusColour();
    void changedFlag();
    void negativeDecimalsRefused();
    void disabledIsGrey();
};

namespace
{
// Focuses the box and moves the caret to the end without selecting (end(false)). The keys then
// append to the existing text instead of replacing a selection.
void typeInto(HCText *box, const QString &keys)
{
    box->setFocus(Qt::OtherFocusReason);
    box->end(false);
    QTest::keyClicks(box, keys);
}
} // namespace

// decimals is DecPlace, shown is the displayed text after the keys, and caret is the cursor
// position. value is what Text returns: digits without separators, with the decimals kept and any
// minus moved to the front wherever it was typed.
void TestHCText::numberTyping_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("value");

    QTest::newRow("separators live") << 0 << "1234567"
                                     << "1,234,567" << 9 << "1234567";
    // With two decimals, the first digit brings .00 behind it, and the caret stays in front of the
    // point at 1.
    QTest::newRow("decimals added behind the first digit") << 2 << "5"
                                                           << "5.00" << 1 << "5.00";
    QTest::newRow("digits go before the point") << 2 << "1234"
                                                << "1,234.00" << 5 << "1234.00";
    QTest::newRow("leading zeros vanish") << 0 << "007"
                                          << "7" << 1 << "7";
    QTest::newRow("minus alone stays") << 0 << "-"
                                       << "-" << 1 << "-";
    // -0 still shows its minus, but Text reads 0.00.
    QTest::newRow("minus zero keeps its decimals") << 2 << "-0"
                                                   << "-0.00" << 2 << "0.00";
    QTest::newRow("minus typed first") << 0 << "-1234"
                                       << "-1,234" << 6 << "-1234";
    QTest::newRow("minus typed last goes in front") << 0 << "1234-"
                                                    << "-1,234" << 6 << "-1234";
    QTest::newRow("minus in the middle goes in front") << 0 << "12-34"
                                                       << "-1,234" << 6 << "-1234";
    QTest::newRow("letters refused") << 0 << "1a2b3"
                                     << "123" << 3 << "123";
    // Where no decimals are kept, a typed point stays with the fraction
    // behind it, which the number reads rounded; never more whole digits.
    QTest::newRow("point without decimals") << 0 << "5000.5"
                                            << "5,000.5" << 7 << "5001";
    QTest::newRow("fraction below a half") << 0 << "1234.4"
                                           << "1,234.4" << 7 << "1234";
    QTest::newRow("negative fraction") << 0 << "-1234.5"
                                       << "-1,234.5" << 8 << "-1235";
    // The second point is dropped, but its digit still lands in the fraction. 12.34 therefore
    // reads 12, because with no decimals kept a fraction below a half rounds down.
    QTest::newRow("second point refused") << 0 << "12.3.4"
                                          << "12.34" << 5 << "12";
}

// Each row starts from an empty number box with separators on.
void TestHCText::numberTyping()
{
    QFETCH(int, decimals);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, caret);
    QFETCH(QString, value);

    TestEnv env(false, false);
    Form<HCText> form(int(HCText::Number));
    form.control->setShowSeparate(true);
    form.control->setDecPlace(decimals);
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    form.control->selectAll();
    QTest::keyClick(form.control, Qt::Key_Backspace); // the "0" of a new box
    QTest::keyClicks(form.control, keys);
    QCOMPARE(form.control->text(), shown);
    QCOMPARE(form.control->cursorPosition(), caret);
    QCOMPARE(form.control->Text(), value);
}

// Edits inside a two-decimal box. The fraction is held to two places, so a digit typed behind the
// last place is dropped.
void TestHCText::numberDecimalsEditing()
{
    TestEnv env(false, false);
    Form<HCText> form(int(HCText::Number));
    HCText *box = form.control;
    box->setShowSeparate(true);
    box->setDecPlace(2);
    QVERIFY(form.open());
    box->setText(QStringLiteral("1234.5"));
    QCOMPARE(box->text(), QStringLiteral("1,234.50"));

    box->setFocus(Qt::OtherFocusReason);
    // Typing past the last decimal place is cut off.
    box->end(false);
    QTest::keyClick(box, Qt::Key_7);
    QCOMPARE(box->text(), QStringLiteral("1,234.50"));
    // A digit typed between the 5 and the 0 replaces the last decimal.
    box->setCursorPosition(7);
    QTest::keyClick(box, Qt::Key_9);
    QCOMPARE(box->text(), QStringLiteral("1,234.59"));
    QCOMPARE(box->cursorPosition(), 8);

    // The point key only puts the caret behind the point.
    box->setCursorPosition(0);
    // From index 0 the point key jumps to index 6, just behind the point. The 1 typed there is
    // inserted: 1,234.159 is cut back to 1,234.15.
    QTest::keyClick(box, Qt::Key_Period);
    QCOMPARE(box->cursorPosition(), 6);
    QTest::keyClick(box, Qt::Key_1);
    QCOMPARE(box->text(), QStringLiteral("1,234.15"));

    // Backspace behind a separator takes the digit and the separator goes.
    box->setText(QStringLiteral("1234"));
    // Index 5 of 1,234.00 sits just before the point. Backspace deletes the 4, the remaining 123
    // needs no separator, and the caret stays in front of the point at 3.
    box->setCursorPosition(5);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("123.00"));
    QCOMPARE(box->cursorPosition(), 3);
}

// left is what the box shows after Tab. value, the text Text reads, is checked both before and
// after leaving.
void TestHCText::numberPointOnLeaving_data()
{
    QTest::addColumn<bool>("separators");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("left"); // shown once the box is left
    QTest::newRow("separators, no decimals") << true << 0 << "1234.5"
                                             << "1235"
                                             << "1,235";
    QTest::newRow("no separators, no decimals") << false << 0 << "5000.5"
                                                << "5001"
                                                << "5001";
    // A box without separators shows no point of its own: the point key
    // types one where the caret is.
    QTest::newRow("no separators, two decimals") << false << 2 << "3.5"
                                                 << "3.5"
                                                 << "3.5";
}

// Tab runs the formatting that happens on leaving. Text is compared before and after to show that
// leaving does not change the value.
void TestHCText::numberPointOnLeaving()
{
    QFETCH(bool, separators);
    QFETCH(int, decimals);
    QFETCH(QString, keys);
    QFETCH(QString, value);
    QFETCH(QString, left);

    TestEnv env(false, false);
    Form<HCText> form(int(HCText::Number));
    form.control->setShowSeparate(separators);
    form.control->setDecPlace(decimals);
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    form.control->selectAll();
    QTest::keyClick(form.control, Qt::Key_Backspace); // the "0" of a new box
    QTest::keyClicks(form.control, keys);
    QCOMPARE(form.control->Text(), value);
    QTest::keyClick(form.control, Qt::Key_Tab);
    QVERIFY(!form.control->hasFocus());
    QCOMPARE(form.control->text(), left);
    QCOMPARE(form.control->Text(), value);
}

void TestHCText::numberChangeRaisedOncePerKey()
{
    TestEnv env(false, false);
    Form<HCText> form(int(HCText::Number));
    form.control->setShowSeparate(true);
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    form.control->selectAll();
    QTest::keyClick(form.control, Qt::Key_Backspace);
    // The spy starts after the Backspace, so only the five digit keys are counted.
    QSignalSpy changes(form.control, &HCText::Change);
    QTest::keyClicks(form.control, QStringLiteral("12345"));
    // The box's own rewrite to "12,345" is no change of its own.
    QCOMPARE(changes.count(), 5);
}

// These values are written through setText, not typed. A number is rounded half away from zero to
// DecPlace and grouped. Text that is no number is kept as written and read back unchanged.
void TestHCText::numberTextReadAndWrite_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value");

    QTest::newRow("whole") << 0 << "1234567"
                           << "1,234,567"
                           << "1234567";
    QTest::newRow("negative") << 0 << "-1234"
                              << "-1,234"
                              << "-1234";
    QTest::newRow("rounded to no decimals") << 0 << "1234.5"
                                            << "1,235"
                                            << "1235";
    QTest::newRow("decimals added") << 2 << "1234.5"
                                    << "1,234.50"
                                    << "1234.50";
    QTest::newRow("rounded, not cut") << 2 << "1234.567"
                                      << "1,234.57"
                                      << "1234.57";
    QTest::newRow("separators written in") << 2 << "1,234.5"
                                           << "1,234.50"
                                           << "1234.50";
    QTest::newRow("not a number") << 0 << "abc"
                                  << "abc"
                                  << "abc";
}

// No Form is used: setText formats the value without the box being shown or focused.
void TestHCText::numberTextReadAndWrite()
{
    QFETCH(int, decimals);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QFETCH(QString, value);

    TestEnv env(false, false);
    HCText box(HCText::Number);
    box.setShowSeparate(true);
    box.setDecPlace(decimals);
    box.setText(written);
    QCOMPARE(box.text(), shown);
    QCOMPARE(box.Text(), value);
}

// typed goes into the cleared box before Tab. A box left empty, with a lone minus, or with minus
// zero shows zero with its decimals.
void TestHCText::numberLeftEmptyShowsZero_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("cleared") << 0 << ""
                             << "0";
    QTest::newRow("lone minus") << 0 << "-"
                                << "0";
    QTest::newRow("minus zero") << 2 << "-0"
                                << "0.00";
    QTest::newRow("a number stays") << 0 << "12"
                                    << "12";
}

void TestHCText::numberLeftEmptyShowsZero()
{
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    TestEnv env(false, false);
    Form<HCText> form(int(HCText::Number));
    form.control->setShowSeparate(true);
    form.control->setDecPlace(decimals);
    QVERIFY(form.open());
    // A new number box shows 0.
    QCOMPARE(form.control->text(), QStringLiteral("0"));
    // Tabbing in selects the whole text, so the Backspace below clears it.
    form.tabIn();
    QVERIFY(form.control->hasFocus());
    QCOMPARE(form.control->selectedText(), form.control->text());
    QTest::keyClick(form.control, Qt::Key_Backspace);
    QTest::keyClicks(form.control, typed);
    QTest::keyClick(form.control, Qt::Key_Tab);
    QVERIFY(form.after->hasFocus());
    QCOMPARE(form.control->text(), shown);
}

// Pasting with Ctrl+V goes through the same formatting as typing, so 1234567 is grouped as
// 1,234,567.
void TestHCText::numberPaste()
{
    TestEnv env(false, false);
    Form<HCText> form(int(HCText::Number));
    form.control->setShowSeparate(true);
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    form.control->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("1234567"));
    QTest::keyClick(form.control, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.control->text(), QStringLiteral("1,234,567"));
    QCOMPARE(form.control->Text(), QStringLiteral("1234567"));
}

void TestHCText::numberRoundedOnItsDigits_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value");
    // Halves that a double holds a little below the half round up all the
    // same, as the grids and the amounts do.
    QTest::newRow("1.005") << 2 << "1.005"
                           << "1.01"
                           << "1.01";
    QTest::newRow("2.675") << 2 << "2.675"
                           << "2.68"
                           << "2.68";
    QTest::newRow("negative") << 2 << "-2.675"
                              << "-2.68"
                              << "-2.68";
    QTest::newRow("grouped") << 2 << "1,234.565"
                             << "1,234.57"
                             << "1234.57";
    // Rounding 999.995 carries through every digit, and the grouping gains a separator: 1,000.00.
    QTest::newRow("carried into the whole number") << 2 << "999.995"
                                                   << "1,000.00"
                                                   << "1000.00";
    QTest::newRow("below a half") << 2 << "2.67499"
                                  << "2.67"
                                  << "2.67";
    // Rounded once, at the box's decimals: never first to four.
    QTest::newRow("no second rounding") << 2 << "1.00495"
                                        << "1.00"
                                        << "1.00";
    // The expected text keeps all eighteen whole digits, more than a double holds exactly. The
    // rounding therefore has to work on the decimal text for .125 to become .13.
    QTest::newRow("beyond what a double holds") << 2 << "123456789012345678.125"
                                                << "123,456,789,012,345,678.13"
                                                << "123456789012345678.13";
}

// A number pasted into a number box, or written to it, is rounded on its
// decimal digits, half away from zero.
void TestHCText::numberRoundedOnItsDigits()
{
    QFETCH(int, decimals);
    QFETCH(QString, entered);
    QFETCH(QString, shown);
    QFETCH(QString, value);

    TestEnv env(false, false);
    Form<HCText> form(int(HCText::Number));
    form.control->setShowSeparate(true);
    form.control->setDecPlace(decimals);
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    form.control->selectAll();
    QGuiApplication::clipboard()->setText(entered);
    QTest::keyClick(form.control, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.control->text(), shown);
    QCOMPARE(form.control->Text(), value);
    // Leaving the box neither rounds again nor changes what the paste showed.
    QTest::keyClick(form.control, Qt::Key_Tab);
    QCOMPARE(form.control->text(), shown);

    // Writing the same text from code gives the same display and value as pasting it.
    form.control->setText(entered);
    QCOMPARE(form.control->text(), shown);
    QCOMPARE(form.control->Text(), value);
}

// Formatting applied when a box of each kind is left. A telephone number is split after its
// prefix: 02 takes two digits, 0505 four, other leading-zero prefixes three. Then come a middle
// group of three or four and a last group of four.
void TestHCText::kindsOnLeaving_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    const int tel = HCText::TelNo;
    QTest::newRow("tel Seoul 2-4-4") << tel << "0212345678"
                                     << "02-1234-5678";
    QTest::newRow("tel Seoul 2-3-4") << tel << "021234567"
                                     << "02-123-4567";
    QTest::newRow("tel 0505 4-3-4") << tel << "05051234567"
                                    << "0505-123-4567";
    QTest::newRow("tel area 3-3-4") << tel << "0311234567"
                                    << "031-123-4567";
    QTest::newRow("tel mobile 3-4-4") << tel << "01012345678"
                                      << "010-1234-5678";
    QTest::newRow("tel 8 digits 4-4") << tel << "15881234"
                                      << "1588-1234";
    QTest::newRow("tel 7 digits 3-4") << tel << "1234567"
                                      << "123-4567";
    // Seven or eight digits without a leading zero split as 3-4 and 4-4. The rows that are too
    // short for a middle group are left exactly as typed.
    QTest::newRow("tel 5 digits left alone") << tel << "12345"
                                             << "12345";
    QTest::newRow("tel no room for a middle group") << tel << "021234"
                                                    << "021234";
    QTest::newRow("tel short 0505 keeps its digits") << tel << "0505123"
                                                     << "0505123";
    // Letters are refused while typing, so only the digits reach the formatting.
    QTest::newRow("tel letters refused") << tel << "02a1234b5678"
                                         << "02-1234-5678";

    // In a Time box, one or two digits are the hour and four are hour and minute. Three digits are
    // ambiguous and leave the box empty.
    const int time = HCText::Time;
    QTest::newRow("time one digit") << time << "9"
                                    << "09:00";
    QTest::newRow("time two digits") << time << "13"
                                     << "13:00";
    QTest::newRow("time four digits") << time << "1425"
                                      << "14:25";
    QTest::newRow("time three digits emptied") << time << "930"
                                               << "";

    // DashedTen pads with leading zeros to ten digits and splits them 3-3-4. Eleven digits split
    // 4-3-4.
    const int dashed = HCText::DashedTen;
    QTest::newRow("ten digits") << dashed << "1234567890"
                                << "123-456-7890";
    QTest::newRow("padded to ten") << dashed << "1234567"
                                   << "000-123-4567";
    QTest::newRow("eleven digits") << dashed << "12345678901"
                                   << "1234-567-8901";

    QTest::newRow("any text loses trailing blanks") << int(HCText::AnyText) << "가나  "
                                                    << "가나";
}

void TestHCText::kindsOnLeaving()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    TestEnv env(false, false);
    Form<HCText> form(kind);
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    // Text whose first character is non-ASCII, such as the Hangul row, is inserted directly rather
    // than sent as key clicks.
    if (typed.at(0).unicode() < 128)
        QTest::keyClicks(form.control, typed);
    else
        form.control->insert(typed);
    QTest::keyClick(form.control, Qt::Key_Tab);
    QVERIFY(form.after->hasFocus());
    QCOMPARE(form.control->text(), shown);
    QVERIFY(env.prompt.shown.isEmpty());
}

// Times that do not exist. The message quotes the time in brackets in its formatted form, so 1460
// appears as 14:60 and 25 as 25:00.
void TestHCText::timeMessages_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inBrackets");

    QTest::newRow("minute 60") << "1460"
                               << "14:60";
    QTest::newRow("hour 24") << "2400"
                             << "24:00";
    QTest::newRow("hour 25 of two digits") << "25"
                                           << "25:00";
}

void TestHCText::timeMessages()
{
    QFETCH(QString, typed);
    QFETCH(QString, inBrackets);

    TestEnv env(false, false);
    Form<HCText> form(int(HCText::Time));
    QVERIFY(form.open());
    typeInto(form.control, typed);
    QTest::keyClick(form.control, Qt::Key_Tab);
    // A refused time empties the box and shows exactly one information prompt.
    QCOMPARE(form.control->text(), QString());
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("[") + inBrackets +
                 QStringLiteral("]는 시간형식이 아닙니다.(00:00~23:59)\r\n시:분 방식으로 "
                                "입력하세요.\r\n예) 14:25 또는 1425\r\n     01:05 또는 0105"));
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::Information);
}

// The pasted (031)123-4567 keeps only its digits, which then format as 3-3-4 on leaving.
void TestHCText::pastedTelephoneReducedToDigits()
{
    TestEnv env(false, false);
    Form<HCText> form(int(HCText::TelNo));
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    QGuiApplication::clipboard()->setText(QStringLiteral("(031)123-4567"));
    QTest::keyClick(form.control, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form.control, Qt::Key_Tab);
    QCOMPARE(form.control->text(), QStringLiteral("031-123-4567"));
}

// LostFocus is raised after the box is reformatted, so a handler reads 02-1234-5678 rather than
// the digits as typed.
void TestHCText::lostFocusSeesReformattedText()
{
    TestEnv env(false, false);
    Form<HCText> form(int(HCText::TelNo));
    QVERIFY(form.open());
    QString seen;
    connect(form.control, &HCText::LostFocus, this, [&] { seen = form.control->text(); });
    typeInto(form.control, QStringLiteral("0212345678"));
    QTest::keyClick(form.control, Qt::Key_Tab);
    QCOMPARE(seen, QStringLiteral("02-1234-5678"));
}

// Letters drops the digit and the hyphen, and UpperCase converts the rest. After switching to
// AnyText with LowerCase, E becomes e and 9 is kept, while the text already there stays upper
// case.
void TestHCText::lettersAndCase()
{
    TestEnv env(false, false);
    Form<HCText> form(int(HCText::Letters));
    form.control->setConvertCase(HCText::UpperCase);
    QVERIFY(form.open());
    typeInto(form.control, QStringLiteral("ab1c-D"));
    QCOMPARE(form.control->text(), QStringLiteral("ABCD"));

    form.control->setAcceptType(HCText::AnyText);
    form.control->setConvertCase(HCText::LowerCase);
    QTest::keyClicks(form.control, QStringLiteral("E9"));
    QCOMPARE(form.control->text(), QStringLiteral("ABCDe9"));
}

// MaxLength counts bytes, two for a Hangul syllable and one for ASCII. With a limit of 10, six
// syllables (12 bytes) keep five. With a followed by four syllables (9 bytes), a fifth syllable
// would need 11, so it is dropped.
void TestHCText::byteLimitWhileTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("12 bytes of Hangul cut to 10") << "가나다라마바"
                                                  << "가나다라마";
    QTest::newRow("a syllable is never split") << "a가나다라마"
                                               << "a가나다라";
    QTest::newRow("within the limit") << "ab가나다"
                                      << "ab가나다";
}

void TestHCText::byteLimitWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    TestEnv env(false, false);
    Form<HCText> form;
    form.control->setMaxLength(10);
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    // Each character is sent as a key event that carries only its text, with Qt::Key_unknown as
    // the key.
    for (const QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, form.control, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    QCOMPARE(form.control->text(), kept);
    // The caret ends behind the last character kept.
    QCOMPARE(form.control->cursorPosition(), kept.size());
    // Cut silently while typing.
    QVERIFY(env.prompt.shown.isEmpty());
}

// A commit string from an input method is cut to the byte limit as well. With a limit of 6, three
// syllables at two bytes each fit and the fourth is dropped.
void TestHCText::byteLimitOfComposedHangul()
{
    TestEnv env(false, false);
    Form<HCText> form;
    form.control->setMaxLength(6);
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    // Hangul from an input method comes without key releases.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("한국가스"));
    QApplication::sendEvent(form.control, &commit);
    QCOMPARE(form.control->text(), QStringLiteral("한국가"));
}

// Text set from code may exceed the limit and is cut only when the box is left. The prompt then
// reports 14 bytes for the seven syllables against the limit of 10.
void TestHCText::byteLimitOnLeaving()
{
    TestEnv env(false, false);
    Form<HCText> form;
    form.control->setMaxLength(10);
    QVERIFY(form.open());
    form.control->setText(QStringLiteral("가나다라마바사"));
    form.control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.control, Qt::Key_Tab);
    QCOMPARE(form.control->text(), QStringLiteral("가나다라마"));
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("입력길이 초과"));
    QCOMPARE(env.prompt.lastText(),
             QStringLiteral("최대 입력 길이를 초과하였습니다. 입력된 자료는 길이에 맞게 자동으로 "
                            "짤립니다.\r\n\r\n현재 입력된 길이는 14 이며, 최대입력 길이는 10 "
                            "입니다.\r\n(한글은 한 글자당 길이가 2입니다.)"));
}

// focused is the objectName holding focus after the key. The keypad Enter moves on just as Return
// does.
void TestHCText::autoTabKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoTab");
    QTest::addColumn<QString>("focused");

    QTest::newRow("Enter moves on") << int(Qt::Key_Return) << true << "after";
    QTest::newRow("keypad Enter moves on") << int(Qt::Key_Enter) << true << "after";
    QTest::newRow("Down moves on") << int(Qt::Key_Down) << true << "after";
    QTest::newRow("Up moves back") << int(Qt::Key_Up) << true << "before";
    QTest::newRow("Right stays") << int(Qt::Key_Right) << true << "box";
    QTest::newRow("Down without AutoTab stays") << int(Qt::Key_Down) << false << "box";
}

void TestHCText::autoTabKeys()
{
    QFETCH(int, key);
    QFETCH(bool, autoTab);
    QFETCH(QString, focused);

    TestEnv env(false, false);
    Form<HCText> form;
    form.control->setObjectName(QStringLiteral("box"));
    form.control->setAutoTab(autoTab);
    QVERIFY(form.open());
    form.control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.control, Qt::Key(key));
    settle();
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

// KeyPress hands the window keyAscii by reference, with 13 for Enter. Zeroing it keeps the focus
// in the box.
void TestHCText::enterCancelledByWindowKeepsFocus()
{
    TestEnv env(false, false);
    Form<HCText> form;
    QVERIFY(form.open());
    int seen = 0;
    // A search box: the window starts its search on Enter and keeps the focus.
    connect(form.control, &HCText::KeyPress, this, [&](int &keyAscii) {
        seen = keyAscii;
        if (keyAscii == 13)
            keyAscii = 0;
    });
    typeInto(form.control, QStringLiteral("hong"));
    QTest::keyClick(form.control, Qt::Key_Return);
    settle();
    QCOMPARE(seen, 13);
    QVERIFY(form.control->hasFocus());

    // Without the handler's veto the same Enter moves on after the window saw it.
    disconnect(form.control, &HCText::KeyPress, this, nullptr);
    connect(form.control, &HCText::KeyPress, this, [&](int &keyAscii) { seen = keyAscii; });
    seen = 0;
    QTest::keyClick(form.control, Qt::Key_Return);
    settle();
    QCOMPARE(seen, 13);
    QVERIFY(form.after->hasFocus());
}

// With AutoTab off, Enter neither moves the focus nor changes the text.
void TestHCText::enterWithoutAutoTab()
{
    TestEnv env(false, false);
    Form<HCText> form;
    form.control->setAutoTab(false);
    QVERIFY(form.open());
    typeInto(form.control, QStringLiteral("abc"));
    QTest::keyClick(form.control, Qt::Key_Return);
    settle();
    QVERIFY(form.control->hasFocus());
    QCOMPARE(form.control->text(), QStringLiteral("abc"));
}

// Entering by Tab paints the focus colour, and leaving paints white.
void TestHCText::focusColour()
{
    TestEnv env(false, false);
    Form<HCText> form;
    form.control->setFocusEffect(true);
    form.control->setBackColor(QColor(255, 255, 0));
    QVERIFY(form.open());
    form.tabIn();
    QCOMPARE(form.control->BackColor(), QColor(255, 224, 192));
    QTest::keyClick(form.control, Qt::Key_Tab);
    // White after leaving, whatever the colour was before.
    QCOMPARE(form.control->BackColor(), QColor(255, 255, 255));

    // setFocusEffectParam replaces the focus colour, and entering by mouse paints it as well.
    form.control->setFocusEffectParam(QColor(0, 128, 255));
    form.control->setFocus(Qt::MouseFocusReason);
    QCOMPARE(form.control->BackColor(), QColor(0, 128, 255));
}

// setText from code sets bChanged, and entering the box clears it. Leaving without an edit keeps
// it clear, while a typed key sets it again.
void TestHCText::changedFlag()
{
    TestEnv env(false, false);
    Form<HCText> form;
    QVERIFY(form.open());
    form.control->setText(QStringLiteral("이전"));
    QVERIFY(form.control->bChanged());
    form.tabIn();
    QVERIFY(!form.control->bChanged());
    QTest::keyClick(form.control, Qt::Key_Tab);
    QVERIFY(!form.control->bChanged());

    form.tabIn();
    QTest::keyClicks(form.control, QStringLiteral("x"));
    QTest::keyClick(form.control, Qt::Key_Tab);
    // Kept after leaving, for the window's own leaving handler.
    QVERIFY(form.control->bChanged());
}

// A negative DecPlace is refused. It becomes 0, and a prompt without an icon is shown.
void TestHCText::negativeDecimalsRefused()
{
    TestEnv env(false, false);
    HCText box(HCText::Number);
    box.setDecPlace(-1);
    QCOMPARE(box.DecPlace(), 0);
    QCOMPARE(env.prompt.lastText(), QStringLiteral("음수는 설정할 수 없습니다."));
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::None);
}

// Disabling paints the box grey (224, 224, 224), and enabling it again paints white.
void TestHCText::disabledIsGrey()
{
    TestEnv env(false, false);
    HCText box;
    box.setEnabled(false);
    QCOMPARE(box.BackColor(), QColor(224, 224, 224));
    box.setEnabled(true);
    QCOMPARE(box.BackColor(), QColor(255, 255, 255));
}

// QTEST_MAIN builds the application and runs each slot. The moc include is needed for the Q_OBJECT
// class declared in this .cpp.
QTEST_MAIN(TestHCText)
#include "tst_hctext.moc"
