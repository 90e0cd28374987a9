// The printer of each document kind made current around a print job.
#include "data/modMainFunction.h"
#include "platform/PrinterService.h"
#include "platform/SettingsStore.h"
#include "TestEnv.h"

#include <QtTest>

namespace
{
// Returns whatever the test puts into `names` and `defaultName`, so `SelectPrinter` sees a fixed
// set of installed printers.
class FakePrinters : public PrinterService
{
public:
    QStringList names;
    QString defaultName;
    QStringList printerNames() override { return names; }
    QString defaultPrinterName() override { return defaultName; }
};

// Saves the device under `key` in the "Config" section, the same place `SelectPrinter` looks for
// the printer of a kind.
void storePrinter(const QString &key, const QString &device)
{
    SaveSetting(QStringLiteral("FlamoraII"), QStringLiteral("Config"), key, device);
}
} // namespace

class TestPrinter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void selectAndRestore_data();
    void selectAndRestore();
    void restoresPreviousNonDefault();
    void currentNotInList();
    void systemPrinters();

private:
    FakePrinters m_printers;
};

void TestPrinter::init()
{
    // Runs before each test. It installs three printers with "Office Laser" at index 0 as the
    // default, so each test starts from the same set.
    m_printers.names = {QStringLiteral("Office Laser"), QStringLiteral("Invoice Dot"),
                        QStringLiteral("A4 Color")};
    m_printers.defaultName = QStringLiteral("Office Laser");
    SetPrinterService(&m_printers);
}

void TestPrinter::cleanup()
{
    // Runs after each test and undoes the `SetPrinterService` call made in `init`.
    SetPrinterService(nullptr);
}

void TestPrinter::selectAndRestore_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    // `kind` is passed to `SelectPrinter`, `key` is the setting written, `stored` is the saved
    // device and `selected` is the printer expected to be current afterwards.
    QTest::addColumn<QString>("selected");
    const QString fallback = QStringLiteral("Office Laser");
    QTest::newRow("tax invoice") << QStringLiteral("세금계산서")
                                 << QStringLiteral("세금계산서_Printer")
                                 << QStringLiteral("Invoice Dot") << QStringLiteral("Invoice Dot");
    QTest::newRow("statement, spaces around")
        << QStringLiteral("거래명세표") << QStringLiteral("거래명세표_Printer")
        << QStringLiteral("  A4 Color ") << QStringLiteral("A4 Color");
    QTest::newRow("A4") << QStringLiteral("A4") << QStringLiteral("A4일반_Printer")
                        << QStringLiteral("A4 Color") << QStringLiteral("A4 Color");
    // A kind with no key of its own reads the A4 key.
    QTest::newRow("other kind reads A4")
        << QStringLiteral("DM") << QStringLiteral("A4일반_Printer") << QStringLiteral("Invoice Dot")
        << QStringLiteral("Invoice Dot");
    QTest::newRow("nothing stored")
        << QStringLiteral("세금계산서") << QStringLiteral("세금계산서_Printer") << QString()
        << fallback;
    QTest::newRow("stored for another kind")
        << QStringLiteral("세금계산서") << QStringLiteral("거래명세표_Printer")
        << QStringLiteral("Invoice Dot") << fallback;
    // Apart from the trimmed ends, the stored name must match the installed name exactly. A
    // difference in case or in inner spaces falls back to the default.
    QTest::newRow("case differs") << QStringLiteral("세금계산서")
                                  << QStringLiteral("세금계산서_Printer")
                                  << QStringLiteral("invoice dot") << fallback;
    QTest::newRow("space inside differs")
        << QStringLiteral("세금계산서") << QStringLiteral("세금계산서_Printer")
        << QStringLiteral("Invoice  Dot") << fallback;
    // A stored printer that is no longer installed leaves the default current.
    QTest::newRow("removed printer") << QStringLiteral("A4") << QStringLiteral("A4일반_Printer")
                                     << QStringLiteral("Old Inkjet") << fallback;
}

void TestPrinter::selectAndRestore()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    TestEnv env(false, false);
    // A null `stored` writes no setting at all, which is not the same as saving an empty one.
    if (!stored.isNull())
        storePrinter(key, stored);
    QCOMPARE(CurrentPrinterName(), QStringLiteral("Office Laser"));
    SelectPrinter(kind);
    QCOMPARE(CurrentPrinterName(), selected);
    // `PrevPrinterIdx` is the position in `names` of the printer that was current before the
    // selection. Here that is "Office Laser" at 0, and in `restoresPreviousNonDefault` it is "A4
    // Color" at 2.
    QCOMPARE(PrevPrinterIdx, 0);
    RestorePrinter();
    QCOMPARE(CurrentPrinterName(), QStringLiteral("Office Laser"));
    // No prompt is shown, even when the stored printer is missing.
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestPrinter::restoresPreviousNonDefault()
{
    TestEnv env(false, false);
    storePrinter(QStringLiteral("세금계산서_Printer"), QStringLiteral("Invoice Dot"));
    SetCurrentPrinterName(QStringLiteral("A4 Color"));
    SelectPrinter(QStringLiteral("세금계산서"));
    QCOMPARE(CurrentPrinterName(), QStringLiteral("Invoice Dot"));
    QCOMPARE(PrevPrinterIdx, 2);
    RestorePrinter();
    QCOMPARE(CurrentPrinterName(), QStringLiteral("A4 Color"));
}

void TestPrinter::currentNotInList()
{
    TestEnv env(false, false);
    storePrinter(QStringLiteral("세금계산서_Printer"), QStringLiteral("Invoice Dot"));
    SetCurrentPrinterName(QStringLiteral("A4 Color"));
    SelectPrinter(QStringLiteral("세금계산서"));
    RestorePrinter();

    // The current printer is no longer installed: restoring must not bring
    // back the printer remembered by an earlier job.
    m_printers.names.removeAll(QStringLiteral("A4 Color"));
    SelectPrinter(QStringLiteral("세금계산서"));
    // The printer current before this selection is not in the list, so its index is -1. After
    // `RestorePrinter` the selected printer stays current.
    QCOMPARE(PrevPrinterIdx, -1);
    QCOMPARE(CurrentPrinterName(), QStringLiteral("Invoice Dot"));
    RestorePrinter();
    QCOMPARE(CurrentPrinterName(), QStringLiteral("Invoice Dot"));

    // No printer installed at all.
    m_printers.names.clear();
    m_printers.defaultName.clear();
    SetCurrentPrinterName(QString());
    SelectPrinter(QStringLiteral("세금계산서"));
    RestorePrinter();
    // With no printers and no default, selecting and restoring leave the current name empty.
    QCOMPARE(CurrentPrinterName(), QString());
}

void TestPrinter::systemPrinters()
{
    TestEnv env(false, false);
    // With no service set, the test runs against the printers that `Printers()` reports. The
    // stored device is not expected among them, so nothing changes.
    SetPrinterService(nullptr);
    storePrinter(QStringLiteral("A4일반_Printer"), QStringLiteral("설치되지 않은 프린터"));
    const QString before = CurrentPrinterName();
    QCOMPARE(before, Printers().defaultPrinterName());
    SelectPrinter(QStringLiteral("A4"));
    QCOMPARE(CurrentPrinterName(), before);
    RestorePrinter();
    QCOMPARE(CurrentPrinterName(), before);
}

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
