#pragma once

#include <QString>

// Prints any grid with its page setup; one object for the whole program.
class cFpPreview
{
public:
    // The program title; grid print settings live under it + "_PritSetUp".
    void SetAppName(const QString &name) { m_appName = name; }
    QString AppName() const { return m_appName; }

private:
    QString m_appName;
};
