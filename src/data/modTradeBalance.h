#pragma once

#include "data/Money.h"
#include "data/ReadResult.h"

#include <QString>
#include <QVariant>

// The partner balance: opening balance (outcost of the custom or buystation
// row) plus every amount less every discount and every amount received or
// paid, over all of the partner's rows in sale or buy of any date, kind or
// product. uncost takes no part in it. The trade window, its running balance
// and the partner search all count it this way.

// Trade modes of the trade window: 1 sale (customers), 0 purchase (suppliers).
enum TradeMode { TradeBuy = 0, TradeSale = 1 };

// Trade kinds (ikind of sale and buy).
enum TradeKind { TradeKindGas = 0, TradeKindFacility = 1, TradeKindPayment = 4 };

// Reserved products: every payment row carries 1; a new row carries 2 until a
// product is chosen.
enum : qint64 { PaymentProductCode = 1, DefaultProductCode = 2 };

// Tables and partner columns of a mode.
QString TradeTable(int tradeMode);         // "sale" / "buy"
QString TradePartnerColumn(int tradeMode); // "f_custom" / "f_buystation"
QString PartnerTable(int tradeMode);       // "custom" / "buystation"

// The balance of one partner; 0 when the partner row does not exist (found
// then false); failed when it could not be read (its box has been shown).
Read<Money> PartnerBalance(int tradeMode, qint64 partnerCode, bool *found = nullptr);
// The balance as it stood before the day beforeDate ("YYYY-MM-DD"): the
// opening balance and the partner's rows dated earlier.
Read<Money> PartnerBalanceBefore(int tradeMode, qint64 partnerCode, const QString &beforeDate);

// A SELECT of (pcode, movement_units) grouped by partner: movement_units is
// Σtcost − Σidc − Σincost of the partner's rows as an exact integer count of
// 1/10,000 won (read it with MovementFromField). Meant to be LEFT JOINed by a
// list query on pcode; a partner without rows has no row here (count 0).
QString PartnerMovementSql(int tradeMode);
Money MovementFromField(const QVariant &value);

// SQL expression of the balance of the partner row aliased alias (of
// PartnerTable) as an integer count of 1/10,000 won.
QString PartnerBalanceUnitsSql(int tradeMode, const QString &alias);

// SQL expression of a REAL money column as an integer count of 1/10,000 won,
// so sums over it are exact.
QString MoneyUnitsSql(const QString &column);
