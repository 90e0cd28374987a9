#pragma once

#include "data/Recordset.h"

#include <QHash>
#include <QStringBuilder>

// The fields of a list query by name, each name resolved once per listing
// and then read by index: a work list of thousands of rows reads some twenty
// fields a row. reset() at the first row of every listing, whose query may
// have other columns.
class ListFields
{
public:
    void reset() { m_at.clear(); }
    // Names are string literals: their address stands for them.
    int index(const Recordset &rs, const char *name)
    {
        auto it = m_at.constFind(name);
        if (it == m_at.cend())
            it = m_at.insert(name, rs.FieldIndex(QString::fromLatin1(name)));
        return *it;
    }
    QVariant value(const Recordset &rs, int r, const char *name)
    {
        return rs.value(r, index(rs, name));
    }
    QString text(const Recordset &rs, int r, const char *name)
    {
        return rs.text(r, index(rs, name));
    }
    double number(const Recordset &rs, int r, const char *name)
    {
        return rs.number(r, index(rs, name));
    }
    // The customer as the invoice lists name it: the business name, or a
    // flat's building, dong and number.
    QString partnerName(const Recordset &rs, int r)
    {
        auto f = [&](const char *name) { return text(rs, r, name); };
        if (number(rs, r, "hstyle") == 0)
            return f("company");
        // One exact block: a text read from the query shares its buffer,
        // and growing it in place would copy that buffer's room.
        return f("aptname") % QLatin1Char(' ') % f("dong") % QLatin1Char(' ') % f("ho");
    }

private:
    QHash<const char *, int> m_at;
};
