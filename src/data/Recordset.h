#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <bit>
#include <memory>
#include <new>
#include <vector>

// The values of a query's rows, row after row, in blocks that never move once
// written: the first block holds a few rows, each next one twice as many up
// to a cap, so a list of any length is read without copying what was read.
class RecordsetCells
{
public:
    explicit RecordsetCells(int columns);
    ~RecordsetCells();
    RecordsetCells(const RecordsetCells &) = delete;
    RecordsetCells &operator=(const RecordsetCells &) = delete;

    int columns() const { return m_columns; }
    int rows() const { return m_columns > 0 ? int(m_values / size_t(m_columns)) : 0; }
    // Adds the next value, filling the rows column after column.
    void append(QVariant &&value)
    {
        if (m_free == 0)
            addBlock();
        new (m_next++) QVariant(std::move(value));
        --m_free;
        ++m_values;
    }
    const QVariant *row(int r) const
    {
        // Block b < kGrowingBlocks starts at row kFirstRows * (2^b - 1); the
        // blocks after them all hold kFirstRows * 2^kGrowingBlocks rows.
        const unsigned ur = unsigned(r);
        unsigned block, offset;
        if (ur < kGrowingRows) {
            block = unsigned(std::bit_width(ur / kFirstRows + 1)) - 1;
            offset = ur - kFirstRows * ((1u << block) - 1);
        } else {
            block = kGrowingBlocks + (ur - kGrowingRows) / kLastRows;
            offset = (ur - kGrowingRows) % kLastRows;
        }
        return m_blocks[block] + size_t(offset) * size_t(m_columns);
    }

private:
    static constexpr unsigned kFirstRows = 32;
    static constexpr unsigned kGrowingBlocks = 8;
    static constexpr unsigned kGrowingRows = kFirstRows * ((1u << kGrowingBlocks) - 1);
    static constexpr unsigned kLastRows = kFirstRows << kGrowingBlocks;
    static unsigned blockRows(size_t block)
    {
        return block < kGrowingBlocks ? kFirstRows << block : kLastRows;
    }
    void addBlock();

    int m_columns;
    size_t m_values = 0;
    std::vector<QVariant *> m_blocks;
    QVariant *m_next = nullptr;
    size_t m_free = 0;
};

// The rows of one query, all read into memory so that the row count is known
// as soon as it is open. A cursor walks the rows as a client-side recordset does.
//
// Field names are matched without case. A loop that reads many rows resolves
// each name once (FieldIndex) and reads by index; Fields(name) itself also
// remembers the names it was asked for, so that the usual loop reading the
// same literals row after row does not search for them again.
class Recordset
{
public:
    enum State { Closed = 0, Open = 1 };

    int State() const { return m_open ? Open : Closed; }
    bool isOpen() const { return m_open; }
    int RecordCount() const { return m_rowCount; }
    int FieldCount() const { return int(m_names.size()); }
    QString FieldName(int index) const { return m_names.value(index); }
    // Column of a field name (any case), -1 when the query has no such field.
    int FieldIndex(const QString &name) const;

    bool Eof() const { return m_pos >= m_rowCount; }
    bool Bof() const { return m_pos < 0 || m_rowCount == 0; }
    void MoveFirst() { m_pos = 0; }
    void MoveNext()
    {
        if (m_pos < m_rowCount)
            ++m_pos;
    }
    void MovePrevious()
    {
        if (m_pos >= 0)
            --m_pos;
    }
    void MoveLast() { m_pos = m_rowCount - 1; }
    int AbsolutePosition() const { return m_pos + 1; }
    void Move(int row) { m_pos = row; }

    // Fields of the current row; an invalid value outside the rows or for an
    // unknown field.
    const QVariant &Fields(int index) const;
    const QVariant &Fields(const QString &name) const;
    // Text of a field: "" for Null.
    QString Text(const QString &name) const { return Fields(name).toString(); }
    double Number(const QString &name) const { return Fields(name).toDouble(); }

    // Direct access for filling grids quickly.
    const QVariant &value(int row, int column) const { return m_cells->row(row)[column]; }
    // The values of row r without a copy (auto v = rs.row(r); v[column]).
    class Row
    {
    public:
        Row(const QVariant *first, qsizetype count) : m_first(first), m_count(count) {}
        const QVariant &operator[](qsizetype column) const { return m_first[column]; }
        qsizetype size() const { return m_count; }
        const QVariant *begin() const { return m_first; }
        const QVariant *end() const { return m_first + m_count; }
        // A copy, for code that keeps the row as a list.
        operator QList<QVariant>() const { return QList<QVariant>(begin(), end()); }

    private:
        const QVariant *m_first;
        qsizetype m_count;
    };
    Row row(int r) const { return {m_cells->row(r), m_names.size()}; }

    void Close();
    // Takes the values of a finished query and opens the recordset on them.
    // A copy of the recordset shares them.
    void assign(const QStringList &names, std::shared_ptr<const RecordsetCells> cells);
    // The same from values read elsewhere, row after row.
    void assign(const QStringList &names, std::vector<QVariant> &&cells);

private:
    struct Lookup {
        QString name; // held, so that its characters stay where they are
        int index;
    };
    int lookup(const QString &name) const;

    bool m_open = false;
    int m_pos = 0;
    int m_rowCount = 0;
    QStringList m_names;
    std::shared_ptr<const RecordsetCells> m_cells;
    mutable std::vector<Lookup> m_lookups;
    mutable size_t m_nextLookup = 0;
};
