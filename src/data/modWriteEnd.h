#pragma once

#include "data/modMDB_Func.h"

#include <QString>
#include <QVariantList>

// How a save or a delete of a window ended. A window says nothing more after
// Told (the statement's box, or the busy message while another workstation
// holds the database, has said it), says its own "nothing was changed" after
// NoRow, and shows or reads what it stored only after Stored.
enum class WriteEnd {
    Stored, // written and committed
    NoRow,  // the statements ran and changed no row; nothing has been said
    Told,   // failed, and the user has been told why
};

// Ends the writes of guard: rolled back when written is 0 or a box has been
// shown (the guard could not begin, or one of its statements failed),
// committed otherwise.
WriteEnd FinishWrite(TransGuard &guard, long written);

// One action statement (values bound in order) in a transaction of its own.
WriteEnd WriteOne(const QString &sql, const QVariantList &values);
