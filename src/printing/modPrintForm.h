#pragma once

#include <QColor>

// The blank forms drawn in code for plain A4 paper, through the print layer
// on its current target (PrnInit first). Both come in two copies on one sheet,
// the supplier's in red above and the recipient's in blue below, and leave the
// target in "돋움체" with black text for the data printed into them.

// Tax invoice (or, taxFree, the invoice without tax columns). left shifts the
// sheet in 1/12 in, top in rows of 1/6 in; kind 0 both copies, 1 the
// supplier's, 2 the recipient's (at its lower place), other values none.
void Print_Form_TaxBill(double left, double top, bool taxFree, int kind);
// One copy of the tax invoice with its top-left corner at x0, y0 (inches).
void Print_Form_TaxBill_Sub(double x0, double y0, const QColor &colour, bool supplierCopy,
                            bool taxFree);

// Trade statement on half an A4 sheet per copy, with six item columns or,
// remarksColumn, seven. left in 1/12 in, top in rows of 1/6 in; kind 0 both
// copies with a divider, 1 the supplier's, 2 the recipient's (at the upper
// place), other values none.
void Print_Form_DealList_A4Half(double left, double top, bool remarksColumn, int kind);
// One copy of the trade statement with its origin at x0, y0 (inches).
void Print_Form_DealList_A4Half_Sub(double x0, double y0, const QColor &colour, bool supplierCopy,
                                    bool remarksColumn);
