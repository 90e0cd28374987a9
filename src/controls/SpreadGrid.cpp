/*
 * Implements a spreadsheet-style grid on top of QTableView that addresses cells by 1-based column
 * and row, with column 0, row 0 and the model's header rows serving as headers, and keeps cell
 * data, properties, spans and formulas in a SpreadModel. SpreadHeaderView paints the header bands,
 * including spans across header columns, and SpreadDelegate paints each data cell from
 * CellStyleAt, the cell's type record and the grid's selection state. The grid keeps its own
 * active cell, row selection and block in place of Qt's selection, edits through one hidden
 * QLineEdit or QComboBox placed over the active cell, and routes keys through handleKey. Widths
 * and heights live in the model as font-based units and points; the apply* methods copy them to
 * the view with m_applyingView set, so onSectionResized records only user drags. Formula results
 * are recalculated on read or on a queued call after writes, and CellValueChanged is emitted for
 * each recalculated cell.
 */
#include "controls/SpreadGrid.h"

#include "controls/CellFit.h"
#include "controls/KeyCodes.h"
#include "controls/SpreadModel.h"
#include "data/modMsgBox.h"
#include "data/Money.h"
#include "data/Recordset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// One column-width unit is the width of a digit of the grid's font and a
// sixth more for the cell's inner spacing, in whole pixels so that widths
// stored from a dragged edge come back as they were.
double widthUnitPixels(const QFont &font)
{
    // Example: a digit 7 px wide gives 7 × 7 / 6 = 8.17, which rounds to 8 px per unit. The floor
    // of 1 keeps the unit nonzero, because PixelsToColWidth divides by it.
    const double digit = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    return std::max(1.0, std::round(digit * 7.0 / 6.0));
}
// Default grid line colour as 0xRRGGBB; header and corner lines use a darker(115) shade of
// whatever m_gridColor holds.
constexpr int kGridLineColor = 0xC0C0C0;
// Pixels of a cell's width beside its text: 2 on the left, 3 on the right.
constexpr int kCellTextInset = 5;

// Text colour for a selected cell when no selection text colour is set: white on backgrounds with
// lightness below 128 (of 0..255), black otherwise.
QColor contrastText(const QColor &back)
{
    return back.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

// --- header -------------------------------------------------------------------

class SpreadHeaderView : public QHeaderView
{
public:
    // Serves both directions: the horizontal header stacks the model's header rows inside each
    // column section, and the vertical header paints the row headers. Section sizes never come
    // from contents; the grid sets them.
    SpreadHeaderView(Qt::Orientation orientation, SpreadGrid *grid)
        : QHeaderView(orientation, grid), m_grid(grid)
    {
        // Clicks reach onHeaderClicked and the row-header lambda. Highlighting is off because the
        // grid shows its own active cell. A minimum section size of 0 lets a zero-width column
        // shrink fully.
        setSectionsClickable(true);
        setHighlightSections(false);
        setMinimumSectionSize(0);
    }

    QSize sizeHint() const override
    {
        // The horizontal header is ColHeaderRows bands of the header row height (RowHeight(0)
        // returns it); the vertical header is as wide as the row header width ColWidth(0).
        if (orientation() == Qt::Horizontal)
            return QSize(100,
                         m_grid->ColHeaderRows() * m_grid->RowHeightToPixels(m_grid->RowHeight(0)));
        return QSize(m_grid->ColWidthToPixels(m_grid->ColWidth(0)), 100);
    }

protected:
    // A fixed tiny size so that header text never widens a section or makes it taller; sizes come
    // only from the grid's apply methods.
    QSize sectionSizeFromContents(int) const override { return QSize(10, 10); }

    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        painter->save();
        SpreadModel *model = m_grid->m_model;
        if (orientation() == Qt::Horizontal) {
            // Sections are 0-based, and the grid numbers columns from 1.
            const int col = logicalIndex + 1;
            const int k = model->headerRows();
            // Example: a 50 px section with 3 header rows gives bands of 16, 16 and 18 px, with
            // the last band taking the remainder.
            const int each = rect.height() / std::max(1, k);
            for (int i = 0; i < k; ++i) {
                const int hdrRow = SpreadGrid::SpreadHeader + i;
                QRect cell(rect.left(), rect.top() + i * each, rect.width(),
                           i == k - 1 ? rect.height() - i * each : each);
                QRect textRect = cell;
                int textCol = col;
                // A span covers this column if it is anchored on this header row, or on row 0
                // (which stands for the last band). Such a span widens the text rectangle to the
                // whole span and takes its text from the span's first column. Each section of the
                // span fills and writes the same wide rectangle clipped to its own band, so the
                // pieces join into one cell.
                for (const auto &s : model->spans()) {
                    const bool rowHit = s.row == hdrRow || (s.row == 0 && i == k - 1);
                    if (rowHit && col >= s.col && col < s.col + s.cols) {
                        const int left = sectionViewportPosition(s.col - 1);
                        // The span's last section, clamped to the last model column; sections are
                        // 0-based, so s.col - 1 is the first one.
                        const int lastSec = std::min(model->cols(), s.col + s.cols - 1) - 1;
                        const int right = sectionViewportPosition(lastSec) + sectionSize(lastSec);
                        textRect = QRect(left, cell.top(), right - left, cell.height());
                        textCol = s.col;
                        break;
                    }
                }
                paintCell(painter, cell, textRect, textCol, hdrRow);
            }
        } else {
            // A row header is column 0 of row logicalIndex + 1.
            paintCell(painter, rect, rect, 0, logicalIndex + 1);
        }
        painter->restore();
    }

private:
    void paintCell(QPainter *painter, const QRect &cell, const QRect &textRect, int col,
                   int row) const
    {
        // Clipping to cell stops a widened span rectangle from painting over neighbouring
        // sections. The background, the right and bottom lines, and the wrapped text (centred
        // unless the style says otherwise) all come from the style of (col, row).
        const SpreadCellStyle st = m_grid->CellStyleAt(col, row);
        painter->setClipRect(cell);
        painter->fillRect(textRect, st.backColor);
        painter->setPen(m_grid->m_gridColor.darker(115));
        painter->drawLine(textRect.topRight(), textRect.bottomRight());
        painter->drawLine(textRect.bottomLeft(), textRect.bottomRight());
        painter->setPen(st.foreColor);
        painter->setFont(st.font);
        Qt::Alignment align = Qt::AlignCenter;
        if (st.hAlign == HAlignLeft)
            align = Qt::AlignLeft | Qt::AlignVCenter;
        else if (st.hAlign == HAlignRight)
            align = Qt::AlignRight | Qt::AlignVCenter;
        // Leaves 2 px of inset on each side of the text.
        painter->drawText(textRect.adjusted(2, 0, -2, 0), int(align) | Qt::TextWordWrap,
                          m_grid->m_model->text(col, row));
        painter->setClipping(false);
    }

    SpreadGrid *m_grid;
};

// --- cell painter ------------------------------------------------------------------

class SpreadDelegate : public QStyledItemDelegate
{
public:
    // Paints every data cell. It reads the grid's members directly, so what it draws follows
    // m_activeRow, m_selRows, the block and the look settings without any item selection in the
    // view.
    explicit SpreadDelegate(SpreadGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        SpreadGrid *g = m_grid;
        SpreadModel *model = g->m_model;
        // Converts the view's 0-based index to the grid's 1-based cell address.
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        const QRect rect = option.rect;
        SpreadCellStyle st = g->CellStyleAt(col, row);
        const SpreadModel::TypeInfo &type = model->typeAt(col, row);

        // Single and Row modes show the active row as selected; Multi and Extended show the rows
        // in m_selRows; other modes select by rows only through the block below.
        bool selected = false;
        switch (g->m_operationMode) {
        case OperationModeSingle:
        case OperationModeRow:
            selected = row == g->m_activeRow;
            break;
        case OperationModeMulti:
        case OperationModeExtended:
            selected = g->m_selRows.contains(row);
            break;
        default:
            break;
        }
        // A block selection marks its rectangle in any mode.
        if (g->m_blockOn && col >= g->m_blockCol && col <= g->m_blockCol2 && row >= g->m_blockRow &&
            row <= g->m_blockRow2)
            selected = true;
        QColor back = st.backColor;
        QColor fore = st.foreColor;
        // Selection colours apply only once a selection background has been set; until then a
        // selected cell looks like any other.
        if (selected && g->m_selBackColor.isValid()) {
            back = g->m_selBackColor;
            fore = g->m_selForeColor.isValid() ? g->m_selForeColor : contrastText(back);
        }
        painter->save();
        painter->fillRect(rect, back);

        // Merged columns: a cell equal to the one above shows no text and no
        // line between them, unless it is the first row on screen.
        bool drawText = true;
        bool drawBottom = g->m_gridHoriz;
        const int merge = model->colInfo(col).merge;
        if (merge != MergeNone) {
            // same(r1, r2) is true when both rows lie in the sheet and hold equal, non-empty raw
            // text in this column. Under MergeRestricted they must also match in each merging
            // column directly to the left. Example: columns 1 and 2 are restricted, and column 2
            // holds X in rows 3 and 4 while column 1 holds A and B. The walk reaches column 1,
            // finds a difference, and both X's are shown.
            auto same = [&](int r1, int r2) {
                if (r1 < 1 || r2 > model->rows())
                    return false;
                for (int c = col; c >= 1; --c) {
                    if (model->rawText(c, r1) != model->rawText(c, r2))
                        return false;
                    if (merge != MergeRestricted || c == 1 ||
                        model->colInfo(c - 1).merge == MergeNone)
                        break;
                }
                return !model->rawText(col, r1).isEmpty();
            };
            // rowAt(0) is the 0-based row at the top of the viewport, so the top row on screen
            // always shows its text, even inside a merged run. scrollContentsBy repaints on
            // vertical scrolls to keep this right.
            const int firstVisible = g->rowAt(0) + 1;
            if (row > 1 && row != firstVisible && same(row - 1, row))
                drawText = false;
            // The line under a cell is dropped when the next row merges with it, so a run looks
            // like one tall cell.
            if (same(row, row + 1))
                drawBottom = false;
        }

        // kCellTextInset across.
        const QRect inner = rect.adjusted(2, 1, -3, -1);
        if (drawText) {
            painter->setFont(st.font);
            switch (type.type) {
            // A check box is ticked when the raw text is exactly "1". Without a caption it is
            // centred in the cell; with one it sits at the inner left edge and the caption starts
            // 4 px after it.
            case CellTypeCheckBox: {
                QStyleOptionButton opt;
                // The indicator size comes from the widget style, so the box matches the style's
                // own check boxes.
                const QSize box =
                    g->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, g).size();
                QRect r(QPoint(0, 0), box);
                if (type.checkText.isEmpty())
                    r.moveCenter(rect.center());
                else
                    r.moveTopLeft(QPoint(inner.left(), rect.center().y() - box.height() / 2));
                opt.rect = r;
                opt.state = QStyle::State_Enabled;
                opt.state |= model->rawText(col, row) == QLatin1String("1") ? QStyle::State_On
                                                                            : QStyle::State_Off;
                g->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, painter, g);
                if (!type.checkText.isEmpty()) {
                    painter->setPen(fore);
                    painter->drawText(inner.adjusted(box.width() + 4, 0, 0, 0),
                                      Qt::AlignLeft | Qt::AlignVCenter, type.checkText);
                }
                break;
            }
            case CellTypeButton: {
                // Draw mode 2 shows buttons only in the active row; in other rows the cell stays
                // empty.
                if (g->m_buttonDrawMode == 2 && row != g->m_activeRow)
                    break;
                QStyleOptionButton opt;
                opt.rect = rect.adjusted(1, 1, -1, -1);
                opt.state = QStyle::State_Enabled | QStyle::State_Raised;
                opt.text = type.buttonText;
                // pictureIndex refers to an icon interned by SetTypeButtonPicture.
                opt.icon = model->picture(type.pictureIndex);
                opt.iconSize = QSize(16, 16);
                opt.palette = g->palette();
                opt.palette.setColor(QPalette::ButtonText, st.foreColor);
                opt.fontMetrics = QFontMetrics(st.font);
                // buttonAlign 1 lays the button out right to left.
                if (type.buttonAlign == 1)
                    opt.direction = Qt::RightToLeft;
                g->style()->drawControl(QStyle::CE_PushButton, &opt, painter, g);
                break;
            }
            default: {
                // Formatted text from the model; an empty string leaves the cell blank.
                const QString text = model->display(col, row);
                if (text.isEmpty())
                    break;
                // Negative numbers turn red only when the cell is not selected, so selection
                // colours stay as set.
                if (type.type == CellTypeNumber && type.negRed && text.startsWith(QLatin1Char('-')))
                    fore = selected ? fore : QColor(Qt::red);
                painter->setPen(fore);
                int h = st.hAlign;
                // Default alignment: numbers right, everything else left. ShownText and beginEdit
                // choose it the same way.
                if (h == HAlignDefault)
                    h = type.type == CellTypeNumber ? HAlignRight : HAlignLeft;
                Qt::Alignment align = h == HAlignRight    ? Qt::AlignRight
                                      : h == HAlignCenter ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
                int v = st.vAlign;
                align |= v == VAlignTop      ? Qt::AlignTop
                         : v == VAlignBottom ? Qt::AlignBottom
                                             : Qt::AlignVCenter;
                int flags = int(align);
                // WrapsCellText decides from the text and the multiLine flag whether Qt word wrap
                // is turned on.
                if (WrapsCellText(text, type.multiLine))
                    flags |= Qt::TextWordWrap;
                // FitCellText gets the inner width and a width measure from the painter's current
                // font (the cell font set above), and its result is what gets drawn.
                const QFontMetrics fm = painter->fontMetrics();
                painter->drawText(inner, flags,
                                  FitCellText(text, type.type == CellTypeNumber, h == HAlignRight,
                                              type.multiLine, inner.width(), [&](const QString &t) {
                                                  return fm.horizontalAdvance(t);
                                              }));
                break;
            }
            }
        }

        // Each cell draws only its right and bottom lines. Its left and top lines come from its
        // neighbours, or from the headers for the first row and column.
        painter->setPen(g->m_gridColor);
        if (g->m_gridVert)
            painter->drawLine(rect.topRight(), rect.bottomRight());
        if (drawBottom)
            painter->drawLine(rect.bottomLeft(), rect.bottomRight());

        // The active cell of a cell-cursor grid gets a frame.
        if (col == g->m_activeCol && row == g->m_activeRow &&
            (g->m_operationMode == OperationModeNormal ||
             g->m_operationMode == OperationModeRead)) {
            // A 2 px black frame inset by 1 px, so it stays inside the cell's rectangle.
            QPen pen(QColor(0, 0, 0));
            pen.setWidth(2);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // A fixed small hint: rows and columns take their sizes from the grid's own settings, not
        // from cell contents.
        return QSize(10, 10);
    }

private:
    SpreadGrid *m_grid;
};

// --- construction --------------------------------------------------------------------

SpreadGrid::SpreadGrid(QWidget *parent) : QTableView(parent)
{
    // The model, both custom headers and the delegate are created and installed here; every later
    // size goes through values kept in the model.
    m_model = new SpreadModel(this);
    m_hHeader = new SpreadHeaderView(Qt::Horizontal, this);
    m_vHeader = new SpreadHeaderView(Qt::Vertical, this);
    setHorizontalHeader(m_hHeader);
    setVerticalHeader(m_vHeader);
    setModel(m_model);
    m_delegate = new SpreadDelegate(this);
    setItemDelegate(m_delegate);
    setShowGrid(false);
    // Qt's own selection and editing are switched off. The grid keeps m_selRows, the block and the
    // active cell itself, and edits through its two hidden editors.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab is left to focus navigation; handleKey returns false for it as well.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Per-pixel horizontal scrolling lets SetLeftCol set the scroll bar straight to a column's
    // pixel offset.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    m_gridColor = QColor(kGridLineColor);
    m_shadowColor = palette().color(QPalette::Button);
    m_shadowText = palette().color(QPalette::ButtonText);

    const QFontMetrics fm(font());
    // The default row height, in points, is the font's line height plus 4 px, and header rows
    // start at the same height. Example: a 16 px font at 96 dpi gives 20 px, stored as 15 points.
    m_model->defaultRowHeight = PixelsToRowHeight(fm.height() + 4);
    m_model->headerRowHeight = m_model->defaultRowHeight;
    // The row header starts 6 width units wide and columns start at 9 units.
    m_model->rowHeaderWidth = 6;
    m_model->defaultColWidth = 9;

    m_hHeader->setSectionResizeMode(QHeaderView::Interactive);
    m_hHeader->setDefaultSectionSize(ColWidthToPixels(m_model->defaultColWidth));
    m_vHeader->setSectionResizeMode(QHeaderView::Fixed);
    m_vHeader->setDefaultSectionSize(RowHeightToPixels(m_model->defaultRowHeight));
    applyHeaderHeight();
    // applyColumnView(0) gives the row header its fixed width.
    applyColumnView(0);

    // Both editors live on the viewport, so visualRect coordinates place them over a cell. The
    // grid filters their events to run its own keys first.
    m_lineEditor = new QLineEdit(viewport());
    m_lineEditor->setFrame(false);
    m_lineEditor->hide();
    m_lineEditor->installEventFilter(this);
    m_comboEditor = new QComboBox(viewport());
    m_comboEditor->hide();
    m_comboEditor->installEventFilter(this);
    // The editors are always black on white, whatever the grid's palette says.
    for (QWidget *w :
         {static_cast<QWidget *>(m_lineEditor), static_cast<QWidget *>(m_comboEditor)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        w->setPalette(p);
    }
    // textEdited fires only for the user's own typing, not for setText, so m_editTyped records
    // that text was really typed.
    connect(m_lineEditor, &QLineEdit::textEdited, this, [this] {
        m_editTyped = true;
        emit EditChange(m_editCol, m_editRow);
    });
    // currentTextChanged also fires when the list is filled. The m_editing check, together with
    // blockSignals in beginEdit, keeps that from counting as an edit.
    connect(m_comboEditor, &QComboBox::currentTextChanged, this, [this] {
        if (m_editing)
            emit EditChange(m_editCol, m_editRow);
    });

    // The corner button found here is painted by eventFilter with the style and text of cell (0,
    // 0).
    m_corner = findChild<QAbstractButton *>();
    if (m_corner)
        m_corner->installEventFilter(this);
    // Header viewports are filtered for mouse presses, which raise MouseDown and RightClick.
    m_hHeader->viewport()->installEventFilter(this);
    m_vHeader->viewport()->installEventFilter(this);

    connect(m_hHeader, &QHeaderView::sectionResized, this, &SpreadGrid::onSectionResized);
    connect(m_hHeader, &QHeaderView::sectionClicked, this, &SpreadGrid::onHeaderClicked);
    connect(m_hHeader, &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit DblClick(section + 1, 0); });
    // A click on a row header moves the active cell to that row, keeping its column.
    connect(m_vHeader, &QHeaderView::sectionClicked, this, [this](int section) {
        emit Click(0, section + 1);
        moveTo(m_activeCol, section + 1, true);
    });
    connect(m_vHeader, &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit DblClick(0, section + 1); });
    // Global focus changes start and end edits as focus enters or leaves the grid.
    connect(qApp, &QApplication::focusChanged, this, &SpreadGrid::onFocusChanged);
    installEventFilter(this); // font changes, for the width unit
}

SpreadGrid::~SpreadGrid()
{
    // Disconnected first, so that focus changes caused by tearing down the child widgets later in
    // destruction do not reach onFocusChanged on a partly destroyed grid.
    disconnect(qApp, &QApplication::focusChanged, this, &SpreadGrid::onFocusChanged);
}

// --- units ------------------------------------------------------------------------------

int SpreadGrid::ColWidthToPixels(double width) const
{
    // Converts units to pixels: 0 or a negative width is 0 px, and any positive width is at least
    // 1 px. Example: 9 units at 8 px per unit gives 72 px.
    if (width <= 0)
        return 0;
    return std::max(1, qRound(width * widthUnitPixels(font())));
}

double SpreadGrid::PixelsToColWidth(int pixels) const
{
    // The inverse of ColWidthToPixels, without rounding. Example: a dragged width of 76 px at 8 px
    // per unit is stored as 9.5 units and converts back to 76.
    return pixels / widthUnitPixels(font());
}

int SpreadGrid::RowHeightToPixels(double height) const
{
    if (height <= 0)
        return 0;
    // Heights are in points: pixels = points × logical DPI / 72. Example: 15 points at 96 dpi is
    // 20 px.
    return std::max(1, qRound(height * logicalDpiY() / 72.0));
}

double SpreadGrid::PixelsToRowHeight(int pixels) const
{
    // Example: 20 px at 96 dpi gives 15 points.
    return pixels * 72.0 / logicalDpiY();
}

// --- size ----------------------------------------------------------------------------------

int SpreadGrid::MaxRows() const
{
    return m_model->rows();
}

void SpreadGrid::SetMaxRows(int rows)
{
    // A negative count means 0.
    rows = std::max(0, rows);
    const int old = m_model->rows();
    if (rows == old)
        return;
    // Rows that disappear take any edit in them, the row selection and the block with them; the
    // edit is dropped without signals.
    if (rows < old) {
        if (m_editing && m_editRow > rows)
            cancelEditSilently();
        m_selRows.clear();
        m_blockOn = false;
    }
    m_model->setRows(rows);
    // Example: shrinking from 100 to 40 rows with row 75 active makes row 40 active. With 0 rows
    // the stored row is at most 1, and ActiveRow then reports 0.
    if (rows < old && m_activeRow > std::max(1, rows))
        m_activeRow = std::max(1, rows);
    syncCurrentIndex();
}

int SpreadGrid::MaxCols() const
{
    return m_model->cols();
}

void SpreadGrid::SetMaxCols(int cols)
{
    cols = std::max(0, cols);
    const int old = m_model->cols();
    if (cols == old)
        return;
    // Only an edit in a removed column is dropped.
    if (cols < old && m_editing && m_editCol > cols)
        cancelEditSilently();
    m_model->setCols(cols);
    if (m_activeCol > std::max(1, cols))
        m_activeCol = std::max(1, cols);
    // New columns get their width and hidden state, and m_applyingView keeps the resulting
    // sectionResized from counting as a user drag. Example: going from 5 to 8 columns applies
    // columns 6, 7 and 8.
    m_applyingView = true;
    for (int c = std::min(old, cols) + 1; c <= cols; ++c)
        applyColumnView(c);
    m_applyingView = false;
    syncCurrentIndex();
}

int SpreadGrid::DataRowCnt() const
{
    return m_model->dataRowCount();
}

int SpreadGrid::DataColCnt() const
{
    return m_model->dataColCount();
}

int SpreadGrid::ColHeaderRows() const
{
    return m_model->headerRows();
}

void SpreadGrid::SetColHeaderRows(int rows)
{
    m_model->setHeaderRows(rows);
    applyHeaderHeight();
}

// --- property target ---------------------------------------------------------------------

template <typename Fn> void SpreadGrid::forTarget(Fn fn)
{
    // Property setters act on the single cell (m_col, m_row) unless block mode is on.
    if (!m_blockMode) {
        fn(m_col, m_row);
        return;
    }
    // In block mode each axis is put in order. A -1 on either end of an axis stands for the whole
    // row or column, so that axis becomes the single address -1. Example: m_col 5, m_col2 3 and
    // m_row = -1 run fn for columns 3, 4 and 5, each with row -1.
    int c1 = m_col, c2 = m_col2, r1 = m_row, r2 = m_row2;
    if (c1 == -1 || c2 == -1)
        c1 = c2 = -1;
    else if (c1 > c2)
        std::swap(c1, c2);
    if (r1 == -1 || r2 == -1)
        r1 = r2 = -1;
    else if (r1 > r2)
        std::swap(r1, r2);
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c)
            fn(c, r);
    }
}

QString SpreadGrid::Text() const
{
    return GetText(m_col, m_row);
}

void SpreadGrid::SetText(const QString &text)
{
    forTarget([&](int c, int r) {
        // Negative columns are skipped; negative rows are written only when the model knows them
        // as header rows.
        if (c >= 0 && (r >= 0 || m_model->headerIndex(r) >= 0))
            SetText(c, r, text);
    });
}

// Each generated setter stores the flag as 1 or 0 on every target and repaints. Each getter is
// true only when the property resolves for (m_col, m_row) and is nonzero.
#define SPREAD_PROP_SETTER(Name, Id, expr)                                                         \
    void SpreadGrid::Set##Name(bool on)                                                            \
    {                                                                                              \
        forTarget([&](int c, int r) { m_model->setProp(c, r, SpreadModel::Id, on ? 1 : 0); });     \
        Refresh();                                                                                 \
    }                                                                                              \
    bool SpreadGrid::Name() const                                                                  \
    {                                                                                              \
        quint32 v = 0;                                                                             \
        return m_model->targetProp(m_col, m_row, SpreadModel::Id, v) && v != 0;                    \
    }

SPREAD_PROP_SETTER(Lock, PLock, on)
SPREAD_PROP_SETTER(FontBold, PBold, on)
SPREAD_PROP_SETTER(FontItalic, PItalic, on)
SPREAD_PROP_SETTER(FontUnderline, PUnderline, on)
SPREAD_PROP_SETTER(FontStrikethru, PStrike, on)
#undef SPREAD_PROP_SETTER

QColor SpreadGrid::BackColor() const
{
    return BackColorAt(m_col, m_row);
}

void SpreadGrid::SetBackColor(const QColor &color)
{
    forTarget([&](int c, int r) { SetBackColor(c, r, color); });
}

QColor SpreadGrid::ForeColor() const
{
    return ForeColorAt(m_col, m_row);
}

void SpreadGrid::SetForeColor(const QColor &color)
{
    forTarget([&](int c, int r) { SetForeColor(c, r, color); });
}

double SpreadGrid::FontSize() const
{
    return FontSizeAt(m_col, m_row);
}

void SpreadGrid::SetFontSize(double size)
{
    forTarget([&](int c, int r) { SetFontSize(c, r, size); });
}

QString SpreadGrid::FontName() const
{
    quint32 v = 0;
    // Font names are interned: the property holds an index into the model's string table. With
    // none set, the grid's own font family applies.
    if (m_model->targetProp(m_col, m_row, SpreadModel::PFontName, v))
        return m_model->string(int(v));
    return font().family();
}

void SpreadGrid::SetFontName(const QString &name)
{
    // The name is interned once, and the same index is written to every target.
    const int idx = m_model->internString(name);
    forTarget([&](int c, int r) { m_model->setProp(c, r, SpreadModel::PFontName, quint32(idx)); });
    Refresh();
}

QString SpreadGrid::CellTag() const
{
    return CellTagAt(m_col, m_row);
}

void SpreadGrid::SetCellTag(const QString &tag)
{
    forTarget([&](int c, int r) { SetCellTag(c, r, tag); });
}

QString SpreadGrid::Formula() const
{
    return FormulaAt(m_col, m_row);
}

void SpreadGrid::SetFormula(const QString &formula)
{
    forTarget([&](int c, int r) { SetFormula(c, r, formula); });
}

int SpreadGrid::CellType() const
{
    return CellTypeAt(m_col, m_row);
}

void SpreadGrid::SetCellType(int type)
{
    forTarget([&](int c, int r) { SetCellType(c, r, type); });
}

namespace
{
template <typename Fn> void changeType(SpreadModel *model, int c, int r, Fn fn)
{
    // Type settings are records reached through an index. The cell's current record is copied,
    // changed and interned, and the cell's PType becomes the new index; only the copy is modified,
    // never the record others may point to.
    SpreadModel::TypeInfo t = model->targetType(c, r);
    fn(t);
    model->setProp(c, r, SpreadModel::PType, quint32(model->internType(t)));
}
} // namespace

#define SPREAD_TYPE_SETTER(Name, Type, stmt)                                                       \
    void SpreadGrid::Set##Name(Type value)                                                         \
    {                                                                                              \
        forTarget([&](int c, int r) {                                                              \
            changeType(m_model, c, r, [&](SpreadModel::TypeInfo &t) { stmt; });                    \
        });                                                                                        \
        Refresh();                                                                                 \
    }

// Each setter changes one field in the type record of every target cell, then repaints.
SPREAD_TYPE_SETTER(TypeNumberDecPlaces, int, t.decimals = value)
SPREAD_TYPE_SETTER(TypeNumberShowSep, bool, t.showSep = value)
SPREAD_TYPE_SETTER(TypeNumberMin, double, t.min = value)
SPREAD_TYPE_SETTER(TypeNumberMax, double, t.max = value)
SPREAD_TYPE_SETTER(TypeNegRed, bool, t.negRed = value)
SPREAD_TYPE_SETTER(TypeMaxEditLen, int, t.maxLen = value)
SPREAD_TYPE_SETTER(TypeEditMultiLine, bool, t.multiLine = value)
SPREAD_TYPE_SETTER(TypeComboBoxList, const QString &,
                   t.comboItems = value.split(QLatin1Char('\t'), Qt::SkipEmptyParts))
SPREAD_TYPE_SETTER(TypeComboBoxEditable, bool, t.comboEditable = value)
SPREAD_TYPE_SETTER(TypeButtonText, const QString &, t.buttonText = value)
SPREAD_TYPE_SETTER(TypeButtonAlign, int, t.buttonAlign = value)
SPREAD_TYPE_SETTER(TypeCheckText, const QString &, t.checkText = value)
SPREAD_TYPE_SETTER(TypeDateFormat, const QString &, t.dateFormat = value)
#undef SPREAD_TYPE_SETTER

void SpreadGrid::SetTypeButtonPicture(const QIcon &picture)
{
    // The icon is interned once; the cells store its index in their type records.
    const int idx = m_model->internPicture(picture);
    forTarget([&](int c, int r) {
        changeType(m_model, c, r, [&](SpreadModel::TypeInfo &t) { t.pictureIndex = idx; });
    });
    Refresh();
}

void SpreadGrid::SetTypeHAlign(int align)
{
    forTarget([&](int c, int r) { m_model->setProp(c, r, SpreadModel::PHAlign, quint32(align)); });
    Refresh();
}

void SpreadGrid::SetTypeVAlign(int align)
{
    forTarget([&](int c, int r) { m_model->setProp(c, r, SpreadModel::PVAlign, quint32(align)); });
    Refresh();
}

// --- addressed forms -------------------------------------------------------------------------

QString SpreadGrid::GetText(int col, int row) const
{
    // While a cell is edited it still gives its value, not the unfinished text.
    return m_model->text(col, row);
}

bool SpreadGrid::GetText(int col, int row, QString &text) const
{
    text = GetText(col, row);
    // True when the cell has any text; on false, text is left empty.
    return !text.isEmpty();
}

bool SpreadGrid::SetText(int col, int row, const QString &text)
{
    // The model's success flag passes through afterProgramSet.
    return afterProgramSet(col, row, m_model->setText(col, row, text));
}

bool SpreadGrid::afterProgramSet(int col, int row, bool ok)
{
    if (ok && m_editing && col == m_editCol && row == m_editRow) {
        // Text set by the program while the cell is being edited: the editor
        // shows it, and it does not count as a change by the user.
        m_editOrigText = m_model->text(col, row);
        if (m_editor == m_lineEditor)
            m_lineEditor->setText(m_editOrigText);
        else
            m_comboEditor->setCurrentText(m_editOrigText);
    }
    // Writes that leave formulas dirty queue one recalculation instead of running one for each
    // write.
    if (ok && m_model->formulasDirty())
        scheduleRecalc();
    return ok;
}

QString SpreadGrid::DisplayText(int col, int row) const
{
    // Recalculates first, so formula cells give results that reflect every earlier write.
    recalcIfNeeded();
    return m_model->display(col, row);
}

QString SpreadGrid::ShownText(int col, int row) const
{
    const QString text = DisplayText(col, row);
    // Addresses outside the data columns, headers included, give the display text unchanged.
    if (col < 1 || col > MaxCols())
        return text;
    const SpreadCellStyle st = CellStyleAt(col, row);
    const SpreadModel::TypeInfo &type = m_model->typeAt(col, row);
    // Alignment and width are worked out as in SpreadDelegate::paint, with columnWidth minus
    // kCellTextInset as the inner width, so the result is the text the cell shows on screen.
    const int h = st.hAlign != HAlignDefault    ? st.hAlign
                  : type.type == CellTypeNumber ? HAlignRight
                                                : HAlignLeft;
    const QFontMetrics fm(st.font, viewport());
    return FitCellText(text, type.type == CellTypeNumber, h == HAlignRight, type.multiLine,
                       columnWidth(col - 1) - kCellTextInset,
                       [&](const QString &t) { return fm.horizontalAdvance(t); });
}

double SpreadGrid::TextColWidth(int col, int row) const
{
    const QFontMetrics fm(CellStyleAt(col, row).font, viewport());
    // Example: text 100 px wide plus the 5 px inset, at 8 px per unit, needs 105 / 8 = 13.125
    // units.
    return PixelsToColWidth(fm.horizontalAdvance(DisplayText(col, row)) + kCellTextInset);
}

bool SpreadGrid::GetFloat(int col, int row, double &value) const
{
    // False when the cell holds no number.
    if (!m_model->numberAt(col, row, value))
        return false;
    // A number cell gives the number it shows (rounded to its decimals).
    const SpreadModel::TypeInfo &t = m_model->typeAt(col, row);
    if (t.type == CellTypeNumber)
        value = SpreadModel::roundNumber(value, t.decimals);
    return true;
}

bool SpreadGrid::SetFloat(int col, int row, double value)
{
    return afterProgramSet(col, row, m_model->setNumber(col, row, value));
}

bool SpreadGrid::SetAmount(int col, int row, const Money &amount)
{
    return afterProgramSet(col, row, m_model->setAmount(col, row, amount));
}

namespace
{
// An integer as a cell keeps it: a number while a double holds it exactly,
// beyond that its text, so that every digit stays.
bool setInteger(SpreadGrid &grid, int col, int row, qint64 v)
{
    // Within ±2^53 every integer has an exact double. Beyond that, for example 2^53 + 1, the value
    // goes in as decimal text so no digit is lost.
    constexpr qint64 exact = qint64(1) << 53;
    if (v >= -exact && v <= exact)
        return grid.SetFloat(col, row, double(v));
    return grid.SetText(col, row, QString::number(v));
}
} // namespace

bool SpreadGrid::SetValue(int col, int row, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return SetFloat(col, row, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        return setInteger(*this, col, row, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // Unsigned values above the qint64 maximum cannot go through setInteger, so they are
        // stored as text straight away.
        const qulonglong v = value.toULongLong();
        if (v > qulonglong(std::numeric_limits<qint64>::max()))
            return SetText(col, row, QString::number(v));
        return setInteger(*this, col, row, qint64(v));
    }
    case QMetaType::QString:
        return SetText(col, row, *static_cast<const QString *>(value.constData()));
    default:
        return SetText(col, row, value.toString());
    }
}

bool SpreadGrid::SetValue(int col, int row, const Recordset &rs, int r, int field)
{
    // One handler for each kind of value the record set can give: integers go through setInteger
    // to keep their digits, NULL writes empty text, and raw bytes go in as the text QVariant
    // converts them to.
    return rs.visit(r, field,
                    Overloaded{[&](qint64 v) { return setInteger(*this, col, row, v); },
                               [&](double v) { return SetFloat(col, row, v); },
                               [&](std::nullptr_t) { return SetText(col, row, QString()); },
                               [&](QString &&text) { return SetText(col, row, text); },
                               [&](const QByteArray &bytes) {
                                   return SetText(col, row, QVariant(bytes).toString());
                               }});
}

void SpreadGrid::ClearRange(int col, int row, int col2, int row2, bool dataOnly)
{
    // dataOnly is passed to the model; the repaint through Refresh also runs any pending
    // recalculation.
    m_model->clearRange(col, row, col2, row2, dataOnly);
    Refresh();
}

bool SpreadGrid::IsLocked(int col, int row) const
{
    quint32 v = 0;
    // Locked only when the lock property resolves and is nonzero; a lock limits editing only while
    // m_protect is on.
    return m_model->propAt(col, row, SpreadModel::PLock, v) && v != 0;
}

void SpreadGrid::SetLock(int col, int row, bool lock)
{
    m_model->setProp(col, row, SpreadModel::PLock, lock ? 1 : 0);
    // A col or row of -1 addresses a whole row, column or the sheet, which matches the edited
    // cell. The edit ends, keeping its text, only if the lock makes that cell uneditable.
    if (m_editing && lock && (col == -1 || col == m_editCol) && (row == -1 || row == m_editRow) &&
        !isEditable(m_editCol, m_editRow))
        endEdit(true);
}

QColor SpreadGrid::BackColorAt(int col, int row) const
{
    return CellStyleAt(col, row).backColor;
}

void SpreadGrid::SetBackColor(int col, int row, const QColor &color)
{
    // An invalid colour takes the setting back to the row's own colour.
    m_model->setProp(col, row, SpreadModel::PBack, color.isValid() ? color.rgb() : 0);
    Refresh();
}

QColor SpreadGrid::ForeColorAt(int col, int row) const
{
    return CellStyleAt(col, row).foreColor;
}

void SpreadGrid::SetForeColor(int col, int row, const QColor &color)
{
    // As with the background, an invalid colour stores 0, which CellStyleAt reads as unset. rgb()
    // includes a full alpha byte, so no valid colour, opaque black included, stores 0.
    m_model->setProp(col, row, SpreadModel::PFore, color.isValid() ? color.rgb() : 0);
    Refresh();
}

bool SpreadGrid::FontBoldAt(int col, int row) const
{
    return CellStyleAt(col, row).font.bold();
}

void SpreadGrid::SetFontBold(int col, int row, bool bold)
{
    m_model->setProp(col, row, SpreadModel::PBold, bold ? 1 : 0);
    Refresh();
}

double SpreadGrid::FontSizeAt(int col, int row) const
{
    quint32 v = 0;
    // Sizes are kept in hundredths of a point, so 1050 reads as 10.5. When none is set, the grid
    // font's size applies.
    if (m_model->targetProp(col, row, SpreadModel::PFontSize, v))
        return v / 100.0;
    return font().pointSizeF();
}

void SpreadGrid::SetFontSize(int col, int row, double size)
{
    // Example: 10.5 is stored as 1050. A size set on row 0 or on a header row also repaints the
    // column headers.
    m_model->setProp(col, row, SpreadModel::PFontSize, quint32(qRound(size * 100)));
    if (row == 0 || m_model->headerIndex(row) >= 0)
        m_hHeader->viewport()->update();
    Refresh();
}

QString SpreadGrid::CellTagAt(int col, int row) const
{
    quint32 v = 0;
    if (m_model->targetProp(col, row, SpreadModel::PTag, v))
        return m_model->string(int(v));
    return QString();
}

void SpreadGrid::SetCellTag(int col, int row, const QString &tag)
{
    // Tags are interned like font names; the property holds the string index.
    m_model->setProp(col, row, SpreadModel::PTag, quint32(m_model->internString(tag)));
}

QString SpreadGrid::FormulaAt(int col, int row) const
{
    return m_model->formulaText(col, row);
}

void SpreadGrid::SetFormula(int col, int row, const QString &formula)
{
    // Data cells take the formula. Any other address (a whole row, a column or a header) can only
    // have its formulas cleared, by an empty or blank formula. A recalculation is queued either
    // way.
    if (col >= 1 && row >= 1)
        m_model->setFormula(col, row, formula);
    else if (formula.trimmed().isEmpty())
        m_model->clearFormulas(col, row);
    scheduleRecalc();
}

int SpreadGrid::CellTypeAt(int col, int row) const
{
    // The type code of the record that resolves for the address.
    return m_model->targetType(col, row).type;
}

void SpreadGrid::SetCellType(int col, int row, int type)
{
    changeType(m_model, col, row, [&](SpreadModel::TypeInfo &t) { t.type = type; });
    Refresh();
}

int SpreadGrid::TypeNumberDecPlaces(int col, int row) const
{
    return m_model->targetType(col, row).decimals;
}

bool SpreadGrid::TypeNumberShowSep(int col, int row) const
{
    return m_model->targetType(col, row).showSep;
}

SpreadCellStyle SpreadGrid::CellStyleAt(int col, int row) const
{
    // Headers (row 0, a header row or column 0) start from the shadow colours; data rows start
    // from the odd or even row colours, or black on white when those are unset. Each property that
    // resolves for the address then overrides its part: colours when nonzero, family, size when
    // above 0, bold, italic, underline, strike-out, alignment, lock, and the type record (index 0
    // when unset).
    SpreadCellStyle st;
    quint32 v[SpreadModel::PCount] = {};
    bool set[SpreadModel::PCount];
    const bool header = row == 0 || m_model->headerIndex(row) >= 0 || col == 0;
    m_model->resolve(col, row, v, set);
    if (header) {
        st.backColor = m_shadowColor;
        st.foreColor = m_shadowText;
    } else {
        // Example: row 4 is even, so it takes evenBack and evenFore.
        const bool even = row % 2 == 0;
        const QColor &b = even ? m_model->evenBack : m_model->oddBack;
        const QColor &f = even ? m_model->evenFore : m_model->oddFore;
        st.backColor = b.isValid() ? b : QColor(Qt::white);
        st.foreColor = f.isValid() ? f : QColor(Qt::black);
    }
    if (set[SpreadModel::PBack] && v[SpreadModel::PBack] != 0)
        st.backColor = QColor::fromRgb(v[SpreadModel::PBack]);
    if (set[SpreadModel::PFore] && v[SpreadModel::PFore] != 0)
        st.foreColor = QColor::fromRgb(v[SpreadModel::PFore]);
    st.font = font();
    if (set[SpreadModel::PFontName])
        st.font.setFamily(m_model->string(int(v[SpreadModel::PFontName])));
    if (set[SpreadModel::PFontSize] && v[SpreadModel::PFontSize] > 0)
        st.font.setPointSizeF(v[SpreadModel::PFontSize] / 100.0);
    if (set[SpreadModel::PBold])
        st.font.setBold(v[SpreadModel::PBold] != 0);
    if (set[SpreadModel::PItalic])
        st.font.setItalic(v[SpreadModel::PItalic] != 0);
    if (set[SpreadModel::PUnderline])
        st.font.setUnderline(v[SpreadModel::PUnderline] != 0);
    if (set[SpreadModel::PStrike])
        st.font.setStrikeOut(v[SpreadModel::PStrike] != 0);
    if (set[SpreadModel::PHAlign])
        st.hAlign = int(v[SpreadModel::PHAlign]);
    if (set[SpreadModel::PVAlign])
        st.vAlign = int(v[SpreadModel::PVAlign]);
    st.locked = set[SpreadModel::PLock] && v[SpreadModel::PLock] != 0;
    const SpreadModel::TypeInfo &t =
        m_model->typeInfo(set[SpreadModel::PType] ? int(v[SpreadModel::PType]) : 0);
    st.cellType = t.type;
    st.decimals = t.decimals;
    st.showSep = t.showSep;
    st.negRed = t.negRed;
    st.multiLine = t.multiLine;
    return st;
}

QString SpreadGrid::RowTag(int row) const
{
    SpreadModel::RowExtra *x = m_model->rowExtra(row);
    return x ? x->tag : QString();
}

void SpreadGrid::SetRowTag(int row, const QString &tag)
{
    // Rows outside the sheet are ignored; a write creates the row's extra record.
    if (row >= 1 && row <= MaxRows())
        m_model->rowExtraMake(row).tag = tag;
}

QString SpreadGrid::ColTag(int col) const
{
    return col >= 0 && col <= MaxCols() ? m_model->colInfo(col).tag : QString();
}

void SpreadGrid::SetColTag(int col, const QString &tag)
{
    if (col >= 0 && col <= MaxCols())
        m_model->colInfo(col).tag = tag;
}

QString SpreadGrid::ColID(int col) const
{
    return col >= 0 && col <= MaxCols() ? m_model->colInfo(col).id : QString();
}

void SpreadGrid::SetColID(int col, const QString &id)
{
    if (col >= 0 && col <= MaxCols())
        m_model->colInfo(col).id = id;
}

int SpreadGrid::ColNumberFromID(const QString &id) const
{
    for (int c = 1; c <= MaxCols(); ++c) {
        // Returns the first column whose ID equals id, ignoring case, or -1 when none does.
        if (m_model->colInfo(c).id.compare(id, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// --- sizes and visibility ------------------------------------------------------------------

double SpreadGrid::RowHeight(int row) const
{
    // -1 addresses the default height, and all header rows share one height. A row's own height
    // counts only when it is 0 or more; a negative value means unset.
    if (row == -1)
        return m_model->defaultRowHeight;
    if (row == 0 || m_model->headerIndex(row) >= 0)
        return m_model->headerRowHeight;
    SpreadModel::RowExtra *x = m_model->rowExtra(row);
    return x && x->height >= 0 ? x->height : m_model->defaultRowHeight;
}

void SpreadGrid::SetRowHeight(int row, double height)
{
    // Negative heights are refused, because a stored negative height means unset.
    if (height < 0)
        return;
    if (row == -1) {
        m_model->defaultRowHeight = height;
        // Setting the default resets every row's own height to unset, so each row takes the new
        // default.
        for (int r = 1; r <= MaxRows(); ++r) {
            if (SpreadModel::RowExtra *x = m_model->rowExtra(r))
                x->height = -1;
        }
        m_applyingView = true;
        m_vHeader->setDefaultSectionSize(RowHeightToPixels(height));
        m_applyingView = false;
        placeEditor();
        return;
    }
    // Row 0 and all header rows share headerRowHeight.
    if (row == 0 || m_model->headerIndex(row) >= 0) {
        m_model->headerRowHeight = height;
        applyHeaderHeight();
        return;
    }
    if (row < 1 || row > MaxRows())
        return;
    m_model->rowExtraMake(row).height = height;
    applyRowView(row);
    placeEditor();
}

double SpreadGrid::ColWidth(int col) const
{
    if (col == -1)
        return m_model->defaultColWidth;
    // Out-of-range columns report a width of 0.
    if (col < 0 || col > MaxCols())
        return 0;
    const auto &ci = m_model->colInfo(col);
    if (col == 0)
        return m_model->rowHeaderWidth;
    return ci.width >= 0 ? ci.width : m_model->defaultColWidth;
}

void SpreadGrid::SetColWidth(int col, double width)
{
    if (width < 0)
        return;
    if (col == -1) {
        m_model->defaultColWidth = width;
        // Unlike rows, every column gets the new width written as its own, and every section is
        // resized with m_applyingView set.
        for (int c = 1; c <= MaxCols(); ++c)
            m_model->colInfo(c).width = width;
        m_applyingView = true;
        m_hHeader->setDefaultSectionSize(ColWidthToPixels(width));
        for (int c = 1; c <= MaxCols(); ++c)
            applyColumnView(c);
        m_applyingView = false;
        placeEditor();
        return;
    }
    if (col < 0 || col > MaxCols())
        return;
    // Column 0 holds the row header's width.
    if (col == 0)
        m_model->rowHeaderWidth = width;
    else
        m_model->colInfo(col).width = width;
    m_applyingView = true;
    applyColumnView(col);
    m_applyingView = false;
    placeEditor();
}

bool SpreadGrid::RowHidden(int row) const
{
    SpreadModel::RowExtra *x = m_model->rowExtra(row);
    return x && x->hidden;
}

void SpreadGrid::SetRowHidden(int row, bool hidden)
{
    if (row == -1) {
        for (int r = 1; r <= MaxRows(); ++r)
            SetRowHidden(r, hidden);
        return;
    }
    if (row < 1 || row > MaxRows())
        return;
    // Showing a row that has no extra record needs nothing, and creating one would be wasted.
    if (!hidden && !m_model->rowExtra(row))
        return;
    m_model->rowExtraMake(row).hidden = hidden;
    // An edit in a row being hidden ends, keeping its text.
    if (hidden && m_editing && row == m_editRow)
        endEdit(true);
    applyRowView(row);
    placeEditor();
}

bool SpreadGrid::ColHidden(int col) const
{
    // Column 0 stands for the row header column.
    if (col == 0)
        return !RowHeadersShow();
    return col >= 1 && col <= MaxCols() && m_model->colInfo(col).hidden;
}

void SpreadGrid::SetColHidden(int col, bool hidden)
{
    if (col == -1) {
        for (int c = 1; c <= MaxCols(); ++c)
            SetColHidden(c, hidden);
        return;
    }
    if (col == 0) {
        // Hiding column 0 hides the row headers.
        SetRowHeadersShow(!hidden);
        return;
    }
    if (col < 1 || col > MaxCols())
        return;
    m_model->colInfo(col).hidden = hidden;
    if (hidden && m_editing && col == m_editCol)
        endEdit(true);
    m_applyingView = true;
    applyColumnView(col);
    m_applyingView = false;
    placeEditor();
}

bool SpreadGrid::RowPageBreak(int row) const
{
    SpreadModel::RowExtra *x = m_model->rowExtra(row);
    return x && x->pageBreak;
}

void SpreadGrid::SetRowPageBreak(int row, bool on)
{
    if (row >= 1 && row <= MaxRows())
        m_model->rowExtraMake(row).pageBreak = on;
}

// --- spans and merging ------------------------------------------------------------------------

void SpreadGrid::AddCellSpan(int col, int row, int numCols, int numRows)
{
    if (numCols < 1 || numRows < 1)
        return;
    // One span per anchor: an older span at (col, row) is replaced.
    RemoveCellSpan(col, row);
    m_model->spans().push_back({col, row, numCols, numRows});
    applySpans();
}

void SpreadGrid::RemoveCellSpan(int col, int row)
{
    auto &spans = m_model->spans();
    spans.erase(
        std::remove_if(spans.begin(), spans.end(),
                       [&](const SpreadModel::Span &s) { return s.col == col && s.row == row; }),
        spans.end());
    applySpans();
}

int SpreadGrid::ColMerge(int col) const
{
    return col >= 1 && col <= MaxCols() ? m_model->colInfo(col).merge : MergeNone;
}

void SpreadGrid::SetColMerge(int col, int mode)
{
    if (col == -1) {
        for (int c = 1; c <= MaxCols(); ++c)
            m_model->colInfo(c).merge = mode;
    } else if (col >= 1 && col <= MaxCols()) {
        m_model->colInfo(col).merge = mode;
    }
    Refresh();
}

void SpreadGrid::applySpans()
{
    // The view's spans are rebuilt from the model's list. Only data-area spans covering more than
    // one cell go to setSpan, which takes a 0-based row and column, then the row count and column
    // count. Header spans stay in the list for SpreadHeaderView::paintSection.
    clearSpans();
    for (const auto &s : m_model->spans()) {
        if (s.row >= 1 && s.col >= 1 && (s.cols > 1 || s.rows > 1))
            setSpan(s.row - 1, s.col - 1, s.rows, s.cols);
    }
    m_hHeader->viewport()->update();
}

// --- rows and columns ----------------------------------------------------------------------------

void SpreadGrid::InsertRows(int row, int count)
{
    // The sheet keeps its size: the rows pushed past MaxRows fall off.
    if (count <= 0 || row < 1 || row > MaxRows())
        return;
    // Example: with 10 rows, inserting 3 at row 9 clips the count to 2. Rows 9 and 10 move to 11
    // and 12, then rows 11 and 12 are deleted, leaving two empty rows at 9 and 10.
    count = std::min(count, MaxRows() - row + 1);
    const int rows = MaxRows();
    // An edit in a row that falls off is dropped silently; an edit higher up moves with its row.
    if (m_editing && m_editRow > rows - count)
        cancelEditSilently();
    m_model->insertRowsAt(row, count);
    m_model->deleteRowsAt(rows + 1, count);
    // The active row moves with its content, capped at the last row.
    if (m_activeRow >= row)
        m_activeRow = std::min(m_activeRow + count, std::max(1, rows));
    if (m_editing && m_editRow >= row)
        m_editRow += count;
    // Row selection and block are cleared rather than shifted.
    m_selRows.clear();
    m_blockOn = false;
    if (m_model->formulasDirty())
        scheduleRecalc();
    syncCurrentIndex();
    placeEditor();
}

void SpreadGrid::DeleteRows(int row, int count)
{
    // The sheet keeps its size: empty rows come in at the end.
    if (count <= 0 || row < 1 || row > MaxRows())
        return;
    // Example: with 10 rows, deleting 3 at row 4 removes rows 4 to 6, moves rows 7 to 10 up to 4
    // to 7, and adds empty rows 8 to 10.
    count = std::min(count, MaxRows() - row + 1);
    const int rows = MaxRows();
    if (m_editing) {
        // An edit inside the deleted rows is dropped; an edit below them moves up.
        if (m_editRow >= row && m_editRow < row + count)
            cancelEditSilently();
        else if (m_editRow >= row + count)
            m_editRow -= count;
    }
    m_model->deleteRowsAt(row, count);
    m_model->insertRowsAt(rows - count + 1, count);
    // An active row inside the deleted range keeps its number, so it lands on the row that moved
    // up into it.
    if (m_activeRow >= row + count)
        m_activeRow -= count;
    m_selRows.clear();
    m_blockOn = false;
    if (m_model->formulasDirty())
        scheduleRecalc();
    syncCurrentIndex();
    placeEditor();
}

void SpreadGrid::InsertCols(int col, int count)
{
    if (count <= 0 || col < 1 || col > MaxCols())
        return;
    count = std::min(count, MaxCols() - col + 1);
    const int cols = MaxCols();
    // Any edit ends, keeping its text, before the columns move.
    if (m_editing)
        endEdit(true);
    m_model->shiftColsRight(col, count);
    if (m_activeCol >= col)
        m_activeCol = std::min(m_activeCol + count, cols);
    // Widths and hidden states moved with the columns in the model, so every column, row and span
    // is applied to the view again.
    applyAllView();
    Refresh();
}

void SpreadGrid::DeleteCols(int col, int count)
{
    if (count <= 0 || col < 1 || col > MaxCols())
        return;
    count = std::min(count, MaxCols() - col + 1);
    // An edit is dropped before the columns shift.
    if (m_editing)
        cancelEditSilently();
    m_model->shiftColsLeft(col, count);
    if (m_activeCol >= col + count)
        m_activeCol -= count;
    applyAllView();
    Refresh();
}

// --- active cell and selection ---------------------------------------------------------------

int SpreadGrid::ActiveCol() const
{
    // Returns 0 when there are no columns; otherwise the stored column, clamped to the current
    // count.
    return MaxCols() == 0 ? 0 : std::min(m_activeCol, MaxCols());
}

int SpreadGrid::ActiveRow() const
{
    return MaxRows() == 0 ? 0 : std::min(m_activeRow, MaxRows());
}

void SpreadGrid::SetActiveCell(int col, int row)
{
    moveTo(col, row, false);
}

int SpreadGrid::TopRow() const
{
    const int r = rowAt(0);
    // rowAt(0) is -1 when no row sits at the viewport's top, for example on an empty sheet.
    return r < 0 ? (MaxRows() > 0 ? 1 : 0) : r + 1;
}

void SpreadGrid::SetTopRow(int row)
{
    if (row < 1 || row > MaxRows())
        return;
    // Scrolls to the row within the active column, placing the row at the top.
    scrollTo(m_model->index(row - 1, std::max(0, ActiveCol() - 1)),
             QAbstractItemView::PositionAtTop);
}

int SpreadGrid::LeftCol() const
{
    const int c = columnAt(0);
    return c < 0 ? (MaxCols() > 0 ? 1 : 0) : c + 1;
}

void SpreadGrid::SetLeftCol(int col)
{
    if (col < 1 || col > MaxCols())
        return;
    // columnViewportPosition is relative to the visible area, so the current scroll value is added
    // to get the column's absolute offset.
    horizontalScrollBar()->setValue(columnViewportPosition(col - 1) +
                                    horizontalScrollBar()->value());
}

bool SpreadGrid::GetSelection(int &col, int &row, int &col2, int &row2) const
{
    // Without a block, the selection is just the active cell and the result is false.
    if (!m_blockOn) {
        col = col2 = ActiveCol();
        row = row2 = ActiveRow();
        return false;
    }
    col = m_blockCol;
    row = m_blockRow;
    col2 = m_blockCol2;
    row2 = m_blockRow2;
    return true;
}

bool SpreadGrid::IsRowSelected(int row) const
{
    // Single and Row modes count only the active row as selected, Multi and Extended use
    // m_selRows, and other modes count the rows inside a block.
    if (m_operationMode == OperationModeSingle || m_operationMode == OperationModeRow)
        return row == ActiveRow();
    if (m_operationMode == OperationModeMulti || m_operationMode == OperationModeExtended)
        return m_selRows.contains(row);
    return m_blockOn && row >= m_blockRow && row <= m_blockRow2;
}

QList<int> SpreadGrid::SelectedRows() const
{
    QList<int> rows;
    for (int r = 1; r <= MaxRows(); ++r) {
        if (IsRowSelected(r))
            rows.append(r);
    }
    return rows;
}

void SpreadGrid::SetRowSelected(int row, bool selected)
{
    if (selected)
        m_selRows.insert(row);
    else
        m_selRows.remove(row);
    viewport()->update();
}

void SpreadGrid::ClearSelection()
{
    m_selRows.clear();
    m_blockOn = false;
    viewport()->update();
}

void SpreadGrid::setBlock(int col, int row, int col2, int row2)
{
    m_blockOn = true;
    // The rectangle is stored in order, so the range tests in paint and IsRowSelected need only
    // one direction.
    m_blockCol = std::min(col, col2);
    m_blockCol2 = std::max(col, col2);
    m_blockRow = std::min(row, row2);
    m_blockRow2 = std::max(row, row2);
    viewport()->update();
}

void SpreadGrid::syncCurrentIndex()
{
    // With no rows or columns there is no valid index to point at.
    if (MaxRows() == 0 || MaxCols() == 0)
        return;
    // The view's current index follows the active cell, so scrollTo and Qt's own navigation start
    // from it. NoUpdate leaves the selection model untouched.
    const QModelIndex idx = m_model->index(ActiveRow() - 1, ActiveCol() - 1);
    if (selectionModel() && selectionModel()->currentIndex() != idx)
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
}

void SpreadGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
}

// --- editing -----------------------------------------------------------------------------------

void SpreadGrid::SetEditMode(bool on)
{
    if (on)
        beginEdit();
    else
        endEdit(true);
}

void SpreadGrid::SetEditModePermanent(bool on)
{
    m_editModePermanent = on;
    // An edit starts only when focus is already inside the grid; otherwise onFocusChanged starts
    // one when focus enters.
    if (on && withinGrid(QApplication::focusWidget()))
        beginEdit();
}

void SpreadGrid::SetProtect(bool on)
{
    m_protect = on;
}

bool SpreadGrid::isEditable(int col, int row) const
{
    // Editing needs a data cell, a mode other than Read, Single, Multi or Extended, a visible row
    // and column, no lock while protection is on, and a type that takes typed text.
    if (col < 1 || row < 1 || col > MaxCols() || row > MaxRows())
        return false;
    if (m_operationMode == OperationModeRead || m_operationMode == OperationModeSingle ||
        m_operationMode == OperationModeMulti || m_operationMode == OperationModeExtended)
        return false;
    if (ColHidden(col) || RowHidden(row))
        return false;
    if (m_protect && IsLocked(col, row))
        return false;
    const int type = m_model->typeAt(col, row).type;
    return type != CellTypeStaticText && type != CellTypeCheckBox && type != CellTypeButton;
}

bool SpreadGrid::beginEdit(const QString *replaceWith)
{
    // Calling this during an edit changes nothing and reports success.
    if (m_editing)
        return true;
    const int col = ActiveCol(), row = ActiveRow();
    if (!isEditable(col, row))
        return false;
    // Formulas are recalculated so the editor starts from the current value.
    recalcIfNeeded();
    const SpreadModel::TypeInfo &t = m_model->typeAt(col, row);
    m_editCol = col;
    m_editRow = row;
    m_editOrigText = m_model->text(col, row);
    // replaceWith is given when a typed key or the input method starts the edit. Its text replaces
    // the cell's and counts as typed, so Left and Right then move the caret.
    m_editTyped = replaceWith != nullptr;
    const SpreadCellStyle st = CellStyleAt(col, row);
    if (t.type == CellTypeComboBox) {
        m_editor = m_comboEditor;
        // Signals are blocked while the list is rebuilt, so filling it does not emit EditChange.
        m_comboEditor->blockSignals(true);
        m_comboEditor->clear();
        m_comboEditor->addItems(t.comboItems);
        m_comboEditor->setEditable(t.comboEditable);
        // indexOf gives -1 for a value not in the list, leaving no item chosen; an editable combo
        // box still shows the value as its text.
        m_comboEditor->setCurrentIndex(int(t.comboItems.indexOf(m_editOrigText)));
        if (t.comboEditable)
            m_comboEditor->setEditText(m_editOrigText);
        m_comboEditor->blockSignals(false);
        m_comboEditor->setFont(st.font);
    } else {
        m_editor = m_lineEditor;
        m_lineEditor->setFont(st.font);
        // Uses 32767 when the type sets no maximum length.
        m_lineEditor->setMaxLength(t.maxLen > 0 ? t.maxLen : 32767);
        if (t.type == CellTypeNumber) {
            // Number cells accept an optional minus sign, digits and commas, an optional point and
            // more digits; empty text passes too. The validator is made once and kept until a cell
            // of another type is edited.
            static const QRegularExpression numberRe(QStringLiteral("^-?[0-9,]*\\.?[0-9]*$"));
            if (!m_lineEditor->validator())
                m_lineEditor->setValidator(new QRegularExpressionValidator(numberRe, m_lineEditor));
        } else if (m_lineEditor->validator()) {
            delete m_lineEditor->validator();
            m_lineEditor->setValidator(nullptr);
        }
        int h = st.hAlign;
        if (h == HAlignDefault)
            h = t.type == CellTypeNumber ? HAlignRight : HAlignLeft;
        m_lineEditor->setAlignment((h == HAlignRight    ? Qt::AlignRight
                                    : h == HAlignCenter ? Qt::AlignHCenter
                                                        : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
        m_lineEditor->setText(replaceWith ? *replaceWith : m_editOrigText);
        // Without typed text, replace mode selects everything so the first key replaces it;
        // otherwise the caret goes to the end.
        if (!replaceWith && m_editModeReplace)
            m_lineEditor->selectAll();
        else
            m_lineEditor->end(false);
    }
    m_editing = true;
    // Placed before it is shown, so it never appears over the wrong cell.
    placeEditor();
    m_editor->show();
    // Focus moves to the editor only when it is already inside the grid, so an edit started by the
    // program does not pull focus from another window.
    if (withinGrid(QApplication::focusWidget()))
        m_editor->setFocus();
    // 1 means edit mode is on; false says nothing has changed yet.
    emit EditModeChanged(col, row, 1, false);
    return true;
}

void SpreadGrid::endEdit(bool keep)
{
    // m_endingEdit stops handlers of the signals below from re-entering while this call runs.
    if (!m_editing || m_endingEdit)
        return;
    m_endingEdit = true;
    const int col = m_editCol, row = m_editRow;
    // The text is read before the editor is hidden.
    QString newText =
        m_editor == m_comboEditor ? m_comboEditor->currentText() : m_lineEditor->text();
    const bool editorHadFocus = m_editor->hasFocus();
    // m_editing is cleared before focus returns to the grid, so onFocusChanged does not hand focus
    // back to the editor. Focus moves before the hide, so hiding the focused editor does not pass
    // focus elsewhere.
    m_editing = false;
    if (editorHadFocus)
        setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    bool changed = false;
    if (keep && newText != m_editOrigText) {
        const SpreadModel::TypeInfo &t = m_model->typeAt(col, row);
        bool ok = true;
        // Date cells must parse in their dateFormat; an empty entry is let through to clear the
        // cell.
        if (t.type == CellTypeDate && !newText.trimmed().isEmpty()) {
            const QDate d = QDate::fromString(newText.trimmed(), t.dateFormat);
            ok = d.isValid();
        }
        if (ok)
            ok = m_model->setText(col, row, newText, true);
        // changed compares what the model stored, which may differ from the typed text, with the
        // text at the start of the edit.
        if (ok)
            changed = m_model->text(col, row) != m_editOrigText;
        else if (!m_noBeep)
            QApplication::beep();
        if (!ok) {
            // A number beyond what a number cell holds names the limit (the
            // cell may hold a quantity or a volume as well as an amount).
            if (t.type == CellTypeNumber && t.max >= Money::fromUnits(Money::MaxUnits).toDouble() &&
                !Money::fromText(newText).inRange())
                MsgInfo(Money::numberLimitText());
            emit EditRefused(col, row, newText);
        }
    }
    // EditModeChanged always comes before Change; CellValueChanged then follows for the cell and
    // for any recalculated formula cells.
    emit EditModeChanged(col, row, 0, changed);
    if (changed) {
        emit Change(col, row);
        afterUserValueChange(col, row);
    }
    m_endingEdit = false;
    viewport()->update();
}

void SpreadGrid::cancelEditSilently()
{
    // Drops the edit with no signals and no write; used where the edited cell is going away. Focus
    // returns to the grid as in endEdit.
    if (!m_editing)
        return;
    const bool hadFocus = m_editor->hasFocus();
    m_editing = false;
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    m_editor->hide();
}

void SpreadGrid::placeEditor()
{
    if (!m_editing || !m_editor)
        return;
    if (m_editRow < 1 || m_editRow > MaxRows() || m_editCol < 1 || m_editCol > MaxCols())
        return;
    // visualRect gives the cell's rectangle in viewport coordinates. The 1 px inset keeps the grid
    // lines and the frame visible. Called after every scroll, resize and size change.
    QRect r = visualRect(m_model->index(m_editRow - 1, m_editCol - 1));
    r.adjust(1, 1, -1, -1);
    m_editor->setGeometry(r);
}

void SpreadGrid::afterUserValueChange(int col, int row)
{
    emit CellValueChanged(col, row);
    recalcAndNotify();
}

void SpreadGrid::recalcIfNeeded() const
{
    // Const because it only brings cached results up to date; the model is reached through a
    // pointer.
    if (m_model->formulasDirty())
        m_model->recalc();
}

void SpreadGrid::recalcAndNotify()
{
    if (m_model->formulasDirty())
        m_model->recalc();
    // Emits one CellValueChanged for each cell the model lists as recalculated.
    for (const auto &[c, r] : m_model->takeRecalculated())
        emit CellValueChanged(c, r);
}

void SpreadGrid::scheduleRecalc()
{
    // Many cells are usually written in a row: the sums are worked out once,
    // when control returns to the event loop (or earlier, when read).
    if (m_recalcQueued)
        return;
    // At most one call is queued. While redrawing is off that call does nothing, and
    // SetReDraw(true) recalculates instead.
    m_recalcQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_recalcQueued = false;
            if (m_redraw)
                recalcAndNotify();
        },
        Qt::QueuedConnection);
}

void SpreadGrid::toggleCheck(int col, int row)
{
    // A cell is ticked when its raw text is "1". Toggling writes "0" or "1", reports the new state
    // through ButtonClicked, then emits Change and CellValueChanged as for a user edit.
    const bool ticked = m_model->rawText(col, row) == QLatin1String("1");
    m_model->setText(col, row, ticked ? QStringLiteral("0") : QStringLiteral("1"), true);
    emit ButtonClicked(col, row, ticked ? 0 : 1);
    emit Change(col, row);
    afterUserValueChange(col, row);
    viewport()->update();
}

void SpreadGrid::clickButton(int col, int row)
{
    // Buttons carry no value, so state 0 is reported.
    emit ButtonClicked(col, row, 0);
}

// --- moving
// ----------------------------------------------------------------------------------------

void SpreadGrid::moveTo(int col, int row, bool byUser)
{
    Q_UNUSED(byUser);
    // An empty sheet has no cell to move to; otherwise the target is clamped into the sheet.
    if (MaxRows() == 0 || MaxCols() == 0)
        return;
    col = std::clamp(col, 1, MaxCols());
    row = std::clamp(row, 1, MaxRows());
    const int oldCol = ActiveCol(), oldRow = ActiveRow();
    // Each call takes a new generation number. A handler of EditModeChanged, Change or LeaveCell
    // that calls moveTo raises it, and this call then stops so the handler's move stands.
    const quint64 gen = ++m_moveGeneration;
    // Moving to the active cell only scrolls it into view and, in permanent edit mode, starts the
    // edit again.
    if (col == oldCol && row == oldRow) {
        syncCurrentIndex();
        scrollTo(m_model->index(row - 1, col - 1));
        if (m_editModePermanent && !m_editing && withinGrid(QApplication::focusWidget()))
            beginEdit();
        return;
    }
    if (m_editing) {
        endEdit(true);
        if (m_moveGeneration != gen)
            return; // the edit handler moved the cursor itself
    }
    bool cancel = false;
    // A LeaveCell handler can refuse the move by setting cancel. The cursor then stays, and a
    // permanent edit starts again.
    emit LeaveCell(oldCol, oldRow, col, row, cancel);
    if (m_moveGeneration != gen)
        return;
    if (cancel) {
        if (m_editModePermanent && withinGrid(QApplication::focusWidget()))
            beginEdit();
        return;
    }
    m_activeCol = col;
    m_activeRow = row;
    syncCurrentIndex();
    scrollTo(m_model->index(row - 1, col - 1));
    viewport()->update();
    if (m_operationMode == OperationModeSingle || m_operationMode == OperationModeRow)
        m_vHeader->viewport()->update();
    if (m_editModePermanent && withinGrid(QApplication::focusWidget()))
        beginEdit();
}

int SpreadGrid::nextVisibleCol(int col, int step) const
{
    // Returns the nearest visible column after col in the direction of step, or 0 when there is
    // none. Starting at 0 with step 1 gives the first visible column; starting at MaxCols() + 1
    // with -1 gives the last.
    for (int c = col + step; c >= 1 && c <= MaxCols(); c += step) {
        if (!ColHidden(c))
            return c;
    }
    return 0;
}

int SpreadGrid::nextVisibleRow(int row, int step) const
{
    for (int r = row + step; r >= 1 && r <= MaxRows(); r += step) {
        if (!RowHidden(r))
            return r;
    }
    return 0;
}

void SpreadGrid::moveBy(int dCol, int dRow)
{
    int col = ActiveCol(), row = ActiveRow();
    // A column move is always one visible column in dCol's direction; the size of dCol is not
    // used.
    if (dCol != 0) {
        const int c = nextVisibleCol(col, dCol > 0 ? 1 : -1);
        if (c == 0)
            return;
        col = c;
    }
    if (dRow != 0) {
        const int step = dRow > 0 ? 1 : -1;
        int target = row;
        // Rows step over hidden ones, up to |dRow| visible rows, and stop at the edge of the
        // sheet. Example: PageDown by 19 from row 95 of 100, with no rows hidden, lands on row
        // 100.
        for (int i = 0; i < std::abs(dRow); ++i) {
            const int r = nextVisibleRow(target, step);
            if (r == 0)
                break;
            target = r;
        }
        // With no row to move to, nothing happens.
        if (target == row)
            return;
        row = target;
    }
    moveTo(col, row, true);
}

void SpreadGrid::moveOnEnter(bool backwards)
{
    // Enter action codes: 1 up, 2 down, 3 left, 4 right, 5 to the next cell across, wrapping to
    // the next row. Shift reverses each one.
    int action = m_enterAction;
    if (backwards) {
        switch (action) {
        case 1:
            action = 2;
            break;
        case 2:
            action = 1;
            break;
        case 3:
            action = 4;
            break;
        case 4:
            action = 3;
            break;
        default:
            break;
        }
    }
    switch (action) {
    case 1:
        moveBy(0, -1);
        return;
    case 2:
        moveBy(0, 1);
        return;
    case 3:
        moveBy(-1, 0);
        return;
    case 4:
        moveBy(1, 0);
        return;
    case 5: {
        // Example: with action 5, Enter at the last visible column of row 4 goes to the first
        // visible column of row 5. At the very last cell the switch falls through and only the
        // edit ends.
        const int step = backwards ? -1 : 1;
        const int c = nextVisibleCol(ActiveCol(), step);
        if (c != 0) {
            moveTo(c, ActiveRow(), true);
            return;
        }
        const int r = nextVisibleRow(ActiveRow(), step);
        if (r == 0)
            break;
        const int first = backwards ? nextVisibleCol(MaxCols() + 1, -1) : nextVisibleCol(0, 1);
        moveTo(first, r, true);
        return;
    }
    default:
        break;
    }
    // No move: the edit ends as if the cell had been left.
    if (m_editing) {
        endEdit(true);
        if (m_editModePermanent)
            beginEdit();
    }
}

// --- keys ----------------------------------------------------------------------------------------

bool SpreadGrid::handleKey(QKeyEvent *event, bool fromEditor)
{
    // The key is first offered as a KeyDown code with its shift state; keys without such a code
    // skip this step.
    int keyCode = VbKeyCodeOf(event);
    const int shift = VbShiftOf(event->modifiers());
    if (keyCode != 0) {
        emit KeyDown(keyCode, shift);
        if (keyCode == 0)
            return true;
    }
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const bool shiftDown = event->modifiers() & Qt::ShiftModifier;

    // Function keys belong to the window, except plain F2, which starts an edit when one can
    // start.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        if (key == Qt::Key_F2 && !m_editing && !ctrl && !alt && !shiftDown) {
            if (beginEdit())
                return true;
        }
        return false; // the window's keys
    }
    switch (key) {
    case Qt::Key_Escape:
        // Escape drops the typed text. In permanent mode a new edit starts at once with the cell's
        // value.
        if (m_editing) {
            endEdit(false);
            if (m_editModePermanent)
                beginEdit();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter goes out as KeyPress 13. If the code is 0 after the signal, the key counts as
        // handled and the cursor stays.
        int ascii = 13;
        emit KeyPress(ascii);
        if (ascii == 0)
            return true;
        moveOnEnter(shiftDown);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        int d = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        if (d == 0) {
            // A page is the number of rows of the active row's height that fit in the viewport,
            // less one, and at least 1. Example: a 400 px viewport with 20 px rows pages by 19.
            const int page =
                std::max(1, viewport()->height() / std::max(1, rowHeight(ActiveRow() - 1)) - 1);
            d = key == Qt::Key_PageUp ? -page : page;
        }
        // Shift with an arrow or page key, in Normal mode with block selection on, extends a block
        // from the cell where the Shift movement began.
        if (shiftDown && (m_selectBlockOptions & SelectBlockBlocks) &&
            m_operationMode == OperationModeNormal) {
            if (!m_blockOn) {
                m_blockAnchorCol = ActiveCol();
                m_blockAnchorRow = ActiveRow();
            }
            moveBy(0, d);
            setBlock(m_blockAnchorCol, m_blockAnchorRow, ActiveCol(), ActiveRow());
            return true;
        }
        // Any other movement drops the block.
        if (m_blockOn) {
            m_blockOn = false;
            viewport()->update();
        }
        // Ctrl+Up and Ctrl+Down go to the first and last visible rows.
        if (ctrl && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const int r =
                key == Qt::Key_Up ? nextVisibleRow(0, 1) : nextVisibleRow(MaxRows() + 1, -1);
            if (r)
                moveTo(ActiveCol(), r, true);
            return true;
        }
        moveBy(0, d);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (fromEditor && m_editing && m_editor == m_lineEditor && m_editTyped) {
            // While typing, the arrows move the caret; at the text's edge they
            // leave the cell.
            const int pos = m_lineEditor->cursorPosition();
            const bool atEdge =
                !m_lineEditor->hasSelectedText() &&
                (key == Qt::Key_Left ? pos == 0 : pos == m_lineEditor->text().size());
            if (!atEdge)
                return false;
        }
        const int d = key == Qt::Key_Left ? -1 : 1;
        if (shiftDown && (m_selectBlockOptions & SelectBlockBlocks) &&
            m_operationMode == OperationModeNormal) {
            if (!m_blockOn) {
                m_blockAnchorCol = ActiveCol();
                m_blockAnchorRow = ActiveRow();
            }
            moveBy(d, 0);
            setBlock(m_blockAnchorCol, m_blockAnchorRow, ActiveCol(), ActiveRow());
            return true;
        }
        if (m_blockOn) {
            m_blockOn = false;
            viewport()->update();
        }
        moveBy(d, 0);
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        // During an edit, Home and End without Ctrl go to the editor to move the caret.
        if (m_editing && !ctrl)
            return false;
        // Ctrl+Home and Ctrl+End go to the first or last visible cell; plain Home and End go to
        // the first or last visible column of the row.
        if (ctrl) {
            const int r =
                key == Qt::Key_Home ? nextVisibleRow(0, 1) : nextVisibleRow(MaxRows() + 1, -1);
            const int c =
                key == Qt::Key_Home ? nextVisibleCol(0, 1) : nextVisibleCol(MaxCols() + 1, -1);
            if (r && c)
                moveTo(c, r, true);
        } else {
            const int c =
                key == Qt::Key_Home ? nextVisibleCol(0, 1) : nextVisibleCol(MaxCols() + 1, -1);
            if (c)
                moveTo(c, ActiveRow(), true);
        }
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab and Backtab go on to focus navigation.
        return false;
    default:
        break;
    }

    const QString text = event->text();
    // Keys without printable text: during an edit they go to the editor; otherwise Backspace and
    // Delete are consumed and the rest pass on.
    if (text.isEmpty() || ctrl || alt || !text.at(0).isPrint())
        return m_editing ? false : (key == Qt::Key_Backspace || key == Qt::Key_Delete);
    int ascii = text.at(0).unicode();
    // If the character is 0 after KeyPress the key is consumed; a changed character is what gets
    // typed.
    emit KeyPress(ascii);
    if (ascii == 0)
        return true;
    if (m_editing)
        return false; // the editor types it
    const int col = ActiveCol(), row = ActiveRow();
    // Space toggles a check box or clicks a button unless the cell is locked under protection; a
    // check box also stays as it is in Read mode.
    if (key == Qt::Key_Space && col >= 1 && row >= 1) {
        const int type = m_model->typeAt(col, row).type;
        const bool locked = m_protect && IsLocked(col, row);
        if (type == CellTypeCheckBox) {
            if (!locked && m_operationMode != OperationModeRead)
                toggleCheck(col, row);
            return true;
        }
        if (type == CellTypeButton) {
            if (!locked)
                clickButton(col, row);
            return true;
        }
    }
    if (isEditable(col, row)) {
        // If KeyPress changed the character, the edit starts with that single character instead of
        // the key's text.
        const QString typed = ascii == text.at(0).unicode() ? text : QString(QChar(ascii));
        beginEdit(&typed);
    }
    return true;
}

void SpreadGrid::keyPressEvent(QKeyEvent *event)
{
    // Set while a key is forwarded to the editor. A key that reaches the grid again during
    // forwarding is ignored instead of being forwarded a second time.
    if (m_forwardingKey) {
        event->ignore();
        return;
    }
    if (m_editing && m_editor) {
        // Keys sent to the grid while a cell is being edited belong to the editor.
        m_forwardingKey = true;
        QCoreApplication::sendEvent(m_editor, event);
        m_forwardingKey = false;
        event->accept();
        return;
    }
    if (handleKey(event, false))
        event->accept();
    else
        event->ignore();
}

void SpreadGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Input method text arriving outside an edit starts one with an empty editor, so the composed
    // text replaces the cell's.
    if (!m_editing && isEditable(ActiveCol(), ActiveRow()) &&
        (!event->commitString().isEmpty() || !event->preeditString().isEmpty())) {
        const QString empty(QLatin1String(""));
        beginEdit(&empty);
    }
    if (m_editing && m_editor == m_lineEditor) {
        m_editTyped = true;
        QCoreApplication::sendEvent(m_lineEditor, event);
        return;
    }
    QTableView::inputMethodEvent(event);
}

bool SpreadGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::FontChange) {
        // The width unit follows the font: the columns take their widths
        // in the new one.
        m_hHeader->setDefaultSectionSize(ColWidthToPixels(m_model->defaultColWidth));
        applyAllView();
        placeEditor();
        return false;
    }
    if (watched == m_lineEditor || watched == m_comboEditor) {
        if (event->type() == QEvent::KeyPress && m_editing) {
            auto *ke = static_cast<QKeyEvent *>(event);
            // A combo box keeps its own Up/Down while its list is open.
            if (watched == m_comboEditor && m_comboEditor->view()->isVisible())
                return false;
            // Alt+Up and Alt+Down are left to the combo box.
            if (watched == m_comboEditor &&
                (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down) &&
                (ke->modifiers() & Qt::AltModifier))
                return false;
            // In replace mode the first character typed into a cell replaces
            // its text, even when the editor lost its selection to a focus change.
            if (watched == m_lineEditor && m_editModeReplace && !m_editTyped &&
                !m_lineEditor->hasSelectedText() &&
                m_lineEditor->cursorPosition() == m_lineEditor->text().size() &&
                !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                !ke->text().isEmpty() && ke->text().at(0).isPrint())
                m_lineEditor->selectAll();
            // Keys the grid handles itself, such as moves, Enter and Escape, never reach the
            // editor.
            if (handleKey(ke, true)) {
                ke->accept();
                return true;
            }
            // The editor types it; a key the editor has no use for (an F-key)
            // goes on to the window, past the grid.
            ke->accept();
            // The editor gets the key directly through event(). If it does not accept the key, the
            // key goes to the grid's parent, skipping keyPressEvent and any second forward.
            static_cast<QObject *>(watched)->event(ke);
            if (!ke->isAccepted() && parentWidget()) {
                ke->accept();
                QCoreApplication::sendEvent(parentWidget(), ke);
            }
            ke->accept();
            // The filter always consumes the key, so normal delivery does not hand it to the
            // editor a second time.
            return true;
        }
        return false;
    }
    if (watched == m_corner && event->type() == QEvent::Paint) {
        QPainter p(m_corner);
        // The corner shows the style and text of cell (0, 0), with the same line shade as the
        // header cells.
        const SpreadCellStyle st = CellStyleAt(0, 0);
        const QRect r = m_corner->rect();
        p.fillRect(r, st.backColor);
        p.setPen(m_gridColor.darker(115));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(st.foreColor);
        p.setFont(st.font);
        p.drawText(r, Qt::AlignCenter, m_model->text(0, 0));
        return true;
    }
    if ((watched == m_hHeader->viewport() || watched == m_vHeader->viewport()) &&
        (event->type() == QEvent::MouseButtonPress)) {
        auto *me = static_cast<QMouseEvent *>(event);
        const bool horizontal = watched == m_hHeader->viewport();
        const QPoint pos = me->position().toPoint();
        const int section =
            horizontal ? m_hHeader->logicalIndexAt(pos) : m_vHeader->logicalIndexAt(pos);
        const int col = horizontal ? section + 1 : 0;
        const int row = horizontal ? 0 : section + 1;
        // Button codes are 1 for left, 2 for right and 4 for any other, as in mousePressEvent;
        // coordinates are in the grid's own space.
        const int button = me->button() == Qt::LeftButton    ? 1
                           : me->button() == Qt::RightButton ? 2
                                                             : 4;
        const QPoint gp = mapFromGlobal(me->globalPosition().toPoint());
        emit MouseDown(button, VbShiftOf(me->modifiers()), gp.x(), gp.y());
        // A right click on a header section is consumed after RightClick, so the header does not
        // act on it.
        if (me->button() == Qt::RightButton && section >= 0) {
            emit RightClick(col, row, me->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    return QTableView::eventFilter(watched, event);
}

// --- mouse ---------------------------------------------------------------------------------------

void SpreadGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex idx = indexAt(pos);
    const int button = event->button() == Qt::LeftButton    ? 1
                       : event->button() == Qt::RightButton ? 2
                                                            : 4;
    const QPoint gp = mapFromGlobal(event->globalPosition().toPoint());
    emit MouseDown(button, VbShiftOf(event->modifiers()), gp.x(), gp.y());
    // A click outside any cell only takes focus.
    if (!idx.isValid()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    const int col = idx.column() + 1;
    const int row = idx.row() + 1;
    // A right click reports the cell but does not move the active cell.
    if (event->button() == Qt::RightButton) {
        emit RightClick(col, row, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Focus is taken only when it is not already inside the grid, so a click does not pull focus
    // away from a running editor.
    if (!hasFocus() && !withinGrid(QApplication::focusWidget()))
        setFocus(Qt::MouseFocusReason);

    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (m_operationMode) {
    // Multi mode toggles the row. In Extended mode, Shift selects from the anchor to this row
    // (Ctrl keeps the rows already selected), Ctrl toggles one row and moves the anchor, and a
    // plain click selects only this row.
    case OperationModeMulti:
        if (m_selRows.contains(row))
            m_selRows.remove(row);
        else
            m_selRows.insert(row);
        break;
    case OperationModeExtended:
        if (shift && m_selAnchorRow > 0) {
            if (!ctrl)
                m_selRows.clear();
            for (int r = std::min(row, m_selAnchorRow); r <= std::max(row, m_selAnchorRow); ++r)
                m_selRows.insert(r);
        } else if (ctrl) {
            if (m_selRows.contains(row))
                m_selRows.remove(row);
            else
                m_selRows.insert(row);
            m_selAnchorRow = row;
        } else {
            m_selRows.clear();
            m_selRows.insert(row);
            m_selAnchorRow = row;
        }
        break;
    default:
        break;
    }
    if (m_blockOn) {
        m_blockOn = false;
        viewport()->update();
    }
    moveTo(col, row, true);
    // If a handler refused or redirected the move, only Click is emitted, and no check box or
    // button acts.
    if (ActiveCol() != col || ActiveRow() != row) {
        emit Click(col, row);
        return; // the move was refused
    }
    // Normal mode with block selection on prepares a drag selection anchored at this cell.
    if (m_operationMode == OperationModeNormal && (m_selectBlockOptions & SelectBlockBlocks)) {
        m_mouseSelecting = true;
        m_blockDragged = false;
        m_blockAnchorCol = col;
        m_blockAnchorRow = row;
    }
    const SpreadModel::TypeInfo &t = m_model->typeAt(col, row);
    // A click on an unlocked check box toggles it at once; a button cell reports a click.
    const bool locked = m_protect && IsLocked(col, row);
    if (t.type == CellTypeCheckBox && !locked && m_operationMode != OperationModeRead)
        toggleCheck(col, row);
    else if (t.type == CellTypeButton && !locked && (m_buttonDrawMode != 2 || row == ActiveRow()))
        clickButton(col, row);
    emit Click(col, row);
    viewport()->update();
}

void SpreadGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Only drags set up by mousePressEvent extend the block.
    if (!m_mouseSelecting || !(event->buttons() & Qt::LeftButton))
        return;
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (!idx.isValid())
        return;
    const int col = idx.column() + 1, row = idx.row() + 1;
    // The block appears once the pointer leaves the anchor cell. After that, even a return to the
    // anchor keeps a one-cell block.
    if (col == m_blockAnchorCol && row == m_blockAnchorRow && !m_blockDragged)
        return;
    m_blockDragged = true;
    setBlock(m_blockAnchorCol, m_blockAnchorRow, col, row);
}

void SpreadGrid::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    if (m_mouseSelecting) {
        m_mouseSelecting = false;
        // BlockSelected is emitted only after a real drag, with the corners in order.
        if (m_blockDragged && m_blockOn)
            emit BlockSelected(m_blockCol, m_blockRow, m_blockCol2, m_blockRow2);
    }
}

void SpreadGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (!idx.isValid() || event->button() != Qt::LeftButton)
        return;
    const int col = idx.column() + 1, row = idx.row() + 1;
    emit DblClick(col, row);
    // The edit starts only if the press before it moved the cursor here; a refused move leaves the
    // cursor elsewhere.
    if (!m_editing && ActiveCol() == col && ActiveRow() == row)
        beginEdit();
}

bool SpreadGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(event);
        const QModelIndex idx = indexAt(he->pos());
        // A value of 0 in m_textTip turns cell tips off.
        if (!idx.isValid() || m_textTip == 0) {
            QToolTip::hideText();
            return true;
        }
        const int col = idx.column() + 1, row = idx.row() + 1;
        const QString text = DisplayText(col, row);
        const QRect rect = visualRect(idx);
        const QFontMetrics fm(CellStyleAt(col, row).font);
        // A tip is proposed when the text is wider than the cell less 5 px. After TextTipFetch,
        // show and tip as they then stand decide what appears.
        bool show = !text.isEmpty() && fm.horizontalAdvance(text) > rect.width() - 5;
        QString tip = text;
        emit TextTipFetch(col, row, show, tip);
        if (show && !tip.isEmpty())
            QToolTip::showText(he->globalPos(), tip, viewport(), rect);
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void SpreadGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The editor follows its cell when the view scrolls.
    placeEditor();
    if (dy != 0)
        viewport()->update(); // merged cells show their text on the first row on screen
}

void SpreadGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeEditor();
}

// --- focus ---------------------------------------------------------------------------------------

bool SpreadGrid::withinGrid(QWidget *w) const
{
    // True for the grid itself and for any widget inside it, including the editors and headers.
    return w && (w == this || isAncestorOf(w));
}

void SpreadGrid::onFocusChanged(QWidget *old, QWidget *now)
{
    const bool wasIn = withinGrid(old);
    const bool isIn = withinGrid(now);
    // Focus going nowhere means the window was deactivated, hidden or is being
    // destroyed: the edit stays as it is and nobody is told.
    if (!now || !isVisible())
        return;
    if (now == this && m_editing && m_editor && m_editor->isVisible()) {
        // Focus given to the grid while a cell is being edited belongs to
        // the cell's editor, or the next keys would miss the edit.
        m_editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (wasIn && !isIn) {
        // Leaving the grid ends the edit without a LeaveCell.
        if (m_editing)
            endEdit(true);
    } else if (!wasIn && isIn) {
        // Focus entering the grid starts a permanent edit, except while endEdit is handing focus
        // back to the grid.
        if (m_editModePermanent && !m_editing && !m_endingEdit)
            beginEdit();
    }
}

// --- headers and sorting ------------------------------------------------------------------------

void SpreadGrid::onHeaderClicked(int section)
{
    const int col = section + 1;
    emit Click(col, 0);
    // Only column action 1 sorts. Example: a first click on column 3 sorts ascending and a second
    // descending; a later click on column 4 sorts ascending again.
    if (m_userColAction != 1 || col < 1 || col > MaxCols())
        return;
    if (m_editing)
        endEdit(true);
    emit BeforeUserSort(col);
    if (m_sortCol == col)
        m_sortAscending = !m_sortAscending;
    else
        m_sortAscending = true;
    m_sortCol = col;
    SortRows(col, m_sortAscending);
    emit AfterUserSort(col);
}

void SpreadGrid::SortRows(int col, bool ascending, int row, int row2)
{
    if (col < 1 || col > MaxCols() || MaxRows() == 0)
        return;
    if (m_editing)
        endEdit(true);
    recalcIfNeeded();
    // A row2 below 0 means the last row, less any trailing rows whose row record holds formulas.
    // Example: with 10 rows and formulas in row 10, sorting stops at row 9 and the totals row
    // stays at the end.
    if (row2 < 0) {
        row2 = MaxRows();
        // A total row at the end stays where it is.
        while (row2 >= row) {
            SpreadModel::RowExtra *x = m_model->rowExtra(row2);
            if (!x || x->formulas.empty())
                break;
            --row2;
        }
    }
    row = std::max(1, row);
    row2 = std::min(row2, MaxRows());
    if (row2 <= row)
        return;
    // The type of the cell in the range's first row decides whether the whole range compares as
    // numbers or as text.
    const bool numeric = m_model->typeAt(col, row).type == CellTypeNumber;
    struct Key {
        int row;
        bool empty;
        double number;
        QString text;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(row2 - row + 1));
    for (int r = row; r <= row2; ++r) {
        Key k{r, false, 0, m_model->text(col, r)};
        k.empty = k.text.isEmpty();
        if (numeric)
            SpreadModel::parseNumber(k.text, k.number);
        keys.push_back(std::move(k));
    }
    // Empty cells come first when ascending and last when descending. Numbers compare by value and
    // texts by QString::compare, which is case-sensitive. stable_sort keeps equal rows in their
    // old order.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        if (a.empty != b.empty)
            return ascending ? a.empty : b.empty;
        int cmp = 0;
        if (numeric)
            cmp = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
        else
            cmp = a.text.compare(b.text);
        return ascending ? cmp < 0 : cmp > 0;
    });
    // order lists the old row numbers in their new order, starting at row.
    std::vector<int> order;
    order.reserve(keys.size());
    for (const Key &k : keys)
        order.push_back(k.row);
    m_model->permuteRows(row, order);
    m_selRows.clear();
    m_blockOn = false;
    // Row heights and hidden flags moved with the rows, so the view is applied again; formulas are
    // recalculated on the next turn of the event loop.
    applyAllView();
    scheduleRecalc();
    viewport()->update();
    m_vHeader->viewport()->update();
}

void SpreadGrid::onSectionResized(int section, int, int newSize)
{
    // Only user drags are recorded; sizes the grid sets itself arrive with m_applyingView set.
    if (m_applyingView)
        return;
    const int col = section + 1;
    // A hidden column's section shrinks to 0, which is not its width.
    if (col < 1 || col > MaxCols() || m_model->colInfo(col).hidden)
        return;
    // Stored in units without rounding, so ColWidthToPixels gives back the dragged size.
    m_model->colInfo(col).width = PixelsToColWidth(newSize);
    placeEditor();
    emit ColWidthChange(col, col);
}

// --- view state
// ------------------------------------------------------------------------------------

void SpreadGrid::applyRowView(int row)
{
    if (row < 1 || row > MaxRows())
        return;
    SpreadModel::RowExtra *x = m_model->rowExtra(row);
    const bool hidden = x && x->hidden;
    const int px = RowHeightToPixels(x && x->height >= 0 ? x->height : m_model->defaultRowHeight);
    m_applyingView = true;
    // The view is touched only where it differs from the model.
    if (hidden != isRowHidden(row - 1))
        setRowHidden(row - 1, hidden);
    // A hidden row's height is applied once the row is shown again.
    if (!hidden && rowHeight(row - 1) != px)
        setRowHeight(row - 1, px);
    m_applyingView = false;
}

void SpreadGrid::applyAllRowsView()
{
    for (int r = 1; r <= MaxRows(); ++r) {
        SpreadModel::RowExtra *x = m_model->rowExtra(r);
        const bool viewHidden = isRowHidden(r - 1);
        // A row with no record, not hidden and at the default height already matches the view;
        // every other row is applied.
        if (x || viewHidden || rowHeight(r - 1) != m_vHeader->defaultSectionSize())
            applyRowView(r);
    }
}

void SpreadGrid::applyColumnView(int col)
{
    // Column 0 is the row header, sized as the vertical header's fixed width.
    if (col == 0) {
        const int px = ColWidthToPixels(m_model->rowHeaderWidth);
        m_vHeader->setFixedWidth(px);
        return;
    }
    if (col < 1 || col > MaxCols())
        return;
    const auto &ci = m_model->colInfo(col);
    // The previous flag is restored rather than cleared, so callers that already set it keep it
    // set through their loops.
    const bool saved = m_applyingView;
    m_applyingView = true;
    if (ci.hidden != isColumnHidden(col - 1))
        setColumnHidden(col - 1, ci.hidden);
    const int px = ColWidthToPixels(ci.width >= 0 ? ci.width : m_model->defaultColWidth);
    if (!ci.hidden && columnWidth(col - 1) != px)
        setColumnWidth(col - 1, px);
    m_applyingView = saved;
}

void SpreadGrid::applyAllView()
{
    m_applyingView = true;
    for (int c = 0; c <= MaxCols(); ++c)
        applyColumnView(c);
    m_applyingView = false;
    // Rows are applied after columns, followed by spans, header height, the current index and the
    // editor's position.
    applyAllRowsView();
    applySpans();
    applyHeaderHeight();
    syncCurrentIndex();
    placeEditor();
}

void SpreadGrid::applyHeaderHeight()
{
    // Example: 2 header rows of 15 points at 96 dpi give a 40 px header.
    const int px = ColHeaderRows() * RowHeightToPixels(m_model->headerRowHeight);
    m_hHeader->setFixedHeight(px);
    m_hHeader->viewport()->update();
}

void SpreadGrid::applyCornerText()
{
    // The corner repaints through eventFilter.
    if (m_corner)
        m_corner->update();
}

// --- look ----------------------------------------------------------------------------------------

void SpreadGrid::SetCursorStyle(int style)
{
    Q_UNUSED(style);
    viewport()->setCursor(Qt::ArrowCursor);
}

void SpreadGrid::SetActionKey(int action, bool shift, bool ctrl, int key)
{
    // The grid has no built-in clear / current / pop-up keys; the windows'
    // own keys do that work. Kept so that set-up code reads as written.
    Q_UNUSED(action);
    Q_UNUSED(shift);
    Q_UNUSED(ctrl);
    Q_UNUSED(key);
}

void SpreadGrid::SetSelBackColor(const QColor &color)
{
    // An invalid colour turns selection colours off in paint.
    m_selBackColor = color;
    viewport()->update();
}

void SpreadGrid::SetSelForeColor(const QColor &color)
{
    m_selForeColor = color;
    viewport()->update();
}

void SpreadGrid::SetOddEvenRowColor(const QColor &oddBack, const QColor &oddFore,
                                    const QColor &evenBack, const QColor &evenFore)
{
    m_model->oddBack = oddBack;
    m_model->oddFore = oddFore;
    m_model->evenBack = evenBack;
    m_model->evenFore = evenFore;
    viewport()->update();
}

void SpreadGrid::SetShadowColor(const QColor &color)
{
    m_shadowColor = color;
    m_hHeader->viewport()->update();
    m_vHeader->viewport()->update();
    applyCornerText();
}

void SpreadGrid::SetShadowText(const QColor &color)
{
    m_shadowText = color;
    m_hHeader->viewport()->update();
    m_vHeader->viewport()->update();
    applyCornerText();
}

void SpreadGrid::SetGrayAreaBackColor(const QColor &color)
{
    // Base and Window both fill the viewport outside the cells.
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    viewport()->setPalette(p);
    viewport()->update();
}

void SpreadGrid::SetGridColor(const QColor &color)
{
    m_gridColor = color;
    viewport()->update();
}

void SpreadGrid::SetGridShowHoriz(bool on)
{
    m_gridHoriz = on;
    viewport()->update();
}

void SpreadGrid::SetGridShowVert(bool on)
{
    m_gridVert = on;
    viewport()->update();
}

void SpreadGrid::SetScrollBars(int bars)
{
    // Bit 1 is the horizontal scroll bar and bit 2 the vertical one: 3 shows both as needed, 0
    // neither.
    setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void SpreadGrid::SetBorderStyle(int style)
{
    // Style 0 has no frame; any other value gives a styled panel.
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

bool SpreadGrid::RowHeadersShow() const
{
    return !m_vHeader->isHidden();
}

void SpreadGrid::SetRowHeadersShow(bool on)
{
    m_vHeader->setVisible(on);
}

bool SpreadGrid::ColHeadersShow() const
{
    return !m_hHeader->isHidden();
}

void SpreadGrid::SetColHeadersShow(bool on)
{
    m_hHeader->setVisible(on);
}

void SpreadGrid::SetOperationMode(int mode)
{
    // A mode change clears the row selection and ends, with its text kept, an edit the new mode
    // forbids.
    m_operationMode = mode;
    m_selRows.clear();
    if (m_editing && !isEditable(m_editCol, m_editRow))
        endEdit(true);
    viewport()->update();
}

void SpreadGrid::SetSelectBlockOptions(int options)
{
    m_selectBlockOptions = options;
    // Turning block selection off drops any block.
    if (!(options & SelectBlockBlocks))
        m_blockOn = false;
}

bool SpreadGrid::UserResizeCol() const
{
    // Section 0 stands for every column, because SetUserResizeCol sets the mode for the whole
    // header.
    return m_hHeader->sectionResizeMode(0) == QHeaderView::Interactive;
}

void SpreadGrid::SetUserResizeCol(bool on)
{
    m_hHeader->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void SpreadGrid::SetButtonDrawMode(int mode)
{
    m_buttonDrawMode = mode;
    viewport()->update();
}

void SpreadGrid::SetReDraw(bool on)
{
    // Repeated calls with the same value do nothing.
    if (on == m_redraw)
        return;
    m_redraw = on;
    // While drawing is off, the model sends no change notices and the widget does not paint;
    // writes made meanwhile reach the view when drawing is turned back on.
    if (!on) {
        m_model->setNotify(false);
        setUpdatesEnabled(false);
        return;
    }
    m_model->setNotify(true);
    // On the way back: formulas are recalculated, the model announces all of its contents, and
    // CellValueChanged goes out for each recalculated cell before painting resumes.
    if (m_model->formulasDirty())
        m_model->recalc();
    m_model->announceAll();
    recalcAndNotify();
    setUpdatesEnabled(true);
    // The view lays out its rows and scroll bars now rather than on a later
    // turn of the event loop, so that a list filled and painted at once is
    // not painted a second time when that layout comes.
    executeDelayedItemsLayout();
    placeEditor();
    viewport()->update();
}

void SpreadGrid::Refresh()
{
    // Does nothing while redrawing is off; SetReDraw(true) covers it.
    if (!m_redraw)
        return;
    recalcAndNotify();
    viewport()->update();
    m_hHeader->viewport()->update();
    m_vHeader->viewport()->update();
    applyCornerText();
}

// --- search --------------------------------------------------------------------------------------

namespace
{
bool cellMatches(const QString &cell, const QString &text, int flags)
{
    // Case-insensitive unless the case flag is set. A partial search matches text anywhere in the
    // cell; otherwise the whole text must be equal.
    const Qt::CaseSensitivity cs =
        (flags & SearchFlagCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (flags & SearchFlagPartial)
        return cell.contains(text, cs);
    return cell.compare(text, cs) == 0;
}
} // namespace

int SpreadGrid::SearchRow(int row, int afterCol, int lastCol, const QString &text, int flags) const
{
    // An empty search text, or a row outside 0..MaxRows, finds nothing.
    if (row < 0 || row > MaxRows() || text.isEmpty())
        return -1;
    recalcIfNeeded();
    // A negative or too large lastCol means the last column. The search starts after afterCol, at
    // column 0 at the earliest.
    if (lastCol < 0 || lastCol > MaxCols())
        lastCol = MaxCols();
    for (int c = std::max(afterCol + 1, 0); c <= lastCol; ++c) {
        // A cell matches by its stored text or by its displayed text.
        if (cellMatches(m_model->text(c, row), text, flags) ||
            cellMatches(m_model->display(c, row), text, flags))
            return c;
    }
    return -1;
}

int SpreadGrid::SearchCol(int col, int afterRow, int lastRow, const QString &text, int flags) const
{
    // Works like SearchRow, down a column: it returns the first matching row after afterRow, or
    // -1.
    if (col < 0 || col > MaxCols() || text.isEmpty())
        return -1;
    recalcIfNeeded();
    if (lastRow < 0 || lastRow > MaxRows())
        lastRow = MaxRows();
    for (int r = std::max(afterRow + 1, 0); r <= lastRow; ++r) {
        if (cellMatches(m_model->text(col, r), text, flags) ||
            cellMatches(m_model->display(col, r), text, flags))
            return r;
    }
    return -1;
}
