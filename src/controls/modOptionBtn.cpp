/*
 * Finds the chosen option button of a group by scanning it in order; a null entry is reported
 * through ReportProcError and gives 0, like no choice.
 */
#include "controls/modOptionBtn.h"

#include "data/modMsgBox.h"

#include <QAbstractButton>

int GetSelOptionIdx(const QList<QAbstractButton *> &group)
{
    for (int i = 0; i < group.size(); ++i) {
        if (!group.at(i)) {
            ReportProcError(QStringLiteral("340"),
                            QStringLiteral("Control array element '%1' doesn't exist").arg(i),
                            QStringLiteral("GetSelOptionIdx"), QStringLiteral("modOptionBtn"));
            return 0;
        }
        if (group.at(i)->isChecked())
            return i;
    }
    return 0;
}
