#include "metered/VolumeKindOptions.h"

#include "controls/HCCombo.h"

#include <QSignalBlocker>

void SetBuildingBoxByKind(HCCombo *buildings, int kind)
{
    if (kind == 0) {
        buildings->setEnabled(false);
    } else if (kind == 1) {
        buildings->setEnabled(true);
        if (buildings->ListCount() > 1) {
            const QSignalBlocker block(buildings);
            buildings->setListIndex(1);
        }
    } else {
        buildings->setEnabled(false);
        const QSignalBlocker block(buildings);
        buildings->setListIndex(0);
    }
}
