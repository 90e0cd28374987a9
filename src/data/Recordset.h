#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <bit>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// A callable made of several lambdas, one per type of value (for visit).
template <typename... Fs> struct Overloaded : Fs... {
    using Fs::operator()...;
};

// The values of a query's rows, row after row, in blocks that never move once
// written: the first block holds a few rows, each next one twice as many up
// to a cap, so a list of any length is read without copying what was read.
//
// A value takes 16 bytes: a number in place, a text as its place in shared
// buffers of decoded characters (a text read out is an ordinary QString that
// holds a reference to its buffer, so it may be kept and changed like any
// other; a change copies it out first, and a buffer goes when its last text
// goes).
class RecordsetCells
{
public:
    enum Type : quint8 { Null, Integer, Real, Text, Blob };
    struct Value {
        union {
            qint64 integer;
            double real;
            struct {
                quint32 buffer;
                quint32 offset;
            } at; // a text's characters, a blob's index
        };
        qint32 size; // characters of a text
        quint8 type;
        bool isNumber() const { return type == Integer || type == Real; }
    };
    static_assert(sizeof(Value) == 16);
    // What a field outside the query's columns reads: Null.
    static const Value kNull;

    explicit RecordsetCells(int columns);
    ~RecordsetCells();
    RecordsetCells(const RecordsetCells &) = delete;
    RecordsetCells &operator=(const RecordsetCells &) = delete;

    int columns() const { return m_columns; }
    int rows() const { return m_columns > 0 ? int(m_values / size_t(m_columns)) : 0; }

    // Add the next value, filling the rows column after column.
    void appendNull() { next().type = Null; }
    void appendInteger(qint64 v)
    {
        Value &x = next();
        x.integer = v;
        x.type = Integer;
    }
    void appendReal(double v)
    {
        Value &x = next();
        x.real = v;
        x.type = Real;
    }
    // A text given as UTF-8, decoded as QString::fromUtf8 does.
    void appendUtf8(const char *utf8, qsizetype bytes);
    void appendText(const QString &text);
    void appendBlob(const QByteArray &bytes);
    // A value read elsewhere: numbers, texts, Null (an invalid or null
    // value), bytes; anything else as its text.
    void append(const QVariant &value);

    const Value *row(int r) const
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

    // Calls f with the value as the query gave it, by its type: a qint64, a
    // double, the text (QString), the bytes (const QByteArray &), or nullptr
    // for Null. The one place that tells the stored types apart.
    template <typename F> decltype(auto) visit(const Value &v, F &&f) const
    {
        switch (v.type) {
        case Integer:
            return f(qint64(v.integer));
        case Real:
            return f(v.real);
        case Text:
            return f(textOf(v));
        case Blob:
            return f(m_blobs[v.at.buffer]);
        default:
            return f(nullptr);
        }
    }

    // A value as the program reads it: qint64, double, QString, QByteArray,
    // or a null QString for Null.
    QVariant variant(const Value &v) const;
    // Its text: "" for Null, a number as QVariant::toString gives it.
    QString text(const Value &v) const;
    // Its number: a text read as QVariant::toDouble reads it, 0 for Null.
    double number(const Value &v) const;

private:
    static constexpr unsigned kFirstRows = 32;
    static constexpr unsigned kGrowingBlocks = 8;
    static constexpr unsigned kGrowingRows = kFirstRows * ((1u << kGrowingBlocks) - 1);
    static constexpr unsigned kLastRows = kFirstRows << kGrowingBlocks;
    static unsigned blockRows(size_t block)
    {
        return block < kGrowingBlocks ? kFirstRows << block : kLastRows;
    }
    Value &next()
    {
        if (m_free == 0)
            addBlock();
        --m_free;
        ++m_values;
        return *m_next++;
    }
    void addBlock();
    QString textOf(const Value &v) const;
    // Room for chars characters and the terminating zero that a QString keeps
    // after them; v is told where they go.
    char16_t *textRoom(qsizetype chars, Value &v);

    int m_columns;
    size_t m_values = 0;
    std::vector<Value *> m_blocks;
    Value *m_next = nullptr;
    size_t m_free = 0;
    std::vector<QString::DataPointer> m_buffers; // each holds a reference
    qsizetype m_current = -1;                    // the buffer being filled
    qsizetype m_used = 0;                        // its characters taken
    QStringDecoder m_decoder;
    std::vector<QByteArray> m_blobs;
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
    QVariant Fields(int index) const;
    QVariant Fields(const QString &name) const;
    // Text of a field: "" for Null.
    QString Text(const QString &name) const { return Fields(name).toString(); }
    double Number(const QString &name) const { return Fields(name).toDouble(); }

    // Direct access for filling grids quickly.
    QVariant value(int row, int column) const { return m_cells->variant(cell(row, column)); }
    // A column outside the query's (FieldIndex's -1 for an unknown name)
    // reads Null.
    const RecordsetCells::Value &cell(int row, int column) const
    {
        if (qsizetype(unsigned(column)) >= m_names.size())
            return RecordsetCells::kNull;
        return m_cells->row(row)[column];
    }
    // Calls f with the value by its type (RecordsetCells::visit).
    template <typename F> decltype(auto) visit(int row, int column, F &&f) const
    {
        if (!m_cells)
            return f(nullptr);
        return m_cells->visit(cell(row, column), std::forward<F>(f));
    }
    // The value's text ("" for Null) and number (0 for Null, a text read as
    // a number), without a QVariant.
    QString text(int row, int column) const { return m_cells->text(cell(row, column)); }
    double number(int row, int column) const { return m_cells->number(cell(row, column)); }
    // True when the query gave a number (integer or real).
    bool isNumber(int row, int column) const { return cell(row, column).isNumber(); }
    // The values of row r (auto v = rs.row(r); v[column]).
    class Row
    {
    public:
        Row(const RecordsetCells *cells, const RecordsetCells::Value *first, qsizetype count)
            : m_cells(cells), m_first(first), m_count(count)
        {
        }
        QVariant operator[](qsizetype column) const
        {
            if (column < 0 || column >= m_count)
                return m_cells->variant(RecordsetCells::kNull);
            return m_cells->variant(m_first[column]);
        }
        qsizetype size() const { return m_count; }
        // A copy, for code that keeps the row as a list.
        operator QList<QVariant>() const
        {
            QList<QVariant> list;
            list.reserve(m_count);
            for (qsizetype c = 0; c < m_count; ++c)
                list.append((*this)[c]);
            return list;
        }

    private:
        const RecordsetCells *m_cells;
        const RecordsetCells::Value *m_first;
        qsizetype m_count;
    };
    Row row(int r) const { return {m_cells.get(), m_cells->row(r), m_names.size()}; }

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
