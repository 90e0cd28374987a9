#pragma once

#include <QStringList>

// Brings the database schema to the program's version; false when it failed.
bool DBVerUp();
bool ChkDBpatch_SUB(int ver);
// The columns the patch adds, as "table.column": a database of an older
// version lacks them and is still one of this program.
QStringList PatchedColumns();
