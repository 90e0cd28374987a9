#pragma once

class HCText;

// An amount box holding a number beyond the largest amount the program
// stores (Money::limitText names it), however long the number: the limit is
// shown and the box takes the focus. False when the box's amount may be
// stored.
bool RefuseAmountBeyondLimit(HCText *box);

// A late-fee rate box holding a percentage outside 0-100, however long the
// number: the range is shown (LateFeeRateRangeText) and the box takes the
// focus. False when the box's rate may be stored.
bool RefuseRateBeyondRange(HCText *box);
