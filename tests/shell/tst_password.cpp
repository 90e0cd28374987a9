// The one stored form of passwords: salted PBKDF2 hashes told apart from
// legacy plain text.
#include "data/modPassword.h"

#include <QPasswordDigestor>
#include <QtTest>

class TestPassword : public QObject
{
    Q_OBJECT

private slots:
    void hashVerifies_data();
    void hashVerifies();
    void saltMakesEveryHashDifferent();
    void storedValues_data();
    void storedValues();
    void weakerHashNeedsUpgrade();
};

void TestPassword::hashVerifies_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("ascii") << QStringLiteral("secret12");
    QTest::newRow("hangul") << QStringLiteral("가스나라똠뷁");
    QTest::newRow("empty") << QString();
    QTest::newRow("dollar and apostrophe") << QStringLiteral("a$b'c$");
}

void TestPassword::hashVerifies()
{
    QFETCH(QString, password);
    const QString stored = HashPassword(password);
    QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(!stored.contains(password.isEmpty() ? QStringLiteral("\x01") : password));
    QVERIFY(VerifyPassword(password, stored));
    QVERIFY(!VerifyPassword(password + QLatin1Char('x'), stored));
    QVERIFY(!VerifyPassword(password.toUpper() + QLatin1Char('X'), stored));
    QVERIFY(!PasswordNeedsUpgrade(stored));
    // The stored text itself is not a password that opens it.
    QVERIFY(!VerifyPassword(stored, stored));
}

void TestPassword::saltMakesEveryHashDifferent()
{
    const QString a = HashPassword(QStringLiteral("same"));
    const QString b = HashPassword(QStringLiteral("same"));
    QVERIFY(a != b);
    QVERIFY(VerifyPassword(QStringLiteral("same"), a));
    QVERIFY(VerifyPassword(QStringLiteral("same"), b));
}

void TestPassword::storedValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<bool>("isHash");
    QTest::addColumn<bool>("needsUpgrade");

    QTest::newRow("empty, empty typed") << QString() << QString() << true << false << false;
    QTest::newRow("empty, something typed")
        << QString() << QStringLiteral("x") << false << false << false;
    QTest::newRow("plain, same") << QStringLiteral("pw1234") << QStringLiteral("pw1234") << true
                                 << false << true;
    QTest::newRow("plain is case-sensitive")
        << QStringLiteral("pw1234") << QStringLiteral("PW1234") << false << false << true;
    QTest::newRow("plain with trailing blank")
        << QStringLiteral("pw ") << QStringLiteral("pw") << false << false << true;
    // Values that only look like the hash form stay plain text.
    QTest::newRow("scheme prefix only")
        << QStringLiteral("pbkdf2-sha256$") << QStringLiteral("pbkdf2-sha256$") << true << false
        << true;
    QTest::newRow("bad iteration count")
        << QStringLiteral("pbkdf2-sha256$x$AAAA$AAAA")
        << QStringLiteral("pbkdf2-sha256$x$AAAA$AAAA") << true << false << true;
    QTest::newRow("hash of wrong length")
        << QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$c2hvcnQ=")
        << QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$c2hvcnQ=") << true << false << true;
    // A count far above what the login can pay for is refused outright, even
    // when the stored text itself is typed.
    const QString huge = QStringLiteral("pbkdf2-sha256$2147483647$c2FsdHNhbHRzYWx0$") +
                         QString::fromLatin1(QByteArray(32, 'h').toBase64());
    QTest::newRow("count above the cap") << huge << huge << false << true << false;
    QTest::newRow("broken base64")
        << QStringLiteral("pbkdf2-sha256$1000$@@@@$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=")
        << QString() << false << false << true;
}

void TestPassword::storedValues()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QFETCH(bool, isHash);
    QFETCH(bool, needsUpgrade);
    QCOMPARE(VerifyPassword(typed, stored), matches);
    QCOMPARE(IsPasswordHash(stored), isHash);
    QCOMPARE(PasswordNeedsUpgrade(stored), needsUpgrade);
}

void TestPassword::weakerHashNeedsUpgrade()
{
    QCOMPARE(PasswordIterations(), 600000);
    // A hash made with fewer rounds than today's still opens, and is redone;
    // Qt's digestor made the older hashes, so they must still verify.
    const QByteArray salt("0123456789abcdef");
    const QByteArray hash = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                               QByteArray("old"), salt, 1000, 32);
    const QString stored = QStringLiteral("pbkdf2-sha256$1000$") +
                           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
                           QString::fromLatin1(hash.toBase64());
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(VerifyPassword(QStringLiteral("old"), stored));
    QVERIFY(!VerifyPassword(QStringLiteral("Old"), stored));
    QVERIFY(PasswordNeedsUpgrade(stored));

    // A fixture's lowered count is recorded in the stored form and counts as
    // weaker once the program's count is back.
    SetPasswordIterations(1000);
    const QString cheap = HashPassword(QStringLiteral("pw"));
    QVERIFY(cheap.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    QVERIFY(!PasswordNeedsUpgrade(cheap));
    SetPasswordIterations(0);
    QVERIFY(VerifyPassword(QStringLiteral("pw"), cheap));
    QVERIFY(PasswordNeedsUpgrade(cheap));
}

QTEST_MAIN(TestPassword)
#include "tst_password.moc"
