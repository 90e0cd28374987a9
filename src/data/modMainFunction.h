#pragma once

#include "data/Money.h"
#include "data/ReadResult.h"

#include <QString>

#include <functional>

// Shared business procedures: amount rounding by the business's mode,
// registration-number checks and the printer of each document kind.

// value brought to a multiple of 10 won: mode 0 truncates toward zero, 1
// rounds half away from zero, 2 rounds up whenever at least one won is
// dropped; any other mode gives 0.
double RoundByMode(int mode, double value);
// value x numerator / denominator brought to a multiple of 10 won by the same
// rule, from the exact quotient (no binary fraction is ever rounded). A result
// beyond 64 bits of units stays at the end of the range (never inRange).
Money RoundByMode(int mode, Money value, qint64 numerator = 1, qint64 denominator = 1);

// A late-fee rate in percent that is stored and billed: 0 to 100.
bool LateFeeRateInRange(Money rate);
// The refusal shown for a rate outside it.
QString LateFeeRateRangeText();

// A resident registration number: 13 digits, or 14 characters with a
// separator after the sixth digit, whose last digit is the check digit.
bool IDNo_Check(const QString &text);
// A business registration number: ten digits once dashes and surrounding
// spaces are removed, the last one the check digit.
bool BizNo_Check(const QString &text);

// Position in the printer list of the printer that was current at the last
// SelectPrinter; -1 when it was not in the list.
extern int PrevPrinterIdx;

// Makes the printer stored for the document kind ("세금계산서", "거래명세표";
// anything else reads the A4 printer) the program's current printer and
// remembers the one that was current. No stored printer, or one that is no
// longer installed, leaves the current printer as it is.
void SelectPrinter(const QString &docKind);
// Makes the printer remembered by the last SelectPrinter current again.
void RestorePrinter();

// --- master-data lookup ----------------------------------------------------------

// The last partner, product, staff member or bank chosen by a lookup, a
// picker or an edit dialog opened by a lookup. Callers read it right after
// SearchMaster returns.
struct SearchResultData {
    // partner
    QString SelName;
    qint64 SelCode = 0;
    QString SelMCode;
    QString SelStaffName;
    QString SelStaffCode = QStringLiteral("0");
    QString SelAddress;
    QString SelTel1;
    QString SelTel2;
    double SelBalance = 0;
    int SelKind = 0;
    QString SelMemo;
    qint64 SelStruct = 0;
    // product
    QString SelProdName;
    QString SelProdUnit;
    double SelProdPrice = 0;
    qint64 SelProdCode = 0;
    int SelProdGubun = 0; // 0 gas, 1 facility/material
    int SelProdTax = 0;   // 1 taxable, 0 exempt
    // staff
    QString SelUserName;
    QString SelUserCode;
    // bank
    QString SelBankName;
    QString SelBankNo;
    QString SelBankUser;
};

inline SearchResultData SearchResult;

// Every field back to its reset value (texts empty, numbers 0, SelStaffCode
// "0"); also the product section and tax kind, so no lookup hands on an older
// product's values.
void ClearSearchResult();

// Lookup kinds.
enum { SearchPartner = 0, SearchProduct = 1, SearchStaff = 2, SearchBank = 3 };

struct SearchMasterRequest {
    QString table; // the table the caller has in mind; not used
    QString text;  // what the user typed
    int kind = 0;  // SearchPartner ... SearchBank
    int vRow = -1; // the caller's grid row, -1 when it only searches
    bool isSale = true;
    int prodMode = 0;
};

// The windows behind each lookup kind live above this layer; they install a
// handler per kind at start-up. A handler runs the search of its list window
// and fills SearchResult; it returns the chosen name, "" for none, failed when
// its list could not be read (nothing chosen, nothing offered for
// registration: the read's box has said why).
using SearchMasterHandler = std::function<Read<QString>(const SearchMasterRequest &)>;
void SetSearchMasterHandler(int kind, SearchMasterHandler handler);
bool HasSearchMasterHandler(int kind);

// Turns typed text into one chosen record: one match is taken silently,
// several open the list as a picker, none offers the edit dialog. Clears
// SearchResult first; returns SelName, SelProdName, SelUserName or
// SelBankName by kind ("" when nothing was chosen or the kind is unknown);
// failed when the list could not be read: the caller keeps what was typed.
Read<QString> SearchMaster(const QString &table, const QString &text, int kind, int vRow = -1,
                           bool isSale = true, int prodMode = 0);

// The postal-code lookup of the entry dialogs: six digits are searched as
// "ddd-ddd"; true when a code was chosen, with zip and addr set. The search
// window belongs to the customer register, which installs it at start-up.
bool FindZipcode(const QString &text, QString &zip, QString &addr);
using ZipcodeSearch = bool (*)(const QString &text, QString &zip, QString &addr);
void SetZipcodeSearch(ZipcodeSearch search);
