#pragma once

#include "data/ReadResult.h"

#include <QString>

// Business-wide options in table `options`. An option absent from the
// database is created with defaultValue and answered as read (a new database
// starts with the defaults); a read that could not run is failed (its box has
// said why).
Read<QString> GetOption(const QString &optname, const QString &defaultValue);
// True only when the value was stored.
bool SaveOption(const QString &optname, const QString &optvalue);
