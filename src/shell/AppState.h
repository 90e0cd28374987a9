#pragma once

#include <QString>

class cFpPreview;

// Program-wide state, alive for the whole run.
inline QString g_sAppTitle = QStringLiteral("FlamoraII"); // settings name and box caption
inline QString g_sDBPath;          // database folder, no trailing separator
inline int g_iCSType = 0;          // 0 stand-alone or server, 1 network client
inline cFpPreview *g_cFpPreview = nullptr; // the one grid-print object
inline int g_iVatMath = 0;         // rounding mode of VAT and derived amounts
inline int g_iTradeTerm = -12;     // minus the months of trade history; 0 = no limit
inline long g_lAmountDecimals = 0; // decimals shown for amounts
inline int g_iNextCursor = 0;      // 0 product column, 1 next customer search
inline int g_iAutoInCost = 0;      // 0 received amount filled automatically, 1 not
inline int g_iPrintWonUnit = 0;    // one-won unit of giro bills (0 to 3)
inline int g_iOfficeCode = 0;      // office of the signed-in user (1 after login)
inline QString g_sCompanyName;     // business name, left header of grid prints
inline bool g_bSprTheme = false;   // theme colours of grids and label panels
inline bool g_bInIDE = false;      // running from the development environment
inline bool g_bSeeIDEnabled = false; // caller-ID feature available
