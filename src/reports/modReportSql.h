#pragma once

#include "data/Money.h"

#include <QString>

class Recordset;
class SpreadGrid;

// Pieces the report windows share.

// SQL expression of a customer's shown name: the company of an ordinary
// customer, building + " " + dong (+ " " + ho with withHo) for a flat.
QString CustomerNameSql(const QString &alias, bool withHo = true);

// An exact amount summed by SQL as a count of 1/10,000 won (Null is 0).
Money MoneyField(const Recordset &rs, int row, int column);

// Writes an amount into a number cell.
void PutMoney(SpreadGrid *grid, int col, int row, const Money &amount);
