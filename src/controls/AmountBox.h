#pragma once

class HCText;

// An amount box holding a number beyond the largest amount the program
// stores (Money::limitText names it), however long the number: the limit is
// shown and the box takes the focus. False when the box's amount may be
// stored.
bool RefuseAmountBeyondLimit(HCText *box);
