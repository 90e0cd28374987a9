/*
 * Holds the shared business procedures: amount rounding, resident and business registration-number
 * checks, switching the current printer per document kind and back, and the hooks through which
 * upper layers supply master-data lookups and the postal-code search. SelectPrinter records the
 * prior printer's position in PrevPrinterIdx for RestorePrinter, so the two are called as a pair.
 * Lookup handlers sit in a table keyed by kind, filled at start-up by SetSearchMasterHandler.
 * SearchMaster clears the shared SearchResult before dispatching, so a kind with no handler leaves
 * it empty and yields "".
 */
#include "data/modMainFunction.h"

#include "data/AppState.h"
#include "data/modMath.h"
#include "data/modMsgBox.h"
#include "platform/PrinterService.h"
#include "platform/SettingsStore.h"

#include <QHash>

#include <limits>

int PrevPrinterIdx = -1;

namespace
{
// Accepts only the ASCII digits 0 to 9; an empty text passes, so callers check the length first.
bool allDigits(const QString &text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Only meaningful after allDigits has passed for the text; any other character gives a value
// outside 0 to 9.
int digitAt(const QString &text, int i)
{
    return text.at(i).unicode() - '0';
}

// Only the space character is stripped, and only at the ends; inner spaces and other whitespace
// stay.
QString trimSpaces(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}
} // namespace

double RoundByMode(int mode, double value)
{
    switch (mode) {
    case 0:
        return RoundDown(value, -1);
    case 1:
        return RoundHalf(value, -1);
    case 2:
        return RoundUp(value, -1);
    default:
        // Unknown modes give 0, not the unrounded value.
        return 0;
    }
}

Money RoundByMode(int mode, Money value, qint64 numerator, qint64 denominator)
{
    if (mode < 0 || mode > 2 || denominator == 0)
        return Money();
    // The exact quotient in 1/10,000 won is q / d; ten won are 100,000 units.
    __int128 q = __int128(value.units()) * numerator;
    __int128 d = denominator;
    // A negative denominator is moved onto the numerator, so d stays positive and the magnitude
    // split below sees the true sign.
    if (d < 0) {
        q = -q;
        d = -d;
    }
    const bool negative = q < 0;
    const __int128 magnitude = negative ? -q : q;
    const __int128 tenWon = __int128(10) * Money::Scale;
    // Mode 1 adds half of ten won, mode 2 nine won (so that up rounds only
    // when at least one won is dropped), before cutting.
    const __int128 add = mode == 1 ? 5 * Money::Scale : mode == 2 ? 9 * Money::Scale : 0;
    // The rounding works on the magnitude, so negatives round away from zero like positives. For
    // 12,345 won in mode 1, adding 5 won gives 12,350, and dividing by ten won leaves 1,235 tens,
    // that is 12,350 won. Mode 2 on 12,340 won adds 9 won and still leaves 1,234 tens.
    const __int128 tens = (magnitude + add * d) / (tenWon * d);
    constexpr __int128 end = std::numeric_limits<qint64>::max();
    // A count of tens whose units would pass the qint64 maximum is held at that maximum (its
    // negation for negatives) instead of wrapping.
    const qint64 units = tens > end / tenWon ? qint64(end) : qint64(tens * tenWon);
    return Money::fromUnits(negative ? -units : units);
}

bool LateFeeRateInRange(Money rate)
{
    return rate >= Money() && rate <= Money::fromWon(100);
}

QString LateFeeRateRangeText()
{
    return QStringLiteral("연체료율은 0 ~ 100(%) 사이여야 합니다.");
}

bool IDNo_Check(const QString &text)
{
    QString digits;
    if (text.size() == 14) {
        // The seventh character is the separator of the written form; a digit
        // there would make fourteen digits pass as thirteen.
        if (text.at(6).isDigit())
            return false;
        digits = text.left(6) + text.mid(7);
    } else if (text.size() == 13) {
        digits = text;
    } else {
        return false;
    }
    if (!allDigits(digits))
        return false;
    // Worked check digit: a sum with remainder 0 gives 11 and so 1; remainder 1 gives 10 and so 0;
    // remainder 4 gives 7.
    static const int weights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digitAt(digits, i) * weights[i];
    int check = 11 - sum % 11;
    if (check == 10)
        check = 0;
    else if (check == 11)
        check = 1;
    return digitAt(digits, 12) == check;
}

bool BizNo_Check(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('-'));
    digits = trimSpaces(digits);
    // Every place must hold a digit: a letter counted as 0 would let texts
    // such as "AAA-AA-AAAAA" pass.
    if (digits.size() != 10 || !allDigits(digits))
        return false;
    int d[10];
    for (int i = 0; i < 10; ++i)
        d[i] = digitAt(digits, i);
    // The ninth digit's weight-5 product is added digit by digit: d[8] = 7 gives 35, which adds 3
    // + 5 = 8.
    int s = d[0] + 3 * d[1] + 7 * d[2] + d[3] + 3 * d[4] + 7 * d[5] + d[6] + 3 * d[7];
    const int t = 5 * d[8];
    s += t / 10 + t % 10;
    return (s + d[9]) % 10 == 0;
}

void SelectPrinter(const QString &docKind)
{
    const QStringList names = Printers().printerNames();
    // -1 when the current printer is not in the list, which makes a later RestorePrinter do
    // nothing.
    PrevPrinterIdx = int(names.indexOf(CurrentPrinterName()));

    QString key;
    if (docKind == QStringLiteral("세금계산서"))
        key = QStringLiteral("세금계산서_Printer");
    else if (docKind == QStringLiteral("거래명세표"))
        key = QStringLiteral("거래명세표_Printer");
    else
        key = QStringLiteral("A4일반_Printer");
    const QString wanted = trimSpaces(GetSetting(g_sAppTitle, QStringLiteral("Config"), key));
    if (wanted.isEmpty())
        return;
    if (names.contains(wanted))
        SetCurrentPrinterName(wanted);
}

void RestorePrinter()
{
    const QStringList names = Printers().printerNames();
    // The remembered position is applied to a freshly read list of printer names.
    if (PrevPrinterIdx >= 0 && PrevPrinterIdx < names.size())
        SetCurrentPrinterName(names.at(PrevPrinterIdx));
}

// --- master-data lookup ----------------------------------------------------------

namespace
{
QHash<int, SearchMasterHandler> &searchHandlers()
{
    // A function-local static, so the table exists before any start-up code installs a handler.
    static QHash<int, SearchMasterHandler> handlers;
    return handlers;
}
} // namespace

void ClearSearchResult()
{
    SearchResult = SearchResultData();
}

void SetSearchMasterHandler(int kind, SearchMasterHandler handler)
{
    // An empty handler removes the kind, so HasSearchMasterHandler then reports false.
    if (handler)
        searchHandlers().insert(kind, std::move(handler));
    else
        searchHandlers().remove(kind);
}

bool HasSearchMasterHandler(int kind)
{
    return searchHandlers().contains(kind);
}

Read<QString> SearchMaster(const QString &table, const QString &text, int kind, int vRow,
                           bool isSale, int prodMode)
{
    ClearSearchResult();
    const auto it = searchHandlers().constFind(kind);
    // SearchResult is already cleared here, so callers of an unknown kind read empty fields.
    if (it == searchHandlers().constEnd())
        return QString();
    SearchMasterRequest request;
    request.table = table;
    request.text = text;
    request.kind = kind;
    request.vRow = vRow;
    request.isSale = isSale;
    request.prodMode = prodMode;
    // Copy: a handler may replace itself while it runs.
    const SearchMasterHandler handler = it.value();
    return handler(request);
}

namespace
{
ZipcodeSearch g_zipcodeSearch = nullptr;
}

void SetZipcodeSearch(ZipcodeSearch search)
{
    g_zipcodeSearch = search;
}

bool FindZipcode(const QString &text, QString &zip, QString &addr)
{
    QString search = text;
    bool digits = search.size() == 6;
    for (const QChar c : search)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Six ASCII digits such as "123456" are searched as "123-456"; any other text goes to the
    // search unchanged.
    if (digits)
        search = search.left(3) + QLatin1Char('-') + search.mid(3);
    // With no search installed, the user is told the address was not found and no field is set.
    if (!g_zipcodeSearch) {
        MsgInfo(QStringLiteral("해당 주소를 찾을 수 없습니다."));
        return false;
    }
    return g_zipcodeSearch(search, zip, addr);
}
