#include "data/Recordset.h"

int Recordset::FieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

QVariant Recordset::Fields(int index) const
{
    if (m_pos < 0 || m_pos >= m_rows.size() || index < 0 || index >= m_names.size())
        return {};
    return m_rows[m_pos][index];
}

QVariant Recordset::Fields(const QString &name) const
{
    return Fields(FieldIndex(name));
}

void Recordset::Close()
{
    m_open = false;
    m_pos = 0;
    m_names.clear();
    m_index.clear();
    m_rows.clear();
}

void Recordset::assign(const QStringList &names, QVector<QVector<QVariant>> &&rows)
{
    m_names = names;
    m_index.clear();
    for (int i = 0; i < names.size(); ++i)
        if (!m_index.contains(names[i].toLower()))
            m_index.insert(names[i].toLower(), i);
    m_rows = std::move(rows);
    m_pos = 0;
    m_open = true;
}
