#pragma once

#include "data/Money.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <array>

// Columns of the trade grid (TradeGrid).
enum TradeGrid {
    tgDate = 1,     // "YY-MM-DD"
    tgPartner = 2,  // partner display name
    tgProduct = 3,  // product name and size
    tgUnit = 4,     // locked
    tgPrice = 5,    // unit price
    tgQuantity = 6, // quantity
    tgAmount = 7,   // locked; on a payment row the balance before it
    tgDiscount = 8, // D/C
    tgReceived = 9, // received (sale) or paid (purchase)
    tgUnpaid = 10,  // locked; on a payment row the balance after it
    tgStaff = 11,   // staff name
    tgRemark = 12,  // remark
    tgCode = 13,    // hidden from here on: code of the sale/buy row
    tgPartnerCode = 14,
    tgProductCode = 15,
    tgStaffCode = 16,
    tgKind = 17,    // TradeKind
    tgBalance = 18, // running balance of the partner
    tgPartnerMCode = 19,
    tgPartnerKind = 20, // volume of a customer, ikind of a supplier
    tgColumnCount = 20
};

// The money cells of one grid row and the running balance. Every value is
// the cell's value at the column's decimals, as shown.
struct TradeRowMoney {
    Money price;
    Money quantity;
    Money amount;
    Money discount;
    Money received;
    Money unpaid;
    Money balance;
    bool paymentRow = false; // product 1: amount and unpaid are balances
};

// What a product lookup hands to the product step.
struct TradeProductPick {
    Money price;
    int section = 0; // 0 gas, 1 facility or material
};

// The steps of the money columns. Each one works the row out: the amount is
// quantity × price (never on a payment row, whose amount column is the balance
// before it), under automatic receipt the received amount follows amount less
// discount (never on a payment row), unpaid is amount − discount − received,
// and the running balance moves by the change of unpaid. Nothing is rounded.

// A product chosen: the price is taken unless the row belongs to a metered
// customer in sale mode and the product is gas; quantity 0 becomes 1.
void TradeProductStep(TradeRowMoney &row, const TradeProductPick &pick, bool saleMode,
                      int partnerKind, bool autoReceipt);
void TradePriceStep(TradeRowMoney &row, Money price, bool autoReceipt);
// Quantity 0 (also an emptied cell) becomes 1.
void TradeQuantityStep(TradeRowMoney &row, Money quantity, bool autoReceipt);
// A discount above the amount is cut to the amount (true returned) except on
// rows of kind 4, which take it as typed.
bool TradeDiscountStep(TradeRowMoney &row, Money discount, int tradeKind, bool autoReceipt);
void TradeReceivedStep(TradeRowMoney &row, Money received);

// --- saving -------------------------------------------------------------------

// The cells of one grid row as text (index = TradeGrid column; 0 unused).
using TradeCells = std::array<QString, tgColumnCount + 1>;

// The product and money columns of a row as last read or written. An update
// of a money column only goes through while the row still holds them, so a
// row changed or deleted on another workstation is never overwritten.
struct TradeStoredRow {
    qint64 product = 0;
    int kind = 0;
    Money basecost, icount, idc, tcost, incost, uncost;
};

struct TradeSaveField {
    QString column; // database column
    int gridCol;    // TradeGrid column it is taken from
};

// Database columns written when a grid column was edited; the same for sale
// and buy. Empty for columns that are never saved.
QList<TradeSaveField> TradeSaveMap(int col);
// True for the columns whose update checks the stored row.
bool TradeSaveChecksStored(int col);

struct TradeStatement {
    QString sql;
    QVariantList values;
};

// INSERT of a new row of the mode from its cells.
TradeStatement TradeInsertStatement(int tradeMode, const TradeCells &cells);
// UPDATE by code of the columns of the edited column; stored (may be null)
// adds the stale-row check for money columns.
TradeStatement TradeUpdateStatement(int tradeMode, int col, qint64 code, const TradeCells &cells,
                                    const TradeStoredRow *stored);
// The stored row after a successful update of col (0: after the insert).
void TradeStoreWritten(TradeStoredRow &stored, int col, const TradeCells &cells);

// "YYYY-MM-DD" from a "YY-MM-DD" cell.
QString TradeDbDate(const QString &cellDate);
