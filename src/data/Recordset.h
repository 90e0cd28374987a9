#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The rows of one query, all read into memory so that the row count is known
// as soon as it is open. A cursor walks the rows as a client-side recordset does.
class Recordset
{
public:
    enum State { Closed = 0, Open = 1 };

    int State() const { return m_open ? Open : Closed; }
    bool isOpen() const { return m_open; }
    int RecordCount() const { return m_rows.size(); }
    int FieldCount() const { return m_names.size(); }
    QString FieldName(int index) const { return m_names.value(index); }
    int FieldIndex(const QString &name) const;

    bool Eof() const { return m_pos >= m_rows.size(); }
    bool Bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    void MoveFirst() { m_pos = 0; }
    void MoveNext()
    {
        if (m_pos < m_rows.size())
            ++m_pos;
    }
    void MovePrevious()
    {
        if (m_pos >= 0)
            --m_pos;
    }
    void MoveLast() { m_pos = m_rows.size() - 1; }
    int AbsolutePosition() const { return m_pos + 1; }
    void Move(int row) { m_pos = row; }

    // Fields of the current row.
    QVariant Fields(int index) const;
    QVariant Fields(const QString &name) const;
    // Text of a field: "" for Null.
    QString Text(const QString &name) const { return Fields(name).toString(); }
    double Number(const QString &name) const { return Fields(name).toDouble(); }

    // Direct access for filling grids quickly.
    const QVariant &value(int row, int column) const { return m_rows[row][column]; }
    const QVector<QVariant> &row(int r) const { return m_rows[r]; }

    void Close();
    // Takes the rows of a finished query and opens the recordset on them.
    void assign(const QStringList &names, QVector<QVector<QVariant>> &&rows);

private:
    bool m_open = false;
    int m_pos = 0;
    QStringList m_names;
    QHash<QString, int> m_index; // lower-case name -> column
    QVector<QVector<QVariant>> m_rows;
};
