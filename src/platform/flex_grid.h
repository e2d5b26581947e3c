#pragma once
// The one grid control of the program. It keeps the addressing the settings
// windows are written in: cells by row and column with the fixed (header)
// rows and columns counted in (row 0 is the first header row), a data value
// per row for the record id, a header layout from a format string, coloured
// action cells. Rows live in a table model behind a table view; a column is
// given an editor (text, list, drop-down, picker button, check or action
// cell) and the view opens, places, moves and closes it: a window only asks
// for the editor of a cell (`activate`).

#include <QAbstractTableModel>
#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QStringView>
#include <QTableView>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;

namespace platform {

// Column alignments in the grid's own codes (fixed-cell alignment 9 means
// "general": the column keeps its width when columns are fitted).
enum GridAlign {
    AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2,
    AlignCenterTop = 3, AlignCenterCenter = 4, AlignCenterBottom = 5,
    AlignRightTop = 6, AlignRightCenter = 7, AlignRightBottom = 8,
    AlignGeneral = 9
};

// A cell's value as the grid shows it (QVariant's text); whole numbers and
// texts, what a long list mostly holds, skip the general conversion.
QString cellText(const QVariant& value);

// The grid's rows: the texts of every cell (fixed rows included), one data
// value per row, and the few cells that carry a colour, bold face, check
// state or key of their own.
class FlexGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    struct CellExtra {
        QColor foreground;
        QColor background;
        bool bold = false;
        int check = -1; // -1: no check box; else a Qt::CheckState
        QVariant key;
        QIcon picture; // drawn at the cell's left, centred vertically
    };
    struct Row {
        QVariantList cells; // as fetched; shown as text
        QVariant data;
        QHash<int, CellExtra> extras;
        // The cells come from cellSource as they are shown; a text set on a
        // cell (an in-cell edit) stands over the source's until refreshRow.
        bool sourced = false;
    };
    // How a sourced cell looks (a record's level in colour), asked as it is
    // shown; a colour set on the cell stands over it, a bold face adds to it.
    struct CellLook {
        QColor foreground;
        QColor background;
        bool bold = false;
    };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void resizeRows(int n);
    void resizeCols(int n);
    void removeRowsFrom(int first, int count);
    // Replaces every row from `first` on with `rows` in one insertion.
    void replaceRowsFrom(int first, QList<Row> rows);
    // Drops the texts set on a sourced row's cells (of `cols` only, when
    // given) and repaints it.
    void refreshRow(int row, const QList<int>& cols = {});
    void setSourced(int row);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& data);
    CellExtra extra(int row, int col) const;
    bool bold(int row, int col) const;
    // Changes a cell's extra and repaints it.
    void editExtra(int row, int col, const std::function<void(CellExtra&)>& change);
    bool showsSource(int row, int col, bool& boldSet) const;
    // Whether every cell of a sourced row shows its source's text, none set
    // bold (no text nor extra set on any of its cells).
    bool showsSourceWhole(int row) const;

    // While held, changes to cells are gathered and told as one change of
    // the range they span when the last hold ends.
    void holdChanges() { ++m_held; }
    void releaseChanges();

    // Set by the grid: what the model cannot know alone.
    int fixedRows = 1;
    int fixedCols = 1;
    QList<int> fixedAlign;
    QList<int> colAlign;
    std::function<bool(int row, int col)> editable;
    std::function<QColor(int row, int col, const QString& text)> actionColour;
    std::function<void(int row, int col, bool checked)> checkToggled;
    // The cells of sourced rows (a record grid's records).
    std::function<QVariant(int row, int col)> cellSource;
    std::function<CellLook(int row, int col)> lookSource;

    void restyle();

private:
    bool valid(int row, int col) const;
    QVariant cellValue(const Row& r, int row, int col) const;
    CellLook sourcedLook(const Row& r, int row, int col) const;
    void cellsChanged(int top, int left, int bottom, int right, const QList<int>& roles);

    QList<Row> m_rows;
    int m_cols = 0;
    int m_held = 0;
    QRect m_pending; // the cells changed while held (x: column, y: row)
    QList<int> m_pendingRoles;
};

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Many changes at once (a fill, a row layout over every row): the grid
    // is not repainted and its cells' changes are told as one while a Batch
    // lives. Batches nest.
    class Batch {
    public:
        explicit Batch(FlexGrid* grid);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        FlexGrid* m_grid;
        bool m_wasEnabled;
    };

    int rows() const { return m_model->rowCount(); }
    void setRows(int n);
    int cols() const { return m_model->columnCount(); }
    void setCols(int n);
    int fixedRows() const { return m_model->fixedRows; }
    void setFixedRows(int n);
    int fixedCols() const { return m_model->fixedCols; }
    void setFixedCols(int n);

    QString textMatrix(int row, int col) const { return m_model->text(row, col); }
    void setTextMatrix(int row, int col, const QString& text);

    // Header texts separated by '|'; a leading '<', '^' or '>' aligns the
    // column left, centred or right. Sets the column count and the first
    // header row.
    void setFormatString(const QString& format);

    QVariant rowData(int row) const { return m_model->rowData(row); }
    void setRowData(int row, const QVariant& data);
    // A record key a cell carries besides its text.
    QVariant cellKey(int row, int col) const { return m_model->extra(row, col).key; }
    void setCellKey(int row, int col, const QVariant& key);

    // A whole result at once: every row below the fixed rows is replaced by
    // `rows` (cells from column 0, values as fetched; a cell shows its value
    // as text), with the row data of `rowData` where given.
    void setDataRows(QList<QVariantList> rows, const QVariantList& rowData = {});

    // Rows whose cells are asked of `source` as they are shown, instead of
    // being copied in: every row below the fixed rows is replaced by n such
    // rows with the row data of `rowData`. addSourcedRow appends one;
    // refreshRow shows a changed source again.
    void setSourcedRows(int n, const QVariantList& rowData, std::function<QVariant(int row, int col)> source);
    int addSourcedRow();
    void refreshRow(int row, const QList<int>& cols = {}) { m_model->refreshRow(row, cols); }
    // The look of sourced cells, asked as they are shown (see CellLook).
    using CellLook = FlexGridModel::CellLook;
    void setLookSource(std::function<CellLook(int row, int col)> source);
    // Forgets the source (its owner goes); sourced cells then show empty.
    void dropCellSource()
    {
        m_model->cellSource = {};
        m_model->lookSource = {};
    }

    // Widths in twips (15 per pixel), as the layouts are written.
    int colWidthTwips(int col) const;
    void setColWidthTwips(int col, int twips);
    static constexpr int kTwipsPerPixel = 15;

    int fixedAlignment(int col) const;
    void setFixedAlignment(int col, int align);
    int colAlignment(int col) const;
    void setColAlignment(int col, int align);

    void setCellBackground(int row, int col, const QColor& color);
    void setCellForeground(int row, int col, const QColor& color);
    QColor cellBackground(int row, int col) const;
    // The colour the cell's text is painted in (an action cell's word colour
    // included); invalid for the default.
    QColor cellForeground(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    // A mark drawn at the cell's left beside its text; a null icon clears it.
    void setCellPicture(int row, int col, const QIcon& picture);
    QIcon cellPicture(int row, int col) const { return m_model->extra(row, col).picture; }
    bool cellBold(int row, int col) const { return m_model->bold(row, col); }

    // Columns whose neighbouring data cells of equal text show as one cell
    // (free merge); kept up to date as rows and texts change.
    void setMergeCols(const QList<int>& cols);
    // How many rows the cell shows over (1 when it is not merged).
    int mergedRows(int row, int col) const { return rowSpan(row, col); }

    // Removes every row below the fixed rows and leaves `dataRows` empty rows.
    void clearData(int dataRows = 0);
    // Appends an empty row and returns its index.
    int addRow();
    void removeRowAt(int row);

    int row() const { return currentIndex().row(); }
    int col() const { return currentIndex().column(); }
    void setCurrent(int row, int col);

    // The cell's rectangle in the coordinates of the grid's viewport.
    QRect cellRect(int row, int col) const;

    // Twips of a text in the grid's font (made bold, for a bold cell).
    int textWidthTwips(const QString& text, bool bold = false) const;
    // Twips the view takes from a cell around its text (the style's text
    // margins and the grid line): a column shows a text whole when it is at
    // least the text's width plus this.
    int cellPaddingTwips() const;
    // Twips of the widest of the texts, each measured as textWidthTwips
    // does, or atLeastTwips when none is wider (texts narrower than that
    // are not measured).
    int widestTextTwips(const QStringList& texts, int atLeastTwips = 0, bool bold = false) const;
private:
    // Character advances in one font, kept in pages of 256 characters so that
    // a lookup is two loads; a page is measured as its characters are met. A
    // surrogate (a character outside the basic plane) has no advance of its
    // own: it holds infinity, so a text holding one is always shaped.
    struct Advances {
        explicit Advances(const QFont& f);
        // Advances are whole 64ths of a pixel: a float holds them exactly, in
        // half the room (a list of Chinese texts meets many pages).
        using Page = std::array<float, 256>;
        // The sum of a text's advances: no text is narrower once shaped
        // (kerning and ligatures only narrow a text set whole). Whole 64ths
        // add up exactly in a float far beyond any cell's width.
        qreal bound(QStringView text)
        {
            float sum = 0;
            for (const QChar c : text) {
                // Every page is there (one shared by the pages not met, all
                // -1): a character met before costs two loads.
                const char16_t ch = c.unicode();
                const float a = (*pages[ch >> 8])[ch & 0xFF];
                sum += a >= 0 ? a : measure(ch);
            }
            return sum;
        }
        // The advance of a character not met yet (a page's holds -1).
        float measure(char16_t ch);
        static Page* unmetPage();

        QFont font;
        QFontMetricsF exact;
        std::array<Page*, 256> pages;
        std::vector<std::unique_ptr<Page>> owned;
    };

public:
    // The same, texts given one by one, as a list's rows are gone through.
    // Each text is bounded by the sum of its characters' exact advances
    // (kerning only narrows; each character's advance is kept per font for
    // the program's run). A text of the widest bound so far is shaped at
    // once, one that cannot pass the widest shaped is dropped, and the rest
    // are shaped at the end, widest bound first, until none could pass: the
    // width measuring every text gives, shaping few of them.
    class Widest {
    public:
        Widest(const FlexGrid& grid, int atLeastTwips);
        // Most texts of a long list are dropped here, on their bound alone.
        void add(const QString& text, bool bold = false)
        {
            const qreal sum = advancesOf(bold).bound(text);
            if (couldPass(sum))
                keep(text, sum, bold);
        }
        void add(QStringView text, bool bold = false)
        {
            const qreal sum = advancesOf(bold).bound(text);
            if (couldPass(sum))
                keep(text.toString(), sum, bold);
        }
        // A cell's value as the grid shows it (cellText), a whole number
        // measured without a string made for it.
        void addValue(const QVariant& value, bool bold = false);
        int twips() const;

    private:
        Advances& advancesOf(bool bold)
        {
            Advances*& a = m_advances[bold ? 1 : 0];
            if (!a)
                a = &m_grid->advances(bold);
            return *a;
        }
        // Below half a pixel over, a text rounds to no more than the widest.
        bool couldPass(qreal bound) const { return bound > m_widest + 0.5 - 1e-3; }
        void keep(const QString& text, qreal sum, bool bold);
        int measured(const QString& text, bool bold) const;

        const FlexGrid* m_grid;
        Advances* m_advances[2] = {}; // plain, bold: the grid's
        mutable std::optional<QFontMetrics> m_metrics[2];
        int m_atLeastTwips;
        mutable int m_widest; // pixels: atLeast, or the widest text measured
        qreal m_widestBound = -1;
        // The texts that could be wider than the widest measured, with the
        // bound of each.
        struct Candidate {
            qreal bound;
            QString text;
            bool bold;
        };
        std::vector<Candidate> m_candidates;
    };
    // Whether a cell shows its source's text (a sourced row, no text set on
    // the cell), and then whether it was set bold.
    bool showsSource(int row, int col, bool& boldSet) const { return m_model->showsSource(row, col, boldSet); }
    bool showsSourceWhole(int row) const { return m_model->showsSourceWhole(row); }

    // ---- Column editors. `name` becomes the editor's objectName; `when`
    // (if given) says on which data rows the column edits.
    using RowTest = std::function<bool(int row)>;
    using RowAction = std::function<void(int row)>;

    // A text box over the cell; every change goes into the cell at once and
    // `changed` runs. `configure` (if given) sets up each box as it opens
    // (a validator, a limit), before it shows the cell's text. `closed` (if
    // given) runs when the box goes, however it goes (Enter, the current cell
    // moving, the focus leaving, closeActiveEditor, a refill), with the row
    // it edited; the cell holds what the box held. The window going can close
    // the box after the window's members went: a window whose hook reaches
    // its members closes the box in its destructor.
    using TextSetup = std::function<void(QLineEdit* box)>;
    void setTextEditor(int col, const QString& name, RowAction changed = {}, RowTest when = {},
                       TextSetup configure = {}, RowAction closed = {});
    // Enter in the column's text box runs `accept(row)` before the box goes:
    // true closes it as Enter does, false keeps it open with its text and
    // gives it the focus back (`accept` has said why; a message box it shows
    // takes the focus for a moment but closes no box).
    void setTextEnterCheck(int col, RowTest accept);
    // The column's text box opens with its whole text selected, so that
    // typing replaces it; otherwise typing goes on from the end of the text.
    void setTextSelectedOnOpen(int col, bool on = true);
    // The column's text box writes its cell on Enter (or Tab) only: what is
    // typed stays in the box, and a box that goes otherwise (another cell
    // made current, a scroll, the focus leaving, closeActiveEditor) leaves
    // the cell as it was. Enter writes the text into the cell, runs the
    // editor's `changed`, closes the box, then runs `entered` (a window
    // moving on to the next cell opens its editor there); Tab does the same
    // but `entered`, and the focus leaves the grid.
    void setTextEnterOnly(int col, RowAction entered = {});
    // The column's text box carries a small button at its right end, named
    // `name`, that runs `pressed` (a picker shown beside the cell); a locked
    // box takes no typing (Enter still acts). The box stays open while the
    // focus is in the picker.
    void setTextButton(int col, const QString& name, const QString& tip, RowAction pressed, bool locked = true);
    // A list over the cell offering `items(row)` (text, key); a choice writes
    // the text into the cell, its key into the cell key, then runs `chosen`.
    using ListItems = std::function<QList<QPair<QString, QVariant>>(int row)>;
    void setListEditor(int col, const QString& name, ListItems items,
                       std::function<void(int row, const QString& text, const QVariant& key)> chosen = {},
                       RowTest when = {});
    // A small button at the right end of the cell that runs `pressed` (a
    // picker opened elsewhere).
    void setButtonEditor(int col, const QString& name, const QString& tip, RowAction pressed,
                         RowTest when = {});
    // A drop-down button at the right end of the cell; `pressed` decides
    // whether `popup` (a tree or list of the window) shows (showDropDown).
    // The grid puts the popup below the cell (above it where the window
    // ends) and hides it when the editor closes or the current cell moves.
    void setDropDownEditor(int col, const QString& name, const QString& tip, QWidget* popup,
                           RowAction pressed, RowTest when = {});
    // A check box in every data cell of the column.
    void setCheckColumn(int col, std::function<void(int row, bool checked)> toggled = {});
    bool isChecked(int row, int col) const;
    void setChecked(int row, int col, bool checked);
    // Words that act when their cell is activated, painted in their colour.
    void setActionColumn(int col, const QHash<QString, QColor>& colours,
                         std::function<void(int row, const QString& word)> run);
    // Removes whatever editor the column has.
    void clearColumnEditor(int col);

    // What a click on a cell does: runs its action or opens its editor.
    // Windows call it from their click handlers.
    void activate(int row, int col);
    // Opens the column's editor over the cell (if the column edits there).
    bool openEditor(int row, int col);
    // The open editor, or nullptr; closeActiveEditor() keeps what it holds.
    QWidget* activeEditor() const { return m_editor; }
    void closeActiveEditor();
    // Shows or hides the drop-down of column `col` for the cell (row, col).
    void showDropDown(int row, int col, bool shown);
    bool dropDownShown() const { return m_openPopup && m_openPopup->isVisible(); }

    // For the delegate.
    enum class EditorKind { None, Text, List, Button, DropDown, Check, Action };
    struct ColumnEditor {
        EditorKind kind = EditorKind::None;
        QString name;
        QString tip;
        RowTest when;
        RowAction changed;           // Text
        TextSetup configure;         // Text
        RowAction closed;            // Text
        RowTest accept;              // Text: Enter
        bool selectOnOpen = false;   // Text
        bool enterOnly = false;      // Text: the cell written on Enter only
        RowAction entered;           // Text: after an Enter wrote the cell
        QString buttonName;          // Text: a button at the box's right end
        RowAction buttonPressed;     // Text
        bool locked = false;         // Text: no typing
        ListItems items;             // List
        std::function<void(int, const QString&, const QVariant&)> chosen;
        RowAction pressed;           // Button, DropDown
        QPointer<QWidget> popup;     // DropDown
        QHash<QString, QColor> colours; // Action
        std::function<void(int, const QString&)> run;
        std::function<void(int, bool)> toggled; // Check
    };
    const ColumnEditor* columnEditor(int col) const;
    FlexGridModel* gridModel() const { return m_model; }
    void editorOpened(QWidget* editor, int row, int col);
    // Enter in an open text box whose column has an Enter check; true while
    // that check runs. moveOn: the column's `entered` runs after the write.
    void enterInTextEditor(bool moveOn = true);
    // Tab (Shift+Tab: backward) in an open editor: a text box's text is kept
    // as Enter keeps it (its check refusing keeps the box open), without the
    // move to the next cell; the focus then goes to the next (previous)
    // control after the grid.
    void tabFromEditor(bool backward);
    bool checkingEnter() const { return m_checkingEnter; }
    // The editor being closed, while the grid takes the focus from it.
    QWidget* closingEditor() const { return m_closingEditor; }

signals:
    // A click on a cell below the fixed rows (row, col), and on a header cell.
    void dataCellClicked(int row, int col);
    void dataCellDoubleClicked(int row, int col);
    void currentCellChanged(int row, int col);
    // The keys moved the current cell (after currentCellChanged): a grid
    // whose current row is its editor's record takes it as a click.
    void currentCellKeyed(int row, int col);
    // The user scrolled the grid (the open editor is closed by then).
    void scrolled();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // A grid that highlights whole rows keeps the row chosen (a click, the
    // program) highlighted; the keys move the cell cursor only.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setColumnEditor(int col, ColumnEditor e);
    void userScrolled();
    void placePopup(QWidget* popup, int row, int col);
    void applyMerges();
    // A focus change as the view takes it, repainting only what it changes.
    void focusChanged(const std::function<void()>& viewTakesIt);

    FlexGridModel* m_model;
    QHash<int, ColumnEditor> m_editors;
    QPointer<QWidget> m_editor;
    int m_editorRow = -1;
    int m_editorCol = -1;
    QPointer<QWidget> m_openPopup;
    QList<int> m_mergeCols;
    bool m_checkingEnter = false;
    QWidget* m_closingEditor = nullptr;
    // Each character's advance in the grid's font, plain and bold, measured
    // once for every measuring of a column.
    Advances& advances(bool bold) const;
    mutable Advances* m_advances[2] = {}; // the program's, for the grid's font
};

} // namespace platform
