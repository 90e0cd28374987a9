#include "data/Recordset.h"

#include <algorithm>
#include <memory>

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

RecordsetCells::RecordsetCells(int columns) : m_columns(std::max(0, columns)) {}

RecordsetCells::~RecordsetCells()
{
    size_t left = m_values;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const size_t n = std::min(left, size_t(blockRows(b)) * size_t(m_columns));
        std::destroy_n(m_blocks[b], n);
        left -= n;
        ::operator delete(m_blocks[b]);
    }
}

void RecordsetCells::addBlock()
{
    // The room is taken but not written: a block's rows are touched only as
    // they are read, so the unused end of the last block costs nothing.
    const size_t values = size_t(blockRows(m_blocks.size())) * size_t(std::max(1, m_columns));
    m_next = static_cast<QVariant *>(::operator new(values * sizeof(QVariant)));
    m_blocks.push_back(m_next);
    m_free = values;
}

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
    m_cells.reset();
    m_lookups.clear();
    m_nextLookup = 0;
}

void Recordset::assign(const QStringList &names, std::shared_ptr<const RecordsetCells> cells)
{
    m_names = names;
    m_cells = std::move(cells);
    m_rowCount = m_cells && !names.isEmpty() ? m_cells->rows() : 0;
    m_lookups.clear();
    m_nextLookup = 0;
    m_pos = 0;
    m_open = true;
}

void Recordset::assign(const QStringList &names, std::vector<QVariant> &&cells)
{
    auto store = std::make_shared<RecordsetCells>(int(names.size()));
    if (!names.isEmpty()) {
        for (QVariant &v : cells)
            store->append(std::move(v));
    }
    cells.clear();
    assign(names, std::move(store));
}
