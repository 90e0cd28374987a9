// The settings backup written at shutdown into DBS under the program folder.
#include "data/modRadix64.h"
#include "data/modRegedit.h"
#include "data/modUniCode.h"
#include "platform/AppContext.h"
#include "platform/SettingsStore.h"
#include "TestEnv.h"

#include <QtTest>

class TestRegBackup : public QObject
{
    Q_OBJECT

private slots:
    void fileKey_data();
    void fileKey();
    void dumpLayout();
    void skippedOrNothingToSave();
    void firstBackupAndUnchanged();
    void changesAreKept();
    void sameMinuteAppends();
    void keepsAtMostFive_data();
    void keepsAtMostFive();
    void damagedNewestCopy();
    void missingFolder();
};

namespace
{
QString dbsFolder()
{
    // The backup folder is resolved through AppFile on each call, so it follows the program folder
    // the test environment sets up.
    return AppFile(QStringLiteral("DBS"));
}

QStringList copies()
{
    // Only files matching the backup name pattern count, and they come sorted by name; dated names
    // carry a yyyyMMdd_hhmm stamp, so for them name order is also age order, which lets the slots
    // read first() and last() as oldest and newest.
    return QDir(dbsFolder()).entryList({QStringLiteral("환경설정*.mdb")}, QDir::Files, QDir::Name);
}

QByteArray contents(const QString &name)
{
    QFile f(dbsFolder() + QLatin1Char('/') + name);
    // A missing or unreadable file yields an empty array instead of failing here, so the caller's
    // own comparison is what fails.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The dump a copy's line holds.
QString decoded(const QByteArray &line)
{
    return HexCodesToText(Base64Decode(QString::fromLatin1(line.trimmed())));
}

void writeCopy(const QString &name, const QString &dump)
{
    // Builds a copy the way the backup stores one: text to hex codes, then Base64, then a single
    // line ended by CR LF, which is exactly what decoded() reverses.
    QFile f(dbsFolder() + QLatin1Char('/') + name);
    // QVERIFY returns only from this helper, so after a failed open the calling slot keeps
    // running.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Base64Encode(TextToHexCodes(dump)).toLatin1() + "\r\n");
}

// Fills three of the backed-up applications and one that is not among them; savedDump is the dump
// these settings must produce.
void saveSettings()
{
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"), QStringLiteral("DB경로"),
                QStringLiteral("D:\\FlamoraII\\DBS"));
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("환경설정"), QStringLiteral("CSType"),
                QStringLiteral("0"));
    SaveSetting(QStringLiteral("FlamoraII_PritSetUp"), QStringLiteral("FrmTrade"),
                QStringLiteral("Margin"), QStringLiteral("10"));
    SaveSetting(QStringLiteral("벨카공통"), QStringLiteral("메인배경"), QStringLiteral("배경색상"),
                QStringLiteral("16777215"));
    // Not one of the backed-up applications.
    SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                QStringLiteral("/x/"));
}

// Each application block starts with CR LF, '&', a tab and its name, each section with CR LF, '#',
// a tab and its name, and each value with CR LF, then name, tab and value; the Backup entry from
// saveSettings has no block.
const QString savedDump = QStringLiteral(
    "\r\n&\tFlamoraII\r\n#\tConfig\r\nDB경로\tD:\\FlamoraII\\DBS\r\n#\t환경설정\r\nCSType\t0"
    "\r\n&\tFlamoraII_PritSetUp\r\n#\tFrmTrade\r\nMargin\t10"
    "\r\n&\t벨카공통\r\n#\t메인배경\r\n배경색상\t16777215");
} // namespace

void TestRegBackup::fileKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("key");
    // The key is the stamp without its century or underscore: 20100726_1530 drops the leading 20
    // and the underscore, giving 1007261530.
    QTest::newRow("2010") << QStringLiteral("환경설정_20100726_1530.mdb") << qint64(1007261530);
    // 2612131530 is above 2147483647, the largest signed 32-bit value, so the key only fits in a
    // 64-bit type.
    QTest::newRow("beyond 32 bits")
        << QStringLiteral("환경설정_20261213_1530.mdb") << qint64(2612131530);
    // A name without a stamp, with a non-numeric suffix, or an empty name all give key 0.
    QTest::newRow("no date") << QStringLiteral("환경설정.mdb") << qint64(0);
    QTest::newRow("letters") << QStringLiteral("환경설정_사본.mdb") << qint64(0);
    QTest::newRow("empty") << QString() << qint64(0);
}

void TestRegBackup::fileKey()
{
    QFETCH(QString, name);
    QFETCH(qint64, key);
    QCOMPARE(BackupFileKey(name), key);
}

void TestRegBackup::dumpLayout()
{
    // With nothing saved yet, the dump of the four listed applications is an empty string, not a
    // header or a bare line break.
    TestEnv env(false, false);
    QCOMPARE(RegLogWrite(QStringLiteral("FlamoraII;FlamoraII_PritSetUp;벨카공통;벨카SMS")),
             QString());
    saveSettings();
    // Only the three filled applications appear, in list order; 벨카SMS has no settings and adds
    // nothing, and Backup is left out because the list does not name it.
    QCOMPARE(RegLogWrite(QStringLiteral("FlamoraII;FlamoraII_PritSetUp;벨카공통;벨카SMS")),
             savedDump);
    // Applications in list order, each under the name the list gives.
    QCOMPARE(RegLogWrite(QStringLiteral("backup;;없는프로그램")),
             QStringLiteral("\r\n&\tbackup\r\n#\tDB경로\r\n경로\t/x/"));
    // RegLogItem joins a name and a value with one tab, the same form the value lines of the dump
    // take.
    QCOMPARE(RegLogItem(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a\tb"));
}

void TestRegBackup::skippedOrNothingToSave()
{
    // With an empty first argument only the fixed applications are dumped, so the setting under
    // Backup alone makes no copy.
    TestEnv env(false, false);
    // Nothing in the four applications: nothing written.
    SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                QStringLiteral("/x/"));
    RegBackUP(QString(), false);
    QVERIFY(copies().isEmpty());

    // From the development environment nothing is read, written or deleted,
    // even with six copies present.
    saveSettings();
    // Six dated copies, one more than a normal run keeps, so any pruning would show up as a
    // changed listing.
    for (int day = 1; day <= 6; ++day)
        writeCopy(QStringLiteral("환경설정_202612%1_0900.mdb").arg(day, 2, 10, QLatin1Char('0')),
                  QStringLiteral("\r\n&\t옛설정"));
    const QStringList before = copies();
    RegBackUP(QString(), true);
    QCOMPARE(copies(), before);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestRegBackup::firstBackupAndUnchanged()
{
    TestEnv env(false, false);
    saveSettings();
    // The new copy's name is built from the test clock's day and minute as 환경설정_yyyyMMdd_hhmm.mdb.
    RegBackUP(QString(), false);
    QCOMPARE(copies(), QStringList{QStringLiteral("환경설정_20261214_1000.mdb")});
    const QByteArray data = contents(copies().first());
    // One line of Base64 ending in CR LF.
    QVERIFY(data.endsWith("\r\n"));
    QCOMPARE(data.count('\n'), 1);
    // The whole file must be one Base64 line, so the encoded dump carries no line breaks of its
    // own.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+=*\r\n$"))
                .match(QString::fromLatin1(data))
                .hasMatch());
    QCOMPARE(decoded(data), savedDump);

    // The same settings at the next exit: no new copy.
    env.setToday(QDate(2026, 12, 15), QTime(18, 30));
    // A later day and minute would give a new name, so the single copy shows that an unchanged
    // dump writes nothing.
    RegBackUP(QString(), false);
    QCOMPARE(copies().size(), 1);

    // A value that the hex text form does not bring back unchanged still
    // compares equal when nothing changed.
    SaveSetting(QStringLiteral("벨카SMS"), QStringLiteral("발신"), QStringLiteral("서명"),
                QStringLiteral("café `벨카`"));
    env.setToday(QDate(2026, 12, 16));
    // The added value changes the dump, so a second copy appears under the new day's name.
    RegBackUP(QString(), false);
    QCOMPARE(copies().size(), 2);
    env.setToday(QDate(2026, 12, 17));
    RegBackUP(QString(), false);
    QCOMPARE(copies().size(), 2);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestRegBackup::changesAreKept()
{
    TestEnv env(false, false);
    saveSettings();
    RegBackUP(QString(), false);

    // A change of letter case alone is a change.
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"), QStringLiteral("DB경로"),
                QStringLiteral("d:\\flamoraii\\dbs"));
    // Moving the clock to another day gives the new copy its own name; at the same minute the
    // change would be appended to the existing file instead, as sameMinuteAppends shows.
    env.setToday(QDate(2026, 12, 15));
    RegBackUP(QString(), false);
    QCOMPARE(copies(), (QStringList{QStringLiteral("환경설정_20261214_1000.mdb"),
                                    QStringLiteral("환경설정_20261215_1000.mdb")}));
    QVERIFY(decoded(contents(copies().last())).contains(QStringLiteral("d:\\flamoraii\\dbs")));

    // Extra applications come first in the dump.
    SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                QStringLiteral("/y/"));
    env.setToday(QDate(2026, 12, 16));
    RegBackUP(QStringLiteral("Backup"), false);
    QCOMPARE(copies().size(), 3);
    // Backup is checked through to its value line, so its whole block, not just its header, must
    // sit before FlamoraII.
    QVERIFY(
        decoded(contents(copies().last()))
            .startsWith(QStringLiteral("\r\n&\tBackup\r\n#\tDB경로\r\n경로\t/y/\r\n&\tFlamoraII")));
}

void TestRegBackup::sameMinuteAppends()
{
    TestEnv env(false, false);
    saveSettings();
    RegBackUP(QString(), false);
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("환경설정"), QStringLiteral("CSType"),
                QStringLiteral("1"));
    // The clock has not moved since the first run, so the target name already exists.
    RegBackUP(QString(), false);
    QCOMPARE(copies().size(), 1);
    // Both dumps are kept in the one file, the first unchanged as its opening line.
    const QList<QByteArray> lines = contents(copies().first()).split('\n');
    QCOMPARE(lines.size(), 3); // two lines and the end
    QCOMPARE(decoded(lines.at(0)), savedDump);
    // Only the tail of the second line is checked: CSType now 1, followed by the unchanged
    // applications.
    QVERIFY(decoded(lines.at(1))
                .endsWith(QStringLiteral("CSType\t1\r\n&\tFlamoraII_PritSetUp"
                                         "\r\n#\tFrmTrade\r\nMargin\t10\r\n&\t"
                                         "벨카공통\r\n#\t메인배경\r\n배경색상\t16777215")));
}

void TestRegBackup::keepsAtMostFive_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("left");
    // Four dated copies older than the one the run makes; with the new one the count is five, the
    // most kept.
    const QStringList four{
        QStringLiteral("환경설정_20261210_0900.mdb"), QStringLiteral("환경설정_20261211_0900.mdb"),
        QStringLiteral("환경설정_20261212_0900.mdb"), QStringLiteral("환경설정_20261213_0900.mdb")};
    const QString made = QStringLiteral("환경설정_20261214_1000.mdb");
    // Nothing is removed when the new copy brings the count to exactly five.
    QTest::newRow("four present") << four << (four + QStringList{made});
    // A copy without a date counts as the oldest.
    QTest::newRow("five present") << (QStringList{QStringLiteral("환경설정.mdb")} + four)
                                  << (four + QStringList{made});
    // The 2019 copy has the smallest key of the five present, so it is the one removed.
    QTest::newRow("older year present")
        << (four + QStringList{QStringLiteral("환경설정_20191231_2359.mdb")})
        << (four + QStringList{made});
    // Seven old copies plus the new one make eight; the three with the smallest keys go and the
    // four newer ones stay.
    QTest::newRow("seven present")
        << (four + QStringList{QStringLiteral("환경설정_20261201_0900.mdb"),
                               QStringLiteral("환경설정_20261202_0900.mdb"),
                               QStringLiteral("환경설정_20261203_0900.mdb")})
        << (four + QStringList{made});
}

void TestRegBackup::keepsAtMostFive()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, left);
    TestEnv env(false, false);
    // Each old copy holds a distinct dump naming its own file, so none equals the new dump.
    for (const QString &name : present)
        writeCopy(name, QStringLiteral("\r\n&\t옛설정 ") + name);
    saveSettings();
    RegBackUP(QString(), false);
    QStringList got = copies();
    // Both lists are sorted so only the set of names is compared, not the order QDir or the data
    // row gives.
    got.sort();
    left.sort();
    QCOMPARE(got, left);
    QCOMPARE(decoded(contents(QStringLiteral("환경설정_20261214_1000.mdb"))), savedDump);
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestRegBackup::damagedNewestCopy()
{
    TestEnv env(false, false);
    saveSettings();
    // A dated copy from before the test clock, so it is the newest copy present when RegBackUP
    // runs, and its line is not valid Base64.
    QFile f(dbsFolder() + QStringLiteral("/환경설정_20261213_0900.mdb"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not base64!\r\n");
    f.close();
    RegBackUP(QString(), false);
    // The damaged copy produces exactly one message of the form "Error number: description"
    // followed directly by "in procedure ... of Module ...", with no space before "in".
    QCOMPARE(env.prompt.texts(),
             QStringList{
                 QStringLiteral("Error 6: 오버플로in procedure RegBackUP of Module modRegedit")});
    QCOMPARE(env.prompt.lastTitle(), QStringLiteral("FlamoraII"));
    QCOMPARE(env.prompt.shown.last().request.icon, PromptIcon::None);
    // Despite the error the damaged copy stays, and a new copy holding the current dump is written
    // beside it.
    QCOMPARE(copies().size(), 2);
    QCOMPARE(decoded(contents(QStringLiteral("환경설정_20261214_1000.mdb"))), savedDump);
}

void TestRegBackup::missingFolder()
{
    TestEnv env(false, false);
    saveSettings();
    QVERIFY(QDir(dbsFolder()).removeRecursively());
    // With the DBS folder removed, the run reports error 76 once instead of writing a copy.
    RegBackUP(QString(), false);
    QCOMPARE(env.prompt.texts(),
             QStringList{QStringLiteral(
                 "Error 76: 경로를 찾을 수 없습니다.in procedure RegBackUP of Module modRegedit")});
    // The folder is not made for the backup.
    QVERIFY(!QDir(dbsFolder()).exists());
}

QTEST_MAIN(TestRegBackup)
#include "tst_regbackup.moc"
