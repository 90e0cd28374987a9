#include "invoices/modStatement.h"

#include "data/modMainFunction.h"
#include "data/modMDB_Func.h"
#include "data/modTradeBalance.h"
#include "platform/AppContext.h"

VatSplit StatementSplit(int vatMode, bool exempt, Money amount, int roundMode)
{
    switch (vatMode) {
    case 0:
        return exempt ? VatSplit{amount, Money()} : SplitIncludedVat(amount, roundMode);
    case 1:
        return SplitIncludedVat(amount, roundMode);
    default:
        // A tenth kept with its decimals (1/10,000 won is exact for a tenth
        // of any amount in whole 1/1,000 won).
        return {amount, Money::fromUnits(amount.units() / 10)};
    }
}

StatementResult IssueStatementRows(const QList<qint64> &saleCodes, qint64 customer,
                                   const QString &periodFrom, StatementMarks &marks)
{
    TransGuard guard;
    if (!guard.ok())
        return StatementResult::Failed;
    const QString key = NextCode(QStringLiteral("sale"), QStringLiteral("salelist"), 12,
                                 Clock::today().toString(QStringLiteral("yyMMdd")));
    if (key.isEmpty())
        return StatementResult::NoCode;
    // The highest number as a number: as text a seven-digit number would
    // sort below the largest six-digit one.
    const QVariant highest = GetValue(
        QStringLiteral("SELECT MAX(CAST(salelistno AS INTEGER)) FROM sale WHERE salelistno <> ''"));
    if (!highest.isValid())
        return StatementResult::Failed; // no number from a read that failed
    const qint64 next = highest.toString().isEmpty() ? 1 : highest.toLongLong() + 1;
    const QString number = QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
    const Money prev = PartnerBalanceBefore(TradeSale, customer, periodFrom);
    if (!guard.ok())
        return StatementResult::Failed;
    const QString mark = QStringLiteral(
        "UPDATE sale SET salelist = ?, saleisudate = ?, saletax = ?, salelistno = ?, "
        "resalecost = ? WHERE code = ? AND salelist = ''");
    for (qint64 code : saleCodes) {
        if (ExecSQLBind(mark, {key, marks.isuDate, marks.vatMode, number, prev.toDouble(), code}) !=
            1)
            return guard.ok() ? StatementResult::SalesChanged : StatementResult::Failed;
    }
    if (!guard.commit())
        return StatementResult::Failed;
    marks.key = key;
    marks.number = number;
    marks.prevBalance = prev;
    return StatementResult::Stored;
}

bool ClearStatement(const QString &key)
{
    TransGuard guard;
    if (!guard.ok())
        return false;
    ExecSQLBind(QStringLiteral("UPDATE sale SET salelist = '', saleisudate = '', saletax = 0, "
                               "salelistno = '', resalecost = 0 WHERE salelist = ?"),
                {key});
    return guard.ok() && guard.commit();
}

Money StatementPrevBalance(const QString &key)
{
    return Money::fromDouble(
        GetValue(QStringLiteral("SELECT resalecost FROM sale WHERE salelist = ? LIMIT 1"), {key})
            .toDouble());
}
