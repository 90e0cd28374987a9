/*
 * Keeps the cash-book entries and the closing balance of each past month, held in transfer, in
 * step with each other. Amounts are summed as whole counts of 1/10,000 won through MoneyUnitsSql
 * and Money::fromUnits, so sums stay exact, and are written back as doubles. Each CashBookLedger
 * write opens a TransGuard, makes sure the row for the month before the entry exists
 * (CheckPrevBalance), moves the balances of past months by the entry's change (CalcPrevBaln),
 * writes the entry, and lets FinishWrite commit or roll back. On any failure m_lastMonth is
 * restored, so the cache never names a month whose row was rolled back.
 */
#include "office/modCashBook.h"

#include "data/modMDB_Func.h"
#include "data/modMsgBox.h"
#include "data/modTradeBalance.h"
#include "data/modWriteEnd.h"
#include "platform/AppContext.h"

#include <QComboBox>
#include <QDate>

namespace
{
// Net of an entry (income − outlay) as an exact count of 1/10,000 won.
QString netUnitsSql(const QString &alias)
{
    // With alias "c." this yields the units of c.income minus the units of c.outlay.
    return MoneyUnitsSql(alias + QStringLiteral("income")) + QStringLiteral(" - ") +
           MoneyUnitsSql(alias + QStringLiteral("outlay"));
}

QString currentMonth()
{
    // The "yyyy-MM" form makes plain string comparison order months correctly.
    return Clock::today().toString(QStringLiteral("yyyy-MM"));
}

// The table column of a grid column id, "" for an unknown id.
QString tableColumn(const QString &id)
{
    // Matching ignores case; only the six column names returned here ever reach the text of the
    // UPDATE in RecordEditCol.
    const QString up = id.toUpper();
    if (up == QLatin1String("SDATE"))
        return QStringLiteral("sDate");
    if (up == QLatin1String("CTYPE"))
        return QStringLiteral("ctype");
    if (up == QLatin1String("ACNTNAME"))
        return QStringLiteral("AcntName");
    if (up == QLatin1String("DETAIL"))
        return QStringLiteral("detail");
    if (up == QLatin1String("INCOME"))
        return QStringLiteral("income");
    if (up == QLatin1String("OUTLAY"))
        return QStringLiteral("outlay");
    return QString();
}

const QString kEditFailed = QStringLiteral("자료를 수정하는 중 오류가 발생했습니다.");
const QString kDeleteFailed = QStringLiteral("자료를 삭제하는 중 오류가 발생했습니다.");

// Runs the statement that writes an entry, inside the caller's guard: the rows
// it changed, or -1 after one box that says text with the engine's error (the
// busy message alone while another workstation holds the database; no box
// when an earlier failure of the guard has been told).
long writeEntry(const QString &sql, const QVariantList &values, const QString &text)
{
    QString number, errText;
    // Negative on failure; an empty number means the failure has already been reported, so no
    // second box is shown.
    const long n = TryExecSQLBind(sql, values, &number, &errText);
    if (n < 0 && !number.isEmpty())
        MsgError(text, number, errText);
    return n;
}

QString notFound(qint64 code)
{
    return QStringLiteral("코드[") + QString::number(code) +
           QStringLiteral("]에 해당하는 자료를 찾을 수 없습니다.");
}

struct StoredEntry {
    QString sDate;
    Money income;
    Money outlay;
};

// Reads an entry inside the caller's transaction: true found, false missing.
Read<bool> readEntry(qint64 code, StoredEntry &e)
{
    Recordset rs;
    const Read<int> n =
        OpenRecordset(rs,
                      QStringLiteral("SELECT sDate, ") + MoneyUnitsSql(QStringLiteral("income")) +
                          QStringLiteral(" AS iu, ") + MoneyUnitsSql(QStringLiteral("outlay")) +
                          QStringLiteral(" AS ou FROM cashbook WHERE code = ?"),
                      {code});
    if (n.failed())
        return ReadFailed;
    if (n.value() == 0)
        return false;
    e.sDate = rs.Text(QStringLiteral("sDate"));
    // The unit aliases are read, so stored amounts come back exact.
    e.income = Money::fromUnits(rs.Fields(QStringLiteral("iu")).toLongLong());
    e.outlay = Money::fromUnits(rs.Fields(QStringLiteral("ou")).toLongLong());
    return true;
}
} // namespace

QString GetSectionName(int section)
{
    switch (section) {
    case StlSectionCash:
        return QStringLiteral("현금");
    case StlSectionBank:
        return QStringLiteral("통장");
    case StlSectionCard:
        return QStringLiteral("카드");
    default:
        return QString();
    }
}

Read<QString> GetStlName(qint64 code, QString *sectionName)
{
    // Cleared first, so a missing type or a failed read leaves it "".
    if (sectionName)
        sectionName->clear();
    Recordset rs;
    const Read<int> rows = OpenRecordset(
        rs, QStringLiteral("SELECT name, section FROM stltypes WHERE code = ?"), {code});
    if (rows.failed())
        return ReadFailed;
    // A missing type is an empty name, not a failure.
    if (rows.value() == 0)
        return QString();
    if (sectionName)
        *sectionName = GetSectionName(rs.Fields(QStringLiteral("section")).toInt());
    return rs.Text(QStringLiteral("name"));
}

void FillSTLDtl(QComboBox *combo, int section)
{
    combo->clear();
    // "전체" with data 0 comes first and is selected even when the section has no types.
    combo->addItem(QStringLiteral("전체"), 0);
    combo->setCurrentIndex(0);
    // Section 0 (all) or a negative section adds no types.
    if (section <= 0)
        return;
    Recordset rs;
    // Types that could not be read leave "전체" alone, which filters nothing.
    const Read<int> rows = OpenRecordset(
        rs, QStringLiteral("SELECT code, name FROM stltypes WHERE section = ? ORDER BY code"),
        {section});
    if (rows.failed() || rows.value() == 0)
        return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        combo->addItem(rs.Text(QStringLiteral("name")), rs.Fields(QStringLiteral("code")));
}

Read<Money> GetCashBookPrevBaln(const QString &sDate, int section, qint64 ctype)
{
    // The join with stltypes leaves out entries whose type row is gone, unlike the sums in
    // CheckPrevBalance and RebuildBalances.
    QString sql = QStringLiteral("SELECT SUM(") + netUnitsSql(QStringLiteral("c.")) +
                  QStringLiteral(") FROM cashbook c JOIN stltypes s ON c.ctype = s.code "
                                 "WHERE c.sDate < ?");
    QVariantList values{sDate};
    // A type wins over a section; when both are 0, every section counts.
    if (ctype > 0) {
        sql += QStringLiteral(" AND c.ctype = ?");
        values << ctype;
    } else if (section > 0) {
        sql += QStringLiteral(" AND s.section = ?");
        values << section;
    }
    const Read<QVariant> sum = GetValue(sql, values);
    if (sum.failed())
        return ReadFailed;
    return Money::fromUnits(sum.value().toLongLong());
}

QString PreviousMonthOf(const QString &sDate)
{
    // Year comes from the first four characters and month from characters 6–7; a January date
    // gives December of the previous year.
    const int year = sDate.left(4).toInt();
    const int month = sDate.mid(5, 2).toInt();
    const QDate first = QDate(year, month, 1).addMonths(-1);
    // A malformed date gives an invalid QDate and an empty result, which CheckPrevBalance treats
    // as nothing to do.
    if (!first.isValid())
        return QString();
    return first.toString(QStringLiteral("yyyy-MM"));
}

bool CashBookLedger::CheckPrevBalance(const QString &sDate)
{
    const QString prev = PreviousMonthOf(sDate);
    // m_lastMonth skips the query when edits keep touching the same month.
    if (prev.isEmpty() || prev == m_lastMonth)
        return true;
    // The current month and later months never get a row.
    if (currentMonth() <= prev) {
        m_lastMonth = prev;
        return true;
    }
    bool ok = false;
    QString number, text;
    const QVariant count =
        TryGetValue(QStringLiteral("SELECT COUNT(*) FROM transfer WHERE sMonth = ?"), &ok, &number,
                    &text, {prev});
    if (!ok) {
        MsgError(kEditFailed, number, text);
        return false;
    }
    // A missing row is created once; an existing row is left as it is.
    if (count.toLongLong() == 0) {
        // Every entry up to that month counts, also one whose type row is
        // gone, as the rebuild counts them: both give a month the same row.
        const Read<QVariant> sum = GetValue(QStringLiteral("SELECT SUM(") + netUnitsSql(QString()) +
                                                QStringLiteral(") FROM cashbook WHERE sDate < ?"),
                                            {sDate.left(7) + QStringLiteral("-01")});
        // A sum that could not be read is never stored as a balance of 0.
        if (sum.failed())
            return false;
        const Money amount = Money::fromUnits(sum.value().toLongLong());
        if (ExecSQLBind(QStringLiteral("INSERT INTO transfer (sMonth, amount) VALUES (?, ?)"),
                        {prev, amount.toDouble()}) <= 0) {
            MsgWarn(QStringLiteral("이월금액을 계산하는 중 오류가 발생했습니다."));
            return false;
        }
    }
    m_lastMonth = prev;
    return true;
}

bool CashBookLedger::CalcPrevBaln(const QString &sDate, Money delta)
{
    // sDate is a full date while currentMonth() is "yyyy-MM", so a date in the current month also
    // compares as not earlier (the month string is a prefix of the date), and it is skipped; a
    // zero change writes nothing.
    if (currentMonth() <= sDate || delta.isZero())
        return true;
    // Added as whole counts of 1/10,000, so the stored balance stays exact.
    return ExecSQLBind(QStringLiteral("UPDATE transfer SET amount = (") +
                           MoneyUnitsSql(QStringLiteral("amount")) +
                           QStringLiteral(" + ?) / 10000.0 WHERE sMonth >= ?"),
                       {delta.units(), sDate.left(7)}) >= 0;
}

bool CashBookLedger::RecordInsert(const QString &sDate, const QString &sAcntName, qint64 ctype,
                                  qint64 &code)
{
    // The cache is restored on failure, because the month row it vouches for would be rolled back.
    const QString remembered = m_lastMonth;
    TransGuard guard;
    if (!guard.ok())
        return false;
    // The month row is made inside the same transaction, so it is rolled back along with the
    // entry.
    if (!CheckPrevBalance(sDate)) {
        guard.rollback();
        m_lastMonth = remembered;
        return false;
    }
    const QString saveFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    const long written =
        writeEntry(QStringLiteral("INSERT INTO cashbook (sDate, AcntName, ctype) VALUES (?, ?, ?)"),
                   {sDate, sAcntName, ctype}, saveFailed);
    // A new code is taken only when a row was written; otherwise 0 makes FinishWrite see no row.
    const qint64 newCode = written > 0 ? LastIdentity() : 0;
    // A failed statement or commit has said why in its box (the busy message
    // while another workstation holds the database).
    const WriteEnd end = FinishWrite(guard, newCode > 0 ? written : 0);
    if (end != WriteEnd::Stored) {
        m_lastMonth = remembered;
        if (end == WriteEnd::NoRow)
            MsgInfo(saveFailed);
        return false;
    }
    // code changes only on success.
    code = newCode;
    return true;
}

bool CashBookLedger::RecordEditCol(qint64 code, const QString &sColName, const QVariant &vNewValue)
{
    // Only the code -1 is refused here; any other code is looked up and reported as missing when
    // absent.
    if (code == -1) {
        MsgWarn(QStringLiteral("코드 정의 오류입니다."));
        return false;
    }
    const QString column = tableColumn(sColName);
    if (column.isEmpty()) {
        MsgError(kEditFailed, QStringLiteral("-1"), sColName);
        return false;
    }
    const QString remembered = m_lastMonth;
    // Rolls back, restores the cache and returns false, for every failure after the transaction
    // opens.
    auto fail = [&](TransGuard &guard) {
        guard.rollback();
        m_lastMonth = remembered;
        return false;
    };
    TransGuard guard;
    if (!guard.ok())
        return false;
    StoredEntry stored;
    const Read<bool> found = readEntry(code, stored);
    if (found.failed())
        return fail(guard);
    // The transaction is rolled back before the warning is shown.
    if (!found.value()) {
        fail(guard);
        MsgWarn(notFound(code));
        return false;
    }

    QVariant value = vNewValue;
    const bool amount = column == QLatin1String("income") || column == QLatin1String("outlay");
    if (amount) {
        bool ok = false;
        const Money m = Money::fromText(vNewValue.toString(), &ok);
        if (!ok) {
            fail(guard);
            MsgError(kEditFailed, QStringLiteral("13"),
                     QStringLiteral("형식이 일치하지 않습니다: ") + vNewValue.toString());
            return false;
        }
        if (!m.inRange()) {
            fail(guard);
            MsgInfo(Money::limitText());
            return false;
        }
        value = m.toDouble();
        // Closing balances first, then the entry.
        const Money delta =
            column == QLatin1String("income") ? m - stored.income : stored.outlay - m;
        if (!CheckPrevBalance(stored.sDate) || !CalcPrevBaln(stored.sDate, delta))
            return fail(guard);
    } else if (column == QLatin1String("sDate")) {
        const QString newDate = vNewValue.toString();
        // A date moved within its own month leaves every closing balance unchanged.
        if (stored.sDate.left(7) != newDate.left(7)) {
            // The net leaves the balances from the old month on and joins those from the new month
            // on; the months in between change by −net or +net depending on the direction of the
            // move.
            const Money net = stored.income - stored.outlay;
            // Every month row both moves need is made before either moves a
            // balance, from the entries as they stand.
            if (!CheckPrevBalance(stored.sDate) || !CheckPrevBalance(newDate) ||
                !CalcPrevBaln(stored.sDate, -net) || !CalcPrevBaln(newDate, net))
                return fail(guard);
        }
    } else if (column == QLatin1String("ctype")) {
        // Stored as an integer type code.
        value = vNewValue.toLongLong();
    }
    const long written = writeEntry(QStringLiteral("UPDATE cashbook SET ") + column +
                                        QStringLiteral(" = ? WHERE code = ?"),
                                    {value, code}, kEditFailed);
    // A failed statement or commit has said why in its box.
    const WriteEnd end = FinishWrite(guard, written);
    if (end != WriteEnd::Stored) {
        m_lastMonth = remembered;
        if (end == WriteEnd::NoRow)
            MsgWarn(notFound(code));
        return false;
    }
    return true;
}

bool CashBookLedger::RecordDelete(qint64 code)
{
    if (code <= 0) {
        MsgWarn(QStringLiteral("코드 정의 오류입니다."));
        return false;
    }
    const QString remembered = m_lastMonth;
    TransGuard guard;
    if (!guard.ok())
        return false;
    StoredEntry stored;
    const Read<bool> found = readEntry(code, stored);
    // A failed read has been reported already; only a missing entry gets the warning.
    if (found.failed() || !found.value()) {
        guard.rollback();
        if (found.ok())
            MsgWarn(notFound(code));
        return false;
    }
    const Money net = stored.income - stored.outlay;
    // Deleting removes the entry's net from every closing balance from its month on.
    if (!CheckPrevBalance(stored.sDate) || !CalcPrevBaln(stored.sDate, -net)) {
        guard.rollback();
        m_lastMonth = remembered;
        return false;
    }
    const long n =
        writeEntry(QStringLiteral("DELETE FROM cashbook WHERE code = ?"), {code}, kDeleteFailed);
    // A failed statement or commit has said why in its box.
    const WriteEnd end = FinishWrite(guard, n);
    if (end != WriteEnd::Stored) {
        m_lastMonth = remembered;
        if (end == WriteEnd::NoRow)
            MsgWarn(QStringLiteral("코드[") + QString::number(code) +
                    QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
        return false;
    }
    return true;
}

bool CashBookLedger::RebuildBalances()
{
    TransGuard guard;
    if (!guard.ok())
        return false;
    if (ExecSQL(QStringLiteral("DELETE FROM transfer")) < 0)
        return false;
    Recordset rs;
    // Every entry counts here, also one whose type row is gone.
    if (OpenRecordset(rs,
                      QStringLiteral("SELECT substr(sDate, 1, 7) AS m, SUM(") +
                          netUnitsSql(QString()) +
                          QStringLiteral(") AS u FROM cashbook WHERE substr(sDate, 1, 7) < ? "
                                         "GROUP BY m ORDER BY m"),
                      {currentMonth()})
            .failed()) {
        guard.rollback();
        return false;
    }
    Money running;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        running += Money::fromUnits(rs.Fields(QStringLiteral("u")).toLongLong());
        if (ExecSQLBind(QStringLiteral("INSERT INTO transfer (sMonth, amount) VALUES (?, ?)"),
                        {rs.Text(QStringLiteral("m")), running.toDouble()}) <= 0) {
            guard.rollback();
            return false;
        }
    }
    if (!guard.commit())
        return false;
    // Every row is new, so the cache is dropped and the next CheckPrevBalance queries again.
    m_lastMonth.clear();
    return true;
}
