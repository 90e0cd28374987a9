#pragma once

#include <QString>

// Business-wide options in table `options`. A missing option is created with
// its default on first read.
QString GetOption(const QString &optname, const QString &defaultValue);
// The same, false when the option could not be read (the read's box has said
// why; the default is then no answer): value is set only on true.
bool ReadOption(const QString &optname, const QString &defaultValue, QString &value);
// True only when the value was stored.
bool SaveOption(const QString &optname, const QString &optvalue);
