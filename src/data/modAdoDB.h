#pragma once

#include "data/Recordset.h"

// Second name of CloseObject, as some windows call it.
void CloseRecordset(Recordset &rs);
