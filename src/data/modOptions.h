#pragma once

#include <QString>

// Business-wide options in table `options`. A missing option is created with
// its default on first read.
QString GetOption(const QString &optname, const QString &defaultValue);
// True only when the value was stored.
bool SaveOption(const QString &optname, const QString &optvalue);
