/*
 * Keeps the building box in step with the kind options and fills it from the struct table, with
 * signals blocked so the caller decides when to query.
 */
#include "metered/VolumeKindOptions.h"

#include "controls/HCCombo.h"
#include "data/modMDB_Func.h"
#include "data/Recordset.h"

#include <QSignalBlocker>

void SetBuildingBoxByKind(HCCombo *buildings, int kind)
{
    if (kind == 0) {
        buildings->setEnabled(false);
    } else if (kind == 1) {
        buildings->setEnabled(true);
        // Index 0 is "전체", so a building exists only past it.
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

bool LoadBuildingBox(HCCombo *buildings, int kind)
{
    Recordset rs;
    const Read<int> rows = OpenRecordset(rs, QStringLiteral("SELECT code, sname FROM struct WHERE "
                                                            "code <> 1 ORDER BY code, sname"));
    // A failed read counts as no rows, leaving "전체" alone in the box.
    const int count = rows.ok() ? rows.value() : 0;
    const QSignalBlocker block(buildings);
    buildings->Clear();
    buildings->AddItem(QStringLiteral("전체"), -1, QString());
    for (int r = 0; r < count; ++r)
        buildings->AddItem(rs.value(r, 1).toString(), -1, rs.value(r, 0).toString());
    CloseObject(rs);
    buildings->setListIndex(buildings->ListCount() > 1 ? 1 : 0);
    // The default of -1 leaves the enabled state as it was.
    if (kind >= 0)
        SetBuildingBoxByKind(buildings, kind);
    return rows.ok();
}
