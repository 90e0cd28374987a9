/*
 * Works out the money cells of one trade row as its product, price, quantity, discount or received
 * cell changes, and builds the SQL that saves the row. Each step sets its input and ends in
 * settle, which derives amount, received, unpaid and the running balance in that order.
 * TradeSaveMap decides which table columns an edited grid column writes. TradeUpdateStatement adds
 * checks that the stored row still holds what was last read, and TradeStoreWritten updates that
 * record after a write so the next check compares with it.
 */
#include "trade/modTradeCalc.h"

#include "data/modTradeBalance.h"

namespace
{
// The common end of every money step.
void settle(TradeRowMoney &row, bool amountFromPrice, bool fillReceived, bool autoReceipt)
{
    // The old unpaid is kept so the balance moves by the change only: unpaid going from 1000 to 0
    // lowers the balance by 1000.
    const Money oldUnpaid = row.unpaid;
    // Payment rows keep their amount and received as entered; for other rows, quantity 3 at price
    // 1000 makes an amount of 3000.
    if (amountFromPrice && !row.paymentRow)
        row.amount = row.quantity * row.price;
    // With automatic receipt, amount 3000 and discount 500 set received to 2500, which leaves
    // unpaid at 0.
    if (fillReceived && autoReceipt && !row.paymentRow)
        row.received = row.amount - row.discount;
    row.unpaid = row.amount - row.discount - row.received;
    row.balance += row.unpaid - oldUnpaid;
}

Money cellMoney(const TradeCells &cells, int col)
{
    return Money::fromText(cells[size_t(col)]);
}

QVariant boundValue(const TradeCells &cells, const TradeSaveField &f)
{
    // The checks run in this order: f_staff is caught before the f_ prefix test, so it binds as
    // text, not as a number.
    if (f.column == QLatin1String("sdate"))
        return TradeDbDate(cells[size_t(f.gridCol)]);
    if (f.column == QLatin1String("f_staff") || f.column == QLatin1String("bigo"))
        return cells[size_t(f.gridCol)];
    // Integer columns bind the trimmed cell as a number; a cell that is not a number binds 0.
    if (f.column == QLatin1String("ikind") || f.column == QLatin1String("f_progas") ||
        f.column.startsWith(QLatin1String("f_")))
        return cells[size_t(f.gridCol)].trimmed().toLongLong();
    // Money and quantities: the double of the exact decimal.
    return cellMoney(cells, f.gridCol).toDouble();
}
} // namespace

void TradeProductStep(TradeRowMoney &row, const TradeProductPick &pick, bool saleMode,
                      int partnerKind, bool autoReceipt)
{
    // A metered customer's gas keeps the price the row has; facility and
    // material products always bring theirs.
    if (!saleMode || partnerKind == 0 || pick.section == 1)
        row.price = pick.price;
    // A row with no quantity yet counts one unit, so picking a product gives an amount at once.
    if (row.quantity.isZero())
        row.quantity = Money::fromWon(1);
    settle(row, true, true, autoReceipt);
}

void TradePriceStep(TradeRowMoney &row, Money price, bool autoReceipt)
{
    row.price = price;
    settle(row, true, true, autoReceipt);
}

void TradeQuantityStep(TradeRowMoney &row, Money quantity, bool autoReceipt)
{
    row.quantity = quantity.isZero() ? Money::fromWon(1) : quantity;
    settle(row, true, true, autoReceipt);
}

bool TradeDiscountStep(TradeRowMoney &row, Money discount, int tradeKind, bool autoReceipt)
{
    bool cut = false;
    // Except on payment rows, the discount is capped at the amount: amount 3000 with discount 5000
    // stores 3000 and returns true.
    if (tradeKind != TradeKindPayment && discount > row.amount) {
        discount = row.amount;
        cut = true;
    }
    row.discount = discount;
    // The amount is not recomputed from the price here, only received (when automatic) and unpaid.
    settle(row, false, true, autoReceipt);
    return cut;
}

void TradeReceivedStep(TradeRowMoney &row, Money received)
{
    row.received = received;
    // A typed received amount is never overwritten by the automatic receipt; only unpaid and the
    // balance follow it.
    settle(row, false, false, false);
}

QList<TradeSaveField> TradeSaveMap(int col)
{
    auto f = [](const char *column, int gridCol) {
        return TradeSaveField{QString::fromLatin1(column), gridCol};
    };
    // Each edited column writes itself plus every cell its step derived; a product pick rewrites
    // kind, product code and all money except the discount.
    switch (col) {
    case tgDate:
        return {f("sdate", tgDate)};
    case tgProduct:
        return {f("ikind", tgKind),     f("f_progas", tgProductCode), f("basecost", tgPrice),
                f("tcost", tgAmount),   f("uncost", tgUnpaid),        f("icount", tgQuantity),
                f("incost", tgReceived)};
    case tgPrice:
        return {f("basecost", tgPrice), f("tcost", tgAmount), f("uncost", tgUnpaid),
                f("incost", tgReceived)};
    case tgQuantity:
        return {f("icount", tgQuantity), f("tcost", tgAmount), f("uncost", tgUnpaid),
                f("incost", tgReceived)};
    case tgDiscount:
        return {f("idc", tgDiscount), f("uncost", tgUnpaid), f("incost", tgReceived)};
    case tgReceived:
        return {f("incost", tgReceived), f("uncost", tgUnpaid)};
    case tgStaff:
        return {f("f_staff", tgStaffCode)};
    case tgRemark:
        return {f("bigo", tgRemark)};
    // Other columns write nothing, and TradeUpdateStatement then returns an empty statement.
    default:
        return {};
    }
}

bool TradeSaveChecksStored(int col)
{
    // Exactly the columns whose steps change money; only their updates carry the stored-value
    // checks.
    return col == tgProduct || col == tgPrice || col == tgQuantity || col == tgDiscount ||
           col == tgReceived;
}

QString TradeDbDate(const QString &cellDate)
{
    return QStringLiteral("20") + cellDate.trimmed();
}

TradeStatement TradeInsertStatement(int tradeMode, const TradeCells &cells)
{
    // Names, placeholders and values are built from one list, so their positions line up; the
    // partner column's name depends on the mode.
    const QList<TradeSaveField> fields = {
        {QStringLiteral("sdate"), tgDate},        {TradePartnerColumn(tradeMode), tgPartnerCode},
        {QStringLiteral("ikind"), tgKind},        {QStringLiteral("f_progas"), tgProductCode},
        {QStringLiteral("basecost"), tgPrice},    {QStringLiteral("icount"), tgQuantity},
        {QStringLiteral("idc"), tgDiscount},      {QStringLiteral("tcost"), tgAmount},
        {QStringLiteral("incost"), tgReceived},   {QStringLiteral("uncost"), tgUnpaid},
        {QStringLiteral("f_staff"), tgStaffCode}, {QStringLiteral("bigo"), tgRemark},
    };
    TradeStatement st;
    QStringList names, marks;
    for (const TradeSaveField &field : fields) {
        names << field.column;
        marks << QStringLiteral("?");
        st.values << boundValue(cells, field);
    }
    st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(TradeTable(tradeMode), names.join(QStringLiteral(", ")),
                      marks.join(QStringLiteral(", ")));
    return st;
}

TradeStatement TradeUpdateStatement(int tradeMode, int col, qint64 code, const TradeCells &cells,
                                    const TradeStoredRow *stored)
{
    TradeStatement st;
    const QList<TradeSaveField> fields = TradeSaveMap(col);
    if (fields.isEmpty())
        return st;
    QStringList sets;
    for (const TradeSaveField &field : fields) {
        sets << field.column + QStringLiteral(" = ?");
        st.values << boundValue(cells, field);
    }
    st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE code = ?")
                 .arg(TradeTable(tradeMode), sets.join(QStringLiteral(", ")));
    // Value order follows the placeholders: the SET values, then code, then the stored checks.
    st.values << code;
    // The checks make the update match only while the row still holds the product, kind and money
    // last read or written; without stored, only the code is matched.
    if (stored && TradeSaveChecksStored(col)) {
        st.sql += QStringLiteral(" AND f_progas = ? AND ikind = ?");
        st.values << stored->product << stored->kind;
        const std::pair<const char *, Money> money[] = {
            {"basecost", stored->basecost}, {"icount", stored->icount}, {"idc", stored->idc},
            {"tcost", stored->tcost},       {"incost", stored->incost}, {"uncost", stored->uncost},
        };
        for (const auto &[column, value] : money) {
            // Money is compared by its units (MoneyUnitsSql on the column, units() on the value),
            // not by the double that the SET binds.
            st.sql += QStringLiteral(" AND ") + MoneyUnitsSql(QString::fromLatin1(column)) +
                      QStringLiteral(" = ?");
            st.values << value.units();
        }
    }
    return st;
}

void TradeStoreWritten(TradeStoredRow &stored, int col, const TradeCells &cells)
{
    // col 0 takes every checked field; other columns take the fields their update wrote.
    const QList<TradeSaveField> fields =
        col == 0 ? QList<TradeSaveField>{{QStringLiteral("f_progas"), tgProductCode},
                                         {QStringLiteral("ikind"), tgKind},
                                         {QStringLiteral("basecost"), tgPrice},
                                         {QStringLiteral("icount"), tgQuantity},
                                         {QStringLiteral("idc"), tgDiscount},
                                         {QStringLiteral("tcost"), tgAmount},
                                         {QStringLiteral("incost"), tgReceived},
                                         {QStringLiteral("uncost"), tgUnpaid}}
                 : TradeSaveMap(col);
    for (const TradeSaveField &f : fields) {
        const Money v = cellMoney(cells, f.gridCol);
        // Fields outside the checks (date, staff, remark) match no branch and leave stored as it
        // was.
        if (f.column == QLatin1String("f_progas"))
            stored.product = cells[size_t(f.gridCol)].trimmed().toLongLong();
        else if (f.column == QLatin1String("ikind"))
            stored.kind = cells[size_t(f.gridCol)].trimmed().toInt();
        else if (f.column == QLatin1String("basecost"))
            stored.basecost = v;
        else if (f.column == QLatin1String("icount"))
            stored.icount = v;
        else if (f.column == QLatin1String("idc"))
            stored.idc = v;
        else if (f.column == QLatin1String("tcost"))
            stored.tcost = v;
        else if (f.column == QLatin1String("incost"))
            stored.incost = v;
        else if (f.column == QLatin1String("uncost"))
            stored.uncost = v;
    }
}
