// The text-message recipient lists with balances over all 20,000 customers of
// the metered database (300,000 sale rows, five years of bills and
// collections of every customer): "판매미수금" and "체적미수금" from their
// query to the filled and painted list, against the sqlite3 C API running
// the statements the list ran and reading their rows in the same process.

#include "BenchSupport.h"

#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "platform/MemoryRetention.h"
#include "telephony/FrmSMS.h"

#include <QApplication>
#include <QDate>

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
    return 0;
}
