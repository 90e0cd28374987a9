// The registry-style access to the settings store: keys for applications and
// sections, values inside sections.
#include "data/Registry.h"
#include "platform/SettingsStore.h"
#include "TestEnv.h"

#include <QtTest>

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void openAndRead();
    void openMissingKeepsKey();
    void pathRule_data();
    void pathRule();
    void createWriteDelete();
    void deleteKeys();
};

// Returns a Registry bound to HKEY_CURRENT_USER with no key open yet, the starting point for most
// slots below.
static std::unique_ptr<Registry> rootObject()
{
    auto key = std::make_unique<Registry>();
    key->setRootKey(HKEY_CURRENT_USER);
    return key;
}

void TestRegistry::openAndRead()
{
    TestEnv env(false, false);
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"), QStringLiteral("DB경로"),
                QStringLiteral("D:\\자료"));
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("환경설정"), QStringLiteral("CSType"),
                QStringLiteral("0"));
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"), QStringLiteral("AppID"),
                QStringLiteral("29"));
    // Application names are one key whatever their case.
    SaveSetting(QStringLiteral("PelnorKeep"), QStringLiteral("ASKey"), QStringLiteral("a"),
                QStringLiteral("1"));
    SaveSetting(QStringLiteral("PelNorKeep"), QStringLiteral("Config"), QStringLiteral("AppID"),
                QStringLiteral("29"));

    auto app = rootObject();
    // The application is opened by a lowercase spelling, so the lookup ignores case.
    QVERIFY(app->OpenKey(SettingsKeyPath(QStringLiteral("flamoraii"))));
    QVERIFY(app->IsOpened());
    QVERIFY(app->handle() != 0);
    // Sections are the subkeys of an application key, and the application key itself holds no
    // values.
    QCOMPARE(app->SubKeys(), (QStringList{QStringLiteral("Config"), QStringLiteral("환경설정")}));
    QVERIFY(app->ValueNames().isEmpty());
    QVERIFY(app->SubKeyExists(QStringLiteral("환경설정")));
    QVERIFY(!app->SubKeyExists(QStringLiteral("없는구역")));

    // OpenKeyNew returns a separate object for a child of the open key, whose path is the parent's
    // path, a backslash and the child's name.
    auto config = app->OpenKeyNew(QStringLiteral("Config"));
    QVERIFY(config);
    QCOMPARE(config->path(),
             SettingsKeyPath(QStringLiteral("flamoraii")) + QStringLiteral("\\Config"));
    QCOMPARE(config->RootKey(), HKEY_CURRENT_USER);
    // Value names come in name order: AppID before DB경로, although DB경로 was saved first.
    QCOMPARE(config->ValueNames(),
             (QStringList{QStringLiteral("AppID"), QStringLiteral("DB경로")}));
    QCOMPARE(config->Value(QStringLiteral("DB경로")).toString(), QStringLiteral("D:\\자료"));
    // A stored value reports type 1 and a missing one 0.
    QCOMPARE(config->ValueType(QStringLiteral("AppID")), 1);
    QCOMPARE(config->ValueType(QStringLiteral("없는값")), 0);
    // A missing value reads back as an invalid QVariant, and an empty name never exists.
    QVERIFY(!config->Value(QStringLiteral("없는값")).isValid());
    QVERIFY(!config->ValueExists(QString()));
    QVERIFY(config->SubKeys().isEmpty());

    auto keep = rootObject();
    // Both PelnorKeep spellings land in one application, so its two sections are listed together.
    QVERIFY(keep->OpenKey(SettingsKeyPath(QStringLiteral("PELNORKEEP"))));
    QCOMPARE(keep->SubKeys(), (QStringList{QStringLiteral("ASKey"), QStringLiteral("Config")}));

    // The tree above the applications.
    auto top = rootObject();
    // An empty path opens the root itself, whose only child is Software.
    QVERIFY(top->OpenKey(QString()));
    QCOMPARE(top->SubKeys(), QStringList{QStringLiteral("Software")});
    auto all = top->OpenKeyNew(QStringLiteral("software\\programsettings"));
    QVERIFY(all);
    // Names are lowered before comparing, because which spelling the merged PelnorKeep key keeps
    // is not what this checks.
    QStringList apps = all->SubKeys();
    for (QString &a : apps)
        a = a.toLower();
    QCOMPARE(apps, (QStringList{QStringLiteral("flamoraii"), QStringLiteral("pelnorkeep")}));
}

void TestRegistry::openMissingKeepsKey()
{
    TestEnv env(false, false);
    SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                QStringLiteral("/x/"));
    auto key = rootObject();
    const QString backup = SettingsKeyPath(QStringLiteral("Backup"));
    QVERIFY(key->OpenKey(backup));
    // The handle is saved to show that the failed opens below leave it untouched.
    const quint32 handle = key->handle();
    // These fail: an unknown application, an unknown section, a level below a section, and a path
    // outside the settings tree.
    QVERIFY(!key->OpenKey(SettingsKeyPath(QStringLiteral("없는프로그램"))));
    QVERIFY(!key->OpenKey(backup + QStringLiteral("\\없는구역")));
    QVERIFY(!key->OpenKey(backup + QStringLiteral("\\DB경로\\아래")));
    QVERIFY(!key->OpenKey(QStringLiteral("Hardware")));
    // Each failed OpenKey leaves the earlier key open, with its handle and path unchanged.
    QVERIFY(key->IsOpened());
    QCOMPARE(key->handle(), handle);
    QCOMPARE(key->path(), backup);
    // OpenKeyNew returns null for a child that does not exist.
    QVERIFY(!key->OpenKeyNew(QStringLiteral("없는구역")));

    // Only the current user's root holds the settings.
    Registry other;
    other.setRootKey(0x80000002);
    QVERIFY(!other.OpenKey(backup));
    // Without setRootKey the object opens nothing and stays closed.
    Registry unset;
    QVERIFY(!unset.OpenKey(backup));
    QVERIFY(!unset.IsOpened());

    // CloseKey zeroes the handle, and a closed key lists no subkeys.
    key->CloseKey();
    QVERIFY(!key->IsOpened());
    QCOMPARE(key->handle(), quint32(0));
    QVERIFY(key->SubKeys().isEmpty());
}

void TestRegistry::pathRule_data()
{
    QTest::addColumn<QString>("openPath");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("resolved");
    // A path without a leading backslash is appended to the open path, with one backslash between
    // them.
    QTest::newRow("relative") << QStringLiteral("Software\\ProgramSettings") << QStringLiteral("B")
                              << QStringLiteral("Software\\ProgramSettings\\B");
    // A leading backslash resolves from the root: the separator is dropped and the open path is
    // ignored.
    QTest::newRow("from the root") << QStringLiteral("Software\\ProgramSettings")
                                   << QStringLiteral("\\B") << QStringLiteral("B");
    // The open path's trailing separator is not doubled.
    QTest::newRow("open path ends in separator")
        << QStringLiteral("Software\\") << QStringLiteral("B") << QStringLiteral("Software\\B");
    // With nothing open, the given path stands alone.
    QTest::newRow("nothing open") << QString() << QStringLiteral("B") << QStringLiteral("B");
}

void TestRegistry::pathRule()
{
    QFETCH(QString, openPath);
    QFETCH(QString, given);
    QFETCH(QString, resolved);
    TestEnv env(false, false);
    auto key = rootObject();
    // For the last row nothing is opened, so resolvePath works from a closed key.
    if (!openPath.isEmpty())
        QVERIFY(key->OpenKey(openPath));
    QCOMPARE(key->resolvePath(given), resolved);
}

void TestRegistry::createWriteDelete()
{
    TestEnv env(false, false);
    const QString app = SettingsKeyPath(QStringLiteral("벨카공통"));
    auto root = rootObject();
    // CreateKey takes the path by reference and rewrites it to its resolved form, here the same
    // path without its leading backslash.
    QString path = QStringLiteral("\\") + app + QStringLiteral("\\메인배경");
    auto section = root->CreateKey(path);
    QVERIFY(section);
    QCOMPARE(path, app + QStringLiteral("\\메인배경"));
    QVERIFY(section->IsOpened());

    // Strings, ints and shorts are all kept as text, so they read back as decimal strings.
    section->setValue(QStringLiteral("배경색상"), QStringLiteral("16777215"));
    section->setValue(QStringLiteral("로고배치형태"), 2);
    section->setValue(QStringLiteral("투명도"), short(-3));
    // Kinds the store cannot hold as text are not written.
    section->setValue(QStringLiteral("비율"), 1.5);
    section->setValue(QStringLiteral("사용"), true);
    section->setValue(QStringLiteral("목록"), QStringList{QStringLiteral("a")});
    // An empty value name writes nothing, so ValueNames below lists only the three named values.
    section->setValue(QString(), QStringLiteral("기본값"));

    // Values written through the key are visible through GetSetting for the same application and
    // section.
    QCOMPARE(GetSetting(QStringLiteral("벨카공통"), QStringLiteral("메인배경"),
                        QStringLiteral("배경색상")),
             QStringLiteral("16777215"));
    QCOMPARE(section->Value(QStringLiteral("로고배치형태")).toString(), QStringLiteral("2"));
    QCOMPARE(section->Value(QStringLiteral("투명도")).toString(), QStringLiteral("-3"));
    QCOMPARE(section->ValueNames(),
             (QStringList{QStringLiteral("로고배치형태"), QStringLiteral("배경색상"),
                          QStringLiteral("투명도")}));

    // DeleteValue returns true only when a value was removed; a second delete of the same name and
    // an empty name both return false.
    QVERIFY(section->DeleteValue(QStringLiteral("투명도")));
    QVERIFY(!section->DeleteValue(QStringLiteral("투명도")));
    QVERIFY(!section->DeleteValue(QString()));
    QVERIFY(!SettingExists(QStringLiteral("벨카공통"), QStringLiteral("메인배경"),
                           QStringLiteral("투명도")));

    // Creating an existing key opens it.
    QString again = QStringLiteral("\\") + app + QStringLiteral("\\메인배경");
    auto same = root->CreateKey(again);
    QVERIFY(same);
    // The two values left after the delete are still there, so opening through CreateKey does not
    // reset the section.
    QCOMPARE(same->ValueNames().size(), 2);

    // A new, still empty section is listed once it holds a value.
    auto appKey = root->OpenKeyNew(QStringLiteral("\\") + app);
    QVERIFY(appKey);
    QString empty = QStringLiteral("빈구역");
    // A relative name is resolved against the application key and written back as the full path.
    auto fresh = appKey->CreateKey(empty);
    QVERIFY(fresh);
    QCOMPARE(empty, app + QStringLiteral("\\빈구역"));
    // The empty section is not listed yet.
    QCOMPARE(appKey->SubKeys(), QStringList{QStringLiteral("메인배경")});
    fresh->setValue(QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(appKey->SubKeys(),
             (QStringList{QStringLiteral("메인배경"), QStringLiteral("빈구역")}));

    // A new application is a key of its own, even before it has sections.
    QString newApp = QStringLiteral("\\") + SettingsKeyPath(QStringLiteral("벨카SMS"));
    QVERIFY(root->CreateKey(newApp));
    // The new application is found again under a differently cased name.
    QVERIFY(root->SubKeyExists(QStringLiteral("\\") + SettingsKeyPath(QStringLiteral("벨카sms"))));

    // Nothing below a section, nothing outside the settings tree.
    QString tooDeep = QStringLiteral("\\") + app + QStringLiteral("\\메인배경\\아래");
    // A fourth level below a section and a key outside the settings tree cannot be created; both
    // calls return null.
    QVERIFY(!root->CreateKey(tooDeep));
    QString outside = QStringLiteral("\\Hardware\\X");
    QVERIFY(!root->CreateKey(outside));
}

void TestRegistry::deleteKeys()
{
    TestEnv env(false, false);
    // Two sections of two values each under FlamoraII, plus a separate application that must
    // survive every delete.
    for (const QString &section : {QStringLiteral("Config"), QStringLiteral("환경설정")}) {
        SaveSetting(QStringLiteral("FlamoraII"), section, QStringLiteral("k1"),
                    QStringLiteral("1"));
        SaveSetting(QStringLiteral("FlamoraII"), section, QStringLiteral("k2"),
                    QStringLiteral("2"));
    }
    SaveSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로"),
                QStringLiteral("/x/"));

    // Without an open key there is nothing to delete, and nothing goes.
    Registry none;
    none.setRootKey(HKEY_CURRENT_USER);
    QVERIFY(!none.DeleteKey(QString()));
    QVERIFY(SettingApplicationExists(QStringLiteral("Backup")));

    auto app = rootObject();
    QVERIFY(app->OpenKey(SettingsKeyPath(QStringLiteral("FlamoraII"))));
    // Deleting a section that does not exist returns false.
    QVERIFY(!app->DeleteKey(QStringLiteral("없는구역")));
    // A named section is removed with all its values, so reading one of them afterwards gives the
    // default.
    QVERIFY(app->DeleteKey(QStringLiteral("Config")));
    QCOMPARE(SettingSections(QStringLiteral("FlamoraII")), QStringList{QStringLiteral("환경설정")});
    QCOMPARE(GetSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"), QStringLiteral("k1"),
                        QStringLiteral("없음")),
             QStringLiteral("없음"));

    // The open key itself, with what is below it; the object is left closed.
    QVERIFY(app->DeleteKey(QString()));
    QVERIFY(!app->IsOpened());
    // The application is gone from the store, while Backup is untouched.
    QVERIFY(!SettingApplicationExists(QStringLiteral("FlamoraII")));
    QVERIFY(SettingApplicationExists(QStringLiteral("Backup")));
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
