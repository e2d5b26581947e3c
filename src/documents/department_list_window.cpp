/*
 * Drives the dialog that lists the departments of one key in a flex grid. Picture1 is a drop-down
 * holding a department tree and two labels, Label3[0] and Label3[1]. They put the chosen node's
 * text and code into the current department cell, or simply close the drop-down. Each row keeps
 * its stored ID as row data, with 0 for a row not yet saved, and m_read keeps the code each stored
 * row was read with. A save sends both to DepartmentListRecords and then lists the rows again from
 * storage.
 */
#include "documents/department_list_window.h"

#include "organisation/department_tree_loader.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QMouseEvent>

namespace documents {

namespace {

using platform::FlexGrid;
using platform::KeyedTree;

// The two labels act as buttons.
class LabelClick : public QObject {
public:
    // The filter is parented to the label, so it is deleted along with it.
    LabelClick(QLabel* label, std::function<void()> run) : QObject(label), m_run(std::move(run))
    {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            m_run();
        // Returning false lets the label handle the release too. Any mouse button's release
        // triggers the action.
        return false;
    }

private:
    std::function<void()> m_run;
};

} // namespace

DepartmentListWindow::DepartmentListWindow(Config config, QWidget* parent)
    : QDialog(parent), m_config(std::move(config))
{
    setupUi(this);
    setObjectName(m_config.windowName);
    setWindowTitle(m_config.title);
    Label3 = {Label3_0_, Label3_1_};
    Picture1->setGeometry(QRect(m_config.dropDownAt, m_config.dropDownSize));
    // Right-aligns the pair along the drop-down's top edge. For a 300-pixel drop-down and 40-pixel
    // labels, Label3[1] sits at x 260 and Label3[0] at 260 − 4 − 40 = 216.
    Label3[1]->move(Picture1->width() - Label3[1]->width(), 0);
    Label3[0]->move(Label3[1]->x() - 4 - Label3[0]->width(), 0);
    // The tree fills the drop-down below the 22-pixel strip that holds the labels, for example 240
    // − 22 = 218 pixels high.
    TreeView1->setGeometry(0, 22, Picture1->width(), Picture1->height() - 22);
    Label4->setVisible(!m_config.keyCaption.isEmpty());
    if (!m_config.keyCaption.isEmpty()) {
        Label4->setText(m_config.keyCaption);
        // Label1 starts 8 pixels after Label4's text and shrinks by the same amount, so its right
        // edge does not move.
        const int left = Label4->x() + Label4->sizeHint().width() + 8;
        Label1->setGeometry(left, Label1->y(), Label1->width() - (left - Label1->x()), Label1->height());
    }

    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(m_config.formatString);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setColWidthTwips(ColNo, 500);
    MSFlexGrid1->setColWidthTwips(ColDepartment, 6200);
    MSFlexGrid1->setDropDownEditor(ColDepartment, QStringLiteral("Command5"), QStringLiteral("选择部门"), Picture1,
                                   [this](int) { Command5_Click(); });

    organisation::DepartmentTreeSettings settings;
    settings.order = organisation::DepartmentOrder::CodeLengthAndCode;
    // A rootImage of -1 means the top nodes use the same picture as the child nodes.
    settings.topImage = m_config.rootImage < 0 ? m_config.treeImage : m_config.rootImage;
    settings.childImage = m_config.treeImage;
    settings.clearsTree = true;
    TreeView1->setImages(KeyedTree::standardImages());
    m_loader = std::make_unique<organisation::DepartmentTreeLoader>(TreeView1, settings);

    connect(MSFlexGrid1, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    new LabelClick(Label3[0], [this] { Label3_Click(0); });
    new LabelClick(Label3[1], [this] { Label3_Click(1); });
}

DepartmentListWindow::~DepartmentListWindow() = default;

bool DepartmentListWindow::guardedHere(const std::function<void()>& fn)
{
    shell::Conflicts conflicts;
    // On a conflict, the rows are read again under the same description-only information box.
    conflicts.reload = [this] { shell::guarded([this] { listRows(); }, {shell::ErrorStyle::DescriptionOnly, {}, platform::Icon::Information, {}}); };
    return shell::guarded(fn, {shell::ErrorStyle::DescriptionOnly, {}, platform::Icon::Information, {}}, conflicts);
}

void DepartmentListWindow::handOver(const KindHandOver& h)
{
    m_key = h.key;
    shell::setPlainText(Label1, h.caption);
    // Delete stays off until a row with a department is clicked.
    Command3->setEnabled(false);
    // The tree and the rows are loaded under separate guards, so a failure in one still lets the
    // other load.
    guardedHere([this] { m_loader->load(); });
    guardedHere([this] { listRows(); });
}

void DepartmentListWindow::showFor(const KindHandOver& h)
{
    shell::CenterInMainWindow(this);
    handOver(h);
    exec();
}

int DepartmentListWindow::dataRows() const
{
    // Only the single header row is fixed, so 4 grid rows hold 3 data rows.
    return MSFlexGrid1->rows() - MSFlexGrid1->fixedRows();
}

void DepartmentListWindow::listRows()
{
    MSFlexGrid1->clearData();
    // Cleared together with the grid, so m_read holds only the rows that were just read.
    m_read.clear();
    const QList<ListedDepartment> rows = DepartmentListRecords::list(m_config.table, m_key);
    QList<QVariantList> cells;
    QVariantList ids;
    int n = 0;
    for (const ListedDepartment& d : rows) {
        // Numbers run from 1 in ID order, and the cell text is the code and the name joined by a
        // space.
        cells << QVariantList{++n, d.code + QLatin1Char(' ') + d.name};
        // The IDs become row data; Command2 and Command3 read them back to tell stored rows from
        // new ones.
        ids << d.id;
        m_read.insert(d.id, d.code);
    }
    MSFlexGrid1->setDataRows(cells, ids);
    // The department cell carries its code; the text is for reading only.
    for (int i = 0; i < rows.size(); ++i)
        MSFlexGrid1->setCellKey(MSFlexGrid1->fixedRows() + i, ColDepartment, rows.at(i).code);
}

void DepartmentListWindow::MSFlexGrid1_Click()
{
    Command3->setEnabled(false);
    const int row = MSFlexGrid1->row();
    if (dataRows() > 0 && row >= MSFlexGrid1->fixedRows()
        && !MSFlexGrid1->textMatrix(row, ColDepartment).isEmpty())
        Command3->setEnabled(true);
}

void DepartmentListWindow::Command1_Click()
{
    int row = 0;
    // An empty last row is reused rather than adding another. With 3 data rows and the last one
    // blank, row is rows() − 1.
    if (dataRows() == 0)
        row = MSFlexGrid1->addRow();
    else if (MSFlexGrid1->textMatrix(MSFlexGrid1->rows() - 1, ColDepartment).isEmpty())
        row = MSFlexGrid1->rows() - 1;
    else
        row = MSFlexGrid1->addRow();
    // Row data 0 marks the row as new, so a save inserts it and a delete skips storage for it.
    MSFlexGrid1->setRowData(row, 0);
    MSFlexGrid1->setCurrent(row, ColDepartment);
    MSFlexGrid1->activate(row, ColDepartment);
}

void DepartmentListWindow::Command5_Click()
{
    const int row = MSFlexGrid1->row();
    // Each press toggles the drop-down for the current row.
    MSFlexGrid1->showDropDown(row, ColDepartment, !MSFlexGrid1->dropDownShown());
    if (m_config.dropDownUnderCaption) {
        // 15 twips are turned into pixels by integer division by kTwipsPerPixel.
        const int treeTop = Label1->y() + Label1->height() + 15 / FlexGrid::kTwipsPerPixel;
        const QPoint treeAt(MSFlexGrid1->x(), treeTop);
        // The tree sits 22 pixels down inside Picture1, so Picture1 is moved up by that amount to
        // put the tree's top at treeTop.
        Picture1->move(Picture1->parentWidget()->mapFrom(this, treeAt) - TreeView1->pos());
    } else {
        Picture1->move(m_config.dropDownAt);
    }
}

void DepartmentListWindow::Label3_Click(int index)
{
    if (index == 0) {
        QTreeWidgetItem* node = TreeView1->selectedNode();
        // The existing comment covers this: with nothing chosen, the tree stays open.
        if (!node)
            return; // nothing chosen: the tree stays open
        MSFlexGrid1->setTextMatrix(MSFlexGrid1->row(), ColDepartment, node->text(0));
        // The cell shows the node's text, but its key is the department code taken from the node's
        // key; Command2 saves that code.
        MSFlexGrid1->setCellKey(MSFlexGrid1->row(), ColDepartment,
                                organisation::DepartmentTreeLoader::codeFromKey(KeyedTree::key(node)));
    }
    // Both labels close the drop-down; only index 0 changes the cell.
    MSFlexGrid1->showDropDown(MSFlexGrid1->row(), ColDepartment, false);
    Picture1->hide();
}

void DepartmentListWindow::Command2_Click()
{
    // Closing the editor first puts any text still being typed into its cell before the rows are
    // read.
    MSFlexGrid1->closeActiveEditor();
    QList<DepartmentListEntry> entries;
    for (int r = MSFlexGrid1->fixedRows(); r < MSFlexGrid1->rows(); ++r) {
        const QString text = MSFlexGrid1->textMatrix(r, ColDepartment);
        // Rows with no department, such as a new row never filled in, are not saved.
        if (text.isEmpty())
            continue;
        const qint64 id = MSFlexGrid1->rowData(r).toLongLong();
        // A new row's ID 0 is not in m_read, so its code as read is an empty string.
        entries << DepartmentListEntry{id, MSFlexGrid1->cellKey(r, ColDepartment).toString(), m_read.value(id)};
    }
    guardedHere([&] {
        if (!entries.isEmpty())
            DepartmentListRecords::save(m_config.table, m_key, entries);
    });
    // The rows are listed again whether or not the save went through.
    guardedHere([this] { listRows(); });
    Command3->setEnabled(false);
}

void DepartmentListWindow::Command3_Click()
{
    const int row = MSFlexGrid1->row();
    if (row < MSFlexGrid1->fixedRows() || row >= MSFlexGrid1->rows())
        return;
    if (platform::ui().message(QStringLiteral("确认要删除 %1 这个使用部门？")
                                   .arg(MSFlexGrid1->textMatrix(row, ColDepartment)),
                               platform::Buttons::YesNo, platform::Icon::None)
        != platform::Answer::Yes)
        return;
    const qint64 id = MSFlexGrid1->rowData(row).toLongLong();
    // A stored row is deleted from storage first; if that fails, the grid stays as it was. A new
    // row leaves the grid only.
    if (id != 0 && !guardedHere([&] { DepartmentListRecords::remove(m_config.table, id); }))
        return;
    MSFlexGrid1->closeActiveEditor();
    if (dataRows() > 1) {
        MSFlexGrid1->removeRowAt(row);
        // With one header row, data row r is entry number r. Deleting the 2nd of 4 entries
        // renumbers the old 3rd and 4th as 2 and 3.
        for (int r = row; r < MSFlexGrid1->rows(); ++r)
            MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r));
    } else {
        // The last remaining row is cleared rather than removed, leaving only the header.
        MSFlexGrid1->clearData();
    }
    Command3->setEnabled(false);
}

void DepartmentListWindow::Command4_Click()
{
    close();
}

frm文件类型的使用部门::frm文件类型的使用部门(QWidget* parent) : DepartmentListWindow(documentKindConfig(), parent) {}

DepartmentListWindow::Config frm文件类型的使用部门::documentKindConfig()
{
    Config c;
    c.windowName = windowName();
    c.title = QStringLiteral("文件类型的使用部门");
    // The document kind's rows live in 文件使用部门设置, keyed by 文件编号, with the department code in 部门.
    c.table = {QStringLiteral("文件使用部门设置"), QStringLiteral("文件编号"), QStringLiteral("部门"), false};
    c.treeImage = 2;
    return c;
}

} // namespace documents
