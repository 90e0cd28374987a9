#include "data/Recordset.h"

namespace
{
// Names remembered per recordset; a window reads a few dozen at most.
constexpr size_t kMaxLookups = 64;

const QVariant &invalidValue()
{
    static const QVariant none;
    return none;
}
} // namespace

int Recordset::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Recordset::lookup(const QString &name) const
{
    // A loop asks for the same names in the same order on every row, mostly
    // as literals whose characters never move: the next remembered entry is
    // tried first, by the address of the characters. An entry holds its name,
    // so no other text can take that address while it is remembered.
    const size_t n = m_lookups.size();
    if (n > 0) {
        const size_t at = m_nextLookup < n ? m_nextLookup : 0;
        for (size_t k = 0; k < n; ++k) {
            const size_t i = at + k < n ? at + k : at + k - n;
            const Lookup &e = m_lookups[i];
            if (e.name.constData() == name.constData() && e.name.size() == name.size()) {
                m_nextLookup = i + 1;
                return e.index;
            }
        }
    }
    const int index = FieldIndex(name);
    if (n < kMaxLookups) {
        m_lookups.push_back(Lookup{name, index});
        m_nextLookup = n + 1;
    }
    return index;
}

const QVariant &Recordset::Fields(int index) const
{
    if (m_pos < 0 || m_pos >= m_rowCount || index < 0 || index >= m_names.size())
        return invalidValue();
    return value(m_pos, index);
}

const QVariant &Recordset::Fields(const QString &name) const
{
    return Fields(lookup(name));
}

void Recordset::Close()
{
    m_open = false;
    m_pos = 0;
    m_rowCount = 0;
    m_names.clear();
    m_cells.clear();
    m_lookups.clear();
    m_nextLookup = 0;
}

void Recordset::assign(const QStringList &names, std::vector<QVariant> &&cells)
{
    m_names = names;
    m_cells = std::move(cells);
    m_rowCount = names.isEmpty() ? 0 : int(m_cells.size() / size_t(names.size()));
    m_lookups.clear();
    m_nextLookup = 0;
    m_pos = 0;
    m_open = true;
}
