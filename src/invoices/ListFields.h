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

private:
    QHash<const char *, int> m_at;
};
