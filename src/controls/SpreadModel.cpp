/*
 * Keeps a spreadsheet's cells, header texts, layered properties and SUM formulas behind a Qt table
 * model, using 1-based columns and rows. Column 0 is the row-header column, and row 0 or the
 * SpreadGrid::SpreadHeader rows address the header rows. Cell values live in fixed-width rows
 * taken from a RowPool and created on first write, while per-row extras (row and cell properties,
 * formulas, header text) sit in a parallel list; both lists reach only as far as their last used
 * row. A property read takes the entry with the highest stamp across the sheet, column, row and
 * cell layers. Formula totals are stored in their cells as exact amounts: edits mark formulas
 * dirty, and readers such as text, display and numberAt run recalc before answering.
 */
#include "controls/SpreadModel.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace
{

// Packs a header row index into the high 32 bits and a column into the low 32, e.g. k=1, col=3
// gives (1 << 32) | 3; takeRecalculated reuses it with a row in place of k.
qint64 headerKey(int k, int col)
{
    return (qint64(k) << 32) | quint32(col);
}

// Column letters of the default column headers: A..Z, AA..
QString columnLetters(int col)
{
    // Bijective base 26: col 28 gives d=1 ('B') and then col=1 gives d=0 ('A'), so "AB"; col 26
    // gives just "Z"; col 0 or less gives an empty string.
    QString s;
    while (col > 0) {
        const int d = (col - 1) % 26;
        s.prepend(QChar('A' + d));
        col = (col - 1) / 26;
    }
    return s;
}

// True for "[-]digits[.digits]" with at most 12 digits before the point: such
// a text needs no conversion to be stored in a number cell of the usual range.
bool isShortPlainNumber(const QString &s)
{
    const int n = s.size();
    int i = 0;
    if (i < n && s[i] == QLatin1Char('-'))
        ++i;
    int intDigits = 0;
    while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
        ++i;
        ++intDigits;
    }
    // A lone "-", or text starting with "." such as ".5", has no integer digits and is rejected.
    if (intDigits == 0 || intDigits > 12)
        return false;
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        int frac = 0;
        while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
            ++i;
            ++frac;
        }
        // "5." with nothing after the point is rejected.
        if (frac == 0)
            return false;
    }
    // Any character left over, such as a blank, an exponent or a comma, makes the text not plain.
    return i == n;
}

// A fast reader for plain ASCII numbers; false when the text is something else.
bool fastParse(const QString &s, double &value)
{
    const int n = s.size();
    // 18 characters hold at most 18 digits, which stays below the qint64 limit, so the loop below
    // cannot overflow.
    if (n == 0 || n > 18)
        return false;
    int i = 0;
    bool neg = false;
    if (s[0] == QLatin1Char('-')) {
        neg = true;
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
        whole = whole * 10 + (s[i].unicode() - '0');
        ++i;
        ++digits;
    }
    // Only '-' and ASCII digits are read, so a '+', a leading blank or an empty sign-only text
    // fails here and falls back to the slower paths.
    if (digits == 0)
        return false;
    if (i == n) {
        value = neg ? -double(whole) : double(whole);
        return true;
    }
    return false; // decimals go through the exact conversion
}

// Opens count empty entries at at, in a per-row list that reaches only as far
// as its last used row (nothing to do past its end).
template <typename V> void insertEmpty(V &list, size_t at, size_t count)
{
    if (at >= list.size())
        return;
    const size_t old = list.size();
    // resize appends default entries, and move_backward shifts [at, old) up by count; the
    // moved-from entries at at..at+count-1 become the opened gap.
    list.resize(old + count);
    std::move_backward(list.begin() + ptrdiff_t(at), list.begin() + ptrdiff_t(old), list.end());
}

// Removes up to count entries from at, clipped to the list's end; nothing happens when at is
// already past the end, since those rows hold nothing.
template <typename V> void eraseRange(V &list, size_t at, size_t count)
{
    if (at >= list.size())
        return;
    list.erase(list.begin() + ptrdiff_t(at),
               list.begin() + ptrdiff_t(std::min(list.size(), at + count)));
}

// An exact amount as formatNumber shows a number: at the decimals (zeros
// beyond the four an amount keeps), with or without thousands separators.
QString amountText(Money m, int decimals, bool sep)
{
    // Decimals past Money::MaxDecimals cannot be formatted from the amount itself, so they are
    // padded with '0' characters instead.
    decimals = std::clamp(decimals, 0, 10);
    const int kept = std::min(decimals, Money::MaxDecimals);
    QString text = sep ? m.toGrouped(kept) : m.toText(kept);
    if (decimals > kept)
        text += QString(decimals - kept, QLatin1Char('0'));
    return text;
}

// An exact amount as plain number text: no separators, no trailing zeros.
QString plainAmount(Money m)
{
    // Formats at full amount precision, then strips trailing zeros and a bare point, e.g.
    // "12.5000" becomes "12.5" and "3.0000" becomes "3".
    QString text = m.toText(Money::MaxDecimals);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

// Full field-by-field equality, which internType uses to reuse an existing entry instead of adding
// a duplicate type.
bool SpreadModel::TypeInfo::operator==(const TypeInfo &o) const
{
    return type == o.type && decimals == o.decimals && showSep == o.showSep && min == o.min &&
           max == o.max && negRed == o.negRed && maxLen == o.maxLen && multiLine == o.multiLine &&
           comboItems == o.comboItems && comboEditable == o.comboEditable &&
           buttonText == o.buttonText && pictureIndex == o.pictureIndex &&
           buttonAlign == o.buttonAlign && checkText == o.checkText && dateFormat == o.dateFormat;
}

bool SpreadModel::RowExtra::isEmpty() const
{
    // headerText is tested with isNull: setText stores an explicit "" for a cleared header, so
    // that still counts as content.
    return props.empty() && cells.empty() && formulas.empty() && headerText.isNull() &&
           tag.isEmpty() && height < 0 && !hidden && !pageBreak;
}

// One shared empty cell that lives as long as the program, so a reference to it never dangles.
const SpreadModel::Cell SpreadModel::s_emptyCell;

const QString &SpreadModel::Cell::noText()
{
    // A function-local static, so the returned reference stays valid after the call.
    static const QString none;
    return none;
}

SpreadModel::RowPool::~RowPool()
{
    // Only the raw slab memory is released here; the Cell objects in it are constructed by take
    // and destroyed by give.
    for (void *slab : m_slabs)
        ::operator delete(slab);
}

SpreadModel::Cell *SpreadModel::RowPool::take()
{
    Cell *row = nullptr;
    // A freed row is reused before new slab space is carved, last freed first.
    if (!m_free.empty()) {
        row = m_free.back();
        m_free.pop_back();
    } else {
        if (m_left == 0) {
            // Slabs of 16 rows, then twice as many each time up to 4,096.
            const size_t rows =
                std::min<size_t>(4096, size_t(16) << std::min<size_t>(m_slabs.size(), 8));
            m_next = static_cast<Cell *>(::operator new(rows *m_width * sizeof(Cell)));
            m_slabs.push_back(m_next);
            m_left = rows;
        }
        row = m_next;
        // Rows are m_width consecutive cells, so the next row starts m_width cells on.
        m_next += m_width;
        --m_left;
    }
    // Slab memory is raw and a freed row had its cells destroyed, so every cell is
    // value-constructed before the row is handed out.
    std::uninitialized_value_construct_n(row, m_width);
    return row;
}

void SpreadModel::RowPool::give(Cell *row)
{
    if (!row)
        return;
    // The cells are destroyed but the memory stays in the pool for take to reuse; it goes back
    // only when the pool is destroyed.
    std::destroy_n(row, m_width);
    m_free.push_back(row);
}

// Does no range check, so callers pass 1 <= col <= m_cols and 1 <= row <= m_rows. The pool is
// created lazily with the current column count as its row width.
SpreadModel::Cell &SpreadModel::cellMake(int col, int row)
{
    if (m_cells.size() < size_t(row))
        m_cells.resize(size_t(row));
    auto &cells = m_cells[size_t(row - 1)];
    if (!cells) {
        if (!m_pool)
            m_pool = std::make_unique<RowPool>(m_cols);
        cells = newRow(*m_pool);
    }
    return cells[size_t(col - 1)];
}

SpreadModel::SpreadModel(QObject *parent) : QAbstractTableModel(parent)
{
    // m_types[0] is the default type that typeAt returns when no PType property applies.
    m_types.push_back(TypeInfo());
    // m_colInfo index 0 belongs to the row-header column, so column c's info sits at index c.
    m_colInfo.resize(1);
    m_cornerText.append(QString());
}

int SpreadModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

int SpreadModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant SpreadModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Qt indexes are 0-based and the model's coordinates are 1-based.
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    if (role == Qt::DisplayRole)
        return display(col, row);
    // The edit role gets the unformatted text (no thousands separators, nothing replaced by button
    // text).
    if (role == Qt::EditRole)
        return text(col, row);
    return QVariant();
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Column headers come from the last header row (row 0), and row headers come from the
    // row-header column (col 0).
    if (orientation == Qt::Horizontal)
        return display(section + 1, 0);
    return display(0, section + 1);
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is not set, so views open no editors through the model.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// --- size ------------------------------------------------------------------

void SpreadModel::setRows(int rows)
{
    // A negative count is treated as 0. Growing appends rows at the end, and shrinking deletes the
    // tail, with the same bookkeeping as explicit inserts and deletes.
    rows = std::max(0, rows);
    if (rows > m_rows)
        insertRowsAt(m_rows + 1, rows - m_rows);
    else if (rows < m_rows)
        deleteRowsAt(rows + 1, m_rows - rows);
}

void SpreadModel::setCols(int cols)
{
    cols = std::max(0, cols);
    if (cols > m_cols)
        insertColsAt(m_cols + 1, cols - m_cols);
    else if (cols < m_cols)
        deleteColsAt(cols + 1, m_cols - cols);
}

void SpreadModel::setHeaderRows(int rows)
{
    // At least one header row always remains.
    rows = std::max(1, rows);
    if (rows == m_headerRows)
        return;
    // Header rows are added or removed above the last one, which stays row 0.
    std::vector<QString> text(size_t(rows) * m_cols);
    // Old and new rows are matched from the bottom. For example, going from 1 to 3 rows moves old
    // row 0 to new row 2 and leaves new rows 0 and 1 empty.
    const int keep = std::min(rows, m_headerRows);
    for (int i = 0; i < keep; ++i) {
        const int from = m_headerRows - 1 - i;
        const int to = rows - 1 - i;
        for (int c = 0; c < m_cols; ++c)
            text[size_t(to) * m_cols + c] = m_headerText[size_t(from) * m_cols + c];
    }
    QStringList corner;
    for (int i = 0; i < rows; ++i)
        corner.append(QString());
    for (int i = 0; i < keep; ++i)
        corner[rows - 1 - i] = m_cornerText.value(m_headerRows - 1 - i);
    QHash<qint64, PropList> cellProps;
    for (auto it = m_headerCellProps.cbegin(); it != m_headerCellProps.cend(); ++it) {
        const int k = int(it.key() >> 32);
        // Header cell properties move by the same offset. Shrinking from 3 to 1 rows maps k=0 and
        // k=1 to negative rows, which are dropped, and maps k=2 to 0.
        const int to = k + (rows - m_headerRows);
        if (to >= 0 && to < rows)
            cellProps.insert(headerKey(to, int(quint32(it.key()))), it.value());
    }
    m_headerText.swap(text);
    m_cornerText = corner;
    m_headerCellProps = cellProps;
    m_headerRows = rows;
    // Only the horizontal header changes shape, so only its sections are announced.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, m_cols - 1));
}

void SpreadModel::insertRowsAt(int row, int count)
{
    if (count <= 0)
        return;
    // Row m_rows+1 means append; any other value outside the sheet is clamped into range.
    row = std::clamp(row, 1, m_rows + 1);
    beginInsertRows(QModelIndex(), row - 1, row + count - 2);
    // The per-row lists open a gap only where they reach; rows past their end are empty anyway.
    insertEmpty(m_cells, size_t(row - 1), size_t(count));
    insertEmpty(m_rowx, size_t(row - 1), size_t(count));
    m_rows += count;
    shiftFormulaRefs(row, count, true);
    // A span starting at or below row moves down. A span that starts above it and covers it keeps
    // its row count.
    for (Span &s : m_spans) {
        if (s.row >= row)
            s.row += count;
    }
    endInsertRows();
}

void SpreadModel::deleteRowsAt(int row, int count)
{
    if (row < 1 || row > m_rows)
        return;
    count = std::min(count, m_rows - row + 1);
    if (count <= 0)
        return;
    beginRemoveRows(QModelIndex(), row - 1, row + count - 2);
    // Formulas on the deleted rows are subtracted from the count before their extras are erased.
    for (int r = row; r < row + count; ++r) {
        if (RowExtra *x = rowExtra(r))
            m_formulaCount -= int(x->formulas.size());
    }
    eraseRange(m_cells, size_t(row - 1), size_t(count));
    eraseRange(m_rowx, size_t(row - 1), size_t(count));
    m_rows -= count;
    shiftFormulaRefs(row, -count, true);
    std::vector<Span> kept;
    // A span whose start row is deleted is dropped; a span starting below the deleted block moves
    // up by count.
    for (Span s : m_spans) {
        if (s.row >= row && s.row < row + count)
            continue;
        if (s.row >= row + count)
            s.row -= count;
        kept.push_back(s);
    }
    m_spans.swap(kept);
    // The remaining formulas may have referred to deleted rows, so they are recomputed on the next
    // read.
    m_formulasDirty = m_formulaCount > 0;
    endRemoveRows();
}

void SpreadModel::insertColsAt(int col, int count)
{
    if (count <= 0)
        return;
    col = std::clamp(col, 1, m_cols + 1);
    beginInsertColumns(QModelIndex(), col - 1, col + count - 2);
    const int newCols = m_cols + count;
    // Rows from the pool have a fixed capacity (room). With no pool, no row exists yet, and
    // cellMake later creates the pool at the new width.
    if (!m_pool || newCols <= m_pool->room()) {
        // The rows have room: their cells move right within them.
        for (auto &cells : m_cells) {
            if (!cells)
                continue;
            Cell *row = cells.get();
            // Example: m_cols 5, room 8, inserting 2 at col 3 moves cells at 0-based 2..4 to 4..6;
            // the loop below then clears 2..3.
            std::move_backward(row + (col - 1), row + m_cols, row + newCols);
            for (int c = col - 1; c < col - 1 + count; ++c)
                row[c].clear();
        }
    } else {
        // Each row with values moves into a wider row of a pool of that width.
        auto pool = std::make_unique<RowPool>(newCols);
        for (auto &cells : m_cells) {
            if (!cells)
                continue;
            RowCells wider = newRow(*pool);
            std::move(cells.get(), cells.get() + (col - 1), wider.get());
            std::move(cells.get() + (col - 1), cells.get() + m_cols,
                      wider.get() + (col - 1 + count));
            cells = std::move(wider);
        }
        // The old pool is replaced only after every row has been moved out of it.
        m_pool = std::move(pool);
    }
    std::vector<QString> header(size_t(m_headerRows) * newCols);
    for (int k = 0; k < m_headerRows; ++k) {
        for (int c = 0; c < m_cols; ++c) {
            // c is 0-based here, so c + 1 >= col selects the 1-based columns from col onward.
            const int to = c + 1 >= col ? c + count : c;
            header[size_t(k) * newCols + to] = m_headerText[size_t(k) * m_cols + c];
        }
    }
    m_headerText.swap(header);
    // Because index 0 is the row-header column, inserting at index col puts the new entries at
    // columns col..col+count-1.
    m_colInfo.insert(m_colInfo.begin() + col, size_t(count), ColInfo());
    // Property and formula keys are per column too, so they follow the same mapping as the cells.
    remapColumnKeys([&](int c) { return c >= col ? c + count : c; });
    m_cols = newCols;
    shiftFormulaRefs(col, count, false);
    shiftSpanCols(col, count);
    endInsertColumns();
}

void SpreadModel::deleteColsAt(int col, int count)
{
    if (col < 1 || col > m_cols)
        return;
    count = std::min(count, m_cols - col + 1);
    if (count <= 0)
        return;
    beginRemoveColumns(QModelIndex(), col - 1, col + count - 2);
    const int newCols = m_cols - count;
    // Maps a surviving 1-based column to its new number; columns before the deleted block keep
    // theirs.
    auto mapCol = [&](int c) { return c >= col + count ? c - count : c; };
    // Each row with values keeps the cells of the remaining columns within
    // itself; the room left at its end stays empty for a column added later.
    for (auto &cells : m_cells) {
        if (!cells)
            continue;
        Cell *row = cells.get();
        std::move(row + (col - 1 + count), row + m_cols, row + (col - 1));
        for (int c = newCols; c < m_cols; ++c)
            row[c].clear();
    }
    std::vector<QString> header(size_t(m_headerRows) * newCols);
    for (int k = 0; k < m_headerRows; ++k) {
        for (int c = 1; c <= m_cols; ++c) {
            if (c >= col && c < col + count)
                continue;
            header[size_t(k) * newCols + mapCol(c) - 1] = m_headerText[size_t(k) * m_cols + c - 1];
        }
    }
    m_headerText.swap(header);
    // Offset by one for the row-header entry, so this erases columns col..col+count-1.
    m_colInfo.erase(m_colInfo.begin() + col, m_colInfo.begin() + col + count);
    // A mapped value of 0 tells remapColumnKeys that the column is gone, and its entries are
    // dropped.
    remapColumnKeys([&](int c) { return c >= col && c < col + count ? 0 : mapCol(c); });
    m_cols = newCols;
    // A range inside the deleted columns collapses to an empty range, and a range straddling them
    // shrinks; see shiftFormulaRefs.
    shiftFormulaRefs(col, -count, false);
    shiftSpanCols(col, -count);
    m_formulasDirty = m_formulaCount > 0;
    endRemoveColumns();
}

template <typename Map> void SpreadModel::remapColumnKeys(Map mapCol)
{
    // The row-header column (0) stays where it is, in the rows as in the
    // header rows; false for a column that went.
    auto place = [&mapCol](int c, int &to) {
        to = c < 1 ? c : mapCol(c);
        return c < 1 || to != 0;
    };
    // The maps are rebuilt rather than edited in place, because a new key could collide with an
    // old key that has not been moved yet.
    int to = 0;
    for (auto &x : m_rowx) {
        if (!x)
            continue;
        if (!x->cells.empty()) {
            std::map<int, PropList> cells;
            for (auto &[c, list] : x->cells) {
                if (place(c, to))
                    cells[to] = std::move(list);
            }
            x->cells.swap(cells);
        }
        if (!x->formulas.empty()) {
            std::map<int, Formula> formulas;
            for (auto &[c, f] : x->formulas) {
                if (place(c, to))
                    formulas[to] = std::move(f);
                else
                    --m_formulaCount;
            }
            x->formulas.swap(formulas);
        }
    }
    QHash<qint64, PropList> hp;
    for (auto it = m_headerCellProps.cbegin(); it != m_headerCellProps.cend(); ++it) {
        // The low 32 bits of the key hold the column and the high bits the header row, which is
        // kept as is.
        if (place(int(quint32(it.key())), to))
            hp.insert(headerKey(int(it.key() >> 32), to), it.value());
    }
    m_headerCellProps = hp;
}

// Applies one shift to three column-indexed runs: each stored row's cells (0-based from col-1),
// each header text row, and m_colInfo (offset by one, from col to m_cols). The generic shift
// lambda gets a clear function that fits each element type. Every run ends at the current last
// column, so nothing moves past the sheet's width.
template <typename Shift> void SpreadModel::forEachColumnRun(int col, Shift shift)
{
    for (auto &cells : m_cells) {
        if (cells)
            shift(cells.get() + (col - 1), cells.get() + m_cols, [](Cell &c) { c.clear(); });
    }
    for (int k = 0; k < m_headerRows; ++k) {
        auto row = m_headerText.begin() + ptrdiff_t(size_t(k) * m_cols);
        shift(row + (col - 1), row + m_cols, [](QString &t) { t.clear(); });
    }
    shift(m_colInfo.begin() + col, m_colInfo.begin() + m_cols + 1,
          [](ColInfo &ci) { ci = ColInfo(); });
}

void SpreadModel::shiftColsRight(int col, int count)
{
    // count is clipped to the columns from col to the end. The column count does not change, so a
    // layout change is announced instead of an insert or remove.
    if (col < 1 || col > m_cols || count <= 0)
        return;
    count = std::min(count, m_cols - col + 1);
    const int cols = m_cols;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::HorizontalSortHint);
    // Each run's entries from col on move right by count, the last count
    // falling off; the count entries opened at col are cleared.
    forEachColumnRun(col, [count](auto first, auto last, auto clear) {
        std::move_backward(first, last - count, last);
        for (auto it = first; it != first + count; ++it)
            clear(*it);
    });
    // Example: 6 columns, col 3, count 2: columns 3 and 4 become 5 and 6, columns 5 and 6 map to 0
    // and are dropped, and columns 1 and 2 stay.
    remapColumnKeys([&](int c) { return c < col ? c : c + count <= cols ? c + count : 0; });
    shiftFormulaRefs(col, count, false);
    // References pushed past the last column are clipped back. A range ending at 6 first moves to
    // 8, and moveEnd(8) with at 7 and n 2 gives 6.
    shiftFormulaRefs(cols + 1, -count, false);
    shiftSpanCols(col, count);
    shiftSpanCols(cols + 1, -count);
    m_formulasDirty = m_formulaCount > 0;
    emit layoutChanged({}, QAbstractItemModel::HorizontalSortHint);
}

void SpreadModel::shiftColsLeft(int col, int count)
{
    if (col < 1 || col > m_cols || count <= 0)
        return;
    count = std::min(count, m_cols - col + 1);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::HorizontalSortHint);
    // Each run's entries past the gone ones move left by count; the last
    // count entries are cleared.
    forEachColumnRun(col, [count](auto first, auto last, auto clear) {
        std::move(first + count, last, first);
        for (auto it = last - count; it != last; ++it)
            clear(*it);
    });
    // The removed columns col..col+count-1 map to 0 and are dropped; later columns move left by
    // count.
    remapColumnKeys([&](int c) { return c < col ? c : c >= col + count ? c - count : 0; });
    shiftFormulaRefs(col, -count, false);
    shiftSpanCols(col, -count);
    m_formulasDirty = m_formulaCount > 0;
    emit layoutChanged({}, QAbstractItemModel::HorizontalSortHint);
}

void SpreadModel::shiftSpanCols(int at, int delta)
{
    std::vector<Span> kept;
    kept.reserve(m_spans.size());
    for (Span s : m_spans) {
        // The keep and drop rules below apply only to sheet columns.
        if (s.col < 1) {
            kept.push_back(s); // spans of the row-header column stay
            continue;
        }
        int first = s.col;
        int last = s.col + s.cols - 1;
        // On insertion, a span that covers at grows because only its last column moves; a span
        // that starts at or after at moves whole.
        if (delta > 0) {
            if (first >= at)
                first += delta;
            if (last >= at)
                last += delta;
        } else {
            const int n = -delta;
            // On deletion, an end inside the removed block is pulled to at-1 and a start inside it
            // to at. Example: a span over columns 3..5 with columns 4..5 deleted becomes column 3
            // alone.
            first = first >= at + n ? first - n : first >= at ? at : first;
            last = last >= at + n ? last - n : last >= at ? at - 1 : last;
        }
        // A span that lost all its columns, or that became a single cell with one column and at
        // most one row, is dropped.
        if (last < first || (last == first && s.rows <= 1))
            continue;
        s.col = first;
        s.cols = last - first + 1;
        kept.push_back(s);
    }
    m_spans.swap(kept);
}

void SpreadModel::permuteRows(int first, const std::vector<int> &order)
{
    // order[i] is the 1-based source row that ends up at row first+i. Any source outside
    // first..first+n-1 is left empty after its contents move. No model signal is emitted here.
    const int n = int(order.size());
    if (n == 0)
        return;
    // Both per-row lists reach the last row that takes part.
    const size_t reach =
        size_t(std::max(first - 1 + n, *std::max_element(order.begin(), order.end())));
    // Both lists are grown to cover every row involved, so the indexing below stays in range.
    if (m_cells.size() < reach)
        m_cells.resize(reach);
    if (m_rowx.size() < reach)
        m_rowx.resize(reach);
    std::vector<RowCells> cells(n);
    std::vector<std::unique_ptr<RowExtra>> extras(n);
    // Sources are moved into temporaries first, so a target inside the block does not overwrite a
    // source that has not been read yet.
    for (int i = 0; i < n; ++i) {
        cells[i] = std::move(m_cells[order[i] - 1]);
        extras[i] = std::move(m_rowx[order[i] - 1]);
    }
    for (int i = 0; i < n; ++i) {
        m_cells[first - 1 + i] = std::move(cells[i]);
        m_rowx[first - 1 + i] = std::move(extras[i]);
    }
    m_formulasDirty = m_formulaCount > 0;
}

// --- text ------------------------------------------------------------------

int SpreadModel::headerIndex(int row) const
{
    // Row 0 is the last header row. For example, with 3 header rows, row 0 gives 2 and
    // SpreadHeader + 1 gives 1.
    if (row == 0)
        return m_headerRows - 1;
    if (row >= SpreadGrid::SpreadHeader && row < SpreadGrid::SpreadHeader + m_headerRows)
        return row - SpreadGrid::SpreadHeader;
    return -1;
}

QString SpreadModel::rawText(int col, int row) const
{
    // Outside the sheet the shared empty string is returned; there are no header or row-number
    // fallbacks here.
    if (col < 1 || col > m_cols || row < 1 || row > m_rows)
        return m_empty;
    const Cell &c = cell(col, row);
    // Amounts and numbers are written without formatting or type-dependent text.
    if (c.isAmount())
        return plainAmount(c.amount());
    return c.isNumber() ? plainNumber(c.number()) : c.text();
}

QString SpreadModel::headerCell(int col, int k) const
{
    if (col == 0) {
        const QString t = m_cornerText.value(k);
        return t.isNull() ? QString() : t;
    }
    const QString &t = m_headerText[size_t(k) * m_cols + col - 1];
    // Only a null text falls back to column letters; a header cleared through setText is stored as
    // "" and stays blank.
    if (t.isNull() && k == m_headerRows - 1)
        return columnLetters(col);
    return t;
}

QString SpreadModel::formatFor(int col, int row, bool forDisplay) const
{
    const Cell &c = cell(col, row);
    const TypeInfo &t = typeAt(col, row);
    if (c.isNumber()) {
        // Only number-typed cells apply decimals and separators, and separators only for display.
        // Check-box cells show nothing, button cells show the button text, and editing gets the
        // plain value.
        switch (t.type) {
        case CellTypeNumber:
            if (c.isAmount())
                return amountText(c.amount(), t.decimals, forDisplay && t.showSep);
            return formatNumber(c.number(), t.decimals, forDisplay && t.showSep);
        case CellTypeCheckBox:
            return forDisplay ? QString() : plainNumber(c.number());
        case CellTypeButton:
            return forDisplay ? t.buttonText : plainNumber(c.number());
        default:
            return c.isAmount() ? plainAmount(c.amount()) : plainNumber(c.number());
        }
    }
    const QString &raw = c.text();
    switch (t.type) {
    case CellTypeNumber: {
        if (raw.isEmpty())
            return QString();
        // For editing with 0 decimals, a short integer text is returned as typed instead of taking
        // a trip through double.
        if (!forDisplay && t.decimals == 0 && isShortPlainNumber(raw) &&
            !raw.contains(QLatin1Char('.')))
            return raw;
        double v = 0;
        // Text in a number column that does not parse shows as empty.
        if (!parseNumber(raw, v))
            return QString();
        // Example: raw "1,234.5" with 2 decimals gives "1,234.50" for display with separators, and
        // "1234.50" for editing.
        if (forDisplay)
            return formatNumber(v, t.decimals, t.showSep);
        return formatNumber(v, t.decimals, false);
    }
    case CellTypeCheckBox:
        return forDisplay ? QString() : raw;
    case CellTypeButton:
        return forDisplay ? t.buttonText : raw;
    default:
        return raw;
    }
}

QString SpreadModel::text(int col, int row) const
{
    const int k = headerIndex(row);
    if (k >= 0) {
        // Header rows accept column 0 (corner text) through m_cols.
        if (col < 0 || col > m_cols)
            return QString();
        return headerCell(col, k);
    }
    if (row < 1 || row > m_rows || col < 0 || col > m_cols)
        return QString();
    if (col == 0) {
        RowExtra *x = rowExtra(row);
        if (x && !x->headerText.isNull())
            return x->headerText;
        // With no custom header text, the row-header column shows the row number.
        return QString::number(row);
    }
    // recalc writes formula totals into the cells, which is why it casts away const to refresh
    // them lazily.
    if (m_formulasDirty)
        const_cast<SpreadModel *>(this)->recalc();
    return formatFor(col, row, false);
}

QString SpreadModel::display(int col, int row) const
{
    // Only body cells are formatted for display; headers, row numbers and out-of-range cells share
    // text's answer.
    if (row >= 1 && row <= m_rows && col >= 1 && col <= m_cols) {
        if (m_formulasDirty)
            const_cast<SpreadModel *>(this)->recalc();
        return formatFor(col, row, true);
    }
    return text(col, row);
}

bool SpreadModel::hasData(int col, int row) const
{
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
        return false;
    if (!cell(col, row).isEmpty())
        return true;
    RowExtra *x = rowExtra(row);
    // A formula counts as data even before its first recalc writes a total into the cell.
    return x && x->formulas.count(col);
}

bool SpreadModel::keepsNumber(int col, int row) const
{
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
        return false;
    if (m_formulasDirty)
        const_cast<SpreadModel *>(this)->recalc();
    // Formula totals are stored as amounts, which count as numbers here once recalc has run.
    return cell(col, row).isNumber();
}

Money SpreadModel::amountAt(int col, int row) const
{
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
        return Money();
    if (m_formulasDirty)
        const_cast<SpreadModel *>(this)->recalc();
    return cell(col, row).amount();
}

bool SpreadModel::numberAt(int col, int row, double &value) const
{
    value = 0;
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
        return false;
    if (m_formulasDirty)
        const_cast<SpreadModel *>(this)->recalc();
    const Cell &c = cell(col, row);
    if (c.isNumber()) {
        value = c.number();
        return true;
    }
    // A text cell counts only if its text parses, so empty text and words give false with value 0.
    return !c.text().isEmpty() && parseNumber(c.text(), value);
}

bool SpreadModel::setNumber(int col, int row, double value)
{
    // NaN and infinities are rejected outright.
    if (row < 1 || row > m_rows || col < 1 || col > m_cols || !std::isfinite(value))
        return false;
    const TypeInfo &t = typeAt(col, row);
    // min and max are enforced only for number-typed cells; other types accept any finite value.
    if (t.type == CellTypeNumber && (value < t.min || value > t.max))
        return false;
    // A value written into a formula cell is overwritten by the next recalc.
    cellMake(col, row).setNumber(value);
    numberKept(col, row);
    return true;
}

bool SpreadModel::setAmount(int col, int row, Money amount)
{
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
        return false;
    // Unlike setNumber, an amount is stored without checking the type's min and max.
    cellMake(col, row).setAmount(amount);
    numberKept(col, row);
    return true;
}

void SpreadModel::numberKept(int col, int row)
{
    // Any edit may feed a SUM, so all formulas are recomputed at the next read.
    if (m_formulaCount > 0)
        m_formulasDirty = true;
    if (m_notify)
        cellChanged(col, row);
}

bool SpreadModel::setText(int col, int row, const QString &value, bool fromUser)
{
    // The origin of the edit is not used; user and program edits take the same path.
    Q_UNUSED(fromUser);
    const int k = headerIndex(row);
    if (k >= 0) {
        if (col < 0 || col > m_cols)
            return false;
        // A null value is stored as "", which marks the header as set, so the last header row
        // stops showing column letters.
        if (col == 0)
            m_cornerText[k] = value.isNull() ? QString(QLatin1String("")) : value;
        else
            m_headerText[size_t(k) * m_cols + col - 1] =
                value.isNull() ? QString(QLatin1String("")) : value;
        // Only body columns are horizontal header sections; a corner edit emits nothing.
        if (m_notify && col > 0)
            emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        return true;
    }
    if (row < 1 || row > m_rows || col < 0 || col > m_cols)
        return false;
    if (col == 0) {
        rowExtraMake(row).headerText = value.isNull() ? QString(QLatin1String("")) : value;
        if (m_notify)
            emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
        return true;
    }
    const TypeInfo &t = typeAt(col, row);
    // Writing empty text into a row with no stored cells changes nothing, so no row is allocated
    // for it.
    if (value.isEmpty() && !rowCells(row)) {
        // Nothing to keep in a row without values.
        if (m_notify)
            cellChanged(col, row);
        return true;
    }
    // The row is created before the number is validated, so a rejected value can still leave an
    // empty row allocated.
    Cell &slot = cellMake(col, row);
    if (t.type == CellTypeNumber && !value.isEmpty()) {
        // A number cell keeps the number the text gives.
        double v = 0;
        // Text that does not parse, or that falls outside the type's range, returns false and
        // leaves the cell's old value.
        if (!parseNumber(value, v))
            return false;
        if (v < t.min || v > t.max)
            return false;
        slot.setNumber(v);
    } else {
        slot.setText(value);
    }
    if (m_formulaCount > 0)
        m_formulasDirty = true;
    if (m_notify)
        cellChanged(col, row);
    return true;
}

void SpreadModel::clearRange(int col, int row, int col2, int row2, bool dataOnly)
{
    // A negative column or row on either end means all columns or all rows.
    if (col < 0 || col2 < 0) {
        col = 1;
        col2 = m_cols;
    }
    if (row < 0 || row2 < 0) {
        row = 1;
        row2 = m_rows;
    }
    col = std::max(1, col);
    row = std::max(1, row);
    col2 = std::min(col2, m_cols);
    row2 = std::min(row2, m_rows);
    // Rows past both lists' end hold nothing, so the loop stops there.
    const int last = std::min(row2, int(std::max(m_cells.size(), m_rowx.size())));
    for (int r = row; r <= last; ++r) {
        if (size_t(r - 1) < m_cells.size() && m_cells[size_t(r - 1)]) {
            Cell *cells = m_cells[size_t(r - 1)].get();
            for (int c = col; c <= col2; ++c)
                cells[c - 1].clear();
        }
        if (RowExtra *x = rowExtra(r)) {
            // Formulas in the range always go. Per-cell properties go only when dataOnly is false;
            // row and column properties are never touched.
            for (int c = col; c <= col2; ++c) {
                m_formulaCount -= int(x->formulas.erase(c));
                if (!dataOnly)
                    x->cells.erase(c);
            }
        }
    }
    if (m_formulaCount > 0)
        m_formulasDirty = true;
    // An empty or inverted range after clamping emits nothing.
    if (m_notify && row <= row2 && col <= col2)
        emit dataChanged(QAbstractTableModel::index(row - 1, col - 1),
                         QAbstractTableModel::index(row2 - 1, col2 - 1));
}

int SpreadModel::dataRowCount() const
{
    const int last = std::min(m_rows, int(std::max(m_cells.size(), m_rowx.size())));
    // Scans from the bottom and returns the first row with a non-empty cell or a formula; with
    // none, the result is 0.
    for (int r = last; r >= 1; --r) {
        if (const Cell *p = rowCells(r)) {
            for (int c = 0; c < m_cols; ++c) {
                if (!p[c].isEmpty())
                    return r;
            }
        }
        if (RowExtra *x = rowExtra(r); x && !x->formulas.empty())
            return r;
    }
    return 0;
}

int SpreadModel::dataColCount() const
{
    int last = 0;
    const int rows = std::min(m_rows, int(std::max(m_cells.size(), m_rowx.size())));
    for (int r = 1; r <= rows; ++r) {
        // Columns at or left of the best found so far cannot raise it, so each row is scanned only
        // down to last+1. The scan stops once the last column is reached.
        for (int c = m_cols; c > last; --c) {
            if (hasData(c, r)) {
                last = c;
                break;
            }
        }
        if (last == m_cols)
            break;
    }
    return last;
}

// --- properties --------------------------------------------------------------

SpreadModel::RowExtra *SpreadModel::rowExtra(int row) const
{
    // Null for rows outside the sheet and for rows whose extras were never created.
    if (row < 1 || row > m_rows || size_t(row - 1) >= m_rowx.size())
        return nullptr;
    return m_rowx[size_t(row - 1)].get();
}

SpreadModel::RowExtra &SpreadModel::rowExtraMake(int row)
{
    // No range check; callers keep row within 1..m_rows.
    if (m_rowx.size() < size_t(row))
        m_rowx.resize(size_t(row));
    auto &p = m_rowx[size_t(row - 1)];
    if (!p)
        p = std::make_unique<RowExtra>();
    return *p;
}

void SpreadModel::putProp(PropList &list, PropId id, quint32 value, quint32 stamp)
{
    // A list holds at most one entry per id; setting an id again replaces its value and stamp.
    for (PropEntry &e : list) {
        if (e.id == id) {
            e.value = value;
            e.stamp = stamp;
            return;
        }
    }
    list.push_back(PropEntry{id, value, stamp});
}

const SpreadModel::PropList *SpreadModel::layerList(int col, int row) const
{
    // All header rows share one row-level list (col < 0), while each header cell has its own list
    // keyed by header row and column.
    const int k = headerIndex(row);
    if (k >= 0) {
        if (col < 0)
            return &m_headerRowProps;
        auto it = m_headerCellProps.constFind(headerKey(k, col));
        return it == m_headerCellProps.constEnd() ? nullptr : &it.value();
    }
    // Negative coordinates select whole layers: both negative selects the sheet, a negative row
    // selects column col, and a negative col selects row row.
    if (col < 0 && row < 0)
        return &m_sheetProps;
    if (row < 0)
        return col <= m_cols ? &m_colInfo[col].props : nullptr;
    RowExtra *x = rowExtra(row);
    if (!x)
        return nullptr;
    if (col < 0)
        return &x->props;
    auto it = x->cells.find(col);
    return it == x->cells.end() ? nullptr : &it->second;
}

SpreadModel::PropList &SpreadModel::layerListMake(int col, int row)
{
    const int k = headerIndex(row);
    if (k >= 0) {
        if (col < 0)
            return m_headerRowProps;
        return m_headerCellProps[headerKey(k, col)];
    }
    if (col < 0 && row < 0)
        return m_sheetProps;
    // Unlike layerList, no column bound is checked here; setProp checks it first.
    if (row < 0)
        return m_colInfo[col].props;
    RowExtra &x = rowExtraMake(row);
    if (col < 0)
        return x.props;
    return x.cells[col];
}

void SpreadModel::setProp(int col, int row, PropId id, quint32 value)
{
    // col -1 means a whole row, and row -1 means a whole column.
    if (col > m_cols || row > m_rows || col < -1)
        return;
    // A row below -1 is accepted only when it addresses a header row.
    if (row < -1 && headerIndex(row) < 0)
        return;
    // Each setting gets a new, higher stamp, so it wins over anything set earlier on any layer.
    // For example, a column set bold and then a row set not bold leaves their shared cell not
    // bold, until the column is set again.
    putProp(layerListMake(col, row), id, value, ++m_stamp);
}

namespace
{
inline void pick(const SpreadModel::PropList *list, quint8 id, quint32 &bestStamp, quint32 &value,
                 bool &found)
{
    if (!list)
        return;
    for (const auto &e : *list) {
        // Strictly greater stamps only, so an entry with stamp 0 is never taken.
        if (e.id == id && e.stamp > bestStamp) {
            bestStamp = e.stamp;
            value = e.value;
            found = true;
        }
    }
}
} // namespace

bool SpreadModel::propAt(int col, int row, PropId id, quint32 &value) const
{
    quint32 stamp = 0;
    bool found = false;
    const int k = headerIndex(row);
    if (k >= 0) {
        // Header rows resolve from the shared header-row list and then the header cell's own list.
        pick(&m_headerRowProps, id, stamp, value, found);
        pick(layerList(col, row), id, stamp, value, found);
        return found;
    }
    if (row < 1 || row > m_rows || col < 0 || col > m_cols)
        return false;
    // The row-header column (col 0) does not take sheet-wide properties; its own column entry,
    // m_colInfo[0], still applies.
    if (col > 0)
        pick(&m_sheetProps, id, stamp, value, found);
    // Layer order does not matter: whichever of the column, row and cell entries carries the
    // newest stamp wins.
    pick(&m_colInfo[col].props, id, stamp, value, found);
    if (RowExtra *x = rowExtra(row)) {
        pick(&x->props, id, stamp, value, found);
        auto it = x->cells.find(col);
        if (it != x->cells.end())
            pick(&it->second, id, stamp, value, found);
    }
    return found;
}

bool SpreadModel::targetProp(int col, int row, PropId id, quint32 &value) const
{
    quint32 stamp = 0;
    bool found = false;
    if (headerIndex(row) >= 0) {
        pick(&m_headerRowProps, id, stamp, value, found);
        if (col >= 0)
            pick(layerList(col, row), id, stamp, value, found);
        return found;
    }
    // A single body cell resolves exactly as in propAt.
    if (col >= 0 && row >= 1)
        return propAt(col, row, id, value);
    // The rest handles whole-layer targets. The sheet layer applies to every target except the
    // whole row-header column (col 0 with a negative row).
    if (!(col == 0 && row < 0))
        pick(&m_sheetProps, id, stamp, value, found);
    // A column target adds its column layer, and a row target (col < 0) adds that row's layer.
    if (col >= 0 && col <= m_cols)
        pick(&m_colInfo[col].props, id, stamp, value, found);
    if (row >= 1)
        pick(layerList(-1, row), id, stamp, value, found);
    return found;
}

void SpreadModel::resolve(int col, int row, quint32 *values, bool *set) const
{
    // Resolves every property in one walk, tracking the best stamp per id. values and set need
    // PCount entries, and values is written only where set becomes true.
    quint32 stamps[PCount] = {};
    for (int i = 0; i < PCount; ++i)
        set[i] = false;
    auto take = [&](const PropList *list) {
        if (!list)
            return;
        for (const auto &e : *list) {
            if (e.stamp > stamps[e.id]) {
                stamps[e.id] = e.stamp;
                values[e.id] = e.value;
                set[e.id] = true;
            }
        }
    };
    if (headerIndex(row) >= 0) {
        take(&m_headerRowProps);
        take(layerList(col, row));
        return;
    }
    // Outside the sheet every set[] stays false.
    if (row < 1 || row > m_rows || col < 0 || col > m_cols)
        return;
    if (col > 0)
        take(&m_sheetProps);
    take(&m_colInfo[col].props);
    if (RowExtra *x = rowExtra(row)) {
        take(&x->props);
        auto it = x->cells.find(col);
        if (it != x->cells.end())
            take(&it->second);
    }
}

// Linear search for an equal entry. Entries are never removed, so an index stored in a PType
// property stays valid.
int SpreadModel::internType(const TypeInfo &info)
{
    for (size_t i = 0; i < m_types.size(); ++i) {
        if (m_types[i] == info)
            return int(i);
    }
    m_types.push_back(info);
    return int(m_types.size() - 1);
}

const SpreadModel::TypeInfo &SpreadModel::typeAt(int col, int row) const
{
    quint32 v = 0;
    // The PType property value is an index into m_types.
    if (propAt(col, row, PType, v))
        return m_types[v];
    return m_types[0];
}

SpreadModel::TypeInfo SpreadModel::targetType(int col, int row) const
{
    quint32 v = 0;
    if (targetProp(col, row, PType, v))
        return m_types[v];
    return m_types[0];
}

int SpreadModel::internString(const QString &s)
{
    // Equal strings share one index through the hash.
    auto it = m_stringIndex.constFind(s);
    if (it != m_stringIndex.constEnd())
        return it.value();
    m_strings.append(s);
    m_stringIndex.insert(s, int(m_strings.size() - 1));
    return int(m_strings.size() - 1);
}

int SpreadModel::internPicture(const QIcon &icon)
{
    // No de-duplication: every call appends a new entry, even for an icon already stored.
    m_pictures.append(icon);
    return int(m_pictures.size() - 1);
}

QIcon SpreadModel::picture(int index) const
{
    // An index out of range gives a null icon.
    return index >= 0 && index < m_pictures.size() ? m_pictures[index] : QIcon();
}

// --- formulas ----------------------------------------------------------------

QString SpreadModel::formulaText(int col, int row) const
{
    RowExtra *x = rowExtra(row);
    if (!x)
        return QString();
    auto it = x->formulas.find(col);
    if (it == x->formulas.end())
        return QString();
    // Rebuilt from the stored ranges, so it reflects later row and column shifts and a normalized
    // form. For example, ranges R1C2 and R3C1:R5C2 give "SUM(R1C2,R3C1:R5C2)".
    QStringList parts;
    for (const Range &r : it->second.ranges) {
        if (r.r1 == r.r2 && r.c1 == r.c2)
            parts << QStringLiteral("R%1C%2").arg(r.r1).arg(r.c1);
        else
            parts << QStringLiteral("R%1C%2:R%3C%4").arg(r.r1).arg(r.c1).arg(r.r2).arg(r.c2);
    }
    return QStringLiteral("SUM(%1)").arg(parts.join(QLatin1Char(',')));
}

bool SpreadModel::setFormula(int col, int row, const QString &formula)
{
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
        return false;
    const QString f = formula.trimmed();
    if (f.isEmpty()) {
        // The cell keeps the value last computed.
        if (RowExtra *x = rowExtra(row)) {
            if (m_formulasDirty)
                recalc();
            m_formulaCount -= int(x->formulas.erase(col));
        }
        return true;
    }
    // Accepts an optional '=' and SUM in any case, with the whole argument list captured in group
    // 1.
    static const QRegularExpression sumRe(QStringLiteral("^=?\\s*SUM\\s*\\((.*)\\)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression refRe(
        QStringLiteral("^\\s*R(\\d+)C(\\d+)\\s*(?::\\s*R(\\d+)C(\\d+))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = sumRe.match(f);
    if (!m.hasMatch())
        return false;
    Formula formulaData;
    // Each comma-separated part must be RnCm or RnCm:RnCm. One bad part rejects the whole formula
    // and stores nothing.
    for (const QString &part : m.captured(1).split(QLatin1Char(','))) {
        const auto rm = refRe.match(part);
        if (!rm.hasMatch())
            return false;
        Range r;
        r.r1 = rm.captured(1).toInt();
        r.c1 = rm.captured(2).toInt();
        r.r2 = rm.captured(3).isEmpty() ? r.r1 : rm.captured(3).toInt();
        r.c2 = rm.captured(4).isEmpty() ? r.c1 : rm.captured(4).toInt();
        // Corners are normalized, so "=sum(R5C3:R2C1)" is stored as rows 2..5 and columns 1..3.
        // References past the sheet are kept and clipped at recalc.
        if (r.r1 > r.r2)
            std::swap(r.r1, r.r2);
        if (r.c1 > r.c2)
            std::swap(r.c1, r.c2);
        formulaData.ranges.push_back(r);
    }
    RowExtra &x = rowExtraMake(row);
    // Replacing an existing formula in the same cell does not change the count.
    if (!x.formulas.count(col))
        ++m_formulaCount;
    x.formulas[col] = std::move(formulaData);
    m_formulasDirty = true;
    return true;
}

void SpreadModel::clearFormulas(int col, int row)
{
    if (m_formulaCount == 0)
        return;
    // Recomputed first so each cell keeps its last total once its formula is gone.
    if (m_formulasDirty)
        recalc();
    // A negative row means every row, and a negative col means every formula in each row visited.
    for (int r = (row < 0 ? 1 : row); r <= (row < 0 ? m_rows : row); ++r) {
        RowExtra *x = rowExtra(r);
        if (!x || x->formulas.empty())
            continue;
        if (col < 0) {
            m_formulaCount -= int(x->formulas.size());
            x->formulas.clear();
        } else {
            m_formulaCount -= int(x->formulas.erase(col));
        }
    }
}

// Moves the references in every formula when rows (rows=true) or columns are inserted (delta > 0)
// or deleted (delta < 0) at at. It does not move the formulas' own cells.
void SpreadModel::shiftFormulaRefs(int at, int delta, bool rows)
{
    if (m_formulaCount == 0)
        return;
    // On deletion, a range start inside the removed block moves to the first surviving index, at.
    auto moveStart = [&](int v) {
        if (delta > 0)
            return v >= at ? v + delta : v;
        const int n = -delta;
        if (v >= at + n)
            return v - n;
        return v >= at ? at : v;
    };
    // A range end inside the removed block moves to at-1. For example, R3..R4 with rows 3..4
    // deleted becomes start 3 and end 2, an empty range that recalc skips.
    auto moveEnd = [&](int v) {
        if (delta > 0)
            return v >= at ? v + delta : v;
        const int n = -delta;
        if (v >= at + n)
            return v - n;
        return v >= at ? at - 1 : v;
    };
    for (auto &x : m_rowx) {
        if (!x)
            continue;
        for (auto &[c, f] : x->formulas) {
            for (Range &r : f.ranges) {
                if (rows) {
                    r.r1 = moveStart(r.r1);
                    r.r2 = moveEnd(r.r2);
                } else {
                    r.c1 = moveStart(r.c1);
                    r.c2 = moveEnd(r.c2);
                }
            }
        }
    }
    m_formulasDirty = true;
}

std::vector<std::pair<int, int>> SpreadModel::takeRecalculated()
{
    std::vector<std::pair<int, int>> out;
    QSet<qint64> seen;
    // The first occurrence of each cell is kept in order, de-duplicated by its packed (row, col)
    // key; the list is then emptied.
    for (const auto &cell : m_recalculated) {
        if (!seen.contains(headerKey(cell.second, cell.first))) {
            seen.insert(headerKey(cell.second, cell.first));
            out.push_back(cell);
        }
    }
    m_recalculated.clear();
    return out;
}

void SpreadModel::recalc()
{
    // The flag is cleared first; writing totals below through cellMake does not set it again.
    m_formulasDirty = false;
    if (m_formulaCount == 0)
        return;
    // Sums are exact amounts: a total is what its cells add up to, to the
    // 1/10,000 an amount keeps, however many rows it spans.
    struct Item {
        int col, row;
        const Formula *formula;
        Money sum;
    };
    // Formula cells are gathered in row order, with pointers into the per-row formula maps, which
    // recalc does not change.
    std::vector<Item> items;
    for (int row = 1; row <= int(m_rowx.size()); ++row) {
        RowExtra *x = m_rowx[size_t(row - 1)].get();
        if (!x)
            continue;
        for (const auto &[col, f] : x->formulas)
            items.push_back({col, row, &f, Money()});
    }
    // One range per entry, clipped to the sheet; the rows are swept once in
    // order, so that each row's cells are read together.
    struct Part {
        int r1, r2, c1, c2;
        size_t item;
    };
    // Ranges lying wholly outside the sheet are skipped; first and last bound the rows the sweep
    // has to visit.
    std::vector<Part> parts;
    int first = m_rows + 1, last = 0;
    bool chained = false;
    for (size_t i = 0; i < items.size(); ++i) {
        for (const Range &r : items[i].formula->ranges) {
            Part p{std::max(1, r.r1), std::min(m_rows, r.r2), std::max(1, r.c1),
                   std::min(m_cols, r.c2), i};
            if (p.r1 > p.r2 || p.c1 > p.c2)
                continue;
            parts.push_back(p);
            first = std::min(first, p.r1);
            last = std::max(last, p.r2);
            // chained is set when a range covers some other formula cell, whose total must be
            // known before this sum is right.
            for (const Item &other : items) {
                if (other.row >= p.r1 && other.row <= p.r2 && other.col >= p.c1 &&
                    other.col <= p.c2 && &other != &items[i])
                    chained = true;
            }
        }
    }
    // A sum over another formula cell needs that cell's value first; a few
    // passes settle such chains.
    for (int pass = 0; pass < (chained ? 4 : 1); ++pass) {
        for (Item &it : items)
            it.sum = Money();
        for (int rr = first; rr <= last; ++rr) {
            const Cell *p = rowCells(rr);
            if (!p)
                continue;
            for (const Part &part : parts) {
                if (rr < part.r1 || rr > part.r2)
                    continue;
                Item &it = items[part.item];
                for (int cc = part.c1; cc <= part.c2; ++cc) {
                    // A formula cell inside its own range is skipped, so it never adds its own
                    // total.
                    if (rr == it.row && cc == it.col)
                        continue;
                    const Cell &c = p[cc - 1];
                    // Stored numbers add their exact amount; text cells add only if they parse,
                    // through Money::fromDouble, and other text adds nothing.
                    if (c.isNumber()) {
                        it.sum += c.amount();
                        continue;
                    }
                    const QString &text = c.text();
                    if (text.isEmpty())
                        continue;
                    double v = 0;
                    if (fastParse(text, v) || parseNumber(text, v))
                        it.sum += Money::fromDouble(v);
                }
            }
        }
        bool any = false;
        for (const Item &it : items) {
            Cell &slot = cellMake(it.col, it.row);
            // Only totals that differ from the stored amount are written, recorded and announced.
            if (!slot.isAmount() || slot.amount() != it.sum) {
                slot.setAmount(it.sum);
                any = true;
                // The list of changed cells is capped at 100,000 entries until takeRecalculated
                // empties it.
                if (m_recalculated.size() < 100000)
                    m_recalculated.emplace_back(it.col, it.row);
                if (m_notify)
                    cellChanged(it.col, it.row);
            }
        }
        if (!any)
            break;
    }
}

// --- notifications -------------------------------------------------------------

void SpreadModel::announceAll()
{
    // Nothing is emitted for a dimension of zero, since no valid index exists for it.
    if (m_rows > 0 && m_cols > 0)
        emit dataChanged(QAbstractTableModel::index(0, 0),
                         QAbstractTableModel::index(m_rows - 1, m_cols - 1));
    if (m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    if (m_rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

void SpreadModel::cellChanged(int col, int row)
{
    // Converts the 1-based cell to a 0-based index and announces that single cell.
    const QModelIndex i = QAbstractTableModel::index(row - 1, col - 1);
    emit dataChanged(i, i);
}

// --- numbers -------------------------------------------------------------------

double SpreadModel::leadingNumber(const QString &s)
{
    // Like Val(): leading blanks skipped, then an optional sign, digits and
    // one decimal point; anything else ends the number.
    int i = 0;
    const int n = s.size();
    while (i < n && s[i].isSpace())
        ++i;
    const int start = i;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ++i;
    bool digits = false, point = false;
    while (i < n) {
        const QChar ch = s[i];
        if (ch.unicode() >= '0' && ch.unicode() <= '9') {
            digits = true;
        } else if (ch == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    // Text with no digit gives 0, e.g. "abc" or "."; "  -12.5kg" gives -12.5 and "1.2.3" reads
    // "1.2".
    if (!digits)
        return 0;
    return s.mid(start, i - start).toDouble();
}

bool SpreadModel::parseNumber(const QString &s, double &value)
{
    // Plain integers take the fast path; everything else is trimmed and stripped of every comma,
    // so "1,2,3" reads as 123 and "  1,234.50 " as 1234.5.
    if (fastParse(s, value))
        return true;
    QString t = s.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return false;
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && std::isfinite(value);
}

QString SpreadModel::plainNumber(double v)
{
    // Whole values below 1e15 print as integers. This also turns -0.0 into "0".
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // Other values print with 8 decimals and lose trailing zeros, e.g. 2.5 becomes "2.5". A tiny
    // negative such as -1e-9 trims to "-0" and is then shown as "0".
    QString s = QString::number(v, 'f', 8);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

double SpreadModel::roundNumber(double v, int decimals)
{
    decimals = std::clamp(decimals, 0, 10);
    const double scale = std::pow(10.0, decimals);
    // Halves round away from zero. The 1e-9 nudge lets 2.675, held as 267.49999... after scaling,
    // round to 2.68; a negative that rounds to 0 returns +0.
    const double r = std::round(std::fabs(v) * scale + 1e-9) / scale;
    return v < 0 && r != 0 ? -r : r;
}

QString SpreadModel::formatNumber(double v, int decimals, bool sep)
{
    decimals = std::clamp(decimals, 0, 10);
    // Halves round away from zero, as a money column is expected to show them.
    const double scale = std::pow(10.0, decimals);
    // Rounding works on the magnitude, and the sign is added at the end, so it is not counted in
    // the digit grouping.
    double r = std::round(std::fabs(v) * scale + 1e-9) / scale;
    QString digits = QString::number(r, 'f', decimals);
    // A negative value that rounds to zero, e.g. -0.004 at 2 decimals, shows "0.00" rather than
    // "-0.00".
    const bool negative = v < 0 && r != 0;
    if (sep) {
        int point = digits.indexOf(QLatin1Char('.'));
        if (point < 0)
            point = digits.size();
        // Commas are inserted from the point leftward, so each insert leaves the lower positions
        // unchanged. Example: "1234567.89" gets a comma at 4 and then at 1, giving "1,234,567.89".
        for (int i = point - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}
