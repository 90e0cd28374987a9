#pragma once

#include "data/ReadResult.h"

#include "data/Money.h"

#include <QString>
#include <QVariant>

class QComboBox;

// Settlement sections of the settlement types (stltypes.section); 0 stands
// for all sections in filters.
enum STLSection { StlSectionAll = 0, StlSectionCash = 1, StlSectionBank = 2, StlSectionCard = 3 };

// Account sections (accounts.section).
enum AcntSection { AcntIncome = 0, AcntOutlay = 1 };

// "현금", "통장", "카드"; "" for any other section.
QString GetSectionName(int section);
// The name of settlement type code and, in sectionName, its section's name;
// both "" when there is no such type; failed when it could not be read.
Read<QString> GetStlName(qint64 code, QString *sectionName = nullptr);
// "전체" (data 0) selected, then with section > 0 the types of that section
// (data = type code) in the order the table holds them.
void FillSTLDtl(QComboBox *combo, int section);
// The balance carried into a period starting on sDate: Σ income − outlay of
// the entries before it whose type exists; a type (ctype > 0) wins over a
// section (> 0). Failed after the box of a failed read.
Read<Money> GetCashBookPrevBaln(const QString &sDate, int section, qint64 ctype);

// "YYYY-MM" of the month before the month of a "YYYY-MM-DD" date.
QString PreviousMonthOf(const QString &sDate);

// The entries of the cash book and the closing balances of past months kept
// in step with them. Each operation writes the entry and every closing
// balance it moves in one transaction: all of it is stored or none.
class CashBookLedger
{
public:
    // Adds an entry without amounts; code is the new entry's.
    bool RecordInsert(const QString &sDate, const QString &sAcntName, qint64 ctype, qint64 &code);
    // Writes one column of an entry. sColName is a grid column id: "SDATE",
    // "ctype", "ACNTNAME", "DETAIL", "INCOME" or "OUTLAY" (any case).
    bool RecordEditCol(qint64 code, const QString &sColName, const QVariant &vNewValue);
    bool RecordDelete(qint64 code);
    // Builds every closing balance anew from the entries (no question asked).
    bool RebuildBalances();

private:
    // Makes the row of the month before sDate's month when a past month has
    // none. False when a statement failed.
    bool CheckPrevBalance(const QString &sDate);
    // Adds delta to the closing balances from sDate's month on (past months only).
    bool CalcPrevBaln(const QString &sDate, Money delta);

    QString m_lastMonth; // last month CheckPrevBalance looked at
};
