#pragma once

#include <QString>

class cFpPreview;

// Program-wide state, alive for the whole run. It is one struct so that a
// test can put every value back at once (`ResetAppState`); the windows keep
// using the familiar global names, which refer into it.
struct AppState {
    QString sAppTitle = QStringLiteral("FlamoraII"); // settings name and box caption
    QString sDBPath;                                 // database folder, no trailing separator
    int iCSType = 0;                                 // 0 stand-alone or server, 1 network client
    cFpPreview *fpPreview = nullptr;                 // the one grid-print object
    int iVatMath = 0;                                // rounding mode of VAT and derived amounts
    int iTradeTerm = -12;        // minus the months of trade history; 0 = no limit
    long lAmountDecimals = 0;    // decimals shown for amounts
    int iNextCursor = 0;         // 0 product column, 1 next customer search
    int iAutoInCost = 0;         // 0 received amount filled automatically, 1 not
    int iPrintWonUnit = 0;       // one-won unit of giro bills (0 to 3)
    int iOfficeCode = 0;         // office of the signed-in user (1 after login)
    QString sCompanyName;        // business name, left header of grid prints
    bool bSprTheme = false;      // theme colours of grids and label panels
    bool bInIDE = false;         // running from the development environment
    bool bSeeIDEnabled = false;  // caller-ID feature available
    bool bBackupStarted = false; // the backup tool was started in this run
};

inline AppState g_appState;

// Puts every program-wide value back to its start value.
inline void ResetAppState()
{
    g_appState = AppState();
}

inline QString &g_sAppTitle = g_appState.sAppTitle;
inline QString &g_sDBPath = g_appState.sDBPath;
inline int &g_iCSType = g_appState.iCSType;
inline cFpPreview *&g_cFpPreview = g_appState.fpPreview;
inline int &g_iVatMath = g_appState.iVatMath;
inline int &g_iTradeTerm = g_appState.iTradeTerm;
inline long &g_lAmountDecimals = g_appState.lAmountDecimals;
inline int &g_iNextCursor = g_appState.iNextCursor;
inline int &g_iAutoInCost = g_appState.iAutoInCost;
inline int &g_iPrintWonUnit = g_appState.iPrintWonUnit;
inline int &g_iOfficeCode = g_appState.iOfficeCode;
inline QString &g_sCompanyName = g_appState.sCompanyName;
inline bool &g_bSprTheme = g_appState.bSprTheme;
inline bool &g_bInIDE = g_appState.bInIDE;
inline bool &g_bSeeIDEnabled = g_appState.bSeeIDEnabled;
