#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTableView>

class Money;
class Recordset;

class SpreadModel;
class SpreadDelegate;
class SpreadHeaderView;
class QLineEdit;
class QComboBox;
class QAbstractButton;

// Cell types of the grid. Number cells keep their value as a number and show
// it formatted; static text cells never take input.
enum SpreadCellType {
    CellTypeDate = 0,
    CellTypeEdit = 1,
    CellTypeStaticText = 5,
    CellTypeButton = 7,
    CellTypeComboBox = 8,
    CellTypeCheckBox = 10,
    CellTypeNumber = 13,
};

// Horizontal alignment (TypeHAlign) and vertical alignment (TypeVAlign).
enum SpreadHAlign { HAlignDefault = -1, HAlignLeft = 0, HAlignRight = 1, HAlignCenter = 2 };
enum SpreadVAlign { VAlignDefault = -1, VAlignTop = 0, VAlignBottom = 1, VAlignCenter = 2 };

// Operation modes.
enum SpreadOperationMode {
    OperationModeNormal = 0,
    OperationModeRead = 1,     // no input, cell cursor
    OperationModeRow = 2,      // whole-row cursor, cells still editable
    OperationModeSingle = 3,   // one whole row selected by a click
    OperationModeMulti = 4,    // rows toggled by clicks
    OperationModeExtended = 5, // rows selected with Shift and Ctrl
};

// SelectBlockOptions bits.
enum SpreadSelectBlock {
    SelectBlockCols = 1,
    SelectBlockRows = 2,
    SelectBlockBlocks = 4,
    SelectBlockAll = 8
};

// SearchRow / SearchCol flags. Without SearchFlagPartial the whole cell must
// equal the text; without SearchFlagCaseSensitive case is ignored.
enum SpreadSearchFlag { SearchFlagNone = 0, SearchFlagPartial = 2, SearchFlagCaseSensitive = 8 };

// Column merge modes: equal neighbouring cells of a column are drawn as one.
// Restricted merges only where the column to the left merges as well.
enum SpreadMergeMode { MergeNone = 0, MergeAlways = 1, MergeRestricted = 2 };

// Print settings kept with the grid for the grid-print object.
struct SpreadPrintSettings {
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0; // twips
    int orientation = 1; // 1 portrait, 2 landscape
    QString header;      // header code string
    QString footer;      // footer code string
    bool colHeaders = true;
    bool rowHeaders = false;
    bool gridLines = true;
    bool border = true;
    bool color = true;
    bool shadows = true;
    bool useDataMax = false; // limit to the used data range
    int scalingMethod = 0;   // 0 none, 1 fit to page
};

// A resolved view of one cell, as it is painted.
struct SpreadCellStyle {
    QColor backColor; // as painted: own setting, else odd/even row colour, else white
    QColor foreColor;
    QFont font;
    int cellType = CellTypeEdit;
    int hAlign = HAlignDefault;
    int vAlign = VAlignDefault;
    bool locked = false;
    int decimals = 0;
    bool showSep = false;
    bool negRed = false;
    bool multiLine = false; // an edit cell that wraps its text
};

// The program's spreadsheet grid.
//
// Addressing follows the old grid control the windows were written for: data
// cells are (col, row) from 1, row 0 is the column-header row, column 0 the
// row-header column, -1 means all rows or all columns. With several header
// rows, header row k (1..ColHeaderRows) is row SpreadHeader + k - 1; row 0 is
// the last header row (the one right above the data).
//
// Properties can be set in two ways: with an explicit address
// (SetLock(col, row, true)), or through the property target: SetCol/SetRow
// (and SetCol2/SetRow2 with SetBlockMode) select the cells that the following
// property calls apply to (SetLock(true)). Whichever assignment came last wins
// for a cell, whether it was made for the sheet, a column, a row or the cell.
//
// Column widths are in the grid's character unit (about one digit), row
// heights in points. Colours are QColor; an invalid colour clears a setting.
class SpreadGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int SpreadHeader = -1000;

    explicit SpreadGrid(QWidget *parent = nullptr);
    ~SpreadGrid() override;

    // --- sheet size -------------------------------------------------------
    int MaxRows() const;
    void SetMaxRows(int rows);
    int MaxCols() const;
    void SetMaxCols(int cols);
    // Last row / column that holds any text or formula (0 when none).
    int DataRowCnt() const;
    int DataColCnt() const;
    int ColHeaderRows() const;
    void SetColHeaderRows(int rows);

    // --- property target --------------------------------------------------
    int Col() const { return m_col; }
    void SetCol(int col) { m_col = col; }
    int Row() const { return m_row; }
    void SetRow(int row) { m_row = row; }
    int Col2() const { return m_col2; }
    void SetCol2(int col) { m_col2 = col; }
    int Row2() const { return m_row2; }
    void SetRow2(int row) { m_row2 = row; }
    bool BlockMode() const { return m_blockMode; }
    void SetBlockMode(bool on) { m_blockMode = on; }

    // Property forms on the target. Getters read the cell (Col, Row).
    QString Text() const;
    void SetText(const QString &text);
    bool Lock() const;
    void SetLock(bool lock);
    QColor BackColor() const;
    void SetBackColor(const QColor &color);
    QColor ForeColor() const;
    void SetForeColor(const QColor &color);
    bool FontBold() const;
    void SetFontBold(bool bold);
    bool FontItalic() const;
    void SetFontItalic(bool on);
    bool FontUnderline() const;
    void SetFontUnderline(bool on);
    bool FontStrikethru() const;
    void SetFontStrikethru(bool on);
    double FontSize() const;
    void SetFontSize(double size);
    QString FontName() const;
    void SetFontName(const QString &name);
    QString CellTag() const;
    void SetCellTag(const QString &tag);
    QString Formula() const;
    // "SUM(R1C5:R10C5)"; "" removes the formula and keeps its last value.
    void SetFormula(const QString &formula);
    int CellType() const;
    void SetCellType(int type);
    void SetTypeHAlign(int align);
    void SetTypeVAlign(int align);
    void SetTypeNumberDecPlaces(int decimals);
    void SetTypeNumberShowSep(bool on);
    void SetTypeNumberMin(double value);
    void SetTypeNumberMax(double value);
    void SetTypeNegRed(bool on);
    void SetTypeMaxEditLen(int length);
    void SetTypeEditMultiLine(bool on);
    // Items separated by tabs.
    void SetTypeComboBoxList(const QString &items);
    void SetTypeComboBoxEditable(bool on);
    void SetTypeButtonText(const QString &caption);
    void SetTypeButtonPicture(const QIcon &picture);
    // 0 picture left of the caption, 1 right of it.
    void SetTypeButtonAlign(int align);
    void SetTypeCheckText(const QString &text);
    // Qt date format of date cells; default "yyyy-MM-dd".
    void SetTypeDateFormat(const QString &format);
    bool RowHidden() const { return RowHidden(m_row); }
    void SetRowHidden(bool hidden) { SetRowHidden(m_row, hidden); }
    bool ColHidden() const { return ColHidden(m_col); }
    void SetColHidden(bool hidden) { SetColHidden(m_col, hidden); }
    bool RowPageBreak() const { return RowPageBreak(m_row); }
    void SetRowPageBreak(bool on) { SetRowPageBreak(m_row, on); }

    // --- addressed forms --------------------------------------------------
    // Text of a cell; number cells give the plain number ("1234.5", never
    // "1,234.5"), check boxes "1" or "0", formula cells their value.
    QString GetText(int col, int row) const;
    // False (and "") when the cell holds nothing.
    bool GetText(int col, int row, QString &text) const;
    // A number cell refuses text that is not a number or lies outside its
    // range; the cell then keeps its value and false is returned.
    bool SetText(int col, int row, const QString &text);
    // Text as painted ("1,234").
    QString DisplayText(int col, int row) const;
    // What the cell shows in its column as wide as it is now: the display
    // text, or "#" across the cell for a number too wide for it.
    QString ShownText(int col, int row) const;
    // The column width that shows the cell's display text whole.
    double TextColWidth(int col, int row) const;
    // The number of a cell as GetText gives it (a number cell rounded to its
    // decimals); false when the cell holds no number.
    bool GetFloat(int col, int row, double &value) const;
    // Keeps the number in the cell as a number; it is formatted when painted
    // or read as text.
    bool SetFloat(int col, int row, double value);
    // Keeps an exact amount in the cell, a total or subtotal: shown at the
    // cell's decimals, whatever the range of a number cell.
    bool SetAmount(int col, int row, const Money &amount);
    // A value as a query gives it: numbers are kept as numbers, anything else
    // as its text; Null empties the cell.
    bool SetValue(int col, int row, const QVariant &value);
    // The same for field `field` of row r of a query, read without a QVariant:
    // what a list's fill writes for each value.
    bool SetValue(int col, int row, const Recordset &rs, int r, int field);
    // Removes text and formulas (and with dataOnly false every property) of
    // the block; -1 = all.
    void ClearRange(int col, int row, int col2, int row2, bool dataOnly = true);

    bool IsLocked(int col, int row) const;
    void SetLock(int col, int row, bool lock);
    QColor BackColorAt(int col, int row) const;
    void SetBackColor(int col, int row, const QColor &color);
    QColor ForeColorAt(int col, int row) const;
    void SetForeColor(int col, int row, const QColor &color);
    bool FontBoldAt(int col, int row) const;
    void SetFontBold(int col, int row, bool bold);
    double FontSizeAt(int col, int row) const;
    void SetFontSize(int col, int row, double size);
    QString CellTagAt(int col, int row) const;
    void SetCellTag(int col, int row, const QString &tag);
    QString FormulaAt(int col, int row) const;
    void SetFormula(int col, int row, const QString &formula);
    int CellTypeAt(int col, int row) const;
    void SetCellType(int col, int row, int type);
    int TypeNumberDecPlaces(int col, int row) const;
    bool TypeNumberShowSep(int col, int row) const;
    // Everything the painter needs for a cell.
    SpreadCellStyle CellStyleAt(int col, int row) const;

    // Row and column tags (RowTag / ColTag).
    QString RowTag(int row) const;
    void SetRowTag(int row, const QString &tag);
    QString ColTag(int col) const;
    void SetColTag(int col, const QString &tag);
    QString ColID(int col) const;
    void SetColID(int col, const QString &id);
    // Column whose ColID is id, -1 when none.
    int ColNumberFromID(const QString &id) const;

    // --- sizes and visibility ----------------------------------------------
    // Row -1 = the default of all rows (setting it sets every row), 0 = the
    // header rows.
    double RowHeight(int row) const;
    void SetRowHeight(int row, double height);
    // Column -1 = every column, 0 = the row-header column.
    double ColWidth(int col) const;
    void SetColWidth(int col, double width);
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    bool RowPageBreak(int row) const;
    void SetRowPageBreak(int row, bool on);
    // Grid units <-> pixels of this widget.
    int ColWidthToPixels(double width) const;
    double PixelsToColWidth(int pixels) const;
    int RowHeightToPixels(double height) const;
    double PixelsToRowHeight(int pixels) const;

    // --- spans and merging ----------------------------------------------------
    void AddCellSpan(int col, int row, int numCols, int numRows);
    void RemoveCellSpan(int col, int row);
    int ColMerge(int col) const;
    void SetColMerge(int col, int mode);

    // --- rows and columns ----------------------------------------------------
    // Rows and columns are inserted and deleted within the sheet: MaxRows /
    // MaxCols stay as they are. Inserting pushes the last rows out; deleting
    // brings empty rows in at the end. Grow MaxRows first to keep every row.
    void InsertRows(int row, int count);
    void DeleteRows(int row, int count);
    void InsertCols(int col, int count);
    void DeleteCols(int col, int count);

    // --- active cell, scrolling, selection ------------------------------------
    int ActiveCol() const;
    int ActiveRow() const;
    // Raises the edit end, LeaveCell and edit start events as a user move does.
    void SetActiveCell(int col, int row);
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    void SetLeftCol(int col);
    // The selected block; false when only the active cell is selected.
    bool GetSelection(int &col, int &row, int &col2, int &row2) const;
    // Rows selected in the row-selecting operation modes.
    bool IsRowSelected(int row) const;
    QList<int> SelectedRows() const;
    void SetRowSelected(int row, bool selected);
    void ClearSelection();

    // --- editing ---------------------------------------------------------------
    // True while the active cell is being edited.
    bool EditMode() const { return m_editing; }
    // true starts editing the active cell; false ends it (kept).
    void SetEditMode(bool on);
    bool EditModePermanent() const { return m_editModePermanent; }
    void SetEditModePermanent(bool on);
    bool EditModeReplace() const { return m_editModeReplace; }
    void SetEditModeReplace(bool on) { m_editModeReplace = on; }
    // Where Enter moves: 0 none, 1 up, 2 down, 3 left, 4 right, 5 next
    // (right, then the first column of the next row). Default 5.
    int EditEnterAction() const { return m_enterAction; }
    void SetEditEnterAction(int action) { m_enterAction = action; }
    // Lock only works while the sheet is protected (the default).
    bool Protect() const { return m_protect; }
    void SetProtect(bool on);

    // --- sheet look and behaviour ------------------------------------------------
    void SetAppearanceStyle(int style) { m_appearanceStyle = style; }
    void SetNoBeep(bool on) { m_noBeep = on; }
    void SetDAutoCellTypes(bool on) { m_autoCellTypes = on; }
    void SetBackColorStyle(int style) { m_backColorStyle = style; }
    void SetCursorType(int type) { m_cursorType = type; }
    void SetCursorStyle(int style);
    void SetTextTip(int mode) { m_textTip = mode; }
    int TextTip() const { return m_textTip; }
    void SetRefStyle(int style) { m_refStyle = style; }
    // Actions: 0 clear, 1 current, 2 pop-up; key 0 switches the action off.
    void SetActionKey(int action, bool shift, bool ctrl, int key);
    QColor SelBackColor() const { return m_selBackColor; }
    void SetSelBackColor(const QColor &color);
    QColor SelForeColor() const { return m_selForeColor; }
    void SetSelForeColor(const QColor &color);
    void SetOddEvenRowColor(const QColor &oddBack, const QColor &oddFore, const QColor &evenBack,
                            const QColor &evenFore);
    // Header back and text colours.
    QColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(const QColor &color);
    QColor ShadowText() const { return m_shadowText; }
    void SetShadowText(const QColor &color);
    void SetGrayAreaBackColor(const QColor &color);
    QColor GridColor() const { return m_gridColor; }
    void SetGridColor(const QColor &color);
    void SetGridShowHoriz(bool on);
    void SetGridShowVert(bool on);
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    void SetScrollBars(int bars);
    // 0 none, 1 a single line.
    void SetBorderStyle(int style);
    bool RowHeadersShow() const;
    void SetRowHeadersShow(bool on);
    bool ColHeadersShow() const;
    void SetColHeadersShow(bool on);
    int OperationMode() const { return m_operationMode; }
    void SetOperationMode(int mode);
    int SelectBlockOptions() const { return m_selectBlockOptions; }
    void SetSelectBlockOptions(int options);
    // 1: a click on a column header sorts by that column.
    int UserColAction() const { return m_userColAction; }
    void SetUserColAction(int action) { m_userColAction = action; }
    bool UserResizeCol() const;
    void SetUserResizeCol(bool on);
    // 0: buttons in every row; 2: only in the active row.
    void SetButtonDrawMode(int mode);
    SpreadPrintSettings &PrintSettings() { return m_print; }
    const SpreadPrintSettings &PrintSettings() const { return m_print; }

    // Repainting is suspended while false; true catches up (formulas
    // included) in one go.
    bool ReDraw() const { return m_redraw; }
    void SetReDraw(bool on);
    // Recalculates the formulas and repaints.
    void Refresh();

    // --- sorting and searching -------------------------------------------------
    // Sorts rows row..row2 (-1 = the last row) by column col.
    void SortRows(int col, bool ascending, int row = 1, int row2 = -1);
    // Column of the first match in row after column afterCol up to lastCol
    // (-1 = MaxCols), -1 when none.
    int SearchRow(int row, int afterCol, int lastCol, const QString &text, int flags) const;
    // Row of the first match in column after row afterRow up to lastRow
    // (-1 = MaxRows), -1 when none.
    int SearchCol(int col, int afterRow, int lastRow, const QString &text, int flags) const;

    SpreadModel *spreadModel() const { return m_model; }

signals:
    // mode 1 when editing starts, 0 when it ends; changeMade tells whether
    // the text was changed.
    void EditModeChanged(int col, int row, int mode, bool changeMade);
    // The text typed into a cell was refused (a number beyond the cell's
    // range, a date that does not exist); the cell keeps its value.
    void EditRefused(int col, int row, const QString &text);
    // The editor's text changed while typing.
    void EditChange(int col, int row);
    // The user changed a cell's value (edit ended changed, tick, combo pick).
    void Change(int col, int row);
    // A cell's value changed by the user or by a formula recalculation.
    void CellValueChanged(int col, int row);
    // The active cell is about to move (also for moves made by code); set
    // cancel to stay. Not raised when the focus leaves the grid.
    void LeaveCell(int col, int row, int newCol, int newRow, bool &cancel);
    // Before the grid acts on a key; setting keyCode to 0 swallows the key.
    void KeyDown(int &keyCode, int shift);
    // A typed character (13 for Enter); setting keyAscii to 0 swallows it.
    void KeyPress(int &keyAscii);
    void Click(int col, int row);
    void DblClick(int col, int row);
    void RightClick(int col, int row, const QPoint &globalPos);
    // button 1 left, 2 right, 4 middle; x, y in pixels of the grid.
    void MouseDown(int button, int shift, int x, int y);
    void ColWidthChange(int col1, int col2);
    // A button or check box cell was clicked; buttonDown is the new tick state
    // of a check box (1 ticked) and 0 for a button.
    void ButtonClicked(int col, int row, int buttonDown);
    void BlockSelected(int col, int row, int col2, int row2);
    void BeforeUserSort(int col);
    void AfterUserSort(int col);
    // Asked before a tip shows over a cell; set showTip and tipText.
    void TextTipFetch(int col, int row, bool &showTip, QString &tipText);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class SpreadDelegate;
    friend class SpreadHeaderView;
    friend class SpreadModel;

    struct Target;
    template <typename Fn> void forTarget(Fn fn);

    void moveTo(int col, int row, bool byUser);
    void moveBy(int dCol, int dRow);
    void moveOnEnter(bool backwards);
    bool handleKey(QKeyEvent *event, bool fromEditor);
    bool isEditable(int col, int row) const;
    bool beginEdit(const QString *replaceWith = nullptr);
    void endEdit(bool keep);
    void placeEditor();
    void toggleCheck(int col, int row);
    void clickButton(int col, int row);
    void onFocusChanged(QWidget *old, QWidget *now);
    void onHeaderClicked(int section);
    void onSectionResized(int section, int oldSize, int newSize);
    void applySelectionMode();
    void applyRowView(int row);
    void applyAllRowsView();
    void applyColumnView(int col);
    void applyHeaderHeight();
    void applyCornerText();
    void afterUserValueChange(int col, int row);
    bool afterProgramSet(int col, int row, bool ok);
    bool withinGrid(QWidget *w) const;
    void recalcIfNeeded() const;
    void recalcAndNotify();
    void scheduleRecalc();
    void syncCurrentIndex();
    void setBlock(int col, int row, int col2, int row2);
    int nextVisibleCol(int col, int step) const;
    int nextVisibleRow(int row, int step) const;
    void applySpans();
    void applyAllView();
    void cancelEditSilently();

    SpreadModel *m_model = nullptr;
    SpreadDelegate *m_delegate = nullptr;
    SpreadHeaderView *m_hHeader = nullptr;
    SpreadHeaderView *m_vHeader = nullptr;
    QLineEdit *m_lineEditor = nullptr;
    QComboBox *m_comboEditor = nullptr;
    QWidget *m_editor = nullptr;

    int m_col = 1, m_row = 1, m_col2 = 1, m_row2 = 1;
    bool m_blockMode = false;

    bool m_editing = false;
    bool m_endingEdit = false;
    bool m_editTyped = false;
    int m_editCol = 0, m_editRow = 0;
    QString m_editOrigText;
    quint64 m_moveGeneration = 0;
    bool m_moving = false;
    bool m_forwardingKey = false;
    bool m_recalcQueued = false;

    bool m_editModePermanent = false;
    bool m_editModeReplace = false;
    int m_enterAction = 5;
    bool m_protect = true;
    int m_appearanceStyle = 0;
    bool m_noBeep = false;
    bool m_autoCellTypes = true;
    int m_backColorStyle = 0;
    int m_cursorType = 0;
    int m_textTip = 0;
    int m_refStyle = 2;
    QColor m_selBackColor;
    QColor m_selForeColor;
    QColor m_shadowColor;
    QColor m_shadowText;
    QColor m_gridColor;
    bool m_gridHoriz = true;
    bool m_gridVert = true;
    int m_operationMode = 0;
    int m_selectBlockOptions =
        SelectBlockCols | SelectBlockRows | SelectBlockBlocks | SelectBlockAll;
    int m_userColAction = 0;
    int m_buttonDrawMode = 0;
    bool m_redraw = true;
    int m_sortCol = 0;
    bool m_sortAscending = true;
    int m_blockAnchorCol = 0, m_blockAnchorRow = 0;
    bool m_mouseSelecting = false;
    bool m_blockDragged = false;
    int m_resizeFirst = -1, m_resizeLast = -1;
    bool m_applyingView = false;
    int m_activeCol = 1, m_activeRow = 1;
    bool m_blockOn = false;
    int m_blockCol = 0, m_blockRow = 0, m_blockCol2 = 0, m_blockRow2 = 0;
    QSet<int> m_selRows;
    int m_selAnchorRow = 0;
    QAbstractButton *m_corner = nullptr;
    SpreadPrintSettings m_print;
};
