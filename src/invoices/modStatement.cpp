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
    const Read<QString> key = NextCode(QStringLiteral("sale"), QStringLiteral("salelist"), 12,
                                       Clock::today().toString(QStringLiteral("yyMMdd")));
    if (key.failed())
        return StatementResult::NoCode;
    // The highest number as a number: as text a seven-digit number would
    // sort below the largest six-digit one.
    const Read<QVariant> highest = GetValue(
        QStringLiteral("SELECT MAX(CAST(salelistno AS INTEGER)) FROM sale WHERE salelistno <> ''"));
    if (highest.failed())
        return StatementResult::Failed; // no number from a read that failed
    const qint64 next = highest.value().toString().isEmpty() ? 1 : highest.value().toLongLong() + 1;
    const QString number = QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
    // No previous balance from a read that failed: it is stored with the
    // statement and printed on it.
    const Read<Money> prev = PartnerBalanceBefore(TradeSale, customer, periodFrom);
    if (prev.failed() || !guard.ok())
        return StatementResult::Failed;
    const QString mark = QStringLiteral(
        "UPDATE sale SET salelist = ?, saleisudate = ?, saletax = ?, salelistno = ?, "
        "resalecost = ? WHERE code = ? AND salelist = ''");
    for (qint64 code : saleCodes) {
        if (ExecSQLBind(mark, {key.value(), marks.isuDate, marks.vatMode, number,
                               prev.value().toDouble(), code}) != 1)
            return guard.ok() ? StatementResult::SalesChanged : StatementResult::Failed;
    }
    if (!guard.commit())
        return StatementResult::Failed;
    marks.key = key.value();
    marks.number = number;
    marks.prevBalance = prev.value();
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

Read<Money> StatementPrevBalance(const QString &key)
{
    const Read<QVariant> v =
        GetValue(QStringLiteral("SELECT resalecost FROM sale WHERE salelist = ? LIMIT 1"), {key});
    if (v.failed())
        return ReadFailed;
    return Money::fromDouble(v.value().toDouble());
}
