#pragma once

#include "controls/SpreadGrid.h"
#include "data/Money.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// Storage of a SpreadGrid: the values of a row in one array that is made when
// the row first gets a value (a grid of many empty rows holds nothing for
// them), and properties only where they were set. A cell keeps either a text or a number;
// a number stays a number (as the query gave it) and is formatted only when
// it is painted or read as text. A property can be set on the sheet, a
// column, a row or a cell; each setting carries a stamp and the newest
// setting that covers a cell wins, as assignments to the old grid's property
// targets did. Row and column 0 are the headers; several header rows are kept
// apart from the data rows.
class SpreadModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum PropId : quint8 {
        PBack,
        PFore,
        PLock,
        PType,
        PHAlign,
        PVAlign,
        PBold,
        PItalic,
        PUnderline,
        PStrike,
        PFontSize,
        PFontName,
        PTag,
        PCount
    };

    struct PropEntry {
        quint8 id;
        quint32 value;
        quint32 stamp;
    };
    using PropList = std::vector<PropEntry>;

    struct TypeInfo {
        int type = CellTypeEdit;
        int decimals = 0;
        bool showSep = false;
        double min = -99999999999999.0;
        double max = 99999999999999.0;
        bool negRed = false;
        int maxLen = 0;
        bool multiLine = false;
        QStringList comboItems;
        bool comboEditable = false;
        QString buttonText;
        int pictureIndex = -1;
        int buttonAlign = 0;
        QString checkText;
        QString dateFormat = QStringLiteral("yyyy-MM-dd");
        bool operator==(const TypeInfo &o) const;
    };

    // One range of a SUM formula, rows and columns from 1.
    struct Range {
        int r1, c1, r2, c2;
    };
    struct Formula {
        std::vector<Range> ranges;
    };

    struct RowExtra {
        PropList props;                  // the row's own settings
        std::map<int, PropList> cells;   // cell settings by column (0 = row header)
        std::map<int, Formula> formulas; // by column
        QString headerText;              // row-header text; null = the row number
        QString tag;
        double height = -1; // -1 = the default height
        bool hidden = false;
        bool pageBreak = false;
        bool isEmpty() const;
    };

    struct ColInfo {
        PropList props;
        double width = -1; // -1 = the default width
        bool hidden = false;
        QString id;
        QString tag;
        int merge = MergeNone;
    };

    struct Span {
        int col, row, cols, rows;
    };

    explicit SpreadModel(QObject *parent = nullptr);

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    void setRows(int rows);
    void setCols(int cols);
    int headerRows() const { return m_headerRows; }
    void setHeaderRows(int rows);
    void insertRowsAt(int row, int count);
    void deleteRowsAt(int row, int count);
    void insertColsAt(int col, int count);
    void deleteColsAt(int col, int count);
    // Within the sheet's width, the cells moving in place: count empty
    // columns come in at col and the last count fall off (right), or columns
    // col..col+count-1 go and count empty ones come in at the end (left).
    void shiftColsRight(int col, int count);
    void shiftColsLeft(int col, int count);
    // Reorders data rows first..last so that row first + i holds the old row
    // order[i].
    void permuteRows(int first, const std::vector<int> &order);

    // Raw text of a cell: its text, or its number as plain number text.
    QString rawText(int col, int row) const;
    // Header row index 0..headerRows-1 of a header address (0 or
    // SpreadHeader + k), -1 when row is not a header row.
    int headerIndex(int row) const;
    QString text(int col, int row) const;    // as GetText gives it
    QString display(int col, int row) const; // as painted
    bool setText(int col, int row, const QString &text, bool fromUser = false);
    // Keeps a number in the cell; a number cell refuses one outside its range.
    bool setNumber(int col, int row, double value);
    // The number a cell holds: its number, or its text read as a number.
    // False when it holds no number.
    bool numberAt(int col, int row, double &value) const;
    // The number a cell keeps as an amount (exact when kept as one); 0 for
    // a text.
    Money amountAt(int col, int row) const;
    // True when the cell keeps a number (not a text).
    bool keepsNumber(int col, int row) const;
    bool hasData(int col, int row) const;
    void clearRange(int col, int row, int col2, int row2, bool dataOnly);
    int dataRowCount() const;
    int dataColCount() const;

    // Properties. A target of -1 covers all rows / columns; (−1, −1) is the
    // sheet. Header cells (row 0 or a header row, column 0) have settings of
    // their own: the sheet and column settings do not reach the header rows.
    void setProp(int col, int row, PropId id, quint32 value);
    bool propAt(int col, int row, PropId id, quint32 &value) const;
    // The value in force for a target itself (sheet, column, row or cell).
    bool targetProp(int col, int row, PropId id, quint32 &value) const;
    void resolve(int col, int row, quint32 *values, bool *set) const;

    int internType(const TypeInfo &info);
    const TypeInfo &typeInfo(int index) const { return m_types[index]; }
    const TypeInfo &typeAt(int col, int row) const;
    // Type info in force for a target, to be changed by a type property.
    TypeInfo targetType(int col, int row) const;
    int internString(const QString &s);
    const QString &string(int index) const { return m_strings[index]; }
    int internPicture(const QIcon &icon);
    QIcon picture(int index) const;

    // Formulas.
    QString formulaText(int col, int row) const;
    bool setFormula(int col, int row, const QString &formula);
    void clearFormulas(int col, int row); // -1 = all of that row / column
    bool hasFormulas() const { return m_formulaCount > 0; }
    // Recalculates all formulas; the cells whose value changed are kept until
    // taken.
    void recalc();
    std::vector<std::pair<int, int>> takeRecalculated();
    bool formulasDirty() const { return m_formulasDirty; }

    RowExtra *rowExtra(int row) const;
    RowExtra &rowExtraMake(int row);
    ColInfo &colInfo(int col) { return m_colInfo[col]; }
    const ColInfo &colInfo(int col) const { return m_colInfo[col]; }
    std::vector<Span> &spans() { return m_spans; }

    double defaultRowHeight = 0; // set by the grid from its font
    double headerRowHeight = 0;
    double defaultColWidth = 9;
    double rowHeaderWidth = 5;

    // Odd / even row colours; invalid = not used.
    QColor oddBack, oddFore, evenBack, evenFore;

    // While false, changes are not announced to the view.
    void setNotify(bool on) { m_notify = on; }
    bool notify() const { return m_notify; }
    void announceAll();
    void cellChanged(int col, int row);

    static double leadingNumber(const QString &s); // Val(): 0 without a number
    static bool parseNumber(const QString &s, double &value);
    static QString plainNumber(double v);
    static QString formatNumber(double v, int decimals, bool sep);
    // v rounded to the decimals as formatNumber shows it (halves away from zero).
    static double roundNumber(double v, int decimals);

    // One cell's value (public only so that the storage can declare it
    // relocatable): a text, or a number kept in the room of the text, so a
    // cell takes the 24 bytes of a QString either way. A number is a double,
    // or an exact amount (a count of 1/10,000 as Money keeps it, for sums);
    // each is told apart by a size no text has.
    class Cell
    {
    public:
        Cell() noexcept { new (m_raw) QString(); }
        ~Cell() { destroy(); }
        // A QString may be moved by its bytes; the cell moved from is empty.
        Cell(Cell &&o) noexcept
        {
            std::memcpy(m_raw, o.m_raw, sizeof m_raw);
            new (o.m_raw) QString();
        }
        Cell &operator=(Cell &&o) noexcept
        {
            if (this != &o) {
                destroy();
                std::memcpy(m_raw, o.m_raw, sizeof m_raw);
                new (o.m_raw) QString();
            }
            return *this;
        }
        Cell(const Cell &) = delete;
        Cell &operator=(const Cell &) = delete;

        bool isNumber() const { return mark() < 0; }
        bool isAmount() const { return mark() == kAmountMark; }
        // The number kept; 0 for a text.
        double number() const
        {
            const qsizetype m = mark();
            if (m == kAmountMark)
                return amount().toDouble();
            double v = 0;
            if (m == kNumberMark)
                std::memcpy(&v, m_raw, sizeof v);
            return v;
        }
        // The number kept as an amount: exact when kept as one; 0 for a text.
        Money amount() const
        {
            const qsizetype m = mark();
            if (m == kNumberMark) {
                double v;
                std::memcpy(&v, m_raw, sizeof v);
                return Money::fromDouble(v);
            }
            qint64 units = 0;
            if (m == kAmountMark)
                std::memcpy(&units, m_raw, sizeof units);
            return Money::fromUnits(units);
        }
        // The text kept; empty for a number.
        const QString &text() const { return isNumber() ? noText() : textRef(); }
        bool isEmpty() const { return !isNumber() && textRef().isEmpty(); }
        void setText(const QString &t)
        {
            if (isNumber())
                new (m_raw) QString(t);
            else
                textRef() = t;
        }
        void setNumber(double v) { setPayload(v, kNumberMark); }
        void setAmount(Money m) { setPayload(m.units(), kAmountMark); }
        void clear()
        {
            destroy();
            new (m_raw) QString();
        }

    private:
        // A QString is its data pointer alone (header, characters, size), so
        // its bytes may be moved; a text shared with a recordset's buffer is
        // one whose characters start inside that buffer, and its size is
        // never negative.
        static_assert(sizeof(QString) == sizeof(QString::DataPointer));
        static_assert(QTypeInfo<QString>::isRelocatable);
        static_assert(std::is_same_v<decltype(QString::DataPointer::size), qsizetype>);
        static constexpr size_t kSizeAt = offsetof(QString::DataPointer, size);
        static_assert(kSizeAt + sizeof(qsizetype) <= sizeof(QString) &&
                      kSizeAt >= sizeof(double) + sizeof(quintptr));
        static constexpr qsizetype kNumberMark = -1;
        static constexpr qsizetype kAmountMark = -2;
        static_assert(sizeof(double) == sizeof(qint64));
        qsizetype mark() const
        {
            qsizetype size;
            std::memcpy(&size, m_raw + kSizeAt, sizeof size);
            return size;
        }
        template <typename T> void setPayload(T v, qsizetype mark)
        {
            destroy();
            const quintptr none = 0;
            std::memcpy(m_raw, &v, sizeof v);
            std::memcpy(m_raw + sizeof v, &none, sizeof none);
            std::memcpy(m_raw + kSizeAt, &mark, sizeof mark);
        }
        static const QString &noText();
        QString &textRef() { return *std::launder(reinterpret_cast<QString *>(m_raw)); }
        const QString &textRef() const
        {
            return *std::launder(reinterpret_cast<const QString *>(m_raw));
        }
        void destroy()
        {
            if (!isNumber())
                textRef().~QString();
        }
        alignas(QString) unsigned char m_raw[sizeof(QString)];
    };
    static_assert(sizeof(Cell) == sizeof(QString));

    // Keeps an exact amount in the cell (a total or a subtotal): shown at the
    // cell's decimals without passing through a double, and taken whatever
    // the number cell's range, which limits what is typed, not what is summed.
    bool setAmount(int col, int row, Money amount);

private:
    // Rows of cells, all of one width, carved from slabs that grow with the
    // grid, so that a grid of many rows does not take a heap block per row; a
    // row given back is used again by the next row that gets a value. A row
    // has room for a column more than the grid has, so that a column added
    // (the print preview's page column) moves cells within their rows.
    class RowPool
    {
    public:
        explicit RowPool(int columns) : m_width(size_t(std::max(0, columns)) + 1) {}
        // Columns a row has room for.
        int room() const { return int(m_width); }
        ~RowPool();
        RowPool(const RowPool &) = delete;
        RowPool &operator=(const RowPool &) = delete;
        Cell *take();
        void give(Cell *row);

    private:
        size_t m_width;
        std::vector<void *> m_slabs;
        std::vector<Cell *> m_free;
        Cell *m_next = nullptr;
        size_t m_left = 0;
    };
    struct RowRelease {
        RowPool *pool = nullptr;
        void operator()(Cell *row) const { pool->give(row); }
    };
    using RowCells = std::unique_ptr<Cell[], RowRelease>;
    // A row from the pool of the current width.
    RowCells newRow(RowPool &pool) { return RowCells(pool.take(), RowRelease{&pool}); }

    // The cells of a row, null while it has no value.
    const Cell *rowCells(int row) const
    {
        return size_t(row - 1) < m_cells.size() ? m_cells[size_t(row - 1)].get() : nullptr;
    }
    // An empty cell for a row without values.
    const Cell &cell(int col, int row) const
    {
        const Cell *p = rowCells(row);
        return p ? p[col - 1] : s_emptyCell;
    }
    // The cell to write: its row's cells are made first.
    Cell &cellMake(int col, int row);
    // After a number was kept in a cell: formulas to recalculate, the view told.
    void numberKept(int col, int row);
    const PropList *layerList(int col, int row) const;
    PropList &layerListMake(int col, int row);
    static void putProp(PropList &list, PropId id, quint32 value, quint32 stamp);
    void shiftFormulaRefs(int at, int delta, bool rows);
    // Spans follow count columns inserted (delta > 0) or deleted (delta < 0)
    // at column at: a span across the place widens or narrows, one left with
    // no column or a single cell goes.
    void shiftSpanCols(int at, int delta);
    // The column-keyed settings of rows and header cells after the columns
    // moved: mapCol gives a data column's new place, 0 when it went; the row
    // header column stays.
    template <typename Map> void remapColumnKeys(Map mapCol);
    // Runs shift(first, last, clear) over each run of column entries from col
    // to the last column: every row's cells, every header row's texts and the
    // column settings; clear empties one entry of its run.
    template <typename Shift> void forEachColumnRun(int col, Shift shift);
    QString formatFor(int col, int row, bool display) const;
    QString headerCell(int col, int k) const;

    int m_rows = 0;
    int m_cols = 0;
    int m_headerRows = 1;
    // Per row (from row 1), only as far as the last row that got a value or a
    // setting of its own; the rows after them have neither.
    std::unique_ptr<RowPool> m_pool; // before the rows: they go back to it
    std::vector<RowCells> m_cells;
    std::vector<std::unique_ptr<RowExtra>> m_rowx;
    static const Cell s_emptyCell;
    std::vector<ColInfo> m_colInfo;    // 0..cols
    std::vector<QString> m_headerText; // headerRows x cols
    QStringList m_cornerText;          // per header row
    PropList m_sheetProps;
    PropList m_headerRowProps;                 // Row = 0 with Col = -1
    QHash<qint64, PropList> m_headerCellProps; // (k, col)
    std::vector<TypeInfo> m_types;
    QStringList m_strings;
    QHash<QString, int> m_stringIndex;
    QList<QIcon> m_pictures;
    std::vector<Span> m_spans;
    quint32 m_stamp = 0;
    int m_formulaCount = 0;
    mutable bool m_formulasDirty = false;
    std::vector<std::pair<int, int>> m_recalculated;
    bool m_notify = true;
    QString m_empty;
};

Q_DECLARE_TYPEINFO(SpreadModel::Cell, Q_RELOCATABLE_TYPE);
