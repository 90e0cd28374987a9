#pragma once

#include <QString>

class SpreadGrid;

// Prints any grid with the page settings kept for its window; one object for
// the whole program.
class cFpPreview
{
public:
    cFpPreview() = default;
    // Closes the grid print windows that are still open.
    ~cFpPreview();
    cFpPreview(const cFpPreview &) = delete;
    cFpPreview &operator=(const cFpPreview &) = delete;

    // The program title; grid print settings live under it + "_PritSetUp".
    void SetAppName(const QString &sName);
    QString AppName() const;

    // Puts the settings saved for sRegKey (else the defaults given) on the
    // grid, then prints at once (bSkipPreview) or opens the preview. True when
    // the grid was printed.
    bool SpreadPreview(SpreadGrid *obj, const QString &sRegKey, const QString &sTitle,
                       const QString &sHeadLeft, const QString &sHeadCenter, int printOT,
                       double fLeft, double fRight, double fTop, double fBottom,
                       bool bPrintFoot = false, qint16 iPrintScalingMethod = 1,
                       const QString &sPrintFootText = QString(), bool bSkipPreview = false);
};
