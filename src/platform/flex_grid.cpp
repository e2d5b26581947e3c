#include "platform/flex_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <vector>

namespace platform {

namespace {

Qt::Alignment toQt(int align)
{
    switch (align) {
    case AlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case AlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case AlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case AlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case AlignCenterCenter: return Qt::AlignCenter;
    case AlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case AlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case AlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case AlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

const QColor kFixedBack(0xE4, 0xE4, 0xE4);

using Kind = FlexGrid::EditorKind;

// Editors that stand beside the cell's text rather than over it: the text
// stays painted underneath and the grid keeps the keyboard.
bool besideText(Kind k)
{
    return k == Kind::Button || k == Kind::DropDown;
}

// A transparent cover of the cell with a small button at its right end.
QWidget* buttonCover(QWidget* parent, const QString& name, const QString& tip, bool arrow,
                     const std::function<void()>& pressed)
{
    auto* cover = new QWidget(parent);
    cover->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(cover);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    auto* button = new QToolButton(cover);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    if (arrow)
        button->setArrowType(Qt::DownArrow);
    else
        button->setText(QStringLiteral("…"));
    button->setFixedWidth(18);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, cover, [pressed] { pressed(); });
    return cover;
}

// A button inside a text box's right end; the box's text stops short of it.
void addBoxButton(QLineEdit* box, const QString& name, const QString& tip, const FlexGrid::RowAction& pressed,
                  int row)
{
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    auto* button = new QToolButton(box);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setText(QStringLiteral("…"));
    button->setCursor(Qt::ArrowCursor);
    button->setFixedWidth(18);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(button);
    box->setTextMargins(0, 0, 18, 0);
    QObject::connect(button, &QToolButton::clicked, box, [pressed, row] {
        if (pressed)
            pressed(row);
    });
}

class FlexGridDelegate final : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const FlexGrid::ColumnEditor* e = m_grid->columnEditor(index.column());
        if (!e)
            return nullptr;
        const int row = index.row();
        const int col = index.column();
        FlexGrid* grid = m_grid;
        QWidget* editor = nullptr;
        switch (e->kind) {
        case Kind::Text: {
            auto* box = new QLineEdit(parent);
            box->setFrame(false);
            if (e->locked)
                box->setReadOnly(true);
            if (!e->buttonName.isEmpty())
                addBoxButton(box, e->buttonName, e->tip, e->buttonPressed, row);
            if (e->configure)
                e->configure(box);
            const FlexGrid::RowAction changed = e->changed;
            if (!e->enterOnly) {
                connect(box, &QLineEdit::textChanged, box, [grid, box, row, col, changed](const QString& t) {
                    if (grid->activeEditor() != box)
                        return;
                    grid->setTextMatrix(row, col, t);
                    if (changed)
                        changed(row);
                });
            }
            editor = box;
            break;
        }
        case Kind::List: {
            auto* combo = new QComboBox(parent);
            for (const auto& [text, key] : e->items ? e->items(row) : QList<QPair<QString, QVariant>>())
                combo->addItem(text, key);
            const auto chosen = e->chosen;
            connect(combo, &QComboBox::activated, combo, [grid, combo, row, col, chosen](int i) {
                const QString text = combo->itemText(i);
                const QVariant key = combo->itemData(i);
                grid->setTextMatrix(row, col, text);
                grid->setCellKey(row, col, key);
                grid->closeActiveEditor();
                if (chosen)
                    chosen(row, text, key);
            });
            editor = combo;
            break;
        }
        case Kind::Button:
        case Kind::DropDown: {
            const FlexGrid::RowAction pressed = e->pressed;
            editor = buttonCover(parent, e->name, e->tip, e->kind == Kind::DropDown, [pressed, row] {
                if (pressed)
                    pressed(row);
            });
            break;
        }
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
        if (e->kind != Kind::Button && e->kind != Kind::DropDown)
            editor->setObjectName(e->name);
        else
            editor->setObjectName(e->name + QStringLiteral("Cell"));
        m_grid->editorOpened(editor, row, col);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            const QSignalBlocker block(box); // showing the cell is no change
            box->setText(index.data(Qt::EditRole).toString());
        } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Text goes in as it is typed (or on Enter alone, which writes the
        // cell itself), a list choice when it is made.
        const FlexGrid::ColumnEditor* e = m_grid->columnEditor(index.column());
        if (e && e->enterOnly)
            return;
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            model->setData(index, box->text(), Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override
    {
        QRect r = option.rect;
        if (qobject_cast<QComboBox*>(editor))
            r.setHeight(qMax(r.height(), editor->sizeHint().height()));
        editor->setGeometry(r);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::KeyPress && w && w == m_grid->activeEditor()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const FlexGrid::ColumnEditor* e = m_grid->columnEditor(m_grid->currentIndex().column());
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && e && e->kind == Kind::Text
                && (e->accept || e->enterOnly)) {
                m_grid->enterInTextEditor();
                return true;
            }
            // Tab keeps what was typed, as Enter does, and leaves the grid;
            // the delegate's own Tab would drop an Enter-only box's text and
            // open the next cell's box.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                m_grid->tabFromEditor(key == Qt::Key_Backtab);
                return true;
            }
        }
        // A picker button stays while the picker it opened has the focus.
        if (event->type() == QEvent::FocusOut) {
            // A box whose Enter is being checked stays while the check's
            // message box has the focus.
            if (m_grid->checkingEnter() || (w && w == m_grid->closingEditor()))
                return false;
            if (w && w == m_grid->activeEditor()) {
                const FlexGrid::ColumnEditor* e = m_grid->columnEditor(m_grid->currentIndex().column());
                if (e && (besideText(e->kind) || !e->buttonName.isEmpty()))
                    return false;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    FlexGrid* m_grid;
};

} // namespace

// ---------------------------------------------------------------------------
// Model

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

bool FlexGridModel::valid(int row, int col) const
{
    return row >= 0 && col >= 0 && row < m_rows.size() && col < m_cols;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int col = index.column();
    if (!valid(row, col))
        return {};
    const Row& r = m_rows.at(row);
    const bool fixed = row < fixedRows || col < fixedCols;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(cellValue(r, row, col));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(toQt(row < fixedRows ? fixedAlign.value(col, AlignLeftCenter)
                                                        : colAlign.value(col, AlignLeftCenter)));
    default:
        break;
    }
    const auto it = r.extras.constFind(col);
    const bool has = it != r.extras.cend();
    switch (role) {
    case Qt::BackgroundRole:
        if (has && it->background.isValid())
            return it->background;
        if (const QColor c = sourcedLook(r, row, col).background; c.isValid())
            return c;
        return fixed ? QVariant(kFixedBack) : QVariant();
    case Qt::ForegroundRole:
        if (has && it->foreground.isValid())
            return it->foreground;
        if (const QColor c = sourcedLook(r, row, col).foreground; c.isValid())
            return c;
        if (!fixed && actionColour) {
            const QColor c = actionColour(row, col, cellValue(r, row, col).toString());
            if (c.isValid())
                return c;
        }
        return {};
    case Qt::FontRole:
        if ((has && it->bold) || sourcedLook(r, row, col).bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::CheckStateRole:
        if (has && it->check >= 0)
            return it->check;
        return {};
    case Qt::UserRole:
        return has ? it->key : QVariant();
    case Qt::DecorationRole:
        return has && !it->picture.isNull() ? QVariant(it->picture) : QVariant();
    default:
        return {};
    }
}

bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    const int col = index.column();
    if (!valid(row, col))
        return false;
    if (role == Qt::EditRole || role == Qt::DisplayRole) {
        setText(row, col, value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole) {
        const bool on = value.toInt() == Qt::Checked;
        editExtra(row, col, [on](CellExtra& x) { x.check = on ? Qt::Checked : Qt::Unchecked; });
        if (checkToggled)
            checkToggled(row, col, on);
        return true;
    }
    return false;
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    // The root of a table holds no cell.
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int row = index.row();
    const int col = index.column();
    if (row < fixedRows || col < fixedCols)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable && editable(row, col))
        f |= Qt::ItemIsEditable;
    if (valid(row, col)) {
        const auto it = m_rows.at(row).extras.constFind(col);
        if (it != m_rows.at(row).extras.cend() && it->check >= 0)
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

void FlexGridModel::resizeRows(int n)
{
    n = qMax(n, 0);
    const int old = int(m_rows.size());
    if (n > old) {
        beginInsertRows({}, old, n - 1);
        m_rows.resize(n);
        endInsertRows();
    } else if (n < old) {
        removeRowsFrom(n, old - n);
    }
}

void FlexGridModel::resizeCols(int n)
{
    n = qMax(n, 0);
    if (n > m_cols) {
        beginInsertColumns({}, m_cols, n - 1);
        m_cols = n;
        endInsertColumns();
    } else if (n < m_cols) {
        beginRemoveColumns({}, n, m_cols - 1);
        m_cols = n;
        for (Row& r : m_rows) {
            if (r.cells.size() > n)
                r.cells.resize(n);
            r.extras.removeIf([n](const auto& it) { return it.key() >= n; });
        }
        endRemoveColumns();
    }
    while (fixedAlign.size() < m_cols)
        fixedAlign << AlignLeftCenter;
    while (colAlign.size() < m_cols)
        colAlign << AlignLeftCenter;
}

void FlexGridModel::removeRowsFrom(int first, int count)
{
    if (first < 0 || count <= 0 || first >= m_rows.size())
        return;
    count = qMin(count, int(m_rows.size()) - first);
    beginRemoveRows({}, first, first + count - 1);
    m_rows.remove(first, count);
    endRemoveRows();
}

void FlexGridModel::replaceRowsFrom(int first, QList<Row> rows)
{
    first = qBound(0, first, int(m_rows.size()));
    removeRowsFrom(first, int(m_rows.size()) - first);
    if (rows.isEmpty())
        return;
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
}

QString cellText(const QVariant& value)
{
    qint64 n = 0;
    switch (value.typeId()) {
    case QMetaType::QString: return *static_cast<const QString*>(value.constData());
    case QMetaType::Int: n = *static_cast<const int*>(value.constData()); break;
    case QMetaType::LongLong: n = *static_cast<const qlonglong*>(value.constData()); break;
    default: return value.toString();
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return QString::fromLatin1(digits, end - digits);
}

QVariant FlexGridModel::cellValue(const Row& r, int row, int col) const
{
    if (r.sourced && (col >= r.cells.size() || !r.cells.at(col).isValid()))
        return cellSource ? cellSource(row, col) : QVariant();
    return r.cells.value(col);
}

FlexGridModel::CellLook FlexGridModel::sourcedLook(const Row& r, int row, int col) const
{
    return r.sourced && lookSource && row >= fixedRows && col >= fixedCols ? lookSource(row, col) : CellLook();
}

void FlexGridModel::refreshRow(int row, const QList<int>& cols)
{
    if (row < 0 || row >= m_rows.size() || m_cols == 0)
        return;
    QVariantList& cells = m_rows[row].cells;
    if (cols.isEmpty()) {
        cells.clear();
    } else {
        for (int c : cols) {
            if (c >= 0 && c < cells.size())
                cells[c] = QVariant();
        }
    }
    cellsChanged(row, 0, row, m_cols - 1,
                 {Qt::DisplayRole, Qt::EditRole, Qt::ForegroundRole, Qt::BackgroundRole, Qt::FontRole});
}

void FlexGridModel::cellsChanged(int top, int left, int bottom, int right, const QList<int>& roles)
{
    if (m_held == 0) {
        emit dataChanged(index(top, left), index(bottom, right), roles);
        return;
    }
    const QRect cells(QPoint(left, top), QPoint(right, bottom));
    m_pending = m_pending.isNull() ? cells : m_pending.united(cells);
    // No roles named: every role changed (kept as -1).
    for (int role : roles.isEmpty() ? QList<int>{-1} : roles)
        if (!m_pendingRoles.contains(role))
            m_pendingRoles << role;
}

void FlexGridModel::releaseChanges()
{
    if (m_held == 0 || --m_held > 0 || m_pending.isNull())
        return;
    // Rows inserted or removed meanwhile may have moved the cells: the
    // columns are told over every row.
    const QRect cells = std::exchange(m_pending, QRect());
    QList<int> roles = std::exchange(m_pendingRoles, {});
    if (roles.contains(-1))
        roles.clear();
    const int right = std::min(cells.right(), m_cols - 1);
    if (m_rows.isEmpty() || right < cells.left())
        return;
    emit dataChanged(index(0, cells.left()), index(int(m_rows.size()) - 1, right), roles);
}

void FlexGridModel::setSourced(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].sourced = true;
    refreshRow(row);
}

QString FlexGridModel::text(int row, int col) const
{
    return valid(row, col) ? cellText(cellValue(m_rows.at(row), row, col)) : QString();
}

void FlexGridModel::setText(int row, int col, const QString& text)
{
    if (!valid(row, col))
        return;
    QVariantList& cells = m_rows[row].cells;
    if (cells.size() <= col)
        cells.resize(col + 1);
    cells[col] = text;
    cellsChanged(row, col, row, col, {Qt::DisplayRole, Qt::EditRole, Qt::ForegroundRole});
}

QVariant FlexGridModel::rowData(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).data : QVariant();
}

void FlexGridModel::setRowData(int row, const QVariant& data)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].data = data;
}

FlexGridModel::CellExtra FlexGridModel::extra(int row, int col) const
{
    return valid(row, col) ? m_rows.at(row).extras.value(col) : CellExtra();
}

bool FlexGridModel::bold(int row, int col) const
{
    if (!valid(row, col))
        return false;
    const Row& r = m_rows.at(row);
    const auto it = r.extras.constFind(col);
    return (it != r.extras.cend() && it->bold) || sourcedLook(r, row, col).bold;
}

bool FlexGridModel::showsSource(int row, int col, bool& boldSet) const
{
    if (!valid(row, col))
        return false;
    const Row& r = m_rows.at(row);
    if (!r.sourced || (col < r.cells.size() && r.cells.at(col).isValid()))
        return false;
    const auto it = r.extras.constFind(col);
    boldSet = it != r.extras.cend() && it->bold;
    return true;
}

bool FlexGridModel::showsSourceWhole(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const Row& r = m_rows.at(row);
    return r.sourced && r.extras.isEmpty()
           && std::none_of(r.cells.cbegin(), r.cells.cend(), [](const QVariant& v) { return v.isValid(); });
}

void FlexGridModel::editExtra(int row, int col, const std::function<void(CellExtra&)>& change)
{
    if (!valid(row, col))
        return;
    change(m_rows[row].extras[col]);
    // Not the text: merged cells stay as they are.
    cellsChanged(row, col, row, col,
                 {Qt::ForegroundRole, Qt::BackgroundRole, Qt::FontRole, Qt::CheckStateRole, Qt::UserRole,
                  Qt::DecorationRole});
}

void FlexGridModel::restyle()
{
    if (!m_rows.isEmpty() && m_cols > 0)
        cellsChanged(0, 0, int(m_rows.size()) - 1, m_cols - 1, {});
}

// ---------------------------------------------------------------------------
// Grid

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this))
{
    m_model->editable = [this](int row, int col) {
        const ColumnEditor* e = columnEditor(col);
        if (!e || e->kind == EditorKind::Action || e->kind == EditorKind::Check)
            return false;
        return !e->when || e->when(row);
    };
    m_model->actionColour = [this](int, int col, const QString& text) {
        const ColumnEditor* e = columnEditor(col);
        return e && e->kind == EditorKind::Action ? e->colours.value(text) : QColor();
    };
    m_model->checkToggled = [this](int row, int col, bool on) {
        const ColumnEditor* e = columnEditor(col);
        if (e && e->toggled)
            e->toggled(row, on);
    };
    setModel(m_model);
    setItemDelegate(new FlexGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab go to the next or previous control; the arrow keys
    // move between cells.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setRows(2);
    setCols(2);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& i) { emit dataCellClicked(i.row(), i.column()); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { applyMerges(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { applyMerges(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole))
                    for (int c : std::as_const(m_mergeCols))
                        if (c >= from.column() && c <= to.column()) {
                            applyMerges();
                            return;
                        }
            });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit dataCellDoubleClicked(i.row(), i.column()); });
    // Only the user's scrolling: range changes after a refill are no scroll.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this] { userScrolled(); });
}

FlexGrid::~FlexGrid() = default;

FlexGrid::Batch::Batch(FlexGrid* grid) : m_grid(grid), m_wasEnabled(grid->updatesEnabled())
{
    if (m_wasEnabled)
        m_grid->setUpdatesEnabled(false);
    m_grid->m_model->holdChanges();
}

FlexGrid::Batch::~Batch()
{
    m_grid->m_model->releaseChanges();
    if (m_wasEnabled)
        m_grid->setUpdatesEnabled(true);
}

void FlexGrid::userScrolled()
{
    closeActiveEditor();
    emit scrolled();
}

void FlexGrid::setRows(int n)
{
    if (m_editor && row() >= n)
        closeActiveEditor();
    m_model->resizeRows(n);
}

void FlexGrid::setCols(int n)
{
    m_model->resizeCols(n);
}

void FlexGrid::setFixedRows(int n)
{
    m_model->fixedRows = qMax(n, 0);
    m_model->restyle();
}

void FlexGrid::setFixedCols(int n)
{
    m_model->fixedCols = qMax(n, 0);
    m_model->restyle();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    m_model->setText(row, col, text);
}

void FlexGrid::setFormatString(const QString& format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    setCols(int(parts.size()));
    if (rows() < qMax(fixedRows(), 1))
        setRows(qMax(fixedRows(), 1));
    for (int c = 0; c < parts.size(); ++c) {
        QString text = parts.at(c);
        int align = AlignLeftCenter;
        if (text.startsWith(QLatin1Char('<'))) {
            text.remove(0, 1);
        } else if (text.startsWith(QLatin1Char('^'))) {
            align = AlignCenterCenter;
            text.remove(0, 1);
        } else if (text.startsWith(QLatin1Char('>'))) {
            align = AlignRightCenter;
            text.remove(0, 1);
        }
        m_model->colAlign[c] = align;
        m_model->fixedAlign[c] = AlignCenterCenter;
        setTextMatrix(0, c, text);
        const int px = fontMetrics().horizontalAdvance(text) + 24;
        setColumnWidth(c, qMax(px, 40));
    }
    m_model->restyle();
}

void FlexGrid::setRowData(int row, const QVariant& data)
{
    m_model->setRowData(row, data);
}

void FlexGrid::setCellKey(int row, int col, const QVariant& key)
{
    m_model->editExtra(row, col, [&key](FlexGridModel::CellExtra& x) { x.key = key; });
}

void FlexGrid::setDataRows(QList<QVariantList> rows, const QVariantList& rowData)
{
    closeActiveEditor();
    QList<FlexGridModel::Row> out(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        out[i].cells = std::move(rows[i]);
        if (i < rowData.size())
            out[i].data = rowData.at(i);
    }
    m_model->replaceRowsFrom(fixedRows(), std::move(out));
}

int FlexGrid::colWidthTwips(int col) const
{
    return isColumnHidden(col) ? 0 : columnWidth(col) * kTwipsPerPixel;
}

void FlexGrid::setColWidthTwips(int col, int twips)
{
    if (twips <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, (twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

int FlexGrid::fixedAlignment(int col) const
{
    return m_model->fixedAlign.value(col, AlignLeftCenter);
}

void FlexGrid::setFixedAlignment(int col, int align)
{
    if (col < 0 || col >= m_model->fixedAlign.size())
        return;
    m_model->fixedAlign[col] = align;
    m_model->restyle();
}

int FlexGrid::colAlignment(int col) const
{
    return m_model->colAlign.value(col, AlignLeftCenter);
}

void FlexGrid::setColAlignment(int col, int align)
{
    if (col < 0 || col >= m_model->colAlign.size())
        return;
    m_model->colAlign[col] = align;
    m_model->restyle();
}

void FlexGrid::setLookSource(std::function<CellLook(int row, int col)> source)
{
    m_model->lookSource = std::move(source);
    m_model->restyle();
}

void FlexGrid::setCellBackground(int row, int col, const QColor& color)
{
    m_model->editExtra(row, col, [&color](FlexGridModel::CellExtra& x) { x.background = color; });
}

void FlexGrid::setCellForeground(int row, int col, const QColor& color)
{
    m_model->editExtra(row, col, [&color](FlexGridModel::CellExtra& x) { x.foreground = color; });
}

QColor FlexGrid::cellBackground(int row, int col) const
{
    return m_model->data(m_model->index(row, col), Qt::BackgroundRole).value<QColor>();
}

QColor FlexGrid::cellForeground(int row, int col) const
{
    return m_model->data(m_model->index(row, col), Qt::ForegroundRole).value<QColor>();
}

void FlexGrid::setCellPicture(int row, int col, const QIcon& picture)
{
    m_model->editExtra(row, col, [&picture](FlexGridModel::CellExtra& x) { x.picture = picture; });
}

void FlexGrid::setCellBold(int row, int col, bool bold)
{
    m_model->editExtra(row, col, [bold](FlexGridModel::CellExtra& x) { x.bold = bold; });
}

void FlexGrid::setMergeCols(const QList<int>& cols)
{
    m_mergeCols = cols;
    applyMerges();
}

void FlexGrid::applyMerges()
{
    // Spans a window set on other columns stay as they are.
    for (int c : std::as_const(m_mergeCols)) {
        if (c < 0 || c >= cols())
            continue;
        for (int r = fixedRows(); r < rows(); ++r)
            if (rowSpan(r, c) > 1)
                setSpan(r, c, 1, 1);
        int start = fixedRows();
        for (int r = start + 1; r <= rows(); ++r) {
            if (r < rows() && textMatrix(r, c) == textMatrix(start, c))
                continue;
            if (r - start > 1)
                setSpan(start, c, r - start, 1);
            start = r;
        }
    }
}

void FlexGrid::clearData(int dataRows)
{
    closeActiveEditor();
    m_model->removeRowsFrom(fixedRows(), rows() - fixedRows());
    m_model->resizeRows(fixedRows() + qMax(dataRows, 0));
}

void FlexGrid::setSourcedRows(int n, const QVariantList& rowData, std::function<QVariant(int row, int col)> source)
{
    closeActiveEditor();
    m_model->cellSource = std::move(source);
    QList<FlexGridModel::Row> out(qMax(n, 0));
    for (qsizetype i = 0; i < out.size(); ++i) {
        out[i].sourced = true;
        if (i < rowData.size())
            out[i].data = rowData.at(i);
    }
    m_model->replaceRowsFrom(fixedRows(), std::move(out));
}

int FlexGrid::addSourcedRow()
{
    const int row = addRow();
    m_model->setSourced(row);
    return row;
}

int FlexGrid::addRow()
{
    m_model->resizeRows(rows() + 1);
    return rows() - 1;
}

void FlexGrid::removeRowAt(int row)
{
    if (row < fixedRows() || row >= rows())
        return;
    if (m_editor && this->row() == row)
        closeActiveEditor();
    m_model->removeRowsFrom(row, 1);
}

void FlexGrid::setCurrent(int row, int col)
{
    setCurrentIndex(m_model->index(row, col));
}

QRect FlexGrid::cellRect(int row, int col) const
{
    return QRect(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col),
                 rowHeight(row));
}

namespace {

QFont boldIf(QFont f, bool bold)
{
    if (bold)
        f.setBold(true);
    return f;
}

} // namespace

int FlexGrid::textWidthTwips(const QString& text, bool bold) const
{
    return QFontMetrics(boldIf(font(), bold)).horizontalAdvance(text) * kTwipsPerPixel;
}

int FlexGrid::cellPaddingTwips() const
{
    // As the item delegate lays a cell's text out.
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return (2 * textMargin + (showGrid() ? 1 : 0)) * kTwipsPerPixel;
}

FlexGrid::Advances::Advances(const QFont& f) : font(f), exact(f)
{
    pages.fill(unmetPage());
}

float FlexGrid::Advances::measure(char16_t ch)
{
    Page*& page = pages[ch >> 8];
    if (page == unmetPage()) {
        page = owned.emplace_back(std::make_unique<Page>()).get();
        page->fill(-1);
    }
    float& a = (*page)[ch & 0xFF];
    if (a < 0) {
        a = QChar::isSurrogate(ch) ? std::numeric_limits<float>::infinity()
                                   : float(std::max<qreal>(exact.horizontalAdvance(QChar(ch)), 0));
    }
    return a;
}

FlexGrid::Advances::Page* FlexGrid::Advances::unmetPage()
{
    static Page unmet = [] {
        Page p;
        p.fill(-1);
        return p;
    }();
    return &unmet;
}

namespace {

constexpr qreal kAlwaysMeasured = std::numeric_limits<qreal>::infinity();

} // namespace

// Shaping a text is what a long list spends its time on. Each text is first
// bounded by the sum of its characters' exact advances, each character
// measured once (kerning and ligatures only narrow a text set whole). A text
// of the widest bound so far is measured at once; one that could not round
// to more than the widest measured is dropped; the rest are measured at the
// end, widest bound first, until none left could. A text with characters
// outside the basic plane is always measured.
FlexGrid::Widest::Widest(const FlexGrid& grid, int atLeastTwips)
    : m_grid(&grid), m_atLeastTwips(atLeastTwips), m_widest(atLeastTwips / kTwipsPerPixel)
{
}

// Kept for the program's run, one per font met, so a window opened again
// (a grid of its own) measures no character again.
FlexGrid::Advances& FlexGrid::advances(bool bold) const
{
    const QFont measured = boldIf(font(), bold);
    Advances*& a = m_advances[bold ? 1 : 0];
    if (a && a->font == measured)
        return *a;
    // Never destroyed: fonts must not go after the application has.
    static auto* const kept = new std::vector<std::unique_ptr<Advances>>();
    const auto it = std::find_if(kept->begin(), kept->end(),
                                 [&](const std::unique_ptr<Advances>& k) { return k->font == measured; });
    a = it != kept->end() ? it->get() : kept->emplace_back(std::make_unique<Advances>(measured)).get();
    return *a;
}

int FlexGrid::Widest::measured(const QString& text, bool bold) const
{
    std::optional<QFontMetrics>& metrics = m_metrics[bold ? 1 : 0];
    if (!metrics)
        metrics.emplace(boldIf(m_grid->font(), bold));
    return metrics->horizontalAdvance(text);
}

void FlexGrid::Widest::keep(const QString& text, qreal sum, bool bold)
{
    if (sum > m_widestBound && sum != kAlwaysMeasured) {
        m_widestBound = sum;
        m_widest = std::max(m_widest, measured(text, bold));
        return;
    }
    m_candidates.push_back({sum, text, bold});
}

void FlexGrid::Widest::addValue(const QVariant& value, bool bold)
{
    qint64 n = 0;
    switch (value.typeId()) {
    case QMetaType::QString: add(*static_cast<const QString*>(value.constData()), bold); return;
    case QMetaType::Int: n = *static_cast<const int*>(value.constData()); break;
    case QMetaType::LongLong: n = *static_cast<const qlonglong*>(value.constData()); break;
    default: add(cellText(value), bold); return;
    }
    // The digits cellText gives, in place.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    char16_t text[24];
    std::copy(digits, end, text);
    add(QStringView(text, end - digits), bold);
}

int FlexGrid::Widest::twips() const
{
    std::vector<const Candidate*> order;
    order.reserve(m_candidates.size());
    for (const Candidate& c : m_candidates)
        order.push_back(&c);
    std::sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) { return a->bound > b->bound; });
    const Candidate* last = nullptr;
    for (const Candidate* c : order) {
        if (!couldPass(c->bound))
            break;
        // Equal texts lie side by side: a column of one repeated text is shaped once.
        if (last && last->bold == c->bold && last->text == c->text)
            continue;
        m_widest = std::max(m_widest, measured(c->text, c->bold));
        last = c;
    }
    return std::max(m_widest * kTwipsPerPixel, m_atLeastTwips);
}

int FlexGrid::widestTextTwips(const QStringList& texts, int atLeastTwips, bool bold) const
{
    Widest widest(*this, atLeastTwips);
    for (const QString& t : texts)
        widest.add(t, bold);
    return widest.twips();
}

// ---------------------------------------------------------------------------
// Editors

void FlexGrid::setColumnEditor(int col, ColumnEditor e)
{
    if (m_editor && this->col() == col)
        closeActiveEditor();
    m_editors.insert(col, std::move(e));
    m_model->restyle();
}

void FlexGrid::setTextEditor(int col, const QString& name, RowAction changed, RowTest when,
                             TextSetup configure, RowAction closed)
{
    ColumnEditor e;
    e.kind = EditorKind::Text;
    e.name = name;
    e.changed = std::move(changed);
    e.when = std::move(when);
    e.configure = std::move(configure);
    e.closed = std::move(closed);
    setColumnEditor(col, std::move(e));
}

void FlexGrid::setTextEnterCheck(int col, RowTest accept)
{
    auto it = m_editors.find(col);
    if (it != m_editors.end() && it->kind == EditorKind::Text)
        it->accept = std::move(accept);
}

void FlexGrid::setTextSelectedOnOpen(int col, bool on)
{
    auto it = m_editors.find(col);
    if (it != m_editors.end() && it->kind == EditorKind::Text)
        it->selectOnOpen = on;
}

void FlexGrid::setTextEnterOnly(int col, RowAction entered)
{
    auto it = m_editors.find(col);
    if (it != m_editors.end() && it->kind == EditorKind::Text) {
        it->enterOnly = true;
        it->entered = std::move(entered);
    }
}

void FlexGrid::setTextButton(int col, const QString& name, const QString& tip, RowAction pressed, bool locked)
{
    auto it = m_editors.find(col);
    if (it != m_editors.end() && it->kind == EditorKind::Text) {
        it->buttonName = name;
        it->tip = tip;
        it->buttonPressed = std::move(pressed);
        it->locked = locked;
    }
}

void FlexGrid::tabFromEditor(bool backward)
{
    const QPointer<QWidget> editor = m_editor;
    const ColumnEditor* e = columnEditor(m_editorCol);
    if (editor && e && e->kind == EditorKind::Text && (e->accept || e->enterOnly)) {
        enterInTextEditor(false);
        if (editor && editor == m_editor)
            return; // refused: the box stays open with its text
    } else {
        closeActiveEditor();
    }
    setFocus(Qt::OtherFocusReason);
    QTableView::focusNextPrevChild(!backward);
}

bool FlexGrid::focusNextPrevChild(bool next)
{
    // Tab on the grid while a box beside the focus is open (one locked to
    // typing leaves the focus in the grid) closes it on the way out.
    if (m_editor && hasFocus()) {
        tabFromEditor(!next);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

void FlexGrid::enterInTextEditor(bool moveOn)
{
    const QPointer<QWidget> editor = m_editor;
    const ColumnEditor* e = columnEditor(m_editorCol);
    if (!editor || !e || !(e->accept || e->enterOnly) || m_checkingEnter)
        return;
    // The hooks may set the column anew.
    const RowTest accept = e->accept;
    const bool enterOnly = e->enterOnly;
    const RowAction changed = e->changed;
    const RowAction entered = e->entered;
    const int row = m_editorRow;
    const int col = m_editorCol;
    if (accept) {
        bool accepted = false;
        {
            const QScopedValueRollback<bool> checking(m_checkingEnter, true);
            accepted = accept(row);
        }
        if (!editor || editor != m_editor)
            return; // the check closed the box itself
        if (!accepted) {
            editor->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!enterOnly) {
        closeActiveEditor();
        return;
    }
    auto* box = qobject_cast<QLineEdit*>(editor.data());
    const QString text = box ? box->text() : QString();
    closeActiveEditor();
    if (row < fixedRows() || row >= rows())
        return;
    setTextMatrix(row, col, text);
    if (changed)
        changed(row);
    if (entered && moveOn)
        entered(row);
}

void FlexGrid::setListEditor(int col, const QString& name, ListItems items,
                             std::function<void(int, const QString&, const QVariant&)> chosen,
                             RowTest when)
{
    ColumnEditor e;
    e.kind = EditorKind::List;
    e.name = name;
    e.items = std::move(items);
    e.chosen = std::move(chosen);
    e.when = std::move(when);
    setColumnEditor(col, std::move(e));
}

void FlexGrid::setButtonEditor(int col, const QString& name, const QString& tip, RowAction pressed,
                               RowTest when)
{
    ColumnEditor e;
    e.kind = EditorKind::Button;
    e.name = name;
    e.tip = tip;
    e.pressed = std::move(pressed);
    e.when = std::move(when);
    setColumnEditor(col, std::move(e));
}

void FlexGrid::setDropDownEditor(int col, const QString& name, const QString& tip, QWidget* popup,
                                 RowAction pressed, RowTest when)
{
    ColumnEditor e;
    e.kind = EditorKind::DropDown;
    e.name = name;
    e.tip = tip;
    e.popup = popup;
    e.pressed = std::move(pressed);
    e.when = std::move(when);
    if (popup)
        popup->hide();
    setColumnEditor(col, std::move(e));
}

void FlexGrid::setCheckColumn(int col, std::function<void(int, bool)> toggled)
{
    ColumnEditor e;
    e.kind = EditorKind::Check;
    e.toggled = std::move(toggled);
    setColumnEditor(col, std::move(e));
    for (int r = fixedRows(); r < rows(); ++r)
        if (m_model->extra(r, col).check < 0)
            setChecked(r, col, false);
}

bool FlexGrid::isChecked(int row, int col) const
{
    return m_model->extra(row, col).check == Qt::Checked;
}

void FlexGrid::setChecked(int row, int col, bool checked)
{
    m_model->editExtra(row, col, [checked](FlexGridModel::CellExtra& x) {
        x.check = checked ? Qt::Checked : Qt::Unchecked;
    });
}

void FlexGrid::setActionColumn(int col, const QHash<QString, QColor>& colours,
                               std::function<void(int, const QString&)> run)
{
    ColumnEditor e;
    e.kind = EditorKind::Action;
    e.colours = colours;
    e.run = std::move(run);
    setColumnEditor(col, std::move(e));
}

void FlexGrid::clearColumnEditor(int col)
{
    if (m_editor && this->col() == col)
        closeActiveEditor();
    m_editors.remove(col);
    m_model->restyle();
}

const FlexGrid::ColumnEditor* FlexGrid::columnEditor(int col) const
{
    const auto it = m_editors.constFind(col);
    return it == m_editors.cend() ? nullptr : &*it;
}

void FlexGrid::activate(int row, int col)
{
    if (row < fixedRows() || row >= rows() || col < 0 || col >= cols())
        return;
    const ColumnEditor* e = columnEditor(col);
    if (!e)
        return;
    if (e->kind == EditorKind::Action) {
        const QString word = textMatrix(row, col);
        if (!word.isEmpty() && e->run) {
            const auto run = e->run; // the action may set the column anew
            run(row, word);
        }
        return;
    }
    openEditor(row, col);
}

bool FlexGrid::openEditor(int row, int col)
{
    const QModelIndex index = m_model->index(row, col);
    if (!index.isValid() || !(m_model->flags(index) & Qt::ItemIsEditable))
        return false;
    if (m_editor) {
        if (currentIndex() == index) {
            // Asked again: the editor stays, a drop-down it opened goes.
            showDropDown(row, col, false);
            return true;
        }
        closeActiveEditor();
    }
    if (currentIndex() != index)
        setCurrentIndex(index);
    scrollTo(index);
    if (state() == EditingState)
        setState(NoState);
    edit(index);
    QWidget* editor = m_editor;
    if (!editor)
        return false;
    const ColumnEditor* e = columnEditor(col);
    // Typing replaces the text, or goes on from its end as in a text box.
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        if (e && e->selectOnOpen) {
            box->selectAll();
        } else {
            box->deselect();
            box->end(false);
        }
    }
    if (e && besideText(e->kind) && editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    return true;
}

void FlexGrid::editorOpened(QWidget* editor, int row, int col)
{
    m_editor = editor;
    m_editorRow = row;
    m_editorCol = col;
}

void FlexGrid::closeActiveEditor()
{
    if (m_openPopup)
        m_openPopup->hide();
    QWidget* editor = m_editor;
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    RowAction closed;
    int closedRow = -1;
    if (editor && editor == m_editor) {
        m_editor = nullptr;
        if (m_openPopup)
            m_openPopup->hide();
        m_openPopup = nullptr;
        // An editor that goes while it has the focus would pass the focus on
        // as a Tab key, which moves the current cell; the grid takes it.
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == editor || editor->isAncestorOf(focus))) {
            // The box's focus-out is this close, not a second one.
            const QScopedValueRollback<QWidget*> closing(m_closingEditor, editor);
            setFocus(Qt::OtherFocusReason);
        }
        const ColumnEditor* e = columnEditor(m_editorCol);
        if (e && e->kind == EditorKind::Text && e->closed && m_editorRow >= fixedRows() && m_editorRow < rows()) {
            closed = e->closed;
            closedRow = m_editorRow;
        }
    }
    QTableView::closeEditor(editor, hint);
    if (closed)
        closed(closedRow);
}

void FlexGrid::showDropDown(int row, int col, bool shown)
{
    const ColumnEditor* e = columnEditor(col);
    QWidget* popup = e && e->kind == EditorKind::DropDown ? e->popup.data() : nullptr;
    if (!popup)
        return;
    if (!shown) {
        popup->hide();
        if (m_openPopup == popup)
            m_openPopup = nullptr;
        return;
    }
    if (m_openPopup && m_openPopup != popup)
        m_openPopup->hide();
    m_openPopup = popup;
    placePopup(popup, row, col);
    popup->show();
    popup->raise();
}

void FlexGrid::placePopup(QWidget* popup, int row, int col)
{
    QWidget* host = popup->parentWidget();
    if (!host)
        return;
    const QRect cell = cellRect(row, col);
    const QPoint topLeft = host->mapFromGlobal(viewport()->mapToGlobal(cell.topLeft()));
    int top = topLeft.y() + cell.height();
    if (top + popup->height() > host->height())
        top = topLeft.y() - popup->height();
    popup->move(topLeft.x(), top);
}

QItemSelectionModel::SelectionFlags FlexGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (selectionBehavior() == SelectRows && event && event->type() == QEvent::KeyPress)
        return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    focusChanged([&] { QTableView::focusInEvent(event); });
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    focusChanged([&] { QTableView::focusOutEvent(event); });
}

void FlexGrid::focusChanged(const std::function<void()>& viewTakesIt)
{
    // The view repaints every cell when the focus comes or goes, since a
    // cell takes the palette's active colours only while the grid has the
    // focus. Where the palette's active and inactive colours are the same,
    // the current cell's focus frame is all that changes: an editor opened
    // and closed in a long grid repaints a cell, not the grid.
    QWidget* cells = viewport();
    if (!cells->palette().isEqual(QPalette::Active, QPalette::Inactive) || !cells->updatesEnabled()) {
        viewTakesIt();
        return;
    }
    const QModelIndex before = currentIndex();
    cells->setAttribute(Qt::WA_UpdatesDisabled, true);
    viewTakesIt();
    cells->setAttribute(Qt::WA_UpdatesDisabled, false);
    // The view may have made a first cell current meanwhile.
    for (const QModelIndex& index : {before, currentIndex()})
        if (index.isValid())
            update(index);
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after != before)
        emit currentCellKeyed(after.row(), after.column());
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // A popup belongs to the cell it was opened on.
    if (m_openPopup && current != previous) {
        m_openPopup->hide();
        m_openPopup = nullptr;
    }
    QTableView::currentChanged(current, previous);
    emit currentCellChanged(current.row(), current.column());
}

} // namespace platform
