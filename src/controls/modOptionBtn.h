#pragma once

#include <QList>

class QAbstractButton;

// The index of the first chosen button of a group of option buttons; 0 when
// none is chosen.
int GetSelOptionIdx(const QList<QAbstractButton *> &group);
