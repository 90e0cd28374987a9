/*
 * Two refusal checks for input boxes. Each reads the box's text as Money; when the value is out of
 * range it shows the allowed range, moves the focus to the box and returns true.
 */
#include "controls/AmountBox.h"

#include "controls/HCText.h"
#include "controls/modFrmCtrl.h"
#include "data/modMainFunction.h"
#include "data/modMsgBox.h"
#include "data/Money.h"

bool RefuseAmountBeyondLimit(HCText *box)
{
    if (Money::fromText(box->Text()).inRange())
        return false;
    MsgInfo(Money::limitText());
    SafeSetFocus(box);
    return true;
}

bool RefuseRateBeyondRange(HCText *box)
{
    bool ok = false;
    const Money rate = Money::fromText(box->Text(), &ok);
    if (ok && LateFeeRateInRange(rate))
        return false;
    MsgInfo(LateFeeRateRangeText());
    SafeSetFocus(box);
    return true;
}
