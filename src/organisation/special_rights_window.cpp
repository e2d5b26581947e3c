#include "organisation/special_rights_window.h"

#include "organisation/special_right_records.h"
#include "shell/drop_down_list.h"
#include "shell/window_kit.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/input_boxes.h"
#include "shell/stamp_rules.h"
#include "shell/window_host.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidgetItem>

namespace organisation {

namespace {

constexpr int kTreeImage = 2;
// A post of the list: its code and the text its grid cell shows.
constexpr int kPostCodeRole = Qt::UserRole;
constexpr int kPostTextRole = Qt::UserRole + 1;
const QString kGridFormat = QStringLiteral(
    "^序  |<部门                              |岗位                                                  |||");

DepartmentTreeSettings treeSettings()
{
    DepartmentTreeSettings s;
    s.order = DepartmentOrder::CodeLengthAndCode;
    s.topImage = kTreeImage;
    s.childImage = kTreeImage;
    return s;
}

// A post as its grid cell shows it: its name and, in brackets, its holder's.
QString postText(const QString& name, const QString& holderName)
{
    return name + QLatin1Char('[') + holderName + QLatin1Char(']');
}

// A right as its row shows it, from the right as listed.
SpecialRight rightOf(const SpecialRightRow& r, const QString& serial)
{
    SpecialRight right;
    right.id = r.id;
    right.serial = serial;
    right.departmentCode = r.departmentCode;
    right.departmentName = r.departmentName;
    right.postCode = r.postCode;
    right.postText = postText(r.postName, r.holderName);
    return right;
}

// Every box carries the program's title and no icon.
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::plain(shell::ErrorBox{});
}

} // namespace

frm专项权限设置::frm专项权限设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const SpecialRightLine& r) { return QVariant(r.now.id); }),
      m_editor(boxes())
{
    setObjectName(QStringLiteral("frm专项权限设置"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    m_loader.emplace(TreeView1, treeSettings());
    Combo1->setCompleter(nullptr);
    Combo1->lineEdit()->setReadOnly(true);
    shell::holdToColumn(Combo1->lineEdit(), QStringLiteral("专项审核权限表"), QStringLiteral("类型"),
                        shell::Trim::Whitespace);

    // The blanks of the headers only set the widths.
    shell::setUpGrid(MSFlexGrid1, kGridFormat, {.hiddenColumns = 3, .trimHeadings = true});
    // The department and the post are picked from drop-downs on their cells.
    const auto onData = [this](int) { return true; };
    MSFlexGrid1->setDropDownEditor(ColDepartment, QStringLiteral("Command5"), QStringLiteral("选择部门"),
                                   TreeView1, [this](int) { Command5_Click(); }, onData);
    MSFlexGrid1->setDropDownEditor(ColPost, QStringLiteral("Command6"), QStringLiteral("选择岗位"),
                                   List1, [this](int) { Command6_Click(); }, onData);
    using Line = SpecialRightLine;
    m_grid.column(ColSerial, [](const Line& r) { return r.now.serial; })
        .column(ColDepartment, [](const Line& r) { return r.now.departmentName; })
        .column(ColPost, [](const Line& r) { return r.now.postText; })
        .column(ColDepartmentCode, [](const Line& r) { return r.now.departmentCode; })
        .column(ColPostCode, [](const Line& r) { return r.now.postCode; })
        .column(ColId, [](const Line& r) { return r.now.id ? QString::number(r.now.id) : QString(); });

    m_editor.bindGrid(&m_grid);
    m_editor.modeChanged = [this](Mode mode, bool) {
        const bool adding = mode == Mode::Add;
        Command8->setEnabled(adding);
        Combo1->lineEdit()->setReadOnly(!adding);
    };
    m_editor.setModeButton(Command1, normalCaption(), newTypeCaption());
    // The row shown is the post list's: the post picked is stored with the
    // department the row shows now.
    m_editor.read = [this]() -> std::optional<Line> {
        const Line* line = m_grid.find(m_editor.shownKey());
        const QListWidgetItem* item = List1->currentItem();
        if (!line || !item || !item->isSelected())
            return std::nullopt;
        Line edit = *line;
        edit.now.postCode = item->data(kPostCodeRole).toString();
        edit.now.postText = item->data(kPostTextRole).toString();
        return edit;
    };
    // A stored row is written only while it holds what was read; one removed
    // meanwhile is never stored anew.
    m_editor.update = [this](const Line& edit, const Line& asRead) {
        // The row as stored and listed; its 序 stays the one it was given.
        return Line::read(rightOf(SpecialRightRecords::save(asRead.now.id, m_loadedType, edit.now.departmentCode,
                                                            edit.now.postCode, storedRight(asRead)),
                                  edit.now.serial));
    };
    m_editor.deleteQuestion = [](const Line&) { return QStringLiteral("确认要删除？"); };
    // A row that was never stored goes from the grid alone.
    m_editor.remove = [this](const Line& asRead) {
        if (asRead.now.id)
            SpecialRightRecords::remove(asRead.now.id, storedRight(asRead));
    };
    m_editor.readAgainOnConflict = [this] { reloadRights(); };
    m_editor.emptied = [this] {
        // The grid keeps one empty row.
        m_editor.showRow(m_grid.append(Line::fresh()));
    };

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command8, this, [this] { Command8_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command7, this, [this] { Command7_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    // The grid is the editor: the keys choose a row as a click does.
    connect(MSFlexGrid1, &platform::FlexGrid::currentCellKeyed, this, [this] { MSFlexGrid1_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
    shell::connectItemDoubleClick(List1, [this] { List1_DblClick(); });
}

void frm专项权限设置::showEvent(QShowEvent* event)
{
    shell::SettingsForm::showEvent(event);
    if (!m_centred && isWindow()) {
        m_centred = true;
        shell::centreOnScreenSoon(this);
    }
}

void frm专项权限设置::onLoad()
{
    fitPostColumn();
    m_grid.clear();
    m_editor.forget();
    shell::guarded([this] {
        Combo1->clear();
        Combo1->addItems(SpecialRightRecords::types());
        Combo1->setCurrentIndex(-1);
    }, m_editor.boxes().error);
    shell::guarded([this] { m_loader->load(); }, m_editor.boxes().error);
    Command2->setEnabled(false);
    Command7->setEnabled(false);
    Command8->setEnabled(false);
}

void frm专项权限设置::fitPostColumn()
{
    // The post column takes the rest of the grid's width, so that the grid
    // needs no sideways scrolling.
    const int inner = MSFlexGrid1->width() - 2 * MSFlexGrid1->frameWidth()
        - MSFlexGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int rest = inner - MSFlexGrid1->columnWidth(ColSerial) - MSFlexGrid1->columnWidth(ColDepartment);
    if (rest > 0)
        MSFlexGrid1->setColumnWidth(ColPost, rest);
}

std::optional<StoredRight> frm专项权限设置::storedRight(const SpecialRightLine& line) const
{
    if (!line.asRead)
        return std::nullopt;
    return StoredRight{m_loadedType, line.asRead->departmentCode, line.asRead->postCode};
}

int frm专项权限设置::shownRow() const
{
    return m_editor.hasShown() ? m_grid.rowOf(m_editor.shownKey()) : -1;
}

void frm专项权限设置::Combo1_Click()
{
    m_editor.cancelAdd();
    // Emptied before the read: rows of the type shown before must not stay
    // under the type now in the box when the read fails.
    m_grid.clear();
    m_editor.forget();
    m_loadedType = Combo1->currentText();
    loadRights();
}

void frm专项权限设置::loadRights()
{
    shell::guarded([this] {
        QList<SpecialRightLine> lines;
        for (const SpecialRightRow& r : SpecialRightRecords::rightsOfType(m_loadedType))
            lines.append(SpecialRightLine::read(rightOf(r, QString::number(lines.size() + 1))));
        const int col = qMax(MSFlexGrid1->col(), int(ColDepartment));
        m_grid.setRecords(lines);
        // The last row listed is the current one, and the one 删除 acts on.
        if (!m_grid.isEmpty()) {
            const int last = MSFlexGrid1->rows() - 1;
            MSFlexGrid1->setCurrent(last, col);
            m_editor.showRow(last);
        }
        Command2->setEnabled(true);
    }, m_editor.boxes().error);
}

void frm专项权限设置::reloadRights()
{
    m_grid.clear();
    m_editor.forget();
    loadRights();
}

void frm专项权限设置::Command1_Click()
{
    m_editor.toggleAdd();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    if (m_editor.adding())
        Combo1->setFocus();
    m_grid.clear();
    m_editor.forget();
    Command2->setEnabled(false);
    Command7->setEnabled(false);
}

void frm专项权限设置::Command8_Click()
{
    // A type of blanks only is the empty type.
    QString text = Combo1->currentText();
    if (shell::isBlank(text))
        text.clear();
    int index = -1;
    for (int i = 0; i < Combo1->count(); ++i) {
        if (Combo1->itemText(i) == text) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // The new type is stored with its first right.
        Combo1->addItem(text);
        index = Combo1->count() - 1;
    }
    Combo1->setCurrentIndex(index);
    Combo1_Click();
}

void frm专项权限设置::Command2_Click()
{
    // Only one unsaved row at a time: it is reused until its post is picked.
    const SpecialRightLine* last = m_grid.record(MSFlexGrid1->rows() - 1);
    const int row = last && !last->stored() ? MSFlexGrid1->rows() - 1 : m_grid.append(SpecialRightLine::fresh());
    MSFlexGrid1->setCurrent(row, ColDepartment);
    MSFlexGrid1_Click();
}

void frm专项权限设置::MSFlexGrid1_Click()
{
    if (m_grid.isEmpty())
        return;
    const int row = m_grid.currentRow();
    if (row >= 0) {
        m_editor.showRow(row);
        MSFlexGrid1->activate(row, MSFlexGrid1->col());
    } else {
        // The heading: no row is highlighted, none is acted on.
        m_editor.forget();
    }
    Command7->setEnabled(true);
}

QTreeWidgetItem* frm专项权限设置::findDepartmentCollapsing(const QString& key)
{
    for (QTreeWidgetItem* node : TreeView1->nodesInOrder()) {
        node->setExpanded(false);
        if (platform::KeyedTree::key(node) == key)
            return node;
    }
    return nullptr;
}

void frm专项权限设置::Command5_Click()
{
    const int row = shownRow();
    if (row < 0)
        return;
    MSFlexGrid1->showDropDown(row, ColDepartment, TreeView1->isHidden());
    if (TreeView1->isHidden())
        return;
    const QString code = m_grid.record(row)->now.departmentCode;
    if (code.isEmpty())
        return;
    QTreeWidgetItem* node = findDepartmentCollapsing(DepartmentTreeLoader::departmentKey(code));
    if (!node) {
        m_editor.boxes().say(code + QStringLiteral("已经终止或被删除，该项权限设置已经作废，请删除。"));
        MSFlexGrid1->showDropDown(row, ColDepartment, false);
        return;
    }
    TreeView1->selectNode(node);
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    TreeView1->setFocus();
}

void frm专项权限设置::TreeView1_DblClick()
{
    QTreeWidgetItem* node = TreeView1->selectedNode();
    const int row = shownRow();
    if (!node || row < 0)
        return;
    const DepartmentEntry* department = m_loader->departmentOf(platform::KeyedTree::key(node));
    if (!department)
        return;
    // Nothing is stored yet: the row shows the department until its post is picked.
    const QString code = DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    m_grid.change(row, [&](SpecialRightLine& line) {
        line.now.departmentName = department->name;
        line.now.departmentCode = code;
    });
    MSFlexGrid1->showDropDown(row, ColDepartment, false);
}

void frm专项权限设置::Command6_Click()
{
    const int row = shownRow();
    if (row < 0)
        return;
    MSFlexGrid1->showDropDown(row, ColPost, List1->isHidden());
    const SpecialRight line = m_grid.record(row)->now;
    if (line.departmentCode.isEmpty()) {
        m_editor.boxes().say(QStringLiteral("请先确定部门"));
        MSFlexGrid1->showDropDown(row, ColPost, false);
        MSFlexGrid1->setCurrent(row, ColDepartment);
        MSFlexGrid1_Click();
        return;
    }
    if (List1->isHidden())
        return;
    const bool read = shell::guarded([&] {
        platform::BusyCursor busy;
        QTreeWidgetItem* node = findDepartmentCollapsing(DepartmentTreeLoader::departmentKey(line.departmentCode));
        if (node) {
            TreeView1->selectNode(node);
            DataTolist1();
        } else {
            // An ended department offers no posts, rather than another
            // department's.
            List1->clear();
        }
    }, m_editor.boxes().error);
    if (!read) {
        MSFlexGrid1->showDropDown(row, ColPost, false);
        return;
    }
    List1->clearSelection();
    List1->setCurrentRow(-1);
    if (line.postCode.isEmpty() && line.postText.isEmpty())
        return;
    for (int i = 0; i < List1->count(); ++i) {
        const QListWidgetItem* item = List1->item(i);
        if (item->data(kPostCodeRole).toString() == line.postCode
            && item->data(kPostTextRole).toString() == line.postText) {
            List1->setCurrentRow(i);
            List1->scrollToItem(List1->item(i));
            return;
        }
    }
    const QString current = line.postCode + QLatin1Char(' ') + line.postText;
    m_editor.boxes().say(QStringLiteral("未找到对应的[") + current + QStringLiteral("]岗位") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("可能是：") + QStringLiteral("\r\n") + QStringLiteral("1、该岗位已经终止或被删除；")
        + QStringLiteral("\r\n") + QStringLiteral("2、所选择部门没有对应岗位"));
    if (List1->count() == 0) {
        m_editor.boxes().say(QStringLiteral("部门也被撤消，请删除本权限"));
        MSFlexGrid1->showDropDown(row, ColPost, false);
    }
}

void frm专项权限设置::DataTolist1()
{
    List1->clear();
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node)
        return;
    const QString code = DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    for (const CurrentPost& p : SpecialRightRecords::postsCurrentOn(code, shell::stampClock().date())) {
        const QString post = postText(p.name, p.holderName);
        auto* item = new QListWidgetItem(p.code + QLatin1Char(' ') + post, List1);
        item->setData(kPostCodeRole, p.code);
        item->setData(kPostTextRole, post);
    }
}

void frm专项权限设置::List1_DblClick()
{
    if (m_editor.save())
        MSFlexGrid1->showDropDown(m_grid.rowOf(m_editor.shownKey()), ColPost, false);
}

void frm专项权限设置::Command7_Click()
{
    // The question names no row: the right deleted is the one highlighted,
    // also where a drag of the mouse made it current without a click.
    const int row = m_grid.currentRow();
    if (row >= 0 && row != shownRow())
        m_editor.showRow(row);
    m_editor.removeShown();
}

void frm专项权限设置::Command4_Click()
{
    shell::closeForm(this);
}

} // namespace organisation
