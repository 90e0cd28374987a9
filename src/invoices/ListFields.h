#pragma once

#include "data/Recordset.h"

#include <QHash>

// The fields of a list query by name, each name resolved once per listing
// and then read by index: a work list of thousands of rows reads some twenty
// fields a row. reset() at the first row of every listing, whose query may
// have other columns.
class ListFields
{
public:
    void reset() { m_at.clear(); }
    // Names are string literals: their address stands for them.
    const QVariant &value(const Recordset &rs, int r, const char *name)
    {
        auto it = m_at.constFind(name);
        if (it == m_at.cend())
            it = m_at.insert(name, rs.FieldIndex(QString::fromLatin1(name)));
        return rs.value(r, *it);
    }
    // The customer as the invoice lists name it: the business name, or a
    // flat's building, dong and number.
    QString partnerName(const Recordset &rs, int r)
    {
        auto f = [&](const char *name) { return value(rs, r, name).toString(); };
        if (value(rs, r, "hstyle").toInt() == 0)
            return f("company");
        return f("aptname") + QLatin1Char(' ') + f("dong") + QLatin1Char(' ') + f("ho");
    }

private:
    QHash<const char *, int> m_at;
};
