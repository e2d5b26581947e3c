/*
 * A dialog that edits supplier categories in place in a grid. m_grid holds one CategoryRow per
 * category. m_editor, an EditorController bound to the grid, decides whether 确定 inserts the new
 * row or updates the row last shown. The constructor sets up cell editors for code and name, makes
 * Enter move from code to name to the goods flag, and hooks the editor's read, insert, update,
 * duplicate and conflict callbacks back into this class. fill reloads every category, then either
 * starts a new row on an empty table or shows the last row.
 */
#include "suppliers/supplier_category_window.h"

#include "platform/flex_grid.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QLineEdit>

namespace suppliers {

namespace {

const QString kGridFormat = QStringLiteral("序 |<代号        |<类别                      |^物资  |^服务  |");
const QString kOn = QStringLiteral("●");
const QString kOff = QStringLiteral("○");


QVariant idOf(const CategoryRow& r)
{
    // A row not stored yet has no ID and keys as a null QVariant.
    return r.stored() ? QVariant(r.asRead->id) : QVariant();
}

QVariant mark(bool on)
{
    return on ? kOn : kOff;
}

} // namespace

frmKC供应商类别设置::frmKC供应商类别设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), idOf),
      m_editor(shell::WindowBoxes::with(platform::Icon::Information, platform::Icon::Question,
                                        shell::ErrorBox::descriptionOnly()))
{
    shell::setUpGrid(MSFlexGrid1, kGridFormat, {.hiddenColumns = 1, .trimHeadings = true});

    m_grid.numberColumn(ColNo)
        .editedColumn(
            ColCode, [](const CategoryRow& r) { return r.now.code; },
            [](CategoryRow& r, const QString& text) { r.now.code = text; })
        .editedColumn(
            ColName, [](const CategoryRow& r) { return r.now.name; },
            [](CategoryRow& r, const QString& text) { r.now.name = text; })
        .column(ColGoods, [](const CategoryRow& r) { return mark(r.now.goods); })
        .column(ColServices, [](const CategoryRow& r) { return mark(r.now.services); })
        .column(ColId, idOf);

    // Every keystroke goes into the row's category; Enter walks from the
    // code to the name and on to the goods flag.
    MSFlexGrid1->setTextEditor(
        ColCode, QStringLiteral("Text1"), [this](int row) { m_grid.cellEdited(row, ColCode); }, {},
        [](QLineEdit* box) {
            shell::holdToColumn(box, SupplierCategoryRecords::table(), SupplierCategoryRecords::codeColumn());
        });
    MSFlexGrid1->setTextEditor(
        ColName, QStringLiteral("Text2"), [this](int row) { m_grid.cellEdited(row, ColName); }, {},
        [](QLineEdit* box) {
            shell::holdToColumn(box, SupplierCategoryRecords::table(), SupplierCategoryRecords::nameColumn());
        });
    MSFlexGrid1->setTextEnterCheck(ColCode, [this](int row) {
        MSFlexGrid1->closeActiveEditor();
        openEditor(row, ColName);
        return true;
    });
    MSFlexGrid1->setTextEnterCheck(ColName, [this](int row) {
        MSFlexGrid1->closeActiveEditor();
        // The goods column has no text editor: Enter only makes it current, and a click toggles
        // it.
        MSFlexGrid1->setCurrent(row, ColGoods);
        return true;
    });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    m_editor.read = [this] { return read(); };
    m_editor.insert = [this](const SupplierCategory& c) {
        const SupplierCategory stored = SupplierCategoryRecords::insert(c);
        // The stored category takes the new row's place at the end.
        m_grid.removeAt(newRow());
        // The row returned is built from the stored category, so it counts as stored and its ID
        // becomes its grid key.
        return CategoryRow::read(stored);
    };
    m_editor.update = [](const SupplierCategory& c, const CategoryRow& asRead) {
        // The update checks against the category as the row last read it, not against its current
        // cells.
        const SupplierCategory stored = SupplierCategoryRecords::update(c, *asRead.asRead);
        return CategoryRow::read(stored);
    };
    m_editor.duplicate = [this](const QString& column) { refuseCode(column); };
    // After a conflict the whole list is read again, which drops any edits not yet saved.
    m_editor.readAgainOnConflict = [this] { fill(); };

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
}

// The open cell editor's hooks reach the grid's records.
frmKC供应商类别设置::~frmKC供应商类别设置()
{
    MSFlexGrid1->closeActiveEditor();
}

void frmKC供应商类别设置::onLoad()
{
    shell::CenterInMainWindow(this);
    // If the list read fails, fill stops before it touches the grid, and the error box shows only
    // the description.
    shell::guarded([this] { fill(); }, shell::ErrorBox::descriptionOnly());
}

void frmKC供应商类别设置::showEvent(QShowEvent* event)
{
    shell::SettingsForm::showEvent(event);
    // The code of the first category waits for typing when the table is empty.
    if (QWidget* editor = MSFlexGrid1->activeEditor())
        editor->setFocus();
}

void frmKC供应商类别设置::fill()
{
    QList<CategoryRow> rows;
    for (const SupplierCategory& c : SupplierCategoryRecords::list())
        rows.append(CategoryRow::read(c));
    m_grid.setRecords(std::move(rows));
    // Any add in progress and the shown category are dropped, because the rows they pointed at are
    // gone.
    m_editor.cancelAdd();
    m_editor.forget();
    // For example, with three categories the third, at firstRow()+2, is shown, so 确定 updates it.
    if (m_grid.isEmpty())
        startNewRow();
    else
        m_editor.showRow(m_grid.firstRow() + m_grid.count() - 1);
}

int frmKC供应商类别设置::newRow() const
{
    // Finds the row that has no stored category, which is the one startNewRow appended.
    return m_grid.rowWhere([](const CategoryRow& r) { return !r.stored(); });
}

int frmKC供应商类别设置::editRow() const
{
    // While adding, 确定 targets the new row, whichever row was clicked last.
    if (m_editor.adding())
        return newRow();
    // Otherwise the shown category is found again by its key, so its position in the grid does not
    // matter; -1 when none is shown.
    return m_editor.hasShown() ? m_grid.rowOf(m_editor.shownKey()) : -1;
}

void frmKC供应商类别设置::startNewRow()
{
    m_editor.startAdd(false);
    const int row = m_grid.append(CategoryRow::fresh());
    // The code cell opens for typing at once.
    openEditor(row, ColCode);
}

void frmKC供应商类别设置::dropNewRow()
{
    m_grid.removeAt(newRow());
    m_editor.cancelAdd();
}

void frmKC供应商类别设置::openEditor(int row, int col)
{
    MSFlexGrid1->activate(row, col);
    // activate may open no editor, so focus moves only when one is active.
    if (QWidget* editor = MSFlexGrid1->activeEditor())
        editor->setFocus();
}

void frmKC供应商类别设置::toggle(int row, int col)
{
    m_grid.change(row, [col](CategoryRow& r) {
        // Any column other than ColGoods toggles the services flag. Only the two flag columns
        // reach here from the click handler.
        bool& flag = col == ColGoods ? r.now.goods : r.now.services;
        flag = !flag;
    });
}

void frmKC供应商类别设置::MSFlexGrid1_Click()
{
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    // A click on a row with no record does nothing.
    if (!m_grid.record(row))
        return;
    // A click elsewhere abandons the new category; one on it goes on typing it.
    if (m_editor.adding() && row != newRow())
        dropNewRow();
    // This is not an else branch: after dropNewRow adding is off, so the clicked row becomes the
    // one shown.
    if (!m_editor.adding())
        m_editor.showRecord(*m_grid.record(row));
    switch (col) {
    case ColCode:
    case ColName:
        openEditor(row, col);
        break;
    case ColGoods:
    case ColServices:
        toggle(row, col);
        break;
    default:
        break;
    }
}

void frmKC供应商类别设置::Command1_Click()
{
    MSFlexGrid1->closeActiveEditor();
    if (!m_editor.adding()) {
        startNewRow();
        return;
    }
    // The new row is all there is: it stays, waiting for its code.
    if (m_grid.count() <= 1)
        return;
    dropNewRow();
    // The last row left, the category above the dropped one, becomes the one shown.
    m_editor.showRow(m_grid.firstRow() + m_grid.count() - 1);
}

void frmKC供应商类别设置::Command2_Click()
{
    MSFlexGrid1->closeActiveEditor();
    // The cell editor is closed before saving, so the save reads the row after its last edit.
    m_editor.save();
}

void frmKC供应商类别设置::Command3_Click()
{
    shell::closeForm(this);
}

std::optional<SupplierCategory> frmKC供应商类别设置::read() const
{
    const CategoryRow* r = m_grid.record(editRow());
    // A row never stored is written only by an insert.
    if (!r || (!m_editor.adding() && !r->stored()))
        return std::nullopt;
    // Returns the cells' current values; the stored copy stays on the row for update's check.
    return r->now;
}

void frmKC供应商类别设置::refuseCode(const QString&)
{
    const int row = editRow();
    const CategoryRow* r = m_grid.record(row);
    // With no row, the message shows an empty code and no editor opens.
    const QString code = r ? r->now.code : QString();
    m_editor.boxes().say(QStringLiteral("类别代号【") + code + QStringLiteral("】已经存在，请重新输入！"));
    // The code cell opens again so the user can type another code.
    if (r)
        openEditor(row, ColCode);
}

} // namespace suppliers
