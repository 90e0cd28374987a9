// The text-message recipient lists with balances over all 20,000 customers of
// the metered database (300,000 sale rows, five years of bills and
// collections of every customer): "판매미수금" and "체적미수금" from their
// query to the filled and painted list, against the sqlite3 C API running
// the statements the list ran and reading their rows in the same process.
// Then the recipient list written for 10,000 and 100,000 ticked numbers, its
// duplicate check included, against writing the same lines from the same
// grid without any check.

#include "BenchSupport.h"

#include "controls/HCText.h"
#include "controls/modSpread60.h"
#include "controls/SpreadGrid.h"
#include "platform/MemoryRetention.h"
#include "telephony/FrmSMS.h"
#include "telephony/modSMSLink.h"

#include <QApplication>
#include <QDate>
#include <QStringEncoder>

namespace
{
// The recipient list of `count` ticked rows, each with its own number.
void CompareRecipientList(int count, const QString &folder)
{
    SpreadGrid grid;
    grid.SetMaxCols(3);
    grid.SetMaxRows(count);
    for (int r = 1; r <= count; ++r) {
        grid.SetText(1, r, QStringLiteral("1"));
        grid.SetText(2, r, QStringLiteral("고객%1").arg(r));
        grid.SetText(3, r,
                     QStringLiteral("010-%1-%2")
                         .arg(r / 10000, 4, 10, QLatin1Char('0'))
                         .arg(r % 10000, 4, 10, QLatin1Char('0')));
    }
    const QString ours = QDir(folder).filePath(QStringLiteral("ExternTelNo.txt"));
    const QString base = QDir(folder).filePath(QStringLiteral("bare.txt"));
    auto bare = [&] {
        QFile file(base);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return -1.0;
        QStringEncoder encoder("windows-949");
        QElapsedTimer t;
        t.start();
        for (int r = 1; r <= count; ++r) {
            if (SpreadGetText(&grid, 1, r) != QLatin1String("1"))
                continue;
            file.write(encoder.encode(SpreadGetText(&grid, 2, r) + QLatin1Char(',') +
                                      SpreadGetText(&grid, 3, r) + QStringLiteral("\r\n")));
        }
        file.close();
        return elapsedMs(t);
    };
    PairedTimes times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const bool written = CreateTelListFile(&grid, ours, 1, 2, 3);
        const double ms = written ? elapsedMs(t) : -1;
        times.add(ms, bare());
    }
    const QByteArray label = "문자전송 수신자 목록, " + QByteArray::number(count) + " numbers";
    times.print(label.constData(), 2);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepFreedMemory();
    QApplication app(argc, argv);
    TestEnv env(false, false);
    if (!UseMeteredCopy(env))
        return 1;
    env.setToday(QDate(2027, 1, 5));
    if (!env.connect())
        return 1;
    sqlite3 *raw = OpenRaw(env.dbFile());
    {
        FrmSMS w;
        w.show();
        // Every customer who owes at least one won.
        w.htUncost->setText(QStringLiteral("1"));
        CompareList("문자전송 판매미수금, 20,000 customers", 2, raw, [&w] {
            w.RefreshSaleUnCostList();
            w.spList->repaint();
        });
        CompareList("문자전송 체적미수금, 20,000 metered customers", 2, raw, [&w] {
            w.RefreshVolumeUnCostList();
            w.spList->repaint();
        });
        w.close();
    }
    sqlite3_close(raw);
    for (int count : {10000, 100000})
        CompareRecipientList(count, env.appPath());
    return 0;
}
