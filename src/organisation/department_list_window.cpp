/*
 * Drives the department list dialog. handOver keeps the key and caption, loads the department tree
 * and lists the stored rows into the record grid through DepartmentListRecords::list. A grid click
 * makes a row that names a department the editor's shown row and opens the department cell's
 * drop-down, whose 确定 writes the tree's selected department into the row the grid is on. 添加
 * appends a blank row or reuses an empty last one, 保存 sends every named row to
 * DepartmentListRecords::save and lists again, and 删除 removes the shown row through the editor and
 * renumbers the rows below it.
 */
#include "organisation/department_list_window.h"

#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QMouseEvent>

#include <algorithm>

namespace organisation {

namespace {

using platform::FlexGrid;
using platform::KeyedTree;

// The two labels act as buttons.
class LabelClick : public QObject {
public:
    // The filter is parented to the label, so it goes with it; installing it on the label routes
    // the label's events through eventFilter first.
    LabelClick(QLabel* label, std::function<void()> run) : QObject(label), m_run(std::move(run))
    {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A release of any mouse button runs the action; returning false still lets the label
        // handle the event itself.
        if (e->type() == QEvent::MouseButtonRelease)
            m_run();
        return false;
    }

private:
    std::function<void()> m_run;
};

shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::plain();
}

} // namespace

// setupUi runs inside m_grid's initialiser, through the comma operator, because members are built
// before the body and MSFlexGrid1 only exists after setupUi; a row added since is keyed by its
// negated serial, e.g. serial 3 gives -3.
DepartmentListWindow::DepartmentListWindow(Config config, QWidget* parent)
    : QDialog(parent),
      m_config(std::move(config)),
      m_grid((setupUi(this), MSFlexGrid1),
             // A row added since has no ID: its serial, negated, names it.
             [](const DepartmentListRow& r) { return QVariant(r.id != 0 ? r.id : -qint64(r.serial)); }),
      m_editor(boxes())
{
    setObjectName(m_config.windowName);
    setWindowTitle(m_config.title);
    // Index 0 is 确定 and index 1 is 取消, as Label3_Click reads them.
    Label3 = {Label3_0_, Label3_1_};
    // The drop-down takes the configured size; both labels sit in its top 22 pixels, 取消 at the
    // right edge and 确定 4 pixels left of it, and the tree fills the rest, 300×218 with the default
    // size.
    Picture1->setGeometry(QRect(m_config.dropDownAt, m_config.dropDownSize));
    Label3[1]->move(Picture1->width() - Label3[1]->width(), 0);
    Label3[0]->move(Label3[1]->x() - 4 - Label3[0]->width(), 0);
    TreeView1->setGeometry(0, 22, Picture1->width(), Picture1->height() - 22);
    Label4->setVisible(!m_config.keyCaption.isEmpty());
    // Label1 starts 8 pixels after Label4's text and shrinks by as much, so its right edge stays:
    // Label4 at x 10 with a hint width of 60 puts Label1 at 78, and a 400-wide Label1 at x 10
    // becomes 332 wide.
    if (!m_config.keyCaption.isEmpty()) {
        Label4->setText(m_config.keyCaption);
        const int left = Label4->x() + Label4->sizeHint().width() + 8;
        Label1->setGeometry(left, Label1->y(), Label1->width() - (left - Label1->x()), Label1->height());
    }

    // The designed widths (500 and 6200 twips) in pixels.
    shell::setUpGrid(MSFlexGrid1, m_config.formatString, {.widths = {33, 413}});
    // The cell's button runs Command5_Click whatever row index it passes.
    MSFlexGrid1->setDropDownEditor(ColDepartment, QStringLiteral("Command5"), QStringLiteral("选择部门"), Picture1,
                                   [this](int) { Command5_Click(); });

    // The department column shows the row's text and carries its code as the cell's key.
    platform::RecordColumn<DepartmentListRow> department;
    department.col = ColDepartment;
    department.value = [](const DepartmentListRow& r) { return r.text; };
    // The department cell carries its code; the text is for reading only.
    department.key = [](const DepartmentListRow& r) { return r.code; };
    // A row added since has number 0 and so shows an empty 序 cell.
    m_grid.column(ColNo, [](const DepartmentListRow& r) { return r.number > 0 ? QVariant(r.number) : QVariant(); })
        .column(department);

    // Binding the editor to the grid lets showRow, shownKey and removeShown work on grid rows by
    // the key given above.
    m_editor.bindGrid(&m_grid);
    // 删除 is enabled only while a row is shown.
    m_editor.modeChanged = [this](shell::EditMode, bool shown) { Command3->setEnabled(shown); };
    m_editor.deleteQuestion = [](const DepartmentListRow& r) {
        return QStringLiteral("确认要删除 %1 这个使用部门？").arg(r.text);
    };
    // The stored row is deleted by its ID and the department as read, so a row changed or moved by
    // another user fails as stale instead of being deleted.
    m_editor.remove = [this](const DepartmentListRow& asRead) {
        // A row never stored goes from the grid only.
        if (asRead.id != 0)
            DepartmentListRecords::remove(m_config.table, m_key, asRead.id, asRead.codeAsRead);
        MSFlexGrid1->closeActiveEditor();
    };
    // After a conflict the whole list is read again from the table.
    m_editor.readAgainOnConflict = [this] { listRows(); };
    m_editor.emptied = [this] { m_editor.forget(); };

    DepartmentTreeSettings settings;
    settings.order = DepartmentOrder::CodeLengthAndCode;
    // A rootImage of -1 gives the top nodes the same picture as the others.
    settings.topImage = m_config.rootImage < 0 ? m_config.treeImage : m_config.rootImage;
    settings.childImage = m_config.treeImage;
    settings.clearsTree = true;
    TreeView1->setImages(KeyedTree::standardImages());
    m_loader = std::make_unique<DepartmentTreeLoader>(TreeView1, settings);

    connect(MSFlexGrid1, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    new LabelClick(Label3[0], [this] { Label3_Click(0); });
    new LabelClick(Label3[1], [this] { Label3_Click(1); });
}

DepartmentListWindow::~DepartmentListWindow() = default;

// Every database step of this window goes through here, with the editor's error handler and
// conflict handling; the result tells whether fn completed.
bool DepartmentListWindow::guardedHere(const std::function<void()>& fn)
{
    return shell::guarded(fn, m_editor.boxes().error, m_editor.conflicts());
}

void DepartmentListWindow::handOver(const shell::HandOver& h)
{
    // The shown row is forgotten before anything is read, so no row of the previous key stays
    // selected; the tree load and the listing are guarded apart, so the list is still read when
    // the tree fails to load.
    m_key = h.key;
    shell::setPlainText(Label1, h.caption);
    m_editor.forget();
    guardedHere([this] { m_loader->load(); });
    guardedHere([this] { listRows(); });
}

// Each row starts with code and codeAsRead equal and 序 as its 1-based place, and its text is the
// code, a space and the name; the shown row is forgotten since every grid record is replaced.
void DepartmentListWindow::listRows()
{
    QList<DepartmentListRow> rows;
    for (const ListedDepartment& d : DepartmentListRecords::list(m_config.table, m_key)) {
        DepartmentListRow r;
        r.id = d.id;
        r.codeAsRead = d.code;
        r.code = d.code;
        r.text = d.code + QLatin1Char(' ') + d.name;
        r.number = int(rows.size()) + 1;
        rows << r;
    }
    m_editor.forget();
    m_grid.setRecords(std::move(rows));
}

void DepartmentListWindow::MSFlexGrid1_Click()
{
    // 删除 is offered for a row that names a department.
    const int row = m_grid.currentRow();
    // A row added but not yet picked has no text, so it is not shown and 删除 stays off for it.
    const DepartmentListRow* r = m_grid.record(row);
    if (r && !r->text.isEmpty())
        m_editor.showRow(row);
    else
        m_editor.forget();
    // The drop-down button sits on the row clicked, a stored row included:
    // a pick goes to the row it is on.
    if (r)
        MSFlexGrid1->activate(row, ColDepartment);
}

void DepartmentListWindow::Command1_Click()
{
    // An empty last row takes the next pick; otherwise a row is added.
    int row = MSFlexGrid1->rows() - 1;
    // The isEmpty test comes first so record() is never asked for a row of an empty grid; each
    // added row takes the next serial, so two added rows never share a key.
    if (m_grid.isEmpty() || !m_grid.record(row)->text.isEmpty()) {
        DepartmentListRow r;
        r.serial = ++m_serial;
        row = m_grid.append(r);
    }
    MSFlexGrid1->setCurrent(row, ColDepartment);
    MSFlexGrid1->activate(row, ColDepartment);
}

void DepartmentListWindow::Command5_Click()
{
    // The drop-down on the grid's current row opens if closed and closes if open.
    const int row = MSFlexGrid1->row();
    MSFlexGrid1->showDropDown(row, ColDepartment, !MSFlexGrid1->dropDownShown());
    if (m_config.dropDownUnderCaption) {
        // The tree lands at the grid's left, 15 twips (in whole pixels) under Label1; Picture1 is
        // moved in its parent's coordinates, less the tree's offset inside Picture1, so the tree
        // itself reaches that point.
        const int treeTop = Label1->y() + Label1->height() + 15 / FlexGrid::kTwipsPerPixel;
        const QPoint treeAt(MSFlexGrid1->x(), treeTop);
        Picture1->move(Picture1->parentWidget()->mapFrom(this, treeAt) - TreeView1->pos());
    } else {
        Picture1->move(m_config.dropDownAt);
    }
}

void DepartmentListWindow::Label3_Click(int index)
{
    const int row = MSFlexGrid1->row();
    // 确定 with no node selected returns before the drop-down closes; 取消, or 确定 with a pick, closes
    // it.
    if (index == 0) {
        QTreeWidgetItem* node = TreeView1->selectedNode();
        if (!node)
            return; // nothing chosen: the tree stays open
        // The pick goes to the row the drop-down is open on, a stored row included.
        m_grid.change(row, [&](DepartmentListRow& r) {
            r.code = DepartmentTreeLoader::codeFromKey(KeyedTree::key(node));
            r.text = node->text(0);
        });
        const DepartmentListRow* picked = m_grid.record(row);
        // When the changed row is the one the editor shows, its shown copy takes the new code and
        // text too.
        if (picked && m_grid.keyOf(*picked) == m_editor.shownKey())
            m_editor.setShown(*picked);
    }
    MSFlexGrid1->showDropDown(row, ColDepartment, false);
    Picture1->hide();
}

void DepartmentListWindow::Command2_Click()
{
    // The open cell editor is closed before the rows are read.
    MSFlexGrid1->closeActiveEditor();
    // Every row that names a department is written, stored rows again by their ID.
    QList<DepartmentListEntry> entries;
    // An added row still without a department is skipped; a stored row goes with its ID so the
    // save updates it.
    for (const DepartmentListRow& r : m_grid.records()) {
        if (!r.text.isEmpty())
            entries << DepartmentListEntry{r.id, r.code, r.codeAsRead};
    }
    // An empty list writes nothing, yet the rows are still read again; the listing is guarded
    // apart, so it runs after a failed save too.
    guardedHere([&] {
        if (!entries.isEmpty())
            DepartmentListRecords::save(m_config.table, m_key, entries);
    });
    guardedHere([this] { listRows(); });
}

void DepartmentListWindow::Command3_Click()
{
    // The row is found before removal, while the shown key still names it; std::max keeps a
    // missing row (-1) from starting the loop before the first data row.
    const int row = m_grid.rowOf(m_editor.shownKey());
    if (!m_editor.removeShown())
        return;
    // The rows below move up and are numbered by their place.
    const platform::FlexGrid::Batch batch(MSFlexGrid1);
    // Each row from the removed row's place down takes its grid row index as 序, added rows
    // included, grouped under one FlexGrid::Batch.
    for (int r = std::max(row, m_grid.firstRow()); r < MSFlexGrid1->rows(); ++r)
        m_grid.change(r, [r](DepartmentListRow& x) { x.number = r; });
    m_editor.forget();
}

void DepartmentListWindow::Command4_Click()
{
    close();
}

} // namespace organisation
