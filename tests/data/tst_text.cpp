// Korean text measured, cut, padded and split in code-page-949 bytes, and the
// hex text form and Base64 that carry the settings backup.
#include "data/modRadix64.h"
#include "data/modString.h"
#include "data/modUniCode.h"
#include "TestEnv.h"

#include <QtTest>

// Each slot pair follows the QtTest data-driven pattern. The _data slot declares columns and rows,
// and the slot of the same name runs once per row, so a failure is reported under that row's tag.
class TestText : public QObject
{
    Q_OBJECT

private slots:
    void lenB_data();
    void lenB();
    void leftB_data();
    void leftB();
    void lPad_data();
    void lPad();
    void lPadEmptyFill();
    void splitByBytes_data();
    void splitByBytes();
    void fitWidth_data();
    void fitWidth();
    void words_data();
    void words();
    void nullToStr();

    void hexCodes_data();
    void hexCodes();
    void hexRoundTrip_data();
    void hexRoundTrip();
    void damagedInput();
    void base64_data();
    void base64();
    void base64Refused_data();
    void base64Refused();
};

static const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the code page

// LenB counts bytes as code page 949 stores the text: one per ASCII character and two per Hangul
// syllable, symbol or hanja. So "A가" gives 1 + 2 = 3.
void TestText::lenB_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("hangul") << QStringLiteral("가나") << 4;
    QTest::newRow("mixed") << QStringLiteral("A가") << 3;
    // Syllables only Microsoft's code page 949 holds.
    QTest::newRow("extended syllables") << QStringLiteral("똠뷁") << 4;
    QTest::newRow("symbol and hanja") << QStringLiteral("①漢") << 4;
    // The character outside the code page adds only one byte, so with "A" the total is 2.
    QTest::newRow("not in the code page") << QString(emoji + QStringLiteral("A")) << 2;
}

void TestText::lenB()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(LenB(text), bytes);
}

// The rows show that LeftB drops a syllable whose second byte would pass the limit, and puts a
// space in its place unless noPad is set. For example, "가나다" at 3 bytes keeps "가" (2 bytes) and
// pads it to "가 ".
void TestText::leftB_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("noPad");
    QTest::addColumn<QString>("result");
    QTest::newRow("split, padded")
        << QStringLiteral("가나다") << 3 << false << QStringLiteral("가 ");
    QTest::newRow("split, not padded")
        << QStringLiteral("가나다") << 3 << true << QStringLiteral("가");
    QTest::newRow("on a boundary")
        << QStringLiteral("가나다") << 4 << false << QStringLiteral("가나");
    QTest::newRow("mixed split") << QStringLiteral("A가B") << 2 << false << QStringLiteral("A ");
    QTest::newRow("mixed whole") << QStringLiteral("A가B") << 3 << true << QStringLiteral("A가");
    // Asking for more bytes than the text has returns the text unchanged, with no padding.
    QTest::newRow("shorter text") << QStringLiteral("AB") << 5 << false << QStringLiteral("AB");
    QTest::newRow("one byte of a syllable")
        << QStringLiteral("가") << 1 << false << QStringLiteral(" ");
    QTest::newRow("zero") << QStringLiteral("가나") << 0 << false << QString();
    // 가 (2 bytes) plus the character outside the code page (1 byte) make 3. Adding 나 would reach
    // 5, so one space pads to 4, and the surrogate pair stays whole.
    QTest::newRow("pair kept whole")
        << QString(QStringLiteral("가") + emoji + QStringLiteral("나")) << 4 << false
        << QString(QStringLiteral("가") + emoji + QStringLiteral(" "));
}

void TestText::leftB()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(bool, noPad);
    QFETCH(QString, result);
    QCOMPARE(LeftB(text, bytes, noPad), result);
    // Padding gives the exact byte width only when the text is at least that long. Results with
    // noPad set, and texts that are too short, can be narrower, so they are left out of this
    // check.
    if (!noPad && bytes <= LenB(text))
        QCOMPARE(LenB(LeftB(text, bytes, noPad)), bytes);
}

// LPad counts width in code-page bytes and fills on the left with only the first character of
// fill. Text that is too long is cut the way LeftB cuts it, so "가나다" at 5 keeps 4 bytes and adds a
// space.
void TestText::lPad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("result");
    QTest::newRow("digits") << QStringLiteral("12") << 5 << QStringLiteral("0")
                            << QStringLiteral("00012");
    QTest::newRow("first fill character")
        << QStringLiteral("가") << 5 << QStringLiteral("*#") << QStringLiteral("***가");
    QTest::newRow("exact width") << QStringLiteral("A가") << 3 << QStringLiteral(" ")
                                 << QStringLiteral("A가");
    QTest::newRow("cut inside a syllable")
        << QStringLiteral("가나다") << 5 << QStringLiteral(" ") << QStringLiteral("가나 ");
    QTest::newRow("cut, empty fill not needed")
        << QStringLiteral("ABCDE") << 3 << QString() << QStringLiteral("ABC");
    QTest::newRow("empty text") << QString() << 3 << QStringLiteral("0") << QStringLiteral("000");
    QTest::newRow("amount") << QStringLiteral("1,234,000") << 11 << QStringLiteral(" ")
                            << QStringLiteral("  1,234,000");
}

void TestText::lPad()
{
    // Every row checks that no prompt appeared, so a row that reached the error path fails even
    // when the returned text matches.
    TestEnv env(false, false);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, fill);
    QFETCH(QString, result);
    QCOMPARE(LPad(text, width, fill), result);
    QVERIFY(env.prompt.shown.isEmpty());
}

// With an empty fill and padding needed, LPad returns an empty string and shows exactly one
// prompt. Only the start and the end of its text are pinned, which leaves the part inside the
// parentheses free.
void TestText::lPadEmptyFill()
{
    TestEnv env(false, false);
    QCOMPARE(LPad(QStringLiteral("12"), 5, QString()), QString());
    QCOMPARE(env.prompt.shown.size(), 1);
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("FlamoraII"));
    QVERIFY(env.prompt.lastText().startsWith(QStringLiteral("Error 5 (")));
    QVERIFY(env.prompt.lastText().endsWith(
        QStringLiteral(") in procedure LPad of Class Module CKoreanString")));
}

// SplitByBytes cuts parts of at most the given bytes and never splits a syllable. For example,
// "A가나B다" at 3 gives "A가" (3), "나B" (3) and "다" (2). Empty text still yields one empty part.
void TestText::splitByBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("syllables at 3") << QStringLiteral("가나다라") << 3
                                    << QStringList{QStringLiteral("가"), QStringLiteral("나"),
                                                   QStringLiteral("다"), QStringLiteral("라")};
    QTest::newRow("ascii at 2") << QStringLiteral("ABCDE") << 2
                                << QStringList{QStringLiteral("AB"), QStringLiteral("CD"),
                                               QStringLiteral("E")};
    QTest::newRow("mixed at 3") << QStringLiteral("A가나B다") << 3
                                << QStringList{QStringLiteral("A가"), QStringLiteral("나B"),
                                               QStringLiteral("다")};
    QTest::newRow("empty text") << QString() << 4 << QStringList{QString()};
    // Narrower than one syllable: each syllable on its own, nothing lost.
    QTest::newRow("width 1") << QStringLiteral("가A나") << 1
                             << QStringList{QStringLiteral("가"), QStringLiteral("A"),
                                            QStringLiteral("나")};
    // A width of 0 acts like a width of 1: each character becomes its own part.
    QTest::newRow("width 0") << QStringLiteral("AB") << 0
                             << QStringList{QStringLiteral("A"), QStringLiteral("B")};
}

void TestText::splitByBytes()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(QStringList, parts);
    // The list starts non-empty, so the comparison proves that SplitByBytes replaces the list's
    // contents and does not append to them.
    QStringList got{QStringLiteral("left over")};
    QCOMPARE(SplitByBytes(text, bytes, got), int(parts.size()));
    QCOMPARE(got, parts);
}

// FitWidth acts like LeftB with padding. "A가나" at 4 keeps "A가" (3 bytes) and puts a space where
// half of 나 would go. Width 0 gives an empty string.
void TestText::fitWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("result");
    QTest::newRow("syllable past the width")
        << QStringLiteral("가나다") << 5 << QStringLiteral("가나 ");
    QTest::newRow("narrower text") << QStringLiteral("AB") << 5 << QStringLiteral("AB");
    QTest::newRow("on a boundary") << QStringLiteral("가나다") << 4 << QStringLiteral("가나");
    QTest::newRow("mixed") << QStringLiteral("A가나") << 4 << QStringLiteral("A가 ");
    QTest::newRow("ascii cut") << QStringLiteral("ABCD") << 3 << QStringLiteral("ABC");
    QTest::newRow("exact") << QStringLiteral("A가") << 3 << QStringLiteral("A가");
    QTest::newRow("width 1") << QStringLiteral("가") << 1 << QStringLiteral(" ");
    QTest::newRow("width 0") << QStringLiteral("AB") << 0 << QString();
}

void TestText::fitWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, result);
    QCOMPARE(FitWidth(text, width), result);
}

// FirstWord is the text before the first space, or empty when there is no space. AfterFirstWord is
// what follows that single space, or the whole text when there is none, so "   " gives "" and "
// ".
void TestText::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("after");
    QTest::newRow("two words") << QStringLiteral("가나 다라") << QStringLiteral("가나")
                               << QStringLiteral("다라");
    QTest::newRow("three words") << QStringLiteral("A B C") << QStringLiteral("A")
                                 << QStringLiteral("B C");
    QTest::newRow("no space") << QStringLiteral("가나다") << QString() << QStringLiteral("가나다");
    QTest::newRow("leading space")
        << QStringLiteral(" 가나") << QString() << QStringLiteral("가나");
    QTest::newRow("blank") << QStringLiteral("   ") << QString() << QStringLiteral("  ");
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestText::words()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, after);
    QCOMPARE(FirstWord(text), first);
    QCOMPARE(AfterFirstWord(text), after);
}

// A null variant, including a null int, becomes an empty string. The sum 0.1 + 0.2 must print as
// "0.3", so the number is not written at full double precision. ContainsText is false for an empty
// search text.
void TestText::nullToStr()
{
    QCOMPARE(NullToStr(QVariant()), QString());
    QCOMPARE(NullToStr(QVariant(QMetaType::fromType<int>())), QString());
    QCOMPARE(NullToStr(0), QStringLiteral("0"));
    QCOMPARE(NullToStr(0.1 + 0.2), QStringLiteral("0.3"));
    QCOMPARE(NullToStr(QStringLiteral("가")), QStringLiteral("가"));

    QVERIFY(ContainsText(QStringLiteral("서울 강남구"), QStringLiteral("강남")));
    QVERIFY(!ContainsText(QStringLiteral("서울 강남구"), QStringLiteral("부산")));
    QVERIFY(!ContainsText(QStringLiteral("서울"), QString()));
}

// TextToHexCodes writes each UTF-16 unit as four upper-case hex digits, low byte first. 환 (U+D658)
// becomes "58D6", 가 (U+AC00) becomes "00AC", and U+0100 becomes "0001".
void TestText::hexCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("ascii") << QStringLiteral("abc") << QStringLiteral("006100620063");
    QTest::newRow("tab") << QStringLiteral("\tA") << QStringLiteral("09000041");
    QTest::newRow("hangul") << QStringLiteral("환경") << QStringLiteral("58D6BDAC");
    QTest::newRow("low byte zero") << QStringLiteral("가") << QStringLiteral("00AC");
    QTest::newRow("high byte one") << QString(QChar(0x0100)) << QStringLiteral("0001");
    QTest::newRow("line break") << QStringLiteral("\r\n") << QStringLiteral("0D000A00");
}

void TestText::hexCodes()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QCOMPARE(TextToHexCodes(text), hex);
}

// é (U+00E9) is written as "E900" and read back as U+E900. U+6100 is written as "0061" and read
// back as "a". The Korean text, the listed punctuation and the surrogate pair come back unchanged.
void TestText::hexRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("back");
    const QString korean = QStringLiteral("환경설정\tFlamoraII\r\n세금계산서_Printer 똠뷁");
    QTest::newRow("korean") << korean << korean;
    const QString listed = QStringLiteral("-_=+\\|[]{}<>,./?~!@$#%^&*():;'\" AZaz09");
    QTest::newRow("listed punctuation") << listed << listed;
    QTest::newRow("surrogate pair") << emoji << emoji;
    // Characters the form cannot tell apart come back as others.
    QTest::newRow("accented letter") << QStringLiteral("é") << QString(QChar(0xE900));
    QTest::newRow("grave accent") << QStringLiteral("`") << QString(QChar(0x6000));
    QTest::newRow("control character") << QString(QChar(0x11)) << QString(QChar(0x1100));
    QTest::newRow("reads as a letter") << QString(QChar(0x6100)) << QStringLiteral("a");
}

void TestText::hexRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, back);
    // The hex text is plain ASCII, so Base64 must accept it, and ok must be true after both the
    // encode and the decode.
    QCOMPARE(HexCodesToText(TextToHexCodes(text)), back);
    // Through Base64 as the backup file holds it.
    bool ok = false;
    const QString line = Base64Encode(TextToHexCodes(text), &ok);
    QVERIFY(ok);
    QCOMPARE(HexCodesToText(Base64Decode(line, &ok)), back);
    QVERIFY(ok);
}

// HexCodesToText reads a bare "0D0A" as carriage return plus line feed. A group holding a non-hex
// digit becomes U+FFFD, and a trailing group shorter than four digits is dropped.
void TestText::damagedInput()
{
    QCOMPARE(HexCodesToText(QStringLiteral("0D0A")), QStringLiteral("\r\n"));
    QCOMPARE(HexCodesToText(QStringLiteral("00610D0A0062")), QStringLiteral("a\r\nb"));
    QCOMPARE(HexCodesToText(QStringLiteral("00610G62")), QStringLiteral("a\uFFFD"));
    QCOMPARE(HexCodesToText(QStringLiteral("0061006")), QStringLiteral("a"));

    bool ok = true;
    // Text holding a character above ASCII is refused: the result is an empty string and ok is set
    // to false.
    QCOMPARE(Base64Encode(QStringLiteral("00AC가"), &ok), QString());
    QVERIFY(!ok);
    // A last group shorter than four characters is left out.
    QCOMPARE(Base64Decode(QStringLiteral("YWJjYQ"), &ok), QStringLiteral("abc"));
    // Dropping the short last group is not an error, so ok stays true.
    QVERIFY(ok);
}

// This is standard Base64 over the text's characters as bytes, with "=" padding. One byte ends in
// "==", two bytes in one "=", and three bytes need none. The hex rows are what the backup holds
// for "abc" and for 환경.
void TestText::base64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("base64");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one byte") << QStringLiteral("a") << QStringLiteral("YQ==");
    QTest::newRow("two bytes") << QStringLiteral("ab") << QStringLiteral("YWI=");
    QTest::newRow("three bytes") << QStringLiteral("abc") << QStringLiteral("YWJj");
    QTest::newRow("hex of abc") << QStringLiteral("006100620063")
                                << QStringLiteral("MDA2MTAwNjIwMDYz");
    QTest::newRow("hex of 환경") << QStringLiteral("58D6BDAC") << QStringLiteral("NThENkJEQUM=");
    QTest::newRow("all bit patterns")
        << QStringLiteral("\x01\x7F?>~") << QStringLiteral("AX8/Pn4=");
}

void TestText::base64()
{
    QFETCH(QString, text);
    QFETCH(QString, base64);
    // ok starts false, so each call must set it to true itself.
    bool ok = false;
    QCOMPARE(Base64Encode(text, &ok), base64);
    QVERIFY(ok);
    QCOMPARE(Base64Decode(base64, &ok), text);
    QVERIFY(ok);
}

// For each of these inputs the decoder returns an empty string and sets ok to false. The inputs
// contain whitespace, a line break, a non-ASCII character, or "=" somewhere other than the end.
void TestText::base64Refused_data()
{
    QTest::addColumn<QString>("base64");
    QTest::newRow("space inside") << QStringLiteral("YW Jj");
    QTest::newRow("line break inside") << QStringLiteral("YWJj\r\nYWJj");
    QTest::newRow("hangul") << QStringLiteral("YW가j");
    QTest::newRow("padding in the middle") << QStringLiteral("YQ==YWJj");
    QTest::newRow("padding before data") << QStringLiteral("YW=j");
}

void TestText::base64Refused()
{
    QFETCH(QString, base64);
    // ok starts true, so the test sees the decoder clear it.
    bool ok = true;
    QCOMPARE(Base64Decode(base64, &ok), QString());
    QVERIFY(!ok);
}

QTEST_MAIN(TestText)
#include "tst_text.moc"
